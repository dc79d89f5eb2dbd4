// The page and field writers: the print records byte for byte, the boundary
// values of the amount forms, the page-code rule for zero, the text
// formatters and the output modes.
#include <gtest/gtest.h>

#include "common/yearparams.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "common/settings.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "tests/output/output_fixture.h"

namespace {

using outputtest::B;
using testsupport::Le16;
using testsupport::Le32;
using testsupport::Le64;

// Opens a queue and starts page S01, so each test writes into an open page of slot 0. Written runs
// a writer and returns the bytes it added, which the tests compare with records built by hand. A
// failed ASSERT in SetUp keeps the test body from running with an unusable slot.
class PageWriterTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    slot_ = OpenQueue();
    ASSERT_EQ(slot_, 0);
    BeginPage("S01", 0, 0);
  }
  int32_t slot_ = -1;
};

// A record is a tag byte, the field number in 16 bits and the value, low byte first. Field 5 with
// 100 is 02 05 00 64 00 00 00, seven bytes; the edge tests below count on that length.
std::string Amount32(uint16_t field, int32_t v) { return B("\x02") + Le16(field) + Le32(static_cast<uint32_t>(v)); }
// Tag 3 with an eight-byte value, 11 bytes in all.
std::string Amount64(uint16_t field, int64_t v) { return B("\x03") + Le16(field) + Le64(static_cast<uint64_t>(v)); }
// The text runs up to a closing zero byte, so its record is four bytes longer than the text.
std::string Text(uint16_t field, const std::string& t) { return B("\x04") + Le16(field) + t + std::string(1, '\0'); }

TEST_F(PageWriterTest, AmountsTakeTheThirtyTwoBitFormOnlyInsideItsRange) {
  // The short form covers -2147483646 to 2147483645, which is narrower than a 32-bit integer at
  // both ends: -2147483648 would fit but takes the long form. 1000000000000 lies between two
  // markers and is still an ordinary amount.
  const struct {
    int64_t amount;
    std::string bytes;
  } cases[] = {
      {2147483645LL, Amount32(9, 2147483645)},
      {2147483646LL, Amount64(9, 2147483646LL)},
      {-2147483646LL, Amount32(9, -2147483646)},
      {-2147483647LL, Amount64(9, -2147483647LL)},
      {-2147483648LL, Amount64(9, -2147483648LL)},
      {123456, Amount32(9, 123456)},
      {-5, Amount32(9, -5)},
      {0, Amount32(9, 0)},
      {999999999998LL, Amount64(9, 999999999998LL)},
      {1000000000000LL, Amount64(9, 1000000000000LL)},
      // The markers, either sign, are never written.
      {999999999999LL, ""},
      {-999999999999LL, ""},
      {1000000000001LL, ""},
      {-1000000000001LL, ""},
  };
  for (const auto& c : cases) {
    // Starts at -1, so a writer that returned nothing useful would show. A written amount comes
    // back unchanged, a marker as 0.
    int64_t result = -1;
    EXPECT_EQ(Written([&] { result = PutAmountAlways(9, c.amount); }), c.bytes) << c.amount;
    EXPECT_EQ(result, c.bytes.empty() ? 0 : c.amount) << c.amount;
  }
  // The record writer makes the same choice.
  std::string error;
  const auto records = testsupport::DecodeRecords(Bytes(slot_, 170), &error);
  EXPECT_EQ(error, "");
  // Of the 14 rows four are markers, which leaves 10 records; the page start is not among them, so
  // the offset above lies behind it.
  EXPECT_EQ(records.size(), 10u);
}

TEST_F(PageWriterTest, ZeroIsSkippedOnKAndCPagesExceptField51OfK01) {
  // The page code is compared with its case: "k01" is not a K page and writes its zero. Field 51
  // is an exception on K01 alone; on C01 it is skipped like the others.
  const struct {
    const char* page;
    uint16_t field;
    bool written;
  } cases[] = {
      {"S01", 1, true}, {"A22", 1, true}, {"K02", 1, false}, {"C10", 1, false},
      {"K01", 51, true}, {"K01", 52, false}, {"C01", 51, false}, {"k01", 1, true},
  };
  for (const auto& c : cases) {
    // Done outside Written, so the page start is not part of the compared bytes.
    BeginPage(c.page, 0, 0);
    EXPECT_EQ(Written([&] { PutAmountAlways(c.field, 0); }), c.written ? Amount32(c.field, 0) : "")
        << c.page << " " << c.field;
    // Other amounts are written on every page; PutAmount never writes zero.
    EXPECT_EQ(Written([&] { PutAmountAlways(c.field, 1); }), Amount32(c.field, 1));
    EXPECT_EQ(Written([&] { PutAmount(c.field, 0); }), "");
  }
}

