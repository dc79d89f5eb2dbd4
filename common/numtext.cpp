#include "common/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "common/eventlog.h"
#include "common/numscan.h"

namespace {

constexpr uint32_t kAmountTextLimit = 30;
constexpr uint32_t kIntFieldLimit = 15;
constexpr uint32_t kDoubleFieldLimit = 33;

// Digits written exactly by FractionDigits; further ones are zeros (a double
// has no meaningful digit that far out).
constexpr int32_t kMaxFractionDigits = 64;

// Room for "%.4f" of any finite double and for every other rate form.
char g_rateText[320];
// "-2147483648" and the NUL.
char g_intText[12];

// Appends characters to dst while room is left for the terminating NUL.
struct BoundedText {
  char* dst;
  uint32_t room;  // characters that may still be written
  uint32_t length = 0;
  void Put(char c) {
    if (length < room) dst[length++] = c;
  }
};

// Length of text within its first len characters.
uint32_t BoundedLength(const char* text, uint32_t len) {
  const void* nul = std::memchr(text, 0, len);
  return nul ? static_cast<uint32_t>(static_cast<const char*>(nul) - text) : len;
}

uint32_t Smaller(uint32_t a, uint32_t b) { return a < b ? a : b; }

// The rate texts are built with to_chars, whose fixed form with a precision
// gives the very digits of printf's "%.Nf" (the same correctly rounded
// decimal of the double) without a formatted print per rate.
struct RateText {
  char* b = g_rateText;
  char* const end = g_rateText + sizeof g_rateText - 1;  // the NUL stays in
  void Put(const char* text) {
    while (*text != '\0' && b < end) *b++ = *text++;
  }
  // "%.<decimals>f" of v.
  void Fixed(double v, int decimals) {
    if (FixedByScale(v, decimals)) return;
    const std::to_chars_result r = std::to_chars(b, end, v, std::chars_format::fixed, decimals);
    if (r.ec == std::errc()) b = r.ptr;
  }
  // "%.<decimals>f" of a v from 0 to below a million with at most four
  // decimals, the rates' usual case, without the general conversion: v
  // times 10^decimals is exact in a long double (53 bits of v and at most
  // 10 bits of 625 in 10^4 = 16 * 625 fit its 64), so rounding that product
  // to an integer in the current mode (to nearest, ties to even) gives the
  // very decimal digits of the correctly rounded conversion.  False, with
  // nothing written, for any other v.
  bool FixedByScale(double v, int decimals) {
    static_assert(std::numeric_limits<long double>::digits >= 64, "the scaled rate must be exact");
    static constexpr uint32_t kScale[5] = {1, 10, 100, 1000, 10000};
    if (decimals < 0 || decimals > 4 || !(v >= 0.0 && v < 1e6) || end - b < 16) return false;
    const uint32_t scale = kScale[decimals];
    uint64_t n = static_cast<uint64_t>(__builtin_rintl(static_cast<long double>(v) * scale));
    uint64_t whole = n / scale;
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole != 0);
    while (count > 0) *b++ = digits[--count];
    if (decimals == 0) return true;
    *b++ = '.';
    n %= scale;
    for (int i = decimals - 1; i >= 0; --i) {
      b[i] = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    b += decimals;
    return true;
  }
  // "%<width>d" of n, or "%0<width>d" with zeros.
  void Int(int n, int width, char pad) {
    char digits[16];
    const char* last = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const char* first = digits;
    if (pad == '0' && *first == '-' && b < end) *b++ = *first++;
    for (int fill = width - static_cast<int>(last - digits); fill > 0 && b < end; --fill) *b++ = pad;
    while (first < last && b < end) *b++ = *first++;
  }
  const char* Done() {
    *b = '\0';
    return g_rateText;
  }
};

}  // namespace

char* FormatCents(int64_t amount, char* dst, uint32_t* len, int32_t width, char withCents, char suffix,
                  char signStyle) {
  if (!dst || !len) return dst;
  const uint32_t size = *len;
  if (size == 0) return dst;
  std::memset(dst, 0, size);

  const int64_t w = width < 0 ? -static_cast<int64_t>(width) : width;
  const bool neg = amount < 0;
  uint64_t m = neg ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);

  // Decimal digits of the magnitude, at least three (5 gives 005).
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  while (n < 3) digits[n++] = '0';
  // digits[] holds them least significant first.

  BoundedText out{dst, size - 1};
  int64_t blanks = w + 3 - n + (neg ? 2 : 0);
  for (; blanks > 0 && out.length < out.room; --blanks) out.Put(' ');
  if (neg) out.Put(signStyle == '-' ? '-' : '(');
  for (int i = n - 1; i >= 2; --i) out.Put(digits[i]);
  if (withCents != 0) {
    out.Put('.');
    out.Put(digits[1]);
    out.Put(digits[0]);
  }
  if (neg && signStyle != '-') out.Put(')');
  if (suffix != 0) out.Put(suffix);
  *len = out.length;
  return dst;
}

