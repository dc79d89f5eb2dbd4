// The federal line-detail statement (page S45): the component groups of
// the T1 lines, the groups of their own, the line-source rows and the
// relationship labels, read back from the print queue record by record.
//
// The amounts are set in the results block by the test; every expected
// row is either an amount set there or the arithmetic written beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "federal/linedetails.h"
#include "federal/linesources.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreignblocks.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// One record as a short line: "page S45", "group 1001", "code 180 D0",
// "text 9980 104", "amount 130 12345", "coded 121 136/17", "end".
std::string Show(const testsupport::DecodedRecord& r) {
  const std::string f = std::to_string(r.field);
  switch (r.tag) {
    case kTagPageStart: return "page " + r.page;
    case kTagGroupStart: return "group " + std::to_string(r.number);
    case kTagGroupEnd: return "end";
    case kTagCode: return "code " + f + " " + r.text;
    case kTagText: return "text " + f + " " + r.text;
    case kTagAmount32:
    case kTagAmount64: return "amount " + f + " " + std::to_string(r.amount);
    case kTagSmallNumber: return "number " + f + " " + std::to_string(r.number);
    case kTagCoded: return "coded " + f + " " + std::to_string(r.list) + "/" + std::to_string(r.code);
    default: return "tag " + std::to_string(r.tag);
  }
}

std::vector<std::string> Shown(const std::string& bytes) {
  std::string error;
  std::vector<std::string> lines;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) lines.push_back(Show(r));
  EXPECT_EQ(error, "");
  return lines;
}

class LineDetailsTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    Person(StreamItem(100, "1"));
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    SetupLineOV(0, 0);
    if (ownStream_) std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    OutputTest::TearDown();
  }

  // A fresh Ontario resident of 40 with client data stream and an open
  // print queue.
  void Person(const std::string& stream) {
    ClearOutputSlots();
    ResetPersonSlot(0);
    if (!ownStream_) FamilyTable[0].stream = nullptr;
    testsupport::SetEntryStream(FamilyTable[0], stream);
    ownStream_ = true;
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.clientNumber = outputtest::kClient;
    p.IdNumbers[kIdValueProvResidence] = 6;
    p.age = 40;
    MakePersonContexts(&p);
    SelectPerson(0);
    SetupLineOV(0, 1);
    ASSERT_GE(OpenQueue(), 0);
  }

  template <typename F>
  std::vector<std::string> Print(F f) {
    return Shown(Written(f));
  }

  bool ownStream_ = false;
};

// ---- Component tables ----

