// The person slots: selection, resets, per-person defaults and the backup
// of the results blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/rounds.h"
#include "clientdata/clientctx.h"
#include "clientdata/family.h"
#include "clientdata/personload.h"
#include "clientdata/personstate.h"
#include "common/eventlog.h"
#include "common/memfile.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "output/outputslots.h"
#include "person/familystate.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/engine_harness.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// Fixture for tests that work on the global PersonSlots. A test that needs a record stream gets
// one through GiveStream; the fixture, not the slot, owns that stream and frees it.
class PersonSlotTest : public ::testing::Test {
 protected:
  // The slots, TaxYear and SetupFlags are globals that outlive a single test, so each test begins
  // by putting them back to a known state: both slots reset, slot 0 current, year 2005.
  void SetUp() override {
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    SelectPerson(0);
    TaxYear = 2005;
    InitYearParameters(2005);
    SetupFlags = 0;
  }
  void TearDown() override {
    // The slots are reset while entry_ and its stream still exist, because slot 0 may point at
    // them through pPersDBRec.
    ResetPersonSlot(0);
    ResetPersonSlot(1);
    SelectPerson(0);
    // A test that never called GiveStream leaves the pointer null, which std::free accepts.
    std::free(entry_.stream);
  }

  // Gives slot 0 a record stream of items.
  void GiveStream(const std::string& items) {
    // The old stream has to be freed before the memset, which wipes the only pointer to it. This
    // lets a test call GiveStream once per case.
    std::free(entry_.stream);
    std::memset(&entry_, 0, sizeof entry_);
    // One byte more than the items, for a closing NUL that streamSize counts too: empty items
    // still give a stream of size 1. The copy goes by length, so NUL bytes inside the items
    // survive.
    entry_.stream = static_cast<char*>(std::malloc(items.size() + 1));
    std::memcpy(entry_.stream, items.data(), items.size());
    entry_.stream[items.size()] = '\0';
    entry_.streamSize = static_cast<uint32_t>(items.size() + 1);
    ::PersonSlots[0].pPersDBRec = &entry_;
  }

  PersDBRec entry_{};
};

TEST_F(PersonSlotTest, SelectPersonPointsAtTheSlotAndRepairsBadIndexes) {
  struct Case {
    // Written straight into CurrentPerson before the call, so it can hold an index that
    // SelectPerson itself would not leave there.
    int32_t storedCurrent;
    int32_t slot;
    int32_t selected;
    // How many "630" entries the call must log, one for each bad index. {7, 1, 1, 1} has a bad
    // stored index but still selects slot 1; {-3, 9, 0, 2} has two bad ones, logs twice and falls
    // back to slot 0.
    size_t errors630;
  } cases[] = {
      {0, 1, 1, 0}, {1, 0, 0, 0}, {0, 5, 0, 1}, {1, -1, 0, 1}, {7, 1, 1, 1}, {-3, 9, 0, 2},
  };
  for (const Case& c : cases) {
    // A new sandbox for each case, so that the messages compared below belong to this case alone.
    testsupport::EventLogSandbox sandbox;
    CurrentPerson = c.storedCurrent;
    SelectPerson(c.slot);
    EXPECT_EQ(CurrentPerson, c.selected) << c.slot;
    const PersonRecord& p = ::PersonSlots[c.selected];
    EXPECT_EQ(CurResults, p.results);
    // With two slots, 1 - selected is the other one: 0 gives 1 and 1 gives 0.
    EXPECT_EQ(OtherResults, ::PersonSlots[1 - c.selected].results);
    EXPECT_EQ(CurIdNumbers, p.IdNumbers);
    EXPECT_EQ(CurIdTexts, p.IdTexts);
    EXPECT_EQ(CurPersonKey, p.keyArea);
    EXPECT_EQ(CurInputAmounts, InputAmounts(p));
    EXPECT_EQ(CurInputCounts, p.inputCounts);
    // Builds a vector of that many "630" strings, so a case with 0 errors also proves that nothing
    // else was logged.
    EXPECT_EQ(sandbox.Messages(), std::vector<std::string>(c.errors630, "630")) << c.slot;
  }
}

