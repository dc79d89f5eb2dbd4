/*
 * Decodes the bytes of a stored print queue and checks that they hang together.
 * LoadPrintQueueChunks collects the chunks of one chain; WalkPrintQueue takes them in order, has
 * ReadPrintHeader decode each header and ReadPrintRecord the records behind it, and passes both to
 * the visitor until a check fails. Numbers are put together from single bytes, low byte first, so
 * the host's byte order and alignment do not matter. DescribePrintRecord and the two text
 * functions turn the results into words.
 */
#include "output/printrecord_reader.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "clientdata/flataccess.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"

namespace {

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Each byte is widened before its shift: as an int, a top byte of 0x80 or more shifted by 24 would
// run into the sign bit. The bytes 78 56 34 12 give 0x12345678.
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint64_t Get64(const uint8_t* p) { return static_cast<uint64_t>(Get32(p)) | static_cast<uint64_t>(Get32(p + 4)) << 32; }

// Copies a zero-padded field of width bytes and adds a NUL (dst: width + 1).
void GetText(char* dst, const uint8_t* src, uint32_t width) {
  std::memcpy(dst, src, width);
  dst[width] = 0;
}

// The size of each fixed-size record, tag included; 0 for the text record
// and for unknown tags.
uint32_t FixedRecordSize(uint8_t tag) {
  // kTagText ends in default as well, so ReadPrintRecord must deal with text before it calls this.
  // A size is the tag plus its fields: kTagAmount64 has 1 + 2 + 8 = 11 bytes.
  switch (tag) {
    case kTagPageStart: return 6;
    case kTagPageEnd:
    case kTagEndOfStream:
    case kTagGroupEnd: return 1;
    case kTagAmount32: return 7;
    case kTagAmount64: return 11;
    case kTagMark: return 3;
    case kTagCode:
    case kTagSmallNumber:
    case kTagGroupStart: return 5;
    case kTagCoded:
    case kTagCoded2: return 7;
    default: return 0;
  }
}

void Fail(PrintQueueCheck* check, int32_t error, uint32_t chunk, uint32_t offset, int32_t status = kPrintReadOk) {
  check->error = error;
  check->chunk = chunk;
  check->offset = offset;
  check->recordStatus = status;
}

}  // namespace

// The fields are gathered in a local and copied to out only on success. The check against
// kHeaderRoom must come first because the length field itself lies at offset 72.
bool ReadPrintHeader(const uint8_t* data, uint32_t size, PrintHeaderFields* out) {
  if (!data || !out || size < kHeaderRoom) return false;
  PrintHeaderFields h{};
  h.headerLength = Get16(data + 72);
  if (h.headerLength != kHeaderRoom && h.headerLength != kFirstHeaderRoom) return false;
  // Catches data of 100 to 163 bytes whose length field asks for the long form; the extension is
  // read below without another check.
  if (size < h.headerLength) return false;
  h.clientNumber = Get32(data);
  // Each width is one less than the array that takes it (30 for lastName[31]), which leaves room
  // for the NUL.
  GetText(h.lastName, data + 8, 30);
  GetText(h.firstName, data + 38, 28);
  h.flags = Get16(data + 70);
  h.quebecEfileState = data[74];
  h.federalEfileState = data[75];
  h.versionNumber = Get16(data + 76);
  GetText(h.sin, data + 78, 11);
  h.language = static_cast<char>(data[89]);
  h.runSeconds = Get32(data + 90);
  h.planLetter = static_cast<char>(data[94]);
  h.overflowMark = static_cast<char>(data[95]);
  h.recordLength = Get16(data + 96);
  h.continuation = data[98];
  // In the short form the extension fields keep the zeros of h{}.
  h.extended = h.headerLength == kFirstHeaderRoom;
  if (h.extended) {
    GetText(h.planTitle, data + 100, 40);
    GetText(h.clientCode, data + 140, 22);
    h.editionCode = static_cast<int16_t>(Get16(data + 162));
  }
  *out = h;
  return true;
}

