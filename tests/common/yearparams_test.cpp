// The tax-year parameter set: the pickers, the jurisdiction tables and their
// own consistency, the federal figures, the filing season and its switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/taxrates.h"
#include "tests/support/engine_harness.h"

namespace {

// Checks the tax-year parameter set by filling the global YearParams through InitYearParameters
// and comparing it with figures written out by hand or with rules the tables must obey. A fill
// also reads EditionCode, RunDateText and LogDirectory, so a test writes its settings first, then
// fills, then reads. The fixture gives its tests the same starting settings and afterwards
// restores them and refills for 2005, because the set is shared by the whole process. The pickers
// are tested apart from the fixture, as they work on plain arguments. Some tests use a position in
// this list as an index into their expected values, so the order 2004, 2005, other must stay.
constexpr int32_t kYears[] = {2004, 2005, 2006};
// Codes that have a bracket table.
constexpr int kTableCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 18};
// Holds code 9, which has no bracket table, and leaves out 0 and 1: the federal and Quebec rows
// differ in form and are checked by their own figures where a test covers them.
constexpr int kProvinceCodes[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18};

// Takes the array by reference so that N is its real size; a plain pointer would not compile here.
// Text of N or more characters is cut to N - 1 without notice.
template <size_t N>
void SetText(char (&dst)[N], const char* text) {
  // Clearing the whole array first removes the tail of a longer earlier text and supplies the
  // terminating zero, which the copy below does not write.
  std::memset(dst, 0, N);
  std::memcpy(dst, text, std::min(std::strlen(text), N - 1));
}

// Keeps the settings that the parameter set reads and puts them back.
class YearParamsTest : public ::testing::Test {
 protected:
  // Starts from a state in which a fill for 2005 finds both services open: 1 March 2006 lies after
  // both opening dates and before both closing dates, and the directory name does not contain the
  // switch. Tests that expect status 1 without setting a date rely on this.
  void SetUp() override {
    savedEdition_ = EditionCode;
    // Copies the full array, not just the text, so that the bytes after the terminator come back
    // too.
    std::memcpy(savedRunDate_, RunDateText, sizeof RunDateText);
    std::memcpy(savedLogDirectory_, LogDirectory, sizeof LogDirectory);
    EditionCode = 4;
    SetText(RunDateText, "01-03-2006");
    SetText(LogDirectory, "/srv/calcengine/logs");
  }
  // Runs after the test body, also when an ASSERT has ended it early, so settings changed by a
  // failed test do not reach the next one.
  void TearDown() override {
    EditionCode = savedEdition_;
    std::memcpy(RunDateText, savedRunDate_, sizeof RunDateText);
    std::memcpy(LogDirectory, savedLogDirectory_, sizeof LogDirectory);
    // Must follow the restores above, since the fill reads those settings; done earlier, it would
    // leave a set built from the test's values.
    InitYearParameters(2005);
  }

 private:
  int16_t savedEdition_ = 0;
  // Sized from the global itself, so the copies in SetUp and TearDown still fit if that array
  // changes length.
  char savedRunDate_[sizeof RunDateText] = {};
  char savedLogDirectory_[sizeof LogDirectory] = {};
};

// The index column names the argument that must be picked: 0 for 2004, 1 for 2005 and 2 for
// anything else, including an earlier year, zero and a negative number.
TEST(YearPickers, PickThe2004The2005OrTheOtherValue) {
  const char* texts[] = {"a", "b", "c"};
  const double rates[] = {0.1, 0.2, 0.3};
  struct Case {
    int32_t year;
    int index;
  } cases[] = {{2004, 0}, {2005, 1}, {2006, 2}, {2003, 2}, {0, 2}, {-2005, 2}};
  for (const Case& c : cases) {
    // The start values of amount, rate, code and text are not expected by any case, so a picker
    // that failed to write one of them would be noticed.
    int64_t amount = -1;
    double rate = -1.0;
    int32_t count = -1;
    uint32_t code = 0;
    const char* text = nullptr;
    YearValue64(c.year, &amount, 100, 200, 300);
    YearValueDouble(c.year, &rate, 0.1, 0.2, 0.3);
    YearValue32(c.year, &count, -1, -2, -3);
    // These values are above the largest int32_t, so they show that the 32-bit picker keeps
    // unsigned values whole.
    YearValue32(c.year, &code, 4000000000u, 4000000001u, 4000000002u);
    YearValue32(c.year, &text, texts[0], texts[1], texts[2]);
    EXPECT_EQ(amount, (c.index + 1) * 100) << c.year;
    EXPECT_EQ(rate, rates[c.index]) << c.year;
    EXPECT_EQ(count, -(c.index + 1)) << c.year;
    EXPECT_EQ(code, 4000000000u + static_cast<uint32_t>(c.index)) << c.year;
    // Compares addresses, not characters: the picker must hand back the very pointer it was given.
    EXPECT_EQ(text, texts[c.index]) << c.year;
  }
}

