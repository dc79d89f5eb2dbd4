// The per-statement method: which statement a call takes, the sweeps, the
// fiscal period, the share and its diagnostics, the industry code check,
// the output kinds, and the net income steps that do not depend on the
// income and expense lines (the tests give the gross profit and the
// expenses through the steps' hooks).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/netincome.h"
#include "statements/statementexpenses.h"
#include "statements/statementincome.h"
#include "statements/statementmethod.h"
#include "statements/statementset.h"
#include "tests/support/section_load.h"
#include "tests/support/stream_builder.h"

namespace {

using Items = std::vector<std::pair<uint16_t, std::string>>;

// Client-data codes used by the fixtures.
constexpr uint16_t kBusinessId = 13635;
constexpr uint16_t kFiscalPeriod = 12742;
constexpr uint16_t kYearEnd = 13621;
constexpr uint16_t kYearOpen = 13622;
constexpr uint16_t kNaics = 14356;
constexpr uint16_t kPartner = 12302;
constexpr uint16_t kOwnerOv = 13626;
constexpr uint16_t kOwnUse = 13625;
constexpr uint16_t kNetIncomeOv = 12005;
constexpr uint16_t kPartShareOv = 13570;
constexpr uint16_t kInventory = 12725;
constexpr uint16_t kNetIncomeOpt = 12953;
constexpr uint16_t kProvince = 13613;
constexpr uint16_t kStreet = 13611;
constexpr uint16_t kPostCode = 13614;
constexpr uint16_t kCity = 13612;
constexpr uint16_t kApartment = 14624;
constexpr uint16_t kBusNumber = 13616;
constexpr uint16_t kBusPin = 13628;
constexpr uint16_t kBusPinQ = 14216;
constexpr uint16_t kQueIdent = 14580;
constexpr uint16_t kProduct = 13630;
constexpr uint16_t kOwnership = 13627;
constexpr uint16_t kFishBoat = 13619;
constexpr uint16_t kCaisPin = 13740;
constexpr uint16_t kScheduleOnly = 13624;
constexpr uint16_t kFarmstead = 13641;
constexpr uint16_t kCcaClass = 13572;
constexpr uint16_t kUccOpen = 13575;

// A statement of type with a valid industry code and a complete address
// in Ontario, then items.
std::string Statement(int type, const Items& items) {
  testsupport::StreamBuilder b;
  b.Item(9998, "35").Item(12002, std::to_string(type));
  b.Item(kNaics, "111110").Item(kProvince, "6").Item(kStreet, "1 King St").Item(kCity, "Toronto");
  b.Item(kPostCode, "M5H 1A1");
  for (const auto& [code, text] : items) b.Item(code, text);
  return b.Item(9999, "").Bytes();
}

// What the hooks give and saw.
int64_t gProfit = 0;
int64_t gExpenses = 0;
DateValue gStart, gEnd;
std::vector<StatementFigures> gComputed;

void TestIncome(cStatementSet*, uint32_t, int64_t* gross, int64_t* profit, const CcaTotals*) {
  *gross = gProfit;
  *profit = gProfit;
}
void TestExpenses(cStatementSet*, uint32_t, int64_t* total, int64_t*, int64_t* rental, int64_t, const CcaTotals*,
                  int64_t, int64_t, int64_t, int64_t, int64_t*, int64_t, const DateValue* start,
                  const DateValue* end, bool, int64_t*) {
  *total = gExpenses;
  *rental = 0;
  gStart = *start;
  gEnd = *end;
}
void Seen(const StatementFigures& f) { gComputed.push_back(f); }

std::string Text(const DateValue& d) {
  char b[16];
  std::snprintf(b, sizeof b, "%02u-%02u-%04u", d.day, d.month, d.year);
  return b;
}

class MethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    StatementIncomeHook = TestIncome;
    StatementExpenseHook = TestExpenses;
    StatementComputedHook = Seen;
    gProfit = gExpenses = 0;
    gComputed.clear();
  }
  void TearDown() override {
    FreePersonContexts(&PersonSlots[0]);
    StatementIncomeHook = CalcStatementIncome;
    StatementExpenseHook = CalcStatementExpenses;
    StatementComputedHook = nullptr;
    KeepStatementReads = true;
    KeepStatementHeads = true;
    testsupport::ResetForSectionLoad();
  }

  // The applicant (Ontario resident, or Quebec resident filing in Quebec)
  // with these statements.
  void Load(const std::string& statements, bool quebecReturn = false) {
    FreePersonContexts(&PersonSlots[0]);
    ResetPersonSlot(0);
    testsupport::SetFamilyEntryStream(0, statements);
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.IdNumbers[kIdValueProvResidence] = quebecReturn ? 1 : 6;
    p.QuebecReturn = quebecReturn ? 1 : 0;
    MakePersonContexts(&p);
    BindPersonContext(&p, nullptr);
    SelectPerson(0);
    set_ = p.statementSet;
    ctx_ = p.clientCtx;
  }

  // Runs statement index with flags; the figures of the call, when computed.
  int32_t Run(uint32_t flags, uint32_t index, uint32_t* counter = nullptr) {
    gComputed.clear();
    int64_t amount = 0;
    return CalcStatement(set_, flags, index, counter, &amount);
  }

  const char* CurrentId() { return ctx_->document->SectionTexts()[0]; }
  int32_t Reason(int side, int row) { return PersonSlots[0].EfileReasons[side][row]; }
  int32_t Error(int row) { return PersonSlots[0].ErrorCounters[row]; }

  cStatementSet* set_ = nullptr;
  cClientCtx* ctx_ = nullptr;
};

