// Gifts reported on an employment slip, through the real engine in test
// mode: the slip's charitable donations earn the federal donation credit
// as a gift receipt would, and the return prints the donation schedule.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"

namespace {

class T4GiftsRunTest : public testmoderun::TestModeRun {
 protected:
  static int64_t Line(const std::map<int, int64_t>& results, int entry) {
    return results.count(entry) ? results.at(entry) : 0;
  }
  static int64_t Field(const std::map<uint16_t, int64_t>& page, uint16_t field) {
    return page.count(field) ? page.at(field) : 0;
  }
};

// A single employee of Ontario, one T4 of 50,000.00 with the 2005 maximum
// CPP contributions (1,861.20) and EI premiums (760.50), 8,000.00 of tax
// deducted and 1,000.00 of charitable donations in the slip's donations
// box; no gift receipt of his own.  By hand, from the official 2005 rules
// (lowest federal rate 15% for 2005, 29% on gifts above 200.00):
//   limit of the gifts: 75% x 50,000.00 = 37,500.00, so all 1,000.00 count;
//   federal tax on 50,000.00: 15% of the first 35,595.00 and 22% of the
//     other 14,405.00, above 8,500.00; less the credits 15% x (8,648.00 +
//     1,861.20 + 760.50) = 1,690.46 it leaves more than 6,800.00, far
//     more than the gift credit, which is all useful;
//   T1 line 340 = line 344 = 1,000.00; line 345 = 200.00; line 347 =
//     800.00;
//   line 346 = 200.00 x 15% = 30.00; line 348 = 800.00 x 29% = 232.00;
//   T1 line 349 = 30.00 + 232.00 = 262.00.
// Schedule 9 (page S05) shows the same lines, the gifts available (field
// 1) and the limit (field 6, 37,500.00); the gift list (page S27) lists the
// slip's 1,000.00 as gifts the slips added.
TEST_F(T4GiftsRunTest, DonationsOnAT4EarnTheDonationCredit) {
  WriteSetup();
  {
    familystore::Store store(dir_.path());
    const std::string t4 =
        "~VT4 slip~UT,T00T4.1~I1,1~UR,G1~K15079C~D50000.00~/K~K15079D~DLakeshore Foods Inc~/K~K13908~D1861.20~/K"
        "~K13909~D41100.00~/K~K13099~D760.50~/K~K13097~D39000.00~/K~K13134~D8000.00~/K~K12469~D6~/K"
        "~K12123~D1000.00~/K~/V";
    store.PutMember(1, 0, familystore::Markup("David", "Wilson") + t4);
  }
  ASSERT_EQ(Run({"1", "0"}), 0);

  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(Line(r, kLine101EmploymentIncome), 50'000'00);
  EXPECT_EQ(Line(r, kLine340DonationsClaimedKinds), 1'000'00);
  EXPECT_EQ(Line(r, kLine344TotalDonations), 1'000'00);
  EXPECT_EQ(Line(r, kLine345DonationsLowRate), 200'00);
  EXPECT_EQ(Line(r, kLine347DonationsAboveLow), 800'00);
  EXPECT_EQ(Line(r, kLine346CreditDonationsLow), 30'00);
  EXPECT_EQ(Line(r, kLine348CreditDonationsHigh), 232'00);
  EXPECT_EQ(Line(r, kLine349Donations), 262'00);

  const auto s05 = PageAmounts(1, "S05");
  ASSERT_FALSE(s05.empty()) << "schedule 9 is printed";
  for (const auto& [field, amount] : std::map<uint16_t, int64_t>{{1, 1'000'00},
                                                                  {6, 37'500'00},
                                                                  {340, 1'000'00},
                                                                  {344, 1'000'00},
                                                                  {345, 200'00},
                                                                  {347, 800'00},
                                                                  {346, 30'00},
                                                                  {348, 232'00},
                                                                  {349, 262'00}}) {
    EXPECT_EQ(Field(s05, field), amount) << field;
  }
  EXPECT_EQ(Field(PageAmounts(1, "S27"), 31), 1'000'00);
}

}  // namespace
