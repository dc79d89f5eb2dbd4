// Page A68 (form 33000): tuition and student-loan interest on the Quebec
// return.  Each claim is at most the Quebec tax left (TaxAfterCredits)
// divided by the 2005 credit rate of 20%, and lowers that tax by 20% of the
// claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "person/diagcounters.h"
#include "person/resultlines.h"
#include "quebec/pages/quea68.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Override;
using provtest::Section;
using testsupport::StreamItem;

std::string Tuition(const std::string& items) { return Section(11, items); }
std::string Fees(const char* amount) { return StreamItem(13103, amount); }

class QueA68 : public provtest::ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    ReturnJurisdiction = 1;
  }
  void TearDown() override {
    ReturnJurisdiction = 0;
    LastPass = 0;
    ProvincialTest::TearDown();
  }
  int64_t& R(int entry) { return CurResults[entry]; }
};

TEST_F(QueA68, ClaimsAreLimitedByTheTaxLeft) {
  struct Case {
    const char* what;
    std::string data;
    int64_t room;
    int64_t line384, line40, line385, line62, roomAfter;
  } cases[] = {
      // Fees of exactly 100.00 count as 0: line 36 is 0, nothing claimed.
      {"fees of 100.00", Tuition(Fees("100.00")), 1'000'00, 0, 0, 0, 0, 1'000'00},
      // Room 300.00 / 20% = 1,500.00 of 2,000.00; 500.00 carried forward;
      // the room is spent, so the 400.00 of interest is all carried.
      {"room of 300.00", Tuition(Fees("2000.00") + StreamItem(14031, "400.00")), 300'00, 1'500'00, 500'00, 0,
       400'00, 0},
      // Claim-OV 500.00 whatever the room: the room 1,000.00 - 100.00 =
      // 900.00; interest 250.00 + 150.00 carried (code 15) = 400.00, at most
      // the 300.00 loan limit: claim 300.00, room 900.00 - 60.00 = 840.00.
      {"Claim-OV 500.00",
       Tuition(Fees("2000.00") + StreamItem(13981, "500.00") + StreamItem(14031, "250.00") +
               StreamItem(14032, "150.00 15") + StreamItem(14032, "75.00 3") + StreamItem(14401, "300.00")),
       1'000'00, 500'00, 1'500'00, 300'00, 100'00, 840'00},
      // Two instances: fees added (1,200.00 + 800.00), carried tuition from
      // the last one that gives it (700.00): line 36 = 2,700.00.
      {"two instances",
       Tuition(Fees("1200.00") + StreamItem(13979, "50.00")) + Tuition(Fees("800.00") + StreamItem(13979, "700.00")),
       10'000'00, 2'700'00, 0, 0, 0, 10'000'00 - 540'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Give(0, c.data, {{11, 2}});
    R(kExtTaxAfterCredits) = c.room;
    outQueA68(0);
    EXPECT_EQ(R(kQueLine384), c.line384);
    EXPECT_EQ(R(kQueForm33000Line40TuitionCarriedForward), c.line40);
    EXPECT_EQ(R(kQueLine385), c.line385);
    EXPECT_EQ(R(kQueForm33000Line62InterestCarriedForward), c.line62);
    EXPECT_EQ(R(kExtTaxAfterCredits), c.roomAfter);
  }
}

TEST_F(QueA68, TransferAllKeepsNoClaimButSpendsTheRoomAndLastPassCounts) {
  // Choice 2: the 1,500.00 claim is made to a parent; the room is lowered
  // all the same (20% of 1,500.00 = 300.00) and line 40 keeps 1,500.00.
  Give(0, Tuition(Fees("1500.00")), {{11, 1}});
  CurrentRecord().TuitionTransferChoice = 2;
  R(kExtTaxAfterCredits) = 1'000'00;
  LastPass = 1;
  outQueA68(0);
  EXPECT_EQ(R(kQueLine384), 0);
  EXPECT_EQ(R(kQueForm33000Line40TuitionCarriedForward), 1'500'00);
  EXPECT_EQ(R(kExtTaxAfterCredits), 700'00);
  EXPECT_EQ(CurrentRecord().OptimizationCounters[kOptReducedClaimTuitionExpensesQuebec], 1);
  EXPECT_EQ(CurrentRecord().OptimizationCounters[kOptReducedClaimInterestStudentLoans3], 0);
}

TEST_F(QueA68, OutputTakesTheClaimsOfTheCalculation) {
  // The calculation left 700.00 and 50.00 (an added override of TP-1 line
  // 384 of 100.00 is in them already); printing neither recomputes them nor
  // adds the override again.
  Give(0, Tuition(Fees("2000.00") + StreamItem(14031, "80.00")) + Override("100.00", -20384), {{11, 1}});
  R(kExtTaxAfterCredits) = 0;
  R(kQueLine384) = 700'00;
  R(kQueLine385) = 50'00;
  const auto pages = PagesOf([] { outQueA68(1); });
  ASSERT_EQ(pages.count("A68"), 1u);
  const auto& a = pages.at("A68").amounts;
  EXPECT_EQ(a.at(138), 700'00);
  EXPECT_EQ(a.at(140), 1'300'00);  // 2,000.00 - 700.00
  EXPECT_EQ(a.at(160), 50'00);
  EXPECT_EQ(a.at(162), 30'00);     // 80.00 - 50.00
  EXPECT_EQ(a.at(134), 2'000'00);
  EXPECT_EQ(a.at(133), 0);         // written even when 0
  EXPECT_EQ(R(kQueLine384), 700'00);
  // The page counts, and so do the form 32000 lines it carries.
  EXPECT_EQ(CurrentRecord().QueSchedulePageCount2, 2);

  // The cover summary moves the fields by 12900; nothing is written without
  // any amount.
  const auto cover = PagesOf([] { outQueA68(4); });
  EXPECT_EQ(cover.at("").amounts.at(13038), 700'00);
  R(kQueLine384) = R(kQueLine385) = 0;
  Give(0, "", {});
  EXPECT_TRUE(PagesOf([] { outQueA68(1); }).empty());
}

class QueA68Efile : public efiletest::EfileTest {};

TEST_F(QueA68Efile, FiledCodesCarryThePrefixM) {
  LoadClientData(StreamItem(100, "7") + Tuition(Fees("2000.00")), {11}, 1009);
  ReturnJurisdiction = 1;
  CurResults[kQueLine384] = 1'500'00;
  const auto segments = SegmentsOf([] { outQueA68(8); });
  ReturnJurisdiction = 0;
  // Line 36 (2,000.00), 33 (0), 34 (2,000.00), 40 (500.00); no claim field.
  EXPECT_NE(std::find(segments.begin(), segments.end(), "TIA*M36*200000"), segments.end());
  EXPECT_NE(std::find(segments.begin(), segments.end(), "TIA*M40*50000"), segments.end());
  EXPECT_NE(std::find(segments.begin(), segments.end(), "TIA*M34*200000"), segments.end());
  for (const auto& s : segments) EXPECT_EQ(s.find("TIA*M38"), std::string::npos) << s;
  EXPECT_STREQ(TiaCodePrefix, "");
}

}  // namespace
