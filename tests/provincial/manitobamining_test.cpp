// The Manitoba mineral exploration tax credit: 10% of the Manitoba
// exploration expenses of the slips plus the credit carried forward, used
// against the Manitoba tax after the community enterprise credit; what is
// left less the carry-backs, and the next-year history by year code.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/memfile.h"
#include "investments/history.h"
#include "provincial/provinces/manitoba.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

constexpr int32_t kHistoryFlag = 0x020;
constexpr uint16_t kMineExplCF = 14353;

std::string Slip(const std::string& expenses) { return Section(92, StreamItem(14397, expenses)); }
std::string Entry(const std::string& items) { return Section(76, items); }
std::string Cf(const std::string& v) { return StreamItem(kMineExplCF, v); }
std::string Cb(const std::string& v) { return StreamItem(14354, v); }

// The next-year history items of slot 0: code and text.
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

class ManitobaMining : public ProvincialTest {};

// Expenses 50,000.00 of code 7 (a slip of code 10 adds nothing) and
// 1,000.00 carried forward against a tax of 3,000.00: credit of the year
// 5,000.00, available 6,000.00, used 3,000.00; carry-backs of 500.00 leave
// 2,500.00.  Carry-backs above the unused credit leave nothing.
TEST_F(ManitobaMining, CreditUsedAndLeft) {
  struct Case {
    const char* carryBack;
    int64_t left;
  };
  for (const Case& c : {Case{"500.00 5", 2'500'00}, Case{"4000.00 3", 0}}) {
    Give(0, Slip("50000.00 7") + Slip("20000.00 10") + Entry(Cf("1000.00 4") + Cb(c.carryBack)),
         {{92, 2}, {76, 1}});
    CurResults[kResManitobaTaxAfterCommunityEnterprise] = 3'000'00;
    EXPECT_EQ(CalcMiningCreditProv7(0), 3'000'00);
    EXPECT_EQ(CurResults[kResManitobaMiningExplorationCreditYear], 5'000'00);
    EXPECT_EQ(CurResults[kResManitobaMiningCreditLeftAfter], c.left) << c.carryBack;
  }
  // The e-file call writes nothing here.
  const auto pages = PagesOf([] { CalcMiningCreditProv7(0x008); });
  EXPECT_TRUE(pages.empty());
}

// Carry-forwards of 400.00 (code 3) and 600.00 (code 4, given in two
// entries of 300.00), a credit of the year of 1,000.00 and 700.00 used:
// code 3 is used up, 300.00 remains under code 4 (both entries of the code
// count), and the year's 1,000.00 goes under number 6.
TEST_F(ManitobaMining, HistoryKeepsEachCodesTotal) {
  Give(0, Slip("10000.00 7") + Entry(Cf("400.00 3") + Cf("300.00 4")) + Entry(Cf("300.00 4")), {{92, 1}, {76, 2}});
  CurResults[kResManitobaTaxAfterCommunityEnterprise] = 700'00;
  EXPECT_EQ(CalcMiningCreditProv7(kHistoryFlag), 700'00);
  const std::vector<std::pair<uint16_t, std::string>> expected = {{kMineExplCF, "300.00^ 4"},
                                                                   {kMineExplCF, "1000.00^ 6"}};
  EXPECT_EQ(History(), expected);
}

}  // namespace
