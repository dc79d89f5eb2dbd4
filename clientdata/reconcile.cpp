#include "clientdata/reconcile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

#include "clientdata/family.h"
#include "common/numtext.h"

namespace {

// Client-data variables the reconciliation reads or writes.
constexpr uint16_t kLastName = 102;
constexpr uint16_t kFirstName = 103;
constexpr uint16_t kSin = 107;
constexpr uint16_t kStreet = 1016;
constexpr uint16_t kCity = 1017;
constexpr uint16_t kProvince = 7001;
constexpr uint16_t kPostCode = 1019;
constexpr uint16_t kBusPartner = 12302;
constexpr uint16_t kOwnerShareOverride = 13626;
constexpr uint16_t kSpousePartnerShare = 14558;
constexpr uint16_t kPartnerFirstName = 13960;
constexpr uint16_t kPartnerStreet = 11029;
constexpr uint16_t kPartnerCity = 11030;
constexpr uint16_t kPartnerProvince = 11031;
constexpr uint16_t kPartnerPostCode = 11032;
constexpr uint16_t kPartnerSin = 11038;
constexpr int kActivitySection = 35;
constexpr const char* kPartnerGroup = "105";
constexpr int kMirrorChoice = 5;

int32_t TextInt(const char* text) { return text ? FieldToInt(text, static_cast<uint32_t>(std::strlen(text))) : 0; }
double TextNumber(const char* text) {
  return text ? FieldToDouble(text, static_cast<uint32_t>(std::strlen(text))) : 0.0;
}

char* Dup(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

void SetText(char*& slot, char* text) {
  std::free(slot);
  slot = text;
}

void FreeInfo(SpouseInfo& info) {
  for (char*& t : info.texts) SetText(t, nullptr);
}

// The stream of an entry and its length (without the terminating NUL).
bool EntryStream(const PersDBRec& entry, const unsigned char** data, const unsigned char** end) {
  if (!entry.stream || entry.streamSize == 0) return false;
  *data = reinterpret_cast<const unsigned char*>(entry.stream);
  *end = *data + (entry.streamSize - 1);
  return true;
}

// Nearly every item of a stream is copied as it is read.  Reading each into
// a cRecItem made up to four heap texts per item only to encode them again,
// so the rewrite divides items into their parts in place (ViewItem, which
// cRecItem::Read copies from) and writes those parts as cRecBuf::Append
// writes the texts.  Only the activity sections, whose items are changed,
// are read into cRecItems.

uint32_t SpanLength(const unsigned char* begin, const unsigned char* end) {
  return static_cast<uint32_t>(end - begin);
}

// A heap copy of a part (null for a missing one), as Dup of the item's text.
char* DupSpan(const unsigned char* begin, const unsigned char* end) {
  if (!begin) return nullptr;
  const size_t n = static_cast<size_t>(end - begin);
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (!copy) return nullptr;
  if (n) std::memcpy(copy, begin, n);
  copy[n] = 0;
  return copy;
}

// cRecItem::JoinedValue of the viewed item.
char* JoinedSpan(const ItemView& v) {
  if (!v.value) return nullptr;
  if (!v.second) return DupSpan(v.value, v.valueEnd);
  const size_t a = SpanLength(v.value, v.valueEnd), b = SpanLength(v.second, v.secondEnd);
  char* text = static_cast<char*>(std::malloc(a + b + 2));
  if (!text) return nullptr;
  std::memcpy(text, v.value, a);
  text[a] = ' ';
  if (b) std::memcpy(text + a + 1, v.second, b);
  text[a + 1 + b] = 0;
  return text;
}

// The rewritten stream of one spouse, grown by doubling (a stream is copied
// whole, so it is reserved at its own size first).  A write that cannot
// grow the buffer is dropped, as cRecBuf drops an item it cannot take.
class StreamOut {
 public:
  StreamOut() = default;
  ~StreamOut() { std::free(data_); }
  StreamOut(const StreamOut&) = delete;
  StreamOut& operator=(const StreamOut&) = delete;

  bool Reserve(uint64_t size) {
    if (size <= capacity_) return true;
    uint64_t grown = capacity_ ? capacity_ : 256;
    while (grown < size) grown *= 2;
    if (grown > UINT32_MAX) grown = UINT32_MAX;
    if (grown < size) return Fail();
    auto* block = static_cast<unsigned char*>(std::realloc(data_, static_cast<size_t>(grown)));
    if (!block) return Fail();
    data_ = block;
    capacity_ = static_cast<uint32_t>(grown);
    return true;
  }
  void Put(const void* bytes, uint32_t n) {
    if (n == 0 || !Reserve(static_cast<uint64_t>(used_) + n)) return;
    std::memcpy(data_ + used_, bytes, n);
    used_ += n;
  }
  void PutByte(unsigned char byte) { Put(&byte, 1); }
  void PutCode(uint16_t code) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(code & 0xFF), static_cast<unsigned char>(code >> 8)};
    Put(bytes, 2);
  }
  void PutSpan(const unsigned char* begin, const unsigned char* end) { Put(begin, SpanLength(begin, end)); }
  void PutText(const char* text) { Put(text, static_cast<uint32_t>(std::strlen(text))); }

