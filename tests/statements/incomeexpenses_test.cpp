// The income and expense sides of one statement: gross income and profit,
// the inventories, costs and reserves behind them, the total expenses with
// their business-use rates, and the income lines the output kinds ask for.
// Each test builds one statement section, stands a document on it and reads
// the routines' results and the lines a recording writer received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "statements/statementexpenses.h"
#include "statements/statementincome.h"
#include "tests/statements/recording_writer.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;

using statementtest::RecordingWriter;
using statementtest::Written;


using Items = std::vector<std::pair<uint16_t, std::string>>;

// Variables of the statement section.
constexpr uint16_t kIncome = 12004, kExpenses = 12727, kClaim = 12728, kCostSales = 12726, kInventory = 12725,
                   kWorkInProgress = 13417, kReserve = 13419, kDiscounts = 13550, kCrop = 12720, kFishIncome = 12724,
                   kFishExpenses = 12730, kShareOverride = 13570, kProgramPayment = 13649;

struct Income {
  int64_t gross, profit;
};
struct ExpenseArgs {
  uint32_t output = 0;
  int64_t vehicle = 0, labour = 0, labourPersonal = 0, j1 = 0, j2 = 0, gross = 0;
  CcaTotals cca{};
  bool scheduleOnly = false;
};
struct Expenses {
  int64_t total, accumulator, rentalPart, quebec51;
};

class IncomeExpensesTest : public ::testing::Test {
 protected:
  // Builds statement type with the items (a 9942 item is the note of the
  // item before it) and stands the document on it.
  void Load(int type, const Items& items) {
    StreamBuilder b;
    b.Item(9998, "35").Item(12002, std::to_string(type));
    for (const auto& [code, text] : items) b.Item(code, text);
    stream_ = b.Item(9999, "").Bytes();
    set_.reset();
    ctx_.reset();
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ASSERT_TRUE(doc_->FindSection(35, kFindSectionFirst));
    ctx_ = std::make_unique<cClientCtx>(1, 2005, doc_.get());
    int32_t* const tables[kContextCounterTables] = {nullptr, nullptr, nullptr, nullptr, nullptr, fed_, que_};
    ctx_->BindCounters(tables);
    ctx_->writerSlot = &slot_;
    slot_ = &writer_;
    set_ = std::make_unique<cStatementSet>(nullptr, ctx_.get());
    StatementWork& w = set_->work;
    w.farming = type == 5 || type == 8 || type == 17 || type == 18 || type == 23 || type == 24;
    w.programFarming = type >= 17 && type != 19 && type != 20 && type != 21 && type != 22 && type <= 24;
    w.fishing = type == 4;
    w.rental = type == 7;
    w.professional = type == 2;
    w.commission = type == 3;
    w.other = !w.farming && !w.fishing && !w.rental && !w.professional && !w.commission;
  }
  void QuebecPass() { ctx_->SetQuebecMode(1); }

  Income CalcIncome(uint32_t output = 0, const CcaTotals& cca = CcaTotals{}) {
    Income r{-1, -1};
    CalcStatementIncome(set_.get(), output, &r.gross, &r.profit, &cca);
    return r;
  }

  Expenses CalcExpenses(const ExpenseArgs& a = ExpenseArgs()) {
    Expenses r{-1, 0, -1, 0};
    CalcStatementExpenses(set_.get(), a.output, &r.total, &r.accumulator, &r.rentalPart, a.vehicle, &a.cca,
                          a.labour, a.labourPersonal, a.j1, a.j2, &r.quebec51, a.gross, nullptr, nullptr,
                          a.scheduleOnly, nullptr);
    return r;
  }

  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::unique_ptr<cStatementSet> set_;
  RecordingWriter writer_;
  cFormWriter* slot_ = nullptr;
  int32_t fed_[kEfileReasonCount] = {};
  int32_t que_[kEfileReasonCount] = {};
};

// ---- The figures the issue names ----

