// Random and cut-off record streams through the input-data listing "N35":
// the walk stays inside the stream and every record it writes into the
// print queue reads back.
// The input is the stream, held as a family entry keeps it (length + 1
// bytes, NUL-terminated).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "clientdata/family.h"
#include "output/outputslots.h"
#include "output/pages/inputlisting.h"
#include "output/printrecord_reader.h"
#include "person/personslots.h"
#include "tests/fuzz/driver/fuzz_checks.h"

using fuzzcheck::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two bytes at least (a shorter stream is the logged failure), and no more
  // than one chunk of the print queue can hold.
  if (size < 2 || size > 4096) return 0;
  const uint32_t len = static_cast<uint32_t>(size);
  char* stream = static_cast<char*>(std::malloc(len + 1));
  std::memcpy(stream, data, len);
  stream[len] = 0;

  ClearOutputSlots();
  std::memset(&PersonSlots[0], 0, sizeof PersonSlots[0]);
  for (auto& t : PersonSlots[0].IdTexts) t = "";
  PersonSlots[0].printQueueSlot = -1;
  PersDBRec rec{};
  rec.clientNumber = 1;
  rec.stream = stream;
  rec.streamSize = len + 1;
  PersonSlots[0].pPersDBRec = &rec;
  PersonSlots[0].clientNumber = 1;
  PersonSlots[1].pPersDBRec = nullptr;
  SelectPerson(0);
  const int32_t slot = OpenOutputSlot(1, kSlotPrintQueue, 1100);
  Check(slot >= 0);
  PersonSlots[0].printQueueSlot = slot;
  SelectPerson(0);

  outKey();

  const OutputSlot& s = OutputSlots[slot];
  Check(s.writePosition <= s.capacity);
  uint32_t offset = kFirstHeaderRoom;
  PrintRecord record;
  while (offset < s.writePosition) {
    Check(ReadPrintRecord(s.buffer, s.writePosition, offset, &record) == kPrintReadOk);
    Check(record.size > 0 && record.size <= s.writePosition - offset);
    offset += record.size;
  }
  ClearOutputSlots();
  PersonSlots[0].pPersDBRec = nullptr;
  PersonSlots[0].printQueueSlot = -1;
  std::free(stream);
  return 0;
}
