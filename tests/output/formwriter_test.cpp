// The class writers: the record writer's records and where they differ from
// the global writers, its stream's growth through the print-queue chunks,
// and the person's writer handles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "clientdata/clientctx.h"
#include "output/formwriter.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "tests/output/output_fixture.h"

namespace {

using outputtest::B;
using outputtest::kClient;
using testsupport::Le16;
using testsupport::Le32;
using testsupport::Le64;

// Drives a person's record writer directly and compares the bytes it appends to its print queue
// with hand-built records. Setup opens the applicant's queue, which must land in slot 0, and then
// fetches the writer that opening the queue created, so the order of those two steps matters. Most
// checks measure what one call adds to the current slot; the chunk tests shrink the allocation
// limit, reopen the queue and decode what was stored. The last test follows the writer's ownership
// through the client context, output mode switches, a second person and the context's release.
class FormWriterTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    slot_ = OpenQueue();
    ASSERT_EQ(slot_, 0);
    writer_ = PersonRecordWriter();
    ASSERT_NE(writer_, nullptr);
  }
  int32_t slot_ = -1;
  // Borrowed from the person's client context, never freed here. A test that closes the queue and
  // opens another has to fetch the writer again, as this pointer stays tied to the first queue.
  cFormWriter* writer_ = nullptr;
};

