/*
 * Works out the RRSP deduction of the current person, the pension plan deductions, the home
 * buyers' and lifelong learning plan repayments, and the room and limit carried to next year.
 * CalcRrspDeduction takes one zeroed RrspWorking through numbered steps, and the helpers read
 * fields that earlier steps filled, so the order of the steps is part of the calculation. Inputs
 * come from client data sections and from the person's results block, which also receives the
 * results; user overrides are applied line by line. The finished working set is kept for
 * LastRrspWorking and handed to the page writer in the output call.
 */
#include "federal/rrsp.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/rrsppages.h"
#include "investments/capamounts.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "person/resultlines.h"

// Called at the end of CalcRrspDeduction when its output argument is not 0; a null pointer is
// allowed and simply writes nothing.
RrspOutputWriter RrspOutputPages = WriteRrspPages;

namespace {

// Fixed amounts of the deduction (not tax-year figures).
constexpr int64_t kSppDeductionCap = 600'00;        // SPP contributions deducted at most
// Amounts are in cents, so this is 2,000.00; step 16 leaves up to this much of the uncovered
// contributions out of the excess.
constexpr int64_t kOverContributionCushion = 2'000'00;
// The room test is age <= 70 for either member of a couple, while CalcLlpRepayment sets the annual
// withdrawal limit to 0 from age 70 on.
constexpr int32_t kRoomAgeLimit = 70;               // no new room above this age
// Large enough to lose each minimum it enters, so a cap that was not given needs no separate test.
constexpr int64_t kNoCap = 999'999'999'999;         // a cap the user did not give

// Client data.
constexpr int32_t kSectionRrsp = 107;
constexpr int32_t kSectionHbp = 16;
constexpr int32_t kSectionLlp = 137;
constexpr uint16_t kVarEligRoom = 13351;
constexpr uint16_t kVarPspa = 13352;
constexpr uint16_t kVarRrspContrib = 13405;
constexpr uint16_t kVarUndedPremium = 13406;
constexpr uint16_t kVarLimitRrsp = 13408;
constexpr uint16_t kVarRppContrib = 13567;
constexpr uint16_t kVarRrspLlp = 14170;
constexpr uint16_t kVarTotalWithdr = 14171;
constexpr uint16_t kVarLlpBalance = 14172;
constexpr uint16_t kVarSpLlpBal = 14173;
// Slots of section 107.
constexpr int kSlotRrspKind = 0;
constexpr int kSlotTransitionCf = 5;
// Slots of section 16.
constexpr int kSlotHbpCode = 0;
// The code above is a slot of SectionValues.integers; this and the slots below index
// SectionValues.amounts, which is why 0 appears twice.
constexpr int kSlotHbpRequired = 0;
constexpr int kSlotHbpEarly = 1;
constexpr int kSlotHbpOutstanding = 2;
constexpr int kSlotHbpWithdrawal = 3;
constexpr int kSlotHbpIneligible = 4;
constexpr int kSlotHbpDesignated = 5;
// Slots of section 137.
constexpr int kSlotLlpKind = 0;
// Slot of the amounts array again, while the kind above is a slot of the integers array.
constexpr int kSlotLlpBalance = 0;
constexpr int kSlotLlpPayment = 1;
constexpr int kSlotLlpSpouseBalance = 2;
constexpr int kSlotLlpTotalWithdrawn = 3;
constexpr int kSlotLlpRequired = 4;

// Kinds of a section-107 instance and companion codes of its amounts.
constexpr int32_t kKindLimitInfo = 5;
constexpr int32_t kKindSpousal = 2;
constexpr int32_t kContribPeriodA = 3;
constexpr int32_t kContribPeriodB = 4;
constexpr int32_t kContribPrinted = 6;
constexpr int32_t kUnusedFirst = 1;
constexpr int32_t kUnusedSecond = 2;
constexpr int32_t kRoomNew = 8;
constexpr int32_t kRoomUnused = 22;
constexpr int32_t kPspaCarried = 16;
constexpr int32_t kLimitCap = 15;
// Companion codes of the pension plan contributions.
constexpr int32_t kRppCurrent = 1;
constexpr int32_t kRppPastWhile = 2;
constexpr int32_t kRppPastWhileCarried = 5;
constexpr int32_t kRppPastBefore = 12;
constexpr int32_t kRppPastBeforeCap = 13;
constexpr int32_t kRppPastBeforeCarried = 15;

// Person values.
constexpr int kIdValueMaritalStatus = 49;
constexpr uint32_t kMaritalDefault = 1;
constexpr uint8_t kCoupleLiving = 2;
constexpr uint32_t kStatusChangeInYear = 2;
// A mask: one matching bit is enough. It includes the bit 0x04 below, so a person who gets no
// earned income through that flag also owes the whole balances.
constexpr uint8_t kResidencyOwesBalances = 0xdd;
constexpr uint8_t kResidencyNoEarnedIncome = 0x04;
constexpr int kOptionPovertyVow = 70;
constexpr int32_t kLimitChoiceNone = 1;
constexpr int32_t kLimitChoiceKeep = 2;
constexpr uint32_t kBeforeBankruptcy = 1;  // the return before a bankruptcy

// Pre-bankruptcy amounts: information code and line codes.
constexpr int32_t kPrebankInfo = 4;
constexpr int32_t kPrebankAdd = 1;
constexpr int32_t kPrebankReplace = 4;
constexpr int32_t kPrebankOwnDeduction = 16;
constexpr int32_t kPrebankSppDeduction = 57;
constexpr int32_t kPrebankEarnedIncome = 59;
constexpr int32_t kPrebankSpousalDeduction = 60;
constexpr int32_t kPrebankOwnExcluded = 62;
constexpr int32_t kPrebankSpousalExcluded = 63;

// Repayment years of a home buyers' plan by tax year: a withdrawal is repaid
// over 15 years starting with the second year after it.  For the codes
// 2 to lastRepaying, N = code + offset and L = N - 1; the code after it
// (the withdrawal of the year before) owes nothing yet with 15 years left;
// the code after that (this year's withdrawal) and any other code give 0/0.
struct HbpYearRow {
  int32_t fromYear;
  int32_t offset;
  int32_t lastRepaying;
};
// Rows must stay in ascending order of fromYear, because the lookup keeps the last row that the
// tax year reaches. In each row lastRepaying + offset is 15, the full repayment period.
constexpr HbpYearRow kHbpYearRows[] = {
    {2004, 3, 12},
    {2005, 2, 13},
    {2006, 1, 14},  // and every later year
};
constexpr int32_t kHbpFirstRepayingCode = 2;
constexpr int32_t kHbpRepaymentYears = 15;
constexpr int32_t kHbpSpecialCode = 1;
// A code is the withdrawal year less 1990: in tax year 2006, code 14 is a 2004 withdrawal in its
// first repayment year, code 15 is last year's and code 16 is this year's.
constexpr int32_t kHbpCodeBase = 1990;

// Shared by all persons: each CalcRrspDeduction call overwrites it, so a caller must read it
// before the deduction of another person is computed.
RrspWorking g_last{};

// ReturnJurisdiction is federal while the deduction is computed, and put
// back on every way out.
class FederalJurisdiction {
 public:
  FederalJurisdiction() : saved_(ReturnJurisdiction) { ReturnJurisdiction = 0; }
  ~FederalJurisdiction() { ReturnJurisdiction = saved_; }
  FederalJurisdiction(const FederalJurisdiction&) = delete;
  FederalJurisdiction& operator=(const FederalJurisdiction&) = delete;

