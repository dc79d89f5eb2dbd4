// The foreign-country blocks: how a country finds its block, foreign income
// entries (section 26), the foreign business tax carried from earlier years
// (section 134) and the foreign amounts of slips.  Treaty rates of 2005: 15%
// on investment income and pensions, 10% on kind-12 income of the first
// country; 15% of a first-country pension of type 1 is exempt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personstate.h"
#include "common/eventlog.h"
#include "common/yearparams.h"
#include "federal/linesources.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/foreignincome.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// Section 26 fields.
constexpr uint16_t kCountry = 12459, kKind = 17010, kIncome = 12010, kTaxPaid = 13843, kTreaty = 13848,
                   kExchange = 13845, kPensionType = 12009, kFica = 14831, kCarry = 13844, kForeignOV = 14137,
                   kNetInfo = 14132, kDescription = 11027;
// Section 92 and 134 fields.
constexpr uint16_t kSlipKind = 12461, kSlipName = 12458, kForeignInc = 13905, kForeignTax = 13907,
                   kForTreaty = 13920, kBusCountry = 14146, kBusFed = 14147, kBusQue = 14149;

std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }
std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}
// A foreign income entry of a country (its text) and kind.
std::string Entry(const std::string& country, int kind, const std::string& more) {
  return Section(26, (country.empty() ? "" : Item(kCountry, country)) + Item(kKind, std::to_string(kind)) + more);
}

class ForeignBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    Clear();
  }
  void TearDown() override {
    SetAllocLimitForTesting(0);
    Clear();
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
  }
  static void Clear() {
    ResetPersonSlot(0);  // frees the blocks and the line sources
    ResetPersonSlot(1);
    std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
    ReturnJurisdiction = 0;
  }
  // Gives slot 0 the records; the person's US dollar rate is usRate.
  static void Load(const std::string& records, double usRate = 1.0) {
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + records);
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.UsConversionFactor = usRate;
    for (int section : {26, 92, 134}) {
      const std::string start = StreamItem(9998, std::to_string(section));
      for (size_t at = 0; (at = records.find(start, at)) != std::string::npos; ++at) p.sectionCounts[section]++;
    }
    SelectPerson(0);
  }
  // Runs the section routine on every instance of section, as the section
  // dispatch does.
  static void RunSections(int section, void (*routine)()) {
    for (int32_t mode = kSectionFirst; GetSection(0, section, mode); mode = kSectionNext) routine();
  }
  static void RunEntries(const std::string& records, double usRate = 1.0) {
    Load(records, usRate);
    RunSections(26, CalcForeignIncome);
  }
  static ForeignCountryBlock* Block(int index) { return ForeignBlockOf(0, index); }
  static int64_t R(int entry) { return PersonSlots[0].results[entry]; }
};

