// The output phase: which returns a person files (a decision table over
// fixture results), the end pages of a person who files nothing, the notes
// it counts, and the refused calculation's emptied records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/codelists.h"
#include "calc/rounds.h"
#include "clientdata/flataccess.h"
#include "common/idtext.h"
#include "outputphase/outputphase.h"
#include "output/web/messagetables.h"
#include "person/diagcounters.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

using outputtest::OutputTest;

class OutputPhaseTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    QualifyingDependantCount = 0;
    ChildCareRowCount = 0;
    ErrorsFlag = false;
    TestTransmission = 0;
    PersonSlots[0].personType = kPersonApplicant;
  }
  void TearDown() override {
    QualifyingDependantCount = 0;
    ErrorsFlag = false;
    PlanNumber = 0;
    OutputTest::TearDown();
  }

  // The page codes of slot's print queue, in order.
  static std::vector<std::string> Pages(int32_t slot) {
    std::string error;
    std::vector<std::string> pages;
    for (const auto& r : testsupport::DecodeRecords(Bytes(slot, kFirstHeaderRoom), &error))
      if (r.tag == kTagPageStart) pages.push_back(r.page);
    EXPECT_EQ(error, "");
    return pages;
  }

  // Runs the output phase of person slot (with its print queue open).
  int32_t Run(int32_t personSlot) {
    SelectPerson(personSlot);
    const int32_t queue = OpenQueue();
    BeginPage("TZZ", 0, 0);  // what the identification page leaves before the phase
    OutputPersonReturns();
    return queue;
  }
};

