// Adoption expenses (T1 line 313, the Quebec adoption credit) and the
// Quebec infertility treatment credit, shared between the spouses.
// Figures of 2005: federal adoption expenses at most 10,000.00 a child
// (none in 2004); Quebec credits 30% of the expenses, at most 6,000.00.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/adoption.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr uint16_t kAdoption = 13835;
constexpr uint16_t kExpensesA = 13836;
constexpr uint16_t kShareQueCredit = 13837;
constexpr uint16_t kShareFedExpense = 14719;
constexpr uint16_t kExpensesInf = 14299;
constexpr uint16_t kShareCrInf = 14300;

// An adopted child with expenses given as "amount code" texts.
std::string Child(const char* name, std::initializer_list<const char*> expenses, const char* fedShare = nullptr,
                  const char* queShare = nullptr) {
  std::string items = StreamItem(kAdoption, name);
  for (const char* e : expenses) items += StreamItem(kExpensesA, e);
  if (fedShare) items += StreamItem(kShareFedExpense, fedShare);
  if (queShare) items += StreamItem(kShareQueCredit, queShare);
  return SectionInstance(13, items);
}

std::string Infertility(std::initializer_list<const char*> expenses, const char* share = nullptr) {
  std::string items;
  for (const char* e : expenses) items += StreamItem(kExpensesInf, e);
  if (share) items += StreamItem(kShareCrInf, share);
  return SectionInstance(153, items);
}

// The pages of written print records: code, first header byte, amounts.
struct DecodedPage {
  std::string code;
  int header;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, std::string> texts;
};
std::vector<DecodedPage> DecodePages(const std::string& bytes) {
  std::string error;
  const auto records = testsupport::DecodeRecords(bytes, &error);
  EXPECT_TRUE(error.empty()) << error;
  std::vector<DecodedPage> pages;
  for (const auto& r : records) {
    if (r.tag == kTagPageStart)
      pages.push_back({r.page, r.instance1, {}, {}});
    else if (!pages.empty() && (r.tag == kTagAmount32 || r.tag == kTagAmount64))
      pages.back().amounts[r.field] = r.amount;
    else if (!pages.empty() && r.tag == kTagText)
      pages.back().texts[r.field] = r.text;
  }
  return pages;
}

class Adoption : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    FreeApplicantStream();
    FreeSpouseStream();
    TaxYear = 2005;
    InitYearParameters(2005);
    OutputTest::TearDown();
  }
  // The applicant's sections, and for a couple (spouse not null) the
  // spouse's, who live together.
  void Give(const std::string& applicant, int applicantSections, const std::string* spouse = nullptr,
            int spouseSections = 0) {
    SetApplicantStream(applicant);
    PersonSlots[0].sectionCounts[13] = static_cast<uint8_t>(applicantSections & 1);
    PersonSlots[0].sectionCounts[153] = static_cast<uint8_t>((applicantSections >> 1) & 1);
    if (spouse) {
      FreeSpouseStream();
      FamilyTable[1].stream = nullptr;
      testsupport::SetEntryStream(FamilyTable[1], StreamItem(100, "8") + *spouse);
      PersonSlots[1].pPersDBRec = &FamilyTable[1];
      PersonSlots[1].sectionCounts[13] = static_cast<uint8_t>(spouseSections & 1);
      PersonSlots[1].sectionCounts[153] = static_cast<uint8_t>((spouseSections >> 1) & 1);
      CoupleFlag = 1;
      for (int s = 0; s < 2; ++s) PersonSlots[s].coupleCategory = 2;
    }
    for (int s = 0; s < 2; ++s) {
      PersonSlots[s].ProrationFactor1 = 1.0;
      PersonSlots[s].ProrationFactor2 = 1.0;
    }
    PersonSlots[0].IdTexts[kIdTextFirstName] = "Marc";
    PersonSlots[0].IdTexts[kIdTextLastName] = "Tremblay";
    PersonSlots[0].IdTexts[kIdTextSin] = "130 692 544";
    PersonSlots[1].IdTexts[kIdTextFirstName] = "Julie";
    PersonSlots[1].IdTexts[kIdTextLastName] = "Roy";
    PersonSlots[1].IdTexts[kIdTextSin] = "123 456 782";
    SelectPerson(0);
  }
  void FreeSpouseStream() {
    if (FamilyTable[1].stream != stream_) std::free(FamilyTable[1].stream);
    FamilyTable[1].stream = stream_;
  }
  // Runs the calculation call for slot on the return of jurisdiction.
  void Calc(int32_t slot, int32_t jurisdiction) {
    SelectPerson(slot);
    ReturnJurisdiction = jurisdiction;
    CalcAdoptionExpenses(0);
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  int64_t& R(int32_t slot, int e) { return PersonSlots[slot].results[e]; }
};

