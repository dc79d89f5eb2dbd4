/*
 * Runs client markup through the loading of a person and checks the PersonRecord that comes out.
 * SetMember translates markup into the item stream of a family entry, and Load reads that client
 * into a slot, fills the record and runs the identity checks. A dependant also draws on the
 * household, so tests of dependants take a snapshot of the applicant's and spouse's entries before
 * loading one. The family table, the slots and the household records are shared state: the fixture
 * resets it around each test, and tests that load several persons clear up between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calc/yearsetup.h"
#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"
#include "clientdata/personstate.h"
#include "clientdata/translator.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "engine/familyload.h"
#include "investments/history.h"
#include "output/outputslots.h"
#include "person/personslots.h"
#include "tests/support/test_support.h"

namespace {

struct Field {
  std::string code;  // with its letters, as in the markup
  std::string value;
};

// One markup block; section 0 means outside sections.
std::string Block(const std::string& key, int section, const std::vector<Field>& fields) {
  std::string m = "~Vb~UT,Txx" + key + "~I1,1";
  if (section) m += "~UR,G" + std::to_string(section);
  for (const auto& f : fields) m += "~K" + f.code + "~D" + f.value + "~/K";
  return m + "~/V";
}

class PersonLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(store_.initResult(), RYLFLAT_OK);
    TaxYear = 2005;
    InitYearParameters(2005);
    FreeFamily();
    ClearOutputSlots();
    ResetFamilyState(true);
    ResetPersonSlot(0);
    ResetPersonSlot(1);
  }
  // Some tests also call this and then SetUp between their cases, so that a case does not start
  // from the record of the one before.
  void TearDown() override {
    ClearOutputSlots();
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    FreeFamily();
    ResetFamilyState(true);
  }
  // Translates markup into family entry i for client number i + 1.
  void SetMember(int i, const std::string& markup) {
    // The entry is overwritten without freeing what it held, so a test that fills the same entry
    // again must call FreeFamily first.
    PersDBRec& e = FamilyTable[i];
    e.clientNumber = static_cast<uint32_t>(i + 1);
    std::vector<unsigned char> out(kMaxStreamSize);
    uint32_t n = 0;
    cInputTranslator tr('E', 2005);
    // A failed translation ends this helper, not the calling test, which goes on with an entry
    // that has no stream.
    ASSERT_TRUE(tr.Translate(e.clientNumber, markup.c_str(), static_cast<uint32_t>(markup.size()), out.data(),
                             kMaxStreamSize, &n));
    e.stream = static_cast<char*>(std::malloc(n + 1));
    std::memcpy(e.stream, out.data(), n);
    e.stream[n] = 0;
    // The size counts the closing zero byte while the document gets the bare length n. Code that
    // walks the items has to take one off the size.
    e.streamSize = n + 1;
    e.document = new cClientDoc(e.stream, n);
  }
  // Loads entry i into slot as a person of the given type.
  PersonRecord& Load(int32_t slot, int i, int32_t type, bool first = true) {
    // LoadPersDB and CheckIdentity take no slot, so the slot must be selected first. The client
    // number and person type are set before the read because the loading depends on them: the
    // number finds the family entry, and the type decides whether the household is inherited.
    SelectPerson(slot);
    PersonRecord& p = PersonSlots[slot];
    p.clientNumber = FamilyTable[i].clientNumber;
    p.personType = type;
    ReadDB(slot, p.clientNumber);
    LoadPersDB(first);
    CheckIdentity();
    return p;
  }
  testsupport::TempStore store_;
};

const Field kOntario = {"703", "6"};

}  // namespace

TEST_F(PersonLoad, DisplayNamesAreCutToTheirSize) {
  // The long names make 80 + 2 + 20 = 102 characters with the last name first and 80 + 1 + 20 =
  // 101 the other way round. Cut to 87, the first form keeps 5 letters of the first name and the
  // second form 66 of the last name.
  const std::string last(80, 'L'), first(20, 'F');
  const struct {
    const char* name;
    std::string last, first, lastFirst, firstLast;
  } cases[] = {
      {"both given", "Roy", "Julie", "Roy, Julie", "Julie Roy"},
      {"no first name", "Roy", "", "Roy, ", " Roy"},
      {"long names cut to 87 characters", last, first, (last + ", " + first).substr(0, 87),
       (first + " " + last).substr(0, 87)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Field> fields = {{"102", c.last}};
    // Without a first name the field is left out of the markup altogether. The separator still
    // appears in both display names.
    if (!c.first.empty()) fields.push_back({"103", c.first});
    SetMember(0, Block("A", 0, fields));
    PersonRecord& p = Load(0, 0, kPersonApplicant);
    EXPECT_EQ(std::string(p.displayNames[kDisplayNameLastFirst]), c.lastFirst);
    EXPECT_EQ(std::string(p.displayNames[kDisplayNameFirstLast]), c.firstLast);
    EXPECT_STREQ(p.clientNumberText, "1");
    ResetPersonSlot(0);
    FreeFamily();
  }
}

TEST_F(PersonLoad, IdentificationNamesAndPrintQueue) {
  SetMember(0, Block("A", 0, {{"102", "Tremblay"}, {"103", "Marc"}, {"107", "000-000-000"}, {"108", "14-03-1970"},
                              kOntario, {"702", "1"}}) +
                   Block("B", 73, {{"1016", "125 Rideau St"}, {"1017", "Ottawa"}, {"7001", "6"}}));
  PersonRecord& p = Load(0, 0, kPersonApplicant);
  EXPECT_STREQ(p.IdTexts[kIdTextLastName], "Tremblay");
  EXPECT_STREQ(p.displayNames[kDisplayNameLastFirst], "Tremblay, Marc");
  EXPECT_STREQ(p.displayNames[kDisplayNameFirstLast], "Marc Tremblay");
  EXPECT_STREQ(p.clientNumberText, "1");
  // Born in 1970, tax year 2005: 2005 - 1970 = 35.
  EXPECT_EQ(p.age, 35);
  // Eleven is the length of a SIN written with its two dashes, so the text keeps its width.
  EXPECT_STREQ(p.IdTexts[kIdTextSin], "           ") << "a SIN of zeros becomes eleven blanks";
  EXPECT_STREQ(p.IdTexts[kIdTextStreet], "125 Rideau St");
  EXPECT_EQ(p.IdNumbers[kIdValueProvResidence], 6u);
  EXPECT_EQ(p.IdNumbers[kIdValueRelation], 1u);
  EXPECT_EQ(p.IdNumbers[kIdValueLanguage], 1u) << "no language given: the engine's";
  EXPECT_EQ(p.sectionCounts[73], 1);
  EXPECT_GE(p.printQueueSlot, 0);
  EXPECT_EQ(p.QuebecReturn, 0u);
}

TEST_F(PersonLoad, ResidencyAndQuebecReturn) {
  // The digit after E in 12521 is the province of the business: 1 brings a Quebec return, 6 does
  // not. A province that is unknown or not given becomes 6. Code 12174 sets the residency flags:
  // kind 4 gives 0x05 and residence 13, kind 5 gives 0x08, and neither files for Quebec despite a
  // business there. Employment in Quebec (12469) brings a Quebec return for the emigrant of kind 1
  // but not for a resident of the whole year.
  struct Case {
    const char* name;
    std::string markup;
    uint8_t flags;
    uint32_t residence;
    uint32_t quebec;
  } cases[] = {
      {"Ontario resident with a Quebec business",
       Block("A", 0, {kOntario}) + Block("B", 35, {{"12002", "1"}, {"12521E1", "100"}}), 0, 6, 1},
      {"Ontario business", Block("A", 0, {kOntario}) + Block("B", 35, {{"12521E6", "100"}}), 0, 6, 0},
      {"Quebec resident", Block("A", 0, {{"703", "1"}}), 0, 1, 1},
      {"unknown province", Block("A", 0, {{"703", "25"}}), 0, 6, 0},
      {"no province", Block("A", 0, {{"102", "X"}}), 0, 6, 0},
      {"non-resident of kind 4 with Quebec business",
       Block("A", 0, {{"703", "1"}}) + Block("B", 79, {{"12174", "4"}}) + Block("C", 35, {{"12521E1", "100"}}), 0x05,
       13, 0},
      {"deemed resident", Block("A", 0, {kOntario}) + Block("B", 79, {{"12174", "5"}}) + Block("C", 35, {{"12521E1", "5"}}),
       0x08, 6, 0},
      {"emigrant employed in Quebec",
       Block("A", 0, {kOntario}) + Block("B", 79, {{"12174", "1"}}) + Block("C", 1, {{"12469", "1"}}), 0x10, 6, 1},
      {"Ontario employee employed in Quebec, resident all year",
       Block("A", 0, {kOntario}) + Block("C", 1, {{"12469", "1"}}), 0, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetMember(0, c.markup);
    PersonRecord& p = Load(0, 0, kPersonApplicant);
    EXPECT_EQ(p.ResidencyFlags, c.flags);
    EXPECT_EQ(p.IdNumbers[kIdValueProvResidence], c.residence);
    EXPECT_EQ(p.QuebecReturn, c.quebec);
  }
}

// The first dependant's first round takes the slots as the snapshot leaves
// them, without resetting them again: the snapshot must leave both exactly
// as ResetPersonSlot does, whatever the slots held before it.
TEST_F(PersonLoad, TheHouseholdSnapshotLeavesBothSlotsReset) {
  SetMember(0, Block("A", 0, {{"102", "Tremblay"}, {"703", "1"}, {"14208", "5000 57"}}) +
                   Block("B", 73, {{"1016", "4820 rue Saint-Denis"}, {"1017", "Montreal"}}));
  SetMember(1, Block("A", 0, {{"102", "Roy"}, {"14208", "100 12"}}));
  SetMember(2, Block("A", 0, {{"102", "Tremblay"}, {"705", "3 1"}}));
  // Both slots are filled, each with a line override (14208), so that the snapshot has something
  // to clear in either one.
  Load(1, 1, kPersonSpouse);
  Load(0, 0, kPersonApplicant);
  ASSERT_NE(LineOverrideSlotsHeld, 0) << "the loads left line overrides to free";
  // A value other than 0 is set so that the check after the snapshot proves a reset.
  CurrentHistBuffer = 2;

  SnapshotHousehold();
  EXPECT_EQ(CurrentHistBuffer, 0);
  EXPECT_EQ(LineOverrideSlotsHeld, 0);
  for (int32_t slot : {0, 1}) {
    SCOPED_TRACE(slot);
    std::vector<unsigned char> left(sizeof(PersonRecord));
    // The bytes are copied first because ResetPersonSlot overwrites the very record they are
    // compared with. Comparing the whole record also covers fields that are added later.
    std::memcpy(left.data(), &PersonSlots[slot], sizeof(PersonRecord));
    ResetPersonSlot(slot);
    EXPECT_EQ(std::memcmp(left.data(), &PersonSlots[slot], sizeof(PersonRecord)), 0);
  }
}

TEST_F(PersonLoad, DependantInheritsTheHousehold) {
  SetMember(0, Block("A", 0, {{"102", "Tremblay"}, {"703", "1"}, {"704", "2"}}) +
                   Block("B", 73, {{"1016", "4820 rue Saint-Denis"}, {"1017", "Montreal"}, {"7001", "1"}}));
  SetMember(1, Block("A", 0, {{"102", "Roy"}, kOntario}) + Block("B", 73, {{"1016", "9 Elm St"}, {"1017", "Ottawa"}}));
  // A daughter of the spouse, no sex given; another child with an address of
  // her own.
  SetMember(2, Block("A", 0, {{"102", "Tremblay"}, {"705", "4 2"}}));
  SetMember(3, Block("A", 0, {{"102", "Tremblay"}, {"705", "3 1"}}) + Block("B", 73, {{"1016", "1 Campus Rd"}}));
  // The snapshot comes before the first dependant is loaded, since that load takes address and
  // province from it.
  SnapshotHousehold();
  EXPECT_EQ(HouseholdRecords[0].provResidence, 1u);
  EXPECT_STREQ(HouseholdRecords[0].street, "4820 rue Saint-Denis");
  EXPECT_STREQ(HouseholdRecords[1].street, "9 Elm St");

  // The parent is the spouse, so street, city and province 6 come from entry 1 and not from the
  // applicant in Quebec.
  PersonRecord& d = Load(0, 2, kPersonFamilyMember);
  EXPECT_EQ(d.ParentIndicator, 2);
  EXPECT_STREQ(d.IdTexts[kIdTextStreet], "9 Elm St");
  EXPECT_STREQ(d.IdTexts[kIdTextCity], "Ottawa");
  EXPECT_EQ(d.IdNumbers[kIdValueProvResidence], 6u);
  EXPECT_EQ(d.IdNumbers[kIdValueSex], 2u) << "a daughter";
  EXPECT_EQ(d.sameAddress, 1);
  ResetPersonSlot(0);

  // This child enters a street but no province. The street stays, and residence 1 comes from the
  // applicant, which also brings the Quebec return.
  PersonRecord& s = Load(0, 3, kPersonFamilyMember);
  EXPECT_EQ(s.ParentIndicator, 1);
  EXPECT_STREQ(s.IdTexts[kIdTextStreet], "1 Campus Rd") << "her own address stays";
  EXPECT_EQ(s.IdNumbers[kIdValueProvResidence], 1u);
  EXPECT_EQ(s.QuebecReturn, 1u);
  EXPECT_EQ(s.IdNumbers[kIdValueSex], 1u) << "a son";
  EXPECT_EQ(s.sameAddress, 0);
}

TEST_F(PersonLoad, ADependantWithItsOwnAddressMayLiveAtTheFamilyAddress) {
  // The applicant's household; three children who enter an address of their
  // own: the family's street (written in other letters), another street, and
  // another street with Address-Fam 1 (the family's address is theirs).
  SetMember(0, Block("A", 0, {{"102", "Tremblay"}, {"703", "1"}}) +
                   Block("B", 73, {{"1016", "4820 rue Saint-Denis"}, {"1017", "Montreal"}, {"7001", "1"}}));
  SetMember(2, Block("A", 0, {{"705", "3 1"}}) +
                   Block("B", 73, {{"1016", "4820 RUE SAINT-DENIS"}, {"1017", "Montreal"}}));
  SetMember(3, Block("A", 0, {{"705", "4 1"}}) + Block("B", 73, {{"1016", "1 Campus Rd"}, {"1017", "Sherbrooke"}}));
  SetMember(4, Block("A", 0, {{"705", "4 1"}, {"14219", "1"}}) +
                   Block("B", 73, {{"1016", "1 Campus Rd"}, {"1017", "Sherbrooke"}}));
  SnapshotHousehold();
  // Entry 2 matches the family's street apart from case: it counts as the same address, yet its
  // own capitals are kept. Entry 3 differs in street and city. Entry 4 enters the same text as
  // entry 3, but its 14219 of 1 replaces that text with the family's address.
  const struct {
    int entry;
    const char* street;
    const char* city;
    uint8_t same;
  } cases[] = {
      {2, "4820 RUE SAINT-DENIS", "Montreal", 1},
      {3, "1 Campus Rd", "Sherbrooke", 0},
      {4, "4820 rue Saint-Denis", "Montreal", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    PersonRecord& d = Load(0, c.entry, kPersonFamilyMember);
    EXPECT_STREQ(d.IdTexts[kIdTextStreet], c.street);
    EXPECT_STREQ(d.IdTexts[kIdTextCity], c.city);
    EXPECT_EQ(d.sameAddress, c.same);
    ResetPersonSlot(0);
  }
}

TEST_F(PersonLoad, IdentityChecks) {
  SetMember(0, Block("A", 0, {{"703", "1"}, {"705", "15"}}) + Block("B", 15, {{"12574", "7"}}) +
                   Block("C", 73, {{"14622", "4"}, {"1016", "Main St"}}));
  PersonRecord& p = Load(0, 0, kPersonSpouse);
  EXPECT_EQ(p.WarningCounters[19], 1) << "no sex, a relation that does not tell it, Quebec resident";
  // The status keeps the entered 7, while the identification value derived from it is 2.
  EXPECT_EQ(p.bankruptcyStatus, 7);
  EXPECT_EQ(p.IdNumbers[kIdValueBankruptcy], 2u);
  EXPECT_EQ(p.ErrorCounters[63], 1) << "an apartment and a street without a number";
}

TEST_F(PersonLoad, TheBankruptcyDateIsKeptInThePersonRecord) {
  // The BankruptDate, else the Proposal-Date, at most ten characters, with
  // the mark of a BankruptDate companion code of 4; nothing while the setup
  // leaves bankruptcies out.  The loading leaves the date to the person's
  // year setup of the round, which follows it.
  struct Case {
    // With both dates present the bankruptcy date wins, even though the proposal is earlier. A
    // date alone is not enough: the last case has no 12574 and stays empty. In "01-05-2005 and
    // more" the first ten characters are exactly the date.
    const char* name;
    std::vector<Field> fields;
    uint16_t setupFlags;
    const char* date;
    uint8_t code4;
  } cases[] = {
      {"bankruptcy date, code 4", {{"12574", "1"}, {"12506E4", "15-06-2005"}, {"14435", "01-05-2005"}}, 0x40,
       "15-06-2005", 1},
      {"bankruptcy date, code 5", {{"12574", "1"}, {"12506E5", "15-06-2005"}}, 0x40, "15-06-2005", 0},
      {"proposal only", {{"12574", "1"}, {"14435", "01-05-2005"}}, 0x40, "01-05-2005", 0},
      {"a longer text is cut", {{"12574", "2"}, {"14435", "01-05-2005 and more"}}, 0x40, "01-05-2005", 0},
      {"a short text stays whole", {{"12574", "1"}, {"12506E4", "2005"}}, 0x40, "2005", 1},
      {"bankruptcies left out", {{"12574", "1"}, {"12506E4", "15-06-2005"}}, 0, "", 0},
      {"no bankruptcy", {{"12506E4", "15-06-2005"}}, 0x40, "", 0},
  };
  // The flags are shared with other tests, so the value found here is put back after the last
  // case.
  const uint16_t savedFlags = SetupFlags;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetupFlags = c.setupFlags;
    SetMember(0, Block("A", 0, {kOntario}) + Block("B", 15, c.fields));
    PersonRecord& p = Load(0, 0, kPersonApplicant);
    // This call is the year setup meant above, so the date fields are checked only after it.
    SetupMaritalStatus();
    EXPECT_STREQ(p.bankruptDateText, c.date);
    EXPECT_EQ(p.bankruptDateCode4, c.code4);
  }
  SetupFlags = savedFlags;
}

TEST_F(PersonLoad, SectionCountsSaturate) {
  std::string markup = Block("A", 0, {kOntario});
  // The 300 blocks differ in key, ordinal and instance, so they stand as separate entries of
  // section 52. A byte that wrapped would end at 300 - 256 = 44.
  for (int i = 0; i < 300; ++i)
    markup += "~Vs~UT,Txx" + std::string("S.") + std::to_string(i) + "~I" + std::to_string(i) + "," +
              std::to_string(i) + "~UR,G52~K12002~D1~/K~/V";
  SetMember(0, markup);
  PersonRecord& p = Load(0, 0, kPersonApplicant);
  EXPECT_EQ(p.sectionCounts[52], 255) << "a count stops at 255 instead of wrapping to 0";
}

TEST_F(PersonLoad, TheStreamWalkLeavesTheLastItemCurrentAsAWholeReadOfEveryItemDoes) {
  // The stream walk stores items that have a kept decoded copy from the
  // copy and reads them into the current field only where it is looked at
  // (before a section routine, a field handler, and at the end).  After the
  // load the current field must hold what reading every item whole leaves:
  // for a stream ending on a section's end and for one without sections,
  // which ends on a plain item.
  const std::string identification =
      Block("A", 0, {{"102", "Tremblay"}, {"103", "Marc"}, {"108", "14-03-1970"}, kOntario, {"702", "1"}});
  const std::string sections = Block("B", 73, {{"1016", "125 Rideau St"}, {"1017", "Ottawa"}, {"7001", "6"}}) +
                               Block("C", 73, {{"1016", "9 Elm St"}, {"1017", "Kingston"}});
  for (const std::string& markup : {identification, identification + sections}) {
    SetMember(0, markup);
    // The second round loads the same entry again, so the walk is also checked on a stream that
    // has been loaded before.
    for (int load = 0; load < 2; ++load) {
      // The steps of Load are written out here without CheckIdentity, so that nothing runs between
      // the end of the walk and the copy of the current field.
      SelectPerson(0);
      PersonRecord& p = PersonSlots[0];
      p.clientNumber = FamilyTable[0].clientNumber;
      p.personType = kPersonApplicant;
      ReadDB(0, p.clientNumber);
      LoadPersDB(true);
      // The copy is needed because the item reads below write to the same current field.
      const std::string walked(reinterpret_cast<const char*>(&CurrentField), sizeof CurrentField);
      const uint32_t length = FamilyTable[0].streamSize - 1;
      // An item starts with a two-byte code, so the loop stops when fewer than two bytes remain.
      // The length leaves out the closing zero byte.
      for (uint32_t position = 0; position + 2 <= length;) {
        const uint32_t before = position;
        uint16_t code = 0;
        ReadDecodedStreamItem(0, position, code);
        // A read that does not move the position forward would otherwise repeat without end.
        if (position <= before) break;
      }
      EXPECT_EQ(walked, std::string(reinterpret_cast<const char*>(&CurrentField), sizeof CurrentField))
          << "load " << load << " of " << markup.size() << " bytes of markup";
      // The longer markup is the one with two blocks of section 73; the identification alone has
      // none.
      EXPECT_EQ(p.sectionCounts[73], markup.size() > identification.size() ? 2 : 0);
      EXPECT_STREQ(p.IdTexts[kIdTextLastName], "Tremblay");
      ClearOutputSlots();
      ResetPersonSlot(0);
    }
    // The next markup goes into the same entry, so the stream and document of this one are
    // released first.
    FreeFamily();
  }
}
