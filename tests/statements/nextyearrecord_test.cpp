// The next-year record of a business statement as it lands in the
// person's history buffer: the statement's own variables, the closing
// amounts written under next year's opening codes with their Quebec values,
// the class and vehicle records with their UCC and leasing figures, the
// additions as asset records, and the TP-80.2 remainder.  The amounts are
// the client data's own (no schedule runs here, so a class closes at its
// opening UCC); the engine run of tests/engine/statementhistoryrun_test.cpp
// checks the UCC after the year's allowance.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/memfile.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "statements/cca/ccaclasslist.h"
#include "statements/statementhistory.h"
#include "statements/tp802.h"
#include "tests/support/history_decoder.h"
#include "tests/support/section_load.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }
std::string Quebec(const std::string& text) { return StreamItem(9951, text); }
// A class or vehicle record: its marker, then its group 109.
std::string Record(uint16_t marker, const std::string& value, const std::string& items) {
  return Item(marker, value) + Item(9988, "109") + items + Item(9989, "");
}

class NextYearRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override {
    FreeCcaClasses(0);
    FreePersonContexts(&PersonSlots[0]);
    testsupport::ResetForSectionLoad();
  }

  // The applicant, a Quebec filer, whose client data is the one statement
  // items; the class list collected and the document on the statement.
  void Load(const std::string& items) {
    testsupport::SetFamilyEntryStream(0, Item(9998, "35") + items + Item(9999, ""));
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.IdNumbers[kIdValueProvResidence] = 1;
    p.QuebecReturn = 1;
    MakePersonContexts(&p);
    BindPersonContext(&p, nullptr);
    SelectPerson(0);
    set_ = p.statementSet;
    ctx_ = p.clientCtx;
    ctx_->quebecReturn = 1;
    CollectCcaClasses();
    ASSERT_TRUE(ctx_->document->FindSection(35, kFindSectionFirst));
  }

  // The history buffer of the person as "code:text|" per section instance.
  std::vector<std::string> Sections(int section) {
    cMemFile* file = HistBuffer(0, false);
    if (!file) return {};
    std::string bytes(file->Size(), '\0');
    file->Read(bytes.data(), 0, file->Size(), file->Size());
    return testsupport::HistorySections(bytes, section);
  }

  cStatementSet* set_ = nullptr;
  cClientCtx* ctx_ = nullptr;
};

// A statement with every carried amount.  By hand:
//   partners: 25 % as "25." with the name; a nameless partner's share alone;
//   inventory: the last code-2 entry (3,000.00, Quebec 2,800.00) opens as
//     code 1; work in progress code 8 (6,000.00) opens as code 7;
//   reserves: code 12 (400.00 + 600.00 = 1,000.00) comes back as code 13,
//     code 15 (250.00) as code 16;
//   work space: the carry-forward the net income step left, 1,875.00
//     federal and 1,500.00 Quebec;
//   T1139: the additional income of the non-calendar period, 4,000.00
//     (Quebec 3,900.00), is next year's deduction (Addit-Income code 2);
//   class 8 at a factor of 50 %: UCC-Open 1,000.00 gives an opening UCC of
//     500.00, carried as 500.00 / 50 % = 1,000.00 with the factor "50.";
//   the liquidated class 8 record leaves nothing, nor its addition;
//   the vehicle (type 1, class 10) carries UCC 4,000.00, its purchase date,
//     and its leasing figures: ACB.cca, Type-Vehicle, the Leasing-Date, the
//     list price, the Deemed-Int of codes 1 and 2 (100.00 + 50.00, the
//     code 3 entry left out) and Leasing-Reimb 20.00, each with the number 2;
//   assets, the declining-balance additions of a record before its
//     straight-line ones: the desk (its date after the bar is no date, so
//     the text stays whole and the default date is taken), class 1's
//     straight-line addition under the class description, the van with the
//     date after its bar and its Quebec cost 1,800.00; the vehicle record
//     without CCAclass.car gives no asset.
TEST_F(NextYearRecordTest, StatementClassesVehiclesAndAssets) {
  Load(Item(12002, "2") + Item(13635, "Roy Design") + Item(13616, "123456789RT0001") + Item(14356, "541410") +
       Item(12302, "25 Anne Roy") + Item(12302, "10") + Item(12725, "1000.00 2") + Item(12725, "3000.00 2") +
       Quebec("2800.00") + Item(12725, "2000.00 1") + Item(13417, "6000.00 8") + Item(13419, "400.00 12") +
       Item(13419, "600.00 12") + Item(13419, "250.00 15") + Item(13419, "900.00 13") +
       Record(13572, "8", Item(13573, "1") + Item(13599, "Tools") + Item(13574, "50") + Item(13575, "1000.00")) +
       Record(13572, "8", Item(13761, "1") + Item(13575, "700.00") + Item(13576, "300.00 Chairs")) +
       Record(13572, "1",
              Item(13599, "Building") + Item(13577, "9000.00 10") + Item(13576, "1200.00 Desk|31-02-2005")) +
       Record(13608, "1",
              Item(13607, "10") + Item(13427, "01-02-2004") + Item(13575, "4000.00") + Item(13932, "30000.00") +
                  Item(14473, "2") + Item(14205, "01-02-2004 1") + Item(14206, "35000.00") +
                  Item(14471, "100.00 1") + Item(14471, "50.00 2") + Item(14471, "70.00 3") +
                  Item(14472, "20.00 2") + Item(13576, "2000.00 Van|01-08-2005") + Quebec("1800.00")) +
       Record(13608, "1", Item(13576, "800.00")));
  set_->work.workSpaceCarryForward[0] = 187500;
  set_->work.workSpaceCarryForward[1] = 150000;
  StatementEntry entry{};
  entry.claimedBy = 1;
  entry.secondNetIncome[0] = 400000;
  entry.secondNetIncome[1] = 390000;
  set_->list = static_cast<StatementEntry*>(std::calloc(1, sizeof(StatementEntry)));
  set_->list[0] = entry;
  set_->entryCount = 1;
  StatementFigures f{};
  f.index = 0;
  f.entryIndex = 0;
  f.nonCalendar = true;
  std::snprintf(f.endText, sizeof f.endText, "30-06-2005");

  AddStatementNextYearRecord(set_, f);
  const std::vector<std::string> statements = Sections(35);
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(statements[0],
            "12002:2|13635:Roy Design|13616:123456789RT0001|14356:541410|"
            "12302:25. Anne Roy|12302:10.|"
            "12725:3000.00^ 1|9951:2800.00^|13417:6000.00^ 7|13419:1000.00^ 13|13419:250.00^ 16|"
            "12294:1875.00^|9951:1500.00^|12474:4000.00^ 2|9951:3900.00^|"
            "13572:8|9988:109|13573:1|13599:Tools|13575:1000.00^|13574:50.|9989:<end>|"
            "13572:1|9988:109|13573:1|13599:Building|9989:<end>|"
            "13608:1|9988:109|13607:10|13427:01-02-2004|13575:4000.00^|"
            "13932:30000.00^|14473:2|14205:01-02-2004 1|14206:35000.00^|14471:150.00^ 2|14472:20.00^ 2|9989:<end>|"
            "13608:1|9988:109|13607:10|9989:<end>|");
  const std::vector<std::string> assets = Sections(10);
  ASSERT_EQ(assets.size(), 3u);
  EXPECT_EQ(assets[0], "13772:1200.00^ Desk|31-02-2005|13773:30-06-2005|13775:Roy Design|13780:100.|13774:1|");
  EXPECT_EQ(assets[1], "13772:9000.00^ Building|13773:30-06-2005|13775:Roy Design|13780:100.|13774:1|");
  EXPECT_EQ(assets[2], "13772:2000.00^ Van|9951:1800.00^|13773:01-08-2005|13775:Roy Design|13780:100.|13774:10|");
}

