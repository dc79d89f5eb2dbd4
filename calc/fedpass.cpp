#include "calc/fedpass.h"

#include <algorithm>

#include "calc/calcforms.h"
#include "calc/familyclaims.h"
#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/engineprocess.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/benefitrepay.h"
#include "federal/fedcredits.h"
#include "federal/fedforms.h"
#include "federal/fedincome.h"
#include "federal/fedpayable.h"
#include "federal/incomeprep.h"
#include "federal/taxableincome.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/specialpages.h"

bool FedPassRunning = false;

FedPassOptimiser FedPassOptimiserTable = {PrepareOptimiser, OptimiseDividendElection, OptimiseDependantShare,
                                          OptimiseDeductionClaim, OptimiseSecondClaim};

void RestoreFedPassOptimiser() {
  FedPassOptimiserTable = FedPassOptimiser{PrepareOptimiser, OptimiseDividendElection, OptimiseDependantShare,
                                           OptimiseDeductionClaim, OptimiseSecondClaim};
}

namespace {

constexpr int32_t kFederalForm = 0;
constexpr int32_t kProvinceQuebec = 1;
constexpr int32_t kCoupleLiving = 2;
constexpr int32_t kTrusteeReturn = 3;      // identification value 3
constexpr int kOptionByteIncomeEntered = 42;  // total and net income taken as entered
constexpr int16_t kMemberLayoutFirst = 18;    // layouts of a member's own return
constexpr int16_t kMemberLayoutLast = 19;
constexpr uint32_t kEfileNotFiled = 2;
constexpr int kSectionSpouseData = 3;

PersonRecord& Slot(int32_t slot) { return PersonSlots[slot]; }
int64_t* Res(int32_t slot) { return PersonSlots[slot].results; }

// Runs step for slot 0 and, for a couple, for slot 1; ends with slot 0
// selected.
template <typename Step>
void ForBoth(Step step) {
  SelectPerson(0);
  step();
  if (CoupleFlag != 0) {
    SelectPerson(1);
    step();
    SelectPerson(0);
  }
}

// Runs the steps one after the other, each as ForBoth runs it; ends with
// slot 0 selected.  A couple's step ends by selecting slot 0, and the next
// step begins with that selection: it is not made twice in a row.
template <typename... Steps>
void ForBothEach(Steps... steps) {
  bool selected = false;
  const auto run = [&selected](auto step) {
    if (!selected) SelectPerson(0);
    step();
    selected = false;
    if (CoupleFlag != 0) {
      SelectPerson(1);
      step();
      SelectPerson(0);
      selected = true;
    }
  };
  (run(steps), ...);
}

// The product of a slot's two proration factors: it scales the dependant
// amounts.
double Proration(int32_t slot) { return Slot(slot).ProrationFactor1 * Slot(slot).ProrationFactor2; }

// The dependant amounts of lines 306 and 318, shared between the spouses.
// Slot 0 is selected.
void ShareDependantAmounts() {
  const bool couple = CoupleFlag != 0;
  int64_t* r0 = Res(0);
  int64_t* r1 = Res(1);
  const double ratio = Optimiser.shareRatio;

  // Line 306: the shared dependants go to the spouse with the larger total
  // income, slot 0 on equal incomes.  Without a spouse they stay with
  // slot 0: the empty slot 1 must not take them.
  r0[kLine306InfirmDependants] = ApplyRate(Optimiser.sharedDependantSum2, Proration(0) * ratio);
  if (!couple || r0[kLine150TotalIncome] >= r1[kLine150TotalIncome]) {
    r0[kResMarkSpouseLargerTotalIncome] = 1;
  } else {
    r1[kLine306InfirmDependants] = r0[kLine306InfirmDependants];
    r0[kLine306InfirmDependants] = 0;
    r1[kResMarkSpouseLargerTotalIncome] = 1;
  }
  for (int32_t m = 0; m < MemberCount && MemberBlocks != nullptr; ++m) {
    const MemberBlock& block = MemberBlocks[m];
    if (block.AmountPair2[0] == -1 || block.AmountPair2[1] == -1) continue;
    r0[kLine306InfirmDependants] += block.AmountPair2[0];
    r1[kLine306InfirmDependants] += block.AmountPair2[1];
  }

  // Line 318: each spouse's own dependants' disability amounts.
  r0[kLine318Dependant] = ApplyRate(Optimiser.personSums[0], Proration(0) * ratio);
  if (Optimiser.personSums[1] == 0) {
    if (couple && r0[kResCountDependantsDisabilityTransfer] != 0 &&
        r0[kLine150TotalIncome] < r1[kLine150TotalIncome]) {
      r1[kLine318Dependant] = ApplyRate(Optimiser.personSums[0], Proration(1) * ratio);
      r0[kLine318Dependant] = 0;
    }
  } else {
    r1[kLine318Dependant] = ApplyRate(Optimiser.personSums[1], Proration(1));
  }

  if (ResidencyTestFailed(Slot(0).ResidencyFlags)) {
    r0[kLine318Dependant] = 0;
    r0[kLine306InfirmDependants] = 0;
  }
  GetLineOverride(kFederalForm, 306, &r0[kLine306InfirmDependants]);
  GetLineOverride(kFederalForm, 318, &r0[kLine318Dependant]);
  if (couple) {
    if (ResidencyTestFailed(Slot(1).ResidencyFlags)) {
      r1[kLine306InfirmDependants] = 0;
      r1[kLine318Dependant] = 0;
    }
    // The spouse's overrides are looked up by slot, with nobody selected:
    // a lookup reads the person's list only, and the repeat selects slot 0
    // afresh after the eligible-dependant amounts that follow (which select
    // nobody either), which leaves the state that selecting the spouse and
    // back around each lookup left.
    GetLineOverride(kFederalForm, 318, &r1[kLine318Dependant], 1);
    GetLineOverride(kFederalForm, 306, &r1[kLine306InfirmDependants], 1);
  }
  CalcMemberEligibleDependant();
}

// Total and net income taken as entered, each spouse's net income entered
// for the other, and the net income line with its override.  Slot 0 is
// selected.
void SettleNetIncome() {
  const int32_t slots = CoupleFlag != 0 ? 2 : 1;
  bool entered[2] = {false, false};
  for (int32_t s = 0; s < slots; ++s) {
    if (Slot(s).inputCounts[kOptionByteIncomeEntered] == 0) continue;
    Res(s)[kLine150TotalIncome] = InputAmounts(Slot(s))[kIdAmountNetIncome];
    Res(s)[kLine236NetIncome] = Res(s)[kLine150TotalIncome];
    entered[s] = true;
  }
  for (int32_t s = 0; s < slots; ++s) {
    const int32_t other = 1 - s;
    CopyAmountIfSet(&Res(other)[kLine236NetIncome], Res(s)[kResSpouseNetIncomeEntered]);
    if (Res(s)[kResSpouseNetIncomeEntered] != kEmptyAmount) entered[other] = true;
  }
  for (int32_t s = 0; s < slots; ++s) {
    if (Slot(s).inputCounts[kOptionByteIncomeEntered] == 0) continue;
    const bool memberLayout = LayoutCode == kMemberLayoutFirst || LayoutCode == kMemberLayoutLast;
    const bool ownReturn = Slot(0).personType == kPersonApplicant || Slot(0).personType == kPersonSpouse;
    if (!memberLayout || ownReturn) Slot(s).WarningCounters[kWarnEstimatedIncomeNoReturn] += 1;
    Slot(s).IdNumbers[kIdValueEfileQuebec] = kEfileNotFiled;
    Slot(s).IdNumbers[kIdValueEfile] = kEfileNotFiled;
  }
  // Net income went through its override where the social benefits
  // repayment computed it; an amount taken as entered here is new and
  // takes the whole override.  The overrides are looked up by slot: a
  // lookup reads the person's list only, so nobody is selected for them,
  // and the step ends with slot 0 selected afresh as it always did.
  for (int32_t s = 0; s < 2; ++s) {
    int64_t* r = Res(s);
    if (entered[s]) GetLineOverride(kFederalForm, 236, &r[kLine236NetIncome], s);
    else GetReplacingLineOverride(kFederalForm, 236, &r[kLine236NetIncome], s);
    r[kResNetIncomeFloored0] = std::max<int64_t>(r[kLine236NetIncome], 0);
  }
  SelectPerson(0);
}

// The spouse amount goes to one spouse only: the one with the lower (or
// equal) net income loses it.  Selects nobody.
void SettleSpouseAmount() {
  int64_t* r0 = Res(0);
  int64_t* r1 = Res(1);
  if (r0[kLine303Spouse] != 0 && r1[kLine303Spouse] != 0) {
    if (r0[kResNetIncomeFloored0] <= r1[kResNetIncomeFloored0]) r0[kLine303Spouse] = 0;
    else r1[kLine303Spouse] = 0;
  }
  // The spouse amount routine applied the override when it computed line
  // 303.  The spouse's override is looked up by slot, with nobody selected:
  // the step that follows selects slot 0 first.
  GetReplacingLineOverride(kFederalForm, 303, &r0[kLine303Spouse], 0);
  if (CoupleFlag != 0) GetReplacingLineOverride(kFederalForm, 303, &r1[kLine303Spouse], 1);
}

// Line 326: the amounts transferred from the spouse, before the user's
// override (OverrideLine326 applies it).  Slot 0 is selected.
void TransferFromSpouse() {
  if (Slot(0).coupleCategory == kCoupleLiving && CoupleFlag != 0) {
    ForBoth([] { CalcSpouseTransfer(0); });
    if (Res(0)[kLine326SpouseTransfer] > 0 && Res(1)[kLine326SpouseTransfer] > 0) {
      for (int32_t s = 0; s < 2; ++s) {
        if (RoundCarryTable[s][kCarryProvCredits][kCarryPrevious] == 0) Res(s)[kLine326SpouseTransfer] = 0;
      }
    }
  } else if (Slot(0).sectionCounts[kSectionSpouseData] != 0) {
    CalcSpouseTransfer(0);
  }
}

// Line 326's override of each person, looked up by slot (a lookup reads the
// person's list only): the step that follows selects slot 0 first.
void OverrideLine326() {
  for (int32_t s = 0; s <= (CoupleFlag != 0 ? 1 : 0); ++s)
    GetLineOverride(kFederalForm, 326, &Res(s)[kLine326SpouseTransfer], s);
}

// Steps that read and write each person's own results only, with no
// look-up of the selected person: they are made for both persons with
// nobody selected, where each person's step ran in turn before (order kept:
// slot 0's, then slot 1's), and each costs no selection.
template <typename Step>
void ForBothUnselected(Step step) {
  step(0, Res(0));
  if (CoupleFlag != 0) step(1, Res(1));
}

// One repeat of the pass, steps 2 to 27.  It begins by selecting slot 0,
// and ends with slot 0 selected.
void RunRepeat() {
  // Income and net income.
  ForBothEach(PrepareFedIncomeLines, CalcFedNetIncome);

  // The disability amount of a child computed in slot 0.
  PersonRecord& applicant = Slot(0);
  int64_t* r0 = Res(0);
  if (applicant.FedDisability != 0 && applicant.age < 18 && r0[kResAttendantCare] > 0) {
    r0[kLine316Disability] = CalcDisabilityAmount(0);
    GetLineOverride(kFederalForm, 316, &r0[kLine316Disability]);
  } else {
    // The year setup applied the override when it set the amount.
    GetReplacingLineOverride(kFederalForm, 316, &r0[kLine316Disability]);
  }

  // Slot 0 is selected afresh after the eligible-dependant amounts, which,
  // like the shared amounts, select nobody (see ShareDependantAmounts).
  if (HasFamilyMembers != 0) ShareDependantAmounts();

  // The eligible-dependant amount, with each person's override looked up by
  // slot; then slot 0 is selected afresh, as each person's step ended.
  ForBothUnselected([](int32_t s, int64_t* r) {
    if (Slot(s).IdNumbers[kIdValueBankruptcy] == static_cast<uint32_t>(kTrusteeReturn)) {
      r[kLine305EligibleDependant] = 0;
    }
    GetLineOverride(kFederalForm, 305, &r[kLine305EligibleDependant], s);
    r[kResDependantAmounts305And306] = r[kLine305EligibleDependant] + r[kLine306InfirmDependants];
  });
  SelectPerson(0);

  if (r0[kResAmountTestedFedPassBefore] == 0 &&
      (CoupleFlag == 0 || Res(1)[kResAmountTestedFedPassBefore] == 0)) {
    CalcFedChildCare();
  }
  CalcFedBenefitLines(1);
  ForBothEach(RecalcSocialBenefitsRepayment,
              [] { CurrentRecord().MedicalSupplementFlag = IsMedicalSupplementEligible() ? 1 : 0; });

  SettleNetIncome();

  ForBothEach([] { CalcSpouseAmount(CurrentPerson, 0); });
  ForBothUnselected([](int32_t s, int64_t* r) {
    if (ResidencyTestFailed(Slot(s).ResidencyFlags)) {
      r[kLine306InfirmDependants] = 0;
      r[kLine305EligibleDependant] = 0;
      r[kLine303Spouse] = 0;
      r[kLine300BasicPersonal] = 0;
    }
  });
  SettleSpouseAmount();

  // Taxable income, tax and the credit amounts.  ForBoth selects slot 0
  // first: the spouse amounts above need no selection of their own.
  ForBoth(CalcFedTaxableIncome);
  CalcSpouseNetIncomeLines();
  // The dependant's disability transfer and the credits limit work on the
  // person's own record by slot, with nobody selected; the tuition amounts
  // select each person.
  ForBothUnselected([](int32_t s, int64_t*) { CalcDependantDisabilityTransfer(s); });
  ForBothUnselected([](int32_t s, int64_t*) { CalcFedCreditsLimit(s); });
  ForBoth([] { CalcTuitionAmounts(1, 0); });
  ForBothUnselected([](int32_t, int64_t* r) {
    int64_t& room = r[kExtCreditRoom];
    const int64_t used =
        ApplyRate(r[kLine323TuitionEducationAmounts] + r[kLine315Caregiver], YearParams.FedCreditRate);
    room = std::max<int64_t>(room - used, 0);
  });
  // A couple's tuition step ended by selecting slot 0; a single person's
  // slot 0 is selected here, as it was selected before its room step.
  if (CoupleFlag == 0) SelectPerson(0);
  TransferFromSpouse();
  OverrideLine326();
  ForBoth([] { CalcTuitionAmounts(2, 0); });
  CalcMedicalExpenses();
  // The medical expenses step applied line 331's override to the amount it
  // computed: an addition is not made a second time.  Looked up by slot,
  // then slot 0 is selected afresh, as the step of each person ended.
  ForBothUnselected([](int32_t s, int64_t* r) {
    GetReplacingLineOverride(kFederalForm, 331, &r[kLine331OtherDependantsMedical], s);
  });
  SelectPerson(0);
  TransferChildTuition(0);
  CalcDonationCredit(0);
  ForBothEach(CalcFedNetTax);
  ForBothUnselected([](int32_t, int64_t* r) { r[kResProvTaxSumCopy] = r[kResEntry1011]; });
  // A couple's steps ended by selecting slot 0 and the copies select
  // nobody: the provincial tax of slot 0 follows without a selection.
  if (CoupleFlag == 0) SelectPerson(0);
  CalcProvTax(0);
  if (CoupleFlag != 0) {
    SelectPerson(1);
    CalcProvTax(0);
    SelectPerson(0);
  }
  // A couple's steps end by selecting slot 0: it is not selected again.
  if (CoupleFlag == 0) SelectPerson(0);
  if (CurIdNumbers[kIdValueProvResidence] != static_cast<uint32_t>(kProvinceQuebec)) SettleForeignBlockAmounts();
  ForBothEach(CalcFedTotalPayable, CalcFedRefundOrBalance);

  // What the change tests compare.
  Optimiser.familyResult = Res(0)[kLine483RefundBalanceOwing] + Res(1)[kLine483RefundBalanceOwing];
  for (int32_t s = 0; s <= (CoupleFlag != 0 ? 1 : 0); ++s) {
    const int64_t* r = Res(s);
    Optimiser.taxLeft[s] = r[kResTaxOnTaxableIncome] - r[kResFedForeignTaxCredit] -
                           r[kResFedCreditDeductedTaxLeft] + r[kLine430SurtaxIncomeEarned];
  }
  // A couple's last steps ended by selecting slot 0, and nothing since
  // selects: it is not selected again.
  if (CoupleFlag == 0) SelectPerson(0);
}

// The change tests, one after the other until one moves a claim.
bool AnyClaimMoved() {
  const FedPassOptimiser& tests = FedPassOptimiserTable;
  if (tests.dividendElection()) return true;
  if (HasFamilyMembers != 0 && CoupleFlag != 0 && Res(0)[kLine435TotalPayable] > 0 &&
      Res(1)[kLine435TotalPayable] > 0 && tests.dependantShare()) {
    return true;
  }
  if (tests.deductionClaim(0)) return true;
  return tests.secondClaim(0);
}

}  // namespace

void FedPass() {
  if (QuitFlag.load() != 0) ExitEngine(kExitQuit);
  struct RunningMark {
    RunningMark() { FedPassRunning = true; }
    ~RunningMark() { FedPassRunning = false; }
  } running;
  ReturnJurisdiction = 0;
  SelectPerson(0);
  FedPassOptimiserTable.prepare();
  ReadOptimiserControls();
  BackupResults(1);
  Optimiser.PassCount = 0;
  LastPass = 0;

  for (;;) {
    if (Optimiser.PassCount > kMaxPassCount) LastPass = 1;
    if (QuitFlag.load() != 0) ExitEngine(kExitQuit);
    if (Optimiser.PassCount >= 1) BackupResults(0);

    // The repeat's first steps begin by selecting slot 0.
    RunRepeat();

    if (LastPass != 0) {
      Res(0)[kResOptimiserClaimFed] = OptimiserDeductionClaim(0);
      Res(1)[kResOptimiserClaimFed] = OptimiserDeductionClaim(1);
      return;
    }
    if (!AnyClaimMoved()) LastPass = 1;
    Optimiser.PassCount += 1;
  }
}
