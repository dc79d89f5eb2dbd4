/*
 * Computes the taxable gain on a principal residence and prints its form pages for the federal
 * return (0) or the Quebec return (1). WritePrincipalResidencePages walks the disposition records
 * and calls CalcPrincipalResidence on the loaded one. That reads dates, amounts and designated
 * years into a PrincipalResInput, and PrincipalResidenceGain works on that alone, leaving its
 * intermediate results in a PrincipalResWork. The page writers print from those two structures, so
 * the calculation has to come first. The field readers share CurrentField and the loaded section,
 * and ReturnJurisdiction is switched for the duration and then put back.
 */
#include "investments/principalres.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "common/yearparams.h"
#include "investments/dispositions.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"

namespace {

// The years that split the designation: 1982 (before it the value at the
// end of 1981 counts), and the 1994 capital gains election with its
// months from March 1992 and up to February 1994.
constexpr int32_t kSplitYear = 1982;
constexpr int32_t kElectionYear = 1994;
constexpr int32_t kElectionMonthsFromYear = 1992;
constexpr int32_t kElectionMonthsFromMonth = 3;
constexpr int32_t kElectionMonthsToMonth = 2;
constexpr int32_t kMonthsInYear = 12;

// Variables of the designation.
constexpr uint16_t kVarDesignation = 14511;    // Designation.res, one per group
constexpr uint16_t kVarYears = 14550;          // Years.res1: code 1 first, code 2 last year
constexpr uint16_t kVarProperty1981 = 14543;   // Property-1981.c: codes 1 cost, 2 value, 3 additions
constexpr uint16_t kVarElection1994 = 14516;   // Election-1994.c: codes 4 to 8
constexpr uint16_t kVarSpouseMonths = 14660;   // SpouseDesMonths: codes 2 and 3
constexpr uint16_t kVarChangeInUse = 14509;    // Change-In-Use.c
constexpr uint16_t kVarYearsChange = 14510;    // YearsChange.res: codes 1 and 2
constexpr uint16_t kVarPrincipalRes = 14508;   // PrincipalRes.cg: the address follows
constexpr uint16_t kVarStreetRes = 14546;
constexpr uint16_t kVarCityRes = 14547;
constexpr uint16_t kVarProvinceRes = 14548;
constexpr uint16_t kVarPostCodeRes = 14549;
constexpr uint16_t kVarPhoneOffice = 1055;

constexpr int32_t kYesChoice = 1;
constexpr int32_t kCodeFirstYear = 1;
constexpr int32_t kCodeLastYear = 2;
constexpr int32_t kCodeCost81 = 1;
constexpr int32_t kCodeValue81 = 2;
constexpr int32_t kCodeAdditions81 = 3;
constexpr int32_t kFirstElectCode = 4;
constexpr int32_t kLastElectCode = 8;
constexpr int32_t kCodeSpouseAfter92 = 2;
constexpr int32_t kCodeSpouseTo94 = 3;

// Any value of CurrentPerson other than 1 selects slot 0.
int32_t Person() { return CurrentPerson == 1 ? 1 : 0; }

// Index of a year in the designation, clamped to the years that can be
// designated up to the tax year.
int32_t LastIndex() {
  // Both bounds matter: a tax year before the first designation year gives index 0, and one beyond
  // the table gives its last entry, so the result can index the designated array directly.
  return std::clamp(TaxYear - kDesignationFirstYear, 0, kDesignatedYearCount - 1);
}
int32_t ClampIndex(int32_t index) { return std::clamp(index, 0, LastIndex()); }

// A year outside the table counts as not designated, so callers may pass any year without a range
// check.
bool Designated(const PrincipalResInput& in, int32_t year) {
  const int32_t i = year - kDesignationFirstYear;
  return i >= 0 && i < kDesignatedYearCount && in.designated[i];
}

// a x count / divisor as the forms round it; a divisor of 0 or less gives
// no exemption: 0.
int64_t ExemptPart(int64_t a, int32_t count, int32_t divisor, int64_t* product) {
  // The product is stored before the divisor is tested, so the form can show it even when the
  // exemption is 0. The count may exceed the divisor: 11 / 10 of a gain of 1,000 gives 1,100,
  // which is why callers floor the remainder at zero.
  const int64_t p = ApplyRate(a, static_cast<double>(count));
  if (product) *product = p;
  if (divisor <= 0) return 0;
  return DivideByRate(p, static_cast<double>(divisor));
}

// The ordering by year and then month is what std::max, std::min and the range test in
// UndesignatedMonths rely on.
struct YearMonth {
  int32_t year, month;
  bool operator<(const YearMonth& o) const { return year != o.year ? year < o.year : month < o.month; }
};

// Months of the years that are not designated, from `from` to `to`
// inclusive, counting the first and last year by their months.
int32_t UndesignatedMonths(const PrincipalResInput& in, YearMonth from, YearMonth to) {
  // An empty range is normal here: a property acquired after February 1994 starts later than the
  // election period ends.
  if (to < from) return 0;
  if (from.year == to.year) return Designated(in, from.year) ? 0 : to.month - from.month + 1;
  // The starting month itself counts, so March leaves 13 - 3 = 10 months. March 1992 to February
  // 1994 with nothing designated gives 10 + 12 + 2 = 24.
  int32_t months = Designated(in, from.year) ? 0 : kMonthsInYear + 1 - from.month;
  for (int32_t y = from.year + 1; y < to.year; ++y)
    if (!Designated(in, y)) months += kMonthsInYear;
  if (!Designated(in, to.year)) months += to.month;
  return months;
}

// The counts of the 1994 election.
void CountElectionPeriods(const PrincipalResInput& in, PrincipalResWork& w) {
  // Needs the dates already filled in by ReadInput, and must run before ElectionReduction, which
  // divides by these counts.
  const YearMonth acquired{in.acquiredYear, in.acquiredMonth};
  const YearMonth disposed{in.disposedYear, in.disposedMonth};
  // Counts calendar years from 1982 to 1994 with both ends included, hence the year before the
  // start is subtracted. Acquired in 1990 and sold in 2000 gives 1994 - 1989 = 5; acquired in 1975
  // gives 1994 - 1981 = 13.
  w.ownedAfter81To94 = in.acquiredYear <= kElectionYear
                           ? std::min(in.disposedYear, kElectionYear) - std::max(in.acquiredYear - 1, kSplitYear - 1)
                           : 0;
  // A sale before 1982 would make the difference negative, for example 1980 - 1981 = -1.
  w.ownedAfter81To94 = std::max(w.ownedAfter81To94, 0);
  // The three bounds are the start of the long period (b), the start of the short period from
  // March 1992 (a) and their common end (c). An acquisition date later than a start replaces it,
  // and a disposal before February 1994 moves the end forward.
  const YearMonth b = std::max(acquired, YearMonth{kDesignationFirstYear, 1});
  const YearMonth a = std::max(acquired, YearMonth{kElectionMonthsFromYear, kElectionMonthsFromMonth});
  const YearMonth c = std::min(disposed, YearMonth{kElectionYear, kElectionMonthsToMonth});
  w.monthsTo94 = UndesignatedMonths(in, b, c);
  w.monthsAfter92 = UndesignatedMonths(in, a, c);
  int32_t designated = 0;
  // For a disposal in 1994 or later c.year is 1994, so the loop stops at 1993 and the test after
  // it adds 1994 once.
  for (int32_t y = std::max(b.year, kSplitYear); y < c.year; ++y)
    if (Designated(in, y)) ++designated;
  if (Designated(in, kElectionYear)) ++designated;
  w.desAfter81To94 = designated;
  // Months designated by the spouse are taken off as well. A negative entry is ignored, and more
  // months than remain give 0: 24 months less 10 leave 14, less 30 leave 0.
  w.monthsAfter92 = std::max(w.monthsAfter92 - std::max(in.spouseMonthsAfter92, 0), 0);
  w.monthsTo94 = std::max(w.monthsTo94 - std::max(in.spouseMonthsTo94, 0), 0);
}

// The pre-1982 remainder of the gain.
void PreSplitRemainder(const PrincipalResInput& in, PrincipalResWork& w) {
  // A value at the end of 1981 below the cost gives no gain for this part, not a loss.
  w.g82 = FloorAtZero(in.value81 - in.cost81);
  // With all owned years before 1982 designated the remainder is 0 without a division, and
  // exempt82 and g82Product keep their zeros.
  if (w.ownedPre82 == w.desPre82) {
    w.x82 = 0;
    return;
  }
  // The extra year of the formula is granted here. With a gain of 40,000, 3 designated and 8 owned
  // years, 4 / 8 exempts 20,000 and leaves 20,000.
  w.exempt82 = ExemptPart(w.g82, w.desPre82 + 1, w.ownedPre82, &w.g82Product);
  w.x82 = FloorAtZero(w.g82 - w.exempt82);
}

// The reduction for the 1994 capital gains election (both returns compute
// it the same way; the Quebec form takes the pre-1982 remainder as it
// stands).
int64_t ElectionReduction(const PrincipalResInput& in, PrincipalResWork& w) {
  // The array is indexed by the entry code itself, so elect[4] holds the entry with code 4. Codes
  // that were not entered stay 0.
  const int64_t e4 = in.elect[4], e5 = in.elect[5], e6 = in.elect[6], e7 = in.elect[7], e8 = in.elect[8];
  w.d94 = w.desAfter81To94 + w.desPre82;
  w.o94 = w.ownedAfter81To94 + w.ownedPre82;
  w.v = e6;
  // An elected amount above e6 is tolerated up to the factor; the excess lowers v. With a factor
  // of 1.1, e6 = 100,000 and e4 = 115,000, the limit is 110,000, the excess 5,000 and v becomes
  // 95,000.
  if (e4 > e6) {
    w.elect110 = ApplyRate(e6, YearParams.Election1994ValueFactor);
    w.excess = FloorAtZero(e4 - w.elect110);
    w.v = FloorAtZero(e6 - w.excess);
  }
  w.eg = FloorAtZero(w.v - e5);
  // This treats the period up to 1994 as a whole, so the extra year is added to the combined count
  // of designated years.
  w.epExempt = ExemptPart(w.eg, w.d94 + 1, w.o94, &w.epProduct);
  w.ep = FloorAtZero(w.eg - w.epExempt);
  // Uses x82, so PreSplitRemainder must have run. Without the split the whole-period figure ep is
  // the base.
  if (w.split) {
    if (in.value81 < w.v) {
      w.wBase = e7 + in.value81;
      w.w = FloorAtZero(w.v - w.wBase);
      // No extra year here: the split method already gave it to the part before 1982, and adding
      // it again would exempt too much.
      w.x94Exempt = ExemptPart(w.w, w.desAfter81To94, w.ownedAfter81To94, &w.x94Product);
      w.x94 = FloorAtZero(w.w - w.x94Exempt);
    }
    // l and x94 cannot both be above zero, because x94 needs value81 below v and l needs it above.
    // The base is the lower of the whole-period and the split figure, as for the gain itself.
    w.l = FloorAtZero(in.value81 - w.v);
    w.baseSum = w.x82 + w.x94;
    w.base = std::min(w.ep, FloorAtZero(w.baseSum - w.l));
  } else {
    w.base = w.ep;
  }
  // The months after February 1992 take their share out of the base. A base of 24,000 with 24 of
  // 96 months gives 6,000, leaving a reduction of 18,000. If monthsTo94 is 0 nothing is taken out.
  w.reductionExempt = ExemptPart(w.base, w.monthsAfter92, w.monthsTo94, &w.reductionProduct);
  w.reductionBefore = FloorAtZero(w.base - w.reductionExempt);
  // The entry with code 8 caps the reduction, so without that entry the reduction is 0. The caller
  // floors the result at zero.
  return std::min(w.reductionBefore, e8);
}

}  // namespace

