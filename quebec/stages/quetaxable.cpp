#include "quebec/stages/quetaxable.h"

#include <algorithm>

#include "calc/investlines.h"
#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/qpp.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"

namespace {

constexpr uint8_t kLossCarryBackCountMask = 0xFF;
// The pre-bankruptcy record of Quebec net income.
constexpr int32_t kPreBankruptAdd = 1;
constexpr int32_t kPreBankruptInfoQuebecNetIncome = 6;
constexpr int32_t kPreBankruptLineNetIncome = 90;

int64_t Line(int entry) { return CurResults[entry]; }
int64_t& Slot(int entry) { return CurResults[entry]; }
void Override(int32_t line, int entry) { GetLineOverride(kFormTP1, line, &Slot(entry)); }

// The capital gains deduction of line 289: the part covered by result 1546,
// then the loss carry-forwards up to the income base that is left.
int64_t Line289() {
  return Line(kResEntry930) + std::min(Line(kResEntry1057) + Line(kResQueNonCapLossCarry), Line(kResQueDeductionIncomeBase));
}

}  // namespace

bool QueA18Computes() {
  constexpr double kLeastProration = 0.001;
  constexpr uint8_t kPartYearOrNonResident = 0x1d;
  constexpr uint32_t kProvinceQuebec = 1;
  const PersonRecord& p = CurrentRecord();
  return p.ProrationFactor1 >= kLeastProration && (p.ResidencyFlags & kPartYearOrNonResident) == 0 &&
         p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec;
}

int64_t QueExemptIncomeAmount() {
  struct Pair {
    int64_t income;
    int exempt;
  };
  const Pair pairs[] = {
      {Line(kResEntry1367), kResIndianExemptIncomeCode2},
      {Line(kResOtherIncomeTotalCarriedTp), kResIndianExemptIncomeCode11},
      {Line(kQueForm32000Line23BusinessIncome), kResIndianExemptIncomeCode5},
      {Line(kQueForm32000Line25BusinessIncome), kResIndianExemptIncomeCode7},
      {Line(kQueForm32000Line26BusinessIncome), kResIndianExemptIncomeCode8},
      {Line(kResFarmingBeforeRestrictedFarmLoss), kResIndianExemptIncomeCode9},
      {Line(kResEntry435), kResIndianExemptFishing},
      {Line(kQueLine136), kResIndianExemptIncomeCode12},
      {Line(kQueLine111Copy), kResIndianExemptIncomeCode6},
      {Line(kResLine113Copy), kResIndianExemptIncomeCode24},
      {Line(kResEarnedIncomePartA), kResIndianExemptIncomeCode3},
      {Line(kResEntry960) + Line(kExtGrants), kResIndianExemptIncomeCode17},
  };
  int64_t total = 0;
  for (const Pair& p : pairs) total += FloorAtZero(std::min(p.income, Line(p.exempt)));
  for (int whole : {kResIndianExemptIncomeCode21, kResIndianExemptIncomeCode23, kResIndianExemptIncomeCode22,
                    kResOtherExemptIncome, kResIndianExemptIncomeCleared, kResIndianExemptIncomeCopyLine,
                    kResIndianExemptIncomeCode20}) {
    total += Line(whole);
  }
  return total;
}

void CalcQueExemptIncomeDeduction() {
  const PersonRecord& p = CurrentRecord();
  if (p.IdNumbers[kIdValueIndian] != 0) {
    Slot(kQueLine293DeductionExemptIncome) = QueExemptIncomeAmount();
    Override(293, kQueLine293DeductionExemptIncome);
  } else if (QueA18Computes()) {
    // Page A18's calculation, earlier in this stage, already applied the
    // line's override to the amount kept: only a replacing one again.
    GetReplacingLineOverride(kFormTP1, 293, &Slot(kQueLine293DeductionExemptIncome));
  } else {
    Override(293, kQueLine293DeductionExemptIncome);
  }

  Slot(kQueLine298TotalDeductions) = Line(kQueLine293DeductionExemptIncome) + Line(kQueLine297SumDeductionAmounts) +
                                     Line(kQueLine287InvestmentExpense) + Line(kQueLine290) + Line(kQueLine289) +
                                     Line(kQueLine295) + Line(kQueLine292);
  Override(298, kQueLine298TotalDeductions);
}

