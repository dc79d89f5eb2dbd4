// The Quebec cover pages: K10, K01, K03 and K04, the mark of the
// representative's authorisation, and the client context around the
// business-statement passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/outputmode.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quecover.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::StreamItem;

// A section-176 entry; an empty text leaves its item out.
std::string Authorisation(const char* authorize, const char* years, const char* rep) {
  // Item 9998 carries the section number and opens the entry, and item 9999 closes it. Item 7004
  // is written even when its text is empty; only the other two can be left out.
  std::string s = StreamItem(9998, "176") + StreamItem(7004, authorize);
  if (*years) s += StreamItem(14530, years);
  if (*rep) s += StreamItem(14520, rep);
  return s + StreamItem(9999, "");
}

// Each test loads client data into slot 0, runs the cover in print mode and compares the decoded
// records as short strings. The year parameters and TestTransmission are globals that tests
// change, so both are set before and after each test.
class QueCoverTest : public efiletest::EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    InitYearParameters(2005);
    TestTransmission = 0;
  }
  // The globals go back to 2005 and 0 before the base class tears down, so a test that ended in
  // 2006 or with 'T' does not affect the next one.
  void TearDown() override {
    InitYearParameters(2005);
    TestTransmission = 0;
    EfileTest::TearDown();
  }

  // The sections argument lists section numbers separately from the entry text, so callers that
  // give entries repeat the number once per entry. The names are written after the load, straight
  // into slot 0.
  void Data(const std::string& entries, std::vector<int> sections) {
    LoadClientData(StreamItem(100, "1") + entries, sections, 1009);
    PersonSlots[0].IdTexts[kIdTextLastName] = "Roy";
    PersonSlots[0].IdTexts[kIdTextFirstName] = "Ann";
    PersonSlots[0].IdTexts[kIdTextSin] = "046-454-286";
    SelectPerson(0);
  }

  // The cover's print records: "page X", "field text", "field mark",
  // "field =amount", "field #number"; the certification number is left out.
  Strings Cover() {
    // The mode is set on every call, because it is global and a test may have switched it to
    // another output.
    SetOutputMode(kModePrint);
    const std::string bytes = Written([] { outQueCover(4); });
    std::string error;
    Strings out;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.field == 7000) continue;
      const std::string f = std::to_string(r.field);
      // Page starts and fields go into one list in the order written, so a test can check order as
      // well as content. Amounts stay in cents: 310.55 on field 478 becomes "478 =31055".
      if (r.tag == kTagPageStart) out.push_back("page " + r.page);
      if (r.tag == kTagText || r.tag == kTagCode) out.push_back(f + " " + r.text);
      if (r.tag == kTagMark) out.push_back(f + " mark");
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) out.push_back(f + " =" + std::to_string(r.amount));
      if (r.tag == kTagSmallNumber) out.push_back(f + " #" + std::to_string(r.number));
    }
    // A decoding error fails the test without stopping it, and the records read so far are still
    // returned.
    EXPECT_EQ(error, "");
    return out;
  }

  // The whole string must match, so "513 #1" is not found in "513 #12".
  static bool Has(const Strings& s, const std::string& item) {
    for (const auto& x : s)
      if (x == item) return true;
    return false;
  }
  static int Count(const Strings& s, const std::string& item) {
    int n = 0;
    for (const auto& x : s) n += x == item;
    return n;
  }
};

TEST_F(QueCoverTest, SummaryPageK10) {
  Data("", {});
  int64_t* r = PersonSlots[0].results;
  r[kQueLine199TotalIncome] = 45'000'00;
  r[kQueLine275NetIncome] = -1'200'00;  // floored at 0: not written
  r[kQueLine478Refund] = 310'55;
  const Strings out = Cover();
  const Strings k10(out.begin(), out.begin() + 6);
  EXPECT_EQ(k10, (Strings{"page K10", "1 Roy", "2 Ann", "11 046-454-286", "199 =4500000", "478 =31055"}));
  ASSERT_GT(out.size(), 6u);
  // The next page starting at the seventh item shows that K10 holds nothing beyond the six listed.
  EXPECT_EQ(out[6], "page K01");
  EXPECT_FALSE(Has(out, "275 =0"));
}

