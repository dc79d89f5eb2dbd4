// CPP contributions and EI premiums.  Expected amounts are computed by hand
// from the 2005 figures: maximum pensionable earnings $41,100.00, basic
// exemption $3,500.00 (maximum contributory earnings $37,600.00), employee
// rate 4.95% (maximum $1,861.20); EI maximum insurable earnings $39,000.00,
// rate 1.95% (maximum $760.50), no premium allowed on the first $2,000.00.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "calc/rounds.h"
#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/yearparams.h"
#include "federal/cppei.h"
#include "person/personslots.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

constexpr int kIdValueMethod = 42;

class CppEi : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;  // Ontario
    PersonSlots[0].age = 40;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  }
  // The user's line overrides, as the client data gives them.
  void GiveOverrides(const std::string& stream) {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], stream);
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    SelectPerson(0);
    SetupLineOV(0, 1);
  }
  int64_t R(int entry) const { return CurResults[entry]; }
};

struct CppCase {
  const char* name;
  int64_t pensionable;   // pensionable earnings of the slips
  int64_t deducted;      // contributions deducted on the slips
  int64_t selfEmployed;  // self-employment total
  uint32_t method;
  int64_t line308, line448, line421, line222, contributory;
};

TEST_F(CppEi, ContributionCases) {
  const CppCase cases[] = {
      // 41,100 - 3,500 = 37,600 x 4.95% = 1,861.20 deducted exactly.
      {"at the maximum", 50'000'00, 1'861'20, 0, 0, 1'861'20, 0, 0, 0, 37'600'00},
      // 1,900.00 - 1,861.20 = 38.80 overpaid.
      {"over-deducted", 50'000'00, 1'900'00, 0, 0, 1'861'20, 38'80, 0, 0, 37'600'00},
      // Two slips each at the maximum: 3,722.40 deducted, 1,861.20 back.
      {"two slips at the maximum", 82'200'00, 3'722'40, 0, 0, 1'861'20, 1'861'20, 0, 0, 37'600'00},
      // 20,000 - 3,500 = 16,500 x 9.9% = 1,633.50; half of it on 222/310.
      {"self-employment only", 0, 0, 20'000'00, 0, 0, 0, 1'633'50, 816'75, 16'500'00},
      // 20,000 - 3,500 = 16,500 x 4.95% = 816.75 owed, 500.00 deducted: the
      // shortfall of 316.75 is not claimed on line 308.
      {"under-deducted", 20'000'00, 500'00, 0, 0, 500'00, 0, 0, 0, 16'500'00},
      // A shortfall under a dollar is ignored: 0.70 short of 1,861.20.
      {"shortfall under a dollar", 41'100'00, 1'860'50, 0, 0, 1'860'50, 0, 0, 0, 37'600'00},
      // Special method: 3,722.40 total less twice 1,800.00 = 122.40 on 421.
      {"special method", 41'100'00, 1'800'00, 0, 14, 1'800'00, 0, 122'40, 61'20, 37'600'00},
      // Special method, twice the deducted 1,860.50 within 2.00 of the
      // 3,722.40 total: taken as equal, nothing on 421.
      {"special method within tolerance", 41'100'00, 1'860'50, 0, 14, 1'860'50, 0, 0, 0, 37'600'00},
  };
  for (const CppCase& c : cases) {
    SetUp();
    PersonSlots[0].IdNumbers[kIdValueMethod] = c.method;
    CurResults[kResPensionableEmploymentEarnings] = c.pensionable;
    CurResults[kResT4FCompanionCodes34] = c.deducted;
    CurResults[kResSelfEmploymentIncome] = c.selfEmployed;
    CalcCppEiContributions(0);
    EXPECT_EQ(R(kLine308CppQppContributions), c.line308) << c.name;
    EXPECT_EQ(R(kLine448CppOverpayment), c.line448) << c.name;
    EXPECT_EQ(R(kLine421CppContributionsPayable), c.line421) << c.name;
    EXPECT_EQ(R(kLine222CppQppContributions), c.line222) << c.name;
    EXPECT_EQ(R(kResContributoryEarnings), c.contributory) << c.name;
  }
}

TEST_F(CppEi, EighteenInTheYearContributesFromTheMonthAfterTheBirthday) {
  // Born in July, 18 at the end of the year: August to December, 5/12.
  // Exemption 3,500 x 5/12 = 1,458.33; ceiling 37,600 x 5/12 = 15,666.67.
  static const char* birth = "15-07-1987";
  PersonSlots[0].age = 18;
  PersonSlots[0].IdTexts[kIdTextBirthDate] = birth;
  double f = 0.0, s = 0.0;
  CalcPensionableMonths(&f, &s);
  EXPECT_DOUBLE_EQ(f, 5.0 / 12.0);
  EXPECT_DOUBLE_EQ(s, 5.0 / 12.0);
  // (10,000 - 1,458.33) x 4.95% = 422.81 owed, and deducted.
  CurResults[kResPensionableEmploymentEarnings] = 10'000'00;
  CurResults[kResT4FCompanionCodes34] = 422'81;
  CalcCppEiContributions(0);
  EXPECT_EQ(R(kResContributoryEarnings), 10'000'00 - 1'458'33);
  EXPECT_EQ(R(kLine308CppQppContributions), 422'81);
  EXPECT_EQ(R(kLine448CppOverpayment), 0);
}

// The birth month read for the contributory period follows the text as it
// is at each call: a text changed in place, a shorter text (no date) and
// the other slot's text, one after the other, each give their own months.
TEST_F(CppEi, TheBirthMonthFollowsTheTextAtEachCall) {
  std::memset(&PersonSlots[1], 0, sizeof(PersonRecord));
  PersonSlots[1].age = 18;
  PersonSlots[1].IdNumbers[kIdValueProvResidence] = 6;
  static const char* spouseBirth = "01-10-1987";
  PersonSlots[1].IdTexts[kIdTextBirthDate] = spouseBirth;
  char birth[16] = "15-07-1987";
  PersonSlots[0].age = 18;
  PersonSlots[0].IdTexts[kIdTextBirthDate] = birth;
  struct Step {
    int32_t slot;
    const char* text;  // written into slot 0's text first; null keeps it
    double months;
  };
  const Step steps[] = {
      {0, nullptr, 5.0},        // July: August to December
      {0, nullptr, 5.0},        // the same text again
      {1, nullptr, 2.0},        // the other slot: October
      {0, "15-03-1987", 9.0},   // changed in place to March
      {0, "15-03", 12.0},       // no date: no month is left out
      {0, "15-07-1987", 5.0},   // July again
      {0, "15-07-1987x", 5.0},  // characters past the date are not read
      {0, "15-11-1987x", 1.0},  // November
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text ? step.text : "unchanged");
    if (step.text) std::strcpy(birth, step.text);
    SelectPerson(step.slot);
    double f = 0.0, s = 0.0;
    CalcPensionableMonths(&f, &s);
    EXPECT_DOUBLE_EQ(f, step.months / 12.0);
  }
  SelectPerson(0);
  PersonSlots[0].IdTexts[kIdTextBirthDate] = nullptr;
  std::memset(&PersonSlots[1], 0, sizeof(PersonRecord));
}

TEST_F(CppEi, QuebecResidentOverpaymentGoesToTheQuebecReturn) {
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
  CurResults[kResPensionableEmploymentEarnings] = 50'000'00;
  CurResults[kResT4FCompanionCodes34] = 1'900'00;
  CalcCppEiContributions(0);
  EXPECT_EQ(R(kQueLine452QppOverpayment), 38'80);
  EXPECT_EQ(R(kLine448CppOverpayment), 0);
  EXPECT_EQ(R(kLine308CppQppContributions), 1'861'20);
}

// The plan follows the slips' province of employment: a pensioner of 72
// residing in Quebec is marked 1 when his slips make him a CPP contributor,
// and not when they leave him in the QPP.
TEST_F(CppEi, ThePlanFollowsTheSlipsProvinceOfEmployment) {
  using testsupport::StreamItem;
  auto slip = [](const char* province, const char* income) {
    std::string items = StreamItem(9998, "1") + StreamItem(15079, std::string(income) + " Employer");
    if (province) items += StreamItem(12469, province);
    return items + StreamItem(9999, "");
  };
  const struct {
    const char* what;
    std::string slips;
    uint32_t residence;
    int64_t mark;
  } cases[] = {
      {"one slip in Ontario", slip("6", "20000.00"), 1, 1},
      {"one slip in Quebec", slip("1", "20000.00"), 1, 0},
      {"no province: the residence decides", slip(nullptr, "20000.00"), 1, 0},
      {"slips that differ: the residence decides", slip("6", "20000.00") + slip("1", "5000.00"), 1, 0},
      {"a later slip without income counts as not Quebec", slip("6", "20000.00") + slip("1", "0.00"), 1, 1},
      {"an Ontario resident with a Quebec slip", slip("1", "20000.00"), 6, 2},
      {"no slips: the residence decides", "", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + c.slips);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.IdNumbers[kIdValueProvResidence] = c.residence;
    p.age = 72;
    for (size_t at = 0; (at = c.slips.find(StreamItem(9998, "1"), at)) != std::string::npos; ++at) p.sectionCounts[1]++;
    SelectPerson(0);
    CalcCppEiContributions(0);
    EXPECT_EQ(R(kResSelfEmploymentProrationFractions), c.mark);
  }
}

// The plan the slips decide is kept for a stream with a document over it:
// the kept answer follows a change of the residence, of the Quebec mode and
// of the document, and a call that takes it leaves the reader (cursor,
// section start, section values, current item) as the call that walked the
// slips did.
TEST_F(CppEi, TheKeptPlanFollowsItsInputsAndLeavesTheReaderAsTheWalk) {
  using testsupport::StreamItem;
  auto slip = [](const char* province, const char* exempt) {
    std::string items = StreamItem(9998, "1") + StreamItem(15079, "20000.00 Employer");
    if (province) items += StreamItem(12469, province);
    if (exempt) items += StreamItem(14317, exempt);
    return items + StreamItem(9999, "");
  };
  PersonRecord& p = PersonSlots[0];
  std::unique_ptr<cClientDoc> document;
  auto give = [&](const std::string& slips, uint8_t count) {
    FamilyTable[0].document = nullptr;
    document.reset();
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + slips + StreamItem(703, "1"));
    document = std::make_unique<cClientDoc>(FamilyTable[0].stream, FamilyTable[0].streamSize - 1);
    FamilyTable[0].document = document.get();
    p.pPersDBRec = &FamilyTable[0];
    p.sectionCounts[1] = count;
    SelectPerson(0);
  };
  struct ReaderState {
    uint32_t cursor;
    int32_t sectionStart;
    std::string values;
    std::string item;
    bool operator==(const ReaderState&) const = default;
  };
  auto state = [] {
    return ReaderState{FamilyTable[0].cursor, ReaderSectionStart[0],
                       std::string(reinterpret_cast<const char*>(&SectionValues), sizeof SectionValues),
                       std::string(reinterpret_cast<const char*>(&CurrentField), sizeof CurrentField)};
  };
  // Mark 0 for a contributor to his own province's plan, 1 for a Quebec
  // resident in the CPP, 2 for a resident elsewhere in the QPP (age 72).
  auto mark = [&] {
    CalcCppEiContributions(0);
    return R(kResSelfEmploymentProrationFractions);
  };
  p.age = 72;

  const struct {
    const char* what;
    std::string slips;
    uint8_t count;
    int64_t mark;
  } streams[] = {
      {"one slip", slip("6", nullptr), 1, 1},
      {"two slips, the first exempt", slip("6", "1") + slip("6", nullptr), 2, 1},
      {"two slips, the second exempt", slip("6", nullptr) + slip("6", "2"), 2, 1},
      // A count the stream does not bear out: no slip is found, the walk is
      // made at each call.
      {"a count without a slip", StreamItem(9998, "2") + StreamItem(9999, ""), 1, 0},
  };
  for (const auto& c : streams) {
    SCOPED_TRACE(c.what);
    give(c.slips, c.count);
    p.IdNumbers[kIdValueProvResidence] = 1;
    ReaderSectionStart[0] = -1;
    EXPECT_EQ(mark(), c.mark);
    const ReaderState walked = state();
    ReaderSectionStart[0] = -1;
    EXPECT_EQ(mark(), c.mark);
    EXPECT_TRUE(state() == walked);
  }

  // A slip without a province: the residence decides.
  give(slip(nullptr, nullptr), 1);
  p.IdNumbers[kIdValueProvResidence] = 1;
  EXPECT_EQ(mark(), 0);
  EXPECT_EQ(mark(), 0);
  p.IdNumbers[kIdValueProvResidence] = 6;
  EXPECT_EQ(mark(), 0) << "an Ontario resident is no longer in the QPP";
  // Another document of the same length, over a slip of Ontario instead of
  // Quebec, for the Quebec resident.
  p.IdNumbers[kIdValueProvResidence] = 1;
  give(slip("1", nullptr), 1);
  EXPECT_EQ(mark(), 0);
  give(slip("6", nullptr), 1);
  EXPECT_EQ(mark(), 1);
  // The Quebec mode is a key too: the same answers in either mode.
  ReturnJurisdiction = 1;
  EXPECT_EQ(mark(), 1);
  ReturnJurisdiction = 0;
  EXPECT_EQ(mark(), 1);

  FamilyTable[0].document = nullptr;
  document.reset();
}

// A slip exempt from pension contributions marks the pensionable-earnings
// base with $1.00 even when no earnings are pensionable.
TEST_F(CppEi, AnExemptSlipMarksThePensionableBase) {
  using testsupport::StreamItem;
  const struct {
    const char* exempt;
    int64_t base;
  } cases[] = {{"1", 1'00}, {"2", 1'00}, {"3", 0}, {nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exempt ? c.exempt : "none");
    std::string slip = StreamItem(9998, "1") + StreamItem(15079, "20000.00 Employer");
    if (c.exempt) slip += StreamItem(14317, c.exempt);
    slip += StreamItem(9999, "");
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + slip);
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.sectionCounts[1] = 1;
    p.results[kResPensionableEarningsBase] = 0;
    SelectPerson(0);
    CalcCppEiContributions(0);
    EXPECT_EQ(R(kResPensionableEarningsBase), c.base);
  }
}

TEST_F(CppEi, UnderEighteenContributesNothing) {
  PersonSlots[0].age = 16;
  CurResults[kResPensionableEmploymentEarnings] = 10'000'00;
  CurResults[kResT4FCompanionCodes34] = 300'00;
  CalcCppEiContributions(0);
  EXPECT_EQ(R(kLine308CppQppContributions), 0);
  EXPECT_EQ(R(kLine448CppOverpayment), 300'00);
}

struct EiCase {
  const char* name;
  int64_t insurable;
  int64_t deducted;
  int64_t line312, line450;
};

TEST_F(CppEi, PremiumCases) {
  const EiCase cases[] = {
      // At or below 2,000 of insurable earnings nothing is allowed: all back.
      {"below the floor", 1'900'00, 37'05, 0, 37'05},
      // 2,010 x 1.95% = 39.20 required; only the 10.00 above 2,000 allowed.
      {"just above the floor", 2'010'00, 39'20, 10'00, 29'20},
      {"at the maximum", 45'000'00, 760'50, 760'50, 0},
      // Two slips each at the maximum: 1,521.00 deducted, 760.50 back.
      {"two slips at the maximum", 78'000'00, 1'521'00, 760'50, 760'50},
      // An overpayment of exactly a dollar is not refunded.
      {"a dollar over", 39'000'00, 761'50, 760'50, 0},
      {"a dollar and a cent over", 39'000'00, 761'51, 760'50, 1'01},
      // 20,000 x 1.95% = 390.00.
      {"part year", 20'000'00, 390'00, 390'00, 0},
  };
  for (const EiCase& c : cases) {
    SetUp();
    CurResults[kResInsurableEarningsComponent] = c.insurable;
    CurResults[kResT4FCompanionCode1Amounts] = c.deducted;
    CalcCppEiContributions(0);
    EXPECT_EQ(R(kLine312EiPremiumsAllowed), c.line312) << c.name;
    EXPECT_EQ(R(kQueLine352EiPremiums), c.line312) << c.name;
    EXPECT_EQ(R(kLine450EiOverpayment), c.line450) << c.name;
  }
}

TEST_F(CppEi, AnOverrideAddedToLine450IsAppliedOncePerPass) {
  // The user adds 10.00 to line 450; the pass runs several times a round.
  GiveOverrides(testsupport::StreamItem(100, "1") + testsupport::StreamItem(14208, "10.00 -450"));
  CurResults[kResInsurableEarningsComponent] = 1'900'00;
  CurResults[kResT4FCompanionCode1Amounts] = 37'05;
  for (int pass = 1; pass <= 3; ++pass) {
    CalcCppEiContributions(0);
    EXPECT_EQ(R(kLine450EiOverpayment), 47'05) << "pass " << pass;
  }
}

TEST_F(CppEi, WorksheetAmountsGivenByTheUserReplaceTheComputedOnes) {
  // Code 7 replaces the contributions deducted: 2,000.00 on 41,100 gives
  // 2,000.00 - 1,861.20 = 138.80 back.
  GiveOverrides(testsupport::StreamItem(100, "1") + testsupport::StreamItem(12327, "2000.00 7"));
  CurResults[kResPensionableEmploymentEarnings] = 41'100'00;
  CurResults[kResT4FCompanionCodes34] = 1'861'20;
  CalcCppEiContributions(0);
  EXPECT_EQ(R(kLine448CppOverpayment), 138'80);
  EXPECT_EQ(R(kLine308CppQppContributions), 1'861'20);
}

// The worksheet amounts and what their reading leaves in the reader are the
// same with a document over the stream (whose index lets the reading pass
// over a code the stream lacks) as without one.
TEST_F(CppEi, TheWorksheetAmountsReadTheSameWithAndWithoutAnIndex) {
  using testsupport::StreamItem;
  const struct {
    const char* what;
    std::string items;
  } cases[] = {
      {"none", StreamItem(9998, "1") + StreamItem(15079, "20000.00 Employer") + StreamItem(9999, "")},
      {"the CPP amounts", StreamItem(12327, "2000.00 7") + StreamItem(12327, "500.00 4")},
      {"the QPP amounts", StreamItem(12326, "300.00 2")},
      {"both, the CPP one last", StreamItem(12326, "300.00 7") + StreamItem(12327, "2000.00 7")},
  };
  struct Read {
    EarnOverrides ov;
    uint32_t cursor;
    int32_t groupMark;
    uint32_t occurrence;
    std::string item;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = [&](bool withDocument) {
      std::free(FamilyTable[0].stream);
      FamilyTable[0] = PersDBRec{};
      testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + c.items + StreamItem(703, "6"));
      std::unique_ptr<cClientDoc> document;
      if (withDocument) {
        document = std::make_unique<cClientDoc>(FamilyTable[0].stream, FamilyTable[0].streamSize - 1);
        FamilyTable[0].document = document.get();
      }
      PersonSlots[0].pPersDBRec = &FamilyTable[0];
      SelectPerson(0);
      ReaderGroupMark[0] = 3;  // left by an earlier group search
      FieldOccurrence = 9;
      Read r{ReadEarnOverrides(), FamilyTable[0].cursor, ReaderGroupMark[0], FieldOccurrence,
             std::string(reinterpret_cast<const char*>(&CurrentField), sizeof CurrentField)};
      FamilyTable[0].document = nullptr;
      return r;
    };
    const Read scanned = read(false);
    const Read indexed = read(true);
    for (int k = 0; k < kOvCount; ++k) {
      EXPECT_EQ(indexed.ov.given[k], scanned.ov.given[k]) << k;
      EXPECT_EQ(indexed.ov.amount[k], scanned.ov.amount[k]) << k;
    }
    EXPECT_EQ(indexed.cursor, scanned.cursor);
    EXPECT_EQ(indexed.groupMark, scanned.groupMark);
    EXPECT_EQ(indexed.occurrence, scanned.occurrence);
    EXPECT_TRUE(indexed.item == scanned.item);
  }
}

// A return that covers part of the year (the status change's return kind
// and date).  Employment earnings of 50,000.00 with the full-year maximum
// of 1,861.20 deducted on the slips meet the ceiling; earnings of
// 10,000.00 show the exemption (contributory earnings 10,000 - exemption).
//   kind 2, changed in June: January to June count, f = 6/12; exemption
//     3,500 x 6/12 = 1,750.00, ceiling 37,600 x 6/12 = 18,800.00; owed
//     18,800 x 4.95% = 930.60, so 1,861.20 - 930.60 = 930.60 comes back on
//     line 448 and 930.60 stays on line 308; on 10,000.00, 8,250.00.
//   kind 1: no month counts, f = 0: nothing owed, all 1,861.20 back.
//   a change dated in another year, or a date that cannot be read: a
//     full-year return, 41,100 - 3,500 = 37,600 x 4.95% = 1,861.20 owed;
//     on 10,000.00, 6,500.00.
// The self-employment fraction never leaves out the months after a change.
TEST_F(CppEi, APartYearReturnCountsTheMonthsUpToTheChange) {
  using testsupport::StreamItem;
  struct Case {
    const char* name;
    int32_t kind;
    const char* date;
    double f;
    int64_t contributory, line308, line448, contributorySmall;
  };
  const Case cases[] = {
      {"kind 2 in June", 2, "15-06-2005", 6.0 / 12.0, 18'800'00, 930'60, 930'60, 8'250'00},
      {"kind 2 in December", 2, "31-12-2005", 1.0, 37'600'00, 1'861'20, 0, 6'500'00},
      {"kind 1", 1, "15-06-2005", 0.0, 0, 0, 1'861'20, 0},
      {"kind 2 dated the year before", 2, "15-06-2004", 1.0, 37'600'00, 1'861'20, 0, 6'500'00},
      {"kind 2 with an unreadable date", 2, "June 2005", 1.0, 37'600'00, 1'861'20, 0, 6'500'00},
      {"no part-year kind", 0, "15-06-2005", 1.0, 37'600'00, 1'861'20, 0, 6'500'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const std::string change = StreamItem(9998, "51") + StreamItem(12100, "4") + StreamItem(12101, c.date) +
                               StreamItem(14551, std::to_string(c.kind)) + StreamItem(9999, "");
    GiveOverrides(StreamItem(100, "1") + change);
    PersonRecord& p = PersonSlots[0];
    p.sectionCounts[51] = 1;
    p.StatusChangeReturnKind = c.kind;  // as the section loader leaves it
    double f = -1.0, s = -1.0;
    CalcPensionableMonths(&f, &s);
    EXPECT_DOUBLE_EQ(f, c.f);
    EXPECT_DOUBLE_EQ(s, 1.0);
    CurResults[kResPensionableEmploymentEarnings] = 50'000'00;
    CurResults[kResT4FCompanionCodes34] = 1'861'20;
    CalcCppEiContributions(0);
    EXPECT_EQ(R(kResContributoryEarnings), c.contributory);
    EXPECT_EQ(R(kLine308CppQppContributions), c.line308);
    EXPECT_EQ(R(kLine448CppOverpayment), c.line448);
    CurResults[kResPensionableEmploymentEarnings] = 10'000'00;
    CurResults[kResT4FCompanionCodes34] = 0;
    CalcCppEiContributions(0);
    EXPECT_EQ(R(kResContributoryEarnings), c.contributorySmall);
  }
}

// A Quebec resident's self-employment earnings are the total the business
// statements left in the previous round (the base of the Quebec plan too),
// not this round's self-employment lines: 20,000.00 carried, 5,000.00 on
// the lines.  Line 371 = 20,000.00; (20,000 - 3,500) x 9.9% = 1,633.50,
// half of it 816.75 on lines 222 and 310.
TEST_F(CppEi, AQuebecResidentsSelfEmploymentIsTheCarriedTotal) {
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
  RoundCarryTable[0][kCarryStatementBalance][kCarryPrevious] = 20'000'00;
  CurResults[kResSelfEmploymentIncome] = 5'000'00;
  CalcCppEiContributions(0);
  RoundCarryTable[0][kCarryStatementBalance][kCarryPrevious] = 0;
  EXPECT_EQ(R(kLine371SelfEmploymentEarnings), 20'000'00);
  EXPECT_EQ(R(kLine222CppQppContributions), 816'75);
}

// The mark of a person who contributes to the other province's plan while
// 70 or older: a Quebec resident whose slips make him a CPP contributor is
// marked 1, unless his self-employment statements show no loss on lines
// 135 to 143 (a loss of 0.99 or less is none).
TEST_F(CppEi, TheOtherPlansMarkLeavesOutSelfEmploymentWithoutALoss) {
  using testsupport::StreamItem;
  struct Case {
    const char* name;
    bool statement;
    int64_t line135;
    int64_t mark;
  };
  const Case cases[] = {
      {"no statement", false, 0, 1},
      {"a business with income", true, 5'000'00, 0},
      {"a business losing 0.99", true, -99, 0},
      {"a business losing 1.00", true, -1'00, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // One slip employed in Ontario: a CPP contributor though he resides in
    // Quebec.
    GiveOverrides(StreamItem(100, "1") + StreamItem(9998, "1") + StreamItem(15079, "20000.00 Employer") +
                  StreamItem(12469, "6") + StreamItem(9999, ""));
    PersonRecord& p = PersonSlots[0];
    p.sectionCounts[1] = 1;
    p.IdNumbers[kIdValueProvResidence] = 1;
    p.age = 72;
    p.statementTypeFlags[0] = c.statement ? 1 : 0;
    CurResults[kLine135NetBusinessIncome] = c.line135;
    double f = 0.0, s = 0.0;
    CalcPensionableMonths(&f, &s);
    EXPECT_EQ(R(kResSelfEmploymentProrationFractions), c.mark);
  }
}

}  // namespace
