// The statements driver on a statement list filled by hand (the
// per-statement method is not run here): the totals by kind of income of
// both returns, the type totals, the line sources, the user's overrides of
// the reconciliation entries, the reconciliation page "S74" and the list of
// statements without income.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/linesources.h"
#include "output/formwriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/statementdriver.h"
#include "statements/statementset.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

// A writer that keeps what it is given: the events in order, and per page
// the amounts, numbers and texts by field.
class RecordingWriter : public cFormWriter {
 public:
  struct Page {
    std::string code;
    int instance = 0;
    std::map<uint16_t, int64_t> amounts;
    std::map<uint16_t, int32_t> numbers;
    std::map<uint16_t, std::string> texts;
    std::vector<uint16_t> marks;
  };

  RecordingWriter() : cFormWriter(nullptr) {}

  void BeginPage(const char code[3], uint8_t instance1, uint8_t) override {
    pages.push_back(Page{std::string(code, 3), instance1, {}, {}, {}, {}});
  }
  void EndPage() override {}
  void BeginGroup(uint32_t group) override { events.push_back("group " + std::to_string(group)); }
  void EndGroup(uint32_t group) override { events.push_back("end " + std::to_string(group)); }
  int64_t PutAmount(uint16_t field, int64_t amount) override {
    Current().amounts[field] = amount;
    return amount;
  }
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t) override { return PutAmount(field, amount); }
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t, int32_t) override { return PutAmount(field, amount); }
  uint32_t PutText(uint16_t field, const char* text, uint32_t) override {
    Current().texts[field] = text;
    events.push_back("text " + std::to_string(field) + " " + text);
    return static_cast<uint32_t>(std::strlen(text));
  }
  int32_t PutInt(uint16_t field, int32_t value) override {
    Current().numbers[field] = value;
    return value;
  }
  void PutMark(uint16_t field) override { Current().marks.push_back(field); }
  void PutCode(uint16_t field, const char* code) override { Current().texts[field] = code; }
  void PutCoded(uint16_t field, uint16_t list, uint16_t code) override {
    events.push_back("coded " + std::to_string(field) + " " + std::to_string(list) + " " + std::to_string(code));
  }
  void PutCoded2(uint16_t field, uint16_t list, uint16_t code) override { PutCoded(field, list, code); }
  void PutSIN(uint16_t field, const char* sin, char) override { Current().texts[field] = sin; }
  uintptr_t SetState(uintptr_t) override { return 0; }
  uintptr_t GetState() override { return 0; }
  int32_t WriteSegment(int32_t, const char* const*, uint32_t) override { return 0; }
  bool WriteTiaText(const char*, const char*, uint32_t) override { return false; }
  int64_t WriteTiaNumber(const char*, int64_t, const char*) override { return 0; }
  int64_t WriteTiaNonZero(const char*, int64_t, const char*) override { return 0; }

  std::vector<Page> pages;
  std::vector<std::string> events;

 private:
  Page& Current() {
    if (pages.empty()) pages.push_back(Page{"none", 0, {}, {}, {}, {}});
    return pages.back();
  }
};

// One business of the list, as the per-statement method would file it;
// pairs are {federal, Quebec}.
struct Business {
  int16_t type = 1;
  const char* id = nullptr;
  int32_t kind = 0;        // fiscal-period kind
  uint16_t endYear = 2005;
  int64_t net[2] = {0, 0};
  int64_t second[2] = {0, 0};
  int64_t gross[2] = {0, 0};
  int64_t base[2] = {0, 0};
  int64_t lineDeduction[2] = {0, 0};
  int64_t addition[2] = {0, 0};
  int64_t deduction[2] = {0, 0};
  int32_t scheduleOnly = 0;
};

constexpr int kFormCountT1139 = 43;
const StatementMethod DefaultMethod = RunStatementMethod;

