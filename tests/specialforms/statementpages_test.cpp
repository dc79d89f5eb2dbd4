// The statements of investment income and carrying charges and of medical
// expenses, read back from the page records they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/memfile.h"
#include "federal/linesources.h"
#include "investments/incomeslips.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/statementpages.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr uint16_t kInterestKind = 12515;
constexpr uint16_t kAmountInt = 12517;
constexpr uint16_t kIncomeType = 14482;
constexpr uint16_t kMedicalM = 15053;
constexpr uint16_t kMedical = 14561;

std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }
std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}
std::string Slip(int kind, const std::string& items) {
  return Section(kIncomeSlipSection, Item(kSlipKindField, std::to_string(kind)) + items);
}
std::string Share(const std::string& percent, bool spouseHoldsRest) {
  return Item(kSlipOwnShare, percent) + (spouseHoldsRest ? Item(kSlipSpouseShare, "1") : "");
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::string error;
  std::vector<std::string> lines;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) lines.push_back(r.line);
  EXPECT_EQ(error, "");
  // The end of the page written before.
  if (!lines.empty() && lines.front() == "page end") lines.erase(lines.begin());
  return lines;
}
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// The lines from the start of group to its end.
std::vector<std::string> Group(const std::vector<std::string>& lines, int group) {
  auto from = std::find(lines.begin(), lines.end(), "group " + std::to_string(group));
  if (from == lines.end()) return {};
  auto to = std::find(from, lines.end(), "group end");
  return std::vector<std::string>(from + 1, to);
}

class StatementTest : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    FreeApplicantStream();
    std::free(spouseStream_);
    FamilyTable[1].stream = stream_;
    for (auto& m : members_) delete m.MemberMedicalFile;
    MemberBlocks = nullptr;
    MemberCount = 0;
    OutputTest::TearDown();
  }

  // The applicant's client data and, for a couple, the spouse's.
  void Load(const std::string& own, const std::string& spouse = "", bool couple = false) {
    SetApplicantStream(own);
    Count(PersonSlots[0], own);
    if (couple) {
      std::free(spouseStream_);
      FamilyTable[1].stream = nullptr;
      testsupport::SetEntryStream(FamilyTable[1], StreamItem(100, "8") + spouse);
      spouseStream_ = FamilyTable[1].stream;
      Count(PersonSlots[1], spouse);
      CoupleFlag = 1;
    }
    for (int slot = 0; slot < 2; ++slot) PersonSlots[slot].UsConversionFactor = 1.2116;
    SelectPerson(0);
    ASSERT_GE(OpenQueue(), 0);
  }
  static void Count(PersonRecord& p, const std::string& records) {
    for (int section : {2, 92, 145}) {
      const std::string start = StreamItem(9998, std::to_string(section));
      for (size_t at = 0; (at = records.find(start, at)) != std::string::npos; ++at) p.sectionCounts[section]++;
    }
  }
  std::vector<std::string> Investment(int32_t jurisdiction) {
    return Lines(Written([&] { WriteInvestmentIncomeStatement(jurisdiction); }));
  }
  std::vector<std::string> Medical(int32_t jurisdiction) {
    return Lines(Written([&] { WriteMedicalExpenseStatement(jurisdiction); }));
  }

  // A dependant with a medical record file: the name, the first record's
  // amounts, then the label and amounts records.
  MemberBlock& Dependant(const std::string& name, int64_t fed, int64_t que,
                         const std::vector<std::pair<std::string, int64_t>>& records) {
    members_.emplace_back();
    MemberBlock& m = members_.back();
    m.MemberMedicalFile = new cMemFile();
    m.MemberMedicalFile->Open(2048);
    std::string bytes = Text61(name) + Le(fed) + Le(que);
    for (const auto& [label, amount] : records) bytes += Text61(label) + Le(amount) + Le(amount);
    m.MemberMedicalFile->Write(bytes.data(), 0, static_cast<uint32_t>(bytes.size()));
    MemberBlocks = members_.data();
    MemberCount = static_cast<int32_t>(members_.size());
    return m;
  }
  static std::string Text61(const std::string& text) {
    std::string s = text.substr(0, 61);
    s.resize(61, '\0');
    return s;
  }
  static std::string Le(int64_t v) { return testsupport::Le64(static_cast<uint64_t>(v)); }

  char* spouseStream_ = nullptr;
  std::vector<MemberBlock> members_ = std::vector<MemberBlock>();

 public:
  StatementTest() { members_.reserve(8); }
};

