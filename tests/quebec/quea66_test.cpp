// Page A66, the Quebec deduction for disability supports.  Expectations by
// hand from the 2005 figures: $375.00 a week of school attendance, the
// student part at most $15,000.00.
#include <gtest/gtest.h>

#include <string>

#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quea66.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

std::string Care(const char* attendant, const char* weeks) {
  return SectionInstance(139, StreamItem(12099, attendant) + StreamItem(14319, weeks));
}

class QueA66 : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }
  PersonRecord& Load(const std::string& items, uint8_t disabled = 1) {
    testsupport::ResetForSectionLoad();
    PersonRecord& p = testsupport::LoadApplicantSections(StreamItem(703, "1") + items);
    p.QueDisability = disabled;
    SelectPerson(0);
    CurResults[kQueForm22000Line41PageA66Deduction] = 123;  // marks "not written"
    return p;
  }
  int64_t Deduction() const { return CurResults[kQueForm22000Line41PageA66Deduction]; }
};

TEST_F(QueA66, WithoutSchoolWeeks) {
  // Employment 10,000 against 12,000 of supports: 10,000.
  Load(Care("12000.00", "0"));
  CurResults[kQueLine107OtherEmploymentIncome] = 10'000'00;
  EXPECT_EQ(outQueA66(0, 0), 0);
  EXPECT_EQ(Deduction(), 10'000'00);
  // Earned income of the fourth kind only: the line is left as it was.
  Load(Care("12000.00", "0"));
  CurResults[kResEntry960] = 5'000'00;
  outQueA66(0, 0);
  EXPECT_EQ(Deduction(), 123);
  // Without the Quebec disability flag nothing is computed.
  Load(Care("12000.00", "0"), 0);
  CurResults[kQueLine107OtherEmploymentIncome] = 10'000'00;
  outQueA66(0, 0);
  EXPECT_EQ(Deduction(), 123);
}

TEST_F(QueA66, SchoolWeeksAddTheStudentPart) {
  // Two entries: weeks 4 + 6 = 10, supports 20,000.  T = 5,000; N = 30,000
  // - 2,000 = 28,000; U = 23,000; K = 10 x 375 = 3,750; L = 3,750;
  // D = min(20,000, 8,750) = 8,750.
  Load(Care("8000.00", "4") + Care("12000.00", "6"));
  CurResults[kQueLine107OtherEmploymentIncome] = 5'000'00;
  CurResults[kQueLine199TotalIncome] = 30'000'00;
  CurResults[kQueLine214] = 2'000'00;
  EXPECT_EQ(CalcQueA66NetBase(), 28'000'00);
  EXPECT_EQ(outQueA66(0, 0), 0);
  EXPECT_EQ(Deduction(), 8'750'00);
  // Deductions above line 199 floor the base at 0: U = 0, D = T = 5,000.
  CurResults[kQueLine214] = 40'000'00;
  EXPECT_EQ(CalcQueA66NetBase(), 0);
  outQueA66(0, 0);
  EXPECT_EQ(Deduction(), 5'000'00);
}

}  // namespace
