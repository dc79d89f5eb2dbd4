// The child benefit estimates: the annual total (result 831), the figure of
// result 1053, page N51 and page N62.
//
// Expected amounts are computed by hand from the benefit year July 2006 to
// June 2007 that follows the 2005 tax year: basic benefit 1,255 a child and
// year, 88 for each child after the second, 249 for each child under 7;
// reduced by 2% (one child) or 4% (two or more) of the family net income
// above 36,378; national child benefit supplement 1,945 / 1,720 / 1,637 for
// the first / second / each further child, reduced by 12.2% / 23% / 33.3%
// of the income above 20,435; child disability benefit 2,000 a child,
// reduced by the supplement's rates on the income above 36,378.  A yearly
// amount over n months is n x amount / 12 in cents with the division
// truncated; a yearly rate over n months is applied as n x rate / 12 and
// rounded to the cent.  Alberta's basic benefit by age (1,071 under 7,
// 1,143 for 7 to 11, 1,279 for 12 to 15, 1,355 for 16 and 17) is the
// engine's own table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "clientdata/personkey.h"
#include "federal/benefitestimates.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

constexpr uint32_t kQuebec = 1;
constexpr uint32_t kAlberta = 9;
constexpr uint32_t kOntario = 6;

struct Page {
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, int32_t> numbers;
  std::vector<std::string> texts;
  std::vector<uint16_t> groups;
  bool Has(uint16_t field) const { return amounts.count(field) != 0; }
  int64_t At(uint16_t field) const {
    auto it = amounts.find(field);
    return it == amounts.end() ? -1 : it->second;
  }
  bool HasGroup(uint16_t g) const {
    for (uint16_t x : groups)
      if (x == g) return true;
    return false;
  }
};

std::map<std::string, Page> ReadPages(const std::string& bytes) {
  std::string error;
  std::map<std::string, Page> pages;
  Page* page = nullptr;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) page = &pages[r.page];
    if (page == nullptr) continue;
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) page->amounts[r.field] = r.amount;
    if (r.tag == kTagSmallNumber) page->numbers[r.field] = r.number;
    if (r.tag == kTagText) page->texts.push_back(r.text);
    if (r.tag == kTagGroupStart) page->groups.push_back(r.number);
  }
  EXPECT_EQ(error, "");
  return pages;
}

class BenefitEstimates : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    std::memset(blocks_, 0, sizeof blocks_);
    MemberBlocks = blocks_;
    MemberCount = 0;
    Province(kOntario);
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    OutputTest::TearDown();
  }
  void Province(uint32_t code) {
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = code;
    PersonSlots[1].IdNumbers[kIdValueProvResidence] = code;
  }
  MemberBlock& Child(const char* birth, int32_t relationship = 3) {
    MemberBlock& b = blocks_[MemberCount++];
    b.Relationship = relationship;
    std::snprintf(b.birthDate, sizeof b.birthDate, "%s", birth);
    std::snprintf(b.firstName, sizeof b.firstName, "%s", "Kid");
    return b;
  }
  // The family's net income for benefits, all the applicant's.
  void FamilyIncome(int64_t cents) { PersonSlots[0].results[kResNetIncomeFloored0] = cents; }
  std::map<std::string, Page> Run() {
    if (PersonSlots[CurrentPerson].printQueueSlot < 0) {
      EXPECT_GE(OpenQueue(), 0);
      SelectPerson(CurrentPerson);
    }
    return ReadPages(Written([] { outBenefitEstimates(); }));
  }
  int64_t R(int32_t slot, int entry) const { return PersonSlots[slot].results[entry]; }

  MemberBlock blocks_[4];
};

