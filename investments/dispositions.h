// Capital property dispositions (section 25): the amounts of one
// disposition, the walk over the records of one kind, and the gift marks.
#pragma once

#include <cstdint>

// The variables of a disposition record that the capital gains routines
// read.
namespace dispfield {
inline constexpr uint16_t kKind = 17007;          // Capital-Gain: the disposition kind
inline constexpr uint16_t kType = 12409;          // Type.cg: sub-type
inline constexpr uint16_t kProceeds = 13789;      // Proceeds.cg
inline constexpr uint16_t kAcb = 13786;           // ACB.cg
inline constexpr uint16_t kAdditAcb = 12425;      // Addit-ACB
inline constexpr uint16_t kStockOptBen = 14388;   // StockOp-Ben
inline constexpr uint16_t kPortionDisp = 12402;   // Portion-Disp
inline constexpr uint16_t kExpenses = 13787;      // Expenses.cg
inline constexpr uint16_t kBusinessLoan = 12632;  // BusinessLoan
inline constexpr uint16_t kGainTslip = 12426;     // Gain-Tslip, with its code
inline constexpr uint16_t kGainOverride = 13785;  // Cap-GainOV
inline constexpr uint16_t kStatedGain = 14316;    // Amount.cgs
inline constexpr uint16_t kReserves = 14315;      // Reserves.cg, with its code
inline constexpr uint16_t kDeferGain = 14324;     // Defer-Gain
inline constexpr uint16_t kGift = 13760;          // Gift.cg (repeatable)
inline constexpr uint16_t kEligibleGift = 14536;  // Eligible-Gift.cg, in the gift's group
inline constexpr uint16_t kForResource = 12840;   // For-Resource
inline constexpr uint16_t kProvince = 13899;      // Province.c
inline constexpr uint16_t kDescription = 11021;   // Descript.cg
inline constexpr uint16_t kDateAcquired = 11022;  // Date-Acqu.c
inline constexpr uint16_t kDateDisposed = 12690;  // Date-Disp.c
}  // namespace dispfield

inline constexpr int32_t kDispositionSection = 25;

// Disposition kinds (values of Capital-Gain) treated apart.
inline constexpr int32_t kDispKindSmallBusinessShares = 1;
inline constexpr int32_t kDispKindFarmProperty = 2;
inline constexpr int32_t kDispKindShares = 3;
inline constexpr int32_t kDispKindDepreciable = 4;
inline constexpr int32_t kDispKindBonds = 5;
inline constexpr int32_t kDispKindPersonalUse = 6;
inline constexpr int32_t kDispKindListedPersonal = 7;
inline constexpr int32_t kDispKindStatedGain = 16;
inline constexpr int32_t kDispKindRealEstate = 17;
inline constexpr int32_t kDispKindFishing = 19;
inline constexpr int32_t kDispKind21 = 21;
inline constexpr int32_t kDispKind22 = 22;
inline constexpr int32_t kDispKind24 = 24;
inline constexpr int32_t kDispKind27 = 27;

// Reading the loaded section-25 record (SectionValues) for the return that
// ReturnJurisdiction names: an amount variable's value (0 when absent) and
// whether it is present; an integer (choice) variable's value, -1 when
// absent.
int64_t DispAmount(uint16_t code);
bool DispHas(uint16_t code);
int32_t DispChoice(uint16_t code);

// The amounts of the loaded section-25 record for the return that
// ReturnJurisdiction names, in cents.  pageCode may be null; it receives a
// page code ("FP"/"FQ") when the principal residence calculation took the
// record.  Result 1 for an ordinary disposition, 2 for a principal
// residence.  Each call on a gift (gift mark 2, kinds 3, 5 and 17) raises
// the person's count of gift records.
int32_t CalcDisposition(int64_t* proceeds, int64_t* acbLeft, int64_t* gain, int64_t* reserve,
                        int64_t* giftBase, const char** pageCode);

// Walks the section-25 records of one kind: index 0 loads the first
// record, -1 re-reads the loaded one, any other value loads the next.
// Result 0 when no record is left, else 1 with CalcDisposition's outputs
// and the cost base the schedule shows.  With index -1 on a record of
// another kind the result is 1 and no output changes.
int32_t NextDisposition(int32_t index, int32_t kind, int64_t* proceeds, int64_t* acbShown,
                        int64_t* gain, int64_t* giftBase, const char** pageCode);

// True when the loaded record has a Gift.cg entry of value 1, 2 or 4.
bool HasGiftMark1();
bool HasGiftMark2();
bool HasGiftMark4();
