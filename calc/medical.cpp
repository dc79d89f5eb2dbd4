/*
 * Works out how much of a family's medical expenses each spouse claims, and writes the federal or
 * Quebec lines that follow from it. CalcMedicalExpenses reads the figures of both persons first,
 * applies the settled choices and overrides, compares the couple's tax for what is still open, and
 * writes the lines last. Other dependants are shared out separately through ClaimedBy, whose
 * indexes match those of MemberBlocks. The expense helpers read whichever person is selected, so
 * SelectPerson comes before them. LoadMedicalPeriod has to store the end date first if the dated
 * items are to be limited by it.
 */
#include "calc/medical.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "calc/familyclaims.h"  // MedicalCandidatesTotal
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"  // ResidencyFlags bits
#include "common/dates.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/creditcalcs.h"  // CalcMedicalSupplement
#include "person/familystate.h"  // MemberBlocks, MemberCount
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr uint16_t kVarMedical = 14561;        // Medical: amounts, the date as companion
constexpr uint16_t kVarMedicalM = 15053;       // Medical.m
constexpr uint16_t kVarMedLastDate = 11002;    // Med-LastDate: two dates
constexpr uint16_t kVarDrugInsuranceCF = 14569;  // QDrugInsurCF.m, its companion a code

// The "Medical-OV" claim override: its identification positions (federal,
// Quebec) tell whether each value was given.
constexpr int kOptionMedicalOverride = 39;

// Optimiser settings of the medical claim (items 4 federal, 7 Quebec).
constexpr int kItemMedicalFed = 4;
constexpr int kItemMedicalQue = 7;
// For the person holding the setting, 10 claims the own expenses, 28 adds the spouse's and the
// candidates' expenses, and 45 claims nothing. An 18 on either person makes both claim their own.
constexpr int64_t kChoiceOwnOnly = 10;
constexpr int64_t kChoiceSplit = 18;
constexpr int64_t kChoiceEverything = 28;
constexpr int64_t kChoiceNothing = 45;

// The two codes act at different points: code 3 takes the person's own expenses out of the family
// total, while code 1 on either spouse removes the Quebec claim after it was worked out.
constexpr uint32_t kBankruptBefore = 1;
constexpr uint32_t kBankruptTrustee = 3;
constexpr int32_t kAdultAge = 18;
// Relationships of the members that count as other dependants from 18 only.
constexpr int32_t kRelationChildA = 3;
constexpr int32_t kRelationChildB = 4;

// Who claims each member as an other dependant (0 nobody, 1 applicant, 2
// spouse), rewritten by every allocation.
std::vector<uint8_t> ClaimedBy;

PersonRecord& Slot(int32_t slot) { return PersonSlots[slot == 1 ? 1 : 0]; }
int64_t* Res(int32_t slot) { return Slot(slot).results; }

// Gives 0 while no blocks are allocated, so loops bounded by it don't touch a null MemberBlocks.
int32_t MembersInUse() { return MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0; }

// Resizes the marks to the present member count as well as zeroing them, so indexes stay in step
// with MemberBlocks.
void ClearClaimedBy() { ClaimedBy.assign(static_cast<size_t>(MembersInUse()), 0); }

// The age test concerns relationships 3 and 4 alone: at 17 such a child is refused, while a member
// of another relationship with expenses above 0 qualifies at any age.
bool QualifiesAsOtherDependant(const MemberBlock& b) {
  if (b.MedicalTransferPair[0] <= 0) return false;
  const bool child = b.Relationship == kRelationChildA || b.Relationship == kRelationChildB;
  return !child || b.AgeYears >= kAdultAge;
}

// A transfer entry that holds no amount: never set (the empty marker) or
// waiting for the calculation (the not-computed marker).
bool IsNoEntry(int64_t entry) { return entry == kNotComputed || entry == kEmptyAmount; }

