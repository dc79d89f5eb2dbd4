// Employment slips: the totals of the federal and the Quebec return, the
// checks of the boxes, and the contributions and premiums they lead to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "federal/cppei.h"
#include "federal/linesources.h"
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
    ResetPersonSlot(0);
    ReturnJurisdiction = 0;
  }
  void TearDown() override {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    ResetPersonSlot(0);  // frees the line-source list too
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

TEST_F(T4SlipsTest, TaxTransferAndIncomeEarnedOutsideQuebec) {
  // A Quebec resident employed outside Quebec moves 45% of the federal tax
  // of the slip (2005), or the smaller limit entered, to the Quebec return,
  // and the slip's income (the RL-1 amount of the Quebec pass) counts as
  // earned outside Quebec.  Employment in Quebec, no province given, or a
  // resident of another province: neither.
  const struct {
    uint32_t residence;
    std::string prov, limit;
    int64_t line438, outside;
  } cases[] = {
      {1, "6", "", 450'00, 52'000'00},     {1, "6", "300.00", 300'00, 52'000'00},
      {1, "6", "600.00", 450'00, 52'000'00}, {1, "1", "", 0, 0},
      {1, "", "", 0, 0},                    {6, "2", "", 0, 0},
  };
  for (const auto& c : cases) {
    std::string items = StreamItem(15079, "50000.00 Firm") + StreamItem(14232, "52000.00") +
                        StreamItem(13134, "1000.00");
    if (!c.prov.empty()) items += StreamItem(12469, c.prov);
    if (!c.limit.empty()) items += StreamItem(14764, c.limit);
    TearDown();
    SetUp();
    Load(Slip(items), c.residence);
    T4Slips();
    EXPECT_EQ(R(kLine438FederalTransfer), c.line438) << c.residence << " " << c.prov << " " << c.limit;
    EXPECT_EQ(R(kResOutsideQuebecSlipIncome), c.outside) << c.residence << " " << c.prov << " " << c.limit;
  }
}

TEST_F(T4SlipsTest, LineSourcesOfTheTaxDeducted) {
  // One record per slip and return, named by the employer, under the T4
  // kind (26) of the slip types (131): the federal tax for line 437 in the
  // federal pass, the Quebec tax for line 451 in the Quebec pass.  A slip
  // without a tax of a return gets no record for it.
  Load(Slip(StreamItem(15079, "30000.00 First Ltd") + StreamItem(13134, "1000.00") + StreamItem(13141, "2000.00")) +
           Slip(StreamItem(15079, "20000.00 Second Ltd") + StreamItem(13141, "500.00")) +
           Slip(StreamItem(15079, "1000.00 Third Ltd")),
       1);
  T4Slips();
  const struct {
    uint32_t jurisdiction, line;
    std::string name;
    int64_t amount1, amount2;
  } expected[] = {
      {0, 437, "First Ltd", 1'000'00, 0},
      {1, 451, "First Ltd", 0, 2'000'00},
      {1, 451, "Second Ltd", 0, 500'00},
  };
  const LineSource* r = NextLineSource(0, 1);
  for (const auto& e : expected) {
    ASSERT_NE(r, nullptr) << e.name;
    EXPECT_EQ(r->jurisdiction, e.jurisdiction) << e.name;
    EXPECT_EQ(r->line, e.line) << e.name;
    EXPECT_EQ(std::string(r->name), e.name);
    EXPECT_EQ(r->codeList, kLineSourceSlipTypes) << e.name;
    EXPECT_EQ(r->code, 26u) << e.name;
    EXPECT_EQ(r->amount1, e.amount1) << e.name;
    EXPECT_EQ(r->amount2, e.amount2) << e.name;
    EXPECT_EQ(r->share, 1.0f) << e.name;
    r = NextLineSource(0, 2);
  }
  EXPECT_EQ(r, nullptr);
}

TEST_F(T4SlipsTest, IncomeOfAPartYearOrNonResidentIsAllocatedByProvinceOfEmployment) {
  // T4 of 10,000.00 with union dues of 300.00 (250.00 on the Quebec side)
  // and an RL-1 of 12,000.00: the federal pass allocates 10,000.00 -
  // 300.00 = 9,700.00, the Quebec pass the RL-1 income, dues not taken
  // off.  The province of employment when it is 1 to 13, else the province
  // of residence, takes it all; without the residency bits 0x08 or 0x10
  // nothing is allocated.
  const struct {
    uint8_t flags;
    uint32_t residence;
    std::string prov;
    int64_t federal, quebec;
    int32_t to;  // the jurisdiction given all of it, -1 none
  } cases[] = {
      {0x10, 6, "", 9'700'00, 0, 6},   {0x08, 6, "9", 9'700'00, 0, 9},           {0x10, 6, "17", 9'700'00, 0, 6},
      {0x00, 6, "9", 0, 0, -1},        {0x10, 1, "", 9'700'00, 12'000'00, 1},
  };
  for (const auto& c : cases) {
    std::string items = StreamItem(15079, "10000.00 Firm") + StreamItem(13884, "300.00") + StreamItem(9951, "250.00") +
                        StreamItem(14232, "12000.00");
    if (!c.prov.empty()) items += StreamItem(12469, c.prov);
    TearDown();
    SetUp();
    Load(Slip(items), c.residence);
    PersonSlots[0].ResidencyFlags = c.flags;
    T4Slips();
    const PersonRecord& p = PersonSlots[0];
    const int flags = c.flags;
    EXPECT_EQ(p.AllocatedTotal[0], c.federal) << flags << " " << c.prov;
    EXPECT_EQ(p.AllocatedTotal[1], c.quebec) << flags << " " << c.prov;
    if (c.to >= 0) {
      EXPECT_EQ(p.AllocationShares[0][c.to], 1.0) << flags << " " << c.prov;
    }
    EXPECT_EQ(R(kLine212UnionDues), 300'00);
  }
}

TEST_F(T4SlipsTest, QuebecDeductionsNoteTheirCodes) {
  // Each Quebec deduction that is not zero notes its code on code list 6:
  // 9 the financial centre, 10 Mirabel, 18 the foreign expert.
  const struct {
    std::string ifc, mirabel, expert;
    std::vector<int> codes;
    int64_t ifcMirabel, foreignExpert;
  } cases[] = {
      {"100.00", "", "", {9}, 100'00, 0},
      {"", "200.00", "", {10}, 200'00, 0},
      {"", "", "300.00", {18}, 0, 300'00},
      {"100.00", "200.00", "300.00", {9, 10, 18}, 300'00, 300'00},
      {"0.00", "0.00", "0.00", {}, 0, 0},
  };
  for (const auto& c : cases) {
    std::string items = StreamItem(15079, "40000.00 Firm");
    if (!c.ifc.empty()) items += StreamItem(14562, c.ifc);
    if (!c.mirabel.empty()) items += StreamItem(14563, c.mirabel);
    if (!c.expert.empty()) items += StreamItem(14564, c.expert);
    TearDown();
    SetUp();
    Load(Slip(items), 1);
    T4Slips();
    std::vector<int> codes;
    for (uint8_t code : PersonSlots[0].codeLists[6].codes) {
      if (code != 0) codes.push_back(code);
    }
    const std::string what = c.ifc + "/" + c.mirabel + "/" + c.expert;
    EXPECT_EQ(codes, c.codes) << what;
    EXPECT_EQ(R(kResT4IfcMirabelDeduction), c.ifcMirabel) << what;
    EXPECT_EQ(R(kResForeignExpertDeduction), c.foreignExpert) << what;
  }
}

TEST_F(T4SlipsTest, GiftsOnTheSlipsJoinTheGiftsOfTheGeneralKind) {
  // Gifts of 150.00 on one slip, 0.00 entered on another, none on a third:
  // both entered amounts count in the federal block, and the 150.00 joins
  // this year's gifts (added to the 500.00 already there) as gifts the
  // slips added, on the federal side and, with a Quebec return, on the
  // Quebec side.
  for (const uint32_t residence : {1u, 6u}) {
    TearDown();
    SetUp();
    Load(Slip(StreamItem(15079, "30000.00 First") + StreamItem(12123, "150.00")) +
             Slip(StreamItem(15079, "20000.00 Second") + StreamItem(12123, "0.00")) +
             Slip(StreamItem(15079, "10000.00 Third")),
         residence);
    DonationBlock& federal = PersonSlots[0].Donations[0][0];
    federal.currentGifts = 500'00;
    federal.count = 1;
    T4Slips();
    EXPECT_EQ(federal.currentGifts, 650'00) << residence;
    EXPECT_EQ(federal.slipGifts, 150'00) << residence;
    EXPECT_EQ(federal.count, 3) << residence;
    const DonationBlock& quebec = PersonSlots[0].Donations[1][0];
    const int64_t quebecGifts = residence == 1 ? 150'00 : 0;
    EXPECT_EQ(quebec.currentGifts, quebecGifts) << residence;
    EXPECT_EQ(quebec.slipGifts, quebecGifts) << residence;
    EXPECT_EQ(quebec.count, 0) << residence;
  }
}

TEST_F(T4SlipsTest, FootnoteCode2IsKeptForTheQuebecReturn) {
  for (const uint32_t residence : {1u, 6u}) {
    TearDown();
    SetUp();
    Load(Slip(StreamItem(15079, "30000.00 Firm") + StreamItem(12512, "250.00 2")), residence);
    T4Slips();
    EXPECT_EQ(R(kResT4FootnoteCode2Fed), 250'00) << residence;
    EXPECT_EQ(PersonSlots[0].T4FootnoteCode2Person, residence == 1 ? 250'00 : 0) << residence;
  }
}

}  // namespace
