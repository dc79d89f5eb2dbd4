// The X12 writer class through its virtual operations, its own emission
// (the document's edit records, the listing writer, its stream) and the
// pages of output mode 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "output/efile/fixedrecord.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/efile/x12writer.h"
#include "tests/output/efile/efile_fixture.h"

namespace efiletest {
namespace {

using Strings = std::vector<std::string>;

class X12WriterTest : public EfileTest {
 protected:
  cFormWriter& Writer() { return *PersonSlots[0].clientCtx->x12Writer; }
};

TEST_F(X12WriterTest, TheEfileSlotGivesTheContextItsWriter) {
  cClientCtx* ctx = PersonSlots[0].clientCtx;
  auto* w = dynamic_cast<cX12Writer*>(ctx->x12Writer);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Federal());
  EXPECT_EQ(ActiveFormWriter(), w) << "mode 1 uses the X12 writer";
  ClearOutputSlots();
  OpenSlots(1009);
  w = dynamic_cast<cX12Writer*>(ctx->x12Writer);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->Federal());
}

TEST_F(X12WriterTest, EachOperationInSlotOrder) {
  cFormWriter& w = Writer();
  int32_t& refused = PersonSlots[0].EfileReasons[0][kEfileReasonNegativeAmount];
  // The bar-code slot beside the e-file slot, which stays current.
  const int32_t barcode = OpenOutputSlot(kClient, kSlotBarcode, 1015);
  SelectOutputSlot(EfileOutputSlot);
  cFixedRecord record(barcode, 0);
  record.WriteIdentRecord();
  const auto segments = SegmentsOf([&] {
    w.BeginGroup(5);
    w.EndGroup(5);
    EXPECT_EQ(w.PutAmountPair(45, 46, 500), 500);
    EXPECT_EQ(w.PutAmount(45, 7654321), 7654300);
    EXPECT_EQ(w.PutAmount(45, -500), 0);
    EXPECT_EQ(w.PutAmountIf(45, -500, 0), 0);
    EXPECT_EQ(w.PutAmountIf(45, 0, kFlagNegativeAllowed), 0);
    EXPECT_EQ(w.PutAmountIf(45, -500, kFlagNegativeAllowed), -500);
    EXPECT_EQ(w.PutAmountEx(45, 7, kFlagWholeNumber | kFlagWidth2, 99), 7);
    EXPECT_EQ(w.PutAmountEx(45, 100, kFlagWholeNumber | kFlagWidth2, 0), 0);
    EXPECT_EQ(w.PutText(45, "x", 0), 0u);
    EXPECT_EQ(w.PutInt(46, 3), 3);
    w.PutDouble(47, 2.5);
    w.PutMark(48);
    w.PutCode(49, "AB");
    w.PutCoded(49, 1, 2);
    w.PutCoded2(49, 1, 2);
    w.PutSIN(50, "046 454 286", '-');
  });
  EXPECT_EQ(segments, (Strings{"TIA*045*5", "TIA*045*76543", "TIA*045*-5", "TIA*045**07", "TIA*046**3",
                               "TIA*048**1"}));
  EXPECT_EQ(refused, 1) << "through the context's federal reasons";
  EXPECT_EQ(log_.Messages(), Strings{"538"});
  EXPECT_EQ(record.Items(), "455-4576543-45&5-457-463-481-");
  record.SetSuspended(true);
  w.PutAmount(45, 500);
  EXPECT_EQ(record.Items(), "455-4576543-45&5-457-463-481-") << "a suspended record takes nothing";

  // The state is the prefix text.
  static const char kPrefix[] = "Q";
  const uintptr_t before = w.GetState();
  EXPECT_EQ(before, reinterpret_cast<uintptr_t>(TiaCodePrefix));
  EXPECT_EQ(w.SetState(reinterpret_cast<uintptr_t>(kPrefix)), before);
  EXPECT_EQ(w.GetState(), reinterpret_cast<uintptr_t>(kPrefix));
  EXPECT_STREQ(TiaCodePrefix, "Q");
  // Unlike MakeTiaCode, the writer keeps the prefix while no channel is set.
  FilingChannel = 0;
  EXPECT_EQ(SegmentsOf([&] {
              w.PutAmount(45, 500);
              PutTiaAmount(45, 500, 0);
              w.PutAmount(45, 500);
            }),
            (Strings{"TIA*Q045*5", "TIA*045*5", "TIA*Q045*5"}));
  w.SetState(reinterpret_cast<uintptr_t>(""));
}

