// Allocation of an amount among the jurisdictions of a person's income.
#pragma once

#include <cstdint>

// Splits amount among the 19 jurisdiction slots of return kind (0 federal,
// 1 Quebec) by the fractions of the records of field code, the residence
// jurisdiction taking the rest; data may be null.
//
// PLACEHOLDER of the jurisdiction allocation: nothing is allocated yet.
void AllocateToJurisdictions(int32_t returnKind, int64_t amount, uint16_t fieldCode, uint32_t recordFlag,
                             int32_t jurisdiction, void* data);

// The one jurisdiction (ProvinceCode) recorded for the current person's
// allocated income; -1 when none or more than one is recorded.
//
// PLACEHOLDER of the jurisdiction allocation: nothing is recorded yet (-1).
int32_t AllocatedIncomeJurisdiction();