TEST_F(QueCoverTest, K10OnlyForTestTransmissionsOutside2004And2005) {
  Data("", {});
  InitYearParameters(2006);
  EXPECT_FALSE(Has(Cover(), "page K10"));
  // Only this setting differs from the call above, so it alone brings the page back in 2006.
  TestTransmission = 'T';
  EXPECT_TRUE(Has(Cover(), "page K10"));
}

TEST_F(QueCoverTest, RepresentativeMarkTheLastQualifyingEntryDecides) {
  struct Case {
    std::string entries;
    int count;
    bool mark;
  } cases[] = {
      {"", 0, false},                                                       // setup value 2
      {Authorisation("3", "4", ""), 1, true},
      {Authorisation("3", "4", "") + Authorisation("3", "2", ""), 2, false},  // the later one removes it
      {Authorisation("3", "2", "") + Authorisation("1", "4", ""), 2, false},  // Authorize 1 is not read
      {Authorisation("3", "", "1"), 1, true},                                // consent without years: 1
      {Authorisation("3", "2", "1"), 1, false},                              // years given: they stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.size());
    // The parentheses matter: they make count copies of 176, where braces would make a list of two
    // numbers.
    Data(c.entries, std::vector<int>(static_cast<size_t>(c.count), 176));
    EXPECT_EQ(Has(Cover(), "514 mark"), c.mark);
  }
}

// Field 513 is 1 for K03 alone, 2 for K04 alone and 3 for both. The counts act only as zero or
// not: 1 and 3 still print one page of each kind.
TEST_F(QueCoverTest, SchedulePagesFollowThePageCounts) {
  struct Case {
    uint8_t first, second;
    const char* field513;
    bool k03, k04;
  } cases[] = {{0, 0, nullptr, false, false}, {2, 0, "513 #1", true, false},
               {0, 1, "513 #2", false, true}, {1, 3, "513 #3", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.first} * 10 + c.second);
    Data("", {});
    PersonSlots[0].QueSchedulePageCount = c.first;
    PersonSlots[0].QueSchedulePageCount2 = c.second;
    // Starts the counter from zero for the check at the end of the loop. It counts both kinds of
    // page despite its name, so the last case gives 1 + 1 = 2.
    PersonSlots[0].SituationFlags[kCountPageK03] = 0;
    const Strings out = Cover();
    EXPECT_EQ(Count(out, "513 #1") + Count(out, "513 #2") + Count(out, "513 #3"), c.field513 ? 1 : 0);
    // The guard is needed because a null pointer cannot be turned into the std::string that Has
    // takes.
    if (c.field513) {
      EXPECT_TRUE(Has(out, c.field513));
    }
    EXPECT_EQ(Has(out, "page K03"), c.k03);
    EXPECT_EQ(Has(out, "page K04"), c.k04);
    EXPECT_EQ(PersonSlots[0].SituationFlags[kCountPageK03], int{c.k03} + int{c.k04});
  }
}

TEST_F(QueCoverTest, TaxYearAndBankruptcyCodeOnTheHeaders) {
  Data("", {});
  PersonRecord& p = PersonSlots[0];
  p.QueSchedulePageCount = 1;
  p.QueSchedulePageCount2 = 1;
  p.IdNumbers[kIdValueBankruptcy] = 2;
  p.bankruptcyStatus = 6;
  // 2005: the cover goes with every return, never the tax year.
  Strings out = Cover();
  EXPECT_EQ(Count(out, "1000 #2005"), 0);
  EXPECT_EQ(Count(out, "907 P7"), 3);  // K01 (with the return in summary form), K03, K04
  // Another year: K01, K03 and K04 carry it.
  InitYearParameters(2006);
  out = Cover();
  EXPECT_EQ(Count(out, "1000 #2006"), 3);
  // A code outside 1, 2, 3, 6, 7 gives none.
  p.bankruptcyStatus = 4;
  out = Cover();
  // A result of 0 from rfind means the item starts with "907 ", so any code fails here, not just
  // P7.
  for (const auto& x : out) EXPECT_NE(x.rfind("907 ", 0), 0u) << x;
}

