/*
 * Calculates a deduction for periods of residence and for trips, for the federal or the Quebec
 * return, and writes its fields and pages. The entry routine reads the periods of section 44,
 * sorts them, joins them into runs and counts days by zone, then turns days into amounts,
 * subtracts board, applies an income limit and adds the trips. Reading goes through one shared
 * cursor: GetField fills CurrentField, and MarkGroup selects the group that later reads use.
 * Values needed from CurrentField must therefore be taken before the next read. The printing walks
 * read the trips again but take the totals from the calculation.
 */
#include "quebec/schedules/residenceperiod.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/tiafields.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionResidence = 44;
constexpr int32_t kFederal = 0;
constexpr int32_t kQuebec = 1;

// Variables of section 44 and of its residence and travel groups.
constexpr uint16_t kVarResidence = 13951;
constexpr uint16_t kVarTravel = 13952;
constexpr uint16_t kVarStreet = 13954;
constexpr uint16_t kVarProvince = 13955;
constexpr uint16_t kVarPostCode = 13956;
constexpr uint16_t kVarDaysClaimOv = 13957;
constexpr uint16_t kVarDate = 13958;
constexpr uint16_t kVarOtherName = 13959;
constexpr uint16_t kVarAddDaysOv = 13961;
constexpr uint16_t kVarBoard = 13962;
constexpr uint16_t kVarDateTrip = 13963;
constexpr uint16_t kVarPurpose = 13964;
constexpr uint16_t kVarBenefit = 13965;
constexpr uint16_t kVarAirFare = 13967;
constexpr uint16_t kVarTravelOv = 13968;
constexpr uint16_t kVarCity = 13970;
constexpr uint16_t kVarTraveller = 14098;
constexpr uint16_t kVarTravelExp = 14099;
constexpr uint16_t kVarDestination = 14101;

// Forms and lines of the federal overrides and fields.
constexpr int32_t kForm19000 = 19000;
constexpr uint16_t kLineTotalA = 6749;
constexpr uint16_t kLineTotalB = 6752;
constexpr uint16_t kLineTravelA = 6754;
constexpr uint16_t kLineTravelB = 6756;
constexpr uint16_t kLineBoardA = 6757;
constexpr uint16_t kLineBoardB = 6759;

constexpr uint32_t kPrint = 0x01;
constexpr uint32_t kFederalOutput = 0x04 | 0x08;
constexpr uint32_t kEfile = 0x08;

constexpr uint32_t kTrusteeReturn = 3;  // BankruptcyKind whose deduction is 0
constexpr uint16_t kListPurpose = 204;
constexpr int32_t kLeastRunDays = 181;

// PersonFormCounts entries (byte offsets of the key area) of the pages.
constexpr int kKeyS63PageCount = 78 * 4;
constexpr int kKeyA56PageCount = 119 * 4;

// The first benefits of the trips of the current call (purpose 1, other).
int64_t BenefitA = 0;
// Both are cleared at the start of a calculation and filled by CalcTripDeduction on Quebec calls,
// so the trips must be walked before the TIA elements are written.
int64_t BenefitB = 0;

int32_t Person() { return CurrentPerson == 1 ? 1 : 0; }

// Today's date from the run's clock, else from the local clock.
DateValue RunToday() {
  // The ranges are checked before the casts, since a larger value would wrap in the narrower
  // types. They still let 31 February through, which is why the built date is checked as well.
  if (RunClock.year > 0 && RunClock.year <= 0xFFFF && RunClock.month >= 1 && RunClock.month <= 12 &&
      RunClock.day >= 1 && RunClock.day <= 31) {
    const DateValue d = DateValue::FromParts(static_cast<uint8_t>(RunClock.day), static_cast<uint8_t>(RunClock.month),
                                             static_cast<uint16_t>(RunClock.year));
    if (d.IsValid()) return d;
  }
  return DateValue::Today();
}

// 1 January of the tax year and 31 December of the year after it, made
// for the year of each call.
DateValue YearStart() { return DateValue::FromParts(1, 1, static_cast<uint16_t>(TaxYear)); }
DateValue YearEnd() { return DateValue::FromParts(31, 12, static_cast<uint16_t>(TaxYear)); }
DateValue FollowingYearEnd() { return DateValue::FromParts(31, 12, static_cast<uint16_t>(TaxYear + 1)); }

int32_t ClampDays(int32_t value) { return std::clamp(value, 0, YearParams.TaxYearDays); }

