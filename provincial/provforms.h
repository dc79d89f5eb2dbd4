// The provincial and territorial forms that the output phase calls.  The
// values the provincial calculation keeps for it are in the person record
// (QuebecAbatementAmount, MultiJurisFlag) and its key area
// (clientdata/personkey.h).
#pragma once

#include <cstdint>

// The provincial forms of the person: displayAll is display choice 6,
// displaySchedules display choice 3.
//
// PLACEHOLDER of the provincial forms: writes nothing yet.
void OutProvForms(int32_t displayAll, int32_t displaySchedules, int32_t print);
