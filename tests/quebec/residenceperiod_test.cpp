// The residence-period deduction.  Figures of 2005: $7.50 a day in zone A
// and, in the Quebec return, in zone B at half (the 0.5 share); $3.75 a
// day in zone B of the federal return; the residence part is limited to 20%
// of net income, the travel part is not; 365 days in 2005, 366 in 2004.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/rounds.h"
#include "clientdata/personkey.h"
#include "common/dates.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/x12state.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/residenceperiod.h"
#include "tests/federal/fedpage_fixture.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr int kSectionResidence = 44;
constexpr int32_t kFederal = 0;
constexpr int32_t kQuebec = 1;

// A "Residence.nr" item (1 zone A, 2 zone B) and its group: the period's
// dates (codes 1 and 2) and any further items.
std::string Period(const char* zone, const char* start, const char* end, const std::string& more = "") {
  std::string items = StreamItem(9988, "106");
  if (start) items += StreamItem(13958, std::string(start) + " 1");
  if (end) items += StreamItem(13958, std::string(end) + " 2");
  return StreamItem(13951, zone) + items + more + StreamItem(9989, "");
}
std::string AdditionalDays(const char* start, const char* end) {
  return StreamItem(13958, std::string(start) + " 3") + StreamItem(13958, std::string(end) + " 4");
}
std::string Trip(const char* zone, const std::string& items) {
  return StreamItem(13952, zone) + StreamItem(9988, "110") + items + StreamItem(9989, "");
}

class ResidencePeriodTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override {
    RunClock = {};
    testsupport::ReleaseSectionLoad();
  }
  PersonRecord& Load(const std::string& sectionItems) {
    testsupport::ResetForSectionLoad();
    PersonRecord& p = testsupport::LoadApplicantSections(StreamItem(703, "1") +
                                                         SectionInstance(kSectionResidence, sectionItems));
    SelectPerson(0);
    return p;
  }
  // The Quebec deduction (TP-1 line 236) for a net income before it.
  int64_t Quebec(const std::string& items, int64_t income = 100'000'00) {
    Load(items);
    CurResults[kResEntry1900] = income;
    CalcResidencePeriodDeduction(kQuebec, 0);
    return CurResults[kQueLine236ResidencePeriodDeduction];
  }
  // The federal deduction (T1 line 255) for a net income (line 236).
  int64_t Federal(const std::string& items, int64_t income = 100'000'00) {
    Load(items);
    CurResults[kLine236NetIncome] = income;
    CalcResidencePeriodDeduction(kFederal, 1);
    return CurResults[kLine255NorthernResidentsDeductions];
  }
  int32_t Warnings() const { return PersonSlots[0].WarningCounters[kWarnNotEligibleNorthernResidentsDeduction]; }
};

// Day counts of zone A periods in 2005, each day worth 7.50.
TEST_F(ResidencePeriodTest, RunsOfPeriods) {
  const struct {
    const char* what;
    std::string periods;
    int64_t expected;
    int32_t warnings;
  } cases[] = {
      // 365 x 7.50 = 2,737.50.
      {"the whole year", Period("1", "01-01-2005", "31-12-2005"), 2'737'50, 0},
      // 90 + 275 days, one run.
      {"adjacent periods", Period("1", "01-01-2005", "31-03-2005") + Period("1", "01-04-2005", "31-12-2005"),
       2'737'50, 0},
      // 01-01..30-04 lasts 119 days after its start: not counted (a
      // warning); 02-05..31-12 lasts 243: 244 days x 7.50 = 1,830.00.
      {"a one-day gap", Period("1", "01-01-2005", "30-04-2005") + Period("1", "02-05-2005", "31-12-2005"),
       1'830'00, 1},
      // The second period starts again on 01-07: 181 + 184 = 365 days.
      {"overlapping periods", Period("1", "01-01-2005", "30-06-2005") + Period("1", "01-06-2005", "31-12-2005"),
       2'737'50, 0},
      // A short period inside the year's: the run still ends on 31-12 and
      // the nested days are not counted again.
      {"a nested period", Period("1", "01-01-2005", "31-12-2005") + Period("1", "01-02-2005", "01-03-2005"),
       2'737'50, 0},
      // Given in the wrong order: sorted by start.
      {"periods out of order", Period("1", "01-07-2005", "31-12-2005") + Period("1", "01-01-2005", "30-06-2005"),
       2'737'50, 0},
      // From 01-07-2004: 181 days in 2005 = 1,357.50.
      {"a run across the year's start", Period("1", "01-07-2004", "30-06-2005"), 1'357'50, 0},
      // 01-01..30-06: 180 days after its start, one short of 181.
      {"a run of 180 days", Period("1", "01-01-2005", "30-06-2005"), 0, 1},
      // Ended before the tax year: dropped without a warning.
      {"a run of an earlier year", Period("1", "01-01-2003", "31-12-2003"), 0, 0},
      // Reversed dates: the record is left out.
      {"reversed dates", Period("1", "31-12-2005", "01-01-2005"), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Quebec(c.periods), c.expected);
    EXPECT_EQ(Warnings(), c.warnings);
  }
}