// Positions on the n-th item (from 1) of code in the current section.
bool FindNthInSection(int32_t person, uint16_t code, int32_t n) {
  // The search restarts at the top of the section for each call, so it works wherever earlier
  // reads left the cursor. Counting starts at 1: an n of 0 would return true without positioning
  // on anything.
  int32_t mode = kFieldRestart | kFieldInSection;
  for (int32_t i = 0; i < n; ++i, mode = kFieldInSection)
    if (GetField(person, code, mode) == 0) return false;
  return true;
}

// The first item of code in the marked group: its text, or null.
const char* GroupText(int32_t person, uint16_t code) {
  // The pointer is kept by callers while they read further fields, as the period records do with
  // street and city, so it has to stay valid after the next read.
  if (GetField(person, code, kFieldRestart | kFieldInGroup) == 0) return nullptr;
  return CurrentField.value;
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

// Every item of code in the marked group.
template <typename F>
void EachGroupItem(int32_t person, uint16_t code, F f) {
  for (int32_t mode = kFieldRestart | kFieldInGroup; GetField(person, code, mode) != 0; mode = kFieldInGroup)
    f(CurrentField);
}

void CountRecordDays(ResidencePeriod& r) {
  // -1 marks days not counted yet, so an entered count is kept. The start must have its final
  // value before this call, because the count is not made a second time.
  if (r.days == -1) r.days = PeriodDaysInTaxYear(r.start, r.end);
}

void FormatDate(const DateValue& d, char (&out)[11]) {
  // The remainders keep the text at ten characters, which with the ending null fills the buffer of
  // 11 exactly.
  std::snprintf(out, sizeof out, "%02d-%02d-%04d", d.day % 100, d.month % 100, d.year % 10000);
}

// The working amounts of one call.
struct Amounts {
  // In each pair index 0 is zone A and index 1 is zone B; days2 holds the additional days.
  int32_t days[2] = {0, 0};
  int32_t days2[2] = {0, 0};
  int64_t basic[2] = {0, 0};
  int64_t additional[2] = {0, 0};
  int64_t total[2] = {0, 0};
  int64_t board[2] = {0, 0};
  int64_t net[2] = {0, 0};
  int64_t half = 0;
  int64_t netSum = 0;
  int64_t income = 0;
  int64_t limit = 0;
  int64_t residency = 0;
  int64_t travel[2] = {0, 0};
  int64_t travelHalf = 0;
  int64_t travelTotal = 0;
  int64_t deduction = 0;
};

// Walks the "Travel" items with each group marked: f(number from 1, zone).
template <typename F>
void EachTrip(int32_t person, F f) {
  for (int32_t n = 1; FindNthInSection(person, kVarTravel, n); ++n) {
    // The zone has to be read before the group is marked and f runs, because the reads in f
    // replace CurrentField. Any value other than 1 counts as zone B.
    const int32_t zone = CurrentField.integer == 1 ? 0 : 1;
    MarkGroup(person);
    f(n, zone);
  }
}

// The "Residence.nr" groups whose names are written, with f(n) for each.
template <typename F>
void EachResidenceGroup(int32_t person, F f) {
  for (int32_t n = 1; FindNthInSection(person, kVarResidence, n); ++n) {
    if (!MarkGroup(person)) continue;
    f(n);
  }
}

bool GroupHasNames(int32_t person, int32_t n) {
  // On success the group is left marked, and PutOtherNames relies on that to read the names and
  // the address of the same group.
  if (!FindNthInSection(person, kVarResidence, n) || !MarkGroup(person)) return false;
  return GetField(person, kVarOtherName, kFieldRestart | kFieldInGroup) != 0;
}

// Group 1005: the other names of each residence group with the group's
// address; an empty group when no group has names.
void PutOtherNames(int32_t person, int32_t jurisdiction) {
  bool any = false;
  // A first walk settles whether any group has names, because the choice between an empty group
  // and an opened one must be made before anything is written.
  for (int32_t n = 1; FindNthInSection(person, kVarResidence, n); ++n) any = any || GroupHasNames(person, n);
  if (!any) {
    PutEmptyGroup(1005);
    return;
  }
  BeginGroup(1005);
  EachResidenceGroup(person, [&](int32_t n) {
    if (!GroupHasNames(person, n)) return;
    // The names first: writing an address reads the group again.
    std::vector<const char*> names;
    EachGroupItem(person, kVarOtherName, [&](const FieldValue& f) { names.push_back(f.value); });
    for (const char* name : names) {
      PutText(75, name);
      // The federal form repeats the address after each name; the Quebec form writes it once after
      // all the names of the group.
      if (jurisdiction == kFederal) PutPeriodAddress(10, true);
    }
    if (jurisdiction == kQuebec) PutPeriodAddress(10, true);
  });
  EndGroup(1005);
}

// Groups 2000 and 2001 of one trip.
void PutTripDetail(int32_t person, int32_t number) {
  BeginGroup(2000);
  PutSmallNumberAlways(499, number);
  EachGroupItem(person, kVarPurpose, [](const FieldValue& f) {
    PutCodedValue(501, kListPurpose, static_cast<uint16_t>(f.integer));
  });
  EachGroupItem(person, kVarTraveller, [](const FieldValue& f) { PutText(502, f.value); });
  EachGroupItem(person, kVarDateTrip, [](const FieldValue& f) {
    if (f.companionChoice == 1) PutTextLimited(503, f.text, static_cast<int32_t>(std::strlen(f.text)));
    if (f.companionChoice == 2) PutTextLimited(504, f.text, static_cast<int32_t>(std::strlen(f.text)));
  });
  if (const char* destination = GroupText(person, kVarDestination)) PutText(505, destination);
  EndGroup(2000);
  BeginGroup(2001);
  int64_t sum = 0;
  EachGroupItem(person, kVarTravelExp, [&](const FieldValue& f) {
    const int32_t code = f.companionChoice;
    if (code < 1 || code > 10) return;
    // Codes 1 to 9 go to fields 510 to 518 and code 10 to field 519, with its note in field 520.
    // The total adds up what PutAmount returns, so it follows the amounts as written.
    sum += PutAmount(static_cast<uint16_t>(code == 10 ? 519 : 509 + code), f.amount);
    if (code == 10) PutText(520, f.noteLength != 0 ? f.note : "98");
  });
  PutAmount(500, sum);
  EndGroup(2001);
}

void PutPage(int32_t jurisdiction, const ResidencePeriod* records, int32_t count, const Amounts& a) {
  const int32_t person = Person();
  PersonRecord& p = CurrentRecord();
  const bool quebec = jurisdiction == kQuebec;
  BeginPage(quebec ? "A56" : "S63", 0, a.deduction > 0 ? 0 : 1);
  // The page counters rise only when there is a deduction, although the page is begun either way.
  if (a.deduction > 0) {
    const int key = quebec ? kKeyA56PageCount : kKeyS63PageCount;
    SetKeyWord(p.keyArea, key, KeyWord(p.keyArea, key) + 1);
    if (quebec) p.SituationFlags[kCountQueDeductionPage] += 1;
  }

  BeginGroup(1000);
  if (quebec) {
    PutText(100, p.displayNames[kDisplayNameLastFirst]);
    PutText(101, OrEmpty(p.IdTexts[kIdTextSin]));
  }
  for (int32_t i = 0; i < count; ++i)
    if (records[i].qualifies) PutResidencePeriod(records[i], jurisdiction);
  if (!quebec) {
    PutSmallNumber(2, a.days[0]);
    PutSmallNumber(3, a.days[1]);
  }
  EndGroup(1000);

  if (!quebec) {
    PutOtherNames(person, jurisdiction);
    BeginGroup(1010);
    EachTrip(person, [&](int32_t n, int32_t zone) {
      PutSmallNumberAlways(30, n);
      PutText(31, zone == 0 ? "A" : "B");
      // This call is made only for the fields it writes. Its return value is dropped because
      // a.travel already holds the totals, including overrides that a fresh sum would lose.
      CalcTripDeduction(jurisdiction, 1, zone);
    });
    PutAmount(38, a.travel[0]);
    PutAmount(39, a.travel[1]);
    EndGroup(1010);
  }

  for (int32_t i = 0; i < 2; ++i) {
    // Zone A uses fields from 10 in group 1001 and zone B fields from 20 in group 1002; field 25,
    // the reduced zone B total, exists only on the Quebec page.
    const uint16_t base = static_cast<uint16_t>(i == 0 ? 10 : 20);
    BeginGroup(static_cast<uint16_t>(1001 + i));
    PutSmallNumberAlways(base, a.days[i]);
    PutAmount(base + 1, a.basic[i]);
    PutSmallNumberAlways(base + 2, a.days2[i]);
    PutAmount(base + 3, a.additional[i]);
    PutAmount(base + 4, a.total[i]);
    if (quebec && i == 1) PutAmount(25, a.half);
    PutAmount(base + 6, a.board[i]);
    PutAmount(base + 7, a.net[i]);
    if (!quebec) PutAmount(static_cast<uint16_t>(i == 0 ? 200 : 210), a.net[i]);
    EndGroup(static_cast<uint16_t>(1001 + i));
  }

  BeginGroup(1003);
  if (quebec) {
    PutAmount(200, a.net[0]);
    PutAmount(205, a.net[1]);
  }
  PutAmount(201, a.netSum);
  PutAmount(202, a.income);
  if (quebec) PutAmount(206, a.limit);
  PutAmount(203, a.limit);
  PutAmount(204, a.residency);
  if (quebec) {
    BeginGroup(1004);
    EachTrip(person, [&](int32_t n, int32_t zone) {
      PutSmallNumberAlways(30, n);
      CalcTripDeduction(jurisdiction, 1, zone);
    });
    PutAmount(38, a.travel[0]);
    PutAmount(39, a.travel[1]);
    PutAmount(40, a.residency);
  }
  PutAmount(50, a.travel[0]);
  PutAmount(51, a.travel[1]);
  PutAmount(52, a.travelHalf);
  if (quebec) {
    PutAmount(53, a.travelHalf);
  } else {
    PutAmount2(55, 56, a.travelTotal);
  }
  PutAmount(54, a.deduction);
  EndGroup(quebec ? 1004 : 1003);

  if (quebec) {
    PutOtherNames(person, jurisdiction);
    BeginGroup(1006);
    PutDateOrToday(76);
    EndGroup(1006);
  } else {
    PutEmptyGroup(1005);
  }

  EachTrip(person, [&](int32_t n, int32_t) { PutTripDetail(person, n); });
}

// TIA 2361: the first six letters and digits of the postal code (the blank
// in the middle, and anything else, left out); only the characters the
// text has are read.
void PostalCodeElement(const char* text, char (&out)[7]) {
  size_t n = 0;
  // For example "A1B 2C3" gives "A1B2C3". The limit of six leaves room for the ending null, and
  // the cast is needed because isalnum is undefined for negative char values.
  for (const char* c = text; c && *c && n < 6; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) out[n++] = *c;
  out[n] = 0;
}

void WriteQuebecTia(int32_t person, const Amounts& a) {
  if (!FindNthInSection(person, kVarResidence, 1)) return;
  // The zone of the first residence item decides which zone's days, additional days and board are
  // filed; those of the other zone are not written.
  const int32_t z = CurrentField.integer == 1 ? 0 : 1;
  const char* postal = nullptr;
  // The postal code comes from the group only when the group has a street, the same rule as for
  // the printed address. A group with a street but no postal code leaves the element out.
  if (MarkGroup(person) && GroupText(person, kVarStreet) != nullptr) {
    postal = GroupText(person, kVarPostCode);
  } else {
    postal = CurrentRecord().IdTexts[kIdTextPostCode];
  }
  char element[7];
  PostalCodeElement(postal, element);
  if (element[0] != 0) WriteTiaText("2361", element, 6);
  const double share = z == 0 ? YearParams.ResidenceZoneARate : YearParams.ResidenceZoneBRate;
  // The rate is filed in ten-thousandths: 0.5 becomes 5000.
  WriteTiaNonZero("2362", static_cast<int64_t>(share * 10000.0), nullptr);
  WriteTiaNonZero("2363", a.days[z], nullptr);
  WriteTiaNonZero("2364", a.days2[z], nullptr);
  WriteTiaNonZero("2365", a.board[z], nullptr);
  WriteTiaNonZero("2366", BenefitB, nullptr);
  WriteTiaNonZero("2367", BenefitA, nullptr);
}

}  // namespace

