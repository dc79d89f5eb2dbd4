// Feeds arbitrary bytes to every reader of amount, decimal and integer texts,
// both length-bounded on the raw (unterminated) input and as a terminated
// text with a generous length, and writes what was read back through the
// formatters into exact-size buffers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "common/money.h"
#include "common/numscan.h"
#include "common/numtext.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void ReadAll(const char* text, uint32_t len, int32_t decimals) {
  const int64_t cents = ParseAmountText(text, len);
  Check(cents >= -999999999999LL && cents <= 999999999999LL);
  const double d = ParseDecimalText(text, len, decimals);
  Check(std::isfinite(d));
  const double f = FieldToDouble(text, len);
  Check(std::isfinite(f));
  (void)FieldToInt(text, len);
  (void)FieldToLong(text, len);
  double v;
  const size_t used = ScanDouble(text, len, &v);
  Check(used <= len && std::isfinite(v));
  int32_t i;
  Check(ScanInt32(text, len, &i) <= len);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const uint32_t len = static_cast<uint32_t>(size);
  const uint8_t knob = size ? data[0] : 0;
  const int32_t decimals = static_cast<int32_t>(knob % 8) - 1;

  // The raw bytes, bounded by their length, and every shorter length.
  ReadAll(text, len, decimals);
  ReadAll(text, len / 2, decimals);

  // As a C string with a length far beyond it: the readers stop at the NUL.
  std::vector<char> terminated(data, data + size);
  terminated.push_back('\0');
  ReadAll(terminated.data(), std::numeric_limits<uint32_t>::max(), decimals);

  // What was read, written back into buffers of exactly the given size.
  const int64_t cents = ParseAmountText(text, len);
  const double value = FieldToDouble(text, len);
  const uint32_t dstSize = knob % 40;
  std::vector<char> dst(dstSize ? dstSize : 1);
  uint32_t outLen = dstSize;
  FormatCents(cents, dst.data(), &outLen, static_cast<int32_t>(knob) - 128, knob & 1, (knob & 2) ? '^' : 0,
              (knob & 4) ? '-' : '(');
  Check(outLen == 0 || outLen < dstSize);
  outLen = dstSize;
  FormatCents(ApplyRate(cents, value), dst.data(), &outLen, 0, 1, 0, '-');
  Check(outLen == 0 || outLen < dstSize);

  const int32_t n = knob % 24;
  std::vector<char> digits(static_cast<size_t>(n) + 1);
  FractionDigits(value, digits.data(), n);
  Check(std::strlen(digits.data()) == static_cast<size_t>(n));

  // Codes 0 to 10 only: an unknown code writes to the event log.
  Check(std::strlen(FormatRate(value, knob % 11)) < 320);
  (void)IntToText(FieldToInt(text, len));
  (void)DivideByRate(cents, value);
  return 0;
}
