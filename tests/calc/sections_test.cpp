// The section dispatch on small client-data streams: the capped specific
// medical amounts, the labour-sponsored funds credit, the capital gains
// reserve and the car-charge carry-forwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/rounds.h"
#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "");
}

class SectionsTest : public ::testing::Test {
 protected:
  void SetUp() override { InitYearParameters(2005); }
  void TearDown() override {
    SetupLineOV(0, 0);
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    CoupleFlag = 0;
  }
  // Loads stream as slot 0's client data and runs the dispatch.
  PersonRecord& Run(const std::string& stream, void (*prepare)(PersonRecord&) = nullptr) {
    std::free(FamilyTable[0].stream);
    FamilyTable[0] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + stream);
    PersonRecord& p = PersonSlots[0];
    std::memset(&p, 0, sizeof(PersonRecord));
    p.pPersDBRec = &FamilyTable[0];
    p.IdNumbers[kIdValueProvResidence] = 6;
    p.printQueueSlot = -1;
    if (prepare) prepare(p);
    SelectPerson(0);
    SetupLineOV(0, 0);
    SetupLineOV(0, 1);
    CalcSections();
    return p;
  }
};

// The person flags of the transmissions: a discounter's record (section 12)
// makes a discounted return, the northern residents' section 44 a resident
// of a northern zone; each flag follows its section alone.
TEST_F(SectionsTest, DiscountedReturnAndNorthernResidentFlags) {
  const struct {
    int section;
    uint8_t discounted, northern;
  } cases[] = {{12, 1, 0}, {44, 0, 1}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    static int given;  // the section the person's data holds (0 none)
    given = c.section;
    PersonRecord& p = Run("", [](PersonRecord& q) {
      if (given != 0) q.sectionCounts[given] = 1;
    });
    EXPECT_EQ(p.DiscountedReturnFlag, c.discounted);
    EXPECT_EQ(p.NorthernFlag, c.northern);
  }
}