int32_t ComparePeriodStart(const ResidencePeriod& a, const ResidencePeriod& b) {
  // Only the start counts. Equal starts compare as 0, so the stable sort keeps such periods in the
  // order they were entered.
  if (a.start.dayNumber < b.start.dayNumber) return -1;
  return a.start.dayNumber > b.start.dayNumber ? 1 : 0;
}

int32_t PeriodDaysInTaxYear(const DateValue& start, const DateValue& end) {
  const DateValue first = YearStart();
  const DateValue last = YearEnd();
  const uint32_t s = std::max(start.dayNumber, first.dayNumber);
  const uint32_t e = std::min(end.dayNumber, last.dayNumber);
  // Both ends are counted: a period from 20 December of the year before to 10 January gives 10
  // days. A period outside the year must be caught here, since the unsigned subtraction below
  // would wrap.
  if (s > e) return 0;
  return static_cast<int32_t>(e - s + 1);
}

// The caller must be positioned on a residence item. Returns 1 when the record can be used; for 0
// the caller reuses the slot, which is why the record is reset first.
int32_t ReadResidencePeriod(ResidencePeriod& r) {
  const int32_t person = Person();
  const PersonRecord& p = CurrentRecord();
  const DateValue today = RunToday();
  r = ResidencePeriod{};
  r.zone = CurrentField.integer == 1 ? 0 : 1;
  r.province = p.IdNumbers[kIdValueProvResidence];
  r.start = r.end = r.start2 = r.end2 = today;
  r.days = r.days2 = -1;
  r.qualifies = 0;
  if (!MarkGroup(person)) {
    r.street = p.IdTexts[kIdTextStreet];
    r.city = p.IdTexts[kIdTextCity];
    r.postalCode = p.IdTexts[kIdTextPostCode];
    return 0;
  }

  // The group's street decides for the whole address: with it, city and postal code come from the
  // group even if absent there, and only the province falls back to the person's. Without it, the
  // person's own address is used.
  if (const char* street = GroupText(person, kVarStreet)) {
    r.street = street;
    r.city = GroupText(person, kVarCity);
    if (GetField(person, kVarProvince, kFieldRestart | kFieldInGroup) != 0)
      r.province = static_cast<uint32_t>(CurrentField.integer);
    r.postalCode = GroupText(person, kVarPostCode);
  } else {
    r.street = p.IdTexts[kIdTextStreet];
    r.city = p.IdTexts[kIdTextCity];
    r.postalCode = p.IdTexts[kIdTextPostCode];
  }

  // Codes 1 and 2 are the start and end of the period, 3 and 4 those of the additional days. A
  // date that was not entered stays today's, so a period with a start but no end runs up to today.
  DateValue dates[4] = {today, today, today, today};
  bool additionalDates = false;
  EachGroupItem(person, kVarDate, [&](const FieldValue& f) {
    const int32_t code = f.companionChoice;
    if (code >= 1 && code <= 4) dates[code - 1] = DateValue::FromText(f.text);
    if (code == 3 || code == 4) additionalDates = true;
  });
  // The start must lie strictly before the end, so a period of a single day does not qualify by
  // its dates.
  if (dates[0].IsValid() && dates[1].IsValid() && dates[0].dayNumber < dates[1].dayNumber) {
    r.start = dates[0];
    r.end = dates[1];
    r.qualifies = 1;
  }
  if (r.qualifies) {
    // The additional days are held within the period: with a period from 1 March to 30 September,
    // an additional start of 1 February becomes 1 March.
    r.start2 = dates[2].dayNumber > dates[0].dayNumber ? dates[2] : dates[0];
    r.end2 = dates[3].dayNumber < dates[1].dayNumber ? dates[3] : dates[1];
    // Without dates of additional days the period has none: today's date
    // must not make one of them when it falls inside the period.
    if (!additionalDates) r.days2 = 0;
  }
  // The day overrides: a negative count is taken as 0.
  if (GetField(person, kVarDaysClaimOv, kFieldRestart | kFieldInGroup) != 0) {
    r.days = ClampDays(CurrentField.integer);
    // An entered day count lets the group through even when its dates did not.
    r.qualifies = 1;
  }
  if (GetField(person, kVarAddDaysOv, kFieldRestart | kFieldInGroup) != 0) r.days2 = ClampDays(CurrentField.integer);
  return r.qualifies;
}

