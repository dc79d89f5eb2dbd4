// The Quebec line-detail statement: for each TP-1 line (and a few schedule
// lines) that carries an amount, one group that tells where the amount
// comes from, as source codes with their amounts or as the steps of a small
// computation.  TP-1 line groups go on page "A54", schedule line groups on
// page "AA3".  The engine writes codes, line numbers and amounts; the print
// templates hold every label.
#pragma once

#include <cstdint>

#include "quebec/pages/quelinepages_capgains.h"

// Writes every line-detail group of the current person in the order of the
// statement (print mode); the output phase calls it once per person while
// it prints the person's Quebec return.
void outQueLineDetails();

// Makes the Quebec page that holds the detail of TP-1 line the current
// page: lines 22, 56, 561 and 3029 on page "AA3", lines 90 to 499 and line
// 99080 on page "A54"; the page is begun only when the person's current
// page is another one; any other line begins nothing.
void BeginQueLinePage(int32_t line);

// The group writers, one per line, each on the page of its line.
// Source-code groups 1001: a header (own code and the line), one row per
// non-zero source, the slips of the line where it has them, the total.
void outQueLine107Details();
void outQueLine119Details();
void outQueLine122Details();
void outQueLine154Details();
void outQueLine207Details();
void outQueLine250Details();
// Coded rows without header or total: line 462 (group 462) and the line
// 297 deductions (group 2972).
void outQueLine462Details();
void outQueLine297Details();
// Groups of fixed fields.
void outQueLine105Details();
void outQueLine134Details();
void outQueLine142Details();
void outQueLine157Details();
void outQueLine225Details();
void outQueLine241Details();
void outQueLine297Amounts();
void outQueLine367Details();
void outQueLine368Details();
void outQueLine373Details();
void outQueLine401Details();
void outQueLine414Details();
void outQueLine451Details();
void outQueLine3029Details();
// The child-care providers of line 455 (group 3455): per qualifying member
// of the family, its name and birth date, then per provider entry of the
// member its Quebec amount, the provider's number and the weeks.
void outQueLine455Providers();
