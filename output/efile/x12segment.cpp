#include "output/efile/x12segment.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "person/personslots.h"
#include "common/eventlog.h"
#include "common/textbuf.h"
#include "output/efile/x12state.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"

namespace {

constexpr const char* kSegmentNames[kX12SegmentIds] = {"BTI", "DTM", "TIA", "N1",  "N2", "N3", "N4",
                                                       "IN2", "PER", "TFS", "FGS", "ST", "SE", "REF",
                                                       "MSG", "ISA", "GS",  "GE",  "IEA"};

// ISA16, the sub-element separator: the one element whose ":" stays.
constexpr uint32_t kIsaSubElementIndex = 15;

// The segment edit records: section 19, its Efile-OV (a value of the
// section's integer area), Action.eo (the segment number and, as its
// companion, the action) and Data.eo (the segment text, first text of the
// section's area).
constexpr int32_t kSectionEditRecords = 19;
constexpr uint16_t kVarEditAction = 14228;
constexpr int kSlotEfileOV = 1;
constexpr int kSlotEditData = 0;
constexpr int32_t kEfileOVFederal = 1;
constexpr int32_t kEfileOVQuebec = 4;

constexpr char kSpecialChars[] = "%`~@#$^*()_+=;:\"\\!?><,|{}[]";
constexpr size_t kSpecialExtraLongest = 15;

// The fixed characters as a table of the 256 bytes, with the digits or
// without them; made once, at compile time.
constexpr std::array<bool, 256> SpecialTable(bool digits) {
  std::array<bool, 256> in{};
  for (const char* p = kSpecialChars; *p; ++p) in[static_cast<unsigned char>(*p)] = true;
  if (digits)
    for (char c = '0'; c <= '9'; ++c) in[static_cast<unsigned char>(c)] = true;
  return in;
}
constexpr std::array<bool, 256> kSpecialKeepingDigits = SpecialTable(false);
constexpr std::array<bool, 256> kSpecialWithDigits = SpecialTable(true);

// The special set of one call as a table of the 256 bytes: the fixed
// characters, the first kSpecialExtraLongest characters of extra and the
// digits unless keepDigits.  Made once per text, from a copy of the fixed
// table, instead of searching the fixed characters and extra again at
// every character.
class cSpecialSet {
 public:
  cSpecialSet(const char* extra, int keepDigits) : in_(keepDigits == 0 ? kSpecialWithDigits : kSpecialKeepingDigits) {
    if (extra)
      for (size_t i = 0; i < kSpecialExtraLongest && extra[i]; ++i) in_[static_cast<unsigned char>(extra[i])] = true;
    in_[0] = false;
  }
  bool Has(char c) const { return in_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> in_;
};

// The person's client data and e-file slot.
class cPersonTarget : public cX12Target {
 public:
  void ReadEditRecords(int64_t number, std::vector<X12EditRecord>* records) override;
  uint32_t Store(uint32_t number, const char* text, bool store, bool listText, bool listNumber,
                 const char* tag) override {
    return StoreX12Segment(number, text, store, listText, listNumber, tag);
  }
};

void cPersonTarget::ReadEditRecords(int64_t number, std::vector<X12EditRecord>* records) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  if (PersonSlots[person].sectionCounts[kSectionEditRecords] == 0) return;
  const bool federal = ReturnJurisdiction == 0;
  // The form routine that writes this segment may be reading the client
  // data itself: its position, its item and its output slot come back.
  SavedSectionCtx* saved = SaveSectionCtx();
  const FieldValue item = CurrentField;
  const int32_t slot = CurrentOutputSlot;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionEditRecords, mode); mode = kSectionNext) {
    if (!EditRecordApplies(SectionValues.integers[kSlotEfileOV], federal)) continue;
    const char* data = SectionValues.texts[kSlotEditData];
    if (GetField(person, kVarEditAction, kFieldRestart | kFieldInSection) == 0) continue;
    if (CurrentField.integer != number) continue;
    X12EditRecord r{CurrentField.companionInteger, data ? data : ""};
    CleanEditRecordText(r.data);
    records->push_back(std::move(r));
  }
  if (saved) RestoreSectionCtx(&saved);
  *CurrentFieldToChange() = item;
  if (CurrentOutputSlot != slot) SelectOutputSlot(slot);
}

