// A couple through the real engine whose spouse of 65 has no income: the
// earner takes over the spouse's unused age amount (T1 line 326).
//
// The couple of Ontario (tests/fixtures/spousetransfer): the earner, born
// 1938 (67), one T4 of 45,000.00 with CPP 1,861.20 and EI 760.50 and
// 5,000.00 of tax deducted, no old age security (entered as 0.00); the
// spouse, born 1940 (65), no income at all (old age security 0.00).  By
// hand, from the official 2005 figures:
//   the spouse: net and taxable income 0; line 301 = 3,979.00 (no income
//     to reduce it); own credits 8,648.00 (line 300) leave nothing to
//     absorb the age amount: line 351 = max(0 - 8,648.00, 0) = 0;
//   the earner: line 301 = 3,979.00 - 15% x (45,000.00 - 29,619.00)
//     = 3,979.00 - 2,307.15 = 1,671.85;
//     line 303 = 7,344.00 - max(0 - 734.00, 0) = 7,344.00;
//     line 326 = the spouse's age 3,979.00 + pension 0 + disability 0 +
//       tuition 0 - line 351 0 = 3,979.00 (no pension income, so no
//       pension amount to transfer);
//     line 335 = 8,648.00 + 1,671.85 + 7,344.00 + 1,861.20 + 760.50 +
//       3,979.00 = 24,264.55; line 338 = 15% = 3,639.6825 -> 3,639.68;
//     tax on 45,000.00 = 5,339.00 (the parameter set's tax on the first
//       35,595.00; the official figure is 5,339.25) + 9,405.00 x 22%
//       = 7,408.10; line 420 = 7,408.10 - 3,639.68 = 3,768.42.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/printrecord_decoder.h"

namespace {

using testmoderun::ExpectLines;

class SpouseTransferRunTest : public testmoderun::TestModeRun {};

TEST_F(SpouseTransferRunTest, TheSpousesUnusedAgeAmountMovesToTheEarner) {
  WriteSetup();
  LoadMembers("spousetransfer", 2);
  ASSERT_EQ(Run({"1", "2"}), 0);
  // The transmission gives the lines in dollars (line 338 and above in
  // cents where they carry them); a zero line 351 is filed as 1.00.
  ExpectLines(TransmittedLines(1),
              {{"300", "8648"}, {"301", "1671"}, {"303", "7344"}, {"326", "3979"}, {"351", "1"}, {"353", "3979"},
               {"355", ""}, {"357", ""}, {"360", ""}, {"335", "24264"}, {"338", "3639"}, {"406", "376842"}},
              "the earner");
  ExpectLines(TransmittedLines(2), {{"300", "8648"}, {"301", "3979"}, {"303", ""}, {"326", ""}, {"SNI", "0"}},
              "the spouse");

  // The printed return: schedule 1 in cents, line 420 on the return's
  // last page, and the spouse transfer page S03 with the spouse's figures.
  const std::map<uint16_t, int64_t> s01 = PageAmounts(1, "S01");
  EXPECT_EQ(s01.at(301), 1'671'85);
  EXPECT_EQ(s01.at(326), 3'979'00);
  EXPECT_EQ(PageAmounts(1, "F14").at(420), 3'768'42);
  const std::map<uint16_t, int64_t> s03 = PageAmounts(1, "S03");
  EXPECT_EQ(s03.at(353), 3'979'00);
  EXPECT_EQ(s03.at(27), 3'979'00);
  EXPECT_EQ(s03.at(28), 0);
  EXPECT_EQ(s03.at(29), 3'979'00);
}

}  // namespace
