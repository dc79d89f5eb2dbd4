// RRSP, Saskatchewan Pension Plan, registered pension plan, home buyers'
// plan and lifelong learning plan deductions of the current person
// (T1 lines 206-209, 240, 245, 246, 262; TP-1 lines 205, 212, 214), the
// deduction room left at the end of the year and next year's limit.
#pragma once

#include <cstdint>

// The own plan and the spousal plan.
inline constexpr int kRrspOwnPlan = 0;
inline constexpr int kRrspSpousalPlan = 1;

// The working amounts of one computation, in cents, for the pages and
// history records the output call writes.
struct RrspWorking {
  // Contributions by plan: companion 3 and 4 periods (slip lines included),
  // companion 6, their total T, unused contributions of earlier years
  // (companion 1 and 2), contributions excluded this year.
  int64_t c3[2], c4[2], c6[2], t[2], u1[2], u2[2], u[2], x[2];
  int64_t sum3, sum4;  // companion 3 and 4 items of the client data alone
  // Limit information.
  int64_t er8, er22, pspa16, pspaYear, lim15, tcf;
  int64_t pb16, pb60, pb57, pb59;  // pre-bankruptcy amounts
  int64_t spp;                     // SPP contributions, capped
  // Home buyers' plan.
  int32_t hbpPresent, hbpCode, hbpYearsIncluding, hbpYearsAfter;
  int64_t hbpBalance, hbpEarly, hbpRequired, hbpDesignated, hbpShortfall, hbpEndBalance, hbpNextRequired,
      hbpEarlyCarried, hbpIncome;
  // Lifelong learning plan.
  int64_t llpBalance, llpRequired, llpDesignated, llpPaid;
  // Deduction.
  int64_t avail[2], pa, l0, w, p[2], ded;
  // Earned income (whole dollars).
  int64_t selfEmployedLoss, selfEmployedIncome, employmentPart, earnedIncome, earnedDeductions, nei, newRoom;
  int64_t nextNewRoom, room;
  // Undeducted contributions and the over-contribution.
  int64_t rem, c4Cut[2], nCut[2], covered, cushion, tcfLeft, excess;
  int64_t yearEndRoom, nextLimit, sppDeduction;
  // Pension plans by side (0 federal, 1 Quebec): the companions of the
  // contributions and the worksheet amounts.
  int32_t rppSides;
  int64_t rppComp1[2], rppComp2[2], rppComp5[2], rppComp12[2], rppComp13[2], rppComp15[2];
  int64_t rppA[2], rppB[2], rppCur[2], rppPs[2], rppPs2[2], rppM[2], rppNp[2], rppRoom[2], rppWp[2];
  int64_t rppDeduction[2], rppCarryBefore[2], rppCarryWhile[2];
};

// Computes the deductions of the current person.  The first argument is
// not read; output 0 is a calculation call, 1 the output call, which
// recomputes everything and then hands the working amounts to
// RrspOutputPages.
void CalcRrspDeduction(int32_t zero, int32_t output);

// The working amounts of the last call.
const RrspWorking& LastRrspWorking();

// Where the output call hands its working amounts to the pages and history
// records of the deduction (WriteRrspPages, federal/rrsppages.h); nothing is
// written while it is null.
using RrspOutputWriter = void (*)(const RrspWorking& working);
extern RrspOutputWriter RrspOutputPages;

// Flags of CalcLlpRepayment: 1 prints its groups; 0 (no flag at all)
// writes the next-year history of the plan; kLlpNoHistory leaves it out.
inline constexpr uint32_t kLlpPrintGroups = 0x01;
inline constexpr uint32_t kLlpNoHistory = 0x02;

// The lifelong learning plan of the current person: balance, required
// repayment, designated repayment and payment made.
void CalcLlpRepayment(uint32_t flags, int64_t* balance, int64_t* required, int64_t* designated, int64_t* paid);

// The current person's count of computations that found it ineligible for
// the lifelong learning plan; the line-detail statement shows the plan's
// income under "81" when it is not 0.
int32_t LlpIneligibleCount();

// Repayment years of a home buyers' plan withdrawal: including the tax year
// (N) and after it (L), for the withdrawal code (withdrawal year - 1990).
struct HbpRepaymentYears {
  int32_t including;
  int32_t after;
};
HbpRepaymentYears HbpRepaymentYearsFor(int32_t taxYear, int32_t code);
