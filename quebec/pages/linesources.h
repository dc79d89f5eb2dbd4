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

// The line-source records of the current person for jurisdiction (0
// federal, 1 Quebec) and line, in list order, inside the caller's open
// group: field 350 the slip label (slip-type sources only), 351 the
// source's name (a slip-type source as text; another source on the federal
// side as a two-character code, on the Quebec side nothing), 352 the
// federal (jurisdiction 0) or Quebec (1) amount when not 0.
void outLineSourceList(int32_t jurisdiction, int32_t line);

// The sources of one self-employment or source line as group 5000 on the
// line's detail page: federal lines 126, 135, 137, 139, 141 and 143,
// Quebec lines 136 and 1641 to 1644 (the four parts of TP-1 line 164).
// Field 5000 the line (Quebec: its page line, 0 when none), 5001 the
// line's code, then per source 5002 label and name, 5005/5003 and
// 5006/5004 the two amounts under the line's two texts.  A line with an
// adjustment closes with a "TC" row of the negated adjustment, which opens
// the group by itself when the line has no source.  Any other line, or a
// line with neither, writes nothing.
void outBusinessLineSources(int32_t jurisdiction, int32_t line);
