#include "common/idtext.h"

#include <cstring>

#include "common/numtext.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Appends to a caller's buffer of size bytes (dst may be null, size 0):
// characters beyond size - 1 are dropped and remembered as cut.
class Part {
 public:
  Part(char* dst, size_t size) : dst_(dst), room_(dst && size ? size - 1 : 0) {
    if (dst && size) dst[0] = 0;
  }
  bool HasRoom() const { return length_ < room_; }
  void Put(char c) {
    if (length_ < room_) {
      dst_[length_++] = c;
      dst_[length_] = 0;
    } else {
      cut_ = true;
    }
  }
  void Put(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) Put(s[i]);
  }
  // True when something given was dropped for want of room (a null
  // destination takes nothing and cuts nothing).
  bool Cut() const { return dst_ && cut_; }

 private:
  char* dst_;
  size_t room_;
  size_t length_ = 0;
  bool cut_ = false;
};

constexpr size_t kSinTextLength = 11;

// A run of digits of a telephone text.
struct DigitGroup {
  const char* start;
  size_t length;
};

// The unit words of an address line, in the matcher's order.
const char* const kUnitWords[] = {"suite", "office", "bur", "bureau"};
constexpr int kUnitWordCount = 4;

// Follows the letters of an address line through the unit words: the
// candidates are the words first..last that agree with the letters seen so
// far, position the number of those letters.
class UnitMatcher {
 public:
  // A letter (or any character but a blank or tab).
  void Take(char c) {
    c = Lower(c);
    int first = -1, last = -1;
    for (int k = first_; k <= last_; ++k) {
      if (position_ < std::strlen(kUnitWords[k]) && kUnitWords[k][position_] == c) {
        if (first < 0) first = k;
        last = k;
      }
    }
    if (first < 0) {
      Restart();
      return;
    }
    first_ = first;
    last_ = last;
    ++position_;
  }
  // True when a candidate ends with the letters seen so far.
  bool AtWordEnd() const {
    for (int k = first_; k <= last_; ++k)
      if (std::strlen(kUnitWords[k]) == position_) return true;
    return false;
  }

 private:
  void Restart() {
    first_ = 0;
    last_ = kUnitWordCount - 1;
    position_ = 0;
  }
  int first_ = 0;
  int last_ = kUnitWordCount - 1;
  size_t position_ = 0;
};

}  // namespace

