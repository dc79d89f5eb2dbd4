// The expense side of a business, professional, farming, fishing or rental
// statement.
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"

class cStatementSet;
class DateValue;

// Expense codes run from 0 to 69; a higher code counts as 69.
inline constexpr int kExpenseCodes = 70;

// The expense fields, one pass each.
enum ExpensePass : int32_t {
  kExpensePassFishing = 1,   // FishExpenses
  kExpensePassFarming = 2,   // FarmExpenses, or Farm-Expense and Oth-Farm-Exp
  kExpensePassBusiness = 3,  // Expenses
};

// The working values of one expense pass, handed to the expense line
// writers.  Amounts are signed 64-bit cents.  A default-made one has every
// scalar 0 and E and r unset: each expense pass sets them before it reads
// them (CalcStatementExpenses), so they are not cleared twice; {} clears
// them too.
struct StatementExpenseWork {
  int32_t pass = 0;                 // ExpensePass
  bool quebecPass = false;          // the statement is read in the Quebec view
  uint32_t output = 0;              // StatementOutputKind bits of the call
  const CcaTotals* totals = nullptr;  // the statement's CCA totals (never null)
  int64_t E[kExpenseCodes];         // totals of the pass's field by code
  double r[kExpenseCodes];          // business-use rates by code, 0 to 1
  int64_t T = 0;                    // total expenses
  int64_t S = 0;                    // subtotal: without CCA and eligible capital allowance
  int64_t O = 0;                    // other expenses
  int64_t U = 0;                    // personal part of a rental statement's expenses
  int64_t R12 = 0, R15 = 0;         // Reserve entries with codes 12 and 15
  int64_t P = 0;                    // the TP-80.2 amount (Quebec pass)
  int64_t V = 0;                    // net motor vehicle claim
  int64_t L = 0, N = 0, LB = 0;     // labour costs, their personal part, their business part
  int64_t J1 = 0, J2 = 0;           // farming inventory adjustments, codes 1 and 2
  int64_t M = 0;                    // Quebec meals amount (E4 + E11)
  int64_t Mq = 0;                   // Quebec meal and entertainment line
  int64_t attendantCare = 0;        // Quebec pass: the attendant care amount
};

// Works out the total expenses of the statement on which the person's
// document stands and writes the expense lines the output kinds ask for.
// accumulator and quebecTotal are added to; rentalBusinessPart is set (the
// business part of a rental statement's code-7 expenses); meals, when not
// null, receives the Quebec meals amount.
void CalcStatementExpenses(cStatementSet* set, uint32_t output, int64_t* total, int64_t* accumulator,
                           int64_t* rentalBusinessPart, int64_t vehicle, const CcaTotals* totals, int64_t labour,
                           int64_t labourPersonal, int64_t j1, int64_t j2, int64_t* quebecTotal, int64_t gross,
                           const DateValue* start, const DateValue* end, bool scheduleOnly, int64_t* meals);
