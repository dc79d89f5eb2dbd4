// The statement groups of the transmissions: the opening of a business
// statement in both forms (codes by statement type, share texts, partners,
// farm areas, the farm programs' contact block), the statements of
// partnership slips with their amounts and bar-code records, the slips
// written by the federal statement bodies, and hostile client texts.
// Segments are compared byte for byte as stored (the federal copy is
// upper-cased, the Quebec copy shows DEL as a blank).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "output/efile/fixedrecord.h"
#include "output/efile/statementx12.h"
#include "output/efile/x12state.h"
#include "outputphase/efile/fedtransmission.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/output/efile/x12_checker.h"

namespace efiletest {
namespace {

using Strings = std::vector<std::string>;
using testsupport::StreamBuilder;

constexpr int32_t kFederalFile = 1008;
constexpr int32_t kQuebecFile = 1009;

// The values the statement module hands over with a statement.
struct Handed {
  double share = 1.0;
  const char* reference = "";
  double secondShare = 0.0;
  int64_t partnerIncome = 0;
  int32_t kind = 0;
};

std::string Find(const Strings& segs, const std::string& prefix) {
  for (const auto& s : segs)
    if (s.compare(0, prefix.size(), prefix) == 0) return s;
  return "";
}

int Count(const Strings& segs, const std::string& prefix) {
  int n = 0;
  for (const auto& s : segs) n += s.compare(0, prefix.size(), prefix) == 0;
  return n;
}

// A statement section: the type, then the items given.
std::string Statement(int type, const std::vector<std::pair<uint16_t, std::string>>& items) {
  StreamBuilder b;
  b.Item(9998, "35").Item(12002, std::to_string(type));
  for (const auto& [code, text] : items) b.Item(code, text);
  return b.Item(9999, "").Bytes();
}

class StatementX12Test : public EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    FilingChannel = 1;
    PersonRecord& p = PersonSlots[0];
    p.IdTexts[kIdTextSin] = "046 454 286";
    p.IdTexts[kIdTextApartment] = "12";
    p.IdTexts[kIdTextStreet] = "100 Main St.";
    p.IdTexts[kIdTextCity] = "Toronto";
    p.IdTexts[kIdTextPostCode] = "M5V 2T6";
    p.IdNumbers[kIdValueProvince] = 6;
    p.IdNumbers[kIdValueProvResidence] = 6;
    std::strcpy(p.displayNames[kDisplayNameFirstLast], "Anne Smith");
  }

  // Writes the statement of stream in the federal (quebec false) or the
  // Quebec form and returns its segments.
  Strings Write(const std::string& stream, bool quebec, const Handed& h = Handed()) {
    LoadClientData(stream, {35}, quebec ? kQuebecFile : kFederalFile);
    FilingChannel = channel_;
    ReturnJurisdiction = quebec ? 1 : 0;
    EXPECT_TRUE(document_->FindSection(35, kFindSectionFirst));
    return SegmentsOf([&] {
      WriteStatementX12(PersonSlots[0].statementSet, &counter_, h.share, h.reference, h.secondShare,
                        h.partnerIncome, h.kind);
    });
  }

  uint32_t counter_ = 0;
  int32_t channel_ = 1;
};