// The additional income is the deduction of next year only for the
// statement that owns its business's entry, on a non-calendar period that
// is not a second fiscal period (code 6).
TEST_F(NextYearRecordTest, AdditionalIncomeOnlyFromTheOwningNonCalendarStatement) {
  struct Row {
    const char* name;
    bool nonCalendar, code6;
    int32_t claimedBy;
    bool written;
  };
  const Row rows[] = {
      {"owner", true, false, 1, true},
      {"calendar period", false, false, 1, false},
      {"second fiscal period", true, true, 1, false},
      {"entry of another statement", true, false, 2, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    Load(Item(12002, "1") + Item(13635, "Shop"));
    set_->list = static_cast<StatementEntry*>(std::calloc(1, sizeof(StatementEntry)));
    set_->list[0].claimedBy = r.claimedBy;
    set_->list[0].secondNetIncome[0] = set_->list[0].secondNetIncome[1] = 50000;
    set_->entryCount = 1;
    StatementFigures f{};
    f.entryIndex = 0;
    f.nonCalendar = r.nonCalendar;
    f.code6 = r.code6;
    AddStatementNextYearRecord(set_, f);
    const std::vector<std::string> statements = Sections(35);
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0], std::string("12002:1|13635:Shop|") + (r.written ? "12474:500.00^ 2|" : ""));
  }
}

// TP-80.2 in the Quebec view: a remainder of the year's withdrawal is kept
// (1,000.00 of 2004, 500.00 of 2005, limit 1,200.00: S 1,200.00, P 200.00,
// R 300.00 under the 2005 code 19); without a limit the whole 2005
// withdrawal is taken in (S 1,500.00, P 500.00, R 0) and nothing is kept.
TEST_F(NextYearRecordTest, AveragingKeepsOnlyARemainder) {
  struct Row {
    const char* limit;
    int64_t amount;
    const char* kept;
  };
  const Row rows[] = {{"1200.00", 120000, "14183:1|9988:140|14185:300.00^ 19|9989:<end>|"}, {nullptr, 150000, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.limit ? r.limit : "no limit");
    TearDown();
    SetUp();
    std::string group = Item(9988, "140") + Item(14185, "1000.00 18") + Item(14185, "500.00 19");
    if (r.limit) group += Item(14287, r.limit);
    Load(Item(12002, "1") + Item(14183, "1") + group + Item(9989, ""));
    ctx_->SetQuebecMode(1);
    AddHistGroup(0, 35);
    EXPECT_EQ(CalcTp802(kTp802History), r.amount);
    AddHistGroup(0, -1);
    const std::vector<std::string> statements = Sections(35);
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0], r.kept);
  }
}

}  // namespace
