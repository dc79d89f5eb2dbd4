/*
 * Implements windows as heap records, each tied to one CWnd, and carries messages to them. A
 * simulated key enters at PressKey and goes through Pump: the window and its parents may take it
 * in PreTranslateMessage, otherwise TranslateMessage queues its character and DispatchMessage
 * sends the key. SendMessage passes a message to WindowProc, which tries the message maps and then
 * DefWindowProc. The set of live windows, the focus, the stack of current messages and the queue
 * are shared by all windows. Handles are checked against the live set before use, because handlers
 * may destroy windows.
 */
#include "platform/ui/window.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <set>

struct HWND__ {
  CWnd* wnd = nullptr;
  HWND parent = nullptr;
  UINT id = 0;
  DWORD style = 0;
  RECT rect;
  std::vector<HWND> children;  // in creation order: the tab order
  std::string text;
  int invalidations = 0;
  bool lastErase = false;
};

namespace {

std::set<HWND>& Windows() {
  static std::set<HWND> windows;
  return windows;
}

HWND g_focus = nullptr;
// The messages being handled, innermost last: default processing re-sends
// the innermost one of the window to its default procedure.
std::vector<MSG> g_current;
// Characters made by TranslateMessage wait here until Pump has dispatched the key that made them.
std::deque<MSG> g_queue;

bool Alive(HWND wnd) { return wnd && Windows().count(wnd) != 0; }

}  // namespace

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  // A class counts as derived from itself; a null base matches nothing.
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return true;
  return false;
}

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr};
const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
bool CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

const CRuntimeClass CWnd::classCWnd = {"CWnd", sizeof(CWnd), 0xFFFF, &CObject::classCObject};
const CRuntimeClass* CWnd::GetRuntimeClass() const { return &classCWnd; }
// The null base ends the search through the maps in WindowProc.
const MessageMap CWnd::messageMap = {nullptr, nullptr, 0};
const MessageMap* CWnd::GetMessageMap() const { return &messageMap; }

CWnd::CWnd() = default;
// Copies the base object only, not the window handle: two objects with one handle would both try
// to destroy the same window.
CWnd::CWnd(const CWnd& other) : CObject(other) {}
// A live record must not outlast the object its wnd field points at.
CWnd::~CWnd() { DestroyWindow(); }

CWnd* CWnd::FromHandle(HWND wnd) { return Alive(wnd) ? wnd->wnd : nullptr; }

BOOL IsWindow(HWND wnd) { return Alive(wnd) ? TRUE : FALSE; }

// Fails if this object already has a window or the given parent has none.
BOOL CWnd::CreateWindowFor(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd) return FALSE;
  if (parent && !Alive(parent->m_hWnd)) return FALSE;
  auto* rec = new HWND__;
  rec->wnd = this;
  rec->style = style;
  rec->rect = rect;
  rec->id = id;
  rec->parent = parent ? parent->m_hWnd : nullptr;
  Windows().insert(rec);
  if (rec->parent) rec->parent->children.push_back(rec);
  m_hWnd = rec;
  // Called last, when the handle is live and linked to its parent, so that an override can already
  // send messages and change the style.
  PreSubclassWindow();
  return TRUE;
}

// Takes the record out of every place that refers to it before deleting it. The focus is dropped
// without a WM_KILLFOCUS.
BOOL CWnd::DestroyWindow() {
  HWND rec = m_hWnd;
  if (!Alive(rec)) return FALSE;
  if (g_focus == rec) g_focus = nullptr;
  // Children are not destroyed with the parent; they live on without one.
  for (HWND child : rec->children)
    if (Alive(child)) child->parent = nullptr;
  if (Alive(rec->parent)) {
    auto& siblings = rec->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), rec), siblings.end());
  }
  // A new window could get the same address as the deleted record, and messages left in the queue
  // would then reach it.
  g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(), [rec](const MSG& m) { return m.hwnd == rec; }),
                g_queue.end());
  Windows().erase(rec);
  delete rec;
  m_hWnd = nullptr;
  return TRUE;
}

