/*
 * Works out the disability supports deduction from earned income, attendant costs and weeks of
 * school, and prints the working. outQueA66 takes its income from CurResults, so it must run after
 * the calculations that fill those lines. Without school weeks, earned income caps the deduction;
 * with them, a limited share of the other net income from CalcQueA66NetBase is added to that cap.
 * The page is written from the same local values, so a print call computes and stores again.
 */
#include "quebec/pages/quea66.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int kSectionAttendantCare = 139;
constexpr int kSlotAttendant = 0;     // Attendant (amount)
constexpr int kSlotSchoolWeeks = 0;   // School-weeks (integer)
constexpr uint8_t kPrint = 0x01;
constexpr uint16_t kGroupDeduction = 2000;

}  // namespace

int64_t CalcQueA66NetBase() {
  const int64_t* r = CurResults;
  const int64_t deductions = r[kQueLine225SupportPaymentsDeductible] + r[kQueLine231] +
                             r[kQueLine241ResourceDeductions] + r[kQueLine236ResidencePeriodDeduction] +
                             r[kQueLine228MovingExpenses] + r[kQueLine234] + r[kQueLine214] + r[kQueLine205] +
                             r[kResOtherDeductions] + r[kResEmploymentDeductions];
  // The deductions are summed first and floored once: income of 500 against deductions of 700
  // gives 0, not -200.
  return PositiveDiff(r[kQueLine199TotalIncome], deductions);
}

int64_t outQueA66(int64_t, uint32_t flags) {
  const PersonRecord& p = CurrentRecord();
  if (p.QueDisability == 0 || p.sectionCounts[kSectionAttendantCare] == 0) return 0;
  const YearParameters& y = YearParams;
  int64_t* r = CurResults;

  // Earned income by kind.
  const int64_t e1 = r[kQueLine107OtherEmploymentIncome] + r[kResEntry822] + r[kResCopyEmploymentInsuranceRepayment] +
                     r[kQueLine111Copy];
  // The floor applies to the sum, so 300 and -500 give 0 and a loss here cannot reduce the other
  // kinds of income.
  const int64_t e2 = FloorAtZero(r[kResEntry672] + r[kResEntry396]);
  const int64_t e3 =
      r[kResComponentQueChildCareLine1920] + r[kResEarnedIncomePartA] + r[kResComponentQueChildCareLine] + r[kExtGrants];
  const int64_t e4 = r[kResComponentQueChildCareLine1540] + r[kResEntry960];
  const int64_t e5 = r[kResWorkIncomeAmountMedicalChild];
  const int64_t e6 = r[kResComponentChildCareLine16] + r[kResComponentQueChildCareLine1172] + r[kResA66EarnedIncomeE6];
  const int64_t total = e1 + e2 + e3 + e4 + e5 + e6;

  // Attendant-care costs and weeks of school attendance.
  int64_t supports = 0;
  int64_t weeks = 0;
  // Costs and weeks are added over all entries of the section, so a single entry with weeks moves
  // the whole claim to the student branch.
  for (bool found = GetSection(CurrentPerson, kSectionAttendantCare, kSectionFirst); found;
       found = GetSection(CurrentPerson, kSectionAttendantCare, kSectionNext)) {
    supports += SectionValues.amounts[kSlotAttendant];
    weeks += SectionValues.integers[kSlotSchoolWeeks];
  }

  int64_t deduction = 0;
  int64_t base = 0, unused = 0, weekly = 0, least = 0;
  if (weeks == 0) {
    if (e1 + e2 + e3 > 0) {
      deduction = std::min(total, supports);
      r[kQueForm22000Line41PageA66Deduction] = deduction;
    }
  } else {
    base = CalcQueA66NetBase();
    // Net income already counted as earnings is taken out, so it cannot raise the cap twice.
    unused = PositiveDiff(base, total);
    weekly = weeks * y.QueSupportsWeeklyAmount;
    // With a base of 30,000, earnings of 12,000, a weekly product of 4,000 and a higher student
    // cap, unused is 18,000 and least is 4,000. Supports of 20,000 are then limited to 12,000 +
    // 4,000 = 16,000.
    least = std::min({unused, weekly, y.QueSupportsStudentCap});
    deduction = std::min(supports, total + least);
    r[kQueForm22000Line41PageA66Deduction] = deduction;
  }

  if ((flags & kPrint) != 0) {
    BeginPage("A66", 0, 0);
    PutText(910, p.displayNames[kDisplayNameLastFirst]);
    PutText(91, p.IdTexts[kIdTextSin]);
    PutText(92, p.IdTexts[kIdTextStreet]);
    PutText(93, p.IdTexts[kIdTextCity]);
    PutText(94, ProvinceAbbrev(static_cast<uint32_t>(p.IdNumbers[kIdValueProvResidence])));
    PutText(95, p.IdTexts[kIdTextPostCode]);
    PutAmount(1, e1);
    PutAmount(2, e2);
    PutAmount(3, e3);
    PutAmount(4, e4);
    PutAmount(5, e5);
    PutAmount(6, e6);
    PutAmount(7, total);
    PutAmount(8, supports);
    PutAmount(10, supports);
    BeginGroup(kGroupDeduction);
    // Only the half of the group that matches the branch taken above is filled; the values of the
    // other branch would still be zero.
    if (weeks == 0) {
      PutAmount(11, total);
      PutAmount(12, supports);
      PutAmount(13, deduction);
    } else {
      PutAmount(14, base);
      PutAmount(15, total);
      PutAmount(16, unused);
      // PutAmount takes cents, so the week count is scaled: 10 weeks go in as 1000 to show as
      // 10.00.
      PutAmount(171, weeks * 100);
      PutAmount(17, weekly);
      PutAmount(18, least);
      PutAmount(19, total);
      PutAmount(20, total + least);
      PutAmount(21, deduction);
    }
    EndGroup(kGroupDeduction);
  }
  return 0;
}
