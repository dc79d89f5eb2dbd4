// Output slots and print queues: opening, the stored record header, the
// close thresholds, chunks and their chain, resets, growth of the other
// buffers and the full print queue.
#include <gtest/gtest.h>

#include "common/yearparams.h"

#include <cstring>
#include <string>

#include "clientdata/flataccess.h"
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

class OutputSlotsTest : public outputtest::OutputTest {
 protected:
  // Writes amount records on page "S01" until the queue has stored n chunks;
  // returns how many amounts were written.
  int FillChunks(int32_t slot, int n) {
    if (slot < 0) return 0;
    BeginPage("S01", 0, 0);
    int written = 0;
    while (OutputSlots[slot].chunk < n) {
      PutAmountAlways(static_cast<uint16_t>(written % 1000 + 1), 100000 + written);
      ++written;
    }
    return written;
  }
};

TEST_F(OutputSlotsTest, TheStoredHeaderAndRecordsAreExact) {
  PersonRecord& p = PersonSlots[0];
  p.IdTexts[31] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";  // LastName, 35 characters
  p.IdTexts[30] = "Jos\xE9";                              // FirstName
  p.IdTexts[45] = "046-454-286";                          // SIN
  p.IdTexts[41] = "A title of forty-five characters, for a plan.";
  p.IdTexts[14] = "CLIENT-CODE-OF-25-CHARS!!";
  p.IdNumbers[31] = 2;  // Language: French
  p.EfileState[0] = 1;  // federal
  p.EfileState[1] = 10; // Quebec
  p.status = 2;
  TaxYear = 2007;  // not supported: flags 0x08, and 0x04 for the status
  PlanNumber = 2;
  PlanLetter = 'B';
  EditionCode = -52;
  InitYearParameters(TaxYear);

  const int32_t slot = OpenQueue();
  ASSERT_EQ(slot, 0);
  BeginPage("S01", 1, 2);
  PutAmountAlways(12, 123456);
  PutText(3, "MAIN");
  CloseOutputSlot(slot, 1);

  std::string header(164, '\0');
  auto put = [&header](size_t at, const std::string& bytes) { header.replace(at, bytes.size(), bytes); };
  put(0, Le32(kClient));
  put(8, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
  put(38, "Jos\xE9");
  put(70, Le16(0x1C));
  put(72, Le16(164));
  put(74, "\x0A\x01");
  put(76, Le16(1001));
  put(78, "046-454-286");
  put(89, "F");
  put(90, Le32(static_cast<uint32_t>(outputtest::kRunSeconds)));
  put(94, "B");
  put(96, Le16(187));
  put(100, "A title of forty-five characters, fo...");  // 36 characters and "..."
  put(140, "CLIENT-CODE-OF-25-CHA");                   // 21 characters and the NUL
  put(162, Le16(static_cast<uint16_t>(-52)));
  const std::string records = B("\xE4S01\x01\x02") + B("\x02\x0C\x00\x40\xE2\x01\x00") + B("\x04\x03\x00MAIN\x00") +
                              B("\xEF\xE2");
  EXPECT_EQ(Stored(1100), header + records);

  const auto q = testsupport::DecodeStoredPrintQueue(kClient, 2);
  ASSERT_TRUE(q.ok()) << q.Error();
  EXPECT_EQ(q.Lines(), (std::vector<std::string>{"page S01 1 2", "amount 12 1234.56", "text 3 \"MAIN\"", "page end",
                                                 "end of stream"}));
  EXPECT_EQ(CurrentOutputSlot, -1);
  EXPECT_EQ(OutputSlots[0].clientNumber, 0u);
}

TEST_F(OutputSlotsTest, HeaderDefaultsAndItsRefusals) {
  // A supported year, no number given, English, plan 0.
  std::string header(100, 'x');
  ASSERT_EQ(T1PrintHeader(reinterpret_cast<uint8_t*>(header.data()), 100, kClient, 300, 0, 1, 2, kSlotPrintQueue), 0);
  EXPECT_EQ(header.substr(70, 4), Le16(0x10) + Le16(100));
  EXPECT_EQ(header.substr(78, 12), "           E");
  EXPECT_EQ(header.substr(94, 6), B(" \x00") + Le16(300) + B("\x02\x00"));
  // The spouse's number is taken only for a couple; any other is refused.
  EXPECT_EQ(T1PrintHeader(reinterpret_cast<uint8_t*>(header.data()), 100, outputtest::kSpouse, 300, 0, 1, 0, 0), 1);
  CoupleFlag = 1;
  EXPECT_EQ(T1PrintHeader(reinterpret_cast<uint8_t*>(header.data()), 100, outputtest::kSpouse, 300, 0, 1, 0, 0), 0);
  EXPECT_EQ(T1PrintHeader(reinterpret_cast<uint8_t*>(header.data()), 100, 99, 300, 0, 1, 0, 0), 1);
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{"T1PrintHeader CliNum=[8]  icli=[7][8]",
                                                       "T1PrintHeader CliNum=[99]  icli=[7][8]"}));
  // No client data, or a buffer too small for the header: refused unlogged.
  EXPECT_EQ(T1PrintHeader(reinterpret_cast<uint8_t*>(header.data()), 99, kClient, 300, 0, 1, 0, 0), 1);
  PersonSlots[0].pPersDBRec = nullptr;
  EXPECT_EQ(T1PrintHeader(reinterpret_cast<uint8_t*>(header.data()), 100, kClient, 300, 0, 1, 0, 0), 1);
  EXPECT_EQ(log_.Messages().size(), 2u);
}

