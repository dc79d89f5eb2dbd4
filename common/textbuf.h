// Text buffers, character filters and code-page conversions for the output
// channels: texts flowed into fixed-width lines, names reduced to the
// characters a record allows, fields padded with blanks or zeros, and French
// letters turned into Latin-1 capitals, code page 850 capitals or plain
// capitals.  Texts are single-byte Latin-1.
//
// No routine here reports an error.  Every writer is bounded by the size its
// caller gives: CopyText writes size bytes, PadText max(width, maxLen) + 1,
// FilterToField and CopyPadded width, cCharFilter n or the length of src.
#pragma once

#include <cstddef>
#include <cstdint>

// A text broken into lines of a fixed width (no word wrap).  Lines are
// allocated on first use; text beyond the last line is dropped.
class cTextLines {
 public:
  cTextLines(uint32_t width, uint32_t maxLines);
  ~cTextLines();
  cTextLines(const cTextLines&) = delete;
  cTextLines& operator=(const cTextLines&) = delete;

  // Appends text.  With fieldWidth > 0 the text is first made a field of
  // exactly fieldWidth characters: right-aligned with fill on the left when
  // shorter, cut when longer.  Blanks at the start of a line are skipped.  A
  // null text changes nothing.  Returns the object so that calls chain.
  cTextLines& Append(const char* text, uint32_t fieldWidth, char fill);

  // Ends the text at its last non-blank character; lines left holding only
  // blanks are freed.  Called last, before the lines are read.
  void TrimEnd();

  // Line 0, or the empty text.
  const char* FirstLine() const;
  // Line i, or the empty text when i is not below the maximum or the line is
  // not used.
  const char* Line(uint32_t i) const;

 private:
  uint32_t maxLines_;
  uint32_t current_;  // index of the current line
  uint32_t column_;   // characters written into the current line
  char** lines_;      // maxLines_ pointers, null until the line is used
  uint32_t width_;
};

// A set of allowed characters and the replacement for the others.
class cCharFilter {
 public:
  // set: 256 bits as eight 32-bit words, the low half of each 64-bit word
  // first; character c is allowed when bit (63 - c % 64) of 64-bit word
  // c / 64 is set (the top bit of word 0 stands for character 0).
  cCharFilter(const uint32_t set[8], char replacement);

  // Copies n characters of src (n > 0), or src up to its end (n = 0), each
  // allowed character unchanged and each other as the replacement.  Returns
  // the number written; no NUL.  Null dst or src, or n < 0: 0.
  int Replace(char* dst, const char* src, int n) const;

  // As Replace, but characters outside the set are dropped.
  uint32_t Keep(char* dst, const char* src, uint32_t n) const;

 private:
  bool Allows(unsigned char c) const;

  uint64_t set_[4];
  char replacement_;
};

// Fills a fixed-width record field of width characters (no NUL) from src.
// Allowed: blank, apostrophe, hyphen, period, A-Z, a-z, 0x8A, 0x8C, 0x8E,
// 0x9A, 0x9C, 0x9E, 0x9F, 0xC0-0xF7, 0xFA-0xFE; withDigits not 0 adds 0-9;
// then every character of removed leaves the set and every character of added
// joins it (either may be null).  Leading blanks of src are skipped; of the
// next width characters of src, an allowed one is copied and another one is
// dropped while nothing is written yet and written as a blank afterwards; the
// rest of the field is blank.  Null dst or src writes nothing.
void FilterToField(char* dst, const char* src, int width, char withDigits, const char* removed,
                   const char* added);

// src up to its end or width characters, then fill up to width; no NUL.
// Null src or dst, or width 0, writes nothing.
void CopyPadded(char* dst, const char* src, uint32_t width, char fill);

// The first min(size - 1, length of src) characters of src and a NUL.  A null
// src copies the empty text; size 0 or a null dst writes nothing.
void CopyText(char* dst, const char* src, uint32_t size);

// src cut to maxLen and padded with blanks to width, never longer than maxLen
// (dst holds max(width, maxLen) + 1 bytes).  Returns dst.
char* PadText(const char* src, int width, int maxLen, char* dst);

// The length of the first max characters of text without trailing blanks.
int TrimmedLength(const char* text, int max);

// "%.40s, %.40s" of the two texts (null counts as empty) in one static
// buffer, which the next call overwrites.
const char* FormatNamePair(const char* first, const char* second);

// The character c (a signed 8-bit value widened to int) converted by mode:
// 0 plain capital, 1 Latin-1 capital, 2 code page 850 capital; any other mode
// gives c unchanged.  The result's low 8 bits are the character.
int ConvertAccentChar(int c, int mode);
int ConvertAccentChar2(int c, int mode);

// Converts every character of text in place with ConvertAccentChar (mode);
// UpperText uses mode 1 and UpperTextCp850 mode 2.  Return text.
char* ConvertText(char* text, int mode);
char* UpperText(char* text);
char* UpperTextCp850(char* text);

// Splits an address text into its civic number (the leading digits with a
// following letter, "12A", or fraction, "12 1/2", at most numberLength
// characters) and the street name (the rest without its leading blanks and
// comma, at most streetLength characters).  number and street hold
// numberLength + 1 and streetLength + 1 bytes; a text that does not start
// with a digit has no civic number.  A null text gives two empty texts.
void SplitCivicNumber(const char* text, char* number, size_t numberLength, char* street, size_t streetLength);
