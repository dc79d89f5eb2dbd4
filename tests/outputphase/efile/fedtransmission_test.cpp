// The federal transmission body: the filer's identification segments by
// channel, the codes of the return data in their order and forms, the
// whole transaction as the grammar checker reads it, the transmission that
// is not wanted, and the bar-code gate.  Segments are compared byte for
// byte (the federal transmission is stored upper-cased).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/fedpass.h"
#include "calc/rounds.h"
#include "clientdata/clientctx.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/idtext.h"
#include "common/settings.h"
#include "outputphase/efile/fedtransmission.h"
#include "output/efile/fixedrecord.h"
#include "output/efile/x12state.h"
#include "output/outputmode.h"
#include "outputphase/outputphase.h"
#include "person/resultlines.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/support/person_data.h"

namespace efiletest {
namespace {

using Strings = std::vector<std::string>;
using testsupport::StreamItem;

// Identification slots the body reads (dictionary slots of the variables).
constexpr int kIdValueCurrentProv = 12;
constexpr int kIdValueStatus = 49;
constexpr int kIdTextOldName = 34;

class FedTransmissionTest : public EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    std::memcpy(savedBatchId_, BatchIdSetting, sizeof savedBatchId_);
    std::strcpy(FederalTransmitterId, "TRANS");
    std::strcpy(SecondFederalId, "FILER1");
    std::strcpy(ThirdFederalId, "acc12345");
    std::strcpy(BatchIdSetting, "BATCH12345");
    std::strcpy(StationCode, "AB12");
    std::strcpy(FilerNumberText, "33333");
    std::strcpy(FixedDateText, "03/04/2006");
    EditionCode = 0;
    EfileChannel = 1;
    TestTransmission = 0;
    std::strcpy(RunTimeText, "09:05:07");
    SetPerson(PersonSlots[0]);
  }

  void TearDown() override {
    for (char* text : {FederalTransmitterId, SecondFederalId, StationCode}) text[0] = 0;
    ThirdFederalId[0] = 0;
    FilerNumberText[0] = 0;
    std::memcpy(BatchIdSetting, savedBatchId_, sizeof savedBatchId_);
    EfileChannel = 0;
    std::strcpy(RunTimeText, "00:00:00");
    EfileTest::TearDown();
  }

  // A single Ontario resident with a Nova Scotia mailing province of
  // Current-Prov, two statements, authorized e-filing.
  static void SetPerson(PersonRecord& p) {
    p.IdTexts[kIdTextSin] = "046 454 286";
    p.IdTexts[kIdTextBirthDate] = "15-06-1965";
    p.IdTexts[kIdTextFirstName] = "Anne";
    p.IdTexts[kIdTextLastName] = "Smith";
    p.IdTexts[kIdTextCity] = "Toronto";
    p.IdTexts[kIdTextApartment] = "12";
    p.IdTexts[kIdTextStreet] = "100 Main St.";
    p.IdTexts[kIdTextPostCode] = "M5V 2T6";
    p.IdTexts[kIdTextPhone] = "416 555-1234";
    p.IdTexts[kIdTextEfileAuthExpire] = "31-12-2006";
    p.IdNumbers[kIdValueProvince] = 6;
    p.IdNumbers[kIdValueProvResidence] = 6;
    p.IdNumbers[kIdValueCurrentProv] = 4;
    p.IdNumbers[kIdValueStatus] = 1;
    p.IdNumbers[kIdValueEfileAddress] = 1;
    p.IdNumbers[kIdValueEfileAuthorize] = 1;
    p.StatementCounts[0] = 2;
    p.results[kLine236NetIncome] = 45'000'99;
  }

  Strings Opening() {
    return SegmentsOf([] { WriteFederalReturnOpening(); });
  }

  // The segment identifiers of segs with their first element.
  static Strings Heads(const Strings& segs) {
    Strings heads;
    for (const auto& s : segs) {
      const auto e = x12check::SplitElements(s);
      heads.push_back(e.size() > 1 && !e[1].empty() ? e[0] + "*" + e[1] : e[0]);
    }
    return heads;
  }

  static std::string Find(const Strings& segs, const std::string& head) {
    for (const auto& s : segs)
      if (s.compare(0, head.size(), head) == 0) return s;
    return "";
  }

  char savedBatchId_[sizeof BatchIdSetting];
};

// The SIN 046454286 through the digit substitution gives 70778181.
TEST_F(FedTransmissionTest, ChannelOneOpeningByteForByte) {
  FilingChannel = 1;
  const Strings expected = {
      "BTI*T6*T1*47*RCCET*20060301**45*FILER70778181*46*TRANS*94",
      "DTM*222*19650615",
      "DTM*168*20060403",
      "TIA*INR**1",
      "TIA*SFD**2",
      "REF*VU*ACC12345",
      "REF*BT*BATCH12345",
      "REF*FN*AB12033333",
      "REF*ZZ**NS",
      "N1*TP**34*046454286",
      "N2*TORONTO",
      "IN2*05*SMITH",
      "IN2*02*ANNE",
      "N3*12-100 MAIN ST",
      "N4**ON*M5V2T6**TX*ON",
      "PER*TP**TE*4165551234",
      "TFS*T6*DTR",
      "FGS*FX",
      "DTM*197*20061231",
      "TIA*MRS**6",
      "TIA*GST**2",
      "TIA*SSE**0",
      "TIA*COR**1",
      "TIA*AAA**01",
      "TIA*PPC**1",
      "TIA*PCM**0",
      "TIA*SNI*45000",
      "FGS*FF",
  };
  EXPECT_EQ(Opening(), expected);
}

