#include "calc/childcare.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "calc/calcforms.h"
#include "calc/familyclaims.h"
#include "calc/memberorder.h"
#include "calc/quechildcarerate.h"
#include "calc/rounds.h"
#include "calc/sectionroutines.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "federal/fedincome.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quelinepages.h"  // BeginQueLinePage

// The texts of a provider share their row index with the amounts in FamilyChildCareTable, so both
// tables have to be filled and read with the same index.
ChildCareProviderTexts ChildCareProviderTable[kChildCareProviderRows];
// Counts the sections whose Quebec amount is not 0. A negative amount counts too, although its row
// stores 0, and so does a section that no longer fitted into the tables.
int32_t ChildCareQuebecRowCount = 0;

namespace {

// Variables of section 23 (a care provider) and of the identification.
constexpr uint16_t kVarChildWeeks = 14002;  // Child-Weeks: weeks, companion the situation
// The slot numbers repeat because amounts, integers and texts are separate arrays of
// SectionValues: slot 1 is the Quebec amount, the weeks or the name depending on the array it
// indexes.
constexpr int kSlotAmountCc = 0;            // Amount.cc ($)
constexpr int kSlotAmountQueCc = 1;         // Amount-Que.cc ($)
constexpr int kSlotWeeksCc = 1;             // Weeks.cc (integer)
constexpr int kSlotChildCareKind = 0;       // Child-Care (integer)
constexpr int kSlotNameCc = 1;              // Name.cc (text)
constexpr int kSlotSinCc = 3;               // SIN.cc (text)
constexpr int kSlotIdCc = 2;                // ID.cc (text)

constexpr int32_t kFormChildCareFed = 19000;
// The cap is applied to a sum of weeks after adding, not to the single entries: 30 and 30 weeks
// give 53, not 60.
constexpr int32_t kWeeksCap = 53;
constexpr int64_t kMonthsCap = 12;
constexpr int32_t kFedAgeLimit = 7;     // under 7: the larger limit
constexpr int32_t kFedOlderLimit = 17;  // from 17 only with the over-age flag

// Any value other than 1 maps to slot 0, so the result can index PersonSlots directly and 1 -
// Slot() is the other person.
int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// Copies at most size - 1 characters and cuts the rest. strncpy writes no terminator when the
// source fills the room, hence the explicit last byte; size has to be at least 1. A null source
// becomes an empty text.
void CopyText(char* dst, size_t size, const char* src) {
  if (!src) src = "";
  std::strncpy(dst, src, size - 1);
  dst[size - 1] = '\0';
}

int64_t NotBelowZero(int64_t x) { return x > 0 ? x : 0; }

// Months of care from weeks: (weeks + 1) / 4, at most 12.
int64_t MonthsFromWeeks(int64_t weeks) { return std::min<int64_t>((weeks + 1) / 4, kMonthsCap); }

// The income figure of step one: line 234 less line 145, not below 0.
int64_t ChildCareIncome(const int64_t* r) { return NotBelowZero(r[kLine234NetIncomeBefore] - r[kLine145SocialAssistancePayments]); }

// Federal over-age: a member past the age limit who still counts.  The
// member blocks keep it as the federal infirmity flag (the child-care
// allocation reads the same flag for the same purpose).
bool FedOverAge(const MemberBlock& b) { return b.FedInfirmityFlag != 0; }

}  // namespace

// Walks through every Child-Weeks item of the person and adds the weeks up by situation code. With
// no item at all the sums stay 0 and lastCode stays -1.
SituationWeeks ReadSituationWeeks(int32_t person) {
  SituationWeeks s{};
  s.lastCode = -1;
  for (int32_t mode = kFieldRestart; GetField(person, kVarChildWeeks, mode) != 0; mode = kFieldNext) {
    const int32_t code = CurrentField.companionChoice;
    const int64_t weeks = NotBelowZero(CurrentField.integer);
    // Several items with the same code add up. A code outside the table goes to the "other" sum,
    // so its weeks are kept and the array is not overrun; negative weeks count as 0.
    s.weeks[code >= 0 && code < kSituationCodes ? code : kSituationOther] += weeks;
    // The bit is set even when the item has 0 weeks, which lets WriteQueChildCareLine recognise
    // codes 12 and 13 by their presence. The bound of 32 keeps the shift within the width of the
    // mask.
    if (code >= 0 && code < 32) s.seenCodes |= 1u << code;
    s.lastCode = code;
  }
  return s;
}

// ---- Section 23: one care provider ----

void LoadChildCareSect() {
  // The table is cleared with the family; a first row starts a new count of
  // the Quebec rows too.
  if (ChildCareRowCount <= 0) {
    // The provider texts are cleared together with both counts, so a name or number of the
    // previous family cannot remain in a row. A negative count is also taken as a fresh start.
    ChildCareRowCount = 0;
    ChildCareQuebecRowCount = 0;
    std::memset(ChildCareProviderTable, 0, sizeof ChildCareProviderTable);
  }
  // The amount is kept as entered, sign included, because the count of Quebec rows below tests it
  // for being other than 0, while the row stores it floored at 0.
  const int64_t quebec = SectionValues.amounts[kSlotAmountQueCc];
  // The row index is used in two tables with their own sizes, so it has to be below both limits.
  if (ChildCareRowCount < kChildCareProviderRows && ChildCareRowCount < kChildCareRows) {
    int64_t* row = FamilyChildCareTable[ChildCareRowCount];
    // A negative amount or week count is no payment.
    row[kChildCareFedAmount] = NotBelowZero(SectionValues.amounts[kSlotAmountCc]);
    row[kChildCareQueAmount] = NotBelowZero(quebec);
    // The row belongs to the person who is current while the section is loaded; the client number
    // records whose entry it is.
    row[kChildCareClient] = PersonSlots[Slot()].clientNumber;
    row[kChildCareWeeks] = NotBelowZero(SectionValues.integers[kSlotWeeksCc]);
    row[kChildCareKind] = SectionValues.integers[kSlotChildCareKind];
    ChildCareProviderTexts& t = ChildCareProviderTable[ChildCareRowCount];
    CopyText(t.name, sizeof t.name, SectionValues.texts[kSlotNameCc]);
    CopyText(t.sin, sizeof t.sin, SectionValues.texts[kSlotSinCc]);
    CopyText(t.id, sizeof t.id, SectionValues.texts[kSlotIdCc]);
  }
  // The count goes up even when the tables are full and nothing was stored. It can therefore
  // exceed the number of stored rows, and a loop over the tables needs its own bound.
  ChildCareRowCount += 1;
  if (quebec != 0) ChildCareQuebecRowCount += 1;
}

