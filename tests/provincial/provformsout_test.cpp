// The residence province's forms in the federal pass: T1 line 479 for a
// Saskatchewan resident, T1 line 441 of a Yukon resident, and the check of
// the spouse's home ownership savings plan contribution.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/yearparams.h"
#include "person/personslots.h"
#include "provincial/provformsout.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

constexpr int kIdValueFirstNation = 32;

// Every test works on person slot 0 and global result storage, so setup and teardown both release
// the person data and zero the record to keep cases independent.
class ResidenceForms : public ::testing::Test {
 protected:
  // The province is written after the memset, which would otherwise wipe it. Zeroing the record
  // also resets its warning counters, so each case counts from zero.
  void Resident(uint32_t province, const std::string& items = "") {
    InitYearParameters(2005);
    testsupport::ReleasePersonData(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = province;
    testsupport::GivePersonData(0, items);
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  }
  // Returns a reference, so tests both seed inputs and read results through it.
  int64_t& R(int entry) { return CurResults[entry]; }
};

TEST_F(ResidenceForms, SaskatchewanHasNoProvincialCreditsLine) {
  Resident(8);
  for (int pass = 1; pass <= 2; ++pass) {
    // Seeded anew in each pass, so the expected zero has to come from the run itself.
    R(kResProvCreditForLine479) = 300'00;
    RunResidenceProvForms();
    EXPECT_EQ(R(kResProvCreditForLine479), 0) << pass;
  }
}

TEST_F(ResidenceForms, YukonFirstNationsTax) {
  struct Case {
    const char* name;
    uint32_t firstNation;
    std::string items;
    int64_t line441;
  };
  const Case cases[] = {
      // 75% of the larger of 1,000.00 and 800.00.
      {"member of a First Nation", 2, "", 750'00},
      {"code 1: only what the user gives", 1, testsupport::StreamItem(14208, "25.00 441"), 25'00},
      {"code 0 without an override", 0, "", 0},
      // 750.00 + 10.00 added, once in every pass.
      {"member with an addition", 5, testsupport::StreamItem(14208, "10.00 -441"), 760'00},
  };
  for (const Case& c : cases) {
    Resident(11, c.items);
    // Must follow Resident(), which zeroes the whole record including this code.
    PersonSlots[0].IdNumbers[kIdValueFirstNation] = c.firstNation;
    // Resident() is not repeated between passes, so an addition that accumulated would show 770.00
    // instead of 760.00 in the second.
    for (int pass = 1; pass <= 2; ++pass) {
      R(kLine429BasicFederalTax) = 1'000'00;
      R(kResLargerBasicFedTaxMin) = 800'00;
      RunResidenceProvForms();
      EXPECT_EQ(R(kLine441YukonFirstNations), c.line441) << c.name << " pass " << pass;
    }
  }
}

TEST_F(ResidenceForms, SpouseHomeOwnershipContributionAtOrAboveTheSpousesIncome) {
  struct Case {
    int64_t contribution, spouseIncome;
    int32_t raised;
  };
  // Amounts are in cents: equal amounts warn, one cent more income does not, and a zero
  // contribution stays silent although it equals the income.
  const Case cases[] = {{1'000'00, 1'000'00, 1}, {1'000'00, 1'000'01, 0}, {0, 0, 0}, {1'000'00, 200'00, 1}};
  for (const Case& c : cases) {
    Resident(6);
    R(kResSpouseContributionProvHomeOwnership) = c.contribution;
    R(kResSpouseIncomeAmount) = c.spouseIncome;
    // Two runs must still leave the counter at 1, not 2.
    RunResidenceProvForms();
    RunResidenceProvForms();
    EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnAmountSpouseContributionProvincialHome], c.raised)
        << c.contribution << " " << c.spouseIncome;
  }
}

}  // namespace
