// The donations and gifts credit: gift entries collected into the donation
// blocks, the room the tax leaves for gifts, the claims by choice and the
// federal schedule lines.
//
// 2005 figures: credit rate 15 % on the first 200.00 of gifts, 29 % above;
// gifts limited to 75 % of net income; Quebec credit rate 20 %, gifts above
// 2,000.00 raised by 1.2.
#include <gtest/gtest.h>

#include <string>

#include "calc/donations.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

using testsupport::SectionInstance;
using testsupport::StreamItem;

namespace {

class DonationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    CoupleFlag = 0;
    LastPass = 0;
    for (int s = 0; s < 2; ++s) {
      PersonRecord& p = PersonSlots[s];
      p.FedDonationLimitRate = 0.75;
      p.QueDonationLimitRate = 0.75;
      p.optimiserState[0] = p.optimiserState[1] = 0;
    }
    SelectPerson(0);
  }
  void TearDown() override {
    CoupleFlag = 0;
    LastPass = 0;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  static int64_t* R(int s) { return PersonSlots[s].results; }
  static DonationBlock& B(int s, int j, int k) { return PersonSlots[s].Donations[j][k]; }

  // Loads the gift entries of slot 0 and hands each to AddDonationEntry.
  static void AddEntries(const std::string& instances, bool quebec) {
    PersonRecord& p = testsupport::LoadApplicantSections(instances);
    p.QuebecReturn = quebec ? 1 : 0;
    for (int32_t mode = kSectionFirst; GetSection(0, 101, mode); mode = kSectionNext) {
      AddDonationEntry();
      ReturnJurisdiction = 0;
    }
  }
};

TEST_F(DonationsTest, KindsFoldAndAreClaimedInOrder) {
  const struct {
    int32_t code;
    int32_t kind;
  } folds[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 0}, {7, 6}, {8, 0}, {9, 8}, {0, kNoDonationKind},
               {10, kNoDonationKind}, {-5, kNoDonationKind}};
  for (const auto& f : folds) EXPECT_EQ(FoldDonationKind(f.code - 1), f.kind) << "code " << f.code;
  int32_t kind = -1;
  const int32_t order[] = {2, 0, 7, 1, 3, 4, 6};
  for (int32_t i = 0; i < 7; ++i) {
    ASSERT_EQ(GetDonationKindInOrder(i, &kind), 1);
    EXPECT_EQ(kind, order[i]);
  }
  EXPECT_EQ(GetDonationKindInOrder(7, &kind), 0);
  EXPECT_EQ(GetDonationKindInOrder(-1, &kind), 0);
}