// Expects the records sorted by start. Periods that overlap or follow each other without a gap
// form one run, and a run's days are added to the caller's totals, which must start at 0, only if
// the run is long enough. It also changes the records: starts are moved past days already covered,
// open counts are filled in, and qualifies is set anew.
void CountQualifyingDays(ResidencePeriod* records, int32_t count, int32_t days[2], int32_t days2[2]) {
  if (count <= 0) return;
  const uint32_t windowStart = YearStart().dayNumber;
  const uint32_t windowEnd = FollowingYearEnd().dayNumber;
  int32_t daysSum[2] = {0, 0};
  int32_t days2Sum[2] = {0, 0};
  int32_t runFirst = 0;
  // The furthest end of the run: a period nested in a longer one neither
  // ends the run nor shortens it.
  DateValue runEnd;

  auto open = [&](int32_t i) {
    ResidencePeriod& r = records[i];
    runFirst = i;
    daysSum[0] = daysSum[1] = days2Sum[0] = days2Sum[1] = 0;
    CountRecordDays(r);
    daysSum[r.zone] = r.days;
    days2Sum[r.zone] = r.days2 != -1 ? r.days2 : PeriodDaysInTaxYear(r.start2, r.end2);
    // Cleared here and set again only when the run is accepted, so a rejected run leaves its
    // periods unmarked.
    r.qualifies = 0;
    runEnd = r.end;
  };
  auto close = [&](int32_t last) {
    // The first record of a run keeps its own start, so the run is measured from its true
    // beginning. A run wholly outside the window is dropped without a warning.
    const uint32_t firstStart = records[runFirst].start.dayNumber;
    if (runEnd.dayNumber < windowStart || firstStart > windowEnd) return;
    // The difference leaves out one of the two end days, so 182 days are needed: in a year of 365
    // days, 1 January to 30 June gives 180 and is refused, while 1 January to 1 July gives 181 and
    // is accepted.
    if (static_cast<int64_t>(runEnd.dayNumber) - static_cast<int64_t>(firstStart) < kLeastRunDays) {
      CurrentRecord().WarningCounters[kWarnNotEligibleNorthernResidentsDeduction] += 1;
      return;
    }
    for (int32_t i = runFirst; i <= last; ++i) records[i].qualifies = 1;
    for (int z = 0; z < 2; ++z) {
      days[z] += daysSum[z];
      days2[z] += days2Sum[z];
    }
  };

  open(0);
  for (int32_t i = 1; i < count; ++i) {
    ResidencePeriod& r = records[i];
    r.qualifies = 0;
    // The + 1 keeps a period that starts the day after the run ends in the same run; a gap of one
    // full day starts a new one.
    if (r.start.dayNumber > runEnd.dayNumber + 1) {
      close(i - 1);
      open(i);
      continue;
    }
    // Moving the start keeps shared days from being counted twice and leaves them with the earlier
    // period. In a year of 365 days, 1 January to 30 June followed by 1 June to 31 December counts
    // 181 days, then 184 from 1 July. Without an entered count, a period wholly inside the run
    // adds 0 days.
    DateValue next = runEnd;
    next.NextDay();
    r.start = next;
    if (r.start2.dayNumber < r.start.dayNumber) r.start2 = r.start;
    CountRecordDays(r);
    daysSum[r.zone] += r.days;
    days2Sum[r.zone] += r.days2 == -1 ? PeriodDaysInTaxYear(r.start2, r.end2) : std::min(r.days2, r.days);
    if (r.end.dayNumber > runEnd.dayNumber) runEnd = r.end;
  }
  // The last run has no following period to end it, so it is closed here.
  close(count - 1);
}