// Who files which return.
TEST_F(OutputPhaseTest, DecisionTable) {
  struct Case {
    const char* name;
    int32_t slot = 0;
    int32_t type = kPersonApplicant;
    bool quebecReturn = false;
    bool quebecResident = false;
    int32_t plan = 0;
    bool netGiven = false;
    bool warning93 = false;
    uint8_t residency = 0;
    int entry = -1;         // a results entry set to amount
    int64_t amount = 0;
    int32_t age = 40;
    uint8_t displayFederal = 0;
    uint8_t displayQuebec = 0;
    int32_t qualifyingDependants = 0;
    uint8_t federal;        // expected FederalReturnDue
    uint8_t quebec;         // expected QuebecReturnDue
    std::vector<std::string> pages;  // after "TZZ" when a return is filed; all pages otherwise
  };
  // A filed federal return adds the RRSP working page "N03" and the T1
  // General pages of the province, and its electronic header page "E11"
  // later in the phase.  An Ontario resident (every person here but the
  // Quebec residents) also gets the Ontario forms after the T1 General: the
  // credit form P01 and P02 (no claimant choice of -1, so it is printed even
  // with no credit) and the tax form P14 and P28 (the residence alone calls
  // for it).  The Ontario worksheet P56 stays out: with no income no credit
  // line has anything to show and the health premium is 0 below 20,000.00.
  const std::vector<std::string> ontario = {"TZZ", "N03", "F11", "F12", "F13", "F14",
                                            "P01", "P02", "P14", "P28", "E11"};
  // A Quebec return due adds its pages Q01 to Q04, the work premium pages
  // AB0 and AB1 (marked blank without a premium), its cover (the summary
  // page K10 and the cover K01) and page E12, after the federal pages.
  const std::vector<std::string> ontarioWithQuebec = {"TZZ", "N03", "F11", "F12", "F13", "F14", "P01",
                                                      "P02", "P14", "P28", "Q01", "Q02", "Q03", "Q04", "AB0", "AB1", "K10", "K01", "E12", "E11"};
  const std::vector<Case> cases = {
      {.name = "applicant", .federal = 1, .quebec = 0, .pages = ontario},
      {.name = "applicant with a Quebec return", .quebecReturn = true, .federal = 1, .quebec = 1,
       .pages = ontarioWithQuebec},
      {.name = "spouse", .slot = 1, .type = kPersonSpouse, .federal = 1, .quebec = 0, .pages = ontario},
      {.name = "spouse with net income given", .slot = 1, .type = kPersonSpouse, .quebecReturn = true,
       .netGiven = true, .federal = 0, .quebec = 0, .pages = {"F99", "Q99"}},
      {.name = "applicant with warning 93", .warning93 = true, .federal = 0, .quebec = 0, .pages = {"F99"}},
      {.name = "applicant with a plan and warning 93", .quebecResident = true, .plan = 1, .warning93 = true,
       .federal = 0, .quebec = 0, .pages = {"F99"}},
      {.name = "dependant without amounts", .type = kPersonFamilyMember, .federal = 0, .quebec = 0, .pages = {"F99"}},
      {.name = "dependant with a Quebec return, no amounts", .type = kPersonFamilyMember, .quebecReturn = true,
       .federal = 0, .quebec = 0, .pages = {"F99", "Q99"}},
      {.name = "dependant with a refund", .type = kPersonFamilyMember, .entry = kLine484Refund, .amount = 1,
       .federal = 1, .quebec = 0, .pages = ontario},
      {.name = "dependant aged 64", .type = kPersonFamilyMember, .age = 64, .federal = 1, .quebec = 0,
       .pages = ontario},
      {.name = "dependant, part-year non-resident", .type = kPersonFamilyMember, .residency = 0x40, .federal = 1,
       .quebec = 0, .pages = ontario},
      {.name = "dependant with qualifying dependants", .type = kPersonFamilyMember, .qualifyingDependants = 1,
       .federal = 1, .quebec = 0, .pages = ontario},
      {.name = "dependant with a plan", .type = kPersonFamilyMember, .plan = 1, .federal = 1, .quebec = 0,
       .pages = ontario},
      // A Quebec resident of 40 computed on its own, who is not a child of
      // the family, claims the Quebec family income credit: its worksheet
      // N52 comes with the Quebec pages.
      {.name = "dependant in Quebec with a plan", .type = kPersonFamilyMember, .quebecReturn = true,
       .quebecResident = true, .plan = 1, .federal = 1, .quebec = 1,
       .pages = {"TZZ", "N03", "F31", "F32", "F33", "F34", "Q01", "Q02", "Q03", "Q04", "AB0", "AB1", "K10", "K01", "E12", "N52", "E11"}},
      {.name = "dependant with a Quebec income of $5,000", .type = kPersonFamilyMember, .quebecReturn = true,
       .entry = kQueLine199TotalIncome, .amount = 500000, .federal = 0, .quebec = 1,
       .pages = {"TZZ", "F99", "Q01", "Q02", "Q03", "Q04", "AB0", "AB1", "K10", "K01", "E12"}},
      {.name = "dependant with a Quebec income of $4,999.99", .type = kPersonFamilyMember, .quebecReturn = true,
       .entry = kQueLine199TotalIncome, .amount = 499999, .federal = 0, .quebec = 0, .pages = {"F99", "Q99"}},
      {.name = "type 4 with a plan", .type = kPersonOtherMember, .quebecResident = true, .plan = 1, .federal = 0,
       .quebec = 0, .pages = {"F99"}},
      {.name = "type 4 with a refund", .type = kPersonOtherMember, .entry = kLine484Refund, .amount = 100,
       .federal = 0, .quebec = 0, .pages = {"F99"}},
      {.name = "type 5 with a plan", .type = kPersonNoCalculation, .plan = 1, .federal = 0, .quebec = 0,
       .pages = {"F99"}},
      {.name = "Quebec return, residency bit 0x04", .quebecReturn = true, .residency = 0x04, .federal = 1,
       .quebec = 0, .pages = {"TZZ", "Q99", "N03", "F07", "P01", "P02", "P14", "P28", "E11"}},
      {.name = "Quebec return, residency bit 0x08", .quebecReturn = true, .residency = 0x08, .federal = 1,
       .quebec = 0, .pages = {"TZZ", "Q99", "N03", "F11", "F12", "F13", "F14", "P01", "P02", "P14", "P28", "SB6", "S72",
                              "E11"}},
      {.name = "residency bit 0x04, display choice 2", .quebecReturn = true, .residency = 0x04,
       .displayQuebec = 1, .federal = 1, .quebec = 1,
       .pages = {"TZZ", "N03", "F07", "P01", "P02", "P14", "P28", "Q01", "Q02", "Q03", "Q04", "AB0", "AB1", "K10", "K01", "E12", "E11"}},
      {.name = "residency bit 0x08, plan, Quebec resident", .quebecReturn = true, .quebecResident = true,
       .plan = 2, .residency = 0x08, .federal = 1, .quebec = 1,
       // The non-resident's benefit income statement and credit limit.
       .pages = {"TZZ", "N03", "F31", "F32", "F33", "F34", "SB6", "S72", "Q01", "Q02", "Q03", "Q04", "AB0", "AB1",
                 "K10", "K01", "E12", "E11"}},
      {.name = "dependant, display choice 1", .type = kPersonFamilyMember, .displayFederal = 1, .federal = 1,
       .quebec = 0, .pages = ontario},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int p = 0; p < 2; ++p) {
      ResetPersonSlot(p);
      PersonSlots[p].clientNumber = p == 0 ? outputtest::kClient : outputtest::kSpouse;
      PersonSlots[p].pPersDBRec = &FamilyTable[p];
      MakePersonContexts(&PersonSlots[p]);
    }
    ClearOutputSlots();
    CoupleFlag = c.slot == 1 ? 1 : 0;
    PersonSlots[0].personType = kPersonApplicant;
    PlanNumber = c.plan;
    QualifyingDependantCount = c.qualifyingDependants;
    PersonRecord& p = PersonSlots[c.slot];
    p.personType = c.type;
    p.QuebecReturn = c.quebecReturn ? 1 : 0;
    p.IdNumbers[kIdValueProvResidence] = c.quebecResident ? 1 : 6;
    p.IdNumbers[kIdValueProvince] = p.IdNumbers[kIdValueProvResidence];
    p.inputCounts[kIdAmountNetIncome] = c.netGiven ? 1 : 0;
    p.WarningCounters[93] = c.warning93 ? 1 : 0;
    p.ResidencyFlags = c.residency;
    p.age = c.age;
    p.DisplayFlags[0] = c.displayFederal;
    p.DisplayFlags[1] = c.displayQuebec;
    if (c.entry >= 0) p.results[c.entry] = c.amount;
    const int32_t queue = Run(c.slot);
    EXPECT_EQ(p.FederalReturnDue, c.federal);
    EXPECT_EQ(p.QuebecReturnDue, c.quebec);
    // The cover page ends the pages of a person with a return due.
    std::vector<std::string> pages = c.pages;
    if (c.federal != 0 || c.quebec != 0) pages.push_back("N30");
    // The family summary pages come after the end pages of the returns not
    // filed, before the first form.
    if (!pages.empty() && pages[0] == "TZZ") {
      auto at = pages.begin() + 1;
      while (at != pages.end() && (*at == "F99" || *at == "Q99")) ++at;
      pages.insert(at, {"T20", "E01"});
    }
    EXPECT_EQ(Pages(queue), pages);
    // Status bits: 3 set, 4 and 5 as filed (cleared when nothing is filed).
    const bool none = c.federal == 0 && c.quebec == 0;
    EXPECT_EQ(TestBit(kStatusOutputDone, p.stateWord), 1);
    if (c.type != kPersonNoCalculation) {
      EXPECT_EQ(TestBit(kStatusFederalDue, p.stateWord), none ? 0 : c.federal);
      EXPECT_EQ(TestBit(kStatusQuebecDue, p.stateWord), none ? 0 : c.quebec);
    }
  }
}

