/*
 * Keeps for each of two persons a list of keyed amounts that change form lines, and carries
 * amounts over a bankruptcy through the next-year history. SetupLineOV gathers the override
 * fields, then the custom schedules, and updates the bit mask that the inline lookups test before
 * they scan. List order matters: a Quebec amount is an entry with key 0 directly behind the one it
 * belongs to. The bankruptcy part writes through hooks in the return before and reads the stored
 * amounts in the return after, with a mark in the person record telling which group is open.
 */
#include "clientdata/lineoverride.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "clientdata/loadhooks.h"
#include "clientdata/recitem.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "person/personslots.h"
#include "person/resultlines.h"

uint8_t LineOverrideSlotsHeld = 0;

namespace {

constexpr uint16_t kOverride = 14208;
constexpr int32_t kCustomScheduleSection = 99;
constexpr uint16_t kCustomScheduleField = 12828;
constexpr int kCustomScheduleKindSlot = 1;  // Custom-Sched, integer slot 1
constexpr int32_t kCustomScheduleNotSent = 3;
constexpr int kCustomTotalSlot = 0;         // total of the Item amounts
constexpr int kCustomQuebecTotalSlot = 1;
constexpr int32_t kHundredthsBase = 100000;
constexpr int32_t kFirstQuebecBase = 20000;
constexpr int32_t kLastQuebecBase = 39000;

// The lists live beside the person records (which are reset by zero fill
// and so hold no owning pointers); the slot reset frees them through
// SetupLineOV(slot, 0).
struct OverrideList {
  LineOverrideEntry* entries = nullptr;
  int32_t count = 0;
};
OverrideList g_lists[2];

// Any value but 1 falls to slot 0, so the index stays within the two lists.
int32_t Slot(int32_t person) { return person == 1 ? 1 : 0; }

// Every change of a list's entries pointer ends here.
void NoteListHeld(int32_t slot) {
  const uint8_t bit = static_cast<uint8_t>(1u << slot);
  if (g_lists[slot].entries != nullptr) LineOverrideSlotsHeld |= bit;
  else LineOverrideSlotsHeld &= static_cast<uint8_t>(~bit);
}

// Adds an entry, allocating the list on first use.  False when the list
// cannot be had (logged with message) or is full.
bool Add(OverrideList& list, int32_t key, int64_t amount, const char* message) {
  // Adding relies on a block of full size. Build shrinks the block when it is done, so nothing may
  // be added later without starting from an empty list.
  if (list.count >= kMaxLineOverrides) return false;
  if (!list.entries) {
    list.entries = static_cast<LineOverrideEntry*>(std::malloc(sizeof(LineOverrideEntry) * kMaxLineOverrides));
    if (!list.entries) {
      EventLog(message);
      return false;
    }
  }
  list.entries[list.count++] = {key, amount};
  return true;
}

void Build(int32_t person) {
  OverrideList& list = g_lists[Slot(person)];
  // The list of an earlier build was shrunk to its entries: it is built
  // again from nothing.
  std::free(list.entries);
  list = OverrideList{};
  // GetField puts each find in CurrentField. The mode changes from restart to next after the first
  // find; otherwise the walk would return the same field until the list was full.
  int32_t mode = kFieldRestart;
  while (list.count < kMaxLineOverrides && GetField(person, kOverride, mode)) {
    mode = kFieldNext;
    if (!Add(list, CurrentField.companionChoice, CurrentField.amount, "Cannot malloc in SetupLineOV")) {
      // With no block at all the custom schedules could not be stored either, so the build ends
      // here.
      if (!list.entries) return;
      break;
    }
    // The second amount is stored only when it differs: 50000 and 30000 become {key, 50000} and
    // {0, 30000}. For equal amounts the lookup finds no key 0 behind the entry and uses the
    // entry's own amount.
    if (CurrentField.secondAmount != CurrentField.amount)
      Add(list, 0, CurrentField.secondAmount, "Cannot malloc in SetupLineOV");
  }

  int32_t sectionMode = kSectionFirst;
  while (list.count < kMaxLineOverrides && GetSection(person, kCustomScheduleSection, sectionMode)) {
    sectionMode = kSectionNext;
    if (SectionValues.integers[kCustomScheduleKindSlot] == kCustomScheduleNotSent) continue;
    // A schedule may name several lines, and each of them gets the schedule's whole total, so both
    // totals are taken once before the walk over the lines.
    int64_t total = SectionValues.amounts[kCustomTotalSlot];
    int64_t quebecTotal = SectionValues.amounts[kCustomQuebecTotalSlot];
    int32_t fieldMode = kFieldRestart | kFieldInSection;
    while (list.count < kMaxLineOverrides && GetField(person, kCustomScheduleField, fieldMode)) {
      fieldMode = kFieldNext | kFieldInSection;
      if (!Add(list, CurrentField.integer, total, "Cannot malloc in SetupLineOVc")) {
        if (!list.entries) return;
        break;
      }
      if (quebecTotal != total) Add(list, 0, quebecTotal, "Cannot malloc in SetupLineOVc");
    }
  }

  if (list.entries && list.count > 0) {
    // Gives back the room of the unused entries. When realloc fails the old block is still valid
    // and stays in use.
    auto* shrunk = static_cast<LineOverrideEntry*>(std::realloc(list.entries, sizeof(LineOverrideEntry) * list.count));
    if (shrunk) list.entries = shrunk;
  }
}

}  // namespace