// The statement's identification, fiscal period and share read once for a
// driver call (kept across its passes, sweeps and views) give the same
// figures, working fields, diagnostics and results lines as the searches
// made each time: statements with and without the kept fields, a code-6
// statement of the second sweep, a rental without an address (the client's
// is taken), a fishing statement named after its vessel, farming statements
// (one of the program, of code 6), items with a Quebec value, both returns.
// The capital cost allowance runs of the net income that can find no class
// record are left out; one statement has a record.
TEST_F(MethodTest, KeptReadsGiveWhatTheSearchesGive) {
  testsupport::StreamBuilder bare;
  bare.Item(9998, "35").Item(12002, "7").Item(kBusinessId, "Duplex").Item(kOwnUse, "25").Item(9999, "");
  const std::string stream =
      Statement(1, {{kBusinessId, "Shop"}, {kBusNumber, "123456789RT0001"}, {kBusPin, "12345678"},
                    {kBusPinQ, "87654321"}, {kQueIdent, "1234567890"}, {kProduct, "60 Widgets"},
                    {kProduct, "40 Gadgets"}, {kYearOpen, "01-03-2005"}, {9951, "01-04-2005"}, {kYearEnd, "28-02-2006"},
                    {kFiscalPeriod, "4"}, {kPartner, "50 Brown"}, {kOwnership, "2"}, {kApartment, "4"},
                    {kCcaClass, "8"}, {9988, "109"}, {kUccOpen, "10000.00"}, {9989, ""}}) +
      Statement(1, {{kBusinessId, "Shop"}, {kFiscalPeriod, "6"}, {kYearOpen, "01-03-2004"},
                    {kYearEnd, "28-02-2005"}, {kScheduleOnly, "0"}, {kFarmstead, "6"}}) +
      bare.Bytes() + Statement(4, {{kFishBoat, "Marie"}, {kOwnerOv, "75"}, {9951, "60"}, {kCaisPin, "1234"}}) +
      Statement(2, {{kBusinessId, "Office"}, {kYearOpen, "bad"}, {kScheduleOnly, "1"}}) +
      Statement(5, {{kBusinessId, "Farm"}, {kYearEnd, "30-09-2005"}, {kCaisPin, "12345678"}}) +
      Statement(17, {{kBusinessId, "Program farm"}, {kCaisPin, "12345674"}, {kFiscalPeriod, "6"}});

  const auto run = [&](bool keep, bool keepHeads, bool quebecReturn) {
    KeepStatementReads = keep;
    KeepStatementHeads = keepHeads;
    Load(stream, quebecReturn);
    CountStatements(set_);
    std::vector<std::string> seen;
    StatementComputedHook = [](const StatementFigures& f) { gComputed.push_back(f); };
    gComputed.clear();
    const auto describe = [&](const char* step) {
      for (const StatementFigures& f : gComputed) {
        char line[512];
        std::snprintf(line, sizeof line, "%s v%d p%d i%d t%d %s so%d s%.6f k%d %s %s d%d/%d %d%d%d%d%d%d%d n%lld o%x",
                      step, f.view, f.pass, f.index, f.type, f.identifier ? f.identifier : "-", f.scheduleOnly,
                      f.share, f.ownershipKind, f.startText, f.endText, f.days, f.periodDays, f.nonCalendar,
                      f.code5, f.code6, f.code9, f.lastPeriod, f.firstYear, f.nextYearEnd,
                      static_cast<long long>(f.netIncome), f.output);
        seen.push_back(line);
        std::string cca = "cca";
        for (const CcaTotals* t : {&f.t1, &f.t2, &f.t3})
          for (const int64_t a : t->amount) cca += " " + std::to_string(a);
        seen.push_back(cca);
      }
      gComputed.clear();
      const StatementWork& w = set_->work;
      char work[512];
      std::snprintf(work, sizeof work, "%s|%s|%s|%s|%s|%s|%s|%d|%d|%.6f", w.addressLine, w.city, w.postalCode,
                    w.businessNumber ? w.businessNumber : "-", w.pinFederal ? w.pinFederal : "-",
                    w.pinQuebec ? w.pinQuebec : "-", w.mainProduct ? w.mainProduct : "-", w.provinceCode, w.units,
                    w.ownUseShare);
      seen.push_back(work);
    };
    CalcStatements(set_, kStmtCount | kStmtReread, 0);
    describe("count");
    CalcStatements(set_, kStmtFederalPass | kStmtReread, 0);
    describe("pass");
    int64_t amount = 0;
    for (uint32_t i = 0; CalcStatement(set_, kStmtKeepGoing | kStmtReread, i, nullptr, &amount) == 1; ++i) {}
    describe("alone");
    const PersonRecord& p = PersonSlots[0];
    seen.push_back(std::string(reinterpret_cast<const char*>(p.ErrorCounters), sizeof p.ErrorCounters));
    seen.push_back(std::string(reinterpret_cast<const char*>(p.EfileReasons), sizeof p.EfileReasons));
    seen.push_back(std::string(reinterpret_cast<const char*>(p.results), sizeof p.results));
    return seen;
  };
  for (const bool quebecReturn : {false, true}) {
    SCOPED_TRACE(quebecReturn ? "Quebec return" : "federal return");
    const std::vector<std::string> searched = run(false, false, quebecReturn);
    EXPECT_GT(searched.size(), 12u);
    // The kept reads alone, then with the statements' heads kept as well.
    for (const bool keepHeads : {false, true}) {
      SCOPED_TRACE(keepHeads ? "heads kept" : "reads kept");
      const std::vector<std::string> kept = run(true, keepHeads, quebecReturn);
      ASSERT_EQ(kept.size(), searched.size());
      for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], searched[i]) << "line " << i;
    }
  }
}

