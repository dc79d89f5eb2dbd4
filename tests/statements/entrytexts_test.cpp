// The texts a statement's entry keeps in the statement list: the property
// address of a rental and the vessel of a fishing statement without a
// name.  The list outlives each statement's calculation (the non-resident
// rental page and the line sources read it after the last statement), so
// every entry must keep its own texts while the later statements are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/statementdriver.h"
#include "statements/statementset.h"
#include "tests/support/section_load.h"
#include "tests/support/stream_builder.h"

namespace {

constexpr uint16_t kBusiness = 12002;
constexpr uint16_t kBusinessId = 13635;
constexpr uint16_t kStreet = 13611;
constexpr uint16_t kCity = 13612;
constexpr uint16_t kProvince = 13613;
constexpr uint16_t kPostCode = 13614;
constexpr uint16_t kFishBoat = 13619;
constexpr uint16_t kIncome = 12004;

struct Statement {
  int type;
  std::string id, street, city, postCode, boat;
};

std::string Stream(const std::vector<Statement>& statements) {
  std::string out;
  for (const Statement& s : statements) {
    testsupport::StreamBuilder b;
    b.Item(9998, "35").Item(kBusiness, std::to_string(s.type));
    if (!s.id.empty()) b.Item(kBusinessId, s.id);
    if (!s.boat.empty()) b.Item(kFishBoat, s.boat);
    b.Item(kStreet, s.street).Item(kCity, s.city).Item(kProvince, "6").Item(kPostCode, s.postCode);
    b.Item(kIncome, "1000.00");
    out += b.Item(9999, "").Bytes();
  }
  return out;
}

class EntryTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetForSectionLoad(); }
  void TearDown() override {
    FreePersonContexts(&PersonSlots[0]);
    testsupport::ResetForSectionLoad();
  }

  // An Ontario resident with these statements, counted and computed in the
  // federal pass, as the calculation rounds do.
  cStatementSet* Compute(const std::vector<Statement>& statements) {
    FreePersonContexts(&PersonSlots[0]);
    ResetPersonSlot(0);
    testsupport::SetFamilyEntryStream(0, Stream(statements));
    PersonRecord& p = PersonSlots[0];
    p.pPersDBRec = &FamilyTable[0];
    p.IdNumbers[kIdValueProvResidence] = 6;
    MakePersonContexts(&p);
    BindPersonContext(&p, nullptr);
    SelectPerson(0);
    cStatementSet* set = p.statementSet;
    EXPECT_TRUE(CountStatements(set));
    CalcStatements(set, kStmtCount | kStmtFederalPass, 0);
    return set;
  }
};

// Two rentals and a later business: each rental entry keeps its own
// property's address after the business statement was read.
TEST_F(EntryTextsTest, EachRentalEntryKeepsItsOwnAddress) {
  const cStatementSet* set = Compute({{7, "Duplex", "45 Elm St", "Ottawa", "K1P 5G4", ""},
                                      {7, "Triplex", "12 Queen St", "Toronto", "M5H 2N2", ""},
                                      {1, "Repairs", "1 King St", "Hamilton", "L8P 1A1", ""}});
  ASSERT_EQ(set->entryCount, 3u);
  const StatementEntry* e = set->list;
  EXPECT_STREQ(e[0].identifier, "Duplex");
  EXPECT_STREQ(e[0].rentalStreet, "45 Elm St");
  EXPECT_STREQ(e[0].rentalCity, "Ottawa");
  EXPECT_STREQ(e[0].rentalPostalCode, "K1P 5G4");
  EXPECT_STREQ(e[1].identifier, "Triplex");
  EXPECT_STREQ(e[1].rentalStreet, "12 Queen St");
  EXPECT_STREQ(e[1].rentalCity, "Toronto");
  EXPECT_STREQ(e[1].rentalPostalCode, "M5H 2N2");
  // The business entry holds no rental address.
  EXPECT_EQ(e[2].rentalStreet, nullptr);
}

// Two fishing statements without a Business-Id: each entry is named after
// its own vessel, which the line sources list after both were computed.
TEST_F(EntryTextsTest, NamelessFishingEntriesKeepTheirOwnVessels) {
  const cStatementSet* set = Compute({{4, "", "1 Wharf Rd", "Halifax", "B3H 1A1", "Sea Breeze"},
                                      {4, "", "2 Wharf Rd", "Halifax", "B3H 1A2", "North Star"}});
  ASSERT_EQ(set->entryCount, 2u);
  EXPECT_STREQ(set->list[0].identifier, "Sea Breeze");
  EXPECT_STREQ(set->list[1].identifier, "North Star");
}

}  // namespace
