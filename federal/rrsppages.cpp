/*
 * Turns the finished working amounts of an RRSP computation into printed pages and next-year
 * history records. WriteRrspPages drives it: history of the home buyers', lifelong learning and
 * pension plans first, then page N03 group by group, then the schedule, Quebec and pension plan
 * pages, and last the history of unused contributions and limit information. The Put calls name no
 * page, so they rely on the BeginPage before them, and the order of calls matters. The helpers
 * share the read-only RrspWorking and the current person's record, in which they raise page
 * counters. The lifelong learning groups arrive by a detour: CalcLlpRepayment is called again and
 * its amounts are printed by WriteLlpGroups.
 */
#include "federal/rrsppages.h"

#include <algorithm>

#include "clientdata/lineoverride.h"
#include "clientdata/recitem.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Client-data sections and fields the history records carry to next year.
constexpr int32_t kSectionRrsp = 107;
constexpr int32_t kSectionHbp = 16;
constexpr int32_t kSectionLlp = 137;
constexpr uint16_t kVarRrspKind = 13404;
constexpr uint16_t kVarEligRoom = 13351;
constexpr uint16_t kVarPspa = 13352;
constexpr uint16_t kVarUndedPremium = 13406;
constexpr uint16_t kVarTransitionCf = 13930;
constexpr uint16_t kVarRppContrib = 13567;
constexpr uint16_t kVarRrspHome = 14246;
constexpr uint16_t kVarWithdrawal = 12686;
constexpr uint16_t kVarRrspOutst = 12689;
constexpr uint16_t kVarEarlyPaymt = 14235;
constexpr uint16_t kVarDesigPaymnt = 12688;
// Kinds of a section-107 instance and companion codes, as the deduction
// reads them next year.
constexpr int32_t kKindLimitInfo = 5;
// Companion codes 1 and 2 are the ones RrspWorking reads back as u1 and u2, so a change here must
// be matched on the reading side.
constexpr int32_t kUnusedFirst = 1;
constexpr int32_t kUnusedSecond = 2;
constexpr int32_t kRoomNew = 8;
constexpr int32_t kRoomUnused = 22;
constexpr int32_t kPspaCarried = 16;
constexpr int32_t kRppPastWhileCarried = 5;
constexpr int32_t kRppPastBeforeCarried = 15;

// Person values.
constexpr uint32_t kAfterBankruptcy = 2;  // the return after a bankruptcy
constexpr uint32_t kProvinceQuebec = 1;
constexpr uint32_t kStatusChangeInYear = 2;
constexpr uint8_t kResidencyNonResident = 0x40;
constexpr uint16_t kProvinceCodeList = 1;
// A withdrawal code of 1 is not turned into a year; HbpGroup sends it to a group of its own.
constexpr int32_t kHbpSpecialCode = 1;
constexpr int32_t kHbpCodeBase = 1990;
constexpr int32_t kHbpRepaymentYears = 15;
// Compared for equality in PensionPlanPages to leave an absent cap off the page, so it must equal
// the value the computation stores in rppComp13.
constexpr int64_t kNoCap = 999'999'999'999;  // a cap the user did not give

// Maps the current person to an index of PersonSlots: person 1 takes slot 1, every other value
// slot 0.
int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// Either a withdrawal this year or an entry in the plan's section is enough, so a person who only
// repays is included. WriteRrspPages asks this before both of its calls to CalcLlpRepayment.
bool HasLlp(const PersonRecord& p) {
  return p.results[kLine263LlpWithdrawalsYear] != 0 || p.sectionCounts[kSectionLlp] != 0;
}

// The own-plan, spousal-plan and total fields of group 1000.
void PutPlans(uint16_t field, const int64_t v[2], bool always) {
  // The field numbers follow a fixed pattern: total n, own plan 100 + n, spousal plan 200 + n.
  // Field 13, for example, is written as 113, 213 and 13. The array must hold the own plan at
  // index 0 and the spousal plan at index 1.
  const uint16_t own = static_cast<uint16_t>(100 + field), spousal = static_cast<uint16_t>(200 + field);
  if (always) {
    PutAmountAlways(own, v[0]);
    PutAmountAlways(spousal, v[1]);
    PutAmountAlways(field, v[0] + v[1]);
  } else {
    PutAmount(own, v[0]);
    PutAmount(spousal, v[1]);
    PutAmount(field, v[0] + v[1]);
  }
}

