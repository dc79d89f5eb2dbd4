// TIA field output: the e-filing element behind every field writer in
// output mode 1, and the small segment routines the return bodies share.
//
// A TIA segment (Tax Information and Amount) carries TIA01 the field's
// code, TIA02 an amount or a text, TIA03 a whole number or a text.
//   federal: TIA*<prefix><field, at least 3 digits>*<dollars, truncated>
//            whole numbers in TIA03, TIA02 then empty or "-";
//   Quebec:  TIA*<prefix><field>*<cents, or the whole number>.
#pragma once

#include <cstddef>
#include <cstdint>

#include "output/pagewriter.h"  // kFlagNegativeAllowed, kFlagWholeNumber

// Writer flags of the TIA output (with kFlagNegativeAllowed 0x2 and
// kFlagWholeNumber 0x4): the width of a whole number, which is in every form
// also the largest value allowed (9, 99, 999, 9999, 99999); cents on the
// federal side; the prefix "T" for this one code.
inline constexpr uint32_t kFlagWidth1 = 0x8;
inline constexpr uint32_t kFlagWidth2 = 0x10;
inline constexpr uint32_t kFlagWidth3 = 0x20;
inline constexpr uint32_t kFlagWidth4 = 0x40;
inline constexpr uint32_t kFlagWidth5 = 0x80;
inline constexpr uint32_t kFlagFederalCents = 0x200;
inline constexpr uint32_t kFlagPrefixT = 0x400;

// Internal error: a value above the width its flags allow, or negative.
inline constexpr int32_t kErrorTiaWidth = 538;
// E-filing reason of the federal return: a negative amount not allowed.
inline constexpr int32_t kEfileReasonNegativeAmount = 63;
// The counter table of the federal e-filing reasons in a client context.
inline constexpr int32_t kContextFederalReasons = 5;

// Room for the texts of FormatPhoneDigits and KeepDigits.
inline constexpr size_t kPhoneDigitsSize = 11;
inline constexpr size_t kPhoneExtensionDigitsSize = 6;

// Writes the TIA segment of value under field (see TiaAmountValue for the
// forms and the values left out), and hands the value to the open bar-code
// record.  Returns the value written with its sign (for whole dollars, the
// dollars times 100), or 0 when nothing was written.
int64_t PutTiaAmount(uint16_t field, int64_t value, uint32_t flags);

// TIA segment of a text: with kFlagWholeNumber in TIA03 (TIA02 empty, the
// federal code padded to 3 digits), else in TIA02 (the code unpadded).
// Returns WriteX12Segment's result.
int32_t PutTiaText(uint16_t field, const char* text, uint32_t flags);

// The TIA code of a field: TiaCodePrefix (left out when empty, and for the
// federal transmission while FilingChannel is 0), then number, zero-padded
// to digits 1 to 4 or unpadded for any other value.  One static text that
// the next call overwrites.
const char* MakeTiaCode(uint32_t number, int32_t digits);

// TIA01 prefix + code, TIA02 the value (empty for 0), TIA03 extra.
// Returns value.
int64_t WriteTiaNumber(const char* code, int64_t value, const char* extra);
// WriteTiaNumber unless value is 0 (then nothing, 0).
int64_t WriteTiaNonZero(const char* code, int64_t value, const char* extra);
// When code and text are not empty: TIA01 prefix + code, TIA02 empty, TIA03
// the first max characters of text with the special characters blanked
// (digits kept).  1 when written, else 0.
int32_t WriteTiaText(const char* code, const char* text, uint32_t max);
// When text is not empty: TIA01 prefix + number at least 3 wide (leading
// blanks), TIA02 empty, TIA03 text.
void WriteTiaText16(uint32_t number, const char* text);
// When date is a 10-character dd-mm-yyyy text: DTM01 qualifier, DTM02 the
// date as CCYYMMDD.  0 when written, else 1.
int32_t WriteDateSegment(const char* qualifier, const char* date);

// The area code and number of a complete telephone text, digits only, into
// out (outSize bytes, kPhoneDigitsSize for the ten digits), and its
// extension (at most 5 digits) into extension when not null; otherwise
// "0000000000" and an empty extension.  Returns out.
char* FormatPhoneDigits(const char* phone, char* out, size_t outSize, char* extension, size_t extensionSize);
// The first 10 digits of text (others skipped) into out, within outSize.
char* KeepDigits(char* out, size_t outSize, const char* text);

// ---- Shared with the X12 writer class ----

// The TIA code text prefix + number, padded as MakeTiaCode pads, into out.
void FormatTiaCode(char* out, size_t size, const char* prefix, uint32_t number, int32_t digits);

// What the TIA output makes of one value.
struct TiaAmountValue {
  enum Outcome { kWrite, kLeftOut, kNegativeRefused, kOverWidth };
  Outcome outcome;
  bool whole;       // the whole-number form (else dollars or cents)
  bool negative;
  int64_t units;    // the absolute value in the form's unit
  int64_t result;   // the value written, with its sign
  char amountText[24];  // sign and dollars or cents; the sign alone for a whole number
  char wholeText[24];   // the whole number; empty in the amount forms
  uint8_t amountLength;  // the lengths of the two texts (set with kWrite)
  uint8_t wholeLength;
};

// The form of value by flags and jurisdiction: a whole number with
// kFlagWholeNumber; else whole dollars (truncated) on the federal side
// unless kFlagFederalCents, cents otherwise.  Left out: 0, the amount
// markers, under a dollar in the dollar form; refused: a negative federal
// value without kFlagNegativeAllowed; over width: a value negative or above
// the limit of a width flag.
TiaAmountValue MakeTiaAmountValue(int64_t value, uint32_t flags, bool federal);

// Room for the segment ComposeTiaAmountSegment composes and its terminator.
inline constexpr size_t kTiaAmountSegmentRoom = 96;

// Composes the TIA segment of a, a value to write (outcome kWrite), under
// field into out (kTiaAmountSegmentRoom bytes) as WriteX12Segment composes
// its elements: TIA01 prefix and field (3 digits at least on the federal
// side, unpadded on the Quebec side), then federal the amount text and the
// whole number, Quebec the text of the value's form.  The segment is plain
// (see WritePlainX12Segment).  Returns its length, or -1 when the prefix is
// not one of at most 16 capitals and digits: the general composer then
// takes the elements.
int ComposeTiaAmountSegment(char* out, const char* prefix, uint16_t field, bool federal, const TiaAmountValue& a);
