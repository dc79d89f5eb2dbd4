// The Quebec transmission body: the identification segments in Quebec modes
// 1 and 5, the form groups in their order with TIA NIL in every group left
// empty, the group limits that count e-filing reasons, client texts that
// try to break the transaction, and the transmission wanted or not.  The
// Quebec transmission keeps the case of its texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "calc/childcare.h"
#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "common/idtext.h"
#include "common/settings.h"
#include "outputphase/efile/eligibility.h"
#include "outputphase/efile/quetransmission.h"
#include "outputphase/efile/transmissions.h"
#include "output/efile/x12state.h"
#include "output/outputmode.h"
#include "outputphase/outputphase.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/output/efile/x12_checker.h"

namespace efiletest {
namespace {

using Strings = std::vector<std::string>;
using testsupport::StreamItem;

constexpr int32_t kQuebecEfile = 1009;
constexpr char kValidSin[] = "046 454 286";
constexpr int kIdTextPhoneOffice = 7;  // Phone-office

std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "");
}

class QueTransmissionTest : public EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    ClearOutputSlots();
    OpenSlots(kQuebecEfile);
    std::memcpy(savedBatchId_, BatchIdSetting, sizeof savedBatchId_);
    std::strcpy(SecondQuebecId, "QFILR");
    std::strcpy(QuebecSenderId, "QSEND");
    std::strcpy(StationCode, "AB12");
    std::strcpy(FilerNumberText, "33333");
    std::strcpy(BatchIdSetting, "BATCH12345");
    EditionCode = 0;
    VersionNumber = 107;
    EfileChannel = 1;
    QuebecEfileMode = 1;
    FilingChannel = 1;
    ReturnJurisdiction = 1;
    SetPerson(PersonSlots[0]);
  }

  void TearDown() override {
    for (char* text : {SecondQuebecId, QuebecSenderId, StationCode}) text[0] = 0;
    FilerNumberText[0] = 0;
    std::memcpy(BatchIdSetting, savedBatchId_, sizeof savedBatchId_);
    EfileChannel = 0;
    QuebecEfileMode = 0;
    VersionNumber = 0;
    EditionCode = 0;
    EfileTest::TearDown();
  }

  static void SetPerson(PersonRecord& p) {
    p.IdTexts[kIdTextSin] = kValidSin;
    p.IdTexts[kIdTextBirthDate] = "15-06-1965";
    p.IdTexts[kIdTextFirstName] = "Anne";
    p.IdTexts[kIdTextLastName] = "Tremblay";
    p.IdTexts[kIdTextCity] = "Montreal";
    p.IdTexts[kIdTextApartment] = "12";
    p.IdTexts[kIdTextStreet] = "100 rue Test";
    p.IdTexts[kIdTextPostCode] = "H2X 1Y4";
    p.IdTexts[kIdTextPhone] = "514 555-1234";
    p.IdNumbers[kIdValueProvince] = 1;
    p.IdNumbers[kIdValueProvResidence] = 1;
    p.IdNumbers[kIdValueLanguage] = 1;
    p.IdNumbers[kIdValueSex] = 1;
    p.IdNumbers[kIdValueEfileAuthorize] = 1;
    std::strcpy(p.clientNumberText, "7");
  }

  // Client data with the access code, four notes (one empty) and the
  // e-mail answer.
  void LoadFilingData(const std::string& access, const std::string& more = "") {
    std::string s = StreamItem(14595, "2") + StreamItem(14596, "anne@example.ca");
    if (!access.empty()) s += StreamItem(14366, access);
    s += StreamItem(13841, "First note") + StreamItem(13841, " ") + StreamItem(13841, "Second note") +
         StreamItem(13841, "Third note") + StreamItem(13841, "Fourth note");
    LoadClientData(s + more, {}, kQuebecEfile);
    SetPerson(PersonSlots[0]);
  }

  Strings Opening() {
    return SegmentsOf([] { WriteQuebecReturnOpening(); });
  }

  static std::string Find(const Strings& segs, const std::string& head) {
    for (const auto& s : segs)
      if (s.compare(0, head.size(), head) == 0) return s;
    return "";
  }

  static int Count(const Strings& segs, const std::string& head) {
    return static_cast<int>(
        std::count_if(segs.begin(), segs.end(), [&](const std::string& s) { return s.rfind(head, 0) == 0; }));
  }

  char savedBatchId_[sizeof BatchIdSetting];
};

// Quebec mode 1: no envelope of its own, REF 23 with the client number,
// REF BB with the access code, the non-empty notes (at most three), PCM; no
// G5 or 550 (they are mode 5's).
// The SIN 046454286 through the digit substitution gives 70778181; the
// version number 107 gives "07".
TEST_F(QueTransmissionTest, ModeOneOpeningByteForByte) {
  LoadFilingData("AC-1234");
  const Strings expected = {
      "BTI*T6*TP105*47*MRQ*20060301**45*QFILR70778181*46*QSEND*94*0014D07",
      "DTM*222*19650615",
      "REF*BT*BATCH12345",
      "REF*FN*AB12033333",
      "REF*23*7",
      "REF*BB*AC-1234",
      "REF*ZS*33333",
      "REF*E9*60",
      "N1*TP**34*046454286",
      "IN2*05*Tremblay",
      "IN2*02*Anne",
      "N3*100 rue Test*00012",
      "N4*Montreal*QC*H2X1Y4",
      "PER*TP**HP*5145551234",
      "TFS*T2*TP1",
      "FGS*PI",
      "MSG*First note",
      "MSG*Second note",
      "MSG*Third note",
      "TIA*MRS**1",
      "TIA*COR**1",
      "TIA*SEX**1",
      "TIA*PCM**0",
  };
  EXPECT_EQ(Opening(), expected);

  // Without an access code: no REF BB, and PPC for an authorized filer.
  LoadFilingData("");
  Strings segs = Opening();
  EXPECT_EQ(Find(segs, "REF*BB"), "");
  EXPECT_EQ(segs.back(), "TIA*PPC**1");
}

