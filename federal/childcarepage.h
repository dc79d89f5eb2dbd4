// Page "S11", the federal child care expenses deduction form (form 19000
// lines 6795 to 6801, T1 line 214), from the amounts the child care
// calculation left in the person's results.
#pragma once

// Page "S11" for the current person: the eligible children, the payments
// to each care provider (at most 30 provider rows), the limits of the
// lower-income spouse and, for the higher-income spouse who claims because
// of the other spouse's situation, the second part of the form.
void outChildCare();