// The current person's own medical expenses for jurisdiction j.
int64_t OwnMedicalExpenses(int32_t j) {
  // The caller must have selected the person, because both the stored results and the dated items
  // added below belong to the current one.
  const int64_t* r = CurResults;
  int64_t total;
  if (j == 0) {
    total = r[kResDrugInsurancePremium] + r[kResFedMedicalExpenseAmountSlips] +
            r[kResFedSpecificMedicalExpensesMed1154] + r[kResFedSpecificMedicalExpensesMed989] +
            r[kResFedSpecificMedicalExpensesMed] + r[kResFedMedicalSpecific3] + r[kResFedMedicalSpecific2] +
            r[kResFedMedicalSpecific1] + r[kResFedMedicalFromSlips] + r[kExtFedMedicalExpenseAmountIdentification];
    SumMedicalExpensesInPeriod(&total, 1);
  } else {
    total = r[kResQueMedicalTotal1815] + r[kResQueMedicalTotal] + r[kResQueMedicalTotal1207] +
            r[kResQueSpecificMedicalExpensesMed993] + r[kResQueSpecificMedicalExpensesMed] +
            r[kResQueSpecificMedicalExpensesMed871] + r[kResQueSpecificMedicalExpensesMed888] +
            r[kResQueSpecificMedicalExpensesMed902] + r[kResQueMedicalExpenseAmount] + r[kResDrugInsurancePremium];
    SumMedicalExpensesInPeriod(&total, 0);
    PreBankruptAmount(0, 1, 16, 85, &total, 0);
  }
  return total;
}

// The Quebec work income that decides who claims when the tax figures tie.
int64_t QueWorkIncome(const int64_t* r) {
  const int64_t earned = r[kQueLine101EmploymentIncome] + r[kQueLine105] + r[kQueLine107OtherEmploymentIncome] +
                         r[kQueLine164BusinessIncomeTotal] + r[kResWorkIncomeAmountMedicalChild] -
                         r[kResEmploymentOtherSlipAmount1701];
  return PositiveDiff(earned, r[kQueLine205] + r[kQueLine207EmploymentDeductions] + r[kQueLine373UnionProfessionalDues]);
}

// The medical expenses of the young children that the family claims with
// its own, for jurisdiction j.
int64_t CandidatesTotal(int32_t j) {
  // The federal total is kept ready-made, whereas the Quebec one is summed here from the second
  // transfer amount of each marked member.
  if (j == 0) return MedicalCandidatesTotal;
  int64_t total = 0;
  for (int32_t i = 0; i < MembersInUse(); ++i) {
    if (MemberBlocks[i].MedicalCandidateMark != 0) total += MemberBlocks[i].MedicalTransferPair[1];
  }
  return total;
}

}  // namespace

// The threshold is the lower of a share of the member's own net income and a fixed cap. With
// expenses of 5,000, a threshold of 600 and a maximum of 4,000, the 4,400 left is cut to 4,000.
int64_t GetDependantMedical(int32_t member) {
  if (member < 0 || member >= MembersInUse()) return 0;
  const YearParameters& y = YearParams;
  const MemberBlock& b = MemberBlocks[member];
  const int64_t threshold =
      std::min(ApplyRate(b.NetIncome, y.DependantMedicalThresholdRate), y.MedicalThresholdMax);
  return std::min(PositiveDiff(b.MedicalTransferPair[0], threshold), y.DependantMedicalMax);
}

uint8_t MedicalClaimedBy(int32_t member) {
  // Checked against the marks rather than the member count, since the list is empty until the
  // first allocation and keeps its old size if the members change afterwards.
  if (member < 0 || static_cast<size_t>(member) >= ClaimedBy.size()) return 0;
  return ClaimedBy[static_cast<size_t>(member)];
}

// Drops the marks of both spouses before giving the members to one, without regard to that
// person's tax. Any value other than 1 means the applicant.
int64_t CalcOtherDependantsMedical(int32_t person) {
  const int32_t p = person == 1 ? 1 : 0;
  int64_t& entry = Res(p)[kLine331OtherDependantsMedical];
  entry = 0;
  ClearClaimedBy();
  for (int32_t i = 0; i < MembersInUse(); ++i) {
    if (!QualifiesAsOtherDependant(MemberBlocks[i])) continue;
    ClaimedBy[static_cast<size_t>(i)] = static_cast<uint8_t>(p + 1);
    entry += GetDependantMedical(i);
  }
  return entry;
}