TEST_F(FedTransmissionTest, OpeningByChannel) {
  struct Case {
    int32_t channel;
    const char* bti;
    Strings heads;
  };
  const Strings channelThreeAndFive = {"BTI*T6", "DTM*168", "TIA*INR", "TIA*SFD", "REF*ZZ", "N1*TP",  "N4",
                                       "PER*TP", "TFS*T6",  "FGS*FX",  "TIA*MRS", "TIA*GST", "TIA*SSE", "TIA*COR",
                                       "TIA*SNI", "FGS*FF"};
  auto full = [](bool vu, bool references) {
    Strings h = {"BTI*T6", "DTM*222", "DTM*168", "TIA*INR", "TIA*SFD"};
    if (vu) h.push_back("REF*VU");
    if (references) h.insert(h.end(), {"REF*BT", "REF*FN"});
    h.insert(h.end(), {"REF*ZZ", "N1*TP", "N2*TORONTO", "IN2*05", "IN2*02", "N3*12-100 MAIN ST", "N4", "PER*TP",
                       "TFS*T6", "FGS*FX", "DTM*197", "TIA*MRS", "TIA*GST", "TIA*SSE", "TIA*COR", "TIA*AAA",
                       "TIA*PPC", "TIA*PCM", "TIA*SNI", "FGS*FF"});
    return h;
  };
  const Case cases[] = {
      {1, "BTI*T6*T1*47*RCCET*20060301**45*FILER70778181*46*TRANS*94", full(true, true)},
      {2, "BTI*T6*T1*47*RCCET*20060301**45*FILER70778181*46*FILER1*94*014B", full(true, false)},
      // Channels 3 and 5 number the filer by the client number (7).
      {3, "BTI*T6*T1*47*RCCET*20060301****46*TRANS*94", channelThreeAndFive},
      {4, "BTI*T6*T1*47*RCCET*20060301**45*FILER70778181*46*FILER1*94*014D", full(true, true)},
      {5, "BTI*T6*T1*47*RCCET*20060301****46*TRANS*94*014C", channelThreeAndFive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    FilingChannel = c.channel;
    const Strings segs = Opening();
    ASSERT_FALSE(segs.empty());
    EXPECT_EQ(segs[0], c.bti);
    EXPECT_EQ(Heads(segs), c.heads);
    if (c.channel == 3 || c.channel == 5) {
      EXPECT_EQ(Find(segs, "N4"), "N4******TX*ON");
    }
  }
  // Edition -51 gives every channel the version code 013C.
  EditionCode = -51;
  FilingChannel = 3;
  EXPECT_EQ(Opening()[0], "BTI*T6*T1*47*RCCET*20060301****46*TRANS*94*013C");
  FilingChannel = 0;
  EXPECT_TRUE(Opening().empty());
}

// The segments the edit-record numbering leaves out: +3 for the channels
// without REF VU, -1 for N2, each IN2, a second N3 and AAA.  Channels 1
// and 4 number every segment (each emission sets the count to 0).
TEST_F(FedTransmissionTest, EnvelopeSegmentCountSteps) {
  struct Case {
    int32_t channel;
    const char* street;
    int32_t expected;
  } cases[] = {
      {1, "100 Main St.", 0},
      {4, "100 Main St.", 0},
      {2, "100 Main St.", -4},
      {2, "1000 Boulevard of the Long Street Names", -5},  // two N3 lines
      {3, "100 Main St.", 3},
      {5, "100 Main St.", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.channel) + c.street);
    FilingChannel = c.channel;
    PersonSlots[0].IdTexts[kIdTextStreet] = c.street;
    ResetX12Counters();
    WriteFederalReturnOpening();
    EXPECT_EQ(EnvelopeSegmentCount, c.expected);
  }
}

TEST_F(FedTransmissionTest, AddressAndNamesAreCleaned) {
  FilingChannel = 2;
  PersonRecord& p = PersonSlots[0];
  p.IdTexts[kIdTextLastName] = "O'Neil-Smith3";
  p.IdTexts[kIdTextFirstName] = "Ann*e";
  p.IdTexts[kIdTextCity] = "St. John's #2";
  p.IdTexts[kIdTextApartment] = "";
  p.IdTexts[kIdTextStreet] = "1000 Boulevard of the Long Street, Names";
  p.IdTexts[kIdTextPoBox] = "RR 2";
  const Strings segs = Opening();
  // Names keep the apostrophe and hyphen and lose digits and the special
  // characters; the city keeps its digits.
  EXPECT_EQ(Find(segs, "IN2*05"), "IN2*05*O'NEIL-SMITH");
  EXPECT_EQ(Find(segs, "IN2*02"), "IN2*02*ANN E");
  EXPECT_EQ(Find(segs, "N2"), "N2*ST. JOHN'S  2");
  // The street flows into lines of 30 characters, each cut to 26.
  // The comma becomes a blank; the lines break at 30 characters, not at
  // words.
  Strings n3;
  for (const auto& s : segs)
    if (s.compare(0, 3, "N3*") == 0) n3.push_back(s);
  EXPECT_EQ(n3, (Strings{"N3*1000 BOULEVARD OF THE LONG", "N3*EET  NAMES RR 2"}));

  char buffer[64];
  EXPECT_STREQ(CleanAddressText("  12, rue O'Neil-Smith. #4/5 & co", buffer, sizeof buffer),
               "12  rue O Neil Smith   4 5   co");
  EXPECT_STREQ(CleanAddressText(nullptr, buffer, sizeof buffer), "");
}

