// The Quebec drug-insurance premium (form 31000, TP-1 line 447) of a person
// set up by hand.  Expectations by hand from this system's 2005 (and 2004)
// figures: exemption threshold 12,490.00 without spouse (2004: 12,240.00),
// first bracket 5,000.00 at 5.26% (4.95%), above it 7.91% (7.44%) plus
// 263.00 (247.50), cap 521.00 (494.00); yearly maximum 507.50 (477.00)
// less 41.17 (38.33) per exempt month of January to June and 43.42 (41.17)
// per exempt month of July to December.  The official 2005 maximum is
// 538.00; the system's figures are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/codelists.h"
#include "common/settings.h"
#include "quebec/queforms.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

using fedpage::Section;
using fedpage::StreamItem;

constexpr int64_t kUntouched = 123;

// A section-93 entry: "Drug-Insur", then "Months" and "Situation" values.
std::string Drug(const char* situation, std::vector<const char*> months = {}, std::vector<const char*> reasons = {}) {
  std::string items = StreamItem(13413, situation);
  for (const char* m : months) items += StreamItem(13416, m);
  for (const char* r : reasons) items += StreamItem(13414, r);
  return Section(93, items);
}

class QueDrug : public fedpage::FedPageTest {
 protected:
  void TearDown() override {
    TaxYear = 2005;
    InitYearParameters(2005);
    FedPageTest::TearDown();
  }
  // A single full-year Quebec resident aged 40 with income for the form.
  void Single(int64_t income, const std::string& items = "", int32_t age = 40) {
    Person(items);
    P().IdNumbers[kIdValueProvResidence] = 1;
    P().age = age;
    if (items.find(StreamItem(9998, "93")) != std::string::npos) P().sectionCounts[93] = 1;
    R(kResQueFamilyCreditIncome) = income;
    R(kQueLine447) = kUntouched;
  }
  void Year(int32_t year) {
    TaxYear = year;
    InitYearParameters(year);
  }
  bool HasCode(int32_t code) {
    const CodeList& list = P().codeLists[4];
    for (uint8_t c : list.codes)
      if (c == code) return true;
    return list.summary == code;
  }
};

