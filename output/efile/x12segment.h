// X12 813 segments: the grammar, the two ways of composing a segment (all
// elements at once, or element by element with cX12Segment), the deferred
// segment, and the one path by which a finished segment reaches the
// transmission (the user's segment edit records, the character conversion,
// the printed listing, the terminator and the byte counts).
//
// Grammar: the segment name, then each element behind one "*"; a carriage
// return (byte 13) ends every stored segment.  Trailing empty elements are
// dropped with their separators, inner ones stay ("**").  Leading blanks of
// an element are dropped, except in ISA whose elements have fixed widths.
// At most 17 elements; an element that would take the text past 200
// characters is left empty (and logged), so the elements after it keep
// their positions.
//
// Element guard: every element, before its blanks are trimmed, has "*",
// ":" and every byte below 32 (CR and LF among them) turned into a blank, so
// that no text can end an element or a segment early.  ISA16, the
// sub-element separator itself, keeps its ":".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// Segment identifiers.
enum : int32_t {
  kSegBTI = 0,
  kSegDTM = 1,
  kSegTIA = 2,
  kSegN1 = 3,
  kSegN2 = 4,
  kSegN3 = 5,
  kSegN4 = 6,
  kSegIN2 = 7,
  kSegPER = 8,
  kSegTFS = 9,
  kSegFGS = 10,
  kSegST = 11,
  kSegSE = 12,
  kSegREF = 13,
  kSegMSG = 14,
  kSegISA = 15,
  kSegGS = 16,
  kSegGE = 17,
  kSegIEA = 18,
  kX12SegmentIds = 19,
};

inline constexpr char kX12ElementSeparator = '*';
inline constexpr char kX12SegmentTerminator = '\r';
inline constexpr uint32_t kX12MaxElements = 17;
inline constexpr uint32_t kX12SegmentLimit = 200;

// Internal error: a segment written outside output mode 1.
inline constexpr int32_t kErrorSegmentOutsideX12 = 506;

// Flags of EmitX12Segment.
inline constexpr uint8_t kEmitEditRecords = 0x1;
inline constexpr uint8_t kEmitStore = 0x2;

// The name of a segment identifier; null outside 0..18.
const char* X12SegmentName(int32_t id);

// Turns "*", ":" (unless keepSubElementSeparator) and every byte below 32
// of text into blanks.
void GuardX12Element(std::string& text, bool keepSubElementSeparator = false);

// Composes the text of segment id from count elements (the list also ends
// at its first null element after the first; a null first element is
// empty) by the grammar above, into out.  False, and out empty, for an
// identifier outside 0..18.
bool ComposeX12Segment(int32_t id, const char* const* elements, uint32_t count, std::string* out);

// The same into out, kX12ComposedRoom bytes (any composed segment fits with
// its NUL and one byte more); returns its length, or -1 (out empty) for an
// identifier outside 0..18.
inline constexpr size_t kX12ComposedRoom = 256;
int ComposeX12SegmentInto(int32_t id, const char* const* elements, uint32_t count, char* out);

// Composes one segment and emits it (edit records applied, stored).
// Returns 0; 1 when OutputMode is not 1 (internal error 506 logged, nothing
// written), for an unknown identifier, or when the transmission could not
// take the segment.
int32_t WriteX12SegmentList(int32_t id, const char* const* elements, uint32_t count);

// Emits a segment already composed by the grammar above, text of length
// characters with room for one more behind them (the text may be changed),
// as WriteX12SegmentList emits what it composes; returns as it does.  The
// text is plain: capitals, digits, separators and minus signs alone, which
// the conversions of the stored copy leave as they are, so that it is
// stored without them.
int32_t WritePlainX12Segment(char* text, size_t length);

// WriteX12Segment(id, e1, ..., nullptr): the elements as separate
// arguments; the list ends at the first null pointer.
template <typename... Rest>
int32_t WriteX12Segment(int32_t id, const char* e1, Rest... rest) {
  static_assert((std::is_convertible_v<Rest, const char*> && ...), "segment elements are texts");
  const char* elements[] = {e1, static_cast<const char*>(rest)...};
  return WriteX12SegmentList(id, elements, static_cast<uint32_t>(sizeof elements / sizeof elements[0]));
}

// The segment builder: the name at construction, then elements one by one.
// With a prefix letter set (X12PrefixLetter), the first separator is
// followed by that letter.  The buffer starts at 30 bytes and grows in steps
// of 30; when it cannot grow the text is cut there and stays valid.
class cX12Segment {
 public:
  // id 0..18; any other identifier gives an empty text.  trimBlanks: drop
  // the leading blanks of the texts added.
  cX12Segment(int32_t id, bool trimBlanks);
  ~cX12Segment();
  cX12Segment(const cX12Segment&) = delete;
  cX12Segment& operator=(const cX12Segment&) = delete;

  // "*", then the prefix letter after the first separator; false when the
  // buffer could not take them (nothing is left of this call).
  bool AddSeparator();
  // Separator and the guarded text; a null text adds nothing.
  cX12Segment& AddText(const char* text);
  // Separator and the number in decimal, 0 included.
  cX12Segment& AddInt(uint32_t value);
  // Nothing for 0; else separator and the signed decimal value.
  cX12Segment& AddInt64(int64_t value);
  // The finished text, without trailing separators; owned by the builder.
  // Null when no buffer could be had.
  char* Text();

