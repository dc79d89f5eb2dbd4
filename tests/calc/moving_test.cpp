// Moving expenses, fed through the real input loading: the deduction of each
// move (T1 line 219, TP-1 line 228), the 40 km test, the unused expenses
// carried forward, and what the output call writes (pages and the
// next-year record).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/moving.h"
#include "calc/rounds.h"
#include "common/memfile.h"
#include "investments/history.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/resultlines.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr uint16_t kProvResidence = 703;
constexpr uint16_t kMoverCost = 13294;
constexpr uint16_t kAllowance = 13304;
constexpr uint16_t kIncome = 13306;
constexpr uint16_t kTotalExpOv = 13310;
constexpr uint16_t kMovingCf = 13312;
constexpr uint16_t kDistance = 13313;
constexpr uint16_t kMovingDate = 13314;
constexpr uint16_t kMoving = 13320;
constexpr uint16_t kPriorClaim = 13387;
constexpr uint16_t kSellingCost = 13302;
constexpr uint16_t kPurchaseExp = 13303;
constexpr uint16_t kOtherCost = 14091;
constexpr uint16_t kIncomeQue = 14346;

const std::string kOntario = StreamItem(kProvResidence, "6");
const std::string kQuebec = StreamItem(kProvResidence, "1");

// A move of the year: its distances before and after (km) and the items.
std::string Move(int before, int after, const std::string& items) {
  return SectionInstance(95, StreamItem(kMoving, "1") + StreamItem(kDistance, std::to_string(before) + " 1") +
                                 StreamItem(kDistance, std::to_string(after) + " 2") + items);
}

struct Page {
  uint8_t instance1 = 0;
  uint8_t instance2 = 0;
  std::map<uint16_t, int64_t> amounts;
};

class MovingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OutputMode = kModePrint;
    QuitFlag = 0;
    ReturnJurisdiction = 0;
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    SelectPerson(0);
    ResetReturnLines();
  }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }

  // Loads the items and runs the calculation call.
  int64_t* Calculate(const std::string& items) {
    PersonRecord& p = testsupport::LoadApplicantSections(items);
    for (int e : {kLine219MovingExpenses, kQueLine228MovingExpenses, kResMarkMovingDistanceUnder40,
                  kResFedMovingExpensesDeducted, kResQueMovingExpensesDeducted})
      p.results[e] = 0;
    CalcMovingExpenses(0);
    return p.results;
  }

  // The pages the output call wrote, in order, with their amounts.
  static std::vector<std::pair<std::string, Page>> Pages(const PersonRecord& p) {
    std::vector<std::pair<std::string, Page>> pages;
    if (p.printQueueSlot < 0) return pages;
    const OutputSlot& s = OutputSlots[p.printQueueSlot];
    if (!s.buffer || s.writePosition <= kFirstHeaderRoom) return pages;
    std::string error;
    for (const auto& r :
         testsupport::DecodeRecords(s.buffer + kFirstHeaderRoom, s.writePosition - kFirstHeaderRoom, &error)) {
      if (r.tag == kTagPageStart) pages.push_back({r.page, Page{r.instance1, r.instance2, {}}});
      if ((r.tag == kTagAmount32 || r.tag == kTagAmount64) && !pages.empty()) pages.back().second.amounts[r.field] = r.amount;
    }
    EXPECT_EQ(error, "");
    return pages;
  }

  // The next-year history items of slot 0: code and text.
  static std::vector<std::pair<uint16_t, std::string>> History() {
    std::vector<std::pair<uint16_t, std::string>> items;
    cMemFile* file = HistBuffer(0, false);
    if (!file || file->Size() == 0) return items;
    std::string bytes(file->Size(), '\0');
    file->Read(bytes.data(), 0, file->Size(), file->Size());
    for (size_t i = 0; i + 2 <= bytes.size();) {
      const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
      const size_t end = bytes.find('\0', i + 2);
      if (end == std::string::npos) break;
      items.push_back({code, bytes.substr(i + 2, end - i - 2)});
      i = end + 1;
    }
    return items;
  }
};

