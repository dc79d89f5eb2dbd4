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

// True when part of the current person's income is allocated to
// jurisdiction (a province code, or 13 for income earned outside every
// province) by the split of the person's income among the jurisdictions.
//
// PLACEHOLDER of the provincial tax dispatch: false until the split keeps
// the person's income shares.
bool HasAllocatedIncome(int32_t jurisdiction);

// The one jurisdiction (ProvinceCode) recorded for the current person's
// allocated income; -1 when none or more than one is recorded.
//
// PLACEHOLDER of the jurisdiction allocation: nothing is recorded yet (-1).
int32_t AllocatedIncomeJurisdiction();
