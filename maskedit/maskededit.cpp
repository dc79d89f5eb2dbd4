/*
 * Handles typing, focus, colours and validation for an edit control whose mask places are kept by
 * a derived control. The message map passes each message to a handler; the key handlers ask the
 * derived control to change its places through DeleteRange, InsertAt or SetAt and then call
 * Update, which writes ShowMask's text to the window. That write comes back as WM_SETTEXT, and
 * m_updateDepth lets TakeText tell it from an outside text, which is turned into input data
 * instead. The places must be changed before Update runs, because the display is built from them.
 */
#include "maskedit/maskededit.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "maskedit/validator.h"

namespace {

// Set while auto-tab moves the focus, so that a control that takes the focus
// and at once finds itself at its end (a mask without input places) does not
// send the focus on again and again.
bool g_autoTabbing = false;

// One state can pass both tests: 0x06 has an error bit (0x04) and a warning bit (0x02). Callers
// ask IsError first, so the error wins.
bool IsError(int32_t state) { return (state & 0x04) || (state & 0x10); }
bool IsWarning(int32_t state) { return (state & 0x02) || (state & 0x08); }

// The number at the start of a text as the C library's atof reads it
// (leading white space, a sign, digits with one point, an exponent), but
// only decimal digits: no "nan", "inf" or hexadecimal forms.  0 when the
// text does not start with a number; a value beyond the double range is the
// largest double.
double LeadingNumber(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Holds up to 19 significant digits, a count that fits 64 unsigned bits whatever the digits are.
  // exponent puts the point back: "12.50" gives mantissa 1250 and exponent -2, hence 1250 / 100 =
  // 12.5.
  uint64_t mantissa = 0;
  int digits = 0;
  int64_t exponent = 0;
  bool any = false;
  for (; i < s.size() && IsMaskDigit(s[i]); ++i) {
    any = true;
    const int d = s[i] - '0';
    if (mantissa == 0 && d == 0) continue;
    if (digits < 19) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(d);
      ++digits;
    } else {
      ++exponent;
    }
  }
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && IsMaskDigit(s[i]); ++i) {
      any = true;
      const int d = s[i] - '0';
      // A digit past the nineteenth is dropped without touching the exponent. A leading zero must
      // lower it: "0.05" is mantissa 5 with exponent -2.
      if (digits >= 19) continue;
      --exponent;
      if (mantissa == 0 && d == 0) continue;
      mantissa = mantissa * 10 + static_cast<uint64_t>(d);
      ++digits;
    }
  }
  if (!any) return 0.0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
    // An exponent letter without digits is not part of the number: "3e+" reads as 3.
    if (j < s.size() && IsMaskDigit(s[j])) {
      int64_t e = 0;
      for (; j < s.size() && IsMaskDigit(s[j]); ++j)
        if (e < 100000) e = e * 10 + (s[j] - '0');
      exponent += expNegative ? -e : e;
    }
  }
  double value = 0.0;
  if (mantissa != 0) {
    // Powers of ten up to 1e22 are exact as doubles. Small negative exponents divide by them,
    // because a factor such as 0.01 is not exact.
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double m = static_cast<double>(mantissa);
    if (exponent >= 0 && exponent <= 22)
      value = m * kPowers[exponent];
    else if (exponent < 0 && exponent >= -22)
      value = m / kPowers[-exponent];
    else if (exponent > 400)
      value = std::numeric_limits<double>::max();
    else if (exponent < -400)
      value = 0.0;
    else
      value = m * std::pow(10.0, static_cast<double>(exponent));
    if (!std::isfinite(value)) value = std::numeric_limits<double>::max();
  }
  return negative ? -value : value;
}

}  // namespace

const CRuntimeClass ZkMaskedEdit::classZkMaskedEdit = {"ZkMaskedEdit", sizeof(ZkMaskedEdit), 0xFFFF,
                                                       &CEdit::classCEdit};
const CRuntimeClass* ZkMaskedEdit::GetRuntimeClass() const { return &classZkMaskedEdit; }