// A statement's kept head answers only while what its reads depend on
// stays: inside one scope, a call after the context's status changed (or
// its second status was set) reads the fiscal period again.  A statement
// of January to June without a fiscal-period code is non-calendar only
// while neither is set, and short in every pass.
TEST_F(MethodTest, KeptHeadIsReadAgainAfterTheStatusChanges) {
  const std::string stream =
      Statement(1, {{kBusinessId, "Shop"}, {kYearOpen, "01-01-2005"}, {kYearEnd, "30-06-2005"}});
  const std::pair<const char*, void (*)(cClientCtx*)> changes[] = {
      {"status changed", [](cClientCtx* c) { c->statusChanged = 1; }},
      {"second status", [](cClientCtx* c) { c->secondStatus = 1; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    Load(stream);
    const StatementReadScope scope(ctx_->document);
    ASSERT_EQ(Run(kStmtFederalPass, 0), 1);
    ASSERT_EQ(gComputed.size(), 1u);
    EXPECT_TRUE(gComputed[0].nonCalendar);
    const int32_t errorsBefore = Error(kErrBusinessResultsFiscalPeriodLess);
    change(ctx_);
    ASSERT_EQ(Run(kStmtFederalPass, 0), 1);
    ASSERT_EQ(gComputed.size(), 1u);
    EXPECT_FALSE(gComputed[0].nonCalendar);
    // The short period is counted again by each pass of the call.
    EXPECT_EQ(Error(kErrBusinessResultsFiscalPeriodLess), errorsBefore + 2);
  }
}

// Index 0 starts at the first statement and restarts the rental counter;
// each further index takes the next statement, passing over type-6
// instances (not statements of the set), so that the last statement is
// still reached; past the last the result is 0.
// What the method keeps of a document's statements serves the later driver
// calls on that document, but never a document made after it: a document
// over another stream of the same layout (same section starts, often at the
// same address) reads its own identification and fiscal period, in both
// returns, as a run without the keeping does.
TEST_F(MethodTest, KeptReadsServeNoLaterDocument) {
  const std::string first = Statement(1, {{kBusinessId, "Shop"}, {kYearOpen, "01-01-2005"}, {kYearEnd, "30-06-2005"},
                                          {kCaisPin, "12345678"}, {kOwnUse, "10"}});
  const std::string second = Statement(1, {{kBusinessId, "Shoe"}, {kYearOpen, "01-02-2005"}, {kYearEnd, "31-05-2005"},
                                           {kCaisPin, "12345674"}, {kOwnUse, "30"}});
  ASSERT_EQ(first.size(), second.size());
  const auto figures = [&](bool quebecReturn) {
    CountStatements(set_);
    std::vector<std::string> seen;
    for (const uint32_t flags : {kStmtCount | kStmtReread, kStmtFederalPass | kStmtReread}) {
      gComputed.clear();
      CalcStatements(set_, flags, 0);
      for (const StatementFigures& f : gComputed)
        seen.push_back(std::string(f.identifier ? f.identifier : "-") + " " + f.startText + " " + f.endText + " " +
                       std::to_string(f.days) + " " + std::to_string(set_->work.ownUseShare) + (quebecReturn ? " q" : ""));
    }
    const PersonRecord& p = PersonSlots[0];
    seen.push_back(std::string(reinterpret_cast<const char*>(p.ErrorCounters), sizeof p.ErrorCounters));
    seen.push_back(std::string(reinterpret_cast<const char*>(p.EfileReasons), sizeof p.EfileReasons));
    return seen;
  };
  for (const bool quebecReturn : {false, true}) {
    SCOPED_TRACE(quebecReturn ? "Quebec return" : "federal return");
    KeepStatementReads = KeepStatementHeads = false;
    Load(second, quebecReturn);
    const std::vector<std::string> searched = figures(quebecReturn);
    ASSERT_GE(searched.size(), 3u);
    KeepStatementReads = KeepStatementHeads = true;
    Load(first, quebecReturn);
    const std::vector<std::string> before = figures(quebecReturn);
    EXPECT_NE(before.front(), searched.front());
    Load(second, quebecReturn);
    EXPECT_EQ(figures(quebecReturn), searched);
  }
}

// A head read while the client's first text was empty (the reads set it:
// here to the vessel of a fishing statement without a name) serves a later
// pass that finds the text set, which writes nothing; a head read while the
// text was set does not serve a pass that finds it empty, which sets it.
// Each pass gives what the reads give without the keeping.
TEST_F(MethodTest, KeptHeadFollowsTheClientsFirstText) {
  const std::string stream = Statement(4, {{kFishBoat, "Marie"}, {kCaisPin, "1234"}});
  const auto run = [&](bool keepHeads) {
    KeepStatementHeads = keepHeads;
    Load(stream);
    std::vector<std::string> seen;
    const char** texts = ctx_->document->PersonTexts();
    const StatementReadScope scope(ctx_->document);
    const char* const starts[] = {"Owner", "", nullptr, "", "Other"};
    for (const char* start : starts) {
      if (start) texts[0] = start;  // null: as the pass before left it
      EXPECT_EQ(Run(kStmtFederalPass, 0), 1);
      EXPECT_EQ(gComputed.size(), 1u);
      for (const StatementFigures& f : gComputed) seen.push_back(f.identifier ? f.identifier : "-");
      seen.push_back(texts[0] ? texts[0] : "-");
    }
    const PersonRecord& p = PersonSlots[0];
    seen.push_back(std::string(reinterpret_cast<const char*>(p.EfileReasons), sizeof p.EfileReasons));
    return seen;
  };
  const std::vector<std::string> read = run(false);
  EXPECT_EQ(read[1], "Owner");
  EXPECT_EQ(read[3], "Marie");  // set by the reads
  EXPECT_EQ(read[5], "Marie");
  EXPECT_EQ(run(true), read);
}

TEST_F(MethodTest, IndexWalksTheStatementsPassingOverType6) {
  Load(Statement(1, {{kBusinessId, "Shop"}}) + Statement(6, {{kBusinessId, "Job"}}) +
       Statement(7, {{kBusinessId, "Duplex"}}) + Statement(6, {{kBusinessId, "Job2"}}) +
       Statement(2, {{kBusinessId, "Office"}}));
  const char* expected[] = {"Shop", "Duplex", "Office"};
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Run(kStmtCount | kStmtReread, i), 1);
    EXPECT_STREQ(CurrentId(), expected[i]);
  }
  EXPECT_EQ(Run(kStmtCount, 3), 0);
  EXPECT_EQ(set_->computedCount, 3u);
  EXPECT_EQ(set_->work.rentalCounter, 1u);

  // A new round starts again at the first statement, rental counter 0.
  EXPECT_EQ(Run(kStmtCount, 0), 1);
  EXPECT_STREQ(CurrentId(), "Shop");
  EXPECT_EQ(set_->work.rentalCounter, 0u);
}

