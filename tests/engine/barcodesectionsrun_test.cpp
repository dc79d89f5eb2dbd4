// The statement sections of the federal bar-code record through the real
// engine (test transmissions on channel 1):
//   - tests/fixtures/efile/schedonly: an Ontario proprietor with a
//     schedule-only statement (Martin Drafting) and an ordinary one (Martin
//     Renovations), both of type 1.  The schedule-only statement is no
//     statement group of the transmission (one group: "01" at offset 278 of
//     the identification record), but the bar code carries a section for
//     each statement: sequence 01 the schedule-only one, 02 the other, both
//     with statement code "2" (type 1) and their names at offset 24.
//   - tests/fixtures/efile/farmgroups: a Saskatchewan farmer with a farming
//     income stabilization statement of type 17 (Prairie Grain Farm), a
//     farming statement of type 5 (River Road Cattle) and a type-1 business
//     (Prairie Welding).  Three
//     statement groups, one of them a farming income stabilization
//     statement, which takes no section: three is not more than that one
//     plus two, so the bar code is not suspended and holds the two other
//     statements' sections (code "5" for the farm, "2" for the business).
//   - tests/fixtures/efile/farmgroups1273: the same farmer whose first
//     statement is of type 23 (form T1273).  Its inventory sections take
//     statement number 2 of the transmission, so the statements after it
//     are numbered 3 and 4; the return expects four groups, and the last
//     statement (Prairie Welding) is filed too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/testmode_run.h"

namespace {

// The records of a bar-code record behind its directory, or none when the
// directory does not point at records that follow one another and end with
// "EOD" at their lengths.
std::vector<std::string> BarcodeRecords(const std::string& data) {
  std::vector<std::string> records;
  if (data.size() < 8) return {};
  size_t expected = 8;
  for (size_t i = 0; i < 8; i += 2) {
    const uint16_t offset =
        static_cast<uint16_t>(static_cast<uint8_t>(data[i]) | static_cast<uint8_t>(data[i + 1]) << 8);
    if (offset == 0) break;
    if (offset != expected || offset + 4u > data.size()) return {};
    const std::string digits = data.substr(offset, 4);
    if (!testmoderun::IsDigits(digits)) return {};
    const size_t length = std::stoul(digits);
    if (length < 7 || offset + length > data.size() || data.compare(offset + length - 3, 3, "EOD") != 0) return {};
    records.push_back(data.substr(offset, length));
    expected = offset + length;
  }
  if (expected != data.size()) return {};
  return records;
}

class BarcodeSectionsRunTest : public testmoderun::TestModeRun {
 protected:
  std::vector<std::string> Records(uint32_t member) {
    const std::string stored = Stored(kFileFederalBarcode, member);
    EXPECT_GT(stored.size(), testmoderun::kHeaderSize) << "the bar-code record is stored";
    if (stored.size() <= testmoderun::kHeaderSize) return {};
    return BarcodeRecords(stored.substr(testmoderun::kHeaderSize));
  }

  static std::string Name(const std::string& section) { return section.substr(24, 30); }
  static std::string Padded(const std::string& text) { return text + std::string(30 - text.size(), ' '); }
};

TEST_F(BarcodeSectionsRunTest, AScheduleOnlyStatementGetsItsSection) {
  WriteSetup();
  LoadMembers("efile/schedonly", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const std::vector<std::string> records = Records(1);
  ASSERT_EQ(records.size(), 3u) << "the identification record and two sections";
  EXPECT_EQ(records[0].substr(4, 2), "01");
  EXPECT_EQ(records[0].substr(278, 2), "01") << "one statement group";
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(records[i].substr(4, 2), "03");
    EXPECT_EQ(records[i].substr(6, 2), i == 1 ? "01" : "02");
    EXPECT_EQ(records[i].substr(8, 1), "2");
  }
  EXPECT_EQ(Name(records[1]), Padded("Martin Drafting"));
  EXPECT_EQ(Name(records[2]), Padded("Martin Renovations"));
}

TEST_F(BarcodeSectionsRunTest, TheFarmingProgramStatementIsLeftOutOfTheSuspension) {
  WriteSetup();
  LoadMembers("efile/farmgroups", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const std::vector<std::string> records = Records(1);
  ASSERT_EQ(records.size(), 3u) << "the identification record and two sections";
  EXPECT_EQ(records[0].substr(278, 2), "03") << "three statement groups";
  EXPECT_EQ(records[1].substr(6, 3), "015");
  EXPECT_EQ(Name(records[1]), Padded("River Road Cattle"));
  EXPECT_EQ(records[2].substr(6, 3), "022");
  EXPECT_EQ(Name(records[2]), Padded("Prairie Welding"));
}

TEST_F(BarcodeSectionsRunTest, EveryStatementAfterAT1273IsFiled) {
  WriteSetup();
  LoadMembers("efile/farmgroups1273", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const std::string efile = Stored(kFileFederalEfile, 1);
  std::vector<size_t> at;
  for (const char* text : {"TFS*1Z*SFD*55*1", "N1*DH*PRAIRIE GRAIN FARM", "TFS*DD*CA", "SU*55*2", "TFS*1Z*SFD*55*3",
                           "N1*DH*RIVER ROAD CATTLE", "TFS*1Z*SFD*55*4", "N1*DH*PRAIRIE WELDING"}) {
    at.push_back(efile.find(text));
    EXPECT_NE(at.back(), std::string::npos) << text;
  }
  for (size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i - 1], at[i]) << "in the order of the statements";
  EXPECT_EQ(efile.find("SFD*55*5"), std::string::npos);
  // Neither the T1273 nor its inventory group takes a section: the bar code
  // keeps the two other statements'.
  const std::vector<std::string> records = Records(1);
  ASSERT_EQ(records.size(), 3u) << "the identification record and two sections";
  EXPECT_EQ(Name(records[1]), Padded("River Road Cattle"));
  EXPECT_EQ(Name(records[2]), Padded("Prairie Welding"));
}

}  // namespace
