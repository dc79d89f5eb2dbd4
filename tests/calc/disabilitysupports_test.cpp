// The disability supports deduction (T1 line 215).  Expectations from the
// 2005 rules: the expenses are deductible up to earned income; a student
// adds the least of income less deductions beyond earned income, 375.00
// per week of attendance and 15,000.00.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "calc/disabilitysupports.h"
#include "person/resultlines.h"
#include "tests/federal/federal_fixture.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr int32_t kSection = 139;

class DisabilitySupports : public FederalPersonTest {
 protected:
  DisabilitySupports() : FederalPersonTest(6) {}
  // One section-139 instance of expense (and weeks, when not empty).
  static std::string Instance(const char* expense, const char* weeks) {
    std::string items = StreamItem(9998, std::to_string(kSection)) + StreamItem(12099, expense);
    if (*weeks) items += StreamItem(14319, weeks);
    return items + StreamItem(9999, "");
  }
  void Give(const std::string& data) {
    GiveData(data);
    PersonSlots[0].sectionCounts[kSection] = 1;
    PersonSlots[0].FedDisability = 1;
  }
};

TEST_F(DisabilitySupports, DeductionByEarnedIncomeAndWeeks) {
  const struct {
    const char* what;
    std::string data;
    int64_t earned, incomeLessDeductions;
    int64_t deduction;
    int64_t weeks;
  } cases[] = {
      {"earned income limits", Instance("10000.00", ""), 4'000'00, 30'000'00, 4'000'00, 0},
      // x = 26,000, y = 20 x 375 = 7,500: 4,000 + 7,500 covers 10,000.
      {"20 weeks", Instance("10000.00", "20"), 4'000'00, 30'000'00, 10'000'00, 20},
      // 60 weeks count as 52: y = 19,500, cut to 15,000; 1,000 + 15,000.
      {"60 weeks", Instance("30000.00", "60"), 1'000'00, 30'000'00, 16'000'00, 52},
      // 45 weeks, no earned income: y = 16,875, z = 15,000.
      {"45 weeks, no earned income", Instance("20000.00", "45"), 0, 30'000'00, 15'000'00, 45},
      // Refunds larger than the costs: nothing.
      {"negative expenses", Instance("500.00", "") + Instance("-800.00", ""), 4'000'00, 30'000'00, 0, 0},
      // Negative weeks are no attendance.
      {"negative weeks", Instance("10000.00", "-20"), 4'000'00, 30'000'00, 4'000'00, 0},
      // Two instances: 6,000 + 4,000 expenses, 10 + 10 weeks: 2,000 +
      // min(28,000, 7,500) covers 9,500 of them.
      {"two instances", Instance("6000.00", "10") + Instance("4000.00", "10"), 2'000'00, 30'000'00, 9'500'00,
       20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Give(c.data);
    R(kLine101EmploymentIncome) = c.earned;
    R(kResTotalIncomeLessTotalDeductions) = c.incomeLessDeductions;
    EXPECT_EQ(CalcDisabilitySupports(0), c.deduction);
    EXPECT_EQ(R(kResAttendantCare), c.deduction);
    EXPECT_EQ(R(kResWeeksAttendanceCounted), c.weeks);
    TearDown();
  }
}

// Not eligible: no computation; the line keeps what it holds, a replacing
// override still applies, and an added one is not added again.
TEST_F(DisabilitySupports, NotEligibleKeepsTheLine) {
  Give(Instance("10000.00", "") + StreamItem(14208, "50.00 -215"));
  PersonSlots[0].FedDisability = 0;
  R(kLine101EmploymentIncome) = 4'000'00;
  R(kResAttendantCare) = 123'00;
  EXPECT_EQ(CalcDisabilitySupports(0), 0);
  EXPECT_EQ(R(kResAttendantCare), 123'00);

  SetUp();
  Give(Instance("10000.00", "") + StreamItem(14208, "700.00 215"));
  PersonSlots[0].FedDisability = 0;
  EXPECT_EQ(CalcDisabilitySupports(0), 0);
  EXPECT_EQ(R(kResAttendantCare), 700'00);
}

}  // namespace

namespace {

class DisabilitySupportsPage : public outputtest::OutputTest {};

// Page S10: the attendant's name and the expense, the totals, earned income
// and the deduction (10,000.00 within 4,000.00 + 20 weeks x 375.00).
TEST_F(DisabilitySupportsPage, AttendantRowAndTotals) {
  std::string data = testsupport::StreamItem(100, "1") + testsupport::StreamItem(9998, "139") +
                     testsupport::StreamItem(12099, "10000.00") + testsupport::StreamItem(14309, "Ann Care") +
                     testsupport::StreamItem(14319, "20") + testsupport::StreamItem(9999, "");
  FamilyTable[0].stream = nullptr;
  testsupport::SetEntryStream(FamilyTable[0], data);
  PersonSlots[0].sectionCounts[139] = 1;
  PersonSlots[0].FedDisability = 1;
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  CurResults[kLine101EmploymentIncome] = 4'000'00;
  CurResults[kResTotalIncomeLessTotalDeductions] = 30'000'00;
  std::string error;
  std::map<uint16_t, int64_t> amounts;
  std::string name, page;
  for (const auto& rec : testsupport::DecodeRecords(Written([] { CalcDisabilitySupports(1); }), &error)) {
    if (rec.tag == kTagPageStart) page = rec.page;
    if (rec.tag == 0x02 || rec.tag == 0x03) amounts[rec.field] = rec.amount;
    if (rec.field == 50 && !rec.text.empty()) name = rec.text;
  }
  std::free(FamilyTable[0].stream);
  FamilyTable[0].stream = nullptr;
  EXPECT_EQ(page, "S10");
  EXPECT_EQ(name, "Ann Care");
  EXPECT_EQ(amounts[56], 10'000'00);
  EXPECT_EQ(amounts[1], 10'000'00);
  EXPECT_EQ(amounts[8], 7'500'00);
  EXPECT_EQ(amounts[11], 10'000'00);
  EXPECT_EQ(PersonSlots[0].DisabilitySupportsPageCount, 1u);
}

}  // namespace
