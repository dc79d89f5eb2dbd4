// The slip box distribution: the table's rows and the return-line slip
// totals a box's amounts go to on both returns.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "clientdata/dictionary.h"
#include "investments/slipboxes.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Every entry the distribution may add to.
const int kTotals[] = {
    kLine114CppQppBenefits, kLine119, kResSlipLine115Fed, kResSlipLine121Fed, kResSlipLine129Fed,
    kResSlipLine130Fed, kResSlipLine144Fed, kResSlipLine208Fed, kResSlipLine232Fed, kResSlipPensionCreditIncome,
    kQueLine119, kResSlipLine122Que, kResSlipLine130Que, kResSlipLine148Que, kResSlipLine154Que,
    kResSlipLine205Que, kResSlipLine217Que, kResSlipLine250Que, kResSlipQueSpecial87,
};

class SlipBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    SelectPerson(0);
  }
  void TearDown() override { std::memset(&PersonSlots[0], 0, sizeof(PersonRecord)); }
  // The totals that are not 0.
  static std::map<int, int64_t> Totals() {
    std::map<int, int64_t> m;
    for (int e : kTotals)
      if (CurResults[e] != 0) m[e] = CurResults[e];
    return m;
  }
};

TEST_F(SlipBoxesTest, TableRowsByKindAndChoiceLists) {
  // 654 rows grouped by kind in the listing order; 144 rows for each
  // partnership kind, 58 for the T4A, 39 for each T3 kind.
  const int kOrder[] = {1, 6, 7, 10, 29, 18, 11, 2, 9, 8, 3, 12, 27, 5, 15, 16, 31, 17, 30, 4, 13, 19, 25, 21, 32, 28};
  std::vector<int> kinds;
  std::map<int, int> perKind;
  for (const SlipBoxRow& row : SlipBoxTable) {
    if (kinds.empty() || kinds.back() != row.kind) kinds.push_back(row.kind);
    ++perKind[row.kind];
    // The row's list is the one the dictionary gives the field.
    EXPECT_EQ(row.choiceList, DictCache.GetListId(row.field)) << row.field;
    EXPECT_EQ(row.sourceCode[2], '\0');
    EXPECT_EQ(row.federalBox[3], '\0');
    EXPECT_EQ(row.quebecBox[3], '\0');
  }
  EXPECT_EQ(kinds, std::vector<int>(std::begin(kOrder), std::end(kOrder)));
  EXPECT_EQ(perKind[4], 144);
  EXPECT_EQ(perKind[13], 144);
  EXPECT_EQ(perKind[7], 58);
  EXPECT_EQ(perKind[1], 39);
  EXPECT_EQ(perKind[6], 39);
  EXPECT_EQ(sizeof(SlipBoxTable) / sizeof(SlipBoxTable[0]), 654u);
}

TEST_F(SlipBoxesTest, FirstRowOfADuplicatedKeyCounts) {
  // The T3 capital gains of sub-codes 1 and 2 are listed under boxes 21 and
  // 30; the key finds box 21.
  const SlipBoxRow* row = FindSlipBoxRow(kSlipCapGains, 1, 2);
  ASSERT_NE(row, nullptr);
  EXPECT_STREQ(row->federalBox, "21");
  EXPECT_STREQ(row->quebecBox, "A");
  // A sub-code above 255 is no sub-code of the table (no wrap to 6).
  EXPECT_EQ(FindSlipBoxRow(kSlipOtherIncome, 7, 256 + 6), nullptr);
  const SlipBoxRow* listed = FindSlipBoxRow(kSlipLLPWithdr, 8, 24);
  ASSERT_NE(listed, nullptr);
  EXPECT_STREQ(listed->sourceCode, "91");
  EXPECT_EQ(listed->mark, 1);
}

struct DistributionCase {
  const char* name;
  int32_t age;
  uint16_t field;
  int32_t kind;
  int32_t subCode;
  int64_t federal;
  int64_t quebec;
  std::map<int, int64_t> expected;
};

