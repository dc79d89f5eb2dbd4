#include "clientdata/clientdoc.h"

#include <climits>
#include <new>

#include "clientdata/dictionary.h"
#include "clientdata/family.h"
#include "clientdata/recitem.h"

uint32_t cClientDoc::occurrence_ = 0;
uint64_t cClientDoc::lastGeneration_ = 0;

namespace {

const char kEmptyText[] = "";

bool HasCode(uint32_t position, uint32_t length) { return position < length && length - position >= 2; }

uint8_t CountUp(uint8_t count) { return count == 0xFF ? count : static_cast<uint8_t>(count + 1); }

}  // namespace

cClientDoc::cClientDoc(const char* data, uint32_t length)
    // Group marks are signed 32-bit positions; no stream comes near that.
    : data_(data), length_(length <= static_cast<uint32_t>(INT32_MAX) ? length : 0), generation_(++lastGeneration_) {
  for (const char*& t : personTexts_) t = kEmptyText;
  base_.amountsUsed = kSectionAreaAmounts;
  ClearFrame(base_);
  spareFrames_.reserve(kSpareFrames);
  base_.groupMark = 0;
  base_.sectionStart = 0;
  base_.cursor = 0;
  base_.previous = nullptr;
  ClearFieldValue(current_);
  currentClear_ = true;
}

cClientDoc::~cClientDoc() {
  while (top_ != &base_) {
    Frame* below = top_->previous;
    delete top_;
    top_ = below;
  }
  for (Frame* frame : spareFrames_) delete frame;
}

void cClientDoc::ClearFrame(Frame& frame) {
  ClearSectionAreaUpTo(frame.area, frame.amountsUsed);
  frame.amountsUsed = 0;
}

void cClientDoc::BuildIndex() { index_.BuildShared(data_, length_); }

const cClientDoc::SectionFound* cClientDoc::FoundBefore(const SectionSearch& search) const {
  return readerSearches_.Find(search);
}

void cClientDoc::KeepFound(const SectionSearch& search, bool found, bool startKept, int32_t sectionStart,
                           uint32_t cursor, uint32_t amountsUsed, const SectionArea& values, const FieldValue& item) {
  readerSearches_.Keep(search, found, startKept, sectionStart, cursor, amountsUsed, values, item);
}

namespace {

// The section number of the section start item at position.
int32_t SectionNumberAt(const cStreamIndex& index, const char* data, uint32_t length, uint32_t position,
                        bool quebec) {
  FieldValue item;
  uint16_t code = 0;
  ReadDecodedItemAt(&index, data, length, position, -1, quebec, item, code);
  return item.integer;
}

}  // namespace

int cClientDoc::FrameCount() const {
  int n = 0;
  for (const Frame* f = top_; f; f = f->previous) ++n;
  return n;
}

void cClientDoc::ReadItem(uint32_t& position, uint16_t& code) {
  // A 9951 sub-value belongs to no jurisdiction here (-1); the document's
  // Quebec mode decides which value is read.
  ReadItemAt(&Index(), data_, length_, position, -1, quebecMode_, current_, code);
  currentClear_ = false;
}

void cClientDoc::ReadDecoded(uint32_t& position, uint16_t& code) {
  ReadDecodedItemAt(&Index(), data_, length_, position, -1, quebecMode_, current_, code);
  currentClear_ = false;
}

void cClientDoc::ClearCurrent() {
  // Searches that find nothing often follow one another: the item cleared
  // by the one before is still clear.
  if (currentClear_) return;
  ClearFieldValue(current_);
  currentClear_ = true;
}

PersonAreas cClientDoc::Areas() {
  // The person integers are signed; the store adds them as unsigned values,
  // which wraps the same way.
  return PersonAreas{personTexts_,
                     nullptr,
                     reinterpret_cast<uint32_t*>(personIntegers_),
                     personIntegerCounts_,
                     personAmounts_,
                     personAmountCounts_,
                     &personNumber_,
                     &personNumberCount_};
}

