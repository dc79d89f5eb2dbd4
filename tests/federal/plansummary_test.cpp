// The plan summary pages E03, E09, E04 and E10: the three columns of every
// amount row (current person, other person, couple's total), the Quebec
// pages left out unless somebody of the couple files in Quebec, and the
// state the routine leaves behind.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "common/money.h"
#include "federal/plansummary.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

// One printed page: its amounts and texts by field, and its fields in order.
struct Page {
  std::string code;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, std::string> texts;
  std::map<uint16_t, uint16_t> coded;
  std::vector<uint16_t> fields;

  bool Has(uint16_t field) const { return amounts.count(field) != 0; }
  int64_t At(uint16_t field) const {
    const auto it = amounts.find(field);
    return it == amounts.end() ? -1 : it->second;
  }
  std::string Text(uint16_t field) const {
    const auto it = texts.find(field);
    return it == texts.end() ? "(none)" : it->second;
  }
};

std::vector<Page> Pages(const std::string& bytes) {
  std::string error;
  std::vector<Page> pages;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) {
      pages.push_back(Page{r.page, {}, {}, {}, {}});
      continue;
    }
    // The end of a page opened before (the writers end it at the next page).
    if (pages.empty() && r.tag != kTagAmount32 && r.tag != kTagAmount64 && r.tag != kTagText) continue;
    if (pages.empty()) pages.push_back(Page{"(none)", {}, {}, {}, {}});
    Page& page = pages.back();
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) {
      page.amounts[r.field] = r.amount;
    } else if (r.tag == kTagText) {
      page.texts[r.field] = r.text;
    } else if (r.tag == kTagCoded || r.tag == kTagCoded2) {
      page.coded[r.field] = r.code;
    } else {
      continue;
    }
    page.fields.push_back(r.field);
  }
  EXPECT_EQ(error, "");
  return pages;
}

std::vector<std::string> Codes(const std::vector<Page>& pages) {
  std::vector<std::string> codes;
  for (const Page& p : pages) codes.push_back(p.code);
  return codes;
}

class PlanSummaryTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    PlanLetter = 'B';
    PlanNumber = 2;
  }

  // Opens the print queue of slot and makes it current.
  void Current(int32_t slot) {
    SelectPerson(slot);
    ASSERT_GE(OpenQueue(), 0);
  }

  std::vector<Page> Run() { return Pages(Written([] { outPlanSummary(); })); }

  static int64_t* R(int slot) { return PersonSlots[slot].results; }
};

