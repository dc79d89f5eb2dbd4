// System services of the window system that the masked edit controls call:
// the warning beep, the keyboard state, the keyboard layout, the locale
// table, movable global memory and the clipboard.  Everything runs on the one
// thread that owns the windows.
//
// Besides the calls of the platform, namespace zkui holds the controls of
// this stand-in that a test or a demo uses to set the scene (key states,
// locale items, clipboard failures) and to read what happened (beeps).
#pragma once

#include <cstddef>
#include <string>

#include "platform/ui/wintypes.h"

// Counts the beep; nothing sounds.
BOOL MessageBeep(UINT type);

// High bit set while the key is down (keys are pressed with zkui::SetKeyDown).
short GetAsyncKeyState(int vk);

// The virtual key that types a character on the US keyboard in the low byte
// and the shift state in the high byte (1: shift); -1 when no key types it.
short VkKeyScan(char c);

// The value of a locale item: with cch 0 the size it needs (terminating zero
// included), else copies at most cch bytes into buf and returns the count
// copied; 0 when the locale has no value for the item or buf is too small.
int GetLocaleInfo(LCID locale, LCTYPE item, char* buf, int cch);

// Movable global memory.  A block is zero-filled; GlobalSize is its size.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);

// The clipboard: one format (CF_TEXT); SetClipboardData hands the block to
// the clipboard, which frees it when emptied.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
HANDLE GetClipboardData(UINT format);
HANDLE SetClipboardData(UINT format, HANDLE block);

namespace zkui {

// Beeps sounded since the last reset, and the type of the last one.
int BeepCount();
UINT LastBeepType();

void SetKeyDown(int vk, bool down);

// Sets (or, with nullptr, removes) the value of an item of the user default
// or the system default locale.  Both start with the English (Canada) values.
void SetLocaleItem(LCID locale, LCTYPE item, const char* value);
// Both locales with the separators of English (Canada) or French (Canada).
void UseEnglishLocale();
void UseFrenchLocale();

// The clipboard's text (up to the first zero byte within its block), or ""
// when it holds none; SetClipboardText puts a text there as another program
// would, SetClipboardBytes a block of exactly these bytes (not terminated).
std::string ClipboardText();
void SetClipboardText(const std::string& text);
void SetClipboardBytes(const std::string& bytes);
bool IsClipboardOpen();

// The next n calls of OpenClipboard, or of GlobalAlloc, fail.
void FailClipboardOpens(int n);
void FailGlobalAllocs(int n);

// Blocks of global memory not yet freed (the clipboard's own included).
int LiveGlobalBlocks();

// Back to the starting state: no beeps, no keys down, English locales, an
// empty and closed clipboard, no failures armed.
void ResetSystem();

}  // namespace zkui
