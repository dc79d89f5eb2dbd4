#include "specialforms/mintax.h"

#include "common/money.h"
#include "person/personslots.h"
#include "person/resultlines.h"

// PLACEHOLDER of the minimum tax worksheet (see the header).
void CalcMinTaxForeignCredit(int32_t) {}
void CalcMinTaxRows96To107(int32_t) {
  // Row 98: line 429 less the split-income amount (0), floored; row 100 the
  // larger of it and the minimum amount (0); row 102 row 100 plus the
  // split-income amount.
  CurResults[kResMinTaxAbatementBase] = FloorAtZero(CurResults[kLine429BasicFederalTax]);
}
void CalcMinTaxRows108To129(int32_t) {}

// PLACEHOLDER of the minimum tax worksheet (see the header).
void CalcMinTaxBase(int32_t) {}
void CalcMinTaxAmount(int32_t) {}