void AllocateDependantMedical(const int64_t tax[2], uint8_t couple) {
  ClearClaimedBy();
  const int32_t members = MembersInUse();
  // Shared by both passes, so the spouse continues where the applicant stopped and no member is
  // given twice.
  int32_t next = 0;
  for (int32_t p = 0; p <= (couple != 0 ? 1 : 0); ++p) {
    if (tax[p] == 0) continue;
    int64_t& entry = Res(p)[kLine331OtherDependantsMedical];
    entry = 0;
    int64_t left = tax[p];
    for (; left > 0 && next < members; ++next) {
      if (!QualifiesAsOtherDependant(MemberBlocks[next])) continue;
      const int64_t amount = GetDependantMedical(next);
      entry += amount;
      ClaimedBy[static_cast<size_t>(next)] = static_cast<uint8_t>(p + 1);
      // The member that uses up the tax is still given whole. With tax of 100 and credits of 60
      // each, the applicant takes two members (40 left, then -20) and the spouse starts at the
      // third.
      left -= ApplyRate(amount, YearParams.FedCreditRate);
    }
  }
}

void SumMedicalExpensesInPeriod(int64_t* total, uint8_t federal) {
  const int32_t savedJurisdiction = ReturnJurisdiction;
  // The fields are read under jurisdiction 0 for either return; the caller's value has to be put
  // back before leaving.
  ReturnJurisdiction = 0;
  const PersonRecord& p = CurrentRecord();
  const DateValue end = DateValue::FromText(p.MedicalPeriodDates[0]);
  // Works on CurrentField, which the next GetField replaces, so it must run right after each
  // successful read. The zeroed buffer and the shortened copy keep the text terminated.
  auto add = [&] {
    char text[kDateTextSize] = {};
    std::memcpy(text, CurrentField.companion, std::min<size_t>(CurrentField.companionLength, kDateTextSize - 1));
    const DateValue date = DateValue::FromText(text);
    // An undated item counts; a dated one when it lies within the period
    // that ends on the end date.
    if (date.IsValid() && end.IsValid()) {
      if (date.dayNumber > end.dayNumber) return;
      // Both ends of the period count. With 365 days and an end on day 1000, items of days 635 to
      // 1000 are added and one of day 634 is left out.
      if (static_cast<int64_t>(end.dayNumber) - date.dayNumber > YearParams.DaysInYear) return;
    }
    *total += federal != 0 ? CurrentField.amount : CurrentField.secondAmount;
  };
  if (GetField(CurrentPerson, kVarMedical, kFieldRestart) != 0) add();
  for (int32_t mode = kFieldRestart; GetField(CurrentPerson, kVarMedicalM, mode) != 0; mode = kFieldNext) add();
  ReturnJurisdiction = savedJurisdiction;
}

void LoadMedicalPeriod() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  // The amounts are added to results already stored, so running this again without resetting the
  // person would count them twice.
  for (int32_t mode = kFieldRestart; GetField(CurrentPerson, kVarDrugInsuranceCF, mode) != 0; mode = kFieldNext) {
    const int32_t code = CurrentField.companionChoice;
    if (code == 1) {
      r[kResQueMedicalTotal] += CurrentField.amount;
    } else if (code == 2) {
      r[kResQueMedicalTotal1207] += CurrentField.amount;
      r[kResQueMedicalTotal] += CurrentField.amount;
    }
  }

  auto store = [&p](int index, const DateValue& date) {
    date.Format(p.MedicalPeriodDates[index], kDateTextSize, "dmY", '-', 0);
  };
  // Once this field exists it settles the period: the return below skips the search for the latest
  // item, even when neither text could be read as a date.
  if (GetField(CurrentPerson, kVarMedLastDate, kFieldRestart) != 0) {
    char first[kDateTextSize] = {};
    char second[kDateTextSize] = {};
    std::memcpy(first, CurrentField.value, std::min<size_t>(CurrentField.valueTextLength, kDateTextSize - 1));
    std::memcpy(second, CurrentField.secondValue, std::min<size_t>(CurrentField.secondTextLength, kDateTextSize - 1));
    // SetText leaves a date that cannot be read as it was.
    DateValue a = DateValue::FromText(p.MedicalPeriodDates[0]);
    DateValue b = DateValue::FromText(p.MedicalPeriodDates[1]);
    a.SetText(first);
    b.SetText(second);
    if (a.IsValid()) store(0, a);
    if (b.IsValid()) store(1, b);
    return;
  }
  DateValue latest;
  auto consider = [&latest] {
    char text[kDateTextSize] = {};
    std::memcpy(text, CurrentField.companion, std::min<size_t>(CurrentField.companionLength, kDateTextSize - 1));
    const DateValue date = DateValue::FromText(text);
    // The first readable date is taken as it is, because there is nothing valid to compare it
    // with; after that a later day replaces it.
    if (date.IsValid() && (!latest.IsValid() || date.dayNumber > latest.dayNumber)) latest = date;
  };
  if (GetField(CurrentPerson, kVarMedical, kFieldRestart) != 0) consider();
  for (int32_t mode = kFieldRestart; GetField(CurrentPerson, kVarMedicalM, mode) != 0; mode = kFieldNext) consider();
  // Without any readable date the stored period stays untouched. Otherwise both dates become the
  // same day, and the first is the one SumMedicalExpensesInPeriod uses as the end.
  if (latest.IsValid()) {
    store(0, latest);
    store(1, latest);
  }
}

