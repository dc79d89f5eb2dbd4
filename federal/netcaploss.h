// The cumulative net investment loss with the split of the net capital
// losses of other years (form 19000, pages S34 and S67), and the net
// capital losses of other years themselves: T1 line 253, the balances left
// for later years and the capital lines of the minimum tax form (form
// 15000, pages S92 and S64).
#pragma once

#include <cstdint>

// The part of T1 line 253 that applies to the taxable gains on property
// other than the eligible rows (NetCapLossOnOtherGains), and the cumulative
// net investment loss of the year (CumNetInvestmentLoss, never negative).
// Both modes compute; a non-zero mode also writes pages S34 and S67 on the
// last repeat of the pass.
void outFedS34S67(int32_t mode);

// The net capital losses of other years and the capital lines of the
// minimum tax form.  The loss balances are converted to the current
// inclusion rate; T1 line 253 is the share of the oldest balance that may
// reduce other income plus the losses applied against this year's taxable
// capital gains.  Mode 0 computes: it stores line 253, takes it out of the
// shared deduction room and stores the balances left for later years (flag
// set and some balance: page S92 as well).  Mode 1 recomputes the minimum
// tax lines only (flag set: writes the loss lines on the caller's page,
// then page S64).
void CalcMinTaxForm(int32_t mode, int32_t flag);
