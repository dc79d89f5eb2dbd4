// The farming item tables and the farming program statement's income and
// expense rows, summary, partnership and identification blocks and its two
// middle pages.  Amounts are cents; every expectation is worked out by hand
// in its comment (entry amounts rounded half away from zero to dollars).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "person/diagcounters.h"
#include "statements/farmprogram/caiscodes.h"
#include "statements/farmprogram/caispages.h"
#include "statements/farmprogram/caissections.h"
#include "statements/farmprogram/farmitems.h"
#include "tests/statements/recording_writer.h"
#include "tests/support/stream_builder.h"

namespace {

using statementtest::Written;
using testsupport::StreamBuilder;
using Items = std::vector<std::pair<uint16_t, std::string>>;

constexpr uint16_t kSales = 10014, kPurchaseRecord = 10015, kCommodity = 13648, kPurchases = 13644,
                   kProgramPayment = 13649, kOtherFarmIncome = 13658, kFarmExpense = 13656,
                   kOtherFarmExpense = 13551, kReserve = 13419, kNote = 9942, kGroupStart = 9988, kGroupEnd = 9989,
                   kBusinessId = 13635, kOwnerOv = 13626, kBusPartner = 12302, kFirstName = 13960,
                   kPartnerSin = 11038, kBusPin = 13628, kBusNumber = 13616, kStreet = 13611, kCity = 13612,
                   kProvince = 13613, kPostCode = 13614, kCaisPin = 13740, kFarmArea = 13636,
                   kFarmOperation = 13640, kFarmingInfo = 13652, kAmountN = 13653, kHomeOffExp = 13435,
                   kHomeOwnUse = 13436;

// The shared recording writer, with the marks and the group boundaries.
class Writer : public statementtest::RecordingWriter {
 public:
  void PutMark(uint16_t field) override { log.push_back({'M', field, 0, ""}); }
  void BeginGroup(uint32_t group) override { log.push_back({'G', 0, group, ""}); }
  void EndGroup(uint32_t group) override { log.push_back({'E', 0, group, ""}); }

  std::vector<std::string> Texts(uint16_t field) const {
    std::vector<std::string> out;
    for (const Written& w : log)
      if (w.kind == 'T' && w.field == field) out.push_back(w.text);
    return out;
  }
  int Count(char kind, uint16_t field) const {
    int n = 0;
    for (const Written& w : log) n += w.kind == kind && w.field == field;
    return n;
  }
  bool HasGroup(int64_t group) const {
    for (const Written& w : log)
      if (w.kind == 'G' && w.amount == group) return true;
    return false;
  }
  // The writes that are neither group boundaries nor page fields.
  size_t Fields() const {
    size_t n = 0;
    for (const Written& w : log) n += w.kind != 'G' && w.kind != 'E';
    return n;
  }
};

class CaisWritersTest : public ::testing::Test {
 protected:
  // Builds the client's own address (section 73) and a statement of type
  // with the items, reads the client data and stands on the statement.
  void Load(const Items& items, int type = 17, const Items& client = {}) {
    StreamBuilder b;
    if (!client.empty()) {
      b.Item(9998, "73");
      for (const auto& [code, text] : client) b.Item(code, text);
      b.Item(9999, "");
    }
    b.Item(9998, "35").Item(12002, std::to_string(type));
    for (const auto& [code, text] : items) b.Item(code, text);
    stream_ = b.Item(9999, "").Bytes();
    set_.reset();
    ctx_.reset();
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    doc_->Walk({}, {}, nullptr);
    ASSERT_TRUE(doc_->FindSection(35, kFindSectionFirst));
    ctx_ = std::make_unique<cClientCtx>(1, 2005, doc_.get());
    int32_t* const tables[kContextCounterTables] = {nullptr, nullptr, nullptr, nullptr, nullptr, reasons_.data(),
                                                    nullptr};
    reasons_.fill(0);
    ctx_->BindCounters(tables);
    ctx_->writerSlot = &slot_;
    slot_ = &writer_;
    writer_.log.clear();
    set_ = std::make_unique<cStatementSet>(nullptr, ctx_.get());
  }

  // Gives the set one statement entry of type and returns it.
  StatementEntry& Entry(int16_t type = 17) {
    set_->list = static_cast<StatementEntry*>(std::calloc(1, sizeof(StatementEntry)));
    set_->entryCount = 1;
    set_->list[0].type = type;
    return set_->list[0];
  }

  int32_t Reason(int32_t entry) const { return reasons_[static_cast<size_t>(entry)]; }