// The listing of one segment through the global writers (output mode 0).
void ListThroughPageWriters(uint32_t number, const std::string& listed, bool listText, bool listNumber,
                            const char* tag) {
  if (listNumber) PutSmallNumberAlways(kListFieldNumber, static_cast<int32_t>(number + 1));
  if (listText) {
    const uint16_t field = ListFieldOfTag(tag);
    if (ListedAsCode(listed)) {
      PutCode(field, "BY");
    } else {
      PutText(field, listed.c_str());
    }
  }
  if (tag) PutCode(kListFieldTag, tag);
}

}  // namespace

const char* X12SegmentName(int32_t id) { return id >= 0 && id < kX12SegmentIds ? kSegmentNames[id] : nullptr; }

void GuardX12Element(std::string& text, bool keepSubElementSeparator) {
  for (char& c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || c == kX12ElementSeparator || (c == ':' && !keepSubElementSeparator)) c = ' ';
  }
}

namespace {

// Room for any composed segment and its terminator: the name, at most 17
// separators and at most 200 characters of elements (an element that would
// take the text past them is left empty).
constexpr size_t kComposedRoom = kX12ComposedRoom;
static_assert(3 + kX12MaxElements + kX12SegmentLimit + 2 <= kComposedRoom, "a composed segment always fits");

// Composes the segment straight into out (kComposedRoom bytes, NUL ended)
// and returns its length, or -1 for an unknown identifier; the one composer
// behind ComposeX12Segment and WriteX12SegmentList, so that a segment
// written to the transmission needs no string of its own.
// What the element guard makes of each byte: "*", ":" and the bytes below
// 32 become blanks; in the second table ":" stays (ISA16).
constexpr std::array<char, 256> GuardTable(bool keepSubElementSeparator) {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const bool blank = c < 32 || c == kX12ElementSeparator || (c == ':' && !keepSubElementSeparator);
    table[static_cast<size_t>(c)] = blank ? ' ' : static_cast<char>(c);
  }
  return table;
}
constexpr std::array<char, 256> kGuarded = GuardTable(false);
constexpr std::array<char, 256> kGuardedKeepingSub = GuardTable(true);

int ComposeInto(int32_t id, const char* const* elements, uint32_t count, char* out) {
  out[0] = 0;
  const char* name = X12SegmentName(id);
  if (!name) return -1;
  size_t size = std::strlen(name);
  std::memcpy(out, name, size);
  const bool fixedWidths = id == kSegISA;
  if (!elements) count = 0;
  if (count > kX12MaxElements) count = kX12MaxElements;
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0 && !elements[i]) break;
    // The element is guarded as GuardX12Element does and its leading
    // blanks (those it had and those the guard made) dropped, straight into
    // the segment in one pass instead of through a copy of its own.
    const char* element = elements[i] ? elements[i] : "";
    const std::array<char, 256>& guard = fixedWidths && i == kIsaSubElementIndex ? kGuardedKeepingSub : kGuarded;
    auto guarded = [&guard](char c) { return guard[static_cast<unsigned char>(c)]; };
    if (!fixedWidths) {
      while (*element && guarded(*element) == ' ') ++element;
    }
    out[size++] = kX12ElementSeparator;
    // The element may take the text to kX12SegmentLimit characters after the
    // name's: room is what is left of them.  One character more than that
    // is copied (still inside out) to tell an element that is too long.
    const size_t room = size <= kX12SegmentLimit + 1 ? kX12SegmentLimit + 1 - size : 0;
    size_t length = 0;
    while (length <= room && element[length]) {
      out[size + length] = guarded(element[length]);
      ++length;
    }
    if (length > room) {
      // Left empty rather than out: the elements behind it keep their
      // positions.  The log names the place, never the client's text.
      char line[64];
      std::snprintf(line, sizeof line, "X12 element too long, left empty: %s%02u", name,
                    static_cast<unsigned>(i + 1));
      EventLog(line);
      continue;
    }
    size += length;
  }
  while (size > 0 && out[size - 1] == kX12ElementSeparator) --size;
  out[size] = 0;
  return static_cast<int>(size);
}

}  // namespace

int ComposeX12SegmentInto(int32_t id, const char* const* elements, uint32_t count, char* out) {
  return ComposeInto(id, elements, count, out);
}

bool ComposeX12Segment(int32_t id, const char* const* elements, uint32_t count, std::string* out) {
  char text[kComposedRoom];
  const int length = ComposeInto(id, elements, count, text);
  if (length < 0) {
    out->clear();
    return false;
  }
  out->assign(text, static_cast<size_t>(length));
  return true;
}