TEST_F(PlanSummaryTest, CoupleRowsHaveThreeColumnsAndMarkersStayOutOfTotals) {
  CoupleFlag = 1;
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
  PersonSlots[0].IdNumbers[49] = 2;
  PersonSlots[1].IdNumbers[kIdValueProvResidence] = 10;
  PersonSlots[1].IdNumbers[49] = 2;
  PersonSlots[0].IdTexts[41] = "Retire early";
  // Line 101: 50,000.00 and 30,000.00.
  R(0)[kLine101EmploymentIncome] = 5000000;
  R(1)[kLine101EmploymentIncome] = 3000000;
  // Line 121: the spouse's amount is not computed: no field, the total is
  // the applicant's alone.
  R(0)[kLine121InterestIncome] = 12345;
  R(1)[kLine121InterestIncome] = kNotComputed;
  // Line 130: nothing for the applicant.
  R(1)[kLine130OtherIncome] = 70000;
  // Self-employment: lines 135 to 143 added, 100 + 200 + 300 + 400 + 500.
  R(0)[kLine135NetBusinessIncome] = 10000;
  R(0)[kLine137NetProfessionalIncome] = 20000;
  R(0)[kLine139NetCommissionIncome] = 30000;
  R(0)[kLine141NetFarmingIncome] = 40000;
  R(0)[kLine143NetFishingIncome] = 50000;
  // Total tax (1007): no Quebec return, so line 435 - line 440 (TP-1 line
  // 450 left out): 9,000.00 - 0 and 4,000.00 - 0; balance (1013) line 483.
  R(0)[kQueLine450Total] = 777700;
  R(0)[kLine435TotalPayable] = 900000;
  R(1)[kLine435TotalPayable] = 400000;
  R(0)[kLine483RefundBalanceOwing] = -25000;
  R(1)[kLine483RefundBalanceOwing] = 10000;
  Current(0);

  const std::vector<Page> pages = Run();
  ASSERT_EQ(Codes(pages), (std::vector<std::string>{"E03", "E09"}));
  const Page& e03 = pages[0];
  EXPECT_EQ(e03.coded.at(1247), 6);
  EXPECT_EQ(e03.Text(1020), "ON");
  EXPECT_EQ(e03.coded.at(1030), 2);
  EXPECT_EQ(e03.Text(1021), "BC");
  EXPECT_EQ(e03.coded.at(1031), 2);
  EXPECT_EQ(e03.At(1025), 5000000);
  EXPECT_EQ(e03.At(1026), 3000000);
  EXPECT_EQ(e03.At(1027), 8000000);
  EXPECT_EQ(e03.At(1091), 12345);
  EXPECT_FALSE(e03.Has(1092));
  EXPECT_EQ(e03.At(1093), 12345);
  EXPECT_FALSE(e03.Has(1152));
  EXPECT_EQ(e03.At(1153), 70000);
  EXPECT_EQ(e03.At(1154), 70000);
  EXPECT_EQ(e03.At(1158), 150000);
  EXPECT_FALSE(e03.Has(1159));
  EXPECT_EQ(e03.At(1160), 150000);
  EXPECT_EQ(e03.At(1007), 900000);
  EXPECT_EQ(e03.At(1008), 400000);
  EXPECT_EQ(e03.At(1009), 1300000);
  EXPECT_EQ(e03.At(1013), -25000);
  EXPECT_EQ(e03.At(1014), 10000);
  EXPECT_EQ(e03.At(1015), -15000);
  // The header first, the two rows of tax and balance next, the plan texts
  // last.
  const std::vector<uint16_t> head(e03.fields.begin(), e03.fields.begin() + 5);
  EXPECT_EQ(head, (std::vector<uint16_t>{1247, 1020, 1030, 1021, 1031}));
  EXPECT_EQ(e03.fields[5], 1007);
  const std::vector<uint16_t> tail(e03.fields.end() - 2, e03.fields.end());
  EXPECT_EQ(tail, (std::vector<uint16_t>{1245, 1004}));
  EXPECT_EQ(e03.Text(1245), "Plan B");
  EXPECT_EQ(e03.Text(1004), "Retire early");
  EXPECT_EQ(pages[1].Text(1245), "Plan B");
  EXPECT_EQ(ReturnJurisdiction, 0);
  EXPECT_EQ(CurrentPerson, 0);
}

