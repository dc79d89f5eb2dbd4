#include "quebec/quepass.h"

#include <algorithm>

#include "calc/calcforms.h"
#include "calc/familyclaims.h"
#include "calc/fedpass.h"
#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "clientdata/recitem.h"
#include "common/engineprocess.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "specialforms/specialpages.h"

namespace {

constexpr int32_t kQuebecJurisdiction = 1;
constexpr int32_t kProvinceQuebec = 1;
constexpr uint8_t kCoupleLiving = 2;
constexpr uint32_t kTrusteeReturn = 3;  // identification value 3
constexpr uint32_t kStatusChangeBeforeYear = 1;
// Option bytes: total and net income taken as entered, the Quebec amount
// (19) before the federal one (42).
constexpr int kOptionQueIncomeEntered = 19;
constexpr int kOptionIncomeEntered = 42;

// Forms whose lines the pass lets the user override.
constexpr int32_t kForm21000 = 21000;
constexpr int32_t kForm22000 = 22000;

void ComputeA03FamilyIncome() { CalcQueA03FamilyIncome(0, 1); }
void ComputeA03Lines33To34() { CalcQueA03Lines33To34(0, 0); }
void ComputeA03Lines36To40() { CalcQueA03Lines36To40(0, 0); }
void ComputeIncome() { CalcQueIncome(0); }
void ComputeResidency() { outQueResidency(0); }
void ComputeA03A04() { CalcQueA03A04(0); }
void ComputeFamilyIncomeCredit(int32_t slot) { CalcQueFamilyIncomeCredit(slot, 0); }
void ComputeMemberIncome() { CheckQueMemberIncome(ScratchPair); }
void ComputeQuebecDonations() { CalcDonationCredit(kQuebecJurisdiction); }

constexpr QuePassSteps kRealSteps = {
    PrepareOptimiser,      ReadOptimiserControls, OptimiseDependantShare, OptimiseDeductionClaim,
    OptimiseSecondClaim,   ComputeIncome,         CalcQueNetIncome,       ComputeA03FamilyIncome,
    CalcQueTaxableIncome,  IsQueA03Eligible,      ComputeA03Lines33To34,  CalcQueTaxOnIncome,
    CalcQueForm21000Line52, CalcQueLines358To386, StoreQueA03Line34,      ComputeResidency,
    ComputeA03Lines36To40, CalcQueLines355To430,  ComputeA03A04,          FlagQueAge55To64Income,
    CalcQueLines424To430,  CalcQueLine431,        CalcQueLines432To462,   CalcQueRefund,
    CalcQueLines476To480,  CalcQueLines477To481,  ComputeFamilyIncomeCredit, SumPositiveMemberAmounts,
    ComputeMemberIncome,   ShareQueMemberAmounts, CalcMedicalExpenses,    ComputeQuebecDonations,
    CalcQueChildCare,      CalcQueLines460To583,
};

PersonRecord& Slot(int32_t slot) { return PersonSlots[slot]; }
int64_t* Res(int32_t slot) { return PersonSlots[slot].results; }
bool Couple() { return CoupleFlag != 0; }
int32_t SlotsInUse() { return Couple() ? 2 : 1; }

// Runs step for slot 0 and, for a couple, for slot 1; ends with slot 0
// selected.
template <typename Step>
void ForBoth(Step step) {
  SelectPerson(0);
  step();
  if (Couple()) {
    SelectPerson(1);
    step();
    SelectPerson(0);
  }
}

// Applies the user's override of (form, line) to result entry of slot 0 and,
// for a couple, of slot 1.
void OverrideForBoth(int32_t form, int32_t line, int entry) {
  for (int32_t s = 0; s < SlotsInUse(); ++s) GetLineOverride(form, line, &Res(s)[entry], s);
}

// TP-1 line 386: the person amounts, with their overrides.
void SumLine386ForBoth() {
  for (int32_t s = 0; s < SlotsInUse(); ++s) {
    int64_t* r = Res(s);
    r[kQueLine386] = r[kResQuePersonAmount1306] + r[kResQuePersonAmount];
    GetLineOverride(kForm21000, 90, &r[kQueLine386], s);
    GetLineOverride(kFormTP1, 386, &r[kQueLine386], s);
  }
}

// One repeat of the pass, steps 2 to 18.  Slot 0 is selected.
void RunRepeat() {
  const QuePassSteps& step = QuePassStepTable;

  // Income and net income.
  ForBoth(step.income);
  ForBoth(step.netIncome);

  // The spouse's Quebec net income entered in the spouse section.
  ForBoth([] {
    if (CurrentRecord().SpouseEnteredMark == 0) return;
    OtherResults[kResQueNetIncomeProvisional] = CurResults[kResSpouseQueNetIncomeEntered];
    OtherResults[kResQueFamilyCreditIncome] = OtherResults[kResQueNetIncomeProvisional];
  });

  // Total income taken as entered: the Quebec amount before the federal one.
  ForBoth([] {
    const uint8_t* counts = CurrentRecord().inputCounts;
    if (counts[kOptionQueIncomeEntered] == 0 && counts[kOptionIncomeEntered] == 0) return;
    const int64_t amount = counts[kOptionQueIncomeEntered] != 0 ? CurInputAmounts[kIdAmountQueNetIncome]
                                                                : CurInputAmounts[kIdAmountNetIncome];
    CurResults[kQueLine199TotalIncome] = amount;
    CurResults[kResQueNetIncomeProvisional] = amount;
    CurResults[kResQueFamilyCreditIncome] = amount;
  });

  for (int32_t s = 0; s < SlotsInUse(); ++s) step.familyIncomeCredit(s);
  SelectPerson(0);
  SettleQueNetIncome();
  ForBoth(step.a03FamilyIncome);
  if (HasFamilyMembers != 0) step.sumMemberAmounts();

  // Taxable income and the schedule of form 22000.
  ForBoth(step.taxableIncome);
  ForBoth(step.a03FamilyIncome);
  ForBoth([] { CurrentRecord().QueA03Eligible = QuePassStepTable.a03Eligible() != 0 ? 1 : 0; });
  if (HasFamilyMembers != 0) {
    step.checkMemberIncome();
    step.shareMemberAmounts();
  }

  // TP-1 line 367: the dependant amounts of form 21000; line 386.
  for (int32_t s = 0; s < SlotsInUse(); ++s) {
    int64_t* r = Res(s);
    if (Slot(s).IdNumbers[kIdValueBankruptcy] == kTrusteeReturn) {
      r[kQueForm21000Line45] = 0;
      r[kQueForm21000Line27] = 0;
    }
    GetLineOverride(kForm21000, 27, &r[kQueForm21000Line27], s);
    GetLineOverride(kForm21000, 45, &r[kQueForm21000Line45], s);
    r[kQueLine367DependantAmountsTotal] = r[kQueForm21000Line27] + r[kQueForm21000Line45];
  }
  SumLine386ForBoth();

  // Tax on taxable income and the credits.
  ForBoth(step.a03Lines33To34);
  ForBoth(step.taxOnIncome);
  CalcQueLine386Couple();
  ForBoth(step.lines358To386);
  ForBoth(step.storeA03Line34);
  SplitQueLine361();
  ForBoth(step.storeA03Line34);
  ForBoth(step.residency);
  step.medicalExpenses();
  SelectPerson(0);
  ForBoth(step.a03Lines36To40);
  ForBoth([] {
    int64_t& room = CurResults[kExtTaxAfterCredits];
    room = std::max<int64_t>(room - ApplyRate(CurResults[kQueLine381], YearParams.QueCreditRate), 0);
  });

  // The rest of the return, to the refund or balance.
  step.donationCredit();
  SelectPerson(0);
  ForBoth(step.lines355To430);
  ForBoth(step.a03A04);
  step.childCare();
  SelectPerson(0);
  ForBoth(step.age55To64Income);
  ForBoth(step.lines424To430);
  ForBoth(step.line431);
  ForBoth(step.lines432To462);
  step.lines460To583();
  SelectPerson(0);
  ForBoth(step.refund);
  ForBoth(step.lines476To480);
  ForBoth(step.lines477To481);
}

// What the change tests compare, after a repeat.
void RecordRepeatResult() {
  Optimiser.familyResult = Res(0)[kQueLine470] + Res(1)[kQueLine470];
  for (int32_t s = 0; s < SlotsInUse(); ++s) {
    const int64_t* r = Res(s);
    Optimiser.taxLeft[s] = r[kQueLine401TaxTaxableIncome] - r[kQueLine424Credit] -
                           r[kResQueAmountSubtractedTaxLeft] - r[kResProvForeignTaxCredit] -
                           r[kResQuePoliticalContributionCreditTp] - r[kQueLine399CreditsAmount];
  }
}

// The change tests, one after the other until one moves something.
bool AnythingMoved() {
  const QuePassSteps& step = QuePassStepTable;
  SelectPerson(0);
  if (step.dependantShare()) return true;
  if (step.deductionClaim(kQuebecJurisdiction)) return true;
  return step.secondClaim(kQuebecJurisdiction);
}

}  // namespace

