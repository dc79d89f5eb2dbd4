/*
 * Writes the Quebec forms of an employment expenses pass and supplies the output helpers that both
 * forms share. One FormOut is built from the flags and channel, then handed to TP-59 and after it
 * to TP-78. Its methods test the writer and the mode themselves, so form code can call them
 * unconditionally: groups act only in print, TIA elements only in e-file, amounts and texts in
 * both.
 */
#include "statements/employment/quebecforms.h"

#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "common/dates.h"
#include "common/money.h"
#include "output/efile/x12segment.h"
#include "output/formwriter.h"
#include "person/personslots.h"

namespace queempl {

int64_t FormOut::Put(uint16_t field, int64_t amount) const {
  return w && amount != 0 ? w->PutAmount(field, amount) : 0;
}

int64_t FormOut::PutAlways(uint16_t field, int64_t amount) const { return w ? w->PutAmount(field, amount) : 0; }

int64_t FormOut::Pair(uint16_t first, uint16_t second, int64_t amount, bool always) const {
  if (!w || (amount == 0 && !always)) return 0;
  return w->PutAmountPair(first, second, amount);
}

void FormOut::Text(uint16_t field, const char* text, uint32_t length) const {
  if (!w || !text || text[0] == 0) return;
  w->PutText(field, text, length);
}

void FormOut::Mark(uint16_t field) const {
  if (w) w->PutMark(field);
}

void FormOut::Small(uint16_t field, int32_t value) const {
  if (w) w->PutInt(field, value);
}

void FormOut::Group(uint16_t group) const {
  if (w && print) w->BeginGroup(group);
}

void FormOut::End(uint16_t group) const {
  if (w && print) w->EndGroup(group);
}

void FormOut::Empty(uint16_t group) const {
  Group(group);
  End(group);
}

void FormOut::TiaNonZero(const char* code, int64_t value) const {
  if (w && efile) w->WriteTiaNonZero(code, value, nullptr);
}

void FormOut::TiaNumber(const char* code, int64_t value, const char* extra) const {
  if (w && efile) w->WriteTiaNumber(code, value, extra);
}

void FormOut::TiaText(const char* code, const char* text, uint32_t width) const {
  if (w && efile && text && text[0]) w->WriteTiaText(code, text, width);
}

bool FormOut::TiaClientText(const char* code, const char* text, size_t length, size_t width) const {
  if (!w || !efile || !text) return false;
  // The scan stops at the smaller of length and width, so the text needs no terminator within
  // them. For an all-blank text the search below gives npos, which wraps to 0 and erases
  // everything.
  std::string element(text, strnlen(text, length < width ? length : width));
  // A cut inside a sentence leaves no trailing blanks.
  element.erase(element.find_last_not_of(' ') + 1);
  // The composer blanks the same bytes; a text made only of them would go
  // out as an empty element.
  std::string guarded = element;
  // Only the copy is guarded, to test for blankness; the segment gets the unguarded element.
  GuardX12Element(guarded);
  if (guarded.find_first_not_of(' ') == std::string::npos) return false;
  const char* elements[] = {code, "", element.c_str()};
  return w->WriteSegment(kSegTIA, elements, 3) == 0;
}

bool FormOut::TiaClientDate(const char* code, const char* text, size_t length) const {
  constexpr size_t kDateLength = 10;
  // A length below 10 can never pass, and the copy below gives the date parser a terminated
  // string.
  if (!text || strnlen(text, length) != kDateLength) return false;
  const std::string date(text, kDateLength);
  if (!DateValue::FromText(date.c_str()).IsValid()) return false;
  return TiaClientText(code, FormatDateText(date.c_str(), kDateYyyyMmDd), kDateLength, kDateLength);
}

FormOut MakeFormOut(int flags, int channel) {
  FormOut out;
  out.ctx = CurrentRecord().clientCtx;
  out.w = out.ctx && out.ctx->writerSlot ? *out.ctx->writerSlot : nullptr;
  out.print = (flags & kEmplPrint) != 0;
  // Print wins when both flags are set.
  out.efile = !out.print && (flags & kEmplFile) != 0 && channel == 2;
  return out;
}

TiaPrefixScope::TiaPrefixScope(cFormWriter* w, char letter, bool active) : w_(w), text_{letter, 0}, active_(active && w) {
  // The writer keeps the address of text_, not the letter, so this object must stay alive and in
  // place while the prefix is in use.
  if (active_) previous_ = w_->SetState(reinterpret_cast<uintptr_t>(text_));
}

TiaPrefixScope::~TiaPrefixScope() {
  if (active_) w_->SetState(previous_ ? previous_ : reinterpret_cast<uintptr_t>(""));
}

int64_t NetCategory(const EmplExpenseWork& w, int c) {
  if (c < 0 || c >= kEmplCategoryCount) return 0;
  return PositiveDiff(w.categoryTotals[c], w.categoryPersonal[c]);
}

// Federal Half divides integers instead, so 101 gives 50 there.
int64_t HalfRounded(int64_t x) { return ApplyRate(x, 0.5); }

}  // namespace queempl

// TP-59, then TP-78, in the Quebec pass of an instance.
void WriteQuebecEmplForms(const EmplExpenseWork& w, int flags, int channel, int* tp78KindSixPages) {
  if (w.jurisdiction != 1 || w.kind == 5 || (flags & (kEmplPrint | kEmplFile | kEmplLineDetail)) == 0) return;
  const queempl::FormOut out = queempl::MakeFormOut(flags, channel);
  // Line detail alone, or filing on a channel other than 2, passes the flag test above but ends
  // here.
  if (!out.w || (!out.print && !out.efile)) return;
  queempl::WriteTp59(w, out);
  queempl::WriteTp78(w, out, tp78KindSixPages);
}