TEST_F(ForeignBlocks, CountryTextLabelsTheSharedBlock) {
  // Both texts name country 12: one block (index 11), labelled by the text
  // read last; its incomes add up.
  RunEntries(Entry("12 France", 7, Item(kIncome, "100.00")) + Entry("12  Italy", 7, Item(kIncome, "50.00")));
  ASSERT_NE(Block(11), nullptr);
  EXPECT_STREQ(Block(11)->Label, "Italy");
  EXPECT_EQ(Block(11)->OtherIncome, 150'00);
  for (int i = 0; i < kForeignCountryBlocks; ++i) {
    if (i == 11) continue;
    EXPECT_EQ(Block(i), nullptr) << i;
  }

  // Default labels; a number outside 1..13 is the first country.
  int32_t index = -1;
  GetForeignCountryBlock(&index, 2, "2");
  EXPECT_EQ(index, 1);
  EXPECT_STREQ(Block(1)->Label, "#2");
  GetForeignCountryBlock(&index, 14, "");
  EXPECT_EQ(index, 0);
  EXPECT_STREQ(Block(0)->Label, "~DKH");
  GetForeignCountryBlock(&index, 13, nullptr);
  EXPECT_STREQ(Block(12)->Label, "");
}

TEST_F(ForeignBlocks, ExchangeRateOfAnEntry) {
  // Income 100.00 of kind 7; the person's US dollar rate is 1.25.
  const struct {
    const char* country;
    const char* exchange;  // null: none entered
    int index;
    int64_t income;
  } cases[] = {
      {"2", nullptr, 1, 100'00},  // other countries: 1.0
      {"1", nullptr, 0, 125'00},  // first country: the US dollar rate
      {"", nullptr, 0, 125'00},   // no country: the first
      {"2", "1.5", 1, 150'00},    // the entry's own rate
      {"1", "0", 0, 125'00},      // a rate of 0 is no rate
      {"2", "-2", 1, 100'00},     // nor is a negative one
  };
  for (const auto& c : cases) {
    Clear();
    RunEntries(Entry(c.country, 7, Item(kIncome, "100.00") + (c.exchange ? Item(kExchange, c.exchange) : "")), 1.25);
    ASSERT_NE(Block(c.index), nullptr) << c.country << " " << (c.exchange ? c.exchange : "-");
    EXPECT_EQ(Block(c.index)->OtherIncome, c.income) << c.country << " " << (c.exchange ? c.exchange : "-");
    EXPECT_EQ(R(kResForeignKind7Income), c.income);
  }
}

TEST_F(ForeignBlocks, FirstCountryPensionOfType1) {
  // Income 1,000.00, tax 100.00, no treaty amount: 15% = 150.00 is exempt,
  // 850.00 is excluded, and the tax is not creditable.
  RunEntries(Entry("1", 3, Item(kPensionType, "1") + Item(kIncome, "1000.00") + Item(kTaxPaid, "100.00")));
  const ForeignCountryBlock& b = *Block(0);
  EXPECT_EQ(b.PensionTreatyExempt, 150'00);
  EXPECT_EQ(b.TreatyExemptTotal, 150'00);
  EXPECT_EQ(b.PensionExcluded, 850'00);
  EXPECT_EQ(b.PensionIncome, 1000'00);
  EXPECT_EQ(b.PensionTaxPaid, 0);
  EXPECT_EQ(b.CreditableNonBusTax, 0);
  EXPECT_EQ(R(kResForeignPension12), 1000'00);
  EXPECT_EQ(R(kResPensionTreatyDeduction), 150'00);
  // Country 1 net: 1,000.00 - 150.00.
  EXPECT_EQ(R(kResForeignNetCountry1), 850'00);

  // An entered treaty amount replaces the 15%.
  Clear();
  RunEntries(Entry("1", 3, Item(kPensionType, "1") + Item(kIncome, "1000.00") + Item(kTreaty, "400.00")));
  EXPECT_EQ(Block(0)->PensionTreatyExempt, 400'00);
  EXPECT_EQ(Block(0)->PensionExcluded, 600'00);
}

TEST_F(ForeignBlocks, InvestmentIncomeAboveTheTreatyRate) {
  // Kind 2, income 1,000.00, tax 250.00: 15% of 1,000.00 = 150.00 is
  // creditable; in blocks 7 to 12 the other 100.00 is deducted instead.
  const struct {
    const char* country;
    int index;
    int64_t excess, late;
  } cases[] = {{"9", 8, 100'00, 150'00}, {"3", 2, 0, 0}, {"13", 12, 100'00, 150'00}};
  for (const auto& c : cases) {
    Clear();
    RunEntries(Entry(c.country, 2, Item(kIncome, "1000.00") + Item(kTaxPaid, "250.00")));
    const ForeignCountryBlock& b = *Block(c.index);
    EXPECT_EQ(b.CreditableNonBusTax, 150'00) << c.country;
    EXPECT_EQ(b.ExcessTaxDeduction, c.excess) << c.country;
    EXPECT_EQ(b.CreditableNonBusTaxLate, c.late) << c.country;
    EXPECT_EQ(b.Kind2Income, 1000'00);
    EXPECT_EQ(R(kResForeignPropertyIncome), 1000'00) << "T1 line 121";
  }

  // Treaty-exempt amount above the income: nothing is creditable and the
  // whole tax, never more, is deducted.
  Clear();
  RunEntries(Entry("9", 2, Item(kIncome, "1000.00") + Item(kTaxPaid, "250.00") + Item(kTreaty, "1200.00")));
  EXPECT_EQ(Block(8)->CreditableNonBusTax, 0);
  EXPECT_EQ(Block(8)->ExcessTaxDeduction, 250'00);
  EXPECT_EQ(R(kResForeignTreatyTotalFed), 1200'00) << "T1 line 256";
}

TEST_F(ForeignBlocks, KindsLandOnTheirLines) {
  // Business of kind 8 (professional), 2,000.00 less 500.00 treaty-exempt;
  // rental 700.00 with 100.00 of carrying charges; employment 3,000.00.
  RunEntries(Entry("2", 8, Item(kIncome, "2000.00") + Item(kTreaty, "500.00") + Item(kTaxPaid, "300.00") +
                               Item(kDescription, "Clinic")) +
             Entry("2", 6, Item(kIncome, "700.00") + Item(kCarry, "100.00")) +
             Entry("2", 4, Item(kIncome, "3000.00")) +
             Entry("2", 1, Item(kNetInfo, "400.00")));  // information only: no return line
  const ForeignCountryBlock& b = *Block(1);
  EXPECT_EQ(b.BusNetIncome, 1500'00 + 400'00);
  EXPECT_EQ(b.BusTaxPaid, 300'00);
  EXPECT_EQ(R(kResBusNetFed8), 2000'00) << "T1 line 137";
  EXPECT_EQ(R(kResBusNetQue8), 2000'00);
  EXPECT_EQ(R(kResBusNetFed1), 0) << "Net-Inc-Info books no line";
  EXPECT_EQ(R(kResForeignBusNetTotal), 2000'00);
  EXPECT_EQ(R(kResForeignBusTaxTotal), 300'00);
  EXPECT_EQ(R(kResForeignTreatyTotalFed), 500'00) << "T1 line 256";
  EXPECT_EQ(R(kResRentalNetFed), 700'00) << "T1 line 126";
  EXPECT_EQ(R(kResRentalIncomeWithCharges), 800'00);
  EXPECT_EQ(R(kResForeignEmploymentFed), 3000'00) << "T1 line 104";
  EXPECT_EQ(b.EmploymentIncome, 3000'00);
  EXPECT_EQ(b.RentalIncome, 700'00);

  // The line sources: federal 137 and Quebec 1643 for the business, 126 and
  // 136 for the rental.
  int found = 0;
  for (const LineSource* s = NextLineSource(0, 1); s; s = NextLineSource(0, 0)) {
    if (s->jurisdiction == 0 && s->line == 137) {
      EXPECT_STREQ(s->name, "Clinic");
      ++found;
    }
    if (s->jurisdiction == 1 && s->line == 1643) ++found;
    if (s->jurisdiction == 0 && s->line == 126) {
      EXPECT_EQ(s->amount1, 700'00);
      ++found;
    }
    if (s->jurisdiction == 1 && s->line == 136) ++found;
  }
  EXPECT_EQ(found, 4);
}

TEST_F(ForeignBlocks, SocialSecurityOfEveryEntryIsKept) {
  RunEntries(Entry("1", 4, Item(kIncome, "1000.00") + Item(kFica, "76.50")) +
             Entry("1", 4, Item(kIncome, "500.00") + Item(kFica, "38.25")));
  EXPECT_EQ(Block(0)->FicaContributions, 114'75);
}

TEST_F(ForeignBlocks, FixedDeductionHoldsBothRoundValues) {
  // Foreign-OV code 6 fixes the non-business deduction.
  RunEntries(Entry("5", 2, Item(kIncome, "1000.00") + Item(kTaxPaid, "50.00") + Item(kForeignOV, "40.00 6")));
  ASSERT_TRUE(Block(4)->FixedNonBusDeduction);
  SettleForeignBlockAmounts();
  EXPECT_EQ(Block(4)->NonBusDeduction, 40'00);
  EXPECT_EQ(RoundCarryTable[0][kCarryForeignFirst + 4][kCarryPrevious], 40'00);
  EXPECT_EQ(RoundCarryTable[0][kCarryForeignFirst + 4][kCarryCurrent], 40'00);

  // Without it the deduction is the late creditable tax less the credits:
  // block 8, kind 2, 1,000.00 at 15% = 150.00 less the excess 100.00.
  Clear();
  RunEntries(Entry("9", 2, Item(kIncome, "1000.00") + Item(kTaxPaid, "250.00")));
  SettleForeignBlockAmounts();
  EXPECT_EQ(Block(8)->NonBusDeduction, 50'00);
  EXPECT_EQ(RoundCarryTable[0][kCarryForeignFirst + 8][kCarryCurrent], 50'00);
  EXPECT_EQ(RoundCarryTable[0][kCarryForeignFirst + 8][kCarryPrevious], 0);
}

TEST_F(ForeignBlocks, BusinessTaxCarriedFromEarlierYears) {
  Load(Section(134, Item(kBusCountry, "3 Chile") + Item(kBusFed, "100.00 2003") + Item(kBusFed, "50.00 2004") +
                        Item(kBusQue, "20.00 2004")) +
       Section(134, Item(kBusFed, "10.00 2004")));
  RunSections(134, LoadForeignBusCreditCF);
  EXPECT_EQ(Block(2)->BusCarryForwardFed, 150'00);
  EXPECT_EQ(Block(2)->BusCarryForwardQue, 20'00);
  EXPECT_STREQ(Block(2)->Label, "Chile");
  EXPECT_EQ(Block(0)->BusCarryForwardFed, 10'00);  // no country: the first
  int64_t federal = -1, quebec = -1;
  EXPECT_TRUE(ForeignCountryBlockRemainders(0, 2, &federal, &quebec));
  EXPECT_EQ(federal, 150'00);
  EXPECT_EQ(quebec, 20'00);
  EXPECT_FALSE(ForeignCountryBlockRemainders(0, 5, &federal, &quebec));
  EXPECT_EQ(federal, 0);
  EXPECT_TRUE(ForeignCountryBlockHasAmount(0, 2));
  EXPECT_FALSE(ForeignCountryBlockHasAmount(0, 5));
}

TEST_F(ForeignBlocks, BlockThatCannotBeMadeSkipsTheEntry) {
  SetAllocLimitForTesting(64);  // smaller than a block
  RunEntries(Entry("4", 2, Item(kIncome, "1000.00") + Item(kTaxPaid, "250.00")));
  EXPECT_EQ(Block(3), nullptr);
  EXPECT_EQ(R(kResForeignPropertyIncome), 0);
  EXPECT_EQ(AddSlipForeignAmount(3, kForeignInc, 100'00, 2, 0, 1.0f), 0);
  SplitSlipForeignTax(3, 1.0, 0);  // nothing to split into
  EXPECT_EQ(R(kResForeignPropertyIncomeQue), 0);
  SetAllocLimitForTesting(0);
  RunEntries(Entry("4", 2, Item(kIncome, "1000.00")));
  ASSERT_NE(Block(3), nullptr);
  EXPECT_EQ(Block(3)->Kind2Income, 1000'00);
}

TEST_F(ForeignBlocks, BlocksAreFreedAndForgotten) {
  RunEntries(Entry("2", 7, Item(kIncome, "1.00")) + Entry("7", 7, Item(kIncome, "1.00")));
  ASSERT_NE(Block(1), nullptr);
  FreeForeignCountryBlocks(0, true);
  for (int i = 0; i < kForeignCountryBlocks; ++i) EXPECT_EQ(Block(i), nullptr);
  EXPECT_EQ(SumForeignBlockInvestAmounts(), 0);
}

// ---- Foreign amounts of slips ----

class SlipForeignAmounts : public ForeignBlocks {
 protected:
  // Loads one slip of kind 3 (T5) with items and positions on it.
  static void LoadSlip(const std::string& items) {
    Load(Section(92, Item(kSlipKind, "3") + Item(kSlipName, "Bank") + items));
    ASSERT_TRUE(GetSection(0, 92, kSectionFirst));
  }
  // What the slip walker does: the block, each entry at the share, the split.
  static int32_t Walk(int country, int64_t income, int64_t tax, int64_t treaty, int32_t kind, double share,
                      int32_t noLines = 0) {
    int32_t index = -1;
    GetForeignCountryBlock(&index, country, "");
    if (tax) AddSlipForeignAmount(index, kForeignTax, ApplyRate(tax, share), kind, noLines, 1.0f);
    if (income) AddSlipForeignAmount(index, kForeignInc, ApplyRate(income, share), kind, noLines, 1.0f);
    if (treaty) AddSlipForeignAmount(index, kForTreaty, ApplyRate(treaty, share), kind, noLines, 1.0f);
    SplitSlipForeignTax(index, share, 0);
    return index;
  }
};

TEST_F(SlipForeignAmounts, InvestmentIncomeAtHalfShare) {
  // Income 1,000.00 and tax 250.00 of kind 2 at share 0.5: 500.00 and
  // 125.00; creditable 15% of 500.00 = 75.00; blocks 7 to 11 deduct the
  // other 50.00, block 12 does not.
  const struct {
    int country;
    int64_t excess;
  } cases[] = {{10, 50'00}, {13, 0}};
  for (const auto& c : cases) {
    Clear();
    LoadSlip(Item(kForeignInc, "1000.00 2") + Item(kForeignTax, "250.00 2"));
    const int32_t index = Walk(c.country, 1000'00, 250'00, 0, 2, 0.5);
    const ForeignCountryBlock& b = *Block(index);
    EXPECT_EQ(b.Kind2Income, 500'00) << c.country;
    EXPECT_EQ(b.Kind2TaxPaid, 125'00) << c.country;
    EXPECT_EQ(b.CreditableNonBusTax, 75'00) << c.country;
    EXPECT_EQ(b.CreditableNonBusTaxLate, 75'00) << c.country;
    EXPECT_EQ(b.ExcessTaxDeduction, c.excess) << c.country;
    EXPECT_EQ(R(kResForeignPropertyIncome), 500'00) << "T1 line 121";
  }
}

TEST_F(SlipForeignAmounts, TreatyAboveIncomeNeverDeductsMoreThanTheTax) {
  // Kind 2 for country 10: income 1,000.00, treaty-exempt 1,200.00, tax
  // 250.00: nothing is creditable and the deduction is the tax itself.
  LoadSlip(Item(kForeignInc, "1000.00 2") + Item(kForeignTax, "250.00 2") + Item(kForTreaty, "1200.00 2"));
  const int32_t index = Walk(10, 1000'00, 250'00, 1200'00, 2, 1.0);
  EXPECT_EQ(Block(index)->CreditableNonBusTax, 0);
  EXPECT_EQ(Block(index)->ExcessTaxDeduction, 250'00);
  EXPECT_EQ(Block(index)->TreatyExemptTotal, 1200'00);
}

TEST_F(SlipForeignAmounts, SlipRentalAndCapitalGainsAreHeldAtTheTreatyRate) {
  // Kind 6: income 1,000.00, tax 300.00: 15% = 150.00 creditable, late too;
  // kind 5: gain 400.00, tax 100.00: 60.00 creditable, not late.
  LoadSlip(Item(kForeignInc, "1000.00 6") + Item(kForeignTax, "300.00 6") + Item(kForeignInc, "400.00 5") +
           Item(kForeignTax, "100.00 5"));
  int32_t index = -1;
  GetForeignCountryBlock(&index, 3, "");
  SplitSlipForeignTax(index, 1.0, 0);
  EXPECT_EQ(Block(2)->CreditableNonBusTax, 210'00);
  EXPECT_EQ(Block(2)->CreditableNonBusTaxLate, 150'00);
  EXPECT_EQ(Block(2)->ExcessTaxDeduction, 0);
}

TEST_F(SlipForeignAmounts, BusinessIncomeAndItsLines) {
  // Kind 1, income 800.00, treaty-exempt 1,000.00: the block's net stays at
  // 0; the lines and one line source per return take the income.
  LoadSlip(Item(kForeignInc, "800.00 1") + Item(kForTreaty, "1000.00 1"));
  const int32_t index = Walk(4, 800'00, 0, 1000'00, 1, 1.0);
  EXPECT_EQ(Block(index)->BusNetIncome, 0);
  EXPECT_EQ(Block(index)->BusTreatyExempt, 1000'00);
  EXPECT_EQ(R(kResBusNetFed1), 800'00) << "T1 line 135";
  EXPECT_EQ(R(kResBusGrossFed1), 800'00);
  EXPECT_EQ(R(kResBusNetQue1), 800'00);
  EXPECT_EQ(R(kResBusNetFed1b), 800'00);
  EXPECT_EQ(R(kResForeignBusIncome), 800'00);
  EXPECT_EQ(R(kResForeignTreatyTotalFed), 1000'00) << "T1 line 256";
  int sources = 0;
  for (const LineSource* s = NextLineSource(0, 1); s; s = NextLineSource(0, 0)) {
    ++sources;
    EXPECT_EQ(s->line, s->jurisdiction == 0 ? 135u : 1641u);
    EXPECT_STREQ(s->name, "Bank");
    EXPECT_EQ(s->code, 3u);
  }
  EXPECT_EQ(sources, 2);
}

TEST_F(SlipForeignAmounts, NoLinesChangesOnlyTheBlock) {
  LoadSlip(Item(kForeignInc, "800.00 9"));
  const int32_t index = Walk(4, 800'00, 100'00, 0, 9, 1.0, 1);
  EXPECT_EQ(Block(index)->BusNetIncome, 800'00);
  EXPECT_EQ(Block(index)->BusTaxPaid, 100'00);
  EXPECT_EQ(R(kResBusNetFed9), 0);
  EXPECT_EQ(R(kResForeignBusTaxTotal), 0);
  EXPECT_EQ(NextLineSource(0, 1), nullptr);
  // Any other field is no foreign amount.
  EXPECT_EQ(AddSlipForeignAmount(index, 12345, 5'00, 2, 0, 1.0f), 5'00);
  EXPECT_EQ(Block(index)->Kind2Income, 0);
}

}  // namespace

namespace {

// The entries the return lines and the gift limit read by number: foreign
// employment income (T1 line 104 and TP-1 line 101), the net income from
// the United States (country 1) that limits gifts to United States
// charities, and the treaty-exempt part of a foreign capital gain (T1 line
// 256 and TP-1 line 297).  The amounts are Canadian dollars (rate 1.0).
TEST_F(ForeignBlocks, TheNumberedReadersTakeTheirAmounts) {
  constexpr uint16_t kTaxableCapGain = 12182, kCapGainDed = 12919;
  struct Case {
    const char* name;
    std::string entries;
    int64_t employment, unitedStates, treatyGain;
  } cases[] = {
      {"employment abroad", Entry("2", 4, Item(kIncome, "3000.00")), 3000'00, 0, 0},
      // 1,000.00 of interest less 100.00 of carrying charges.
      {"United States interest", Entry("1 United States", 2, Item(kIncome, "1000.00") + Item(kCarry, "100.00")), 0,
       900'00, 0},
      // A pension of type 1: 15% exempt, 850.00 left.
      {"United States pension", Entry("1", 3, Item(kPensionType, "1") + Item(kIncome, "1000.00")), 0, 850'00, 0},
      {"interest of another country", Entry("2", 2, Item(kIncome, "1000.00")), 0, 0, 0},
      {"treaty-exempt gain", Entry("3", 5, Item(kTaxableCapGain, "2000.00") + Item(kTreaty, "2000.00")), 0, 0,
       2000'00},
      // The gain under the capital gains deduction leaves the block, not the
      // deduction of its exempt part.
      {"exempt gain under the deduction",
       Entry("3", 5, Item(kTaxableCapGain, "2000.00") + Item(kTreaty, "500.00") + Item(kCapGainDed, "1")), 0, 0,
       500'00},
  };
  for (const Case& c : cases) {
    Clear();
    RunEntries(c.entries);
    EXPECT_EQ(R(kResOtherEmploymentIncomeComponent1015), c.employment) << c.name;
    EXPECT_EQ(R(kResForeignIncomeAddedTp11043), c.employment) << c.name;
    EXPECT_EQ(R(kResDefaultUnitedStatesIncomeFed), c.unitedStates) << c.name;
    EXPECT_EQ(R(kResDefaultUnitedStatesIncomeQue), c.unitedStates) << c.name;
    EXPECT_EQ(R(kResForeignIncomeDeductionA), c.treatyGain) << c.name;
  }
}

}  // namespace