TEST_F(OutputPhaseTest, EndPagesHoldTheTwoEmptyGroupsAndASplitIncomeCountAddsS88Last) {
  PersonSlots[0].personType = kPersonFamilyMember;
  const int32_t queue = Run(0);
  std::string error;
  std::vector<std::string> lines;
  for (const auto& r : testsupport::DecodeRecords(Bytes(queue, kFirstHeaderRoom), &error)) lines.push_back(r.line);
  EXPECT_EQ(lines, (std::vector<std::string>{"page F99 0 0", "group 1000", "group end", "group 1299", "group end"}));
  EXPECT_EQ(PersonSlots[0].NoteCounters[3], 2) << "counted by the decision and again when nothing is filed";

  ClearOutputSlots();
  PersonSlots[0].personType = kPersonApplicant;
  PersonSlots[0].results[kResSplitIncomePageCount] = 1;
  EXPECT_EQ(Pages(Run(0)), (std::vector<std::string>{"TZZ", "T20", "E01", "N03", "F01", "F02", "F03", "F04", "E11", "N30", "S88"}));
}

// A lettered plan puts the plan summary pages before the family summary;
// a blank letter writes none of them.  The person lives in Ontario, so the
// Ontario credit and tax forms (P01, P02, P14, P28) follow the T1 General.
TEST_F(OutputPhaseTest, PlanSummaryPagesOnlyForALetteredPlan) {
  struct Case {
    char letter;
    int32_t plan;
    std::vector<std::string> pages;
  };
  const std::vector<Case> cases = {
      {' ', 0, {"TZZ", "T20", "E01", "N03", "F11", "F12", "F13", "F14", "P01", "P02", "P14", "P28", "E11", "N30"}},
      {'A', 1,
       {"TZZ", "E03", "E09", "T20", "E01", "N03", "F11", "F12", "F13", "F14", "P01", "P02", "P14", "P28", "E11",
        "N30"}},
  };
  for (const Case& c : cases) {
    ClearOutputSlots();
    ResetPersonSlot(0);
    PersonSlots[0].clientNumber = outputtest::kClient;
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    MakePersonContexts(&PersonSlots[0]);
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    PlanLetter = c.letter;
    PlanNumber = c.plan;
    EXPECT_EQ(Pages(Run(0)), c.pages) << c.letter;
    EXPECT_EQ(ReturnJurisdiction, 0);
  }
  PlanLetter = ' ';
}

