// The British Columbia mining exploration tax credit: 20% of the British
// Columbia exploration expenses of the slips plus the credit carried
// forward (codes 2 to 5), used against the British Columbia tax after the
// political, labour-sponsored and employee share credits (results 214);
// what is not used is carried back, the rest forward.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/memfile.h"
#include "investments/history.h"
#include "provincial/provinces/britishcolumbia.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

constexpr int32_t kEfile = 0x008;
constexpr int32_t kHistoryFlag = 0x020;
constexpr uint16_t kMineExplCF = 14353;

std::string Slip(const std::string& expenses) { return Section(92, StreamItem(14397, expenses)); }
std::string Entry(const std::string& items) { return Section(76, items); }
std::string Cf(const std::string& v) { return StreamItem(kMineExplCF, v); }
std::string Cb(const std::string& v) { return StreamItem(14354, v); }

std::vector<std::pair<uint16_t, std::string>> History() {
  std::vector<std::pair<uint16_t, std::string>> items;
  cMemFile* file = HistBuffer(0, false);
  if (!file || file->Size() == 0) return items;
  std::string bytes(file->Size(), '\0');
  file->Read(bytes.data(), 0, file->Size(), file->Size());
  for (size_t i = 0; i + 2 <= bytes.size();) {
    const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    const size_t end = bytes.find('\0', i + 2);
    if (end == std::string::npos) break;
    items.push_back({code, bytes.substr(i + 2, end - i - 2)});
    i = end + 1;
  }
  return items;
}

class BritishColumbiaMining : public ProvincialTest {};

// Expenses of 10,000.00 give 2,000.00.  Against a tax of 5,000.00 it is
// all used and nothing is carried; against 500.00, 1,500.00 is unused, a
// carry-back of 300.00 (code 5) leaves 1,200.00 for next year.
TEST_F(BritishColumbiaMining, UsedCarriedBackAndForward) {
  struct Case {
    int64_t tax, used, next;
  };
  for (const Case& c : {Case{5'000'00, 2'000'00, 0}, Case{500'00, 500'00, 1'200'00}}) {
    Give(0, Slip("10000.00 10") + Entry(Cb("300.00 5")), {{92, 1}, {76, 1}});
    CurResults[kResBcTaxAfterPoliticalLabour] = c.tax;
    int64_t used = 0;
    const auto pages = PagesOf([&] { used = CalcMiningCreditProv10(kEfile); });
    EXPECT_EQ(used, c.used) << c.tax;
    EXPECT_EQ(CurResults[kResBritishColumbiaMiningExplorationCredit], 2'000'00);
    EXPECT_EQ(CurResults[kResBritishColumbiaMiningCreditLeft], c.next) << c.tax;
    const auto& a = pages.at("").amounts;
    EXPECT_EQ(a.at(6880), 2'000'00);
    EXPECT_EQ(a.at(6881), c.used);
    EXPECT_EQ(a.count(6882) ? a.at(6882) : 0, c.next != 0 ? 300'00 : 0) << c.tax;
  }
}

// Without expenses or a carry-forward nothing is written.
TEST_F(BritishColumbiaMining, NothingWithoutACredit) {
  CurResults[kResBcTaxAfterPoliticalLabour] = 5'000'00;
  const auto pages = PagesOf([] { CalcMiningCreditProv10(0x001 | kEfile); });
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(CurrentRecord().BritishColumbiaMiningPageCount, 0u);
}

// Carry-forwards of 100.00 (code 2) and 300.00 (code 3, given as 200.00
// and 100.00 in two entries), no credit of the year and a tax of 150.00:
// 150.00 is used, code 2 first; 250.00 of code 3 goes to next year, nothing
// under number 6.
TEST_F(BritishColumbiaMining, HistoryKeepsEachCodesTotal) {
  Give(0, Entry(Cf("100.00 2") + Cf("200.00 3")) + Entry(Cf("100.00 3")), {{76, 2}});
  CurResults[kResBcTaxAfterPoliticalLabour] = 150'00;
  EXPECT_EQ(CalcMiningCreditProv10(kHistoryFlag), 150'00);
  const std::vector<std::pair<uint16_t, std::string>> expected = {{kMineExplCF, "250.00^ 3"}};
  EXPECT_EQ(History(), expected);
}

}  // namespace
