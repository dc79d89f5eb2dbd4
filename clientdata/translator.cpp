/*
 * Writes a stream of items, each a code and a text, from markup records that are parsed and sorted
 * first. Translate resets the object, then runs TranslateBlock over the records in sorted order
 * and adds a diagnostic item for each incomplete one. Within a block the placement tags only set
 * the wanted section and group; a value tag makes CloseBlocks end what no longer fits, OpenBlocks
 * start what is missing, and EmitField write the value. Section, group, pending pair and last
 * field live in members because they can carry over from one block to the next. All output goes
 * through EmitItem, which holds the capacity limit.
 */
#include "clientdata/translator.h"

#include <cstdio>
#include <cstring>

#include "clientdata/recitem.h"
#include "common/eventlog.h"

namespace {

// Bounds the stack of open ~Y kinds in TranslateBlock; a deeper ~Y is still acted on but not
// stacked.
constexpr int kMaxNesting = 100;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Cuts src without notice to size - 1 bytes and terminates dst. size must be at least 1, since
// size - 1 is unsigned and would wrap at 0.
void CopyCut(char* dst, size_t size, const char* src) {
  size_t n = std::strlen(src);
  if (n > size - 1) n = size - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

// The letters of a field text: what follows the field code's digits.
const char* FieldLetters(const char* fieldText) {
  const char* p = fieldText;
  while (*p == ' ') ++p;
  if (*p == '-' || *p == '+') ++p;
  while (*p >= '0' && *p <= '9') ++p;
  return p;
}

// Only the field text is folded to upper case, so letter must be given in upper case.
bool HasLetter(const char* fieldText, char letter) {
  for (const char* p = FieldLetters(fieldText); *p; ++p)
    if (Upper(*p) == letter) return true;
  return false;
}

// Appends the decimal text of v at out (as "%d" writes it) and returns the
// position after it.
char* PutInt(char* out, int32_t v) {
  char digits[12];
  // Negating in unsigned arithmetic keeps the lowest int32_t defined: -2147483648 gives the
  // magnitude 2147483648, which has no positive int32_t. The digits come out lowest first and are
  // copied back in reverse.
  uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (v < 0) *out++ = '-';
  while (n > 0) *out++ = digits[--n];
  return out;
}

// Writes no terminator: the caller chains calls through the returned position and stores the final
// 0 itself. The default limit takes the whole text.
char* PutText(char* out, const char* text, size_t limit = static_cast<size_t>(-1)) {
  const size_t n = strnlen(text, limit);
  std::memcpy(out, text, n);
  return out + n;
}

bool IsTransferCode(int32_t code) {
  static const int32_t kCodes[] = {14362, 14363, 14604, 14605, 14606, 14607, 14609};
  for (int32_t c : kCodes)
    if (c == code) return true;
  return false;
}

// Length of the sort key's prefix up to and including its '.', 0 when none.
size_t DotPrefixLength(const char* key) {
  // For "AB.1" the result is 3, the length of "AB.".
  const char* dot = std::strchr(key, '.');
  return dot ? static_cast<size_t>(dot - key) + 1 : 0;
}

// Byte for byte: prefixes that differ only in case name different
// instances, though the sort that put them side by side ignores case.
bool SamePrefix(const char* a, size_t na, const char* b, size_t nb) {
  return na == nb && std::memcmp(a, b, na) == 0;
}

}  // namespace

bool IsFieldCodeAllowed(int64_t code) {
  if (code < 1 || code > 65535) return false;
  if (code == kItemClientNumber || code == kItemNote) return false;
  // The cast is right only after the range check above; 65537 would otherwise turn into 1.
  if (IsJurisdictionSubCode(static_cast<uint16_t>(code))) return false;
  if (code >= kItemGroupStart && code <= kItemSectionEnd) return false;
  return true;
}

cInputTranslator::cInputTranslator(char language, int32_t taxYear) : language_(language), taxYear_(taxYear) {}

// Assigning a fresh object gives each member its initial value, so a new member is reset without a
// change here. The output buffer, its capacity and the client number are put back because
// Translate sets them before this call.
void cInputTranslator::Reset() {
  unsigned char* out = out_;
  uint32_t capacity = capacity_;
  uint32_t client = clientNumber_;
  char language = language_;
  int32_t year = taxYear_;
  *this = cInputTranslator(language, year);
  out_ = out;
  capacity_ = capacity;
  clientNumber_ = client;
}

void cInputTranslator::LogBadFieldCode() {
  LogErrorNumber(kErrorBadFieldCode);
  ++loggedErrors_;
}

// An item is the code in two bytes, low byte first, then the text and a 0 byte: code 14362 starts
// with 1A 38 in hex. Callers here ignore the result, so translation goes on after a failure and
// error_ carries it to the end.
bool cInputTranslator::EmitItem(uint32_t code, const char* text) {
  size_t n = std::strlen(text);
  // The sum is made in 64 bits so that it cannot wrap. The test is >=, so one byte stays unused:
  // with a capacity of 10 and 5 bytes written, a two-character text (5 bytes as an item) is
  // refused.
  if (static_cast<uint64_t>(outLength_) + n + 3 >= capacity_) {
    error_ = kOutputFull;
    return false;
  }
  out_[outLength_++] = static_cast<unsigned char>(code & 0xFF);
  out_[outLength_++] = static_cast<unsigned char>((code >> 8) & 0xFF);
  std::memcpy(out_ + outLength_, text, n);
  outLength_ += static_cast<uint32_t>(n);
  out_[outLength_++] = 0;
  return true;
}

bool cInputTranslator::Translate(uint32_t clientNumber, const char* markup, uint32_t markupLength, unsigned char* out,
                                 uint32_t capacity, uint32_t* outLength) {
  out_ = out;
  // With no buffer the capacity is 0, so EmitItem refuses each item before it touches out_.
  capacity_ = out ? capacity : 0;
  clientNumber_ = clientNumber;
  Reset();
  if (outLength) *outLength = 0;

  cInputRecList list(language_, taxYear_);
  list.Parse(markup, markupLength);
  list.Sort();

  char number[16];
  std::snprintf(number, sizeof number, "%u", clientNumber);
  EmitItem(kItemClientNumber, number);

  const char* previousKey = "";
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const InputRecord& rec = *list.Get(i);
    hasDot_ = rec.keyDotKind != 0;
    newInstance_ = rec.instance != previousInstance_;
    // Equal instance numbers under different key prefixes are still different instances. Keys
    // without a dot have an empty prefix and compare as equal.
    if (!SamePrefix(rec.sortKey, DotPrefixLength(rec.sortKey), previousKey, DotPrefixLength(previousKey)))
      newInstance_ = true;
    TranslateBlock(rec, markup + rec.blockStart, rec.blockLength);
    hasDot_ = false;
    previousInstance_ = rec.instance;
    // Points into the record held by list, so list must not change while this loop runs.
    previousKey = rec.sortKey;
  }

