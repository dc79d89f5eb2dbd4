// Partnership amounts, labour costs, the TP-80.2 amount and the Quebec
// meals limit of one statement.  Each test builds one statement section,
// stands a document on it and reads the totals and what a recording writer
// received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/dates.h"
#include "common/yearparams.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/partnership.h"
#include "statements/tp802.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;
using Items = std::vector<std::pair<uint16_t, std::string>>;

struct Written {
  char kind;  // 'A' amount, 'T' text, 'C' code, 'I' integer, 'G' group, 'P' page, 'D' filing text, 'N' filing number
  uint16_t field;
  int64_t amount;
  std::string text;
};

// A writer that keeps every write in order; its state is the code prefix.
class RecordingWriter : public cFormWriter {
 public:
  RecordingWriter() : cFormWriter(nullptr) {}
  std::vector<Written> log;
  const char* prefix = "";

  void BeginPage(const char code[3], uint8_t instance, uint8_t) override {
    log.push_back({'P', instance, 0, std::string(code, 3)});
  }
  void BeginGroup(uint32_t group) override { log.push_back({'G', static_cast<uint16_t>(group), 0, ""}); }
  void EndGroup(uint32_t) override {}
  int64_t PutAmount(uint16_t field, int64_t amount) override {
    log.push_back({'A', field, amount, ""});
    return amount;
  }
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t) override { return PutAmount(field, amount); }
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t, int32_t) override { return PutAmount(field, amount); }
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override {
    std::string t = length ? std::string(text, length) : std::string(text);
    log.push_back({'T', field, 0, t});
    return static_cast<uint32_t>(t.size());
  }
  int32_t PutInt(uint16_t field, int32_t value) override {
    log.push_back({'I', field, value, ""});
    return value;
  }
  void PutMark(uint16_t) override {}
  void PutSIN(uint16_t, const char*, char) override {}
  void PutCode(uint16_t field, const char* code) override { log.push_back({'C', field, 0, code}); }
  void PutCoded(uint16_t field, uint16_t list, uint16_t code) override {
    log.push_back({'K', field, list * 1000 + code, ""});
  }
  void PutCoded2(uint16_t field, uint16_t list, uint16_t code) override { PutCoded(field, list, code); }
  uintptr_t SetState(uintptr_t state) override {
    const uintptr_t previous = GetState();
    prefix = reinterpret_cast<const char*>(state);
    return previous;
  }
  uintptr_t GetState() override { return reinterpret_cast<uintptr_t>(prefix); }
  int32_t WriteSegment(int32_t, const char* const*, uint32_t) override { return 0; }
  bool WriteTiaText(const char* code, const char* text, uint32_t) override {
    log.push_back({'D', 0, 0, std::string(prefix) + code + ":" + text});
    return true;
  }
  int64_t WriteTiaNumber(const char* code, int64_t value, const char*) override {
    log.push_back({'N', 0, value, std::string(prefix) + code});
    return value;
  }
  int64_t WriteTiaNonZero(const char* code, int64_t value, const char* extra) override {
    return value == 0 ? 0 : WriteTiaNumber(code, value, extra);
  }

  std::vector<int64_t> Of(char kind, uint16_t field) const {
    std::vector<int64_t> out;
    for (const Written& w : log)
      if (w.kind == kind && w.field == field) out.push_back(w.amount);
    return out;
  }
  std::vector<std::string> Texts(char kind, uint16_t field = 0) const {
    std::vector<std::string> out;
    for (const Written& w : log)
      if (w.kind == kind && (field == 0 || w.field == field)) out.push_back(w.text);
    return out;
  }
  bool HasGroup(uint16_t group) const { return !Of('G', group).empty(); }
};

constexpr uint16_t kPartnerInc = 12881, kPartnerExp = 12882, kAdjustments = 12733, kLabour = 13600,
                   kLabourType = 13601, kWorker = 13602, kWorkerSin = 13605, kClaim = 13743, kAveraging = 14183,
                   kWithdrawal = 14185, kCurrentLimit = 14287;

