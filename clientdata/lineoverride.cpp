#include "clientdata/lineoverride.h"

#include <cstdlib>

#include "clientdata/fieldreader.h"
#include "clientdata/person.h"
#include "common/eventlog.h"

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

int32_t Slot(int32_t person) { return person == 1 ? 1 : 0; }

// Adds an entry, allocating the list on first use.  False when the list
// cannot be had (logged with message) or is full.
bool Add(OverrideList& list, int32_t key, int64_t amount, const char* message) {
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
  int32_t mode = kFieldRestart;
  while (list.count < kMaxLineOverrides && GetField(person, kOverride, mode)) {
    mode = kFieldNext;
    if (!Add(list, CurrentField.companionChoice, CurrentField.amount, "Cannot malloc in SetupLineOV")) {
      if (!list.entries) return;
      break;
    }
    if (CurrentField.secondAmount != CurrentField.amount)
      Add(list, 0, CurrentField.secondAmount, "Cannot malloc in SetupLineOV");
  }

  int32_t sectionMode = kSectionFirst;
  while (list.count < kMaxLineOverrides && GetSection(person, kCustomScheduleSection, sectionMode)) {
    sectionMode = kSectionNext;
    if (SectionValues.integers[kCustomScheduleKindSlot] == kCustomScheduleNotSent) continue;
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
    auto* shrunk = static_cast<LineOverrideEntry*>(std::realloc(list.entries, sizeof(LineOverrideEntry) * list.count));
    if (shrunk) list.entries = shrunk;
  }
}

}  // namespace

void SetupLineOV(int32_t person, int32_t operation) {
  if (person != 0 && person != 1) return;
  if (operation == 0) {
    std::free(g_lists[person].entries);
    g_lists[person] = OverrideList{};
  } else if (operation == 1) {
    Build(person);
  }
}

bool GetLineOverride(int32_t form, int32_t line, int64_t* amount, int32_t person) {
  if (person == -1) person = CurrentPerson;
  const OverrideList& list = g_lists[Slot(person)];
  if (!list.entries || !amount) return false;
  int32_t linePart = line % 1000;
  bool hundredths = form / kHundredthsBase == 1;
  if (hundredths) form -= kHundredthsBase;
  int64_t key = static_cast<int64_t>(form) + linePart;
  for (int32_t i = 0; i < list.count; ++i) {
    int64_t k = list.entries[i].key;
    if ((k < 0 ? -k : k) != key) continue;
    if (k > 0) *amount = 0;
    bool quebec = form >= kFirstQuebecBase && form <= kLastQuebecBase;
    if (quebec && i + 1 < list.count && list.entries[i + 1].key == 0) *amount += list.entries[i + 1].amount;
    else *amount += list.entries[i].amount;
    if (hundredths) *amount /= 100;
    return true;
  }
  return false;
}

bool GetOtherLineOverride(int32_t form, int32_t line, int64_t* amount) {
  int32_t self = CurrentPerson;
  SelectPerson(1 - Slot(self));
  bool found = GetLineOverride(form, line, amount, -1);
  SelectPerson(self);
  return found;
}

bool HasT1LineOverride(int32_t line, int64_t* amount) { return GetLineOverride(0, line, amount, -1); }

int32_t LineOverrideCount(int32_t person) { return g_lists[Slot(person)].count; }

const LineOverrideEntry* LineOverrideEntries(int32_t person) { return g_lists[Slot(person)].entries; }
