// The engine's number scanner: reads a number at the start of a text the way
// the C library's conversions do in the C locale, but only in plain decimal
// form.  "nan", "inf" and hexadecimal forms are not numbers here, the
// current locale is never consulted, and nothing at or beyond len (nor past a
// NUL byte) is read.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads leading blanks (space, tab, line feed, vertical tab, form feed,
// carriage return), an optional sign, digits with an optional point, and an
// optional exponent ('e' or 'E', optional sign, digits), stopping at the
// first character that cannot belong to the number.  *value gets the
// correctly rounded double; a value beyond the double range saturates at the
// largest finite double with its sign, one too small becomes 0 with its
// sign.  Returns the number of characters used, 0 (and *value 0.0) when the
// text holds no number.
size_t ScanDouble(const char* text, size_t len, double* value);

// Reads leading blanks, an optional sign and decimal digits.  *value gets the
// number, saturated at the 32-bit range; 0 when there is no digit.  Returns
// the number of characters used, 0 when there is no digit.
size_t ScanInt32(const char* text, size_t len, int32_t* value);
