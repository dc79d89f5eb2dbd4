// Graduated tax by brackets.  Every expected amount is worked by hand from
// the 2005 tables: the bracket's stored base tax plus its rate on the excess
// over the bracket's lower bound, the product rounded half away from zero
// to the cent.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/brackettax.h"
#include "output/pagewriter.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

struct TaxCase {
  const char* what;
  uint32_t row;
  int64_t income;
  int64_t lowerBound;
  int64_t baseTax;
  int64_t excess;
  int64_t ratePercent;
  int64_t taxOnExcess;
  int64_t tax;
};

class BracketTaxTest : public outputtest::OutputTest {};

TEST_F(BracketTaxTest, TaxAndChartPiecesOf2005) {
  const TaxCase cases[] = {
      // 35,595.00 x 15% = 5,339.25: the upper bound stays in the first bracket.
      {"federal at the first bound", 0, 3559500, 0, 0, 3559500, 15, 533925, 533925},
      // One cent more: the second bracket's stored base tax 5,339.00, 22% of 0.01 rounds to 0.
      {"federal one cent above", 0, 3559501, 3559500, 533900, 1, 22, 0, 533900},
      // 200,000 - 115,739 = 84,261.00 x 29% = 24,435.69; + 24,753.00.
      {"federal top bracket", 0, 20000000, 11573900, 2475300, 8426100, 29, 2443569, 4918869},
      // 100,000 - 92,185 = 7,815.00 x 14.7% = 1,148.805 -> 1,148.81; + 8,400.00.
      {"British Columbia fifth bracket", 10, 10000000, 9218500, 840000, 781500, 15, 114881, 954881},
      // 120,000 - 109,939 = 10,061.00 x 14.05% = 1,413.5705 -> 1,413.57; + 10,065.00.
      {"Northwest Territories fourth bracket", 12, 12000000, 10993900, 1006500, 1006100, 14, 141357, 1147857},
      // 70,000 - 68,020 = 1,980.00 x 11.16% = 220.968 -> 220.97; + 5,170.00.
      {"Ontario third bracket", 6, 7000000, 6802000, 517000, 198000, 11, 22097, 539097},
      // 60,000 - 56,070 = 3,930.00 x 24% = 943.20; + 10,092.80.
      {"Quebec third bracket", 1, 6000000, 5607000, 1009280, 393000, 24, 94320, 1103600},
      // 10.57% shows as 11 in whole percent; 10,000 x 10.57% = 1,057.00.
      {"Newfoundland first bracket", 2, 1000000, 0, 0, 1000000, 11, 105700, 105700},
      // 17.5% shows as 18; 100,000 - 93,000 = 7,000 x 17.5% = 1,225.00; + 12,662.00.
      {"Nova Scotia top bracket", 4, 10000000, 9300000, 1266200, 700000, 18, 122500, 1388700},
      {"Alberta has no table", 9, 10000000, 0, 0, 10000000, 0, 0, 0},
      {"an unset row", 15, 5000000, 0, 0, 5000000, 0, 0, 0},
      // A negative income keeps its sign through the first bracket.
      {"federal negative income", 0, -100000, 0, 0, -100000, 15, -15000, -15000},
  };
  for (const TaxCase& c : cases) {
    SCOPED_TRACE(c.what);
    int64_t tax = -1, lower = -1, base = -1, excess = -1, rate = -1, onExcess = -1;
    CalcBracketTax(c.row, c.income, &tax, &lower, &base, &excess, &rate, &onExcess, 0);
    EXPECT_EQ(lower, c.lowerBound);
    EXPECT_EQ(base, c.baseTax);
    EXPECT_EQ(excess, c.excess);
    EXPECT_EQ(rate, c.ratePercent);
    EXPECT_EQ(onExcess, c.taxOnExcess);
    EXPECT_EQ(tax, c.tax);
    int64_t total = -1;
    CalcBracketTaxTotal(c.row, c.income, &total, 0);
    EXPECT_EQ(total, c.tax);
  }
}