// Works from its arguments and YearParams alone, without touching the loaded record. The order
// inside is fixed: year counts, whole period, split at 1982, then the election, which uses the
// results of the steps before it. out may be null.
int64_t PrincipalResidenceGain(const PrincipalResInput& in, int32_t jurisdiction, PrincipalResWork* out) {
  PrincipalResWork w{};
  for (int32_t i = 0; i < kDesignatedYearCount; ++i) {
    if (!in.designated[i]) continue;
    (i < kSplitYear - kDesignationFirstYear ? w.desPre82 : w.desPost81) += 1;
  }
  w.desTotal = w.desPre82 + w.desPost81;
  const bool before82 = in.acquiredYear < kSplitYear;
  // The end is exclusive here and inclusive in the next count, so no year falls in both. Acquired
  // in 1980 and sold in 2000 gives 1982 - 1980 = 2 and 2000 - 1982 + 1 = 19, together 21 years.
  w.ownedPre82 = before82 ? std::min(in.disposedYear, kSplitYear) - std::max(in.acquiredYear, kDesignationFirstYear) : 0;
  w.ownedPost81 = in.disposedYear < kSplitYear ? 0 : in.disposedYear - std::max(in.acquiredYear, kSplitYear) + 1;
  w.ownedPre82 = std::max(w.ownedPre82, 0);
  w.ownedPost81 = std::max(w.ownedPost81, 0);
  w.ownedTotal = w.ownedPre82 + w.ownedPost81;

  // The whole period.
  w.g = FloorAtZero(in.proceeds - (in.cost + in.outlays));
  // One year is added to the designated ones. With 16 of 21 years designated, 17 / 21 of a gain of
  // 210,000 is exempt: 170,000, leaving 40,000. With all years designated the exemption exceeds
  // the gain and the floor gives 0.
  w.e = ExemptPart(w.g, w.desTotal + 1, w.ownedTotal, &w.p);
  w.r = FloorAtZero(w.g - w.e);
  w.result = w.r;

  // The split at 1982 with the value at the end of 1981.
  w.split = w.ownedPre82 > 0 && in.has1981;
  // The split needs both a year owned before 1982 and 1981 amounts in the record; otherwise the
  // whole-period result stands.
  if (w.split) {
    PreSplitRemainder(in, w);
    w.g81Base = in.value81 + in.additions81 + in.outlays;
    // Nothing remains after 1981 when all those years are designated. The Quebec return also takes
    // 0 when the property was worth no less at the end of 1981 than its proceeds.
    if (w.ownedPost81 == w.desPost81 || (jurisdiction == 1 && in.value81 >= in.proceeds)) {
      w.x81 = 0;
    } else {
      w.g81 = FloorAtZero(in.proceeds - w.g81Base);
      // No extra year in this numerator, since PreSplitRemainder has already counted it.
      w.exempt81 = ExemptPart(w.g81, w.desPost81, w.ownedPost81, &w.g81Product);
      w.x81 = FloorAtZero(w.g81 - w.exempt81);
    }
    // A fall in value after 1981 offsets the gain built up before, but not when all years from
    // 1982 are designated.
    w.yApplies = before82 && w.desPost81 < w.ownedPost81;
    w.y = w.yApplies ? FloorAtZero(in.value81 - in.proceeds) : 0;
    // With x82 = 20,000, x81 = 0 and a fall of 5,000 the result is 15,000. The lower of this and
    // the whole-period remainder is kept, so the split can reduce the gain but not raise it.
    w.combined = FloorAtZero(w.x81 + w.x82 - w.y);
    w.result = std::min(w.r, w.combined);
  }

  // The 1994 capital gains election.
  w.election = in.acquiredYear < kElectionYear + 1 && in.hasElection;
  // result keeps the gain before the election for the forms; gainOut is what the caller receives.
  w.gainOut = w.result;
  if (w.election) {
    // The counts must be set before ElectionReduction reads them.
    CountElectionPeriods(in, w);
    w.el = FloorAtZero(ElectionReduction(in, w));
    w.gainOut = FloorAtZero(w.result - w.el);
  }
  if (out) *out = w;
  return w.gainOut;
}

