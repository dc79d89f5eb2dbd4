// The TP-1 return writer on its own: page E12 and the web results store,
// identification rules, the line codes, the transmission's slip items and
// the guards on client texts.
#include <gtest/gtest.h>

#include <map>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "calc/codelists.h"
#include "clientdata/personkey.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/idfields.h"
#include "output/outputmode.h"
#include "output/web/webresults.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quereturn.h"
#include "quebec/pages/quereturnrows.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"
#include "tests/support/stream_builder.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::StreamItem;

std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}

class QueReturnTest : public efiletest::EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    ReturnJurisdiction = 1;
  }
  void TearDown() override {
    TaxYear = 2005;
    CurWebRes = nullptr;
    EfileTest::TearDown();
  }

  void Data(const std::string& items, std::vector<int> sections) {
    LoadClientData(StreamItem(100, "1") + items, sections, 1009);
    PersonSlots[0].IdTexts[kIdTextLastName] = "Roy";
    PersonSlots[0].IdTexts[kIdTextFirstName] = "Ann";
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
    PersonSlots[0].age = 40;
    SelectPerson(0);
  }
  int64_t& R(int entry) { return PersonSlots[0].results[entry]; }

  // The print records of one call, as decoder lines.
  Strings Printed(uint32_t mode) {
    SetOutputMode(kModePrint);
    const std::string bytes = Written([mode] { outQueReturnDetail(mode); });
    std::string error;
    Strings out;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) out.push_back(r.page.empty() ? r.line : "page " + r.page);
    EXPECT_EQ(error, "");
    return out;
  }
  // The TIA segments of one e-file call.
  Strings Efiled() {
    SetOutputMode(kModeX12);
    Strings out;
    for (const auto& s : SegmentsOf([] { outQueReturnDetail(8); }))
      if (s.rfind("TIA*", 0) == 0) out.push_back(s);
    return out;
  }
  static bool Has(const Strings& s, const std::string& item) {
    for (const auto& x : s)
      if (x == item) return true;
    return false;
  }
  static std::string Find(const Strings& s, const std::string& prefix) {
    for (const auto& x : s)
      if (x.rfind(prefix, 0) == 0) return x;
    return "";
  }
};

