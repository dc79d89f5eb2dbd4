// The family summary pages T20 and E01: the title page, the line budget
// that decides the empty groups of E01, the contact rows, the columns of
// the amount groups and the Quebec groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/settings.h"
#include "common/textbuf.h"
#include "federal/familysummary.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

using testsupport::DecodedRecord;

constexpr uint16_t kEmpty = 9999;

std::vector<DecodedRecord> Records(const std::string& bytes) {
  std::string error;
  std::vector<DecodedRecord> records = testsupport::DecodeRecords(bytes, &error);
  EXPECT_EQ(error, "");
  return records;
}

// The groups started on page code, in order.
std::vector<uint16_t> Groups(const std::vector<DecodedRecord>& records, const std::string& code) {
  std::vector<uint16_t> groups;
  bool on = false;
  for (const DecodedRecord& r : records) {
    if (r.tag == kTagPageStart) on = r.page == code;
    if (on && r.tag == kTagGroupStart) groups.push_back(r.number);
  }
  return groups;
}

// The amounts and texts of group id on page E01 (the first such group).
struct Group {
  std::map<uint16_t, int64_t> amounts;
  std::map<uint16_t, std::string> texts;
  std::vector<std::pair<uint16_t, std::string>> ordered;  // texts and codes in order
  bool Has(uint16_t f) const { return amounts.count(f) != 0; }
  int64_t At(uint16_t f) const { return amounts.count(f) ? amounts.at(f) : -1; }
  std::string Text(uint16_t f) const { return texts.count(f) ? texts.at(f) : "(none)"; }
};

Group GroupOf(const std::vector<DecodedRecord>& records, uint16_t id) {
  Group g;
  bool in = false;
  for (const DecodedRecord& r : records) {
    if (r.tag == kTagGroupStart) {
      if (in) break;
      in = r.number == id;
      continue;
    }
    if (!in) continue;
    if (r.tag == kTagGroupEnd || r.tag == kTagPageStart) break;
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) g.amounts[r.field] = r.amount;
    if (r.tag == kTagText) g.texts[r.field] = r.text;
    if (r.tag == kTagText || r.tag == kTagCode) g.ordered.emplace_back(r.field, r.text);
  }
  return g;
}

class FamilySummaryTest : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    std::strcpy(VersionText, "2005.1");
    LayoutCode = 4;
  }
  void TearDown() override {
    EditionCode = 0;
    LayoutCode = 4;
    OutputTest::TearDown();
  }

  void Current(int32_t slot) {
    SelectPerson(slot);
    ASSERT_GE(OpenQueue(), 0);
  }

  std::vector<DecodedRecord> Run() { return Records(Written([] { outFamilySummary(); })); }

  static void Name(int32_t slot, const std::string& name) {
    std::snprintf(PersonSlots[slot].displayNames[kDisplayNameFirstLast], kDisplayNameSize, "%s", name.c_str());
  }
  static int64_t* R(int slot) { return PersonSlots[slot].results; }
};

TEST_F(FamilySummaryTest, PadGroupsWritesEmptyGroupsOnlyForAPositiveCount) {
  Current(0);
  for (int32_t n : {-2, 0}) {
    int32_t result = 99;
    EXPECT_EQ(Written([&] { result = PadGroups(n); }), "") << n;
    EXPECT_EQ(result, n);
  }
  const std::vector<DecodedRecord> records = Records(Written([] { EXPECT_EQ(PadGroups(2), 2); }));
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].tag, kTagGroupStart);
  EXPECT_EQ(records[0].number, kEmpty);
  EXPECT_EQ(records[1].tag, kTagGroupEnd);
}

TEST_F(FamilySummaryTest, LayoutCodeByEditionAndSecondLayoutCode) {
  struct Case {
    int32_t edition, layout;
    const char* code;
  };
  const Case cases[] = {{2, 4, "L0"},    {3, 0, "L0"},    {18, 4, "L3"},  {19, 4, "L3"},  {-10, 4, "L4"},
                        {-11, 4, "L4"},  {-12, 4, "L5"},  {-14, 4, "L6"}, {-52, 4, "M0"}, {-52, 5, "M2"},
                        {-53, 4, "L8"},  {-53, 3, "L7"},  {0, 4, "L8"},   {7, 2, "L7"}};
  for (const Case& c : cases) EXPECT_STREQ(SummaryLayoutCode(c.edition, c.layout), c.code) << c.edition;
}