// Additional days, the zone B share, the board, the income limit and the
// day overrides.
TEST_F(ResidencePeriodTest, AmountsOfTheZones) {
  const std::string year = Period("1", "01-01-2005", "31-12-2005");
  const struct {
    const char* what;
    std::string items;
    int64_t income;
    int64_t expected;
  } cases[] = {
      // 365 + 365 days x 7.50 = 5,475.00.
      {"additional days", Period("1", "01-01-2005", "31-12-2005", AdditionalDays("01-01-2005", "31-12-2005")),
       100'000'00, 5'475'00},
      // The second period starts again on 01-07, and so do its additional
      // days: 181 + 184 of both kinds = 5,475.00.
      {"additional days of overlapping periods",
       Period("1", "01-01-2005", "30-06-2005", AdditionalDays("01-01-2005", "30-06-2005")) +
           Period("1", "01-06-2005", "31-12-2005", AdditionalDays("01-06-2005", "31-12-2005")),
       100'000'00, 5'475'00},
      // Zone B: 365 x 7.50 = 2,737.50, halved: 1,368.75.
      {"zone B", Period("2", "01-01-2005", "31-12-2005"), 100'000'00, 1'368'75},
      // Board of zone A: 2,737.50 - 500.00.
      {"board", year + StreamItem(13962, "500.00 1"), 100'000'00, 2'237'50},
      // 20% of 10,000.00 = 2,000.00.
      {"the income limit", year, 10'000'00, 2'000'00},
      {"no income", year, -5'000'00, 0},
      // 200 days claimed: 1,500.00; a negative claim counts as 0.
      {"days claimed", Period("1", "01-01-2005", "31-12-2005", StreamItem(13957, "200")), 100'000'00, 1'500'00},
      {"negative days claimed", Period("1", "01-01-2005", "31-12-2005", StreamItem(13957, "-50")), 100'000'00, 0},
      // A negative count of additional days is 0 too: 2,737.50.
      {"negative additional days",
       Period("1", "01-01-2005", "31-12-2005", AdditionalDays("01-01-2005", "31-12-2005") + StreamItem(13961, "-9")),
       100'000'00, 2'737'50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Quebec(c.items, c.income), c.expected);
  }
}

// Zone A days beyond the year are capped (result 1024 counts it) and leave
// zone B nothing.  One run across both ends of the year with 300 and 200
// days claimed in zone A and 100 in zone B: 500 days of zone A capped to
// 365, 2,737.50, and no day of zone B.
TEST_F(ResidencePeriodTest, DaysBeyondTheYear) {
  const std::string items = Period("1", "01-01-2004", "31-07-2005", StreamItem(13957, "300")) +
                            Period("1", "02-08-2005", "30-06-2006", StreamItem(13957, "200")) +
                            Period("2", "03-08-2005", "30-06-2006", StreamItem(13957, "100"));
  EXPECT_EQ(Quebec(items), 2'737'50);
  EXPECT_EQ(CurResults[kResCountResidenceDayCapsApplied], 1);
}

