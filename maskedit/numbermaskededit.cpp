/*
 * Edits a number in a row of places aligned on the decimal point: the integer part fills from the
 * right, the decimals from the left. m_firstShown is the place shown at text position 0, so
 * position p stands for place m_firstShown + p, and it shifts as the number grows. InsertAt and
 * DeleteRange gather the characters into a plain text and hand it to SetInputData, which refills
 * the places, finds m_firstShown again and updates the window. m_tooLarge tells them of a refused
 * number. Handlers note a place index before a deletion to set the caret afterwards.
 */
#include "maskedit/numbermaskededit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

// Read while the statics are set up. A control copies its separators from here when it is built
// and again in SetMask, so a later change reaches it with its next mask.
LocaleSeparators ZkNumberMaskedEdit::s_localeSeparators = LocaleSeparators::Read();

const CRuntimeClass ZkNumberMaskedEdit::classZkNumberMaskedEdit = {
    "ZkNumberMaskedEdit", sizeof(ZkNumberMaskedEdit), 0xFFFF, &ZkMaskedEdit::classZkMaskedEdit};
const CRuntimeClass* ZkNumberMaskedEdit::GetRuntimeClass() const { return &classZkNumberMaskedEdit; }

namespace {

ZkNumberMaskedEdit* Number(CWnd* wnd) { return static_cast<ZkNumberMaskedEdit*>(wnd); }

const MessageMapEntry kEntries[] = {
    {WM_CHAR,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       Number(w)->OnChar(static_cast<UINT>(wp), LOWORD(static_cast<uintptr_t>(lp)),
                         HIWORD(static_cast<uintptr_t>(lp)));
       return 0;
     }},
    {WM_KEYDOWN,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       Number(w)->OnKeyDown(static_cast<UINT>(wp), LOWORD(static_cast<uintptr_t>(lp)),
                            HIWORD(static_cast<uintptr_t>(lp)));
       return 0;
     }},
    {WM_LBUTTONDBLCLK,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       const uintptr_t v = static_cast<uintptr_t>(lp);
       Number(w)->OnLButtonDblClk(static_cast<UINT>(wp),
                                  CPoint{static_cast<int16_t>(LOWORD(v)), static_cast<int16_t>(HIWORD(v))});
       return 0;
     }},
    {WM_CUT, &ZkNumberMaskedEdit::CutMessage},
    {WM_COPY, &ZkNumberMaskedEdit::CopyMessage},
    {WM_PASTE, &ZkNumberMaskedEdit::PasteMessage},
    {WM_CLEAR, &ZkNumberMaskedEdit::ClearMessage},
    {WM_SETTEXT, &ZkNumberMaskedEdit::SetTextMessage},
};

// Positions are added in 64 bits, because a pos near INT_MAX plus m_firstShown would overflow an
// int; results are cut back here.
int ClampToInt(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

}  // namespace

const MessageMap ZkNumberMaskedEdit::messageMap = {&ZkMaskedEdit::messageMap, kEntries,
                                                   sizeof kEntries / sizeof kEntries[0]};
const MessageMap* ZkNumberMaskedEdit::GetMessageMap() const { return &messageMap; }

ZkNumberMaskedEdit::ZkNumberMaskedEdit(const char* mask)
    : ZkMaskedEdit(mask),
      m_decimalSeparator(s_localeSeparators.decimal),
      m_thousandsSeparator(s_localeSeparators.thousands) {}

ZkNumberMaskedEdit::ZkNumberMaskedEdit(const ZkNumberMaskedEdit& other)
    : ZkMaskedEdit(other),
      m_numberKind(other.m_numberKind),
      m_prompt(other.m_prompt),
      m_maxIntPos(other.m_maxIntPos),
      m_maxDecimalPos(other.m_maxDecimalPos),
      m_firstShown(other.m_firstShown),
      m_decimalIndex(other.m_decimalIndex),
      m_decimalSeparator(other.m_decimalSeparator),
      m_thousandsSeparator(other.m_thousandsSeparator) {
  for (const auto& place : other.m_places) {
    std::unique_ptr<MaskPos> copy(new (std::nothrow) MaskPos(*place));
    if (copy) m_places.push_back(std::move(copy));
  }
}

ZkNumberMaskedEdit::~ZkNumberMaskedEdit() { DeleteContents(); }

