// Random messages and arguments through the link titles of the results
// analysis page, each title written into exactly the capacity it is given,
// so that a write out of bounds is seen by the sanitizers.  A title is one
// attribute value: it must end inside its capacity and hold no quote that
// would end the attribute, no tag and no code of the message language from
// the argument.
//
// Input: 1 byte of capacity, then the message, a NUL and the argument
// (none when there is no NUL).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "output/web/webresults.h"
#include "tests/fuzz/driver/fuzz_checks.h"

using fuzzcheck::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  const int32_t capacities[] = {1, 2, 5, 6, 16, 64, 255, 700};
  const int32_t capacity = capacities[data[0] % 8];
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t split = rest.find('\0');
  const std::string message = rest.substr(0, split);
  const bool hasArgument = split != std::string::npos;
  const std::string argument = hasArgument ? std::string(rest.c_str() + split + 1) : "";

  std::unique_ptr<char[]> title(new char[static_cast<size_t>(capacity)]);
  std::memset(title.get(), 0x5A, static_cast<size_t>(capacity));
  MakeTitleText(message.c_str(), title.get(), capacity, hasArgument ? argument.c_str() : nullptr);
  const void* nul = std::memchr(title.get(), '\0', static_cast<size_t>(capacity));
  Check(nul != nullptr);
  const std::string text(title.get());
  Check(text.find('\'') == std::string::npos);
  Check(text.find('<') == std::string::npos);
  Check(text.find('~') == std::string::npos);
  return 0;
}