// Works on the marked trip group and returns the least of the benefit, the expenses and the air
// fare, unless an amount was entered for the trip. A benefit of 1200, expenses of 900 and a fare
// of 1000 give 900. An absent item counts as 0 and so brings the result to 0. With print set to 1
// it also writes the trip's fields.
int64_t CalcTripDeduction(int32_t jurisdiction, int32_t print, int32_t zone) {
  const int32_t person = Person();
  const bool quebec = jurisdiction == kQuebec;
  const bool printing = print == 1;
  // Serves as a starting ceiling that the first smaller amount replaces.
  int64_t amount = kNotComputed;

  if (quebec && printing && GetField(person, kVarDateTrip, kFieldRestart | kFieldInGroup) != 0)
    PutTextLimited(60, CurrentField.text, 5);

  bool purpose1 = false;
  bool purpose2 = false;
  EachGroupItem(person, kVarPurpose, [&](const FieldValue& f) {
    if (f.integer == 1) purpose1 = true;
    if (f.integer == 2) purpose2 = true;
    if (!printing) return;
    if (!quebec) {
      PutCodedValue(32, kListPurpose, static_cast<uint16_t>(f.integer));
    } else if (f.integer == 1) {
      PutMark(61);
    } else if (f.integer == 2) {
      PutMark(62);
    }
  });
  // A trip with neither purpose is marked like purpose 2, in line with its benefit going to
  // BenefitB below.
  if (quebec && printing && !purpose1 && !purpose2) PutMark(62);

  const int64_t benefit =
      GetField(person, kVarBenefit, kFieldRestart | kFieldInGroup) != 0 ? CurrentField.amount : 0;
  if (quebec) {
    // Purpose 1 wins when both are entered. Only the first benefit other than 0 is kept, so
    // walking the trips again for printing does not change either value.
    if (purpose1) {
      if (BenefitA == 0) BenefitA = benefit;
    } else if (BenefitB == 0) {
      BenefitB = benefit;
    }
  }
  if (benefit < kNotComputed) amount = benefit;
  if (printing) PutAmount(33, benefit);

  int64_t expenses = 0;
  EachGroupItem(person, kVarTravelExp, [&](const FieldValue& f) {
    if (f.companionChoice >= 1 && f.companionChoice <= 10) expenses += f.amount;
  });
  amount = std::min(amount, expenses);
  const int64_t airFare = GetField(person, kVarAirFare, kFieldRestart | kFieldInGroup) != 0 ? CurrentField.amount : 0;
  amount = std::min(amount, airFare);
  if (printing) {
    // The two forms have expenses and air fare in opposite order, hence the swapped field numbers.
    PutAmount(quebec ? 35 : 34, expenses);
    PutAmount(quebec ? 34 : 35, airFare);
  }
  // The entered amount replaces the least amount even when it is higher.
  if (GetField(person, kVarTravelOv, kFieldRestart | kFieldInGroup) != 0) amount = CurrentField.amount;
  if (printing) PutAmount(zone == 0 ? 36 : 37, amount);
  return amount == kNotComputed ? 0 : amount;
}