// Both indexes are inclusive, end too. Consecutive years are joined into a range: 1975 to 1978 and
// 1980 give "1975-1978,1980". No designated year within the bounds gives an empty string.
std::string DesignatedYearsText(const bool (&designated)[kDesignatedYearCount], int32_t first, int32_t end) {
  std::string text;
  first = std::max(first, 0);
  end = std::min(end, kDesignatedYearCount - 1);
  char year[16];
  for (int32_t i = first; i <= end; ++i) {
    if (!designated[i]) continue;
    int32_t last = i;
    while (last + 1 <= end && designated[last + 1]) ++last;
    if (!text.empty()) text += ',';
    std::snprintf(year, sizeof year, "%4d", kDesignationFirstYear + i);
    text += year;
    if (last > i) {
      std::snprintf(year, sizeof year, "%4d", kDesignationFirstYear + last);
      text += '-';
      text += year;
    }
    // Continues after the run just written, otherwise its later years would be listed again.
    i = last;
  }
  return text;
}

namespace {

// A text variable of the loaded record, the empty text when absent.
const char* RecordText(uint16_t code) {
  // The result points into SectionValues and is not a copy, so it belongs to the record loaded at
  // that moment.
  const int32_t slot = DictCache.GetSlot(code);
  if (slot < 0 || slot >= kSectionAreaTexts || !SectionValues.texts[slot]) return "";
  return SectionValues.texts[slot];
}

// Year 0 stands for a missing or invalid date; ReadInput tests for it and puts a default in its
// place.
void YearMonthOf(const char* text, int32_t* year, int32_t* month) {
  const DateValue d = DateValue::FromText(text);
  if (d.IsValid()) {
    *year = d.year;
    *month = d.month;
  } else {
    *year = 0;
    *month = 0;
  }
}

// The entries of a coded variable in the loaded record: fn(code, entry).
template <typename Fn>
void ForEachEntry(uint16_t variable, Fn fn) {
  // fn receives the shared CurrentField by reference, so it must take what it needs before another
  // GetField call overwrites it.
  const int32_t person = Person();
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, variable, mode) != 0;
       mode = kFieldNext | kFieldInSection)
    fn(CurrentField.companionChoice, CurrentField);
}

