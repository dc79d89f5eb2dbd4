/*
 * Works out the Quebec drug insurance premium of the current person, plus the spouse's premium
 * when that person carries it, and prints or files form 31000. outQueDrugInsurance clears
 * QueDrugState, settles who files jointly, has SettleMonths mark exempt months and reasons, turns
 * the marks into counts, and then decides who pays and who carries. ComputeLines works the form
 * from the incomes, the year's parameters and the user's overrides, and Output writes it by the
 * mode flags. The order matters: counts come before codes, codes before payable, payable before
 * joint, and all of it before ComputeLines, which reads the counts and joint from QueDrugState.
 */
#include "quebec/schedules/quedruginsurance.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "calc/codelists.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/outputmode.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"

// Indexed by person slot, not by current person and spouse. Both entries are cleared at the start
// of each outQueDrugInsurance call and keep their values after it, so they describe the last call.
QueDrugPersonState QueDrugState[2];

namespace {

constexpr int32_t kForm31000 = 31000;
// The month counts are overridden as whole numbers: the count base.
constexpr int32_t kForm31000Counts = 131000;
constexpr int32_t kSectionDrugInsurance = 93;
constexpr int32_t kSectionRelatedParty = 3;
constexpr int32_t kSectionMedical = 145;
constexpr uint16_t kVarSituation = 13414;
constexpr uint16_t kVarMonths = 13416;
constexpr uint16_t kVarMedLastDate = 11002;
constexpr int kSlotDrugInsur = 0;     // "Drug-Insur", integer slot
constexpr int kSlotFileJointly = 1;   // "File-Jointly", integer slot
constexpr int kSlotRelatedParty = 2;  // "RelatedParty", integer slot of section 3
constexpr int32_t kCodeList4 = 4;
// Reasons are indexed by their situation number, 1 to 30, so the list needs 31 places and index 0
// stays unused.
constexpr int32_t kListSizeReasons = 31;
constexpr int32_t kMonths = 12;
constexpr int32_t kHalfYear = 6;
constexpr int32_t kAdultAge = 18;
constexpr uint32_t kStatusBeforeYear = 1;
constexpr uint32_t kStatusInYear = 2;
constexpr uint32_t kProvinceQuebec = 1;
// A mask: one matching bit of ResidencyFlags is enough. Bit 0x02 is not part of it.
constexpr uint8_t kNotQuebecResident = 0x1d;
constexpr uint32_t kPreBankruptcyReturn = 1;
constexpr uint32_t kTrusteeReturn = 3;
constexpr int kDisplayDrugInsurance = 3;
constexpr int kKeyA23PageCount = 96 * 4;
constexpr int64_t kEfileAmountLimit = 99'999'999'99;
constexpr size_t kReasonTextFiled = 55;
// One month's share of a yearly premium. Multiplied by 12 exempt months it gives the whole
// premium.
constexpr double kTwelfth = 0.08333333333333333;

// "Drug-Insur" situations.
constexpr int32_t kCoveredGroupPlan = 11;
constexpr int32_t kCoveredByMonths = 13;
constexpr int32_t kCoveredOther = 20;
constexpr int32_t kCoveredBySituation = 23;
// Counts only for a person whose status changed in the year: without this situation such a
// person's joint filing choice is ignored.
constexpr int32_t kChangeFileJointly = 12;

// Reason codes of code list 4.
constexpr int32_t kCodeGroupPlan = 14;
constexpr int32_t kCodeOtherPlan = 16;
constexpr int32_t kCodeReason3 = 18;
constexpr int32_t kCodeSpouseCarries = 20;
constexpr int32_t kCodeUnder18 = 22;
constexpr int32_t kCodeIndian = 24;
constexpr int32_t kCodeReason7 = 26;
constexpr int32_t kCodeNotResident = 30;
constexpr int32_t kCodeLowIncomeSingle = 32;
constexpr int32_t kCodeLowIncomeCouple = 34;

// Flags.
constexpr uint32_t kPrint = 0x01;
constexpr uint32_t kCover = 0x04;
constexpr uint32_t kEfile = 0x08;
constexpr uint32_t kEfileSpouse = 0x40;
constexpr uint16_t kSummaryOffset = 2100;

// Every value other than 1 means slot 0, so the index stays within the two slots.
PersonRecord& Slot(int32_t s) { return PersonSlots[s == 1 ? 1 : 0]; }
bool SpouseForYear(const PersonRecord& p) { return p.jointClaim != 0; }
// Can be negative. Callers floor it at zero for each person before adding, so one spouse's loss
// does not lower the other's income.
int64_t FormIncome(const PersonRecord& p) {
  return p.results[kResOptionalReturnNetIncome] + p.results[kResQueFamilyCreditIncome];
}
bool Bankrupt(const PersonRecord& p) {
  const uint32_t kind = p.IdNumbers[kIdValueBankruptcy];
  return kind == kPreBankruptcyReturn || kind == kTrusteeReturn;
}
bool Display(const PersonRecord& p) { return p.DisplayFlags[kDisplayDrugInsurance - 1] == 1; }

// The date parts of a dd-mm-yyyy text (0 when it cannot be read).
int32_t MonthOf(const char* date) { return ParseDateText(date)->month; }
int32_t DayOf(const char* date) { return ParseDateText(date)->day; }

// A month count under the user's override of (form 31000, line), as whole
// months, within 0 and cap.
int32_t MonthCount(int32_t line, int32_t count, int32_t cap) {
  // The default is offered in hundredths, but an override comes back as a whole number. Without an
  // override the scaled value is therefore replaced by the plain count. With cap 6, an override of
  // 9 gives 6 and one of -3 gives 0.
  int64_t value = static_cast<int64_t>(count) * 100;
  if (!GetLineOverride(kForm31000Counts, line, &value)) value = count;
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, cap));
}