 private:
  static constexpr uint32_t kStep = 30;
  static constexpr uint32_t kTrimBlanks = 0x2;
  static constexpr uint32_t kPrefixPending = 0x4;

  // Appends n bytes, as many as the buffer can be grown for; false when
  // not all fitted.
  bool Append(const char* bytes, uint32_t n);

  char* buffer_ = nullptr;
  uint32_t length_ = 0;
  uint32_t capacity_ = 0;
  uint32_t flags_ = 0;
};

// Sets the TIA code prefix (and the builder's prefix letter) to a one-letter
// text for its lifetime; letter 0 sets the empty prefix.  Scopes nest.
class cTiaPrefix {
 public:
  explicit cTiaPrefix(char letter);
  ~cTiaPrefix();
  cTiaPrefix(const cTiaPrefix&) = delete;
  cTiaPrefix& operator=(const cTiaPrefix&) = delete;

 private:
  char text_[2];
  const char* previous_;
};

// Blanks every character of text that is in the special set: the 27
// characters % ` ~ @ # $ ^ * ( ) _ + = ; : " \ ! ? > < , | { } [ ], the first
// 15 characters of extra (may be null), and the digits unless keepDigits.
void BlankSpecialChars(char* text, const char* extra, int keepDigits);
// True when text holds a character of that set; an empty text has none.
bool HasSpecialChars(const char* text, const char* extra, int keepDigits);

// Replaces every "_" by a blank in place; a null text is ignored.
void UnderscoresToBlanks(char* text);

// A segment (typically the FGS opening a group of a form) that is written
// only when a segment of its group follows it.  A text still held when the
// object ends is never written.
class cPendingSegment {
 public:
  cPendingSegment() = default;
  cPendingSegment(const cPendingSegment&) = delete;
  cPendingSegment& operator=(const cPendingSegment&) = delete;

  // Holds a copy of text (null: nothing) in place of the text held.
  void Set(const char* text);
  // Emits the held text, if any, and holds nothing.
  void Flush();
  // A null text does nothing; otherwise Flush, then text.
  void Emit(const char* segmentText);
  // When n is not 0: n added to builder, then Emit of its text.
  void EmitWithNumber(cX12Segment& builder, uint32_t n);
  // When text is neither null nor empty: text added to builder, then Emit.
  void EmitWithText(cX12Segment& builder, const char* text);

 private:
  std::string text_;
  bool held_ = false;
};

// Emits a finished segment text: flags kEmitEditRecords applies the
// person's segment edit records, kEmitStore stores the segment itself.
// counter is always X12SegmentCount.  Returns the segments stored.
uint32_t EmitX12Segment(uint32_t* counter, const char* text, uint8_t flags);

// Converts, lists (when ListX12Segments is set) and, with store, appends the
// text and its terminator to the e-file slot.  Returns the person's new byte
// count of the return, or 0 when nothing was stored.
uint32_t StoreX12Segment(uint32_t number, const char* text, bool store, bool listText, bool listNumber,
                         const char* tag);

// ---- Shared by the global path and the X12 writer class ----

// Actions of the segment edit records.
inline constexpr int32_t kEditInsertBefore = 12;
inline constexpr int32_t kEditReplace = 13;
inline constexpr int32_t kEditDelete = 14;

// One segment edit record aimed at the segment being emitted.
struct X12EditRecord {
  int32_t action;
  std::string data;  // the segment to insert, underscores as blanks, no control bytes
};

// Makes an edit record's segment text one segment: "_" becomes a blank and
// every byte below 32 is removed.  Its "*" separators stay.
void CleanEditRecordText(std::string& text);

// True when section 19's Efile-OV value makes a record apply to the
// federal or the Quebec transmission.
bool EditRecordApplies(int32_t efileOV, bool federal);

// The copies listed and stored of a segment text: federal upper-cased
// (the stored copy in code page 850 outside channels 1 to 5), Quebec with
// DEL (127) as a blank.  A null listed converts the stored copy alone.
void ConvertX12Copies(bool federal, std::string* listed, std::string* stored);
// The stored copy's conversion of the length characters of text, in place.
void ConvertStoredX12Text(bool federal, char* text, size_t length);

// True when the listing shows the code "BY" in place of the text: REF
// segments of the identification qualifiers VU and BB.
bool ListedAsCode(const std::string& listed);

// Listing fields: the segment number, the text (by tag), the tag.
inline constexpr uint16_t kListFieldNumber = 2;
inline constexpr uint16_t kListFieldText = 1;
inline constexpr uint16_t kListFieldDeleted = 10;
inline constexpr uint16_t kListFieldInserted = 11;
inline constexpr uint16_t kListFieldTag = 3;
// The listing field of a text by its tag.
uint16_t ListFieldOfTag(const char* tag);

// Where an emission reads its edit records and stores its segments.
class cX12Target {
 public:
  virtual ~cX12Target() = default;
  // Appends the records that apply to the transmission and aim at segment
  // number, in their order.
  virtual void ReadEditRecords(int64_t number, std::vector<X12EditRecord>* records) = 0;
  virtual uint32_t Store(uint32_t number, const char* text, bool store, bool listText, bool listNumber,
                         const char* tag) = 0;
};

// EmitX12Segment through target.
uint32_t EmitX12SegmentTo(cX12Target& target, uint32_t* counter, const char* text, uint8_t flags);
