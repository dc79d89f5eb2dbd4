// The page and field writers: the one interface through which every form
// routine writes.  BeginPage opens a page of a form; the field writers put
// one value under a 16-bit field number of that page.  What a writer
// produces depends on OutputMode: in mode 0 the tagged print records below,
// in the current slot (the person's print queue); in mode 1 X12 elements; in
// modes 2 and 5 entries of the web results store; modes 3 and 4 take no
// field output.  Page routines write in every mode but 1, into the current
// slot; in mode 1 they only follow the page code and count.
//
// Print record stream (little-endian, field numbers u16):
//   0xE4 page start   code[3], instance1, instance2     6 bytes
//   0xEF page end                                       1
//   0xE2 end of stream (last byte of the last chunk)    1
//   0x02 amount       field, i32 cents                  7
//   0x03 amount       field, i64 cents                  11
//   0x04 text         field, the text's bytes, NUL      length + 4
//   0x06 mark         field                             3
//   0x07 code         field, 2 characters               5
//   0x08 small number field, u16                        5
//   0x0B coded value  field, u16 list, u16 code         7
//   0x14 coded value  field, u16 list, u16 code         7
//   0x0E group start  u16 group id, u16 0               5
//   0x0F group end                                      1
// The amount markers (999,999,999,999 and 1,000,000,000,001, either sign)
// are never written.
//
// The writers report nothing: a record that does not fit, even after room
// was made (ExtendPQ), is dropped.  With no current slot a writer writes
// nothing and logs internal error 641.
#pragma once

#include <cstdint>

// Print-record tags.
inline constexpr uint8_t kTagPageStart = 0xE4;
inline constexpr uint8_t kTagAmount32 = 0x02;
inline constexpr uint8_t kTagAmount64 = 0x03;
inline constexpr uint8_t kTagText = 0x04;
inline constexpr uint8_t kTagMark = 0x06;
inline constexpr uint8_t kTagCode = 0x07;
inline constexpr uint8_t kTagSmallNumber = 0x08;
inline constexpr uint8_t kTagCoded = 0x0B;
inline constexpr uint8_t kTagCoded2 = 0x14;
inline constexpr uint8_t kTagGroupStart = 0x0E;
inline constexpr uint8_t kTagGroupEnd = 0x0F;
// kTagPageEnd and kTagEndOfStream: output/outputslots.h.

// Amounts written as 32-bit records.
inline constexpr int64_t kAmount32Lowest = -2147483646LL;
inline constexpr int64_t kAmount32Highest = 2147483645LL;

// Writer flags read here (the others are passed on).
inline constexpr uint32_t kFlagNegativeAllowed = 0x2;
inline constexpr uint32_t kFlagWholeNumber = 0x4;
inline constexpr uint32_t kFlagSecondAmount = 0x8000;
// The index of a web results entry when the writer has none.
inline constexpr uint32_t kNoWebIndex = 0xFFFFFFFFu;

// Id of the group started and not yet ended; 0 for none.
extern uint32_t OpenGroupId;

// ---- The person's current page ----
//
// The code of the page the person last started (three characters and a
// NUL) and the number of pages started, which BeginPage keeps and some form
// routines read (kept in the person record).  Both start again when the
// person's print queue is opened.
const char* CurrentPageCode();
uint32_t CurrentPageCount();
void ResetPersonPages();

// ---- Pages ----

// Starts a page: ends the process with -2 when QuitFlag is set; ends the
// open page; writes the page start.
void BeginPage(const char code[3], uint8_t instance1, uint8_t instance2);
// Writes the page end when the current slot has a page open.
void EndPage();
// The Quebec page code when jurisdiction is 1, else the federal one; then the
// code "34" (Quebec) or "14" (federal) under each field that is not 0.
void BeginFedOrQuePage(int32_t jurisdiction, uint16_t firstField, uint16_t secondField, const char* federalCode,
                       const char* quebecCode, uint8_t instance2);

// ---- Amounts (result: the amount when written or passed on, else 0) ----

