// The Quebec supported persons of the person preparation: computed only.
// The amount of a supported relative reaches the results, and no page is
// written: page A44 is the output phase's, on the final figures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/personstate.h"
#include "common/settings.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/quepass.h"
#include "tests/output/output_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

class QueSupportedPersonsPrep : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    OutputTest::TearDown();
  }
  // A mother aged 75 who lived with the person all of 2004 to 2006 (section
  // 18): 550.00 in 2005.
  static void GiveMother(uint8_t sectionCount) {
    FamilyTable[0].stream = nullptr;  // the base fixture's stream is not allocated
    testsupport::SetEntryStream(
        FamilyTable[0], StreamItem(100, "1") + StreamItem(9998, "18") + StreamItem(12819, "10") +
                            StreamItem(12820, "Roy") + StreamItem(12821, "Rose") + StreamItem(12822, "046 454 286") +
                            StreamItem(12824, "01-01-1930") + StreamItem(12825, "01-01-2004") +
                            StreamItem(12826, "31-12-2006") + StreamItem(9999, ""));
    PersonSlots[0].sectionCounts[18] = sectionCount;
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
  }
};

// The preparation computes the amount and prints page A44 with it: the
// output phase has no call of its own for the page.  The page counts as a
// schedule of the cover's second group.
TEST_F(QueSupportedPersonsPrep, ComputesTheAmountAndPrintsPageA44) {
  GiveMother(1);
  TitlesValueChar = '1';
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  ReturnJurisdiction = 1;  // as the preparation sets it around the Quebec calls
  const std::string bytes = Written([] { CalcQueSupportedPersons(); });
  EXPECT_EQ(ReturnJurisdiction, 1) << "the first Quebec income stage follows with it";
  EXPECT_NE(bytes.find("A44"), std::string::npos) << "page A44 is begun";
  EXPECT_EQ(PersonSlots[0].results[kResQueSupportedPersonsCredit], 550'00);
  EXPECT_EQ(PersonSlots[0].QueSupportedPersonsPageCount, 1u);
  EXPECT_EQ(PersonSlots[0].QueSchedulePageCount2, 1);
}

TEST_F(QueSupportedPersonsPrep, NothingWithoutASupportedPersonsSection) {
  GiveMother(0);  // the entries are there, but the loading counted none
  SelectPerson(0);
  CalcQueSupportedPersons();
  EXPECT_EQ(PersonSlots[0].results[kResQueSupportedPersonsCredit], 0);
}

}  // namespace
