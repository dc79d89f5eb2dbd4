// The T1 General pages: page codes by province and the rental-only page,
// the identification fields, the territorial choices, the e-filing rules of
// the $1.00 amounts, the web results entries and their links, and the
// printed return of a computed Ontario earner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/fedpass.h"
#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "federal/fedforms.h"
#include "output/web/webresults.h"
#include "person/familystate.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/output/output_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::DecodedRecord;
using testsupport::StreamItem;

constexpr uint8_t kTagPageStartCode = kTagPageStart;

// One page of a decoded queue: its code and records.
struct Page {
  std::string code;
  std::vector<DecodedRecord> records;

  const DecodedRecord* Find(uint8_t tag, uint16_t field) const {
    for (const DecodedRecord& r : records)
      if (r.tag == tag && r.field == field) return &r;
    return nullptr;
  }
  bool HasAmount(uint16_t field) const { return Find(kTagAmount32, field) || Find(kTagAmount64, field); }
  int64_t Amount(uint16_t field) const {
    const DecodedRecord* r = Find(kTagAmount32, field);
    if (!r) r = Find(kTagAmount64, field);
    return r ? r->amount : -1;
  }
  std::string Text(uint16_t field) const {
    const DecodedRecord* r = Find(kTagText, field);
    return r ? r->text : "<none>";
  }
  std::string Code(uint16_t field) const {
    const DecodedRecord* r = Find(kTagCode, field);
    return r ? r->text : "<none>";
  }
  bool Mark(uint16_t field) const { return Find(kTagMark, field) != nullptr; }
};

std::vector<Page> Pages(const std::string& bytes) {
  std::string error;
  std::vector<Page> pages;
  for (const DecodedRecord& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStartCode) {
      pages.push_back(Page{r.page, {}});
    } else if (!pages.empty()) {
      pages.back().records.push_back(r);
    }
  }
  EXPECT_EQ(error, "");
  return pages;
}

std::vector<std::string> Codes(const std::vector<Page>& pages) {
  std::vector<std::string> codes;
  for (const Page& p : pages) codes.push_back(p.code);
  return codes;
}

class T1GeneralTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    SelectPerson(0);
    ASSERT_GE(OpenQueue(), 0);
  }
  void TearDown() override {
    if (ownStream_) std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    ownStream_ = false;
    EfileChannel = 1;
    PreparerFlag = false;
    OutputTest::TearDown();
  }
  // Gives the applicant client data.
  void SetStream(const std::string& stream) {
    if (!ownStream_) FamilyTable[0].stream = nullptr;  // the fixture's, not allocated
    testsupport::SetEntryStream(FamilyTable[0], stream);
    ownStream_ = true;
  }
  std::vector<Page> Print(uint32_t flags = 1) {
    return Pages(Written([flags] { outT1General(flags); }));
  }
  static int64_t& R(int entry) { return PersonSlots[0].results[entry]; }

  bool ownStream_ = false;
};