// Quebec mode 5 (channels 2 and 5): the interchange envelope, REF G5 and
// TIA 550 for notices by e-mail, E9 "56"; none of mode 1's BB, MSG, PCM, PPC.
TEST_F(QueTransmissionTest, ModeFiveTransmission) {
  LoadFilingData("AC-1234");
  EfileChannel = 5;
  QuebecEfileMode = 5;
  ASSERT_TRUE(WriteQuebecTransmission(true));
  const auto x = x12check::CheckEnveloped(Transmission());
  ASSERT_TRUE(x.ok()) << x.error;
  const Strings segs = Segments();
  EXPECT_EQ(FilingChannel, 5);
  // Channel 5 numbers the filer by the client number.
  EXPECT_EQ(Find(segs, "BTI"), "BTI*T6*TP105*47*MRQ*20060301**45*QFILR00000007*46*QSEND*94*0014C07");
  EXPECT_EQ(Find(segs, "REF*G5"), "REF*G5**anne@example.ca");
  EXPECT_EQ(Find(segs, "REF*E9"), "REF*E9*56");
  EXPECT_EQ(Find(segs, "TIA*550"), "TIA*550**1");
  for (const char* absent : {"REF*BB", "MSG", "TIA*PCM", "TIA*PPC"}) EXPECT_EQ(Find(segs, absent), "") << absent;
}

TEST_F(QueTransmissionTest, VersionTextAndFilerReference) {
  struct Case {
    uint8_t channel;
    int16_t edition;
    const char* version;
    const char* reference;
  } cases[] = {
      {1, 0, "0014D07", "QFILR70778181"}, {2, 0, "0014D07", "QFILR70778181"},
      {3, 0, "0015C07", "QFILR00000007"}, {4, 0, "0014D07", "QFILR70778181"},
      {5, 0, "0014C07", "QFILR00000007"}, {5, -52, "0014D07", "QFILR00000007"},
  };
  for (const Case& c : cases) {
    EfileChannel = c.channel;
    EditionCode = c.edition;
    EXPECT_EQ(QuebecVersionText(), c.version) << int(c.channel);
    EXPECT_EQ(QuebecFilerReference(), c.reference) << int(c.channel);
  }
  // Edition -52 in mode 5: E9 "60".
  FilingChannel = 5;
  EXPECT_EQ(Find(Opening(), "REF*E9"), "REF*E9*60");
}

// The apartment fills 5 characters with "0" on the left and never more.
TEST_F(QueTransmissionTest, StreetLineAndApartment) {
  struct Case {
    const char* apartment;
    const char* box;
    const char* n3;
  } cases[] = {
      {"12", "", "N3*100 rue Test*00012"},
      {"", "", "N3*100 rue Test*00000"},
      {"1234567", "", "N3*100 rue Test*12345"},
      {"#4-B", "RR 2", "N3*100 rue Test RR 2*004 B"},
  };
  for (const Case& c : cases) {
    PersonSlots[0].IdTexts[kIdTextApartment] = c.apartment;
    PersonSlots[0].IdTexts[kIdTextPoBox] = c.box;
    EXPECT_EQ(Find(Opening(), "N3"), c.n3) << c.apartment;
  }
  // The street and the box in one line, cut at 30 characters.
  PersonSlots[0].IdTexts[kIdTextStreet] = "1000 Boulevard des Longues Rues";
  PersonSlots[0].IdTexts[kIdTextPoBox] = "CP 5";
  PersonSlots[0].IdTexts[kIdTextApartment] = "";
  EXPECT_EQ(Find(Opening(), "N3"), "N3*1000 Boulevard des Longues Rue*00000");
}

TEST_F(QueTransmissionTest, OptionalIdentificationSegments) {
  PersonRecord& p = PersonSlots[0];
  // Outside Quebec: PRO "HD"; a first Quebec return: PDE; French and female.
  p.IdNumbers[kIdValueProvResidence] = 6;
  p.FirstYearFlags[1] = 1;
  p.IdNumbers[kIdValueLanguage] = 2;
  p.IdNumbers[kIdValueSex] = 2;
  p.IdTexts[kIdTextPhoneOffice] = "418 555-9876 x 123";
  Strings segs = Opening();
  EXPECT_EQ(Find(segs, "TIA*PRO"), "TIA*PRO**HD");
  EXPECT_EQ(Find(segs, "TIA*PDE"), "TIA*PDE**1");
  EXPECT_EQ(Find(segs, "TIA*COR"), "TIA*COR**2");
  EXPECT_EQ(Find(segs, "TIA*SEX"), "TIA*SEX**2");
  EXPECT_EQ(Find(segs, "PER"), "PER*TP**HP*5145551234*WP*4185559876*EX*123");
  // A deceased person and a deceased spouse get their dates of death.
  p.status = 2;
  std::strcpy(p.statusChangeDateText, "10-09-2005");
  PersonSlots[1].status = 2;
  std::strcpy(PersonSlots[1].statusChangeDateText, "02-03-2005");
  segs = Opening();
  EXPECT_EQ(Find(segs, "DTM*976"), "DTM*976*20050302");
  EXPECT_EQ(Find(segs, "DTM*442"), "DTM*442*20050910");
  // A status change to 4 in the tax year: DTM ZZZ.
  LoadClientData(Section(51, StreamItem(12100, "4") + StreamItem(12101, "01-07-2005")), {51}, kQuebecEfile);
  SetPerson(PersonSlots[0]);
  EXPECT_EQ(Find(Opening(), "DTM*ZZZ"), "DTM*ZZZ*20050701");
  // A spouse for the year: MRS "2".
  PersonSlots[0].coupleCategory = 2;
  CoupleFlag = 1;
  EXPECT_EQ(Find(Opening(), "TIA*MRS"), "TIA*MRS**2");
  CoupleFlag = 0;
}

TEST_F(QueTransmissionTest, RelationCodes) {
  const struct {
    uint32_t relationship;
    const char* code;
  } cases[] = {{1, nullptr}, {2, nullptr}, {15, nullptr}, {3, "1"}, {4, "1"},  {13, "1"}, {14, "1"},
               {5, "2"},     {8, "2"},     {9, "3"},      {12, "3"}, {16, "4"}, {17, "4"}, {21, "6"},
               {22, "6"},    {0, "5"},     {18, "5"},     {20, "5"}, {23, "5"}};
  for (const auto& c : cases) {
    const char* code = QuebecRelationCode(c.relationship);
    EXPECT_STREQ(code ? code : "none", c.code ? c.code : "none") << c.relationship;
  }
}

