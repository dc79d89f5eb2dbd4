// The first Quebec stage: employment income (TP-1 lines 101, 105, 107),
// the business lines of form 32000, the restricted farm loss split, the
// death benefit and the lines that only take their overrides.  Expected
// amounts are sums and differences of the inputs worked by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/optimiser.h"
#include "calc/rounds.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/stages/queincome.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

class QueIncome : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    ResetPersonSlot(0);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;  // Quebec
    PersonSlots[0].printQueueSlot = -1;
    SelectPerson(0);
    ResetReturnLines();
    std::memset(&Optimiser, 0, sizeof Optimiser);
    ReturnJurisdiction = 1;
    testsupport::GivePersonData(0, "");
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    std::memset(&Optimiser, 0, sizeof Optimiser);
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  // The client data: the user's overrides ("amount key", a negative key
  // adds) and other items.
  void GiveData(const std::string& items) { testsupport::GivePersonData(0, items); }
  static std::string Override(const char* amount, int key) {
    return StreamItem(14208, std::string(amount) + " " + std::to_string(key));
  }
  static int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
  static std::vector<int> Codes(int list) {
    std::vector<int> codes;
    for (uint8_t c : PersonSlots[0].codeLists[list].codes)
      if (c != 0) codes.push_back(c);
    return codes;
  }
};

