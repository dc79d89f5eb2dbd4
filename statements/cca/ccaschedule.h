// The capital cost allowance schedule of one statement.
#pragma once

#include <cstdint>

#include "statements/statementdata.h"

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
// null) for the statement on which the person's client document stands.
//
// PLACEHOLDER of the capital cost allowance schedule: adds nothing to the
// totals and writes nothing.
void CalcCcaSchedule(const CcaScheduleArgs& args);