TEST_F(FedTransmissionTest, MaritalStatusCodes) {
  struct Case {
    uint32_t status;
    const char* code;
  } cases[] = {{0, "6"}, {1, "6"}, {2, "1"}, {3, "5"}, {4, "4"}, {5, "3"}, {6, "6"}, {7, "2"}, {8, "6"}};
  for (const auto& c : cases) EXPECT_STREQ(MaritalStatusCode(c.status, false), c.code) << c.status;
  EXPECT_STREQ(MaritalStatusCode(1, true), "2");

  // A status change to 8 recorded in section 51 forces "2".
  testsupport::StreamBuilder b;
  b.Item(9998, "51").Item(12100, "8").Item(9999, "");
  LoadClientData(b.Bytes(), {51});
  FilingChannel = 1;
  EXPECT_EQ(Find(Opening(), "TIA*MRS"), "TIA*MRS**2");
}

TEST_F(FedTransmissionTest, OptionalOpeningSegments) {
  FilingChannel = 1;
  PersonRecord& p = PersonSlots[0];
  // Same provinces: no REF ZZ.  No statement: no SFD.
  p.IdNumbers[kIdValueCurrentProv] = 6;
  p.StatementCounts[0] = 0;
  p.IdNumbers[kIdValueElections] = 2;
  p.IdNumbers[kIdValueLanguage] = 2;
  p.IdTexts[kIdTextOldName] = "Jones";
  p.IdTexts[kIdTextEfileAuthExpire] = "31-13-2006";  // not a date: no DTM 197
  p.IdNumbers[32] = 5;                               // First-Nation
  Strings segs = Opening();
  EXPECT_EQ(Find(segs, "REF*ZZ"), "");
  EXPECT_EQ(Find(segs, "TIA*SFD"), "");
  EXPECT_EQ(Find(segs, "DTM*197"), "");
  EXPECT_EQ(Find(segs, "REF*U1"), "REF*U1*11010");
  EXPECT_EQ(Find(segs, "TIA*ECR"), "TIA*ECR**02");
  EXPECT_EQ(Find(segs, "TIA*COR"), "TIA*COR**2");
  EXPECT_EQ(Find(segs, "TIA*SNC"), "TIA*SNC**2");
  // An old name beginning with "2" writes SNC only for a first return.
  p.IdTexts[kIdTextOldName] = "2";
  EXPECT_EQ(Find(Opening(), "TIA*SNC"), "");
  p.FirstYearFlags[0] = 1;
  EXPECT_EQ(Find(Opening(), "TIA*SNC"), "TIA*SNC**2");
  // Efile-Address 5 is written as 00; Print-Phone 5 gives no telephone.
  p.IdNumbers[kIdValueEfileAddress] = 5;
  p.IdNumbers[kIdValuePrintPhone] = 5;
  segs = Opening();
  EXPECT_EQ(Find(segs, "TIA*AAA"), "TIA*AAA**00");
  EXPECT_EQ(Find(segs, "PER"), "PER*TP**TE*0000000000");
  // A negative net income keeps its sign, in whole dollars.
  p.results[kLine236NetIncome] = -1'234'56;
  EXPECT_EQ(Find(Opening(), "TIA*SNI"), "TIA*SNI*-1234");
}

TEST_F(FedTransmissionTest, SpouseSegment) {
  FilingChannel = 1;
  PersonSlots[0].coupleCategory = 2;
  PersonRecord& spouse = PersonSlots[1];
  spouse.IdTexts[kIdTextFirstName] = "Jo3seph";
  spouse.IdTexts[kIdTextSin] = "123";
  EXPECT_EQ(Find(Opening(), "N1*SY"), "N1*SY*JOSE*34*000000000");
  spouse.IdTexts[kIdTextFirstName] = "42";
  spouse.IdTexts[kIdTextSin] = "046 454 286";
  // A name of digits alone leaves the DEL placeholder, which the federal
  // upper-case conversion stores as a blank.
  EXPECT_EQ(Find(Opening(), "N1*SY"), "N1*SY* *34*046454286");
  spouse.status = 2;  // deceased
  EXPECT_EQ(Find(Opening(), "N1*SY"), "");
}

TEST_F(FedTransmissionTest, FilerReference) {
  // Each position's substitution is a permutation of the ten digits.
  for (int position = 0; position < 8; ++position) {
    std::set<char> seen;
    for (int d = 0; d < 10; ++d) seen.insert(SubstituteSinDigit(position, d));
    EXPECT_EQ(seen.size(), 10u) << position;
  }
  FilingChannel = 1;
  EXPECT_EQ(FederalFilerReference(), "FILER70778181");
  // Channels 3 and 5: the client number in eight digits, also for a
  // number of nine digits.
  FilingChannel = 3;
  EXPECT_EQ(FederalFilerReference(), "FILER00000007");
  PersonSlots[0].clientNumber = 987654321;
  EXPECT_EQ(FederalFilerReference(), "FILER87654321");
  PersonSlots[0].clientNumber = 4'000'000'000u;
  EXPECT_EQ(FederalFilerReference().size(), 13u);
}

