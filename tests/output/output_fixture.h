// The setting the output tests share: a store, an event log, an applicant in
// person slot 0 with client data, and helpers to open a print queue and see
// what a writer added to the current slot.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/x12state.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "tests/support/engine_harness.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"
#include "tests/support/test_support.h"

namespace outputtest {

inline constexpr uint32_t kClient = 7;
inline constexpr uint32_t kSpouse = 8;
inline constexpr int64_t kRunSeconds = 1141203907;  // 2006-03-01 09:05:07 UTC

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(store_.initResult(), 0);
    ClearOutputSlots();
    for (int p = 0; p < 2; ++p) {
      ResetPersonSlot(p);
      std::memset(PersonSlots[p].pageCode, 0, 4);
      PersonSlots[p].pageCount = 0;
    }
    std::memset(FamilyTable, 0, sizeof FamilyTable);
    FamilyTable[0].clientNumber = kClient;
    FamilyTable[0].stream = stream_;
    FamilyTable[0].streamSize = sizeof stream_;
    FamilyTable[1].clientNumber = kSpouse;
    FamilyTable[1].stream = stream_;
    FamilyTable[1].streamSize = sizeof stream_;
    PersonSlots[0].clientNumber = kClient;
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    PersonSlots[1].clientNumber = kSpouse;
    PersonSlots[1].pPersDBRec = &FamilyTable[1];
    // Each person's client context holds the writers of its outputs.
    MakePersonContexts(&PersonSlots[0]);
    MakePersonContexts(&PersonSlots[1]);
    CoupleFlag = 0;
    PlanNumber = 0;
    PlanLetter = ' ';
    TaxYear = 2005;
    InitYearParameters(2005);
    VersionNumber = 1001;
    EditionCode = 0;
    TitlesValueChar = '2';
    FilingChannel = 0;
    RunClock.epochSeconds = kRunSeconds;
    std::strcpy(RunDateText, "01-03-2006");
    OutputMode = kModePrint;
    ReturnJurisdiction = 0;
    OpenGroupId = 0;
    QuitFlag = 0;
    EfileOutputSlot = WebResAnalSlot = WebErrWarnSlot = MessageOutputSlot = -1;
    SelectPerson(0);
  }

  void TearDown() override {
    ClearOutputSlots();
    SetAllocLimitForTesting(0);
    for (int p = 0; p < 2; ++p) ResetPersonSlot(p);
    std::memset(FamilyTable, 0, sizeof FamilyTable);
    CoupleFlag = 0;
    OutputMode = kModePrint;
    QuitFlag = 0;
    SelectPerson(0);
  }

  // Hands the applicant's family entry the client data items (after an
  // identification item) and links the applicant slot to it; a stream handed
  // before is freed.
  void SetApplicantStream(const std::string& items) {
    FreeApplicantStream();
    FamilyTable[0].stream = nullptr;
    testsupport::SetEntryStream(FamilyTable[0], testsupport::StreamItem(100, "7") + items);
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
  }
  // Frees a stream SetApplicantStream handed and puts the placeholder back.
  void FreeApplicantStream() {
    if (FamilyTable[0].stream != stream_) std::free(FamilyTable[0].stream);
    FamilyTable[0].stream = stream_;
  }

  // Opens the current person's print queue as the person input loading does.
  int32_t OpenQueue() {
    const int32_t slot = OpenOutputSlot(CurrentRecord().clientNumber, kSlotPrintQueue, 1100);
    CurrentRecord().printQueueSlot = slot;
    return slot;
  }

  // The bytes of slot from offset to its write position.
  static std::string Bytes(int32_t slot, uint32_t from) {
    const OutputSlot& s = OutputSlots[slot];
    if (!s.buffer || from >= s.writePosition) return "";
    return std::string(reinterpret_cast<const char*>(s.buffer) + from, s.writePosition - from);
  }

  // What f adds to the current slot.
  template <typename F>
  std::string Written(F f) {
    const int32_t slot = CurrentOutputSlot;
    const uint32_t from = slot >= 0 ? OutputSlots[slot].writePosition : 0;
    f();
    return slot >= 0 ? Bytes(slot, from) : "";
  }

  std::string Stored(int32_t fileId, uint32_t key = kClient) {
    return testsupport::ReadStoredRecord(fileId, key, PlanNumber);
  }

  testsupport::EventLogSandbox log_;
  testsupport::TempStore store_;
  char stream_[4] = {'x', 'y', 'z', 0};
};

// Bytes of a string literal that may hold NULs.
template <size_t N>
std::string B(const char (&s)[N]) {
  return std::string(s, N - 1);
}

}  // namespace outputtest
