// The statement entry of a computed statement (which entry of the list it
// takes), its fiscal-period reconciliation with the pages "S61", "A90" and
// "A89", the allocation of its income, and the results lines it adds.
//
// Each test fills the figures the per-statement method hands over and the
// person's statement list directly; the statement's own client data (the
// reserve, additional income, slip and jurisdiction entries) is a section 35
// instance of the person's record stream, on which the document stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "person/diagcounters.h"
#include "statements/statemententry.h"
#include "statements/statementresults.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

using fedpage::Page;
using fedpage::Section;
using testsupport::StreamItem;

constexpr int kFormCountS61 = 44;
constexpr int kFormCountA90 = 112;

DateValue Day(uint8_t d, uint8_t m, uint16_t y) {
  DateValue v = DateValue::FromParts(d, m, y);
  v.ComputeDayNumber();
  return v;
}

class StatementEntryTest : public fedpage::FedPageTest {
 protected:
  // A person of Ontario (residence 6) whose one statement holds items; the
  // list has entries free entries.
  void Statement(const std::string& items, uint32_t entries = 1) {
    Person(Section(35, items));
    BindPersonContext(&P(), &PersonSlots[1]);
    set_ = P().statementSet;
    ASSERT_NE(set_, nullptr);
    doc_ = std::make_unique<cClientDoc>(FamilyTable[0].stream, FamilyTable[0].streamSize - 1);
    P().clientCtx->document = doc_.get();
    ASSERT_TRUE(P().clientCtx->document->FindSection(35, kFindSectionFirst));
    set_->list = static_cast<StatementEntry*>(std::calloc(entries, sizeof(StatementEntry)));
    set_->entryCount = entries;
  }

  // A calendar-year type 1 statement at full share in the federal view.
  static StatementFigures Figures() {
    StatementFigures f{};
    f.view = 0;
    f.type = 1;
    f.identifier = "Shop";
    f.share = 1.0;
    f.start = Day(1, 1, 2005);
    f.end = Day(31, 12, 2005);
    f.periodDays = 365;
    f.days = 365;
    f.entryIndex = 0;
    return f;
  }

  // The same with the fiscal period 1 July 2004 to 30 June 2005.
  static StatementFigures JuneYearEnd() {
    StatementFigures f = Figures();
    f.start = Day(1, 7, 2004);
    f.end = Day(30, 6, 2005);
    f.nonCalendar = true;
    return f;
  }

  StatementEntry& E(int i = 0) { return set_->list[i]; }
  int32_t FormCount(int counter) { return KeyWord(P().keyArea, 4 * counter); }

  // The entry step as the method runs it: the entry, then the filing.
  std::vector<Page> File(StatementFigures& f, int64_t* out = nullptr) {
    f.entryIndex = FindStatementEntry(set_, f);
    return Print([&] { FileStatementEntry(set_, f, out); });
  }

  cStatementSet* set_ = nullptr;
  std::unique_ptr<cClientDoc> doc_;
};

// ---- Which entry a statement takes ----

