/*
 * Settles which spouse keeps a claim from the stored choices and eligibility, and fills one
 * message row that names the claimant to the other spouse.
 */
#include "provincial/provinces/provclaimant.h"

#include <cstring>

#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int64_t kChoiceNone = -1;
constexpr int64_t kChoiceClaims = 1;

}  // namespace

void ApplyClaimantChoice(int32_t current, const bool eligible1[2], bool eligible2[2]) {
  const int32_t cur = current == 1 ? 1 : 0;
  const int32_t oth = 1 - cur;
  int64_t& choice0 = PersonSlots[0].results[kResProvCreditClaimChoice];
  // Without this, two eligible persons who both hold -1 would each clear the other and nobody
  // would claim; the change stays in person 0's record.
  if (choice0 == kChoiceNone && PersonSlots[1].results[kResProvCreditClaimChoice] == kChoiceNone) choice0 = 0;
  const int64_t cc = PersonSlots[cur].results[kResProvCreditClaimChoice];
  const int64_t oc = PersonSlots[oth].results[kResProvCreditClaimChoice];
  if (cc == kChoiceClaims && eligible1[cur]) eligible2[oth] = false;
  if (oc == kChoiceNone && eligible1[cur]) eligible2[oth] = false;
  if (oc == kChoiceClaims && eligible1[oth]) eligible2[cur] = false;
  if (cc == kChoiceNone && eligible1[oth]) eligible2[cur] = false;
}

void SetClaimantMessage(PersonRecord& recipient, int32_t row, const PersonRecord& claimant) {
  if (row < 0 || row >= kOptimizationCounterCount) return;
  std::strncpy(recipient.ProvClaimantName, claimant.displayNames[kDisplayNameFirstLast],
               sizeof recipient.ProvClaimantName - 1);
  // strncpy adds no terminator to a name that fills the buffer, so the last byte is set here.
  recipient.ProvClaimantName[sizeof recipient.ProvClaimantName - 1] = '\0';
  recipient.OptimizationCounters[row] = 1;
  recipient.OptimizationArgs[row] = recipient.ProvClaimantName;
}
