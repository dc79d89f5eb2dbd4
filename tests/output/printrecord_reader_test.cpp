// The print-queue reader: what it accepts and each fault it reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/printrecord_reader.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

using outputtest::B;
using testsupport::Le16;
using testsupport::Le32;
using testsupport::Le64;

using Chunk = std::vector<uint8_t>;

// A stored chunk k: its header (164 bytes for chunk 0) and body.
Chunk MakeChunk(uint32_t k, const std::string& body, uint8_t continuation, uint32_t client = 7) {
  // Chunk 0 carries the longer 164-byte header, later chunks 100 bytes. Bytes not set below stay
  // zero.
  std::string h(k == 0 ? 164 : 100, '\0');
  h.replace(0, 4, Le32(client));
  // The header holds its own length at 72 and the length of header plus body at 96, both derived
  // from the real sizes, so a chunk built here agrees with itself until a test alters it.
  h.replace(72, 2, Le16(static_cast<uint16_t>(h.size())));
  h.replace(96, 2, Le16(static_cast<uint16_t>(h.size() + body.size())));
  // The continuation byte names the index of the next chunk, and 0 marks the last one. A valid
  // pair therefore carries 1, then 0.
  h[98] = static_cast<char>(continuation);
  const std::string all = h + body;
  return Chunk(all.begin(), all.end());
}

// A page start is tag E4, a three-character page name and two more bytes, shown as the two zeros
// in the page line. The fault cases put it first so that the fault under test comes after a valid
// record.
const std::string kPage = B("\xE4S01\x00\x00");

TEST(PrintRecordReaderTest, AValidChainIsReadWhole) {
  // The amount record is tag 02, code 1 and the 32-bit value 5 in cents, hence 0.05. The text
  // record is tag 04, code 2 and characters up to a NUL. The page opened in chunk 0 is closed in
  // chunk 1.
  const auto q = testsupport::DecodePrintQueueChunks(
      {MakeChunk(0, kPage + B("\x02\x01\x00") + Le32(5), 1), MakeChunk(1, B("\x04\x02\x00" "ab\x00\xEF\xE2"), 0)});
  ASSERT_TRUE(q.ok()) << q.Error();
  EXPECT_EQ(q.Lines(), (std::vector<std::string>{"page S01 0 0", "amount 1 0.05", "text 2 \"ab\"", "page end",
                                                 "end of stream"}));
  // Record 2 is the text, the first record of the second chunk. Offsets count from the start of
  // the chunk with its header, so it sits at 100 and not at 0.
  EXPECT_EQ(q.records[2].chunk, 1u);
  EXPECT_EQ(q.records[2].offset, 100u);
}

