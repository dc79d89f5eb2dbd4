// Schedule 1 of the federal return in its three outputs: the print pages,
// the web results entries and the e-filing elements.
//
// The computed figures are those of a single Ontario earner with only
// employment income in 2005, worked by hand from the official figures:
//   - basic personal amount 8,648.00 (line 300);
//   - CPP: (earnings up to 41,100.00 - 3,500.00) x 4.95%, at most 1,861.20
//     (line 308); EI: insurable earnings up to 39,000.00 x 1.95%, at most
//     760.50 (line 312);
//   - line 338 = 15% of line 335, to the cent;
//   - the 2005 federal chart: 15% up to 35,595; 5,339 + 22% of the excess
//     up to 71,190;
//   - basic federal tax (line 429) = tax - line 338; with no other credit it
//     is also lines 406 and 420.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "calc/fedpass.h"
#include "calc/rounds.h"
#include "clientdata/clientctx.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "federal/fedforms.h"
#include "output/outputmode.h"
#include "output/pagewriter.h"
#include "output/web/webresults.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/output/output_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// One printed page: its amounts and codes by field, and its fields in the
// order written.
struct Page {
  std::string code;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, std::string> codes;
  std::vector<uint16_t> fields;

  bool Has(uint16_t field) const { return amounts.count(field) != 0; }
  int64_t At(uint16_t field) const {
    const auto it = amounts.find(field);
    return it == amounts.end() ? -1 : it->second;
  }
};

std::vector<Page> Pages(const std::string& bytes) {
  std::string error;
  std::vector<Page> pages;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) {
      pages.push_back(Page{r.page, {}, {}, {}});
      continue;
    }
    if (pages.empty()) pages.push_back(Page{"(none)", {}, {}, {}});
    Page& page = pages.back();
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) {
      page.amounts[r.field] = r.amount;
      page.fields.push_back(r.field);
    } else if (r.tag == kTagCode) {
      page.codes[r.field] = r.text;
      page.fields.push_back(r.field);
    }
  }
  EXPECT_EQ(error, "");
  return pages;
}

std::vector<std::string> Codes(const std::vector<Page>& pages) {
  std::vector<std::string> codes;
  for (const Page& p : pages) codes.push_back(p.code);
  return codes;
}

// A T4 slip: income, pensionable and insurable earnings, CPP and EI
// deducted; no income tax deducted.
std::string T4(const char* income, const char* pensionable, const char* cpp, const char* insurable, const char* ei) {
  return StreamItem(9998, "1") + StreamItem(15079, std::string(income) + " Employer Ltd") +
         StreamItem(13909, pensionable) + StreamItem(13908, cpp) + StreamItem(13097, insurable) +
         StreamItem(13099, ei) + StreamItem(13134, "0.00") + StreamItem(9999, "");
}

