#include "output/web/messagetables.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "common/eventlog.h"
#include "common/settings.h"
#include "person/personslots.h"

// Each counter table has one counter per message row and one for the end
// row; the seven tables of a person lie one after the other, in the order
// the client context numbers them.
static_assert(sizeof PersonRecord::ErrorCounters / sizeof(int32_t) == kDmeRows + 1);
static_assert(sizeof PersonRecord::WarningCounters / sizeof(int32_t) == kDmwRows + 1);
static_assert(sizeof PersonRecord::NoteCounters / sizeof(int32_t) == kDmaRows + 1);
static_assert(sizeof PersonRecord::OptimizationCounters / sizeof(int32_t) == kDmoRows + 1);
static_assert(sizeof PersonRecord::EfileReasons / sizeof(int32_t) == 2 * (kDmfRows + 1));
static_assert(sizeof PersonRecord::NoteArgs / sizeof(const char*) == kDmaRows + 1);
static_assert(sizeof PersonRecord::OptimizationArgs / sizeof(const char*) == kDmoRows + 1);
static_assert(offsetof(PersonRecord, WarningCounters) == offsetof(PersonRecord, ErrorCounters) + 65 * 4);
static_assert(offsetof(PersonRecord, NoteCounters) == offsetof(PersonRecord, WarningCounters) + 112 * 4);
static_assert(offsetof(PersonRecord, OptimizationCounters) == offsetof(PersonRecord, NoteCounters) + 34 * 4);
static_assert(offsetof(PersonRecord, SituationFlags) == offsetof(PersonRecord, OptimizationCounters) + 41 * 4);
static_assert(offsetof(PersonRecord, EfileReasons) == offsetof(PersonRecord, SituationFlags) + 73 * 4);

const MessageTable MessageTables[kMessageTableCount] = {
    {"DMA", DMA, kDmaRows}, {"DME", DME, kDmeRows}, {"DMF", DMF, kDmfRows},
    {"DMW", DMW, kDmwRows}, {"DMO", DMO, kDmoRows},
};

const char* MessageText(const MessageRow& row) { return row.text[EngineLanguage == 'F' ? 1 : 0]; }

int32_t CheckMessageTableEnds(const MessageTable* tables, int32_t count) {
  int32_t wrong = 0;
  for (int32_t t = 0; t < count; ++t) {
    const MessageTable& table = tables[t];
    // "%.3s_E" of the name, put together by hand.
    char expected[8];
    size_t n = 0;
    while (n < 3 && table.name[n] != '\0') {
      expected[n] = table.name[n];
      ++n;
    }
    std::memcpy(expected + n, "_E", 3);
    const char* end = table.rows[table.messageRows].text[0];
    if (end == nullptr || std::strncmp(end, expected, 5) != 0) {
      char line[32];
      std::snprintf(line, sizeof line, "Sentinel error %.3s", table.name);
      EventLog(line);
      ++wrong;
    }
  }
  return wrong;
}

int32_t CheckMessageTables() {
  // The tables are constant data: once they passed, they pass on every
  // later request, and a check that passes logs nothing.  A failing check
  // is run (and logged) again each time, as before.
  static bool passed = false;
  if (passed) return 0;
  const int32_t wrong = CheckMessageTableEnds(MessageTables, kMessageTableCount);
  passed = wrong == 0;
  return wrong;
}

namespace {

void Raise(int32_t* counters, int32_t first, int32_t last) {
  for (int32_t i = first; i <= last; ++i) counters[i] += 1;
}

}  // namespace

void FillTestCounters() {
  PersonRecord& applicant = PersonSlots[0];
  switch (DiagnosticMode) {
    case 1: Raise(applicant.ErrorCounters, 0, 31); break;
    case 2: Raise(applicant.ErrorCounters, 32, kDmeRows); break;
    case 3: Raise(applicant.WarningCounters, 0, 27); break;
    case 4: Raise(applicant.WarningCounters, 28, 55); break;
    case 5: Raise(applicant.WarningCounters, 56, 83); break;
    case 6: Raise(applicant.WarningCounters, 84, kDmwRows); break;
    case 7: Raise(applicant.EfileReasons[0], 0, 40); break;
    case 8: Raise(applicant.EfileReasons[0], 41, 82); break;
    case 9: Raise(applicant.EfileReasons[0], 83, 124); break;
    case 10: Raise(applicant.EfileReasons[0], 125, kDmfRows); break;
    case 11:
      Raise(applicant.NoteCounters, 0, kDmaRows);
      Raise(applicant.OptimizationCounters, 0, kDmoRows);
      break;
    default: break;
  }
}
