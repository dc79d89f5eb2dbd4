// Reading the capital cost allowance records of the client document: a
// frame that gives the caller its document position back on every way out,
// and the fields of one record's group.
#pragma once

#include <cstdint>

#include "clientdata/clientdoc.h"

// Pushes a document frame for the time of a scope and pops it at the end,
// only when the push succeeded (the caller's own frame is never removed).
class CcaDocumentFrame {
 public:
  explicit CcaDocumentFrame(cClientDoc* doc) : doc_(doc), held_(doc && doc->PushFrame()) {}
  ~CcaDocumentFrame() {
    if (held_) doc_->PopFrame();
  }
  CcaDocumentFrame(const CcaDocumentFrame&) = delete;
  CcaDocumentFrame& operator=(const CcaDocumentFrame&) = delete;
  bool Held() const { return held_; }

 private:
  cClientDoc* doc_;
  bool held_;
};

// The fields of the group of one class record.  Made right after the
// record's marker was found (the group follows it), or with inside set when
// the caller already stands in the group.  Every field absent without a group.
class CcaGroupReader {
 public:
  explicit CcaGroupReader(cClientDoc* doc, bool inside = false)
      : doc_(doc), present_(inside ? doc->GroupMark() >= 0 : doc->IsGroupStart()) {}

  bool Present() const { return present_; }

  // The first item of code in the group, or null.  The item stays valid
  // until the next look-up.
  const FieldValue* Find(uint16_t code) {
    return present_ && doc_->FindField(code, kFindRestart | kFindInGroup) ? doc_->CurrentItem() : nullptr;
  }

  // Calls each(item) for every item of code in the group.
  template <typename F>
  void Each(uint16_t code, F each) {
    if (!present_) return;
    for (int32_t mode = kFindRestart | kFindInGroup; doc_->FindField(code, mode); mode = kFindNext | kFindInGroup)
      each(*doc_->CurrentItem());
  }

  // The sum of the amounts of every item of code.
  int64_t Sum(uint16_t code) {
    int64_t sum = 0;
    Each(code, [&](const FieldValue& f) { sum += f.amount; });
    return sum;
  }

  int64_t Amount(uint16_t code, int64_t absent) {
    const FieldValue* f = Find(code);
    return f ? f->amount : absent;
  }
  // Both values of code: the first (federal) and the second (Quebec) one,
  // read in the document's Quebec view; false when code is absent.
  bool AmountPair(uint16_t code, int64_t (&values)[2]) {
    const bool previous = doc_->SetQuebecMode(false);
    const FieldValue* f = Find(code);
    if (f) {
      values[0] = f->amount;
      doc_->SetQuebecMode(true);
      f = Find(code);
      values[1] = f ? f->amount : values[0];
    }
    doc_->SetQuebecMode(previous);
    return f != nullptr;
  }
  int32_t Integer(uint16_t code, int32_t absent) {
    const FieldValue* f = Find(code);
    return f ? f->integer : absent;
  }

  // The value text of code (to the NUL ending it, in the document), or "".
  const char* Text(uint16_t code) {
    const FieldValue* f = Find(code);
    return f && f->value ? f->value : "";
  }

  // The class factor: CCA-Factor limited to 0 to 1, 1 when absent.
  double Factor() {
    const FieldValue* f = Find(kFactorField);
    if (!f) return 1.0;
    return f->number > 1.0 ? 1.0 : f->number > 0.0 ? f->number : 0.0;
  }

 private:
  static constexpr uint16_t kFactorField = 13574;  // CCA-Factor
  cClientDoc* doc_;
  bool present_;
};
