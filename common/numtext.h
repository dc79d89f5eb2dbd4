// Amount, rate and number texts: the cents formatter of the stored amount
// texts, the rate formatter of the form pages, the dollar-text parser that
// turns entered amounts into cents, and the fixed-width number readers.
// Their output forms are part of stored records and printed pages, so every
// separator, width, sign form and rounding offset here is binding.
//
// Readers take a length and read nothing beyond it (nor beyond a NUL byte);
// numbers are read by the engine's own scanner (C locale, plain decimal
// forms only).  FormatRate and IntToText return a buffer of their own that
// the next call of the same routine overwrites: callers copy what they keep.
#pragma once

#include <cstdint>

// The largest dollar amount a text may give: 9,999,999,999.99.
inline constexpr double kDollarLimit = 9999999999.99;

// Writes amount (cents) as text into dst and returns dst.  *len gives the
// size of dst on entry and the length of the text on return.  The text is
// right-aligned in width + 3 characters (two more when negative), negative
// amounts get "-" when signStyle is '-', else parentheses; withCents adds
// "." and the cents; a suffix other than 0 follows.  The whole of dst is
// cleared first and the text is cut to fit before a terminating NUL.
char* FormatCents(int64_t amount, char* dst, uint32_t* len, int32_t width, char withCents, char suffix,
                  char signStyle);

// Writes a rate given as a fraction by format code (0 to 10); an unknown code
// writes "%.2f" of the percent and logs it.  Returns the routine's own buffer.
const char* FormatRate(double rate, int32_t code);

// Converts a dollar text (at most its first 30 characters) to cents, rounded
// half away from zero; an amount beyond the dollar limit, either sign, gives 0.
int64_t ParseAmountText(const char* text, uint32_t len);
inline int64_t ParseAmountText2(const char* text, uint32_t len) { return ParseAmountText(text, len); }

// Reads a decimal number from the first len characters keeping at most
// decimals digits after the point; further digits are dropped, not rounded.
double ParseDecimalText(const char* text, uint32_t len, int32_t decimals);

// The integer of a fixed-width field: its first min(len, 15) characters,
// leading blanks and a sign allowed; 0 without a digit; saturated at the
// 32-bit range.
int32_t FieldToInt(const char* text, uint32_t len);
int32_t FieldToLong(const char* text, uint32_t len);
inline int32_t FieldToInt2(const char* text, uint32_t len) { return FieldToInt(text, len); }
inline int32_t FieldToLong2(const char* text, uint32_t len) { return FieldToLong(text, len); }

// The number of a fixed-width field: its first min(len, 33) characters.
double FieldToDouble(const char* text, uint32_t len);

// Writes the fractional part of value (its sign dropped) rounded to n
// decimals as exactly n digits, zero-padded on the left, and a NUL: dst holds
// n + 1 characters.  A fraction that rounds up to a whole unit gives n zeros.
void FractionDigits(double value, char* dst, int32_t n);

// The decimal text of value.  Returns the routine's own buffer; second is
// not read.
const char* IntToText(int32_t value, int32_t second = 0);