class Schedule1Test : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    CurWebRes = nullptr;
    SetupLineOV(0, 0);
    if (ownStream_) std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    OutputTest::TearDown();
  }

  // Computes the federal return of a single Ontario resident of 40 from one
  // T4 slip with the real passes, then opens the person's print queue.
  void Compute(const std::string& slip) {
    ClearOutputSlots();
    CoupleFlag = 0;
    SelectPerson(1);
    ResetPersonSlot(1);
    ResetReturnLines();
    SelectPerson(0);
    ResetPersonSlot(0);
    ResetReturnLines();
    GiveStream(StreamItem(100, "1") + testsupport::IdentificationItems() + slip);
    PersonRecord& p = PersonSlots[0];
    p.clientNumber = outputtest::kClient;
    p.personType = kPersonApplicant;
    testsupport::GiveIdentification(p);
    p.age = 40;
    p.sectionCounts[1] = 1;
    MakePersonContexts(&p);
    SelectPerson(0);
    SetupLineOV(0, 1);
    bool abort = false;
    ASSERT_EQ(CalcPersons(&abort), 1);
    ASSERT_FALSE(abort);
    FedPass();
    ASSERT_GE(OpenQueue(), 0);
  }

  // A fresh Ontario resident whose results the test sets, with an open
  // print queue; stream gives client data (line overrides, sections).
  void Person(const std::string& stream = StreamItem(100, "1")) {
    ClearOutputSlots();
    ResetPersonSlot(0);
    GiveStream(stream);
    PersonRecord& p = PersonSlots[0];
    p.clientNumber = outputtest::kClient;
    p.IdNumbers[kIdValueProvResidence] = 6;
    MakePersonContexts(&p);
    SelectPerson(0);
    SetupLineOV(0, 1);
    ASSERT_GE(OpenQueue(), 0);
  }

  void GiveStream(const std::string& stream) {
    if (!ownStream_) FamilyTable[0].stream = nullptr;  // the base fixture's, not allocated
    testsupport::SetEntryStream(FamilyTable[0], stream);
    ownStream_ = true;
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
  }

  std::vector<Page> Print() {
    return Pages(Written([] { outFedSchedule1(1); }));
  }

  // The web results entries of outFedSchedule1(2) in mode; fails when
  // anything reaches the print queue.
  CWebRes& Web(int32_t mode = kModeWebFirst) {
    web_.Clear();
    CurWebRes = &web_;
    OutputMode = mode;
    const std::string printed = Written([] { outFedSchedule1(2); });
    OutputMode = kModePrint;
    CurWebRes = nullptr;
    EXPECT_EQ(printed, "") << "web results mode writes no page";
    return web_;
  }

  static const CWebRes::Entry* Entry(const CWebRes& web, uint32_t field) {
    for (uint32_t i = 0; i < web.Count(); ++i)
      if (web.At(i).field == field) return &web.At(i);
    return nullptr;
  }

  static std::vector<uint32_t> Fields(const CWebRes& web) {
    std::vector<uint32_t> fields;
    for (uint32_t i = 0; i < web.Count(); ++i) fields.push_back(web.At(i).field);
    return fields;
  }

  CWebRes web_;
  bool ownStream_ = false;
};

// ---- The computed earner ----

