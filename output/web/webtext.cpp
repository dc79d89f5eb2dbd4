#include "output/web/webtext.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "common/eventlog.h"
#include "common/settings.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "person/personslots.h"

namespace {

// The picture after a fix, review or verify text, the same in both
// languages; its "~d" is expanded by the second pass.
constexpr const char* kFixPicture = "&nbsp;<img class=gifFix src='../pic/~d/fix.gif'>";

// The years of "~yp", "~yt" and "~yn" (and of "~y" alone): the web pages are
// those of the 2005 edition.
constexpr const char* kPreviousYearText = "2004";
constexpr const char* kTaxYearText = "2005";
constexpr const char* kNextYearText = "2006";

// The texts the codes use, English and French.
struct WebCodeTexts {
  const char* fix;
  const char* review;
  const char* verify;
  const char* linkTitle;     // title of an edit link
  const char* helpTitle;     // title of a help link and its picture
  const char* webLinkTitle;  // title of the picture of an outside link
  const char* product;       // product name when the layout code names none
};

constexpr WebCodeTexts kCodeTexts[2] = {
    {" Click here to fix", " Click here to review your data", " Click here to verify your data", "Let&#39;s go!",
     "Help", "Web link", "the program"},
    {" Cliquez ici pour rectifier", " Cliquez ici pour r\xE9viser vos donn\xE9" "es",
     " Cliquez ici pour v\xE9rifier vos donn\xE9" "es", "Allons-y!", "Aide", "Lien Web", "le programme"},
};

const WebCodeTexts& CodeTexts() { return kCodeTexts[EngineLanguage == 'F' ? 1 : 0]; }

// The product name of the second layout code.
const char* ProductName() {
  switch (LayoutCode) {
    case 4:
    case 6: return "Pelma";
    case 5:
    case 7: return "Dravel";
    default: return CodeTexts().product;
  }
}

// The end of the run of plain text from q: the first tilde or percent sign
// at or after q, or end (the text's NUL).  Eight characters are tested at
// a time, as messages hold long runs between their codes; every load stays
// inside the text.
inline const char* PlainRunEnd(const char* q, const char* end) {
  static_assert(std::endian::native == std::endian::little, "the first match is the lowest byte");
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHighs = 0x8080808080808080ULL;
  // High bit of each byte of w that equals c; bits above the lowest match
  // may be set falsely, the lowest one is exact.
  auto matches = [](uint64_t w, unsigned char c) {
    const uint64_t x = w ^ (kOnes * c);
    return (x - kOnes) & ~x & kHighs;
  };
  while (end - q >= 8) {
    uint64_t w;
    std::memcpy(&w, q, sizeof w);
    const uint64_t found = matches(w, '~') | matches(w, '%');
    if (found != 0) return q + std::countr_zero(found) / 8;
    q += 8;
  }
  while (q < end && *q != '~' && *q != '%') ++q;
  return q;
}

// The picture folder number: the second layout code halved.
int PictureFolder() { return LayoutCode / 2; }

// The output of one expansion.  A piece is kept only while the length
// written, the piece and the NUL stay below the capacity; the first piece
// that does not fit empties the output for good.
class WebOut {
 public:
  WebOut(char* out, uint32_t capacity) : out_(out), capacity_(capacity) {
    if (capacity_ > 0) out_[0] = '\0';
  }

  bool failed() const { return failed_; }
  uint32_t length() const { return length_; }

  // The NUL is written once, by Finish, not after every piece: the room
  // check keeps a byte for it all the same.
  void Put(const char* piece, size_t n) {
    if (failed_) return;
    if (length_ + n + 1 >= capacity_) {
      failed_ = true;
      if (capacity_ > 0) out_[0] = '\0';
      length_ = 0;
      return;
    }
    std::memcpy(out_ + length_, piece, n);
    length_ += static_cast<uint32_t>(n);
  }
  void Finish() {
    if (!failed_) out_[length_] = '\0';
  }
  void Put(const char* piece) { Put(piece, std::strlen(piece)); }