TEST_F(PageWriterTest, AmountWritersSkipWhatTheirNamesSay) {
  // PutAmountFlags needs both a non-zero flag word and a non-zero amount; either one at zero
  // suppresses the record.
  EXPECT_EQ(Written([] { PutAmountFlags(4, -500, 0); }), "");
  EXPECT_EQ(Written([] { PutAmountFlags(4, 0, 2); }), "");
  EXPECT_EQ(Written([] { PutAmountFlags(4, -500, 2); }), Amount32(4, -500));
  EXPECT_EQ(Written([] { PutAmountIndexed(4, 0, 0, 3); }), Amount32(4, 0));
  EXPECT_EQ(Written([] { PutAmount2(5, 6, 0); }), "");
  EXPECT_EQ(Written([] { PutAmount2(5, 6, 700); }), Amount32(5, 700) + Amount32(6, 700));
  EXPECT_EQ(Written([] { PutAmount2Always(5, 6, 0); }), Amount32(5, 0) + Amount32(6, 0));
  // A zero amount holds back the text as well, so no label is left standing without its figure.
  EXPECT_EQ(Written([] { PutTextAndAmount(7, 8, "AB", 0); }), "");
  // The two letters go out as a code record, tag 7, which has no closing zero byte.
  EXPECT_EQ(Written([] { PutTextAndAmount(7, 8, "AB", 9); }), B("\x07") + Le16(7) + "AB" + Amount32(8, 9));
}

TEST_F(PageWriterTest, SmallNumbersMarksCodesAndGroups) {
  EXPECT_EQ(Written([] { PutSmallNumber(3, 0); }), "");
  EXPECT_EQ(Written([] { PutSmallNumberAlways(3, 0); }), B("\x08\x03\x00\x00\x00"));
  // The record has 16 bits for the number, so the high part is lost: 70000 is written as 4464.
  EXPECT_EQ(Written([] { PutSmallNumberFlags(3, 70000, 8); }), B("\x08\x03\x00") + Le16(70000 & 0xFFFF));
  EXPECT_EQ(Written([] { PutMark(300); }), B("\x06") + Le16(300));
  EXPECT_EQ(Written([] { PutMarkByOverride(3, 0, 0); }), "");
  EXPECT_EQ(PutMarkByOverride(3, 5000, 1), 1);
  EXPECT_EQ(Written([] { PutCodedValue(1, 2, 3); }), B("\x0B\x01\x00\x02\x00\x03\x00"));
  EXPECT_EQ(Written([] { PutCodedValue2(1, 2, 3); }), B("\x14\x01\x00\x02\x00\x03\x00"));
  // A code must be exactly two characters with no blank among them.
  for (const char* bad : {"A", "A ", " B", "ABC", ""})
    EXPECT_EQ(Written([&] { PutCode(1, bad); }), "") << "[" << bad << "]";
  // The literal is split because a hex escape takes in every hex digit after it; unsplit, A and B
  // would become part of \x00.
  EXPECT_EQ(Written([] { PutCode(1, "AB"); }), B("\x07\x01\x00" "AB"));
  // Two group starts in a row end the first; a group end is written even
  // when no group is open.
  EXPECT_EQ(Written([] {
              BeginGroup(10);
              BeginGroup(11);
              EndGroup(11);
              EndGroup(0);
            }),
            B("\x0E\x0A\x00\x00\x00\x0F\x0E\x0B\x00\x00\x00\x0F\x0F"));
  EXPECT_EQ(Written([] { PutEmptyGroup(1000); }), B("\x0E\xE8\x03\x00\x00\x0F"));
  // The closing of the last group must also reset the id, or the next BeginGroup would write an
  // end for a group that is no longer open.
  EXPECT_EQ(OpenGroupId, 0u);
}