// W with the print output mode begins page E12 (plan title, the tax year
// twice); with the web output mode it begins no page and fills the store:
// line 105 under field 102, line 358 negated, and amounts linked to the
// first counter set of their list with the table's flag.
TEST_F(QueReturnTest, WebModes) {
  Data("", {});
  PersonSlots[0].IdTexts[kIdTextPlanTitle] = "Plan A";
  R(kQueLine105) = 300'00;
  R(kQueLine358) = 1'000'00;
  R(kQueLine128TaxableDividends) = 500'00;
  R(kQueLine207EmploymentDeductions) = 700'00;
  R(kQueLine455ChildCare) = 900'00;
  R(kQueLine214) = 100'00;
  PersonRecord& p = PersonSlots[0];
  p.OptimizationCounters[kOptQuebecTaxableDividendsSpouseClaimed] = 1;
  p.NoteCounters[kNoteAllowanceEmploymentExpensesClaimedExceeds] = 1;  // the second link of line 207
  p.WarningCounters[kWarnChildCareSpouseElsewhere] = 1;
  AddCode(0, 0, 13);

  const Strings e12 = Printed(2);
  ASSERT_GE(e12.size(), 4u);
  EXPECT_EQ(Strings(e12.begin(), e12.begin() + 4),
            (Strings{"page E12", "text 2 \"Plan A\"", "number 1 2005", "number 3 2005"}));

  auto store = std::make_unique<CWebRes>();
  store->Clear();
  CurWebRes = store.get();
  SetOutputMode(kModeWebFirst);
  EXPECT_EQ(Written([] { outQueReturnDetail(2); }), "");
  CurWebRes = nullptr;
  std::map<uint32_t, CWebRes::Entry> entries;
  for (uint32_t i = 0; i < store->Count(); ++i) entries[store->At(i).field] = store->At(i);
  EXPECT_EQ(entries.count(105), 0u);
  ASSERT_EQ(entries.count(102), 1u);
  EXPECT_EQ(entries[102].amount[0], 300'00);
  EXPECT_EQ(entries[358].amount[0], -1'000'00);
  const struct {
    uint32_t field;
    uint32_t flags, index;
  } links[] = {{128, 0x2000, kOptQuebecTaxableDividendsSpouseClaimed},
               {207, 0x1000, kNoteAllowanceEmploymentExpensesClaimedExceeds},
               {455, 0x4000, kWarnChildCareSpouseElsewhere},
               {214, 0, kNoWebIndex}};
  for (const auto& l : links) {
    SCOPED_TRACE(l.field);
    ASSERT_EQ(entries.count(l.field), 1u);
    EXPECT_EQ(entries[l.field].flags[0] & 0x7000, l.flags);
    EXPECT_EQ(entries[l.field].index[0], l.index);
  }
  EXPECT_EQ(entries.count(206), 0u) << "no line code in the web results";
  EXPECT_EQ(WriteLineCodes(206, 2071, 0, 2, "", 2, 30), 0);
}

// The care-of code, the civic number, the street and its box within the
// 61 characters of field 1003, the city with its country.
TEST_F(QueReturnTest, IdentificationTexts) {
  const std::string longStreet = "12 " + std::string(70, 'r');
  struct Case {
    const char* careOf;
    uint32_t status;
    std::string street;
    const char* box;
    const char* country;
    Strings expected;
    Strings absent;
  } cases[] = {
      {"", 0, "5 rue Roy", "", "", {"text 3 \"5\"", "text 1003 \"rue Roy\"", "text 4 \"Laval\""}, {"code 510"}},
      {"", 2, "5 rue Roy", "CP 45", "France",
       {"code 510 WA", "text 1003 \"rue Roy CP 45\"", "text 4 \"Laval, France\""}, {"text 511", "text 1005"}},
      {"Marie Roy", 0, longStreet, "CP 45", "", {"code 510 43", "text 511 \"Marie Roy\"", "text 3 \"12\"",
                                                  "text 1003 \"" + std::string(61, 'r') + "\""}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.street + c.box);
    Data("", {});
    PersonSlots[0].IdTexts[8] = c.careOf;  // Care-of
    PersonSlots[0].status = c.status;
    PersonSlots[0].IdTexts[kIdTextStreet] = c.street.c_str();
    PersonSlots[0].IdTexts[kIdTextPoBox] = c.box;
    PersonSlots[0].IdTexts[kIdTextCity] = "Laval";
    PersonSlots[0].IdTexts[kIdTextCountry] = c.country;
    const Strings out = Printed(1);
    for (const auto& e : c.expected) EXPECT_TRUE(Has(out, e)) << e;
    for (const auto& a : c.absent) EXPECT_EQ(Find(out, a), "") << a;
  }
}

// The year in the OAP-OV text: the first four-digit run that is at least
// the tax year less 10, even at the very end of the text; a short text is
// read only up to its end.
TEST_F(QueReturnTest, RecentYearInAText) {
  const struct {
    const char* text;
    const char* year;
  } cases[] = {
      {"depuis 1999", "1999"},      // at the end of the text
      {"1994 puis 2003 x", "2003"},  // 1994 is before 2005 - 10
      {"19801999", ""},              // a longer run: its first four digits only
      {"199", ""},
      {"", ""},
      {"a 1995", "1995"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A copy on the heap of exactly the text's size: reading past its end
    // is caught by the sanitizers.
    std::unique_ptr<char[]> text(new char[std::strlen(c.text) + 1]);
    std::strcpy(text.get(), c.text);
    char year[5] = "";
    EXPECT_EQ(FindRecentYear(text.get(), year), *c.year != 0);
    if (*c.year) {
      EXPECT_STREQ(year, c.year);
    }
  }
}

// Employment slips in the transmission: four letters at most, the QPP
// earnings only when they differ from the slip amount and the cap, and
// 981E over every slip, itemised or not.
std::string Slip(const char* releve1, const char* qppEarn, const char* exempt) {
  std::string items = StreamItem(14232, releve1) + StreamItem(13096, "10.00") + StreamItem(12469, "1");
  if (*qppEarn) items += StreamItem(13514, qppEarn);
  if (*exempt) items += StreamItem(14317, exempt);
  return Section(1, items);
}

TEST_F(QueReturnTest, EmploymentSlipItems) {
  struct Case {
    std::string slips;
    int count;
    Strings present, absent;
  } cases[] = {
      {Slip("35000.00", "30000.00", "") + Slip("50000.00", "45000.00", "") + Slip("1000.00", "1000.00", ""), 3,
       {"TIA*101A*3500000", "TIA*981A*3000000", "TIA*101B*5000000", "TIA*98C*1000"},
       {"TIA*981B", "TIA*981C", "TIA*981E"}},  // 45,000 capped at 41,100; the slip amount
      {Slip("1.00", "", "1") + Slip("2.00", "", "1") + Slip("3.00", "", "1") + Slip("4.00", "", "1") +
           Slip("5.00", "0", ""),
       5, {"TIA*101A*100", "TIA*101D*400", "TIA*981E*1"}, {"TIA*101E"}},
      {Slip("1.00", "", "1") + Slip("2.00", "", "1") + Slip("3.00", "", "1") + Slip("4.00", "", "1") +
           Slip("5.00", "5.00", ""),
       5, {"TIA*101D*400"}, {"TIA*101E", "TIA*981E"}},  // the fifth slip has earnings
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slips.size());
    Data(c.slips, std::vector<int>(static_cast<size_t>(c.count), 1));
    R(kQueLine101EmploymentIncome) = 1'000'00;
    R(kQueLine98QppContributionsDeducted) = 10'00;
    const Strings tia = Efiled();
    for (const auto& e : c.present) EXPECT_TRUE(Has(tia, e) || Find(tia, e + "*") != "") << e;
    for (const auto& a : c.absent) EXPECT_EQ(Find(tia, a), "") << a;
  }
}

// Retroactive payments of other years reach $300.00: mark 404 and the
// Quebec e-file reason.  The receipt of the tax year itself never counts,
// whatever the tax year.
TEST_F(QueReturnTest, RetroactivePaymentsOfOtherYears) {
  const struct {
    int32_t taxYear;
    const char* receipt;  // year code: year - 1983
    const char* principal;
    bool mark;
  } cases[] = {
      {2005, "22", "500.00", false},  // 2005 in 2005
      {2005, "21", "500.00", true},   // 2004
      {2005, "21", "299.99", false},
      {2006, "22", "500.00", true},   // 2005 is another year in 2006
      {2006, "23", "500.00", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.taxYear) + " " + c.receipt);
    Data(Section(111, StreamItem(13565, c.receipt) + StreamItem(14432, c.principal)), {111});
    TaxYear = c.taxYear;
    PersonSlots[0].EfileReasons[kEfileQuebec][kReasonClaimingRetroactivePaymentsTp766] = 0;
    EXPECT_EQ(Has(Printed(1), "mark 404"), c.mark);
    EXPECT_EQ(PersonSlots[0].EfileReasons[kEfileQuebec][kReasonClaimingRetroactivePaymentsTp766], c.mark ? 1 : 0);
  }
}

