#include "calc/spouselines.h"

#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr double kNoResidenceFactor = 0.001;
constexpr uint8_t kResidencyOutside = 0x1D;
constexpr uint32_t kPreBankruptReturn = 1;
constexpr uint32_t kPostBankruptReturn = 2;
constexpr uint32_t kProvinceOntario = 6;
constexpr uint32_t kProvinceManitoba = 7;
// Pre-bankruptcy amounts carried for this step: information code 13, the
// spouse-test income (line code 13) and the taxable income (line code 18).
constexpr int32_t kPreBankruptInfo = 13;
constexpr int32_t kPreBankruptSpouseIncome = 13;
constexpr int32_t kPreBankruptTaxableIncome = 18;
// The provincial forms whose line 6030 shows the spouse's net income, in
// the order their overrides apply, and the form whose line 6005 shows the
// reduced income.
constexpr int32_t kSpouseIncomeForms[] = {57000, 50000, 56000, 59000};
constexpr int32_t kSpouseIncomeLine = 6030;
constexpr int32_t kReducedIncomeForm = 52000;
constexpr int32_t kReducedIncomeLine = 6005;

// Result 1357 of the current person: its net income floored at 0, with the
// amount carried from the return before a bankruptcy.
void SetOwnSpouseTestIncome() {
  int64_t* r = CurResults;
  r[kResOwnSpouseTestIncome] = r[kResNetIncomeFloored0];
  PreBankruptAmount(0, 1, kPreBankruptInfo, kPreBankruptSpouseIncome, &r[kResOwnSpouseTestIncome], LastPass);
  if (LastPass != 0 && CurrentRecord().IdNumbers[kIdValueBankruptcy] == kPreBankruptReturn)
    PreBankruptAmount(0, 1, kPreBankruptInfo, kPreBankruptTaxableIncome, &r[kLine400], 1);
}

// The other slot does not count as a spouse for p's income lines.
bool SpouseIncomeCleared(int32_t p) {
  const PersonRecord& me = PersonSlots[p];
  const PersonRecord& other = PersonSlots[1 - p];
  if (other.ProrationFactor1 < kNoResidenceFactor) return true;
  if ((other.ResidencyFlags & kResidencyOutside) != 0) return true;
  if (other.status != 0) return true;
  const uint32_t province = me.IdNumbers[kIdValueProvResidence];
  return (province == kProvinceOntario || province == kProvinceManitoba) &&
         (FamilyRoundValues[kFamilyRoundFlags] & kRoundFlagSeparateResidences) != 0;
}

}  // namespace

void CalcSpouseNetIncomeLines() {
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  const int32_t other = 1 - current;

  SetOwnSpouseTestIncome();
  if (CoupleFlag != 0 || CurrentRecord().SpouseEnteredMark != 0) {
    // The other person's pre-bankruptcy amounts are read with that person
    // selected.  One with no bankruptcy value of 1 or 2 has none, and its
    // figure is its floored net income: it is set without the selections
    // to and back (nothing a selection binds changes in the pass, and the
    // call ends by selecting the current person afresh).
    PersonRecord& o = PersonSlots[other];
    const uint32_t bankruptcy = o.IdNumbers[kIdValueBankruptcy];
    if (bankruptcy == kPreBankruptReturn || bankruptcy == kPostBankruptReturn) {
      SelectPerson(other);
      SetOwnSpouseTestIncome();
      SelectPerson(current);
    } else {
      o.results[kResOwnSpouseTestIncome] = o.results[kResNetIncomeFloored0];
    }
  }

  for (int32_t p = 0; p <= 1; ++p)
    PersonSlots[p].results[kResSpouseIncomeAmount] = PersonSlots[1 - p].results[kResOwnSpouseTestIncome];
  for (int32_t p = 0; p <= (CoupleFlag != 0 ? 1 : 0); ++p)
    if (SpouseIncomeCleared(p)) PersonSlots[p].results[kResSpouseIncomeAmount] = 0;

  // Provincial line 6030: the spouse's net income.  The other person's
  // overrides are looked up by slot: a lookup reads the person's list only,
  // and selecting the other person and back around each one (ten
  // selections a call) gave the state each already had.
  for (const int32_t form : kSpouseIncomeForms) {
    GetLineOverride(form, kSpouseIncomeLine, &CurResults[kResSpouseIncomeAmount]);
    GetLineOverride(form, kSpouseIncomeLine, &OtherResults[kResSpouseIncomeAmount], other);
  }

  for (int32_t p = 0; p <= 1; ++p) {
    int64_t* r = PersonSlots[p].results;
    r[kResFamilyNetIncome] = r[kResSpouseIncomeAmount] + r[kResOwnSpouseTestIncome];
    r[kResAdjustedFamilyIncome] = PositiveDiff(r[kResOwnSpouseTestIncome], r[kLine250OtherPaymentsDeduction]);
    r[kProvForm52000Line6005ReducedIncome] = PositiveDiff(r[kResAdjustedFamilyIncome], r[kResProvLine6054Total]);
  }
  // Form 52000 line 6005: the reduced income.
  GetLineOverride(kReducedIncomeForm, kReducedIncomeLine, &CurResults[kProvForm52000Line6005ReducedIncome]);
  GetLineOverride(kReducedIncomeForm, kReducedIncomeLine, &OtherResults[kProvForm52000Line6005ReducedIncome], other);
  // The call ends, as it always did, with the current person selected
  // afresh.
  SelectPerson(current);
}