BOOL ZkNumberMaskedEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CEdit::Create(style, rect, parent, id);
  // A mask may be set before the window exists, when Update does nothing, so its places are shown
  // now.
  if (created && !m_places.empty()) Update(0);
  return created;
}

// Callers may pass any index, such as m_firstShown plus an unchecked text position; outside the
// row the answer is false.
bool ZkNumberMaskedEdit::IsNumberPlace(int64_t k) const {
  return k >= 0 && k < PlaceCount() && m_places[static_cast<size_t>(k)]->kind == m_numberKind.kind;
}
bool ZkNumberMaskedEdit::IsPoint(int64_t k) const {
  return k >= 0 && k < PlaceCount() && m_places[static_cast<size_t>(k)]->kind == maskkind::kDecimalSeparator;
}
bool ZkNumberMaskedEdit::IsSeparator(int64_t k) const {
  return k >= 0 && k < PlaceCount() && m_places[static_cast<size_t>(k)]->kind == maskkind::kThousandsSeparator;
}

void ZkNumberMaskedEdit::Gather(int64_t k, std::string& out) const {
  const char c = m_places[static_cast<size_t>(k)]->character;
  if (c == m_prompt) return;
  // The point place stores the locale's separator, while gathered text uses '.', the form that
  // SetInputData reads.
  out += IsPoint(k) ? '.' : c;
}

int ZkNumberMaskedEdit::EmptyFirstShown() const {
  return m_maxDecimalPos > 0 ? PlaceCount() - m_maxDecimalPos - 2 : PlaceCount() - 1;
}

size_t ZkNumberMaskedEdit::IntegerPlaces() const {
  size_t n = 0;
  for (int k = 0; k < m_decimalIndex && k < PlaceCount(); ++k)
    if (IsNumberPlace(k)) ++n;
  return n;
}

bool ZkNumberMaskedEdit::SetMask(const std::string& mask) {
  // The old places go even if the new mask is then refused. Only the first character of the mask
  // counts; the number of places comes from m_maxIntPos and m_maxDecimalPos.
  DeleteContents();
  m_numberKind.character = ' ';
  const char first = mask.empty() ? '\0' : mask[0];
  if (first == '$') {
    m_numberKind.kind = maskkind::kCurrency;
    m_decimalSeparator = s_localeSeparators.monetaryDecimal;
    m_thousandsSeparator = s_localeSeparators.monetaryThousands;
  } else if (first == '%') {
    m_numberKind.kind = maskkind::kNumber;
    m_decimalSeparator = s_localeSeparators.decimal;
    m_thousandsSeparator = s_localeSeparators.thousands;
  } else {
    return false;
  }
  // v reaches 0 at the point and is negative for decimals. With 7 and 2 the row is three number
  // places, a separator (v = 4), three number places, the point at index 7 and two decimals: ten
  // places, six of them for the integer part. Separators use up steps of m_maxIntPos.
  for (int v = m_maxIntPos; v >= -m_maxDecimalPos; --v) {
    std::unique_ptr<MaskPos> place(new (std::nothrow) MaskPos);
    if (!place) continue;
    if (v > 0 && v % 4 == 0) {
      place->kind = maskkind::kThousandsSeparator;
      place->character = m_thousandsSeparator;
    } else if (v == 0) {
      place->kind = maskkind::kDecimalSeparator;
      place->character = m_prompt;
      m_decimalIndex = PlaceCount();
      m_firstShown = m_decimalIndex - 1;
    } else {
      place->kind = m_numberKind.kind;
      place->character = m_prompt;
    }
    m_places.push_back(std::move(place));
  }
  Update(0);
  return true;
}

std::string ZkNumberMaskedEdit::GetMask() {
  std::string mask;
  for (int k = 0; k < PlaceCount(); ++k)
    mask += IsSeparator(k) ? ',' : IsPoint(k) ? '.' : m_places[static_cast<size_t>(k)]->character;
  return mask;
}