TEST_F(X12WriterTest, SegmentsAndTiaTexts) {
  cFormWriter& w = Writer();
  cTiaPrefix p('P');
  const char* dtm[] = {"197", "20051105", "", ""};
  EXPECT_EQ(SegmentsOf([&] {
              EXPECT_EQ(w.WriteSegment(kSegDTM, dtm, 4), 0);
              const char* hostile[] = {"A*B", "x\ry"};
              EXPECT_EQ(w.WriteSegment(kSegN1, hostile, 2), 0);
              EXPECT_EQ(w.WriteSegment(kX12SegmentIds, dtm, 1), 1);
              EXPECT_TRUE(w.WriteTiaText("C1", "ab*cdef", 5));
              EXPECT_FALSE(w.WriteTiaText("C1", "abc", 0)) << "size 0 writes nothing";
              EXPECT_FALSE(w.WriteTiaText("C1", "", 5));
              EXPECT_EQ(w.WriteTiaNumber("N", 12, "x"), 12);
              EXPECT_EQ(w.WriteTiaNonZero("N", 0, "x"), 0);
            }),
            (Strings{"DTM*197*20051105", "N1*A B*X Y", "TIA*PC1**AB C", "TIA*PN*12*X"}));
  // The writer's character rule, on a Quebec writer (no upper-casing).
  cX12Writer quebec(PersonSlots[0].clientCtx, false);
  EXPECT_EQ(SegmentsOf([&] { quebec.WriteTiaText("T", "a^b`c:d\x7F\xA8\xAD\xB4\xE9\x01!", 100); }),
            Strings{"TIA*PT**a b c d    \xE9 !"});
}

TEST_F(X12WriterTest, ItsOwnEmissionReadsTheDocumentAndListsThroughTheRecordWriter) {
  testsupport::StreamBuilder b;
  b.Item(9998, "35").Item(12002, "3").Item(9999, "");
  EditRecord(b, 1, 2, kEditReplace, "REF*ZZ*NEW");
  EditRecord(b, 4, 1, kEditDelete, "");  // the Quebec transmission's
  LoadClientData(b.Bytes(), {19, 19, 35});
  FilingChannel = 4;
  ListX12Segments = 1;
  // The caller reads its document: the records are read without moving it.
  cClientDoc& doc = *document_;
  ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
  const uint32_t start = doc.SectionStart();
  const int32_t business = doc.SectionIntegers()[0];
  cFormWriter& w = Writer();
  const char* one[] = {"1"};
  const char* two[] = {"2"};
  w.WriteSegment(kSegDTM, one, 1);
  w.WriteSegment(kSegDTM, two, 1);
  EXPECT_EQ(doc.SectionStart(), start);
  EXPECT_EQ(doc.SectionIntegers()[0], business);
  EXPECT_EQ(doc.FrameCount(), 1);
  EXPECT_EQ(Segments(), (Strings{"DTM*1", "REF*ZZ*NEW"}));
  EXPECT_EQ(X12SegmentCount, 2u);
  EXPECT_EQ(DeletedSegmentCount, 1u);
  EXPECT_EQ(TransmissionByteCount(0), 0u) << "the class keeps no byte count";
  EXPECT_EQ(Listing(), (Strings{"number 2 1", "text 1 \"DTM*1\"", "text 10 \"DTM*2\"", "code 3 BN", "number 2 2",
                                "text 11 \"REF*ZZ*NEW\"", "code 3 BO"}));
}

