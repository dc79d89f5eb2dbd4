// The box rules of the slip walk: transfers against income, benefit months,
// the dividend footnote, other income by sub-code, gifts, the amounts taken
// as entered in a slip held with the spouse, and the benefit slips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/incomeslips.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/stages/queincome.h"
#include "tests/investments/slip_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

using namespace slipwalk;

class SlipRulesTest : public SlipWalkTest {};


constexpr uint16_t kPensionMonth = 13219;
constexpr uint16_t kFootnotes = 14062;
constexpr uint16_t kBox14 = 12640;
constexpr uint16_t kIncomeType = 14482;

int32_t Err(int slot, int row) { return PersonSlots[slot].ErrorCounters[row]; }

TEST_F(SlipRulesTest, TransfersAgainstTheIncomeOfAT4rsp) {
  // Withdrawals of sub-code 2 are income; sub-codes 4 and 11 are transferred.
  // The error is raised when the transferred total exceeds the income.
  const struct {
    const char* transfer4;
    const char* transfer11;
    int32_t error;
  } cases[] = {{"12000.00", nullptr, 1}, {"8000.00", nullptr, 0}, {"4000.00", "3000.00", 0}, {"8000.00", "3000.00", 1}};
  for (const auto& c : cases) {
    Clear();
    std::string items = Amount(kSlipWithdrawal, "10000.00 2") + Amount(kSlipWithdrawal, std::string(c.transfer4) + " 4");
    if (c.transfer11) items += Amount(kSlipWithdrawal, std::string(c.transfer11) + " 11");
    Load(Slip(8, items));
    SlipIncome(0, 1.0);
    EXPECT_EQ(Err(0, kErrT4rspTotalAmountTransferRrsp), c.error) << c.transfer4;
  }
  // The last case but one, 10,000 / 4,000 / 3,000: 10,000.00 is plan
  // income, 4,000.00 goes to the federal transfer, and both transfers
  // (4,000 + 3,000) to the Quebec one; the 3,000.00 of sub-code 11 is the
  // Quebec amount transferred at 65 or more.
  Clear();
  Load(Slip(8, Amount(kSlipWithdrawal, "10000.00 2") + Amount(kSlipWithdrawal, "4000.00 4") +
                   Amount(kSlipWithdrawal, "3000.00 11")));
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kResSlipRrspIncome), 10'000'00);
  EXPECT_EQ(R(0, kResRrspTransferFed), 4'000'00);
  EXPECT_EQ(R(0, kResRrspTransferQue), 7'000'00);
  EXPECT_EQ(R(0, kResTransferred65Que), 3'000'00);
}

