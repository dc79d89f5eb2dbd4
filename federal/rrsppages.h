// The pages and next-year history records of the RRSP deduction, written by
// its output call: the working page "N03", the RRSP schedule "S09", the
// Quebec plan repayments "A53", the pension plan worksheets "S65" (federal)
// and "A07" (Quebec), and the history of the home buyers' plan, the pension
// plans, the unused contributions and the limit information.
#pragma once

#include <cstdint>

#include "federal/rrsp.h"

// Writes the pages and history records of the current person from the
// working amounts of the output call (installed as RrspOutputPages).
void WriteRrspPages(const RrspWorking& w);

// The lifelong learning plan amounts of one computation, for its groups
// of page "N03".
struct LlpGroupAmounts {
  int64_t withdrawn;       // T1 line 263
  int64_t annual;          // annual allowance
  int64_t excessYear;      // above the allowance
  int64_t totalWithdrawn;  // withdrawals of earlier years
  int64_t eligible;        // counted this year
  int64_t total;           // earlier and this year's
  int64_t excessTotal;     // above the total limit
  int64_t totalKept;
  int64_t ownBalance, spouseBalance, balance;
  int64_t required, paid, shortfall, balanceAfter;
};

// Groups 1900, 1950 and 1955 of page "N03" (CalcLlpRepayment with the
// print flag).
void WriteLlpGroups(const LlpGroupAmounts& a);