  // With nothing wanted, and hasDot_ cleared by the loop, CloseBlocks can end the section and
  // group left open by the last record.
  wantedSection_ = 0;
  wantedGroup_ = 0;
  CloseBlocks();

  // Done after the blocks are closed, so that the diagnostics do not land inside a section or
  // group. A name too long for text is cut by snprintf.
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const InputRecord& rec = *list.Get(i);
    if (!rec.incomplete) continue;
    char text[96];
    std::snprintf(text, sizeof text, "851 ~L~P%s~I%d,%d~/L", rec.name, rec.ordinal, rec.instance);
    EmitItem(kItemDiagnostic, text);
  }
  if (outLength) *outLength = outLength_;
  return error_ == kNone;
}

// Sections and groups are opened only when a value of an allowed field arrives, so a block without
// one opens nothing.
void cInputTranslator::TranslateBlock(const InputRecord& rec, const char* text, uint32_t length) {
  wantedSection_ = wantedGroup_ = 0;
  choiceState_ = 0;
  sectionKeyCode_ = sectionKeyValue_ = 0;
  groupKeyCode_ = groupKeyValue_ = 0;
  recordOrdinal_ = rec.ordinal;
  // Must run before openSection_ is cleared below: CloseBlocks compares it with wantedSection_,
  // now 0, and would see no difference and write no section end.
  CloseBlocks();
  if (std::strchr(rec.sortKey, '.') == nullptr) {
    openSection_ = 0;
    openGroup_ = 0;
    sectionOrdinal_ = 0;
    sectionKeyWritten_ = 0;
  }

  char stack[kMaxNesting];
  int depth = 0;
  char currentKind = 0;
  // Copies of the group request from ~UR. The end of a nested block clears wantedGroup_, and a
  // later ~Y of kind B asks for the same group again from these.
  uint32_t savedKeyCode = 0, savedKeyValue = 0, savedGroup = 0;
  bool bBlock = false, nestedSeen = false;
  // A block starts without a field: a value before its first ~K belongs to
  // no field and is skipped.
  fieldText_[0] = 0;
  field_ = FieldTraits{};
  fieldAllowed_ = false;

  cMarkupTokenizer tok(text, length);
  while (tok.NextTag()) {
    switch (tok.TagLetter()) {
      case 'U':
        if (tok.SubTag() != 'R') break;
        while (tok.NextParameter()) {
          uint32_t number = static_cast<uint32_t>(tok.ParamNumber());
          switch (tok.ParamLetter()) {
            case 'B':
              groupKeyCode_ = savedKeyCode = number;
              groupKeyValue_ = savedKeyValue = 0;
              break;
            case 'K':
              groupKeyValue_ = savedKeyValue = number;
              break;
            case 'G':
              wantedSection_ = number;
              break;
            case 'H':
              sectionKeyCode_ = number;
              sectionKeyValue_ = 0;
              break;
            case 'I':
              sectionKeyValue_ = number;
              break;
            case 'S':
              wantedGroup_ = savedGroup = number;
              break;
            default:
              break;
          }
        }
        break;
      case 'Y': {
        char kind = Upper(tok.TagText()[0]);
        if (depth < kMaxNesting) stack[depth++] = kind;
        if (kind == 'T') {
          // -1 means a choice list in which no field has been seen yet; EmitField replaces it with
          // the code of the first choice field.
          choiceState_ = -1;
        } else if (kind == 'K') {
        } else if (kind == 'P') {
          currentKind = 'P';
        } else {
          openGroup_ = 0;  // its end is written by the next CloseBlocks
          bBlock = kind == 'B';
          nestedSeen = true;
          if (kind == 'B') {
            groupKeyCode_ = savedKeyCode;
            groupKeyValue_ = savedKeyValue;
            wantedGroup_ = savedGroup;
          }
          currentKind = kind;
        }
        break;
      }
      case '/': {
        if (Upper(tok.TagText()[0]) != 'Y') break;
        // An end tag with an empty stack pops nothing and is handled by the kind that currentKind
        // still holds.
        if (depth > 0) currentKind = stack[--depth];
        if (currentKind == 'T') {
          choiceState_ = 0;
        } else if (currentKind == 'K') {
        } else if (currentKind == 'P') {
          currentKind = 0;
        } else {
          openGroup_ = 0;
          // Zeroing openSection_ makes it differ from a wanted section, so CloseBlocks can end it;
          // wantedSection_ stays set, and the next value opens the section again.
          if (currentKind == 'G') openSection_ = 0;
          CloseBlocks();
          // Cleared only after CloseBlocks: openGroup_ is already 0, and a wantedGroup_ of 0 would
          // match it and leave the group's end unwritten.
          wantedGroup_ = 0;
        }
        break;
      }
      case 'K': {
        CopyCut(fieldText_, sizeof fieldText_, tok.TagText());
        ReadFieldTraits(fieldText_);
        int64_t code = field_.code;
        fieldAllowed_ = IsFieldCodeAllowed(code);
        // Logged once for the ~K, not for each value; the values that follow are skipped by the
        // fieldAllowed_ test.
        if (!fieldAllowed_) LogBadFieldCode();
        break;
      }
      case 'D': {
        if (!fieldAllowed_) break;
        CloseBlocks();
        uint32_t code = static_cast<uint32_t>(field_.code);
        if (nestedSeen && code != groupKeyCode_) bBlock = false;
        bool isKey = (groupKeyCode_ != 0 && groupKeyCode_ == code) || bBlock;
        currentIsKey_ = isKey;
        // A group's key field stands before the group's start item. If this field is the key, only
        // the section is opened first, the field is written with its own value, and mode 3 then
        // opens the group. For any other field mode 0 opens both, and OpenBlocks writes the key
        // from groupKeyValue_.
        OpenBlocks(isKey ? 1 : 0);
        EmitField(tok.TagText());
        // A pending first half of a pair has not been written yet, so the group start waits for
        // the second half.
        if (isKey && pendingField_[0] == 0) OpenBlocks(3);
        // Cleared only now because OpenBlocks(3) reads it to avoid writing the key a second time.
        currentIsKey_ = false;
        break;
      }
      default:
        break;
    }
  }
}

