// Principal residence designation: the exempt part of the gain and the
// designation pages of both returns.
#pragma once

#include <cstdint>

// jurisdiction 0 federal, 1 Quebec.
//
// PLACEHOLDER of the principal residence pages: writes nothing.
void WritePrincipalResidencePages(int32_t jurisdiction, int32_t print);