TEST_F(BenefitEstimates, OneChildUnderSevenAtThirtyThousand) {
  // One child under 7 all year, family income 30,000, no child care.
  //   basic 12 x 1,255 / 12 = 1,255.00; young 12 x 249 / 12 = 249.00;
  //   income below 36,378: no reduction; BN = 1,504.00.
  //   supplement 1,945.00 less 12.2% x (30,000 - 20,435 = 9,565) = 1,166.93:
  //   NN = 778.07.  T = 1,504.00 + 778.07 = 2,282.07.
  // Each month: 125,500 / 12 = 104.58 + the young share 249.00 / 12 =
  // 20.75, and 194,500 / 12 = 162.08 less 956,500 x 0.122 / 12 = 97.24:
  // 125.33 + 64.84 = 190.17.
  Child("15-06-2003");
  FamilyIncome(30'000'00);
  const auto pages = Run();
  EXPECT_EQ(R(0, kResAnnualChildBenefitEstimate), 2'282'07);
  EXPECT_EQ(R(0, kResChildBenefitSupplement), 2'282'07);  // 1,945 - 1,166.93 + 1,504
  ASSERT_EQ(pages.count("N51"), 1u);
  EXPECT_EQ(pages.count("N62"), 0u);  // no child care
  const Page& p = pages.at("N51");
  EXPECT_EQ(p.At(50), 30'000'00);
  EXPECT_EQ(p.At(70), 30'000'00);
  EXPECT_EQ(p.At(101), 1'255'00);
  EXPECT_EQ(p.At(103), 249'00);
  EXPECT_EQ(p.At(106), 1'504'00);
  EXPECT_EQ(p.At(111), 1'504'00);
  EXPECT_EQ(p.At(109), 0);  // I2, written even when 0
  EXPECT_EQ(p.At(115), 1'945'00);
  EXPECT_EQ(p.At(118), 9'565'00);
  EXPECT_EQ(p.At(132), 1'166'93);
  EXPECT_EQ(p.At(120), 778'07);
  EXPECT_EQ(p.At(121), 2'282'07);
  EXPECT_FALSE(p.Has(9003));
  for (uint16_t f = 401; f <= 412; ++f) EXPECT_EQ(p.At(f), 190'17) << f;
  EXPECT_EQ(p.numbers.at(157), 12);
  EXPECT_EQ(p.numbers.at(158), 12);
  EXPECT_EQ(p.numbers.at(57), 12);
  EXPECT_EQ(KeyWord(PersonSlots[0].keyArea, kKeyN51PageCount), 1);
}

TEST_F(BenefitEstimates, AgeByBenefitMonth) {
  // Family income 20,000: below both thresholds, nothing is reduced.
  // A = 2005 x 12 - birth month - birth year x 12 + 18; the age in month m
  // is (A + m) / 12, and a negative A + m is a child not yet born.
  struct Case {
    const char* birth;
    int32_t under7, under18;
    int64_t total;
    uint16_t firstPaid, lastPaid;  // fields of the months paid
  } cases[] = {
      // A = 80: 6 in months 0 to 3, 7 from month 4.  1,255 + 4 x 249 / 12
      // = 83.00 + 1,945 = 3,283.00.
      {"15-10-1999", 4, 12, 3'283'00, 401, 412},
      // A = 87: 7 from month 0.  1,255 + 1,945.
      {"15-03-1999", 0, 12, 3'200'00, 401, 412},
      // A = 214: 17 in months 0 and 1, 18 from month 2: 2/12 of the year.
      // 2 x 125,500 / 12 = 209.16 + 2 x 194,500 / 12 = 324.16 = 533.32;
      // each month 104.58 + 162.08 = 266.66.
      {"15-08-1988", 0, 2, 533'32, 401, 402},
      // Born in April 2007 (A = -10): months 10 and 11, under 7.
      // 209.16 + 2 x 249 / 12 = 41.50 + 324.16 = 574.82.
      {"15-04-2007", 2, 2, 574'82, 411, 412},
      // A date that cannot be read gives year 0: far too old, no month.
      {"31-02-20x5", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birth);
    ClearOutputSlots();
    PersonSlots[0].printQueueSlot = -1;
    std::memset(blocks_, 0, sizeof blocks_);
    MemberCount = 0;
    Child(c.birth);
    FamilyIncome(20'000'00);
    const auto pages = Run();
    EXPECT_EQ(R(0, kResAnnualChildBenefitEstimate), c.total);
    const Page& p = pages.at("N51");
    EXPECT_EQ(p.numbers.count(57) ? p.numbers.at(57) : 0, c.under7);
    EXPECT_EQ(p.numbers.count(58) ? p.numbers.at(58) : 0, c.under18);
    EXPECT_EQ(p.numbers.at(157), c.under7);
    for (uint16_t f = 401; f <= 412; ++f) {
      EXPECT_EQ(p.Has(f), c.firstPaid != 0 && f >= c.firstPaid && f <= c.lastPaid) << f;
    }
    EXPECT_EQ(p.HasGroup(1007), c.total != 0);
  }
}

TEST_F(BenefitEstimates, OnlyBenefitChildrenCountForEverySupplement) {
  // A child of 10 counts; an excluded child under 7 with the disability
  // flag and a non-child member under 7 with the flag add nothing: no
  // young-child supplement, no disability benefit.  Income 20,000: T =
  // 1,255 + 1,945 = 3,200.00, each month 104.58 + 162.08 = 266.66.
  Child("15-06-1995");
  MemberBlock& excluded = Child("15-06-2003");
  excluded.ChildBenefitExclusion = 1;
  excluded.FedDisabilityFlag = 1;
  MemberBlock& other = Child("15-06-2003", 10);
  other.FedDisabilityFlag = 1;
  FamilyIncome(20'000'00);
  const auto pages = Run();
  EXPECT_EQ(R(0, kResAnnualChildBenefitEstimate), 3'200'00);
  const Page& p = pages.at("N51");
  EXPECT_EQ(p.numbers.at(157), 0);   // no month under 7
  EXPECT_EQ(p.numbers.at(158), 12);  // one child, twelve months
  EXPECT_FALSE(p.Has(103));
  EXPECT_FALSE(p.Has(9003));
  EXPECT_EQ(p.texts.size(), 2u);  // name and birth date of the one child
  for (uint16_t f = 401; f <= 412; ++f) EXPECT_EQ(p.At(f), 266'66) << f;
}

TEST_F(BenefitEstimates, DisabledChildAboveTheThreshold) {
  // One disabled child under 7, family income 40,000: I2 = 3,622.00,
  // I1 = 19,565.00.
  //   Disability: R = 12.2% x 3,622 = 441.88; a month's twelfth 36.82, twelve
  //   of them 441.84; DN = 2,000 - 441.84 = 1,558.16.
  //   Basic: 1,255 + 249 = 1,504 less 2% x 3,622 = 72.44: 1,431.56.
  //   Supplement: 1,945 less 12.2% x 19,565 = 2,386.93: 0.
  //   T = 1,558.16 + 1,431.56 = 2,989.72.
  // A month: (2,000 - 441.88) / 12 = 129.84, basic 104.58 + 20.75 less
  // 3,622 x 0.02 / 12 = 6.04: 119.29; 249.13.
  MemberBlock& b = Child("15-06-2003");
  b.FedDisabilityFlag = 1;
  FamilyIncome(40'000'00);
  const auto pages = Run();
  EXPECT_EQ(R(0, kResAnnualChildBenefitEstimate), 2'989'72);
  const Page& p = pages.at("N51");
  EXPECT_EQ(p.At(9003), 1);
  EXPECT_EQ(p.At(9021), 2'000'00);
  EXPECT_EQ(p.numbers.at(9252), 12);
  EXPECT_EQ(p.numbers.at(9255), 0);
  EXPECT_EQ(p.At(9253), 441'84);
  EXPECT_EQ(p.At(9026), 1'558'16);
  EXPECT_EQ(p.At(120), 0);
  EXPECT_EQ(p.At(401), 249'13);
}

TEST_F(BenefitEstimates, AlbertaBandsReplaceTheBasicAmount) {
  // A child of 3 and a child of 14, family income 30,000 (I2 = 0, I1 =
  // 9,565): supplement 1,945 + 1,720 = 3,665 less 23% x 9,565 = 2,199.95:
  // 1,465.05.  Young 249.
  //   Alberta: 1,071 + 1,279 + 249 = 2,599; T = 4,064.05.
  //   Elsewhere: 2 x 1,255 + 249 = 2,759; T = 4,224.05.
  struct Case {
    uint32_t province;
    int64_t total;
  } cases[] = {{kAlberta, 4'064'05}, {kOntario, 4'224'05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.province);
    ClearOutputSlots();
    PersonSlots[0].printQueueSlot = -1;
    std::memset(blocks_, 0, sizeof blocks_);
    MemberCount = 0;
    Province(c.province);
    Child("15-06-2003");
    Child("15-06-1992");
    FamilyIncome(30'000'00);
    const auto pages = Run();
    EXPECT_EQ(R(0, kResAnnualChildBenefitEstimate), c.total);
    const Page& p = pages.at("N51");
    EXPECT_EQ(p.At(134), 2'199'95);
    if (c.province == kAlberta) {
      EXPECT_TRUE(p.HasGroup(8002));
      EXPECT_FALSE(p.HasGroup(1002));
      EXPECT_EQ(p.At(801), 1'071'00);
      EXPECT_EQ(p.At(803), 1'279'00);
      EXPECT_FALSE(p.Has(101));
    } else {
      EXPECT_FALSE(p.HasGroup(8002));
      EXPECT_EQ(p.At(101), 2'510'00);
    }
  }
}

TEST_F(BenefitEstimates, EmigrantKeepsResultsButGetsPageN62) {
  // Left in 2005: no N51 and results 831 and 1053 keep their values.  Child
  // care 1,000 with a child under 7 still gives N62: E = 25% = 250.00,
  // min(249.00, 250.00); no spouse, taxable income 0: federal 15%, and
  // Alberta's row (no brackets) adds nothing: 150.00 saved.
  Province(kAlberta);
  PersonSlots[0].IdTexts[20] = "15-08-2005";
  Child("15-06-2003");
  FamilyIncome(30'000'00);
  PersonSlots[0].results[kLine214ChildCare] = 1'000'00;
  PersonSlots[0].results[kResAnnualChildBenefitEstimate] = 123'45;
  PersonSlots[0].results[kResChildBenefitSupplement] = 67'89;
  const auto pages = Run();
  EXPECT_EQ(pages.count("N51"), 0u);
  EXPECT_EQ(R(0, kResAnnualChildBenefitEstimate), 123'45);
  EXPECT_EQ(R(0, kResChildBenefitSupplement), 67'89);
  EXPECT_EQ(KeyWord(PersonSlots[0].keyArea, kKeyN51PageCount), 0);
  ASSERT_EQ(pages.count("N62"), 1u);
  const Page& p = pages.at("N62");
  EXPECT_EQ(p.At(1103), 249'00);
  EXPECT_EQ(p.At(1104), 250'00);
  EXPECT_EQ(p.At(1105), 249'00);
  EXPECT_EQ(p.At(1107), 15);
  EXPECT_EQ(p.At(1108), 150'00);
  EXPECT_FALSE(p.Has(1109));
  EXPECT_EQ(p.At(1110), 150'00);
}

TEST_F(BenefitEstimates, MarginalRateOfPageN62) {
  // The spouse's taxable income gives the rate; income on a bracket bound
  // takes the rate above it.  Child care 1,000:
  //   35,595.00 in Quebec: 22%, S = 220.00, abatement 16.5% = 36.30, 183.70;
  //   35,594.99 in Ontario: 15% + Ontario's 9.15% (above its 34,010
  //   bound) = 24.15%, shown as 24 hundredths; S = 241.50.
  struct Case {
    uint32_t province;
    int64_t spouseTaxable;
    int64_t ratePercent, saved, abatement;
  } cases[] = {{kQuebec, 35'595'00, 22, 220'00, 36'30}, {kOntario, 35'594'99, 24, 241'50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.province);
    ClearOutputSlots();
    PersonSlots[0].printQueueSlot = -1;
    std::memset(blocks_, 0, sizeof blocks_);
    MemberCount = 0;
    CoupleFlag = 1;
    Province(c.province);
    Child("15-06-2003");
    FamilyIncome(30'000'00);
    PersonSlots[0].results[kLine214ChildCare] = 1'000'00;
    PersonSlots[1].results[kLine260TaxableIncome] = c.spouseTaxable;
    SelectPerson(0);
    const auto pages = Run();
    EXPECT_EQ(CurrentPerson, 0);
    const Page& p = pages.at("N62");
    EXPECT_EQ(p.At(1107), c.ratePercent);
    EXPECT_EQ(p.At(1108), c.saved);
    EXPECT_EQ(p.Has(1109) ? p.At(1109) : 0, c.abatement);
    EXPECT_EQ(p.At(1110), c.saved - c.abatement);
  }
}

TEST_F(BenefitEstimates, SpouseRecipientStaysSelected) {
  // The spouse receives the benefits: the applicant's income is read with
  // the applicant selected, and the spouse is selected again afterwards.
  // Family income 20,000 + 10,000 = 30,000: T = 2,282.07 as above.
  CoupleFlag = 1;
  Child("15-06-2003");
  PersonSlots[0].results[kResNetIncomeFloored0] = 20'000'00;
  PersonSlots[1].results[kResNetIncomeFloored0] = 10'000'00;
  ReturnJurisdiction = 0;
  SelectPerson(1);
  const auto pages = Run();
  EXPECT_EQ(CurrentPerson, 1);
  EXPECT_EQ(ReturnJurisdiction, 0);
  EXPECT_EQ(R(1, kResAnnualChildBenefitEstimate), 2'282'07);
  EXPECT_EQ(R(0, kResAnnualChildBenefitEstimate), 0);
  const Page& p = pages.at("N51");
  EXPECT_EQ(p.At(60), 20'000'00);  // the other person's
  EXPECT_EQ(p.At(50), 10'000'00);  // the recipient's own
  EXPECT_EQ(p.At(70), 30'000'00);
}

TEST_F(BenefitEstimates, NonResidentAndNoChildren) {
  // A non-resident: nothing at all, results kept.
  PersonSlots[0].ResidencyFlags = 0x01;
  PersonSlots[0].results[kResAnnualChildBenefitEstimate] = 50'00;
  Child("15-06-2003");
  auto pages = Run();
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(R(0, kResAnnualChildBenefitEstimate), 50'00);
  EXPECT_EQ(CurrentPerson, 0);

  // Only a member of another relationship: zero counts, T = 0, no monthly
  // group; result 831 is set to 0.
  PersonSlots[0].ResidencyFlags = 0;
  blocks_[0].Relationship = 10;
  FamilyIncome(30'000'00);
  pages = Run();
  EXPECT_EQ(R(0, kResAnnualChildBenefitEstimate), 0);
  const Page& p = pages.at("N51");
  EXPECT_EQ(p.numbers.at(157), 0);
  EXPECT_EQ(p.numbers.at(158), 0);
  EXPECT_EQ(p.At(107), 30'000'00);
  EXPECT_EQ(p.At(111), 0);
  EXPECT_FALSE(p.HasGroup(1005));
  EXPECT_FALSE(p.HasGroup(1007));
}

}  // namespace