// When this holds, QuebecRepayments treats the full plan balances as due in place of the yearly
// required repayments.
bool OwesWholeBalances(const PersonRecord& p) {
  return (p.ResidencyFlags & kResidencyNonResident) != 0 || p.status == kStatusChangeInYear;
}

// ---- History records written while the deduction is recomputed ----

void HbpHistory(int32_t slot, const RrspWorking& w) {
  // A plan with nothing left to repay gets no record, so it is not carried into next year.
  if (w.hbpEndBalance == 0) return;
  const int64_t* r = PersonSlots[slot].results;
  // The field as read is the fallback. Result A replaces it when not zero, and B is looked at only
  // when A is zero.
  int64_t withdrawal = r[kResHbpWithdrawalFieldRead];
  if (r[kResHbpWithdrawalA] != 0) withdrawal = r[kResHbpWithdrawalA];
  else if (r[kResHbpWithdrawalB] != 0) withdrawal = r[kResHbpWithdrawalB];
  AddHistGroup(slot, kSectionHbp);
  AddHistInt(slot, kVarRrspHome, w.hbpCode);
  AddHistAmount(slot, kVarWithdrawal, withdrawal, 0, 0);
  AddHistAmount(slot, kVarRrspOutst, w.hbpEndBalance, 0, 0);
  AddHistAmount(slot, kVarEarlyPaymt, w.hbpEarlyCarried, 0, 0);
  // The designated-payment field carries the repayment required next year, not the amount
  // designated this year.
  AddHistAmount(slot, kVarDesigPaymnt, w.hbpNextRequired, 0, 0);
  AddHistGroup(slot, -1);
}

// Each call carries both jurisdictions of one kind of past service, federal at index 0 and Quebec
// at index 1. Unlike the other history writers, it opens no group around its amounts.
void PensionPlanHistory(int32_t slot, const RrspWorking& w) {
  AddHistAmountInt(slot, kVarRppContrib, w.rppCarryBefore[0], kItemFirstJurisdiction, w.rppCarryBefore[1],
                   kRppPastBeforeCarried);
  AddHistAmountInt(slot, kVarRppContrib, w.rppCarryWhile[0], kItemFirstJurisdiction, w.rppCarryWhile[1],
                   kRppPastWhileCarried);
}

// ---- Page "N03" ----

void ContributionGroup(const RrspWorking& w) {
  // Contributions that cannot be deducted here: the excluded ones plus the plan repayments. The
  // repayments count wholly against the own plan, so the spousal side has only its exclusions.
  // With 200 excluded, 1,000 designated to the home buyers' plan and 500 to lifelong learning, the
  // own amount is 1,700.
  const int64_t e[2] = {w.x[0] + w.hbpDesignated + w.llpPaid, w.x[1]};
  if (w.t[0] == 0 && w.t[1] == 0 && w.u[0] == 0 && w.u[1] == 0 && e[0] == 0 && e[1] == 0) return;
  BeginGroup(1000);
  PutPlans(1, w.c3, false);
  PutPlans(2, w.c4, false);
  PutPlans(4, w.t, true);
  PutPlans(5, w.u1, false);
  PutPlans(6, w.u2, false);
  PutPlans(9, w.u, true);
  PutPlans(3, w.x, true);
  // Fields 112 and 12 are the own and total positions of PutPlans; the two are equal because no
  // repayment belongs to the spousal plan.
  PutAmount2Always(112, 12, w.llpPaid + w.hbpDesignated);
  PutPlans(10, e, true);
  PutPlans(13, w.avail, true);
  EndGroup(1000);
}

