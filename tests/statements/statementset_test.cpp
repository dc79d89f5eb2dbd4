// The statement list of a person's statement set: what CountStatements
// counts from the instances of section 35, the type totals AddTypeTotals
// reads, and the table of statement types.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "statements/statementset.h"
#include "statements/statementtypes.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;

// Codes of the items that Load writes into each instance of section 35. The text under kBusiness
// is the statement's type number.
constexpr uint16_t kBusiness = 12002;
constexpr uint16_t kFiscalPeriod = 12742;
constexpr uint16_t kBusinessId = 13635;

// One instance of section 35 as Load writes it: {1, 4, "Bakery"} becomes 9998 "35", 12002 "1",
// 12742 "4", 13635 "Bakery" and the closing 9999.
struct Statement {
  int type;
  int period;  // 0: no fiscal-period code
  const char* id;
};

// A person's document holding the statements, with its context and set.
class StatementSetTest : public ::testing::Test {
 protected:
  // Builds the chain from the bottom up: bytes, document, context, set, each made from the one
  // before. A second call in the same test replaces all of them, so a pointer or reference into
  // the old set_ must not be used afterwards.
  void Load(const std::vector<Statement>& statements) {
    StreamBuilder b;
    b.Item(100, "1");
    for (const Statement& s : statements) {
      b.Item(9998, "35").Item(kBusiness, std::to_string(s.type));
      // A period of 0 leaves the item out altogether; no "0" is written.
      if (s.period) b.Item(kFiscalPeriod, std::to_string(s.period));
      b.Item(kBusinessId, s.id).Item(9999, "");
    }
    stream_ = b.Bytes();
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    set_ = std::make_unique<cStatementSet>(nullptr, ctx_.get());
  }
  // AllocateStatementList is global, so a replacement would stay in force for later tests of the
  // process. TearDown also runs after a failed ASSERT.
  void TearDown() override { AllocateStatementList = std::calloc; }

  // The order of these members matters: they are destroyed in reverse, so the set goes first and
  // the bytes under the document go last.
  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::unique_ptr<cStatementSet> set_;
};