  // The decimal text of value, as "%d" or "%u" writes it.
  template <typename Int>
  void PutNumber(Int value) {
    char digits[16];
    Put(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
  }

  // A piece made from format (at most 255 characters).
  template <typename... Args>
  void Format(const char* format, Args... args) {
    char piece[256];
    const int n = std::snprintf(piece, sizeof piece, format, args...);
    Put(piece, n < 0 ? 0 : (static_cast<size_t>(n) < sizeof piece ? static_cast<size_t>(n) : sizeof piece - 1));
  }

 private:
  char* out_;
  uint32_t capacity_;
  uint32_t length_ = 0;
  bool failed_ = false;
};

// The quoted part of a "~h0", "~e0" or "~w0" code at p (its opening quote):
// [*begin, *end) are the characters between the quotes; returns the position
// after the closing quote.  A missing closing quote ends the part at the end
// of the text.
const char* QuotedPart(const char* p, const char** begin, const char** end) {
  if (*p == '\'') ++p;
  *begin = p;
  while (*p != '\0' && *p != '\'') ++p;
  *end = p;
  return *p == '\'' ? p + 1 : p;
}

}  // namespace

char* WebChar(char c, char* buffer) {
  buffer[0] = c;
  buffer[1] = '\0';
  return buffer;
}

namespace {

// FilterOutBuff of the inSize characters of in (its NUL follows them),
// with the length of the expansion in *length (0 when it did not fit), so
// that a writer needs no strlen of what was just written.
int32_t Expand(const char* in, size_t inSize, char* out, uint32_t capacity, uint32_t member, int32_t level,
               const char* argument, int32_t pass, uint32_t* length) {
  *length = 0;
  if (out == nullptr || capacity == 0) return 0;
  WebOut w(out, capacity);
  if (in == nullptr) return 1;
  const char* const end = in + inSize;
  const WebCodeTexts& t = CodeTexts();
  bool secondPass = false;
  const char* p = in;
  while (*p != '\0' && !w.failed()) {
    if (p[0] == '%' && p[1] == 's') {
      if (argument == nullptr || argument[0] == '\0') {
        char line[80];
        std::snprintf(line, sizeof line, "FilterOutBuff orphaned percent s [%.30s]", in);
        EventLog(line);
        w.Put("...");
      } else {
        w.Put(argument);
      }
      p += 2;
      continue;
    }
    if (p[0] == '%' && p[1] == 'i') {
      if (argument == nullptr) {
        EventLog("FilterOutBuff orphaned percent i");
      } else {
        w.PutNumber(static_cast<int>(static_cast<signed char>(argument[0])));
      }
      p += 2;
      continue;
    }
    if (p[0] != '~') {
      // The plain characters up to the next code go in as one piece: a
      // piece fails exactly when its last character alone would have.
      const char* q = p + 1;
      q = PlainRunEnd(q, end);
      w.Put(p, static_cast<size_t>(q - p));
      p = q;
      continue;
    }
    // A tilde code: p[1] is a character of the text or its NUL, so p[2] may
    // be read once p[1] is known not to be the NUL.
    const char code = p[1];
    const char next = code != '\0' ? p[2] : '\0';
    switch (code) {
      case 'm':
        w.PutNumber(member);
        p += 2;
        break;
      case 's':
        if (CoupleFlag == 1) w.Put(member == 1 ? "2" : "1");
        else w.Put("", 0);
        p += 2;
        break;
      case 'i':
        w.Put("*");
        p += 2;
        break;
      case 'f':
      case 'r':
      case 'v':
        w.Format("%s %s", code == 'f' ? t.fix : code == 'r' ? t.review : t.verify, kFixPicture);
        secondPass = true;
        p += 2;
        break;
      case 'g':
        w.Put(kFixPicture);
        secondPass = true;
        p += 2;
        break;
      case 'y':
        if (next == 'p' || next == 't' || next == 'n') {
          w.Put(next == 'p' ? kPreviousYearText : next == 't' ? kTaxYearText : kNextYearText);
          p += 3;
        } else {
          w.Put(kTaxYearText);
          p += 2;
        }
        break;
      case 'b':
        if (next == 'n') {
          w.Put("<br>");
          p += 3;
        } else {
          p += 1;  // the tilde is dropped
        }
        break;
      case 'h':
        if (next == '0') {
          const char *begin, *end;
          const char* after = QuotedPart(p + 3, &begin, &end);
          w.Format("<a title='%s' href='javascript:void(0);' onclick=", t.helpTitle);
          w.Put("\\\"showHelpWindow('../kb/");
          w.Put(begin, static_cast<size_t>(end - begin));
          w.Put("')\\\">");
          p = after;
        } else if (next == '1') {
          w.Format("<img alt='%s' class=helpicon src='../pic/%d/help.gif'></a>", t.helpTitle, PictureFolder());
          p += 3;
        } else if (next == '2') {
          w.Put("</a>");
          p += 3;
        } else {
          p += 1;
        }
        break;
      case 'e':
        if (next == '0') {
          const char *begin, *end;
          const char* after = QuotedPart(p + 3, &begin, &end);
          w.Put("<a href='../frames.asp?");
          w.Put(begin, static_cast<size_t>(end - begin));
          w.Format("' target='top_main' title='%s'>", t.linkTitle);
          p = after;
        } else if (next == 'f' || next == 'r' || next == 'v') {
          w.Format("%s %s</a>", next == 'f' ? t.fix : next == 'r' ? t.review : t.verify, kFixPicture);
          secondPass = true;
          p += 3;
        } else if (next == 'g') {
          w.Format(" %s</a>", kFixPicture);
          secondPass = true;
          p += 3;
        } else if (next == 'z') {
          w.Put("</a>");
          secondPass = true;
          p += 3;
        } else {
          p += 1;
        }
        break;
      case 'w':
        if (next == '0') {
          // The address with both its quotes as they stand.
          const char* begin = p + 3;
          const char* q = begin;
          if (*q != '\0') ++q;
          while (*q != '\0' && *q != '\'') ++q;
          if (*q == '\'') ++q;
          w.Put("<a href=");
          w.Put(begin, static_cast<size_t>(q - begin));
          w.Put(" target='new window'>");
          p = q;
        } else if (next == 'w' || next == 'u' || next == 'f' || next == 'q') {
          const char* picture = next == 'w' ? "INET" : next == 'u' ? "INET_PELMA" : next == 'f' ? "INET_CCRA" : "INET_MRQ";
          w.Format("<img alt='%s' class=gif%s src='../pic/%d/%s.gif'></a>", t.webLinkTitle, picture, PictureFolder(),
                   picture);
          p += 3;
        } else {
          p += 1;
        }
        break;
      case 'p':
      case 'P': {
        const char* name = ProductName();
        char first[2] = {name[0], '\0'};
        if (code == 'P') first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        w.Put(first, name[0] != '\0' ? 1 : 0);
        if (name[0] != '\0') w.Put(name + 1);
        p += 2;
        break;
      }
      case 'd':
        w.PutNumber(PictureFolder());
        p += 2;
        break;
      default: {
        // The tilde stays, with the plain characters after it as one piece
        // (the block tags of the front end, "~K", "~/Y" and the like): a
        // piece fails exactly when its last character alone would have.
        const char* q = p + 1;
        q = PlainRunEnd(q, end);
        w.Put(p, static_cast<size_t>(q - p));
        p = q;
        break;
      }
    }
  }
  w.Finish();
  if (w.failed()) return 0;
  *length = w.length();
  if (pass == 0 && secondPass) {
    // The second pass reads a copy of the first one's output; a text of
    // the usual work area is copied on the stack, not the heap.
    const uint32_t n = w.length();
    char stackCopy[kWebTextSize];
    std::unique_ptr<char[]> heapCopy;
    char* copy = stackCopy;
    if (n + 1 > sizeof stackCopy) {
      heapCopy.reset(new (std::nothrow) char[n + 1]);
      if (!heapCopy) return 1;  // the first pass's output stands
      copy = heapCopy.get();
    }
    std::memcpy(copy, out, n + 1);
    return Expand(copy, n, out, capacity, member, level, argument, 1, length);
  }
  return 1;
}

}  // namespace

bool ExpandsToItself(const char* text, size_t size) {
  // Each sign is looked for by the library's search, which passes over the
  // long plain runs of messages far faster than a loop of ours.
  const char* const end = text + size;
  for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '~', static_cast<size_t>(end - p)))); ++p) {
    if (p + 1 < end && IsWebCodeLetter(p[1])) return false;
  }
  for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '%', static_cast<size_t>(end - p)))); ++p) {
    if (p + 1 < end && (p[1] == 's' || p[1] == 'i')) return false;
  }
  return true;
}

