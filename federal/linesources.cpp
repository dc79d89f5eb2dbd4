/*
 * Stores and rereads the records that tell which slips and statements a return line's amounts came
 * from. AddLineSource fills a LineSource, encodes it into a fixed 104-byte image and appends that
 * to the person's memory file, which it creates on first use. NextLineSource reads one image back
 * and decodes it. Both work through the list pointer in the person's slot and its single read
 * position, so a walk must begin with first equal to 1. The label functions then turn a record's
 * slip type into printed text.
 */
#include "federal/linesources.h"

#include <bit>
#include <cstring>
#include <new>

#include "common/memfile.h"
#include "person/personslots.h"

namespace {

// Holds 19 whole records (1976 bytes); the 20th would end at byte 2080 and needs the first growth.
constexpr uint32_t kListStep = 2048;  // bytes the list is opened with, and grows by

// Slip types of code list 131 and their labels, federal and Quebec.
struct SlipLabel {
  int32_t slipType;
  const char* federal;
  const char* quebec;
};
constexpr SlipLabel kSlipLabels[] = {
    {2, "", "RELEVE 1,2"},
    {4, "T5013", "RELEVE 15"},
    {13, "T5013", "RELEVE 15"},
    {7, "T4A", "RELEVE 1,2"},
    {8, "T4RSP", "RELEVE 2"},
    {9, "T4RIF", "RELEVE 2"},
    {10, "T4A(P)", "RELEVE 2"},
    {11, "T4A(OAS)", "T4A(OAS)"},
    {18, "T4E", "T4E"},
    {26, "T4", "RELEVE 1"},
    {29, "T4A-RCA", "T4A-RCA"},
};

// Shifting puts the lowest byte first whatever the machine's own byte order: 0x01020304 is stored
// as 04 03 02 01. Get32 must mirror this.
void Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* at, uint64_t v) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get32(const uint8_t* at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
  return v;
}
uint64_t Get64(const uint8_t* at) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(at[i]) << (8 * i);
  return v;
}

// Offsets of the fields in a stored record.
constexpr size_t kAtAmount1 = 0;
constexpr size_t kAtAmount2 = 8;
constexpr size_t kAtJurisdiction = 16;
constexpr size_t kAtLine = 20;
constexpr size_t kAtCodeList = 24;
constexpr size_t kAtCode = 28;
constexpr size_t kAtName = 32;
// The name field ends at 32 + 64 = 96, so share sits at 96 and reserved at 100, which makes 104 in
// all. A changed name size trips the assertion below.
constexpr size_t kAtShare = kAtName + kLineSourceNameSize;
constexpr size_t kAtReserved = kAtShare + 4;
static_assert(kAtReserved + 4 == kLineSourceRecordSize, "a line-source record is 104 bytes");

// Returns a reference so that AddLineSource can set or clear the slot's own pointer. The index is
// not checked here; callers test person first.
cMemFile*& ListOf(int32_t person) { return PersonSlots[person].ownedFiles[kLineSourceFile]; }

// The record as it is stored: little-endian fields in order.
void EncodeLineSource(const LineSource& r, uint8_t (&bytes)[kLineSourceRecordSize]) {
  std::memset(bytes, 0, sizeof bytes);
  Put64(bytes + kAtAmount1, static_cast<uint64_t>(r.amount1));
  Put64(bytes + kAtAmount2, static_cast<uint64_t>(r.amount2));
  Put32(bytes + kAtJurisdiction, r.jurisdiction);
  Put32(bytes + kAtLine, r.line);
  Put32(bytes + kAtCodeList, r.codeList);
  Put32(bytes + kAtCode, r.code);
  // The name ends with a zero byte whatever the record held.
  const size_t length = strnlen(r.name, kLineSourceNameMax);
  std::memcpy(bytes + kAtName, r.name, length);
  // The share travels as its bit pattern, so it reads back exactly, without rounding.
  Put32(bytes + kAtShare, std::bit_cast<uint32_t>(r.share));
  Put32(bytes + kAtReserved, r.reserved);
}