TEST_F(QueDrug, PremiumByIncomeAndExemptMonths) {
  const struct Case {
    const char* what;
    int32_t year;
    int64_t income;
    std::string items;
    int64_t line447;
  } cases[] = {
      // 20,000 - 12,490 = 7,510; (7,510 - 5,000) x 7.91% = 198.541 + 263.00.
      {"above the first bracket", 2005, 20'000'00, "", 461'54},
      // 15,000 - 12,490 = 2,510 x 5.26% = 132.026.
      {"first bracket", 2005, 15'000'00, "", 132'03},
      // 48,000: 2,676.34 capped at 521.00, then the yearly maximum 507.50.
      {"capped, then the yearly maximum", 2005, 48'000'00, "", 507'50},
      // January and February exempt: line 85 = 461.54 x 2/12 = 76.923,
      // 76.92; line 86 = 384.62; maximum 507.50 - 2 x 41.17 = 425.16.
      {"two exempt months", 2005, 20'000'00, Drug("13", {"1", "2"}), 384'62},
      // Months outside 1 to 12 are passed over: February only; line 85 =
      // 461.54 / 12 = 38.46, line 86 = 423.08 (maximum 466.33).
      {"months out of range", 2005, 20'000'00, Drug("13", {"0", "13", "-4", "2"}), 423'08},
      // 48,000 with January exempt: 521.00 - 43.42 = 477.58 against the
      // maximum 507.50 - 41.17 = 466.33; with July: 507.50 - 43.42 = 464.08.
      {"maximum after a January month", 2005, 48'000'00, Drug("13", {"1"}), 466'33},
      {"maximum after a July month", 2005, 48'000'00, Drug("13", {"7"}), 464'08},
      // 2004: 494.00 less 41.17 against 477.00 - 38.33 = 438.67; July:
      // 477.00 - 41.17 = 435.83.
      {"2004 January", 2004, 48'000'00, Drug("13", {"1"}), 438'67},
      {"2004 July", 2004, 48'000'00, Drug("13", {"7"}), 435'83},
      // Situation 0 names no cover: the full premium.
      {"situation 0", 2005, 20'000'00, Drug("0"), 461'54},
      // A group plan all year: code 14, nothing computed.
      {"group plan", 2005, 20'000'00, Drug("11"), kUntouched},
      // Own income at most 12,490.00: code 32.
      {"low income", 2005, 12'490'00, "", kUntouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Year(c.year);
    Single(c.income, c.items);
    outQueDrugInsurance(0);
    EXPECT_EQ(R(kQueLine447), c.line447);
  }
  Year(2005);
  Single(20'000'00, Drug("11"));
  outQueDrugInsurance(0);
  EXPECT_TRUE(HasCode(14));
  Single(12'000'00);
  outQueDrugInsurance(0);
  EXPECT_TRUE(HasCode(32));
}

TEST_F(QueDrug, SituationsOutsideTheListAreIgnored) {
  // "Drug-Insur" 23: every month exempt for the situations given.  One
  // reason (situation 1) gives code 14; situations 0, 31 and 99 name no
  // reason, so the person pays on the exempt months: line 86 = 0.
  Single(20'000'00, Drug("23", {}, {"1", "31", "99", "0"}));
  outQueDrugInsurance(0);
  EXPECT_EQ(R(kQueLine447), kUntouched);
  EXPECT_TRUE(HasCode(14));
  Single(20'000'00, Drug("23", {}, {"31", "99", "-1"}));
  outQueDrugInsurance(0);
  EXPECT_EQ(R(kQueLine447), 0);
  EXPECT_EQ(QueDrugState[0].exemptTotal, 12);
}

TEST_F(QueDrug, MonthCountOverrides) {
  // "Months" 1 and 2; line 60 (January to June) is overridden as whole
  // months.  Replaced by -3: no month, the whole premium 461.54.  Replaced
  // by 9: capped at 6; line 85 = 461.54 x 6/12 = 230.77, line 86 = 230.77,
  // below the maximum 507.50 - 6 x 41.17 = 260.48.
  const struct {
    const char* override60;
    int32_t months;
    int64_t line447;
  } cases[] = {
      {"-3.00 31060", 0, 461'54},
      {"9.00 31060", 6, 230'77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.override60);
    Single(20'000'00, StreamItem(14208, c.override60) + Drug("13", {"1", "2"}));
    outQueDrugInsurance(0);
    EXPECT_EQ(QueDrugState[0].exemptFirst, c.months);
    EXPECT_EQ(R(kQueLine447), c.line447);
  }
}

TEST_F(QueDrug, UnderEighteenWithoutSpousePaysNothing) {
  Single(20'000'00, "", 17);
  outQueDrugInsurance(0);
  EXPECT_EQ(R(kQueLine447), kUntouched);
  EXPECT_TRUE(HasCode(22));
}

TEST_F(QueDrug, DeathInJuneWithGroupCover) {
  // A status change on 15 June: July to December exempt (reason 10, the
  // death mark), January to June by the group plan: every month exempt,
  // two reasons, so no code; the premium is reduced to 0.
  Single(20'000'00, Drug("11"));
  P().status = 2;
  std::snprintf(P().statusChangeDateText, sizeof P().statusChangeDateText, "15-06-2005");
  outQueDrugInsurance(0);
  EXPECT_EQ(QueDrugState[0].exemptTotal, 12);
  EXPECT_STREQ(QueDrugReasonText(QueDrugState[0]), "Decede");
  EXPECT_EQ(R(kQueLine447), 0);
}

TEST_F(QueDrug, PrintedPages) {
  // Two exempt months: page A23 then A24 with lines 84 to 98.
  Single(20'000'00, Drug("13", {"1", "2"}));
  const auto pages = Print([] { outQueDrugInsurance(1); });
  const fedpage::Page* a23 = fedpage::Find(pages, "A23");
  const fedpage::Page* a24 = fedpage::Find(pages, "A24");
  ASSERT_NE(a23, nullptr);
  ASSERT_NE(a24, nullptr);
  EXPECT_EQ(a23->At(36), 20'000'00);
  EXPECT_EQ(a23->At(48), 7'510'00);
  EXPECT_EQ(a24->At(84), 461'54);
  EXPECT_EQ(a24->At(85), 76'92);
  EXPECT_EQ(a24->At(90), 384'62);   // line 86
  EXPECT_EQ(a24->At(870), 82'34);   // 2 x 41.17
  EXPECT_EQ(a24->At(89), 425'16);   // the maximum left
  EXPECT_EQ(a24->At(98), 384'62);
  EXPECT_EQ(a24->Text(280), "7.91");
}

TEST_F(QueDrug, SpouseFilingJointlyCarriesTheCouplesPremium) {
  // A couple living together all year; slot 1 files jointly ("File-Jointly"
  // 1).  Family income 30,000.00 + 20,000.00 = 50,000.00; line 48 =
  // 50,000.00 - 20,250.00 = 29,750.00; P = (29,750.00 - 5,000.00) x 3.97%
  // + 132.00 = 1,114.58, capped at 521.00.  Slot 0 pays nothing (code 20);
  // slot 1 pays its own 507.50 (the yearly maximum) and carries slot 0's
  // 507.50 (line 97, from slot 1's premium P): line 447 = 1,015.00.
  Single(30'000'00);
  P().coupleCategory = 2;
  P().jointClaim = 1;
  PersonRecord& spouse = PersonSlots[1];
  ResetPersonSlot(1);
  FamilyTable[1].stream = nullptr;  // the fixture's placeholder, not allocated
  testsupport::SetEntryStream(FamilyTable[1], StreamItem(100, "2") + Section(93, StreamItem(13413, "0") +
                                                                                      StreamItem(14056, "1")));
  spouse.pPersDBRec = &FamilyTable[1];
  spouse.clientNumber = outputtest::kSpouse;
  MakePersonContexts(&spouse);
  spouse.IdNumbers[kIdValueProvResidence] = 1;
  spouse.age = 38;
  spouse.coupleCategory = 2;
  spouse.jointClaim = 1;
  spouse.sectionCounts[93] = 1;
  spouse.results[kResQueFamilyCreditIncome] = 20'000'00;
  spouse.results[kQueLine447] = kUntouched;
  CoupleFlag = 1;

  SelectPerson(0);
  outQueDrugInsurance(0);
  EXPECT_EQ(R(kQueLine447), kUntouched);
  EXPECT_TRUE(HasCode(20));
  SelectPerson(1);
  outQueDrugInsurance(0);
  EXPECT_EQ(spouse.results[kQueForm31000Line90PersonOwnDrug], 507'50);
  EXPECT_EQ(spouse.results[kQueForm31000Line97SpousePremiumCarried], 507'50);
  EXPECT_EQ(spouse.results[kQueLine447], 1'015'00);

  SelectPerson(0);
  CoupleFlag = 0;
  ResetPersonSlot(1);
  std::free(FamilyTable[1].stream);
  FamilyTable[1].stream = stream_;
  FamilyTable[1].streamSize = sizeof stream_;
}

}  // namespace