// Reads the designated years (one range per designation group); false when
// the record has no designation.
bool ReadDesignatedYears(PrincipalResInput& in) {
  // Both dates must already be in the input, because the ranges are cut to the period of
  // ownership. A year of 0 means the date is unknown and does not limit anything.
  const int32_t person = Person();
  bool any = false;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarDesignation, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    // A designation without any years still counts as one; it then marks the single starting year.
    any = true;
    int32_t firstYear = 0, lastYear = 0;
    if (MarkGroup(person)) {
      for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, kVarYears, m) != 0; m = kFieldNext | kFieldInGroup) {
        if (CurrentField.companionChoice == kCodeFirstYear) firstYear = CurrentField.integer;
        if (CurrentField.companionChoice == kCodeLastYear) lastYear = CurrentField.integer;
      }
    }
    // Without a first year the range starts at the earliest year that can be designated, or at the
    // acquisition if that is later.
    int32_t startYear = firstYear != 0 ? firstYear : kDesignationFirstYear;
    if (in.acquiredYear != 0) startYear = std::max(startYear, in.acquiredYear);
    const int32_t start = ClampIndex(startYear - kDesignationFirstYear);
    int32_t end = start;
    // Without a last year just the starting year is marked: 1990 alone designates 1990. Otherwise
    // the end is held to the disposal year and the tax year.
    if (lastYear != 0) {
      int32_t endYear = in.disposedYear != 0 ? std::min(lastYear, in.disposedYear) : lastYear;
      endYear = std::min(endYear, TaxYear);
      end = ClampIndex(endYear - kDesignationFirstYear);
    }
    // An end before the start, such as a last year before the acquisition, is reduced to the
    // starting year. Several groups add up, and overlapping years are counted once because they
    // are flags.
    if (start > end) end = start;
    for (int32_t i = start; i <= end; ++i) in.designated[i] = true;
  }
  return any;
}

