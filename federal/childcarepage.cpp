/*
 * Fills page S11 from amounts already held in the current person's results, so the child care
 * calculation must have run first. outChildCare opens the page, then reads the situation codes and
 * compares the spouses' incomes, which together decide whether group 1200 is written. The children
 * and the provider rows pass through the same eligibility test, so a provider row appears only for
 * a listed child. Section reading moves shared reader state, which WriteOtherSpouse saves and
 * restores around its search.
 */
#include "federal/childcarepage.h"

#include <algorithm>
#include <cstdint>

#include "calc/childcare.h"
#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr uint16_t kVarChildWeeks = 14002;  // Child-Weeks: weeks, companion the situation
constexpr int32_t kLastSituation = 13;      // codes above count as 13
constexpr int64_t kWeeksCap = 53;
constexpr int64_t kMonthsCap = 12;
constexpr int32_t kOlderChildAge = 17;

// Section 3, the related parties (the spouse records), and its slots.
constexpr int32_t kSectionRelated = 3;
// Slot numbers count within one value type: this 2 indexes the integers, while the first name's 2
// indexes the texts.
constexpr int kSlotRelatedParty = 2;  // RelatedParty (integer)
constexpr int kSlotFirstNameR = 2;    // FirstName.r (text)
constexpr int kSlotLastNameR = 3;     // LastName.r (text)
constexpr int kSlotSinR = 4;          // SIN.rp (text)
constexpr int32_t kRelatedSpouseEntered = 1;
constexpr int32_t kRelatedSpouseOther = 3;

// The situation of the other spouse as "Child-Weeks" gives it: weeks by
// situation code, negative weeks counting as 0 and codes above 13 as 13.
struct Situation {
  int64_t weeks[kLastSituation + 1] = {};
  // Kept apart from the weeks because an entry with zero weeks still ticks its mark and can open
  // part B.
  bool seen[kLastSituation + 1] = {};

  // The cap applies to the sum, not to each code: 30 weeks of code 1 and 30 of code 2 give 53.
  // Codes 0, 6 and 9 enter none of the four counts.
  int64_t W1() const { return std::min(weeks[1] + weeks[2] + weeks[3] + weeks[4] + weeks[5], kWeeksCap); }
  int64_t W2() const { return std::min(weeks[7] + weeks[8] + weeks[12], kWeeksCap); }
  // Weeks become months at four to one, with one week added first, so three spare weeks make a
  // month: 6 weeks give 7 / 4 = 1, 7 give 2, and 2 give 0. A full 52 weeks would give 13, hence
  // the cap.
  int64_t M1() const { return std::min((weeks[10] + weeks[13] + 1) / 4, kMonthsCap); }
  int64_t M2() const { return std::min((weeks[11] + 1) / 4, kMonthsCap); }
  // Codes 7, 8 and 10 are left out: they add to W2 or M1, and so to group 1300, without opening
  // part B.
  bool PartBCode() const {
    for (int32_t c : {1, 2, 3, 4, 5, 11, 12, 13})
      if (seen[c]) return true;
    return false;
  }
};

Situation ReadSituation(int32_t person) {
  Situation s;
  for (int32_t mode = kFieldRestart; GetField(person, kVarChildWeeks, mode) != 0; mode = kFieldNext) {
    int32_t code = CurrentField.companionChoice;
    if (code < 0) continue;
    code = std::min(code, kLastSituation);
    // Several entries of one code add up, and so do codes above 13, which share the last element.
    s.weeks[code] += std::max<int64_t>(CurrentField.integer, 0);
    s.seen[code] = true;
  }
  return s;
}