void DecodeLineSource(const uint8_t (&bytes)[kLineSourceRecordSize], LineSource* r) {
  *r = LineSource{};
  r->amount1 = static_cast<int64_t>(Get64(bytes + kAtAmount1));
  r->amount2 = static_cast<int64_t>(Get64(bytes + kAtAmount2));
  r->jurisdiction = Get32(bytes + kAtJurisdiction);
  r->line = Get32(bytes + kAtLine);
  r->codeList = Get32(bytes + kAtCodeList);
  r->code = Get32(bytes + kAtCode);
  // A stored name is read up to its zero byte, never past the field.
  const size_t length = strnlen(reinterpret_cast<const char*>(bytes + kAtName), kLineSourceNameMax);
  std::memcpy(r->name, bytes + kAtName, length);
  r->share = std::bit_cast<float>(Get32(bytes + kAtShare));
  r->reserved = Get32(bytes + kAtReserved);
}

}  // namespace

int32_t AddLineSource(int32_t person, int32_t jurisdiction, int32_t line, const char* name, int32_t codeList,
                      int32_t code, int64_t amount1, int64_t amount2, float share) {
  if (person != 0 && person != 1) return 0;
  // One nonzero amount is enough: 0 and 500 are stored, 0 and 0 are not.
  if (amount1 == 0 && amount2 == 0) return 0;
  cMemFile*& list = ListOf(person);
  if (!list) {
    list = new (std::nothrow) cMemFile();
    if (!list) return 0;
    if (list->Open(kListStep) == 0) {
      // Clearing the slot lets a later append try again instead of writing to a list that never
      // opened.
      delete list;
      list = nullptr;
      return 0;
    }
  }
  LineSource r{};
  r.amount1 = amount1;
  r.amount2 = amount2;
  r.jurisdiction = static_cast<uint32_t>(jurisdiction);
  r.line = static_cast<uint32_t>(line);
  r.codeList = static_cast<uint32_t>(codeList);
  r.code = static_cast<uint32_t>(code);
  // A null name stays empty, and a longer one is cut to 61 bytes.
  if (name) std::memcpy(r.name, name, strnlen(name, kLineSourceNameMax));
  r.share = share;
  uint8_t bytes[kLineSourceRecordSize];
  EncodeLineSource(r, bytes);
  // Appends go to the end: a reader that stopped before the end of the
  // list leaves the shared position inside it, and a write there would
  // overwrite the records that follow.
  return list->Write(bytes, cMemFile::kAtEnd, kLineSourceRecordSize) == static_cast<int32_t>(kLineSourceRecordSize)
             ? 1
             : 0;
}

const LineSource* NextLineSource(int32_t person, int32_t first) {
  // One buffer serves both persons, so reading one person's list also overwrites the record last
  // returned for the other.
  static LineSource record;
  if (person != 0 && person != 1) return nullptr;
  cMemFile* list = ListOf(person);
  if (!list) return nullptr;
  record = LineSource{};
  uint8_t bytes[kLineSourceRecordSize];
  const int32_t offset = first == 1 ? 0 : cMemFile::kAtPosition;
  // A partial record counts as the end of the list.
  if (list->Read(bytes, offset, kLineSourceRecordSize, sizeof bytes) != static_cast<int32_t>(kLineSourceRecordSize))
    return nullptr;
  DecodeLineSource(bytes, &record);
  return &record;
}

const char* SlipTypeLabel(int32_t slipType, int32_t jurisdiction) {
  // Any jurisdiction other than 1 gets the federal label; type 2 has an empty one there, the same
  // result as an unlisted type.
  for (const SlipLabel& l : kSlipLabels)
    if (l.slipType == slipType) return jurisdiction == 1 ? l.quebec : l.federal;
  return "";
}

const char* BusinessSlipTypeLabel(int32_t slipType) {
  // Types 1 and 6 have no row in kSlipLabels, so SlipTypeLabel gives them no text.
  switch (slipType) {
    case 1: case 6: return "T3";
    case 4: case 13: return "T5013";
    default: return "";
  }
}
