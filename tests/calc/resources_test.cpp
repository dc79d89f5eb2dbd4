// Resource deductions: the pools of section 98 and the flow-through share
// slips of section 92, loaded through the real input loading.  Expected
// amounts are computed by hand: pool rates 100 % (kind 1), 30 % (kind 2),
// 10 % (kinds 3 and 4), 100 % (kinds 5 to 7, 10 and 11); the federal
// resource allowance is 25 % of 65 % of the resource profits (2005); the
// Quebec additional deductions take 25 %, 10.42 %, 20.83 % and 50 %.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/resources.h"
#include "calc/rounds.h"
#include "common/memfile.h"
#include "federal/linesources.h"
#include "investments/history.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr uint16_t kProvResidence = 703;
constexpr uint16_t kResourcePool = 12522;
constexpr uint16_t kAdjustment = 12523;
constexpr uint16_t kDeduction = 12524;
constexpr uint16_t kForeignIncome = 13346;
constexpr uint16_t kSlipKind = 12461;
constexpr uint16_t kResourceAdd = 12526;
constexpr uint16_t kRenunciation = 14664;
constexpr uint16_t kRenunciationDate = 14832;
constexpr uint16_t kResourceProfit = 13198;
constexpr uint16_t kExchange = 13227;
constexpr uint16_t kItcInvest = 12452;

const std::string kOntario = StreamItem(kProvResidence, "6");
const std::string kQuebec = StreamItem(kProvResidence, "1");

// A pool of section 98: its opening and kind ("10000.00 2"), then items.
std::string Pool(const std::string& openingAndKind, const std::string& items = "") {
  return SectionInstance(98, StreamItem(kResourcePool, openingAndKind) + items);
}
std::string Slip(int kind, const std::string& items) {
  return SectionInstance(92, StreamItem(kSlipKind, std::to_string(kind)) + items);
}

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    OutputMode = kModePrint;
    QuitFlag = 0;
    ReturnJurisdiction = 0;
    testsupport::ResetForSectionLoad();
    for (auto& table : RoundCarryTable)
      for (auto& entry : table) entry[kCarryPrevious] = entry[kCarryCurrent] = 0;
    SelectHistBuffer(0);
  }
  void TearDown() override {
    testsupport::ReleaseSectionLoad();
    ReturnJurisdiction = 0;
  }
  static PersonRecord& Load(const std::string& items) {
    PersonRecord& p = testsupport::LoadApplicantSections(items);
    SelectPerson(0);
    return p;
  }
  // The line-source records of slot 0 by (jurisdiction, line).
  static std::map<std::pair<uint32_t, uint32_t>, int64_t> Sources() {
    std::map<std::pair<uint32_t, uint32_t>, int64_t> sources;
    for (const LineSource* s = NextLineSource(0, 1); s; s = NextLineSource(0, 2))
      sources[{s->jurisdiction, s->line}] += s->jurisdiction == 0 ? s->amount1 : s->amount2;
    return sources;
  }
  // The next-year history of slot 0 as bytes.
  static std::string History() {
    cMemFile* f = HistBuffer(0, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
  // The print records the person's queue holds: page codes, and amounts and
  // codes by "group:field".
  struct Page {
    std::vector<std::string> pages;
    std::map<std::string, int64_t> amounts;
    std::map<std::string, std::string> texts;
  };
  static Page Printed(const PersonRecord& p) {
    Page page;
    if (p.printQueueSlot < 0) return page;
    const OutputSlot& s = OutputSlots[p.printQueueSlot];
    if (!s.buffer || s.writePosition <= kFirstHeaderRoom) return page;
    std::string error;
    uint16_t group = 0;
    for (const auto& r : testsupport::DecodeRecords(s.buffer + kFirstHeaderRoom, s.writePosition - kFirstHeaderRoom,
                                                    &error)) {
      const std::string key = std::to_string(group) + ":" + std::to_string(r.field);
      if (r.tag == kTagPageStart) page.pages.push_back(r.page);
      if (r.tag == kTagGroupStart) group = r.number;
      if (r.tag == kTagGroupEnd) group = 0;
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) page.amounts[key] = r.amount;
      if (r.tag == kTagText || r.tag == kTagCode) page.texts[key] = r.text;
      if (r.tag == kTagCoded || r.tag == kTagCoded2) page.amounts[key] = r.code;
    }
    EXPECT_EQ(error, "");
    return page;
  }
};