// The Quebec employment amounts of the slips' other income reach TP-1 line
// 107 of a Quebec resident: a T4A with RL-1 box O amounts of sub-codes 15
// (600.00) and 23 (300.00), and a T4PS with an RL-25 amount of sub-code 19
// (100.00): line 107 = 600.00 + 300.00 + 100.00 = 1,000.00; line 101 takes
// none of them.
TEST_F(SlipRulesTest, EmploymentAmountsOfTheQuebecSlipsReachLine107) {
  Person quebecer;
  quebecer.residence = 1;
  Load(Slip(7, Amounts(kSlipOtherIncome, "650.00 15", "600.00") + Amounts(kSlipOtherIncome, "300.00 23", "300.00")) +
           Slip(2, Amounts(kSlipOtherIncome, "100.00 19", "100.00")),
       quebecer);
  for (int32_t mode : {kSectionFirst, kSectionNext}) {
    ASSERT_TRUE(GetSection(0, kIncomeSlipSection, mode));
    SlipIncome(0, 1.0);
  }
  EXPECT_EQ(R(0, kResEmploymentOtherSlipAmount1701), 600'00);
  EXPECT_EQ(R(0, kResEmploymentOtherSlipAmount1607), 300'00);
  EXPECT_EQ(R(0, kResEmploymentOtherSlipAmount), 100'00);
  ReturnJurisdiction = 1;
  CalcQueEmploymentIncome();
  ReturnJurisdiction = 0;
  EXPECT_EQ(R(0, kQueLine107OtherEmploymentIncome), 1'000'00);
  EXPECT_EQ(R(0, kQueLine101EmploymentIncome), 0);
}

TEST_F(SlipRulesTest, AnOverrideAddedToLine263IsAppliedOnce) {
  // Two T4RSP slips with 1,000.00 of withdrawals of sub-code 24 each and the
  // user's addition of 100.00 to line 263: 2,000.00 + 100.00 = 2,100.00,
  // not the addition once per slip.
  const std::string slip = Slip(8, Amount(kSlipLLPWithdr, "1000.00 24"));
  Load(StreamItem(14208, "100.00 -263") + slip + slip);
  SetupLineOV(0, 1);
  for (int32_t mode : {kSectionFirst, kSectionNext}) {
    ASSERT_TRUE(GetSection(0, kIncomeSlipSection, mode));
    SlipIncome(0, 1.0);
  }
  EXPECT_EQ(R(0, kLine263LlpWithdrawalsYear), 2'100'00);
  EXPECT_EQ(R(0, kResLlpWithdrawalCount), 2);
  SetupLineOV(0, 0);
}

TEST_F(SlipRulesTest, CppBenefitMonths) {
  // 5,000.00 of retirement benefit without months: error 37, a full year.
  Load(Slip(10, Amount(kSlipCPPQPPInc, "5000.00 1")));
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kResCppRetirementBenefits), 5'000'00);
  EXPECT_EQ(Err(0, kErrCppQppCanadaQuebecPension), 1);
  EXPECT_EQ(Err(0, kErrNumberMonthsCppQppCanada), 0);
  EXPECT_EQ(R(0, kResCppRetirementMonths), 12);
  // Seven months without an amount: error 38.
  Clear();
  Load(Slip(10, Amount(kPensionMonth, "7")));
  SlipIncome(0, 1.0);
  EXPECT_EQ(Err(0, kErrNumberMonthsCppQppCanada), 1);
  EXPECT_EQ(Err(0, kErrCppQppCanadaQuebecPension), 0);
  // Disability benefit of 4 months goes to line 152 and the disability count.
  Clear();
  Load(Slip(10, Amount(kSlipCPPQPPInc, "2400.00 2") + Amount(kPensionMonth, "4")));
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kLine152), 2'400'00);
  EXPECT_EQ(R(0, kResCppDisabilityMonths), 4);
  EXPECT_EQ(R(0, kResCppRetirementMonths), 0);
}

