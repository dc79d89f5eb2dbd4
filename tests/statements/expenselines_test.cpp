// The expense lines of the statement forms: the federal T2124/T2032, T776,
// T2042 and T2121 lines and the Quebec TP-80 and TP-128 lines, written by the
// expense calculation of one statement from its working values.  Each test
// builds one statement section, runs the expense calculation with the output
// kinds of a page or an e-filing and reads what a recording writer received.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "statements/statementexpenses.h"
#include "tests/statements/recording_writer.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;

using statementtest::RecordingWriter;
using statementtest::Written;


using Items = std::vector<std::pair<uint16_t, std::string>>;
using Amounts = std::vector<int64_t>;

// Variables of the statement section.
constexpr uint16_t kExpenses = 12727, kClaim = 12728, kFishExpenses = 12730, kFarmExpenses = 12731, kNote = 9942;

struct ExpenseArgs {
  uint32_t output = 0;
  int64_t vehicle = 0, labour = 0, labourPersonal = 0;
  CcaTotals cca{};
};

class ExpenseLinesTest : public ::testing::Test {
 protected:
  void Load(int type, const Items& items) {
    StreamBuilder b;
    b.Item(9998, "35").Item(12002, std::to_string(type));
    for (const auto& [code, text] : items) b.Item(code, text);
    stream_ = b.Item(9999, "").Bytes();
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
    w.farming = type == 5 || type == 8;
    w.fishing = type == 4;
    w.rental = type == 7;
    w.professional = type == 2;
    w.other = !w.farming && !w.fishing && !w.rental && !w.professional;
  }
  void QuebecPass(int32_t fieldBase) {
    ctx_->SetQuebecMode(1);
    set_->work.quebecFieldBase = fieldBase;
  }
  // Runs the expense calculation with a fresh writer log.
  int64_t Run(const ExpenseArgs& a) {
    writer_.log.clear();
    int64_t total = 0, accumulator = 0, rentalPart = 0, quebec51 = 0;
    CalcStatementExpenses(set_.get(), a.output, &total, &accumulator, &rentalPart, a.vehicle, &a.cca, a.labour,
                          a.labourPersonal, 0, 0, &quebec51, 0, nullptr, nullptr, false, nullptr);
    return total;
  }
  // The names written on field, in order: texts as they are, codes as
  // "C:code", coded values as "K:list:code".
  std::vector<std::string> Names(uint16_t field) const {
    std::vector<std::string> out;
    for (const Written& w : writer_.log) {
      if (w.field != field) continue;
      if (w.kind == 'T') out.push_back(w.text);
      if (w.kind == 'C') out.push_back("C:" + w.text);
      if (w.kind == 'K') out.push_back("K:" + std::to_string(w.amount / 1000) + ":" + std::to_string(w.amount % 1000));
    }
    return out;
  }
  bool Wrote(uint16_t field) const {
    for (const Written& w : writer_.log)
      if (w.field == field && w.kind != 'D') return true;
    return false;
  }

  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::unique_ptr<cStatementSet> set_;
  RecordingWriter writer_;
  cFormWriter* slot_ = nullptr;
  int32_t fed_[kEfileReasonCount] = {};
  int32_t que_[kEfileReasonCount] = {};
};

// A business statement: advertising 1,000.00 (code 1), salaries 300.00
// (code 9), meals 500.00 (code 11, taken at half), supplies 200.00 (code 26,
// claimed at 50 %), 400.00 of code 39; labour costs 600.00 of which 100.00
// personal, a terminal loss of 50.00.
const Items kBusiness = {{kClaim, "50 26"},        {kExpenses, "1000.00 1"}, {kExpenses, "300.00 9"},
                         {kExpenses, "500.00 11"}, {kExpenses, "200.00 26"}, {kNote, "Office supplies"},
                         {kExpenses, "400.00 39"}};
ExpenseArgs BusinessArgs(uint32_t output) {
  ExpenseArgs a;
  a.output = output;
  a.labour = 60000;
  a.labourPersonal = 10000;
  a.cca.amount[kCcaTerminalLoss] = 5000;
  return a;
}