// The federal side of single pools: deduction by the pool's rate or as
// claimed, income inclusion of a pool driven below 0, kinds not computed.
TEST_F(Resources, FederalPools) {
  const struct {
    const char* what;
    std::string items;
    int64_t line224, inclusions, negativeClasses, source130;
  } cases[] = {
      // 10,000.00 x 30 % = 3,000.00; closing 7,000.00 (see the history test).
      {"kind 2 at its rate", Pool("10000.00 2"), 3'000'00, 0, 0, 0},
      // 1,000.00 less an adjustment of 1,500.00: balance -500.00, included
      // in income; nothing to deduct.
      {"kind 1 below zero", Pool("1000.00 1", StreamItem(kAdjustment, "-1500.00 1")), 0, 500'00, -500'00, 500'00},
      // Kind 3 adjustments reduce by their size: 1,000.00 - 1,500.00.
      {"kind 1 below zero by a kind 3 adjustment", Pool("1000.00 1", StreamItem(kAdjustment, "1500.00 3")), 0, 500'00,
       -500'00, 500'00},
      // A claim above the balance is taken as claimed (the closing is 0).
      {"claim above the balance", Pool("1000.00 2", StreamItem(kDeduction, "4000.00")), 4'000'00, 0, 0, 0},
      // A negative claim claims nothing.
      {"negative claim", Pool("1000.00 2", StreamItem(kDeduction, "-100.00")), 0, 0, 0, 0},
      // Kind 4: 10 % of 10,000.00 = 1,000.00, limited to the foreign
      // resource income of 500.00.
      {"kind 4 limited by its income", Pool("10000.00 4", StreamItem(kForeignIncome, "500.00 1")), 500'00, 0, 0, 0},
      // A foreign resource loss gives no deduction, not a negative one.
      {"kind 4 with a foreign loss", Pool("10000.00 4", StreamItem(kForeignIncome, "-500.00 2")), 0, 0, 0, 0},
      // Kind 12 is read but not computed; kind 30 is no pool.
      {"kinds not computed", Pool("5000.00 12") + Pool("5000.00 30"), 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PersonRecord& p = Load(kOntario + c.items);
    CalcResourceDeductions(1, 0, 0, 0, 0);
    EXPECT_EQ(p.results[kLine224ResourceDeductions], c.line224);
    EXPECT_EQ(p.results[kResCnil6811Source], c.inclusions);
    EXPECT_EQ(p.results[kResResourceNegativeClasses], c.negativeClasses);
    const auto sources = Sources();
    const auto line130 = sources.find({0u, 130u});
    EXPECT_EQ(line130 == sources.end() ? 0 : line130->second, c.source130);
    EXPECT_EQ(ReturnJurisdiction, 0);
    TearDown();
  }
}

// The federal classes: a negative class 3 reduces class 2; the credits
// reduce class 1, and the slips' credits less the carried credit go to
// result 477.
TEST_F(Resources, ClassesAndCredits) {
  const struct {
    const char* what;
    std::string items;
    int64_t line224, credits;
  } cases[] = {
      // Class 3: 0.00 less a negative adjustment of 300.00 = -300.00, moved
      // into class 2: (1,000.00 - 300.00) x 30 % = 210.00.
      {"negative class 3", Pool("1000.00 2") + Pool("0.00 3", StreamItem(kAdjustment, "-300.00 1")), 210'00, 0},
      // Class 1: 1,000.00 renounced less the carried credit of 100.00 =
      // 900.00 at 100 %; credits 150.00 - 100.00 = 50.00.
      {"carried credit",
       SectionInstance(76, StreamItem(14352, "100.00 3")) +
           Slip(5, StreamItem(kResourceAdd, "1000.00 1") + StreamItem(kItcInvest, "150.00 15")),
       900'00, 50'00},
      // Companion 15 counts once in class 1: 2,000.00 at 100 %; the federal
      // Renunciation of companion 2 adds 500.00 to class 2 (150.00).
      {"renounced expenses",
       Slip(4, StreamItem(kResourceAdd, "2000.00 15") + StreamItem(kRenunciation, "500.00 2")), 2'150'00, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PersonRecord& p = Load(kOntario + c.items);
    CalcResourceDeductions(1, 0, 0, 0, 0);
    EXPECT_EQ(p.results[kLine224ResourceDeductions], c.line224);
    EXPECT_EQ(p.results[kResResourceCreditTotalSlips], c.credits);
    TearDown();
  }
}

// The kind-4 foreign resource income of companion 1 lands in results 875
// and 200 (its Quebec amount); pools 5 and 6 go to line 232.
TEST_F(Resources, ForeignIncomeAndOtherPools) {
  PersonRecord& p = Load(kQuebec + Pool("10000.00 4", ItemWithQuebec(kForeignIncome, "500.00 1", "400.00")) +
                         Pool("200.00 5") + Pool("300.00 7"));
  CalcResourceDeductions(1, 0, 0, 0, 0);
  EXPECT_EQ(p.results[kResForeignResourceIncomeFirstAmount], 500'00);
  EXPECT_EQ(p.results[kResForeignResourceIncomeSecondAmount], 400'00);
  // Pools 5 and 7 at 100 %: 200.00 + 300.00; the line-232 source is pools 5
  // and 6 only.
  EXPECT_EQ(p.results[kResResourcePools5To7], 500'00);
  EXPECT_EQ((Sources()[{0u, 232u}]), 200'00);
  // Quebec: pool 4 limited to its Quebec income of 400.00 (10 % of 10,000.00
  // is 1,000.00) and pool 7's 300.00 on TP-1 line 241; pool 5 to result 950.
  EXPECT_EQ(p.results[kQueLine241ResourceDeductions], 700'00);
  EXPECT_EQ(p.results[kResQueResourcePools56], 200'00);
  // Form 39000 line 124 takes the deductions outside line 241 only: pool
  // 5's 200.00, not pool 7's.
  EXPECT_EQ(p.results[kResQueMinTaxSrc127B], 200'00);
}

// The resource profits of every slip at the slip's rate: an exchange rate
// of 0 counts as absent, US slips take the person's US dollar rate.
TEST_F(Resources, ResourceAllowance) {
  PersonRecord& p = Load(kOntario + Slip(3, StreamItem(kResourceProfit, "10000.00") + StreamItem(kExchange, "0")) +
                         Slip(12, StreamItem(kResourceProfit, "1000.00") + StreamItem(kExchange, "5")));
  p.UsConversionFactor = 1.2;
  CalcResourceDeductions(1, 0, 0, 0, 0);
  // (10,000.00 + 1,000.00 x 1.2) x 65 % x 25 % = 11,200.00 x 0.1625.
  EXPECT_EQ(p.results[kLine224ResourceDeductions], 1'820'00);
  EXPECT_EQ((Sources()[{0u, 224u}]), 1'820'00);
}

// A Quebec renunciation counts from 12 March 2005; the federal one always.
// The Quebec calculation for the net income adds no opening balance.
TEST_F(Resources, QuebecRenunciationCutOff) {
  const struct {
    const char* date;
    int64_t line241, queCalculate;
  } cases[] = {
      // Pool 1 opening 5,000.00 only.
      {"11-03-2005", 5'000'00, 0},
      // 5,000.00 + 1,000.00 renounced at 100 %; without the opening
      // 1,000.00.
      {"12-03-2005", 6'000'00, 1'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    SetUp();
    PersonRecord& p = Load(kQuebec + Pool("5000.00 1") +
                           Slip(4, StreamItem(kRenunciationDate, c.date) + StreamItem(kRenunciation, "1000.00 1")));
    CalcResourceDeductions(1, 0, 0, 0, 0);
    EXPECT_EQ(p.results[kQueLine241ResourceDeductions], c.line241);
    // Federal: 5,000.00 + the renounced 1,000.00 at 100 %, whatever the date.
    EXPECT_EQ(p.results[kLine224ResourceDeductions], 6'000'00);
    CalcResourceDeductions(0, 0, 0, 0, 1);
    EXPECT_EQ(p.results[kResQueResourceDeductions], c.queCalculate);
    TearDown();
  }
}

// The Quebec additional deductions for exploration, carried by pool 11.
TEST_F(Resources, QuebecAdditionalDeductions) {
  PersonRecord& p =
      Load(kQuebec + Slip(4, StreamItem(kResourceAdd, "1000.00 10") + StreamItem(kResourceAdd, "400.00 12") +
                                 StreamItem(kResourceAdd, "2000.00 21") + StreamItem(kResourceAdd, "600.00 22") +
                                 StreamItem(kResourceAdd, "300.00 27")));
  CalcResourceDeductions(1, 0, 0, 0, 0);
  // First: 25 % x 1,000.00 + 10.42 % x 2,000.00 = 250.00 + 208.40 = 458.40.
  // Second: 20.83 % x min(600.00, 2,000.00) = 124.98, 50 % x 300.00 =
  // 150.00, 25 % x min(400.00, 1,000.00) = 100.00: 374.98.  Pool 11 at
  // 100 %: 833.38.
  EXPECT_EQ(p.results[kResQueAdditionalResourceDeduction], 833'38);
  // Pool 10: 1,000.00 and the kind-21 2,000.00 at 100 %.
  EXPECT_EQ(p.results[kResQueResourcePool10Deduction], 3'000'00);
  // Form 39000 line 124: pool 10's deduction, without the additional
  // deductions of pool 11.
  EXPECT_EQ(p.results[kResQueMinTaxSrc127B], 3'000'00);
  EXPECT_EQ(p.QueResourceAddDeductionCount, 1);
  EXPECT_EQ(p.results[kQueLine241ResourceDeductions], 0);
}

// A Quebec pool below 0 is included in income with code 11 of list 2.
TEST_F(Resources, QuebecInclusionCode) {
  PersonRecord& p = Load(kQuebec + Pool("1000.00 2", ItemWithQuebec(kAdjustment, "0.00 1", "-1200.00")));
  CalcResourceDeductions(1, 0, 0, 0, 0);
  EXPECT_EQ(p.results[kResQueResourceIncomeInclusions], 200'00);
  EXPECT_EQ((Sources()[{1u, 154u}]), 200'00);
  bool coded = false;
  for (uint8_t c : p.codeLists[2].codes) coded = coded || c == 11;
  EXPECT_TRUE(coded);
  // Federal: 30 % of 1,000.00.
  EXPECT_EQ(p.results[kLine224ResourceDeductions], 300'00);
}

// The line-detail call: one history group per pool with a closing balance,
// federal and Quebec, and the per-pool detail of the statement.
TEST_F(Resources, LineDetailHistoryAndPools) {
  PersonRecord& p = Load(kQuebec + Pool("10000.00 2", StreamItem(9951, "8000.00")) + Pool("1000.00 3") +
                         Pool("2000.00 5") + Pool("500.00 12"));
  CalcResourceDeductions(0, 1, 0, 0, 0);
  // Kind 2: 10,000.00 - 3,000.00 = 7,000.00; Quebec 8,000.00 - 2,400.00 =
  // 5,600.00.  Kind 3: 1,000.00 - 100.00 = 900.00 on both sides, so no
  // Quebec entry of its own.  Kind 5 closes at 0; kind 12 is not carried.
  const std::string expected = StreamItem(9998, "98") + StreamItem(kResourcePool, "7000.00^ 2") +
                               StreamItem(9951, "5600.00^") + StreamItem(9999, "\x7F") + StreamItem(9998, "98") +
                               StreamItem(kResourcePool, "900.00^ 3") + StreamItem(9999, "\x7F");
  EXPECT_EQ(History(), expected);
  const Page page = Printed(p);
  EXPECT_EQ(page.pages, std::vector<std::string>{"S45"});
  EXPECT_EQ(page.amounts.at("1003:991"), 100'00);  // the last pool shown: kind 3
  EXPECT_EQ(page.amounts.at("1003:992"), 100'00);
  EXPECT_EQ(p.results[kLine224ResourceDeductions], 0);  // nothing added outside the calculation
}

// Page "S89": the slip, the credits and the classes; none without slips
// and without a federal deduction.
TEST_F(Resources, PageS89) {
  PersonRecord& p = Load(kOntario + Slip(4, StreamItem(12458, "Mines Nord") + StreamItem(kResourceAdd, "1000.00 1") +
                                              StreamItem(kItcInvest, "150.00 15")));
  CalcResourceDeductions(1, 0, 0, 0, 0);
  EXPECT_EQ(p.results[kResResourceCreditTotalSlips], 150'00);  // 150.00 less no carried credit
  CalcResourceDeductions(0, 0, 0, 1, 0);
  const Page page = Printed(p);
  EXPECT_EQ(page.pages, std::vector<std::string>{"S89"});
  EXPECT_EQ(p.ResourcePageS89Count, 1);
  EXPECT_EQ(page.texts.at("1000:101"), "Mines Nord");
  EXPECT_EQ(page.amounts.at("1000:102"), 1'000'00);
  EXPECT_EQ(page.amounts.at("6000:701"), 150'00);
  EXPECT_EQ(page.amounts.at("6000:703"), 150'00);
  EXPECT_EQ(page.amounts.at("7000:10001"), 1'000'00);  // class 1 at 100 %

  SetUp();
  PersonRecord& none = Load(kOntario + Pool("500.00 12"));
  CalcResourceDeductions(0, 0, 0, 1, 0);
  EXPECT_TRUE(Printed(none).pages.empty());
  EXPECT_EQ(none.ResourcePageS89Count, 0);
}

}  // namespace
