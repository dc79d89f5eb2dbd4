// The provincial credits and carry-forwards section (76) through the real
// input loading: each stream is a client's data, the expectations the
// entries, counters and person states the loading must leave.  Amounts are
// the entered ones, capped by the 2005 figures named in each case.
#include <gtest/gtest.h>

#include <string>

#include "calc/rounds.h"
#include "calc/sectionroutines.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr uint16_t kProvResidence = 703, kBirthDate = 108;
constexpr uint16_t kProvCredit = 14284, kPoliticProv = 13229, kLabSponsCont = 13609, kEmpVentCap = 13806,
                   kLsvcProvCr = 13530, kSeparateRes = 13519, kPrison = 14320, kHomeTaxAssis = 14285,
                   kEquityTaxCr = 12802, kEmployeeCf = 14269, kMining = 14352, kPostSecond = 14293,
                   kPostSecCf = 14294, kSbItc = 14180, kEmployOwnCr = 12170;

// The family's round flags word and its separate-residences value.
constexpr int kFamilyRoundFlagsWord = kFamilyRoundFlags;
constexpr int64_t kSeparateResidencesFlag = 0x08;

std::string Residence(int province) { return StreamItem(kProvResidence, std::to_string(province)); }
std::string Credits(int jurisdiction, const std::string& items) {
  return SectionInstance(76, StreamItem(kProvCredit, std::to_string(jurisdiction)) + items);
}

class ProvCreditsSection : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }
  PersonRecord& Load(const std::string& items) {
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    return testsupport::LoadApplicantSections(items);
  }
};

