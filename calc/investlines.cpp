#include "calc/investlines.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kFederalForm = 0;
constexpr int32_t kQuebecForm = 20000;
constexpr int32_t kForm24000 = 24000;

constexpr uint32_t kQuebecCode = 1;
constexpr uint32_t kBankruptNoRefund = 3;
constexpr uint32_t kStatusChanged = 2;
constexpr uint8_t kResidencyNoDividendCredit = 0x04;
constexpr uint8_t kResidencyNoLine44 = 0x41;
// A residence proration factor below this is no residence in the year.
constexpr double kNoResidenceFactor = 0.001;

int64_t Min3(int64_t a, int64_t b, int64_t c) { return std::min(std::min(a, b), c); }
int64_t Min4(int64_t a, int64_t b, int64_t c, int64_t d) { return std::min(Min3(a, b, c), d); }

// R -= amount: the income left for deductions, floored at 0.
void TakeFromIncomeLeft(int64_t* r, int64_t amount) {
  r[kResQueDeductionIncomeBase] = PositiveDiff(r[kResQueDeductionIncomeBase], amount);
}

}  // namespace

int64_t OwnFedDividends(const PersonRecord& p) {
  const int64_t* r = p.results;
  const double rate = p.UsConversionFactor * YearParams.SlipDividendGrossUpRate;
  return ApplyRate(r[kExtDividendUs], rate) + r[kExtDividends] + r[kResFedTaxableDividendsOtherSources] +
         r[kResSlipTaxableDividendsFed];
}

void CalcFedInvestmentLines() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;

  // T1 line 120: taxable amount of dividends.  A person who elected to
  // have the spouse report the dividends keeps the line as it stands; the
  // spouse reports them with its own.
  if (CoupleFlag == 0 || p.DividendElection == 0) r[kLine120TaxableDividends] = OwnFedDividends(p);
  if (CoupleFlag != 0) {
    const int32_t self = CurrentPerson == 1 ? 1 : 0;
    PersonRecord& other = PersonSlots[1 - self];
    if (other.DividendElection == 1) {
      r[kLine120TaxableDividends] += OwnFedDividends(other);
      if (LastPass != 0) {
        const char* name = p.displayNames[kDisplayNameFirstLast];
        for (PersonRecord* q : {&p, &other}) {
          q->OptimizationCounters[kOptFederalTaxableDividendsSpouseClaimed] += 1;
          q->OptimizationArgs[kOptFederalTaxableDividendsSpouseClaimed] = name;
        }
      }
    }
  }
  GetLineOverride(kFederalForm, 120, &r[kLine120TaxableDividends]);

  // T1 line 425: federal dividend tax credit.
  if ((p.ResidencyFlags & kResidencyNoDividendCredit) == 0) {
    r[kLine425DividendTaxCredit] = ApplyRate(r[kLine120TaxableDividends], y.FedDividendCreditRate);
  }
  GetLineOverride(kFederalForm, 425, &r[kLine425DividendTaxCredit]);

  // T1 line 121: interest and other investment income; half of the two
  // shared kinds is this person's (the odd cent is dropped).
  r[kLine121InterestIncome] = (r[kResInterestKind9] + r[kResInterestKind6]) / 2 + r[kResFedInterestKind5] +
                              r[kResInterestKind8Fed] + r[kResInterestKind4Fed] + r[kResInterestKind2Fed] +
                              r[kResInterestKind1Fed] + r[kResFurtherInterestInvestIncome] +
                              r[kResFedForeignIncomeKind2] + r[kResFurtherFedInterestInvestIncome] +
                              r[kExtOtherInvest] + r[kResSlipInterestT5Fed] + r[kResSlipLine121Fed];
  GetLineOverride(kFederalForm, 121, &r[kLine121InterestIncome]);

  // T1 line 221: carrying charges and interest expenses.
  r[kLine221CarryingCharges] = r[kResFedCarryingCharges] + r[kResForeignIncomeAddedTp1] + r[kExtSafetyDeposit] +
                               r[kExtIntCarCharge] + r[kExtOthInvExp];
  GetLineOverride(kFederalForm, 221, &r[kLine221CarryingCharges]);
}