TEST_F(FormWriterTest, RecordsOfTheRecordWriter) {
  BeginPage("K02", 0, 0);  // the page-code rule of the global writers does not apply here
  const struct {
    const char* name;
    std::function<void(cFormWriter&)> write;
    // The complete output expected from the call, tag byte first, then the field number low byte
    // first. An empty string means the call must write nothing.
    std::string bytes;
  } cases[] = {
      {"zero on a K page", [](cFormWriter& w) { w.PutAmount(9, 0); }, B("\x02\x09\x00") + Le32(0)},
      {"32-bit high", [](cFormWriter& w) { w.PutAmount(9, 2147483645); }, B("\x02\x09\x00") + Le32(2147483645)},
      {"64-bit high", [](cFormWriter& w) { w.PutAmount(9, 2147483646); }, B("\x03\x09\x00") + Le64(2147483646)},
      {"32-bit low", [](cFormWriter& w) { w.PutAmount(9, -2147483646); },
       B("\x02\x09\x00") + Le32(static_cast<uint32_t>(-2147483646))},
      {"64-bit low", [](cFormWriter& w) { w.PutAmount(9, -2147483647); },
       B("\x03\x09\x00") + Le64(static_cast<uint64_t>(-2147483647LL))},
      {"marker", [](cFormWriter& w) { EXPECT_EQ(w.PutAmount(9, -1000000000001LL), 0); }, ""},
      {"pair", [](cFormWriter& w) { w.PutAmountPair(1, 2, 5); },
       B("\x02\x01\x00") + Le32(5) + B("\x02\x02\x00") + Le32(5)},
      {"if zero", [](cFormWriter& w) { w.PutAmountIf(9, 0, 2); }, ""},
      {"if negative", [](cFormWriter& w) { w.PutAmountIf(9, -3, 0); }, ""},
      {"if negative allowed", [](cFormWriter& w) { w.PutAmountIf(9, -3, 2); },
       B("\x02\x09\x00") + Le32(static_cast<uint32_t>(-3))},
      {"ex", [](cFormWriter& w) { w.PutAmountEx(9, 4, 0x200, 7); }, B("\x02\x09\x00") + Le32(4)},
      {"text", [](cFormWriter& w) { EXPECT_EQ(w.PutText(3, "ABCDEF", 0), 6u); }, B("\x04\x03\x00" "ABCDEF\x00")},
      {"text cut", [](cFormWriter& w) { EXPECT_EQ(w.PutText(3, "ABCDEF", 2), 2u); }, B("\x04\x03\x00" "AB\x00")},
      {"text past its end", [](cFormWriter& w) { EXPECT_EQ(w.PutText(3, "AB", 50), 2u); },
       B("\x04\x03\x00" "AB\x00")},
      {"empty text", [](cFormWriter& w) { EXPECT_EQ(w.PutText(3, "", 0), 0u); }, ""},
      {"int", [](cFormWriter& w) { EXPECT_EQ(w.PutInt(4, 65537), 65537); }, B("\x08\x04\x00\x01\x00")},
      {"mark", [](cFormWriter& w) { w.PutMark(5); }, B("\x06\x05\x00")},
      {"code", [](cFormWriter& w) { w.PutCode(6, "XY"); }, B("\x07\x06\x00" "XY")},
      {"code of three", [](cFormWriter& w) { w.PutCode(6, "XYZ"); }, ""},
      {"coded", [](cFormWriter& w) { w.PutCoded(7, 8, 9); }, B("\x0B\x07\x00\x08\x00\x09\x00")},
      {"coded 2", [](cFormWriter& w) { w.PutCoded2(7, 8, 9); }, B("\x14\x07\x00\x08\x00\x09\x00")},
      {"groups", [](cFormWriter& w) {
         // Groups do not nest: opening group 2 first writes the 0x0F that ends group 1. The end
         // record carries no id, so ending group 99 still closes group 2 with a single 0x0F.
         w.BeginGroup(1);
         w.BeginGroup(2);
         w.EndGroup(99);
       },
       B("\x0E\x01\x00\x00\x00\x0F\x0E\x02\x00\x00\x00\x0F")},
      {"double", [](cFormWriter& w) { w.PutDouble(3, 0.25); }, B("\x04\x03\x00" "0.250\x00")},
      {"double bounds", [](cFormWriter& w) {
         // Values of this size in either direction, and NaN, are dropped without a record, not
         // clamped.
         w.PutDouble(3, 2e10);
         w.PutDouble(3, -2e10);
         w.PutDouble(3, std::nan(""));
       },
       ""},
      {"sin", [](cFormWriter& w) { w.PutSIN(3, "046-454-286", '/'); }, B("\x04\x03\x00" "046/454/286\x00")},
      {"sin placeholder", [](cFormWriter& w) { w.PutSIN(3, "999-999-999", ' '); }, ""},
      {"no X12 in a record writer", [](cFormWriter& w) {
         // The X12 calls exist on the shared writer type but do nothing here: the state stays 0
         // even after being set to 5, and each write reports 0 or false.
         EXPECT_EQ(w.SetState(5), 0u);
         EXPECT_EQ(w.GetState(), 0u);
         EXPECT_EQ(w.WriteSegment(1, nullptr, 0), 0);
         EXPECT_FALSE(w.WriteTiaText("1", "x", 5));
         EXPECT_EQ(w.WriteTiaNumber("1", 5, ""), 0);
         EXPECT_EQ(w.WriteTiaNonZero("1", 5, ""), 0);
       },
       ""},
  };
  // The cases run one after another on the same queue. Each is measured from the write position
  // just before it, so earlier records do not disturb the comparison. The amount cases fix the
  // switch of width: -2147483646 to 2147483645 takes tag 0x02 with four bytes, and one step beyond
  // either end takes tag 0x03 with eight, although those values would still fit 32 bits.
  for (const auto& c : cases) EXPECT_EQ(Written([&] { c.write(*writer_); }), c.bytes) << c.name;
}

TEST_F(FormWriterTest, ClassPagesLeaveThePersonsPageAlone) {
  BeginPage("S01", 0, 0);
  // The leading 0xEF ends page S01, which the global writer opened: both kinds of writer see the
  // same open page in the slot, while the person's page code and count move only with the global
  // one.
  EXPECT_EQ(Written([&] { writer_->BeginPage("S02", 1, 2); }), B("\xEF\xE4S02\x01\x02"));
  EXPECT_STREQ(OutputSlots[slot_].pageCode, "S02");
  EXPECT_STREQ(CurrentPageCode(), "S01");
  EXPECT_EQ(CurrentPageCount(), 1u);
  EXPECT_EQ(Written([&] {
              // The second call finds no open page and adds nothing, so the pair yields one 0xEF.
              writer_->EndPage();
              writer_->EndPage();
            }),
            B("\xEF"));
  // No quit check either.
  QuitFlag = 1;
  EXPECT_EQ(Written([&] { writer_->BeginPage("S03", 0, 0); }), B("\xE4S03\x00\x00"));
  QuitFlag = 0;
}

