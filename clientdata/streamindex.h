// Where the items of one record stream lie, by code.
//
// A search for the next item of a code, or for the next section instance,
// would otherwise read every item between the cursor and the one found.
// The index is made once per stream by reading it from its start, with the
// same item reader as the searches, so its item starts are exactly where a
// search from the start of the stream would stop.  The searches use it only
// to jump over items they would have read and dropped: they still read the
// item found (or the last item) themselves, so what they leave behind (the
// cursor, the current item, the section values) stays what the full scan
// leaves.  It also keeps the layout of each item (where its texts lie), so
// that a read of an indexed item fills the item from the layout instead of
// scanning its bytes again: the layout depends on the stream's bytes alone,
// and a stream never changes under its index.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "clientdata/fieldreader.h"

class cStreamIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Reads the stream (length bytes at data, not owned) and keeps its items.
  void Build(const char* data, uint32_t length);
  // The same, taking the tables of an index built before on the same bytes
  // when one of the last few built this way is (the tables hold offsets
  // into the stream only, so they serve equal bytes anywhere): a family
  // sent again brings the streams of its last request again.
  void BuildShared(const char* data, uint32_t length);
  bool Built() const { return built_; }
  // True when the index was made on this stream.
  bool Covers(const char* data, uint32_t length) const { return built_ && data == data_ && length == length_; }

  // True when position is the start of one of the stream's items.
  bool IsItemStart(uint32_t position) const;
  // The number of the item that starts at position; kNone when none does.
  // The look-ups of the field searches are inline (they run for every
  // search, most of which end here); the searches by halving are not.
  uint32_t ItemAt(uint32_t position) const;
  // The number of items.
  uint32_t ItemCount() const { return static_cast<uint32_t>(tables_->starts.size()); }

  // An item as ReadDecodedItemAt left it the first time, with its texts as
  // offsets into the stream, so that it serves a read of the same bytes
  // anywhere (the indexes of equal bytes share it).
  struct DecodedItem {
    FieldValue value;     // the texts of the bits of inStream are null here
    uint32_t offsets[5];  // value, secondValue, companion, note, label
    uint8_t inStream;     // bit i: text i lies in the stream at offsets[i]
  };
  // The decoded copy of the item at position for the Quebec setting; null
  // when none is kept.
  const DecodedItem* DecodedAt(uint32_t position, bool quebec) const;
  // Where the copy of the item at position goes; null when it is not kept
  // (no item there, an item with a 9951 sub-value, or past the first
  // kDecodedItems items).  The caller fills it and marks it made.
  DecodedItem* DecodedSlot(uint32_t position, bool quebec) const;
  void MarkDecoded(uint32_t position, bool quebec) const;
  static constexpr uint32_t kDecodedItems = 256;
  // The layout of the item that starts at position; null when none does.
  const ItemLayout* LayoutAt(uint32_t position) const {
    const uint32_t i = ItemAt(position);
    return i == kNone ? nullptr : &tables_->layouts[i];
  }
  // The start of the first item of code at or after position; kNone when
  // there is none.
  uint32_t FirstAtOrAfter(uint16_t code, uint32_t position) const;
  // The first of the items of the codes given at or after position (kNone
  // when none of them follows).
  uint32_t FirstOfAtOrAfter(std::initializer_list<uint16_t> codes, uint32_t position) const;
  // The start of the stream's last item; kNone for a stream without items.
  uint32_t LastItemStart() const { return tables_->starts.empty() ? kNone : tables_->starts.back(); }
  // The start of the first item of code at or after position for which
  // take(start) is true; kNone when there is none.
  // How a search for an item of code that ends at any of the stops (the
  // items that end it) goes on from an item start, as far as the index can
  // tell without reading.
  enum class SearchAhead {
    kReadOn,   // read on from the cursor: an item of code is next (or the cursor is no item start)
    kRunsOut,  // neither follows: the search reads every item to the end and finds nothing
    kStops,    // a stop comes first (or the item of code is a stop too): the search ends there
  };
  // Moves *cursor, an item start, over the items the search would read and
  // drop: to the first item of code at or after it when that comes before
  // any stop.  kStops sets *cursor to where the search leaves it, just after
  // the stop; kRunsOut leaves it alone (the search would end at the end of
  // the stream).  A cursor that is no item start is left alone (kReadOn).
  SearchAhead SkipToCandidate(uint32_t* cursor, uint16_t code, std::initializer_list<uint16_t> stops) const;
  // The same for the field searches: one inside a group ends at the group's
  // or the section's end, one inside a section at the section's end, any
  // other at none.
  SearchAhead SkipToField(uint32_t* cursor, uint16_t code, bool inGroup, bool inSection) const;
  // The same for a search of an item of code for which take(start) is true.
  template <typename Take>
  void SkipToTaken(uint32_t* cursor, uint16_t code, Take take) const {
    if (!IsItemStart(*cursor)) return;
    uint32_t target = FirstTakenAtOrAfter(code, *cursor, take);
    if (target == kNone) target = LastItemStart();
    if (target != kNone && target > *cursor) *cursor = target;
  }

  template <typename Take>
  uint32_t FirstTakenAtOrAfter(uint16_t code, uint32_t position, Take take) const {
    for (auto it = LowerBound(code, position); it != tables_->byCode.end() && CodeOf(*it) == code; ++it)
      if (take(StartOf(*it))) return StartOf(*it);
    return kNone;
  }

 private:
  // An item as one number, the code above its start, so that the items
  // sort by code and then by start with a plain comparison.
  using Entry = uint64_t;
  static Entry EntryOf(uint16_t code, uint32_t start) { return (static_cast<uint64_t>(code) << 32) | start; }
  static uint16_t CodeOf(Entry e) { return static_cast<uint16_t>(e >> 32); }
  static uint32_t StartOf(Entry e) { return static_cast<uint32_t>(e); }
  std::vector<Entry>::const_iterator LowerBound(uint16_t code, uint32_t position) const;

  uint32_t ItemAtByHalving(uint32_t position) const;
  uint32_t FirstHeldAtOrAfter(uint16_t code, uint32_t position) const;
  // Where the reader stands after item number i.
  uint32_t AfterItem(uint32_t i) const {
    return i + 1 < tables_->starts.size() ? tables_->starts[i + 1] : tables_->afterLast;
  }
  // False when no item of code is in the stream (true may be either).
  bool MayHold(uint16_t code) const { return (tables_->codeSeen[(code >> 6) & kCodeSeenMask] >> (code & 63)) & 1; }

  const char* data_ = nullptr;
  uint32_t length_ = 0;
  bool built_ = false;
  // Where the reader stands after the item at start (which is one of the
  // stream's items).
  uint32_t After(uint32_t start) const;

  static constexpr uint16_t kNoItem = UINT16_MAX;
  static constexpr uint32_t kCodeSeenWords = 32;
  static constexpr uint32_t kCodeSeenMask = kCodeSeenWords - 1;
  // What the index knows of the stream; it depends on the stream's bytes
  // alone and never changes once built, so that indexes of equal bytes may
  // share it.
  struct Tables {
    std::vector<uint32_t> starts;      // every item start, ascending
    std::vector<ItemLayout> layouts;   // by item number
    // By stream position: the number of the item that starts there, kNoItem
    // where none does; made for streams of fewer than kNoItem items (any
    // stream of a family entry), which then find an item in one step.
    std::vector<uint16_t> itemOf;
    uint32_t afterLast = 0;      // where the reader stands after the last item
    std::vector<Entry> byCode;   // every item, by code and then by start
    // By item number: the number of the first item at or after it that
    // ends a section (9999), and that ends a group or a section (9989 or
    // 9999); kNone when none follows.  The field searches find their stop
    // here.
    std::vector<uint32_t> sectionEndFrom;
    std::vector<uint32_t> groupStopFrom;
    // A bit for the codes of the stream, folded onto 2048 bits: a search
    // for a code the stream does not hold mostly ends at its bit.
    uint64_t codeSeen[kCodeSeenWords] = {};
    // The decoded copies, by Quebec setting and item number, made as the
    // items are first read (they too depend on the bytes alone).
    mutable std::vector<DecodedItem> decoded[2];
    mutable std::vector<uint8_t> decodedMade[2];
  };
  static std::shared_ptr<const Tables> MakeTables(const char* data, uint32_t length);
  static const std::shared_ptr<const Tables>& NoTables();
  std::shared_ptr<const Tables> tables_ = NoTables();
  // The number of the item ItemAt found last, where its next look starts
  // (checked against the item count before use; one reading thread).
  mutable uint32_t lastItem_ = 0;
};

