// The steps of the federal and Quebec passes that bring the dependants'
// member blocks into the returns of the applicant and the spouse: the
// eligible-dependant amount and the medical candidates (federal pass), the
// marks, the income test and the sharing of the Quebec amounts (Quebec
// pass).  Every step runs with slot 0 selected and leaves it selected.
#include <algorithm>

#include "calc/familyclaims.h"
#include "calc/optimiser.h"
#include "calc/quedependantsharing.h"
#include "clientdata/family.h"
#include "clientdata/recitem.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"

int64_t MedicalCandidatesTotal = 0;
int32_t QueListCursorA = -1;
int32_t QueListCursorB = -1;
int32_t QueStudentCount = 0;
uint8_t QueDependantShareMode = 0;
uint8_t QuePersonShareMode = 0;
int32_t QueAmountMemberCount = 0;

void ResetFamilyMemberValues() {
  ResetQueDependantSharing();
  MedicalCandidatesTotal = 0;
  QueListCursorA = -1;
  QueListCursorB = -1;
  QueStudentCount = 0;
  QueDependantShareMode = 0;
  QuePersonShareMode = 0;
  QueAmountMemberCount = 0;
}

namespace {

// Relationships whose medical expenses a parent may claim for a minor.
constexpr int32_t kRelationChild = 3;
constexpr int32_t kRelationGrandchild = 4;
constexpr int32_t kAdultAge = 18;
constexpr int32_t kQueTestAdultAge = 19;  // below it a member keeps no minimum credit
constexpr double kNoResidenceFactor = 0.001;
constexpr int kCounterAged18 = 0;
constexpr int kCounterOtherAges = 1;

int32_t MembersInUse() { return MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0; }

double Proration(int32_t slot) { return PersonSlots[slot].ProrationFactor1 * PersonSlots[slot].ProrationFactor2; }

int64_t* Res(int32_t slot) { return PersonSlots[slot].results; }

void AskRerun(MemberBlock& block) {
  if (block.familyEntry != nullptr) block.familyEntry->rerunFlag = 1;
}

// The list entry at position k, or -1 when it is no member index in use.
int32_t ListMember(const unsigned char* list, uint32_t size, uint32_t k) {
  if (list == nullptr || k >= size) return -1;
  const int32_t m = list[k];
  return m < MembersInUse() ? m : -1;
}

// The first member of the list after position k, -1 when none is left.
int32_t NextListMember(const unsigned char* list, uint32_t size, uint32_t k) {
  for (uint32_t j = k + 1; j < size; ++j) {
    const int32_t m = ListMember(list, size, j);
    if (m >= 0) return m;
  }
  return -1;
}

// The cursor of list B moves past member m to the next member of the list;
// -1 when m is not in the list or is its last member.
int32_t NextAfter(const unsigned char* list, uint32_t size, int32_t m) {
  for (uint32_t k = 0; k < size; ++k) {
    if (ListMember(list, size, k) == m) return NextListMember(list, size, k);
  }
  return -1;
}

// The member's given amounts of one claim (AmountPair1 or AmountPair3),
// negative where not given, turned into shares of its amount.  A missing
// entry takes what the other leaves; two given entries together never pass
// the amount, the applicant's first.
void SharesFromAmounts(const int64_t given[2], int64_t amount, double shares[2]) {
  if (given[0] < 0 && given[1] < 0) return;
  int64_t a[2] = {given[0], given[1]};
  for (int p = 0; p < 2; ++p) {
    if (a[p] < 0 && a[1 - p] >= 0) a[p] = std::max<int64_t>(amount - a[1 - p], 0);
  }
  if (amount > 0) {
    a[0] = std::min(a[0], amount);
    a[1] = std::min(a[1], amount - a[0]);
  }
  for (int p = 0; p < 2; ++p) {
    double share = amount > 0 ? static_cast<double>(a[p]) / static_cast<double>(amount) : 0.0;
    shares[p] = std::clamp(share, 0.0, 1.0);
  }
}

// Adds a member's amount to the results of the two slots by its shares.  A
// share never given lets the slot with the larger taxable income (TP-1 line
// 299) take the whole amount, slot 0 on equal incomes; without a spouse
// slot 0 takes it.  The member's own shares stay as they were given.
void AddByShares(const double given[2], int64_t amount, int entry) {
  double shares[2] = {given[0], given[1]};
  const bool couple = CoupleFlag != 0;
  for (int32_t p = 0; p < 2; ++p) {
    const int32_t o = 1 - p;
    if (shares[p] < 0.0) {
      const bool otherLarger = Res(o)[kQueLine299TaxableIncome] > Res(p)[kQueLine299TaxableIncome];
      const bool takes = p == 0 ? !couple || !otherLarger : couple && !otherLarger;
      if (!takes) continue;
      shares[p] = 1.0;
      shares[o] = 0.0;
    }
    Res(p)[entry] += ApplyRate(amount, shares[p]);
  }
}

}  // namespace

