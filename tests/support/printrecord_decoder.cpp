#include "tests/support/printrecord_decoder.h"

#include "clientdata/flataccess.h"

namespace testsupport {

namespace {

DecodedRecord ToDecoded(uint32_t chunk, uint32_t offset, const PrintRecord& r) {
  DecodedRecord d;
  d.tag = r.tag;
  d.chunk = chunk;
  d.offset = offset;
  d.field = r.field;
  d.amount = r.amount;
  d.number = r.number;
  d.list = r.list;
  d.code = r.code;
  d.instance1 = r.instance1;
  d.instance2 = r.instance2;
  if (r.tag == 0xE4) d.page.assign(r.pageCode, 3);
  if (r.tag == 0x04) d.text.assign(r.text, r.textLength);
  if (r.tag == 0x07) d.text.assign(r.code2, 2);
  d.line = DescribePrintRecord(r);
  return d;
}

class Collector : public cPrintQueueVisitor {
 public:
  explicit Collector(DecodedQueue* q) : q_(q) {}
  void Header(uint32_t, const PrintHeaderFields& header) override { q_->headers.push_back(header); }
  void Record(uint32_t chunk, uint32_t offset, const PrintRecord& record) override {
    q_->records.push_back(ToDecoded(chunk, offset, record));
  }

 private:
  DecodedQueue* q_;
};

}  // namespace

std::string DecodedQueue::Error() const {
  if (ok()) return "";
  std::string e = PrintQueueErrorText(check.error);
  if (check.error == kPrintQueueBadRecord) e += std::string(" (") + PrintRecordStatusText(check.recordStatus) + ")";
  return e + " in chunk " + std::to_string(check.chunk) + " at " + std::to_string(check.offset);
}

std::vector<std::string> DecodedQueue::Lines() const {
  std::vector<std::string> lines;
  for (const auto& r : records) lines.push_back(r.line);
  return lines;
}

std::vector<DecodedRecord> DecodedQueue::OfTag(uint8_t tag) const {
  std::vector<DecodedRecord> out;
  for (const auto& r : records)
    if (r.tag == tag) out.push_back(r);
  return out;
}

DecodedQueue DecodePrintQueueChunks(const std::vector<std::vector<uint8_t>>& chunks) {
  DecodedQueue q;
  q.chunks = chunks;
  Collector collector(&q);
  q.check = WalkPrintQueue(q.chunks, &collector);
  return q;
}

DecodedQueue DecodeStoredPrintQueue(uint32_t key, int32_t plan) {
  std::vector<std::vector<uint8_t>> chunks;
  LoadPrintQueueChunks(key, plan, &chunks);
  return DecodePrintQueueChunks(chunks);
}

std::vector<DecodedRecord> DecodeRecords(const uint8_t* data, uint32_t size, std::string* error) {
  std::vector<DecodedRecord> out;
  if (error) error->clear();
  uint32_t offset = 0;
  while (offset < size) {
    PrintRecord r;
    const int32_t status = ReadPrintRecord(data, size, offset, &r);
    if (status != kPrintReadOk) {
      if (error) *error = std::string(PrintRecordStatusText(status)) + " at " + std::to_string(offset);
      break;
    }
    out.push_back(ToDecoded(0, offset, r));
    offset += r.size;
  }
  return out;
}

std::vector<DecodedRecord> DecodeRecords(const std::string& bytes, std::string* error) {
  return DecodeRecords(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), error);
}

std::string ReadStoredRecord(int32_t fileId, uint32_t key, int32_t plan) {
  std::string buffer(1 << 20, '\0');
  uint32_t size = static_cast<uint32_t>(buffer.size());
  if (!AccessDB3(kFlatRead, fileId, buffer.data(), &size, key, plan)) return "";
  buffer.resize(size);
  return buffer;
}

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }

std::string Le64(uint64_t v) { return Le32(static_cast<uint32_t>(v)) + Le32(static_cast<uint32_t>(v >> 32)); }

}  // namespace testsupport