struct SectionEntry {
  bool present = false;
  int32_t situation = 0;
  int32_t fileJointly = 0;
};

// Reads the first instance of the section only and copies its values, since SectionValues is
// shared and the next GetSection refills it. It also leaves that instance as the current one,
// which ForEachValue relies on.
SectionEntry DrugSection(int32_t slot) {
  SectionEntry e;
  if (Slot(slot).sectionCounts[kSectionDrugInsurance] == 0) return e;
  if (!GetSection(slot, kSectionDrugInsurance, kSectionFirst)) return e;
  e.present = true;
  e.situation = SectionValues.integers[kSlotDrugInsur];
  e.fileJointly = SectionValues.integers[kSlotFileJointly];
  return e;
}

// Calls f with every value of the repeated integer variable code of the
// section instance found last.
template <typename F>
void ForEachValue(int32_t slot, uint16_t code, F f) {
  // The first read restarts at the beginning of the section and the later ones continue from
  // there. Leaving out the restart would resume wherever the previous search stopped. No other
  // section may be looked up between DrugSection and this loop.
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, code, mode); mode = kFieldInSection)
    f(CurrentField.integer);
}

bool HasRelatedPartyChoice1(int32_t slot) {
  if (Slot(slot).sectionCounts[kSectionRelatedParty] == 0) return false;
  // Walks the instances until one holds choice 1. This moves the current section, so section 93
  // has to be looked up again afterwards.
  for (bool found = GetSection(slot, kSectionRelatedParty, kSectionFirst); found;
       found = GetSection(slot, kSectionRelatedParty, kSectionNext)) {
    if (SectionValues.integers[kSlotRelatedParty] == 1) return true;
  }
  return false;
}

// Counts distinct reasons, including those that have no mark or text of their own. The full-year
// codes are given only when this is 1.
int32_t ReasonCount(const QueDrugPersonState& s) {
  int32_t n = 0;
  for (int32_t i = 0; i < kListSizeReasons; ++i) n += s.reasons[i] != 0;
  return n;
}