// Built from the right: empty places are left out; a separator is shown
// only after a place that holds something, as a blank after a sign.
std::string ZkNumberMaskedEdit::ShowMask() {
  std::string shown;
  for (int k = PlaceCount() - 1; k >= 0; --k) {
    const MaskPos& place = *m_places[static_cast<size_t>(k)];
    if (IsSeparator(k)) {
      if (k == 0) continue;
      // The left neighbour decides. After a sign a blank is shown, as in "- 123", and not nothing,
      // so that text position p still stands for place m_firstShown + p.
      const char left = m_places[static_cast<size_t>(k - 1)]->character;
      if (left == m_prompt) continue;
      shown += IsMaskDigit(left) ? m_thousandsSeparator : ' ';
      continue;
    }
    if (place.character == m_prompt) continue;
    shown += place.character;
  }
  std::reverse(shown.begin(), shown.end());
  return shown;
}

std::string ZkNumberMaskedEdit::GetInputData(bool raw) {
  if (m_places.empty()) return GetWindowText();
  std::string data;
  for (int k = 0; k < PlaceCount(); ++k) {
    const char c = m_places[static_cast<size_t>(k)]->character;
    if (IsNumberPlace(k)) {
      // Raw data has a prompt for each empty place and so keeps its length. In the ten-place row
      // of SetMask's example, 1234.5 gives "1234.5", or "__1234.5_" when raw with the prompt '_'.
      if (raw || c != m_prompt) data += c;
    } else if (IsPoint(k)) {
      if (c != m_prompt)
        data += '.';
      else if (raw)
        data += m_prompt;
    }
  }
  return data;
}

// A displayed number text as input data: thousands separators and blanks
// left out, the decimal separator read as the point.  A text set from
// outside thus loads the number it shows.
std::string ZkNumberMaskedEdit::GetInputData(const char* text, bool) {
  std::string data;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == m_thousandsSeparator || *p == ' ') continue;
    data += *p == m_decimalSeparator ? '.' : *p;
  }
  return data;
}

int ZkNumberMaskedEdit::SetText(const std::string& text) {
  // The text is input data, with '.' as the point in every locale. Skipped characters are no
  // failure here; only a number refused as too large gives 0.
  SetInputData(text.c_str(), 0, 0);
  return m_tooLarge ? 0 : 1;
}

// The data is aligned on its point: decimals fill the decimal places from
// the left (surplus decimals are cut, not rounded), the integer part fills
// the integer places from the right.  Characters the number places do not
// take, and any point after the first, are skipped (result 0).  A number
// whose integer part has more characters than there are integer places is
// refused whole: nothing changes and the result is 0.
int ZkNumberMaskedEdit::SetInputData(const char* data, int keep, int raw) {
  m_tooLarge = false;
  std::string t = GetInputData(false);
  // keep is how many leading characters of the present data stay in front of the new data. It is
  // cut to the length there is, and a negative value counts as 0.
  t.resize(std::min<size_t>(static_cast<size_t>(std::max(keep, 0)), t.size()));
  for (const char* d = data ? data : ""; *d; ++d)
    if (raw || *d != m_prompt) t += *d;

  int result = 1;
  std::string clean;
  clean.reserve(t.size());
  bool point = false;
  for (char c : t) {
    if (c == '.') {
      if (point) {
        result = 0;
        continue;
      }
      point = true;
      clean += c;
    } else if (m_numberKind.Accepts(c)) {
      clean += c;
    } else {
      result = 0;
    }
  }
  // Checked before any place is written, so a refusal leaves the number whole. A sign needs a
  // place too: "-123456" has seven characters and does not fit six integer places.
  const size_t pointAt = point ? clean.find('.') : clean.size();
  if (!m_places.empty() && pointAt > IntegerPlaces()) {
    m_tooLarge = true;
    return 0;
  }

  // These counts line the text up with the decimal places: while room is larger a place stays
  // empty, while decimals is larger a character is dropped. With two decimal places, "12" starts
  // at -1 and leaves both decimals and the point empty; "1.239" starts at 3 and loses its 9.
  int64_t decimals = point ? static_cast<int64_t>(clean.size() - pointAt - 1) : -1;
  int64_t room = m_maxDecimalPos;
  int64_t cursor = static_cast<int64_t>(clean.size()) - 1;
  for (int k = PlaceCount() - 1; k >= 0; --k) {
    if (IsSeparator(k)) continue;
    MaskPos& place = *m_places[static_cast<size_t>(k)];
    if (room > decimals) {
      place.character = m_prompt;
      --room;
      continue;
    }
    char fill = m_prompt;
    while (cursor >= 0) {
      const char c = clean[static_cast<size_t>(cursor--)];
      // Number places accept '.' as a character, so it is kept out of them here.
      if (!place.Accepts(c) || (c == '.' && !IsPoint(k))) {
        result = 0;
        continue;
      }
      if (IsPoint(k)) {
        fill = m_decimalSeparator;
        break;
      }
      if (decimals > room) {
        --decimals;
        continue;
      }
      fill = place.Transform(c);
      break;
    }
    place.character = fill;
  }

  m_firstShown = EmptyFirstShown();
  for (int k = 0; k < PlaceCount(); ++k)
    if ((IsNumberPlace(k) || IsPoint(k)) && m_places[static_cast<size_t>(k)]->character != m_prompt) {
      m_firstShown = k;
      break;
    }
  Update(0);
  return result;
}

