// The Quebec employment expenses forms: TP-59 (page "A34", elements "X")
// and TP-78 (page "AA4", elements "Q") written from the figures of a Quebec
// pass, and the employer's certificate read from section 94.
//
// The pass's figures are set by hand; every expectation is worked out from
// them below (six percent: 0.06 of the income base with the 750.00 ceiling).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personkey.h"
#include "output/efile/x12segment.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/employment/emplexpenses.h"
#include "tests/statements/recording_writer.h"
#include "tests/support/section_load.h"

using testsupport::SectionInstance;
using testsupport::StreamItem;

namespace {

// The recording writer, also keeping pages, groups, marks, segments, TIA
// numbers and the TIA prefix in force at each write.
class FormRecorder : public statementtest::RecordingWriter {
 public:
  void BeginPage(const char code[3], uint8_t instance1, uint8_t) override {
    log.push_back({'P', 0, instance1, std::string(code, 3)});
  }
  void BeginGroup(uint32_t group) override { log.push_back({'G', static_cast<uint16_t>(group), 0, ""}); }
  void EndGroup(uint32_t group) override { log.push_back({'E', static_cast<uint16_t>(group), 0, ""}); }
  int64_t PutAmount(uint16_t field, int64_t amount) override {
    log.push_back({'A', field, amount, Prefix()});
    return amount;
  }
  int32_t PutInt(uint16_t field, int32_t value) override {
    log.push_back({'I', field, value, Prefix()});
    return value;
  }
  void PutMark(uint16_t field) override { log.push_back({'M', field, 0, ""}); }
  void PutDouble(uint16_t field, double value) override {
    char text[kDecimalTextSize];
    if (FormatDecimalText(value, text, sizeof text)) log.push_back({'T', field, 0, text});
  }
  uintptr_t SetState(uintptr_t state) override {
    const uintptr_t before = state_;
    state_ = state;
    return before;
  }
  uintptr_t GetState() override { return state_; }
  // The segment as the composer makes it (element guard included).
  int32_t WriteSegment(int32_t segment, const char* const* elements, uint32_t count) override {
    std::string text;
    if (!ComposeX12Segment(segment, elements, count, &text)) return 1;
    log.push_back({'S', 0, 0, text});
    return 0;
  }
  bool WriteTiaText(const char* code, const char* text, uint32_t size) override {
    log.push_back({'D', 0, size, Prefix() + code + ":" + std::string(text).substr(0, size ? size - 1 : 0)});
    return true;
  }
  int64_t WriteTiaNumber(const char* code, int64_t value, const char* extra) override {
    log.push_back({'N', 0, value, Prefix() + code + (extra ? std::string("/") + extra : "")});
    return value;
  }
  int64_t WriteTiaNonZero(const char* code, int64_t value, const char* extra) override {
    return value == 0 ? 0 : WriteTiaNumber(code, value, extra);
  }

  std::string Prefix() const { return state_ ? reinterpret_cast<const char*>(state_) : ""; }

  // E-file: amounts, whole numbers and TIA numbers by their full code.
  std::map<std::string, int64_t> Elements() const {
    std::map<std::string, int64_t> out;
    for (const auto& w : log) {
      if (w.kind == 'A' || w.kind == 'I') out[w.text + std::to_string(w.field)] = w.amount;
      if (w.kind == 'N') out[w.text] = w.amount;
    }
    return out;
  }
  std::vector<std::string> Segments() const {
    std::vector<std::string> out;
    for (const auto& w : log)
      if (w.kind == 'S') out.push_back(w.text);
    return out;
  }

 private:
  uintptr_t state_ = 0;
};

// One printed page: amounts and small numbers by field, marks, texts and
// the group events in order ("G2300", "E2300").
struct Page {
  std::string code;
  int64_t instance = 0;
  std::map<uint16_t, int64_t> amounts;
  std::vector<uint16_t> marks;
  std::map<uint16_t, std::string> texts;
  std::vector<std::string> groups;
  bool Has(uint16_t f) const { return amounts.count(f) != 0; }
  int64_t At(uint16_t f) const { return Has(f) ? amounts.at(f) : -1; }
};

std::vector<Page> PagesOf(const FormRecorder& r) {
  std::vector<Page> pages;
  for (const auto& w : r.log) {
    if (w.kind == 'P') {
      pages.push_back(Page{w.text, w.amount, {}, {}, {}, {}});
      continue;
    }
    if (pages.empty()) continue;
    Page& p = pages.back();
    switch (w.kind) {
      case 'A':
      case 'I': p.amounts.emplace(w.field, w.amount); break;
      case 'M': p.marks.push_back(w.field); break;
      case 'T': p.texts.emplace(w.field, w.text); break;
      case 'G': p.groups.push_back("G" + std::to_string(w.field)); break;
      case 'E': p.groups.push_back("E" + std::to_string(w.field)); break;
      default: break;
    }
  }
  return pages;
}

constexpr int kPrint = 0x01;
constexpr int kFile = 0x08;
constexpr int kQuebecChannel = 2;

class QuebecEmplForms : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override {
    ReturnJurisdiction = 0;
    EmplWork() = EmplExpenseWork{};
    testsupport::ReleaseSectionLoad();
  }

