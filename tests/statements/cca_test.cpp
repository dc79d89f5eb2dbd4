// The capital cost allowance class list (collection, sort, spread, freeing)
// and the schedule of one statement: allowance with the half-year rule and
// the short-year proration, class 10.1 ceiling, ceilings and overrides,
// terminal loss and recapture, the rental restriction, the Quebec class 12
// option, the vehicle kilometres and the rows written.
//
// Expectations are computed by hand in cents from the 2005 capital cost
// allowance rules (class rates, half-year rule, class 10.1 cost ceiling of
// $30,000 plus the sales taxes of the province).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "output/formwriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/cca/ccaclasslist.h"
#include "statements/cca/ccaschedule.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;

constexpr int32_t kOntario = 6;

// Records every field written, in order.
class RecordingWriter : public cFormWriter {
 public:
  struct Put {
    int field;
    char kind;  // 'a' amount, 't' text, 'i' integer, 'c' code
    int64_t amount;
    std::string text;
  };
  RecordingWriter() : cFormWriter(nullptr) {}
  void BeginGroup(uint32_t) override {}
  void EndGroup(uint32_t) override {}
  int64_t PutAmount(uint16_t field, int64_t amount) override {
    puts.push_back({field, 'a', amount, ""});
    return amount;
  }
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t) override { return PutAmount(field, amount); }
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t, int32_t) override { return PutAmount(field, amount); }
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override {
    std::string t = length ? std::string(text, strnlen(text, length)) : std::string(text);
    puts.push_back({field, 't', 0, t});
    return static_cast<uint32_t>(t.size());
  }
  int32_t PutInt(uint16_t field, int32_t value) override {
    puts.push_back({field, 'i', value, ""});
    return value;
  }
  void PutMark(uint16_t) override {}
  void PutCode(uint16_t field, const char* code) override { puts.push_back({field, 'c', 0, code}); }
  void PutCoded(uint16_t, uint16_t, uint16_t) override {}
  void PutCoded2(uint16_t, uint16_t, uint16_t) override {}
  uintptr_t SetState(uintptr_t) override { return 0; }
  uintptr_t GetState() override { return 0; }
  int32_t WriteSegment(int32_t, const char* const*, uint32_t) override { return 0; }
  bool WriteTiaText(const char*, const char*, uint32_t) override { return false; }
  int64_t WriteTiaNumber(const char*, int64_t, const char*) override { return 0; }
  int64_t WriteTiaNonZero(const char*, int64_t, const char*) override { return 0; }

  // The last put of field, or null.
  const Put* Last(int field) const {
    for (auto it = puts.rbegin(); it != puts.rend(); ++it)
      if (it->field == field) return &*it;
    return nullptr;
  }
  std::vector<Put> puts;
};

using Fields = std::vector<std::pair<uint16_t, std::string>>;

// One class record: the marker with its value, then its group.
void Record(StreamBuilder& b, uint16_t marker, const std::string& value, const Fields& fields) {
  b.Item(marker, value).Item(9988, "109");
  for (const auto& [code, text] : fields) b.Item(code, text);
  b.Item(9989, "");
}

// A business statement of type with the given class records.
std::string Statement(int type, const std::vector<std::pair<std::pair<uint16_t, std::string>, Fields>>& records) {
  StreamBuilder b;
  b.Item(9998, "35").Item(12002, std::to_string(type));
  for (const auto& [marker, fields] : records) Record(b, marker.first, marker.second, fields);
  b.Item(9999, "");
  return b.Bytes();
}

class CcaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    FreeCcaClasses(&list_);
    ctx_.reset();
    doc_.reset();
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    InitYearParameters(2005);
  }

  // Loads stream as the person's document, positioned on the first
  // statement, and collects the class list.
  void Load(const std::string& stream, int32_t province = kOntario) {
    FreeCcaClasses(&list_);
    ctx_.reset();
    stream_ = stream;
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    ctx_->province = static_cast<uint32_t>(province);
    writer_ = new RecordingWriter;
    ctx_->SetRecordWriter(writer_);
    list_ = CcaClassList{nullptr, 0, ctx_.get()};
    ASSERT_EQ(CollectCcaClasses(&list_), 0);
    doc_->FindSection(35, kFindSectionFirst);
  }

  // A schedule run over the class records of the statement: federal pass,
  // collecting, ordinary CCA types without business use, full year.
  CcaScheduleArgs Args(int32_t type = 1) {
    CcaScheduleArgs a{};
    a.jurisdiction = 0;
    a.statementType = type;
    a.selection = 0x8000 | 0x0800 | 0x0001;
    a.passFlags = 0x001;
    a.pass = 1;
    a.totals = &totals_;
    a.businessProportion = 1.0;
    a.days = 365;
    a.list = &list_;
    return a;
  }

  int64_t T(int i) const { return totals_.amount[i]; }

  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  RecordingWriter* writer_ = nullptr;  // owned by the context
  CcaClassList list_{};
  CcaTotals totals_{};
};

const std::pair<uint16_t, std::string> kClass8{kCcaFieldClass, "8"};

// ---- The class table ----

TEST(CcaClassTableTest, LabelsAndNumbers) {
  struct Row {
    int32_t code;
    int32_t number;
    char kind;
    std::string label;
  };
  const Row rows[] = {
      {8, 8, 't', "8"},      {45, 101, 't', "10.1"}, {46, 15, 't', "15"},  {57, 431, 't', "43.1"},
      {48, 0, 'c', "B4"},    {49, 0, 'c', "B5"},     {51, 0, 'c', "B5"},   {55, 0, 't', "55"},
      {62, 0, 't', "62"},    {-1, 0, 't', "-1"},
  };
  cClientCtx ctx(0, 2005, nullptr);
  auto* w = new RecordingWriter;
  ctx.SetRecordWriter(w);
  CcaClassList list{nullptr, 0, &ctx};
  for (const Row& r : rows) {
    EXPECT_EQ(CcaClassNumber(r.code), r.number) << r.code;
    PutCcaClassLabel(&list, 401, r.code);
    ASSERT_FALSE(w->puts.empty());
    EXPECT_EQ(w->puts.back().kind, r.kind) << r.code;
    EXPECT_EQ(w->puts.back().text, r.label) << r.code;
  }
  // Classes outside the table have no rate, flags or group.
  EXPECT_EQ(CcaClassRate(62), 0);
  EXPECT_EQ(CcaClassFlags(-3), 0u);
  EXPECT_EQ(CcaClassRate(61), 8);
}

// ---- Sort and spread ----

CcaClassEntry Entry(uint32_t key, int32_t code, int32_t type = 7, int64_t cca = 0, double share = 1.0,
                    int32_t restricted = 0, int64_t opening = 0) {
  CcaClassEntry e{};
  e.key = key;
  e.classCode = code;
  e.statementType = type;
  e.cca[0] = cca;
  e.shareFactor = share;
  e.restricted = restricted;
  e.openingUcc[0] = opening;
  return e;
}

std::vector<uint32_t> Keys(const CcaClassList& list) {
  std::vector<uint32_t> keys;
  for (int32_t i = 0; i < list.count; ++i) keys.push_back(list.entries[i].key);
  return keys;
}

TEST(CcaSortTest, Orders) {
  struct Case {
    const char* name;
    int32_t mode;
    std::vector<CcaClassEntry> entries;
    std::vector<uint32_t> keys;
  };
  const Case cases[] = {
      // Equal codes: the swap carries the first 2 behind the second.
      {"unstable by code", 0, {Entry(1, 2), Entry(2, 2), Entry(3, 1)}, {3, 2, 1}},
      {"restricted first, then rate", 1, {Entry(1, 8), Entry(2, 10), Entry(3, 1, 7, 0, 1.0, 1)}, {3, 2, 1}},
      // A restricted best-so-far still gives way to a higher rate.
      {"higher rate beats restricted", 1, {Entry(1, 1, 7, 0, 1.0, 1), Entry(2, 10)}, {2, 1}},
      {"same rate: smaller opening UCC", 1, {Entry(1, 8, 7, 0, 1.0, 0, 500), Entry(2, 8, 7, 0, 1.0, 0, 100)}, {2, 1}},
      // A code outside the table ranks with rate 0.
      {"code outside the table", 1, {Entry(1, 99), Entry(2, 1)}, {2, 1}},
  };
  for (const Case& c : cases) {
    std::vector<CcaClassEntry> entries = c.entries;
    CcaClassList list{entries.data(), static_cast<int32_t>(entries.size()), nullptr};
    SortCcaClasses(&list, 0, c.mode);
    EXPECT_EQ(Keys(list), c.keys) << c.name;
  }
}

