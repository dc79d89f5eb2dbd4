/*
 * Simulates the system services in memory, with their state in globals of this file. Blocks of
 * global memory are listed in one set, and the calls on a block look it up there before touching
 * it. The clipboard holds at most one such block and owns it; reading, emptying and setting it
 * work only between OpenClipboard and CloseClipboard. The zkui functions change the same globals
 * directly, so they need no open clipboard.
 */
#include "platform/ui/system.h"

#include <cstring>
#include <map>
#include <set>
#include <vector>

struct HGLOBAL__ {
  std::vector<char> bytes;
};

namespace {

int g_beeps = 0;
UINT g_lastBeep = 0;
std::set<int> g_keysDown;

using LocaleTable = std::map<LCTYPE, std::string>;
LocaleTable g_userLocale;
LocaleTable g_systemLocale;

std::set<HGLOBAL> g_blocks;
// Counts down by one with each failed call; 0 means that calls succeed.
int g_failAllocs = 0;

bool g_clipboardOpen = false;
HGLOBAL g_clipboardText = nullptr;
int g_failOpens = 0;

LocaleTable EnglishTable() {
  return {{LOCALE_SDECIMAL, "."},       {LOCALE_STHOUSAND, ","},       {LOCALE_SMONDECIMALSEP, "."},
          {LOCALE_SMONTHOUSANDSEP, ","}, {LOCALE_STIME, ":"},            {LOCALE_SDATE, "/"}};
}

// French (Canada): decimal comma, no-break space (0xA0) between groups.
LocaleTable FrenchTable() {
  return {{LOCALE_SDECIMAL, ","},          {LOCALE_STHOUSAND, "\xA0"}, {LOCALE_SMONDECIMALSEP, ","},
          {LOCALE_SMONTHOUSANDSEP, "\xA0"}, {LOCALE_STIME, ":"},        {LOCALE_SDATE, "-"}};
}

LocaleTable* TableOf(LCID locale) {
  if (locale == LOCALE_USER_DEFAULT) return &g_userLocale;
  if (locale == LOCALE_SYSTEM_DEFAULT) return &g_systemLocale;
  return nullptr;
}

bool g_localeReady = false;
// Runs before a table is read or changed. If SetLocaleItem skipped it, the first later read would
// fill the tables and wipe out the item just set.
void EnsureLocales() {
  if (g_localeReady) return;
  g_userLocale = EnglishTable();
  g_systemLocale = EnglishTable();
  g_localeReady = true;
}

}  // namespace

BOOL MessageBeep(UINT type) {
  ++g_beeps;
  g_lastBeep = type;
  return TRUE;
}

// As a short, 0x8000 is negative; callers test it with & 0x8000.
short GetAsyncKeyState(int vk) { return g_keysDown.count(vk) ? static_cast<short>(0x8000) : 0; }

// Letters share the key code of their capital: 'a' gives 0x41 and 'A' gives 0x141, the same key
// with the shift bit.
short VkKeyScan(char ch) {
  const unsigned char c = static_cast<unsigned char>(ch);
  if (c >= '0' && c <= '9') return static_cast<short>(c);
  if (c >= 'a' && c <= 'z') return static_cast<short>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<short>(0x100 | c);
  switch (c) {
    case ' ': return VK_SPACE;
    case ',': return VK_OEM_COMMA;
    case '.': return VK_OEM_PERIOD;
    case '-': return VK_OEM_MINUS;
    case '=': return VK_OEM_PLUS;
    case '+': return static_cast<short>(0x100 | VK_OEM_PLUS);
    case 8: return VK_BACK;
    default: return -1;
  }
}

int GetLocaleInfo(LCID locale, LCTYPE item, char* buf, int cch) {
  EnsureLocales();
  const LocaleTable* table = TableOf(locale);
  if (!table) return 0;
  auto it = table->find(item);
  if (it == table->end()) return 0;
  // The size counts the terminating zero, so "." needs 2 bytes. A smaller buffer gets nothing at
  // all, not a shortened value.
  const int need = static_cast<int>(it->second.size()) + 1;
  if (cch == 0) return need;
  if (!buf || cch < need) return 0;
  std::memcpy(buf, it->second.c_str(), static_cast<size_t>(need));
  return need;
}

HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  if (g_failAllocs > 0) {
    --g_failAllocs;
    return nullptr;
  }
  auto* block = new HGLOBAL__;
  block->bytes.assign(bytes, 0);
  g_blocks.insert(block);
  return block;
}

