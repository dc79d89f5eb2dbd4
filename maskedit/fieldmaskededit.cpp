#include "maskedit/fieldmaskededit.h"

#include <algorithm>
#include <climits>

LocaleSeparators ZkFieldMaskedEdit::s_localeSeparators = LocaleSeparators::Read();

const CRuntimeClass ZkFieldMaskedEdit::classZkFieldMaskedEdit = {"ZkFieldMaskedEdit", sizeof(ZkFieldMaskedEdit), 0xFFFF,
                                                                 &ZkMaskedEdit::classZkMaskedEdit};
const CRuntimeClass* ZkFieldMaskedEdit::GetRuntimeClass() const { return &classZkFieldMaskedEdit; }

namespace {
const MessageMapEntry kEntries[] = {
    {WM_CUT, &ZkFieldMaskedEdit::CutMessage},     {WM_COPY, &ZkFieldMaskedEdit::CopyMessage},
    {WM_PASTE, &ZkFieldMaskedEdit::PasteMessage}, {WM_CLEAR, &ZkFieldMaskedEdit::ClearMessage},
    {WM_SETTEXT, &ZkFieldMaskedEdit::SetTextMessage},
};
}  // namespace

const MessageMap ZkFieldMaskedEdit::messageMap = {&ZkMaskedEdit::messageMap, kEntries,
                                                  sizeof kEntries / sizeof kEntries[0]};
const MessageMap* ZkFieldMaskedEdit::GetMessageMap() const { return &messageMap; }

ZkFieldMaskedEdit::ZkFieldMaskedEdit(const std::string& mask) : ZkMaskedEdit(mask.c_str()) {}

ZkFieldMaskedEdit::ZkFieldMaskedEdit(const ZkFieldMaskedEdit& other)
    : ZkMaskedEdit(other), m_fieldKind(other.m_fieldKind) {}

ZkFieldMaskedEdit::~ZkFieldMaskedEdit() = default;

BOOL ZkFieldMaskedEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CEdit::Create(style, rect, parent, id);
  if (created) Update(0);
  return created;
}

int ZkFieldMaskedEdit::Limit() {
  if (!WindowExists()) return 0;
  const LRESULT limit = SendMessage(EM_GETLIMITTEXT);
  return limit > INT_MAX ? INT_MAX : static_cast<int>(limit);
}

// A new mask empties the field: what it held was of the old class.
bool ZkFieldMaskedEdit::SetMask(const std::string& mask) {
  m_value.clear();
  DeleteContents();
  m_fieldKind.character = ' ';
  const char first = mask.empty() ? '\0' : mask[0];
  switch (first) {
    case '#': m_fieldKind.kind = maskkind::kDigit; break;
    case '$': m_fieldKind.kind = maskkind::kCurrency; break;
    case '%': m_fieldKind.kind = maskkind::kNumber; break;
    case '&': m_fieldKind.kind = maskkind::kAnyCharacter; break;
    case ',': m_fieldKind.kind = maskkind::kThousandsSeparator; break;
    case '.': m_fieldKind.kind = maskkind::kDecimalSeparator; break;
    case '/': m_fieldKind.kind = maskkind::kDateSeparator; break;
    case ':': m_fieldKind.kind = maskkind::kTimeSeparator; break;
    case '<': m_fieldKind.kind = maskkind::kLowerLetter; break;
    case '>': m_fieldKind.kind = maskkind::kUpperLetter; break;
    case '?': m_fieldKind.kind = maskkind::kLetter; break;
    case 'A': m_fieldKind.kind = maskkind::kLetterOrDigit; break;
    default:
      m_fieldKind.kind = maskkind::kLiteral;
      m_fieldKind.character = first;
      break;
  }
  Update(0);
  return true;
}

std::string ZkFieldMaskedEdit::GetMask() {
  switch (m_fieldKind.kind) {
    case maskkind::kNumber: return "%";
    case maskkind::kCurrency: return "$";
    default: return MaskLetterOf(m_fieldKind);
  }
}

std::string ZkFieldMaskedEdit::ShowMask() { return m_value; }
std::string ZkFieldMaskedEdit::GetInputData(bool) { return GetWindowText(); }
std::string ZkFieldMaskedEdit::GetInputData(const char* text, bool) { return text ? text : ""; }

int ZkFieldMaskedEdit::SetInputData(const char* data, int keep, int) {
  std::string t = GetWindowText();
  t.resize(std::min<size_t>(static_cast<size_t>(std::max(keep, 0)), t.size()));
  t += data ? data : "";
  m_value.clear();
  int result = 1;
  for (char c : t) {
    if (m_fieldKind.Accepts(c))
      m_value += m_fieldKind.Transform(c);
    else
      result = 0;
  }
  Update(0);
  return result;
}

int ZkFieldMaskedEdit::IsInputData(int) { return 1; }