  uint32_t Used() const { return used_; }
  const unsigned char* Data() const { return data_; }
  // True when some write was dropped because the buffer could not grow.
  bool Failed() const { return failed_; }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  unsigned char* data_ = nullptr;
  bool failed_ = false;
  uint32_t used_ = 0;
  uint32_t capacity_ = 0;
};

// The bytes cRecBuf::Append writes for an item: code, tick, value (with a
// blank before its second part), NUL, then the sub-value and the note.
void PutItem(StreamOut& out, const ItemView& v) {
  uint64_t size = 4;
  if (v.value) size += SpanLength(v.value, v.valueEnd);
  if (v.second) size += SpanLength(v.second, v.secondEnd) + 1;
  if (v.subValue) size += SpanLength(v.subValue, v.subValueEnd) + 3;
  if (v.note) size += SpanLength(v.note, v.noteEnd) + 3;
  if (!out.Reserve(out.Used() + size)) return;
  out.PutCode(v.code);
  if (v.tick) out.PutByte(kTickByte);
  if (v.value) out.PutSpan(v.value, v.valueEnd);
  if (v.second) {
    out.PutByte(' ');
    out.PutSpan(v.second, v.secondEnd);
  }
  out.PutByte(0);
  if (v.subValue) {
    out.PutCode(v.subCode);
    out.PutSpan(v.subValue, v.subValueEnd);
    out.PutByte(0);
  }
  if (v.note) {
    out.PutCode(kItemNote);
    out.PutSpan(v.note, v.noteEnd);
    out.PutByte(0);
  }
}

void PutItem(StreamOut& out, const cRecItem& item) {
  out.PutCode(item.Code());
  if (item.Tick()) out.PutByte(kTickByte);
  if (item.Value()) out.PutText(item.Value());
  if (item.Second()) {
    out.PutByte(' ');
    out.PutText(item.Second());
  }
  out.PutByte(0);
  if (item.SubValue()) {
    out.PutCode(item.SubCode());
    out.PutText(item.SubValue());
    out.PutByte(0);
  }
  if (item.Note()) {
    out.PutCode(kItemNote);
    out.PutText(item.Note());
    out.PutByte(0);
  }
}

bool PutList(StreamOut& out, const cRecList& list) {
  cRecBuf encoded;
  const bool encodedAll = list.EncodeAll(encoded);
  out.Put(encoded.Data(), encoded.Used());
  return encodedAll;
}

// cRecItem::Read, and whether every part of the item was copied (a copy
// that fails leaves its part missing).
bool ReadWhole(cRecItem& item, const unsigned char*& cursor, const unsigned char* end, bool& complete) {
  const unsigned char* ahead = cursor;
  ItemView v;
  if (!ViewItem(ahead, end, v)) return false;
  item.Read(cursor, end);
  if ((v.value != nullptr) != (item.Value() != nullptr) || (v.second != nullptr) != (item.Second() != nullptr) ||
      (v.subValue != nullptr) != (item.SubValue() != nullptr) || (v.note != nullptr) != (item.Note() != nullptr))
    complete = false;
  return true;
}

void CollectInfo(const PersDBRec& entry, SpouseInfo& info, bool& complete) {
  const unsigned char *cursor, *end;
  if (!EntryStream(entry, &cursor, &end)) return;
  ItemView item;
  while (ViewItem(cursor, end, item)) {
    int text = -1;
    bool joined = false;
    switch (item.code) {
      case kLastName: text = SpouseInfo::kLastName; break;
      case kFirstName: text = SpouseInfo::kFirstName; break;
      case kSin: text = SpouseInfo::kSin; break;
      case kProvince: text = SpouseInfo::kProvince; break;
      case kStreet: text = SpouseInfo::kStreet, joined = true; break;
      case kCity: text = SpouseInfo::kCity, joined = true; break;
      case kPostCode: text = SpouseInfo::kPostCode, joined = true; break;
      default: break;
    }
    if (text < 0) continue;
    SetText(info.texts[text], joined ? JoinedSpan(item) : DupSpan(item.value, item.valueEnd));
    if (item.value && !info.texts[text]) complete = false;
  }
}