void CWnd::PreSubclassWindow() {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Alive(m_hWnd)) return 0;
  // Remembers the message for Default while its handler runs; nested sends stack up, so push and
  // pop must stay paired.
  g_current.push_back(MSG{m_hWnd, message, wParam, lParam});
  const LRESULT result = WindowProc(message, wParam, lParam);
  g_current.pop_back();
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Goes from the object's own class towards the base, so a derived entry hides a base entry for
  // the same message. A message without an entry goes to default processing.
  for (const MessageMap* map = GetMessageMap(); map; map = map->base)
    for (size_t i = 0; i < map->count; ++i)
      if (map->entries[i].message == message) return map->entries[i].handler(this, wParam, lParam);
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Searches from the innermost message outwards and skips those of other windows. The parameters
  // are the ones originally sent, even if the handler changed its own copies.
  for (auto it = g_current.rbegin(); it != g_current.rend(); ++it)
    if (it->hwnd == m_hWnd) return DefWindowProc(it->message, it->wParam, it->lParam);
  return 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND rec = m_hWnd;
  if (!Alive(rec)) return 0;
  switch (message) {
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      rec->text = text ? text : "";
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buf = reinterpret_cast<char*>(lParam);
      if (!buf || wParam == 0) return 0;
      // wParam is the buffer size with the terminating zero: size 4 on "12345" copies "123" and
      // returns 3.
      const size_t n = std::min<size_t>(rec->text.size(), wParam - 1);
      std::memcpy(buf, rec->text.data(), n);
      buf[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(rec->text.size());
    case WM_ERASEBKGND: {
      CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
      if (!dc) return 0;
      RECT client;
      GetClientRect(&client);
      const bool grey = (rec->style & (WS_DISABLED | ES_READONLY)) != 0;
      dc->FillSolidRect(&client, grey ? kSysFaceColor : kSysWindowColor);
      return 1;
    }
    default:
      return 0;
  }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

CWnd* CWnd::GetParent() const { return Alive(m_hWnd) ? FromHandle(m_hWnd->parent) : nullptr; }
int CWnd::GetDlgCtrlID() const { return Alive(m_hWnd) ? static_cast<int>(m_hWnd->id) : 0; }
DWORD CWnd::GetStyle() const { return Alive(m_hWnd) ? m_hWnd->style : 0; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add) {
  if (!Alive(m_hWnd)) return FALSE;
  // Removes first and adds second, so a bit named in both ends up set.
  m_hWnd->style = (m_hWnd->style & ~remove) | add;
  return TRUE;
}

// Returns whether the window was disabled before. It changes the style bit only: a focused window
// keeps the focus, but Pump drops its input while it is disabled.
BOOL CWnd::EnableWindow(BOOL enable) {
  const BOOL wasDisabled = (GetStyle() & WS_DISABLED) ? TRUE : FALSE;
  if (enable)
    ModifyStyle(WS_DISABLED, 0);
  else
    ModifyStyle(0, WS_DISABLED);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return Alive(m_hWnd) && !(m_hWnd->style & WS_DISABLED) ? TRUE : FALSE; }

void CWnd::SetWindowText(const char* text) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")); }
std::string CWnd::GetWindowText() const { return Alive(m_hWnd) ? m_hWnd->text : std::string(); }
int CWnd::GetWindowTextLength() const { return Alive(m_hWnd) ? static_cast<int>(m_hWnd->text.size()) : 0; }

CWnd* CWnd::SetFocus() {
  if (!Alive(m_hWnd) || !IsWindowEnabled()) return nullptr;
  HWND old = g_focus;
  if (old == m_hWnd) return this;
  CWnd* oldWnd = FromHandle(old);
  // The focus moves before WM_KILLFOCUS is sent, so the handler of the window losing it already
  // sees the new owner in GetFocus.
  g_focus = m_hWnd;
  if (oldWnd) oldWnd->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd));
  // That handler may have moved the focus again, for instance back to itself; then this window
  // does not hold it and gets no WM_SETFOCUS.
  if (g_focus == m_hWnd) SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
  return oldWnd;
}

