#include "engine/requestloop.h"

#include <cstring>
#include <new>

#include "calc/rounds.h"
#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/flataccess.h"
#include "clientdata/personload.h"
#include "clientdata/personstate.h"
#include "clientdata/recitem.h"
#include "clientdata/reconcile.h"
#include "common/eventlog.h"
#include "common/memfile.h"
#include "common/settings.h"
#include "engine/familyload.h"
#include "engine/protocol.h"
#include "engine/start.h"
#include "output/efile/x12state.h"
#include "output/outputslots.h"
#include "output/web/errwarn.h"
#include "output/web/resultvars.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr uint16_t kPreparerCode = 12920;
constexpr int32_t kPreparerCodeValue = 5;
constexpr int32_t kCallerRequestLoop = 3;
constexpr int32_t kErrorResultsLineWritten = 377;

constexpr int32_t kProvinceQuebec = 1;
constexpr int32_t kProvinceManitoba = 7;
constexpr int32_t kRerunStateQuebec = 2;

// The request's scratch buffer pair, registered while the request runs.
BufferPair RequestScratch;

// Set by the request, just before the first dependant is computed, when the
// household snapshot has left both person slots as ResetPersonSlot leaves
// them (history buffer 0 selected) and nothing has run since: the first
// round of that dependant then skips its two resets, each a fill of a
// whole person record that would change nothing.  RunMember clears it.
bool SlotsFreshForMember = false;

// The test-transmission setting as the setup stream gave it.  A test-run
// marker in a family's input switches test transmissions and the X12
// listing on for that family only.
char SetupTestTransmission = 0;

// Relations of the re-run tests: the family head's children, brothers,
// sisters, nieces, nephews and grandchildren, and among them the children
// and grandchildren.
bool IsChildOrKin(int32_t relation) {
  switch (relation) {
    case 3: case 4: case 5: case 6: case 7: case 8: case 13: case 14:
      return true;
    default:
      return false;
  }
}
bool IsChildOrGrandchild(int32_t relation) {
  return relation == 3 || relation == 4 || relation == 13 || relation == 14;
}

PersDBRec* DependantEntryOf(uint32_t clientNumber) {
  for (uint32_t i = 0; i < DependantCount; ++i)
    if (FamilyTable[2 + i].clientNumber == clientNumber) return &FamilyTable[2 + i];
  return nullptr;
}

MemberBlock* BlockOf(uint32_t clientNumber) {
  if (!MemberBlocks) return nullptr;
  for (uint32_t k = 0; k < DependantCount; ++k)
    if (MemberBlocks[k].memberId == clientNumber) return &MemberBlocks[k];
  return nullptr;
}

void SetIdText(PersonRecord& p, int position, const char* text) {
  p.IdTexts[position] = text;
  p.idTextLengths[position] = static_cast<uint32_t>(std::strlen(text));
}

// One client document per family entry, over the entry's stream.
void MakeDocuments() {
  for (uint32_t i = 0; i < DependantCount + 2 && i < static_cast<uint32_t>(kFamilyEntries); ++i) {
    PersDBRec& e = FamilyTable[i];
    DeleteClientDocument(e.document);
    const uint32_t length = e.stream && e.streamSize > 0 ? e.streamSize - 1 : 0;
    e.document = new (std::nothrow) cClientDoc(e.stream, length);
  }
}

// Loads the current slot for a round and announces it in the first round.
void LoadSlot(int32_t slot, uint32_t clientNumber, int32_t roundCounter, bool first) {
  ReadDB(slot, clientNumber);
  LoadPersDB(first);
  CheckIdentity();
  if (roundCounter == 0)
    SendProgressText(true, static_cast<int32_t>(clientNumber),
                     PersonSlots[slot].displayNames[kDisplayNameFirstLast]);
}

// Marks the dependants whose member blocks the couple's rounds left in a
// state that asks for another computation.
void SelectReruns() {
  for (int32_t k = 0; k < MemberCount && MemberBlocks; ++k) {
    const MemberBlock& b = MemberBlocks[k];
    PersDBRec* entry = DependantEntryOf(b.memberId);
    if (!entry) continue;
    if (b.provinceCode == kProvinceQuebec && IsChildOrKin(b.relationCode) && b.quebecFlagA == 0 &&
        b.quebecFlagB == 0) {
      entry->rerunState = kRerunStateQuebec;
      entry->rerunFlag = 1;
    }
    if ((b.amountA > 0 && IsChildOrGrandchild(b.relationCode)) ||
        (b.provinceCode == kProvinceManitoba && b.amountB > 0 && b.flagC != 0))
      entry->rerunFlag = 1;
    if (b.amountC != 0) entry->rerunFlag = 1;
  }
}