void cClientDoc::Store(uint16_t code, bool withPerson) {
  PersonAreas areas = Areas();
  StoreFieldValue(current_, code, top_->area, withPerson ? &areas : nullptr);
  top_->amountsUsed = AmountsUsedByStore(code, top_->amountsUsed);
}

bool cClientDoc::Seek(uint32_t position) {
  if (!HasData() || position >= length_) return false;
  top_->cursor = position;
  uint16_t code = 0;
  ReadDecoded(top_->cursor, code);
  return code != 0;
}

bool cClientDoc::FindField(uint16_t code, int32_t mode) {
  if (!HasData()) return false;
  Frame& f = *top_;
  const bool inGroup = (mode & kFindInGroup) != 0;
  const bool inSection = (mode & kFindInSection) != 0;

  if (inGroup) {
    if (f.groupMark < 0) {
      if (mode & kFindRestart) occurrence_ = 0;
      ClearCurrent();
      return false;
    }
  } else {
    f.groupMark = -1;
  }
  if (mode & kFindRestart) {
    f.cursor = inGroup ? static_cast<uint32_t>(f.groupMark) : inSection ? f.sectionStart : 0;
    occurrence_ = 0;
  }
  if (code != 0) {
    const cStreamIndex& index = Index();
    const cStreamIndex::SearchAhead ahead = index.SkipToField(&f.cursor, code, inGroup, inSection);
    if (ahead != cStreamIndex::SearchAhead::kReadOn) {
      // Where reading on would leave the search: past the stop that ends
      // it, or at the end of the stream.
      if (ahead == cStreamIndex::SearchAhead::kRunsOut) f.cursor = length_;
      ClearCurrent();
      return false;
    }
    // An item of code is next and comes before any stop: the scan below
    // would read it first and take it, decoded (but for a section's start
    // or end).
    if (code != kItemSectionStart && code != kItemSectionEnd && index.IsItemStart(f.cursor)) {
      lastItemPosition_ = f.cursor;
      uint16_t c = 0;
      ReadDecoded(f.cursor, c);
      current_.occurrence = ++occurrence_;
      return true;
    }
  }

  while (f.cursor < length_) {
    const uint32_t start = f.cursor;
    uint16_t c = 0;
    ReadItem(f.cursor, c);
    bool take = false;
    if (code == 0) {
      take = true;
    } else if (inSection && c == kItemSectionEnd) {
      break;
    } else if (inGroup && (c == kItemGroupEnd || c == kItemSectionEnd)) {
      break;
    } else if (c == code) {
      take = true;
    }
    if (!take) continue;
    if (c == 0) break;
    lastItemPosition_ = start;
    if (code != kItemSectionStart && code != kItemSectionEnd) {
      DecodeFieldItem(current_);
      current_.occurrence = ++occurrence_;
    }
    return true;
  }
  ClearCurrent();
  return false;
}

bool cClientDoc::IsGroupStart() {
  if (!HasData()) return false;
  Frame& f = *top_;
  const auto* d = reinterpret_cast<const unsigned char*>(data_);
  if (HasCode(f.cursor, length_) && ReadU16(d + f.cursor) == kItemNote) {
    // Read over the note without disturbing the current item.
    FieldValue skipped;
    uint16_t c = 0;
    ReadItemAt(&Index(), data_, length_, f.cursor, -1, false, skipped, c);
  }
  if (HasCode(f.cursor, length_) && ReadU16(d + f.cursor) == kItemGroupStart) {
    f.groupMark = static_cast<int32_t>(f.cursor);
    return true;
  }
  f.groupMark = -1;
  return false;
}

