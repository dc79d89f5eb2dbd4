// The Quebec minimum tax worksheet (form 39000).  Expected lines by hand
// from the 2005 Quebec figures: exemption 40,000.00, rate 16%, the Quebec
// inclusion rate of capital gains 1/2 and the dividend gross-up share 20%.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/yearparams.h"
#include "investments/quemintax.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

std::string Override(const char* amountAndKey) { return StreamItem(14208, amountAndKey); }

class QueMinTax : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
    PersonSlots[0].capitalGainsInclusion[kPersonInclusionRateQuebec] = 0.5;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    SetupLineOV(0, 0);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  }
  void GiveData(const std::string& items) { testsupport::GivePersonData(0, items); }
  static int64_t& R(int entry) { return CurResults[entry]; }

  // Net income 30,000.00 and capital gains of 100,000.00 on the Quebec
  // schedule (line 84): line 8 = 100,000.00, half of it added: line 18 =
  // line 22 = 80,000.00, line 24 = 40,000.00, line 26 = 6,400.00; credits
  // (line 27) 2,000.00: line 28 = 4,400.00.  Regular tax BT 3,000.00.
  void GiveGainsCase() {
    R(kQueLine275NetIncome) = 30'000'00;
    R(kResQueMinTaxSrc84) = 100'000'00;
    R(kQueLine399CreditsAmount) = 2'000'00;
    R(kResQueMinTaxRegTaxA) = 3'000'00;
  }
};

