// Federal credit calculations.  Expected amounts are computed by hand from
// the 2005 figures: disability amount 6,596.00, supplement 3,848.00 reduced
// by care expenses above 2,254.00; labour-sponsored funds credit 15%, at
// most 750.00; federal political credit 75% of the first 400.00, 50% of the
// next 350.00, one third of the rest, at most 650.00; medical expense
// supplement 25% of the expenses, at most 750.00, less 5% of the family net
// income above 21,663.00, for earned income of 2,857.00 or more.
#include <gtest/gtest.h>

#include <string>

#include "calc/rounds.h"
#include "common/money.h"
#include "federal/creditcalcs.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/federal/federal_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr uint32_t kOntario = 6;
constexpr uint32_t kQuebec = 1;

class CreditCalcs : public FederalPersonTest {
 protected:
  CreditCalcs() : FederalPersonTest(kOntario) {}
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    RoundCarryTable[0][kCarryQueAge55To64][kCarryCurrent] = 0;
    FederalPersonTest::TearDown();
  }
  // Client data with the sections it holds counted, as the loading counts
  // them.
  void Give(const std::string& data, std::initializer_list<int> sections) {
    GiveData(data);
    for (int s : sections) PersonSlots[0].sectionCounts[s] = 1;
  }
  int64_t& Contributions(int32_t j) { return CurResults[kExtPoliticalByJurisdiction + j]; }
  MemberBlock blocks_[2] = {};
};

std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "");
}

