// Default processing of the single-line edit control.
#include <algorithm>
#include <cstring>

#include "platform/ui/window.h"

namespace {

// The largest text limit (EM_SETLIMITTEXT with 0).
constexpr UINT kMaxLimit = 0x7FFFFFFE;

// Only a blank and a tab part words, so a double click takes all of "1,234.50" as one word.
bool IsWordChar(char c) { return c != ' ' && c != '\t'; }

}  // namespace

// The last field points at CWnd's record, the link that IsDerivedFrom follows to find that a CEdit
// is also a CWnd and a CObject.
const CRuntimeClass CEdit::classCEdit = {"CEdit", sizeof(CEdit), 0xFFFF, &CWnd::classCWnd};
const CRuntimeClass* CEdit::GetRuntimeClass() const { return &classCEdit; }

// The selection and limit are set before CreateWindowFor because that calls PreSubclassWindow: an
// override may already select text or set a limit there, which a later reset would undo.
BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  m_anchor = m_caret = 0;
  m_limit = kDefaultLimit;
  return CreateWindowFor(style, rect, parent, id);
}

// Reads the ends through the two pointers, since the packed result of EM_GETSEL has only 16 bits
// for each. Without a live window nothing is written and both ends come back 0.
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

void CEdit::SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
void CEdit::SetLimitText(UINT max) { SendMessage(EM_SETLIMITTEXT, max); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(const_cast<CEdit*>(this)->SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly ? 1 : 0)); }

// Replaces the selected range and leaves the caret, with nothing selected, behind the new text:
// "12345" with 1 to 3 selected and "9" put in becomes "1945", caret 2. It applies neither the
// limit nor the read-only style; callers check those first.
void CEdit::ReplaceSelection(const std::string& with) {
  std::string text = GetWindowText();
  const size_t from = std::min(SelStart(), text.size());
  const size_t to = std::min(SelEnd(), text.size());
  text.replace(from, to - from, with);
  // Calls the base class directly: a WM_SETTEXT message would pass through the message maps and
  // put the caret back to 0.
  CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  m_anchor = m_caret = from + with.size();
}

void CEdit::DeleteSelection() {
  if (SelStart() != SelEnd()) ReplaceSelection("");
}