int32_t FilterOutBuff(const char* in, char* out, uint32_t capacity, uint32_t member, int32_t level,
                      const char* argument, int32_t pass) {
  uint32_t length;
  return Expand(in, in != nullptr ? std::strlen(in) : 0, out, capacity, member, level, argument, pass, &length);
}

namespace {

// The output mode and the page slot of level; false for an unknown level.
bool LevelPage(int32_t level, int32_t* mode, int32_t** slot) {
  switch (level) {
    case kWebLevelSummary:
    case kWebLevelAnalysis:
      *mode = kModeWebFirst;
      *slot = &WebResAnalSlot;
      return true;
    case kWebLevelErrors:
    case kWebLevelWarnings:
      *mode = kModeErrorsPage;
      *slot = &WebErrWarnSlot;
      return true;
    default: return false;
  }
}

}  // namespace

void WriteWebText(int32_t level, const char* text, uint32_t member, const char* argument) {
  if (text == nullptr || text[0] == '\0') return;
  int32_t mode;
  int32_t* slot;
  if (!LevelPage(level, &mode, &slot)) return;
  char expanded[kWebTextSize];
  int32_t fits = 0;
  uint32_t n = 0;
  const size_t size = ::strnlen(text, kWebTextSize);
  // A text without a code (plain text, or markup whose only tildes are the
  // front end's block tags, such as "~VRESFED" or "~/K") expands to itself,
  // in pieces that fit when the NUL does, so it goes to the page as it is,
  // without the copy and the character scan of an expansion.
  if (size + 1 < kWebTextSize && ExpandsToItself(text, size)) {
    SetOutputMode(mode);
    AppendOutputBytes(*slot, text, static_cast<uint32_t>(size));
    return;
  }
  if (size < kWebTextSize) fits = Expand(text, size, expanded, kWebTextSize, member, level, argument, 0, &n);
  SetOutputMode(mode);
  if (fits == 0) return;  // dropped whole: the page goes on with the next text
  if (n > 0) AppendOutputBytes(*slot, expanded, n);
}