namespace {

ZkMaskedEdit* Edit(CWnd* wnd) { return static_cast<ZkMaskedEdit*>(wnd); }

// OnKeyDown and OnChar are not virtual, so these entries reach the versions of this class; a
// derived control with versions of its own needs its own entries for them.
const MessageMapEntry kEntries[] = {
    {WM_KEYDOWN,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       Edit(w)->OnKeyDown(static_cast<UINT>(wp), LOWORD(static_cast<uintptr_t>(lp)),
                          HIWORD(static_cast<uintptr_t>(lp)));
       return 0;
     }},
    {WM_CHAR,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       Edit(w)->OnChar(static_cast<UINT>(wp), LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp)));
       return 0;
     }},
    {WM_SETFOCUS,
     [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT {
       Edit(w)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wp)));
       return 0;
     }},
    {WM_KILLFOCUS,
     [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT {
       Edit(w)->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wp)));
       return 0;
     }},
    {WM_CTLCOLOR_REFLECT,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       return reinterpret_cast<LRESULT>(
           Edit(w)->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wp)), static_cast<UINT>(lp)));
     }},
    {WM_ERASEBKGND,
     [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT {
       return Edit(w)->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wp)));
     }},
    {WM_LBUTTONDOWN,
     [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
       // Coordinates are signed 16-bit values; without the casts -1 would arrive as 65535.
       const uintptr_t v = static_cast<uintptr_t>(lp);
       Edit(w)->OnLButtonDown(static_cast<UINT>(wp), CPoint{static_cast<int16_t>(LOWORD(v)), static_cast<int16_t>(HIWORD(v))});
       return 0;
     }},
    {WM_CUT, &ZkMaskedEdit::CutMessage},
    {WM_COPY, &ZkMaskedEdit::CopyMessage},
    {WM_PASTE, &ZkMaskedEdit::PasteMessage},
    {WM_CLEAR, &ZkMaskedEdit::ClearMessage},
    {WM_SETTEXT, &ZkMaskedEdit::SetTextMessage},
};

}  // namespace

LRESULT ZkMaskedEdit::CutMessage(CWnd* w, WPARAM wp, LPARAM lp) { return Edit(w)->OnCut(wp, lp); }
LRESULT ZkMaskedEdit::CopyMessage(CWnd* w, WPARAM wp, LPARAM lp) { return Edit(w)->OnCopy(wp, lp); }
LRESULT ZkMaskedEdit::PasteMessage(CWnd* w, WPARAM wp, LPARAM lp) { return Edit(w)->OnPaste(wp, lp); }
LRESULT ZkMaskedEdit::ClearMessage(CWnd* w, WPARAM wp, LPARAM lp) { return Edit(w)->OnClear(wp, lp); }
LRESULT ZkMaskedEdit::SetTextMessage(CWnd* w, WPARAM wp, LPARAM lp) { return Edit(w)->OnSetText(wp, lp); }

const MessageMap ZkMaskedEdit::messageMap = {&CWnd::messageMap, kEntries, sizeof kEntries / sizeof kEntries[0]};
const MessageMap* ZkMaskedEdit::GetMessageMap() const { return &messageMap; }

ZkMaskedEdit::ZkMaskedEdit(const char*) { MakeBrushes(); }

// The destructor deletes the brushes and the validator, so a copy must not share them: it makes
// brushes from the copied colours and clones the validator. m_updateDepth and m_notifyChange start
// afresh.
ZkMaskedEdit::ZkMaskedEdit(const ZkMaskedEdit& other)
    : CEdit(other),
      m_autoTab(other.m_autoTab),
      m_insertMode(other.m_insertMode),
      m_state(other.m_state),
      m_normalText(other.m_normalText),
      m_errorText(other.m_errorText),
      m_warningText(other.m_warningText),
      m_focusText(other.m_focusText),
      m_normalBack(other.m_normalBack),
      m_errorBack(other.m_errorBack),
      m_warningBack(other.m_warningBack),
      m_focusBack(other.m_focusBack) {
  if (other.m_validator) {
    m_validator = other.m_validator->Clone();
    // The clone serves the copy, not the control it was cloned from.
    if (m_validator) m_validator->SetMaskedEdit(this);
  }
  MakeBrushes();
}

ZkMaskedEdit::~ZkMaskedEdit() {
  delete m_validator;
  m_validator = nullptr;
  m_normalBrush.DeleteObject();
  m_focusBrush.DeleteObject();
  m_warningBrush.DeleteObject();
  m_errorBrush.DeleteObject();
}

