// A couple with a young child through the real engine: the pages stored in
// each member's print queue are read back.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/printrecord_decoder.h"

namespace {

class CouplePagesRunTest : public testmoderun::TestModeRun {
 protected:
  std::set<std::string> Pages(uint32_t member) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, 0);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::set<std::string> pages;
    for (const auto& r : q.records) pages.insert(r.page);
    return pages;
  }
};

// The couple of Ontario with their son of 4 and 8,000.00 of child care for
// 50 weeks (the fixture of the child care run): the spouse, the lower
// earner with one T4 of 9,000.00, claims on S11: expenses 8,000.00 (field
// 5), earned income 9,000.00 (field 51), 2/3 x 9,000.00 = 6,000.00 (field
// 6); the applicant, the higher earner without a situation of the spouse,
// prints no S11; he also gave 1,000.00 (S05) and asks for direct
// deposit of his refund.  Both print the return (T20), the e-file page (E01) and
// the federal worksheet N16.
TEST_F(CouplePagesRunTest, TheLowerEarnerPrintsTheChildCarePage) {
  WriteSetup();
  LoadMembers("couplepages", 3);
  ASSERT_EQ(Run({"1", "2", "3"}), 0);
  const std::set<std::string> applicant = Pages(1), spouse = Pages(2);
  for (const char* page : {"T20", "E01", "N16"}) {
    EXPECT_TRUE(applicant.count(page)) << "applicant " << page;
    EXPECT_TRUE(spouse.count(page)) << "spouse " << page;
  }
  EXPECT_FALSE(applicant.count("S11"));
  ASSERT_TRUE(spouse.count("S11"));
  const std::map<uint16_t, int64_t> s11 = PageAmounts(2, "S11");
  EXPECT_EQ(s11.at(5), 8'000'00);
  EXPECT_EQ(s11.at(51), 9'000'00);
  EXPECT_EQ(s11.at(6), 6'000'00);

  // The applicant gave 1,000.00: line 344 = 1,000.00; credit 200.00 x 15%
  // + 800.00 x 29% = 30.00 + 232.00 = 262.00 (line 349); limit 75% of his
  // net income 38,000.00 = 28,500.00 (field 6).
  ASSERT_TRUE(applicant.count("S05"));
  const std::map<uint16_t, int64_t> s05 = PageAmounts(1, "S05");
  EXPECT_EQ(s05.at(344), 1'000'00);
  EXPECT_EQ(s05.at(349), 262'00);
  EXPECT_EQ(s05.at(6), 28'500'00);

  // His refund (1,558.26 of the child care run, plus the 262.00 of gift
  // credit: 1,820.26) goes to his account: branch 1234 and institution 3
  // widened to "01234" and "003" on page 4 of the T1 General (F14), and
  // the deposit page S59 is printed.
  EXPECT_TRUE(applicant.count("S59"));
  familystore::Store store(dir_.path());
  const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(1, 0);
  std::map<uint16_t, std::string> f14;
  bool inF14 = false;
  for (const auto& r : q.records) {
    if (!r.page.empty()) inF14 = r.page == "F14";
    else if (inF14 && r.field >= 460 && r.field <= 462) f14[r.field] = r.text;
  }
  EXPECT_EQ(f14[460], "01234");
  EXPECT_EQ(f14[461], "003");
  EXPECT_EQ(f14[462], "7654321");
}

}  // namespace
