// The Quebec line-detail statement (pages A54 and AA3): the page choice,
// the source-code groups, the fixed groups, the child-care providers and
// the capital gains behind form 27000, read back record by record.
//
// The amounts are set in the results block by the test; every expected
// row is either an amount set there or the arithmetic written beside it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/childcare.h"
#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "federal/linesources.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "quebec/pages/linesources.h"
#include "quebec/pages/quelinepages.h"
#include "quebec/queforms.h"
#include "tests/federal/fedpage_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

using Strings = std::vector<std::string>;
using fedpage::Section;
using testsupport::StreamItem;

// One record as a short line: "page A54", "group 1001", "code 700 QH",
// "text 9980 119", "amount 704 12345", "coded 702 54/19", "number 5000 136",
// "end".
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
    case kTagPageEnd: return "page end";
    default: return "tag " + std::to_string(r.tag);
  }
}

class QueLinePagesTest : public fedpage::FedPageTest {
 protected:
  void SetUp() override {
    FedPageTest::SetUp();
    Quebecer();
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    ChildCareRowCount = 0;
    std::memset(FamilyChildCareTable, 0, sizeof FamilyChildCareTable);
    std::memset(ChildCareProviderTable, 0, sizeof ChildCareProviderTable);
    ReturnJurisdiction = 0;
    FedPageTest::TearDown();
  }

  // A Quebec resident of 40 with the client data items.
  void Quebecer(const std::string& items = "") {
    Person(items);
    P().IdNumbers[kIdValueProvResidence] = 1;
    P().age = 40;
  }

  template <typename F>
  Strings Shown(F f) {
    std::string error;
    Strings lines;
    for (const auto& r : testsupport::DecodeRecords(Written(f), &error)) lines.push_back(Show(r));
    EXPECT_EQ(error, "");
    return lines;
  }
};

// ---- The page of a line ----