// Client texts reach the transmission without separators or line ends: the
// employer of an additional deduction (TIA 2965), the corporation of a
// business investment loss (TIA 2341) and a line description taken from
// the user's own text (TIA 1541).
TEST_F(QueReturnTest, ClientTextsStayInsideTheirElements) {
  Data(Section(142, StreamItem(14230, "100.00 4") + StreamItem(14428, "Acme*Inc:\r\nLtd")) +
           Section(25, StreamItem(17007, "8") + StreamItem(14247, "1") + StreamItem(13786, "1000.00") +
                           StreamItem(14248, "Gestion*Roy:inc")) +
           StreamItem(12254, "50.00 Loyer*re\rvenu:"),
       {142, 25});
  R(kQueLine297SumDeductionAmounts) = 100'00;
  R(kQueLine154OtherIncome) = 50'00;
  R(kQueLine234) = 1'000'00;
  const Strings tia = Efiled();
  EXPECT_TRUE(Has(tia, "TIA*2965**Acme Inc   Ltd")) << Find(tia, "TIA*2965");
  EXPECT_TRUE(Has(tia, "TIA*2341**Gestion Roy inc")) << Find(tia, "TIA*2341");
  EXPECT_TRUE(Has(tia, "TIA*234A*100000")) << "the cost of a worthless share";
  const std::string line154 = Find(tia, "TIA*1541*");
  EXPECT_EQ(line154.rfind("TIA*1541**Loyer re venu", 0), 0u) << line154;
  for (const auto& s : tia) EXPECT_EQ(s.find_first_of("\r\n:"), std::string::npos) << s;
}

