// The GST/HST credit the current person can expect after filing.
#pragma once

// Amounts for the person, the spouse (or one eligible dependant) and each
// child, a supplement for a person alone, less a share of the family net
// income over the threshold: results 504 (1 when the person should apply),
// 74 (the quarterly credit) and 1118 (the annual credit), and on the last
// federal pass the worksheet page "N50".
void CalcGstCreditEstimate();