TEST_F(StatementEntryTest, StatementsWithoutCodeSixKeepTheEntryOfTheirPosition) {
  Statement("", 3);
  // Two businesses named alike and one without a name: three entries, each
  // found again by its statement at a later call (and in the Quebec view).
  StatementFigures a = Figures(), b = Figures(), c = Figures();
  b.index = 1;
  b.identifier = "SHOP";
  c.index = 2;
  c.identifier = "";
  EXPECT_EQ(FindStatementEntry(set_, a), 0);
  EXPECT_EQ(FindStatementEntry(set_, b), 1);
  EXPECT_EQ(FindStatementEntry(set_, c), 2);
  b.view = 1;
  EXPECT_EQ(FindStatementEntry(set_, b), 1);
  EXPECT_EQ(FindStatementEntry(set_, a), 0);
  EXPECT_STREQ(E(1).identifier, "SHOP");
  EXPECT_EQ(E(1).claimedBy, 2);

  // A fourth statement without code 6 finds no entry left: error 505.
  StatementFigures d = Figures();
  d.index = 3;
  EXPECT_EQ(FindStatementEntry(set_, d), -1);
  bool logged = false;
  for (const std::string& m : log_.Messages()) logged = logged || m.find("505") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(StatementEntryTest, CodeSixStatementsFindTheirBusinessOrAnEntryOfTheirOwn) {
  Statement("", 1);
  StatementFigures first = Figures();
  first.identifier = "Corner Bakery";
  first.nonCalendar = true;
  ASSERT_EQ(FindStatementEntry(set_, first), 0);
  EXPECT_EQ(E().fiscalPeriodKind, 1);

  // The second period of the business, named in other letter case.
  StatementFigures second = Figures();
  second.index = 1;
  second.identifier = "CORNER bakery";
  second.code6 = true;
  EXPECT_EQ(FindStatementEntry(set_, second), 0);
  EXPECT_EQ(set_->entryCount, 1u);

  // A second period whose first is not among the statements: the list grows
  // by one entry for it, found again at the next call; nothing logged.
  StatementFigures orphan = second;
  orphan.index = 2;
  orphan.identifier = "Annex";
  EXPECT_EQ(FindStatementEntry(set_, orphan), 1);
  EXPECT_EQ(set_->entryCount, 2u);
  EXPECT_STREQ(E(1).identifier, "Annex");
  EXPECT_EQ(E(1).fiscalPeriodKind, 2);
  EXPECT_EQ(E(1).netIncome[0], 0);
  EXPECT_EQ(FindStatementEntry(set_, orphan), 1);
  for (const std::string& m : log_.Messages()) EXPECT_EQ(m.find("505"), std::string::npos) << m;
}

// ---- Filing and the federal reconciliation ----

TEST_F(StatementEntryTest, DaysToYearEndCountFromThePeriodEnd) {
  struct Case {
    const char* what;
    DateValue start, end;
    bool nonCalendar, nextYearEnd;
    int32_t days;
  };
  const Case cases[] = {
      // 31 December less 30 June: July to December, 31+31+30+31+30+31 = 184.
      {"30 June", Day(1, 7, 2004), Day(30, 6, 2005), true, false, 184},
      // 31 December less 30 December.
      {"30 December", Day(31, 12, 2004), Day(30, 12, 2005), true, false, 1},
      // From 1 October to 31 December, both included: 31 + 30 + 31 = 92.
      {"ends next year", Day(1, 10, 2005), Day(30, 9, 2006), true, true, 92},
      {"calendar", Day(1, 1, 2005), Day(31, 12, 2005), false, false, 0},
  };
  for (const Case& c : cases) {
    StatementFigures f = Figures();
    f.start = c.start;
    f.end = c.end;
    f.nonCalendar = c.nonCalendar;
    f.nextYearEnd = c.nextYearEnd;
    EXPECT_EQ(DaysToYearEnd(f, 2005), c.days) << c.what;
  }
}

TEST_F(StatementEntryTest, CalendarStatementWithoutReservesHasNoReconciliation) {
  struct Case {
    const char* what;
    std::string items;
    int64_t lineDeduction;
    bool page;
  };
  const Case cases[] = {
      {"no entries", "", 0, false},
      // Addit-Income code 2 is the reconciliation deduction; the page opens
      // for it but has no period to reconcile.
      {"Addit-Income code 2", StreamItem(12474, "500.00 2"), 50000, true},
  };
  for (const Case& c : cases) {
    Statement(c.items);
    StatementFigures f = Figures();
    f.reconciliationOutput = kStmtOutFederalPage;
    f.netIncome = 1000000;
    f.grossIncome = 2500000;
    const std::vector<Page> pages = File(f);
    EXPECT_EQ(E().netIncome[0], 1000000) << c.what;
    EXPECT_EQ(E().grossIncome[0], 2500000) << c.what;
    EXPECT_EQ(E().reconciliationBase[0], 0) << c.what;
    EXPECT_EQ(E().secondNetIncome[0], 0) << c.what;
    EXPECT_EQ(E().lineDeduction[0], c.lineDeduction) << c.what;
    const Page* s61 = fedpage::Find(pages, "S61");
    EXPECT_EQ(s61 != nullptr, c.page) << c.what;
    if (s61) {
      EXPECT_FALSE(s61->Has(601)) << c.what;
    }
    EXPECT_EQ(FormCount(kFormCountS61), c.page ? 1 : 0) << c.what;
  }
}

TEST_F(StatementEntryTest, NonCalendarPeriodAddsTheIncomeOfTheRestOfTheYear) {
  struct Case {
    const char* what;
    int64_t net;
    int64_t classGain;  // T1 amount 8, X at share 1
    int64_t capitalGainsDeduction;  // Y, T1 line 254
    int64_t additional;
  };
  const Case cases[] = {
      // B = min(0, 0) = 0; 3,000,000 x 184 / 365 = 1,512,328.77 -> 1,512,329.
      {"B 0", 3000000, 0, 0, 1512329},
      // X 500,000, Y 300,000: B = 300,000 above the net 200,000 -> 0.
      {"net below B", 200000, 500000, 300000, 0},
      // B = 300,000: (1,000,000 - 300,000) x 184 / 365 = 352,876.71 -> 352,877.
      {"net above B", 1000000, 500000, 300000, 352877},
  };
  for (const Case& c : cases) {
    Statement("");
    R(kLine254CapitalGainsDeduction) = c.capitalGainsDeduction;
    StatementFigures f = JuneYearEnd();
    f.reconciliationOutput = kStmtOutFederalPage;
    f.netIncome = c.net;
    f.t1.amount[kCcaClass51Gain] = c.classGain;
    f.flags = kStmtCount;
    const std::vector<Page> pages = File(f);
    EXPECT_EQ(E().secondNetIncome[0], c.additional) << c.what;
    // The additional income is what the period's line gives back.
    EXPECT_EQ(E().lineDeduction[0], -c.additional) << c.what;
    // Allocated: net + additional (the line deduction's negative).
    EXPECT_EQ(P().AllocatedTotal[0], c.net + c.additional) << c.what;
    const Page* s61 = fedpage::Find(pages, "S61");
    ASSERT_NE(s61, nullptr) << c.what;
    EXPECT_EQ(s61->Text(610), "Shop");
    EXPECT_EQ(s61->At(601), c.net) << c.what;
    EXPECT_EQ(s61->At(602), c.classGain) << c.what;
    EXPECT_EQ(s61->At(604), std::min(c.classGain, c.capitalGainsDeduction)) << c.what;
    EXPECT_EQ(s61->At(605), s61->At(606)) << c.what;
    EXPECT_EQ(s61->At(609), c.additional) << c.what;
  }
}

TEST_F(StatementEntryTest, LastPeriodAndAdditIncomeCodeOneReplaceTheAdditionalIncome) {
  Statement(StreamItem(12474, "250.00 1"));
  StatementFigures f = JuneYearEnd();
  f.netIncome = 3000000;
  f.lastPeriod = true;
  File(f);
  // Last period: 0, then the client's own additional income, 250.00.
  EXPECT_EQ(E().secondNetIncome[0], 25000);
}

TEST_F(StatementEntryTest, SecondStatementOfABusinessAddsToTheFirstEntry) {
  Statement("");
  E().identifier = "Shop";
  E().claimedBy = 1;
  E().netIncome[0] = 1000000;
  E().grossIncome[0] = 2000000;
  StatementFigures f = Figures();
  f.index = 1;
  f.code6 = true;
  f.netIncome = 400000;
  f.grossIncome = 700000;
  File(f);
  EXPECT_EQ(E().netIncome[0], 1000000);
  EXPECT_EQ(E().secondNetIncome[0], 400000);
  EXPECT_EQ(E().grossIncome[0], 2700000);
}

TEST_F(StatementEntryTest, InactiveBusinessGivesTheReserveBackInTheFederalViewOnly) {
  // Bus-Reserve code 9 of 1,200.00, Inactive.bu 2.  The federal base is
  // min(0, 120,000) = 0, so the out amount is 120,000 - 0.
  Statement(StreamItem(12475, "1200.00 9") + StreamItem(14380, "2"));
  StatementFigures f = Figures();
  int64_t out = 77;
  File(f, &out);
  EXPECT_EQ(E().reconciliationAddition[0], 120000);
  EXPECT_EQ(E().reconciliationBase[0], 0);
  EXPECT_EQ(out, 120000);

  out = 77;
  f.view = 1;
  File(f, &out);
  EXPECT_EQ(out, 77);
  EXPECT_EQ(E().reconciliationAddition[1], 120000);
}

// ---- The Quebec reconciliation ----

TEST_F(StatementEntryTest, QuebecBaseIsCutByTheReserveLimitAndTheEvents) {
  struct Case {
    const char* what;
    std::string items;
    bool code9;
    uint32_t bankruptcy;
    int64_t base;
  };
  // The Quebec limit routine leaves a base of 8,000.00: the reserve of the
  // year before added back (Bus-Reserve code 9) is 8,000.00 and the Quebec
  // income figures 10,000.00, so the base is min(10,000.00, 8,000.00).
  const std::string addition = StreamItem(12475, "8000.00 9");
  const Case cases[] = {
      {"no limit", "", false, 0, 800000},
      {"Bus-Reserve code 10 lower", StreamItem(12475, "5000.00 10"), false, 0, 500000},
      {"Bus-Reserve code 10 higher", StreamItem(12475, "9000.00 10"), false, 0, 800000},
      {"code 9", "", true, 0, 0},
      {"bankruptcy", StreamItem(12475, "5000.00 10"), false, 1, 0},
  };
  for (const Case& c : cases) {
    Statement(addition + c.items);
    P().clientCtx->bankruptcyStatus = c.bankruptcy;
    CurResults[kResTotalIncomeBeforeTp1] = 1000000;
    StatementFigures f = JuneYearEnd();
    f.view = 1;
    f.code9 = c.code9;
    File(f);
    EXPECT_EQ(E().reconciliationBase[1], c.base) << c.what;
  }
}

TEST_F(StatementEntryTest, QuebecPagesOfANonCalendarPeriod) {
  // Addit-Income code 2 of 100.00.  Net 3,000,000, B 0: A = 1,512,329 (as
  // federal); R = A + net = 4,512,329; F = R - 10,000 = 4,502,329.
  Statement(StreamItem(12474, "100.00 2"));
  StatementFigures f = JuneYearEnd();
  f.view = 1;
  f.type = 2;
  f.netIncome = 3000000;
  f.reconciliationOutput = kStmtOutQuebecPage;
  f.reconciliationFieldBase = 2000;
  f.firstYear = true;
  const std::vector<Page> pages = File(f);
  const Page* a90 = fedpage::Find(pages, "A90");
  ASSERT_NE(a90, nullptr);
  EXPECT_EQ(a90->Text(14), "Shop");
  EXPECT_EQ(a90->At(2600), 3000000);
  EXPECT_EQ(a90->At(2601), 3000000);
  EXPECT_EQ(a90->At(2609), 1512329);
  EXPECT_EQ(a90->At(2610), 4512329);
  EXPECT_EQ(a90->At(2611), 10000);
  EXPECT_EQ(a90->At(2612), 4502329);
  EXPECT_NE(fedpage::Find(pages, "A89"), nullptr);
  EXPECT_EQ(FormCount(kFormCountA90), 1);
  // Quebec line deduction: 10,000 - 1,512,329.
  EXPECT_EQ(E().lineDeduction[1], 10000 - 1512329);
  // A first-year non-calendar period is marked (b+640) and counted.
  EXPECT_EQ(R(kResCountQueReconciliationMarks), 1);
  EXPECT_EQ(P().SituationFlags[kCountQueReconciliationStatement], 1);
  EXPECT_EQ(fedpage::Find(pages, "S61"), nullptr);
}

// ---- Results lines ----

class StatementResultsTest : public StatementEntryTest {
 protected:
  // The entries of the results that are not 0.
  std::map<int, int64_t> NonZero() {
    std::map<int, int64_t> m;
    for (int i = 0; i < kResultEntries; ++i)
      if (R(i) != 0) m[i] = R(i);
    return m;
  }
};

TEST_F(StatementResultsTest, GrossNetAndFlooredNetByTypeAndView) {
  // Gross 1,000.00, net 300.00 (floored the same); nothing else.
  struct Case {
    int32_t type;
    int view;
    std::map<int, int64_t> expected;
  };
  const int64_t g = 100000, n = 30000;
  const Case cases[] = {
      {1, 0, {{kLine162GrossBusinessIncome, g}, {kResFedBusinessNetIncomePartnership, n},
              {kResFedBusinessNetIncomeFloored, n}}},
      {2, 0, {{kLine164GrossProfessionalIncome, g}, {kResFedProfessionalNetIncomePartnership, n},
              {kResFedProfessionalNetIncomeFloored, n}}},
      {3, 0, {{kLine166GrossCommissionIncome, g}, {kResFedCommissionNetIncomePartnership, n},
              {kResFedCommissionNetIncomeFloored, n}}},
      {4, 0, {{kLine170GrossFishingIncome, g}, {kResFedFishingNetIncomePartnership, n},
              {kResFedFishingNetIncomeFloored, n}}},
      {18, 0, {{kLine168GrossFarmingIncome, g}, {kResFedFarmingIncomePartnerships, n},
               {kResFedPartnershipBusinessFarmingIncome, n}}},
      // Rental: no floored entry; the rental amount is the CCA part (0) + N.
      {7, 0, {{kLine160GrossRentalIncome, g}, {kResRentalNetIncomePartnershipSlips, n},
              {kResFedPartnershipRentalAmount, n}}},
      {1, 1, {{kQueForm32000Line13GrossBusinessIncome, g}, {kResQueBusinessNetIncomePartnership, n},
              {kResQueNetStatementIncome, n}}},
      {4, 1, {{kResQueGrossFarmingFishing, g}, {kResQueFishingNetIncomePartnership, n},
              {kResQueNetStatementIncome, n}}},
      {8, 1, {{kResQueGrossFarmingFishing, g}, {kResQueFarmingNetIncomePartnership, n},
              {kResQueFarmingIncomeFloored, n}}},
      {7, 1, {{kResQueGrossRentalIncomePartnership, g}, {kResQueNetIncomeRentalStatements, n},
              {kResQuePartnershipRentalIncome, n}}},
      // Types without results lines, and codes outside 1 to 24.
      {12, 0, {}}, {12, 1, {}}, {6, 0, {}}, {21, 1, {}}, {0, 0, {}}, {25, 1, {}}, {-3, 0, {}},
  };
  for (const Case& c : cases) {
    Statement("");
    StatementFigures f = Figures();
    f.type = c.type;
    f.view = c.view;
    f.grossIncome = g;
    f.netIncome = n;
    f.t1.amount[kCcaClass51Gain] = 5000;
    AddStatementResultsLines(set_, f);
    EXPECT_EQ(NonZero(), c.expected) << "type " << c.type << " view " << c.view;
    const bool listed = !c.expected.empty();
    if (c.type >= 0 && c.type < kStatementTypes) {
      EXPECT_EQ(set_->typeRows[c.type].third[c.view], listed ? 5000 : 0) << "type " << c.type;
    }
  }
}

TEST_F(StatementResultsTest, FishingSlipsOfTheStatement) {
  struct Case {
    const char* what;
    std::string items;
    int64_t taxDeducted, fishIncome;
    bool eiWarning, cppWarning;
  };
  const std::string fish = StreamItem(12724, "1000.00") + StreamItem(12724, "-200.00");
  const Case cases[] = {
      // Code 5 of 0: no Fish-Income reaches entry 120.
      {"code 5 of 0", StreamItem(12775, "0.00 5") + fish, 0, 0, false, false},
      // Code 5 of 50.00: the Fish-Income entries floored: 1,000.00 + 0.
      {"code 5", StreamItem(12775, "50.00 5") + fish, 5000, 100000, false, false},
      // Code 1 (30.00) above code 2 (20.00).
      {"code 1 above code 2", StreamItem(12775, "30.00 1") + StreamItem(12775, "20.00 2"), 0, 0, true, false},
      // Code 3 (1,500.00) above the gross income of 1,000.00.
      {"code 3 above gross", StreamItem(12775, "1500.00 3"), 0, 0, false, true},
  };
  for (const Case& c : cases) {
    Statement(c.items);
    StatementFigures f = Figures();
    f.type = 4;
    f.grossIncome = 100000;
    AddStatementResultsLines(set_, f);
    EXPECT_EQ(R(kResT4fTaxDeducted), c.taxDeducted) << c.what;
    EXPECT_EQ(R(kResPensionIncomeTaxDeducted), c.fishIncome) << c.what;
    EXPECT_EQ(P().WarningCounters[kWarnEiEmploymentInsurancePremiumsExceeding], c.eiWarning ? 1 : 0) << c.what;
    EXPECT_EQ(P().EfileReasons[0][kReasonEiEmploymentInsurancePremiumsExceed], c.eiWarning ? 1 : 0) << c.what;
    EXPECT_EQ(P().WarningCounters[kWarnCppQppCanadaQuebecPension13], c.cppWarning ? 1 : 0) << c.what;
    EXPECT_EQ(P().EfileReasons[1][kReasonCppQppCanadaQuebecPension], c.cppWarning ? 1 : 0) << c.what;
  }
}

TEST_F(StatementResultsTest, QuebecBusinessLossCountsWhereItBelongs) {
  struct Case {
    const char* what;
    std::string items;
    uint32_t residence;
    int64_t loss;
  };
  const Case cases[] = {
      {"no Jurisdict.bu, Ontario resident", "", 6, 0},
      {"no Jurisdict.bu, Quebec resident", "", 1, -40000},
      {"Jurisdict.bu Quebec, Ontario resident", StreamItem(12521, "30 1"), 6, -40000},
      {"Jurisdict.bu Ontario, Quebec resident", StreamItem(12521, "30 6"), 1, 0},
  };
  for (const Case& c : cases) {
    Statement(c.items);
    P().IdNumbers[kIdValueProvResidence] = c.residence;
    StatementFigures f = Figures();
    f.view = 1;
    f.netIncome = -40000;
    AddStatementResultsLines(set_, f);
    EXPECT_EQ(R(kResAmountBusinessStatements), c.loss) << c.what;
  }
}

TEST_F(StatementResultsTest, InventoryAdjustmentAndCapitalCostAllowanceShares) {
  struct Case {
    const char* what;
    std::string items;
    int64_t adjustment;  // AR(V, S)
  };
  const Case cases[] = {
      // V 333.33 at share 0.5: 16,666.5 -> 16,667.
      {"computed", "", 16667},
      {"InventoryAdj code 4", StreamItem(12732, "100.00 4"), 0},
      {"Net-Inc-Opt", StreamItem(12953, "500.00"), 0},
  };
  for (const Case& c : cases) {
    for (int view = 0; view < 2; ++view) {
      Statement(c.items);
      StatementFigures f = Figures();
      f.type = 5;
      f.view = view;
      f.share = 0.5;
      f.inventoryAdjustment = 33333;
      // T1 CCA 1,000.01 and eligible allowance 200.00, T2 CCA 50.00, T3 CCA 10.00.
      f.t1.amount[kCcaClaimed] = 100001;
      f.t1.amount[kCcaEligibleAllowance] = 20000;
      f.t2.amount[kCcaClaimed] = 5000;
      f.t3.amount[kCcaClaimed] = 1000;
      AddStatementResultsLines(set_, f);
      EXPECT_EQ(R(view == 0 ? kResFedComputedInventoryAdjustmentFirst : kResQueComputedInventoryAdjustmentFirst),
                c.adjustment)
          << c.what << " view " << view;
      // (100,001 + 20,000) x 0.5 = 60,000.5 -> 60,001.
      EXPECT_EQ(R(view == 0 ? kResFedFarmingCcaPlusEligible : kResQueFarmingCcaPlusEligible), 60001) << c.what;
      // Quebec CCA: 100,001 x 0.5 = 50,000.5 -> 50,001, + 1,000 + 5,000.
      EXPECT_EQ(R(kResQueStatementCca), view == 1 ? 56001 : 0) << c.what;
    }
  }
}

}  // namespace