TEST_F(CreditCalcs, FederalPoliticalCreditTiers) {
  const struct {
    int64_t contributions, credit;
  } cases[] = {
      {400'00, 300'00},   // 75% x 400.00
      {750'00, 475'00},   // 300.00 + 50% x 350.00
      // 300.00 + 175.00 + (1,275.00 - 750.00) / 3 = 175.00: 650.00.
      {1'275'00, 650'00},
      {2'000'00, 650'00},  // the maximum
      {100'01, 75'01},     // 75.0075 rounds to 75.01
      {-500'00, 0},        // negative contributions count as none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contributions);
    Contributions(0) = c.contributions;
    EXPECT_EQ(CalcPoliticalCredit(0, 0), c.credit);
    EXPECT_EQ(PersonSlots[0].PoliticalCredits[0], c.credit);
  }
}

TEST_F(CreditCalcs, PoliticalCreditComesFromTheYearsTable) {
  // A federal row of 50% of the first 200.00, 25% of the next 200.00, 10%
  // of the rest, at most 160.00: 1,000.00 gives 100.00 + 50.00 + 60.00 =
  // 210.00, cut to 160.00.
  YearParameters& y = const_cast<YearParameters&>(YearParams);
  y.PoliticalCreditTable[0] = {0.5, 200'00, 0.25, 200'00, 0.1, 160'00, 0, 0, 0};
  Contributions(0) = 1'000'00;
  const int64_t capped = CalcPoliticalCredit(0, 0);
  Contributions(0) = 450'00;
  const int64_t below = CalcPoliticalCredit(0, 0);
  // No contributions: no credit, unless the row itself gives one below 0.
  // A first limit of -100.00: 50% x -100.00 + 25% x 100.00 = -25.00; a
  // maximum of -1.00 caps the credit of nothing at -1.00.
  Contributions(0) = 0;
  const int64_t none = CalcPoliticalCredit(0, 0);
  y.PoliticalCreditTable[0] = {0.5, -100'00, 0.25, 200'00, 0.1, 160'00, 0, 0, 0};
  const int64_t belowZeroLimit = CalcPoliticalCredit(0, 0);
  y.PoliticalCreditTable[0] = {0.5, 200'00, 0.25, 200'00, 0.1, -1'00, 0, 0, 0};
  const int64_t belowZeroMaximum = CalcPoliticalCredit(0, 0);
  InitYearParameters(2005);
  EXPECT_EQ(capped, 160'00);
  EXPECT_EQ(below, 155'00);  // 100.00 + 50.00 + 5.00
  EXPECT_EQ(none, 0);
  EXPECT_EQ(belowZeroLimit, -25'00);
  EXPECT_EQ(belowZeroMaximum, -1'00);
}

TEST_F(CreditCalcs, ProvincialPoliticalCredits) {
  // Nunavut (18): 100% of 100.00 + half of the rest, at most 500.00:
  // 300.00 gives 100.00 + 100.00 = 200.00.
  Contributions(18) = 300'00;
  EXPECT_EQ(CalcPoliticalCredit(18, 0), 200'00);
  // Jurisdiction 13 and 14 are not handled: 0 and nothing stored.
  PersonSlots[0].PoliticalCredits[13] = 7'00;
  Contributions(13) = 500'00;
  EXPECT_EQ(CalcPoliticalCredit(13, 0), 0);
  EXPECT_EQ(PersonSlots[0].PoliticalCredits[13], 7'00);
  EXPECT_EQ(CalcPoliticalCredit(14, 0), 0);
  // Alberta (9): the second amount 1,100.00 of result 266 gets its own
  // credit in result 294: 75% x 200.00 + 50% x 900.00 = 600.00; the result
  // is the credit of the contributions 200.00: 150.00.
  Contributions(9) = 200'00;
  R(kResAlbertaPoliticalContribution) = 1'100'00;
  EXPECT_EQ(CalcPoliticalCredit(9, 0), 150'00);
  EXPECT_EQ(R(kResProvLabourSponsoredCreditJurisdiction), 600'00);
}

TEST_F(CreditCalcs, QuebecPoliticalCredit) {
  // 75% of min(600.00, 400.00) + municipal min(200.00, 140.00): 75% x
  // 540.00 = 405.00, no maximum applied.  A designated repayment (result
  // 195) takes the credit away.
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = kQuebec;
  Give(Section(76, StreamItem(14345, "200.00")), {76});
  Contributions(1) = 600'00;
  EXPECT_EQ(CalcPoliticalCredit(1, 0), 405'00);
  R(kResHbpRepaymentSlip) = 1'00;
  EXPECT_EQ(CalcPoliticalCredit(1, 0), 0);
}

TEST_F(CreditCalcs, DisabilityAmountLessCareExpenses) {
  const struct {
    const char* what;
    bool block;
    int64_t care, amount;
  } cases[] = {
      // 6,596.00 + 3,848.00.
      {"no member block", false, 0, 10'444'00},
      // Excess 3,000.00 - 2,254.00 = 746.00; supplement 3,102.00.
      {"care 3,000.00", true, 3'000'00, 9'698'00},
      // 2,254.00 + 3,848.00 = 6,102.00 uses up the supplement.
      {"care 6,102.00", true, 6'102'00, 6'596'00},
      {"care 9,000.00", true, 9'000'00, 6'596'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    blocks_[0].FedChildCareTotal = c.care;
    PersonSlots[0].memberBlock = c.block ? &blocks_[0] : nullptr;
    EXPECT_EQ(CalcDisabilityAmount(0), c.amount);
  }
  PersonSlots[0].memberBlock = nullptr;
}

TEST_F(CreditCalcs, DependantDisabilityAndLine318) {
  // Own credit amounts 8,648.00, no care expenses.
  const struct {
    const char* what;
    int32_t age;
    int64_t taxable, transfer;
  } cases[] = {
      // Under 18: base 8,648.00 + 10,444.00 = 19,092.00 - 0 is room; the
      // whole 10,444.00.
      {"age 10, no income", 10, 0, 10'444'00},
      // 18: the supplement is in the room (19,092.00 - 10,000.00 =
      // 9,092.00) but the transfer stops at 6,596.00.
      {"age 18, income 10,000.00", 18, 10'000'00, 6'596'00},
      // 18: room 19,092.00 - 17,000.00 = 2,092.00 (without the supplement
      // there would be none).
      {"age 18, income 17,000.00", 18, 17'000'00, 2'092'00},
      // 19: no supplement; room 15,244.00 - 10,000.00 = 5,244.00.
      {"age 19, income 10,000.00", 19, 10'000'00, 5'244'00},
  };
  MemberBlocks = blocks_;
  MemberCount = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    blocks_[0].FedDisabilityFlag = 1;
    blocks_[0].AgeYears = c.age;
    blocks_[0].OwnFedCreditAmounts = 8'648'00;
    blocks_[0].TaxableIncome = c.taxable;
    EXPECT_EQ(CalcDependantDisability(0, 0), c.transfer);
  }
  // Block 1 has no disability flag: 0.  Line 318 at a residence factor of
  // 0.5: 5,244.00 x 0.5 = 2,622.00.
  blocks_[1].OwnFedCreditAmounts = 8'648'00;
  EXPECT_EQ(CalcDependantDisability(1, 0), 0);
  PersonSlots[0].ProrationFactor1 = 0.5;
  PersonSlots[0].ProrationFactor2 = 1.0;
  EXPECT_EQ(CalcFedLine318(0), 2'622'00);
}

TEST_F(CreditCalcs, LabourSponsoredFundsCredit) {
  // Amounts A1 1,000.00, A3 2,000.00, A5 500.00.
  const struct {
    const char* what;
    std::string data;
    uint32_t province;
    int32_t age;
    int64_t limit;
    int64_t line413, line414;
  } cases[] = {
      // 3,500.00 x 15% = 525.00.
      {"no repayment", "", kOntario, 40, kNotComputed, 3'500'00, 525'00},
      // Repayment 1,500.00: A1 0, A3 2,000.00 - 500.00 = 1,500.00; 2,000.00
      // x 15% = 300.00.
      {"repayment above A1", Section(16, StreamItem(12688, "1500.00")), kOntario, 40, kNotComputed, 2'000'00,
       300'00},
      {"limited by the tax", "", kOntario, 40, 100'00, 3'500'00, 100'00},
      {"Quebec resident of 65", "", kQuebec, 65, kNotComputed, 0, 0},
      {"Quebec resident of 64", "", kQuebec, 64, kNotComputed, 3'500'00, 525'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Give(c.data, {16});
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    PersonSlots[0].age = c.age;
    R(kResCreditAmountA1) = 1'000'00;
    R(kResCreditAmountA3) = 2'000'00;
    R(kResCreditAmountA5) = 500'00;
    CalcFedLine414(c.limit, 0);
    EXPECT_EQ(R(kLine413LabourSponsoredFunds), c.line413);
    EXPECT_EQ(R(kLine414LabourSponsoredFunds), c.line414);
  }
  // 10,000.00 x 15% = 1,500.00, at most 750.00.
  Give("", {});
  R(kResCreditAmountA5) = 10'000'00;
  CalcFedLine414(kNotComputed, 0);
  EXPECT_EQ(R(kLine414LabourSponsoredFunds), 750'00);
  // The Quebec age flag of the round clears both lines.
  RoundCarryTable[0][kCarryQueAge55To64][kCarryCurrent] = 1;
  CalcFedLine414(kNotComputed, 0);
  EXPECT_EQ(R(kLine413LabourSponsoredFunds), 0);
  EXPECT_EQ(R(kLine414LabourSponsoredFunds), 0);
}

TEST_F(CreditCalcs, SecurityOptionsDeductions) {
  // Footnote 10: 1,000.00 (A); footnote 27: 400.00 (B); another footnote
  // is left out.  Stock options 600.00 x 50% = 300.00 + result 283 50.00
  // = 350.00 (D).  Line 249 = 350.00 + 400.00 + 1,000.00 = 1,750.00.
  Give(Section(1, StreamItem(12512, "1000.00 10") + StreamItem(12512, "400.00 27") +
                      StreamItem(12512, "99.00 30")) +
           Section(154, StreamItem(14312, "600.00")),
       {1, 154});
  R(kResEntry283) = 50'00;
  CalcFedLine249(0);
  EXPECT_EQ(R(kLine249SecurityOptionsDeductions), 1'750'00);
  EXPECT_EQ(R(kResEntry372), 1'000'00);
  EXPECT_EQ(R(kResEntry1119), 400'00);
}

TEST_F(CreditCalcs, MedicalExpenseSupplement) {
  const struct {
    const char* what;
    int64_t employment, netIncome;
    double proration;
    bool eligible;
    int64_t supplement;
  } cases[] = {
      // 25% x 1,000.00 = 250.00; family income below 21,663.00.
      {"low income", 20'000'00, 20'000'00, 1.0, true, 250'00},
      // 31,663.00: over 10,000.00 x 5% = 500.00 takes it all.
      {"reduced to 0", 31'663'00, 31'663'00, 1.0, true, 0},
      // 23,663.00: 250.00 - 100.00.
      {"reduced", 23'663'00, 23'663'00, 1.0, true, 150'00},
      // Earned 2,857.00 is enough, 2,856.00 is not.
      {"earned at the minimum", 2'857'00, 2'857'00, 1.0, true, 250'00},
      {"earned too low", 2'856'00, 2'856'00, 1.0, false, 0},
      {"part-year", 20'000'00, 20'000'00, 0.5, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PersonSlots[0].ProrationFactor1 = c.proration;
    R(kLine101EmploymentIncome) = c.employment;
    R(kResNetIncomeFloored0) = c.netIncome;
    EXPECT_EQ(IsMedicalSupplementEligible(), c.eligible);
    EXPECT_EQ(CalcMedicalSupplement(0, 1'000'00, 0), c.supplement);
    EXPECT_EQ(CurrentPerson, 0);
  }
}

}  // namespace