 private:
  // The guards nest: when CalcRrspDeduction calls CalcLlpRepayment, the inner guard saves and
  // restores 0, and the outer one brings back the caller's value.
  int32_t saved_;
};

// The reading position of the stream, put back on every way out; a person
// without a stream has none to put back.
class SavedReadingPosition {
 public:
  // CalcLlpRepayment loads a section of its own, so it holds this guard to let a caller that is
  // part way through a section carry on from where it was.
  SavedReadingPosition() : saved_(SaveSectionCtx()) {}
  ~SavedReadingPosition() {
    if (saved_) RestoreSectionCtx(&saved_);
  }
  SavedReadingPosition(const SavedReadingPosition&) = delete;
  SavedReadingPosition& operator=(const SavedReadingPosition&) = delete;

 private:
  SavedSectionCtx* saved_;
};

// The slot is 0 or 1, so 1 - slot is the other member of the couple.
int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

int64_t Amount(int slot) { return SectionValues.amounts[slot]; }
// Tells an amount entered as 0 from one not entered; the two are treated differently where an
// entry replaces a computed figure.
bool Present(int slot) { return SectionValues.amountCounts[slot] != 0; }

// The RRSP limit choice of the identification (1 removes the limit, 2 keeps
// it): no identification variable carries it, so it is 0, neither, and only
// the vow of poverty removes the limit.
int32_t RrspLimitChoice(const PersonRecord&) { return 0; }

// As the limit choice is fixed at 0, either a vow entry or a nonzero vow amount is enough. A true
// result makes the deduction limit 0 in step 10 and stops next year's room in step 13.
bool PovertyVowRemovesLimit(const PersonRecord& p) {
  const bool vow = p.inputCounts[kOptionPovertyVow] != 0 || p.results[kResPovertyVowAmount] != 0 ||
                   RrspLimitChoice(p) == kLimitChoiceNone;
  return vow && RrspLimitChoice(p) != kLimitChoiceKeep;
}

// In these cases a plan balance is not spread over the remaining years but falls due at once.
bool OwesWholeBalances(const PersonRecord& p) {
  return (p.ResidencyFlags & kResidencyOwesBalances) != 0 || p.status == kStatusChangeInYear;
}

void HistAmount(int32_t person, uint16_t code, int64_t cents) { AddHistAmount(person, code, cents, 0, 0); }

// Step 1: contributions, unused contributions and the limit information;
// *items counts the RRSP-Contrib items read.
void ReadContributions(int32_t slot, RrspWorking& w, uint32_t* items) {
  // The slip totals are the starting values of period A and B, and section items are added to
  // them. sum3 and sum4 hold the section items alone.
  const int64_t* r = PersonSlots[slot].results;
  w.c3[0] = r[kResRrspSlipContribA];
  w.c4[0] = r[kResRrspSlipContribB];
  w.c3[1] = r[kResRrspSlipContribSpouseA];
  w.c4[1] = r[kResRrspSlipContribSpouseB];
  w.lim15 = kNoCap;
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionRrsp, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotRrspKind];
    if (kind == kKindLimitInfo) {
      const bool tcfGiven = Present(kSlotTransitionCf);
      const int64_t tcf = Amount(kSlotTransitionCf);
      for (int32_t f = kFieldRestart | kFieldInSection; GetField(slot, kVarEligRoom, f); f = kFieldInSection) {
        // The two room figures and the cap are assigned, so the last item with a code counts,
        // whereas the pension adjustment amounts below are summed.
        if (CurrentField.companionChoice == kRoomNew) w.er8 = CurrentField.amount;
        if (CurrentField.companionChoice == kRoomUnused) w.er22 = CurrentField.amount;
      }
      for (int32_t f = kFieldRestart | kFieldInSection; GetField(slot, kVarPspa, f); f = kFieldInSection) {
        (CurrentField.companionChoice == kPspaCarried ? w.pspa16 : w.pspaYear) += CurrentField.amount;
      }
      for (int32_t f = kFieldRestart | kFieldInSection; GetField(slot, kVarLimitRrsp, f); f = kFieldInSection) {
        if (CurrentField.companionChoice == kLimitCap) w.lim15 = CurrentField.amount;
      }
      if (tcfGiven) w.tcf = tcf;
      continue;
    }
    // Index k selects the plan in the two-element arrays of w. A kind that is neither limit
    // information nor spousal counts as the person's own plan.
    const int k = kind == kKindSpousal ? kRrspSpousalPlan : kRrspOwnPlan;
    for (int32_t f = kFieldRestart | kFieldInSection; GetField(slot, kVarRrspContrib, f); f = kFieldInSection) {
      *items += 1;
      const int64_t a = CurrentField.amount;
      switch (CurrentField.companionChoice) {
        case kContribPeriodA: w.c3[k] += a; w.sum3 += a; break;
        case kContribPeriodB: w.c4[k] += a; w.sum4 += a; break;
        case kContribPrinted: w.c6[k] += a; break;
        default: break;
      }
    }
    for (int32_t f = kFieldRestart | kFieldInSection; GetField(slot, kVarUndedPremium, f); f = kFieldInSection) {
      if (CurrentField.companionChoice == kUnusedFirst) w.u1[k] += CurrentField.amount;
      if (CurrentField.companionChoice == kUnusedSecond) w.u2[k] += CurrentField.amount;
    }
  }
  // A negative cap would turn the deduction into income: it counts as 0.
  w.lim15 = std::max<int64_t>(w.lim15, 0);
  for (int k = 0; k < 2; ++k) {
    // t and u are totals at this point. Steps 2 and 3 must adjust them together with their parts,
    // because the later steps read both.
    w.t[k] = w.c3[k] + w.c4[k];
    w.u[k] = w.u1[k] + w.u2[k];
  }
}