// One federal move per case; the deduction is min(expenses - allowances,
// income at the new location), nothing when the move is under 40 km.
TEST_F(MovingTest, OneFederalMove) {
  struct Case {
    const char* name;
    std::string move;
    int64_t line219, carried, mark;
  } cases[] = {
      // 39 km closer: nothing deducted or carried, the mark set.
      {"39 km", Move(50, 11, StreamItem(kMoverCost, "12000.00") + StreamItem(kIncome, "6000.00")), 0, 0, 1},
      // 40 km: the limit itself qualifies.
      {"40 km", Move(50, 10, StreamItem(kMoverCost, "3000.00") + StreamItem(kIncome, "6000.00")), 3'000'00, 0, 0},
      // 12,000.00 - 2,000.00 = 10,000.00 against 6,000.00: 4,000.00 unused.
      {"limited by income",
       Move(100, 20,
            StreamItem(kMoverCost, "12000.00") + StreamItem(kAllowance, "2000.00 1") + StreamItem(kIncome, "6000.00")),
       6'000'00, 4'000'00, 0},
      // Incidental costs count up to 5,000.00 each: 5,000.00 + 1,000.00.
      {"other costs capped",
       Move(100, 20,
            StreamItem(kOtherCost, "6000.00 1") + StreamItem(kOtherCost, "1000.00 1") + StreamItem(kIncome, "20000.00")),
       6'000'00, 0, 0},
      // Kind 1 of the selling and of the purchase costs is shown, not added:
      // 700.00 + 300.00.
      {"kinds 1 not added",
       Move(100, 20,
            StreamItem(kSellingCost, "5000.00 1") + StreamItem(kSellingCost, "700.00 2") +
                StreamItem(kPurchaseExp, "4000.00 1") + StreamItem(kPurchaseExp, "300.00 3") +
                StreamItem(kIncome, "20000.00")),
       1'000'00, 0, 0},
      // The user's total replaces the items; allowance kind 4 is given back:
      // 2,500.00 - (1,000.00 - 200.00) = 1,700.00.
      {"total override",
       Move(100, 20,
            StreamItem(kMoverCost, "9000.00") + StreamItem(kTotalExpOv, "2500.00") +
                StreamItem(kAllowance, "1000.00 2") + StreamItem(kAllowance, "200.00 4") +
                StreamItem(kIncome, "20000.00")),
       1'700'00, 0, 0},
      // A carry-forward of an earlier move, no distance test: 4,000.00
      // against 3,000.00 of income.
      {"carry-forward only",
       SectionInstance(95, StreamItem(kMoving, "2") + StreamItem(kMovingCf, "4000.00") + StreamItem(kIncome, "3000.00")),
       3'000'00, 0, 0},
      // Negative income counts as none.
      {"negative income",
       Move(100, 20, StreamItem(kMoverCost, "1000.00") + StreamItem(kIncome, "-500.00")), 0, 1'000'00, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const int64_t* r = Calculate(kOntario + c.move);
    EXPECT_EQ(r[kLine219MovingExpenses], c.line219);
    EXPECT_EQ(r[kResFedMovingExpensesDeducted], c.carried);
    EXPECT_EQ(r[kResMarkMovingDistanceUnder40], c.mark);
    EXPECT_EQ(r[kQueLine228MovingExpenses], 0);
    TearDown();
  }
}

// A short move's unused expenses are not carried: only the qualifying
// move's 10,000.00 - 6,000.00 = 4,000.00 is.
TEST_F(MovingTest, ShortMoveThenQualifyingMoveCarriesOnlyTheQualifyingPart) {
  const int64_t* r = Calculate(kOntario +
                               Move(60, 30, StreamItem(kMoverCost, "5000.00") + StreamItem(kIncome, "1000.00")) +
                               Move(120, 20, StreamItem(kMoverCost, "10000.00") + StreamItem(kIncome, "6000.00")));
  EXPECT_EQ(r[kLine219MovingExpenses], 6'000'00);
  EXPECT_EQ(r[kResFedMovingExpensesDeducted], 4'000'00);
  EXPECT_EQ(r[kResMarkMovingDistanceUnder40], 1);
}

// The Quebec side reads the Quebec values, takes Income-Que and subtracts
// only the allowances of kinds 2 to 4.  Federal: 12,000.00 - 3,000.00 =
// 9,000.00 against 6,000.00, 3,000.00 unused.  Quebec: 11,000.00 - 1,000.00
// = 10,000.00 against 5,000.00, 5,000.00 unused.
TEST_F(MovingTest, QuebecSide) {
  const int64_t* r = Calculate(
      kQuebec + Move(100, 20,
                     ItemWithQuebec(kMoverCost, "12000.00", "11000.00") + StreamItem(kAllowance, "2000.00 1") +
                         StreamItem(kAllowance, "1000.00 2") + StreamItem(kIncome, "6000.00") +
                         StreamItem(kIncomeQue, "5000.00")));
  ASSERT_EQ(PersonSlots[0].QuebecReturn, 1u);
  EXPECT_EQ(r[kLine219MovingExpenses], 6'000'00);
  EXPECT_EQ(r[kResFedMovingExpensesDeducted], 3'000'00);
  EXPECT_EQ(r[kQueLine228MovingExpenses], 5'000'00);
  EXPECT_EQ(r[kResQueMovingExpensesDeducted], 5'000'00);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

// The output call writes the pages and the next-year record of a move whose
// expenses exceed the income, and leaves the results as the calculation
// left them.
TEST_F(MovingTest, OutputCallWritesPagesAndTheCarryForward) {
  int64_t* r = Calculate(kOntario + Move(120, 20,
                                         StreamItem(kMovingDate, "01-07-2005 1") + StreamItem(kMoverCost, "12000.00") +
                                             StreamItem(kAllowance, "2000.00 1") + StreamItem(kIncome, "6000.00")));
  CalcMovingExpenses(1);
  EXPECT_EQ(r[kLine219MovingExpenses], 6'000'00);
  EXPECT_EQ(r[kResFedMovingExpensesDeducted], 4'000'00);

  const auto pages = Pages(PersonSlots[0]);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].first, "S32");
  EXPECT_EQ(pages[1].first, "S33");
  EXPECT_EQ(pages[1].second.instance2, 0);
  EXPECT_EQ(PersonSlots[0].MovingPageCount, 2u);  // pages without the mark
  const auto& s33 = pages[1].second.amounts;
  EXPECT_EQ(s33.at(400), 12'000'00);  // mover
  EXPECT_EQ(s33.at(414), 12'000'00);  // total
  EXPECT_EQ(s33.at(415), 2'000'00);   // allowances
  EXPECT_EQ(s33.at(416), 10'000'00);  // net
  EXPECT_EQ(s33.at(417), 6'000'00);   // income
  EXPECT_EQ(s33.at(418), 6'000'00);   // deduction

  const std::vector<std::pair<uint16_t, std::string>> expected = {
      {9998, "95"}, {kMoving, "2"}, {kMovingCf, "4000.00^"}, {kPriorClaim, "6000.00^"},
      {kMovingDate, "01-07-2005 1"}, {9999, "\x7F"}};
  EXPECT_EQ(History(), expected);
}

