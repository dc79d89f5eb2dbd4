#include "quebec/schedules/quea39.h"

#include <optional>

#include "calc/codelists.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "output/efile/x12segment.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/queformcount.h"
#include "quebec/stages/quelinedetails.h"
#include "specialforms/foreignblocks.h"

namespace {

constexpr int32_t kForm34000 = 34000;
constexpr int32_t kSectionCarryBack = 66;
constexpr int kSlotCarryBackKind = 0;   // Carry-Back (integer)
constexpr int kSlotCarryBackYears = 3;  // Amounts.cb (every value added)
constexpr int32_t kCarryBackInvestExpenses = 8;
constexpr uint16_t kVarCarChargeCf = 14560;  // CarCharge-CF
constexpr int32_t kCarChargeQuebecCode = 1;  // read back into result 293
constexpr int32_t kCodeList2 = 2;
constexpr int kFormCountA39 = 99;

constexpr uint32_t kPrint = 0x1;
constexpr uint32_t kCover = 0x4;
constexpr uint32_t kEfile = 0x8;
constexpr uint32_t kHistory = 0x20;
constexpr uint16_t kCoverBase = 14000;

// Works on its own copy of the amount and returns it after the override, so lines built from the
// returned value follow an entered figure while the source result stays as it was.
int64_t Line(int32_t line, int64_t amount) {
  GetLineOverride(kForm34000, line, &amount);
  return amount;
}

}  // namespace

// Walks section 66 of the current person and adds the amounts of the records of the given kind;
// without such a record the sum is 0. The walk moves the shared section reader and refills
// SectionValues, so a caller must not rely on a position of its own afterwards.
int64_t SumCarryBackAmounts(int32_t kind) {
  int64_t sum = 0;
  for (bool found = GetSection(CurrentPerson, kSectionCarryBack, kSectionFirst); found;
       found = GetSection(CurrentPerson, kSectionCarryBack, kSectionNext)) {
    if (SectionValues.integers[kSlotCarryBackKind] == kind) sum += SectionValues.amounts[kSlotCarryBackYears];
  }
  return sum;
}