// The output and the client data hook themselves into the selection: the
// person's print queue becomes the current output slot and its client
// context counts into the person's own tables.
TEST_F(PersonSlotTest, SelectingAPersonSelectsItsQueueAndBindsItsContext) {
  PersonRecord& p = ::PersonSlots[1];
  MakePersonContexts(&p);
  ASSERT_NE(p.clientCtx, nullptr);
  // Any value other than -1 would do; it makes the change by SelectPerson visible.
  CurrentOutputSlot = 7;
  SelectPerson(1);
  EXPECT_EQ(CurrentOutputSlot, -1) << "the person's print queue (none) is selected";
  // The count is made through the context but checked in the slot's own NoteCounters, which proves
  // that the two are bound together.
  p.clientCtx->AddCount(kCounterNotes, kNoteDependants);
  EXPECT_EQ(p.NoteCounters[kNoteDependants], 1);
  SelectPerson(0);
}

TEST_F(PersonSlotTest, ResetReleasesWhatTheSlotOwnsAndSetsItsStartValues) {
  PersonRecord& p = ::PersonSlots[1];
  // The loop variable is a reference to the pointer, so the new files land in the slot itself, and
  // the reset has something to release at each position.
  for (cMemFile*& f : p.ownedFiles) {
    f = new cMemFile();
    f->Open(64);
  }
  p.foreignCountryBlocks[4] = AllocBlock(32, 32, nullptr, 0);
  MakePersonContexts(&p);
  p.results[kLine150TotalIncome] = 123;
  p.ErrorCounters[3] = 2;
  // A null text must come back as an empty string, not stay null; EXPECT_STREQ below tells the two
  // apart.
  p.IdTexts[kIdTextLastName] = nullptr;
  p.printQueueSlot = 2;
  // The buffer selection is a global outside the slot. Moving it to 3 shows that the reset brings
  // it back to 0, even though slot 1 is not the current person.
  SelectHistBuffer(3);

  ResetPersonSlot(1);
  for (cMemFile* f : p.ownedFiles) EXPECT_EQ(f, nullptr);
  for (void* block : p.foreignCountryBlocks) EXPECT_EQ(block, nullptr);
  EXPECT_EQ(p.clientCtx, nullptr);
  EXPECT_EQ(p.statementSet, nullptr);
  for (const char* text : p.IdTexts) EXPECT_STREQ(text, "");
  EXPECT_EQ(p.printQueueSlot, -1);
  EXPECT_EQ(p.ProrationFactor1, 1.0);
  EXPECT_EQ(p.ProrationFactor2, 1.0);
  // 0.5 and the 1.0 above are exact in binary, so comparing doubles with EXPECT_EQ is sound here.
  for (double fraction : p.capitalGainsInclusion) EXPECT_EQ(fraction, 0.5);
  EXPECT_EQ(p.results[kLine150TotalIncome], 0);
  EXPECT_EQ(p.ErrorCounters[3], 0);
  EXPECT_EQ(SelectedHistBuffer, 0);

  // Slots other than 0 and 1 are left alone.
  ResetPersonSlot(2);
  ResetPersonSlot(-1);
}

