#include "specialforms/basicfedtax.h"

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "specialforms/mintax.h"
#include "specialforms/specialpages.h"

namespace {

constexpr uint32_t kQuebecCode = 1;
constexpr uint32_t kYukonCode = 11;
constexpr uint32_t kNonResidentCode = 13;

// Identification values read here (positions of IdNumbers).
constexpr int kIdValueFirstNation = 32;  // First-Nation

constexpr uint32_t kBankruptNoCarryForward = 3;
constexpr uint32_t kFirstNationsAbating = 2;  // First-Nation values from here up

// Residency flag: non-resident benefit income.
constexpr uint8_t kResidencyBenefitIncome = 0x8;

int64_t T1Line(int entry, int32_t line) {
  int64_t amount = CurResults[entry];
  GetLineOverride(0, line, &amount);
  CurResults[entry] = amount;
  return amount;
}

// T1 lines 430 and 434.
// Line 430 starts from base, the value the chain found, so that a second
// call in the same pass applies the user's override to a fresh value.
void SurtaxAndLine434(uint32_t province, int64_t base) {
  int64_t* r = CurResults;
  r[kLine430SurtaxIncomeEarned] = base;
  if (province == kNonResidentCode) {
    r[kLine430SurtaxIncomeEarned] = ApplyRate(r[kLine429BasicFederalTax], YearParams.NonResidentSurtaxRate);
  }
  if (CurInputCounts && CurInputCounts[kExtFed48PctSurtax - kExtendedResultsBase] != 0) {
    r[kLine430SurtaxIncomeEarned] = r[kExtFed48PctSurtax];
  }
  T1Line(kLine430SurtaxIncomeEarned, 430);
  r[kLine434] = r[kLine429BasicFederalTax] + r[kLine430SurtaxIncomeEarned];
  T1Line(kLine434, 434);
}

}  // namespace

void CalcBasicFederalTax() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const uint32_t province = p.IdNumbers[kIdValueProvResidence];

  CalcOverseasCredits();
  // The credits total and the tax after it, which the minimum tax form
  // prints (fields 64 and 65) and its carry-forward rows read.
  r[kResFedCreditsTotal] = r[kLine426OverseasEmploymentTax] + r[kLine350NonRefundableCredits] +
                           r[kLine425DividendTaxCredit];
  r[kResMinTaxTaxAfterCredits] = PositiveDiff(r[kResTaxOnTaxableIncome], r[kResFedCreditsTotal]);

  // T1 line 427: the minimum tax carry-over applied, limited to the room
  // the regular tax leaves above the minimum amount.
  const int64_t room =
      PositiveDiff(r[kResMinTaxTaxAfterCredits], r[kLine424TaxSplitIncome] + r[kResMinTaxMinimumAmount]);
  if (p.IdNumbers[kIdValueBankruptcy] == kBankruptNoCarryForward) r[kResFedMinTaxCarryOverTotal] = 0;
  const int64_t available = r[kResFedMinTaxCarryOverTotal];
  r[kLine427] = room < available ? room : available;
  T1Line(kLine427, 427);

  // T1 line 429: basic federal tax.  The credits that reduce the tax are
  // also the total of schedule 1 and what the federal pass's change tests
  // take off the tax.
  r[kResFedCreditsTotalWith427] = r[kLine426OverseasEmploymentTax] + r[kLine350NonRefundableCredits] +
                                  r[kLine427] + r[kLine425DividendTaxCredit];
  r[kLine429BasicFederalTax] = PositiveDiff(r[kResTaxOnTaxableIncome], r[kResFedCreditsTotalWith427]);
  T1Line(kLine429BasicFederalTax, 429);
  r[kResBasicFederalTaxForForeignCredit] = r[kLine429BasicFederalTax];

  // T1 lines 440 and 441: the refundable Quebec abatement, or the Yukon
  // First Nations abatement.
  if (province == kQuebecCode) {
    r[kLine440RefundableAbatement] = ApplyRate(r[kLine429BasicFederalTax], -YearParams.QuebecAbatementRate);
  } else if (province == kYukonCode && p.IdNumbers[kIdValueFirstNation] >= kFirstNationsAbating) {
    r[kLine441YukonFirstNations] = ApplyRate(r[kLine429BasicFederalTax], YearParams.FirstNationsAbatementRate);
  }
  T1Line(kLine440RefundableAbatement, 440);

  const int64_t line430Found = r[kLine430SurtaxIncomeEarned];
  SurtaxAndLine434(province, line430Found);
  const bool benefitIncome = (p.ResidencyFlags & kResidencyBenefitIncome) != 0;
  if (benefitIncome) CalcNonResBenefitIncome(0, 0, 1);
  r[kResTaxLeftForForeignCredit] = r[kLine429BasicFederalTax];
  CalcFedForeignTaxCredit(0);
  if (benefitIncome) {
    SurtaxAndLine434(province, line430Found);
    CalcNonResBenefitIncome(0, 0, 1);
  }

  // T1 line 406: federal tax.
  r[kLine406BasicTax] = PositiveDiff(r[kLine434], r[kResFedForeignTaxCredit]);
  T1Line(kLine406BasicTax, 406);
  CalcMinTaxForeignCredit(0);
}

void CalcQuebecAbatement() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  int64_t base = 0;
  if (p.MultiJurisFlag) {
    base = p.QuebecAbatementAmount;
  } else if (p.IdNumbers[kIdValueProvResidence] == kQuebecCode) {
    base = r[kResMinTaxAbatementBase];
  }
  r[kLine440RefundableAbatement] = ApplyRate(base, -YearParams.QuebecAbatementRate);
  T1Line(kLine440RefundableAbatement, 440);
  CalcMinTaxRows96To107(0);
  CalcMinTaxRows108To129(0);
  CalcMinTaxCarryforward(0);
}
