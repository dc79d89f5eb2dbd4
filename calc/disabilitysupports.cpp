/*
 * Limits a person's disability-supports expenses by earned income plus, when weeks of attendance
 * were entered, an allowance for those weeks, and stores the deduction and the weeks in the
 * person's results. CalcDisabilitySupports walks the entered instances of one section, summing
 * expenses and weeks and, when printing, writing each named attendant through PutAttendant. It
 * works on the selected person and reads income results, which must be computed before the call.
 */
#include "calc/disabilitysupports.h"

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionDisabilitySupports = 139;
// The three slots are all 0 because each indexes another array of SectionValues: amounts, texts
// and integers.
constexpr int kSlotExpense = 0;  // Attendant
constexpr int kSlotName = 0;     // Name.att
constexpr int kSlotWeeks = 0;    // School-weeks
constexpr uint16_t kAttendantCode = 12099;
constexpr uint16_t kAttendantNameCode = 14309;
constexpr uint16_t kStreetCode = 11029;
constexpr uint16_t kCityCode = 11030;
constexpr uint16_t kProvinceCode = 11031;
constexpr uint16_t kPostCodeCode = 11032;
constexpr uint16_t kSinCode = 11038;
constexpr int32_t kMaxWeeks = 52;

// Puts the text of the first item of code in the current instance.
void PutItemText(int32_t person, uint16_t code, uint16_t field) {
  if (GetField(person, code, kFieldRestart | kFieldInSection) != 0) PutText(field, CurrentField.text);
}

// The attendant's name and address of the current instance.
void PutAttendant(int32_t person) {
  PutText(50, SectionValues.texts[kSlotName]);
  PutItemText(person, kStreetCode, 51);
  if (GetField(person, kAttendantCode, kFieldRestart | kFieldInSection) != 0 && CurrentField.companion)
    PutText(48, CurrentField.companion);
  PutItemText(person, kCityCode, 52);
  if (GetField(person, kProvinceCode, kFieldRestart | kFieldInSection) != 0)
    PutText(53, ProvinceAbbrev(static_cast<uint32_t>(CurrentField.integer)));
  PutItemText(person, kPostCodeCode, 54);
  PutItemText(person, kSinCode, 55);
}

}  // namespace

int64_t CalcDisabilitySupports(int32_t print) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const bool page = (print & 0x01) != 0;

  if (p.FedDisability == 0) {
    // Line 215 was not computed here: an added amount is already in it.
    GetReplacingLineOverride(kFormT1, 215, &r[kResAttendantCare]);
    return 0;
  }

  // The expenses and the weeks of attendance of every instance.
  int64_t E = 0;
  int32_t W = 0;
  // GetSection overwrites the shared SectionValues, so the caller's own position in the sections
  // is saved here and put back after the loop.
  SavedSectionCtx* saved = SaveSectionCtx();
  bool first = true;
  for (int32_t m = kSectionFirst; GetSection(person, kSectionDisabilitySupports, m); m = kSectionNext) {
    const int64_t amount = SectionValues.amounts[kSlotExpense];
    E += amount;
    // Negative weeks are not attendance.
    if (SectionValues.integerCounts[kSlotWeeks] != 0 && SectionValues.integers[kSlotWeeks] > 0)
      W += SectionValues.integers[kSlotWeeks];
    if (!page) continue;
    // The page opens with the first instance. If there is none, first stays true and the block
    // after the loop opens it, so a printing call counts exactly one page.
    if (first) {
      BeginPage("S10", 0, 0);
      p.DisabilitySupportsPageCount += 1;
      BeginGroup(1000);
      first = false;
    }
    // An instance without an attendant's name gets no lines of its own, but its amount is already
    // in E.
    if (GetField(person, kAttendantNameCode, kFieldRestart | kFieldInSection) != 0) {
      PutAttendant(person);
      PutAmount(56, amount);
    }
  }
  if (saved) RestoreSectionCtx(&saved);

  const int64_t expenses = FloorAtZero(E);
  if (page) {
    if (first) {
      BeginPage("S10", 0, 0);
      p.DisabilitySupportsPageCount += 1;
      BeginGroup(1000);
    }
    PutAmount(1, E);
    PutAmount(3, expenses);
    EndGroup(1000);
  }

  // Earned income.
  const int64_t G = FloorAtZero(r[kResTaxableGrants] + r[kResEmploymentIncomeCountedEarnedIncome] +
                                r[kResTaxableScholarships] + r[kResEarnedIncomeComponent] +
                                r[kLine101EmploymentIncome] + r[kLine119] + r[kResSelfEmploymentIncome] +
                                r[kLine104OtherEmploymentIncome]);

  // A student's allowance: the weeks of attendance at the weekly amount,
  // within income less deductions and the ceiling.
  int64_t x = 0, yWeeks = 0, z = 0;
  if (W > 0) {
    // 60 weeks entered count as 52, and the capped number is also the one stored in the results.
    if (W > kMaxWeeks) W = kMaxWeeks;
    x = PositiveDiff(r[kResTotalIncomeLessTotalDeductions], G);
    yWeeks = W * y.DisabilitySupportsWeekly;
    z = MinAmount(3, x, yWeeks, y.DisabilitySupportsMax);
  }

  // With expenses of 12,000.00, earned income of 8,000.00 and z of 3,000.00 the limit is
  // 11,000.00, and that is the deduction. Without weeks z is 0 and earned income alone is the
  // limit.
  const int64_t deduction = MinAmount(2, expenses, G + z);
  r[kResWeeksAttendanceCounted] = W;
  // T1 line 215: disability supports deduction
  r[kResAttendantCare] = deduction;

  if (page) {
    BeginGroup(2000);
    PutAmount(4, G);
    PutAmount(5, r[kResTotalIncomeLessTotalDeductions]);
    if (W > 0) {
      PutAmount(6, G);
      PutAmount(7, x);
      PutAmount(8, yWeeks);
      PutSmallNumberAlways(90, W);
      PutAmount(9, z);
    }
    PutAmount(10, G + z);
    PutAmount(11, deduction);
    EndGroup(2000);
  }

  // The override comes after the page was written, so field 11 shows the computed deduction, while
  // the result and the return value carry the user's amount.
  GetLineOverride(kFormT1, 215, &r[kResAttendantCare]);
  return r[kResAttendantCare];
}