// The parts StoreItemParts stores of a kept decoded copy of an item of the
// stream data: its texts in the stream or in the copy.
inline StoredItemParts PartsOfDecoded(const cStreamIndex::DecodedItem& kept, const char* data) {
  const FieldValue& v = kept.value;
  return StoredItemParts{(kept.inStream & 0x01) ? data + kept.offsets[0] : v.value,
                         (kept.inStream & 0x02) ? data + kept.offsets[1] : v.secondValue,
                         v.valueTextLength,
                         v.secondTextLength,
                         v.amount,
                         v.secondAmount,
                         v.integer,
                         v.number};
}

inline uint32_t cStreamIndex::ItemAt(uint32_t position) const {
  const std::vector<uint16_t>& itemOf = tables_->itemOf;
  if (itemOf.empty()) return ItemAtByHalving(position);
  if (position >= itemOf.size() || itemOf[position] == kNoItem) return kNone;
  return itemOf[position];
}

inline uint32_t cStreamIndex::FirstAtOrAfter(uint16_t code, uint32_t position) const {
  return MayHold(code) ? FirstHeldAtOrAfter(code, position) : kNone;
}

inline cStreamIndex::SearchAhead cStreamIndex::SkipToField(uint32_t* cursor, uint16_t code, bool inGroup,
                                                           bool inSection) const {
  // SkipToCandidate with the stops {9989, 9999}, {9999} or none, the first
  // stop taken from the tables of the item at the cursor.
  const uint32_t at = ItemAt(*cursor);
  if (at == kNone) return SearchAhead::kReadOn;
  const uint32_t item = FirstAtOrAfter(code, *cursor);
  const Tables& t = *tables_;
  const uint32_t stop = inGroup ? t.groupStopFrom[at] : inSection ? t.sectionEndFrom[at] : kNone;
  // The search tests an item for the stops before it tests its code.
  if (stop != kNone && t.starts[stop] <= item) {
    *cursor = AfterItem(stop);
    return SearchAhead::kStops;
  }
  if (item == kNone) return SearchAhead::kRunsOut;
  *cursor = item;
  return SearchAhead::kReadOn;
}

inline const cStreamIndex::DecodedItem* cStreamIndex::DecodedAt(uint32_t position, bool quebec) const {
  const std::vector<uint8_t>& made = tables_->decodedMade[quebec ? 1 : 0];
  if (made.empty()) return nullptr;
  const uint32_t i = ItemAt(position);
  return i < made.size() && made[i] ? &tables_->decoded[quebec ? 1 : 0][i] : nullptr;
}
