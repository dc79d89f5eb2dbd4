// The TIA field output: amounts in dollars, cents and whole numbers, the
// values left out, refused and over width, the codes and the small segment
// routines the return bodies share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/efile/fixedrecord.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "tests/output/efile/efile_fixture.h"

namespace efiletest {
namespace {

using Strings = std::vector<std::string>;

class TiaFieldsTest : public EfileTest {};

TEST_F(TiaFieldsTest, AmountsByFormJurisdictionAndFlags) {
  constexpr uint32_t kWhole = kFlagWholeNumber;
  constexpr uint32_t kNeg = kFlagNegativeAllowed;
  const struct Case {
    const char* name;
    int32_t jurisdiction;
    uint32_t flags;
    int64_t value;
    const char* segment;  // "" for none
    int64_t result;
    const char* item;     // the bar-code item; "" for none
    int32_t refused;      // federal reason 63 counted
    bool widthError;      // internal error 538
  } cases[] = {
      {"dollars, truncated", 0, 0, 7654321, "TIA*045*76543", 7654300, "4576543-", 0, false},
      {"under a dollar", 0, 0, 99, "", 0, "", 0, false},
      {"negative refused", 0, 0, -5000, "", 0, "", 1, false},
      {"negative allowed", 0, kNeg, -5099, "TIA*045*-50", -5000, "45&50-", 0, false},
      {"federal cents", 0, kFlagFederalCents, 7654321, "TIA*045*7654321", 7654321, "457654321-", 0, false},
      {"Quebec cents", 1, 0, 99, "TIA*45*99", 99, "4599-", 0, false},
      {"Quebec negative", 1, 0, -250, "TIA*45*-250", -250, "45&250-", 0, false},
      {"federal width 3", 0, kWhole | kFlagWidth3, 7, "TIA*045**007", 7, "457-", 0, false},
      {"Quebec width 3", 1, kWhole | kFlagWidth3, 7, "TIA*45*007", 7, "457-", 0, false},
      {"the narrowest width wins", 0, kWhole | kFlagWidth1 | kFlagWidth5, 7, "TIA*045**7", 7, "457-", 0, false},
      {"width 5", 0, kWhole | kFlagWidth5, 42, "TIA*045**00042", 42, "4542-", 0, false},
      {"over width", 0, kWhole | kFlagWidth3, 1000, "", 0, "", 0, true},
      {"over width, dollars", 0, kFlagWidth3, 1000, "", 0, "", 0, true},
      {"every width flag is tested", 0, kWhole | kFlagWidth1 | kFlagWidth5, 12, "", 0, "", 0, true},
      {"width limits amounts too", 1, kFlagWidth2, 100, "", 0, "", 0, true},
      {"negative with a width", 1, kWhole | kFlagWidth2, -1, "", 0, "", 0, true},
      {"whole zero", 0, kWhole, 0, "", 0, "", 0, false},
      {"federal negative whole", 0, kWhole | kNeg, -12, "TIA*045*-*12", -12, "45&12-", 0, false},
      {"Quebec negative whole", 1, kWhole, -12, "TIA*45*12", -12, "45&12-", 0, false},
      {"marker", 0, 0, 999999999999LL, "", 0, "", 0, false},
      {"negative marker, not a refused amount", 0, 0, -999999999999LL, "", 0, "", 0, false},
      {"second marker", 1, 0, 1000000000001LL, "", 0, "", 0, false},
      {"negative second marker", 1, kWhole | kFlagWidth1, -1000000000001LL, "", 0, "", 0, false},
  };
  // The bar-code slot beside the e-file slot, which stays current.
  const int32_t barcode = OpenOutputSlot(kClient, kSlotBarcode, 1015);
  SelectOutputSlot(EfileOutputSlot);
  for (const Case& c : cases) {
    ReturnJurisdiction = c.jurisdiction;
    int32_t& refused = PersonSlots[0].EfileReasons[0][kEfileReasonNegativeAmount];
    refused = 0;
    const size_t logged = log_.Messages().size();
    cFixedRecord record(barcode, 0);
    record.WriteIdentRecord();
    int64_t result = -1;
    const auto segments = SegmentsOf([&] { result = PutTiaAmount(45, c.value, c.flags); });
    EXPECT_EQ(segments, *c.segment ? Strings{c.segment} : Strings{}) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(record.Items(), c.item) << c.name;
    EXPECT_EQ(refused, c.refused) << c.name;
    EXPECT_EQ(log_.Messages().size() - logged, c.widthError ? 1u : 0u) << c.name;
    if (c.widthError) {
      EXPECT_EQ(log_.Messages().back(), "538") << c.name;
    }
  }
}

TEST_F(TiaFieldsTest, PrefixesOfTheCodes) {
  FilingChannel = 3;
  EXPECT_STREQ(MakeTiaCode(45, 3), "045");
  {
    cTiaPrefix p('P');
    EXPECT_STREQ(MakeTiaCode(45, 3), "P045");
    EXPECT_STREQ(MakeTiaCode(45, 0), "P45");
    EXPECT_STREQ(MakeTiaCode(45, 1), "P45");
    EXPECT_STREQ(MakeTiaCode(45, 4), "P0045");
    EXPECT_STREQ(MakeTiaCode(45, 5), "P45");
    EXPECT_STREQ(MakeTiaCode(4294967295u, 4), "P4294967295");
    // A code longer than its room is cut to it, and always ended.
    char small[4] = {'x', 'x', 'x', 'x'};
    FormatTiaCode(small, sizeof small, "P", 45, 4);
    EXPECT_STREQ(small, "P00");
    // The federal transmission drops the prefix while no channel is set.
    FilingChannel = 0;
    EXPECT_STREQ(MakeTiaCode(45, 3), "045");
    ReturnJurisdiction = 1;
    EXPECT_STREQ(MakeTiaCode(45, 3), "P045");
    ReturnJurisdiction = 0;
    FilingChannel = 3;
    // Flag 1024 prefixes "T" for its one code, then the prefix is back.
    EXPECT_EQ(SegmentsOf([] { PutTiaAmount(7, 500, kFlagPrefixT); }), Strings{"TIA*T007*5"});
    EXPECT_STREQ(TiaCodePrefix, "P");
    EXPECT_EQ(SegmentsOf([] { PutTiaAmount(7, 99, kFlagPrefixT); }), Strings{});
    EXPECT_STREQ(TiaCodePrefix, "P") << "restored also when nothing is written";
    // "T" stands where the prefix would: dropped with it while no channel
    // is set, kept in the Quebec code.
    FilingChannel = 0;
    EXPECT_EQ(SegmentsOf([] { PutTiaAmount(7, 500, kFlagPrefixT); }), Strings{"TIA*007*5"});
    ReturnJurisdiction = 1;
    EXPECT_EQ(SegmentsOf([] { PutTiaAmount(7, 500, kFlagPrefixT); }), Strings{"TIA*T7*500"});
    EXPECT_STREQ(TiaCodePrefix, "P");
    ReturnJurisdiction = 0;
    FilingChannel = 3;
  }
  TiaCodePrefix = nullptr;  // a null prefix reads as the empty one
  EXPECT_STREQ(MakeTiaCode(45, 3), "045");
}

// An amount's segment is composed by hand for a prefix of letters and
// digits and by the general composer for any other: both must give the
// segment the general composer makes of the same elements (guarded,
// trimmed, cut).
TEST_F(TiaFieldsTest, AnAmountSegmentIsComposedAsItsElementsWouldBe) {
  constexpr uint32_t kWhole = kFlagWholeNumber;
  const char* const prefixes[] = {"",  "PAR", "GA0", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ", "par",
                                  " A", "A*B", "a:b", "\xE9t",         "\x01Z"};
  const struct {
    int64_t value;
    uint32_t flags;
  } amounts[] = {{7654321, 0},
                 {-5099, kFlagNegativeAllowed},
                 {7, kWhole | kFlagWidth3},
                 {-12, kWhole | kFlagNegativeAllowed},
                 {123456789, kWhole},
                 {-INT64_MAX, kFlagNegativeAllowed | kFlagFederalCents}};
  // Codes of one to five digits, padded on the federal side to three.
  const uint16_t fields[] = {7, 45, 466, 5566, 65535};
  // Channel 0 converts the federal copy for code page 850, channel 3 to
  // capitals; the Quebec copy keeps its case.
  const struct {
    int32_t channel, jurisdiction;
  } returns[] = {{0, 0}, {3, 0}, {0, 1}, {3, 1}};
  for (const auto [channel, jurisdiction] : returns) {
    FilingChannel = channel;
    ReturnJurisdiction = jurisdiction;
    const bool federal = jurisdiction == 0;
    for (const char* prefix : prefixes) {
      for (const auto& a : amounts) {
        for (const uint16_t field : fields) {
          TiaCodePrefix = prefix;
          const TiaAmountValue v = MakeTiaAmountValue(a.value, a.flags, federal);
          ASSERT_EQ(v.outcome, TiaAmountValue::kWrite);
          char code[64];
          // The federal code drops the prefix while no channel is set.
          FormatTiaCode(code, sizeof code, federal && channel == 0 ? "" : prefix, field, federal ? 3 : 0);
          const Strings general = SegmentsOf([&] {
            if (federal) {
              WriteX12Segment(kSegTIA, code, v.amountText, v.wholeText, nullptr);
            } else {
              WriteX12Segment(kSegTIA, code, v.whole ? v.wholeText : v.amountText, nullptr);
            }
          });
          EXPECT_EQ(SegmentsOf([&] { PutTiaAmount(field, a.value, a.flags); }), general)
              << channel << " " << jurisdiction << " \"" << prefix << "\" " << a.value << " " << field;
        }
      }
    }
  }
  TiaCodePrefix = "";
  ReturnJurisdiction = 0;
}

TEST_F(TiaFieldsTest, TextsNumbersDatesAndTelephones) {
  cTiaPrefix p('P');
  EXPECT_EQ(SegmentsOf([] {
              PutTiaText(45, "acct 12*34\r", kFlagWholeNumber);
              PutTiaText(45, "x", 0);
              WriteTiaNumber("ABC", 5, "x");
              WriteTiaNumber("ABC", 0, "x");
              EXPECT_EQ(WriteTiaNonZero("ABC", 0, "x"), 0);
              EXPECT_EQ(WriteTiaNonZero("ABC", -3, ""), -3);
              EXPECT_EQ(WriteTiaText("C1", "a$b%cdefgh", 5), 1);
              EXPECT_EQ(WriteTiaText("C1", "", 5), 0);
              EXPECT_EQ(WriteTiaText("", "x", 5), 0);
              WriteTiaText16(5, "x");
              WriteTiaText16(5, "");
              EXPECT_EQ(WriteDateSegment("197", "05-11-2005"), 0);
              EXPECT_EQ(WriteDateSegment("197", "5-11-2005"), 1);
            }),
            (Strings{"TIA*P045**ACCT 12 34 ", "TIA*P45*X", "TIA*PABC*5*X", "TIA*PABC**X", "TIA*PABC*-3",
                     "TIA*PC1**A B C", "TIA*P  5**X", "DTM*197*20051105"}));
  ReturnJurisdiction = 1;
  EXPECT_EQ(SegmentsOf([] { PutTiaText(45, "x", kFlagWholeNumber); }), Strings{"TIA*P45**x"});

  char digits[kPhoneDigitsSize];
  char extension[kPhoneExtensionDigitsSize];
  EXPECT_STREQ(FormatPhoneDigits("(613) 555-1234 ext 42", digits, sizeof digits, extension, sizeof extension),
               "6135551234");
  EXPECT_STREQ(extension, "42");
  EXPECT_STREQ(FormatPhoneDigits("555-1234", digits, sizeof digits, extension, sizeof extension), "0000000000");
  EXPECT_STREQ(extension, "");
  EXPECT_STREQ(FormatPhoneDigits("call me", digits, sizeof digits, nullptr, 0), "0000000000");
  EXPECT_STREQ(KeepDigits(digits, sizeof digits, "a1-2b3 456 789 0123"), "1234567890");
  char small[4];
  EXPECT_STREQ(KeepDigits(small, sizeof small, "12345"), "123");
}

TEST_F(TiaFieldsTest, TheFieldWritersOfModeOneWriteTia) {
  // The page and field writers hand their values to the TIA output.
  PutAmount(101, 150000);
  PutAmountFlags(102, -150000, 0);
  PutAmountFlags(103, -150000, kFlagNegativeAllowed);
  PutSmallNumber(104, 3);
  PutMark(105);
  PutText(106, "not in a transmission");
  PutCode(107, "AB");
  EXPECT_EQ(Segments(), (Strings{"TIA*101*1500", "TIA*103*-1500", "TIA*104**3", "TIA*105**1"}));
}

}  // namespace
}  // namespace efiletest