TEST_F(FamilySummaryTest, TitlePageNameFieldByLength) {
  EditionCode = 18;
  for (size_t length : {40u, 41u}) {
    Name(0, std::string(length, 'N'));
    Current(0);
    const std::vector<DecodedRecord> records = Run();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].page, "T20");
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[1].field, length == 40 ? 10 : 11) << length;
    EXPECT_EQ(records[1].text, std::string(length, 'N'));
    EXPECT_EQ(records[2].tag, kTagCode);
    EXPECT_EQ(records[2].field, 100);
    EXPECT_EQ(records[2].text, "L3");
  }
}

// A single person outside Quebec: 4 empty groups after field 350, then 4
// after the contact rows (37 - 4 - rows, divided by 3, at most 4), 2 in
// group 3001 and 3 before group 4000, whatever the rows written.
TEST_F(FamilySummaryTest, SinglePersonOutsideQuebecGroupsAndRows) {
  PersonRecord& p = PersonSlots[0];
  Name(0, "Ann Lee");
  p.IdTexts[kIdTextSin] = "123-456-789";
  p.IdTexts[kIdTextApartment] = "12";
  p.IdTexts[kIdTextStreet] = "3 Main St";
  p.IdTexts[kIdTextPoBox] = "RR 2";
  p.IdTexts[kIdTextCity] = "Ottawa";
  p.IdNumbers[kIdValueProvince] = 6;
  p.IdNumbers[kIdValueProvResidence] = 6;
  p.IdTexts[25] = "ann@example.ca";
  R(0)[kLine150TotalIncome] = 4000000;
  R(0)[kLine435TotalPayable] = 500000;
  R(0)[kLine440RefundableAbatement] = 0;
  R(0)[kLine483RefundBalanceOwing] = -12000;
  // Instalments: the four amounts added, 100.00 each.
  R(0)[kResFedInstalment0] = R(0)[kResFedInstalment1] = R(0)[kResFedInstalment2] = R(0)[kResFedInstalment3] = 10000;
  R(0)[kResCnilExpenseTotal] = 30000;
  R(0)[kResCnilIncomeTotal] = 10000;
  Current(0);

  const std::vector<DecodedRecord> records = Run();
  const std::vector<uint16_t> expected = {kEmpty, kEmpty, kEmpty, kEmpty, 1001, kEmpty, kEmpty, kEmpty,
                                          kEmpty, 3001,   kEmpty, kEmpty, 3000, kEmpty, kEmpty, kEmpty, 4000};
  EXPECT_EQ(Groups(records, "E01"), expected);
  // Field 350 comes before the first group.
  bool seen350 = false;
  for (const DecodedRecord& r : records) {
    if (r.tag == kTagText && r.field == 350) {
      seen350 = true;
      EXPECT_EQ(r.text, "01-03-2006 v2005.1");
    }
    if (r.tag == kTagGroupStart) {
      EXPECT_TRUE(seen350);
      break;
    }
  }

  const Group id = GroupOf(records, 1001);
  const std::vector<std::pair<uint16_t, std::string>> rows = {
      {1, "Ann Lee"}, {4, "123-456-789"}, {1001, "58"}, {7, "12-3 Main St RR 2"}, {1001, "59"}, {7, "Ottawa"},
      {1001, "60"},   {7, "~E1/6"},        {1001, "57"}, {7, "ann@example.ca"}};
  EXPECT_EQ(id.ordered, rows);

  const Group fed = GroupOf(records, 3000);
  EXPECT_EQ(fed.At(10), 4000000);
  EXPECT_EQ(fed.At(14), 500000);
  EXPECT_EQ(fed.At(15), -12000);
  EXPECT_FALSE(fed.Has(60));
  EXPECT_FALSE(fed.Has(110));
  // Average rate 5,000.00 / 40,000.00 = 12.5%; no bracket rate: 0.0%.
  EXPECT_EQ(fed.Text(42), "12.5%");
  EXPECT_EQ(fed.Text(13), "0.0%");
  const Group next = GroupOf(records, 4000);
  EXPECT_EQ(next.At(24), 40000);
  EXPECT_EQ(next.At(21), 20000);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

// The marginal rate of E01 takes the provincial surtax of an Ontario
// resident: a basic federal tax of 13,000.00 shared to Ontario is 13,000 x
// 0.385 = 5,005.00 of Ontario tax, over both 2005 thresholds (3,929.00 and
// 4,957.00): (1 + 0.2 x 0.385 + 0.36 x 0.385 + 0.385) x 22% = 0.352132,
// shown raised by 0.0004999: "35.3%" (without the surtax it would be 1.385
// x 22% = "30.5%").
TEST_F(FamilySummaryTest, TheMarginalRateTakesTheOntarioSurtax) {
  PersonRecord& p = PersonSlots[0];
  Name(0, "Ann Lee");
  p.IdNumbers[kIdValueProvResidence] = 6;
  R(0)[kResFedBracketRatePercent] = 22;
  p.FederalTaxShares[6] = 13'000'00;
  Current(0);
  const Group fed = GroupOf(Run(), 3000);
  EXPECT_EQ(fed.Text(13), "35.3%");
}

// With a Quebec return the budget is 7: the empty groups after the contact
// rows, before group 5000 and before group 2000 follow from the rows
// written.
TEST_F(FamilySummaryTest, QuebecBudgetByContactRows) {
  struct Case {
    int rows;          // contact rows written
    int afterContact;  // clamp((7 - rows) / 3, 1, 4) while the budget is above 0
    int before5000;    // max(rest / 2, 1) while the rest is above 0
    int before2000;    // 1 while the rest is above 0
  };
  // 0 rows: 7 -> 2 groups, 5 -> 2 groups, 3 -> 1.  3 rows: 4 -> 1, 3 -> 1,
  // 2 -> 1.  6 rows: 1 -> 1, 0 -> none.  7 rows: 0 -> none.
  const Case cases[] = {{0, 2, 2, 1}, {3, 1, 1, 1}, {6, 1, 0, 0}, {7, 0, 0, 0}};
  static const int kTexts[] = {kIdTextCity, kIdTextPostCode, kIdTextCountry, kIdTextPhone, 7, kIdTextFax, 28, 10};
  for (const Case& c : cases) {
    ClearOutputSlots();
    ResetPersonSlot(0);
    PersonSlots[0].clientNumber = outputtest::kClient;
    PersonSlots[0].QuebecReturn = 1;
    for (int i = 0; i < c.rows; ++i) PersonSlots[0].IdTexts[kTexts[i]] = "x";
    Current(0);
    const std::vector<DecodedRecord> records = Run();
    std::vector<uint16_t> expected = {1001};
    expected.insert(expected.end(), c.afterContact, kEmpty);
    expected.insert(expected.end(), {3001, 3002, 4002});
    expected.insert(expected.end(), c.before5000, kEmpty);
    expected.insert(expected.end(), {5000, 6000});
    expected.insert(expected.end(), c.before2000, kEmpty);
    expected.push_back(2000);
    EXPECT_EQ(Groups(records, "E01"), expected) << c.rows;
  }
}

// A couple where only the spouse files in Quebec, on the applicant's page.
TEST_F(FamilySummaryTest, CoupleWithOnlyTheSpouseInQuebec) {
  CoupleFlag = 1;
  PersonSlots[1].QuebecReturn = 1;
  Name(0, "Ann Lee");
  Name(1, "Bob Roy");
  // The applicant's mailing province is outside the list (13): the row is
  // written for the spouse's text only.
  PersonSlots[0].IdNumbers[kIdValueProvince] = 13;
  PersonSlots[1].IdNumbers[kIdValueProvince] = 1;
  R(0)[kLine150TotalIncome] = 3000000;
  R(1)[kLine150TotalIncome] = 2000000;
  R(0)[kQueLine199TotalIncome] = 999900;  // not shown: no Quebec return
  R(1)[kQueLine199TotalIncome] = 2100000;
  // Shown for both persons, filer or not.
  R(0)[kResQueFamilyAmount] = 1500;
  R(1)[kResQueFamilyAmount] = 2500;
  // Group 2000 field 9: the applicant's line 483 alone (no Quebec return)
  // 300.00; the spouse's TP-1 479 - 478 (500.00 - 0) + line 483 (-100.00).
  R(0)[kQueLine479BalanceOwing] = 70000;
  R(0)[kLine483RefundBalanceOwing] = 30000;
  R(1)[kQueLine479BalanceOwing] = 50000;
  R(1)[kLine483RefundBalanceOwing] = -10000;
  // Combined marginal rate of the applicant (slot 0): Quebec 60% + federal
  // 50% above 1: "100.0%"; the spouse's: 0.0%.
  R(0)[kResQueBracketRatePercent] = 60;
  R(0)[kResFedBracketRatePercent] = 50;
  Current(0);

  std::vector<DecodedRecord> records = Run();
  std::vector<uint16_t> groups = Groups(records, "E01");
  EXPECT_EQ(groups.front(), 1001);  // no empty groups after field 350 with Q
  for (uint16_t g : {3002, 4002, 5000, 6000, 2000}) EXPECT_NE(std::find(groups.begin(), groups.end(), g), groups.end()) << g;
  for (uint16_t g : {3000, 4000}) EXPECT_EQ(std::find(groups.begin(), groups.end(), g), groups.end()) << g;

  const Group id = GroupOf(records, 1001);
  EXPECT_EQ(id.Text(51), "Bob Roy");
  bool province = false;
  for (size_t i = 0; i + 1 < id.ordered.size(); ++i) {
    if (id.ordered[i] != std::make_pair(uint16_t{1001}, std::string("60"))) continue;
    province = true;
    EXPECT_EQ(id.ordered[i + 1], std::make_pair(uint16_t{57}, std::string("~E1/1")));
  }
  EXPECT_TRUE(province);

  const Group fed = GroupOf(records, 3002);
  EXPECT_EQ(fed.At(10), 3000000);
  EXPECT_EQ(fed.At(60), 2000000);
  EXPECT_EQ(fed.At(110), 5000000);
  const Group que = GroupOf(records, 5000);
  EXPECT_FALSE(que.Has(25));
  EXPECT_EQ(que.At(75), 2100000);
  EXPECT_EQ(que.At(125), 2100000);
  const Group que2 = GroupOf(records, 6000);
  EXPECT_EQ(que2.At(36), 1500);
  EXPECT_EQ(que2.At(86), 2500);
  EXPECT_EQ(que2.At(136), 4000);
  const Group both = GroupOf(records, 2000);
  EXPECT_EQ(both.At(9), 30000);
  EXPECT_EQ(both.At(59), 40000);
  EXPECT_EQ(both.At(109), 70000);
  EXPECT_EQ(both.Text(46), "100.0%");
  EXPECT_EQ(both.Text(96), "0.0%");
  EXPECT_EQ(ReturnJurisdiction, 0);

  // On the spouse's page the combined marginal rate still goes by slot:
  // field 46 is the applicant's.
  Current(1);
  records = Run();
  const Group spouse = GroupOf(records, 2000);
  EXPECT_EQ(spouse.At(9), 40000);
  EXPECT_EQ(spouse.Text(46), "100.0%");
  EXPECT_EQ(spouse.Text(96), "0.0%");
  EXPECT_EQ(GroupOf(records, 5000).At(25), 2100000);
  EXPECT_EQ(CurrentPerson, 1);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

}  // namespace

// The address row shows the first line of apartment "-" street " " box
// flowed 60 wide into 4 lines and trimmed at its end: the same text as a
// cTextLines gives for each case, around the line's width and the blanks
// that start a line or end the text.
TEST_F(FamilySummaryTest, AddressRowIsTheFirstFlowedLine) {
  struct Case {
    std::string apartment, street, box;
  };
  const std::string w59(59, 'a'), w60(60, 'b'), w61(61, 'c');
  const Case cases[] = {
      {"12", "3 Main St", "RR 2"},  {"", "3 Main St", ""},      {"", "", ""},          {"  ", "  ", "  "},
      {"", "  Main St  ", "   "},    {"", w59, ""},              {"", w59, "x"},        {"", w60, ""},
      {"", w60, "   "},            {"", w60 + " ", "x"},       {"", w60, "  x"},      {"", w61, ""},
      {"", w59 + "  ", "   "},     {"", std::string(300, 'd'), "e"}, {"7", w59, ""}, {"", std::string(58, 'f') + " ", ""},
      {"", " " + w60, ""},         {"", w60 + std::string(250, ' ') + "z", ""}};
  for (const Case& c : cases) {
    cTextLines lines(60, 4);
    lines.Append(c.apartment.c_str(), 0, ' ');
    if (!c.apartment.empty()) lines.Append("-", 0, ' ');
    lines.Append(c.street.c_str(), 0, ' ');
    lines.Append(" ", 0, ' ');
    lines.Append(c.box.c_str(), 0, ' ');
    lines.TrimEnd();
    const std::string expected = lines.FirstLine();

    ClearOutputSlots();
    ResetPersonSlot(0);
    PersonSlots[0].clientNumber = outputtest::kClient;
    PersonSlots[0].IdTexts[kIdTextApartment] = c.apartment.c_str();
    PersonSlots[0].IdTexts[kIdTextStreet] = c.street.c_str();
    PersonSlots[0].IdTexts[kIdTextPoBox] = c.box.c_str();
    Current(0);
    const Group id = GroupOf(Run(), 1001);
    std::string shown = "(no row)";
    for (size_t i = 0; i + 1 < id.ordered.size(); ++i)
      if (id.ordered[i] == std::make_pair(uint16_t{1001}, std::string("58"))) shown = id.ordered[i + 1].second;
    EXPECT_EQ(shown, expected.empty() ? "(no row)" : expected)
        << "[" << c.apartment << "|" << c.street << "|" << c.box << "]";
  }
}
