// The input checks: the test-run marker of the applicant's street address
// and the refusal of a person with errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/checkinput.h"
#include "calc/testing.h"
#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "engine/settings.h"
#include "output/efile/x12state.h"
#include "person/personslots.h"

namespace {

// A record stream whose only item is a street address.
std::string StreetStream(const std::string& street) {
  return std::string("\xF8\x03", 2) + street + std::string(1, '\0');  // item 1016
}

class CheckInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    TestTransmission = 0;
    ListX12Segments = 0;
    DiagnosticMode = 0;
    SetCalcKnobs(nullptr);
  }
  void TearDown() override {
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    TestTransmission = 0;
    ListX12Segments = 0;
    SetCalcKnobs(nullptr);
    PlanNumber = 0;
    std::free(entry_.stream);
  }
  void GiveStreet(int32_t slot, const std::string& street) {
    std::free(entry_.stream);
    const std::string s = StreetStream(street);
    entry_ = PersDBRec{};
    entry_.stream = static_cast<char*>(std::malloc(s.size() + 1));
    std::memcpy(entry_.stream, s.data(), s.size());
    entry_.stream[s.size()] = '\0';
    entry_.streamSize = static_cast<uint32_t>(s.size() + 1);
    PersonSlots[slot].pPersDBRec = &entry_;
  }
  PersDBRec entry_{};
};

TEST_F(CheckInputTest, TheApplicantsStreetMarksATestRun) {
  const struct {
    const char* street;
    int32_t mode;
  } cases[] = {
      {"12 Main St", 0},
      {"TUHGPZPAJMKY", 0},
      {"12 Main TUHGPZPAJMKY ERR1", 1},
      {"12 Main TUHGPZPAJMKY ERR2", 2},
      {"TUHGPZPAJMKY WARN3", 5},
      {"TUHGPZPAJMKY TED4", 10},
      {"TUHGPZPAJMKY ANAL", 11},
      // The words are looked for in their own order, not in the address's.
      {"TUHGPZPAJMKY ANAL WARN2 ERR2", 2},
      {"WARN1 without the marker", 0},
  };
  for (const auto& c : cases) {
    TestTransmission = 0;
    ListX12Segments = 0;
    DiagnosticMode = 99;
    GiveStreet(0, c.street);
    EXPECT_EQ(CheckInput(0), 1) << c.street;
    const bool marked = std::strstr(c.street, kTestRunMarker) != nullptr;
    EXPECT_EQ(TestTransmission, marked ? 'T' : 0) << c.street;
    EXPECT_EQ(ListX12Segments, marked ? 1 : 0) << c.street;
    EXPECT_EQ(DiagnosticMode, c.mode) << c.street;
  }
  // The spouse's address marks nothing.
  GiveStreet(1, "TUHGPZPAJMKY ERR1");
  DiagnosticMode = 0;
  TestTransmission = 0;
  EXPECT_EQ(CheckInput(1), 1);
  EXPECT_EQ(TestTransmission, 0);
  EXPECT_EQ(DiagnosticMode, 0);
}

TEST_F(CheckInputTest, APersonWithAnErrorIsRefused) {
  PersonSlots[1].ErrorCounters[63] = 1;
  EXPECT_EQ(CheckInput(1), 0);
  EXPECT_EQ(CheckInput(0), 1);
  // The test settings refuse one member of one plan.
  SetCalcKnobs("refuse=2:7");
  PersonSlots[0].clientNumber = 7;
  PlanNumber = 1;
  EXPECT_EQ(CheckInput(0), 1);
  PlanNumber = 2;
  EXPECT_EQ(CheckInput(0), 0);
}

}  // namespace
