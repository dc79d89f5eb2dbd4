#include "common/textbuf.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

const char kEmptyText[] = "";

// Upper-cases a to z only, as the C locale does; every other byte stays.
inline unsigned char PlainUpper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// The accented letters the output channels convert, in both cases, with the
// plain capital, the Latin-1 capital and the code page 850 capital of each.
// DEL becomes a blank in every mode.
struct AccentRow {
  unsigned char upper, lower;
  unsigned char plain, latin1, cp850;
};

constexpr AccentRow kAccentTable[] = {
    {0xC0, 0xE0, 'A', 0xC0, 0xB7},  // A grave
    {0xC1, 0xE1, 'A', 0xC1, 0xB5},  // A acute
    {0xC2, 0xE2, 'A', 0xC2, 0xB6},  // A circumflex
    {0xC4, 0xE4, 'A', 0xC4, 0x8E},  // A diaeresis
    {0xC6, 0xE6, 'A', 0xC6, 0x92},  // AE
    {0xC7, 0xE7, 'C', 0xC7, 0x80},  // C cedilla
    {0xC8, 0xE8, 'E', 0xC8, 0xD4},  // E grave
    {0xC9, 0xE9, 'E', 0xC9, 0x90},  // E acute
    {0xCA, 0xEA, 'E', 0xCA, 0xD2},  // E circumflex
    {0xCB, 0xEB, 'E', 0xCB, 0xD3},  // E diaeresis
    {0xCC, 0xEC, 'I', 0xCC, 0xDE},  // I grave
    {0xCD, 0xED, 'I', 0xCD, 0xD6},  // I acute
    {0xCE, 0xEE, 'I', 0xCE, 0xD7},  // I circumflex
    {0xD1, 0xF1, 'N', 0xD1, 0xA5},  // N tilde
    {0xD2, 0xF2, 'O', 0xD2, 0xE3},  // O grave
    {0xD3, 0xF3, 'O', 0xD3, 0xE0},  // O acute
    {0xD4, 0xF4, 'O', 0xD4, 0xE2},  // O circumflex
    {0xD6, 0xF6, 'O', 0xD6, 0x99},  // O diaeresis
    {0xD9, 0xF9, 'U', 0xD9, 0xEB},  // U grave
    {0xDA, 0xFA, 'U', 0xDA, 0xE9},  // U acute
    {0xDB, 0xFB, 'U', 0xDB, 0xEA},  // U circumflex
    {0xDC, 0xFC, 'U', 0xDC, 0x9A},  // U diaeresis
    {0x7F, 0x7F, ' ', ' ', ' '},     // DEL
};

}  // namespace

// ---------------------------------------------------------------------------
// cTextLines

cTextLines::cTextLines(uint32_t width, uint32_t maxLines)
    : maxLines_(maxLines), current_(0), column_(0), lines_(nullptr), width_(width) {
  if (maxLines_ > 0) lines_ = static_cast<char**>(std::calloc(maxLines_, sizeof(char*)));
  if (!lines_) maxLines_ = 0;  // no room for the line table: the object holds nothing
}

cTextLines::~cTextLines() {
  if (lines_) {
    for (uint32_t i = 0; i < maxLines_; ++i) std::free(lines_[i]);
    std::free(lines_);
  }
}

cTextLines& cTextLines::Append(const char* text, uint32_t fieldWidth, char fill) {
  if (!text || !lines_ || width_ == 0) return *this;

  // The text as a field: pad characters of fill, then the body from text.
  size_t body, pad;
  if (fieldWidth > 0) {
    body = strnlen(text, fieldWidth);
    pad = fieldWidth - body;
  } else {
    body = std::strlen(text);
    pad = 0;
  }
  const size_t total = pad + body;
  auto at = [&](size_t k) { return k < pad ? fill : text[k - pad]; };

  size_t i = 0;
  while (current_ < maxLines_ && i < total) {
    char*& line = lines_[current_];
    if (!line) {
      line = static_cast<char*>(std::calloc(static_cast<size_t>(width_) + 1, 1));
      if (!line) return *this;  // no memory for the line: the rest is dropped
      column_ = 0;
    }
    if (column_ == 0) {
      // A line never starts with a blank.
      if (i < pad && fill == ' ') i = pad;
      while (i < total && at(i) == ' ') ++i;
    }
    while (column_ < width_ && i < total) line[column_++] = at(i++);
    if (column_ >= width_) {
      ++current_;
      column_ = 0;
    }
  }
  return *this;
}

