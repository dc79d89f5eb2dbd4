/*
 * Puts the family's members in age order and derives what depends on that order: the counts, the
 * eligible dependant and each member's child care. OrderFamilyMembers drives the rest: sorting and
 * flagging come first, because the choice resolves ties by position and the child care reads the
 * flags. The dependant amounts are calculated once before the choice and again after it, with
 * EligibleDependantIndex carrying the result between the steps. Child-care caps are written back
 * into the shared family table.
 */
#include "calc/memberorder.h"

#include <algorithm>

#include "calc/familyclaims.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"

// These are names for elements of FamilyRoundValues, not separate storage, so clearing that array
// resets them too.
int64_t& ChildrenUnder7Count = FamilyRoundValues[kRoundChildrenUnder7];
int64_t& ChildrenUnder19Count = FamilyRoundValues[kRoundChildrenUnder19];
int64_t& QueDependantFlagCount = FamilyRoundValues[kRoundQueDependantFlags];

namespace {

constexpr int64_t kDesignatedAmount = 999'999'999'999;
// Starts below any realistic net amount, so the first eligible member is taken even when its other
// amount exceeds the eligible-dependant amount.
constexpr int64_t kNoBestYet = -999'999'999'999;
constexpr double kResidenceFloor = 0.001;

bool IsFamilyChild(int32_t relationship) {
  return relationship == 3 || relationship == 4 || relationship == 13 || relationship == 14;
}
bool IsRelatedChild(int32_t relationship) { return relationship >= 5 && relationship <= 8; }
bool IsEligibleRelation(int32_t relationship) {
  return (relationship >= 9 && relationship <= 12) || relationship == 23 || relationship == 24;
}

// amount x factor, the fraction of a cent cut off.
int64_t CutToCents(int64_t amount, double factor) {
  // The cast drops the fraction instead of rounding: 12,345 at 0.5 gives 6,172.
  return static_cast<int64_t>(static_cast<double>(amount) * factor);
}

// The limit of weeks of care at a weekly rate.
int64_t WeeklyLimit(int64_t weeks, int64_t rate) { return weeks * rate; }

}  // namespace

int32_t CompareMemberAge(const MemberBlock& a, const MemberBlock& b) { return b.AgeMonths - a.AgeMonths; }

// A designation wins before income is looked at. The factor scales the limits but not the income:
// with base 10,000, threshold 1,000 and factor 0.5, incomes of 500, 3,000 and 11,000 give 5,000,
// 2,500 and 0.
int64_t EligibleDependantAmount(const MemberBlock& b, double factor) {
  const int64_t base = YearParams.SpouseAmountBase;
  const int64_t threshold = YearParams.SpouseAmountThreshold;
  if (b.EligibleDependantChoice == 1) return kDesignatedAmount;
  if (b.NetIncome >= base + threshold) return 0;
  if (b.NetIncome > threshold) return PositiveDiff(CutToCents(base + threshold, factor), b.NetIncome);
  return CutToCents(base, factor);
}

void ChooseEligibleDependant() {
  const double factor = PersonSlots[0].ProrationFactor1;
  int64_t best = kNoBestYet;
  for (int32_t m = 0; MemberBlocks && m < MemberCount; ++m) {
    const MemberBlock& b = MemberBlocks[m];
    bool eligible = IsEligibleRelation(b.Relationship) || b.AgeYears < 19 || b.FedInfirmityFlag != 0;
    // This choice value rules the member out whatever its relationship, age or infirmity.
    if (b.EligibleDependantChoice == 0xFF) eligible = false;
    if (!eligible) continue;
    const int64_t amount = EligibleDependantAmount(b, factor);
    const int64_t other = b.ChildFlag || b.InfirmAdultFlag ? ApplyRate(b.DependantAmountClaimed, factor) : 0;
    // If nobody is eligible the index keeps its earlier value, so the caller sets it to -1
    // beforehand. In the sorted order, a tie favours the younger member.
    if (amount - other >= best) {
      best = amount - other;
      EligibleDependantIndex = m;
    }
  }
}

