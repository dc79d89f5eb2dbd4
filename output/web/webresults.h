// The results analysis page of a person (file id 1010, under the person's
// member number) and the web results store behind it.
//
// The page's summary is not written line by line here: the page routines
// of the T1 General and federal schedule 1 (and of the Quebec return) run
// in web output mode, where the amount writers hand each amount to
// SaveWebAmount, which keeps it in the store (CWebRes); the store then
// becomes the summary's lines, one per form field, with a link to the note,
// warning or optimisation that explains the amount.  The analysis part
// lists the optimisations and notes of the person and ends with the time of
// the calculation.
#pragma once

#include <cstdint>

// ---- The web results store ----

// Writer flags the store reads besides the column (kFlagSecondAmount); the
// others belong to the page writers.  The message index of an amount linked
// to no particular row is kNoWebIndex (output/pagewriter.h).
inline constexpr uint32_t kWebFlagNote = 0x1000;          // linked to note (DMA row) index
inline constexpr uint32_t kWebFlagOptimization = 0x2000;  // linked to optimisation (DMO row) index
inline constexpr uint32_t kWebFlagWarning = 0x4000;       // linked to warning (DMW row) index

class CWebRes {
 public:
  static constexpr int32_t kEntries = 200;

  // One form field: column 0 the person's amount, column 1 the other
  // spouse's; per column the writer's flags, the message index and the
  // argument of the linked note or optimisation (null for none).
  struct Entry {
    int64_t amount[2];
    uint32_t field;
    uint32_t flags[2];
    uint32_t index[2];
    const char* argument[2];
  };

  // No entry in use.  An entry SaveData takes starts with both amounts
  // empty (the empty-amount marker) and everything else 0.
  void Clear();

  // Keeps amount in the column that bit 15 of flags chooses, in the entry of
  // field (a new entry, in first-write order, for a field not seen yet); a
  // second write to the same column replaces the first.  Flags 0x1000 take
  // the current person's note argument of index as the column's argument,
  // else 0x2000 its optimisation argument.  With all 200 entries in use a
  // new field is logged as "Overflow in CWebRes::SaveData" and not kept.
  void SaveData(uint32_t field, int64_t amount, uint32_t flags, uint32_t index);

  uint32_t Count() const { return count_; }
  const Entry& At(uint32_t i) const { return entries_[i]; }

 private:
  // Where each field's entry is, so that a write finds it without walking
  // the entries: a place per hash of the field (probing on to the next
  // place), holding the entry number plus 1, 0 for a free place.  Filled
  // to at most 200 of 512 places.
  static constexpr uint32_t kIndexSize = 512;
  static_assert(kEntries < 256, "an entry number plus 1 fits a byte");
  static uint32_t IndexPlace(uint32_t field) { return (field * 0x9E3779B1u) >> 23; }

  Entry entries_[kEntries];
  uint32_t count_ = 0;
  uint8_t index_[kIndexSize] = {};
};

// The store while a results analysis page is being written; null otherwise.
extern CWebRes* CurWebRes;

// Keeps amount under field in the store when one exists (flags 0x8000: the
// second column; index kNoWebIndex when the writer has none); returns the
// amount.  The amount writers call it in output modes 2 and 5.
int64_t SaveWebAmount(uint16_t field, int64_t amount, uint32_t flags, uint32_t index);

// ---- The page routines that fill the store ----

// The form subsystems set these to their page routines (called with the
// flag value 2, web output); a routine left null sends nothing, and the
// summary then holds only what the others sent.
using WebPageRoutine = void (*)(int32_t flags);
struct WebSummaryRoutines {
  WebPageRoutine t1General;        // T1 General
  WebPageRoutine fedSchedule1;     // federal schedule 1
  WebPageRoutine queReturnDetail;  // Quebec return
};
extern WebSummaryRoutines WebSummaryPages;

// ---- The page ----

// Writes and stores the results analysis page of the current person:
// summary switches the federal (and, for a Quebec filer, the Quebec)
// summary on, analysis the optimisations, notes and footer.  A couple's
// page shows both spouses side by side unless the spouse files no return
// for an estimated income.  Also raises the person's NetFile status notes.
// Nothing is written, stored or raised when no output slot can be had
// ("Cannot open webresanal  buffer" is logged).  Leaves output mode 0.
void OutputWebResAnal(int32_t summary, int32_t analysis);

// One summary line of store entry e, written for member m.
void WriteResultLine(uint32_t member, int32_t entry);

// The plain title of an amount link, from message: tags dropped, an
// apostrophe as "&#39;", "%s" as argument (escaped, as it is client text),
// up to the first "~"; at most capacity characters of message are read.
// The title is written into title (capacity bytes, NUL included) and cut
// at a whole piece when it would not fit; returns false when cut.
bool MakeTitleText(const char* message, char* title, int32_t capacity, const char* argument);

// "~K101~I<block>~D<text>~/K" at the analysis level, for member.
void WriteKeyedText(const char* text, int32_t block, uint32_t member);

// The optimisations (notes) of person slot person as one member table in
// its keyed block, raising *block; nothing when none is set.
void WriteOptimizationList(int32_t person, int32_t* block);
void WriteNotesList(int32_t person, int32_t* block);
