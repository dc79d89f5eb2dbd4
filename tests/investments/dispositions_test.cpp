// Capital property dispositions: the amounts of one record, the walk by
// kind, the gift marks, and the totals the input loading books into the
// capital gains area of the person record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/fieldreader.h"
#include "investments/capgains.h"
#include "investments/dispositions.h"
#include "person/capgainsarea.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr const char* kOntario = "6";
constexpr const char* kQuebec = "1";

std::string Kind(int kind) { return StreamItem(dispfield::kKind, std::to_string(kind)); }
std::string Type(int type) { return StreamItem(dispfield::kType, std::to_string(type)); }
std::string Amt(uint16_t code, const std::string& amount) { return StreamItem(code, amount); }
std::string Coded(uint16_t code, const std::string& amount, int c) {
  return StreamItem(code, amount + " " + std::to_string(c));
}
// A gift mark; mark 2 with its eligible amount in the group that follows.
std::string Gift(int mark) { return StreamItem(dispfield::kGift, std::to_string(mark)); }
std::string GiftWithEligible(const std::string& eligible) {
  return Gift(2) + StreamItem(9988, "179") + StreamItem(dispfield::kEligibleGift, eligible) + StreamItem(9989, "");
}
std::string Disposition(const std::string& items) { return SectionInstance(kDispositionSection, items); }
std::string Reserve(const std::string& items) { return SectionInstance(40, items); }

class CapGainsLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
  }
  void TearDown() override {
    ReturnJurisdiction = 0;
    testsupport::ReleaseSectionLoad();
  }
  PersonRecord& Load(const std::string& records, const char* province = kOntario) {
    PersonRecord& p = testsupport::LoadApplicantSections(StreamItem(703, province) + records);
    SelectPerson(0);
    return p;
  }
  struct Out {
    int32_t result;
    int64_t proceeds, acbLeft, gain, reserve, giftBase;
    const char* page;
  };
  // CalcDisposition on the first disposition record.
  Out Calc() {
    Out o{};
    EXPECT_TRUE(GetSection(0, kDispositionSection, kSectionFirst));
    o.result = CalcDisposition(&o.proceeds, &o.acbLeft, &o.gain, &o.reserve, &o.giftBase, &o.page);
    return o;
  }
  static int64_t R(int entry) { return PersonSlots[0].results[entry]; }
};

// The amounts of one record, by hand:
struct DispositionCase {
  const char* name;
  std::string items;
  int64_t proceeds, acbLeft, gain, giftBase, acbShown;
};