void CalcMemberEligibleDependant() {
  const YearParameters& y = YearParams;
  Res(0)[kLine331OtherDependantsMedical] = 0;
  MedicalCandidatesTotal = 0;
  for (int32_t i = 0; i < MembersInUse(); ++i) {
    MemberBlock& block = MemberBlocks[i];
    if (i == EligibleDependantIndex) {
      // T1 line 305 of the spouse who claims the eligible dependant.
      const int32_t target = CoupleFlag != 0 && PersonSlots[1].EligibleDependantMark != 0 ? 1 : 0;
      int64_t amount = y.SpouseAmountBase;
      if (block.NetIncome > y.SpouseAmountThreshold) {
        amount = std::max<int64_t>(y.SpouseAmountBase + y.SpouseAmountThreshold - block.NetIncome, 0);
      }
      if (block.ResidenceFactor < kNoResidenceFactor) amount = std::min(amount, block.EligibleDependantCap);
      Res(target)[kLine305EligibleDependant] = ApplyRate(amount, Proration(target));
    }
    // A minor child's medical expenses that its own income cannot use.
    const int64_t medical = block.MedicalTransferPair[0];
    if (medical > 0 && PositiveDiff(block.NetIncome, y.BasicPersonalAmount) < medical &&
        (block.Relationship == kRelationChild || block.Relationship == kRelationGrandchild) &&
        block.AgeYears < kAdultAge) {
      MedicalCandidatesTotal += medical;
      block.MedicalCandidateMark = 1;
    }
  }
}

void SumPositiveMemberAmounts() {
  for (int32_t i = 0; i < MembersInUse(); ++i) {
    if (MemberBlocks[i].MedicalTransferPair[1] > 0) MemberBlocks[i].PositiveAmountMark = 1;
  }
}

void CheckQueMemberIncome(const BufferPair* lists) {
  const YearParameters& y = YearParams;
  const uint32_t n = lists != nullptr && lists->first != nullptr && lists->second != nullptr ? lists->size : 0;
  int64_t* r0 = Res(0);
  if (n > 0 && Optimiser.stepCounter == 0) {
    for (uint32_t k = 0; k < n; ++k) {
      const int32_t m = ListMember(lists->first, n, k);
      if (m < 0) continue;  // a free place
      MemberBlock& block = MemberBlocks[m];
      const int64_t minimum = block.AgeYears < kQueTestAdultAge ? 0 : y.QueCreditBaseAmount;
      // The schedule amount of the member at the head of list A.
      r0[kResMemberQueBaseAmount] = 0;
      if (m == QueListCursorA) outQueAB0AB1(0);
      const int64_t amount = r0[kResMemberQueBaseAmount];
      r0[kResMemberQueBaseAmount] = 0;
      r0[kQueLine456MemberCleared] = 0;
      const int64_t own = ApplyRate(CalcQueStudentTransfer(m, m == QueListCursorB), y.QueCreditRate);
      if (own + amount >= block.QueBaseAmount + minimum) continue;

      // The member fails the test: its amounts leave the shared sum and
      // it is computed again after the couple's rounds.
      block.IncomeTestCounters[block.AgeYears == kAdultAge ? kCounterAged18 : kCounterOtherAges] += 1;
      Optimiser.sharedDependantSum1 -= block.QueDependantAmount;
      block.QueDependantAmount = 0;
      block.QueStudentTransferFlag = 0;
      block.QueDependantFlag = 0;
      block.ReconsiderMark = 0;
      AskRerun(block);
      QueAmountMemberCount -= 1;
      if (m == QueListCursorA) QueListCursorA = NextListMember(lists->first, n, k);
      if (m == QueListCursorB) QueListCursorB = NextAfter(lists->second, n, m);
    }
    if (QueListCursorA >= 0 && QueListCursorA < MembersInUse() && MemberBlocks[QueListCursorA].QueBaseAmount != 0) {
      AskRerun(MemberBlocks[QueListCursorA]);
    }
  }
  for (int32_t i = 0; i < MembersInUse(); ++i) {
    if (MemberBlocks[i].QueBaseAmount > 0 && MemberBlocks[i].ReconsiderMark != 0) AskRerun(MemberBlocks[i]);
  }
}