CWnd* CWnd::GetFocus() { return FromHandle(g_focus); }

// Finds the next child that is visible, enabled and a tab stop, wrapping round at the ends.
CWnd* CWnd::GetNextDlgTabItem(CWnd* ctl, BOOL previous) const {
  if (!Alive(m_hWnd)) return nullptr;
  const std::vector<HWND>& kids = m_hWnd->children;
  const size_t n = kids.size();
  if (n == 0) return nullptr;
  auto stop = [](HWND h) {
    return Alive(h) && (h->style & WS_TABSTOP) && (h->style & WS_VISIBLE) && !(h->style & WS_DISABLED);
  };
  // The value n means no starting control, either because none was given or because it is not a
  // child; the search then starts at the first child, or at the last when going back.
  size_t at = n;
  if (ctl)
    for (size_t i = 0; i < n; ++i)
      if (kids[i] == ctl->m_hWnd) at = i;
  // With 4 children and the start at 1, forwards tries 2, 3, 0, 1 and backwards 0, 3, 2, 1. The
  // start comes last, so a lone tab stop finds itself.
  for (size_t step = 1; step <= n; ++step) {
    size_t i;
    if (at == n)
      i = previous ? n - step : step - 1;
    else
      i = previous ? (at + n - step) % n : (at + step) % n;
    if (stop(kids[i])) return FromHandle(kids[i]);
  }
  return nullptr;
}

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

// Only counts the request and keeps its erase flag; the rectangle plays no part.
void CWnd::InvalidateRect(const RECT*, BOOL erase) {
  if (!Alive(m_hWnd)) return;
  ++m_hWnd->invalidations;
  m_hWnd->lastErase = erase != FALSE;
}

void CWnd::GetClientRect(RECT* rect) const {
  if (!rect) return;
  *rect = RECT{};
  if (!Alive(m_hWnd)) return;
  // Client coordinates start at 0, so right and bottom are the width and height.
  rect->right = m_hWnd->rect.right - m_hWnd->rect.left;
  rect->bottom = m_hWnd->rect.bottom - m_hWnd->rect.top;
}

int CWnd::InvalidationCount() const { return Alive(m_hWnd) ? m_hWnd->invalidations : 0; }
bool CWnd::LastInvalidationErased() const { return Alive(m_hWnd) && m_hWnd->lastErase; }

// Dialog.

const CRuntimeClass CDialog::classCDialog = {"CDialog", sizeof(CDialog), 0xFFFF, &CWnd::classCWnd};
const CRuntimeClass* CDialog::GetRuntimeClass() const { return &classCDialog; }

BOOL CDialog::Create(const RECT& rect) { return CreateWindowFor(WS_VISIBLE, rect, nullptr, 0); }

void CDialog::Tab(bool backwards) {
  CWnd* next = GetNextDlgTabItem(GetFocus(), backwards ? TRUE : FALSE);
  if (!next) return;
  // Selects the whole text before the focus moves, so that a WM_SETFOCUS handler finds it selected
  // and may still change that.
  next->SendMessage(EM_SETSEL, 0, -1);
  next->SetFocus();
}