TEST_F(PlanSummaryTest, TheSpousesPagesPutTheSpouseInTheFirstColumn) {
  CoupleFlag = 1;
  R(0)[kLine101EmploymentIncome] = 5000000;
  R(1)[kLine101EmploymentIncome] = 3000000;
  Current(1);

  const std::vector<Page> pages = Run();
  ASSERT_EQ(Codes(pages), (std::vector<std::string>{"E03", "E09"}));
  EXPECT_EQ(pages[0].At(1025), 3000000);
  EXPECT_EQ(pages[0].At(1026), 5000000);
  EXPECT_EQ(pages[0].At(1027), 8000000);
  // An empty plan title writes nothing.
  EXPECT_EQ(pages[0].Text(1004), "(none)");
  EXPECT_EQ(CurrentPerson, 1);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(PlanSummaryTest, SinglePersonGetsTheFirstColumnOnly) {
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
  R(0)[kLine101EmploymentIncome] = 5000000;
  R(0)[kLine300BasicPersonal] = 864800;
  R(0)[kLine236NetIncome] = 4000000;
  Current(0);

  const std::vector<Page> pages = Run();
  ASSERT_EQ(Codes(pages), (std::vector<std::string>{"E03", "E09"}));
  EXPECT_EQ(pages[0].At(1025), 5000000);
  EXPECT_EQ(pages[0].At(1264), 4000000);
  EXPECT_EQ(pages[1].At(1025), 864800);
  for (const Page& page : pages) {
    EXPECT_EQ(page.texts.count(1021), 0u) << page.code;
    EXPECT_EQ(page.coded.count(1031), 0u) << page.code;
    EXPECT_EQ(page.texts.count(1320), 0u) << page.code;
    EXPECT_EQ(page.texts.count(1420), 0u) << page.code;
    for (uint16_t f : {1026, 1027, 1265, 1266}) EXPECT_FALSE(page.Has(f)) << page.code << " " << f;
  }
}

TEST_F(PlanSummaryTest, FederalCreditPageRowsAndRateTexts) {
  // Province code 0 has no provincial factor: the marginal rate is the
  // federal bracket rate alone.
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 0;
  int64_t* r = R(0);
  r[kResFedBracketRatePercent] = 22;  // 0.22 -> "22.0%"
  // Average rate: line 435 / line 150 = 4,571.00 / 10,000.00 = 0.4571,
  // shown raised by 0.0004999: "45.8%".
  r[kLine435TotalPayable] = 457100;
  r[kLine150TotalIncome] = 1000000;
  // Line 426 with the federal foreign tax credit: 150.00 + 50.00.
  r[kLine426OverseasEmploymentTax] = 15000;
  r[kResFedForeignTaxCredit] = 5000;
  PersonSlots[0].PoliticalCredits[0] = 7500;
  // Donation limit left: 75% of 40,000.00 = 30,000.00, less line 340
  // 5,000.00 = 25,000.00.
  r[kResNetIncomeFloored0] = 4000000;
  r[kLine340DonationsClaimedKinds] = 500000;
  // Claims of the federal blocks of kinds 0 and 2 (kind 1 not counted).
  PersonSlots[0].Donations[0][0].claim = 30000;
  PersonSlots[0].Donations[0][1].claim = 99900;
  PersonSlots[0].Donations[0][2].claim = 20000;
  PersonSlots[0].Donations[1][0].claim = 88800;
  r[kResMinTaxCarryOverApplied] = 12300;
  Current(0);

  std::vector<Page> pages = Run();
  ASSERT_EQ(pages.size(), 2u);
  const Page& e09 = pages[1];
  EXPECT_EQ(e09.At(1194), 20000);
  EXPECT_EQ(e09.At(1206), 7500);
  EXPECT_EQ(e09.At(1264), 457100);
  EXPECT_EQ(e09.At(1121), 2500000);
  EXPECT_EQ(e09.At(1127), 50000);
  EXPECT_EQ(e09.At(1175), 12300);
  EXPECT_EQ(e09.Text(1319), "22.0%");
  EXPECT_EQ(e09.Text(1419), "45.8%");
  // Rows in the order listed: 1188 (line 425) after 1194, 1206 after both.
  auto pos = [&e09](uint16_t f) {
    for (size_t i = 0; i < e09.fields.size(); ++i)
      if (e09.fields[i] == f) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(pos(1194), pos(1206));
  EXPECT_LT(pos(1264), pos(1121));
  EXPECT_LT(pos(1121), pos(1175));
  EXPECT_LT(pos(1175), pos(1319));

  // Gifts claimed beyond the limit leave nothing (not a negative amount);
  // a rate above 1 shows as 100.0%.
  r[kLine340DonationsClaimedKinds] = 3500000;
  r[kResFedBracketRatePercent] = 150;
  pages = Run();
  ASSERT_EQ(Codes(pages), (std::vector<std::string>{"E03", "E09"}));
  EXPECT_FALSE(pages[1].Has(1121));
  EXPECT_EQ(pages[1].Text(1319), "100.0%");
}

// An Ontario resident's marginal rate takes the provincial surtax from the
// basic federal tax the provincial tax shared to Ontario (2005: factor
// 0.385, surtax 20% over 3,929.00 and 36% over 4,957.00), with the federal
// bracket rate of 22%:
//   13,000.00 x 0.385 = 5,005.00, over both thresholds: (1 + 0.2 x 0.385 +
//     0.36 x 0.385 + 0.385) x 0.22 = 1.6006 x 0.22 = 0.352132, shown raised
//     by 0.0004999: "35.3%";
//   11,000.00 x 0.385 = 4,235.00, over the first only: 1.462 x 0.22 =
//     0.32164: "32.2%";
//   10,000.00 x 0.385 = 3,850.00, under both: 1.385 x 0.22 = 0.3047:
//     "30.5%".
TEST_F(PlanSummaryTest, AnOntarioResidentsRateTakesTheSurtax) {
  const struct {
    int64_t share;
    const char* rate;
  } cases[] = {{13'000'00, "35.3%"}, {11'000'00, "32.2%"}, {10'000'00, "30.5%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    R(0)[kResFedBracketRatePercent] = 22;
    PersonSlots[0].FederalTaxShares[6] = c.share;
    Current(0);
    const std::vector<Page> pages = Run();
    ASSERT_EQ(Codes(pages), (std::vector<std::string>{"E03", "E09"}));
    EXPECT_EQ(pages[1].Text(1319), c.rate);
  }
}

TEST_F(PlanSummaryTest, OnlyTheSpouseFilesInQuebec) {
  CoupleFlag = 1;
  PersonSlots[1].QuebecReturn = 1;
  PersonSlots[1].IdNumbers[kIdValueProvResidence] = 1;
  // TP-1 line 101 of both; the applicant's is not shown (no Quebec return).
  R(0)[kQueLine101EmploymentIncome] = 1111100;
  R(1)[kQueLine101EmploymentIncome] = 2000000;
  // Total tax: the spouse's TP-1 line 450 counts (QuebecReturn 1), 3,000.00,
  // with T1 line 435 2,500.00 less the abatement line 440 400.00: 5,100.00.
  R(1)[kQueLine450Total] = 300000;
  R(1)[kLine435TotalPayable] = 250000;
  R(1)[kLine440RefundableAbatement] = 40000;
  R(0)[kLine435TotalPayable] = 100000;
  // Family amount of page N53 (the last row of E10).
  R(1)[kResQueFamilyAmount] = 4200;
  // The Quebec rate of the spouse: bracket 20% -> "20.0%".
  R(1)[kResQueBracketRatePercent] = 20;
  Current(0);

  const std::vector<Page> pages = Run();
  ASSERT_EQ(Codes(pages), (std::vector<std::string>{"E03", "E09", "E04", "E10"}));
  // E03 still shows both returns' total tax by the same formula.
  EXPECT_EQ(pages[0].At(1007), 100000);
  EXPECT_EQ(pages[0].At(1008), 510000);
  const Page& e04 = pages[2];
  EXPECT_FALSE(e04.Has(1037));
  EXPECT_EQ(e04.At(1038), 2000000);
  EXPECT_EQ(e04.At(1039), 2000000);
  EXPECT_FALSE(e04.Has(1007));
  EXPECT_EQ(e04.At(1008), 510000);
  EXPECT_EQ(e04.At(1009), 510000);
  EXPECT_EQ(e04.coded.at(1247), 0);
  EXPECT_EQ(e04.Text(1245), "Plan B");
  const Page& e10 = pages[3];
  EXPECT_EQ(e10.texts.count(1319), 0u);
  EXPECT_EQ(e10.texts.count(1419), 0u);
  EXPECT_EQ(e10.Text(1320), "20.0%");
  EXPECT_EQ(e10.At(1401), 4200);
  EXPECT_EQ(e10.At(1402), 4200);
  EXPECT_EQ(e10.fields.back(), 1245);  // no plan title: no field 1004
  EXPECT_EQ(ReturnJurisdiction, 0);
  EXPECT_EQ(CurrentPerson, 0);
}

}  // namespace
