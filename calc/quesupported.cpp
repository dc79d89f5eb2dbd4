/*
 * Computes the Quebec amount for the relatives the current person supports and writes it to the
 * page or the e-file, as the flags ask. The section entries are copied out first; each is then
 * tested for relationship, age and length of the support period, which is split over the year
 * before, the tax year and the year after. An entry that passes gets a given or a fixed amount,
 * which the user's overrides may change. Computing and writing share one pass, so the total does
 * not depend on the output asked for, and it goes to the results at the end.
 */
#include "calc/quesupported.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/outputphasehooks.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/x12state.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/jurisdictionscope.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionSupportedPersons = 18;
// Slots of section 18 in the section area.
constexpr int kTextBirthDate = 0;
constexpr int kTextEndDate = 1;
constexpr int kTextFirstName = 2;
constexpr int kTextInfirmity = 3;
constexpr int kTextLastName = 4;
constexpr int kTextStartDate = 5;
constexpr int kTextSin = 6;
constexpr int kIntRelationship = 0;    // Support-Rel (list 113)
constexpr int kIntPeriodComplete = 1;  // Period-Compl: 1 the 365 days are completed after the year
constexpr int kAmountGiven = 1;        // Amount-OVQ

constexpr uint16_t kRelationshipList = 113;
// Limits the entries that end with an amount, not the entries read: one that fails a test or comes
// to 0 takes no place.
constexpr int32_t kMaxSupportedPersons = 2;
constexpr int32_t kFullPeriodDays = 365;
constexpr int32_t kDaysInYearNeeded = 183;
constexpr int32_t kQualifyingAge = 70;
constexpr int32_t kInfirmQualifyingAge = 60;
constexpr int32_t kForm20000 = 20000;
constexpr int32_t kForm28000 = 28000;
constexpr int32_t kForm128000 = 128000;  // form 28000 lines read as whole numbers
constexpr int32_t kFirstAmountLine = 776;
constexpr int32_t kTotalLine = 48;
constexpr int32_t kQuebec = 1;
constexpr uint32_t kAddressWidth = 60;

// The supported persons a status change leaves the person: none, unless the
// change is of kind 1 or 5.
bool MayClaim(const PersonRecord& p) {
  return p.status == 0 || p.StatusChangeReturnKind == 1 || p.StatusChangeReturnKind == 5;
}

// Both the relationship and the age must fit. From 70 on the age is enough; from 60 to 69 an
// infirmity is needed too, so a relative of 65 passes only with one.
bool Qualifies(int32_t relationship, int32_t age, bool infirm) {
  const bool related = (relationship >= 9 && relationship <= 12) || (relationship >= 16 && relationship <= 19);
  return related && (age >= kQualifyingAge || (age >= kInfirmQualifyingAge && age < kQualifyingAge && infirm));
}

// One section-18 entry, copied out of the client data before anything is
// written.
struct SupportedPerson {
  std::string birthDate, startDate, endDate, firstName, lastName, infirmity, sin;
  int32_t relationship = 0;
  int32_t periodComplete = 0;
  bool amountGiven = false;
  int64_t amount = 0;
};

std::vector<SupportedPerson> ReadSupportedPersons(int32_t person) {
  std::vector<SupportedPerson> list;
  // The caller may itself be in the middle of reading a section, so its place is saved here and
  // put back after the loop.
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionSupportedPersons, mode); mode = kSectionNext) {
    const SectionArea& s = SectionValues;
    // An unset slot holds a null pointer, from which a std::string must not be built; it becomes
    // an empty text.
    auto text = [&s](int slot) { return std::string(s.texts[slot] ? s.texts[slot] : ""); };
    SupportedPerson sp;
    sp.birthDate = text(kTextBirthDate);
    sp.startDate = text(kTextStartDate);
    sp.endDate = text(kTextEndDate);
    sp.firstName = text(kTextFirstName);
    sp.lastName = text(kTextLastName);
    sp.infirmity = text(kTextInfirmity);
    sp.sin = text(kTextSin);
    sp.relationship = s.integers[kIntRelationship];
    sp.periodComplete = s.integers[kIntPeriodComplete];
    // The count tells an amount entered as 0 from one not entered: the first is used as given, the
    // second leads to the fixed amount.
    sp.amountGiven = s.amountCounts[kAmountGiven] != 0;
    sp.amount = s.amounts[kAmountGiven];
    list.push_back(std::move(sp));
  }
  if (saved) RestoreSectionCtx(&saved);
  return list;
}

