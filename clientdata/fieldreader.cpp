#include "clientdata/fieldreader.h"

#include <cstddef>
#include <cstring>

#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/recitem.h"
#include "common/eventlog.h"
#include "common/numscan.h"
#include "common/numtext.h"
#include "person/personslots.h"

FieldValue CurrentField = {};
SectionArea SectionValues = {};
int32_t ReaderSectionStart[2] = {0, 0};
int32_t ReaderGroupMark[2] = {-1, -1};
uint32_t FieldOccurrence = 0;

namespace {

// True while CurrentField is known to be as ClearFieldValue leaves it: set
// by the reader's clear of it, dropped by every write into it (the item
// reads and decodes here, the search outcome taken from the memo, and
// CurrentFieldToChange for the code outside).  Searches that find nothing
// often follow one another (a section or a variable the person lacks,
// looked for again and again): the item cleared by the one before is still
// clear, and its clear is left out.
bool CurrentFieldClear = false;

// The same for SectionValues: true only after ClearSectionValues, dropped by
// every write into it (the section store, the copies from a kept search or a
// restored context, and SectionValuesToChange for the code outside).  A
// search for a section the person lacks clears the area each time; after the
// first such clear the area is still clear.
bool SectionValuesClear = false;

void ClearCurrentField() {
  if (CurrentFieldClear) return;
  ClearFieldValue(CurrentField);
  CurrentFieldClear = true;
}

}  // namespace

FieldValue* CurrentFieldToChange() {
  CurrentFieldClear = false;
  return &CurrentField;
}

SectionArea* SectionValuesToChange() {
  SectionValuesClear = false;
  return &SectionValues;
}

struct SavedSectionCtx {
  int32_t person;
  int32_t sectionStart;
  int32_t groupMark;
  uint32_t cursor;
  uint32_t amountsUsed;  // values holds the amount slots below it (those after are 0)
  SectionArea values;
};

namespace {

const char kEmptyText[] = "";

// Identification value that holds the person's province of residence
// (Prov-Residence): the jurisdiction of a 9951 sub-value.
constexpr int kResidenceValue = 39;

// Internal error of a restore without a saved context.
constexpr int32_t kErrorNoSavedContext = 535;

constexpr int32_t kNoMark = -1;

// The stream a person slot reads: the family entry's bytes without their
// terminating NUL.  False for a slot outside 0..1, a missing entry, or an
// entry without data.
struct PersonStream {
  PersDBRec* rec;
  const char* data;
  uint32_t length;
};

bool GetPersonStream(int32_t person, PersonStream& s) {
  if (person != 0 && person != 1) return false;
  PersDBRec* rec = PersonSlots[person].pPersDBRec;
  if (!rec || !rec->stream || rec->streamSize < 2) return false;
  // Positions are kept in signed 32-bit marks; no stream comes near that.
  if (rec->streamSize - 1 > static_cast<uint32_t>(INT32_MAX)) return false;
  s.rec = rec;
  s.data = rec->stream;
  s.length = rec->streamSize - 1;
  return true;
}

// The index of the person's stream, kept by the client document the request
// made over it; null when there is none (the search then reads every item).
[[gnu::always_inline]] inline const cStreamIndex* IndexOf(const PersonStream& s) {
  return s.rec->document ? s.rec->document->IndexOf(s.data, s.length) : nullptr;
}

int32_t ResidenceOf(int32_t person) {
  const uint32_t province = PersonSlots[person].IdNumbers[kResidenceValue];
  return province < static_cast<uint32_t>(kJurisdictionSlots) ? static_cast<int32_t>(province) : -1;
}

// True when at least two bytes remain at position.
bool HasCode(uint32_t position, uint32_t length) { return position < length && length - position >= 2; }

// Position of the first NUL at or after from, or length.
uint32_t NulAfter(const unsigned char* d, uint32_t from, uint32_t length) {
  while (from < length && d[from] != 0) ++from;
  return from;
}

uint8_t CountUp(uint8_t count) { return count == 0xFF ? count : static_cast<uint8_t>(count + 1); }

// Sums without the undefined behaviour of a signed overflow (no stream is
// long enough to reach it).
int64_t AddAmount(int64_t sum, int64_t amount) {
  return static_cast<int64_t>(static_cast<uint64_t>(sum) + static_cast<uint64_t>(amount));
}

bool IsTextType(uint32_t type) {
  return type == 'A' || type == 'D' || type == 'K' || type == 'N' || type == 'P' || type == 'S';
}

bool IsIntegerType(uint32_t type) { return type == 'I' || type == 'W' || type == 'E' || type == 'Y'; }

int32_t ReadInt(const char* text, uint32_t len) {
  int32_t v = 0;
  ScanInt32(text, len, &v);
  return v;
}

double ReadNumber(const char* text, uint32_t len) {
  double v = 0.0;
  ScanDouble(text, len, &v);
  return v;
}

// The label of a choice: the text 3 bytes after the first byte 0xF1 among
// the first len bytes of text.  The label must start inside the item's text
// (textLen bytes to its NUL); one that would start beyond is empty.  No 0xF1:
// the label stays as it is.
void TakeLabel(FieldValue& f, const char* text, uint32_t len, uint32_t textLen) {
  const auto* t = reinterpret_cast<const unsigned char*>(text);
  for (uint32_t i = 0; i < len; ++i) {
    if (t[i] == 0xF1) {
      f.label = (textLen >= 3 && i <= textLen - 3) ? text + i + 3 : kEmptyText;
      return;
    }
  }
}

}  // namespace