// Equal start dates keep the order given: the first period takes the days.
TEST_F(ResidencePeriodTest, EqualStartsKeepTheirOrder) {
  const std::string a = Period("1", "01-01-2005", "31-12-2005");
  const std::string b = Period("2", "01-01-2005", "31-12-2005");
  EXPECT_EQ(Quebec(a + b), 2'737'50);  // zone A
  EXPECT_EQ(Quebec(b + a), 1'368'75);  // zone B, halved
}

// At most 30 periods are kept, and the rest is logged once.  32 adjacent
// periods of 10 days from 01-01-2005: the first 30 make one run of 300
// days, 2,250.00.
TEST_F(ResidencePeriodTest, ThirtyPeriodsAtMost) {
  std::string items;
  DateValue d = DateValue::FromParts(1, 1, 2005);
  for (int i = 0; i < 32; ++i) {
    char start[11], end[11];
    d.Format(start, sizeof start, "dmY", '-', 0);
    for (int k = 0; k < 9; ++k) d.NextDay();
    d.Format(end, sizeof end, "dmY", '-', 0);
    d.NextDay();
    items += Period("1", start, end);
  }
  EXPECT_EQ(Quebec(items), 2'250'00);
  EXPECT_EQ(PersonSlots[0].NoteCounters[kNoteLogLines], 1);
}

// The year's dates follow the tax year of each call: 2004 has 366 days.
TEST_F(ResidencePeriodTest, TheYearOfEachCall) {
  const std::string y2004 = Period("1", "01-01-2004", "31-12-2004");
  Load(y2004);
  TaxYear = 2004;
  InitYearParameters(2004);
  CurResults[kResEntry1900] = 100'000'00;
  CalcResidencePeriodDeduction(kQuebec, 0);
  EXPECT_EQ(CurResults[kQueLine236ResidencePeriodDeduction], 2'745'00);  // 366 x 7.50
  EXPECT_EQ(Quebec(Period("1", "01-01-2005", "31-12-2005")), 2'737'50);
}

// A period without a start date starts on the run's date; without dates
// of additional days it has none, though today lies inside it.
TEST_F(ResidencePeriodTest, TodayFromTheRunClock) {
  RunClock.year = 2005;
  RunClock.month = 1;
  RunClock.day = 1;
  EXPECT_EQ(Quebec(Period("1", nullptr, "31-12-2005")), 2'737'50);
}

