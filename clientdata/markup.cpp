/*
 * Cuts text marked up with tags that start with '~' into letters, texts and parameters, and
 * gathers each V block into a sortable list of records. The tokenizer moves forward only, over
 * text it does not copy, so the caller must keep that text while it is in use. NextTag loads a
 * tag, SubTag takes its first letter off, and NextParameter gives values only after SubTag has set
 * the cursor. Parse runs one tokenizer through two nested loops, the outer finding blocks and the
 * inner reading one up to its end tag.
 */
#include "clientdata/markup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

// Byte comparison without regard to the case of A-Z.
int CompareNoCase(const char* a, const char* b, size_t n = SIZE_MAX) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = Lower(static_cast<unsigned char>(a[i]));
    unsigned char cb = Lower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

// Needs a size of at least 1, since size - 1 would wrap at 0; a longer text is cut and still
// terminated.
void CopyCut(char* dst, size_t size, const char* src) {
  size_t n = std::strlen(src);
  if (n > size - 1) n = size - 1;
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

}  // namespace

int32_t MarkupNumber(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  int64_t v = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    v = v * 10 + (*text - '0');
    // Held one above INT32_MAX at each digit, so a long run of digits cannot overflow 64 bits. The
    // extra one keeps INT32_MIN within reach: 2147483648 ends as 2147483647, while -2147483648
    // stays exact.
    if (v > INT32_MAX) v = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}

cMarkupTokenizer::cMarkupTokenizer(const char* markup, uint32_t length) : markup_(markup), length_(0) {
  tagText_[0] = 0;
  value_[0] = 0;
  if (markup) {
    // The length is cut at the first NUL, so the later searches never run past the end of the
    // text.
    const void* nul = std::memchr(markup, 0, length);
    length_ = nul ? static_cast<uint32_t>(static_cast<const char*>(nul) - markup) : length;
  }
}

bool cMarkupTokenizer::NextTag() {
  tagLetter_ = 0;
  tagText_[0] = 0;
  cursor_ = -1;
  if (!markup_) return false;
  // With two bytes or fewer left there is no further tag. The sum is taken in 64 bits so that it
  // cannot wrap.
  if (static_cast<uint64_t>(pos_) + 2 >= length_) return false;
  if (markup_[pos_] != '~') {
    const void* tilde = std::memchr(markup_ + pos_, '~', length_ - pos_);
    if (!tilde) {
      pos_ = length_;
      return false;
    }
    pos_ = static_cast<uint32_t>(static_cast<const char*>(tilde) - markup_);
  }
  tagStart_ = pos_;
  uint32_t p = pos_ + 1;
  // The search may have stopped at a '~' in the last byte; the letter is then 0 and the text
  // empty.
  tagLetter_ = p < length_ ? Upper(markup_[p]) : 0;
  if (p < length_) ++p;
  // The tag text runs to the next '~', the end of the markup or the size of
  // tagText_, whichever comes first: found with one search and one copy.
  const uint32_t limit = length_ - p < kTagTextSize - 1 ? length_ - p : kTagTextSize - 1;
  const void* tilde = std::memchr(markup_ + p, '~', limit);
  const uint32_t n = tilde ? static_cast<uint32_t>(static_cast<const char*>(tilde) - (markup_ + p)) : limit;
  std::memcpy(tagText_, markup_ + p, n);
  tagText_[n] = 0;
  // When a long text was cut to fit, the next call searches on from here to the next '~' and so
  // skips the rest.
  pos_ = p + n;
  return true;
}

char cMarkupTokenizer::SubTag() {
  size_t len = std::strlen(tagText_);
  if (len == 0) return 0;
  char taken = tagText_[0];
  std::memmove(tagText_, tagText_ + 1, len);  // the NUL moves too
  // From "T,Tabc" the letter T is taken, ",Tabc" stays, and the cursor stands behind the comma. A
  // lone "T" leaves an empty text, in which NextParameter finds nothing.
  cursor_ = len - 1 >= 1 ? 1 : 0;  // past the separator, or at the end
  return Upper(taken);
}

bool cMarkupTokenizer::NextParameter() {
  paramLetter_ = 0;
  value_[0] = 0;
  number_ = 0;
  if (cursor_ < 0) return false;
  const char* p = tagText_ + cursor_;
  while (*p == ',' || *p == ' ') ++p;
  if (*p == 0) {
    cursor_ = static_cast<int32_t>(p - tagText_);
    return false;
  }
  // The letter is followed directly by its value, up to a space, a comma or the end: "Tabc,Xd"
  // gives T with abc, then X with d.
  paramLetter_ = Upper(*p++);
  uint32_t n = 0;
  if (*p != ',') {
    while (*p != ' ' && *p != 0 && n < kValueSize - 1) {
      value_[n++] = *p++;
      if (*p == ',') break;
    }
  }
  value_[n] = 0;
  cursor_ = static_cast<int32_t>(p - tagText_);
  number_ = MarkupNumber(value_);
  return true;
}

cInputRecList::~cInputRecList() { std::free(records_); }

