// The Quebec transmission of a couple with children, through the real
// engine with Quebec e-filing set up (test transmissions on channel 1,
// Quebec mode 1), read back from the stored Quebec e-file record by the
// project's X12 reader.  The family is tests/fixtures/quebecfamilyefile:
//   member 1, Marc, 15,000.00 of employment income (T4 and RL-1 box A);
//   member 2, Sophie, his spouse, 6,000.00 of employment income;
//   member 3, Lea, 10, without income, with a severe and prolonged
//     impairment (an infirmity entry with its certificate);
//   member 4, Hugo, 7, without income.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "tests/engine/testmode_run.h"
#include "tests/output/efile/x12_checker.h"

namespace {

using Rows = std::vector<std::string>;

class QuebecFamilyEfileRunTest : public testmoderun::TestModeRun {
 protected:
  // The segments of member's Quebec transmission, each joined by "*".
  Rows QuebecSegments(uint32_t member) {
    Rows rows;
    const std::string record = Stored(kFileQuebecEfile, member);
    EXPECT_GT(record.size(), testmoderun::kHeaderSize) << "the Quebec e-file record is stored";
    if (record.size() <= testmoderun::kHeaderSize) return rows;
    const x12check::Interchange x = x12check::CheckBare(record.substr(testmoderun::kHeaderSize));
    EXPECT_TRUE(x.ok()) << x.error;
    for (const auto& s : x.segments) {
      std::string row = s[0];
      for (size_t i = 1; i < s.size(); ++i) row += "*" + s[i];
      rows.push_back(row);
    }
    return rows;
  }

  // The segments of the first form group of code, from its TFS to the next
  // TFS (or SE); empty when there is none.
  static Rows Group(const Rows& rows, const std::string& code) {
    const auto at = std::find(rows.begin(), rows.end(), "TFS*T2*" + code);
    if (at == rows.end()) return {};
    auto end = at + 1;
    while (end != rows.end() && end->rfind("TFS*", 0) != 0 && end->rfind("SE*", 0) != 0) ++end;
    return Rows(at, end);
  }
};

// Marc's Quebec transmission, computed by hand from the 2005 Quebec rules:
//   the spouse group carries Sophie's net income, TP-1 line 275 = her
//     6,000.00 of employment income (no deduction applies in 2005), as
//     amount 51, and no mark 511;
//   Lea's impairment lets her transfer the part of her credits she cannot
//     use (form 21000, the third list): her TP-1 line 359 is the basic
//     amount 6,365.00 + 2,965.00 (the least amount for contributions, she
//     has none) = 9,330.00 (77); with the impairment amount of her line 376,
//     2,200.00, her amounts are 11,530.00; credit 20% = 2,306.00, no tax (83
//     left out), 5 x 2,306.00 = 11,530.00, at most 2,200.00 (87);
//   the couple's work premium (form 36000): work income 21,000.00 above
//     3,600.00 with a child, so a child is designated for it, whose END
//     group follows; neither child has income, so it holds TIA NIL.
TEST_F(QuebecFamilyEfileRunTest, CoupleWithChildrenCarriesItsFamilyGroups) {
  WriteQuebecSetup();
  LoadMembers("quebecfamilyefile", 4);
  ASSERT_EQ(Run({"1", "2", "3", "4"}), 0);
  const Rows rows = QuebecSegments(1);
  ASSERT_FALSE(rows.empty());

  const Rows con = Group(rows, "CON");
  ASSERT_FALSE(con.empty()) << "the spouse group";
  EXPECT_NE(std::find(con.begin(), con.end(), "TIA*51*600000"), con.end());
  EXPECT_EQ(std::find(con.begin(), con.end(), "TIA*511*1"), con.end());

  EXPECT_EQ(Group(rows, "DEF"),
            (Rows{"TFS*T2*DEF", "REF*49*1", "DTM*222*19950403", "N1*03**34*527318646", "IN2*05*Gagnon",
                  "IN2*02*Lea", "FGS*DEF", "TIA*A77*933000", "TIA*A87*220000"}));

  const Rows end = Group(rows, "END");
  ASSERT_EQ(end.size(), 8u) << "the END group of the designated child";
  const bool lea = end[2] == "DTM*222*19950403" && end[5] == "IN2*02*Lea";
  const bool hugo = end[2] == "DTM*222*19981121" && end[5] == "IN2*02*Hugo";
  EXPECT_TRUE(lea || hugo) << end[2] << " " << end[5];
  EXPECT_EQ(end[6], "FGS*END");
  EXPECT_EQ(end[7], "TIA*NIL*1");
}

}  // namespace