const char* FormatRate(double rate, int32_t code) {
  if (!std::isfinite(rate)) rate = 0.0;
  double offset;
  switch (code) {
    case 4: offset = 0.004999; break;
    case 5: offset = 0.0004999; break;
    case 10: offset = 4.999e-07; break;
    default: offset = 4.999e-05; break;
  }
  double v = rate + offset;
  if (code != 9) {
    if (v < 0.0) v = 0.0;
    if (v > 1.0) v = 1.0;
    v = v * 100.0;
  }
  RateText t;
  switch (code) {
    case 0:
    case 3:
    case 8: t.Fixed(v, 2); break;
    case 1:
      t.Fixed(v, 2);
      t.Put("%");
      break;
    case 2:
      t.Put("x ");
      t.Fixed(v, 2);
      t.Put("%");
      break;
    case 4: t.Int(static_cast<int>(v), 3, ' '); break;
    case 5:
      t.Fixed(v, 1);
      t.Put("%");
      break;
    case 6: t.Int(static_cast<int>(v * 100.0), 4, '0'); break;
    case 7: {
      const int percent = static_cast<int>(v);
      t.Int(percent == 100 ? 0 : percent, 2, ' ');
      break;
    }
    case 9:
    case 10: t.Fixed(v, 4); break;
    default:
      t.Fixed(v, 2);
      EventLog("Undefined percent format");
      break;
  }
  return t.Done();
}

int64_t ParseAmountText(const char* text, uint32_t len) {
  if (!text) return 0;
  double v;
  ScanDouble(text, Smaller(len, kAmountTextLimit), &v);
  if (v > 0.001) {
    v += 0.005;
  } else {
    v -= 0.005;
  }
  if (v > kDollarLimit || v < -kDollarLimit) return 0;
  return static_cast<int64_t>(v * 100.0);
}

double ParseDecimalText(const char* text, uint32_t len, int32_t decimals) {
  if (!text) return 0.0;
  const uint32_t n = BoundedLength(text, len);
  // The characters up to the point and the given number of digits after it.
  uint32_t k = 0;
  bool point = false;
  int32_t after = 0;
  while (k < n) {
    const char c = text[k++];
    if (point) {
      if (++after >= decimals) break;
    } else if (c == '.') {
      point = true;
      if (decimals <= 0) break;
    }
  }
  double v;
  ScanDouble(text, k, &v);
  return v;
}

int32_t FieldToInt(const char* text, uint32_t len) {
  if (!text) return 0;
  int32_t v;
  ScanInt32(text, Smaller(len, kIntFieldLimit), &v);
  return v;
}

int32_t FieldToLong(const char* text, uint32_t len) { return FieldToInt(text, len); }

double FieldToDouble(const char* text, uint32_t len) {
  if (!text) return 0.0;
  double v;
  ScanDouble(text, Smaller(len, kDoubleFieldLimit), &v);
  return v;
}

void FractionDigits(double value, char* dst, int32_t n) {
  if (!dst || n < 0) return;
  double fraction = 0.0;
  if (std::isfinite(value)) {
    double whole;
    fraction = std::modf(std::fabs(value), &whole);
  }
  const int32_t exact = n < kMaxFractionDigits ? n : kMaxFractionDigits;
  int32_t i = 0;
  if (exact > 0) {
    // "0.ddd", or "1.000" when the fraction rounds up to a whole unit: the
    // digits after the point are the ones wanted either way.
    char text[kMaxFractionDigits + 4];
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(exact), fraction);
    for (; i < exact; ++i) dst[i] = text[2 + i];
  }
  for (; i < n; ++i) dst[i] = '0';
  dst[n] = '\0';
}

const char* IntToText(int32_t value, int32_t) {
  *std::to_chars(g_intText, g_intText + sizeof g_intText - 1, value).ptr = '\0';
  return g_intText;
}