// Every code of the return data with a value, in its order and form:
// dollars truncated, cents with the cents flag, small numbers in TIA03.
TEST_F(FedTransmissionTest, ReturnCodesInOrderAndForm) {
  FederalReturnData d;
  d.spouseRelated = true;
  d.netIncome = 99;
  d.count5555 = 3;
  d.sum5507 = -2'500'50;
  d.contributions = 1'861'20;
  d.contributionsCompare = 2'000'00;
  d.secondContributions = 55'55;
  d.amount5478 = 1'000'99;
  d.amount5480 = 200'00;
  d.amount5349 = 12'34;
  d.amount5350 = 56'78;
  d.firstAccount = {true, 123, 4, "9876543", true};
  d.secondAccount = {true, 22222, 333, "55", false};
  for (int i = 0; i < kFederalDataAmountCount; ++i) d.amounts[i] = 1'00 + i;
  d.any5354 = d.hobbyFarm = d.any9920 = true;
  d.flag5030 = d.mark9905 = d.mark9906 = d.noIncome = d.mark9917 = d.mark5522 = true;
  d.count5565 = 2;
  const Strings expected = {
      "TIA*9918**7", "TIA*5555**3", "TIA*5507*-2500", "TIA*5031*186120", "TIA*310*5555", "TIA*5478*1000",
      "TIA*5480*200", "TIA*5349*1234", "TIA*5350*56", "TIA*460**00123", "TIA*461**004", "TIA*462**9876543",
      "TIA*463**1", "TIA*471**22222", "TIA*472**333", "TIA*473**55",
      // 1.00 + i dollars (truncated to 1), cents as given.
      "TIA*5345*1", "TIA*5347*1", "TIA*5363*1", "TIA*5344*1", "TIA*5337*1", "TIA*5354*1", "TIA*5495*1",
      "TIA*5479*1", "TIA*5351*1", "TIA*5359*1", "TIA*5033*110", "TIA*5034*111", "TIA*5308*112", "TIA*5335*1",
      "TIA*5321*114", "TIA*5367*1", "TIA*5511*1", "TIA*5554*1", "TIA*5508*1", "TIA*9907*1", "TIA*9908*1",
      "TIA*9909*1", "TIA*9910*1", "TIA*9911*1", "TIA*9912*1", "TIA*9913*1", "TIA*9919*1", "TIA*9920*127",
      "TIA*5030**5", "TIA*5565**2", "TIA*9905**7", "TIA*9906**7", "TIA*9915**7", "TIA*9917**7", "TIA*5522**1"};
  EXPECT_EQ(SegmentsOf([&] { WriteFederalReturnCodes(d); }), expected);
}

TEST_F(FedTransmissionTest, ReturnCodeConditions) {
  auto codes = [this](const FederalReturnData& d) {
    return Heads(SegmentsOf([&] { WriteFederalReturnCodes(d); }));
  };
  const auto at = [](uint16_t code) {
    for (int i = 0; i < kFederalDataAmountCount; ++i)
      if (kFederalDataAmountCodes[i].code == code) return i;
    return -1;
  };
  FederalReturnData d;
  EXPECT_EQ(codes(d), Strings{});

  // 308 unless the contributions are below the second amount or the
  // person resides in Quebec; 310 outside Quebec, 5032 in it.
  d.contributions = 1'00;
  d.secondContributions = 1'00;
  EXPECT_EQ(codes(d), (Strings{"TIA*308", "TIA*310"}));
  d.quebecResident = true;
  EXPECT_EQ(codes(d), (Strings{"TIA*5031", "TIA*5032"}));
  d = {};

  // 5478 of one dollar when neither 5478 nor 5480 was written (under a
  // dollar) and the third amount is set.
  d.amount5478 = 99;
  d.third5478 = 5;
  EXPECT_EQ(Find(SegmentsOf([&] { WriteFederalReturnCodes(d); }), "TIA*5478"), "TIA*5478*1");
  d.amount5480 = 1'00;
  EXPECT_EQ(codes(d), Strings{"TIA*5480"});
  d = {};

  // 5349 and 5350 only together, and not in Quebec.
  d.amount5349 = 1'00;
  EXPECT_EQ(codes(d), Strings{});
  d.amount5350 = 1'00;
  EXPECT_EQ(codes(d), (Strings{"TIA*5349", "TIA*5350"}));
  d.quebecResident = true;
  EXPECT_EQ(codes(d), Strings{});
  d = {};

  // Refund instalment: 488 and no account.
  d.firstAccount = {true, 1, 2, "3", true};
  d.refundInstalment = true;
  EXPECT_EQ(codes(d), Strings{"TIA*488"});
  d.refundInstalment = false;
  d.firstAccount.present = false;
  EXPECT_EQ(codes(d), Strings{});
  d = {};

  // The amounts that depend on another: nothing without their condition.
  d.amounts[at(5335)] = d.amounts[at(5367)] = d.amounts[at(5354)] = 1'00;
  d.amounts[at(5495)] = d.amounts[at(9920)] = 1'00;
  EXPECT_EQ(codes(d), Strings{});
  d.amounts[at(5308)] = 50;  // written in cents
  d.amounts[at(5321)] = 1'00;
  d.any5354 = d.hobbyFarm = d.any9920 = true;
  EXPECT_EQ(codes(d), (Strings{"TIA*5354", "TIA*5495", "TIA*5308", "TIA*5335", "TIA*5321", "TIA*5367",
                               "TIA*9920"}));
  d = {};

  // 9918 only while net income is under a dollar.
  d.spouseRelated = true;
  d.netIncome = 1'00;
  EXPECT_EQ(codes(d), Strings{});
  d.netIncome = -5'00;
  EXPECT_EQ(codes(d), Strings{"TIA*9918"});
}