// Step 6: the home buyers' plan.
void HomeBuyersPlan(int32_t slot, RrspWorking& w) {
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  // Withdrawals from the slips are enough to run the plan without a section 16; with neither, w
  // keeps its zeros and no repayment is designated.
  const int64_t withdrawalA = r[kResHbpWithdrawalA], withdrawalB = r[kResHbpWithdrawalB];
  const bool hasSection = p.sectionCounts[kSectionHbp] != 0;
  r[kResHbpWithdrawalFieldRead] = 0;
  if (!hasSection && withdrawalA == 0 && withdrawalB == 0) return;
  w.hbpPresent = 1;
  // Clearing keeps values of the section read before from being taken for home buyers' plan
  // entries.
  if (!hasSection || !GetSection(slot, kSectionHbp, kSectionFirst)) ClearSectionValues();
  const SectionArea s = SectionValues;
  r[kResHbpWithdrawalFieldRead] = s.amounts[kSlotHbpWithdrawal];

  int32_t code = s.integers[kSlotHbpCode];
  // A withdrawal on a slip belongs to the tax year whatever code was entered, so it gets this
  // year's code, which gives 0/0 years: nothing is required yet. The special code is left alone.
  if ((withdrawalA != 0 || withdrawalB != 0) && code != kHbpSpecialCode) code = TaxYear - kHbpCodeBase;
  w.hbpCode = code;
  int64_t b = s.amounts[kSlotHbpWithdrawal];
  // Order of preference for the balance: slip A, slip B, an entered outstanding balance (even 0),
  // then the withdrawal of the section.
  if (withdrawalA != 0) b = withdrawalA;
  else if (withdrawalB != 0) b = withdrawalB;
  else if (s.amountCounts[kSlotHbpOutstanding] != 0) b = s.amounts[kSlotHbpOutstanding];
  w.hbpBalance = b;

  // A repayment can only be designated out of the person's own contributions, current and unused,
  // less the excluded ones. This needs the figures as steps 2 and 3 left them.
  const int64_t canRepay = std::max<int64_t>(w.t[0] + w.u[0] - w.x[0], 0);
  const bool designatedGiven = s.amountCounts[kSlotHbpDesignated] != 0;
  // An entered designation, even 0, comes before the slip amount, and that before the computed
  // one. The cap by canRepay applies to all three.
  auto designated = [&](int64_t computed) {
    int64_t d = computed;
    if (designatedGiven) d = s.amounts[kSlotHbpDesignated];
    else if (r[kResHbpRepaymentSlip] != 0) d = r[kResHbpRepaymentSlip];
    return std::min(d, canRepay);
  };

  // With the special code the required amount is taken as entered and no repayment years are used,
  // so nothing is worked out for next year.
  if (code == kHbpSpecialCode) {
    const int64_t required = s.amounts[kSlotHbpRequired];
    w.hbpRequired = required;
    w.hbpDesignated = designated(std::max<int64_t>(std::min(b, required), 0));
    w.hbpShortfall = std::max<int64_t>(required - w.hbpDesignated, 0);
    w.hbpEndBalance = std::max<int64_t>(b - (w.hbpDesignated + w.hbpShortfall), 0);
    w.hbpNextRequired = 0;
  } else {
    const HbpRepaymentYears years = HbpRepaymentYearsFor(TaxYear, code);
    int32_t n = years.including, l = years.after;
    // Early repayments count only before or in the first repayment year (15 or 14 years left after
    // this one), or when the code gives no years at all.
    const bool firstOrOutside = l >= kHbpRepaymentYears - 1 || (n == 0 && l == 0);
    const int64_t early = firstOrOutside ? s.amounts[kSlotHbpEarly] : 0;
    const int64_t total = b + early;
    // Example for the first repayment year with balance 15,000 and early repayments of 300: total
    // 15,300, required 15,300 / 15 = 1,020, computed designation 1,020 - 300 = 720, no shortfall,
    // end balance 14,280, next year 14,280 / 14 = 1,020. The test on n avoids a division by zero.
    int64_t required = n > 0 ? total / n : 0;
    if (OwesWholeBalances(p)) {
      l = 0;
      required = total;
    }
    // An entered required amount replaces even the whole balance set just above, so this test has
    // to come last.
    if (s.amountCounts[kSlotHbpRequired] != 0) required = s.amounts[kSlotHbpRequired];
    const int64_t d = designated(std::max<int64_t>(std::min(b, required) - early, 0));
    const int64_t early15 = n == kHbpRepaymentYears ? early : 0;
    w.hbpYearsIncluding = n;
    w.hbpYearsAfter = l;
    w.hbpEarly = early;
    w.hbpRequired = required;
    w.hbpDesignated = d;
    w.hbpShortfall = std::max<int64_t>(required - (early15 + d), 0);
    // The shortfall lowers the balance as well as the designation does, because it is taxed as
    // income this year and must not be asked for again.
    w.hbpEndBalance = std::max<int64_t>(total - (w.hbpShortfall + early15 + d), 0);
    w.hbpNextRequired = l > 0 ? w.hbpEndBalance / l : 0;
    w.hbpEarlyCarried = n == 0 ? d + early : 0;
    r[kResHomeBuyersPlanYearsLeft] = l;
  }
  w.hbpIncome = w.hbpShortfall + s.amounts[kSlotHbpIneligible];
  r[kResHomeBuyersPlanBalanceYear] = w.hbpEndBalance;
  r[kResNextYearRequiredHbpRepayment] = w.hbpNextRequired;
  r[kResHbpIncomeInclusion] = w.hbpIncome;
}

