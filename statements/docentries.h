// Walks over the entries of one client-data variable of the statement on
// which the person's document stands, and writes a statement's lines
// through the person's form writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "output/formwriter.h"
#include "statements/sectionreads.h"

// Calls take(item) for every entry of code in the current section.
template <class Take>
void ForEachEntry(cClientDoc* doc, uint16_t code, Take take) {
  if (!doc) return;
  for (bool found = stmtread::First(doc, code); found;
       found = doc->FindField(code, kFindNext | kFindInSection))
    take(*doc->CurrentItem());
}

// ForEachEntry for a take that reads nothing of the document but the item
// it is given: a walk made before on the section gives its entries again
// without searching (stmtread::KeptWalk).
template <class Take>
void ForEachKeptEntry(cClientDoc* doc, uint16_t code, Take take) {
  if (!doc) return;
  // A walk whose first search First leaves out finds nothing and changes
  // nothing: neither a walk to give again nor one to keep (keeping it would
  // push a kept walk of another code out of its place).
  if (stmtread::LeavesOut(doc, code)) return;
  if (const stmtread::KeptEntries* kept = stmtread::KeptWalk(doc, code)) {
    for (int i = 0; i < kept->count; ++i) take(kept->items[i]);
    return;
  }
  stmtread::KeptEntries* keep = stmtread::WalkToKeep(doc, code);
  int found = 0;
  for (bool any = stmtread::First(doc, code); any; any = doc->FindField(code, kFindNext | kFindInSection)) {
    const FieldValue& item = *doc->CurrentItem();
    if (keep && found < stmtread::KeptEntries::kMost) keep->items[found] = item;
    ++found;
    take(item);
  }
  if (keep) stmtread::WalkMade(keep, doc, found);
}

// The same for the entries of code inside the group just opened.
template <class Take>
void ForEachGroupEntry(cClientDoc* doc, uint16_t code, Take take) {
  for (bool found = doc->FindField(code, kFindRestart | kFindInGroup); found;
       found = doc->FindField(code, kFindNext | kFindInGroup))
    take(*doc->CurrentItem());
}

// The person's document and form writer of a statement set; null when the
// set has none.
inline cClientDoc* DocumentOf(cStatementSet* set) { return set && set->context ? set->context->document : nullptr; }
inline cFormWriter* WriterOf(cStatementSet* set) {
  return set && set->context && set->context->writerSlot ? *set->context->writerSlot : nullptr;
}

// True when the entry's value or its coded companion holds the description
// mark (the byte 0xF1 after the code, two blanks and then the text).
inline bool HasDescriptionMark(const FieldValue& f) {
  const auto holds = [](const char* text, uint32_t length) {
    return text && length != 0 && std::memchr(text, 0xF1, length) != nullptr;
  };
  return holds(f.value, f.valueLength) || holds(f.companion, f.companionLength);
}

// The description an entry carries: the text after its description mark
// (the label the field reader found there), or, for an entry written
// without the mark, the note attached to it; empty when neither.
inline std::string DescriptionOf(const FieldValue& f) {
  if (f.label && f.label[0] != '\0') return f.label;
  if (HasDescriptionMark(f)) return std::string();
  return f.note && f.noteLength ? std::string(f.note, strnlen(f.note, f.noteLength)) : std::string();
}

// The writer's operations, each doing nothing without a writer.  Put writes
// a non-zero amount only; the amount writers return what was written.
struct StatementOut {
  cFormWriter* w;
  int64_t Put(uint16_t field, int64_t amount) const { return w && amount != 0 ? w->PutAmount(field, amount) : 0; }
  int64_t PutAlways(uint16_t field, int64_t amount) const { return w ? w->PutAmount(field, amount) : 0; }
  int64_t Pair(uint16_t first, uint16_t second, int64_t amount) const {
    return w && amount != 0 ? w->PutAmountPair(first, second, amount) : 0;
  }
  uint32_t Text(uint16_t field, const std::string& text) const {
    return w && !text.empty() ? w->PutText(field, text.c_str(), static_cast<uint32_t>(text.size())) : 0;
  }
  void Code(uint16_t field, const char* code) const {
    if (w) w->PutCode(field, code);
  }
  void Coded(uint16_t field, uint16_t list, uint16_t code) const {
    if (w) w->PutCoded(field, list, code);
  }
  // An entry's description, or the code "98" when the description writes
  // nothing.
  void DescriptionOr98(uint16_t field, const FieldValue& f) const {
    if (Text(field, DescriptionOf(f)) == 0) Code(field, "98");
  }
  // An e-file description: the element code, then the text cut to
  // maximum - 1 characters (the writer's size counts the terminator), its
  // special characters blanked and the element guarded by the X12 writer;
  // false when nothing was written.
  bool Description(const char* code, const std::string& text, uint32_t maximum) const {
    if (!w || text.empty() || maximum < 2) return false;
    return w->WriteTiaText(code, text.c_str(), maximum);
  }
  void BeginGroup(uint32_t group) const {
    if (w) w->BeginGroup(group);
  }
  void EndGroup(uint32_t group) const {
    if (w) w->EndGroup(group);
  }
};
