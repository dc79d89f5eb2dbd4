// What the two web result pages share: the markup of their keyed blocks and
// message lists, the texts chosen by the engine's language, and the filling
// of the few formats that take more than one text.
//
// Both pages are texts in the tilde markup of the web front end ("~V"
// sections, "~K" keyed blocks, "~Y" groups) with HTML inside.  Every piece
// goes through the web text writer (WriteWebText), which expands the codes
// of the message language.  A format with two or more places is filled
// here first, with texts that are safe to expand: client texts (names) are
// escaped with EscapeClientText before they are put in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "output/web/webtext.h"

// An English text and its French one (Latin-1).
struct BilingualText {
  const char* text[2];
};

// The text of pair in the engine's language ('F' French, else English).
const char* Lang(const BilingualText& pair);

// ---- Markup of the keyed blocks and message lists ----

inline constexpr const char* kKeyedBlockOpen = "~K101~I%d~D";  // %d: the running block number
inline constexpr const char* kKeyedBlockClose = "~/K";         // a block that holds no table
inline constexpr const char* kTableBlockClose = "</table>~/K";  // a member table and its block
inline constexpr const char* kMemberTable = "<table class=restab>";
inline constexpr const char* kTitleRow = "<tr><td colspan=2 class=rsName>";
inline constexpr const char* kRefusalTitleRow = "<tr><td colspan=3 class=rsName>";
inline constexpr const char* kTitleSpacer = "<img src='../pic/~d/nada.gif'><br>";
inline constexpr const char* kRowClose = "</td></tr>";
inline constexpr const char* kCellClose = "</td>";
inline constexpr const char* kMessageRowOpen =
    "<tr><td valign=top width=16>~bn<img class=rsicon src='../pic/~d/arbul.gif'></td><td class=rsMes>";
inline constexpr const char* kMessageNumber = "[ %d ] ";  // only in the diagnostic modes

// The spouse's name where the spouse has no first name.
extern const BilingualText kSpouseText;

// ---- Filling formats ----

// format with each "%s" and "%d" replaced, in order, by the next of args
// (a place without an argument left gets the empty text).  The arguments
// are put in as they are: they must be system texts or escaped client
// texts.
std::string FillText(std::string_view format, std::initializer_list<std::string_view> args);

// FillText into *into, which it replaces; a caller that fills many texts
// keeps one string and so its room.
void FillTextInto(std::string* into, std::string_view format, std::initializer_list<std::string_view> args);

// The decimal text of n.
std::string NumberText(int64_t n);

// The longest client text (a name) a page shows, before escaping; a longer
// one is cut at a whole character, so that a title holding two names always
// fits the work area of the web text writer.
inline constexpr uint32_t kPageNameLongest = 200;

// clientText (null: the empty text) escaped for a page, at most
// kPageNameLongest characters of it.
std::string EscapedName(const char* clientText);

// ---- Writing ----

// A fixed piece of markup, checked when the program is built to hold no
// code of the message language (only the front end's block tags), so that
// its expansion is the text itself: it goes to its page without being
// measured or scanned.
class Markup {
 public:
  consteval Markup(const char* text) : text_(text), size_(0) {
    while (text[size_] != '\0') ++size_;
    if (size_ == 0 || size_ >= 200) throw "fixed markup is short and not empty";
    for (uint32_t i = 0; i + 1 < size_; ++i) {
      const char next = text[i + 1];
      if (text[i] == '%' && (next == 's' || next == 'i' || next == 'd')) throw "fixed markup takes no argument";
      if (text[i] == '~' && IsWebCodeLetter(next)) throw "fixed markup holds no code";
    }
  }
  const char* text() const { return text_; }
  uint32_t size() const { return size_; }

 private:
  const char* text_;
  uint32_t size_;
};

// Writes markup at level as WriteWebText would (its expansion being the
// text itself).
void WriteMarkup(int32_t level, Markup markup);

// WriteWebText of text at level for member, without argument.  The
// overload for a plain text saves building a string of each fixed piece of
// markup.
void WritePageText(int32_t level, const std::string& text, uint32_t member = 1);
void WritePageText(int32_t level, const char* text, uint32_t member = 1);

// "~K101~I<block>~D" at level.
void WriteKeyedBlockOpen(int32_t level, int32_t block);

// One row of a message list: the row opener, the message number when
// DiagnosticMode is not 0, text (with argument for its "%s" or "%i",
// expanded for member) and the row end.
void WriteMessageRow(int32_t level, uint32_t member, int32_t number, const char* text, const char* argument);

// The opening of a member table in its keyed block: the block number is
// raised and its block opened, then the table, the title row (titleRow),
// the spacer and title (expanded for member).
void WriteMemberTableOpen(int32_t level, int32_t* block, Markup titleRow, const std::string& title,
                          uint32_t member);
