// Capital cost allowance class pages of the person's statement set.
#pragma once

#include <cstdint>

#include "statements/cca/ccaclasslist.h"

// jurisdiction 0 federal, 1 Quebec.
//
// PLACEHOLDER of the business statements: writes nothing yet.
void outCcaClassPages(int32_t jurisdiction);

// Writes the current person's capital cost allowance class records.
//
// PLACEHOLDER of the business statements: writes nothing yet.
void outCcaClassRecords();
