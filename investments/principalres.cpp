#include "investments/principalres.h"

// PLACEHOLDER of the principal residence pages (see the header).
void WritePrincipalResidencePages(int32_t, int32_t) {}
