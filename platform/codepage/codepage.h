// Conversion between code page 850 (the OEM character set of the per-year
// text files) and Latin-1 (the engine's own character set).
#pragma once

#include <cstddef>

namespace codepage {

// One character from code page 850 to Latin-1.  Every Latin-1 letter and sign
// has its place in code page 850; the 32 line-drawing and other characters
// without a Latin-1 form become their nearest plain sign ('+', '-', '|', '#',
// 'f', 'i', '_').  Bytes below 0x80 are unchanged.
unsigned char Cp850ToLatin1(unsigned char c);

// One character from Latin-1 to code page 850.  The Latin-1 control range
// 0x80 to 0x9F, which has no place in code page 850, becomes '?'.
unsigned char Latin1ToCp850(unsigned char c);

// Converts n bytes of src into dst (which may be src); the OEM-to-ANSI
// conversion of the text files.
void OemToAnsi(const char* src, char* dst, size_t n);

// The reverse conversion.
void AnsiToOem(const char* src, char* dst, size_t n);

}  // namespace codepage