TEST_F(SlipBoxesTest, BoxesGoToTheLinesOfTheirRows) {
  // Each expectation is the row's targets read off the table: the federal
  // amount to the federal line code (70/71 by age 65; 76, 79 to two lines;
  // 83, 84 by sign), the Quebec amount to the Quebec code (85 only above 0;
  // 87 to line 154 and its second total), the federal amount again to the
  // pension income when the pension target is 1, or 65 at 65 or more.
  const std::vector<DistributionCase> cases = {
      {"T4A annuity code 1 at 64", 64, kSlipAnnuities, 7, 1, 1'000'00, 1'000'00,
       {{kResSlipLine130Fed, 1'000'00}, {kResSlipLine122Que, 1'000'00}}},
      {"T4A annuity code 1 at 65", 65, kSlipAnnuities, 7, 1, 1'000'00, 1'000'00,
       {{kResSlipLine115Fed, 1'000'00}, {kResSlipLine122Que, 1'000'00}, {kResSlipPensionCreditIncome, 1'000'00}}},
      {"T4A annuity code 2 at any age", 40, kSlipAnnuities, 7, 2, 700'00, 650'00,
       {{kResSlipLine115Fed, 700'00}, {kResSlipLine122Que, 650'00}, {kResSlipPensionCreditIncome, 700'00}}},
      {"T5 accrued annuity at 64", 64, kSlipAccruedAnn, 3, 1, 120'00, 120'00,
       {{kResSlipLine121Fed, 120'00}, {kResSlipLine122Que, 120'00}}},
      {"T4RSP refund of excess code 5", 50, kSlipRefExcess, 8, 5, 300'00, 250'00,
       {{kResSlipLine129Fed, 300'00}, {kResSlipLine232Fed, 300'00}, {kResSlipLine154Que, 250'00},
        {kResSlipLine250Que, 250'00}}},
      {"T4RIF other income code 4, negative", 70, kSlipOtherIncome, 9, 4, -200'00, -200'00,
       {{kResSlipLine232Fed, 200'00}}},
      {"T4RIF other income code 4, positive", 70, kSlipOtherIncome, 9, 4, 200'00, 200'00,
       {{kResSlipLine130Fed, 200'00}, {kResSlipLine154Que, 200'00}}},
      {"T4RSP other income code 36, negative", 50, kSlipOtherIncome, 8, 36, -150'00, -150'00,
       {{kResSlipLine232Fed, 150'00}}},
      {"T4RSP other income code 4, positive", 50, kSlipOtherIncome, 8, 4, 150'00, 150'00,
       {{kResSlipLine129Fed, 150'00}, {kResSlipLine154Que, 150'00}}},
      {"T4A lump sum code 3", 40, kSlipLumpSumPmt, 7, 3, 80'00, 80'00,
       {{kResSlipLine130Fed, 80'00}, {kResSlipLine208Fed, 80'00}, {kResSlipLine154Que, 80'00}}},
      {"T4A other income code 6", 40, kSlipOtherIncome, 7, 6, 90'00, 60'00,
       {{kResSlipLine130Fed, 90'00}, {kResSlipLine154Que, 60'00}, {kResSlipQueSpecial87, 60'00}}},
      {"T4RIF deemed income code 11 at 70", 70, kSlipDeemRRIFinc, 9, 11, 400'00, 400'00,
       {{kResSlipLine115Fed, 400'00}, {kResSlipPensionCreditIncome, 400'00}, {kResSlipLine154Que, 400'00}}},
      {"T4A(P) benefits code 3", 66, kSlipCPPQPPInc, 10, 3, 5'000'00, 5'000'00,
       {{kLine114CppQppBenefits, 5'000'00}, {kQueLine119, 5'000'00}}},
      {"RCA other income code 3 is Quebec only", 40, kSlipOtherIncRca, 29, 3, 60'00, 55'00,
       {{kResSlipLine217Que, 55'00}}},
      {"RCA deduction", 40, kSlipRCADeduction, 29, 0, 70'00, 70'00,
       {{kResSlipLine232Fed, 70'00}, {kResSlipLine250Que, 70'00}}},
      {"preventive withdrawal", 30, kSlipPreventLeave, 17, 0, 3'000'00, 3'000'00,
       {{kResSlipLine144Fed, 3'000'00}, {kResSlipLine148Que, 3'000'00}}},
      {"T5 other income code 24", 30, kSlipOtherIncome, 3, 24, 45'00, 45'00,
       {{kResSlipLine121Fed, 45'00}, {kResSlipLine130Que, 45'00}}},
      // Lines the distribution does not know (229, 103) and the T5
      // interest rows change nothing.
      {"T4PS forfeiture", 40, kSlipForfeitAmt, 2, 0, 500'00, 500'00, {}},
      {"T5 interest", 40, kSlipInterest, 3, 0, 500'00, 500'00, {}},
      // Keys without a row.
      {"unknown sub-code", 40, kSlipOtherIncome, 7, 99, 500'00, 500'00, {}},
      {"unknown kind", 40, kSlipAnnuities, 99, 1, 500'00, 500'00, {}},
      {"sub-code beyond the table's width", 40, kSlipOtherIncome, 7, 256 + 6, 500'00, 500'00, {}},
      {"both amounts 0", 65, kSlipAnnuities, 7, 1, 0, 0, {}},
  };
  for (const DistributionCase& c : cases) {
    std::memset(PersonSlots[0].results, 0, sizeof PersonSlots[0].results);
    PersonSlots[0].age = c.age;
    SlipBoxDistribute(c.field, c.kind, c.subCode, c.federal, c.quebec);
    EXPECT_EQ(Totals(), c.expected) << c.name;
  }
}

TEST_F(SlipBoxesTest, SplitCodesNoRowUses) {
  // 81: to line 115 and off line 130; 78: to Quebec lines 154 and 217; 82:
  // to Quebec line 122 and off line 154.
  AddSlipAmountFed(81, 100'00);
  AddSlipAmountQue(78, 30'00);
  AddSlipAmountQue(82, 10'00);
  const std::map<int, int64_t> expected = {{kResSlipLine115Fed, 100'00},
                                           {kResSlipLine130Fed, -100'00},
                                           {kResSlipLine154Que, 20'00},
                                           {kResSlipLine217Que, 30'00},
                                           {kResSlipLine122Que, 10'00}};
  EXPECT_EQ(Totals(), expected);
}

}  // namespace
