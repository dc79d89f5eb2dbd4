/*
 * Converts between the bytes of the record stream and items in memory. ViewItem finds the parts of
 * an item as ranges of the stream, which stay usable only as long as the stream does;
 * cRecItem::Read copies them into texts the item owns. cRecBuf::Append writes an item back in the
 * layout ViewItem reads, so the two must change together. cRecList holds deep copies that can be
 * marked, changed in place and then encoded in order. Failed allocations are reported through
 * return values or null texts, not exceptions.
 */
#include "clientdata/recitem.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A heap copy of [begin, end), terminated; null when memory fails.
char* CopyRange(const unsigned char* begin, const unsigned char* end) {
  size_t n = static_cast<size_t>(end - begin);
  char* text = static_cast<char*>(std::malloc(n + 1));
  if (!text) return nullptr;
  if (n) std::memcpy(text, begin, n);
  // An empty range gives an empty text, not null, so a part that is present but empty stays
  // distinct from a missing one.
  text[n] = 0;
  return text;
}

char* CopyText(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  return CopyRange(reinterpret_cast<const unsigned char*>(text), reinterpret_cast<const unsigned char*>(text) + n);
}

bool Replace(char*& slot, const char* text) {
  char* copy = nullptr;
  // The copy is made before the old text is freed, so a failure leaves the slot unchanged and text
  // may even point into the old one.
  if (text && !(copy = CopyText(text))) return false;
  std::free(slot);
  slot = copy;
  return true;
}

// First position at or after p, before end, that holds a byte ending the
// value or the companion of an item: the NUL, a caret, or (stopAtBlank) the
// blank after the first value.
const unsigned char* FindStop(const unsigned char* p, const unsigned char* end, bool stopAtBlank) {
  while (p < end && *p != 0 && *p != '^' && !(stopAtBlank && *p == ' ')) ++p;
  return p;
}

// First NUL at or after p, or end.
const unsigned char* FindNul(const unsigned char* p, const unsigned char* end) {
  while (p < end && *p != 0) ++p;
  return p;
}

}  // namespace

bool ViewItem(const unsigned char*& cursor, const unsigned char* end, ItemView& v) {
  // The shortest item is 3 bytes: the code and the NUL of an empty value.
  if (!cursor || end - cursor < 3) return false;
  v = ItemView{};
  const unsigned char* p = cursor;
  v.code = ReadU16(p);
  p += 2;
  if (p < end && *p == kTickByte) {
    v.tick = true;
    ++p;
  }
  if (p < end && *p != 0) {
    // Leading blanks stay part of the value but do not end it.
    const unsigned char* q = p;
    while (q < end && *q == ' ') ++q;
    // For a text of two blanks and "12 Main", the value is "  12" and the second part "Main". For
    // "12 " the second part is empty but not null, so encoding writes the blank again.
    q = FindStop(q, end, true);
    v.value = p;
    v.valueEnd = q;
    if (q < end && *q == '^') ++q;  // the value's caret mark is not part of it
    if (q < end && *q != 0) {
      ++q;  // the separator
      const unsigned char* nul = FindNul(q, end);
      v.second = q;
      v.secondEnd = nul;
      q = nul;
    }
    p = q;
  }
  // p stands on the value text's NUL (or at the end of a cut-off stream).
  if (end - p >= 3) {
    // p is on the NUL, so the next code starts at p + 1. If it is no sub-code, it belongs to the
    // next item and p stays. One call takes at most one sub-part; a further one is returned by the
    // next call as an item with the sub-code as its code.
    const uint16_t sub = ReadU16(p + 1);
    if (IsJurisdictionSubCode(sub)) {
      v.subCode = sub;
      const unsigned char* text = p + 3;
      const unsigned char* stop = FindStop(text, end, false);
      v.subValue = text;
      v.subValueEnd = stop;
      p = stop;
    } else if (sub == kItemNote) {
      const unsigned char* text = p + 3;
      const unsigned char* nul = FindNul(text, end);
      v.note = text;
      v.noteEnd = nul;
      p = nul;
    }
  }
  if (p < end && *p == '^') ++p;
  if (p < end && *p == 0) ++p;
  // The cursor has passed at least the code bytes, so a loop over ViewItem always ends.
  cursor = p;
  return true;
}