TEST_F(QueCoverTest, ReturnTypeCodeAfterAStatusChange) {
  auto entry = [](const char* type) {
    return StreamItem(9998, "51") + StreamItem(14551, type) + StreamItem(9999, "");
  };
  struct Case {
    std::string entries;
    uint32_t status;
    const char* code;
  } cases[] = {
      {entry("0") + entry("3"), 2, "5000 AJ"},  // the first entry with 1 to 4 decides
      {entry("2"), 2, "5000 AI"},
      {entry("4"), 2, "5000 AK"},
      {entry("1") + entry("4"), 2, nullptr},  // 1 writes nothing and ends the search
      {entry("3"), 1, nullptr},               // only a change dated in the year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries.size() * 10 + c.status);
    // The number of entries is the total length over the length of one. This holds only while each
    // type is a single digit, which gives all entries the same length.
    Data(c.entries, std::vector<int>(c.entries.size() / entry("1").size(), 51));
    PersonSlots[0].status = c.status;
    const Strings out = Cover();
    int codes = 0;
    // Counts field 5000 with any code, so a wrong or second code fails as well as a missing one.
    for (const auto& x : out) codes += x.rfind("5000 ", 0) == 0;
    EXPECT_EQ(codes, c.code ? 1 : 0);
    if (c.code) {
      EXPECT_TRUE(Has(out, c.code));
    }
  }
}

TEST_F(QueCoverTest, StatementPassesLeaveViewAndResultsAsTheyWere) {
  Data("", {35, 35});
  PersonRecord& p = PersonSlots[0];
  // Stops the test here, since the view is set and read through this pointer below.
  ASSERT_NE(p.clientCtx, nullptr);
  // One real amount and one marker: restoring the marker as 0 would fail the test.
  p.results[kResOptimiserClaimFed] = 123'45;
  p.results[kResOptimiserClaimQue] = kNotComputed;
  // The 5 shows that the view found at the start is put back, not just reset to 0 or 1.
  for (int32_t before : {0, 1, 5}) {
    SCOPED_TRACE(before);
    SetSpouseView(p.clientCtx, before);
    Cover();
    EXPECT_EQ(SpouseView(p.clientCtx), before);
    EXPECT_EQ(p.results[kResOptimiserClaimFed], 123'45);
    EXPECT_EQ(p.results[kResOptimiserClaimQue], kNotComputed);
  }
  SetSpouseView(p.clientCtx, 0);
}

TEST_F(QueCoverTest, WoodlotTotalsOnK03AndNotInEfiling) {
  Data("", {});
  PersonRecord& p = PersonSlots[0];
  // K03 is printed only with a page count above 0, and the woodlot fields are expected on it.
  p.QueSchedulePageCount = 1;
  p.results[kResTotalWoodlotExpValuesCode2] = 40'00;
  p.results[kResTotalWoodlotExpValuesCode3] = kNotComputed;  // a marker counts as nothing
  const Strings out = Cover();
  EXPECT_TRUE(Has(out, "5021 =4000"));
  EXPECT_FALSE(Has(out, "5022 =" + std::to_string(kNotComputed)));
  // The same person and amounts now give no segments at all in this mode.
  SetOutputMode(kModeX12);
  EXPECT_EQ(SegmentsOf([] { outQueCover(8); }), Strings{});
}

}  // namespace