// Everything the calculation reads of the loaded record.
bool ReadInput(PrincipalResInput& in) {
  in = PrincipalResInput{};
  YearMonthOf(RecordText(dispfield::kDateAcquired), &in.acquiredYear, &in.acquiredMonth);
  YearMonthOf(RecordText(dispfield::kDateDisposed), &in.disposedYear, &in.disposedMonth);
  // Comes after the dates, which it needs, and before their defaults. Without a designation the
  // remaining fields are not read.
  if (!ReadDesignatedYears(in)) return false;
  if (in.acquiredYear == 0) {
    // Taken as 1 January of the year before the first designated year.
    int32_t first = 0;
    while (first < kDesignatedYearCount - 1 && !in.designated[first]) ++first;
    // That year is owned but not designated, and the extra year of the formula covers it. With
    // 1990 to 2000 designated and a sale in 2000, 12 years are owned and 11 + 1 count, so the gain
    // is 0.
    in.acquiredYear = kDesignationFirstYear - 1 + first;
    in.acquiredMonth = 1;
  }
  // A missing disposal date is taken as December of the tax year.
  if (in.disposedYear == 0) {
    in.disposedYear = TaxYear;
    in.disposedMonth = kMonthsInYear;
  }
  in.proceeds = DispAmount(dispfield::kProceeds);
  in.cost = DispAmount(dispfield::kAcb);
  in.outlays = DispAmount(dispfield::kExpenses);
  // Tests the acquisition year after its default was applied. For later acquisitions has1981 stays
  // false.
  if (in.acquiredYear < kSplitYear) {
    ForEachEntry(kVarProperty1981, [&](int32_t code, const FieldValue& f) {
      in.has1981 = true;
      if (code == kCodeCost81) in.cost81 = f.amount;
      if (code == kCodeValue81) in.value81 = f.amount;
      if (code == kCodeAdditions81) in.additions81 = f.amount;
    });
  }
  ForEachEntry(kVarElection1994, [&](int32_t code, const FieldValue& f) {
    in.hasElection = true;
    // The range test keeps an unexpected code from indexing outside the slots in use, though such
    // an entry still sets hasElection. If a code occurs twice, the later entry wins.
    if (code >= kFirstElectCode && code <= kLastElectCode) in.elect[code] = f.amount;
  });
  ForEachEntry(kVarSpouseMonths, [&](int32_t code, const FieldValue& f) {
    if (code == kCodeSpouseAfter92) in.spouseMonthsAfter92 = f.integer;
    if (code == kCodeSpouseTo94) in.spouseMonthsTo94 = f.integer;
  });
  return true;
}

// ---- Pages ----

void PutCount(uint16_t field, int32_t count, bool quebec) {
  // The federal forms show counts in amount fields, which hold hundredths, so 11 years are passed
  // as 1100.
  if (quebec) PutSmallNumber(field, count);
  else PutAmount(field, static_cast<int64_t>(count) * 100);
}

// The range test also covers a negative slot, so IdTextOfVariable can pass on the result of
// GetSlot unchecked.
const char* IdText(int index) {
  if (index < 0 || index >= kIdTexts || !CurIdTexts || !CurIdTexts[index]) return "";
  return CurIdTexts[index];
}
const char* IdTextOfVariable(uint16_t code) { return IdText(DictCache.GetSlot(code)); }

void PutDisplayName(uint16_t field) {
  char name[160];
  std::snprintf(name, sizeof name, "%s, %s", IdText(kIdTextLastName), IdText(kIdTextFirstName));
  PutText(field, name);
}

void PutToday(uint16_t field) {
  char today[16];
  DateValue::Today().Format(today, sizeof today, "dmY", '-', 0);
  PutText(field, today);
}

// A period without designated years leaves its field unwritten.
void PutYears(uint16_t field, const PrincipalResInput& in, int32_t first, int32_t end) {
  const std::string text = DesignatedYearsText(in.designated, first, end);
  if (!text.empty()) PutText(field, text.c_str());
}

// A text of a group that follows the first entry of variable with value
// yes; the empty text when there is none.
const char* GroupText(uint16_t owner, uint16_t variable, int32_t* integer = nullptr) {
  // The conditions run in order: the owner is found, its value is yes, its group is marked, and
  // then the variable is looked up in that group. *integer is set only when the variable is found,
  // so callers initialise it.
  const int32_t person = Person();
  if (GetField(person, owner, kFieldRestart | kFieldInSection) == 0 || CurrentField.integer != kYesChoice ||
      !MarkGroup(person) || GetField(person, variable, kFieldRestart | kFieldInGroup) == 0)
    return "";
  if (integer) *integer = CurrentField.integer;
  return CurrentField.value ? CurrentField.value : "";
}

void PutGroupText(uint16_t field, uint16_t variable) {
  const char* text = GroupText(kVarPrincipalRes, variable);
  if (text[0]) PutText(field, text);
}

