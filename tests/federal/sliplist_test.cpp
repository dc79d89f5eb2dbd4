// The slip listing page, the pension income amount (T1 line 314) with its
// line-detail group, and the netting of two amounts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"
#include "federal/sliplist.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr uint16_t kLineOverride = 14208;

std::vector<std::string> Shown(const std::string& bytes) {
  std::string error;
  std::vector<std::string> lines;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    const std::string f = std::to_string(r.field);
    switch (r.tag) {
      case kTagPageStart: lines.push_back("page " + r.page); break;
      case kTagGroupStart: lines.push_back("group " + std::to_string(r.number)); break;
      case kTagGroupEnd: lines.push_back("end"); break;
      case kTagPageEnd: break;
      case kTagAmount32:
      case kTagAmount64: lines.push_back("amount " + f + " " + std::to_string(r.amount)); break;
      default: lines.push_back("tag " + std::to_string(r.tag)); break;
    }
  }
  EXPECT_EQ(error, "");
  return lines;
}

class SlipListTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    Person("");
  }
  void TearDown() override {
    SetupLineOV(0, 0);
    std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    SlipListPageBegun = 0;
    OutputTest::TearDown();
  }

  // A fresh Ontario resident with the client data items (line overrides)
  // and an open print queue.
  void Person(const std::string& items) {
    ClearOutputSlots();
    ResetPersonSlot(0);
    if (ownStream_) std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = nullptr;
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + items);
    ownStream_ = true;
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.clientNumber = outputtest::kClient;
    p.IdNumbers[kIdValueProvResidence] = 6;
    MakePersonContexts(&p);
    SelectPerson(0);
    SetupLineOV(0, 1);
    ASSERT_GE(OpenQueue(), 0);
  }

  bool ownStream_ = false;
};

