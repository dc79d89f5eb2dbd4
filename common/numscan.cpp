#include "common/numscan.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Where the number starts (after the blanks) and whether it is negative.
size_t SkipBlanksAndSign(const char* text, size_t len, bool* negative) {
  size_t i = 0;
  while (i < len && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
  *negative = false;
  if (i < len && (text[i] == '+' || text[i] == '-')) {
    *negative = text[i] == '-';
    ++i;
  }
  return i;
}

}  // namespace

size_t ScanDouble(const char* text, size_t len, double* value) {
  *value = 0.0;
  if (!text) return 0;
  bool negative;
  const size_t start = SkipBlanksAndSign(text, len, &negative);

  // Mantissa: digits, an optional point, digits; at least one digit in all.
  // firstNonZero / pointPos locate the leading significant digit, which
  // tells an overflow from an underflow when the conversion is out of range.
  size_t i = start;
  size_t digits = 0;
  size_t pointPos = std::numeric_limits<size_t>::max();
  size_t firstNonZero = std::numeric_limits<size_t>::max();
  for (; i < len; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsDigit(c)) {
      ++digits;
      if (c != '0' && firstNonZero == std::numeric_limits<size_t>::max()) firstNonZero = i;
    } else if (c == '.' && pointPos == std::numeric_limits<size_t>::max()) {
      pointPos = i;
    } else {
      break;
    }
  }
  if (digits == 0) return 0;
  const size_t mantissaEnd = i;
  if (pointPos == std::numeric_limits<size_t>::max()) pointPos = mantissaEnd;

  // Exponent, taken only when at least one digit follows the 'e' and sign.
  // Its value is kept only for telling overflow from underflow, capped well
  // beyond any double's range.
  long exponent = 0;
  size_t end = mantissaEnd;
  if (i < len && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < len && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    if (j < len && IsDigit(static_cast<unsigned char>(text[j]))) {
      for (; j < len && IsDigit(static_cast<unsigned char>(text[j])); ++j) {
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
      }
      if (expNegative) exponent = -exponent;
      end = j;
    }
  }

  // Only digits, the point and the exponent reach the conversion, so it
  // cannot meet a name or a hexadecimal form.
  double v = 0.0;
  const std::from_chars_result r = std::from_chars(text + start, text + end, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // The decimal exponent of the leading significant digit decides.
    long lead = 0;
    if (firstNonZero < pointPos) {
      lead = static_cast<long>(pointPos - firstNonZero);
    } else if (firstNonZero != std::numeric_limits<size_t>::max()) {
      lead = -static_cast<long>(firstNonZero - pointPos - 1);
    }
    v = (lead + exponent > 0) ? std::numeric_limits<double>::max() : 0.0;
  } else if (r.ec != std::errc() || r.ptr != text + end) {
    // Cannot happen for the forms admitted above; read as no number.
    return 0;
  }
  *value = negative ? -v : v;
  return end;
}

size_t ScanInt32(const char* text, size_t len, int32_t* value) {
  *value = 0;
  if (!text) return 0;
  bool negative;
  size_t i = SkipBlanksAndSign(text, len, &negative);
  const size_t digitsStart = i;
  // The magnitude stops growing once it is past the 32-bit range.  Nine
  // digits cannot get there, so the first nine are added without the test
  // (nearly every field is shorter).
  constexpr int64_t kCap = int64_t{1} << 32;
  int64_t m = 0;
  const size_t uncapped = len - i < 9 ? len : i + 9;
  for (; i < uncapped; ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (digit > 9) break;
    m = m * 10 + digit;
  }
  if (i == uncapped) {
    for (; i < len && IsDigit(static_cast<unsigned char>(text[i])); ++i) {
      if (m < kCap) m = m * 10 + (text[i] - '0');
    }
  }
  if (i == digitsStart) return 0;
  int64_t v = negative ? -m : m;
  if (v > std::numeric_limits<int32_t>::max()) v = std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) v = std::numeric_limits<int32_t>::min();
  *value = static_cast<int32_t>(v);
  return i;
}