TEST_F(CapGainsLoad, DispositionAmountsByTheRecord) {
  const std::vector<DispositionCase> cases = {
      // Personal-use property sold for 600 with a cost base of 400: both
      // taken as 1,000, no gain; nothing of the base is left; the schedule
      // still shows 400.
      {"kind 6 at 600/400", Kind(6) + Amt(dispfield::kProceeds, "600.00") + Amt(dispfield::kAcb, "400.00"),
       1'000'00, 0, 0, 0, 400'00},
      // Personal-use loss: 1,500 - 2,000 gives no loss.
      {"kind 6 loss", Kind(6) + Amt(dispfield::kProceeds, "1500.00") + Amt(dispfield::kAcb, "2000.00"), 1'500'00,
       0, 0, 0, 2'000'00},
      // Listed personal property keeps its loss: 1,500 - 2,000 = -500.
      {"kind 7 loss", Kind(7) + Amt(dispfield::kProceeds, "1500.00") + Amt(dispfield::kAcb, "2000.00"), 1'500'00,
       0, -500'00, 0, 2'000'00},
      // Part of a holding: cost = 10,000 + 200 (benefit); the portion 3,000
      // is used; left 500 + 200 + 10,000 - 3,000 = 7,700; gain 5,000 -
      // 3,000 = 2,000; shown min(3,000, 10,000).
      {"portion 3,000 of 10,000",
       Kind(3) + Amt(dispfield::kProceeds, "5000.00") + Amt(dispfield::kAcb, "10000.00") +
           Amt(dispfield::kAdditAcb, "500.00") + Amt(dispfield::kStockOptBen, "200.00") +
           Amt(dispfield::kPortionDisp, "3000.00"),
       5'000'00, 7'700'00, 2'000'00, 0, 3'000'00},
      // Outlays and a business loan come off: 10,000 - (4,000 + 300 + 200).
      {"outlays and loan",
       Kind(3) + Amt(dispfield::kProceeds, "10000.00") + Amt(dispfield::kAcb, "4000.00") +
           Amt(dispfield::kExpenses, "300.00") + Amt(dispfield::kBusinessLoan, "200.00"),
       10'000'00, 0, 5'500'00, 0, 4'000'00},
      // No proceeds, the user's gain: proceeds and shown cost 0.
      {"override without proceeds", Kind(3) + Amt(dispfield::kGainOverride, "700.00"), 0, 0, 700'00, 0, 0},
      // The override wins over the stated gain; the slip gain comes off
      // whichever stands: 3,000 - 500.
      {"override, stated gain and slip gain",
       Kind(16) + Amt(dispfield::kGainOverride, "3000.00") + Amt(dispfield::kStatedGain, "1200.00") +
           Coded(dispfield::kGainTslip, "500.00", 6),
       0, 0, 2'500'00, 0, 0},
      // The first stated gain stands (not the sum 1,500), less the slip
      // gain: 1,200 - 500.
      {"first stated gain",
       Kind(16) + Amt(dispfield::kStatedGain, "1200.00") + Amt(dispfield::kStatedGain, "300.00") +
           Coded(dispfield::kGainTslip, "500.00", 10),
       0, 0, 700'00, 0, 0},
      // A gift of shares: the base is the proceeds 5,000, below the eligible
      // 8,000; without an eligible amount it is the proceeds.
      {"gift base 5,000 of 8,000",
       Kind(3) + Amt(dispfield::kProceeds, "5000.00") + Amt(dispfield::kAcb, "1000.00") + GiftWithEligible("8000.00"),
       5'000'00, 0, 4'000'00, 5'000'00, 1'000'00},
      {"gift base 3,000 of proceeds 5,000",
       Kind(5) + Amt(dispfield::kProceeds, "5000.00") + Amt(dispfield::kAcb, "1000.00") + GiftWithEligible("3000.00"),
       5'000'00, 0, 4'000'00, 3'000'00, 1'000'00},
      {"gift without eligible amount",
       Kind(3) + Amt(dispfield::kProceeds, "5000.00") + Amt(dispfield::kAcb, "1000.00") + Gift(2), 5'000'00, 0,
       4'000'00, 5'000'00, 1'000'00},
      // Mark 2 on small-business shares is no gift.
      {"kind 1 with mark 2", Kind(1) + Amt(dispfield::kProceeds, "5000.00") + Amt(dispfield::kAcb, "1000.00") + Gift(2),
       5'000'00, 0, 4'000'00, 0, 1'000'00},
  };
  for (const DispositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(Disposition(c.items));
    const Out o = Calc();
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.page, nullptr);
    EXPECT_EQ(o.proceeds, c.proceeds);
    EXPECT_EQ(o.acbLeft, c.acbLeft);
    EXPECT_EQ(o.gain, c.gain);
    EXPECT_EQ(o.giftBase, c.giftBase);
    int64_t proceeds = -1, shown = -1, gain = -1, base = -1;
    const char* page = nullptr;
    ASSERT_EQ(NextDisposition(0, DispChoice(dispfield::kKind), &proceeds, &shown, &gain, &base, &page), 1);
    EXPECT_EQ(shown, c.acbShown);
    EXPECT_EQ(gain, c.gain);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
  }
}

TEST_F(CapGainsLoad, GiftMarksAndGiftCount) {
  Load(Disposition(Kind(3) + Gift(1) + Gift(4) + Amt(dispfield::kProceeds, "100.00")));
  ASSERT_TRUE(GetSection(0, kDispositionSection, kSectionFirst));
  EXPECT_TRUE(HasGiftMark1());
  EXPECT_FALSE(HasGiftMark2());
  EXPECT_TRUE(HasGiftMark4());
  // Neither mark 1 nor 4 makes a gift; the loading's call counted none.
  EXPECT_EQ(R(kResGiftRecordCount), 0);
}

TEST_F(CapGainsLoad, NextDispositionWalksOneKind) {
  Load(Disposition(Kind(3) + Amt(dispfield::kProceeds, "300.00")) +
       Disposition(Kind(2) + Amt(dispfield::kProceeds, "200.00")) +
       Disposition(Kind(3) + Amt(dispfield::kProceeds, "500.00")));
  int64_t proceeds = 0, shown = 0, gain = 0, base = 0;
  std::vector<int64_t> seen;
  for (int32_t i = 0; NextDisposition(i, 3, &proceeds, &shown, &gain, &base, nullptr) != 0; ++i) seen.push_back(proceeds);
  EXPECT_EQ(seen, (std::vector<int64_t>{300'00, 500'00}));

  // Index -1 on a loaded record of another kind: 1, outputs untouched.
  ASSERT_EQ(NextDisposition(0, 2, &proceeds, &shown, &gain, &base, nullptr), 1);
  proceeds = 77;
  EXPECT_EQ(NextDisposition(-1, 3, &proceeds, &shown, &gain, &base, nullptr), 1);
  EXPECT_EQ(proceeds, 77);
}

// ---- The set-up at input loading ----

TEST_F(CapGainsLoad, NonQuebecFilerGetsOnlyFederalAmounts) {
  // Shares: 10,000 - 6,000 = 4,000 federal; the Quebec values are ignored.
  PersonRecord& p = Load(Disposition(Kind(3) + ItemWithQuebec(dispfield::kProceeds, "10000.00", "10000.00") +
                                     ItemWithQuebec(dispfield::kAcb, "6000.00", "7000.00") +
                                     Coded(dispfield::kReserves, "100.00", 1) + Amt(dispfield::kDeferGain, "50.00")));
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotShares], 4'000'00);
  EXPECT_EQ(p.CapProceedsBySlot[0][kCapSlotShares], 10'000'00);
  EXPECT_EQ(p.CapArea.CapReserveBySlot[0][kCapReserveSlotOrdinary], 100'00);
  EXPECT_EQ(p.CapArea.CapDeferral[0], 50'00);
  for (int slot = 0; slot < kCapGainSlots; ++slot) {
    EXPECT_EQ(p.CapGainBySlot[1][slot], 0) << slot;
    EXPECT_EQ(p.CapProceedsBySlot[1][slot], 0) << slot;
  }
  for (int slot = 0; slot < kCapReserveSlots; ++slot) EXPECT_EQ(p.CapArea.CapReserveBySlot[1][slot], 0);
  EXPECT_EQ(p.CapArea.CapDeferral[1], 0);
  EXPECT_EQ(R(kResCapRecordCount), 1);
  EXPECT_EQ(R(kResTotalCapGain), 4'000'00);
  EXPECT_EQ(R(kResQuebecPropertyGain), 0);
  EXPECT_EQ(p.CapArea.HasCapGainRecords, 1);
}

TEST_F(CapGainsLoad, QuebecFilerGetsTheQuebecValues) {
  // Federal 10,000 - 6,000 = 4,000; Quebec 10,000 - 7,000 = 3,000.  A
  // reserve of code 2 goes to its own slot on both sides.
  PersonRecord& p = Load(Disposition(Kind(3) + ItemWithQuebec(dispfield::kProceeds, "10000.00", "10000.00") +
                                     ItemWithQuebec(dispfield::kAcb, "6000.00", "7000.00") +
                                     StreamItem(dispfield::kReserves, "100.00 2") + StreamItem(9951, "80.00 2")),
                         kQuebec);
  ASSERT_EQ(p.QuebecReturn, 1u);
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotShares], 4'000'00);
  EXPECT_EQ(p.CapGainBySlot[1][kCapSlotShares], 3'000'00);
  EXPECT_EQ(p.CapProceedsBySlot[1][kCapSlotShares], 10'000'00);
  EXPECT_EQ(p.CapArea.CapReserveBySlot[0][kCapReserveSlotCode2], 100'00);
  EXPECT_EQ(p.CapArea.CapReserveBySlot[1][kCapReserveSlotCode2], 80'00);
  // Resident in Quebec, no Province.c: the federal gain is Quebec property.
  EXPECT_EQ(R(kResQuebecPropertyGain), 4'000'00);
}

TEST_F(CapGainsLoad, DeferralTakesAtMostTheGain) {
  struct Case {
    const char* deferral;
    const char* proceeds;
    int64_t taken;
    int32_t warnings;
  };
  // Gain 3,000 (proceeds - 1,000): deferral 5,000 takes 3,000 and warns;
  // 2,000 takes 2,000; on a loss nothing is taken (never a negative
  // deferral).
  for (const Case& c : {Case{"5000.00", "4000.00", 3'000'00, 1}, Case{"2000.00", "4000.00", 2'000'00, 0},
                        Case{"500.00", "600.00", 0, 1}}) {
    SCOPED_TRACE(c.deferral);
    PersonRecord& p = Load(Disposition(Kind(1) + Amt(dispfield::kProceeds, c.proceeds) +
                                       Amt(dispfield::kAcb, "1000.00") + Amt(dispfield::kDeferGain, c.deferral)));
    EXPECT_EQ(p.CapArea.CapDeferral[0], c.taken);
    EXPECT_EQ(p.WarningCounters[kWarnAmountCapitalGainDeferralInvestment], c.warnings);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
  }
}

TEST_F(CapGainsLoad, GiftOfSharesSplitsTheGain) {
  // Gain 4,000 on proceeds 10,000, eligible 6,000: gifted 4,000 x 6,000 /
  // 10,000 = 2,400; 1,600 stays on the schedule; the proceeds go to the
  // gift statement, not to slot 3.
  PersonRecord& p = Load(Disposition(Kind(3) + Amt(dispfield::kProceeds, "10000.00") + Amt(dispfield::kAcb, "6000.00") +
                                     GiftWithEligible("6000.00")));
  EXPECT_EQ(p.CapArea.GiftSharesGain[0], 2'400'00);
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotShares], 1'600'00);
  EXPECT_EQ(R(kResGiftSharesRestFed), 1'600'00);
  EXPECT_EQ(p.CapArea.GiftSharesProceeds, 10'000'00);
  EXPECT_EQ(p.CapProceedsBySlot[0][kCapSlotShares], 0);
}

// Shares whose cost base carries a stock-option benefit set the person's
// stock-option flag; given away (mark 4), a quarter of the benefit is kept
// for the gift: 2,000.00 x 25% = 500.00.  Shares without the benefit set
// nothing.
TEST_F(CapGainsLoad, StockOptionSharesSetTheFlag) {
  PersonRecord& p = Load(Disposition(Kind(3) + Gift(4) + Amt(dispfield::kProceeds, "10000.00") +
                                     Amt(dispfield::kAcb, "6000.00") + Amt(dispfield::kStockOptBen, "2000.00")));
  EXPECT_EQ(p.StockOptionFlag, 1);
  EXPECT_EQ(R(kResOptionGiftQuarterFed), 500'00);
  testsupport::ReleaseSectionLoad();
  testsupport::ResetForSectionLoad();
  PersonRecord& q = Load(Disposition(Kind(3) + Amt(dispfield::kProceeds, "10000.00") + Amt(dispfield::kAcb, "6000.00")));
  EXPECT_EQ(q.StockOptionFlag, 0);
}

TEST_F(CapGainsLoad, GiftOfSharesAtALossStaysOnTheSchedule) {
  // 10,000 - 11,000 = -1,000: the loss and the proceeds in slot 3, no
  // gifted part.
  PersonRecord& p = Load(Disposition(Kind(3) + Amt(dispfield::kProceeds, "10000.00") + Amt(dispfield::kAcb, "11000.00") +
                                     GiftWithEligible("6000.00")));
  EXPECT_EQ(p.CapArea.GiftSharesGain[0], 0);
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotShares], -1'000'00);
  EXPECT_EQ(p.CapProceedsBySlot[0][kCapSlotShares], 10'000'00);
  EXPECT_EQ(p.CapArea.GiftSharesProceeds, 0);
}