TEST(BuildSlipLabel, CodesPayerAndShare) {
  struct Case {
    double share;
    int32_t jurisdiction, kind;
    const char* payer;
    const char* want;
  } cases[] = {
      {1.0, 0, 3, "Bank", "T5 - Bank"},
      {0.6, 0, 3, "Bank", "T5 - Bank (60.00% ~DVU)"},
      {1.0, 1, 3, "Bank", "~DGZ3 - Bank"},
      {1.0, 1, 1, "Fund", "~DGZ16 - Fund"},
      {1.0, 0, 30, "", "T5008"},
      {0.4, 1, 9, "Plan", "Plan (40.00% ~DVU)"},  // no Quebec code: no " - "
      {1.0, 0, 7, "Payer", "Payer"},
      {1.0, 0, 4, nullptr, "T5013"},
  };
  for (const Case& c : cases) {
    char buffer[128];
    EXPECT_STREQ(BuildSlipLabel(buffer, sizeof buffer, c.share, c.jurisdiction, c.kind, c.payer), c.want);
  }
  char tiny[6];
  EXPECT_STREQ(BuildSlipLabel(tiny, sizeof tiny, 0.5, 0, 3, "A long payer"), "T5 - ");
}

// A T5 in US dollars (kind 12): 100.00 of actual dividends, taxable
// 100.00 x 1.25 = 125.00, converted at 1.2116: 125.00 x 1.2116 = 151.45.
TEST_F(StatementTest, UsDollarDividends) {
  Load(Slip(12, Item(kSlipName, "Broker") + Item(kSlipDividendAct, "100.00")));
  CurResults[kLine120TaxableDividends] = 151'45;
  const auto lines = Investment(0);
  EXPECT_EQ(lines.front(), "page S16 0 0");
  const std::vector<std::string> dividends = {"text 100 \"T5 - Broker\"", "text 102 \"US$     125.00 x 1.2116 =\"",
                                              "amount 120 151.45"};
  EXPECT_EQ(Group(lines, 1000), dividends);
}

// Shares: a 60% joint slip shows the share; the spouse's joint slip gives
// the person 40% of it only with Spouse-Share; a share of 0 skips the slip
// and 150% counts as the whole slip.
TEST_F(StatementTest, DividendShares) {
  Load(Slip(3, Item(kSlipName, "A") + Share("60", true) + Item(kSlipDividendTax, "100.00")) +
           Slip(3, Item(kSlipName, "Zero") + Share("0", false) + Item(kSlipDividendTax, "100.00")) +
           Slip(3, Item(kSlipName, "Over") + Share("150", false) + Item(kSlipDividendTax, "10.00")),
       Slip(3, Item(kSlipName, "B") + Share("60", true) + Item(kSlipDividendTax, "200.00")) +
           Slip(3, Item(kSlipName, "C") + Share("60", false) + Item(kSlipDividendTax, "300.00")),
       true);
  CurResults[kLine120TaxableDividends] = 1'00;
  // 100.00 x 60% = 60.00; the spouse's slip B: 200.00 x 40% = 80.00.
  const std::vector<std::string> dividends = {
      "text 100 \"T5 - A (60.00% ~DVU)\"", "amount 120 60.00", "text 100 \"T5 - Over\"", "amount 120 10.00",
      "text 100 \"T5 - B (40.00% ~DVU)\"", "amount 120 80.00"};
  EXPECT_EQ(Group(Investment(0), 1000), dividends);
}

