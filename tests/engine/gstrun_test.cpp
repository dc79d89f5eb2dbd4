// The GST/HST credit estimate of a couple through the real engine: the
// applicant's worksheet page N50, written on the last federal pass, is read
// back from the stored print queue.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/engine/testmode_run.h"

namespace {

class GstRunTest : public testmoderun::TestModeRun {};

// A married couple of Ontario without children: the applicant has a T4 of
// 20,000.00, the spouse a T4 of 13,270.00 (no deductions: net income is
// the employment income), 33,270.00 of family net income.  By hand, from
// the official July 2005 - June 2006 figures (adult 232.00, reduction 5% of
// the family net income over 30,270.00; the child amount and the single
// supplement do not apply to a couple without children):
//   total = 232.00 (applicant) + 232.00 (spouse) = 464.00;
//   reduction = 5% x (33,270.00 - 30,270.00) = 150.00;
//   credit = 464.00 - 150.00 = 314.00, paid as four quarters of 78.50.
TEST_F(GstRunTest, CoupleWithFamilyIncomeOverTheThreshold) {
  WriteSetup();
  LoadMembers("gst", 2);
  ASSERT_EQ(Run({"1", "2"}), 0);
  std::map<uint16_t, int64_t> n50 = PageAmounts(1, "N50");
  ASSERT_FALSE(n50.empty()) << "page N50 of the applicant";
  EXPECT_EQ(n50[1], 20'000'00);   // own net income
  EXPECT_EQ(n50[2], 13'270'00);   // spouse's net income
  EXPECT_EQ(n50[4], 33'270'00);   // family net income
  EXPECT_EQ(n50[5], 232'00);      // adult
  EXPECT_EQ(n50[6], 232'00);      // spouse
  EXPECT_EQ(n50[8], 0);           // no children
  EXPECT_EQ(n50[12], 0);          // no supplement for a couple
  EXPECT_EQ(n50[13], 464'00);     // total
  EXPECT_EQ(n50[16], 3'000'00);   // family income over 30,270.00
  EXPECT_EQ(n50[17], 150'00);     // reduction
  EXPECT_EQ(n50[118], 314'00);    // credit
  EXPECT_EQ(n50[18], 314'00);     // annual
  EXPECT_EQ(n50[19], 78'50);      // quarterly
  // The spouse does not estimate the couple's credit a second time.
  EXPECT_TRUE(PageAmounts(2, "N50").empty());
  testmoderun::ExpectLines(TransmittedLines(1), {{"150", "20000"}, {"SNI", "20000"}}, "the applicant");
  testmoderun::ExpectLines(TransmittedLines(2), {{"150", "13270"}, {"SNI", "13270"}}, "the spouse");
}

}  // namespace
