// The GST/HST and QST rebates of union and professional dues (section 156)
// and the Quebec commission remainder.
//
// Rates: GST rebate 7/107, HST rebate 15/115 (Newfoundland, Nova Scotia and
// New Brunswick residents), QST rebate 7 % of the eligible dues.
#include <gtest/gtest.h>

#include <string>

#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/employment/rebates.h"
#include "tests/support/section_load.h"

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

namespace {

constexpr int kDuesSection = 156;

class DuesRebates : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override {
    ReturnJurisdiction = 0;
    testsupport::ReleaseSectionLoad();
  }
  // Loads the applicant of province with the given items (identification
  // items and section instances) and runs the dues rebates.
  static int64_t* Run(int province, const std::string& items, bool quebec = false) {
    PersonRecord& p =
        testsupport::LoadApplicantSections(StreamItem(703, std::to_string(province)) + items);
    p.QuebecReturn = quebec ? 1 : 0;
    SetupLineOV(0, 1);
    CalcDuesRebates();
    return p.results;
  }
  // One dues instance: the dues (with companion code), the claim flags and
  // the eligible amounts given ("" leaves an item out).
  static std::string Dues(const std::string& dues, const char* gst, const char* eligibleFed = "",
                          const char* qst = "", const char* eligibleQue = "") {
    std::string s = StreamItem(13102, dues);
    if (*gst) s += StreamItem(14325, gst);
    if (*eligibleFed) s += StreamItem(14326, eligibleFed);
    if (*qst) s += StreamItem(14327, qst);
    if (*eligibleQue) s += StreamItem(14328, eligibleQue);
    return SectionInstance(kDuesSection, s);
  }
};

TEST_F(DuesRebates, FederalRebateByProvinceAndEligibleAmount) {
  struct Case {
    const char* name;
    int province;
    const char* gst;
    const char* eligible;
    int64_t base7, base15, line457;
  } cases[] = {
      // Ontario: 600.00 x 7/107 = 39.2523 -> 39.25 on the GST base.
      {"Ontario, all dues eligible", 6, "1", "", 600'00, 0, 39'25},
      // Nova Scotia: 600.00 x 15/115 = 78.2609 -> 78.26 on the HST base.
      {"Nova Scotia, HST column", 4, "1", "", 0, 600'00, 78'26},
      // Eligible 400.00 below the dues: 400.00 x 7/107 = 26.1682 -> 26.17.
      {"eligible part below the dues", 6, "1", "400.00", 400'00, 0, 26'17},
      // Eligible 800.00 above the dues of 600.00: limited to the dues.
      {"eligible part above the dues", 6, "1", "800.00", 600'00, 0, 39'25},
      // No GST-Credit: nothing is claimed.
      {"no claim flag", 6, "", "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ResetForSectionLoad();
    const int64_t* r = Run(c.province, Dues("600.00 1", c.gst, c.eligible));
    EXPECT_EQ(r[kResGstRebateBase7], c.base7);
    EXPECT_EQ(r[kResGstRebateBase15], c.base15);
    EXPECT_EQ(r[kLine457EmployeeGstHst], c.line457);
    EXPECT_EQ(r[kResDuesRebateTotal], c.line457);
  }
}

// Two instances add up; the additive override of the GST base (line 6485,
// +100.00) is applied once to the rebate of the total: the overridden base
// (300.00 + 200.00 + 100.00) = 600.00, rebate 300 x 7/107 = 19.63 + 200 x
// 7/107 = 13.08, plus the change of the base 600 x 7/107 = 39.25 less 500 x
// 7/107 = 32.71: 32.71 + 6.54 = 39.25.  The base entry (form 19000 line
// 6485) keeps the computed 500.00: the electronic filing adds the override
// to it once when it writes the line.
TEST_F(DuesRebates, BaseOverrideAppliedOnceAfterEveryInstance) {
  const int64_t* r = Run(6, StreamItem(14208, "100.00 -19485") + Dues("300.00 1", "1") + Dues("200.00 1", "1"));
  EXPECT_EQ(r[kForm19000Line6485], 500'00);
  EXPECT_EQ(r[kLine457EmployeeGstHst], 39'25);
}

// Each claimed dues instance prints the rebate application "S70" and, in
// Quebec, page "A61"; each page counts in the person's form counters 21
// and 142.  A Quebec resident with two instances that claim both rebates
// and one that claims neither: two of each.
TEST_F(DuesRebates, DuesPagesCountInTheFormCounters) {
  const std::string claimed =
      SectionInstance(kDuesSection, StreamItem(13102, "500.00 1") + StreamItem(14325, "1") + StreamItem(14327, "1"));
  const std::string unclaimed = SectionInstance(kDuesSection, StreamItem(13102, "500.00 1"));
  Run(1, claimed + unclaimed + claimed, true);
  const uint8_t* key = CurrentRecord().keyArea;
  EXPECT_EQ(KeyWord(key, 4 * 21), 2);
  EXPECT_EQ(KeyWord(key, 4 * 142), 2);
}

// A Quebec resident filing in Quebec: dues of 500.00 with the Quebec amount
// 400.00 (companion code 1), QST-Eligible 300.00: 300.00 x 7 % = 21.00.  The
// Quebec dues amount takes the Quebec value 400.00.  An additive override of
// TP-1 line 459 (+10.00) applies once for two instances: 21.00 x 2 + 10.00.
TEST_F(DuesRebates, QuebecRebateWithOneOverrideOfLine459) {
  const std::string inst = SectionInstance(kDuesSection, ItemWithQuebec(13102, "500.00 1", "400.00") +
                                                               StreamItem(14327, "1") + StreamItem(14328, "300.00"));
  const int64_t* r = Run(1, StreamItem(14208, "10.00 -20459") + inst + inst, true);
  EXPECT_EQ(r[kResQstDuesRebate], 42'00);
  EXPECT_EQ(r[kQueLine459], 52'00);
  EXPECT_EQ(r[kResQstEligibleExpenses], 600'00);
  EXPECT_EQ(r[kResQueQstDuesAmount], 800'00);
  EXPECT_EQ(r[kResDuesRebateTotal], 42'00);
  EXPECT_EQ(r[kLine457EmployeeGstHst], 0);  // no GST-Credit
}

// The remainder: expenses less the least of them, 6 % of the commission
// income and 750.00.
TEST_F(DuesRebates, CommissionRemainder) {
  struct Case {
    int64_t expenses, income, remainder;
  } cases[] = {
      {2'000'00, 10'000'00, 1'400'00},  // 6 % of 10,000 = 600.00
      {2'000'00, 50'000'00, 1'250'00},  // 6 % = 3,000.00, capped at 750.00
      {400'00, 50'000'00, 0},           // the expenses are the least
      {500'00, 0, 500'00},              // no commission income
  };
  testsupport::LoadApplicantSections("");
  for (const Case& c : cases) {
    CurResults[kResRebateAmountCalcRebateRemainder] = c.expenses;
    CurResults[kQueLine100] = c.income;
    EXPECT_EQ(CalcRebateRemainder(0), c.remainder) << c.expenses << " " << c.income;
  }
}

}  // namespace