// A group of fields under the item code (text).
Items Group(uint16_t code, const std::string& text, const std::string& section, const Items& fields) {
  Items out{{code, text}, {9988, section}};
  out.insert(out.end(), fields.begin(), fields.end());
  out.push_back({9989, ""});
  return out;
}
Items operator+(Items a, const Items& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PartnershipTp802Test : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    savedPerson_ = CurrentPerson;
    savedSet_ = PersonSlots[0].statementSet;
    savedResults_ = CurResults;
    CurResults = results_;
  }
  void TearDown() override {
    PersonSlots[0].statementSet = savedSet_;
    CurrentPerson = savedPerson_;
    CurResults = savedResults_;
  }

  // Builds a statement of type with the items and stands the document on it;
  // the set is the current person's.
  void Load(int type, const Items& items) {
    StreamBuilder b;
    b.Item(9998, "35").Item(12002, std::to_string(type));
    for (const auto& [code, text] : items) b.Item(code, text);
    stream_ = b.Item(9999, "").Bytes();
    for (int32_t& c : fed_) c = 0;
    for (int32_t& c : que_) c = 0;
    writer_.log.clear();
    set_.reset();
    ctx_.reset();
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ASSERT_TRUE(doc_->FindSection(35, kFindSectionFirst));
    ctx_ = std::make_unique<cClientCtx>(1, 2005, doc_.get());
    int32_t* const tables[kContextCounterTables] = {nullptr, nullptr, nullptr, nullptr, nullptr, fed_, que_};
    ctx_->BindCounters(tables);
    ctx_->writerSlot = &slot_;
    slot_ = &writer_;
    set_ = std::make_unique<cStatementSet>(nullptr, ctx_.get());
    StatementWork& w = set_->work;
    w.farming = type == 5 || type == 8 || type == 17 || type == 18 || type == 23 || type == 24;
    w.fishing = type == 4;
    w.rental = type == 7;
    w.quebecFieldBase = 2000;
    PersonSlots[0].statementSet = set_.get();
    CurrentPerson = 0;
  }

  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::unique_ptr<cStatementSet> set_;
  RecordingWriter writer_;
  cFormWriter* slot_ = nullptr;
  int32_t fed_[kEfileReasonCount] = {};
  int32_t que_[kEfileReasonCount] = {};
  int64_t results_[kResultEntries] = {};
  int32_t savedPerson_ = 0;
  cStatementSet* savedSet_ = nullptr;
  int64_t* savedResults_ = nullptr;
};

// ---- TP-80.2 ----

TEST_F(PartnershipTp802Test, Tp802AveragingTable) {
  // Tax year 2005: code 18 is the 2004 withdrawal, 19 that of 2005.
  // A18 = 1,000.00, A19 = 500.00.  S = A18 + A19, limited by L through
  // m = min(L, S) and S = A18 when A18 >= m, else m; P = S - A18 (>= 0),
  // R = A19 - P (>= 0).
  struct Case {
    const char* limit;
    int64_t s, p, r;
  } cases[] = {
      {nullptr, 150000, 50000, 0},   // no limit: S = 1,500, P = 500, R = 0
      {"1200.00", 120000, 20000, 30000},  // m = 1,200 > A18: S = 1,200, P = 200, R = 300
      {"800.00", 100000, 0, 50000},   // m = 800 < A18: S = A18 = 1,000, P = 0, R = 500
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit ? c.limit : "no limit");
    Items fields{{kWithdrawal, "900.00 18"}, {kWithdrawal, "500.00 19"}, {kWithdrawal, "1000.00 18"},
                 {kWithdrawal, "77.00 17"}};
    if (c.limit) fields.push_back({kCurrentLimit, c.limit});
    Load(1, Group(kAveraging, "1", "140", fields));
    writer_.log.clear();
    EXPECT_EQ(CalcTp802(0), c.s);
    EXPECT_TRUE(writer_.log.empty());
    EXPECT_EQ(CalcTp802(0x01), c.s);
    EXPECT_EQ(writer_.Texts('P'), std::vector<std::string>{"A37"});
    EXPECT_EQ(writer_.Of('A', 1), std::vector<int64_t>{100000});  // the last code-18 entry counts
    EXPECT_EQ(writer_.Of('A', 20), std::vector<int64_t>{50000});
    EXPECT_EQ(writer_.Of('A', 7), std::vector<int64_t>{c.s});
    EXPECT_EQ(writer_.Of('A', 238), c.p ? std::vector<int64_t>{c.p} : std::vector<int64_t>{});
    EXPECT_EQ(writer_.Of('A', 338), c.r ? std::vector<int64_t>{c.r} : std::vector<int64_t>{});
  }
}

