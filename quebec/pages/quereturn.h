// The TP-1 return itself: the identification and every return line, for
// the printed pages Q01 to Q04, the short e-filing page E12 and the web
// results store, the cover pages and the Quebec transmission body.
#pragma once

#include <cstdint>

// One mode bit per call: 1 prints pages Q01 to Q04; 2 with the print output
// mode begins page E12, with a web output mode fills the web results store;
// 4 writes the same fields onto the cover page the caller has open; 8
// writes the TIA segments of the Quebec transmission.
void outQueReturnDetail(uint32_t flags);

// The code of a TP-1 line fed by several kinds of amount, from code list
// codeList (0 to 6) of the current person: modes 1 and 4 write it as a text
// ("%02d" for digits 2, else "%d"); mode 8 as a small number, then, when
// tiaNumber is not 0 and there is a description (the list's codes in words,
// else defaultText), a TIA segment with the description padded to maxLen.
// Any other mode, or a list without codes, writes nothing and gives 0;
// otherwise the summary code.
int32_t WriteLineCodes(uint16_t field, uint32_t tiaNumber, int32_t codeList, int32_t digits, const char* defaultText,
                       uint32_t mode, uint32_t maxLen);

// The first year of at least TaxYear - 10 written as four consecutive
// digits in text (the first such run; a longer digit run gives its first
// four digits), copied into year (five bytes); false when there is none.
// Reads no byte past the text's end.
bool FindRecentYear(const char* text, char year[5]);
