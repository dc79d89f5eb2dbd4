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
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, static_cast<int32_t>(plan_));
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
// prints no S11; he also gave 1,000.00 (S05), keeps his mother (SA4) and
// asks for direct deposit of his refund.  Both print the return (T20), the e-file page (E01) and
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

  // His refund (428.50, worked out for the plan A run below) goes to his account: branch 1234 and institution 3
  // widened to "01234" and "003" on page 4 of the T1 General (F14), and
  // the deposit page S59 is printed.
  EXPECT_TRUE(applicant.count("S59"));
  familystore::Store store(dir_.path());
  const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(1, static_cast<int32_t>(plan_));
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

// The same couple under plan A (first argument "TESTA", the family stored
// as plan 1).  By hand, from the official 2005 figures:
//   the applicant keeps his mother, born 1935 (70), net income 15,000.00:
//     line 315 = 3,848.00 - (15,000.00 - 13,141.00) = 1,989.00 (SA4 field
//     293, her net income in field 27);
//   his line 350 = (8,648.00 + 5,079.00 spouse + 1,707.75 CPP + 741.00 EI
//     + 1,989.00) x 15% = 2,724.71 + 262.00 gifts = 2,986.71;
//     line 406 = 5,868.10 - 2,986.71 = 2,881.39;
//   his Ontario tax (rates 6.05% / 9.15% / 11.16%, brackets 34,010.00 and
//     68,020.00 with 2,058.00 of tax on the first; credits at 6.05%):
//     tax on 38,000.00 = 2,058.00 + 3,990.00 x 9.15% = 2,423.085 ->
//     2,423.09; caregiver amount for his mother min(17,081.00 - 15,000.00,
//     3,863.00) = 2,081.00 (line 5840); credit amounts 8,196.00 + spouse
//     (6,960.00 - (3,000.00 - 696.00)) 4,656.00 + 1,707.75 + 741.00 +
//     2,081.00 = 17,381.75, x 6.05% = 1,051.595875 -> 1,051.60; gifts
//     200.00 x 6.05% + 800.00 x 11.16% = 12.10 + 89.28 = 101.38; credits
//     (line 6150) 1,152.98; 2,423.09 - 1,152.98 = 1,270.11, below the
//     surtax threshold 3,929.00; he counts the son (the higher net
//     income): reduction 2 x (190.00 + 350.00) = 1,080.00 - 1,270.11 ->
//     none; health premium 300.00 + 6% x (38,000.00 - 36,000.00) =
//     420.00; line 428 = 1,270.11 + 420.00 = 1,690.11;
//   property and sales tax credits (his claim): 100.00 + 100.00 + 50.00
//     for the son = 250.00, no rent or property tax, less 2% x (41,000.00
//     family income - 4,000.00) = 740.00 -> none: line 479 none;
//   line 435 = 2,881.39 + 1,690.11 = 4,571.50; refund 5,000.00 - 4,571.50
//     = 428.50;
//   the spouse's line 350 = (8,648.00 + 272.25 + 175.50) x 15% = 1,364.36;
//     her Ontario tax on 3,000.00 = 181.50 is below her credits (8,196.00
//     + 272.25 + 175.50) x 6.05% = 522.95 and no health premium below
//     20,000.00: line 428 none.
// The plan summary E03/E09 is written in each queue with the current
// person first, the other second and the couple's total third.
//   The child benefit estimate goes to the mother (sex 2): family net
//     income 38,000.00 + 3,000.00 = 41,000.00; basic 1,255.00 less 2% of
//     (41,000.00 - 36,378.00) = 92.44 -> 1,162.56; the young child
//     supplement 249.00 is cut by 25% of the 6,000.00 of child care
//     deducted (1,500.00) to nothing; the supplement for the first child
//     1,945.00 less 12.2% of (41,000.00 - 20,435.00) = 2,508.93 -> nothing.
//     Result 831 = 1,162.56, 96.88 a month.
//   GST credit (the 123.00 a child kept from the tax-year table):
//     232.00 + 232.00 + 123.00 - 5% x (41,000.00 - 30,270.00) = 50.50.
TEST_F(CouplePagesRunTest, PlanASummariesCaregiverAndBenefitEstimate) {
  plan_ = 1;
  WriteSetup();
  LoadMembers("couplepages", 3);
  ASSERT_EQ(Run({"1", "2", "3"}), 0);
  const std::set<std::string> applicant = Pages(1), spouse = Pages(2);
  for (const char* page : {"E03", "E09"}) {
    EXPECT_TRUE(applicant.count(page)) << "applicant " << page;
    EXPECT_TRUE(spouse.count(page)) << "spouse " << page;
  }

  ASSERT_TRUE(applicant.count("SA4"));
  EXPECT_FALSE(spouse.count("SA4"));
  const std::map<uint16_t, int64_t> sa4 = PageAmounts(1, "SA4");
  EXPECT_EQ(sa4.at(27), 15'000'00);
  EXPECT_EQ(sa4.at(293), 1'989'00);

  struct Row {
    const char* page;
    uint16_t field;
    int64_t applicant, spouse;  // the couple's total is their sum
  };
  const Row rows[] = {
      {"E03", 1025, 38'000'00, 9'000'00},  // line 101
      {"E03", 1264, 38'000'00, 3'000'00},  // line 236
      {"E03", 1103, 6'840'00, 1'620'00},   // next year's RRSP room: 18% of earned income
      {"E09", 1025, 8'648'00, 8'648'00},   // line 300
      {"E09", 1037, 5'079'00, 0},          // line 303
      {"E09", 1091, 1'989'00, 0},          // line 315
      {"E09", 1182, 2'986'71, 1'364'36},   // line 350
      {"E09", 1200, 2'881'39, 0},          // line 406
      {"E09", 1258, 1'690'11, 0},          // line 428
      {"E09", 1264, 4'571'50, 0},          // line 435
      {"E09", 1337, 0, 0},                 // line 479
      {"E09", 1349, 428'50, 0},            // line 484
      {"E09", 1355, 0, 0},                 // line 485
  };
  const std::map<uint16_t, int64_t> pages[2][2] = {{PageAmounts(1, "E03"), PageAmounts(1, "E09")},
                                                   {PageAmounts(2, "E03"), PageAmounts(2, "E09")}};
  auto amount = [](const std::map<uint16_t, int64_t>& page, int field) {
    const auto it = page.find(static_cast<uint16_t>(field));
    return it == page.end() ? 0 : it->second;
  };
  for (const Row& row : rows) {
    const int k = std::string(row.page) == "E03" ? 0 : 1;
    SCOPED_TRACE(std::string(row.page) + " field " + std::to_string(row.field));
    EXPECT_EQ(amount(pages[0][k], row.field), row.applicant);
    EXPECT_EQ(amount(pages[0][k], row.field + 1), row.spouse);
    EXPECT_EQ(amount(pages[1][k], row.field), row.spouse);
    EXPECT_EQ(amount(pages[1][k], row.field + 1), row.applicant);
    EXPECT_EQ(amount(pages[0][k], row.field + 2), row.applicant + row.spouse);
    EXPECT_EQ(amount(pages[1][k], row.field + 2), row.applicant + row.spouse);
  }

  // His Ontario tax form: the caregiver amount (line 5840), the credits
  // (field 40), the health premium (field 69) and the Ontario tax (field 70).
  ASSERT_TRUE(applicant.count("P14"));
  ASSERT_TRUE(applicant.count("P28"));
  const std::map<uint16_t, int64_t> p14 = PageAmounts(1, "P14"), p28 = PageAmounts(1, "P28");
  EXPECT_EQ(amount(p14, 5840), 2'081'00);
  EXPECT_EQ(amount(p14, 40), 1'152'98);
  EXPECT_EQ(amount(p28, 69), 420'00);
  EXPECT_EQ(amount(p28, 70), 1'690'11);

  EXPECT_FALSE(applicant.count("N51"));
  ASSERT_TRUE(spouse.count("N51"));
  EXPECT_EQ(ResultsPage(2)[831], 1'162'56);
  const std::map<uint16_t, int64_t> n51 = PageAmounts(2, "N51");
  EXPECT_EQ(n51.at(101), 1'255'00);  // basic benefit
  EXPECT_EQ(n51.at(104), 1'500'00);  // 25% of the child care deducted
  EXPECT_EQ(n51.at(96), 2'508'93);   // the supplement's reduction
  EXPECT_EQ(n51.at(111), 1'162'56);
  for (uint16_t month = 401; month <= 412; ++month) EXPECT_EQ(n51.at(month), 96'88) << "month field " << month;
  EXPECT_EQ(amount(pages[1][1], 1361), 1'162'56);  // E09: the spouse's child benefit estimate
  EXPECT_EQ(amount(pages[1][1], 1368), 50'50);     // the GST credit estimate is the applicant's
}

}  // namespace