TEST_F(PartnershipTp802Test, Tp802FilesOnlyInTheQuebecViewAndNeedsTheGroup) {
  Load(1, Group(kAveraging, "1", "140", {{kWithdrawal, "1000.00 18"}, {kWithdrawal, "500.00 19"}}));
  CalcTp802(0x08);  // first-value view: nothing filed
  EXPECT_TRUE(writer_.Texts('N').empty());
  ctx_->SetQuebecMode(1);
  EXPECT_EQ(CalcTp802(0x08), 150000);
  EXPECT_EQ(writer_.Texts('N'), (std::vector<std::string>{"26A", "26B", "26C"}));

  // Withdrawals outside an Averag-Ice group count for nothing.
  Load(1, {{kWithdrawal, "1000.00 18"}});
  EXPECT_EQ(CalcTp802(0x09), 0);
  EXPECT_TRUE(writer_.Texts('P').empty());
}

// ---- The Quebec meals limit ----

TEST_F(PartnershipTp802Test, MealsLimitByGrossIncome) {
  // Limit: 2 % of G up to 3,250,000, the cap 65,000 between the thresholds,
  // 1.25 % of G from 5,200,000 on; result = min(M, limit).
  struct Case {
    int64_t gross, meals, result;
    uint16_t group;
  } cases[] = {
      {3250000, 100000, 65000, 3600},   // 2 % x 3,250,000 = 65,000
      {4000000, 100000, 65000, 3700},   // between the thresholds: the cap
      {5200000, 100000, 65000, 3800},   // 1.25 % x 5,200,000 = 65,000 (continuous)
      {10000000, 200000, 125000, 3800}, // 1.25 % x 10,000,000 = 125,000
      {10000000, 30000, 30000, 3800},   // below the limit: all of M
      {1000000, 50000, 20000, 3600},    // 2 % x 1,000,000 = 20,000
      {-1000000, 50000, 0, 3600},       // a loss gives a limit of 0, never a negative one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gross);
    Load(1, {});
    EXPECT_EQ(LimitQuebecMeals(0, c.meals, c.gross, nullptr, nullptr), c.result);
    EXPECT_TRUE(writer_.log.empty());
    EXPECT_EQ(LimitQuebecMeals(0x08, c.meals, c.gross, nullptr, nullptr), c.result);
    EXPECT_TRUE(writer_.HasGroup(c.group));
    EXPECT_EQ(writer_.Of('A', 3001), std::vector<int64_t>{c.meals});
    EXPECT_EQ(writer_.Of('A', 3021), std::vector<int64_t>{2 * c.meals});
    EXPECT_EQ(writer_.Of('A', 3905), c.result ? std::vector<int64_t>{c.result} : std::vector<int64_t>{});
  }
  // The rated groups show G and the limit: 10,000,000 and 125,000 at
  // 3822, 3824 and 3804.
  Load(1, {});
  LimitQuebecMeals(0x08, 200000, 10000000, nullptr, nullptr);
  EXPECT_EQ(writer_.Of('A', 3822), std::vector<int64_t>{10000000});
  EXPECT_EQ(writer_.Of('A', 3824), std::vector<int64_t>{125000});
  EXPECT_EQ(writer_.Of('A', 3804), std::vector<int64_t>{125000});
}