namespace {

// Read at run time, so that the compiler does not know the sizes below.
volatile size_t UnknownZero = 0;

}  // namespace

// For a fill or copy of a size it knows, the compiler puts a string
// instruction (rep stos, rep movs) inline, whose start-up costs more than
// the C library's vector stores for the few hundred bytes of an item or an
// area (about 17 ns against 4 to 9 ns for the 152 to 640 bytes here, every
// item read and every section search): the size is made unknown to it, so
// that the library is called.
void FillZero(void* to, size_t n) { std::memset(to, 0, n + UnknownZero); }
void CopyBytes(void* to, const void* from, size_t n) { std::memcpy(to, from, n + UnknownZero); }

void ClearFieldValue(FieldValue& f) {
  FillZero(&f, sizeof f);
  f.value = f.secondValue = f.companion = f.note = f.label = kEmptyText;
}

void ClearSectionArea(SectionArea& area) {
  FillZero(&area, sizeof area);
  for (const char*& t : area.texts) t = kEmptyText;
}

namespace {

// The amount slots of SectionValues from this one on are known to hold 0
// with a count of 0 (and so their bytes: the area started zero-filled);
// kSectionAreaAmounts when nothing is known.  Only this file writes them:
// the section store moves the mark up to the slots it writes, and the
// search outcome taken from the memo and the restore of a saved context
// set it to what they copy; a clear sets it to 0.  The amounts and their
// counts make up most of the area, and most sections fill a few slots at
// its start, so the clears and copies of the area stop at the mark.
uint32_t SectionAmountsUsed = kSectionAreaAmounts;

static_assert(offsetof(SectionArea, texts) == 0 && offsetof(SectionArea, amounts) == sizeof(SectionArea::texts) &&
                  offsetof(SectionArea, amountCounts) < offsetof(SectionArea, integers),
              "the amounts and their counts lie between the texts and the integers");

// The bytes of an area from its integers to its end.
unsigned char* RestOf(SectionArea& area) { return reinterpret_cast<unsigned char*>(&area) + offsetof(SectionArea, integers); }
const unsigned char* RestOf(const SectionArea& area) {
  return reinterpret_cast<const unsigned char*>(&area) + offsetof(SectionArea, integers);
}
constexpr size_t kRestSize = sizeof(SectionArea) - offsetof(SectionArea, integers);

// Zeroes the amount slots [from, to) of area and their counts.
void ZeroAmounts(SectionArea& area, uint32_t from, uint32_t to) {
  if (to <= from) return;
  FillZero(area.amounts + from, (to - from) * sizeof area.amounts[0]);
  FillZero(area.amountCounts + from, to - from);
}

}  // namespace

void ClearSectionAreaUpTo(SectionArea& area, uint32_t used) {
  for (const char*& t : area.texts) t = kEmptyText;
  ZeroAmounts(area, 0, used < kSectionAreaAmounts ? used : kSectionAreaAmounts);
  FillZero(RestOf(area), kRestSize);
}

void CopySectionArea(SectionArea& to, uint32_t toUsed, const SectionArea& from, uint32_t fromUsed) {
  if (fromUsed > kSectionAreaAmounts) fromUsed = kSectionAreaAmounts;
  if (toUsed > kSectionAreaAmounts) toUsed = kSectionAreaAmounts;
  CopyBytes(to.texts, from.texts, sizeof to.texts);
  CopyBytes(to.amounts, from.amounts, fromUsed * sizeof to.amounts[0]);
  CopyBytes(to.amountCounts, from.amountCounts, fromUsed);
  ZeroAmounts(to, fromUsed, toUsed);
  CopyBytes(RestOf(to), RestOf(from), kRestSize);
}

uint32_t AmountsUsedByStore(uint16_t code, uint32_t used) {
  // The store writes no amount but at the variable's slot and the one after.
  const int32_t slot = DictCache.GetSlot(code);
  if (slot < 0) return used;
  const uint32_t end = slot < kSectionAreaAmounts - 1 ? static_cast<uint32_t>(slot) + 2 : kSectionAreaAmounts;
  return end > used ? end : used;
}

void ClearSectionValues() {
  if (SectionValuesClear) return;  // SectionAmountsUsed is 0 as well
  ClearSectionAreaUpTo(SectionValues, SectionAmountsUsed);
  SectionAmountsUsed = 0;
  SectionValuesClear = true;
}