void CalcQueTaxableIncome() {
  PersonRecord& p = CurrentRecord();

  // Adjustments of line 276: the negative pension amount and the amounts
  // repaid.
  Slot(kQueLine276Adjustments) += FloorAtZero(-Line(kResPensionAmountTp1Line)) + Line(kResEntry658) +
                                  Line(kResRepaidAmountCode33) + Line(kResRepaidAmountCode28Second);
  if (Line(kResComponentQueChildCareLine) > 0) Slot(kQueLine276Adjustments) += Line(kResRepaidAmountCode14Second);

  // A first line 279, and the income base of the capital gains deduction.
  Slot(kQueLine279) = FloorAtZero(Line(kQueLine275NetIncome)) + Line(kQueLine277LargeSupportPayment) +
                      Line(kQueLine276Adjustments);
  Slot(kResQueDeductionIncomeBase) =
      FloorAtZero(Line(kQueLine279) - (Line(kResQueAdditionalResourceDeduction) +
                                       Line(kQueLine236ResidencePeriodDeduction) + Line(kQueLine297SumDeductionAmounts) +
                                       Line(kResQuePartnershipCcaAmountK3) + Line(kResQuePartnershipCcaAmountK4)));
  Slot(kResEntry930) =
      FloorAtZero(std::min(Line(kResQueLimitedPartnershipLossesClaimed), Line(kResQueDeductionIncomeBase)));
  Slot(kResQueDeductionIncomeBase) = FloorAtZero(Line(kResQueDeductionIncomeBase) - Line(kResEntry930));

  // The capital gains schedules see the base; it comes back unchanged.
  const int64_t base = Line(kResQueDeductionIncomeBase);
  outQueA21A33(0);
  Slot(kResQueDeductionIncomeBase) = base;
  outQueA40(0);
  Slot(kQueLine289) = Line289();

  outQueA39(0);
  outQueA35(0);
  outQueA21A33(0);
  outQueA39(0);

  // Net income again, with line 252 in the deductions.  Net income was
  // overridden by the user on the amount the net income stage computed;
  // it is computed afresh here, so the overrides of lines 275 and 256 (one
  // slot) apply again to the new amount, the replacing one of line 275
  // also after line 260.
  Slot(kQueLine254TotalDeductions) += Line(kQueLine252);
  Slot(kQueLine256NetIncomeBefore) = Line(kQueLine199TotalIncome) - Line(kQueLine254TotalDeductions);
  Override(275, kQueLine256NetIncomeBefore);
  Override(256, kQueLine256NetIncomeBefore);
  Slot(kQueLine275NetIncome) = Line(kQueLine256NetIncomeBefore) + Line(kQueLine260);
  GetReplacingLineOverride(kFormTP1, 275, &Slot(kQueLine275NetIncome));
  Slot(kQueLine275NetIncome) = FloorAtZero(Line(kQueLine275NetIncome));

  Slot(kQueLine276Adjustments) += Line(kQueForm34000Line64InvestExpenseAdjustment);
  Override(276, kQueLine276Adjustments);
  Override(277, kQueLine277LargeSupportPayment);
  Slot(kQueLine279) =
      Line(kQueLine277LargeSupportPayment) + Line(kQueLine276Adjustments) + Line(kQueLine275NetIncome);
  Override(279, kQueLine279);

  Slot(kResQueFamilyCreditIncome) = Line(kQueLine275NetIncome);
  PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfoQuebecNetIncome, kPreBankruptLineNetIncome,
                    &Slot(kResQueFamilyCreditIncome), LastPass);

  outQueA35(0);
  Slot(kResQueDeductionIncomeBase) += Line(kQueLine292);
  outQueA21A33(0);
  CalcQueInvestExpenseLines();
  Slot(kQueLine289) = Line289();
  Override(289, kQueLine289);

  outQueA18(LastPass != 0 ? 1 : 0);

  // Union and professional dues.
  Slot(kQueLine373UnionProfessionalDues) += Line(kResQueExpenseTotalStatements);
  if (Line(kResEntry23) <= Line(kQueLine373UnionProfessionalDues)) {
    Slot(kQueLine373UnionProfessionalDues) -= Line(kResEntry23);
  }
  Override(373, kQueLine373UnionProfessionalDues);

  const int64_t rebateCut = ApplyRate(Line(kResBase7RebateReduction), YearParams.QueRebateRate);
  Slot(kResEntry1903) = FloorAtZero(Line(kQueLine459) - rebateCut);
  Slot(kResEntry496) = FloorAtZero(PositiveDiff(Line(kQueLine459), Line(kResEntry499)) - rebateCut);

  CalcQppContributions(0);
  Slot(kResEntry99) = Line(kResEntry853) + Line(kQueLine352EiPremiums) + Line(kQueLine351QppContributionsAllowed) +
                      Line(kQueLine373UnionProfessionalDues);

  CalcQueExemptIncomeDeduction();

  Slot(kQueLine299TaxableIncome) = Line(kQueLine279) - Line(kQueLine298TotalDeductions);
  Override(299, kQueLine299TaxableIncome);

  // The vow-of-poverty amount never exceeds a positive taxable income.
  const int64_t taxable = Line(kQueLine299TaxableIncome);
  if (Line(kResPovertyVowAmount) > taxable && taxable > 0) {
    Slot(kResPovertyVowAmount) = taxable;
    p.PovertyOV = taxable;
  }

  outQueA50A51();
  if ((Line(kResCountLossCarryBackRequests) & kLossCarryBackCountMask) != 0) outQueA72();
}