int ZkNumberMaskedEdit::IsInputData(int pos) {
  if (pos < 0 || m_places.empty()) return 0;
  return pos < PlaceCount() ? 1 : 0;
}

// -1 when the deletion is refused: joining the decimals to the integer part
// would make the number too large.
int ZkNumberMaskedEdit::DeleteRange(int from, int to) {
  if (m_places.empty()) return 0;
  // 1234.5 is shown as "1,234.5" from place 2 of the ten-place row. Deleting position 2 takes
  // place 4, the digit 2, and the rest is loaded as "134.5". count includes empty places but no
  // separators, so a range holding just a separator gives 0 and changes nothing.
  const int64_t lo = static_cast<int64_t>(m_firstShown) + from;
  const int64_t hi = static_cast<int64_t>(m_firstShown) + to;
  std::string kept;
  int count = 0;
  for (int k = 0; k < PlaceCount(); ++k) {
    if (!IsNumberPlace(k) && !IsPoint(k)) continue;
    if (k >= lo && k < hi)
      ++count;
    else
      Gather(k, kept);
  }
  if (count == 0) return 0;
  SetInputData(kept.c_str(), 0, 0);
  return m_tooLarge ? -1 : count;
}

int ZkNumberMaskedEdit::InsertAt(int pos, char c) {
  if (m_places.empty() || c == 0) return -1;
  const std::string saved = GetInputData(false);
  // An empty number puts text position 0 on the point, so a digit typed there goes to the place
  // left of it and '.' onto it.
  if (saved.empty()) m_firstShown = m_decimalIndex;
  const int64_t i = static_cast<int64_t>(m_firstShown) + pos;
  std::string gathered;
  int64_t noted = -1;
  // Right of the point the characters after c move right; otherwise those before c move left.
  // noted is the place where c lands. Inserting 9 at position 2 of "1,234.5" notes place 2; the
  // number becomes "19,234.5" with m_firstShown 1, and the result is 2 - 1 = 1.
  if (i > m_decimalIndex || (i == m_decimalIndex && c == '.')) {
    for (int k = 0; k < PlaceCount(); ++k) {
      if (!IsNumberPlace(k) && !IsPoint(k)) continue;
      if (noted < 0 && k >= i) {
        gathered += c;
        noted = k;
      }
      Gather(k, gathered);
    }
  } else {
    for (int k = PlaceCount() - 1; k >= 0; --k) {
      if (!IsNumberPlace(k) && !IsPoint(k)) continue;
      if (noted < 0 && k < i) {
        gathered += c;
        noted = k;
      }
      Gather(k, gathered);
    }
    std::reverse(gathered.begin(), gathered.end());
  }
  // No place for c (a third decimal, a full integer part): refused.
  if (noted < 0) return -1;
  const int r = SetInputData(gathered.c_str(), 0, 0);
  // Negative when the noted place is no longer shown: a point typed after the 1 of "123" notes
  // place 4, but "1.23" starts at place 6.
  const int64_t at = noted - m_firstShown;
  // A refused insertion leaves the number as it was.
  if (r == 0 || at < 0) {
    SetInputData(saved.c_str(), 0, 1);
    return -1;
  }
  return ClampToInt(at);
}