// The record is built in r and copied out only with kPrintReadOk; with another result out keeps
// what it held.
int32_t ReadPrintRecord(const uint8_t* data, uint32_t size, uint32_t offset, PrintRecord* out) {
  if (!data || !out || offset >= size) return kPrintReadShort;
  PrintRecord r{};
  const uint8_t* p = data + offset;
  // Cannot wrap, as offset is below size. Comparing lengths with left also avoids a sum of offset
  // and length that could overflow.
  const uint32_t left = size - offset;
  r.tag = p[0];
  if (r.tag == kTagText) {
    if (left < 4) return kPrintReadShort;
    r.field = Get16(p + 1);
    // The search starts behind the tag and field number and stops at the end of the data. An empty
    // text is valid: the NUL is then at p + 3, textLength is 0 and size is 4.
    const void* nul = std::memchr(p + 3, 0, left - 3);
    if (!nul) return kPrintReadNoTextEnd;
    r.text = reinterpret_cast<const char*>(p + 3);
    r.textLength = static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - (p + 3));
    r.size = r.textLength + 4;
    *out = r;
    return kPrintReadOk;
  }
  r.size = FixedRecordSize(r.tag);
  if (r.size == 0) return kPrintReadUnknownTag;
  // From here on the whole record is known to be present, so the cases below read p without
  // further checks.
  if (left < r.size) return kPrintReadShort;
  switch (r.tag) {
    case kTagPageStart:
      // Three bytes are copied; the fourth keeps the zero of r{} and ends the string.
      std::memcpy(r.pageCode, p + 1, 3);
      r.instance1 = p[4];
      r.instance2 = p[5];
      break;
    case kTagAmount32:
      r.field = Get16(p + 1);
      r.amount = static_cast<int32_t>(Get32(p + 3));
      // An amount is accepted in one form only: FitsAmountRecord32 must hold for the short record
      // and must fail for the long one.
      if (!FitsAmountRecord32(r.amount)) return kPrintReadAmountForm;
      break;
    case kTagAmount64:
      r.field = Get16(p + 1);
      r.amount = static_cast<int64_t>(Get64(p + 3));
      // Tested before the form, so that a marker is reported as such whatever FitsAmountRecord32
      // says of it.
      if (IsAmountMarker(r.amount)) return kPrintReadMarker;
      if (FitsAmountRecord32(r.amount)) return kPrintReadAmountForm;
      break;
    case kTagMark: r.field = Get16(p + 1); break;
    case kTagCode:
      r.field = Get16(p + 1);
      r.code2[0] = static_cast<char>(p[3]);
      r.code2[1] = static_cast<char>(p[4]);
      break;
    case kTagSmallNumber:
      r.field = Get16(p + 1);
      r.number = Get16(p + 3);
      break;
    case kTagCoded:
    case kTagCoded2:
      r.field = Get16(p + 1);
      r.list = Get16(p + 3);
      r.code = Get16(p + 5);
      break;
    case kTagGroupStart:
      r.number = Get16(p + 1);
      if (Get16(p + 3) != 0) return kPrintReadGroupFiller;
      break;
    default: break;
  }
  *out = r;
  return kPrintReadOk;
}

PrintQueueCheck WalkPrintQueue(const std::vector<std::vector<uint8_t>>& chunks, cPrintQueueVisitor* visitor) {
  PrintQueueCheck check{kPrintQueueOk, 0, 0, kPrintReadOk};
  if (chunks.empty()) {
    Fail(&check, kPrintQueueEmpty, 0, 0);
    return check;
  }
  // The chunk reported is the index of the first one too many.
  if (chunks.size() > static_cast<size_t>(kPrintQueueChunks)) {
    Fail(&check, kPrintQueueTooLong, kPrintQueueChunks, 0);
    return check;
  }
  uint32_t clientNumber = 0;
  for (uint32_t k = 0; k < chunks.size(); ++k) {
    const std::vector<uint8_t>& chunk = chunks[k];
    const bool last = k + 1 == chunks.size();
    // The clamp cannot hide an oversized chunk: recordLength has 16 bits, so a size above 65535
    // never equals it.
    const uint32_t size = chunk.size() > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(chunk.size());
    PrintHeaderFields header;
    // header has no value when the read fails, so the read must stay on the left of the ||. An
    // empty chunk is refused here too, its size being 0.
    if (!ReadPrintHeader(chunk.data(), size, &header) ||
        header.headerLength != (k == 0 ? kFirstHeaderRoom : kHeaderRoom)) {
      Fail(&check, kPrintQueueBadHeader, k, 0);
      return check;
    }
    if (header.recordLength != size) {
      Fail(&check, kPrintQueueRecordLength, k, 96);
      return check;
    }
    if (k == 0) clientNumber = header.clientNumber;
    if (header.clientNumber != clientNumber) {
      Fail(&check, kPrintQueueClientNumber, k, 0);
      return check;
    }
    // Three chunks, for example, must carry 1, 2 and 0.
    if (header.continuation != (last ? 0 : k + 1)) {
      Fail(&check, kPrintQueueContinuation, k, 98);
      return check;
    }
    if (visitor) visitor->Header(k, header);
    uint32_t offset = header.headerLength;
    // The loop is sure to end: a record read with kPrintReadOk has at least one byte and does not
    // reach past size.
    while (offset < size) {
      PrintRecord record;
      const int32_t status = ReadPrintRecord(chunk.data(), size, offset, &record);
      if (status != kPrintReadOk) {
        Fail(&check, kPrintQueueBadRecord, k, offset, status);
        return check;
      }
      if (record.tag == kTagEndOfStream && !(last && offset + 1 == size)) {
        Fail(&check, kPrintQueueEndTooEarly, k, offset);
        return check;
      }
      if (visitor) visitor->Record(k, offset, record);
      offset += record.size;
    }
    if (last && (size == header.headerLength || chunk[size - 1] != kTagEndOfStream)) {
      Fail(&check, kPrintQueueNoEnd, k, size);
      return check;
    }
  }
  return check;
}