TEST(PrintRecordReaderTest, EachFaultIsFoundWhereItIs) {
  // EF closes the page and E2 ends the stream.
  const std::string end = B("\xEF\xE2");
  const struct {
    const char* name;
    // The amount cases show the limits of the two forms. The 64-bit form, tag 03, is refused for
    // 5, which fits the 32-bit form, tag 02; that one is refused for 2147483646. The values
    // 999999999999 and -1000000000001 are refused as markers.
    std::vector<Chunk> chunks;
    int32_t error;
    // This differs from kPrintReadOk only when the error is kPrintQueueBadRecord; faults of the
    // chain itself leave it untouched.
    int32_t recordStatus;
    // A wrong continuation is charged to the chunk that holds the byte, here 0, while a differing
    // client number is charged to the later chunk, here 1.
    uint32_t chunk;
  } cases[] = {
      {"no chunk", {}, kPrintQueueEmpty, kPrintReadOk, 0},
      {"no end", {MakeChunk(0, kPage, 0)}, kPrintQueueNoEnd, kPrintReadOk, 0},
      {"empty body", {MakeChunk(0, "", 0)}, kPrintQueueNoEnd, kPrintReadOk, 0},
      {"end too early", {MakeChunk(0, B("\xE2") + kPage + end, 0)}, kPrintQueueEndTooEarly, kPrintReadOk, 0},
      {"end in a continued chunk", {MakeChunk(0, kPage + end, 1), MakeChunk(1, end, 0)}, kPrintQueueEndTooEarly,
       kPrintReadOk, 0},
      {"continuation missing", {MakeChunk(0, kPage, 0), MakeChunk(1, end, 0)}, kPrintQueueContinuation,
       kPrintReadOk, 0},
      {"continuation skips", {MakeChunk(0, kPage, 2), MakeChunk(1, end, 0)}, kPrintQueueContinuation,
       kPrintReadOk, 0},
      {"last chunk continues", {MakeChunk(0, kPage + end, 1)}, kPrintQueueContinuation, kPrintReadOk, 0},
      {"another client", {MakeChunk(0, kPage, 1), MakeChunk(1, end, 0, 8)}, kPrintQueueClientNumber,
       kPrintReadOk, 1},
      {"unknown tag", {MakeChunk(0, kPage + B("\x05") + end, 0)}, kPrintQueueBadRecord, kPrintReadUnknownTag, 0},
      {"text without its end", {MakeChunk(0, kPage + B("\x04\x01\x00" "abc"), 0)}, kPrintQueueBadRecord,
       kPrintReadNoTextEnd, 0},
      {"record cut", {MakeChunk(0, kPage + B("\x02\x01\x00\x05"), 0)}, kPrintQueueBadRecord, kPrintReadShort, 0},
      {"marker", {MakeChunk(0, kPage + B("\x03\x01\x00") + Le64(999999999999ULL) + end, 0)},
       kPrintQueueBadRecord, kPrintReadMarker, 0},
      {"negative marker", {MakeChunk(0, kPage + B("\x03\x01\x00") + Le64(static_cast<uint64_t>(-1000000000001LL)) + end, 0)},
       kPrintQueueBadRecord, kPrintReadMarker, 0},
      {"wide form of a small amount", {MakeChunk(0, kPage + B("\x03\x01\x00") + Le64(5) + end, 0)},
       kPrintQueueBadRecord, kPrintReadAmountForm, 0},
      {"narrow form of a large amount", {MakeChunk(0, kPage + B("\x02\x01\x00") + Le32(2147483646) + end, 0)},
       kPrintQueueBadRecord, kPrintReadAmountForm, 0},
      {"group filler", {MakeChunk(0, kPage + B("\x0E\x01\x00\x01\x00") + end, 0)}, kPrintQueueBadRecord,
       kPrintReadGroupFiller, 0},
  };
  for (const auto& c : cases) {
    const auto q = testsupport::DecodePrintQueueChunks(c.chunks);
    EXPECT_EQ(q.check.error, c.error) << c.name << ": " << q.Error();
    EXPECT_EQ(q.check.recordStatus, c.recordStatus) << c.name;
    EXPECT_EQ(q.check.chunk, c.chunk) << c.name;
  }

  // Headers: the wrong length for the chunk, a length field that is not the
  // chunk's size, a chunk too short for a header, eleven chunks.
  Chunk hundred = MakeChunk(1, end, 0);
  // A chunk built as number 1 has a 100-byte header, which is wrong in first place, where 164 is
  // expected.
  EXPECT_EQ(testsupport::DecodePrintQueueChunks({hundred}).check.error, kPrintQueueBadHeader);
  Chunk longer = MakeChunk(0, kPage + end, 0);
  // The extra byte is not added to the length field, which still says 172 while the chunk now has
  // 173 bytes.
  longer.push_back(0xE2);
  EXPECT_EQ(testsupport::DecodePrintQueueChunks({longer}).check.error, kPrintQueueRecordLength);
  EXPECT_EQ(testsupport::DecodePrintQueueChunks({Chunk(99, 0)}).check.error, kPrintQueueBadHeader);
  std::vector<Chunk> eleven;
  // Each chunk correctly names its successor, so the continuation bytes give no earlier fault and
  // the number of chunks is what is reported.
  for (uint32_t k = 0; k < 11; ++k) eleven.push_back(MakeChunk(k, kPage, static_cast<uint8_t>(k + 1)));
  EXPECT_EQ(testsupport::DecodePrintQueueChunks(eleven).check.error, kPrintQueueTooLong);
}

TEST(PrintRecordReaderTest, TheHeaderFieldsAreRead) {
  Chunk c = MakeChunk(0, B("\xE2"), 0, 1234);
  c[8] = 'L';
  c[89] = 'F';
  c[94] = 'C';
  // The edition code is a signed 16-bit value stored low byte first: CC FF is 0xFFCC, which reads
  // as -52.
  c[162] = 0xCC;
  c[163] = 0xFF;
  for (int i = 0; i < 40; ++i) c[100 + i] = 'T';  // no NUL inside the field
  PrintHeaderFields h;
  ASSERT_TRUE(ReadPrintHeader(c.data(), static_cast<uint32_t>(c.size()), &h));
  EXPECT_EQ(h.clientNumber, 1234u);
  EXPECT_STREQ(h.lastName, "L");
  EXPECT_EQ(h.language, 'F');
  EXPECT_EQ(h.planLetter, 'C');
  EXPECT_TRUE(h.extended);
  // All 40 bytes of the title field are used, so the reader has to end the string itself; without
  // that the comparison would run on into what follows.
  EXPECT_EQ(std::string(h.planTitle), std::string(40, 'T'));
  EXPECT_EQ(h.editionCode, -52);
  EXPECT_FALSE(ReadPrintHeader(c.data(), 163, &h)) << "cut inside the extension";
}

}  // namespace