// Deletes the characters of [from, to) that the text has.
int ZkFieldMaskedEdit::DeleteRange(int from, int to) {
  if (to - static_cast<long long>(from) <= 0) return 0;
  std::string text = GetWindowText();
  const size_t f = std::min(static_cast<size_t>(std::max(from, 0)), text.size());
  const size_t e = std::min(static_cast<size_t>(std::max(to, 0)), text.size());
  if (e <= f) return 0;
  text.erase(f, e - f);
  SetInputData(text.c_str(), 0, 1);
  return static_cast<int>(e - f);
}

int ZkFieldMaskedEdit::InsertAt(int pos, char c) {
  if (c == 0) return -1;
  const std::string saved = GetInputData(true);
  const std::string t = GetWindowText();
  if (static_cast<size_t>(Limit()) < t.size() + 1) return -1;
  if (pos < 0 || static_cast<size_t>(pos) > t.size()) return -1;
  std::string u = t;
  u.insert(static_cast<size_t>(pos), 1, c);
  if (SetInputData(u.c_str(), 0, 1) == 0) {
    SetInputData(saved.c_str(), 0, 1);
    return -1;
  }
  return pos;
}

// Overwriting past the end appends, but not beyond the text limit: the
// limit bounds the field in overwrite mode as it does when inserting, so
// that typing over the end of a full field beeps instead of growing it.
int ZkFieldMaskedEdit::SetAt(int pos, char c) {
  if (pos < 0) return pos;
  if (!m_fieldKind.Accepts(c)) return -1;
  TakeOutsideText();
  if (static_cast<size_t>(pos) >= m_value.size()) {
    if (m_value.size() >= static_cast<size_t>(Limit())) return -1;
    m_value += m_fieldKind.Transform(c);
  } else {
    m_value[static_cast<size_t>(pos)] = m_fieldKind.Transform(c);
  }
  return pos;
}

// A text set from outside sits in the window as it came: it enters the
// value at the next edit, keeping the characters of the field's class, so
// that an overwrite works on the text shown and does not bring back the
// value held before.
void ZkFieldMaskedEdit::TakeOutsideText() {
  if (!WindowExists()) return;
  const std::string text = GetWindowText();
  if (text == m_value) return;
  m_value.clear();
  for (char ch : text)
    if (m_fieldKind.Accepts(ch)) m_value += m_fieldKind.Transform(ch);
}

int ZkFieldMaskedEdit::GetNextInputLocation(int pos) {
  const int limit = Limit();
  return pos >= 0 && pos < limit ? pos : limit;
}

int ZkFieldMaskedEdit::GetPreviousInputLocation(int pos) { return std::max(pos, 0); }

int ZkFieldMaskedEdit::GetEmptyInputLocation(int) {
  const int length = GetWindowTextLength();
  return length < Limit() ? length : -1;
}

void ZkFieldMaskedEdit::UpdateInsertionPointForward(int pos) { MoveForwardTo(GetNextInputLocation(pos), Limit()); }

void ZkFieldMaskedEdit::UpdateInsertionPointBackward(int pos) { ZkMaskedEdit::UpdateInsertionPointBackward(pos); }

// Emptying the field empties its value too, so that the empty text stays.
void ZkFieldMaskedEdit::EmptyData(int) {
  m_value.clear();
  DeleteContents();
  Update(0);
}

int ZkFieldMaskedEdit::IsInputEmpty() { return GetWindowTextLength() == 0 ? 1 : 0; }

void ZkFieldMaskedEdit::DeleteContents() { ZkMaskedEdit::DeleteContents(); }

void ZkFieldMaskedEdit::TakeWindowText(int caret) {
  const std::string text = GetWindowText();
  SetInputData(text.c_str(), 0, 1);
  MoveCaret(caret);
}

LRESULT ZkFieldMaskedEdit::OnCut(WPARAM, LPARAM) {
  if (IsReadOnly()) return Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  if (from == to) return Default();
  Default();
  TakeWindowText(from);
  return 0;
}

LRESULT ZkFieldMaskedEdit::OnCopy(WPARAM, LPARAM) {
  Default();
  return 0;
}

LRESULT ZkFieldMaskedEdit::OnPaste(WPARAM, LPARAM) {
  if (IsReadOnly()) return Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  Default();
  const std::string text = GetWindowText();
  SetInputData(text.c_str(), 0, 0);
  const int at = GetEmptyInputLocation(to);
  MoveCaret(at < 0 ? GetWindowTextLength() : at);
  return 0;
}

LRESULT ZkFieldMaskedEdit::OnClear(WPARAM, LPARAM) {
  if (IsReadOnly()) return Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  if (from == to) return Default();
  Default();
  TakeWindowText(from);
  return 0;
}

// A text set from outside takes the edit control's own processing: it is
// taken into the window as it comes and enters the value at the next edit.
// The control's own text (written by Update) notifies the parent with
// EN_UPDATE and EN_CHANGE, as every masked edit does.
LRESULT ZkFieldMaskedEdit::OnSetText(WPARAM, LPARAM lParam) {
  if (m_updateDepth > 0) return TakeText(true, lParam);
  return Default();
}