bool LoadPrintQueueChunks(uint32_t key, int32_t plan, std::vector<std::vector<uint8_t>>* chunks) {
  if (!chunks) return false;
  chunks->clear();
  // One byte more than any chunk, so that an oversized record shows as one.
  std::vector<uint8_t> buffer(kHeaderedBufferLimit + 1);
  for (int32_t k = 0; k < kPrintQueueChunks; ++k) {
    // Set again on each pass, because the call takes size as the room in the buffer and leaves the
    // number of bytes read in it.
    uint32_t size = static_cast<uint32_t>(buffer.size());
    // A missing record ends the chain without an error here. If chunk 0 names a next chunk that
    // cannot be read, WalkPrintQueue finds continuation 1 in the last chunk, where it wants 0, and
    // reports kPrintQueueContinuation.
    if (!AccessDB3(kFlatRead, kFilePrintQueue + k, buffer.data(), &size, key, plan) || size == 0) break;
    chunks->emplace_back(buffer.begin(), buffer.begin() + size);
    PrintHeaderFields header;
    // The chunk is already stored at this point, so one with a bad header is kept as the last and
    // left for WalkPrintQueue to report.
    if (!ReadPrintHeader(buffer.data(), size, &header) || header.continuation == 0) break;
  }
  return !chunks->empty();
}

const char* PrintQueueErrorText(int32_t error) {
  switch (error) {
    case kPrintQueueOk: return "ok";
    case kPrintQueueEmpty: return "no chunk";
    case kPrintQueueTooLong: return "more than ten chunks";
    case kPrintQueueBadHeader: return "bad header";
    case kPrintQueueRecordLength: return "record length differs from the chunk";
    case kPrintQueueClientNumber: return "chunks of different clients";
    case kPrintQueueContinuation: return "continuation out of sequence";
    case kPrintQueueBadRecord: return "bad record";
    case kPrintQueueNoEnd: return "no end-of-stream byte";
    case kPrintQueueEndTooEarly: return "end-of-stream byte before the end";
    default: return "?";
  }
}

const char* PrintRecordStatusText(int32_t status) {
  switch (status) {
    case kPrintReadOk: return "ok";
    case kPrintReadShort: return "record runs past the end";
    case kPrintReadUnknownTag: return "unknown tag";
    case kPrintReadNoTextEnd: return "text without its NUL";
    case kPrintReadMarker: return "amount marker";
    case kPrintReadGroupFiller: return "group filler not 0";
    case kPrintReadAmountForm: return "amount in the wrong form";
    default: return "?";
  }
}

std::string DescribePrintRecord(const PrintRecord& r) {
  // Backslash and quote are escaped too, so a backslash in the result can only begin an escape.
  auto printable = [](const char* s, uint32_t n) {
    std::string out;
    for (uint32_t i = 0; i < n; ++i) {
      // Plain char may be signed: without the cast 0xE9 could be negative and print as more than
      // two hex digits, which esc has no room for.
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
        out += static_cast<char>(c);
      } else {
        char esc[8];
        std::snprintf(esc, sizeof esc, "\\x%02X", c);
        out += esc;
      }
    }
    return out;
  };
  char line[96];
  switch (r.tag) {
    case kTagPageStart:
      return "page " + printable(r.pageCode, 3) + " " + std::to_string(r.instance1) + " " +
             std::to_string(r.instance2);
    case kTagPageEnd: return "page end";
    case kTagEndOfStream: return "end of stream";
    case kTagAmount32:
    case kTagAmount64: {
      const bool negative = r.amount < 0;
      // Negated as unsigned, where even the smallest int64_t has its magnitude. The sign is
      // printed apart because m / 100 would lose it: -5 gives m = 5 and "-0.05".
      const uint64_t m = negative ? 0 - static_cast<uint64_t>(r.amount) : static_cast<uint64_t>(r.amount);
      std::snprintf(line, sizeof line, "amount%s %u %s%" PRIu64 ".%02u", r.tag == kTagAmount64 ? "64" : "",
                    r.field, negative ? "-" : "", m / 100, static_cast<unsigned>(m % 100));
      return line;
    }
    case kTagText: return "text " + std::to_string(r.field) + " \"" + printable(r.text, r.textLength) + "\"";
    case kTagMark: return "mark " + std::to_string(r.field);
    case kTagCode: return "code " + std::to_string(r.field) + " " + printable(r.code2, 2);
    case kTagSmallNumber: return "number " + std::to_string(r.field) + " " + std::to_string(r.number);
    case kTagCoded:
    case kTagCoded2:
      std::snprintf(line, sizeof line, "coded%s %u list %u code %u", r.tag == kTagCoded2 ? "2" : "", r.field,
                    r.list, r.code);
      return line;
    case kTagGroupStart: return "group " + std::to_string(r.number);
    case kTagGroupEnd: return "group end";
    default: return "?";
  }
}