// The heading pages: "SF4" or "A22" and "A29".
void WriteHeadingPages(int32_t jurisdiction, const PrincipalResInput& in, uint8_t pageIndex) {
  // Leaves the page "A30" or "SF5" open at the end: WriteCalculationPages fills it and must be
  // called next.
  PersonRecord& p = CurrentRecord();
  // Index of 1981. The two lists of years end and start on either side of it, so a range crossing
  // 1982 is printed in two parts.
  const int32_t preEnd = kSplitYear - 1 - kDesignationFirstYear;
  if (jurisdiction == 1) {
    BeginPage("A22", pageIndex, 0);
    p.PrincipalResQueFormCount += 1;
    p.SituationFlags[kCountPageA22] += 1;
    const int32_t person = Person();
    if (GetField(person, kVarChangeInUse, kFieldRestart | kFieldInSection) != 0 &&
        CurrentField.integer == kYesChoice && MarkGroup(person)) {
      for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, kVarYearsChange, m) != 0;
           m = kFieldNext | kFieldInGroup) {
        if (CurrentField.companionChoice == 1) PutSmallNumber(1, CurrentField.integer);
        if (CurrentField.companionChoice == 2) PutSmallNumber(2, CurrentField.integer);
      }
    }
    BeginPage("A29", pageIndex, 0);
    PutDisplayName(100);
    PutSinText(101, IdText(kIdTextSin));
    char address[200];
    const char* apartment = IdText(kIdTextApartment);
    // Without an apartment the shorter format is used, and the surplus argument is ignored.
    std::snprintf(address, sizeof address, apartment[0] ? "%s, %s" : "%s", IdText(kIdTextStreet), apartment);
    PutText(102, address);
    PutText(103, IdText(kIdTextCity));
    PutText(104, ProvinceAbbrev(p.IdNumbers[kIdValueProvince]));
    PutText(105, IdText(kIdTextCountry));
    PutText(106, IdText(kIdTextPostCode));
    PutGroupText(107, kVarStreetRes);
    PutGroupText(108, kVarCityRes);
    int32_t province = 0;
    // The call also fills province, and || evaluates it before the second test. A code without
    // text, or a text without a code, is therefore enough to write the field.
    if (GroupText(kVarPrincipalRes, kVarProvinceRes, &province)[0] || province != 0)
      PutText(109, ProvinceAbbrev(static_cast<uint32_t>(province)));
    PutGroupText(111, kVarPostCodeRes);
    PutYears(200, in, 0, preEnd);
    PutYears(201, in, preEnd + 1, LastIndex());
    PutToday(300);
    PutText(301, IdText(kIdTextPhone));
    PutText(302, IdTextOfVariable(kVarPhoneOffice));
    BeginPage("A30", pageIndex, 0);
  } else {
    BeginPage("SF4", pageIndex, 0);
    p.PrincipalResFedFormCount += 1;
    p.SituationFlags[kCountPageSF4] += 1;
    PutText(100, RecordText(dispfield::kDescription));
    PutDisplayName(101);
    PutYears(201, in, 0, preEnd);
    PutYears(202, in, preEnd + 1, LastIndex());
    PutToday(300);
    BeginPage("SF5", pageIndex, 0);
  }
}

// Continues on the page the heading writer left open and moves to a second page halfway. The
// numbers come from the work structure, apart from simple sums and differences.
void WriteCalculationPages(int32_t jurisdiction, const PrincipalResInput& in, const PrincipalResWork& w,
                           uint8_t pageIndex) {
  const bool que = jurisdiction == 1;
  PutSmallNumber(1, w.desPre82);
  PutSmallNumber(2, w.desPost81);
  PutSmallNumber(3, w.desTotal);
  PutSmallNumber(4, w.ownedPre82);
  PutSmallNumber(5, w.ownedPost81);
  PutSmallNumber(6, w.ownedTotal);
  PutAmount(7, in.proceeds);
  PutAmount(8, in.outlays);
  PutAmount(9, in.cost);
  PutAmount(10, in.cost81);
  PutAmount(11, in.value81);
  PutAmount(12, in.additions81);
  // The fields of the Quebec form lie two further on up to the pre-1982
  // remainder.
  const uint16_t q = que ? 2 : 0;
  PutAmount(13 + q, in.proceeds);
  PutAmount(14 + q, in.cost);
  PutAmount(15 + q, in.outlays);
  PutAmount2(que ? 180 : 160, 16 + q, in.cost + in.outlays);
  PutAmount2(17 + q, 18 + q, w.g);
  if (que) {
    PutSmallNumber(210, w.desTotal);
    // Must match the numerator used for the exemption, designated years plus one. The Quebec page
    // also shows the count before the addition.
    PutSmallNumber(21, w.desTotal + 1);
  } else {
    PutCount(19, w.desTotal + 1, false);
  }
  PutAmount(20 + q, w.p);
  PutCount(21 + q, w.ownedTotal, que);
  PutAmount2(que ? 240 : 220, 22 + q, w.e);
  PutAmount(23 + q, w.r);
  // Without the split these fields stay unwritten instead of showing zeros.
  if (w.split) {
    PutAmount(24 + q, in.value81);
    PutAmount(25 + q, in.cost81);
    PutAmount(26 + q, w.g82);
    PutAmount(27 + q, w.g82);
    if (que) {
      PutSmallNumber(300, w.desPre82);
      PutSmallNumber(30, w.desPre82 + 1);
    } else {
      PutCount(28, w.desPre82 + 1, false);
    }
    PutAmount(29 + q, w.g82Product);
    PutCount(30 + q, w.ownedPre82, que);
    PutAmount2(que ? 330 : 310, 31 + q, w.exempt82);
    PutAmount(32 + q, w.x82);
  }
  // Begun even without the split, because the final result and the election lines are on this
  // page.
  BeginPage(que ? "A55" : "SF6", pageIndex, 0);
  if (w.split) {
    PutAmount(33 + q, in.proceeds);
    if (que) {
      PutAmount(36, in.outlays);
      PutAmount(37, in.value81);
      PutAmount(38, in.additions81);
    } else {
      PutAmount(34, in.value81);
      // The federal page lists additions and outlays only when the proceeds exceed the 1981 value;
      // the total below includes them in either case.
      if (in.proceeds > in.value81) {
        PutAmount(35, in.additions81);
        PutAmount(36, in.outlays);
      }
    }
    PutAmount2(que ? 390 : 370, 37 + q, w.g81Base);
    PutAmount2(38 + q, 39 + q, w.g81);
    PutCount(40 + q, w.desPost81, que);
    PutAmount(41 + q, w.g81Product);
    PutCount(42 + q, w.ownedPost81, que);
    PutAmount2(que ? 450 : 430, 43 + q, w.exempt81);
    PutAmount(44 + q, w.x81);
    if (w.yApplies) {
      PutAmount(45 + q, in.value81);
      PutAmount(46 + q, in.proceeds);
      PutAmount(47 + q, w.y);
    }
    if (que) {
      // For Quebec a fall in value means proceeds below the 1981 value, which has already set x81
      // to 0. In the other branch y is therefore 0 and the plain sum equals w.combined.
      if (w.x81 == 0 && w.y > 0) {
        PutAmount(50, w.x82);
        PutAmount(51, w.y);
        PutAmount(52, FloorAtZero(w.x82 - w.y));
      } else {
        PutAmount(500, w.x82);
        PutAmount(510, w.x81);
        PutAmount(520, w.x82 + w.x81);
      }
    } else {
      PutAmount(48, w.x82);
      PutAmount(49, w.x81);
      PutAmount(50, w.x82 + w.x81);
      PutAmount(51, w.y);
      PutAmount2(520, 52, w.combined);
    }
  }
  PutAmount(53, w.result);
  // The Quebec page shows the reduction as 0 when there is no election; the federal page leaves
  // its lines out.
  if (que) {
    PutAmount(54, w.election ? w.el : 0);
    PutAmount(55, w.gainOut);
  } else if (w.election) {
    PutAmount(54, w.result);
    PutAmount(55, w.el);
    PutAmount(56, w.gainOut);
  }
  EndPage();
}