// Codes by statement type, in both forms.  Each statement has two farm
// areas (100 acres; 40 hectares = 98.84 acres, truncated to 98) so that the
// rows that carry them show them.
TEST_F(StatementX12Test, CodesByStatementType) {
  struct Row {
    int type;
    std::string fedBtc, fedAcm, queBtc, form, queAcm;
    bool fedFarm, queFarm;
  };
  const Row rows[] = {
      {1, "2", "1", "2", "FXB", "", false, false},  {2, "3", "1", "3", "FXB", "", false, false},
      {3, "2", "1", "6", "FXB", "", false, false},  {4, "4", "1", "4", "FX", "", false, false},
      {5, "5", "2", "5", "FX", "2", true, true},    {6, "2", "1", "2", "FXB", "", false, false},
      {7, "1", "1", "1", "FXA", "", false, false},  {8, "5", "1", "5", "FX", "1", true, true},
      {9, "2", "1", "2", "FXB", "", false, false},  {16, "2", "1", "2", "FXB", "", false, false},
      {17, "6", "2", "5", "FX", "2", false, true},  {18, "6", "1", "5", "FX", "1", false, true},
      {19, "2", "1", "2", "FXB", "", false, false}, {22, "2", "1", "2", "FXB", "", false, false},
      {23, "6", "2", "2", "FXB", "", false, false}, {24, "6", "1", "2", "FXB", "", false, false},
      {25, "2", "1", "2", "FXB", "", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    const std::string stream = Statement(r.type, {{13636, "100 1"}, {13636, "40 4"}});
    const Strings fed = Write(stream, false);
    ASSERT_FALSE(fed.empty());
    EXPECT_EQ(fed.front().substr(0, 13), "TFS*1Z*SFD*55");
    EXPECT_EQ(fed[1], "FGS*X2");
    EXPECT_EQ(Find(fed, "TIA*BTC"), "TIA*BTC**" + r.fedBtc);
    EXPECT_EQ(Find(fed, "TIA*ACM"), "TIA*ACM**" + r.fedAcm);
    EXPECT_EQ(Find(fed, "TIA*TAO"), r.fedFarm ? "TIA*TAO***100*AC" : "");
    EXPECT_EQ(Find(fed, "TIA*TAF"), r.fedFarm ? "TIA*TAF***98*AC" : "");
    EXPECT_EQ(fed.back(), "FGS*F2");

    const Strings que = Write(stream, true);
    ASSERT_FALSE(que.empty());
    EXPECT_EQ(que.front().substr(0, 7 + r.form.size() + 3), "TFS*T3*" + r.form + "*55");
    EXPECT_EQ(que[1], "FGS*FF");
    EXPECT_EQ(Find(que, "TIA*BTC"), "TIA*BTC**" + r.queBtc);
    EXPECT_EQ(Find(que, "TIA*ACM"), r.queAcm.empty() ? "" : "TIA*ACM**" + r.queAcm);
    EXPECT_EQ(Find(que, "TIA*TAO"), r.queFarm ? "TIA*TAO**100" : "");
    EXPECT_EQ(Find(que, "TIA*TAF"), r.queFarm ? "TIA*TAF**98" : "");
    EXPECT_EQ(que.back(), "FGS*" + r.form);
  }
  // Every group got the next number of the transmission's counter.
  EXPECT_EQ(counter_, 2u * (sizeof rows / sizeof rows[0]));
  EXPECT_EQ(EnvelopeStatementNumber, counter_);
}

// A bakery held half by the person, with two partners of 25% each (the
// first with a sub-record, the second without).
std::string Bakery(const std::vector<std::pair<uint16_t, std::string>>& more = {}) {
  std::vector<std::pair<uint16_t, std::string>> items = {
      {13635, "Corner Bakery"}, {14356, "445291"},   {13628, "123456789"},   {13629, "TS123456"},
      {13616, "R987654321"},    {13621, "30-06-2005"}, {14624, "5"},        {13611, "200 King St. W"},
      {13614, "M5H 1A1"},       {13529, "2"},         {14580, "1234567890"}, {13612, "Montr\xE9" "al"},
      {13613, "1"},
  };
  items.insert(items.end(), more.begin(), more.end());
  items.insert(items.end(), {{12302, "25 Brown"},
                             {9988, "105"},
                             {13960, "Paul"},
                             {11038, "130-692-544"},
                             {9989, ""},
                             {12302, "25 White"}});
  return Statement(1, items);
}

// The federal form of a shared business statement, byte for byte.  The
// period ends on 30 June 2005 and, without Year-Open, starts a year before;
// the share 0.5 gives "5000" ((0.5 + 0.00005) x 10000 truncated); each
// partner's 25% gives POP "250000"; the second partner has no first name
// (DEL) and no valid SIN.
TEST_F(StatementX12Test, FederalBusinessStatementWithTwoPartners) {
  Handed h;
  h.share = 0.5;
  const Strings segs = Write(Bakery(), false, h);
  const Strings expected = {
      "TFS*1Z*SFD*55*1",     "FGS*X2",
      "REF*IJ*445291",       "REF*M8*123456789",
      "REF*M9*TS123456",     "REF*GT*R987654321",
      "DTM*193*20040701",    "DTM*194*20050630",
      "N1*DH*CORNER BAKERY", "N3*5-200 KING ST. W*M5H1A1",
      "TIA*BTC**2",          "TIA*PSB*****5000",
      "TIA*FYB**1",          "TIA*ACM**1",
      "FGS*P1",              "N1*2K**34*130692544",
      "IN2*02*PAUL",         "IN2*05*BROWN",
      "TIA*POP*****250000",  "FGS*P2",
      "N1*2K**34*000000000", "IN2*02* ",  // DEL, stored as a blank
      "IN2*05*WHITE",        "TIA*POP*****250000",
      "FGS*F2",
  };
  EXPECT_EQ(segs, expected);
}

// The Quebec form of the same statement: Que-Ident-Number for GT, the
// reference in PG, street and apartment "00005" in N3, city and province in
// N4; the partners' numbers, shares (25% as "2500") and amounts
// (100,000.00 x 25% = 25,000.00, in cents); TPL "3" for partnership kind 4
// with an Ownership.l entry.
TEST_F(StatementX12Test, QuebecBusinessStatementWithTwoPartners) {
  Handed h;
  h.share = 0.5;
  h.reference = "QREF1";
  h.partnerIncome = 100'000'00;
  h.kind = 4;
  const Strings segs = Write(Bakery({{13627, "2"}}), true, h);
  const Strings expected = {
      "TFS*T3*FXB*55*1",
      "FGS*FF",
      "REF*IJ*445291",
      "REF*M8*123456789",
      "REF*M9*TS123456",
      "REF*GT*1234567890",
      "REF*PG**QREF1",
      "DTM*193*20040701",
      "DTM*194*20050630",
      "N1*DH*Corner Bakery",
      "N3*200 King St. W*00005",
      "N4*Montr\xE9" "al*QC*M5H1A1",
      "TIA*PSB*****5000",
      "TIA*TPL*3",
      "TIA*NA1**130692544",
      "TIA*QP1*2500",
      "TIA*PA1*2500000",
      "TIA*NA2**000000000",
      "TIA*QP2*2500",
      "TIA*PA2*2500000",
      "TIA*BTC**2",
      "TIA*FYB**1",
      "FGS*FXB",
  };
  EXPECT_EQ(segs, expected);
}

// Share texts and the partnership code: a whole share has no PSB, except in
// a Quebec rental statement ("10000"); TPL by partnership kind, "2" without
// an Ownership.l entry when a PIN is given.
TEST_F(StatementX12Test, ShareTextsAndPartnershipCodes) {
  const std::string sole = Statement(1, {{13635, "Shop"}});
  EXPECT_EQ(Find(Write(sole, false), "TIA*PSB"), "");
  EXPECT_EQ(Find(Write(sole, true), "TIA*PSB"), "");
  Handed almost;
  almost.share = 0.99995;  // not below 0.9999: no PSB
  EXPECT_EQ(Find(Write(sole, false, almost), "TIA*PSB"), "");
  Handed third;
  third.share = 1.0 / 3.0;  // 0.33338 x 10000 = 3333.8
  EXPECT_EQ(Find(Write(sole, false, third), "TIA*PSB"), "TIA*PSB*****3333");

  const Strings rental = Write(Statement(7, {{13635, "Duplex"}}), true);
  EXPECT_EQ(Find(rental, "TIA*PSB"), "TIA*PSB*****10000");
  EXPECT_EQ(Find(rental, "TIA*TPL"), "TIA*TPL*1");
  EXPECT_EQ(Find(rental, "TIA*LOG"), "TIA*LOG**0");  // no Num-Units, no second share

  const struct {
    int32_t kind;
    std::vector<std::pair<uint16_t, std::string>> items;
    std::string tpl;
  } cases[] = {
      {2, {{13627, "1"}}, "3"}, {4, {{13627, "1"}}, "3"}, {3, {{13627, "1"}}, "2"}, {1, {{13627, "1"}}, "1"},
      {0, {}, "1"},  // no Ownership.l entry and no PIN
      {2, {{14216, "Q1"}}, "2"},  // no Ownership.l entry, a Quebec PIN
      {3, {{13628, "123456789"}}, "2"},
  };
  for (const auto& c : cases) {
    Handed h;
    h.kind = c.kind;
    EXPECT_EQ(Find(Write(Statement(2, c.items), true, h), "TIA*TPL"), "TIA*TPL*" + c.tpl) << c.kind;
  }
  // No TPL for the other types.
  EXPECT_EQ(Find(Write(Statement(4, {}), true), "TIA*TPL"), "");
}

// A Quebec rental statement's units and second share, and the first- and
// last-year codes.
TEST_F(StatementX12Test, RentalUnitsAndFirstLastYear) {
  const std::string rental = Statement(7, {{13631, "3"}, {13529, "2"}, {13529, "1"}});
  Handed h;
  h.secondShare = 0.25;
  const Strings que = Write(rental, true, h);
  EXPECT_EQ(Find(que, "TIA*LOG"), "TIA*LOG**3***2500");
  EXPECT_EQ(Find(que, "TIA*FZB"), "TIA*FZB**1");
  EXPECT_EQ(Find(que, "TIA*FYB"), "");
  EXPECT_EQ(Find(que, "TIA*FXB"), "TIA*FXB**1");
  h.secondShare = 1.0;
  EXPECT_EQ(Find(Write(rental, true, h), "TIA*LOG"), "TIA*LOG**3***10000");
  h.secondShare = 0.00009;
  EXPECT_EQ(Find(Write(rental, true, h), "TIA*LOG"), "TIA*LOG**3");

  const Strings fed = Write(rental, false);
  EXPECT_EQ(Find(fed, "TIA*FYB"), "TIA*FYB**1");
  EXPECT_EQ(Find(fed, "TIA*FXB"), "TIA*FXB**1");
  EXPECT_EQ(Find(fed, "REF*IJ"), "REF*IJ*531111");  // a rental statement without NAICS
  // A business statement in its last year has no FXB.
  EXPECT_EQ(Find(Write(Statement(1, {{13529, "1"}}), false), "TIA*FXB"), "");
}

// The share texts keep four digits at least, the industry code six, a
// negative code its sign in front of the zeros.
TEST_F(StatementX12Test, DigitTextsKeepTheirZeros) {
  const std::string rental = Statement(7, {{13631, "3"}});
  for (const auto& [share, text] : std::vector<std::pair<double, std::string>>{
           {0.05, "0500"}, {0.0001, "0001"}, {0.5, "5000"}, {0.99999, "9999"}}) {
    Handed h;
    h.secondShare = share;
    EXPECT_EQ(Find(Write(rental, true, h), "TIA*LOG"), "TIA*LOG**3***" + text) << share;
  }
  for (const auto& [code, text] : std::vector<std::pair<std::string, std::string>>{
           {"11", "000011"}, {"0", "000000"}, {"541211", "541211"}, {"1234567", "1234567"}, {"-5", "-00005"}}) {
    EXPECT_EQ(Find(Write(Statement(1, {{14356, code}}), false), "REF*IJ"), "REF*IJ*" + text) << code;
  }
}

// Six partners: the first five are written in either form.
TEST_F(StatementX12Test, SixPartnersFiveWritten) {
  std::vector<std::pair<uint16_t, std::string>> items;
  for (int i = 1; i <= 6; ++i) items.push_back({12302, "10 Partner" + std::to_string(i)});
  const std::string stream = Statement(1, items);
  Handed h;
  h.share = 0.4;
  h.partnerIncome = 1'000'00;
  const Strings fed = Write(stream, false, h);
  EXPECT_EQ(Count(fed, "FGS*P"), 5);
  EXPECT_EQ(Find(fed, "IN2*05*PARTNER5"), "IN2*05*PARTNER5");
  EXPECT_EQ(Find(fed, "IN2*05*PARTNER6"), "");
  EXPECT_EQ(Find(fed, "TIA*POP"), "TIA*POP*****100000");
  const Strings que = Write(stream, true, h);
  EXPECT_EQ(Count(que, "TIA*NA"), 5);
  EXPECT_EQ(Find(que, "TIA*QP5"), "TIA*QP5*1000");
  EXPECT_EQ(Find(que, "TIA*PA5"), "TIA*PA5*10000");  // 1,000.00 x 10%
  EXPECT_EQ(Find(que, "TIA*NA6"), "");
}

// Farm areas: 120 acres and 10 hectares (24.71 acres, truncated to 24); a
// farm without areas writes "0" in the federal form and nothing in the
// Quebec form; a federal fishing statement has no address and no areas.
TEST_F(StatementX12Test, FarmAreasAndFishing) {
  const std::string farm = Statement(5, {{13636, "120 1"}, {13636, "10 4"}});
  const Strings fed = Write(farm, false);
  EXPECT_EQ(Find(fed, "TIA*TAO"), "TIA*TAO***120*AC");
  EXPECT_EQ(Find(fed, "TIA*TAF"), "TIA*TAF***24*AC");
  const Strings que = Write(farm, true);
  EXPECT_EQ(Find(que, "TIA*TAO"), "TIA*TAO**120");
  EXPECT_EQ(Find(que, "TIA*TAF"), "TIA*TAF**24");

  const std::string bare = Statement(8, {});
  const Strings fedBare = Write(bare, false);
  EXPECT_EQ(Find(fedBare, "TIA*TAO"), "TIA*TAO***0*AC");
  EXPECT_EQ(Find(fedBare, "TIA*TAF"), "TIA*TAF***0*AC");
  const Strings queBare = Write(bare, true);
  EXPECT_EQ(Find(queBare, "TIA*TAO"), "");
  EXPECT_EQ(Find(queBare, "TIA*TAF"), "");

  const Strings fishing = Write(Statement(4, {{13619, "Seastar"}, {13636, "5 1"}}), false);
  EXPECT_EQ(Find(fishing, "N3"), "");
  EXPECT_EQ(Find(fishing, "TIA*TA"), "");
  EXPECT_EQ(Find(fishing, "N1*DH"), "N1*DH*SEASTAR");
}

// Identifiers and address: a federal Bus-PIN other than 9 characters and a
// TaxShelter other than 8 are left out; GT falls back from GST-Number to
// Bus-Number; without period fields the dates are 1 January and 31
// December of the tax year; without any address of the statement the
// person's mailing address is used, and its name line falls back to the
// person's name.
TEST_F(StatementX12Test, IdentifiersDatesAndAddressFallbacks) {
  const Strings fed = Write(Statement(1, {{13628, "12345678"}, {13629, "TS12345"}, {13617, "G1"}, {13616, "B1"}}),
                            false);
  EXPECT_EQ(Find(fed, "REF*M8"), "");
  EXPECT_EQ(Find(fed, "REF*M9"), "");
  EXPECT_EQ(Find(fed, "REF*GT"), "REF*GT*G1");
  EXPECT_EQ(Find(fed, "DTM*193"), "DTM*193*20050101");
  EXPECT_EQ(Find(fed, "DTM*194"), "DTM*194*20051231");
  EXPECT_EQ(Find(fed, "N3"), "N3*12-100 MAIN ST.*M5V2T6");
  EXPECT_EQ(Find(fed, "N1*DH"), "N1*DH*ANNE SMITH");
  EXPECT_EQ(Find(fed, "REF*IJ"), "REF*IJ*000000");

  // Quebec: Bus-PINQ before Bus-PIN, PST before the numbers, no length test.
  const Strings que =
      Write(Statement(1, {{13628, "12345678"}, {14216, "Q7"}, {13618, "P1"}, {14580, "N1"}, {13629, "T1"}}), true);
  EXPECT_EQ(Find(que, "REF*M8"), "REF*M8*Q7");
  EXPECT_EQ(Find(que, "REF*M9"), "REF*M9*T1");
  EXPECT_EQ(Find(que, "REF*GT"), "REF*GT*P1");
  EXPECT_EQ(Find(que, "N3"), "N3*100 Main St.*00012");
  EXPECT_EQ(Find(que, "N4"), "N4*Toronto*ON*M5V2T6");
  // A province of 0 falls back to the mailing province; the city is cut to
  // 30 characters.
  const Strings city = Write(Statement(1, {{13612, std::string(35, 'c')}}), true);
  EXPECT_EQ(Find(city, "N4"), "N4*" + std::string(30, 'c') + "*ON");
}

// The interchange channels complete a rental statement's street from its
// first text and give a fishing statement without one the vessel's name.
TEST_F(StatementX12Test, InterchangeChannelCompletions) {
  channel_ = 3;
  const Strings rental = Write(Statement(7, {{13635, "12 Elm St"}, {13612, "Halifax"}}), false);
  EXPECT_EQ(Find(rental, "N3"), "N3*12 ELM ST");
  const Strings fishing = Write(Statement(4, {{13619, "Sea Star"}}), false);
  EXPECT_STREQ(document_->SectionTexts()[0], "Sea Star");
  channel_ = 1;
  const Strings other = Write(Statement(7, {{13635, "12 Elm St"}, {13612, "Halifax"}}), false);
  EXPECT_EQ(Find(other, "N3"), "N3");
}

// The contact and program data of a farm program statement (type 17): a new
// contact with its address and telephone (the fax number is not one), the
// ownership code of a sole owner, and the program identifiers: years since
// opening 2005 - 1990 + 1 = 16, land and fee flags.
TEST_F(StatementX12Test, FarmProgramContactBlock) {
  const std::string stream = Statement(17, {
                                               {13635, "Prairie Farm"},
                                               {9988, "114"},
                                               {13740, "12345678"},
                                               {13659, "01-04-1990"},
                                               {13640, "7"},
                                               {13640, "9"},
                                               {9989, ""},
                                               {13641, "9"},
                                               {13627, "1"},
                                               {13705, "Jones"},
                                               {9988, "105"},
                                               {13960, "Mary"},
                                               {11029, "1 Farm Rd"},
                                               {11030, "Red Deer"},
                                               {11031, "9"},
                                               {11032, "T4N 1A1"},
                                               {13664, "403-555-1234"},
                                               {13667, "12"},
                                               {9989, ""},
                                               {13662, "2"},
                                           });
  const Strings segs = Write(stream, false);
  const Strings expected = {
      "TFS*1Z*SFD*55*1",
      "FGS*X2",
      "REF*IJ*000000",
      "DTM*193*20050101",
      "DTM*194*20051231",
      "N1*DH*PRAIRIE FARM",
      "N3*12-100 MAIN ST.*M5V2T6",
      "TIA*BTC**6",
      "TIA*ACM**2",
      "FGS*CA",
      "N1*N2*CI",
      "IN2*02*MARY",
      "IN2*05*JONES",
      "N3*1 FARM RD",
      "N4*RED DEER*AB*T4N1A1",
      "TIA*PHO**4035551234",
      "TIA*CNC**1",
      "TIA*BCT**1",
      "TIA*PIN**12345678",
      "TIA*YRF**16",
      "TIA*FEE**1",
      "TIA*LAN**1",
      "TIA*TEN**0",
      "TIA*PMF**AB",
      "FGS*F2",
  };
  EXPECT_EQ(segs, expected);
}

// Without a new contact: CNC "2"; the ownership code without an Ownership.l
// entry (a whole share and no PIN: "1"), and the program identifiers with
// their defaults (no CAIS-PIN, no opening date, the province of residence).
TEST_F(StatementX12Test, FarmProgramDefaults) {
  const struct {
    std::vector<std::pair<uint16_t, std::string>> items;
    double share;
    Strings block;
  } cases[] = {
      {{}, 1.0, {"FGS*CA", "TIA*CNC**2", "TIA*BCT**1", "FGS*F2"}},
      {{}, 0.5, {"FGS*CA", "TIA*CNC**2", "TIA*BCT**2", "FGS*F2"}},
      {{{13628, "123456789"}}, 1.0, {"FGS*CA", "TIA*CNC**2", "TIA*BCT**2", "FGS*F2"}},
      {{{13627, "2"}}, 1.0, {"FGS*CA", "TIA*CNC**2", "TIA*BCT**2", "FGS*F2"}},
      {{{13635, "Farm"}, {9988, "114"}, {13640, "8"}, {9989, ""}, {13662, "1"}},
       1.0,
       {"FGS*CA", "TIA*CNC**2", "TIA*BCT**1", "TIA*PIN**00000000", "TIA*FEE**0", "TIA*LAN**0", "TIA*TEN**1",
        "TIA*PMF**ON", "FGS*F2"}},
  };
  for (const auto& c : cases) {
    Handed h;
    h.share = c.share;
    const Strings segs = Write(Statement(24, c.items), false, h);
    Strings block;
    bool in = false;
    for (const auto& s : segs) {
      in = in || s == "FGS*CA";
      if (in) block.push_back(s);
    }
    EXPECT_EQ(block, c.block);
  }
}

// Client texts with separators and terminators (business names, partner
// names, the contact's texts, identifiers, the apartment) leave well-formed
// segments, each text inside its own element; an apartment longer than its
// five characters is cut to them.
TEST_F(StatementX12Test, HostileTextsStayInsideTheirElements) {
  const std::string hostile = "A*B:C\rD\nE";
  const std::string stream = Statement(17, {
                                               {13635, hostile},
                                               {13628, "1*3:5\r7\n9"},
                                               {13616, "GT*X\rSE*1"},
                                               {14624, "123456789"},
                                               {13611, "1 Rue*Nord\r"},
                                               {13614, "H2X*1Y4"},
                                               {12302, "50 " + hostile},
                                               {9988, "105"},
                                               {13960, "P*Q\rR"},
                                               {9989, ""},
                                               {13705, hostile},
                                               {9988, "105"},
                                               {13960, "F:G\nH"},
                                               {11029, "1*Rd\r"},
                                               {11030, "X:Y\nZ"},
                                               {9989, ""},
                                               {13662, "2"},
                                           });
  Handed h;
  h.share = 0.5;
  h.reference = "R*F\rG";
  for (bool quebec : {false, true}) {
    SCOPED_TRACE(quebec ? "Quebec" : "federal");
    const Strings segs = Write(stream, quebec, h);
    const auto x = x12check::ReadSegments(Transmission());
    ASSERT_TRUE(x.ok()) << x.error;
    for (const auto& s : x.segments) {
      if (s[0] == "IN2" || (s[0] == "N1" && x12check::Element(s, 1) == "DH")) {
        EXPECT_EQ(s.size(), 3u) << s[0];
      }
    }
    if (quebec) {
      EXPECT_EQ(Find(segs, "N1*DH"), "N1*DH*A B C D E");
      EXPECT_EQ(Find(segs, "N3"), "N3*1 Rue Nord*12345");
      EXPECT_EQ(Find(segs, "REF*PG"), "REF*PG**R F G");
      EXPECT_EQ(Find(segs, "N4"), "N4**ON*H2X1Y4");
    } else {
      EXPECT_EQ(Find(segs, "N1*DH"), "N1*DH*A B C D E");
      EXPECT_EQ(Find(segs, "REF*M8"), "REF*M8*1 3 5 7 9");
      EXPECT_EQ(Find(segs, "REF*GT"), "REF*GT*GT X SE 1");
      EXPECT_EQ(Find(segs, "IN2*02*P"), "IN2*02*P Q R");
      EXPECT_EQ(Find(segs, "IN2*05*A"), "IN2*05*A B C D E");
      EXPECT_EQ(Find(segs, "IN2*02*F"), "IN2*02*F G H");
      EXPECT_EQ(Find(segs, "N3*123"), "N3*123456789-1 RUE NORD*H2X1Y4");
      EXPECT_EQ(Find(segs, "N3*1 R"), "N3*1 RD ");
      EXPECT_EQ(Find(segs, "N4*X"), "N4*X Y Z");
    }
  }
}

// ---- Partnership slips ----

struct Slip {
  int kind = 4;
  int busCode = 2;
  int busActivity = 0;
  int memberCode = 2;
  std::string share = "50";
  std::string name = "Maple Partners";
  std::string naics = "541211";
  std::string pin;
  std::string shelter;
  std::string recipient;
  std::string exchange;
  std::vector<std::string> gross;
  std::vector<std::string> net;
};

void AddSlip(StreamBuilder& b, const Slip& s) {
  b.Item(9998, "92").Item(12461, std::to_string(s.kind)).Item(12483, std::to_string(s.busCode));
  if (s.busActivity) b.Item(14234, std::to_string(s.busActivity));
  b.Item(12487, std::to_string(s.memberCode)).Item(12484, s.share).Item(14357, s.naics);
  if (!s.name.empty()) b.Item(12458, s.name);
  if (!s.pin.empty()) b.Item(12478, s.pin);
  if (!s.shelter.empty()) b.Item(13254, s.shelter);
  if (!s.recipient.empty()) b.Item(14763, s.recipient);
  if (!s.exchange.empty()) b.Item(13227, s.exchange);
  for (const auto& g : s.gross) b.Item(13185, g);
  for (const auto& n : s.net) b.Item(12488, n);
  b.Item(9999, "");
}

class SlipStatementTest : public StatementX12Test {
 protected:
  void Load(const std::vector<Slip>& slips) {
    StreamBuilder b;
    for (const Slip& s : slips) AddSlip(b, s);
    LoadClientData(b.Bytes(), std::vector<int>(slips.size(), 92));
    FilingChannel = 1;
    ReturnJurisdiction = 0;
  }
  Strings WriteSlip(const Slip& s, int32_t* result = nullptr) {
    Load({s});
    return SegmentsOf([&] {
      const int32_t r = WriteSlipStatementX12(0, &counter_, 0);
      if (result) *result = r;
    });
  }
};

// A T5013 slip of kind 4 byte for byte: a PIN of 12 characters gives its
// first 9, a tax shelter of 9 its first 8; the share 50% gives "5000"; the
// gross leaves out the companion code 16 (5,000.00 written in dollars) and
// a net of -0.99 is reported as one dollar.
TEST_F(SlipStatementTest, KindFourSlip) {
  Slip s;
  s.pin = "123456789012";
  s.shelter = "TS1234567";
  s.recipient = "RZ0001";
  s.gross = {"5000.00 3", "200.00 16"};
  s.net = {"-0.99 3"};
  int32_t result = 0;
  const Strings segs = WriteSlip(s, &result);
  EXPECT_EQ(result, 1);
  const Strings expected = {
      "TFS*1Z*SFD*55*1",      "FGS*X2",           "REF*M8*123456789", "REF*M9*TS123456",
      "REF*GT*RZ0001",        "REF*IJ*541211",    "DTM*193*20050101", "DTM*194*20051231",
      "N1*DH*MAPLE PARTNERS", "TIA*BTC**2",       "TIA*PSB*****5000", "TIA*ACM**1",
      "FGS*F2",               "TIA*8299*5000",    "TIA*9946*1",
  };
  EXPECT_EQ(segs, expected);
  EXPECT_EQ(counter_, 1u);
}

// A slip of kind 13 of a farming partnership (business code 6 with activity
// 17: type 5): no name gives "T5013", a whole share no PSB, a PIN of 8
// characters no M8; the amounts are converted by the person's factor 1.25
// (no Exchange.t): gross 0.60 x 1.25 = 0.75 is under a dollar and becomes
// one dollar on 9659, the gross of companion code 1 is left out for member
// code 1, the net -80.00 x 1.25 = -100.00 keeps its sign.
TEST_F(SlipStatementTest, KindThirteenSlip) {
  Slip s;
  s.kind = 13;
  s.busCode = 6;
  s.busActivity = 17;
  s.memberCode = 1;
  s.share = "100";
  s.name = "";
  s.pin = "12345678";
  s.gross = {"0.60 3", "900.00 1"};
  s.net = {"-80.00 3"};
  Load({s});
  PersonSlots[0].UsConversionFactor = 1.25;
  const Strings segs = SegmentsOf([&] { WriteSlipStatementX12(0, &counter_, 0); });
  const Strings expected = {
      "TFS*1Z*SFD*55*1", "FGS*X2",     "REF*IJ*541211", "DTM*193*20050101", "DTM*194*20051231", "N1*DH*T5013",
      "TIA*BTC**5",      "TIA*ACM**2", "FGS*F2",        "TIA*9659*1",       "TIA*9946*-100",
  };
  EXPECT_EQ(segs, expected);
  // An Exchange.t of the slip replaces the factor: 80.00 x 2 = 160.00.
  s.exchange = "2";
  s.net = {"80.00 3"};
  Load({s});
  PersonSlots[0].UsConversionFactor = 1.25;
  const Strings exchanged = SegmentsOf([&] { WriteSlipStatementX12(0, &counter_, 0); });
  EXPECT_EQ(Find(exchanged, "TIA*9946"), "TIA*9946*160");
}

// The one-dollar floors of the two amounts, in whole dollars as written.
TEST_F(SlipStatementTest, HundredCentFloors) {
  const struct {
    std::vector<std::string> gross, net;
    std::string grossTia, netTia;
  } cases[] = {
      {{}, {}, "TIA*8299*1", "TIA*9946*1"},                        // nothing: both one dollar
      {{"0.99 3"}, {"0.99 3"}, "TIA*8299*1", "TIA*9946*1"},        // 99 cents
      {{"-5.00 3"}, {"-0.99 3"}, "TIA*8299*1", "TIA*9946*1"},      // a negative gross, -99 cents
      {{"3.00 3"}, {"-1.00 3"}, "TIA*8299*3", "TIA*9946*-1"},      // -1.00 keeps its sign
      {{"1.00 3"}, {"2.50 3", "-2.50 3"}, "TIA*8299*1", "TIA*9946*1"},  // a net that sums to 0
      {{"7.00 16"}, {"4.00 3"}, "TIA*8299*1", "TIA*9946*4"},      // companion 16 never counted
  };
  for (const auto& c : cases) {
    Slip s;
    s.gross = c.gross;
    s.net = c.net;
    const Strings segs = WriteSlip(s);
    EXPECT_EQ(Find(segs, "TIA*8299"), c.grossTia);
    EXPECT_EQ(Find(segs, "TIA*9946"), c.netTia);
  }
}

// Which slips are filed, by business code and member code; the rental
// statement of business code 1 has BTC "1"; slips of other kinds write
// nothing; the end of the slips returns 0.
TEST_F(SlipStatementTest, FiledByBusinessAndMemberCode) {
  const struct {
    int kind, busCode, memberCode;
    bool filed;
    std::string btc;
  } cases[] = {
      {4, 9, 3, false, ""},  // type 1, group flag 1
      {4, 8, 3, true, "1"},  // type 7
      {4, 2, 3, true, "2"},  // group flag 0
      {4, 1, 3, true, "1"},  // rental
      {4, 13, 3, true, "5"}, {4, 14, 3, false, ""}, {4, 99, 3, false, ""},
      {4, 2, 1, false, ""},  {4, 6, 1, true, "5"},  {4, 4, 4, false, ""}, {4, 11, 2, true, "3"},
      {4, 7, 2, true, "4"},  {5, 2, 2, false, ""},  // not a partnership slip
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.busCode) + "/" + std::to_string(c.memberCode));
    Slip s;
    s.kind = c.kind;
    s.busCode = c.busCode;
    s.memberCode = c.memberCode;
    int32_t result = 0;
    const Strings segs = WriteSlip(s, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(!segs.empty(), c.filed);
    if (c.filed) {
      EXPECT_EQ(Find(segs, "TIA*BTC"), "TIA*BTC**" + c.btc);
    }
  }
  Load({Slip()});
  EXPECT_EQ(WriteSlipStatementX12(0, &counter_, 0), 1);
  EXPECT_EQ(WriteSlipStatementX12(0, &counter_, 1), 0);
  // The PIN goes into the bar code for member codes 1 and 4 and, for the
  // others, with the group flag.
  EXPECT_TRUE(SlipStatementKindOf(8, 0, 3).pinFlag);
  EXPECT_FALSE(SlipStatementKindOf(2, 0, 3).pinFlag);
  EXPECT_FALSE(SlipStatementKindOf(8, 0, 2).pinFlag);
  EXPECT_TRUE(SlipStatementKindOf(6, 0, 4).pinFlag);
  EXPECT_EQ(SlipStatementKindOf(6, 0, 4).statementType, 8);
}

