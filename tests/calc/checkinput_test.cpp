// The input checks: the counters of missing or contradictory identification
// data, the defaults they put in, the refusal of a person with errors, and
// the test-run marker of the applicant's last name.  Persons are loaded
// through the real input loading from record streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "calc/checkinput.h"
#include "calc/rounds.h"
#include "clientdata/personload.h"
#include "common/settings.h"
#include "output/efile/x12state.h"
#include "person/personslots.h"
#include "tests/calcknobs/calcknobs.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

// Identification items of a person; a value "" leaves the item out.
using Items = std::vector<std::pair<uint16_t, std::string>>;

// A complete single applicant of Ontario, a man born in 1970, with a valid SIN,
// an address and the income question answered (Stream adds the answer to
// the GST/HST credit question).
Items CompleteSingle() {
  return {{102, "Tremblay"}, {103, "Marc"},          {107, "046 454 286"}, {108, "14-03-1970"},
          {701, "1"},        {702, "1"},             {703, "6"},             {704, "1"},           {1016, "125 Rideau St"},
          {1017, "Ottawa"},  {1019, "K1N 5X1"},      {7001, "6"},          {12921, "2"}};
}

// An optimiser record (section 149): Optimize (14259) item, Control.op
// (14260) code.  Item 26 with 44 applies for the GST/HST credit, with 45 or
// 48 does not.
std::string OptimiserRecord(int item, int control) {
  return SectionInstance(149, StreamItem(14259, std::to_string(item)) + StreamItem(14260, std::to_string(control)));
}
const std::string kAppliesForGst = OptimiserRecord(26, 44);

// items with code's value replaced ("" removes the item).
Items With(Items items, uint16_t code, const std::string& value) {
  bool found = false;
  for (auto it = items.begin(); it != items.end();) {
    if (it->first == code) {
      found = true;
      if (value.empty()) {
        it = items.erase(it);
        continue;
      }
      it->second = value;
    }
    ++it;
  }
  if (!found && !value.empty()) items.emplace_back(code, value);
  return items;
}

// The person's identification items, its answer to the GST/HST credit
// question (none when gst is empty) and the records of more.
std::string Stream(const Items& items, const std::string& more = "", const std::string& gst = kAppliesForGst) {
  std::string s;
  for (const auto& [code, value] : items) s += StreamItem(code, value);
  return s + gst + more;
}

// A marital status change record.
std::string Change(int kind, const std::string& date) {
  return SectionInstance(51, StreamItem(12100, std::to_string(kind)) + StreamItem(12101, date));
}

// Every counter of the person that is not 0, as "E3", "W68", "F131".
std::vector<std::string> Raised(const PersonRecord& p) {
  std::vector<std::string> out;
  for (int i = 0; i < kErrorCounterCount; ++i)
    if (p.ErrorCounters[i]) out.push_back("E" + std::to_string(i));
  for (int i = 0; i < kWarningCounterCount; ++i)
    if (p.WarningCounters[i]) out.push_back("W" + std::to_string(i));
  for (int i = 0; i < kEfileReasonCount; ++i)
    if (p.EfileReasons[kEfileFederal][i]) out.push_back("F" + std::to_string(i));
  return out;
}

using Counters = std::vector<std::string>;

class CheckInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    std::strcpy(RunDateText, "01-03-2006");
    EngineLanguage = 'E';
    TestTransmission = 0;
    ListX12Segments = 0;
    DiagnosticMode = 0;
    CoupleFlag = 0;
    SetCalcKnobs(nullptr);
  }
  void TearDown() override {
    TestTransmission = 0;
    ListX12Segments = 0;
    DiagnosticMode = 0;
    CoupleFlag = 0;
    PlanNumber = 0;
    RunDateText[0] = 0;
    SetCalcKnobs(nullptr);
    testsupport::ResetForSectionLoad();
  }

  // Loads a one-person family (slot 0 of type type) and checks it.
  int32_t CheckSingle(const std::string& stream, int32_t type = kPersonApplicant) {
    testsupport::ResetForSectionLoad();
    CoupleFlag = 0;
    testsupport::SetFamilyEntryStream(0, stream);
    testsupport::LoadSlotFromEntry(0, 0, type);
    CheckIdentity();
    return CheckInput(0);
  }

  // Loads a couple (the spouse first, as the request loop does) and checks
  // the applicant, then the spouse; returns both results.
  std::pair<int32_t, int32_t> CheckCouple(const std::string& applicant, const std::string& spouse) {
    testsupport::ResetForSectionLoad();
    CoupleFlag = 1;
    testsupport::SetFamilyEntryStream(0, applicant);
    testsupport::SetFamilyEntryStream(1, spouse);
    testsupport::LoadSlotFromEntry(1, 1, kPersonSpouse);
    CheckIdentity();
    testsupport::LoadSlotFromEntry(0, 0, kPersonApplicant);
    CheckIdentity();
    ShareCoupleIdentification();  // as the round preparation does first
    const int32_t first = CheckInput(0);
    const int32_t second = CheckInput(1);
    return {first, second};
  }
};

