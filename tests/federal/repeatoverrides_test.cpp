// The user's additive overrides of amounts that the federal pass reads in
// every repeat: each must be added once, however many repeats the pass
// makes.  The person is loaded through the real input loading and the round
// preparation (the section dispatch), then the federal net income stage runs
// three times, as three repeats of the federal pass run it.
#include <gtest/gtest.h>

#include <string>

#include "calc/rounds.h"
#include "federal/fedincome.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr uint16_t kProvResidence = 703;
constexpr uint16_t kOverride = 14208;
constexpr uint16_t kSlipKind = 12461, kBusCode = 12483, kMemberCode = 12487, kName = 12458, kPin = 12478,
                   kNetIncome = 12488;

// Row 16 of the capital gains schedule is line 124.
constexpr int kLine124Row = 16;

class RepeatedOverrides : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }
};

// A Quebec resident, limited partner (business code 2, member code 1) of a
// partnership whose slip shows 1,000.00 of business income, with three
// additive overrides: T1 line 206 +1,000.00 (no slip pension adjustment),
// capital gains schedule line 124 +1,000.00 (no disposition entered) and
// form 32000 line 29 +100.00.  By hand: line 206 = 1,000.00; line 124 =
// 1,000.00, so line 199 = 500.00 and T1 line 127 = 500.00; form 32000 line
// 29 = 1,000.00 of the slip + 100.00 = 1,100.00; in each of the three
// repeats.
TEST_F(RepeatedOverrides, AdditiveOverridesCountOnceOverThreeRepeats) {
  const std::string slip =
      SectionInstance(92, StreamItem(kSlipKind, "4") + StreamItem(kBusCode, "2") + StreamItem(kMemberCode, "1") +
                              StreamItem(kName, "Maple LP") + StreamItem(kPin, "123456789") +
                              StreamItem(kNetIncome, "1000.00 1"));
  PersonRecord& p = testsupport::LoadApplicantSections(
      StreamItem(kProvResidence, "1") + StreamItem(kOverride, "1000.00 -206") +
      StreamItem(kOverride, "1000.00 -3124") + StreamItem(kOverride, "100.00 -32029") + slip);
  CalcSections();
  for (int repeat = 1; repeat <= 3; ++repeat) {
    SCOPED_TRACE(repeat);
    CalcFedNetIncome();
    EXPECT_EQ(p.results[kLine206PensionAdjustment], 1'000'00);
    EXPECT_EQ(p.FedCapGains.slotGain[ScheduleRowSlot(kLine124Row)], 1'000'00);
    EXPECT_EQ(p.results[kLine127TaxableCapitalGains], 500'00);
    EXPECT_EQ(p.results[kQueForm32000Line29LimitedPartnershipIncome], 1'100'00);
  }
}

}  // namespace
