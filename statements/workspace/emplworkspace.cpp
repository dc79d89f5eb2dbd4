#include "statements/workspace/emplworkspace.h"

// PLACEHOLDER of the work space in the home (see the header).
void EmplWorkSpace(cClientCtx*, bool, bool, uint32_t, int32_t, bool, int64_t, EmplHomeBlock*, const CcaTotals*, int64_t,
                   int64_t, int64_t) {}
