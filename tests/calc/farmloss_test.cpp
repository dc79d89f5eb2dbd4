// The restricted farm loss.  Official 2005 rule: a person whose chief
// source of income is not farming deducts at most 2,500.00 plus half of the
// next 12,500.00 of a farming loss (at most 8,750.00); the rest is a
// restricted farm loss, deducted in later years only from farming income.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/farmloss.h"
#include "clientdata/personstate.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

constexpr int kIdValueHobbyFarm = 47;

class RestrictedFarmLoss : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    ASSERT_GE(OpenQueue(), 0);
    BeginPage("S45", 0, 0);
  }
  // The worksheet fields that one call writes, as "field amount".
  std::vector<std::string> Fields(int64_t carryForward, int64_t farming, int64_t* out) {
    std::string error;
    std::vector<std::string> fields;
    const std::string bytes =
        Written([&] { CalcRestrictedFarmLoss(carryForward, farming, &out[0], &out[1], &out[2], 1); });
    for (const auto& r : testsupport::DecodeRecords(bytes, &error))
      fields.push_back(std::to_string(r.field) + " " + std::to_string(r.amount));
    EXPECT_EQ(error, "");
    return fields;
  }
};

TEST_F(RestrictedFarmLoss, Cases) {
  struct Case {
    const char* name;
    uint32_t hobbyFarm;
    int64_t carryForward, farming;
    int64_t restricted, farmingLine, claimed;
    std::vector<std::string> fields;  // 7200 to 7205 when the loss is limited
  } cases[] = {
      // 2,000.00 is within the first 2,500.00: all deductible.
      {"small loss", 1, 0, -2'000'00, 0, -2'000'00, 0,
       {"7200 200000", "7201 200000", "7202 0", "7203 250000", "7204 200000", "7205 0"}},
      // 10,000.00: excess 7,500.00, half 3,750.00, limit 6,250.00.
      {"loss of 10,000", 1, 0, -10'000'00, 3'750'00, -6'250'00, 0,
       {"7200 1000000", "7201 1000000", "7202 375000", "7203 625000", "7204 625000", "7205 375000"}},
      // 15,000.00: half of 12,500.00 = 6,250.00 just reaches the cap: 8,750.00.
      {"loss at the cap", 1, 0, -15'000'00, 6'250'00, -8'750'00, 0,
       {"7200 1500000", "7201 1500000", "7202 625000", "7203 875000", "7204 875000", "7205 625000"}},
      // 30,000.00: half 13,750.00 (shown) capped at 6,250.00: 8,750.00.
      {"loss of 30,000", 1, 0, -30'000'00, 21'250'00, -8'750'00, 0,
       {"7200 3000000", "7201 3000000", "7202 1375000", "7203 875000", "7204 875000", "7205 2125000"}},
      // Excess of one cent: half of it is 0.00.
      {"odd cent", 1, 0, -2'500'01, 1, -2'500'00, 0,
       {"7200 250001", "7201 250001", "7202 0", "7203 250000", "7204 250000", "7205 1"}},
      // No farming at all takes the loss branch: every field is written,
      // the limit being the first part, 2,500.00.
      {"zero farming", 1, 1'000'00, 0, 0, 0, 0,
       {"7200 0", "7201 0", "7202 0", "7203 250000", "7204 0", "7205 0"}},
      // Farming a chief source of income: the whole loss, no worksheet.
      {"not a hobby farm", 0, 5'000'00, -10'000'00, 0, -10'000'00, 0, {}},
      // Income: losses carried forward are claimed up to the income.
      {"income above the carry-forward", 1, 500'00, 1'000'00, 0, 1'000'00, 500'00, {}},
      {"income below the carry-forward", 0, 5'000'00, 1'000'00, 0, 1'000'00, 1'000'00, {}},
      // A negative carry-forward is no loss: nothing claimed, income kept.
      {"negative carry-forward", 1, -300'00, 1'000'00, 0, 1'000'00, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonSlots[0].IdNumbers[kIdValueHobbyFarm] = c.hobbyFarm;
    int64_t out[3] = {-1, -1, -1};
    EXPECT_EQ(Fields(c.carryForward, c.farming, out), c.fields);
    EXPECT_EQ(out[0], c.restricted);
    EXPECT_EQ(out[1], c.farmingLine);
    EXPECT_EQ(out[2], c.claimed);

    // Without the print flag nothing is written, the outputs are the same.
    int64_t quiet[3] = {-1, -1, -1};
    EXPECT_EQ(Written([&] { CalcRestrictedFarmLoss(c.carryForward, c.farming, &quiet[0], &quiet[1], &quiet[2], 0); }),
              "");
    EXPECT_EQ(quiet[0], c.restricted);
    EXPECT_EQ(quiet[1], c.farmingLine);
    EXPECT_EQ(quiet[2], c.claimed);
  }
}

}  // namespace
