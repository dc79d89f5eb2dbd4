// Federal total payable, refund or balance owing.  The amounts are made up
// round figures; each expectation says how it was added up by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/yearparams.h"
#include "federal/fedpayable.h"
#include "person/personslots.h"
#include "tests/federal/federal_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr uint32_t kQuebec = 1;
constexpr uint32_t kOntario = 6;
constexpr uint32_t kManitoba = 7;

// Manitoba is the default so that a test meets the Quebec or Ontario rules only when it writes
// that province into slot 0 itself.
class FedPayable : public FederalPersonTest {
 protected:
  FedPayable() : FederalPersonTest(kManitoba) {}
};

TEST_F(FedPayable, NetFederalTaxAndTotalPayable) {
  const struct {
    const char* what;
    uint8_t minTax;
    int64_t splitTax, minAmount;
    uint8_t residency;
    int64_t line417, line420, line435;
  } cases[] = {
      // Line 417 = result 79 (3,000.00); result 42 = 3,000.00 - 100.00 =
      // 2,900.00; line 420 = 2,900.00 + 40.00 = 2,940.00; line 435 =
      // 11.00 + 22.00 + 1,500.00 + 33.00 + 2,940.00 = 4,506.00.
      {"regular tax", 0, 0, 0, 0, 3'000'00, 2'940'00, 4'506'00},
      // With tax on split income the larger split-income figure, 3,500.00:
      // 3,400.00 + 40.00 = 3,440.00; 435 = 66.00 + 1,500.00 + 3,440.00.
      {"tax on split income", 0, 200'00, 0, 0, 3'500'00, 3'440'00, 5'006'00},
      // Minimum tax without a minimum amount: 4,000.00 - 250.00 = 3,750.00;
      // 3,650.00 + 40.00 = 3,690.00; 435 = 66.00 + 1,500.00 + 3,690.00.
      {"minimum tax, no amount", 1, 0, 0, 0, 3'750'00, 3'690'00, 5'256'00},
      // Minimum tax with an amount: result 519, 3,900.00; 3,840.00.
      {"minimum tax amount", 1, 0, 1'00, 0, 3'900'00, 3'840'00, 5'406'00},
      // A rental-only return owes line 406, 4,000.00.
      {"rental income only", 0, 0, 0, 0x04, 3'000'00, 2'940'00, 4'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PersonRecord& p = PersonSlots[0];
    // The slot is not cleared between cases, so both marks are written even when 0; otherwise the
    // minimum tax mark would carry over into the rental-only case.
    p.MinTaxMarker = c.minTax;
    p.ResidencyFlags = c.residency;
    R(kResBasicTaxLessCredits) = 3'000'00;
    R(kLine424TaxSplitIncome) = c.splitTax;
    R(kResLargerFinalSplitIncomeTax) = 3'500'00;
    R(kLine406BasicTax) = 4'000'00;
    R(kResPoliticalContributionCreditPlusLines) = 250'00;
    // Only whether this is zero matters to the expected figures: 1.00 selects result 519, and the
    // 1.00 itself enters no total.
    R(kResFedMinTaxAmount) = c.minAmount;
    R(kResEntry519) = 3'900'00;
    R(kResWorldIncomeAdjustment) = 100'00;
    R(kLine418) = 40'00;
    R(kLine432) = 11'00;
    R(kLine422SocialBenefitsRepayment) = 22'00;
    R(kLine428ProvTerritorialTax) = 1'500'00;
    R(kLine421CppContributionsPayable) = 33'00;
    CalcFedTotalPayable();
    EXPECT_EQ(R(kLine417NetTaxBefore), c.line417);
    EXPECT_EQ(R(kLine420NetTax), c.line420);
    EXPECT_EQ(R(kLine435TotalPayable), c.line435);
  }
}

TEST_F(FedPayable, OverridesOfLines417And428) {
  // Line 417 replaced by 1,000.00: line 420 = 1,000.00; line 428 raised by
  // 5.00 to 505.00; line 435 = 1,505.00.
  GiveData(StreamItem(14208, "1000.00 417") + StreamItem(14208, "5.00 -428"));
  R(kResBasicTaxLessCredits) = 3'000'00;
  R(kLine428ProvTerritorialTax) = 500'00;
  CalcFedTotalPayable();
  EXPECT_EQ(R(kLine420NetTax), 1'000'00);
  EXPECT_EQ(R(kLine428ProvTerritorialTax), 505'00);
  EXPECT_EQ(R(kLine435TotalPayable), 1'505'00);
}

TEST_F(FedPayable, RefundOrBalanceOwing) {
  const struct {
    const char* what;
    int64_t payable, deducted;
    int64_t line484, line485, line483;
  } cases[] = {
      // 1,000.00 payable against 1,200.00 of credits: 200.00 refunded.
      {"refund", 1'000'00, 1'200'00, 200'00, 0, -200'00},
      {"balance owing", 1'200'00, 1'000'00, 0, 200'00, 200'00},
      {"nothing either way", 1'000'00, 1'000'00, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    R(kLine435TotalPayable) = c.payable;
    R(kLine437TotalIncomeTax) = c.deducted;
    CalcFedRefundOrBalance();
    EXPECT_EQ(R(kLine482TotalCredits), c.deducted);
    EXPECT_EQ(R(kLine484Refund), c.line484);
    EXPECT_EQ(R(kLine485BalanceOwing), c.line485);
    EXPECT_EQ(R(kLine483RefundBalanceOwing), c.line483);
  }
}

TEST_F(FedPayable, TaxDeductedWithTheIdentificationAmounts) {
  const struct {
    const char* what;
    uint32_t quebecReturn;
    int64_t line437;
  } cases[] = {
      // 1,000.00 + non-resident tax 100.00 + other tax 50.00 + the Quebec
      // tax deducted 25.00 of a person who files no Quebec return.
      {"no Quebec return", 0, 1'175'00},
      {"a Quebec return", 1, 1'150'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PersonSlots[0].QuebecReturn = c.quebecReturn;
    R(kLine437TotalIncomeTax) = 1'000'00;
    R(kExtNonResIt) = 100'00;
    R(kExtOtherFit) = 50'00;
    R(kQueLine451TaxDeducted) = 25'00;
    CalcFedRefundOrBalance();
    EXPECT_EQ(R(kLine437TotalIncomeTax), c.line437);
  }
}

TEST_F(FedPayable, TotalCreditsOfAQuebecResident) {
  const struct {
    const char* what;
    uint32_t province;
    int64_t line439, line482;
  } cases[] = {
      // Line 439 = 30.00 + 1,000.00 - 200.00 = 830.00; line 482 = 830.00 +
      // EI overpayment 20.00 + abatement 165.00 = 1,015.00; the CPP
      // overpayment 50.00 stays out.
      {"Quebec resident", kQuebec, 830'00, 1'015'00},
      // Line 482 = 30.00 + 1,000.00 + 20.00 + 165.00 + 50.00 + provincial
      // credits 70.00 = 1,335.00.
      {"Manitoba resident", kManitoba, 0, 1'335'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    PersonSlots[0].QuebecReturn = c.province == kQuebec ? 1 : 0;
    R(kLine439IncomeTaxDeducted) = 0;
    R(kLine479ProvincialCredits) = 0;
    R(kLine437TotalIncomeTax) = 1'000'00;
    // Counts for the Quebec resident only: the Manitoba total takes the full 1,000.00 with no
    // transfer subtracted.
    R(kLine438FederalTransfer) = 200'00;
    R(kResT4fTaxDeducted) = 30'00;
    R(kLine448CppOverpayment) = 50'00;
    R(kLine450EiOverpayment) = 20'00;
    R(kLine440RefundableAbatement) = 165'00;
    R(kResProvCreditForLine479) = 70'00;
    CalcFedRefundOrBalance();
    EXPECT_EQ(R(kLine439IncomeTaxDeducted), c.line439);
    EXPECT_EQ(R(kLine482TotalCredits), c.line482);
  }
}

TEST_F(FedPayable, OntarioRefundGivenUp) {
  const struct {
    int64_t givenUp, line465, line466;
  } cases[] = {
      {50'00, 50'00, 150'00},  // 200.00 - 50.00
      {300'00, 200'00, 0},     // no more than the refund
      {0, 0, 200'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.givenUp);
    // The fixture's person lives in Manitoba, so the province is changed before the step runs.
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = kOntario;
    R(kLine435TotalPayable) = 1'000'00;
    R(kLine437TotalIncomeTax) = 1'200'00;
    R(kExtOntarioFund) = c.givenUp;
    CalcFedRefundOrBalance();
    EXPECT_EQ(R(kLine465RefundUp), c.line465);
    EXPECT_EQ(R(kLine466RefundLeft), c.line466);
  }
}

TEST_F(FedPayable, ARentalOnlyReturnComparesThePayableWithTheTaxDeducted) {
  // 1,000.00 payable - 400.00 deducted = 600.00 owing; the instalments of
  // 300.00 count in line 482 but not against a rental-only return.
  PersonSlots[0].ResidencyFlags = 0x04;
  R(kLine435TotalPayable) = 1'000'00;
  R(kLine437TotalIncomeTax) = 400'00;
  R(kLine476InstalmentsPaid) = 300'00;
  CalcFedRefundOrBalance();
  EXPECT_EQ(R(kLine482TotalCredits), 700'00);
  EXPECT_EQ(R(kLine485BalanceOwing), 600'00);
  EXPECT_EQ(R(kLine484Refund), 0);
  EXPECT_EQ(R(kLine483RefundBalanceOwing), 600'00);
}

TEST_F(FedPayable, TheDifferenceEndsAsBalanceLessRefund) {
  // The user replaces line 484 by 50.00 on a 200.00 refund: line 483 ends
  // as 0 - 50.00.
  GiveData(StreamItem(14208, "50.00 484"));
  R(kLine435TotalPayable) = 1'000'00;
  R(kLine437TotalIncomeTax) = 1'200'00;
  CalcFedRefundOrBalance();
  EXPECT_EQ(R(kLine484Refund), 50'00);
  EXPECT_EQ(R(kLine483RefundBalanceOwing), -50'00);
}

}  // namespace