TEST_F(CapGainsLoad, GiftedPartOfVeryLargeAmountsDoesNotOverflow) {
  // 40,000,000 x 60,000,000 / 80,000,000 = 30,000,000 (the product in
  // cents, 2.4e19, is beyond 64 bits).
  PersonRecord& p = Load(Disposition(Kind(3) + Amt(dispfield::kProceeds, "80000000.00") +
                                     Amt(dispfield::kAcb, "40000000.00") + GiftWithEligible("60000000.00")));
  EXPECT_EQ(p.CapArea.GiftSharesGain[0], 30'000'000'00);
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotShares], 10'000'000'00);
}

TEST_F(CapGainsLoad, GiftTaxableGainCountsTowardTheDonationLimit) {
  // Gain 4,000: mark 1 alone 4,000 x 1/2 = 2,000; with mark 2 less
  // 4,000 x 1/4 = 1,000, so 1,000.
  struct Case {
    std::string marks;
    int64_t taxable;
  };
  for (const Case& c : {Case{Gift(1), 2'000'00}, Case{Gift(1) + GiftWithEligible("10000.00"), 1'000'00}}) {
    Load(Disposition(Kind(3) + Amt(dispfield::kProceeds, "10000.00") + Amt(dispfield::kAcb, "6000.00") + c.marks));
    EXPECT_EQ(R(kResGiftTaxableGain), c.taxable);
    EXPECT_EQ(PersonSlots[0].CapArea.GiftedGain, 4'000'00);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
  }
}

