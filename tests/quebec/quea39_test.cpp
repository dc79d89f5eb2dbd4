// Form 34000 (page A39): investment expenses against investment income.
// The rate on the excess is 75.41% in 2004 and 100% in 2005.
#include <gtest/gtest.h>

#include <string>

#include "common/memfile.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "person/resultlines.h"
#include "quebec/schedules/quea39.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Section;
using testsupport::StreamItem;

// A section-66 entry of kind with its "Amounts.cb" values ("amount year").
std::string CarryBack(int kind, std::initializer_list<const char*> values) {
  std::string items = StreamItem(12330, std::to_string(kind));
  // Each value repeats item 14646, so one entry can hold several years of the same kind.
  for (const char* v : values) items += StreamItem(14646, v);
  return Section(66, items);
}

class QueA39 : public provtest::ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    ReturnJurisdiction = 1;
  }
  // The tax year and its parameters are shared by all tests and go back to 2005 together, because
  // ExcessOfExpensesByYear switches both to 2004.
  void TearDown() override {
    ReturnJurisdiction = 0;
    TaxYear = 2005;
    InitYearParameters(2005);
    ProvincialTest::TearDown();
  }
  // Returns a reference, so a test seeds input lines and reads computed lines through the same
  // call.
  int64_t& R(int entry) { return CurResults[entry]; }

  // The raw bytes of history buffer 0, at most 512 of them; empty when there is no buffer or
  // nothing was read.
  std::string History() {
    cMemFile* f = HistBuffer(0, false);
    if (f == nullptr) return "";
    char buffer[512] = {};
    const int32_t n = f->Read(buffer, 0, sizeof buffer, sizeof buffer);
    // The length comes from n, not from a terminator, because a record starts with a binary code
    // that may contain a zero byte.
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
  }
};

TEST_F(QueA39, ExcessOfExpensesByYear) {
  struct Case {
    int32_t year;
    int64_t line231, interest;
    int64_t line18, line36, line260;
  } cases[] = {
      // 2004: line 38 = 1,000.00, line 40 = 75.41% = 754.10.
      {2004, 1'000'00, 0, 1'000'00, 0, 754'10},
      // 2005: 3,000.00 of expenses against 1,200.00 of interest: 1,800.00.
      {2005, 3'000'00, 1'200'00, 3'000'00, 1'200'00, 1'800'00},
      // Income above the expenses: no excess.
      {2005, 500'00, 1'200'00, 500'00, 1'200'00, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    TaxYear = c.year;
    // The rate depends on the year, so the parameters are reloaded before outQueA39 runs.
    InitYearParameters(c.year);
    Give(0, "", {});
    R(kQueLine231) = c.line231;
    R(kQueLine130InterestIncome) = c.interest;
    outQueA39(0);
    EXPECT_EQ(R(kQueForm34000Line18InvestExpenses), c.line18);
    EXPECT_EQ(R(kQueForm34000Line36InvestIncome), c.line36);
    EXPECT_EQ(R(kQueLine260), c.line260);
  }
}

TEST_F(QueA39, NothingWithoutExpensesOrCarriedCharges) {
  Give(0, "", {});
  R(kQueLine130InterestIncome) = 1'200'00;
  // 123 and 456 are markers: if they survive, the form left both lines untouched instead of
  // storing 0. Investment income alone does not start the form.
  R(kQueLine260) = 123;
  R(kQueForm34000Line36InvestIncome) = 456;
  outQueA39(0);
  EXPECT_EQ(R(kQueLine260), 123);
  EXPECT_EQ(R(kQueForm34000Line36InvestIncome), 456);
  EXPECT_TRUE(PagesOf([] { outQueA39(1); }).empty());
}

TEST_F(QueA39, SecondPartAndItsPage) {
  // Line 18 = 1,000.00 (line 10 from a negative result 447), income
  // 1,500.00: line 38 = 0.  Second part (line 290 = 700.00): line 54 =
  // 200.00 + 700.00 = 900.00, line 60 = 1,500.00 - 1,000.00 = 500.00,
  // line 62 = 400.00 = line 64.
  Give(0, "", {});
  R(kResQueLimitedPartnershipLossAmount) = -1'000'00;
  R(kQueLine130InterestIncome) = 1'500'00;
  R(kResQueLimitedPartnershipLossesClaimed) = 200'00;
  R(kQueLine290) = 700'00;
  outQueA39(0);
  EXPECT_EQ(R(kQueForm34000Line54), 900'00);
  EXPECT_EQ(R(kQueForm34000Line64InvestExpenseAdjustment), 400'00);
  const auto pages = PagesOf([] { outQueA39(1); });
  const auto& a = pages.at("A39").amounts;
  EXPECT_EQ(a.at(10), 1'000'00);
  EXPECT_EQ(a.at(1018), 1'000'00);
  EXPECT_EQ(a.at(1060), 500'00);
  EXPECT_EQ(a.at(64), 400'00);
  EXPECT_EQ(a.count(38), 0u);
}

TEST_F(QueA39, CarriedChargesGoWithTheHistoryRecordsNotWithPrinting) {
  // Line 70 = 500.00 carried in, line 72 = 1,800.00: line 76 = 2,300.00;
  // line 252 = 0, so line 80 = 2,300.00, less 300.00 + 200.00 of kind-8
  // carry-back requests: 1,800.00 carried to the next year.
  Give(0, CarryBack(8, {"300.00 2004", "200.00 2003"}) + CarryBack(9, {"900.00 2004"}), {{66, 2}});
  // The kind-9 entry shows that the sum filters by kind, and a kind without entries gives 0.
  EXPECT_EQ(SumCarryBackAmounts(8), 500'00);
  EXPECT_EQ(SumCarryBackAmounts(9), 900'00);
  EXPECT_EQ(SumCarryBackAmounts(10), 0);
  R(kQueLine231) = 1'800'00;
  R(kResCarChargeCarryForwardCompanion293) = 500'00;
  outQueA39(0);
  PagesOf([] { outQueA39(1); });
  // This check must come before the 0x20 call, which writes the record.
  EXPECT_EQ(History(), "") << "printing writes no history record";
  outQueA39(0x20);
  const std::string h = History();
  ASSERT_GE(h.size(), 2u);
  // The code is stored low byte first: 14560 is 0x38E0, so the bytes are E0 and 38.
  EXPECT_EQ(static_cast<uint8_t>(h[0]) | (static_cast<uint8_t>(h[1]) << 8), 14560);  // CarCharge-CF
  // Deducting the kind-9 request too would leave 900.00, and deducting nothing 2,300.00.
  EXPECT_NE(h.find("1800.00"), std::string::npos) << h.substr(2);
}

}  // namespace