void ParseItemAt(const char* data, uint32_t length, uint32_t position, ItemLayout& layout) {
  layout = ItemLayout{};
  const auto* d = reinterpret_cast<const unsigned char*>(data);
  const uint16_t itemCode = ReadU16(d + position);

  // Start and end of each text; -1 while not reached.
  int64_t vs = -1, ve = -1, cs = -1, ce = -1, ss = -1, se = -1, ns = -1, ne = -1;
  bool subSeen = false, noteSeen = false;

  uint32_t p = position + 2;
  bool ended = false;
  while (p < length && !ended) {
    const unsigned char b = d[p];
    if (b == kTickByte) {
      if (vs < 0) layout.tick = 1;
    } else if (b == ' ') {
      if (vs >= 0 && ve < 0) ve = p;
    } else if (b == '^') {
      if (vs >= 0 && ve < 0) {
        ve = p;
        layout.valueCaret = 1;
      } else if (ss >= 0 && se < 0) {
        se = p;
        layout.subValueCaret = 1;
      }
    } else if (b == 0) {
      if (ve < 0) {
        if (vs < 0) vs = p;
        ve = p;
      } else if (cs >= 0 && ce < 0) {
        ce = p;
      } else if (ss >= 0 && se < 0) {
        se = p;
      } else if (ns >= 0 && ne < 0) {
        ne = p;
      }
      // A sub-part needs its code and at least its NUL after this NUL.
      if (length - p - 1 < 3) {
        ++p;
        break;
      }
      const uint16_t sub = ReadU16(d + p + 1);
      if (sub == kItemFirstJurisdiction) {
        subSeen = true;
        layout.residenceFlagged = 1;
      } else if (sub > kItemFirstJurisdiction && sub <= kItemLastJurisdiction) {
        subSeen = true;
        layout.jurisdictions |= 1u << (sub - 9950);
      } else if (sub == kItemNunavut) {
        subSeen = true;
        layout.jurisdictions |= 1u << 18;
      } else if (sub == kItemNote) {
        noteSeen = true;
      } else {
        ++p;  // the next item starts here
        ended = true;
        continue;
      }
      p += 3;
      continue;
    } else if (vs < 0) {
      vs = p;
    } else if (ve >= 0) {
      if (subSeen && ss < 0) {
        ss = p;
      } else if (noteSeen && ns < 0) {
        ns = p;
      } else if (!subSeen && !noteSeen && cs < 0) {
        cs = p;
      }
    }
    ++p;
  }
  if (p > length) p = length;
  // A text cut off by the end of the stream ends there.
  if (vs >= 0 && ve < 0) ve = p;
  if (cs >= 0 && ce < 0) ce = p;
  if (ss >= 0 && se < 0) se = p;
  if (ns >= 0 && ne < 0) ne = p;

  layout.code = itemCode;
  layout.next = p < length - 1 ? p : length - 1;
  layout.subSeen = subSeen;
  if (vs >= 0 && ve > vs) {
    layout.valueStart = static_cast<uint32_t>(vs);
    layout.valueLength = static_cast<uint32_t>(ve - vs);
    layout.valueTextLength = NulAfter(d, static_cast<uint32_t>(vs), length) - static_cast<uint32_t>(vs);
  }
  if (cs >= 0 && ce > cs) {
    layout.companionStart = static_cast<uint32_t>(cs);
    layout.companionLength = static_cast<uint32_t>(ce - cs);
  }
  if (subSeen && ss >= 0) {
    layout.hasSecond = 1;
    layout.secondStart = static_cast<uint32_t>(ss);
    layout.secondLength = static_cast<uint32_t>(se - ss);
    layout.secondTextLength = NulAfter(d, static_cast<uint32_t>(ss), length) - static_cast<uint32_t>(ss);
  }
  if (noteSeen && ns >= 0 && ne > ns) {
    layout.noteStart = static_cast<uint32_t>(ns);
    layout.noteLength = static_cast<uint32_t>(ne - ns);
  }
}

void FillItem(const char* data, const ItemLayout& layout, int32_t residence, bool quebec, FieldValue& f,
              uint32_t& position, uint16_t& code) {
  ClearFieldValue(f);
  f.tick = layout.tick;
  f.valueCaret = layout.valueCaret;
  f.subValueCaret = layout.subValueCaret;
  code = layout.code;
  f.code = layout.code;
  position = layout.next;
  f.nextPosition = layout.next;

  if (layout.valueLength != 0) {
    f.value = data + layout.valueStart;
    f.valueLength = layout.valueLength;
    f.valueTextLength = layout.valueTextLength;
  }
  if (layout.companionLength != 0) {
    f.companion = data + layout.companionStart;
    f.companionLength = layout.companionLength;
  }

  if (layout.subSeen) {
    if (layout.hasSecond) {
      // The first flagged jurisdiction in the order 1 to 12, then 18: a
      // 9951 sub-value flags the person's residence.
      uint32_t flagged = layout.jurisdictions;
      if (layout.residenceFlagged && residence >= 0 && residence < kJurisdictionSlots) flagged |= 1u << residence;
      constexpr uint32_t kOrdered = 0x1FFEu | (1u << 18);
      flagged &= kOrdered;
      const uint32_t index = flagged ? static_cast<uint32_t>(__builtin_ctz(flagged)) : 0;
      f.jurisdictionIndex = index;
      if (index == 1) {
        f.quebecValuePresent = 1;
      } else if (index != 0) {
        f.presentByJurisdiction[index] = 1;
      }
      f.secondValue = data + layout.secondStart;
      f.secondLength = layout.secondLength;
      f.secondTextLength = layout.secondTextLength;
    }
  } else {
    f.secondValue = f.value;
    f.secondLength = f.valueLength;
    f.secondTextLength = f.valueTextLength;
  }

  if (quebec) {
    f.value = f.secondValue;
    f.valueLength = f.secondLength;
    f.valueTextLength = f.secondTextLength;
  }

  if (layout.noteLength != 0) {
    f.note = data + layout.noteStart;
    f.noteLength = layout.noteLength;
  }
}

