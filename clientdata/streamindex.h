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
// leaves.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class cStreamIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // Reads the stream (length bytes at data, not owned) and keeps its items.
  void Build(const char* data, uint32_t length);
  bool Built() const { return built_; }
  // True when the index was made on this stream.
  bool Covers(const char* data, uint32_t length) const { return built_ && data == data_ && length == length_; }

  // True when position is the start of one of the stream's items.
  bool IsItemStart(uint32_t position) const;
  // The start of the first item of code at or after position; kNone when
  // there is none.
  uint32_t FirstAtOrAfter(uint16_t code, uint32_t position) const;
  // The first of the items of the codes given at or after position (kNone
  // when none of them follows).
  uint32_t FirstOfAtOrAfter(std::initializer_list<uint16_t> codes, uint32_t position) const;
  // The start of the stream's last item; kNone for a stream without items.
  uint32_t LastItemStart() const { return starts_.empty() ? kNone : starts_.back(); }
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
    for (auto it = LowerBound(code, position); it != byCode_.end() && it->first == code; ++it)
      if (take(it->second)) return it->second;
    return kNone;
  }

 private:
  using Entry = std::pair<uint16_t, uint32_t>;
  std::vector<Entry>::const_iterator LowerBound(uint16_t code, uint32_t position) const;

  const char* data_ = nullptr;
  uint32_t length_ = 0;
  bool built_ = false;
  // Where the reader stands after the item at start (which is one of the
  // stream's items).
  uint32_t After(uint32_t start) const;

  std::vector<uint32_t> starts_;  // every item start, ascending
  uint32_t afterLast_ = 0;        // where the reader stands after the last item
  std::vector<Entry> byCode_;     // (code, start) of every item, by code and then by start
};
