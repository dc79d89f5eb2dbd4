// The Ontario credit form (pages P01 and P02, with the flow-through slip
// list P42): the property and sales tax credits, the political
// contribution credit, the focused flow-through share credit and the other
// Ontario credits, into T1 line 479.
#pragma once

#include <cstdint>

// Computes (flags 0) or writes (0x001 print, 0x004 and 0x008 the other
// outputs) the Ontario credit form of the current person.
void CalcOntarioCreditForm(uint32_t flags);

// The property and sales tax credits of the current person (and of the
// spouse when otherEligible) on familyIncome into *credit; any of 0x00d
// write the lines.
void CalcOntarioPropertySalesCredit(bool otherEligible, int64_t* credit, int64_t familyIncome, uint32_t flags);

// The focused flow-through share credit (*flowThrough) and the other
// Ontario credits of the carry-forward section (*otherCredits); any of
// 0x00d write the lines, 0x001 the list page P42.
void CalcOntarioOtherCredits(int64_t* flowThrough, int64_t* otherCredits, uint32_t flags);

// The residences of the year on the Ontario credit form (province 6 only).
void OutOntarioResidences(int32_t province);

// The spouse's address when the spouses live apart (province 6 or 7).
void OutSpouseAddress(int32_t province, uint32_t flags);

// The numeric value of a business number: its digits (1 to 15 of them, and
// nothing else but blanks); false for any other text.
bool BusNumberValue(const char* text, int64_t* value);
