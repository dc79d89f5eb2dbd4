// The slip listing page of each slip kind and the slip rows behind a return
// line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "federal/sliplist.h"
#include "investments/incomeslips.h"
#include "investments/sliplistings.h"
#include "investments/slipboxes.h"
#include "person/personslots.h"
#include "common/numtext.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr uint16_t kIncomeType = 14482;
constexpr uint16_t kIdSecurities = 14484;

std::string Slip(int kind, const std::string& items) {
  return StreamItem(9998, "92") + StreamItem(kSlipKindField, std::to_string(kind)) + items + StreamItem(9999, "");
}
std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }
std::string Share(const std::string& percent, bool spouseHoldsRest) {
  return Item(kSlipOwnShare, percent) + (spouseHoldsRest ? Item(kSlipSpouseShare, "1") : "");
}
std::string Disposition(int type, const std::string& proceeds, const std::string& cost) {
  return Item(kIncomeType, std::to_string(type)) + StreamItem(9988, "1") + Item(kSlipProceedsDisp, proceeds) +
         Item(kSlipCostValue, cost) + StreamItem(9989, "");
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::string error;
  std::vector<std::string> lines;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) lines.push_back(r.line);
  EXPECT_EQ(error, "");
  return lines;
}

class SlipListingsTest : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    FreeApplicantStream();
    std::free(spouseStream_);
    FamilyTable[1].stream = stream_;
    SlipListPageBegun = 0;
    OutputTest::TearDown();
  }

  // The applicant's and the spouse's section-92 slips; a couple when the
  // spouse has any.
  void Load(const std::string& own, const std::string& spouse = "", int32_t province = 6, int32_t age = 40) {
    SetApplicantStream(own);
    PersonSlots[0].sectionCounts[kIncomeSlipSection] = static_cast<uint8_t>(Count(own));
    if (!spouse.empty()) {
      std::free(spouseStream_);
      FamilyTable[1].stream = nullptr;
      testsupport::SetEntryStream(FamilyTable[1], StreamItem(100, "8") + spouse);
      spouseStream_ = FamilyTable[1].stream;
      PersonSlots[1].sectionCounts[kIncomeSlipSection] = static_cast<uint8_t>(Count(spouse));
      CoupleFlag = 1;
    }
    for (int slot = 0; slot < 2; ++slot) {
      PersonSlots[slot].IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(province);
      PersonSlots[slot].age = age;
      PersonSlots[slot].UsConversionFactor = 1.2116;
    }
    SelectPerson(0);
    ASSERT_GE(OpenQueue(), 0);
  }
  static int Count(const std::string& records) {
    int n = 0;
    for (size_t at = 0; (at = records.find(StreamItem(9998, "92"), at)) != std::string::npos; ++at) ++n;
    return n;
  }
  std::vector<std::string> Listing(int32_t kind, int32_t province = 6) {
    SlipListPageBegun = 0;
    return Lines(Written([&] { ListSlipSources(kind, province); }));
  }
  std::vector<std::string> LineRows(int32_t line, int32_t jurisdiction) {
    return Lines(Written([&] { ListLineSlips(line, jurisdiction); }));
  }

  char* spouseStream_ = nullptr;
};

// Two slips of a kind: each slip its group with the boxes it holds, then
// the totals of each box (interest 100.00 + 50.00 = 150.00).  One slip
// alone gets no totals.
TEST_F(SlipListingsTest, TwoSlipsGetBoxTotals) {
  Load(Slip(3, Item(kSlipName, "Bank A") + Item(kSlipInterest, "100.00") + Item(kSlipDividendAct, "40.00")) +
       Slip(3, Item(kSlipName, "Bank B") + Item(kSlipInterest, "50.00")));
  const std::vector<std::string> expected = {
      "page N11 0 0", "group 1000", "coded 100 list 338 code 3", "number 101 1", "text 102 \"Bank A\"",
      "coded 103 list 338 code 3", "code 105 XD", "text 106 \"10\"", "amount 17 40.00", "text 108 \"A\"",
      "amount 19 40.00", "code 105 XJ", "text 106 \"13\"", "amount 17 100.00", "text 108 \"D\"", "amount 19 100.00",
      "group end", "group 1000", "number 101 2", "text 102 \"Bank B\"", "coded 103 list 338 code 3",
      "code 105 XJ", "text 106 \"13\"", "amount 17 50.00", "text 108 \"D\"", "amount 19 50.00", "group end",
      // Totals under a two-letter code show no Quebec column off Quebec.
      "group 1001", "coded 1 list 338 code 3", "code 3 XD", "text 4 \"10\"", "amount 5 40.00", "code 3 XJ",
      "text 4 \"13\"", "amount 5 150.00", "group end"};
  EXPECT_EQ(Listing(3), expected);
  EXPECT_TRUE(Listing(12).empty());  // no slip of the kind: no page

  Load(Slip(3, Item(kSlipName, "Bank A") + Item(kSlipInterest, "100.00")));
  const auto one = Listing(3);
  EXPECT_EQ(std::count(one.begin(), one.end(), "group 1001"), 0);
  EXPECT_EQ(one.back(), "group end");
}

