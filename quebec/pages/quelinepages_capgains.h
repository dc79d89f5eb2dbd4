// The capital gains behind the lines of form 27000 on the Quebec
// line-detail statement: the dispositions of capital property (section 25)
// and the slips (section 92) that feed lines 22, 47, 56 and 561.  Each
// writer opens its page and group at its first row and writes nothing when
// no row has an amount.  A slip's amount is taken at the holder's share
// ("Own-%Share", kept between 0 and 1; 1 without one).
#pragma once

// Line 22 (group 3174, fields 3200 to 3202): dispositions of kinds 3 and 5
// by their first "Gain-Tslip" of code 6 or 10, kind 16 of "Type.cg" 6 or
// 10, slip gains of code 3 (partnerships) or 6 (trusts, mutual funds), and
// the insurance fund losses of the slips.
void outQue27000Line22Details();

// Line 47 (group 3047, fields 3300 to 3302; begins no page): partnership
// slip gains of code 10.
void outQue27000Line47Details();

// Line 56 (group 3107, fields 3000 to 3002): dispositions of kind 16 with
// "Type.cg" 7 or 9, slip gains of code 2.
void outQue27000Line56Details();

// Line 561 (group 3110, fields 3100 to 3102): dispositions of kind 16 with
// "Type.cg" 5 or 8, slip gains of code 1.
void outQue27000Line561Details();
