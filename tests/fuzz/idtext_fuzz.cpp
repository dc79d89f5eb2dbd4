// Feeds arbitrary bytes to the social insurance number check and the
// telephone and address splitters, as terminated texts, writing into heap
// buffers of exactly the sizes given so that a write past them is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/idtext.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool AllDigits(const char* s) {
  for (; *s; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

// A heap block of exactly size bytes (one when size is 0, never written).
struct Buffer {
  explicit Buffer(size_t n) : size(n), bytes(n ? n : 1, 'Z') {}
  char* data() { return bytes.data(); }
  // The text written, which must end within the block.
  size_t Length() const { return size ? strnlen(bytes.data(), size) : 0; }
  size_t size;
  std::vector<char> bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t knob = size ? data[0] : 0;
  std::vector<char> text(data, data + size);
  text.push_back('\0');

  Buffer sin(knob % 14);
  const bool valid = ValidateSin(text.data(), sin.data(), sin.size);
  if (sin.size) Check(sin.Length() < sin.size);
  if (valid) Check(sin.Length() == 9 && AllDigits(sin.data()));
  Check(CheckSin(text.data(), sin.data(), sin.size) == (valid ? 1 : 0));

  Buffer area(knob % 5), number(knob / 5 % 9), ext(knob / 45 % 7);
  const int phone = SplitPhoneNumber(text.data(), area.data(), area.size, number.data(), number.size, ext.data(),
                                     ext.size);
  for (Buffer* b : {&area, &number, &ext}) {
    if (b->size) Check(b->Length() < b->size && AllDigits(b->data()));
  }
  if (phone == 1) Check(area.Length() == 3 && number.Length() == 7 && ext.Length() <= 5);
  Buffer fullArea(kPhoneAreaSize), fullNumber(kPhoneNumberSize), fullExt(kPhoneExtensionSize);
  const int full = SplitPhoneNumber(text.data(), fullArea.data(), fullArea.size, fullNumber.data(), fullNumber.size,
                                    fullExt.data(), fullExt.size);
  Check(full == SplitPhoneNumber(text.data(), nullptr, 0, nullptr, 0, nullptr, 0));
  if (phone == 1) Check(full == 1);

  Buffer civic(knob % 12), street(knob / 12 % 40);
  SplitAddressLine(text.data(), civic.data(), civic.size, street.data(), street.size);
  if (civic.size) Check(civic.Length() < civic.size);
  if (street.size) Check(street.Length() < street.size);
  SplitAddressLine(text.data(), nullptr, 0, nullptr, 0);

  uint32_t word = size > 1 ? data[1] * 0x01010101u : 0;
  const int n = size > 2 ? static_cast<int8_t>(data[2]) * 1000 : 0;
  SetBit(n, &word, static_cast<int8_t>(knob));
  if (static_cast<int8_t>(knob) > 0) Check(TestBit(n, word) == 1);
  if (knob == 0) Check(TestBit(n, word) == 0);
  (void)ProvinceFormBase(static_cast<int8_t>(knob));
  (void)ProvinceSubCode(static_cast<int8_t>(knob));
  (void)IsZeroOrOne(word);
  return 0;
}
