// The pages of the provincial tuition schedule and of the amounts
// transferred from the spouse.  Amounts by hand from the 2005 Ontario
// figures (monthly education amount 441.00, tuition transfer cap 5,667.00,
// basic amount 8,196.00, age amount 4,002.00).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provcredits.h"
#include "provincial/provforms.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr int32_t kOntario = 6;

std::string Section(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "");
}

// The amounts of each page written, by page code and field.
struct PagesWritten {
  std::vector<std::string> pages;
  std::map<std::string, std::map<uint16_t, int64_t>> fields;
};
PagesWritten Read(const std::string& bytes) {
  PagesWritten w;
  std::string error;
  std::string page = "-";  // the form lines written without a page
  for (const auto& rec : testsupport::DecodeRecords(bytes, &error)) {
    if (rec.tag == kTagPageStart) {
      page = rec.page;
      w.pages.push_back(page);
    }
    if (rec.tag == kTagAmount32 || rec.tag == kTagAmount64) w.fields[page][rec.field] = rec.amount;
  }
  EXPECT_EQ(error, "");
  return w;
}

class ProvCreditPages : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    for (PersonRecord& p : PersonSlots) {
      p.IdNumbers[kIdValueProvResidence] = kOntario;
      p.ProrationFactor1 = 1.0;
      p.ProrationFactor2 = 1.0;
      p.age = 40;
    }
    ASSERT_GE(OpenQueue(), 0);
  }
  // Client data of slot 0 with the sections given.
  void Give(const std::string& items, std::initializer_list<int> sections) {
    data_ = StreamItem(100, "1") + items;
    FamilyTable[0].stream = data_.data();
    FamilyTable[0].streamSize = static_cast<uint32_t>(data_.size() + 1);
    for (int s : sections) PersonSlots[0].sectionCounts[s] = 1;
  }
  std::string data_;
};

TEST_F(ProvCreditPages, TuitionPageOnlyWithAmounts) {
  int64_t* r = CurResults;
  r[kResProvTuitionTransferLimit] = kNotComputed;
  // Nothing entered: no page at all.
  Give("", {});
  EXPECT_EQ(Written([] { CalcProvTuition(kOntario, 1, 0x001); }), "");

  // 4,000 of fees and 8 months: 7,528 current, room 2,000 claimed, cap
  // 5,667, 3,667 transferable, 5,528 carried forward.
  Give(Section(11, StreamItem(13103, "4000.00 U") + StreamItem(16001, "8 1")), {11});
  r[kLine400] = 20'000'00;
  r[kResBaseProvCredits] = 18'000'00;
  CalcProvTuition(kOntario, 1, 0);
  const PagesWritten w = Read(Written([] { CalcProvTuition(kOntario, 1, 0x001); }));
  ASSERT_EQ(w.pages, std::vector<std::string>{"P78"});
  auto f = w.fields.at("P78");
  EXPECT_EQ(f[5914], 4'000'00);
  EXPECT_EQ(f[5918], 3'528'00);
  EXPECT_EQ(f[5], 7'528'00);
  EXPECT_EQ(f[9], 2'000'00);
  EXPECT_EQ(f[13], 2'000'00);
  EXPECT_EQ(f[14], 5'667'00);
  EXPECT_EQ(f[16], 3'667'00);
  EXPECT_EQ(f[21], 5'528'00);

  // The multi-jurisdiction layout of the residence province prints the
  // province's own page.
  EXPECT_EQ(Read(Written([] { CalcProvTuition(kOntario, 1, 0x400); })).pages, std::vector<std::string>{"P78"});
  // Another province's layout goes on SE5.
  EXPECT_EQ(Read(Written([] { CalcProvTuition(8, 1, 0x400); })).pages, std::vector<std::string>{"SE5"});
}