void LimitGroups(const RrspWorking& w, const PersonRecord& p) {
  const int64_t* r = p.results;
  // The breakdown of the limit is left out when the limit is zero, while group 1200 below is
  // written in either case.
  if (w.l0 != 0) {
    BeginGroup(1100);
    PutAmount(15, w.er8);
    PutAmount(21, w.er22);
    PutAmount(16, r[kResRrspLimitAddition]);
    PutAmount(23, w.pspa16);
    PutAmount2Always(22, 20, w.l0);
    EndGroup(1100);
  }
  BeginGroup(1200);
  PutAmount(330, w.avail[0] + w.avail[1]);
  PutAmount(331, w.l0);
  EndGroup(1200);
  if (p.IdNumbers[kIdValueBankruptcy] == kAfterBankruptcy) {
    // The part of the limit already used by the return before the bankruptcy. Field 339 is what
    // remains, capped by the contributions available: a limit of 10,000 with 4,000 used leaves
    // 6,000, and 5,000 of contributions brings it down to 5,000.
    const int64_t before = w.pb16 + w.pb60 + w.pb57;
    BeginGroup(1202);
    PutAmount(337, w.pb16 + w.pb60);
    PutAmount(338, w.pb57);
    PutAmount(339, std::min(std::max<int64_t>(w.l0 - before, 0), w.avail[0] + w.avail[1]));
    EndGroup(1202);
  }
  BeginGroup(1201);
  PutAmount(332, w.ded);
  PutAmount(335, r[kLine240]);
  PutAmountAlways(336, w.ded + r[kResRrspTransfer]);
  EndGroup(1201);
}

void EarnedIncomeGroups(const RrspWorking& w, const PersonRecord& p) {
  const double rate = YearParams.RrspEarnedIncomeRate;
  // Nothing is shown for a person whose status is not 0. With no earned income the groups still
  // appear if the pre-bankruptcy income pb59 alone gives a non-zero amount at the rate.
  if (p.status != 0 || (w.nei == 0 && ApplyRate(w.nei + w.pb59, rate) == 0)) return;
  const int64_t* r = p.results;
  const int64_t partA = r[kResEarnedIncomePartA], partB = r[kResEarnedIncomePartB];
  const int64_t partC = r[kResEarnedIncomePartC], partD = r[kResEarnedIncomePartD];
  const int64_t rental = r[kLine126NetRentalIncome];
  BeginGroup(1800);
  // Parts A to D have fields of their own below, so they are taken out of the employment total
  // here to avoid showing them twice. A total of 50,000 with parts of 4,000 gives 46,000; a
  // negative remainder becomes 0.
  PutAmount(739, TruncToDollars(std::max<int64_t>(r[kResEmploymentIncomeTotal] - (partA + partB + partC + partD), 0)));
  PutAmount(740, TruncToDollars(r[kLine212UnionDues]));
  PutAmount(741, TruncToDollars(r[kLine229DeductionsTotal]));
  PutAmount(742, w.employmentPart);
  PutAmount(743, w.selfEmployedIncome);
  PutAmount(744, TruncToDollars(r[kLine152]));
  PutAmount(745, TruncToDollars(partB));
  // Net rental income is split by sign: a profit goes to field 746 among the incomes, and a loss
  // goes to field 776 as a positive amount among the deductions.
  PutAmount(746, TruncToDollars(std::max<int64_t>(rental, 0)));
  PutAmount(747, TruncToDollars(r[kLine128SupportPaymentsReceived]));
  PutAmount(770, TruncToDollars(partA));
  PutAmount(771, TruncToDollars(partD));
  PutAmount(772, TruncToDollars(partC));
  PutAmountAlways(773, w.earnedIncome);
  PutAmount(775, w.selfEmployedLoss);
  PutAmount(795, TruncToDollars(std::max<int64_t>(p.FedCapGains.line173, 0)));
  PutAmount(776, TruncToDollars(std::max<int64_t>(-rental, 0)));
  PutAmount(777, TruncToDollars(r[kLine220SupportPaymentsDeducted]));
  PutAmount(778, w.earnedDeductions);
  PutAmountAlways(781, w.nei);
  EndGroup(1800);
  const bool after = p.IdNumbers[kIdValueBankruptcy] == kAfterBankruptcy;
  // The same calculation of new room goes to one of two groups; 1820 also has fields for the
  // income before the bankruptcy. EndGroup must receive the same number.
  const uint16_t group = after ? 1820 : 1810;
  BeginGroup(group);
  PutAmountAlways(782, w.nei);
  PutAmount(751, ApplyRate(w.nei, rate));
  if (after) {
    PutAmount(759, w.pb59);
    PutAmount(757, ApplyRate(w.pb59, rate));
  }
  PutAmount(753, w.newRoom);
  PutAmount(754, w.pa);
  PutAmountAlways(756, w.nextNewRoom);
  EndGroup(group);
}

