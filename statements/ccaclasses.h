// Capital cost allowance class pages of the person's statement set.
#pragma once

#include <cstdint>

// jurisdiction 0 federal, 1 Quebec.
//
// PLACEHOLDER of the business statements: writes nothing yet.
void outCcaClassPages(int32_t jurisdiction);

// Shares a limit of the capital cost allowance (mode 0 the rental
// statements, 1 the business statements) over the class entries of the
// current person's statements of that kind.
//
// PLACEHOLDER of the business statements: shares nothing yet.
void SpreadCcaLimit(int32_t mode, int64_t amount, int32_t flags);
// Writes the current person's capital cost allowance class records.
//
// PLACEHOLDER of the business statements: writes nothing yet.
void outCcaClassRecords();
