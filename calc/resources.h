// Resource deductions: the person's resource expense pools (exploration,
// development, oil and gas property, foreign and other resource pools),
// federal and Quebec, fed by the pools of section 98 and the flow-through
// share slips of section 92; T1 line 224, TP-1 line 241, the Quebec
// additional deductions for exploration and page "S89".
#pragma once

#include <cstdint>

// Exactly one flag is set:
// - calculate: both sides; adds the federal and Quebec results (T1 lines
//   224, 130 and 232 with their line sources, TP-1 line 241 and the
//   others);
// - lineDetail: the per-pool detail of the federal side under the
//   line-detail statement of T1 line 224, and the closing balances of every
//   pool in the next-year history;
// - queDetail: the Quebec per-pool group on the page the caller opened;
// - print: page "S89";
// - queCalculate: the Quebec deductions of the pools into the Quebec net
//   income, nothing else.
// ReturnJurisdiction is the same on return as on entry.
void CalcResourceDeductions(int32_t calculate, int32_t lineDetail, int32_t queDetail, int32_t print,
                            int32_t queCalculate);
