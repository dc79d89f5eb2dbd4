/*
 * Holds an edit control's text as a row of mask places, one per displayed character, and keeps all
 * edits consistent with that row. SetMask parses the mask into places. SetInputData then pours a
 * plain string into the input places from left to right, and DeleteRange, InsertAt and the paste
 * handler all work by collecting the input characters, changing that string and pouring it back.
 * An input place holding the prompt symbol counts as empty; no separate flag exists. With no
 * places, the clipboard handlers other than copy leave the message to Default.
 */
#include "maskedit/charactermaskededit.h"

#include <algorithm>
#include <new>

// SetMask copies these characters into the places, so a later change of the separators shows only
// in masks set after it.
LocaleSeparators ZkCharacterMaskedEdit::s_localeSeparators = LocaleSeparators::Read();

const CRuntimeClass ZkCharacterMaskedEdit::classZkCharacterMaskedEdit = {
    "ZkCharacterMaskedEdit", sizeof(ZkCharacterMaskedEdit), 0xFFFF, &ZkMaskedEdit::classZkMaskedEdit};
const CRuntimeClass* ZkCharacterMaskedEdit::GetRuntimeClass() const { return &classZkCharacterMaskedEdit; }

namespace {
const MessageMapEntry kEntries[] = {
    {WM_CUT, &ZkCharacterMaskedEdit::CutMessage},     {WM_COPY, &ZkCharacterMaskedEdit::CopyMessage},
    {WM_PASTE, &ZkCharacterMaskedEdit::PasteMessage}, {WM_CLEAR, &ZkCharacterMaskedEdit::ClearMessage},
    {WM_SETTEXT, &ZkCharacterMaskedEdit::SetTextMessage},
};
}  // namespace

// Messages without an entry in the table fall through to the base class's map. The entry count
// comes from the array's size, so it follows when entries are added.
const MessageMap ZkCharacterMaskedEdit::messageMap = {&ZkMaskedEdit::messageMap, kEntries,
                                                      sizeof kEntries / sizeof kEntries[0]};
const MessageMap* ZkCharacterMaskedEdit::GetMessageMap() const { return &messageMap; }

ZkCharacterMaskedEdit::ZkCharacterMaskedEdit(const char* mask) : ZkMaskedEdit(mask) {}

// The places are owned singly, so each one is cloned: the copy starts with the same characters and
// prompt, and later edits to either object do not reach the other.
ZkCharacterMaskedEdit::ZkCharacterMaskedEdit(const ZkCharacterMaskedEdit& other)
    : ZkMaskedEdit(other), m_prompt(other.m_prompt) {
  for (const auto& place : other.m_places) {
    std::unique_ptr<MaskPos> copy(new (std::nothrow) MaskPos(*place));
    if (copy) m_places.push_back(std::move(copy));
  }
}

ZkCharacterMaskedEdit::~ZkCharacterMaskedEdit() { DeleteContents(); }

BOOL ZkCharacterMaskedEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CEdit::Create(style, rect, parent, id);
  if (created && !m_places.empty()) Update(0);
  return created;
}

// A control attached to an existing window does not pass through Create, so the places are shown
// from here too. Without a mask the window keeps its text.
void ZkCharacterMaskedEdit::PreSubclassWindow() {
  ZkMaskedEdit::PreSubclassWindow();
  if (!m_places.empty()) Update(0);
}

