#include "calc/rounds.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "calc/calcforms.h"  // DependantsPresent
#include "calc/calchooks.h"
#include "calc/checkinput.h"
#include "calc/fedpass.h"
#include "calc/memberrecord.h"
#include "calc/outputphasehooks.h"
#include "calc/roundsteps.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/engineprocess.h"
#include "common/memfile.h"
#include "common/settings.h"
#include "federal/returntotals.h"
#include "federal/roundforms.h"
#include "investments/history.h"
#include "investments/yearend.h"
#include "output/identification.h"
#include "output/outputslots.h"
#include "output/pages/checklist.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/quepass.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/sectionforms.h"
#include "statements/statementset.h"

RoundSteps RoundStepTable = {FedPass, QuePass, CompleteRoundPersons, CalcInstalments};

void RestoreRoundSteps() { RoundStepTable = RoundSteps{FedPass, QuePass, CompleteRoundPersons, CalcInstalments}; }

namespace {

constexpr int kSectionEmploymentExpenses = 141;

// The slots of the round: 0, and 1 for a couple.
int32_t LastSlot() { return CoupleFlag == 1 ? 1 : 0; }

void Call(void (*step)()) {
  if (step) step();
}

// Under the summary option the outputs are replaced by one frame with the
// total income of the applicant and of the spouse (the low 32 bits of the
// cents).
void SendRoundSummary() {
  char text[64];
  const int32_t applicant = static_cast<int32_t>(PersonSlots[0].results[kLine150TotalIncome]);
  if (CoupleFlag == 1) {
    const int32_t spouse = static_cast<int32_t>(PersonSlots[1].results[kLine150TotalIncome]);
    std::snprintf(text, sizeof text, "App:%d Sps:%d", static_cast<int>(applicant), static_cast<int>(spouse));
  } else {
    std::snprintf(text, sizeof text, "App:%d", static_cast<int>(applicant));
  }
  SendSummaryText(true, static_cast<int32_t>(PersonSlots[0].clientNumber), text);
}

// True when the slot's federal or Quebec return was produced by the output
// phase.
bool ReturnProduced(int32_t slot) {
  const PersonRecord& p = PersonSlots[slot];
  return p.FederalReturnDue != 0 || p.QuebecReturnDue != 0;
}

// The outputs of the settled calculation: each person's identification
// page, the output phase of the applicant and then of the spouse, the
// minimum-tax carry-forward and the return totals of each person whose
// return was produced, and the checklist, which stores the print queues.
void WriteRoundOutputs() {
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    if (PersonSlots[slot].printQueueSlot >= 0) WriteIdentificationPage();
  }
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    CallHook(OutputPhaseHooks.outputPersonReturns);
  }
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    if (ReturnProduced(slot)) BuildMinTaxCarryForward();
  }
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    if (ReturnProduced(slot)) outReturnTotals();
  }
  SelectPerson(0);
  WriteChecklistN22();
}

// The output phase of the round whose amounts settled.
void RunOutputPhase() {
  SelectPerson(0);
  BuildCarryForwards();
  if (CoupleFlag == 1) {
    SelectPerson(1);
    BuildCarryForwards();
    SelectPerson(0);
  }
  CalcFamilyDonations();
  ReturnJurisdiction = 0;
  if (SummaryMode) {
    SendRoundSummary();
    return;
  }
  WriteRoundOutputs();
}

// Releases what a round holds: the capital cost allowance classes, the
// foreign-country blocks and the lists of user line overrides.
void ReleaseRoundStorage() {
  FreeCcaClasses(0);
  if (CoupleFlag == 1) FreeCcaClasses(1);
  for (int32_t slot = LastSlot(); slot >= 0; --slot) {
    FreeForeignCountryBlocks(slot, true);
    SetupLineOV(slot, 0);
  }
  SelectPerson(0);
}

// The amounts of the slot that the convergence test computes itself.
void FillCarryCurrentValues(int32_t slot, int32_t roundCount) {
  const PersonRecord& p = PersonSlots[slot];
  const int64_t* r = p.results;
  int64_t(*e)[2] = RoundCarryTable[slot];
  e[kCarryStatementBalance][kCarryCurrent] =
      std::max<int64_t>(r[kResQueReconciliationAddition] - r[kResBusinessStatementsTotalSubtractedConvergence], 0);
  e[kCarryQueCapitalGains][kCarryCurrent] = r[kResQueCapGainsSchedule];
  if (p.sectionCounts[kSectionEmploymentExpenses] != 0) {
    if (roundCount == 0) {
      e[kCarryEmplExpensesBase][kCarryCurrent] =
          std::max<int64_t>(r[kLine234NetIncomeBefore], 0) + r[kResEmploymentExpensesDeductionAmount];
      e[kCarryEmplExpensesQueBase][kCarryCurrent] = r[kResQueEmploymentExpensesAmountLeft] + r[kQueLine275NetIncome];
    } else {
      e[kCarryEmplExpensesBase][kCarryCurrent] = e[kCarryEmplExpensesBase][kCarryPrevious];
      e[kCarryEmplExpensesQueBase][kCarryCurrent] = e[kCarryEmplExpensesQueBase][kCarryPrevious];
    }
  }
  e[kCarryResourceCredits][kCarryCurrent] = r[kResBritishColumbiaMiningExplorationCredit500] +
                                            r[kResQueStatementCca] + r[kResEntry788] +
                                            r[kResProvCreditAmountTrackedConvergence];
}