// A Quebec resident's listing: the Quebec kind list, the source code of the
// kind and the Quebec totals under a two-letter code.
TEST_F(SlipListingsTest, QuebecColumnsAndSourceCode) {
  Load(Slip(3, Item(kSlipName, "B") + Item(kSlipInterest, "100.00")) +
           Slip(3, Item(kSlipName, "C") + Item(kSlipInterest, "20.00") + StreamItem(9951, "30.00")),
       "", 1);
  const auto lines = Listing(3, 1);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "page N10 0 0");
  EXPECT_EQ(lines[2], "coded 100 list 339 code 3");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "code 104 XR"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "code 2 XR"), lines.end());
  // Quebec total 100.00 + 30.00.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "amount 7 130.00"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "amount 5 120.00"), lines.end());
}

// A slip held 60/40 with the spouse: the owner's listing shows 60% of each
// box and the share; the spouse's listing shows the same slip at 40%.  A
// slip of the spouse's that is not shared is not the person's.
TEST_F(SlipListingsTest, SharedSlipOnBothSides) {
  Load(Slip(3, Item(kSlipName, "Joint") + Share("60", true) + Item(kSlipInterest, "1000.00")),
       Slip(3, Item(kSlipName, "Spouse only") + Item(kSlipInterest, "999.00")));
  const auto own = Listing(3);
  EXPECT_NE(std::find(own.begin(), own.end(), "amount 17 600.00"), own.end());
  EXPECT_EQ(std::find(own.begin(), own.end(), "amount 17 999.00"), own.end());
  const std::vector<std::string> rate = {"group 1003", std::string("text 56 \"") + FormatRate(0.6, 1) + "\"",
                                         "group end"};
  EXPECT_EQ(std::vector<std::string>(own.end() - 3, own.end()), rate);

  SelectPerson(1);
  ASSERT_GE(OpenQueue(), 0);
  const auto other = Listing(3);
  EXPECT_NE(std::find(other.begin(), other.end(), "amount 17 400.00"), other.end());
  EXPECT_NE(std::find(other.begin(), other.end(), "amount 17 999.00"), other.end());
  // Two slips listed for the spouse: 999.00 + 400.00 in the totals.
  EXPECT_NE(std::find(other.begin(), other.end(), "amount 5 1399.00"), other.end());
}

// The whole listing walks the slips of both sides: a spouse without slips
// of his own still lists his part of the applicant's joint slip; a couple
// with no slips at all gets no page.
TEST_F(SlipListingsTest, WholeListingOfPersonWithoutOwnSlips) {
  Load(Slip(3, Item(kSlipName, "Joint") + Share("60", true) + Item(kSlipInterest, "1000.00")), Item(101, "1"));
  ASSERT_EQ(PersonSlots[1].sectionCounts[kIncomeSlipSection], 0);
  SelectPerson(1);
  ASSERT_GE(OpenQueue(), 0);
  const auto other = Lines(Written([] { outSlipList(); }));
  ASSERT_FALSE(other.empty());
  EXPECT_EQ(other[0], "page N11 0 0");
  EXPECT_NE(std::find(other.begin(), other.end(), "amount 17 400.00"), other.end());
}

