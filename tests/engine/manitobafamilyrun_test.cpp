// A Manitoba single parent and her daughter, through the real engine in
// test mode (tests/fixtures/manitobafamily).  The mother: one T4 of
// 40,000.00 and no spouse, so she claims her daughter as eligible dependant
// (the daughter is 17 and has no income: Manitoba line 5816 = min(6,482.00,
// 6,482.00 + 649.00 - 0) = 6,482.00, not 0).  The daughter: no income, rent
// of 6,000.00 for the year, so at 17 she may claim the Manitoba personal tax
// credit of her own: 190.00 basic, no spouse, dependant, age or family
// amounts, less 1% of a family income of 0 = 190.00 (results 614).  Her
// rent also gives her a property credit, so that she files a return (and
// the engine keeps her results) with or without the personal credit.
//
// A dependant claimed as eligible dependant, computed again after the
// couple's rounds, has no Manitoba personal credit of its own: 0.  The
// re-run of a Manitoba dependant with its own credit needs flag C of its
// member block, which no input sets: the calculation knobs give it here
// (tests/calcknobs/calcknobs.h); without them the daughter is computed once
// and keeps her 190.00.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class ManitobaFamilyRunTest : public testmoderun::TestModeRun {
 protected:
  // Runs the engine on the family with the calculation knobs calcSettings.
  int RunWith(const std::vector<std::string>& members, const std::string& calcSettings) {
    testsupport::EngineProcess engine(work_.path());
    std::vector<std::string> args = {"TEST", dir_.path()};
    args.insert(args.end(), members.begin(), members.end());
    testsupport::EnvList env = {{"CALCENGINE_NOW", "2006-03-01T10:00:07"}};
    if (!calcSettings.empty()) env.emplace_back("CALCENGINE_TEST_CALC", calcSettings);
    EXPECT_TRUE(engine.StartArgs(args, env));
    const int code = engine.WaitExit(30000);
    const std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    return code;
  }
};

TEST_F(ManitobaFamilyRunTest, TheClaimedDependantHasNoPersonalCreditOfItsOwn) {
  struct Case {
    const char* name;
    const char* settings;  // block=CLIENT:A:B:C:QA:QB:FC
    int64_t ownCredit;
  };
  const Case cases[] = {
      {"computed once", "", 190'00},
      {"computed again", "block=2:0:19000:0:0:0:1", 0},
  };
  for (const Case& c : cases) {
    WriteSetup();
    LoadMembers("manitobafamily", 2);
    ASSERT_EQ(RunWith({"1", "0", "2"}, c.settings), 0) << c.name;
    const auto mother = ResultsPage(1);
    ASSERT_FALSE(mother.empty()) << c.name;
    EXPECT_GT(mother.count(kLine305EligibleDependant) ? mother.at(kLine305EligibleDependant) : 0, 0) << c.name;
    const auto daughter = ResultsPage(2);
    ASSERT_FALSE(daughter.empty()) << c.name;
    EXPECT_EQ(daughter.count(kResMemberOwnSalesCredit) ? daughter.at(kResMemberOwnSalesCredit) : 0, c.ownCredit)
        << c.name;
  }
}

}  // namespace