TEST_F(OutputSlotsTest, AnEmptyPageIsStoredAndAnEmptyQueueIsNot) {
  int32_t slot = OpenQueue();
  BeginPage("N22", 0, 0);
  CloseOutputSlot(slot, 1);
  const std::string stored = Stored(1100);
  EXPECT_EQ(stored.size(), 172u);
  EXPECT_EQ(stored.substr(164), B("\xE4N22\x00\x00\xEF\xE2"));

  uint32_t none = 0;
  AccessDB3(kFlatStoreEmpty, 1100, nullptr, &none, kClient, 0);
  slot = OpenQueue();
  CloseOutputSlot(slot, 1);
  EXPECT_EQ(Stored(1100), "") << "165 bytes are not stored";
}

// A queue stored in the middle and written on keeps the room of its head's
// longer header: the records written after the store come back whole.
TEST_F(OutputSlotsTest, AQueueStoredAndWrittenOnKeepsTheRoomOfItsHeader) {
  const int32_t slot = OpenQueue();
  BeginPage("S01", 0, 0);
  for (uint16_t field = 1; field <= 20; ++field) PutAmountAlways(field, 100 * field);
  SaveOutputSlot(slot, 1);
  EXPECT_EQ(OutputSlots[slot].writePosition, kFirstHeaderRoom);
  // Enough after the store for the close to store the queue again.
  BeginPage("S02", 0, 0);
  PutText(3, "AFTER THE STORE, A TEXT LONG ENOUGH TO BE KEPT BY THE CLOSE");
  PutText(4, "AND A SECOND ONE, SO THAT THE HEAD IS STORED AGAIN");
  CloseOutputSlot(slot, 1);
  const auto q = testsupport::DecodeStoredPrintQueue(kClient, 0);
  ASSERT_TRUE(q.ok()) << q.Error();
  // The new page first ends the page open at the store.
  EXPECT_EQ(q.Lines(), (std::vector<std::string>{"page end", "page S02 0 0",
                                                 "text 3 \"AFTER THE STORE, A TEXT LONG ENOUGH TO BE KEPT BY THE CLOSE\"",
                                                 "text 4 \"AND A SECOND ONE, SO THAT THE HEAD IS STORED AGAIN\"",
                                                 "page end", "end of stream"}));
}