// Replaces the whole mask, and with it the data entered so far. Each mask character yields one
// place, except that a backslash and the character after it share one: \#-## gives four places, a
// fixed #, a hyphen and two digits.
bool ZkCharacterMaskedEdit::SetMask(const std::string& maskText) {
  DeleteContents();
  // A mask is a text: it ends at a zero byte.
  const std::string mask = maskText.substr(0, maskText.find('\0'));
  const LocaleSeparators& sep = s_localeSeparators;
  for (size_t i = 0; i < mask.size(); ++i) {
    std::unique_ptr<MaskPos> place(new (std::nothrow) MaskPos);
    if (!place) continue;
    const char c = mask[i];
    switch (c) {
      case '#': place->kind = maskkind::kDigit; break;
      case 'A': place->kind = maskkind::kLetterOrDigit; break;
      case '?': place->kind = maskkind::kLetter; break;
      case '>': place->kind = maskkind::kUpperLetter; break;
      case '<': place->kind = maskkind::kLowerLetter; break;
      case '&': place->kind = maskkind::kAnyCharacter; break;
      case '.': place->kind = maskkind::kDecimalSeparator; place->character = sep.decimal; break;
      case ',': place->kind = maskkind::kThousandsSeparator; place->character = sep.thousands; break;
      case ':': place->kind = maskkind::kTimeSeparator; place->character = sep.time; break;
      case '/': place->kind = maskkind::kDateSeparator; place->character = sep.date; break;
      case '\\':
        // A backslash at the end of the mask has nothing to escape: it is a
        // literal backslash.
        if (i + 1 < mask.size()) {
          place->kind = maskkind::kEscapedLiteral;
          place->character = mask[++i];
        } else {
          place->kind = maskkind::kLiteral;
          place->character = c;
        }
        break;
      default: place->kind = maskkind::kLiteral; place->character = c; break;
    }
    // Input places start out empty, which means holding the prompt. This must stay in step with
    // m_prompt, because every test for emptiness compares the two.
    if (place->IsInput()) place->character = m_prompt;
    m_places.push_back(std::move(place));
  }
  Update(0);
  return true;
}

std::string ZkCharacterMaskedEdit::GetMask() {
  std::string mask;
  for (const auto& place : m_places) mask += MaskLetterOf(*place);
  return mask;
}

std::string ZkCharacterMaskedEdit::ShowMask() {
  std::string shown;
  shown.reserve(m_places.size());
  for (const auto& place : m_places) shown += place->character;
  return shown;
}

// With raw set, the result has exactly one character per input place, prompts included, so gaps
// survive a round trip through SetInputData. Otherwise the gaps close up: with a blank prompt, "1
// 3" comes back as "13".
std::string ZkCharacterMaskedEdit::GetInputData(bool raw) {
  if (m_places.empty()) return GetWindowText();
  std::string data;
  for (const auto& place : m_places)
    if (place->IsInput() && (raw || place->character != m_prompt)) data += place->character;
  return data;
}

// Removes the mask's runs of literals from a displayed text where they stand
// at their places (shifted left by what was removed before them), so that a
// text with or without the literals gives the input characters in order.
// The compared part is bounded by the working text, whatever its length.
std::string ZkCharacterMaskedEdit::GetInputData(const char* text, bool) {
  const std::string given = text ? text : "";
  std::string w = given;
  size_t removed = 0;
  bool inRun = false;
  size_t runStart = 0;
  std::string run;
  for (size_t k = 0; k < m_places.size(); ++k) {
    const MaskPos& place = *m_places[k];
    if (!place.IsInput()) {
      if (!inRun) {
        inRun = true;
        runStart = k;
        run.clear();
      }
      run += place.character;
    } else if (inRun) {
      // Earlier removals have shifted the text left. For the mask (###) ### and the text "(123)
      // 456", the first run is removed at 0; the second starts at place 4 and is sought at 3,
      // leaving "123456". The subtraction cannot go below zero, since removed counts only literals
      // of places before this run.
      const size_t at = runStart - removed;
      if (at <= w.size() && w.size() - at >= run.size() && w.compare(at, run.size(), run) == 0) {
        w.erase(at, run.size());
        removed += run.size();
      }
      inRun = false;
    }
    if (k + 1 >= given.size()) break;
  }
  return w;
}

// Keeps the first keep input characters (counted without literals), appends data and refills every
// input place. A 0 result means some character was refused, but the rest has been stored all the
// same, so a caller wanting all or nothing must restore the old data itself.
int ZkCharacterMaskedEdit::SetInputData(const char* data, int keep, int raw) {
  std::string t = GetInputData(true);
  t.resize(std::min<size_t>(static_cast<size_t>(std::max(keep, 0)), t.size()));
  // Unless raw is set, prompts in the new data are dropped and so cannot hold a place empty.
  for (const char* d = data ? data : ""; *d; ++d)
    if (raw || *d != m_prompt) t += *d;
  int result = 1;
  size_t cursor = 0;
  for (auto& place : m_places) {
    if (!place->IsInput()) continue;
    char fill = m_prompt;
    // A refused character is skipped and the same place tries the next one: "1a2" in ##/## gives
    // 12/ with two empty places and result 0. A prompt uses up its place and leaves it empty.
    // Characters left after the last input place are ignored without changing the result.
    while (cursor < t.size()) {
      const char c = t[cursor++];
      if (c == m_prompt) break;
      if (place->Accepts(c)) {
        fill = place->Transform(c);
        break;
      }
      result = 0;
    }
    place->character = fill;
  }
  Update(0);
  return result;
}

