// Windows without a screen: a window object with its handle, parent, dialog
// id, styles and text; messages dispatched through per-class message maps
// with default processing; keyboard focus and the tab order of a dialog; a
// single-line edit control; a dialog that logs the notifications its
// controls send; and a small message pump that feeds keys and characters to
// the focus window.
//
// The edit control's own default processing sends no EN_UPDATE or EN_CHANGE:
// the controls built on it notify their parent themselves, so a test sees
// exactly the notifications a control sends.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/gdi.h"
#include "platform/ui/system.h"
#include "platform/ui/wintypes.h"

// What a class is, by name, with its base: enough to ask whether an object is
// of a class or derives from it.
struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  const CRuntimeClass* m_pBaseClass;
  bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  bool IsKindOf(const CRuntimeClass* cls) const;
  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

class CWnd;

// A message map: the messages a class handles and the function that cracks
// each message's parameters and calls the class's handler; then the base
// class's map.
using MessageHandler = LRESULT (*)(CWnd* wnd, WPARAM wParam, LPARAM lParam);
struct MessageMapEntry {
  UINT message;
  MessageHandler handler;
};
struct MessageMap {
  const MessageMap* base;
  const MessageMapEntry* entries;
  size_t count;
};

class CWnd : public CObject {
 public:
  CWnd();
  ~CWnd() override;
  CWnd& operator=(const CWnd&) = delete;

  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classCWnd;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  static CWnd* FromHandle(HWND wnd);
  BOOL DestroyWindow();

  // Sends a message to the window: its class's message map, else default
  // processing.  Nothing happens (0) when the object has no window.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // A chance to change or eat a message the pump is about to dispatch.
  virtual BOOL PreTranslateMessage(MSG* msg);

  CWnd* GetParent() const;
  int GetDlgCtrlID() const;
  DWORD GetStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add);
  BOOL EnableWindow(BOOL enable);
  BOOL IsWindowEnabled() const;

  // Through WM_SETTEXT, so that the window's class sees the change.
  void SetWindowText(const char* text);
  std::string GetWindowText() const;
  int GetWindowTextLength() const;

  CWnd* SetFocus();
  static CWnd* GetFocus();

  // The next (or previous) control of this window's children in tab order
  // from ctl: tab stops that are visible and enabled, wrapping around; ctl
  // itself when it is the only one, nullptr when there is none.
  CWnd* GetNextDlgTabItem(CWnd* ctl, BOOL previous = FALSE) const;

  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
  void GetClientRect(RECT* rect) const;
  // How many times the window was invalidated, and whether the last one
  // asked for its background to be erased.
  int InvalidationCount() const;
  bool LastInvalidationErased() const;

 protected:
  // A copy of a window object starts without a window.
  CWnd(const CWnd& other);

  BOOL CreateWindowFor(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual void PreSubclassWindow();
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled.
  LRESULT Default();
  virtual const MessageMap* GetMessageMap() const;
  static const MessageMap messageMap;
};

BOOL IsWindow(HWND wnd);

// The single-line edit control: text, an ordered selection with a caret
// end, a text limit, read-only and disabled styles, keys, characters and the
// clipboard messages.
class CEdit : public CWnd {
 public:
  // The text limit of a new control.
  static constexpr UINT kDefaultLimit = 30000;

  CEdit() = default;
  ~CEdit() override = default;

  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classCEdit;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void GetSel(int& start, int& end) const;
  void SetSel(int start, int end);
  void SetLimitText(UINT max);
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);

 protected:
  CEdit(const CEdit& other) : CWnd(other) {}
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ReplaceSelection(const std::string& with);
  bool CopySelection();
  void DeleteSelection();
  size_t SelStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
  size_t SelEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }

  size_t m_anchor = 0;
  size_t m_caret = 0;
  UINT m_limit = kDefaultLimit;
};

// A dialog: the parent of its controls, their tab order (creation order)
// and the log of the WM_COMMAND notifications they send it.
class CDialog : public CWnd {
 public:
  struct Notification {
    int id;
    UINT code;
    HWND from;
  };
  struct Paint {
    HBRUSH brush = nullptr;  // from the reflected WM_CTLCOLOR; nullptr: the system's
    bool textSet = false;
    COLORREF text = 0;
    bool backgroundSet = false;
    COLORREF background = 0;
    bool erased = false;  // WM_ERASEBKGND filled the client rectangle
    COLORREF fill = 0;
  };

  CDialog() = default;
  const CRuntimeClass* GetRuntimeClass() const override;
  static const CRuntimeClass classCDialog;

  BOOL Create(const RECT& rect);
  // The TAB key: selects the whole text of the next tab stop, then gives it
  // the focus.
  void Tab(bool backwards = false);
  // Paints a control as the dialog would: asks it for its colours (the
  // reflected WM_CTLCOLOR) and has it erase its background.
  Paint PaintControl(CWnd* control);

  const std::vector<Notification>& Notifications() const { return m_log; }
  void ClearNotifications() { m_log.clear(); }

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<Notification> m_log;
};

// Queues the character that a WM_KEYDOWN types on the US keyboard (with the
// states of SHIFT and CONTROL), as WM_CHAR for the same window.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

namespace zkui {

// The message pump, one message at a time: the focus window's
// PreTranslateMessage (then its parents'), TranslateMessage for a key, and
// dispatch; characters queued by the translation go the same way.  Nothing
// reaches a disabled window.
void PressKey(UINT vk);
void TypeChar(unsigned char c);
void TypeText(const std::string& text);

// Windows alive (dialogs included); the window table, focus and message
// queue back to empty.
int LiveWindowCount();

}  // namespace zkui
