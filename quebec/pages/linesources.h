// Line-source detail rows shared by the federal and the Quebec line-detail
// statements.
#pragma once

#include <cstdint>

// The partnership slips (T-Slip 4 and 13) of the current person as detail
// rows of line 122 (federal, jurisdiction 0) or TP-1 line 134 (Quebec,
// jurisdiction 1), inside the caller's open group: per slip with a non-zero
// net income, field 1220 the coded value (list 338, code 4), 1221 the
// slip's name, 1222 its PIN and 122 the income, converted to Canadian
// dollars.  ReturnJurisdiction is jurisdiction while the slips are read and
// gets its previous value back on the way out.
void outFedLine122Details(int32_t jurisdiction);