void SetupLineOV(int32_t person, int32_t operation) {
  // Unlike the lookups, this refuses other person numbers instead of taking slot 0, so a stray
  // number cannot free or rebuild that person's list.
  if (person != 0 && person != 1) return;
  if (operation == 0) {
    std::free(g_lists[person].entries);
    g_lists[person] = OverrideList{};
  } else if (operation == 1) {
    Build(person);
  }
  // Runs after each operation, because the inline lookups skip the scan altogether while the mask
  // is 0: a list without its bit could go unseen.
  NoteListHeld(person);
}

bool ScanLineOverrides(int32_t form, int32_t line, int64_t* amount, int32_t person, bool replacingOnly) {
  if (person == -1) person = CurrentPerson;
  const OverrideList& list = g_lists[Slot(person)];
  if (!list.entries || !amount) return false;
  int32_t linePart = line % 1000;
  bool hundredths = form / kHundredthsBase == 1;
  if (hundredths) form -= kHundredthsBase;
  int64_t key = static_cast<int64_t>(form) + linePart;
  for (int32_t i = 0; i < list.count; ++i) {
    // Widened to 64 bits so that negating the key cannot overflow.
    int64_t k = list.entries[i].key;
    if ((k < 0 ? -k : k) != key) continue;
    // The first entry of the line decides: after an additive one, no later entry for the same line
    // is tried.
    if (replacingOnly && k < 0) return false;
    // Clearing the amount first lets one addition serve both kinds. With 700 in *amount and an
    // entry of 500, a positive key gives 500 and a negative key 1200.
    if (k > 0) *amount = 0;
    bool quebec = form >= kFirstQuebecBase && form <= kLastQuebecBase;
    if (quebec && i + 1 < list.count && list.entries[i + 1].key == 0) *amount += list.entries[i + 1].amount;
    else *amount += list.entries[i].amount;
    // Whole-number division drops the rest: 12345 becomes 123.
    if (hundredths) *amount /= 100;
    return true;
  }
  return false;
}

bool GetOtherLineOverride(int32_t form, int32_t line, int64_t* amount) {
  int32_t self = CurrentPerson;
  // The lookup is asked for person -1, the current one, so the other person is selected around it.
  // The selection is put back whether or not an override was found.
  SelectPerson(1 - Slot(self));
  bool found = GetLineOverride(form, line, amount, -1);
  SelectPerson(self);
  return found;
}

int32_t LineOverrideCount(int32_t person) { return g_lists[Slot(person)].count; }

// Null when the person has no list. The pointer holds only until the next SetupLineOV for that
// person, which frees or rebuilds the block.
const LineOverrideEntry* LineOverrideEntries(int32_t person) { return g_lists[Slot(person)].entries; }

