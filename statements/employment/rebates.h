// The employee rebates of the GST/HST and the QST paid on union and
// professional dues (section 156), and the Quebec commission remainder of
// the rebate.
#pragma once

#include <cstdint>

// The GST/HST and QST rebates on the dues of every instance of section 156
// of the current person: T1 line 457, the federal rebate bases, TP-1 line
// 459 and the dues totals of the results block, and the pages "S70"/"S77"
// (federal) and "A61" (Quebec) for each instance that claims a rebate.  The
// user's overrides of the rebate bases (form 19000 lines 6485 to 6487) and
// of TP-1 line 459 are applied once, after every instance.
void CalcDuesRebates();

// Applies the user's overrides of the federal rebate bases (form 19000 lines
// 6485 GST, 6486 third rate, 6487 HST) to T1 line 457, which follows the
// rebate of the overridden base, and the override of TP-1 line 459 to that
// line.  The base entries keep the bases as computed: the electronic
// filing writes each line with its override applied once to that amount.
// Called once after the employment expenses and the dues have added their
// rebates.
void ApplyRebateOverrides();

// The rebate remainder of the Quebec commission expenses: with A the
// commission-limited expenses (results kResRebateAmountCalcRebateRemainder)
// and B TP-1 line 100 (the commission income), the least of A, 6 % of B and
// 750.00 is kept and A less it is returned (never below 0).  Flag 0x100
// writes group 1007 of the page the caller opened.
int64_t CalcRebateRemainder(uint32_t flags);

// The GST/HST rebate of the employment expenses of the pass that runs
// (EmplExpenses, federal pass): calc non-zero posts T1 line 457 and the
// rebate bases; flags 0x01 writes the pages; instance numbers the pages.
// The overrides of the bases are left to ApplyRebateOverrides (results);
// the application page shows them applied to the instance's own bases.
void CalcGstRebate(int calc, int flags, int instance, int kind);

// The QST rebate of the employment expenses of the pass that runs
// (EmplExpenses, Quebec pass): TP-1 line 459 and its bases; flags 0x01
// writes page "A61".  The override of line 459 is ApplyRebateOverrides'.
void CalcQstRebate(int calc, int flags, int instance, int kind);
