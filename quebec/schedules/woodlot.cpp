/*
 * Works out the eligible property tax of the person's woodlots and fills the pages A08, A09 and
 * A10 in print, cover and electronic form. The woodlot step reads all instances into a table,
 * sorts it by tax and sets each woodlot's part against the shared expense total, storing the
 * outcome in CurResults. outQueA08 runs that step before it writes the eligible amount, so this
 * order matters. The page functions otherwise mostly copy stored results, with the flag bits
 * deciding which fields are written and under which numbers.
 */
#include "quebec/schedules/woodlot.h"

#include <algorithm>
#include <vector>

#include "clientdata/fieldreader.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/efile/x12state.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionWoodlot = 102;
constexpr uint16_t kVarWoodlotExp = 13525;
constexpr int kSlotPropertyTax = 0;  // "WoodLot-Tax"
constexpr int kSlotUnitValue = 2;    // "Unit-Value"
constexpr int kSlotLandValue = 3;    // "Land-Value"
constexpr int32_t kPrint = 0x01;
constexpr int32_t kLineDetail = 0x02;
constexpr int32_t kCover = 0x04;
constexpr int32_t kEfile = 0x08;
constexpr int32_t kQuebec = 1;
// The two page counters lie four apart in keyArea, at 360 for A08 and 356 for A09.
constexpr int kKeyA08PageCount = 90 * 4;
constexpr int kKeyA09PageCount = 89 * 4;
constexpr uint16_t kGroupWoodlot = 4622;

// Reads the result at the moment of the call, so amounts stored by CalcWoodlotPropertyTax are seen
// by the lines after it.
int64_t R(int entry) { return CurResults[entry]; }

// Reads every woodlot instance of the person.  The table grows with the
// instances read, so that a person with more woodlots than the section
// count can hold still has every one of them in the table.
std::vector<WoodlotRecord> ReadWoodlots(int64_t* totalKind2, int64_t* totalKind3) {
  std::vector<WoodlotRecord> table;
  const int32_t person = CurrentPerson;
  *totalKind2 = *totalKind3 = 0;
  for (bool found = GetSection(person, kSectionWoodlot, kSectionFirst); found;
       found = GetSection(person, kSectionWoodlot, kSectionNext)) {
    WoodlotRecord w{};
    w.propertyTax = SectionValues.amounts[kSlotPropertyTax];
    w.landValue = SectionValues.amounts[kSlotLandValue];
    w.unitValue = SectionValues.amounts[kSlotUnitValue];
    // The test avoids a division by zero. Land value 30000 over unit value 120000 gives a share of
    // 0.25.
    if (w.unitValue > 0) w.share = static_cast<double>(w.landValue) / static_cast<double>(w.unitValue);
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarWoodlotExp, mode);
         mode = kFieldInSection) {
      if (CurrentField.companionChoice == 2) {
        w.expensesKind2 = CurrentField.amount;
        *totalKind2 += CurrentField.amount;
      } else if (CurrentField.companionChoice == 3) {
        w.expensesKind3 = CurrentField.amount;
        *totalKind3 += CurrentField.amount;
      }
    }
    table.push_back(w);
  }
  return table;
}

void ShareText(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

}  // namespace

// Puts the larger property tax first: with 500 in a and 800 in b the result is 1, so a comes after
// b. Equal taxes give 0, and the stable sort then keeps them in reading order.
int32_t WoodlotRecordOrder(const WoodlotRecord& a, const WoodlotRecord& b) {
  if (b.propertyTax > a.propertyTax) return 1;
  if (b.propertyTax < a.propertyTax) return -1;
  return 0;
}