void CalcQueDividendsInterest() {
  const PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;

  // TP-1 line 128: taxable amount of dividends.
  r[kQueLine128TaxableDividends] = ApplyRate(r[kExtDividendUs], p.UsConversionFactor * y.SlipDividendGrossUpRate) +
                                   r[kResQueTaxableDividendsOtherSources] + r[kExtDividendsSecond] +
                                   r[kResSlipTaxableDividendsQue];
  GetLineOverride(kQuebecForm, 128, &r[kQueLine128TaxableDividends]);

  // TP-1 line 415: dividend tax credit.
  r[kQueLine415DividendTaxCredit] = ApplyRate(r[kQueLine128TaxableDividends], y.QueDividendCreditRate);
  GetLineOverride(kQuebecForm, 415, &r[kQueLine415DividendTaxCredit]);

  // TP-1 line 130: interest and other investment income.
  r[kQueLine130InterestIncome] = r[kResQueInterestInvestIncome] + r[kResQueSecondInterestTotal] +
                                 r[kResFurtherInterestInvestIncome] + r[kResEarnedIncomePartB] +
                                 r[kResQueForeignIncomeKind2] + r[kExtOtherInvestSecond] + r[kResSlipInterestQue] +
                                 r[kResSlipLine130Que];
  GetLineOverride(kQuebecForm, 130, &r[kQueLine130InterestIncome]);
}

void CalcQueInvestIncomeLines() {
  int64_t* r = CurResults;

  // Form 24000 lines 11, 12 and 15: investment income.
  GetLineOverride(kForm24000, 11, &r[kQueForm24000Line11]);
  GetLineOverride(kForm24000, 12, &r[kQueForm24000Line12InvestIncome]);
  GetLineOverride(kForm24000, 15, &r[kQueForm24000Line15InvestIncome]);
  r[kResEntry327] = r[kQueForm24000Line11] + r[kQueForm24000Line15InvestIncome] + r[kQueForm24000Line12InvestIncome];

  // Form 24000 line 24: the investment expenses took the user's override
  // when the slips were read; an addition is not made a second time.
  GetReplacingLineOverride(kForm24000, 24, &r[kQueForm24000Line24InvestExpense]);
  // Form 24000 line 20: investment income less investment expenses.
  r[kQueForm24000Line20] = PositiveDiff(r[kResEntry327], r[kQueForm24000Line24InvestExpense]);
  GetLineOverride(kForm24000, 20, &r[kQueForm24000Line20]);

  // Form 24000 lines 39 and 40, and the excess of the one over the other.
  r[kQueForm24000Line39] = r[kResEntry1426] + r[kResEntry1423];
  GetLineOverride(kForm24000, 39, &r[kQueForm24000Line39]);
  GetLineOverride(kForm24000, 40, &r[kQueForm24000Line40]);
  r[kResEntry114] = PositiveDiff(r[kQueForm24000Line39], r[kQueForm24000Line40]);

  // Form 24000 line 36: recovery of prior investment expenses.
  r[kResEntry335] = PositiveDiff(r[kResEntry114], r[kQueForm24000Line20]);
  r[kQueForm24000Line36] = std::min(r[kResEntry335], r[kQueForm24000Line24InvestExpense]);
  GetLineOverride(kForm24000, 36, &r[kQueForm24000Line36]);
  r[kResEntry1075] = r[kQueForm24000Line36];
}

