// The small federal pages: retroactive payments (SA5), the minimum tax
// carry-over (SA2), the royalty credit (S93, S94) and the foreign property
// verification (S99).  Expected amounts are computed by hand from the 2005
// figures: retroactive payment threshold 3,000.00; royalty credit base
// limit 2,000,000.00 a year, quarterly rates 0.25; each comment shows the
// arithmetic.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "federal/otherpages.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// Feeds small applicant streams and hand-set result lines to the page routines, then checks the
// printed records and the counters left in slot 0. Give loads the stream and opens the print
// queue. Pages captures the output of one call, and ReadPages splits it into a Page per page
// start. Stream items drive the retroactive, royalty and foreign property tests, while the
// carry-over tests load an empty stream and work on result lines only. Give must come before any
// result is set, since it resets the slot.
constexpr uint16_t kRetroactive = 13235, kTotalAmount = 13236, kBreakdown = 13237;
constexpr uint16_t kRoyaltyCr = 14083, kYrBeginning = 14084, kYrEnding = 14085, kPart11Ref = 14539;
constexpr uint16_t kForeignInfo = 13552, kPropType = 14087, kPropLocated = 14088, kPropIncome = 14089;
constexpr uint16_t kTotalCost = 14090;

// Sections are self-contained, so a test joins two of them to give a person two records of the
// same kind.
std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}

// The records of one page of what was written.
struct Page {
  // Stays empty for records that came before any page start.
  std::string code;
  // A byte of the page start record; page SA5 uses it to tell small payments (1) from the others
  // (0).
  uint8_t instance2 = 0;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, std::string> texts;  // texts and decimals
  std::map<uint16_t, uint16_t> numbers;
  // A set, so neither the order of marks nor a repeated mark can be checked; groups keeps both.
  std::set<uint16_t> marks;
  std::vector<uint16_t> groups;
  // Gives 0 for a field that was not printed; pair it with Has where a missing field is the point.
  int64_t At(uint16_t field) const { return amounts.count(field) ? amounts.at(field) : 0; }
  bool Has(uint16_t field) const { return amounts.count(field) != 0; }
};

// Walks the records in order and files each under the latest page start. A repeated field keeps
// its last value, and a decoding error fails the calling test.
std::vector<Page> ReadPages(const std::string& bytes) {
  std::string error;
  std::vector<Page> pages;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) {
      pages.push_back(Page{});
      pages.back().code = r.page;
      pages.back().instance2 = r.instance2;
      continue;
    }
    // Records ahead of the first page start get an unnamed page, since back() on an empty vector
    // is undefined.
    if (pages.empty()) pages.push_back(Page{});
    Page& p = pages.back();
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) p.amounts[r.field] = r.amount;
    if (r.tag == kTagText) p.texts[r.field] = r.text;
    if (r.tag == kTagSmallNumber) p.numbers[r.field] = r.number;
    if (r.tag == kTagMark) p.marks.insert(r.field);
    if (r.tag == kTagGroupStart) p.groups.push_back(r.number);
  }
  EXPECT_EQ(error, "");
  return pages;
}

// Fixture for the page routines, all run on slot 0: Give prepares the slot, Pages runs a routine
// and returns what it printed.
class OtherPages : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  void Give(const std::string& items) {
    ClearOutputSlots();
    ResetPersonSlot(0);
    SetApplicantStream(items);
    P().clientNumber = outputtest::kClient;
    // Marks sections 108, 125 and 143 as present whatever the stream holds, so a test for missing
    // data depends on the items, not on these counts.
    for (int s : {108, 125, 143}) P().sectionCounts[s] = 1;
    SelectPerson(0);
    EXPECT_GE(OpenQueue(), 0);
  }
  PersonRecord& P() { return PersonSlots[0]; }
  // A template, so that each test can pass its own lambda.
  template <typename F>
  std::vector<Page> Pages(F f) {
    return ReadPages(Written(f));
  }
};