// Step 2: exempt months, reason flags and the code of one person slot.
void SettleMonths(int32_t slot, int64_t familyIncome) {
  QueDrugPersonState& s = QueDrugState[slot];
  const PersonRecord& p = Slot(slot);
  const YearParameters& y = YearParams;
  const bool spouse = SpouseForYear(p);
  // The number of exempt months that the one-reason test in outQueDrugInsurance expects to find.
  // It stays 12 unless a branch below sets it to 0.
  s.months = kMonths;

  // reasonCode holds one code and a later assignment replaces an earlier one, so the order of
  // these tests is a ranking. A single adult of low income who does not live in Quebec ends with
  // 30, not 32. An income equal to the threshold still qualifies.
  if (!spouse && p.results[kResQueFamilyCreditIncome] <= y.QueDrugSingleThreshold && p.status == 0 &&
      p.age >= kAdultAge)
    s.reasonCode = kCodeLowIncomeSingle;
  // Both spouses must be without a status change, and the test uses the income of the two
  // together.
  if (spouse && p.status == 0 && Slot(1 - slot).status == 0 && familyIncome <= y.QueDrugCoupleThreshold)
    s.reasonCode = kCodeLowIncomeCouple;
  if (!spouse && p.age < kAdultAge) s.reasonCode = kCodeUnder18;
  if (p.IdNumbers[kIdValueIndian] != 0) {
    s.reasonCode = kCodeIndian;
    s.months = 0;
  }

  // A status change: before the year nothing is due; in the year the
  // months after the change are exempt.
  int32_t limitMonth = kMonths;
  if (p.status == kStatusBeforeYear) {
    s.months = 0;
    limitMonth = 0;
  } else if (p.status == kStatusInYear) {
    // The month of the change itself is not exempt. A change in May marks June to December, and
    // one in December marks nothing and gives no reason. An unreadable date counts as month 0,
    // which marks the whole year.
    const int32_t m = std::clamp(MonthOf(p.statusChangeDateText), 0, kMonths);
    for (int32_t month = m + 1; month <= kMonths; ++month) s.exempt[month] = 1;
    if (m != kMonths) {
      s.deathMark = 1;
      s.reasons[10] = 1;
    }
    // One less than the month of the change, because the plan loop below adds one back. A change
    // in May gives 4, and a group plan then marks January to May, which together with June to
    // December fills the year. Without a change the limit is 12 and the min there keeps the loop
    // within the year.
    limitMonth = std::max(m - 1, 0);
  }

  const char* birth = p.IdTexts[kIdTextBirthDate];
  // Age is looked at only when there is no spouse for the year. A younger person with a spouse
  // gets no exemption from it.
  if (!spouse && p.age < kAdultAge) {
    for (int32_t month = 1; month <= kMonths; ++month) s.exempt[month] = 1;
    s.reasons[4] = 1;
  } else if (!spouse && p.age == kAdultAge) {
    // The birth month counts as exempt: someone turning 18 in April is exempt from January to
    // April and liable from May. An unreadable birth date gives month 0, so no month is marked and
    // no reason is set.
    const int32_t birthMonth = std::clamp(MonthOf(birth), 0, kMonths);
    for (int32_t month = 1; month <= birthMonth; ++month) s.exempt[month] = 1;
    if (birthMonth > 0) s.reasons[4] = 1;
  }

  if (p.IdNumbers[kIdValueProvResidence] != kProvinceQuebec || (p.ResidencyFlags & kNotQuebecResident) != 0) {
    s.reasonCode = kCodeNotResident;
    s.months = 0;
  }

  // This call also selects the section whose repeated values the two ForEachValue loops below
  // read, so it must stay ahead of them.
  const SectionEntry e = DrugSection(slot);
  if (e.present) {
    // These two situations set a single reason each and mark the months themselves. The two in the
    // next branch take their reasons, and for situation 13 their months, from the user's lists.
    if (e.situation == kCoveredGroupPlan || e.situation == kCoveredOther) {
      for (int32_t month = 1; month <= std::min(limitMonth + 1, kMonths); ++month) s.exempt[month] = 1;
      s.reasons[e.situation == kCoveredGroupPlan ? 1 : 19] = 1;
    } else if (e.situation == kCoveredBySituation || e.situation == kCoveredByMonths) {
      // Situations outside 1 to 30 and months outside 1 to 12 are not ours
      // to index: they are passed over.
      ForEachValue(slot, kVarSituation, [&](int32_t v) {
        if (v >= 1 && v < kListSizeReasons) s.reasons[v] = 1;
      });
      if (e.situation == kCoveredBySituation) {
        for (int32_t month = 1; month <= kMonths; ++month) s.exempt[month] = 1;
      } else {
        ForEachValue(slot, kVarMonths, [&](int32_t v) {
          if (v >= 1 && v <= kMonths) s.exempt[v] = 1;
        });
      }
    }
  }

  // Someone who turns 18 on 1 December is liable for that whole month, so the birth month rule
  // above goes one month too far. It leaves January to November exempt. The line has to follow
  // that loop, which would set the mark again.
  if (!spouse && p.age == kAdultAge && DayOf(birth) == 1 && MonthOf(birth) == kMonths) s.exempt[kMonths] = 0;
}