TEST_F(FormWriterTest, TheWriterKeepsWritingIntoItsOwnQueue) {
  CoupleFlag = 1;
  SelectPerson(1);
  const int32_t spouse = OpenQueue();
  ASSERT_EQ(spouse, 1);
  SelectPerson(0);
  // Whatever slot is current, the applicant's writer writes into slot 0.
  CurrentOutputSlot = spouse;
  const uint32_t before = OutputSlots[spouse].writePosition;
  writer_->PutMark(1);
  EXPECT_EQ(OutputSlots[spouse].writePosition, before);
  EXPECT_EQ(Bytes(slot_, 164), B("\x06\x01\x00"));

  // Once its queue is closed the writer writes nowhere, even when the slot
  // is opened again for someone else.
  CloseOutputSlot(slot_, 0);
  // The lowest free slot is taken, so this unrelated page lands in slot 0, where the writer's
  // closed queue was. Its position must stay at 100, the start after a plain header, and each of
  // the two refused calls logs one "641".
  const int32_t page = OpenOutputSlot(1, kSlotErrorsPage, 1011);
  ASSERT_EQ(page, slot_);
  writer_->PutMark(2);
  writer_->BeginPage("S09", 0, 0);
  EXPECT_EQ(OutputSlots[page].writePosition, 100u);
  EXPECT_EQ(log_.Messages(), std::vector<std::string>(2, "641"));
}

TEST_F(FormWriterTest, FillingTheQueueThroughTheWriterContinuesInTheNextChunk) {
  SetAllocLimitForTesting(16639);
  // The queue opened by the setup was allocated before the limit applied. It is closed unstored
  // and reopened so that its buffer gets the small capacity.
  CloseOutputSlot(slot_, 0);
  ASSERT_EQ(OpenQueue(), 0);
  cFormWriter* w = PersonRecordWriter();
  w->BeginPage("S77", 0, 0);
  int written = 0;
  while (OutputSlots[0].chunk == 0) {
    w->PutAmount(1, 1000 + written);
    ++written;
  }
  // The record that asked for room opens the next chunk.
  EXPECT_EQ(OutputSlots[0].writePosition, 107u);
  EXPECT_EQ(Bytes(0, 100), B("\x02\x01\x00") + Le32(static_cast<uint32_t>(1000 + written - 1)));
  const std::string head = Stored(1100);
  // Bytes 96 and 97 of the stored head hold its own length, and byte 98 names the chunk that
  // follows, here 1.
  EXPECT_EQ(head.substr(96, 3), Le16(static_cast<uint16_t>(head.size())) + B("\x01"));
  EXPECT_EQ(log_.Messages(), std::vector<std::string>{"ExtendPQ-1100-OK"});

  // A group end alone can ask for a chunk of its own; the chain still ends
  // in a stored chunk with the end-of-stream byte.
  w->BeginGroup(1);
  // Marks take 3 bytes, so the first loop stops with 23 to 25 bytes left, and the second trims
  // that to exactly 20. One more single-byte group end then cuts into the spare room and must move
  // to chunk 2, at position 100 + 1.
  auto left = [] { return OutputSlots[0].capacity - OutputSlots[0].writePosition; };
  while (left() >= 26) w->PutMark(2);
  while (left() >= 21) w->EndGroup(1);  // one byte each, while 20 stay spare
  ASSERT_EQ(OutputSlots[0].chunk, 1);
  w->EndGroup(1);
  ASSERT_EQ(OutputSlots[0].chunk, 2);
  ASSERT_EQ(OutputSlots[0].writePosition, 101u);
  w->EndPage();
  CloseOutputSlot(0, 1);
  const auto q = testsupport::DecodeStoredPrintQueue(kClient, 0);
  ASSERT_TRUE(q.ok()) << q.Error();
  ASSERT_EQ(q.chunks.size(), 3u);
  // 100 header bytes, then the group end, the page end and the end-of-stream byte.
  EXPECT_EQ(q.chunks[2].size(), 103u);
  EXPECT_EQ(q.records.back().line, "end of stream");
}

