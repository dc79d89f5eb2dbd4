// A Quebec single parent and her son at university, through the real engine
// in test mode, the TP-1 lines read back from the results page (T99) of her
// stored print queue.  The family is tests/fixtures/questudent:
//   member 1, Sylvie, single, 20,000.00 of employment income, Montreal;
//   members 2 to 4, the same son Mathieu (relationship 3), 19 at the end of
//     2005, no income, eight months of full-time studies (one tuition
//     record), each computed with his mother alone:
//     member 2 with no claim record and no address of his own;
//     member 3 with a claim record of kind 1 (the Quebec student amount
//       claimed for him);
//     member 4 with an address of his own that is his mother's street
//       written in capitals.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecStudentRunTest : public testmoderun::TestModeRun {};

// Form 21000 and TP-1 line 367 of the mother, by hand from the 2005 Quebec
// figures: a student of 18 or more living with his parent counts for the
// student amount (line 27): the amount for a dependant, 2,585.00, plus
// 1,780.00 a term of full-time studies, here 2 terms (eight months), plus
// line 17 for the first student, 2,805.00 - 2,585.00 = 220.00, plus line 19
// for the first child of a single-parent family, 1,400.00, less his income
// (none): 2,585.00 + 3,560.00 + 220.00 + 1,400.00 = 7,765.00.  Nothing goes
// to line 45 (another adult dependant, 2,585.00), and line 367 = lines 27 +
// 45 = 7,765.00.  Neither the kind-1 claim record nor an address of his own
// that is the family's changes that: the son still lives at the family
// address and still has a student amount to transfer.
TEST_F(QuebecStudentRunTest, AStudentOfNineteenTransfersHisStudentAmount) {
  WriteSetup();
  LoadMembers("questudent", 4);
  const struct {
    const char* who;
    const char* member;
  } cases[] = {
      {"no claim record", "2"},
      {"a claim record of kind 1", "3"},
      {"his own address, the family's", "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_EQ(Run({"1", "0", c.member}), 0);
    const auto results = ResultsPage(1);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(At(results, kQueForm21000Line17), 220'00);
    EXPECT_EQ(At(results, kQueForm21000Line19), 1'400'00);
    EXPECT_EQ(At(results, kQueForm21000Line27), 7'765'00);
    EXPECT_EQ(At(results, kQueForm21000Line45), 0);
    EXPECT_EQ(At(results, kQueLine367DependantAmountsTotal), 7'765'00);
  }
}

}  // namespace