// The spouse's dividends reported here add the "WQ" passes on the federal
// return only; a Quebec couple gets the person's and the joint passes.
TEST_F(StatementTest, SpouseDividendPasses) {
  Load(Slip(3, Item(kSlipName, "A") + Share("50", true) + Item(kSlipDividendTax, "100.00")),
       Slip(3, Item(kSlipName, "S") + Item(kSlipDividendTax, "40.00")), true);
  PersonSlots[1].DividendElection = 1;
  CurResults[kLine120TaxableDividends] = 1'00;
  CurResults[kQueLine128TaxableDividends] = 1'00;
  const std::vector<std::string> federal = {"text 100 \"T5 - A (50.00% ~DVU)\"", "amount 120 50.00", "code 100 WQ",
                                            "text 100 \"T5 - A (50.00% ~DVU)\"", "amount 120 50.00",
                                            "text 100 \"T5 - S\"", "amount 120 40.00"};
  EXPECT_EQ(Group(Investment(0), 1000), federal);
  const std::vector<std::string> quebec = {"text 100 \"~DGZ3 - A (50.00% ~DVU)\"", "amount 120 50.00"};
  EXPECT_EQ(Group(Investment(1), 1000), quebec);
}

// Interest: a kind-6 entry of 300.00 shows half, 150.00; the "64" row
// balances the line only when the rows fall short of it.
TEST_F(StatementTest, InterestRowsAndBalance) {
  Load(Section(2, Item(kInterestKind, "6") + Item(kAmountInt, "300.00 Joint account")) +
       Section(2, Item(kInterestKind, "1") + Item(kAmountInt, "1050.00 Savings")));
  CurResults[kLine121InterestIncome] = 1'000'00;
  // 150.00 + 1,050.00 = 1,200.00 shown, above the line: no "64".
  std::vector<std::string> interest = {"text 200 \"Joint account\"", "text 202 \"300.00 x 50% =\"",
                                       "amount 121 150.00",         "text 200 \"Savings\"",
                                       "amount 121 1050.00",        "code 200 VV"};
  EXPECT_EQ(Group(Investment(0), 2000), interest);
  // Line 121 of 1,500.00: 1,500.00 - 1,200.00 = 300.00 under "64".
  CurResults[kLine121InterestIncome] = 1'500'00;
  interest.insert(interest.end(), {"code 200 64", "amount 121 300.00"});
  EXPECT_EQ(Group(Investment(0), 2000), interest);
}

// The foreign part of line 121 shows as the "~DVV ~D89" row with the
// amount the Quebec line carries; without one the "VV" code stands alone.
TEST_F(StatementTest, ForeignIncomeRow) {
  Load("");
  CurResults[kLine121InterestIncome] = 20'00;
  CurResults[kResFedForeignIncomeKind2] = 10'00;
  CurResults[kResQueForeignIncomeKind2] = 12'00;
  // 20.00 - 12.00 = 8.00 left for "64".
  const std::vector<std::string> rows = {"text 200 \"~DVV ~D89\"", "amount 121 12.00", "code 200 64",
                                         "amount 121 8.00"};
  EXPECT_EQ(Group(Investment(0), 2000), rows);
}

// Securities gains stand for the securities part of the interest line
// once per walk, whatever they add up to (a loss does not list them again).
TEST_F(StatementTest, SecuritiesRowsOnce) {
  const std::string disposition = Item(kIncomeType, "1") + StreamItem(9988, "1") +
                                  Item(kSlipProceedsDisp, "800.00") + Item(kSlipCostValue, "1000.00") +
                                  StreamItem(9989, "");
  Load(Slip(30, Item(14484, "XYZ") + disposition));
  CurResults[kResT5008Type1Gain] = 50'00;
  CurResults[kLine121InterestIncome] = 1'00;
  const auto rows = Group(Investment(0), 2000);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "amount 121 -200.00"), 1);
  EXPECT_TRUE(Has(rows, "text 200 \"T5008 - XYZ\""));
}

