#include "clientdata/streamindex.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"

void cStreamIndex::Build(const char* data, uint32_t length) {
  data_ = data;
  length_ = length;
  built_ = true;
  starts_.clear();
  byCode_.clear();
  afterLast_ = 0;
  if (!data || length == 0) return;
  FieldValue item;
  uint32_t position = 0;
  // The searches read an item wherever two bytes remain, as this loop does.
  while (position < length && length - position >= 2) {
    const uint32_t start = position;
    uint16_t code = 0;
    ReadItemAt(data, length, position, -1, false, item, code);
    starts_.push_back(start);
    byCode_.emplace_back(code, start);
    if (position <= start) break;  // the reader always moves on; never loop
  }
  afterLast_ = position;
  std::sort(byCode_.begin(), byCode_.end());
}

bool cStreamIndex::IsItemStart(uint32_t position) const {
  return std::binary_search(starts_.begin(), starts_.end(), position);
}

std::vector<cStreamIndex::Entry>::const_iterator cStreamIndex::LowerBound(uint16_t code, uint32_t position) const {
  return std::lower_bound(byCode_.begin(), byCode_.end(), Entry{code, position});
}

uint32_t cStreamIndex::FirstAtOrAfter(uint16_t code, uint32_t position) const {
  const auto it = LowerBound(code, position);
  return it != byCode_.end() && it->first == code ? it->second : kNone;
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
  if (inGroup) return SkipToCandidate(cursor, code, {kItemGroupEnd, kItemSectionEnd});
  if (inSection) return SkipToCandidate(cursor, code, {kItemSectionEnd});
  return SkipToCandidate(cursor, code, {});
}
