// The X12 segment grammar, the element guard, the builder, the deferred
// segment and the emission with its edit records, conversion, listing and
// byte counts, read back from the e-file slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/textbuf.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/output/efile/x12_checker.h"

namespace efiletest {
namespace {

using Strings = std::vector<std::string>;

// The federal transmission is stored upper-cased.
std::string Up(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

class X12SegmentTest : public EfileTest {
 protected:
  // Writes segment id of the elements through the list form.
  int32_t Write(int32_t id, const Strings& elements) {
    std::vector<const char*> list;
    for (const auto& e : elements) list.push_back(e.c_str());
    return WriteX12SegmentList(id, list.data(), static_cast<uint32_t>(list.size()));
  }
};

TEST_F(X12SegmentTest, TheGrammarComesOutByteForByte) {
  const std::string a60(60, 'a');
  const std::string b150(150, 'b');
  const std::string c195(195, 'c');
  const std::string b136(136, 'b');
  struct Case {
    const char* name;
    int32_t id;
    Strings elements;
    std::string expected;
    Strings log;
  } cases[] = {
      {"inner empty element kept", kSegTIA, {"A12", "", "x"}, "TIA*A12**x", {}},
      {"trailing empty element dropped", kSegTIA, {"A12", "5", ""}, "TIA*A12*5", {}},
      {"two trailing empty elements", kSegTIA, {"A12", "", ""}, "TIA*A12", {}},
      {"empty first element", kSegSE, {"", "x"}, "SE**x", {}},
      {"leading blanks dropped, trailing kept", kSegN3, {"  MAIN ST ", "   "}, "N3*MAIN ST ", {}},
      {"ISA keeps its blanks", kSegISA, {"00", "          ", "ZZ"}, "ISA*00*          *ZZ", {}},
      // Left empty, not left out: the short element keeps its place.
      {"over 200 characters", kSegTIA, {a60, b150, "x"}, "TIA*" + a60 + "**x",
       {"X12 element too long, left empty: TIA02"}},
      {"a segment reaches 201 characters", kSegTIA, {c195, "x", "y"}, "TIA*" + c195 + "*x",
       {"X12 element too long, left empty: TIA03"}},
      // The limit counts the element without its leading blanks, to the
      // character; a full segment takes no character more after empty ones.
      {"leading blanks are not counted", kSegTIA, {a60, "    " + b136}, "TIA*" + a60 + "*" + b136, {}},
      {"one character past the limit", kSegTIA, {a60, b136 + "b", "x"}, "TIA*" + a60 + "**x",
       {"X12 element too long, left empty: TIA02"}},
      {"nothing fits a full segment", kSegTIA, {c195, "x", "", "y"}, "TIA*" + c195 + "*x",
       {"X12 element too long, left empty: TIA04"}},
      {"17 elements at most", kSegTIA,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18"},
       "TIA*1*2*3*4*5*6*7*8*9*10*11*12*13*14*15*16*17", {}},
  };
  for (const auto& c : cases) {
    const size_t logged = log_.Messages().size();
    EXPECT_EQ(SegmentsOf([&] { EXPECT_EQ(Write(c.id, c.elements), 0) << c.name; }), Strings{Up(c.expected)}) << c.name;
    const auto messages = log_.Messages();
    EXPECT_EQ(Strings(messages.begin() + static_cast<long>(logged), messages.end()), c.log) << c.name;
  }
  EXPECT_EQ(("TIA*" + c195 + "*x").size(), 201u);
  // The variadic form, and the terminator after every segment.
  const auto before = Transmission().size();
  WriteX12Segment(kSegDTM, "197", "20051105", nullptr);
  EXPECT_EQ(Transmission().substr(before), "DTM*197*20051105\r");
  EXPECT_EQ(X12SegmentCount, std::size(cases) + 1);
}

TEST_F(X12SegmentTest, NothingIsWrittenOutsideModeOneOrForAnUnknownSegment) {
  SetOutputMode(kModePrint);
  const std::string queue = Bytes(queue_, kFirstHeaderRoom);
  EXPECT_EQ(WriteX12Segment(kSegTIA, "A12", "5", nullptr), 1);
  EXPECT_EQ(log_.Messages(), Strings{"506"});
  EXPECT_EQ(Bytes(queue_, kFirstHeaderRoom), queue);
  SetOutputMode(kModeX12);
  EXPECT_EQ(WriteX12Segment(kX12SegmentIds, "x", nullptr), 1);
  EXPECT_EQ(WriteX12Segment(-1, "x", nullptr), 1);
  EXPECT_EQ(Transmission(), "");
  EXPECT_EQ(X12SegmentCount, 0u);
}

TEST_F(X12SegmentTest, HostileElementsLeaveNoDelimiterAndNoExtraSegment) {
  const struct {
    std::string element;
    std::string written;
  } cases[] = {
      {"A*B", "A B"},
      {"x:y", "x y"},
      {"a\rREF*VU*X", "a REF VU X"},
      {"a\nb", "a b"},
      {"a\r\nN1*XX", "a  N1 XX"},
      {std::string("a\0REF*VU*X", 10), "a"},  // a text ends at its NUL
      {"\x01\x1F\t", ""},                        // blanks, then trimmed away
      {"*lead", "lead"},                         // guarded before trimming
      {"\xE9t\xE9", "\xC9T\xC9"},                // not delimiters: kept (and upper-cased)
  };
  size_t written = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(SegmentsOf([&] { WriteX12Segment(kSegTIA, "A1", c.element.c_str(), "z", nullptr); }),
              Strings{Up("TIA*A1*" + c.written + "*z")})
        << c.element;
    ++written;
  }
  // The builder's texts go through the same guard.
  cX12Segment b(kSegMSG, true);
  b.AddText("  hello*world:\r\nREF*VU*1");
  EXPECT_EQ(SegmentsOf([&] { EmitX12Segment(&X12SegmentCount, b.Text(), kEmitStore); }),
            Strings{"MSG*HELLO WORLD   REF VU 1"});
  ++written;
  // ISA16 alone keeps its ":".
  EXPECT_EQ(SegmentsOf([&] { WriteX12Segment(kSegISA, "a:b", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                             "", ":", nullptr); }),
            Strings{"ISA*A B***************:"});
  ++written;
  const auto x = x12check::ReadSegments(Transmission());
  ASSERT_TRUE(x.ok()) << x.error;
  EXPECT_EQ(x.segments.size(), written);
  EXPECT_EQ(X12SegmentCount, written);
}

TEST_F(X12SegmentTest, TheBuilderAddsElementsOneByOne) {
  {
    // A prefix letter goes after the first separator; zero through
    // AddInt64 adds nothing, not even a separator.
    cTiaPrefix p('P');
    cX12Segment b(kSegFGS, true);
    b.AddText("  12").AddInt64(0).AddText("x");
    EXPECT_STREQ(b.Text(), "FGS*P12*x");
  }
  {
    cX12Segment b(kSegTIA, false);
    b.AddText("  a").AddInt(0).AddInt64(-5).AddText(nullptr).AddInt(4294967295u);
    EXPECT_STREQ(b.Text(), "TIA*  a*0*-5*4294967295");
  }
  {
    // Without a letter the first separator stays open for one set later.
    cX12Segment b(kSegFGS, true);
    b.AddText("a");
    cTiaPrefix p('Q');
    b.AddText("b").AddText("c");
    EXPECT_STREQ(b.Text(), "FGS*a*Qb*c");
  }
  {
    // Trailing separators go; the buffer grows past 30 bytes in steps.
    cX12Segment empty(kSegREF, true);
    empty.AddText("").AddText("");
    EXPECT_STREQ(empty.Text(), "REF");
    cX12Segment b(kSegREF, true);
    const std::string longText(100, 'L');
    b.AddText("").AddText(longText.c_str()).AddText("");
    EXPECT_EQ(std::string(b.Text()), "REF**" + longText);
  }
  {
    // An unknown identifier gives an empty name; the first character is
    // never taken as a trailing separator.
    cX12Segment b(kX12SegmentIds, true);
    EXPECT_STREQ(b.Text(), "");
    b.AddText("");
    EXPECT_STREQ(b.Text(), "*");
  }
}

TEST_F(X12SegmentTest, PrefixScopesNestAndRestore) {
  EXPECT_STREQ(TiaCodePrefix, "");
  {
    cTiaPrefix p('P');
    EXPECT_STREQ(TiaCodePrefix, "P");
    EXPECT_EQ(X12PrefixLetter, 'P');
    {
      cTiaPrefix none(0);
      EXPECT_STREQ(TiaCodePrefix, "");
      EXPECT_EQ(X12PrefixLetter, 0);
      cTiaPrefix q('Q');
      EXPECT_STREQ(TiaCodePrefix, "Q");
    }
    EXPECT_STREQ(TiaCodePrefix, "P");
    EXPECT_EQ(X12PrefixLetter, 'P');
  }
  EXPECT_STREQ(TiaCodePrefix, "");
  EXPECT_EQ(X12PrefixLetter, 0);
}

TEST_F(X12SegmentTest, SpecialCharacters) {
  const std::string all = "%`~@#$^*()_+=;:\"\\!?><,|{}[]";
  ASSERT_EQ(all.size(), 27u);
  const struct {
    std::string text;
    const char* extra;
    int keepDigits;
    std::string blanked;
  } cases[] = {
      {all, nullptr, 1, std::string(27, ' ')},
      {"O'Brien-Smith & Co./Inc. 12", nullptr, 1, "O'Brien-Smith & Co./Inc. 12"},
      {"Unit 12", nullptr, 0, "Unit   "},
      {"a.b/c&d", "./", 1, "a b c&d"},
      // The extra characters of one call are not special in the next.
      {"a.b/c 1", nullptr, 1, "a.b/c 1"},
      // Only the first 15 characters of the extra text count.
      {"AP", "ABCDEFGHIJKLMNOP", 1, " P"},
      {"", "x", 0, ""},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    const bool had = text != c.blanked;
    EXPECT_EQ(HasSpecialChars(text.c_str(), c.extra, c.keepDigits), had) << c.text;
    BlankSpecialChars(text.data(), c.extra, c.keepDigits);
    EXPECT_EQ(text, c.blanked) << c.text;
    EXPECT_FALSE(HasSpecialChars(text.c_str(), c.extra, c.keepDigits)) << c.text;
  }
  char text[] = "A_B__C";
  UnderscoresToBlanks(text);
  EXPECT_STREQ(text, "A B  C");
  UnderscoresToBlanks(nullptr);
}

TEST_F(X12SegmentTest, APendingSegmentAppearsOnlyBeforeAMemberOfItsGroup) {
  {
    cPendingSegment group;
    group.Set("FGS*FX");
    cX12Segment none(kSegTIA, true);
    group.EmitWithNumber(none, 0);
    group.EmitWithText(none, "");
    group.EmitWithText(none, nullptr);
    group.Emit(nullptr);
    EXPECT_EQ(Transmission(), "") << "no member yet";
    cX12Segment tia(kSegTIA, true);
    tia.AddText("A1");
    group.EmitWithNumber(tia, 7);
    cX12Segment tia2(kSegTIA, true);
    tia2.AddText("A2");
    group.EmitWithText(tia2, "x");
    group.Emit("TIA*A3*1");
  }
  {
    cPendingSegment unused;
    unused.Set("FGS*FY");
    unused.Set("FGS*FZ");  // replaces the first; neither is written
  }
  cPendingSegment flushed;
  flushed.Set("FGS*FW");
  flushed.Flush();
  flushed.Flush();
  EXPECT_EQ(Segments(), (Strings{"FGS*FX", "TIA*A1*7", "TIA*A2*X", "TIA*A3*1", "FGS*FW"}));
  EXPECT_EQ(X12SegmentCount, 5u);
}

TEST_F(X12SegmentTest, EditRecordsInsertReplaceAndDelete) {
  testsupport::StreamBuilder b;
  EditRecord(b, 1, 2, kEditInsertBefore, "REF*ZZ*in_serted");
  // After the insertion, the segment written third is number 4.
  EditRecord(b, 1, 4, kEditReplace, "REF*ZZ*REPLACED");
  // The replaced segment still counts: the fourth one written is number 6.
  EditRecord(b, 1, 6, kEditDelete, "");
  EditRecord(b, 4, 1, kEditDelete, "");  // the Quebec transmission's
  LoadClientData(b.Bytes(), {19, 19, 19, 19});
  FilingChannel = 1;
  ListX12Segments = 1;
  for (const char* n : {"1", "2", "3", "4", "5", "6"}) WriteX12Segment(kSegDTM, n, nullptr);
  EXPECT_EQ(Segments(), (Strings{"DTM*1", "REF*ZZ*IN SERTED", "DTM*2", "REF*ZZ*REPLACED", "DTM*5", "DTM*6"}));
  EXPECT_EQ(X12SegmentCount, 6u);
  EXPECT_EQ(DeletedSegmentCount, 2u);
  EXPECT_EQ(TransmissionByteCount(0), Transmission().size());
  EXPECT_EQ(Listing(), (Strings{"number 2 1", "text 1 \"DTM*1\"",
                                "number 2 2", "text 11 \"REF*ZZ*IN SERTED\"", "code 3 BO",
                                "number 2 3", "text 1 \"DTM*2\"",
                                "text 10 \"DTM*3\"", "code 3 BN",
                                "number 2 4", "text 11 \"REF*ZZ*REPLACED\"", "code 3 BO",
                                "text 10 \"DTM*4\"", "code 3 BN",
                                "number 2 5", "text 1 \"DTM*5\"",
                                "number 2 6", "text 1 \"DTM*6\""}));
}

TEST_F(X12SegmentTest, TheQuebecTransmissionTakesItsOwnEditRecords) {
  testsupport::StreamBuilder b;
  EditRecord(b, 4, 1, kEditDelete, "");
  EditRecord(b, 1, 2, kEditDelete, "");  // the federal transmission's
  LoadClientData(b.Bytes(), {19, 19}, 1009);
  ReturnJurisdiction = 1;
  FilingChannel = 1;
  for (const char* n : {"1", "2"}) WriteX12Segment(kSegDTM, n, nullptr);
  EXPECT_EQ(Segments(), Strings{"DTM*2"});
  EXPECT_EQ(TransmissionByteCount(1), 6u);
  EXPECT_EQ(TransmissionByteCount(0), 0u);
}

TEST_F(X12SegmentTest, AnEditRecordIsOneSegmentWhateverItsText) {
  testsupport::StreamBuilder b;
  EditRecord(b, 1, 1, kEditReplace, "REF*VU*a\rREF*XX*b\n\x01");
  LoadClientData(b.Bytes(), {19});
  FilingChannel = 1;
  WriteX12Segment(kSegDTM, "1", nullptr);
  WriteX12Segment(kSegDTM, "2", nullptr);
  EXPECT_EQ(Segments(), (Strings{"REF*VU*AREF*XX*B", "DTM*2"}));
  const auto x = x12check::ReadSegments(Transmission());
  ASSERT_TRUE(x.ok()) << x.error;
  EXPECT_EQ(x.segments.size(), X12SegmentCount);
}

TEST_F(X12SegmentTest, EnvelopeSegmentsAreLeftOutOfTheNumberingOutsideChannelsOneAndFour) {
  testsupport::StreamBuilder b;
  EditRecord(b, 1, 1, kEditDelete, "");
  LoadClientData(b.Bytes(), {19});
  for (int32_t channel : {1, 2, 3, 4, 5}) {
    // As if ISA and GS were stored and counted out of the numbering.
    ResetX12Counters();
    X12SegmentCount = 2;
    EnvelopeSegmentCount = 2;
    FilingChannel = channel;
    const bool numbered = channel == 1 || channel == 4;
    EXPECT_EQ(SegmentsOf([] { WriteX12Segment(kSegST, "813", "0001", nullptr); }),
              numbered ? Strings{"ST*813*0001"} : Strings{})
        << channel;
  }
  // A correction below zero counts as such: the first segment, stored at
  // count 0 while the correction is -1, is number 2.
  testsupport::StreamBuilder second;
  EditRecord(second, 1, 2, kEditDelete, "");
  LoadClientData(second.Bytes(), {19});
  ResetX12Counters();
  FilingChannel = 2;
  EnvelopeSegmentCount = -1;
  EXPECT_EQ(SegmentsOf([] {
              WriteX12Segment(kSegST, "813", "0001", nullptr);
              WriteX12Segment(kSegDTM, "1", nullptr);
            }),
            Strings{"DTM*1"});
  EXPECT_EQ(DeletedSegmentCount, 1u);
}

// A person without edit records has each segment stored straight from its
// composition: the counts must move as they do through the emission.
TEST_F(X12SegmentTest, WithoutEditRecordsASegmentIsCountedAsThroughTheEmission) {
  for (int32_t channel : {0, 1, 2, 3, 4, 5}) {
    ResetX12Counters();
    X12SegmentCount = 2;
    EnvelopeSegmentCount = 2;
    FilingChannel = channel;
    const uint32_t bytes = TransmissionByteCount(0);
    EXPECT_EQ(SegmentsOf([] { EXPECT_EQ(WriteX12Segment(kSegDTM, "1", nullptr), 0); }), Strings{"DTM*1"})
        << channel;
    EXPECT_EQ(EnvelopeSegmentCount, channel == 1 || channel == 4 ? 0 : 2) << channel;
    EXPECT_EQ(X12SegmentCount, 3u) << channel;
    EXPECT_EQ(TransmissionByteCount(0), bytes + 6) << channel;
  }
  EXPECT_EQ(TransmissionByteCount(0), Transmission().size());
}

// A plain segment is stored without the conversion of the stored copy: it
// must be one that every conversion leaves as it is.
TEST_F(X12SegmentTest, APlainSegmentIsStoredAsEveryConversionWouldStoreIt) {
  char plain[] = "TIA*ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789*-*";
  for (int32_t jurisdiction : {0, 1}) {
    for (int32_t channel : {0, 1, 3}) {
      ReturnJurisdiction = jurisdiction;
      FilingChannel = channel;
      char copy[sizeof plain + 1];
      std::memcpy(copy, plain, sizeof plain);
      const Strings general = SegmentsOf([] {
        WriteX12Segment(kSegTIA, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "-", nullptr);
      });
      EXPECT_EQ(general, Strings{"TIA*ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789*-"});
      EXPECT_EQ(SegmentsOf([&] { WritePlainX12Segment(copy, sizeof plain - 2); }), general)
          << jurisdiction << " " << channel;
    }
  }
  for (int mode : {1, 2}) {
    char text[sizeof plain];
    std::memcpy(text, plain, sizeof plain);
    EXPECT_STREQ(ConvertText(text, mode), plain) << mode;
  }
}

TEST_F(X12SegmentTest, CopiesAreConvertedAndIdentificationTextsListedAsACode) {
  ListX12Segments = 1;
  FilingChannel = 3;
  WriteX12Segment(kSegREF, "VU", "abc", nullptr);
  WriteX12Segment(kSegN1, "TP", "\xE9mile", nullptr);
  EXPECT_EQ(Segments(), (Strings{"REF*VU*ABC", "N1*TP*\xC9MILE"}));
  EXPECT_EQ(Listing(), (Strings{"number 2 1", "code 1 BY", "number 2 2", "text 1 \"N1*TP*\\xC9MILE\""}));
  // Outside channels 1 to 5 the stored copy is upper-cased for code page 850.
  FilingChannel = 0;
  EXPECT_EQ(SegmentsOf([] { WriteX12Segment(kSegN1, "TP", "\xE9mile", nullptr); }), Strings{"N1*TP*\x90MILE"});
  EXPECT_EQ(Listing().back(), "text 1 \"N1*TP*\\xC9MILE\"");
}

TEST_F(X12SegmentTest, WithoutAListingTheStoredCopyIsConvertedAlike) {
  // Without a listing only the stored copy is made: it must come out as it
  // does beside a listing.
  ListX12Segments = 0;
  FilingChannel = 3;
  WriteX12Segment(kSegN1, "TP", "\xE9mile", nullptr);
  FilingChannel = 0;
  WriteX12Segment(kSegN1, "TP", "\xE9mile", nullptr);
  EXPECT_EQ(Segments(), (Strings{"N1*TP*\xC9MILE", "N1*TP*\x90MILE"}));
  EXPECT_TRUE(Listing().empty());
  ClearOutputSlots();
  OpenSlots(1009);
  ReturnJurisdiction = 1;
  WriteX12Segment(kSegMSG, "note\x7Fhere", nullptr);
  EXPECT_EQ(Segments(), (Strings{"MSG*note here"}));
}

TEST_F(X12SegmentTest, TheQuebecTransmissionKeepsItsCaseAndHidesItsAccessCode) {
  ClearOutputSlots();
  OpenSlots(1009);
  ReturnJurisdiction = 1;
  FilingChannel = 5;
  ListX12Segments = 1;
  WriteX12Segment(kSegREF, "BB", "s3cret", nullptr);
  WriteX12Segment(kSegMSG, "note\x7Fhere", nullptr);
  EXPECT_EQ(Segments(), (Strings{"REF*BB*s3cret", "MSG*note here"}));
  EXPECT_EQ(Listing(), (Strings{"number 2 1", "code 1 BY", "number 2 2", "text 1 \"MSG*note here\""}));
  EXPECT_EQ(TransmissionByteCount(1), Transmission().size());
}

TEST_F(X12SegmentTest, ASegmentThatCannotBeStoredFailsTheTransmission) {
  WriteX12Segment(kSegST, "813", "0001", nullptr);
  const std::string before = Transmission();
  const uint32_t bytes = TransmissionByteCount(0);
  SetAllocLimitForTesting(kPageBufferSize);
  const std::string huge = "MSG*" + std::string(30000, 'x');
  EXPECT_EQ(EmitX12Segment(&X12SegmentCount, huge.c_str(), kEmitStore), 0u);
  EXPECT_EQ(X12StoreFailed, 1);
  // Nothing after it is stored either, and nothing is counted.
  EXPECT_EQ(WriteX12Segment(kSegDTM, "1", nullptr), 1);
  EXPECT_EQ(Transmission(), before);
  EXPECT_EQ(X12SegmentCount, 1u);
  EXPECT_EQ(TransmissionByteCount(0), bytes);
  ResetX12Counters();
  EXPECT_EQ(WriteX12Segment(kSegDTM, "1", nullptr), 0) << "a new transmission starts clean";
}

}  // namespace
}  // namespace efiletest
