// The tax on accumulated income payments.  Expectations from the 2005
// rules: 20% federal additional tax, 12% (60% of it) for a Quebec resident,
// 8% Quebec tax; the transfer to a retirement savings plan is deductible
// within the lifetime limit of 50,000.00.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "federal/aiptax.h"
#include "person/resultlines.h"
#include "tests/federal/federal_fixture.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

constexpr uint32_t kOntario = 6;
constexpr uint32_t kQuebec = 1;

class AipTax : public FederalPersonTest {
 protected:
  AipTax() : FederalPersonTest(kOntario) {}
};

TEST_F(AipTax, TaxByTransferRoomAndResidence) {
  const struct {
    const char* what;
    int64_t A, T, R, U;
    uint32_t province;
    int32_t mode;
    int64_t tax, deductiblePlusUsed;
  } cases[] = {
      {"payments only, 20%", 10'000'00, 0, 0, 0, kOntario, 0, 2'000'00, 0},
      {"payments only, Quebec resident 12%", 10'000'00, 0, 0, 0, kQuebec, 0, 1'200'00, 0},
      {"payments only, Quebec tax 8%", 10'000'00, 0, 0, 0, kQuebec, 1, 800'00, 0},
      {"transfer only: no tax", 0, 5'000'00, 10'000'00, 0, kOntario, 0, 0, 0},
      // A year without payments keeps the transfers used before for next
      // year's lifetime limit.
      {"nothing this year keeps the room used", 0, 0, 0, 20'000'00, kOntario, 0, 0, 20'000'00},
      {"payments only keep the room used, Quebec", 10'000'00, 0, 0, 20'000'00, kQuebec, 1, 800'00, 20'000'00},
      // room 50,000 - 46,000 = 4,000 < transfer 6,000: 6,000 taxed at 20%.
      {"transfer cut to the room", 10'000'00, 6'000'00, 10'000'00, 46'000'00, kOntario, 0, 1'200'00, 50'000'00},
      // The same at 12%.
      {"cut to the room, Quebec resident", 10'000'00, 6'000'00, 10'000'00, 46'000'00, kQuebec, 0, 720'00,
       50'000'00},
      // Quebec: min(R, T, room) = 4,000; 6,000 at 8%.
      {"cut to the room, Quebec tax", 10'000'00, 6'000'00, 10'000'00, 46'000'00, kQuebec, 1, 480'00, 50'000'00},
      // Transfers used beyond the limit leave no room: all 10,000 taxed,
      // not 20,000 by a negative room.
      {"used beyond the limit", 10'000'00, 6'000'00, 10'000'00, 60'000'00, kOntario, 0, 2'000'00, 60'000'00},
      // Within the room: 3,000 deducted, 7,000 taxed.
      {"transfer within the room", 10'000'00, 3'000'00, 10'000'00, 0, kOntario, 0, 1'400'00, 3'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = c.province;
    R(kResEducationSavingsPlanPaymentsReceived) = c.A;
    R(kResAmountContributedRetirementSavingsPlan) = c.T;
    R(kResSecondLimitAipTransferRrsp) = c.R;
    R(kExtRespHist) = c.U;
    CalcRespAipTax(0, c.mode);
    EXPECT_EQ(R(c.mode == 1 ? kResAipTax : kLine418), c.tax);
    EXPECT_EQ(R(c.mode == 1 ? kResAipDeductiblePlus1044 : kResAipDeductiblePlus), c.deductiblePlusUsed);
    EXPECT_EQ(R(c.mode == 1 ? kLine418 : kResAipTax), 0);
    TearDown();
  }
}

// An amount the user adds to line 418 is added once per computation.
TEST_F(AipTax, AddedOverrideOfLine418CountsOnce) {
  GiveData(testsupport::StreamItem(14208, "100.00 -418"));
  R(kResEducationSavingsPlanPaymentsReceived) = 10'000'00;
  for (int pass = 1; pass <= 2; ++pass) {
    CalcRespAipTax(0, 0);
    EXPECT_EQ(R(kLine418), 2'100'00);
  }
}

class AipPages : public outputtest::OutputTest {};

TEST_F(AipPages, PageSA0ShowsTheRoomAndTheReducedTax) {
  ASSERT_GE(OpenQueue(), 0);
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = kQuebec;
  int64_t* r = CurResults;
  r[kResEducationSavingsPlanPaymentsReceived] = 10'000'00;
  r[kResAmountContributedRetirementSavingsPlan] = 6'000'00;
  r[kResSecondLimitAipTransferRrsp] = 10'000'00;
  r[kExtRespHist] = 46'000'00;
  std::string error;
  std::map<uint16_t, int64_t> sa0;
  bool page = false;
  for (const auto& rec : testsupport::DecodeRecords(Written([] { CalcRespAipTax(1, 0); }), &error)) {
    if (rec.tag == kTagPageStart) page = rec.page == "SA0";
    if (page && (rec.tag == 0x02 || rec.tag == 0x03)) sa0[rec.field] = rec.amount;
  }
  ASSERT_TRUE(page);
  EXPECT_EQ(sa0[4], 50'000'00);
  EXPECT_EQ(sa0[25], 46'000'00);
  EXPECT_EQ(sa0[26], 4'000'00);
  EXPECT_EQ(sa0[5], 4'000'00);
  EXPECT_EQ(sa0[6], 6'000'00);
  EXPECT_EQ(sa0[8], 1'200'00);
  EXPECT_EQ(sa0[14], 1'200'00);
  EXPECT_EQ(sa0[16], 720'00);
  EXPECT_EQ(r[kLine418], 720'00);
  EXPECT_EQ(PersonSlots[0].SituationFlags[kCountPageSA0], 1);

  // The output phase asks every person: without payments or a transfer
  // there is no page.
  for (int e : {kResEducationSavingsPlanPaymentsReceived, kResAmountContributedRetirementSavingsPlan}) r[e] = 0;
  EXPECT_EQ(Written([] { CalcRespAipTax(1, 0); }), "");
}

}  // namespace
