#include "calc/childtuition.h"

#include <vector>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kPersonTypeApplicant = 1;

// Designations of a member's tuition.
constexpr uint8_t kDesignatedApplicant = 0;
constexpr uint8_t kDesignatedSpouse = 1;
constexpr uint8_t kDesignatedNone = 2;

// A positive room is raised by a dime so that a credit room converted back
// to an amount is not a cent short.
constexpr int64_t kRoomMargin = 10;

// The entries of one kind: the amount received from the dependants, and the
// amount the parent entered as received.
struct TransferEntries {
  int target;
  int source;
};
constexpr TransferEntries kFederalEntries = {kLine324TuitionAmountsTransferred, kResFedTuitionReceivedTransfer};
constexpr TransferEntries kProvincialEntries = {kResProvTuitionTransferredDependants,
                                                kResProvTuitionReceivedTransfer};

struct WorkEntry {
  int64_t amount;
  int32_t member;
};

}  // namespace

void TransferChildTuition(int32_t kind) {
  const bool federal = kind != kChildTuitionProvincial;
  const int k = federal ? 0 : 1;  // the member's amounts of this kind
  const TransferEntries e = federal ? kFederalEntries : kProvincialEntries;
  const YearParameters& y = YearParams;
  const int32_t last = CoupleFlag != 0 ? 1 : 0;
  const int32_t saved = CurrentPerson;

  if (PersonSlots[0].personType == kPersonTypeApplicant) {
    int64_t designated[2] = {0, 0};
    int64_t membersTotal = 0;
    // At most one entry per member, in the order visited.  The list is kept
    // between calls (the provincial credits transfer many times a return),
    // so that its room is obtained once; each call starts it empty.
    static std::vector<WorkEntry> work;
    work.clear();
    for (int32_t m = MemberBlocks != nullptr ? MemberCount - 1 : -1; m >= 0; --m) {
      MemberBlock& b = MemberBlocks[m];
      if (b.TuitionDesignation == kDesignatedNone) continue;
      const int64_t amount = b.TuitionTransferAmounts[k];
      b.TuitionAllocated[k] = 0;
      membersTotal += amount;
      if (b.TuitionDesignation == kDesignatedApplicant || b.TuitionDesignation == kDesignatedSpouse) {
        designated[b.TuitionDesignation] += amount;
        b.TuitionAllocated[k] = amount;
      } else {
        work.push_back({amount, m});
      }
    }

    for (int32_t p = 0; p <= last; ++p) PersonSlots[p].results[e.target] += PersonSlots[p].results[e.source];

    if (membersTotal > 0) {
      int64_t room[2] = {0, 0};
      for (int32_t p = 0; p <= last; ++p) {
        int64_t* r = PersonSlots[p].results;
        // Designated amounts are received whole, whatever the room.
        r[e.target] += designated[p];
        // The federal room is tax: it is turned into an amount of credits.
        // The provincial run is handed a room that already is an amount.
        const int64_t creditRoom = r[kExtCreditRoom];
        const int64_t roomAmount = federal ? DivideByRate(creditRoom, y.FedCreditRate) : creditRoom;
        room[p] = PositiveDiff(roomAmount, designated[p]);
        if (room[p] > 0) room[p] += kRoomMargin;
      }
      for (const WorkEntry& w : work) {
        MemberBlock& b = MemberBlocks[w.member];
        int32_t q = 0;
        if (federal)
          q = last == 1 && room[1] > room[0] ? 1 : 0;
        else
          q = b.TuitionParent == 1 ? 1 : 0;
        if (room[q] == 0) break;
        const int64_t amount = room[q] < w.amount ? room[q] : w.amount;
        PersonSlots[q].results[e.target] += amount;
        b.TuitionAllocated[k] = amount;
        b.TuitionParent = static_cast<uint32_t>(q);
        room[q] = PositiveDiff(room[q], amount);
      }
    }
  }

  // The federal line takes each person's override, looked up by slot: the
  // amounts read and write each person's own record only and a lookup reads
  // the person's list only, so nobody is selected for them (a couple's run
  // selected each spouse in turn and the current one again).  The slot that
  // was current is selected once at the end, as before: what a selection
  // binds (identification, residency, print queue) the run does not change,
  // so the state is the one the selections in turn left.
  if (federal) {
    for (int32_t p = 0; p <= last; ++p) {
      PersonRecord& person = PersonSlots[p];
      int64_t* r = person.results;
      r[e.target] = ApplyRate(r[e.target], person.ProrationFactor1 * person.ProrationFactor2);
      if (ResidencyTestFailed(person.ResidencyFlags)) r[e.target] = 0;
      // T1 line 324: tuition and education amounts transferred from a child.
      GetLineOverride(kFormT1, 324, &r[e.target], p);
      r[kExtCreditRoom] = PositiveDiff(r[kExtCreditRoom], ApplyRate(r[e.target], y.FedCreditRate));
      if (r[e.target] != 0) person.SituationFlags[kCountCreditTransfer] += 1;
    }
    SelectPerson(saved);
    return;
  }

  // The provincial amounts read and write each person's own record only,
  // so nobody is selected for them (the provincial credits transfer many
  // times a return, and selecting each spouse in turn and the current one
  // again cost three selections a run).  The slot that was current is
  // selected once at the end, so that the run ends, as the federal one
  // does, with a selection of that slot.  What a selection binds
  // (identification, residency, print queue) the run does not change, so a
  // selection of each person in between would give the state each had
  // already.
  for (int32_t p = 0; p <= last; ++p) {
    PersonRecord& person = PersonSlots[p];
    int64_t* r = person.results;
    r[e.target] = ApplyRate(r[e.target], person.ProrationFactor1 * person.ProrationFactor2);
    if (ResidencyTestFailed(person.ResidencyFlags)) r[e.target] = 0;
    if (r[e.target] != 0) person.SituationFlags[kCountCreditTransfer] += 1;
  }
  SelectPerson(saved);
}

int64_t TransferredChildTuition(int32_t member, int32_t* parent) {
  if (parent) *parent = -1;
  if (MemberBlocks == nullptr || member < 0 || member >= MemberCount) return 0;
  const MemberBlock& b = MemberBlocks[member];
  int64_t amount = 0;
  int32_t to = -1;
  if (b.TuitionDesignation == kDesignatedApplicant || b.TuitionDesignation == kDesignatedSpouse) {
    // A designated member transfers its whole amount to its parent.
    amount = b.TuitionTransferAmounts[0];
    to = b.TuitionDesignation;
  } else if (b.TuitionDesignation != kDesignatedNone) {
    amount = b.TuitionAllocated[0];
    to = b.TuitionParent == 1 ? 1 : 0;
  }
  if (amount == 0) return 0;
  if (parent) *parent = to;
  return amount;
}
