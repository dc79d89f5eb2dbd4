// Random and cut-off streams through the item reader: every read stays inside
// the stream, and what is read can be written back.
#include <cstddef>
#include <cstdint>

#include "clientdata/recitem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const unsigned char* cursor = data;
  const unsigned char* end = data + size;
  cRecItem item;
  cRecBuf buf;
  cRecList list;
  while (item.Read(cursor, end)) {
    if (cursor > end) __builtin_trap();
    buf.Append(item);
    list.Append(item);
    list.Mark();
  }
  cRecBuf again;
  list.EncodeAll(again);
  return 0;
}
