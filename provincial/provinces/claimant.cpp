/*
 * Decides which spouse's slot takes an amount that one of a couple claims for both. For two
 * persons on the return, ChooseReductionClaimant packs the eligibilities, taxes and choice entry
 * into a ClaimantQuestion and leaves the decision to ChooseClaimant. For a married person without
 * the spouse on the return it asks SpouseOutsideClaims. The stored effects are a choice of person
 * 0 reset to 0 and a warning count.
 */
#include "provincial/provinces/claimant.h"

#include "clientdata/lineoverride.h"
#include "person/diagcounters.h"

namespace provclaim {

int32_t ChooseClaimant(const ClaimantQuestion& q) {
  const int32_t cur = q.current == 1 ? 1 : 0;
  if (!q.couple) return q.eligible[cur] ? cur : kNobody;

  int64_t& c0 = PersonSlots[0].results[q.choiceEntry];
  int64_t& c1 = PersonSlots[1].results[q.choiceEntry];
  if (c0 == kChoiceLeave && c1 == kChoiceLeave) c0 = 0;
  const int32_t oth = 1 - cur;
  int64_t choice[2] = {c0, c1};
  if (choice[0] == kChoiceClaim && choice[1] == kChoiceClaim) choice[0] = choice[1] = 0;

  bool may[2] = {q.eligible[0], q.eligible[1]};
  // Contradictory choices were cleared above, so for two eligible persons at most one of these two
  // tests holds and they cannot shut each other out. Choices 1 and 0, for example, bar the second
  // person alone.
  if (q.eligible[cur] && (choice[cur] == kChoiceClaim || choice[oth] == kChoiceLeave)) may[oth] = false;
  if (q.eligible[oth] && (choice[oth] == kChoiceClaim || choice[cur] == kChoiceLeave)) may[cur] = false;

  if (may[0] && may[1]) {
    if (q.tieAmounts != nullptr && q.tieAmounts[1] > q.tieAmounts[0]) return 1;
    return 0;
  }
  if (may[0]) return 0;
  if (may[1]) return 1;
  return kNobody;
}

bool SpouseOutsideClaims(int32_t formBase, int32_t line, int64_t choice) {
  // The line starts a cent below 0 so that an override of 0 is told from
  // no override.
  int64_t given = -1;
  GetLineOverride(formBase, line, &given);
  return given >= 0 || choice == kChoiceLeave;
}

int32_t ChooseReductionClaimant(int32_t formBase, int32_t line, const bool eligible[2], int64_t ownTax,
                                int64_t otherTax) {
  constexpr uint8_t kCoupleWithSpouse = 2;
  const int32_t cur = CurrentPerson == 1 ? 1 : 0;
  const int32_t oth = 1 - cur;
  PersonRecord& p = PersonSlots[cur];
  int32_t claimant = cur;
  if (CoupleFlag != 0) {
    int64_t amounts[2];
    // Filled by slot, not by own and other, because ChooseClaimant compares entry 1 with entry 0.
    amounts[cur] = ownTax;
    amounts[oth] = otherTax;
    ClaimantQuestion q;
    q.current = cur;
    q.couple = true;
    q.eligible[0] = eligible[0];
    q.eligible[1] = eligible[1];
    q.choiceEntry = kResProvLowIncomeClaimChoice;
    q.tieAmounts = amounts;
    claimant = ChooseClaimant(q);
  } else if (p.coupleCategory == kCoupleWithSpouse &&
             SpouseOutsideClaims(formBase, line, p.results[kResProvLowIncomeClaimChoice])) {
    claimant = oth;
  }
  int64_t probe = 0;
  if (p.coupleCategory != kCoupleWithSpouse && GetLineOverride(formBase, line, &probe))
    p.WarningCounters[kWarnAmountUnusedLowIncomeReduction] += 1;
  return claimant;
}

}  // namespace provclaim