void RoomGroups(const RrspWorking& w, const PersonRecord& p) {
  if (p.status == 0) {
    BeginGroup(1600);
    PutAmount(300, w.l0);
    // The amounts deducted before the bankruptcy are folded in: pb16 and pb60 with the RRSP
    // deduction, pb57 with the SPP deduction. LimitHistory takes off the same three, so keep both
    // places in step.
    PutAmount(301, w.ded + w.pb16 + w.pb60);
    PutAmount(312, w.sppDeduction + w.pb57);
    PutAmount(19, w.pspaYear);
    PutAmountAlways(304, w.yearEndRoom);
    PutAmount(303, w.nextNewRoom);
    PutAmountAlways(310, w.nextLimit);
    EndGroup(1600);
  }
  // This group follows contributions left undeducted: available, less the part p used by plan,
  // then the split of the remainder and the over-contribution. It is left out when nothing
  // remains.
  if (w.rem != 0) {
    BeginGroup(1500);
    PutAmount(824, w.avail[1]);
    PutAmount(724, w.avail[0]);
    PutAmount(24, w.avail[0] + w.avail[1]);
    PutAmount(825, w.p[1]);
    PutAmount(725, w.p[0]);
    PutAmount(25, w.p[0] + w.p[1]);
    PutAmountAlways(727, w.avail[0] - w.p[0]);
    PutAmountAlways(827, w.avail[1] - w.p[1]);
    PutAmountAlways(27, w.rem);
    PutAmount(829, w.c4Cut[1]);
    PutAmount(729, w.c4Cut[0]);
    PutAmount(29, w.c4Cut[0] + w.c4Cut[1]);
    PutAmount(828, w.nCut[1]);
    PutAmount(728, w.nCut[0]);
    PutAmount(28, w.nCut[0] + w.nCut[1]);
    PutAmount(33, w.covered);
    PutAmount(30, w.cushion);
    PutAmount(31, w.tcfLeft);
    PutAmount(32, w.excess);
    EndGroup(1500);
  }
  const int64_t undeducted = p.results[kResUndeductedRrspContributionsLeft];
  BeginGroup(1700);
  PutAmountAlways(320, w.nextLimit);
  PutAmount(321, undeducted);
  // Contributions already made but not deducted use up next year's limit first. A limit of 12,000
  // with 3,000 undeducted leaves 9,000, and the result does not fall below 0.
  PutAmountAlways(322, std::max<int64_t>(w.nextLimit - undeducted, 0));
  EndGroup(1700);
}

void HbpGroup(const RrspWorking& w) {
  if (!w.hbpPresent) return;
  if (w.hbpCode == kHbpSpecialCode) {
    BeginGroup(2400);
    PutAmount(1081, w.hbpBalance);
    PutAmount(1082, w.hbpRequired);
    PutAmount(1083, w.hbpDesignated);
    PutAmount(1084, w.hbpShortfall);
    PutAmount(1085, w.hbpEndBalance);
    EndGroup(2400);
    return;
  }
  const int32_t l = w.hbpYearsAfter;
  BeginGroup(1400);
  // The code is the withdrawal year less 1990, so code 12 prints as 2002.
  PutSmallNumberAlways(80, w.hbpCode + kHbpCodeBase);
  PutAmount(81, w.hbpBalance);
  PutAmount(88, w.hbpEarly);
  PutAmount(89, w.hbpBalance + w.hbpEarly);
  if (l != 0) PutSmallNumber(90, l + 1);
  PutAmount(82, w.hbpRequired);
  // The early payment is shown here only in the first repayment year, when all 15 years, this one
  // included, are still ahead.
  PutAmount(91, w.hbpYearsIncluding == kHbpRepaymentYears ? w.hbpEarly : 0);
  PutAmount(83, w.hbpDesignated);
  PutAmount(84, w.hbpShortfall);
  PutAmount(85, w.hbpEndBalance);
  PutSmallNumber(86, l);
  PutAmount(87, w.hbpNextRequired);
  EndGroup(1400);
}

