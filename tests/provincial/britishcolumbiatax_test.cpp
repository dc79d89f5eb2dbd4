// The British Columbia tax form.  Expected amounts by hand from the 2005
// British Columbia figures: 6.05% up to 33,061.00 (2,000.00 on it, the
// parameter set's base tax), 9.15% up to 66,123.00, 11.7% up to 75,917.00;
// credits at 6.05% on the basic personal amount 8,676.00 = 524.90; tax
// reduction 360.00 less 3.6% of net income above 16,000.00, for a net
// income below 26,000.00 (none in 2004).
#include <gtest/gtest.h>

#include "common/yearparams.h"
#include "provincial/provinces/britishcolumbia.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Override;
using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;

class BritishColumbiaTax : public ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    for (int p = 0; p < 2; ++p) PersonSlots[p].IdNumbers[kIdValueProvResidence] = 10;
    SelectPerson(0);
  }
  void TearDown() override {
    InitYearParameters(2005);
    ProvincialTest::TearDown();
  }
  int64_t Tax(uint32_t flags = 0) {
    int64_t tax = 0;
    CalcBritishColumbiaTax(&tax, 1.0, flags);
    return tax;
  }
};

// Taxable income 20,000.00: 1,210.00 less 524.90 = 685.10.
//   2005, net income 20,000.00: reduction 360.00 - 3.6% x 4,000.00 =
//     360.00 - 144.00 = 216.00: 469.10.
//   2005, net income 26,000.00 or more: no reduction, 685.10.
//   2004: no reduction; the 2004 basic amount 8,523.00 x 6.05% = 515.64:
//     694.36.
TEST_F(BritishColumbiaTax, TaxReduction) {
  struct Case {
    int32_t year;
    int64_t netIncome, tax;
  };
  const Case cases[] = {{2005, 20'000'00, 469'10}, {2005, 26'000'00, 685'10}, {2004, 20'000'00, 694'36}};
  for (const Case& c : cases) {
    InitYearParameters(c.year);
    CurResults[kLine400] = 20'000'00;
    CurResults[kLine236NetIncome] = c.netIncome;
    EXPECT_EQ(Tax(), c.tax) << c.year << " " << c.netIncome;
  }
  InitYearParameters(2005);
  CurResults[kLine236NetIncome] = 20'000'00;
  const auto pages = PagesOf([&] { Tax(kPrint); });
  const auto& a = pages.at("P23").amounts;
  EXPECT_EQ(a.at(1055), 4'000'00);
  EXPECT_EQ(a.at(1057), 144'00);
  EXPECT_EQ(a.at(1058), 216'00);
  EXPECT_EQ(a.at(1059), 469'10);
}

// Taxable income 45,000.00: 2,000.00 + 9.15% x 11,939.00 = 3,092.42 less
// the credits 524.90: 2,567.52 after the credits.  A basic federal tax of
// twice that (5,135.04) and a federal overseas credit of 1,000.00 give
// 500.00; a basic federal tax of 0 gives none.
TEST_F(BritishColumbiaTax, OverseasCreditInProportionOfTheTaxes) {
  CurResults[kLine400] = 45'000'00;
  CurResults[kLine236NetIncome] = 45'000'00;
  CurResults[kLine426OverseasEmploymentTax] = 1'000'00;
  struct Case {
    int64_t federal, overseas;
  };
  for (const Case& c : {Case{5'135'04, 500'00}, Case{0, 0}}) {
    CurResults[kResFedBracketTax] = c.federal;
    const auto pages = PagesOf([&] { Tax(kPrint); });
    const auto& a = pages.at("P23").amounts;
    EXPECT_EQ(a.at(421), 2'567'52);
    EXPECT_EQ(a.count(4200) ? a.at(4200) : 0, c.overseas) << c.federal;
    EXPECT_EQ(a.count(6153) ? a.at(6153) : 0, c.overseas) << c.federal;
  }
}

// Logging tax credit: half the federal logging credit of 1,000.00 is
// 500.00; a third of a logging tax of 1,200.00 is 400.00, which is used,
// nothing left for next year; of 2,400.00, 800.00, so 500.00 is used and
// 2,400.00 - 1,500.00 = 900.00 is left.
TEST_F(BritishColumbiaTax, LoggingTaxCredit) {
  CurResults[kLine400] = 90'000'00;
  CurResults[kLine236NetIncome] = 90'000'00;
  CurResults[kResFedLoggingTaxCredit] = 1'000'00;
  struct Case {
    int64_t loggingTax, credit, left;
  };
  for (const Case& c : {Case{1'200'00, 400'00, 0}, Case{2'400'00, 500'00, 900'00}}) {
    CurResults[kResBritishColumbiaLoggingTax] = c.loggingTax;
    const auto pages = PagesOf([&] { Tax(kPrint); });
    EXPECT_EQ(pages.at("P23").amounts.at(41), c.credit) << c.loggingTax;
    EXPECT_EQ(CurResults[kResLoggingTaxLeftNextYear], c.left) << c.loggingTax;
  }
}

// Labour-sponsored shares of 10,000.00 give 15% = 1,500.00; with an
// employee share credit of 800.00 the two are capped at 2,000.00.  A
// negative royalty amount of 100.00 adds 100.00 to the tax and is a reason
// not to file electronically.
TEST_F(BritishColumbiaTax, CappedShareCreditsAndRoyaltyAddition) {
  Give(0, Section(76, StreamItem(14284, "10") + StreamItem(13609, "10000.00 1")), {{76, 1}});
  CurResults[kLine400] = 90'000'00;
  CurResults[kLine236NetIncome] = 90'000'00;
  CurResults[kProvForm50000Line6045BritishColumbiaEmployee] = 800'00;
  const int64_t before = Tax();
  const auto pages = PagesOf([&] { Tax(kPrint); });
  EXPECT_EQ(pages.at("P23").amounts.at(48), 2'000'00);

  Give(0, Section(76, StreamItem(14284, "10") + StreamItem(13609, "10000.00 1") + StreamItem(14403, "-100.00")),
       {{76, 1}});
  EXPECT_EQ(Tax() - before, 100'00);
  EXPECT_GT(CurrentRecord().EfileReasons[kEfileFederal][kReasonClaimingBcRoyaltyDeemedIncome], 0);
}

// The employee share credit is loaded once a round; its additive override
// of 100.00 applies to a copy at every call: each call files 400.00 and
// the loaded 300.00 stays.
TEST_F(BritishColumbiaTax, EmployeeShareOverrideAppliesToACopy) {
  Give(0, Override("100.00", -50045));
  CurResults[kLine400] = 90'000'00;
  CurResults[kLine236NetIncome] = 90'000'00;
  CurResults[kProvForm50000Line6045BritishColumbiaEmployee] = 300'00;
  for (int call = 0; call < 3; ++call) {
    const auto pages = PagesOf([&] { Tax(kEfile); });
    EXPECT_EQ(pages.at("").amounts.at(6045), 400'00) << call;
    EXPECT_EQ(CurResults[kProvForm50000Line6045BritishColumbiaEmployee], 300'00) << call;
  }
}

}  // namespace