// Called only when w.election is set, as the counts and amounts it prints are otherwise zero.
void WriteElectionPages(int32_t jurisdiction, const PrincipalResInput& in, const PrincipalResWork& w,
                        uint8_t pageIndex) {
  const bool que = jurisdiction == 1;
  BeginPage(que ? "A57" : "SF7", pageIndex, 0);
  PutSmallNumber(1, w.desPre82);
  PutSmallNumber(2, w.desAfter81To94);
  PutSmallNumber(3, w.d94);
  PutSmallNumber(4, w.ownedPre82);
  PutSmallNumber(5, w.ownedAfter81To94);
  PutSmallNumber(6, w.o94);
  PutAmount(7, in.elect[4]);
  PutAmount(8, in.elect[5]);
  PutAmount(9, in.cost81);
  PutAmount(10, in.elect[6]);
  PutAmount(11, in.value81);
  PutAmount(12, in.elect[7]);
  PutAmount(13, in.elect[8]);
  // The same test as in ElectionReduction; when it fails, elect110 and excess were not computed
  // and v equals elect[6].
  const bool above = in.elect[4] > in.elect[6];
  if (que) {
    PutAmount(14, in.elect[6]);
    if (above) {
      PutAmount(160, in.elect[6]);
      PutAmount(15, in.elect[4]);
      PutAmount(16, w.elect110);
      PutAmount2(17, 170, w.excess);
    }
    PutAmount(18, w.v);
    PutAmount(19, in.elect[5]);
    PutAmount2(20, 21, w.eg);
    PutSmallNumber(220, w.d94);
    PutSmallNumber(22, w.d94 + 1);
    PutAmount(23, w.epProduct);
    PutSmallNumber(24, w.o94);
    PutAmount2(250, 25, w.epExempt);
    PutAmount(26, w.ep);
  } else {
    if (above) {
      PutAmount(14, in.elect[6]);
      PutAmount(15, in.elect[4]);
      PutAmount(16, w.elect110);
      PutAmount2(170, 17, w.excess);
      PutAmount(18, w.v);
    }
    PutAmount(19, w.v);
    PutAmount(20, in.elect[5]);
    PutAmount2(21, 22, w.eg);
    PutCount(23, w.d94 + 1, false);
    PutAmount(24, w.epProduct);
    PutCount(25, w.o94, false);
    PutAmount2(260, 26, w.epExempt);
    PutAmount(27, w.ep);
  }

  BeginPage(que ? "A60" : "SF8", pageIndex, 0);
  if (que) {
    PutAmount(27, w.x82);
    PutAmount(28, w.v);
    PutAmount(29, in.value81);
    PutAmount(30, in.elect[7]);
    PutAmount2(310, 31, w.wBase);
    PutAmount2(32, 33, w.w);
    PutSmallNumber(34, w.desAfter81To94);
    PutAmount(35, w.x94Product);
    PutSmallNumber(36, w.ownedAfter81To94);
    PutAmount2(370, 37, w.x94Exempt);
    PutAmount(40, w.x94);
    if (in.acquiredYear < kSplitYear) {
      PutAmount(41, in.value81);
      PutAmount(42, w.v);
      PutAmount(43, w.l);
    }
    // When l is above zero x94 is 0, so the base comes from x82 less l alone. Otherwise the two
    // remainders are added, and l has no effect.
    if (w.l > 0) {
      PutAmount(44, w.x82);
      PutAmount(45, w.l);
      PutAmount(46, FloorAtZero(w.x82 - w.l));
    } else {
      PutAmount(440, w.x82);
      PutAmount(450, w.x94);
      PutAmount(460, w.baseSum);
    }
    PutAmount(47, w.base);
    PutAmount2(480, 48, w.base);
    PutSmallNumber(49, w.monthsAfter92);
    PutAmount(50, w.reductionProduct);
    PutSmallNumber(51, w.monthsTo94);
    PutAmount2(520, 52, w.reductionExempt);
    PutAmount(53, w.reductionBefore);
    PutAmount(54, in.elect[8]);
    PutAmount(60, w.el);
  } else {
    // The pre-1982 remainder with its steps.
    PutAmount(28, in.value81);
    PutAmount(29, in.cost81);
    PutAmount(30, w.g82);
    PutCount(31, w.desPre82 + 1, false);
    PutAmount(32, w.g82Product);
    PutCount(33, w.ownedPre82, false);
    PutAmount(34, w.exempt82);
    PutAmount(35, FloorAtZero(w.g82 - w.exempt82));
    PutAmount(36, w.x82);
    PutAmount(37, w.v);
    PutAmount(38, in.value81);
    PutAmount(39, in.elect[7]);
    PutAmount2(400, 40, w.wBase);
    PutAmount2(41, 42, w.w);
    PutCount(43, w.desAfter81To94, false);
    PutAmount(44, w.x94Product);
    PutCount(45, w.ownedAfter81To94, false);
    PutAmount2(46, 460, w.x94Exempt);
    PutAmount(47, w.x94);
    PutAmount(48, in.value81);
    PutAmount(49, w.v);
    PutAmount(50, w.l);
    PutAmount(51, w.x82);
    PutAmount(52, w.x94);
    PutAmount(53, w.baseSum);
    PutAmount(54, w.l);
    PutAmount2(550, 55, FloorAtZero(w.baseSum - w.l));
    PutAmount2(56, 57, w.ep);
    PutAmount(58, w.base);
    PutAmount(59, w.base);
    PutCount(60, w.monthsAfter92, false);
    PutAmount(61, w.reductionProduct);
    PutCount(62, w.monthsTo94, false);
    PutAmount2(630, 63, w.reductionExempt);
    PutAmount(64, w.reductionBefore);
    PutAmount(65, in.elect[8]);
    PutAmount(66, w.el);
  }
  EndPage();
}

}  // namespace