TEST(SharedAmount, OwnerKeepsWhatIsNotGivenAway) {
  struct Case {
    int64_t amount, share, owner, other;
  } cases[] = {
      {10'000'00, 4'000'00, 6'000'00, 4'000'00},
      {10'000'00, 0, 10'000'00, 0},
      {10'000'00, 12'000'00, 0, 10'000'00},  // a share above the amount takes it all
      {10'000'00, -500'00, 10'000'00, 0},    // a negative share gives nothing away
      {0, 4'000'00, 0, 0},
  };
  for (const Case& c : cases) {
    const SharedParts p = SplitSharedAmount(c.amount, c.share);
    EXPECT_EQ(p.owner, c.owner) << c.amount << " " << c.share;
    EXPECT_EQ(p.other, c.other) << c.amount << " " << c.share;
  }
}

// One child of the applicant, alone.  Federal C = min(E, 10,000.00);
// Quebec C = min(30% x E, 6,000.00).
TEST_F(Adoption, OneChildOfAPersonAlone) {
  struct Case {
    const char* name;
    std::string child;
    int32_t year;
    int64_t line313, queCredit, queExpenses;
  } cases[] = {
      // E 8,000.00: line 313 8,000.00; Quebec 30% = 2,400.00.
      {"below both caps", Child("Anna", {"5000.00 1", "3000.00 4"}), 2005, 8'000'00, 2'400'00, 8'000'00},
      // E 12,000.00 of two codes: 10,000.00; 30% = 3,600.00.
      {"above the federal cap", Child("Anna", {"9000.00 1", "3000.00 13"}), 2005, 10'000'00, 3'600'00, 12'000'00},
      // E 25,000.00: Quebec 7,500.00 capped at 6,000.00.
      {"above the Quebec cap", Child("Anna", {"25000.00 2"}), 2005, 10'000'00, 6'000'00, 25'000'00},
      // 2004: no federal amount yet.
      {"2004", Child("Anna", {"12000.00 1"}), 2004, 0, 3'600'00, 12'000'00},
      // A share given to a spouse who is not part of the request still
      // leaves the owner only the rest: 10,000.00 - 4,000.00.
      {"share without a spouse", Child("Anna", {"12000.00 1"}, "4000.00", "1000.00"), 2005, 6'000'00, 2'600'00,
       12'000'00},
      // Negative expenses claim nothing.
      {"negative total", Child("Anna", {"-500.00 1"}), 2005, 0, 0, -500'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaxYear = c.year;
    InitYearParameters(c.year);
    Give(c.child, 1);
    Calc(0, 0);
    Calc(0, 1);
    EXPECT_EQ(R(0, kLine313AdoptionExpenses), c.line313);
    EXPECT_EQ(R(0, kResQueAdoptionCredit), c.queCredit);
    EXPECT_EQ(R(0, kResQueAdoptionExpenses), c.queExpenses);
  }
}

// E 12,000.00 with 4,000.00 given to the spouse: C 10,000.00, the owner
// keeps 6,000.00 and the spouse gets 4,000.00; the spouse's own child of
// 3,000.00, 1,000.00 given back.  Applicant 6,000.00 + 1,000.00 =
// 7,000.00; spouse 4,000.00 + 2,000.00 = 6,000.00.
TEST_F(Adoption, ChildrenOfBothSpousesAreShared) {
  const std::string spouse = Child("Ben", {"3000.00 1"}, "1000.00");
  Give(Child("Anna", {"12000.00 1"}, "4000.00"), 1, &spouse, 1);
  Calc(0, 0);
  Calc(1, 0);
  EXPECT_EQ(R(0, kLine313AdoptionExpenses), 7'000'00);
  EXPECT_EQ(R(1, kLine313AdoptionExpenses), 6'000'00);
}

// A part-year return prorates the amount once, however often the pass
// repeats: 10,000.00 x 0.5 = 5,000.00; the residency test failed clears it.
TEST_F(Adoption, ProrationAppliesOnceOverRepeats) {
  Give(Child("Anna", {"12000.00 1"}), 1);
  PersonSlots[0].ProrationFactor1 = 0.5;
  for (int repeat = 1; repeat <= 3; ++repeat) {
    Calc(0, 0);
    Calc(0, 1);  // the Quebec call leaves the federal amount alone
    EXPECT_EQ(R(0, kLine313AdoptionExpenses), 5'000'00) << repeat;
  }
  PersonSlots[0].ResidencyFlags = 0x01;
  Calc(0, 0);
  EXPECT_EQ(R(0, kLine313AdoptionExpenses), 0);
}

TEST_F(Adoption, BankruptcyReturnTypes) {
  for (uint32_t type : {0u, 1u, 2u, 3u}) {
    Give(Child("Anna", {"1000.00 1"}), 1);
    PersonSlots[0].IdNumbers[kIdValueBankruptcy] = type;
    Calc(0, 0);
    EXPECT_EQ(R(0, kLine313AdoptionExpenses), type == 0 || type == 2 ? 1'000'00 : 0) << type;
  }
}

// The page of each child in the applicant's output: its own child with
// 6,000.00 left to the applicant (page counted), the spouse's child with
// 1,000.00 given by the spouse to the applicant.
TEST_F(Adoption, PagesShowEachChildWithBothParts) {
  const std::string spouse = Child("Ben", {"3000.00 1"}, "1000.00");
  Give(Child("Anna Marie", {"9000.00 1", "3000.00 13"}, "4000.00"), 1, &spouse, 1);
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = DecodePages(Written([] { CalcAdoptionExpenses(kAdoptionWritePages); }));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].code, "SC2");
  EXPECT_EQ(pages[0].header, 0);
  EXPECT_EQ(pages[1].header, 0);
  EXPECT_EQ(pages[0].texts.at(23), "Anna Marie");
  EXPECT_EQ(pages[0].texts.at(15), "Roy, Julie");
  EXPECT_EQ(pages[0].texts.at(16), "123 456 782");
  const std::map<uint16_t, int64_t> anna = {{1, 9'000'00}, {13, 3'000'00}, {8, 12'000'00},
                                            {9, 10'000'00}, {10, 4'000'00}, {11, 6'000'00}};
  EXPECT_EQ(pages[0].amounts, anna);
  EXPECT_EQ(pages[1].texts.at(23), "Ben");
  const std::map<uint16_t, int64_t> ben = {{1, 3'000'00}, {8, 3'000'00}, {9, 3'000'00}, {10, 2'000'00}, {11, 1'000'00}};
  EXPECT_EQ(pages[1].amounts, ben);
  EXPECT_EQ(PersonSlots[0].AdoptionPageCount[0], 2u);
}

