#include "statements/statementfields.h"

#include "clientdata/clientctx.h"
#include "statements/statementexpenses.h"
#include "statements/statementincome.h"

namespace {

// The income and expense lines of the statement for output kinds, computed
// again with the figures of the calculation; the sums are not kept.
void WriteIncomeAndExpenseLines(cStatementSet* set, const StatementFigures& f, uint32_t output) {
  int64_t gross = 0, profit = 0;
  CalcStatementIncome(set, output, &gross, &profit, &f.t1);
  int64_t total = 0, accumulator = 0, rentalPart = 0, quebecTotal = 0;
  CalcStatementExpenses(set, output, &total, &accumulator, &rentalPart, f.vehicles.amount[0], &f.t1, f.labourTotal,
                        f.labourPersonal, f.adjustment[1], f.adjustment[2], &quebecTotal, f.grossIncome, &f.start,
                        &f.end, f.scheduleOnly == 1, nullptr);
}

}  // namespace

// PLACEHOLDER of the federal statement fields (see the header): only the
// income and expense lines.
void WriteFederalStatementFields(cStatementSet* set, const StatementFigures& f) {
  const uint32_t output = f.output & (kStmtOutFederalPage | kStmtOutFederalFiling);
  if (output != 0 && !set->work.programFarmingFederal) WriteIncomeAndExpenseLines(set, f, output);
}

// PLACEHOLDER of the Quebec statement fields (see the header): only the
// income and expense lines.
void WriteQuebecStatementFields(cStatementSet* set, const StatementFigures& f) {
  const uint32_t output = f.output & (kStmtOutQuebecPage | kStmtOutQuebecFiling | kStmtOutQuebecSummary);
  if (output != 0) WriteIncomeAndExpenseLines(set, f, output);
}
