// The X12 813 envelope by channel, read back byte for byte and through the
// grammar checker: federal channel 3 and Quebec mode 5 as whole
// interchanges, the other channels as a bare transaction set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/settings.h"
#include "output/efile/envelope.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/output/efile/x12_checker.h"

namespace efiletest {
namespace {

using Strings = std::vector<std::string>;

constexpr char kSin[] = "046 454 286";  // a valid number

// Gives the tests one sender, filer, run date and SIN, so that whole transmissions can be written
// out as expected text.
class EnvelopeTest : public EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    // The batch number is a setting that outlives the test, so the whole array is kept here and
    // put back in TearDown.
    std::memcpy(savedBatchId_, BatchIdSetting, sizeof savedBatchId_);
    std::strcpy(FederalTransmitterId, "ABCDE");
    std::strcpy(QuebecSenderId, "QSEND");
    std::strcpy(BatchIdSetting, "BATCH12345");
    std::strcpy(StationCode, "AB12");
    std::strcpy(FilerNumberText, "33333");
    // Day, month, year: this becomes 051105 in ISA and 20051105 in GS. The time becomes 1432, or
    // 143207 in the Quebec GS, which keeps the seconds.
    std::strcpy(RunDateText, "05-11-2005");
    std::strcpy(RunTimeText, "14:32:07");
    TestTransmission = 0;
    EditionCode = 0;
    PersonSlots[0].IdTexts[kIdTextSin] = kSin;
  }

  void TearDown() override {
    for (char* text : {FederalTransmitterId, QuebecSenderId, StationCode}) text[0] = 0;
    FilerNumberText[0] = 0;
    std::memcpy(BatchIdSetting, savedBatchId_, sizeof savedBatchId_);
    std::strcpy(RunTimeText, "00:00:00");
    TestTransmission = 0;
    EfileTest::TearDown();
  }

  char savedBatchId_[sizeof BatchIdSetting];

  // Header, the filer references, one amount, trailer.
  int32_t WriteSmallTransmission(int32_t quebec) {
    WriteEnvelopeHeader(quebec, 0);
    WriteFilerReferences();
    // The amount is in cents. The federal segment drops them, 7654321 giving 76543, while Quebec's
    // keeps all the digits.
    PutTiaAmount(45, 7654321, 0);
    return WriteEnvelopeTrailer();
  }
};

TEST_F(EnvelopeTest, FederalChannelThreeIsOneInterchange) {
  FilingChannel = 3;
  EXPECT_EQ(WriteSmallTransmission(0), 1);
  // The SIN without its blanks is the control number, and it must be the same in ISA, GS, GE and
  // IEA. ISA pads its elements to fixed widths, so ABCDE takes 15 characters there but stands bare
  // in GS. SE counts 5: ST, two REF, TIA and itself.
  const std::string expected =
      "ISA*03*015C      *00*          *ZZ*ABCDE          *ZZ*CCRAADRCPR     *051105*1432*U*00401*046454286*0*P*:\r"
      "GS*TF*ABCDE*GCRCNETFILE*20051105*1432*046454286*X*004010\r"
      "ST*813*0001\r"
      "REF*BT*BATCH12345\r"
      "REF*FN*AB12033333\r"
      "TIA*045*76543\r"
      "SE*5*0001\r"
      "GE*1*046454286\r"
      "IEA*1*046454286\r";
  EXPECT_EQ(Transmission(), expected);
  const auto x = x12check::CheckEnveloped(Transmission());
  EXPECT_TRUE(x.ok()) << x.error;
  // The byte count covers the envelope and the terminators too.
  EXPECT_EQ(TransmissionByteCount(0), expected.size());
  // The stored data starts at the interchange (channel 3 stores it bare).
  EXPECT_EQ(OutputSlots[EfileOutputSlot].savedDataStart, efileStart_);
}

TEST_F(EnvelopeTest, QuebecModeFiveIsOneInterchange) {
  // SetUp has opened the federal slot 1008; it has to go before the Quebec slot 1009 takes its
  // place.
  ClearOutputSlots();
  OpenSlots(1009);
  ReturnJurisdiction = 1;
  FilingChannel = 5;
  TestTransmission = 'T';
  EXPECT_EQ(WriteSmallTransmission(1), 1);
  // Unlike the federal form, the control number is 000000001 and not the SIN, ISA02 is blank, and
  // the TIA code has no leading zero. The T before the last element comes from TestTransmission;
  // with 0 it is P.
  const std::string expected =
      "ISA*00*          *00*          *ZZ*QSEND          *ZZ*0440-ITED-300  *051105*1432*U*00400*000000001*0*T*:\r"
      "GS*TF*QSEND*PROVMRQ*20051105*143207*000000001*X*004010\r"
      "ST*813*0001\r"
      "REF*BT*BATCH12345\r"
      "REF*FN*AB12033333\r"
      "TIA*45*7654321\r"
      "SE*5*0001\r"
      "GE*1*000000001\r"
      "IEA*1*000000001\r";
  EXPECT_EQ(Transmission(), expected);
  const auto x = x12check::CheckEnveloped(Transmission());
  EXPECT_TRUE(x.ok()) << x.error;
  EXPECT_EQ(TransmissionByteCount(1), expected.size());
}

