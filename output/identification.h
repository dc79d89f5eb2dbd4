// The client's identification on the pages: the address as one line of
// text, a telephone number in one of two layouts, and the identification
// page "TZZ" that the end of a calculation round writes for each person, so
// that the print side finds the person's names, numbers and key amounts on
// one page.  All three write through PutText and BeginPage, so their texts
// appear in output mode 0 only.
#pragma once

#include <cstdint>

// The province texts by ProvinceCode: 1 QC, 2 NL, 3 PE, 4 NS, 5 NB, 6 ON,
// 7 MB, 8 SK, 9 AB, 10 BC, 11 YT, 12 NT, 13 XX, 14 NR, 15 Fed, 16 NR, 18 NU;
// 0 and 17 empty.
inline constexpr int kProvinceAbbrevCount = 19;
extern const char* const ProvinceAbbrevTable[kProvinceAbbrevCount];
// The text of code; the empty text for a code outside the table.
const char* ProvinceAbbrev(uint32_t code);

// The Yukon First Nation code of the territory choice (identification
// value 32): "11002" for 2, ..., "11010" for 5; null for a choice that has
// none.
const char* YukonFirstNationCode(uint32_t choice);

// The current person's address as one text of at most width characters:
// Apartment and "-"; Street; with boxFlag a blank and POBox-RR (a box alone
// starts the text with that blank); with cityFlag ", " and City when given,
// then always ", " and the province.
void PutAddressText(uint16_t field, uint32_t width, bool boxFlag, bool cityFlag);

// phone as "aaa-nnn-nnnn" (dashed) or "(aaa) nnn-nnnn", and its extension
// under extensionField when that is not 0.  A text SplitPhoneNumber does not
// accept writes nothing.
void PutPhoneNumber(uint16_t field, const char* phone, uint16_t extensionField, bool dashed);

// Page "TZZ" for the current person.
void WriteIdentificationPage();
