// The next-year record of a business statement: what next year's statement
// takes over from this year's, written into the person's next-year history
// record in the form of the statement section of the client data, so that
// next year's input reads it back as a statement.
#pragma once

#include <cstdint>

#include "clientdata/statementdata.h"

class cStatementSet;

// Writes the next-year record of the statement on which the set's document
// stands, computed in the view of f: one instance of section 35 with the
// statement's identification, its partners, the closing amounts that open
// next year (inventory, work in progress, reserves, the work-space
// carry-forward, the additional business income of a non-calendar period),
// its TP-80.2 remainder and its class and vehicle records with the
// undepreciated capital cost carried forward; then the additions of the
// year as asset records (section 10).  Quebec values go under 9951 where
// they differ.  Called once per statement, in its last view: the Quebec
// view for a person who files a Quebec return, else the federal one.
void AddStatementNextYearRecord(cStatementSet* set, const StatementFigures& f);