// Form 31000 lines of the last calculation, for the output.
struct DrugLines {
  int64_t line36, line37, line40, line41, line42, line44, line46, line48;
  int64_t base, addition, premium;
  double rate;
  bool firstBracket;
  int64_t line84, line85, line86, line90, line91, line92, line93, line97, line98;
  int64_t reductionFirst, reductionSecond, reductionTotal, maximumLeft;
  int64_t otherReductionFirst, otherReductionSecond, otherReductionTotal, otherMaximumLeft;
};

// Passes a computed amount through the user's override of that form line. Since each later line is
// built from the returned value, an override carries on down the form.
int64_t Line(int32_t line, int64_t amount) {
  GetLineOverride(kForm31000, line, &amount);
  return amount;
}

// The premium after the exempt months of a person: line 85 (the exempt
// part), line 86 and the yearly maximum less the monthly reductions.
void Reduce(int64_t premium, const QueDrugPersonState& s, int64_t* exemptPart, int64_t* rest, int64_t* first,
            int64_t* second, int64_t* left) {
  // Example with a premium of 600.00, 2 exempt months in the first half and 1 in the second: 3/12
  // of it, 150.00, is exempt and 450.00 remains. If the monthly rates were 50.00 and 60.00 and the
  // yearly maximum 700.00, the maximum left would be 700.00 - 160.00 = 540.00.
  const YearParameters& y = YearParams;
  *exemptPart = ApplyRate(premium, s.exemptTotal * kTwelfth);
  *rest = FloorAtZero(premium - *exemptPart);
  *first = s.exemptFirst * y.QueDrugMonthRate1;
  *second = s.exemptSecond * y.QueDrugMonthRate2;
  *left = FloorAtZero(y.QueDrugYearMaximum - (*first + *second));
}

// Reads the exempt counts and joint from QueDrugState, so it may run only after these are settled.
// Each line is overridden before the next one uses it.
DrugLines ComputeLines(int32_t self, int32_t other) {
  const YearParameters& y = YearParams;
  const PersonRecord& p = Slot(self);
  const bool spouse = SpouseForYear(p);
  DrugLines l{};
  l.line36 = Line(36, FloorAtZero(FormIncome(p)));
  l.line37 = spouse ? FloorAtZero(FormIncome(Slot(other))) : 0;
  if (l.line37 > kEfileAmountLimit) Slot(self).EfileReasons[kEfileQuebec][kReasonCertainAmountsExceedMaximumAllowed] += 1;
  l.line37 = Line(37, l.line37);
  l.line40 = Line(40, l.line36 + l.line37);
  l.line41 = Line(41, spouse ? y.QueDrugCoupleThreshold : y.QueDrugSingleThreshold);
  const int32_t children = QueChildCount;
  int64_t line42 = 0, line44 = 0;
  if (spouse && children == 1) line42 = y.QueDrugCoupleOneChild;
  if (spouse && children >= 2) line42 = y.QueDrugCoupleChildren;
  if (!spouse && children == 1) line44 = y.QueDrugSingleOneChild;
  if (!spouse && children >= 2) line44 = y.QueDrugSingleChildren;
  l.line42 = Line(42, line42);
  l.line44 = Line(44, line44);
  l.line46 = Line(46, l.line41 + l.line42 + l.line44);
  l.line48 = Line(48, FloorAtZero(l.line40 - l.line46));

  // An amount equal to the bracket limit still belongs to the first bracket. The choice also
  // decides which line number takes the override of the premium, 83 or 283, and which fields
  // Output fills.
  l.firstBracket = l.line48 <= y.QueDrugFirstBracket;
  if (l.firstBracket) {
    l.base = 0;
    l.rate = spouse ? y.QueDrugRateCouple1 : y.QueDrugRateSingle1;
    l.premium = Line(83, std::min(ApplyRate(l.line48, l.rate), y.QueDrugPremiumCap));
  } else {
    l.base = y.QueDrugFirstBracket;
    l.rate = spouse ? y.QueDrugRateCouple2 : y.QueDrugRateSingle2;
    l.addition = spouse ? y.QueDrugAddCouple2 : y.QueDrugAddSingle2;
    l.premium = Line(283, std::min(ApplyRate(l.line48 - l.base, l.rate) + l.addition, y.QueDrugPremiumCap));
  }

  const QueDrugPersonState& own = QueDrugState[self];
  l.line84 = Line(84, l.premium);
  int64_t exemptPart = 0, rest = 0;
  Reduce(l.line84, own, &exemptPart, &rest, &l.reductionFirst, &l.reductionSecond, &l.maximumLeft);
  l.reductionTotal = l.reductionFirst + l.reductionSecond;
  l.line85 = Line(85, exemptPart);
  l.line86 = Line(86, FloorAtZero(l.line84 - l.line85));
  // The person owes the lower of two results: the premium less its exempt share, and the yearly
  // maximum less the monthly reductions.
  l.line90 = Line(90, std::min(l.line86, l.maximumLeft));

  const QueDrugPersonState& theirs = QueDrugState[other];
  l.line91 = Line(91, own.joint ? l.premium : 0);
  Reduce(l.line91, theirs, &exemptPart, &rest, &l.otherReductionFirst, &l.otherReductionSecond, &l.otherMaximumLeft);
  l.otherReductionTotal = l.otherReductionFirst + l.otherReductionSecond;
  l.line92 = Line(92, exemptPart);
  l.line93 = Line(93, FloorAtZero(l.line91 - l.line92));
  l.line97 = Line(97, std::min(l.line93, l.otherMaximumLeft));
  l.line98 = Line(98, l.line90 + l.line97);
  GetLineOverride(kFormTP1, 447, &l.line98);
  return l;
}