  // Loads the applicant, a Quebec resident, with the items (section 141
  // first), stands on the first section-141 instance in the Quebec view and
  // gives the person's context the recorder; returns a cleared Quebec pass.
  EmplExpenseWork& Load(const std::string& items) {
    PersonRecord& p = testsupport::LoadApplicantSections(StreamItem(703, "1") + items);
    p.QuebecReturn = 1;
    ReturnJurisdiction = 1;
    ctx_ = p.clientCtx;
    EXPECT_NE(ctx_, nullptr);
    slot_ = &rec_;
    if (ctx_) ctx_->writerSlot = &slot_;
    EXPECT_TRUE(GetSection(CurrentPerson, 141, kSectionFirst));
    if (ctx_ && ctx_->document) ctx_->document->Resync();
    EmplExpenseWork& w = EmplWork();
    w = EmplExpenseWork{};
    w.jurisdiction = 1;
    w.instance = 1;
    return w;
  }

  // Reading section 94 selects the person again, which points the
  // context at the person's own writers: the recorder is given back first.
  void Run(int flags, int* kindSixPages = nullptr) {
    rec_.log.clear();
    if (ctx_) ctx_->writerSlot = &slot_;
    WriteQuebecEmplForms(EmplWork(), flags, flags & kFile ? kQuebecChannel : 0, kindSixPages);
  }

  static std::string Statement(const std::string& items = "") {
    return SectionInstance(141, StreamItem(14187, "1") + items);
  }

  FormRecorder rec_;
  cFormWriter* slot_ = nullptr;
  cClientCtx* ctx_ = nullptr;
};

// ---- TP-59 ----

// Commission employee, income base B = 20,000.00.  Home: [53] 1,000.00,
// [16] 200.00, [6] 300.00, own use 25 %: H = 1,500.00, P = 375.00,
// D = 1,125.00; A4 = 100.00; CF = 50.00; WS = 1,125 + 50 - 100 = 1,075.00;
// L4 = 800.00 so W' = 800.00.  Q = 600.00, RX = 400.00: M = 1,800.00,
// M' = min(20,000, 1,800) = 1,800.00; six = 6 % x 20,000 = 1,200.00;
// S6 = min(1,800, 1,200, 750) = 750.00; M' - S6 = 1,050.00.  CL 700.00,
// X 0, AL 0, W 200.00: line 59 = 700 - 600 = 100.00, line 61 =
// 200 - 600 + 1,050 + 700 = 1,350.00 = TOT.
void SetCommissionPass(EmplExpenseWork& w) {
  w.kind = 1;
  w.incomeBase = 20'000'00;
  w.homeTotals[53] = 1'000'00;
  w.homeTotals[16] = 200'00;
  w.homeTotals[6] = 300'00;
  w.homeOwnUse = 0.25;
  w.allowance[4] = 100'00;
  w.home[1].amount[0] = 200'00;
  w.home[1].amount[2] = 275'00;  // the work space above the limit: 1,075 - 800
  w.home[1].amount[4] = 800'00;
  w.quebecBase = 600'00;
  w.restricted = 400'00;
  w.claimBefore = 700'00;
  w.total = 1'350'00;
  CurrentRecord().results[kResQueWorkSpaceCarryForward] = 50'00;
}