TEST_F(LineDetailsTest, Line104ListsOnlyTheUnexplainedPartUnderCs) {
  struct Case {
    const char* name;
    int64_t line104, clergy, deducted;
    std::vector<std::string> expected;
  } cases[] = {
      // Nothing at all: no page, no group.
      {"all zero", 0, 0, 0, {}},
      // Rows: GB 200.00; "82" the negative of 50.00; CS = 1,000.00 -
      // (200.00 - 50.00) = 850.00; total line 104.
      {"rows and remainder",
       1'000'00,
       200'00,
       50'00,
       {"page S45", "group 1001", "code 180 D0", "text 9980 104", "code 121 GB", "amount 130 20000", "code 121 82",
        "amount 130 -5000", "code 121 CS", "amount 130 85000", "amount 160 100000", "end"}},
      // The rows explain the whole line: no CS row.
      {"fully explained",
       300'00,
       300'00,
       0,
       {"page S45", "group 1001", "code 180 D0", "text 9980 104", "code 121 GB", "amount 130 30000",
        "amount 160 30000", "end"}},
      // Only the line: its whole amount is CS, and the page opens for it.
      {"line only",
       40'00,
       0,
       0,
       {"page S45", "group 1001", "code 180 D0", "text 9980 104", "code 121 CS", "amount 130 4000",
        "amount 160 4000", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Person(StreamItem(100, "1"));
    CurResults[kLine104OtherEmploymentIncome] = c.line104;
    CurResults[kResClergyDeduction] = c.clergy;
    CurResults[kResAmountDeductedEmploymentIncomeLine] = c.deducted;
    EXPECT_EQ(Print([] { outFedLine104Details(); }), c.expected);
  }
}

TEST_F(LineDetailsTest, Line232KeepsBothDfRowsAndCodedValues) {
  // Rows in table order: DF 100.00 (repaid, code 3), DF 200.00 (benefits
  // subtracted), coded value list 98 code 12 = 30.00; DG is 0 and absent.
  CurResults[kLine232OtherDeductions] = 900'00;
  CurResults[kResRepaidAmountCode3] = 100'00;
  CurResults[kResOtherDeductionsComponentSubtractedBenefits] = 200'00;
  CurResults[kResRepaidAmountCode12] = 30'00;
  EXPECT_EQ(Print([] { outFedLine232Details(); }),
            (std::vector<std::string>{"page S45", "group 1001", "code 180 DD", "text 9980 232", "code 121 DF",
                                      "amount 130 10000", "code 121 DF", "amount 130 20000", "coded 121 98/12",
                                      "amount 130 3000", "amount 160 90000", "end"}));
}

TEST_F(LineDetailsTest, ScholarshipExemptionByMonthsOfSchool) {
  struct Case {
    const char* name;
    std::string school;  // section 11 items
    int64_t exemption;
  } cases[] = {
      {"no school months", "", 500'00},
      // Full-time months (companion 1) choose the student exemption.
      {"full-time months", StreamItem(9998, "11") + StreamItem(16001, "4 1") + StreamItem(9999, ""), 3'000'00},
      // Part-time months (companion 3) count too; code 2 does not.
      {"part-time months", StreamItem(9998, "11") + StreamItem(16001, "2 3") + StreamItem(9999, ""), 3'000'00},
      {"other months only", StreamItem(9998, "11") + StreamItem(16001, "5 2") + StreamItem(9999, ""), 500'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Person(StreamItem(100, "1") + c.school);
    CurrentRecord().sectionCounts[11] = c.school.empty() ? 0 : 1;
    EXPECT_EQ(ScholarshipExemptionOf(0), c.exemption);
  }
}

TEST_F(LineDetailsTest, RelationshipLabelsInBothLanguages) {
  struct Case {
    int32_t code;
    uint32_t language;
    const char* label;
  } cases[] = {
      {1, 1, "Family head"},        {5, 1, "Brother"},     {5, 2, "Fr\x8Are"},
      {7, 2, "Ni\x8A" "ce"},        {11, 2, "Grand-m\x8Are"}, {15, 2, "Conjoint de fait"},
      {17, 1, "Uncle"},             {0, 2, "Unknown"},     {18, 2, "Unknown"},
      {18, 1, "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CurrentRecord().IdNumbers[kIdValueLanguage] = c.language;
    EXPECT_STREQ(RelationshipLabel(c.code), c.label);
  }
}

TEST_F(LineDetailsTest, DuesAndTaxDeductedGroupsReadTheClientData) {
  // Dues: companion 1 and 3 are the person's own (100.00 + 25.00), 2 the
  // other kind (40.00); T4 slips 60.00; total 60.00 + 125.00 + 40.00.
  // Tax deducted: an Other-FIT value with its description, a NonRes-IT
  // value under "TP", and the T4F values of companion 5 under "F0" (the
  // companion 4 value is left out).
  Person(StreamItem(100, "1") + StreamItem(9998, "156") + StreamItem(13102, "100.00 1") +
         StreamItem(13102, "40.00 2") + StreamItem(13102, "25.00 3") + StreamItem(9999, "") +
         StreamItem(9998, "35") + StreamItem(12775, "50.00 5") + StreamItem(12775, "7.00 4") +
         StreamItem(9999, "") + StreamItem(13859, "20.00 Foreign %d tax") + StreamItem(13526, "30.00 Agent"));
  CurrentRecord().sectionCounts[156] = 1;
  CurrentRecord().sectionCounts[35] = 1;
  CurResults[kResUnionDuesT4Slips] = 60'00;
  CurResults[kResT4fTaxDeducted] = 50'00;
  EXPECT_EQ(Print([] {
              outFedLine212Details();
              outFedLine437Details();
            }),
            (std::vector<std::string>{"page S45", "group 212", "amount 320 6000", "amount 321 12500",
                                      "amount 322 4000", "amount 325 22500", "end", "group 437",
                                      "text 351 Foreign %d tax", "amount 352 2000", "code 351 TP", "amount 352 3000",
                                      "coded 350 33/4", "code 351 F0", "amount 352 5000", "end"}));

  // Dues paid abroad, as a foreign-country block keeps them (70.00), are
  // the person's own: 125.00 + 70.00 = 195.00; total 60.00 + 195.00 +
  // 40.00 = 295.00.
  int32_t block = -1;
  GetForeignCountryBlock(&block, 3, "France");
  ASSERT_NE(ForeignBlockOf(0, block), nullptr);
  ForeignBlockOf(0, block)->EmplExp3 = 70'00;
  // (The person's page is still S45.)
  EXPECT_EQ(Print([] { outFedLine212Details(); }),
            (std::vector<std::string>{"group 212", "amount 320 6000", "amount 321 19500",
                                      "amount 322 4000", "amount 325 29500", "end"}));
  FreeForeignCountryBlocks(0, true);
}

// ---- The page of one person ----

TEST_F(LineDetailsTest, OnePersonPageHoldsEveryGroupInDispatchOrder) {
  // Client data: one Other-Income value whose description holds format
  // directives (it must reach the page as it is).  Line 256 holds 999.99 as
  // a user override left it; the group's total does not show it.
  Person(StreamItem(100, "1") + StreamItem(15004, "120.00 Garage %s%n sale"));
  int64_t* r = CurResults;
  // Line 104: only the line, all under CS.
  r[kLine104OtherEmploymentIncome] = 40'00;
  // Line 130: FA 300.00; WD the negative of -40.00 = 40.00; XL the
  // negative of the smaller of 0 and 100.00 = 0 (no row); the Other-Income
  // row 120.00; "50" the negative of the smaller of 700.00 and the 500.00
  // exemption = -500.00; total line 130.
  r[kLine130OtherIncome] = 2'000'00;
  r[kResTaxableGrants] = 300'00;
  r[kResResourceNegativeClasses] = -40'00;
  r[kResDeathBenefitAmount] = 100'00;
  r[kResScholarships] = 700'00;
  // Line 135: two sources, a T5013 partnership and a business of its own.
  ASSERT_EQ(AddLineSource(0, 0, 135, "Shop", kLineSourceSlipTypes, 4, 1'500'00, 900'00, 1.0f), 1);
  ASSERT_EQ(AddLineSource(0, 0, 135, "Repairs", kLineSourceNoCodeList, 0, 800'00, 600'00, 1.0f), 1);
  // Line 256: rows 300.00 and 150.00; the total is their sum 450.00, not
  // the overridden line.
  r[kLine256AdditionalDeductions] = 999'99;
  r[kResProvLine6054Total] = 300'00;
  r[kResAdditionalDeductionCode1Fed] = 150'00;
  // Line 324: one son designated to the applicant, tuition 2,000.00 and
  // education 800.00 (sum 2,800.00), 1,500.00 transferred.
  MemberBlock members[1] = {};
  std::strcpy(members[0].firstName, "Paul");
  std::strcpy(members[0].lastName, "Tremblay");
  members[0].Relationship = 3;
  members[0].TuitionDesignation = 0;
  members[0].TuitionTransferAmounts[0] = 1'500'00;
  members[0].TuitionTransferAmounts[2] = 2'000'00;
  members[0].TuitionTransferAmounts[3] = 800'00;
  members[0].EligibleDependantChoice = 1;
  members[0].NetIncome = 3'210'00;
  MemberBlocks = members;
  MemberCount = 1;
  r[kLine324TuitionAmountsTransferred] = 1'500'00;
  // Line 305: the designated member's net income, then the line.
  r[kLine305EligibleDependant] = 7'000'00;
  // Line 437: a T4 slip source and a source named by a code (its empty
  // slip label writes nothing; the Quebec source is left out), then the
  // partnership tax deducted.
  ASSERT_EQ(AddLineSource(0, 0, 437, "Employer Ltd", kLineSourceSlipTypes, 26, 4'321'00, 0, 1.0f), 1);
  ASSERT_EQ(AddLineSource(0, 1, 437, "Employer Ltd", kLineSourceSlipTypes, 26, 0, 999'00, 1.0f), 1);
  ASSERT_EQ(AddLineSource(0, 0, 437, "XY", kLineSourceNoCodeList, 0, 12'00, 0, 1.0f), 1);
  r[kLine437TotalIncomeTax] = 5'000'00;
  r[kResPartnershipTaxDeducted] = 75'00;

  const std::vector<std::string> expected = {
      "page S45",
      // line 104
      "group 1001", "code 180 D0", "text 9980 104", "code 121 CS", "amount 130 4000", "amount 160 4000", "end",
      // line 130
      "group 1001", "code 180 FZ", "text 9980 130", "code 121 FA", "amount 130 30000", "code 121 WD",
      "amount 130 4000", "text 121 Garage %s%n sale", "amount 130 12000", "code 121 50", "amount 130 -50000",
      "amount 160 200000", "end",
      // line 135 sources
      "group 5000", "number 5000 135", "code 5001 QB", "text 5002 T5013 - Shop", "amount 5003 150000",
      "amount 5004 90000", "text 5002 Repairs", "amount 5003 80000", "amount 5004 60000", "end",
      // line 256
      "group 1001", "code 180 DX", "text 9980 256", "code 121 10", "amount 130 30000", "coded 121 209/1",
      "amount 130 15000", "amount 160 45000", "end",
      // line 324
      "group 324", "text 300 Paul", "text 301 Tremblay", "text 302 Paul Tremblay", "text 303 Son", "amount 304 200000", "amount 305 80000",
      "amount 306 280000", "amount 313 150000", "amount 324 150000", "end",
      // line 305
      "group 305", "amount 10 321000", "amount 111 700000", "end",
      // line 437
      "group 437", "text 350 T4", "text 351 Employer Ltd", "amount 352 432100", "code 351 XY",
      "amount 352 1200", "text 350 T5013                       ", "amount 352 7500", "end"};
  const std::vector<std::string> printed = Print([] { outFedLineDetails(); });
  EXPECT_EQ(printed, expected);
  for (size_t i = 0; i < printed.size() && i < expected.size(); ++i) EXPECT_EQ(printed[i], expected[i]) << "record " << i;
  EXPECT_EQ(printed.size(), expected.size());
}

TEST_F(LineDetailsTest, PersonWithNoDetailLinesGetsNoPage) {
  // Every line of the dispatch is 0: the steps that always run (social
  // benefits, medical supplement, instalments) write nothing here, and no
  // writer begins page S45.
  EXPECT_EQ(Print([] { outFedLineDetails(); }), std::vector<std::string>{});
  EXPECT_STRNE(CurrentPageCode(), "S45");
}

}  // namespace
