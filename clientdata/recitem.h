// Items of the record stream: a member's client data as one byte stream.
//
// An item is a little-endian u16 code, an optional tick byte 0xFB, a value
// text ended by NUL, and any number of sub-parts (u16 sub-code, text, NUL):
// a value for one jurisdiction (9951 to 9962 and 9968) or a note (9942).
// The value text holds the first value (up to a blank, a caret or the NUL)
// and, after one separator, a companion text.
#pragma once

#include <cstdint>

// Structural codes of the stream.
inline constexpr uint16_t kItemClientNumber = 100;
inline constexpr uint16_t kItemNote = 9942;
inline constexpr uint16_t kItemFirstJurisdiction = 9951;
inline constexpr uint16_t kItemLastJurisdiction = 9962;
inline constexpr uint16_t kItemNunavut = 9968;
inline constexpr uint16_t kItemGroupStart = 9988;
inline constexpr uint16_t kItemGroupEnd = 9989;
inline constexpr uint16_t kItemNoDictionaryEntry = 9990;
inline constexpr uint16_t kItemDiagnostic = 9995;
inline constexpr uint16_t kItemSectionStart = 9998;
inline constexpr uint16_t kItemSectionEnd = 9999;
inline constexpr unsigned char kTickByte = 0xFB;

// True for the sub-codes that carry a jurisdiction's value.
inline bool IsJurisdictionSubCode(uint16_t code) {
  return (code >= kItemFirstJurisdiction && code <= kItemLastJurisdiction) || code == kItemNunavut;
}

// Little-endian u16 at p (no alignment needed).
inline uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The parts of one item as ranges of the stream; a part the item does not
// have has a null start.
struct ItemView {
  uint16_t code = 0;
  bool tick = false;
  const unsigned char* value = nullptr;
  const unsigned char* valueEnd = nullptr;
  const unsigned char* second = nullptr;
  const unsigned char* secondEnd = nullptr;
  uint16_t subCode = 0;
  const unsigned char* subValue = nullptr;
  const unsigned char* subValueEnd = nullptr;
  const unsigned char* note = nullptr;
  const unsigned char* noteEnd = nullptr;
};

// Divides the item at cursor into its parts in place, never beyond end, and
// moves cursor past it.  Fewer than 3 bytes left: the cursor stays, false.
bool ViewItem(const unsigned char*& cursor, const unsigned char* end, ItemView& v);

class cRecItem {
 public:
  cRecItem() = default;
  ~cRecItem() { Clear(); }
  cRecItem(const cRecItem&) = delete;
  cRecItem& operator=(const cRecItem&) = delete;

  // Frees the texts and sets every field to zero.
  void Clear();
  // Reads the item at cursor, never beyond end, and moves cursor past it.
  // Fewer than 3 bytes left: nothing is read, the cursor stays, false.
  bool Read(const unsigned char*& cursor, const unsigned char* end);
  // Deep copy of other.  False (and this item cleared) when memory fails.
  bool Copy(const cRecItem& other);
  // Upper bound of the item's encoded size, used for growing buffers.
  uint32_t EncodedSize() const;
  // A new text (malloc'd, the caller frees it): the value, a blank and the
  // second part, or the value alone.  Null when there is no value.
  char* JoinedValue() const;

  uint16_t Code() const { return code_; }
  uint8_t Tick() const { return tick_; }
  const char* Value() const { return value_; }
  const char* Second() const { return second_; }
  uint16_t SubCode() const { return subCode_; }
  const char* SubValue() const { return subValue_; }
  const char* Note() const { return note_; }

  void SetCode(uint16_t code) { code_ = code; }
  void SetTick(uint8_t tick) { tick_ = tick; }
  // Setters copy the text (null clears it) and free the one they replace.
  bool SetValue(const char* text);
  bool SetSecond(const char* text);
  bool SetSubValue(uint16_t subCode, const char* text);
  bool SetNote(const char* text);

 private:
  uint16_t code_ = 0;
  uint8_t tick_ = 0;
  char* value_ = nullptr;
  char* second_ = nullptr;
  uint16_t subCode_ = 0;
  char* subValue_ = nullptr;
  char* note_ = nullptr;
};

// A growable output buffer of encoded items; capacity grows in whole
// hundreds of bytes.
class cRecBuf {
 public:
  cRecBuf() = default;
  ~cRecBuf();
  cRecBuf(const cRecBuf&) = delete;
  cRecBuf& operator=(const cRecBuf&) = delete;

  // Appends the item's bytes.  False, and nothing appended, when the buffer
  // cannot grow.
  bool Append(const cRecItem& item);
  // Appends raw bytes (used to copy a stream's tail unchanged).
  bool AppendBytes(const void* bytes, uint32_t n);

  uint32_t Capacity() const { return capacity_; }
  uint32_t Used() const { return used_; }
  const unsigned char* Data() const { return data_; }
  // Hands the block to the caller (who frees it) and empties the buffer.
  unsigned char* Release();

 private:
  bool Reserve(uint32_t size);
  uint32_t capacity_ = 0;
  uint32_t used_ = 0;
  unsigned char* data_ = nullptr;
};

// A list of item copies with up to 10 marks on its nodes.
class cRecList {
 public:
  static constexpr int kMaxMarks = 10;
  cRecList() = default;
  ~cRecList() { Free(); }
  cRecList(const cRecList&) = delete;
  cRecList& operator=(const cRecList&) = delete;

  // Appends a deep copy.  False when memory fails (the list stays usable).
  bool Append(const cRecItem& item);
  // Appends every item, in list order.  False when the buffer could not take one.
  bool EncodeAll(cRecBuf& buf) const;
  void Free();
  // A new mark on the last node: its index, or -1 when the list is empty or
  // all 10 marks are taken.
  int Mark();
  // The marked item, or null when i has no mark.
  const cRecItem* Marked(int i) const;
  cRecItem* Marked(int i);
  int MarkCount() const { return markCount_; }

 private:
  struct Node {
    cRecItem item;
    Node* next = nullptr;
  };
  Node* first_ = nullptr;
  Node* last_ = nullptr;
  Node* marks_[kMaxMarks] = {};
  int markCount_ = 0;
};

// Two work buffers of one size.
struct BufferPair {
  uint32_t size;
  unsigned char* first;
  unsigned char* second;
};

// The pair registered engine-wide while a request uses it.
extern BufferPair* ScratchPair;

// Fills pair with two new zero-filled buffers of size bytes.  False, with
// nothing held, when either cannot be had.
bool AllocBufferPair(BufferPair* pair, uint32_t size);

// Frees both buffers and clears ScratchPair when it registers this pair.
void ReleaseBufferPair(BufferPair* pair);
