// The tuition and education amounts the children transfer to the parents:
// T1 line 324 (kind 0) and the provincial amount received (kind 2).
//
// The room of a parent is the federal tax left for credits turned back
// into an amount at the 2005 credit rate of 15 % (official), plus 0.10;
// the provincial run is handed a room that is already an amount.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/childtuition.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr int kMembers = 3;
constexpr uint8_t kToBeAllocated = 0xFF;

class ChildTuition : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    PersonSlots[0].personType = 1;
    PersonSlots[1].personType = 2;
    CoupleFlag = 0;
    std::memset(blocks_, 0, sizeof blocks_);
    for (MemberBlock& b : blocks_) b.TuitionDesignation = 2;
    MemberBlocks = blocks_;
    MemberCount = kMembers;
    SelectPerson(0);
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) {
      testsupport::ReleasePersonData(s);
      ResetPersonSlot(s);
    }
    MemberBlocks = nullptr;
    MemberCount = 0;
    CoupleFlag = 0;
    SelectPerson(0);
  }
  void Member(int m, uint8_t designation, int64_t federal, int64_t provincial = 0) {
    blocks_[m].TuitionDesignation = designation;
    blocks_[m].TuitionTransferAmounts[0] = federal;
    blocks_[m].TuitionTransferAmounts[1] = provincial;
  }
  static int64_t& R(int32_t slot, int entry) { return PersonSlots[slot].results[entry]; }
  static int32_t Transfers(int32_t slot) { return PersonSlots[slot].SituationFlags[kCountCreditTransfer]; }

  MemberBlock blocks_[kMembers];
};

// Applicant alone with 300.00 of tax left: 300.00 / 15 % = 2,000.00, room
// 2,000.10.  Members are placed from the last: member 2 (5,000.00) takes the
// whole room, member 1 gets nothing.
TEST_F(ChildTuition, RoomLimitsUndesignatedMembers) {
  Member(1, kToBeAllocated, 3'000'00);
  Member(2, kToBeAllocated, 5'000'00);
  blocks_[1].TuitionAllocated[0] = 999'00;  // a previous run's amount
  R(0, kExtCreditRoom) = 300'00;
  TransferChildTuition(kChildTuitionFederal);
  EXPECT_EQ(R(0, kLine324TuitionAmountsTransferred), 2'000'10);
  EXPECT_EQ(blocks_[2].TuitionAllocated[0], 2'000'10);
  EXPECT_EQ(blocks_[1].TuitionAllocated[0], 0);
  // 2,000.10 x 15 % = 300.02 uses the whole room.
  EXPECT_EQ(R(0, kExtCreditRoom), 0);
  EXPECT_EQ(Transfers(0), 1);
  int32_t parent = 5;
  EXPECT_EQ(TransferredChildTuition(2, &parent), 2'000'10);
  EXPECT_EQ(parent, 0);
  EXPECT_EQ(TransferredChildTuition(1, &parent), 0);
  EXPECT_EQ(parent, -1);
}