// Returns true only once the text is on the clipboard, since WM_CUT deletes the selection on that
// result. An empty selection leaves the clipboard as it was.
bool CEdit::CopySelection() {
  const std::string text = GetWindowText();
  const size_t from = std::min(SelStart(), text.size());
  const size_t to = std::min(SelEnd(), text.size());
  if (from == to) return false;
  if (!OpenClipboard(m_hWnd)) return false;
  // One byte more than the selection, for the terminating zero. The block is made and filled
  // before EmptyClipboard, so a failed allocation keeps the old clipboard text.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, to - from + 1);
  if (!block) {
    CloseClipboard();
    return false;
  }
  char* p = static_cast<char*>(GlobalLock(block));
  std::memcpy(p, text.data() + from, to - from);
  p[to - from] = 0;
  GlobalUnlock(block);
  EmptyClipboard();
  // From here the clipboard owns the block, so it is not freed here.
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  return true;
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return 0;
  const bool readOnly = (GetStyle() & ES_READONLY) != 0;
  const size_t len = GetWindowText().size();
  // The text can change without going through this class's WM_SETTEXT case, so both positions are
  // brought back within it before a case uses them.
  m_anchor = std::min(m_anchor, len);
  m_caret = std::min(m_caret, len);
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
      m_anchor = m_caret = 0;
      return r;
    }
    case EM_GETSEL: {
      // Either pointer may be null; a caller can ask for one end or use just the packed result.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(SelStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(SelEnd());
      return static_cast<LRESULT>(MAKELPARAM(static_cast<unsigned>(SelStart()), static_cast<unsigned>(SelEnd())));
    }
    case EM_SETSEL: {
      // Start -1 removes the selection and leaves the caret; end -1 (or any
      // negative end) is the end of the text; positions past the text end
      // there.
      const intptr_t start = static_cast<intptr_t>(wParam);
      const intptr_t end = static_cast<intptr_t>(lParam);
      // Tested as an int, so that -1 counts as negative whether it arrives as 32 bits or
      // sign-extended to 64.
      if (static_cast<int>(start) < 0) {
        m_anchor = m_caret;
        return 0;
      }
      // The ends are stored as given, not sorted. Start 0 and end -1 on a text of 5 give anchor 0
      // and caret 5, the whole text.
      m_anchor = std::min<size_t>(static_cast<size_t>(static_cast<int>(start)), len);
      m_caret = static_cast<int>(end) < 0 ? len : std::min<size_t>(static_cast<size_t>(static_cast<int>(end)), len);
      return 0;
    }
    case EM_SCROLLCARET:
      return TRUE;
    case EM_SETLIMITTEXT:
      // The limit bounds typed and pasted text only; a longer text already present, or set by
      // WM_SETTEXT, is not cut.
      m_limit = wParam == 0 ? kMaxLimit : static_cast<UINT>(std::min<WPARAM>(wParam, kMaxLimit));
      return 0;
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(m_limit);
    case EM_SETREADONLY:
      ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
      return TRUE;
    case WM_CHAR: {
      const UINT c = static_cast<UINT>(wParam);
      // Ctrl+C, Ctrl+X and Ctrl+V arrive as the characters 3, 0x18 and 0x16. They are sent on as
      // messages so that a message map can handle them, and before the read-only test because
      // copying stays allowed.
      if (c == 3) return SendMessage(WM_COPY);
      if (c == 0x18) return SendMessage(WM_CUT);
      if (c == 0x16) return SendMessage(WM_PASTE);
      if (readOnly) return 0;
      if (c == 8) {
        // Backspace without a selection selects the character before the caret: caret 3 gives the
        // range 2 to 3. At 0 nothing gets selected and nothing is deleted.
        if (SelStart() == SelEnd() && m_caret > 0) m_anchor = m_caret - 1;
        DeleteSelection();
        return 0;
      }
      if (c < 32 || c > 255) return 0;
      // Counts the text as it will be after the selection is replaced: 5 characters with 2
      // selected under a limit of 4 still take one, as 5 - 2 + 1 = 4.
      if (len - (SelEnd() - SelStart()) + 1 > m_limit) return 0;
      ReplaceSelection(std::string(1, static_cast<char>(c)));
      return 0;
    }
    case WM_KEYDOWN: {
      const bool shift = GetAsyncKeyState(VK_SHIFT) & 0x8000;
      switch (wParam) {
        case VK_LEFT:
        // Without shift an existing selection collapses to its near end and the caret goes no
        // further: with 2 to 5 selected, left gives 2 and right gives 5.
        case VK_UP:
          if (!shift && SelStart() != SelEnd())
            m_caret = SelStart();
          else if (m_caret > 0)
            --m_caret;
          break;
        case VK_RIGHT:
        case VK_DOWN:
          if (!shift && SelStart() != SelEnd())
            m_caret = SelEnd();
          else if (m_caret < len)
            ++m_caret;
          break;
        case VK_HOME:
          m_caret = 0;
          break;
        case VK_END:
          m_caret = len;
          break;
        case VK_DELETE:
          if (readOnly) return 0;
          // Mirror of backspace: the character after the caret is selected, then deleted. It
          // returns at once because ReplaceSelection has already placed both ends.
          if (SelStart() == SelEnd() && m_caret < len) m_anchor = m_caret + 1;
          DeleteSelection();
          return 0;
        default:
          return 0;
      }
      // With shift the anchor stays where it was, so moving the caret extends or shrinks the
      // selection.
      if (!shift) m_anchor = m_caret;
      return 0;
    }
    case WM_COPY:
      CopySelection();
      return 0;
    case WM_CUT:
      if (readOnly) return 0;
      if (CopySelection()) DeleteSelection();
      return 0;
    case WM_CLEAR:
      if (!readOnly) DeleteSelection();
      return 0;
    case WM_PASTE: {
      if (readOnly || !OpenClipboard(m_hWnd)) return 0;
      std::string pasted;
      HGLOBAL block = GetClipboardData(CF_TEXT);
      if (block) {
        const char* p = static_cast<const char*>(GlobalLock(block));
        const size_t size = GlobalSize(block);
        // One line, bounded by the block: a block without its terminating
        // zero ends at its size.
        size_t n = 0;
        while (p && n < size && p[n] != 0 && p[n] != '\r' && p[n] != '\n') ++n;
        if (p) pasted.assign(p, n);
        GlobalUnlock(block);
      }
      CloseClipboard();
      // Room is the limit less what stays: 8 characters with 3 selected keep 5, so a limit of 10
      // takes 5 more. A text already over the limit gives 0 instead of wrapping below zero.
      const size_t kept = len - (SelEnd() - SelStart());
      const size_t room = m_limit > kept ? m_limit - kept : 0;
      if (pasted.size() > room) pasted.resize(room);
      ReplaceSelection(pasted);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      SetFocus();
      const int x = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
      // The x coordinate serves directly as a character index, negative values counting as 0. The
      // text is read again because focus handlers run by SetFocus may have changed it.
      m_anchor = m_caret = std::min<size_t>(static_cast<size_t>(std::max(x, 0)), GetWindowText().size());
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      const std::string text = GetWindowText();
      const int x = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
      // Grows both ways from the clicked index: in "ab cd", x 4 selects 3 to 5.
      size_t from = std::min<size_t>(static_cast<size_t>(std::max(x, 0)), text.size());
      size_t to = from;
      while (from > 0 && IsWordChar(text[from - 1])) --from;
      while (to < text.size() && IsWordChar(text[to])) ++to;
      m_anchor = from;
      m_caret = to;
      return 0;
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
