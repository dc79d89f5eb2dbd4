// The capital cost allowance schedule of one statement.
#pragma once

#include <cstdint>

#include "statements/cca/ccaclasstable.h"
#include "clientdata/statementdata.h"

struct CcaClassList;  // the person slot's class list

// The arguments of one schedule run, in the order the callers think of them.
struct CcaScheduleArgs {
  int32_t jurisdiction;       // 0 federal pass, 1 Quebec pass
  int32_t statementType;      // 7 rental, 6 employment, farming, fishing, other
  uint32_t output;            // StatementOutputKind bits: what to write
  uint32_t selection;         // record kinds, CCA types, business use, count/add/write
  uint32_t passFlags;         // 0x001 the collecting pass; 0x100 subtract the restriction share
  int32_t pass;               // 1 for the collecting pass
  int32_t rowFieldBase;       // first field number of the schedule rows
  CcaTotals* totals;          // added to
  double personalShare;       // rental: the personal-use part, 0 to 1
  double businessProportion;  // business-use proportion of the statement
  uint32_t groupFlag;         // stored in the class entries
  int32_t days;               // days of the statement's fiscal period
  uint32_t entryKey;          // 0: every record; else the vehicle record the caller stands on
  int32_t partXVII;           // not 0: the class marker is CCA-PartXVII
  uint8_t quiet;              // not 0: no diagnostic for too many classes
  CcaClassList* list;         // null: the current person's list
};

// Runs the schedule on args.list (the current person's class list when
// null) for the statement on which the person's client document stands:
// the allowance, recapture, terminal loss and eligible capital amounts of
// each selected class record are added to *args.totals, the collecting
// pass fills the class entries, and the output flags say which rows, detail
// lists and totals are written through the context's writer.  The
// document's position is the same on return as on entry.
void CalcCcaSchedule(const CcaScheduleArgs& args);

// Writes the label of class code into field: the code record "B4" (48) or
// "B5" (49, 51), the table's label text, or the code in decimal for a code
// outside the table.  Returns the text length written, 0 for a code record
// or without a writer.
int32_t PutCcaClassLabel(CcaClassList* list, uint16_t field, int32_t code);

// The sales-tax factor of a province of residence: the year's factor, or
// the GST alone where the year's table has none (codes 13 to 17 and any
// code outside it).
double CcaSalesTaxFactor(int32_t province);