TEST_F(PartnershipTp802Test, MealsLimitOfAPeriodEndingBeforeItStartsIsZero) {
  Load(1, {});
  const DateValue start = DateValue::FromParts(1, 7, 2005), end = DateValue::FromParts(30, 6, 2005);
  EXPECT_EQ(LimitQuebecMeals(0, 100000, 4000000, &start, &end), 0);
  // A one-day period is a period: the cap applies.
  EXPECT_EQ(LimitQuebecMeals(0, 100000, 4000000, &start, &start), 65000);
}

// ---- Partnership amounts ----

// CCA totals: claimed 1,000.00, terminal loss 200.00, recapture 50.00:
// X = 200 - 0 - 50 + 0 + 1,000 = 1,150.00.  Vehicles: type-55 net claim
// 400.00, recapture part 75.00.
CcaTotals Cca() {
  CcaTotals t{};
  t.amount[kCcaClaimed] = 100000;
  t.amount[kCcaTerminalLoss] = 20000;
  t.amount[kCcaRecapture] = 5000;
  return t;
}
VehicleTotals Vehicles() {
  VehicleTotals v{};
  v.amount[kVehNetType55] = 40000;
  v.amount[kVehRecapturePart] = 7500;
  return v;
}

struct Totals {
  int64_t income, expenses, adjustments;
};

const Items kPartnerItems{{kPartnerInc, "1500.00 ABC Partners"},
                          {kPartnerExp, "2000.00 Club dues"},
                          {kAdjustments, "300.00 2"},
                          {kAdjustments, "-100.00 5"}};

TEST_F(PartnershipTp802Test, PartnershipTotalsByPassesAndProgramFarming) {
  const CcaTotals cca = Cca();
  const VehicleTotals veh = Vehicles();
  auto sum = [&](uint32_t passes, bool program, bool scheduleOnly) {
    Totals t{-1, -1, -1};
    SumPartnershipAmounts(set_.get(), passes, 0, &t.income, &t.expenses, &t.adjustments, &cca, &veh, program,
                          scheduleOnly);
    return t;
  };
  Load(1, kPartnerItems);
  // All passes: income 75 + 1,500 = 1,575.00; expenses 400 + 1,150 +
  // 2,000 = 3,550.00; adjustments 300 - 100 = 200.00.
  Totals t = sum(7, false, false);
  EXPECT_EQ(t.income, 157500);
  EXPECT_EQ(t.expenses, 355000);
  EXPECT_EQ(t.adjustments, 20000);
  EXPECT_EQ(fed_[kReasonBusinessPartnerIncomeAdjustments], 1);
  // A program-farming statement leaves out the code-5 adjustment: 300.00.
  EXPECT_EQ(sum(7, true, false).adjustments, 30000);
  EXPECT_EQ(fed_[kReasonBusinessPartnerIncomeAdjustments], 2);  // counted on each call
  // Adjustments only: the other totals still start from the CCA and
  // vehicle amounts (75.00 and 1,550.00); schedule-only counts nothing.
  t = sum(4, false, true);
  EXPECT_EQ(t.income, 7500);
  EXPECT_EQ(t.expenses, 155000);
  EXPECT_EQ(t.adjustments, 20000);
  EXPECT_EQ(fed_[kReasonBusinessPartnerIncomeAdjustments], 2);
}

