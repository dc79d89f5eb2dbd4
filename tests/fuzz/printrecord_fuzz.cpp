// Random bytes as stored print-queue chunks through the print-record reader:
// every read stays inside its chunk, and every record read can be described.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "output/printrecord_reader.h"

namespace {

class Describer : public cPrintQueueVisitor {
 public:
  void Header(uint32_t, const PrintHeaderFields& h) override {
    if (h.headerLength != 100 && h.headerLength != 164) __builtin_trap();
  }
  void Record(uint32_t, uint32_t, const PrintRecord& r) override {
    if (r.size == 0) __builtin_trap();
    if (DescribePrintRecord(r).empty()) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input as one chunk.
  std::vector<std::vector<uint8_t>> chunks;
  chunks.emplace_back(data, data + size);
  Describer describer;
  WalkPrintQueue(chunks, &describer);

  // The input as bare records.
  const uint32_t n = size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
  uint32_t offset = 0;
  PrintRecord record;
  while (offset < n && ReadPrintRecord(data, n, offset, &record) == kPrintReadOk) {
    if (record.size == 0 || record.size > n - offset) __builtin_trap();
    DescribePrintRecord(record);
    offset += record.size;
  }

  // The input cut into up to four chunks at places its first bytes choose.
  if (size >= 4) {
    chunks.clear();
    const size_t parts = 1 + data[0] % 4;
    size_t at = 1;
    for (size_t k = 0; k < parts && at < size; ++k) {
      size_t length = k + 1 == parts ? size - at : 1 + (static_cast<size_t>(data[1 + k % 3]) << 6) % (size - at);
      chunks.emplace_back(data + at, data + at + length);
      at += length;
    }
    WalkPrintQueue(chunks, &describer);
  }
  return 0;
}
