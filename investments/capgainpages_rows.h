// What the capital gains pages share: the values of the loaded capital
// property record (section 25), the walk over the records of one kind and
// the page counters.  Internal to the page writers of investments/.
#pragma once

#include <cstdint>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "investments/dispositions.h"

namespace capgainpages {

inline constexpr int32_t kSectionCapitalProperty = 25;
inline constexpr int32_t kSectionIncomeSlips = 92;

// Slots of the section-25 values in SectionValues.
inline constexpr int kTextDateAcquired = 0;  // Date-Acqu.c
inline constexpr int kTextDescription = 1;   // Descript.cg
inline constexpr int kTextMaturityDate = 3;  // Date-Maturity.c
inline constexpr int kAmountCostBase = 2;    // ACB.cg
inline constexpr int kAmountBusinessLoan = 4;  // BusinessLoan (its Quebec value at 5)
inline constexpr int kAmountOtherGain = 6;   // Amount.cgs
inline constexpr int kAmountExpenses = 12;   // Expenses.cg
inline constexpr int kAmountFaceValue = 14;  // Face-Value.c
inline constexpr int kAmountGainOverride = 15;  // Cap-GainOV
inline constexpr int kAmountProceeds = 17;   // Proceeds.cg (its Quebec value at 18)
inline constexpr int kAmountStockOption = 22;  // StockOp-Ben
inline constexpr int kNumberShares = 0;      // #Shares.cg
inline constexpr int kIntegerType = 4;       // Type.cg
inline constexpr int kIntegerKind = 5;       // Capital-Gain
inline constexpr int kIntegerPrincipalRes = 8;  // PrincipalRes.cg
inline constexpr int kIntegerProvince = 9;   // Province-Terr.g

inline int64_t Amount(int slot) { return SectionValues.amounts[slot]; }
inline bool HasAmount(int slot) { return SectionValues.amountCounts[slot] != 0; }
inline int32_t Integer(int slot) { return SectionValues.integers[slot]; }
inline const char* Text(int slot) {
  const char* t = SectionValues.texts[slot];
  return t ? t : "";
}
inline bool HasProceeds() { return HasAmount(kAmountProceeds); }

// One disposition as NextDisposition gives it.
struct Disposition {
  int64_t proceeds = 0;
  int64_t acbShown = 0;
  int64_t gain = 0;
  int64_t giftBase = 0;
  const char* pageCode = nullptr;

  // True when the principal residence calculation took the record and gave
  // it the page code code ("FP" federal, "FQ" Quebec).
  bool HasPageCode(const char* code) const {
    return pageCode != nullptr && std::strncmp(pageCode, code, 2) == 0;
  }
};

// Calls row(d) for each section-25 record of kind, in record order.
template <typename Row>
void EachDisposition(int32_t kind, Row row) {
  Disposition d;
  for (int32_t index = 0; NextDisposition(index, kind, &d.proceeds, &d.acbShown, &d.gain, &d.giftBase, &d.pageCode) != 0;
       ++index) {
    row(d);
    d = Disposition{};
  }
}

// The part of gain that the gift covers: gain x giftBase / proceeds (the
// product in 128 bits, so that amounts of any size give the exact
// quotient), never below 0; 0 for no proceeds.  For shares while no record
// was counted as a gift, the whole gain.
inline int64_t CapGiftedPart(int64_t gain, int64_t giftBase, int64_t proceeds, bool wholeGain) {
  if (wholeGain) return FloorAtZero(gain);
  if (proceeds == 0) return 0;
  const __int128 q = static_cast<__int128>(gain) * giftBase / proceeds;
  if (q <= 0) return 0;
  return q > INT64_MAX ? INT64_MAX : static_cast<int64_t>(q);
}

// The person's fourth display option: 1 writes the capital gains pages even
// when they are empty.
inline constexpr int kDisplayFlagCapGainPages = 4;

}  // namespace capgainpages