void cRecItem::Clear() {
  std::free(value_);
  std::free(second_);
  std::free(subValue_);
  std::free(note_);
  code_ = 0;
  tick_ = 0;
  value_ = second_ = subValue_ = note_ = nullptr;
  subCode_ = 0;
}

bool cRecItem::Read(const unsigned char*& cursor, const unsigned char* end) {
  ItemView v;
  // The view comes before Clear, so a failed read leaves the item's old content.
  if (!ViewItem(cursor, end, v)) return false;
  Clear();
  code_ = v.code;
  tick_ = v.tick ? 1 : 0;
  // A part whose copy gets no memory stays null while Read still returns true. ReadWhole in
  // reconcile.cpp detects this by comparing the item with its view.
  if (v.value) value_ = CopyRange(v.value, v.valueEnd);
  if (v.second) second_ = CopyRange(v.second, v.secondEnd);
  subCode_ = v.subCode;
  if (v.subValue) subValue_ = CopyRange(v.subValue, v.subValueEnd);
  if (v.note) note_ = CopyRange(v.note, v.noteEnd);
  return true;
}

bool cRecItem::Copy(const cRecItem& other) {
  // Without this check, Clear would free the texts about to be copied.
  if (&other == this) return true;
  Clear();
  code_ = other.code_;
  tick_ = other.tick_;
  subCode_ = other.subCode_;
  if (!Replace(value_, other.value_) || !Replace(second_, other.second_) ||
      !Replace(subValue_, other.subValue_) || !Replace(note_, other.note_)) {
    Clear();
    return false;
  }
  return true;
}

uint32_t cRecItem::EncodedSize() const {
  // The 3 covers the code and the NUL. Value "12" with second part "Main" counts 3 + 3 + 5 = 11,
  // one more than the 10 bytes written.
  uint32_t size = 3;
  if (tick_) size += 1;
  if (value_) size += static_cast<uint32_t>(std::strlen(value_)) + 1;
  if (second_) size += static_cast<uint32_t>(std::strlen(second_)) + 1;
  if (subValue_) size += static_cast<uint32_t>(std::strlen(subValue_)) + 3;
  if (note_) size += static_cast<uint32_t>(std::strlen(note_)) + 3;
  return size;
}

char* cRecItem::JoinedValue() const {
  if (!value_) return nullptr;
  if (!second_) return CopyText(value_);
  size_t a = std::strlen(value_), b = std::strlen(second_);
  char* text = static_cast<char*>(std::malloc(a + b + 2));
  if (!text) return nullptr;
  std::memcpy(text, value_, a);
  text[a] = ' ';
  std::memcpy(text + a + 1, second_, b + 1);
  return text;
}

bool cRecItem::SetValue(const char* text) { return Replace(value_, text); }
bool cRecItem::SetSecond(const char* text) { return Replace(second_, text); }
bool cRecItem::SetNote(const char* text) { return Replace(note_, text); }
bool cRecItem::SetSubValue(uint16_t subCode, const char* text) {
  if (!Replace(subValue_, text)) return false;
  // Clearing the text also clears its sub-code; after a failed copy both keep their old values.
  subCode_ = text ? subCode : 0;
  return true;
}

cRecBuf::~cRecBuf() { std::free(data_); }

bool cRecBuf::Reserve(uint32_t size) {
  if (data_ && static_cast<uint64_t>(used_) + size < capacity_) return true;
  // Growth is at least size + 1 bytes, so one step is enough. With capacity 100 and 90 used, a
  // request for 10 fails the strict test above and grows the block to 200.
  uint64_t grown = static_cast<uint64_t>(capacity_) + (static_cast<uint64_t>(size) / 100 + 1) * 100;
  if (grown > UINT32_MAX) return false;
  auto* block = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(grown)));
  if (!block) return false;
  if (used_) std::memcpy(block, data_, used_);
  std::free(data_);
  data_ = block;
  capacity_ = static_cast<uint32_t>(grown);
  return true;
}