TEST_F(PageWriterTest, PageStartsEndTheOpenPageAndKeepThePersonsPage) {
  EXPECT_EQ(Written([] { BeginPage("T20", 3, 4); }), B("\xEF\xE4T20\x03\x04"));
  EXPECT_STREQ(CurrentPageCode(), "T20");
  // S01 from SetUp is the first page, T20 the second.
  EXPECT_EQ(CurrentPageCount(), 2u);
  EXPECT_STREQ(OutputSlots[slot_].pageCode, "T20");
  // A second EndPage finds no open page and writes nothing, unlike EndGroup.
  EXPECT_EQ(Written([] {
              EndPage();
              EndPage();
            }),
            B("\xEF"));
  // The first argument picks between the two page codes: 1 takes A10, 0 takes S10. No page end
  // comes first here, because the calls above already closed T20. The third argument is 0, so
  // field 5 alone gets a code.
  EXPECT_EQ(Written([] { BeginFedOrQuePage(1, 5, 0, "S10", "A10", 2); }),
            B("\xE4" "A10\x00\x02\x07\x05\x00" "34"));
  // A10 is still open and is ended first; with both field numbers given, the same code goes to
  // fields 5 and 6.
  EXPECT_EQ(Written([] { BeginFedOrQuePage(0, 5, 6, "S10", "A10", 0); }),
            B("\xEF\xE4S10\x00\x00\x07\x05\x00" "14\x07\x06\x00" "14"));
}

TEST_F(PageWriterTest, APageStartWithTheQuitFlagSetEndsTheProcess) {
  QuitFlag = 1;
  // EXPECT_EXIT runs the call in a child process, so the exit does not take the other tests with
  // it. The flag has to be set before that.
  EXPECT_EXIT(BeginPage("S02", 0, 0), ::testing::ExitedWithCode(254), "");
}

TEST_F(PageWriterTest, TextsAndTheirFormatters) {
  // Both limits of the cents text are 11 characters long: 99999999.99 and -9999999.99. The limited
  // text is cut first and then loses its trailing blanks, so "AB  CD" cut to 4 gives "AB". The
  // spaced text accepts 47 characters, which become 93 with the separators, and refuses 48.
  const struct {
    const char* name;
    std::function<void()> write;
    std::string text;  // "" for nothing written
  } cases[] = {
      {"text", [] { PutText(2, "MAIN ST"); }, "MAIN ST"},
      {"empty text", [] { PutText(2, ""); }, ""},
      {"null text", [] { PutText(2, nullptr); }, ""},
      {"limited", [] { PutTextLimited(2, "AB  CD", 4); }, "AB"},
      {"limited blanks", [] { PutTextLimited(2, "    ", 4); }, ""},
      {"cents", [] { PutCentsText(2, 123456); }, "1234.56"},
      {"cents negative", [] { PutCentsText(2, -5); }, "-0.05"},
      {"cents zero", [] { PutCentsText(2, 0); }, ""},
      {"cents highest", [] { PutCentsText(2, 9999999999LL); }, "99999999.99"},
      {"cents too high", [] { PutCentsText(2, 10000000000LL); }, ""},
      {"cents lowest", [] { PutCentsText(2, -999999999LL); }, "-9999999.99"},
      {"cents too low", [] { PutCentsText(2, -1000000000LL); }, ""},
      {"cents marker", [] { PutCentsText(2, 999999999999LL); }, ""},
      {"decimal", [] { PutDecimal(2, 0.25); }, "0.250"},
      {"decimal whole", [] { PutDecimal(2, 3); }, "3.0"},
      {"decimal half", [] { PutDecimal(2, 1.5); }, "1.50"},
      {"decimal small", [] { PutDecimal(2, 0.12345678); }, "0.12345678"},
      {"decimal negative", [] { PutDecimal(2, -19999999999.5); }, "-19999999999.50"},
      {"decimal limit", [] { PutDecimal(2, 2e10); }, ""},
      {"decimal negative limit", [] { PutDecimal(2, -2e10); }, ""},
      {"decimal huge negative", [] { PutDecimal(2, -1e300); }, ""},
      {"decimal infinite", [] { PutDecimal(2, -std::numeric_limits<double>::infinity()); }, ""},
      {"decimal not a number", [] { PutDecimal(2, std::nan("")); }, ""},
      {"spaced", [] { PutSpacedText(2, "ABC", '-'); }, "A-B-C"},
      {"spaced 47", [] { PutSpacedText(2, std::string(47, 'x').c_str(), ' '); },
       [] {
         // Builds the expected text of 47 letters with 46 blanks between them; the lambda is
         // called on the spot to give the row its value.
         std::string s = "x";
         for (int i = 1; i < 47; ++i) s += " x";
         return s;
       }()},
      {"spaced 48", [] { PutSpacedText(2, std::string(48, 'x').c_str(), ' '); }, ""},
      {"markup", [] { PutMarkupNumber(2, 5); }, "|M5"},
      {"markup zero", [] { PutMarkupNumber(2, 0); }, ""},
      {"symbol", [] { PutFixedSymbol(2); }, "\x91"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written(c.write), c.text.empty() ? "" : Text(2, c.text)) << c.name;
  }
}