void ReadItemAt(const char* data, uint32_t length, uint32_t& position, int32_t residence, bool quebec,
                FieldValue& f, uint16_t& code) {
  ReadItemAt(nullptr, data, length, position, residence, quebec, f, code);
}

void ReadItemAt(const cStreamIndex* index, const char* data, uint32_t length, uint32_t& position,
                int32_t residence, bool quebec, FieldValue& f, uint16_t& code) {
  if (&f == &CurrentField) CurrentFieldClear = false;
  if (!data || length == 0 || !HasCode(position, length)) {
    ClearFieldValue(f);
    code = 0;
    if (data && length != 0) position = length;
    return;
  }
  // An item of the index is laid out already; the layout depends on the
  // stream's bytes alone, which never change under their index.
  if (const ItemLayout* known = index && index->Covers(data, length) ? index->LayoutAt(position) : nullptr) {
    FillItem(data, *known, residence, quebec, f, position, code);
    return;
  }
  ItemLayout layout;
  ParseItemAt(data, length, position, layout);
  FillItem(data, layout, residence, quebec, f, position, code);
}

namespace {

// The texts of an item, in the order of DecodedItem::offsets.
constexpr int kItemTexts = 5;
const char** ItemText(FieldValue& f, int i) {
  switch (i) {
    case 0: return &f.value;
    case 1: return &f.secondValue;
    case 2: return &f.companion;
    case 3: return &f.note;
    default: return &f.label;
  }
}

}  // namespace

namespace {

// ReadDecodedItemAt for an item without a kept copy: read, decoded and, on
// a stream of index, kept.  Out of line, so that the copies that serve
// nearly every read take no registers for it.
[[gnu::noinline]] void ReadDecodedItemAtFirst(const cStreamIndex* index, const char* data, uint32_t length,
                                              uint32_t& position, int32_t residence, bool quebec, FieldValue& f,
                                              uint16_t& code) {
  if (!index || !index->Covers(data, length)) {
    ReadItemAt(index, data, length, position, residence, quebec, f, code);
    DecodeFieldItem(f);
    return;
  }
  const uint32_t start = position;
  ReadItemAt(index, data, length, position, residence, quebec, f, code);
  DecodeFieldItem(f);
  cStreamIndex::DecodedItem* slot = index->DecodedSlot(start, quebec);
  if (!slot || f.nextPosition != position || f.code != code) return;
  // Every text is the empty text or lies in the stream (up to the NUL that
  // follows it); an item with any other is not kept.
  uint8_t inStream = 0;
  uint32_t offsets[kItemTexts] = {};
  for (int i = 0; i < kItemTexts; ++i) {
    const char* text = *ItemText(f, i);
    if (text == kEmptyText) continue;
    if (text < data || text > data + length) return;
    inStream = static_cast<uint8_t>(inStream | 1u << i);
    offsets[i] = static_cast<uint32_t>(text - data);
  }
  CopyBytes(&slot->value, &f, sizeof f);
  for (int i = 0; i < kItemTexts; ++i) {
    slot->offsets[i] = offsets[i];
    if (inStream & (1u << i)) *ItemText(slot->value, i) = nullptr;
  }
  slot->inStream = inStream;
  index->MarkDecoded(start, quebec);
}

}  // namespace

void ReadDecodedItemAt(const cStreamIndex* index, const char* data, uint32_t length, uint32_t& position,
                       int32_t residence, bool quebec, FieldValue& f, uint16_t& code) {
  const cStreamIndex::DecodedItem* kept =
      index && index->Covers(data, length) ? index->DecodedAt(position, quebec) : nullptr;
  if (!kept) {
    ReadDecodedItemAtFirst(index, data, length, position, residence, quebec, f, code);
    return;
  }
  if (&f == &CurrentField) CurrentFieldClear = false;
  CopyBytes(&f, &kept->value, sizeof f);
  // The texts that lie in the stream, in ItemText's order, each put where
  // it lies (an item rarely has more than its value there).
  const uint32_t inStream = kept->inStream;
  if (inStream & 0x01) f.value = data + kept->offsets[0];
  if (inStream & 0x02) f.secondValue = data + kept->offsets[1];
  if (inStream & 0x1c) {
    if (inStream & 0x04) f.companion = data + kept->offsets[2];
    if (inStream & 0x08) f.note = data + kept->offsets[3];
    if (inStream & 0x10) f.label = data + kept->offsets[4];
  }
  position = f.nextPosition;
  code = f.code;
  DictCache.GetType(code);  // the dictionary entry the decode looked up last
}

