#include "clientdata/streamindex.h"

#include <algorithm>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"

std::shared_ptr<const cStreamIndex::Tables> cStreamIndex::MakeTables(const char* data, uint32_t length) {
  auto tables = std::make_shared<Tables>();
  Tables& t = *tables;
  if (!data || length == 0) return tables;
  std::vector<uint16_t> codes;  // by item number
  uint32_t position = 0;
  // The searches read an item wherever two bytes remain, as this loop does.
  while (position < length && length - position >= 2) {
    const uint32_t start = position;
    ItemLayout& layout = t.layouts.emplace_back();
    ParseItemAt(data, length, position, layout);
    const uint16_t code = layout.code;
    position = layout.next;
    t.starts.push_back(start);
    t.byCode.push_back(EntryOf(code, start));
    codes.push_back(code);
    t.codeSeen[(code >> 6) & kCodeSeenMask] |= uint64_t{1} << (code & 63);
    if (position <= start) break;  // the reader always moves on; never loop
  }
  t.afterLast = position;
  std::sort(t.byCode.begin(), t.byCode.end());
  const size_t n = t.starts.size();
  if (n < kNoItem) {
    t.itemOf.assign(length, kNoItem);
    for (size_t i = 0; i < n; ++i) t.itemOf[t.starts[i]] = static_cast<uint16_t>(i);
  }
  t.sectionEndFrom.assign(n, kNone);
  t.groupStopFrom.assign(n, kNone);
  uint32_t sectionEnd = kNone;
  uint32_t groupStop = kNone;
  for (size_t i = n; i-- > 0;) {
    if (codes[i] == kItemSectionEnd) sectionEnd = groupStop = static_cast<uint32_t>(i);
    if (codes[i] == kItemGroupEnd) groupStop = static_cast<uint32_t>(i);
    t.sectionEndFrom[i] = sectionEnd;
    t.groupStopFrom[i] = groupStop;
  }
  return tables;
}

const std::shared_ptr<const cStreamIndex::Tables>& cStreamIndex::NoTables() {
  static const std::shared_ptr<const Tables> none = std::make_shared<Tables>();
  return none;
}

void cStreamIndex::Build(const char* data, uint32_t length) {
  data_ = data;
  length_ = length;
  built_ = true;
  lastItem_ = 0;
  tables_ = MakeTables(data, length);
}

namespace {

// The tables of the last streams indexed by BuildShared, with a copy of
// their bytes: a family's members, as many as a request may hold, so that
// the next request on the same family finds them all.  Oldest first.
struct SharedTables {
  std::vector<char> bytes;
  std::shared_ptr<const void> tables;
};
constexpr size_t kSharedStreams = 8;
std::vector<SharedTables> g_shared;

}  // namespace

void cStreamIndex::BuildShared(const char* data, uint32_t length) {
  if (!data || length == 0) {
    Build(data, length);
    return;
  }
  for (const SharedTables& kept : g_shared) {
    if (kept.bytes.size() == length && std::memcmp(kept.bytes.data(), data, length) == 0) {
      data_ = data;
      length_ = length;
      built_ = true;
      lastItem_ = 0;
      tables_ = std::static_pointer_cast<const Tables>(kept.tables);
      return;
    }
  }
  Build(data, length);
  if (g_shared.size() >= kSharedStreams) g_shared.erase(g_shared.begin());
  g_shared.push_back(SharedTables{std::vector<char>(data, data + length), tables_});
}

uint32_t cStreamIndex::ItemAtByHalving(uint32_t position) const {
  // The searches mostly start again where one began (a section or group
  // start) or where one ended (after the item found): the item asked for
  // last, or the one after it, answers without a search by halving.
  const size_t n = tables_->starts.size();
  if (lastItem_ < n) {
    if (tables_->starts[lastItem_] == position) return lastItem_;
    if (lastItem_ + 1 < n && tables_->starts[lastItem_ + 1] == position) return ++lastItem_;
  }
  const auto it = std::lower_bound(tables_->starts.begin(), tables_->starts.end(), position);
  if (it == tables_->starts.end() || *it != position) return kNone;
  lastItem_ = static_cast<uint32_t>(it - tables_->starts.begin());
  return lastItem_;
}

bool cStreamIndex::IsItemStart(uint32_t position) const { return ItemAt(position) != kNone; }

std::vector<cStreamIndex::Entry>::const_iterator cStreamIndex::LowerBound(uint16_t code, uint32_t position) const {
  return std::lower_bound(tables_->byCode.begin(), tables_->byCode.end(), EntryOf(code, position));
}

cStreamIndex::DecodedItem* cStreamIndex::DecodedSlot(uint32_t position, bool quebec) const {
  const uint32_t i = ItemAt(position);
  if (i == kNone || i >= kDecodedItems || tables_->layouts[i].residenceFlagged) return nullptr;
  std::vector<DecodedItem>& decoded = tables_->decoded[quebec ? 1 : 0];
  std::vector<uint8_t>& made = tables_->decodedMade[quebec ? 1 : 0];
  if (made.empty()) {
    const uint32_t n = std::min(ItemCount(), kDecodedItems);
    made.assign(n, 0);
    decoded.resize(n);
  }
  return &decoded[i];
}

void cStreamIndex::MarkDecoded(uint32_t position, bool quebec) const {
  tables_->decodedMade[quebec ? 1 : 0][ItemAt(position)] = 1;
}

uint32_t cStreamIndex::FirstHeldAtOrAfter(uint16_t code, uint32_t position) const {
  const auto it = LowerBound(code, position);
  return it != tables_->byCode.end() && CodeOf(*it) == code ? StartOf(*it) : kNone;
}

uint32_t cStreamIndex::FirstOfAtOrAfter(std::initializer_list<uint16_t> codes, uint32_t position) const {
  uint32_t first = kNone;
  for (uint16_t code : codes) first = std::min(first, FirstAtOrAfter(code, position));
  return first;
}

uint32_t cStreamIndex::After(uint32_t start) const {
  const auto it = std::upper_bound(tables_->starts.begin(), tables_->starts.end(), start);
  return it != tables_->starts.end() ? *it : tables_->afterLast;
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
