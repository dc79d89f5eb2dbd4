// The completion of a round, after the federal and Quebec passes: each
// person's statements and pension contributions with the final figures,
// the capital cost allowance records, the child benefit pages of the
// family, and the notices the errors and warnings page shows.
#include <algorithm>

#include "calc/memberorder.h"
#include "calc/roundsteps.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/benefitestimates.h"
#include "federal/cppei.h"
#include "federal/fedforms.h"
#include "output/pages/familypage.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/ccaclasses.h"
#include "statements/statementset.h"

namespace {

constexpr int kSectionForeignIncome = 26;
constexpr int kSectionBusiness = 35;
constexpr uint16_t kJurisdictBu = 12521;   // Jurisdict.bu: a statement's share by jurisdiction
constexpr int kSlotForeignIncomeKind = 6;  // Foreign-Inc of section 26
constexpr int32_t kJurisdictionOutsideCanada = 17;
// The statements after the passes: printed, kept going without output,
// re-read in the Quebec view, the CCA restriction shares subtracted.
constexpr uint32_t kStatementFlagsFinal = kStmtPrint | kStmtKeepGoing | kStmtRestriction | kStmtReread;
constexpr uint32_t kReconciliation = 1;  // print the pages that follow the statements
constexpr int64_t kChooseBenefitPages = 1;
constexpr int64_t kNoBenefitPages = 2;
constexpr uint32_t kReceivesBenefits = 2;  // identification value 48 of the parent the pages go to
constexpr uint32_t kProvinceQuebec = 1;
constexpr uint8_t kCoupleLiving = 2;
constexpr int32_t kPreBankruptSpouseIncome = 13;
// Bankruptcy values whose returns keep pre-bankruptcy amounts.
constexpr uint32_t kBeforeBankruptcy = 1;
constexpr uint32_t kAfterBankruptcy = 2;  // information and line code of the spouse's net income

int64_t* Res(int32_t slot) { return PersonSlots[slot].results; }

// True when one of the person's business statements is allocated to
// jurisdiction 17.
bool HasStatementOutsideCanada(int32_t p) {
  for (int32_t mode = kSectionFirst; GetSection(p, kSectionBusiness, mode); mode = kSectionNext) {
    for (int32_t f = kFieldRestart | kFieldInSection; GetField(p, kJurisdictBu, f) != 0; f = kFieldInSection) {
      if (CurrentField.companionChoice == kJurisdictionOutsideCanada) return true;
    }
  }
  return false;
}

// Foreign income entries of kinds 1 and 8 to 11 beside a business statement
// allocated outside Canada: one warning per entry.
void CountForeignBusinessEntries(int32_t p) {
  if (!HasStatementOutsideCanada(p)) return;
  for (int32_t mode = kSectionFirst; GetSection(p, kSectionForeignIncome, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotForeignIncomeKind];
    if (kind == 1 || (kind >= 8 && kind <= 11)) {
      PersonSlots[p].WarningCounters[kWarnFederalSurtaxCalculatedLine10] += 1;
    }
  }
}

// Which parent gets the child benefit pages and the Quebec family page.
void WriteChildBenefitPages(int32_t p) {
  const bool couple = CoupleFlag != 0;
  const int32_t other = 1 - p;
  for (int32_t s = 0; s <= (couple ? 1 : 0); ++s) {
    const int32_t slot = s == 0 ? p : other;
    if (PersonSlots[slot].status != 0) Res(slot)[kResChooseBenefitEstimate] = kNoBenefitPages;
  }
  if (couple && Res(p)[kResChooseBenefitEstimate] == kChooseBenefitPages &&
      Res(other)[kResChooseBenefitEstimate] == kChooseBenefitPages) {
    const uint32_t chosen = PersonSlots[p].IdNumbers[kIdValueSex];
    if (chosen == 1) Res(p)[kResChooseBenefitEstimate] = 0;
    else if (chosen == 2) Res(other)[kResChooseBenefitEstimate] = 0;
  }
  const bool receiver = !couple || PersonSlots[p].IdNumbers[kIdValueSex] == kReceivesBenefits;
  const int64_t benefit = Res(p)[kResChooseBenefitEstimate];
  if (benefit == kChooseBenefitPages || (benefit != kNoBenefitPages && receiver)) outBenefitEstimates();
  const int64_t family = Res(p)[kResTestedBeforeBenefitEstimates];
  if ((family == kChooseBenefitPages || (family != kNoBenefitPages && receiver)) &&
      PersonSlots[p].QuebecReturn != 0) {
    WriteFamilyPageN53();
  }
}

// A member whose federal disability amount is first claimed in the tax year.
bool MemberDisabledThisYear() {
  for (int32_t m = 0; m < MemberCount && MemberBlocks != nullptr; ++m) {
    if (MemberBlocks[m].FedDisabilityFlag != 0 && MemberBlocks[m].FedDisabilityYear == TaxYear) return true;
  }
  return false;
}

// A federal disability amount first claimed in the tax year: the person's
// own, the one transferred from the spouse, or a dependant's (line 318).
void MarkDisabilityYear(int32_t p) {
  PersonRecord& person = PersonSlots[p];
  const PersonRecord& spouse = PersonSlots[1 - p];
  const int64_t* r = person.results;
  if ((r[kLine316Disability] != 0 && person.FedDisability != 0 && person.FedInfirmityYear == TaxYear) ||
      (r[kLine326SpouseTransfer] != 0 && spouse.FedDisability != 0 && spouse.FedInfirmityYear == TaxYear) ||
      (r[kLine318Dependant] != 0 && MemberDisabledThisYear())) {
    person.DisabilityYearFlag = 1;
  }
  if (person.DisabilityYearFlag != 0) person.SituationFlags[kCountFedDisabilityFirstYear] += 1;
}

void SetNotices(int32_t p) {
  PersonRecord& person = PersonSlots[p];
  const int64_t* r = person.results;
  const bool quebecResident = person.IdNumbers[kIdValueProvResidence] == kProvinceQuebec;
  person.OptimizationCounters[kOptAmountDeductedQppContributionsFederal] =
      person.QuebecReturn != 0 && r[kResT4FCompanionCodes34] > r[kResT4FCompanionCode3Amounts] &&
              person.sectionCounts[kSectionBusiness] == 0 &&
              r[kLine308CppQppContributions] != r[kQueLine351QppContributionsAllowed]
          ? 1
          : 0;
  person.NoteCounters[kNoteFindOutHowMuchNeed] =
      quebecResident && person.age >= 25 && person.age <= 55 &&
              r[kQueLine101EmploymentIncome] + r[kQueLine164BusinessIncomeTotal] > YearParams.QueIncomeNoticeThreshold
          ? 1
          : 0;
  person.NoteCounters[kNoteTimesComesApplyRetirementPension] =
      quebecResident && person.age > 58 && r[kQueLine119] == 0 ? 1 : 0;
}

// The other spouse's pre-bankruptcy amounts of the spouse's net income
// adjust the figure this person keeps of it: the other spouse is current
// while they are applied, and the figure is this person's own, so that
// neither spouse's adjustment is overwritten by the other's step.
//
// Only a return before or after a bankruptcy (value 1 or 2) has such
// amounts: for any other spouse the adjustment changes nothing, and the
// selections to that spouse and back are not made (nothing a selection
// binds changes in the completion, and the next step selects afresh).
void AdjustSpouseFigure(int32_t p, int64_t* figure) {
  if (CoupleFlag == 0) return;
  const uint32_t bankruptcy = PersonSlots[1 - p].IdNumbers[kIdValueBankruptcy];
  if (bankruptcy != kBeforeBankruptcy && bankruptcy != kAfterBankruptcy) return;
  SelectPerson(1 - p);
  PreBankruptAmount(0, 1, kPreBankruptSpouseIncome, kPreBankruptSpouseIncome, figure, 0);
  SelectPerson(p);
}

void SetSpouseNetIncome(int32_t p) {
  PersonRecord& person = PersonSlots[p];
  int64_t* r = person.results;
  const int64_t* o = Res(1 - p);
  if (person.coupleCategory == kCoupleLiving) {
    r[kResSpouseNetIncomePerson] = std::max<int64_t>(o[kLine236NetIncome], 0);
  } else if (person.SpouseEnteredMark != 0 && r[kResSpouseNetIncomeBeforeChange] != kEmptyAmount) {
    r[kResSpouseNetIncomePerson] = r[kResSpouseNetIncomeBeforeChange];
  }
  AdjustSpouseFigure(p, &r[kResSpouseNetIncomePerson]);

  if (person.QuebecReturn == 0) return;
  const int64_t entered = r[kResSpouseQueNetIncomeEntered];
  r[kResSpouseQueNetIncomePerson] = entered == 0 || entered == kEmptyAmount ? o[kQueLine275NetIncome] : entered;
  AdjustSpouseFigure(p, &r[kResSpouseQueNetIncomePerson]);
}

void CompletePerson(int32_t p) {
  SelectPerson(p);
  int64_t* r = CurResults;
  if (r[kResRentalLossAbsorbedCcaLimit] != 0) SpreadCcaLimit(0, r[kResRentalLossAbsorbedCcaLimit], 0);
  if (r[kResOffsetAddedNegativeTp1] != 0) SpreadCcaLimit(1, r[kResOffsetAddedNegativeTp1], 0);

  // The statements and the contributions run again with the final figures;
  // the claims the passes fixed stay as they are.
  const int64_t fedClaim = r[kResOptimiserClaimFed];
  const int64_t queClaim = r[kResOptimiserClaimQue];
  CalcStatements(kStatementFlagsFinal, kReconciliation);
  CalcCppEiContributions(kCppEiPrint);
  SelectPerson(p);
  CountForeignBusinessEntries(p);
  r[kResOptimiserClaimFed] = fedClaim;
  r[kResOptimiserClaimQue] = queClaim;
  outCcaClassRecords();

  if (ChildrenUnder19Count != 0) WriteChildBenefitPages(p);
  SelectPerson(p);
  MarkDisabilityYear(p);
  SetNotices(p);
  SetSpouseNetIncome(p);
}

}  // namespace

void CompleteRoundPersons() {
  for (int32_t p = 0; p <= (CoupleFlag != 0 ? 1 : 0); ++p) CompletePerson(p);
  SelectPerson(0);
}