TEST_F(ProvCreditsSection, CreditsOfAnotherProvinceAreWarnedAndLoadedForIt) {
  // An Ontario resident's entry for New Brunswick (5): F64 and W14, the
  // contribution goes to jurisdiction 5, and its labour-sponsored item of
  // code 1 is to be verified there (W84).  An entry without a valid
  // jurisdiction (0, 13) counts as Ontario: no further warning.
  PersonRecord& p = Load(Residence(6) +
                         Credits(5, StreamItem(kPoliticProv, "100.00 1") + StreamItem(kLabSponsCont, "1000.00 1")) +
                         SectionInstance(76, StreamItem(kPoliticProv, "30.00 1")) +
                         Credits(13, StreamItem(kPoliticProv, "5.00 1")));
  const int64_t* r = p.results;
  EXPECT_EQ(p.EfileReasons[kEfileFederal][kReasonClaimingProvincialCreditsRespectProvinces], 1);
  EXPECT_EQ(p.WarningCounters[kWarnClaimedProvincialCreditsRespectProvince], 1);
  EXPECT_EQ(r[kExtPoliticalByJurisdiction + 5], 100'00);
  EXPECT_EQ(r[kExtPoliticalByJurisdiction + 6], 35'00);
  EXPECT_EQ(p.WarningCounters[kWarnVerifyAmountLabourSponsoredVenture], 1);
  EXPECT_EQ(r[kResFedLabourSponsoredCreditBase], 1'000'00);
  EXPECT_EQ(r[kResLabourSponsoredTotal], 1'000'00);
}

TEST_F(ProvCreditsSection, LabourSponsoredAndVentureCapitalBases) {
  // Newfoundland and Labrador: codes 1 and 2 into the federal bases, the
  // total and the provincial base; code 5 into the second provincial entry.
  // The second entry's LSVC-Prov-Cr 1 keeps its items out of the federal
  // bases but not out of the totals.
  PersonRecord& p = Load(
      Residence(2) +
      Credits(2, StreamItem(kLabSponsCont, "100.00 1") + StreamItem(kLabSponsCont, "200.00 2") +
                     StreamItem(kLabSponsCont, "400.00 5") + StreamItem(kEmpVentCap, "10.00 1") +
                     StreamItem(kEmpVentCap, "20.00 3")) +
      Credits(2, StreamItem(kLsvcProvCr, "1") + StreamItem(kLabSponsCont, "1000.00 1") + StreamItem(kEmpVentCap, "50.00 2")));
  const int64_t* r = p.results;
  EXPECT_EQ(r[kResFedLabourSponsoredCreditBase], 110'00);    // 100 + venture capital 10
  EXPECT_EQ(r[kResLabourSponsoredCreditBaseCode], 200'00);
  EXPECT_EQ(r[kResLabourSponsoredTotal], 1'300'00);          // 100 + 200 + 1,000
  EXPECT_EQ(r[kResNewfoundlandLabradorLabourSponsoredBase], 1'300'00);
  EXPECT_EQ(r[kResSecondNewfoundlandLabrador], 400'00);
  EXPECT_EQ(r[kResEmployeeVentureCapTotal], 80'00);          // 10 + 20 + 50
  EXPECT_EQ(p.WarningCounters[kWarnVerifyAmountLabourSponsoredVenture], 0);
}

TEST_F(ProvCreditsSection, PrisonStatesOfTheCouple) {
  // 1 twice: the person's state stays 1, no warning.
  PersonRecord& p = Load(Residence(6) + Credits(6, StreamItem(kPrison, "1")) + Credits(6, StreamItem(kPrison, "1")));
  EXPECT_EQ(p.PrisonStatus, 1);
  EXPECT_EQ(PersonSlots[1].PrisonStatus, 0);
  EXPECT_EQ(p.WarningCounters[kWarnStatementRegardingSpousePrison90], 0);

  // 1 after 3 contradicts: both stay 2, W36.
  PersonRecord& q = Load(Residence(6) + Credits(6, StreamItem(kPrison, "3")) + Credits(6, StreamItem(kPrison, "1")));
  EXPECT_EQ(q.PrisonStatus, 2);
  EXPECT_EQ(PersonSlots[1].PrisonStatus, 2);
  EXPECT_EQ(q.WarningCounters[kWarnStatementRegardingSpousePrison90], 1);

  // 2 sets the other slot; 4 then sets both to 1.
  PersonRecord& s = Load(Residence(6) + Credits(6, StreamItem(kPrison, "2")));
  EXPECT_EQ(s.PrisonStatus, 0);
  EXPECT_EQ(PersonSlots[1].PrisonStatus, 1);
  PersonRecord& t = Load(Residence(6) + Credits(6, StreamItem(kPrison, "2")) + Credits(6, StreamItem(kPrison, "4")));
  EXPECT_EQ(t.PrisonStatus, 1);
  EXPECT_EQ(PersonSlots[1].PrisonStatus, 1);
  EXPECT_EQ(t.WarningCounters[kWarnStatementRegardingSpousePrison90], 0);
}

TEST_F(ProvCreditsSection, SeparateResidencesSetTheFamilyRoundFlag) {
  Load(Residence(6) + Credits(6, StreamItem(kSeparateRes, "2")));
  EXPECT_EQ(FamilyRoundValues[kFamilyRoundFlagsWord] & kSeparateResidencesFlag, 0);
  Load(Residence(6) + Credits(6, StreamItem(kSeparateRes, "1")));
  EXPECT_EQ(FamilyRoundValues[kFamilyRoundFlagsWord] & kSeparateResidencesFlag, kSeparateResidencesFlag);
}

TEST_F(ProvCreditsSection, CappedProvincialCredits) {
  // Manitoba: home tax assistance 500.00 capped at 400.00 with one count;
  // equity credit 2,000.00 capped at 1,500.00.  Ontario: employee ownership
  // 5,000.00 capped at 4,150.00.
  PersonRecord& p = Load(Residence(7) +
                         Credits(7, StreamItem(kHomeTaxAssis, "500.00") + StreamItem(kEquityTaxCr, "2000.00")) +
                         Credits(6, StreamItem(kEmployOwnCr, "5000.00")));
  const int64_t* r = p.results;
  EXPECT_EQ(r[kResManitobaHomeTaxAssistance], 400'00);
  EXPECT_EQ(r[kResCountHomeTaxAssistanceItems], 1);
  EXPECT_EQ(r[kResManitobaEquityTaxCredit], 1'500'00);
  EXPECT_EQ(r[kResOntarioEmployeeOwnershipCredit], 4'150'00);
}

TEST_F(ProvCreditsSection, EmployeeShareOwnershipCarryForwardYears) {
  // Items of 2004 (tax year less 1), 1999 (less 6), 1997 (less 8) and 2005:
  // Manitoba counts 2004 and 1999, Ontario only 2004.
  const std::string items = StreamItem(kEmployeeCf, "100.00 2004") + StreamItem(kEmployeeCf, "200.00 1999") +
                            StreamItem(kEmployeeCf, "400.00 1997") + StreamItem(kEmployeeCf, "800.00 2005");
  PersonRecord& p = Load(Residence(7) + Credits(7, items) + Credits(6, items));
  EXPECT_EQ(p.results[kResManitobaEmployeeShareOwnershipCarry], 300'00);
  EXPECT_EQ(p.results[kResOntarioEmployeeShareOwnershipCarry], 100'00);
}

TEST_F(ProvCreditsSection, BritishColumbiaMiningPortionIsAtMostTheCredit) {
  PersonRecord& p = Load(Residence(10) + Credits(10, StreamItem(kMining, "1000.00 1") + StreamItem(kMining, "1500.00 4") +
                                                         StreamItem(kEmpVentCap, "10.00 3") +
                                                         StreamItem(kEmpVentCap, "10.00 3")));
  EXPECT_EQ(p.ErrorCounters[kErrBcMiningExplorationCreditT88], 1);
  EXPECT_EQ(p.results[kProvForm50000Line6051BritishColumbiaMining], 1'000'00);
  EXPECT_EQ(p.results[kProvForm50000Line6053BritishColumbiaMining], 1'000'00);
  // Venture capital items present: one warning for the entry.
  EXPECT_EQ(p.WarningCounters[kWarnVerifyAmountLabourSponsoredVenture], 1);
}

TEST_F(ProvCreditsSection, SaskatchewanGraduateCreditCarriedForwardOncePerLoad) {
  // Two Saskatchewan entries, each with an item: the items of the whole
  // stream (100.00 + 50.00) are added once, not once per entry.
  const std::string stream = Residence(8) +
                             Credits(8, StreamItem(kPostSecond, "1") + StreamItem(kPostSecCf, "100.00 2004")) +
                             Credits(8, StreamItem(kPostSecCf, "50.00 2003"));
  PersonRecord& p = Load(stream);
  EXPECT_EQ(p.results[kResSaskatchewanPostSecondaryGraduateCredit], 150'00);
  EXPECT_EQ(p.results[kResSaskatchewanGraduateCredit], YearParams.SaskGraduateCreditAmount);
  EXPECT_EQ(YearParams.SaskGraduateCreditAmount, 675'00);

  // The next round resets the slot and loads again: once more 150.00.
  ResetPersonSlot(0);
  PersonRecord& q = testsupport::LoadSlotFromEntry(0, 0, kPersonApplicant);
  EXPECT_EQ(q.results[kResSaskatchewanPostSecondaryGraduateCredit], 150'00);
}

TEST_F(ProvCreditsSection, AgeLimitsAndAlbertaContributions) {
  // Born in 1990: 15 at the end of 2005.  Newfoundland equity credit under
  // 18 and the Yukon small business credit under 19 are warned and left out.
  PersonRecord& p = Load(Residence(2) + StreamItem(kBirthDate, "15-06-1990") +
                         Credits(2, StreamItem(kEquityTaxCr, "300.00")) + Credits(11, StreamItem(kSbItc, "40.00")));
  EXPECT_EQ(p.WarningCounters[kWarnRegardingNewfoundlandEquityCreditMeet], 1);
  EXPECT_EQ(p.results[kResNewfoundlandLabradorEquityCredit], 0);
  EXPECT_EQ(p.WarningCounters[kWarnClaimingSmallBusinessInvestmentCredit], 1);
  EXPECT_EQ(p.results[kProvForm51000Line6387YukonSmallBusiness], 0);

  // Alberta: of the first two contributions, the one of code 2 leaves the
  // Alberta political contributions for its own entry; the third item,
  // also of code 2, stays among the contributions.
  PersonRecord& q = Load(Residence(9) + Credits(9, StreamItem(kPoliticProv, "100.00 1") +
                                                       StreamItem(kPoliticProv, "60.00 2") +
                                                       StreamItem(kPoliticProv, "7.00 2")));
  EXPECT_EQ(q.results[kResAlbertaPoliticalContribution], 60'00);
  EXPECT_EQ(q.results[kExtPoliticalByJurisdiction + 9], 107'00);  // 167 - 60
}

TEST_F(ProvCreditsSection, YukonMiningOverrideAddsOnce) {
  // Two Yukon entries of 100.00 each and an override adding 50.00 to form
  // 51000 line 6388.  The loading builds the override list before its
  // walk, so the first load applies it: the addition is made once,
  // 100 + 50 + 100.
  const uint16_t kOverride = 14208;
  PersonRecord& p = Load(Residence(11) + StreamItem(kOverride, "50.00 -51388") +
                         Credits(11, StreamItem(kMining, "100.00 1") + StreamItem(kMining, "30.00 4")) +
                         Credits(11, StreamItem(kMining, "100.00 1")));
  EXPECT_EQ(p.results[kProvForm51000Line6388YukonMining], 250'00);

  // Handing the entries over again, as the next round's loading does,
  // gives the same figure.
  p.results[kProvForm51000Line6388YukonMining] = 0;
  p.YukonCreditOverridesApplied = 0;
  for (int32_t mode = kSectionFirst; GetSection(0, 76, mode); mode = kSectionNext) LoadCreditCarryFwdSect();
  EXPECT_EQ(p.results[kProvForm51000Line6388YukonMining], 250'00);
}

}  // namespace
