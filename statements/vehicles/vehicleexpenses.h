// Motor vehicle expenses of a business statement or of the employment
// expenses statement.
#pragma once

#include <cstdint>

#include "statements/statementdata.h"

class cClientCtx;
struct CcaClassList;

// Walks the vehicles of the current section and adds each one's amounts to
// totals (the caller zeroes it); federal 1 computes for the federal return,
// 0 for the Quebec one; flags 0 only computes.
//
// PLACEHOLDER of the motor vehicle expenses: adds nothing, writes nothing.
void CalcVehicleExpenses(cClientCtx* ctx, bool federal, bool inclusiveBase, bool statementLines, uint32_t flags,
                         int32_t fieldBase, bool employment, VehicleTotals* totals, double rate, uint32_t passFlags,
                         int32_t passNumber, CcaClassList* ccaList, int32_t periodDays);