TEST_F(FormWriterTest, TheTenthChunkThroughTheWriterEndsTheProcess) {
  SetAllocLimitForTesting(16639);
  CloseOutputSlot(slot_, 0);
  // The endless loop is left only when the process exits. The child opens its own queue and
  // fetches its own writer, and the parent then reads the log the child left behind.
  EXPECT_EXIT(
      {
        RYLFLAT_Init_t init = testsupport::MakeInitRecord(store_.path());
        RYLFLAT_Init(&init);
        OpenQueue();
        cFormWriter* w = PersonRecordWriter();
        for (;;) w->PutAmount(1, 5);
      },
      ::testing::ExitedWithCode(255), "");
  const auto messages = log_.Messages();
  ASSERT_FALSE(messages.empty());
  // The class writer spells this "Fail", while the global writers log "fail" for the same event.
  EXPECT_EQ(messages.back(), "ExtendPQ-1100-Fail");
}

TEST_F(FormWriterTest, ThePersonsClientContextOwnsItsWriters) {
  cClientCtx* ctx = PersonSlots[0].clientCtx;
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(ctx->recordWriter, writer_) << "the queue's writer went to the context";
  EXPECT_EQ(*ctx->writerSlot, writer_);
  EXPECT_EQ(ActiveFormWriter(), writer_);
  // The active-writer reference follows the output mode.
  EfileOutputSlot = OpenOutputSlot(kClient, kSlotEfile, 1008);
  SetOutputMode(kModePrint);
  EXPECT_EQ(ctx->writerSlot, &ctx->recordWriter);
  SetOutputMode(kModeX12);
  EXPECT_EQ(CurrentOutputSlot, EfileOutputSlot);
  EXPECT_EQ(ctx->writerSlot, &ctx->x12Writer);
  EXPECT_NE(ctx->x12Writer, nullptr) << "the e-file slot gave the context its X12 writer";
  EXPECT_EQ(ActiveFormWriter(), ctx->x12Writer);
  SetOutputMode(kModePrint);
  EXPECT_EQ(ActiveFormWriter(), writer_);
  // A new queue gives the context a new writer.
  CloseOutputSlot(slot_, 0);
  OpenQueue();
  EXPECT_NE(ctx->recordWriter, nullptr);
  EXPECT_EQ(PersonRecordWriter(), ctx->recordWriter);
  // The context refers to the active writer by the address of its member, not by the writer
  // itself, so replacing the writer needs no new mode switch.
  EXPECT_EQ(ActiveFormWriter(), ctx->recordWriter);
  // Each person's context holds its own writers.
  SelectPerson(1);
  EXPECT_EQ(PersonRecordWriter(), nullptr);
  const int32_t spouseQueue = OpenOutputSlot(outputtest::kSpouse, kSlotPrintQueue, 1100);
  ASSERT_GE(spouseQueue, 0);
  EXPECT_NE(PersonSlots[1].clientCtx->recordWriter, nullptr);
  EXPECT_NE(PersonSlots[1].clientCtx->recordWriter, ctx->recordWriter);
  SelectPerson(0);
  EXPECT_EQ(PersonRecordWriter(), ctx->recordWriter);
  // The context's release takes its writers with it; a person without a
  // context gets no writer.
  FreePersonContexts(&PersonSlots[0]);
  EXPECT_EQ(PersonRecordWriter(), nullptr);
  EXPECT_EQ(ActiveFormWriter(), nullptr);
  CloseOutputSlot(PersonSlots[0].printQueueSlot, 0);
  PersonSlots[0].printQueueSlot = -1;
  // A queue opens without a client context; it just gets no writer.
  EXPECT_GE(OpenQueue(), 0);
  EXPECT_EQ(PersonRecordWriter(), nullptr);
}

}  // namespace