void ReadDecodedStreamItem(int32_t person, uint32_t& position, uint16_t& code) {
  PersonStream s;
  if (!GetPersonStream(person, s)) return;
  ReadDecodedItemAt(IndexOf(s), s.data, s.length, position, ResidenceOf(person), ReturnJurisdiction == 1,
                    CurrentField, code);
}

void ReadDecodedStreamItemAs(int32_t person, uint32_t& position, bool quebec, uint16_t& code) {
  PersonStream s;
  if (!GetPersonStream(person, s)) return;
  ReadDecodedItemAt(IndexOf(s), s.data, s.length, position, ResidenceOf(person), quebec, CurrentField, code);
}

bool KeptStreamItemParts(int32_t person, uint32_t& position, bool quebec, uint16_t& code, StoredItemParts& parts) {
  PersonStream s;
  if (!GetPersonStream(person, s)) return false;
  const cStreamIndex* index = IndexOf(s);
  const cStreamIndex::DecodedItem* kept =
      index && index->Covers(s.data, s.length) ? index->DecodedAt(position, quebec) : nullptr;
  if (!kept) return false;
  parts = PartsOfDecoded(*kept, s.data);
  position = kept->value.nextPosition;
  code = kept->value.code;
  DictCache.GetType(code);  // as ReadDecodedItemAt's read of the copy
  return true;
}

void ReadStreamItem(int32_t person, uint32_t& position, uint16_t& code) {
  PersonStream s;
  if (!GetPersonStream(person, s)) return;
  ReadItemAt(IndexOf(s), s.data, s.length, position, ResidenceOf(person), ReturnJurisdiction == 1, CurrentField,
             code);
}

void DecodeFieldItem(FieldValue& f) {
  if (&f == &CurrentField) CurrentFieldClear = false;
  const uint32_t type = DictCache.GetType(f.code);
  const uint32_t second = DictCache.GetSubType(f.code);
  f.choiceList = DictCache.GetListId(f.code);
  const uint32_t index = f.jurisdictionIndex < static_cast<uint32_t>(kJurisdictionSlots) ? f.jurisdictionIndex : 0;

  if (f.valueLength != 0) {
    const uint32_t n = f.valueLength < kFieldTextCopy - 1 ? f.valueLength : kFieldTextCopy - 1;
    std::memcpy(f.text, f.value, n);
    f.text[n] = '\0';
    if (type == '$') {
      f.amount = f.secondAmount = ParseAmountText(f.value, f.valueLength);
      f.amountsByJurisdiction[index] = f.amount;
    } else if (IsIntegerType(type)) {
      f.integer = f.secondInteger = ReadInt(f.text, n);
      if (type == 'E') TakeLabel(f, f.value, f.valueLength, f.valueTextLength);
    } else if (type == 'F' || type == '%') {
      f.number = f.secondNumber = ReadNumber(f.text, n) * (type == '%' ? 0.01 : 1.0);
    }
    if (f.code == kItemSectionStart || f.code == kItemGroupStart) f.integer = ReadInt(f.text, n);
  }

  if (f.companionLength != 0) {
    if (IsIntegerType(second)) {
      f.companionInteger = ReadInt(f.companion, f.companionLength);
      if (second == 'E') {
        f.companionChoice = f.companionInteger;
        TakeLabel(f, f.companion, f.companionLength, f.companionLength);
      }
    } else if (second == ' ') {
      f.companion = kEmptyText;
      f.companionLength = 0;
    }
  }

  if (f.secondLength != 0) {
    if (f.quebecValuePresent) {
      if (type == '$') {
        f.secondAmount = ParseAmountText(f.secondValue, f.secondLength);
      } else if (IsIntegerType(type)) {
        f.secondInteger = FieldToInt(f.secondValue, f.secondLength);
      } else if (type == 'F' || type == '%') {
        f.secondNumber = ReadNumber(f.secondValue, f.secondLength) * (type == '%' ? 0.01 : 1.0);
      }
    } else if (f.presentByJurisdiction[index] && type == '$') {
      f.amountsByJurisdiction[index] = ParseAmountText(f.secondValue, f.secondLength);
    }
  }
}

