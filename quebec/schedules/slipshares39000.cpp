/*
 * Walks the person's partnership slips and writes one block or row for each slip that qualifies,
 * in one of two modes. The exchange rate, the default category and the limited mark of a slip are
 * settled first, because the summing needs the rate and the category. The repeated amounts are
 * then converted and added up by code, and the page lines are worked out from those sums, the
 * interest amount and the line overrides. Sums start afresh with each slip; only the first-block
 * mark carries over to the next one.
 */
#include "quebec/schedules/slipshares39000.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

namespace {

constexpr int32_t kForm39000 = 39000;
constexpr int32_t kSectionSlips = 92;
// Section 92 slots.
constexpr int kSlotSlipType = 17;      // T-Slip (integer)
constexpr int kSlotBusCode = 13;       // Bus-Code.t (integer)
constexpr int kSlotMemberCode = 12;    // Member-Code (integer)
constexpr int kSlotExchange = 2;       // Exchange.t (number)
constexpr int kSlotName = 4;           // Name.t
constexpr int kSlotQuebecId = 8;       // PINQ.t
constexpr int kSlotFederalId = 7;      // PIN.t
constexpr int kSlotShelter = 11;       // Tax-Shelter
constexpr int kSlotInterest = 100;     // Interest.t (amount)
constexpr int kSlotCca = 159;          // CCA.t (amount, present or not)
// Repeated amounts walked with their companion codes.
constexpr uint16_t kVarCapGains = 12436;
constexpr uint16_t kVarNetIncome = 12488;
constexpr uint16_t kVarCca = 12493;
constexpr uint16_t kVarCarryCharge = 13186;

constexpr int32_t kSlipUsDollars = 13;
constexpr int kCategories = 17;
constexpr int32_t kDefaultCategoryCode = 13;

constexpr uint32_t kPrint = 0x1;

struct SlipKind {
  int category;
  bool limited;
};

// The default category and the limited mark by "Bus-Code.t".
SlipKind KindOfBusCode(int32_t code) {
  // Codes 8 to 14 repeat the categories of codes 1 to 7 with the limited mark set. A code outside
  // 1 to 14 counts as category 1 and limited.
  switch (code) {
    case 1: return {7, false};
    case 2: case 3: return {1, false};
    case 4: return {2, false};
    case 5: return {3, false};
    case 6: return {9, false};
    case 7: return {4, false};
    case 8: return {7, true};
    case 9: case 10: return {1, true};
    case 11: return {2, true};
    case 12: return {3, true};
    case 13: return {9, true};
    case 14: return {4, true};
    default: return {1, true};
  }
}

// The slip's rate: its own "Exchange.t" when that is a finite rate above 0
// (any other value is taken as not given), else the person's exchange factor
// for a slip in United States dollars, else 1.0.
double SlipRate(const SectionArea& v, int32_t type) {
  if (v.numberCounts[kSlotExchange] != 0) {
    const double rate = v.numbers[kSlotExchange];
    if (std::isfinite(rate) && rate > 0.0) return rate;
  }
  return type == kSlipUsDollars ? CurrentRecord().UsConversionFactor : 1.0;
}

// Sums of one slip, already converted at its rate. total equals the sum of category[], since both
// grow by the same converted share.
struct SlipSums {
  int64_t gains11 = 0, gains12 = 0;
  int64_t category[kCategories] = {};
  int64_t total = 0;             // T
  int64_t ccaC = 0, ccaD = 0;    // C (codes 2 and 5), D (code 4)
  int64_t k1 = 0, k3 = 0, k4 = 0, k5 = 0;
};

// Calls each with the companion code and amount of every entry of one repeated field. The walk is
// bound to the current section, so it must run while the slip is the one last read by GetSection.
template <typename Each>
void EachEntry(uint16_t code, Each each) {
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, code, mode) != 0;
       mode = kFieldNext | kFieldInSection)
    each(CurrentField.companionChoice, CurrentField.amount);
}

SlipSums SumSlip(double r, int defaultCategory, bool hasCca) {
  SlipSums s;
  EachEntry(kVarCapGains, [&](int32_t code, int64_t amount) {
    // The floor applies to each entry, so a negative entry does not reduce the others: 500 and
    // -200 at rate 1 give 500.
    if (code == 11) s.gains11 += FloorAtZero(ApplyRate(amount, r));
    if (code == 12) s.gains12 += FloorAtZero(ApplyRate(amount, r));
  });
  EachEntry(kVarNetIncome, [&](int32_t code, int64_t amount) {
    int c = code == kDefaultCategoryCode ? defaultCategory : code;
    // Categories 2, 3 and 4 and codes outside the array are folded into 1, which also keeps the
    // index in bounds. With "Bus-Code.t" 5 the default is 3, so an entry coded 13 ends up in
    // category 1.
    if (c == 2 || c == 3 || c == 4 || c < 0 || c >= kCategories) c = 1;
    const int64_t share = ApplyRate(amount, r);
    s.category[c] += share;
    s.total += share;
  });
  if (hasCca) {
    EachEntry(kVarCca, [&](int32_t code, int64_t amount) {
      if (code == 2 || code == 5) s.ccaC += ApplyRate(amount, r);
      if (code == 4) s.ccaD += ApplyRate(amount, r);
    });
  }
  EachEntry(kVarCarryCharge, [&](int32_t code, int64_t amount) {
    const int64_t share = ApplyRate(amount, r);
    if (code == 1) s.k1 += share;
    if (code == 3) s.k3 += share;
    if (code == 4) s.k4 += share;
    if (code == 5) s.k5 += share;
  });
  return s;
}