TEST_F(PersonSlotTest, FamilyStateResetKeepsTheHouseholdUnlessFull) {
  // The first round clears nearly everything, so the values are set again inside the loop before
  // the second round.
  for (bool full : {false, true}) {
    CoupleFlag = 1;
    ErrorsFlag = true;
    SingleWithDependants = 1;
    MemberCount = 3;
    LastPass = 1;
    FamilyRoundValues[5] = 9;
    FamilyIndexValues[1] = 4;
    FamilyChildCareTable[2][3] = 7;
    ChildCareRowCount = 2;
    QualifyingDependantCount = 1;
    FamilyFurtherValues[3] = 8;
    HouseholdRecords[1].clientNumber = 2;
    ::PersonSlots[0].keyArea[10] = 1;
    ::PersonSlots[1].keyArea[735] = 1;

    ResetFamilyState(full);
    EXPECT_EQ(CoupleFlag, 0);
    EXPECT_FALSE(ErrorsFlag);
    EXPECT_EQ(SingleWithDependants, 0);
    EXPECT_EQ(MemberCount, 0);
    EXPECT_EQ(LastPass, 0);
    EXPECT_EQ(FamilyRoundValues[5], 0);
    // The indexes go back to -1 while the counters go to 0, so filling everything with zeros would
    // fail here.
    for (int32_t index : FamilyIndexValues) EXPECT_EQ(index, -1);
    EXPECT_EQ(FamilyChildCareTable[2][3], 0);
    EXPECT_EQ(ChildCareRowCount, 0);
    EXPECT_EQ(QualifyingDependantCount, 0);
    EXPECT_EQ(FamilyFurtherValues[3], 0);
    EXPECT_EQ(::PersonSlots[0].keyArea[10], 0);
    EXPECT_EQ(::PersonSlots[1].keyArea[735], 0);
    // The one value that depends on the argument: client number 2 survives a partial reset and
    // becomes 0 in a full one.
    EXPECT_EQ(HouseholdRecords[1].clientNumber, full ? 0u : 2u) << full;
  }
}

TEST_F(PersonSlotTest, ReturnLinesStartMarkedAndIdentificationFromTheSetupOptions) {
  // Option n holds 100 + n, so a value found later names its source: 104 can only have come from
  // option 4.
  for (int n = 1; n <= kSetupOptionCount; ++n) SetupOptions[n - 1] = 100 + n;
  std::strcpy(SetupOptionText, "31-12-2006");
  // ResetReturnLines takes no slot and works on the current person. Selecting slot 1 lets the end
  // of the test check that slot 0 stayed as it was.
  SelectPerson(1);
  PersonRecord& p = ::PersonSlots[1];
  p.QuebecReturnDue = 5;
  ResetReturnLines();

  for (int entry : kResetNotComputedEntries) EXPECT_EQ(p.results[entry], kNotComputed) << entry;
  for (int entry : kResetEmptyEntries) EXPECT_EQ(p.results[entry], kEmptyAmount) << entry;
  EXPECT_EQ(p.furtherAmounts[kFurtherAmountNotComputedFirst], kNotComputed);
  EXPECT_EQ(p.furtherAmounts[kFurtherAmountNotComputedSecond], kNotComputed);
  EXPECT_EQ(p.results[kResManitobaSchoolTaxShare], 100);
  EXPECT_EQ(p.results[kLine150TotalIncome], 0) << "other lines untouched";
  EXPECT_EQ(p.stateWord, 1u);
  EXPECT_STREQ(p.extraText, "");
  EXPECT_EQ(p.QuebecReturnDue, 0);

  // Most positions take their option unchanged. kIdValuePensionElectOV is the exception: it must
  // be 2, a value that none of the options holds.
  const struct {
    int position;
    uint32_t value;
  } ids[] = {
      {kIdValuePrintPhone, 101},    {kIdValueUsConvert, 102},      {kIdValuePreparerCode, 104},
      {kIdValuePreAssessCode, 105}, {kIdValuePensionElectOV, 2},   {kIdValueMailAddress, 109},
      {kIdValueInstalMethod, 110},  {kIdValueInstExceed, 111},     {kIdValueItcRefundOV, 112},
      {kIdValueElections, 108},     {kIdValueSend, 113},           {kIdValueEfileAddress, 114},
      {kIdValueEfileAuthorize, 115},
  };
  for (const auto& id : ids) EXPECT_EQ(p.IdNumbers[id.position], id.value) << id.position;
  EXPECT_STREQ(p.IdTexts[kIdTextEfileAuthExpire], "31-12-2006");
  EXPECT_EQ(SetupOption3Value, 103);
  EXPECT_EQ(::PersonSlots[0].results[kResManitobaSchoolTaxShare], 0) << "only the current slot";
  // SetUp does not touch the setup options, so the test clears them itself to keep them from
  // reaching later tests.
  for (int32_t& option : SetupOptions) option = 0;
  SetupOptionText[0] = '\0';
}

