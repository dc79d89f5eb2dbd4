// Each spouse's net income on the lines of the other spouse: the spouse's
// net income and the family net income the provincial forms use, and the
// adjusted and reduced incomes built on them.
#pragma once

// In every federal pass: results 1357 (own spouse-test income), 857 (the
// spouse's net income), 153 (family net income), 1150 (adjusted income) and
// 1651 (reduced income) of both person slots, with the user's overrides of
// the provincial lines that show them.  Returns with the slot selected on
// entry.
void CalcSpouseNetIncomeLines();
