// Federal total payable (lines 417 to 435) and the refund or balance owing
// (lines 437 to 486) of the current person.
#pragma once

void CalcFedTotalPayable();
void CalcFedRefundOrBalance();
