#include "maskedit/validator.h"

#include <climits>
#include <cstring>

namespace {

// The C library's classification in the C locale: ASCII letters and digits.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr size_t kTemplateMax = 254;

int Position(size_t cursor) { return cursor >= static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(cursor + 1); }

}  // namespace

ZkValidator::ZkValidator(ZkMaskedEdit* edit) : m_maskedEdit(edit) {}

ZkValidator::~ZkValidator() { m_maskedEdit = nullptr; }

std::string ZkValidator::GetErrorString() { return m_errorText; }

bool ZkValidator::SetErrorString(const std::string& text) {
  m_errorText = text;
  return true;
}

ZkMaskedEdit* ZkValidator::GetMaskedEdit() { return m_maskedEdit; }

int ZkValidator::CmpAlphaNumericCh(char c, char t) {
  if ((c == 0) != (t == 0)) return 1;
  const bool letterOrDigit = IsAsciiLetter(c) || IsAsciiDigit(c);
  if (IsAsciiLetter(t)) return IsAsciiLetter(c) ? 0 : 1;
  if (IsAsciiDigit(t)) return IsAsciiDigit(c) ? 0 : 1;
  return letterOrDigit ? 3 : 2;
}

// Every step moves on in the template, which is at most 255 steps long
// (its terminating zero included); the text is read only within its length,
// its end reading as the terminating zero.  A text of any length is taken.
int ZkValidator::IsErrMatchTemplate(std::string& text, const char* tmpl) {
  std::string work = text.substr(0, text.find('\0'));
  while (!work.empty() && work.back() == ' ') work.pop_back();
  char pattern[kTemplateMax + 1] = {};
  const size_t n = tmpl ? strnlen(tmpl, kTemplateMax) : 0;
  if (n) std::memcpy(pattern, tmpl, n);

  std::string out(n + 1, '\0');
  size_t cursor = 0;
  for (size_t i = 0; i <= n; ++i) {
    const char t = pattern[i];
    if (t == '?') {
      if (cursor >= work.size()) return Position(cursor);
      out[i] = AsciiUpper(work[cursor++]);
      continue;
    }
    const char c = cursor < work.size() ? work[cursor] : '\0';
    switch (CmpAlphaNumericCh(c, t)) {
      case 1:
        return Position(cursor);
      case 2:
        out[i] = t;
        ++cursor;
        break;
      case 3:
        out[i] = t;
        break;
      default:
        out[i] = AsciiUpper(c);
        ++cursor;
        break;
    }
  }
  text = out.substr(0, n);
  return 0;
}