// The driver's tests fill the statement list themselves: the method leaves
// the entries as they are.
int32_t LeaveEntriesAsFilled(cStatementSet*, uint32_t, int32_t, int64_t*) { return 1; }

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    TaxYear = 2005;
    ResetPersonSlot(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    SelectPerson(0);
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    doc_->PersonTexts()[kIdTextSin] = "046 454 286";
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    ctx_->keyArea = PersonSlots[0].keyArea;
    ctx_->displayName = "Smith, Anne";
    ctx_->dateText = "28-04-2006";
    int32_t* const tables[kContextCounterTables] = {nullptr, nullptr, nullptr, nullptr,
                                                    PersonSlots[0].SituationFlags, nullptr, nullptr};
    ctx_->BindCounters(tables);
    writer_ = new RecordingWriter;
    ctx_->SetRecordWriter(writer_);
    set_ = std::make_unique<cStatementSet>(nullptr, ctx_.get());
    set_->work.businessNumber = "123456789RC0001";
    RunStatementMethod = LeaveEntriesAsFilled;
  }
  void TearDown() override {
    RunStatementMethod = DefaultMethod;
    set_.reset();
    ctx_.reset();
    doc_.reset();
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
  }

  // The list of the set holds the businesses, one statement each.
  void List(const std::vector<Business>& businesses) {
    std::free(set_->list);
    set_->entryCount = static_cast<uint32_t>(businesses.size());
    set_->statementCount = set_->entryCount;
    set_->list = static_cast<StatementEntry*>(std::calloc(businesses.size() + 1, sizeof(StatementEntry)));
    for (size_t i = 0; i < businesses.size(); ++i) {
      const Business& b = businesses[i];
      StatementEntry& e = set_->list[i];
      e.type = b.type;
      e.identifier = b.id;
      e.fiscalPeriodKind = b.kind;
      e.endDate = DateValue::FromParts(31, 12, b.endYear);
      e.scheduleOnly = b.scheduleOnly;
      for (int j = 0; j < 2; ++j) {
        e.netIncome[j] = b.net[j];
        e.secondNetIncome[j] = b.second[j];
        e.grossIncome[j] = b.gross[j];
        e.reconciliationBase[j] = b.base[j];
        e.lineDeduction[j] = b.lineDeduction[j];
        e.reconciliationAddition[j] = b.addition[j];
        e.reconciliationDeduction[j] = b.deduction[j];
      }
    }
  }

  // The line sources recorded for the person, as "return line name gross amount".
  static std::vector<std::string> Sources() {
    std::vector<std::string> out;
    for (const LineSource* s = NextLineSource(0, 1); s; s = NextLineSource(0, 0))
      out.push_back(std::to_string(s->jurisdiction) + " " + std::to_string(s->line) + " " + s->name + " " +
                    std::to_string(s->amount1) + " " + std::to_string(s->amount2));
    return out;
  }

  int64_t& R(int entry) { return CurResults[entry]; }

  std::string stream_ = std::string("\0", 1);
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  RecordingWriter* writer_ = nullptr;  // owned by the context
  std::unique_ptr<cStatementSet> set_;
};

