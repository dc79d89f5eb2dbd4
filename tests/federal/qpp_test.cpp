// QPP contributions on the Quebec return.  Expected amounts are computed by
// hand from the 2005 figures: maximum pensionable earnings $41,100.00,
// basic exemption $3,500.00 (maximum contributory earnings $37,600.00),
// rate 4.95% (maximum $1,861.20; 9.9% on self-employment, maximum
// $3,722.40); a full-year person of 40, so no proration.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "calc/rounds.h"
#include "federal/qpp.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "tests/federal/federal_fixture.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

constexpr uint32_t kQuebec = 1;
constexpr uint32_t kOntario = 6;

class Qpp : public FederalPersonTest {
 protected:
  Qpp() : FederalPersonTest(kQuebec) {}
  void SetUp() override {
    FederalPersonTest::SetUp();
    std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
  }
};

bool HasCode(int32_t person, int32_t list, uint8_t code) {
  const CodeList& l = PersonSlots[person].codeLists[list];
  return std::find(std::begin(l.codes), std::end(l.codes), code) != std::end(l.codes);
}

struct QppCase {
  const char* name;
  uint32_t province;
  uint32_t bankruptcy;
  int64_t pensionable;   // employment earnings of the slips
  int64_t deducted;      // contributions deducted on the slips
  int64_t selfEmployed;  // Quebec business income (form 32000 line 23)
  int64_t line351, line445, line452, copy452, half;
};

