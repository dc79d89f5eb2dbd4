// This year's amounts of the capital gains history (section 132) in the
// next-year record: the annual gains limit and the deduction by kind of
// property (kinds 1 and 2), the net taxable gains (kinds 3 and 13) and the
// reduction of the business investment loss (kind 6).  Each case gives the
// results of the year as the deduction worksheets leave them and reads the
// record back entry by entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personstate.h"
#include "common/memfile.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "investments/carryforward.h"
#include "investments/history.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/history_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "\x7F");
}

class CapHistoryCarryForward : public ::testing::Test {
 protected:
  void SetUp() override {
    TaxYear = 2005;
    InitYearParameters(2005);
    Clear();
  }
  void TearDown() override { Clear(); }
  void Clear() {
    for (int p = 0; p < 2; ++p) {
      ResetPersonSlot(p);
      std::free(FamilyTable[p].stream);
      FamilyTable[p] = PersDBRec{};
    }
    SelectHistBuffer(0);
    SelectPerson(0);
  }
  // Person 0 with the client data items (whole sections).
  void Give(const std::string& items, bool quebec) {
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + items);
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    PersonSlots[0].QuebecReturn = quebec ? 1 : 0;
    const std::string start = StreamItem(9998, "132");
    for (size_t at = 0; (at = items.find(start, at)) != std::string::npos; at += start.size())
      PersonSlots[0].sectionCounts[132] += 1;
    for (double& rate : PersonSlots[0].capitalGainsInclusion) rate = 0.5;
    SelectPerson(0);
  }
  static int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
  // The instances of section 132 in history buffer 0.
  static std::vector<std::string> Records() {
    cMemFile* f = HistBuffer(0, false);
    if (!f) return {};
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return testsupport::HistorySections(bytes, 132);
  }
};

// A Quebec resident who sold small business shares (taxable gain 50,000)
// and farm property (taxable gain 30,000).  Federal: annual gains limit
// 80,000, the farm property's eligible gains 30,000 are its part, the
// shares the other 50,000; line 254 = 80,000 of which the farm deduction is
// 30,000.  Quebec: W4 = 80,000 with the farm gains (entry 790) 30,000;
// TP-1 line 292 = 70,000 (a cumulative net investment loss of 10,000),
// shared 70,000 x 30/80 = 26,250 (entry 734) and 70,000 x 50/80 = 43,750
// (entry 792).  Kind 3 and kind 13 carry the year's taxable gains 80,000
// on both returns, kind 6 the reductions of the business investment loss
// (schedule line 178 and form 27000 line 28).
TEST_F(CapHistoryCarryForward, ThisYearsLimitAndDeductionByKindOfProperty) {
  Give("", true);
  R(kResCgAnnualGainsLimit) = 80'000'00;
  R(kResCgFarmEligible) = 30'000'00;
  R(kResCgSharesTaxableGains) = 50'000'00;
  R(kLine254CapitalGainsDeduction) = 80'000'00;
  R(kResCgFarmDeduction) = 30'000'00;
  R(kResCgSharesDeduction) = 50'000'00;
  R(kResW4AnnualGainsLimit) = 80'000'00;
  R(kResTaxableGainsPropertyType2) = 30'000'00;
  R(kResTaxableGainsPropertyType1) = 50'000'00;
  R(kQueLine292) = 70'000'00;
  R(kResEntry734) = 26'250'00;
  R(kResEntry792) = 43'750'00;
  R(kLine127TaxableCapitalGains) = 80'000'00;
  R(kForm3000Line199CapGainsSchedule) = 80'000'00;
  R(kQueLine139) = 80'000'00;
  PersonSlots[0].FedCapGains.line178 = 1'000'00;
  PersonSlots[0].QueCapGainLines[28] = 900'00;
  BuildCapGainsHistory();
  const std::vector<std::string> expected = {
      "14139:1|14140:30000.00^ 22|14142:30000.00^ 22|9951:26250.00^|",
      "14139:2|14140:50000.00^ 22|14142:50000.00^ 22|9951:43750.00^|",
      "14139:3|14140:80000.00^ 22|",
      "14139:6|14141:1000.00^ 22|9951:900.00^|",
      "14139:13|14141:80000.00^ 22|",
      "14139:20|14291:50.|",
  };
  EXPECT_EQ(Records(), expected);
}

