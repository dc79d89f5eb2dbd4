// The heading of a statement's pages and its partner list.
#pragma once

#include <cstdint>

class cFormWriter;
class cStatementSet;

// Chooses the statement's form and page by type and view (output flags 0x02
// or 0x08: the statement form of the federal or the Quebec figures; 0x40
// alone: the Quebec summary "TP-1.Y" on page "K05"), begins the page at
// pageIndex and writes the certification number where due, the title
// (form and name within 30 characters, the year end in parentheses unless
// it is 31 December), the Quebec farming and fishing header codes, the TP80
// share marks of a part share and, on a statement form (not the summary),
// the name with the year end.  Without any
// of those flags internal error 504 is logged and no page begins.
void WriteStatementHeading(cStatementSet* set, int32_t type, const char* name, uint32_t output, double share,
                           const char* yearEnd, uint8_t pageIndex);

// Writes the statement's partners (its Bus-Partner entries) with their part
// of amount: in group 2050 (fields 9201 to 9203, 7204) for the federal
// figures, and for the Quebec figures when groupMode is not 0; otherwise the
// numbered fields 4701, 470 and 471 (step 2 per partner, plus the set's
// Quebec field base), for one to four partners only.
void WritePartnerList(cStatementSet* set, int64_t amount, int32_t groupMode);

// The preparer's certification number on field of the page in progress,
// for jurisdiction (0 federal, 1 Quebec); the writer is not used.
void PutCertificationField(cFormWriter* writer, uint16_t field, int32_t jurisdiction);