namespace {

uint32_t StoreUnlisted(char* text, size_t length, bool plain);

// The emission of a composed segment, in output mode 1; plain as for
// WritePlainX12Segment.
int32_t EmitComposed(char* text, size_t length, bool plain) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  if (ListX12Segments == 0 && PersonSlots[person].sectionCounts[kSectionEditRecords] == 0) {
    // Without a listing and without edit records, the emission comes down to
    // the store: the composed text is converted and stored where it is,
    // instead of being measured and copied again on the way.  (The channels
    // that number every segment start the envelope's count again, as the
    // emission does.)
    if (FilingChannel == 1 || FilingChannel == 4) EnvelopeSegmentCount = 0;
    if (StoreUnlisted(text, length, plain) != 0) ++X12SegmentCount;
  } else {
    EmitX12Segment(&X12SegmentCount, text, kEmitEditRecords | kEmitStore);
  }
  return X12StoreFailed != 0 ? 1 : 0;
}

}  // namespace

int32_t WriteX12SegmentList(int32_t id, const char* const* elements, uint32_t count) {
  if (OutputMode != kModeX12) {
    LogErrorNumber(kErrorSegmentOutsideX12);
    return 1;
  }
  char text[kComposedRoom];
  const int length = ComposeInto(id, elements, count, text);
  if (length < 0) return 1;
  return EmitComposed(text, static_cast<size_t>(length), false);
}

int32_t WritePlainX12Segment(char* text, size_t length) {
  if (OutputMode != kModeX12) {
    LogErrorNumber(kErrorSegmentOutsideX12);
    return 1;
  }
  return EmitComposed(text, length, true);
}

// ---- cX12Segment ----

cX12Segment::cX12Segment(int32_t id, bool trimBlanks) : flags_(kPrefixPending | (trimBlanks ? kTrimBlanks : 0)) {
  buffer_ = static_cast<char*>(std::malloc(kStep));
  if (!buffer_) return;
  capacity_ = kStep;
  buffer_[0] = 0;
  const char* name = X12SegmentName(id);
  if (name) Append(name, static_cast<uint32_t>(std::strlen(name)));
}

cX12Segment::~cX12Segment() { std::free(buffer_); }

bool cX12Segment::Append(const char* bytes, uint32_t n) {
  if (!buffer_) return false;
  const uint64_t needed = static_cast<uint64_t>(length_) + n + 1;  // and the NUL
  if (needed > capacity_) {
    // Grown in steps of 30 bytes, as many as the text needs, in one move.
    uint64_t size = capacity_ + (needed - capacity_ + kStep - 1) / kStep * kStep;
    char* bigger = size <= UINT32_MAX ? static_cast<char*>(std::malloc(size)) : nullptr;
    if (!bigger) {
      // The text is cut at the room there is.
      const uint32_t room = capacity_ - 1 - length_;
      std::memcpy(buffer_ + length_, bytes, room);
      length_ += room;
      buffer_[length_] = 0;
      return false;
    }
    std::memcpy(bigger, buffer_, length_);
    std::free(buffer_);
    buffer_ = bigger;
    capacity_ = static_cast<uint32_t>(size);
  }
  std::memcpy(buffer_ + length_, bytes, n);
  length_ += n;
  buffer_[length_] = 0;
  return true;
}

bool cX12Segment::AddSeparator() {
  const char separator = kX12ElementSeparator;
  if (!Append(&separator, 1)) return false;
  if ((flags_ & kPrefixPending) && X12PrefixLetter != 0) {
    const char letter = static_cast<char>(X12PrefixLetter);
    if (!Append(&letter, 1)) {
      --length_;
      buffer_[length_] = 0;
      return false;
    }
    flags_ &= ~kPrefixPending;
  }
  return true;
}

cX12Segment& cX12Segment::AddText(const char* text) {
  if (!text || !AddSeparator()) return *this;
  std::string element = text;
  GuardX12Element(element);
  size_t start = 0;
  if (flags_ & kTrimBlanks) {
    while (start < element.size() && element[start] == ' ') ++start;
  }
  Append(element.data() + start, static_cast<uint32_t>(element.size() - start));
  return *this;
}

cX12Segment& cX12Segment::AddInt(uint32_t value) {
  if (!AddSeparator()) return *this;
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(value));
  Append(digits, static_cast<uint32_t>(n));
  return *this;
}

