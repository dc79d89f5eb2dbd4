// The capital gains schedules in the e-filing pass: the TIA segments of
// the federal schedule (S04) and of the Quebec schedule (A11, its code
// prefixes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "investments/capgainpages.h"
#include "output/efile/x12state.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/efile/efile_fixture.h"

namespace {

using SegmentList = std::vector<std::string>;

class CapGainsEfile : public efiletest::EfileTest {
 protected:
  PersonRecord& P() { return PersonSlots[0]; }
  // The TIA segments among segments.
  static SegmentList Tia(const SegmentList& segments) {
    SegmentList out;
    for (const auto& s : segments)
      if (s.compare(0, 4, "TIA*") == 0) out.push_back(s);
    return out;
  }
};

TEST_F(CapGainsEfile, FederalSmallGainGoesOutOnceAsOneDollar) {
  // Shares sold for 5,000 at a gain of 0.40: line 107 is sent as 1.00 and
  // only once; line 106 as the proceeds (whole dollars).
  P().FedCapGains.slotProceeds[kCapSlotKind1] = 5'000'00;
  P().FedCapGains.slotGain[kCapSlotKind1] = 40;
  P().results[kForm3000Line199CapGainsSchedule] = 20;
  const SegmentList tia = Tia(SegmentsOf([] { outFedS04(kCapPageEfile); }));
  EXPECT_EQ(tia, (SegmentList{"TIA*107*1", "TIA*106*5000"}));
}

TEST_F(CapGainsEfile, QuebecLinesGoUnderTheirPrefixes) {
  PersonRecord& p = P();
  // Line 10 (shares) 12.34; line 98, the result, 6.17.
  p.QueCapGainLines[10] = 12'34;
  p.QueCapGainLines[98] = 6'17;
  p.CapProceedsBySlot[kCapGainsQuebec][kCapSlotShares] = 100'00;
  p.CapProceedsBySlot[kCapGainsQuebec][kCapSlotKind1] = 200'00;
  const SegmentList tia = Tia(SegmentsOf([] { outQueA11(kCapPageEfile); }));
  const SegmentList expected = {"TIA*G10*1234", "TIA*G98*617", "TIA*GA01*10000", "TIA*GC03*20000"};
  EXPECT_EQ(tia, expected);
  EXPECT_STREQ(TiaCodePrefix, "");
}

}  // namespace