TEST_F(PersonSlotTest, PersonFlagsComeFromTheIdentificationAndDisplayOverrides) {
  constexpr uint16_t kDisplayOV = 12750;
  struct Case {
    const char* name;
    std::string items;          // the person's stream
    uint32_t quebecReturn;
    const char* country;        // Country.a
    uint32_t province;          // mailing province before
    const char* immigration;    // Immigration-Date
    uint32_t firstYearBefore;   // federal flag before (Quebec starts 0)
    uint16_t setupFlags;
    uint32_t bankruptcy, indian, usConvert;
    int32_t taxYear;
    // Expected.
    const char* displayFlags;  // flags 1..8
    // The fixed residence province 9 fills in for a mailing province of 0, an existing 4 stays,
    // and the address in France gives 17.
    uint32_t provinceAfter;
    // Federal first, then Quebec. Arriving in 2005 with tax year 2005 turns the Quebec 0 into 1
    // but keeps the federal 2 that was already there; arriving in 2003 with tax year 2004 sets
    // neither.
    uint32_t firstYearAfter[2];
    // With setup flags 0 the first case loses its bankruptcy 1 and its 2, while with 0x40 the
    // second keeps 1 and 3. The third keeps its 1 even with flags 0.
    uint32_t bankruptcyAfter, indianAfter;
    // Stays 1.0 unless usConvert is set; then it follows the tax year, 1.2116 for 2005 and 1.3015
    // for 2004.
    double usFactor;
  } cases[] = {
      {"Quebec filer with display 7 and 1", StreamItem(kDisplayOV, "7") + StreamItem(kDisplayOV, "1"), 1, "", 0, "", 0, 0, 1,
       2, 0, 2005, "11333331", 9, {0, 0}, 0, 0, 1.0},
      {"display 1 outside Quebec, 8 and an unknown 9", StreamItem(kDisplayOV, "1") + StreamItem(kDisplayOV, "8") +
       StreamItem(kDisplayOV, "9"), 0, "", 4, "", 0, 0x40, 1, 3, 0, 2005, "13333313", 4, {0, 0}, 1, 3, 1.0},
      {"foreign address, arrived this year, US dollars", "", 0, "France", 0, "12-06-2005", 2, 0, 0, 1, 1, 2005,
       "33333333", 17, {2, 1}, 0, 1, 1.2116},
      {"arrived another year, US dollars in 2004", "", 0, "", 0, "12-06-2003", 0, 0, 0, 0, 1, 2004,
       "33333333", 9, {0, 0}, 0, 0, 1.3015},
  };
  for (const Case& c : cases) {
    // Flags and factors of the previous case would otherwise carry over. The reset has to come
    // before the fields are filled, as it puts start values into them.
    ResetPersonSlot(0);
    SelectPerson(0);
    GiveStream(c.items);
    PersonRecord& p = ::PersonSlots[0];
    p.QuebecReturn = c.quebecReturn;
    p.IdTexts[kIdTextCountry] = c.country;
    p.IdTexts[kIdTextImmigrationDate] = c.immigration;
    p.IdNumbers[kIdValueProvince] = c.province;
    p.IdNumbers[kIdValueProvResidence] = 9;
    p.FirstYearFlags[0] = c.firstYearBefore;
    p.IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    p.IdNumbers[kIdValueIndian] = c.indian;
    p.IdNumbers[kIdValueUsConvert] = c.usConvert;
    SetupFlags = c.setupFlags;
    TaxYear = c.taxYear;
    // The year parameters must match TaxYear before SetupPersonFlags runs, since the expected
    // conversion factor differs by year.
    InitYearParameters(c.taxYear);

    SetupPersonFlags();
    std::string flags;
    // Joins the flags into one string, flag 1 first. "11333331" means that flags 1, 2 and 8 are 1
    // and the others 3.
    for (uint8_t f : p.DisplayFlags) flags += static_cast<char>('0' + f);
    EXPECT_EQ(flags, c.displayFlags) << c.name;
    EXPECT_EQ(p.IdNumbers[kIdValueProvince], c.provinceAfter) << c.name;
    EXPECT_EQ(p.FirstYearFlags[0], c.firstYearAfter[0]) << c.name;
    EXPECT_EQ(p.FirstYearFlags[1], c.firstYearAfter[1]) << c.name;
    EXPECT_EQ(p.IdNumbers[kIdValueBankruptcy], c.bankruptcyAfter) << c.name;
    EXPECT_EQ(p.IdNumbers[kIdValueIndian], c.indianAfter) << c.name;
    EXPECT_EQ(p.UsConversionFactor, c.usFactor) << c.name;
  }
}