QuePassSteps QuePassStepTable = kRealSteps;

void RestoreQuePassSteps() { QuePassStepTable = kRealSteps; }

void QuePass() {
  const QuePassSteps& step = QuePassStepTable;
  ReturnJurisdiction = kQuebecJurisdiction;
  SelectPerson(0);
  if (QuitFlag.load() != 0) ExitEngine(kExitQuit);

  step.readOptimiserControls();
  // The results the federal pass left; putting them back at once (as the
  // first pass did before) copied the same bytes onto themselves.
  BackupResults(1);
  LastPass = 0;
  step.prepareOptimiser();
  Optimiser.PassCount = 0;

  while (Optimiser.PassCount <= kMaxPassCount) {
    if (QuitFlag.load() != 0) ExitEngine(kExitQuit);
    if (Optimiser.PassCount > 0) BackupResults(0);
    SelectPerson(0);

    RunRepeat();
    if (LastPass != 0) break;

    RecordRepeatResult();
    if (!AnythingMoved()) LastPass = 1;
    Optimiser.PassCount += 1;
  }

  Res(0)[kResOptimiserClaimQue] = OptimiserDeductionClaim(0);
  Res(1)[kResOptimiserClaimQue] = OptimiserDeductionClaim(1);
  SelectPerson(0);
}

