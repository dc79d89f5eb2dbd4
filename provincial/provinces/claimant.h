// Who of a couple claims a provincial amount that one spouse claims for
// both (the low-income tax reductions of the Atlantic provinces, the Nova
// Scotia home ownership savings plan credit), and the person selection the
// per-person tax routines share.  The credit forms of Ontario, Manitoba and
// British Columbia clear two eligibilities instead (provclaimant.h).
#pragma once

#include <cstdint>

#include "person/personslots.h"
#include "person/resultlines.h"

namespace provclaim {

inline constexpr int32_t kNobody = -1;

// The choice a person's results entry holds: 1 claims, -1 leaves the claim
// to the other person, 0 no choice.
inline constexpr int64_t kChoiceClaim = 1;
inline constexpr int64_t kChoiceLeave = -1;

struct ClaimantQuestion {
  int32_t current = 0;           // the current person's slot
  bool couple = false;           // CoupleFlag: both slots hold a person
  bool eligible[2] = {false, false};
  int choiceEntry = 0;           // the results entry of each person's choice
  // When both may still claim: the person with the larger amount claims
  // (equal amounts: person 0); without amounts person 0 claims.
  const int64_t* tieAmounts = nullptr;
};

// The slot that claims, or kNobody.  A single person claims when eligible.
// For a couple each may claim when eligible; a person's choice to claim, or
// the other's choice to leave it, keeps the other from claiming while the
// person is eligible, and the other way round.  Both choices -1 make person
// 0's choice 0 (stored).  Both choosing to claim cancel each other, so the
// amounts decide rather than nobody claiming.
int32_t ChooseClaimant(const ClaimantQuestion& q);

// A married person whose spouse is not on the return: true when the spouse
// claims, that is when the user gave the amount the spouse left unused (an
// override of line of formBase that comes to 0 or more) or the person left
// the claim to the spouse.
bool SpouseOutsideClaims(int32_t formBase, int32_t line, int64_t choice);

// The claimant of a low-income reduction that a couple shares on the
// larger tax (New Brunswick, Prince Edward Island): for a couple the
// ChooseClaimant rules with the current person's tax ownTax against the
// other's otherTax; a married person whose spouse is not on the return
// leaves it to the spouse when SpouseOutsideClaims says so (the amount the
// spouse left is the override of line of formBase); anyone else claims for
// itself.  A person who is not married and gives that line gets the message
// that the amount is not used.
int32_t ChooseReductionClaimant(int32_t formBase, int32_t line, const bool eligible[2], int64_t ownTax,
                                int64_t otherTax);

// Makes a slot current for the time of a scope, then makes the slot that
// was current before current again, on every way out.
class SelectedPerson {
 public:
  explicit SelectedPerson(int32_t slot) : saved_(CurrentPerson == 1 ? 1 : 0) {
    if (slot != saved_) SelectPerson(slot);
  }
  ~SelectedPerson() {
    if ((CurrentPerson == 1 ? 1 : 0) != saved_) SelectPerson(saved_);
  }
  SelectedPerson(const SelectedPerson&) = delete;
  SelectedPerson& operator=(const SelectedPerson&) = delete;

 private:
  int32_t saved_;
};

// The scope of a per-person tax routine run for either spouse: selects the
// slot and, on every way out, puts back the slot that was current and both
// persons' tax after credits (the credit routines work on it).
class PersonTaxScope {
 public:
  explicit PersonTaxScope(int32_t slot)
      : room_{PersonSlots[0].results[kExtTaxAfterCredits], PersonSlots[1].results[kExtTaxAfterCredits]},
        selected_(slot) {}
  ~PersonTaxScope() {
    PersonSlots[0].results[kExtTaxAfterCredits] = room_[0];
    PersonSlots[1].results[kExtTaxAfterCredits] = room_[1];
  }
  PersonTaxScope(const PersonTaxScope&) = delete;
  PersonTaxScope& operator=(const PersonTaxScope&) = delete;

 private:
  int64_t room_[2];
  SelectedPerson selected_;
};

}  // namespace provclaim