// A move under 40 km: its pages carry the mark, nothing is carried.  A
// Quebec filer's record holds both amounts and the Quebec pages follow.
TEST_F(MovingTest, OutputCallMarksShortMovesAndKeepsQuebecAmounts) {
  Calculate(kOntario + Move(30, 0, StreamItem(kMoverCost, "12000.00") + StreamItem(kIncome, "6000.00")));
  CalcMovingExpenses(1);
  auto pages = Pages(PersonSlots[0]);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].second.instance2, 1);
  EXPECT_EQ(PersonSlots[0].MovingPageCount, 0u);
  EXPECT_EQ(pages[1].second.amounts.count(418), 0u);  // nothing deducted
  EXPECT_TRUE(History().empty());
  TearDown();

  SetUp();
  Calculate(kQuebec + Move(100, 20, ItemWithQuebec(kMoverCost, "12000.00", "11000.00") + StreamItem(kIncome, "6000.00") +
                                        StreamItem(kIncomeQue, "5000.00")));
  CalcMovingExpenses(1);
  pages = Pages(PersonSlots[0]);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[2].first, "A70");
  EXPECT_EQ(pages[3].first, "A71");
  EXPECT_EQ(pages[3].second.amounts.at(418), 5'000'00);
  const auto history = History();
  ASSERT_GE(history.size(), 6u);
  // A Quebec amount equal to the federal one has no entry of its own.
  EXPECT_EQ(history[2], std::make_pair(kMovingCf, std::string("6000.00^")));
  EXPECT_EQ(history[3], std::make_pair(kPriorClaim, std::string("6000.00^")));
  EXPECT_EQ(history[4], std::make_pair(uint16_t{9951}, std::string("5000.00^")));
}

}  // namespace