void cInputTranslator::ReadFieldTraits(const char* text) {
  // One walk over the letters: the first E and the first U (each followed by
  // its number) and which letters occur.  The pair letter that counts is the
  // first found in the order B, D, A, C.
  bool has[128] = {};
  const char* choice = nullptr;
  const char* label = nullptr;
  for (const char* p = FieldLetters(text); *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(Upper(*p));
    // Bytes of 128 and above would index past the end of has.
    if (c >= sizeof has) continue;
    if (c == 'E' && !choice) choice = p;
    if (c == 'U' && !label) label = p;
    has[c] = true;
  }
  field_.code = MarkupNumber(text);
  field_.choice = choice ? MarkupNumber(choice + 1) : 0;
  // A choice number of 0 counts as none. "120E3U5" gives choice 3 and number 3; "120U5" gives
  // choice 0 and number 5.
  field_.number = field_.choice != 0 ? field_.choice : label ? MarkupNumber(label + 1) : 0;
  field_.pairKind = has['B'] ? 'B' : has['D'] ? 'D' : has['A'] ? 'A' : has['C'] ? 'C' : 0;
  field_.jurisdiction = has['Q'] || has['J'];
}

// The group is ended before the section because it lies inside it. The groupOpen_ and sectionOpen_
// flags tell that a start item still lacks its end, while callers may zero openGroup_ or
// openSection_ to force a difference.
void cInputTranslator::CloseBlocks() {
  if (groupOpen_ && openGroup_ != wantedGroup_) {
    EmitItem(kItemGroupEnd, "");
    openGroup_ = 0;
    groupOpen_ = false;
  }
  // Records with a dotted key that belong to the same instance share one section, so it is held
  // open between them.
  if (sectionOpen_ && !(hasDot_ && !newInstance_)) {
    bool close = openSection_ != wantedSection_;
    // The same section number can still need a new section when no group is wanted: if key value 3
    // was written and a later ~UR sets 4, the section ends here and OpenBlocks starts another.
    if (!close && openSection_ != 0 && wantedGroup_ == 0) {
      close = sectionOrdinal_ != recordOrdinal_ ||
              (sectionKeyWritten_ != 0 && sectionKeyWritten_ != sectionKeyValue_);
    }
    if (close) {
      EmitItem(kItemSectionEnd, "");
      openSection_ = 0;
      sectionOrdinal_ = 0;
      sectionKeyWritten_ = 0;
      sectionOpen_ = false;
    }
  }
}

