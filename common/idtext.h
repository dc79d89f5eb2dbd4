// Identification texts and code utilities: the social insurance number
// check, the telephone and civic-address splitters used by the returns, the
// printed identification areas and the e-filing records, and small code
// helpers shared by the calculation and output code (form bases and
// client-data sub-codes of the provinces, bit flags in 32-bit words).
//
// The parsers read client text: none reads beyond its text's NUL, and every
// part is written within the size its caller gives, NUL-terminated.
#pragma once

#include <cstddef>
#include <cstdint>

// Room for the nine digits of a social insurance number and the NUL.
inline constexpr size_t kSinDigitsSize = 10;
// Room for the telephone parts: area code, number, extension.
inline constexpr size_t kPhoneAreaSize = 4;
inline constexpr size_t kPhoneNumberSize = 8;
inline constexpr size_t kPhoneExtensionSize = 6;

// Checks an 11-character number of three groups of three digits separated at
// the 4th and 8th characters (by anything; a blank or a dash in practice).
// out10 receives the nine digits and a NUL; true when the ninth is the Luhn
// check digit of the first eight.  A text shorter than 11 characters, a
// group holding anything but digits, an all-zero number or an outSize below
// kSinDigitsSize gives false with out10 emptied; a wrong check digit gives
// false with the nine digits kept.  Null pointers give false.
bool ValidateSin(const char* sin11, char* out10, size_t outSize);
// ValidateSin with the result as 1 or 0.
int CheckSin(const char* sin11, char* out10, size_t outSize);

// Cuts a telephone text into area code, number (seven digits) and extension
// (at most five digits).  Non-digits before the first digit are skipped; a
// leading 1 is dropped with the non-digits after it; the rest is read as
// groups of digits.  3-3-4, 3-7 and 10 digits give the area code and the
// number and 1; 7 and 3-4 digits give the number alone and 0; any other form
// gives empty parts and 0.  The group after the number is the extension: one
// of more than five digits is cut to five and gives 0, and so does anything
// after it.  Each part whose pointer is not null is written, at most its
// size - 1 characters and a NUL (an empty part is a lone NUL); a part cut to
// fit gives 0.  A null text gives empty parts and 0.
int SplitPhoneNumber(const char* text, char* area, size_t areaSize, char* number, size_t numberSize, char* ext,
                     size_t extSize);

// Cuts a one-line civic address into the civic number (digits, then a
// letter and what follows it up to a blank, or a fraction such as "1/2"
// after a blank) and the street, and marks a unit number: a number after one
// of the words suite, office, bur or bureau (in any case) gets a '#' before
// it ("bureau 12" becomes "bureau #12").  Without a leading digit the whole
// text is the street.  civic and street hold at most size - 1 characters and
// a NUL; a civic number that does not fit goes on at the start of the
// street.  Either destination may be null or of size 0 (it then receives
// nothing).
void SplitAddressLine(const char* text, char* civic, uint32_t civicSize, char* street, uint32_t streetSize);

// The form base of a province's return: 2 61000, 3 60000, 4 59000, 5 58000,
// 7 56000, 8 55000, 9 54000, 10 50000, 11 51000, 12 52000, 18 53000, any
// other code (Ontario, 6, among them) 57000.
int32_t ProvinceFormBase(int province);

// The client-data sub-code of a province's values: 9950 + code for codes 2
// to 12, 9968 for 18, 9951 for any other.
uint16_t ProvinceSubCode(int province);

// 1 when value is 0 or 1, else 0.
int IsZeroOrOne(uint32_t value);

// Bit n (modulo 32) of a word, bit 0 being the most significant.  SetBit
// sets it when value > 0, clears it when value is 0 and leaves it when value
// is negative; a null word changes nothing.
void SetBit(int n, uint32_t* word, int value);
int TestBit(int n, uint32_t word);
