// The last TP-1 stages: the payments and refundable credits against the
// tax (lines 451 to 475), one spouse's refund applied to the other's
// balance with the accelerated refund (lines 476 to 480), and what the
// spouse's refund leaves to pay (lines 477, 479 and 481).  Each works on
// the current person and reads the other one through OtherResults.
#pragma once

// TP-1 lines 451, 465, 470, 474 and 475.
void CalcQueRefund();
// TP-1 lines 476, 478 and 480.
void CalcQueLines476To480();
// TP-1 lines 477, 479 and 481.
void CalcQueLines477To481();