// Expenses of all woodlots form one pool that the sorted woodlots draw on in turn, so the sort
// order affects which parts are accepted. The person's result entries are overwritten on each
// call.
void CalcWoodlotPropertyTax(int32_t flags) {
  int64_t totalA = 0, totalB = 0;
  std::vector<WoodlotRecord> table = ReadWoodlots(&totalA, &totalB);
  std::stable_sort(table.begin(), table.end(),
                   [](const WoodlotRecord& a, const WoodlotRecord& b) { return WoodlotRecordOrder(a, b) < 0; });

  int64_t* r = CurResults;
  // Cleared first because the loop adds to it; a second call would otherwise count the same parts
  // twice.
  r[kResEligibleWoodlotPropertyTax] = 0;
  r[kResTotalWoodlotExpValuesCode2] = totalA;
  r[kResTotalWoodlotExpValuesCode3] = totalB;
  const bool print = (flags & kPrint) != 0;
  const bool cover = (flags & kCover) != 0;
  const bool detail = (flags & kLineDetail) != 0;
  const bool efile = (flags & kEfile) != 0;
  const size_t n = table.size();
  int64_t used = 0;
  for (size_t i = 0; i < n; ++i) {
    const WoodlotRecord& w = table[i];
    const int64_t room = FloorAtZero(totalA + totalB - used);
    const int64_t part = ApplyRate(w.propertyTax, w.share);
    const int64_t usedBefore = used;
    // A part is taken whole or not at all, and a smaller one further down may still fit. With
    // expenses of 1000 and parts of 600, 500 and 300, the first leaves room for 400, the second is
    // passed over and the third is taken, giving 900.
    if (part < room) {
      used += part;
      r[kResEligibleWoodlotPropertyTax] += part;
    }
    if ((print || cover) && i == 0) {
      PutAmount(21, totalA);
      PutAmount(22, totalB);
      PutAmount(23, totalA + totalB);
      // The page has room for one woodlot's figures. When printing several, a code takes their
      // place; without print the first woodlot of the sorted table is shown.
      if (n < 2 || !print) {
        PutAmount(24, usedBefore);
        PutAmount(25, room);
        PutAmount(26, w.propertyTax);
        PutAmount(27, w.landValue);
        PutAmount(28, w.unitValue);
        ShareText(29, w.share);
        PutAmount2(30, 230, part);
        PutAmountAlways(31, room - part);
      } else {
        PutCode(3000, "77");
      }
    }
    // Every woodlot gets its own group here, with the room as it stood before that woodlot.
    if (detail) {
      BeginGroup(kGroupWoodlot);
      PutAmount(6201, totalA);
      PutAmount(6202, totalB);
      PutAmount(6203, totalA + totalB);
      PutAmount(6204, usedBefore);
      PutAmount(6205, room);
      PutAmount(6206, w.propertyTax);
      PutAmount(6207, w.landValue);
      PutAmount(6208, w.unitValue);
      ShareText(6209, w.share);
      PutAmount2(6210, 6410, part);
      PutAmountAlways(6311, room - part);
      EndGroup(kGroupWoodlot);
    }
    // The electronic form carries each woodlot's own expenses, not the totals, and takes only the
    // first two of the sorted table.
    if (efile && i == 0) {
      PutAmount(21, w.expensesKind2);
      PutAmount(22, w.expensesKind3);
      PutAmount(26, w.propertyTax);
      PutAmount(27, w.landValue);
      PutAmount(28, w.unitValue);
    } else if (efile && i == 1) {
      // The second woodlot moves into fields 21 and 22 only if the first has neither kind of
      // expense. If the first has kind 3 alone, the second uses 211 and 221 for both.
      const bool firstEmpty = table[0].expensesKind2 == 0 && table[0].expensesKind3 == 0;
      PutAmount(firstEmpty ? 21 : 211, w.expensesKind2);
      PutAmount(firstEmpty ? 22 : 221, w.expensesKind3);
      PutAmount(241, usedBefore);
      PutAmount(261, w.propertyTax);
      PutAmount(271, w.landValue);
      PutAmount(281, w.unitValue);
    }
  }
}