  Writer writer_;
  cFormWriter* slot_ = nullptr;
  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::unique_ptr<cStatementSet> set_;
  std::array<int32_t, 400> reasons_{};
};

using Amounts = std::vector<int64_t>;

// ---- The farming item tables ----

TEST(FarmItems, TablesHoldEveryRowOnceWithTheirFieldCounts) {
  ASSERT_EQ(kFarmCommodityRowCount, 271u);
  ASSERT_EQ(kFarmPaymentRowCount, 43u);
  std::set<int> codes;
  int crop = 0, livestock = 0, commodity = 0, none = 0;
  for (size_t i = 0; i < kFarmCommodityRowCount; ++i) {
    const FarmCommodityRow& r = kFarmCommodityRows[i];
    codes.insert(r.code);
    crop += r.field == 12720;
    livestock += r.field == 12721;
    commodity += r.field == 12722;
    none += r.field == 0;
  }
  EXPECT_EQ(codes.size(), 271u);
  EXPECT_EQ(crop, 202);
  EXPECT_EQ(livestock, 40);
  EXPECT_EQ(commodity, 28);
  EXPECT_EQ(none, 1);
  codes.clear();
  for (size_t i = 0; i < kFarmPaymentRowCount; ++i) codes.insert(kFarmPaymentRows[i].code);
  EXPECT_EQ(codes.size(), 43u);
  // The rows are not sorted: a bisection would miss codes.
  for (size_t i = 0; i < kFarmCommodityRowCount; ++i)
    EXPECT_TRUE(LookupFarmItem(kFarmCommodityRows[i].code, kFarmTableCommodities, nullptr, nullptr, nullptr));
  for (size_t i = 0; i < kFarmPaymentRowCount; ++i)
    EXPECT_TRUE(LookupFarmItem(kFarmPaymentRows[i].code, kFarmTablePayments, nullptr, nullptr, nullptr));
}

TEST(FarmItems, LookupGivesTheRowOrNothing) {
  struct Case {
    int32_t code, table;
    bool found;
    uint16_t field;
    uint32_t index, category;
  };
  const Case cases[] = {
      {46, kFarmTableCommodities, true, 12720, 16, kFarmCategoryFeed},
      {310, kFarmTableCommodities, true, 0, 0, kFarmCategoryFeed},
      {129, kFarmTableCommodities, true, 12720, 14, 0},
      {3, kFarmTableCommodities, true, 12720, 3, kFarmCategorySeed},
      {763, kFarmTableCommodities, true, 12721, 4, kFarmCategoryLivestock},
      {410, kFarmTablePayments, true, 13658, 5, 0},
      {1410, kFarmTablePayments, true, 13658, 7, 0},
      {2410, kFarmTablePayments, true, 13658, 7, 0},
      {435, kFarmTablePayments, true, 13658, 4, 0},
      // A commodity code with table 2, a program code with table 1.
      {3, kFarmTablePayments, false, 0, 0, 0},
      {401, kFarmTableCommodities, false, 0, 0, 0},
      // Program codes that have no payment row; codes in no commodity row.
      {484, kFarmTablePayments, false, 0, 0, 0},
      {488, kFarmTablePayments, false, 0, 0, 0},
      {75, kFarmTableCommodities, false, 0, 0, 0},
      {232, kFarmTableCommodities, false, 0, 0, 0},
      // Codes past 16 bits are not cut down to a code of the tables.
      {65536 + 46, kFarmTableCommodities, false, 0, 0, 0},
      {65536 + 410, kFarmTablePayments, false, 0, 0, 0},
      {-1, kFarmTableCommodities, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    uint16_t field = 99;
    uint32_t index = 99, category = 99;
    EXPECT_EQ(LookupFarmItem(c.code, c.table, &field, &index, &category), c.found) << c.code;
    EXPECT_EQ(field, c.field) << c.code;
    EXPECT_EQ(index, c.index) << c.code;
    EXPECT_EQ(category, c.category) << c.code;
  }
}

TEST(FarmItems, ProgramCodeSetSeparatesCommoditiesFromPayments) {
  EXPECT_EQ(CaisProgramCodeCount, 294u);
  EXPECT_TRUE(FindCodeFlags(2, CaisProgramCodes, CaisProgramCodeCount, 1));
  EXPECT_TRUE(FindCodeFlags(2, CaisProgramCodes, CaisProgramCodeCount, 2));
  EXPECT_FALSE(FindCodeFlags(401, CaisProgramCodes, CaisProgramCodeCount, 1));
  EXPECT_TRUE(FindCodeFlags(401, CaisProgramCodes, CaisProgramCodeCount, 2));
  EXPECT_FALSE(FindCodeFlags(9661, CaisProgramCodes, CaisProgramCodeCount, -1));
  EXPECT_FALSE(FindCodeFlags(400, CaisProgramCodes, CaisProgramCodeCount, -1));
}

// ---- Commodity items and program payments ----

TEST_F(CaisWritersTest, CommoditySalesAreWholeDollarsOfAcceptedCodes) {
  // 1250 dollars of code 46; "12.75" reads as 12 dollars; code 401 is a
  // program code, refused as a commodity (reason 114); 30,000,000 dollars
  // is 3,000,000,000 cents, past 32 bits.
  Load({{kSales, "1250 46"}, {kSales, "12.75 2"}, {kSales, "99 401"}, {kSales, "30000000 60"}, {kSales, "x 60"}});
  EXPECT_EQ(WriteCaisCommodityItems(set_.get(), 2, 6, 0, kCaisPrint), 125000 + 1200 + 3000000000LL);
  EXPECT_EQ(writer_.Amounts(9950), (Amounts{125000, 1200, 3000000000LL}));
  EXPECT_EQ(writer_.log[0].kind, 'K');
  EXPECT_EQ(writer_.log[0].field, 221);
  EXPECT_EQ(writer_.log[0].amount, 181046);
  EXPECT_EQ(writer_.log[1].field, 223);
  EXPECT_EQ(writer_.log[1].amount, 181046);
  EXPECT_EQ(Reason(kReasonInvalidCommoditySalesCodeCais), 1);

  // Filing: the amount under the commodity code; the total is the same.
  writer_.log.clear();
  EXPECT_EQ(WriteCaisCommodityItems(set_.get(), 2, 6, 0, kCaisFile), 125000 + 1200 + 3000000000LL);
  EXPECT_EQ(writer_.Amounts(46), (Amounts{125000}));
  EXPECT_EQ(writer_.Amounts(2), (Amounts{1200}));
  EXPECT_EQ(writer_.Amounts(9950), Amounts{});
  EXPECT_EQ(Reason(kReasonInvalidCommoditySalesCodeCais), 2);
}

TEST_F(CaisWritersTest, CommodityPurchasesOf46ComeFromTheCommodityGroups) {
  // A purchase record of code 46 is left to the Commodity groups; code 60
  // of 300 dollars is written; code 5 is in no list (reason 115).  Groups
  // of code 46: 100.40 -> 100, 200.60 -> 201, total 301 dollars; a third
  // group of code 46 without purchases still writes its code columns.
  Load({{kPurchaseRecord, "500 46"},
        {kPurchaseRecord, "300 60"},
        {kPurchaseRecord, "10 5"},
        {kCommodity, "46"},
        {kGroupStart, "115"},
        {kPurchases, "100.40"},
        {kGroupEnd, ""},
        {kCommodity, "60"},
        {kGroupStart, "115"},
        {kPurchases, "999.00"},
        {kGroupEnd, ""},
        {kCommodity, "46"},
        {kGroupStart, "115"},
        {kPurchases, "200.60"},
        {kGroupEnd, ""},
        {kCommodity, "46"},
        {kGroupStart, "115"},
        {kGroupEnd, ""}});
  EXPECT_EQ(WriteCaisCommodityPurchases(set_.get(), 6, kCaisPrint), 30100);
  EXPECT_EQ(writer_.Count('K', 321), 3);
  EXPECT_EQ(writer_.Count('K', 323), 3);
  EXPECT_EQ(writer_.Amounts(9960), (Amounts{30100}));
  writer_.log.clear();
  EXPECT_EQ(WriteCaisCommodityItems(set_.get(), 3, 6, 0, kCaisPrint), 30000);
  EXPECT_EQ(writer_.Amounts(9960), (Amounts{30000}));
  EXPECT_EQ(Reason(kReasonInvalidCommodityPurchaseCodeCais), 1);
  writer_.log.clear();
  EXPECT_EQ(WriteCaisCommodityPurchases(set_.get(), 6, kCaisFile), 30100);
  EXPECT_EQ(writer_.Amounts(46), (Amounts{30100}));
  EXPECT_EQ(writer_.Count('K', 321), 0);
}

TEST_F(CaisWritersTest, CommodityGroupWithoutPurchasesWritesNoAmount) {
  Load({{kCommodity, "46"}, {kGroupStart, "115"}, {kGroupEnd, ""}});
  EXPECT_EQ(WriteCaisCommodityPurchases(set_.get(), 6, kCaisPrint), 0);
  EXPECT_EQ(writer_.Count('K', 321), 1);
  EXPECT_EQ(writer_.Amounts(9960), Amounts{});
}

TEST_F(CaisWritersTest, ProgramPaymentsSplitByTheirSign) {
  // 401: 500.00 received (income); 402: -200.00 repaid (expenses); 406: 0
  // in neither; 1410: 75.50 -> 76 dollars, shown and filed as 410; 400 is
  // no program code (reason 116 at each call); 484 is accepted here.
  Load({{kProgramPayment, "500.00 401"},
        {kProgramPayment, "-200.00 402"},
        {kProgramPayment, "0.00 406"},
        {kProgramPayment, "75.50 1410"},
        {kProgramPayment, "40.00 400"},
        {kProgramPayment, "10.00 484"}});
  EXPECT_EQ(WriteCaisProgramPayments(set_.get(), 2, 6, kCaisPrint), 50000 + 7600 + 1000);
  EXPECT_EQ(writer_.Amounts(9950), (Amounts{50000, 7600, 1000}));
  EXPECT_EQ(writer_.Count('I', 223), 1);
  EXPECT_EQ(writer_.Count('K', 223), 2);
  EXPECT_EQ(Reason(kReasonInvalidPaymentCodeCaisPurposes), 1);

  writer_.log.clear();
  EXPECT_EQ(WriteCaisProgramPayments(set_.get(), 3, 6, kCaisPrint), 20000);
  EXPECT_EQ(writer_.Amounts(9960), (Amounts{20000}));
  EXPECT_EQ(writer_.log[0].field, 321);
  EXPECT_EQ(writer_.log[0].amount, 182402);
  EXPECT_EQ(Reason(kReasonInvalidPaymentCodeCaisPurposes), 2);

  writer_.log.clear();
  EXPECT_EQ(WriteCaisProgramPayments(set_.get(), 2, 6, kCaisFile), 58600);
  EXPECT_EQ(writer_.Amounts(401), (Amounts{50000}));
  EXPECT_EQ(writer_.Amounts(410), (Amounts{7600}));
  EXPECT_EQ(writer_.Amounts(1410), Amounts{});
}

// ---- Other income, farm expenses, other expenses ----

TEST_F(CaisWritersTest, OtherIncomeLinesAndTheItemizedLine) {
  // Code 19: 1234.56 -> 1,235 dollars on 9540.  Code 9: 100.00 plus A2 of
  // 500.00 on 9575.  Code 3: 40.20 -> 40 dollars, without a description
  // ("98").  Code 2: nothing.  A3 300.00 ("HN"); reserve 16 of 10.05 in
  // field 261, reserve 13 of 20.00 in field 361 (both as entered).
  // T = 1235 + 100 + 40 + 500 + 300 + 10.05 + 20 = 2,205.05 dollars.
  // X = 40 + 500 + 300 + 10.05 + 20 = 870.05; filed 9600 = X - A2 = 370.05.
  Load({{kOtherFarmIncome, "1234.56 19"},
        {kOtherFarmIncome, "100.00 9"},
        {kOtherFarmIncome, "40.20 3"},
        {kOtherFarmIncome, "77.00 2"},
        {kReserve, "10.05 16"},
        {kReserve, "20.00 13"},
        {kReserve, "99.00 12"}});
  EXPECT_EQ(WriteCaisOtherIncome(set_.get(), kCaisPrint, 50000, 30000), 220505);
  EXPECT_EQ(writer_.Amounts(9540), (Amounts{123500}));
  EXPECT_EQ(writer_.Amounts(9575), (Amounts{60000}));
  EXPECT_EQ(writer_.Amounts(9600), (Amounts{4000, 30000, 1005, 2000}));
  EXPECT_EQ(writer_.Count('C', 261), 2);  // "98" and "HN"
  EXPECT_EQ(writer_.Count('K', 261), 1);  // reserve 16
  EXPECT_EQ(writer_.Count('K', 361), 1);  // reserve 13
  EXPECT_EQ(writer_.Amounts(245), (Amounts{220505}));

  writer_.log.clear();
  EXPECT_EQ(WriteCaisOtherIncome(set_.get(), kCaisFile, 50000, 30000), 220505);
  EXPECT_EQ(writer_.Amounts(9600), (Amounts{37005}));
  EXPECT_EQ(writer_.Amounts(245), Amounts{});

  writer_.log.clear();
  EXPECT_EQ(WriteCaisOtherIncome(set_.get(), 0, 50000, 30000), 220505);
  EXPECT_TRUE(writer_.log.empty());
}

TEST_F(CaisWritersTest, NothingEnteredWritesNothing) {
  Load({});
  EXPECT_EQ(WriteCaisOtherIncome(set_.get(), kCaisPrint, 0, 0), 0);
  EXPECT_EQ(WriteCaisFarmExpenses(set_.get(), kCaisPrint), 0);
  EXPECT_EQ(WriteCaisOtherExpenses(set_.get(), kCaisPrint, 0, 0, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(writer_.Fields(), 0u);
}

TEST_F(CaisWritersTest, FarmExpensesItemizeCode28OnThePrintOnly) {
  // Code 28: 45.67 listed as entered (4567) and counted as 46 dollars;
  // code 3: 300.49 -> 300 on 9661; code 5: nothing.  T = 346 dollars.
  Load({{kFarmExpense, "45.67 28"}, {kNote, "Fencing"}, {kFarmExpense, "300.49 3"}, {kFarmExpense, "8.00 5"}});
  EXPECT_EQ(WriteCaisFarmExpenses(set_.get(), kCaisPrint), 34600);
  EXPECT_EQ(writer_.Amounts(9661), (Amounts{30000}));
  EXPECT_EQ(writer_.Amounts(9897), (Amounts{4567}));
  EXPECT_EQ(writer_.Texts(341), (std::vector<std::string>{"Fencing"}));
  EXPECT_EQ(writer_.Amounts(345), (Amounts{34600}));
  EXPECT_TRUE(writer_.HasGroup(3003));

  // The filing has no line for the code-28 expenses; they stay in the total.
  writer_.log.clear();
  EXPECT_EQ(WriteCaisFarmExpenses(set_.get(), kCaisFile), 34600);
  EXPECT_EQ(writer_.Amounts(9661), (Amounts{30000}));
  EXPECT_EQ(writer_.Amounts(9897), Amounts{});
  EXPECT_EQ(writer_.Amounts(345), Amounts{});
  EXPECT_FALSE(writer_.HasGroup(3003));
}

TEST_F(CaisWritersTest, OtherExpensesTakeTheStatementAmountsAndReserves) {
  // No entry of code 9 or 23: 9829 = B7 1500.00 as it is, 9819 = B6 0.
  // B2 99.50 -> 100 on 9935; B1 10.25 -> 10 on 9936; B3 5.55 "HL" row;
  // reserve 12 of 200.00 listed with (72, 12); code 3 changes nothing.
  // T = 1500 + 100 + 10 + 5.55 + 200 = 1,815.55; O = 5.55 + 200 = 205.55.
  Load({{kReserve, "200.00 12"}, {kOtherFarmExpense, "50.00 3"}});
  EXPECT_EQ(WriteCaisOtherExpenses(set_.get(), kCaisPrint, 1025, 9950, 555, 0, 0, 0, 150000), 181555);
  EXPECT_EQ(writer_.Amounts(9829), (Amounts{150000}));
  EXPECT_EQ(writer_.Amounts(9935), (Amounts{10000}));
  EXPECT_EQ(writer_.Amounts(9936), (Amounts{1000}));
  EXPECT_EQ(writer_.Amounts(9896), (Amounts{555, 20000}));
  EXPECT_EQ(writer_.Count('K', 351), 1);
  EXPECT_EQ(writer_.Amounts(355), (Amounts{181555}));
  writer_.log.clear();
  EXPECT_EQ(WriteCaisOtherExpenses(set_.get(), kCaisFile, 1025, 9950, 555, 0, 0, 0, 150000), 181555);
  EXPECT_EQ(writer_.Amounts(9896), (Amounts{20555}));
}

TEST_F(CaisWritersTest, LabourEntriesReplaceTheStatementAmounts) {
  // One code-23 entry of 10.00: 9819 = 10 dollars, B6 and B7 in no total.
  Load({{kOtherFarmExpense, "10.00 23"}});
  EXPECT_EQ(WriteCaisOtherExpenses(set_.get(), kCaisPrint, 0, 0, 0, 0, 0, 7000, 150000), 1000);
  EXPECT_EQ(writer_.Amounts(9819), (Amounts{1000}));
  EXPECT_EQ(writer_.Amounts(9829), Amounts{});
}

TEST_F(CaisWritersTest, WorkSpaceJoinsTheOtherExpenses) {
  // Home costs 2,000.62 at 60 % own use: business part 800.248 -> 800.25,
  // listed with "F9" and counted as it is.  Code 28: 12.40 -> 12 dollars,
  // described "Tools".  T = O = 812.25.
  Load({{kHomeOwnUse, "60"}, {kHomeOffExp, "2000.62 37"}, {kOtherFarmExpense, "12.40 28"}, {kNote, "Tools"}});
  EXPECT_EQ(WriteCaisOtherExpenses(set_.get(), kCaisPrint, 0, 0, 0, 0, 0, 0, 0), 81225);
  EXPECT_EQ(writer_.Amounts(9896), (Amounts{1200, 80025}));
  EXPECT_EQ(writer_.Texts(351), (std::vector<std::string>{"Tools"}));
  EXPECT_EQ(writer_.Count('C', 351), 1);  // "F9"
}

// ---- Income summary and partnership block ----

TEST_F(CaisWritersTest, SummaryFilesNilAmountsAsOneDollar) {
  Load({});
  StatementEntry& e = Entry();
  e.netIncome[0] = -123456;
  e.programAmounts[18] = 5000;
  // Filing: G 0 -> 9959 100; A6 0 -> 9969 100; A14 0 -> 9944 100; a
  // negative net income is filed as it is.
  WriteCaisIncomeSummary(set_.get(), kCaisFile, 0);
  EXPECT_EQ(writer_.Amounts(9959), (Amounts{100}));
  EXPECT_EQ(writer_.Amounts(9969), (Amounts{100}));
  EXPECT_EQ(writer_.Amounts(9944), (Amounts{100}));
  EXPECT_EQ(writer_.Amounts(9946), (Amounts{-123456}));
  EXPECT_EQ(writer_.Amounts(9934), (Amounts{5000}));
  // Print: nothing for the nil amounts, the negative net income shown, and
  // no group 4101 without amounts 19 to 21.
  writer_.log.clear();
  WriteCaisIncomeSummary(set_.get(), kCaisPrint, 0);
  EXPECT_EQ(writer_.Amounts(9959), Amounts{});
  EXPECT_EQ(writer_.Amounts(9946), (Amounts{-123456}));
  EXPECT_FALSE(writer_.HasGroup(4101));
  EXPECT_EQ(writer_.Amounts(613), Amounts{});
  // A zero net income is filed as one dollar too.
  e.netIncome[0] = 0;
  writer_.log.clear();
  WriteCaisIncomeSummary(set_.get(), kCaisFile, 0);
  EXPECT_EQ(writer_.Amounts(9946), (Amounts{100}));
}

TEST_F(CaisWritersTest, SummaryWorkedTable) {
  // A6 1,000, A13 100, A17 200 -> S = 300, D = 700; A8 50, A9 25 -> E = 75,
  // F = 775.  K: the last Amount.n of code 11 of a Farming-Info group of
  // value 7 (40.60 -> 41 dollars).
  Load({{kFarmingInfo, "7"},
        {kGroupStart, "116"},
        {kAmountN, "10.00 11"},
        {kAmountN, "40.60 11"},
        {kGroupEnd, ""},
        {kFarmingInfo, "3"},
        {kGroupStart, "116"},
        {kAmountN, "99.00 11"},
        {kGroupEnd, ""}});
  StatementEntry& e = Entry();
  e.grossIncome[0] = 500000;
  int64_t* a = e.programAmounts;
  a[6] = 100000, a[13] = 10000, a[17] = 20000, a[8] = 5000, a[9] = 2500, a[20] = 700;
  WriteCaisIncomeSummary(set_.get(), kCaisPrint, 0);
  EXPECT_EQ(writer_.Amounts(9959), (Amounts{500000}));
  EXPECT_EQ(writer_.Amounts(9940), (Amounts{30000}));
  EXPECT_EQ(writer_.Amounts(421), (Amounts{70000}));
  EXPECT_EQ(writer_.Amounts(422), (Amounts{7500}));
  EXPECT_EQ(writer_.Amounts(404), (Amounts{7500}));
  EXPECT_EQ(writer_.Amounts(423), (Amounts{77500}));
  EXPECT_EQ(writer_.Amounts(827), (Amounts{700}));
  EXPECT_EQ(writer_.Amounts(613), (Amounts{4100}));
  writer_.log.clear();
  WriteCaisIncomeSummary(set_.get(), kCaisFile, 0);
  EXPECT_EQ(writer_.Amounts(423), Amounts{});
  EXPECT_EQ(writer_.Amounts(827), Amounts{});
  EXPECT_EQ(writer_.Amounts(613), Amounts{});
}

TEST_F(CaisWritersTest, PartnershipBlockByTheShare) {
  struct Case {
    Items items;
    bool block;
    const char* share;
  };
  const Case cases[] = {
      // An override of 50 %: the block with 50.00 and the partner listed.
      {{{kBusinessId, "North farm"},
        {kOwnerOv, "50"},
        {kBusPin, "PIN77"},
        {kBusPartner, "50 Tremblay"}},
       true,
       "50.00"},
      // Partners of 30 and 70 % leave nothing: the share becomes 0.000001,
      // shown with the rate rounding offset: (0.000001 + 0.00004999) x 100
      // = 0.005099 -> "0.01".
      {{{kBusinessId, "North farm"}, {kBusPartner, "30 Roy"}, {kBusPartner, "70 Gagnon"}}, true, "0.01"},
      // An override of 150 % is limited to the whole farm: no block.
      {{{kBusinessId, "North farm"}, {kOwnerOv, "150"}, {kBusPartner, "50 Roy"}}, false, nullptr},
      // No override and no partner: the whole farm.
      {{{kBusinessId, "North farm"}}, false, nullptr},
  };
  for (const Case& c : cases) {
    Load(c.items);
    WriteCaisPartners(set_.get(), kCaisPrint);
    EXPECT_TRUE(writer_.HasGroup(4003));
    if (!c.block) {
      EXPECT_EQ(writer_.Fields(), 0u);
      continue;
    }
    EXPECT_EQ(writer_.Texts(402), (std::vector<std::string>{c.share}));
    EXPECT_EQ(writer_.Texts(400), (std::vector<std::string>{"North farm"}));
    EXPECT_FALSE(writer_.Texts(411).empty());
  }
  // The block is print only.
  Load({{kBusinessId, "North farm"}, {kOwnerOv, "50"}});
  WriteCaisPartners(set_.get(), kCaisFile);
  EXPECT_TRUE(writer_.log.empty());
}

TEST_F(CaisWritersTest, PartnershipBlockReadsTheIdentificationGroup) {
  // Business-Id opens a group holding the numbers; no override, one partner
  // of 30 %: share 70 %, and the group's numbers still come after the walk
  // over the partners.
  Load({{kBusinessId, "Hill farm"},
        {kGroupStart, "114"},
        {kBusPin, "PIN42"},
        {kBusNumber, "888777666"},
        {kGroupEnd, ""},
        {kBusPartner, "30 Roy"}});
  WriteCaisPartners(set_.get(), kCaisPrint);
  EXPECT_EQ(writer_.Texts(402), (std::vector<std::string>{"70.00"}));
  EXPECT_EQ(writer_.Texts(405), (std::vector<std::string>{"PIN42"}));
  EXPECT_EQ(writer_.Texts(409), (std::vector<std::string>{"888777666"}));
  EXPECT_EQ(writer_.Texts(411), (std::vector<std::string>{"Roy"}));
}

TEST_F(CaisWritersTest, PartnerLinesCutTheirNames) {
  // A first name of 20 characters and a name of 35: 17 + blank + 30.
  const std::string first = "Abcdefghijklmnopqrst";
  const std::string name = "Nopqrstuvwxyzabcdefghijklmnopqrstuv";
  const std::string lone(60, 'Z');
  Load({{kBusinessId, "Farm"},
        {kBusPartner, "40 " + name},
        {kGroupStart, "105"},
        {kFirstName, first},
        {kPartnerSin, "046 454 286"},
        {kGroupEnd, ""},
        {kBusPartner, "20 " + lone}});
  WriteCaisPartners(set_.get(), kCaisPrint);
  EXPECT_EQ(writer_.Texts(402), (std::vector<std::string>{"40.00"}));
  EXPECT_EQ(writer_.Texts(411), (std::vector<std::string>{first.substr(0, 17) + " " + name.substr(0, 30),
                                                           lone.substr(0, 48)}));
  EXPECT_EQ(writer_.Texts(412), (std::vector<std::string>{"40.00", "20.00"}));
  EXPECT_EQ(writer_.Texts(413), (std::vector<std::string>{"046 454 286"}));
}

// ---- Identification block ----

TEST_F(CaisWritersTest, IdentificationTakesTheClientsAddressWhenTheFarmHasNone) {
  // Alberta (9) client; farm areas of codes 3 and 5: 120 and 40 (mark 231).
  Load({{kBusinessId, "Prairie farm"},
        {kBusNumber, "123456789"},
        {kFarmOperation, "8"},
        {kFarmArea, "120 3"},
        {kFarmArea, "40 5"}},
       17, {{1016, "12 Main St"}, {1017, "Red Deer"}, {7001, "9"}, {1019, "T4N 1A1"}});
  StatementEntry& e = Entry();
  e.startDate = DateValue::FromParts(1, 1, 2005);
  e.endDate = DateValue::FromParts(31, 12, 2005);
  e.ownershipKind = 2;
  WriteCaisIdentification(set_.get(), 0);
  EXPECT_EQ(writer_.log[0].kind, 'I');
  EXPECT_EQ(writer_.log[0].field, 220);
  EXPECT_EQ(writer_.log[0].amount, 2);
  EXPECT_EQ(writer_.Texts(10), (std::vector<std::string>{"Prairie farm"}));
  EXPECT_EQ(writer_.Texts(11), (std::vector<std::string>{"123456789"}));
  EXPECT_EQ(writer_.Texts(120), (std::vector<std::string>{"12 Main St"}));
  EXPECT_EQ(writer_.Texts(12), (std::vector<std::string>{"Red Deer (AB) T4N 1A1"}));
  EXPECT_EQ(writer_.Count('M', 217), 1);
  EXPECT_EQ(writer_.Count('M', 231), 1);
  EXPECT_EQ(writer_.Texts(332), (std::vector<std::string>{"120"}));
  EXPECT_EQ(writer_.Texts(333), (std::vector<std::string>{"40"}));
  EXPECT_EQ(writer_.Texts(334), std::vector<std::string>{});
  EXPECT_EQ(writer_.Texts(210), (std::vector<std::string>{"01-01-2005"}));
  EXPECT_EQ(writer_.Texts(211), (std::vector<std::string>{"31-12-2005"}));
  EXPECT_EQ(writer_.Count('M', 202), 1);
}

TEST_F(CaisWritersTest, IdentificationCityLineAndVariants) {
  struct Case {
    int type;
    Items items;
    std::vector<std::string> line12, field120;
    int64_t variant;
  };
  const Case cases[] = {
      // A street without a province: the client's province (Ontario).
      {17, {{kBusinessId, "F"}, {kStreet, "1 Rd"}, {kCity, "Guelph"}, {kPostCode, "N1G 1A1"}}, {"Guelph (ON) N1G 1A1"},
       {"1 Rd"}, 2},
      // Province 13: no province in the line.
      {18, {{kBusinessId, "F"}, {kCity, "Paris"}, {kProvince, "13"}, {kPostCode, "75001"}}, {"Paris, 75001"}, {}, 1},
      // No city: no line.
      {17, {{kBusinessId, "F"}, {kStreet, "1 Rd"}, {kProvince, "6"}, {kPostCode, "N1G 1A1"}}, {}, {"1 Rd"}, 2},
      // A harmonized statement: the program identifier, no address.
      {24, {{kBusinessId, "F"}, {kCaisPin, "22334455"}, {kCity, "Regina"}}, {}, {"22334455"}, 1},
  };
  for (const Case& c : cases) {
    Load(c.items, c.type, {{7001, "6"}});
    Entry(static_cast<int16_t>(c.type));
    WriteCaisIdentification(set_.get(), 0);
    EXPECT_EQ(writer_.Texts(12), c.line12) << c.type;
    EXPECT_EQ(writer_.Texts(120), c.field120) << c.type;
    EXPECT_EQ(writer_.log[0].amount, c.variant) << c.type;
  }
  // Without Business-Id only the variant is written; areas of 0 write nothing.
  Load({{kFarmArea, "0 1"}});
  Entry();
  WriteCaisIdentification(set_.get(), 0);
  EXPECT_EQ(writer_.Fields(), 1u);
}

// ---- The two middle pages ----

TEST_F(CaisWritersTest, MiddlePagesReturnTheirTotalsWhateverTheFlags) {
  // Income: sales 1,000 (code 2) + payment 401 of 250.00 = t1 1,250;
  // other income code 1 of 80.00 + A2 20.00 = t2 100; 254 = 1,350.
  // Expenses: purchases code 60 of 40 + repayment 402 of 15.00 = u1 55;
  // farm expense code 3 of 30.00 = u2 30; other expenses B1 5.00 = u3 5;
  // 368 = 90.
  Load({{kSales, "1000 2"},
        {kProgramPayment, "250.00 401"},
        {kProgramPayment, "-15.00 402"},
        {kPurchaseRecord, "40 60"},
        {kOtherFarmIncome, "80.00 1"},
        {kFarmExpense, "30.00 3"}});
  set_->programFarmingCount = 2;
  Entry();
  for (const uint32_t flags : {0u, kCaisPrint, kCaisFile}) {
    writer_.log.clear();
    EXPECT_EQ(outCaisSN1SH3(set_.get(), flags, 6, 2000, 0, 0, 1), 135000) << flags;
    EXPECT_EQ(outCaisSN2SH4(set_.get(), flags, 6, 500, 0, 0, 0, 0, 0, 0, 1), 9000) << flags;
    if (flags == 0) {
      EXPECT_TRUE(writer_.log.empty());
    }
  }
  writer_.log.clear();
  outCaisSN1SH3(set_.get(), kCaisPrint, 6, 2000, 0, 0, 1);
  EXPECT_EQ(writer_.Amounts(251), (Amounts{125000}));
  EXPECT_EQ(writer_.Amounts(253), (Amounts{10000}));
  EXPECT_EQ(writer_.Amounts(254), (Amounts{135000}));
  EXPECT_EQ(writer_.Count('I', 80), 1);
  EXPECT_EQ(writer_.Count('I', 90), 1);
  EXPECT_TRUE(writer_.HasGroup(2005));
  writer_.log.clear();
  outCaisSN2SH4(set_.get(), kCaisPrint, 6, 500, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(writer_.Amounts(364), (Amounts{5500}));
  EXPECT_EQ(writer_.Amounts(366), (Amounts{3000}));
  EXPECT_EQ(writer_.Amounts(367), (Amounts{500}));
  EXPECT_EQ(writer_.Amounts(368), (Amounts{9000}));
  // The page totals are print fields: the filing has none of them.
  writer_.log.clear();
  outCaisSN1SH3(set_.get(), kCaisFile, 6, 2000, 0, 0, 1);
  outCaisSN2SH4(set_.get(), kCaisFile, 6, 500, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(writer_.Amounts(254), Amounts{});
  EXPECT_EQ(writer_.Amounts(368), Amounts{});
  EXPECT_EQ(writer_.Amounts(2), (Amounts{100000}));
}

}  // namespace
