// Readers of a statement's section instance shared by the statement steps.
// A search from the section start for a code the section is known to lack
// is left out while the document stands where such a search leaves it, and
// a walk over a code's entries may give again what the same walk found on
// the section before (sectionreads.cpp says why both are exact).
#pragma once

#include <cstddef>
#include <cstdint>

#include "clientdata/clientdoc.h"

// Tests turn off leaving out the searches stmtread::First knows to change
// nothing, to compare the outcomes without it.
extern bool LeaveOutAbsentSearches;

// Readers of the statement's section instance shared by the statement steps.
namespace stmtread {
// The first entry of code in the current section; false when none.  The
// search is FindField(code, kFindRestart | kFindInSection), left out when it
// is known to change nothing (a code the section lacks, searched while the
// document stands where such a search leaves it; sectionreads.cpp).
inline bool First(cClientDocBase* doc, uint16_t code);
// Whether First(doc, code) would leave its search out: it would find nothing
// and change nothing.
inline bool LeavesOut(cClientDoc* doc, uint16_t code);
// FindField(code, mode), by First for a search from the section start.
inline bool Find(cClientDocBase* doc, uint16_t code, int32_t mode);
// Whether the current section has an entry of code.
bool Has(cClientDocBase* doc, uint16_t code);
// The sum of the amounts of the entries of code whose companion code is
// companion; *found tells whether there was one.
int64_t SumWithCode(cClientDocBase* doc, uint16_t code, int32_t companion, bool* found);
}  // namespace stmtread

namespace stmtread {
// The codes that searches from the start of a section instance found absent
// (0: an empty slot), for the document of generation generation (0: none),
// and where those searches left the cursor.  The codes are an open-addressed
// set (each from its slot on to the first empty one), so that two codes of
// one slot are both kept: a statement reads a few dozen codes its section
// lacks, pass after pass, and a code pushed out by another would be
// searched again each time.
struct AbsentCodes {
  static constexpr size_t kCodes = 256;
  // At most this many are kept, so that every look-up meets an empty slot.
  static constexpr uint32_t kMostHeld = 192;
  uint64_t generation;
  uint32_t sectionStart;
  uint32_t endCursor;
  uint32_t held;  // codes kept
  uint16_t codes[kCodes];
};
inline size_t AbsentSlot(uint16_t code) { return (code ^ (code >> 8)) & (AbsentCodes::kCodes - 1); }
// Whether a holds code (never code 0).
inline bool HoldsAbsent(const AbsentCodes& a, uint16_t code) {
  if (code == 0) return false;
  for (size_t i = AbsentSlot(code);; i = (i + 1) & (AbsentCodes::kCodes - 1)) {
    if (a.codes[i] == code) return true;
    if (a.codes[i] == 0) return false;
  }
}
// The entry of the section searched last (never null).
extern AbsentCodes* LastAbsent;
// Whether the document's current item is as a search that finds nothing
// leaves it.  Nothing writes into the current item but the document's
// reads, and every read gives it an item's code, so a clear code tells a
// clear item.
inline bool CurrentItemClear(const cClientDoc* doc) {
  const FieldValue& v = doc->PeekCurrentItem();
  return v.code == 0 && v.valueLength == 0;
}
// Whether a search for code, absent from a's section, would change nothing:
// the document is still where such a search leaves it.
inline bool LeftOut(const AbsentCodes& a, cClientDoc* doc, uint16_t code) {
  if (doc->Cursor() != a.endCursor || doc->GroupMark() != -1 || !HoldsAbsent(a, code)) return false;
  return CurrentItemClear(doc);
}
// The search of First, left out as it says; notes a code it finds absent.
bool Search(cClientDoc* doc, uint16_t code);
// Whether code is known absent from the section instance the document
// stands in (false while leaving out is off).
bool KnownAbsent(cClientDoc* doc, uint16_t code);

// ---- Kept walks (sectionreads.cpp) ----
// The entries a walk over every entry of a code of a section instance found
// (FindField from the section start, then on to the first search that finds
// none), kept for the next walks of the same code there.
struct KeptEntries {
  static constexpr int kMost = 4;
  uint64_t generation;  // the document's; 0: none
  uint32_t sectionStart;
  uint16_t code;
  bool quebec;  // the document's Quebec mode
  int count;    // 1 to kMost
  FieldValue items[kMost];
};
// The entries kept for a walk of code that may be given instead of made
// (null: the caller walks): what a walk of code made on the section found,
// while the document stands where that walk leaves it.  Giving them leaves
// the document as the walk would, the last item position aside (read only
// right after a search that found an item).
const KeptEntries* KeptWalk(cClientDoc* doc, uint16_t code);
// The place to keep the entries of the walk of code about to be made (null:
// none), and the end of that walk, which found found entries.
KeptEntries* WalkToKeep(cClientDoc* doc, uint16_t code);
void WalkMade(KeptEntries* keep, cClientDoc* doc, int found);
}  // namespace stmtread

inline bool stmtread::LeavesOut(cClientDoc* doc, uint16_t code) {
  const AbsentCodes& a = *LastAbsent;
  // The section searched last, as the searches mostly are.
  return LeaveOutAbsentSearches && a.generation == doc->Generation() && a.sectionStart == doc->SectionStart() &&
         LeftOut(a, doc, code);
}

inline bool stmtread::First(cClientDocBase* base, uint16_t code) {
  cClientDoc* doc = static_cast<cClientDoc*>(base);  // the only kind of document
  if (LeavesOut(doc, code)) return false;
  return Search(doc, code);
}

inline bool stmtread::Find(cClientDocBase* doc, uint16_t code, int32_t mode) {
  return mode == (kFindRestart | kFindInSection) ? First(doc, code) : doc->FindField(code, mode);
}
