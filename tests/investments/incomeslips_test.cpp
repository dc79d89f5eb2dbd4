// The walk of a section-92 slip: the holder's share and the spouse's part,
// the exchange rate, dividends and interest, old age security, tax deducted
// and its withholding totals, foreign income of trusts and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/incomeslips.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/investments/slip_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

using namespace slipwalk;

class IncomeSlipsTest : public SlipWalkTest {};

TEST_F(IncomeSlipsTest, JointSlipSplitsWithTheSpouse) {
  // A T5 held 40% with the spouse: interest 1,000.00 and actual dividends
  // 500.00 (taxable at x 1.25).  The holder takes 400.00 of interest and
  // 500.00 x 0.4 x 1.25 = 250.00 of dividends, the spouse 600.00 and
  // 375.00; each keeps the other's part of the interest.
  Load(Slip(3, Share("40", true) + Amount(kSlipInterest, "1000.00") + Amount(kSlipDividendAct, "500.00")), {}, {},
       true);
  SlipIncome(0, 1.0);
  EXPECT_EQ(CurrentPerson, 0);
  const struct {
    int slot;
    int64_t interest, dividends, joint;
  } expected[] = {{0, 400'00, 250'00, 600'00}, {1, 600'00, 375'00, 400'00}};
  for (const auto& e : expected) {
    EXPECT_EQ(R(e.slot, kResSlipInterestT5Fed), e.interest) << e.slot;
    EXPECT_EQ(R(e.slot, kResSlipInterestQue), e.interest) << e.slot;
    EXPECT_EQ(R(e.slot, kResSlipTaxableDividendsFed), e.dividends) << e.slot;
    EXPECT_EQ(R(e.slot, kResSlipTaxableDividendsQue), e.dividends) << e.slot;
    EXPECT_EQ(R(e.slot, kResJointSlipOtherPart), e.joint) << e.slot;
    EXPECT_EQ(R(e.slot, kResScholarshipExemption), 500'00) << e.slot;
  }
  // The slip and its entries are counted once, for the holder.
  EXPECT_EQ(PersonSlots[0].SituationFlags[kCountSlipRecords], 1);
  EXPECT_EQ(PersonSlots[1].SituationFlags[kCountSlipRecords], 0);
  EXPECT_EQ(PersonSlots[0].SlipInterestEntries, 1u);
  EXPECT_EQ(PersonSlots[0].SlipDividendEntries, 1u);
  EXPECT_EQ(PersonSlots[0].SlipKindGroupCounts[2], 1u);
  EXPECT_EQ(PersonSlots[1].SlipKindGroupCounts[2], 0u);
}

TEST_F(IncomeSlipsTest, JointSlipOfASinglePersonTakesOnlyTheShare) {
  Load(Slip(3, Share("40", true) + Amount(kSlipInterest, "1000.00")));
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kResSlipInterestT5Fed), 400'00);
  EXPECT_EQ(R(0, kResJointSlipOtherPart), 600'00);
  EXPECT_EQ(R(1, kResSlipInterestT5Fed), 0);
  EXPECT_EQ(R(1, kResScholarshipExemption), 0);  // no spouse's walk
}

TEST_F(IncomeSlipsTest, SharesAndRates) {
  // Interest 100.00 of a T5 (kind 3) or a US dollar T5 (kind 12); the
  // expected interest is 100.00 x exchange rate x share, rounded to a cent.
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    int kind;
    std::string items;
    double usRate;
    double argument;
    int64_t interest;
  } cases[] = {
      {"no share: in full", 3, "", 1.0, 1.0, 100'00},
      {"150% counts as 100%", 3, Share("150", false), 1.0, 1.0, 100'00},
      {"a negative share counts as 0", 3, Share("-20", false), 1.0, 1.0, 0},
      {"a share argument that is no number counts in full", 3, "", 1.0, kNaN, 100'00},
      {"a share argument above 1", 3, "", 1.0, 7.5, 100'00},
      {"kind 12 at the person's US rate", 12, "", 1.2116, 1.0, 121'16},
      {"kind 12 at a person's rate of 1.0", 12, "", 1.0, 1.0, 100'00},
      {"kind 12 at its own rate", 12, StreamItem(kSlipExchange, "1.25"), 1.2116, 1.0, 125'00},
      {"kind 3 is not converted", 3, "", 1.2116, 1.0, 100'00},
      {"kind 3 at its own rate and half", 3, StreamItem(kSlipExchange, "1.2116") + Share("50", false), 1.0, 1.0,
       60'58},
      // Unusable rates fall back to the kind's rate; a huge rate saturates.
      {"a negative rate", 12, StreamItem(kSlipExchange, "-1.5"), 1.2116, 1.0, 121'16},
      {"a zero rate", 3, StreamItem(kSlipExchange, "0"), 1.0, 1.0, 100'00},
      {"an absurd rate", 3, StreamItem(kSlipExchange, "1000000000000"), 1.0, 1.0, kSaturatedAmount},
  };
  for (const auto& c : cases) {
    Clear();
    Person self;
    self.usRate = c.usRate;
    Load(Slip(c.kind, c.items + Amount(kSlipInterest, "100.00")), self);
    SlipIncome(0, c.argument);
    EXPECT_EQ(R(0, kResSlipInterestT5Fed), c.interest) << c.name;
    EXPECT_EQ(R(0, kResSlipInterestQue), c.interest) << c.name;
  }
}

TEST_F(IncomeSlipsTest, TaxableDividends) {
  // Actual dividends 100.00 gross up to 125.00; taxable dividends entered
  // (80.00, Quebec 70.00) are taken as they are.
  const struct {
    std::string items;
    int64_t federal, quebec;
  } cases[] = {
      {Amount(kSlipDividendAct, "100.00"), 125'00, 125'00},
      {Amount(kSlipDividendAct, "100.00") + Amounts(kSlipDividendTax, "80.00", "70.00"), 80'00, 70'00},
  };
  Person quebec;
  quebec.residence = 1;
  for (const auto& c : cases) {
    Clear();
    Load(Slip(3, c.items), quebec);
    SlipIncome(0, 1.0);
    EXPECT_EQ(R(0, kResSlipTaxableDividendsFed), c.federal);
    EXPECT_EQ(R(0, kResSlipTaxableDividendsQue), c.quebec);
  }
}

TEST_F(IncomeSlipsTest, OldAgeSecurityByAge) {
  const struct {
    const char* name;
    int kind;
    int32_t age;
    uint16_t field;
    int64_t pension, supplement;
    int warn42, warn43, warn107;
  } cases[] = {
      {"T4A(OAS) pension at 59", 11, 59, kSlipNetOASPen, kEmptyAmount, 0, 1, 0, 0},
      {"T4A(OAS) pension at 60", 11, 60, kSlipNetOASPen, 500'00, 0, 0, 0, 0},
      {"T4A(P) pension at 64", 10, 64, kSlipNetOASPen, kEmptyAmount, 0, 0, 1, 0},
      {"T4A(P) pension at 65", 10, 65, kSlipNetOASPen, 500'00, 0, 0, 0, 0},
      {"supplement at 59", 11, 59, kSlipSupplements, kEmptyAmount, 0, 0, 0, 1},
      {"supplement at 60", 11, 60, kSlipSupplements, kEmptyAmount, 500'00, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Clear();
    Person self;
    self.age = c.age;
    Load(Slip(c.kind, Amount(c.field, "500.00")), self);
    SlipIncome(0, 1.0);
    const PersonRecord& p = PersonSlots[0];
    EXPECT_EQ(R(0, kResSlipOasPension), c.pension) << c.name;
    EXPECT_EQ(R(0, kResSlipOasSupplement), c.supplement) << c.name;
    EXPECT_EQ(p.WarningCounters[kWarnAmountOasPensionReceivedT4a], c.warn42) << c.name;
    EXPECT_EQ(p.WarningCounters[kWarnAmountOasPensionReceivedT4a43], c.warn43) << c.name;
    EXPECT_EQ(p.WarningCounters[kWarnAmountOasNetSupplementReceived], c.warn107) << c.name;
  }
}

TEST_F(IncomeSlipsTest, TaxDeductedAndTheQuebecTransfer) {
  // A T4A with 1,000.00 of federal tax, employment in Ontario (6): a Quebec
  // resident moves 45% (2005) or 40% (2004) of the slip's tax to line 438,
  // whatever the share; line 437 takes the tax at the share.
  const struct {
    const char* name;
    int year;
    uint32_t residence;
    std::string share;
    int64_t line437, line438;
  } cases[] = {
      {"Quebec resident 2005", 2005, 1, "", 1'000'00, 450'00},
      {"Quebec resident 2004", 2004, 1, "", 1'000'00, 400'00},
      {"Quebec resident, half the slip", 2005, 1, Share("50", false), 500'00, 450'00},
      {"Ontario resident", 2005, 6, "", 1'000'00, 0},
  };
  for (const auto& c : cases) {
    Clear();
    InitYearParameters(c.year);
    Person self;
    self.residence = c.residence;
    Load(Slip(7, c.share + StreamItem(kSlipProvEmploy, "6") + Amount(kSlipFIT, "1000.00")), self);
    SlipIncome(0, 1.0);
    EXPECT_EQ(R(0, kLine437TotalIncomeTax), c.line437) << c.name;
    EXPECT_EQ(R(0, kLine438FederalTransfer), c.line438) << c.name;
  }
}

TEST_F(IncomeSlipsTest, QuebecTransferIsMadeOnceForAJointSlip) {
  // Both spouses live in Quebec: each is credited half the tax deducted, the
  // transfer of 45% of the slip's tax goes to the holder's return only.
  Person quebec;
  quebec.residence = 1;
  Load(Slip(7, Share("50", true) + StreamItem(kSlipProvEmploy, "6") + Amount(kSlipFIT, "1000.00")), quebec, quebec,
       true);
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kLine437TotalIncomeTax), 500'00);
  EXPECT_EQ(R(1, kLine437TotalIncomeTax), 500'00);
  EXPECT_EQ(R(0, kLine438FederalTransfer), 450'00);
  EXPECT_EQ(R(1, kLine438FederalTransfer), 0);
}

TEST_F(IncomeSlipsTest, QuebecIncomeOfANonResidentOfQuebec) {
  // An Ontario resident's T4A with Quebec tax of 300.00, half the slip: the
  // Quebec-taxed amounts are the lump sum of code 6 (2,000.00), the
  // annuity of code 1 (1,000.00) and other income of code 1 floored at 0,
  // each at the slip rate 0.5: (2,000 + 1,000) x 0.5 = 1,500.00.  The
  // slip's Quebec withholding base comes on top: the lump sum of code 2
  // (Quebec tax entered) and other income of code 14, 900.00 x 0.5 +
  // 700.00 x 0.5 = 800.00; 2,300.00 in all.  Line 451 gets 300.00 x 0.5 =
  // 150.00.
  Load(Slip(7, Share("50", false) + Amount(kSlipPIT, "300.00") + Amount(kSlipLumpSumPmt, "2000.00 6") +
                   Amount(kSlipLumpSumPmt, "900.00 2") + Amount(kSlipAnnuities, "1000.00 1") +
                   Amount(kSlipOtherIncome, "-40.00 1") + Amount(kSlipOtherIncome, "700.00 14")));
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kQueLine451TaxDeducted), 150'00);
  EXPECT_EQ(R(0, kResQuebecIncomeOfNonResident), 2'300'00);

  // A Quebec resident's slip adds nothing there.
  Clear();
  Person quebec;
  quebec.residence = 1;
  Load(Slip(7, Amount(kSlipPIT, "300.00") + Amount(kSlipLumpSumPmt, "2000.00 6")), quebec);
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kResQuebecIncomeOfNonResident), 0);
}

TEST_F(IncomeSlipsTest, QuebecTaxableAmountsByKind) {
  // AddQuebecSlipIncome on its own, rate 0.5.  T4RIF amounts count as
  // entered: taxable amounts of codes 1 and 3 floored at 0 (500.00 + 0),
  // deemed income of every code but 11 (200.00), every other income floored
  // at 0 (0 + 80.00): 780.00.  T4A: the first commission only, at the rate
  // (50.00).  T4E: benefits of code 1 as entered (4,000.00).
  const struct {
    int kind;
    std::string items;
    int64_t expected;
  } cases[] = {
      {9,
       Amount(kSlipTaxableAmt, "500.00 1") + Amount(kSlipTaxableAmt, "-100.00 3") +
           Amount(kSlipTaxableAmt, "999.00 2") + Amount(kSlipDeemRRIFinc, "200.00 2") +
           Amount(kSlipDeemRRIFinc, "700.00 11") + Amount(kSlipOtherIncome, "-50.00 4") +
           Amount(kSlipOtherIncome, "80.00 36"),
       780'00},
      {7, Amount(kSlipCommission, "100.00 2") + Amount(kSlipCommission, "300.00 1"), 50'00},
      {18, Amount(kSlipEIB, "4000.00 1") + Amount(kSlipEIB, "500.00 7"), 4'000'00},
      {3, Amount(kSlipInterest, "100.00"), 0},
  };
  for (const auto& c : cases) {
    Clear();
    Load(Slip(c.kind, c.items));
    AddQuebecSlipIncome(0, c.kind, 0.5);
    EXPECT_EQ(R(0, kResQuebecIncomeOfNonResident), c.expected) << c.kind;
  }
}

TEST_F(IncomeSlipsTest, EmploymentInsuranceAndSchooling) {
  // A T4E at half: regular benefits 4,000.00 to line 119 and other benefits
  // 500.00 at the rate; repaid 300.00 at the rate and, with income
  // averaging asked in its group, as entered; tuition assistance of code 2
  // at the rate.  School months of code 1 give the student exemption.
  const std::string slip =
      Slip(18, Share("50", false) + Amount(kSlipEIB, "4000.00 1") + Amount(kSlipEIB, "500.00 7") +
                   Amount(kSlipEIBRepaid, "300.00") + StreamItem(9988, "1") + StreamItem(14541, "1") +
                   StreamItem(9989, "") + Amount(kSlipTuitionAssist, "120.00 2") +
                   Amount(kSlipTuitionAssist, "80.00 1") + Amount(kSlipFIT, "400.00"));
  const std::string school = StreamItem(9998, "11") + StreamItem(16001, "4 1") + StreamItem(9999, "");
  Load(slip + school);
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kLine119), 2'000'00);
  EXPECT_EQ(R(0, kResSlipEiOtherBenefits), 250'00);
  EXPECT_EQ(R(0, kResSlipEiRepaid), 150'00);
  EXPECT_EQ(R(0, kResSlipEiRepaidAveraged), 300'00);
  EXPECT_EQ(R(0, kResSlipTuitionAssistance), 60'00);
  EXPECT_EQ(R(0, kResScholarshipExemption), 3'000'00);
  // The slip is read again after those reads: its tax is still found.
  EXPECT_EQ(R(0, kLine437TotalIncomeTax), 200'00);

  // School months of another code, and no averaging: the basic exemption.
  Clear();
  Load(Slip(18, Amount(kSlipEIBRepaid, "300.00")) + StreamItem(9998, "11") + StreamItem(16001, "4 2") +
       StreamItem(9999, ""));
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kResSlipEiRepaidAveraged), 0);
  EXPECT_EQ(R(0, kResScholarshipExemption), 500'00);
}

TEST_F(IncomeSlipsTest, CreditsAndTrustForeignIncome) {
  // A T3 held half with the spouse: investment credit base 100.00 without
  // its investment (and the e-filing reason), Part XII.2 credit 50.00,
  // Quebec resource allowance a quarter of 1,000.00; foreign business
  // income 200.00 and non-business income 300.00, of which the spouse's
  // half of the non-business income is the joint part.
  Person quebec;
  quebec.residence = 1;
  Load(Slip(1, Share("50", true) + Amount(kSlipITCCredit, "200.00") + Amount(kSlipXII2Credit, "100.00") +
                   Amounts(kSlipResourcProf, "0.00", "2000.00") + Amount(kSlipForeignInc, "200.00 1") +
                   Amount(kSlipForeignInc, "300.00 2")),
       quebec, quebec, true);
  SlipIncome(0, 1.0);
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(R(slot, kResSlipInvestmentCreditBase), 100'00) << slot;
    EXPECT_EQ(R(slot, kLine456RefundableCredits), 50'00) << slot;
    EXPECT_EQ(R(slot, kResSlipResourceAllowanceQue), 250'00) << slot;
    EXPECT_EQ(R(slot, kResSlipT3ForeignBusinessIncome), 100'00) << slot;
    EXPECT_EQ(R(slot, kResSlipT3ForeignNonBusinessIncome), 150'00) << slot;
    EXPECT_EQ(R(slot, kResJointSlipOtherPart), 150'00) << slot;
    EXPECT_EQ(PersonSlots[slot].EfileReasons[kEfileFederal][kReasonAmountInvestmentCreditT3Box], 1) << slot;
  }
}

TEST_F(IncomeSlipsTest, TransferChecks) {
  const struct {
    int kind;
    int64_t income, transferred;
    int e45, e46, e47;
  } cases[] = {
      {7, 100'00, 100'01, 1, 0, 0}, {8, 100'00, 100'01, 0, 1, 0}, {9, 100'00, 100'01, 0, 0, 1},
      {8, 100'00, 100'00, 0, 0, 0}, {3, 100'00, 900'00, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Clear();
    SelectPerson(0);
    CheckSlipTransfers(c.kind, c.income, c.transferred);
    const PersonRecord& p = PersonSlots[0];
    EXPECT_EQ(p.ErrorCounters[kErrT4aTotalAmountTransferRrsp], c.e45) << c.kind;
    EXPECT_EQ(p.ErrorCounters[kErrT4rspTotalAmountTransferRrsp], c.e46) << c.kind;
    EXPECT_EQ(p.ErrorCounters[kErrT4rifTotalAmountTransferRrsp], c.e47) << c.kind;
  }
}

}  // namespace
