#include "specialforms/employconditions.h"

// PLACEHOLDER of the declarations (see the header).
void WriteT2200(int32_t) {}
void WriteTP643(int32_t) {}