TEST_F(ExpenseLinesTest, BusinessT2124PageWritesTheLinesAndTheOtherExpenseDetail) {
  Load(1, kBusiness);
  Run(BusinessArgs(kStmtOutFederalPage));
  EXPECT_EQ(writer_.Amounts(8521), Amounts{100000});
  // 8960 = E9 + LB = 30,000 + (60,000 - 10,000) = 80,000.
  EXPECT_EQ(writer_.Amounts(8960), Amounts{80000});
  // 8523 = E56 + E11 + E4 = half of 50,000 = 25,000.
  EXPECT_EQ(writer_.Amounts(8523), Amounts{25000});
  // Detail pairs, in order: the code-26 entry at its entered 20,000 (the
  // totals count its business half, 10,000), code 39 from list 74, then
  // the terminal loss under "HL"; no personal part for a business.
  EXPECT_EQ(Names(800), (std::vector<std::string>{"Office supplies", "K:74:39", "C:HL"}));
  EXPECT_EQ(writer_.Amounts(9270), (Amounts{20000, 40000, 5000}));
  EXPECT_FALSE(Wrote(901));
  EXPECT_FALSE(Wrote(9281));  // no vehicle, no code 12
}

TEST_F(ExpenseLinesTest, BusinessT2124EfilingWritesOneOtherExpenseTotal) {
  Load(1, kBusiness);
  Run(BusinessArgs(kStmtOutFederalFiling));
  // 9270 = O + terminal loss + E39 = 10,000 (business half of code 26)
  //        + 5,000 + 40,000 = 55,000; no detail names.
  EXPECT_EQ(writer_.Amounts(9270), Amounts{55000});
  EXPECT_TRUE(Names(800).empty());
  EXPECT_EQ(writer_.Amounts(8960), Amounts{80000});
}

TEST_F(ExpenseLinesTest, Line8960IsLeftOutOfTheQuebecPass) {
  // A farming statement in the Quebec pass reaches the federal lines; a
  // code-9 expense of its Expenses field shows nowhere on 8960.
  Load(5, {{kExpenses, "300.00 9"}, {kExpenses, "100.00 1"}});
  QuebecPass(0);
  Run({.output = kStmtOutFederalPage, .labour = 50000});
  EXPECT_FALSE(Wrote(8960));
  EXPECT_EQ(writer_.Amounts(8521), Amounts{10000});
}

TEST_F(ExpenseLinesTest, RentalT776WritesThePersonalPartColumn) {
  // Own use 25 %.  Rental amounts are taken whole: E1 = 100,000, E5 =
  // 20,000, E19 = 40,000, E26 = 10,000, E39 = 8,000; labour L = 30,000 with
  // N = 10,000 personal.
  Load(7, {{kExpenses, "1000.00 1"},
           {kExpenses, "200.00 5"},
           {kExpenses, "400.00 19"},
           {kExpenses, "100.00 26"},
           {kNote, "Snow removal"},
           {kExpenses, "80.00 39"}});
  set_->work.ownUseShare = 0.25;
  Run({.output = kStmtOutFederalPage, .labour = 30000, .labourPersonal = 10000});
  EXPECT_EQ(writer_.Amounts(8521), Amounts{100000});
  EXPECT_EQ(writer_.Amounts(8960), Amounts{30000});  // E9 + L = 0 + 30,000
  EXPECT_EQ(writer_.Amounts(9200), Amounts{40000});  // E8 + E19
  EXPECT_EQ(writer_.Amounts(9204), Amounts{25000});  // 25 % of 100,000
  EXPECT_EQ(writer_.Amounts(9215), Amounts{10000});  // P(E9) + N = 0 + 10,000
  // 9224 twice: E5 = 20,000, then the travel personal part 25 % of 40,000.
  EXPECT_EQ(writer_.Amounts(9224), (Amounts{20000, 10000}));
  // Detail: code 26 with its personal part 2,500 at 901, code 39 with 2,000.
  EXPECT_EQ(Names(800), (std::vector<std::string>{"Snow removal", "K:74:39"}));
  EXPECT_EQ(writer_.Amounts(9270), (Amounts{10000, 8000}));
  EXPECT_EQ(writer_.Amounts(901), (Amounts{2500, 2000}));
  // U = 25 % of (100,000 + 20,000 + 40,000 + 10,000 + 8,000) + N
  //   = 44,500 + 10,000 = 54,500.
  EXPECT_EQ(writer_.Amounts(9949), Amounts{54500});
}