TEST_F(SlipRulesTest, DividendFootnoteIsLimitedToTheTaxableDividends) {
  // Footnote 34 of 500.00 against taxable dividends of 400.00: 400.00 is
  // taken; a T5 raises error 52, a T3 error 51.  300.00 is taken whole.
  const struct {
    int kind;
    const char* footnote;
    int64_t taken;
    int32_t error51, error52;
  } cases[] = {{3, "500.00", 400'00, 0, 1}, {1, "500.00", 400'00, 1, 0}, {3, "300.00", 300'00, 0, 0}};
  for (const auto& c : cases) {
    Clear();
    Load(Slip(c.kind, Amount(kSlipDividendTax, "400.00") + Amount(kFootnotes, std::string(c.footnote) + " 34")));
    SlipIncome(0, 1.0);
    EXPECT_EQ(R(0, kResFootnoteCode34), c.taken) << c.kind;
    EXPECT_EQ(Err(0, kErrValueUnderFootnoteTaxableDividends), c.error51) << c.kind;
    EXPECT_EQ(Err(0, kErrValueUnderFootnoteTaxableDividends52), c.error52) << c.kind;
  }
}

TEST_F(SlipRulesTest, OtherIncomeBySubCode) {
  // One entry of other income 1,000.00 (or -100.00) per case, owner aged 40
  // and an Ontario resident, so the Quebec amount equals the federal one.
  const struct {
    int kind;
    const char* entry;
    int entryName;
    int64_t expected;
  } cases[] = {
      {7, "1000.00 1", kResSlipDeathBenefitsFed, 1'000'00},
      {7, "1000.00 1", kResSlipDeathBenefitsQue, 1'000'00},
      {7, "1000.00 3", kResSlipRetiringAllowanceFed, 1'000'00},
      {7, "1000.00 18", kResOtherIncomeCode18Rrsp, 1'000'00},
      {7, "1000.00 27", kResOtherIncomeCode14Fed, 1'000'00},  // 27 also counts as 14
      {7, "1000.00 35", kResOtherIncomeCode19Fed, 1'000'00},
      {7, "1000.00 47", kResOtherIncomeCode18Fed, 1'000'00},
      {7, "1000.00 40", kQueForm32000Line28FootnoteCodeAmounts, 1'000'00},
      {8, "-100.00 4", kResNegativeOtherIncomeQue, 100'00},
      {8, "1000.00 36", kResSlipRrspIncome, 1'000'00},
      // The T3 tail floors at 0; sub-code 32 is added by its own row, unfloored.
      {1, "-100.00 32", kForm19000Line6810, -100'00},
      {1, "-100.00 2", kForm19000Line6810, 0},
      {1, "1000.00 9", kForm19000Line6810, 1'000'00},
      {1, "1000.00 9", kResT3OtherIncomeCode9Que, 1'000'00},
      {21, "1000.00 5", kResOtherIncomeCode5Fed, 1'000'00},
  };
  for (const auto& c : cases) {
    Clear();
    Load(Slip(c.kind, Amount(kSlipOtherIncome, c.entry)));
    SlipIncome(0, 1.0);
    EXPECT_EQ(R(0, c.entryName), c.expected) << c.kind << " " << c.entry;
  }
  // Sub-code 5 also keeps the labour-fund gain in the person's capital gains area.
  EXPECT_EQ(PersonSlots[0].CapArea.Kind21Gain[0], 1'000'00);
}

TEST_F(SlipRulesTest, WithheldIncomeOfAT4aCountsTheWithholdingBase) {
  // Sub-codes 13 and 18 both enter the withholding base; with tax withheld
  // the base (300 + 700) is the income the tax was withheld on.
  Load(Slip(7, Amount(kSlipFIT, "100.00") + Amount(kSlipOtherIncome, "300.00 13") +
                   Amount(kSlipOtherIncome, "700.00 18")));
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kResWithheldSlipIncome), 1'000'00);
}

TEST_F(SlipRulesTest, GiftsOfASlipGoToTheFoldedKind) {
  // Sub-code 1 is kind 0, sub-code 6 folds to kind 0 too; sub-codes 0 and 10
  // name no kind and are ignored.
  Load(Slip(3, Amount(kSlipDonations, "100.00 1") + Amount(kSlipDonations, "50.00 6") +
                   Amount(kSlipDonations, "70.00 0") + Amount(kSlipDonations, "90.00 10")));
  SlipIncome(0, 1.0);
  for (int side = 0; side < 2; ++side) {
    EXPECT_EQ(PersonSlots[0].Donations[side][0].currentGifts, 150'00) << side;
    EXPECT_EQ(PersonSlots[0].Donations[side][0].count, 2) << side;
    int64_t elsewhere = 0;
    for (int k = 1; k < kDonationKinds; ++k) elsewhere += PersonSlots[0].Donations[side][k].currentGifts;
    EXPECT_EQ(elsewhere, 0) << side;
  }
}

TEST_F(SlipRulesTest, AmountsTakenAsEnteredAreBookedOnceForASlipHeldWithTheSpouse) {
  // Each slip held 50% with the spouse (couple).  Amounts taken as entered
  // go to the holder only; the rated amounts are split.
  const struct {
    int kind;
    std::string items;
    int entry;
    int64_t holder, spouse;
  } cases[] = {
      {7, Amount(kSlipCommission, "1000.00 1"), kLine166GrossCommissionIncome, 1'000'00, 0},
      {7, Amount(kSlipFIT, "10.00") + Amount(kSlipRESPEducat, "800.00"), kResWithheldSlipIncome, 800'00, 0},
      {8, Amount(kSlipHBPWithdraw, "600.00 1"), kResHbpWithdrawalCode1, 600'00, 0},
      {7, Amount(kFootnotes, "200.00 22"), kResFootnoteCode22, 200'00, 0},
      {27, Amount(kSlipPARAmount, "300.00"), kResPensionAdjustmentReversal, 300'00, 0},
      {19, Amount(kSlipTaxesR4, "900.00"), kResPropertyTaxesQue, 900'00, 0},
      {32, Amount(kSlipAdvanceChild, "250.00"), kQueLine441, 250'00, 0},
      {7, Amount(kSlipOtherIncome, "1000.00 1"), kResSlipDeathBenefitsFed, 500'00, 500'00},
  };
  for (const auto& c : cases) {
    Clear();
    Load(Slip(c.kind, Share("50", true) + c.items), {}, {}, true);
    SlipIncome(0, 1.0);
    EXPECT_EQ(R(0, c.entry), c.holder) << c.kind;
    EXPECT_EQ(R(1, c.entry), c.spouse) << c.kind;
  }
}

TEST_F(SlipRulesTest, ManitobaPercentageOfBox14) {
  // The lowest whole percentage over the slips; below 1% gives 0 and a
  // warning, judged before rounding (0.5% and 0.99% would round to 1%);
  // a value that is no finite number counts as absent; a fraction above 1
  // is held at 100%.
  const struct {
    std::string first, second;
    int64_t percent;
    int32_t warning;
  } cases[] = {
      {"0.4", "", 0, 1},      {"37.6", "", 38, 0},  {"50", "38", 38, 0},
      {"250", "", 100, 0},    {"-5", "", 0, 1},     {"0.5", "", 0, 1},
      {"0.99", "", 0, 1},     {"1", "", 1, 0},      {"20", "0.5", 0, 1},
  };
  for (const auto& c : cases) {
    Clear();
    std::string records = Slip(17, Amount(kBox14, c.first));
    if (!c.second.empty()) records += Slip(17, Amount(kBox14, c.second));
    Load(records);
    PersonSlots[0].results[kResManitobaAssistancePercent] = kNotComputed;
    SlipIncome(0, 1.0);
    if (!c.second.empty()) {
      ASSERT_TRUE(GetSection(0, kIncomeSlipSection, kSectionNext));
      SlipIncome(0, 1.0);
    }
    EXPECT_EQ(R(0, kResManitobaAssistancePercent), c.percent) << c.first;
    EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnPercentageLess1Box14], c.warning) << c.first;
  }
}

TEST(Box14Percent, ValueThatIsNoFiniteNumberCountsAsAbsent) {
  // NaN and infinity are absent; a huge or negative fraction is held within
  // 0 to 1 before rounding; 0.376 rounds half up to 38.
  const struct {
    double fraction;
    bool present;
    int64_t percent;
  } cases[] = {{std::numeric_limits<double>::quiet_NaN(), false, 0},
               {std::numeric_limits<double>::infinity(), false, 0},
               {-std::numeric_limits<double>::infinity(), false, 0},
               {1e300, true, 100},
               {-1e300, true, 0},
               {0.376, true, 38},
               {0.004, true, 0}};
  for (const auto& c : cases) {
    int64_t percent = 0;
    EXPECT_EQ(Box14WholePercent(c.fraction, percent), c.present) << c.fraction;
    if (c.present) {
      EXPECT_EQ(percent, c.percent) << c.fraction;
    }
  }
}

TEST_F(SlipRulesTest, SocialAssistanceWithoutBox14InManitoba) {
  const struct {
    uint32_t residence;
    bool box14;
    int32_t error;
  } cases[] = {{7, false, 1}, {7, true, 0}, {6, false, 0}};
  for (const auto& c : cases) {
    Clear();
    Person person;
    person.residence = c.residence;
    Load(Slip(17, Amount(kSlipSocialAssist, "2000.00") + (c.box14 ? Amount(kBox14, "40") : "")), person);
    SlipIncome(0, 1.0);
    EXPECT_EQ(Err(0, kErrReportingSocialAssistancePaymentsReceived), c.error) << c.residence;
  }
}

TEST_F(SlipRulesTest, BenefitBoxesFeedLines144And145) {
  // Workers' compensation 3,000.00 and social assistance 2,000.00 at 100%.
  Load(Slip(17, Amount(kSlipWorkersComp, "3000.00") + Amount(kSlipSocialAssist, "2000.00")));
  SlipIncome(0, 1.0);
  EXPECT_EQ(R(0, kResWorkersCompFed), 3'000'00);
  EXPECT_EQ(R(0, kResWorkersCompensationComponent), 3'000'00);
  EXPECT_EQ(R(0, kResSocialAssistanceFed), 2'000'00);
  EXPECT_EQ(R(0, kResMemberClaimAmountAlt), 2'000'00);
}

TEST_F(SlipRulesTest, T5008GainIsSharedWithTheSpouse) {
  // Proceeds 1,100.00, cost 1,000.00, outlays 20.00: gain 80.00, held 50%
  // with the spouse: 40.00 each.
  Load(Slip(30, Share("50", true) + Amount(kIncomeType, "1") + StreamItem(9988, "1") +
                    Amount(kSlipProceedsDisp, "1100.00") + Amount(kSlipCostValue, "1000.00") +
                    Amount(kSlipOutlaysExpenses, "20.00") + StreamItem(9989, "")),
       {}, {}, true);
  SlipIncome(0, 1.0);
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(R(slot, kResT5008Type1Gain), 40'00) << slot;
    EXPECT_EQ(R(slot, kResSlipLine121Fed), 40'00) << slot;
  }
}

TEST_F(SlipRulesTest, LabourFundAndSavingsSlipsOfKinds21And25) {
  // Fund shares acquired, by the slip's repayment mark: none (the shares
  // themselves), 1 (a home buyers' plan repayment) or 2 (a lifelong
  // learning plan repayment); refunds come off the acquisitions; RRSP-FTQ
  // names the plan the shares went to.  Each slip's parts count once.
  constexpr uint16_t kHbpLlpRepay = 14556, kRrspFtq = 11034;
  const struct {
    const char* name;
    int kind;
    std::string items;
    int slips;
    std::vector<std::pair<int, int64_t>> expected;
  } cases[] = {
      {"two home buyers' slips", 21,
       Amount(kHbpLlpRepay, "1") + Amount(kSlipAcquisition, "1000.00 1") + Amount(kSlipAcquisition, "500.00 2"), 2,
       {{kResFundHbpCode1, 2'000'00}, {kResFundHbpCode2, 1'000'00}, {kResHbpRepaymentTotal, 3'000'00},
        {kResFundAcquisitionCode1, 0}, {kResLlpRepaymentTotal, 0}}},
      {"shares with a refund into plan 1", 25,
       Amount(kSlipAcquisition, "2000.00 1") + Amount(kSlipRefund, "300.00 1") + Amount(kRrspFtq, "1"), 1,
       {{kResFundAcquisitionCode1, 1'700'00}, {kResFundAcquisitionCode1Que, 1'700'00}, {kResFundRrsp1Code1, 1'700'00},
        {kResFundRrsp2Code1, 0}, {kResHbpRepaymentTotal, 0}}},
      {"lifelong learning into plan 2", 21,
       Amount(kHbpLlpRepay, "2") + Amount(kSlipAcquisition, "800.00 2") + Amount(kRrspFtq, "2"), 1,
       {{kResFundLlpCode2, 800'00}, {kResLlpRepaymentTotal, 800'00}, {kResFundRrsp2Code2, 800'00},
        {kResFundAcquisitionCode2, 0}}},
      {"a mark other than 1 or 2 is none", 25, Amount(kHbpLlpRepay, "3") + Amount(kSlipAcquisition, "100.00 2"), 1,
       {{kResFundAcquisitionCode2, 100'00}, {kResFundHbpCode2, 0}, {kResFundLlpCode2, 0}}},
      // The gains of the savings slips (other income of sub-codes 5 and 25).
      {"gain of sub-code 5", 21, Amount(kSlipOtherIncome, "300.00 5"), 1, {{kResOtherIncomeCode5Fed, 300'00}}},
      {"gain of sub-code 25", 25, Amount(kSlipOtherIncome, "400.00 25"), 1, {{kResOtherIncomeCode5Fed, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    std::string records;
    for (int i = 0; i < c.slips; ++i) records += Slip(c.kind, c.items);
    Load(records);
    SlipIncome(0, 1.0);
    for (int i = 1; i < c.slips; ++i) {
      ASSERT_TRUE(GetSection(0, kIncomeSlipSection, kSectionNext));
      SlipIncome(0, 1.0);
    }
    for (const auto& [entry, amount] : c.expected) EXPECT_EQ(R(0, entry), amount) << "entry " << entry;
  }
  // The two gains land in the savings-slip gain of the capital gains area.
  EXPECT_EQ(PersonSlots[0].CapArea.Kind21Gain[0], 400'00);
  Clear();
  Load(Slip(21, Amount(kSlipOtherIncome, "300.00 5")));
  SlipIncome(0, 1.0);
  EXPECT_EQ(PersonSlots[0].CapArea.Kind21Gain[0], 300'00);
  EXPECT_EQ(PersonSlots[0].SlipFundRrspCount, 0u);
}

}  // namespace
