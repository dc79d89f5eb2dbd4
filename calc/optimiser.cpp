#include "calc/optimiser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/brackettax.h"
#include "calc/familyclaims.h"  // the share modes of the dependant amounts
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

OptimiserState Optimiser;

namespace {

constexpr int kSectionOptimize = 149;
// Positions of the section's values in SectionValues.
constexpr int kSlotOptimizeItem = 1;  // Optimize: the item, 1 to 34
constexpr int kSlotControlCode = 0;   // Control.op: the control code
constexpr int kSlotControlAmount = 0;  // Amount.op

constexpr int32_t kFederal = 0;
constexpr int32_t kQuebec = 1;
constexpr uint8_t kCoupleLiving = 2;
constexpr uint32_t kTrusteeReturn = 3;  // identification value 3
constexpr uint8_t kDividendTestOff = 255;
constexpr uint8_t kTakesEverySharedClaim = 2;
constexpr uint8_t kLeavesSharedClaims = 6;
constexpr uint8_t kChoiceClaimOwnInFull = 101;
constexpr uint8_t kChoiceClaimNothing = 99;

// The ratio search ends when the family result moves by less than this,
// and only a larger gain counts as an improvement.
constexpr int64_t kRatioTolerance = 5;
// A claim that moves by no more than this has settled.
constexpr int64_t kClaimTolerance = 99;
// The search steps of the ratio search and of the claim tests.
constexpr int32_t kMaxSearchSteps = 20;

PersonRecord& Slot(int32_t slot) { return PersonSlots[slot == 1 ? 1 : 0]; }
int64_t* Res(int32_t slot) { return Slot(slot).results; }
int32_t LastSpouse() { return CoupleFlag != 0 ? 1 : 0; }

int64_t Distance(int64_t a, int64_t b) { return a > b ? a - b : b - a; }

// A share the user gave for a member: not given (not a finite number) and
// negative shares count as 0.
double MemberShare(double share) { return std::isfinite(share) && share > 0.0 ? share : 0.0; }

bool IsChoiceCode(int32_t code) {
  switch (code) {
    case 22: case 29: case 30: case 31: case 32: case 101: case 102:
      return true;
    default:
      return false;
  }
}

bool IsMedicalChoiceCode(int32_t code) { return code == 10 || code == 18 || code == 28 || code == 45; }

// One record of section 149 of spouse p, in SectionValues.
void ApplyControl(int32_t p) {
  const SectionArea& v = SectionValues;
  if (v.integerCounts[kSlotOptimizeItem] == 0) return;
  const int32_t item = v.integers[kSlotOptimizeItem];
  const int32_t code = v.integers[kSlotControlCode];
  const bool amountEntered = v.amountCounts[kSlotControlAmount] != 0;
  const int64_t amount = v.amounts[kSlotControlAmount];
  // The amount a setting takes: the entered amount under code 20, else
  // not computed (no limit).
  const int64_t value = code == 20 && amountEntered ? amount : kNotComputed;

  PersonRecord& person = Slot(p);
  int64_t* settings = person.OptimiserSettings;
  switch (item) {
    case 1:
    case 2:
      if (code == 9) {
        Optimiser.dividendTestOff = kDividendTestOff;
        person.DividendElection = 1;
      } else if (code == 10) {
        Optimiser.dividendTestOff = kDividendTestOff;
        Slot(0).DividendElection = 0;
        Slot(1).DividendElection = 0;
      }
      break;
    case 3:
    case 6: {
      if (!IsChoiceCode(code)) break;
      const int choice = item == 3 ? 0 : 1;
      person.optimiserState[choice] = static_cast<uint8_t>(code);
      if (code == 22 && amountEntered) person.ClaimChoiceAmounts[choice] = amount;
      break;
    }
    case 4:
    case 7:
      if (IsMedicalChoiceCode(code)) {
        settings[item] = code;
        // The Quebec medical choice is also kept where the Quebec forms
        // read it (form 22000 line 48).
        if (item == 7) person.results[kResPersonCodeOptimiser] = code;
      }
      break;
    case 14:
    case 5: {
      const int index = ClaimIndex(p, item == 14 ? kFederal : kQuebec);
      if (code == 2) {
        Optimiser.claimMode[index] = kClaimAll;
      } else if (code == 4) {
        Optimiser.claimMode[index] = kClaimUserTarget;
        if (amountEntered) Optimiser.targetAmount[index] = amount;
      } else if (code == 27) {
        Optimiser.claimMode[index] = kClaimNone;
      }
      break;
    }
    case 10:
      settings[10] = code == 15 ? -1 : (code == 40 ? -2 : value);
      // The line 460 choice, where the Quebec credits read it (it stays the
      // empty marker while no record gives one).
      person.results[kResQueLine460Choice] = settings[10];
      break;
    case 11:
    case 19:
      settings[item] = value;
      break;
    case 12: case 13: case 15: case 17:
      if (code == 15) person.results[kResProvCreditClaimChoice] = 1;
      else if (code == 16) person.results[kResProvCreditClaimChoice] = -1;
      break;
    case 16: case 18: case 28: case 29: case 34:
      if (code == 15) person.results[kResProvLowIncomeClaimChoice] = 1;
      else if (code == 16) person.results[kResProvLowIncomeClaimChoice] = -1;
      break;
    case 21:
      if (code == 35) settings[21] = kNotComputed;
      else if (code == 36) { if (amountEntered) settings[21] = amount; }
      else settings[21] = 0;
      break;
    case 26:
      if (code == 44) settings[26] = 1;
      else if (code == 45) settings[26] = 2;
      else if (code == 48) person.OptimiserItem26Second = 1;
      else settings[26] = 0;
      break;
    case 27: {
      if (code != 42 && code != 43) break;
      const int32_t taker = code == 42 ? 0 : 1;
      // Without a spouse there is nobody to take the couple's claims: the
      // applicant keeps its own.
      if (taker == 1 && CoupleFlag == 0) break;
      const int32_t giver = 1 - taker;
      PersonRecord& t = Slot(taker);
      PersonRecord& g = Slot(giver);
      t.optimiserState[0] = t.optimiserState[1] = kChoiceClaimOwnInFull;
      g.optimiserState[0] = g.optimiserState[1] = kChoiceClaimNothing;
      t.OptimiserSettings[4] = t.OptimiserSettings[7] = 28;
      t.SharingKind = kTakesEverySharedClaim;
      if (CoupleFlag != 0) g.SharingKind = kLeavesSharedClaims;
      t.OptimiserSettings[10] = t.OptimiserSettings[19] = t.OptimiserSettings[11] = kNotComputed;
      t.results[kResPersonCodeOptimiser] = 28;
      t.results[kResQueLine460Choice] = kNotComputed;
      t.results[kResProvCreditClaimChoice] = t.results[kResProvLowIncomeClaimChoice] = 1;
      g.results[kResProvCreditClaimChoice] = g.results[kResProvLowIncomeClaimChoice] = -1;
      break;
    }
    case 30:
      if (code == 42 || code == 40) settings[30] = 1;
      else if (code == 43) settings[30] = -1;
      else if (code == 45) settings[30] = 0;
      break;
    case 31:
      if (code == 15) settings[31] = 1;
      else if (code == 20) settings[31] = value;
      break;
    case 32:
      if (code == 44) settings[32] = 1;
      else if (code == 45) settings[32] = 2;
      break;
    case 33:
      if (code == 15) settings[33] = kNotComputed;
      else if (code == 20) settings[33] = value;
      break;
    default:  // items 8, 9, 20, 22 to 25 and items outside 1 to 34
      break;
  }
}

// The family sums of the Quebec return: the members' Quebec dependant
// amounts by transfer kind, and their person amounts for the applicant.
void SumQuebecMembers() {
  for (int32_t m = 0; m < MemberCount && MemberBlocks != nullptr; ++m) {
    const MemberBlock& b = MemberBlocks[m];
    if (b.QueAdultTransferFlag != 0) Optimiser.sharedDependantSum2 += b.QueDependantAmount;
    else if (b.QueStudentTransferFlag != 0) Optimiser.sharedDependantSum1 += b.QueDependantAmount;
    Optimiser.personSums[0] += b.QuePersonAmount;
  }
}

// The family sums of the federal return: the infirm dependants' amounts
// left to share, and each spouse's part of the dependants' disability
// amounts (by the shares the user gave, else the applicant's).
void SumFederalMembers() {
  for (int32_t m = 0; m < MemberCount && MemberBlocks != nullptr; ++m) {
    const MemberBlock& b = MemberBlocks[m];
    if (b.InfirmAdultFlag != 0) Optimiser.sharedDependantSum2 += b.DependantAmountClaimed;
    else if (b.ChildFlag != 0) Optimiser.sharedDependantSum1 = 0;
    const double applicantShare = MemberShare(b.SharePair3[0]);
    const double spouseShare = MemberShare(b.SharePair3[1]);
    if (applicantShare > 0.0 || spouseShare > 0.0) {
      Optimiser.personSums[0] += ApplyRate(b.DisabilityTransferAmount, applicantShare);
      Optimiser.personSums[1] += ApplyRate(b.DisabilityTransferAmount, spouseShare);
    } else {
      const int64_t d = CalcDependantDisability(m, 0);
      if (d != 0) {
        CurResults[kResCountDependantsDisabilityTransfer] += 1;
        Optimiser.personSums[0] += d;
      }
    }
  }
}

// The deduction claim test: each spouse's claim of the amount available
// for the deduction moves, step by step, by the income that carries the tax
// the spouse has left, until no claim moves by more than 99 cents or the
// step bound is reached.
bool RunClaimTest(int32_t jurisdiction) {
  const int32_t j = jurisdiction == kQuebec ? kQuebec : kFederal;
  uint8_t& state = Optimiser.testStates[kTestDeductionClaim];
  int64_t* available = Optimiser.available[0];
  int64_t* claim = Optimiser.claim[0];
  int64_t* previous = Optimiser.previousClaim[0];
  const int32_t last = LastSpouse();

  if (state == kTestNotStarted) {
    Optimiser.stepCounter = 1;
    for (int32_t p = 0; p < 2; ++p) {
      available[p] = p <= last ? Res(p)[j == kQuebec ? kResQueComputedInventoryAdjustmentFirst
                                                     : kResFedComputedInventoryAdjustmentFirst]
                               : 0;
      previous[p] = 0;
    }
  }
  int64_t current[2] = {0, 0};
  for (int32_t p = 0; p <= last; ++p) {
    current[p] = Res(p)[j == kQuebec ? kQueLine299TaxableIncome : kLine260TaxableIncome];
  }

  if (available[0] == 0 && available[1] == 0) {
    state = kTestNotApplicable;
    return false;
  }
  if (state >= kTestDone) return false;
  state = kTestSearching;
  for (int32_t p = 0; p <= last; ++p) {
    if (available[p] <= 0) continue;
    const int index = ClaimIndex(p, j);
    int64_t c = 0;
    switch (Optimiser.claimMode[index]) {
      case kClaimUserTarget:
        c = PositiveDiff(current[p], Optimiser.targetAmount[index]) + previous[p];
        break;
      case kClaimAll:
        c = available[p];
        break;
      case kClaimNone:
        c = 0;
        break;
      default:  // optimise: the income that carries the tax left moves the claim
        c = CalcIncomeForTax(Optimiser.taxLeft[p], static_cast<uint32_t>(j)) + previous[p];
        break;
    }
    claim[p] = FloorAtZero(std::min(c, available[p]));
  }

  // Both spouses' moves are held to the same step bound.
  const bool moved = Distance(claim[0], previous[0]) > kClaimTolerance ||
                     (last == 1 && Distance(claim[1], previous[1]) > kClaimTolerance);
  if (Optimiser.stepCounter <= kMaxSearchSteps && moved) {
    Optimiser.stepCounter += 1;
    previous[0] = claim[0];
    previous[1] = claim[1];
    return true;
  }
  state = kTestDone;
  return false;
}

}  // namespace

