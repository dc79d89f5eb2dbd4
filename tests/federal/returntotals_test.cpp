// The return totals page: "N15" for a person with a Quebec return, "N16"
// for any other, the rows written only for the one or the other, and the
// few sums the page makes.  The amounts are the person's results as set
// here; the page only copies and adds them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "federal/returntotals.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

struct Page {
  std::string code;
  int pages = 0;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, int32_t> numbers;
};

Page ReadPage(const std::string& bytes) {
  std::string error;
  Page page;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) {
      page.code = r.page;
      ++page.pages;
    }
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) page.amounts[r.field] = r.amount;
    if (r.tag == kTagSmallNumber) page.numbers[r.field] = r.number;
  }
  EXPECT_EQ(error, "");
  return page;
}

class ReturnTotals : public outputtest::OutputTest {
 protected:
  // Every result the page reads, each with its own amount.
  void FillResults() {
    int64_t* r = PersonSlots[0].results;
    r[kLine457EmployeeGstHst] = 500'00;
    r[kResGstHstRebateTakenOff] = 200'00;
    r[kResEntry1903] = 2'00;
    r[kResCnilIncomeTotal] = 8'00;
    r[kResCnilExpenseTotal] = 9'00;
    r[kResFedRppPastServiceBefore] = 11'00;
    r[kResFedRppPastServiceWhile] = 13'00;
    r[kResEntry1094] = 12'00;
    r[kResEntry1101] = 14'00;
    r[kResNextYearNewRrspRoom] = 15'00;
    r[kResRrspRoomEndYear] = 16'00;
    r[kResUndeductedRrspContributionsLeft] = 17'00;
    r[kResTransitionalCarryForwardLeft] = 18'00;
    r[kResYearPastServicePensionAdjustments] = 19'00;
    r[kResHomeBuyersPlanBalanceYear] = 20'00;
    r[kResHomeBuyersPlanYearsLeft] = (int64_t{1} << 32) + 7;  // the low 32 bits: 7
    r[kResNextYearRequiredHbpRepayment] = 60'00;
    r[kQueForm24000Line20] = 22'00;
    r[kResEntry1426] = 23'00;
    r[kQueForm24000Line44] = 24'00;
    r[kQueForm24000Line36] = 25'00;
    r[kQueForm24000Line54] = 26'00;
    r[kResEntry1490] = 27'00;
    r[kResReturnTotalsPageField28] = 28'00;
    r[kResReturnTotalsPageField29] = 29'00;
    r[kResTuitionEducationAmountCarriedForward] = 61'00;
    r[kQueForm33000Line40TuitionCarriedForward] = 62'00;
    r[kResInvestTaxCreditBalanceCarried] = 46'00;
    r[kResMinTaxCarryOverApplied] = 47'00;
    r[kResEntry525] = 48'00;
    r[kResStudentLoanInterestCarriedForward] = 63'00;
    r[kResVentureCapCreditCarriedForward] = 50'00;
    r[kResBcVentureCapAmountsAbove] = 5'00;
    r[kResNovaScotiaEquityTaxCredit1196] = 57'00;
    r[kResAlbertaRoyaltyRebateCarriedForward] = 69'00;
    r[kResOntarioEmployeeOwnershipCreditLeft] = 70'00;
    r[kResProvInvestorCreditAmountProv] = 71'00;
    r[kResSmallBusinessItcCarriedForward] = 0;
    r[kResProvCode11CreditRecords] = 250'00;
    r[kResFedMovingExpensesDeducted] = 50'50;
    r[kResQueMovingExpensesDeducted] = 51'00;
    r[kResEntry885] = 59'00;
    r[kQueForm33000Line62InterestCarriedForward] = 64'00;
    // Claims by donation kind: the federal sum takes kinds 0 to 4, the
    // Quebec sum kinds 0 to 4 and 6; kind 5 is in neither.
    for (int j = 0; j < 2; ++j) {
      PersonSlots[0].Donations[j][0].claim = 1'00;
      PersonSlots[0].Donations[j][4].claim = 10'00;
      PersonSlots[0].Donations[j][5].claim = 100'00;
      PersonSlots[0].Donations[j][6].claim = 1'000'00;
    }
  }
  Page Run() {
    EXPECT_GE(OpenQueue(), 0);
    SelectPerson(0);
    return ReadPage(Written([] { outReturnTotals(); }));
  }
};

TEST_F(ReturnTotals, PersonWithoutQuebecReturn) {
  FillResults();
  const Page page = Run();
  EXPECT_EQ(page.code, "N16");
  EXPECT_EQ(page.pages, 1);
  const std::map<uint16_t, int64_t> expected = {
      {1, 300'00},  // 500 - 200 taken off
      {8, 8'00},   {9, 9'00},   {11, 11'00}, {13, 13'00}, {15, 15'00}, {16, 16'00}, {17, 17'00},
      {18, 18'00}, {19, 19'00}, {20, 20'00}, {60, 60'00},
      {44, 11'00},  // kinds 0 and 4
      {61, 61'00}, {46, 46'00}, {47, 47'00}, {63, 63'00},
      {55, 55'00},  // 50 + 5
      {57, 57'00}, {69, 69'00}, {70, 70'00}, {71, 71'00},
      {73, 250'00},  // province code 5's is 0: code 11's
      {50, 50'50},
  };
  EXPECT_EQ(page.amounts, expected);  // no Quebec row, no foreign remainder
  ASSERT_EQ(page.numbers.count(21), 1u);
  EXPECT_EQ(page.numbers.at(21), 7);
}

TEST_F(ReturnTotals, PersonWithQuebecReturn) {
  FillResults();
  PersonSlots[0].QuebecReturn = 1;
  PersonSlots[0].results[kResQueCumulativeNetInvestLoss] = 0;  // field 10 even when 0
  PersonSlots[0].results[kLine457EmployeeGstHst] = 100'00;     // below what was taken off: 0
  const Page page = Run();
  EXPECT_EQ(page.code, "N15");
  const std::map<uint16_t, int64_t> expected = {
      {2, 2'00},   {8, 8'00},   {9, 9'00},   {10, 0},     {11, 11'00}, {13, 13'00}, {12, 12'00}, {14, 14'00},
      {15, 15'00}, {16, 16'00}, {17, 17'00}, {18, 18'00}, {19, 19'00}, {20, 20'00}, {60, 60'00}, {22, 22'00},
      {23, 23'00}, {24, 24'00}, {25, 25'00}, {26, 26'00}, {27, 27'00}, {28, 28'00}, {29, 29'00},
      {44, 11'00},
      {45, 1'011'00},  // kinds 0, 4 and 6
      {61, 61'00}, {62, 62'00}, {46, 46'00}, {47, 47'00}, {48, 48'00}, {63, 63'00},
      {50, 50'50}, {51, 51'00}, {59, 59'00}, {64, 64'00},
  };
  EXPECT_EQ(page.amounts, expected);  // none of fields 55 to 73

  // Identification value 3 of 1 leaves out the Quebec tuition amount.
  PersonSlots[0].IdNumbers[3] = 1;
  SelectPerson(0);
  const Page again = ReadPage(Written([] { outReturnTotals(); }));
  EXPECT_EQ(again.amounts.count(62), 0u);
  EXPECT_EQ(again.amounts.at(61), 61'00);
}

}  // namespace