bool AppendItem(cRecList& list, uint16_t code, const char* value, const char* second = nullptr) {
  cRecItem item;
  item.SetCode(code);
  const bool set = item.SetValue(value) && item.SetSecond(second);
  return list.Append(item) && set;
}

bool IsActivityStart(const ItemView& v) {
  return v.code == kItemSectionStart && v.value &&
         FieldToInt(reinterpret_cast<const char*>(v.value), SpanLength(v.value, v.valueEnd)) == kActivitySection;
}

// Rewrites spouse i's stream into own, and the activities it shares by
// choice 5 into mirrored (which goes to the other spouse).
// complete becomes false when some copy or write could not get its memory.
void RewriteStream(const PersDBRec& entry, const SpouseInfo& self, const SpouseInfo& other, StreamOut& own,
                   cRecBuf& mirrored, bool& complete) {
  const unsigned char *cursor, *end;
  if (!EntryStream(entry, &cursor, &end)) return;
  own.Reserve(static_cast<uint64_t>(end - cursor) + 1);
  ItemView view;
  for (const unsigned char* itemStart = cursor; ViewItem(cursor, end, view); itemStart = cursor) {
    PutItem(own, view);
    if (!IsActivityStart(view)) continue;

    // The activity's items are changed: its start item is read again, and
    // the rest of it, into item copies.
    cRecItem item;
    ReadWhole(item, itemStart, end, complete);
    cRecList instance;
    if (!instance.Append(item)) complete = false;
    int shareMark = -1, ownerMark = -1;
    double partnerShares = 0.0;
    bool ended = false;
    while (ReadWhole(item, cursor, end, complete)) {
      if (item.Code() == kItemSectionEnd) {
        ended = true;
        break;
      }
      PutItem(own, item);
      if (!instance.Append(item)) complete = false;
      if (item.Code() == kSpousePartnerShare) shareMark = instance.Mark();
      else if (item.Code() == kOwnerShareOverride) ownerMark = instance.Mark();
      else if (item.Code() == kBusPartner) partnerShares += TextNumber(item.Value());
    }
    if (!ended) break;  // a section cut off by the end of the stream: copied as it stands

    cRecItem* share = instance.Marked(shareMark);
    if (share) {
      cRecList partner;
      if (!AddPartnerRecords(other, partner, share->Value() ? share->Value() : "")) complete = false;
      if (!PutList(own, partner)) complete = false;
    }
    PutItem(own, item);  // the 9999

    if (share && TextInt(share->Second()) == kMirrorChoice) {
      double shareValue = TextNumber(share->Value());
      double x;
      cRecItem* owner = instance.Marked(ownerMark);
      if (owner) {
        x = TextNumber(owner->Value());
        if (!owner->SetValue(share->Value() ? share->Value() : "")) complete = false;
      } else {
        x = 100.0 - partnerShares - shareValue;
      }
      char text[64];
      std::snprintf(text, sizeof text, "%f", x);
      if (!AddPartnerRecords(self, instance, text)) complete = false;
      std::snprintf(text, sizeof text, "%f", -x);
      if (!share->SetValue(text) || !instance.Append(item) || !instance.EncodeAll(mirrored)) complete = false;
    }
  }
}

// True when the entry got the new stream.
bool ReplaceStream(PersDBRec& entry, const StreamOut& own, const cRecBuf& received) {
  uint64_t length = static_cast<uint64_t>(own.Used()) + received.Used();
  if (length + 1 > UINT32_MAX) return false;
  char* stream = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (!stream) return false;  // the old stream stays
  if (own.Used()) std::memcpy(stream, own.Data(), own.Used());
  if (received.Used()) std::memcpy(stream + own.Used(), received.Data(), received.Used());
  stream[length] = 0;
  std::free(entry.stream);
  entry.stream = stream;
  entry.streamSize = static_cast<uint32_t>(length) + 1;
  entry.cursor = 0;
  return true;
}