// ---- Higher-income spouse and the larger Quebec figure ----

bool IsHigherIncomeSpouse() {
  const int64_t* a = PersonSlots[0].results;
  int64_t spouse = 0;
  if (CoupleFlag != 0) {
    spouse = PersonSlots[1].results[kLine234NetIncomeBefore];
  } else if (PersonSlots[0].SpouseEnteredMark != 0) {
    // Spouse data entered without a spouse income: the spouse counts as 0.
    const int64_t entered = a[kResSpouseNetIncomeEntered];
    spouse = entered == kEmptyAmount || entered == kNotComputed ? 0 : entered;
  } else {
    // Without a spouse of either kind there is nobody to exceed, and the applicant is then treated
    // as the lower-income person who makes the ordinary claim.
    return false;
  }
  const int64_t own = a[kLine234NetIncomeBefore];
  // On equal incomes the sex value decides, so that exactly one of the two is the higher-income
  // spouse: with 30000 each the applicant is the higher one unless the value is 2.
  return own > spouse || (own == spouse && PersonSlots[0].IdNumbers[kIdValueSex] != 2);
}

bool ApplicantHasLargerChildCare() {
  if (CoupleFlag == 0) return false;
  const int64_t a = PersonSlots[0].results[kQueForm23000Line18ChildCare];
  const int64_t s = PersonSlots[1].results[kQueForm23000Line18ChildCare];
  return a > s || (a == s && PersonSlots[0].IdNumbers[kIdValueSex] != 2);
}

// ---- Federal deduction (form 19000, T1 line 214) ----

void CalcFedChildCareClaim() {
  // Works on the selected person. The caller must first store the first claim, the expense and
  // limit totals, the weekly limit, the weeks count and the earned-income limit, since the further
  // claim is what these leave over.
  int64_t* r = CurResults;
  // Form 19000 line 6801: the weekly limit for the weeks of the situation.
  r[kForm19000Line6801ChildCareWeekly] = r[kResWeeklyChildCareLimit] * r[kResChildCareWeeksCount];
  GetLineOverride(kFormChildCareFed, 6801, &r[kForm19000Line6801ChildCareWeekly]);
  // The expenses not yet used by the first claim: 9000 of expenses with 6000 claimed leave 3000.
  // Entry 991 does the same with the limits.
  r[kResEntry908] = r[kResChildCareExpensesTotal] - r[kResChildCareClaimLowerIncome];
  r[kResEntry945] =
      ApplyRate(NotBelowZero(r[kLine214ChildCare] + r[kLine234NetIncomeBefore]), YearParams.FedChildCareEarnedIncomeRate);
  r[kResEntry991] = NotBelowZero(r[kResChildCareLimitsTotal] - r[kResChildCareClaimLowerIncome]);
  // Not part of the minimum below; CalcFedChildCare uses it afterwards as one more cap for the
  // higher-income spouse.
  r[kResEntry995] = NotBelowZero(r[kForm19000Line6798ChildCareWeeks] - r[kResChildCareEarnedIncomeLimit]);
  r[kResChildCareClaimHigherIncome] =
      MinAmount(4, r[kForm19000Line6801ChildCareWeekly], r[kResEntry991], r[kResEntry908], r[kResEntry945]);
}