TEST_F(CapGainsLoad, KindsReachTheirSlotsAndTotals) {
  PersonRecord& p = Load(
      // Kind 2 of type 11: slot 17.  Kind 19: federal slot 5.  Kind 4:
      // slot 18 with its reserve.  Kind 24: federal slot 3.
      Disposition(Kind(2) + Type(11) + Amt(dispfield::kProceeds, "900.00") + Amt(dispfield::kAcb, "100.00")) +
      Disposition(Kind(19) + Amt(dispfield::kProceeds, "700.00") + Amt(dispfield::kAcb, "200.00")) +
      Disposition(Kind(4) + Amt(dispfield::kProceeds, "600.00") + Amt(dispfield::kAcb, "100.00") +
                  Coded(dispfield::kReserves, "40.00", 1)) +
      Disposition(Kind(24) + Amt(dispfield::kProceeds, "300.00") + Amt(dispfield::kAcb, "100.00")) +
      // A stated gain of type 5: slot 2 and the 5/9 total; a slip gain
      // of code 10.
      Disposition(Kind(16) + Type(5) + Amt(dispfield::kStatedGain, "250.00")) +
      Disposition(Kind(16) + Type(3) + Coded(dispfield::kGainTslip, "80.00", 10)) +
      // Kind 21 with proceeds is counted twice; kind 22 only counted.
      Disposition(Kind(21) + Amt(dispfield::kProceeds, "500.00") + Amt(dispfield::kAcb, "100.00")) +
      Disposition(Kind(22)) +
      // A resource property at a loss of 50.
      Disposition(Kind(5) + StreamItem(dispfield::kForResource, "1") + Amt(dispfield::kProceeds, "50.00") +
                  Amt(dispfield::kAcb, "100.00")));
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotKind2Type11], 800'00);
  EXPECT_EQ(p.CapProceedsBySlot[0][kCapSlotKind2Type11], 900'00);
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotKind2], 250'00);
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotKind19], 500'00);
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotKind4], 500'00);
  EXPECT_EQ(p.CapArea.CapReserveBySlot[0][kCapReserveSlotKind4], 40'00);
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotShares], 200'00);
  EXPECT_EQ(p.CapArea.OtherGainType59, 250'00);
  // The slip gain of code 10 is booked by its code; the record's own gain
  // (0 + 80 - 80) adds nothing to the total of its sub-type.
  EXPECT_EQ(p.CapArea.SlipGainCode10[0], 80'00);
  EXPECT_EQ(p.CapArea.SlipGainCode6[0], 0);
  EXPECT_EQ(p.CapArea.Kind21Gain[0], 400'00);
  EXPECT_EQ(p.CapGainBySlot[0][kCapSlotKind5], -50'00);
  EXPECT_EQ(R(kResResourceLossFed), 50'00);
  EXPECT_EQ(R(kResKind22Count), 1);
  // Records with proceeds or a slip gain or a stated gain: 2, 19, 4, 24,
  // 16 (stated), 16 (slip), 21 twice, 5 = 9.
  EXPECT_EQ(R(kResCapRecordCount), 9);
  EXPECT_EQ(R(kResTotalCapGain), 800'00 + 500'00 + 500'00 + 200'00 + 250'00 + 0 + 400'00 + 0 - 50'00);
}

TEST_F(CapGainsLoad, ReserveBalancesByKind) {
  // Kind 3 without a year-end balance: 5,000 - 2,000 = 3,000.  Kind 2 then
  // kind 7 share a position: the later replaces.  Kind 5 is only counted.
  PersonRecord& p = Load(Reserve(StreamItem(12633, "3") + Amt(12224, "5000.00") + Amt(12226, "2000.00")) +
                         Reserve(StreamItem(12633, "2") + Amt(12224, "900.00") + Amt(12027, "400.00")) +
                         Reserve(StreamItem(12633, "7") + Amt(12224, "800.00") + Amt(12027, "300.00")) +
                         Reserve(StreamItem(12633, "5") + Amt(12224, "100.00")));
  const int shares = ReservePosition(3), farm = ReservePosition(2);
  EXPECT_EQ(p.CapArea.ReserveOpening[0][shares], 5'000'00);
  EXPECT_EQ(p.CapArea.ReserveClosing[0][shares], 3'000'00);
  EXPECT_EQ(p.CapArea.ReserveOpening[0][farm], 800'00);
  EXPECT_EQ(p.CapArea.ReserveClosing[0][farm], 300'00);
  EXPECT_EQ(p.CapReserveAmounts[0][CapReserveIndex(7)].yearEnd, 300'00);
  EXPECT_EQ(p.CapArea.ReserveOpening[1][shares], 0);
  EXPECT_EQ(R(kResCapRecordCount), 4);
  EXPECT_EQ(p.CapArea.HasCapGainRecords, 1);
  // The Saskatchewan adjustment: (5,000 - 3,000) + (800 - 300).
  EXPECT_EQ(SkCapGainSummaryAmount(kSkGainsNetAdjustment), 2'500'00);
}

}  // namespace