TEST_F(OutputSlotsTest, AQueueFilledThreeTimesIsStoredAsFourChunks) {
  SetAllocLimitForTesting(16639);  // chunks of 16,639 bytes (65,535 less 191 steps)
  const int32_t slot = OpenQueue();
  ASSERT_EQ(OutputSlots[slot].capacity, 16639u);
  const int written = FillChunks(slot, 3);
  PutText(5, "last");
  CloseOutputSlot(slot, 1);

  const auto q = testsupport::DecodeStoredPrintQueue(kClient, 0);
  ASSERT_TRUE(q.ok()) << q.Error();
  ASSERT_EQ(q.headers.size(), 4u);
  for (uint32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(q.headers[k].headerLength, k == 0 ? 164 : 100) << k;
    EXPECT_EQ(q.headers[k].continuation, k == 3 ? 0 : k + 1) << k;
    EXPECT_EQ(q.headers[k].recordLength, q.chunks[k].size()) << k;
  }
  // One page, continued across the splits without a new page start; every
  // amount is there, in order.
  EXPECT_EQ(q.OfTag(0xE4).size(), 1u);
  const auto amounts = q.OfTag(0x02);
  ASSERT_EQ(static_cast<int>(amounts.size()), written);
  for (int i = 0; i < written; ++i) ASSERT_EQ(amounts[i].amount, 100000 + i);
  EXPECT_EQ(q.records.back().line, "end of stream");
  EXPECT_EQ(q.records[q.records.size() - 3].text, "last");
  // The first record of each later chunk sits right behind its header.
  for (uint32_t k = 1; k < 4; ++k) EXPECT_EQ(q.chunks[k][100], 0x02) << k;
  EXPECT_EQ(Stored(1104), "");
  const auto messages = log_.Messages();
  EXPECT_EQ(messages, std::vector<std::string>(3, "ExtendPQ-1100-OK"));
}

TEST_F(OutputSlotsTest, ARecordThatFitsOnlyBehindAShortHeaderKeepsTheHeadOfTheChain) {
  // A text too long for the room behind chunk 0's header but not for the
  // room behind a 100-byte header splits the queue while chunk 0 holds only
  // its page start.  The head is stored all the same, replacing what an
  // earlier run left under 1100.
  SetAllocLimitForTesting(16639);
  const std::string stale = "an earlier run's queue";
  uint32_t size = static_cast<uint32_t>(stale.size());
  AccessDB3(kFlatStore, 1100, const_cast<char*>(stale.data()), &size, kClient, 0);
  const int32_t slot = OpenQueue();
  ASSERT_EQ(OutputSlots[slot].capacity, 16639u);
  BeginPage("S01", 0, 0);
  const std::string text(16480, 't');  // with its margin: beyond 16,639 - 170, within 16,639 - 100
  PutText(3, text.c_str());
  CloseOutputSlot(slot, 1);

  const auto q = testsupport::DecodeStoredPrintQueue(kClient, 0);
  ASSERT_TRUE(q.ok()) << q.Error();
  ASSERT_EQ(q.headers.size(), 2u);
  EXPECT_EQ(q.headers[0].headerLength, 164);
  EXPECT_EQ(q.headers[0].continuation, 1);
  EXPECT_EQ(q.chunks[0].size(), 170u) << "the header and the page start";
  EXPECT_EQ(q.headers[1].continuation, 0);
  EXPECT_EQ(q.OfTag(0xE4).size(), 1u);
  const auto texts = q.OfTag(0x04);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, text);
  EXPECT_EQ(q.records.back().line, "end of stream");
}

TEST_F(OutputSlotsTest, AResetAfterASplitStartsTheChainAgainFromItsHead) {
  SetAllocLimitForTesting(16639);
  int32_t slot = OpenQueue();
  FillChunks(slot, 2);
  ASSERT_NE(Stored(1101), "");
  ResetPrintQueue(slot);
  EXPECT_EQ(Stored(1100), "") << "the head no longer leads to the dropped pages";
  BeginPage("F99", 0, 0);
  PutEmptyGroup(1000);
  CloseOutputSlot(slot, 1);
  auto q = testsupport::DecodeStoredPrintQueue(kClient, 0);
  ASSERT_TRUE(q.ok()) << q.Error();
  EXPECT_EQ(q.chunks.size(), 1u);
  EXPECT_EQ(q.Lines(), (std::vector<std::string>{"page F99 0 0", "group 1000", "group end", "page end",
                                                 "end of stream"}));
  EXPECT_EQ(q.records[0].offset, 164u) << "no stray bytes before the first record";

  // Reset and closed empty: nothing of the dropped pages remains.
  slot = OpenQueue();
  FillChunks(slot, 1);
  ResetPrintQueue(slot);
  CloseOutputSlot(slot, 1);
  EXPECT_EQ(Stored(1100), "");
  EXPECT_EQ(ResetPrintQueue(slot), -1) << "closed";
}