// Sets the family income figure, then calculates the limits and claims of each person, then lets
// the lower-income person claim what the other left, and last applies the overrides of the lines.
// The higher-income spouse has to come first because the other's claim subtracts theirs.
void CalcFedChildCare() {
  const int32_t saved = Slot();
  const YearParameters& y = YearParams;
  int64_t* cur = PersonSlots[saved].results;

  // Family income figure of the spouse with the larger income (result 1481).
  {
    int64_t* oth = PersonSlots[1 - saved].results;
    const int64_t g = ChildCareIncome(cur);
    const int64_t g2 = CoupleFlag != 0 ? ChildCareIncome(oth) : 0;
    const int64_t line145 = cur[kLine145SocialAssistancePayments] +
                            (CoupleFlag != 0 ? oth[kLine145SocialAssistancePayments] : 0);
    // On equal figures the current person gets the result. Only the chosen person's record is
    // written; the other record keeps what it held.
    if (g2 <= g || CoupleFlag == 0) {
      cur[kResFamilyIncomeChildCare] = NotBelowZero(g + line145);
    } else {
      const PersonRecord& o = PersonSlots[1 - saved];
      const int64_t split = oth[kResBankruptcySplitSecondFirst];
      // With a split entered, status 1 takes the split amount itself and status 2 the remainder.
      // For a figure of 50000 and a split of 20000 they give 20000 and 30000.
      if (o.bankruptcyStatus == 1 && split != kEmptyAmount)
        oth[kResFamilyIncomeChildCare] = NotBelowZero(split);
      else if (o.bankruptcyStatus == 2 && split != kEmptyAmount)
        oth[kResFamilyIncomeChildCare] = NotBelowZero(g2 + line145 - split);
      else
        oth[kResFamilyIncomeChildCare] = NotBelowZero(g2 + line145);
    }
  }

  // When this is false no claim is calculated, and the last loop lets only a replacing override
  // touch the lines.
  const bool computed = HasFamilyMembers != 0 && ChildCareRowCount > 0 && MemberBlocks != nullptr;
  if (computed) {
    // The slot of the lower-income person. For an applicant who is above an entered spouse without
    // a slot it is 1 while CoupleFlag is 0, so nobody in the loop is the lower one and the
    // applicant can claim only for situation weeks.
    const int32_t lower = IsHigherIncomeSpouse() ? 1 : 0;
    for (int32_t p = 0; p <= CoupleFlag; ++p) {
      SelectPerson(p);
      int64_t* r = CurResults;
      const SituationWeeks sw = ReadSituationWeeks(p);
      const int64_t* w = sw.weeks;
      int64_t s4 = w[kSituationOther];
      // The excluded codes are summed separately below: 7, 8 and 12 as weeks, 10 and 13 as months,
      // 11 as months of its own. Code 6 enters no federal sum.
      for (int c = 0; c < kSituationCodes; ++c)
        if (c != 6 && c != 7 && c != 8 && c != 10 && c != 11 && c != 12 && c != 13) s4 += w[c];
      const int64_t s1 = std::min<int64_t>(w[7] + w[8] + w[12], kWeeksCap);
      s4 = std::min<int64_t>(s4, kWeeksCap);
      // A remainder of three weeks already makes a month: 2 weeks give 0 months, 3 give 1, 10 give
      // 2 and 47 or more give 12. The weeks of both codes are added before the conversion, which
      // can give a month more than converting each alone.
      const int64_t m2 = MonthsFromWeeks(w[10] + w[13]);
      const int64_t m3 = MonthsFromWeeks(w[11]);
      // Weeks and months are added as plain units, each worth one weekly limit. Ten weeks of code
      // 1 and ten of code 11 make 10 + 2 = 12.
      const int64_t situation = s4 + m3 + s1 + m2;
      r[kResChildCareWeeksCount] = s1 + m2;
      r[kForm19000Line6795ChildCareExpenses] = 0;

      if (p == lower || situation != 0) {
        r[kResChildCareExpensesChildrenUnder] = 0;
        r[kResCountChildrenUnder7] = 0;
        r[kResChildCareExpensesChildren7] = 0;
        r[kResEntry846] = 0;
        r[kResChildCareExpensesChildrenDisability] = 0;
        r[kResCountChildrenDisability] = 0;
        // Each eligible member falls into one group, tested in the order disability, under 7,
        // older. A disabled child of 5 therefore raises the disability limit and not the one for
        // children under 7.
        for (int32_t m = 0; m < MemberCount; ++m) {
          const MemberBlock& b = MemberBlocks[m];
          const int64_t expenses = NotBelowZero(b.FedChildCareTotal);
          // An infirm adult counts like a child as long as the net income is not above the basic
          // personal amount; an income equal to it still qualifies.
          if (b.ChildFlag || (b.InfirmAdultFlag && b.NetIncome <= y.BasicPersonalAmount)) {
            if (b.FedDisabilityFlag) {
              r[kResChildCareExpensesChildrenDisability] += expenses;
              // The counts go up even when the member has no expenses, so such a child still
              // raises the family's total limit. The Quebec part below leaves such children out.
              r[kResCountChildrenDisability] += 1;
            } else if (b.AgeYears < kFedAgeLimit) {
              r[kResChildCareExpensesChildrenUnder] += expenses;
              r[kResCountChildrenUnder7] += 1;
            } else if (b.AgeYears < kFedOlderLimit || FedOverAge(b)) {
              r[kResChildCareExpensesChildren7] += expenses;
              r[kResEntry846] += 1;
            }
          }
          if (b.AgeYears > kFedOlderLimit && FedOverAge(b) && expenses != 0)
            r[kForm19000Line6795ChildCareExpenses] += expenses;
        }
      }

      // Form 19000 line 6795 and the limits of the part for the lower-income
      // spouse.
      GetLineOverride(kFormChildCareFed, 6795, &r[kForm19000Line6795ChildCareExpenses]);
      r[kResChildCareLimitChildrenUnder] = r[kResCountChildrenUnder7] * y.FedChildCareUnder7Max;
      r[kResChildCareLimitChildrenDisability] = r[kResCountChildrenDisability] * y.FedChildCareDisabledMax;
      r[kResChildCareLimitChildren7] = r[kResEntry846] * y.FedChildCare7To16Max;
      r[kResChildCareLimitsTotal] = r[kResChildCareLimitChildrenDisability] + r[kResChildCareLimitChildren7] +
                                    r[kResChildCareLimitChildrenUnder];
      r[kResChildCareExpensesTotal] = r[kResChildCareExpensesChildrenDisability] +
                                      r[kResChildCareExpensesChildrenUnder] + r[kResChildCareExpensesChildren7];
      r[kResChildCareEarnedIncomeLimit] = ApplyRate(r[kResEarnedIncomeChildCare], y.FedChildCareEarnedIncomeRate);
      // The basic claim is the least of the expenses, the earned-income limit and the limits by
      // number of children. Both spouses get this figure, and the claims below are cut from it.
      r[kResChildCareAmountLeastExpenses] =
          MinAmount(3, r[kResChildCareExpensesTotal], r[kResChildCareEarnedIncomeLimit], r[kResChildCareLimitsTotal]);
      r[kResWeeklyChildCareLimit] = ApplyRate(r[kResChildCareLimitsTotal], y.FedChildCareWeeklyRate);

      if (p == lower || situation == 0) {
        GetReplacingLineOverride(kFormChildCareFed, 6798, &r[kForm19000Line6798ChildCareWeeks]);
      } else {
        // The higher-income spouse claims for the weeks of the other
        // spouse's situation (part B).
        r[kForm19000Line6798ChildCareWeeks] = r[kResWeeklyChildCareLimit] * situation;
        GetLineOverride(kFormChildCareFed, 6798, &r[kForm19000Line6798ChildCareWeeks]);
        r[kResChildCareClaimLowerIncome] =
            std::min(r[kResChildCareAmountLeastExpenses], r[kForm19000Line6798ChildCareWeeks]);
        CalcFedChildCareClaim();
        r[kResChildCareClaimHigherIncome] = std::min(r[kResEntry995], r[kResChildCareClaimHigherIncome]);
        r[kLine214ChildCare] = r[kResChildCareClaimHigherIncome] + r[kResChildCareClaimLowerIncome];
      }
      r[kResMarkHigherIncomeSpouseClaims] = p != lower && s4 + m3 != 0 ? 1 : 0;
    }

    // The lower-income spouse claims what the other spouse left.
    if (lower <= CoupleFlag) {
      SelectPerson(lower);
      int64_t* r = CurResults;
      const int64_t otherClaim = CoupleFlag != 0 ? OtherResults[kLine214ChildCare] : 0;
      r[kResChildCareClaimLowerIncome] = NotBelowZero(r[kResChildCareAmountLeastExpenses] - otherClaim);
      CalcFedChildCareClaim();
      // T1 line 214: child care expenses deduction
      r[kLine214ChildCare] = r[kResChildCareClaimHigherIncome] + r[kResChildCareClaimLowerIncome];
    }
  }

  // Each person's lines and overrides by slot, with nobody selected (the
  // steps read and write the person's own record only, and nothing a
  // selection binds changes in the pass); the person who was current is
  // selected afresh at the end, as before.
  for (int32_t p = 0; p <= CoupleFlag; ++p) {
    int64_t* r = PersonSlots[p].results;
    // Lines 6795-6801 went through their overrides when computed above: only
    // a replacing override may act again.
    GetReplacingLineOverride(kFormChildCareFed, 6795, &r[kForm19000Line6795ChildCareExpenses], p);
    GetReplacingLineOverride(kFormChildCareFed, 6798, &r[kForm19000Line6798ChildCareWeeks], p);
    GetReplacingLineOverride(kFormChildCareFed, 6801, &r[kForm19000Line6801ChildCareWeekly], p);
    if (computed)
      GetLineOverride(kFormT1, 214, &r[kLine214ChildCare], p);
    else
      GetReplacingLineOverride(kFormT1, 214, &r[kLine214ChildCare], p);
    CalcFedNetIncomeBeforeAdj(p);
  }
  SelectPerson(saved);
}

