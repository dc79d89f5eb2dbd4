#include "calc/childcare.h"

#include <algorithm>
#include <cstring>

#include "calc/calcforms.h"
#include "calc/familyclaims.h"
#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "calc/sectionroutines.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "engine/memberblock.h"
#include "engine/requestloop.h"
#include "federal/fedforms.h"
#include "federal/fedincome.h"
#include "person/personslots.h"
#include "person/resultlines.h"

ChildCareProviderTexts ChildCareProviderTable[kChildCareProviderRows];
int32_t ChildCareQuebecRowCount = 0;

namespace {

// Variables of section 23 (a care provider) and of the identification.
constexpr uint16_t kVarChildWeeks = 14002;  // Child-Weeks: weeks, companion the situation
constexpr int kSlotAmountCc = 0;            // Amount.cc ($)
constexpr int kSlotAmountQueCc = 1;         // Amount-Que.cc ($)
constexpr int kSlotWeeksCc = 1;             // Weeks.cc (integer)
constexpr int kSlotChildCareKind = 0;       // Child-Care (integer)
constexpr int kSlotNameCc = 1;              // Name.cc (text)
constexpr int kSlotSinCc = 3;               // SIN.cc (text)
constexpr int kSlotIdCc = 2;                // ID.cc (text)

constexpr int32_t kFormChildCareFed = 19000;
constexpr int32_t kWeeksCap = 53;
constexpr int64_t kMonthsCap = 12;
constexpr int32_t kFedAgeLimit = 7;     // under 7: the larger limit
constexpr int32_t kFedOlderLimit = 17;  // from 17 only with the over-age flag

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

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

SituationWeeks ReadSituationWeeks(int32_t person) {
  SituationWeeks s{};
  s.lastCode = -1;
  for (int32_t mode = kFieldRestart; GetField(person, kVarChildWeeks, mode) != 0; mode = kFieldNext) {
    const int32_t code = CurrentField.companionChoice;
    const int64_t weeks = NotBelowZero(CurrentField.integer);
    s.weeks[code >= 0 && code < kSituationCodes ? code : kSituationOther] += weeks;
    s.lastCode = code;
  }
  return s;
}

// ---- Section 23: one care provider ----

void LoadChildCareSect() {
  // The table is cleared with the family; a first row starts a new count of
  // the Quebec rows too.
  if (ChildCareRowCount <= 0) {
    ChildCareRowCount = 0;
    ChildCareQuebecRowCount = 0;
    std::memset(ChildCareProviderTable, 0, sizeof ChildCareProviderTable);
  }
  const int64_t quebec = SectionValues.amounts[kSlotAmountQueCc];
  if (ChildCareRowCount < kChildCareProviderRows && ChildCareRowCount < kChildCareRows) {
    int64_t* row = FamilyChildCareTable[ChildCareRowCount];
    // A negative amount or week count is no payment.
    row[kChildCareFedAmount] = NotBelowZero(SectionValues.amounts[kSlotAmountCc]);
    row[kChildCareQueAmount] = NotBelowZero(quebec);
    row[kChildCareClient] = PersonSlots[Slot()].clientNumber;
    row[kChildCareWeeks] = NotBelowZero(SectionValues.integers[kSlotWeeksCc]);
    row[kChildCareKind] = SectionValues.integers[kSlotChildCareKind];
    ChildCareProviderTexts& t = ChildCareProviderTable[ChildCareRowCount];
    CopyText(t.name, sizeof t.name, SectionValues.texts[kSlotNameCc]);
    CopyText(t.sin, sizeof t.sin, SectionValues.texts[kSlotSinCc]);
    CopyText(t.id, sizeof t.id, SectionValues.texts[kSlotIdCc]);
  }
  ChildCareRowCount += 1;
  if (quebec != 0) ChildCareQuebecRowCount += 1;
}

// ---- Higher-income spouse and the larger Quebec figure ----

bool IsHigherIncomeSpouse() {
  const int64_t* a = PersonSlots[0].results;
  int64_t spouse = 0;
  if (CoupleFlag != 0) {
    spouse = PersonSlots[1].results[kLine234NetIncomeBefore];
  } else if (a[kResSpouseNetIncomeEntered] != kEmptyAmount && a[kResSpouseNetIncomeEntered] != kNotComputed) {
    spouse = a[kResSpouseNetIncomeEntered];
  } else {
    return false;
  }
  const int64_t own = a[kLine234NetIncomeBefore];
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
  int64_t* r = CurResults;
  // Form 19000 line 6801: the weekly limit for the weeks of the situation.
  r[kForm19000Line6801ChildCareWeekly] = r[kResWeeklyChildCareLimit] * r[kResChildCareWeeksCount];
  GetLineOverride(kFormChildCareFed, 6801, &r[kForm19000Line6801ChildCareWeekly]);
  r[kResEntry908] = r[kResChildCareExpensesTotal] - r[kResChildCareClaimLowerIncome];
  r[kResEntry945] =
      ApplyRate(NotBelowZero(r[kLine214ChildCare] + r[kLine234NetIncomeBefore]), YearParams.FedChildCareEarnedIncomeRate);
  r[kResEntry991] = NotBelowZero(r[kResChildCareLimitsTotal] - r[kResChildCareClaimLowerIncome]);
  r[kResEntry995] = NotBelowZero(r[kForm19000Line6798ChildCareWeeks] - r[kResChildCareEarnedIncomeLimit]);
  r[kResChildCareClaimHigherIncome] =
      MinAmount(4, r[kForm19000Line6801ChildCareWeekly], r[kResEntry991], r[kResEntry908], r[kResEntry945]);
}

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
    if (g2 <= g || CoupleFlag == 0) {
      cur[kResFamilyIncomeChildCare] = NotBelowZero(g + line145);
    } else {
      const PersonRecord& o = PersonSlots[1 - saved];
      const int64_t split = oth[kResBankruptcySplitSecondFirst];
      if (o.bankruptcyStatus == 1 && split != kEmptyAmount)
        oth[kResFamilyIncomeChildCare] = NotBelowZero(split);
      else if (o.bankruptcyStatus == 2 && split != kEmptyAmount)
        oth[kResFamilyIncomeChildCare] = NotBelowZero(g2 + line145 - split);
      else
        oth[kResFamilyIncomeChildCare] = NotBelowZero(g2 + line145);
    }
  }

  const bool computed = HasFamilyMembers != 0 && ChildCareRowCount > 0 && MemberBlocks != nullptr;
  if (computed) {
    const int32_t lower = IsHigherIncomeSpouse() ? 1 : 0;
    for (int32_t p = 0; p <= CoupleFlag; ++p) {
      SelectPerson(p);
      int64_t* r = CurResults;
      const SituationWeeks sw = ReadSituationWeeks(p);
      const int64_t* w = sw.weeks;
      int64_t s4 = w[kSituationOther];
      for (int c = 0; c < kSituationCodes; ++c)
        if (c != 6 && c != 7 && c != 8 && c != 10 && c != 11 && c != 12 && c != 13) s4 += w[c];
      const int64_t s1 = std::min<int64_t>(w[7] + w[8] + w[12], kWeeksCap);
      s4 = std::min<int64_t>(s4, kWeeksCap);
      const int64_t m2 = MonthsFromWeeks(w[10] + w[13]);
      const int64_t m3 = MonthsFromWeeks(w[11]);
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
        for (int32_t m = 0; m < MemberCount; ++m) {
          const MemberBlock& b = MemberBlocks[m];
          const int64_t expenses = NotBelowZero(b.FedChildCareTotal);
          if (b.ChildFlag || (b.InfirmAdultFlag && b.NetIncome <= y.BasicPersonalAmount)) {
            if (b.FedDisabilityFlag) {
              r[kResChildCareExpensesChildrenDisability] += expenses;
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

  for (int32_t p = 0; p <= CoupleFlag; ++p) {
    SelectPerson(p);
    int64_t* r = CurResults;
    // Lines 6795-6801 went through their overrides when computed above: only
    // a replacing override may act again.
    GetReplacingLineOverride(kFormChildCareFed, 6795, &r[kForm19000Line6795ChildCareExpenses]);
    GetReplacingLineOverride(kFormChildCareFed, 6798, &r[kForm19000Line6798ChildCareWeeks]);
    GetReplacingLineOverride(kFormChildCareFed, 6801, &r[kForm19000Line6801ChildCareWeekly]);
    if (computed)
      GetLineOverride(kFormT1, 214, &r[kLine214ChildCare]);
    else
      GetReplacingLineOverride(kFormT1, 214, &r[kLine214ChildCare]);
    CalcFedNetIncomeBeforeAdj();
  }
  SelectPerson(saved);
}

// ---- Quebec credit (form 23000, TP-1 line 455) ----

void CalcQueChildCare() {}

int32_t WriteQueChildCareLine(uint32_t) { return 0; }
