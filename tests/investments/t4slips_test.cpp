// Employment slips: the totals of the federal and the Quebec return, the
// checks of the boxes, and the contributions and premiums they lead to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "common/yearparams.h"
#include "federal/cppei.h"
#include "investments/t4slips.h"
#include "person/personslots.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// One section-1 record from its items.
std::string Slip(const std::string& items) { return StreamItem(9998, "1") + items + StreamItem(9999, ""); }

// A T4 at the maximum contributions and premiums of 2005.
std::string MaximumSlip(const char* employer, const char* income, const char* tax) {
  return Slip(StreamItem(15079, std::string(income) + " " + employer) + StreamItem(13909, "41100.00") +
              StreamItem(13908, "1861.20") + StreamItem(13097, "39000.00") + StreamItem(13099, "760.50") +
              StreamItem(13134, tax));
}

class T4SlipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    for (auto& t : PersonSlots[0].IdTexts) t = "";
    ReturnJurisdiction = 0;
  }
  void TearDown() override {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    ReturnJurisdiction = 0;
  }
  void Load(const std::string& slips, uint32_t residence = 6) {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + slips);
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.IdNumbers[kIdValueProvResidence] = residence;
    p.QuebecReturn = residence == 1 ? 1 : 0;
    p.age = 40;
    std::memset(p.sectionCounts, 0, sizeof p.sectionCounts);
    for (size_t at = 0; (at = slips.find(StreamItem(9998, "1"), at)) != std::string::npos; ++at) {
      p.sectionCounts[1]++;
    }
    SelectPerson(0);
  }
  int64_t R(int entry) const { return CurResults[entry]; }
};

TEST_F(T4SlipsTest, TwoSlipsAtTheMaximumGiveBothOverpayments) {
  Load(MaximumSlip("First Ltd", "45000.00", "7000.00") + MaximumSlip("Second Ltd", "50000.00", "9000.00"));
  T4Slips();
  EXPECT_EQ(ReturnJurisdiction, 0);
  EXPECT_EQ(R(kLine101EmploymentIncome), 95'000'00);
  EXPECT_EQ(R(kResT4PensionableEarnings), 82'200'00);
  EXPECT_EQ(R(kResT4CppQppContributions), 3'722'40);
  EXPECT_EQ(R(kResT4CppContributions), 3'722'40);
  EXPECT_EQ(R(kResT4EiInsurableEarnings), 78'000'00);
  EXPECT_EQ(R(kResT4EiPremiums), 1'521'00);
  EXPECT_EQ(R(kLine437TotalIncomeTax), 16'000'00);
  EXPECT_EQ(PersonSlots[0].SituationFlags[kCountSlipRecords], 2);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnPensionableEarningsT4ExceedAmount], 0);

  // 3,722.40 - 1,861.20 and 1,521.00 - 760.50 come back.
  CalcCppEiContributions(0);
  EXPECT_EQ(R(kLine308CppQppContributions), 1'861'20);
  EXPECT_EQ(R(kLine448CppOverpayment), 1'861'20);
  EXPECT_EQ(R(kLine312EiPremiumsAllowed), 760'50);
  EXPECT_EQ(R(kLine450EiOverpayment), 760'50);
}

TEST_F(T4SlipsTest, TotalsAreAddedToNotSet) {
  Load(MaximumSlip("First Ltd", "45000.00", "7000.00"));
  CurResults[kLine101EmploymentIncome] = 1'00;
  T4Slips();
  EXPECT_EQ(R(kLine101EmploymentIncome), 45'001'00);
}

TEST_F(T4SlipsTest, EarningsBoxesDefaultToTheIncomeAndFollowTheExemption) {
  // No box 24 or 26: both earnings are the T4 amount; exempt from EI (3):
  // no insurable earnings, and premiums deducted anyway are warned about.
  Load(Slip(StreamItem(15079, "20000.00 Shop") + StreamItem(14317, "3") + StreamItem(13099, "10.00")));
  T4Slips();
  EXPECT_EQ(R(kResT4PensionableEarnings), 20'000'00);
  EXPECT_EQ(R(kResT4EiInsurableEarnings), 0);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnIndicatedT4PageExemptPaying], 1);
}

