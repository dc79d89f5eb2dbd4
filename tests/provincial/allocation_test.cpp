// Allocation of amounts among the jurisdictions: the shares kept beside the
// allocated total, the records that split an amount and the warnings they
// raise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "clientdata/fieldreader.h"
#include "clientdata/personload.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "provincial/jurisdictions.h"
#include "tests/support/person_data.h"
#include "tests/support/section_load.h"

namespace {

constexpr int kOntario = 6, kManitoba = 7, kAlberta = 9, kQuebec = 1, kOutside = 13;

// Records handed over by a caller (a business statement's own list).
class Records : public JurisdictionRecordSource {
 public:
  struct Rec {
    int32_t code;
    double fraction;
  };
  explicit Records(std::vector<Rec> recs) : recs_(std::move(recs)) {}
  bool FindField(uint16_t, int32_t mode) override {
    next_ = (mode & 2) != 0 ? 0 : next_ + 1;
    return next_ < recs_.size();
  }
  double CurrentFraction() const override { return recs_[next_].fraction; }
  int32_t CurrentCode() const override { return recs_[next_].code; }

 private:
  std::vector<Rec> recs_;
  size_t next_ = 0;
};

class Allocation : public ::testing::Test {
 protected:
  void SetUp() override { Resident(kManitoba); }
  void TearDown() override { std::memset(&PersonSlots[0], 0, sizeof(PersonRecord)); }
  void Resident(uint32_t province) {
    InitYearParameters(2005);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = province;
    ReturnJurisdiction = 0;
    SelectPerson(0);
  }
  PersonRecord& P() { return PersonSlots[0]; }
  double Share(int kind, int code) { return P().AllocationShares[kind][code]; }
  int32_t Warn50() { return P().WarningCounters[kWarnAllocationBusinessIncomeMultipleJurisdictions]; }
  int32_t Warn51() { return P().WarningCounters[kWarnAutomaticallyAllocatesBusinessIncomeProvince]; }
  void Split(int kind, int64_t amount, std::vector<Records::Rec> recs, uint32_t note = 0) {
    Records source(std::move(recs));
    AllocateToJurisdictions(kind, amount, kJurisdictBusiness, note, 0, &source);
  }
};

TEST_F(Allocation, RecordsSplitTheAmountAndTheResidenceTakesTheRest) {
  struct Case {
    const char* name;
    std::vector<Records::Rec> recs;
    double ontario, alberta, manitoba;
    int32_t warn50, warn51;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // 30% + 80% exceeds 100%: Alberta gets what remains (70%), once warned.
      {"30% Ontario and 80% Alberta", {{kOntario, 0.30}, {kAlberta, 0.80}}, 0.3, 0.7, 0.0, 1, 0},
      // The residence's own 50% disagrees with the 70% it is left: ignored.
      {"residence says 50%, Ontario 30%", {{kManitoba, 0.50}, {kOntario, 0.30}}, 0.3, 0.0, 0.7, 0, 1},
      // A residence record that agrees raises nothing.
      {"residence says 70%, Ontario 30%", {{kManitoba, 0.70}, {kOntario, 0.30}}, 0.3, 0.0, 0.7, 0, 0},
      // Two records of one jurisdiction add up.
      {"Ontario 20% twice", {{kOntario, 0.20}, {kOntario, 0.20}}, 0.4, 0.0, 0.6, 0, 0},
      // Not a number is no record; a negative share is none, 150% is 100%.
      {"NaN, negative and 150%", {{kOntario, nan}, {kAlberta, -0.5}, {kOntario, 1.5}}, 1.0, 0.0, 0.0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Split(0, 10'000'00, c.recs);
    EXPECT_EQ(P().AllocatedTotal[0], 10'000'00) << c.name;
    EXPECT_NEAR(Share(0, kOntario), c.ontario, 1e-12) << c.name;
    EXPECT_NEAR(Share(0, kAlberta), c.alberta, 1e-12) << c.name;
    EXPECT_NEAR(Share(0, kManitoba), c.manitoba, 1e-12) << c.name;
    EXPECT_EQ(Warn50(), c.warn50) << c.name;
    EXPECT_EQ(Warn51(), c.warn51) << c.name;
    EXPECT_EQ(P().MultiJurisFlag, c.manitoba < 0.9999 ? 1 : 0) << c.name;
  }
}

TEST_F(Allocation, SharesTimesTheTotalKeepTheParts) {
  // Parts by jurisdiction, added up by hand: Manitoba 1,000.00 + 3,000.00 x
  // 0.5 + 500.00 + 2,000.00 x 0.75 = 4,500.00; Ontario 3,000.00 x 0.5 =
  // 1,500.00; Alberta 2,000.00 x 0.25 = 500.00.
  AllocateToJurisdictions(0, 1'000'00, 0, 0, 0, nullptr);
  Split(0, 3'000'00, {{kOntario, 0.5}});
  AllocateToJurisdictions(0, 500'00, 0, 0, kManitoba, nullptr);
  Split(0, 2'000'00, {{kAlberta, 0.25}});
  const int64_t total = P().AllocatedTotal[0];
  ASSERT_EQ(total, 6'500'00);
  EXPECT_NEAR(ApplyRate(total, Share(0, kManitoba)), 4'500'00, 1);
  EXPECT_NEAR(ApplyRate(total, Share(0, kOntario)), 1'500'00, 1);
  EXPECT_NEAR(ApplyRate(total, Share(0, kAlberta)), 500'00, 1);
  double sum = 0.0;
  for (int32_t j : kJurisdictionCodes) sum += Share(0, j);
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST_F(Allocation, NegativeAmounts) {
  Split(0, 1'000'00, {{kOntario, 0.4}});
  // Federal: floored at zero, nothing changes but the record checks.
  Split(0, -600'00, {{kOntario, 0.9}, {kAlberta, 0.3}});
  EXPECT_EQ(P().AllocatedTotal[0], 1'000'00);
  EXPECT_NEAR(Share(0, kOntario), 0.4, 1e-12);
  EXPECT_EQ(Warn50(), 1);

  // Quebec return of a Manitoba resident: kept, and it lowers the total:
  // 1,000.00 all Manitoba, then -400.00 all Manitoba.
  AllocateToJurisdictions(1, 1'000'00, 0, 0, 0, nullptr);
  AllocateToJurisdictions(1, -400'00, 0, 0, 0, nullptr);
  EXPECT_EQ(P().AllocatedTotal[1], 600'00);
  EXPECT_NEAR(Share(1, kManitoba), 1.0, 1e-12);

  // A total that comes back to exactly zero leaves the shares as they were.
  Split(1, 1'000'00, {{kAlberta, 0.5}});  // 1,600.00: Alberta 500.00
  const double alberta = Share(1, kAlberta);
  AllocateToJurisdictions(1, -1'600'00, 0, 0, kManitoba, nullptr);
  EXPECT_EQ(P().AllocatedTotal[1], 0);
  EXPECT_DOUBLE_EQ(Share(1, kAlberta), alberta);
}

TEST_F(Allocation, ProvinceArgumentQuebecAndNonResidents) {
  Resident(kOntario);
  AllocateToJurisdictions(0, 2'000'00, 0, 0, kQuebec, nullptr);
  EXPECT_EQ(P().QuebecReturn, 1u);
  EXPECT_NEAR(Share(0, kQuebec), 1.0, 1e-12);
  EXPECT_NEAR(Share(0, kOntario), 0.0, 1e-12);
  EXPECT_EQ(P().MultiJurisFlag, 1);

  // A non-resident's Quebec part, by argument or by record, is income
  // earned outside every province, and files no Quebec return for it.
  Resident(kOntario);
  P().ResidencyFlags = kResidencyDeemed;
  AllocateToJurisdictions(0, 1'000'00, 0, 0, kQuebec, nullptr);
  Split(0, 1'000'00, {{kQuebec, 0.5}});
  EXPECT_EQ(P().QuebecReturn, 0u);
  EXPECT_NEAR(Share(0, kQuebec), 0.0, 1e-12);
  EXPECT_NEAR(Share(0, kOutside), 0.75, 1e-12);
  EXPECT_NEAR(Share(0, kOntario), 0.25, 1e-12);
}

TEST_F(Allocation, NotedJurisdictionsAndWhatTheyGiveTheCallers) {
  EXPECT_EQ(AllocatedIncomeJurisdiction(), -1);
  Split(0, 1'000'00, {}, 1);
  EXPECT_EQ(AllocatedIncomeJurisdiction(), kManitoba);
  Split(0, 1'000'00, {{kManitoba, 1.0}}, 1);
  EXPECT_EQ(AllocatedIncomeJurisdiction(), kManitoba);
  // Without the note the Alberta part is not recorded...
  Split(0, 1'000'00, {{kAlberta, 0.5}}, 0);
  EXPECT_EQ(AllocatedIncomeJurisdiction(), kManitoba);
  // ...with it, two jurisdictions make several.
  Split(0, 1'000'00, {{kAlberta, 0.5}}, 1);
  EXPECT_EQ(AllocatedIncomeJurisdiction(), -1);
  EXPECT_EQ(P().AllocationJurisdiction, 'c');
}

TEST_F(Allocation, RecordsOfTheCurrentSectionInstance) {
  // The statement's Jurisdict.bu records read from the client data inside
  // its section instance (35): 25% Ontario, 50% Alberta; the Quebec return
  // reads their Quebec values (10%, 20%).
  testsupport::ResetForSectionLoad();
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = kManitoba;
  const std::string items =
      testsupport::SectionInstance(35, testsupport::ItemWithQuebec(kJurisdictBusiness, "25 6", "10") +
                                           testsupport::ItemWithQuebec(kJurisdictBusiness, "50 9", "20"));
  testsupport::GivePersonData(0, items);
  PersonSlots[0].sectionCounts[35] = 1;
  ASSERT_TRUE(GetSection(0, 35, kSectionFirst));
  AllocateToJurisdictions(0, 4'000'00, kJurisdictBusiness, 0, 0, nullptr);
  AllocateToJurisdictions(1, 4'000'00, kJurisdictBusiness, 0, 0, nullptr);
  EXPECT_NEAR(Share(0, kOntario), 0.25, 1e-12);
  EXPECT_NEAR(Share(0, kAlberta), 0.50, 1e-12);
  EXPECT_NEAR(Share(0, kManitoba), 0.25, 1e-12);
  EXPECT_NEAR(Share(1, kOntario), 0.10, 1e-12);
  EXPECT_NEAR(Share(1, kAlberta), 0.20, 1e-12);
  EXPECT_EQ(ReturnJurisdiction, 0);
  testsupport::ReleasePersonData(0);
}

}  // namespace
