// The worksheet pages of the contributions and premiums: S08 and S24.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "federal/cppei.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

class CppEiPageTest : public outputtest::OutputTest {};

// The amounts of each page, by page code and field.
std::map<std::string, std::map<uint16_t, int64_t>> Pages(const std::string& bytes) {
  std::string error;
  std::map<std::string, std::map<uint16_t, int64_t>> pages;
  std::string current;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) current = r.page;
    if (r.tag == 0x02 || r.tag == 0x03) pages[current][r.field] = r.amount;
  }
  return pages;
}

TEST_F(CppEiPageTest, OverpaymentsOfTwoSlipsAtTheMaximum) {
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
  PersonSlots[0].age = 40;
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  CurResults[kResPensionableEmploymentEarnings] = 82'200'00;
  CurResults[kResT4CppQppContributions] = 3'722'40;
  CurResults[kResT4EiInsurableEarnings] = 78'000'00;
  CurResults[kResT4EiPremiums] = 1'521'00;
  const auto pages = Pages(Written([] { CalcCppEiContributions(kCppEiPrint); }));
  ASSERT_EQ(pages.count("S08"), 1u);
  ASSERT_EQ(pages.count("S24"), 1u);
  const auto& s08 = pages.at("S08");
  EXPECT_EQ(s08.at(4), 41'100'00);  // PE
  EXPECT_EQ(s08.at(5), 41'100'00);  // TE
  EXPECT_EQ(s08.at(6), 3'500'00);   // BE
  EXPECT_EQ(s08.at(7), 37'600'00);  // CE
  const auto& s24 = pages.at("S24");
  EXPECT_EQ(s24.at(1), 41'100'00);
  EXPECT_EQ(s24.at(4), 3'722'40);   // deducted
  EXPECT_EQ(s24.at(5), 1'861'20);   // required
  EXPECT_EQ(s24.at(6), 1'861'20);   // CPP overpayment
  EXPECT_EQ(s24.at(11), 39'000'00); // IE
  EXPECT_EQ(s24.at(12), 1'521'00);  // P
  EXPECT_EQ(s24.at(16), 760'50);    // R
  EXPECT_EQ(s24.at(17), 760'50);    // V
  EXPECT_EQ(s24.at(18), 760'50);    // EI overpayment
  // An S08 without self-employment is not a self-employment page; the S24
  // counts.
  EXPECT_EQ(PersonSlots[0].CppSelfEmploymentPageCount, 0u);
  EXPECT_EQ(PersonSlots[0].OverpaymentPageCount, 1u);
}

// Self-employment earnings of 20,000.00 only: 20,000 - 3,500 = 16,500 x
// 9.9% = 1,633.50 on page S08 (field 10), which counts as a self-employment
// contribution page; no overpayment, so no S24.
TEST_F(CppEiPageTest, ASelfEmploymentPageCounts) {
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
  PersonSlots[0].age = 40;
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  CurResults[kResSelfEmploymentIncome] = 20'000'00;
  const auto pages = Pages(Written([] { CalcCppEiContributions(kCppEiPrint); }));
  ASSERT_EQ(pages.count("S08"), 1u);
  EXPECT_EQ(pages.at("S08").at(10), 1'633'50);
  EXPECT_EQ(pages.count("S24"), 0u);
  EXPECT_EQ(PersonSlots[0].CppSelfEmploymentPageCount, 1u);
  EXPECT_EQ(PersonSlots[0].OverpaymentPageCount, 0u);
}

}  // namespace
