// Random texts and arguments through the web text filter, the escaping of
// client texts and the web form of amounts, every destination allocated at
// exactly the size the routine is given, so that a write or read out of
// bounds is seen by the sanitizers.
//
// Input: 4 bytes of parameters (language, second layout code, couple flag,
// capacity), then the text, a NUL and the argument.  The argument is never
// empty, so that no orphaned placeholder is logged.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "common/settings.h"
#include "output/web/webtext.h"
#include "person/personslots.h"
#include "tests/fuzz/driver/fuzz_checks.h"

namespace {

using fuzzcheck::Check;

std::unique_ptr<char[]> Block(size_t n) {
  std::unique_ptr<char[]> p(new char[n ? n : 1]);
  std::memset(p.get(), 0x5A, n ? n : 1);
  return p;
}

// Expands text into exactly capacity bytes and checks the result's bounds.
void ExpandChecked(const char* text, uint32_t capacity, uint32_t member, const char* argument) {
  auto out = Block(capacity);
  const int32_t fits = FilterOutBuff(text, out.get(), capacity, member, kWebLevelErrors, argument, 0);
  if (capacity == 0) {
    Check(fits == 0);
    return;
  }
  const void* nul = std::memchr(out.get(), '\0', capacity);
  Check(nul != nullptr);
  const size_t n = static_cast<const char*>(nul) - out.get();
  if (fits == 0) Check(n == 0);
  else Check(n + 1 < capacity || (n == 0 && capacity >= 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > (1u << 16)) return 0;
  EngineLanguage = (data[0] & 1) ? 'F' : 'E';
  LayoutCode = static_cast<int16_t>(static_cast<int8_t>(data[1]));
  CoupleFlag = data[2] & 1;
  const uint32_t capacities[] = {0, 1, 2, 3, 16, 64, 255, kWebTextSize};
  const uint32_t capacity = capacities[data[3] % 8];
  const uint32_t member = data[3] >> 3;

  std::string rest(reinterpret_cast<const char*>(data + 4), size - 4);
  const size_t split = rest.find('\0');
  const std::string text = rest.substr(0, split);
  std::string argument = split == std::string::npos ? "" : std::string(rest.c_str() + split + 1);
  if (argument.empty()) argument.push_back('x');

  ExpandChecked(text.c_str(), capacity, member, argument.c_str());
  ExpandChecked(text.c_str(), kWebTextSize, member, argument.c_str());

  // The escaped argument holds no character that means something to a page
  // and is cut at a whole character.
  auto escaped = Block(capacity);
  const bool whole = EscapeClientText(argument.c_str(), escaped.get(), capacity);
  if (capacity > 0) {
    const void* nul = std::memchr(escaped.get(), '\0', capacity);
    Check(nul != nullptr);
    Check(std::strpbrk(escaped.get(), "<>\"'~%") == nullptr);
    if (escaped[0] != '\0') ExpandChecked(text.c_str(), kWebTextSize, member, escaped.get());
  } else {
    Check(!whole);
  }

  // Amounts: the text is at most the size asked for plus the French suffix.
  int64_t amount = 0;
  std::memcpy(&amount, data, size >= 8 ? 8 : 4);
  for (int32_t mode = 0; mode < 4; ++mode) {
    int32_t limit = static_cast<int32_t>(data[mode % 4] % 48);
    const int32_t asked = limit;
    auto out = Block(static_cast<size_t>(asked) + 8);
    FormatWebAmount(amount, out.get(), &limit, mode, data[2] & 2, static_cast<char>(data[1]), data[2] & 4);
    Check(limit >= 0 && limit <= asked + 7);
    Check(std::strlen(out.get()) == static_cast<size_t>(limit));
  }
  CoupleFlag = 0;
  return 0;
}