TEST_F(PageWriterTest, SinTextsTakeTheFormOfTheReturn) {
  // The text must be 11 characters long. Whatever stands at the two separator places is replaced,
  // by a hyphen for jurisdiction 0 and a blank for 1, so "046x454y286" comes out in the normal
  // form. All nines or all zeros write nothing.
  const struct {
    const char* sin;
    int32_t jurisdiction;
    const char* text;  // nullptr: nothing
  } cases[] = {
      {"046-454-286", 0, "046-454-286"}, {"046 454 286", 0, "046-454-286"}, {"046x454y286", 0, "046-454-286"},
      {"046-454-286", 1, "046 454 286"}, {"999-999-999", 0, nullptr},       {"000-000-000", 1, nullptr},
      {"046-454-28", 0, nullptr},        {"046-454-2867", 0, nullptr},      {"", 0, nullptr},
  };
  for (const auto& c : cases) {
    // PutSinText takes the jurisdiction from this global, not from an argument, so it is set
    // before each row.
    ReturnJurisdiction = c.jurisdiction;
    EXPECT_EQ(Written([&] { PutSinText(2, c.sin); }), c.text ? Text(2, c.text) : "") << c.sin;
  }
}

TEST_F(PageWriterTest, DatesAndCertificationNumbers) {
  PersonSlots[0].IdTexts[44] = "15-04-2006";
  EXPECT_EQ(Written([] { PutDateOrToday(2); }), Text(2, "15-04-2006"));
  // One character short of a full date, so it is not used and the setup's choice decides.
  PersonSlots[0].IdTexts[44] = "5-04-2006";
  EXPECT_EQ(Written([] { PutDateOrToday(2); }), "") << "the setup's choice '2' leaves it empty";
  TitlesValueChar = '1';
  // The expected text is constant, so today's date must be a fixed one in these tests.
  EXPECT_EQ(Written([] { PutDateOrToday(2); }), Text(2, "01-03-2006"));

  std::strcpy(QuebecCertification2005, "QC0000001");
  std::strcpy(FederalCertification2005, "RC0000002");
  InitYearParameters(TaxYear);
  EXPECT_EQ(Written([] { PutCertificationNumber(7000, 1); }), Text(7000, "QC0000001"));
  EXPECT_EQ(Written([] { PutCertificationNumber(7000, 0); }), Text(7000, "RC0000002"));
  InitYearParameters(2007);
  // For a year without a number the record is still written, with nine blanks as its text.
  EXPECT_EQ(Written([] { PutCertificationNumber(7000, 0); }), Text(7000, "         "));
  // These globals outlive the test: the numbers are emptied and the year parameters set back, so
  // later tests do not run with those of 2007.
  QuebecCertification2005[0] = FederalCertification2005[0] = 0;
  InitYearParameters(2005);
}

TEST_F(PageWriterTest, EachModeTakesOnlyItsOutput) {
  // Web modes: amounts go to the results store (which returns them), texts,
  // codes, marks and groups nowhere; pages still start in the current slot.
  // Mode 1: amounts go to the transmission (here none is open, so nothing
  // is stored; the whole dollars are returned) and pages leave no record.
  for (int32_t mode : {kModeWebFirst, kModeWebSecond, kModeErrorsPage, kModeX12}) {
    OutputMode = mode;  // keeps the print queue current
    int64_t amount = 0;
    const std::string bytes = Written([&] {
      amount = PutAmountAlways(3, 250);
      PutText(4, "x");
      PutCode(5, "AB");
      PutMark(6);
      PutSmallNumberAlways(7, 1);
      BeginGroup(8);
      EndGroup(8);
      PutCodedValue(9, 1, 1);
    });
    EXPECT_EQ(bytes, "") << mode;
    // The same 250 cents come back as 250 from the web modes, as 200 from the transmission, which
    // keeps whole dollars, and as 0 from the errors page.
    EXPECT_EQ(amount, mode == kModeWebFirst || mode == kModeWebSecond ? 250 : mode == kModeX12 ? 200 : 0) << mode;
    if (mode == kModeX12) {
      // No record is written in this mode, but the page code and count still move on, so code that
      // asks for the current page gets the right answer.
      const uint32_t pages = CurrentPageCount();
      EXPECT_EQ(Written([] { BeginPage("S02", 0, 0); }), "");
      EXPECT_STREQ(CurrentPageCode(), "S02");
      EXPECT_EQ(CurrentPageCount(), pages + 1);
      EXPECT_EQ(Written([] { EndPage(); }), "");
      continue;
    }
    // The page end comes first in each round, because S01 or the S02 of the round before is still
    // open.
    EXPECT_EQ(Written([] { BeginPage("S02", 0, 0); }), B("\xEF\xE4S02\x00\x00")) << mode;
  }
}