// TP-1 line 101 from the Quebec slips for a Quebec resident, from the
// federal line for anyone else; lines 105 and 107 and their total.
TEST_F(QueIncome, EmploymentIncomeByProvinceOfResidence) {
  struct Case {
    const char* name;
    uint32_t province;
    int64_t line101;
  };
  const Case cases[] = {
      // 50,000 - 1,000 + 200 + 300 slips, + 100 exempt + 500 foreign.
      {"Quebec resident", 1, 50'100'00},
      // Federal line 40,000 + 100 exempt + 500 foreign.
      {"Ontario resident", 6, 40'600'00},
  };
  for (const Case& c : cases) {
    SetUp();
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    R(kResEmploymentOtherSlipAmount1205) = 50'000'00;
    R(kResEmploymentEarningsSubtractedQuePensionable) = 1'000'00;
    R(kResEmploymentOtherSlipAmount765) = 200'00;
    R(kResSlipAmountAddedTp1) = 300'00;
    R(kLine101EmploymentIncome) = 40'000'00;
    R(kResIndianExemptIncomeCleared) = 100'00;
    R(kResForeignIncomeAddedTp11043) = 500'00;
    R(kResEmploymentOtherSlipAmount1206) = 900'00;
    R(kResEmploymentOtherSlipAmount844) = 150'00;
    R(kResEmploymentOtherSlipAmount1701) = 2'000'00;
    R(kResAmountDeductedEmploymentIncomeLine) = 400'00;
    R(kExtTipsSecond) = 250'00;
    CalcQueEmploymentIncome();
    EXPECT_EQ(R(kQueLine101EmploymentIncome), c.line101) << c.name;
    EXPECT_EQ(R(kQueLine105), 750'00) << c.name;  // 900 - 150
    // 2,000 - 400 + 1,000 (the earnings taken off line 101) + 250 tips.
    EXPECT_EQ(R(kQueLine107OtherEmploymentIncome), 2'850'00) << c.name;
    EXPECT_EQ(R(kResEntry1714), c.line101 + 750'00 + 2'850'00) << c.name;
    // Tips, the slip amount of line 107, and the other employment income.
    EXPECT_EQ(Codes(1), (std::vector<int>{1, 2, 5})) << c.name;
    TearDown();
  }
}

// The business lines take the form 32000 override, then the TP-1 one of
// the same line number.
TEST_F(QueIncome, BusinessLineOverridesFormThenReturn) {
  R(kResQueBusinessNetIncomePartnership) = 7'000'00;
  R(kResQueProfessionalNetIncomePartnership) = 3'000'00;
  R(kResBusinessStatementsTotalType1668) = 1'000'00;
  GiveData(Override("500.00", 32023) + Override("100.00", -20023));
  CalcQueIncome(0);
  EXPECT_EQ(R(kQueForm32000Line23BusinessIncome), 600'00);  // replaced by 500, then 100 added
  EXPECT_EQ(R(kQueForm32000Line25BusinessIncome), 2'000'00);  // 3,000 - 1,000
  EXPECT_EQ(R(kResEntry396), 2'600'00);
}

// The preparation applies the whole override of a line the stage does not
// compute; the pass starts every repeat from what the preparation left, so
// there only a replacing override is applied again.
TEST_F(QueIncome, AnAddedOverrideOfALineNotComputedHereCountsOnce) {
  R(kQueLine142SupportPaymentsReceived) = 1'000'00;
  R(kQueForm32000Line13GrossBusinessIncome) = 2'000'00;
  GiveData(Override("100.00", -20142) + Override("50.00", -32013) + Override("700.00", 20241) +
           Override("10.00", -20114));
  CalcQueIncome(1);  // the round preparation
  EXPECT_EQ(R(kQueLine142SupportPaymentsReceived), 1'100'00);
  EXPECT_EQ(R(kQueForm32000Line13GrossBusinessIncome), 2'050'00);
  EXPECT_EQ(R(kQueLine241ResourceDeductions), 700'00);
  for (int repeat = 0; repeat < 3; ++repeat) {
    // Line 114 is the old age security the federal pass computed afresh.
    R(kLine113OldAgeSecurity) = 5'000'00;
    CalcQueIncome(0);  // the repeats of the pass
    EXPECT_EQ(R(kQueLine142SupportPaymentsReceived), 1'100'00);
    EXPECT_EQ(R(kQueForm32000Line13GrossBusinessIncome), 2'050'00);
    EXPECT_EQ(R(kQueLine241ResourceDeductions), 700'00);
    EXPECT_EQ(R(kLine113OldAgeSecurity), 5'010'00);
  }
}

// The death benefit above what the slips gave (result 1379) and the part
// of the first amount that other income loses.
TEST_F(QueIncome, DeathBenefit) {
  struct Case {
    int64_t first, second, slips, result1379, otherIncome;
  };
  const Case cases[] = {
      // 800 - 500 = 300 left; other income 1,000 less min(300, 500).
      {300'00, 800'00, 500'00, 300'00, 700'00},
      // The slips gave more than the second amount: 0; less min(700, 500).
      {700'00, 400'00, 500'00, 0, 500'00},
  };
  for (const Case& c : cases) {
    SetUp();
    R(kExtDeathAllow) = c.first;
    R(kExtDeathAllowSecond) = c.second;
    R(kResEmploymentOtherSlipAmount1369) = c.slips;
    R(kExtMaternity) = 1'000'00;
    CalcQueIncome(0);
    EXPECT_EQ(R(kResSecondAmountDeathAllowLess), c.result1379);
    EXPECT_EQ(R(kResOtherIncomeTotalCarriedTp), c.otherIncome);
    TearDown();
  }
}

// The farming result less the optimiser's claim in the pass, or less the
// computed inventory adjustment in the preparation; the restricted farm
// losses of earlier years are claimed against it, except after a
// bankruptcy.
TEST_F(QueIncome, FarmingResultByModeAndBankruptcy) {
  struct Case {
    const char* name;
    uint8_t first;
    uint32_t bankruptcy;
    int64_t farming, claimed;
  };
  const Case cases[] = {
      {"pass", 0, 0, 3'500'00, 3'000'00},         // 5,000 - 1,500; min(3,500, 3,000)
      {"preparation", 1, 0, 4'000'00, 3'000'00},  // 5,000 - 1,000
      {"after a bankruptcy", 0, 2, 3'500'00, 0},  // the losses of earlier years are gone
  };
  for (const Case& c : cases) {
    SetUp();
    PersonSlots[0].IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    R(kResQueFarmingNetIncomePartnership) = 5'000'00;
    R(kResRestrictedFarmLossesOtherYears629) = 3'000'00;
    R(kResQueComputedInventoryAdjustmentFirst) = 1'000'00;
    R(kResQueNonCapLossCarry) = 900'00;
    Optimiser.claim[0][0] = 1'500'00;
    CalcQueIncome(c.first);
    EXPECT_EQ(R(kResFarmingBeforeRestrictedFarmLoss), c.farming) << c.name;
    EXPECT_EQ(R(kResFarmingDeductibleFarmLoss), c.farming) << c.name;
    EXPECT_EQ(R(kResEntry1057), c.claimed) << c.name;
    EXPECT_EQ(R(kResQueNonCapLossCarry), c.bankruptcy == 2 ? 0 : 900'00) << c.name;
    EXPECT_EQ(R(kQueForm32000Line24BusinessIncome), c.farming) << c.name;
    TearDown();
  }
}

TEST_F(QueIncome, TrusteeReturnClearsTheDeductionsItCannotClaim) {
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 3;
  for (int entry : {kResClearedBankruptcyKind3, kResQueSecurityOptionsDeduction, kResQuePartnershipCcaAmountK4,
                    kResQuePartnershipCcaAmountK3})
    R(entry) = 10'00;
  CalcQueIncome(0);
  for (int entry : {kResClearedBankruptcyKind3, kResQueSecurityOptionsDeduction, kResQuePartnershipCcaAmountK4,
                    kResQuePartnershipCcaAmountK3})
    EXPECT_EQ(R(entry), 0) << entry;
}

// TP-1 line 378 (medical expenses outside Quebec), none with residency bit
// 0; line 231 (carrying charges); line 119 seen in result 123; the Quebec
// cumulative net investment loss when it was not entered.
TEST_F(QueIncome, OtherLines) {
  R(kExtFedMedicalExpenseAmountIdentification) = 250'00;  // "Medical-OutQ"
  R(kResQueCarryingCharges) = 100'00;
  R(kExtIntCarCharge) = 40'00;
  R(kQueLine119) = 3'000'00;
  R(kExtCnilOtherExpense) = 900'00;
  R(kExtCnilOtherIncome) = 200'00;
  GiveData(Override("25.00", -20119));
  CalcQueIncome(1);
  EXPECT_EQ(R(kQueLine378TotalMedicalOutQ), 250'00);
  EXPECT_EQ(R(kQueLine231), 140'00);
  EXPECT_EQ(R(kResEntry123), 3'025'00);
  EXPECT_EQ(CurInputAmounts[65], 700'00);  // "CNIL-Quebec" = 900 - 200

  PersonSlots[0].ResidencyFlags = 0x01;
  CalcQueIncome(0);
  EXPECT_EQ(R(kQueLine378TotalMedicalOutQ), 0);
}

}  // namespace