void Mark(bool on, uint16_t field) {
  if (on) PutMark(field);
}

// Marks 50 to 59 (or 64 to 73) of a person's situation.
void SituationMarks(const QueDrugPersonState& s, uint16_t first, uint16_t off) {
  // Reasons 1 and 19 share the first mark, 2 to 9 take the next eight, and the listed others share
  // the tenth. Reason 4 thus goes to field 53 for the person and 67 for the spouse, plus the
  // offset on the cover.
  Mark(s.reasons[1] || s.reasons[19], static_cast<uint16_t>(first + off));
  for (int r = 2; r <= 9; ++r) Mark(s.reasons[r] != 0, static_cast<uint16_t>(first + off + r - 1));
  const bool other = s.reasons[10] || s.reasons[22] || s.reasons[24] || s.reasons[26] || s.reasons[28] ||
                     s.reasons[29] || s.reasons[30];
  Mark(other, static_cast<uint16_t>(first + 9 + off));
}

void ReasonSegment(const char* code, const QueDrugPersonState& s) {
  const char* text = QueDrugReasonText(s);
  if (!*text) return;
  // Cuts the text to 55 characters for filing. A person without a reason text gets no segment,
  // because the empty text has already returned.
  char filed[kReasonTextFiled + 1];
  std::snprintf(filed, sizeof filed, "%s", text);
  WriteX12Segment(kSegTIA, code, "", filed, nullptr);
}

