#include "calc/rounds.h"

#include <cstdio>
#include <new>

#include "calc/checkinput.h"
#include "calc/testing.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/memfile.h"
#include "engine/memberblock.h"
#include "engine/protocol.h"
#include "engine/requestloop.h"
#include "engine/settings.h"
#include "engine/start.h"
#include "investments/history.h"
#include "output/identification.h"
#include "output/outputphase.h"
#include "output/outputslots.h"
#include "output/pages/checklist.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreignblocks.h"

int64_t ConvergenceTable[2][kConvergenceEntries][2];
int64_t FamilyRoundValues[kFamilyRoundValues];
int32_t FamilyIndexValues[kFamilyIndexValues] = {-1, -1, -1};
int64_t FamilyFurtherValues[kFamilyFurtherValues];
int64_t FamilyChildCareTable[kChildCareRows][kChildCareColumns];
int32_t ChildCareRowCount = 0;
int32_t LastPass = 0;
int32_t QualifyingDependantCount = 0;
uint8_t DependantsPresent = 0;
uint8_t InfirmityFamilyFlag = 0;
int32_t SetupOption3Value = 0;

namespace {

constexpr int32_t kProvinceBritishColumbia = 10;
constexpr uint32_t kMedicalFileSize = 2048;

// The slots of the round: 0, and 1 for a couple.
int32_t LastSlot() { return CoupleFlag == 1 ? 1 : 0; }

// The convergence test of the stand-in: the rounds end after the number of
// rounds the test settings ask for, and never after more than the limit.
bool RoundsGoOn(int32_t* roundCounter) {
  *roundCounter += 1;
  return *roundCounter < CalcKnobs().rounds && *roundCounter < kMaxRounds;
}

// Under the summary option the outputs are replaced by one frame with the
// total income of the applicant and of the spouse.
void SendRoundSummary() {
  char text[64];
  int32_t applicant = static_cast<int32_t>(PersonSlots[0].results[kLine150TotalIncome]);
  if (CoupleFlag == 1) {
    std::snprintf(text, sizeof text, "App:%d Sps:%d", static_cast<int>(applicant),
                  static_cast<int>(static_cast<int32_t>(PersonSlots[1].results[kLine150TotalIncome])));
  } else {
    std::snprintf(text, sizeof text, "App:%d", static_cast<int>(applicant));
  }
  SendSummaryText(true, static_cast<int32_t>(PersonSlots[0].clientNumber), text);
}

// The outputs of the converged calculation: each person's identification
// page, the output phase of the applicant and then of the spouse, and the
// checklists, which store and close the print queues.
void WriteRoundOutputs() {
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    if (PersonSlots[slot].printQueueSlot >= 0) WriteIdentificationPage();
  }
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    OutputPersonReturns();
  }
  SelectPerson(0);
  WriteChecklistN22();
}

}  // namespace

// PLACEHOLDER of the calculation rounds (see the header).
int32_t CalcPersons(bool* abort) {
  if (QuitFlag.load() != 0) ExitEngine(kExitQuit);
  if (CoupleFlag == 1) ShareCoupleAddress();
  bool refused = false;
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    if (CheckInput(slot) == 0) refused = true;  // every slot is checked
  }
  if (refused) {
    if (abort) *abort = true;
    SelectPerson(0);
    return 0;
  }
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    SetupPersonFlags();
    ReturnJurisdiction = 0;
  }
  SelectPerson(0);
  DependantsPresent = PersonSlots[0].personType != kPersonFamilyMember && MemberCount > 0 ? 1 : 0;
  return 1;
}

// PLACEHOLDER of the calculation rounds (see the header).
bool CalcRound(int32_t* roundCounter, int32_t mode) {
  SetRunDateTime();
  SelectPerson(0);
  const bool again = RoundsGoOn(roundCounter);
  if (!again) {
    ReturnJurisdiction = 0;
    if (SummaryMode) {
      SendRoundSummary();
    } else {
      WriteRoundOutputs();
    }
  }
  // The round's storage goes, whatever follows.
  for (int32_t slot = LastSlot(); slot >= 0; --slot) {
    FreeForeignCountryBlocks(slot, true);
    SetupLineOV(slot, 0);
  }
  SelectPerson(0);
  if (!again && mode == 0 && PersonSlots[0].personType == kPersonFamilyMember) RecordDependantMember();
  SelectPerson(0);
  if (!again) {
    SaveHistBuffer();
    if (CoupleFlag == 1) {
      SelectPerson(1);
      SaveHistBuffer();
      SelectPerson(0);
    }
  }
  // Each person's print queue is stored at the end of every round.
  for (int32_t slot = LastSlot(); slot >= 0; --slot) {
    SelectPerson(slot);
    PersonRecord& p = PersonSlots[slot];
    if (p.printQueueSlot >= 0 && CloseOutputSlot(p.printQueueSlot, 1) == 0) p.printQueueSlot = -1;
  }
  SelectPerson(0);
  const int32_t quitAfter = CalcKnobs().quitAfterRound;
  if (CountCalcRound() == quitAfter && quitAfter > 0) QuitFlag.store(1);
  return again;
}

// PLACEHOLDER of the dependant member record (see the header).
void RecordDependantMember() {
  PersonRecord& p = PersonSlots[0];
  MemberBlock* block = p.memberBlock;
  if (!block) return;
  block->memberId = p.clientNumber;
  block->parentIndicator = p.ParentIndicator;
  block->relationCode = static_cast<int32_t>(p.IdNumbers[kIdValueRelation]);
  block->provinceCode = static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]);
  block->amountA = p.results[kResDependantTuitionTransfer];
  block->amountB = p.results[block->provinceCode == kProvinceBritishColumbia ? kResMemberOwnSalesCreditBC
                                                                                : kResMemberOwnSalesCredit];
  block->familyEntry = p.pPersDBRec;
  block->QuebecReturn = p.QuebecReturn;
  if (!block->MemberMedicalFile) {
    block->MemberMedicalFile = new (std::nothrow) cMemFile();
    if (block->MemberMedicalFile) block->MemberMedicalFile->Open(kMedicalFileSize);
  }
  const CalcTestKnobs& knobs = CalcKnobs();
  for (int32_t i = 0; i < knobs.blockCount; ++i) {
    const CalcTestKnobs::BlockValues& v = knobs.blocks[i];
    if (v.client != p.clientNumber) continue;
    block->amountA = v.amountA;
    block->amountB = v.amountB;
    block->amountC = v.amountC;
    block->quebecFlagA = v.quebecFlagA;
    block->quebecFlagB = v.quebecFlagB;
    block->flagC = v.flagC;
  }
}

// PLACEHOLDER of the calculation rounds (see the header).
void ShareCoupleAddress() {}