TEST_F(QuebecEmplForms, CommissionSixPercentLinesOnPageA34) {
  SetCommissionPass(Load(Statement()));
  Run(kPrint);
  const auto pages = PagesOf(rec_);
  ASSERT_EQ(pages.size(), 1u);
  const Page& a34 = pages[0];
  EXPECT_EQ(a34.code, "A34");
  EXPECT_EQ(a34.instance, 1);
  const std::map<uint16_t, int64_t> expected = {
      {33, 1'000'00}, {34, 200'00},   {35, 300'00},   {37, 250'00},      {38, 50'00},       {39, 75'00},
      {36, 1'500'00}, {40, 375'00},   {41, 1'125'00}, {42, 100'00},      {43, 1'025'00},    {44, 50'00},
      {45, 1'075'00}, {46, 800'00},   {47, 275'00},   {48, 800'00},      {50, 600'00},      {1140, 400'00},
      {1040, 1'000'00}, {52, 1'800'00}, {54, 1'800'00}, {541, 1'800'00}, {551, 20'000'00}, {55, 1'200'00},
      {56, 750'00},   {57, 750'00},   {58, 1'050'00}, {581, 1'050'00},   {59, 100'00},      {60, 200'00},
      {61, 1'350'00}, {520, 1'350'00}, {62, 1'350'00},
      // Common lines: Q on 3 and 5, CL 700.00, W 200.00, 18 = 900.00.
      {3, 600'00},    {5, 600'00},    {7, 600'00},    {9, 600'00},       {15, 700'00},      {16, 200'00},
      {18, 900'00},   {20, 20'000'00},
  };
  for (const auto& [field, amount] : expected) EXPECT_EQ(a34.At(field), amount) << "field " << field;
  // X and AL are 0: their lines are left out.
  for (uint16_t f : {1048, 1011, 51, 8}) EXPECT_FALSE(a34.Has(f)) << "field " << f;
  EXPECT_EQ(KeyWord(CurrentRecord().keyArea, kKeyTp59FormCount), 1);
}

// The same pass filed: the "X" elements of the six-percent group, the
// prefix only while the form is written.
TEST_F(QuebecEmplForms, CommissionSixPercentElementsUnderPrefixX) {
  SetCommissionPass(Load(Statement()));
  CurrentRecord().results[kQueLine207EmploymentDeductions] = 1'350'00;
  Run(kFile);
  const auto e = rec_.Elements();
  const std::map<std::string, int64_t> expected = {
      {"X28A", 1'000'00}, {"X28B", 200'00}, {"X28C", 300'00}, {"X30A", 250'00}, {"X30B", 50'00},
      {"X30C", 75'00},    {"X33", 100'00},  {"X35", 50'00},   {"X37", 800'00},  {"X53", 1'350'00},
      {"X43", 1'200'00},  {"X14", 900'00},  {"X15", 20'000'00},
  };
  for (const auto& [code, amount] : expected) {
    ASSERT_TRUE(e.count(code)) << code;
    EXPECT_EQ(e.at(code), amount) << code;
  }
  for (const auto& w : rec_.log) {
    if (w.kind == 'A' || w.kind == 'N') {
      EXPECT_EQ(w.text.substr(0, 1), "X");
    }
  }
  EXPECT_EQ(rec_.Prefix(), "");
  EXPECT_TRUE(PagesOf(rec_).empty());
}

TEST_F(QuebecEmplForms, NoFiledTp59WithoutLine207) {
  SetCommissionPass(Load(Statement()));
  Run(kFile);
  EXPECT_TRUE(rec_.log.empty());
  Run(kPrint);
  EXPECT_EQ(PagesOf(rec_).size(), 1u);
}

// Kind 2 fills the common lines only; groups 2300 and 2400 are empty.
// Kind 3 with duties 1 (power saw) prints 0 on line 11 while element 5
// still carries category 6 (300.00).  Both have Q = 100.00 and VT_2 50.00.
TEST_F(QuebecEmplForms, KindsWithoutTheCommissionGroups) {
  struct Case {
    int kind, duties;
    bool line11;
  } cases[] = {{2, 0, true}, {3, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EmplExpenseWork& w = Load(Statement());
    w.kind = c.kind;
    w.duties = c.duties;
    w.categoryTotals[6] = 300'00;
    w.quebecBase = 100'00;
    w.vehicle.amount[kVehQuebecOperating] = 50'00;
    Run(kPrint);
    const auto pages = PagesOf(rec_);
    ASSERT_FALSE(pages.empty());  // the power saw adds its TP-78 page
    const Page& p = pages[0];
    EXPECT_EQ(p.code, "A34");
    EXPECT_EQ(p.Has(11), c.line11);
    EXPECT_EQ(p.At(2), 50'00);
    // Line 7 = Q + line 11.
    EXPECT_EQ(p.At(7), c.line11 ? 400'00 : 100'00);
    const std::vector<std::string>& g = p.groups;
    const auto at = std::find(g.begin(), g.end(), "G2300");
    ASSERT_NE(at, g.end());
    ASSERT_GE(g.end() - at, 4);
    EXPECT_EQ(std::vector<std::string>(at, at + 4), (std::vector<std::string>{"G2300", "E2300", "G2400", "E2400"}));
    EXPECT_FALSE(p.Has(20));
    EXPECT_FALSE(p.Has(57));

    CurrentRecord().results[kQueLine207EmploymentDeductions] = 100'00;
    Run(kFile);
    EXPECT_EQ(rec_.Elements()["X5"], 300'00);
    testsupport::ResetForSectionLoad();
  }
}

// Other expenses of a commission employee, filed: the description of the
// first Oth-Exp-Res entry goes to "X25A" guarded and cut to 30 characters;
// a first entry without description leaves out both "X25A" and the "25A"
// text of category 31; without Oth-Exp-Res the category-31 text is filed.
// Element 25 = category 31 (80.00) + the Oth-Exp-Res amounts.
TEST_F(QuebecEmplForms, OtherExpensesDescriptions) {
  const std::string category31 = StreamItem(14191, "80.00 31");
  struct Case {
    const char* name;
    std::string items;
    int64_t other;
    std::vector<std::string> segments;
    std::vector<std::string> texts;
    int64_t element25;
  } cases[] = {
      {"first entry without description",
       StreamItem(14193, "100.00") + StreamItem(14193, "50.00 Parking") + category31, 150'00, {}, {}, 230'00},
      {"described first entry",
       StreamItem(14193, "100.00 Cell*phone:plan for the whole year 2005") + category31,
       100'00,
       {"TIA*X25A**Cell phone plan for the whole"},
       {},
       180'00},
      {"category 31 alone", category31, 0, {}, {"X25A:Frais d'adh\xE9sion, permis"}, 80'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmplExpenseWork& w = Load(Statement(c.items));
    SetCommissionPass(w);
    w.categoryTotals[31] = 80'00;
    w.otherExpRes = c.other;
    CurrentRecord().results[kQueLine207EmploymentDeductions] = 1'00;
    Run(kFile);
    EXPECT_EQ(rec_.Segments(), c.segments);
    EXPECT_EQ(rec_.Descriptions(), c.texts);
    EXPECT_EQ(rec_.Elements()["X25"], c.element25);
    testsupport::ResetForSectionLoad();
  }
}

// Employment dates: a valid one is filed as CCYYMMDD under "XB01"/"XB02"
// before the prefix is set; an impossible date is not filed but printed.
TEST_F(QuebecEmplForms, EmploymentDatesFiledOnlyWhenValid) {
  EmplExpenseWork& w =
      Load(Statement(StreamItem(14385, "01-03-2005 1") + StreamItem(14385, "31-02-2005 2") +
                     StreamItem(14385, "15-10-2005 2")));
  w.kind = 2;
  CurrentRecord().results[kQueLine207EmploymentDeductions] = 1'00;
  Run(kFile);
  EXPECT_EQ(rec_.Segments(), (std::vector<std::string>{"TIA*XB01**20050301", "TIA*XB02**20051015"}));
  Run(kPrint);
  const auto pages = PagesOf(rec_);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].texts.at(201), "01-03-2005");
  EXPECT_EQ(pages[0].texts.at(202), "31-02-2005");
}

// Vehicle additions.  A vehicle group: class, opening UCC, additions and
// kilometres (business, total).
std::string VehicleGroup(const char* cls, const char* ucc, const char* additions, const char* business,
                         const char* total) {
  std::string g = StreamItem(14195, "1") + StreamItem(9988, "109");
  if (*cls) g += StreamItem(13607, cls);
  if (*ucc) g += StreamItem(13575, ucc);
  if (*additions) g += StreamItem(13576, additions);
  if (*business) g += StreamItem(13428, std::string(business) + " 1");
  if (*total) g += StreamItem(13428, std::string(total) + " 2");
  return g + StreamItem(9989, "");
}

// The writes of the recorder between the start and the end of group.
std::vector<statementtest::Written> InGroup(const FormRecorder& r, uint16_t group) {
  std::vector<statementtest::Written> out;
  bool in = false;
  for (const auto& w : r.log) {
    if ((w.kind == 'G' || w.kind == 'E') && w.field == group) {
      in = w.kind == 'G';
      continue;
    }
    if (in) out.push_back(w);
  }
  return out;
}

// Six vehicles: class 10.1 with 10,000.00 opening and 2,000.00 added at
// 2 of 3 km (r = 0.6667: 6,667.00 and 1,333.40); class 10.1 with 5,000.00
// opening at 1 of 3 km (r = 0.3333: 1,666.50); a third class 10.1 vehicle
// (3,000.00 and 1,000.00 at 25,000 of 20,000 km, r = 1.0); class 10 with
// 4,000.00 and 500.00 and no kilometres (r = 1.0); a second class 10
// vehicle; a vehicle without a class.
TEST_F(QuebecEmplForms, VehicleAdditionsRowsAndLetters) {
  const std::string vehicles =
      VehicleGroup("45", "10000.00", "2000.00", "2", "3") + VehicleGroup("45", "5000.00", "", "1", "3") +
      VehicleGroup("45", "3000.00", "1000.00", "25000", "20000") + VehicleGroup("10", "4000.00", "500.00", "", "") +
      VehicleGroup("10", "1000.00", "", "", "") + VehicleGroup("", "9000.00", "900.00", "", "");
  EmplExpenseWork& w = Load(Statement(vehicles));
  w.kind = 2;
  CurrentRecord().results[kQueLine207EmploymentDeductions] = 1'00;
  Run(kFile);
  std::map<std::string, int64_t> letters;
  for (const auto& [code, value] : rec_.Elements())
    if (code.size() == 4 && code[1] == 'E') letters[code] = value;
  const std::map<std::string, int64_t> expected = {{"XEA2", 6'667'00}, {"XEA3", 1'333'40}, {"XED4", 2'000'00},
                                                   {"XEB2", 1'666'50}, {"XEC2", 4'000'00}, {"XEC3", 500'00},
                                                   {"XEF4", 500'00}};
  EXPECT_EQ(letters, expected);

  Run(kPrint);
  std::vector<int64_t> added, part;
  std::vector<std::string> ratios;
  for (const auto& r : InGroup(rec_, 5200)) {
    if (r.kind == 'A' && r.field == 204) added.push_back(r.amount);
    if (r.kind == 'A' && r.field == 206) part.push_back(r.amount);
    if (r.kind == 'T' && r.field == 205) ratios.push_back(r.text);
  }
  // Rows only for the vehicles with additions.
  EXPECT_EQ(added, (std::vector<int64_t>{2'000'00, 1'000'00, 500'00}));
  EXPECT_EQ(part, (std::vector<int64_t>{1'333'40, 1'000'00, 500'00}));
  // The print decimal keeps one zero behind the last digit.
  EXPECT_EQ(ratios, (std::vector<std::string>{"0.66670", "1.0", "1.0"}));
}

// ---- TP-78 ----

// Apprentice mechanic: tools of 2005 costing 3,000.00, employment income
// 10,000.00: 5 % = 500.00, threshold 1,000.00, excess 2,000.00; carried in
// 100.00, total 2,100.00; cap 1,500.00 = X; carried out 600.00.
// 2005 disposals: cost 500.00, proceeds 600.00; P = 2,000 x 500 / 3,000 =
// 333.33; adjusted 166.67; income 433.33.  2004: tools 800.00, disposed
// 300.00, proceeds 350.00, adjusted 200.00: D4 = 100.00, share 800 x 100 /
// 300 = 266.67, income 150.00.
void SetToolsPass(EmplExpenseWork& w, bool year2005, bool year2004) {
  w.kind = 6;
  w.duties = 8;
  w.incomeEmpl = 10'000'00;
  w.toolCost = 3'000'00;
  w.toolThreshold = 1'000'00;
  w.toolExcess = 2'000'00;
  w.toolCarryForwardIn = 100'00;
  w.toolTotal = 2'100'00;
  w.toolCap = 1'500'00;
  w.toolClaim = w.special = 1'500'00;
  w.toolCarryForward = 600'00;
  if (year2005) w.toolYears[0] = {true, 2005, 3'000'00, 500'00, 600'00, 166'67, 333'33, 0, 0, 433'33};
  if (year2004) w.toolYears[1] = {true, 2004, 800'00, 300'00, 350'00, 200'00, 0, 100'00, 266'67, 150'00};
  w.toolYearCount = (year2005 ? 1 : 0) + (year2004 ? 1 : 0);
  if (w.toolYearCount == 0) w.toolYearCount = 1;
  w.toolIncome = w.toolYears[0].income + w.toolYears[1].income;
}

TEST_F(QuebecEmplForms, ToolsPagesByToolYear) {
  const std::map<uint16_t, int64_t> once = {{401, 100'00}, {35, 1'500'00}, {36, 3'000'00}, {37, 10'000'00},
                                            {41, 1'500'00},  {38, 500'00},   {39, 1'000'00}, {42, 600'00},
                                            {240, 2'000'00}, {1041, 100'00}, {1042, 2'100'00}, {40, 2'100'00}};
  const std::map<uint16_t, int64_t> of2005 = {{43, 600'00},  {44, 500'00}, {50, 433'33}, {244, 500'00},
                                              {340, 2'000'00}, {236, 3'000'00}, {45, 333'33}, {246, 166'67}};
  const std::map<uint16_t, int64_t> of2004 = {{43, 350'00}, {44, 300'00}, {50, 150'00}, {244, 300'00},
                                              {340, 266'67}, {236, 800'00}, {45, 100'00}, {246, 200'00}};
  auto check = [](const Page& p, const std::map<uint16_t, int64_t>& lines) {
    for (const auto& [field, amount] : lines) EXPECT_EQ(p.At(field), amount) << "field " << field;
  };

  {
    SCOPED_TRACE("2005 and 2004");
    SetToolsPass(Load(Statement()), true, true);
    int kindSix = 0;
    Run(kPrint, &kindSix);
    const auto pages = PagesOf(rec_);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(kindSix, 2);
    EXPECT_EQ(pages[0].code, "AA4");
    EXPECT_EQ(pages[0].instance, 0);
    EXPECT_EQ(pages[1].instance, 1);
    EXPECT_EQ(pages[0].At(1000), 2005);
    check(pages[0], once);
    check(pages[0], of2005);
    EXPECT_EQ(pages[1].At(1000), 2004);
    check(pages[1], of2004);
    EXPECT_FALSE(pages[1].Has(401));
    EXPECT_FALSE(pages[1].Has(36));
    // Two tool years: no filed TP-78.
    Run(kFile);
    EXPECT_TRUE(rec_.log.empty());
    testsupport::ResetForSectionLoad();
  }
  {
    SCOPED_TRACE("2004 only");
    SetToolsPass(Load(Statement()), false, true);
    Run(kPrint);
    const auto pages = PagesOf(rec_);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].instance, 1);
    EXPECT_EQ(pages[0].At(1000), 2004);
    check(pages[0], once);
    check(pages[0], of2004);
    Run(kFile);
    const auto e = rec_.Elements();
    EXPECT_EQ(e.at("Q43"), 350'00);
    EXPECT_EQ(e.at("Q50"), 150'00);
    EXPECT_EQ(e.at("Q41"), 1'500'00);
    EXPECT_EQ(e.at("Q57"), 1);  // the certificate's kind element
    EXPECT_EQ(rec_.Prefix(), "");
    testsupport::ResetForSectionLoad();
  }
  {
    SCOPED_TRACE("no disposal");
    SetToolsPass(Load(Statement()), false, false);
    Run(kPrint);
    const auto pages = PagesOf(rec_);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].At(1000), 0);  // written although 0
    EXPECT_EQ(pages[0].At(50), 0);
    EXPECT_EQ(pages[0].At(36), 3'000'00);
  }
}

// Musician: employment income 5,000.00, Q1 1,000.00, no work space: room
// 4,000.00; instruments [9] 200.00, [17] 100.00, [6] 50.00, CCA 150.00:
// IS = 500.00, A6 100.00, IN = 400.00 = X.
TEST_F(QuebecEmplForms, InstrumentsPage) {
  EmplExpenseWork& w = Load(Statement());
  w.kind = 4;
  w.duties = 6;
  w.incomeEmpl = 5'000'00;
  w.quebecQ1 = 1'000'00;
  w.instrumentRoom = 4'000'00;
  w.instrumentTotals[9] = 200'00;
  w.instrumentTotals[17] = 100'00;
  w.instrumentTotals[6] = 50'00;
  w.cca.amount[kCcaClaimed] = 150'00;
  w.allowance[6] = 100'00;
  w.instruments = 400'00;
  w.special = 400'00;
  Run(kPrint);
  const auto pages = PagesOf(rec_);
  ASSERT_EQ(pages.size(), 1u);  // no TP-59: no expenses, no vehicle
  const Page& p = pages[0];
  EXPECT_EQ(p.code, "AA4");
  const std::map<uint16_t, int64_t> expected = {{1, 5'000'00}, {2, 1'000'00}, {4, 4'000'00}, {44, 4'000'00},
                                                {5, 200'00},   {6, 100'00},   {7, 50'00},    {8, 150'00},
                                                {12, 400'00},  {9, 500'00},   {10, 100'00},  {111, 400'00},
                                                {11, 400'00}};
  for (const auto& [field, amount] : expected) EXPECT_EQ(p.At(field), amount) << "field " << field;
  EXPECT_TRUE(p.marks.empty());  // no certificate for the musician
}

// Section 94: a first instance whose employer does not certify (Employ-ID
// 5), then the certifying one (9).
std::string Certificate(const std::string& phone) {
  const std::string other = SectionInstance(94, StreamItem(13423, "5") + StreamItem(14626, "18"));
  const std::string idGroup = StreamItem(13423, "9") + StreamItem(9988, "105") + StreamItem(13664, phone) +
                              StreamItem(14415, "1234567890TQ0001") + StreamItem(9989, "");
  const std::string amounts = StreamItem(14626, "3") + StreamItem(9988, "190") + StreamItem(14634, "100.00 12") +
                              StreamItem(14635, "50.00 13") + StreamItem(14636, "25.00 14") +
                              StreamItem(14636, "10.00 15") + StreamItem(9989, "");
  const std::string certifying =
      SectionInstance(94, idGroup + StreamItem(13272, "Scierie du Nord") + StreamItem(13275, "15-01-2005 1") +
                              StreamItem(13275, "30-11-2005 2") + StreamItem(13275, "01-06-2005 7") + amounts +
                              StreamItem(14626, "21") + StreamItem(13292, "Abatteur"));
  return other + certifying;
}

// Forestry worker: categories 22 400.00, 9 50.00, 17 30.00, 23 20.00, 6
// 100.00: SG = 600.00; 24 500.00 less resale 200.00: SR = 300.00; A7 150.00;
// X = 300 - 150 + 600 = 750.00.
void SetPowerSawPass(EmplExpenseWork& w) {
  w.kind = 3;
  w.duties = 1;
  w.categoryTotals[22] = 400'00;
  w.categoryTotals[9] = 50'00;
  w.categoryTotals[17] = 30'00;
  w.categoryTotals[23] = 20'00;
  w.categoryTotals[6] = 100'00;
  w.categoryTotals[24] = 500'00;
  w.resaleValue = 200'00;
  w.allowance[7] = 150'00;
  w.special = 750'00;
  w.categoryClaim = 1'000'00;
}

TEST_F(QuebecEmplForms, PowerSawPageWithTheCertificate) {
  SetPowerSawPass(Load(Statement() + Certificate("(514) 555-1234")));
  const int32_t sectionStart = ReaderSectionStart[0];
  const int64_t section141Amount = SectionValues.amounts[6];
  Run(kPrint);
  const auto pages = PagesOf(rec_);
  ASSERT_EQ(pages.size(), 1u);
  const Page& p = pages[0];
  const std::map<uint16_t, int64_t> expected = {{16, 400'00}, {17, 50'00},  {18, 30'00}, {19, 20'00},
                                                {20, 100'00}, {221, 600'00}, {21, 600'00}, {22, 500'00},
                                                {23, 200'00}, {30, 750'00},  {224, 300'00}, {24, 300'00},
                                                {26, 900'00}, {27, 150'00},
                                                // condition 3's amounts by code 12, 13, 14
                                                {40, 100'00}, {41, 50'00},   {42, 25'00}};
  for (const auto& [field, amount] : expected) EXPECT_EQ(p.At(field), amount) << "field " << field;
  // Kind 3, conditions {3, 21}: 20, then 23 (no 18), 25 (no 20), 26, 28.
  EXPECT_EQ(p.marks, (std::vector<uint16_t>{20, 23, 25, 26, 28}));
  EXPECT_EQ(p.texts.at(1), "Scierie du Nord");
  EXPECT_EQ(p.texts.at(2), "(514) 555-1234");
  EXPECT_EQ(p.texts.at(3), "1234567890TQ0001");
  EXPECT_EQ(p.texts.at(10), "15-01-2005");
  EXPECT_EQ(p.texts.at(11), "30-11-2005");
  EXPECT_EQ(p.texts.at(51), "Abatteur");
  EXPECT_STREQ(CurrentRecord().QueToolsText, "OUTILS");
  // The statement's section context is back.
  EXPECT_EQ(ReaderSectionStart[0], sectionStart);
  EXPECT_EQ(SectionValues.amounts[6], section141Amount);
  EXPECT_EQ(ctx_->document->SectionStart(), static_cast<uint32_t>(sectionStart));
}

// The same certificate filed; a telephone that gives no full number (its
// digits begin with 0) writes no "Q52".
TEST_F(QuebecEmplForms, PowerSawCertificateFiled) {
  struct Case {
    const char* phone;
    bool q52;
  } cases[] = {{"(514) 555-1234", true}, {"555", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone);
    SetPowerSawPass(Load(Statement() + Certificate(c.phone)));
    EmplWork().lastToolText = "Scie*mecanique";
    Run(kFile);
    std::vector<std::string> segments = {"TIA*Q51**Scierie du Nord", "TIA*Q52*5145551234",
                                         "TIA*Q53**1234567890TQ0001", "TIA*Q54**20050115", "TIA*Q55**20051130",
                                         "TIA*Q601**Scie mecanique"};
    if (!c.q52) segments.erase(segments.begin() + 1);
    EXPECT_EQ(rec_.Segments(), segments);
    const auto e = rec_.Elements();
    for (const char* code : {"Q56", "Q60", "Q61"}) EXPECT_EQ(e.count(code) ? e.at(code) : 0, 1) << code;
    for (const char* code : {"Q57", "Q58", "Q59"}) EXPECT_EQ(e.count(code), 0u) << code;
    EXPECT_EQ(e.at("Q61A"), 100'00);
    EXPECT_EQ(e.at("Q61C"), 25'00);
    EXPECT_EQ(e.at("Q23"), 200'00);
    EXPECT_EQ(e.at("Q30"), 750'00);
    EXPECT_STREQ(CurrentRecord().QueToolsText, "Scie*mecanique");
    EXPECT_EQ(rec_.Prefix(), "");
    testsupport::ResetForSectionLoad();
  }
}

// A statement with a vehicle gets no certificate; neither does a section
// 94 without a certifying employer (every condition mark in its "else"
// form, no texts).
TEST_F(QuebecEmplForms, CertificateLeftOut) {
  const std::string vehicle = StreamItem(14195, "1") + StreamItem(9988, "109") + StreamItem(9989, "");
  SetPowerSawPass(Load(Statement(vehicle) + Certificate("(514) 555-1234")));
  Run(kPrint);
  ASSERT_FALSE(PagesOf(rec_).empty());
  EXPECT_TRUE(PagesOf(rec_).back().marks.empty());
  testsupport::ResetForSectionLoad();

  SetPowerSawPass(Load(Statement() + SectionInstance(94, StreamItem(13423, "5") + StreamItem(14626, "21"))));
  Run(kPrint);
  const auto pages = PagesOf(rec_);
  ASSERT_FALSE(pages.empty());
  const Page& p = pages.back();
  EXPECT_EQ(p.marks, (std::vector<uint16_t>{20, 23, 25, 27, 29}));
  EXPECT_FALSE(p.texts.count(1));
  EXPECT_FALSE(p.Has(40));
  EXPECT_STREQ(CurrentRecord().QueToolsText, "");
}

}  // namespace

// ---- Through the person's own X12 writer ----

#include "output/efile/x12state.h"
#include "tests/output/efile/efile_fixture.h"

namespace {

class QuebecEmplFormsX12 : public efiletest::EfileTest {
 protected:
  void TearDown() override {
    ReturnJurisdiction = 0;
    EmplWork() = EmplExpenseWork{};
    FreePersonContexts(&PersonSlots[0]);
    efiletest::EfileTest::TearDown();
  }
};

// A commission employee filed in the Quebec transmission: the client texts
// reach the segments guarded, the amounts carry the prefix "X" and the
// prefix is the empty text again afterwards.  Category 6: 300.00 (element
// 5); CL 700.00 + W 0 (element 14).
TEST_F(QuebecEmplFormsX12, Tp59SegmentsInTheQuebecTransmission) {
  const std::string statement =
      SectionInstance(141, StreamItem(14187, "1") + StreamItem(14385, "01-03-2005 1") +
                               StreamItem(14193, "100.00 Cell*phone:plan"));
  LoadClientData(statement, {141}, 1009);
  FilingChannel = 1;
  ReturnJurisdiction = 1;
  ASSERT_TRUE(GetSection(CurrentPerson, 141, kSectionFirst));
  EmplExpenseWork& w = EmplWork();
  w = EmplExpenseWork{};
  w.jurisdiction = 1;
  w.instance = 1;
  w.kind = 1;
  w.categoryTotals[6] = 300'00;
  w.otherExpRes = 100'00;
  w.claimBefore = 700'00;
  PersonSlots[0].results[kQueLine207EmploymentDeductions] = 700'00;
  const auto segments = SegmentsOf([] { WriteQuebecEmplForms(EmplWork(), kFile, kQuebecChannel, nullptr); });
  const std::vector<std::string> expected = {"TIA*XB01**20050301", "TIA*X5*30000", "TIA*X14*70000",
                                             "TIA*X25A**Cell phone plan", "TIA*X25*10000"};
  EXPECT_EQ(segments, expected);
  EXPECT_STREQ(TiaCodePrefix ? TiaCodePrefix : "", "");
}

}  // namespace