// An amount's segment, composed by hand, still meets the edit records aimed
// at it, the listing and the general composer for a prefix it cannot take
// as it is, as any segment does.
TEST_F(X12WriterTest, AnAmountGoesThroughTheEditRecordsAndTheListing) {
  testsupport::StreamBuilder b;
  EditRecord(b, 1, 2, kEditReplace, "TIA*045*9");
  LoadClientData(b.Bytes(), {19});
  FilingChannel = 4;
  cFormWriter& w = Writer();
  w.PutAmount(44, 300);
  w.PutAmount(45, 500);
  {
    cTiaPrefix lower('q');
    w.PutAmount(46, 700);
  }
  EXPECT_EQ(Segments(), (Strings{"TIA*044*3", "TIA*045*9", "TIA*Q046*7"}));
  EXPECT_EQ(X12SegmentCount, 3u);
  EXPECT_EQ(DeletedSegmentCount, 1u);

  ClearOutputSlots();
  OpenSlots(1008);
  ListX12Segments = 1;
  Writer().PutAmount(47, 900);
  EXPECT_EQ(Segments(), Strings{"TIA*047*9"});
  // Numbered on from the three segments before: nothing started the count
  // again.
  EXPECT_EQ(Listing(), (Strings{"number 2 4", "text 1 \"TIA*047*9\""}));
}

// Without a listing the stored copy is made on the stack for a composed
// segment; an edit record's text may be longer than any composed one and
// is stored whole, converted alike.
TEST_F(X12WriterTest, AnEditRecordLongerThanAnyComposedSegmentIsStoredWhole) {
  testsupport::StreamBuilder b;
  const std::string text = "REF*ZZ*" + std::string(300, 'q');
  EditRecord(b, 1, 1, kEditReplace, text);
  LoadClientData(b.Bytes(), {19});
  FilingChannel = 4;
  const char* one[] = {"1"};
  Writer().WriteSegment(kSegDTM, one, 1);
  EXPECT_EQ(Segments(), Strings{"REF*ZZ*" + std::string(300, 'Q')});
}

TEST_F(X12WriterTest, ASegmentItsStreamCannotTakeFailsTheTransmission) {
  cFormWriter& w = Writer();
  SetAllocLimitForTesting(kPageBufferSize);
  OutputSlot& s = OutputSlots[EfileOutputSlot];
  s.writePosition = s.capacity - 10;
  const char* e[] = {"197", "20051105"};
  EXPECT_EQ(w.WriteSegment(kSegDTM, e, 2), 1);
  EXPECT_EQ(X12StoreFailed, 1);
  EXPECT_EQ(X12SegmentCount, 0u);
  EXPECT_EQ(s.writePosition, s.capacity - 10);
}

TEST_F(X12WriterTest, PagesLeaveNoRecordInATransmission) {
  cFormWriter& w = Writer();
  const uint32_t pages = CurrentPageCount();
  EXPECT_EQ(Transmission(), "");
  BeginPage("T01", 0, 0);
  EXPECT_STREQ(CurrentPageCode(), "T01");
  EXPECT_EQ(CurrentPageCount(), pages + 1);
  EXPECT_STREQ(OutputSlots[EfileOutputSlot].pageCode, "T01");
  BeginPage("T02", 0, 0);
  EndPage();
  EXPECT_EQ(OutputSlots[EfileOutputSlot].pageCode[0], 0);
  w.BeginPage("S02", 1, 2);
  EXPECT_STREQ(OutputSlots[EfileOutputSlot].pageCode, "S02");
  w.EndPage();
  EXPECT_EQ(OutputSlots[EfileOutputSlot].pageCode[0], 0);
  EXPECT_EQ(Transmission(), "");
  PutAmount(45, 500);
  EXPECT_EQ(Transmission(), "TIA*045*5\r");
}

}  // namespace
}  // namespace efiletest