// Works on the disposition record already loaded for the current person. Returns false without a
// designation, leaving *gain unchanged and writing nothing; gain may be null.
bool CalcPrincipalResidence(int32_t jurisdiction, int64_t* gain, uint32_t flags, uint32_t pageIndex) {
  const int32_t j = jurisdiction == 1 ? 1 : 0;
  const int32_t saved = ReturnJurisdiction;
  ReturnJurisdiction = j;
  PrincipalResInput in;
  const bool designated = ReadInput(in);
  if (designated) {
    PrincipalResWork w{};
    const int64_t result = PrincipalResidenceGain(in, j, &w);
    if (gain) *gain = result;
    // Bit 0 alone controls printing. The three writers run in page order, the heading writer first
    // since it opens the page the next one fills.
    if (flags & 1) {
      const uint8_t index = static_cast<uint8_t>(pageIndex);
      WriteHeadingPages(j, in, index);
      WriteCalculationPages(j, in, w, index);
      if (w.election) WriteElectionPages(j, in, w, index);
    }
  }
  // Restored on both paths, so a record without a designation does not leave the other
  // jurisdiction selected.
  ReturnJurisdiction = saved;
  return designated;
}

void WritePrincipalResidencePages(int32_t jurisdiction, int32_t print) {
  if (print == 0) return;
  const int32_t j = jurisdiction == 1 ? 1 : 0;
  const int32_t saved = ReturnJurisdiction;
  ReturnJurisdiction = j;
  {
    // The loop moves through the sections, so the guard is confined to this block and ends before
    // the jurisdiction is put back.
    SectionCtxGuard keep;
    const int32_t person = Person();
    uint32_t pageIndex = 0;
    for (int32_t mode = kSectionFirst; GetSection(person, kDispositionSection, mode); mode = kSectionNext) {
      const int32_t kind = DispChoice(dispfield::kKind);
      if (kind != kDispKindPersonalUse && kind != kDispKindRealEstate) continue;
      int64_t gain = 0;
      // The index advances only for properties that produced pages: with three properties, the
      // second not designated, the pages get indexes 0 and 1. The gain is not used here.
      if (CalcPrincipalResidence(j, &gain, 1, pageIndex)) ++pageIndex;
    }
  }
  ReturnJurisdiction = saved;
}