void cTextLines::TrimEnd() {
  if (!lines_ || maxLines_ == 0 || width_ == 0) return;
  uint32_t line;
  int64_t pos;
  if (current_ >= maxLines_) {  // every line full: start at the very last character
    line = maxLines_ - 1;
    pos = static_cast<int64_t>(width_) - 1;
  } else {
    line = current_;
    pos = static_cast<int64_t>(column_) - 1;
  }
  // The text ended exactly at the end of a line that was not the last.
  if (!lines_[line]) return;

  for (;;) {
    while (pos >= 0 && lines_[line][pos] == ' ') --pos;
    if (pos >= 0) break;
    // The line holds only blanks: free it and go on at the end of the one before.
    std::free(lines_[line]);
    lines_[line] = nullptr;
    if (line == 0 || !lines_[line - 1]) {
      current_ = line;
      column_ = 0;
      return;
    }
    --line;
    pos = static_cast<int64_t>(width_) - 1;
  }
  // Clear the rest of the line so that a later Append continues cleanly.
  size_t end = static_cast<size_t>(pos) + 1;
  std::memset(lines_[line] + end, 0, static_cast<size_t>(width_) + 1 - end);
  current_ = line;
  column_ = static_cast<uint32_t>(end);
  if (column_ >= width_) {
    ++current_;
    column_ = 0;
  }
}

const char* cTextLines::FirstLine() const { return Line(0); }

const char* cTextLines::Line(uint32_t i) const {
  if (!lines_ || i >= maxLines_ || !lines_[i]) return kEmptyText;
  return lines_[i];
}

// ---------------------------------------------------------------------------
// cCharFilter

cCharFilter::cCharFilter(const uint32_t set[8], char replacement) : set_{}, replacement_(replacement) {
  if (set) {
    for (int w = 0; w < 4; ++w)
      set_[w] = static_cast<uint64_t>(set[2 * w]) | (static_cast<uint64_t>(set[2 * w + 1]) << 32);
  }
}

bool cCharFilter::Allows(unsigned char c) const { return (set_[c >> 6] >> (63 - (c & 63))) & 1u; }

int cCharFilter::Replace(char* dst, const char* src, int n) const {
  if (!dst || !src || n < 0) return 0;
  if (n > 0) {
    for (int i = 0; i < n; ++i)
      dst[i] = Allows(static_cast<unsigned char>(src[i])) ? src[i] : replacement_;
    return n;
  }
  int count = 0;
  for (; src[count]; ++count)
    dst[count] = Allows(static_cast<unsigned char>(src[count])) ? src[count] : replacement_;
  return count;
}

uint32_t cCharFilter::Keep(char* dst, const char* src, uint32_t n) const {
  if (!dst || !src) return 0;
  uint32_t written = 0;
  for (uint32_t i = 0; n > 0 ? i < n : src[i] != '\0'; ++i) {
    if (Allows(static_cast<unsigned char>(src[i]))) dst[written++] = src[i];
  }
  return written;
}

// ---------------------------------------------------------------------------
// Copy and pad routines

void FilterToField(char* dst, const char* src, int width, char withDigits, const char* removed,
                   const char* added) {
  bool allowed[256] = {};
  for (unsigned char c : {' ', '\'', '-', '.'}) allowed[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) allowed[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) allowed[c] = true;
  for (unsigned char c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F}) allowed[c] = true;
  for (int c = 0xC0; c <= 0xF7; ++c) allowed[c] = true;
  for (int c = 0xFA; c <= 0xFE; ++c) allowed[c] = true;
  if (withDigits)
    for (int c = '0'; c <= '9'; ++c) allowed[c] = true;
  if (removed)
    for (const char* p = removed; *p; ++p) allowed[static_cast<unsigned char>(*p)] = false;
  if (added)
    for (const char* p = added; *p; ++p) allowed[static_cast<unsigned char>(*p)] = true;

  if (!dst || !src || width <= 0) return;
  while (*src == ' ') ++src;
  int written = 0;
  // Characters outside the set are dropped before the first one written and
  // blanked after it; the dropped ones still count among the width taken.
  for (int taken = 0; taken < width && src[taken] != '\0'; ++taken) {
    unsigned char c = static_cast<unsigned char>(src[taken]);
    if (allowed[c])
      dst[written++] = static_cast<char>(c);
    else if (written > 0)
      dst[written++] = ' ';
  }
  while (written < width) dst[written++] = ' ';
}

void CopyPadded(char* dst, const char* src, uint32_t width, char fill) {
  if (!dst || !src || width == 0) return;
  uint32_t i = 0;
  for (; i < width && src[i] != '\0'; ++i) dst[i] = src[i];
  for (; i < width; ++i) dst[i] = fill;
}