TEST_F(ExpenseLinesTest, RentalEfilingCountsOnlyCodes39And40BesideTheOtherExpenses) {
  // 9270 = O (code 26: 10,000) + E39 (8,000) = 18,000; code 33 is no
  // rental other expense, and no terminal loss is added for a rental.
  Load(7, {{kExpenses, "100.00 26"}, {kExpenses, "80.00 39"}, {kExpenses, "70.00 33"}});
  ExpenseArgs a{.output = kStmtOutFederalFiling};
  a.cca.amount[kCcaTerminalLoss] = 5000;
  Run(a);
  EXPECT_EQ(writer_.Amounts(9270), Amounts{18000});
}

TEST_F(ExpenseLinesTest, FarmingT2042LinesAndOtherExpenses) {
  // FarmExpenses: fertilizer 300.00 (code 3), 150.00 of code 28 "Vet
  // fees"; vehicle claim 500.00; labour 200.00 business part (goes to E1).
  const Items items = {{kFarmExpenses, "300.00 3"}, {kFarmExpenses, "150.00 28"}, {kNote, "Vet fees"}};
  for (uint32_t output : {uint32_t{kStmtOutFederalPage}, uint32_t{kStmtOutFederalFiling}}) {
    SCOPED_TRACE(output);
    Load(5, items);
    Run({.output = output, .vehicle = 50000, .labour = 20000});
    EXPECT_EQ(writer_.Amounts(9661), Amounts{30000});
    EXPECT_EQ(writer_.Amounts(9795), Amounts{20000});  // E22 + E1, E1 holding LB
    EXPECT_EQ(writer_.Amounts(9819), Amounts{50000});  // E24 + E23 + V
    EXPECT_FALSE(Wrote(9281));                         // the vehicle is not a T2124 line here
    EXPECT_FALSE(Wrote(8960));
    // 9790 = terminal loss + O = 0 + 15,000, in both outputs.
    EXPECT_EQ(writer_.Amounts(9790), Amounts{15000});
    if (output == kStmtOutFederalPage) {
      EXPECT_EQ(writer_.Amounts(29790), Amounts{15000});
      EXPECT_EQ(Names(800), std::vector<std::string>{"Vet fees"});
      EXPECT_EQ(writer_.Amounts(9270), Amounts{15000});
    } else {
      EXPECT_FALSE(Wrote(29790));
      EXPECT_FALSE(Wrote(800));
      EXPECT_FALSE(Wrote(9270));  // farming statements get no e-filed 9270 total
    }
  }
}

TEST_F(ExpenseLinesTest, FishingT2121Lines) {
  // FishExpenses: bait 100.00 (code 5), nets 200.00 (code 13), crew
  // share 50.00 (code 9), gear 30.00 (code 8), boat 20.00 (code 12), fuel
  // 40.00 (code 3).  909 = E13 + E8 + E12 = 25,000; 28693 = 8963 =
  // E13 - E9 + E8 + E12 = 20,000.  Labour business part LB = 70.00.
  const Items items = {{kFishExpenses, "100.00 5"}, {kFishExpenses, "200.00 13"}, {kFishExpenses, "50.00 9"},
                       {kFishExpenses, "30.00 8"},  {kFishExpenses, "20.00 12"},  {kFishExpenses, "40.00 3"}};
  Load(4, items);
  Run({.output = kStmtOutFederalPage, .labour = 7000});
  EXPECT_EQ(writer_.Amounts(9138), Amounts{10000});
  EXPECT_EQ(writer_.Amounts(908), Amounts{20000});
  EXPECT_EQ(writer_.Amounts(909), Amounts{25000});
  EXPECT_EQ(writer_.Amounts(910), Amounts{5000});
  EXPECT_EQ(writer_.Amounts(28693), Amounts{20000});
  EXPECT_EQ(writer_.Amounts(8963), Amounts{20000});
  EXPECT_EQ(writer_.Amounts(9224), Amounts{4000});
  EXPECT_FALSE(Wrote(8960));  // not for fishing
  // The labour business part on the page as the pair "TN".
  EXPECT_EQ(Names(800), std::vector<std::string>{"C:TN"});
  EXPECT_EQ(writer_.Amounts(9270), Amounts{7000});

  Load(4, items);
  Run({.output = kStmtOutFederalFiling, .labour = 7000});
  EXPECT_FALSE(Wrote(909));
  EXPECT_FALSE(Wrote(28693));
  EXPECT_EQ(writer_.Amounts(8963), Amounts{20000});
  EXPECT_EQ(writer_.Amounts(9270), Amounts{7000});  // O (0) + LB for a fishing statement
}

