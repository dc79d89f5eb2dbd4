#include "calc/yearsetup.h"

// PLACEHOLDER bodies.
void SetupMaritalStatus() {}
int32_t IsChangeBeforeAge65(int32_t) { return 0; }
