// The British Columbia credit form.  Expected amounts by hand from the
// form's figures: sales tax credit 75.00 for the person and 75.00 for the
// spouse, less 2% of family income above 15,000.00 (18,000.00 for a married
// or common-law person); venture capital amounts at most 60,000.00 a year.
#include <gtest/gtest.h>

#include <cstring>

#include "common/yearparams.h"
#include "provincial/provinces/britishcolumbia.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;

constexpr int kIdValueMaritalStatus = 49;

class BritishColumbiaCredit : public ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    for (int p = 0; p < 2; ++p) PersonSlots[p].IdNumbers[kIdValueProvResidence] = 10;
    SelectPerson(0);
  }
  void TearDown() override {
    CoupleFlag = 0;
    ProvincialTest::TearDown();
  }
};

// A single person (status 1): family income 20,000.00 is 5,000.00 over
// 15,000.00, 2% = 100.00 takes the 75.00; at 10,000.00 the 75.00 stays,
// unless the person is confined.
TEST_F(BritishColumbiaCredit, SalesTaxCreditOfASinglePerson) {
  struct Case {
    int64_t income;
    int32_t prison;
    int64_t credit;
  };
  const Case cases[] = {{20'000'00, 0, 0}, {10'000'00, 0, 75'00}, {10'000'00, 1, 0}};
  PersonSlots[1].IdNumbers[kIdValueProvResidence] = 0;  // no second person in the return
  for (const Case& c : cases) {
    CurrentRecord().IdNumbers[kIdValueMaritalStatus] = 1;
    CurrentRecord().PrisonStatus = c.prison;
    CurResults[kResOwnSpouseTestIncome] = c.income;
    CalcBritishColumbiaCreditForm(0);
    EXPECT_EQ(CurResults[kResMemberOwnSalesCreditBC], c.credit) << c.income << " " << c.prison;
  }
  EXPECT_EQ(CurrentRecord().OptimizationCounters[kOptBritishColumbiaSalesCreditNot], 1);
}

// A married couple (status 2) with equal net incomes and no choice: person
// 0 claims for both.  Family income 10,000.00 + 10,000.00 = 20,000.00 is
// 2,000.00 over 18,000.00: 150.00 - 40.00 = 110.00.  The spouse's credit is
// 0 and its message names the claimant.
TEST_F(BritishColumbiaCredit, MarriedCoupleClaimedByPersonZero) {
  CoupleFlag = 1;
  std::strcpy(PersonSlots[0].displayNames[kDisplayNameFirstLast], "Paul Martin");
  for (int p = 0; p < 2; ++p) {
    PersonRecord& q = PersonSlots[p];
    q.coupleCategory = 2;
    q.IdNumbers[kIdValueMaritalStatus] = 2;
    q.results[kResOwnSpouseTestIncome] = 10'000'00;
    q.results[kResSpouseIncomeAmount] = 10'000'00;
    q.results[kResNetIncomeFloored0] = 10'000'00;
  }
  for (int32_t slot : {1, 0}) {
    SelectPerson(slot);
    CalcBritishColumbiaCreditForm(0);
  }
  EXPECT_EQ(PersonSlots[0].results[kResMemberOwnSalesCreditBC], 110'00);
  EXPECT_EQ(PersonSlots[1].results[kResMemberOwnSalesCreditBC], 0);
  EXPECT_STREQ(PersonSlots[1].OptimizationArgs[kOptBritishColumbiaSalesCreditSpouse], "Paul Martin");
}

// Venture capital amounts of 50,000.00 and 20,000.00: 60,000.00 counted,
// 10,000.00 above the cap; line 479 adds the mining credit of line 6051.
TEST_F(BritishColumbiaCredit, VentureCapitalCap) {
  CurResults[kResOwnSpouseTestIncome] = 50'000'00;
  CurResults[kProvForm50000Line6049BritishColumbiaVenture] = 50'000'00;
  CurResults[kProvForm50000Line6050BritishColumbiaVenture] = 20'000'00;
  CurResults[kProvForm50000Line6051BritishColumbiaMining] = 1'000'00;
  CalcBritishColumbiaCreditForm(0);
  EXPECT_EQ(CurResults[kResBcVentureCapAmountsAbove], 10'000'00);
  EXPECT_EQ(CurResults[kResProvCreditForLine479], 61'000'00);
}

}  // namespace