TEST_F(FedTransmissionTest, DirectDepositAccountsFromSection17) {
  testsupport::StreamBuilder b;
  b.Item(9998, "17").Item(12593, "5").Item(12572, "777").Item(12571, "8").Item(12573, "111").Item(9999, "");
  b.Item(9998, "17").Item(12593, "1").Item(12572, "123").Item(12571, "4").Item(12573, "9876543");
  b.Item(14290, "1").Item(9999, "");
  b.Item(9998, "17").Item(12593, "2").Item(12572, "999").Item(12571, "9").Item(12573, "000").Item(9999, "");
  LoadClientData(b.Bytes(), {17, 17, 17});
  const FederalReturnData d = GatherFederalReturnData();
  EXPECT_TRUE(d.firstAccount.present);
  EXPECT_EQ(d.firstAccount.branch, 123);
  EXPECT_EQ(d.firstAccount.account, "9876543");
  EXPECT_TRUE(d.firstAccount.childBenefit);
  EXPECT_TRUE(d.secondAccount.present);
  EXPECT_EQ(d.secondAccount.account, "111");

  // An account without its institution is not written.
  testsupport::StreamBuilder c;
  c.Item(9998, "17").Item(12593, "1").Item(12572, "123").Item(12573, "9876543").Item(9999, "");
  LoadClientData(c.Bytes(), {17});
  EXPECT_FALSE(GatherFederalReturnData().firstAccount.present);
}

TEST_F(FedTransmissionTest, WholeTransmissionByChannel) {
  for (int32_t channel = 1; channel <= 5; ++channel) {
    SCOPED_TRACE(channel);
    ClearOutputSlots();
    OpenSlots();
    PersonRecord& p = PersonSlots[0];
    p.EfileState[0] = 0;
    p.FederalTransmissionCount = 0;
    p.stateWord = 0;
    EfileChannel = static_cast<uint8_t>(channel);
    ASSERT_TRUE(WriteFederalTransmission(true));
    const auto x = channel == 3 || channel == 5 ? x12check::CheckEnveloped(Transmission())
                                                : x12check::CheckBare(Transmission());
    EXPECT_TRUE(x.ok()) << x.error;
    EXPECT_EQ(FilingChannel, channel);
    EXPECT_EQ(p.EfileState[0], kEfileStateWritten);
    EXPECT_EQ(p.FederalTransmissionCount, 1u);
    EXPECT_EQ(TestBit(kStatusBit6, p.stateWord), 1);
    EXPECT_EQ(OpenFixedRecord, nullptr);
  }
}

// Client texts with separators, terminators and control bytes leave one
// well-formed transaction set.
TEST_F(FedTransmissionTest, HostileClientTextsCannotBreakTheTransaction) {
  testsupport::StreamBuilder b;
  b.Item(9998, "17").Item(12593, "1").Item(12572, "123").Item(12571, "4").Item(12573, "12*34\rSE*1");
  b.Item(9999, "");
  LoadClientData(b.Bytes(), {17});
  PersonRecord& p = PersonSlots[0];
  p.IdTexts[kIdTextFirstName] = "A\rREF*VU*X";
  p.IdTexts[kIdTextLastName] = "B:C~D";
  p.IdTexts[kIdTextCity] = "x:y\n";
  p.IdTexts[kIdTextStreet] = "1 Main*St\r";
  p.IdTexts[kIdTextPostCode] = "M5V\r2T6";
  std::strcpy(ThirdFederalId, "a*b\rc");
  EfileChannel = 2;
  ASSERT_TRUE(WriteFederalTransmission(true));
  const auto x = x12check::CheckBare(Transmission());
  EXPECT_TRUE(x.ok()) << x.error;
  const Strings segs = Segments();
  EXPECT_EQ(Find(segs, "IN2*02"), "IN2*02*A REF VU X");
  EXPECT_EQ(Find(segs, "TIA*462"), "TIA*462**12 34 SE 1");
}

// Not wanted: the envelope header and the return data, without the
// identification segments and without SE; the person is not marked.
TEST_F(FedTransmissionTest, NotWantedWritesNoOpeningAndNoTrailer) {
  EfileChannel = 1;
  ListX12Segments = 1;
  PersonRecord& p = PersonSlots[0];
  p.results[kLine308CppQppContributions] = 1'861'20;
  EXPECT_FALSE(WriteFederalTransmission(false));
  // ST, then only return data: the elements of the T1 General and the
  // codes of the body.
  const Strings segs = Segments();
  ASSERT_FALSE(segs.empty());
  EXPECT_EQ(segs.front(), "ST*813*0001");
  EXPECT_EQ(segs.back(), "TIA*308*186120");
  for (size_t i = 1; i < segs.size(); ++i) EXPECT_EQ(segs[i].rfind("TIA*", 0), 0u) << segs[i];
  EXPECT_EQ(p.EfileState[0], 0);
  EXPECT_EQ(p.FederalTransmissionCount, 0u);
  EXPECT_EQ(TestBit(kStatusBit6, p.stateWord), 0);
  EXPECT_EQ(ListX12Segments, 1);  // restored
}