TEST_F(DriverTest, WithoutStatementsTheFederalPassOnlyClearsEntry955) {
  const int touched[] = {kResQueVehicleCca, kResBusinessStatementsTotalType799, kResT4fTaxDeducted,
                         kResBusinessStatementsTotalType1105, kResBusinessStatementsTotalType1588,
                         kResBusinessStatementsTotalType1664, kResBusinessStatementsTotalType1348,
                         kResQueReconciliationAddition, kResQueStatementTypes8And9};
  for (int entry : touched) R(entry) = 7'00;
  R(kResStatementEarnedIncomeCut) = 5'00;
  for (uint32_t flags : {0x401u, 0x2400u, 0x514u}) CalcStatements(set_.get(), flags, flags == 0x514u);
  EXPECT_EQ(R(kResStatementEarnedIncomeCut), 5'00);
  // While the document reads second values, entry 955 stays.
  ctx_->SetQuebecMode(1);
  CalcStatements(set_.get(), 0x420, 0);
  EXPECT_EQ(R(kResStatementEarnedIncomeCut), 5'00);
  ctx_->SetQuebecMode(0);
  CalcStatements(set_.get(), 0x420, 0);
  EXPECT_EQ(R(kResStatementEarnedIncomeCut), 0);
  for (int entry : touched) EXPECT_EQ(R(entry), 7'00) << entry;
  EXPECT_TRUE(writer_->pages.empty());
}

// Five businesses through the four callers' flags.  Amounts in dollars:
//   A professional (2), calendar: net 10,000 / 9,000, gross 30,000 both,
//     line deduction 500 / 400;
//   B farming (5), calendar: net 4,000 both, line deduction 100 both;
//   C business (1), non-calendar ending in 2005: net 12,000 / 11,000,
//     second 3,000 / 2,500, addition 1,000 / 800, deduction 200 / 150,
//     base 700 / 600;
//   D other (9), calendar: net 2,000 both, line deduction 50 / 60, Quebec
//     base 20;
//   E rental (7), calendar: net 1,500 both.
class DriverTotalsTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    Business a, b, c, d, e;
    a.type = 2, a.id = "Clinic", a.net[0] = 10'000'00, a.net[1] = 9'000'00;
    a.gross[0] = a.gross[1] = 30'000'00, a.lineDeduction[0] = 500'00, a.lineDeduction[1] = 400'00;
    b.type = 5, b.id = "Farm", b.net[0] = b.net[1] = 4'000'00, b.lineDeduction[0] = b.lineDeduction[1] = 100'00;
    c.type = 1, c.id = "Shop", c.kind = 1, c.net[0] = 12'000'00, c.net[1] = 11'000'00;
    c.second[0] = 3'000'00, c.second[1] = 2'500'00, c.addition[0] = 1'000'00, c.addition[1] = 800'00;
    c.deduction[0] = 200'00, c.deduction[1] = 150'00, c.base[0] = 700'00, c.base[1] = 600'00;
    d.type = 9, d.id = "Consulting", d.net[0] = d.net[1] = 2'000'00;
    d.lineDeduction[0] = 50'00, d.lineDeduction[1] = 60'00, d.base[1] = 20'00;
    e.type = 7, e.id = "Duplex", e.net[0] = e.net[1] = 1'500'00;
    List({a, b, c, d, e});
  }
};

TEST_F(DriverTotalsTest, PreparationBuildsCalculationAndQuebecTotals) {
  for (int entry : {kResQueVehicleCca, kResBusinessStatementsTotalType799, kResT4fTaxDeducted}) R(entry) = 9'00;
  R(kResBusinessStatementsTotalType1026) = 100'00;  // not cleared by the driver
  R(kResStatementEarnedIncomeCut) = 5'00;           // only the federal pass rebuilds it
  CalcStatements(set_.get(), 0x401, 0);
  EXPECT_EQ(R(kResQueVehicleCca), 0);
  EXPECT_EQ(R(kResBusinessStatementsTotalType799), 0);
  EXPECT_EQ(R(kResT4fTaxDeducted), 0);
  EXPECT_EQ(R(kResStatementEarnedIncomeCut), 5'00);
  // 1588, C: 12,000 (ends in 2005) + 3,000 + 1,000 - 200 = 15,800.
  EXPECT_EQ(R(kResBusinessStatementsTotalType1588), 15'800'00);
  // 1026: 100 before + B 4,000; 1105: A 10,000 + D 2,000 (E rental adds nothing).
  EXPECT_EQ(R(kResBusinessStatementsTotalType1026), 4'100'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1105), 12'000'00);
  // Quebec line deductions by kind: 1668 A 400, 1737 B 100, 1667 C 0 + D 60 + E 0.
  EXPECT_EQ(R(kResBusinessStatementsTotalType1668), 400'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1737), 100'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1667), 60'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1669), 0);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1677), 0);
  // 1098 C's Quebec addition 800; 782 the Quebec bases C 600 + D 20.
  EXPECT_EQ(R(kResQueReconciliationAddition), 800'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType), 620'00);
  // The federal per-line totals wait for the federal pass.
  EXPECT_EQ(R(kResBusinessStatementsTotalType1348), 0);
}

TEST_F(DriverTotalsTest, TypeTotalsOfThePreparation) {
  CalcStatements(set_.get(), 0x401, 0);
  struct Case {
    int32_t type, column;
    int64_t gross, net;
  };
  // C, non-calendar: federal 12,000 + 3,000 + 1,000 - 200 = 15,800;
  // Quebec 11,000 + 2,500 - 150 = 13,350 (no addition on the Quebec side).
  const Case cases[] = {{2, 0, 30'000'00, 10'000'00}, {2, 1, 30'000'00, 9'000'00}, {1, 0, 0, 15'800'00},
                        {1, 1, 0, 13'350'00},         {5, 0, 0, 4'000'00},          {7, 1, 0, 1'500'00},
                        {9, 0, 0, 2'000'00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.column);
    int64_t gross = 0, net = 0, third = 0;
    EXPECT_TRUE(AddTypeTotals(set_.get(), c.type, c.column, &gross, &net, &third));
    EXPECT_EQ(gross, c.gross);
    EXPECT_EQ(net, c.net);
  }
  EXPECT_FALSE(AddTypeTotals(set_.get(), 3, 0, nullptr, nullptr, nullptr));
  // Calls without the count flag leave the rows as they are.
  CalcStatements(set_.get(), 0x420, 0);
  int64_t net = 0;
  EXPECT_TRUE(AddTypeTotals(set_.get(), 2, 0, nullptr, &net, nullptr));
  EXPECT_EQ(net, 10'000'00);
}

TEST_F(DriverTotalsTest, FederalPassAndQuebecStage) {
  CalcStatements(set_.get(), 0x420, 0);
  // Line deduction less addition by kind: 1288 A 500; 1292 B 100; 1348 the
  // others C (0 - 1,000) + D 50 + E 0 = -950.
  EXPECT_EQ(R(kResBusinessStatementsTotalType1288), 500'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1292), 100'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1348), -950'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1261), 0);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1291), 0);
  // C is non-calendar: its base 700 to 1666, second 3,000 to 1758, deduction 200 to 1759.
  EXPECT_EQ(R(kResBusinessStatementsTotalType1666), 700'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1758), 3'000'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1759), 200'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1664), 0);
  EXPECT_EQ(R(kResStatementEarnedIncomeCut), 0);
  // Quebec stage: 649 the Quebec bases 600 + 20; 112 only types 8 and 9:
  // D 60 - 0 + 20 = 80.
  R(kResQueStatementTypes8And9) = 1'00;
  CalcStatements(set_.get(), 0x2400, 0);
  EXPECT_EQ(R(kResBusinessStatementsTotalSubtractedConvergence), 620'00);
  EXPECT_EQ(R(kResQueStatementTypes8And9), 80'00);
  // The federal totals stay as the federal pass left them.
  EXPECT_EQ(R(kResBusinessStatementsTotalType1348), -950'00);
}

TEST_F(DriverTotalsTest, LineSourcesOfBothReturns) {
  ctx_->quebecReturn = 1;
  set_->list[1].scheduleOnly = 1;   // B: summed, no line source
  set_->list[4].identifier = nullptr;  // E: no identifier, no line source
  set_->list[0].grossIncome[1] = 28'000'00;
  CalcStatements(set_.get(), 0x514, 1);
  // Federal amount: net - line deduction + addition - base, + second when
  // not non-calendar: A 10,000 - 500 = 9,500; C 12,000 + 1,000 - 700 =
  // 12,300; D 2,000 - 50 = 1,950.  Quebec: A 9,000 - 400 = 8,600; C 11,000;
  // D 2,000 - 60 = 1,940.
  const std::vector<std::string> expected = {
      "0 137 Clinic 3000000 950000",   "0 135 Shop 0 1230000",          "0 135 Consulting 0 195000",
      "1 1643 Clinic 2800000 860000",  "1 1641 Shop 0 1100000",         "1 1641 Consulting 0 194000"};
  EXPECT_EQ(Sources(), expected);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1341), 1);
  // The schedule-only farm is still summed: its line deduction 100 in 1292.
  CalcStatements(set_.get(), 0x420, 0);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1292), 100'00);
}