// Mode 1 opens only the section, mode 3 only the group, and 0 both. What is already open is not
// started again.
void cInputTranslator::OpenBlocks(int mode) {
  uint32_t fieldCode = static_cast<uint32_t>(field_.code);
  char number[16];
  if (mode != 3 && wantedSection_ != 0 && wantedSection_ != openSection_) {
    std::snprintf(number, sizeof number, "%u", wantedSection_);
    EmitItem(kItemSectionStart, number);
    sectionOpen_ = true;
    openSection_ = wantedSection_;
    // When the field about to be written is the section key itself, its own value serves as the
    // key; sectionKeyWritten_ then stays 0 and CloseBlocks makes no key comparison.
    if (sectionKeyCode_ != 0 && sectionKeyValue_ != 0 && fieldCode != sectionKeyCode_) {
      if (IsFieldCodeAllowed(sectionKeyCode_)) {
        std::snprintf(number, sizeof number, "%u", sectionKeyValue_);
        EmitItem(sectionKeyCode_, number);
        sectionKeyWritten_ = sectionKeyValue_;
      } else {
        LogBadFieldCode();
      }
    }
    sectionOrdinal_ = recordOrdinal_;
  }
  if (mode != 1 && wantedGroup_ != 0 && wantedGroup_ != openGroup_) {
    // Unlike the section key, a group key value of 0 is still written, as "0".
    if (groupKeyCode_ != 0 && !currentIsKey_) {
      if (IsFieldCodeAllowed(groupKeyCode_)) {
        std::snprintf(number, sizeof number, "%u", groupKeyValue_);
        EmitItem(groupKeyCode_, number);
      } else {
        LogBadFieldCode();
      }
    }
    std::snprintf(number, sizeof number, "%u", wantedGroup_);
    EmitItem(kItemGroupStart, number);
    openGroup_ = wantedGroup_;
    groupOpen_ = true;
  }
}