void AllocateChildCareToMember(int32_t member) {
  if (!MemberBlocks || member < 0 || member >= MemberCount) return;
  MemberBlock& b = MemberBlocks[member];
  b.FedChildCareTotal = 0;
  b.QueChildCareTotal = 0;
  b.ChildCareWeeks = 0;
  const YearParameters& y = YearParams;
  // Bounded by the table size as well as the row count, so a larger count cannot read past the
  // rows.
  const int32_t entries = std::min({ChildCareRowCount, kChildCareEntriesRead, kChildCareRows});
  for (int32_t e = 0; e < entries; ++e) {
    int64_t* row = FamilyChildCareTable[e];
    if (row[kChildCareClient] != static_cast<int64_t>(b.ClientNumber)) continue;
    const int64_t kind = row[kChildCareKind];
    const int64_t weeks = row[kChildCareWeeks];
    // Requires weeks above 0, since a cap of 0 weeks times the rate would wipe out the amount.
    const bool limited = (kind == 2 || kind == 3) && weeks > 0;
    if (b.FamilyChildFlag || (b.RelatedChildFlag && b.QueNetIncome <= y.QueBasicPersonalAmount)) {
      if (limited) {
        const int64_t rate = b.AgeYears >= 1 && b.QueDisabilityFlag ? y.QueChildCareLimitDisabled
                             : b.AgeYears < 7                      ? y.QueChildCareLimitUnder7
                                                                   : y.QueChildCareLimitOther;
        // Four weeks at 200 cut an amount of 1,000 to 800. Repeating the step changes nothing, as
        // the stored amount is already within the cap.
        row[kChildCareQueAmount] = std::min(row[kChildCareQueAmount], WeeklyLimit(weeks, rate));
      }
      b.QueChildCareTotal += row[kChildCareQueAmount];
    }
    if (b.FamilyChildFlag || (b.RelatedChildFlag && b.NetIncome <= y.BasicPersonalAmount)) {
      if (limited) {
        if (b.AgeYears >= 1 && b.FedDisabilityFlag) {
          row[kChildCareFedAmount] = std::min(row[kChildCareFedAmount], WeeklyLimit(weeks, y.FedChildCareLimitDisabled));
        } else if (b.AgeYears <= 16 || b.FedInfirmityFlag) {
          const int64_t rate = b.AgeYears <= 6 ? y.FedChildCareLimitUnder7 : y.FedChildCareLimit7To16;
          row[kChildCareFedAmount] = std::min(row[kChildCareFedAmount], WeeklyLimit(weeks, rate));
        }
      }
      b.FedChildCareTotal += row[kChildCareFedAmount];
      // Weeks follow the federal income test and are added whether or not the kind of care is
      // capped.
      b.ChildCareWeeks += static_cast<int32_t>(weeks);
    }
  }
}

void OrderFamilyMembers() {
  SelectPerson(0);
  // Reset before the early return, so a family without members ends with counts of 0.
  ChildrenUnder7Count = 0;
  ChildrenUnder19Count = 0;
  QueDependantFlagCount = 0;
  if (!MemberBlocks || MemberCount <= 0) return;
  // A stable sort: members born in the same month keep the order they were
  // computed in, so the choices below cannot change from one round to the
  // next.
  if (MemberCount >= 2)
    std::stable_sort(MemberBlocks, MemberBlocks + MemberCount,
                     [](const MemberBlock& a, const MemberBlock& b) { return CompareMemberAge(a, b) < 0; });
  for (int32_t m = 0; m < MemberCount; ++m) {
    MemberBlock& b = MemberBlocks[m];
    b.FamilyChildFlag = IsFamilyChild(b.Relationship) ? 1 : 0;
    b.RelatedChildFlag = b.FamilyChildFlag || IsRelatedChild(b.Relationship) ? 1 : 0;
    // A child under 7 enters both counts. The Quebec flag count below does not depend on
    // residence.
    if (b.ResidenceFactor > kResidenceFloor && b.LivesAtFamilyAddress) {
      if (b.AgeYears < 7) ChildrenUnder7Count += 1;
      if (b.AgeYears < 19) ChildrenUnder19Count += 1;
    }
    if (b.QueDependantFlag) QueDependantFlagCount += 1;
  }
  EligibleDependantIndex = -1;
  CalcDependantAmounts(0);
  CalcQueChildAmounts();
  // Cleared again so that no member stays chosen when neither person has the mark or nobody is
  // eligible.
  EligibleDependantIndex = -1;
  if (PersonSlots[0].EligibleDependantMark != 0 || (CoupleFlag == 1 && PersonSlots[1].EligibleDependantMark != 0))
    ChooseEligibleDependant();
  if (ChildCareRowCount > 0)
    for (int32_t m = MemberCount - 1; m >= 0; --m) AllocateChildCareToMember(m);
  // Runs again now that the eligible dependant is known; the first run had the index at -1.
  CalcDependantAmounts(0);
  SelectPerson(0);
}
