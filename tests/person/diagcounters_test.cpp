// The diagnostic counter rows: every name once, every row inside its table,
// one name per row of a table, and the tables' sizes one more than their
// message rows.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "output/web/messagetables.h"
#include "person/diagcounters.h"
#include "person/personslots.h"

namespace {

// A name must be unique over the whole registry, a row only inside its table. That is why the map
// key is the pair: row 4 may carry one name in each of two tables.
TEST(CounterRows, NamesAndRowsAreUniqueInsideTheirTables) {
  std::set<std::string> names;
  std::map<std::pair<int32_t, int32_t>, std::string> rows;
  for (const CounterRowInfo& info : kCounterRowRegistry) {
    EXPECT_TRUE(names.insert(info.name).second) << info.name;
    // These two end the test on failure because info.table indexes kCounterTableSizes just below.
    ASSERT_GE(info.table, 0) << info.name;
    ASSERT_LT(info.table, kCounterTables) << info.name;
    EXPECT_GE(info.row, 0) << info.name;
    EXPECT_LT(info.row, kCounterTableSizes[info.table]) << info.name;
    // On a clash emplace keeps the earlier element, so it->second is the name that already held
    // the row.
    const auto [it, fresh] = rows.emplace(std::make_pair(info.table, info.row), info.name);
    EXPECT_TRUE(fresh) << info.name << " and " << it->second;
  }
}

TEST(CounterRows, EveryMessageRowIsNamedAndTheTablesFitTheRecord) {
  const std::pair<int32_t, int32_t> tables[] = {{kCounterErrors, kDmeRows},
                                                {kCounterWarnings, kDmwRows},
                                                {kCounterNotes, kDmaRows},
                                                {kCounterOptimizations, kDmoRows},
                                                {kCounterEfileReasons, kDmfRows}};
  for (const auto& [table, messageRows] : tables) {
    // A table of 40 message rows must have size 41 and 40 registered names, so with unique rows
    // exactly one row stays unnamed.
    EXPECT_EQ(kCounterTableSizes[table], messageRows + 1) << table;
    int32_t named = 0;
    for (const CounterRowInfo& info : kCounterRowRegistry) named += info.table == table ? 1 : 0;
    EXPECT_EQ(named, messageRows) << table;
  }
  // The arrays in the record must match the table sizes, so that a row accepted by the first test
  // is also a valid index here.
  PersonRecord p{};
  EXPECT_EQ(std::size(p.ErrorCounters), static_cast<size_t>(kCounterTableSizes[kCounterErrors]));
  EXPECT_EQ(std::size(p.WarningCounters), static_cast<size_t>(kCounterTableSizes[kCounterWarnings]));
  EXPECT_EQ(std::size(p.NoteCounters), static_cast<size_t>(kCounterTableSizes[kCounterNotes]));
  EXPECT_EQ(std::size(p.OptimizationCounters), static_cast<size_t>(kCounterTableSizes[kCounterOptimizations]));
  EXPECT_EQ(std::size(p.SituationFlags), static_cast<size_t>(kCounterTableSizes[kCounterSituations]));
  EXPECT_EQ(std::size(p.EfileReasons[kEfileFederal]), static_cast<size_t>(kCounterTableSizes[kCounterEfileFederal]));
  EXPECT_EQ(std::size(p.EfileReasons[kEfileQuebec]), static_cast<size_t>(kCounterTableSizes[kCounterEfileQuebec]));
}

}  // namespace