bool cClientDoc::FindSection(int32_t section, int32_t mode) {
  if (!HasData()) return false;
  Frame& f = *top_;
  bool found = false;
  if (mode == kFindSectionFirst) {
    f.cursor = 0;
  } else if (mode == kFindSectionCurrent) {
    f.cursor = f.sectionStart;
    found = true;
  } else {
    f.cursor = f.sectionStart;
  }
  // The same search made before leaves what it left then: it depends on
  // where it starts, the section, the mode and the Quebec mode alone (the
  // stream never changes under its document).
  const SectionSearch search{f.cursor, section, -1, found, quebecMode_};
  if (const FrameFound* before = frameSearches_.Find(search)) {
    CopySectionArea(f.area, f.amountsUsed, before->area, before->amountsUsed);
    f.amountsUsed = before->amountsUsed;
    f.cursor = before->cursor;
    if (before->startKept) f.sectionStart = before->sectionStart;
    if (before->read) {
      CopyBytes(&current_, &before->item, sizeof current_);
      currentClear_ = false;
      DictCache.GetType(current_.code);  // the dictionary entry the search looked up last
    }
    return before->found;
  }
  ClearFrame(f);
  if (!found) {
    // Straight to the next start of the section: the items before it are
    // read and dropped.
    Index().SkipToTaken(&f.cursor, kItemSectionStart, [&](uint32_t at) {
      return SectionNumberAt(index_, data_, length_, at, quebecMode_) == section;
    });
  }
  bool read = false;
  bool startKept = false;
  while (HasCode(f.cursor, length_)) {
    uint16_t c = 0;
    ReadDecoded(f.cursor, c);
    read = true;
    if (c == kItemSectionStart && current_.integer == section) {
      found = true;
      ClearFrame(f);
      f.sectionStart = f.cursor;
      startKept = true;
    } else if (found) {
      if (c == kItemSectionEnd) break;
      Store(c, false);
    }
  }
  if (frameSearches_.HasRoom())
    frameSearches_.Keep(search, found, startKept, read, f.sectionStart, f.cursor, f.amountsUsed, f.area, current_);
  return found;
}

bool cClientDoc::PushFrame() {
  // A frame removed before is taken again: no allocation, and its clear
  // writes only the amount slots it had filled.
  Frame* frame = nullptr;
  if (!spareFrames_.empty()) {
    frame = spareFrames_.back();
    spareFrames_.pop_back();
  } else {
    frame = new (std::nothrow) Frame;
    if (!frame) return false;
    frame->amountsUsed = kSectionAreaAmounts;
  }
  ClearFrame(*frame);
  frame->groupMark = top_->groupMark;
  frame->sectionStart = top_->sectionStart;
  frame->cursor = 0;
  frame->previous = top_;
  top_ = frame;
  return true;
}

bool cClientDoc::PopFrame() {
  // The first frame is the document's reading state: it stays.
  if (top_ == &base_) return false;
  Frame* below = top_->previous;
  if (spareFrames_.size() < spareFrames_.capacity()) {
    spareFrames_.push_back(top_);
  } else {
    delete top_;
  }
  top_ = below;
  return true;
}

bool cClientDoc::SetQuebecMode(bool on) {
  const bool previous = quebecMode_;
  quebecMode_ = on;
  return previous;
}

void cClientDoc::Walk(const DocHandlerMap& sectionHandlers, const DocHandlerMap& fieldHandlers,
                      uint8_t* sectionCounts) {
  if (!HasData()) return;
  if (sectionHandlers.empty() && fieldHandlers.empty()) {
    WalkStoring(sectionCounts);
    return;
  }
  // The walk keeps its own position, so that handlers may read the document
  // (and move its cursor) without changing what the walk reads next.
  uint32_t position = 0;
  top_->cursor = 0;
  bool open = false;
  int32_t section = 0;
  auto call = [](const DocHandlerMap& map, int32_t key) {
    auto it = map.find(key);
    if (it == map.end()) return;
    for (const DocHandler& h : it->second) {
      if (h) h();
    }
  };

  while (HasCode(position, length_)) {
    uint16_t c = 0;
    ReadDecoded(position, c);
    top_->cursor = position;
    if (c == kItemGroupStart) {
      top_->groupMark = static_cast<int32_t>(position);
      continue;
    }
    if (c == kItemSectionEnd && open) {
      if (sectionCounts && section >= 0 && section < kDocSectionCounts) {
        sectionCounts[section] = CountUp(sectionCounts[section]);
      }
      call(sectionHandlers, section);
      open = false;
      continue;
    }
    if (c == kItemSectionStart) {
      ClearFrame(*top_);
      section = current_.integer;
      open = true;
      top_->sectionStart = position;
    }
    Store(c, true);
    call(fieldHandlers, c);
  }
}

