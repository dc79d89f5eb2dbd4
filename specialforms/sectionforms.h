// The special forms that the section dispatch and the output phase of the
// rounds run for the sections a person has.
#pragma once

#include <cstdint>

#include "specialforms/donations.h"
#include "specialforms/foreignincome.h"

// PLACEHOLDER of the special forms: the routines below compute and write
// nothing yet.

// Declarations of conditions of employment (section 94), federal and Quebec.
// The tools text of the Quebec declaration is PersonRecord::QueToolsText,
// which the Quebec tools form (TP-78) leaves.
void WriteT2200(int32_t flags);
void WriteTP643(int32_t flags);
// Meals and lodging of transport employees (section 24); out may be null.
void CalcMealsLodgingTL2(int32_t flags, int32_t mode, int64_t* out);
void CalcMealsLodgingQc(int32_t flags, int32_t mode);
// Sections 103, 111, 153 and 125 of the current person.
void WriteAdjustmentRequest();
void WriteIncomeAveraging();
void CalcInfertilityCredit();
void WriteT1142();
void WriteT1141();