TEST_F(PartnershipTp802Test, PartnershipFederalAndQuebecLines) {
  const CcaTotals cca = Cca();
  const VehicleTotals veh = Vehicles();
  Totals t{};
  Load(1, kPartnerItems);
  SumPartnershipAmounts(set_.get(), 7, kStmtOutFederalPage, &t.income, &t.expenses, &t.adjustments, &cca, &veh,
                        false, false);
  EXPECT_EQ(writer_.Texts('C', 1301), (std::vector<std::string>{"B7", "B6", "B8"}));
  EXPECT_EQ(writer_.Of('A', 831), (std::vector<int64_t>{150000, 7500, 200000, 115000, 40000, 30000, -10000}));
  EXPECT_EQ(writer_.Texts('C', 830), (std::vector<std::string>{"93", "GK", "QM"}));
  EXPECT_EQ(writer_.Texts('T', 830), (std::vector<std::string>{"ABC Partners", "Club dues"}));
  // Adjustments without a description: their codes of list 76.
  EXPECT_EQ(writer_.Of('K', 830), (std::vector<int64_t>{76002, 76005}));

  // Quebec page (field base 2000): numbered lines 485 to 487 and the total
  // 2,000 + 1,150 + 400 = 3,550.00 at 2490.
  writer_.log.clear();
  SumPartnershipAmounts(set_.get(), 2, kStmtOutQuebecPage, &t.income, &t.expenses, &t.adjustments, &cca, &veh,
                        false, false);
  EXPECT_EQ(writer_.Of('A', 2485), (std::vector<int64_t>{200000, 115000, 40000}));
  EXPECT_EQ(writer_.Of('I', 4852), (std::vector<int64_t>{485, 486, 487}));
  EXPECT_EQ(writer_.Of('A', 2490), std::vector<int64_t>{355000});
}

TEST_F(PartnershipTp802Test, PartnershipFilingStopsAfterLine488) {
  // Five partnership expenses: elements 485 to 488 take the first four; the
  // fifth and X are summed but not filed; no total with filing.
  Load(1, {{kPartnerExp, "1.00 a"}, {kPartnerExp, "2.00 b"}, {kPartnerExp, "3.00 c"}, {kPartnerExp, "4.00 d"},
           {kPartnerExp, "5.00 e"}});
  const CcaTotals cca = Cca();
  Totals t{};
  SumPartnershipAmounts(set_.get(), 2, kStmtOutQuebecFiling, &t.income, &t.expenses, &t.adjustments, &cca, nullptr,
                        false, false);
  EXPECT_EQ(t.expenses, 1500 + 115000);
  for (uint16_t f = 485; f <= 488; ++f) EXPECT_EQ(writer_.Of('A', f), std::vector<int64_t>{(f - 484) * 100});
  EXPECT_EQ(writer_.log.size(), 4u);
}

// ---- Labour costs ----

Items Worker(const std::string& amount, const char* type, const char* claim, const std::string& name = "Worker",
             const char* sin = nullptr) {
  Items fields{{kLabourType, type}, {kWorker, name}};
  if (claim) fields.push_back({kClaim, claim});
  if (sin) fields.push_back({kWorkerSin, sin});
  return Group(kLabour, amount, "113", fields);
}