TEST(CcaSpreadTest, SharesTheRestriction) {
  struct Case {
    const char* name;
    int64_t amount;
    int32_t mode;
    int32_t result;
    int64_t shareA, shareB;
  };
  // A: class 10 (30 %), CCA 1,000.00, share factor 1.  B: class 8 (20 %),
  // CCA 500.00, share factor 0.5: at most 250.00 of it, given back as 500.00.
  // C: rental class 12 that takes no part (RestrictCCA no).  D: business.
  const Case cases[] = {
      // 1,100.00: A takes 1,000.00, B 100.00 (share 100.00 / 0.5 = 200.00).
      {"absorbed", 110000, 0, 0, 100000, 20000},
      // 2,000.00: A 1,000.00, B 250.00 (500.00), 750.00 left over.
      {"left over", 200000, 0, kCcaSpreadLeftOverError, 100000, 50000},
      // A negative amount takes nothing and is reported.
      {"negative", -5000, 0, kCcaSpreadLeftOverError, 0, 0},
      // Farming mode selects none of these.
      {"farming mode", 10000, 1, kCcaSpreadLeftOverError, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<CcaClassEntry> e = {Entry(1, 8, 7, 50000, 0.5), Entry(2, 12, 7, 90000, 1.0, 2),
                                    Entry(3, 10, 7, 100000), Entry(4, 11, 1, 100000)};
    CcaClassList list{e.data(), 4, nullptr};
    EXPECT_EQ(SpreadCcaLimit(&list, 0, c.amount, c.mode), c.result) << c.name;
    for (int i = 0; i < 4; ++i) {
      const CcaClassEntry& x = list.entries[i];
      const int64_t expected = x.key == 3 ? c.shareA : x.key == 1 ? c.shareB : 0;
      EXPECT_EQ(x.restrictionShare[0], expected) << c.name << " key " << x.key;
      EXPECT_EQ(x.restrictionShare[1], 0) << c.name;
    }
  }
}

// ---- Collecting ----

TEST_F(CcaTest, CollectsEveryClassRecord) {
  StreamBuilder b;
  b.Item(kCcaFieldClass, "8");  // outside any statement: counted, not filled
  b.Item(9998, "35").Item(12002, "1");
  b.Item(kCcaFieldClass, "8").Item(9988, "109").Item(kCcaFieldType, "3").Item(kCcaFieldFactor, "50");
  b.Item(kCcaFieldUccOpen, "1000.00").Sub(9951, "800.00");  // the Quebec value follows
  b.Item(kCcaFieldDescription, "Tools").Item(9989, "");
  Record(b, kCcaFieldVehicle, "1", {{kCcaFieldPurchaseDate, "2005-03-01"}, {kCcaFieldFactor, "150"}});
  Record(b, kCcaFieldPartXVII, "13", {{kCcaFieldCost, "5000.00"}, {kCcaFieldRate, "10"}});
  b.Item(9999, "");
  b.Item(9998, "141");
  Record(b, kCcaFieldClassEmployment, "10", {{kCcaFieldUccOpen, "200.00"}});
  b.Item(9999, "");
  Load(b.Bytes());

  ASSERT_EQ(list_.count, 5);
  const CcaClassEntry* e = list_.entries;
  // Class 8, CCA type 3, factor 0.5: opening UCC 500.00 and 400.00.
  EXPECT_EQ(e[0].classCode, 8);
  EXPECT_EQ(e[0].ccaType, 3);
  EXPECT_DOUBLE_EQ(e[0].classFactor, 0.5);
  EXPECT_EQ(e[0].openingUcc[0], 50000);
  EXPECT_EQ(e[0].openingUcc[1], 40000);
  EXPECT_EQ(e[0].closingUcc[1], 40000);
  EXPECT_STREQ(e[0].description, "Tools");
  EXPECT_DOUBLE_EQ(e[0].partXVIIRate, -1.0);
  EXPECT_NE(e[0].key, 0u);
  // The vehicle: CCA type from the marker, class 10 by default, no UCC,
  // its factor of 150 % limited to 1.
  EXPECT_EQ(e[1].classCode, 10);
  EXPECT_EQ(e[1].ccaType, 1);
  EXPECT_DOUBLE_EQ(e[1].classFactor, 1.0);
  EXPECT_EQ(e[1].openingUcc[0], 0);
  EXPECT_STREQ(e[1].purchaseDate, "2005-03-01");
  // Pre-1972 farm property: the cost is the opening amount, the rate a fraction.
  EXPECT_EQ(e[2].openingUcc[0], 500000);
  EXPECT_DOUBLE_EQ(e[2].partXVIIRate, 0.10);
  EXPECT_EQ(e[3].classCode, 10);
  EXPECT_EQ(e[3].openingUcc[0], 20000);
  // The record outside any statement stays all zero.
  EXPECT_EQ(e[4].key, 0u);
  EXPECT_EQ(e[4].classCode, 0);
  // The keys are the markers' positions, distinct.
  EXPECT_NE(e[0].key, e[1].key);
}

TEST_F(CcaTest, CollectAndFreeCycles) {
  Load(Statement(1, {{kClass8, {{kCcaFieldUccOpen, "100.00"}}}, {kClass8, {}}}));
  EXPECT_EQ(list_.count, 2);
  // Collecting again frees what the list held (no leak under the address
  // sanitizer), freeing twice is harmless.
  EXPECT_EQ(CollectCcaClasses(&list_), 0);
  EXPECT_EQ(list_.count, 2);
  FreeCcaClasses(&list_);
  FreeCcaClasses(&list_);
  EXPECT_EQ(list_.entries, nullptr);
  EXPECT_EQ(list_.count, 0);

  // The person slot's list: freed by slot, and by the slot reset.
  PersonSlots[0].ccaClasses = CcaClassList{nullptr, 0, ctx_.get()};
  EXPECT_EQ(CollectCcaClasses(&PersonSlots[0].ccaClasses), 0);
  EXPECT_EQ(CollectCcaClasses(&PersonSlots[0].ccaClasses), 0);
  FreeCcaClasses(0);
  EXPECT_EQ(PersonSlots[0].ccaClasses.entries, nullptr);
  FreeCcaClasses(0);
  PersonSlots[0].ccaClasses.context = ctx_.get();
  EXPECT_EQ(CollectCcaClasses(&PersonSlots[0].ccaClasses), 0);
  ResetPersonSlot(0);
  EXPECT_EQ(PersonSlots[0].ccaClasses.entries, nullptr);
  FreeCcaClasses(7);  // no such slot: nothing
}

TEST_F(CcaTest, NoClassRecords) {
  Load(Statement(1, {}));
  EXPECT_EQ(list_.count, 0);
  EXPECT_EQ(list_.entries, nullptr);
  CcaClassList noContext{};
  EXPECT_EQ(CollectCcaClasses(&noContext), 0);
}

// ---- The schedule ----

struct ScheduleCase {
  const char* name;
  std::pair<uint16_t, std::string> marker;
  Fields fields;
  int32_t days;
  int32_t province;
  int64_t cca, recapture, terminalLoss, unclaimed, closing;
};

TEST_F(CcaTest, ScheduleOfOneClass) {
  const ScheduleCase cases[] = {
      // Class 8 (20 %), UCC 10,000.00, additions 4,000.00: half the
      // additions enter, (10,000 + 2,000) x 20 % = 2,400.00; closing UCC
      // 10,000 + 4,000 - 2,400 = 11,600.00.
      {"half-year rule", kClass8, {{kCcaFieldUccOpen, "10000.00"}, {kCcaFieldAdditions, "4000.00"}}, 365, kOntario,
       240000, 0, 0, 0, 1160000},
      // The override says no: 14,000 x 20 % = 2,800.00.
      {"half-year override no",
       kClass8,
       {{kCcaFieldUccOpen, "10000.00"}, {kCcaFieldAdditions, "4000.00"}, {kCcaFieldHalfYearOverride, "2"}},
       365, kOntario, 280000, 0, 0, 0, 1120000},
      // Class 12 (100 %, no half-year rule) with the override yes: 500.00.
      {"half-year override yes on class 12",
       {kCcaFieldClass, "12"},
       {{kCcaFieldAdditions, "1000.00"}, {kCcaFieldHalfYearOverride, "1"}},
       365, kOntario, 50000, 0, 0, 0, 50000},
      // Half of (additions - dispositions): 4,000 - 1,000 = 3,000 / 2; UCC
      // adjustments of 500.00 enter whole: (10,000 + 1,500 + 500) x 20 %.
      {"net additions and adjustments",
       kClass8,
       {{kCcaFieldUccOpen, "10000.00"},
        {kCcaFieldAdditions, "4000.00"},
        {kCcaFieldProceeds, "1000.00"},
        {kCcaFieldCostDisposed, "1500.00"},
        {kCcaFieldAdjustUcc, "500.00"}},
       365, kOntario, 240000, 0, 0, 0, 1110000},
      // 200 of 365 days: 1,000,000 x 0.20 x 200 / 365 = 109,589.04.
      {"short year", kClass8, {{kCcaFieldUccOpen, "10000.00"}}, 200, kOntario, 109589, 0, 0, 0, 890411},
      // Days above the year are limited to the year.
      {"days beyond the year", kClass8, {{kCcaFieldUccOpen, "10000.00"}}, 400, kOntario, 200000, 0, 0, 0, 800000},
      // Eligible capital (code 49, 7 %) is not prorated: 700.00.
      {"eligible capital not prorated", {kCcaFieldClass, "49"}, {{kCcaFieldUccOpen, "10000.00"}}, 200, kOntario, 0, 0,
       0, 0, 930000},
      // Class 10.1 addition of 40,000.00 in Ontario: limited to 30,000 x 1.15
      // = 34,500.00; half-year 17,250.00 x 30 % = 5,175.00.
      {"class 10.1 Ontario", {kCcaFieldClass, "45"}, {{kCcaFieldAdditions, "40000.00"}}, 365, kOntario, 517500, 0, 0,
       0, 2932500},
      // Outside the provinces (code 13) the GST alone: 32,100.00, half
      // 16,050.00 x 30 % = 4,815.00.
      {"class 10.1 outside the provinces", {kCcaFieldClass, "45"}, {{kCcaFieldAdditions, "40000.00"}}, 365, 13,
       481500, 0, 0, 0, 2728500},
      // A factor of 50 %: the ceiling follows it, 17,250.00, half 8,625.00
      // x 30 % = 2,587.50.
      {"class 10.1 with a class factor",
       {kCcaFieldClass, "45"},
       {{kCcaFieldAdditions, "40000.00"}, {kCcaFieldFactor, "50"}},
       365, kOntario, 258750, 0, 0, 0, 1466250},
      // CCA-Limit 500.00 below 2,000.00: 1,500.00 not claimed.
      {"ceiling", kClass8, {{kCcaFieldUccOpen, "10000.00"}, {kCcaFieldLimit, "500.00"}}, 365, kOntario, 50000, 0, 0,
       150000, 950000},
      // CCA-OV 3,000.00 above the maximum 2,000.00 replaces it; nothing
      // unclaimed.
      {"override", kClass8, {{kCcaFieldUccOpen, "10000.00"}, {kCcaFieldOverride, "3000.00"}}, 365, kOntario, 300000, 0,
       0, 0, 700000},
      // Liquidated: UCC 10,000 - proceeds 6,000 = terminal loss 4,000.00,
      // no allowance, closing UCC 0.
      {"terminal loss",
       kClass8,
       {{kCcaFieldUccOpen, "10000.00"},
        {kCcaFieldProceeds, "6000.00"},
        {kCcaFieldCostDisposed, "8000.00"},
        {kCcaFieldLiquidate, "1"}},
       365, kOntario, 0, 0, 400000, 0, 0},
      // Proceeds 9,000.00 above the cost 7,000.00: the deduction is 7,000.00,
      // recapture 7,000 - 5,000 = 2,000.00.
      {"recapture",
       kClass8,
       {{kCcaFieldUccOpen, "5000.00"}, {kCcaFieldProceeds, "9000.00"}, {kCcaFieldCostDisposed, "7000.00"}},
       365, kOntario, 0, 200000, 0, 0, 0},
      // Class 10.1 liquidated: no terminal loss, half the rate on the
      // opening UCC: 20,000 x 30 % x 0.5 = 3,000.00, closing UCC 0.
      {"class 10.1 liquidated",
       {kCcaFieldClass, "45"},
       {{kCcaFieldUccOpen, "20000.00"}, {kCcaFieldLiquidate, "1"}},
       365, kOntario, 300000, 0, 0, 0, 0},
      // A class code outside the table has no rate: nothing.
      {"class outside the table", {kCcaFieldClass, "70"}, {{kCcaFieldUccOpen, "1000.00"}}, 365, kOntario, 0, 0, 0, 0,
       100000},
  };
  for (const ScheduleCase& c : cases) {
    SetUp();
    Load(Statement(1, {{c.marker, c.fields}}), c.province);
    totals_ = CcaTotals{};
    CcaScheduleArgs a = Args();
    a.days = c.days;
    CalcCcaSchedule(a);
    const bool eligible = c.marker.second == "49";
    EXPECT_EQ(T(eligible ? kCcaEligibleAllowance : kCcaClaimed), eligible ? 70000 : c.cca) << c.name;
    EXPECT_EQ(T(kCcaRecapture), c.recapture) << c.name;
    EXPECT_EQ(T(kCcaTerminalLoss), c.terminalLoss) << c.name;
    EXPECT_EQ(T(kCcaUnclaimed), c.unclaimed) << c.name;
    ASSERT_EQ(list_.count, 1) << c.name;
    EXPECT_EQ(list_.entries[0].closingUcc[0], c.closing) << c.name;
    TearDown();
  }
}

TEST_F(CcaTest, LeapYearDivisor) {
  InitYearParameters(2004);
  Load(Statement(1, {{kClass8, {{kCcaFieldUccOpen, "10000.00"}}}}));
  CcaScheduleArgs a = Args();
  a.days = 200;
  CalcCcaSchedule(a);
  // 1,000,000 x 0.20 x 200 / 366 = 109,289.62.
  EXPECT_EQ(T(kCcaClaimed), 109290);
}

TEST_F(CcaTest, ResultsBlockAndDocumentPosition) {
  Load(Statement(1, {{kClass8,
                      {{kCcaFieldUccOpen, "5000.00"},
                       {kCcaFieldAdditions, "300.00"},
                       {kCcaFieldProceeds, "9000.00"},
                       {kCcaFieldCostDisposed, "7000.00"}}}}));
  const uint32_t cursor = doc_->Cursor();
  const uint32_t start = doc_->SectionStart();
  const int frames = doc_->FrameCount();
  CurResults[kResCcaDispositionProceeds] = 100;
  CalcCcaSchedule(Args());
  EXPECT_EQ(doc_->Cursor(), cursor);
  EXPECT_EQ(doc_->SectionStart(), start);
  EXPECT_EQ(doc_->FrameCount(), frames);
  // Proceeds added raw, one cent more because they exceed the cost.
  EXPECT_EQ(CurResults[kResCcaDispositionProceeds], 100 + 900000 + 1);
  EXPECT_EQ(CurResults[kResCcaOpeningUcc], 500000);
  EXPECT_EQ(CurResults[kResCcaAdditions], 30000);
}

TEST_F(CcaTest, MissingEntryStillComputes) {
  Load(Statement(1, {{kClass8, {{kCcaFieldUccOpen, "1000.00"}}}}));
  FreeCcaClasses(&list_);  // the list lost its entries: error 592, computed all the same
  CalcCcaSchedule(Args());
  EXPECT_EQ(T(kCcaClaimed), 20000);
}

// Rental, CCA type 1, personal share 0.25: f = 0.75; the restriction spread
// onto the class lowers its allowance on the next pass and raises its
// closing UCC.
TEST_F(CcaTest, RentalRestriction) {
  Load(Statement(7, {{kClass8, {{kCcaFieldUccOpen, "10000.00"}}}}));
  CcaScheduleArgs a = Args(7);
  a.personalShare = 0.25;
  CalcCcaSchedule(a);
  // 10,000 x 0.75 = 7,500.00 x 20 % = 1,500.00, all subject to the restriction.
  EXPECT_EQ(T(kCcaClaimed), 150000);
  EXPECT_EQ(T(kCcaRestrictedRental), 150000);
  const CcaClassEntry& e = list_.entries[0];
  EXPECT_EQ(e.cca[0], 200000);  // 1,500.00 / 0.75
  EXPECT_DOUBLE_EQ(e.shareFactor, 0.75);
  EXPECT_EQ(e.statementType, 7);

  // 1,000.00 of restriction: share 1,000 / 0.75 = 1,333.33.
  EXPECT_EQ(SpreadCcaLimit(&list_, 0, 100000, 0), 0);
  EXPECT_EQ(e.restrictionShare[0], 133333);
  totals_ = CcaTotals{};
  a.passFlags = 0x100;
  a.pass = 2;
  doc_->FindSection(35, kFindSectionFirst);
  CalcCcaSchedule(a);
  // 1,500.00 - 1,333.33 x 0.75 (1,000.00) = 500.00; closing UCC
  // 7,500 - 500 = 7,000.00 (the entry keeps the collecting pass's figure).
  EXPECT_EQ(T(kCcaClaimed), 50000);
  EXPECT_EQ(T(kCcaUnclaimed), 100000);
}

TEST_F(CcaTest, QuebecClass12) {
  Load(Statement(1, {{kClass8,
                      {{kCcaFieldUccOpen, "1000.00"},
                       {kCcaFieldQuebecClass12, "1"},
                       {kCcaFieldQuebecClass12Deduction, "50.00"}}}}));
  CcaScheduleArgs a = Args();
  a.jurisdiction = 1;
  a.days = 200;
  CalcCcaSchedule(a);
  // Rate 100 % prorated by the entered class: 100,000 x 200 / 365 = 54,794.52.
  EXPECT_EQ(T(kCcaClaimed), 54795);
  EXPECT_EQ(T(kCcaQuebecClass12), 5000);
  EXPECT_EQ(list_.entries[0].quebecClass12, 1u);
  EXPECT_EQ(list_.entries[0].cca[1], 54795);
  EXPECT_EQ(list_.entries[0].cca[0], 0);

  // The federal pass keeps class 8.
  totals_ = CcaTotals{};
  CalcCcaSchedule(Args());
  EXPECT_EQ(T(kCcaClaimed), 20000);
}

// Vehicle kilometres: the Quebec pass scales the factor, the federal pass
// the totals; both ratios are limited to 1.
TEST_F(CcaTest, VehicleKilometres) {
  struct Case {
    const char* name;
    int32_t jurisdiction;
    std::string business, total;
    int64_t cca;
  };
  // UCC 10,000.00, class 10 (30 %): 3,000.00 for full business use.
  const Case cases[] = {
      {"Quebec half", 1, "10000", "20000", 150000},
      {"federal half", 0, "10000", "20000", 150000},
      {"federal above the total", 0, "30000", "10000", 300000},
      {"Quebec above the total", 1, "30000", "10000", 300000},
      {"no total", 0, "0", "0", 300000},
  };
  for (const Case& c : cases) {
    SetUp();
    Load(Statement(1, {{{kCcaFieldVehicle, "1"},
                        {{kCcaFieldUccOpen, "10000.00"},
                         {kCcaFieldKilometres, c.business + " 1"},
                         {kCcaFieldKilometres, c.total + " 2"}}}}));
    totals_ = CcaTotals{};
    CcaScheduleArgs a = Args();
    a.selection = 0x4000 | 0x0800 | 0x0001;
    a.jurisdiction = c.jurisdiction;
    CalcCcaSchedule(a);
    EXPECT_EQ(T(kCcaClaimed), c.cca) << c.name;
    TearDown();
  }
}

TEST_F(CcaTest, SelectionAndFactor) {
  // CCA type 2 with business use: f = 1 only with selection 0x0400.
  Load(Statement(1, {{kClass8, {{kCcaFieldType, "2"}, {kCcaFieldUccOpen, "1000.00"}}}}));
  CalcCcaSchedule(Args());
  EXPECT_EQ(T(kCcaClaimed), 0);
  CcaScheduleArgs a = Args();
  a.selection |= 0x0400;
  doc_->FindSection(35, kFindSectionFirst);
  CalcCcaSchedule(a);
  EXPECT_EQ(T(kCcaClaimed), 20000);

  // Ordinary type with business use 0.6 and 0x1000: 1,000 x 0.6 x 20 %.
  SetUp();
  Load(Statement(1, {{kClass8, {{kCcaFieldUccOpen, "1000.00"}}}}));
  totals_ = CcaTotals{};
  a = Args();
  a.selection |= 0x1000;
  a.businessProportion = 0.6;
  CalcCcaSchedule(a);
  EXPECT_EQ(T(kCcaClaimed), 12000);
  EXPECT_EQ(list_.entries[0].cca[0], 20000);  // 12,000 / 0.6
}

// The federal page row of a class (output 0x02): field base 1000.
TEST_F(CcaTest, WritesTheFederalRow) {
  Load(Statement(1, {{kClass8, {{kCcaFieldUccOpen, "10000.00"}, {kCcaFieldAdditions, "4000.00"}}},
                     {{kCcaFieldClass, "51"}, {{kCcaFieldUccOpen, "1000.00"}}}}));
  CcaScheduleArgs a = Args();
  a.output = 0x02;
  CalcCcaSchedule(a);
  const RecordingWriter& w = *writer_;
  ASSERT_NE(w.Last(1401), nullptr);
  EXPECT_EQ(w.Last(1401)->text, "8");
  EXPECT_EQ(w.Last(1402)->amount, 1000000);
  EXPECT_EQ(w.Last(1403)->amount, 400000);
  EXPECT_EQ(w.Last(1405)->amount, 1400000);
  EXPECT_EQ(w.Last(1406)->amount, 200000);   // half the net additions
  EXPECT_EQ(w.Last(1407)->amount, 1200000);
  EXPECT_EQ(w.Last(1408)->amount, 20);       // the rate
  EXPECT_EQ(w.Last(1409)->amount, 240000);
  EXPECT_EQ(w.Last(1410)->amount, 1160000);
  // The eligible capital row (code 51, 7 % of 1,000.00) at base 6000.
  ASSERT_NE(w.Last(6401), nullptr);
  EXPECT_EQ(w.Last(6401)->kind, 'c');
  EXPECT_EQ(w.Last(6401)->text, "B5");
  EXPECT_EQ(w.Last(6409)->amount, 7000);
  // The two written totals.
  EXPECT_EQ(w.Last(29936)->amount, 240000);
  EXPECT_EQ(w.Last(29935)->amount, 7000);
}

// Too many classes on the Quebec form: the counter rises once per row
// beyond the sixth, not for farming statements, not when quiet.
TEST_F(CcaTest, TooManyClasses) {
  struct Case {
    const char* name;
    int type;
    uint8_t quiet;
    int32_t count;
  };
  const Case cases[] = {{"business", 1, 0, 1}, {"quiet", 1, 1, 0}, {"farming", 5, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::pair<std::pair<uint16_t, std::string>, Fields>> records(7, {kClass8, {{kCcaFieldUccOpen, "1.00"}}});
    Load(Statement(c.type, records));
    int32_t table[kCounterTableSizes[kCounterEfileQuebec]]{};
    int32_t* const tables[kContextCounterTables] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, table};
    ctx_->BindCounters(tables);
    CcaScheduleArgs a = Args(c.type);
    a.output = 0x08;
    a.rowFieldBase = 7;
    a.quiet = c.quiet;
    CalcCcaSchedule(a);
    EXPECT_EQ(table[kReasonTooManyCcaClassesBusiness], c.count) << c.name;
    TearDown();
  }
}

}  // namespace
