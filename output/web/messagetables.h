// The message tables of the web result pages and the diagnostic counters
// that switch their rows on.
//
// Every message the pages show is a row of one of five bilingual tables:
// DME blocking errors in the input, DMW warnings, DMF reasons why a return
// cannot be filed through NetFile, DMA notes and DMO optimisations.  The
// calculation and the input checks raise counter i of a person's (or a
// dependant's member block's) counter table, and the page writers list row
// i of the matching table for every counter that is not zero.  Counter i of
// a table always means row i of its message table.
//
// A table has its message rows (numbered from 0) and then an end row whose
// texts are the table's name and "_E" / "_F" ("DME_E", "DME_F"); each
// counter table has one counter more than its message rows, the last one
// lining up with the end row.  The texts are written in the message
// language of the web text writer (output/web/webtext.h).
#pragma once

#include <cstdint>

// One row: the English text, then the French one (Latin-1).
struct MessageRow {
  const char* text[2];
};

// Message rows of each table (the end row follows them).
inline constexpr int32_t kDmeRows = 64;
inline constexpr int32_t kDmwRows = 111;
inline constexpr int32_t kDmfRows = 166;
inline constexpr int32_t kDmaRows = 33;
inline constexpr int32_t kDmoRows = 40;

extern const MessageRow DME[kDmeRows + 1];
extern const MessageRow DMW[kDmwRows + 1];
extern const MessageRow DMF[kDmfRows + 1];
extern const MessageRow DMA[kDmaRows + 1];
extern const MessageRow DMO[kDmoRows + 1];

// The first counter from from to last (inclusive) that is not zero, or
// last + 1 when all are.  The page writers list the rows whose counters are
// set, and nearly all counters are zero: eight of them are tested at once
// (an OR of the eight, which the compiler does in a few vector steps)
// rather than one test and branch each.
inline int32_t NextSetCounter(const int32_t* counters, int32_t from, int32_t last) {
  int32_t i = from;
  for (; i + 8 <= last + 1; i += 8) {
    int32_t any = 0;
    for (int32_t k = 0; k < 8; ++k) any |= counters[i + k];
    if (any != 0) break;
  }
  for (; i <= last; ++i)
    if (counters[i] != 0) return i;
  return last + 1;
}

// The text of row in the engine's language ('F' French, else English).
const char* MessageText(const MessageRow& row);

// A table as CheckMessageTables sees it: its name ("DMA"), its rows and the
// number of its message rows (the index of its end row).
struct MessageTable {
  const char* name;
  const MessageRow* rows;
  int32_t messageRows;
};

// The five tables in the order they are checked: DMA, DME, DMF, DMW, DMO.
inline constexpr int32_t kMessageTableCount = 5;
extern const MessageTable MessageTables[kMessageTableCount];

// Compares the first five characters of the English text of each table's
// end row with the table's name and "_E"; logs "Sentinel error <name>" for
// each one that differs.  Returns the number of tables that differ.
int32_t CheckMessageTableEnds(const MessageTable* tables, int32_t count);

// CheckMessageTableEnds over the five tables; 0 when all are intact.  Called
// once per request at the start of the applicant's output phase.
int32_t CheckMessageTables();

// Test runs of the diagnostic pages: adds 1 to every counter of one range of
// the applicant (person slot 0), end rows included, chosen by
// DiagnosticMode: 1 and 2 the errors 0-31 and 32-64; 3 to 6 the warnings
// 0-27, 28-55, 56-83, 84-111; 7 to 10 the federal NetFile refusal reasons
// 0-40, 41-82, 83-124, 125-166; 11 every note and every optimisation.  Any
// other mode raises nothing.  Called at the start of the errors and
// warnings page when the setup stream marks a test transmission.
void FillTestCounters();