TEST_F(FedTransmissionTest, BarcodeGate) {
  const int kBlocking[] = {2, 3, 4, 5, 6, 10, 13, 16, 17, 20, 22, 34, 59, 62, 88, 91, 94, 110};
  PersonRecord& p = PersonSlots[0];
  EXPECT_TRUE(FederalBarcodeAllowed());
  for (int r : kBlocking) {
    p.EfileReasons[0][r] = 1;
    EXPECT_FALSE(FederalBarcodeAllowed()) << r;
    p.EfileReasons[0][r] = 0;
  }
  // Other federal reasons, and the Quebec table, leave it open.
  for (int r : {0, 1, 15, 18, 63, 109, 111, 166}) p.EfileReasons[0][r] = 1;
  for (int r : kBlocking) p.EfileReasons[1][r] = 1;
  EXPECT_TRUE(FederalBarcodeAllowed());
}

// The statement groups leave an open bar-code record as they found it.
TEST_F(FedTransmissionTest, StatementBodiesRestoreTheBarcodeRecord) {
  cFixedRecord record(-1, 0);  // no slot: writes nothing
  PersonSlots[0].StatementCounts[0] = 5;  // more than two: suspended while written
  EXPECT_EQ(WriteStatementBodies(), 1);
  EXPECT_FALSE(record.Suspended());
  record.SetSuspended(true);
  WriteStatementBodies();
  EXPECT_TRUE(record.Suspended());
}

// A single Ontario employee with 45,000.00 of employment income, computed
// by the real federal pass (see tests/federal/fedreturn_test.cpp for the
// hand computation): lines 101, 150, 236 and 260 are 45,000.00; CPP at the
// 2005 maximum (41,100 - 3,500) x 4.95% = 1,861.20 on line 308; the net
// federal tax is 5,339 + (45,000 - 35,595) x 22% = 7,408.10 less the
// credits (8,648 + 1,861.20 + 760.50) x 15% = 1,690.46, so 5,717.64; the
// Ontario tax of line 428 is 2,058.00 + 10,990 x 9.15% = 3,063.585 ->
// 3,063.59 less the credits (8,196.00 + 1,861.20 + 760.50) x 6.05% = 654.47,
// 2,409.12 (no surtax or reduction), plus the 450.00 health premium:
// 2,859.12; line 435 = 5,717.64 + 2,859.12 = 8,576.76.  Nothing was
// deducted at source, so all of it is owing on line 485.
class FedTransmissionOntarioTest : public FedTransmissionTest {
 protected:
  void TearDown() override {
    SetupLineOV(0, 0);
    FedTransmissionTest::TearDown();
  }

  void Compute() {
    const std::string t4 = StreamItem(9998, "1") + StreamItem(15079, "45000.00 Employer Ltd") +
                           StreamItem(13909, "41100.00") + StreamItem(13908, "1861.20") +
                           StreamItem(13097, "39000.00") + StreamItem(13099, "760.50") +
                           StreamItem(13134, "0.00") + StreamItem(9999, "");
    ClearOutputSlots();
    CoupleFlag = 0;
    SelectPerson(1);
    ResetPersonSlot(1);
    ResetReturnLines();
    SelectPerson(0);
    ResetPersonSlot(0);
    ResetReturnLines();
    FamilyTable[0].stream = nullptr;  // the base fixture's, not allocated
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + testsupport::IdentificationItems() + t4);
    ownStream_ = true;
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.clientNumber = kClient;
    p.personType = kPersonApplicant;
    testsupport::GiveIdentification(p);
    p.age = 40;
    p.printQueueSlot = -1;
    p.sectionCounts[1] = 1;
    SelectPerson(0);
    SetupLineOV(0, 1);
    bool abort = false;
    ASSERT_EQ(CalcPersons(&abort), 1);
    ASSERT_FALSE(abort);
    FedPass();
    const int64_t netIncome = p.results[kLine236NetIncome];
    SetPerson(p);
    p.results[kLine236NetIncome] = netIncome;
    p.StatementCounts[0] = 0;
    MakePersonContexts(&p);
    SelectPerson(0);
    OpenSlots();
  }
};

TEST_F(FedTransmissionOntarioTest, SingleEmployee) {
  Compute();
  const PersonRecord& p = PersonSlots[0];
  ASSERT_EQ(p.results[kLine236NetIncome], 45'000'00);
  EfileChannel = 1;
  ASSERT_TRUE(WriteFederalTransmission(true));
  const Strings segs = Segments();
  const auto x = x12check::CheckBare(Transmission());
  EXPECT_TRUE(x.ok()) << x.error;
  EXPECT_EQ(Find(segs, "TIA*SNI"), "TIA*SNI*45000");
  // Line 308 in cents among the codes of the transmission alone.
  EXPECT_NE(std::find(segs.begin(), segs.end(), "TIA*308*186120"), segs.end());
  EXPECT_EQ(Find(segs, "TIA*9918"), "");

  // The T1 General's lines: income lines in whole dollars, the tax lines
  // written with cents in cents; line 236 is a printed line only.
  EXPECT_EQ(Find(segs, "TIA*101*"), "TIA*101*45000");
  EXPECT_EQ(Find(segs, "TIA*150*"), "TIA*150*45000");
  EXPECT_EQ(Find(segs, "TIA*236*"), "");
  EXPECT_EQ(Find(segs, "TIA*260*"), "TIA*260*45000");
  EXPECT_EQ(Find(segs, "TIA*428*"), "TIA*428*285912");
  EXPECT_EQ(Find(segs, "TIA*435*"), "TIA*435*857676");
  EXPECT_EQ(Find(segs, "TIA*485*"), "TIA*485*857676");
  EXPECT_EQ(Find(segs, "TIA*484*"), "");
}