// Dividends and interest by slip (Quebec amounts): an actual dividend of
// 100.00 grossed up by 25% = 125.00; a share of 60% of a taxable dividend
// of 1,000.00 = 600.00 and of interest of 50.00 = 30.00; four letters of
// interest at most, the fifth slip left out; the other income of a slip
// under letters E to H.
TEST_F(QueReturnTest, DividendAndInterestItems) {
  auto slip = [](const std::string& items) { return Section(92, StreamItem(12461, "3") + items); };
  using testsupport::ItemWithQuebec;
  const std::string slips =
      slip(ItemWithQuebec(12428, "100.00", "100.00")) +
      slip(StreamItem(12462, "60") + ItemWithQuebec(12429, "1000.00", "1000.00") +
           ItemWithQuebec(12431, "50.00", "50.00")) +
      slip(ItemWithQuebec(12431, "1.00", "2.00")) + slip(ItemWithQuebec(12431, "3.00", "3.00")) +
      slip(ItemWithQuebec(12431, "4.00", "4.00")) + slip(ItemWithQuebec(12431, "5.00", "5.00")) +
      slip(ItemWithQuebec(12432, "70.00 2", "70.00"));
  Data(slips, std::vector<int>(7, 92));
  const Strings tia = Efiled();
  for (const char* e : {"TIA*128A*12500", "TIA*128B*60000", "TIA*130A*3000", "TIA*130B*200", "TIA*130C*300",
                        "TIA*130D*400", "TIA*130E*7000"})
    EXPECT_TRUE(Has(tia, e)) << e;
  EXPECT_EQ(Find(tia, "TIA*128C"), "");
  EXPECT_FALSE(Has(tia, "TIA*130E*500")) << "the fifth interest slip";
}

// The rental lines and the cover's own fields by mode: line 168 (gross
// rental income) beside line 136 in P, C and E; field 471, the setup's
// number cut to its last 13 characters in groups of five from the right,
// and mark 1599 (page AA9 written) on the cover only; TIA 4595 never, since
// no setup text for line 459 is recorded.
TEST_F(QueReturnTest, RentalLineAndCoverFieldsByMode) {
  char savedNumber[sizeof FilerNumberText];
  std::memcpy(savedNumber, FilerNumberText, sizeof FilerNumberText);
  std::strcpy(FilerNumberText, "XY1234567890123");
  struct Case {
    uint32_t mode;
    Strings present, absent;
  } cases[] = {
      {1, {"amount 168 12000.00", "amount 136 3000.00"}, {"text 471", "mark 1599"}},
      {4, {"amount 168 12000.00", "text 471 \"123 45678 90123\"", "mark 1599"}, {}},
      {8, {"TIA*168*1200000", "TIA*136*300000"}, {"TIA*471", "TIA*1599", "TIA*4595"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Data("", {});
    R(kQueLine168GrossRentalIncome) = 12'000'00;
    R(kQueLine136) = 3'000'00;
    R(kQueLine459) = 100'00;
    SetKeyWord(PersonSlots[0].keyArea, kKeyAA9PageCount, 1);
    const Strings out = c.mode == 8 ? Efiled() : Printed(c.mode);
    for (const auto& e : c.present) EXPECT_TRUE(Has(out, e)) << e;
    for (const auto& a : c.absent) EXPECT_EQ(Find(out, a), "") << a;
  }
  // A short number keeps its groups from the right.
  EXPECT_EQ(quereturn::GroupedSetupNumber("33333", 6), "33333");
  EXPECT_EQ(quereturn::GroupedSetupNumber("1234567", 8), "12 34567");
  std::memcpy(FilerNumberText, savedNumber, sizeof FilerNumberText);
}

// Line 168 and line 136 of a person whose rental statement nets nothing
// still carry line 168; a person without rental amounts or statements gets
// neither.
TEST_F(QueReturnTest, RentalLinesNeedAnAmountOrAStatement) {
  Data("", {});
  EXPECT_EQ(Find(Printed(1), "amount 168"), "");
  Data("", {});
  R(kQueLine168GrossRentalIncome) = 500'00;
  PersonSlots[0].statementTypeFlags[5] = 1;  // a rental statement
  EXPECT_TRUE(Has(Printed(1), "amount 168 500.00"));
}

// Mark 1210 (spouse self-employed) follows the answer in the spouse's own
// data, as the transmission does: an answer in the first person's data
// does not count for the spouse.
TEST_F(QueReturnTest, SpouseSelfEmployedAnswerIsTheSpouses) {
  const struct {
    const char* own;
    const char* spouse;
    bool mark;
  } cases[] = {
      {"", "1", true},
      {"1", "", false},
      {"", "2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.own) + "/" + c.spouse);
    Data(*c.own ? StreamItem(10008, c.own) : "", {});
    FamilyTable[1].stream = nullptr;
    testsupport::SetEntryStream(FamilyTable[1], StreamItem(100, "8") + (*c.spouse ? StreamItem(10008, c.spouse) : ""));
    PersonSlots[1].pPersDBRec = &FamilyTable[1];
    CoupleFlag = 1;
    PersonSlots[0].coupleCategory = 2;  // living as a couple
    EXPECT_EQ(Has(Printed(1), "mark 1210"), c.mark);
    EXPECT_EQ(Has(Printed(4), "mark 1210"), c.mark);
    std::free(FamilyTable[1].stream);
    FamilyTable[1].stream = nullptr;
    CoupleFlag = 0;
  }
}

}  // namespace
