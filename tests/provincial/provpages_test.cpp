// The multi-jurisdiction pages the provincial dispatch writes on the last
// pass of a person with business income in several jurisdictions.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/rounds.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "provincial/jurisdictions.h"
#include "provincial/provformsout.h"
#include "provincial/provtax.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

// Checks which printed pages the provincial code puts in the output queue and the fields on them.
// Each fixture selects person slot 0 and opens a queue; a test then runs CalcProvTax or
// OutProvForms inside Written, and Pages turns the returned bytes into a list in writing order.
// The multi-jurisdiction tests also depend on the global LastPass, which must be 1 before
// CalcProvTax writes these pages.
struct Page {
  std::string code;
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, std::string> texts;
};

// A page start opens a new entry, so a page code written twice stays two entries. Later amounts
// and texts go to the newest entry; those before the first page are dropped, and a field repeated
// on one page keeps its last value.
std::vector<Page> Pages(const std::string& bytes) {
  std::string error;
  std::vector<Page> pages;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) {
      pages.push_back(Page{r.page, {}, {}});
    } else if (!pages.empty() && (r.tag == kTagAmount32 || r.tag == kTagAmount64)) {
      pages.back().amounts[r.field] = r.amount;
    } else if (!pages.empty() && r.tag == kTagText) {
      pages.back().texts[r.field] = r.text;
    }
  }
  return pages;
}

class MultiJurisdictionPages : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    PersonRecord& p = PersonSlots[0];
    p.IdNumbers[kIdValueProvResidence] = 6;
    SelectPerson(0);
    // A fatal failure here ends SetUp, and the test body is then not run without a queue.
    ASSERT_GE(OpenQueue(), 0);
    // 10,000.00 of business income: 6,000.00 Ontario, 4,000.00 Alberta;
    // net income 30,000.00, basic federal tax 3,000.00.
    AllocateToJurisdictions(0, 6'000'00, 0, 0, 6, nullptr);
    AllocateToJurisdictions(0, 4'000'00, 0, 0, 9, nullptr);
    CurResults[kLine236NetIncome] = 30'000'00;
    CurResults[kLine429BasicFederalTax] = 3'000'00;
  }
  void TearDown() override {
    // LastPass is global, so a 1 left here would carry over into the next test.
    LastPass = 0;
    OutputTest::TearDown();
  }
};

TEST_F(MultiJurisdictionPages, OnlyTheLastPassWritesThem) {
  LastPass = 0;
  EXPECT_TRUE(Written([] { CalcProvTax(0); }).empty());
  LastPass = 1;
  EXPECT_TRUE(Written([] { CalcProvTax(1); }).empty());  // no totals, no pages

  const std::vector<Page> pages = Pages(Written([] { CalcProvTax(0); }));
  std::vector<std::string> codes;
  for (const Page& p : pages) codes.push_back(p.code);
  // Ontario and Alberta both sit on the credits page SA1; the Ontario tax
  // form adds its layout pages SD8 and SD9, the Alberta one SE6.
  EXPECT_EQ(codes, (std::vector<std::string>{"S40", "S41", "SA1", "SD8", "SD9", "SE6", "SF2"}));
  // The comparison of codes does not stop the test, so an empty list must be caught before
  // pages[0] is read.
  ASSERT_FALSE(pages.empty());
  const Page& s40 = pages[0];
  // Line 3 = 30,000.00 - 10,000.00 goes to Ontario: 6,000.00 + 20,000.00.
  const std::map<uint16_t, int64_t> expected = {
      {1, 30'000'00}, {2, 10'000'00}, {3, 20'000'00}, {206, 6'000'00},  {209, 4'000'00},
      {306, 20'000'00}, {406, 26'000'00}, {409, 4'000'00}, {200, 10'000'00}, {300, 20'000'00},
      {400, 30'000'00}};
  // The whole map is compared, so an extra field fails too: Alberta's 309 must be absent, since
  // none of the 20,000.00 goes there.
  EXPECT_EQ(s40.amounts, expected);
  EXPECT_EQ(s40.texts.count(506), 1u);
  EXPECT_EQ(s40.texts.count(509), 1u);
}

TEST_F(MultiJurisdictionPages, AResidentOfOneProvinceGetsNone) {
  // Replaces the 0.4 and 0.6 that SetUp's allocations gave, leaving one jurisdiction with income.
  PersonSlots[0].AllocationShares[0][9] = 0.0;
  PersonSlots[0].AllocationShares[0][6] = 1.0;
  LastPass = 1;
  EXPECT_TRUE(Written([] { CalcProvTax(0); }).empty());
  EXPECT_EQ(PersonSlots[0].MultiJurisFlag, 0);
}

}  // namespace

namespace {

class YukonPage : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 11;
    SelectPerson(0);
    ASSERT_GE(OpenQueue(), 0);
  }
};

TEST_F(YukonPage, FirstNationsTaxPageForAMemberOnly) {
  struct Case {
    uint32_t firstNation;
    int32_t flags;
    bool written;
  };
  // The page needs both the value 2 in entry 32 and flag 1; each of the other rows breaks one of
  // these conditions.
  const Case cases[] = {{2, 1, true}, {1, 1, false}, {0, 1, false}, {2, 8, false}};
  for (const Case& c : cases) {
    PersonSlots[0].IdNumbers[32] = c.firstNation;
    CurResults[kLine429BasicFederalTax] = 1'000'00;
    CurResults[kLine441YukonFirstNations] = 750'00;
    const int32_t flags = c.flags;
    // The Yukon credit and tax forms follow; only page P22 counts here.
    std::vector<Page> pages;
    for (const Page& p : Pages(Written([flags] { OutProvForms(0, 0, flags); })))
      if (p.code == "P22") pages.push_back(p);
    ASSERT_EQ(pages.size(), c.written ? 1u : 0u) << c.firstNation << " flags " << c.flags;
    // Without a page there is no pages[0] to look at.
    if (!c.written) continue;
    EXPECT_EQ(pages[0].code, "P22");
    const std::map<uint16_t, int64_t> expected = {{1, 1'000'00}, {30, 750'00}, {3, 750'00}};
    EXPECT_EQ(pages[0].amounts, expected);
  }
}

}  // namespace