int32_t PrepareOptimiser() {
  std::memset(&Optimiser, 0, sizeof Optimiser);
  ReadOptimiserControls();
  Optimiser.bestResult = kNotComputed;
  if (ReturnJurisdiction == kQuebec) SumQuebecMembers();
  else if (ReturnJurisdiction == kFederal) SumFederalMembers();
  Optimiser.shareRatio = 1.0;
  return 0;
}

void ReadOptimiserControls() {
  if (ReturnJurisdiction == kFederal) {
    Slot(0).DividendElection = 0;
    Slot(1).DividendElection = 0;
  }
  Slot(0).OptimiserSettings[30] = kEmptyAmount;
  Slot(1).OptimiserSettings[30] = kEmptyAmount;
  for (int32_t p = 0; p <= LastSpouse(); ++p) {
    for (int32_t mode = kSectionFirst; GetSection(p, kSectionOptimize, mode); mode = kSectionNext) {
      ApplyControl(p);
    }
  }
}

bool OptimiseDividendElection() {
  uint8_t& state = Optimiser.testStates[kTestDividendElection];
  if (state == kTestLastPassAsked) state = kTestDone;
  if (Optimiser.dividendTestOff != 0) {
    state = kTestNotApplicable;
    return false;
  }
  if (state >= kTestDone) return false;

  const int64_t* r0 = Res(0);
  const int64_t* r1 = Res(1);
  if (CurrentRecord().coupleCategory != kCoupleLiving ||
      r0[kLine120TaxableDividends] + r1[kLine120TaxableDividends] == 0) {
    state = kTestNotApplicable;
    return false;
  }

  if (state == kTestSearching) {
    // The election was in the last repeat: it stays only when it helped.
    if (Optimiser.familyResult >= Optimiser.bestResult) {
      Slot(0).DividendElection = 0;
      Slot(1).DividendElection = 0;
      state = kTestLastPassAsked;
      return true;
    }
    state = kTestDone;
    return false;
  }

  // First call: a spouse whose net income without the dividends would give
  // the other a spouse amount tries the election.
  const YearParameters& y = YearParams;
  int64_t figure[2] = {0, 0};
  for (int32_t p = 0; p < 2; ++p) {
    const int64_t* r = Res(p);
    figure[p] = PositiveDiff(y.SpouseAmountThreshold + y.SpouseAmountBase,
                             r[kResNetIncomeFloored0] - r[kLine120TaxableDividends]);
    if (ReturnJurisdiction == kFederal && r[kResNetIncomeFloored0] > y.SpouseAmountThreshold && figure[p] != 0) {
      Slot(p).DividendElection = 1;
    }
  }
  // Only one spouse keeps it: the one with the smaller figure (the spouse
  // on equal figures).
  if (Slot(0).DividendElection != 0 && Slot(1).DividendElection != 0) {
    if (figure[0] < figure[1]) Slot(1).DividendElection = 0;
    else Slot(0).DividendElection = 0;
  }
  state = Slot(0).DividendElection != 0 || Slot(1).DividendElection != 0 ? kTestSearching : kTestNotApplicable;
  Optimiser.bestResult = Optimiser.familyResult;
  return state < kTestDone;
}