TEST_F(SectionsTest, SpecificMedicalAmountsAreCappedByTheirLimits) {
  // Code 2 over its cap: the capped amount, the part up to the indexed limit
  // kept apart, and one warning.
  PersonRecord& p = Run(StreamItem(14377, "6000.00 2"), [](PersonRecord& q) { q.inputCounts[41] = 1; });
  EXPECT_EQ(p.results[kResFedMedicalSpecific2], 5'000'00);
  EXPECT_EQ(p.results[kResQueSpecificMedicalExpensesMed888], 5'000'00);
  EXPECT_EQ(p.results[kResSpecificMedicalAmountsAboveFed], 667'00);
  EXPECT_EQ(p.WarningCounters[kWarnLimitedOneSpecifiedMedicalExpenses], 1);

  // Code 1 of a disabled person with a status change: twice the cap.
  PersonRecord& q = Run(StreamItem(14377, "25000.00 1"), [](PersonRecord& r) {
    r.inputCounts[41] = 1;
    r.FedDisability = 1;
    r.status = 2;
  });
  EXPECT_EQ(q.results[kResFedMedicalSpecific1], 20'000'00);
  EXPECT_EQ(q.results[kResQueSpecificMedicalExpensesMed902], 25'000'00);  // no Quebec disability flag
  EXPECT_EQ(q.results[kResSpecificMedicalAmountsAboveFed], 2'670'00);  // up to 2 x 11,335.00
  EXPECT_EQ(q.WarningCounters[kWarnLimitedOneSpecifiedMedicalExpenses], 1);

  // Without the option byte nothing is read.
  PersonRecord& n = Run(StreamItem(14377, "6000.00 2"));
  EXPECT_EQ(n.results[kResFedMedicalSpecific2], 0);
}

TEST_F(SectionsTest, LabourSponsoredFundsCreditIsHalfThePaidAmountUpToTheLimit) {
  const std::string slips = Section(92, StreamItem(14347, "2000.00")) + Section(92, StreamItem(14347, "1000.00"));
  auto withSlips = [](PersonRecord& q) { q.sectionCounts[92] = 2; };
  EXPECT_EQ(Run(slips, withSlips).results[kQueLine422LabourSponsoredFund], 1'250'00);
  // The credit shown on the slip is taken instead of half the amount paid.
  const std::string shown = Section(92, StreamItem(14347, "2000.00") + StreamItem(14348, "300.00"));
  EXPECT_EQ(Run(shown, withSlips).results[kQueLine422LabourSponsoredFund], 300'00);
  // After a status change the line is not computed.
  PersonRecord& p = Run(slips, [](PersonRecord& q) {
    q.sectionCounts[92] = 2;
    q.status = 2;
    q.results[kQueLine422LabourSponsoredFund] = 7'00;
  });
  EXPECT_EQ(p.results[kQueLine422LabourSponsoredFund], 7'00);
}

TEST_F(SectionsTest, OnlyTheFirstCapitalGainsReserveCounts) {
  const std::string reserves =
      Section(40, StreamItem(14342, "3") + StreamItem(12224, "900.00")) +
      Section(40, StreamItem(14342, "11") + StreamItem(12224, "5000.00") + StreamItem(12027, "1000.00")) +
      Section(40, StreamItem(14342, "11") + StreamItem(12224, "9000.00"));
  PersonRecord& p = Run(reserves, [](PersonRecord& q) {
    q.sectionCounts[40] = 3;
    q.capGainsReserve = 500'00;
  });
  EXPECT_EQ(p.results[kResCapGainsOtherTaxable], 3'500'00);
}

TEST_F(SectionsTest, CarChargeCarryForwardsGoByTheirCode) {
  PersonRecord& p = Run(StreamItem(14560, "10.00 1") + StreamItem(14560, "20.00 2") + StreamItem(14560, "40.00 3") +
                        StreamItem(14560, "80.00 4"));
  EXPECT_EQ(p.results[kResCarChargeCarryForwardCompanion293], 30'00);
  EXPECT_EQ(p.results[kResCarChargeCarryForwardCompanion], 40'00);
}

}  // namespace

namespace {

class ShareIdentificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    std::memset(&PersonSlots[1], 0, sizeof(PersonRecord));
    FamilyTable[1] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[1], StreamItem(100, "1"));
    FamilyTable[1].clientNumber = 20;
    CoupleFlag = 1;
    SelectPerson(0);
  }
  void TearDown() override {
    std::free(FamilyTable[1].stream);
    FamilyTable[1] = PersDBRec{};
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    std::memset(&PersonSlots[1], 0, sizeof(PersonRecord));
    CoupleFlag = 0;
  }
};

TEST_F(ShareIdentificationTest, ASpouseWithoutAProvinceTakesTheApplicants) {
  PersonRecord& applicant = PersonSlots[0];
  PersonRecord& spouse = PersonSlots[1];
  applicant.IdNumbers[kIdValueProvResidence] = 6;
  applicant.IdNumbers[kIdValueSex] = 1;
  applicant.IdTexts[kIdTextStreet] = "12 rue Principale";
  applicant.IdTexts[kIdTextCity] = "Laval";
  ShareCoupleIdentification();
  EXPECT_EQ(spouse.IdNumbers[kIdValueProvResidence], 6u);
  EXPECT_EQ(spouse.IdNumbers[kIdValueSex], 2u);
  EXPECT_STREQ(spouse.IdTexts[kIdTextStreet], "12 rue Principale");
  EXPECT_STREQ(spouse.IdTexts[kIdTextCity], "Laval");
  EXPECT_EQ(applicant.IdNumbers[kIdValueSex], 1u);

  // A spouse with a province and an address of its own keeps them.
  spouse.IdNumbers[kIdValueProvResidence] = 9;
  spouse.IdTexts[kIdTextStreet] = "1 Main St";
  spouse.IdTexts[kIdTextCity] = nullptr;
  ShareCoupleIdentification();
  EXPECT_EQ(spouse.IdNumbers[kIdValueProvResidence], 9u);
  EXPECT_STREQ(spouse.IdTexts[kIdTextStreet], "1 Main St");
  EXPECT_EQ(spouse.IdTexts[kIdTextCity], nullptr);

  // Without client data of the spouse nothing is shared.
  std::free(FamilyTable[1].stream);
  FamilyTable[1].stream = nullptr;
  spouse.IdNumbers[kIdValueProvResidence] = 0;
  ShareCoupleIdentification();
  EXPECT_EQ(spouse.IdNumbers[kIdValueProvResidence], 0u);
}

// What the spouse takes of the applicant's identification also goes into
// the spouse's client document, which the statements read: the address
// block and the provinces.
TEST_F(ShareIdentificationTest, TheSharedItemsReachTheSpousesDocument) {
  PersonRecord& applicant = PersonSlots[0];
  PersonRecord& spouse = PersonSlots[1];
  const std::string data = StreamItem(100, "1");
  cClientDoc document(data.data(), static_cast<uint32_t>(data.size()));
  FamilyTable[1].document = &document;
  spouse.pPersDBRec = &FamilyTable[1];
  applicant.IdNumbers[kIdValueProvResidence] = 6;
  applicant.IdNumbers[kIdValueProvince] = 6;
  applicant.IdTexts[kIdTextStreet] = "12 rue Principale";
  applicant.IdTexts[kIdTextCity] = "Laval";
  applicant.IdTexts[kIdTextPostCode] = "H7N 1A1";
  ShareCoupleIdentification();
  FamilyTable[1].document = nullptr;
  EXPECT_STREQ(document.PersonTexts()[kIdTextStreet], "12 rue Principale");
  EXPECT_STREQ(document.PersonTexts()[kIdTextCity], "Laval");
  EXPECT_STREQ(document.PersonTexts()[kIdTextPostCode], "H7N 1A1");
  EXPECT_EQ(document.PersonIntegers()[kIdValueProvince], 6);
  EXPECT_EQ(document.PersonIntegers()[kIdValueProvResidence], 6);
  // The sex the spouse is given too: the applicant, who had none, took 1
  // from the spouse's none, and the spouse then the other one, 2.
  EXPECT_EQ(document.PersonIntegers()[kIdValueSex], 2);
}

}  // namespace

namespace {

constexpr int kIdValueMaritalStatus = 49;

// The joint claim of a couple follows the last deciding marital status
// change of a person living as a couple whose status changed.
TEST_F(SectionsTest, TheLastStatusChangeDecidesTheJointClaim) {
  const struct {
    const char* first;
    const char* second;
    uint8_t expected;
  } cases[] = {{"4", "12", 0}, {"12", "4", 1}, {"7", "4", 1}};
  for (const auto& c : cases) {
    FamilyTable[1] = PersDBRec{};
    testsupport::SetEntryStream(FamilyTable[1], StreamItem(100, "1") + testsupport::IdentificationItems());
    PersonRecord& p = Run(testsupport::IdentificationItems() + Section(51, StreamItem(12100, c.first)) +
                              Section(51, StreamItem(12100, c.second)),
                          [](PersonRecord& q) {
                            q.sectionCounts[51] = 2;
                            q.personType = kPersonApplicant;
                            testsupport::GiveIdentification(q);
                            q.IdNumbers[kIdValueMaritalStatus] = 2;  // married: living as a couple
                          });
    std::memset(&PersonSlots[1], 0, sizeof(PersonRecord));
    PersonSlots[1].pPersDBRec = &FamilyTable[1];
    PersonSlots[1].personType = kPersonSpouse;
    testsupport::GiveIdentification(PersonSlots[1], 6, 2);
    PersonSlots[1].printQueueSlot = -1;
    p.status = 2;
    CoupleFlag = 1;
    bool abort = false;
    ASSERT_EQ(CalcPersons(&abort), 1);
    EXPECT_EQ(PersonSlots[0].jointClaim, c.expected) << c.first << " " << c.second;
    EXPECT_EQ(PersonSlots[1].jointClaim, c.expected) << c.first << " " << c.second;
    std::free(FamilyTable[1].stream);
    FamilyTable[1] = PersDBRec{};
    std::memset(&PersonSlots[1], 0, sizeof(PersonRecord));
    CoupleFlag = 0;
  }
}

}  // namespace