bool cRecBuf::Append(const cRecItem& item) {
  // Space for the whole item is reserved once, because the helpers below write without checking.
  if (!Reserve(item.EncodedSize())) return false;
  auto put16 = [this](uint16_t v) {
    data_[used_++] = static_cast<unsigned char>(v & 0xFF);
    data_[used_++] = static_cast<unsigned char>(v >> 8);
  };
  auto putText = [this](const char* text) {
    size_t n = std::strlen(text);
    std::memcpy(data_ + used_, text, n);
    used_ += static_cast<uint32_t>(n);
  };
  put16(item.Code());
  if (item.Tick()) data_[used_++] = kTickByte;
  if (item.Value()) putText(item.Value());
  if (item.Second()) {
    data_[used_++] = ' ';
    putText(item.Second());
  }
  // Written even without a value, since ViewItem looks for a sub-code only after this NUL.
  data_[used_++] = 0;
  if (item.SubValue()) {
    put16(item.SubCode());
    putText(item.SubValue());
    data_[used_++] = 0;
  }
  if (item.Note()) {
    put16(kItemNote);
    putText(item.Note());
    data_[used_++] = 0;
  }
  return true;
}

bool cRecBuf::AppendBytes(const void* bytes, uint32_t n) {
  if (n == 0) return true;
  if (!Reserve(n)) return false;
  std::memcpy(data_ + used_, bytes, n);
  used_ += n;
  return true;
}

unsigned char* cRecBuf::Release() {
  unsigned char* block = data_;
  data_ = nullptr;
  capacity_ = used_ = 0;
  return block;
}

bool cRecList::Append(const cRecItem& item) {
  Node* node = new (std::nothrow) Node;
  if (!node) return false;
  // The node is linked only once its copy is complete, so a failure leaves the list as it was.
  if (!node->item.Copy(item)) {
    delete node;
    return false;
  }
  if (last_) last_->next = node;
  else first_ = node;
  last_ = node;
  return true;
}

bool cRecList::EncodeAll(cRecBuf& buf) const {
  bool ok = true;
  // Append stands before ok so that the remaining items are still tried after one fails.
  for (Node* n = first_; n; n = n->next) ok = buf.Append(n->item) && ok;
  return ok;
}

void cRecList::Free() {
  Node* n = first_;
  while (n) {
    Node* next = n->next;
    delete n;
    n = next;
  }
  first_ = last_ = nullptr;
  // Marks point at the nodes just deleted, so they must go with them.
  for (Node*& m : marks_) m = nullptr;
  markCount_ = 0;
}

int cRecList::Mark() {
  // The -1 can be passed straight to Marked, which returns null for it. Nodes never move, so a
  // mark stays on its item while more are appended.
  if (!last_ || markCount_ >= kMaxMarks) return -1;
  marks_[markCount_] = last_;
  return markCount_++;
}

const cRecItem* cRecList::Marked(int i) const {
  if (i < 0 || i >= markCount_) return nullptr;
  return &marks_[i]->item;
}

cRecItem* cRecList::Marked(int i) {
  if (i < 0 || i >= markCount_) return nullptr;
  return &marks_[i]->item;
}

BufferPair* ScratchPair = nullptr;

bool AllocBufferPair(BufferPair* pair, uint32_t size) {
  pair->size = 0;
  // At least one byte is requested, because calloc may return null for size 0 and that would look
  // like a failure. Old pointers are overwritten without being freed, so the pair must hold no
  // buffers on entry.
  pair->first = static_cast<unsigned char*>(std::calloc(1, size ? size : 1));
  pair->second = static_cast<unsigned char*>(std::calloc(1, size ? size : 1));
  if (!pair->first || !pair->second) {
    std::free(pair->first);
    std::free(pair->second);
    pair->first = pair->second = nullptr;
    return false;
  }
  pair->size = size;
  return true;
}

void ReleaseBufferPair(BufferPair* pair) {
  if (!pair) return;
  std::free(pair->first);
  std::free(pair->second);
  pair->first = pair->second = nullptr;
  pair->size = 0;
  // The pair itself is not freed, only its buffers; the registration goes so that ScratchPair does
  // not lead to an emptied pair.
  if (ScratchPair == pair) ScratchPair = nullptr;
}