void CalcQueInvestExpenseLines() {
  const PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;

  // Form 24000 line 5: net income less the income lines left out.
  r[kResQueIncomeStageSum] = r[kQueLine148OtherPensionBenefit] + r[kQueLine292];
  r[kQueForm24000Line5] = PositiveDiff(r[kQueLine275NetIncome], r[kResQueIncomeStageSum]);
  GetLineOverride(kForm24000, 5, &r[kQueForm24000Line5]);

  // The investment income left after the excess of line 39.
  r[kResEntry329] = PositiveDiff(r[kQueForm24000Line20], r[kResEntry114]);

  // Form 24000 line 44: the investment expense deduction, for a Quebec
  // resident of the whole period only.
  const bool noLine44 = p.IdNumbers[kIdValueBankruptcy] == kBankruptNoRefund ||
                        (p.ResidencyFlags & kResidencyNoLine44) != 0 ||
                        p.IdNumbers[kIdValueProvResidence] != kQuebecCode ||
                        p.ProrationFactor1 < kNoResidenceFactor || p.status == kStatusChanged;
  r[kQueForm24000Line44] =
      noLine44 ? 0
               : Min3(r[kQueForm24000Line12InvestIncome], r[kResEntry329], ApplyRate(r[kQueForm24000Line5], y.Form24000Rate1));
  GetLineOverride(kForm24000, 44, &r[kQueForm24000Line44]);
  TakeFromIncomeLeft(r, r[kQueForm24000Line44]);

  // Form 24000 line 71: the limit of the carried items, a share of line 5
  // (entry 860 keeps it whatever the user sets on line 71).
  r[kResEntry860] = ApplyRate(r[kQueForm24000Line5], y.Form24000Rate2);
  r[kQueForm24000Line71] = r[kResEntry860];
  GetLineOverride(kForm24000, 71, &r[kQueForm24000Line71]);

  // First carried item: its claim enters holding what was already claimed
  // (not computed at the start of a round, which limits nothing).
  r[kResEntry1683] = r[kResEntry1682];
  r[kResQueForm24000FirstItemLimit] = std::min(r[kResEntry1683], r[kResEntry860]);
  r[kResQueInvestExpenseFirst] =
      Min3(r[kResQueForm24000FirstItemLimit], r[kResQueInvestExpenseFirst], r[kResQueDeductionIncomeBase]);
  GetLineOverride(kForm24000, 54, &r[kQueForm24000Line54]);
  TakeFromIncomeLeft(r, r[kResQueInvestExpenseFirst]);

  // Second carried item.
  r[kResEntry861] = r[kResEntry1684] + r[kResEntry1462];
  r[kResEntry1690] = std::min(r[kResEntry861], r[kResEntry860]);

  // Form 24000 line 56.
  r[kQueForm24000Line56] =
      Min3(r[kResQueForm24000Line56A], ApplyRate(r[kQueForm24000Line5], y.Form24000Rate3),
           r[kResQueForm24000Line56C] - r[kResEntry757] - r[kResQueForm24000Line56B] + r[kResQueForm24000Line56A]);
  GetLineOverride(kForm24000, 56, &r[kQueForm24000Line56]);

  // Second carried item claimed, and what is left of it.
  r[kResQueInvestExpenseSecond] = Min4(r[kQueForm24000Line71], r[kResQueInvestExpenseSecond], r[kResEntry1684],
                                       r[kResQueDeductionIncomeBase]);
  r[kResEntry903] = PositiveDiff(r[kResEntry861], r[kResQueInvestExpenseSecond]);
  TakeFromIncomeLeft(r, r[kResQueInvestExpenseSecond]);

  // Form 24000 lines 64, 66, 72 and 82.
  GetLineOverride(kForm24000, 64, &r[kQueForm24000Line64]);
  GetLineOverride(kForm24000, 66, &r[kQueForm24000Line66]);
  const int64_t lines64And66 = r[kQueForm24000Line64] + r[kQueForm24000Line66];
  r[kQueForm24000Line72] = std::min(lines64And66, r[kQueForm24000Line71]);
  GetLineOverride(kForm24000, 72, &r[kQueForm24000Line72]);
  r[kResQueForm24000Line82] = Min3(r[kQueForm24000Line72], r[kResQueForm24000Line82], r[kResQueDeductionIncomeBase]);
  GetLineOverride(kForm24000, 82, &r[kResQueForm24000Line82]);
  r[kResEntry1224] = PositiveDiff(lines64And66, r[kResQueForm24000Line82]);
  TakeFromIncomeLeft(r, r[kResQueForm24000Line82]);

  // Form 24000 line 90.
  r[kResEntry1186] = r[kResEntry1185] + r[kResEntry228];
  r[kResQueForm24000Line90] = Min3(r[kResEntry1186], r[kResQueForm24000Line90], r[kResQueDeductionIncomeBase]) +
                              r[kResEntry1682] + r[kResQuePartnershipCcaAmountK3] + r[kResQuePartnershipCcaAmountK4];
  GetLineOverride(kForm24000, 90, &r[kResQueForm24000Line90]);
  r[kResEntry1490] = PositiveDiff(r[kResEntry1186], r[kResQueForm24000Line90]);
  TakeFromIncomeLeft(r, r[kResQueForm24000Line90]);

  // Form 24000 line 96 and TP-1 line 287: the investment expense
  // deductions.
  r[kQueLine287InvestmentExpense] = r[kResQueForm24000Line90] + r[kResQueAdditionalResourceDeduction] +
                                    r[kQueForm24000Line56] + r[kQueForm24000Line44] + r[kResQueForm24000Line82] +
                                    r[kResQueInvestExpenseSecond];
  GetLineOverride(kForm24000, 96, &r[kQueLine287InvestmentExpense]);
  GetLineOverride(kQuebecForm, 287, &r[kQueLine287InvestmentExpense]);
}