TEST_F(StatementSetTest, CountsStatementsAndEntriesByType) {
  // The field any is the expected return value, which is separate from the counts: the type 6 case
  // returns true with every count 0.
  struct Case {
    const char* name;
    std::vector<Statement> statements;
    bool any;
    uint32_t statements_, entries, rental, program, harmonized;
  };
  // In the farming case both 23 and 17 are program types but only 23 is harmonized, hence 2 and 1.
  // The two bakery ids differ in case only.
  const Case cases[] = {
      {"no section 35", {}, false, 0, 0, 0, 0, 0},
      // One business in two statements, the second of fiscal-period code 6:
      // both are computed, they share one entry.
      {"second statement of a business", {{1, 4, "Bakery"}, {1, 6, "BAKERY"}}, true, 2, 1, 0, 0, 0},
      {"type 6 is neither counted nor listed", {{6, 0, "Car"}}, true, 0, 0, 0, 0, 0},
      {"rental counted as a statement and a rental", {{7, 0, "Duplex"}}, true, 1, 1, 1, 0, 0},
      {"program farming and harmonized", {{23, 0, "Farm"}, {17, 0, "Ranch"}}, true, 2, 2, 0, 2, 1},
      {"an unknown type is an other statement", {{31, 0, "X"}}, true, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new set, so no count carries over from the case before.
    Load(c.statements);
    EXPECT_EQ(CountStatements(set_.get()), c.any);
    EXPECT_EQ(set_->statementCount, c.statements_);
    EXPECT_EQ(set_->entryCount, c.entries);
    EXPECT_EQ(set_->rentalCount, c.rental);
    EXPECT_EQ(set_->programFarmingCount, c.program);
    EXPECT_EQ(set_->harmonizedCount, c.harmonized);
    // Checks both directions, a list with entries and none without, and stops the test before the
    // loop could read through a null list.
    ASSERT_EQ(set_->list != nullptr, c.entries != 0);
    // The entries start zeroed: free, dates not set.
    for (uint32_t i = 0; i < c.entries; ++i) {
      EXPECT_EQ(set_->list[i].identifier, nullptr);
      EXPECT_EQ(set_->list[i].endDate.year, 0);
      EXPECT_EQ(set_->list[i].netIncome[0], 0);
    }
  }
}

TEST_F(StatementSetTest, CountingKeepsTheDocumentPosition) {
  Load({{1, 0, "Shop"}, {2, 0, "Office"}});
  // The first call stands on the first instance and the second, without the flag, moves on to the
  // next. The types 1 and 2 differ so that the integer read below tells which instance is current.
  ASSERT_TRUE(doc_->FindSection(35, kFindSectionFirst));
  ASSERT_TRUE(doc_->FindSection(35, 0));
  ASSERT_TRUE(CountStatements(set_.get()));
  ASSERT_NE(doc_->SectionIntegers(), nullptr);
  EXPECT_EQ(doc_->SectionIntegers()[2], 2);  // still on the second statement
}

// Takes the two sizes calloc takes, so it fits the same function pointer.
void* NoMemory(size_t, size_t) { return nullptr; }

TEST_F(StatementSetTest, AListThatCannotBeMadeIsAnEmptyList) {
  Load({{1, 0, "Shop"}, {2, 0, "Office"}});
  AllocateStatementList = NoMemory;
  // The failure shows only in the list: the result stays true and both statements stay counted,
  // while entryCount falls to 0 so that a loop bounded by it never touches the null list.
  EXPECT_TRUE(CountStatements(set_.get()));
  EXPECT_EQ(set_->list, nullptr);
  EXPECT_EQ(set_->entryCount, 0u);
  EXPECT_EQ(set_->statementCount, 2u);
}

TEST_F(StatementSetTest, AddTypeTotalsReadsUsedRowsOnly) {
  Load({});
  TypeTotalsRow& row = set_->typeRows[5];
  row.used = 1;
  row.gross[0] = 100'00, row.net[0] = 40'00, row.third[0] = 7'00;
  row.gross[1] = 200'00, row.net[1] = 50'00, row.third[1] = 8'00;
  // An amount in a row whose used flag is 0: if the flag were ignored, gross would come out as
  // 11.00 instead of 10.00.
  set_->typeRows[24].gross[0] = 1'00;  // not used
  struct Case {
    const char* name;
    int32_t type, column;
    bool result;
    int64_t gross, net, third;
  };
  const Case cases[] = {
      {"federal column", 5, 0, true, 110'00, 41'00, 8'00},
      {"Quebec column", 5, 1, true, 210'00, 51'00, 9'00},
      {"column 2", 5, 2, false, 10'00, 1'00, 1'00},
      {"column -1", 5, -1, false, 10'00, 1'00, 1'00},
      {"type 25", 25, 0, false, 10'00, 1'00, 1'00},
      {"type -1", -1, 0, false, 10'00, 1'00, 1'00},
      {"type not in use", 24, 0, false, 10'00, 1'00, 1'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting values other than 0 show that amounts are added, not stored: 10.00 + 200.00 =
    // 210.00 in the Quebec column. They also show that a false result leaves all three as they
    // were.
    int64_t gross = 10'00, net = 1'00, third = 1'00;
    EXPECT_EQ(AddTypeTotals(set_.get(), c.type, c.column, &gross, &net, &third), c.result);
    EXPECT_EQ(gross, c.gross);
    EXPECT_EQ(net, c.net);
    EXPECT_EQ(third, c.third);
  }
  // The rounds only ask whether a type is in use.
  EXPECT_TRUE(AddTypeTotals(set_.get(), 5, 0, nullptr, nullptr, nullptr));
  // A null set is answered with false, like a type not in use.
  EXPECT_FALSE(AddTypeTotals(nullptr, 5, 0, nullptr, nullptr, nullptr));
}

TEST(StatementTypes, LinesFormsAndGroups) {
  struct Case {
    int32_t type;
    int32_t federal, quebec;
    const char *federalPage, *quebecPage;
    bool farming, program, harmonized, activity, rental;
  };
  // In these rows the groups nest: harmonized types are program types, program types are farming
  // types, and farming types are business activities. Rental stands apart. Types 6, 12 and 21
  // share the lines and pages of type 1 without being an activity, so a source line does not
  // identify a group.
  const Case cases[] = {
      {1, 135, 1641, "S26", "A95", false, false, false, true, false},
      {2, 137, 1643, "S28", "A95", false, false, false, true, false},
      {3, 139, 1644, "S26", "A95", false, false, false, true, false},
      {4, 143, 1642, "S55", "A82", false, false, false, true, false},
      {5, 141, 1642, "S66", "A83", true, false, false, true, false},
      {6, 135, 1641, "S26", "A95", false, false, false, false, false},
      {7, 126, 136, "S23", "A94", false, false, false, false, true},
      {8, 141, 1642, "S66", "A83", true, false, false, true, false},
      {12, 135, 1641, "S26", "A95", false, false, false, false, false},
      {17, 141, 1642, "SN7", "A83", true, true, false, true, false},
      {18, 141, 1642, "SN7", "A83", true, true, false, true, false},
      {21, 135, 1641, "S26", "A95", false, false, false, false, false},
      {23, 141, 1642, "SN7", "A83", true, true, true, true, false},
      {24, 141, 1642, "SN7", "A83", true, true, true, true, false},
      // Codes outside 1 to 24 read as other types.
      {0, 135, 1641, "S26", "A95", false, false, false, false, false},
      {25, 135, 1641, "S26", "A95", false, false, false, false, false},
      {-3, 135, 1641, "S26", "A95", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The second argument picks the column, 0 for federal and 1 for Quebec, as in AddTypeTotals.
    EXPECT_EQ(StatementSourceLine(c.type, 0), c.federal);
    EXPECT_EQ(StatementSourceLine(c.type, 1), c.quebec);
    EXPECT_STREQ(StatementType(c.type).federalPage, c.federalPage);
    EXPECT_STREQ(StatementType(c.type).quebecPage, c.quebecPage);
    EXPECT_EQ(IsFarmingType(c.type), c.farming);
    EXPECT_EQ(IsProgramFarmingType(c.type), c.program);
    EXPECT_EQ(IsHarmonizedType(c.type), c.harmonized);
    EXPECT_EQ(IsBusinessActivityType(c.type), c.activity);
    EXPECT_EQ(IsRentalType(c.type), c.rental);
  }
}

TEST(StatementTypes, BusinessIdsCompareWithAnAsciiFold) {
  EXPECT_TRUE(SameBusinessId("Corner Bakery", "CORNER bakery"));
  // A common beginning is not enough; the ids must also end together.
  EXPECT_FALSE(SameBusinessId("Bakery", "Bakery2"));
  EXPECT_FALSE(SameBusinessId("Bakery", nullptr));
  // Two missing ids are equal, while a missing id never matches the text above.
  EXPECT_TRUE(SameBusinessId(nullptr, nullptr));
  // Only ASCII letters fold: a Latin-1 capital stays different.
  EXPECT_FALSE(SameBusinessId("\xC9picerie", "\xE9picerie"));
  // The accented byte is the same on both sides and only the ASCII letters after it fold. A hex
  // escape takes in every hex digit that follows, so the letter after \xC9 must not be one of A to
  // F.
  EXPECT_TRUE(SameBusinessId("\xC9picerie", "\xC9PICERIE"));
}

}  // namespace
