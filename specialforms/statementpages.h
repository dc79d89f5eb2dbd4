// The statements of investment income and carrying charges and of medical
// expenses, for both returns (jurisdiction 0 federal, 1 Quebec), and the
// row writers they share.
#pragma once

#include <cstddef>
#include <cstdint>

// The statement of investment income and carrying charges: page "S16"
// (federal) or "A16" (Quebec), with the taxable dividends (group 1000), the
// interest and other investment income (2000), the partnership income
// (3000, federal) and the carrying charges (4000).  Sets ReturnJurisdiction
// to jurisdiction.
void WriteInvestmentIncomeStatement(int32_t jurisdiction);

// The statement of medical expenses: page "S12" (federal) or "A15"
// (Quebec).  ReturnJurisdiction is jurisdiction while it writes and is put
// back before it returns.
void WriteMedicalExpenseStatement(int32_t jurisdiction);

// The label of a slip row into buffer (size bytes): the slip code of the
// kind on this return, " - " and the payer when there is one, and the
// share as " (60.00% ~DVU)" when it is below 1.  Returns buffer.
char* BuildSlipLabel(char* buffer, size_t size, double share, int32_t jurisdiction, int32_t kind, const char* payer);

// One row per non-zero entry of variable anywhere in person's data: the
// label (its choice, else its text, else defaultCode) in textField and the
// amount in amountField; "Dividend-$US" entries are converted by the
// person's US dollar rate.  Returns the total written.
int64_t WriteEntryRows(int32_t person, uint16_t textField, uint16_t amountField, uint16_t variable,
                       const char* defaultCode);

// One row per non-zero line source of the current person recorded for
// jurisdiction and lineCode: prefix and the source's name (with its share
// when below 1), or defaultCode when it has no name.  Returns the total.
int64_t WriteLineSourceRows(int32_t jurisdiction, int32_t lineCode, uint16_t textField, uint16_t amountField,
                            const char* prefix, const char* defaultCode);

// The gains of person's securities slips of income type 1 (proceeds less
// outlays and cost, at the person's share), each a row of fields 200 and
// 121, added to *total.
void WriteT5008IncomeRows(int32_t person, int64_t* total);

// The dated medical expenses of person that fall in the twelve months
// ending on the person's medical end date (an entry without a valid date
// counts), each a row of textField and amountField.  Returns their total.
int64_t WriteDatedMedicalRows(int32_t person, uint16_t textField, uint16_t amountField);

// The federal statement of the other dependants the current person
// supports: their expenses (group 1500) and the reduction by their income
// (group 3000).
void WriteOtherDependantsMedical();

// The allowable medical expenses of one other dependant: expenses less the
// lesser of 3% of the dependant's net income and the year's cap, limited to
// the per-dependant cap.
struct OtherDependantMedical {
  int64_t incomePart;  // R: the income rate of the net income
  int64_t reduction;   // L: R limited to the year's cap
  int64_t excess;      // A: expenses less L, not below 0
  int64_t allowed;     // C: A limited to the per-dependant cap
};
OtherDependantMedical ComputeOtherDependantMedical(int64_t expenses, int64_t netIncome);
