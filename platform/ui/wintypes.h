// Types and constants of the window system as the masked edit controls use
// them.  Handles are opaque pointers; LONG is 32 bits as on the original
// platform; texts are single-byte (Latin-1).
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using UINT = unsigned int;
using DWORD = uint32_t;
using LONG = int32_t;
using COLORREF = uint32_t;
using LCID = uint32_t;
using LCTYPE = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

// These structs are declared but not defined here, so the pointers to them stay opaque, and the
// compiler rejects an HWND passed where an HBRUSH is expected. HANDLE and HGLOBAL are one type, so
// overloads can't tell them apart.
struct HWND__;
struct HBRUSH__;
struct HDC__;
struct HGLOBAL__;
using HWND = HWND__*;
using HBRUSH = HBRUSH__*;
using HDC = HDC__*;
using HGLOBAL = HGLOBAL__*;
using HANDLE = HGLOBAL;

// BOOL is a plain int, so test it for zero or nonzero: a result of 2 counts as true but is not
// equal to TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct RECT {
  LONG left = 0, top = 0, right = 0, bottom = 0;
};

struct CPoint {
  LONG x = 0, y = 0;
};

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

// Red sits in the low byte, so RGB(255, 128, 0) is 0x0080FF. Each component is masked to 8 bits
// and wraps instead of saturating: 256 becomes 0.
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// The result is unsigned: a half that was packed from -1 comes back as 65535 and needs a cast to a
// signed 16-bit type.
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The masks keep an oversized low part out of the high half. MAKEWPARAM(1001, EN_CHANGE) gives
// 0x030003E9.
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) {
  return static_cast<WPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
// The halves are joined as a 32-bit unsigned value before widening, so where LPARAM has 64 bits a
// high half of 0x8000 or more still gives a positive result.
constexpr LPARAM MAKELPARAM(unsigned lo, unsigned hi) {
  return static_cast<LPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}

// Window messages.
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
// A parent's WM_CTLCOLOR handed back to the child control that it is about.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// 0xBC19, distinct from WM_CTLCOLOR, so one message map can handle both.
constexpr UINT WM_CTLCOLOR_REFLECT = WM_REFLECT_BASE + WM_CTLCOLOR;

// Edit control messages and notifications.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_SETLIMITTEXT = 0x00C5;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
// Same number as WM_CUT; no clash, because notification codes travel in the high word of
// WM_COMMAND's wParam.
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT CTLCOLOR_EDIT = 1;

// Virtual keys.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
// Also the code of the character '.', so a wParam means nothing until WM_KEYDOWN is told from
// WM_CHAR.
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_OEM_PLUS = 0xBB;
constexpr UINT VK_OEM_COMMA = 0xBC;
constexpr UINT VK_OEM_MINUS = 0xBD;
// The main keyboard's period; the keypad's key arrives as VK_DECIMAL.
constexpr UINT VK_OEM_PERIOD = 0xBE;

// Window and edit styles.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD ES_READONLY = 0x0800;

// Beeps, clipboard formats, global memory.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT CF_TEXT = 1;
constexpr UINT GMEM_MOVEABLE = 0x0002;

// Locales and locale items.
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
// Money has its own separators, which may differ from LOCALE_SDECIMAL and LOCALE_STHOUSAND within
// one locale.
constexpr LCTYPE LOCALE_SMONDECIMALSEP = 0x16;
constexpr LCTYPE LOCALE_SMONTHOUSANDSEP = 0x17;
constexpr LCTYPE LOCALE_SDATE = 0x1D;
constexpr LCTYPE LOCALE_STIME = 0x1E;