// ---- Page "S09": the RRSP schedule ----

void RrspSchedule(const RrspWorking& w, PersonRecord& p) {
  const int64_t* r = p.results;
  const int64_t hbpA = r[kResHbpWithdrawalA], hbpB = r[kResHbpWithdrawalB];
  // The schedule is needed only if some contribution, transfer, repayment, unused amount or
  // withdrawal exists. Returning before BeginPage also keeps the page counter unchanged.
  if (r[kLine245] == 0 && r[kLine246] == 0 && r[kLine240] == 0 && r[kLine263LlpWithdrawalsYear] == 0 &&
      w.u[0] == 0 && w.u[1] == 0 && w.llpDesignated == 0 && hbpA == 0 && hbpB == 0)
    return;
  const int64_t line240 = r[kLine240];
  const int64_t s1 = std::max<int64_t>(w.u[0] + w.u[1] - (r[kResRrspSlipExcluded] + r[kResRrspSlipExcludedSpouse]), 0);
  const int64_t s22 = line240 + w.sum3;
  // The contributions of the schedule, recomputed here: the user's override
  // of line 245 applies to this fresh amount.
  int64_t s4 = s22 + w.sum4;
  GetLineOverride(kFormT1, 245, &s4);
  const int64_t s3 = s4 + s1;
  const int64_t s26 = r[kLine246] + r[kLine262];
  const int64_t s5 = std::max<int64_t>(s3 - s26, 0);
  const int64_t s6 = MinAmount(3, std::max<int64_t>(w.l0, 0), s3 - r[kResRrspScheduleCut], w.lim15);
  const int64_t s80 = line240 + s6;
  const int64_t s8 = MinAmount(3, s5, s80, line240 + w.lim15);
  if (s8 != r[kLine208] && w.x[0] > 0) p.RrspScheduleMismatchCount += 1;
  const int64_t s9 = std::max<int64_t>(s5 - s8, 0);
  int64_t s247 = hbpA != 0 ? hbpA : hbpB;
  GetLineOverride(kFormT1, 247, &s247);

  BeginPage("S09", 0, 0);
  p.RrspSchedulePageCount += 1;
  PutAmount(1, s1);
  PutAmount(22, s22);
  PutAmount(23, w.sum4);
  PutAmount2(245, 4, s4);
  PutAmount(3, s3);
  PutAmount(246, r[kLine246]);
  PutAmount(262, r[kLine262]);
  PutAmount2(26, 25, s26);
  PutAmount(5, s5);
  PutAmount(6, s6);
  PutAmount(240, line240);
  PutAmount(80, s80);
  PutAmount(8, s8);
  PutAmountAlways(9, s9);
  PutAmount(247, s247);
  if (hbpA != 0) PutMark(259);
  PutAmount(263, r[kLine263LlpWithdrawalsYear]);
  if (r[kResRrspSlipMark264] != 0) PutMark(264);
}

// ---- Page "A53": the Quebec plan repayments ----