TEST_F(SlipListingsTest, WholeListingOfCoupleWithoutSlips) {
  Load("", Item(101, "1"));
  for (int32_t slot : {0, 1}) {
    SelectPerson(slot);
    if (slot == 1) {
      ASSERT_GE(OpenQueue(), 0);
    }
    EXPECT_TRUE(Lines(Written([] { outSlipList(); })).empty());
    EXPECT_EQ(CurrentPerson, slot);
    EXPECT_EQ(SlipListPageBegun, 0);
  }
}

// A US-dollar T3 (kind 6) without its own rate takes the person's rate and
// shows it; an entered rate wins.  150.00 x 1.2116 = 181.74.
TEST_F(SlipListingsTest, ExchangeRateOfUsDollarSlip) {
  Load(Slip(6, Item(kSlipName, "US") + Item(kSlipLumpSumPen, "150.00")) +
       Slip(1, Item(kSlipName, "CA") + Item(kSlipExchange, "1.5") + Item(kSlipLumpSumPen, "10.00")));
  const auto us = Listing(6);
  EXPECT_NE(std::find(us.begin(), us.end(), "amount 17 181.74"), us.end());
  EXPECT_NE(std::find(us.begin(), us.end(), std::string("text 55 \"") + FormatRate(1.2116, 9) + "\""), us.end());
  const auto ca = Listing(1);
  EXPECT_NE(std::find(ca.begin(), ca.end(), "amount 17 15.00"), ca.end());
}

// A securities slip with two dispositions: one block each with its income
// type, then the totals of proceeds and cost over both.
TEST_F(SlipListingsTest, SecuritiesDispositions) {
  Load(Slip(30, Item(kIdSecurities, "ACME shares") + Disposition(1, "1100.00", "1000.00") +
                    Disposition(2, "500.00", "800.00")));
  const auto lines = Listing(30);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "group 1000"), 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "text 102 \"ACME shares\""), 2);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "coded 112 list 315 code 1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "coded 112 list 315 code 2"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "amount 5 1600.00"), lines.end());  // 1,100.00 + 500.00
  EXPECT_NE(std::find(lines.begin(), lines.end(), "amount 5 1800.00"), lines.end());  // 1,000.00 + 800.00

  Load(Slip(30, Disposition(1, "1100.00", "1000.00")));
  const auto single = Listing(30);
  EXPECT_EQ(std::count(single.begin(), single.end(), "group 1001"), 0);
  EXPECT_NE(std::find(single.begin(), single.end(), "text 102 \" \""), single.end());
}

// A partnership slip (kind 4) has 144 boxes: the ones past the 128th are
// listed and totalled too (treaty-exempt foreign income, code "ZT").
TEST_F(SlipListingsTest, BoxesPastTheHundredAndTwentyEighth) {
  Load(Slip(4, Item(kSlipName, "LP one") + Item(kSlipForTreaty, "70.00 5")) +
       Slip(4, Item(kSlipName, "LP two") + Item(kSlipForTreaty, "30.00 5")));
  const auto lines = Listing(4);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "code 105 ZT"), 2);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "code 3 ZT"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "amount 5 100.00"), lines.end());
}