namespace {

// Variables of the bankruptcy section (15) and its information group (50).
constexpr int32_t kBankruptcySection = 15;
constexpr int32_t kPrebankGroup = 50;
constexpr uint16_t kVarBankruptDate = 12506;
constexpr uint16_t kVarReleaseDate = 12507;
constexpr uint16_t kVarBankruptcy = 12574;
constexpr uint16_t kVarTrusteeNum = 12949;
constexpr uint16_t kVarEstateNumber = 14434;
constexpr uint16_t kVarProposalDate = 14435;
constexpr uint16_t kVarTrusteeInt = 14436;
constexpr uint16_t kVarEstimates = 13401;
// Estimates choices: the net incomes before and after the bankruptcy.
constexpr int32_t kEstimatesBefore = 1;
constexpr int32_t kEstimatesAfter = 2;
constexpr uint16_t kVarPrebankInfo = 13999;
constexpr uint16_t kVarAmountPre = 13997;
constexpr uint16_t kVarPlanTitle = 12212;
constexpr int kIdTextReleaseDate = 2;
constexpr int kIdTextEstateNumber = 3;
constexpr int kIdTextTrusteeNum = 4;
// The person's preBankruptMark is 0 before anything is written, this value when the header is
// written and no information group is open, and otherwise the low byte of the information whose
// group is open.
constexpr uint8_t kMarkHeaderWritten = 0xFF;
constexpr int32_t kHistoryBufferPrebank = 2;
constexpr int32_t kBeforeBankruptcy = 1;
constexpr int32_t kAfterBankruptcy = 2;

// Operations 2 and 3 differ only below zero: amount 100 and stored 150 give -50 with 2 and 0 with
// 3. An unknown operation leaves the amount as it is.
int64_t ApplyOperation(int32_t operation, int64_t amount, int64_t stored) {
  switch (operation) {
    case 1: return amount + stored;
    case 2: return amount - stored;
    case 3: return PositiveDiff(amount, stored);
    case 4: return stored;
    default: return amount;
  }
}

// The amount kept for (information, line) by the return before the
// bankruptcy, applied to amount.
int64_t ApplyStoredAmount(int32_t person, int32_t operation, int32_t information, int32_t line, int64_t amount) {
  if (!GetSection(person, kBankruptcySection, kSectionFirst)) return amount;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarPrebankInfo, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    if (CurrentField.integer != information) continue;
    // The group must be marked before the inner walk, which is limited to it by kFieldInGroup. The
    // first field with the right line ends the search; if no group has one, the amount comes back
    // unchanged.
    if (!MarkGroup(person)) continue;
    for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, kVarAmountPre, m) != 0;
         m = kFieldNext | kFieldInGroup) {
      if (CurrentField.companionChoice == line) return ApplyOperation(operation, amount, CurrentField.amount);
    }
  }
  return amount;
}

// The first item of code in the person's bankruptcy section, copied into the
// history as it was entered.
void CopySectionItem(int32_t person, uint16_t code) {
  if (!GetSection(person, kBankruptcySection, kSectionFirst)) return;
  if (GetField(person, code, kFieldRestart | kFieldInSection) == 0) return;
  char text[kFieldTextCopy];
  // Copied by length and cut to leave room for the terminator set below, as the hook takes a plain
  // C string.
  uint32_t n = CurrentField.valueTextLength < sizeof text - 1 ? CurrentField.valueTextLength : sizeof text - 1;
  std::memcpy(text, CurrentField.value, n);
  text[n] = 0;
  CallHook(CalcLoadHooks.addHistRecord, person, code, text);
}

// The amounts the person's year setup took from the estimates of a choice
// (1 before the bankruptcy, 2 after it) and kept in the results: the amount
// and its Quebec amount, empty markers as 0.
void EstimateAmounts(const PersonRecord& p, int32_t choice, int64_t* amount, int64_t* quebec) {
  const int64_t* r = p.results;
  const bool before = choice == kEstimatesBefore;
  const int64_t a = r[before ? kResPreBankruptcyNetIncome : kResBankruptcySplitSecondFirst];
  const int64_t q = r[before ? kResBankruptcySplitFirstSecond : kResBankruptcySplitSecondSecond];
  *amount = a == kEmptyAmount ? 0 : a;
  *quebec = q == kEmptyAmount ? 0 : q;
}