// The sweeps: the first leaves code-6 statements alone (result 1, nothing
// computed), the second takes only them; a rental statement clears its
// code-6 mark and goes with the first sweep.
TEST_F(MethodTest, SweepsSplitCode6Statements) {
  struct Row {
    int type;
    uint32_t sweep;
    bool computed;
  };
  const Row rows[] = {
      {1, kStmtFirstSweep, false}, {1, kStmtSecondSweep, true}, {7, kStmtFirstSweep, true},
      {7, kStmtSecondSweep, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.type) + " " + std::to_string(r.sweep));
    Load(Statement(r.type, {{kFiscalPeriod, "6"}}));
    EXPECT_EQ(Run(kStmtCount | r.sweep, 0), 1);
    EXPECT_EQ(set_->computedCount, r.computed ? 1u : 0u);
    EXPECT_EQ(gComputed.size(), r.computed ? 1u : 0u);
  }
}

// Fiscal periods: the dates the expense step receives, and the short and
// long period errors.  A whole fiscal year that holds 29 February (366
// days in 2005's 365) is neither short nor long.
TEST_F(MethodTest, FiscalPeriodDatesAndLengthChecks) {
  struct Row {
    Items items;
    const char* start;
    const char* end;
    int shortError, longError;
  };
  const Row rows[] = {
      {{}, "01-01-2005", "31-12-2005", 0, 0},
      {{{kYearEnd, "30-06-2005"}}, "01-07-2004", "30-06-2005", 0, 0},
      {{{kYearOpen, "01-02-2004"}, {kYearEnd, "31-01-2005"}}, "01-02-2004", "31-01-2005", 0, 0},
      {{{kYearOpen, "01-04-2005"}, {kYearEnd, "31-12-2005"}}, "01-04-2005", "31-12-2005", 1, 0},
      {{{kYearOpen, "01-01-2004"}, {kYearEnd, "31-12-2005"}}, "01-01-2004", "31-12-2005", 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.start) + " " + r.end);
    Load(Statement(1, r.items));
    ASSERT_EQ(Run(kStmtCount, 0), 1);
    EXPECT_EQ(Text(gStart), r.start);
    EXPECT_EQ(Text(gEnd), r.end);
    // Both passes run the period checks.
    EXPECT_EQ(Error(kErrBusinessResultsFiscalPeriodLess), 2 * r.shortError);
    EXPECT_EQ(Error(kErrBusinessResultsFiscalPeriodMore), 2 * r.longError);
  }
}