void ShareQueMemberAmounts() {
  // The income test may have moved the student of lines 17 and 19.
  DesignateQueDependant();
  int64_t* r0 = Res(0);
  int64_t* r1 = Res(1);
  const OptimiserState& o = Optimiser;

  // Form 21000 lines 27 and 45.
  if (QueDependantShareMode == 0) {
    r0[kQueForm21000Line27] = ApplyRate(o.sharedDependantSum1, o.shareRatio);
    r0[kQueForm21000Line45] = ApplyRate(o.sharedDependantSum2, o.shareRatio);
    if (std::max<int64_t>(r0[kQueLine299TaxableIncome], 0) < std::max<int64_t>(r1[kQueLine299TaxableIncome], 0) &&
        PersonSlots[1].QuebecReturn != 0) {
      r0[kQueForm21000Line27] = 0;
      r0[kQueForm21000Line45] = 0;
    }
    r1[kQueForm21000Line27] = std::max<int64_t>(o.sharedDependantSum1 - r0[kQueForm21000Line27], 0);
    r1[kQueForm21000Line45] = std::max<int64_t>(o.sharedDependantSum2 - r0[kQueForm21000Line45], 0);
  } else {
    for (int32_t i = 0; i < MembersInUse(); ++i) {
      MemberBlock& block = MemberBlocks[i];
      SharesFromAmounts(block.AmountPair1, block.QueDependantAmount, block.SharePair1);
      if (block.QueStudentTransferFlag != 0)
        AddByShares(block.SharePair1, block.QueDependantAmount, kQueForm21000Line27);
      if (block.QueAdultTransferFlag != 0)
        AddByShares(block.SharePair1, block.QueDependantAmount, kQueForm21000Line45);
    }
  }

  // The members' person amounts.
  if (QuePersonShareMode == 0) {
    r0[kResQuePersonAmount] = ApplyRate(o.personSums[0], o.shareRatio);
    r1[kResQuePersonAmount] = ApplyRate(o.personSums[1], o.shareRatio);
  } else {
    for (int32_t i = 0; i < MembersInUse(); ++i) {
      MemberBlock& block = MemberBlocks[i];
      SharesFromAmounts(block.AmountPair3, block.QuePersonAmount, block.SharePair2);
      AddByShares(block.SharePair2, block.QuePersonAmount, kResQuePersonAmount);
    }
  }

  // The part of the year each spouse's return covers.
  for (int32_t slot : {CurrentPerson == 1 ? 1 : 0, CurrentPerson == 1 ? 0 : 1}) {
    int64_t* r = Res(slot);
    r[kQueForm21000Line45] = ApplyRate(r[kQueForm21000Line45], Proration(slot));
    r[kQueForm21000Line27] = ApplyRate(r[kQueForm21000Line27], Proration(slot));
    r[kResQuePersonAmount] = ApplyRate(r[kResQuePersonAmount], PersonSlots[slot].ProrationFactor2);
  }
}
