// Random and cut-off record streams through the field and section reader.
// The first input byte picks the residence, the jurisdiction and a seed for
// the order of calls; the rest is the stream, held as a family entry keeps it
// (length + 1 bytes, NUL-terminated).  Every text handed out must lie inside
// the stream, the cursor must never pass its end, and what the reader finds
// must not depend on the byte after the stream (it is run a second time with
// that byte changed and must give the same results).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "person/personslots.h"
#include "tests/fuzz/driver/fuzz_checks.h"

namespace {

using fuzzcheck::Check;
using fuzzcheck::CheckText;

void CheckField(const char* base, uint32_t len) {
  const FieldValue& f = CurrentField;
  CheckText(f.value, f.valueLength, base, len);
  CheckText(f.secondValue, f.secondLength, base, len);
  CheckText(f.companion, f.companionLength, base, len);
  CheckText(f.note, f.noteLength, base, len);
  CheckText(f.value, f.valueTextLength, base, len);
  CheckText(f.secondValue, f.secondTextLength, base, len);
  // A label starts inside the stream (at most on its terminator).
  CheckText(f.label, 0, base, len);
  Check(f.jurisdictionIndex < static_cast<uint32_t>(kJurisdictionSlots));
  Check(std::strlen(f.text) < sizeof f.text);
}

struct Rng {
  uint32_t state;
  uint32_t Next() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  }
};

// Runs a sequence of reader calls and records what they return.
std::vector<int64_t> Exercise(const uint8_t* data, size_t size, uint8_t after, bool checkTexts) {
  std::vector<int64_t> out;
  const uint8_t control = data[0];
  const uint32_t len = static_cast<uint32_t>(size - 1);
  char* stream = static_cast<char*>(std::malloc(len + 1));
  if (len) std::memcpy(stream, data + 1, len);
  stream[len] = static_cast<char>(after);

  std::memset(&PersonSlots[0], 0, sizeof PersonSlots[0]);
  for (auto& t : PersonSlots[0].IdTexts) t = "";
  PersDBRec rec{};
  rec.stream = stream;
  rec.streamSize = len + 1;
  PersonSlots[0].pPersDBRec = &rec;
  PersonSlots[0].IdNumbers[39] = control % 21;
  PersonSlots[1].pPersDBRec = nullptr;
  std::memset(PersonSlots[0].sectionCounts, 1, sizeof PersonSlots[0].sectionCounts);
  ReturnJurisdiction = (control >> 5) & 1;
  ReaderSectionStart[0] = 0;
  ReaderGroupMark[0] = -1;
  FieldOccurrence = 0;
  SelectPerson(0);
  ClearSectionValues();

  // Every item in turn, stored as the input loading stores it.
  std::vector<uint16_t> codes = {0, 9998, 9999, 9988, 9989, 9942, 12004, 12002, 102, 14208, 12302, 13960};
  std::vector<int32_t> sections = {35, 73, 0, 200, 201, -1};
  uint32_t pos = 0;
  int items = 0;
  while (pos + 2 <= len && items < 4096) {
    uint16_t code = 0;
    const uint32_t before = pos;
    ReadStreamItem(0, pos, code);
    Check(pos > before && pos <= len);
    DecodeFieldItem(CurrentField);
    if (checkTexts) CheckField(stream, len);
    StoreSectionItem(0, (items & 1) ? 0 : 1, code);
    out.push_back(code);
    out.push_back(CurrentField.amount);
    out.push_back(CurrentField.integer);
    if (codes.size() < 40) codes.push_back(code);
    if (code == 9998 && sections.size() < 20) sections.push_back(CurrentField.integer);
    ++items;
  }
  for (int i = 0; i < kIdAmounts; ++i) out.push_back(InputAmounts(PersonSlots[0])[i]);
  for (int i = 0; i < 52; ++i) out.push_back(PersonSlots[0].IdNumbers[i]);

  Rng rng{control * 2654435761u + len};
  static const int32_t kFieldModes[] = {0, 1, 2, 0x10, 0x11, 0x12, 0x20, 0x21, 0x22};
  static const int32_t kSectionModes[] = {1, 2, 4, 0x11, 0x12, 0, 7};
  SavedSectionCtx* saved = nullptr;
  for (int step = 0; step < 48; ++step) {
    const uint32_t pick = rng.Next();
    switch (pick % 6) {
      case 0:
      case 1: {
        const uint16_t code = codes[rng.Next() % codes.size()];
        const int32_t mode = kFieldModes[rng.Next() % (sizeof kFieldModes / sizeof kFieldModes[0])];
        out.push_back(GetField(0, code, mode));
        out.push_back(CurrentField.amount);
        out.push_back(CurrentField.integer);
        out.push_back(CurrentField.occurrence);
        break;
      }
      case 2: {
        const int32_t section = sections[rng.Next() % sections.size()];
        const int32_t mode = kSectionModes[rng.Next() % (sizeof kSectionModes / sizeof kSectionModes[0])];
        out.push_back(GetSection(0, section, mode));
        for (int i = 0; i < kSectionAreaAmounts; i += 7) out.push_back(SectionValues.amounts[i]);
        break;
      }
      case 3:
        out.push_back(MarkGroup(0));
        out.push_back(ReaderGroupMark[0]);
        break;
      case 4:
        if (saved) {
          RestoreSectionCtx(&saved);
          Check(saved == nullptr);
        } else {
          saved = SaveSectionCtx();
        }
        break;
      default:
        out.push_back(GetFieldChoice(0, codes[rng.Next() % codes.size()]));
        break;
    }
    Check(rec.cursor <= len);
    if (checkTexts) CheckField(stream, len);
    if (checkTexts) {
      for (const char* t : SectionValues.texts) CheckText(t, 0, stream, len);
      for (int i = 0; i < kIdTexts; ++i) {
        CheckText(PersonSlots[0].IdTexts[i], PersonSlots[0].idTextLengths[i], stream, len);
      }
    }
    out.push_back(rec.cursor);
    out.push_back(ReaderSectionStart[0]);
  }
  if (saved) RestoreSectionCtx(&saved);

  // Nothing may keep pointing into the freed stream.
  PersonSlots[0].pPersDBRec = nullptr;
  for (auto& t : PersonSlots[0].IdTexts) t = "";
  ClearSectionValues();
  ClearFieldValue(CurrentField);
  std::free(stream);
  ReturnJurisdiction = 0;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const std::vector<int64_t> first = Exercise(data, size, 0, true);
  const std::vector<int64_t> second = Exercise(data, size, 0xFF, false);
  Check(first == second);
  return 0;
}