// The Quebec business-activity mark is decided from the person's Quebec
// return: the reconciliation page sets the document back to first values
// before it is looked at.
TEST_F(DriverTotalsTest, QuebecBusinessActivityMarkFollowsTheQuebecReturn) {
  CalcStatements(set_.get(), 0x514, 1);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1341), 0);
  ctx_->quebecReturn = 1;
  CalcStatements(set_.get(), 0x514, 1);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1341), 1);
  EXPECT_EQ(ctx_->quebecMode, 0u);
  // Rental and other types are no business activity.
  ResetPersonSlot(0);
  SelectPerson(0);
  set_->list[0].type = set_->list[1].type = set_->list[2].type = 7;
  CalcStatements(set_.get(), 0x514, 1);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1341), 0);
}

// The calls the driver makes of the per-statement method, as "flags index
// view"; each federal call gives 100.00 times (index + 1), each Quebec call
// 7.00.
std::vector<std::string> MethodCalls;
int32_t RecordMethodCall(cStatementSet* set, uint32_t flags, int32_t index, int64_t* amount) {
  const uint32_t view = set->context->quebecMode;
  char line[40];
  std::snprintf(line, sizeof line, "%#x %d %u", flags, index, view);
  MethodCalls.push_back(line);
  *amount = view ? 7'00 : 100'00 * (index + 1);
  return 1;
}