void WriteHeader(int32_t person, PersonRecord& p) {
  CallHook(CalcLoadHooks.addHistGroup, person, kBankruptcySection);
  // Written as 2 although this person holds 1: the record serves as input to the return after the
  // bankruptcy, where PreBankruptAmountOf then takes its reading branch.
  CallHook(CalcLoadHooks.addHistInt, person, kVarBankruptcy, kAfterBankruptcy);
  // The date the loading kept: the BankruptDate, or a proposal's date when
  // there is none.
  if (p.bankruptDateText[0] != 0) {
    char text[32];
    // At most ten characters of the date are taken, followed by a space and the code 4 or 5, so
    // the text fits the buffer.
    std::snprintf(text, sizeof text, "%.10s %d", p.bankruptDateText, p.bankruptDateCode4 != 0 ? 4 : 5);
    CallHook(CalcLoadHooks.addHistRecord, person, kVarBankruptDate, text);
  }
  CallHook(CalcLoadHooks.addHistRecord, person, kVarTrusteeNum, p.IdTexts[kIdTextTrusteeNum]);
  CallHook(CalcLoadHooks.addHistRecord, person, kVarReleaseDate, p.IdTexts[kIdTextReleaseDate]);
  CallHook(CalcLoadHooks.addHistRecord, person, kVarEstateNumber, p.IdTexts[kIdTextEstateNumber]);
  CopySectionItem(person, kVarProposalDate);
  CopySectionItem(person, kVarTrusteeInt);
  for (int32_t choice : {kEstimatesBefore, kEstimatesAfter}) {
    int64_t amount, quebec;
    EstimateAmounts(p, choice, &amount, &quebec);
    CallHook(CalcLoadHooks.addHistAmountInt, person, kVarEstimates, amount, kItemFirstJurisdiction, quebec, choice);
  }
  // Later calls see a non-zero mark and do not write the header again.
  p.preBankruptMark = kMarkHeaderWritten;
}

}  // namespace

int64_t PreBankruptAmountOf(int32_t mode, int32_t operation, int32_t information, int32_t line, int64_t* amount,
                            int32_t write) {
  int64_t dummy = 0;
  // A null amount counts as 0, and the code below can read and write through the pointer without
  // further tests.
  if (!amount) amount = &dummy;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[person];
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];

  if (bankruptcy == kAfterBankruptcy) {
    if (mode == 0) *amount = ApplyStoredAmount(person, operation, information, line, *amount);
    return *amount;
  }
  if (bankruptcy != kBeforeBankruptcy) return *amount;

  // From here the code must run through to the selectHistBuffer call at the end. A return in
  // between would leave buffer 2 selected for history writes that follow.
  CallHook(CalcLoadHooks.selectHistBuffer, kHistoryBufferPrebank);
  int64_t result = *amount;
  if (write != 0) {
    if (p.preBankruptMark == 0) WriteHeader(person, p);
    if (information == -1) {
      // An open information group is ended before the section around it; when the mark says none
      // is open, that step is left out.
      if (p.preBankruptMark != kMarkHeaderWritten) CallHook(CalcLoadHooks.addHistSubGroup, person, -1);
      CallHook(CalcLoadHooks.addHistGroup, person, -1);
      // The French text is two literals because a hex escape takes in every hex digit that
      // follows, and the c of the next part is one.
      CallHook(CalcLoadHooks.addHistRecord, person, kVarPlanTitle,
               p.IdNumbers[kIdValueLanguage] == 1 ? "Post-bankruptcy return" : "D\xE9" "claration post-faillite");
      p.preBankruptMark = kMarkHeaderWritten;
      // Only the returned value becomes 0; the caller's *amount stays as it was.
      result = 0;
    } else if (*amount != 0) {
      if (static_cast<uint8_t>(information) != p.preBankruptMark) {
        if (p.preBankruptMark != kMarkHeaderWritten) CallHook(CalcLoadHooks.addHistSubGroup, person, -1);
        CallHook(CalcLoadHooks.addHistInt, person, kVarPrebankInfo, information);
        p.preBankruptMark = static_cast<uint8_t>(information);
        CallHook(CalcLoadHooks.addHistSubGroup, person, kPrebankGroup);
      }
      CallHook(CalcLoadHooks.addHistAmountInt, person, kVarAmountPre, *amount, 0, 0, line);
    }
  }
  CallHook(CalcLoadHooks.selectHistBuffer, 0);
  return result;
}