int ZkNumberMaskedEdit::SetAt(int pos, char c) {
  if (m_places.empty()) return -1;
  const int64_t i = static_cast<int64_t>(pos) + m_firstShown;
  if (i < 0 || i >= PlaceCount()) return -1;
  MaskPos& place = *m_places[static_cast<size_t>(i)];
  if (place.character == c) return pos;
  if (IsSeparator(i)) return -1;
  if (IsPoint(i)) {
    // Overwriting the point joins the decimals to the integer part.
    if (m_firstShown <= m_maxDecimalPos + 1) return -1;
    if (c != m_prompt && !m_numberKind.Accepts(c)) return -1;
    std::string text = GetWindowText();
    // The point must be shown where the caret is; past the displayed text
    // there is nothing to overwrite.
    if (pos < 0 || static_cast<size_t>(pos) >= text.size()) return -1;
    // Joining can add a separator on the left, so the position is counted from the end.
    // Overwriting the point of "12.5" with 3 gives fromEnd 2; "1235" is shown as "1,235", and 5 -
    // 2 = 3 is where the 3 stands.
    const size_t fromEnd = text.size() - static_cast<size_t>(pos);
    text[static_cast<size_t>(pos)] = c;
    std::string number;
    for (char ch : text)
      if (ch != m_thousandsSeparator && ch != ' ') number += ch;
    SetInputData(number.c_str(), 0, 1);
    if (m_tooLarge) return -1;
    const size_t length = ShowMask().size();
    return length >= fromEnd ? ClampToInt(static_cast<int64_t>(length - fromEnd)) : 0;
  }
  if (c == m_prompt) {
    place.character = m_prompt;
    return pos;
  }
  // Only the point place holds the point.
  if (!place.Accepts(c) || c == '.') return -1;
  place.character = place.Transform(c);
  return pos;
}

int ZkNumberMaskedEdit::GetNextInputLocation(int pos) {
  if (m_places.empty()) return 0;
  const int p = std::max(pos, 0);
  int64_t k = static_cast<int64_t>(m_firstShown) + p;
  if (k == PlaceCount()) return p;
  // Separators are stepped over: position 1 of "1,234.5" goes to 2, while GetPreviousInputLocation
  // takes it to 0.
  for (; k < PlaceCount(); ++k)
    if (k >= 0 && (IsNumberPlace(k) || IsPoint(k))) return ClampToInt(k - m_firstShown);
  return PlaceCount() - m_firstShown;
}

// A caret with no number place or point at or before it goes to position 0.
int ZkNumberMaskedEdit::GetPreviousInputLocation(int pos) {
  if (m_places.empty()) return 0;
  int64_t k = std::min<int64_t>(static_cast<int64_t>(m_firstShown) + std::max(pos, 0), PlaceCount() - 1);
  for (; k >= 0; --k)
    if (IsNumberPlace(k) || IsPoint(k)) return ClampToInt(std::max<int64_t>(k - m_firstShown, 0));
  return 0;
}

int ZkNumberMaskedEdit::GetEmptyInputLocation(int pos) {
  if (m_places.empty()) return 0;
  const int p = std::max(pos, 0);
  int64_t k = static_cast<int64_t>(m_firstShown) + p;
  if (k == PlaceCount()) return p;
  for (; k < PlaceCount(); ++k)
    if (IsNumberPlace(k) && m_places[static_cast<size_t>(k)]->character == m_prompt)
      return ClampToInt(std::max<int64_t>(k - m_firstShown, 0));
  return PlaceCount() - m_firstShown;
}

void ZkNumberMaskedEdit::UpdateInsertionPointForward(int pos) {
  // The end given is the number of places, not the text length, so auto-tab waits until the number
  // starts at place 0 and the caret is behind the last place.
  MoveForwardTo(GetNextInputLocation(pos), PlaceCount());
}

void ZkNumberMaskedEdit::UpdateInsertionPointBackward(int pos) { ZkMaskedEdit::UpdateInsertionPointBackward(pos); }

void ZkNumberMaskedEdit::EmptyData(int keepMask) {
  if (m_places.empty()) {
    DeleteContents();
    return;
  }
  if (keepMask) {
    for (int k = 0; k < PlaceCount(); ++k)
      if (IsNumberPlace(k) || IsPoint(k)) m_places[static_cast<size_t>(k)]->character = m_prompt;
    m_firstShown = EmptyFirstShown();
  } else {
    DeleteContents();
  }
  Update(0);
}