TEST(ProrationDaysTest, WholeYearsAndShortPeriods) {
  const struct {
    int32_t days, yearDays, expected;
  } rows[] = {{365, 365, 365}, {366, 366, 366}, {365, 366, 366}, {366, 365, 365},
              {181, 365, 181}, {730, 365, 365}, {0, 365, 1},     {364, 366, 364}};
  for (const auto& r : rows) EXPECT_EQ(ProrationDays(r.days, r.yearDays), r.expected) << r.days << "/" << r.yearDays;
}

// Every Business code outside the listed ones, and every code outside 1 to
// 24, is an other (business) statement and nothing else.
TEST(StatementKindsTest, TypesOutsideTheListAreOtherTypes) {
  for (int32_t t : {-3, 0, 1, 6, 9, 16, 19, 22, 25, 99}) {
    const StatementKinds k = StatementKindsOf(t);
    EXPECT_TRUE(k.other) << t;
    EXPECT_FALSE(k.farming || k.fishing || k.rental || k.professional || k.commission || k.programFarming ||
                 k.harmonized)
        << t;
  }
  const StatementKinds f = StatementKindsOf(23);
  EXPECT_TRUE(f.farming && f.farmingFirst && f.programFarming && f.harmonized && !f.other);
  EXPECT_TRUE(StatementKindsOf(8).farmingSecond);
}