TEST_F(OutputPhaseTest, PrintFileValuesBecomeLfiPages) {
  FamilyTable[0].stream = nullptr;  // the fixture's own stream is not on the heap
  testsupport::SetEntryStream(FamilyTable[0], testsupport::StreamBuilder()
                                                  .Item(12340, "C:\\out\\first file.prn")
                                                  .Item(12340, "second")
                                                  .Bytes());
  const int32_t queue = Run(0);
  std::string error;
  std::vector<std::string> lines;
  for (const auto& r : testsupport::DecodeRecords(Bytes(queue, kFirstHeaderRoom), &error))
    if (r.tag == kTagPageStart || r.tag == kTagText) lines.push_back(r.line);
  // The T1 General pages come before the print files, its header page after
  // them; the version text of its last page is empty here.  The cover page
  // that follows is not looked at here.
  const auto cover = std::find(lines.begin(), lines.end(), "page N30 0 0");
  ASSERT_NE(cover, lines.end());
  lines.erase(cover, lines.end());
  // The family summary pages T20 and E01 (its run date text and the rate
  // texts of the federal group) come first.
  EXPECT_EQ(lines, (std::vector<std::string>{"page TZZ 0 0", "page T20 0 0", "page E01 0 0",
                                             "text 350 \"01-03-2006 v\"", "text 13 \"0.0%\"",
                                             "text 42 \"0.0%\"", "page N03 0 0", "page F01 0 0", "page F02 0 0", "page F03 0 0",
                                             "page F04 0 0", "text 45 \"i\"", "page LFI 0 0",
                                             "text 1 \"C:\\x5Cout\\x5Cfirst file.prn\"", "page LFI 0 0",
                                             "text 1 \"second\"", "page E11 0 0"}));
  std::free(FamilyTable[0].stream);
  FamilyTable[0].stream = nullptr;
}