// A family that has one of each group, every amount of the claim groups 0.
QuebecReturnGroups OneOfEachGroup() {
  QuebecReturnGroups g;
  g.spouse.present = true;
  g.spouse.ids = {"Roy", "Marc", "01-02-1960", kValidSin, 0};
  QuebecDependant d;
  d.ids = {"Roy", "Lea", "03-04-1985", "", 3};
  d.age = 20;
  d.firstKind = true;
  d.personAmount = 1;
  d.secondKind = true;
  d.secondAmount = 1;
  d.deferred = true;
  d.quebecFlag = true;
  d.childCare = true;
  d.childCareAmount = 500'00;
  g.dependants.push_back(d);
  g.firstClaimant = true;
  g.firstClaimantIds = {"Gagnon", "Paul", "", kValidSin, 0};
  g.secondClaimantIds = {"Cote", "Julie", "", kValidSin, 0};
  g.section68 = true;
  g.formerSpouses.push_back({{"Ex", "Jean", "", kValidSin, 0}, 150'00});
  g.childCareAmount = 1'00;
  g.childCareItems.push_back({0, 120'00, "Garderie O'Soleil", ""});
  g.endDependant = 0;
  return g;
}

// The groups in their order; each group whose amounts are all 0 carries
// TIA NIL.  The spouse group always has a value (the mark 511 when its
// amount is not positive); EM1 and EVN identify persons and hold no amount.
TEST_F(QueTransmissionTest, GroupsInOrderWithNilInEmptyGroups) {
  const Strings expected = {
      "TFS*T2*CON", "DTM*222*19600201", "N1*03**34*046454286", "IN2*05*Roy", "IN2*02*Marc", "FGS*CON",
      "TIA*511*1",
      "TFS*T2*EMA", "REF*49*1", "DTM*222*19850403", "IN2*05*Roy", "IN2*02*Lea", "FGS*EMA", "TIA*NIL*1",
      "TFS*T2*EM1", "N1*SY*Gagnon,Paul*34*046454286",
      "TFS*T2*AUT", "REF*49*1", "DTM*222*19850403", "IN2*05*Roy", "IN2*02*Lea", "N1*SY*Cote,Julie*34*046454286",
      "FGS*AUT", "TIA*NIL*1",
      "TFS*T2*DEF", "REF*49*1", "DTM*222*19850403", "IN2*05*Roy", "IN2*02*Lea", "FGS*DEF", "TIA*NIL*1",
      "TFS*T2*EVN", "REF*49*1", "DTM*222*19850403", "IN2*05*Roy", "IN2*02*Lea",
      "TFS*T2*XCO", "N1*03**34*046454286", "IN2*05*Ex", "IN2*02*Jean", "FGS*XCO", "TIA*225*15000",
      "TFS*T2*ENA", "REF*49*1", "IN2*05*Roy", "IN2*02*Lea", "FGS*ENA", "TIA*C1*50000",
      "TFS*T2*ENG", "DTM*222*19850403", "IN2*02*Lea", "FGS*ENG", "TIA*C301*12000", "TIA*C302**GarderieOSoleil",
      "TFS*T2*END", "REF*49*1", "DTM*222*19850403", "IN2*05*Roy", "IN2*02*Lea", "FGS*END", "TIA*NIL*1",
  };
  const QuebecReturnGroups g = OneOfEachGroup();
  EXPECT_EQ(SegmentsOf([&] { WriteQuebecGroups(g); }), expected);

  // With amounts, no NIL; the provider's SIN when it has no name.
  QuebecReturnGroups h = g;
  h.dependants[0].amount18 = 10'00;
  h.dependants[0].line22Other = 20'00;
  h.dependants[0].deferred77 = 30'00;
  h.endAmount = 40'00;
  h.childCareItems[0].providerName = "";
  h.childCareItems[0].providerSin = kValidSin;
  const Strings segs = SegmentsOf([&] { WriteQuebecGroups(h); });
  EXPECT_EQ(Count(segs, "TIA*NIL"), 0);
  for (const char* s : {"TIA*A18*1000", "TIA*A40*2000", "TIA*A77*3000", "TIA*P56*4000", "TIA*C302**046454286"})
    EXPECT_NE(std::find(segs.begin(), segs.end(), s), segs.end()) << s;
}

// Seven adult dependants: seven EMA groups, reason 27 once (the seventh).
// Eight children in child care: seven ENA groups from the last child,
// reason 89 for the seventh and the eighth.
TEST_F(QueTransmissionTest, GroupLimitsCountReasons) {
  QuebecReturnGroups g;
  for (int i = 0; i < 8; ++i) {
    QuebecDependant d;
    d.ids = {"Roy", "Child" + std::string(1, static_cast<char>('A' + i)), "", "", 3};
    d.age = i < 7 ? 19 : 10;
    d.firstKind = i < 7;
    d.personAmount = 1;
    d.childCare = true;
    d.childCareAmount = 1'00;
    g.dependants.push_back(d);
  }
  g.childCareAmount = 1'00;
  int32_t* reasons = PersonSlots[0].EfileReasons[kEfileQuebec];
  const Strings segs = SegmentsOf([&] { WriteQuebecGroups(g); });
  EXPECT_EQ(Count(segs, "TFS*T2*EMA"), 7);
  EXPECT_EQ(reasons[kReasonAmountMore6ChildrenClaimed], 1);
  EXPECT_EQ(Count(segs, "TFS*T2*ENA"), 7);
  EXPECT_EQ(reasons[kReasonChildCareExpensesClaimedMore], 2);
  // The last dependant comes first among the child care groups.
  const auto ena = std::find(segs.begin(), segs.end(), "TFS*T2*ENA");
  ASSERT_NE(ena, segs.end());
  EXPECT_EQ(*(ena + 3), "IN2*02*ChildH");
  // Six of each count nothing.
  reasons[kReasonAmountMore6ChildrenClaimed] = reasons[kReasonChildCareExpensesClaimedMore] = 0;
  g.dependants.resize(6);
  WriteQuebecGroups(g);
  EXPECT_EQ(reasons[kReasonAmountMore6ChildrenClaimed], 0);
  EXPECT_EQ(reasons[kReasonChildCareExpensesClaimedMore], 0);
}

TEST_F(QueTransmissionTest, FormerSpouseSupport) {
  const struct {
    std::vector<SupportEntry> entries;
    int64_t expected;
  } cases[] = {
      {{}, 0},
      {{{4, 100'00}}, 100'00},
      // Arrears of 300.00 or more count three times while nothing is
      // subtracted.
      {{{7, 300'00}}, 900'00},
      {{{7, 299'99}}, 299'99},
      {{{4, 500'00}, {10, 500'00}}, 0},
      {{{7, 400'00}, {11, 100'00}}, 300'00},
      {{{4, 100'00}, {11, 300'00}}, -200'00},
  };
  for (const auto& c : cases) EXPECT_EQ(FormerSpouseSupport(c.entries), c.expected);

  // From section 3: payments that cancel out give no XCO group.
  const std::string ids = StreamItem(12557, "Roy") + StreamItem(12509, "Julie") + StreamItem(1028, kValidSin);
  LoadClientData(Section(3, StreamItem(12508, "1") + ids + StreamItem(14220, "500.00 4") +
                                StreamItem(14220, "500.00 10")) +
                     Section(3, StreamItem(12508, "1") + StreamItem(12557, "Cote") + StreamItem(12509, "Anne") +
                                StreamItem(1028, kValidSin) + StreamItem(14220, "250.00 4")),
                 {3, 3}, kQuebecEfile);
  const QuebecReturnGroups g = GatherQuebecReturnGroups();
  ASSERT_EQ(g.formerSpouses.size(), 2u);
  const Strings segs = SegmentsOf([&] { WriteQuebecGroups(g); });
  EXPECT_EQ(Count(segs, "TFS*T2*XCO"), 1);
  EXPECT_EQ(Find(segs, "IN2*05"), "IN2*05*Cote");
  EXPECT_EQ(Find(segs, "TIA*225"), "TIA*225*25000");
}

// The dependants' claims from their member blocks.  A couple: the person
// claims 3,000.00 of form 21000 line 27 and the spouse 1,000.00, so the
// person's share of a student's amount is 3/4; the person claims line 45
// alone (share 1).
//   Lea, 20, student: EMA with her studies amount 3,560.00 (18), her income
//     1,145.00 (23) and 3/4 x 5,000.00 = 3,750.00 (25); no months at 18
//     (21).
//   Max, 16, student: EMI with 07 = 1,780.00 and 09 = 3/4 x 1,780.00 =
//     1,335.00; no income, so no 08.
//   Guy, 30, infirm: AUT with the infirm addition 3,780.00 (38) and his
//     amount 2,585.00 + 3,780.00 = 6,365.00 (43).
//   Eve, 18 in March, other dependant with 9,000.00 of income: AUT with her
//     months as a child 3 x 215.41 = 646.23 (40, the monthly figure of form
//     21000), her income (42) and no amount of her own (43).
// When the person claims nothing on line 27, no EMA or EMI group is
// written; a part-year return halves the shares.
TEST_F(QueTransmissionTest, DependantsClaimTheirKindFromTheirMemberBlocks) {
  MemberBlock blocks[4] = {};
  const struct {
    const char* firstName;
    const char* birth;
    int32_t age;
    bool student;
    int64_t studies, amount, income;
    bool infirm;
  } members[] = {
      {"Lea", "03-04-1985", 20, true, 3'560'00, 5'000'00, 1'145'00, false},
      {"Max", "10-10-1989", 16, true, 1'780'00, 1'780'00, 0, false},
      {"Guy", "01-01-1975", 30, false, 0, 6'365'00, 0, true},
      {"Eve", "15-03-1987", 18, false, 0, 0, 9'000'00, false},
  };
  for (int i = 0; i < 4; ++i) {
    MemberBlock& b = blocks[i];
    std::strcpy(b.lastName, "Roy");
    std::strcpy(b.firstName, members[i].firstName);
    std::strcpy(b.birthDate, members[i].birth);
    std::strcpy(b.Sin, kValidSin);
    b.age = b.AgeYears = members[i].age;
    b.relation = b.Relationship = 3;
    b.QueStudentTransferFlag = members[i].student ? 1 : 0;
    b.QueAdultTransferFlag = members[i].student ? 0 : 1;
    b.QueStudentAmount = members[i].studies;
    b.QueDependantAmount = members[i].amount;
    b.QueIncomeSum = members[i].income;
    b.QueInfirmityFlag = members[i].infirm ? 1 : 0;
    b.SharePair1[0] = b.SharePair1[1] = -1.0;
  }
  struct Restore {
    MemberBlock* blocks = MemberBlocks;
    int32_t count = MemberCount;
    ~Restore() {
      MemberBlocks = blocks;
      MemberCount = count;
      CoupleFlag = 0;
    }
  } restore;
  MemberBlocks = blocks;
  MemberCount = 4;
  CoupleFlag = 1;
  PersonRecord& p = PersonSlots[0];
  p.ProrationFactor1 = p.ProrationFactor2 = 1.0;
  p.results[kQueForm21000Line27] = 3'000'00;
  p.results[kQueForm21000Line45] = 6'365'00;
  PersonSlots[1].results[kQueForm21000Line27] = 1'000'00;

  auto groups = [this] {
    const QuebecReturnGroups g = GatherQuebecReturnGroups();
    return SegmentsOf([&] { WriteQuebecGroups(g); });
  };
  auto after = [](const Strings& segs, const std::string& name) {
    Strings tail;
    const auto at = std::find(segs.begin(), segs.end(), "IN2*02*" + name);
    for (auto it = at == segs.end() ? at : at + 2; it != segs.end() && it->rfind("TFS", 0) != 0; ++it)
      tail.push_back(*it);
    return tail;
  };
  Strings segs = groups();
  EXPECT_EQ(Count(segs, "TFS*T2*EMA"), 1);
  EXPECT_EQ(Count(segs, "TFS*T2*EMI"), 1);
  EXPECT_EQ(Count(segs, "TFS*T2*AUT"), 2);
  EXPECT_EQ(after(segs, "Lea"), (Strings{"TIA*A18*356000", "TIA*A23*114500", "TIA*A25*375000"}));
  EXPECT_EQ(after(segs, "Max"), (Strings{"TIA*A07*178000", "TIA*A09*133500"}));
  EXPECT_EQ(after(segs, "Guy"), (Strings{"TIA*A38*378000", "TIA*A43*636500"}));
  EXPECT_EQ(after(segs, "Eve"), (Strings{"TIA*A40*64623", "TIA*A42*900000"}));
  // The group names the dependant by relation, birth date and SIN.
  const auto lea = std::find(segs.begin(), segs.end(), "TFS*T2*EMA");
  ASSERT_GE(std::distance(lea, segs.end()), 4);
  EXPECT_EQ(Strings(lea, lea + 4), (Strings{"TFS*T2*EMA", "REF*49*1", "DTM*222*19850403", "N1*03**34*046454286"}));

  p.ProrationFactor1 = 0.5;
  segs = groups();
  EXPECT_EQ(Find(after(segs, "Lea"), "TIA*A25"), "TIA*A25*187500");
  EXPECT_EQ(Find(after(segs, "Guy"), "TIA*A43"), "TIA*A43*318250");

  p.ProrationFactor1 = 1.0;
  p.results[kQueForm21000Line27] = 0;
  segs = groups();
  EXPECT_EQ(Count(segs, "TFS*T2*EMA") + Count(segs, "TFS*T2*EMI"), 0);
  EXPECT_EQ(Count(segs, "TFS*T2*AUT"), 2);
}

// Child care from the member blocks and the family's provider table: the
// child of 4 with 4,000.00 of Quebec child care gets its ENA group and one
// ENG group per provider row of its own (a named provider, then one known
// by its SIN); the 17-year-old is past the age of the schedule, and a
// provider row of a child outside the family is not written.
TEST_F(QueTransmissionTest, ChildCareGroupsFromTheFamilyProviders) {
  MemberBlock blocks[2] = {};
  const struct {
    const char* firstName;
    int32_t age;
    uint32_t client;
  } members[] = {{"Emile", 4, 501}, {"Zoe", 17, 502}};
  for (int i = 0; i < 2; ++i) {
    MemberBlock& b = blocks[i];
    std::strcpy(b.lastName, "Roy");
    std::strcpy(b.firstName, members[i].firstName);
    std::strcpy(b.birthDate, "10-02-2001");
    b.age = b.AgeYears = members[i].age;
    b.relation = b.Relationship = 3;
    b.ChildFlag = 1;
    b.ClientNumber = members[i].client;
    b.QueChildCareTotal = 4'000'00;
  }
  struct Restore {
    MemberBlock* blocks = MemberBlocks;
    int32_t count = MemberCount;
    ~Restore() {
      MemberBlocks = blocks;
      MemberCount = count;
      ChildCareRowCount = 0;
      std::memset(FamilyChildCareTable, 0, sizeof FamilyChildCareTable);
      std::memset(ChildCareProviderTable, 0, sizeof ChildCareProviderTable);
    }
  } restore;
  MemberBlocks = blocks;
  MemberCount = 2;
  const struct {
    int64_t client, amount;
    const char* name;
    const char* sin;
  } rows[] = {{501, 3'000'00, "Garderie L'Abri", ""}, {999, 500'00, "Ailleurs", ""}, {501, 1'000'00, "", kValidSin}};
  ChildCareRowCount = 3;
  for (int k = 0; k < 3; ++k) {
    FamilyChildCareTable[k][kChildCareClient] = rows[k].client;
    FamilyChildCareTable[k][kChildCareQueAmount] = rows[k].amount;
    std::strcpy(ChildCareProviderTable[k].name, rows[k].name);
    std::strcpy(ChildCareProviderTable[k].sin, rows[k].sin);
  }
  PersonSlots[0].results[kQueLine455ChildCare] = 1'040'00;

  const QuebecReturnGroups g = GatherQuebecReturnGroups();
  const Strings segs = SegmentsOf([&] { WriteQuebecGroups(g); });
  EXPECT_EQ(Count(segs, "TFS*T2*ENA"), 1);
  const auto ena = std::find(segs.begin(), segs.end(), "TFS*T2*ENA");
  ASSERT_NE(ena, segs.end());
  EXPECT_EQ(Strings(ena, segs.end()),
            (Strings{"TFS*T2*ENA", "REF*49*1", "IN2*05*Roy", "IN2*02*Emile", "FGS*ENA", "TIA*C1*400000",
                     "TFS*T2*ENG", "DTM*222*20010210", "IN2*02*Emile", "FGS*ENG", "TIA*C301*300000",
                     "TIA*C302**GarderieLAbri", "TFS*T2*ENG", "DTM*222*20010210", "IN2*02*Emile", "FGS*ENG",
                     "TIA*C301*100000", "TIA*C302**046454286"}));
}

// Client texts with separators, terminators and control bytes: each stays
// inside its element, blanked, and the transaction reads as one set.
TEST_F(QueTransmissionTest, HostileClientTextsStayInsideTheirElements) {
  std::string s = StreamItem(14366, "AC*1:2\r") + StreamItem(13841, "Line one\r\nSE*2*0001\rREF:x") +
                  StreamItem(13841, "*:*");
  LoadClientData(s, {}, kQuebecEfile);
  SetPerson(PersonSlots[0]);
  PersonRecord& p = PersonSlots[0];
  p.IdTexts[kIdTextLastName] = "Tr*em:blay\r";
  p.IdTexts[kIdTextFirstName] = "A\nREF*BB*X";
  p.IdTexts[kIdTextStreet] = "1 rue*Test\r";
  p.IdTexts[kIdTextCity] = "Mont:real\n";
  std::strcpy(FilerNumberText, "3*3:3");
  ASSERT_TRUE(WriteQuebecTransmission(true));
  const auto x = x12check::CheckBare(Transmission());
  ASSERT_TRUE(x.ok()) << x.error;
  const Strings segs = Segments();
  // The guard turns the separators and control bytes into blanks; the
  // cleaned names and addresses have already lost their "*" and ":".
  EXPECT_EQ(Find(segs, "REF*BB"), "REF*BB*AC 1 2 ");
  EXPECT_EQ(Find(segs, "REF*ZS"), "REF*ZS*3 3 3");
  EXPECT_EQ(Count(segs, "MSG"), 1) << "a note of separators alone would be an MSG without text";
  EXPECT_EQ(Find(segs, "MSG"), "MSG*Line one  SE 2 0001 REF x");
  EXPECT_EQ(Find(segs, "IN2*05"), "IN2*05*Tr em blay ");
  EXPECT_EQ(Find(segs, "IN2*02"), "IN2*02*A REF BB X");
  EXPECT_EQ(Find(segs, "N3"), "N3*1 rue Test *00012");
  EXPECT_EQ(Find(segs, "N4"), "N4*Mont real *QC*H2X1Y4");
  EXPECT_EQ(Count(segs, "SE*"), 1);

  // Mode 5: the e-mail text of REF G5.
  LoadClientData(StreamItem(14595, "2") + StreamItem(14596, "a*b\r\nSE*1@x:y"), {}, kQuebecEfile);
  SetPerson(PersonSlots[0]);
  FilingChannel = 5;
  EXPECT_EQ(Find(Opening(), "REF*G5"), "REF*G5**a b  SE 1@x y");

  // The names of the form groups, the second person's and a provider's.
  QuebecReturnGroups g = OneOfEachGroup();
  g.spouse.ids.lastName = "R*oy\r";
  g.firstClaimantIds.lastName = "Gag:non*";
  g.firstClaimantIds.firstName = "P\naul";
  g.childCareItems[0].providerName = "Garderie*\r:SE";
  const Strings groups = SegmentsOf([&] { WriteQuebecGroups(g); });
  EXPECT_EQ(Find(groups, "IN2*05*R"), "IN2*05*R oy ");
  EXPECT_EQ(Find(groups, "N1*SY*Gag"), "N1*SY*Gag non,P aul*34*046454286");
  EXPECT_EQ(Find(groups, "TIA*C302"), "TIA*C302**Garderie SE");
  for (const auto& seg : groups) {
    for (char c : seg) EXPECT_TRUE(c != '\r' && c != '\n' && c != ':') << seg;
  }
}

// Wanted or not, the transaction is complete with its trailer; only the
// wanted one marks the person and prints the filing pages (mode 1).
TEST_F(QueTransmissionTest, WantedAndNotWanted) {
  for (bool wanted : {false, true}) {
    SCOPED_TRACE(wanted);
    ClearOutputSlots();
    OpenSlots(kQuebecEfile);
    PersonRecord& p = PersonSlots[0];
    p.EfileState[kEfileQuebec] = 0;
    p.QuebecTransmissionCount = 0;
    p.stateWord = 0;
    ListX12Segments = 1;
    ASSERT_TRUE(WriteQuebecTransmission(wanted));
    const auto x = x12check::CheckBare(Transmission());
    EXPECT_TRUE(x.ok()) << x.error;
    EXPECT_EQ(Segments().front().rfind("ST*813", 0), 0u);
    EXPECT_EQ(Segments()[1].rfind("BTI*T6*TP105", 0), 0u);
    EXPECT_EQ(FilingChannel, 1);
    EXPECT_EQ(ListX12Segments, 1);  // restored
    EXPECT_EQ(p.EfileState[kEfileQuebec], wanted ? kEfileStateWritten : 0);
    EXPECT_EQ(p.QuebecTransmissionCount, wanted ? 1u : 0u);
    EXPECT_EQ(TestBit(kStatusBit25, p.stateWord), wanted ? 1 : 0);
    // The listing page only when wanted; the filing page A91 (no access
    // code) then follows it.
    const Strings listing = Listing();
    const bool listed = std::find(listing.begin(), listing.end(), "page N28 1 0") != listing.end();
    const bool a91 = std::find(listing.begin(), listing.end(), "page A91 0 0") != listing.end();
    EXPECT_EQ(listed, wanted);
    EXPECT_EQ(a91, wanted);
  }
}

// Page A99 when a balance is owed: group 1300 for a postal code from "H",
// else group 1400.
TEST_F(QueTransmissionTest, PaymentPageGroupByPostalCode) {
  SetOutputMode(kModePrint);
  PersonSlots[0].results[kQueLine479BalanceOwing] = 250'00;
  const struct {
    const char* postCode;
    const char* group;
  } cases[] = {{"G1R 4P5", "group 1400"}, {"H2X 1Y4", "group 1300"}, {"J4B 2C3", "group 1300"},
               {"h2x 1y4", "group 1300"}, {"", "group 1400"}};
  for (const auto& c : cases) {
    ClearOutputSlots();
    queue_ = OpenQueue();
    SetOutputMode(kModePrint);
    PersonSlots[0].IdTexts[kIdTextPostCode] = c.postCode;
    PrintQuebecFilingPages();
    const Strings listing = Listing();
    EXPECT_NE(std::find(listing.begin(), listing.end(), "page A99 0 0"), listing.end()) << c.postCode;
    EXPECT_NE(std::find(listing.begin(), listing.end(), c.group), listing.end()) << c.postCode;
  }
  // No balance: no A99.
  PersonSlots[0].results[kQueLine479BalanceOwing] = 0;
  ClearOutputSlots();
  queue_ = OpenQueue();
  SetOutputMode(kModePrint);
  PrintQuebecFilingPages();
  const Strings listing = Listing();
  EXPECT_EQ(std::find(listing.begin(), listing.end(), "page A99 0 0"), listing.end());
}

// The family groups below read the member blocks and the values of the
// Quebec dependant-sharing step; each test sets them and puts them back.
struct FamilyRestore {
  MemberBlock* blocks = MemberBlocks;
  int32_t count = MemberCount;
  uint32_t dependants = DependantCount;
  int32_t premiumChild = QueWorkPremiumChild;
  ~FamilyRestore() {
    MemberBlocks = blocks;
    MemberCount = count;
    DependantCount = dependants;
    QueWorkPremiumChild = premiumChild;
    CoupleFlag = 0;
  }
};

// DTM 948 dates the payment sent with the return (TP-1 line 481) by the
// Date.paid of section 131; DTM 801 the QST rebate (TP-1 line 459) by the
// purchase date of the vehicle whose expenses carry the rebate.  Neither
// without its amount, nor with a date that does not read.
TEST_F(QueTransmissionTest, PaymentAndRebateDates) {
  const struct {
    const char* paidDate;
    int64_t sent;
    int64_t rebate;
    const char* dtm948;
    const char* dtm801;
  } cases[] = {
      {"30-04-2006", 120'00, 70'00, "DTM*948*20060430", "DTM*801*20050515"},
      {"30-04-2006", 0, 0, "", ""},
      {"", 120'00, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paidDate + std::string(" ") + std::to_string(c.sent));
    LoadClientData(Section(131, StreamItem(14102, "3") + StreamItem(14131, "120.00") + StreamItem(14427, c.paidDate)) +
                       Section(141, StreamItem(14212, "1") + StreamItem(13427, "15-05-2005")),
                   {131, 141}, kQuebecEfile);
    SetPerson(PersonSlots[0]);
    PersonSlots[0].results[kQueLine481AmountSent] = c.sent;
    PersonSlots[0].results[kQueLine459] = c.rebate;
    const Strings segs = Opening();
    EXPECT_EQ(Find(segs, "DTM*948"), c.dtm948);
    EXPECT_EQ(Find(segs, "DTM*801"), c.dtm801);
  }
}

// The spouse group of a couple, from the person's results.  Case 1: the
// spouse's net income 41,000.00 (TP-1 line 51), 7 months in a northern
// village (I22), 150.00 transferred (431); the person claims 1,100.00 of
// line 361, so schedule B carries the spouse's age amount 2,200.00 (B23),
// the spouse's line 34 of 1,000.00 (B33) and its share of the property-tax
// credit 200.00 (B68); the person has child care, so C96 carries the
// spouse's credit 520.00.  Case 2: a spouse with a loss: no amount 51 but
// the mark 511; the person has no schedule B amount of its own and no child
// care, so neither block is written whatever the spouse's figures.
TEST_F(QueTransmissionTest, SpouseGroupFromTheReturnsEntries) {
  FamilyRestore restore;
  PersonRecord& p = PersonSlots[0];
  PersonRecord& o = PersonSlots[1];
  p.coupleCategory = 2;
  p.jointClaim = 1;
  CoupleFlag = 1;
  std::strcpy(o.displayNames[0], "Roy, Marc");
  o.IdTexts[kIdTextLastName] = "Roy";
  o.IdTexts[kIdTextFirstName] = "Marc";
  o.IdTexts[kIdTextBirthDate] = "01-02-1960";
  o.IdTexts[kIdTextSin] = kValidSin;
  const Strings opening = {"TFS*T2*CON", "DTM*222*19600201", "N1*03**34*046454286", "IN2*05*Roy", "IN2*02*Marc",
                           "FGS*CON"};
  const struct {
    const char* who;
    int64_t spouseIncome, months, line361, childCare;
    Strings amounts;
  } cases[] = {
      {"a spouse with income", 41'000'00, 7, 1'100'00, 1'040'00,
       {"TIA*51*4100000", "TIA*I22*7", "TIA*431*15000", "TIA*B23*220000", "TIA*B33*100000", "TIA*B68*20000",
        "TIA*C96*52000"}},
      {"a spouse with a loss", -500'00, 0, 0, 0, {"TIA*511*1", "TIA*431*15000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    p.results[kResSpouseQueNetIncomePerson] = c.spouseIncome;
    p.results[kResSpouseMonthsNorthernVillage] = c.months;
    p.results[kQueLine431] = 150'00;
    p.results[kQueLine361SplitBetweenSpouses] = c.line361;
    p.results[kQueLine455ChildCare] = c.childCare;
    p.results[kQueForm23000Line96OtherPerson] = 520'00;
    o.results[kQueForm22000Line22AgePerson] = 2'200'00;
    o.results[kQueLine361SplitBetweenSpouses] = 1'000'00;
    o.results[kQueLine460] = 200'00;
    const QuebecReturnGroups g = GatherQuebecReturnGroups();
    Strings expected = opening;
    expected.insert(expected.end(), c.amounts.begin(), c.amounts.end());
    EXPECT_EQ(SegmentsOf([&] { WriteQuebecGroups(g); }), expected);
  }
}

// A dependant whose Quebec disability lets it transfer its unused credits
// (the third list of form 21000) gets a DEF group.  Its TP-1 line 359 is
// 8,565.00 (77) and its own amounts 435.00 (78), so its credit is 20% of
// 9,000.00 = 1,800.00; less its tax (83) it leaves a spare credit that,
// times 5, it transfers up to 2,200.00 (87):
//   no tax: 5 x 1,800.00 = 9,000.00, at most 2,200.00;
//   a tax of 1,450.00: 5 x 350.00 = 1,750.00;
//   the same for a person resident half the year: 875.00.
// No group while the person claims nothing of the kind (result 1230), the
// family has no dependants or the dependant transfers nothing.
TEST_F(QueTransmissionTest, DependantWithAnImpairmentGetsItsDefGroup) {
  FamilyRestore restore;
  MemberBlock block = {};
  std::strcpy(block.lastName, "Roy");
  std::strcpy(block.firstName, "Lea");
  std::strcpy(block.birthDate, "03-04-1995");
  std::strcpy(block.Sin, kValidSin);
  block.age = block.AgeYears = 10;
  block.relation = block.Relationship = 3;
  block.QueDisabilityFlag = 1;
  block.QueLine359 = 8'565'00;
  block.QueOwnAmounts = 435'00;
  MemberBlocks = &block;
  MemberCount = 1;
  PersonRecord& p = PersonSlots[0];
  const Strings opening = {"TFS*T2*DEF", "REF*49*1", "DTM*222*19950403", "N1*03**34*046454286",
                           "IN2*05*Roy", "IN2*02*Lea", "FGS*DEF", "TIA*A77*856500", "TIA*A78*43500"};
  const struct {
    int64_t tax;
    double proration;
    uint32_t dependants;
    int64_t personAmounts;
    int64_t kept;  // the amount the member block kept from the calculation
    Strings amounts;  // after 77 and 78; none: no group
  } cases[] = {
      {0, 1.0, 1, 2'200'00, 2'200'00, {"TIA*A87*220000"}},
      {1'450'00, 1.0, 1, 1'750'00, 1'750'00, {"TIA*A83*145000", "TIA*A87*175000"}},
      {1'450'00, 0.5, 1, 875'00, 1'750'00, {"TIA*A83*145000", "TIA*A87*87500"}},
      {0, 1.0, 1, 0, 2'200'00, {}},
      {0, 1.0, 0, 2'200'00, 2'200'00, {}},
      {0, 1.0, 1, 2'200'00, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tax) + " " + std::to_string(c.proration));
    block.QueLine401 = c.tax;
    block.QuePersonAmount = c.kept;
    p.ProrationFactor1 = c.proration;
    p.ProrationFactor2 = 1.0;
    p.results[kResQuePersonAmount] = c.personAmounts;
    DependantCount = c.dependants;
    const QuebecReturnGroups g = GatherQuebecReturnGroups();
    Strings expected;
    if (!c.amounts.empty()) {
      expected = opening;
      expected.insert(expected.end(), c.amounts.begin(), c.amounts.end());
    }
    EXPECT_EQ(SegmentsOf([&] { WriteQuebecGroups(g); }), expected);
  }
}

// The child the sharing step designates for the work premium gets the END
// group, with its net income (form 36000 line 56) as P56, while the person
// claims a premium (TP-1 line 456).  A child without income gets TIA NIL; a
// designation outside the family's member blocks is no designation.
TEST_F(QueTransmissionTest, WorkPremiumChildGetsTheEndGroup) {
  FamilyRestore restore;
  MemberBlock blocks[2] = {};
  const char* names[] = {"Emile", "Zoe"};
  for (int i = 0; i < 2; ++i) {
    std::strcpy(blocks[i].lastName, "Roy");
    std::strcpy(blocks[i].firstName, names[i]);
    std::strcpy(blocks[i].birthDate, i == 0 ? "10-02-2001" : "20-08-1988");
    blocks[i].age = blocks[i].AgeYears = i == 0 ? 4 : 17;
    blocks[i].relation = blocks[i].Relationship = 3;
  }
  blocks[1].QueNetIncome = 2'000'00;
  MemberBlocks = blocks;
  MemberCount = 2;
  const Strings zoe = {"TFS*T2*END", "REF*49*1", "DTM*222*19880820", "IN2*05*Roy", "IN2*02*Zoe", "FGS*END",
                       "TIA*P56*200000"};
  const Strings emile = {"TFS*T2*END", "REF*49*1", "DTM*222*20010210", "IN2*05*Roy", "IN2*02*Emile", "FGS*END",
                         "TIA*NIL*1"};
  const struct {
    int32_t child;
    int64_t premium;
    Strings segments;
  } cases[] = {
      {1, 300'00, zoe}, {0, 300'00, emile}, {1, 0, {}}, {2, 300'00, {}}, {-1, 300'00, {}}, {127, 300'00, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.child) + " " + std::to_string(c.premium));
    QueWorkPremiumChild = c.child;
    PersonSlots[0].results[kQueLine456MemberCleared] = c.premium;
    const QuebecReturnGroups g = GatherQuebecReturnGroups();
    EXPECT_EQ(SegmentsOf([&] { WriteQuebecGroups(g); }), c.segments);
  }
}

// Page A91 shows the return's figures beside the names: total, net and
// taxable income (10 to 12), the tax and the payments (13, 14), the refund
// or balance due before (16, 17) and after (18, 19) the spouses' transfers;
// the date in field 15.  A line at 0 is left blank.
TEST_F(QueTransmissionTest, FilingPageCarriesTheReturnsFigures) {
  int64_t* r = PersonSlots[0].results;
  r[kQueLine199TotalIncome] = 48'000'00;
  r[kQueLine275NetIncome] = 47'000'00;
  r[kQueLine299TaxableIncome] = 46'500'00;
  r[kQueLine450Total] = 7'120'30;
  r[kQueLine465TotalPaymentsCredits] = 7'500'00;
  r[kQueLine474Refund] = 379'70;
  r[kQueLine478Refund] = 379'70;
  ClearOutputSlots();
  queue_ = OpenQueue();
  SetOutputMode(kModePrint);
  PrintQuebecFilingPages();
  Strings amounts;
  for (const std::string& line : Listing())
    if (line.rfind("amount ", 0) == 0) amounts.push_back(line);
  EXPECT_EQ(amounts, (Strings{"amount 10 48000.00", "amount 11 47000.00", "amount 12 46500.00", "amount 13 7120.30",
                              "amount 14 7500.00", "amount 16 379.70", "amount 18 379.70"}));
}

// The QST registration number of the rebate (TP-1 line 459) goes out as
// TIA 4595 once the eligibility check has found it well formed; a
// malformed number refuses the return (reason 145) and is never sent, and
// no rebate sends no number.
TEST_F(QueTransmissionTest, TheRebatesQstNumberGoesWithLine459) {
  const struct {
    const char* number;
    int64_t rebate;
    const char* tia;
  } cases[] = {
      {"1234567890TQ0001", 70'00, "TIA*4595**1234567890TQ0001"},
      {"1234567890TQ001", 70'00, ""},
      {"1234567890TQ0001", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + std::to_string(c.rebate));
    LoadClientData(Section(141, StreamItem(14212, "1") + StreamItem(14213, c.number)), {141}, kQuebecEfile);
    SetPerson(PersonSlots[0]);
    PersonSlots[0].QuebecReturn = 1;
    SelectPerson(0);
    uint8_t refusedA[2] = {0, 0}, refusedB[2] = {0, 0};
    CheckEfileEligibility(refusedA, refusedB);
    PersonSlots[0].results[kQueLine459] = c.rebate;
    const Strings segs = SegmentsOf([] { WriteQuebecReturnData(); });
    EXPECT_EQ(Find(segs, "TIA*4595"), c.tia);
    EXPECT_EQ(Count(segs, "TIA*4595"), c.tia[0] ? 1 : 0);
  }
}

}  // namespace
}  // namespace efiletest