void cClientDoc::WalkStoring(uint8_t* sectionCounts) {
  // Without handlers nobody sees the current item between two items: only
  // what the stores take from each item matters, and the item the walk
  // leaves current at its end.  An item with a kept decoded copy is stored
  // from the copy's parts instead of being copied whole (about 600 bytes)
  // into the current item first; the last item read is then read into the
  // current item once, as the walk leaves it.  Every other step (the index
  // made on first use, the decodes that keep a copy, the frame's cursor,
  // group mark, section start and clears, the counts and the dictionary
  // look-ups) is made as Walk makes it, in the same order.
  uint32_t position = 0;
  top_->cursor = 0;
  bool open = false;
  int32_t section = 0;
  constexpr uint32_t kNoItem = UINT32_MAX;
  uint32_t lastKept = kNoItem;  // start of the last item, when it was stored from its copy
  PersonAreas areas = Areas();

  while (HasCode(position, length_)) {
    const cStreamIndex& index = Index();
    const cStreamIndex::DecodedItem* kept =
        index.Covers(data_, length_) ? index.DecodedAt(position, quebecMode_) : nullptr;
    uint16_t c = 0;
    if (kept) {
      lastKept = position;
      position = kept->value.nextPosition;
      c = kept->value.code;
      DictCache.GetType(c);  // as ReadDecodedItemAt's read of the copy
    } else {
      lastKept = kNoItem;
      ReadDecoded(position, c);
    }
    top_->cursor = position;
    if (c == kItemGroupStart) {
      top_->groupMark = static_cast<int32_t>(position);
      continue;
    }
    if (c == kItemSectionEnd && open) {
      if (sectionCounts && section >= 0 && section < kDocSectionCounts) {
        sectionCounts[section] = CountUp(sectionCounts[section]);
      }
      open = false;
      continue;
    }
    if (c == kItemSectionStart) {
      ClearFrame(*top_);
      section = kept ? kept->value.integer : current_.integer;
      open = true;
      top_->sectionStart = position;
    }
    if (!kept) {
      Store(c, true);
      continue;
    }
    StoreItemParts(PartsOfDecoded(*kept, data_), c, top_->area, &areas);
    top_->amountsUsed = AmountsUsedByStore(c, top_->amountsUsed);
  }
  if (lastKept != kNoItem) {
    uint16_t c = 0;
    ReadDecoded(lastKept, c);
  }
}

void cClientDoc::Resync() {
  int slot = -1;
  for (int s = 0; s < 2; ++s) {
    const PersDBRec* rec = PersonSlots[s].pPersDBRec;
    if (rec && rec->document == this) {
      slot = s;
      break;
    }
  }
  if (slot < 0) return;

  quebecMode_ = ReturnJurisdiction == 1;
  const int32_t start = ReaderSectionStart[slot];
  top_->sectionStart = static_cast<uint32_t>(start);
  if (start != -1) {
    top_->cursor = static_cast<uint32_t>(start);
    FindSection(0, kFindSectionCurrent);
  }
  top_->groupMark = ReaderGroupMark[slot] < 0 ? -1 : ReaderGroupMark[slot];
  top_->cursor = PersonSlots[slot].pPersDBRec->cursor;
}
