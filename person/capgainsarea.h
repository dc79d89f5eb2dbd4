// The capital gains area of a person record: the per-slot totals of the
// dispositions (filled while the input is loaded), the amounts of the
// federal capital gains schedule that other modules fill before the
// schedule is closed, and the schedule's lines as the last close left them.
#pragma once

#include <cstdint>

// Slots of CapGainBySlot / CapProceedsBySlot are numbered 1 to 18; index 0
// is not used.  The schedule numbers its property rows from 0: row r is
// slot r + 1.  Always go through ScheduleRowSlot so the two numberings are
// never mixed.
inline constexpr int kCapGainSlots = 19;
inline constexpr int kCapGainFirstSlot = 1;
inline constexpr int kCapGainLastSlot = 18;
inline constexpr int ScheduleRowSlot(int row) { return row + 1; }
// Row 8: this year's net result on listed personal property (gain or loss).
inline constexpr int kScheduleRowLpp = 8;

// The sides of the capital gains area.
inline constexpr int kCapGainsFederal = 0;
inline constexpr int kCapGainsQuebec = 1;

// Positions of PersonRecord::capitalGainsInclusion, each set to the year's
// CapGainsInclusionRate by the person reset: the person's inclusion rates
// (federal, Quebec) and the inclusion rates of the year 2000 (federal,
// Quebec; replaced from the history's Yr2000-Rate).
inline constexpr int kPersonInclusionRateFederal = 0;
inline constexpr int kPersonInclusionRateQuebec = 1;
inline constexpr int kYear2000RateFederal = 2;
inline constexpr int kYear2000RateQuebec = 3;

// The amounts of the federal schedule that the capital gains module, the
// reserves summary and the slip walker fill before the schedule is closed
// (signed cents).  The close reads them and never writes them.
struct FedCapGainsInputs {
  int64_t line161;
  int64_t line173;
  int64_t line176;
  int64_t line178;
  int64_t line192;  // the reserves summary's total
  int64_t CapGainsPartA;
  int64_t CapGainsPartB;
  int64_t CapGainsOtherDeduction;
  int64_t CapGainsAdjustA;
  int64_t CapGainsAdjustB;
  int64_t CapGainsAdjustC;
  int64_t CapGainsAdjustD;
  int64_t CapGainsAdjustE;
  int64_t CapGainsAdjustF;
  // Form 19000 worksheet lines 6822 to 6826 (index line - 6822) and 8000.
  int64_t worksheet68xx[5];
  int64_t worksheet8000;
};

// The federal schedule as the last close computed it, the user's overrides
// applied (rebuilt from FedCapGainsInputs and the slot totals every call).
struct FedCapGainsLines {
  int64_t slotGain[kCapGainSlots];      // by slot, overrides applied
  int64_t slotProceeds[kCapGainSlots];  // by slot, overrides applied
  int64_t line136;
  int64_t line138;
  int64_t line159And174;  // one amount for both lines
  int64_t line161;
  int64_t line173;
  int64_t line176;
  int64_t line178;
  int64_t line191;
  int64_t line192;
  int64_t line193;
  int64_t line194;
  int64_t line195;
  int64_t line197;
  int64_t line199;
  int64_t worksheet68xx[5];
  int64_t worksheet8000;
  // Listed personal property: losses of other years applied, the net gain
  // after them (overridable as line 159), the losses left for later years.
  int64_t LppLossApplied;
  int64_t LppNetGain;
  int64_t LppLossCarryForward;
  // The last working lines: the schedule total less the other deduction
  // and line 193, and the inclusion subtotal.
  int64_t workingTotal;
  int64_t CapGainsInclusionSubtotal;

  int64_t RowGain(int row) const { return slotGain[ScheduleRowSlot(row)]; }
  int64_t RowProceeds(int row) const { return slotProceeds[ScheduleRowSlot(row)]; }
  int64_t Worksheet(int line) const { return worksheet68xx[line - 6822]; }
};

// ---- The Quebec capital gains form (form 27000) ----
// Lines of form 27000 are numbered up to 99.
inline constexpr int kQueCapGainInputLines = 100;

// The amounts the input loading prepares for form 27000 (Quebec values,
// signed cents).  The form's input lines are kept here as loaded, apart
// from the lines the form computes (PersonRecord::QueCapGainLines), so that
// each Quebec pass applies the user's overrides once to the loaded amount.
struct QueCapGainInputs {
  // Input lines 10, 12, 14, 16, 18, 24, 46, 47, 48, 52, 53, 54, 58 and 94,
  // by line number, as the capital gains setup and the slip shares added
  // them up.
  int64_t lines[kQueCapGainInputLines];
  int64_t type1Cost;        // cost amounts of dispositions of type 1
  int64_t type2Cost;        // of type 2
  int64_t type4Cost;        // of type 4
  int64_t firstSharedCost;  // types 5, 6, 7, 17 and 19 by a mark of the disposition
  int64_t secondSharedCost;  // the same types, the other mark
  int64_t type1Line58Part;  // type-1 gains counted on line 58
  int64_t type2Line58Part;  // type-2 gains counted on line 58
  int64_t type27Amount;     // dispositions of type 27
  // Capital-gain amounts of the income slips by kind a to f.
  int64_t slipA, slipB, slipC, slipD, slipE, slipF;
  // Dispositions given as gifts.
  int64_t giftG1, giftG2;
};

// The capital gains reserves of section 40 by reserve type (0 to 14; types
// 2 and 7 share the pair of type 2), for the federal and the Quebec return
// (kCapGainsFederal, kCapGainsQuebec): the reserve at the opening of the
// year and at its end.
inline constexpr int kCapReserveTypes = 15;
struct CapReservePair {
  int64_t opening;
  int64_t yearEnd;
};
inline constexpr int CapReserveIndex(int type) { return type == 7 ? 2 : type; }