// The pension plan deduction of one side (0 federal, 1 Quebec).
void PensionPlanSide(int32_t slot, int s, RrspWorking& w) {
  // Example with a limit of 3,500: contributions a = 5,000, of which 1,000 for service before 1990
  // and 2,000 past service while a contributor. Current is 5,000 - 3,000 = 2,000, m = 1,000, the
  // room left is 500, so wp = 500. The deduction is 3,500 and 1,500 of the second kind is carried
  // forward.
  const int64_t* r = PersonSlots[slot].results;
  int64_t c1 = 0, c2 = 0, c12 = 0, c5 = 0, c13 = kNoCap, c15 = 0;
  for (int32_t f = kFieldRestart; GetField(slot, kVarRppContrib, f); f = kFieldNext) {
    // One item carries both figures: the amount is the federal side and the second amount the
    // Quebec side.
    const int64_t a = s == 0 ? CurrentField.amount : CurrentField.secondAmount;
    switch (CurrentField.companionChoice) {
      case kRppCurrent: c1 += a; break;
      case kRppPastWhile: c2 += a; break;
      case kRppPastBefore: c12 += a; break;
      case kRppPastWhileCarried: c5 = a; break;
      case kRppPastBeforeCap: c13 = a; break;
      case kRppPastBeforeCarried: c15 = a; break;
      default: break;
    }
  }
  const int64_t limit = s == 0 ? YearParams.RppPastServiceLimitFed : YearParams.RppPastServiceLimitQue;
  const int64_t a = c1 + r[kResRppCurrentA] + r[kResRppCurrentB] + (s == 0 ? r[kResRppCurrentFedC] : r[kResRppCurrentQueC]);
  const int64_t b = r[kResRppPastWhileContributor] + r[kResRppPastBefore1990] + c2 + c12;
  // Current contributions are what remains after past service. They are deducted in full, even
  // above the limit; the limit only holds back the past service parts.
  const int64_t cur = std::max<int64_t>(a - b, 0);
  const int64_t ps = r[kResRppPastBefore1990] + c12;
  const int64_t ps2 = c15 + ps;
  const int64_t m = MinAmount(3, ps2, limit, c13);
  const int64_t np = c5 + r[kResRppPastWhileContributor] + c2;
  const int64_t room = std::max<int64_t>(limit - (cur + m), 0);
  const int64_t wp = std::min(room, np);
  w.rppComp1[s] = c1;
  w.rppComp2[s] = c2;
  w.rppComp5[s] = c5;
  w.rppComp12[s] = c12;
  w.rppComp13[s] = c13;
  w.rppComp15[s] = c15;
  w.rppA[s] = a;
  w.rppB[s] = b;
  w.rppCur[s] = cur;
  w.rppPs[s] = ps;
  w.rppPs2[s] = ps2;
  w.rppM[s] = m;
  w.rppNp[s] = np;
  w.rppRoom[s] = room;
  w.rppWp[s] = wp;
  w.rppDeduction[s] = cur + m + wp;
  w.rppCarryBefore[s] = std::max<int64_t>(ps2 - m, 0);
  w.rppCarryWhile[s] = std::max<int64_t>(np - wp, 0);
  // Needs w.pa from step 9. It runs once per side, so a person with a Quebec return can add 2 to
  // the count.
  if (a != 0 && w.pa == 0) PersonSlots[slot].RppWithoutAdjustmentCount += 1;
}