void cInputTranslator::EmitField(const char* value) {
  const char* k = fieldText_;
  const int32_t code = field_.code;
  const int32_t n = field_.number;
  const char kind = field_.pairKind;
  char text[cMarkupTokenizer::kTagTextSize + 64];
  // The texts below are made as "%d", "%s %d" and the like would make them;
  // text has room for the longest (a tag text and a number).
  auto keepAsLast = [this, code, n]() {
    lastFieldCode_ = code;
    lastFieldNumber_ = n;
  };

  if (field_.jurisdiction) {
    // The same field was handled last by one of the other branches, so only the jurisdiction item
    // is added. This branch does not call keepAsLast itself.
    if (lastFieldCode_ == code && (lastFieldNumber_ == n || n == 0)) {
      EmitItem(kItemFirstJurisdiction, value);
      return;
    }
    if (n != 0) {
      *PutInt(PutText(text, "0 "), n) = 0;
      EmitItem(static_cast<uint32_t>(code), text);
    } else {
      EmitItem(static_cast<uint32_t>(code), IsTransferCode(code) ? "-1.00" : "");
    }
    EmitItem(kItemFirstJurisdiction, value);
    return;
  }

  if (field_.choice != 0) {
    // Inside a choice list only a value of 1 writes something, namely the choice number: "120E3"
    // with value 1 gives item 120 with text "3", and with 0 nothing. A field of a different code
    // than the list's first takes the path below.
    if (choiceState_ == -1 || choiceState_ == code) {
      choiceState_ = code;
      if (MarkupNumber(value) == 1) {
        *PutInt(text, n) = 0;
        EmitItem(static_cast<uint32_t>(code), text);
        keepAsLast();
        pendingField_[0] = pendingValue_[0] = 0;
        pendingCode_ = 0;
      }
      return;
    }
    char* end;
    // Number 3 and value "abc" give "3 abc" for A or C and "abc 3" otherwise.
    if (kind == 'A' || kind == 'C') end = PutText(PutText(PutInt(text, n), " "), value);
    else end = PutInt(PutText(PutText(text, value), " "), n);
    *end = 0;
    EmitItem(static_cast<uint32_t>(code), text);
    keepAsLast();
    pendingField_[0] = pendingValue_[0] = 0;
    pendingCode_ = 0;
    return;
  }

  // The first half of a pair is only stored, replacing any earlier one, and is written when B or D
  // arrives.
  if (kind == 'A' || kind == 'C') {
    CopyCut(pendingField_, sizeof pendingField_, k);
    pendingCode_ = code;
    CopyCut(pendingValue_, sizeof pendingValue_, value);
    return;
  }
  if (kind == 'B' || kind == 'D') {
    char combined[256];
    // On false the pending half is kept and no item is written; true with an empty text drops the
    // pending half without an item.
    if (!CombinePair(kind, value, combined, sizeof combined)) return;
    pendingField_[0] = pendingValue_[0] = 0;
    pendingCode_ = 0;
    if (combined[0]) EmitItem(static_cast<uint32_t>(code), combined);
    keepAsLast();
    return;
  }
  // An empty value writes no item but still counts as the last field and drops a pending half.
  if (value[0]) {
    if (n != 0) {
      *PutText(PutText(PutInt(text, n), "\xF1  "), value, 100) = 0;
      EmitItem(static_cast<uint32_t>(code), text);
    } else {
      EmitItem(static_cast<uint32_t>(code), value);
    }
  }
  keepAsLast();
  pendingField_[0] = pendingValue_[0] = 0;
  pendingCode_ = 0;
}