TEST_F(PersonSlotTest, BackupRestoresBothSlotsExactly) {
  for (int s = 0; s < 2; ++s) {
    // Each value shows its slot and position, such as 100005 for entry 5 of slot 1, so swapped
    // slots or shifted entries cannot pass.
    for (int i = 0; i < kResultEntries; ++i) ::PersonSlots[s].results[i] = s * 100000 + i;
    ::PersonSlots[s].codeLists[6].codes[4] = static_cast<uint8_t>(s + 1);
  }
  // Mode 1 saves both slots and mode 0, further down, restores them.
  BackupResults(1);
  for (int s = 0; s < 2; ++s) {
    std::memset(::PersonSlots[s].results, 0x55, sizeof ::PersonSlots[s].results);
    ::PersonSlots[s].codeLists[6].codes[4] = 9;
  }
  // Whole records are copied, so the memcmp below catches a change in any field, not just in the
  // results.
  const PersonRecord scribbled[2] = {::PersonSlots[0], ::PersonSlots[1]};
  BackupResults(2);
  BackupResults(-1);
  for (int s = 0; s < 2; ++s)
    EXPECT_EQ(std::memcmp(&::PersonSlots[s], &scribbled[s], sizeof scribbled[s]), 0) << "other modes change nothing";
  BackupResults(0);
  // The block and the further results come back; the extended results hold
  // the identification amounts, which the passes leave alone.
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < kResultEntries; ++i) {
      // Half-open range: the entry at kFurtherResultsBase is already restored again. Entries
      // inside the range must still hold the 0x55 bytes written after the save.
      const bool extended = i >= kExtendedResultsBase && i < kFurtherResultsBase;
      ASSERT_EQ(::PersonSlots[s].results[i], extended ? scribbled[s].results[i] : s * 100000 + i) << i;
    }
    EXPECT_EQ(::PersonSlots[s].codeLists[6].codes[4], s + 1);
  }
}

TEST(CopyAmountIfSet, StoresEverythingButTheEmptyMarker) {
  // Only the exact marker is skipped. kNotComputed, zero and the negated marker are ordinary
  // values here and get stored.
  const struct {
    int64_t value;
    int64_t expected;
  } cases[] = {{kEmptyAmount, 42}, {kNotComputed, kNotComputed}, {0, 0}, {-kEmptyAmount, -kEmptyAmount}};
  for (const auto& c : cases) {
    // Starts at 42, so 42 in the first case means that the target was not written.
    int64_t target = 42;
    CopyAmountIfSet(&target, c.value);
    EXPECT_EQ(target, c.expected) << c.value;
  }
  CopyAmountIfSet(nullptr, 5);  // no target: nothing happens
}

}  // namespace