namespace {

// The store of StoreFieldValue, for a FieldValue or the StoredItemParts of
// one (both have the members read here).
template <typename Item>
void StoreItem(const Item& f, uint16_t code, SectionArea& section, const PersonAreas* person) {
  const uint32_t type = DictCache.GetType(code);
  const int32_t slot = DictCache.GetSlot(code);
  const bool inSection = DictCache.GetFlagBit0(code) != 0;
  const bool withSecond = DictCache.GetFlagBit1(code) != 0;
  if (type == 0 || type == ' ' || type == 'X' || slot < 0) return;
  if (!inSection && !person) return;

  // Writes slot (and slot + 1 for a second value) only when they lie
  // inside the area of size n.
  auto fits = [slot](int n) { return slot < n; };
  auto nextFits = [slot, withSecond](int n) { return withSecond && slot + 1 < n; };

  if (IsTextType(type)) {
    if (inSection) {
      if (fits(kSectionAreaTexts)) section.texts[slot] = f.value;
      if (nextFits(kSectionAreaTexts)) section.texts[slot + 1] = f.secondValue;
    } else {
      if (fits(kIdTexts)) {
        person->texts[slot] = f.value;
        if (person->textLengths) person->textLengths[slot] = f.valueTextLength;
      }
      if (nextFits(kIdTexts)) {
        person->texts[slot + 1] = f.secondValue;
        if (person->textLengths) person->textLengths[slot + 1] = f.secondTextLength;
      }
    }
  } else if (type == '$') {
    int64_t* amounts = inSection ? section.amounts : person->amounts;
    uint8_t* counts = inSection ? section.amountCounts : person->amountCounts;
    const int n = inSection ? kSectionAreaAmounts : kIdAmounts;
    if (fits(n)) {
      amounts[slot] = AddAmount(amounts[slot], f.amount);
      counts[slot] = CountUp(counts[slot]);
    }
    if (nextFits(n)) {
      amounts[slot + 1] = AddAmount(amounts[slot + 1], f.secondAmount);
      counts[slot + 1] = CountUp(counts[slot + 1]);
    }
  } else if (IsIntegerType(type)) {
    if (inSection) {
      if (fits(kSectionAreaIntegers)) {
        section.integers[slot] = f.integer;
        section.integerCounts[slot] = CountUp(section.integerCounts[slot]);
      }
    } else if (fits(kIdNumbers)) {
      // A choice replaces; other numbers add up over the items.
      const uint32_t v = static_cast<uint32_t>(f.integer);
      person->integers[slot] = type == 'E' ? v : person->integers[slot] + v;
      person->integerCounts[slot] = CountUp(person->integerCounts[slot]);
    }
  } else if (type == 'F' || type == '%') {
    if (inSection) {
      if (fits(kSectionAreaNumbers)) {
        section.numbers[slot] = f.number;
        section.numberCounts[slot] = CountUp(section.numberCounts[slot]);
      }
    } else if (fits(1)) {
      *person->number = f.number;
      if (person->numberCount) *person->numberCount = CountUp(*person->numberCount);
    }
  }
}

}  // namespace

void StoreFieldValue(const FieldValue& f, uint16_t code, SectionArea& section, const PersonAreas* person) {
  StoreItem(f, code, section, person);
}

void StoreItemParts(const StoredItemParts& f, uint16_t code, SectionArea& section, const PersonAreas* person) {
  StoreItem(f, code, section, person);
}

void StoreSectionItemParts(int32_t person, const StoredItemParts& parts, uint16_t code) {
  if (person != 0 && person != 1) return;
  PersonRecord& r = PersonSlots[person];
  PersonAreas areas{r.IdTexts,     r.idTextLengths, r.IdNumbers, r.idNumberCounts,
                    InputAmounts(r), r.inputCounts,  &r.idNumber, nullptr};
  SectionValuesClear = false;
  StoreItemParts(parts, code, SectionValues, &areas);
  SectionAmountsUsed = AmountsUsedByStore(code, SectionAmountsUsed);
}

void StoreSectionItem(int32_t person, int32_t sectionMode, uint16_t code) {
  if (person != 0 && person != 1) return;
  PersonRecord& r = PersonSlots[person];
  PersonAreas areas{r.IdTexts,     r.idTextLengths, r.IdNumbers, r.idNumberCounts,
                    InputAmounts(r), r.inputCounts,  &r.idNumber, nullptr};
  SectionValuesClear = false;
  StoreFieldValue(CurrentField, code, SectionValues, sectionMode == 0 ? &areas : nullptr);
  SectionAmountsUsed = AmountsUsedByStore(code, SectionAmountsUsed);
}

namespace {

// GetField's take of the item of code the index found at cursor: read
// decoded, counted.
[[gnu::noinline]] void TakeFoundField(int32_t person, uint32_t& cursor) {
  uint16_t c = 0;
  ReadDecodedStreamItem(person, cursor, c);
  CurrentField.occurrence = ++FieldOccurrence;
}

// The rest of GetField: the scan from the cursor, item by item.  Out of
// line, like TakeFoundField, so that the searches that end at the index
// (most of them: a code the stream lacks) save no registers for it.
[[gnu::noinline]] uint16_t ScanForField(int32_t person, const PersonStream& s, uint16_t code, bool inGroup,
                                        bool inSection) {
  uint32_t& cursor = s.rec->cursor;
  bool taken = false;
  uint16_t takenCode = 0;
  while (cursor < s.length) {
    uint16_t c = 0;
    ReadStreamItem(person, cursor, c);
    if (code == 0) {
      taken = true;
      takenCode = c;
      break;
    }
    if (inSection && c == kItemSectionEnd) break;
    if (inGroup && (c == kItemGroupEnd || c == kItemSectionEnd)) break;
    if (c == code) {
      taken = true;
      takenCode = c;
      break;
    }
  }
  if (taken && takenCode != 0) {
    if (code != kItemSectionStart && code != kItemSectionEnd) {
      DecodeFieldItem(CurrentField);
      CurrentField.occurrence = ++FieldOccurrence;
    }
    return code == 0 ? takenCode : 1;
  }
  ClearCurrentField();
  return 0;
}

}  // namespace

