// The net income of one statement in one pass: capital cost allowance,
// income, inventory adjustments, expenses, the person's share, partnership
// amounts, the work space in the home and the net income, in that order.
#pragma once

#include <cstdint>

#include "clientdata/clientdoc.h"
#include "clientdata/statementdata.h"

class cClientDocBase;
class cStatementSet;

// Works out the figures of pass f.pass of the statement on which the
// person's document stands: reads the view, type, share, marks, days and
// dates that f holds and the kind flags and own-use share of set->work, and
// fills the net income figures of f.  After pass 0 it keeps in f what pass
// 1 reuses (the net income, the work-space claim and the optional net
// income excess).  In pass 1 it takes the inventory adjustment of a first
// variant farming statement off the person's balance (results 274 in the
// federal view, 275 in the Quebec view).
void CalcStatementNetIncome(cStatementSet* set, StatementFigures& f);

// The income and expense steps of the net income.  They are the statement
// income and expense routines; tests may point them elsewhere.
using StatementIncomeStep = void (*)(cStatementSet* set, uint32_t output, int64_t* gross, int64_t* profit,
                                     const CcaTotals* totals);
using StatementExpenseStep = void (*)(cStatementSet* set, uint32_t output, int64_t* total, int64_t* accumulator,
                                      int64_t* rentalBusinessPart, int64_t vehicle, const CcaTotals* totals,
                                      int64_t labour, int64_t labourPersonal, int64_t j1, int64_t j2,
                                      int64_t* quebecTotal, int64_t gross, const DateValue* start,
                                      const DateValue* end, bool scheduleOnly, int64_t* meals);
extern StatementIncomeStep StatementIncomeHook;
extern StatementExpenseStep StatementExpenseHook;

// Tests turn off leaving out the searches stmtread::First knows to change
// nothing, to compare the outcomes without it.
extern bool LeaveOutAbsentSearches;

// Readers of the statement's section instance shared by the statement steps.
namespace stmtread {
// The first entry of code in the current section; false when none.  The
// search is FindField(code, kFindRestart | kFindInSection), left out when it
// is known to change nothing (a code the section lacks, searched while the
// document stands where such a search leaves it; netincome.cpp).
inline bool First(cClientDocBase* doc, uint16_t code);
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
// and where those searches left the cursor.
struct AbsentCodes {
  static constexpr size_t kCodes = 128;  // direct-mapped by code
  uint64_t generation;
  uint32_t sectionStart;
  uint32_t endCursor;
  uint16_t codes[kCodes];
};
inline size_t AbsentSlot(uint16_t code) { return (code ^ (code >> 7)) & (AbsentCodes::kCodes - 1); }
// The entry of the section searched last (never null).
extern AbsentCodes* LastAbsent;
// Whether the document's current item is as a search that finds nothing
// leaves it.  Nothing writes into the current item but the document's
// reads, and every read gives it an item's code, so a clear code tells a
// clear item.
inline bool CurrentItemClear(cClientDoc* doc) {
  const FieldValue* v = doc->CurrentItem();
  return v->code == 0 && v->valueLength == 0;
}
// Whether a search for code, absent from a's section, would change nothing:
// the document is still where such a search leaves it.
inline bool LeftOut(const AbsentCodes& a, cClientDoc* doc, uint16_t code) {
  if (code == 0 || a.codes[AbsentSlot(code)] != code || doc->Cursor() != a.endCursor || doc->GroupMark() != -1)
    return false;
  return CurrentItemClear(doc);
}
// The search of First, left out as it says; notes a code it finds absent.
bool Search(cClientDoc* doc, uint16_t code);
// Whether code is known absent from the section instance the document
// stands in (false while leaving out is off).
bool KnownAbsent(cClientDoc* doc, uint16_t code);

// ---- Kept walks (netincome.cpp) ----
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

inline bool stmtread::First(cClientDocBase* base, uint16_t code) {
  cClientDoc* doc = static_cast<cClientDoc*>(base);  // the only kind of document
  const AbsentCodes& a = *LastAbsent;
  // The section searched last, as the searches mostly are.
  if (LeaveOutAbsentSearches && a.generation == doc->Generation() && a.sectionStart == doc->SectionStart() &&
      LeftOut(a, doc, code))
    return false;
  return Search(doc, code);
}

inline bool stmtread::Find(cClientDocBase* doc, uint16_t code, int32_t mode) {
  return mode == (kFindRestart | kFindInSection) ? First(doc, code) : doc->FindField(code, mode);
}