// A refused calculation (the errors page found a blocking error) leaves
// none of the person's stored outputs, the bar-code record included.
TEST_F(OutputPhaseTest, ARefusedCalculationEmptiesEveryStoredOutputOfThePerson) {
  const char earlier[] = "earlier run";
  for (int32_t fileId : {kFileResultsPage, kFileFederalEfile, kFileQuebecEfile, kFileFederalBarcode}) {
    uint32_t size = sizeof earlier;
    ASSERT_TRUE(AccessDB3(3, fileId, const_cast<char*>(earlier), &size, outputtest::kClient, 0));
    ASSERT_FALSE(Stored(fileId).empty());
  }
  ErrorsFlag = true;
  Run(0);
  for (int32_t fileId : {kFileResultsPage, kFileFederalEfile, kFileQuebecEfile, kFileFederalBarcode})
    EXPECT_EQ(Stored(fileId), "") << fileId;
  for (const PersonRecord& q : PersonSlots) {
    EXPECT_EQ(q.EfileState[0], 10);
    EXPECT_EQ(q.EfileState[1], 10);
  }
}

TEST_F(OutputPhaseTest, CountOutputNotesNamesTheOneSpouseWhoClaims) {
  CoupleFlag = 1;
  PersonSlots[1].personType = kPersonSpouse;
  std::strcpy(PersonSlots[0].displayNames[kDisplayNameFirstLast], "Marc Tremblay");
  std::strcpy(PersonSlots[1].displayNames[kDisplayNameFirstLast], "Julie Roy");
  std::strcpy(PersonSlots[0].clientNumberText, "7");
  std::strcpy(PersonSlots[1].clientNumberText, "8");
  PersonSlots[1].sectionCounts[145] = 1;  // the spouse keeps the medical expenses
  PersonSlots[1].results[kLine332MedicalExpenses] = 100;  // only the spouse claims federally
  PersonSlots[0].results[kQueLine381] = 100;              // both claim in Quebec
  PersonSlots[1].results[kQueLine381] = 100;
  PersonSlots[1].results[kLine349Donations] = 500;        // only the spouse gives
  PersonSlots[0].NoteCounters[22] = 1;
  PersonSlots[0].OptimizationCounters[8] = 1;
  SelectPerson(0);
  CountOutputNotes();
  const PersonRecord& p = PersonSlots[0];
  EXPECT_EQ(p.OptimizationCounters[6], 1);
  EXPECT_STREQ(p.OptimizationArgs[6], "Julie Roy");
  EXPECT_EQ(p.OptimizationCounters[7], 0);
  EXPECT_EQ(p.OptimizationCounters[5], 1);
  EXPECT_STREQ(p.OptimizationArgs[5], "8");
  EXPECT_EQ(p.OptimizationCounters[11], 1);
  EXPECT_EQ(p.OptimizationCounters[10], 1);
  EXPECT_STREQ(p.OptimizationArgs[11], "Julie Roy");
  EXPECT_STREQ(p.OptimizationArgs[10], "8");
  // The other spouse gives and this one does not: the donation note and
  // optimisation of this one are dropped.
  EXPECT_EQ(p.NoteCounters[22], 0);
  EXPECT_EQ(p.OptimizationCounters[8], 0);
  // No medical optimisation counted: the notes of own medical expenses.
  PersonRecord& s = PersonSlots[1];
  s.results[kResOwnMedicalFed] = 100;
  s.results[kLine332MedicalExpenses] = 0;
  PersonSlots[0].results[kQueLine381] = 0;
  SelectPerson(1);
  CountOutputNotes();
  EXPECT_EQ(s.OptimizationCounters[5], 1) << "Quebec medical: only the spouse claims";
  EXPECT_EQ(s.NoteCounters[20], 0);
}

TEST_F(OutputPhaseTest, NoIncomeWithIncomeIsAnErrorUnlessTheIncomeIsTheOldAgePension) {
  PersonRecord& p = PersonSlots[0];
  p.IdNumbers[kIdValueNoIncome] = 1;
  p.results[kLine150TotalIncome] = 600000;
  p.results[kLine113OldAgeSecurity] = 600000;
  CountOutputNotes();
  EXPECT_EQ(p.WarningCounters[73], 1);
  EXPECT_EQ(p.ErrorCounters[26], 0);
  p.results[kLine113OldAgeSecurity] = 0;
  CountOutputNotes();
  EXPECT_EQ(p.ErrorCounters[26], 1);
}