void* GlobalLock(HGLOBAL block) {
  if (!g_blocks.count(block)) return nullptr;
  // An empty block has no bytes to point at and locks as null, so callers check the pointer even
  // for a live block.
  return block->bytes.empty() ? nullptr : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) { return g_blocks.count(block) ? TRUE : FALSE; }

size_t GlobalSize(HGLOBAL block) { return g_blocks.count(block) ? block->bytes.size() : 0; }

HGLOBAL GlobalFree(HGLOBAL block) {
  // A handle that is not in the set is handed back untouched, which also makes a second free of
  // the same block harmless; null means it was freed.
  if (!g_blocks.erase(block)) return block;
  delete block;
  return nullptr;
}

BOOL OpenClipboard(HWND) {
  // Not reentrant: a second open fails until CloseClipboard, and such a failure does not use up
  // one of the armed ones.
  if (g_clipboardOpen) return FALSE;
  if (g_failOpens > 0) {
    --g_failOpens;
    return FALSE;
  }
  g_clipboardOpen = true;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!g_clipboardOpen) return FALSE;
  g_clipboardOpen = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!g_clipboardOpen) return FALSE;
  if (g_clipboardText) GlobalFree(g_clipboardText);
  g_clipboardText = nullptr;
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) { return format == CF_TEXT && g_clipboardText ? TRUE : FALSE; }

HANDLE GetClipboardData(UINT format) {
  if (!g_clipboardOpen || format != CF_TEXT) return nullptr;
  // The block still belongs to the clipboard; the caller reads it and must not free it.
  return g_clipboardText;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
  if (!g_clipboardOpen || format != CF_TEXT || !g_blocks.count(block)) return nullptr;
  // Frees the block being replaced, unless the same block is set again, which would otherwise
  // leave the clipboard with a freed one.
  if (g_clipboardText && g_clipboardText != block) GlobalFree(g_clipboardText);
  g_clipboardText = block;
  return block;
}

namespace zkui {

int BeepCount() { return g_beeps; }
UINT LastBeepType() { return g_lastBeep; }

void SetKeyDown(int vk, bool down) {
  if (down)
    g_keysDown.insert(vk);
  else
    g_keysDown.erase(vk);
}

void SetLocaleItem(LCID locale, LCTYPE item, const char* value) {
  EnsureLocales();
  LocaleTable* table = TableOf(locale);
  if (!table) return;
  if (value)
    (*table)[item] = value;
  else
    table->erase(item);
}

void UseEnglishLocale() {
  g_userLocale = EnglishTable();
  g_systemLocale = EnglishTable();
  g_localeReady = true;
}

void UseFrenchLocale() {
  g_userLocale = FrenchTable();
  g_systemLocale = FrenchTable();
  g_localeReady = true;
}

std::string ClipboardText() {
  if (!g_clipboardText) return "";
  const std::vector<char>& b = g_clipboardText->bytes;
  size_t n = 0;
  while (n < b.size() && b[n] != 0) ++n;
  return std::string(b.data(), n);
}

void SetClipboardBytes(const std::string& bytes) {
  if (g_clipboardText) GlobalFree(g_clipboardText);
  g_clipboardText = nullptr;
  // Built without GlobalAlloc, so armed allocation failures do not apply here.
  auto* block = new HGLOBAL__;
  block->bytes.assign(bytes.begin(), bytes.end());
  g_blocks.insert(block);
  g_clipboardText = block;
}

// The extra byte is the terminating zero: "12" makes a block of 3 bytes.
void SetClipboardText(const std::string& text) { SetClipboardBytes(std::string(text.c_str(), text.size() + 1)); }

bool IsClipboardOpen() { return g_clipboardOpen; }

void FailClipboardOpens(int n) { g_failOpens = n; }
void FailGlobalAllocs(int n) { g_failAllocs = n; }

int LiveGlobalBlocks() { return static_cast<int>(g_blocks.size()); }

void ResetSystem() {
  g_beeps = 0;
  g_lastBeep = 0;
  g_keysDown.clear();
  UseEnglishLocale();
  // Frees only the clipboard's block; blocks held elsewhere stay live and are still counted by
  // LiveGlobalBlocks.
  if (g_clipboardText) GlobalFree(g_clipboardText);
  g_clipboardText = nullptr;
  g_clipboardOpen = false;
  g_failOpens = 0;
  g_failAllocs = 0;
}

}  // namespace zkui