uint16_t GetField(int32_t person, uint16_t code, int32_t mode) {
  PersonStream s;
  if (!GetPersonStream(person, s)) return 0;
  uint32_t& cursor = s.rec->cursor;
  const bool inGroup = (mode & kFieldInGroup) != 0;
  const bool inSection = (mode & kFieldInSection) != 0;

  if (inGroup) {
    if (ReaderGroupMark[person] < 0) {
      if (mode & kFieldRestart) FieldOccurrence = 0;
      ClearCurrentField();
      return 0;
    }
  } else {
    ReaderGroupMark[person] = kNoMark;
  }
  if (mode & kFieldRestart) {
    if (inGroup) {
      cursor = static_cast<uint32_t>(ReaderGroupMark[person]);
    } else if (inSection) {
      cursor = static_cast<uint32_t>(ReaderSectionStart[person]);  // -1 (none) lies past any stream
    } else {
      cursor = 0;
    }
    FieldOccurrence = 0;
  }
  // Over the items the scan would read and drop.
  if (const cStreamIndex* index = code != 0 ? IndexOf(s) : nullptr) {
    const cStreamIndex::SearchAhead ahead = index->SkipToField(&cursor, code, inGroup, inSection);
    if (ahead != cStreamIndex::SearchAhead::kReadOn) {
      // Where reading on would leave the search: past the stop that ends
      // it, or at the end of the stream.
      if (ahead == cStreamIndex::SearchAhead::kRunsOut) cursor = s.length;
      ClearCurrentField();
      return 0;
    }
    // An item of code is next and comes before any stop: the scan would
    // read it first and take it, decoded (but for a section's start or
    // end).
    if (code != kItemSectionStart && code != kItemSectionEnd && index->IsItemStart(cursor)) {
      TakeFoundField(person, cursor);
      return 1;
    }
  }
  return ScanForField(person, s, code, inGroup, inSection);
}

int32_t GetFieldChoice(int32_t person, uint16_t code) {
  if (GetField(person, code, kFieldRestart | kFieldInSection) == 0) return -1;
  return CurrentField.companionChoice;
}

bool MarkGroup(int32_t person) {
  PersonStream s;
  if (!GetPersonStream(person, s)) return false;
  uint32_t& cursor = s.rec->cursor;
  const auto* d = reinterpret_cast<const unsigned char*>(s.data);
  if (HasCode(cursor, s.length) && ReadU16(d + cursor) == kItemNote) {
    // Read over the note without disturbing CurrentField.
    FieldValue skipped;
    uint16_t c = 0;
    ReadItemAt(IndexOf(s), s.data, s.length, cursor, -1, false, skipped, c);
  }
  if (HasCode(cursor, s.length) && ReadU16(d + cursor) == kItemGroupStart) {
    ReaderGroupMark[person] = static_cast<int32_t>(cursor);
    return true;
  }
  ReaderGroupMark[person] = kNoMark;
  return false;
}

namespace {

// The rest of GetSection, for a section the person has: the search, from
// where GetSection set the cursor.  Out of line, so that the searches for a
// section without instances (most of them) save no registers for it.
[[gnu::noinline]] bool SearchSection(int32_t person, const PersonStream& s, int32_t section, int32_t m) {
  uint32_t& cursor = s.rec->cursor;
  bool found = m == kSectionCurrent;

  // The same search made before on this stream leaves what it left then.
  cClientDoc* document = s.rec->document && s.rec->document->IndexOf(s.data, s.length) ? s.rec->document : nullptr;
  const cClientDoc::SectionSearch search{cursor, section, ResidenceOf(person), m == kSectionCurrent,
                                         ReturnJurisdiction == 1};
  if (const cClientDoc::SectionFound* before = document ? document->FoundBefore(search) : nullptr) {
    cursor = before->cursor;
    if (before->startKept) ReaderSectionStart[person] = before->sectionStart;
    SectionValuesClear = false;
    CopySectionArea(SectionValues, SectionAmountsUsed, before->values, before->amountsUsed);
    SectionAmountsUsed = before->amountsUsed;
    CopyBytes(CurrentFieldToChange(), &before->item, sizeof CurrentField);
    DictCache.GetType(CurrentField.code);  // the dictionary entry the search looked up last
    return before->found;
  }
  ClearCurrentField();
  ClearSectionValues();
  bool startKept = false;

  // Straight to the next start of the section: the items before it are read
  // and dropped.
  const cStreamIndex* index = found ? nullptr : IndexOf(s);
  if (index) {
    index->SkipToTaken(&cursor, kItemSectionStart, [&](uint32_t at) {
      FieldValue item;
      uint16_t c = 0;
      ReadDecodedItemAt(index, s.data, s.length, at, ResidenceOf(person), ReturnJurisdiction == 1, item, c);
      return item.integer == section;
    });
  }

  while (HasCode(cursor, s.length)) {
    uint16_t c = 0;
    ReadDecodedStreamItem(person, cursor, c);
    if (c == kItemSectionStart && CurrentField.integer == section) {
      found = true;
      ClearSectionValues();
      ReaderSectionStart[person] = static_cast<int32_t>(cursor);
      startKept = true;
    } else if (found) {
      if (c == kItemSectionEnd) break;
      StoreSectionItem(person, 1, c);
    }
  }
  if (document)
    document->KeepFound(search, found, startKept, ReaderSectionStart[person], cursor, SectionAmountsUsed, SectionValues,
                        CurrentField);
  return found;
}

}  // namespace