cX12Segment& cX12Segment::AddInt64(int64_t value) {
  if (value == 0 || !AddSeparator()) return *this;
  char digits[24];
  const int n = std::snprintf(digits, sizeof digits, "%" PRId64, value);
  Append(digits, static_cast<uint32_t>(n));
  return *this;
}

char* cX12Segment::Text() {
  if (!buffer_) return nullptr;
  while (length_ > 1 && buffer_[length_ - 1] == kX12ElementSeparator) --length_;
  buffer_[length_] = 0;
  return buffer_;
}

// ---- cTiaPrefix ----

cTiaPrefix::cTiaPrefix(char letter) : text_{letter, 0}, previous_(TiaCodePrefix) {
  X12PrefixLetter = static_cast<uint8_t>(letter);
  TiaCodePrefix = text_;
}

cTiaPrefix::~cTiaPrefix() {
  TiaCodePrefix = previous_;
  X12PrefixLetter = previous_ ? static_cast<uint8_t>(previous_[0]) : 0;
}

// ---- Special characters ----

void BlankSpecialChars(char* text, const char* extra, int keepDigits) {
  if (!text || !*text) return;
  const cSpecialSet set(extra, keepDigits);
  for (char* p = text; *p; ++p)
    if (set.Has(*p)) *p = ' ';
}

bool HasSpecialChars(const char* text, const char* extra, int keepDigits) {
  if (!text || !*text) return false;
  const cSpecialSet set(extra, keepDigits);
  for (const char* p = text; *p; ++p)
    if (set.Has(*p)) return true;
  return false;
}

void UnderscoresToBlanks(char* text) {
  if (!text) return;
  for (char* p = text; *p; ++p)
    if (*p == '_') *p = ' ';
}

// ---- cPendingSegment ----

void cPendingSegment::Set(const char* text) {
  held_ = text != nullptr;
  text_ = text ? text : "";
}

void cPendingSegment::Flush() {
  if (!held_) return;
  held_ = false;
  const std::string text = std::move(text_);
  text_.clear();
  EmitX12Segment(&X12SegmentCount, text.c_str(), kEmitEditRecords | kEmitStore);
}

void cPendingSegment::Emit(const char* segmentText) {
  if (!segmentText) return;
  Flush();
  EmitX12Segment(&X12SegmentCount, segmentText, kEmitEditRecords | kEmitStore);
}

void cPendingSegment::EmitWithNumber(cX12Segment& builder, uint32_t n) {
  if (n == 0) return;
  builder.AddInt(n);
  Emit(builder.Text());
}

void cPendingSegment::EmitWithText(cX12Segment& builder, const char* text) {
  if (!text || text[0] == 0) return;
  builder.AddText(text);
  Emit(builder.Text());
}

// ---- Emission ----

void CleanEditRecordText(std::string& text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 32) continue;
    clean.push_back(c == '_' ? ' ' : c);
  }
  text = std::move(clean);
}

bool EditRecordApplies(int32_t efileOV, bool federal) {
  return federal ? efileOV == kEfileOVFederal : efileOV == kEfileOVQuebec;
}

namespace {

// The stored copy's half of ConvertX12Copies, over the length characters
// of text.
void ConvertStoredText(bool federal, char* text, size_t length) {
  if (federal) {
    if (FilingChannel >= 1 && FilingChannel <= 5) {
      UpperText(text);
    } else {
      UpperTextCp850(text);
    }
    return;
  }
  for (size_t i = 0; i < length; ++i)
    if (text[i] == '\x7F') text[i] = ' ';
}

void ConvertStoredCopy(bool federal, std::string* stored) { ConvertStoredText(federal, stored->data(), stored->size()); }

// Stores the length characters of text, which has room for one more, as an
// unlisted segment: converted (unless plain: nothing the conversion would
// change) and ended by the terminator in place, then appended to the e-file
// slot.  Returns what StoreX12Segment returns.
uint32_t StoreUnlisted(char* text, size_t length, bool plain) {
  if (X12StoreFailed != 0) return 0;
  if (!plain) ConvertStoredText(ReturnJurisdiction == 0, text, length);
  text[length] = kX12SegmentTerminator;
  const auto size = static_cast<uint32_t>(length + 1);
  if (AppendOutputBytes(EfileOutputSlot, text, size) != 0) {
    // A transmission missing a segment must not be sent with a count that
    // hides it: nothing more is stored and the trailer reports the failure.
    X12StoreFailed = 1;
    EventLog("X12 segment not stored: transmission failed");
    return 0;
  }
  return AddTransmissionBytes(ReturnJurisdiction, size);
}

}  // namespace

