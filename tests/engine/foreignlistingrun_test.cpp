// The foreign income listing through the real engine: a test-mode run of
// an Ontario employee with foreign income entries of three countries, a T5
// of a fourth and foreign business tax carried from 2004 for a fifth.  The
// listing page S30 is read back from the stored print queue, and the
// foreign investment income from T1 line 121.
#include <gtest/gtest.h>

#include <string>

#include "output/pagewriter.h"
#include "person/resultlines.h"
#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/printrecord_decoder.h"

namespace {

class ForeignListingRunTest : public testmoderun::TestModeRun {
 protected:
  // The records of page code of member's print queue, described one by one
  // and joined by " | ".
  std::string PageLines(uint32_t member, const std::string& code) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, 0);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::string out;
    bool inPage = false;
    for (const auto& r : q.records) {
      if (r.tag == kTagPageStart) inPage = r.page == code;
      if (!inPage) continue;
      if (!out.empty()) out += " | ";
      out += r.line;
    }
    return out;
  }
};

// The person (tests/fixtures/foreignblocks): "12 France", kind 2, 1,000.00
// with 250.00 of tax; "12 Italy", kind 7, 100.00; country 1, a type-1
// pension of 1,000.00 US dollars with 100.00 of tax, at the 2005 US dollar
// rate 1.2116; a T5 of country 10 with 500.00 of kind 2 and 75.00 of tax;
// 100.00 of Chile's (country 3) business tax of 2004 carried forward.
// By hand:
//   block 0: 1,000.00 x 1.2116 = 1,211.60 and 121.16 of tax; 15% of the
//     pension, 181.74, is exempt (code DB, field 15);
//   block 2 (Chile): only the business tax brought forward, 100.00 (P3);
//   block 9: the T5, at share 1 and rate 1: 500.00 and 75.00;
//   block 11 (labelled by the text read last, Italy): 1,000.00 / 250.00
//     of kind 2 and 100.00 of kind 7;
//   the tax above the 15% treaty rate on France's income, 250.00 - 150.00
//     = 100.00, is deducted from income (F5);
//   T1 line 121 = 1,000.00 + 500.00 = 1,500.00 of foreign investment
//     income (the T4 has none).
TEST_F(ForeignListingRunTest, CountriesOfTheListing) {
  WriteSetup();
  LoadMembers("foreignblocks", 1);
  ASSERT_EQ(Run({"1", "0"}), 0);
  const std::string page = PageLines(1, "S30");
  const std::string countries =
      "page S30 0 0 | code 1 14 | "
      "group 1000 | text 4 \"~DKH\" | coded 10 list 24 code 3 | amount 11 1211.60 | amount 12 121.16 | "
      "text 14 \"1.21160\" | code 21 DB | amount 15 181.74 | group end | "
      "group 1000 | text 4 \"Chile\" | code 10 P3 | amount 12 100.00 | group end | "
      "group 1000 | text 4 \"#10\" | coded 9 list 339 code 3 | text 9 \"Cataraqui Trust\" | "
      "coded 10 list 24 code 2 | amount 11 500.00 | amount 12 75.00 | text 14 \"1.0\" | group end | "
      "group 1000 | text 4 \"Italy\" | coded 10 list 24 code 2 | amount 11 1000.00 | amount 12 250.00 | "
      "text 14 \"1.0\" | coded 10 list 24 code 7 | amount 11 100.00 | text 14 \"1.0\" | group end | "
      "group 1001 | code 40 F2 | ";
  EXPECT_EQ(page.substr(0, countries.size()), countries);
  EXPECT_NE(page.find("code 40 F5 | amount 42 100.00"), std::string::npos) << page;

  const auto r = ResultsPage(1);
  const auto at = [&r](int entry) { return r.count(entry) ? r.at(entry) : 0; };
  EXPECT_EQ(at(kLine121InterestIncome), 1'500'00);
  EXPECT_EQ(at(kResForeignExcessTaxTotal), 100'00);
}

}  // namespace
