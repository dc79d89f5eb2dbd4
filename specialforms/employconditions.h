// Declarations of conditions of employment (section 94), federal and Quebec.
#pragma once

#include <cstdint>

// The tools text of the Quebec declaration is PersonRecord::QueToolsText,
// which the Quebec tools form (TP-78) leaves.
//
// PLACEHOLDER of the declarations: write nothing.
void WriteT2200(int32_t flags);
void WriteTP643(int32_t flags);
