// The Quebec business income lines (form 32000 lines 23 to 29) and TP-1
// line 164.  The restricted farm loss of 2005: the first 2,500.00 of the
// loss and half of the rest, at most 6,250.00 more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "output/efile/x12state.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/quebusiness.h"
#include "tests/federal/fedpage_fixture.h"
#include "tests/output/efile/efile_fixture.h"

namespace {

using testsupport::StreamItem;

constexpr int kIdValueHobbyFarm = 47;

class QueBusinessIncome : public fedpage::FedPageTest {
 protected:
  void Load(const std::string& overrides = "") {
    Person(overrides);
    P().IdNumbers[kIdValueProvResidence] = 1;
  }
  int64_t Line164() { return R(kQueLine164BusinessIncomeTotal); }
};

// Line 164 = lines 23 to 26 less the page-A66 amount of the call before,
// + line 28 + line 29.  Line 29 of a farming loss (line 24 below 0):
//   hobby farm with a negative limited amount (result 735): line 29 less
//   that amount, without the restricted farm loss;
//   otherwise, when result 735 + line 24 is below 0: the restricted farm
//   loss of line 29 (for a hobby farm -5,000.00 gives 2,500.00 + half of
//   2,500.00 = -3,750.00; for a chief source of income it stays).
TEST_F(QueBusinessIncome, Line164AndTheFarmingLoss) {
  const struct {
    const char* what;
    int64_t line24, limited, line29;
    uint32_t hobby;
    int64_t expected29;
  } cases[] = {
      {"income, no loss", 0, 0, 1'000'00, 0, 1'000'00},
      {"hobby farm with a limited amount", -5'000'00, -3'000'00, -5'000'00, 1, -2'000'00},
      {"hobby farm without one", -5'000'00, 0, -5'000'00, 1, -3'750'00},
      {"chief source of income", -5'000'00, 0, -5'000'00, 0, -5'000'00},
      {"limited amount covers the loss", -1'000'00, 2'000'00, -4'000'00, 1, -4'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    P().IdNumbers[kIdValueHobbyFarm] = c.hobby;
    R(kQueForm32000Line23BusinessIncome) = 10'000'00;
    R(kQueForm32000Line24BusinessIncome) = c.line24;
    R(kQueForm32000Line25BusinessIncome) = 2'000'00;
    R(kQueForm32000Line26BusinessIncome) = 500'00;
    R(kQueForm32000Line28FootnoteCodeAmounts) = 300'00;
    R(kQueForm32000Line29LimitedPartnershipIncome) = c.line29;
    R(kResQueHobbyFarmAmountLimited) = c.limited;
    CalcQueBusinessIncome(0);
    EXPECT_EQ(R(kResEntry1050), c.expected29 + 300'00);
    EXPECT_EQ(Line164(), 10'000'00 + c.line24 + 2'000'00 + 500'00 + 300'00 + c.expected29);
  }
}

// The page-A66 amount kept by the call before (result 1727) is taken off
// line 23, and each call keeps the amount of its own total (none: the
// disability supports page gives 0).
TEST_F(QueBusinessIncome, PageA66AmountLinksTheCalls) {
  Load();
  R(kQueForm32000Line23BusinessIncome) = 10'000'00;
  R(kResPageA66AmountPreviousCall) = 500'00;
  CalcQueBusinessIncome(0);
  EXPECT_EQ(Line164(), 9'500'00);
  EXPECT_EQ(R(kResPageA66AmountPreviousCall), 0);
  CalcQueBusinessIncome(0);
  EXPECT_EQ(Line164(), 10'000'00);
}

// Additive overrides of lines 164 and 28 count once however often the
// lines are worked out; a replacing one of line 164 stands.
TEST_F(QueBusinessIncome, OverridesCountOnce) {
  Load(StreamItem(14208, "100.00 -20164") + StreamItem(14208, "40.00 -32028"));
  R(kQueForm32000Line23BusinessIncome) = 10'000'00;
  R(kQueForm32000Line28FootnoteCodeAmounts) = 300'00;
  for (int call = 0; call < 3; ++call) {
    CalcQueBusinessIncome(0);
    EXPECT_EQ(Line164(), 10'000'00 + 340'00 + 100'00);
    EXPECT_EQ(R(kResEntry1050), 340'00);
  }
  Load(StreamItem(14208, "5000.00 20164"));
  R(kQueForm32000Line23BusinessIncome) = 10'000'00;
  CalcQueBusinessIncome(0);
  EXPECT_EQ(Line164(), 5'000'00);
}

// Printing writes the lines (negative ones too) and leaves line 164 alone;
// a zero total is not written; bit 4 writes at base 12000.
TEST_F(QueBusinessIncome, OutputLeavesLine164) {
  Load();
  R(kQueForm32000Line13GrossBusinessIncome) = 20'000'00;
  R(kQueForm32000Line23BusinessIncome) = -3'000'00;
  R(kQueForm32000Line28FootnoteCodeAmounts) = 200'00;
  R(kQueLine164BusinessIncomeTotal) = 7'777'00;
  const auto pages = Print([] {
    BeginPage("A68", 0, 0);
    CalcQueBusinessIncome(1);
    CalcQueBusinessIncome(4);
  });
  ASSERT_EQ(pages.size(), 1u);
  const fedpage::Page& page = pages[0];
  EXPECT_EQ(page.At(13), 20'000'00);
  EXPECT_EQ(page.At(23), -3'000'00);
  EXPECT_EQ(page.At(27), -3'000'00);
  EXPECT_EQ(page.At(28), 200'00);
  EXPECT_EQ(page.At(34), -2'800'00);
  EXPECT_EQ(page.At(12034), -2'800'00);
  EXPECT_FALSE(page.Has(12027));  // line S: print only
  EXPECT_EQ(Line164(), 7'777'00);
  EXPECT_EQ(P().QueSchedulePageCount2, 1);
  EXPECT_EQ(KeyWord(P().keyArea, 97 * 4), 1);

  Load();
  const auto empty = Print([] {
    BeginPage("A68", 0, 0);
    CalcQueBusinessIncome(1);
  });
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_FALSE(empty[0].Has(34));
}

class QueBusinessEfile : public efiletest::EfileTest {};

// E-filing: the lines and the statement texts under the letter "L" (the
// segment drops the blanks that align a text); the prefix is emptied after.
TEST_F(QueBusinessEfile, ItemsUnderTheLetterL) {
  LoadClientData("", {}, 1009);
  FilingChannel = 1;
  ReturnJurisdiction = 1;
  PersonSlots[0].QueBusinessLineTexts[0][0] = "Consultation";
  PersonSlots[0].results[kQueForm32000Line23BusinessIncome] = 1'234'00;
  PersonSlots[0].results[kResBitStatementsEngine] = 2;
  std::vector<std::string> tia;
  for (const std::string& s : SegmentsOf([] { CalcQueBusinessIncome(8); }))
    if (s.rfind("TIA*", 0) == 0) tia.push_back(s);
  const std::vector<std::string> expected = {"TIA*L23*123400", "TIA*L231**Consultation", "TIA*L341*1",
                                             "TIA*L34*123400"};
  EXPECT_EQ(tia, expected);
  EXPECT_STREQ(TiaCodePrefix, "");
}

}  // namespace
