// The investment tax credit.  Expectations are worked by hand from the
// credit rates of the form lines (6716 at 15%) and the refund of 40% of the
// year's unused credit to an eligible individual.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "federal/itc.h"
#include "person/resultlines.h"
#include "tests/federal/federal_fixture.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr uint32_t kOntario = 6;

class Itc : public FederalPersonTest {
 protected:
  Itc() : FederalPersonTest(kOntario) {}
  static std::string Override(const char* amountAndKey) { return StreamItem(14208, amountAndKey); }
  void Run() {
    CalcInvestmentTaxCredit(0);
    CalcRefundableITC(0);
  }
};

// 6716 overridden to 10,000.00: credit 1,500.00 (result 662 ignored); basic
// federal tax 500.00 is the limit; the claim is 500.00; B = 500.00, C =
// 1,000.00 with no carry-back years, so S = 0; D = 1,500.00, F = 500.00, G
// = 1,000.00; line 454 = 40% = 400.00 when eligible; the balance carried is
// 1,500.00 - (400.00 + 500.00) = 600.00, or 1,000.00 without the refund.
TEST_F(Itc, OverriddenExpenditureClaimRefundAndBalance) {
  const struct {
    uint32_t refundValue;
    int64_t line454, balance;
  } cases[] = {{1, 400'00, 600'00}, {0, 0, 1'000'00}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refundValue);
    SetUp();
    GiveData(Override("10000.00 19716"));
    PersonSlots[0].IdNumbers[kIdValueItcRefundOV] = c.refundValue;
    R(kResItcCreditKind13) = 999'99;
    R(kLine406BasicTax) = 500'00;
    R(kLine429BasicFederalTax) = 500'00;
    Run();
    EXPECT_EQ(R(kResInvestTaxCreditsYear), 1'500'00);
    EXPECT_EQ(R(kResItcTotal), 1'500'00);
    EXPECT_EQ(R(kResInvestTaxCreditLimit), 500'00);
    EXPECT_EQ(R(kLine412InvestTaxCredit), 500'00);
    EXPECT_EQ(R(kLine454RefundableItc), c.line454);
    EXPECT_EQ(R(kResInvestTaxCreditBalanceCarried), c.balance);
    TearDown();
  }
}

// Total 1,500.00 (result 662), limit 500.00, minimum-tax amount 200.00.
// Federal tax 5,000.00 less 200.00 exceeds the total: no rest, the claim is
// the smaller of limit and total, 500.00.  With the minimum tax applying
// to the person (its credit flag): rest =
// 500.00 - 200.00 = 300.00 and the claim is the least of the three.
TEST_F(Itc, ClaimWithinTheLimitAndTheRest) {
  for (uint8_t flag : {0, 1}) {
    SCOPED_TRACE(flag);
    SetUp();
    PersonSlots[0].MinTaxMarker = flag;
    R(kResItcCreditKind13) = 1'500'00;
    R(kLine406BasicTax) = 500'00;
    R(kLine429BasicFederalTax) = 5'000'00;
    R(kResMinTaxAmountItcClaim) = 200'00;
    CalcInvestmentTaxCredit(0);
    EXPECT_EQ(R(kResInvestTaxCreditRest), flag ? 300'00 : 0);
    EXPECT_EQ(R(kLine412InvestTaxCredit), flag ? 300'00 : 500'00);
    TearDown();
  }
}

// C = 800.00 (a year's credit with no tax to take it) spread over the
// carry-back years, oldest first: 500.00, 200.00, then 100.00 of 1,000.00;
// nothing is left to refund or carry.
TEST_F(Itc, CarryBackPartsOldestFirst) {
  PersonSlots[0].IdNumbers[kIdValueItcRefundOV] = 1;
  R(kResFedInvestTaxCreditYear) = 800'00;
  R(kResItcCarryBackTaxYear1405) = 500'00;
  R(kResItcCarryBackTaxYear1404) = 200'00;
  R(kResItcCarryBackTaxYear) = 1'000'00;
  Run();
  EXPECT_EQ(R(kLine412InvestTaxCredit), 0);
  EXPECT_EQ(R(kResItcCarryBackTotalS), 800'00);
  EXPECT_EQ(R(kLine454RefundableItc), 0);
  EXPECT_EQ(R(kResInvestTaxCreditBalanceCarried), 0);
}

// A recapture alone (6711: 30% of 1,000.00 = 300.00, by override) leaves no
// credit, but the recapture and its figures are stored for the tax.
TEST_F(Itc, LoneRecaptureIsStored) {
  GiveData(Override("1000.00 19711"));
  R(kLine406BasicTax) = 2'000'00;
  CalcInvestmentTaxCredit(0);
  EXPECT_EQ(R(kResItcTotal), 0);
  EXPECT_EQ(R(kResItcRecaptures), 300'00);
  EXPECT_EQ(R(kResItcFigure1822), 1'000'00);
  EXPECT_EQ(R(kResInvestTaxCreditFigureStored1782), 300'00);
  EXPECT_EQ(R(kLine412InvestTaxCredit), 0);
}

// A carry-back entry larger than the credits (500.00 against 200.00) counts
// as no credit: no negative claim that would raise the tax.  Lines 412 and
// 454 then hold only what the user added, once however often the step runs.
TEST_F(Itc, NegativeTotalCountsAsNoneAndOverridesApplyOnce) {
  GiveData(Override("50.00 -412") + Override("20.00 -454"));
  R(kResItcKind14Amount) = 500'00;
  R(kResItcCreditKind13) = 200'00;
  R(kLine406BasicTax) = 2'000'00;
  for (int pass = 1; pass <= 2; ++pass) {
    CalcInvestmentTaxCredit(0);
    EXPECT_EQ(R(kResItcTotal), 0);
    EXPECT_EQ(R(kLine412InvestTaxCredit), 50'00);
    EXPECT_EQ(R(kLine454RefundableItc), 20'00);
  }
}

class ItcPages : public outputtest::OutputTest {};

std::map<std::string, std::map<uint16_t, int64_t>> Pages(const std::string& bytes) {
  std::string error;
  std::map<std::string, std::map<uint16_t, int64_t>> pages;
  std::string current;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) current = r.page;
    if (r.tag == 0x02 || r.tag == 0x03) pages[current][r.field] = r.amount;
  }
  return pages;
}

// The example above as the slips give it (credit 1,500.00 on a base of
// 10,000.00): S48 shows the credit, the total, the limit and the claim; S49
// the refund and the balance.  With no credit at all no page is written.
TEST_F(ItcPages, PagesS48AndS49) {
  ASSERT_GE(OpenQueue(), 0);
  int64_t* r = CurResults;
  PersonSlots[0].IdNumbers[kIdValueItcRefundOV] = 1;
  r[kResItcBaseKind13] = 10'000'00;
  r[kResItcCreditKind13] = 1'500'00;
  r[kLine406BasicTax] = 500'00;
  r[kLine429BasicFederalTax] = 500'00;
  const auto pages = Pages(Written([] {
    CalcInvestmentTaxCredit(1);
    CalcRefundableITC(1);
  }));
  ASSERT_EQ(pages.count("S48"), 1u);
  ASSERT_EQ(pages.count("S49"), 1u);
  const auto& s48 = pages.at("S48");
  EXPECT_EQ(s48.at(2595), 1'500'00);
  EXPECT_EQ(s48.at(22), 1'500'00);
  EXPECT_EQ(s48.at(53), 500'00);
  EXPECT_EQ(s48.at(37), 500'00);
  EXPECT_EQ(s48.at(6716), 10'000'00);
  const auto& s49 = pages.at("S49");
  EXPECT_EQ(s49.at(47), 1'000'00);  // C
  EXPECT_EQ(s49.at(77), 1'000'00);  // G
  EXPECT_EQ(s49.at(80), 400'00);
  EXPECT_EQ(s49.at(109), 600'00);
  EXPECT_EQ(PersonSlots[0].SituationFlags[kCountPageS48], 1);

  for (int e : {kResItcBaseKind13, kResItcCreditKind13}) r[e] = 0;
  EXPECT_EQ(Pages(Written([] { CalcInvestmentTaxCredit(1); })).count("S48"), 0u);
}

}  // namespace
