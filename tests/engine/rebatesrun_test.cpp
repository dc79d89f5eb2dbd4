// The employee GST rebate of union dues through the real engine: the
// Ontario employee of tests/fixtures/ontario member 2 (45,000.00 of T4
// income) who also pays union dues of 600.00 (section 156) and claims the
// GST rebate on them.
//
// By hand, from the 2005 rules: Ontario is not an HST province, so all the
// dues go on the GST line and the rebate is 7/107 of them:
//   600.00 x 7 / 107 = 39.2523... -> 39.25 on T1 line 457.
#include <gtest/gtest.h>

#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class RebatesRunTest : public testmoderun::TestModeRun {};

TEST_F(RebatesRunTest, OntarioUnionDuesGetTheGstRebate) {
  WriteSetup();
  LoadMembers("rebates", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto results = ResultsPage(1);
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.count(kLine457EmployeeGstHst) ? results.at(kLine457EmployeeGstHst) : 0, 39'25);
}

}  // namespace
