// The Quebec amount for supported persons (section 18): 550.00 for each of
// at most two relatives aged 70 or more (60 to 69 and infirm) who lived
// with the person for 365 days of which 183 fall in 2005; the counts of
// results 1861, 1862 and 216; and the cutting of a period by year.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "calc/quesupported.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/x12state.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/printrecord_decoder.h"

namespace {

using testsupport::StreamItem;

struct Relative {
  const char* relationship = "10";
  const char* birth = "01-01-1930";
  const char* start = "01-01-2004";
  const char* end = "31-12-2006";
  const char* infirm = nullptr;
  const char* given = nullptr;  // Amount-OVQ
  const char* completeLater = nullptr;
  const char* lastName = "Roy";
};

std::string Section18(const Relative& r) {
  std::string items = StreamItem(12819, r.relationship) + StreamItem(12820, r.lastName) + StreamItem(12821, "Rose") +
                      StreamItem(12822, "046 454 286");
  if (r.birth) items += StreamItem(12824, r.birth);
  if (r.start) items += StreamItem(12825, r.start);
  if (r.end) items += StreamItem(12826, r.end);
  if (r.infirm) items += StreamItem(14078, r.infirm);
  if (r.given) items += StreamItem(12834, r.given);
  if (r.completeLater) items += StreamItem(12843, r.completeLater);
  return StreamItem(9998, "18") + items + StreamItem(9999, "");
}

std::string Sections(const std::vector<Relative>& list) {
  std::string s;
  for (const Relative& r : list) s += Section18(r);
  return s;
}

class SplitPeriod : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = TaxYear;
    TaxYear = 2005;
  }
  void TearDown() override { TaxYear = saved_; }
  int32_t saved_ = 0;
};

TEST_F(SplitPeriod, Cases) {
  const struct {
    const char* start;
    const char* end;
    int32_t total;
    PeriodPart before, in, after;
  } cases[] = {
      // Crossing both year ends, clamped to 2004-2006: 366 + 365 + 365.
      {"15-06-2003", "10-03-2007", 1096,
       {"01-01-2004", "31-12-0000", 366}, {"01-01-0000", "31-12-0000", 365}, {"01-01-0000", "31-12-2006", 365}},
      // Crossing both year ends inside the range: 47 + 365 + 10.
      {"15-11-2004", "10-01-2006", 422,
       {"15-11-2004", "31-12-0000", 47}, {"01-01-0000", "31-12-0000", 365}, {"01-01-0000", "10-01-2006", 10}},
      // 183 days in 2005 and 182 in 2006.
      {"02-07-2005", "01-07-2006", 365,
       {"01-01-0000", "31-12-0000", 0}, {"02-07-2005", "31-12-0000", 183}, {"01-01-0000", "01-07-2006", 182}},
      {"03-07-2005", "30-06-2006", 363,
       {"01-01-0000", "31-12-0000", 0}, {"03-07-2005", "31-12-0000", 182}, {"01-01-0000", "30-06-2006", 181}},
      {"05-05-2005", "05-05-2005", 1,
       {"01-01-0000", "31-12-0000", 0}, {"05-05-2005", "05-05-2005", 1}, {"01-01-0000", "31-12-0000", 0}},
      // Not a period: an invalid date, an end before the start, a period
      // wholly before the range.
      {"31-02-2005", "01-07-2006", 0, {"", "", 0}, {"", "", 0}, {"", "", 0}},
      {"01-07-2005", "", 0, {"", "", 0}, {"", "", 0}, {"", "", 0}},
      {"01-07-2005", "30-06-2005", 0, {"", "", 0}, {"", "", 0}, {"", "", 0}},
      {"01-01-2001", "31-12-2002", 0, {"", "", 0}, {"", "", 0}, {"", "", 0}},
  };
  for (const auto& c : cases) {
    PeriodPart parts[3];
    std::memset(parts, 'x', sizeof parts);
    EXPECT_EQ(SplitPeriodByYear(c.start, c.end, &parts[0], &parts[1], &parts[2]), c.total) << c.start;
    const PeriodPart* expected[3] = {&c.before, &c.in, &c.after};
    for (int k = 0; k < 3; ++k) {
      EXPECT_STREQ(parts[k].start, expected[k]->start) << c.start << " part " << k;
      EXPECT_STREQ(parts[k].end, expected[k]->end) << c.start << " part " << k;
      EXPECT_EQ(parts[k].days, expected[k]->days) << c.start << " part " << k;
    }
  }
}