TEST_F(T1GeneralTest, PageCodesByProvinceAndTheRentalOnlyPage) {
  const struct Case {
    uint32_t province;
    uint8_t residency;
    std::vector<std::string> pages;
  } cases[] = {
      {6, 0, {"F11", "F12", "F13", "F14"}},  {0, 0, {"F01", "F02", "F03", "F04"}},
      {9, 0, {"F01", "F02", "F03", "F04"}},  {1, 0, {"F31", "F32", "F33", "F34"}},
      {2, 0, {"F61", "F62", "F63", "F64"}},  {11, 0, {"F41", "F42", "F43", "F44"}},
      {12, 0, {"F51", "F52", "F53", "F54"}}, {13, 0x01, {"F21", "F22", "F23", "F24"}},
      {13, 0x05, {"F07"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.province);
    PersonRecord& p = PersonSlots[0];
    p.IdNumbers[kIdValueProvResidence] = c.province;
    p.ResidencyFlags = c.residency;
    p.FederalReturnPrinted = 0;
    p.SituationFlags[kCountT1RefundPage] = p.SituationFlags[kCountPageF07] = 0;
    const auto pages = Print();
    EXPECT_EQ(Codes(pages), c.pages);
    const bool rental = c.pages.size() == 1;
    EXPECT_EQ(p.SituationFlags[kCountT1RefundPage], rental ? 0 : 1);
    EXPECT_EQ(p.SituationFlags[kCountPageF07], rental ? 1 : 0);
    EXPECT_EQ(p.FederalReturnPrinted, 1);
    // A non-resident's page 1 carries the code of the kind of return.
    EXPECT_EQ(pages[0].Code(1), c.residency == 0x01 ? "90" : "<none>");
  }
}

// The electronic header page of the print queue: the plan title and the
// tax year, and no page 1.
TEST_F(T1GeneralTest, ElectronicHeaderPage) {
  PersonSlots[0].IdTexts[41] = "Plan A";
  const auto pages = Print(2);
  ASSERT_EQ(Codes(pages), std::vector<std::string>{"E11"});
  EXPECT_EQ(pages[0].Text(2), "Plan A");
  const DecodedRecord* year = pages[0].Find(kTagSmallNumber, 1);
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->number, 2005);
  EXPECT_NE(pages[0].Find(kTagSmallNumber, 3), nullptr);
}

// A bankruptcy return: the filing option of the Bankruptcy answer as
// loaded (6 and 7 the proposals), the proposal's date and the trustee.
TEST_F(T1GeneralTest, BankruptcyFilingOption) {
  const struct Case {
    uint8_t option;
    const char* code86;
    const char* text89;
  } cases[] = {
      {1, "PA", "<none>"}, {2, "PB", "<none>"}, {3, "PC", "<none>"},
      {6, "P7", "~DFH 15-03-2005"}, {7, "P8", "~DFH 15-03-2005"}, {4, "<none>", "<none>"},
  };
  PersonRecord& p = PersonSlots[0];
  p.IdTexts[4] = "T-123";
  std::strcpy(p.bankruptDateText, "15-03-2005");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.option));
    p.IdNumbers[kIdValueBankruptcy] = c.option == 6 || c.option == 7 ? 1 : c.option;
    p.bankruptcyStatus = c.option;
    const Page page1 = Print()[0];
    EXPECT_EQ(page1.Code(86), c.code86);
    EXPECT_EQ(page1.Text(89), c.text89);
    EXPECT_EQ(page1.Text(87), "~DPE T-123");
  }
  // Not a bankruptcy return: none of them.
  p.IdNumbers[kIdValueBankruptcy] = 0;
  const Page page1 = Print()[0];
  EXPECT_EQ(page1.Code(86), "<none>");
  EXPECT_EQ(page1.Text(87), "<none>");
}

