// The Ontario tax form and the Ontario health premium.  Expected amounts
// are computed by hand from the 2005 Ontario figures: brackets 6.05% up to
// 34,010.00, 9.15% up to 68,020.00, 11.16% above; surtax 20% of the Ontario
// tax above 3,929.00 plus 36% above 4,957.00; tax reduction 190.00 plus
// 350.00 per child and per disabled dependant, taken as twice that amount
// less the tax; minimum tax share 40.33%; health premium bands of 2005.
#include <gtest/gtest.h>

#include "clientdata/personkey.h"
#include "common/yearparams.h"
#include "provincial/ontario/ontariotax.h"
#include "provincial/provworksheet.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Override;
using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;

class OntarioTax : public ProvincialTest {};

struct PremiumCase {
  const char* name;
  int64_t taxableIncome;
  int64_t premium;
};

TEST_F(OntarioTax, HealthPremiumByBand) {
  const PremiumCase cases[] = {
      {"at 20,000 nothing", 20'000'00, 0},
      // 0.01 x 6% rounds to nothing.
      {"a cent above 20,000", 20'000'01, 0},
      // 5,000 x 6% = 300.00, the top of the first rising band.
      {"25,000", 25'000'00, 300'00},
      {"flat at 36,000", 36'000'00, 300'00},
      // 300.00 + 6% of 1,000.00.
      {"37,000", 37'000'00, 360'00},
      {"flat at 45,000", 45'000'00, 450'00},
      // 450.00 + 25% of 300.00.
      {"48,300", 48'300'00, 525'00},
      {"flat at 90,000", 90'000'00, 750'00},
      // 750.00 + 25% of 600.00.
      {"200,600", 200'600'00, 900'00},
      {"above every band", 250'000'00, 900'00},
  };
  for (const PremiumCase& c : cases) {
    CurResults[kLine400] = c.taxableIncome;
    EXPECT_EQ(CalcOntarioHealthPremium(0), c.premium) << c.name;
  }
}

TEST_F(OntarioTax, NoPremiumOutsideOntarioOrForABankruptcyReturn) {
  CurResults[kLine400] = 90'000'00;
  CurrentRecord().IdNumbers[kIdValueProvResidence] = 7;
  EXPECT_EQ(CalcOntarioHealthPremium(0), 0);
  CurrentRecord().IdNumbers[kIdValueProvResidence] = 6;
  CurrentRecord().ResidencyFlags = 0x01;
  EXPECT_EQ(CalcOntarioHealthPremium(0), 0);
  CurrentRecord().ResidencyFlags = 0;
  CurrentRecord().bankruptcyStatus = 1;
  EXPECT_EQ(CalcOntarioHealthPremium(0), 0);
  CurrentRecord().bankruptcyStatus = 0;
  EXPECT_EQ(CalcOntarioHealthPremium(0), 750'00);
}

TEST_F(OntarioTax, HealthPremiumGroupShowsItsBand) {
  CurResults[kLine400] = 37'000'00;
  auto pages = PagesOf([] { CalcOntarioHealthPremium(1); });
  ASSERT_EQ(pages.count("P56"), 1u);
  const auto& a = pages["P56"].amounts;
  EXPECT_EQ(a.at(1), 37'000'00);
  EXPECT_EQ(a.at(32), 37'000'00);  // band 3: income
  EXPECT_EQ(a.at(34), 1'000'00);   // over 36,000
  EXPECT_EQ(a.at(36), 60'00);      // at 6%
  EXPECT_EQ(a.at(38), 360'00);     // premium

  // Above the last band the premium is the flat 900.00 and no group is
  // written.
  CurResults[kLine400] = 250'000'00;
  pages = PagesOf([] { EXPECT_EQ(CalcOntarioHealthPremium(1), 900'00); });
  EXPECT_TRUE(pages.empty());
}

// Ontario tax before surtax of 5,000.00 from the additional tax for
// minimum tax purposes alone (no taxable income): 12,397.72 x 40.33% =
// 5,000.00.  Surtax 20% x (5,000 - 3,929) = 214.20 plus 36% x (5,000 -
// 4,957) = 15.48: 229.68, Ontario tax 5,229.68.  The additional tax takes
// the reduction away, and its lines are not printed.
TEST_F(OntarioTax, TwoTierSurtaxOnTheTaxBeforeSurtax) {
  CurResults[kResFedMinTaxAmount] = 12'397'72;
  int64_t tax = 0;
  CalcOntarioTax(&tax, 1.0, 0, 0);
  EXPECT_EQ(CurResults[kResOntarioAdditionalTaxMinTax], 5'000'00);
  EXPECT_EQ(tax, 5'229'68);

  const auto pages = PagesOf([&] { CalcOntarioTax(&tax, 1.0, 0, kPrint); });
  ASSERT_EQ(pages.count("P28"), 1u);
  const auto& a = pages.at("P28").amounts;
  EXPECT_EQ(a.at(48), 214'20);
  EXPECT_EQ(a.at(49), 15'48);
  EXPECT_EQ(a.at(50), 229'68);
  EXPECT_EQ(a.at(51), 5'229'68);
  EXPECT_EQ(a.at(70), 5'229'68);
  EXPECT_EQ(a.count(599), 0u);
  EXPECT_EQ(KeyWord(CurrentRecord().keyArea, kKeyProvTaxRaised), 1);
}

// Tax after credits of 200.00: taxable income 11,501.82 x 6.05% = 695.86
// less the basic personal amount 8,196.00 x 6.05% = 495.86.  No surtax;
// reduction base 190.00, twice 380.00, reduction 380.00 - 200.00 = 180.00,
// tax 20.00.  A bankruptcy of the third kind keeps the base on the page
// but gives no reduction: 200.00.
TEST_F(OntarioTax, TaxReductionOfASingleResident) {
  CurResults[kLine400] = 11'501'82;
  int64_t tax = 0;
  CalcOntarioTax(&tax, 1.0, 0, 0);
  EXPECT_EQ(tax, 20'00);

  CurrentRecord().IdNumbers[kIdValueBankruptcy] = 3;
  const auto pages = PagesOf([&] { CalcOntarioTax(&tax, 1.0, 0, kPrint); });
  EXPECT_EQ(tax, 200'00);
  const auto& a = pages.at("P28").amounts;
  EXPECT_EQ(a.at(57), 190'00);
  EXPECT_EQ(a.at(58), 380'00);
  EXPECT_EQ(a.at(599), 0);
}

// A single resident whose only credit is the basic personal amount
// (8,196.00 x 6.05% = 495.86), at four taxable incomes:
//   20,000.00: 1,210.00 - 495.86 = 714.14; no premium.
//   45,000.00: 2,058.00 + 10,990.00 x 9.15% = 3,063.59 - 495.86 = 2,567.73;
//     premium 450.00: 3,017.73.
//   90,000.00: 5,170.00 + 21,980.00 x 11.16% = 7,622.97 - 495.86 =
//     7,127.11; surtax 20% x 3,198.11 = 639.62 + 36% x 2,170.11 = 781.24;
//     8,547.97 + premium 750.00 = 9,297.97.
//   150,000.00: 5,170.00 + 81,980.00 x 11.16% = 14,318.97 - 495.86 =
//     13,823.11; surtax 1,978.82 + 3,191.80; 18,993.73 + 750.00 = 19,743.73.
TEST_F(OntarioTax, SingleResidentAtFourIncomes) {
  struct Case {
    int64_t taxableIncome, tax;
  };
  const Case cases[] = {
      {20'000'00, 714'14}, {45'000'00, 3'017'73}, {90'000'00, 9'297'97}, {150'000'00, 19'743'73}};
  for (const Case& c : cases) {
    CurResults[kLine400] = c.taxableIncome;
    int64_t tax = 0;
    CalcOntarioTax(&tax, 1.0, 0, 0);
    EXPECT_EQ(tax, c.tax) << c.taxableIncome;
  }
}

// Two children aged 10 and 17 and a disabled adult who transfers an
// amount: the spouse with the higher net income counts them (2 children, 1
// disabled); on equal incomes the person in slot 0 does.
TEST_F(OntarioTax, DependantsCountedByOneSpouse) {
  static MemberBlock blocks[3];
  blocks[0] = blocks[1] = blocks[2] = MemberBlock{};
  blocks[0].ChildFlag = 1;
  blocks[0].AgeYears = 10;
  blocks[1].ChildFlag = 1;
  blocks[1].AgeYears = 17;
  blocks[2].InfirmAdultFlag = 1;
  blocks[2].AgeYears = 45;
  blocks[2].DisabilityTransferAmount = 6'000'00;
  MemberBlocks = blocks;
  MemberCount = 3;
  HasFamilyMembers = 1;
  CoupleFlag = 1;
  for (int p = 0; p < 2; ++p) PersonSlots[p].coupleCategory = 2;

  struct Case {
    int64_t income0, income1;
    int32_t counter;  // the slot that counts
  };
  const Case cases[] = {{30'000'00, 50'000'00, 1}, {50'000'00, 30'000'00, 0}, {40'000'00, 40'000'00, 0}};
  for (const Case& c : cases) {
    PersonSlots[0].results[kResNetIncomeFloored0] = c.income0;
    PersonSlots[1].results[kResNetIncomeFloored0] = c.income1;
    for (int32_t slot = 0; slot < 2; ++slot) {
      SelectPerson(slot);
      int64_t tax = 0;
      const auto pages = PagesOf([&] { CalcOntarioTax(&tax, 1.0, 0, kEfile); });
      const auto& n = pages.count("") ? pages.at("").numbers : std::map<uint16_t, int32_t>{};
      const bool counts = slot == c.counter;
      EXPECT_EQ(n.count(6269) ? n.at(6269) : 0, counts ? 2 : 0) << c.income0 << " slot " << slot;
      EXPECT_EQ(n.count(6097) ? n.at(6097) : 0, counts ? 1 : 0) << c.income0 << " slot " << slot;
    }
  }
}

// Labour-sponsored shares of 10,000.00 (code 1) give 15% = 1,500.00,
// capped at 750.00; codes 3 and 4 of 6,000.00 add 5% = 300.00, capped at
// 250.00.  An additive override of 100.00 on line 6275 counts once: 850.00.
TEST_F(OntarioTax, LabourSponsoredCreditsAndTheirOverrideCountOnce) {
  const std::string entry = Section(76, StreamItem(14284, "6") + StreamItem(13609, "10000.00 1") +
                                            StreamItem(13609, "4000.00 3") + StreamItem(13609, "2000.00 4"));
  Give(0, entry + Override("100.00", -57275), {{76, 1}});
  CurResults[kLine400] = 90'000'00;
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcOntarioTax(&tax, 1.0, 0, kEfile); });
  const auto& a = pages.at("").amounts;
  EXPECT_EQ(a.at(6275), 850'00);
  EXPECT_EQ(a.at(6276), 250'00);

  int64_t without = 0;
  Give(0, entry, {{76, 1}});
  CalcOntarioTax(&without, 1.0, 0, 0);
  EXPECT_EQ(without - tax, 850'00 - 750'00);
}

// Without an ordinary labour-sponsored credit (only code 3 shares) the
// additional credit is 0 too; the warning about a spouse living apart who
// is not resident still follows the first Ontario entry.
TEST_F(OntarioTax, NoAdditionalCreditWithoutTheOrdinaryOne) {
  Give(0,
       Section(76, StreamItem(14284, "6") + StreamItem(13519, "1") + StreamItem(13609, "6000.00 3")),
       {{76, 1}});
  CurrentRecord().SpouseNonResidentMark = 1;
  CurResults[kLine400] = 90'000'00;
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcOntarioTax(&tax, 1.0, 0, kEfile); });
  const auto& a = pages.count("") ? pages.at("").amounts : std::map<uint16_t, int64_t>{};
  EXPECT_EQ(a.count(6275), 0u);
  EXPECT_EQ(a.count(6276), 0u);
  EXPECT_EQ(CurrentRecord().WarningCounters[kWarnIndicatedSpouseNotCanadianResident], 1);
}

// A person without a credit section has no labour-sponsored credits and
// keeps the warning about a spouse living apart as it was; with an Ontario
// entry the warning follows the entry.
TEST_F(OntarioTax, TheCreditSectionIsWalkedOnlyWhenThere) {
  for (const bool entry : {false, true}) {
    if (entry) {
      Give(0, Section(76, StreamItem(14284, "6") + StreamItem(13519, "0") + StreamItem(13609, "10000.00 1")),
           {{76, 1}});
    } else {
      Give(0, "");
    }
    CurrentRecord().SpouseNonResidentMark = 1;
    CurrentRecord().WarningCounters[kWarnIndicatedSpouseNotCanadianResident] = 1;
    CurResults[kLine400] = 90'000'00;
    int64_t tax = 0;
    const auto pages = PagesOf([&] { CalcOntarioTax(&tax, 1.0, 0, kEfile); });
    const auto& a = pages.count("") ? pages.at("").amounts : std::map<uint16_t, int64_t>{};
    EXPECT_EQ(a.count(6275), entry ? 1u : 0u) << entry;
    EXPECT_EQ(CurrentRecord().WarningCounters[kWarnIndicatedSpouseNotCanadianResident], entry ? 0 : 1) << entry;
    EXPECT_EQ(CurrentPerson, 0);
  }
}

// The employee ownership credit of the year is loaded once a round; its
// additive override of 100.00 applies to a copy at every call, so three
// calls use 1,100.00 each and leave the entry at 1,000.00.
TEST_F(OntarioTax, EmployeeOwnershipOverrideAppliesToACopy) {
  Give(0, Override("100.00", -57280));
  CurResults[kLine400] = 90'000'00;
  CurResults[kResOntarioEmployeeOwnershipCredit] = 1'000'00;
  for (int call = 0; call < 3; ++call) {
    int64_t tax = 0;
    CalcOntarioTax(&tax, 1.0, 0, 0);
    EXPECT_EQ(CurResults[kResOntarioEmployeeOwnershipCredit1028], 1'100'00) << call;
    EXPECT_EQ(CurResults[kResOntarioEmployeeOwnershipCredit], 1'000'00) << call;
  }
}

}  // namespace