TEST_F(ProvCreditPages, SpouseTransferFilesLine5912OfZeroAsOneDollar) {
  // The spouse's basic credits 20,000 cover the taxable income 15,000: line
  // 5912 is 0 and the spouse's 4,000 of age amount is transferred whole.
  Give(Section(3, StreamItem(12508, "1") + StreamItem(12410, "10-05-1935") + StreamItem(14768, "4000.00") +
                      StreamItem(14772, "20000.00") + StreamItem(14608, "15000.00")),
       {3});
  CurResults[kResProvCreditRoom] = 1'000'00;
  CalcProvSpouseTransfer(kOntario, 0);
  ASSERT_EQ(CurResults[kResProvSpouseTransfer], 4'000'00);
  const PagesWritten efile = Read(Written([] { CalcProvSpouseTransfer(kOntario, 0x008); }));
  EXPECT_TRUE(efile.pages.empty());
  EXPECT_EQ(efile.fields.at("-").at(5902), 4'000'00);
  EXPECT_EQ(efile.fields.at("-").at(5912), 1'00);
  // The e-file lines alone leave the key area's marker as it was.
  EXPECT_EQ(KeyWord(CurrentRecord().keyArea, kKeyProvFormsMarker), 0);
  // Printed, line 5912 shows as it is; the schedule with an amount sets the
  // marker that brings the federal spouse-transfer page.
  const PagesWritten print = Read(Written([] { CalcProvSpouseTransfer(kOntario, 0x001); }));
  ASSERT_EQ(print.pages, std::vector<std::string>{"P31"});
  EXPECT_EQ(print.fields.at("P31").at(5912), 0);
  EXPECT_EQ(print.fields.at("P31").at(9), 4'000'00);
  EXPECT_EQ(KeyWord(CurrentRecord().keyArea, kKeyProvFormsMarker), 1);
}

TEST_F(ProvCreditPages, CoupleSchedulePageWithoutTransferDependsOnTheMargin) {
  // The spouse (slot 1) is 70 with 10,000 of net income: 4,002 of age
  // amount, basic credits 8,196.  Taxable income 14,198.00 puts line 5912
  // at 6,002.00, exactly 2,000.00 above the total: no page; 14,197.99
  // leaves 1,999.99 and the page is written with nothing transferred.
  CoupleFlag = 1;
  PersonRecord& spouse = PersonSlots[1];
  spouse.age = 70;
  spouse.results[kLine236NetIncome] = 10'000'00;
  struct {
    int64_t taxable;
    bool page;
  } const cases[] = {{14'198'00, false}, {14'197'99, true}};
  for (const auto& c : cases) {
    spouse.results[kLine400] = c.taxable;
    CurResults[kResProvSpouseTransfer] = 0;
    const PagesWritten w = Read(Written([] { CalcProvSpouseTransfer(kOntario, 0x001); }));
    EXPECT_EQ(!w.pages.empty(), c.page) << c.taxable;
    EXPECT_EQ(CurrentPerson, 0);
    // A page with nothing transferred (mark 1) does not set the marker.
    EXPECT_EQ(KeyWord(CurrentRecord().keyArea, kKeyProvFormsMarker), 0) << c.taxable;
  }
}

TEST_F(ProvCreditPages, ACouplesCreditPassReadsTheOtherPersonsOverrideAndEndsOnTheCurrentPerson) {
  // Both spouses claim the 6,960.00 spouse amount and slot 1 has the larger
  // net income, so it keeps the amount unless its own replacing override
  // of line 5812 sets it to 0: slot 0 then keeps it.  The pass reads slot
  // 1's override while slot 0 is selected, and whatever output slot was
  // current before, the current person and its print queue are selected
  // after it.
  CoupleFlag = 1;
  SelectPerson(1);
  ASSERT_GE(OpenQueue(), 0);
  SelectPerson(0);
  for (int32_t s = 0; s < 2; ++s) {
    PersonSlots[s].coupleCategory = 2;
    PersonSlots[s].results[kResNetIncomeFloored0] = s == 0 ? 30'000'00 : 50'000'00;
  }
  struct {
    const char* name;
    std::string spouseItems;
    uint32_t flags;
    int64_t kept;
  } const cases[] = {
      {"no override", "", 0, 0},
      {"spouse's override to 0", StreamItem(14208, "0.00 57812"), 0, 6'960'00},
      {"spouse's override to 0, worksheet", StreamItem(14208, "0.00 57812"), 0x001, 6'960'00},
  };
  for (const auto& c : cases) {
    Give("", {});
    std::string spouseData = StreamItem(100, "1") + c.spouseItems;
    FamilyTable[1].stream = spouseData.data();
    FamilyTable[1].streamSize = static_cast<uint32_t>(spouseData.size() + 1);
    SetupLineOV(0, 1);
    SetupLineOV(1, 1);
    SelectOutputSlot(PersonSlots[1].printQueueSlot);
    int64_t line6150 = 0;
    CalcProvCredits(kOntario, &line6150, c.flags);
    EXPECT_EQ(PersonSlots[0].results[kResProvSpouseAmount], c.kept) << c.name;
    EXPECT_EQ(CalcProvSpouseAmount(kOntario, 0), c.kept) << c.name;
    EXPECT_EQ(CurrentPerson, 0) << c.name;
    EXPECT_EQ(CurResults, PersonSlots[0].results) << c.name;
    EXPECT_EQ(CurrentOutputSlot, PersonSlots[0].printQueueSlot) << c.name;
    SetupLineOV(0, 0);
    SetupLineOV(1, 0);
  }
  FamilyTable[1].stream = nullptr;
}

}  // namespace