void SettleQueNetIncome() {
  const int32_t entry = CurrentPerson;
  // Whether line 275 of a slot was set here rather than left as the net
  // income stage computed it (with its override).
  bool setHere[2] = {false, false};

  // A partner living outside Quebec has the federal net income as Quebec
  // net income.
  if (Couple()) {
    for (int32_t s = 0; s < 2; ++s) {
      const int32_t other = 1 - s;
      if (Slot(s).IdNumbers[kIdValueProvResidence] == static_cast<uint32_t>(kProvinceQuebec) &&
          Slot(s).coupleCategory == kCoupleLiving &&
          Slot(other).IdNumbers[kIdValueProvResidence] != static_cast<uint32_t>(kProvinceQuebec)) {
        Res(other)[kQueLine275NetIncome] = Res(other)[kLine236NetIncome];
        setHere[other] = true;
      }
    }
  }

  // Net income taken as entered: the Quebec amount wins over the federal one.
  for (int32_t s = 0; s < SlotsInUse(); ++s) {
    const PersonRecord& p = Slot(s);
    const int64_t* entered = InputAmounts(p);
    if (p.inputCounts[kOptionIncomeEntered] != 0) Res(s)[kQueLine275NetIncome] = entered[kIdAmountNetIncome];
    if (p.inputCounts[kOptionQueIncomeEntered] != 0) Res(s)[kQueLine275NetIncome] = entered[kIdAmountQueNetIncome];
    if (p.inputCounts[kOptionIncomeEntered] != 0 || p.inputCounts[kOptionQueIncomeEntered] != 0) setHere[s] = true;
  }

  // Each spouse's Quebec net income as the other entered it.
  for (int32_t s = 0; s < 2; ++s) {
    CopyAmountIfSet(&Res(1 - s)[kQueLine275NetIncome], Res(s)[kResSpouseQueNetIncome]);
    if (Res(s)[kResSpouseQueNetIncome] != kEmptyAmount) setHere[1 - s] = true;
  }

  OverrideForBoth(kFormTP1, 274, kQueLine274Deductions);
  // The override of line 275: whole on an amount set here; the net income
  // stage already applied it to the amount it computed, so only a replacing
  // one is applied to that again, and an addition counts once.
  for (int32_t s = 0; s < SlotsInUse(); ++s) {
    if (setHere[s])
      GetLineOverride(kFormTP1, 275, &Res(s)[kQueLine275NetIncome], s);
    else
      GetReplacingLineOverride(kFormTP1, 275, &Res(s)[kQueLine275NetIncome], s);
  }
  for (int32_t s = 0; s < 2; ++s) Res(s)[kResQueNetIncomeFloored0] = std::max<int64_t>(Res(s)[kQueLine275NetIncome], 0);
  SelectPerson(entry);
}

void CalcQueLine386Couple() {
  if (Slot(0).coupleCategory != kCoupleLiving) return;
  const int32_t entry = CurrentPerson;

  for (int32_t s = 0; s < SlotsInUse(); ++s) {
    SelectPerson(s);
    if (Slot(s).status != kStatusChangeBeforeYear && Slot(1 - s).status != kStatusChangeBeforeYear) {
      QuePassStepTable.form21000Line52();
    }
    if (Slot(s).IdNumbers[kIdValueBankruptcy] == kTrusteeReturn) {
      int64_t* r = Res(s);
      r[kResQueAmountClearedBankruptcyCouples] = 0;
      r[kResQuePersonAmount] = 0;
      r[kResQuePersonAmount1306] = 0;
    }
  }
  // Both spouses cannot both keep the amount.
  if (Couple() && Res(0)[kResQueAmountClearedBankruptcyCouples] > 0 &&
      Res(1)[kResQueAmountClearedBankruptcyCouples] > 0) {
    for (int32_t s = 0; s < 2; ++s) {
      Res(s)[kResQuePersonAmount1306] = 0;
      Res(s)[kResQueAmountClearedBankruptcyCouples] = 0;
    }
  }
  SumLine386ForBoth();
  SelectPerson(entry);
}