// The industry code: absent or 0 is missing (19), a code outside the table
// or outside 0 to 999999 invalid (37); federal table in the federal view,
// Quebec table in the Quebec view; rental statements are not checked.
TEST_F(MethodTest, IndustryCodeChecks) {
  struct Row {
    int type;
    const char* naics;  // null: the statement's default code removed
    bool quebec;
    int missing, invalid;
  };
  const Row rows[] = {
      {1, "111110", false, 0, 0}, {1, "0", false, 1, 0},       {1, "123456", false, 0, 1},
      {1, "1234567", false, 0, 1}, {1, "-45", false, 0, 1},    {1, "4294967295", false, 0, 1},
      {1, "999999", true, 0, 1},  {1, "813000", true, 0, 0},   {7, "123456", false, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.naics);
    std::string s = Statement(r.type, {});
    const std::string from = testsupport::StreamItem(kNaics, "111110");
    s.replace(s.find(from), from.size(), testsupport::StreamItem(kNaics, r.naics));
    Load(s, r.quebec);
    if (r.quebec) ctx_->SetQuebecMode(1);
    ASSERT_EQ(Run(kStmtCount, 0), 1);
    const int side = r.quebec ? kEfileQuebec : kEfileFederal;
    EXPECT_EQ(Reason(side, kReasonNaicsNorthAmericanIndustryMissing), r.missing);
    EXPECT_EQ(Reason(side, kReasonInvalidNaicsNorthAmericanIndustry), r.invalid);
  }
}

// Share and ownership: Owner-%-OV of 0 counts the zero-share diagnostic and
// is taken as 0.000001; five partners count (6, 43) on a business statement
// but not on a farming one; Own-Use-% is held to 0 to 1.
TEST_F(MethodTest, ShareOwnershipAndOwnUse) {
  Load(Statement(1, {{kOwnerOv, "0"}}));
  ASSERT_EQ(Run(kStmtCount, 0), 1);
  ASSERT_EQ(gComputed.size(), 1u);
  EXPECT_DOUBLE_EQ(gComputed[0].share, 0.000001);
  EXPECT_GE(Reason(kEfileFederal, kReason0ShareOwnershipBusiness), 1);

  Items five;
  for (int i = 1; i <= 5; ++i) five.push_back({kPartner, "10 Partner" + std::to_string(i)});
  for (int type : {1, 5}) {
    SCOPED_TRACE(type);
    Load(Statement(type, five));
    ASSERT_EQ(Run(kStmtCount, 0), 1);
    EXPECT_EQ(Reason(kEfileQuebec, kReasonBusinessRentalPropertyMore4) > 0, type == 1);
    ASSERT_EQ(gComputed.size(), 1u);
    EXPECT_DOUBLE_EQ(gComputed[0].share, 0.5);
    EXPECT_EQ(gComputed[0].ownershipKind, 2);  // a partnership
  }

  for (const auto& [text, expected] : std::vector<std::pair<std::string, double>>{{"150", 1.0}, {"-20", 0.0}, {"40", 0.4}}) {
    Load(Statement(7, {{kOwnUse, text}}));
    ASSERT_EQ(Run(kStmtCount, 0), 1);
    EXPECT_DOUBLE_EQ(set_->work.ownUseShare, expected) << text;
  }
}