// Step 11: the pension plan deductions, T1 line 207 and TP-1 line 205.
void PensionPlans(int32_t slot, RrspWorking& w) {
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  // Without a Quebec return the second side is not computed and its fields stay at the zeros w
  // started with, so the Quebec line and carry-forwards below get no share from it.
  w.rppSides = p.QuebecReturn ? 2 : 1;
  for (int s = 0; s < w.rppSides; ++s) PensionPlanSide(slot, s, w);
  // T1 line 207: registered pension plan deduction
  r[kLine207] = w.rppDeduction[0] + r[kResRppOtherFed];
  GetLineOverride(kFormT1, 207, &r[kLine207]);
  // TP-1 line 205: pension plan deduction
  r[kQueLine205] = r[kResRppQueAddition] + w.rppDeduction[1];
  GetLineOverride(kFormTP1, 205, &r[kQueLine205]);
  r[kResFedRppPastServiceBefore] = w.rppCarryBefore[0];
  r[kResFedRppPastServiceWhile] = w.rppCarryWhile[0];
  r[kResEntry1094] = w.rppCarryBefore[1];
  r[kResEntry1101] = w.rppCarryWhile[1];
}

// Step 13: earned income, in whole dollars, and next year's new room.
void EarnedIncome(int32_t slot, bool povertyVow, RrspWorking& w) {
  const PersonRecord& p = PersonSlots[slot];
  const int64_t* r = p.results;
  // Gains and losses are split: a positive self-employment or rental figure goes into earned
  // income, a negative one into the deductions, so neither counts twice.
  const int64_t self = r[kResSelfEmploymentIncome];
  const int64_t partA = r[kResEarnedIncomePartA], partB = r[kResEarnedIncomePartB];
  const int64_t partC = r[kResEarnedIncomePartC], partD = r[kResEarnedIncomePartD];
  w.selfEmployedLoss = TruncToDollars(std::max<int64_t>(-self, 0));
  w.selfEmployedIncome =
      TruncToDollars(std::max<int64_t>(std::max<int64_t>(self, 0) - r[kResStatementEarnedIncomeCut], 0));
  const int64_t employment = std::max<int64_t>(r[kResEmploymentIncomeTotal] - (partA + partB + partC + partD), 0);
  w.employmentPart =
      TruncToDollars(std::max<int64_t>(employment - (r[kLine212UnionDues] + r[kLine229DeductionsTotal]), 0));
  const int64_t rental = r[kLine126NetRentalIncome];
  w.earnedIncome = TruncToDollars(std::max<int64_t>(rental, 0) + partA + r[kLine152] + partB + partC + partD +
                                  r[kLine128SupportPaymentsReceived] + w.employmentPart + w.selfEmployedIncome);
  w.earnedDeductions = TruncToDollars(std::max<int64_t>(p.FedCapGains.line173, 0) +
                                      std::max<int64_t>(-rental, 0) + r[kLine220SupportPaymentsDeducted] +
                                      w.selfEmployedLoss);
  if (p.status == 0 && (p.ResidencyFlags & kResidencyNoEarnedIncome) == 0) {
    w.nei = TruncToDollars(std::max<int64_t>(w.earnedIncome - w.earnedDeductions, 0));
    // Earned income of the return before a bankruptcy is added before the rate and the dollar
    // limit, so both returns together share one yearly limit.
    w.newRoom = TruncToDollars(
        std::min(ApplyRate(w.nei + w.pb59, YearParams.RrspEarnedIncomeRate), YearParams.RrspNextYearDollarLimit));
  } else {
    w.nei = w.newRoom = 0;
  }
  // Room is given up to the age bound: a couple keeps it while either is
  // under it; a single person's empty second slot does not count.
  const bool ownAgeAllows = p.age <= kRoomAgeLimit;
  const bool otherAgeAllows = CoupleFlag != 0 && PersonSlots[1 - slot].age <= kRoomAgeLimit;
  if ((ownAgeAllows || otherAgeAllows) && !povertyVow) {
    // Both figures may be negative, for instance when the pension adjustment is larger than the
    // new room. The limits of step 16 take them as they are.
    w.nextNewRoom = w.newRoom - w.pa;
    w.room = w.l0 - w.ded;
  } else {
    w.nextNewRoom = w.room = 0;
  }
}

}  // namespace

// Example for 2006: code 10 gives 11 years including this one and 10 after it, code 15 gives 0 and
// 15, code 16 gives 0 and 0. A tax year before 2004 finds no row and gives 0 and 0.
HbpRepaymentYears HbpRepaymentYearsFor(int32_t taxYear, int32_t code) {
  const HbpYearRow* row = nullptr;
  for (const HbpYearRow& candidate : kHbpYearRows)
    if (taxYear >= candidate.fromYear) row = &candidate;
  if (!row || code < kHbpFirstRepayingCode) return {0, 0};
  if (code <= row->lastRepaying) return {code + row->offset, code + row->offset - 1};
  if (code == row->lastRepaying + 1) return {0, kHbpRepaymentYears};
  return {0, 0};
}