bool OptimiseDependantShare() {
  uint8_t& state = Optimiser.testStates[kTestDependantShare];
  const bool applicable = HasFamilyMembers != 0 && QueDependantShareMode == 0 &&
                          QuePersonShareMode == 0 &&
                          Optimiser.sharedDependantSum1 + Optimiser.sharedDependantSum2 != 0 &&
                          CurIdNumbers[kIdValueBankruptcy] != kTrusteeReturn;
  if (!applicable) {
    state = kTestNotApplicable;
    return false;
  }
  if (state == kTestNotStarted) {
    Optimiser.stepCounter = 1;
    Optimiser.bestResult = kNotComputed;
    Optimiser.previousRatio = 2.0;
    state = kTestSearching;
  }
  if (state == kTestLastPassAsked) {
    state = kTestDone;
    return false;
  }
  if (state >= kTestDone) return false;

  const double step = Optimiser.shareRatio - Optimiser.previousRatio;
  const double ratio = Optimiser.shareRatio;
  const bool settled = Optimiser.stepCounter > kMaxSearchSteps ||
                       Distance(Optimiser.familyResult, Optimiser.bestResult) < kRatioTolerance ||
                       (ratio >= 0.99 && Optimiser.stepCounter > 3) || (ratio <= 0.01 && Optimiser.stepCounter > 3);
  if (settled) {
    if (Optimiser.previousRatio > 0.975) Optimiser.shareRatio = 1.0;
    else if (ratio < 0.025) Optimiser.shareRatio = 0.0;
    Optimiser.stepCounter += 1;
    state = kTestLastPassAsked;
    return true;
  }
  if (Optimiser.familyResult < Optimiser.bestResult - kRatioTolerance) {
    Optimiser.previousRatio = ratio;
    Optimiser.bestResult = Optimiser.familyResult;
    Optimiser.shareRatio = ratio + step * 0.5;
  } else {
    Optimiser.shareRatio = Optimiser.previousRatio + step * 0.5;
  }
  Optimiser.stepCounter += 1;
  return true;
}

bool OptimiseDeductionClaim(int32_t jurisdiction) { return RunClaimTest(jurisdiction); }

// The second claim would only add repeats: nothing reads its claims.
bool OptimiseSecondClaim(int32_t) {
  Optimiser.testStates[kTestSecondClaim] = kTestNotApplicable;
  return false;
}

int64_t OptimiserDeductionClaim(int32_t slot) { return Optimiser.claim[0][slot == 1 ? 1 : 0]; }