TEST_F(DriverTest, TwoSweepsInBothViewsAndOnlyFederalFirstSweepAmountsSummed) {
  Business a, b;
  a.id = "A", b.id = "B";
  List({a, b});
  ctx_->quebecReturn = 1;
  RunStatementMethod = RecordMethodCall;
  for (int call = 0; call < 2; ++call) {
    MethodCalls.clear();
    CalcStatements(set_.get(), 0x420, 0);
    const std::vector<std::string> expected = {"0xc20 0 0",  "0xc20 0 1",  "0xc20 1 0",  "0xc20 1 1",
                                               "0x1420 0 0", "0x1420 0 1", "0x1420 1 0", "0x1420 1 1"};
    EXPECT_EQ(MethodCalls, expected);
    // 100.00 + 200.00 of the first sweep's federal calls, the same at every
    // federal pass (the view is back to the first values between calls).
    EXPECT_EQ(R(kResStatementEarnedIncomeCut), 300'00);
  }
  // Without a Quebec return, the federal view only.
  ctx_->quebecReturn = 0;
  MethodCalls.clear();
  CalcStatements(set_.get(), 0x401, 0);
  const std::vector<std::string> federal = {"0xc01 0 0", "0xc01 1 0", "0x1401 0 0", "0x1401 1 0"};
  EXPECT_EQ(MethodCalls, federal);
  EXPECT_EQ(R(kResStatementEarnedIncomeCut), 300'00);
  RunStatementMethod = DefaultMethod;
}

TEST_F(DriverTest, TheDocumentViewIsRestored) {
  Business a;
  a.id = "Shop", a.net[0] = 1'00;
  List({a});
  ctx_->quebecReturn = 1;
  CalcStatements(set_.get(), 0x420, 0);
  EXPECT_EQ(ctx_->quebecMode, 0u);
  ctx_->SetQuebecMode(1);
  CalcStatements(set_.get(), 0x2400, 0);
  EXPECT_EQ(ctx_->quebecMode, 1u);
}

// A client code outside 1 to 24 is an other type: summed as one, without a
// row of type totals.
TEST_F(DriverTest, AnUnknownTypeIsAnOtherTypeWithoutTotalsRow) {
  Business a;
  a.type = 30, a.id = "Odd", a.net[0] = a.net[1] = 1'000'00, a.lineDeduction[0] = a.lineDeduction[1] = 10'00;
  List({a});
  CalcStatements(set_.get(), 0x421, 0);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1105), 1'000'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1348), 10'00);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1667), 10'00);
  for (int32_t type = 0; type <= 24; ++type)
    EXPECT_FALSE(AddTypeTotals(set_.get(), type, 0, nullptr, nullptr, nullptr)) << type;
}