TEST_F(CheckInputTest, ASingleApplicantsInputProblems) {
  const Items single = CompleteSingle();
  const struct {
    const char* name;
    std::string stream;
    int32_t result;
    Counters counters;
  } cases[] = {
      {"complete", Stream(single), 1, {}},
      {"no province of residence", Stream(With(single, 703, "")), 0, {"E3"}},
      {"province of residence 0", Stream(With(single, 703, "0")), 0, {"E3"}},
      {"no date of birth", Stream(With(single, 108, "")), 0, {"E1"}},
      {"a date of birth that is no date", Stream(With(single, 108, "1970")), 0, {"E1"}},
      // The run date is 01-03-2006.
      {"born after the run date", Stream(With(single, 108, "02-03-2006")), 0, {"E31"}},
      {"born after the tax year", Stream(With(single, 108, "01-01-2006")), 0, {"E31"}},
      {"15 at the end of the year", Stream(With(single, 108, "01-01-1990")), 1, {"W68"}},
      {"16 at the end of the year", Stream(With(single, 108, "31-12-1989")), 1, {}},
      {"no SIN", Stream(With(single, 107, "")), 0, {"E6", "W3"}},
      {"a SIN with a wrong check digit", Stream(With(single, 107, "046 454 287")), 1, {"W3"}},
      {"no street", Stream(With(single, 1016, "")), 0, {"E5"}},
      {"no mailing province", Stream(With(single, 7001, "")), 0, {"E5"}},
      // Abroad, the street and the city are enough.
      {"abroad without a postal code", Stream(With(With(single, 1019, ""), 12173, "France")), 1, {}},
      {"the income question unanswered", Stream(With(single, 12921, "")), 0, {"E33"}},
      {"the GST/HST credit question unanswered", Stream(single, "", ""), 0, {"E16"}},
      {"declined for the GST/HST credit", Stream(single, "", OptimiserRecord(26, 45)), 1, {}},
      {"declined by control 48", Stream(single, "", OptimiserRecord(26, 48)), 1, {}},
      // Another control of the item, or another item, answers nothing; nor
      // does the identification item 10012 that no form asks for.
      {"another control of the GST/HST credit item", Stream(single, "", OptimiserRecord(26, 47)), 0, {"E16"}},
      {"another optimiser item", Stream(single, "", OptimiserRecord(23, 44)), 0, {"E16"}},
      {"an identification answer 10012", Stream(With(single, 10012, "1"), "", ""), 0, {"E16"}},
      {"an incomplete page", Stream(single, StreamItem(9995, "851 ~L~PT4~I1,1~/L")), 0, {"E9"}},
      {"another diagnostic", Stream(single, StreamItem(9995, "850 ~L~PT4~I1,1~/L")), 1, {}},
      {"two non-resident records",
       Stream(single, SectionInstance(79, StreamItem(12174, "5")) + SectionInstance(79, StreamItem(12174, "5"))), 0,
       {"E18"}},
      {"RRSP contributions without the deduction limit",
       Stream(single, SectionInstance(107, StreamItem(13405, "1000.00 1"))), 0, {"E8"}},
      {"RRSP contributions, the limit in another record",
       Stream(single, SectionInstance(107, StreamItem(13405, "1000.00 1")) +
                          SectionInstance(107, StreamItem(13351, "5000.00 1"))),
       1, {}},
      {"Saskatchewan Pension Plan contributions without the limit", Stream(With(single, 12209, "600.00")), 0,
       {"E12"}},
      {"a status change answered without its record", Stream(With(single, kItemStatusChangeAnswer, "1")), 1,
       {"W24"}},
      {"an ex-spouse though the status did not change",
       Stream(With(single, kItemStatusChangeAnswer, "2"), SectionInstance(3, StreamItem(12508, "2"))), 1,
       {"F131"}},
      {"foreign property answered without its record", Stream(With(single, kItemForeignPropertyAnswer, "1")), 0,
       {"E28"}},
      {"foreign property though answered no",
       Stream(With(single, kItemForeignPropertyAnswer, "2"), SectionInstance(125, StreamItem(13552, "2"))), 1,
       {"W61"}},
      {"died before the year", Stream(single, Change(4, "10-10-2004")), 0, {"E29"}},
      {"a change of another year is ignored", Stream(single, Change(2, "10-10-2003")), 1, {"W23"}},
      {"separated in the year though single", Stream(single, Change(2, "10-10-2005")), 0, {"E10"}},
      {"separated in the year and divorced at its end", Stream(With(single, 701, "4"), Change(2, "10-10-2005")), 1,
       {}},
      {"common-law in the year though single", Stream(single, Change(8, "01-02-2005")), 0, {"E10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckSingle(c.stream), c.result);
    EXPECT_EQ(Raised(PersonSlots[0]), c.counters);
  }
}

TEST_F(CheckInputTest, DefaultsComeBeforeTheChecks) {
  // No marital status: single.  A language other than 1 and 2 follows the
  // engine's language.
  EngineLanguage = 'F';
  EXPECT_EQ(CheckSingle(Stream(With(With(CompleteSingle(), 701, ""), 704, "7"))), 1);
  EXPECT_EQ(PersonSlots[0].IdNumbers[49], 1u);
  EXPECT_EQ(PersonSlots[0].IdNumbers[kIdValueLanguage], 2u);
  EXPECT_EQ(PersonSlots[0].MarriedAtYearEnd, 0);

  // A widowed applicant's spouse is married; a married couple is married at
  // the end of the year.
  const Items spouse = With(With(CompleteSingle(), 103, "Julie"), 107, "193 456 787");
  CheckCouple(Stream(With(CompleteSingle(), 701, "5")), Stream(With(spouse, 701, "1")));
  EXPECT_EQ(PersonSlots[1].IdNumbers[49], 2u);
  EXPECT_EQ(PersonSlots[0].MarriedAtYearEnd, 1);
  EXPECT_EQ(PersonSlots[1].MarriedAtYearEnd, 1);
}

TEST_F(CheckInputTest, TheQuebecAllowanceForPersonsLivingAloneWhenNotAnswered) {
  const Items quebec = With(With(CompleteSingle(), 703, "1"), 7001, "1");
  // Claimed for the person: the answer becomes yes.
  EXPECT_EQ(CheckSingle(Stream(quebec)), 1);
  EXPECT_EQ(Raised(PersonSlots[0]), Counters{"W7"});
  EXPECT_EQ(PersonSlots[0].IdNumbers[1], 1u);
  // After a change of marital status it is not claimed.
  EXPECT_EQ(CheckSingle(Stream(With(quebec, 701, "4"), Change(2, "10-10-2005"))), 1);
  EXPECT_EQ(Raised(PersonSlots[0]), Counters{"W8"});
  EXPECT_EQ(PersonSlots[0].IdNumbers[1], 2u);
  // An answer is kept.
  EXPECT_EQ(CheckSingle(Stream(With(quebec, 7008, "2"))), 1);
  EXPECT_EQ(Raised(PersonSlots[0]), Counters{});
}

TEST_F(CheckInputTest, ADependantsSinIsCheckedOnlyWhenEntered) {
  // A child of ten: no address, no SIN and none of the applicant's questions.
  const std::string child = Stream({{102, "Tremblay"}, {103, "Lea"}, {108, "21-06-1995"}, {705, "4"}});
  EXPECT_EQ(CheckSingle(child, kPersonFamilyMember), 1);
  EXPECT_EQ(Raised(PersonSlots[0]), Counters{});
  EXPECT_EQ(CheckSingle(child + StreamItem(107, "123 456 789"), kPersonFamilyMember), 1);
  EXPECT_EQ(Raised(PersonSlots[0]), Counters{"W3"});
  // A dependant born after the end of the year.
  EXPECT_EQ(CheckSingle(Stream({{102, "Tremblay"}, {103, "Max"}, {108, "02-01-2006"}, {705, "3"}}),
                        kPersonFamilyMember),
            0);
  EXPECT_EQ(Raised(PersonSlots[0]), Counters{"E32"});
}

TEST_F(CheckInputTest, ACouplesChecks) {
  const Items applicant = With(CompleteSingle(), 701, "2");
  const Items spouse = With(With(applicant, 103, "Julie"), 107, "193 456 787");
  const auto noAddress = [](Items items) {
    for (uint16_t code : {1016, 1017, 1019, 7001}) items = With(items, code, "");
    return items;
  };
  const struct {
    const char* name;
    std::string applicant;
    std::string spouse;
    std::pair<int32_t, int32_t> results;
    Counters applicantCounters;
    Counters spouseCounters;
  } cases[] = {
      {"complete", Stream(applicant), Stream(spouse), {1, 1}, {}, {}},
      // The spouse takes the applicant's address.
      {"the spouse without an address", Stream(applicant), Stream(noAddress(spouse)), {1, 1}, {}, {}},
      {"both without an address", Stream(noAddress(applicant)), Stream(noAddress(spouse)), {0, 1}, {"E5"}, {}},
      {"the spouse without a first name", Stream(applicant), Stream(With(spouse, 103, "")), {1, 1}, {"W92"},
       {"W93"}},
      {"the same SIN", Stream(applicant), Stream(With(spouse, 107, "046 454 286")), {1, 1}, {"W4"}, {}},
      {"a spouse though single", Stream(With(applicant, 701, "1")), Stream(spouse), {0, 1}, {"E27"}, {}},
      {"a spouse though separated", Stream(With(applicant, 701, "3")), Stream(spouse), {0, 1}, {"E11"}, {}},
      {"a spouse though widowed", Stream(With(applicant, 701, "5")), Stream(spouse), {0, 1}, {"E30"}, {}},
      {"the spouse's income question unanswered", Stream(applicant), Stream(With(spouse, 12921, "")), {1, 0}, {},
       {"E33"}},
      // Net income only for the spouse: its amounts are asked for, not
      // its answer to the income question.
      {"net income only, without the net income", Stream(applicant, StreamItem(kItemSpouseInterview, "1")),
       Stream(With(spouse, 12921, "")), {0, 1}, {"E34"}, {}},
      {"net income only, with the net income", Stream(applicant, StreamItem(kItemSpouseInterview, "1")),
       Stream(spouse, StreamItem(13150, "12000.00")), {1, 1}, {}, {}},
      {"a spouse of 70, net income only, no taxable income",
       Stream(applicant, StreamItem(kItemSpouseInterview, "1")),
       Stream(With(spouse, 108, "01-01-1935"), StreamItem(13150, "12000.00")), {0, 1}, {"E54"}, {}},
      {"separate residences while married", Stream(applicant, SectionInstance(76, StreamItem(13519, "1"))),
       Stream(spouse), {1, 1}, {}, {}},
      {"separate residences with a non-resident spouse",
       Stream(applicant, SectionInstance(76, StreamItem(13519, "1"))),
       Stream(spouse, SectionInstance(79, StreamItem(12174, "1"))), {0, 1}, {"E53"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckCouple(c.applicant, c.spouse), c.results);
    EXPECT_EQ(Raised(PersonSlots[0]), c.applicantCounters);
    EXPECT_EQ(Raised(PersonSlots[1]), c.spouseCounters);
  }
}

TEST_F(CheckInputTest, ASeparateResidenceWithoutASpouseIsIgnored) {
  EXPECT_EQ(CheckSingle(Stream(CompleteSingle(), SectionInstance(76, StreamItem(13519, "1")))), 1);
  EXPECT_EQ(Raised(PersonSlots[0]), Counters{"W38"});
}

TEST_F(CheckInputTest, AFilingOptionOf6LetsErrorsPass) {
  // Neither spouse gives a province of residence (one would do for both).
  const Items applicant = With(With(CompleteSingle(), 701, "2"), 703, "");
  const Items spouse = With(With(applicant, 103, "Julie"), 107, "193 456 787");
  EXPECT_EQ(CheckCouple(Stream(applicant), Stream(spouse)), std::make_pair(0, 0));
  EXPECT_EQ(Raised(PersonSlots[0]), Counters{"E3"});
  EXPECT_EQ(Raised(PersonSlots[1]), Counters{"E3"});
  EXPECT_EQ(CheckCouple(Stream(applicant), Stream(With(spouse, 703, "5"))), std::make_pair(1, 1));
  // Federal (value 20) or Quebec (value 19) option of either spouse.
  for (uint16_t code : {12594, 12947}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(CheckCouple(Stream(applicant), Stream(spouse, StreamItem(code, "6"))), std::make_pair(1, 1));
    EXPECT_EQ(Raised(PersonSlots[0]), Counters{"E3"});
  }
  // Counters raised while the input was loaded count too.
  CheckSingle(Stream(CompleteSingle()));
  PersonSlots[0].ErrorCounters[63] = 1;
  EXPECT_EQ(CheckInput(0), 0);
}

TEST_F(CheckInputTest, TheApplicantsLastNameMarksATestRun) {
  const struct {
    const char* last;
    int32_t mode;
  } cases[] = {
      {"Tremblay", 0},
      {"TUHGPZPAJMKY", 0},
      {"Tremblay tuhgpzpajmky warn2", 4},
      {"TuhgpzpajmkY ERR1 WARN1", 1},
      {"TUHGPZPAJMKY ERR2", 2},
      {"TUHGPZPAJMKY WARN3", 5},
      {"TUHGPZPAJMKY warn4", 6},
      {"TUHGPZPAJMKY TED4", 10},
      // The words are looked for in their own order, not in the name's.
      {"TUHGPZPAJMKY TED1 ANAL", 11},
      {"TUHGPZPAJMKY ANAL WARN2 ERR2", 2},
      {"WARN1 without the marker", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    TestTransmission = 0;
    ListX12Segments = 0;
    DiagnosticMode = 99;
    EXPECT_EQ(CheckSingle(Stream(With(CompleteSingle(), 102, c.last))), 1);
    const bool marked = c.mode != 0 || std::strcmp(c.last, "TUHGPZPAJMKY") == 0;
    EXPECT_EQ(TestTransmission, marked ? 'T' : 0);
    EXPECT_EQ(ListX12Segments, marked ? 1 : 0);
    EXPECT_EQ(DiagnosticMode, c.mode);
  }
  // The street no longer marks anything, nor does the spouse's name.
  TestTransmission = 0;
  ListX12Segments = 0;
  CheckSingle(Stream(With(CompleteSingle(), 1016, "12 Main TUHGPZPAJMKY ERR1")));
  EXPECT_EQ(TestTransmission, 0);
  EXPECT_EQ(DiagnosticMode, 0);
  const Items spouse = With(With(With(CompleteSingle(), 701, "2"), 102, "TUHGPZPAJMKY ERR1"), 107, "193 456 787");
  CheckCouple(Stream(With(CompleteSingle(), 701, "2")), Stream(spouse));
  EXPECT_EQ(TestTransmission, 0);
  EXPECT_EQ(DiagnosticMode, 0);
}

TEST_F(CheckInputTest, TheRefusalHookRefusesOneMemberOfOnePlan) {
  // A complete applicant passes; an error counter raised before the checks
  // (while the input was loaded) refuses the person all the same.
  EXPECT_EQ(CheckSingle(Stream(CompleteSingle())), 1);
  PersonSlots[1].ErrorCounters[63] = 1;
  EXPECT_EQ(CheckInput(1), 0);
  EXPECT_EQ(CheckInput(0), 1);
  // The knobs' refusal hook refuses the applicant of one plan only.
  SetCalcKnobs("refuse=2:7");
  PersonSlots[0].clientNumber = 7;
  PlanNumber = 1;
  EXPECT_EQ(CheckInput(0), 1);
  PlanNumber = 2;
  EXPECT_EQ(CheckInput(0), 0);
}

}  // namespace