// The e-filing field codes carry the prefix "PAR" while the supported
// persons are written; the prefix before is put back on every way out.
class ParPrefix {
 public:
  explicit ParPrefix(bool active) : previous_(TiaCodePrefix), active_(active) {
    if (active_) TiaCodePrefix = "PAR";
  }
  ~ParPrefix() {
    if (active_) TiaCodePrefix = previous_;
  }
  // A copy would put the prefix back a second time, when the copy itself ends.
  ParPrefix(const ParPrefix&) = delete;
  ParPrefix& operator=(const ParPrefix&) = delete;

 private:
  const char* previous_;
  bool active_;
};

}  // namespace

// Returns the days of the period, both ends included, after cutting it to the three years; a part
// pointer may be null. An unreadable date or an end before the start gives 0 with every part
// empty. In a tax year that is not a leap year, 1 July of the year before to 30 June gives 184
// days before, 181 in the year, 0 after, and returns 365.
int32_t SplitPeriodByYear(const char* start, const char* end, PeriodPart* before, PeriodPart* in, PeriodPart* after) {
  PeriodPart* parts[3] = {before, in, after};
  for (PeriodPart* part : parts) {
    if (!part) continue;
    part->start[0] = part->end[0] = '\0';
    part->days = 0;
  }
  DateValue first = DateValue::FromText(start);
  DateValue last = DateValue::FromText(end);
  if (!first.IsValid() || !last.IsValid()) return 0;

  const uint16_t year = static_cast<uint16_t>(TaxYear);
  const DateValue lowest = DateValue::FromParts(1, 1, static_cast<uint16_t>(year - 1));
  const DateValue highest = DateValue::FromParts(31, 12, static_cast<uint16_t>(year + 1));
  if (first.dayNumber < lowest.dayNumber) first = lowest;
  if (last.dayNumber > highest.dayNumber) last = highest;
  // Taken as a signed difference, so that an end before the start, or a period wholly outside the
  // three years, comes out at 0 or less instead of wrapping.
  const int64_t total = static_cast<int64_t>(last.dayNumber) - first.dayNumber + 1;
  if (total <= 0) return 0;

  for (int k = 0; k < 3; ++k) {
    PeriodPart* part = parts[k];
    if (!part) continue;
    const uint16_t y = static_cast<uint16_t>(year - 1 + k);
    const DateValue yearStart = DateValue::FromParts(1, 1, y);
    const DateValue yearEnd = DateValue::FromParts(31, 12, y);
    // Year 0000 marks an end of the part that is only the year's boundary; a real start or end in
    // that year replaces it. A year the period does not touch gets these texts too, so callers
    // must look at days before using them.
    std::snprintf(part->start, sizeof part->start, "01-01-0000");
    std::snprintf(part->end, sizeof part->end, "31-12-0000");
    if (first.year == y) first.Format(part->start, sizeof part->start, "dmY", '-', 0);
    if (last.year == y) last.Format(part->end, sizeof part->end, "dmY", '-', 0);
    const uint32_t from = std::max(first.dayNumber, yearStart.dayNumber);
    const uint32_t to = std::min(last.dayNumber, yearEnd.dayNumber);
    // The comparison comes first because both numbers are unsigned: a year outside the period
    // would otherwise wrap to a huge count.
    part->days = to >= from ? static_cast<int32_t>(to - from + 1) : 0;
  }
  return static_cast<int32_t>(total);
}