TEST_F(T4SlipsTest, ChecksOfTheBoxes) {
  // Box 24 entered as 0 without an exemption, box 42 above box 14, CPP
  // deducted above the pensionable earnings, premiums above the insurable
  // earnings.
  Load(Slip(StreamItem(15079, "1000.00 Shop") + StreamItem(13097, "0") + StreamItem(12126, "2000.00") +
            StreamItem(13909, "500.00") + StreamItem(13908, "600.00") + StreamItem(13099, "2000.00")));
  T4Slips();
  const PersonRecord& p = PersonSlots[0];
  EXPECT_EQ(p.WarningCounters[kWarn000EiInsurableEarnings], 1);
  EXPECT_EQ(p.ErrorCounters[kErrCommissionIncomeBox42T4], 1);
  EXPECT_EQ(p.WarningCounters[kWarnCppQppCanadaQuebecPension13], 1);
  EXPECT_EQ(p.WarningCounters[kWarnEiEmploymentInsurancePremiumsExceeding], 1);
  // The zero box 24 counts as absent: the insurable earnings are box 14.
  EXPECT_EQ(R(kResT4EiInsurableEarnings), 1'000'00);
  EXPECT_EQ(R(kLine102CommissionsIncluded), 2'000'00);
}

TEST_F(T4SlipsTest, QuebecResidentWithAnRl1AndASlipFromOutsideQuebec) {
  // RL-1 income 52,000 beside the T4's 50,000; employed in Ontario (6):
  // 45% of the 10,000 federal tax moves to the Quebec return, unless the
  // user's smaller limit is given.
  Load(Slip(StreamItem(15079, "50000.00 Firm") + StreamItem(14232, "52000.00") + StreamItem(12469, "6") +
            StreamItem(13134, "10000.00") + StreamItem(13141, "3000.00") + StreamItem(12851, "120.00 1") +
            StreamItem(12851, "80.00 2")),
       1);
  T4Slips();
  EXPECT_EQ(R(kLine101EmploymentIncome), 50'000'00);
  EXPECT_EQ(R(kResQuebecSlipEmploymentIncome), 52'000'00);
  EXPECT_EQ(R(kResT4PensionableEarnings), 52'000'00);  // the RL-1 amount
  EXPECT_EQ(R(kLine438FederalTransfer), 4'500'00);
  EXPECT_EQ(R(kQueLine451TaxDeducted), 3'000'00);
  EXPECT_EQ(R(kResQuebecIncomeOfNonResident), 52'000'00);
  EXPECT_EQ(R(kResRl22Code1Total), 120'00);
  EXPECT_EQ(R(kResRl22Code2Total), 80'00);
  EXPECT_EQ(PersonSlots[0].SituationFlags[kCountQueEmploymentSlips], 1);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(T4SlipsTest, FootnoteCodes) {
  // Code 20 is capped at 1,000.00; code 36 goes to line 244 and, on the
  // Quebec side, less the pension contributions of the same income:
  // 4,000 of the RL-1's 8,000 carries half of the 1,000.00 of RPP.
  Load(Slip(StreamItem(15079, "20000.00 Firm") + StreamItem(14232, "8000.00") + StreamItem(13100, "1000.00") +
            StreamItem(12512, "1500.00 20") + StreamItem(12512, "400.00 20") +
            StreamItem(12512, "2500.00 36") +
            StreamItem(9951, "4000.00")),
       1);
  CurResults[kLine244] = 100'00;
  T4Slips();
  EXPECT_EQ(R(kResT4FootnoteCode20Fed), 1'400'00);
  EXPECT_EQ(R(kLine244), 2'600'00);
  EXPECT_EQ(R(kResT4FootnoteCode36Que), 3'500'00);
  EXPECT_EQ(PersonSlots[0].EfileReasons[kEfileFederal][kReasonT4IncomeOrderClaimDeduction], 0);
}

TEST_F(T4SlipsTest, Footnote36AboveTheSlipsIncomeIsReported) {
  Load(Slip(StreamItem(15079, "3000.00 Firm") + StreamItem(12512, "5000.00 36")));
  CurResults[kLine244] = 100'00;
  T4Slips();
  EXPECT_EQ(R(kLine244), 5'100'00);
  EXPECT_EQ(PersonSlots[0].EfileReasons[kEfileFederal][kReasonT4IncomeOrderClaimDeduction], 1);
}

TEST_F(T4SlipsTest, TaxWithoutIncome) {
  Load(Slip(StreamItem(15079, "0.00 Firm") + StreamItem(13134, "100.00")));
  T4Slips();
  EXPECT_EQ(PersonSlots[0].EfileReasons[kEfileFederal][kReasonFederalIncomeDeductedNoCorresponding], 1);
  TearDown();
  SetUp();
  Load(Slip(StreamItem(15079, "0.00 Firm") + StreamItem(13134, "100.00") + StreamItem(12512, "50.00 1")));
  T4Slips();
  EXPECT_EQ(PersonSlots[0].EfileReasons[kEfileFederal][kReasonFederalIncomeDeductedNoCorresponding], 0);
}

TEST_F(T4SlipsTest, NoSlipsChangeNothing) {
  Load("");
  T4Slips();
  EXPECT_EQ(R(kLine101EmploymentIncome), 0);
  EXPECT_EQ(PersonSlots[0].SituationFlags[kCountSlipRecords], 0);
}

}  // namespace