// Output kinds: a filing call without a statement counter does not file;
// the Quebec summary gives its own kind and the Quebec field bases.
TEST_F(MethodTest, OutputKinds) {
  Load(Statement(1, {}));
  ASSERT_EQ(Run(kStmtFile | kStmtCount, 0), 1);
  ASSERT_EQ(gComputed.size(), 1u);
  EXPECT_EQ(gComputed[0].output, kStmtOutNone);
  EXPECT_EQ(gComputed[0].flags & kStmtFile, 0u);

  // A federal print of a statement whose year ends in the next year prints
  // nothing.
  Load(Statement(1, {{kYearOpen, "01-07-2005"}, {kYearEnd, "30-06-2006"}}));
  ASSERT_EQ(Run(kStmtPrint | kStmtCount, 0), 1);
  ASSERT_EQ(gComputed.size(), 1u);
  EXPECT_TRUE(gComputed[0].nextYearEnd);
  EXPECT_EQ(gComputed[0].output, kStmtOutNone);
  EXPECT_EQ(CurResults[kResCppSpecialMethodCount], 2);  // counted in both passes

  for (int type : {1, 7}) {
    Load(Statement(type, {}), true);
    ctx_->SetQuebecMode(1);
    ASSERT_EQ(Run(kStmtQuebecSummary, 0), 1);
    EXPECT_EQ(set_->work.quebecFieldBase, type == 7 ? 1000 : 2000);
  }
  Load(Statement(1, {}), true);
  ctx_->SetQuebecMode(1);
  ASSERT_EQ(Run(kStmtQuebecSummary | kStmtCount, 0), 1);
  ASSERT_EQ(gComputed.size(), 1u);
  EXPECT_EQ(gComputed[0].output, kStmtOutQuebecSummary);
  EXPECT_EQ(gComputed[0].view, 1);
}

// Net income overrides: Net-Inc-OV.b of 0 gives 0 whatever the figures;
// PartShare-OV code 2 of 1,500.00 at share 0.5 sets N1 and N2 to 1,500.00.
TEST_F(MethodTest, NetIncomeOverrides) {
  gProfit = 500000;  // 5,000.00
  gExpenses = 100000;
  Load(Statement(1, {{kNetIncomeOv, "0"}}));
  ASSERT_EQ(Run(kStmtCount, 0), 1);
  ASSERT_EQ(gComputed.size(), 1u);
  EXPECT_EQ(gComputed[0].incomeBeforeAdjustments, 400000);  // 5,000.00 - 1,000.00
  EXPECT_EQ(gComputed[0].netIncome, 0);

  Load(Statement(1, {{kPartner, "50 Brown"}, {kPartShareOv, "1500.00 2"}}));
  ASSERT_EQ(Run(kStmtCount, 0), 1);
  ASSERT_EQ(gComputed.size(), 1u);
  EXPECT_DOUBLE_EQ(gComputed[0].share, 0.5);
  EXPECT_EQ(gComputed[0].incomeBeforeAdjustments, 150000);
  EXPECT_EQ(gComputed[0].shareOfIncome, 150000);
  EXPECT_EQ(gComputed[0].netIncome, 150000);  // no partnership amount, no work space
}

// Inventory adjustment of a first-variant farming statement at share 0.5:
// closing inventory 1,000.00 (code 2), no InventoryAdj, so V = 1,000.00.
// The person's balance (result 274) is 300.00, worth 600.00 of the whole
// statement: m = min(1,000.00, 600.00) = 600.00, V = 400.00; pass 1 takes
// the person's part of m, 300.00, off the balance (0 left, not -300.00).
// Net-Inc-Opt 100.00: pass 0 N = 0.5 x 400.00 = 200.00, X0 = 100.00; in
// pass 1 m = min(400.00, 100.00 / 0.5) = 200.00, V = 200.00, X0 = 100.00 -
// 0.5 x 200.00 = 0, N = 0.5 x 200.00 = 100.00 (the optional net income).
TEST_F(MethodTest, InventoryAdjustmentUsesThePersonsBalanceAtTheShare) {
  Load(Statement(5, {{kPartner, "50 Brown"}, {kInventory, "1000.00 2"}}));
  CurResults[kResOptimiserClaimFed] = 30000;
  ASSERT_EQ(Run(kStmtCount, 0), 1);
  ASSERT_EQ(gComputed.size(), 1u);
  EXPECT_EQ(gComputed[0].inventoryAdjustment, 40000);
  EXPECT_EQ(gComputed[0].netIncome, 20000);
  EXPECT_EQ(CurResults[kResOptimiserClaimFed], 0);

  Load(Statement(5, {{kPartner, "50 Brown"}, {kInventory, "1000.00 2"}, {kNetIncomeOpt, "100.00"}}));
  CurResults[kResOptimiserClaimFed] = 30000;
  ASSERT_EQ(Run(kStmtCount, 0), 1);
  ASSERT_EQ(gComputed.size(), 1u);
  EXPECT_EQ(gComputed[0].inventoryAdjustment, 20000);
  EXPECT_EQ(gComputed[0].optionalExcess, 0);
  EXPECT_EQ(gComputed[0].netIncome, 10000);
  EXPECT_EQ(CurResults[kResOptimiserClaimFed], 0);
}

}  // namespace

