// The section routines of losses, carry-overs, investment tax credits and
// instalments, fed through the real input loading: each stream below is a
// client's data, and the expectations are the amounts the entries must hold
// after the loading (the minimum-tax carry-over after its own call, which
// the round preparation makes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/sectionroutines.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

// Variables of the client data.
constexpr uint16_t kProvResidence = 703;
constexpr uint16_t kAmtCf = 14590, kAmountCfAmt = 14591, kAmountCfAmto = 14592;
constexpr uint16_t kNetCapLoss = 14143, kAmountClc = 14144, kAmountLpp = 14145, kAmountNcl = 14304,
                   kLppLimit = 14305;
constexpr uint16_t kNonCapLossCf = 13995, kAmountNcc = 13996, kAmountFfncc = 14567, kLimitNcc = 13993,
                   kAmtInfoNcc = 13992;
constexpr uint16_t kCarryBack = 12330;
constexpr uint16_t kItc = 12102, kAmountItc = 12103, kItcLimit = 12591, kQuebecRd = 12336;
constexpr uint16_t kItcCb = 12104, kAmountItcb = 12105, kAmountItcf = 12107;
constexpr uint16_t kCapGainDed = 12012, kExemptLimit = 12019;
constexpr uint16_t kInstalPaid = 13135;
constexpr uint16_t kCopyrightDed = 14584, kAveragAnnuity = 14585;

const std::string kQuebecResident = StreamItem(kProvResidence, "1");

class SectionCarry : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }
  // Loads the stream as a fresh applicant; the results start at 0.
  int64_t* Load(const std::string& items) {
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    return testsupport::LoadApplicantSections(items).results;
  }
};