void ZkMaskedEdit::MakeBrushes() {
  m_normalBrush.CreateSolidBrush(m_normalBack);
  m_focusBrush.CreateSolidBrush(m_focusBack);
  m_warningBrush.CreateSolidBrush(m_warningBack);
  m_errorBrush.CreateSolidBrush(m_errorBack);
}

void ZkMaskedEdit::PreSubclassWindow() { CEdit::PreSubclassWindow(); }

bool ZkMaskedEdit::WindowExists() const { return m_hWnd && IsWindow(m_hWnd); }
bool ZkMaskedEdit::IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
bool ZkMaskedEdit::HasFocus() const { return WindowExists() && GetFocus() == this; }

bool ZkMaskedEdit::Repaint() {
  if (WindowExists()) InvalidateRect(nullptr, TRUE);
  return true;
}

bool ZkMaskedEdit::SetTextColor(COLORREF color) {
  m_normalText = color;
  return Repaint();
}
bool ZkMaskedEdit::SetTextColorError(COLORREF color) {
  m_errorText = color;
  return Repaint();
}
bool ZkMaskedEdit::SetTextColorWarning(COLORREF color) {
  m_warningText = color;
  return Repaint();
}
bool ZkMaskedEdit::SetTextColorFocus(COLORREF color) {
  m_focusText = color;
  return Repaint();
}

// A background colour of one state and the brush that paints it.
bool ZkMaskedEdit::SetBackground(COLORREF& back, CBrush& brush, COLORREF color) {
  // The colour and the brush belong to the same state and must change together, since CtlColor
  // sets the text background from one and returns the other.
  back = color;
  brush.DeleteObject();
  brush.CreateSolidBrush(color);
  return Repaint();
}

bool ZkMaskedEdit::SetBackgroundColor(COLORREF color) { return SetBackground(m_normalBack, m_normalBrush, color); }
bool ZkMaskedEdit::SetBackgroundColorError(COLORREF color) { return SetBackground(m_errorBack, m_errorBrush, color); }
bool ZkMaskedEdit::SetBackgroundColorWarning(COLORREF color) { return SetBackground(m_warningBack, m_warningBrush, color); }
bool ZkMaskedEdit::SetBackgroundColorFocus(COLORREF color) { return SetBackground(m_focusBack, m_focusBrush, color); }

bool ZkMaskedEdit::SetValidator(ZkValidator* validator) {
  // The old pointer is neither deleted nor returned; a caller that wants it back reads
  // GetValidator before this call.
  m_validator = validator;
  return true;
}

int ZkMaskedEdit::SetText(const std::string& text) {
  SetInputData(text.c_str(), 0, 1);
  return 1;
}

bool ZkMaskedEdit::GetDataNumValue(double& value) {
  // Validation comes first because it may rewrite the data. Empty data gives 0, and the result is
  // still true.
  OnValidate();
  value = LeadingNumber(GetInputData(true));
  return true;
}

int ZkMaskedEdit::OnValidate() {
  if (!m_validator) return 0;
  // The validator may change this copy. Only a real change is written back, since SetInputData in
  // the number edit rewrites the window and moves the caret.
  std::string data = GetInputData(false);
  const std::string before = data;
  const int result = m_validator->Validate(data);
  if (WindowExists()) InvalidateRect(nullptr, TRUE);
  if (data != before) SetInputData(data.c_str(), 0, 1);
  return result;
}

bool ZkMaskedEdit::SetErrorOverride(int errorOverride) {
  if (errorOverride == m_errorOverride) return false;
  m_errorOverride = errorOverride;
  if (WindowExists()) InvalidateRect(nullptr, TRUE);
  return true;
}

bool ZkMaskedEdit::SetState(int state) {
  if (state == m_state) return false;
  m_state = state;
  if (WindowExists()) InvalidateRect(nullptr, TRUE);
  return true;
}

int ZkMaskedEdit::GetState() { return m_state; }

void ZkMaskedEdit::ValidationError() { MessageBeep(MB_ICONEXCLAMATION); }

// Pure in the header, but with a body that derived controls can call, as ZkNumberMaskedEdit does
// while it has no places.
void ZkMaskedEdit::DeleteContents() {
  if (WindowExists()) SetWindowText("");
}