TEST_F(QueMinTax, MinimumTaxOverTheRegularTax) {
  GiveGainsCase();
  R(kResQueResearchCreditsPartnershipSlips) = 17'50;
  CalcQuebecMinimumTax(0);
  // The partnership slips' research credit, copied for TP-1 line 462.
  EXPECT_EQ(R(kResEntry808), 17'50);
  // The TP-1 tax reads the results under their numbers: line 32 above the
  // regular tax twice (one of them 0 after a status change), line 50.
  EXPECT_EQ(R(kResQueCapGainsField33), 4'400'00);
  EXPECT_EQ(R(kResEntry1133), 4'400'00);
  EXPECT_EQ(R(kResQueCapGainsSchedule), 0);
  // Ratio 1: line 30 = line 32 = 4,400.00 above BT; line 55 = BT 3,000.00,
  // line 57 = 3,000.00, line 58 = 1,400.00 carried to later years.
  EXPECT_EQ(R(kResQueMinTaxLine30), 4'400'00);
  EXPECT_EQ(R(kResQueMinTaxExcess), 4'400'00);
  EXPECT_EQ(R(kResQueMinTaxExcessPaid), 4'400'00);
  EXPECT_EQ(R(kResQueMinTaxYear0), 1'400'00);
  EXPECT_EQ(R(kResQueMinTaxLine60), 1'400'00);
  EXPECT_EQ(R(kResQueMinTaxLine62), 1'400'00);
  EXPECT_EQ(PersonSlots[0].QueMinTaxApplies, 1);

  // At or below the exemption: no minimum tax, the flag clears.
  R(kResQueMinTaxSrc84) = 20'000'00;  // line 22 = 40,000.00
  CalcQuebecMinimumTax(0);
  EXPECT_EQ(R(kResQueMinTaxLine30), 0);
  EXPECT_EQ(R(kResQueMinTaxYear0), 0);
  EXPECT_EQ(PersonSlots[0].QueMinTaxApplies, 0);
}

// The proration ratio: num / den, and 1 when the denominator is 0 or
// negative.
TEST_F(QueMinTax, ProrationRatio) {
  const struct {
    int64_t num, den, line30;
  } cases[] = {
      {3, 4, 3'300'00},  // 4,400.00 x 0.75
      {3, 0, 4'400'00},
      {3, -4, 4'400'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.den);
    GiveGainsCase();
    R(kResQueMinTaxRatioNum) = c.num;
    R(kResQueMinTaxRatioDen) = c.den;
    CalcQuebecMinimumTax(0);
    EXPECT_EQ(R(kResQueMinTaxLine30), c.line30);
  }
}

// Line 50, the carry-over applied: the least of BT, line 48 and the carried
// amount; 0 for a bankruptcy of value 3.  Taxable income below the
// exemption; line 43 (TP-1 line 401) 5,000.00 less line 47 (line 399)
// 2,000.00 gives line 48 = 3,000.00.  Carried 500.00: 200.00 from last year
// and 300.00 expiring, as the section loader leaves them.
void GiveCarryOverCase(int64_t bt) {
  int64_t* r = CurResults;
  r[kQueLine275NetIncome] = 30'000'00;
  r[kQueLine401TaxTaxableIncome] = 5'000'00;
  r[kQueLine399CreditsAmount] = 2'000'00;
  r[kResQueMinTaxRegTaxA] = bt;
  r[kResQueMinTaxCarried] = 500'00;
  r[kResQueMinTaxYear1] = 200'00;
  r[kResQueMinTaxExpiring] = 300'00;
}

TEST_F(QueMinTax, CarryOverApplied) {
  const struct {
    const char* what;
    int64_t bt;
    uint32_t bankruptcy;
    int64_t line50, line62;
  } cases[] = {
      // Line 50 = 500.00: everything used.
      {"carried amount smallest", 3'000'00, 0, 500'00, 0},
      // Line 50 = 100.00; line 59 = 400.00, line 61 = 300.00 - 100.00 =
      // 200.00, line 62 = 200.00.
      {"regular tax smallest", 100'00, 0, 100'00, 200'00},
      // Line 50 = 0: line 61 = 300.00, line 62 = 200.00.
      {"bankruptcy 3", 3'000'00, 3, 0, 200'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PersonSlots[0].IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    GiveCarryOverCase(c.bt);
    // The calculation leaves the loaded balances alone (they are cut when
    // the pages are written), so repeats agree.
    for (int call = 0; call < 3; ++call) {
      CalcQuebecMinimumTax(0);
      EXPECT_EQ(R(kResQueMinTaxLine50), c.line50);
      EXPECT_EQ(R(kResQueCapGainsSchedule), c.line50) << "line 50 is what the Quebec tax takes off";
      EXPECT_EQ(R(kResQueMinTaxLine62), c.line62);
      EXPECT_EQ(R(kResQueMinTaxYear1), 200'00) << "the loaded balance stays";
      EXPECT_EQ(R(kResQueMinTaxCarried), 500'00);
    }
    TearDown();
  }
}

// The user's amounts for line 84 and line 107, whose entries the worksheet
// writes back, count once however often it runs.  Line 84 is form 27000
// line 98, to which the schedule already added an addition: 100,000.00 +
// 5,000.00 = 105,000.00, so line 8 = 105,000.00 and half of it, 52,500.00,
// is added.  Line 107: the partnership slips' 3,000.00 plus 2,000.00 =
// 5,000.00 = S108.  Line 18 = 30,000.00 + 52,500.00 + 5,000.00 =
// 87,500.00, line 24 = 47,500.00, line 26 = 7,600.00, less 2,000.00 of
// credits: line 30 = 5,600.00.  A replacing amount of 90,000.00 for line
// 84 gives line 18 = 30,000.00 + 45,000.00 + 3,000.00 = 78,000.00, line 24
// = 38,000.00, line 26 = 6,080.00: line 30 = 4,080.00.
TEST_F(QueMinTax, OverridesOfWrittenBackLinesCountOnce) {
  const struct {
    const char* what;
    std::string overrides;
    int64_t line84, line107Entry, line30;
  } cases[] = {
      {"additions", Override("5000.00 -39084") + Override("2000.00 -39107"), 105'000'00, 3'000'00, 5'600'00},
      {"a replacement of line 84", Override("90000.00 39084"), 90'000'00, 3'000'00, 4'080'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    GiveData(c.overrides);
    GiveGainsCase();
    R(kResQueMinTaxSrc84) = 105'000'00;  // as the schedule leaves it, with the addition
    R(kResQueMinTaxSrc107) = 3'000'00;
    for (int call = 0; call < 3; ++call) {
      CalcQuebecMinimumTax(0);
      EXPECT_EQ(R(kResQueMinTaxSrc84), c.line84);
      EXPECT_EQ(R(kResQueMinTaxSrc107), c.line107Entry);
      EXPECT_EQ(R(kResQueMinTaxLine30), c.line30);
    }
    TearDown();
  }
}

// An override of line 150 changes the line, not the remainder passed on.
// Net income 50,000.00; losses of other years 10,000.00 all within line
// 154's ceiling: line 155 = 10,000.00, line 18 = 60,000.00, line 30 =
// 20,000.00 x 16% = 3,200.00.  With line 150 overridden to 1,000.00, line
// 155 = 11,000.00 and line 30 = 21,000.00 x 16% = 3,360.00.
TEST_F(QueMinTax, Line150OverrideKeepsTheRemainder) {
  for (const bool overridden : {false, true}) {
    SCOPED_TRACE(overridden);
    SetUp();
    if (overridden) GiveData(Override("1000.00 39150"));
    R(kQueLine275NetIncome) = 50'000'00;
    R(kQueLine289) = 10'000'00;
    R(kResQueMinTaxCap289) = 10'000'00;
    R(kResQueMinTaxCap154) = 10'000'00;
    CalcQuebecMinimumTax(0);
    EXPECT_EQ(R(kResQueMinTaxLine30), overridden ? 3'360'00 : 3'200'00);
    TearDown();
  }
}

// The first kind-25 disposition with an amount gives line 85.
TEST_F(QueMinTax, Line85FromTheDispositions) {
  auto disposition = [](const std::string& items) { return StreamItem(9998, "25") + items + StreamItem(9999, ""); };
  PersonSlots[0].sectionCounts[25] = 3;
  GiveData(disposition(StreamItem(17007, "16") + StreamItem(14316, "7000.00")) +
           disposition(StreamItem(17007, "25")) +
           disposition(StreamItem(17007, "25") + StreamItem(14316, "80000.00")));
  R(kQueLine275NetIncome) = 30'000'00;
  CalcQuebecMinimumTax(0);
  EXPECT_EQ(R(kResQueMinTaxSrc85), 80'000'00);
  // Line 8 = 80,000.00, half of it added (40,000.00), and line 2 = line 8
  // less the schedule's gains (line 84, 0) = 80,000.00 added whole: line 22
  // = 30,000.00 + 40,000.00 + 80,000.00 = 150,000.00, line 30 = 110,000.00 x
  // 16% = 17,600.00.
  EXPECT_EQ(R(kResQueMinTaxLine30), 17'600'00);
}

TEST(QueMinTaxRatio, DigitsAreRounded) {
  const struct {
    double ratio;
    const char* digits;
  } cases[] = {{1.0, "10000"}, {0.75, "07500"}, {0.7, "07000"}, {0.35, "03500"}, {0.123456, "01235"}};
  for (const auto& c : cases) {
    char out[kQueMinTaxRatioDigitsSize];
    QueMinTaxRatioDigits(c.ratio, out);
    EXPECT_STREQ(out, c.digits) << c.ratio;
  }
}

// ---- Pages ----

class QueMinTaxPages : public outputtest::OutputTest {
 protected:
  struct Page {
    uint8_t mark = 0;
    std::map<uint16_t, int64_t> amounts;
  };
  std::map<std::string, Page> Pages(const std::string& bytes) {
    std::string error;
    std::map<std::string, Page> pages;
    std::string current;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart) {
        current = r.page;
        pages[current].mark = r.instance2;
      }
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) pages[current].amounts[r.field] = r.amount;
    }
    EXPECT_EQ(error, "");
    return pages;
  }
  static int64_t& R(int entry) { return CurResults[entry]; }
};

TEST_F(QueMinTaxPages, WrittenOnlyWhenSomethingIsDue) {
  ASSERT_GE(OpenQueue(), 0);
  PersonRecord& p = PersonSlots[0];
  p.capitalGainsInclusion[kPersonInclusionRateQuebec] = 0.5;
  // Nothing due, no display flag: no page.
  R(kQueLine275NetIncome) = 30'000'00;
  EXPECT_TRUE(Pages(Written([] { CalcQuebecMinimumTax(1); })).empty());
  // Nothing due, display flag: the pages with the nothing-due mark.
  p.DisplayFlags[4] = 1;
  auto shown = Pages(Written([] { CalcQuebecMinimumTax(1); }));
  ASSERT_EQ(shown.count("A26"), 1u);
  EXPECT_EQ(shown.at("A26").mark, 1);
  p.DisplayFlags[4] = 0;
  // Due: 4,400.00 of line 30 (see the calculation tests), 1,400.00 carried.
  R(kResQueMinTaxSrc84) = 100'000'00;
  R(kQueLine399CreditsAmount) = 2'000'00;
  R(kResQueMinTaxRegTaxA) = 3'000'00;
  const uint32_t before = p.SituationFlags[kCountPageA26];
  auto pages = Pages(Written([] { CalcQuebecMinimumTax(1); }));
  ASSERT_EQ(pages.count("A26"), 1u);
  ASSERT_EQ(pages.count("A27"), 1u);
  ASSERT_EQ(pages.count("A28"), 1u);
  EXPECT_EQ(pages.at("A26").mark, 0);
  EXPECT_EQ(pages.at("A26").amounts.at(24), 40'000'00);
  EXPECT_EQ(pages.at("A26").amounts.at(30), 4'400'00);
  EXPECT_EQ(pages.at("A27").amounts.at(58), 1'400'00);
  EXPECT_EQ(pages.at("A27").amounts.at(62), 1'400'00);
  EXPECT_EQ(p.SituationFlags[kCountPageA26], before + 1);
  EXPECT_EQ(ReturnJurisdiction, 1);
}

// The carry-over table and the cut of the balances, only with the pages.
// The carry-over case of the calculation tests: with BT 100.00, line 50 =
// 100.00 and NC = 0 + 500.00 - 100.00 = 400.00, which keeps last year's
// 200.00 (the expiring 300.00 is not carried); with BT 3,000.00 all 500.00
// are used, NC = 0, and last year's 200.00 is cut to 0.
TEST_F(QueMinTaxPages, BalancesAreCutWhenThePagesAreWritten) {
  ASSERT_GE(OpenQueue(), 0);
  const struct {
    int64_t bt, year1After, reduction, left;
  } cases[] = {{100'00, 200'00, 0, 200'00}, {3'000'00, 0, 200'00, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bt);
    GiveCarryOverCase(c.bt);
    CalcQuebecMinimumTax(0);
    EXPECT_EQ(R(kResQueMinTaxYear1), 200'00);
    auto pages = Pages(Written([] { CalcQuebecMinimumTax(1); }));
    ASSERT_EQ(pages.count("A28"), 1u);
    const auto& a28 = pages.at("A28").amounts;
    EXPECT_EQ(a28.at(1001), 200'00);  // last year's balance before
    EXPECT_EQ(a28.at(1007), 300'00);  // the expiring balance
    EXPECT_EQ(a28.at(1000), 500'00);  // line 49
    EXPECT_EQ(a28.count(1021) ? a28.at(1021) : 0, c.year1After);
    EXPECT_EQ(a28.count(1011) ? a28.at(1011) : 0, c.reduction);
    EXPECT_EQ(a28.count(1030) ? a28.at(1030) : 0, c.left);  // line 62
    EXPECT_EQ(R(kResQueMinTaxYear1), c.year1After);
    // A calculation after the cut gives the same lines.
    CalcQuebecMinimumTax(0);
    EXPECT_EQ(R(kResQueMinTaxLine62), c.left);
    EXPECT_EQ(R(kResQueMinTaxYear1), c.year1After);
  }
}

}  // namespace