TEST_F(IncomeExpensesTest, BusinessSalesAndExpensesGiveGrossIncomeAndTotal) {
  // 50,000.00 of sales (code 1) and 20,000.00 of expenses (code 9, no own
  // use, so a rate of 1.0): G = P = 5,000,000 cents, T = 2,000,000 cents.
  Load(1, {{kIncome, "50000.00 1"}, {kExpenses, "20000.00 9"}});
  const Income in = CalcIncome();
  EXPECT_EQ(in.gross, 5000000);
  EXPECT_EQ(in.profit, 5000000);
  EXPECT_EQ(CalcExpenses({.gross = in.gross}).total, 2000000);

  // The federal page: sales at 200 and 8299; adjusted sales at 8000.
  CalcIncome(kStmtOutFederalPage);
  EXPECT_EQ(writer_.Amounts(200), std::vector<int64_t>{5000000});
  EXPECT_EQ(writer_.Amounts(8000), std::vector<int64_t>{5000000});
  EXPECT_EQ(writer_.Amounts(8299), std::vector<int64_t>{5000000});
  EXPECT_TRUE(writer_.Amounts(8519).size() == 1 && writer_.Amounts(8519)[0] == 5000000);
}

TEST_F(IncomeExpensesTest, RentalPersonalUseIsAQuarterOfTheExpenses) {
  // Own use 25 %; expenses 4,000.00 (code 9) + 1,000.00 (code 1) = 500,000
  // cents taken whole.  Personal part U = 25 % of 400,000 + 25 % of 100,000
  // = 100,000 + 25,000 = 125,000 (line 9949); total T = 500,000 - 125,000 =
  // 375,000.
  Load(7, {{kExpenses, "4000.00 9"}, {kExpenses, "1000.00 1"}});
  set_->work.ownUseShare = 0.25;
  const Expenses e = CalcExpenses({.output = kStmtOutFederalPage});
  EXPECT_EQ(e.total, 375000);
  EXPECT_EQ(writer_.Amounts(9949), std::vector<int64_t>{125000});
  EXPECT_EQ(writer_.Amounts(811), std::vector<int64_t>{500000});  // S, before the personal part
  EXPECT_EQ(e.accumulator, 100000);                                // code 1 is gathered
}

