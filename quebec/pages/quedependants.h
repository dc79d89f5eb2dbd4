// Quebec schedule A (form 21000, pages A01 and A02: the dependants) and
// schedule C (form 23000, pages A05 and A06: child care), and the name
// filter of their fixed-width name fields.
#pragma once

#include <cstdint>

// Flags of both pages: 1 prints; 4 the summary on the open cover page; 8
// e-files.
void outQueA01A02(int32_t flags);
void outQueA05A06(int32_t flags);

// Copies text (at most its first 39 characters) into out keeping only what
// is neither a blank nor a character of BlankSpecialChars's set nor one of
// "'./&-" (digits stay), at most maxLength (at most 39) characters, and
// ends it with a NUL; out holds maxLength + 1 bytes.  "O'Neil-Roy Ltd."
// becomes "ONeilRoyLtd".
void FilterNameChars(char* out, int32_t maxLength, const char* text);
