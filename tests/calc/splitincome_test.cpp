// Tax on split income: T1 line 424 with form 19000 lines 6835 to 6838 and
// page S87, and the Quebec tax of TP-1 line 443 with its detail group.
//
// Official 2005 figures used for the expectations: split income is taxed
// at the top federal rate of 29 %, less the dividend tax credit of
// 13.3333 % (two thirds of the 25 % gross-up) of the taxable amount of the
// dividends in it; in Quebec at the top rate of 24 %, less the Quebec
// dividend tax credit of 10.83 % of the taxable dividends.  Amounts are
// rounded half up to the cent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/splitincome.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// One "Split-Income" item: amount and code.
std::string Item(const char* amount, int code) {
  return StreamItem(14313, std::string(amount) + " " + std::to_string(code));
}
std::string Section155(const std::string& items) {
  return StreamItem(9998, "155") + items + StreamItem(9999, "");
}

std::string Show(const testsupport::DecodedRecord& r) {
  const std::string f = std::to_string(r.field);
  switch (r.tag) {
    case kTagPageStart: return "page " + r.page;
    case kTagGroupStart: return "group " + std::to_string(r.number);
    case kTagGroupEnd: return "end";
    case kTagText: return "text " + f + " " + r.text;
    case kTagAmount32:
    case kTagAmount64: return "amount " + f + " " + std::to_string(r.amount);
    default: return "tag " + std::to_string(r.tag);
  }
}

class SplitIncome : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    if (ownStream_) testsupport::ReleasePersonData(0);
    OutputTest::TearDown();
  }
  // A minor in slot 0 with the items as client data and an open print
  // queue.
  void Give(const std::string& items) {
    ClearOutputSlots();
    // The fixture's first stream is not on the heap.
    if (!ownStream_) FamilyTable[0].stream = nullptr;
    ownStream_ = true;
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    PersonSlots[0].sectionCounts[155] = 1;
    PersonSlots[0].clientNumber = outputtest::kClient;
    PersonSlots[0].age = 15;
    MakePersonContexts(&PersonSlots[0]);
    testsupport::GivePersonData(0, items);
    ASSERT_GE(OpenQueue(), 0);
  }
  template <typename F>
  std::vector<std::string> Print(F f) {
    std::string error;
    std::vector<std::string> lines;
    for (const auto& r : testsupport::DecodeRecords(Written(f), &error)) lines.push_back(Show(r));
    EXPECT_EQ(error, "");
    return lines;
  }
  static int64_t R(int entry) { return CurResults[entry]; }

  bool ownStream_ = false;
};

// ---- Federal ----