TEST_F(OutputSlotsTest, EmptySlotRecordEmptiesTheHeadOfAPrintQueue) {
  SetAllocLimitForTesting(16639);
  int32_t slot = OpenQueue();
  FillChunks(slot, 2);
  ASSERT_EQ(OutputSlots[slot].chunk, 2);
  ASSERT_EQ(EmptySlotRecord(slot), 0);
  EXPECT_EQ(Stored(1100), "");
  EXPECT_NE(Stored(1101), "") << "no longer reached: the head is empty";
  // What is written next is a fresh queue of its own.
  BeginPage("F99", 0, 0);
  CloseOutputSlot(slot, 1);
  const auto q = testsupport::DecodeStoredPrintQueue(kClient, 0);
  ASSERT_TRUE(q.ok()) << q.Error();
  EXPECT_EQ(q.Lines(), (std::vector<std::string>{"page F99 0 0", "page end", "end of stream"}));
  EXPECT_EQ(EmptySlotRecord(slot), -1);
  EXPECT_EQ(EmptySlotRecord(9), -1);

  // Another kind empties its own record.
  uint32_t size = 8;
  AccessDB3(kFlatStore, 1010, const_cast<char*>("old page"), &size, kClient, 0);
  slot = OpenOutputSlot(kClient, kSlotResultsPage, 1010);
  EmptySlotRecord(slot);
  EXPECT_EQ(Stored(1010), "");
  EXPECT_EQ(OutputSlots[slot].writePosition, 100u);
}

TEST_F(OutputSlotsTest, TheTenthChunkFillingUpEndsTheProcess) {
  SetAllocLimitForTesting(16639);
  EXPECT_EXIT(
      {
        // The child stores through a connection of its own.
        RYLFLAT_Init_t init = testsupport::MakeInitRecord(store_.path());
        RYLFLAT_Init(&init);
        const int32_t slot = OpenQueue();
        FillChunks(slot, 10);
      },
      ::testing::ExitedWithCode(255), "");
  const auto messages = log_.Messages();
  ASSERT_EQ(messages.size(), 10u);
  EXPECT_EQ(messages[8], "ExtendPQ-1100-OK");
  EXPECT_EQ(messages[9], "ExtendPQ-1100-fail");
  EXPECT_NE(Stored(1108), "");
  EXPECT_EQ(Stored(1109), "") << "nothing more is stored";
}

TEST_F(OutputSlotsTest, PagesAndOtherBuffersGrowInsteadOfEndingTheProcess) {
  // An errors page far beyond its 24,000 bytes is stored whole, from its start
  // mark, with one NUL and no header, under key 1.
  const int32_t slot = OpenOutputSlot(1, kSlotErrorsPage, 1011);
  ASSERT_GE(slot, 0);
  OutputSlots[slot].savedDataStart = OutputSlots[slot].writePosition;
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "warning line " + std::to_string(i) + "\n";
  ASSERT_GT(text.size(), 60000u);
  for (size_t at = 0; at < text.size(); at += 1000) {
    const std::string piece = text.substr(at, 1000);
    ASSERT_EQ(AppendOutputBytes(slot, piece.data(), static_cast<uint32_t>(piece.size())), 0);
  }
  CloseOutputSlot(slot, 1);
  EXPECT_EQ(Stored(1011, 1), text + std::string(1, '\0'));

  // A buffer stored with a header keeps its 16-bit length: past 65,535
  // bytes its records are dropped and logged, and the process goes on.
  const int32_t barcode = OpenOutputSlot(kClient, kSlotBarcode, 1015);
  const std::string block(1000, 'b');
  int refused = 0;
  for (int i = 0; i < 70; ++i) refused += AppendOutputBytes(barcode, block.data(), 1000);
  EXPECT_EQ(refused, 5);
  EXPECT_LE(OutputSlots[barcode].writePosition, 65535u);
  CloseOutputSlot(barcode, 1);
  const std::string stored = Stored(1015);
  EXPECT_EQ(stored.size(), 65100u);
  EXPECT_EQ(stored.substr(96, 2), Le16(65100));
  EXPECT_EQ(log_.Messages(), std::vector<std::string>(5, "ExtendPQ-1015-fail"));
}

