// Instalments of next year and the instalment estimate worksheet.
#pragma once

#include <cstdint>

// Instalments of each person slot in use; leaves the last slot selected.
//
// PLACEHOLDER of the instalments: computes nothing.
void CalcInstalments();

// The instalment estimate worksheet; mode 0 kind 2 writes its detail rows
// of the current person on the line-detail statement.
//
// PLACEHOLDER of the instalment estimate: leaves both amounts at 0 and
// writes nothing.
void CalcInstalmentEstimate(int32_t mode, int64_t* amount, int64_t* second, int32_t kind);