TEST_F(EnvelopeTest, EachChannelHasItsEnvelope) {
  const struct {
    int32_t quebec;
    int32_t channel;
    int16_t edition;
    const char* isa02;  // null: no interchange envelope
  } cases[] = {
      {0, 1, 0, nullptr},      {0, 2, 0, nullptr},        {0, 4, 0, nullptr},
      {0, 3, 0, "015C      "}, {0, 5, 0, "014C      "},   {0, 3, -51, "013C      "},
      {0, 5, -51, "013C      "}, {0, 1, -51, nullptr},    {1, 1, 0, nullptr},
      {1, 5, 0, "          "},
  };
  for (const auto& c : cases) {
    // Fresh slots for each case, since the checkers read everything from the start of the
    // transmission.
    ClearOutputSlots();
    OpenSlots(c.quebec ? 1009 : 1008);
    ReturnJurisdiction = c.quebec;
    FilingChannel = c.channel;
    EditionCode = c.edition;
    const std::string name = std::to_string(c.quebec) + "/" + std::to_string(c.channel) + "/" +
                             std::to_string(c.edition);
    EXPECT_EQ(WriteSmallTransmission(c.quebec), 1) << name;
    const auto segments = Segments();
    if (c.isa02) {
      const auto x = x12check::CheckEnveloped(Transmission());
      EXPECT_TRUE(x.ok()) << name << ": " << x.error;
      ASSERT_FALSE(x.segments.empty()) << name;
      // Element 0 is the segment's name, so index 2 is ISA02. Edition -51 puts 013C there on both
      // channel 3 and channel 5, but does not give channel 1 an envelope.
      EXPECT_EQ(x.segments[0][2], c.isa02) << name;
    } else {
      const auto x = x12check::CheckBare(Transmission());
      EXPECT_TRUE(x.ok()) << name << ": " << x.error;
      // SE counts the stored segments and itself: ST, REF, REF, TIA, SE.
      EXPECT_EQ(segments.back(), "SE*5*0001") << name;
    }
  }
}

TEST_F(EnvelopeTest, WithoutAValidSinTheControlNumberIsEmpty) {
  FilingChannel = 3;
  // One more in the last digit spoils the check sum: 046454286 adds up to 50, a multiple of ten,
  // and this number to 51.
  PersonSlots[0].IdTexts[kIdTextSin] = "046 454 287";
  WriteSmallTransmission(0);
  const auto segments = Segments();
  ASSERT_EQ(segments.size(), 9u);
  EXPECT_NE(segments[0].find("*00401**0*P*:"), std::string::npos) << segments[0];
  EXPECT_EQ(segments[1], "GS*TF*ABCDE*GCRCNETFILE*20051105*1432**X*004010");
  // An empty element at the end goes together with its separator, whereas GS above keeps its place
  // with two separators because more elements follow.
  EXPECT_EQ(segments[7], "GE*1");
  EXPECT_EQ(segments[8], "IEA*1");
  // Without the nine digits ISA is 97 bytes and not 106, so the checker refuses the interchange.
  EXPECT_EQ(x12check::CheckEnveloped(Transmission()).error, "ISA is not first or not 106 bytes with its terminator");
}

TEST_F(EnvelopeTest, TheSenderFillsItsFifteenCharacters) {
  FilingChannel = 3;
  for (const char* id : {"ABC", "ABCDEF", ""}) {
    ClearOutputSlots();
    OpenSlots();
    std::strcpy(FederalTransmitterId, id);
    WriteSmallTransmission(0);
    const auto x = x12check::CheckEnveloped(Transmission());
    EXPECT_TRUE(x.ok()) << id << ": " << x.error;
    ASSERT_FALSE(x.segments.empty());
    // ABC is followed by 12 blanks, and an empty identifier gives 15 blanks, which keeps ISA at
    // its fixed length.
    std::string padded = id;
    padded.resize(15, ' ');
    EXPECT_EQ(x.segments[0][6], padded);
  }
}

// The reference has ten characters: the station code filled with zeros on its right to four, then
// the last six digits of the filer number, filled on the left. AB and 123 give AB00 and 000123; of
// 1234567890 only 567890 remains.
TEST_F(EnvelopeTest, TheFilerReferenceKeepsTheStationCodeAndTheRightOfTheNumber) {
  const struct {
    const char* station;
    const char* filer;
    const char* reference;
  } cases[] = {
      {"AB12", "33333", "AB12033333"},
      {"AB12", "1234567890", "AB12567890"},
      {"AB12", "123456", "AB12123456"},
      {"AB", "123", "AB00000123"},
      {"", "42", "0000000042"},
      {"", "", "0000000000"},
  };
  FilingChannel = 1;
  for (const auto& c : cases) {
    std::strcpy(StationCode, c.station);
    std::strcpy(FilerNumberText, c.filer);
    // SegmentsOf returns just what the call adds, so the slots need not be opened again for each
    // case.
    EXPECT_EQ(SegmentsOf([] { WriteFilerReferences(); }),
              (Strings{"REF*BT*BATCH12345", std::string("REF*FN*") + c.reference}))
        << c.station << "/" << c.filer;
  }
}

