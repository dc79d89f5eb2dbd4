// Random markup through the tokenizer and the input record list.
#include <cstdint>
#include <cstring>
#include <vector>

#include "clientdata/markup.h"

// Tokenizes the input bytes as they come, with no terminator added, then parses the same bytes
// into a record list, trapping on positions out of range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  uint32_t length = static_cast<uint32_t>(size);
  cMarkupTokenizer tok(text, length);
  while (tok.NextTag()) {
    if (tok.TagStart() >= length) __builtin_trap();
    if (tok.TagLetter() == 'U') {
      tok.SubTag();
      while (tok.NextParameter()) {
      }
    }
  }
  cInputRecList list('E', 2005);
  list.Parse(text, length);
  list.Sort();
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const InputRecord* r = list.Get(i);
    // Added in 64 bits, because a uint32_t sum could wrap and pass; a block may end up to two
    // bytes past the input.
    if (static_cast<uint64_t>(r->blockStart) + r->blockLength > static_cast<uint64_t>(size) + 2) __builtin_trap();
  }
  return 0;
}