// K = min(30% x (P8 + ... + P12), 6,000.00); other codes are left out.
TEST_F(Adoption, InfertilityCredit) {
  struct Case {
    const char* name;
    std::string section;
    bool couple;
    int64_t credit, mine, spouse;
  } cases[] = {
      // 1,000.00 + 500.00 of code 8: 1,500.00 x 30% = 450.00.
      {"two entries of code 8", Infertility({"1000.00 8", "500.00 8"}), false, 450'00, 450'00, 0},
      // 25,000.00 x 30% = 7,500.00, capped at 6,000.00.
      {"capped", Infertility({"25000.00 10"}), false, 6'000'00, 6'000'00, 0},
      // Code 3 is not an infertility expense: 1,000.00 x 30% = 300.00.
      {"other code left out", Infertility({"1000.00 12", "700.00 3"}), false, 300'00, 300'00, 0},
      // 2,000.00 x 30% = 600.00, 200.00 given to the spouse.
      {"shared", Infertility({"2000.00 9"}, "200.00"), true, 600'00, 400'00, 200'00},
      // A share above the credit gives all of it.
      {"share above the credit", Infertility({"2000.00 9"}, "900.00"), true, 600'00, 0, 600'00},
      // A spouse filing apart claims the share given: the person keeps
      // 600.00 - 200.00.
      {"share without a spouse", Infertility({"2000.00 9"}, "200.00"), false, 600'00, 400'00, 0},
      // A negative share gives nothing away.
      {"negative share", Infertility({"2000.00 9"}, "-200.00"), true, 600'00, 600'00, 0},
  };
  ASSERT_GE(OpenQueue(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string none;
    if (c.couple)
      Give(c.section, 2, &none, 0);
    else
      Give(c.section, 2);
    R(0, kResQueInfertilityCredit) = 0;
    R(1, kResQueInfertilityCredit) = 0;
    const auto pages = DecodePages(Written([] { CalcInfertilityCredit(); }));
    EXPECT_EQ(R(0, kResQueInfertilityCredit), c.mine);
    EXPECT_EQ(R(1, kResQueInfertilityCredit), c.spouse);
    EXPECT_EQ(CurrentPerson, 0);
    // The applicant's page: its part under 7 (marked 1 in the header when
    // there is none), the part given away under 6, the credit under 5.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].code, "A88");
    EXPECT_EQ(pages[0].header, c.mine > 0 ? 0 : 1);
    EXPECT_EQ(pages[0].amounts.count(7) ? pages[0].amounts.at(7) : 0, c.mine);
    EXPECT_EQ(pages[0].amounts.count(6) ? pages[0].amounts.at(6) : 0, c.credit - c.mine);
    EXPECT_EQ(pages[0].amounts.at(5), c.credit);
    CoupleFlag = 0;
  }
}

}  // namespace
