// Test decoder of print queues: reads a stored chain (or chunks, or the bare
// records of a buffer) with the print-record reader and keeps what it read
// as plain values, for assertions and readable failure messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/printrecord_reader.h"

namespace testsupport {

struct DecodedRecord {
  uint8_t tag = 0;
  uint32_t chunk = 0;
  uint32_t offset = 0;  // in its chunk (or in the bytes decoded)
  uint16_t field = 0;
  int64_t amount = 0;
  uint16_t number = 0;  // small number, or group id
  uint16_t list = 0;
  uint16_t code = 0;
  std::string page;     // page start: the three code characters
  uint8_t instance1 = 0;
  uint8_t instance2 = 0;
  std::string text;     // text record; code record: its two characters
  std::string line;     // DescribePrintRecord
};

struct DecodedQueue {
  PrintQueueCheck check{kPrintQueueEmpty, 0, 0, kPrintReadOk};
  std::vector<std::vector<uint8_t>> chunks;
  std::vector<PrintHeaderFields> headers;
  std::vector<DecodedRecord> records;

  bool ok() const { return check.error == kPrintQueueOk; }
  // What went wrong, where ("" when ok).
  std::string Error() const;
  // The records' lines, in order.
  std::vector<std::string> Lines() const;
  // The records of one tag.
  std::vector<DecodedRecord> OfTag(uint8_t tag) const;
};

// Reads and checks the chain of key and plan from the open store.
DecodedQueue DecodeStoredPrintQueue(uint32_t key, int32_t plan);
// Checks the chunks given (record 1100 first).
DecodedQueue DecodePrintQueueChunks(const std::vector<std::vector<uint8_t>>& chunks);

// Decodes bare records (no header) of size bytes; stops at the first record
// that cannot be read and puts its reason in *error (empty when all read).
std::vector<DecodedRecord> DecodeRecords(const uint8_t* data, uint32_t size, std::string* error);
std::vector<DecodedRecord> DecodeRecords(const std::string& bytes, std::string* error);

// A stored record of the open store as bytes (empty when none).
std::string ReadStoredRecord(int32_t fileId, uint32_t key, int32_t plan);

// Little-endian bytes, for expected records.
std::string Le16(uint16_t v);
std::string Le32(uint32_t v);
std::string Le64(uint64_t v);

}  // namespace testsupport