bool cInputRecList::Grow() {
  uint64_t grown = static_cast<uint64_t>(allocated_) + 30;
  // A failure here or in realloc leaves records_ and its size as they were, so the records
  // gathered so far stay usable.
  if (grown * sizeof(InputRecord) > UINT32_MAX) return false;
  auto* block = static_cast<InputRecord*>(std::realloc(records_, grown * sizeof(InputRecord)));
  if (!block) return false;
  std::memset(block + allocated_, 0, 30 * sizeof(InputRecord));
  records_ = block;
  allocated_ = static_cast<uint32_t>(grown);
  return true;
}

bool cInputRecList::Parse(const char* markup, uint32_t length) {
  if (records_) std::memset(records_, 0, allocated_ * sizeof(InputRecord));
  count_ = 0;
  if (!markup) return false;
  cMarkupTokenizer tok(markup, length);
  while (tok.NextTag()) {
    if (tok.TagLetter() != 'V') continue;
    if (count_ == allocated_ && !Grow()) return false;
    InputRecord& rec = records_[count_];
    std::memset(&rec, 0, sizeof rec);
    rec.blockStart = tok.TagStart();
    CopyCut(rec.name, sizeof rec.name, tok.TagText());
    bool inField = false, valueRequired = false, numbersClosed = false;
    while (tok.NextTag()) {
      char letter = tok.TagLetter();
      if (letter == 'U') {
        if (tok.SubTag() != 'T') continue;
        while (tok.NextParameter()) {
          if (tok.ParamLetter() != 'T') continue;
          const char* v = tok.ParamValue();
          // The first two characters of the value are not part of the key: "01abc.2" sorts as
          // "abc.2". The dot kind is 0 for "abc", 1 for "abc." and 2 for "abc.2".
          CopyCut(rec.sortKey, sizeof rec.sortKey, std::strlen(v) > 2 ? v + 2 : "");
          const char* dot = std::strchr(rec.sortKey, '.');
          rec.keyDotKind = !dot ? 0 : (dot[1] == 0 ? 1 : 2);
        }
      } else if (letter == 'I') {
        if (numbersClosed) continue;
        const char* t = tok.TagText();
        // The text "3 2" gives ordinal 3 and instance 2; "3" alone leaves the instance at 0 from
        // the clearing above.
        rec.ordinal = MarkupNumber(t);
        while (*t == ' ' || *t == '\t') ++t;
        if (*t == '+') ++t;
        while ((*t >= '0' && *t <= '9') || *t == '-') ++t;
        if (*t == ' ' || *t == ',') rec.instance = MarkupNumber(t + 1);
      } else if (letter == 'K') {
        numbersClosed = true;
        inField = true;
      } else if (letter == 'F') {
        if (!inField) continue;
        for (const char* t = tok.TagText(); *t; ++t) {
          if (*t == 'M' || *t == 'm') valueRequired = true;
          if (*t == 'X' || *t == 'x') rec.incomplete = 1;
        }
      } else if (letter == 'D') {
        if (tok.TagText()[0] != 0) valueRequired = false;
      } else if (letter == '/') {
        char closes = Upper(tok.TagText()[0]);
        if (closes == 'K') {
          inField = false;
          if (valueRequired) {
            rec.incomplete = 1;
            valueRequired = false;
          }
        } else if (closes == 'V') {
          rec.blockLength = tok.TagStart() - rec.blockStart + 2;
          // A block counts only once its end tag is seen. One cut off by the end of the markup
          // stays outside the count.
          ++count_;
          break;
        }
      }
    }
  }
  return true;
}

// Keys without a dot come before keys with one, so "zzz" precedes "abc.1". Without dots the
// ordinal settles equal keys. With dots and the same part before them, the instance goes first:
// "abc.2" of instance 1 precedes "abc.1" of instance 2.
int CompareInputRecords(const InputRecord& a, const InputRecord& b) {
  int r = CompareNoCase(a.sortKey, b.sortKey);
  const char* dotA = std::strchr(a.sortKey, '.');
  const char* dotB = std::strchr(b.sortKey, '.');
  if (!dotA && !dotB) {
    if (r != 0) return r;
    return a.ordinal < b.ordinal ? -1 : (a.ordinal > b.ordinal ? 1 : 0);
  }
  if (dotA && dotB) {
    size_t posA = static_cast<size_t>(dotA - a.sortKey), posB = static_cast<size_t>(dotB - b.sortKey);
    if (posA != posB || CompareNoCase(a.sortKey, b.sortKey, posA) != 0) return r;
    if (a.instance != b.instance) return a.instance < b.instance ? -1 : 1;
    return r;
  }
  return dotA ? 1 : -1;
}

void cInputRecList::Sort() {
  if (!records_ || count_ < 2) return;
  // The sort is stable, so records that compare equal keep their order in the markup.
  std::stable_sort(records_, records_ + count_,
                   [](const InputRecord& a, const InputRecord& b) { return CompareInputRecords(a, b) < 0; });
}

const InputRecord* cInputRecList::Get(int64_t i) const {
  // An index outside the list gives null. A returned pointer is good only until the next Parse,
  // which clears the records and may move them; Sort changes which record it shows.
  if (i < 0 || i >= count_) return nullptr;
  return &records_[i];
}
