// The input-data listing "N35" of test runs: every item of the current
// person's client data with its field name and values in readable form,
// then the raw items with their codes, then the engine's own settings.
#pragma once

#include <cstdint>

#include "clientdata/dictionary.h"

// Writes page N35 for the current person in the current output slot.  The
// values of secret fields (passwords, access codes) are shown as asterisks.
void outKey();

// What a listing shows in place of a secret value that is not empty.
inline constexpr char kMaskedValue[] = "********";