// ---- Retroactive lump-sum payments ----

TEST_F(OtherPages, RetroactivePaymentBelowTheThresholdIsSmall) {
  struct Case {
    const char* name;
    const char* kind4;
    // Expected page byte. It is the opposite of reason: 2,999.99 is small and gives no e-file
    // reason, while exactly 3,000.00 already counts as qualifying.
    uint8_t small;
    int reason;
  };
  const Case cases[] = {
      {"2,999.99", "2999.99 4", 1, 0},
      {"3,000.00", "3000.00 4", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(Section(143, StreamItem(kRetroactive, "Arrears") + StreamItem(kTotalAmount, "5000.00 1") +
                          StreamItem(kTotalAmount, c.kind4)));
    const auto pages = Pages([] { outRetroLumpSum(1); });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].code, "SA5");
    EXPECT_EQ(pages[0].instance2, c.small);
    // The kind 1 amount goes to 6850 and plays no part in the threshold: 5,000.00 does not keep
    // the first case from being small.
    EXPECT_EQ(pages[0].At(6850), 5'000'00);
    EXPECT_EQ(pages[0].texts.at(110), "Arrears");
    EXPECT_EQ(P().SituationFlags[kCountPageSA5], 1);
    EXPECT_EQ(P().RetroLumpSumPageCount, 1u);
    EXPECT_EQ(P().EfileReasons[kEfileFederal][kReasonReceivedQualifyingRetroactiveLumpSum], c.reason);
  }
}