TEST_F(OutputPhaseTest, StatusAndDrugInsuranceWarnings) {
  PersonRecord& p = PersonSlots[0];
  p.IdNumbers[kIdValueProvResidence] = 1;
  p.IdNumbers[kIdValueProvince] = 6;
  p.MultiJurisFlag = 1;
  p.age = 18;
  CheckStatusChangeWarnings();
  EXPECT_EQ(p.WarningCounters[17], 1);
  EXPECT_EQ(p.WarningCounters[18], 1);
  EXPECT_EQ(p.WarningCounters[108], 0);
  CheckQuebecDrugInsurance();
  EXPECT_EQ(p.WarningCounters[5], 1);
  p.sectionCounts[93] = 1;
  CheckQuebecDrugInsurance();
  EXPECT_EQ(p.WarningCounters[5], 1) << "insured: no further warning";
}

// A separation whose date is not a date and that names no former spouse
// raises the two warnings whose messages say so, and the federal e-file
// reason with the same text.
TEST_F(OutputPhaseTest, StatusChangeWarningsRaiseTheRowsThatNameThem) {
  FamilyTable[0].stream = nullptr;  // the fixture's own stream is not on the heap
  testsupport::SetEntryStream(FamilyTable[0], testsupport::StreamBuilder()
                                                  .Item(9998, "51")
                                                  .Item(12100, "2")
                                                  .Item(12101, "soon")
                                                  .Item(9999, "")
                                                  .Bytes());
  PersonRecord& p = PersonSlots[0];
  p.sectionCounts[51] = 1;  // as the input loading counts the instances
  CheckStatusChangeWarnings();
  EXPECT_EQ(p.WarningCounters[kWarnChangeDateMissing], 1);
  EXPECT_EQ(p.WarningCounters[kWarnFormerSpouseMissing], 1);
  EXPECT_EQ(p.EfileReasons[kEfileFederal][kReasonRelatedPartyMissing], 1);
  EXPECT_NE(std::string(DMW[kWarnChangeDateMissing].text[0]).find("did not enter the date of the change"),
            std::string::npos);
  EXPECT_NE(std::string(DMW[kWarnFormerSpouseMissing].text[0]).find("former spouse"), std::string::npos);
  EXPECT_EQ(std::string(DMW[kWarnFormerSpouseMissing].text[0]).substr(0, 60),
            std::string(DMF[kReasonRelatedPartyMissing].text[0]).substr(0, 60));
  int32_t raised = 0;
  for (int32_t count : p.WarningCounters) raised += count;
  EXPECT_EQ(raised, 2) << "no other warning";
  std::free(FamilyTable[0].stream);
  FamilyTable[0].stream = nullptr;
}

// A person who files no Quebec return but paid Quebec instalments (TP-1
// line 453) gets the short Quebec set: the refund stages run once more and
// code 30 marks list 4; without instalments nothing of it.
TEST_F(OutputPhaseTest, QuebecInstalmentsWithoutAQuebecReturnGiveTheShortSet) {
  for (const int64_t instalments : {int64_t{500'00}, int64_t{0}}) {
    SCOPED_TRACE(instalments);
    ClearOutputSlots();
    ResetPersonSlot(0);
    PersonSlots[0].clientNumber = outputtest::kClient;
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    MakePersonContexts(&PersonSlots[0]);
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    PersonSlots[0].results[kQueLine453] = instalments;
    Run(0);
    EXPECT_EQ(PersonSlots[0].QuebecReturnDue, 0);
    EXPECT_EQ(GetCodeSummary(0, 4), instalments != 0 ? 30 : 0);
    EXPECT_EQ(ReturnJurisdiction, 0);
  }
}

}  // namespace