// The line listing shows exactly what the distribution books: for every box
// of the table, both signs and both sides of 65, what the box adds to each
// line's slip total is what the listing shows on that line.
TEST(SlipLinePart, AgreesWithTheDistribution) {
  struct Line {
    int32_t jurisdiction, line, entry;
  } lines[] = {
      {0, 114, kLine114CppQppBenefits}, {0, 115, kResSlipLine115Fed}, {0, 119, kLine119},
      {0, 121, kResSlipLine121Fed},     {0, 129, kResSlipLine129Fed}, {0, 130, kResSlipLine130Fed},
      {0, 144, kResSlipLine144Fed},     {0, 208, kResSlipLine208Fed}, {0, 232, kResSlipLine232Fed},
      {1, 119, kQueLine119},            {1, 122, kResSlipLine122Que}, {1, 130, kResSlipLine130Que},
      {1, 148, kResSlipLine148Que},     {1, 154, kResSlipLine154Que}, {1, 205, kResSlipLine205Que},
      {1, 217, kResSlipLine217Que},     {1, 250, kResSlipLine250Que},
  };
  // The split codes no row uses yet count as well.
  std::vector<int32_t> fed = {70, 71, 76, 79, 81, 83, 84}, que = {78, 80, 82, 85, 86, 87};
  for (const SlipBoxRow& row : SlipBoxTable) {
    fed.push_back(row.federal);
    que.push_back(row.quebec);
  }
  for (int32_t age : {64, 65}) {
    for (int64_t amount : {int64_t{123'45}, int64_t{-67'89}}) {
      for (int j = 0; j < 2; ++j) {
        for (int32_t code : j == 0 ? fed : que) {
          std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
          SelectPerson(0);
          PersonSlots[0].age = age;
          if (j == 0) AddSlipAmountFed(code, amount);
          else AddSlipAmountQue(code, amount);
          for (const Line& l : lines) {
            if (l.jurisdiction != j) continue;
            EXPECT_EQ(SlipLinePart(l.line, j, code, amount, age), CurResults[l.entry])
                << "code " << code << " line " << l.line << " age " << age << " amount " << amount;
          }
        }
      }
    }
  }
  std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  // Boxes the listing shows on lines the distribution leaves to others.
  EXPECT_EQ(SlipLinePart(229, 0, 229, 50'00, 40), 50'00);
  EXPECT_EQ(SlipLinePart(103, 1, 103, 50'00, 40), 50'00);
}

// The edge cases of the line map: destination 81 goes on line 115 at any
// age and is taken off line 130; 70 is line 130 under 65 and line 115 from
// 65; 82 is taken off Quebec line 154 and a negative 85 feeds nothing.
TEST(SlipLinePart, SplitCodes) {
  struct Case {
    int32_t jurisdiction, line, destination;
    int64_t amount;
    int32_t age;
    int64_t want;
  } cases[] = {
      {0, 115, 81, 100'00, 64, 100'00}, {0, 115, 81, 100'00, 65, 100'00}, {0, 130, 81, 100'00, 40, -100'00},
      {0, 130, 70, 100'00, 64, 100'00}, {0, 115, 70, 100'00, 64, 0},      {0, 115, 70, 100'00, 65, 100'00},
      {0, 130, 70, 100'00, 65, 0},      {0, 121, 71, 100'00, 64, 100'00}, {0, 232, 84, -200'00, 40, 200'00},
      {0, 130, 84, -200'00, 40, 0},     {1, 154, 82, 100'00, 40, -100'00}, {1, 122, 82, 100'00, 40, 100'00},
      {1, 250, 85, -100'00, 40, 0},     {1, 154, 86, -100'00, 40, 0},     {1, 154, 87, 100'00, 40, 100'00},
      {0, 999, 130, 100'00, 40, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlipLinePart(c.line, c.jurisdiction, c.destination, c.amount, c.age), c.want)
        << c.line << " " << c.destination << " " << c.amount << " " << c.age;
  }
}

// The rows behind federal line 130 and Quebec line 154: the slip heading
// once, then each box that feeds the line at the person's share.
TEST_F(SlipListingsTest, LineRows) {
  Load(Slip(7, Item(kSlipName, "Payer") + Share("50", false) + Item(kSlipLumpSumPmt, "2000.00 6") +
                   Item(kSlipLumpSumPmt, "300.00 4") + Item(kSlipPension, "800.00 1")),
       "", 1);
  const std::vector<std::string> federal = {
      "text 9081 \"\\x91\"", "text 900 \" \"", "text 9041 \"\\x91\"", "coded 900 list 338 code 7",
      "text 901 \"Payer\"", "coded 121 list 149 code 6", "code 902 GA", "text 903 \"18\"", "amount 130 1000.00"};
  EXPECT_EQ(LineRows(130, 0), federal);
  const std::vector<std::string> quebec = {
      "text 9081 \"\\x91\"", "text 900 \" \"", "text 9041 \"\\x91\"", "code 900 AD", "text 901 \"Payer\"",
      "coded 702 list 149 code 6", "code 902 GA", "text 9031 \"2-C\"", "amount 703 1000.00"};
  EXPECT_EQ(LineRows(154, 1), quebec);
  // The pension (sub-code 1) is listed once on line 115.
  const auto pension = LineRows(115, 0);
  EXPECT_EQ(std::count(pension.begin(), pension.end(), "amount 130 400.00"), 1);
  EXPECT_TRUE(LineRows(121, 0).empty());
}

}  // namespace