int ZkNumberMaskedEdit::IsInputEmpty() {
  if (m_places.empty()) return GetWindowTextLength() == 0 ? 1 : 0;
  for (int k = 0; k < PlaceCount(); ++k)
    if (IsNumberPlace(k) && m_places[static_cast<size_t>(k)]->character != m_prompt) return 0;
  return 1;
}

void ZkNumberMaskedEdit::DeleteContents() {
  if (m_places.empty()) {
    ZkMaskedEdit::DeleteContents();
    return;
  }
  // The window keeps its old text at this point; SetMask and EmptyData call Update afterwards.
  m_places.clear();
  m_decimalIndex = 0;
}

// Besides zero, CR, LF and DEL, a character that means something in a
// number (a digit, a sign, the point, the decimal separator) is refused: an
// empty place would read as that character, and a place holding it as empty.
void ZkNumberMaskedEdit::SetPromptSymbol(char c) {
  const bool meaningful = IsMaskDigit(c) || c == '+' || c == '-' || c == '.' || c == m_decimalSeparator;
  if (c != 0 && c != '\r' && c != '\n' && c != 127 && !meaningful) {
    // A place is empty when it holds the prompt, so empty places get the new symbol before
    // m_prompt changes; otherwise their old symbol would count as typed text.
    for (int k = 0; k < PlaceCount(); ++k) {
      MaskPos& place = *m_places[static_cast<size_t>(k)];
      if ((IsNumberPlace(k) || IsPoint(k)) && place.character == m_prompt) place.character = c;
    }
    m_prompt = c;
  }
  Update(-1);
}

// Integer digits keep their places when a digit to their left is deleted, so a place index
// outlasts the change and a text position does not. Deleting the 2 of "1,234.5" asks for place 5;
// m_firstShown is now 4, so the caret goes to position 1, before the 3.
void ZkNumberMaskedEdit::CaretToPlace(int64_t e) { MoveCaret(ClampToInt(std::max<int64_t>(e - m_firstShown, 0))); }

BOOL ZkNumberMaskedEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_DECIMAL) {
      // The low byte is the virtual key for the separator, and -1 means the keyboard layout has
      // none. The message is changed before it is translated, so the WM_CHAR that follows comes
      // from the new key.
      const short vk = VkKeyScan(m_decimalSeparator);
      if (vk != -1) msg->wParam = static_cast<WPARAM>(vk & 0xFF);
    } else if (msg->wParam == VK_SPACE) {
      int from = 0, to = 0;
      GetSelection(from, to);
      if (from != to) msg->wParam = VK_DELETE;
    }
  } else if (msg->message == WM_CHAR && msg->wParam <= 255) {
    const char c = static_cast<char>(static_cast<unsigned char>(msg->wParam));
    // From here on the point is '.' whatever the locale. Where ',' is the decimal separator, a
    // typed '.' is swallowed.
    if (c == m_decimalSeparator)
      msg->wParam = '.';
    else if (c == m_thousandsSeparator || c == '.')
      return TRUE;
    const char now = static_cast<char>(static_cast<unsigned char>(msg->wParam));
    // With m_firstShown at 0 the leftmost place is in use, so a bare caret in the integer part has
    // no room for another character and the key is refused before anything is reloaded. A
    // selection may free places and passes.
    if (m_insertMode && m_firstShown == 0 && now != '.' && m_numberKind.Accepts(now)) {
      int from = 0, to = 0;
      GetSelection(from, to);
      if (from == to && from <= m_decimalIndex) {
        ValidationError();
        return TRUE;
      }
    }
  }
  return ZkMaskedEdit::PreTranslateMessage(msg);
}

void ZkNumberMaskedEdit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_DELETE || IsReadOnly()) {
    ZkMaskedEdit::OnKeyDown(key, repeat, flags);
    return;
  }
  int from = 0, to = 0;
  GetSelection(from, to);
  if (from == to) to = from + 1;
  const int64_t e = static_cast<int64_t>(m_firstShown) + to;
  const int deleted = DeleteRange(from, to);
  if (deleted < 0) {
    ValidationError();
  } else if (deleted > 0) {
    Update(-1);
    CaretToPlace(e);
  }
}

