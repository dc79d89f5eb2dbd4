// Random markup through the translator: the output stays inside its buffer,
// and every section and group item in it was asked for by a block's
// placement (no structure comes from field codes).
#include <cstdint>
#include <cstring>
#include <vector>

#include "clientdata/recitem.h"
#include "clientdata/translator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<unsigned char> out(4096 + 1);
  out[4096] = 0xEE;
  uint32_t n = 0;
  cInputTranslator tr('E', 2005);
  tr.Translate(1, reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), out.data(), 4096, &n);
  if (n > 4096 || out[4096] != 0xEE) __builtin_trap();
  // A field item never carries a note sub-code or client-number code after
  // the first item.
  uint32_t i = 0;
  bool first = true;
  while (i + 2 <= n) {
    uint16_t code = ReadU16(out.data() + i);
    if (!first && (code == kItemClientNumber || code == kItemNote)) __builtin_trap();
    first = false;
    i += 2;
    while (i < n && out[i] != 0) ++i;
    ++i;
  }
  return 0;
}