const RrspWorking& LastRrspWorking() { return g_last; }

int32_t LlpIneligibleCount() { return CurrentRecord().RrspLlpExclusionCount; }

// Null is accepted for each of the four result pointers. The income inclusion is stored in the
// results block on every call; flags decide only on the printed groups and the history records.
void CalcLlpRepayment(uint32_t flags, int64_t* balance, int64_t* required, int64_t* designated, int64_t* paid) {
  FederalJurisdiction federal;
  SavedReadingPosition position;
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  if (p.sectionCounts[kSectionLlp] == 0 || !GetSection(slot, kSectionLlp, kSectionFirst)) ClearSectionValues();
  const SectionArea s = SectionValues;

  int64_t annual = YearParams.LlpAnnualLimit;
  if (OwesWholeBalances(p) || p.age >= kRoomAgeLimit) {
    annual = 0;
    // A nonzero count also keeps the history group below from being written.
    p.RrspLlpExclusionCount += 1;
  }
  const int64_t withdrawn = r[kLine263LlpWithdrawalsYear];
  // Example with an annual limit of 10,000 and a total limit of 20,000: 12,000 withdrawn gives
  // 2,000 over the year and 10,000 eligible; with 13,000 from earlier years the total is 23,000,
  // so 3,000 more is over. Both parts, 5,000, become income, and 20,000 is kept as total.
  const int64_t excessYear = std::max<int64_t>(withdrawn - annual, 0);
  const int64_t eligible = PositiveDiff(withdrawn, excessYear);
  const int64_t total = s.amounts[kSlotLlpTotalWithdrawn] + eligible;
  const int64_t excessTotal = std::max<int64_t>(total - YearParams.LlpTotalLimit, 0);
  const int64_t totalKept = PositiveDiff(total, excessTotal);

  const int64_t ownBalance = s.amounts[kSlotLlpBalance], spouseBalance = s.amounts[kSlotLlpSpouseBalance];
  const int64_t bal = spouseBalance + ownBalance;
  int64_t req = s.amounts[kSlotLlpRequired];
  // Any nonzero status makes the whole balance due here, while the annual limit above is dropped
  // only for status 2.
  if (p.status != 0 || (p.ResidencyFlags & kResidencyOwesBalances) != 0) req = bal;
  int64_t pay = s.amounts[kSlotLlpPayment];
  if (pay == 0) pay = r[kResLlpRepaymentSlip];
  // What is required but not paid becomes income, so the balance falls by the larger of the two.
  // Required 1,000 and paid 400 give a shortfall of 600 and a balance lower by 1,000.
  const int64_t repaid = std::max(req, pay);
  const int64_t des = pay != 0 ? repaid : 0;
  const int64_t shortfall = std::max<int64_t>(req - pay, 0);

  r[kResLlpIncomeInclusionFed] = shortfall + excessTotal + excessYear;
  r[kResLlpIncomeInclusionQue] = r[kResLlpIncomeInclusionFed];
  r[kResLlpShortfall] = shortfall;

  if ((flags & kLlpPrintGroups) != 0) {
    const LlpGroupAmounts groups{withdrawn, annual, excessYear, s.amounts[kSlotLlpTotalWithdrawn], eligible, total,
                                 excessTotal, totalKept, ownBalance, spouseBalance, bal, req, pay, shortfall,
                                 std::max<int64_t>(bal - repaid, 0)};
    WriteLlpGroups(groups);
  }
  // History is written only for flags of exactly 0; CalcRrspDeduction passes a flag to hold it
  // back.
  if (flags == 0 && p.RrspLlpExclusionCount == 0) {
    AddHistGroup(slot, kSectionLlp);
    HistAmount(slot, kVarSpLlpBal, std::max<int64_t>(spouseBalance - repaid, 0));
    AddHistInt(slot, kVarRrspLlp, s.integers[kSlotLlpKind]);
    HistAmount(slot, kVarTotalWithdr, totalKept);
    // The repayment uses up the spouse balance first. With 600 there, 2,000 of the person's own
    // and 1,000 repaid, the spouse balance ends at 0 and the own balance at 1,600.
    const int64_t uncovered = std::max<int64_t>(repaid - std::max<int64_t>(spouseBalance, 0), 0);
    HistAmount(slot, kVarLlpBalance, std::max<int64_t>(ownBalance - uncovered, 0));
    AddHistGroup(slot, -1);
  }
  if (balance) *balance = bal;
  if (required) *required = req;
  if (designated) *designated = des;
  if (paid) *paid = pay;
}