TEST_F(EnvelopeTest, AnEditRecordMayStillInsertBeforeTheTrailer) {
  testsupport::StreamBuilder b;
  // Segment 3 would be the trailer. The inserted REF takes that place and SE moves to fourth, so
  // its count has to be made after the edit: SE*4.
  EditRecord(b, 1, 3, kEditInsertBefore, "REF*ZZ*END");
  LoadClientData(b.Bytes(), {19});
  FilingChannel = 1;
  WriteEnvelopeHeader(0, 0);
  WriteX12Segment(kSegDTM, "197", "20051105", nullptr);
  WriteEnvelopeTrailer();
  EXPECT_EQ(Segments(), (Strings{"ST*813*0001", "DTM*197*20051105", "REF*ZZ*END", "SE*4*0001"}));
  const auto x = x12check::CheckBare(Transmission());
  EXPECT_TRUE(x.ok()) << x.error;
}

TEST_F(EnvelopeTest, TheListingPageHoldsTheSegments) {
  FilingChannel = 1;
  ListX12Segments = 1;
  WriteEnvelopeHeader(0, 0);
  WriteX12Segment(kSegREF, "VU", "12345", nullptr);
  WriteEnvelopeTrailer();
  // Each segment is listed as its number and then its text, except the second: REF*VU appears as
  // code BY, without its value.
  EXPECT_EQ(Listing(), (Strings{"page N28 0 0", "text 65001 \"~DD4\"", "text 100 \"~DD4  -  ~DQR\"",
                                "text 99 \"|M216\"", "group 1000", "number 2 1", "text 1 \"ST*813*0001\"",
                                "number 2 2", "code 1 BY", "number 2 3", "text 1 \"SE*3*0001\"", "group end"}));
  // The listing goes to the print queue, so the mode and slot must be back on the e-file
  // afterwards, or later output would go astray.
  EXPECT_EQ(OutputMode, kModeX12);
  EXPECT_EQ(CurrentOutputSlot, EfileOutputSlot);
}

TEST_F(EnvelopeTest, ANestedHeaderWritesNothing) {
  FilingChannel = 3;
  // A count other than 0 shows that a nested header, second argument 1, neither restarts the count
  // nor adds an ST to it.
  X12SegmentCount = 7;
  EXPECT_EQ(WriteEnvelopeHeader(0, 1), 1);
  EXPECT_EQ(Transmission(), "");
  EXPECT_EQ(X12SegmentCount, 7u);
}

TEST_F(EnvelopeTest, AFailedTransmissionGetsNoTrailer) {
  FilingChannel = 3;
  WriteEnvelopeHeader(0, 0);
  // Set after the header is stored, so that it is the 30,004-character segment below that fails
  // for want of room. The trailer then returns 0 and adds nothing, leaving the transmission
  // without an SE.
  SetAllocLimitForTesting(kPageBufferSize);
  const std::string huge = "MSG*" + std::string(30000, 'x');
  EmitX12Segment(&X12SegmentCount, huge.c_str(), kEmitStore);
  const std::string before = Transmission();
  EXPECT_EQ(WriteEnvelopeTrailer(), 0);
  EXPECT_EQ(Transmission(), before);
  // The next transmission starts clean.
  SetAllocLimitForTesting(0);
  ClearOutputSlots();
  OpenSlots();
  EXPECT_EQ(WriteSmallTransmission(0), 1);
  EXPECT_TRUE(x12check::CheckEnveloped(Transmission()).ok());
}

TEST_F(EnvelopeTest, HostileClientTextsCannotBreakTheInterchange) {
  // Client texts with separators, terminators and control bytes, written
  // through every composing path, leave one well-formed interchange.
  FilingChannel = 3;
  WriteEnvelopeHeader(0, 0);
  const char* hostile[] = {"A*B", "x:y", "a\rREF*VU*X", "line\nfeed", "tab\there", "*", ":", "\r\n"};
  size_t body = 0;
  for (const char* h : hostile) {
    WriteX12Segment(kSegN1, "TP", h, nullptr);
    PutTiaText(45, h, 0);
    WriteTiaText("C1", h, 40);
    cX12Segment b(kSegMSG, true);
    b.AddText(h).AddText("end");
    EmitX12Segment(&X12SegmentCount, b.Text(), kEmitEditRecords | kEmitStore);
    // One segment from each of the four calls, even for a text made up of control bytes alone. A
    // terminator let through, as in the text with REF*VU*X, would raise the number.
    body += 4;
  }
  EXPECT_EQ(WriteEnvelopeTrailer(), 1);
  const auto x = x12check::CheckEnveloped(Transmission());
  EXPECT_TRUE(x.ok()) << x.error;
  // Eight texts give 32 segments; the other six are ISA, GS, ST, SE, GE and IEA.
  EXPECT_EQ(x.segments.size(), body + 6);
}

}  // namespace
}  // namespace efiletest