TEST_F(DriverTest, AListThatCouldNotBeMadeIsWalkedAsEmpty) {
  set_->statementCount = 2;
  set_->entryCount = 3;  // as left by a list that could not be made
  set_->list = nullptr;
  CalcStatements(set_.get(), 0x401, 0);
  CalcStatements(set_.get(), 0x514, 1);
  EXPECT_EQ(set_->entryCount, 0u);
  EXPECT_EQ(R(kResBusinessStatementsTotalType1105), 0);
}

// The user's overrides of 1664 (key 672, adding 100.00) and 1666 (key 675,
// replacing by 500.00) count once, in the federal pass that rebuilds them.
TEST_F(DriverTest, ReconciliationOverridesApplyOnceAfterTheEntries) {
  using testsupport::StreamItem;
  testsupport::GivePersonData(0, StreamItem(14208, "100.00 -672") + StreamItem(14208, "500.00 675"));
  Business a, b, c;
  a.id = "A", a.base[0] = 1'000'00;
  b.id = "B", b.base[0] = 2'000'00;
  c.id = "C", c.kind = 1, c.base[0] = 700'00;
  List({a, b, c});
  for (uint32_t flags : {0x420u, 0x401u, 0x2400u, 0x514u, 0x420u}) {
    SCOPED_TRACE(flags);
    CalcStatements(set_.get(), flags, flags == 0x514u);
    // 1,000 + 2,000 + the 100 added once; 1666 replaced by 500.
    EXPECT_EQ(R(kResBusinessStatementsTotalType1664), 3'100'00);
    EXPECT_EQ(R(kResBusinessStatementsTotalType1666), 500'00);
  }
}

// Three statements to reconcile (and a calendar one that is not printed):
// page 0 holds the first two, page 1 the third under the continued title.
TEST_F(DriverTest, ThreeReconciliationsOnTwoPages) {
  Business c, calendar, addition, code6;
  // Non-calendar ending in 2005, column 0, field base 50: net 12,000 at
  // 151, second 3,000 at 152, addition 1,000 at 159, total 16,000 at 153,
  // deduction 200 at 162, 15,800 at 163 and 158.
  c.id = "Shop", c.kind = 1, c.net[0] = 12'000'00, c.second[0] = 3'000'00, c.addition[0] = 1'000'00;
  c.deduction[0] = 200'00;
  calendar.id = "Plain", calendar.net[0] = 5'000'00;
  // Calendar with an addition, column 1, base 100: net 4,000 at 202,
  // addition 500 at 209, 4,500 at 203, 213 and 208.
  addition.id = "Kiosk", addition.net[0] = 4'000'00, addition.addition[0] = 500'00;
  // Fiscal-period code 6 ending in 2004, page 1 column 0, base 0: the net
  // is not printed; second 2,000 at 102, 103, 113 and 108.
  code6.id = "Stand", code6.kind = 2, code6.endYear = 2004, code6.net[0] = 9'000'00, code6.second[0] = 2'000'00;
  List({c, calendar, addition, code6});
  CalcStatements(set_.get(), 0x514, 1);

  const auto& pages = writer_->pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].code, "S74");
  EXPECT_EQ(pages[0].instance, 0);
  EXPECT_EQ(pages[0].texts.at(1), "046 454 286");
  EXPECT_EQ(pages[0].texts.at(180), "123456789RC0001");
  EXPECT_EQ(pages[0].texts.count(65001), 0u);
  const std::map<uint16_t, int32_t> numbers0 = {{110, 1}, {160, 1}, {210, 2}, {260, 2}};
  EXPECT_EQ(pages[0].numbers, numbers0);
  const std::map<uint16_t, int64_t> amounts0 = {
      {151, 12'000'00}, {152, 3'000'00}, {159, 1'000'00}, {153, 16'000'00}, {162, 200'00}, {163, 15'800'00},
      {158, 15'800'00}, {202, 4'000'00}, {209, 500'00},   {203, 4'500'00},  {212, 0},      {213, 4'500'00},
      {208, 4'500'00}};
  EXPECT_EQ(pages[0].amounts, amounts0);
  // The first entry printed is non-calendar: mark 300, the signing date and name.
  EXPECT_EQ(pages[0].marks, std::vector<uint16_t>{300});
  EXPECT_EQ(pages[0].texts.at(303), "28-04-2006");
  EXPECT_EQ(pages[0].texts.at(302), "Smith, Anne");

  EXPECT_EQ(pages[1].code, "S74");
  EXPECT_EQ(pages[1].instance, 1);
  EXPECT_EQ(pages[1].texts.at(65001), "T1139 (cont.)");
  EXPECT_EQ(pages[1].texts.at(969), "HB");
  EXPECT_EQ(pages[1].texts.count(180), 0u);
  const std::map<uint16_t, int32_t> numbers1 = {{110, 3}, {160, 3}};
  EXPECT_EQ(pages[1].numbers, numbers1);
  const std::map<uint16_t, int64_t> amounts1 = {{102, 2'000'00}, {109, 0}, {103, 2'000'00},
                                                {112, 0},        {113, 2'000'00}, {108, 2'000'00}};
  EXPECT_EQ(pages[1].amounts, amounts1);
  EXPECT_TRUE(pages[1].marks.empty());

  EXPECT_EQ(KeyWord(PersonSlots[0].keyArea, 4 * kFormCountT1139), 3);
  EXPECT_EQ(R(kResCountReconciledStatements), 1);
  EXPECT_EQ(R(kResCountStatementsFiscalPeriodKind), 0);
  EXPECT_EQ(PersonSlots[0].SituationFlags[23], 1);
}

// One business with a year end of 30 June 2005 alone on the page, and one
// with fiscal-period code 6 first on it.
TEST_F(DriverTest, ALoneReconciliation) {
  struct Case {
    int32_t kind;
    uint16_t fieldBase;
    uint16_t mark;
    int64_t countKind2;
  };
  const Case cases[] = {{1, 50, 300, 0}, {2, 0, 6673, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    writer_->pages.clear();
    R(kResCountStatementsFiscalPeriodKind) = 0;
    // Net 6,000 of the period ending 30-06-2005, additional income 2,500:
    // total 8,500.
    Business b;
    b.id = "Cafe", b.kind = c.kind, b.net[0] = 6'000'00, b.second[0] = 2'500'00;
    List({b});
    set_->list[0].endDate = DateValue::FromParts(30, 6, 2005);
    CalcStatements(set_.get(), 0x514, 1);
    ASSERT_EQ(writer_->pages.size(), 1u);
    const auto& page = writer_->pages[0];
    EXPECT_EQ(page.amounts.at(c.fieldBase + 101), 6'000'00);
    EXPECT_EQ(page.amounts.at(c.fieldBase + 102), 2'500'00);
    EXPECT_EQ(page.amounts.at(c.fieldBase + 103), 8'500'00);
    EXPECT_EQ(page.amounts.at(c.fieldBase + 113), 8'500'00);
    EXPECT_EQ(page.marks, std::vector<uint16_t>{c.mark});
    EXPECT_EQ(R(kResCountStatementsFiscalPeriodKind), c.countKind2);
  }
  EXPECT_EQ(R(kResCountReconciledStatements), 2);
  EXPECT_EQ(PersonSlots[0].SituationFlags[23], 2);
}

TEST_F(DriverTest, ZeroStatementsAreListed) {
  Business idle, earning, grossOnly, lot;
  idle.id = "Idle", idle.second[0] = 5'000'00;  // the second statement's income does not count
  earning.id = "Earning", earning.net[0] = 1'00;
  grossOnly.id = "Gross", grossOnly.gross[0] = 1'00;
  lot.type = 7, lot.id = "Lot", lot.net[1] = 3'00;  // Quebec figures do not count
  List({idle, earning, grossOnly, lot});
  ListZeroStatements(set_.get());
  const std::vector<std::string> expected = {"group 2205", "coded 100 33 1", "text 101 Idle", "end 2205",
                                             "group 2205", "coded 100 33 7", "text 101 Lot",  "end 2205"};
  EXPECT_EQ(writer_->events, expected);
}

}  // namespace
