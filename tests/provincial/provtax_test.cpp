// The provincial tax dispatch (form T2203 lines, income and federal tax
// shares, T1 lines 428, 430, 434, 406 and 440) and the steps the
// per-province routines share.  Expected amounts are computed by hand from
// the 2005 figures: federal surtax on income not earned in a province 48%,
// Quebec abatement 16.5%, Ontario surtax 20% above 3,929.00 plus 36% above
// 4,957.00, Nova Scotia 10% above 10,000.00, Ontario dividend tax credit
// 5.13%, Manitoba top rate on split income 17.4%, Alberta 10%.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/rounds.h"
#include "clientdata/personload.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "provincial/jurisdictions.h"
#include "provincial/provtax.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr int kQuebec = 1, kOntario = 6, kManitoba = 7, kSaskatchewan = 8, kAlberta = 9, kNovaScotia = 4, kOutside = 13;
constexpr uint16_t kOverride = 14208;
constexpr uint16_t kMultiJurisOV = 12835;

std::string Override(const char* amount, int key) {
  return StreamItem(kOverride, std::string(amount) + " " + std::to_string(key));
}
std::string MultiJuris(const char* percent, int code) {
  return StreamItem(kMultiJurisOV, std::string(percent) + " " + std::to_string(code));
}

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override { Resident(kOntario); }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    LastPass = 0;
  }
  void Resident(uint32_t province, const std::string& items = "") {
    InitYearParameters(2005);
    testsupport::ReleasePersonData(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = province;
    PersonSlots[0].age = 40;
    ReturnJurisdiction = 0;
    LastPass = 0;
    testsupport::GivePersonData(0, items);
  }
  PersonRecord& P() { return PersonSlots[0]; }
  int64_t& R(int entry) { return CurResults[entry]; }
};

// A Saskatchewan resident with 50,000.00 of taxable income: the dispatch
// gives the whole share to the residence and line 428 takes what the
// Saskatchewan routine left in its result entry: 4,045.00 + 13% x
// (50,000.00 - 36,770.00) = 5,764.90, less the basic personal amount
// 8,404.00 x 11% = 924.44: 4,840.46.
TEST_F(Dispatch, SingleProvinceResidentWithoutAllocation) {
  Resident(kSaskatchewan);
  R(kLine400) = 50'000'00;
  R(kLine260TaxableIncome) = 50'000'00;
  P().ProrationFactor1 = P().ProrationFactor2 = 1.0;  // a full year
  P().MultiJurisFlag = 1;
  R(kLine236NetIncome) = 50'000'00;
  R(kLine429BasicFederalTax) = 5'000'00;
  R(kResFedForeignTaxCredit) = 200'00;
  R(kResPoliticalContributionCreditPlusLines) = 300'00;
  R(kResItcRecaptures) = 10'00;
  R(kResSaskatchewanNetProvTax) = 1'234'00;  // rewritten by the routine
  CalcProvTax(0);
  for (int32_t j : kJurisdictionCodes) {
    EXPECT_DOUBLE_EQ(P().IncomeShares[j], j == kSaskatchewan ? 1.0 : 0.0) << j;
    EXPECT_EQ(P().FederalTaxShares[j], j == kSaskatchewan ? 5'000'00 : 0) << j;
  }
  EXPECT_EQ(P().MultiJurisFlag, 0);
  EXPECT_EQ(R(kLine430SurtaxIncomeEarned), 0);
  EXPECT_EQ(R(kLine434), 5'000'00);
  // 5,000.00 - the foreign tax credit 200.00 + the recapture of
  // investment tax credits 10.00; result 79 takes the other credits 300.00
  // off it.
  EXPECT_EQ(R(kLine406BasicTax), 4'810'00);
  EXPECT_EQ(R(kResBasicTaxLessCredits), 4'510'00);
  EXPECT_EQ(R(kLine440RefundableAbatement), 0);
  EXPECT_EQ(R(kResSaskatchewanNetProvTax), 4'840'46);
  EXPECT_EQ(R(kLine428ProvTerritorialTax), 4'840'46);
  EXPECT_EQ(R(kResEntry1011), 4'840'46);
}