// Whether entry of slot changed in a way that asks for another round.
bool CarryEntryCounts(int32_t slot, int entry) {
  const int64_t* pair = RoundCarryTable[slot][entry];
  if (pair[kCarryCurrent] == pair[kCarryPrevious]) return false;  // every threshold is zero cents
  if (entry == kCarryProvCredits) return PersonSlots[slot].results[kLine326SpouseTransfer] == 0;
  // The flag's previous value stays 0; the difference is judged on the flag
  // of the slot selected when the test runs (the last one the instalment
  // step treated).  The round limit bounds the rounds it asks for.
  if (entry == kCarryQueAge55To64) return RoundCarryTable[CurrentPerson == 1 ? 1 : 0][entry][kCarryCurrent] != 0;
  return true;
}

// Moves the previous values of the slot after a changed round: damped for
// the foreign-country entries whose block exists, copied for the others.
void AdvanceCarryTable(int32_t slot) {
  const PersonRecord& p = PersonSlots[slot];
  int64_t(*e)[2] = RoundCarryTable[slot];
  for (int entry = kCarryForeignFirst; entry <= kCarryForeignLast; ++entry) {
    if (!p.foreignCountryBlocks[entry - kCarryForeignFirst]) continue;
    const int64_t current = e[entry][kCarryCurrent];
    e[entry][kCarryPrevious] = current + ApplyRate(current - e[entry][kCarryPrevious], kCarryDamping);
  }
  for (int entry : {kCarryStatementBalance, kCarryEmplExpensesBase, kCarryEmplExpensesQueBase, kCarryProvCredits,
                    kCarryQueCapitalGains, kCarryResourceCredits})
    e[entry][kCarryPrevious] = e[entry][kCarryCurrent];
}

}  // namespace

bool CheckRounds(int32_t* roundCount) {
  int32_t unused = 0;
  if (!roundCount) roundCount = &unused;
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) FillCarryCurrentValues(slot, *roundCount);
  bool changed = false;
  for (int32_t slot = 0; slot <= LastSlot() && !changed; ++slot)
    for (int entry = 0; entry < kRoundCarryEntries && !changed; ++entry) changed = CarryEntryCounts(slot, entry);
  if (changed)
    for (int32_t slot = 0; slot <= LastSlot(); ++slot) AdvanceCarryTable(slot);
  *roundCount += 1;
  return changed && *roundCount < kMaxRounds;
}

bool CalcRound(int32_t* roundCount, int32_t rerun) {
  int32_t unused = 0;
  if (!roundCount) roundCount = &unused;
  SetRunDateTime();
  bool again = false;
  const bool otherMember = CurrentRecord().personType == kPersonOtherMember;
  // The family notes of the couple's outputs ask whether dependants were
  // computed into member blocks before them; a dependant's own round
  // leaves the flag at 0.
  const int32_t firstType = PersonSlots[0].personType;
  DependantsPresent = (firstType == kPersonApplicant || firstType == kPersonSpouse) && MemberBlocks != nullptr &&
                              MemberCount > 0
                          ? 1
                          : 0;
  if (otherMember) {
    // A member whose return is not computed in this round: no passes, no
    // outputs.
    *roundCount += 1;
  } else {
    SelectPerson(0);
    Call(RoundStepTable.fedPass);
    if (PersonSlots[0].QuebecReturn != 0 || (CoupleFlag == 1 && PersonSlots[1].QuebecReturn != 0))
      Call(RoundStepTable.quePass);
    SelectPerson(0);
    Call(RoundStepTable.completeRoundPersons);
    Call(RoundStepTable.calcInstalments);
    again = CheckRounds(roundCount);
    if (!again && CalcHooks.holdRound && CalcHooks.holdRound(*roundCount)) again = true;
    if (!again) RunOutputPhase();
    ReleaseRoundStorage();
  }
  if (!again) {
    const int32_t type = CurrentRecord().personType;
    if (rerun == 0 && (type == kPersonFamilyMember || type == kPersonOtherMember)) RecordDependantMember(MemberCount);
  }
  SelectPerson(0);
  if (!again && PersonSlots[0].personType != kPersonOtherMember) {
    SaveHistBuffer();
    if (CoupleFlag == 1) {
      SelectPerson(1);
      SaveHistBuffer();
      SelectPerson(0);
    }
  }
  // Each person's print queue is stored at the end of every round; a queue
  // that could not be stored keeps its slot.
  for (int32_t slot = LastSlot(); slot >= 0; --slot) {
    SelectPerson(slot);
    PersonRecord& p = PersonSlots[slot];
    if (p.printQueueSlot >= 0 && CloseOutputSlot(p.printQueueSlot, 1) == 0) p.printQueueSlot = -1;
  }
  SelectPerson(0);
  if (CalcHooks.roundEnded) CalcHooks.roundEnded();
  DependantsPresent = 0;
  return again;
}