TEST_F(PartnershipTp802Test, LabourCostsTotalsAndPersonalPart) {
  int64_t total = -1, personal = -1;
  Load(1, {});
  EXPECT_FALSE(SumLabourCosts(set_.get(), 1, "Shop", 0, &total, &personal, 0, "", "", false));
  EXPECT_EQ(total, 0);
  EXPECT_EQ(personal, 0);

  // Type-1 workers count: 1,000 (claim 75 %: personal 250), 400 (no claim:
  // personal 0), 200 (claim 150 % held at 100 %: personal 0), 300 (claim
  // -50 % held at 0: personal 300).  Total 1,900.00, personal 550.00.  The
  // type-2 worker (500) is only printed and in the sum 950 (2,400.00).
  Load(1, Worker("1000.00", "1", "75") + Worker("500.00", "2", nullptr) + Worker("400.00", "1", nullptr) +
              Worker("200.00", "1", "150") + Worker("300.00", "1", "-50"));
  ctx_->dateText = "28-04-2006";
  EXPECT_TRUE(SumLabourCosts(set_.get(), 1, "Shop", kStmtOutFederalPage, &total, &personal, 3, "01-01-2005",
                             "31-12-2005", false));
  EXPECT_EQ(total, 190000);
  EXPECT_EQ(personal, 55000);
  EXPECT_EQ(writer_.Texts('P'), std::vector<std::string>{"A92"});
  EXPECT_EQ(writer_.Of('P', 3).size(), 1u);  // page index
  EXPECT_EQ(writer_.Of('A', 921), (std::vector<int64_t>{100000, 50000, 40000, 20000, 30000}));
  EXPECT_EQ(writer_.Of('A', 950), std::vector<int64_t>{240000});
  // The person's identifier text closes the page, beside the total.
  EXPECT_EQ(writer_.Texts('T', 30), std::vector<std::string>{"28-04-2006"});
  EXPECT_EQ(fed_[kReasonClaimingLabourCostsRespectFarming], 0);
}

TEST_F(PartnershipTp802Test, FourteenWorkersFiled) {
  // Thirteen workers are filed with suffixes 1 to 9 and A to D; the 14th is
  // summed (14 x 100.00 = 1,400.00) but not filed; more than 12 on a
  // business statement counts the diagnostic and sets bit 2 of 556.
  Items items;
  for (int i = 1; i <= 14; ++i) items = items + Worker("100.00", "1", nullptr, "W" + std::to_string(i));
  Load(1, items);
  writer_.prefix = "Q";
  int64_t total = 0, personal = 0;
  EXPECT_TRUE(SumLabourCosts(set_.get(), 2, "Shop", kStmtOutQuebecFiling, &total, &personal, 0, "", "", false));
  EXPECT_EQ(total, 140000);
  const std::vector<std::string> names = writer_.Texts('D');
  ASSERT_EQ(names.size(), 13u);
  EXPECT_EQ(names.front(), "W911:W1");
  EXPECT_EQ(names[9], "W91A:W10");
  EXPECT_EQ(names.back(), "W91D:W13");
  EXPECT_EQ(writer_.Of('A', 950), std::vector<int64_t>{140000});
  EXPECT_EQ(writer_.Of('I', 900), std::vector<int64_t>{3});  // ownership kind 2
  EXPECT_EQ(que_[kReasonMore13LabourCostsItems], 1);
  EXPECT_EQ(results_[kResBitStatementsEngine], 2);
  EXPECT_STREQ(writer_.prefix, "Q");  // the caller's prefix is back

  // A farm statement: its own diagnostic, never the count one; no prefix.
  Load(5, items);
  SumLabourCosts(set_.get(), 1, "Farm", kStmtOutQuebecFiling, &total, &personal, 0, "", "", false);
  EXPECT_EQ(fed_[kReasonClaimingLabourCostsRespectFarming], 1);
  EXPECT_EQ(que_[kReasonMore13LabourCostsItems], 0);
  EXPECT_EQ(writer_.Texts('D').front(), "911:W1");  // a farm's prefix is empty
  EXPECT_STREQ(writer_.prefix, "Q");
}

TEST_F(PartnershipTp802Test, WorkerSinFiledOnlyWhenElevenCharacters) {
  Load(1, Worker("100.00", "1", nullptr, "A", "046-454-286") + Worker("100.00", "1", nullptr, "B", "046454286"));
  int64_t total = 0, personal = 0;
  SumLabourCosts(set_.get(), 1, "Shop", kStmtOutQuebecFiling, &total, &personal, 0, "", "", true);
  const std::vector<std::string> d = writer_.Texts('D');
  EXPECT_EQ(d, (std::vector<std::string>{"W901:046454286", "W911:A", "W912:B"}));
}

}  // namespace