TEST(OffsetAmounts, NetsThePartBothHold) {
  struct Case {
    int64_t a, b, wantA, wantB;
  } cases[] = {
      {300'00, 500'00, 0, 200'00},
      {500'00, 300'00, 200'00, 0},
      {-50'00, 500'00, 0, 500'00},  // a negative amount holds nothing and is floored
      {-50'00, -20'00, 0, 0},
      {400'00, 400'00, 0, 0},
  };
  for (const Case& c : cases) {
    int64_t a = c.a, b = c.b;
    OffsetAmounts(&a, &b);
    EXPECT_EQ(a, c.wantA) << c.a << " " << c.b;
    EXPECT_EQ(b, c.wantB) << c.a << " " << c.b;
  }
  int64_t a = 5;
  OffsetAmounts(&a, nullptr);
  EXPECT_EQ(a, 5);
}

// Line 314 = min(min(eligible, 1,000.00) x proration factor, 1,000.00).
TEST_F(SlipListTest, PensionIncomeAmount) {
  struct Case {
    const char* name;
    int64_t line115, other, exclA, exclB, cutA, cutB;
    double factor;
    bool entered;
    int64_t enteredAmount;
    uint8_t residency;
    int64_t wantEligible, wantLine314;
  } cases[] = {
      {"2,500.00 of line 115", 2'500'00, 0, 0, 0, 0, 0, 1.0, false, 0, 0, 2'500'00, 1'000'00},
      {"prorated by half", 2'500'00, 0, 0, 0, 0, 0, 0.5, false, 0, 0, 2'500'00, 500'00},
      {"below the maximum, prorated", 600'00, 0, 0, 0, 0, 0, 0.5, false, 0, 0, 600'00, 300'00},
      // A = 3,000.00 - 500.00 - 200.00 + 0 = 2,300.00; C = 1,000.00 + 800.00.
      {"exclusions and cuts", 0, 3'000'00, 500'00, 200'00, 1'000'00, 800'00, 1.0, false, 0, 0, 500'00, 500'00},
      {"cuts above the base", 1'000'00, 0, 0, 0, 2'000'00, 0, 1.0, false, 0, 0, 0, 0},
      {"entered amount", 5'000'00, 0, 0, 0, 0, 0, 1.0, true, 400'00, 0, 400'00, 400'00},
      {"negative entered amount counts as 0", 5'000'00, 0, 0, 0, 0, 0, 1.0, true, -100'00, 0, 0, 0},
      {"non-resident", 2'500'00, 0, 0, 0, 0, 0, 1.0, false, 0, kResidencyNonResident, 2'500'00, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonRecord& p = PersonSlots[0];
    int64_t* r = p.results;
    r[kLine115OtherPensions] = c.line115;
    r[kResPensionIncomeOther] = c.other;
    r[kResPensionIncomeExclA] = c.exclA;
    r[kResPensionIncomeExclB] = c.exclB;
    r[kResPensionIncomeCutA] = c.cutA;
    r[kResPensionIncomeCutB] = c.cutB;
    r[kExtPensDedOv] = c.enteredAmount;
    p.inputCounts[kExtPensDedOv - kExtendedResultsBase] = c.entered ? 1 : 0;
    p.ProrationFactor2 = c.factor;
    p.ResidencyFlags = c.residency;
    outFedLine314Details(0);
    EXPECT_EQ(r[kResEligiblePensionIncome], c.wantEligible);
    EXPECT_EQ(r[kLine314PensionIncome], c.wantLine314);
  }
}

// A replacing override gives the line; an added one goes on the amount
// computed, which is 0 for a non-resident.
TEST_F(SlipListTest, PensionIncomeAmountOverrides) {
  Person(StreamItem(kLineOverride, "700.00 314"));
  CurResults[kLine115OtherPensions] = 2'500'00;
  outFedLine314Details(0);
  EXPECT_EQ(CurResults[kLine314PensionIncome], 700'00);

  Person(StreamItem(kLineOverride, "50.00 -314"));
  CurResults[kLine115OtherPensions] = 2'500'00;
  PersonSlots[0].ResidencyFlags = kResidencyNonResident;
  outFedLine314Details(0);
  EXPECT_EQ(CurResults[kLine314PensionIncome], 50'00);
  // Each call computes afresh: the added amount is not added twice.
  outFedLine314Details(0);
  EXPECT_EQ(CurResults[kLine314PensionIncome], 50'00);
}

TEST_F(SlipListTest, PensionIncomeDetailGroup) {
  int64_t* r = CurResults;
  r[kLine115OtherPensions] = 2'000'00;
  r[kResPensionIncomeExclB] = 300'00;
  r[kResPensionIncomeOther] = 900'00;
  r[kResPensionIncomeExclA] = 100'00;
  r[kResPensionIncomeCutA] = 200'00;
  const auto lines = Shown(Written([] { outFedLine314Details(1); }));
  // 521 = 2,000.00 - 300.00; 522 = 900.00 - 100.00; A = 1,700.00 + 800.00;
  // C = 200.00; eligible 2,300.00; line 314 1,000.00.  527 (0) is left out.
  const std::vector<std::string> expected = {
      "page S45",           "group 314",          "amount 521 170000", "amount 522 80000", "amount 523 250000",
      "amount 526 20000",   "amount 528 20000",   "amount 529 230000", "amount 530 100000", "end"};
  EXPECT_EQ(lines, expected);
}

// The listing page is begun once per listing: "N10" for a resident of
// Quebec, "N11" for anyone else.
TEST_F(SlipListTest, SlipListingPage) {
  EXPECT_EQ(Shown(Written([] {
              BeginSlipListPage(1);
              BeginSlipListPage(1);
            })),
            std::vector<std::string>{"page N10"});
  // A person without listed slips gets no page; the listing clears the flag.
  EXPECT_TRUE(Shown(Written([] { outSlipList(); })).empty());
  EXPECT_EQ(SlipListPageBegun, 0);
  EXPECT_EQ(Shown(Written([] { BeginSlipListPage(6); })), std::vector<std::string>{"page N11"});
  EXPECT_EQ(SlipListPageBegun, 1);
}

}  // namespace
