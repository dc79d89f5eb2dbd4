// Form line overrides: each person's list of the amounts the user set for
// lines of the forms.
#pragma once

#include <cstdint>

// operation 1 builds the person's list from the current person's data;
// 0 frees it; other operations do nothing.
//
// PLACEHOLDER of the line overrides: no list is built yet, so both
// operations leave the person without overrides.
void SetupLineOV(int32_t person, int32_t operation);