void ConvertStoredX12Text(bool federal, char* text, size_t length) { ConvertStoredText(federal, text, length); }

void ConvertX12Copies(bool federal, std::string* listed, std::string* stored) {
  if (listed && federal) {
    UpperText(listed->data());
  } else if (listed) {
    for (char& c : *listed)
      if (c == '\x7F') c = ' ';
  }
  ConvertStoredCopy(federal, stored);
}

bool ListedAsCode(const std::string& listed) {
  if (listed.size() < 7) return false;
  std::string head = listed.substr(0, 7);
  for (char& c : head)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return head == "REF*VU*" || head == "REF*BB*";
}

uint16_t ListFieldOfTag(const char* tag) {
  if (!tag) return kListFieldText;
  return std::strcmp(tag, "BN") == 0 ? kListFieldDeleted : kListFieldInserted;
}

uint32_t EmitX12SegmentTo(cX12Target& target, uint32_t* counter, const char* text, uint8_t flags) {
  if (!text) text = "";
  // Channels 1 and 4 number every segment, the envelope's included.
  if (FilingChannel == 1 || FilingChannel == 4) EnvelopeSegmentCount = 0;
  uint32_t inserted = 0;
  bool keep = true;
  if (flags & kEmitEditRecords) {
    // The number of this segment as the edit records count: taken once, so
    // that a record deleting this segment does not move the aim of the
    // records read after it.
    const int64_t number = static_cast<int64_t>(*counter) - EnvelopeSegmentCount + DeletedSegmentCount + 1;
    std::vector<X12EditRecord> records;
    target.ReadEditRecords(number, &records);
    for (const X12EditRecord& r : records) {
      if (r.action == kEditReplace || r.action == kEditDelete) {
        keep = false;
        target.Store(*counter + inserted, text, false, true, false, "BN");
        ++DeletedSegmentCount;
      }
      if (r.action == kEditInsertBefore || r.action == kEditReplace) {
        if (target.Store(*counter + inserted, r.data.c_str(), true, true, true, "BO") != 0) ++inserted;
      }
    }
  }
  if ((flags & kEmitStore) && keep) {
    if (target.Store(*counter + inserted, text, true, true, true, nullptr) != 0) ++inserted;
  }
  *counter += inserted;
  return inserted;
}

uint32_t EmitX12Segment(uint32_t* counter, const char* text, uint8_t flags) {
  cPersonTarget target;
  return EmitX12SegmentTo(target, counter, text, flags);
}

uint32_t StoreX12Segment(uint32_t number, const char* text, bool store, bool listText, bool listNumber,
                         const char* tag) {
  if (!text) text = "";
  const bool federal = ReturnJurisdiction == 0;
  const size_t length = std::strlen(text);
  if (ListX12Segments == 0) {
    // Without a listing only the stored copy is made: on the stack for a
    // composed segment (an edit record's text may be longer), with room for
    // the terminator, so that it is appended in one piece.  Nothing to
    // convert when nothing is stored.
    if (!store || X12StoreFailed != 0) return 0;
    if (length >= kComposedRoom) {
      std::string copy(text, length + 1);
      return StoreUnlisted(copy.data(), length, false);
    }
    char local[kComposedRoom + 1];
    std::memcpy(local, text, length + 1);
    return StoreUnlisted(local, length, false);
  }
  std::string copy = text;
  std::string listed = copy;
  ConvertX12Copies(federal, &listed, &copy);
  SetOutputMode(kModePrint);
  ListThroughPageWriters(number, listed, listText, listNumber, tag);
  SetOutputMode(kModeX12);
  if (!store || X12StoreFailed != 0) return 0;
  copy.push_back(kX12SegmentTerminator);
  const auto size = static_cast<uint32_t>(length + 1);
  if (AppendOutputBytes(EfileOutputSlot, copy.data(), size) != 0) {
    // A transmission missing a segment must not be sent with a count that
    // hides it: nothing more is stored and the trailer reports the failure.
    X12StoreFailed = 1;
    EventLog("X12 segment not stored: transmission failed");
    return 0;
  }
  return AddTransmissionBytes(ReturnJurisdiction, size);
}