// Plays one paint of a control: asks it for its colours, then has it erase its background on the
// same device context, and reports what was recorded. The order matters, as the colours are read
// before the erase runs.
CDialog::Paint CDialog::PaintControl(CWnd* control) {
  Paint p;
  if (!control) return p;
  CDC dc;
  const WPARAM hdc = reinterpret_cast<WPARAM>(dc.GetSafeHdc());
  p.brush = reinterpret_cast<HBRUSH>(control->SendMessage(WM_CTLCOLOR_REFLECT, hdc, CTLCOLOR_EDIT));
  p.textSet = dc.TextColorSet();
  p.text = dc.TextColor();
  p.backgroundSet = dc.BkColorSet();
  p.background = dc.BkColor();
  control->SendMessage(WM_ERASEBKGND, hdc);
  if (!dc.Fills().empty()) {
    p.erased = true;
    // The last fill is the one that would show.
    p.fill = dc.Fills().back().color;
  }
  return p;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // Records the control id, the notification code and the control's handle in order of arrival.
    m_log.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// The pump.

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  const UINT vk = static_cast<UINT>(msg->wParam);
  const bool shift = GetAsyncKeyState(VK_SHIFT) & 0x8000;
  const bool control = GetAsyncKeyState(VK_CONTROL) & 0x8000;
  // Stays -1 for a key that types nothing; no WM_CHAR is queued then.
  int c = -1;
  // Letters with control become the characters 1 to 26: C gives 67 - 65 + 1 = 3, which CEdit takes
  // as copy. Control wins over shift here.
  if (vk >= 'A' && vk <= 'Z')
    c = control ? static_cast<int>(vk - 'A' + 1) : static_cast<int>(shift ? vk : vk - 'A' + 'a');
  else if (control)
    c = -1;
  else if (vk >= '0' && vk <= '9' && !shift)
    c = static_cast<int>(vk);
  else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
    c = static_cast<int>('0' + vk - VK_NUMPAD0);
  else {
    switch (vk) {
      case VK_SPACE: c = ' '; break;
      case VK_BACK: c = 8; break;
      case VK_OEM_COMMA: c = shift ? -1 : ','; break;
      case VK_OEM_PERIOD: c = shift ? -1 : '.'; break;
      case VK_OEM_MINUS: c = shift ? -1 : '-'; break;
      case VK_OEM_PLUS: c = shift ? '+' : '='; break;
      case VK_DECIMAL: c = '.'; break;
      case VK_SUBTRACT: c = '-'; break;
      case VK_ADD: c = '+'; break;
      default: break;
    }
  }
  if (c < 0) return FALSE;
  // Queued, not sent, so the window handles WM_KEYDOWN before the character. It is bound to the
  // key's window even if the focus moves meanwhile.
  g_queue.push_back(MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(c), msg->lParam});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  CWnd* wnd = CWnd::FromHandle(msg->hwnd);
  return wnd ? wnd->SendMessage(msg->message, msg->wParam, msg->lParam) : 0;
}

namespace zkui {
namespace {

// Offers the message to the window first and then to its parents; the first to return true
// consumes it. A key consumed here is not translated, so it types no character either.
bool PreTranslate(MSG* msg) {
  for (CWnd* w = CWnd::FromHandle(msg->hwnd); w; w = w->GetParent())
    if (w->PreTranslateMessage(msg)) return true;
  return false;
}

// Takes the message by value because PreTranslateMessage gets a pointer and may alter it.
void Pump(MSG msg, bool translate) {
  CWnd* target = CWnd::FromHandle(msg.hwnd);
  if (!target || !target->IsWindowEnabled()) return;
  if (!PreTranslate(&msg)) {
    if (translate) TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  while (!g_queue.empty()) {
    MSG next = g_queue.front();
    g_queue.pop_front();
    // Looked up anew for each message, since handling the one before may have destroyed or
    // disabled the window.
    CWnd* w = CWnd::FromHandle(next.hwnd);
    if (!w || !w->IsWindowEnabled()) continue;
    if (!PreTranslate(&next)) DispatchMessage(&next);
  }
}

}  // namespace

void PressKey(UINT vk) {
  if (!g_focus) return;
  Pump(MSG{g_focus, WM_KEYDOWN, vk, 1}, true);
}

// Delivers the character alone, without a key press before it.
void TypeChar(unsigned char c) {
  if (!g_focus) return;
  Pump(MSG{g_focus, WM_CHAR, c, 1}, false);
}

void TypeText(const std::string& text) {
  // The focus is read again for each character, so the rest of the text follows if a handler moves
  // it.
  for (char c : text) TypeChar(static_cast<unsigned char>(c));
}

int LiveWindowCount() { return static_cast<int>(Windows().size()); }

}  // namespace zkui