void outQueA08(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  const bool print = (flags & kPrint) != 0;
  const bool cover = (flags & kCover) != 0;
  const bool efile = (flags & kEfile) != 0;
  const bool any = print || cover || efile;
  // Cover fields lie 5000 higher, so F(402) is 5402, but only when neither print nor line detail
  // is asked for as well. Numbers passed without F stay fixed.
  const uint16_t off = cover && (flags & (kPrint | kLineDetail)) == 0 ? 5000 : 0;
  auto F = [off](int field) { return static_cast<uint16_t>(field + off); };
  // The prefix is shared state and also holds during the CalcWoodlotPropertyTax call below. It is
  // set only when the electronic bit stands alone and must be cleared by the same test at the end,
  // so an early return in between would leave it set.
  if (flags == kEfile) TiaCodePrefix = "E";

  const bool blank = R(kResQueTaxAdjustmentsEntered) == 0 && R(kResProvForeignTaxCredit) == 0 &&
                     R(kQueForm25000Line60) == 0 && R(kResEntry1133) == 0 && R(kResQueCapGainsSchedule) == 0 &&
                     R(kResEntry647) == 0 && (R(kQueForm25000Line412) == 0 || R(kQueForm25000Line411) == 0);
  if (print) {
    BeginPage("A08", 0, blank ? 1 : 0);
    SetKeyWord(p.keyArea, kKeyA08PageCount, KeyWord(p.keyArea, kKeyA08PageCount) + 1);
    // A blank page raises the counter in keyArea but not the schedule page count.
    if (!blank) p.QueSchedulePageCount += 1;
    PutCertificationNumber(7000, kQuebec);
  }

  // A cover call always enters this group, even when its amounts are all zero.
  const bool firstGroup = any && (cover || R(kResQueTaxAdjustmentsEntered) != 0 || R(kResProvForeignTaxCredit) != 0 ||
                                  R(kQueForm25000Line411) != 0);
  if (firstGroup) {
    if (print) {
      PutAmount(401, R(kQueLine401TaxTaxableIncome));
      PutAmount(405, R(kResEntry806));
      PutAmount(406, R(kQueLine399CreditsAmount));
      PutAmount2Always(412, 1412, R(kQueForm25000Line412));
      PutAmount(413, R(kQueForm25000Line413));
    }
    if (cover) PutAmount(5402, R(kResQueTaxAdjustmentsEntered));
    PutAmount(F(402), R(kResQueTaxAdjustmentsEntered));
    if (print || efile) {
      PutAmount(F(409), R(kResProvForeignTaxCredit));
      PutAmount(411, R(kQueForm25000Line411));
    }
  }
  const bool secondGroup = cover || R(kResQueCapGainsField33) != 0 || R(kResQueCapGainsSchedule) != 0 ||
                           R(kResEntry647) != 0;
  if (secondGroup) {
    if (print) {
      PutAmount(10, R(kQueForm25000Line10));
      PutAmount(11, R(kQueLine431));
      PutAmount(12, R(kQueForm25000Line12));
      PutAmount(14, R(kQueForm25000Line13));
      // Takes the larger of the two amounts: 400 and 650 give 650.
      PutAmount(16, std::max(R(kResEntry1133), R(kQueForm25000Line13)));
      PutAmount(441, R(kQueForm25000Line441));
    }
    if (any) {
      PutAmount(F(13), R(kResQueCapGainsSchedule));
      PutAmount(F(15), R(kResEntry1133));
      PutAmount(F(17), R(kResEntry647));
    }
    // The same result goes to field 441 in print and to field 18 in the electronic form.
    if (efile) PutAmount(18, R(kQueForm25000Line441));
  }
  // Must come before field 32, which reads the eligible amount that this call stores.
  if (p.sectionCounts[kSectionWoodlot] != 0 && any) CalcWoodlotPropertyTax(flags);
  if (print || efile) PutAmount(32, R(kResEligibleWoodlotPropertyTax));
  PutAmount(F(60), R(kQueForm25000Line60));
  // The group above writes these two only for print or electronic output, so the cover gets them
  // here under fixed numbers.
  if (cover) {
    PutAmount(5409, R(kResProvForeignTaxCredit));
    PutAmount(5411, R(kQueForm25000Line411));
  }
  if (flags == kEfile) TiaCodePrefix = "";
}