bool ValidateSin(const char* sin11, char* out10, size_t outSize) {
  if (!sin11 || !out10 || outSize == 0) return false;
  out10[0] = 0;
  if (outSize < kSinDigitsSize || strnlen(sin11, kSinTextLength) < kSinTextLength) return false;
  static constexpr int kDigitPlaces[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  for (int i = 0; i < 9; ++i) {
    if (!IsDigit(sin11[kDigitPlaces[i]])) return false;
  }
  // Nine digits read as a number are 0 exactly when each of them is '0',
  // which is tested as they are copied instead of scanning them again.
  bool allZero = true;
  for (int i = 0; i < 9; ++i) {
    out10[i] = sin11[kDigitPlaces[i]];
    allZero = allZero && out10[i] == '0';
  }
  out10[9] = 0;
  if (allZero) {
    out10[0] = 0;
    return false;
  }
  // Luhn: the 2nd, 4th, 6th and 8th digits doubled, the digits of every
  // product and of the other digits added.
  int sum = 0;
  for (int i = 0; i < 8; ++i) {
    int d = out10[i] - '0';
    if (i % 2 == 1) {
      d *= 2;
      if (d > 9) d -= 9;
    }
    sum += d;
  }
  const int check = (10 - sum % 10) % 10;
  return out10[8] - '0' == check;
}

int CheckSin(const char* sin11, char* out10, size_t outSize) { return ValidateSin(sin11, out10, outSize) ? 1 : 0; }

int SplitPhoneNumber(const char* text, char* area, size_t areaSize, char* number, size_t numberSize, char* ext,
                     size_t extSize) {
  Part areaPart(area, areaSize), numberPart(number, numberSize), extPart(ext, extSize);
  if (!text) return 0;

  const char* p = text;
  while (*p && !IsDigit(*p)) ++p;
  if (*p == '1') {
    ++p;
    while (*p && !IsDigit(*p)) ++p;
  }
  // The first four groups of digits: at most the area code, two of the
  // number and the extension.
  DigitGroup groups[4];
  int count = 0;
  while (*p && count < 4) {
    while (*p && !IsDigit(*p)) ++p;
    if (!*p) break;
    const char* start = p;
    while (IsDigit(*p)) ++p;
    groups[count++] = {start, static_cast<size_t>(p - start)};
  }
  auto lengthOf = [&](int i) { return i < count ? groups[i].length : 0; };

  int result = 0;
  int extIndex = -1;
  if (lengthOf(0) == 3 && lengthOf(1) == 3 && lengthOf(2) == 4) {
    areaPart.Put(groups[0].start, 3);
    numberPart.Put(groups[1].start, 3);
    numberPart.Put(groups[2].start, 4);
    extIndex = 3;
    result = 1;
  } else if (lengthOf(0) == 3 && lengthOf(1) == 7) {
    areaPart.Put(groups[0].start, 3);
    numberPart.Put(groups[1].start, 7);
    extIndex = 2;
    result = 1;
  } else if (lengthOf(0) == 10) {
    areaPart.Put(groups[0].start, 3);
    numberPart.Put(groups[0].start + 3, 7);
    extIndex = 1;
    result = 1;
  } else if (lengthOf(0) == 7) {
    numberPart.Put(groups[0].start, 7);
    extIndex = 1;
  } else if (lengthOf(0) == 3 && lengthOf(1) == 4) {
    numberPart.Put(groups[0].start, 3);
    numberPart.Put(groups[1].start, 4);
    extIndex = 2;
  }

  if (extIndex >= 0 && extIndex < count) {
    const DigitGroup& g = groups[extIndex];
    const size_t kept = g.length > kPhoneExtensionSize - 1 ? kPhoneExtensionSize - 1 : g.length;
    extPart.Put(g.start, kept);
    if (kept < g.length || g.start[g.length] != 0) result = 0;
  }
  if (areaPart.Cut() || numberPart.Cut() || extPart.Cut()) result = 0;
  return result;
}

void SplitAddressLine(const char* text, char* civic, uint32_t civicSize, char* street, uint32_t streetSize) {
  Part civicPart(civic, civicSize), streetPart(street, streetSize);
  if (!text) return;
  const char* p = text;
  while (IsBlankOrTab(*p)) ++p;
  if (!*p) return;

  if (IsDigit(*p)) {
    // What does not fit in civic stays in the text and starts the street.
    while (IsDigit(*p) && civicPart.HasRoom()) civicPart.Put(*p++);
    if (IsLetter(*p)) {
      // 123A, 12B-4
      while (*p && !IsBlankOrTab(*p) && civicPart.HasRoom()) civicPart.Put(*p++);
    } else {
      // A fraction after blanks: 123 1/2
      const char* q = p;
      while (*q == ' ') ++q;
      if (IsDigit(*q) && q[1] == '/' && civicPart.HasRoom()) {
        civicPart.Put(' ');
        p = q;
        while (*p && !IsBlankOrTab(*p) && civicPart.HasRoom()) civicPart.Put(*p++);
      }
    }
    while (IsBlankOrTab(*p)) ++p;
  }

  UnitMatcher matcher;
  bool afterUnitWord = false;
  for (; *p; ++p) {
    const char c = *p;
    if (IsBlankOrTab(c)) {
      if (matcher.AtWordEnd()) afterUnitWord = true;
      streetPart.Put(c);
      continue;
    }
    if (afterUnitWord && (IsDigit(c) || c == '#')) {
      // The unit number: marked with '#' unless it has one, and the rest of
      // the text copied as it is.
      if (c != '#') streetPart.Put('#');
      streetPart.Put(p, std::strlen(p));
      return;
    }
    afterUnitWord = false;
    matcher.Take(c);
    streetPart.Put(c);
  }
}

int32_t ProvinceFormBase(int province) {
  switch (province) {
    case 2: return 61000;
    case 3: return 60000;
    case 4: return 59000;
    case 5: return 58000;
    case 7: return 56000;
    case 8: return 55000;
    case 9: return 54000;
    case 10: return 50000;
    case 11: return 51000;
    case 12: return 52000;
    case 18: return 53000;
    default: return 57000;
  }
}

uint16_t ProvinceSubCode(int province) {
  if (province >= 2 && province <= 12) return static_cast<uint16_t>(9950 + province);
  if (province == 18) return 9968;
  return 9951;
}

int IsZeroOrOne(uint32_t value) { return value <= 1 ? 1 : 0; }

namespace {
uint32_t BitMask(int n) { return 0x80000000u >> (static_cast<uint32_t>(n) & 31u); }
}  // namespace

void SetBit(int n, uint32_t* word, int value) {
  if (!word || value < 0) return;
  if (value > 0)
    *word |= BitMask(n);
  else
    *word &= ~BitMask(n);
}

int TestBit(int n, uint32_t word) { return (word & BitMask(n)) != 0 ? 1 : 0; }