void ZkMaskedEdit::Update(int pos) {
  if (!WindowExists()) return;
  // While this count is above zero, TakeText lets the text of SetWindowText through. Without it
  // the control's own text would be loaded as outside input and shown again without end. A
  // negative pos leaves the caret to the caller.
  ++m_updateDepth;
  const std::string shown = ShowMask();
  SetWindowText(shown.c_str());
  --m_updateDepth;
  if (pos >= 0) UpdateInsertionPointForward(pos);
}

void ZkMaskedEdit::UpdateInsertionPointBackward(int pos) { MoveCaret(GetPreviousInputLocation(pos)); }

int ZkMaskedEdit::NotifyParent(UINT code) {
  CWnd* parent = GetParent();
  if (!parent) return 0;
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID()), code),
                      reinterpret_cast<LPARAM>(m_hWnd));
  return 1;
}

void ZkMaskedEdit::GetSelection(int& from, int& to) {
  from = to = 0;
  if (!WindowExists()) return;
  GetSel(from, to);
}

void ZkMaskedEdit::MoveCaret(int p) {
  if (!WindowExists()) return;
  // EM_SETSEL reads a start of -1 as a request to drop the selection, not as a position. Equal
  // ends give a bare caret.
  if (p < 0) p = 0;
  SendMessage(EM_SETSEL, static_cast<WPARAM>(p), p);
  SendMessage(EM_SCROLLCARET);
}

void ZkMaskedEdit::MoveForwardTo(int p, int end) {
  // SetFocus runs the next control's OnSetFocus, which can enter this method on that other object
  // before the call returns. The flag is therefore shared by the controls and not a member, and
  // the nested call just places its caret.
  if (m_autoTab && p == end && !g_autoTabbing) {
    CWnd* parent = GetParent();
    CWnd* next = parent ? parent->GetNextDlgTabItem(this, FALSE) : nullptr;
    if (next && next != this) {
      g_autoTabbing = true;
      next->SetFocus();
      g_autoTabbing = false;
      return;
    }
  }
  MoveCaret(p);
}

LRESULT ZkMaskedEdit::TakeText(bool hasMask, LPARAM lParam) {
  if (!hasMask) return Default();
  if (m_updateDepth > 0) {
    const LRESULT result = Default();
    NotifyParent(EN_UPDATE);
    if (m_notifyChange) NotifyParent(EN_CHANGE);
    return result;
  }
  const char* text = reinterpret_cast<const char*>(lParam);
  // In the number edit SetInputData calls Update, which enters this method again with
  // m_updateDepth raised. The 0 makes that inner pass send EN_UPDATE without EN_CHANGE.
  m_notifyChange = 0;
  const std::string data = GetInputData(text ? text : "", true);
  SetInputData(data.c_str(), 0, 1);
  m_notifyChange = 1;
  return 1;
}