int64_t Override(int32_t line, int64_t amount) {
  GetLineOverride(kForm39000, line, &amount);
  return amount;
}

}  // namespace

void FormatSlipRowText(char* out, const char* name, const char* quebecId, const char* federalId,
                       const char* shelter) {
  const char* id = quebecId != nullptr && quebecId[0] != 0 ? quebecId : federalId;
  // The two blanks stay even when a part is missing, and a null part counts as empty text.
  std::snprintf(out, kSlipRowTextMax + 1, "%s %s %s", name ? name : "", id ? id : "", shelter ? shelter : "");
}

void CalcSlipShareAmounts39000(int mode, uint32_t flags, uint8_t pageByte) {
  const bool print = (flags & kPrint) != 0;
  bool firstBlock = true;
  for (bool found = GetSection(CurrentPerson, kSectionSlips, kSectionFirst); found;
       found = GetSection(CurrentPerson, kSectionSlips, kSectionNext)) {
    // Kept as a copy, so the counts and amounts used below do not depend on what later reads leave
    // in SectionValues.
    const SectionArea v = SectionValues;
    const int32_t type = v.integers[kSlotSlipType];
    if (type != 4 && type != 5 && type != 13) continue;

    const double r = SlipRate(v, type);
    SlipKind kind = KindOfBusCode(v.integers[kSlotBusCode]);
    const int32_t member = v.integers[kSlotMemberCode];
    // The member code outranks the limited mark of the business code but leaves its category
    // alone: business code 8 with member code 2 is not limited, yet still defaults to category 7.
    if (member == 1 || member == 4) kind.limited = true;
    if (member == 2) kind.limited = false;
    const SlipSums s = SumSlip(r, kind.category, v.amountCounts[kSlotCca] != 0);
    char row[kSlipRowTextMax + 1];
    FormatSlipRowText(row, v.texts[kSlotName], v.texts[kSlotQuebecId], v.texts[kSlotFederalId], v.texts[kSlotShelter]);
    const int64_t cat7 = s.category[7];

    if (mode == 0) {
      // A slip passes when either figure is negative, so a category 7 loss counts even if the
      // total is positive.
      if (!kind.limited || (s.total >= 0 && cat7 >= 0)) continue;
      const int64_t z = std::min(s.ccaC, FloorAtZero(-s.category[14]));
      const int64_t l = s.total - cat7 - s.category[9] + (s.ccaD != 0 ? s.ccaC : z);
      const int64_t l95 = Override(95, FloorAtZero(-l) + z);
      const int64_t l96 = Override(96, s.gains11);
      const int64_t l97 = PositiveDiff(l95, l96);
      const int64_t l98 = Override(98, FloorAtZero(-cat7));
      const int64_t l99 = Override(99, ApplyRate(v.amounts[kSlotInterest], r));
      const int64_t l100 = Override(100, s.gains12);
      const int64_t l101 = l99 + l100;
      const int64_t l102 = PositiveDiff(FloorAtZero(l98), l101);
      // Outside print mode only the first block with a loss is written. Slips skipped above do not
      // use up that place, because the mark is cleared after the test.
      const bool write = print || (firstBlock && pageByte == 0);
      firstBlock = false;
      if (!write) continue;
      if (print) PutText(951, row);
      PutAmount(95, l95);
      PutAmountAlways(96, l96);
      if (print) PutAmountAlways(97, l97);
      PutAmount(98, l98);
      PutAmount(99, l99);
      PutAmountAlways(100, l100);
      if (print) {
        PutAmount2(2101, 101, l101);
        PutAmount2Always(2102, 102, l102);
      }
    } else if (mode == 1 && print) {
      const int64_t charges = kind.limited ? PositiveDiff(s.k1, s.k3 + s.k4 + s.k5) : 0;
      const int64_t income = kind.limited ? FloorAtZero(s.total) : FloorAtZero(s.category[14] + cat7);
      PutText(952, row);
      PutAmountAlways(1040, charges);
      PutAmountAlways(1041, income);
      // Example for a limited slip: k1 900 less k3 100 and k4 50 gives charges 750; with income
      // 600 the difference is 150. For other slips charges are 0.
      PutAmount2Always(1042, 1043, PositiveDiff(charges, income));
    }
  }
}
