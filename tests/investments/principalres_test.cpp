// The principal residence designation: the exempt part of the gain over
// the whole period, with the split at 1982 and the 1994 election, and the
// designation read from a disposition record.
#include <gtest/gtest.h>

#include <string>

#include "clientdata/fieldreader.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "investments/dispositions.h"
#include "investments/principalres.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "tests/support/section_load.h"

namespace {

class PrincipalResidence : public ::testing::Test {
 protected:
  void SetUp() override {
    TaxYear = 2005;
    InitYearParameters(2005);
  }
};

using testsupport::SectionInstance;
using testsupport::StreamItem;

PrincipalResInput Owned(int32_t from, int32_t to, int64_t proceeds, int64_t cost) {
  PrincipalResInput in{};
  in.acquiredYear = from;
  in.acquiredMonth = 1;
  in.disposedYear = to;
  in.disposedMonth = 6;
  in.proceeds = proceeds;
  in.cost = cost;
  return in;
}
void Designate(PrincipalResInput& in, int32_t from, int32_t to) {
  for (int32_t y = from; y <= to; ++y) in.designated[y - kDesignationFirstYear] = true;
}

TEST_F(PrincipalResidence, WholePeriodDesignatedLeavesNoGain) {
  // Owned and designated 1990-2005 (16 years), gain 100,000: P = 17 x G,
  // E = 17/16 G is more than G, R = 0.
  PrincipalResInput in = Owned(1990, 2005, 200'000'00, 100'000'00);
  Designate(in, 1990, 2005);
  PrincipalResWork w{};
  EXPECT_EQ(PrincipalResidenceGain(in, 0, &w), 0);
  EXPECT_EQ(w.desTotal, 16);
  EXPECT_EQ(w.ownedTotal, 16);
  EXPECT_EQ(w.p, 1'700'000'00);
  EXPECT_EQ(w.r, 0);
}

TEST_F(PrincipalResidence, PartOfThePeriodDesignated) {
  // Owned 1995-2005 (11 years), designated 1995-2000 (6): G = 370,000 -
  // (250,000 + 10,000) = 110,000; E = 110,000 x 7 / 11 = 70,000; R =
  // 40,000.
  PrincipalResInput in = Owned(1995, 2005, 370'000'00, 250'000'00);
  in.outlays = 10'000'00;
  Designate(in, 1995, 2000);
  PrincipalResWork w{};
  EXPECT_EQ(PrincipalResidenceGain(in, 0, &w), 40'000'00);
  EXPECT_EQ(w.e, 70'000'00);
  EXPECT_FALSE(w.split);
  EXPECT_FALSE(w.election);
}

TEST_F(PrincipalResidence, SplitAt1982WithThe1981Value) {
  // Owned 1975-2005: 7 years before 1982 (1975-1981), 24 from 1982.
  // Designated 1975-1985: 7 before 1982, 4 after.  Proceeds 300,000, cost
  // 50,000, value at the end of 1981 80,000.
  //   G = 250,000; P = 250,000 x 12 = 3,000,000; E = 3,000,000 / 31 =
  //   96,774.19; R = 153,225.81.
  //   Before 1982 every owned year is designated: X82 = 0.
  //   From 1982: G81 = 300,000 - 80,000 = 220,000; exempt 220,000 x 4 / 24
  //   = 36,666.67; X81 = 183,333.33; Y = max(80,000 - 300,000, 0) = 0.
  //   Result min(153,225.81, 183,333.33) = 153,225.81.
  PrincipalResInput in = Owned(1975, 2005, 300'000'00, 50'000'00);
  in.has1981 = true;
  in.cost81 = 50'000'00;
  in.value81 = 80'000'00;
  Designate(in, 1975, 1985);
  PrincipalResWork w{};
  EXPECT_EQ(PrincipalResidenceGain(in, 0, &w), 153'225'81);
  EXPECT_EQ(w.ownedPre82, 7);
  EXPECT_EQ(w.ownedPost81, 24);
  EXPECT_EQ(w.desPre82, 7);
  EXPECT_EQ(w.desPost81, 4);
  EXPECT_EQ(w.e, 96'774'19);
  EXPECT_TRUE(w.split);
  EXPECT_EQ(w.x82, 0);
  EXPECT_EQ(w.exempt81, 36'666'67);
  EXPECT_EQ(w.x81, 183'333'33);
  EXPECT_EQ(w.y, 0);

  // With fewer years designated the split gives the smaller gain:
  // designated 1975-1981 only: R = 250,000 - 250,000 x 8 / 31 =
  // 185,483.87; X82 = 0; X81 = 220,000 - 0 = 220,000 (no plus one after
  // 1982); result 185,483.87.
  PrincipalResInput pre = Owned(1975, 2005, 300'000'00, 50'000'00);
  pre.has1981 = true;
  pre.cost81 = 50'000'00;
  pre.value81 = 80'000'00;
  Designate(pre, 1975, 1981);
  EXPECT_EQ(PrincipalResidenceGain(pre, 0, &w), 185'483'87);
  EXPECT_EQ(w.x81, 220'000'00);
}

TEST_F(PrincipalResidence, ElectionAbove110PercentLowersTheValue) {
  // Owned 1985-2005 (21 years), designated 1985-1990.  G = 300,000 -
  // 100,000 = 200,000; E = 200,000 x 7 / 21 = 66,666.67; R = 133,333.33.
  // Election: Elect4 120,000 above 110% of Elect6 100,000 (110,000) by
  // 10,000, so V = 90,000; EG = 90,000 - 40,000 = 50,000.  D94 = 6 (1985-
  // 1990), O94 = 10 (1985-1994): EP = 50,000 - 50,000 x 7 / 10 = 15,000.
  // Months not designated up to February 1994: 1991-1993 and 2 of 1994 =
  // 38; after February 1992: 10 + 12 + 2 = 24.  Reduction 15,000 -
  // 15,000 x 24 / 38 = 15,000 - 9,473.68 = 5,526.32 (cap 50,000).
  // Gain 133,333.33 - 5,526.32 = 127,807.01.
  PrincipalResInput in = Owned(1985, 2005, 300'000'00, 100'000'00);
  Designate(in, 1985, 1990);
  in.hasElection = true;
  in.elect[4] = 120'000'00;
  in.elect[5] = 40'000'00;
  in.elect[6] = 100'000'00;
  in.elect[8] = 50'000'00;
  PrincipalResWork w{};
  EXPECT_EQ(PrincipalResidenceGain(in, 0, &w), 127'807'01);
  EXPECT_EQ(w.r, 133'333'33);
  EXPECT_EQ(w.excess, 10'000'00);
  EXPECT_EQ(w.v, 90'000'00);
  EXPECT_EQ(w.ep, 15'000'00);
  EXPECT_EQ(w.monthsTo94, 38);
  EXPECT_EQ(w.monthsAfter92, 24);
  EXPECT_EQ(w.el, 5'526'32);

  // At or below 110% the value stands: Elect4 105,000 gives V = 100,000.
  in.elect[4] = 105'000'00;
  PrincipalResidenceGain(in, 0, &w);
  EXPECT_EQ(w.v, 100'000'00);
  // An election on a property acquired after 1994 does not apply.
  PrincipalResInput late = Owned(1995, 2005, 300'000'00, 100'000'00);
  Designate(late, 1995, 2000);
  late.hasElection = true;
  late.elect[6] = 100'000'00;
  PrincipalResidenceGain(late, 0, &w);
  EXPECT_FALSE(w.election);
}

TEST_F(PrincipalResidence, NoOwnedYearsGiveNoExemption) {
  // Acquired after the disposition: no year owned, no division; the whole
  // gain stays taxable.
  PrincipalResInput in = Owned(2005, 2003, 150'000'00, 100'000'00);
  Designate(in, 2003, 2003);
  PrincipalResWork w{};
  EXPECT_EQ(PrincipalResidenceGain(in, 0, &w), 50'000'00);
  EXPECT_EQ(w.ownedTotal, 0);
  EXPECT_EQ(w.e, 0);
}

TEST_F(PrincipalResidence, DesignatedYearsText) {
  bool years[kDesignatedYearCount] = {};
  for (int32_t y : {1975, 1976, 1977, 1980}) years[y - kDesignationFirstYear] = true;
  EXPECT_EQ(DesignatedYearsText(years, 0, 9), "1975-1977,1980");
  // Four runs in the ten years before 1982 need more room than a text of
  // (end - first) x 10 / 3 + 1 characters.
  bool runs[kDesignatedYearCount] = {};
  for (int32_t y : {1972, 1973, 1975, 1976, 1978, 1979, 1981}) runs[y - kDesignationFirstYear] = true;
  EXPECT_EQ(DesignatedYearsText(runs, 0, 9), "1972-1973,1975-1976,1978-1979,1981");
  EXPECT_EQ(DesignatedYearsText(runs, 10, 34), "");
}

// ---- Read from a disposition record ----

class PrincipalResRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
  }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }

  // A real-estate disposition with designation groups (first and last
  // year), loaded for the applicant; then the gain of the first record.
  int64_t Gain(const std::string& dates, const std::string& groups) {
    const std::string record =
        StreamItem(dispfield::kKind, "17") + dates + StreamItem(dispfield::kProceeds, "300000.00") +
        StreamItem(dispfield::kAcb, "160000.00") + groups;
    testsupport::LoadApplicantSections(StreamItem(703, "6") + SectionInstance(kDispositionSection, record));
    SelectPerson(0);
    EXPECT_TRUE(GetSection(0, kDispositionSection, kSectionFirst));
    int64_t gain = -1;
    EXPECT_TRUE(CalcPrincipalResidence(0, &gain, 0, 0));
    int64_t out = -1;
    EXPECT_EQ(CalcDisposition(nullptr, nullptr, &out, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(out, gain);
    return gain;
  }
  static std::string Group(const std::string& first, const std::string& last) {
    std::string g = StreamItem(14511, "1") + StreamItem(9988, "183");
    if (!first.empty()) g += StreamItem(14550, first + " 1");
    if (!last.empty()) g += StreamItem(14550, last + " 2");
    return g + StreamItem(9989, "");
  }
  static std::string Dates(const char* acquired, const char* disposed) {
    return StreamItem(dispfield::kDateAcquired, acquired) + StreamItem(dispfield::kDateDisposed, disposed);
  }
};

TEST_F(PrincipalResRecord, DesignationIsCutAtTheDispositionAndTheTaxYear) {
  // G = 140,000.  Owned 1990-2003 (14 years), designated 1995 to "2010"
  // cut at the disposition: 1995-2003 = 9 years; E = 140,000 x 10 / 14 =
  // 100,000; gain 40,000.
  EXPECT_EQ(Gain(Dates("01-05-1990", "30-06-2003"), Group("1995", "2010")), 40'000'00);
  testsupport::ReleaseSectionLoad();
  testsupport::ResetForSectionLoad();
  // Owned 1990-2005 (16 years), disposed in 2005, "2010" cut at 2005:
  // 1995-2005 = 11 years; E = 140,000 x 12 / 16 = 105,000; gain 35,000.
  EXPECT_EQ(Gain(Dates("01-05-1990", "30-06-2005"), Group("1995", "2010")), 35'000'00);
}

TEST_F(PrincipalResRecord, GroupsAddUpAndOddYearsAreClamped) {
  // Two groups 1990-1992 and 2000 (no last year: its first year alone):
  // 4 of 16 owned years; E = 140,000 x 5 / 16 = 43,750; gain 96,250.
  EXPECT_EQ(Gain(Dates("01-05-1990", "30-06-2005"), Group("1990", "1992") + Group("2000", "")), 96'250'00);
  testsupport::ReleaseSectionLoad();
  testsupport::ResetForSectionLoad();
  // A first year far past the tax year is taken as the tax year: 1
  // designated year of 16; E = 140,000 x 2 / 16 = 17,500; gain 122,500.
  EXPECT_EQ(Gain(Dates("01-05-1990", "30-06-2005"), Group("9999", "")), 122'500'00);
}

TEST_F(PrincipalResRecord, WithoutDesignationTheRecordIsOrdinary) {
  testsupport::LoadApplicantSections(
      StreamItem(703, "6") +
      SectionInstance(kDispositionSection, StreamItem(dispfield::kKind, "17") +
                                               StreamItem(dispfield::kProceeds, "300000.00") +
                                               StreamItem(dispfield::kAcb, "160000.00")));
  SelectPerson(0);
  ASSERT_TRUE(GetSection(0, kDispositionSection, kSectionFirst));
  int64_t gain = -1;
  EXPECT_FALSE(CalcPrincipalResidence(0, &gain, 0, 0));
  EXPECT_EQ(gain, -1);
  const char* page = "x";
  EXPECT_EQ(CalcDisposition(nullptr, nullptr, &gain, nullptr, nullptr, &page), 1);
  EXPECT_EQ(gain, 140'000'00);
  EXPECT_EQ(page, nullptr);
  // The loading booked it to the real-estate slot.
  EXPECT_EQ(PersonSlots[0].CapGainBySlot[0][6], 140'000'00);
}

}  // namespace