TEST_F(QueLinePagesTest, LinePageChoiceAndBegunOnce) {
  struct Case {
    int32_t line;
    Strings printed;
  } cases[] = {
      {22, {"page AA3"}},   {56, {"page AA3"}},   {561, {"page AA3"}}, {3029, {"page AA3"}},
      {90, {"page A54"}},   {499, {"page A54"}},  {99080, {"page A54"}},
      {47, {}},             {89, {}},             {500, {}},           {3030, {}}, {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Quebecer();
    // Called twice: the page is begun once.
    EXPECT_EQ(Shown([&c] {
                BeginQueLinePage(c.line);
                BeginQueLinePage(c.line);
              }),
              c.printed);
  }
  // A line outside both ranges leaves the open page as it is.
  Quebecer();
  EXPECT_EQ(Shown([] {
              BeginQueLinePage(22);
              BeginQueLinePage(47);
              BeginQueLinePage(119);
              BeginQueLinePage(135);
            }),
            (Strings{"page AA3", "page end", "page A54"}));
}

// ---- The statement ----

TEST_F(QueLinePagesTest, OnlyLine119GivesOneGroupOnA54) {
  R(kQueLine119) = 1'234'56;
  ReturnJurisdiction = 0;
  EXPECT_EQ(Shown([] { outQueLineDetails(); }),
            (Strings{"page A54", "group 1001", "code 700 QH", "text 9980 119", "amount 704 123456", "end"}));
  EXPECT_EQ(ReturnJurisdiction, 0);  // put back after the Quebec reading
}

TEST_F(QueLinePagesTest, Lines107And119ShareOnePageAndRepeatedCodesStaySeparate) {
  // Line 107: CS twice (slip amount 50.00 and OthEmployInc's second value
  // 20.00), code 82 the negative of 30.00, (list 54, 19) 10.00; a zero
  // amount (CI) writes nothing.
  R(kQueLine107OtherEmploymentIncome) = 50'00;
  R(kResEmploymentOtherSlipAmount1282) = 50'00;
  R(kExtOthEmployIncSecond) = 20'00;
  R(kResAmountDeductedEmploymentIncomeLine) = 30'00;
  R(kResEmploymentEarningsSubtractedQuePensionable) = 10'00;
  R(kQueLine119) = 5'00;
  EXPECT_EQ(Shown([] { outQueLineDetails(); }),
            (Strings{"page A54", "group 1001", "code 700 CZ", "text 9980 107", "code 900 82", "amount 703 -3000",
                     "code 900 CS", "amount 703 5000", "coded 900 54/19", "amount 703 1000", "code 900 CS",
                     "amount 703 2000", "amount 704 5000", "end",  // line 107
                     "group 1001", "code 700 QH", "text 9980 119", "amount 704 500", "end"}));
}

TEST_F(QueLinePagesTest, Line250TotalIsItsAbsoluteValue) {
  R(kQueLine250OtherDeductions) = -700'00;
  R(kResLine235Copy) = -700'00;
  EXPECT_EQ(Shown([] { outQueLine250Details(); }),
            (Strings{"page A54", "group 1001", "code 700 PY", "text 9980 250", "code 702 04", "amount 703 -70000",
                     "amount 704 70000", "end"}));
}

TEST_F(QueLinePagesTest, Line154OtherIncomeRowsOnlyWhenOneHasASecondAmount) {
  // Two Other-Income values: one with a Quebec value of 0.00, one with its
  // Quebec value 80.00.  LLP income shows under "81" when the LLP check
  // excluded the person.
  const std::string items = StreamItem(15004, "120.00 Garage sale") + StreamItem(9951, "0.00") +
                            StreamItem(15004, "90.00 Lottery") + StreamItem(9951, "80.00");
  for (bool counted : {true, false}) {
    SCOPED_TRACE(counted);
    Quebecer(items);
    R(kQueLine154OtherIncome) = 380'00;
    R(kResLlpIncomeInclusionQue) = 300'00;
    P().RrspLlpExclusionCount = 1;
    if (counted) P().inputCounts[kExtOtherIncomeSecond - kExtendedResultsBase] = 2;
    Strings expected = {"page A54", "group 1001", "code 700 Q7", "text 9980 154", "code 702 81", "amount 703 30000"};
    if (counted)
      expected.insert(expected.end(),
                      {"text 702 Garage sale", "amount 703 0", "text 702 Lottery", "amount 703 8000"});
    expected.insert(expected.end(), {"amount 704 38000", "end"});
    EXPECT_EQ(Shown([] { outQueLine154Details(); }), expected);
  }
}

TEST_F(QueLinePagesTest, Line462SumsOtherCreditsByCodeAndKeepsBothRowsOf19) {
  // Oth-CreditQ: code 2 twice (10.00 + 15.00), code 14 5.00, code 15
  // ignored; code 11 has nothing of its own, so it shows TP-1 line 442
  // (40.00).  Code "19" twice: results 1114 (7.00) and 808 (8.00).
  Quebecer(StreamItem(13800, "10.00 2") + StreamItem(13800, "15.00 2") + StreamItem(13800, "5.00 14") +
           StreamItem(13800, "99.00 15"));
  R(kExtOthCreditQ) = 129'00;
  R(kQueLine442FirstAdvAgePers) = 40'00;
  R(kResQueResearchCredit) = 7'00;
  R(kResEntry808) = 8'00;
  EXPECT_EQ(Shown([] { outQueLine462Details(); }),
            (Strings{"page A54", "group 462", "coded 1462 214/2", "amount 462 2500", "coded 1462 214/11",
                     "amount 462 4000", "code 1462 19", "amount 462 700", "code 1462 19", "amount 462 800",
                     "coded 1462 214/14", "amount 462 500", "end"}));
}

TEST_F(QueLinePagesTest, FixedGroups) {
  int64_t other[kResultEntries] = {};
  struct Case {
    const char* name;
    void (*setUp)(int64_t* r, int64_t* other);
    void (*writer)();
    Strings printed;
  } cases[] = {
      // Copyright 40,000.00: above 30,000 by 10,000.00, half 5,000.00,
      // 15,000.00 - 5,000.00 = 10,000.00.
      {"297 amounts", [](int64_t* r, int64_t*) {
         r[kResCopyrightAmount] = 40'000'00;
         r[kResReducedCopyrightAmount] = 10'000'00;
       },
       outQueLine297Amounts,
       {"page A54", "group 297", "amount 972 4000000", "amount 974 1000000", "amount 975 500000",
        "amount 976 1000000", "amount 977 1000000", "end"}},
      // Form 21000 line 27: 300.00 for the person, 200.00 for the other.
      {"367", [](int64_t* r, int64_t* o) {
         r[kQueForm21000Line27] = 300'00;
         o[kQueForm21000Line27] = 200'00;
       },
       outQueLine367Details,
       {"page A54", "group 367", "amount 3671 50000", "amount 3672 20000", "amount 3673 30000", "end"}},
      // Support received: 100.00 of code 9 and 50.00 of code 8 give
      // 150.00 under 755 and 751.
      {"142", [](int64_t* r, int64_t*) {
         r[kResSupportReceivedSecondAmountTotal] = 150'00;
         r[kResSupportReceivedCode9Second] = 100'00;
         r[kResSupportReceivedCode8Second] = 50'00;
         r[kQueLine142SupportPaymentsReceived] = 150'00;
       },
       outQueLine142Details,
       {"page A54", "group 142", "amount 750 15000", "amount 753 10000", "amount 754 5000", "amount 755 15000",
        "amount 751 15000", "amount 752 15000", "end"}},
      // Dues: slot 61 100.00 + no Dues + slot 777 20.00 = 120.00, less
      // slot 23 150.00 floored at 0.
      {"373", [](int64_t* r, int64_t*) {
         r[kResLine113Copy] = 100'00;
         r[kResManitobaSpouseTransfer] = 20'00;
         r[kResEntry23] = 150'00;
       },
       outQueLine373Details,
       {"page A54", "group 373", "amount 320 10000", "amount 321 0", "amount 322 2000", "amount 325 12000",
        "amount 326 15000", "amount 327 0", "end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quebecer();
    std::memset(other, 0, sizeof other);
    c.setUp(CurResults, other);
    int64_t* saved = OtherResults;
    OtherResults = other;
    EXPECT_EQ(Shown(c.writer), c.printed);
    OtherResults = saved;
  }
}

TEST_F(QueLinePagesTest, Line414CapsTheContributionsAndAddsTheMunicipalOnes) {
  // C = 550.00 capped at 400.00; F = PoliticMun 100.00 of the first
  // section-76 entry of Quebec (the Ontario one is passed over; the entry
  // without ProvCredit belongs to the residence, Quebec).  (F + C) x 0.75 =
  // 375.00.
  Quebecer(Section(76, StreamItem(14284, "6") + StreamItem(14345, "70.00")) +
           Section(76, StreamItem(14345, "100.00")));
  P().sectionCounts[76] = 2;
  R(kExtPoliticalByJurisdiction + 1) = 550'00;
  const Strings printed = Shown([] { outQueLine414Details(); });
  EXPECT_EQ(printed, (Strings{"page A54", "group 414", "amount 1500 40000", "amount 1505 10000",
                              "amount 1506 50000", "amount 1504 37500", "end"}));
}

// ---- Child-care providers ----

TEST_F(QueLinePagesTest, Line455ProvidersPerQualifyingMember) {
  // Member 0: a child of 5 with one provider entry (ID text); member 1: a
  // child of 10 without an entry (name and birth date only); member 2: a
  // child of 17 (not qualifying); member 3: an infirm adult whose provider
  // has no ID (the SIN is written).  MemberCount 4 keeps the fifth block
  // out.
  MemberBlock members[5] = {};
  const char* names[5] = {"Anne", "Paul", "Zoe", "Marc", "Hidden"};
  for (int i = 0; i < 5; ++i) {
    std::strcpy(members[i].firstName, names[i]);
    std::strcpy(members[i].lastName, "Roy");
    std::strcpy(members[i].birthDate, "01-02-2000");
    members[i].memberId = 100 + i;
    members[i].ChildFlag = 1;
  }
  members[0].AgeYears = 5;
  members[1].AgeYears = 10;
  members[2].AgeYears = 17;
  members[3].AgeYears = 40;
  members[3].ChildFlag = 0;
  members[3].QueInfirmityFlag = 1;
  members[4].AgeYears = 3;
  MemberBlocks = members;
  MemberCount = 4;
  ChildCareRowCount = 3;
  FamilyChildCareTable[0][kChildCareClient] = 100;
  FamilyChildCareTable[0][kChildCareQueAmount] = 2'000'00;
  FamilyChildCareTable[0][kChildCareWeeks] = 40;
  std::strcpy(ChildCareProviderTable[0].id, "1234567890");
  FamilyChildCareTable[1][kChildCareClient] = 103;
  FamilyChildCareTable[1][kChildCareQueAmount] = 0;
  std::strcpy(ChildCareProviderTable[1].sin, "046-454-286");
  FamilyChildCareTable[2][kChildCareClient] = 104;  // the block past MemberCount
  FamilyChildCareTable[2][kChildCareQueAmount] = 9'00;
  ReturnJurisdiction = 1;  // as the statement reads: the SIN with blanks
  const Strings printed = Shown([] { outQueLine455Providers(); });
  const Strings expected = {"page A54",           "group 3455",
                            "text 4551 Roy, Anne", "text 4552 01-02-2000",
                            "amount 4553 200000",  "text 4554 1234567890",
                            "number 4555 40",      "text 4551 Roy, Paul",
                            "text 4552 01-02-2000", "text 4551 Roy, Marc",
                            "text 4552 01-02-2000", "amount 4553 0",
                            "text 4554 046 454 286", "end"};
  EXPECT_EQ(printed, expected);
}

// ---- Line sources ----

TEST_F(QueLinePagesTest, BusinessLineSources) {
  struct Source {
    int32_t jurisdiction;
    int32_t line;
    const char* name;
    uint32_t codeList;
    int32_t code;
    int64_t amount1;
    int64_t amount2;
  };
  struct Case {
    const char* name;
    int32_t jurisdiction;
    int32_t line;
    std::vector<Source> sources;
    int adjustmentEntry;
    int64_t adjustment;
    Strings printed;
  } cases[] = {
      {"Quebec 136 on A54 under its own number",
       1, 136,
       {{1, 136, "Shop", kLineSourceSlipTypes, 4, 1'500'00, 900'00}, {0, 136, "Federal", 0, 0, 5'00, 5'00}},
       -1, 0,
       {"page A54", "group 5000", "number 5000 136", "code 5001 QA", "text 5002 T5013 - Shop",
        "amount 5003 150000", "amount 5004 90000", "end"}},
      {"Quebec 1641 under page line 164 with its two texts",
       1, 1641,
       {{1, 1641, "Repairs", 0, 0, 800'00, 600'00}, {1, 1642, "Other part", 0, 0, 1'00, 1'00}},
       -1, 0,
       {"page A54", "group 5000", "number 5000 164", "code 5001 QB", "text 5002 Repairs", "text 5005 13",
        "amount 5003 80000", "text 5006 23", "amount 5004 60000", "end"}},
      {"Quebec 1642 with a T3 slip and a zero gross amount",
       1, 1642,
       {{1, 1642, "", kLineSourceSlipTypes, 6, 0, 250'00}},
       -1, 0,
       {"page A54", "group 5000", "number 5000 164", "code 5001 TB", "text 5002 T3", "text 5005 14",
        "text 5006 24", "amount 5004 25000", "end"}},
      {"federal 135 with only its adjustment",
       0, 135, {}, kResIndianExemptIncomeCode5, 400'00,
       {"page S45", "group 5000", "number 5000 135", "code 5001 QB", "code 5002 TC", "amount 5004 -40000", "end"}},
      {"federal 143 with a source and its adjustment",
       0, 143, {{0, 143, "Boat", 0, 0, 2'000'00, 1'200'00}}, kResIndianExemptFishing, 1'200'00,
       {"page S45", "group 5000", "number 5000 143", "code 5001 PW", "text 5002 Boat", "amount 5003 200000",
        "amount 5004 120000", "code 5002 TC", "amount 5004 -120000", "end"}},
      {"a line without sources or adjustment", 1, 1643, {}, -1, 0, {}},
      {"a line of no business table", 0, 130, {{0, 130, "X", 0, 0, 1'00, 1'00}}, -1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quebecer();
    for (const Source& s : c.sources)
      ASSERT_EQ(AddLineSource(0, s.jurisdiction, s.line, s.name, static_cast<int32_t>(s.codeList), s.code, s.amount1,
                              s.amount2, 1.0f),
                1);
    if (c.adjustmentEntry >= 0) R(c.adjustmentEntry) = c.adjustment;
    EXPECT_EQ(Shown([&c] { outBusinessLineSources(c.jurisdiction, c.line); }), c.printed);
  }
}

TEST_F(QueLinePagesTest, LineSourceListByJurisdiction) {
  // A T4A slip source, a source named "AB" (a code on the federal side,
  // nothing on the Quebec side) and a longer name (nothing anywhere).
  for (int32_t j : {0, 1}) {
    SCOPED_TRACE(j);
    Quebecer();
    ASSERT_EQ(AddLineSource(0, j, 451, "Payer", kLineSourceSlipTypes, 7, 10'00, 20'00, 1.0f), 1);
    ASSERT_EQ(AddLineSource(0, j, 451, "AB", 0, 0, 30'00, 40'00, 1.0f), 1);
    ASSERT_EQ(AddLineSource(0, j, 451, "ABC", 0, 0, 50'00, 60'00, 1.0f), 1);
    ASSERT_EQ(AddLineSource(0, 1 - j, 451, "Other side", 0, 0, 1'00, 1'00, 1.0f), 1);
    const Strings expected =
        j == 0 ? Strings{"text 350 T4A", "text 351 Payer", "amount 352 1000", "code 351 AB", "amount 352 3000",
                         "amount 352 5000"}
               : Strings{"text 350 RELEVE 1,2", "text 351 Payer", "amount 352 2000", "amount 352 4000",
                         "amount 352 6000"};
    EXPECT_EQ(Shown([j] { outLineSourceList(j, 451); }), expected);
  }
}

TEST_F(QueLinePagesTest, Line451ListsSourcesOtherTaxAndThePartnershipTax) {
  Quebecer(StreamItem(13860, "25.00 Foreign employer"));
  ASSERT_EQ(AddLineSource(0, 1, 451, "Payer", kLineSourceSlipTypes, 8, 0, 300'00, 1.0f), 1);
  R(kQueLine451TaxDeducted) = 340'00;
  R(kResQuePartnershipTaxKind4) = 15'00;
  EXPECT_EQ(Shown([] { outQueLine451Details(); }),
            (Strings{"page A54", "group 451", "text 350 RELEVE 2", "text 351 Payer", "amount 352 30000",
                     "text 351 Foreign employer", "amount 352 2500", "text 350 T5013", "amount 352 1500", "end"}));
}

// ---- Form 27000 ----

// A slip of kind with an Own-%Share (null: none) and Cap-Gains values.
std::string GainSlip(const char* kind, const char* share, std::vector<std::string> gains,
                     const char* insFundLoss = nullptr) {
  std::string s = StreamItem(12461, kind);
  if (share) s += StreamItem(12462, share);
  for (const std::string& g : gains) s += StreamItem(12436, g);
  if (insFundLoss) s += StreamItem(14340, insFundLoss);
  return Section(92, s);
}

TEST_F(QueLinePagesTest, SlipShareIsKeptBetweenZeroAndOne) {
  // Cap-Gains 1,000.00 of code 3 on a partnership slip (kind 4); the
  // percentage is given as the user types it (150 = 1.5).
  struct Case {
    const char* share;
    Strings printed;
  } cases[] = {
      {nullptr, {"page AA3", "group 3174", "code 3200 CT", "coded 3201 135/3", "amount 3202 100000", "end"}},
      {"50", {"page AA3", "group 3174", "code 3200 CT", "coded 3201 135/3", "amount 3202 50000", "end"}},
      {"150", {"page AA3", "group 3174", "code 3200 CT", "coded 3201 135/3", "amount 3202 100000", "end"}},
      {"-20", {}},  // a share of 0: no amount, no group
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share ? c.share : "none");
    Quebecer(GainSlip("4", c.share, {"1000.00 3"}));
    P().sectionCounts[92] = 1;
    EXPECT_EQ(Shown([] { outQue27000Line22Details(); }), c.printed);
  }
}

TEST_F(QueLinePagesTest, Form27000LinesSortTheGainsByCodeAndKind) {
  // Slip 1: a T3 (kind 1) at 50%: code 6 400.00 -> 200.00 (line 22, XC),
  // code 2 100.00 -> 50.00 (line 56), code 1 80.00 -> 40.00 (line 561), its
  // insurance fund loss 30.00 -> -15.00 (line 22, XM).  Slip 2: a
  // partnership (kind 13): code 10 70.00 (line 47), code 3 on a kind 13
  // counts for line 22, code 6 does not.  A disposition of kind 16 with
  // Type.cg 7 and 500.00 (line 56); one of kind 3 whose first Gain-Tslip is
  // of code 10 (line 22).
  Quebecer(GainSlip("1", "50", {"400.00 6", "100.00 2", "80.00 1"}, "30.00") +
           GainSlip("13", nullptr, {"70.00 10", "60.00 3", "11.00 6"}) +
           Section(25, StreamItem(17007, "16") + StreamItem(12409, "7") + StreamItem(11021, "Cottage") +
                           StreamItem(14316, "500.00")) +
           Section(25, StreamItem(17007, "3") + StreamItem(11021, "Fund units") + StreamItem(12426, "90.00 10") +
                           StreamItem(12426, "5.00 6")));
  P().sectionCounts[92] = 2;
  P().sectionCounts[25] = 2;
  EXPECT_EQ(Shown([] { outQue27000Line22Details(); }),
            (Strings{"page AA3", "group 3174", "text 3200 Fund units", "coded 3201 129/10", "amount 3202 9000",
                     "code 3200 XC", "coded 3201 135/6", "amount 3202 20000", "code 3200 XC", "code 3201 XM",
                     "amount 3202 -1500", "code 3200 CT", "coded 3201 135/3", "amount 3202 6000", "end"}));
  // Line 47 begins no page of its own.
  EXPECT_EQ(Shown([] { outQue27000Line47Details(); }),
            (Strings{"group 3047", "code 3300 CT", "coded 3301 135/10", "amount 3302 7000", "end"}));
  // Lines 56 and 561 reuse the open page AA3.
  EXPECT_EQ(Shown([] { outQue27000Line56Details(); }),
            (Strings{"group 3107", "text 3000 Cottage", "coded 3001 129/7", "amount 3002 50000",
                     "coded 3000 131/1", "coded 3001 135/2", "amount 3002 5000", "end"}));
  EXPECT_EQ(Shown([] { outQue27000Line561Details(); }),
            (Strings{"group 3110", "coded 3100 131/1", "coded 3101 135/1", "amount 3102 4000", "end"}));
}

// ---- Family members of form 21000 ----

TEST_F(QueLinePagesTest, Line22StatementsTakeOnlyMembersBelowTheCount) {
  // Form 21000 line 45 of the person; two blocks flagged for Part B, the
  // count says one: only member 0 is written (group 3673).
  MemberBlock members[2] = {};
  for (MemberBlock& m : members) {
    std::strcpy(m.firstName, "Luc");
    std::strcpy(m.lastName, "Roy");
    std::strcpy(m.birthDate, "15-03-1987");
    m.AgeYears = 18;
    m.QueAdultTransferFlag = 1;
  }
  MemberBlocks = members;
  MemberCount = 1;
  R(kQueForm21000Line45) = 100'00;
  int groups = 0;
  for (const std::string& s : Shown([] { outQueLineDetails(); }))
    if (s == "group 3673") ++groups;
  EXPECT_EQ(groups, 1);
}

}  // namespace