// The Quebec T5 line sources carry the code with two blanks.
TEST_F(StatementTest, LineSourceRows) {
  Load("");
  AddLineSource(0, 1, 1301, "Caisse", kLineSourceSlipTypes, 3, 40'00, 40'00, 0.5f);
  AddLineSource(0, 1, 1301, "", kLineSourceSlipTypes, 3, 10'00, 10'00, 1.0f);
  AddLineSource(0, 0, 1301, "Federal", kLineSourceSlipTypes, 3, 99'00, 99'00, 1.0f);
  std::vector<std::string> lines;
  const int64_t total =
      [&] {
        int64_t t = 0;
        lines = Lines(Written([&] { t = WriteLineSourceRows(1, 1301, 200, 121, "~DGZ3  - ", "F1"); }));
        return t;
      }();
  const std::vector<std::string> want = {"text 200 \"~DGZ3  - Caisse (50.00%)\"", "amount 121 40.00", "code 200 F1",
                                         "amount 121 10.00"};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(total, 50'00);
}

// The person's own amounts: "AZ", the drug insurance "GH" (codes 1 and 2
// federal, 2 Quebec), the categories and the expenses outside Quebec; the
// spouse of a Quebec return without a joint claim is left out.
TEST_F(StatementTest, MedicalPersonGroups) {
  Load(Item(14569, "40.00 1") + Item(14569, "60.00 2") + Section(145, Item(12153, "25.00 Clinic")),
       Section(145, Item(kMedicalM, "70.00 no date")), true);
  std::strcpy(PersonSlots[0].displayNames[kDisplayNameFirstLast], "Marc Lavigne");
  std::strcpy(PersonSlots[1].displayNames[kDisplayNameFirstLast], "Anne Lavigne");
  CurResults[kResFedMedicalExpenseAmountSlips] = 15'00;
  CurResults[kResFedMedicalSpecific2] = 200'00;
  CurResults[kLine330MedicalExpensesClaimed] = 300'00;
  const auto federal = Medical(0);
  const std::vector<std::string> own = {"text 100 \"Marc Lavigne\"", "code 101 AZ", "amount 103 15.00",
                                        "code 101 GH", "amount 103 100.00", "coded 101 list 287 code 2",
                                        "amount 103 200.00", "text 101 \"Clinic\"", "amount 103 25.00"};
  EXPECT_EQ(Group(federal, 1000), own);
  EXPECT_TRUE(Has(federal, "text 100 \"Anne Lavigne\""));
  // 15.00 + 100.00 + 200.00 + 25.00 + the spouse's 70.00.
  EXPECT_EQ(Group(federal, 2000), (std::vector<std::string>{"amount 200 410.00", "amount 202 300.00"}));

  const auto quebec = Medical(1);
  EXPECT_TRUE(Has(quebec, "amount 103 60.00"));
  EXPECT_FALSE(Has(quebec, "text 100 \"Anne Lavigne\""));
  EXPECT_EQ(ReturnJurisdiction, 0);  // put back
}

// The Quebec page's "GG" row, the premium of the Quebec drug insurance plan,
// comes after "AZ" and counts in the total; alone it still lists the
// person.  The federal page has no such row.
TEST_F(StatementTest, QuebecDrugPlanPremiumRow) {
  Load("");
  std::strcpy(PersonSlots[0].displayNames[kDisplayNameFirstLast], "Marc Lavigne");
  CurResults[kResDrugInsurancePremium] = 250'00;
  CurResults[kResQueMedicalTotal] = 15'00;
  EXPECT_EQ(Group(Medical(1), 1000), (std::vector<std::string>{"text 100 \"Marc Lavigne\"", "code 101 AZ",
                                                                "amount 103 15.00", "code 101 GG",
                                                                "amount 103 250.00"}));
  // 15.00 + 250.00.
  EXPECT_EQ(Group(Medical(1), 2000).front(), "amount 200 265.00");

  CurResults[kResQueMedicalTotal] = 0;
  EXPECT_TRUE(Has(Medical(1), "code 101 GG"));
  EXPECT_FALSE(Has(Medical(0), "text 100 \"Marc Lavigne\""));
}

// Dated expenses in the twelve months ending 31 December 2005.
TEST_F(StatementTest, DatedMedicalRows) {
  Load(Section(145, Item(kMedical, "5.00 15-06-2005") + Item(kMedicalM, "10.00 31-12-2004") +
                        Item(kMedicalM, "20.00 30-12-2004") + Item(kMedicalM, "40.00 01-01-2006") +
                        Item(kMedicalM, "80.00 no date")));
  std::strcpy(PersonSlots[0].MedicalPeriodDates[0], "31-12-2005");
  int64_t total = 0;
  const auto lines = Lines(Written([&] { total = WriteDatedMedicalRows(0, 101, 103); }));
  const std::vector<std::string> want = {"text 101 \"15-06-2005\"", "amount 103 5.00", "text 101 \"31-12-2004\"",
                                         "amount 103 10.00", "text 101 \"no date\"", "amount 103 80.00"};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(total, 95'00);
}

// An other dependant with net income 80,000.00 and 5,000.00 of expenses:
// R = 3% x 80,000.00 = 2,400.00; L = min(2,400.00, 1,844.00) = 1,844.00;
// A = 5,000.00 - 1,844.00 = 3,156.00; C = min(3,156.00, 10,000.00).
TEST(OtherDependantMedical, IncomeReduction) {
  InitYearParameters(2005);
  struct Case {
    int64_t expenses, income, r, l, a, c;
  } cases[] = {
      {5'000'00, 80'000'00, 2'400'00, 1'844'00, 3'156'00, 3'156'00},
      {1'000'00, 40'000'00, 1'200'00, 1'200'00, 0, 0},
      // 25,000.00 - 300.00 = 24,700.00, limited to 10,000.00.
      {25'000'00, 10'000'00, 300'00, 300'00, 24'700'00, 10'000'00},
  };
  for (const Case& c : cases) {
    const OtherDependantMedical m = ComputeOtherDependantMedical(c.expenses, c.income);
    EXPECT_EQ(m.incomePart, c.r);
    EXPECT_EQ(m.reduction, c.l);
    EXPECT_EQ(m.excess, c.a);
    EXPECT_EQ(m.allowed, c.c);
  }
}

// The page opens with header byte 1 when nothing is claimed; a child of 18
// is left off the federal page but listed on the Quebec one; a label of 61
// bytes without a zero is read whole, and a short record ends the file.
TEST_F(StatementTest, MedicalPageAndDependants) {
  Load("");
  MemberBlock& child = Dependant("Kid One", 100'00, 120'00, {{"$GH", 30'00}, {std::string(61, 'x'), 5'00}});
  child.Relationship = 3;
  child.AgeYears = 18;
  child.MedicalTransferPair[0] = child.MedicalTransferPair[1] = 1;
  // A trailing partial record.
  child.MemberMedicalFile->Write("half", cMemFile::kAtEnd, 4);

  const auto federal = Medical(0);
  EXPECT_EQ(federal.front(), "page S12 0 1");
  EXPECT_FALSE(Has(federal, "text 100 \"Kid One\""));

  const auto quebec = Medical(1);
  EXPECT_EQ(quebec.front(), "page A15 0 1");
  const std::vector<std::string> group = {"text 100 \"Kid One\"", "code 101 AZ", "amount 103 120.00",
                                          "code 101 GH",         "amount 103 30.00",
                                          "text 101 \"" + std::string(61, 'x') + "\"", "amount 103 5.00"};
  EXPECT_EQ(Group(quebec, 1000), group);
  // 120.00 + 30.00 + 5.00.
  EXPECT_EQ(Group(quebec, 2000), (std::vector<std::string>{"amount 200 155.00", "amount 202 0.00"}));

  child.AgeYears = 17;
  CurResults[kLine332MedicalExpenses] = 1'00;
  const auto claimed = Medical(0);
  EXPECT_EQ(claimed.front(), "page S12 0 0");
  EXPECT_TRUE(Has(claimed, "text 100 \"Kid One\""));
}

// The other dependants the person supports, and their income reduction.
TEST_F(StatementTest, OtherDependantsGroups) {
  Load("");
  MemberBlock& parent = Dependant("Old Parent", 0, 0, {{"Drugs", 5'000'00}});
  parent.parentIndicator = 1;
  parent.NetIncome = 80'000'00;
  MemberBlock& other = Dependant("Not Ours", 0, 0, {{"Drugs", 7'00}});
  other.parentIndicator = 2;
  const auto lines = Lines(Written([] { WriteOtherDependantsMedical(); }));
  EXPECT_EQ(Group(lines, 1500), (std::vector<std::string>{"text 100 \"Old Parent\"", "text 101 \"Drugs\"",
                                                          "amount 103 5000.00"}));
  EXPECT_FALSE(Has(lines, "text 100 \"Not Ours\""));
  const std::vector<std::string> reduction = {
      "text 300 \"Old Parent\"", "amount 100 5000.00", "amount 150 80000.00", "amount 101 2400.00",
      "amount 102 2400.00",      "amount 103 1844.00", "amount 104 3156.00",  "amount 153 3156.00"};
  EXPECT_EQ(Group(lines, 3000), reduction);
}

}  // namespace