// Frames 3, then each dependant's block (0 for a dependant not computed).
// An answered request names the applicant's and the spouse's returns under
// their own client numbers, whatever the re-runs left in the person slots.
// A refused one names the person slots the refusal left: after a refused
// dependant (in its first pass or in a re-run) only slot 0, which holds the
// refused member as client number 1, since the spouse's return was never
// computed or its outputs are emptied; after a refused couple round both.
void SendReturnFrames(bool refused) {
  if (refused) {
    for (int32_t slot = 0; slot <= CoupleFlag && slot < 2; ++slot) SendReturnDoneFrame(PersonSlots[slot].clientNumber);
  } else {
    SendReturnDoneFrame(FamilyTable[0].clientNumber);
    if (FamilyTable[1].clientNumber > 0) SendReturnDoneFrame(FamilyTable[1].clientNumber);
  }
  for (uint32_t k = 0; k < DependantCount; ++k) SendReturnDoneFrame(MemberBlocks ? MemberBlocks[k].memberId : 0);
}

// A refused request leaves no outputs: the open print queues go unsaved and
// the stored print queue, results page, both transmissions and the bar-code
// record of every member key are emptied, so that no earlier run's outputs
// remain.
void EmptyOutputs() {
  for (int32_t slot = 0; slot < 2; ++slot) {
    PersonRecord& p = PersonSlots[slot];
    if (p.printQueueSlot >= 0) {
      CloseOutputSlot(p.printQueueSlot, 0);
      p.printQueueSlot = -1;
    }
  }
  for (uint32_t key = kFirstMemberKey; key <= kLastMemberKey; ++key) {
    uint32_t size = 0;
    AccessDB3(kFlatStoreEmpty, kFilePrintQueue, nullptr, &size, key, PlanNumber);
    for (int32_t fileId : {kFileResultsPage, kFileFederalEfile, kFileQuebecEfile, kFileFederalBarcode}) {
      size = 0;
      AccessDB3(kFlatStoreEmpty, fileId, nullptr, &size, key, PlanNumber);
    }
  }
}

// Releases everything the request owned.
void ReleaseRequest() {
  if (MemberBlocks) {
    for (uint32_t k = 0; k < DependantCount; ++k) {
      cMemFile*& file = MemberBlocks[k].MemberMedicalFile;
      if (!file) continue;
      file->Close();
      delete file;
      file = nullptr;
    }
  }
  MemberBlocks = static_cast<MemberBlock*>(FreeBlock(MemberBlocks));
  // The person slots read the family's streams: they go with them, contexts
  // included, so that nothing before the next request's loading reads a
  // freed text.
  ResetPersonSlot(0);
  ResetPersonSlot(1);
  FreeFamily();
  ReleaseBufferPair(&RequestScratch);
  TestTransmission = SetupTestTransmission;
  ListX12Segments = 0;
}