TEST_F(Schedule1Test, ComputedOntarioEarnerPrintsCreditsChartAndBasicTax) {
  struct Case {
    const char* income;
    const char* pensionable;
    const char* cpp;
    const char* insurable;
    const char* ei;
    int64_t taxed;                        // field 1: taxable income
    uint16_t chart;                       // first chart field of the bracket
    int64_t excess, taxOnExcess, tax;     // chart fields 2 to 4 of the bracket
    int64_t line308, line312, line335, line338, line429;
  } cases[] = {
      // Bracket 0 (fields 72 to 78): excess over 0 is the whole income;
      // tax 20,000 x 15% = 3,000.00.  CPP (20,000 - 3,500) x 4.95% =
      // 816.75; EI 20,000 x 1.95% = 390.00; 335 = 8,648 + 816.75 + 390.00 =
      // 9,854.75; 338 = 1,478.2125 -> 1,478.21; 429 = 3,000.00 - 1,478.21.
      {"20000.00", "20000.00", "816.75", "20000.00", "390.00", 20'000'00, 72, 20'000'00, 3'000'00, 3'000'00,
       816'75, 390'00, 9'854'75, 1'478'21, 1'521'79},
      // Bracket 1 (fields 82 to 88): excess 45,000 - 35,595 = 9,405.00, tax
      // on it 2,069.10, tax 5,339 + 2,069.10 = 7,408.10.  Maximum CPP and
      // EI: 335 = 8,648 + 1,861.20 + 760.50 = 11,269.70; 338 = 1,690.455 ->
      // 1,690.46; 429 = 7,408.10 - 1,690.46 = 5,717.64.
      {"45000.00", "41100.00", "1861.20", "39000.00", "760.50", 45'000'00, 82, 9'405'00, 2'069'10, 7'408'10,
       1'861'20, 760'50, 11'269'70, 1'690'46, 5'717'64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.income);
    Compute(T4(c.income, c.pensionable, c.cpp, c.insurable, c.ei));
    const auto pages = Print();
    ASSERT_EQ(Codes(pages), (std::vector<std::string>{"S01", "S02"}));
    const Page& s01 = pages[0];
    EXPECT_EQ(s01.At(1), c.taxed);
    EXPECT_EQ(s01.At(c.chart), c.taxed);
    EXPECT_EQ(s01.At(c.chart + 2), c.excess);
    EXPECT_EQ(s01.At(c.chart + 4), c.taxOnExcess);
    EXPECT_EQ(s01.At(c.chart + 6), c.tax);
    EXPECT_EQ(s01.At(300), 8'648'00);
    EXPECT_EQ(s01.At(308), c.line308);
    EXPECT_EQ(s01.At(312), c.line312);
    EXPECT_EQ(s01.At(335), c.line335);
    EXPECT_EQ(s01.At(338), c.line338);
    EXPECT_EQ(s01.At(350), c.line338);  // no other credit
    // Lines without an amount are left blank.
    for (uint16_t blank : {301, 303, 305, 306, 310, 319, 330, 349}) EXPECT_FALSE(s01.Has(blank)) << blank;
    const Page& s02 = pages[1];
    EXPECT_EQ(s02.At(26), c.tax);
    EXPECT_EQ(s02.At(11), c.tax);  // tax on taxable income, no split income
    EXPECT_EQ(s02.At(28), c.tax);
    EXPECT_EQ(s02.At(429), c.line429);
    EXPECT_EQ(s02.At(406), c.line429);
    EXPECT_EQ(s02.At(420), c.line429);
    EXPECT_TRUE(s02.codes.empty());
    // Resident of a province only: none of the outside-provinces lines.
    for (uint16_t absent : {445, 217, 218, 37, 17, 431}) EXPECT_FALSE(s02.Has(absent)) << absent;
    EXPECT_EQ(PersonSlots[0].Schedule1PageCount, 1u);
  }
}

TEST_F(Schedule1Test, ComputedEarnerInTheWebResults) {
  Compute(T4("45000.00", "41100.00", "1861.20", "39000.00", "760.50"));
  // The summary holds the lines in the schedule's order; 406 is written
  // even when 0, the page-2 lines (26, 429, 420) are print only.
  const CWebRes& first = Web(kModeWebFirst);
  EXPECT_EQ(Fields(first), (std::vector<uint32_t>{300, 308, 312, 335, 338, 350, 406}));
  EXPECT_EQ(Entry(first, 300)->amount[0], 8'648'00);
  EXPECT_EQ(Entry(first, 308)->amount[0], 1'861'20);
  EXPECT_EQ(Entry(first, 312)->amount[0], 760'50);
  EXPECT_EQ(Entry(first, 335)->amount[0], 11'269'70);
  EXPECT_EQ(Entry(first, 338)->amount[0], 1'690'46);
  EXPECT_EQ(Entry(first, 406)->amount[0], 5'717'64);
  EXPECT_EQ(Entry(first, 300)->index[0], kNoWebIndex);
  // Mode 5: the same amounts in the second column.
  const CWebRes& second = Web(kModeWebSecond);
  ASSERT_NE(Entry(second, 406), nullptr);
  EXPECT_EQ(Entry(second, 406)->amount[1], 5'717'64);
  EXPECT_NE(Entry(second, 406)->flags[1] & kFlagSecondAmount, 0u);
  EXPECT_EQ(PersonSlots[0].Schedule1PageCount, 0u);
}

// ---- Web links ----

TEST_F(Schedule1Test, WebLinkedLinesFollowTheFirstRaisedCounter) {
  struct Case {
    const char* name;
    uint16_t field;
    int note, optimisation;  // counter rows raised (-1 none)
    uint32_t flags;
    uint32_t index;
  } cases[] = {
      {"319 plain", 319, -1, -1, 0, kNoWebIndex},
      {"319 student loan optimisation", 319, -1, kOptReducedClaimInterestStudentLoans, kWebFlagOptimization,
       kOptReducedClaimInterestStudentLoans},
      {"332 own medical optimisation first", 332, kNoteOwnMedicalFed, kOptMedicalFed, kWebFlagOptimization,
       kOptMedicalFed},
      {"332 own medical note", 332, kNoteOwnMedicalFed, -1, kWebFlagNote, kNoteOwnMedicalFed},
      {"332 plain", 332, -1, -1, 0, kNoWebIndex},
      {"349 donations note first", 349, kNoteDonationsFed, kOptDonationsFed, kWebFlagNote, kNoteDonationsFed},
      {"349 donations optimisation", 349, -1, kOptDonationsFed, kWebFlagOptimization, kOptDonationsFed},
      {"349 donations claimed optimisation", 349, -1, kOptDonationsFedClaimed, kWebFlagOptimization,
       kOptDonationsFedClaimed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Person();
    PersonRecord& p = PersonSlots[0];
    CurResults[kLine319StudentLoanInterest] = 400'00;
    CurResults[kLine330MedicalExpensesClaimed] = 3'000'00;
    CurResults[kLine332MedicalExpenses] = 1'200'00;
    CurResults[kLine349Donations] = 250'00;
    if (c.note >= 0) p.NoteCounters[c.note] = 1;
    if (c.optimisation >= 0) p.OptimizationCounters[c.optimisation] = 1;
    const CWebRes& web = Web();
    const CWebRes::Entry* e = Entry(web, c.field);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags[0], c.flags);
    EXPECT_EQ(e->index[0], c.index);
    // The second column takes no links.
    const CWebRes::Entry* second = Entry(Web(kModeWebSecond), c.field);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->flags[1], kFlagSecondAmount);
    EXPECT_EQ(second->index[1], kNoWebIndex);
  }
}

// ---- Pages by residence ----

TEST_F(Schedule1Test, PageCodesByResidence) {
  struct Case {
    const char* name;
    uint32_t province;
    uint8_t residency;
    const char* page1;
    const char* page2;
    bool outsideLines;  // 445 and 217, 218, 37, 17
  } cases[] = {
      {"Ontario resident", 6, 0, "S01", "S02", false},
      {"living abroad", 13, 0, "S82", "S83", true},
      {"non-resident", 6, 0x01, "S82", "S83", true},
      {"part-year resident", 6, 0x10, "S82", "S83", true},
      // A residency bit outside 0x1d keeps the resident's pages but adds the
      // outside-provinces lines.
      {"residency bit 0x20", 6, 0x20, "S01", "S02", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Person();
    PersonRecord& p = PersonSlots[0];
    p.IdNumbers[kIdValueProvResidence] = c.province;
    p.ResidencyFlags = c.residency;
    CurResults[kResWorldIncomeAdjustment] = 100'00;
    CurResults[kLine430SurtaxIncomeEarned] = 200'00;
    CurResults[kLine434] = 300'00;
    CurResults[kLine406BasicTax] = 400'00;
    CurResults[kResNetTaxBeforeLessDeducted] = 500'00;
    const auto pages = Print();
    ASSERT_EQ(Codes(pages), (std::vector<std::string>{c.page1, c.page2}));
    EXPECT_EQ(p.Schedule1PageCount, 1u);
    const Page& page2 = pages[1];
    for (uint16_t field : {445, 217, 218, 37, 17}) EXPECT_EQ(page2.Has(field), c.outsideLines) << field;
    if (c.outsideLines) {
      EXPECT_EQ(page2.At(445), 100'00);
      EXPECT_EQ(page2.At(217), 200'00);
      EXPECT_EQ(page2.At(218), 300'00);
      EXPECT_EQ(page2.At(37), 400'00);
      EXPECT_EQ(page2.At(17), 500'00);
    }
  }
}

TEST_F(Schedule1Test, RentalIncomeOnlyReturnGetsTheSinglePage) {
  Person();
  PersonRecord& p = PersonSlots[0];
  p.ResidencyFlags = 0x04;
  int64_t* r = CurResults;
  r[kResIncomeTaxedBrackets] = 10'000'00;
  r[kResFedBracketTax] = 1'500'00;
  r[kLine429BasicFederalTax] = 1'200'00;
  r[kLine430SurtaxIncomeEarned] = 576'00;
  r[kLine406BasicTax] = 1'776'00;
  r[kLine427] = 300'00;
  // Credits and lines of the full schedule that this page leaves out.
  r[kLine300BasicPersonal] = 8'648'00;
  r[kLine335TotalCreditAmounts] = 8'648'00;
  r[kResWorldIncomeAdjustment] = 50'00;
  r[kLine420NetTax] = 1'776'00;
  const auto pages = Print();
  ASSERT_EQ(Codes(pages), (std::vector<std::string>{"F08"}));
  // Field 1, the bracket-0 chart of 10,000.00 at 15% (72 to 78), then the
  // tax lines.
  EXPECT_EQ(pages[0].fields, (std::vector<uint16_t>{1, 72, 74, 76, 78, 13, 111, 215, 112, 15, 427}));
  EXPECT_EQ(pages[0].At(78), 1'500'00);
  EXPECT_EQ(pages[0].At(111), 1'200'00);
  EXPECT_EQ(pages[0].At(215), 1'200'00);
  EXPECT_EQ(pages[0].At(427), 300'00);
  EXPECT_EQ(p.Schedule1PageCount, 0u) << "the rental page is not a Schedule 1 page";
  // Any other output: line 427 only.
  EXPECT_EQ(Fields(Web()), (std::vector<uint32_t>{427}));
}

// ---- Lines of some persons ----

TEST_F(Schedule1Test, MedicalExpensesWorksheetPrintsItsZeros) {
  Person();
  // Expenses of 500.00 under the threshold: nothing is allowed, but the
  // worksheet shows 3302 = 500 - 1,800 floored at 0, and 332, as 0.
  CurResults[kLine330MedicalExpensesClaimed] = 500'00;
  CurResults[kResMedicalExpensesThreshold] = 1'800'00;
  const auto pages = Print();
  ASSERT_EQ(pages.size(), 2u);
  const Page& s01 = pages[0];
  EXPECT_EQ(s01.At(330), 500'00);
  EXPECT_EQ(s01.At(3301), 1'800'00);
  EXPECT_EQ(s01.At(3302), 0);
  EXPECT_EQ(s01.At(3321), 0);
  EXPECT_EQ(s01.At(332), 0);
  EXPECT_FALSE(s01.Has(331));
}

TEST_F(Schedule1Test, ProratedForeignAmountOfLine35) {
  struct Case {
    const char* name;
    int64_t netIncome;  // result 46
    int64_t numerator;  // result 451
    int64_t field35;    // -1: not written
  } cases[] = {
      {"no net income: nothing", 0, 10'000'00, -1},
      // 2,000.00 x 10,000 / 40,000 = 500.00.
      {"a quarter", 40'000'00, 10'000'00, 500'00},
      // 2,000.00 x 1.25 = 2,500.00, held at 2,000.00.
      {"at most the amount", 40'000'00, 50'000'00, 2'000'00},
      // 2,000.00 x 1 / 3 = 666.666... -> 666.67.
      {"rounded to the cent", 30'000'00, 10'000'00, 666'67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Person();
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 13;
    CurResults[kResFedForeignTaxCreditFigure] = 900'00;
    CurResults[kResForeignCreditNetIncome] = c.netIncome;
    CurResults[kResNumeratorForeignTaxRatio] = c.numerator;
    CurResults[kResEntry611] = 2'000'00;
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].At(431), 900'00);
    EXPECT_EQ(pages[1].At(70), 2'000'00);
    EXPECT_EQ(pages[1].At(35), c.field35);
  }
}

TEST_F(Schedule1Test, SurtaxCodeF3OnlyForAResidentWithIncomeInSeveralJurisdictions) {
  struct Case {
    const char* name;
    uint8_t minTax, multi, residency;
    int64_t surtax;
    bool f3;
  } cases[] = {
      {"several jurisdictions", 0, 1, 0, 48'00, true},
      {"one jurisdiction", 0, 0, 0, 48'00, false},
      {"minimum tax applies", 1, 1, 0, 48'00, false},
      {"non-resident", 0, 1, 0x01, 48'00, false},
      {"no surtax", 0, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Person();
    PersonRecord& p = PersonSlots[0];
    p.MinTaxMarker = c.minTax;
    p.MultiJurisFlag = c.multi;
    p.ResidencyFlags = c.residency;
    CurResults[kLine430SurtaxIncomeEarned] = c.surtax;
    CurResults[kResFedForeignTaxCredit] = 20'00;
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].codes.count(2000) == 1, c.f3);
    EXPECT_EQ(pages[1].Has(2001), c.f3);
    if (c.f3) {
      EXPECT_EQ(pages[1].codes.at(2000), "F3");
    }
    EXPECT_EQ(pages[1].At(36), 20'00);
  }
}

TEST_F(Schedule1Test, PrintedPoliticalCreditCountsAnAddedOverrideOnce) {
  struct Case {
    const char* name;
    const char* override410;  // the user's line 410 override ("" none)
    int64_t line410;
  } cases[] = {
      // The pass left 75.00 + an added 10.00 in the credit.
      {"added override already in the credit", "10.00 -410", 85'00},
      {"replacing override", "60.00 410", 60'00},
      {"no override", "", 85'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string stream = StreamItem(100, "1");
    if (*c.override410) stream += StreamItem(14208, c.override410);
    Person(stream);
    CurResults[kExtPoliticalByJurisdiction] = 100'00;
    PersonSlots[0].PoliticalCredits[0] = 85'00;
    const auto pages = Print();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].At(409), 100'00);
    EXPECT_EQ(pages[1].At(410), c.line410);
    EXPECT_EQ(PersonSlots[0].PoliticalCredits[0], 85'00) << "the person's credit is left as the pass left it";
  }
}

// ---- E-filing ----

class Schedule1EfileTest : public efiletest::EfileTest {
 protected:
  std::vector<std::string> Efile() {
    return SegmentsOf([] { outFedSchedule1(8); });
  }
  static bool HasSegment(const std::vector<std::string>& segments, const std::string& segment) {
    for (const std::string& s : segments)
      if (s == segment) return true;
    return false;
  }
  static bool HasField(const std::vector<std::string>& segments, const std::string& field) {
    for (const std::string& s : segments)
      if (s.rfind("TIA*" + field + "*", 0) == 0) return true;
    return false;
  }
};

TEST_F(Schedule1EfileTest, PoliticalCreditIsCappedAtBasicTax) {
  struct Case {
    const char* name;
    uint8_t minTax;
    int64_t credit, basicTax;
    const char* line410;  // the segment, or "" for none
  } cases[] = {
      // Federal e-file amounts are whole dollars unless written in cents
      // (line 410 is); line 409 the contributions of 100.00 in dollars.
      {"credit under the tax", 0, 85'50, 300'00, "TIA*410*8550"},
      {"capped at line 406", 0, 85'50, 40'25, "TIA*410*4025"},
      {"no basic tax: no credit, no contributions", 0, 85'50, 0, ""},
      {"minimum tax applies", 1, 85'50, 300'00, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonRecord& p = PersonSlots[0];
    std::memset(p.results, 0, sizeof p.results);
    p.MinTaxMarker = c.minTax;
    p.PoliticalCredits[0] = c.credit;
    CurResults[kExtPoliticalByJurisdiction] = 100'00;
    CurResults[kLine406BasicTax] = c.basicTax;
    const auto segments = Efile();
    if (*c.line410) {
      EXPECT_TRUE(HasSegment(segments, c.line410));
      EXPECT_TRUE(HasSegment(segments, "TIA*409*100"));
    } else {
      EXPECT_FALSE(HasField(segments, "410"));
      EXPECT_FALSE(HasField(segments, "409"));
    }
  }
}

TEST_F(Schedule1EfileTest, StatusChangeBringingADependantIsMarkedOnce) {
  struct Case {
    const char* name;
    const char* kind;  // of the first status change
    int64_t spouse, dependant;  // lines 303 and 305
    bool mark;
  } cases[] = {
      {"kind 11 with a dependant claimed", "11", 0, 2'000'00, true},
      {"another kind", "5", 0, 2'000'00, false},
      {"a spouse amount claimed", "11", 1'000'00, 2'000'00, false},
      {"no dependant claimed", "11", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonSlots[0].sectionCounts[51] = 0;
    LoadClientData(StreamItem(100, "1") + StreamItem(9998, "51") + StreamItem(12100, c.kind) +
                       StreamItem(12101, "15-06-2005") + StreamItem(9999, ""),
                   {51});
    std::memset(PersonSlots[0].results, 0, sizeof PersonSlots[0].results);
    CurResults[kLine303Spouse] = c.spouse;
    CurResults[kLine305EligibleDependant] = c.dependant;
    // The schedule computes the spouse amount again: a person living as a
    // couple whose spouse has no income keeps one.
    PersonSlots[0].coupleCategory = c.spouse != 0 ? 2 : 1;
    EXPECT_EQ(HasField(Efile(), "5529"), c.mark);
    EXPECT_EQ(CurResults[kResEntry318], c.mark ? 1 : 0);
    // A second transmission in the same round does not mark it again.
    EXPECT_FALSE(HasField(Efile(), "5529"));
  }
}

}  // namespace
