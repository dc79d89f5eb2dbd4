// The business, professional, farming, fishing and rental statements of a
// person as the round preparation and the round tail use them.
#pragma once

#include <cstdint>

#include "statements/statementmethod.h"

class cClientDocBase;
class cTextLines;

// PLACEHOLDER of the business statements: the routines below compute
// nothing yet; AddTypeTotals reports no type in use and CountStatements no
// statement.

// Runs every statement of the current person through the statement
// calculation and sums the results by statement type.
void CalcStatements(uint32_t flags, uint32_t reconciliation);
// True when statement type (below 25) is in use, adding its amounts of
// column (0 or 1) to the three accumulators that are not null.
bool AddTypeTotals(int32_t type, int32_t column, int64_t* a, int64_t* b, int64_t* c);
// The statement set's two gain totals of the current person.
void StatementGainTotals(int64_t* first, int64_t* second);
// The employment expenses statement of the current person.
void EmplExpenses(int32_t flags, int32_t mode, int32_t a, int32_t b);
// GST and QST rebates on union and professional dues (section 156).
void CalcDuesRebates();
// Builds the current person's list of capital cost allowance classes.
void CollectCcaClasses();
// Frees the list of capital cost allowance classes of the slot's statements.
void FreeCcaClasses(int32_t slot);
// Counts the current person's statement records by type; true when any.
bool CountStatements();

// The counts of statements the current person's statement set keeps for the
// transmissions: counts[0] and counts[1] for the federal return, counts[2]
// for the Quebec return.
//
// PLACEHOLDER of the statement set's counts: the statements count nothing
// yet, so all three are 0.
void StatementSetCounts(uint32_t counts[3]);

// PLACEHOLDER of the statement name line: the statement's name (its
// Business-Id text), for a fishing statement (type 4) the vessel name and
// licence (Fish-Boat, CFV-Licence); characters are not filtered yet.  doc is
// positioned on the statement; lines receives the text.
void outFishingVessel(cClientDocBase* doc, int32_t statementType, cTextLines& lines, char replacement);

// Writes group 2205 (statement type and name) for each statement of set
// whose two result amounts are zero.
//
// PLACEHOLDER of the list of zero statements: writes nothing.
class cStatementSet;
void ListZeroStatements(cStatementSet* set);

// The rebate remainder of the dues and employment expenses: with A the
// rebate amount (results kResRebateAmountCalcRebateRemainder) and B TP-1
// line 100, the least of A, 6% of B and 750.00 is kept and A less it is
// returned (never below 0).  Flag 0x100 writes group 1007 of the page the
// caller opened.
//
// PLACEHOLDER of the rebate remainder: computed whole because it is small;
// group 1007 is not written yet.
int64_t CalcRebateRemainder(uint32_t flags);