void PutResidencePeriod(const ResidencePeriod& r, int32_t jurisdiction) {
  const bool quebec = jurisdiction == kQuebec;
  if (!quebec) PutText(1, r.zone == 0 ? "A" : "B");
  PutText(901, OrEmpty(r.street));
  PutText(902, OrEmpty(r.city));
  PutText(903, ProvinceAbbrev(r.province));
  if (quebec) PutText(904, OrEmpty(r.postalCode));
  char text[11];
  FormatDate(r.start, text);
  PutText(105, text);
  FormatDate(r.end, text);
  PutText(106, text);
  // A count still at -1 is printed as 0.
  PutSmallNumberAlways(r.zone == 0 ? 107 : 108, r.days < 0 ? 0 : r.days);
}

void PutPeriodAddress(uint16_t offset, bool withPostalCode) {
  const int32_t person = Person();
  const PersonRecord& p = CurrentRecord();
  // Reads the marked group, which moves the cursor; a caller looping over items of that group must
  // collect them first. An offset of 10 puts the address in fields 911 to 914.
  const char* street = GroupText(person, kVarStreet);
  const char* city = p.IdTexts[kIdTextCity];
  const char* postal = p.IdTexts[kIdTextPostCode];
  uint32_t province = p.IdNumbers[kIdValueProvResidence];
  if (street != nullptr) {
    city = GroupText(person, kVarCity);
    postal = GroupText(person, kVarPostCode);
    if (GetField(person, kVarProvince, kFieldRestart | kFieldInGroup) != 0)
      province = static_cast<uint32_t>(CurrentField.integer);
  } else {
    street = p.IdTexts[kIdTextStreet];
  }
  PutText(static_cast<uint16_t>(offset + 901), OrEmpty(street));
  PutText(static_cast<uint16_t>(offset + 902), OrEmpty(city));
  PutText(static_cast<uint16_t>(offset + 903), ProvinceAbbrev(province));
  if (withPostalCode) PutText(static_cast<uint16_t>(offset + 904), OrEmpty(postal));
}

