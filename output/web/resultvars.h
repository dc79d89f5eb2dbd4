// The result variables of every family member ("rese", "resw", "brad",
// "netf_f", "netf_q"), stored in the flat-data library for the web server.
#pragma once

#include <cstdint>

// Mode 0 does nothing; mode 1 stores the values of a refused calculation;
// mode 2 the computed values with count as "resw".
//
// PLACEHOLDER of the result variables: stores nothing yet.
void StoreResultVariables(int32_t mode, int32_t count);