void ZkMaskedEdit::OnKeyDown(UINT key, UINT, UINT) {
  // With Shift held these keys stretch a selection, which a caret move would collapse, so the step
  // to an input place is left out.
  const bool shiftUp = (GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0;
  int from = 0, to = 0;
  switch (key) {
    case VK_DELETE: {
      if (IsReadOnly()) {
        Default();
        return;
      }
      GetSelection(from, to);
      // A bare caret deletes the character after it. Default is not called from here on, as the
      // native control would remove literals too.
      if (from == to) to = from + 1;
      const int deleted = DeleteRange(from, to);
      if (deleted < 0)
        ValidationError();
      else if (deleted > 0)
        Update(from);
      return;
    }
    case VK_HOME:
    case VK_RIGHT:
    case VK_DOWN:
      Default();
      if (shiftUp) {
        GetSelection(from, to);
        UpdateInsertionPointForward(from);
      }
      return;
    case VK_LEFT:
    case VK_UP:
      Default();
      if (shiftUp) {
        GetSelection(from, to);
        UpdateInsertionPointBackward(from);
      }
      return;
    case VK_INSERT:
      m_insertMode = !m_insertMode;
      return;
    default:
      Default();
      return;
  }
}

// From a bare caret, both ends move left past places for which DeleteRange reports 0. If the slash
// in "12/34" is such a place, a caret at 3 tries [2,3), then [1,2), and the 2 is deleted.
void ZkMaskedEdit::StepBack(int from, int to) {
  while (from >= 1) {
    --from;
    const int deleted = DeleteRange(from, to);
    if (deleted < 0) {
      ValidationError();
      return;
    }
    if (deleted > 0) {
      Update(from);
      return;
    }
    --to;
  }
}

void ZkMaskedEdit::OnChar(UINT c, UINT, UINT) {
  // A read-only control takes no typing; codes beyond a byte are no
  // characters of a single-byte text.
  if (IsReadOnly() || c > 255) {
    Default();
    return;
  }
  int from = 0, to = 0;
  GetSelection(from, to);
  const char ch = static_cast<char>(static_cast<unsigned char>(c));
  if (c >= 32) {
    if (from != to) {
      if (DeleteRange(from, to) <= 0) {
        ValidationError();
        UpdateInsertionPointForward(from);
        return;
      }
    } else if (IsInputData(from) == 0) {
      ValidationError();
      UpdateInsertionPointForward(from);
      return;
    }
    // A deleted selection leaves nothing to overwrite, so the character is inserted even in
    // overwrite mode. The result is the position where it landed, and the caret goes one past it.
    // On refusal Update still shows what the deletion left.
    const int r = (from != to || m_insertMode) ? InsertAt(from, ch) : SetAt(from, ch);
    if (r >= 0) {
      Update(r + 1);
    } else {
      ValidationError();
      Update(from);
    }
    return;
  }
  if (c == 8) {
    if (from != to) {
      const int deleted = DeleteRange(from, to);
      if (deleted < 0) {
        ValidationError();
        return;
      }
      if (deleted > 0) {
        Update(from);
        return;
      }
    }
    StepBack(from, to);
    return;
  }
  // Other control codes, such as 3 for Ctrl+C and 22 for Ctrl+V, are left to the native control.
  Default();
}

void ZkMaskedEdit::OnSetFocus(CWnd*) {
  Default();
  int from = 0, to = 0;
  GetSelection(from, to);
  // A dialog selects the whole text when Tab brings the focus. That selection becomes a caret on
  // the first input place; a partial selection stays as it is.
  if (from == 0 && to == GetWindowTextLength()) UpdateInsertionPointForward(0);
}

void ZkMaskedEdit::OnKillFocus(CWnd*) { Default(); }

void ZkMaskedEdit::OnLButtonDown(UINT, CPoint) {
  // A click into an empty, unfocused control goes to the first input place. Default is skipped
  // because it would put the caret under the mouse.
  if (!HasFocus() && IsInputEmpty() != 0) {
    SetFocus();
    UpdateInsertionPointForward(0);
    return;
  }
  Default();
}

HBRUSH ZkMaskedEdit::CtlColor(CDC* dc, UINT) {
  if (GetStyle() & (WS_DISABLED | ES_READONLY)) return nullptr;
  enum { kNormal, kWarning, kError } colours;
  // 0 lets the state decide; 1, 2 and 3 force error, normal and warning colours, and other values
  // give no brush. Focus colours apply only in the normal case.
  switch (m_errorOverride) {
    case 0:
      colours = IsError(m_state) ? kError : IsWarning(m_state) ? kWarning : kNormal;
      break;
    case 1:
      colours = kError;
      break;
    case 2:
      colours = kNormal;
      break;
    case 3:
      colours = kWarning;
      break;
    default:
      return nullptr;
  }
  COLORREF text, back;
  HBRUSH brush;
  if (colours == kError) {
    text = m_errorText;
    back = m_errorBack;
    brush = m_errorBrush;
  } else if (colours == kWarning) {
    text = m_warningText;
    back = m_warningBack;
    brush = m_warningBrush;
  } else if (!HasFocus()) {
    text = m_normalText;
    back = m_normalBack;
    brush = m_normalBrush;
  } else {
    text = m_focusText;
    back = m_focusBack;
    brush = m_focusBrush;
  }
  if (dc) {
    dc->SetTextColor(text);
    dc->SetBkColor(back);
  }
  return brush;
}

BOOL ZkMaskedEdit::OnEraseBkgnd(CDC* dc) {
  if (GetStyle() & (WS_DISABLED | ES_READONLY)) return static_cast<BOOL>(Default());
  COLORREF back;
  if (IsError(m_state))
    back = m_errorBack;
  else if (IsWarning(m_state))
    back = m_warningBack;
  else if (!HasFocus())
    back = m_normalBack;
  else
    back = m_focusBack;
  if (dc) {
    RECT client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, back);
  }
  return 1;
}

bool ZkMaskedEdit::SetMask(const std::string&) { return false; }