// The four chart amounts land on the fields of the row's column for the
// bracket: income, excess, tax on the excess, tax.
TEST_F(BracketTaxTest, TheChartGoesToTheBracketsColumn) {
  ASSERT_GE(OpenQueue(), 0);
  BeginPage("S01", 0, 0);
  struct ChartCase {
    const char* what;
    uint32_t row;
    int64_t income;
    uint32_t flags;
    std::vector<std::pair<uint16_t, int64_t>> fields;
  } cases[] = {
      {"British Columbia fifth bracket", 10, 10000000, 1, {{52, 10000000}, {54, 781500}, {56, 114881}, {58, 954881}}},
      {"Northwest Territories fourth bracket", 12, 12000000, 1,
       {{62, 12000000}, {64, 1006100}, {66, 141357}, {68, 1147857}}},
      {"Ontario third bracket", 6, 7000000, 1, {{92, 7000000}, {94, 198000}, {96, 22097}, {98, 539097}}},
      {"Quebec third bracket", 1, 6000000, 1, {{612, 6000000}, {622, 393000}, {632, 94320}, {642, 1103600}}},
      // Zeros are written too; the web and e-file flag alone writes the chart.
      {"federal zero income, flag 0x400", 0, 0, 0x400, {{72, 0}, {74, 0}, {76, 0}, {78, 0}}},
      {"federal top bracket", 0, 20000000, 1, {{102, 20000000}, {104, 8426100}, {106, 2443569}, {108, 4918869}}},
      {"flags 0 write nothing", 0, 20000000, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = Written([&] {
      int64_t tax = 0;
      CalcBracketTaxTotal(c.row, c.income, &tax, c.flags);
    });
    std::string error;
    const std::vector<testsupport::DecodedRecord> records = testsupport::DecodeRecords(bytes, &error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::pair<uint16_t, int64_t>> got;
    for (const auto& r : records) got.emplace_back(r.field, r.amount);
    EXPECT_EQ(got, c.fields);
  }
}

TEST_F(BracketTaxTest, CharacteristicRates) {
  const struct {
    uint32_t row;
    double lowest, second, top;
  } cases[] = {
      {0, 0.15, 0.22, 0.29},     {1, 0.16, 0.20, 0.24},     {4, 0.0879, 0.1495, 0.175},
      {6, 0.0605, 0.0915, 0.1116}, {10, 0.0605, 0.0915, 0.147}, {18, 0.04, 0.07, 0.115},
      {9, 0.0, 0.0, 0.0},        {19, 0.0, 0.0, 0.0},       {1000, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    double lowest = -1, second = -1, top = -1;
    GetBracketRates(c.row, &lowest, &second, &top);
    EXPECT_DOUBLE_EQ(lowest, c.lowest);
    EXPECT_DOUBLE_EQ(second, c.second);
    EXPECT_DOUBLE_EQ(top, c.top);
  }
}

// The table run backwards: a tax equal to a base tax starts that bracket.
TEST_F(BracketTaxTest, IncomeForATax) {
  const struct {
    int64_t tax;
    uint32_t row;
    int64_t income;
  } cases[] = {
      {0, 0, 0},
      {533900, 0, 3559500},     // the second bracket's base tax: its lower bound
      {600000, 0, 3859955},     // 35,595 + 661.00 / 0.22 = 38,599.545... -> 38,599.55
      {-600000, 0, -3859955},
      {533925, 0, 3559614},     // 5,339.25: 0.25 / 0.22 = 1.136... -> 1.14 above the bound
      {448480, 1, 2803000},     // Quebec: the second bracket's base tax 4,484.80
      {100000, 1, 625000},      // 1,000.00 / 0.16 = 6,250.00
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tax);
    EXPECT_EQ(CalcIncomeForTax(c.tax, c.row), c.income);
  }
}

}  // namespace