// Joins the pending half and value with a blank. For B the new value comes first, for D the
// pending one: pending "10" and value "x" give "x 10" or "10 x". The pending half must have the
// same code; without one, a B value that is not empty stands alone and a D gives false.
bool cInputTranslator::CombinePair(char kind, const char* value, char* out, uint32_t outSize) {
  out[0] = 0;
  bool samePending = pendingField_[0] != 0 && pendingCode_ == field_.code;
  if (!samePending) {
    if (kind == 'B' && value[0]) {
      CopyCut(out, outSize, value);
      return true;
    }
    return false;
  }
  const char* first = kind == 'B' ? value : pendingValue_;
  const char* second = kind == 'B' ? pendingValue_ : value;
  size_t a = std::strlen(first), b = std::strlen(second);
  // Leaves room for the blank and the terminator; with 256 bytes the two texts may total 253.
  if (a + b + 2 >= outSize) {
    error_ = kPairTooLong;
    return false;
  }
  if (a == 0 && b == 0) return true;
  size_t n = 0;
  std::memcpy(out, first, a);
  n = a;
  out[n++] = ' ';
  // The label is taken from the pending field, not the current one, and goes between the parts:
  // with "120AU5" pending, the 5, the mark and two blanks follow the first blank.
  if (HasLetter(pendingField_, 'U')) {
    // The label number of the first part, then the label mark and two
    // blanks, written only when the whole label fits with the terminator;
    // otherwise the text ends after the blank.
    const char* digits = FieldLetters(pendingField_);
    while (*digits && Upper(*digits) != 'U') ++digits;
    if (*digits) ++digits;
    size_t digitCount = 0;
    while (digits[digitCount] >= '0' && digits[digitCount] <= '9') ++digitCount;
    const size_t label = digitCount + 3;
    if (n + label + 1 > outSize) {
      out[n] = 0;
      return true;
    }
    std::memcpy(out + n, digits, digitCount);
    n += digitCount;
    out[n++] = '\xF1';
    out[n++] = ' ';
    out[n++] = ' ';
  }
  // Without a label the second part fits by the check above; a label can use up that room, and the
  // second part is then left out whole rather than cut.
  if (n + b + 1 <= outSize) {
    std::memcpy(out + n, second, b);
    n += b;
  }
  out[n] = 0;
  return true;
}
