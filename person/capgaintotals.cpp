/*
 * Adds gains, proceeds and reserves to a person's running totals, checking each index before the
 * first write so that a rejected call leaves the record unchanged.
 */
#include "person/capgaintotals.h"

#include "person/personslots.h"

namespace {

bool ValidSide(int side) { return side == kCapGainsFederal || side == kCapGainsQuebec; }

}  // namespace

// Zero marks a kind that is not kept, so AddReserveBalances never fills index 0; a position above
// 6 would need a larger kCapReservePositions.
int ReservePosition(int kind) {
  switch (kind) {
    case 3: return 1;
    case 14: return 2;
    case 12: return 3;
    // Both kinds add up in one place: openings of 100 and 50 give 150.
    case 2:
    case 7: return 4;
    case 9: return 5;
    case 4: return 6;
    default: return 0;
  }
}

bool AddCapGainToSlot(PersonRecord& p, int side, int slot, int64_t gain, int64_t proceeds) {
  if (!ValidSide(side) || slot < kCapGainFirstSlot || slot > kCapGainLastSlot) return false;
  p.CapGainBySlot[side][slot] += gain;
  p.CapProceedsBySlot[side][slot] += proceeds;
  return true;
}

bool AddCapReserveToSlot(PersonRecord& p, int side, int slot, int64_t reserve) {
  // The bound is the array size, so slot 9 passes and 10 fails.
  if (!ValidSide(side) || slot < 1 || slot >= kCapReserveSlots) return false;
  p.CapArea.CapReserveBySlot[side][slot] += reserve;
  return true;
}

bool AddReserveBalances(PersonRecord& p, int side, int kind, int64_t opening, int64_t closing) {
  const int position = ReservePosition(kind);
  if (!ValidSide(side) || position == 0) return false;
  p.CapArea.ReserveOpening[side][position] += opening;
  p.CapArea.ReserveClosing[side][position] += closing;
  return true;
}