// A TP-80 business statement: office 1,000.00 (code 2), salaries 300.00
// (code 9), 400.00 of code 39; CCA 250.00.
const Items kTp80 = {{kExpenses, "1000.00 2"}, {kExpenses, "300.00 9"}, {kExpenses, "400.00 39"}};

TEST_F(ExpenseLinesTest, QuebecTp80PageAndEfiling) {
  ExpenseArgs a{.output = kStmtOutQuebecPage};
  a.cca.amount[kCcaClaimed] = 25000;
  Load(1, kTp80);
  QuebecPass(2000);
  Run(a);
  EXPECT_EQ(writer_.Amounts(2202), Amounts{100000});
  EXPECT_EQ(writer_.Amounts(2214), Amounts{30000});  // E9 + LB
  EXPECT_EQ(writer_.Amounts(2240), Amounts{25000});
  EXPECT_EQ(Names(2247), std::vector<std::string>{"K:74:39"});
  EXPECT_EQ(writer_.Amounts(2246), Amounts{40000});
  // T = 100,000 + 30,000 + 40,000 + CCA 25,000 = 195,000, at 248 and 2248.
  EXPECT_EQ(writer_.Amounts(248), Amounts{195000});
  EXPECT_EQ(writer_.Amounts(2248), Amounts{195000});

  a.output = kStmtOutQuebecFiling;
  Load(1, kTp80);
  QuebecPass(0);
  Run(a);
  EXPECT_EQ(writer_.Amounts(202), Amounts{100000});
  EXPECT_EQ(writer_.Amounts(246), Amounts{40000});  // O grows by E39 only
  EXPECT_FALSE(Wrote(247));
  EXPECT_FALSE(Wrote(248));
}

TEST_F(ExpenseLinesTest, QuebecPageWithoutOtherExpensesShowsTheEmptyMark) {
  Load(1, {{kExpenses, "1000.00 2"}});
  QuebecPass(2000);
  Run({.output = kStmtOutQuebecPage});
  EXPECT_EQ(Names(2247), std::vector<std::string>{"\x7F"});
  EXPECT_FALSE(Wrote(2246));
}

TEST_F(ExpenseLinesTest, QuebecEfilingDescribesTheOtherExpensesByTheFirstDecidingEntry) {
  // Code 9 passes over; the code-26 entry decides with its description.
  Load(1, {{kExpenses, "300.00 9"}, {kExpenses, "50.00 26"}, {kNote, "Cleaning"}, {kExpenses, "400.00 39"}});
  QuebecPass(0);
  Run({.output = kStmtOutQuebecFiling});
  EXPECT_EQ(writer_.Descriptions(), std::vector<std::string>{"24A:Cleaning"});
  EXPECT_EQ(writer_.Amounts(246), Amounts{45000});  // 5,000 + 40,000

  // A code-26 entry without a description gives "AUTRE".
  Load(1, {{kExpenses, "50.00 26"}});
  QuebecPass(0);
  Run({.output = kStmtOutQuebecFiling});
  EXPECT_EQ(writer_.Descriptions(), std::vector<std::string>{"24A:AUTRE"});
}

