#include "clientdata/streamindex.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"

void cStreamIndex::Build(const char* data, uint32_t length) {
  data_ = data;
  length_ = length;
  built_ = true;
  starts_.clear();
  layouts_.clear();
  itemOf_.clear();
  byCode_.clear();
  lastItem_ = 0;
  sectionEndFrom_.clear();
  groupStopFrom_.clear();
  for (uint64_t& word : codeSeen_) word = 0;
  afterLast_ = 0;
  if (!data || length == 0) return;
  std::vector<uint16_t> codes;  // by item number
  uint32_t position = 0;
  // The searches read an item wherever two bytes remain, as this loop does.
  while (position < length && length - position >= 2) {
    const uint32_t start = position;
    ItemLayout& layout = layouts_.emplace_back();
    ParseItemAt(data, length, position, layout);
    const uint16_t code = layout.code;
    position = layout.next;
    starts_.push_back(start);
    byCode_.push_back(EntryOf(code, start));
    codes.push_back(code);
    codeSeen_[(code >> 6) & kCodeSeenMask] |= uint64_t{1} << (code & 63);
    if (position <= start) break;  // the reader always moves on; never loop
  }
  afterLast_ = position;
  std::sort(byCode_.begin(), byCode_.end());
  const size_t n = starts_.size();
  if (n < kNoItem) {
    itemOf_.assign(length, kNoItem);
    for (size_t i = 0; i < n; ++i) itemOf_[starts_[i]] = static_cast<uint16_t>(i);
  }
  sectionEndFrom_.assign(n, kNone);
  groupStopFrom_.assign(n, kNone);
  uint32_t sectionEnd = kNone;
  uint32_t groupStop = kNone;
  for (size_t i = n; i-- > 0;) {
    if (codes[i] == kItemSectionEnd) sectionEnd = groupStop = static_cast<uint32_t>(i);
    if (codes[i] == kItemGroupEnd) groupStop = static_cast<uint32_t>(i);
    sectionEndFrom_[i] = sectionEnd;
    groupStopFrom_[i] = groupStop;
  }
}

uint32_t cStreamIndex::ItemAt(uint32_t position) const {
  if (!itemOf_.empty()) {
    if (position >= itemOf_.size() || itemOf_[position] == kNoItem) return kNone;
    return itemOf_[position];
  }
  // The searches mostly start again where one began (a section or group
  // start) or where one ended (after the item found): the item asked for
  // last, or the one after it, answers without a search by halving.
  const size_t n = starts_.size();
  if (lastItem_ < n) {
    if (starts_[lastItem_] == position) return lastItem_;
    if (lastItem_ + 1 < n && starts_[lastItem_ + 1] == position) return ++lastItem_;
  }
  const auto it = std::lower_bound(starts_.begin(), starts_.end(), position);
  if (it == starts_.end() || *it != position) return kNone;
  lastItem_ = static_cast<uint32_t>(it - starts_.begin());
  return lastItem_;
}

bool cStreamIndex::IsItemStart(uint32_t position) const { return ItemAt(position) != kNone; }

std::vector<cStreamIndex::Entry>::const_iterator cStreamIndex::LowerBound(uint16_t code, uint32_t position) const {
  return std::lower_bound(byCode_.begin(), byCode_.end(), EntryOf(code, position));
}

uint32_t cStreamIndex::FirstAtOrAfter(uint16_t code, uint32_t position) const {
  if (!MayHold(code)) return kNone;
  const auto it = LowerBound(code, position);
  return it != byCode_.end() && CodeOf(*it) == code ? StartOf(*it) : kNone;
}

uint32_t cStreamIndex::FirstOfAtOrAfter(std::initializer_list<uint16_t> codes, uint32_t position) const {
  uint32_t first = kNone;
  for (uint16_t code : codes) first = std::min(first, FirstAtOrAfter(code, position));
  return first;
}

uint32_t cStreamIndex::After(uint32_t start) const {
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), start);
  return it != starts_.end() ? *it : afterLast_;
}

cStreamIndex::SearchAhead cStreamIndex::SkipToCandidate(uint32_t* cursor, uint16_t code,
                                                        std::initializer_list<uint16_t> stops) const {
  if (!IsItemStart(*cursor)) return SearchAhead::kReadOn;
  const uint32_t item = FirstAtOrAfter(code, *cursor);
  const uint32_t stop = FirstOfAtOrAfter(stops, *cursor);
  // The search tests an item for the stops before it tests its code.
  if (stop != kNone && stop <= item) {
    *cursor = After(stop);
    return SearchAhead::kStops;
  }
  if (item == kNone) return SearchAhead::kRunsOut;
  *cursor = item;
  return SearchAhead::kReadOn;
}

cStreamIndex::SearchAhead cStreamIndex::SkipToField(uint32_t* cursor, uint16_t code, bool inGroup,
                                                    bool inSection) const {
  // SkipToCandidate with the stops {9989, 9999}, {9999} or none, the first
  // stop taken from the tables of the item at the cursor.
  const uint32_t at = ItemAt(*cursor);
  if (at == kNone) return SearchAhead::kReadOn;
  const uint32_t item = FirstAtOrAfter(code, *cursor);
  const uint32_t stop = inGroup ? groupStopFrom_[at] : inSection ? sectionEndFrom_[at] : kNone;
  // The search tests an item for the stops before it tests its code.
  if (stop != kNone && starts_[stop] <= item) {
    *cursor = AfterItem(stop);
    return SearchAhead::kStops;
  }
  if (item == kNone) return SearchAhead::kRunsOut;
  *cursor = item;
  return SearchAhead::kReadOn;
}