TEST_F(OtherPages, RetroactivePaymentsSumOverRecordsAndBoundTheYearCodes) {
  // Two records of 2,000.00 of kind 4: T4 = 4,000 is not small, so both
  // pages take byte 0.  Year codes 77 and 106 (2006) fall outside 1978 to
  // 2005 and are ignored; 78 and 105 go to 6852 and 6879.
  Give(Section(143, StreamItem(kTotalAmount, "2000.00 4") + StreamItem(kBreakdown, "100.00 77") +
                        StreamItem(kBreakdown, "200.00 78") + StreamItem(kBreakdown, "300.00 105") +
                        StreamItem(kBreakdown, "400.00 106")) +
       Section(143, StreamItem(kTotalAmount, "2000.00 4") + StreamItem(kTotalAmount, "10.00 3")));
  const auto pages = Pages([] { outRetroLumpSum(1); });
  ASSERT_EQ(pages.size(), 2u);
  // Each record alone is under 3,000.00, so a 0 on the first page shows that the total over all
  // records is taken before that page is started.
  EXPECT_EQ(pages[0].instance2, 0);
  EXPECT_EQ(pages[1].instance2, 0);
  EXPECT_EQ(pages[0].At(201), 2'000'00);
  // The field is 6774 plus the year code: 6774 + 78 = 6852 and 6774 + 105 = 6879.
  EXPECT_EQ(pages[0].At(6852), 200'00);
  EXPECT_EQ(pages[0].At(6879), 300'00);
  // The three are 201, 6852 and 6879.
  EXPECT_EQ(pages[0].amounts.size(), 3u) << "years 77 and 106 are not written";
  EXPECT_EQ(pages[1].At(200), 10'00);
  // The reason is set once for the person, while the page count below rises with each record.
  EXPECT_EQ(P().EfileReasons[kEfileFederal][kReasonReceivedQualifyingRetroactiveLumpSum], 1);
  EXPECT_EQ(P().SituationFlags[kCountPageSA5], 2);
}

// ---- Minimum tax carry-over (SA2) ----

TEST_F(OtherPages, CarryOverAppliedIsSharedOutByYear) {
  // r881 = 1,000 over r547 = 600 then r638 = 600: cuts 600 and 400, r881
  // stays 1,000; rests 0 and 200; openings 1,200 (+ 300 expiring = 1,500);
  // rest total 300 (expiring) + 200 = 500.
  Give("");
  // Points into the slot itself, so it serves both to set the inputs and to read what the routine
  // changed.
  int64_t* r = P().results;
  r[kResMinTaxCarryOverApplied] = 1'000'00;
  r[kForm15000Line129] = 600'00;
  r[kResFedMinTaxCarryOver0] = 600'00;
  r[kResFedMinTaxCarryOver6] = 300'00;
  const auto pages = Pages([] { outFedMinTax(); });
  // The output is searched by page code, so the test does not depend on SA2 being the only page.
  // The pointer refers into pages, which must stay alive and unchanged.
  const Page* sa2 = nullptr;
  for (const Page& p : pages)
    if (p.code == "SA2") sa2 = &p;
  ASSERT_NE(sa2, nullptr);
  // First year: opening 600.00 in field 900, all of it used in 921. The rest is zero and so field
  // 911 is not printed.
  EXPECT_EQ(sa2->At(921), 600'00);
  EXPECT_EQ(sa2->At(900), 600'00);
  EXPECT_FALSE(sa2->Has(911));
  // Second year: only 1,000.00 - 600.00 = 400.00 is still to be used, which leaves 600.00 - 400.00
  // = 200.00 in field 1011.
  EXPECT_EQ(sa2->At(1021), 400'00);
  EXPECT_EQ(sa2->At(1001), 600'00);
  EXPECT_EQ(sa2->At(1011), 200'00);
  // The expiring year shows the same amount as opening and as rest, because nothing is taken from
  // it.
  EXPECT_EQ(sa2->At(1007), 300'00);
  EXPECT_EQ(sa2->At(1017), 300'00);
  EXPECT_EQ(sa2->At(1000), 1'500'00);
  EXPECT_EQ(sa2->At(1010), 500'00);
  EXPECT_EQ(sa2->At(1020), 1'000'00);
  EXPECT_EQ(sa2->At(1030), 1'000'00);
  // Order matters in this comparison: group 1020 is started before 1009.
  EXPECT_EQ((std::vector<uint16_t>{1020, 1009}), sa2->groups);
  EXPECT_EQ(r[kResMinTaxCarryOverApplied], 1'000'00);
  EXPECT_EQ(r[kForm15000Line129], 600'00);
  // The result line is overwritten with the part used, 400.00, not with the 200.00 that is left.
  EXPECT_EQ(r[kResFedMinTaxCarryOver0], 400'00);
  EXPECT_EQ(r[kResFedMinTaxCarryOver6], 300'00) << "the expiring year is not cut";
}

TEST_F(OtherPages, CarryOverAppliedAboveTheAmountsBecomesTheirSum) {
  // r881 = 1,500 over 600 + 600: both whole; r881 becomes 1,200.  A second
  // run leaves the results as the first left them.
  Give("");
  int64_t* r = P().results;
  r[kResMinTaxCarryOverApplied] = 1'500'00;
  r[kForm15000Line129] = 600'00;
  r[kResFedMinTaxCarryOver0] = 600'00;
  r[kResFedMinTaxCarryOverTotal] = 1'200'00;
  // Run for its effect on the results; the printed output is not looked at.
  outFedMinTax();
  EXPECT_EQ(r[kResMinTaxCarryOverApplied], 1'200'00);
  // Now 1,200.00 is applied to 600.00 + 600.00, an exact fit, so nothing more is cut.
  outFedMinTax();
  EXPECT_EQ(r[kResMinTaxCarryOverApplied], 1'200'00);
  EXPECT_EQ(r[kForm15000Line129], 600'00);
  EXPECT_EQ(r[kResFedMinTaxCarryOver0], 600'00);
}

TEST_F(OtherPages, NoCarryOverWritesEmptyGroups) {
  Give("");
  const auto pages = Pages([] { outFedMinTax(); });
  const Page* sa2 = nullptr;
  for (const Page& p : pages)
    if (p.code == "SA2") sa2 = &p;
  ASSERT_NE(sa2, nullptr);
  // Checks the map itself, because At would also return 0 for amounts printed as zero.
  EXPECT_TRUE(sa2->amounts.empty());
  EXPECT_EQ((std::vector<uint16_t>{1020, 1009}), sa2->groups);
}

// ---- Royalty credit ----

TEST_F(OtherPages, RoyaltyQuarterShareWeightsTheDaysOfEachQuarter) {
  struct Case {
    const char* name;
    const char* first;
    const char* last;
    // All quarterly rates here are 0.25, so any period with at least one day averages to 0.25.
    // These cases separate counted periods from empty ones; the split of days is checked in the
    // next test.
    double share;
  };
  const Case cases[] = {
      // 90 + 91 + 92 + 92 days, each at 0.25.
      {"the 2005 calendar year", "01-01-2005", "31-12-2005", 0.25},
      {"across the two years", "01-10-2004", "30-09-2005", 0.25},
      {"one day", "15-05-2005", "15-05-2005", 0.25},
      // No day in the eight quarters: no division, 0.
      {"before the quarters", "01-01-2002", "31-12-2002", 0.0},
      {"reversed", "31-12-2005", "01-01-2005", 0.0},
      {"not a date", "xx-01-2005", "31-12-2005", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With false nothing is printed, so no stream, queue or page is prepared.
    EXPECT_DOUBLE_EQ(RoyaltyQuarterShare(c.first, c.last, false), c.share);
  }
}

TEST_F(OtherPages, RoyaltyQuarterSharePrintsTheDays) {
  // 01-12-2004 to 14-02-2005: 31 days in the last quarter of 2004
  // (field 303) and 45 in the first of 2005 (field 304); 76 in all.
  Give("");
  // The page is begun by hand because RoyaltyQuarterShare is called on its own here, without
  // outFedS93S94 around it.
  BeginPage("S94", 0, 0);
  const auto pages = Pages([] { RoyaltyQuarterShare("01-12-2004", "14-02-2005", true); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].numbers.at(303), 31);
  // First and last day both count: 31 days of January + 14 of February = 45.
  EXPECT_EQ(pages[0].numbers.at(304), 45);
  EXPECT_EQ(pages[0].numbers.at(310), 76);
  // A quarter without days prints no field, rather than a zero.
  EXPECT_EQ(pages[0].numbers.count(300), 0u);
  EXPECT_EQ(pages[0].texts.at(330), "0.250");
}

TEST_F(OtherPages, RoyaltyCreditLimitAndRate) {
  // Royalties of 1,000,000.00.
  struct Case {
    const char* name;
    // Ready-made stream items, so a case can leave out one date or both.
    std::string dates;
    // The credit is taken on the smaller of royalties and limit: for 73 days on 400,000.00, for a
    // full year on the royalties of 1,000,000.00.
    int64_t limit, credit;
  };
  const Case cases[] = {
      // 31 + 28 + 14 = 73 days: 2,000,000 x 73 / 365 = 400,000; x 0.25.
      {"73 days", StreamItem(kYrBeginning, "01-01-2005") + StreamItem(kYrEnding, "14-03-2005"), 400'000'00,
       100'000'00},
      // A full year: the whole limit; 1,000,000 x 0.25.
      {"a full year", StreamItem(kYrBeginning, "01-01-2005") + StreamItem(kYrEnding, "31-12-2005"), 2'000'000'00,
       250'000'00},
      // No period: the whole limit and the 2005 rate 0.25.
      {"no dates", "", 2'000'000'00, 250'000'00},
      // Reversed or unreadable dates count as absent, never a negative limit.
      {"reversed dates", StreamItem(kYrBeginning, "31-12-2005") + StreamItem(kYrEnding, "01-01-2005"),
       2'000'000'00, 250'000'00},
      {"one date", StreamItem(kYrBeginning, "01-01-2005"), 2'000'000'00, 250'000'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(Section(108, StreamItem(kRoyaltyCr, "1000000.00") + c.dates + StreamItem(kPart11Ref, "50.00")));
    ASSERT_TRUE(HasSection108Flag());
    const auto pages = Pages([] { outFedS93S94(1); });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].code, "S93");
    EXPECT_EQ(pages[0].At(14), c.limit);
    EXPECT_EQ(pages[0].At(16), c.credit);
    EXPECT_EQ(pages[0].At(18), 50'00);
    // Field 1022 adds the part 11 amount to the credit: for 73 days 100,000.00 + 50.00 =
    // 100,050.00.
    EXPECT_EQ(pages[0].At(1022), c.credit + 50'00);
    EXPECT_EQ(pages[1].code, "S94");
    EXPECT_EQ(pages[1].texts.at(350), "0.250");
    // S94 must show the same credit as field 16 of S93.
    EXPECT_EQ(pages[1].At(331), c.credit);
    EXPECT_EQ(P().SituationFlags[kCountPageS93], 1);
  }
}

TEST_F(OtherPages, RoyaltyPagesNeedTheCreditAmount) {
  // The section exists but has no kRoyaltyCr item; a date alone neither sets the flag nor prints a
  // page.
  Give(Section(108, StreamItem(kYrBeginning, "01-01-2005")));
  EXPECT_FALSE(HasSection108Flag());
  EXPECT_TRUE(Written([] { outFedS93S94(1); }).empty());
}

// ---- Foreign property ----

TEST_F(OtherPages, ForeignPropertyMarks) {
  // Type 3 with cost code 9: 300 + (13 - 9) = 304; type 1: 100 + 4 = 104.  Located codes 13 and 18: marks 50 and 55.  A record of kind 1
  // writes nothing.
  Give(Section(125, StreamItem(kForeignInfo, "2") + StreamItem(kPropType, "3") + StreamItem(kPropType, "1") +
                        StreamItem(kPropLocated, "13") + StreamItem(kPropLocated, "18") +
                        StreamItem(kPropIncome, "1200.00") + StreamItem(9988, "127") +
                        StreamItem(kTotalCost, "9") + StreamItem(9989, "")) +
       Section(125, StreamItem(kForeignInfo, "1") + StreamItem(kPropType, "6") + StreamItem(kPropIncome, "5.00")));
  // One record of kind 2 is enough, even with a kind 1 record beside it.
  ASSERT_TRUE(HasForeignProperty());
  const auto pages = Pages([] { outForeignProperty(1); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].code, "S99");
  // The located marks are the code plus 37: 13 + 37 = 50 and 18 + 37 = 55. Type 6 of the kind 1
  // record leaves no mark in the 600s.
  EXPECT_EQ((std::set<uint16_t>{304, 104, 50, 55}), pages[0].marks);
  // The 5.00 of the kind 1 record is not added.
  EXPECT_EQ(pages[0].At(60), 1'200'00);
  EXPECT_EQ(P().results[kResCountPagesWritten], 1);
  EXPECT_EQ(P().SituationFlags[kCountPageS99], 1);
}

TEST_F(OtherPages, ForeignPropertyWithoutCostMarksNoType) {
  // Type 3 is given but no cost code, and the type mark is worked out from both.
  Give(Section(125, StreamItem(kForeignInfo, "2") + StreamItem(kPropType, "3")));
  const auto pages = Pages([] { outForeignProperty(1); });
  // The page is still printed; only the mark is missing.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].marks.empty());
}

TEST_F(OtherPages, NoForeignPropertyOfKindTwo) {
  // A record of kind 1 alone does not count as foreign property, although the section is present.
  Give(Section(125, StreamItem(kForeignInfo, "1")));
  EXPECT_FALSE(HasForeignProperty());
}

}  // namespace