// Hostile slip texts stay inside their elements.
TEST_F(SlipStatementTest, HostileSlipTexts) {
  Slip s;
  s.name = "N*A:M\rE\nX";
  s.pin = "1*3:5\r7\n9";
  s.recipient = "R*1\rSE";
  const Strings segs = WriteSlip(s);
  const auto x = x12check::ReadSegments(Transmission());
  ASSERT_TRUE(x.ok()) << x.error;
  EXPECT_EQ(Find(segs, "N1*DH"), "N1*DH*N A M E X");
  EXPECT_EQ(Find(segs, "REF*M8"), "REF*M8*1 3 5 7 9");
  EXPECT_EQ(Find(segs, "REF*GT"), "REF*GT*R 1 SE");
}

// The federal statement bodies write the partnership slips while the return
// expects statements, numbering them on; each filed slip gets its
// bar-code section record with its amounts, and a slip of another kind
// takes its place in the instances without a group.
TEST_F(SlipStatementTest, StatementBodiesWriteTheSlips) {
  Slip first;
  first.gross = {"1000.00 3"};
  first.net = {"400.00 3"};
  Slip other;
  other.kind = 5;
  Slip second;
  second.name = "Birch LP";
  Slip third;
  third.name = "Cedar LP";
  Load({first, other, second, third});
  PersonRecord& p = PersonSlots[0];
  p.StatementCounts[0] = 2;
  const int32_t barcode = OpenOutputSlot(kClient, kSlotBarcode, 1015);
  ASSERT_GE(barcode, 0);
  const uint32_t start = OutputSlots[barcode].writePosition;
  SelectOutputSlot(EfileOutputSlot);
  {
    cFixedRecord record(barcode, 2);
    record.WriteIdentRecord();
    record.Close();
    const Strings segs = SegmentsOf([] { EXPECT_EQ(WriteStatementBodies(), 1); });
    EXPECT_EQ(Count(segs, "TFS"), 2);
    EXPECT_EQ(Find(segs, "TFS"), "TFS*1Z*SFD*55*1");
    EXPECT_EQ(Find(segs, "N1*DH*B"), "N1*DH*BIRCH LP");
    EXPECT_EQ(Find(segs, "N1*DH*C"), "");  // the count of two is reached
    EXPECT_EQ(record.SectionCount(), 2u);
    record.Release();
  }
  const std::string data = Bytes(barcode, start);
  // The first slip's section record: the whole tax year as its period, and
  // its two amounts in dollars at its end.
  ASSERT_GE(data.size(), 4u);
  const size_t section = static_cast<uint8_t>(data[2]) | static_cast<uint8_t>(data[3]) << 8;  // directory entry 2
  ASSERT_LT(section + 106, data.size());
  EXPECT_EQ(data.substr(section + 4, 4), "0301");
  EXPECT_EQ(data.substr(section + 90, 16), "2005010120051231");
  EXPECT_NE(data.find("82991000-9946400-EOD"), std::string::npos);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

}  // namespace
}  // namespace efiletest
