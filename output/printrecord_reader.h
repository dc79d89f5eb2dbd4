// Reads stored print queues back: the record header of each chunk, the
// tagged page and field records behind it, and the chain of chunks 1100 to
// 1109 with its continuation bytes.  Used by the dump tool and the tests; the
// engine itself never reads a print queue.
//
// Every read is bounded by the size of the bytes given: nothing is read past
// a chunk's end, and a text record must find its NUL inside its chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The fields of a stored record header (100 bytes; 164 for chunk 0 of a
// print queue, whose extension holds the plan title, client code and
// edition).  Texts are copied with a NUL added.
struct PrintHeaderFields {
  uint32_t clientNumber;
  char lastName[31];
  char firstName[29];
  uint16_t flags;
  uint16_t headerLength;
  uint8_t quebecEfileState;
  uint8_t federalEfileState;
  uint16_t versionNumber;
  char sin[12];
  char language;
  uint32_t runSeconds;
  char planLetter;
  char overflowMark;
  uint16_t recordLength;
  uint8_t continuation;
  bool extended;  // the 164-byte form
  char planTitle[41];
  char clientCode[23];
  int16_t editionCode;
};

// Reads the header at the start of data: false when data is shorter than
// 100 bytes, or than the 164 its length field names, or that field is
// neither 100 nor 164.
bool ReadPrintHeader(const uint8_t* data, uint32_t size, PrintHeaderFields* out);

// One print record.  Which fields are set depends on the tag.
struct PrintRecord {
  uint8_t tag;
  uint32_t size;       // bytes of the record, tag included
  uint16_t field;      // every field record
  int64_t amount;      // 0x02, 0x03
  uint16_t number;     // 0x08: the small number; 0x0E: the group id
  uint16_t list;       // 0x0B, 0x14
  uint16_t code;       // 0x0B, 0x14
  char pageCode[4];    // 0xE4
  uint8_t instance1;   // 0xE4
  uint8_t instance2;   // 0xE4
  char code2[3];       // 0x07
  const char* text;    // 0x04: points into the bytes read
  uint32_t textLength; // 0x04
};

// Results of ReadPrintRecord.
inline constexpr int32_t kPrintReadOk = 0;
inline constexpr int32_t kPrintReadShort = 1;        // the record runs past the end
inline constexpr int32_t kPrintReadUnknownTag = 2;
inline constexpr int32_t kPrintReadNoTextEnd = 3;    // a text without its NUL
inline constexpr int32_t kPrintReadMarker = 4;       // an amount marker was written
inline constexpr int32_t kPrintReadGroupFiller = 5;  // a group start whose filler is not 0
inline constexpr int32_t kPrintReadAmountForm = 6;   // an amount in the other of the two forms

// Reads the record at offset (below size).
int32_t ReadPrintRecord(const uint8_t* data, uint32_t size, uint32_t offset, PrintRecord* out);

// Results of WalkPrintQueue.
inline constexpr int32_t kPrintQueueOk = 0;
inline constexpr int32_t kPrintQueueEmpty = 1;           // no chunk
inline constexpr int32_t kPrintQueueTooLong = 2;         // more than ten chunks
inline constexpr int32_t kPrintQueueBadHeader = 3;       // too short, or a wrong header length
inline constexpr int32_t kPrintQueueRecordLength = 4;    // the header's length is not the chunk's
inline constexpr int32_t kPrintQueueClientNumber = 5;    // chunks of different clients
inline constexpr int32_t kPrintQueueContinuation = 6;    // a continuation byte out of sequence
inline constexpr int32_t kPrintQueueBadRecord = 7;       // see recordStatus
inline constexpr int32_t kPrintQueueNoEnd = 8;           // the last chunk does not end with 0xE2
inline constexpr int32_t kPrintQueueEndTooEarly = 9;     // 0xE2 before the last byte

// Receives what WalkPrintQueue reads, in order.
class cPrintQueueVisitor {
 public:
  virtual ~cPrintQueueVisitor() = default;
  virtual void Header(uint32_t chunk, const PrintHeaderFields& header) = 0;
  virtual void Record(uint32_t chunk, uint32_t offset, const PrintRecord& record) = 0;
};

struct PrintQueueCheck {
  int32_t error;         // kPrintQueue...
  uint32_t chunk;        // where it was found
  uint32_t offset;
  int32_t recordStatus;  // with kPrintQueueBadRecord: kPrintRead...
};

// Walks the chunks of one print queue (record 1100 first): checks each
// header (164 bytes for chunk 0, 100 after; the record length; one client
// number; continuation k + 1 in chunk k and 0 in the last), every record by
// its tag and length, and the end-of-stream byte as the very last byte.
// visitor (may be null) receives the headers and records read before the
// first fault.
PrintQueueCheck WalkPrintQueue(const std::vector<std::vector<uint8_t>>& chunks, cPrintQueueVisitor* visitor);

// Reads the stored chain of key and plan: record 1100 and, while the last
// read names a continuation, the next record, at most ten.  False when
// record 1100 is empty.
bool LoadPrintQueueChunks(uint32_t key, int32_t plan, std::vector<std::vector<uint8_t>>* chunks);

// A name for a result of WalkPrintQueue or ReadPrintRecord.
const char* PrintQueueErrorText(int32_t error);
const char* PrintRecordStatusText(int32_t status);

// One readable line of a record, for example "page S01 0 0", "amount 12
// 1234.56", "text 3 \"MAIN ST\"".  Bytes outside printable ASCII are shown
// as \xNN.
std::string DescribePrintRecord(const PrintRecord& record);