void WriteExpandedWebText(int32_t level, const char* text, uint32_t n) {
  int32_t mode;
  int32_t* slot;
  if (!LevelPage(level, &mode, &slot)) return;
  SetOutputMode(mode);
  if (n > 0) AppendOutputBytes(*slot, text, n);
}

int32_t WebPictureFolder() { return PictureFolder(); }

void WriteWebTextClientArg(int32_t level, const char* text, uint32_t member, const char* clientText) {
  char escaped[kWebTextSize];
  EscapeClientText(clientText, escaped, sizeof escaped);
  WriteWebText(level, text, member, escaped);
}

bool EscapeClientText(const char* in, char* out, uint32_t capacity) {
  if (out == nullptr || capacity == 0) return in == nullptr || in[0] == '\0';
  uint32_t length = 0;
  out[0] = '\0';
  if (in == nullptr) return true;
  for (; *in != '\0'; ++in) {
    // A character that means nothing to a page is stored as it is; the
    // others take their entity, of known length.
    const char* replacement = nullptr;
    size_t n = 1;
    switch (*in) {
      case '&': replacement = "&amp;", n = 5; break;
      case '<': replacement = "&lt;", n = 4; break;
      case '>': replacement = "&gt;", n = 4; break;
      case '"': replacement = "&quot;", n = 6; break;
      case '\'': replacement = "&#39;", n = 5; break;
      case '~': replacement = "&#126;", n = 6; break;
      case '%': replacement = "&#37;", n = 5; break;
      default: break;
    }
    if (length + n + 1 > capacity) {
      out[length] = '\0';
      return false;
    }
    if (replacement != nullptr) {
      std::memcpy(out + length, replacement, n);
    } else {
      out[length] = *in;
    }
    length += static_cast<uint32_t>(n);
  }
  out[length] = '\0';
  return true;
}