// The rewrite of the call before.  The web server sends a family again each
// time its user calculates again, mostly with both spouses' input as it was,
// and the rewrite reads nothing but the two streams: when both are byte for
// byte those the kept rewrite read, each entry gets the stream the rewrite
// gave it then.  Only a rewrite that had all the memory it asked for is
// kept, since a dropped write would otherwise be repeated.
struct KeptMatch {
  bool valid = false;
  std::vector<char> input[2];    // each stream with its NUL, as it came
  bool replaced[2] = {};         // whether the rewrite replaced it
  std::vector<char> output[2];   // the replacing stream with its NUL
};
KeptMatch Kept;

// A copy of n bytes into kept; false when there is no memory for it.
bool Keep(std::vector<char>& kept, const char* bytes, size_t n) {
  try {
    kept.assign(bytes, bytes + n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool IsKeptInput(const PersDBRec& entry, const std::vector<char>& kept) {
  return entry.streamSize == kept.size() && std::memcmp(entry.stream, kept.data(), kept.size()) == 0;
}

// ReplaceStream with a kept stream.
void ReplaceWithKept(PersDBRec& entry, const std::vector<char>& kept) {
  char* stream = static_cast<char*>(std::malloc(kept.size()));
  if (!stream) return;  // the old stream stays
  std::memcpy(stream, kept.data(), kept.size());
  std::free(entry.stream);
  entry.stream = stream;
  entry.streamSize = static_cast<uint32_t>(kept.size());
  entry.cursor = 0;
}

}  // namespace

bool AddPartnerRecords(const SpouseInfo& info, cRecList& list, const char* share) {
  bool complete = AppendItem(list, kBusPartner, share, info.texts[SpouseInfo::kLastName]);
  bool any = false;
  for (const char* t : info.texts) any = any || t != nullptr;
  if (!any) return complete;
  complete = AppendItem(list, kItemGroupStart, kPartnerGroup) && complete;
  const struct {
    uint16_t code;
    int text;
  } kGroupItems[] = {{kPartnerFirstName, SpouseInfo::kFirstName}, {kPartnerStreet, SpouseInfo::kStreet},
                     {kPartnerCity, SpouseInfo::kCity},           {kPartnerProvince, SpouseInfo::kProvince},
                     {kPartnerPostCode, SpouseInfo::kPostCode},   {kPartnerSin, SpouseInfo::kSin}};
  for (const auto& g : kGroupItems)
    if (info.texts[g.text]) complete = AppendItem(list, g.code, info.texts[g.text]) && complete;
  return AppendItem(list, kItemGroupEnd, nullptr) && complete;
}

void MatchSpouseRecs() {
  PersDBRec& applicant = FamilyTable[0];
  PersDBRec& spouse = FamilyTable[1];
  const unsigned char *a, *b;
  if (!EntryStream(applicant, &a, &a) || !EntryStream(spouse, &b, &b)) return;

  if (Kept.valid && IsKeptInput(applicant, Kept.input[0]) && IsKeptInput(spouse, Kept.input[1])) {
    for (int i = 0; i < 2; ++i)
      if (Kept.replaced[i]) ReplaceWithKept(FamilyTable[i], Kept.output[i]);
    return;
  }
  Kept.valid = false;
  bool complete = true;
  for (int i = 0; i < 2; ++i)
    if (!Keep(Kept.input[i], FamilyTable[i].stream, FamilyTable[i].streamSize)) complete = false;

  SpouseInfo info[2] = {};
  CollectInfo(applicant, info[0], complete);
  CollectInfo(spouse, info[1], complete);
  if (!info[1].texts[SpouseInfo::kStreet]) {
    for (int t : {SpouseInfo::kStreet, SpouseInfo::kCity, SpouseInfo::kProvince, SpouseInfo::kPostCode}) {
      SetText(info[1].texts[t], Dup(info[0].texts[t]));
      if (info[0].texts[t] && !info[1].texts[t]) complete = false;
    }
  }

  StreamOut own[2];
  cRecBuf mirrored[2];
  for (int i = 0; i < 2; ++i) RewriteStream(FamilyTable[i], info[i], info[1 - i], own[i], mirrored[1 - i], complete);
  for (int i = 0; i < 2; ++i) {
    Kept.replaced[i] = false;
    if (!own[i].Used() && !mirrored[i].Used()) continue;
    if (own[i].Failed() || !ReplaceStream(FamilyTable[i], own[i], mirrored[i])) complete = false;
    Kept.replaced[i] = true;
    if (!Keep(Kept.output[i], FamilyTable[i].stream, FamilyTable[i].streamSize)) complete = false;
  }
  Kept.valid = complete;
  FreeInfo(info[0]);
  FreeInfo(info[1]);
}
