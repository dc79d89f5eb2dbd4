// Participant number check and the loss and reconciliation limits of the
// business statements.
#pragma once

#include <cstdint>

class cStatementSet;

// True when the last of the first eight characters of text is the check
// digit of the ones before it; the caller passes a non-empty text.
//
// PLACEHOLDER of the participant number check: every text passes.
bool IsValidCaisPin(const char* text);

// The statement set's restricted farm loss: limit and amount in, the
// restricted part, the result and the limited amount out; printFlag writes
// the fields through the record writer.
//
// PLACEHOLDER of the restricted farm loss: the three outputs are 0.
void CalcRestrictedFarmLoss(cStatementSet* set, int64_t limit, int64_t amount, int64_t* restricted,
                            int64_t* result, int64_t* limited, int32_t printFlag);

// Limits the Quebec reconciliation base of statement entry index.
//
// PLACEHOLDER of the Quebec reconciliation limit: the base is left as it is.
void LimitQuebecReconciliationBase(cStatementSet* set, uint32_t index);
