// The next-year history buffers of a person: the history writers append
// record-stream items (code, text, NUL, optional sub-part) to the buffer
// selected here.  Buffer 0 is the person record's first memory file.
#pragma once

#include <cstdint>

class cMemFile;

inline constexpr int32_t kHistoryBuffers = 4;

// The buffer the history writers append to (0 to 3).
extern int32_t SelectedHistBuffer;

// Selects buffer index; a negative index selects 0, one of 4 or more 3.
void SelectHistBuffer(int32_t index);

// The selected history buffer of person slot (0 or 1), made on first use
// when make is set; null when there is none.
cMemFile* HistBuffer(int32_t person, bool make);

// Appends the item (code, text, NUL); nothing for an empty or missing text.
// Returns the bytes written.
int32_t AddHistRecord(int32_t person, uint16_t code, const char* text);

// AddHistRecord with the integer in decimal; nothing for 0.
int32_t AddHistInt(int32_t person, uint16_t code, int32_t value);

// Appends the amount as dollars and cents, a blank and the integer, then a
// sub-part (sub-code, sub-amount) when a sub-code is given; a 9951 sub-part
// only for a person who files a Quebec return.  Nothing when the amount and
// the sub-amount are both 0.
int32_t AddHistAmountInt(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount,
                         int32_t value);

// A section start (9998 with the number) or, for a number below 1, a section
// end (9999 whose text is the single byte 0x7F).
int32_t AddHistGroup(int32_t person, int32_t number);

// The same with the group codes 9988 and 9989.
int32_t AddHistSubGroup(int32_t person, int32_t number);

// Keeps the current person's history buffer for the next-year record at the
// end of a computation.
//
// PLACEHOLDER of the next-year history: the record is not built or stored
// yet, so nothing is kept.
void SaveHistBuffer();

// Appends the amount as dollars and cents, then a sub-part (sub-code,
// sub-amount) when a sub-code is given; a 9951 sub-part only for a person
// who files a Quebec return.  Nothing when the amount and the sub-amount
// are both 0.  Returns the bytes written.
//
// PLACEHOLDER of the next-year history writers: the amount text is the one
// AddHistAmountInt writes.
int32_t AddHistAmount(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount);

// Appends the fraction as a percentage (times 100, seven significant
// digits); nothing below 1e-7.  Returns the bytes written.
//
// PLACEHOLDER of the next-year history writers: the percentage text.
int32_t AddHistRate(int32_t person, uint16_t code, double fraction);