void Output(uint32_t flags, int32_t self, int32_t other, const DrugLines& l) {
  PersonRecord& p = Slot(self);
  const QueDrugPersonState& own = QueDrugState[self];
  const QueDrugPersonState& theirs = QueDrugState[other];
  const bool print = (flags & kPrint) != 0;
  const bool cover = (flags & kCover) != 0;
  const bool efile = (flags & kEfile) != 0;
  const bool efileSpouse = (flags & kEfileSpouse) != 0;
  // Printing wins over the cover: with both flags set the fields keep their plain numbers.
  const uint16_t off = cover && !print ? kSummaryOffset : 0;
  auto F = [off](int field) { return static_cast<uint16_t>(field + off); };
  const bool spouse = SpouseForYear(p);

  // Global state for the segments written below, cleared at the end of the function. A return
  // added in between would leave the prefix on later segments.
  if (efile || efileSpouse) TiaCodePrefix = "K";

  if (print) {
    BeginPage("A23", 0, 0);
    SetKeyWord(p.keyArea, kKeyA23PageCount, KeyWord(p.keyArea, kKeyA23PageCount) + 1);
    // The form page is counted each time it is printed, but the schedule pages only when there is
    // a premium to pay or to carry. A form shown by the display flag alone does not add to them.
    if (own.payable || own.joint) p.QueSchedulePageCount2 += 1;
    PutCertificationNumber(7000, 1);
  }

  // Lines 36 to 48.
  if (print) {
    PutAmount(F(36), l.line36);
    PutAmount(F(40), l.line40);
  }
  if (print || cover) {
    PutAmount(F(37), l.line37);
    PutAmountAlways(F(48), l.line48);
  }
  if (print || cover || efile) {
    PutAmount(F(41), l.line41);
    PutAmount(F(44), l.line44);
  }
  if (print || cover || efileSpouse) PutAmount(F(42), l.line42);
  if (print) PutAmount2Always(F(46), 246, l.line46);

  // The person's situation.
  if ((own.payable || (print && Display(p)) || own.fileJointly) && (print || cover || (l.line48 != 0 && efile))) {
    SituationMarks(own, 50, off);
    if (efile) ReasonSegment("K591", own);
    PutSmallNumber(F(60), own.exemptFirst);
    PutSmallNumber(F(61), own.exemptSecond);
    // The spouse's reason text goes out with the person's own e-file part, while the spouse's
    // marks and month counts wait for the spouse flag below.
    if (efile && own.joint && *QueDrugReasonText(theirs)) ReasonSegment("K731", theirs);
    if (print || cover) PutSmallNumber(F(62), own.exemptTotal);
    if (print)
      for (int m = 1; m <= kMonths; ++m) Mark(own.exempt[m] != 0, static_cast<uint16_t>(100 + m));
  }

  if (print) BeginPage("A24", 0, 0);

  // The spouse's situation.
  if ((own.joint || (print && Display(p))) && (print || cover || (l.line48 > 0 && efileSpouse))) {
    SituationMarks(theirs, 64, off);
    PutSmallNumber(F(74), theirs.exemptFirst);
    PutSmallNumber(F(75), theirs.exemptSecond);
    if (print || cover) PutSmallNumber(F(76), theirs.exemptTotal);
    if (print)
      for (int m = 1; m <= kMonths; ++m) Mark(theirs.exempt[m] != 0, static_cast<uint16_t>(200 + m));
  }

  // Turns the rate into a percentage with two decimals: a rate of 0.0625 gives 625, shown as 6.25.
  const int64_t ratePercent = ApplyRate(100'00, l.rate);
  if (efileSpouse && l.line48 != 0) PutAmount(801, ratePercent);

  if (print) {
    // The four combinations of bracket and family have their own blocks of fields. The premium
    // goes to 83 for a single person and 383 for a couple in the first bracket, and to 283 and 483
    // in the second.
    const uint16_t b = l.firstBracket ? (spouse ? 300 : 0) : (spouse ? 400 : 200);
    const int64_t taxed = l.line48 - l.base;
    PutAmountAlways(static_cast<uint16_t>(77 + b), l.line48);
    PutAmount(static_cast<uint16_t>(79 + b), taxed);
    PutAmount(static_cast<uint16_t>(81 + b), ApplyRate(taxed, l.rate));
    if (!l.firstBracket) PutAmount(static_cast<uint16_t>(82 + b), l.addition);
    PutText(static_cast<uint16_t>(80 + b), FormatRate(l.rate, 8));
    PutAmountAlways(static_cast<uint16_t>(83 + b), l.premium);
  }
  if ((efile || efileSpouse) && l.line48 != 0) {
    // The base and addition go to different fields by family: a single person's with the e-file
    // flag, a couple's with the spouse flag when the e-file flag is not set.
    if (!spouse && efile) {
      PutAmount(78, l.base);
      PutAmount(80, ratePercent);
      PutAmount(82, l.addition);
    } else if (spouse && !efile) {
      PutAmount(781, l.base);
      PutAmount(821, l.addition);
    }
  }

  // The person's premium.
  if (own.payable || own.fileJointly) {
    if (print || cover || efile) PutAmountAlways(F(84), l.line84);
    if (print) PutAmount(284, l.line84);
    if (print || (l.line48 != 0 && efile)) PutAmountAlways(85, l.line85);
    if (print) {
      PutSmallNumber(851, own.exemptTotal);
      PutAmount(90, l.line86);
      PutSmallNumber(8700, own.exemptFirst);
      PutSmallNumber(8701, own.exemptSecond);
      PutAmount(870, l.reductionFirst);
      PutAmount(8710, l.reductionSecond);
      PutAmount(880, l.reductionTotal);
      PutAmount(89, l.maximumLeft);
      PutAmount(290, l.line90);
    }
    if (print || (l.line48 != 0 && efile)) PutAmount(88, l.reductionTotal);
  }

  // The spouse's premium carried.
  if (own.joint) {
    if (print || cover || (l.line48 != 0 && efileSpouse)) PutAmountAlways(F(91), l.line91);
    if (print) PutAmount(291, l.line91);
    if (print || (l.line48 != 0 && efileSpouse)) PutAmount(92, l.line92);
    if (print) {
      PutSmallNumber(921, theirs.exemptTotal);
      PutAmount(97, l.line93);
      PutSmallNumber(9400, theirs.exemptFirst);
      PutSmallNumber(9401, theirs.exemptSecond);
      PutAmount(940, l.otherReductionFirst);
      PutAmount(9410, l.otherReductionSecond);
      PutAmount(950, l.otherReductionTotal);
      PutAmount(96, l.otherMaximumLeft);
      PutAmount(297, l.line97);
    }
    if (print || (l.line48 != 0 && efileSpouse)) PutAmount(95, l.otherReductionTotal);
  }

  if (print) {
    PutAmountAlways(F(98), l.line98);
    PutDateOrToday(500);
  } else if ((l.line48 != 0 && efile) || cover) {
    PutAmountAlways(F(98), l.line98);
  }
  if (efile || efileSpouse) TiaCodePrefix = "";
}

}  // namespace