// The spouse with the larger room claims first; a single person's spouse
// has neither room nor limit.
TEST_F(DonationsTest, ClaimFromPairSharesThePool) {
  CoupleFlag = 1;
  int64_t pool = 1'000'00;
  int64_t room[2] = {300'00, 500'00};
  int64_t claim[2] = {-1, -1};
  const int64_t limit[2] = {10'000'00, 450'00};
  ClaimFromPair(&pool, room, claim, limit);
  EXPECT_EQ(claim[1], 450'00);  // the spouse: his limit
  EXPECT_EQ(claim[0], 300'00);  // then the applicant: his room
  EXPECT_EQ(pool, 250'00);
  EXPECT_EQ(room[0], 0);
  EXPECT_EQ(room[1], 50'00);

  CoupleFlag = 0;
  pool = -5'00;  // floored at 0
  int64_t room1[2] = {300'00, 900'00};
  ClaimFromPair(&pool, room1, claim, limit);
  EXPECT_EQ(claim[0], 0);
  EXPECT_EQ(claim[1], 0);
}

// Room from the tax figure: federally (T - 30.00) / 0.29 + 200.00 above
// 30.00 of tax, T / 0.15 up to it; in Quebec T / 0.20, or (400.00 + that)
// / 1.2 from 2,000.00; a positive room gains 0.10.  A single person with
// choice 0 claims the useful part of 5,000.00 of gifts (the limit 75 % of
// 100,000.00 is far above).
TEST_F(DonationsTest, TheTaxFigureGivesTheRoom) {
  const struct {
    int32_t j;
    int64_t tax;
    int64_t claim;
  } cases[] = {
      {0, 30'00, 200'10},                // 30.00 / 0.15 + 0.10
      {0, 15'00, 100'10},                // 15.00 / 0.15 + 0.10
      {0, 175'00, 700'10},               // (175.00 - 30.00) / 0.29 + 200.00 + 0.10
      {0, 0, 0},                         // no tax: no room, nothing claimed
      {0, kNotComputed, 5'000'00},       // not computed: no limit
      {1, 1'000'00, 4'500'10},           // (400.00 + 5,000.00) / 1.2 + 0.10
      {1, 300'00, 1'500'10},             // 300.00 / 0.20 + 0.10
  };
  for (const auto& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << "j " << c.j << " tax " << c.tax);
    R(0)[kResNetIncomeFloored0] = 100'000'00;
    R(0)[kResQueNetIncomeFloored0] = 100'000'00;
    R(0)[kExtCreditRoom] = c.tax;
    B(0, c.j, 0).currentGifts = 5'000'00;
    CalcDonationCredit(c.j);
    EXPECT_EQ(PersonSlots[0].optimiserState[c.j], 31) << "choice 0 of a single person becomes 31";
    EXPECT_EQ(B(0, c.j, 0).claim, c.claim);
  }
}

// 1,000.00 of gifts with plenty of tax: line 349 = 200.00 x 15 % + 800.00
// x 29 % = 30.00 + 232.00 = 262.00.
TEST_F(DonationsTest, FederalScheduleLines) {
  R(0)[kResNetIncomeFloored0] = 45'000'00;
  R(0)[kExtCreditRoom] = 5'717'64;
  B(0, 0, 0).currentGifts = 600'00;
  B(0, 0, 1).carryForward = 400'00;
  CalcDonationCredit(0);
  EXPECT_EQ(R(0)[kResFedDonationsAvailable], 1'000'00);
  EXPECT_EQ(R(0)[kLine340DonationsClaimedKinds], 1'000'00);
  EXPECT_EQ(R(0)[kLine344TotalDonations], 1'000'00);
  EXPECT_EQ(R(0)[kLine345DonationsLowRate], 200'00);
  EXPECT_EQ(R(0)[kLine346CreditDonationsLow], 30'00);
  EXPECT_EQ(R(0)[kLine347DonationsAboveLow], 800'00);
  EXPECT_EQ(R(0)[kLine348CreditDonationsHigh], 232'00);
  EXPECT_EQ(R(0)[kLine349Donations], 262'00);
  EXPECT_EQ(CurrentPerson, 0);

  // A total of 0.05 gives no cent of credit: line 344 is 0.
  SetUp();
  R(0)[kExtCreditRoom] = 5'717'64;
  R(0)[kResNetIncomeFloored0] = 45'000'00;
  B(0, 0, 0).claim = 5;
  B(0, 0, 0).claimOverridePresent = 1;
  CalcDonationCredit(0);
  EXPECT_EQ(R(0)[kLine340DonationsClaimedKinds], 5);
  EXPECT_EQ(R(0)[kLine344TotalDonations], 0);
  EXPECT_EQ(R(0)[kLine349Donations], 0);
}

// The limits: 75 % of net income for the general kinds, all of it for kind
// 1, the United States income for kind 2 (whose claim also uses kind 0's
// allowance).  On the last pass the reduced claims are noted.
TEST_F(DonationsTest, NetIncomeLimitsTheClaims) {
  LastPass = 1;
  R(0)[kResNetIncomeFloored0] = 10'000'00;
  R(0)[kExtCreditRoom] = kNotComputed;
  B(0, 0, 2).currentGifts = 3'000'00;
  B(0, 0, 2).unitedStatesIncome = 2'000'00;  // limit 1,500.00
  B(0, 0, 2).unitedStatesIncomePresent = 1;
  B(0, 0, 0).currentGifts = 9'000'00;        // 7,500.00 - 1,500.00 left
  B(0, 0, 1).currentGifts = 12'000'00;       // 10,000.00
  CalcDonationCredit(0);
  EXPECT_EQ(B(0, 0, 2).claim, 1'500'00);
  EXPECT_EQ(B(0, 0, 0).claim, 6'000'00);
  EXPECT_EQ(B(0, 0, 1).claim, 10'000'00);
  EXPECT_EQ(PersonSlots[0].NoteCounters[kNoteDonationsFed], 3);
}

// A non-resident (bit 0x04) has no room: nothing useful is claimed, but
// choice 101 claims the gifts up to the limits.
TEST_F(DonationsTest, NoRoomUnlessClaimedInFull) {
  for (const uint8_t choice : {uint8_t{31}, uint8_t{101}}) {
    SetUp();
    PersonSlots[0].ResidencyFlags = 0x04;
    PersonSlots[0].optimiserState[0] = choice;
    R(0)[kResNetIncomeFloored0] = 1'000'00;
    R(0)[kExtCreditRoom] = 5'000'00;
    B(0, 0, 0).currentGifts = 900'00;
    CalcDonationCredit(0);
    EXPECT_EQ(B(0, 0, 0).claim, choice == 31 ? 0 : 750'00) << int{choice};
  }
}

// A couple that leaves the choice to the credit (both 0: pooled): the
// spouse with the larger room claims the couple's gifts first.
TEST_F(DonationsTest, APooledCoupleSharesTheGifts) {
  CoupleFlag = 1;
  R(0)[kResNetIncomeFloored0] = 50'000'00;
  R(1)[kResNetIncomeFloored0] = 50'000'00;
  R(0)[kExtCreditRoom] = 59'00;   // room (59.00 - 30.00) / 0.29 + 200.00 + 0.10 = 300.10
  R(1)[kExtCreditRoom] = 175'00;  // room 700.10
  B(0, 0, 0).currentGifts = 500'00;
  B(1, 0, 0).currentGifts = 400'00;
  CalcDonationCredit(0);
  EXPECT_EQ(PersonSlots[0].optimiserState[0], 30);
  EXPECT_EQ(PersonSlots[1].optimiserState[0], 30);
  EXPECT_EQ(B(1, 0, 0).claim, 700'10);
  EXPECT_EQ(B(0, 0, 0).claim, 199'90);
}

// Gift entries: code 6 counts 125 % in Quebec; code 7 is Quebec only; a code
// beyond the kinds and an exchange rate not above 0 are ignored; code 9 is
// collected but never claimed.
TEST_F(DonationsTest, GiftEntriesFillTheBlocks) {
  AddEntries(SectionInstance(101, StreamItem(13367, "6") + StreamItem(13368, "100.00")) +
                 SectionInstance(101, StreamItem(13367, "7") + StreamItem(13368, "40.00")) +
                 SectionInstance(101, StreamItem(13367, "12") + StreamItem(13368, "70.00")) +
                 SectionInstance(101, StreamItem(13367, "1") + StreamItem(13368, "10.00") +
                                          StreamItem(13373, "0")) +
                 SectionInstance(101, StreamItem(13367, "9") + StreamItem(13368, "5.00")),
             true);
  EXPECT_EQ(B(0, 0, 0).currentGifts, 110'00);
  EXPECT_EQ(B(0, 1, 0).currentGifts, 135'00);
  EXPECT_EQ(B(0, 0, 0).count, 2);
  EXPECT_EQ(B(0, 0, 6).currentGifts, 0);
  EXPECT_EQ(B(0, 1, 6).currentGifts, 40'00);
  EXPECT_EQ(B(0, 0, 8).currentGifts, 5'00);
  for (int k = 0; k < kDonationKinds; ++k) {
    if (k != 0 && k != 6 && k != 8) {
      EXPECT_EQ(B(0, 1, k).currentGifts, 0) << k;
    }
  }
  R(0)[kResNetIncomeFloored0] = 100'000'00;
  R(0)[kExtCreditRoom] = kNotComputed;
  CalcDonationCredit(0);
  EXPECT_EQ(B(0, 0, 8).claim, 0);
  EXPECT_EQ(R(0)[kLine340DonationsClaimedKinds], 110'00);
}

}  // namespace
