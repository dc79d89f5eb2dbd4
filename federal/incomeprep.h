// Preparation of the federal income lines that come straight from the
// input (old age security, exempt income of a registered Indian,
// scholarships, line 229), the political contribution credits of every
// jurisdiction, and the union and professional dues.
#pragma once

#include <cstdint>

// The first step of every federal repeat for the current person.
void PrepareFedIncomeLines();
// Totals the current person's union and professional dues; run once per
// person while the input is prepared.
void LoadUnionDues();