// Never returns null: with no matching reason the text is empty, which ReasonSegment takes as
// nothing to write. The texts are literals and are not to be freed.
const char* QueDrugReasonText(const QueDrugPersonState& s) {
  // The first reason found, in this order, gives the text.
  struct ReasonText {
    int flag;
    const char* text;
  };
  static constexpr ReasonText kTexts[] = {
      {22, "Sejour a l'exterieur du Quebec"},
      {24, "Resident d'autre province, entreprise au Quebec"},
      {26, "Ressortissant francais etudiant"},
      {28, "Devenu resident d'une autre province"},
      {29, "Demenage au Quebec d'une autre province"},
      {30, "Immigrant ou Emigrant"},
  };
  // Reason 10 has two sources. SettleMonths sets it with deathMark for a status change in the
  // year, while a situation entered by the user sets it without.
  if (s.reasons[10]) return s.deathMark ? "Decede" : "Ressortissant etranger";
  for (const ReasonText& r : kTexts)
    if (s.reasons[r.flag]) return r.text;
  return "";
}

void outQueDrugInsurance(uint32_t flags) {
  const int32_t self = CurrentPerson == 1 ? 1 : 0;
  const int32_t other = 1 - self;
  const bool couple = CoupleFlag != 0;
  QueDrugState[0] = QueDrugPersonState{};
  QueDrugState[1] = QueDrugPersonState{};

  // Who files jointly for the spouse.
  if (couple && SpouseForYear(Slot(0))) {
    for (int32_t s = 0; s < 2; ++s) {
      const SectionEntry e = DrugSection(s);
      if (!e.present) continue;
      if (Slot(s).status == 0)
        QueDrugState[s].fileJointly = e.fileJointly == 1;
      else if (Slot(s).status == kStatusInYear)
        QueDrugState[s].fileJointly = e.fileJointly == 1 && e.situation == kChangeFileJointly;
    }
    // Two people cannot carry each other's premium, so slot 0 keeps the choice.
    if (QueDrugState[0].fileJointly && QueDrugState[1].fileJointly) QueDrugState[1].fileJointly = 0;
  }
  // Runs after the couple's rules and replaces their result for the current person, whatever the
  // status. It is also the way a person without a spouse can come to carry a premium.
  if (HasRelatedPartyChoice1(self)) {
    const SectionEntry e = DrugSection(self);
    if (e.present) QueDrugState[self].fileJointly = e.fileJointly == 1;
  }

  const int64_t familyIncome =
      FloorAtZero(FormIncome(Slot(0))) + (couple ? FloorAtZero(FormIncome(Slot(1))) : 0);
  // The other slot is settled only for a couple. Otherwise it keeps its cleared state, with no
  // months, reasons or code.
  SettleMonths(self, familyIncome);
  if (couple) SettleMonths(other, familyIncome);

  // Month counts: the current person's under lines 60 to 62, the other
  // person's under lines 74 to 76 (negative overrides count as none).
  for (int32_t s = 0; s < 2; ++s) {
    QueDrugPersonState& st = QueDrugState[s];
    int32_t first = 0, second = 0;
    // The halves are counted apart because Reduce applies a different monthly rate to each.
    // January to May exempt gives 5 and 0, and June to December gives 1 and 6.
    for (int32_t m = 1; m <= kMonths; ++m) (m <= kHalfYear ? first : second) += st.exempt[m] != 0;
    const int32_t lines = s == self ? 60 : 74;
    st.exemptFirst = MonthCount(lines, first, kHalfYear);
    st.exemptSecond = MonthCount(lines + 1, second, kHalfYear);
    // The default total is taken from the two counts after their overrides, so changing one half
    // changes the total unless the total has its own override.
    st.exemptTotal = MonthCount(lines + 2, st.exemptFirst + st.exemptSecond, kMonths);
  }

  // A person exempt for every month of the year for one reason only.
  for (int32_t s = 0; s < (couple ? 2 : 1); ++s) {
    const int32_t slot = s == 0 ? self : other;
    QueDrugPersonState& st = QueDrugState[slot];
    // A group plan for all 12 months as the only reason gives code 14. With a second reason, or
    // with 11 months, no code is given here and the person stays liable for the remaining months
    // unless SettleMonths set one.
    if (st.exemptTotal != st.months || ReasonCount(st) != 1) continue;
    if (st.reasons[1]) st.reasonCode = kCodeGroupPlan;
    if (st.reasons[19]) st.reasonCode = kCodeOtherPlan;
    if (st.reasons[3]) st.reasonCode = kCodeReason3;
    if (st.reasons[6]) st.reasonCode = kCodeIndian;
    if (st.reasons[7]) st.reasonCode = kCodeReason7;
    if (st.reasons[22]) st.reasonCode = kCodeNotResident;
  }

  // Who pays, and who carries the spouse's premium.
  for (int32_t s = 0; s < 2; ++s) {
    QueDrugPersonState& st = QueDrugState[s];
    // A reason code of any kind means that no premium is due from this person. A person exempt for
    // part of the year has no code and pays a reduced premium.
    st.payable = st.reasonCode == 0 && (s == 0 || couple);
    if (Bankrupt(Slot(s)) || Slot(s).status == kStatusBeforeYear) st.payable = 0;
  }
  if (couple) {
    // Only a premium the other person would have to pay can be carried, so payable must be settled
    // for both first. The carrier need not be payable. Code 20 then explains why the other pays
    // nothing.
    if (QueDrugState[0].fileJointly && QueDrugState[1].payable) {
      QueDrugState[0].joint = 1;
      QueDrugState[1].payable = 0;
      QueDrugState[1].reasonCode = kCodeSpouseCarries;
    } else if (QueDrugState[1].fileJointly && QueDrugState[0].payable) {
      QueDrugState[1].joint = 1;
      QueDrugState[0].payable = 0;
      QueDrugState[0].reasonCode = kCodeSpouseCarries;
    }
  } else if (QueDrugState[0].fileJointly) {
    QueDrugState[0].joint = 1;
  }
  // Comes after the carrying is decided, so that a bankrupt person does not end up with joint set.
  for (int32_t s = 0; s < 2; ++s)
    if (Bankrupt(Slot(s))) QueDrugState[s].joint = 0;

  const QueDrugPersonState& own = QueDrugState[self];
  if (!own.payable && own.reasonCode != 0) AddCode(self, kCodeList4, own.reasonCode);
  const bool shown = (flags & kPrint) != 0 && Display(Slot(self));
  // On this return none of the results below is written; they keep what they held before the call.
  // The display flag lets a print go on even when nothing is due.
  if (!own.payable && !own.joint && !shown) return;

  const DrugLines l = ComputeLines(self, other);
  int64_t* r = Slot(self).results;
  // Stored in every mode, including flags 0, before anything is written out.
  r[kQueLine447] = l.line98;
  r[kQueForm31000Line90PersonOwnDrug] = l.line90;
  r[kQueForm31000Line97SpousePremiumCarried] = l.line97;
  if (l.line98 != 0) {
    // Covered to the end of the year: the last day of the medical period,
    // or the year's end when none was given.
    char yearEnd[16];
    std::snprintf(yearEnd, sizeof yearEnd, "31/12/%04d", static_cast<int>(TaxYear));
    // Points at the year's end until a date is found, so a person without a medical section passes
    // the test below. A period that ends on 30 June does not, and the result then stays as it was.
    const char* last = yearEnd;
    if (Slot(self).sectionCounts[kSectionMedical] != 0 && GetField(self, kVarMedLastDate, kFieldRestart) &&
        CurrentField.text[0] != 0)
      last = CurrentField.text;
    // A copy of its own, so that the comparison does not depend on the shared field buffer.
    char lastCopy[kFieldTextCopy];
    std::snprintf(lastCopy, sizeof lastCopy, "%s", last);
    if (CompareDateTexts(lastCopy, yearEnd) >= 0) r[kResDrugInsurancePremium] = l.line98;
  }

  if (flags != 0) Output(flags, self, other, l);
}
