#include "statements/farmprogram/caispages.h"

#include "clientdata/clientctx.h"
#include "statements/docentries.h"
#include "statements/farmprogram/caissections.h"

namespace {

// Page-number fields of the two pages: the statement number and the count
// of program statements.
constexpr uint16_t kIncomePageNumber = 80, kIncomePageCount = 90;
constexpr uint16_t kExpensePageNumber = 81, kExpensePageCount = 91;

int32_t ProgramStatementCount(cStatementSet* set) {
  return set ? static_cast<int32_t>(set->programFarmingCount) : 0;
}

void PutNonZero(cFormWriter* w, uint16_t field, int64_t amount) {
  if (amount != 0) w->PutAmount(field, amount);
}

}  // namespace

int64_t outCaisSN1SH3(cStatementSet* set, uint32_t flags, int32_t farmProvince, int64_t amount1, int64_t amount2,
                      int32_t statementIndex, int32_t statementNumber) {
  // The groups, the page fields and the identification block are print
  // only; the section writers run on every call so that the total is the
  // same whatever the flags.
  cFormWriter* w = (flags & kCaisPrint) ? WriterOf(set) : nullptr;
  if (w) {
    w->BeginGroup(2000);
    w->PutInt(kIncomePageNumber, statementNumber);
    w->PutInt(kIncomePageCount, ProgramStatementCount(set));
    WriteCaisIdentification(set, statementIndex);
    w->EndGroup(2000);
    w->BeginGroup(2001);
  }
  const int64_t t1 = WriteCaisCommodityItems(set, 2, farmProvince, 0, flags) +
                     WriteCaisProgramPayments(set, 2, farmProvince, flags);
  if (w) {
    w->EndGroup(2001);
    w->BeginGroup(2003);
  }
  const int64_t t2 = WriteCaisOtherIncome(set, flags, amount1, amount2);
  if (w) {
    w->EndGroup(2003);
    w->BeginGroup(2004);
    PutNonZero(w, 251, t1);
    PutNonZero(w, 253, t2);
    PutNonZero(w, 254, t1 + t2);
    w->EndGroup(2004);
    w->BeginGroup(2005);
    w->EndGroup(2005);
  }
  // The gross income of the statement (line 254).
  return t1 + t2;
}

int64_t outCaisSN2SH4(cStatementSet* set, uint32_t flags, int32_t farmProvince, int64_t a1, int64_t a2, int64_t a3,
                      int64_t a4, int64_t a5, int64_t a6, int64_t a7, int32_t statementNumber) {
  cFormWriter* w = (flags & kCaisPrint) ? WriterOf(set) : nullptr;
  if (w) {
    w->PutInt(kExpensePageNumber, statementNumber);
    w->PutInt(kExpensePageCount, ProgramStatementCount(set));
    w->BeginGroup(3001);
  }
  const int64_t u1 = WriteCaisCommodityPurchases(set, farmProvince, flags) +
                     WriteCaisCommodityItems(set, 3, farmProvince, 0, flags) +
                     WriteCaisProgramPayments(set, 3, farmProvince, flags);
  if (w) w->EndGroup(3001);
  const int64_t u2 = WriteCaisFarmExpenses(set, flags);
  if (w) w->BeginGroup(3004);
  const int64_t u3 = WriteCaisOtherExpenses(set, flags, a1, a2, a3, a4, a5, a6, a7);
  if (w) {
    w->EndGroup(3004);
    w->BeginGroup(3005);
    PutNonZero(w, 364, u1);
    PutNonZero(w, 366, u2);
    PutNonZero(w, 367, u3);
    PutNonZero(w, 368, u1 + u2 + u3);
    w->EndGroup(3005);
  }
  // The total expenses of the statement (line 368).
  return u1 + u2 + u3;
}