TEST_F(IncomeExpensesTest, RentalPersonalPartAboveTheTotalGivesNoExpenses) {
  struct Case {
    const char* name;
    Items items;
    int64_t labour, labourPersonal, U;
  };
  const Case cases[] = {
      // T = 300.00 of repairs + labour 0 = 30,000; U = labour personal part 50,000.
      {"labour personal part", {{kExpenses, "300.00 9"}}, 0, 50000, 50000},
      // Code 1 claimed at 0 %: its 1,000.00 is all personal (U = 100,000);
      // a -1,000.00 code-9 entry brings T to 0.
      {"personal entry", {{kClaim, "0 1"}, {kExpenses, "1000.00 1"}, {kExpenses, "-1000.00 9"}}, 0, 0, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(7, c.items);
    writer_.log.clear();
    const Expenses e = CalcExpenses({.output = kStmtOutFederalPage, .labour = c.labour,
                                     .labourPersonal = c.labourPersonal});
    EXPECT_EQ(e.total, 0);
    EXPECT_EQ(writer_.Amounts(9949), std::vector<int64_t>{c.U});
  }
}

// ---- Faults mended ----

TEST_F(IncomeExpensesTest, ClaimRatesAreHeldBetweenNoneAndAll) {
  struct Case {
    const char* claim;
    const char* expense;
    int64_t total;
    int32_t negatives;
  };
  const Case cases[] = {
      {"80 9", "1000.00 9", 80000, 0},    // 80 % of 100,000
      {"150 9", "1000.00 9", 100000, 0},  // 150 % held at 100 %: never more than paid
      {"-20 9", "1000.00 9", 0, 0},       // -20 % held at 0: no negative expense, no diagnostic
      {"80 4", "1000.00 4", 50000, 0},    // meals stay at 50 % whatever is claimed
      {"80 11", "1000.00 11", 50000, 0},
      {"80 56", "1000.00 56", 50000, 0},
      {"80 -1", "1000.00 9", 100000, 0},  // a claim under no code changes no rate
      {"80 70", "1000.00 9", 100000, 0},  // nor one beyond the codes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    Load(1, {{kClaim, c.claim}, {kExpenses, c.expense}});
    fed_[kReasonNegativeAmountBusinessExpenses] = 0;
    EXPECT_EQ(CalcExpenses().total, c.total);
    EXPECT_EQ(fed_[kReasonNegativeAmountBusinessExpenses], c.negatives);
  }
}

TEST_F(IncomeExpensesTest, CodesOutsideTheListsIndexNothing) {
  // Expenses: code 75 counts as 69; a negative code is left out.
  Load(1, {{kExpenses, "100.00 75"}, {kExpenses, "200.00 -3"}});
  EXPECT_EQ(CalcExpenses().total, 10000);

  // Income: code 30 counts in G but is on no line; a negative code is
  // left out.  Costs: codes 10 and -1 are left out, a discount of code 3
  // adds to the code-3 cost: C = 40,000 + 5,000 = 45,000.
  // Gross income = 100,000 + 20,000 = 120,000; profit = 120,000 - 45,000.
  Load(1, {{kIncome, "1000.00 1"}, {kIncome, "200.00 30"}, {kIncome, "999.00 -2"}, {kCostSales, "400.00 3"},
           {kDiscounts, "50.00 3"}, {kCostSales, "77.00 10"}, {kCostSales, "88.00 -1"}});
  const Income in = CalcIncome();
  EXPECT_EQ(in.gross, 120000);
  EXPECT_EQ(in.profit, 75000);

  // Farming income code 30 or -4: in G (code 30 only), on no line.
  Load(5, {{kCrop, "100.00 1"}, {kCrop, "50.00 30"}, {kCrop, "70.00 -4"}});
  writer_.log.clear();
  EXPECT_EQ(CalcIncome(kStmtOutFederalPage).gross, 15000);
  EXPECT_EQ(writer_.Amounts(9371), std::vector<int64_t>{10000});
}

// ---- Income ----

TEST_F(IncomeExpensesTest, IncomeRoutingInventoriesAndReserves) {
  const CcaTotals cca = [] {
    CcaTotals t{};
    t.amount[kCcaRecapture] = 10000;
    t.amount[kCcaEligibleIncome] = 20000;
    t.amount[kCcaEligibleGain] = 30000;
    return t;
  }();
  struct Case {
    const char* name;
    int type;
    Items items;
    bool bankrupt;
    int64_t gross, profit;
  };
  const Case cases[] = {
      // No entries: B = 100 + 200 + 300 dollars.
      {"no entries", 1, {}, false, 60000, 60000},
      // Rental: B is the eligible capital gain only.
      {"rental base", 7, {}, false, 30000, 30000},
      // Code 4 goes to B, code 5 nowhere: 60,000 + 1,000 + 500 (code 1).
      {"income codes", 1, {{kIncome, "10.00 4"}, {kIncome, "20.00 5"}, {kIncome, "5.00 1"}}, false, 61500, 61500},
      // Opening inventory: the later code-1 entry (1,500) wins across
      // fields; C = 1,500 + 2,000 (code 1 cost) - 500 (closing) = 3,000;
      // reserves 100 + 50; gross = 10,000 + 150 + 600 = 10,750 dollars,
      // profit = 10,750 - 3,000.
      {"inventories",
       1,
       {{kInventory, "1000.00 1"}, {kWorkInProgress, "1500.00 1"}, {kCostSales, "2000.00 1"},
        {kInventory, "500.00 2"}, {kReserve, "100.00 13"}, {kReserve, "50.00 16"}, {kIncome, "10000.00 1"}},
       false,
       1075000,
       775000},
      // Bankrupt: the reserves are left out (150 dollars less).
      {"bankrupt",
       1,
       {{kReserve, "100.00 13"}, {kReserve, "50.00 16"}, {kIncome, "10000.00 1"}},
       true,
       1060000,
       1060000},
      // Farming: 8,000 of crops less C of 1,000, plus B 600: profit = gross.
      {"farming", 5, {{kCrop, "8000.00 1"}, {kCostSales, "1000.00 1"}}, false, 760000, 760000},
      // The code-1 override sets both, even to 0; code 2 is ignored.
      {"override", 1, {{kIncome, "100.00 1"}, {kShareOverride, "0 1"}, {kShareOverride, "77.00 2"}}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.type, c.items);
    if (c.bankrupt) doc_->PersonIntegers()[3] = 1;
    const Income in = CalcIncome(0, cca);
    EXPECT_EQ(in.gross, c.gross);
    EXPECT_EQ(in.profit, c.profit);
  }
}

TEST_F(IncomeExpensesTest, FederalIncomeLines) {
  // Farming page: crops 8,000 on 9371; the "D9" cost pair and 9600 =
  // R - C + B = -1,000.
  Load(5, {{kCrop, "8000.00 1"}, {kCostSales, "1000.00 1"}});
  CalcIncome(kStmtOutFederalPage);
  EXPECT_EQ(writer_.Amounts(9371), std::vector<int64_t>{800000});
  EXPECT_EQ(writer_.Amounts(206), std::vector<int64_t>{-100000});
  EXPECT_EQ(writer_.Amounts(9600), std::vector<int64_t>{-100000});
  EXPECT_EQ(writer_.Amounts(9659), std::vector<int64_t>{700000});

  // Professional page: 211 = sales written less the returns pair (203):
  // 1,000 - 50.
  Load(2, {{kIncome, "1000.00 1"}, {kCostSales, "50.00 5"}});
  writer_.log.clear();
  CalcIncome(kStmtOutFederalPage);
  EXPECT_EQ(writer_.Amounts(2203), std::vector<int64_t>{5000});
  EXPECT_EQ(writer_.Amounts(211), std::vector<int64_t>{95000});

  // Filing a gross income of 0 sends one dollar.
  Load(1, {});
  writer_.log.clear();
  CalcIncome(kStmtOutFederalFiling);
  EXPECT_EQ(writer_.Amounts(8299), std::vector<int64_t>{100});
  Load(5, {});
  writer_.log.clear();
  CalcIncome(kStmtOutFederalFiling);
  EXPECT_EQ(writer_.Amounts(9659), std::vector<int64_t>{100});

  // Fishing lines 300-305 are page lines only.
  Load(4, {{kFishIncome, "300.00 1"}, {kFishIncome, "40.00 8"}});
  writer_.log.clear();
  CalcIncome(kStmtOutFederalFiling);
  EXPECT_TRUE(writer_.Amounts(300).empty());
  CalcIncome(kStmtOutFederalPage);
  EXPECT_EQ(writer_.Amounts(300), std::vector<int64_t>{30000});
  EXPECT_EQ(writer_.Amounts(305), std::vector<int64_t>{4000});
}

TEST_F(IncomeExpensesTest, QuebecPageLines) {
  // TP-80 (base 2000): sales G = 1,000; returns A4 100 + A5 50 + I6 20 = s
  // 170 (at 2118 and 118); AG = 1,000 - 170 = 830, the gross income at
  // 2130; costs c = I1 200 + A1 300 = 500; I2 100; C = 200 + 300 - 100 =
  // 400 (at 2146 and 146); gross profit 830 - 400 = 430.
  Load(1, {{kIncome, "1000.00 1"}, {kCostSales, "100.00 4"}, {kCostSales, "50.00 5"}, {kInventory, "20.00 6"},
           {kCostSales, "300.00 1"}, {kInventory, "200.00 1"}, {kInventory, "100.00 2"}});
  QuebecPass();
  set_->work.quebecFieldBase = 2000;
  const Income in = CalcIncome(kStmtOutQuebecPage);
  EXPECT_EQ(in.gross, 83000);
  const std::pair<uint16_t, int64_t> lines[] = {{2110, 100000}, {2118, 17000}, {118, 17000}, {2120, 83000},
                                                {2130, 83000},  {2142, 50000}, {2144, 10000}, {2146, 40000},
                                                {146, 40000},   {2148, 43000}};
  for (const auto& [field, amount] : lines) EXPECT_EQ(writer_.Amounts(field), std::vector<int64_t>{amount}) << field;

  // TP-128 (base 1000): G + B, the eligible capital gain, at 1110 only.
  Load(7, {{kIncome, "500.00 1"}});
  QuebecPass();
  set_->work.quebecFieldBase = 1000;
  writer_.log.clear();
  CcaTotals cca{};
  cca.amount[kCcaEligibleGain] = 3000;
  CalcIncome(kStmtOutQuebecPage, cca);
  ASSERT_EQ(writer_.log.size(), 1u);
  EXPECT_EQ(writer_.Amounts(1110), std::vector<int64_t>{53000});
}

TEST_F(IncomeExpensesTest, QuebecFilingOfSeveralOtherCosts) {
  // Two code-6 costs: description "DIVERS" and their sum, 100 + 200 dollars.
  Load(1, {{kCostSales, "100.00 6"}, {9942, "Freight"}, {kCostSales, "200.00 6"}, {9942, "Tools"}});
  QuebecPass();
  CalcIncome(kStmtOutQuebecFiling);
  EXPECT_EQ(writer_.Descriptions(), std::vector<std::string>{"14A:DIVERS"});
  EXPECT_EQ(writer_.Amounts(140), std::vector<int64_t>{30000});

  // One: its own description.
  Load(1, {{kCostSales, "100.00 6"}, {9942, "Freight"}});
  QuebecPass();
  writer_.log.clear();
  CalcIncome(kStmtOutQuebecFiling);
  EXPECT_EQ(writer_.Descriptions(), std::vector<std::string>{"14A:Freight"});
}

TEST_F(IncomeExpensesTest, OtherIncomeLines) {
  // Entries of code 4 (one with a description, one without: "98"), then
  // a, c and d; a negative e is neither written nor added.
  Load(1, {{kIncome, "10.00 4"}, {9942, "Rebate"}, {kIncome, "20.00 4"}, {kIncome, "99.00 1"}});
  outOtherIncomeLines(set_.get(), kStmtOutFederalPage, 4, kIncome, 205, 8230, 300, 0, 500, 700, -900);
  EXPECT_EQ(writer_.Amounts(8230), (std::vector<int64_t>{1000, 2000, 300, 500, 700}));
  std::vector<std::string> codes;
  for (const Written& w : writer_.log)
    if (w.field == 205) codes.push_back(w.kind == 'K' ? "K" + std::to_string(w.amount) : w.text);
  EXPECT_EQ(codes, (std::vector<std::string>{"Rebate", "98", "HK", "HN", "K72013"}));

  // Quebec filing: the total only, 10 + 20 + 3 + 5 + 7 dollars (e left out).
  writer_.log.clear();
  outOtherIncomeLines(set_.get(), kStmtOutQuebecFiling, 4, kIncome, 0, 128, 300, 0, 500, 700, -900);
  EXPECT_EQ(writer_.Amounts(128), std::vector<int64_t>{4500});
  EXPECT_EQ(writer_.log.size(), 1u);
}

TEST_F(IncomeExpensesTest, UnknownProgramPaymentCodeIsCountedAndAddsNothing) {
  // Type 17: program farming.  Code 3 is not a program code: counted in
  // the walks of fields 2 and 5 of the income, then once in the expenses.
  Load(17, {{kProgramPayment, "-100.00 3"}});
  EXPECT_EQ(CalcIncome().gross, 0);
  EXPECT_EQ(fed_[kReasonInvalidPaymentCodeCaisPurposes], 2);
  EXPECT_EQ(CalcExpenses().total, 0);
  EXPECT_EQ(fed_[kReasonInvalidPaymentCodeCaisPurposes], 3);

  // A program code: a repaid (negative) payment is an expense, a positive
  // one is not.
  Load(17, {{kProgramPayment, "-100.00 401"}, {kProgramPayment, "250.00 402"}});
  EXPECT_EQ(CalcExpenses().total, 10000);
  EXPECT_EQ(fed_[kReasonInvalidPaymentCodeCaisPurposes], 3);
}

// ---- Expenses ----

TEST_F(IncomeExpensesTest, ExpenseRatesAndFields) {
  struct Case {
    const char* name;
    int type;
    Items items;
    double ownUse;
    int64_t total;
  };
  const Case cases[] = {
      // Without a claim: 1 - own use = 60 % of 1,000.
      {"own use", 1, {{kExpenses, "1000.00 9"}}, 0.4, 60000},
      // Own use above 1: rate 0, nothing counts.
      {"own use above all", 1, {{kExpenses, "1000.00 9"}}, 1.2, 0},
      // Fishing: code 9 lowers the total: 500 - 200.
      {"fishing code 9", 4, {{kFishExpenses, "500.00 1"}, {kFishExpenses, "200.00 9"}}, 0.0, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.type, c.items);
    set_->work.ownUseShare = c.ownUse;
    EXPECT_EQ(CalcExpenses().total, c.total);
  }
}

TEST_F(IncomeExpensesTest, AmountsOfOtherCalculationsWithoutEntries) {
  ExpenseArgs a;
  a.cca.amount[kCcaClaimed] = 100000;
  a.cca.amount[kCcaEligibleAllowance] = 20000;
  a.cca.amount[kCcaTerminalLoss] = 30000;
  a.vehicle = 40000;
  a.j1 = 5000;
  a.j2 = 6000;
  a.labour = 70000;
  a.labourPersonal = 10000;
  // Business: 1,000 + 200 + 300 + 400 + 50 + 60 + labour business part 600.
  Load(1, {});
  EXPECT_EQ(CalcExpenses(a).total, 261000);
  // Rental: only the labour, less its personal part: 700 - 100.
  Load(7, {});
  EXPECT_EQ(CalcExpenses(a).total, 60000);
}

TEST_F(IncomeExpensesTest, QuebecPassCode51AndNegativeEntries) {
  // Code 51 goes wholly to the Quebec accumulator, not to the total.
  Load(1, {{kExpenses, "1000.00 51"}, {kExpenses, "50.00 9"}});
  QuebecPass();
  const Expenses e = CalcExpenses();
  EXPECT_EQ(e.quebec51, 100000);
  EXPECT_EQ(e.total, 5000);

  // A negative entry is counted (table 5 federal, 6 Quebec) and still
  // lowers the total; a schedule-only statement counts nothing.
  Load(1, {{kExpenses, "100.00 9"}, {kExpenses, "-30.00 8"}});
  EXPECT_EQ(CalcExpenses().total, 7000);
  EXPECT_EQ(fed_[kReasonNegativeAmountBusinessExpenses], 1);
  QuebecPass();
  CalcExpenses();
  EXPECT_EQ(que_[kReasonNegativeAmountBusinessExpenses], 1);
  CalcExpenses({.scheduleOnly = true});
  EXPECT_EQ(que_[kReasonNegativeAmountBusinessExpenses], 1);
  EXPECT_EQ(fed_[kReasonNegativeAmountBusinessExpenses], 1);
}

TEST_F(IncomeExpensesTest, VehicleAmountOfTheStatement) {
  // Federal: E23 + E24 + V; Quebec: E12 + V.  Rental: the sum times
  // 1 - r12 with own use 25 %: 25 % of (100 + 50 + 10).
  Load(1, {{kExpenses, "100.00 23"}, {kExpenses, "50.00 24"}, {kExpenses, "30.00 12"}});
  CalcExpenses({.vehicle = 1000});
  EXPECT_EQ(set_->work.vehicleAmount, 16000);
  QuebecPass();
  CalcExpenses({.vehicle = 1000});
  EXPECT_EQ(set_->work.vehicleAmount, 4000);
  Load(7, {{kExpenses, "100.00 23"}, {kExpenses, "50.00 24"}});
  set_->work.ownUseShare = 0.25;
  CalcExpenses({.vehicle = 1000});
  EXPECT_EQ(set_->work.vehicleAmount, 4000);
}

}  // namespace
