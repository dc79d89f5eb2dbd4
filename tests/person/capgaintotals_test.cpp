// The capital gains area of a person record: what the adders accept, where
// the reserve kinds land, and that a fresh person starts with an empty
// area at the year's inclusion rate.
#include <gtest/gtest.h>

#include <cstring>

#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "person/capgaintotals.h"
#include "person/personslots.h"

namespace {

class CapGainsAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    ResetPersonSlot(0);
  }
  void TearDown() override { ResetPersonSlot(0); }
  PersonRecord& P() { return PersonSlots[0]; }
};

TEST_F(CapGainsAreaTest, SlotsAddUpOnTheirSideAndRejectOutOfRange) {
  // Two kind-4 records on the federal side add up in slot 18; the Quebec
  // side is untouched.
  EXPECT_TRUE(AddCapGainToSlot(P(), kCapGainsFederal, kCapSlotKind4, 1'000'00, 5'000'00));
  EXPECT_TRUE(AddCapGainToSlot(P(), kCapGainsFederal, kCapSlotKind4, -300'00, 2'000'00));
  EXPECT_EQ(P().CapGainBySlot[kCapGainsFederal][18], 700'00);
  EXPECT_EQ(P().CapProceedsBySlot[kCapGainsFederal][18], 7'000'00);
  EXPECT_EQ(P().CapGainBySlot[kCapGainsQuebec][18], 0);

  // Slot 0, slot 19, a third side: nothing is written anywhere.
  const PersonRecord before = P();
  EXPECT_FALSE(AddCapGainToSlot(P(), kCapGainsFederal, 0, 1, 1));
  EXPECT_FALSE(AddCapGainToSlot(P(), kCapGainsQuebec, kCapGainLastSlot + 1, 1, 1));
  EXPECT_FALSE(AddCapGainToSlot(P(), 2, 1, 1, 1));
  EXPECT_FALSE(AddCapReserveToSlot(P(), kCapGainsFederal, 0, 1));
  EXPECT_FALSE(AddCapReserveToSlot(P(), kCapGainsFederal, 10, 1));
  EXPECT_FALSE(AddCapReserveToSlot(P(), -1, 1, 1));
  EXPECT_EQ(std::memcmp(&before, &P(), sizeof(PersonRecord)), 0);

  EXPECT_TRUE(AddCapReserveToSlot(P(), kCapGainsQuebec, kCapReserveSlotCode2, 250'00));
  EXPECT_TRUE(AddCapReserveToSlot(P(), kCapGainsQuebec, 9, 10'00));
  EXPECT_EQ(P().CapArea.CapReserveBySlot[kCapGainsQuebec][5], 250'00);
  EXPECT_EQ(P().CapArea.CapReserveBySlot[kCapGainsQuebec][9], 10'00);
  EXPECT_EQ(P().CapArea.CapReserveBySlot[kCapGainsFederal][5], 0);
}

TEST_F(CapGainsAreaTest, ReserveKindsLandOnTheirPositions) {
  struct Case {
    int kind, position;
  };
  const Case cases[] = {{3, 1}, {14, 2}, {12, 3}, {2, 4}, {7, 4}, {9, 5}, {4, 6},
                        {0, 0}, {1, 0}, {5, 0}, {11, 0}, {15, 0}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(ReservePosition(c.kind), c.position);
    EXPECT_EQ(AddReserveBalances(P(), kCapGainsFederal, c.kind, 100'00, 40'00), c.position != 0);
  }
  // Kinds 2 and 7 share position 4.
  EXPECT_EQ(P().CapArea.ReserveOpening[kCapGainsFederal][4], 200'00);
  EXPECT_EQ(P().CapArea.ReserveClosing[kCapGainsFederal][4], 80'00);
  EXPECT_EQ(P().CapArea.ReserveOpening[kCapGainsFederal][0], 0);
}

TEST_F(CapGainsAreaTest, AFreshPersonHasAnEmptyAreaAtTheYearsInclusionRate) {
  P().CapArea.Kind21Gain[kCapGainsQuebec] = 5;
  P().CapArea.HasCapGainRecords = 1;
  ResetPersonSlot(0);
  const CapGainsArea empty{};
  EXPECT_EQ(std::memcmp(&P().CapArea, &empty, sizeof empty), 0);
  // 2005: half of a capital gain is included, federal and Quebec.
  EXPECT_EQ(P().capitalGainsInclusion[kPersonInclusionRateFederal], 0.5);
  EXPECT_EQ(P().capitalGainsInclusion[kPersonInclusionRateQuebec], 0.5);
}

}  // namespace