void CopyText(char* dst, const char* src, uint32_t size) {
  if (!dst || size == 0) return;
  if (!src) src = kEmptyText;
  size_t n = strnlen(src, size - 1);
  std::memmove(dst, src, n);
  dst[n] = '\0';
}

char* PadText(const char* src, int width, int maxLen, char* dst) {
  if (!dst) return dst;
  if (width < 0) width = 0;
  if (maxLen < 0) maxLen = 0;
  if (!src) src = kEmptyText;
  size_t len = strnlen(src, static_cast<size_t>(maxLen));  // src cut to maxLen
  std::memmove(dst, src, len);                              // src may be dst
  size_t w = static_cast<size_t>(width);
  if (w > len) std::memset(dst + len, ' ', w - len);
  size_t end = w < len ? len : w;
  if (end > static_cast<size_t>(maxLen)) end = static_cast<size_t>(maxLen);
  dst[end] = '\0';
  return dst;
}

int TrimmedLength(const char* text, int max) {
  if (!text || max <= 0) return 0;
  size_t n = strnlen(text, static_cast<size_t>(max));
  while (n > 0 && text[n - 1] == ' ') --n;
  return static_cast<int>(n);
}

const char* FormatNamePair(const char* first, const char* second) {
  static char buffer[84];  // two names of at most 40 characters, ", " and the NUL
  std::snprintf(buffer, sizeof buffer, "%.40s, %.40s", first ? first : kEmptyText,
                second ? second : kEmptyText);
  return buffer;
}

// ---------------------------------------------------------------------------
// Accents and capitals

int ConvertAccentChar(int c, int mode) {
  if (mode < 0 || mode > 2) return c;
  unsigned char ch = static_cast<unsigned char>(c & 0xFF);
  for (const AccentRow& row : kAccentTable) {
    if (ch == row.upper || ch == row.lower) {
      unsigned char r = mode == 0 ? row.plain : mode == 1 ? row.latin1 : row.cp850;
      return static_cast<signed char>(r);
    }
  }
  unsigned char up = PlainUpper(ch);
  return up == ch ? c : static_cast<signed char>(up);
}

int ConvertAccentChar2(int c, int mode) { return ConvertAccentChar(c, mode); }

namespace {

// ConvertAccentChar of every byte, by mode, made once: a text is converted
// a byte at a time through it rather than by searching the accent table for
// each byte.
struct ConvertedBytes {
  unsigned char byMode[3][256];
  ConvertedBytes() {
    for (int mode = 0; mode < 3; ++mode)
      for (int b = 0; b < 256; ++b)
        byMode[mode][b] =
            static_cast<unsigned char>(ConvertAccentChar(static_cast<signed char>(static_cast<unsigned char>(b)), mode) & 0xFF);
  }
};

}  // namespace

char* ConvertText(char* text, int mode) {
  if (!text || mode < 0 || mode > 2) return text;
  static const ConvertedBytes converted;
  const unsigned char* table = converted.byMode[mode];
  for (char* p = text; *p != '\0'; ++p) *p = static_cast<char>(table[static_cast<unsigned char>(*p)]);
  return text;
}

char* UpperText(char* text) { return ConvertText(text, 1); }

char* UpperTextCp850(char* text) { return ConvertText(text, 2); }

void SplitCivicNumber(const char* text, char* number, size_t numberLength, char* street, size_t streetLength) {
  if (number) number[0] = '\0';
  if (street) street[0] = '\0';
  if (!text) return;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto letter = [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  };
  auto endOfWord = [](char c) { return c == '\0' || c == ' ' || c == ','; };
  const char* p = text;
  while (*p == ' ') ++p;
  const char* start = p;
  while (digit(*p)) ++p;
  if (p > start) {
    if (letter(*p) && endOfWord(p[1])) {
      ++p;  // 12A
    } else if (*p == ' ' && digit(p[1]) && p[2] == '/' && digit(p[3]) && endOfWord(p[4])) {
      p += 4;  // 12 1/2
    } else if (*p == '/' || !endOfWord(*p)) {
      p = start;  // "1st Avenue", "3/4": no civic number
    }
  }
  const size_t civic = static_cast<size_t>(p - start);
  if (number) {
    const size_t n = civic < numberLength ? civic : numberLength;
    std::memcpy(number, start, n);
    number[n] = '\0';
  }
  while (*p == ' ' || *p == ',') ++p;
  if (street) {
    const size_t rest = std::strlen(p);
    const size_t n = rest < streetLength ? rest : streetLength;
    std::memcpy(street, p, n);
    street[n] = '\0';
  }
}
