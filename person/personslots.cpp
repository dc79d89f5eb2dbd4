#include "person/personslots.h"

#include "common/eventlog.h"

PersonRecord PersonSlots[2];

int32_t CurrentPerson = 0;
int64_t* CurResults = PersonSlots[0].results;
int64_t* OtherResults = PersonSlots[1].results;
uint32_t* CurIdNumbers = PersonSlots[0].IdNumbers;
const char** CurIdTexts = PersonSlots[0].IdTexts;
uint8_t* CurPersonKey = PersonSlots[0].keyArea;
int64_t* CurInputAmounts = PersonSlots[0].results + kExtendedResultsBase;
uint8_t* CurInputCounts = PersonSlots[0].inputCounts;
int32_t CoupleFlag = 0;
int32_t ReturnJurisdiction = 0;

PersonSelectedHook SelectPersonOutputHook = nullptr;
PersonSelectedHook SelectPersonContextHook = nullptr;

namespace {

// Each event-log line names the current person's client number and counts
// in the person's notes.
int32_t LogClientNumber() { return static_cast<int32_t>(CurrentRecord().clientNumber); }
void CountLogLine() { CurrentRecord().NoteCounters[kNoteLogLines] += 1; }
const bool kEventLogHooked = (EventLogClientHook = LogClientNumber, EventLogLineHook = CountLogLine, true);

// Points the current-person pointers at slot s, then runs the hooks.  One
// copy per slot stores fixed addresses rather than working each one out
// from the slot number.
template <int32_t s>
void SelectSlot() {
  PersonRecord& p = PersonSlots[s];
  CurResults = p.results;
  OtherResults = PersonSlots[1 - s].results;
  CurIdNumbers = p.IdNumbers;
  CurIdTexts = p.IdTexts;
  CurPersonKey = p.keyArea;
  CurInputAmounts = InputAmounts(p);
  CurInputCounts = p.inputCounts;
  PersonRecord& other = PersonSlots[1 - s];
  if (SelectPersonOutputHook) SelectPersonOutputHook(p, other);
  if (SelectPersonContextHook) SelectPersonContextHook(p, other);
}

}  // namespace

void SelectPerson(int32_t slot) {
  if (CurrentPerson != 0 && CurrentPerson != 1) {
    LogErrorNumber(630);
    CurrentPerson = 0;
  }
  if (slot != 0 && slot != 1) {
    LogErrorNumber(630);
    slot = 0;
  }
  CurrentPerson = slot;
  if (slot == 0) SelectSlot<0>();
  else SelectSlot<1>();
}