// A member for whom the form claims: a child, or a dependant of no more
// net income than the basic personal amount; from 17 only with the
// disability flag of the return being written or the infirmity flag.
bool IsEligibleChild(const MemberBlock& b) {
  // The income limit binds only the infirm adult; a member with ChildFlag passes this step at any
  // income.
  const bool dependant = b.ChildFlag != 0 || (b.InfirmAdultFlag != 0 && b.NetIncome <= YearParams.BasicPersonalAmount);
  if (!dependant) return false;
  if (b.AgeYears < kOlderChildAge) return true;
  const uint8_t disability = ReturnJurisdiction == 1 ? b.QueDisabilityFlag : b.FedDisabilityFlag;
  return disability != 0 || b.FedInfirmityFlag != 0;
}

void WriteChildren() {
  for (int32_t m = 0; MemberBlocks && m < MemberCount; ++m) {
    const MemberBlock& b = MemberBlocks[m];
    if (!IsEligibleChild(b)) continue;
    BeginGroup(1000);
    PutText(100, FormatNamePair(b.lastName, b.firstName));
    PutText(101, b.birthDate);
    EndGroup(1000);
  }
}

// The provider rows of each eligible child, in row order; the table keeps
// at most 30 rows whatever the count of sections read.
void WriteProviderRows() {
  // The same index reads both tables, so the bound is the smaller of their sizes; a negative count
  // gives no rows.
  const int32_t rows = std::clamp<int32_t>(ChildCareRowCount, 0, std::min(kChildCareProviderRows, kChildCareRows));
  for (int32_t m = 0; MemberBlocks && m < MemberCount; ++m) {
    const MemberBlock& b = MemberBlocks[m];
    if (!IsEligibleChild(b)) continue;
    for (int32_t i = 0; i < rows; ++i) {
      const int64_t* row = FamilyChildCareTable[i];
      // Rows belong to a child by member id, not by position, so the output is grouped by child.
      if (row[kChildCareClient] != static_cast<int64_t>(b.memberId)) continue;
      const ChildCareProviderTexts& t = ChildCareProviderTable[i];
      BeginGroup(1050);
      PutText(107, b.firstName);
      PutAmount(105, row[kChildCareFedAmount]);
      PutText(102, t.name);
      if (t.id[0] != '\0') {
        PutText(103, t.id);
      } else {
        PutSinText(103, t.sin);
      }
      PutSmallNumber(106, static_cast<int32_t>(row[kChildCareWeeks]));
      EndGroup(1050);
    }
  }
}

// The other spouse of part B: the couple's other person, or the first
// spouse record of the person's client data.
void WriteOtherSpouse(int32_t slot, const int64_t* r) {
  // With a couple, the other person's own record supplies the values and the client data is not
  // searched, so no reader state needs saving.
  if (CoupleFlag != 0) {
    const PersonRecord& other = PersonSlots[1 - slot];
    PutText(95, other.displayNames[kDisplayNameFirstLast]);
    PutText(96, other.IdTexts[kIdTextSin]);
    PutAmountAlways(97, other.results[kLine236NetIncome]);
    return;
  }
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionRelated, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotRelatedParty];
    if (kind != kRelatedSpouseEntered && kind != kRelatedSpouseOther) continue;
    PutText(95, FormatNamePair(SectionValues.texts[kSlotLastNameR], SectionValues.texts[kSlotFirstNameR]));
    PutText(96, SectionValues.texts[kSlotSinR]);
    // The income's source follows the record kind: kind 3 takes the related party's entered
    // income, kind 1 the spouse's.
    PutAmountAlways(97, kind == kRelatedSpouseOther ? r[kResRelatedPartyNetIncomeEntered]
                                                    : r[kResSpouseNetIncomeEntered]);
    // Only the first matching record is used; leaving by break still reaches the restore below.
    break;
  }
  if (saved) RestoreSectionCtx(&saved);
}

}  // namespace