TEST_F(OutputSlotsTest, SlotsAreTakenLowestFirstUpToFour) {
  EXPECT_EQ(OpenOutputSlot(kClient, kSlotPrintQueue, 1100), 0);
  EXPECT_EQ(OpenOutputSlot(kClient, kSlotEfile, 1008), 1);
  EXPECT_EQ(OpenOutputSlot(kClient, kSlotResultsPage, 1010), 2);
  EXPECT_EQ(OpenOutputSlot(1, kSlotErrorsPage, 1011), 3);
  EXPECT_EQ(CurrentOutputSlot, 3);
  EXPECT_EQ(OpenOutputSlot(kClient, kSlotBarcode, 1015), -1);
  EXPECT_EQ(OutputSlots[1].capacity, 24000u);
  EXPECT_EQ(OutputSlots[0].capacity, 65535u);
  EXPECT_EQ(OutputSlots[0].writePosition, 164u);
  EXPECT_EQ(OutputSlots[1].writePosition, 100u);

  CloseOutputSlot(1, 1);
  const OutputSlot before[] = {OutputSlots[0], OutputSlots[1], OutputSlots[2], OutputSlots[3]};
  CurrentOutputSlot = 2;
  CloseOutputSlot(1, 1);  // already free
  EXPECT_EQ(CurrentOutputSlot, -1);
  EXPECT_EQ(std::memcmp(before, OutputSlots, sizeof before), 0);
  EXPECT_EQ(Stored(1008), "");
  EXPECT_EQ(OpenOutputSlot(kClient, kSlotEfile, 1009), 1) << "the freed slot is taken again";

  EXPECT_EQ(SelectOutputSlot(7), -1);
  EXPECT_EQ(CheckOutputSlot(-2, 1), 1);
  EXPECT_EQ(CheckOutputSlot(2, 1), 0);
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{"Too many print buffers", "Too many print buffers"}));
}

TEST_F(OutputSlotsTest, TransmissionsOfChannelsThreeAndFiveAreStoredWithoutHeader) {
  for (int32_t channel : {1, 3}) {
    FilingChannel = channel;
    const int32_t slot = OpenOutputSlot(kClient, kSlotEfile, 1008);
    OutputSlots[slot].savedDataStart = OutputSlots[slot].writePosition;
    AppendOutputBytes(slot, "ST*813*0001\r", 12);
    CloseOutputSlot(slot, 1);
    const std::string stored = Stored(1008);
    if (channel == 3) {
      EXPECT_EQ(stored, "ST*813*0001\r");
    } else {
      ASSERT_EQ(stored.size(), 112u);
      EXPECT_EQ(stored.substr(72, 2), Le16(100));
      EXPECT_EQ(stored.substr(100), "ST*813*0001\r");
    }
  }
}

TEST_F(OutputSlotsTest, WritersWithoutACurrentSlotWriteNothingAndLogOnce) {
  const int32_t slot = OpenQueue();
  ASSERT_EQ(slot, 0);
  // Mode 4 has no slot: nothing reaches slot 0.
  EXPECT_EQ(SetOutputMode(kModeMessages), -1);
  EXPECT_EQ(CurrentOutputSlot, -1);
  BeginPage("N99", 0, 0);
  EXPECT_EQ(OutputSlots[0].writePosition, 164u);
  EXPECT_EQ(log_.Messages(), std::vector<std::string>{"641"});

  // Mode 0 with no slot at all: every writer is refused with one line each.
  OutputMode = kModePrint;
  CurrentOutputSlot = -1;
  EndPage();
  PutAmountAlways(1, 5);
  PutText(2, "x");
  BeginGroup(3);
  EXPECT_EQ(AppendOutputBytes(-1, "x", 1), 1);
  EXPECT_EQ(OutputSlots[0].writePosition, 164u);
  EXPECT_EQ(log_.Messages().size(), 6u);

  EXPECT_EQ(SetOutputMode(kModePrint), 0) << "the person's print queue";
}