// Trips: the least of the benefit, the expenses and the air fare, or the
// override; zone B trips count for half; not limited by income.
TEST_F(ResidencePeriodTest, Trips) {
  const std::string tripA = Trip("1", StreamItem(13964, "1") + StreamItem(13965, "1000.00") +
                                          StreamItem(14099, "500.00 1") + StreamItem(14099, "300.00 10") +
                                          StreamItem(13967, "900.00"));
  const std::string tripB =
      Trip("2", StreamItem(13965, "600.00") + StreamItem(14099, "1000.00 2") + StreamItem(13967, "1000.00"));
  // 800.00 + 600.00 x 0.5, with no income for the residence part.
  EXPECT_EQ(Quebec(tripA + tripB, 0), 1'100'00);
  // A benefit alone gives 0; the override replaces.
  EXPECT_EQ(Quebec(Trip("1", StreamItem(13965, "1000.00")), 0), 0);
  EXPECT_EQ(Quebec(Trip("1", StreamItem(13965, "1000.00") + StreamItem(13968, "250.00")), 0), 250'00);
  // Federal: the same trips, zone B at half as well.
  EXPECT_EQ(Federal(tripA + tripB, 0), 1'100'00);
}

// The federal return: zone B at 3.75 a day; the form 19000 overrides; a
// trustee's return gets nothing.
TEST_F(ResidencePeriodTest, FederalReturn) {
  const std::string zoneB = Period("2", "01-01-2005", "31-12-2005");
  EXPECT_EQ(Federal(zoneB), 1'368'75);  // 365 x 3.75
  EXPECT_EQ(Federal(Period("1", "01-01-2005", "31-12-2005")), 2'737'50);
  EXPECT_EQ(PersonSlots[0].results[kQueLine236ResidencePeriodDeduction], 0);
  PersonRecord& p = Load(Period("1", "01-01-2005", "31-12-2005"));
  p.IdNumbers[kIdValueBankruptcy] = 3;
  CurResults[kLine236NetIncome] = 100'000'00;
  CalcResidencePeriodDeduction(kFederal, 0);
  EXPECT_EQ(CurResults[kLine255NorthernResidentsDeductions], 0);
}

// An output call leaves the line as the calculation and its override left
// it.
TEST_F(ResidencePeriodTest, OutputCallsKeepTheLine) {
  Load(Period("1", "01-01-2005", "31-12-2005"));
  CurResults[kResEntry1900] = 100'000'00;
  CurResults[kQueLine236ResidencePeriodDeduction] = 1'234'00;  // as overridden
  CalcResidencePeriodDeduction(kQuebec, 8);
  EXPECT_EQ(CurResults[kQueLine236ResidencePeriodDeduction], 1'234'00);
  EXPECT_EQ(ReturnJurisdiction, kQuebec);
}

TEST(ResidencePeriodDays, DaysInTheTaxYear) {
  TaxYear = 2005;
  const auto days = [](const char* a, const char* b) {
    return PeriodDaysInTaxYear(DateValue::FromText(a), DateValue::FromText(b));
  };
  EXPECT_EQ(days("01-01-2005", "31-12-2005"), 365);
  EXPECT_EQ(days("15-06-2004", "10-01-2005"), 10);
  EXPECT_EQ(days("31-12-2005", "01-06-2006"), 1);
  EXPECT_EQ(days("01-02-2006", "01-03-2006"), 0);
  EXPECT_EQ(days("10-05-2005", "09-05-2005"), 0);
}

// ---- Pages and e-filing ----


class ResidencePeriodPage : public fedpage::FedPageTest {
 protected:
  void Load(const std::string& items) {
    Person(SectionInstance(kSectionResidence, items));
    P().IdNumbers[kIdValueProvResidence] = 1;
    P().sectionCounts[kSectionResidence] = 1;
    LastPass = 1;
  }
};

// Page A56: a year in zone A with as many additional days, 100.00 of board,
// a net income of 10,000.00 and a zone A trip of 800.00 (the least of
// 1,000.00 benefit, 800.00 expenses and 900.00 air fare).
//   Zone A: 365 x 7.50 = 2,737.50 twice, total 5,475.00, net 5,375.00;
//   limit 20% x 10,000.00 = 2,000.00; deduction 2,000.00 + 800.00.
TEST_F(ResidencePeriodPage, QuebecPage) {
  Load(Period("1", "01-01-2005", "31-12-2005", AdditionalDays("01-01-2005", "31-12-2005")) +
       StreamItem(13962, "100.00 1") +
       Trip("1", StreamItem(13964, "1") + StreamItem(13965, "1000.00") + StreamItem(14099, "800.00 1") +
                     StreamItem(13967, "900.00")));
  R(kResEntry1900) = 10'000'00;
  const auto pages = Print([] { CalcResidencePeriodDeduction(kQuebec, 1); });
  const fedpage::Page* a56 = fedpage::Find(pages, "A56");
  ASSERT_NE(a56, nullptr);
  EXPECT_EQ(a56->instance2, 0);
  EXPECT_EQ(a56->Text(105), "01-01-2005");
  EXPECT_EQ(a56->Text(106), "31-12-2005");
  EXPECT_EQ(a56->At(11), 2'737'50);
  EXPECT_EQ(a56->At(13), 2'737'50);
  EXPECT_EQ(a56->At(14), 5'475'00);
  EXPECT_EQ(a56->At(16), 100'00);
  EXPECT_EQ(a56->At(17), 5'375'00);
  EXPECT_EQ(a56->At(201), 5'375'00);
  EXPECT_EQ(a56->At(203), 2'000'00);
  EXPECT_EQ(a56->At(204), 2'000'00);
  EXPECT_EQ(a56->At(36), 800'00);
  EXPECT_EQ(a56->At(54), 2'800'00);
  EXPECT_EQ(KeyWord(P().keyArea, 119 * 4), 1);
  EXPECT_EQ(P().SituationFlags[kCountQueDeductionPage], 1);
  // The print call leaves the line to the calculation.
  EXPECT_EQ(R(kQueLine236ResidencePeriodDeduction), 0);
}

// The federal page S63 with the form 19000 overrides: total of zone A
// replaced by 1,000.00, zone B board increased by 50.00.  181 days are
// claimed in zone A and 365 in zone B, which keeps 365 - 181 = 184:
// 184 x 3.75 = 690.00 less 50.00 = 640.00; deduction 1,000.00 + 640.00.
TEST_F(ResidencePeriodPage, FederalPageAndOverrides) {
  Load(Period("1", "01-01-2005", "30-06-2005", StreamItem(13957, "181")) +
       Period("2", "01-07-2005", "31-12-2005", StreamItem(13957, "365")) +
       StreamItem(14208, "1000.00 19749") + StreamItem(14208, "50.00 -19759"));
  SetupLineOV(0, 1);
  R(kLine236NetIncome) = 100'000'00;
  const auto pages = Print([] { CalcResidencePeriodDeduction(kFederal, 1); });
  const fedpage::Page* s63 = fedpage::Find(pages, "S63");
  ASSERT_NE(s63, nullptr);
  EXPECT_EQ(s63->Text(1), "B");  // the last period's zone
  EXPECT_EQ(s63->At(14), 1'000'00);
  EXPECT_EQ(s63->At(26), 50'00);
  EXPECT_EQ(s63->At(21), 690'00);
  EXPECT_EQ(s63->At(27), 640'00);
  EXPECT_EQ(s63->At(54), 1'640'00);
  EXPECT_EQ(R(kLine255NorthernResidentsDeductions), 1'640'00);
  EXPECT_EQ(KeyWord(P().keyArea, 78 * 4), 1);
}

class ResidencePeriodEfile : public efiletest::EfileTest {
 protected:
  std::vector<std::string> Tia(const std::string& items, const char* ownPostalCode) {
    LoadClientData(SectionInstance(kSectionResidence, items), {kSectionResidence}, 1009);
    FilingChannel = 1;
    PersonSlots[0].IdTexts[kIdTextPostCode] = ownPostalCode;
    CurResults[kResEntry1900] = 100'000'00;
    std::vector<std::string> out;
    for (const std::string& s : SegmentsOf([] { CalcResidencePeriodDeduction(kQuebec, 8); }))
      if (s.rfind("TIA*", 0) == 0) out.push_back(s);
    return out;
  }
};

// TIA 2361 to 2367 of the first period: its postal code without the blank,
// the zone share, the days, the additional days, the board and the trip
// benefits (purpose 1 goes to 2367, any other to 2366).
TEST_F(ResidencePeriodEfile, QuebecItems) {
  const std::string group = StreamItem(13954, "1 rue du Lac") + StreamItem(13956, "J0M 1C0");
  const auto items =
      Tia(Period("2", "01-01-2005", "31-12-2005", group + AdditionalDays("01-07-2005", "31-12-2005")) +
              StreamItem(13962, "40.00 2") + Trip("1", StreamItem(13964, "1") + StreamItem(13965, "300.00")) +
              Trip("2", StreamItem(13964, "2") + StreamItem(13965, "200.00")),
          "H2K 4J1");
  const std::vector<std::string> expected = {"TIA*2361**J0M1C0", "TIA*2362*5000", "TIA*2363*365",
                                             "TIA*2364*184",     "TIA*2365*4000", "TIA*2366*20000",
                                             "TIA*2367*30000"};
  EXPECT_EQ(items, expected);
}

// The person's own postal code when the period has no street; a code
// shorter than seven characters gives only what it has.
TEST_F(ResidencePeriodEfile, OwnPostalCode) {
  const auto items = Tia(Period("1", "01-01-2005", "31-12-2005"), "J0");
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0], "TIA*2361**J0");
  const auto none = Tia(Period("1", "01-01-2005", "31-12-2005", StreamItem(13954, "1 rue du Lac")), "H2K 4J1");
  ASSERT_FALSE(none.empty());
  EXPECT_EQ(none[0], "TIA*2362*10000");
}

}  // namespace
