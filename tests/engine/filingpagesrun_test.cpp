// The federal filing information pages through the real engine: a single
// employee whose return is transmitted on channel 1 gets pages S38, S50 and,
// with a balance owing, S98 in the print queue; on channel 3 the return is
// transmitted without them.
//
// The employee of tests/fixtures/efile/employee (Ontario, one T4 of
// 45,000.00 with CPP and EI at their 2005 maxima and 7,000.00 of tax
// deducted) owes, by hand: line 435 = 5,717.64 federal + 2,859.12 Ontario =
// 8,576.76 (see tests/engine/efilerun_test.cpp for both); the credits of
// line 482 are the 7,000.00 deducted (no CPP or EI overpayment: 1,861.20 =
// (41,100 - 3,500) x 4.95% and 760.50 = 39,000 x 1.95% exactly), so line
// 485 = 8,576.76 - 7,000.00 = 1,576.76 and line 484 is 0.  Lines 150, 236
// and 260 are the 45,000.00 of the slip.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/engine/testmode_run.h"
#include "tests/support/printrecord_decoder.h"

namespace {

class FilingPagesRunTest : public testmoderun::TestModeRun {
 protected:
  void WriteSetupOnChannel(int channel) {
    setupblock::Builder b = testsupport::ServerSetup(dir_.path());
    testmoderun::SetFederalEfiling(b, "1", channel);
    ASSERT_TRUE(b.WriteFile(dir_.File("ZK#SETUP")));
  }

  // The page codes of member's print queue, in order.
  std::vector<std::string> Pages(uint32_t member) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::vector<std::string> pages;
    for (const auto& r : q.records)
      if (!r.page.empty()) pages.push_back(r.page);
    return pages;
  }

  static int Count(const std::vector<std::string>& pages, const std::string& code) {
    int n = 0;
    for (const auto& p : pages) n += p == code ? 1 : 0;
    return n;
  }
};

TEST_F(FilingPagesRunTest, ChannelOnePrintsTheFilingPages) {
  WriteSetupOnChannel(1);
  LoadMembers("efile/employee", 1);
  ASSERT_EQ(Run({"1"}), 0);

  const std::vector<std::string> pages = Pages(1);
  EXPECT_EQ(Count(pages, "S38"), 1);
  EXPECT_EQ(Count(pages, "S50"), 1);
  EXPECT_EQ(Count(pages, "S98"), 1);

  std::map<uint16_t, int64_t> amounts;
  for (const auto& [field, amount] : PageAmounts(1, "S38"))
    if (field >= 10 && field <= 14) amounts[field] = amount;
  const std::map<uint16_t, int64_t> expected = {
      {10, 45'000'00}, {11, 45'000'00}, {12, 45'000'00}, {14, 1'576'76}};
  EXPECT_EQ(amounts, expected) << "no refund: field 13 is not written";
  const auto texts = PageTexts(1, "S38");
  EXPECT_EQ(texts.count(1) ? texts.at(1) : "", "Martin");
  EXPECT_EQ(texts.count(2) ? texts.at(2) : "", "Anne");
  EXPECT_EQ(texts.count(3) ? texts.at(3) : "", "130-692-544");
  EXPECT_EQ(texts.count(4) ? texts.at(4) : "", "88 King St W, Toronto, ON");
  EXPECT_EQ(texts.count(5) ? texts.at(5) : "", "ON");
  EXPECT_EQ(texts.count(6) ? texts.at(6) : "", "M5H 2N2");
  EXPECT_EQ(texts.count(20) ? texts.at(20) : "", "01-03-2006") << "the day of the run";
  // The second federal identifier's first five characters and eight digits.
  const std::string reference = texts.count(40) ? texts.at(40) : "";
  EXPECT_EQ(reference.size(), 13u);
  EXPECT_EQ(reference.substr(0, 5), "SF002");
  EXPECT_TRUE(testmoderun::IsDigits(reference.substr(5))) << reference;

  const auto voucher = PageAmounts(1, "S98");
  EXPECT_EQ(voucher.count(3) ? voucher.at(3) : 0, 1'576'76);
  const auto voucherTexts = PageTexts(1, "S98");
  EXPECT_EQ(voucherTexts.count(1) ? voucherTexts.at(1) : "", "130-692-544");
  EXPECT_EQ(voucherTexts.count(4) ? voucherTexts.at(4) : "", "00123") << "the setup's filer number";
}

TEST_F(FilingPagesRunTest, ChannelThreePrintsNone) {
  WriteSetupOnChannel(3);
  LoadMembers("efile/employee", 1);
  ASSERT_EQ(Run({"1"}), 0);
  ASSERT_FALSE(Stored(kFileFederalEfile, 1).empty()) << "the return is transmitted";
  const std::vector<std::string> pages = Pages(1);
  ASSERT_FALSE(pages.empty());
  for (const char* code : {"S38", "S50", "S98"}) EXPECT_EQ(Count(pages, code), 0) << code;
}

}  // namespace