// The description of an other expense is the text after its description
// mark (the web input writes "amount code\xF1  text"); the 9942 note counts
// only for an entry written without the mark, and a mark without text is
// no description, whatever the note.  The same text goes to the T2124 page
// (800), the TP-80 page (2247) and the Quebec element "24A", which is cut
// to 69 characters (the writer is given 70 with the terminator).
TEST_F(ExpenseLinesTest, TheDescriptionIsTheTextAfterTheMarkElseTheNote) {
  struct Row {
    const char* name;
    Items items;
    const char* page;     // on 800 and 2247
    const char* element;  // "24A"
  } rows[] = {
      {"mark", {{kExpenses, "200.00 26\xF1  Office supplies"}}, "Office supplies", "Office supplies"},
      {"mark and note", {{kExpenses, "200.00 26\xF1  Office supplies"}, {kNote, "Paper"}}, "Office supplies",
       "Office supplies"},
      {"note alone", {{kExpenses, "200.00 26"}, {kNote, "Paper"}}, "Paper", "Paper"},
      {"mark without text", {{kExpenses, "200.00 26\xF1  "}, {kNote, "Paper"}}, "C:98", "AUTRE"},
      {"neither", {{kExpenses, "200.00 26"}}, "C:98", "AUTRE"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Load(1, r.items);
    Run({.output = kStmtOutFederalPage});
    EXPECT_EQ(Names(800), std::vector<std::string>{r.page});
    Load(1, r.items);
    QuebecPass(2000);
    Run({.output = kStmtOutQuebecPage});
    EXPECT_EQ(Names(2247), std::vector<std::string>{r.page});
    Load(1, r.items);
    QuebecPass(0);
    Run({.output = kStmtOutQuebecFiling});
    EXPECT_EQ(writer_.Descriptions(), std::vector<std::string>{std::string("24A:") + r.element});
    for (const Written& w : writer_.log) {
      if (w.kind != 'D') continue;
      EXPECT_EQ(w.amount, std::string(r.element) == "AUTRE" ? 30 : 70);
    }
  }
}

// A TP-128 rental at 25 % own use: E1 = 100,000, E26 = 20,000 "Snow
// removal", E14 = 40,000.
const Items kTp128 = {
    {kExpenses, "1000.00 1"}, {kExpenses, "200.00 26"}, {kNote, "Snow removal"}, {kExpenses, "400.00 14"}};

TEST_F(ExpenseLinesTest, QuebecTp128PageWritesThePersonalPartPerDetailLine) {
  Load(7, kTp128);
  set_->work.ownUseShare = 0.25;
  QuebecPass(1000);
  Run({.output = kStmtOutQuebecPage});
  EXPECT_EQ(writer_.Amounts(1200), Amounts{100000});
  EXPECT_EQ(writer_.Amounts(1300), Amounts{25000});
  EXPECT_EQ(Names(1247), (std::vector<std::string>{"Snow removal", "K:74:14"}));
  EXPECT_EQ(writer_.Amounts(1246), (Amounts{20000, 40000}));
  EXPECT_EQ(writer_.Amounts(1346), (Amounts{5000, 10000}));
  // T = 160,000; U = 25 % of 160,000 = 40,000; 1370 = 120,000.
  EXPECT_EQ(writer_.Amounts(1250), Amounts{160000});
  EXPECT_EQ(writer_.Amounts(1350), Amounts{40000});
  EXPECT_EQ(writer_.Amounts(1370), Amounts{120000});
}

TEST_F(ExpenseLinesTest, QuebecTp128EfilingAndSummaryWriteOneOtherExpenseTotal) {
  // E-filing: O = 20,000 + E14 40,000 = 60,000 at 246; W = P(E14) 10,000 +
  // P(E26) 5,000 = 15,000 at 346; the first deciding entry is code 26.
  Load(7, kTp128);
  set_->work.ownUseShare = 0.25;
  QuebecPass(0);
  Run({.output = kStmtOutQuebecFiling});
  EXPECT_EQ(writer_.Amounts(246), Amounts{60000});
  EXPECT_EQ(writer_.Amounts(346), Amounts{15000});
  EXPECT_EQ(writer_.Amounts(300), Amounts{25000});
  EXPECT_EQ(writer_.Descriptions(), std::vector<std::string>{"24A:Snow removal"});
  EXPECT_FALSE(Wrote(250));
  EXPECT_FALSE(Wrote(350));

  // Summary pages: no per-line personal parts but 314/330, no W, no
  // description; U and the net at 1350 and 1370.
  Load(7, kTp128);
  set_->work.ownUseShare = 0.25;
  QuebecPass(1000);
  Run({.output = kStmtOutQuebecSummary});
  EXPECT_FALSE(Wrote(1300));
  EXPECT_FALSE(Wrote(1346));
  EXPECT_TRUE(writer_.Descriptions().empty());
  EXPECT_EQ(writer_.Amounts(1246), Amounts{60000});
  EXPECT_EQ(writer_.Amounts(1350), Amounts{40000});
  EXPECT_EQ(writer_.Amounts(1370), Amounts{120000});
  EXPECT_FALSE(Wrote(1250));
}

}  // namespace