int64_t PutAmountAlways(uint16_t field, int64_t amount);      // skips nothing
int64_t PutAmountIndexed(uint16_t field, int64_t amount, uint32_t flags, int32_t index);
// Mode 0: the amount under both fields; mode 1: the first field only.
int64_t PutAmount2Always(uint16_t firstField, uint16_t secondField, int64_t amount);
// The writers that skip an amount decide so inline: most lines of a form
// are zero, and then cost the form routine no call (and each line's test
// is predicted on its own, not in one shared branch).
inline int64_t PutAmount(uint16_t field, int64_t amount) {  // skips zero
  return amount == 0 ? 0 : PutAmountAlways(field, amount);
}
// Skips zero, and a negative amount unless flags hold 0x2.
inline int64_t PutAmountFlags(uint16_t field, int64_t amount, uint32_t flags) {
  if (amount == 0 || (amount < 0 && (flags & kFlagNegativeAllowed) == 0)) return 0;
  return PutAmountIndexed(field, amount, flags, static_cast<int32_t>(kNoWebIndex));
}
inline int64_t PutAmount2(uint16_t firstField, uint16_t secondField, int64_t amount) {  // skips zero
  return amount == 0 ? 0 : PutAmount2Always(firstField, secondField, amount);
}
// Skips zero; PutCode (codeField, code) then PutAmountAlways (amountField).
int64_t PutTextAndAmount(uint16_t codeField, uint16_t amountField, const char* code, int64_t amount);
// The amount record itself: nothing for a marker, nor for zero on a page of
// the person whose code begins with 'K' or 'C' (field 51 of "K01" apart).
int64_t WriteAmountRecord(uint16_t field, int64_t amount);

// ---- Small numbers and marks ----

void PutSmallNumberAlways(uint16_t field, int32_t value);
inline void PutSmallNumber(uint16_t field, int32_t value) {  // skips 0
  if (value != 0) PutSmallNumberAlways(field, value);
}
void PutSmallNumberFlags(uint16_t field, int32_t value, uint32_t flags);
void WriteSmallNumberRecord(uint16_t field, int32_t value);  // the value cut to 16 bits
void PutMark(uint16_t field);
// With a form and an override of its line field: a mark only when the
// override amount is above 0, and 1, else 0.  Otherwise a mark when
// defaultMark is not 0, and defaultMark.
int32_t PutMarkByOverride(uint16_t field, uint32_t form, int32_t defaultMark);

// ---- Texts, codes and groups (mode 0 only; other modes write nothing) ----

uint32_t PutText(uint16_t field, const char* text);
// The first max characters without their trailing blanks; the count written.
int32_t PutTextLimited(uint16_t field, const char* text, int32_t max);
// Exactly two characters, neither a blank.
void PutCode(uint16_t field, const char* code);
void PutCodedValue(uint16_t field, uint16_t list, uint16_t code);
void PutCodedValue2(uint16_t field, uint16_t list, uint16_t code);
// Ends an open group first.
void BeginGroup(uint16_t group);
// Writes the group end even when no group is open; group is not used.
void EndGroup(uint16_t group);
void PutEmptyGroup(uint16_t group);

// ---- Text formatters (through PutText) ----

// An 11-character number other than "999-999-999" and "000-000-000", its
// characters 3 and 7 '-' for the federal return and blanks for the Quebec.
void PutSinText(uint16_t field, const char* sin);
// "%s.%02d" of the whole dollars and the cents, one "-" for a negative
// amount; nothing for 0 or outside -999,999,999 .. 9,999,999,999 cents.
uint32_t PutCentsText(uint16_t field, int64_t cents);
// FormatDecimalText of value.
void PutDecimal(uint16_t field, double value);
// sep between every two characters; nothing for an empty text or one longer
// than 47 characters.
void PutSpacedText(uint16_t field, const char* text, char sep);
// "|M%d" for n of 1 or more.
void PutMarkupNumber(uint16_t field, int32_t n);
// The one-byte text 0x91, a symbol of the print side's form font.
void PutFixedSymbol(uint16_t field);
// The person's Sign-Date when it is 10 characters, else RunDateText unless
// the setup's date choice holds '2'.
void PutDateOrToday(uint16_t field);
// The Quebec (jurisdiction 1) or federal software certification number.
void PutCertificationNumber(uint16_t field, int32_t jurisdiction);

// ---- Shared by the class writers ----

// True for the four amount markers.
bool IsAmountMarker(int64_t amount);
// True when amount is written as a 32-bit amount record.
inline constexpr bool FitsAmountRecord32(int64_t amount) {
  return amount >= kAmount32Lowest && amount <= kAmount32Highest;
}
// Writes into dst (size bytes) value as "%.8f" without its trailing zeros,
// keeping one zero after the last digit that is not a zero ("0.250",
// "3.0").  False, and nothing written, for a magnitude of 2e10 or more, a
// value that is not a number, or a dst too small.
bool FormatDecimalText(double value, char* dst, uint32_t size);
// Room for the text of FormatDecimalText.
inline constexpr uint32_t kDecimalTextSize = 40;

// Sets OutputMode and selects its slot: output/outputmode.h.