void CalcMedicalExpenses() {
  const YearParameters& y = YearParams;
  const int32_t j = ReturnJurisdiction == 1 ? 1 : 0;
  const int32_t saved = CurrentPerson;
  // For Quebec a couple is handled together only when the person current on entry has a joint
  // claim. With 0 the loops cover slot 0 alone, so this has to be read before SelectPerson changes
  // the selection.
  const int32_t last =
      CoupleFlag != 0 && (j == 0 || CurrentRecord().jointClaim != 0) ? 1 : 0;
  const int64_t candidates = CandidatesTotal(j);
  const double rate = j == 0 ? y.FedCreditRate : y.QueCreditRate;

  int64_t tax[2] = {0, 0};
  int64_t own[2] = {0, 0};
  int64_t net[2] = {0, 0};
  int64_t choice[2] = {0, 0};
  for (int32_t p = 0; p <= last; ++p) {
    SelectPerson(p);
    const int64_t* r = CurResults;
    tax[p] = r[kExtCreditRoom];
    own[p] = CurIdNumbers[kIdValueBankruptcy] == kBankruptTrustee ? 0 : OwnMedicalExpenses(j);
    net[p] = r[j == 0 ? kResNetIncomeFloored0 : kQueForm22000Line18FamilyIncomeAbove];
    choice[p] = CurrentRecord().OptimiserSettings[j == 0 ? kItemMedicalFed : kItemMedicalQue];
  }
  // The spouse's part is still 0 when a single person is handled, so the sum holds in both cases.
  const int64_t family = candidates + own[0] + own[1];

  // The choices of the couple.
  if ((choice[0] == kChoiceOwnOnly || choice[1] == kChoiceOwnOnly) && MembersInUse() == 0) {
    if (last == 1) choice[0] = choice[1] = kChoiceOwnOnly;
  } else if (choice[0] == kChoiceEverything && choice[1] == kChoiceEverything) {
    // Two persons cannot both claim everything, so the settings cancel out and the claim is
    // decided by the tax comparison unless an override settles it.
    choice[0] = choice[1] = 0;
  }
  if (last == 0) choice[1] = 0;

  // Claims the user or the optimiser settled.
  int64_t claim[2] = {0, 0};
  bool forced[2] = {false, false};
  for (int32_t p = 0; p <= last; ++p) {
    const int32_t o = 1 - p;
    const int64_t mine = choice[p];
    const int64_t others = choice[o];
    if (mine == kChoiceOwnOnly || mine == kChoiceEverything) {
      claim[p] = own[p] + (mine == kChoiceEverything ? own[o] + candidates : 0);
      forced[p] = true;
    } else if (others == kChoiceOwnOnly) {
      claim[p] = candidates;
      forced[p] = true;
    }
    if (mine == kChoiceSplit || others == kChoiceSplit) {
      claim[p] = own[p];
      forced[p] = true;
      if (j == 0) Res(0)[kResClaimTransferFirst] = 0;
    }
    if (mine == kChoiceNothing) {
      claim[p] = 0;
      forced[p] = true;
    }
    const PersonRecord& person = Slot(p);
    // Tests whether a value was given, not its size, so an override of 0 also fixes the claim.
    // Position 39 is federal and 40 Quebec.
    if (person.inputCounts[kOptionMedicalOverride + j] != 0) {
      claim[p] = person.results[j == 0 ? kExtMedicalClaimOverrideFedMedical : kExtMedicalClaimOverrideQueMedical];
      forced[p] = true;
    }
    if (j == 0 && GetLineOverride(kFormT1, 330, &claim[p], p)) forced[p] = true;
  }
  if (last == 1) {
    // Fixing one spouse fixes the other at the remainder: of a family total of 1,500, a claim of
    // 1,000 leaves 500. Marking the other as forced keeps the second pass from recomputing the
    // first claim.
    for (int32_t p = 0; p <= 1; ++p) {
      const int32_t o = 1 - p;
      if (forced[p] && !forced[o]) {
        forced[o] = true;
        claim[o] = PositiveDiff(family, claim[p]);
      }
    }
  }

  // The thresholds.
  int64_t threshold[2] = {0, 0};
  for (int32_t p = 0; p <= last; ++p) {
    const int64_t share = ApplyRate(net[p], y.MedicalThresholdRate);
    // Only the federal cap is prorated. A cap of 2,000 with a factor of 0.5 becomes 1,000, which
    // then replaces an income share of 1,400.
    threshold[p] = j == 0 ? std::min(share, ApplyRate(y.MedicalThresholdMax, Slot(p).ProrationFactor2))
                          : std::min(share, y.QueMedicalThresholdMax);
  }

  // What each person claims.
  int64_t claimed[2] = {0, 0};
  bool otherDependantsSet[2] = {false, false};
  if (Slot(0).personType == kPersonFamilyMember) {
    if (forced[0]) {
      claimed[0] = claim[0];
    } else {
      // A dependant's transfer entry that holds no amount leaves the
      // dependant what its own tax can use.
      const int64_t entry = Res(0)[j == 0 ? kResClaimTransferFirst : kResClaimTransferSecond];
      if (IsNoEntry(entry)) {
        const int64_t basic = j == 0 ? y.BasicPersonalAmount : y.QueBasicPersonalAmount;
        // With no tax figure, the expenses must stay below net income less the basic amount. At
        // net income 20,000 and basic amount 15,000, expenses of 3,000 are claimed in full and
        // expenses of 6,000 not at all.
        claimed[0] = tax[0] != 0 || own[0] < PositiveDiff(net[0], basic) ? own[0] : 0;
      } else {
        claimed[0] = std::min(own[0], entry);
      }
    }
  } else if (last == 0) {
    if (forced[0]) {
      claimed[0] = claim[0];
      if (choice[0] == kChoiceEverything && j == 0) {
        CalcOtherDependantsMedical(0);
        otherDependantsSet[0] = true;
      }
    } else {
      claimed[0] = candidates + own[0];
      if (j == 0) {
        AllocateDependantMedical(tax, 0);
        otherDependantsSet[0] = true;
      }
    }
  } else if (forced[0] || forced[1]) {
    for (int32_t p = 0; p <= 1; ++p) {
      if (forced[p]) {
        claimed[p] = claim[p];
        if (choice[p] == kChoiceEverything && j == 0) {
          CalcOtherDependantsMedical(p);
          otherDependantsSet[p] = true;
        }
      } else {
        claimed[p] = own[p] + (p == 0 ? candidates : 0);
      }
    }
  } else {
    // The spouse whose claim leaves the couple the least tax claims all.
    int64_t familyTax[2] = {0, 0};
    // Tries each spouse as sole claimant. With family expenses of 3,000, thresholds of 1,000 and
    // 600, tax of 500 and 900, a 15% rate and no supplement, the applicant leaves 200 + 900 =
    // 1,100 and the spouse 540 + 500 = 1,040, so the spouse claims.
    for (int32_t p = 0; p <= 1; ++p) {
      const int32_t o = 1 - p;
      const int64_t above = PositiveDiff(family, threshold[p]);
      // The person already selected (the one the loop above selected
      // last, or selected again on the way out of the other person's
      // supplement) is not selected again around its own supplement: that
      // would select it to no effect.
      const int64_t supplement = j != 0              ? 0
                                 : p == CurrentPerson ? CalcSelectedMedicalSupplement(above)
                                                      : CalcMedicalSupplement(p, above, 0);
      familyTax[p] = PositiveDiff(tax[p], ApplyRate(above, rate)) + (tax[o] - supplement);
    }
    // A tie goes to the applicant because the comparison is strict.
    int32_t claimant = familyTax[1] < familyTax[0] ? 1 : 0;
    // For Quebec the work incomes can still move the claim to the spouse, whether the applicant
    // was ahead or level: the spouse must be above the minimum and the applicant below it.
    if (claimant == 0 && j == 1) {
      const int64_t work0 = QueWorkIncome(Res(0));
      const int64_t work1 = QueWorkIncome(Res(1));
      if (work1 > y.QueMedicalWorkIncomeMin && work0 < y.QueMedicalWorkIncomeMin) claimant = 1;
    }
    claimed[claimant] = family;
    claimed[1 - claimant] = 0;
    if (j == 0) {
      // Uses the tax figures read at the start, before this run lowers any credit room.
      AllocateDependantMedical(tax, 1);
      otherDependantsSet[0] = otherDependantsSet[1] = true;
    }
  }

  // The lines of each person.
  for (int32_t p = 0; p <= last; ++p) {
    SelectPerson(p);
    int64_t* r = CurResults;
    const PersonRecord& person = CurrentRecord();
    if (j == 0) {
      r[kResOwnMedicalFed] = own[p];
      // T1 line 330: the claim, which holds the line's override already
      // when the user gave one.
      r[kLine330MedicalExpensesClaimed] = claimed[p];
      GetReplacingLineOverride(kFormT1, 330, &r[kLine330MedicalExpensesClaimed]);
      r[kResMedicalExpensesThreshold] = threshold[p];
      // T1 line 331: the other dependants (rebuilt by this run or kept).
      if (otherDependantsSet[p]) GetLineOverride(kFormT1, 331, &r[kLine331OtherDependantsMedical]);
      else GetReplacingLineOverride(kFormT1, 331, &r[kLine331OtherDependantsMedical]);
      // T1 line 332: the expenses above the threshold and line 331.
      r[kLine332MedicalExpenses] =
          PositiveDiff(r[kLine330MedicalExpensesClaimed], threshold[p]) + r[kLine331OtherDependantsMedical];
      GetLineOverride(kFormT1, 332, &r[kLine332MedicalExpenses]);
      if (ResidencyTestFailed(person.ResidencyFlags)) {
        r[kLine330MedicalExpensesClaimed] = 0;
        r[kLine331OtherDependantsMedical] = 0;
        r[kLine332MedicalExpenses] = 0;
      }
      // T1 line 452: the refundable supplement.
      // Slot p was selected above and nothing since changed the selection.
      r[kLine452MedicalSupplement] = CalcSelectedMedicalSupplement(r[kLine332MedicalExpenses]);
      GetLineOverride(kFormT1, 452, &r[kLine452MedicalSupplement]);
      r[kExtCreditRoom] = PositiveDiff(r[kExtCreditRoom], ApplyRate(r[kLine332MedicalExpenses], y.FedCreditRate));
    } else {
      r[kResOwnMedicalQue] = own[p];
      r[kResQueMedicalExpenses] = claimed[p];
      r[kResQueMedicalExpensesClaimed] = claimed[p];
      // The other slot is examined whenever there is a couple, even if this run handles slot 0
      // alone. The first of the two expense entries above keeps its amount when the claim is
      // cleared.
      const bool bankrupt = person.IdNumbers[kIdValueBankruptcy] == kBankruptBefore ||
                            (CoupleFlag != 0 && Slot(1 - p).IdNumbers[kIdValueBankruptcy] == kBankruptBefore);
      if (ResidencyTestFailed(person.ResidencyFlags) || bankrupt) {
        r[kResQueMedicalCredit] = 0;
        r[kResQueMedicalExpensesClaimed] = 0;
      }
    }
  }
  SelectPerson(saved);
}
