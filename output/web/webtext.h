// The web text writer: every text of the two web result pages (fixed markup
// and messages alike) is expanded from the message language into the HTML
// the web front end expects and appended to its page.
//
// The message language: "%s" takes the caller's argument, "%i" its first
// byte as a number; tilde codes give edit links into the web interview
// ("~e0'query'" ... "~ef"), help links ("~h0'page'" ... "~h1"), links to
// outside pages ("~w0'address'" ... "~ww"), the member number ("~m"), the
// product name ("~p", "~P"), tax years ("~yp", "~yt", "~yn"), the picture
// folder ("~d") and a few more; any other tilde is left for the front end,
// whose block tags ("~V", "~/K", ...) pass through unchanged.
//
// Client texts (names and the like) must never reach a page as they are:
// they would be expanded as codes and read as markup.  They go through
// EscapeClientText first, which the page writers do by passing them to
// WriteWebTextClientArg.
#pragma once

#include <cstddef>
#include <cstdint>

// Levels of WriteWebText: the section a text belongs to, which decides its
// page and the output mode.
inline constexpr int32_t kWebLevelSummary = 100;   // results analysis page: result summaries
inline constexpr int32_t kWebLevelErrors = 200;    // errors and warnings page: errors
inline constexpr int32_t kWebLevelWarnings = 300;  // errors and warnings page: warnings, introduction
inline constexpr int32_t kWebLevelAnalysis = 400;  // results analysis page: analysis

// Size of the work areas of one text: a text and its expansion hold at most
// 1998 characters and the NUL.
inline constexpr uint32_t kWebTextSize = 2000;

// Expands text (FilterOutBuff, pass 0, capacity kWebTextSize) and appends
// it, without its NUL, to the page of level, after setting the level's
// output mode (2 for 100 and 400, 3 for 200 and 300), which stays set.  A
// null or empty text, or an unknown level, does nothing.  A text that does
// not fit the work area (its expansion, or the text itself, too long) adds
// nothing to the page.  member is the client number of the member the text
// speaks of (1 for fixed markup); argument is the system's own text for
// "%s" and "%i" (an amount, a one-byte member number), never client text.
void WriteWebText(int32_t level, const char* text, uint32_t member, const char* argument);

// Appends the n bytes of text, which is already in page form (what
// FilterOutBuff makes of a text, with no code left to expand), to the page
// of level after setting the level's output mode, as WriteWebText does
// with an expansion that fits; an unknown level does nothing.  For writers
// that put a text together in its expanded form at once.
void WriteExpandedWebText(int32_t level, const char* text, uint32_t n);

// The picture folder number that "~d" expands to.
int32_t WebPictureFolder();

// WriteWebText with a client text (a name) as the argument: the argument is
// escaped with EscapeClientText first, so that it shows as the literal text
// and is never expanded or read as markup.  A client text too long for the
// work area is shown cut at a whole character.
void WriteWebTextClientArg(int32_t level, const char* text, uint32_t member, const char* clientText);

// Expands in into out (capacity bytes, NUL included).  Returns 1 when the
// whole text was expanded, 0 when it did not fit (out is then the empty
// text).  A piece of output is kept only while the length written, the
// piece and the NUL stay below capacity.  pass is 0 for a first pass: a text
// with fix, review or verify codes is expanded a second time (pass 1), as
// what those codes produce holds codes again; there is never a third pass.
// level is the caller's level, passed through to the second pass.
int32_t FilterOutBuff(const char* in, char* out, uint32_t capacity, uint32_t member, int32_t level,
                      const char* argument, int32_t pass);

// Whether the character after a tilde makes a code that FilterOutBuff
// replaces or drops; after any other character the tilde stays with it.
constexpr bool IsWebCodeLetter(char c) {
  switch (c) {
    case 'm': case 's': case 'i': case 'f': case 'r': case 'v': case 'g': case 'y':
    case 'b': case 'h': case 'e': case 'w': case 'p': case 'P': case 'd': return true;
    default: return false;
  }
}

// Whether the size characters of text (no NUL among them) hold no code of
// the message language: every tilde is followed by a character that makes
// no code (as the front end's block tags) and no percent sign by 's' or
// 'i'.  FilterOutBuff gives such a text back as it is.
bool ExpandsToItself(const char* text, size_t size);

// Writes the web form of amount (cents) into out: at most *size characters
// of the amount text, plus the seven characters "&nbsp;$" in French with the
// dollar flag, and a NUL (out holds at least *size + 8 bytes); *size is set
// to the length written.  mode 1 drops the cents, 2 rounds them to dollars,
// 3 shows the number as it is, any other mode shows dollars and cents.
// separators: thousands separators ("," in English, "&nbsp;" in French).
// negative: the mark of a negative amount ('(' encloses it in parentheses,
// NUL shows none, any other character is put in front).  dollar: "$&nbsp;"
// in front in English, "&nbsp;$" behind in French.
void FormatWebAmount(int64_t amount, char* out, int32_t* size, int32_t mode, int32_t separators, char negative,
                     int32_t dollar);

// The one-character text c in buffer (two bytes at least); returns buffer.
char* WebChar(char c, char* buffer);

// The longest replacement EscapeClientText writes for one byte ("&#126;").
inline constexpr uint32_t kEscapedCharMax = 6;

// Copies the client text in into out (capacity bytes, NUL included) with the
// characters that mean something to a page replaced by HTML entities:
// & < > " ' as "&amp;" "&lt;" "&gt;" "&quot;" "&#39;", and the tilde and the
// percent sign of the message language as "&#126;" and "&#37;".  The result
// holds none of these characters raw (other than the "&" of its entities),
// so it can be expanded any number of times and placed in an attribute.  A
// null in gives the empty text.  Returns false when the text was cut (at a
// whole character) to fit capacity; out is always NUL-terminated when
// capacity is not 0.
bool EscapeClientText(const char* in, char* out, uint32_t capacity);