// Runs the request read last; true when its input was refused.
bool RunRequest() {
  SetupTestTransmission = TestTransmission;
  ListX12Segments = 0;
  // Everything the request stores is committed at once, before the reply
  // frames tell the web server to read it: a request cut off in the middle
  // leaves the family's earlier outputs whole.
  BeginRequestStores();

  if (!LoadFamDB()) ExitEngine(kExitFailure);
  MatchSpouseRecs();
  MakeDocuments();
  if (DependantCount > 0) {
    const uint32_t size = DependantCount * static_cast<uint32_t>(sizeof(MemberBlock));
    MemberBlocks = static_cast<MemberBlock*>(AllocBlock(size, size, nullptr, kCallerRequestLoop));
    // Without its member blocks no dependant can be computed: the engine
    // cannot go on.
    if (!MemberBlocks) ExitEngine(kExitFailure);
  }

  ResetFamilyState(true);
  ResetPersonSlot(0);
  ResetPersonSlot(1);
  bool abort = false;
  ReadDB(0, FamilyTable[0].clientNumber);
  PreparerFlag = GetField(0, kPreparerCode, kFieldRestart) != 0 && CurrentField.integer == kPreparerCodeValue;
  FreePersonContexts(&PersonSlots[0]);

  if (DependantCount > 0) {
    SnapshotHousehold();
    SlotsFreshForMember = true;
    for (uint32_t i = 0; i < DependantCount; ++i) {
      MemberBlocks[i].firstPassMarks[0] = -1;
      MemberBlocks[i].firstPassMarks[1] = -1;
      RunMember(static_cast<int32_t>(i), false, &abort);
    }
  }

  std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
  int32_t roundCounter = 0;
  bool again = true;
  ScratchPair = &RequestScratch;
  // Without dependants, slot 1 is still as the reset above left it when the
  // first round begins (only slot 0 was read since): that round does not
  // fill it again.
  bool freshSlot1 = DependantCount == 0;

  while (!abort && again) {
    std::memset(FamilyRoundValues, 0, sizeof FamilyRoundValues);
    SelectPerson(0);
    ResetPersonSlot(0);
    SelectPerson(1);
    if (!freshSlot1) ResetPersonSlot(1);
    freshSlot1 = false;
    ResetReturnLines();

    // The spouse is loaded first, in slot 1.
    const uint32_t spouse = FamilyTable[1].clientNumber;
    if (spouse > 0) {
      CoupleFlag = 1;
      SingleWithDependants = 0;
      PersonSlots[1].personType = kPersonSpouse;
      PersonSlots[1].clientNumber = spouse;
      LoadSlot(1, spouse, roundCounter, roundCounter == 0);
    } else {
      SingleWithDependants = MemberCount > 0 ? 1 : 0;
    }
    if (QuitFlag.load() != 0) ExitEngine(kExitQuit);

    SelectPerson(0);
    const uint32_t applicant = FamilyTable[0].clientNumber;
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[0].clientNumber = applicant;
    ResetReturnLines();
    LoadSlot(0, applicant, roundCounter, roundCounter == 0);

    CalcPersons(&abort);
    if (abort) {
      OutputWebErrWarn(1, 1);
      StoreResultVariables(1, 1);
      break;
    }
    again = CalcRound(&roundCounter, 0);
    FreePersonContexts(&PersonSlots[0]);
    FreePersonContexts(&PersonSlots[1]);
  }

  if (!abort) {
    SelectReruns();
    for (uint32_t i = 0; i < DependantCount; ++i) {
      if (FamilyTable[2 + i].rerunFlag == 0) continue;
      ResetFamilyState(false);
      RunMember(static_cast<int32_t>(i), true, &abort);
    }
  }

  if (CurResults[kResUnusedEntry] != 0) LogErrorNumber(kErrorResultsLineWritten);
  if (CoupleFlag == 1) {
    const int32_t current = CurrentPerson;
    SelectPerson(1 - current);
    if (CurResults[kResUnusedEntry] != 0) LogErrorNumber(kErrorResultsLineWritten);
    SelectPerson(current);
  }

  if (abort) EmptyOutputs();
  EndRequestStores(true);
  SendReturnFrames(abort);
  SendEndOfRequest(abort);
  ReleaseRequest();
  return abort;
}

}  // namespace

void RunMember(int32_t i, bool rerun, bool* abort) {
  std::memset(RoundCarryTable, 0, sizeof RoundCarryTable);
  int32_t roundCounter = 0;
  bool again = true;
  bool freshSlots = SlotsFreshForMember;
  SlotsFreshForMember = false;
  if (!abort || *abort || i < 0 || static_cast<uint32_t>(i) >= DependantCount) return;
  PersDBRec& entry = FamilyTable[2 + i];

  while (again && !*abort) {
    if (QuitFlag.load() != 0) ExitEngine(kExitQuit);
    SelectPerson(1);
    if (!freshSlots) ResetPersonSlot(1);
    ResetReturnLines();
    SelectPerson(0);
    if (!freshSlots) ResetPersonSlot(0);
    freshSlots = false;
    PersonRecord& p = PersonSlots[0];
    p.personType = static_cast<int32_t>(entry.state);
    p.clientNumber = entry.clientNumber;
    ResetReturnLines();
    if (rerun) {
      p.memberBlock = BlockOf(entry.clientNumber);
    } else {
      p.memberBlock = MemberBlocks && MemberCount >= 0 && static_cast<uint32_t>(MemberCount) < DependantCount
                          ? &MemberBlocks[MemberCount]
                          : nullptr;
    }
    LoadSlot(0, entry.clientNumber, roundCounter, !rerun && roundCounter == 0);

    CalcPersons(abort);
    if (*abort) {
      OutputWebErrWarn(1, 1);
      p.clientNumber = 1;
      SetIdText(p, kIdTextFirstName, "?");
      SetIdText(p, kIdTextLastName, "?");
      SetIdText(p, kIdTextSin, "000-000-000");
      StoreResultVariables(1, 1);
      return;
    }
    again = entry.state == static_cast<uint32_t>(kPersonFamilyMember) ? CalcRound(&roundCounter, rerun ? 1 : 0)
                                                                         : false;
    if (!again) {
      FreePersonContexts(&p);
      if (!rerun) ++MemberCount;
    }
  }
}

void RunRequests() {
  if (ReadRequest() == 0) return;
  while (!RunRequest()) {
    if (ReadRequest() == 0) return;
  }
}