void ZkNumberMaskedEdit::OnChar(UINT c, UINT repeat, UINT flags) {
  if (c != 8 || IsReadOnly()) {
    ZkMaskedEdit::OnChar(c, repeat, flags);
    return;
  }
  int from = 0, to = 0;
  GetSelection(from, to);
  // Saved because DeleteRange changes m_firstShown; shown + to is the place right behind the
  // deleted text, where the caret belongs.
  const int64_t shown = m_firstShown;
  if (from != to) {
    const int deleted = DeleteRange(from, to);
    if (deleted < 0) {
      ValidationError();
    } else if (deleted > 0) {
      Update(-1);
      CaretToPlace(shown + to);
    }
    return;
  }
  while (from >= 1) {
    --from;
    const int deleted = DeleteRange(from, to);
    if (deleted < 0) {
      ValidationError();
      return;
    }
    if (deleted > 0) {
      Update(-1);
      CaretToPlace(shown + to);
      return;
    }
    --to;
  }
}

void ZkNumberMaskedEdit::OnLButtonDblClk(UINT, CPoint) {
  SendMessage(EM_SETSEL, 0, -1);
  SendMessage(EM_SCROLLCARET);
}

// The cut text goes on the clipboard before anything is deleted: when the
// clipboard cannot be had, the number stays as it was.
LRESULT ZkNumberMaskedEdit::OnCut(WPARAM, LPARAM) {
  if (m_places.empty() || IsReadOnly()) return Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  if (from == to) return 0;
  if (!OpenClipboard(m_hWnd)) return 0;
  const std::string text = GetWindowText();
  const size_t f = std::min(static_cast<size_t>(std::max(from, 0)), text.size());
  const size_t e = std::min(std::max(static_cast<size_t>(std::max(to, 0)), f), text.size());
  const std::string cut = text.substr(f, e - f);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, cut.size() + 1);
  if (!block) {
    CloseClipboard();
    return 0;
  }
  char* p = static_cast<char*>(GlobalLock(block));
  if (!p) {
    GlobalFree(block);
    CloseClipboard();
    return 0;
  }
  std::memcpy(p, cut.c_str(), cut.size() + 1);
  GlobalUnlock(block);
  EmptyClipboard();
  // After a successful call the system owns the block, so it is freed here only on failure.
  if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
  CloseClipboard();
  const int64_t place = static_cast<int64_t>(m_firstShown) + to;
  if (DeleteRange(from, to) < 0) ValidationError();
  Update(-1);
  CaretToPlace(place);
  return 0;
}

LRESULT ZkNumberMaskedEdit::OnCopy(WPARAM, LPARAM) {
  Default();
  return 0;
}

// The pasted number replaces the whole content; a number too large for the
// integer places is refused.
LRESULT ZkNumberMaskedEdit::OnPaste(WPARAM, LPARAM) {
  if (m_places.empty() || IsReadOnly()) return Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(m_hWnd)) return 0;
  HGLOBAL block = GetClipboardData(CF_TEXT);
  const char* p = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
  if (!p) {
    CloseClipboard();
    return 0;
  }
  // The clipboard text ends at its zero byte, or at the end of its block.
  const size_t size = GlobalSize(block);
  std::string number;
  for (size_t i = 0; i < size && p[i] != 0; ++i) {
    if (p[i] == m_thousandsSeparator) continue;
    number += p[i] == m_decimalSeparator ? '.' : p[i];
  }
  SetInputData(number.c_str(), 0, 0);
  if (m_tooLarge) ValidationError();
  Update(-1);
  MoveCaret(GetEmptyInputLocation(from));
  // The block still belongs to the clipboard, so it is unlocked but not freed.
  GlobalUnlock(block);
  CloseClipboard();
  return 0;
}

LRESULT ZkNumberMaskedEdit::OnClear(WPARAM, LPARAM) {
  if (m_places.empty() || IsReadOnly()) return Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  const int64_t place = static_cast<int64_t>(m_firstShown) + to;
  if (DeleteRange(from, to) < 0) ValidationError();
  Default();
  // Rewrites the window from the places, so the display follows them whatever the native handling
  // of WM_CLEAR did to the text.
  Update(-1);
  CaretToPlace(place);
  return 0;
}

LRESULT ZkNumberMaskedEdit::OnSetText(WPARAM, LPARAM lParam) { return TakeText(!m_places.empty(), lParam); }