void FormatWebAmount(int64_t amount, char* out, int32_t* size, int32_t mode, int32_t separators, char negative,
                     int32_t dollar) {
  if (out == nullptr || size == nullptr) return;
  const bool french = EngineLanguage == 'F';
  const bool isNegative = amount < 0;
  uint64_t value = isNegative ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  bool decimals = false;
  uint64_t cents = 0;
  switch (mode) {
    case 1: value /= 100; break;
    case 2: value = (value + 50) / 100; break;
    case 3: break;
    default:
      decimals = true;
      cents = value % 100;
      value /= 100;
      break;
  }
  // The integer digits, a separator before every group of three counted
  // from the decimal mark, copied group by group.  The longest text (the
  // dollar sign, a parenthesis, 20 digits with 6 separators of 6
  // characters, the cents and the closing parenthesis) takes 68 bytes, so
  // no piece needs a room check.
  char digits[24];
  const size_t digitCount = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  // With room for the longest text the amount is put together in out
  // itself, which saves its copy; a smaller room takes it cut from a work
  // area.
  constexpr size_t kLongest = 68;
  const size_t limit = *size > 0 ? static_cast<size_t>(*size) : 0;
  char work[128];
  char* const text = limit >= kLongest ? out : work;
  size_t n = 0;
  auto addBytes = [&](const char* s, size_t k) {
    std::memcpy(text + n, s, k);
    n += k;
  };
  if (dollar != 0 && EngineLanguage == 'E') addBytes("$&nbsp;", 7);
  if (isNegative) {
    if (negative == '(') {
      addBytes("(", 1);
    } else if (negative != '\0') {
      addBytes(&negative, 1);
    }
  }
  // Each separator and group is put with a copy of fixed size, which
  // needs no library call.
  const size_t group = digitCount % 3 == 0 ? 3 : digitCount % 3;
  for (size_t i = 0; i < group; ++i) text[n++] = digits[i];
  for (size_t i = group; i < digitCount; i += 3) {
    if (separators != 0) {
      if (french) {
        std::memcpy(text + n, "&nbsp;", 6);
        n += 6;
      } else {
        text[n++] = ',';
      }
    }
    std::memcpy(text + n, digits + i, 3);
    n += 3;
  }
  if (decimals) {
    // The decimal mark and the two digits of the cents (below 100).
    const char fraction[3] = {french ? ',' : '.', static_cast<char>('0' + cents / 10),
                              static_cast<char>('0' + cents % 10)};
    addBytes(fraction, sizeof fraction);
  }
  if (isNegative && negative == '(') addBytes(")", 1);

  if (text == work) {
    if (n > limit) n = limit;
    std::memcpy(out, work, n);
  }
  if (dollar != 0 && EngineLanguage == 'F') {
    std::memcpy(out + n, "&nbsp;$", 7);
    n += 7;
  }
  out[n] = '\0';
  *size = static_cast<int32_t>(n);
}