// The codes of the return data as the calculation leaves their amounts:
// one row per code (or pair of codes that go together), the results and
// identification values it sets on the fixture's Ontario resident (net
// income 45,000.99, status 1), and every segment the codes then give.
// Amounts are in whole dollars (truncated) unless the code goes in cents.
TEST_F(FedTransmissionTest, ReturnDataCodesFromTheResults) {
  struct Row {
    const char* what;
    std::vector<std::pair<int, int64_t>> results;
    std::vector<std::pair<int, uint32_t>> ids;
    Strings expected;
  } rows[] = {
      {"9918: a spouse and no net income", {{kLine236NetIncome, 0}}, {{kIdValueStatus, 2}}, {"TIA*9918**7"}},
      {"308: the employment contributions in cents", {{kLine308CppQppContributions, 1'861'20}}, {},
       {"TIA*308*186120"}},
      // 1,000.00 contributed, 861.20 more deducted on the slips (line 448).
      {"5031: below what the slips deducted",
       {{kLine308CppQppContributions, 1'000'00}, {kLine448CppOverpayment, 861'20}}, {}, {"TIA*5031*100000"}},
      {"5031, 5032: a resident of Quebec",
       {{kLine308CppQppContributions, 1'000'00}, {kLine310CppQppContributions, 200'50}},
       {{kIdValueProvResidence, 1}}, {"TIA*5031*100000", "TIA*5032*20050"}},
      // (30,000.00 - 3,500.00) x 9.9% = 2,623.50 on 26,500.00 of earnings;
      // half of it, 1,311.75, on line 310.
      {"310, 5349, 5350: CPP on self-employment",
       {{kLine310CppQppContributions, 1'311'75}, {kLine421CppContributionsPayable, 2'623'50},
        {kLine373SelfEmploymentEarnings, 26'500'00}},
       {}, {"TIA*310*131175", "TIA*5349*262350", "TIA*5350*26500"}},
      {"5032 alone in Quebec",
       {{kLine310CppQppContributions, 1'311'75}, {kLine421CppContributionsPayable, 2'623'50},
        {kLine373SelfEmploymentEarnings, 26'500'00}},
       {{kIdValueProvResidence, 1}}, {"TIA*5032*131175"}},
      // 300.00 + 200.00 = 500.00 subtracted and repaid.
      {"5479, 5351, 5359: the parts of line 232",
       {{kResMinTaxRepaidLine232, 1'200'00}, {kResOtherDeductionsComponentSubtractedBenefits, 300'00},
        {kResRepaidAmountCode3, 200'00}, {kResRepaidAmountCode5Second, 75'50}},
       {}, {"TIA*5479*1200", "TIA*5351*500", "TIA*5359*75"}},
      {"5363: exempt income of every kind",
       {{kResIndianExemptIncomeCode5, 10'000'00}, {kResIndianExemptFishing, 500'00}}, {}, {"TIA*5363*10500"}},
      // 300.00 entered + 200.00 of fees = 500.00, below line 221.
      {"9913: the charges entered",
       {{kLine221CarryingCharges, 800'00}, {kExtIntCarCharge, 300'00}, {kResFedInvestFeesCodes1, 200'00}}, {},
       {"TIA*9913*500"}},
      {"9913: at most line 221",
       {{kLine221CarryingCharges, 400'00}, {kExtIntCarCharge, 300'00}, {kResFedInvestFeesCodes1, 200'00}}, {},
       {"TIA*9913*400"}},
      // (1,000.00 - 400.00) + 100.00 + 50.00 = 750.00.
      {"5344: pension income",
       {{kResEntry1308, 1'000'00}, {kResEntry1448, 400'00}, {kResPensionIncomeCutA, 100'00},
        {kResPensionIncomeCutB, 50'00}},
       {}, {"TIA*5344*750"}},
      {"5354: only with partnership or rental income",
       {{kResPartnershipLimitedLossCode2, 300'00}, {kLine122PartnershipIncome, 1'000'00}}, {},
       {"TIA*5354*300"}},
      {"5354 left out", {{kResPartnershipLimitedLossCode2, 300'00}}, {}, {}},
      // 500.00 - 200.00 = 300.00 and 200.00, in cents.
      {"5033, 5034: fishing slips",
       {{kResT4FCompanionCodes34, 500'00}, {kResT4FCompanionCode3Amounts, 200'00}}, {},
       {"TIA*5033*30000", "TIA*5034*20000"}},
      {"9915: no income", {}, {{kIdValueNoIncome, 1}}, {"TIA*9915**7"}},
  };
  PersonRecord& p = PersonSlots[0];
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::fill(std::begin(p.results), std::end(p.results), 0);
    SetPerson(p);
    SelectPerson(0);
    for (const auto& [entry, amount] : row.results) p.results[entry] = amount;
    for (const auto& [slot, value] : row.ids) p.IdNumbers[slot] = value;
    EXPECT_EQ(SegmentsOf([] { WriteFederalReturnCodes(GatherFederalReturnData()); }), row.expected);
    for (const auto& [slot, value] : row.ids) p.IdNumbers[slot] = 0;
  }
}

// The farming income stabilization statements never take a section of the
// bar code: the statement set's count of them is what the suspension test
// leaves out.
TEST_F(FedTransmissionTest, StatementSetKeptCountIsTheProgramFarmingCount) {
  LoadClientData(StreamItem(9998, "0") + StreamItem(9999, ""), {});
  ASSERT_NE(PersonSlots[0].statementSet, nullptr);
  EXPECT_EQ(StatementSetKeptCount(), 0u);
  PersonSlots[0].statementSet->programFarmingCount = 2;
  EXPECT_EQ(StatementSetKeptCount(), 2u);
  cStatementSet* set = PersonSlots[0].statementSet;
  PersonSlots[0].statementSet = nullptr;
  EXPECT_EQ(StatementSetKeptCount(), 0u);
  PersonSlots[0].statementSet = set;
}

// The filing information pages in print mode: S38 with the person's names,
// SIN, address, the five amounts, the address and authorization marks, the
// date and the filer reference; S50; and S98 for the balance owing.  The
// SIN 046454286 gives the filer reference FILER70778181 (channel 1).
TEST_F(FedTransmissionTest, FilingPagesInPrintMode) {
  PersonRecord& p = PersonSlots[0];
  p.results[kLine150TotalIncome] = 45'000'00;
  p.results[kLine260TaxableIncome] = 45'000'00;
  p.results[kLine485BalanceOwing] = 1'576'76;
  FilingChannel = 5;  // the Quebec mode the output phase may leave behind
  SetOutputMode(kModePrint);
  const size_t before = Listing().size();
  PrintFilingPages();
  const Strings all = Listing();
  const Strings pages(all.begin() + static_cast<long>(before), all.end());
  const std::string address = "text 4 \"12-100 Main St., Toronto, ON\"";
  const Strings expected = {
      "page S38 0 0", "text 1 \"Smith\"", "text 2 \"Anne\"", "text 3 \"046-454-286\"", address, "text 5 \"ON\"",
      "text 6 \"M5V 2T6\"", "amount 10 45000.00", "amount 11 45000.99", "amount 12 45000.00",
      "amount 14 1576.76", "mark 201", "mark 301", "text 302 \"31-12-2006\"",
      "text 20 \"" + std::string(RunDateText) + "\"", "text 40 \"FILER70778181\"", "page end",
      "page S50 0 0", "page end",
      "page S98 0 0", "text 1 \"046-454-286\"", "text 2 \"046-454-286\"", "amount 3 1576.76", "text 4 \"33333\"",
      "text 5 \"Smith\"", "text 6 \"Anne\"", "text 7 \"12-100 Main St., Toronto, ON\"", "number 8 6",
      "page end"};
  EXPECT_EQ(pages, expected);
  EXPECT_EQ(FilingChannel, 5) << "the channel of the last return is left as it was";
}

// The accounts of section 17 with their marks, the preparer's text and
// filer number, no address option; no balance, so no S98.  Channels 3 and
// 5 print nothing.
TEST_F(FedTransmissionTest, FilingPagesAccountsPreparerAndChannels) {
  testsupport::StreamBuilder b;
  b.Item(9998, "17").Item(12593, "1").Item(12572, "123").Item(12571, "4").Item(12573, "9876543");
  b.Item(14290, "1").Item(9999, "");
  b.Item(9998, "17").Item(12593, "5").Item(12572, "22222").Item(12571, "333").Item(12573, "55").Item(9999, "");
  LoadClientData(b.Bytes(), {17, 17});
  PersonRecord& p = PersonSlots[0];
  SetPerson(p);
  p.IdNumbers[kIdValueEfileAddress] = 5;
  p.IdNumbers[kIdValueEfileAuthorize] = 0;
  p.IdNumbers[kIdValuePreparerCode] = 5;
  std::strcpy(FederalInfoText, "Prairie Tax Services");
  SetOutputMode(kModePrint);
  const size_t before = Listing().size();
  PrintFilingPages();
  const Strings all = Listing();
  const Strings pages(all.begin() + static_cast<long>(before), all.end());
  auto has = [&pages](const std::string& line) {
    return std::find(pages.begin(), pages.end(), line) != pages.end();
  };
  for (const char* line :
       {"mark 101", "text 104 \"00123\"", "text 105 \"004\"", "text 106 \"9876543\"", "mark 103", "mark 102",
        "text 107 \"22222\"", "text 108 \"333\"", "text 109 \"55\"", "mark 202", "text 30 \"Prairie Tax Services\"",
        "text 31 \"33333\"", "page S50 0 0"})
    EXPECT_TRUE(has(line)) << line;
  for (const char* line : {"mark 201", "mark 301", "page S98 0 0"}) EXPECT_FALSE(has(line)) << line;
  FederalInfoText[0] = 0;

  for (uint8_t channel : {3, 5}) {
    EfileChannel = channel;
    const size_t count = Listing().size();
    PrintFilingPages();
    EXPECT_EQ(Listing().size(), count) << "channel " << int{channel};
  }
}

}  // namespace
}  // namespace efiletest