// Spot checks of single brackets, where k counts from 0 and amounts are in cents. For 2005, code
// 0, bracket 1 starts at 35,595.00; 15% of that is 5,339.25, and the table holds 5,339.00 as its
// base tax. The 2007 row shows that a year after those in kYears still gets a full table.
TEST_F(YearParamsTest, BracketsOfEachYear) {
  struct Case {
    int32_t year;
    int code, k;
    int64_t threshold;
    double rate;
    int64_t baseTax;
  } cases[] = {
      {2005, 0, 1, 3'559'500, 0.22, 533'900},   {2006, 0, 1, 3'637'800, 0.22, 545'700},
      {2004, 0, 1, 3'500'000, 0.22, 560'000},   {2004, 0, 0, 0, 0.16, 0},
      {2005, 0, 0, 0, 0.15, 0},                 {2007, 0, 3, 11'828'500, 0.29, 2'529'700},
      {2004, 1, 1, 2'763'500, 0.20, 442'160},   {2005, 1, 2, 5'607'000, 0.24, 1'009'280},
      {2006, 1, 1, 2'871'000, 0.20, 459'360},   {2006, 1, 2, 5'743'000, 0.24, 1'033'760},
      {2005, 6, 2, 6'802'000, 0.1116, 517'000}, {2006, 7, 1, 3'054'400, 0.135, 332'900},
      {2004, 12, 1, 3'324'500, 0.099, 239'400}, {2005, 10, 4, 9'218'500, 0.147, 840'000},
  };
  for (const Case& c : cases) {
    InitYearParameters(c.year);
    const BracketTable& t = YearParams.BracketTables[c.code];
    EXPECT_EQ(t.BracketThresholds[c.k], c.threshold) << c.year << " code " << c.code << " bracket " << c.k;
    // Exact equality is meant: a rate is expected to be the same double as the literal, not the
    // result of arithmetic.
    EXPECT_EQ(t.BracketRates[c.k], c.rate) << c.year << " code " << c.code << " bracket " << c.k;
    EXPECT_EQ(t.BracketBaseTax[c.k], c.baseTax) << c.year << " code " << c.code << " bracket " << c.k;
  }
}

// Each base tax is the tax of the brackets below its threshold: to the cent
// for Quebec, rounded to the dollar for the federal chart, within a dollar
// for the others.  The sums are kept exact in ten-thousandths of a cent.
TEST_F(YearParamsTest, BaseTaxesFollowFromThresholdsAndRates) {
  for (int32_t year : kYears) {
    InitYearParameters(year);
    for (int code : kTableCodes) {
      const BracketTable& t = YearParams.BracketTables[code];
      const std::string where = std::to_string(year) + " code " + std::to_string(code);
      // The running sum below starts from nothing, so the first bracket must begin at zero income
      // with zero tax. ASSERT ends the test here, as later differences would tell nothing.
      ASSERT_EQ(t.BracketThresholds[0], 0) << where;
      ASSERT_EQ(t.BracketBaseTax[0], 0) << where;
      // A basis point is a ten-thousandth, so cents times basis points gives whole ten-thousandths
      // of a cent and the sum needs no rounding. It is built from the thresholds and never from a
      // stored base tax, so the rounding of one bracket does not carry into the next.
      int64_t exact = 0;  // in 1e-4 cents
      // Starts at 1 for bracket 0, which the loop does not visit; afterwards it is the number of
      // brackets in use.
      int brackets = 1;
      for (int k = 1; k < kBracketCount && t.BracketThresholds[k] != kNotComputed; ++k, ++brackets) {
        const double basisPoints = t.BracketRates[k - 1] * 10000.0;
        // The rate must be a whole number of basis points, or rounding it for the integer sum
        // would lose part of it. The small tolerance allows for rates such as 0.0915 having no
        // exact binary form.
        ASSERT_NEAR(basisPoints, std::round(basisPoints), 1e-7) << where;
        ASSERT_GT(t.BracketThresholds[k], t.BracketThresholds[k - 1]) << where;
        // Adds the tax of the bracket below threshold k. For 2005, code 0, k = 1 this is 1500 x
        // 3,559,500 = 5,339,250,000, against a stored 533,900 x 10,000 = 5,339,000,000: a gap of
        // 250,000, or 25 cents, within the federal limit of 50.
        exact += static_cast<int64_t>(std::llround(basisPoints)) * (t.BracketThresholds[k] - t.BracketThresholds[k - 1]);
        const int64_t stored = t.BracketBaseTax[k] * 10000;
        if (code == 1) {
          EXPECT_EQ(stored, exact) << where << " bracket " << k;
        } else if (code == 0) {
          EXPECT_EQ(t.BracketBaseTax[k] % 100, 0) << where << " bracket " << k;
          // Rounding to the nearest dollar moves a value by at most 50 cents, and exactly 50 is
          // allowed.
          EXPECT_LE(std::abs(stored - exact), 50 * 10000) << where << " bracket " << k;
        } else {
          // The strict limit accepts a base tax rounded up, down or to the nearest dollar, but not
          // one that is a full dollar away.
          EXPECT_LT(std::abs(stored - exact), 100 * 10000) << where << " bracket " << k;
        }
      }
      EXPECT_GE(brackets, 3) << where;
      // Brackets in use must come first without a gap: a positive rate up to the count, then no
      // positive rate, with kNotComputed as threshold and base tax. That marker is what ended the
      // loop above.
      for (int k = 0; k < kBracketCount; ++k) {
        EXPECT_EQ(t.BracketRates[k] > 0.0, k < brackets) << where << " rate " << k;
        if (k >= brackets) {
          EXPECT_EQ(t.BracketThresholds[k], kNotComputed) << where;
          EXPECT_EQ(t.BracketBaseTax[k], kNotComputed) << where;
        }
      }
    }
  }
}

// These tables hold plain zeros, unlike the unused brackets of a real table, which hold
// kNotComputed. The codes therefore cannot join kTableCodes, where thresholds have to rise.
TEST_F(YearParamsTest, AlbertaAndTheUnsetCodesHaveNoBrackets) {
  for (int32_t year : kYears) {
    InitYearParameters(year);
    for (int code : {9, 13, 14, 15, 16, 17}) {
      const BracketTable& t = YearParams.BracketTables[code];
      for (int k = 0; k < kBracketCount; ++k) {
        EXPECT_EQ(t.BracketThresholds[k], 0) << year << " code " << code;
        EXPECT_EQ(t.BracketRates[k], 0.0) << year << " code " << code;
        EXPECT_EQ(t.BracketBaseTax[k], 0) << year << " code " << code;
      }
    }
  }
}

// A row's factor is a share of federal tax and may be negative, as for code 1. Code 13 has a
// factor although its bracket table is empty, and code 15 has neither. Surtax thresholds are in
// cents, so 392'900 is 3,929.00.
TEST_F(YearParamsTest, JurisdictionRatesByYear) {
  struct Case {
    int32_t year;
    int code;
    JurisdictionRateRow row;
  } cases[] = {
      {2005, 0, {0.0, 0.0, 0, 0.0, 0, 0.0}},
      {2005, 1, {-0.165, 0.0, 0, 0.0, 0, 0.0}},
      {2004, 2, {0.661, 0.09, 703'200, 0.0, 0, 0.0}},
      {2005, 2, {0.705, 0.09, 703'200, 0.0, 0, 0.0}},
      {2006, 2, {0.705, 0.09, 703'200, 0.0, 0, 0.0}},
      {2005, 4, {0.575, 0.10, 1'000'000, 0.0, 0, 0.0}},
      {2004, 6, {0.385, 0.20, 385'600, 0.36, 486'400, 0.0}},
      {2005, 6, {0.385, 0.20, 392'900, 0.36, 495'700, 0.0}},
      {2006, 6, {0.385, 0.20, 401'600, 0.36, 506'500, 0.0}},
      {2005, 9, {0.1, 0.0, 0, 0.0, 0, 0.0}},
      {2004, 10, {0.378, 0.0, 0, 0.0, 0, 0.0}},
      {2005, 10, {0.403, 0.0, 0, 0.0, 0, 0.0}},
      {2005, 11, {0.44, 0.05, 600'000, 0.0, 0, 0.0}},
      {2005, 18, {0.45, 0.0, 0, 0.0, 0, 0.0}},
      {2005, 13, {0.48, 0.0, 0, 0.0, 0, 0.0}},
      {2005, 15, {0.0, 0.0, 0, 0.0, 0, 0.0}},
  };
  for (const Case& c : cases) {
    InitYearParameters(c.year);
    const JurisdictionRateRow& r = YearParams.JurisdictionRates[c.code];
    const std::string where = std::to_string(c.year) + " code " + std::to_string(c.code);
    // Compared field by field, so that a failure shows which figure of the row is off.
    EXPECT_EQ(r.factor, c.row.factor) << where;
    EXPECT_EQ(r.surtaxRate1, c.row.surtaxRate1) << where;
    EXPECT_EQ(r.surtaxThreshold1, c.row.surtaxThreshold1) << where;
    EXPECT_EQ(r.surtaxRate2, c.row.surtaxRate2) << where;
    EXPECT_EQ(r.surtaxThreshold2, c.row.surtaxThreshold2) << where;
    EXPECT_EQ(r.addedRate, c.row.addedRate) << where;
  }
}

// Ties the table to a function that uses it. With Ontario's row the expected rate is 0.22 x (1 +
// 0.385 + 0.20 x 0.385) = 0.22 x 1.462 = 0.32164; with Quebec's it is 0.22 x 0.835 = 0.1837.
TEST_F(YearParamsTest, MarginalTaxRateReadsTheJurisdictionRates) {
  InitYearParameters(2005);
  PersonRecord& p = PersonSlots[0];
  p.IdNumbers[39] = 6;  // Ontario
  // The federal rate as a whole percentage, matching the factor 0.22 in the expected values.
  p.results[38] = 22;
  int64_t allocations[kJurisdictionSlots] = {};
  // 0.385 of 1,100,000 cents is 423,500: above the first surtax threshold
  // (392,900), below the second (495,700).
  allocations[6] = 1'100'000;
  // The expected value is computed, so the comparison allows the last bits to differ, unlike the
  // exact checks of stored figures.
  EXPECT_DOUBLE_EQ(MarginalTaxRate(0, 0, YearParams.JurisdictionRates, allocations),
                   (1.0 + 0.20 * 0.385 + 0.385) * 0.22);
  p.IdNumbers[39] = 1;  // Quebec: the abatement
  EXPECT_DOUBLE_EQ(MarginalTaxRate(0, 0, YearParams.JurisdictionRates, allocations), (1.0 - 0.165) * 0.22);
  // The fixture does not save PersonSlots, so the test clears the slot it filled; otherwise the
  // next user of slot 0 would find this person's data.
  std::memset(&p, 0, sizeof p);
}

// The credit of a jurisdiction other than Quebec for contributions c.
int64_t PoliticalCredit(const PoliticalCreditRow& r, int64_t c) {
  // The first tier ends at limit1, an amount of contributions, while width2 is the length of the
  // second tier and not its upper end. With a limit1 of 400.00 and a width2 of 350.00,
  // contributions of 1,275.00 split into 400.00, 350.00 and 525.00.
  int64_t credit = ApplyRate(std::min(c, r.limit1), r.rate1);
  if (c > r.limit1) credit += ApplyRate(std::min(c - r.limit1, r.width2), r.rate2);
  // The third tier has no upper end of its own; the cap in the return is what stops the credit
  // from growing.
  if (c > r.limit1 + r.width2) credit += ApplyRate(c - r.limit1 - r.width2, r.rate3);
  return std::min(credit, r.maximumCredit);
}

// Ties two columns of the table together: maximumReachedAt must be the contribution at which the
// tiers first add up to maximumCredit.
TEST_F(YearParamsTest, PoliticalCreditsReachTheirMaximumWhereTheTableSays) {
  for (int32_t year : kYears) {
    InitYearParameters(year);
    for (int code : kProvinceCodes) {
      const PoliticalCreditRow& r = YearParams.PoliticalCreditTable[code];
      const std::string where = std::to_string(year) + " code " + std::to_string(code);
      // A zero here would make the check below ask for the credit of no contribution at all, so
      // the test stops first.
      ASSERT_GT(r.maximumReachedAt, 0) << where;
      EXPECT_EQ(PoliticalCredit(r, r.maximumReachedAt), r.maximumCredit) << where;
      // One dollar less must still fall short. Together with the line above this pins the point to
      // the dollar; a larger value would also give the maximum and pass the first check alone.
      EXPECT_LT(PoliticalCredit(r, r.maximumReachedAt - 100), r.maximumCredit) << where;
    }
  }
  InitYearParameters(2005);
  const PoliticalCreditRow& federal = YearParams.PoliticalCreditTable[0];
  EXPECT_EQ(PoliticalCredit(federal, 1'275'00), 650'00);  // 300 + 175 + 175
  EXPECT_EQ(PoliticalCredit(federal, 2'000'00), 650'00);
  // The federal row carries no such point, which is why the loop above leaves code 0 out and the
  // credit is checked at known contributions instead.
  EXPECT_EQ(federal.maximumReachedAt, 0);
  // Quebec's row is read directly, since PoliticalCredit does not describe how its credit is
  // worked out.
  const PoliticalCreditRow& quebec = YearParams.PoliticalCreditTable[1];
  EXPECT_EQ(quebec.limit1, 400'00);
  EXPECT_EQ(quebec.width2, 140'00);
  EXPECT_EQ(quebec.rate2, 0.75);
  EXPECT_EQ(quebec.maximumCredit, 500'00);
  EXPECT_EQ(YearParams.PoliticalCreditTable[9].formLine, 45u);
  EXPECT_EQ(YearParams.PoliticalCreditTable[9].secondFormLine, 47u);
  EXPECT_EQ(YearParams.PoliticalCreditTable[12].formLine, 16u);
  EXPECT_EQ(YearParams.PoliticalCreditTable[18].formLine, 8u);
  EXPECT_EQ(YearParams.PoliticalCreditTable[13].rate1, 0.0);
  // The first tier of code 7 depends on the year: 400.00 in 2005 but 200.00 in 2004, so a row kept
  // from the previous fill would show up here.
  EXPECT_EQ(YearParams.PoliticalCreditTable[7].limit1, 400'00);
  InitYearParameters(2004);
  EXPECT_EQ(YearParams.PoliticalCreditTable[7].limit1, 200'00);
  EXPECT_EQ(YearParams.PoliticalCreditTable[7].maximumCredit, 500'00);
}

TEST_F(YearParamsTest, ProvincialPersonalAmounts) {
  struct Case {
    int code;
    int64_t basic2005;
  } cases[] = {{2, 7'410'00}, {3, 7'412'00}, {4, 7'231'00},  {5, 7'888'00},   {6, 8'196'00},   {7, 7'634'00},
               {8, 8'404'00}, {9, 14'523'00}, {10, 8'676'00}, {11, 8'148'00}, {12, 11'609'00}, {18, 10'674'00}};
  InitYearParameters(2005);
  for (const Case& c : cases) EXPECT_EQ(YearParams.ProvBasicAmount[c.code], c.basic2005) << c.code;
  // No provincial amount is held for the federal code, Quebec or an unset code, and the entry is
  // zero rather than kNotComputed.
  for (int code : {0, 1, 13}) EXPECT_EQ(YearParams.ProvBasicAmount[code], 0) << code;
  InitYearParameters(2004);
  EXPECT_EQ(YearParams.ProvBasicAmount[6], 8'044'00);
  InitYearParameters(2006);
  EXPECT_EQ(YearParams.ProvBasicAmount[6], 8'377'00);

  // In the order of kYears, as the loop uses i for both arrays.
  const int64_t otherDependantMedical[] = {5'000'00, 10'000'00, 10'000'00};
  for (int i = 0; i < 3; ++i) {
    InitYearParameters(kYears[i]);
    // Entry 0 of the provincial table and the separate DependantMedicalMax hold the same limit, so
    // both are held to one expected value and cannot drift apart.
    EXPECT_EQ(YearParams.ProvOtherDependantsMedicalMax[0], otherDependantMedical[i]);
    EXPECT_EQ(YearParams.DependantMedicalMax, otherDependantMedical[i]);
    for (int code : kProvinceCodes) {
      EXPECT_EQ(YearParams.ProvAgeRate[code], 0.15) << kYears[i] << " code " << code;
      EXPECT_EQ(YearParams.ProvMedicalRate[code], 0.03) << kYears[i] << " code " << code;
      EXPECT_EQ(YearParams.ProvSpareRate[code], 0.0) << kYears[i] << " code " << code;
    }
  }
}

TEST_F(YearParamsTest, SalesTaxFactors) {
  // Indexed by jurisdiction code, one plus the combined tax rate. Code 1 compounds its tax on the
  // federal one: 1.07 x 1.075 = 1.15025; code 5 does the same: 1.07 x 1.10 = 1.177. Codes 13 to 17
  // hold 0.0, not 1.0, so a price multiplied by one of them becomes zero.
  const double expected[kJurisdictionSlots] = {1.07, 1.15025, 1.15, 1.177, 1.15, 1.15, 1.15, 1.14, 1.14, 1.07,
                                               1.14, 1.07,    1.07, 0.0,   0.0,  0.0,  0.0,  0.0,  1.07};
  for (int32_t year : kYears) {
    InitYearParameters(year);
    for (int code = 0; code < kJurisdictionSlots; ++code)
      EXPECT_EQ(YearParams.SalesTaxFactors[code], expected[code]) << year << " code " << code;
  }
}

// Table-driven through pointers to members: a new figure needs one more row and no new code. The
// amounts are in cents, so 864'800 is 8,648.00.
TEST_F(YearParamsTest, FederalAmountsByYear) {
  struct AmountCase {
    // Printed on failure, because a pointer to member cannot say which field it stands for.
    const char* name;
    int64_t YearParameters::*field;
    // Chosen by position in kYears; a figure that does not change is still written three times, so
    // that each year is checked.
    int64_t values[3];  // 2004, 2005, other
  } amounts[] = {
      {"basic personal", &YearParameters::BasicPersonalAmount, {801'200, 864'800, 903'900}},
      {"age", &YearParameters::AgeAmountMax, {391'200, 397'900, 406'700}},
      {"spouse", &YearParameters::SpouseAmountBase, {680'300, 734'400, 767'500}},
      {"spouse threshold", &YearParameters::SpouseAmountThreshold, {68'100, 73'500, 76'800}},
      {"infirm base", &YearParameters::InfirmDependantBase, {915'200, 930'800, 951'300}},
      {"infirm", &YearParameters::InfirmDependantMax, {378'400, 384'800, 393'300}},
      {"disability", &YearParameters::DisabilityBaseAmount, {648'600, 659'600, 674'100}},
      {"supplement", &YearParameters::DisabilitySupplementMax, {378'400, 384'800, 393'300}},
      {"supplement threshold", &YearParameters::DisabilityCareThreshold, {221'600, 225'400, 230'400}},
      {"pension", &YearParameters::PensionIncomeAmountMax, {100'000, 100'000, 100'000}},
      {"caregiver limit", &YearParameters::CaregiverIncomeLimit, {1'670'500, 1'698'900, 1'736'300}},
      {"caregiver", &YearParameters::CaregiverMax, {378'400, 384'800, 393'300}},
      {"donations tier", &YearParameters::DonationLowRateThreshold, {20'000, 20'000, 20'000}},
      {"supplement income", &YearParameters::MedSuppFamilyIncomeThreshold, {2'130'100, 2'166'300, 2'214'000}},
      {"supplement max", &YearParameters::MedSuppMax, {56'200, 75'000, 76'800}},
      {"supplement earnings", &YearParameters::MedSuppEarnedIncomeMin, {280'900, 285'700, 292'000}},
      {"medical threshold", &YearParameters::MedicalThresholdMax, {181'300, 184'400, 188'500}},
      {"Quebec medical", &YearParameters::QueMedicalThresholdMax, {kNotComputed, kNotComputed, kNotComputed}},
      {"loader caps", &YearParameters::MedSpecificFedCap3, {200'000, 200'000, 200'000}},
      {"education", &YearParameters::EducationAmountFullTime, {40'000, 40'000, 40'000}},
      {"transfer", &YearParameters::TuitionTransferMax, {500'000, 500'000, 500'000}},
      {"provincial part-time", &YearParameters::ProvEducationPartTimeBase, {6'000, 6'000, 6'000}},
      {"Quebec basic", &YearParameters::QueBasicPersonalAmount, {627'500, 636'500, 652'000}},
      {"EI premium", &YearParameters::EIMaxPremium, {77'220, 76'050, 72'930}},
      {"pensionable", &YearParameters::PensionMaxEarnings, {4'050'000, 4'110'000, 4'210'000}},
      {"OAS threshold", &YearParameters::OasRecoveryThreshold, {5'979'000, 6'080'600, 6'214'400}},
      {"RRSP limit", &YearParameters::RrspNextYearDollarLimit, {1'650'000, 1'800'000, 1'900'000}},
      {"lifetime", &YearParameters::CgLifetimeLimit, {50'000'000, 50'000'000, 50'000'000}},
      {"farm extra", &YearParameters::Cnil6808CapExtra, {625'000, 625'000, 625'000}},
      {"minimum tax", &YearParameters::MinTaxExemption, {4'000'000, 4'000'000, 4'000'000}},
      {"zone B day", &YearParameters::ResidenceDayAmountZoneB, {375, 375, 375}},
      {"adoption", &YearParameters::QueAdoptionCreditMax, {600'000, 600'000, 600'000}},
  };
  // Fractions such as 7.0 / 107.0 are written as divisions because the comparison is exact and a
  // shortened decimal would be a different double. That one is the tax inside a price that
  // includes it: 7.00 out of 107.00.
  struct RateCase {
    const char* name;
    double YearParameters::*field;
    double values[3];
  } rates[] = {
      {"credit rate", &YearParameters::FedCreditRate, {0.16, 0.15, 0.15}},
      {"minimum tax", &YearParameters::MinTaxRate, {0.16, 0.15, 0.15}},
      {"EI", &YearParameters::EIRate, {0.0198, 0.0195, 0.0187}},
      {"exchange", &YearParameters::UsDollarRate, {1.3015, 1.2116, 1.2116}},
      {"dividend", &YearParameters::FedDividendCreditRate, {0.1333333, 0.1333333, 0.1333333}},
      {"donations", &YearParameters::DonationHighRate, {0.29, 0.29, 0.29}},
      {"CPP", &YearParameters::CppRate, {0.0495, 0.0495, 0.0495}},
      {"two thirds", &YearParameters::CapGainsRate23, {2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0}},
      {"GST rebate", &YearParameters::GstRebateRate, {7.0 / 107.0, 7.0 / 107.0, 7.0 / 107.0}},
      {"third rebate", &YearParameters::ThirdRebateRate, {8.0 / 108.0, 8.0 / 108.0, 8.0 / 108.0}},
  };
  // The outer loop is over the years, so one fill serves both tables.
  for (int i = 0; i < 3; ++i) {
    InitYearParameters(kYears[i]);
    for (const AmountCase& c : amounts) EXPECT_EQ(YearParams.*c.field, c.values[i]) << kYears[i] << " " << c.name;
    for (const RateCase& c : rates) EXPECT_EQ(YearParams.*c.field, c.values[i]) << kYears[i] << " " << c.name;
  }
}

// Checks figures that are stored separately but depend on each other, so that changing one without
// its partner fails.
TEST_F(YearParamsTest, ContributionFiguresAgreeWithEachOther) {
  for (int32_t year : kYears) {
    InitYearParameters(year);
    const YearParameters& p = YearParams;
    // For 2005, 39,000.00 x 1.95% = 760.50, the 76'050 of the table above.
    EXPECT_EQ(p.EIMaxPremium, ApplyRate(p.EIMaxInsurable, p.EIRate)) << year;
    // For 2005, 41,100.00 less the exemption of 3,500.00 leaves 37,600.00 on which contributions
    // are due.
    EXPECT_EQ(p.PensionMaxContributory, p.PensionMaxEarnings - p.PensionBasicExemption) << year;
    // The inverse of 0.0495 is 20.2020... without end, so the product is only required to come
    // close to 1.
    EXPECT_NEAR(p.PensionRateInverse * p.CppRate, 1.0, 1e-8) << year;
  }
}

TEST_F(YearParamsTest, YearDerivedValuesAndDayCounts) {
  InitYearParameters(2005);
  EXPECT_EQ(YearParams.PriorYears[0], 2004);
  // The list runs backwards from the year before, so its last entry, 1995, also fixes its length
  // at ten years.
  EXPECT_EQ(YearParams.PriorYears[kPriorYearCount - 1], 1995);
  EXPECT_EQ(YearParams.HistoryYearCode, 22);
  EXPECT_STREQ(YearParams.YearEndText, "31/12/2005");
  EXPECT_EQ(ParameterYear, 2005);

  // A supported value of 0 does not mean an empty set: 2006 and 2008 are filled, with prior year
  // and year-end text, but are not marked as supported.
  struct Case {
    int32_t year, days, priorDays, supported;
  } cases[] = {{2004, 366, 365, 1}, {2005, 365, 366, 1}, {2006, 365, 365, 0}, {2008, 365, 365, 0}};
  for (const Case& c : cases) {
    InitYearParameters(c.year);
    EXPECT_EQ(YearParams.YearDayCount, c.days) << c.year;
    EXPECT_EQ(YearParams.PriorYearDayCount, c.priorDays) << c.year;
    EXPECT_EQ(YearParams.YearSupported, c.supported) << c.year;
    EXPECT_EQ(YearParams.PriorYears[0], c.year - 1);
    EXPECT_EQ(std::string(YearParams.YearEndText), "31/12/" + std::to_string(c.year));
  }
}

// Gives each certification setting its own marker, so that the text found in the set tells which
// of the six was picked. In the 2005 rows, editions -52 and -53 take the alternative Quebec text
// and the earlier Quebec opening day, while their neighbour -51 behaves like edition 4. The 2006
// row expects nine blanks, not an empty text.
TEST_F(YearParamsTest, FilingSeasonDatesAndCertificationTexts) {
  char saved[6][10];
  char* settings[6] = {FederalCertification2004, FederalCertification2005, QuebecCertification2004,
                       QuebecCertification2005,  QuebecCertificationAlt2004, QuebecCertificationAlt2005};
  const char* values[6] = {"F04", "F05", "Q04", "Q05", "QA04", "QA05"};
  for (int i = 0; i < 6; ++i) {
    // The fixture does not cover these six settings, so the test saves them itself, ten bytes
    // each, and puts them back at its end.
    std::memcpy(saved[i], settings[i], 10);
    std::memset(settings[i], 0, 10);
    std::strcpy(settings[i], values[i]);
  }

  struct Case {
    int32_t year;
    int16_t edition;
    const char *federalOpening, *quebecOpening, *federalClosing, *quebecClosing, *federalCert, *quebecCert;
  } cases[] = {
      {2004, 4, "14-02-2005", "17-02-2005", "30-09-2005", "30-06-2005", "F04", "Q04"},
      {2004, -53, "14-02-2005", "17-02-2005", "30-09-2005", "30-06-2005", "F04", "QA04"},
      {2005, 4, "13-02-2006", "15-02-2006", "30-09-2006", "30-06-2006", "F05", "Q05"},
      {2005, -52, "13-02-2006", "14-02-2006", "30-09-2006", "30-06-2006", "F05", "QA05"},
      {2005, -53, "13-02-2006", "14-02-2006", "30-09-2006", "30-06-2006", "F05", "QA05"},
      {2005, -51, "13-02-2006", "15-02-2006", "30-09-2006", "30-06-2006", "F05", "Q05"},
      {2006, -52, "13-02-2005", "14-02-2005", "30-09-2006", "30-06-2006", "         ", "         "},
  };
  for (const Case& c : cases) {
    // Set before the fill, which picks the dates and texts by edition; a later change would not
    // reach the set already filled.
    EditionCode = c.edition;
    InitYearParameters(c.year);
    const std::string where = std::to_string(c.year) + " edition " + std::to_string(c.edition);
    EXPECT_STREQ(YearParams.FederalOpeningDate, c.federalOpening) << where;
    EXPECT_STREQ(YearParams.QuebecOpeningDate, c.quebecOpening) << where;
    EXPECT_STREQ(YearParams.FederalClosingDate, c.federalClosing) << where;
    EXPECT_STREQ(YearParams.QuebecClosingDate, c.quebecClosing) << where;
    EXPECT_STREQ(YearParams.FederalCertificationText, c.federalCert) << where;
    EXPECT_STREQ(YearParams.QuebecCertificationText, c.quebecCert) << where;
  }
  // Reached even after a failed comparison, since the checks above are EXPECT and do not end the
  // test.
  for (int i = 0; i < 6; ++i) std::memcpy(settings[i], saved[i], 10);
}

// Status 0 is before opening or a year without service, 1 is open and 2 is after closing. Dates
// are written day first, so they cannot be compared as text: "01-10-2006" sorts before
// "13-02-2006" but is the later day, and gives 2. A directory containing nf_ok in any letter case
// opens both services, whatever the date or year; "NF-OK" with a hyphen does not.
TEST_F(YearParamsTest, FilingServiceStatusFollowsTheRunDate) {
  struct Case {
    int32_t year;
    int16_t edition;
    const char* runDate;
    const char* logDirectory;
    int32_t federal, quebec;
  } cases[] = {
      {2005, 4, "10-02-2006", "/srv/logs", 0, 0},
      {2005, 4, "13-02-2006", "/srv/logs", 1, 0},   // the opening day is open
      {2005, 4, "14-02-2006", "/srv/logs", 1, 0},
      {2005, -52, "14-02-2006", "/srv/logs", 1, 1},
      {2005, -53, "14-02-2006", "/srv/logs", 1, 1},
      {2005, 4, "01-03-2006", "/srv/logs", 1, 1},
      {2005, 4, "30-06-2006", "/srv/logs", 1, 1},   // the closing day is open
      {2005, 4, "01-07-2006", "/srv/logs", 1, 2},
      {2005, 4, "30-09-2006", "/srv/logs", 1, 2},
      {2005, 4, "01-10-2006", "/srv/logs", 2, 2},
      {2005, 4, "15-01-2007", "/srv/logs", 2, 2},
      {2004, 4, "01-03-2005", "/srv/logs", 1, 1},
      {2004, 4, "01-03-2006", "/srv/logs", 2, 2},
      {2005, 4, "", "/srv/logs", 1, 1},             // no run date: no date test
      {2005, 4, "10-02-0000", "/srv/logs", 1, 1},   // year 0 compares equal
      {2007, 4, "01-03-2006", "/srv/logs", 0, 0},
      {2007, 4, "01-03-2006", "/srv/nf_ok/logs", 1, 1},
      {2007, 4, "01-03-2006", "/srv/logs", 0, 0},   // a refill drops the switch
      {2005, 4, "10-02-2006", "/srv/Nf_Ok", 1, 1},
      {2005, 4, "01-10-2006", "NF_OK", 1, 1},
      {2005, 4, "01-10-2006", "/srv/NF-OK", 2, 2},
  };
  testsupport::EventLogSandbox sandbox;  // the switch writes event-log lines
  for (const Case& c : cases) {
    EditionCode = c.edition;
    SetText(RunDateText, c.runDate);
    SetText(LogDirectory, c.logDirectory);
    // The cases share one process, so each also shows that nothing remains from the one before,
    // such as the switch of the previous row.
    InitYearParameters(c.year);
    const std::string where = std::to_string(c.year) + " edition " + std::to_string(c.edition) + " on " +
                              c.runDate + " in " + c.logDirectory;
    EXPECT_EQ(YearParams.FilingServiceStatus[kFederalService], c.federal) << where;
    EXPECT_EQ(YearParams.FilingServiceStatus[kQuebecService], c.quebec) << where;
    // The switch opens the services but leaves this flag alone: 2007 stays unsupported even with
    // both at 1.
    EXPECT_EQ(YearParams.YearSupported, c.year == 2004 || c.year == 2005 ? 1 : 0) << where;
  }
}

TEST_F(YearParamsTest, AFillFromTheSameSettingsGivesTheSetBackAfterAnyWrite) {
  // A fill from the settings of the last one is left out only while the set
  // holds what that fill left: a value written since (as a test may do) is
  // filled again, for the year and for every setting it reads.
  InitYearParameters(2005);
  const int64_t fullTime = YearParams.EducationAmountFullTime;
  // The set is offered as const to its readers, so the cast is needed to imitate a stray write.
  YearParameters& y = const_cast<YearParameters&>(YearParams);
  y.EducationAmountFullTime = 1;
  InitYearParameters(2005);
  EXPECT_EQ(YearParams.EducationAmountFullTime, fullTime);
  // The starting run date gives 1, so a 2 that survived would show that the fill had been skipped.
  y.FilingServiceStatus[kFederalService] = 2;
  InitYearParameters(2005);
  EXPECT_EQ(YearParams.FilingServiceStatus[kFederalService], 1);
  // The year is also kept outside the set; a mismatch there alone must bring about a new fill.
  ParameterYear = 2004;
  InitYearParameters(2005);
  EXPECT_EQ(ParameterYear, 2005);
  // The same fill twice, then each setting changed alone.
  InitYearParameters(2005);
  EXPECT_EQ(YearParams.FilingServiceStatus[kQuebecService], 1);
  // One day after Quebec's closing date of 30-06-2006, with year and edition unchanged, so the run
  // date alone must cause the fill.
  SetText(RunDateText, "01-07-2006");
  InitYearParameters(2005);
  EXPECT_EQ(YearParams.FilingServiceStatus[kQuebecService], 2);
  // The July run date stays in force. The opening day is read here because it depends on the
  // edition: 14-02-2006 instead of 15-02-2006.
  EditionCode = -52;
  InitYearParameters(2005);
  EXPECT_STREQ(YearParams.QuebecOpeningDate, "14-02-2006");
  InitYearParameters(2004);
  EXPECT_EQ(YearParams.YearDayCount, 366);
}

// With the switch on, a repeated fill may not be left out, because each one has to write its log
// line.
TEST_F(YearParamsTest, TheLogDirectorySwitchIsLoggedEachTimeItActs) {
  testsupport::EventLogSandbox sandbox;
  // The switch sits in a path below the sandbox, which keeps the log lines there. The path must
  // fit LogDirectory: SetText would cut a longer one and lose the ending that turns the switch on.
  SetText(LogDirectory, (sandbox.logDirectory() + "/nf_ok").c_str());
  InitYearParameters(2007);
  InitYearParameters(2005);
  EXPECT_EQ(sandbox.Messages(), (std::vector<std::string>{"NF_OK active: e-filing services open",
                                                          "NF_OK active: e-filing services open"}));
  // A fill from the same year, edition, date and directory logs again.
  InitYearParameters(2005);
  // Messages returns the lines gathered so far, so the count goes from two to three.
  EXPECT_EQ(sandbox.Messages().size(), 3u);
  EXPECT_EQ(YearParams.FilingServiceStatus[kFederalService], 1);
  SetText(LogDirectory, sandbox.logDirectory().c_str());
  // Without the switch the fill adds no line, even for 2007, and the count stays at three.
  InitYearParameters(2007);
  EXPECT_EQ(sandbox.Messages().size(), 3u);
  std::memset(PersonSlots, 0, sizeof PersonSlots);
}

}  // namespace