TEST_F(SectionCarry, MinimumTaxCarryOverByYearOffset) {
  // Tax year 2005: offset = 2004 - year.  Federal: 2005 (offset -1) and
  // 1997 (offset 7) are out of range; 2004 is given three times and the
  // last one (250.00) stays; offset 4 (2000) counts in both partial totals.
  // A jurisdiction other than 15, 1 and 6 is skipped.
  const std::string federal1 = SectionInstance(
      187, StreamItem(kAmtCf, "15") + StreamItem(kAmountCfAmt, "200.00 2004") +
               StreamItem(kAmountCfAmt, "220.00 2004") + StreamItem(kAmountCfAmt, "300.00 1998") +
               StreamItem(kAmountCfAmt, "400.00 2000") + StreamItem(kAmountCfAmt, "50.00 1997"));
  const std::string federal2 = SectionInstance(
      187, StreamItem(kAmtCf, "15") + StreamItem(kAmountCfAmt, "250.00 2004") + StreamItem(kAmountCfAmt, "100.00 2005"));
  const std::string quebec = SectionInstance(187, StreamItem(kAmtCf, "1") + StreamItem(kAmountCfAmt, "70.00 2003"));
  // Ontario reads its own variable, offsets 0 to 4 only.
  const std::string ontario = SectionInstance(
      187, StreamItem(kAmtCf, "6") + StreamItem(kAmountCfAmto, "80.00 2000") + StreamItem(kAmountCfAmto, "90.00 1999") +
               StreamItem(kAmountCfAmt, "60.00 2004"));
  const std::string other = SectionInstance(187, StreamItem(kAmtCf, "9") + StreamItem(kAmountCfAmt, "999.00 2004"));
  int64_t* r = Load(federal1 + quebec + ontario + other + federal2);
  LoadAmtCarryForward();

  EXPECT_EQ(r[kResFedMinTaxCarryOver0], 250'00);
  EXPECT_EQ(r[kResFedMinTaxCarryOver4], 400'00);
  EXPECT_EQ(r[kResFedMinTaxCarryOver6], 300'00);
  EXPECT_EQ(r[kResFedMinTaxCarryOver1] + r[kResFedMinTaxCarryOver2] + r[kResFedMinTaxCarryOver3] +
                r[kResFedMinTaxCarryOver5],
            0);
  EXPECT_EQ(r[kResFedMinTaxCarryOverTotal], 950'00);  // 250 + 400 + 300
  EXPECT_EQ(r[kResFedMinTaxCarryOver0To4], 650'00);   // 250 + 400
  EXPECT_EQ(r[kResFedMinTaxCarryOver4To6], 700'00);   // 400 + 300
  EXPECT_EQ(r[kResQueMinTaxCarryOver1], 70'00);
  EXPECT_EQ(r[kResQueMinTaxCarryOver0], 0);  // the skipped jurisdiction 9 set nothing
  EXPECT_EQ(r[kResQueMinTaxCarryOverTotal], 70'00);
  EXPECT_EQ(r[kResOntarioMinTaxCarryOver4], 80'00);
  EXPECT_EQ(r[kResOntarioMinTaxCarryOver0], 0);  // Amount-CF.amt is not Ontario's variable
  EXPECT_EQ(r[kResOntarioMinTaxCarryOverTotal], 80'00);

  // Called again in the next round on the same results: the same figures.
  LoadAmtCarryForward();
  EXPECT_EQ(r[kResFedMinTaxCarryOverTotal], 950'00);
}

TEST_F(SectionCarry, NetCapitalLossesByKind) {
  // Kind 8 spreads each item by its period code: 1 period A, 3 period B,
  // 21 period F; code 22 counts only in the total.  A Quebec resident's
  // second value is the Quebec amount; without one it is the amount.
  const std::string byPeriod = SectionInstance(
      133, StreamItem(kNetCapLoss, "8") + ItemWithQuebec(kAmountNcl, "1000.00 1", "900.00") +
               StreamItem(kAmountNcl, "500.00 3") + StreamItem(kAmountNcl, "100.00 21") +
               StreamItem(kAmountNcl, "40.00 22"));
  const std::string carriedBack =
      SectionInstance(133, StreamItem(kNetCapLoss, "4") + ItemWithQuebec(kAmountClc, "300.00", "250.00"));
  const std::string lpp = SectionInstance(133, StreamItem(kNetCapLoss, "3") + StreamItem(kAmountLpp, "700.00"));
  const std::string lppLimit = SectionInstance(133, StreamItem(kNetCapLoss, "7") + StreamItem(kLppLimit, "50.00"));
  int64_t* r = Load(kQuebecResident + byPeriod + carriedBack + lpp + lppLimit);
  const PersonRecord& p = PersonSlots[0];

  EXPECT_EQ(r[kResNetCapLossesTotal], 1'640'00);
  EXPECT_EQ(r[kResNclBalanceA], 1'000'00);
  EXPECT_EQ(r[kResQueNclBalanceA], 900'00);
  EXPECT_EQ(r[kResNclBalanceB], 500'00);
  EXPECT_EQ(r[kResQueNclBalanceB], 500'00);
  EXPECT_EQ(r[kResNclBalanceCurrent], 100'00);
  EXPECT_EQ(r[kResQueNclBalanceCurrent], 100'00);
  EXPECT_EQ(r[kResNclBalance23] + r[kResNclBalance34] + r[kResNclBalance2000], 0);
  EXPECT_EQ(r[kResLine253Entered], 300'00);
  EXPECT_EQ(r[kResQueLine253Entered], 250'00);
  EXPECT_EQ(p.LppLossesOtherYears[0], 700'00);
  EXPECT_EQ(p.LppLossesOtherYears[1], 700'00);
  EXPECT_EQ(p.LppLossLimit[0], 50'00);
  EXPECT_EQ(p.LppLossLimitGiven[0], 1);
}

TEST_F(SectionCarry, NonCapitalLossesOfTheYearsStillOpen) {
  struct Case {
    const char* what;
    std::string items;
    int federalEntry;
    int64_t federal;
    int quebecEntry;
    int64_t quebec;
  };
  const std::vector<Case> cases = {
      // Kind 1 (7 years): 2006, after the tax year, counts; 1998 is 7 years
      // back and counts; 1997 does not.  Quebec: 100 + 150.
      {"own losses",
       StreamItem(kNonCapLossCf, "1") + StreamItem(kAmountNcc, "100.00 2006") +
           ItemWithQuebec(kAmountNcc, "200.00 1998", "150.00") + StreamItem(kAmountNcc, "400.00 1997") +
           StreamItem(kAmountFfncc, "800.00 2004"),
       kResNonCapLossCarryForward, 300'00, kResQueNonCapLossCarry, 250'00},
      // Kind 3 (10 years): 1995 counts, 1994 does not; Amount.ncc is not read.
      {"restricted farm losses",
       StreamItem(kNonCapLossCf, "3") + StreamItem(kAmountFfncc, "500.00 1995") +
           StreamItem(kAmountFfncc, "600.00 1994") + StreamItem(kAmountNcc, "800.00 2004"),
       kResRestrictedFarmLossesOtherYears, 500'00, kResRestrictedFarmLossesOtherYears629, 500'00},
      // Kind 4 with a present limit of zero: the federal sum is capped at
      // 0, the Quebec sum at its own limit of 300.00.
      {"farm losses under a zero limit",
       StreamItem(kNonCapLossCf, "4") + ItemWithQuebec(kAmountFfncc, "500.00 1995", "400.00") +
           ItemWithQuebec(kLimitNcc, "0.00", "300.00"),
       kResFarmLossCarryForward, 0, kResQueNonCapLossCarry, 300'00},
      // Another kind (7 years) reads Amount.ffncc into the own losses.
      {"other kind",
       StreamItem(kNonCapLossCf, "2") + StreamItem(kAmountFfncc, "70.00 1998") + StreamItem(kAmountNcc, "5.00 2004"),
       kResNonCapLossCarryForward, 70'00, kResQueNonCapLossCarry, 70'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int64_t* r = Load(kQuebecResident + SectionInstance(46, c.items));
    EXPECT_EQ(r[c.federalEntry], c.federal);
    EXPECT_EQ(r[c.quebecEntry], c.quebec);
  }

  // The loss information items of codes 7 to 12: the amounts make the
  // total (10 + 20 + 30), the second amounts go by code (8 has none);
  // code 13 is outside.  The minimum tax's N2 takes codes 8 to 12 only:
  // 20 + 30.
  int64_t* r = Load(kQuebecResident +
                    SectionInstance(46, StreamItem(kNonCapLossCf, "1") + ItemWithQuebec(kAmtInfoNcc, "10.00 7", "5.00") +
                                            StreamItem(kAmtInfoNcc, "20.00 8") + StreamItem(kAmtInfoNcc, "30.00 10") +
                                            StreamItem(kAmtInfoNcc, "40.00 13")));
  EXPECT_EQ(r[kResLossInformationTotal], 60'00);
  EXPECT_EQ(r[kResMinTaxLossN2], 50'00);
  EXPECT_EQ(r[kResLossInformationSecondAmountCode1146], 5'00);
  EXPECT_EQ(r[kResLossInformationSecondAmountCodes], 30'00);
  EXPECT_EQ(r[kResLossInformationSecondAmountCode] + r[kResLossInformationSecondAmountCode935], 0);
}

TEST_F(SectionCarry, InvestmentTaxCreditsByKind) {
  struct Case {
    const char* what;
    std::string items;
    int baseEntry;
    int64_t base;
    int creditEntry;
    int64_t credit;
  };
  const std::vector<Case> cases = {
      // 30 % of 10,000.00 is 3,000.00, above the limit: exactly the limit.
      {"credit above its limit",
       StreamItem(kItc, "3") + StreamItem(kAmountItc, "10000.00") + StreamItem(kItcLimit, "2000.00"),
       kResItcBaseKind3, 10'000'00, kResItcCreditKinds34, 2'000'00},
      {"credit equal to its limit",
       StreamItem(kItc, "4") + StreamItem(kAmountItc, "10000.00") + StreamItem(kItcLimit, "3000.00"),
       kResItcBaseKind4, 10'000'00, kResItcCreditKinds34, 3'000'00},
      // No limit: 10 % of 1,234.56 = 123.456, rounded to 123.46.
      {"no limit", StreamItem(kItc, "9") + StreamItem(kAmountItc, "1234.56"), kResItcBaseKind9, 1'234'56,
       kResItcCreditKind9, 123'46},
      // A present limit of zero allows no credit.
      {"zero limit", StreamItem(kItc, "18") + StreamItem(kAmountItc, "100.00") + StreamItem(kItcLimit, "0.00"),
       kResItcBaseKind18, 100'00, kResItcCreditKind18, 0},
      // A negative amount is floored at zero.
      {"negative amount", StreamItem(kItc, "5") + StreamItem(kAmountItc, "-500.00"), kResItcBaseKind5, 0,
       kResItcCreditKinds56, 0},
      // Kind 14 keeps the amount as it is, negative too, without a credit.
      {"kind 14", StreamItem(kItc, "14") + StreamItem(kAmountItc, "-750.00") + StreamItem(kItcLimit, "10.00"),
       kResItcKind14Amount, -750'00, kResItcCreditKinds34, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int64_t* r = Load(SectionInstance(52, c.items));
    EXPECT_EQ(r[c.baseEntry], c.base);
    EXPECT_EQ(r[c.creditEntry], c.credit);
  }

  // Kinds 3 and 4 share their credit entry; kind 7 loads nothing; the
  // Quebec research credit is added whatever the kind.
  int64_t* r = Load(SectionInstance(52, StreamItem(kItc, "3") + StreamItem(kAmountItc, "1000.00")) +
                    SectionInstance(52, StreamItem(kItc, "4") + StreamItem(kAmountItc, "2000.00")) +
                    SectionInstance(52, StreamItem(kItc, "7") + StreamItem(kAmountItc, "5000.00") +
                                            StreamItem(kQuebecRd, "55.00")));
  EXPECT_EQ(r[kResItcCreditKinds34], 900'00);  // 300.00 + 600.00
  EXPECT_EQ(r[kResItcBaseKind3] + r[kResItcBaseKind4], 3'000'00);
  EXPECT_EQ(r[kResQueResearchCredit], 55'00);
}

TEST_F(SectionCarry, LossCarryBackRequestsKeepTwoCounts) {
  // Kind 2 counts 256, each kind 7 counts 1.
  int64_t* r = Load(SectionInstance(66, StreamItem(kCarryBack, "2")) + SectionInstance(66, StreamItem(kCarryBack, "7")) +
                    SectionInstance(66, StreamItem(kCarryBack, "7")));
  EXPECT_EQ(r[kResCountLossCarryBackRequests], 258);
}

TEST_F(SectionCarry, CarryBacksLimitsInstalmentsAndAveraging) {
  PersonSlots[0].results[kResAnnuityAveraging] = 777;  // kept: no Averag-Annuity item
  testsupport::SetFamilyEntryStream(
      0,
      // ITC carried back to 2004 (given twice, the later replaces) and to
      // 2002; 2001 is not one of the three years before.
      SectionInstance(53, StreamItem(kItcCb, "2004") + StreamItem(kAmountItcb, "100.00")) +
          SectionInstance(53, StreamItem(kItcCb, "2002") + StreamItem(kAmountItcb, "300.00")) +
          SectionInstance(53, StreamItem(kItcCb, "2001") + StreamItem(kAmountItcb, "900.00")) +
          SectionInstance(53, StreamItem(kItcCb, "2004") + StreamItem(kAmountItcb, "150.00")) +
          // ITC carried forward, added over the instances.
          SectionInstance(58, StreamItem(kAmountItcf, "40.00 1")) +
          SectionInstance(58, StreamItem(kAmountItcf, "35.00 2")) +
          // Exempt gains limits of codes 1 and 26; code 3 has no entry.
          SectionInstance(36, StreamItem(kCapGainDed, "1") + StreamItem(kExemptLimit, "5000.00")) +
          SectionInstance(36, StreamItem(kCapGainDed, "26") + StreamItem(kExemptLimit, "100.00")) +
          SectionInstance(36, StreamItem(kCapGainDed, "3") + StreamItem(kExemptLimit, "7.00")) +
          // Instalments by the companion: 4 federal, 6 Quebec, 9; 3 ignored.
          SectionInstance(78, StreamItem(kInstalPaid, "100.00 4") + StreamItem(kInstalPaid, "50.00 6") +
                                  StreamItem(kInstalPaid, "25.00 9") + StreamItem(kInstalPaid, "10.00 3")) +
          SectionInstance(78, StreamItem(kInstalPaid, "1.00 4")) +
          // Copyright: the first item of the instance counts.
          SectionInstance(186, StreamItem(kCopyrightDed, "300.00 1") + StreamItem(kCopyrightDed, "100.00 1")));
  int64_t* r = testsupport::LoadSlotFromEntry(0, 0, kPersonApplicant).results;

  EXPECT_EQ(r[kResItcCarryBackTaxYear], 150'00);
  EXPECT_EQ(r[kResItcCarryBackTaxYear1404], 0);
  EXPECT_EQ(r[kResItcCarryBackTaxYear1405], 300'00);
  EXPECT_EQ(r[kResInvestTaxCreditCarriedForward], 75'00);
  EXPECT_EQ(r[kResCgClaimShares], 5'000'00);
  EXPECT_EQ(r[kResCgClaimOther], 100'00);
  EXPECT_EQ(r[kResCgClaimFarm], 0);
  EXPECT_EQ(r[kLine476InstalmentsPaid], 101'00);
  EXPECT_EQ(r[kQueLine453], 50'00);
  EXPECT_EQ(r[kResInstalmentsPaidCompanion9], 25'00);
  EXPECT_EQ(r[kResInstalmentsPaidCompanion5], 0);
  EXPECT_EQ(r[kResCopyrightDeduction], 300'00);
  EXPECT_EQ(r[kResAnnuityAveraging], 777);

  // A later instance without a copyright item sets the deduction to 0; an
  // annuity item replaces the entry.
  r = Load(SectionInstance(186, StreamItem(kCopyrightDed, "300.00 1")) +
           SectionInstance(186, StreamItem(kAveragAnnuity, "20.00 1")));
  EXPECT_EQ(r[kResCopyrightDeduction], 0);
  EXPECT_EQ(r[kResAnnuityAveraging], 20'00);
}

}  // namespace