// Runs for the current person and may be repeated, as w starts from zeros each time. The first
// argument is not used; a nonzero output also counts the items, stores the pre-bankruptcy amounts
// and calls the page writer.
void CalcRrspDeduction(int32_t, int32_t output) {
  FederalJurisdiction federal;
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  RrspWorking w{};

  // 1. Contributions.  The output call counts the contribution items in the
  // form statistics.
  uint32_t items = 0;
  ReadContributions(slot, w, &items);
  if (output != 0) p.RrspContributionItemCount += items;
  r[kResYearPastServicePensionAdjustments] = w.pspaYear;

  // 2. Spousal-plan contributions need a spouse.
  const uint32_t marital = p.IdNumbers[kIdValueMaritalStatus];
  if ((marital == kMaritalDefault || marital == 0) && p.coupleCategory != kCoupleLiving) {
    if (w.c3[1] != 0 || w.c4[1] != 0 || w.c6[1] != 0) p.RrspSpousalDroppedCount += 1;
    // Only this year's spousal contributions are dropped; unused ones from earlier years stay in
    // u[1] and can still be deducted.
    w.t[1] -= w.c3[1] + w.c4[1];
    w.c3[1] = w.c4[1] = w.c6[1] = 0;
  }

  // 3. Excluded contributions, unused contributions withdrawn.
  w.x[0] = r[kResRrspSlipExcluded];
  w.x[1] = r[kResRrspSlipExcludedSpouse];
  PreBankruptAmount(0, kPrebankAdd, kPrebankInfo, kPrebankOwnExcluded, &w.x[0], output);
  PreBankruptAmount(0, kPrebankAdd, kPrebankInfo, kPrebankSpousalExcluded, &w.x[1], output);
  const int64_t withdrawnUnused[2] = {r[kResRrspUnusedWithdrawn], r[kResRrspUnusedWithdrawnSpouse]};
  for (int k = 0; k < 2; ++k) {
    w.u1[k] = std::max<int64_t>(w.u1[k] - withdrawnUnused[k], 0);
    // The withdrawal is taken from the total u, not just from u1: with u1 = 1,000, u2 = 500 and
    // 1,200 withdrawn, u1 becomes 0 and u becomes 300. From here on u is the reliable total.
    w.u[k] = std::max<int64_t>(w.u[k] - withdrawnUnused[k], 0);
  }

  // 4. Amounts of the return before a bankruptcy.
  PreBankruptAmount(0, kPrebankReplace, kPrebankInfo, kPrebankOwnDeduction, &w.pb16, 0);
  PreBankruptAmount(0, kPrebankReplace, kPrebankInfo, kPrebankSpousalDeduction, &w.pb60, 0);
  PreBankruptAmount(0, kPrebankReplace, kPrebankInfo, kPrebankSppDeduction, &w.pb57, 0);
  PreBankruptAmount(0, kPrebankReplace, kPrebankInfo, kPrebankEarnedIncome, &w.pb59, 0);

  // 5. Saskatchewan Pension Plan contributions.
  w.spp = std::min(r[kExtSaskPenPlan], kSppDeductionCap);

  // 6. Home buyers' plan.
  HomeBuyersPlan(slot, w);

  // 7. Lifelong learning plan; its history is written with the other
  // next-year records of the output call (RrspOutputPages).
  if (r[kLine263LlpWithdrawalsYear] != 0 || p.sectionCounts[kSectionLlp] != 0)
    CalcLlpRepayment(kLlpNoHistory, &w.llpBalance, &w.llpRequired, &w.llpDesignated, &w.llpPaid);

  // 8. Amounts available for deduction.
  const int64_t excluded[2] = {w.x[0] + w.hbpDesignated + w.llpPaid, w.x[1]};
  for (int k = 0; k < 2; ++k) w.avail[k] = std::max<int64_t>(w.t[k] + w.u[k] - excluded[k], 0);

  // 9. Pension adjustment: T1 line 206 as the round preparation left it,
  // the user's override already applied there once.
  w.pa = r[kLine206PensionAdjustment];

  // 10. Deduction limit.
  const bool povertyVow = PovertyVowRemovesLimit(p);
  // The limit itself may be negative and is stored that way. Only w, the part usable this year, is
  // held at 0 or more, after the deductions of the return before a bankruptcy and under the user's
  // cap.
  w.l0 = povertyVow ? 0 : r[kResRrspLimitAddition] + w.er22 - w.pspa16 + w.er8;
  w.w = std::min(std::max<int64_t>(w.l0 - (w.pb16 + w.pb60 + w.pb57), 0), w.lim15);

  // 11. Pension plans.
  PensionPlans(slot, w);

  // 12. RRSP deduction: the spousal plan first, the second-period
  // contributions last.
  int64_t left = w.w;
  w.p[1] = std::min(std::max<int64_t>(w.avail[1] - w.c4[1], 0), left);
  left -= w.p[1];
  w.p[0] = std::min(std::max<int64_t>(w.avail[0] - w.c4[0], 0), left);
  left -= w.p[0];
  const int64_t q1 = MinAmount(3, w.c4[1], w.avail[1], left);
  w.p[1] += q1;
  const int64_t q0 = MinAmount(3, w.c4[0], w.avail[0], left - q1);
  w.p[0] += q0;
  w.ded = w.p[0] + w.p[1];

  // 13. Earned income and next year's new room.
  EarnedIncome(slot, povertyVow, w);

  // 14. Undeducted contributions by category.
  w.rem = (w.avail[0] + w.avail[1]) - w.ded;
  for (int k = 0; k < 2; ++k) {
    w.c4Cut[k] = w.c4[k];
    w.nCut[k] = w.u2[k] + w.u1[k] + w.c3[k];
  }
  // The caps work on local copies passed by pointer, so w.rem stays whole for steps 16 and 19. The
  // own amounts are first held to what is left after the repayments, then all four to the
  // undeducted total.
  int64_t ownTotal = std::max<int64_t>(w.t[0] + w.u[0] - (w.hbpDesignated + w.llpDesignated), 0);
  CapAmountsByTotal(&ownTotal, {&w.c4Cut[0], &w.nCut[0]});
  int64_t undeducted = w.rem;
  CapAmountsByTotal(&undeducted, {&w.c4Cut[0], &w.c4Cut[1], &w.nCut[0], &w.nCut[1]});

  // 15. Room at the end of the year and next year's limit.
  w.yearEndRoom = (w.l0 - w.ded) - w.spp - w.pb16 - w.pb60 - w.pb57 - w.pspaYear;
  w.nextLimit = w.yearEndRoom + w.nextNewRoom;

  // 16. Over-contribution.
  int64_t rem = w.rem;
  const int64_t c4Total = w.c4Cut[0] + w.c4Cut[1], nTotal = w.nCut[0] + w.nCut[1];
  // Example: 6,000 undeducted, 2,000 of it second-period, next year's limit 1,500 and room 500. m1
  // = 1,500 and m2 = 500 are covered, the cushion takes 2,000, and the excess is 2,000 if no
  // transitional amount is left. The outer maximum keeps a negative limit from adding to the
  // excess.
  const int64_t m1 = std::max<int64_t>(MinAmount(3, rem, w.nextLimit, c4Total), 0);
  rem -= m1;
  const int64_t m2 = std::max<int64_t>(MinAmount(3, rem, w.room - w.pspaYear, nTotal), 0);
  rem -= m2;
  w.covered = m1 + m2;
  w.cushion = std::min(nTotal + c4Total - w.covered, kOverContributionCushion);
  rem -= w.cushion;
  w.tcfLeft = std::max<int64_t>(w.tcf - std::max<int64_t>(w.l0, 0), 0);
  w.excess = std::max<int64_t>(nTotal + c4Total - (w.tcfLeft + w.cushion + w.covered), 0);

  // 17. T1 line 209: SPP deduction
  w.sppDeduction = std::min(w.spp, std::max<int64_t>(w.l0 - (w.ded + r[kResRrspTransfer]), 0));
  r[kLine209] = w.sppDeduction;
  GetLineOverride(kFormT1, 209, &r[kLine209]);

  // 18. T1 line 245: contributions and transfers
  r[kLine245] = w.t[0] + w.t[1] + r[kResRrspTransfer];
  GetLineOverride(kFormT1, 245, &r[kLine245]);
  // T1 line 246: HBP repayment designated
  r[kLine246] = w.hbpDesignated;
  GetLineOverride(kFormT1, 246, &r[kLine246]);
  // T1 line 262: LLP repayment designated
  r[kLine262] = std::min(w.llpPaid, std::max<int64_t>(std::max<int64_t>(w.u[0] - w.x[0], 0) + w.c3[0] + w.c4[0] -
                                                          r[kLine246],
                                                      0));
  GetLineOverride(kFormT1, 262, &r[kLine262]);
  // T1 line 240: transfers, within the income they come from
  r[kLine240] = std::min(r[kResRrspTransfer],
                         r[kLine129RrspIncome] + r[kLine115OtherPensions] + r[kLine130OtherIncome]);
  GetLineOverride(kFormT1, 240, &r[kLine240]);
  // T1 line 208: RRSP deduction
  r[kLine208] = w.ded + r[kResRrspTransfer];
  GetLineOverride(kFormT1, 208, &r[kLine208]);
  // TP-1 line 214: RRSP deduction
  r[kQueLine214] = w.ded;
  GetLineOverride(kFormTP1, 214, &r[kQueLine214]);

  // 19. Working results.
  r[kResRrspDeductionLimit] = w.l0;
  r[kResSecondLimitAipTransferRrsp] = w.er22 + w.er8;
  r[kResRrspWorksheetT0] = w.t[0];
  r[kResRrspWorksheetT0T] = w.t[0] + w.t[1];
  r[kResUndeductedRrspContributionsLeft] = w.rem;
  r[kResRrspOverContributionExcess] = w.excess;
  r[kResRrspRoomEndYear] = w.yearEndRoom;
  r[kResNextYearRrspDeductionLimit] = w.nextLimit;
  r[kResNextYearNewRrspRoom] = w.nextNewRoom;
  r[kResTransitionalCarryForwardLeft] = w.tcfLeft;
  r[kResPensionContributionsTotal] = r[kResEntry107] + r[kResEntry77] + r[kResRppOtherQue];
  r[kResPensionTotal] = r[kResEntry107] + r[kResRppOtherQue];

  // 20. Amounts the return after a bankruptcy takes over.
  if (p.IdNumbers[kIdValueBankruptcy] == kBeforeBankruptcy) {
    PreBankruptAmount(0, kPrebankReplace, kPrebankInfo, kPrebankSppDeduction, &w.sppDeduction, output);
    PreBankruptAmount(0, kPrebankReplace, kPrebankInfo, kPrebankEarnedIncome, &w.nei, output);
    PreBankruptAmount(0, kPrebankReplace, kPrebankInfo, kPrebankOwnDeduction, &w.p[0], output);
    PreBankruptAmount(0, kPrebankReplace, kPrebankInfo, kPrebankSpousalDeduction, &w.p[1], output);
  }

  // 21. TP-1 line 212: plan repayments
  r[kQueLine212] = r[kLine262] + r[kLine246];
  GetLineOverride(kFormTP1, 212, &r[kQueLine212]);

  // Saved before the writer is called, so LastRrspWorking already gives this person's figures
  // while the pages are written.
  g_last = w;
  // The output call hands the working amounts to the pages and history
  // records of the deduction.
  if (output != 0 && RrspOutputPages) RrspOutputPages(g_last);
}
