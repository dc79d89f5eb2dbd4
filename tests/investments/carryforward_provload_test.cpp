// Provincial credit balances from the real input loading of section 76 to
// the next-year record: a balance that no form of its province uses is
// carried whole, under the tax year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/memfile.h"
#include "investments/carryforward.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/history_decoder.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

class ProvCreditCarryLoad : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override {
    SelectHistBuffer(0);
    testsupport::ReleaseSectionLoad();
  }
  // The bytes of history buffer 0 of slot 0.
  static std::string Record() {
    cMemFile* f = HistBuffer(0, false);
    if (!f) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
};

TEST_F(ProvCreditCarryLoad, NewfoundlandVentureCapitalBalanceIsCarriedWhole) {
  // A Newfoundland and Labrador resident with venture capital balances of
  // 250.00 (2003) and 50.00 (2004) in its own instance, and 75.00 in a
  // British Columbia instance: 300.00 is carried for province 2; the
  // British Columbia balance is left to that province's writer (nothing
  // here, as no British Columbia form ran).
  testsupport::LoadApplicantSections(
      StreamItem(703, "2") +
      SectionInstance(76, StreamItem(14284, "2") + StreamItem(14274, "250.00 2003") + StreamItem(14274, "50.00 2004")) +
      SectionInstance(76, StreamItem(14284, "10") + StreamItem(14274, "75.00 2004")));
  EXPECT_EQ(CurResults[kResVentureCapCreditCarriedForward], 300'00);
  CarryProvincialCredits();
  EXPECT_EQ(testsupport::HistorySections(Record(), 76), std::vector<std::string>{"14284:2|14274:300.00^ 2005|"});
}

}  // namespace