void outQueA09A10(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  const YearParameters& y = YearParams;
  const bool print = (flags & kPrint) != 0;
  const bool cover = (flags & kCover) != 0;
  const bool efile = (flags & kEfile) != 0;
  // The shift of 400 applies only when the cover bit stands alone: F(76) is then 476.
  const uint16_t off = flags == kCover ? 400 : 0;
  auto F = [off](int field) { return static_cast<uint16_t>(field + off); };
  // As in outQueA08, the prefix must be cleared by the same test before returning.
  if (flags == kEfile) TiaCodePrefix = "D";

  const bool blank = R(kQueForm24000Line36) == 0 && R(kResEntry861) == 0 && R(kQueLine287InvestmentExpense) == 0;
  if (print) {
    BeginPage("A09", 0, blank ? 1 : 0);
    SetKeyWord(p.keyArea, kKeyA09PageCount, KeyWord(p.keyArea, kKeyA09PageCount) + 1);
    p.QueSchedulePageCount += 1;
    PutCertificationNumber(7000, kQuebec);
  }

  const int64_t line36 = R(kQueForm24000Line36);
  const int64_t line44 = R(kQueForm24000Line44);
  const int64_t line24 = R(kQueForm24000Line24InvestExpense);
  const int64_t line20 = R(kQueForm24000Line20);
  const int64_t line56 = R(kQueForm24000Line56);
  if (print) {
    PutAmount(F(1), R(kQueLine275NetIncome));
    PutAmount(F(2), R(kQueLine292));
    PutAmount(F(3), R(kQueLine148OtherPensionBenefit));
    PutAmount2(F(4), 204, R(kQueForm24000Line12InvestIncome));
  }
  if (print || (efile && ((R(kResEntry652) > 0 && line44 > 0) || line56 != 0 ||
                          (R(kQueForm24000Line71) > 0 && R(kQueForm24000Line72) > 0))))
    PutAmount(F(5), R(kQueForm24000Line5));
  if (print || cover || (efile && (line36 > 0 || line44 > 0))) {
    PutAmount(F(11), R(kQueForm24000Line11));
    PutAmount(F(12), R(kQueForm24000Line12InvestIncome));
    PutAmount(F(15), R(kQueForm24000Line15InvestIncome));
    PutAmount(F(19), line24);
  }
  if (print) {
    PutAmount(F(18), R(kResEntry327));
    PutAmount(F(20), line20);
  }
  if (line24 != 0 && (print || cover || line36 != 0)) {
    PutAmount(F(26), R(kQueForm24000Line39));
    PutAmount(F(28), R(kQueForm24000Line40));
  }
  if (print && line24 != 0) {
    PutAmount(F(24), line24);
    PutAmount(F(30), R(kResEntry114));
    PutAmount(F(32), line20);
    PutAmount2(F(34), 234, R(kResEntry335));
  }
  if (line24 != 0) PutAmount(F(36), line36);
  const bool line20Part = line20 != 0 && line36 <= 0;
  if (line20Part && (print || (efile && line44 != 0))) {
    PutAmount(F(39), R(kQueForm24000Line39));
    PutAmount(F(40), R(kQueForm24000Line40));
  }
  if (line20Part && print) {
    PutAmount(F(38), line20);
    PutAmount(F(42), R(kResEntry329));
    PutAmount(F(43), R(kResEntry652));
    PutAmount(305, R(kQueForm24000Line5));
    PutAmount2(F(41), 241, R(kResEntry114));
  }
  if (line20Part && (print || efile)) PutAmount(F(44), line44);

  // Printed amounts from here on belong to A10, so no A09 field may move below this call. The page
  // shares the blank mark of A09 and leaves the page counters alone.
  if (print) BeginPage("A10", 0, blank ? 1 : 0);
  const int64_t a = R(kResQueForm24000Line56A), b = R(kResQueForm24000Line56B), c = R(kResQueForm24000Line56C);
  const int64_t d = R(kResEntry757);
  if ((a != 0 || b != 0 || c != 0) && (print || line56 != 0)) {
    PutAmount(F(47), a);
    PutAmount(F(48), c);
    PutAmount(F(50), d);
    PutAmount(F(52), b);
    PutAmount(54, ApplyRate(R(kQueForm24000Line5), y.QueForm24000Line54Rate));
  }
  if ((a != 0 || b != 0 || c != 0) && print) {
    PutAmount(F(56), line56);
    // Running balance of the block above: with a 300, c 200, d 50 and b 100, the three fields hold
    // 500, 450 and 350. Nothing is floored, so a balance can be negative.
    PutAmount(49, c + a);
    PutAmount(51, c - d + a);
    PutAmount(53, c - d - b + a);
    PutAmount(554, R(kQueForm24000Line5));
  }
  const int64_t l64 = R(kQueForm24000Line64), l66 = R(kQueForm24000Line66);
  if ((l64 != 0 || l66 != 0) && print) {
    PutAmount(F(64), l64);
    PutAmount(F(66), l66);
    PutAmount(F(68), l64 + l66);
    PutAmount(605, R(kQueForm24000Line5));
    PutAmount(F(70), R(kQueForm24000Line71));
    PutAmount(F(71), R(kQueForm24000Line72));
  }
  if ((l64 != 0 || l66 != 0) && efile && !print) {
    if (PutAmount(71, R(kResEntry861)) != 0) {
      PutAmount(64, l64);
      PutAmount(66, l66);
    }
  }
  PutAmount(F(76), line44);
  PutAmount(F(78), line56);
  PutAmount(F(80), R(kResQueInvestExpenseSecond));
  PutAmount(F(90), R(kResQueForm24000Line90));
  if (print || cover) {
    PutAmount(F(82), R(kResQueForm24000Line82));
    PutAmount(F(84), R(kResQuePartnershipCcaAmountK4));
    PutAmount(F(86), R(kResQuePartnershipCcaAmountK3));
    // Electronic output without print or cover leaves out fields 84 and 86.
    PutAmount(F(88), R(kResQueAdditionalResourceDeduction));
  } else if (efile) {
    PutAmount(82, R(kResQueForm24000Line82));
    PutAmount(88, R(kResQueAdditionalResourceDeduction));
  }
  if (print) PutAmount(F(96), R(kQueLine287InvestmentExpense));
  if (flags == kEfile) TiaCodePrefix = "";
}