TEST_F(SplitIncome, FederalTaxCreditsAndParts) {
  struct Case {
    const char* name;
    std::string items;
    int64_t line120, foreignCredit;
    int64_t d, e, f, g, all, t, u, n;
    int32_t warning;
  } cases[] = {
      // 10,000.00 of dividends: t = 10,000.00 x 29 % = 2,900.00;
      // c = 10,000.00 x 13.33333 % = 1,333.33; u = n = 1,566.67.
      {"all dividends", Section155(Item("10000.00", 3)), 10'000'00, 0,
       10'000'00, 10'000'00, 0, 0, 10'000'00, 2'900'00, 1'566'67, 1'566'67, 0},
      // The dividends part 1,000.00 is cut to line 120 (800.00), with the
      // warning: t = 800.00 x 29 % = 232.00, c = 106.67, u = 125.33.
      {"dividends above line 120", Section155(Item("1000.00", 3)), 800'00, 0,
       800'00, 800'00, 0, 0, 1'000'00, 232'00, 125'33, 125'33, 1},
      // Other income of codes 1 and 2 adds up (1,000.00 + 2,000.00 =
      // 3,000.00); the last code 2 is the foreign part (2,000.00) of the
      // foreign total 4,000.00, so half the foreign credit of 300.00 =
      // 150.00 comes off: t = 3,000.00 x 29 % = 870.00, n = 720.00.  The
      // item of code 5 counts nowhere; 113 = 1,000 + 2,000 + 4,000.
      {"foreign part of the foreign total",
       Section155(Item("1000.00", 2) + Item("2000.00", 2) + Item("4000.00", 4) + Item("999.00", 5)), 0, 300'00,
       0, 3'000'00, 2'000'00, 4'000'00, 7'000'00, 870'00, 870'00, 720'00, 0},
      // The last code 3 is the dividends part; two sections are read.
      // t = (700.00 + 300.00) x 29 % = 290.00; c = 700.00 x 13.33333 % =
      // 93.33; u = 196.67.
      {"last dividends part wins", Section155(Item("500.00", 3) + Item("300.00", 1)) + Section155(Item("700.00", 3)),
       1'000'00, 0, 700'00, 1'000'00, 0, 0, 1'500'00, 290'00, 196'67, 196'67, 0},
      // A foreign part without a foreign total gives no foreign credit.
      {"no foreign total", Section155(Item("1000.00", 2)), 0, 300'00,
       0, 1'000'00, 1'000'00, 0, 1'000'00, 290'00, 290'00, 290'00, 0},
      // A negative other amount: E = 10,000.00 - 8,000.00 = 2,000.00;
      // t = 580.00, c = 1,333.33: u = -753.33 is kept, n is 0.
      {"credit above the tax", Section155(Item("10000.00", 3) + Item("-8000.00", 1)), 10'000'00, 0,
       10'000'00, 2'000'00, 0, 0, 2'000'00, 580'00, -753'33, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(c.items);
    CurResults[kLine120TaxableDividends] = c.line120;
    CurResults[kResFedForeignTaxCredit] = c.foreignCredit;
    CalcFedSplitIncomeTax(0, 0);
    EXPECT_EQ(R(kForm19000Line6835Dividends), c.d);
    EXPECT_EQ(R(kForm19000Line6836Total), c.e);
    EXPECT_EQ(R(kForm19000Line6837Foreign), c.f);
    EXPECT_EQ(R(kForm19000Line6838ForeignTotal), c.g);
    EXPECT_EQ(R(kResSplitIncomeFedItemsCodes), c.all);
    EXPECT_EQ(R(kLine424TaxSplitIncome), c.t);
    EXPECT_EQ(R(kResSplitIncomeTaxLessDividend), c.u);
    EXPECT_EQ(R(kResSplitIncomeTaxAfterForeign), c.n);
    EXPECT_EQ(R(kResLargerFinalSplitIncomeTax), 0);  // not the final pass
    EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnReducedAmountTaxableDividendsDividend], c.warning);
  }
}

// The final pass keeps the larger of the tax on split income after the
// credits and the basic federal tax left after result 418.
TEST_F(SplitIncome, FinalPassTakesTheLargerTax) {
  struct Case {
    int64_t line406, result418, larger;
  } cases[] = {
      // 1,000.00 - 200.00 = 800.00 against n = 1,566.67.
      {1'000'00, 200'00, 1'566'67},
      // 3,000.00 - 200.00 = 2,800.00 is larger.
      {3'000'00, 200'00, 2'800'00},
      // 100.00 - 200.00 floors at 0.
      {100'00, 200'00, 1'566'67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line406);
    Give(Section155(Item("10000.00", 3)));
    CurResults[kLine120TaxableDividends] = 10'000'00;
    CurResults[kLine406BasicTax] = c.line406;
    CurResults[kResPoliticalContributionCreditPlusLines] = c.result418;
    CalcFedSplitIncomeTax(1, 0);
    EXPECT_EQ(R(kResLargerFinalSplitIncomeTax), c.larger);
  }
}

// The person's own amount of the tax replaces line 424, and the user's
// overrides apply: the form lines before the tax is worked out, line 424
// last.
TEST_F(SplitIncome, EnteredTaxAndOverrides) {
  // Entered 500.00 as the tax on split income.
  Give(Section155(Item("10000.00", 3)));
  CurResults[kLine120TaxableDividends] = 10'000'00;
  CurResults[kExtTaxAdjOVF] = 500'00;
  CalcFedSplitIncomeTax(0, 0);
  EXPECT_EQ(R(kLine424TaxSplitIncome), 500'00);
  EXPECT_EQ(R(kResSplitIncomeTaxLessDividend), 1'566'67);

  // Line 6835 replaced by 6,000.00 (form 19000, key 19835): E = 6,000.00,
  // t = 1,740.00, c = 800.00, u = 940.00; line 424 raised by 10.00.
  Give(Section155(Item("10000.00", 3)) + StreamItem(14208, "6000.00 19835") + StreamItem(14208, "10.00 -424"));
  CurResults[kLine120TaxableDividends] = 10'000'00;
  CalcFedSplitIncomeTax(0, 0);
  EXPECT_EQ(R(kForm19000Line6835Dividends), 6'000'00);
  EXPECT_EQ(R(kForm19000Line6836Total), 6'000'00);
  EXPECT_EQ(R(kResSplitIncomeTaxLessDividend), 940'00);
  EXPECT_EQ(R(kLine424TaxSplitIncome), 1'750'00);
}

// Page S87 and the form fields, as the output phase asks for them.
TEST_F(SplitIncome, PageS87AndFormFields) {
  // Other income 2,000.00 (its foreign part), dividends 10,000.00, foreign
  // total 4,000.00, foreign credit 300.00: E = 12,000.00, t = 3,480.00,
  // c = 1,333.33, u = 2,146.67, f = 300.00 x 2,000 / 4,000 = 150.00,
  // n = 1,996.67; line 406 1,000.00 less 418 0: X = 1,000.00, Y = n.
  Give(Section155(Item("2000.00", 2) + Item("10000.00", 3) + Item("4000.00", 4)));
  CurResults[kLine120TaxableDividends] = 10'000'00;
  CurResults[kResFedForeignTaxCredit] = 300'00;
  CurResults[kLine406BasicTax] = 1'000'00;
  const std::vector<std::string> expected = {
      "page S87",          "amount 2 200000",    "amount 4 348000",    "amount 5 133333",    "amount 6 214667",
      "amount 124 30000",  "amount 7 15000",     "amount 71 30000",    "amount 8 199667",    "amount 9 100000",
      "amount 11 100000",  "amount 12 199667",   "amount 6835 1000000", "amount 6836 1200000",
      "amount 6837 200000", "amount 6838 400000"};
  EXPECT_EQ(Print([] { CalcFedSplitIncomeTax(1, 1); }), expected);
  EXPECT_EQ(PersonSlots[0].SplitIncomePageCount, 1u);
  EXPECT_EQ(R(kResSplitIncomePageCount), 1);

  // The e-filing flags write only the form fields; without a foreign
  // credit, not the foreign ones.  Page S87 needs the final pass.
  CurResults[kResFedForeignTaxCredit] = 0;
  EXPECT_EQ(Print([] { CalcFedSplitIncomeTax(0, 4); }),
            (std::vector<std::string>{"amount 6835 1000000", "amount 6836 1200000"}));
  EXPECT_EQ(Print([] { CalcFedSplitIncomeTax(0, 1); }),
            (std::vector<std::string>{"amount 6835 1000000", "amount 6836 1200000"}));
  EXPECT_EQ(R(kResSplitIncomePageCount), 1);
}

// ---- Quebec ----

TEST_F(SplitIncome, QuebecTaxAndDetailGroup) {
  // P = 1,000.00 (codes 1 and 2), Q = 1,000.00 (code 3), code 4 ignored:
  // T = 2,000.00, tax = 2,000.00 x 24 % = 480.00, credit = 1,000.00 x
  // 10.83 % = 108.30, net 371.70.
  Give(Section155(Item("600.00", 1) + Item("400.00", 2) + Item("1000.00", 3) + Item("5000.00", 4)));
  CalcQueSplitIncomeTax(0);
  EXPECT_EQ(R(kResQueSplitIncomePart295), 2'000'00);
  EXPECT_EQ(R(kResQueSplitIncomeTaxPart443), 371'70);

  // The detail group lands on page A54 and stores nothing.
  CurResults[kResQueSplitIncomeTaxPart443] = 0;
  const std::vector<std::string> lines = Print([] { CalcQueSplitIncomeTax(1); });
  const std::vector<std::string> expected = {
      "page A54",         "group 443",        "amount 541 100000", "amount 542 100000", "amount 543 200000",
      "text 1544  24",    "amount 544 48000", "amount 545 10830",  "amount 546 37170",  "end"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(R(kResQueSplitIncomeTaxPart443), 0);

  // A credit above the tax leaves no tax: T = 1,000.00 - 900.00 =
  // 100.00, tax 24.00, credit 108.30, net 0.
  Give(Section155(Item("1000.00", 3) + Item("-900.00", 1)));
  CalcQueSplitIncomeTax(0);
  EXPECT_EQ(R(kResQueSplitIncomeTaxPart443), 0);
}

}  // namespace