// One call serves one mode. Flags 0 calculates; otherwise history is tested first, then print,
// cover and e-filing, and the first one found ends the call.
void outQueA39(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const double rate = YearParams.QueInvestExpenseRate;
  const bool calculate = flags == 0;

  // Investment expenses.
  const int64_t l10 = Line(10, r[kResQueLimitedPartnershipLossAmount] < 0 ? -r[kResQueLimitedPartnershipLossAmount]
                                                                          : r[kResQueLimitedPartnershipLossAmount]);
  const int64_t l12 = Line(12, r[kQueLine231]);
  const int64_t l14 = Line(14, ApplyRate(r[kResQueResourceDeductions], 0.5));
  const int64_t l16 = Line(16, SumForeignBlockInvestAmounts());
  // The partnership loss in l10 was made positive above, so it adds to the expenses whichever sign
  // it is stored with.
  const int64_t l18 = Line(18, l10 + l12 + l14 + l16);
  // Without expenses and without a carried-forward charge the call ends here in every mode, before
  // a result is written.
  if (l18 <= 0 && r[kResCarChargeCarryForwardCompanion293] == 0) return;

  // Investment income.
  const int64_t l20 = Line(20, r[kQueLine128TaxableDividends]);
  const int64_t l22 = Line(22, r[kQueLine130InterestIncome]);
  const int64_t l24 = Line(24, r[kResQueLimitedPartnershipIncomeAmount]);
  const int64_t l26 = Line(26, r[kResEntry178]);
  // Half of the resource income counts, and only when the person has something in code list 2.
  const int64_t l28 =
      Line(28, GetCodeSummary(CurrentPerson, kCodeList2) != 0 ? ApplyRate(r[kResQueResourceIncomeInclusions], 0.5) : 0);
  const int64_t l30 = Line(30, r[kResEntry264]);
  const int64_t l32 = Line(32, r[kResSlipCapGainAmount]);
  // Floored at zero, so a deduction larger than the gain does not eat into the other income.
  const int64_t l34 = Line(34, PositiveDiff(r[kQueLine139], r[kQueLine292]));
  const int64_t l36 = Line(36, l20 + l22 + l24 + l26 + l28 + l30 + l32 + l34);
  const int64_t l38 = Line(38, PositiveDiff(l18, l36));
  const int64_t l40 = Line(40, ApplyRate(l38, rate));
  if (calculate) {
    r[kQueForm34000Line14] = l14;
    r[kQueForm34000Line18InvestExpenses] = l18;
    r[kQueForm34000Line34] = l34;
    r[kQueForm34000Line36InvestIncome] = l36;
    r[kQueLine260] = l40;
    GetLineOverride(kFormTP1, 260, &r[kQueLine260]);
  }

  // The second part: losses of other years claimed this year.
  const bool second = r[kQueLine289] > 0 || r[kQueLine290] > 0;
  const int64_t l50 = Line(50, r[kResQueLimitedPartnershipLossesClaimed]);
  const int64_t l52 = Line(52, r[kQueLine290]);
  const int64_t l54 = Line(54, l50 + l52);
  const int64_t l56 = Line(56, l36);
  const int64_t l58 = Line(58, l18);
  const int64_t l60 = Line(60, PositiveDiff(l56, l58));
  // Income left after this year's expenses absorbs the older losses first. With income 600,
  // expenses 400 and losses 500, l60 is 200 and l62 is 300.
  const int64_t l62 = Line(62, PositiveDiff(l54, l60));
  const int64_t l64 = Line(64, second ? ApplyRate(l62, rate) : 0);
  if (calculate && second) {
    r[kQueForm34000Line64InvestExpenseAdjustment] = l64;
    r[kQueForm34000Line54] = l54;
  }

  // The charges carried forward.
  const int64_t l70 = Line(70, r[kResCarChargeCarryForwardCompanion293]);
  const int64_t l72 = Line(72, l40);
  const int64_t l74 = Line(74, l64);
  const int64_t l76 = Line(76, l70 + l72 + l74);
  r[kQueLine252] = CalcQueLine252(0);
  GetLineOverride(kFormTP1, 252, &r[kQueLine252]);
  const int64_t l78 = Line(78, r[kQueLine252]);
  const int64_t l80 = Line(80, PositiveDiff(l76, l78));

  // The next-year record goes with the other history records, whether or
  // not the return is printed.
  if ((flags & kHistory) != 0) {
    // Charges carried back leave the balance: with l80 at 120 and kind 8 records totalling 50, 70
    // is recorded for next year.
    if (l76 != 0 && l80 > 0)
      AddHistAmountInt(CurrentPerson, kVarCarChargeCf, l80 - SumCarryBackAmounts(kCarryBackInvestExpenses), 0, 0,
                       kCarChargeQuebecCode);
    return;
  }
  if (calculate) return;

  // A carried-forward charge alone is enough for a page, even when the year has no expenses.
  const bool page = l18 > 0 || second || r[kResCarChargeCarryForwardCompanion293] > 0;
  if ((flags & kPrint) != 0) {
    if (!page) return;
    BeginPage("A39", 0, 0);
    RaisePersonFormCount(p, kFormCountA39);
    p.QueSchedulePageCount2 += 1;
    PutCertificationNumber(7000, 1);
    PutAmount(10, l10);
    PutAmount(12, l12);
    PutAmount(14, l14);
    PutAmount(16, l16);
    PutAmount2(18, 1018, l18);
    PutAmount(20, l20);
    PutAmount(22, l22);
    PutAmount(24, l24);
    PutAmount(26, l26);
    PutAmount(28, l28);
    PutAmount(30, l30);
    PutAmount(32, l32);
    PutAmount(34, l34);
    PutAmount2(36, 1036, l36);
    PutAmount(38, l38);
    PutAmount(40, l40);
    if (second) {
      PutAmount(50, l50);
      PutAmount(52, l52);
      PutAmount2(54, 1054, l54);
      PutAmount(56, l56);
      PutAmount(58, l58);
      PutAmount2(60, 1060, l60);
      PutAmount(62, l62);
      PutAmount(64, l64);
    }
    if (l76 != 0) {
      PutAmount(70, l70);
      PutAmount(72, l72);
      PutAmount(74, l74);
      PutAmount(76, l76);
      PutAmount(78, l78);
      PutAmount(80, l80);
    }
    return;
  }
  if ((flags & kCover) != 0) {
    if (!page) return;
    PutAmount(kCoverBase + 10, l10);
    PutAmount(kCoverBase + 16, l16);
    PutAmount(kCoverBase + 24, l24);
    PutAmount(kCoverBase + 26, l26);
    PutAmount(kCoverBase + 28, l28);
    PutAmount(kCoverBase + 30, l30);
    PutAmount(kCoverBase + 32, l32);
    PutAmount(kCoverBase + 40, l40);
    if (second) {
      PutAmount(kCoverBase + 50, l50);
      PutAmount(kCoverBase + 52, l52);
      PutAmount(kCoverBase + 64, l64);
    }
    PutAmount(kCoverBase + 70, r[kResCarChargeCarryForwardCompanion293]);
    return;
  }
  if ((flags & kEfile) != 0) {
    // Stricter than the page test. Expenses of 500 against income of 800 give l40 = 0, so without
    // a second part the page is printed but nothing is e-filed.
    if (!(((l40 > 0 || l64 > 0) && second) || (l18 > 0 && l40 > 0))) return;
    // The prefix object lives until this block ends, so it must be declared before the amounts are
    // written.
    cTiaPrefix prefix('N');
    PutAmount(10, l10);
    PutAmount(12, l12);
    PutAmount(14, l14);
    PutAmount(16, l16);
    PutAmount(24, l24);
    PutAmount(26, l26);
    PutAmount(28, l28);
    PutAmount(30, l30);
    PutAmount(32, l32);
    PutAmount(34, l34);
    PutAmount(40, l40);
    PutAmount(50, l50);
    PutAmount(52, l52);
    PutAmount(64, l64);
    PutAmount(70, r[kResCarChargeCarryForwardCompanion293]);
    PutAmount(80, l80);
  }
}