TEST_F(Dispatch, NoIncomeLeavesEverythingToTheResidence) {
  CalcProvTax(0);
  EXPECT_DOUBLE_EQ(P().IncomeShares[kOntario], 1.0);
  EXPECT_DOUBLE_EQ(P().IncomeShares[kAlberta], 0.0);
}

TEST_F(Dispatch, QuebecResidentGetsTheAbatement) {
  Resident(kQuebec);
  R(kLine236NetIncome) = 40'000'00;
  R(kLine429BasicFederalTax) = 9'876'54;
  CalcProvTax(0);
  // 9,876.54 x 16.5% = 1,629.6291.
  EXPECT_EQ(P().FederalTaxShares[kQuebec], 9'876'54);
  EXPECT_EQ(P().QuebecAbatementAmount, 9'876'54);
  EXPECT_EQ(R(kLine440RefundableAbatement), 1'629'63);
}

TEST_F(Dispatch, BusinessIncomeSplitBetweenOntarioAndAlberta) {
  // 10,000.00 of business income, 60% Ontario and 40% Alberta; net income
  // 30,000.00: line 3 = 20,000.00 goes to Ontario, line 406 = 26,000.00,
  // line 409 = 4,000.00; federal tax 3,000.00 x 26/30 = 2,600.00 and
  // 3,000.00 x 4/30 = 400.00.
  AllocateToJurisdictions(0, 6'000'00, 0, 0, kOntario, nullptr);
  AllocateToJurisdictions(0, 4'000'00, 0, 0, kAlberta, nullptr);
  R(kLine236NetIncome) = 30'000'00;
  R(kLine429BasicFederalTax) = 3'000'00;
  CalcProvTax(0);
  EXPECT_DOUBLE_EQ(P().IncomeShares[kOntario], 26.0 / 30.0);
  EXPECT_DOUBLE_EQ(P().IncomeShares[kAlberta], 4.0 / 30.0);
  EXPECT_EQ(P().FederalTaxShares[kOntario], 2'600'00);
  EXPECT_EQ(P().FederalTaxShares[kAlberta], 400'00);
  EXPECT_EQ(P().MultiJurisFlag, 1);
  EXPECT_TRUE(HasAllocatedIncome(kAlberta));
  EXPECT_FALSE(HasAllocatedIncome(kOutside));
}

// A jurisdiction whose allocated income is gone in a later call has the
// income and federal tax shares of 0 again, while the residence takes all:
// 10,000.00 of business income, first 60% Ontario and 40% Alberta, then
// all of it Ontario's.
TEST_F(Dispatch, AJurisdictionWhoseIncomeLeavesHasItsSharesBackAtZero) {
  AllocateToJurisdictions(0, 6'000'00, 0, 0, kOntario, nullptr);
  AllocateToJurisdictions(0, 4'000'00, 0, 0, kAlberta, nullptr);
  R(kLine236NetIncome) = 30'000'00;
  R(kLine429BasicFederalTax) = 3'000'00;
  CalcProvTax(0);
  ASSERT_EQ(P().FederalTaxShares[kAlberta], 400'00);
  P().AllocationShares[0][kOntario] = 1.0;
  P().AllocationShares[0][kAlberta] = 0.0;
  CalcProvTax(0);
  for (int32_t j : kJurisdictionCodes) {
    EXPECT_DOUBLE_EQ(P().IncomeShares[j], j == kOntario ? 1.0 : 0.0) << j;
    EXPECT_EQ(P().FederalTaxShares[j], j == kOntario ? 3'000'00 : 0) << j;
  }
}

TEST_F(Dispatch, OverridesAboveOneHundredPercentAreStableOverThreeCalls) {
  // Business income of 10,000.00 all allocated to Ontario (share 1.0), and
  // the user's 70% Alberta + 50% Manitoba: 120% outside the residence, so
  // Alberta gets 70/120 and Manitoba 50/120 of line 2 and Ontario none.
  // Net income 10,000.00 = line 2: line 409 = 5,833.33, line 407 =
  // 4,166.67, total 10,000.00; federal tax 1,200.00 x 70/120 = 700.00 and
  // x 50/120 = 500.00.
  Resident(kOntario, MultiJuris("70", kAlberta) + MultiJuris("50", kManitoba));
  AllocateToJurisdictions(0, 10'000'00, 0, 0, 0, nullptr);
  R(kLine236NetIncome) = 10'000'00;
  R(kLine429BasicFederalTax) = 1'200'00;
  for (int call = 1; call <= 3; ++call) {
    CalcProvTax(call == 1 ? 1 : 0);
    EXPECT_DOUBLE_EQ(P().IncomeShares[kOntario], 0.0) << call;
    EXPECT_NEAR(P().IncomeShares[kAlberta], 0.5833333, 1e-6) << call;
    EXPECT_NEAR(P().IncomeShares[kManitoba], 0.4166667, 1e-6) << call;
    EXPECT_EQ(P().FederalTaxShares[kAlberta], 700'00) << call;
    EXPECT_EQ(P().FederalTaxShares[kManitoba], 500'00) << call;
    // The allocation's own shares are left as it built them.
    EXPECT_DOUBLE_EQ(P().AllocationShares[0][kOntario], 1.0) << call;
  }
}

TEST_F(Dispatch, IncomeOutsideEveryProvinceBearsTheFederalSurtax) {
  // 10,000.00 of business income, 25% of it under a code above 12 (15):
  // line 213 = 2,500.00; net income 40,000.00, so Ontario gets 7,500.00 +
  // 30,000.00; share 2,500/40,000 = 0.0625; surtax 1,000.00 x 0.0625 x 48% =
  // 30.00; T1 line 434 = 1,030.00.
  Resident(kOntario, MultiJuris("25", 15));
  AllocateToJurisdictions(0, 10'000'00, 0, 0, 0, nullptr);
  R(kLine236NetIncome) = 40'000'00;
  R(kLine429BasicFederalTax) = 1'000'00;
  CalcProvTax(0);
  EXPECT_DOUBLE_EQ(P().IncomeShares[kOutside], 0.0625);
  EXPECT_EQ(R(kLine430SurtaxIncomeEarned), 30'00);
  EXPECT_EQ(R(kLine434), 1'030'00);
  EXPECT_TRUE(HasAllocatedIncome(kOutside));

  // The amount the user enters replaces it; an addition to T1 line 430
  // counts once in every call.
  Resident(kOntario, MultiJuris("25", 15) + StreamItem(14133, "45.00") + Override("10.00", -430));
  AllocateToJurisdictions(0, 10'000'00, 0, 0, 0, nullptr);
  R(kLine236NetIncome) = 40'000'00;
  R(kLine429BasicFederalTax) = 1'000'00;
  for (int call = 1; call <= 3; ++call) {
    CalcProvTax(0);
    EXPECT_EQ(R(kLine430SurtaxIncomeEarned), 55'00) << call;
  }
}

// A share outside 0% to 100% is refused with the allocation's warning (the
// record counts for nothing, the residence keeps the income), raised once
// over three passes; a share of exactly 100% is taken.
TEST_F(Dispatch, SharesFromTheUsersRecordsAreCheckedAndCleaned) {
  struct Case {
    const char* name;
    std::string items;
    double alberta, ontario;
    int32_t warning;
  };
  // Line 2 = net income = 10,000.00, so the income shares are the
  // normalised allocation shares.
  const Case cases[] = {
      {"a negative share is refused", MultiJuris("-50", kAlberta), 0.0, 1.0, 1},
      {"a share above 100% is refused", MultiJuris("150", kAlberta), 0.0, 1.0, 1},
      {"a refused record leaves the others", MultiJuris("150", kAlberta) + MultiJuris("30", kManitoba), 0.0, 0.7, 1},
      {"100% is taken", MultiJuris("100", kAlberta), 1.0, 0.0, 0},
      {"two records of one jurisdiction add", MultiJuris("20", kAlberta) + MultiJuris("15", kAlberta), 0.35, 0.65, 0},
      {"a code below 1 is skipped", MultiJuris("40", 0), 0.0, 1.0, 0},
  };
  for (const Case& c : cases) {
    Resident(kOntario, c.items);
    AllocateToJurisdictions(0, 10'000'00, 0, 0, 0, nullptr);
    R(kLine236NetIncome) = 10'000'00;
    for (int call = 0; call < 3; ++call) CalcProvTax(0);
    EXPECT_NEAR(P().IncomeShares[kAlberta], c.alberta, 1e-9) << c.name;
    EXPECT_NEAR(P().IncomeShares[kOntario], c.ontario, 1e-9) << c.name;
    EXPECT_EQ(P().WarningCounters[kWarnAllocationBusinessIncomeMultipleJurisdictions], c.warning) << c.name;
  }
}

TEST_F(Dispatch, AdditiveOverridesCountOnceInEveryCall) {
  // Form T2203 line 1 gets 1,000.00 added: 31,000.00; line 2 = 10,000.00
  // (4,000.00 Alberta), so Alberta's share is 4,000/31,000 in every call.
  // T1 line 479 is set outside the dispatch: an addition is not made again
  // here, a replacement is.
  Resident(kOntario, Override("1000.00", -17001) + Override("50.00", -479));
  AllocateToJurisdictions(0, 6'000'00, 0, 0, kOntario, nullptr);
  AllocateToJurisdictions(0, 4'000'00, 0, 0, kAlberta, nullptr);
  R(kLine236NetIncome) = 30'000'00;
  R(kResProvCreditForLine479) = 500'00;
  for (int call = 1; call <= 3; ++call) {
    CalcProvTax(call == 1 ? 1 : 0);
    EXPECT_DOUBLE_EQ(P().IncomeShares[kAlberta], 4.0 / 31.0) << call;
    EXPECT_EQ(R(kResProvCreditForLine479), 500'00) << call;
  }
  Resident(kOntario, Override("80.00", 479));
  R(kResProvCreditForLine479) = 500'00;
  CalcProvTax(0);
  EXPECT_EQ(R(kResProvCreditForLine479), 80'00);
}

TEST_F(Dispatch, TotalsAndWhatNoTotalsLeaves) {
  // Line 428 = the Quebec tax of the several-jurisdictions form (a negative
  // one counts as 0) + every province's net tax; results 1011 takes the
  // Northwest Territories tax after its political credit.  (A resident of
  // code 13 has no tax routine, so no routine rewrites the entries set
  // here.)
  Resident(kOutside);
  R(kResSaskatchewanNetProvTax) = 1'000'00;
  R(kResAlbertaNetProvTax) = 200'00;
  R(kResNorthwestTerritoriesNetProvTax) = 50'00;
  R(kResNwtTaxAfterPoliticalCredit) = 40'00;
  R(kResQueTaxSeveralJurisdictions) = 300'00;
  R(kLine428ProvTerritorialTax) = 777;
  R(kResEntry1011) = 777;
  CalcProvTax(1);
  EXPECT_EQ(R(kLine428ProvTerritorialTax), 777);
  EXPECT_EQ(R(kResEntry1011), 777);
  CalcProvTax(0);
  EXPECT_EQ(R(kLine428ProvTerritorialTax), 1'550'00);
  EXPECT_EQ(R(kResEntry1011), 1'540'00);
  R(kResQueTaxSeveralJurisdictions) = -300'00;
  CalcProvTax(0);
  EXPECT_EQ(R(kLine428ProvTerritorialTax), 1'250'00);
}

TEST_F(Dispatch, NonResidentAmountsAreAllocatedOncePerRequest) {
  // 5,000.00 of other employment income less 1,000.00 of deductions.
  P().ResidencyFlags = kResidencyDeemed;
  R(kResOtherEmploymentIncomeComponent1015) = 5'000'00;
  R(kLine229DeductionsTotal) = 1'000'00;
  CalcProvTax(0);
  CalcProvTax(0);
  EXPECT_EQ(P().AllocatedTotal[0], 4'000'00);
  EXPECT_EQ(P().NonResAllocationDone, 1);
}

// ---- Shared steps ----

TEST(ProvSharedSteps, Surtax) {
  InitYearParameters(2005);
  struct Case {
    int32_t province;
    int64_t tax, part1, part2;
  };
  const Case cases[] = {
      // 20% of 1,071.00 = 214.20; 36% of 43.00 = 15.48; together 229.68.
      {kOntario, 5'000'00, 214'20, 15'48},
      {kOntario, 3'929'00, 0, 0},
      {kNovaScotia, 10'000'00, 0, 0},
      {kNovaScotia, 10'100'00, 10'00, 0},  // 10% of 100.00
      {kAlberta, 50'000'00, 0, 0},
  };
  for (const Case& c : cases) {
    int64_t a = -1, b = -1;
    EXPECT_EQ(ProvincialSurtax(c.tax, c.province, &a, &b), c.part1 + c.part2) << c.province << " " << c.tax;
    EXPECT_EQ(a, c.part1);
    EXPECT_EQ(b, c.part2);
  }
}

class SplitIncome : public Dispatch {
 protected:
  void Minor(uint32_t province) {
    Resident(province);
    P().age = 16;
    P().sectionCounts[155] = 1;
  }
};

TEST_F(SplitIncome, TopRateOnSplitIncome) {
  struct Case {
    uint32_t province;
    int32_t age;
    int64_t expected;
  };
  const Case cases[] = {
      {kAlberta, 16, 100'00},   // 10% of 1,000.00 whatever the table holds
      {kManitoba, 16, 174'00},  // 17.4%
      {kOntario, 16, 111'60},   // the top bracket rate 11.16%
      {kAlberta, 18, 0},        // 18 or more: no tax on split income
  };
  for (const Case& c : cases) {
    Minor(c.province);
    P().age = c.age;
    R(kForm19000Line6836Total) = 1'000'00;
    int64_t out = -1;
    ProvSplitIncomeTax(&out, static_cast<int32_t>(c.province), 0);
    EXPECT_EQ(out, c.expected) << c.province << " age " << c.age;
  }
}

TEST_F(SplitIncome, MinimumIsTheSplitTaxLessItsCredits) {
  // Ontario: split tax 300.00, dividends 1,000.00 x 5.13% = 51.30, so d =
  // 248.70; with a foreign credit of 40.00 prorated 1/2, e = 20.00 and f =
  // 228.70.
  Minor(kOntario);
  R(kForm19000Line6835Dividends) = 1'000'00;
  int64_t out = 0;
  ProvSplitIncomeMinimum(&out, kOntario, 300'00, 40'00, 100'00, 0);
  EXPECT_EQ(out, 248'70);  // no proration without results 493
  R(kForm19000Line6837Foreign) = 1'00;
  R(kForm19000Line6838ForeignTotal) = 2'00;
  ProvSplitIncomeMinimum(&out, kOntario, 300'00, 40'00, 100'00, 0);
  EXPECT_EQ(out, 228'70);
  ProvSplitIncomeMinimum(&out, kOntario, 300'00, 40'00, 500'00, 0);
  EXPECT_EQ(out, 500'00);  // the regular tax when larger

  // A minor without split income who is a resident still gets the larger.
  P().sectionCounts[155] = 0;
  ProvSplitIncomeMinimum(&out, kOntario, 0, 0, 100'00, 0);
  EXPECT_EQ(out, 100'00);
  // 18 or more: the regular tax unchanged.
  P().age = 18;
  ProvSplitIncomeMinimum(&out, kOntario, 300'00, 0, 50'00, 0);
  EXPECT_EQ(out, 50'00);
}

TEST(ProvSharedSteps, BracketTaxOfTheFirstBracket) {
  InitYearParameters(2005);
  int64_t tax = 0;
  // Ontario 2005: 6.05% of 20,000.00.
  EXPECT_EQ(CalcProvBracketTax(kOntario, 20'000'00, &tax, 0), 1'210'00);
  EXPECT_EQ(tax, 1'210'00);
}

}  // namespace