TEST_F(T1GeneralTest, RentalOnlyPageHoldsOnlyItsLines) {
  // Non-resident of kind 4 (residency 0x05, province 13) with rental income
  // and other deductions described by the item entered.
  SetStream(StreamItem(13105, "300.00 Safety deposit box"));
  PersonRecord& p = PersonSlots[0];
  p.IdNumbers[kIdValueProvResidence] = 13;
  p.ResidencyFlags = 0x05;
  R(kLine160GrossRentalIncome) = 12'000'00;
  R(kLine126NetRentalIncome) = 5'000'00;
  R(kLine101EmploymentIncome) = 1'000'00;
  R(kLine150TotalIncome) = 5'000'00;
  R(kLine232OtherDeductions) = 300'00;
  R(kExtOtherDeduction) = 300'00;
  p.inputCounts[kExtOtherDeduction - kExtendedResultsBase] = 1;
  R(kLine236NetIncome) = 4'700'00;
  R(kLine400) = 4'700'00;
  R(kLine428ProvTerritorialTax) = 50'00;
  R(kLine435TotalPayable) = 1'250'00;
  R(kLine479ProvincialCredits) = 10'00;
  R(kLine484Refund) = 100'00;
  auto pages = Print();
  ASSERT_EQ(Codes(pages), std::vector<std::string>{"F07"});
  const Page& f07 = pages[0];
  EXPECT_EQ(f07.Amount(160), 12'000'00);
  EXPECT_EQ(f07.Amount(126), 5'000'00);
  EXPECT_EQ(f07.Amount(2150), 5'000'00);
  EXPECT_EQ(f07.Amount(232), 300'00);
  EXPECT_EQ(f07.Amount(260), 4'700'00);
  EXPECT_EQ(f07.Amount(435), 1'250'00);
  EXPECT_EQ(f07.Amount(484), 100'00);
  EXPECT_EQ(f07.Text(2325), "Safety deposit box");
  EXPECT_EQ(f07.Text(14), "<none>");
  for (uint16_t field : {101, 150, 236, 234, 428, 479})
    EXPECT_FALSE(f07.HasAmount(field)) << field;
  EXPECT_FALSE(f07.Mark(2662));  // no foreign property question on F07

  // Other deductions above the amount entered: the code, under 2326.
  R(kLine232OtherDeductions) = 450'00;
  pages = Print();
  EXPECT_EQ(pages[0].Code(2326), "36");
  EXPECT_EQ(pages[0].Text(2325), "<none>");
  // The same on the pages of a resident: fields 14 and 15 of page 3.
  p.ResidencyFlags = 0;
  p.IdNumbers[kIdValueProvResidence] = 6;
  EXPECT_EQ(Print()[2].Code(15), "36");
  R(kLine232OtherDeductions) = 300'00;
  EXPECT_EQ(Print()[2].Text(14), "Safety deposit box");
}

TEST_F(T1GeneralTest, IdentificationFields) {
  SetStream(StreamItem(9998, "51") + StreamItem(12100, "3") + StreamItem(9999, ""));
  PersonRecord& p = PersonSlots[0];
  p.sectionCounts[51] = 1;
  p.status = 2;  // a status change in the year: the change's code
  p.IdTexts[kIdTextFirstName] = "Jean";
  p.IdTexts[kIdTextLastName] = "Tremblay";
  p.IdTexts[kIdTextApartment] = "4";
  p.IdTexts[kIdTextStreet] = "12 Main St";
  p.IdTexts[kIdTextCity] = "Ottawa";
  p.IdTexts[kIdTextPostCode] = "K1A 0B1";
  p.IdTexts[kIdTextSin] = "046-454-286";
  p.IdTexts[kIdTextBirthDate] = "01-02-1965";
  p.IdTexts[8] = "M. Roy";  // care of
  p.IdNumbers[kIdValueProvince] = 6;
  p.IdNumbers[kIdValueLanguage] = 2;
  p.IdNumbers[49] = 7;  // common-law
  p.IdNumbers[kIdValueElections] = 1;
  p.GstCreditChoice = 1;
  // The spouse in slot 1.
  CoupleFlag = 1;
  PersonSlots[1].IdTexts[kIdTextSin] = "123-456-782";
  PersonSlots[1].IdTexts[kIdTextFirstName] = "Marie";
  PersonSlots[1].IdTexts[kIdTextLastName] = "Gagnon";
  const auto pages = Print();
  ASSERT_EQ(pages.size(), 4u);
  const Page& f11 = pages[0];
  EXPECT_EQ(f11.Code(5000), "AG");
  EXPECT_EQ(f11.Text(9), "Jean");
  EXPECT_EQ(f11.Text(10), "Tremblay");
  EXPECT_TRUE(f11.Mark(47));  // French
  EXPECT_FALSE(f11.Mark(46));
  EXPECT_EQ(f11.Code(11), "43");
  EXPECT_EQ(f11.Text(12), "M. Roy");
  EXPECT_EQ(f11.Text(13), "4-12 Main St");
  EXPECT_EQ(f11.Text(14), "Ottawa");
  EXPECT_EQ(f11.Text(15), "ON");
  EXPECT_EQ(f11.Text(16), "K1A 0B1");
  EXPECT_EQ(f11.Text(22), "046-454-286");
  EXPECT_EQ(f11.Text(28), "01-02-1965");
  EXPECT_TRUE(f11.Mark(31));  // common-law
  EXPECT_FALSE(f11.Mark(27));
  const DecodedRecord* residence = f11.Find(kTagCoded, 29);
  ASSERT_NE(residence, nullptr);
  EXPECT_EQ(residence->list, 1);
  EXPECT_EQ(residence->code, 6);
  EXPECT_EQ(f11.Text(37), "123-456-782");
  EXPECT_EQ(f11.Text(38), "Gagnon");  // the spouse's last name
  EXPECT_TRUE(f11.Mark(51));  // elections
  EXPECT_TRUE(f11.Mark(43));  // applies for the GST/HST credit
  EXPECT_FALSE(f11.Mark(44));
  EXPECT_FALSE(f11.Text(7000).empty());

  // A country abroad goes to field 15 (field 17 for province 13); a status
  // change of kind 1 first gives no code.
  SetStream(StreamItem(9998, "51") + StreamItem(12100, "1") + StreamItem(9999, "") + StreamItem(9998, "51") +
            StreamItem(12100, "2") + StreamItem(9999, ""));
  p.sectionCounts[51] = 2;
  p.IdTexts[kIdTextCountry] = "France";
  auto page1 = Print()[0];
  EXPECT_EQ(page1.Text(15), "France");
  EXPECT_EQ(page1.Code(5000), "<none>");
  p.IdNumbers[kIdValueProvResidence] = 13;
  page1 = Print()[0];
  EXPECT_EQ(page1.Text(17), "France");
  EXPECT_EQ(page1.Text(15), "<none>");
}

TEST_F(T1GeneralTest, TerritorialChoices) {
  const struct Case {
    uint32_t province;
    uint32_t choice;
    const char* text61;  // "<none>" when not written
    uint16_t mark;       // 0 for none
  } cases[] = {
      {11, 5, "11010", 0},  {11, 2, "11002", 0},  {11, 13, "11013", 0}, {11, 4, "<none>", 0},
      {12, 14, "<none>", 70}, {12, 3, "<none>", 71}, {2, 0, "<none>", 71},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.province << "/" << c.choice);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    PersonSlots[0].IdNumbers[32] = c.choice;
    const Page page1 = Print()[0];
    EXPECT_EQ(page1.Text(61), c.text61);
    const DecodedRecord* coded = page1.Find(kTagCoded, 60);
    EXPECT_EQ(coded != nullptr, std::string(c.text61) != "<none>");
    if (coded) {
      EXPECT_EQ(coded->list, 110);
      EXPECT_EQ(coded->code, c.choice);
    }
    EXPECT_EQ(page1.Mark(70), c.mark == 70);
    EXPECT_EQ(page1.Mark(71), c.mark == 71);
  }
}

// The self-employment pairs in print: a net of 0 with a statement is
// written, a zero total income with rental gross income is not raised to
// $1.00 on paper.
TEST_F(T1GeneralTest, SelfEmploymentPairsInPrint) {
  PersonSlots[0].statementTypeFlags[0] = 1;  // a business statement
  R(kLine160GrossRentalIncome) = 300'00;
  R(kLine164GrossProfessionalIncome) = 2'000'00;
  R(kLine137NetProfessionalIncome) = 900'00;
  R(kResIndianExemptIncomeCode7) = 500'00;  // exempt income kept aside, net not 0: written
  R(kLine168GrossFarmingIncome) = 700'00;
  R(kResIndianExemptIncomeCode9) = 700'00;  // kept aside with a net of 0: nothing
  const Page income = Print()[1];
  EXPECT_EQ(income.Amount(160), 300'00);
  EXPECT_EQ(income.Amount(126), 0);
  EXPECT_FALSE(income.HasAmount(162));  // a gross of 0 is left out
  EXPECT_EQ(income.Amount(135), 0);     // the statement's net of 0
  EXPECT_EQ(income.Amount(164), 2'000'00);
  EXPECT_EQ(income.Amount(137), 900'00);
  EXPECT_FALSE(income.HasAmount(168));
  EXPECT_FALSE(income.HasAmount(141));
  EXPECT_FALSE(income.HasAmount(150));
  EXPECT_TRUE(income.Mark(2662));  // no foreign property
}

// A person of a residency kind names the province of December 31 by where
// the jurisdiction split put the income; field 30 names the province of
// self-employment the business income went to.
TEST_F(T1GeneralTest, ResidenceByTheJurisdictionSplit) {
  PersonRecord& p = PersonSlots[0];
  const struct Case {
    const char* name;
    uint8_t residency;
    std::vector<int> shares;  // jurisdictions with a share of the income
    const char* text29;
    const char* code29;
  } cases[] = {
      {"Quebec alone", 0x01, {1}, "QC", "<none>"},
      {"two provinces", 0x01, {3, 6}, "MULTI", "<none>"},
      {"Quebec and Ontario", 0x01, {1, 6}, "MULTI", "<none>"},
      {"the province of residence", 0x01, {6}, "ON", "<none>"},
      {"deemed resident", 0x08, {1}, "<none>", "98"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.ResidencyFlags = c.residency;
    for (double& share : p.IncomeShares) share = 0.0;
    for (int j : c.shares) p.IncomeShares[j] = 1.0 / static_cast<double>(c.shares.size());
    const Page page1 = Print()[0];
    EXPECT_EQ(page1.Text(29), c.text29);
    EXPECT_EQ(page1.Code(29), c.code29);
  }
  p.ResidencyFlags = 0;
  const struct Field30 {
    uint8_t jurisdiction;
    const char* text;
    int code;  // -1 when no coded value
  } field30[] = {{0, "<none>", -1}, {'c', "MULTI", -1}, {3, "<none>", 3}};
  for (const Field30& c : field30) {
    SCOPED_TRACE(static_cast<int>(c.jurisdiction));
    p.AllocationJurisdiction = c.jurisdiction;
    const Page page1 = Print()[0];
    EXPECT_EQ(page1.Text(30), c.text);
    const DecodedRecord* coded = page1.Find(kTagCoded, 30);
    ASSERT_EQ(coded != nullptr, c.code >= 0);
    if (coded) {
      EXPECT_EQ(coded->list, 1);
      EXPECT_EQ(coded->code, c.code);
    }
  }
}

// Foreign property over the limit (kind-2 records of section 125) counts
// in result 1456 on every call; the form statistics count the return and a
// printed positive line 235.
TEST_F(T1GeneralTest, ForeignPropertyAndTheFormStatistics) {
  SetStream(StreamItem(9998, "125") + StreamItem(13552, "2") + StreamItem(9999, "") + StreamItem(9998, "125") +
            StreamItem(13552, "1") + StreamItem(9999, "") + StreamItem(9998, "125") + StreamItem(13552, "2") +
            StreamItem(9999, ""));
  PersonRecord& p = PersonSlots[0];
  p.sectionCounts[125] = 3;
  R(kResCppSpecialMethodCount) = 1;  // a count the pension step raised
  R(kLine235SocialBenefitsRepayment) = 400'00;
  const auto pages = Print();
  EXPECT_TRUE(pages[1].Mark(2661));
  EXPECT_EQ(R(kResCppSpecialMethodCount), 3);
  EXPECT_EQ(p.T1ReturnCount, 1u);
  EXPECT_EQ(p.T1RentalOnlyReturnCount, 0u);
  EXPECT_EQ(p.T1Line235Count, 1u);
  // The e-filing elements count again, but line 235 counts in print only.
  Written([] { outT1General(8); });
  EXPECT_EQ(R(kResCppSpecialMethodCount), 5);
  EXPECT_EQ(p.T1ReturnCount, 2u);
  EXPECT_EQ(p.T1Line235Count, 1u);
  // The rental-only page counts apart.
  p.ResidencyFlags = 0x04;
  Print();
  EXPECT_EQ(p.T1RentalOnlyReturnCount, 1u);
  EXPECT_EQ(p.T1ReturnCount, 2u);
}

TEST_F(T1GeneralTest, WebResultsStoreTheLinesAndTheirLinks) {
  auto store = std::make_unique<CWebRes>();
  store->Clear();
  CurWebRes = store.get();
  PersonRecord& p = PersonSlots[0];
  R(kLine101EmploymentIncome) = 45'000'00;
  R(kLine150TotalIncome) = 45'000'00;
  R(kLine236NetIncome) = 45'000'00;
  R(kLine400) = 45'000'00;
  R(kLine208) = 2'000'00;
  R(kLine214ChildCare) = 1'500'00;
  R(kLine479ProvincialCredits) = 80'00;
  p.NoteCounters[kNoteRrspDeductionClaimingFederalExceeds] = 1;
  p.NoteCounters[kNoteFedChildCareOther] = 1;
  p.OptimizationCounters[kOptManitobaEducationPropertyCreditSpouse] = 1;
  p.CapitalPropertyAmounts[0] = 3'000'00;  // line 228: printed and e-filed only
  OutputMode = kModeWebFirst;
  const std::string bytes = Written([] { outT1General(2); });
  OutputMode = kModePrint;
  CurWebRes = nullptr;
  EXPECT_EQ(bytes, "");  // no page in web mode
  std::map<uint32_t, CWebRes::Entry> entries;
  for (uint32_t i = 0; i < store->Count(); ++i) entries[store->At(i).field] = store->At(i);
  for (uint32_t field : {101u, 150u, 236u, 260u}) {
    ASSERT_EQ(entries.count(field), 1u) << field;
    EXPECT_EQ(entries[field].amount[0], 45'000'00) << field;
  }
  // Line 435 and line 482 are kept even at 0.
  ASSERT_EQ(entries.count(435), 1u);
  EXPECT_EQ(entries[435].amount[0], 0);
  EXPECT_EQ(entries.count(482), 1u);
  EXPECT_EQ(entries.count(233), 0u);  // a print line
  EXPECT_EQ(entries.count(228), 0u);
  // Linked lines: the counter's table flag and row.
  EXPECT_EQ(entries[208].flags[0], kWebFlagNote);
  EXPECT_EQ(entries[208].index[0], static_cast<uint32_t>(kNoteRrspDeductionClaimingFederalExceeds));
  EXPECT_EQ(entries[214].flags[0], kWebFlagNote);
  EXPECT_EQ(entries[214].index[0], static_cast<uint32_t>(kNoteFedChildCareOther));
  EXPECT_EQ(entries[479].amount[0], 80'00);
  EXPECT_EQ(entries[479].flags[0], kWebFlagOptimization);
  EXPECT_EQ(entries[479].index[0], static_cast<uint32_t>(kOptManitobaEducationPropertyCreditSpouse));
  EXPECT_EQ(entries[101].flags[0], 0u);
  EXPECT_EQ(entries[101].index[0], kNoWebIndex);
}

TEST_F(T1GeneralTest, FirstFedDiagnosticSkipsRow25) {
  const struct Case {
    std::vector<int> rows;
    int32_t first;
  } cases[] = {
      {{}, -1},
      {{kOptAmountDeductedQppContributionsFederal}, -1},
      {{15, 40}, -1},
      {{kOptAmountDeductedQppContributionsFederal, 30}, 30},
      {{39, 16}, 16},
      {{39}, 39},
  };
  for (const Case& c : cases) {
    PersonRecord& p = PersonSlots[0];
    for (int32_t& counter : p.OptimizationCounters) counter = 0;
    for (int row : c.rows) p.OptimizationCounters[row] = 1;
    EXPECT_EQ(FirstFedDiagnostic(), c.first) << testing::PrintToString(c.rows);
  }
}

// A single Ontario resident of 40 with one T4 slip of 45,000.00 whose
// employer deducted the maximum CPP and EI and 7,000.00 of tax.  As
// computed by hand in fedreturn_test.cpp: lines 101, 150, 236 and 260 are
// 45,000.00; the net federal tax is 5,717.64 (tax 5,339 + 9,405 x 22% =
// 7,408.10 less credits 11,269.70 x 15% = 1,690.46); the Ontario tax of
// line 428 is 2,859.12 (2,058.00 + 10,990 x 9.15% = 3,063.59 less credits
// (8,196.00 + 1,861.20 + 760.50) x 6.05% = 654.47, no surtax or reduction,
// plus the 450.00 health premium); line 435 = 5,717.64 + 2,859.12 =
// 8,576.76; line 437 and line 482 are 7,000.00 (no Ontario credit on line
// 479: the 100.00 sales amount less 2% of 41,000.00 is nothing); the
// balance owing (line 485) is 8,576.76 - 7,000.00 = 1,576.76, no refund.
class T1GeneralReturnTest : public T1GeneralTest {
 protected:
  void TearDown() override {
    SetupLineOV(0, 0);
    T1GeneralTest::TearDown();
  }
  void Compute(const std::string& slips) {
    CoupleFlag = 0;
    FamilyTable[1] = PersDBRec{};
    SelectPerson(1);
    ResetPersonSlot(1);
    ResetReturnLines();
    SelectPerson(0);
    ResetPersonSlot(0);
    ResetReturnLines();
    SetStream(StreamItem(100, "1") + testsupport::IdentificationItems() + slips);
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.personType = kPersonApplicant;
    p.clientNumber = outputtest::kClient;
    testsupport::GiveIdentification(p);
    p.age = 40;
    p.printQueueSlot = -1;
    p.sectionCounts[1] = 1;
    SelectPerson(0);
    SetupLineOV(0, 1);
    bool abort = false;
    ASSERT_EQ(CalcPersons(&abort), 1);
    ASSERT_FALSE(abort);
    FedPass();
  }
};

std::string T4(const char* income, const char* pensionable, const char* cpp, const char* insurable, const char* ei,
               const char* tax) {
  return StreamItem(9998, "1") + StreamItem(15079, std::string(income) + " Employer Ltd") +
         StreamItem(13909, pensionable) + StreamItem(13908, cpp) + StreamItem(13097, insurable) +
         StreamItem(13099, ei) + StreamItem(13134, tax) + StreamItem(9999, "");
}

TEST_F(T1GeneralReturnTest, PrintedReturnOfAComputedOntarioEarner) {
  Compute(T4("45000.00", "41100.00", "1861.20", "39000.00", "760.50", "7000.00"));
  ClearOutputSlots();
  ASSERT_GE(OpenQueue(), 0);
  const auto pages = Print();
  ASSERT_EQ(Codes(pages), (std::vector<std::string>{"F11", "F12", "F13", "F14"}));
  const Page& income = pages[1];
  const Page& deductions = pages[2];
  const Page& refund = pages[3];
  EXPECT_EQ(income.Amount(101), 45'000'00);
  EXPECT_EQ(income.Amount(150), 45'000'00);
  EXPECT_EQ(income.Amount(2150), 45'000'00);
  EXPECT_EQ(deductions.Amount(236), 45'000'00);
  EXPECT_EQ(deductions.Amount(260), 45'000'00);
  EXPECT_EQ(refund.Amount(428), 2'859'12);
  EXPECT_EQ(refund.Amount(435), 8'576'76);
  EXPECT_EQ(refund.Amount(437), 7'000'00);
  EXPECT_EQ(refund.Amount(482), 7'000'00);
  EXPECT_EQ(refund.Amount(485), 1'576'76);
  EXPECT_FALSE(refund.HasAmount(484));
  EXPECT_EQ(refund.Amount(56), 1'576'76);

  // The results analysis page stores the same lines.
  auto store = std::make_unique<CWebRes>();
  store->Clear();
  CurWebRes = store.get();
  OutputMode = kModeWebFirst;
  outT1General(2);
  OutputMode = kModePrint;
  CurWebRes = nullptr;
  std::map<uint32_t, int64_t> stored;
  for (uint32_t i = 0; i < store->Count(); ++i) stored[store->At(i).field] = store->At(i).amount[0];
  const std::map<uint32_t, int64_t> expected = {{101, 45'000'00}, {150, 45'000'00}, {236, 45'000'00},
                                                {260, 45'000'00}, {435, 8'576'76},  {437, 7'000'00},
                                                {482, 7'000'00},  {485, 1'576'76}};
  for (const auto& [field, amount] : expected) {
    ASSERT_EQ(stored.count(field), 1u) << field;
    EXPECT_EQ(stored[field], amount) << field;
  }
  EXPECT_EQ(stored.count(484), 0u);
}

}  // namespace

namespace efiletest {
namespace {

class T1GeneralEfileTest : public EfileTest {
 protected:
  void TearDown() override {
    EfileChannel = 1;
    PreparerFlag = false;
    EfileTest::TearDown();
  }
  // The TIA segments of the listed codes that one e-filing call writes.
  std::vector<std::string> Elements(std::initializer_list<const char*> codes) {
    std::vector<std::string> out;
    for (const std::string& s : SegmentsOf([] { outT1General(8); })) {
      for (const char* code : codes)
        if (s.rfind(std::string("TIA*") + code + "*", 0) == 0) out.push_back(s);
    }
    return out;
  }
};

TEST_F(T1GeneralEfileTest, OneDollarAmounts) {
  using Strings = std::vector<std::string>;
  const struct Case {
    const char* name;
    int64_t gross, net, keptAside;
    bool statement;
    Strings expected;
  } cases[] = {
      {"net of 40 cents with a statement", 40, 40, 0, true, {"TIA*162*1", "TIA*135*1", "TIA*150*1"}},
      {"net of 40 cents without a statement", 40, 40, 0, false, {"TIA*150*1"}},
      {"a loss", 5'000'00, -1'200'00, 0, false, {"TIA*162*5000", "TIA*135*-1200", "TIA*150*1"}},
      {"exempt income kept aside", 5'000'00, 1'000'00, 3'00, true, {"TIA*150*1"}},
      {"nothing", 0, 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    PersonRecord& p = PersonSlots[0];
    p.results[kLine162GrossBusinessIncome] = c.gross;
    p.results[kLine135NetBusinessIncome] = c.net;
    p.results[kResIndianExemptIncomeCode5] = c.keptAside;
    p.statementTypeFlags[0] = c.statement ? 1 : 0;
    EXPECT_EQ(Elements({"162", "135", "150"}), c.expected) << c.name;
  }
}

TEST_F(T1GeneralEfileTest, ZeroTotalIncomeWithRentalGrossIsOneDollar) {
  PersonRecord& p = PersonSlots[0];
  p.results[kLine160GrossRentalIncome] = 300'00;
  EXPECT_EQ(Elements({"160", "126", "150"}), (std::vector<std::string>{"TIA*160*300", "TIA*150*1"}));
  p.results[kLine150TotalIncome] = -50'00;  // a loss is not zero
  EXPECT_EQ(Elements({"150"}), std::vector<std::string>{"TIA*150*-50"});
}

TEST_F(T1GeneralEfileTest, PreparerFields) {
  const struct Case {
    uint32_t code;
    bool familyDiscounter;
    uint8_t channel;
    std::vector<std::string> expected;
  } cases[] = {
      {0, false, 1, {"TIA*490**1"}},
      {2, false, 1, {"TIA*490**2"}},
      {3, false, 1, {"TIA*490**3"}},
      {4, false, 1, {"TIA*490**2"}},
      {5, false, 1, {"TIA*487**1", "TIA*490**1"}},
      {0, true, 1, {"TIA*487**1", "TIA*490**1"}},
      {3, false, 3, {"TIA*490**2"}},
  };
  for (const Case& c : cases) {
    PersonSlots[0].IdNumbers[kIdValuePreparerCode] = c.code;
    PreparerFlag = c.familyDiscounter;
    EfileChannel = c.channel;
    EXPECT_EQ(Elements({"487", "490"}), c.expected) << c.code << " " << c.familyDiscounter;
  }
}

}  // namespace
}  // namespace efiletest