void CalcQueDependants(uint32_t flags) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[person];
  // Leaves before anything is reset, so the counts and the total in the results stay as they were.
  if (!MayClaim(p)) return;
  ReturnJurisdictionScope quebec(kQuebec);
  // The prefix applies to the e-file total and groups only; with the return flag alone the field
  // codes keep the prefix they had.
  ParPrefix prefix((flags & (kQueDependantsEfileTotal | kQueDependantsEfileGroups)) != 0);
  const bool print = (flags & kQueDependantsPrint) != 0;
  const bool efileReturn = (flags & kQueDependantsEfileReturn) != 0;
  const bool efileGroups = (flags & kQueDependantsEfileGroups) != 0;
  int64_t* r = p.results;

  // The counts are made again by every call.
  r[kResCountSupportedRelativesQualifyingAge] = 0;
  r[kResCountSupportedPeriodsComplete] = 0;
  r[kResEntry216] = 0;

  bool pageOpen = false;
  // Opened by the first amount that needs it, so a run without amounts leaves no empty page and
  // the page counts rise at most once a call.
  auto openPage = [&] {
    if (!print || pageOpen) return;
    pageOpen = true;
    BeginPage("A44", 0, 0);
    ++p.QueSupportedPersonsPageCount;
    // A schedule of the Quebec cover's second group (page K04).
    p.QueSchedulePageCount2 += 1;
    PutCertificationNumber(7000, kQuebec);
    PutAddressText(3, kAddressWidth, false, true);
    PutText(4, p.IdTexts[kIdTextPostCode] ? p.IdTexts[kIdTextPostCode] : "");
  };

  int32_t n = 0;
  int64_t total = 0;
  bool anyAmount = false;
  for (const SupportedPerson& sp : ReadSupportedPersons(person)) {
    if (n >= kMaxSupportedPersons) break;
    const int32_t i = n;
    const DateTextInfo* birth = ParseDateText(sp.birthDate.c_str());
    // Without a readable birth date the age is not known: the relative
    // does not qualify by age.
    const int32_t age = birth->valid ? TaxYear - birth->year : 0;
    // Any text in the infirmity slot counts as an infirmity; its content is not looked at.
    const bool qualifies = Qualifies(sp.relationship, age, !sp.infirmity.empty());

    PeriodPart before{}, inYear{}, after{};
    int32_t period = SplitPeriodByYear(sp.startDate.c_str(), sp.endDate.c_str(), &before, &inYear, &after);
    if (period == 0) before.days = inYear.days = after.days = 0;

    int32_t complete = 0;
    // Without a given amount the entry goes on here, and the day tests are made when the fixed
    // amount is chosen. A given amount has to pass them now.
    if (!sp.amountGiven)
      complete = 1;
    else
      complete = inYear.days >= kDaysInYearNeeded && period >= kFullPeriodDays ? 1 : 0;
    // A period still running can be declared complete. With a given amount and 275 days, all in
    // the tax year, complete goes from 0 to 1 and the period is raised to 365. This must come
    // before the fixed amount is chosen, which tests the raised period.
    if (period < kFullPeriodDays && sp.periodComplete == 1) {
      ++complete;
      period = kFullPeriodDays;
    }

    // These three results count the entries that fail a test, and one entry can raise all of them.
    // They are raised before the entry is skipped, so that refused entries are counted.
    if (!qualifies) ++r[kResCountSupportedRelativesQualifyingAge];
    if (complete == 0) ++r[kResCountSupportedPeriodsComplete];
    if (inYear.days < kDaysInYearNeeded) ++r[kResEntry216];

    if (!qualifies || complete == 0 || sp.relationship == 20) continue;
    int64_t amount = 0;
    if (sp.amountGiven)
      amount = sp.amount;
    else if (inYear.days >= kDaysInYearNeeded && period >= kFullPeriodDays)
      amount = YearParams.QueSupportedPersonAmount;
    // The override line follows the place, not the entry: 776 for the first, 777 for the second.
    GetLineOverride(kForm20000, kFirstAmountLine + i, &amount);
    total += amount;
    // Set even when the amount is 0, so that the user's total is still looked up below.
    anyAmount = true;

    // The 365 days are completed after the run: the return says so.
    int64_t completedLater = amount != 0 && period >= kFullPeriodDays &&
                                     CountDaysInclusive(sp.startDate.c_str(), RunDateText) <= kFullPeriodDays - 1 &&
                                     sp.periodComplete == 1
                                 ? 1
                                 : 0;
    GetLineOverride(kForm128000, 100 * i + 40, &completedLater);

    // Leaves before the place is taken, so the next entry uses the same field numbers.
    if (amount == 0) continue;
    openPage();
    if (completedLater != 0) {
      if (efileReturn) PutMark(static_cast<uint16_t>(8400 + i));
      if (print) PutMark(static_cast<uint16_t>(100 * i + 40));
    }
    // In the groups the fields have the same numbers for both persons, so the segment naming the
    // person goes before them. The page and the return use numbers shifted by the place instead.
    if (efileGroups) {
      const bool child = sp.relationship == 16 || sp.relationship == 17 || sp.relationship == 21 ||
                         sp.relationship == 22;
      CallHook(OutputPhaseHooks.writeTaxpayerSegments, "PAR", sp.birthDate.c_str(), sp.lastName.c_str(),
               sp.firstName.c_str(), sp.sin.c_str(), nullptr, nullptr, nullptr, child ? "4" : "3", true);
      // Each part is capped at 365, as a full leap year would give 366.
      PutSmallNumber(24, std::min(before.days, kFullPeriodDays));
      PutSmallNumber(26, std::min(inYear.days, kFullPeriodDays));
      PutSmallNumber(28, std::min(after.days, kFullPeriodDays));
      if (completedLater != 0) PutMark(40);
      PutAmount(42, amount);
    } else if (print || efileReturn) {
      PutText(static_cast<uint16_t>(8101 + i), sp.lastName.c_str());
      PutText(static_cast<uint16_t>(8121 + i), sp.firstName.c_str());
      PutSinText(static_cast<uint16_t>(8141 + i), sp.sin.c_str());
      if (print) {
        PutCodedValue(static_cast<uint16_t>(7641 + i), kRelationshipList, static_cast<uint16_t>(sp.relationship));
        PutText(static_cast<uint16_t>(8181 + i), sp.birthDate.c_str());
      }
    }
    if (print) {
      const PeriodPart* parts[3] = {&before, &inYear, &after};
      // The end field is the start field plus 2, and the second person's texts lie one higher: the
      // year before uses 60 and 62, then 61 and 63. The day fields go down by 6 instead, from 767
      // to 761.
      const uint16_t startFields[3] = {60, 50, 70};
      const uint16_t dayFields[3] = {767, 768, 769};
      for (int k = 0; k < 3; ++k) {
        if (parts[k]->days == 0) continue;
        PutText(static_cast<uint16_t>(startFields[k] + i), parts[k]->start);
        PutText(static_cast<uint16_t>(startFields[k] + 2 + i), parts[k]->end);
        PutSmallNumber(static_cast<uint16_t>(dayFields[k] - 6 * i), parts[k]->days);
      }
      // Three marks a person, 771 to 773 and then 774 to 776, set from the real days and not from
      // a period raised to 365. With 150 days before and 215 in the year, the first mark is set
      // for 183 to 364 days and the third because two neighbouring years reach 365.
      const uint16_t markBase = static_cast<uint16_t>(771 + 3 * i);
      PutMarkByOverride(markBase, kForm20000,
                        inYear.days >= kDaysInYearNeeded && inYear.days < kFullPeriodDays ? 1 : 0);
      PutMarkByOverride(static_cast<uint16_t>(markBase + 1), kForm20000, inYear.days >= kFullPeriodDays ? 1 : 0);
      PutMarkByOverride(static_cast<uint16_t>(markBase + 2), kForm20000,
                        before.days + inYear.days >= kFullPeriodDays || inYear.days + after.days >= kFullPeriodDays
                            ? 1
                            : 0);
      PutAmount(static_cast<uint16_t>(8421 + i), amount);
    }
    if (efileReturn) PutAmount(static_cast<uint16_t>(8421 + n), amount);
    // Reached only by an entry with an amount, which is what makes the limit of two count accepted
    // persons.
    ++n;
  }

  // The user's total replaces or adjusts the computed one, once.
  if (anyAmount) GetLineOverride(kForm28000, kTotalLine, &total);
  // A total given by the user can be the only amount there is; the page is then opened here, as no
  // entry opened it.
  if (total != 0) {
    openPage();
    if (print) {
      PutDateOrToday(80);
      PutDateOrToday(81);
    }
    if ((flags & (kQueDependantsPrint | kQueDependantsEfileTotal)) != 0) PutAmount(48, total);
  }
  // Stored on every run that gets this far, so a total of 0 replaces one from an earlier run.
  r[kResQueSupportedPersonsCredit] = total;
}
