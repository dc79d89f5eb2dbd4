// Quebec form 22000 in the Quebec transmission: the amounts go out as TIA
// items "B" + field number, and a person with only the spouse's amounts
// sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/efile/x12state.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/form22000.h"
#include "tests/output/efile/efile_fixture.h"

namespace {

constexpr int32_t kQuebecEfile = 1009;

class Form22000Efile : public efiletest::EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    ClearOutputSlots();
    OpenSlots(kQuebecEfile);
    FilingChannel = 1;
    ReturnJurisdiction = 1;
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
    PersonSlots[1].IdNumbers[kIdValueProvResidence] = 1;
  }
  int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
  std::vector<std::string> TiaItems() {
    std::vector<std::string> items;
    for (const std::string& s : SegmentsOf([] { CalcQueA03A04(8); }))
      if (s.rfind("TIA*", 0) == 0) items.push_back(s);
    return items;
  }
};

TEST_F(Form22000Efile, AmountsGoOutUnderTheLetterB) {
  // 67, alone, family income 20,000 (line 18 nil), pension 1,500 (line 82
  // 1,000), employment income 5,000, medical expenses 3,000, property taxes
  // 2,000.  Line 34 = 1,130 + 2,200 + 1,000; line 40 = 3,000 - 600; line 48
  // = 25% of 2,400 - 5% of (20,000 - 18,865) = 600 - 56.75; line 69 = line
  // 67 = 40% of 1,385.
  PersonRecord& p = PersonSlots[0];
  p.age = 67;
  p.IdNumbers[1] = 1;
  R(kResQueFamilyCreditIncome) = 20'000'00;
  R(kResPensionAmount) = 1'500'00;
  R(kQueLine101EmploymentIncome) = 5'000'00;
  R(kResQueMedicalExpensesClaimed) = 3'000'00;
  R(kResQuePropertyTax) = 2'000'00;
  R(kQueLine361SplitBetweenSpouses) = 4'330'00;
  R(kQueLine460) = 554'00;
  const std::vector<std::string> expected = {
      "TIA*B20*113000", "TIA*B22*220000", "TIA*B34*433000", "TIA*B346*100000", "TIA*B36*300000", "TIA*B40*240000",
      "TIA*B41*240000", "TIA*B50*54325",  "TIA*B62*200000", "TIA*B63*46000",   "TIA*B69*55400",
  };
  EXPECT_EQ(TiaItems(), expected);
  EXPECT_STREQ(TiaCodePrefix, "");
}

TEST_F(Form22000Efile, OnlyTheSpouseAmountsSendNothing) {
  CoupleFlag = 1;
  PersonSlots[0].jointClaim = 1;
  PersonSlots[1].jointClaim = 1;
  PersonSlots[1].results[kQueLine361SplitBetweenSpouses] = 2'000'00;
  PersonSlots[1].results[kQueForm22000Line30Total] = 2'200'00;
  EXPECT_TRUE(TiaItems().empty());
  CoupleFlag = 0;
}

}  // namespace