// ---- Filing: the X12 statement group and the bar-code section ----

#include "output/efile/fixedrecord.h"
#include "output/outputslots.h"
#include "tests/output/efile/efile_fixture.h"

namespace {

class MethodFilingTest : public efiletest::EfileTest {
 protected:
  void TearDown() override {
    FreePersonContexts(&PersonSlots[0]);
    efiletest::EfileTest::TearDown();
  }

  // The applicant with the statement and an open bar-code slot.
  void LoadStatement(const std::string& stream) {
    LoadClientData(stream, {35});
    barcode_ = OpenOutputSlot(efiletest::kClient, kSlotBarcode, 1015);
    ASSERT_GE(barcode_, 0);
    SelectOutputSlot(EfileOutputSlot);
  }

  // Files statement 0 with counter (or none); the segments it wrote.
  std::vector<std::string> File(uint32_t* counter) {
    int64_t amount = 0;
    return SegmentsOf([&] {
      EXPECT_EQ(CalcStatement(PersonSlots[0].statementSet, kStmtFile | kStmtFirstSweep, 0, counter, &amount), 1);
    });
  }

  std::string Barcode(uint32_t from) const { return Bytes(barcode_, from); }

  int32_t barcode_ = -1;
};

// A filed statement opens its X12 group and writes and ends its own
// bar-code section; without a statement counter nothing is filed.
TEST_F(MethodFilingTest, FilesTheGroupAndItsOwnBarcodeSection) {
  LoadStatement(Statement(1, {{kBusinessId, "Shop"}}));
  cFixedRecord record(barcode_, 1);
  record.WriteIdentRecord();
  record.Close();
  const uint32_t start = OutputSlots[barcode_].writePosition;

  EXPECT_TRUE(File(nullptr).empty());
  EXPECT_EQ(Barcode(start), "");

  uint32_t counter = 0;
  const auto segments = File(&counter);
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.front().substr(0, 4), "TFS*");
  EXPECT_EQ(counter, 1u);
  EXPECT_EQ(record.SectionCount(), 1u);
  const std::string section = Barcode(start);
  ASSERT_GE(section.size(), 3u);
  EXPECT_EQ(section.substr(section.size() - 3), "EOD");
  record.Release();
}

// A schedule-only statement files no statement group, but the bar code
// carries its section all the same.
TEST_F(MethodFilingTest, AScheduleOnlyStatementGetsItsBarcodeSectionAlone) {
  LoadStatement(Statement(1, {{kBusinessId, "Shop"}, {13624, "1"}}));
  cFixedRecord record(barcode_, 1);
  record.WriteIdentRecord();
  record.Close();
  const uint32_t start = OutputSlots[barcode_].writePosition;
  uint32_t counter = 0;
  File(&counter);
  EXPECT_EQ(counter, 0u) << "no statement group";
  EXPECT_EQ(record.SectionCount(), 1u);
  const std::string section = Barcode(start);
  ASSERT_GE(section.size(), 9u);
  EXPECT_EQ(section.substr(4, 4), "0301");
  EXPECT_EQ(section.substr(section.size() - 3), "EOD");
  record.Release();
}

// A statement that writes no bar-code section leaves a section record that
// someone else began open: a program farming statement keeps the record
// suspended for its time and enables it again.
TEST_F(MethodFilingTest, LeavesOtherBarcodeSectionsAlone) {
  for (const std::string& stream : {Statement(17, {{kBusinessId, "Farm"}})}) {
    LoadStatement(stream);
    cFixedRecord record(barcode_, 1);
    record.WriteIdentRecord();
    record.Close();
    record.BeginRecord7(nullptr);  // a section record of the return, still open
    const uint32_t start = OutputSlots[barcode_].writePosition;
    uint32_t counter = 0;
    File(&counter);
    EXPECT_EQ(Barcode(start), "");  // no "EOD" written into the open record
    EXPECT_FALSE(record.Suspended());
    record.EndRecord();
    const std::string all = Barcode(0);
    EXPECT_EQ(all.substr(all.size() - 3), "EOD");
    record.Release();
    ClearOutputSlots();
    OpenSlots();
  }
}

}  // namespace
