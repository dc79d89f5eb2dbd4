#include "output/web/pagemarkup.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "common/settings.h"
#include "output/web/webtext.h"

namespace {

// Whether the expansion of a fixed text depends on nothing but the layout
// code and the language: it holds no "%" (an argument) and no "~m" or "~s"
// (the member and the couple).
constexpr bool ExpandsByLayoutOnly(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') return false;
    if (text[i] == '~' && i + 1 < text.size() && (text[i + 1] == 'm' || text[i + 1] == 's')) return false;
  }
  return true;
}

// The expansion of a fixed piece of markup, kept for the layout code and
// language it was made with: the message lists write the same row opener
// and title spacer for every row and table, and their "~bn" and "~d" would
// otherwise be expanded each time.  A change of either setting makes the
// expansion again.
class KeptMarkup {
 public:
  explicit constexpr KeptMarkup(const char* text) : text_(text) {}

  void Write(int32_t level) {
    if (!made_ || layout_ != LayoutCode || language_ != EngineLanguage) {
      made_ = true;
      layout_ = LayoutCode;
      language_ = EngineLanguage;
      const int32_t fits = FilterOutBuff(text_, expanded_, sizeof expanded_, 1, level, nullptr, 0);
      size_ = fits != 0 ? static_cast<uint32_t>(std::strlen(expanded_)) : 0;
    }
    WriteExpandedWebText(level, expanded_, size_);
  }

 private:
  const char* text_;
  bool made_ = false;
  int16_t layout_ = 0;
  char language_ = 0;
  uint32_t size_ = 0;
  char expanded_[256] = {};
};

// Short enough that their expansion fits the kept room as it fits the web
// text writer's work area.
static_assert(ExpandsByLayoutOnly(kMessageRowOpen) && std::string_view(kMessageRowOpen).size() < 200);
static_assert(ExpandsByLayoutOnly(kTitleSpacer) && std::string_view(kTitleSpacer).size() < 200);

KeptMarkup KeptMessageRowOpen(kMessageRowOpen);
KeptMarkup KeptTitleSpacer(kTitleSpacer);

}  // namespace

const BilingualText kSpouseText = {{"&lt; spouse &gt;", "&lt; conjoint &gt;"}};

const char* Lang(const BilingualText& pair) { return pair.text[EngineLanguage == 'F' ? 1 : 0]; }

std::string FillText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  FillTextInto(&out, format, args);
  return out;
}

void FillTextInto(std::string* into, std::string_view format, std::initializer_list<std::string_view> args) {
  // Room for the whole result at once, and the text between places copied
  // as runs rather than character by character.
  size_t room = format.size();
  for (std::string_view arg : args) room += arg.size();
  std::string& out = *into;
  out.clear();
  out.reserve(room);
  // The places are found by a search for the percent signs (a library
  // scan), not by a test of every character of the long page formats.
  auto next = args.begin();
  size_t runStart = 0;
  for (size_t i = format.find('%'); i != std::string_view::npos && i + 1 < format.size(); i = format.find('%', i)) {
    if (format[i + 1] == 's' || format[i + 1] == 'd') {
      out.append(format, runStart, i - runStart);
      if (next != args.end()) out += *next++;
      i += 2;
      runStart = i;
    } else {
      ++i;
    }
  }
  if (runStart < format.size()) out.append(format, runStart, format.size() - runStart);
}

std::string NumberText(int64_t n) {
  char text[24];
  return std::string(text, std::to_chars(text, text + sizeof text, n).ptr);
}

std::string EscapedName(const char* clientText) {
  // Room for the longest name with every character escaped.
  char escaped[kPageNameLongest * kEscapedCharMax + 1];
  char cut[kPageNameLongest + 1];
  const char* text = clientText;
  if (text != nullptr && ::strnlen(text, kPageNameLongest + 1) > kPageNameLongest) {
    std::snprintf(cut, sizeof cut, "%s", text);
    text = cut;
  }
  EscapeClientText(text, escaped, sizeof escaped);
  return escaped;
}

void WritePageText(int32_t level, const std::string& text, uint32_t member) {
  WriteWebText(level, text.c_str(), member, nullptr);
}

void WritePageText(int32_t level, const char* text, uint32_t member) {
  WriteWebText(level, text, member, nullptr);
}

void WriteMarkup(int32_t level, Markup markup) { WriteExpandedWebText(level, markup.text(), markup.size()); }

void WriteKeyedBlockOpen(int32_t level, int32_t block) {
  // kKeyedBlockOpen filled: its tags and the number hold no code, so the
  // text goes to the page as it is, without a string made and scanned.
  static_assert(std::string_view(kKeyedBlockOpen) == "~K101~I%d~D");
  char text[32] = "~K101~I";
  char* end = std::to_chars(text + 7, text + 7 + 12, block).ptr;
  std::memcpy(end, "~D", 2);
  WriteExpandedWebText(level, text, static_cast<uint32_t>(end + 2 - text));
}

void WriteMessageRow(int32_t level, uint32_t member, int32_t number, const char* text, const char* argument) {
  KeptMessageRowOpen.Write(level);
  if (DiagnosticMode != 0) WritePageText(level, FillText(kMessageNumber, {NumberText(number)}));
  WriteWebText(level, text, member, argument);
  WriteMarkup(level, kRowClose);
}

void WriteMemberTableOpen(int32_t level, int32_t* block, Markup titleRow, const std::string& title,
                          uint32_t member) {
  *block += 1;
  WriteKeyedBlockOpen(level, *block);
  WriteMarkup(level, kMemberTable);
  WriteMarkup(level, titleRow);
  KeptTitleSpacer.Write(level);
  WritePageText(level, title, member);
}