int ZkCharacterMaskedEdit::IsInputData(int pos) {
  if (m_places.empty()) return 1;
  if (pos < 0 || pos >= PlaceCount()) return 0;
  return m_places[static_cast<size_t>(pos)]->IsInput() ? 1 : 0;
}

// Later characters move left across literals to close the gap: deleting [1, 2) from 12/34 under
// ##/## pours back "134", shows 13/4 and returns 1. The count covers input places only, empty ones
// included.
int ZkCharacterMaskedEdit::DeleteRange(int from, int to) {
  std::string kept;
  int count = 0;
  for (int k = 0; k < PlaceCount(); ++k) {
    const MaskPos& place = *m_places[static_cast<size_t>(k)];
    if (!place.IsInput()) continue;
    if (k >= from && k < to)
      ++count;
    else
      kept += place.character;
  }
  // Nothing to delete (literal places only): nothing changes.
  if (count == 0) return 0;
  SetInputData(kept.c_str(), 0, 1);
  return count;
}

// A position on a literal moves on to the next input place: inserting 9 at 2 in 12/3 under ##/##
// gives 12/93 and returns 3. What is pushed past the last input place is lost.
int ZkCharacterMaskedEdit::InsertAt(int pos, char c) {
  if (c == 0) return -1;
  const std::string saved = GetInputData(true);
  std::string gathered;
  int noted = -1;
  for (int k = 0; k < PlaceCount(); ++k) {
    const MaskPos& place = *m_places[static_cast<size_t>(k)];
    if (!place.IsInput()) continue;
    if (noted < 0 && k >= pos) {
      gathered += c;
      noted = k;
    }
    gathered += place.character;
  }
  if (noted < 0) return -1;
  // The refusal may concern c or a character shifted into a place of another class. Either way the
  // places are already overwritten, so the raw copy taken at the start is poured back.
  if (SetInputData(gathered.c_str(), 0, 1) == 0) {
    SetInputData(saved.c_str(), 0, 1);
    return -1;
  }
  return noted;
}

// A position that is no input place is refused like a character that does
// not fit.
int ZkCharacterMaskedEdit::SetAt(int pos, char c) {
  if (pos < 0 || pos >= PlaceCount()) return -1;
  MaskPos& place = *m_places[static_cast<size_t>(pos)];
  if (!place.IsInput()) return -1;
  // The prompt is let through whatever the place's class, since writing it empties the place. Only
  // the place changes here; unlike InsertAt, this does not call Update.
  if (c != m_prompt && !place.Accepts(c)) return -1;
  place.character = c == m_prompt ? m_prompt : place.Transform(c);
  return pos;
}

int ZkCharacterMaskedEdit::GetNextInputLocation(int pos) {
  for (int k = std::max(pos, 0); k < PlaceCount(); ++k)
    if (m_places[static_cast<size_t>(k)]->IsInput()) return k;
  return PlaceCount();
}

// The search includes pos itself. When only literals lie at or before it, as at the opening
// bracket of (###), it turns forward and gives the first input place.
int ZkCharacterMaskedEdit::GetPreviousInputLocation(int pos) {
  const int n = PlaceCount();
  int k = std::min(std::max(pos, 0), n - 1);
  for (; k >= 0; --k)
    if (m_places[static_cast<size_t>(k)]->IsInput()) return k;
  return GetNextInputLocation(pos);
}

int ZkCharacterMaskedEdit::GetEmptyInputLocation(int pos) {
  for (int k = std::max(pos, 0); k < PlaceCount(); ++k) {
    const MaskPos& place = *m_places[static_cast<size_t>(k)];
    if (place.IsInput() && place.character == m_prompt) return k;
  }
  return PlaceCount();
}

void ZkCharacterMaskedEdit::UpdateInsertionPointForward(int pos) {
  MoveForwardTo(GetNextInputLocation(pos), PlaceCount());
}

void ZkCharacterMaskedEdit::UpdateInsertionPointBackward(int pos) { ZkMaskedEdit::UpdateInsertionPointBackward(pos); }