// Designated amounts go whole to their parent, whatever the room; the
// amounts entered as received are added; a member designated to no one is
// left alone.
TEST_F(ChildTuition, DesignatedAndEnteredAmounts) {
  CoupleFlag = 1;
  Member(0, 0, 1'500'00);
  Member(1, 1, 800'00);
  Member(2, 2, 9'999'00);
  blocks_[2].TuitionAllocated[0] = 123'00;
  R(0, kResFedTuitionReceivedTransfer) = 200'00;
  R(0, kExtCreditRoom) = 1'000'00;
  TransferChildTuition(kChildTuitionFederal);
  // Applicant 1,500.00 + 200.00; the spouse 800.00 with no room at all.
  EXPECT_EQ(R(0, kLine324TuitionAmountsTransferred), 1'700'00);
  EXPECT_EQ(R(1, kLine324TuitionAmountsTransferred), 800'00);
  // 1,000.00 - 1,700.00 x 15 % (255.00) = 745.00.
  EXPECT_EQ(R(0, kExtCreditRoom), 745'00);
  EXPECT_EQ(blocks_[0].TuitionAllocated[0], 1'500'00);
  EXPECT_EQ(blocks_[1].TuitionAllocated[0], 800'00);
  EXPECT_EQ(blocks_[2].TuitionAllocated[0], 123'00);
  EXPECT_EQ(Transfers(0), 1);
  EXPECT_EQ(Transfers(1), 1);
  int32_t parent = -1;
  EXPECT_EQ(TransferredChildTuition(1, &parent), 800'00);
  EXPECT_EQ(parent, 1);

  // Every member designated to no one: only the entered amounts arrive,
  // and the room is not used for the members.
  SetUp();
  Member(0, kToBeAllocated, 0);
  R(0, kResFedTuitionReceivedTransfer) = 400'00;
  R(0, kExtCreditRoom) = 1'000'00;
  TransferChildTuition(kChildTuitionFederal);
  EXPECT_EQ(R(0, kLine324TuitionAmountsTransferred), 400'00);
  EXPECT_EQ(R(0, kExtCreditRoom), 940'00);
}

// Equal rooms: the applicant first; then whoever has more room.
TEST_F(ChildTuition, CoupleSharesByRoom) {
  CoupleFlag = 1;
  for (int m = 0; m < kMembers; ++m) Member(m, kToBeAllocated, 600'00);
  // 150.00 / 15 % = 1,000.00: rooms of 1,000.10 each.
  R(0, kExtCreditRoom) = 150'00;
  R(1, kExtCreditRoom) = 150'00;
  TransferChildTuition(kChildTuitionFederal);
  // Member 2 to the applicant (tie; 400.10 left), member 1 to the spouse
  // (1,000.10 > 400.10), member 0 to the applicant again (tie at 400.10).
  EXPECT_EQ(blocks_[2].TuitionParent, 0u);
  EXPECT_EQ(blocks_[1].TuitionParent, 1u);
  EXPECT_EQ(blocks_[0].TuitionParent, 0u);
  EXPECT_EQ(blocks_[0].TuitionAllocated[0], 400'10);
  EXPECT_EQ(R(0, kLine324TuitionAmountsTransferred), 1'000'10);
  EXPECT_EQ(R(1, kLine324TuitionAmountsTransferred), 600'00);
  // Spouse: 150.00 - 600.00 x 15 % = 60.00.
  EXPECT_EQ(R(1, kExtCreditRoom), 60'00);
}

// The provincial run follows the parent the federal run chose, and takes
// the room it is handed as an amount.
TEST_F(ChildTuition, ProvincialRunFollowsTheFederalChoice) {
  CoupleFlag = 1;
  Member(0, kToBeAllocated, 1'000'00, 1'000'00);
  blocks_[0].TuitionParent = 1;
  blocks_[0].TuitionAllocated[0] = 1'000'00;
  R(0, kExtCreditRoom) = 5'000'00;
  R(1, kExtCreditRoom) = 300'00;
  R(1, kResProvTuitionReceivedTransfer) = 50'00;
  TransferChildTuition(kChildTuitionProvincial);
  // The spouse's room 300.00 + 0.10 (not 300.00 / 15 %), though the
  // applicant has more: 300.10 of the 1,000.00, plus 50.00 entered.
  EXPECT_EQ(R(1, kResProvTuitionTransferredDependants), 350'10);
  EXPECT_EQ(R(0, kResProvTuitionTransferredDependants), 0);
  EXPECT_EQ(blocks_[0].TuitionAllocated[1], 300'10);
  EXPECT_EQ(blocks_[0].TuitionAllocated[0], 1'000'00);
  // The provincial run leaves the federal line and the room alone.
  EXPECT_EQ(R(1, kLine324TuitionAmountsTransferred), 0);
  EXPECT_EQ(R(1, kExtCreditRoom), 300'00);
  EXPECT_EQ(Transfers(0), 0);
  EXPECT_EQ(Transfers(1), 1);
}

// The provincial run works on each person's own record whoever is
// selected: a couple's amounts, proration, residency and counts come out
// the same with either spouse current, and that spouse stays current.
TEST_F(ChildTuition, ProvincialRunIsTheSameWhoeverIsCurrent) {
  struct Outcome {
    int64_t received[2];
    int32_t transfers[2];
    int64_t allocated[kMembers];
  };
  Outcome outcomes[2] = {};
  for (int32_t current = 0; current < 2; ++current) {
    SetUp();
    CoupleFlag = 1;
    Member(0, kToBeAllocated, 0, 700'00);
    Member(1, 0, 0, 400'00);
    Member(2, kToBeAllocated, 0, 900'00);
    blocks_[0].TuitionParent = 1;
    blocks_[2].TuitionParent = 0;
    R(0, kExtCreditRoom) = 600'00;
    R(1, kExtCreditRoom) = 2'000'00;
    R(1, kResProvTuitionReceivedTransfer) = 25'00;
    PersonSlots[1].ProrationFactor2 = 0.5;
    SelectPerson(current);
    TransferChildTuition(kChildTuitionProvincial);
    EXPECT_EQ(CurrentPerson, current);
    EXPECT_EQ(CurResults, PersonSlots[current].results);
    Outcome& o = outcomes[current];
    for (int32_t s = 0; s < 2; ++s) {
      o.received[s] = R(s, kResProvTuitionTransferredDependants);
      o.transfers[s] = Transfers(s);
    }
    for (int m = 0; m < kMembers; ++m) o.allocated[m] = blocks_[m].TuitionAllocated[1];
  }
  // Applicant: 400.00 designated + 200.10 of member 2 (room 600.00 - 400.00
  // + 0.10); spouse: (700.00 + 25.00) x 0.5.
  EXPECT_EQ(outcomes[0].received[0], 600'10);
  EXPECT_EQ(outcomes[0].received[1], 362'50);
  for (int32_t s = 0; s < 2; ++s) {
    EXPECT_EQ(outcomes[1].received[s], outcomes[0].received[s]) << s;
    EXPECT_EQ(outcomes[1].transfers[s], outcomes[0].transfers[s]) << s;
    EXPECT_EQ(outcomes[0].transfers[s], 1) << s;
  }
  for (int m = 0; m < kMembers; ++m) EXPECT_EQ(outcomes[1].allocated[m], outcomes[0].allocated[m]) << m;
}

// The federal run takes each spouse's own override of line 324 and works
// on each spouse's own line and room, whoever is current: only the spouse
// adds 100.00, and the amounts and counts come out the same with either
// spouse selected.
TEST_F(ChildTuition, FederalRunTakesEachSpousesOwnOverrideWhoeverIsCurrent) {
  struct Outcome {
    int64_t line324[2];
    int64_t room[2];
    int32_t transfers[2];
  };
  Outcome outcomes[2] = {};
  for (int32_t current = 0; current < 2; ++current) {
    SetUp();
    CoupleFlag = 1;
    testsupport::GivePersonData(0, "");
    testsupport::GivePersonData(1, StreamItem(14208, "100.00 -324"));
    R(0, kLine324TuitionAmountsTransferred) = 400'00;
    R(1, kLine324TuitionAmountsTransferred) = 200'00;
    R(0, kExtCreditRoom) = 1'000'00;
    R(1, kExtCreditRoom) = 1'000'00;
    SelectPerson(current);
    TransferChildTuition(kChildTuitionFederal);
    EXPECT_EQ(CurrentPerson, current);
    Outcome& o = outcomes[current];
    for (int32_t s = 0; s < 2; ++s) {
      o.line324[s] = R(s, kLine324TuitionAmountsTransferred);
      o.room[s] = R(s, kExtCreditRoom);
      o.transfers[s] = Transfers(s);
    }
  }
  // Applicant 400.00, room 1,000.00 - 60.00 (15 %, the 2005 federal credit
  // rate, of 400.00); spouse 200.00 + 100.00 = 300.00, room 1,000.00 - 45.00
  // (15 % of 300.00).
  EXPECT_EQ(outcomes[0].line324[0], 400'00);
  EXPECT_EQ(outcomes[0].line324[1], 300'00);
  EXPECT_EQ(outcomes[0].room[0], 940'00);
  EXPECT_EQ(outcomes[0].room[1], 955'00);
  for (int32_t s = 0; s < 2; ++s) {
    EXPECT_EQ(outcomes[1].line324[s], outcomes[0].line324[s]) << s;
    EXPECT_EQ(outcomes[1].room[s], outcomes[0].room[s]) << s;
    EXPECT_EQ(outcomes[1].transfers[s], outcomes[0].transfers[s]) << s;
  }
}

// Either kind ends with the slot that was current selected again, for a
// single and for each spouse of a couple.
TEST_F(ChildTuition, TheCurrentSlotStaysSelected) {
  struct Case {
    int32_t couple;
    int32_t current;
  } const cases[] = {{0, 0}, {1, 0}, {1, 1}};
  for (const Case& c : cases) {
    for (int32_t kind : {kChildTuitionFederal, kChildTuitionProvincial}) {
      CoupleFlag = c.couple;
      SelectPerson(c.current);
      TransferChildTuition(kind);
      EXPECT_EQ(CurrentPerson, c.current) << c.couple << " " << kind;
      EXPECT_EQ(CurResults, PersonSlots[c.current].results) << c.couple << " " << kind;
      EXPECT_EQ(OtherResults, PersonSlots[1 - c.current].results) << c.couple << " " << kind;
    }
  }
}

// Proration, residency and the override apply to whatever the line holds,
// also when slot 0 is not the applicant (no member or entered amount is
// added then).
TEST_F(ChildTuition, ProrationResidencyAndOverride) {
  PersonSlots[0].personType = 3;  // a dependant
  Member(0, 0, 1'000'00);
  testsupport::GivePersonData(0, StreamItem(14208, "100.00 -324"));
  R(0, kLine324TuitionAmountsTransferred) = 500'00;
  R(0, kResFedTuitionReceivedTransfer) = 200'00;
  R(0, kExtCreditRoom) = 1'000'00;
  PersonSlots[0].ProrationFactor1 = 0.5;
  TransferChildTuition(kChildTuitionFederal);
  // 500.00 x 0.5 = 250.00, plus 100.00 added by the override = 350.00;
  // room 1,000.00 - 52.50 = 947.50.
  EXPECT_EQ(R(0, kLine324TuitionAmountsTransferred), 350'00);
  EXPECT_EQ(R(0, kExtCreditRoom), 947'50);
  EXPECT_EQ(blocks_[0].TuitionAllocated[0], 0);
  EXPECT_EQ(Transfers(0), 1);

  // Residency bit 0 clears the amount before the override: 100.00.
  SetUp();
  testsupport::GivePersonData(0, StreamItem(14208, "100.00 -324"));
  Member(0, 0, 1'000'00);
  PersonSlots[0].ResidencyFlags = 0x01;
  TransferChildTuition(kChildTuitionFederal);
  EXPECT_EQ(R(0, kLine324TuitionAmountsTransferred), 100'00);
}

}  // namespace
