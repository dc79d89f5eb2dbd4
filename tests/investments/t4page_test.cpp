// Page N09 of the employment slips: a group per slip and a totals group.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "investments/t4slips.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

std::string Slip(const char* income, const char* employer, const char* tax) {
  return StreamItem(9998, "1") + StreamItem(15079, std::string(income) + " " + employer) +
         StreamItem(13908, "1861.20") + StreamItem(13134, tax) + StreamItem(9999, "");
}

class T4PageTest : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    std::free(own_);
    own_ = nullptr;
    OutputTest::TearDown();
  }
  void Give(const std::string& slips, int count) {
    const std::string stream = StreamItem(100, "1") + slips;
    own_ = static_cast<char*>(std::malloc(stream.size() + 1));
    std::memcpy(own_, stream.data(), stream.size());
    own_[stream.size()] = '\0';
    FamilyTable[0].stream = own_;
    FamilyTable[0].streamSize = static_cast<uint32_t>(stream.size() + 1);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    PersonSlots[0].sectionCounts[1] = static_cast<uint8_t>(count);
    for (auto& t : PersonSlots[0].IdTexts) t = "";
    SelectPerson(0);
  }
  char* own_ = nullptr;
};

TEST_F(T4PageTest, TwoSlipsAndTheirTotals) {
  Give(Slip("45000.00", "First Ltd", "7000.00") + Slip("50000.00", "Second Ltd", "9000.00"), 2);
  const int32_t slot = OpenQueue();
  ASSERT_GE(slot, 0);
  const std::string bytes = Written([] { T4Slips(); });
  std::string error;
  const auto records = testsupport::DecodeRecords(bytes, &error);
  EXPECT_EQ(error, "");
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].tag, kTagPageStart);
  EXPECT_EQ(records[0].page, "N09");

  std::vector<uint16_t> groups;
  std::vector<std::string> texts;
  std::vector<std::pair<uint16_t, int64_t>> amounts;
  for (const auto& r : records) {
    if (r.tag == kTagGroupStart) groups.push_back(r.number);
    if (r.tag == kTagText) texts.push_back(std::to_string(r.field) + " " + r.text);
    if (r.tag == 0x02 || r.tag == 0x03) amounts.emplace_back(r.field, r.amount);
    if (r.tag == kTagCode) texts.push_back(std::to_string(r.field) + " " + r.text);
  }
  // Without a Quebec return: group 1200, fields 300 + k.
  EXPECT_EQ(groups, (std::vector<uint16_t>{1200, 1200, 1200}));
  EXPECT_EQ(texts, (std::vector<std::string>{"350 ~DWM :-   First Ltd", "353 ~DBI :-   ~E1/6",
                                             "350 ~DWM :-   Second Ltd", "353 ~DBI :-   ~E1/6", "352 WN"}));
  // Per slip: 1 income, 2 contributions, 5 federal tax, 6 insurable and 7
  // pensionable earnings (both the income, no boxes 24 and 26).
  const std::vector<std::pair<uint16_t, int64_t>> expected = {
      {301, 45'000'00}, {302, 1'861'20}, {305, 7'000'00}, {306, 45'000'00}, {307, 45'000'00},
      {301, 50'000'00}, {302, 1'861'20}, {305, 9'000'00}, {306, 50'000'00}, {307, 50'000'00},
      {301, 95'000'00}, {302, 3'722'40}, {305, 16'000'00}, {306, 95'000'00}, {307, 95'000'00},
  };
  EXPECT_EQ(amounts, expected);
}

TEST_F(T4PageTest, OneSlipHasNoTotalsGroup) {
  Give(Slip("45000.00", "First Ltd", "7000.00"), 1);
  ASSERT_GE(OpenQueue(), 0);
  const std::string bytes = Written([] { T4Slips(); });
  std::string error;
  int groups = 0;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) groups += r.tag == kTagGroupStart;
  EXPECT_EQ(groups, 1);
}

}  // namespace