void QuebecRepayments(const RrspWorking& w, PersonRecord& p) {
  if (p.IdNumbers[kIdValueProvResidence] != kProvinceQuebec) return;
  const int64_t* r = p.results;
  const int64_t line240 = r[kLine240], line246 = r[kLine246], line262 = r[kLine262];
  const int64_t q1 =
      std::max<int64_t>(w.u[0] + w.u[1] - (r[kResRrspSlipExcluded] + r[kResRrspSlipExcludedSpouse]), 0) + line240 +
      w.sum4 + w.sum3;
  const int64_t q5 = std::max<int64_t>(q1, 0);
  const int64_t q10 = q5 - line240;
  const bool whole = OwesWholeBalances(p);
  const int64_t hbpDue = whole ? w.hbpBalance : w.hbpRequired;
  const int64_t llpDue = whole ? w.llpBalance : w.llpRequired;
  const int64_t hbpShort = std::max<int64_t>(hbpDue - line246, 0);
  const int64_t llpShort = std::max<int64_t>(llpDue - line262, 0);
  if (w.hbpBalance == 0 && w.llpBalance == 0 && line246 == 0 && line262 == 0 && hbpDue == 0 && llpDue == 0 &&
      hbpShort == 0 && llpShort == 0)
    return;
  BeginPage("A53", 0, 0);
  p.QuePlanRepaymentPageCount += 1;
  PutText(92, p.IdTexts[kIdTextLastName]);
  PutText(93, p.IdTexts[kIdTextFirstName]);
  PutText(94, p.IdTexts[kIdTextSin]);
  PutText(95, p.IdTexts[kIdTextStreet]);
  PutText(96, p.IdTexts[kIdTextCity]);
  PutCodedValue(97, kProvinceCodeList, static_cast<uint16_t>(p.IdNumbers[kIdValueProvince]));
  PutText(98, p.IdTexts[kIdTextPostCode]);
  const uint32_t phone = p.IdNumbers[kIdValuePrintPhone];
  if (phone == 1 || phone == 3 || phone == 4) PutText(99, p.IdTexts[kIdTextPhone]);
  PutAmount(1, q1);
  PutAmount(5, q5);
  PutAmount(6, line240);
  PutAmount2(9, 29, line240);
  PutAmount(10, q10);
  PutAmount(211, w.hbpBalance);
  PutAmount(11, w.llpBalance);
  PutAmount(212, line246);
  PutAmount(312, line262);
  PutAmount(214, hbpDue);
  PutAmount(14, llpDue);
  PutAmount(215, line246);
  PutAmount(15, line262);
  PutAmount(216, hbpShort);
  PutAmount(16, llpShort);
}

// ---- Pages "S65" and "A07": the pension plan worksheets ----

void PensionPlanPages(const RrspWorking& w, const PersonRecord& p) {
  const int64_t* r = p.results;
  // Side 0 fills page S65 and side 1 page A07 with the same field numbers; rppSides decides
  // whether the Quebec side is visited at all.
  for (int s = 0; s < w.rppSides; ++s) {
    const int64_t other = s == 0 ? r[kResRppOtherFed] : r[kResRppOtherQue];
    if (w.rppDeduction[s] == 0 && other == 0) continue;
    BeginPage(s == 0 ? "S65" : "A07", 0, 0);
    PutAmount(1, w.rppA[s]);
    PutAmount(2, w.rppB[s]);
    PutAmount(3, w.rppCur[s]);
    PutAmount(4, w.rppComp15[s]);
    PutAmount(5, w.rppPs[s]);
    PutAmount(6, w.rppPs2[s]);
    if (w.rppComp13[s] != kNoCap) PutAmount(8, w.rppComp13[s]);
    PutAmount(9, w.rppM[s]);
    PutAmount(10, w.rppComp5[s]);
    PutAmount(11, w.rppComp2[s] + r[kResRppPastWhileContributor]);
    PutAmount(12, w.rppNp[s]);
    PutAmount(14, w.rppCur[s]);
    PutAmount(15, w.rppM[s]);
    PutAmount2(160, 16, w.rppCur[s] + w.rppM[s]);
    PutAmount(17, w.rppRoom[s]);
    PutAmount(18, w.rppWp[s]);
    PutAmount(19, w.rppCur[s]);
    PutAmount(20, w.rppM[s]);
    PutAmount(21, w.rppWp[s]);
    PutAmount(22, other);
    // Line 207 as computed, before the user's override.
    PutAmountAlways(23, s == 0 ? w.rppDeduction[0] + other : w.rppDeduction[1]);
    // What past service leaves over after this year's claim, floored at 0: 5,000 less 3,500
    // claimed shows 1,500. The next field does the same for rppNp and rppWp.
    PutAmount(26, std::max<int64_t>(w.rppPs2[s] - w.rppM[s], 0));
    PutAmount(27, std::max<int64_t>(w.rppNp[s] - w.rppWp[s], 0));
  }
}

// ---- History records written after the pages ----

void UnusedContributionHistory(int32_t slot, const RrspWorking& w) {
  // One record for each plan that has something left, with kind 1 for the own plan and 2 for the
  // spousal plan. The part cut from c4 is kept apart under its own companion code.
  for (int k = 0; k < 2; ++k) {
    if (w.c4Cut[k] == 0 && w.nCut[k] == 0) continue;
    AddHistGroup(slot, kSectionRrsp);
    AddHistInt(slot, kVarRrspKind, k + 1);
    AddHistAmountInt(slot, kVarUndedPremium, w.nCut[k], 0, 0, kUnusedFirst);
    AddHistAmountInt(slot, kVarUndedPremium, w.c4Cut[k], 0, 0, kUnusedSecond);
    AddHistGroup(slot, -1);
  }
}

