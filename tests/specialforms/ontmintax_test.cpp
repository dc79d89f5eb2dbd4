// The Ontario minimum tax carry-over.  Ontario tax by hand from the 2005
// Ontario brackets: 6.05% to 34,010, 9.15% to 68,020, 11.16% above.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "specialforms/ontmintax.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr int64_t kUntouched = 123'45;

class OntarioCarryOver : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    PersonSlots[0].IncomeShares[6] = 1.0;  // all of the income is Ontario's
    ReturnJurisdiction = 0;
    SelectPerson(0);
    // 50,000 of taxable income: Ontario tax 34,010 x 6.05% + 15,990 x 9.15%
    // = 2,057.61 + 1,463.09 = 3,520.70.
    CurResults[kLine400] = 50'000'00;
    CurResults[kResOntarioMinTaxCarryOver] = kUntouched;
  }
  void TearDown() override {
    SetupLineOV(0, 0);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  }
  void GiveData(const std::string& stream) {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], stream);
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    PersonSlots[0].sectionCounts[187] = 1;
    PersonSlots[0].sectionCounts[170] = 1;
    SelectPerson(0);
    SetupLineOV(0, 1);
  }
  // A federal carry-forward of 2,000 (1,000 of it from the three oldest
  // years) of which line 427 used 1,000: row 17 = 1,000, row 18 = 375.
  void GiveFederalCarryForward() {
    CurResults[kResFedMinTaxCarryOverTotal] = 2'000'00;
    CurResults[kResFedMinTaxCarryOver4To6] = 1'000'00;
    CurResults[kLine427] = 1'000'00;
  }
  int64_t CarryOver() const { return CurResults[kResOntarioMinTaxCarryOver]; }
};

TEST_F(OntarioCarryOver, NothingIsDoneOutsideOntarioOrOnTheElectronicPass) {
  GiveFederalCarryForward();
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 2;  // British Columbia
  PersonSlots[0].IncomeShares[6] = 0.0;                 // no income taxed by Ontario
  CalcMinTaxCarryforward(0);
  EXPECT_EQ(CarryOver(), kUntouched);
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
  PersonSlots[0].IncomeShares[6] = 1.0;
  CalcMinTaxCarryforward(kOntMinTaxElectronic);
  EXPECT_EQ(CarryOver(), kUntouched);
}

// The share of the income that Ontario taxes, from the provincial tax's
// allocation.  The federal carry-forward of the oldest years gives row 17 =
// 1,000.00 and row 18 = 1,000.00 x 0.375 x the share.  With a part share the
// base is the Ontario tax 3,520.70 x the share (no credits, no pension
// amount here), 1,408.28 at 40%: row 21 = row 18 = 375.00 x 0.4 = 150.00.
// A person who lives elsewhere has no Ontario base, B = 0, so nothing is
// carried over, but the carry-over is worked out.
TEST_F(OntarioCarryOver, TheOntarioShareScalesRow18) {
  const struct {
    uint32_t province;
    double share;
    int64_t carryOver;
  } cases[] = {
      {6, 1.0, 375'00},
      {6, 0.4, 150'00},
      {2, 0.4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "province " << c.province << ", share " << c.share);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    PersonSlots[0].IncomeShares[6] = c.share;
    CurResults[kResOntarioMinTaxCarryOver] = kUntouched;
    GiveFederalCarryForward();
    CalcMinTaxCarryforward(0);
    EXPECT_EQ(CarryOver(), c.carryOver);
  }
}

TEST_F(OntarioCarryOver, NoCarryForwardOfAnyKindLeavesTheResult) {
  CalcMinTaxCarryforward(0);
  EXPECT_EQ(CarryOver(), kUntouched);
}

TEST_F(OntarioCarryOver, LimitedByTheOntarioTax) {
  GiveFederalCarryForward();
  CurResults[kLine400] = 5'000'00;  // Ontario tax 5,000 x 6.05% = 302.50
  CalcMinTaxCarryforward(0);
  EXPECT_EQ(CarryOver(), 302'50);
}

TEST_F(OntarioCarryOver, OntarioCarryForwardOfEarlierYearsIsUsed) {
  // The Ontario carry-forward of 200 is taken in the third part, on what
  // the first part left of the Ontario tax.
  GiveData(StreamItem(100, "1") + StreamItem(9998, "187") + StreamItem(14590, "6") +
           StreamItem(14592, "200.00 2003") + StreamItem(9999, ""));
  CurResults[kResOntarioMinTaxCarryOverTotal] = 200'00;  // as the carry-forward loader totals it
  GiveFederalCarryForward();
  CalcMinTaxCarryforward(0);
  EXPECT_EQ(CarryOver(), 575'00);
}

TEST_F(OntarioCarryOver, AGivenAmountWinsOverAnOverrideOfRow42) {
  GiveData(StreamItem(100, "1") + StreamItem(14208, "50.00 19042") + StreamItem(9998, "187") +
           StreamItem(14590, "6") + StreamItem(14592, "200.00 2003") + StreamItem(9999, "") +
           StreamItem(9998, "170") + StreamItem(14396, "6") + StreamItem(14540, "300.00 3") +
           StreamItem(9999, ""));
  CurResults[kResOntarioMinTaxCarryOverTotal] = 200'00;  // as the carry-forward loader totals it
  GiveFederalCarryForward();
  CalcMinTaxCarryforward(0);
  EXPECT_EQ(CarryOver(), 675'00);
}

TEST_F(OntarioCarryOver, YearlyAmountsOfTheTwoOldestYears) {
  // Kind 15 records of 1998 and 1999 (six and five years before 2004) make
  // row 7; nothing else is carried.
  GiveData(StreamItem(100, "1") + StreamItem(9998, "187") + StreamItem(14590, "15") +
           StreamItem(14591, "40.00 1998") + StreamItem(14591, "60.00 1999") + StreamItem(14591, "999.00 2004") +
           StreamItem(9999, "") + StreamItem(9998, "187") + StreamItem(14590, "6") +
           StreamItem(14592, "0.01 2003") + StreamItem(9999, ""));
  CurResults[kResOntarioMinTaxCarryOverTotal] = 1;  // as the carry-forward loader totals it
  CalcMinTaxCarryforward(0);
  EXPECT_EQ(CarryOver(), 100'01);
}

}  // namespace
