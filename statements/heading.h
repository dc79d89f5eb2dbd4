// The heading of a statement's pages and its partner list.
#pragma once

#include <cstdint>

class cFormWriter;
class cStatementSet;

// Chooses the statement's form and page by type and view, begins the page
// and writes the heading fields.
//
// PLACEHOLDER of the statement heading: writes nothing.
void WriteStatementHeading(cStatementSet* set, int32_t type, const char* name, uint32_t output, double share,
                           const char* yearEnd, uint8_t pageIndex);

// Writes the statement's partners with their part of amount.
//
// PLACEHOLDER of the partner list: writes nothing.
void WritePartnerList(cStatementSet* set, int64_t amount, int32_t groupMode);

// The preparer's certification number on field of the page in progress,
// for jurisdiction (0 federal, 1 Quebec); the writer is not used.
void PutCertificationField(cFormWriter* writer, uint16_t field, int32_t jurisdiction);