// A claim below the limits: the deduction claimed (line 254 of 12,000, the
// person asked for less) goes to the farm property up to its own deduction
// (5,000), the rest to the shares; a deduction that a residency rule took
// to 0 writes no exemption at all.
TEST_F(CapHistoryCarryForward, TheClaimIsSplitWithinLine254) {
  struct Case {
    int64_t line254;
    std::vector<std::string> expected;
  } const cases[] = {
      {12'000'00,
       {"14139:1|14140:5000.00^ 22|14142:5000.00^ 22|", "14139:2|14140:15000.00^ 22|14142:7000.00^ 22|",
        "14139:20|14291:50.|"}},
      {0, {"14139:1|14140:5000.00^ 22|", "14139:2|14140:15000.00^ 22|", "14139:20|14291:50.|"}},
  };
  for (const Case& c : cases) {
    Clear();
    Give("", false);
    R(kResCgAnnualGainsLimit) = 20'000'00;
    R(kResCgFarmEligible) = 5'000'00;
    R(kResCgFarmDeduction) = 5'000'00;
    R(kResCgSharesDeduction) = 15'000'00;
    R(kLine254CapitalGainsDeduction) = c.line254;
    BuildCapGainsHistory();
    EXPECT_EQ(Records(), c.expected) << c.line254;
  }
}

// Kind 6 of the year is this year's reduction only: the total of the
// earlier years (1,000.00 of 2003, which the deduction history leaves in
// entry 466) stays at its year and is not written again under 2005.
TEST_F(CapHistoryCarryForward, KindSixKeepsTheYearsReductionOnly) {
  Give(Section(132, StreamItem(14139, "6") + StreamItem(14141, "1000.00 20")), false);
  R(kResBusinessInvestLossReductionsEarlier) = 1'000'00;
  PersonSlots[0].FedCapGains.line178 = 400'00;
  BuildCapGainsHistory();
  const std::vector<std::string> expected = {"14139:6|14141:1000.00^ 20|14141:400.00^ 22|", "14139:20|14291:50.|"};
  EXPECT_EQ(Records(), expected);
}

// The Quebec entries of kind 21 (2002, code 19: a gain of 500.00 and an
// exemption of 250.00) go back as read, beside the kind's ordinary
// entries; an entry with a code past 24 is dropped as for every kind.
TEST_F(CapHistoryCarryForward, KindTwentyOneKeepsItsQuebecEntries) {
  Give(Section(132, StreamItem(14139, "21") + StreamItem(14140, "100.00 18") + StreamItem(14475, "500.00 19") +
                        StreamItem(14476, "250.00 19") + StreamItem(14476, "75.00 30")),
       true);
  BuildCapGainsHistory();
  const std::vector<std::string> expected = {"14139:21|14140:100.00^ 18|14475:500.00^ 19|14476:250.00^ 19|",
                                             "14139:20|14291:50.|"};
  EXPECT_EQ(Records(), expected);
}

// Kinds read one after the other each keep their own entries only: the
// amounts of kind 7 do not carry into kind 8 at the same code, and a kind
// with no entries between them writes nothing.
TEST_F(CapHistoryCarryForward, EachKindKeepsItsOwnEntries) {
  Give(Section(132, StreamItem(14139, "7") + StreamItem(14140, "100.00 18")) +
           Section(132, StreamItem(14139, "8") + StreamItem(14140, "200.00 18") + StreamItem(14140, "5.00 17")) +
           Section(132, StreamItem(14139, "21") + StreamItem(14475, "40.00 18")) +
           Section(132, StreamItem(14139, "22") + StreamItem(14140, "7.00 17")),
       true);
  BuildCapGainsHistory();
  const std::vector<std::string> expected = {"14139:7|14140:100.00^ 18|", "14139:8|14140:5.00^ 17|14140:200.00^ 18|",
                                             "14139:21|14475:40.00^ 18|", "14139:22|14140:7.00^ 17|",
                                             "14139:20|14291:50.|"};
  EXPECT_EQ(Records(), expected);
}

// A person without history sections and with the year's rates writes nothing;
// the reader is left as a search of the absent section leaves it (the
// item and the section read before it cleared), as it was when each kind
// searched on its own.
TEST_F(CapHistoryCarryForward, NoHistorySectionsLeaveTheReaderCleared) {
  Give(Section(18, StreamItem(12819, "9")), false);
  PersonSlots[0].sectionCounts[18] = 1;
  ASSERT_TRUE(GetSection(0, 18, kSectionFirst));
  ASSERT_NE(GetField(0, 12819, kFieldRestart | kFieldInSection), 0);
  ASSERT_EQ(CurrentField.code, 12819);
  ASSERT_EQ(SectionValues.integerCounts[0], 1);
  BuildCapGainsHistory();
  EXPECT_EQ(Records(), std::vector<std::string>{});
  EXPECT_EQ(CurrentField.code, 0);
  EXPECT_EQ(SectionValues.integerCounts[0], 0);
}

}  // namespace
