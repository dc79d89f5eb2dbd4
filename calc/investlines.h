// The investment income lines of a person's returns, from the amounts the
// income slips, the sections and the other stages stored:
//   - the federal return's taxable dividends (T1 line 120), dividend tax
//     credit (425), interest and other investment income (121) and carrying
//     charges (221);
//   - the Quebec return's taxable dividends (TP-1 line 128), dividend tax
//     credit (415) and interest (130);
//   - form 24000 (investment income and expenses), ending in TP-1 line 287.
// Each line goes through the user's override right after it is computed, so
// that the lines after it use the overridden amount.
#pragma once

#include <cstdint>

struct PersonRecord;

// The taxable amount of a person's own dividends, federal side: the actual
// dividends paid in US dollars converted at the year's rate and grossed up,
// the taxable dividends entered, those of other income sources and those of
// the slips.  Line 120 differs from it only by the spouse's dividends of an
// election or by the user's override.
int64_t OwnFedDividends(const PersonRecord& p);

// T1 lines 120, 425, 121 and 221 of the current person.  In a couple where
// the other person elected to have this person report its dividends, line
// 120 also holds the other person's taxable dividends; the line 120 of a
// person who elected is left as it is.
void CalcFedInvestmentLines();

// TP-1 lines 128, 415 and 130 of the current person.
void CalcQueDividendsInterest();

// The first part of form 24000 of the current person: investment income
// (lines 11 to 20), the excess of line 39 over line 40 and the recovery of
// prior investment expenses (line 36).
void CalcQueInvestIncomeLines();

// The rest of form 24000 of the current person: the deductions (lines 44 to
// 90), each limited by a share of the income of line 5, by its available
// amount and by the income left for deductions (result 483, which each
// claim lowers), and their total on line 96 and TP-1 line 287.
void CalcQueInvestExpenseLines();
