// The Quebec employment expenses forms of one Quebec pass: TP-59 (page
// "A34", TIA elements under the prefix "X") and TP-78 (page "AA4", TIA
// elements under the prefix "Q"), and what the two writers share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "statements/employment/emplexpenses.h"

class cFormWriter;
class cClientCtx;

namespace queempl {

// The forms' TIA code prefixes.
inline constexpr char kTp59Prefix = 'X';
inline constexpr char kTp78Prefix = 'Q';

// Widths of the client texts filed as TIA segments.
inline constexpr size_t kTiaClientTextWidth = 30;

// How one call writes: the person's context writer, and whether it writes
// the print page or the e-file elements (never both).
struct FormOut {
  cClientCtx* ctx = nullptr;
  cFormWriter* w = nullptr;
  bool print = false;
  bool efile = false;

  // An amount that is not 0 (print and e-file).
  int64_t Put(uint16_t field, int64_t amount) const;
  // An amount, 0 included.
  int64_t PutAlways(uint16_t field, int64_t amount) const;
  // One amount under two fields (the e-file writer uses the first); nothing
  // for 0 unless always.
  int64_t Pair(uint16_t first, uint16_t second, int64_t amount, bool always = false) const;
  void Text(uint16_t field, const char* text, uint32_t length = 0) const;
  void Mark(uint16_t field) const;
  void Small(uint16_t field, int32_t value) const;
  void Group(uint16_t group) const;  // print only: begins a group
  void End(uint16_t group) const;    // print only: ends the group
  void Empty(uint16_t group) const;  // print only: an empty group
  // TIA elements of the e-file form (behind the current prefix).
  void TiaNonZero(const char* code, int64_t value) const;
  void TiaNumber(const char* code, int64_t value, const char* extra) const;
  void TiaText(const char* code, const char* text, uint32_t width) const;
  // The segment TIA of code (written as given, no prefix), an empty element
  // and a client text: cut to width and put through the composer's element
  // guard; nothing for a text that is empty or blank once guarded.
  bool TiaClientText(const char* code, const char* text, size_t length, size_t width) const;
  // The same for a dd-mm-yyyy date re-laid as yyyymmdd; nothing unless the
  // text is a valid date.
  bool TiaClientDate(const char* code, const char* text, size_t length) const;
};

// The writer of the call: the current person's context writer.  print for
// kEmplPrint, else efile for kEmplFile with channel 2.
FormOut MakeFormOut(int flags, int channel);

// Sets the writer's TIA code prefix for the life of the scope and puts the
// one before back on every way out.  Does nothing unless active.
class TiaPrefixScope {
 public:
  TiaPrefixScope(cFormWriter* w, char letter, bool active);
  ~TiaPrefixScope();
  TiaPrefixScope(const TiaPrefixScope&) = delete;
  TiaPrefixScope& operator=(const TiaPrefixScope&) = delete;

 private:
  cFormWriter* w_;
  char text_[2];
  uintptr_t previous_ = 0;
  bool active_;
};

// The net amount of category c in the pass: its total less its personal
// part, not below 0 (0 outside the categories).
int64_t NetCategory(const EmplExpenseWork& w, int c);
// half(x): x x 0.5 rounded.
int64_t HalfRounded(int64_t x);

// TP-59 of the pass (page "A34" or the "X" elements).
void WriteTp59(const EmplExpenseWork& w, const FormOut& out);
// TP-78 of the pass where the kind asks for it (pages "AA4" or the "Q"
// elements); counts the kind-6 pages in *tp78KindSixPages.
void WriteTp78(const EmplExpenseWork& w, const FormOut& out, int* tp78KindSixPages);

}  // namespace queempl