// ---- Quebec credit (form 23000, TP-1 line 455) ----

namespace {

constexpr int32_t kFormChildCareQue = 23000;
constexpr int32_t kFormChildCareCounts = 120000;
constexpr int32_t kPreBankruptInfo = 8;
constexpr int32_t kPreBankruptAdd = 1;
constexpr int32_t kQueAgeLimit = 7;
constexpr int32_t kQueOlderLimit = 17;

// No person is passed, so the right person has to be selected before the call.
void QueOverride(int32_t line, int64_t* amount) { GetLineOverride(kFormChildCareQue, line, amount); }

// Quebec over-age: the member blocks keep it as the Quebec infirmity flag,
// the Quebec disability flag being the infirm child's class of form 23000
// line 43 (as in the child-care allocation's weekly limits).
bool QueOverAge(const MemberBlock& b) { return b.QueInfirmityFlag != 0; }
bool QueInfirmChild(const MemberBlock& b) { return b.QueDisabilityFlag != 0; }

// The detail groups of TP-1 line 455 on its line page.
constexpr int32_t kLineChildCareCredit = 455;
constexpr uint16_t kGroupChildCareLimits = 4455;
constexpr uint16_t kGroupWeeksAmount = 1455;
constexpr uint16_t kGroupWeeksAmountVariant = 2455;
// Group 4455: lines 60 to 62 with their counts, line 64, the weeks W and the
// months M of the situation and their sum, result 505, the larger line 18
// and line 70.
constexpr uint16_t kFieldLine60 = 60;
// The order is infirm, under 7, older, the same as in the counts and lines arrays of
// WriteQueChildCareLine, which index it together.
constexpr uint16_t kFieldCounts[3] = {2, 3, 5};
constexpr uint16_t kFieldLine64 = 64;
constexpr uint16_t kFieldWeeksW = 65;
constexpr uint16_t kFieldWeeksM = 66;
constexpr uint16_t kFieldWeeksTotal2 = 267;
constexpr uint16_t kFieldWeeksTotal = 67;
constexpr uint16_t kFieldLimitTimesWeeks = 68;
constexpr uint16_t kFieldLargerLine18 = 69;
constexpr uint16_t kFieldLine70 = 70;
// Group 1455 (the variant's fields are 20 higher): lines 60 to 62 and their
// counts, line 64, the weeks A, the months, their sum n, the weeks amount
// before its limits, the limits and the weeks amount.
constexpr uint16_t kVariantFieldStep = 20;
constexpr uint16_t kFieldWeeksLine60 = 551;
constexpr uint16_t kFieldWeeksLine64 = 554;
constexpr uint16_t kFieldWeeksV = 555;
constexpr uint16_t kFieldWeeksLimits = 556;
constexpr uint16_t kFieldWeeksAmount = 560;
constexpr uint16_t kFieldWeeksCounts = 562;
constexpr uint16_t kFieldWeeksA = 565;
constexpr uint16_t kFieldWeeksMonths = 566;
constexpr uint16_t kFieldWeeksN = 567;
constexpr uint16_t kFieldWeeksN2 = 2567;

// A count or a number of weeks as the small number of a field.
int32_t SmallNumber(int64_t value) {
  // A value outside the 32-bit range stops at the nearest end of the range instead of wrapping to
  // an unrelated number.
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The larger of both persons' line 18.
int64_t LargerLine18() {
  const int64_t a = PersonSlots[0].results[kQueForm23000Line18ChildCare];
  return CoupleFlag != 0 ? std::max(a, PersonSlots[1].results[kQueForm23000Line18ChildCare]) : a;
}

// Situation weeks of both spouses, per code the largest entered.
struct CoupleWeeks {
  int64_t weeks[kSituationCodes + 1];
  int32_t lastCode;
};
// With largest set, weeks entered by both spouses under one code count once, at the larger figure;
// otherwise they add up. For 10 and 20 weeks of code 8 the results are 20 and 30.
CoupleWeeks ReadCoupleWeeks(bool largest) {
  CoupleWeeks c{};
  c.lastCode = -1;
  for (int32_t p = 0; p <= CoupleFlag; ++p) {
    const SituationWeeks s = ReadSituationWeeks(p);
    for (int i = 0; i <= kSituationCodes; ++i) c.weeks[i] = largest ? std::max(c.weeks[i], s.weeks[i]) : c.weeks[i] + s.weeks[i];
    // The spouse is read second, so the spouse's last code wins over the applicant's when both
    // have one. A person without items leaves it alone.
    if (s.lastCode >= 0) c.lastCode = s.lastCode;
  }
  return c;
}

// The situation kind of form 23000 from the code of the last item.
int64_t SituationKind(int32_t code) {
  // Codes 0, 7 and 9, an unknown code and the -1 of a couple without items all give kind 0.
  switch (code) {
    case 1: case 8: case 12: return 2;
    case 2: case 3: return 6;
    case 4: return 5;
    case 5: return 4;
    case 6: return 3;
    case 10: case 11: case 13: return 1;
    default: return 0;
  }
}

}  // namespace

int32_t WriteQueChildCareLine(uint32_t flags) {
  int64_t* r = CurResults;
  const bool print = flags != 0;
  // The weeks of both spouses are added here, while CalcQueChildCare takes the larger per code for
  // its own weeks.
  const CoupleWeeks c = ReadCoupleWeeks(false);
  bool variant = false;
  for (int32_t p = 0; p <= CoupleFlag; ++p) {
    const SituationWeeks s = ReadSituationWeeks(p);
    // One item of code 12 or 13 from either spouse is enough, even with 0 weeks.
    if (s.seenCodes & ((1u << 12) | (1u << 13))) variant = true;
  }
  const int64_t a = c.weeks[8] + c.weeks[12];
  const int64_t months = MonthsFromWeeks(c.weeks[10] + c.weeks[13]);
  // The number of weekly limits to grant: 6 weeks of code 8 and 11 weeks of code 10 give 6 + 3 =
  // 9. The weeks in a are not capped here.
  const int64_t n = months + a;
  const int64_t counts[3] = {r[kResQueCountInfirmChildren], r[kResQueCountChildrenUnder7], r[kResEntry717]};
  const int64_t lines[3] = {r[kQueForm23000Line60WeeklyLimitInfirm], r[kQueForm23000Line61WeeklyLimitUnder],
                            r[kQueForm23000Line62WeeklyLimit]};
  const int64_t line64 = r[kQueForm23000Line64WeeklyLimitsTotal];

  // Group 4455: the weekly limits of the children, the weeks and months of
  // the situation and the amounts line 70 compares.
  if (print && (n != 0 || variant) && (counts[0] != 0 || counts[1] != 0 || counts[2] != 0)) {
    // Printed even without units for the weeks amount when the variant applies, but not for a
    // family in which all three counts are 0.
    BeginQueLinePage(kLineChildCareCredit);
    BeginGroup(kGroupChildCareLimits);
    // A count is written only together with its amount, when PutAmount reports the amount as
    // written.
    for (int k = 0; k < 3; ++k)
      if (PutAmount(static_cast<uint16_t>(kFieldLine60 + k), lines[k]) != 0)
        PutSmallNumber(kFieldCounts[k], SmallNumber(counts[k]));
    PutAmount(kFieldLine64, line64);
    const int64_t w = r[kResQueChildCareWeeksW], m = r[kResQueChildCareWeeksM];
    PutSmallNumber(kFieldWeeksW, SmallNumber(w));
    PutSmallNumber(kFieldWeeksM, SmallNumber(m));
    PutSmallNumber(kFieldWeeksTotal2, SmallNumber(w + m));
    PutSmallNumber(kFieldWeeksTotal, SmallNumber(w + m));
    PutAmountAlways(kFieldLimitTimesWeeks, r[kResQueWeeklyLimitTimesWeeks]);
    PutAmountAlways(kFieldLargerLine18, LargerLine18());
    PutAmount(kFieldLine70, r[kQueForm23000Line70ChildCareEligible]);
    EndGroup(kGroupChildCareLimits);
  }
  // Without units there is no weeks amount to calculate or print; group 4455 above may still have
  // been printed.
  if (n == 0) return 0;

  const int64_t v = line64 * n;
  int64_t limits[4];
  if (variant) {
    int64_t line275 = PersonSlots[0].results[kQueLine275NetIncome];
    if (CoupleFlag != 0) line275 = std::max(line275, PersonSlots[1].results[kQueLine275NetIncome]);
    limits[0] = NotBelowZero(line275);
    limits[1] = NotBelowZero(r[kQueForm23000Line41] - r[kQueForm23000Line70ChildCareEligible]);
    limits[2] = NotBelowZero(r[kQueForm23000Line50ChildCareLimits] - r[kQueForm23000Line70ChildCareEligible]);
    limits[3] = NotBelowZero(r[kResQueWeeklyLimitTimesWeeks] - LargerLine18());
  } else {
    limits[0] = NotBelowZero(r[kQueLine275NetIncome]);
    limits[1] = NotBelowZero(r[kQueForm23000Line41] - r[kQueForm23000Line58]);
    limits[2] = NotBelowZero(r[kQueForm23000Line50ChildCareLimits] - r[kQueForm23000Line58]);
    // Only the variant has a fourth limit. The placeholder lets both forms share the one MinAmount
    // call below, and the printing leaves the fourth field out.
    limits[3] = kNotComputed;
  }
  // The calculation keeps the weeks amount (form 23000 line 88, which the
  // user may override); the printing shows the amount the credit used
  // instead of working it out again without the override.
  if (!print) {
    r[kQueForm23000Line88ChildCareWeeks] = MinAmount(5, v, limits[0], limits[1], limits[2], limits[3]);
    return 0;
  }

  // Group 1455 (2455 for the variant, its fields 20 higher): the weeks
  // amount and its limits.
  const uint16_t k = variant ? kVariantFieldStep : 0;
  const uint16_t group = variant ? kGroupWeeksAmountVariant : kGroupWeeksAmount;
  BeginQueLinePage(kLineChildCareCredit);
  BeginGroup(group);
  // The variant's step is added to every field number: the first count goes to field 562, or to
  // 582 in group 2455.
  for (int j = 0; j < 3; ++j) {
    PutSmallNumber(static_cast<uint16_t>(kFieldWeeksCounts + j + k), SmallNumber(counts[j]));
    PutAmount(static_cast<uint16_t>(kFieldWeeksLine60 + j + k), lines[j]);
  }
  PutAmount(static_cast<uint16_t>(kFieldWeeksLine64 + k), line64);
  PutSmallNumber(static_cast<uint16_t>(kFieldWeeksA + k), SmallNumber(a));
  PutSmallNumber(static_cast<uint16_t>(kFieldWeeksMonths + k), SmallNumber(months));
  PutSmallNumber(static_cast<uint16_t>(kFieldWeeksN2 + k), SmallNumber(n));
  PutSmallNumber(static_cast<uint16_t>(kFieldWeeksN + k), SmallNumber(n));
  PutAmount(static_cast<uint16_t>(kFieldWeeksV + k), v);
  for (int j = 0; j < 3; ++j) PutAmount(static_cast<uint16_t>(kFieldWeeksLimits + j + k), limits[j]);
  // The fourth limit takes field 579, the last free one before the weeks amount in 580.
  if (variant) PutAmount(static_cast<uint16_t>(kFieldWeeksLimits + 3 + k), limits[3]);
  PutAmount(static_cast<uint16_t>(kFieldWeeksAmount + k), r[kQueForm23000Line88ChildCareWeeks]);
  EndGroup(group);
  return 0;
}

void CalcQueChildCare() {
  const int32_t saved = Slot();
  const YearParameters& y = YearParams;
  const bool quebecCouple = CoupleFlag != 0;

  // Lines 11 to 16 and 18 of each person.
  for (int32_t p = 0; p <= CoupleFlag; ++p) {
    SelectPerson(p);
    int64_t* r = CurResults;
    const int64_t* o = OtherResults;
    r[kQueForm23000Line11ChildCare] = r[kResEntry822];
    if (quebecCouple) {
      // The other person's record holds the income entered for their spouse, which is this person.
      // A positive Quebec figure replaces the person's own, otherwise a positive federal one does:
      // 25000 and 27000 give 25000, while 0 and 27000 give 27000.
      const int64_t que = o[kResSpouseQueNetIncomeEntered], fed = o[kResSpouseNetIncomeEntered];
      if (que != kEmptyAmount && que != kNotComputed && que > 0)
        r[kQueForm23000Line11ChildCare] = que;
      else if (fed != kEmptyAmount && fed != kNotComputed && fed > 0)
        r[kQueForm23000Line11ChildCare] = fed;
    }
    r[kQueForm23000Line14ChildCare] =
        NotBelowZero(r[kResEntry896] - r[kResPageA66AmountPreviousCall] + r[kResEntry672]);
    r[kQueForm23000Line16ChildCare] = r[kResComponentQueChildCareLine1540] + r[kResRelatedPartySecondValue] +
                                      r[kResComponentChildCareLine16] + r[kResComponentQueChildCareLine1172];
    r[kQueForm23000Line12ChildCare] = r[kResWorkIncomeAmountMedicalChild] - r[kResCopyEmploymentInsuranceRepayment] +
                                      r[kLine152] + r[kQueLine107OtherEmploymentIncome] + r[kQueLine111Copy];
    r[kQueForm23000Line13ChildCare] = r[kResComponentQueChildCareLine1920] + r[kResEarnedIncomePartA] +
                                      r[kResComponentQueChildCareLine1398] + r[kResComponentQueChildCareLine] +
                                      r[kExtendedResultsBase + 26];
    QueOverride(11, &r[kQueForm23000Line11ChildCare]);
    QueOverride(12, &r[kQueForm23000Line12ChildCare]);
    QueOverride(13, &r[kQueForm23000Line13ChildCare]);
    QueOverride(14, &r[kQueForm23000Line14ChildCare]);
    QueOverride(16, &r[kQueForm23000Line16ChildCare]);
  }
  SelectPerson(saved);
  {
    int64_t* r = CurResults;
    PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfo, 30, &r[kQueForm23000Line11ChildCare], LastPass);
    PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfo, 91, &r[kQueForm23000Line12ChildCare], LastPass);
    PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfo, 19, &r[kQueForm23000Line13ChildCare], LastPass);
    PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfo, 31, &r[kQueForm23000Line14ChildCare], LastPass);
    PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfo, 32, &r[kQueForm23000Line16ChildCare], LastPass);
  }
  for (int32_t p = 0; p <= CoupleFlag; ++p) {
    SelectPerson(p);
    int64_t* r = CurResults;
    // The lines already went through their overrides: only a replacing one
    // may act again.
    GetReplacingLineOverride(kFormChildCareQue, 11, &r[kQueForm23000Line11ChildCare]);
    GetReplacingLineOverride(kFormChildCareQue, 12, &r[kQueForm23000Line12ChildCare]);
    GetReplacingLineOverride(kFormChildCareQue, 13, &r[kQueForm23000Line13ChildCare]);
    GetReplacingLineOverride(kFormChildCareQue, 14, &r[kQueForm23000Line14ChildCare]);
    GetReplacingLineOverride(kFormChildCareQue, 16, &r[kQueForm23000Line16ChildCare]);
    // Form 23000 line 18: the income of the person.
    r[kQueForm23000Line18ChildCare] = r[kQueForm23000Line13ChildCare] + r[kQueForm23000Line11ChildCare] +
                                      r[kQueForm23000Line16ChildCare] + r[kQueForm23000Line12ChildCare] +
                                      r[kQueForm23000Line14ChildCare];
    QueOverride(18, &r[kQueForm23000Line18ChildCare]);
  }

  if (HasFamilyMembers != 0 && ChildCareRowCount > 0 && MemberBlocks != nullptr) {
    const CoupleWeeks c = ReadCoupleWeeks(true);
    int64_t w = 0;
    // Codes 1 to 6 and 12 count as weeks, capped together, and 11 and 13 as months. Codes 12 and
    // 13 are counted again for the weeks amount in WriteQueChildCareLine; codes 8 and 10 count
    // only there.
    for (int code = 1; code <= 6; ++code) w += c.weeks[code];
    w = std::min<int64_t>(w + c.weeks[12], kWeeksCap);
    const int64_t m = MonthsFromWeeks(c.weeks[11] + c.weeks[13]);
    for (int32_t p = 0; p <= CoupleFlag; ++p) {
      // Both records get the same weeks and months, so either person's lines can be printed later
      // without reading the items again.
      PersonSlots[p].results[kResQueChildCareWeeksW] = w;
      PersonSlots[p].results[kResQueChildCareWeeksM] = m;
    }

    for (int32_t p = 0; p <= CoupleFlag; ++p) {
      SelectPerson(p);
      int64_t* r = CurResults;
      r[kResQueCountChildrenUnder7] = 0;
      r[kResEntry717] = 0;
      r[kResQueCountInfirmChildren] = 0;
      r[kQueForm23000Line39ChildCareExpenses] = 0;
      // Every person goes through all members, so before overrides each spouse's record holds the
      // counts and expenses of the whole family, not a share of them.
      for (int32_t k = 0; k < MemberCount; ++k) {
        const MemberBlock& b = MemberBlocks[k];
        const int64_t expenses = NotBelowZero(b.QueChildCareTotal);
        // A child without Quebec expenses raises no limit here. An income exactly at the basic
        // personal amount still qualifies.
        if (!b.ChildFlag || expenses == 0 || b.QueNetIncome > y.QueBasicPersonalAmount) continue;
        if (QueInfirmChild(b)) {
          r[kResQueCountInfirmChildren] += 1;
        } else if (b.AgeYears < kQueAgeLimit) {
          r[kResQueCountChildrenUnder7] += 1;
        } else if (b.AgeYears < kQueOlderLimit || QueOverAge(b)) {
          r[kResEntry717] += 1;
        } else {
          continue;
        }
        r[kQueForm23000Line39ChildCareExpenses] += expenses;
      }
      GetLineOverride(kFormChildCareCounts, 42, &r[kResQueCountChildrenUnder7]);
      GetLineOverride(kFormChildCareCounts, 44, &r[kResEntry717]);
      GetLineOverride(kFormChildCareCounts, 46, &r[kResQueCountInfirmChildren]);
      // A negative count entered by the user counts as no child.
      r[kResQueCountChildrenUnder7] = NotBelowZero(r[kResQueCountChildrenUnder7]);
      r[kResEntry717] = NotBelowZero(r[kResEntry717]);
      r[kResQueCountInfirmChildren] = NotBelowZero(r[kResQueCountInfirmChildren]);
      QueOverride(39, &r[kQueForm23000Line39ChildCareExpenses]);
      const auto both = [](int e) {
        return PersonSlots[0].results[e] + (CoupleFlag != 0 ? PersonSlots[1].results[e] : 0);
      };
      r[kQueForm23000Line40ChildCare] = both(kResComponentQueChildCareLine1924) +
                                        both(kResComponentQueChildCareLine1923) +
                                        both(kResComponentQueChildCareLine1802);
      QueOverride(40, &r[kQueForm23000Line40ChildCare]);
      r[kQueForm23000Line41] = NotBelowZero(r[kQueForm23000Line39ChildCareExpenses] - r[kQueForm23000Line40ChildCare]);
      QueOverride(41, &r[kQueForm23000Line41]);
      PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInfo, 15, &r[kQueForm23000Line41], LastPass);
      GetReplacingLineOverride(kFormChildCareQue, 41, &r[kQueForm23000Line41]);
      r[kQueForm23000Line43ChildCareLimit] = r[kResQueCountInfirmChildren] * y.QueChildCareInfirmMax;
      r[kQueForm23000Line45ChildCareLimit] = r[kResQueCountChildrenUnder7] * y.QueChildCareUnder7Max;
      r[kQueForm23000Line47ChildCareLimit] = r[kResEntry717] * y.QueChildCare7To16Max;
      QueOverride(43, &r[kQueForm23000Line43ChildCareLimit]);
      QueOverride(45, &r[kQueForm23000Line45ChildCareLimit]);
      QueOverride(47, &r[kQueForm23000Line47ChildCareLimit]);
      r[kQueForm23000Line50ChildCareLimits] = r[kQueForm23000Line43ChildCareLimit] +
                                              r[kQueForm23000Line47ChildCareLimit] +
                                              r[kQueForm23000Line45ChildCareLimit];
      QueOverride(50, &r[kQueForm23000Line50ChildCareLimits]);
      r[kResQueChildCareSituationKind] = SituationKind(c.lastCode);
      r[kQueForm23000Line60WeeklyLimitInfirm] = r[kResQueCountInfirmChildren] * y.QueChildCareLimitDisabled;
      r[kQueForm23000Line61WeeklyLimitUnder] = r[kResQueCountChildrenUnder7] * y.QueChildCareLimitUnder7;
      r[kQueForm23000Line62WeeklyLimit] = r[kResEntry717] * y.QueChildCareLimitOther;
      QueOverride(60, &r[kQueForm23000Line60WeeklyLimitInfirm]);
      QueOverride(61, &r[kQueForm23000Line61WeeklyLimitUnder]);
      QueOverride(62, &r[kQueForm23000Line62WeeklyLimit]);
      r[kQueForm23000Line64WeeklyLimitsTotal] = r[kQueForm23000Line60WeeklyLimitInfirm] +
                                                r[kQueForm23000Line62WeeklyLimit] +
                                                r[kQueForm23000Line61WeeklyLimitUnder];
      QueOverride(64, &r[kQueForm23000Line64WeeklyLimitsTotal]);
      if (w + m != 0) {
        r[kResQueWeeklyLimitTimesWeeks] = r[kQueForm23000Line64WeeklyLimitsTotal] * (w + m);
        r[kQueForm23000Line70ChildCareEligible] =
            MinAmount(4, LargerLine18(), r[kQueForm23000Line41], r[kQueForm23000Line50ChildCareLimits],
                      r[kResQueWeeklyLimitTimesWeeks]);
        QueOverride(70, &r[kQueForm23000Line70ChildCareEligible]);
      }
    }

    for (int32_t p = 0; p <= CoupleFlag; ++p) {
      SelectPerson(p);
      int64_t* r = CurResults;
      const int64_t least = std::min(r[kQueForm23000Line41], r[kQueForm23000Line50ChildCareLimits]);
      if (CoupleFlag == 0) {
        r[kQueForm23000Line52ChildCare] = least;
        QueOverride(52, &r[kQueForm23000Line52ChildCare]);
        // A single person has no weeks amount to subtract here. The 0 is stored first so that the
        // user's override still has a line to act on.
        r[kQueForm23000Line54ChildCare] = 0;
        QueOverride(54, &r[kQueForm23000Line54ChildCare]);
        r[kQueForm23000Line56ChildCare] =
            NotBelowZero(r[kQueForm23000Line52ChildCare] - r[kQueForm23000Line54ChildCare]);
        QueOverride(56, &r[kQueForm23000Line56ChildCare]);
        r[kQueForm23000Line58] = std::min(r[kQueForm23000Line18ChildCare], r[kQueForm23000Line56ChildCare]);
        QueOverride(58, &r[kQueForm23000Line58]);
        if (least > r[kQueForm23000Line18ChildCare]) WriteQueChildCareLine(0);
      } else {
        if (LargerLine18() < MinAmount(3, r[kQueForm23000Line41], r[kQueForm23000Line50ChildCareLimits],
                                       r[kResQueWeeklyLimitTimesWeeks]))
          WriteQueChildCareLine(0);
        r[kQueForm23000Line52ChildCare] = least;
        QueOverride(52, &r[kQueForm23000Line52ChildCare]);
        r[kQueForm23000Line54ChildCare] = r[kQueForm23000Line88ChildCareWeeks] + r[kQueForm23000Line70ChildCareEligible];
        QueOverride(54, &r[kQueForm23000Line54ChildCare]);
        r[kQueForm23000Line56ChildCare] =
            NotBelowZero(r[kQueForm23000Line52ChildCare] - r[kQueForm23000Line54ChildCare]);
        QueOverride(56, &r[kQueForm23000Line56ChildCare]);
        r[kQueForm23000Line58] = MinAmount(3, r[kQueForm23000Line18ChildCare], OtherResults[kQueForm23000Line18ChildCare],
                                           r[kQueForm23000Line56ChildCare]);
        QueOverride(58, &r[kQueForm23000Line58]);
      }
      QueOverride(88, &r[kQueForm23000Line88ChildCareWeeks]);
    }

    for (int32_t p = 0; p <= CoupleFlag; ++p) {
      SelectPerson(p);
      int64_t* r = CurResults;
      double rate = GetQuebecChildCareRate(r[kQueForm22000Line14FamilyIncome]);
      // Kept as a figure out of 100, so a rate of 0.5 is stored as 50. It is taken before the rate
      // is prorated for Quebec.
      r[kResQueChildCareCreditRate] = ApplyRate(100, rate);
      r[kQueForm23000Line90ChildCare] =
          CurrentRecord().bankruptcyStatus == 1
              ? 0
              : r[kQueForm23000Line58] + r[kQueForm23000Line88ChildCareWeeks] + r[kQueForm23000Line70ChildCareEligible];
      r[kQueForm23000Line90ChildCare] = MinAmount(3, r[kQueForm23000Line90ChildCare], r[kQueForm23000Line41],
                                                  r[kQueForm23000Line50ChildCareLimits]);
      QueOverride(90, &r[kQueForm23000Line90ChildCare]);
      // A person of several jurisdictions: the rate is prorated by the
      // taxable income attributable to Quebec.
      if (r[kResTaxableIncome] > 0)
        rate = rate * static_cast<double>(r[kResTaxableIncomeAttributableQue]) / static_cast<double>(r[kResTaxableIncome]);
      r[kQueForm23000Line94ChildCareCredit] = ApplyRate(r[kQueForm23000Line90ChildCare], rate);
      QueOverride(94, &r[kQueForm23000Line94ChildCareCredit]);
    }

    // Who receives the credit, decided for the person selected last.
    {
      const int32_t cur = Slot();
      int64_t* r = PersonSlots[cur].results;
      int64_t* o = PersonSlots[1 - cur].results;
      const int64_t line94 = r[kQueForm23000Line94ChildCareCredit];
      if (!quebecCouple) {
        r[kQueLine455ChildCare] = line94;
        o[kQueLine455ChildCare] = 0;
      } else if (line94 != 0) {
        const bool ownSplit = r[kResQueChildCareSplitEntered] != kEmptyAmount;
        const bool otherSplit = o[kResQueChildCareSplitEntered] != kEmptyAmount;
        if (!ownSplit && !otherSplit) {
          // The status-change timings of the applicant and the spouse.
          const int32_t t0 = StatusChangeTiming(0), t1 = StatusChangeTiming(1);
          const bool spouse = CoupleFlag != 0;
          const int u = (t0 != 0 && spouse) || (t0 == 0 && PersonSlots[0].bankruptcyStatus == 1) ||
                                (t0 == 0 && t1 == 0 && PersonSlots[1].bankruptcyStatus != 1 &&
                                 ApplicantHasLargerChildCare()) ||
                                (t0 == 0 && t1 != 0 && !spouse)
                            ? 1
                            : 0;
          PersonSlots[u].results[kQueLine455ChildCare] = line94;
          PersonSlots[1 - u].results[kQueLine455ChildCare] = 0;
        } else if (ownSplit) {
          r[kQueLine455ChildCare] = std::min(line94, r[kResQueChildCareSplitEntered]);
          o[kQueLine455ChildCare] = line94 - r[kQueLine455ChildCare];
        } else {
          o[kQueLine455ChildCare] = std::min(line94, o[kResQueChildCareSplitEntered]);
          r[kQueLine455ChildCare] = line94 - o[kQueLine455ChildCare];
        }
      }
    }
  }

  // Also runs when no credit was calculated, so that amounts the user entered for these lines
  // still take effect.
  for (int32_t p = 0; p <= CoupleFlag; ++p) {
    SelectPerson(p);
    int64_t* r = CurResults;
    r[kQueForm23000Line96OtherPerson] = OtherResults[kQueLine455ChildCare];
    QueOverride(96, &r[kQueForm23000Line96OtherPerson]);
    GetReplacingLineOverride(kFormChildCareQue, 98, &r[kQueLine455ChildCare]);
    GetLineOverride(kFormTP1, 455, &r[kQueLine455ChildCare]);
  }
  // The passes above left the last person selected; the caller gets its own person back.
  SelectPerson(saved);
}