void outChildCare() {
  PersonRecord& p = CurrentRecord();
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  const int64_t* r = CurResults;
  BeginPage("S11", 0, 0);
  p.ChildCarePageCount += 1;

  const Situation s = ReadSituation(slot);
  // The comparison is answered from slot 0's side, so slot 1 takes the opposite.
  const bool higher = slot == 0 ? IsHigherIncomeSpouse() : !IsHigherIncomeSpouse();
  const bool partB = s.PartBCode() && higher;
  const int64_t weekly = r[kResWeeklyChildCareLimit];

  WriteChildren();
  WriteProviderRows();
  PutAmount(6795, r[kForm19000Line6795ChildCareExpenses]);

  BeginGroup(1100);
  if (r[kResChildCareLimitsTotal] != 0) {
    PutSmallNumber(61, static_cast<int32_t>(r[kResCountChildrenUnder7]));
    PutAmount(1, r[kResChildCareLimitChildrenUnder]);
    PutSmallNumber(62, static_cast<int32_t>(r[kResCountChildrenDisability]));
    PutAmount(6796, r[kResChildCareLimitChildrenDisability]);
    PutSmallNumber(63, static_cast<int32_t>(r[kResEntry846]));
    PutAmount(3, r[kResChildCareLimitChildren7]);
    PutAmountAlways(4, r[kResChildCareLimitsTotal]);
  }
  PutAmountAlways(5, r[kResChildCareExpensesTotal]);
  PutAmountAlways(51, r[kResEarnedIncomeChildCare]);
  PutAmountAlways(6, r[kResChildCareEarnedIncomeLimit]);
  PutAmount(7, r[kResChildCareAmountLeastExpenses]);
  // The lower-income claim goes to field 9 here, or to field 15 when part B is written.
  if (!partB) {
    PutAmount(8, OtherResults[kLine214ChildCare]);
    PutAmountAlways(9, r[kResChildCareClaimLowerIncome]);
  }
  EndGroup(1100);

  if (partB) {
    BeginGroup(1200);
    WriteOtherSpouse(slot, r);
    // Codes 12 and 13 have no marks of their own: 13 shares this one with 11, and 12 shares the
    // next with 1.
    if (s.seen[11] || s.seen[13]) PutMark(300);
    if (s.seen[1] || s.seen[12]) PutMark(301);
    if (s.seen[2]) PutMark(302);
    if (s.seen[3]) PutMark(303);
    if (s.seen[4]) PutMark(304);
    if (s.seen[5]) PutMark(305);
    PutAmount(112, r[kResChildCareLimitsTotal]);
    PutAmount(12, weekly);
    // The same weekly limit multiplies months here and weeks in the next field. With 7 weeks of
    // code 11 and 10 of code 1, field 13 gets 2 times the limit and field 14 gets 10 times.
    PutAmount(13, weekly * (s.M1() + s.M2()));
    PutAmount(14, weekly * (s.W1() + s.W2()));
    PutAmountAlways(6798, r[kForm19000Line6798ChildCareWeeks]);
    PutAmountAlways(15, r[kResChildCareClaimLowerIncome]);
    EndGroup(1200);
  }

  BeginGroup(1300);
  // This does not depend on part B. Two weeks of code 10 alone round to no month and leave the
  // group empty.
  if (s.M1() + s.W2() != 0) {
    PutAmount(119, r[kResChildCareLimitsTotal]);
    PutAmount(19, weekly);
    PutAmount(20, weekly * s.M1());
    PutAmount(21, weekly * s.W2());
    PutAmount(6801, r[kForm19000Line6801ChildCareWeekly]);
    PutAmount(23, r[kResEntry991]);
    PutAmount(24, r[kResEntry908]);
    PutAmount(25, r[kResEntry945]);
    PutAmount(57, std::max<int64_t>(r[kLine214ChildCare] + r[kLine234NetIncomeBefore], 0));
    if (partB) PutAmount(26, r[kResEntry995]);
    PutAmount(27, r[kResChildCareClaimHigherIncome]);
    PutAmount(28, r[kResChildCareClaimLowerIncome]);
    PutAmount(29, r[kLine214ChildCare]);
  }
  EndGroup(1300);
}