void SplitQueLine361() {
  const int32_t self = CurrentPerson;
  const int32_t other = 1 - self;
  int64_t* r0 = Res(0);
  int64_t* r1 = Res(1);

  for (int32_t s = 0; s < 2; ++s) {
    if (ResidencyTestFailed(Slot(s).ResidencyFlags)) Res(s)[kQueForm22000Line32Shareable] = 0;
  }

  // Which persons' line 361 is computed here; the others keep the amount
  // form 22000 left, which already took its line 34 override.
  bool computed[2] = {false, false};
  if (Res(self)[kQueForm22000Line32Shareable] > 0 || Res(other)[kQueForm22000Line32Shareable] > 0) {
    const bool shared = ReturnJurisdiction == 0 ? Couple() : Slot(self).jointClaim != 0;
    const bool entered0 = r0[kResQueLine361Entered] != kEmptyAmount;
    const bool entered1 = r1[kResQueLine361Entered] != kEmptyAmount;
    if (shared) {
      computed[0] = computed[1] = true;
      if (!entered0 && !entered1) {
        // Neither spouse said how much: the amount goes where there is tax
        // to reduce, so that the two rooms come out equal.
        const int64_t room0 = r0[kExtTaxAfterCredits];
        const int64_t room1 = r1[kExtTaxAfterCredits];
        if (room1 == 0) {
          r0[kQueLine361SplitBetweenSpouses] = r0[kQueForm22000Line32Shareable];
          r1[kQueLine361SplitBetweenSpouses] = 0;
        } else if (room0 == 0) {
          r1[kQueLine361SplitBetweenSpouses] = r1[kQueForm22000Line32Shareable];
          r0[kQueLine361SplitBetweenSpouses] = 0;
        } else {
          SplitToEqualize(&room0, &room1, &r0[kQueLine361SplitBetweenSpouses], &r1[kQueLine361SplitBetweenSpouses],
                          r0[kQueForm22000Line32Shareable]);
        }
      } else if (!entered0) {
        r1[kQueLine361SplitBetweenSpouses] = std::min(r1[kResQueLine361Entered], r1[kQueForm22000Line32Shareable]);
        r0[kQueLine361SplitBetweenSpouses] =
            std::max<int64_t>(r0[kQueForm22000Line32Shareable] - r1[kQueLine361SplitBetweenSpouses], 0);
      } else {
        r0[kQueLine361SplitBetweenSpouses] = std::min(r0[kResQueLine361Entered], r0[kQueForm22000Line32Shareable]);
        r1[kQueLine361SplitBetweenSpouses] =
            std::max<int64_t>(r1[kQueForm22000Line32Shareable] - r0[kQueLine361SplitBetweenSpouses], 0);
      }
    } else {
      int64_t* r = Res(self);
      computed[self] = true;
      if (r[kResQueLine361Entered] == kEmptyAmount) {
        r[kQueLine361SplitBetweenSpouses] = r[kQueForm22000Line32Shareable];
      } else {
        r[kQueLine361SplitBetweenSpouses] = std::min(r[kQueForm22000Line32Shareable], r[kResQueLine361Entered]);
        Res(other)[kQueLine361SplitBetweenSpouses] =
            std::max<int64_t>(r[kQueForm22000Line32Shareable] - r[kQueLine361SplitBetweenSpouses], 0);
        computed[other] = true;
      }
    }
  }

  for (int32_t s : {self, other}) {
    int64_t* line361 = &Res(s)[kQueLine361SplitBetweenSpouses];
    if (computed[s]) {
      GetLineOverride(kForm22000, 34, line361, s);
    } else {
      GetReplacingLineOverride(kForm22000, 34, line361, s);
    }
    GetLineOverride(kFormTP1, 361, line361, s);
  }
}

// The supported persons of the current person: their amount, and page A44
// with it.  The page is printed here, in the preparation of each round: the
// output phase has no call of its own for it, and each round opens a fresh
// print queue, so the stored queue holds the page of the final round once.
// The cover's summary and the e-filed groups are written by the output.
void CalcQueSupportedPersons() {
  constexpr int kSectionSupportedPersons = 18;
  if (CurrentRecord().sectionCounts[kSectionSupportedPersons] != 0) CalcQueDependants(kQueDependantsPrint);
}