void LimitHistory(int32_t slot, const RrspWorking& w) {
  if (w.room == 0 && w.nextNewRoom == 0 && w.pspaYear == 0) return;
  // The unused room carried is the room left after the RRSP deduction, less
  // the SPP deduction and what the return before a bankruptcy deducted:
  // next year's limit (new room + carried room - this year's past-service
  // adjustments, carried under code 16) then equals the one shown this
  // year.
  const int64_t carried = w.room - (w.sppDeduction + w.pb16 + w.pb60 + w.pb57);
  AddHistGroup(slot, kSectionRrsp);
  AddHistInt(slot, kVarRrspKind, kKindLimitInfo);
  AddHistAmountInt(slot, kVarEligRoom, w.nextNewRoom, 0, 0, kRoomNew);
  AddHistAmountInt(slot, kVarEligRoom, carried, 0, 0, kRoomUnused);
  AddHistAmountInt(slot, kVarPspa, w.pspaYear, 0, 0, kPspaCarried);
  AddHistAmount(slot, kVarTransitionCf, w.tcfLeft, 0, 0);
  AddHistGroup(slot, -1);
}

}  // namespace

// The three groups are independent, each with its own condition. No page is opened here, so page
// N03 must already be the current one.
void WriteLlpGroups(const LlpGroupAmounts& a) {
  if (a.excessYear != 0) {
    BeginGroup(1900);
    PutAmount(400, a.withdrawn);
    PutAmountAlways(401, a.annual);
    PutAmountAlways(402, a.excessYear);
    EndGroup(1900);
  }
  if (a.excessTotal != 0) {
    BeginGroup(1950);
    PutAmount(403, a.totalWithdrawn);
    PutAmount(404, a.eligible);
    PutAmount(405, a.total);
    PutAmount(406, YearParams.LlpTotalLimit);
    PutAmount(407, a.excessTotal);
    PutAmount(408, a.totalKept);
    EndGroup(1950);
  }
  if (a.paid != 0 || a.required != 0) {
    BeginGroup(1955);
    PutAmount(410, a.ownBalance);
    PutAmount(411, a.spouseBalance);
    PutAmount(412, a.balance);
    PutAmount(414, a.required);
    PutAmount(415, a.paid);
    PutAmount(416, a.shortfall);
    PutAmount(417, a.balance);
    // Shows the larger of the two amounts: 1,000 required and 1,500 paid gives 1,500, while 1,000
    // required and 600 paid gives 1,000.
    PutAmount(418, std::max(a.required, a.paid));
    PutAmount(419, a.balanceAfter);
    EndGroup(1955);
  }
}

void WriteRrspPages(const RrspWorking& w) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];

  // Next-year history of the plans: home buyers', lifelong learning,
  // pension.
  HbpHistory(slot, w);
  // Flag 0 makes this the call that writes the plan's next-year history. The later call prints
  // only, so the history is not written twice. No amounts are wanted back, hence the null
  // pointers.
  if (HasLlp(p)) CalcLlpRepayment(0, nullptr, nullptr, nullptr, nullptr);
  PensionPlanHistory(slot, w);

  BeginPage("N03", 0, 0);
  p.RrspWorkPageCount += 1;
  ContributionGroup(w);
  LimitGroups(w, p);
  EarnedIncomeGroups(w, p);
  RoomGroups(w, p);
  HbpGroup(w);
  // Must stay before RrspSchedule, which may open the next page; the printed groups belong to N03.
  if (HasLlp(p)) CalcLlpRepayment(kLlpPrintGroups, nullptr, nullptr, nullptr, nullptr);

  RrspSchedule(w, p);
  QuebecRepayments(w, p);
  PensionPlanPages(w, p);

  // Uses only the working amounts, so it does not depend on which of the optional pages were
  // written.
  UnusedContributionHistory(slot, w);
  LimitHistory(slot, w);
}