bool GetSection(int32_t person, int32_t section, int32_t mode) {
  PersonStream s;
  if (!GetPersonStream(person, s)) return false;
  const int32_t m = mode & ~kFieldInSection;
  s.rec->cursor = m == kSectionFirst ? 0 : static_cast<uint32_t>(ReaderSectionStart[person]);
  // The input loading counts each section's instances; a section without
  // any is not looked for.
  if (section < 0 || section >= kSectionNumbers || PersonSlots[person].sectionCounts[section] == 0) {
    ClearCurrentField();
    if (!SectionValuesClear) ClearSectionValues();
    return m == kSectionCurrent;
  }
  return SearchSection(person, s, section, m);
}

namespace {

// Blocks of restored contexts, kept for the next saves: a save then costs
// the copy alone instead of a zero-filled allocation and its release.  A
// block is handed out again only after its restore has released it, and a
// save writes every field of it.  Kept here rather than by RecycleBlock,
// whose few places are for the output buffers these would push out.
constexpr int kSpareContexts = 4;
SavedSectionCtx* SpareContexts[kSpareContexts] = {};
int SpareContextCount = 0;

SavedSectionCtx* NewContextBlock() {
  if (SpareContextCount > 0) return SpareContexts[--SpareContextCount];
  uint32_t obtained = 0;
  return static_cast<SavedSectionCtx*>(AllocBlock(sizeof(SavedSectionCtx), sizeof(SavedSectionCtx), &obtained, 0));
}

void ReleaseContextBlock(SavedSectionCtx* block) {
  if (SpareContextCount < kSpareContexts) {
    SpareContexts[SpareContextCount++] = block;
  } else {
    FreeBlock(block);
  }
}

}  // namespace

SavedSectionCtx* SaveSectionCtx() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonStream s;
  if (!GetPersonStream(person, s)) return nullptr;
  SavedSectionCtx* block = NewContextBlock();
  if (!block) return nullptr;
  block->person = person;
  block->sectionStart = ReaderSectionStart[person];
  block->groupMark = ReaderGroupMark[person];
  block->cursor = s.rec->cursor;
  // Amounts known 0 are not copied; the restore puts back 0.
  block->amountsUsed = SectionAmountsUsed;
  CopyBytes(block->values.texts, SectionValues.texts, sizeof SectionValues.texts);
  CopyBytes(block->values.amounts, SectionValues.amounts, SectionAmountsUsed * sizeof SectionValues.amounts[0]);
  CopyBytes(block->values.amountCounts, SectionValues.amountCounts, SectionAmountsUsed);
  CopyBytes(RestOf(block->values), RestOf(SectionValues), kRestSize);
  return block;
}

bool AbsentUnderSavedContext(int32_t section) {
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  if (section >= 0 && section < kSectionNumbers && PersonSlots[slot].sectionCounts[section] != 0) return false;
  PersonStream s;
  if (GetPersonStream(slot, s)) {
    ClearCurrentField();
    SelectPerson(slot);
  }
  return true;
}

void RestoreSectionCtx(SavedSectionCtx** saved) {
  if (!saved || !*saved) {
    LogErrorNumber(kErrorNoSavedContext);
    return;
  }
  SavedSectionCtx* block = *saved;
  PersonStream s;
  if (GetPersonStream(CurrentPerson == 1 ? 1 : 0, s)) {
    const int32_t person = block->person == 1 ? 1 : 0;
    SelectPerson(person);
    ReaderSectionStart[person] = block->sectionStart;
    ReaderGroupMark[person] = block->groupMark;
    if (PersDBRec* rec = PersonSlots[person].pPersDBRec) rec->cursor = block->cursor;
    SectionValuesClear = false;
    CopySectionArea(SectionValues, SectionAmountsUsed, block->values, block->amountsUsed);
    SectionAmountsUsed = block->amountsUsed;
  }
  // The block is the caller's only reference: it is released either way.
  ReleaseContextBlock(block);
  *saved = nullptr;
}

bool FindCodeFlags(uint32_t code, const CodeFlags* table, int32_t count, int32_t mask) {
  if (!table || count <= 0) return false;
  int32_t lo = 0;
  int32_t hi = count;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (table[mid].code < code) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == count || table[lo].code != code) return false;
  if (mask == -1) return true;
  return (table[lo].flags & static_cast<uint32_t>(mask)) != 0;
}
