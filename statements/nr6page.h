// The undertaking of a non-resident who receives rent from real property in
// Canada (form NR6): page "S95" with the person's identification, rental
// properties and Canadian agent.
#pragma once

#include <cstdint>

class cStatementSet;

// True when a Non-Resident entry of any instance of section 79 of the
// set's document has the value 6 (the person files the undertaking).  The
// document's reading position is kept.
bool IsNr6Filer(cStatementSet* set);

// With bit 0 of printFlag, for a filer: one page "S95" per Non-Resident
// entry of value 6, through the context's record writer, each counted
// (form counter 24, the situations row of the page, results entry of the
// S95 pages).  The document's reading position is kept.
void outNonResidentRentalPage(cStatementSet* set, uint32_t printFlag);

// The rental rows of the page, one per rental entry of the statement list
// in list order: the property's street (200), city (201), province text
// (202) and postal code (203), then its federal gross income (205), total
// expenses (206) and federal net income (207), each amount only when not 0.
// Nothing without a record writer or a statement list.
void WriteNr6RentalList(cStatementSet* set);
