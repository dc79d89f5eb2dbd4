// The printed Quebec capital gains schedules: pages A21 and A33 of the
// capital gains deduction, page A35 of the cumulative net investment loss
// and page A40 of the net capital losses of other years.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/personstate.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/quecgdeduction.h"
#include "quebec/schedules/quecnil.h"
#include "quebec/schedules/quelosses.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

constexpr int kCarriedIn = 65;  // identification amount of "CNIL-Quebec"

// One printed page: its second instance byte (the mark) and its fields as
// text ("1,000.00" amounts as cents, texts as written).
struct Page {
  std::string code;
  int mark = 0;
  std::map<int, std::string> fields;
};

class QueCapGainsPages : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    ASSERT_GE(OpenQueue(), 0);
    ResetReturnLines();
    ReturnJurisdiction = 1;
    // The rate the capital gains form leaves (the slots were reset before
    // the year's parameters were set).
    P().capitalGainsInclusion[kPersonInclusionRateQuebec] = 0.5;
    P().capitalGainsInclusion[kYear2000RateQuebec] = 0.5;
    P().IdTexts[kIdTextLastName] = "Roy";
    P().IdTexts[kIdTextFirstName] = "Ann";
    P().IdTexts[kIdTextSin] = "123456789";
  }
  void TearDown() override {
    ReturnJurisdiction = 0;
    OutputTest::TearDown();
  }
  static PersonRecord& P() { return PersonSlots[0]; }
  static int64_t& R(int entry) { return PersonSlots[0].results[entry]; }

  template <typename F>
  std::vector<Page> Pages(F f) {
    std::string error;
    std::vector<Page> pages;
    for (const auto& r : testsupport::DecodeRecords(Written(f), &error)) {
      if (r.tag == kTagPageStart) {
        pages.push_back({r.page, r.instance2, {}});
      } else if (!pages.empty() && r.field != 0) {
        pages.back().fields[r.field] = r.tag == kTagText ? r.text : std::to_string(r.amount);
      }
    }
    EXPECT_EQ(error, "");
    return pages;
  }
  static std::string Field(const Page& page, int field) {
    const auto it = page.fields.find(field);
    return it == page.fields.end() ? "(none)" : it->second;
  }
};

// Without gains the deduction pages are marked 1 and not counted; with a
// deduction of 10,000.00 (line 84 20,000.00 at 0.5, result 449 10,000.00)
// they are the person's own pages.
TEST_F(QueCapGainsPages, A21AndA33) {
  auto pages = Pages([] { outQueA21A33(1); });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].code, "A21");
  EXPECT_EQ(pages[0].mark, 1);
  EXPECT_EQ(pages[1].code, "A33");
  EXPECT_EQ(pages[1].mark, 1);
  EXPECT_EQ(Field(pages[0], 9), "0");     // X, always written
  EXPECT_EQ(Field(pages[0], 3), "(none)");  // A, skipped at 0
  EXPECT_EQ(Field(pages[0], 90), "Roy");
  EXPECT_EQ(P().QueA21PageCount, 0u);

  P().QueCapGainLines[84] = 20'000'00;
  R(kQueForm27000Line98) = 10'000'00;
  R(kResQueDeductionIncomeBase) = 50'000'00;
  outQueA21A33(0);
  pages = Pages([] { outQueA21A33(1); });
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].mark, 0);
  EXPECT_EQ(Field(pages[0], 11), "2000000");
  EXPECT_EQ(Field(pages[0], 1), "1000000");
  EXPECT_EQ(Field(pages[0], 9), "1000000");
  EXPECT_EQ(Field(pages[0], 15), "1000000");
  EXPECT_EQ(Field(pages[0], 30), "1000000");
  EXPECT_EQ(Field(pages[1], 520), "25000000");  // U = 250,000.00
  EXPECT_EQ(Field(pages[1], 60), "1000000");    // line 292
  EXPECT_EQ(P().QueA21PageCount, 1u);
  // Printing stored nothing: the base stays as the calculation left it.
  EXPECT_EQ(R(kResQueDeductionIncomeBase), 40'000'00);
}

// 5,000.00 carried in and 7,000.00 of interest: result 1107 = -2,000.00;
// no taxable capital gains, so a page marked 1: field 39 = 2,000.00,
// field 40 empty.  Nothing to show: no page, unless a display flag asks
// for it (an own page with the names only).
TEST_F(QueCapGainsPages, A35) {
  InputAmounts(P())[kCarriedIn] = 5'000'00;
  R(kQueLine130InterestIncome) = 7'000'00;
  auto pages = Pages([] { outQueA35(1); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].code, "A35");
  EXPECT_EQ(pages[0].mark, 1);
  EXPECT_EQ(Field(pages[0], 35), "500000");
  EXPECT_EQ(Field(pages[0], 27), "700000");
  EXPECT_EQ(Field(pages[0], 34), "700000");
  EXPECT_EQ(Field(pages[0], 50), "-700000");
  EXPECT_EQ(Field(pages[0], 39), "200000");
  EXPECT_EQ(Field(pages[0], 40), "(none)");
  EXPECT_EQ(P().QueA35PageCount, 0u);

  InputAmounts(P())[kCarriedIn] = 0;
  R(kQueLine130InterestIncome) = 0;
  EXPECT_TRUE(Pages([] { outQueA35(1); }).empty());
  EXPECT_EQ(R(kResQueCumulativeNetInvestLoss), 0);

  P().DisplayFlags[4 - 1] = 1;
  pages = Pages([] { outQueA35(1); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].mark, 0);
  EXPECT_EQ(pages[0].fields.size(), 3u);
  EXPECT_EQ(Field(pages[0], 1), "Roy");
  EXPECT_EQ(P().QueA35PageCount, 1u);
}

// Losses of codes 2 to 4 of 3,000.00 against 1,000.00 of taxable gains:
// line 290 = 1,000.00, taken from codes 2 to 4, 2,000.00 carried forward;
// the year-2000 factor 1/(2r) = 1 at r = 0.5.
TEST_F(QueCapGainsPages, A40) {
  R(kResQueNclBalanceB) = 3'000'00;
  R(kQueLine139) = 1'000'00;
  R(kResQueDeductionIncomeBase) = 50'000'00;
  outQueA40(0);
  const auto pages = Pages([] { outQueA40(1); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].code, "A40");
  EXPECT_EQ(Field(pages[0], 500), "1.0");
  EXPECT_EQ(Field(pages[0], 102), "300000");
  EXPECT_EQ(Field(pages[0], 101), "0");  // always written
  EXPECT_EQ(Field(pages[0], 6), "300000");
  EXPECT_EQ(Field(pages[0], 22), "100000");
  EXPECT_EQ(Field(pages[0], 26), "100000");
  EXPECT_EQ(Field(pages[0], 227), "100000");
  EXPECT_EQ(Field(pages[0], 228), "200000");
  EXPECT_EQ(Field(pages[0], 230), "200000");
  EXPECT_EQ(Field(pages[0], 27), "100000");
  EXPECT_EQ(P().QueA40PageCount, 1u);
}

}  // namespace