TEST_F(Qpp, ContributionCases) {
  const QppCase cases[] = {
      // K = 3,500 + 1,861.20 / 4.95% = 41,100.00; PE 50,000 > K, so the
      // short-deducted branch: RE = 37,600 x 4.95% = 1,861.20; TE = K,
      // CT = 37,600 x 9.9% = 3,722.40 = 2 x D, C = 0; O = D - RE = 0.
      {"deducted at the maximum", kQuebec, 0, 50'000'00, 1'861'20, 0, 1'861'20, 0, 0, 0, 0},
      // K = 3,500 + 1,000 / 4.95% (20,202.02) = 23,702.02 < PE 30,000:
      // short-deducted; RE = 26,500 x 4.95% = 1,311.75; TE = K, CE =
      // 20,202.02, CT = 2,000.00 = 2 x D, so C = 0; the credit is what
      // should have been deducted, 1,311.75.
      {"short deduction", kQuebec, 0, 30'000'00, 1'000'00, 0, 1'311'75, 0, 0, 0, 0},
      // K = 3,500 = PE... PE 0: other person.  TE = 20,000, CE = 16,500,
      // CT = 1,633.50 = C; credit C - C / 2 = 816.75; half 816.75.
      {"self-employment only", kQuebec, 0, 0, 0, 20'000'00, 816'75, 1'633'50, 0, 0, 816'75},
      // PE 20,000 < K 23,702.02: other person.  CT = 16,500 x 9.9% =
      // 1,633.50; C = 0; O = (2,000 - 1,633.50) / 2 = 183.25; credit
      // 1,000 - 183.25 = 816.75.
      {"over-deduction", kQuebec, 0, 20'000'00, 1'000'00, 0, 816'75, 0, 183'25, 183'25, 0},
      // Outside Quebec nothing is payable and nothing refunded on the
      // Quebec return, whatever the earnings; the credit and the half stay.
      {"outside Quebec, self-employed", kOntario, 0, 0, 0, 20'000'00, 816'75, 0, 0, 0, 816'75},
      {"outside Quebec, over-deducted", kOntario, 0, 20'000'00, 1'000'00, 0, 816'75, 0, 0, 183'25, 0},
      // The return after a bankruptcy: the overpayment is what was deducted
      // beyond the credit, 1,000 - 816.75 = 183.25, not C + D = 1,000.00.
      {"after a bankruptcy", kQuebec, 2, 20'000'00, 1'000'00, 0, 816'75, 0, 183'25, 183'25, 0},
      // Bankruptcy 3: no overpayment and no copy of it.
      {"discharged bankrupt", kQuebec, 3, 20'000'00, 1'000'00, 0, 816'75, 0, 0, 0, 0},
  };
  for (const QppCase& c : cases) {
    SetUp();
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    PersonSlots[0].IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    R(kResPensionableEmploymentEarnings) = c.pensionable;
    R(kResT4FCompanionCodes34) = c.deducted;
    R(kQueForm32000Line23BusinessIncome) = c.selfEmployed;
    CalcQppContributions(0);
    EXPECT_EQ(R(kQueLine351QppContributionsAllowed), c.line351) << c.name;
    EXPECT_EQ(R(kQueLine445QppContributionsPayable), c.line445) << c.name;
    EXPECT_EQ(R(kQueLine452QppOverpayment), c.line452) << c.name;
    EXPECT_EQ(R(kResCopyQppOverpaymentBeforeClearing), c.copy452) << c.name;
    EXPECT_EQ(R(kResHalfQppContributionsPayable), c.half) << c.name;
    EXPECT_EQ(R(kQueLine98QppContributionsDeducted), c.deducted) << c.name;
    EXPECT_EQ(HasCode(0, 3, 2), c.half != 0) << c.name;
  }
}

// The self-employment base: the carried business total and the Quebec
// business lines, the exempt self-employment income only under the
// election.
TEST_F(Qpp, SelfEmploymentBaseAndElection) {
  RoundCarryTable[0][kCarryStatementBalance][kCarryPrevious] = 12'000'00;
  R(kQueForm32000Line25BusinessIncome) = 8'000'00;
  R(kResExemptSelfEmploymentIncomeTotal) = 4'000'00;
  CalcQppContributions(0);
  // 12,000 + 8,000 - 4,000 = 16,000: CT = 12,500 x 9.9% = 1,237.50.
  EXPECT_EQ(R(kQueLine445QppContributionsPayable), 1'237'50);
  PersonSlots[0].IdNumbers[kIdValuePensionElectOV] = 1;
  CalcQppContributions(0);
  // 20,000: 1,633.50.
  EXPECT_EQ(R(kQueLine445QppContributionsPayable), 1'633'50);
}

class QppPage : public outputtest::OutputTest {};

TEST_F(QppPage, ShortDeductedWorksheet) {
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = kQuebec;
  PersonSlots[0].age = 40;
  std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  CurResults[kResPensionableEmploymentEarnings] = 30'000'00;
  CurResults[kResT4FCompanionCodes34] = 1'000'00;
  std::string error;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, std::string> texts;
  std::vector<std::string> pages;
  for (const auto& r : testsupport::DecodeRecords(Written([] { CalcQppContributions(kQppPrint); }), &error)) {
    if (r.tag == kTagPageStart) pages.push_back(r.page);
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) amounts[r.field] = r.amount;
    if (r.tag == kTagText) texts[r.field] = r.text;
  }
  ASSERT_EQ(pages, std::vector<std::string>{"A77"});
  // The short-deduction case above: K 23,702.02, RE 1,311.75, CT 2,000.00.
  const std::map<uint16_t, int64_t> expected = {
      {1, 1'000'00},  {3, 20'202'02}, {4, 3'500'00},  {5, 23'702'02}, {6, 30'000'00}, {7, 30'000'00},
      {8, 3'500'00},  {9, 26'500'00}, {11, 1'311'75}, {14, 23'702'02}, {15, 23'702'02}, {16, 3'500'00},
      {17, 20'202'02}, {19, 2'000'00}, {20, 2'000'00}, {22, 1'000'00}, {23, 1'311'75}, {25, 1'311'75},
      {27, 1'311'75},
  };
  EXPECT_EQ(amounts, expected);
  ASSERT_EQ(texts.count(2), 1u) << "the inverse of the rate";
  EXPECT_EQ(texts.at(2).rfind("20.2020202", 0), 0u) << texts.at(2);
}

}  // namespace
