// The federal capital gains schedule page S04, the gift statements S78 and
// A58 and the Quebec schedule page A11, read back from the print records.
// Schedule amounts are computed by hand from the 2005 rules (inclusion rate
// 1/2); each comment shows the arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "federal/capgainsded.h"
#include "investments/capgainpages.h"
#include "investments/capgainpages_rows.h"
#include "output/efile/x12state.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/investments/capgainpages_fixture.h"

namespace {

using capgainpagestest::CapGainPagesTest;
using capgainpagestest::Contains;
using capgainpagestest::Section;
using capgainpagestest::Starting;
using testsupport::StreamItem;

using LineList = std::vector<std::string>;

// Section-92 slip items.
constexpr uint16_t kSlipKind = 12461;
constexpr uint16_t kSlipName = 12458;
constexpr uint16_t kSlipOwnShare = 12462;
constexpr uint16_t kSlipSpouseShare = 14583;
constexpr uint16_t kSlipExchange = 13227;
constexpr uint16_t kCapGains = 12436;

std::string Slip(int kind, const char* name, const std::string& items) {
  return Section(92, StreamItem(kSlipKind, std::to_string(kind)) + StreamItem(kSlipName, name) + items);
}
std::string CapGain(const char* amount, int code) { return StreamItem(kCapGains, std::string(amount) + " " + std::to_string(code)); }

// ---- The line pairs ----

TEST_F(CapGainPagesTest, LinePairsSendOneDollarForSmallAmountsOnlyWhenEfiling) {
  struct Case {
    const char* name;
    int32_t flags;
    uint16_t proceedsField;
    int64_t proceeds;
    uint16_t gainField;
    int64_t gain;
    LineList expected;
  };
  const Case cases[] = {
      // Proceeds 5,000 with a gain of 0.40: the gain goes out as 1.00, once.
      {"small gain, e-filing", kCapPageEfile, 106, 5'000'00, 107, 40, {"amount 107 1.00", "amount 106 5000.00"}},
      {"small gain, printing", kCapPagePrint, 106, 5'000'00, 107, 40, {"amount 107 0.40", "amount 106 5000.00"}},
      {"small loss, e-filing", kCapPageEfile, 106, 5'000'00, 107, -40, {"amount 107 1.00", "amount 106 5000.00"}},
      // A gain of 50 with no proceeds: the proceeds go out as 1.00.
      {"no proceeds, e-filing", kCapPageEfile, 106, 0, 107, 50'00, {"amount 107 50.00", "amount 106 1.00"}},
      {"negative proceeds, e-filing", kCapPageEfile, 106, -3'00, 107, 50'00, {"amount 107 50.00", "amount 106 1.00"}},
      {"no proceeds, printing", kCapPagePrint, 106, 0, 107, 50'00, {"amount 107 50.00"}},
      {"gain-only line", kCapPageEfile, 0, 5'000'00, 158, 40, {"amount 158 1.00"}},
      {"nothing to send", kCapPageEfile, 106, 0, 107, 0, {}},
      {"a loss is shown", 0, 106, 9'000'00, 107, -250'00, {"amount 107 -250.00", "amount 106 9000.00"}},
  };
  Give("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines([&] { PutCapGainLinePair(c.flags, c.proceedsField, c.proceeds, c.gainField, c.gain); }),
              c.expected);
  }
}

// ---- Page S04 ----

TEST_F(CapGainPagesTest, S04IsWrittenOnlyWithSomethingToShowOrWhenAsked) {
  Give("");
  EXPECT_TRUE(Lines([] { outFedS04(kCapPagePrint); }).empty());
  EXPECT_EQ(P().CapGainsS04PageCount, 0u);

  // Asked for by the fourth display option: the page, empty, counted as
  // seven pages.
  P().DisplayFlags[3] = 1;
  const uint32_t pagesBefore = P().pageCount;
  const LineList asked = Lines([] { outFedS04(kCapPagePrint); });
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front(), "page S04 0 0");
  EXPECT_TRUE(Starting(asked, "amount").empty());
  EXPECT_EQ(P().CapGainsS04PageCount, 1u);
  EXPECT_EQ(P().pageCount, pagesBefore + 7);

  // A capital gains record, or line 173 alone, brings the page.
  P().DisplayFlags[3] = 3;
  R(kResCapRecordCount) = 1;
  EXPECT_FALSE(Lines([] { outFedS04(kCapPagePrint); }).empty());
  R(kResCapRecordCount) = 0;
  P().FedCapGains.line173 = 1'00;
  EXPECT_TRUE(Contains(Lines([] { outFedS04(kCapPagePrint); }), "amount 173 1.00"));
}

TEST_F(CapGainPagesTest, S04ShowsTheScheduleByCategory) {
  Give("");
  // Shares: proceeds 12,000, gain 2,000; real estate: proceeds 100,000 at
  // a loss of 500; small business shares: proceeds 8,000, gain 3,000;
  // personal-use property: gain 400.
  PersonRecord& p = P();
  p.CapProceedsBySlot[kCapGainsFederal][kCapSlotKind1] = 12'000'00;
  p.CapGainBySlot[kCapGainsFederal][kCapSlotKind1] = 2'000'00;
  p.CapProceedsBySlot[kCapGainsFederal][kCapSlotKind2] = 100'000'00;
  p.CapGainBySlot[kCapGainsFederal][kCapSlotKind2] = -500'00;
  p.CapProceedsBySlot[kCapGainsFederal][kCapSlotShares] = 8'000'00;
  p.CapGainBySlot[kCapGainsFederal][kCapSlotShares] = 3'000'00;
  p.CapGainBySlot[kCapGainsFederal][kCapSlotKind6] = 400'00;
  CalcTaxableCapGains();
  // Line 191 = 2,000 - 500 + 3,000 + 400 = 4,900 = line 197 (no gifts, no
  // reserves); line 199 = 4,900 x 1/2 = 2,450.
  ASSERT_EQ(R(kForm3000Line199CapGainsSchedule), 2'450'00);

  const LineList expected = {
      "page S04 0 0",
      "group 2000", "group end", "amount 107 2000.00", "amount 106 12000.00",
      "group 2100", "group end", "amount 110 -500.00", "amount 109 100000.00",
      "group 2200", "group end",
      "group 2300", "group end", "amount 132 3000.00", "amount 131 8000.00",
      "group 2500", "group end",
      "group 2400", "group end",
      "group 2800", "group end",
      "group 2600", "group end", "amount 158 400.00",
      "group 2700", "group end",
      "group 2090", "amount 191 4900.00", "amount 197 4900.00", "group end",
      "group 5000", "text 16 \"50.0000\"", "amount 199 2450.00", "group end",
  };
  EXPECT_EQ(Lines([] { outFedS04(kCapPagePrint); }), expected);

  // Without the print flag: the lines only, no groups, no totals.
  const LineList linesOnly = {
      "amount 107 2000.00", "amount 106 12000.00", "amount 110 -500.00", "amount 109 100000.00",
      "amount 132 3000.00", "amount 131 8000.00",  "amount 158 400.00",
  };
  EXPECT_EQ(Lines([] { outFedS04(kCapPageEfile); }), linesOnly);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(CapGainPagesTest, S04ListsTheSharesOfTheSlips) {
  Give(Slip(3, "Bank A", CapGain("1000.00", 2) + CapGain("300.00", 1)) +
       // Kind 12 without its own rate: the person's rate 1.25: 200 -> 250.
       Slip(12, "US Fund", CapGain("200.00", 2)) +
       // Its own rate 2: 100 -> 200.
       Slip(12, "US Fund 2", StreamItem(kSlipExchange, "2") + CapGain("100.00", 2)) +
       // Held at 25%: 400 -> 100.
       Slip(3, "Shared", StreamItem(kSlipOwnShare, "25") + CapGain("400.00", 2)));
  GiveSpouse(
      // The spouse holds 60% and the applicant the rest: 500 x 40% = 200.
      Slip(3, "Joint", StreamItem(kSlipOwnShare, "60") + StreamItem(kSlipSpouseShare, "1") + CapGain("500.00", 2)) +
      // Without a share the slip is the spouse's alone.
      Slip(3, "Spouse only", CapGain("700.00", 2)));
  P().UsConversionFactor = 1.25;
  P().DisplayFlags[3] = 1;
  P().FedCapGains.slotGain[kCapSlotKind1] = 1'00;

  const LineList lines = Lines([] { outFedS04(kCapPagePrint); });
  const LineList group2000 = {
      "group 2000",
      "text 2015 \"Bank A\"",    "amount 2005 1000.00",
      "text 2015 \"US Fund\"",   "amount 2005 250.00",
      "text 2015 \"US Fund 2\"", "amount 2005 200.00",
      "text 2015 \"Shared\"",    "amount 2005 100.00",
      "text 2015 \"Joint\"",     "amount 2005 200.00",
      "group end",
  };
  ASSERT_GE(lines.size(), 1 + group2000.size());
  EXPECT_EQ(LineList(lines.begin() + 1, lines.begin() + 1 + static_cast<long>(group2000.size())), group2000);
  // Code 1 goes to group 2100, whatever slot 1 holds.
  EXPECT_TRUE(Contains(lines, "amount 2105 300.00"));

  // With no gain on line 107 the slips are not listed under it.
  P().FedCapGains.slotGain[kCapSlotKind1] = 0;
  const LineList without = Lines([] { outFedS04(kCapPagePrint); });
  EXPECT_TRUE(Starting(without, "amount 2005").empty());
  EXPECT_TRUE(Contains(without, "amount 2105 300.00"));
}

// ---- Gifts: pages S78 and A58 ----

TEST(CapGiftedPart, PartOfTheGainThatTheGiftCovers) {
  struct Case {
    const char* name;
    int64_t gain, giftBase, proceeds;
    bool wholeGain;
    int64_t part;
  };
  const Case cases[] = {
      // 4,000 x 6,000 / 10,000 = 2,400 (rest 1,600).
      {"share of the gain", 4'000'00, 6'000'00, 10'000'00, false, 2'400'00},
      // No record counted as a gift yet: the whole gain (rest 0).
      {"whole gain of shares", 4'000'00, 6'000'00, 10'000'00, true, 4'000'00},
      {"no proceeds", 4'000'00, 6'000'00, 0, false, 0},
      {"a loss gives nothing", -4'000'00, 6'000'00, 10'000'00, false, 0},
      {"a whole loss gives nothing", -4'000'00, 6'000'00, 10'000'00, true, 0},
      // 40 million each: the product passes 64 bits; 4e9 x 3e9 / 4e9 = 3e9.
      {"large amounts", 40'000'000'00, 30'000'000'00, 40'000'000'00, false, 30'000'000'00},
      // Integer division drops the fraction: 1 x 1 / 3 = 0.
      {"truncated", 1, 1, 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(capgainpages::CapGiftedPart(c.gain, c.giftBase, c.proceeds, c.wholeGain), c.part);
  }
}

TEST_F(CapGainPagesTest, S78ClosesWithTheWorksheetTotals) {
  Give("");
  EXPECT_TRUE(Lines([] { outFedS78(kCapPagePrint); }).empty());

  // Worksheet: gifted shares 10,000 with 2,400 gifted; other property
  // 5,000 with 1,000 gifted, 800 above; limit 500.
  FedCapGainsLines& s = P().FedCapGains;
  s.worksheet68xx[0] = 10'000'00;  // 6822
  s.worksheet68xx[1] = 2'400'00;   // 6823
  s.worksheet68xx[2] = 5'000'00;   // 6824
  s.worksheet68xx[3] = 1'000'00;   // 6825
  s.worksheet68xx[4] = 500'00;     // 6826
  s.worksheet8000 = 800'00;
  // Line 193 = (1,000 - 500 + 2,400) x 1/2 = 1,450.
  s.line193 = 1'450'00;
  const LineList expected = {
      "page S78 0 0",
      "group 1200", "group end", "amount 6823 2400.00", "amount 6822 10000.00",
      "group 2200", "group end",
      "group 2250", "group end", "amount 6825 1000.00", "amount 6824 5000.00", "amount 8000 800.00",
      // 233 = 1,000 + 2,400; 235 = 1,000 - 500 + 2,400.
      "group 3200", "amount 6826 500.00", "amount 233 3400.00", "amount 235 2900.00", "amount 236 1450.00",
      "group end",
  };
  EXPECT_EQ(Lines([] { outFedS78(kCapPagePrint); }), expected);
  EXPECT_EQ(P().CapGiftsS78PageCount, 1u);
  // The e-filing pass: the pairs and 6826 only.
  const LineList efile = {"amount 6823 2400.00", "amount 6822 10000.00", "amount 6825 1000.00", "amount 6824 5000.00",
                       "amount 6826 500.00"};
  EXPECT_EQ(Lines([] { outFedS78(kCapPageEfile); }), efile);
}

TEST_F(CapGainPagesTest, A58LimitsTheGiftedPartToTheLimitingAmount) {
  Give("");
  EXPECT_TRUE(Lines([] { outQueA58(); }).empty());
  P().DisplayFlags[3] = 1;
  // Asked for: the page with its always-written totals at 0.
  const LineList empty = Lines([] { outQueA58(); });
  EXPECT_EQ(Starting(empty, "amount"),
            (LineList{"amount 233 0.00", "amount 6826 0.00", "amount 235 0.00", "amount 236 0.00"}));
  EXPECT_EQ(P().QueCapGiftsA58PageCount, 1u);

  struct Case {
    const char* name;
    int64_t limit;
    LineList totals;
  };
  // Gifted parts: shares 2,400, other 1,000: 233 = 3,400.
  const Case cases[] = {
      {"limit below", 500'00, {"amount 233 3400.00", "amount 6826 500.00", "amount 235 2900.00"}},
      {"limit above", 9'000'00, {"amount 233 3400.00", "amount 6826 3400.00", "amount 235 0.00"}},
  };
  P().CapArea.GiftSharesGain[kCapGainsQuebec] = 2'400'00;
  P().CapArea.GiftOtherGain[kCapGainsQuebec] = 1'000'00;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P().QueGiftLimitingAmount = c.limit;
    const LineList lines = Lines([] { outQueA58(); });
    for (const std::string& total : c.totals) EXPECT_TRUE(Contains(lines, total)) << total;
    EXPECT_TRUE(Contains(lines, "amount 250 2400.00"));
    EXPECT_TRUE(Contains(lines, "amount 251 1000.00"));
  }
}

// ---- Page A11 ----

class QueScheduleTest : public CapGainPagesTest {
 protected:
  void SetUp() override {
    CapGainPagesTest::SetUp();
    Give("");
    // Every line of form 27000 holds its own number in dollars, so that a
    // field shows which line it took.
    for (int line = 1; line < kQueCapGainLineCount; ++line) P().QueCapGainLines[line] = line * 100;
    // Line 28 is the business investment loss reduction, which brings page
    // A74 after the schedule.
    P().QueCapGainLines[28] = 0;
  }
};

TEST_F(QueScheduleTest, HighFieldsMoveTheLinesOnly) {
  const LineList lines = Lines([] { outQueA11(kCapPagePrint | kCapPageHighFields); });
  const LineList amounts = Starting(lines, "amount");
  for (int line : {10, 12, 14, 16, 18, 19, 22, 24, 32, 36, 38, 44, 46, 47, 48, 52, 53, 54, 56, 58, 60, 63, 71, 77,
                   68, 80, 86, 84, 92, 96, 91, 98}) {
    const std::string dollars = std::to_string(line) + ".00";
    EXPECT_TRUE(Contains(amounts, "amount " + std::to_string(7000 + line) + " " + dollars)) << line;
    EXPECT_FALSE(Contains(amounts, "amount " + std::to_string(line) + " " + dollars)) << line;
  }
  // Line 80 again in 7280; line 88 = 44 + 50 + 84 = 178.
  EXPECT_TRUE(Contains(amounts, "amount 7280 80.00"));
  EXPECT_TRUE(Contains(amounts, "amount 7088 178.00"));
  // The printed-only fields keep their numbers (20/220, 26, 30, 34, 40/240, 50).
  for (const char* kept : {"amount 20 20.00", "amount 220 20.00", "amount 26 26.00", "amount 30 30.00",
                           "amount 34 34.00", "amount 40 40.00", "amount 240 40.00", "amount 50 50.00"}) {
    EXPECT_TRUE(Contains(amounts, kept)) << kept;
  }
  EXPECT_EQ(lines.front(), "page A11 0 0");
  EXPECT_EQ(P().QueCapGainsA11PageCount, 1u);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(QueScheduleTest, PrintedScheduleGroupsAndOrder) {
  const LineList lines = Lines([] { outQueA11(kCapPagePrint); });
  // Group structure: each category's line stands inside its group, which
  // the next group closes.
  const LineList groups = Starting(lines, "group");
  const LineList expectedGroups = {
      "group 1300", "group end", "group 1400", "group end", "group 1500", "group end", "group 1600", "group end",
      "group 1700", "group end", "group 1090", "group end", "group 1095", "group end", "group 1900", "group end",
      "group 1100", "group end", "group 1001", "group end", "group 1000", "group end", "group 1003", "group end",
      "group 1006", "group end", "group 1007", "group end",
  };
  EXPECT_EQ(groups, expectedGroups);
  const LineList amounts = Starting(lines, "amount");
  const LineList firstLines = {"amount 10 10.00", "amount 12 12.00", "amount 14 14.00", "amount 16 16.00",
                            "amount 18 18.00", "amount 19 19.00", "amount 20 20.00", "amount 220 20.00"};
  EXPECT_EQ(LineList(amounts.begin(), amounts.begin() + static_cast<long>(firstLines.size())), firstLines);
  const LineList lastLines = {"amount 88 178.00", "amount 92 92.00", "amount 96 96.00", "amount 91 91.00",
                           "amount 98 98.00"};
  EXPECT_EQ(LineList(amounts.end() - static_cast<long>(lastLines.size()), amounts.end()), lastLines);
}

TEST_F(QueScheduleTest, EmptyScheduleIsNotWrittenButTheLossPageMayBe) {
  for (int64_t& line : P().QueCapGainLines) line = 0;
  EXPECT_TRUE(Lines([] { outQueA11(kCapPagePrint); }).empty());
  // The business investment loss alone brings page A74, not A11.
  P().QueLine233 = 1'000'00;
  const LineList lines = Lines([] { outQueA11(kCapPagePrint); });
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "page A74 0 0");
  EXPECT_TRUE(Starting(lines, "page A11").empty());
}

TEST_F(QueScheduleTest, EfilingPassEmptiesTheCodePrefix) {
  // Quebec slot proceeds of the short blocks.
  int64_t* proceeds = P().CapProceedsBySlot[kCapGainsQuebec];
  proceeds[kCapSlotShares] = 1'00;
  proceeds[kCapSlotKind5] = 2'00;
  proceeds[kCapSlotQueKind24] = 3'00;
  proceeds[kCapSlotKind2] = 4'00;
  proceeds[kCapSlotKind4] = 5'00;
  proceeds[kCapSlotKind1] = 6'00;
  const LineList amounts = Starting(Lines([] { outQueA11(kCapPageEfile); }), "amount");
  EXPECT_STREQ(TiaCodePrefix, "");
  // After the schedule's lines: GA0 1, 2; GB0 1; GC0 1, 2, 3.
  const LineList tail = {"amount 1 1.00", "amount 2 2.00", "amount 1 3.00",
                      "amount 1 4.00", "amount 2 5.00", "amount 3 6.00"};
  ASSERT_GE(amounts.size(), tail.size());
  EXPECT_EQ(LineList(amounts.end() - static_cast<long>(tail.size()), amounts.end()), tail);
  // No printed-only field in the e-filing pass; line 15 goes with it.
  for (const char* printed : {"amount 20 20.00", "amount 26 26.00", "amount 60 60.00", "amount 84 84.00"})
    EXPECT_FALSE(Contains(amounts, printed)) << printed;
  EXPECT_FALSE(Contains(amounts, "amount 44 44.00"));
}

}  // namespace