// A record goes in where it stands when the margin it asks for still fits,
// and after room is made when it does not: the same bytes either way.
TEST_F(PageWriterTest, RecordsAtTheEdgeOfTheBuffer) {
  OutputSlot& s = OutputSlots[slot_];
  const uint32_t capacity = s.capacity;
  // The bytes beyond the write position are zero: moving it on keeps them so.
  s.writePosition = capacity - 26;  // the amount record's margin, exactly
  EXPECT_EQ(Written([] { PutAmount(5, 100); }), Amount32(5, 100));
  EXPECT_EQ(s.writePosition, capacity - 19);
  EXPECT_EQ(s.chunk, 0);

  s.writePosition = capacity - 25;  // one byte short
  // Written is not used here: the record lands in a new chunk, so its bytes are read back from
  // just before the new write position.
  PutAmount(6, -7);
  EXPECT_EQ(s.chunk, 1);
  // The position is unsigned, and subtracting 7 from a smaller value would wrap round to a huge
  // offset.
  ASSERT_GE(s.writePosition, 7u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.buffer) + s.writePosition - 7, 7), Amount32(6, -7));

  // A text record the same way: its margin is its length and 32.
  s.writePosition = s.capacity - 35;
  EXPECT_EQ(Written([] { PutText(7, "abc"); }), Text(7, "abc"));
  s.writePosition = s.capacity - 34;
  const uint8_t chunk = s.chunk;
  PutText(8, "abc");
  EXPECT_EQ(s.chunk, chunk + 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.buffer) + s.writePosition - 7, 7), Text(8, "abc"));
}

// Each fixed-size record, one byte short of its margin: room is made first
// and the record then holds the same bytes as one written in place.
TEST_F(PageWriterTest, EveryFixedRecordIsTheSameAfterRoomIsMade) {
  // The margins belong to the writers and do not follow from the record sizes: a mark has three
  // bytes and asks for 22. Numbers such as 0x0102 have two different bytes, so a swapped byte
  // order would show.
  const struct {
    const char* name;
    uint32_t margin;
    std::function<void()> write;
    std::string bytes;
  } cases[] = {
      {"amount64", 26, [] { PutAmount(5, -3000000000LL); }, Amount64(5, -3000000000LL)},
      {"small number", 24, [] { PutSmallNumber(6, 0x1234); }, B("\x08\x06\x00\x34\x12")},
      {"mark", 22, [] { PutMark(0x0102); }, B("\x06\x02\x01")},
      {"code", 24, [] { PutCode(7, "XY"); }, B("\x07\x07\x00" "XY")},
      {"coded", 27, [] { PutCodedValue(8, 0x0201, 0x0403); }, B("\x0B\x08\x00\x01\x02\x03\x04")},
  };
  OutputSlot& s = OutputSlots[slot_];
  for (const auto& c : cases) {
    // The record is first written in place as the reference, then again from the edge.
    EXPECT_EQ(Written(c.write), c.bytes) << c.name;
    const uint8_t chunk = s.chunk;
    // For the mark this leaves 21 bytes, one fewer than it asks for.
    s.writePosition = s.capacity - (c.margin - 1);
    c.write();
    EXPECT_EQ(s.chunk, chunk + 1) << c.name;
    ASSERT_GE(s.writePosition, c.bytes.size()) << c.name;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.buffer) + s.writePosition - c.bytes.size(), c.bytes.size()),
              c.bytes)
        << c.name;
  }
}

TEST_F(PageWriterTest, AWriterThatCannotMakeRoomDropsItsRecord) {
  // A text longer than any chunk is dropped without splitting the queue.
  const std::string huge(70000, 't');
  // The return value is checked inside the lambda, because Written hands back only the bytes.
  EXPECT_EQ(Written([&] { EXPECT_EQ(PutText(1, huge.c_str()), 0u); }), "");
  EXPECT_EQ(OutputSlots[slot_].chunk, 0);
  // A page buffer grows for a long text of its own.
  CloseOutputSlot(slot_, 0);
  // A buffer of this kind grows instead of being split into chunks, so the 70,000 bytes that the
  // queue refused fit here.
  const int32_t page = OpenOutputSlot(1, kSlotErrorsPage, 1011);
  ASSERT_EQ(AppendOutputBytes(page, huge.data(), static_cast<uint32_t>(huge.size())), 0);
  // The write position of such a buffer starts at 100, so it ends at 70,100.
  EXPECT_EQ(OutputSlots[page].writePosition, 100u + huge.size());
}

}  // namespace
