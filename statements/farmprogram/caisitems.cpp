#include "statements/farmprogram/caissections.h"

// PLACEHOLDER of the program commodity items (see the header).
int64_t WriteCaisCommodityItems(cStatementSet*, int32_t, int32_t, int32_t, uint32_t) { return 0; }

// PLACEHOLDER of the program commodity purchases (see the header).
int64_t WriteCaisCommodityPurchases(cStatementSet*, int32_t, uint32_t) { return 0; }

// PLACEHOLDER of the program payments (see the header).
int64_t WriteCaisProgramPayments(cStatementSet*, int32_t, int32_t, uint32_t) { return 0; }