TEST_F(OutputSlotsTest, SelectingAPersonSelectsItsPrintQueue) {
  CoupleFlag = 1;
  const int32_t applicant = OpenQueue();
  SelectPerson(1);
  const int32_t spouse = OpenQueue();
  ASSERT_EQ(spouse, 1);
  SelectPerson(0);
  EXPECT_EQ(CurrentOutputSlot, applicant);
  SelectPerson(1);
  EXPECT_EQ(CurrentOutputSlot, spouse);
  PersonSlots[0].printQueueSlot = -1;
  SelectPerson(0);
  EXPECT_EQ(CurrentOutputSlot, -1);
}

// Buffers are emptied by clearing only what was written, and a closed slot's
// block is taken again by the next opening: whichever way a buffer was
// emptied, it holds only zeros, and a short queue written into it is stored
// exactly as from a fresh block.
TEST_F(OutputSlotsTest, AnEmptiedOrReusedBufferKeepsNothingOfWhatItHeld) {
  auto allZero = [](int32_t slot, uint32_t from) {
    const OutputSlot& s = OutputSlots[slot];
    for (uint32_t i = from; i < s.capacity; ++i)
      if (s.buffer[i] != 0) return false;
    return true;
  };
  auto writeShort = [this] {
    BeginPage("F99", 0, 0);
    PutText(3, "short");
  };
  SetAllocLimitForTesting(16639);
  int32_t slot = OpenQueue();
  ASSERT_TRUE(allZero(slot, 0));
  writeShort();
  CloseOutputSlot(slot, 1);
  const std::string fresh = Stored(1100);
  ASSERT_EQ(fresh.size(), 164u + 6 + 9 + 2);

  enum Way { kReopen, kEmptyRecord, kResetQueue, kReopenAfterChunks };
  for (Way way : {kReopen, kEmptyRecord, kResetQueue, kReopenAfterChunks}) {
    SCOPED_TRACE(way);
    const std::string long_text(3000, 'L');
    slot = OpenQueue();
    const uint8_t* block = OutputSlots[slot].buffer;
    if (way == kReopenAfterChunks) {
      FillChunks(slot, 2);
      ASSERT_TRUE(allZero(slot, OutputSlots[slot].writePosition)) << "a stored chunk is emptied whole";
    } else {
      BeginPage("S01", 0, 0);
      for (int i = 0; i < 4; ++i) PutText(4, long_text.c_str());
    }
    switch (way) {
      case kReopen:
      case kReopenAfterChunks:
        CloseOutputSlot(slot, 1);
        slot = OpenQueue();
        EXPECT_EQ(OutputSlots[slot].buffer, block) << "the closed slot's block is taken again";
        break;
      case kEmptyRecord: EmptySlotRecord(slot); break;
      case kResetQueue: ResetPrintQueue(slot); break;
    }
    ASSERT_TRUE(allZero(slot, 0));
    writeShort();
    CloseOutputSlot(slot, 1);
    EXPECT_EQ(Stored(1100), fresh);
  }

  // A page buffer that grew hands its first block back: it is clean too.
  SetAllocLimitForTesting(0);
  slot = OpenOutputSlot(kClient, kSlotResultsPage, 1010);
  const uint8_t* first = OutputSlots[slot].buffer;
  const std::string piece(1000, 'p');
  for (int i = 0; i < 30; ++i) ASSERT_EQ(AppendOutputBytes(slot, piece.data(), 1000), 0);
  ASSERT_GT(OutputSlots[slot].capacity, kPageBufferSize);
  CloseOutputSlot(slot, 0);
  slot = OpenOutputSlot(kClient, kSlotResultsPage, 1010);
  ASSERT_EQ(OutputSlots[slot].capacity, kPageBufferSize);
  EXPECT_EQ(OutputSlots[slot].buffer, first);
  EXPECT_TRUE(allZero(slot, 0));
}

TEST_F(OutputSlotsTest, ClearingReleasesWhatTheSlotsHold) {
  OpenQueue();
  OpenOutputSlot(kClient, kSlotResultsPage, 1010);
  ClearOutputSlots();
  EXPECT_EQ(CurrentOutputSlot, -1);
  for (const OutputSlot& s : OutputSlots) {
    EXPECT_EQ(s.clientNumber, 0u);
    EXPECT_EQ(s.buffer, nullptr);
  }
  EXPECT_EQ(Stored(1100), "");
}

}  // namespace
