// The next-year history buffers of a person and the writers that fill them.
// A history record is a plain sequence of record-stream entries (u16
// little-endian variable number, a non-empty text, NUL) that next year's
// input takes over as the person's carried-forward data.  Every writer
// appends to the person's buffer number CurrentHistBuffer; buffer 0 is the
// record that is stored (person record's first memory file), buffer 2
// receives the pre-bankruptcy amounts, buffer 1 has no writer.
#pragma once

#include <cstdint>

class cMemFile;

inline constexpr int32_t kHistoryBuffers = 3;
// Initial size of a history buffer; it grows by the same step.
inline constexpr uint32_t kHistoryBufferSize = 1024;

// The buffer the history writers append to (0 to 2).
extern int32_t CurrentHistBuffer;
// The same index under the name the person reset and older callers use.
extern int32_t& SelectedHistBuffer;

// Selects buffer index; a negative index selects 0, one above 2 selects 2.
void SelectHistBuffer(int32_t index);

// The selected history buffer of person slot (0 or 1), made on first use
// when make is set; null when there is none.
cMemFile* HistBuffer(int32_t person, bool make);

// Appends one entry (code, text, NUL) as a whole or not at all.  Nothing
// for an empty or missing text, nor, under a plan other than 0, to buffer 0
// of a person whose return is not the one after a bankruptcy.  Returns the
// bytes written (text length + 3) or 0.
int32_t AddHistRecord(int32_t person, uint16_t code, const char* text);

// One entry of the two texts, each cut to 60 characters, joined by a blank;
// nothing when either is missing or empty.
int32_t AddHistTextPair(int32_t person, uint16_t code, const char* text1, const char* text2);

// AddHistRecord with the integer in decimal; nothing for 0.
int32_t AddHistInt(int32_t person, uint16_t code, int32_t value);

// The amount as "dollars.cents^" and, when subCode is given and subAmount
// differs from amount, a second entry of subCode with subAmount's text.  A
// 9951 sub-code counts only for a person who files a Quebec return.
// Nothing when the amount and the (remaining) sub-amount are both 0.
// Returns the size of the last entry written (0 for none).
int32_t AddHistAmount(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount);

// AddHistAmount whose first entry adds a blank and the number ("1500.00^ 2003").
int32_t AddHistAmountInt(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount,
                         int32_t value);

// AddHistAmount whose first entry adds a blank and the text when the text
// is not empty.
int32_t AddHistAmountText(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount,
                          const char* text);

// The fraction as a percentage of at most 7 significant digits ("25.",
// "12.5", "5.e-002"); nothing unless the fraction is above 0.0000001.
int32_t AddHistRate(int32_t person, uint16_t code, double fraction);

// A section start (9998 with the number) or, for a number below 1, a section
// end (9999 whose text is the single byte 0x7F).
int32_t AddHistGroup(int32_t person, int32_t number);

// The same with the group codes 9988 and 9989.
int32_t AddHistSubGroup(int32_t person, int32_t number);

// The texts the writers put in an entry, for callers that build entries of
// their own: the amount ("-0.05^") and the percentage of a fraction.
void HistAmountText(int64_t cents, char* out, uint32_t size);
void HistRateText(double fraction, char* out, uint32_t size);

#include "investments/histrecord.h"
