// The section-loading fixture of the section-routine tests: instances of a
// stream reach the loading's count of sections, with the person's
// identification read as well.
#include <gtest/gtest.h>

#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

class SectionLoad : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }
};

TEST_F(SectionLoad, EveryInstanceIsCountedAndTheIdentificationRead) {
  PersonRecord& p = testsupport::LoadApplicantSections(
      StreamItem(703, "8") + SectionInstance(78, StreamItem(13135, "100.00 4")) +
      SectionInstance(78, StreamItem(13135, "50.00 6")) + SectionInstance(66, StreamItem(12330, "7")));
  EXPECT_EQ(p.sectionCounts[78], 2);
  EXPECT_EQ(p.sectionCounts[66], 1);
  EXPECT_EQ(p.IdNumbers[kIdValueProvResidence], 8u);
}

}  // namespace
