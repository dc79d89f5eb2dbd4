// The woodlot property tax of page A08 (results 632, 1343, 1345) and the
// schedule pages A08 and A09/A10.  A woodlot's part is its property tax
// times land value / unit value; parts are taken, largest property tax
// first, while each stays below what the expenses (kinds 2 and 3) leave.
#include <gtest/gtest.h>

#include <string>

#include "common/settings.h"
#include "quebec/queforms.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

using fedpage::Find;
using fedpage::Page;
using fedpage::Section;
using fedpage::StreamItem;

std::string Woodlot(const char* tax, const char* land, const char* unit, std::initializer_list<const char*> expenses) {
  std::string items = StreamItem(3215, tax) + StreamItem(12313, land) + StreamItem(12314, unit);
  for (const char* e : expenses) items += StreamItem(13525, e);
  return Section(102, items);
}

class QueWoodlot : public fedpage::FedPageTest {
 protected:
  void TearDown() override {
    TaxYear = 2005;
    InitYearParameters(2005);
    FedPageTest::TearDown();
  }
  void Owner(const std::string& sections, int instances) {
    Person(sections);
    P().IdNumbers[kIdValueProvResidence] = 1;
    // The section count is a byte, as the loader keeps it.
    P().sectionCounts[102] = static_cast<uint8_t>(instances);
  }
};

TEST_F(QueWoodlot, OneWoodlotWhosePartReachesTheRoom) {
  // Tax 1,000.00 x 30,000 / 60,000 = 500.00 against 400.00 of expenses: the
  // part is not below the room, nothing is eligible; field 31 = -100.00.
  Owner(Woodlot("1000.00", "30000.00", "60000.00", {"400.00 2"}), 1);
  const auto pages = Print([] {
    BeginPage("A08", 0, 0);
    CalcWoodlotPropertyTax(1);
  });
  EXPECT_EQ(R(kResEligibleWoodlotPropertyTax), 0);
  EXPECT_EQ(R(kResTotalWoodlotExpValuesCode2), 400'00);
  const Page* a08 = Find(pages, "A08");
  ASSERT_NE(a08, nullptr);
  EXPECT_EQ(a08->At(30), 500'00);
  EXPECT_EQ(a08->At(31), -100'00);
  EXPECT_EQ(a08->Text(29), "50.00");  // the share as a rate text
}

TEST_F(QueWoodlot, LargestTaxFirstAndTwoRecordsInPrint) {
  // Expenses 700.00 + 300.00 = 1,000.00.  Taxes 600.00 and 800.00, whole
  // shares: 800.00 first (below 1,000.00), then 600.00 reaches the 200.00
  // left: 632 = 800.00.
  Owner(Woodlot("600.00", "10.00", "10.00", {"700.00 2"}) + Woodlot("800.00", "10.00", "10.00", {"300.00 3"}), 2);
  const auto pages = Print([] {
    BeginPage("A08", 0, 0);
    CalcWoodlotPropertyTax(1);
  });
  EXPECT_EQ(R(kResEligibleWoodlotPropertyTax), 800'00);
  EXPECT_EQ(R(kResTotalWoodlotExpValuesCode3), 300'00);
  const Page* a08 = Find(pages, "A08");
  ASSERT_NE(a08, nullptr);
  EXPECT_EQ(a08->At(23), 1'000'00);
  EXPECT_FALSE(a08->Has(24));
  EXPECT_FALSE(a08->Has(26));
  EXPECT_EQ(a08->Text(3000), "77");
}

TEST_F(QueWoodlot, ThreeHundredWoodlotsAreAllRead) {
  // 300 instances (the section count byte shows 44): each with 1.00 of
  // expenses and a whole share of a 1.00 tax.  Every part of 1.00 is taken
  // while it stays below the room: 299 of them.
  std::string sections;
  for (int i = 0; i < 300; ++i) sections += Woodlot("1.00", "5.00", "5.00", {"1.00 2"});
  Owner(sections, 300);
  ASSERT_EQ(P().sectionCounts[102], 44);
  CalcWoodlotPropertyTax(0);
  EXPECT_EQ(R(kResTotalWoodlotExpValuesCode2), 300'00);
  EXPECT_EQ(R(kResEligibleWoodlotPropertyTax), 299'00);
}

TEST_F(QueWoodlot, OrderComparesWholeAmounts) {
  // Differences beyond 32 bits: the larger tax always comes first.
  const WoodlotRecord small{1'00, 0, 0, 0, 0, 0.0};
  const WoodlotRecord large{5'000'000'000'00, 0, 0, 0, 0, 0.0};
  const WoodlotRecord wraps{(int64_t{1} << 32) + 1'00, 0, 0, 0, 0, 0.0};  // low 32 bits equal small's
  EXPECT_LT(WoodlotRecordOrder(large, small), 0);
  EXPECT_GT(WoodlotRecordOrder(small, large), 0);
  EXPECT_LT(WoodlotRecordOrder(wraps, small), 0);
  EXPECT_GT(WoodlotRecordOrder(small, wraps), 0);
  EXPECT_EQ(WoodlotRecordOrder(small, small), 0);
}

TEST_F(QueWoodlot, PageA10Field54ByYear) {
  // Field 54 = 10% of form 24000 line 5 in 2005; the 2004 rate is 0.
  for (int32_t year : {2004, 2005}) {
    SCOPED_TRACE(year);
    TaxYear = year;
    InitYearParameters(year);
    Owner("", 0);
    R(kResQueForm24000Line56A) = 100'00;
    R(kQueForm24000Line5) = 1'000'00;
    const auto pages = Print([] { outQueA09A10(1); });
    const Page* a10 = Find(pages, "A10");
    ASSERT_NE(a10, nullptr);
    EXPECT_EQ(a10->Has(54), year == 2005);
    if (year == 2005) {
      EXPECT_EQ(a10->At(54), 100'00);
    }
  }
}

}  // namespace