class QueSupported : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    savedYear_ = TaxYear;
    TaxYear = 2005;
    std::strcpy(savedRunDate_, RunDateText);
    std::strcpy(RunDateText, "01-03-2006");
    ResetPersonSlot(0);
    SelectPerson(0);
    ResetReturnLines();
    ReturnJurisdiction = 0;
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    TaxYear = savedYear_;
    std::strcpy(RunDateText, savedRunDate_);
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  // The relatives as section-18 entries, counted as the input loading
  // counts them.
  void Give(const std::vector<Relative>& list, const std::string& more = "") {
    testsupport::GivePersonData(0, Sections(list) + more);
    PersonSlots[0].sectionCounts[18] = static_cast<uint8_t>(list.size());
  }
  static int64_t R(int entry) { return PersonSlots[0].results[entry]; }
  int32_t savedYear_ = 0;
  char savedRunDate_[sizeof RunDateText] = "";
};

TEST_F(QueSupported, OneRelative) {
  const struct {
    const char* name;
    Relative r;
    int64_t total;
    int64_t notByAge, notComplete, under183;
  } cases[] = {
      {"lived together all three years", {}, 550'00, 0, 0, 0},
      // 182 days in 2005, 363 in all: no amount.
      {"182 days in the year", {.start = "03-07-2005", .end = "30-06-2006"}, 0, 0, 0, 1},
      // 183 days in 2005, 365 in all.
      {"183 days in the year", {.start = "02-07-2005", .end = "01-07-2006"}, 550'00, 0, 0, 0},
      // Declared completed after the year: the short period counts as 365.
      {"completed later", {.start = "02-07-2005", .end = "31-12-2005", .completeLater = "1"}, 550'00, 0, 0, 0},
      {"no dates", {.start = nullptr, .end = nullptr}, 0, 0, 0, 1},
      {"a brother aged 80 (relationship outside the ranges)", {.relationship = "5"}, 0, 1, 0, 0},
      {"aged 69, not infirm", {.birth = "10-10-1936"}, 0, 1, 0, 0},
      {"aged 69, infirm", {.birth = "10-10-1936", .infirm = "Parkinson"}, 550'00, 0, 0, 0},
      {"aged 59, infirm", {.birth = "10-10-1946", .infirm = "Parkinson"}, 0, 1, 0, 0},
      {"unreadable birth date", {.birth = "xx"}, 0, 1, 0, 0},
      // An amount given counts only for a complete period...
      {"amount given", {.given = "300.00"}, 300'00, 0, 0, 0},
      {"amount given, period short",
       {.start = "02-07-2005", .end = "31-12-2005", .given = "300.00"}, 0, 0, 1, 0},
      // ... or one declared completed after the year.
      {"amount given, completed later",
       {.start = "02-07-2005", .end = "31-12-2005", .given = "300.00", .completeLater = "1"}, 300'00, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    Give({c.r});
    CalcQueDependants(0);
    EXPECT_EQ(R(kResQueSupportedPersonsCredit), c.total) << c.name;
    EXPECT_EQ(R(kResCountSupportedRelativesQualifyingAge), c.notByAge) << c.name;
    EXPECT_EQ(R(kResCountSupportedPeriodsComplete), c.notComplete) << c.name;
    EXPECT_EQ(R(kResEntry216), c.under183) << c.name;
    EXPECT_EQ(ReturnJurisdiction, 0) << c.name;
    TearDown();
  }
}

// At most two relatives with an amount: a third is left out; one without
// an amount does not take a place.  Calling again does not count twice.
TEST_F(QueSupported, AtMostTwoRelatives) {
  Relative none;
  none.relationship = "5";
  Give({none, Relative{}, Relative{}, Relative{}});
  CalcQueDependants(0);
  EXPECT_EQ(R(kResQueSupportedPersonsCredit), 1'100'00);
  CalcQueDependants(0);
  EXPECT_EQ(R(kResQueSupportedPersonsCredit), 1'100'00);
  EXPECT_EQ(R(kResCountSupportedRelativesQualifyingAge), 1);
}

// The user's overrides: form 20000 line 776 replaces the first relative's
// amount; an additive override of form 28000 line 48 is added once to the
// total of two relatives.
TEST_F(QueSupported, Overrides) {
  Give({Relative{}, Relative{}}, StreamItem(14208, "400.00 20776") + StreamItem(14208, "10.00 -28048"));
  CalcQueDependants(0);
  EXPECT_EQ(R(kResQueSupportedPersonsCredit), 400'00 + 550'00 + 10'00);
}

// A status change leaves no supported persons.
TEST_F(QueSupported, StatusChange) {
  Give({Relative{}});
  PersonSlots[0].status = 2;
  PersonSlots[0].results[kResQueSupportedPersonsCredit] = 7;
  CalcQueDependants(0);
  EXPECT_EQ(R(kResQueSupportedPersonsCredit), 7);
}

// The "PAR" group of the Quebec transmission: the relative's segments with
// the client's text guarded, the day counts and the amount under the PAR
// prefix (Quebec codes are not padded), and the empty prefix afterwards.
class QueSupportedEfile : public efiletest::EfileTest {};

TEST_F(QueSupportedEfile, ParGroup) {
  Relative r;
  r.start = "02-07-2005";
  r.end = "01-07-2006";
  r.lastName = "Roy*Bad";
  r.relationship = "16";
  LoadClientData(StreamItem(100, "1") + Section18(r), {18}, 1009);
  ReturnJurisdiction = 1;
  const auto segs = SegmentsOf([] { CalcQueDependants(kQueDependantsEfileGroups); });
  const std::vector<std::string> expected = {
      "TFS*T2*PAR",    "REF*49*4",     "DTM*222*19300101", "N1*03**34*046454286", "IN2*05*Roy Bad",
      "IN2*02*Rose",   "FGS*PAR",      "TIA*PAR26*183",    "TIA*PAR28*182",       "TIA*PAR42*55000",
  };
  EXPECT_EQ(segs, expected);
  EXPECT_STREQ(TiaCodePrefix, "");
  EXPECT_EQ(ReturnJurisdiction, 1);
}

}  // namespace

namespace {

// Page A44 of one relative who lived with the person from 2 July 2005 to
// 1 July 2006 (183 days in 2005, 182 in 2006) and whose 365 days are
// completed after the run of 1 March 2006.
class QueSupportedPage : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    OutputTest::TearDown();
  }
};

TEST_F(QueSupportedPage, OneRelative) {
  Relative r;
  r.start = "02-07-2005";
  r.end = "01-07-2006";
  r.completeLater = "1";
  FamilyTable[0].stream = nullptr;  // the base fixture's stream is not allocated
  testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + Section18(r));
  PersonSlots[0].sectionCounts[18] = 1;
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
  TitlesValueChar = '1';  // the setup lets the pages show the run date
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  const std::string bytes = Written([] { CalcQueDependants(kQueDependantsPrint); });
  std::map<uint16_t, int64_t> amounts, numbers;
  std::map<uint16_t, std::string> texts;
  std::vector<uint16_t> marks;
  std::string page;
  std::string error;
  for (const auto& rec : testsupport::DecodeRecords(bytes, &error)) {
    if (rec.tag == kTagPageStart) page = rec.page;
    if (rec.tag == kTagAmount32 || rec.tag == kTagAmount64) amounts[rec.field] = rec.amount;
    if (rec.tag == kTagSmallNumber) numbers[rec.field] = rec.number;
    if (rec.tag == kTagText) texts[rec.field] = rec.text;
    if (rec.tag == kTagMark) marks.push_back(rec.field);
    if (rec.tag == kTagCoded) numbers[rec.field] = rec.code;
  }
  EXPECT_EQ(error, "");
  EXPECT_EQ(page, "A44");
  EXPECT_EQ(texts[8101], "Roy");
  EXPECT_EQ(texts[8121], "Rose");
  EXPECT_EQ(texts[8181], "01-01-1930");
  EXPECT_EQ(numbers[7641], 10);
  EXPECT_EQ(texts[50], "02-07-2005");
  EXPECT_EQ(numbers[768], 183);
  EXPECT_EQ(texts[72], "01-07-2006");
  EXPECT_EQ(numbers[769], 182);
  EXPECT_EQ(numbers.count(767), 0u);  // no days in 2004
  // Completed later (40), 183 to 364 days in 2005 (771), 365 days over
  // 2005 and 2006 (773).
  EXPECT_EQ(marks, (std::vector<uint16_t>{40, 771, 773}));
  EXPECT_EQ(amounts[8421], 550'00);
  EXPECT_EQ(amounts[48], 550'00);
  EXPECT_EQ(texts[80], "01-03-2006");
  EXPECT_EQ(PersonSlots[0].results[kResQueSupportedPersonsCredit], 550'00);
  EXPECT_EQ(PersonSlots[0].QueSupportedPersonsPageCount, 1u);
}

}  // namespace