// With keepMask only the input places are emptied. Without it the places themselves go, and the
// control has no mask until SetMask is called again.
void ZkCharacterMaskedEdit::EmptyData(int keepMask) {
  if (m_places.empty()) {
    DeleteContents();
    return;
  }
  if (keepMask) {
    for (auto& place : m_places)
      if (place->IsInput()) place->character = m_prompt;
  } else {
    DeleteContents();
  }
  Update(0);
}

int ZkCharacterMaskedEdit::IsInputEmpty() {
  if (m_places.empty()) return GetWindowTextLength() == 0 ? 1 : 0;
  for (const auto& place : m_places)
    if (place->IsInput() && place->character != m_prompt) return 0;
  return 1;
}

// Dropping the places does not touch the window text, so callers that go on using the control
// follow with Update.
void ZkCharacterMaskedEdit::DeleteContents() {
  if (m_places.empty()) {
    ZkMaskedEdit::DeleteContents();
    return;
  }
  m_places.clear();
}

void ZkCharacterMaskedEdit::SetPromptSymbol(char c) {
  if (c != 0 && c != '\r' && c != '\n' && c != 127) {
    // Empty places are recognised by the old prompt, so they must be converted before m_prompt
    // changes; afterwards they would count as entered data. A zero byte is refused as prompt,
    // since raw data travels as a zero-terminated string and would be cut at the first empty
    // place.
    for (auto& place : m_places)
      if (place->IsInput() && place->character == m_prompt) place->character = c;
    m_prompt = c;
  }
  Update(-1);
}

std::string ZkCharacterMaskedEdit::DataIn(int from, int to) const {
  std::string data;
  for (int k = std::max(from, 0); k < std::min(to, PlaceCount()); ++k) {
    const MaskPos& place = *m_places[static_cast<size_t>(k)];
    if (place.IsInput() && place.character != m_prompt) data += place.character;
  }
  return data;
}

// Cut puts the selected displayed text (literals included) on the clipboard
// before the input places of the selection are deleted: once the deletion
// has rewritten the window text, the selection is gone.
LRESULT ZkCharacterMaskedEdit::OnCut(WPARAM, LPARAM) {
  if (m_places.empty() || IsReadOnly()) return Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  CEdit::DefWindowProc(WM_COPY, 0, 0);
  DeleteRange(from, to);
  Update(from);
  return 0;
}

// The places are changed first, then the control clears its own text, and Update comes last to
// bring the window back in line with the places.
LRESULT ZkCharacterMaskedEdit::OnClear(WPARAM, LPARAM) {
  if (m_places.empty() || IsReadOnly()) return Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  DeleteRange(from, to);
  Default();
  Update(from);
  return 0;
}

LRESULT ZkCharacterMaskedEdit::OnCopy(WPARAM, LPARAM) {
  Default();
  return 0;
}

// The edit control pastes into the displayed text; what it put in place of
// the selection is taken as input data between the input characters before
// the selection and those after it.  The mask's literals around it are not
// read as data (they would be taken by input places that accept them).
LRESULT ZkCharacterMaskedEdit::OnPaste(WPARAM, LPARAM) {
  if (m_places.empty() || IsReadOnly()) return Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  const std::string before = GetWindowText();
  Default();
  const std::string after = GetWindowText();
  const size_t f = std::min(static_cast<size_t>(std::max(from, 0)), before.size());
  const size_t e = std::min(std::max(static_cast<size_t>(std::max(to, 0)), f), before.size());
  // The length of the pasted part is what the text has beyond the unselected characters: with 10
  // characters, [3, 5) selected and 12 afterwards, 8 were kept, so 4 characters from position 3
  // are the paste.
  const size_t kept = before.size() - (e - f);
  const std::string pasted = after.size() > kept ? after.substr(f, after.size() - kept) : std::string();
  std::string data = DataIn(0, static_cast<int>(f));
  data += GetInputData(pasted.c_str(), true);
  data += DataIn(static_cast<int>(e), PlaceCount());
  // All three parts are poured without prompts, so the characters after the selection follow
  // directly on the pasted ones and earlier gaps close.
  SetInputData(data.c_str(), 0, 0);
  Update(-1);
  MoveCaret(GetEmptyInputLocation(to));
  return 0;
}

LRESULT ZkCharacterMaskedEdit::OnSetText(WPARAM, LPARAM lParam) { return TakeText(!m_places.empty(), lParam); }
