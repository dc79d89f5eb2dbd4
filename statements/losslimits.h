// Vessel identification, participant number check and the loss and
// reconciliation limits of the business statements.
#pragma once

#include <cstdint>

class cClientDocBase;
class cStatementSet;
class cTextLines;

// Appends to lines the name line of the statement doc is positioned on: for
// a fishing statement (type 4) the vessel name (Fish-Boat), a blank and the
// licence (CFV-Licence), or the licence alone, or else the statement's name
// (its Business-Id text); for any other type the name.  Every text is
// filtered first: blank, apostrophe, hyphen, period, digits, letters and the
// accented letters of Windows-1252 (0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F,
// 0xC0 to 0xF7, 0xFA to 0xFE) are kept, every other character becomes
// replacement.  Nothing for a null doc.
void outFishingVessel(cClientDocBase* doc, int32_t statementType, cTextLines& lines, char replacement);

// True when the last of the first eight characters of text is the mod-10
// (Luhn) check digit of the ones before it; characters after the eighth are
// ignored.  A null or empty text, or a character other than a digit among
// the first eight, fails.
bool IsValidCaisPin(const char* text);

// The statement set's restricted farm loss, the same rule as the returns'
// (calc/farmloss.h) with the hobby-farm answer read from the set's document
// and the worksheet written through its record writer.  A profit (amount >
// 0): *limited = the smaller of amount and limit (a negative limit counts as
// 0), *result = amount, *restricted = 0.  A loss (or 0) of a hobby farm:
// *result = the deductible part (first threshold plus half the rest up to a
// cap), *restricted = the rest, *limited = 0, and printFlag 1 writes fields
// 7200 to 7205.  Any other loss: *result = amount, the others 0.  Null
// outputs are not written.
void CalcRestrictedFarmLoss(cStatementSet* set, int64_t limit, int64_t amount, int64_t* restricted,
                            int64_t* result, int64_t* limited, int32_t printFlag);

// Limits the Quebec reconciliation base of statement entry index: the
// Quebec working value becomes what is left of the person's Quebec income
// figures (plus the entry's Quebec reserve sum) after the bases of the
// entries before it, and the Quebec base the smaller of that and the
// entry's Quebec reconciliation addition.  Nothing for an index outside the
// list.
void LimitQuebecReconciliationBase(cStatementSet* set, uint32_t index);
