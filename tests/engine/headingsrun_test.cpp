// Business statements through the real engine, one person living alone per
// member of tests/fixtures/headings:
//   1. an Ontario consultant in a partnership: sales 60,000.00, expenses
//      20,000.00, one partner with 50 % of the business, and 2,000.00 of
//      partnership expenses the partners did not reimburse;
//   2. a Quebec caterer: sales 40,000.00 and 3,000.00 of meals and
//      entertainment;
//   3. an Ontario hobby farmer (farming is not the chief source of income):
//      sales 10,000.00, farm expenses 30,000.00;
//   4. a non-resident who files the rental undertaking (NR6) for an Ottawa
//      property: rents 12,000.00, expenses 4,000.00, 25 % personal use.
//
// By hand, from the 2005 rules:
//   1. The person's share is 100 % - 50 % = 50 %: 50 % x (60,000.00 -
//      20,000.00) = 20,000.00; the unreimbursed expenses come off the
//      share: line 135 = 20,000.00 - 2,000.00 = 18,000.00.
//   2. Federal: meals count at 50 %, 1,500.00; line 135 = 40,000.00 -
//      1,500.00 = 38,500.00.  Quebec: the 1,500.00 is further limited by
//      the sales: sales of 40,000.00 lie between 32,500.00 and 52,000.00,
//      where the limit is 650.00 (2 % of 32,500.00 = 1.25 % of 52,000.00);
//      TP-1 line 164 = 40,000.00 - 650.00 = 39,350.00.
//   3. The farm loss is 20,000.00.  Deductible: 2,500.00 + half of the
//      next 12,500.00 (6,250.00) = 8,750.00, the most that can be deducted
//      (half of 20,000.00 - 2,500.00 = 8,750.00, capped at 6,250.00); line
//      141 = -8,750.00, and 20,000.00 - 8,750.00 = 11,250.00 is restricted.
//   4. Expenses 75 % x 4,000.00 = 3,000.00; net rent 12,000.00 - 3,000.00
//      = 9,000.00.  The undertaking page S95 lists the property with those
//      three amounts, once.
#include <gtest/gtest.h>

#include <map>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class HeadingsRunTest : public testmoderun::TestModeRun {
 protected:
  void SetUp() override {
    TestModeRun::SetUp();
    WriteSetup();
    LoadMembers("headings", 4);
  }
  static int64_t Line(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
  }
};

TEST_F(HeadingsRunTest, PartnerWithUnreimbursedPartnershipExpenses) {
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine135NetBusinessIncome), 18'000'00);
}

TEST_F(HeadingsRunTest, QuebecMealsLimitedBySales) {
  ASSERT_EQ(Run({"2"}), 0);
  const auto r = ResultsPage(2);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine135NetBusinessIncome), 38'500'00);
  EXPECT_EQ(Line(r, kQueLine164BusinessIncomeTotal), 39'350'00);
}

TEST_F(HeadingsRunTest, HobbyFarmLossIsRestricted) {
  ASSERT_EQ(Run({"3"}), 0);
  const auto r = ResultsPage(3);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine141NetFarmingIncome), -8'750'00);
  EXPECT_EQ(Line(r, kResRestrictedFarmLoss1033), 11'250'00);
}

TEST_F(HeadingsRunTest, NonResidentRentalUndertakingPage) {
  ASSERT_EQ(Run({"4"}), 0);
  const auto r = ResultsPage(4);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine126NetRentalIncome), 9'000'00);
  EXPECT_EQ(Line(r, kResCountNonResidentRentalPages), 1);
  auto page = PageAmounts(4, "S95");
  std::erase_if(page, [](const auto& field) { return field.second == 0; });
  EXPECT_EQ(page, (std::map<uint16_t, int64_t>{{205, 12'000'00}, {206, 3'000'00}, {207, 9'000'00}}));
  const auto texts = PageTexts(4, "S95");
  const std::map<uint16_t, std::string> expected = {
      {101, "Muller"}, {102, "Hans"}, {112, "NR-4455"}, {200, "45 Elm St"}, {201, "Ottawa"}, {202, "ON"},
      {203, "K1P 5G4"}};
  for (const auto& [field, text] : expected) {
    const auto it = texts.find(field);
    EXPECT_EQ(it == texts.end() ? "" : it->second, text) << field;
  }
}

}  // namespace