void CalcResidencePeriodDeduction(int32_t jurisdiction, uint32_t flags) {
  ReturnJurisdiction = jurisdiction;
  BenefitA = 0;
  BenefitB = 0;
  const int32_t person = Person();
  // Without the section the routine ends before storing anything, so the line result keeps its
  // earlier value.
  if (!GetSection(person, kSectionResidence, kSectionFirst)) return;
  const bool federal = jurisdiction == kFederal;
  const YearParameters& y = YearParams;
  int64_t* r = CurResults;
  Amounts a;

  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarBoard, mode) != 0;
       mode = kFieldInSection) {
    // Amounts are assigned rather than added, so the last board item of a zone is the one that
    // counts.
    if (CurrentField.companionChoice == 1) a.board[0] = CurrentField.amount;
    if (CurrentField.companionChoice == 2) a.board[1] = CurrentField.amount;
  }
  if (federal) {
    GetLineOverride(kForm19000, kLineBoardA, &a.board[0]);
    GetLineOverride(kForm19000, kLineBoardB, &a.board[1]);
  }

  // The periods: at most kResidencePeriodMax records are kept.
  ResidencePeriod records[kResidencePeriodMax];
  int32_t count = 0;
  for (int32_t n = 1; FindNthInSection(person, kVarResidence, n); ++n) {
    if (count == kResidencePeriodMax) {
      EventLog("Residence periods beyond 30 are left out of the residence-period deduction");
      break;
    }
    // The count moves on only for a usable period, so an unusable one is overwritten by the next
    // and takes no place in the list.
    if (ReadResidencePeriod(records[count])) ++count;
  }
  std::stable_sort(records, records + count,
                   [](const ResidencePeriod& x, const ResidencePeriod& z) { return ComparePeriodStart(x, z) < 0; });
  // The sort must come first, because the runs are built by comparing each period only with those
  // before it.
  CountQualifyingDays(records, count, a.days, a.days2);

  if (a.days[0] > y.TaxYearDays) {
    a.days[0] = y.TaxYearDays;
    r[kResCountResidenceDayCapsApplied] += 1;
  }
  // Zone A has priority when the days exceed the year: with 365 days, 300 in zone A and 100 in
  // zone B leave 65 for zone B. The additional days are not changed by this.
  if (a.days[0] + a.days[1] > y.TaxYearDays) a.days[1] = std::max(y.TaxYearDays - a.days[0], 0);

  for (int i = 0; i < 2; ++i) {
    // Quebec uses one daily amount for both zones and reduces zone B by a rate further down, while
    // the federal zone B has a daily amount of its own.
    const int64_t perDay = federal && i == 1 ? y.ResidenceDayAmountZoneB : y.ResidenceDayAmount;
    a.basic[i] = a.days[i] * perDay;
    a.additional[i] = a.days2[i] * perDay;
    a.total[i] = a.basic[i] + a.additional[i];
  }
  if (federal) {
    GetLineOverride(kForm19000, kLineTotalA, &a.total[0]);
    GetLineOverride(kForm19000, kLineTotalB, &a.total[1]);
  }
  a.net[0] = PositiveDiff(a.total[0], a.board[0]);
  if (federal) {
    a.net[1] = PositiveDiff(a.total[1], a.board[1]);
  } else {
    // The rate is applied before board is taken off: at a rate of 0.5, a total of 8000 with board
    // of 1000 leaves 4000 - 1000 = 3000.
    a.half = ApplyRate(a.total[1], y.ResidenceZoneBRate);
    a.net[1] = PositiveDiff(a.half, a.board[1]);
  }
  a.netSum = a.net[0] + a.net[1];
  a.income = FloorAtZero(federal ? r[kLine236NetIncome] : r[kResEntry1900]);
  a.limit = ApplyRate(a.income, y.ResidenceIncomeLimitRate);
  // The limit holds only the residence part; travel is added afterwards in full. At a limit rate
  // of 0.2, income of 25000 allows 5000, so a net sum of 6000 is cut to 5000.
  a.residency = std::min(a.netSum, a.limit);

  EachTrip(person, [&](int32_t, int32_t zone) { a.travel[zone] += CalcTripDeduction(jurisdiction, 0, zone); });
  if (federal) {
    GetLineOverride(kForm19000, kLineTravelA, &a.travel[0]);
    GetLineOverride(kForm19000, kLineTravelB, &a.travel[1]);
  }
  a.travelHalf = ApplyRate(a.travel[1], y.ResidenceZoneBRate);
  a.travelTotal = a.travel[0] + a.travelHalf;
  a.deduction = a.residency + a.travelTotal;
  // Setting the deduction to 0 also stops the output fields and the TIA elements below, and the
  // page counters are not raised.
  if (CurrentRecord().IdNumbers[kIdValueBankruptcy] == kTrusteeReturn) a.deduction = 0;

  // Only a calculating call stores the line: the output calls come after
  // the line's override was applied and must not undo it.
  const bool calculating = federal ? (flags & kFederalOutput) == 0 : flags == 0;
  if (federal) {
    if (calculating) r[kLine255NorthernResidentsDeductions] = a.deduction;
    if (a.deduction != 0 && (flags & kFederalOutput) != 0) {
      PutAmount(kLineTotalA, a.total[0]);
      PutAmount(kLineTotalB, a.total[1]);
      PutAmount(kLineTravelA, a.travel[0]);
      PutAmount(kLineTravelB, a.travel[1]);
      // Board is written only for a zone that has a total, since without one it has nothing to
      // reduce.
      if (a.total[0] != 0) PutAmount(kLineBoardA, a.board[0]);
      if (a.total[1] != 0) PutAmount(kLineBoardB, a.board[1]);
    }
  } else {
    if (calculating) r[kQueLine236ResidencePeriodDeduction] = a.deduction;
    if (a.deduction != 0 && (flags & kEfile) != 0) WriteQuebecTia(person, a);
  }

  // Comes last because the page shows the finished amounts and the records as CountQualifyingDays
  // left them.
  if (LastPass != 0 && (flags & kPrint) != 0) PutPage(jurisdiction, records, count, a);
}
