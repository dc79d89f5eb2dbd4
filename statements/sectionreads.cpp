// Readers of a statement's section instance shared by the statement steps,
// with the searches they leave out and the walks they give again.
#include "statements/sectionreads.h"

#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"

namespace {

// ---- Searches that change nothing ----
// A search from the start of the section the document stands in that finds
// nothing leaves the document in one state whatever code it looked for: the
// cursor just past the section's end (or at the stream's end, where the
// section has none), no group mark and the current item clear; it reads no
// item on the way (the stream index tells it that the section holds no item
// of the code) and leaves the last item position alone.  It also sets the
// shared occurrence counter to 0, which only numbers the items that the next
// searches of a walk find (FieldValue::occurrence), a number nothing reads.
// So while the document is in that state, a search for a code the section
// is known to lack would change nothing that is read, and it is left out.
// The statement steps make many such searches in a row, for the many codes
// a statement may have and few have.  What the searches found absent is
// kept by the document's generation (its stream never changes under it) and
// the section start, with the cursor such a search leaves.  Where the
// document stands so but for a current item that is not clear (after a read
// of the section to its end), such a search would only clear the item: the
// item is cleared instead of searching.  (What differs is the document's note
// that its item is clear, which only spares a clear of a clear item.)
constexpr size_t kAbsentSections = 8;  // direct-mapped by section start
stmtread::AbsentCodes Absent[kAbsentSections];
// Answers for no document (generation 0): the searches made while leaving
// out is off.
stmtread::AbsentCodes NoAbsent{};

stmtread::AbsentCodes& AbsentOf(uint32_t sectionStart) {
  return Absent[((sectionStart * 2654435761u) >> 29) & (kAbsentSections - 1)];
}

// Makes a the entry of the section at start of doc, with no codes.
void StartAbsent(stmtread::AbsentCodes& a, const cClientDoc* doc, uint32_t start) {
  a.generation = doc->Generation();
  a.sectionStart = start;
  a.held = 0;
  for (uint16_t& c : a.codes) c = 0;
}

// Adds code (not 0) to a, unless a holds it or is full (the code is then
// searched again, as any code a does not hold).
void AddAbsent(stmtread::AbsentCodes& a, uint16_t code) {
  constexpr size_t kMask = stmtread::AbsentCodes::kCodes - 1;
  size_t i = stmtread::AbsentSlot(code);
  for (; a.codes[i] != 0; i = (i + 1) & kMask)
    if (a.codes[i] == code) return;
  if (a.held == stmtread::AbsentCodes::kMostHeld) return;
  a.codes[i] = code;
  ++a.held;
}

}  // namespace

bool LeaveOutAbsentSearches = true;

namespace stmtread {

AbsentCodes* LastAbsent = &NoAbsent;

bool Search(cClientDoc* doc, uint16_t code) {
  constexpr int32_t kMode = kFindRestart | kFindInSection;
  if (!LeaveOutAbsentSearches || code == 0) {
    LastAbsent = &NoAbsent;
    return doc->FindField(code, kMode);
  }
  const uint32_t start = doc->SectionStart();
  AbsentCodes& a = AbsentOf(start);
  LastAbsent = &a;
  const bool known = a.generation == doc->Generation() && a.sectionStart == start;
  if (known && doc->Cursor() == a.endCursor && doc->GroupMark() == -1 && HoldsAbsent(a, code)) {
    // The search would find nothing and only clear the current item (the
    // document stands where such a search leaves it but for the item, as
    // after reading a section to its end): the item is cleared instead.
    if (!CurrentItemClear(doc)) ClearFieldValue(*doc->CurrentItem());
    return false;
  }
  const bool found = doc->FindField(code, kMode);
  if (!found) {
    if (!known) StartAbsent(a, doc, start);
    a.endCursor = doc->Cursor();
    AddAbsent(a, code);
  }
  return found;
}

bool KnownAbsent(cClientDoc* doc, uint16_t code) {
  if (!LeaveOutAbsentSearches || code == 0) return false;
  const uint32_t start = doc->SectionStart();
  const AbsentCodes& a = AbsentOf(start);
  return a.generation == doc->Generation() && a.sectionStart == start && HoldsAbsent(a, code);
}

// ---- Kept walks ----
// A walk over the entries of a code (a search from the section start, then
// on until a search finds none) that finds some leaves the document in one
// state whatever stood before: the state a search of the section that finds
// nothing leaves (see above), but for the last item position, which it sets
// to its last entry, the occurrence counter, and the dictionary entry its
// last decoding looked up, that of the code.  Each entry it finds is read
// afresh (the read clears the item first) in the document's Quebec mode.  So
// while the document stands in that state, the entries a walk of the same
// code found on the section before may be given again without searching.
// The last item position is read only right after a search that found an
// item, and the dictionary entry is looked up as the walk would.  What the
// walks found is kept by the document's generation, the section start, the
// Quebec mode and the code, up to KeptEntries::kMost entries.
namespace {

constexpr size_t kKeptWalks = 16;  // direct-mapped by code and section start
KeptEntries KeptWalks[kKeptWalks];

KeptEntries& WalkSlot(uint32_t sectionStart, uint16_t code) {
  return KeptWalks[((sectionStart * 2654435761u) >> 24 ^ code) & (kKeptWalks - 1)];
}

}  // namespace

const KeptEntries* KeptWalk(cClientDoc* doc, uint16_t code) {
  if (!LeaveOutAbsentSearches) return nullptr;
  const uint32_t start = doc->SectionStart();
  const KeptEntries& e = WalkSlot(start, code);
  if (e.generation != doc->Generation() || e.sectionStart != start || e.code != code) return nullptr;
  const AbsentCodes& a = AbsentOf(start);
  if (a.generation != doc->Generation() || a.sectionStart != start || doc->Cursor() != a.endCursor ||
      doc->GroupMark() != -1 || e.quebec != doc->QuebecMode())
    return nullptr;
  if (!CurrentItemClear(doc)) return nullptr;
  DictCache.GetType(code);  // the walk's last decoding looked the code up
  return &e;
}

KeptEntries* WalkToKeep(cClientDoc* doc, uint16_t code) {
  if (!LeaveOutAbsentSearches || code == 0) return nullptr;
  KeptEntries& e = WalkSlot(doc->SectionStart(), code);
  e.generation = 0;
  e.code = code;
  return &e;
}

void WalkMade(KeptEntries* keep, cClientDoc* doc, int found) {
  if (found < 1 || found > KeptEntries::kMost) return;
  // Where the walk's last search left the cursor is where a search of the
  // section that finds nothing leaves it.
  const uint32_t start = doc->SectionStart();
  AbsentCodes& a = AbsentOf(start);
  if (a.generation != doc->Generation() || a.sectionStart != start) StartAbsent(a, doc, start);
  a.endCursor = doc->Cursor();
  keep->generation = doc->Generation();
  keep->sectionStart = start;
  keep->quebec = doc->QuebecMode();
  keep->count = found;
}

bool Has(cClientDocBase* doc, uint16_t code) { return First(doc, code); }

int64_t SumWithCode(cClientDocBase* doc, uint16_t code, int32_t companion, bool* found) {
  int64_t sum = 0;
  bool any = false;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, code, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice != companion) continue;
    sum += v->amount;
    any = true;
  }
  if (found) *found = any;
  return sum;
}

}  // namespace stmtread
