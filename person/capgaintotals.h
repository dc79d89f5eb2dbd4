// The capital gains area of a person record: per person, the totals of the
// capital property dispositions, the capital gains reserves and the
// capital gains of the slips, for the federal return (side 0) and the
// Quebec return (side 1).  It is cleared with the whole person record
// before each load, so whoever fills it only adds.
//
// The gains and proceeds by slot (slots 1 to 18) are kept in
// PersonRecord::CapGainBySlot and CapProceedsBySlot (person/capgainsarea.h)
// next to the schedule that reads them; the rest of the area is the
// CapGainsArea block below (PersonRecord::CapArea).
#pragma once

#include <cstdint>
#include <type_traits>

struct PersonRecord;

// Slots of CapGainBySlot / CapProceedsBySlot by the kind of disposition.
// Federal side: slot 1 kind 1 (lines 106/107) and kind 16 of Type.cg 7 or
// 9; slot 2 kind 2 (lines 109/110) and kind 16 of Type.cg 5 or 8; slot 3
// kinds 3 and 24 (lines 131/132); slot 5 kind 19 (lines 154/155); slot 6
// kind 17; slot 7 kind 5 (lines 151/153); slots 8 and 9 kinds 6 and 7
// (gain only); slot 17 kind 2 of Type.cg 11 (lines 123/124); slot 18 kind
// 4.  Quebec side: slots 1, 2, 3, 6, 8, 9 and 18 as federal; slot 4 kind
// 24; slot 7 kinds 5 and 19.  Slots 10 to 16 are not filled by the
// disposition records.
inline constexpr int kCapSlotKind1 = 1;
inline constexpr int kCapSlotKind2 = 2;
inline constexpr int kCapSlotShares = 3;
inline constexpr int kCapSlotQueKind24 = 4;
inline constexpr int kCapSlotKind19 = 5;
inline constexpr int kCapSlotKind17 = 6;
inline constexpr int kCapSlotKind5 = 7;
inline constexpr int kCapSlotKind6 = 8;
inline constexpr int kCapSlotKind7 = 9;
inline constexpr int kCapSlotKind2Type11 = 17;
inline constexpr int kCapSlotKind4 = 18;

// Slots of CapReserveBySlot (1 to 9): reserves brought into this year
// (Reserves.cg) by the kind of their disposition.
inline constexpr int kCapReserveSlots = 10;
inline constexpr int kCapReserveSlotKind1 = 1;
inline constexpr int kCapReserveSlotOrdinary = 2;
inline constexpr int kCapReserveSlotKind2 = 4;
inline constexpr int kCapReserveSlotCode2 = 5;
inline constexpr int kCapReserveSlotKind4 = 6;

// Positions of ReserveOpening / ReserveClosing (1 to 6): the section-40
// reserve balances by reserve kind.
inline constexpr int kCapReservePositions = 7;

// The position of a section-40 reserve kind: 3 -> 1, 14 -> 2, 12 -> 3, 2
// and 7 -> 4, 9 -> 5, 4 -> 6; 0 for a kind that is not kept.
int ReservePosition(int kind);

struct CapGainsArea {
  // Reserves brought into this year, by slot (1 to 9).
  int64_t CapReserveBySlot[2][kCapReserveSlots];
  // Section-40 reserve balances by position (1 to 6): at the opening of
  // the year and at its end.
  int64_t ReserveOpening[2][kCapReservePositions];
  int64_t ReserveClosing[2][kCapReservePositions];
  // Deferred gains (Defer-Gain) of kinds 1 and 3.
  int64_t CapDeferral[2];
  // Federal gains of records given as gifts (gift mark 1): kinds 1, 2 and
  // 3, and kind 16 of Type.cg 5, 7, 8 or 9.
  int64_t GiftedGain;
  // Kind-16 gains of other types, and Gain-Tslip amounts, by their code
  // (6 or 10).
  int64_t SlipGainCode6[2];
  int64_t SlipGainCode10[2];
  // Federal kind-16 gains of Type.cg 5 or 9.
  int64_t OtherGainType59;
  // Quebec kind-16 gains of Type.cg 5 or 8, and of 7 or 9.
  int64_t OtherGainQueType58;
  int64_t OtherGainQueType79;
  // Gains of kind 21; Quebec gains of kind 27.
  int64_t Kind21Gain[2];
  int64_t Kind27QueGain;
  // Quebec: the gain less the Quebec reserve of kinds 1, 2 and 4 of
  // Type.cg 12, and the same by kind (kinds 3 and 24 only without gift
  // mark 2).
  int64_t QueNetOfReserveType12;
  int64_t QueNetOfReserveKind1;
  int64_t QueNetOfReserveKind2;
  int64_t QueNetOfReserveKind3;
  int64_t QueNetOfReserveKind24;
  // Kind 3 with gift mark 2: the federal proceeds (of a gain above zero
  // only) and the gifted part of the gain.
  int64_t GiftSharesProceeds;
  int64_t GiftSharesGain[2];
  // Kinds 5 and 17 (17 only of Type.cg 15) with gift mark 2: the federal
  // proceeds (of a gain above zero only), the gifted part of the gain and
  // the rest of the gain.
  int64_t GiftOtherProceeds;
  int64_t GiftOtherGain[2];
  int64_t GiftOtherRest[2];
  // Quebec gains of T3 Cap-Gains entries of sub-codes other than 1 and 2.
  int64_t T3QueGainOther;
  // Set by the capital gains set-up when the person has disposition or
  // reserve records.
  uint8_t HasCapGainRecords;
};
static_assert(std::is_trivially_copyable_v<CapGainsArea>, "cleared by zero fill with the person record");

// Adds a gain and its proceeds to slot (1 to 18) of side (0 federal, 1
// Quebec) of the person's area; a side or slot out of range adds nothing
// and gives false.
bool AddCapGainToSlot(PersonRecord& p, int side, int slot, int64_t gain, int64_t proceeds);
// Adds a reserve to reserve slot (1 to 9) of side; false, and nothing
// added, out of range.
bool AddCapReserveToSlot(PersonRecord& p, int side, int slot, int64_t reserve);
// Adds the opening and year-end balances of a section-40 reserve of kind
// to its position; false, and nothing added, for a kind that is not kept.
bool AddReserveBalances(PersonRecord& p, int side, int kind, int64_t opening, int64_t closing);

// The five capital-gains amounts of PersonRecord::CapGainsAmounts by name:
// A the federal taxable capital gains and D the amount beside them (both
// of the federal capital gains calculation), B and E of the Quebec one, C
// what the set-up adds up while the input is loaded (kCapGainsAmountSetup).
inline constexpr int kCapGainsAmountFederalA = 0;
inline constexpr int kCapGainsAmountQuebecB = 1;
inline constexpr int kCapGainsAmountFederalD = 3;
inline constexpr int kCapGainsAmountQuebecE = 4;
