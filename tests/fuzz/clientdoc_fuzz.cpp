// Random and cut-off record streams through a client document.  The first
// input byte seeds the order of calls; the rest is the stream, held as a
// family entry keeps it (length + 1 bytes, NUL-terminated).  Calls come in a
// random order, frames are pushed and popped unpaired, Walk's handlers read
// the document while it walks, and Resync takes over a random reading state.
// Every text handed out must lie inside the stream and the document always
// keeps a frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "person/personslots.h"
#include "tests/fuzz/driver/fuzz_checks.h"

namespace {

using fuzzcheck::Check;
using fuzzcheck::CheckText;

void CheckDoc(cClientDoc& doc, const char* base, uint32_t len) {
  Check(doc.FrameCount() >= 1);
  Check(doc.SectionTexts() != nullptr);
  const FieldValue& f = *doc.CurrentItem();
  CheckText(f.value, f.valueLength, base, len);
  CheckText(f.value, f.valueTextLength, base, len);
  CheckText(f.secondValue, f.secondLength, base, len);
  CheckText(f.companion, f.companionLength, base, len);
  CheckText(f.note, f.noteLength, base, len);
  CheckText(f.label, 0, base, len);
  Check(std::strlen(f.label) <= len);
  for (int i = 0; i < kSectionAreaTexts; ++i) CheckText(doc.SectionTexts()[i], 0, base, len);
  for (int i = 0; i < kIdTexts; ++i) CheckText(doc.PersonTexts()[i], 0, base, len);
}

struct Rng {
  uint32_t state;
  uint32_t Next() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const uint8_t control = data[0];
  const uint32_t len = static_cast<uint32_t>(size - 1);
  char* stream = static_cast<char*>(std::malloc(len + 1));
  if (len) std::memcpy(stream, data + 1, len);
  stream[len] = '\0';

  cClientDoc* doc = new cClientDoc(stream, len);
  Rng rng{control * 2654435761u + len};

  static const uint16_t kCodes[] = {0, 9998, 9999, 9988, 9989, 9942, 12004, 12002, 102, 14208, 12302, 13960};
  static const int32_t kFindModes[] = {0, 2, 4, 0x10, 0x12, 0x14, 0x20, 0x22, 0x24, 0x01};
  static const int32_t kSectionModes[] = {0, 1, 2, 4};
  static const int32_t kSections[] = {35, 73, 0, 200, 201, -1};

  // Walk handlers that read the document while it walks.
  int depth = 0;
  DocHandlerMap sections;
  DocHandlerMap fields;
  for (int32_t s : kSections) {
    sections[s].push_back([&] {
      if (depth++ < 1) {
        doc->FindField(kCodes[rng.Next() % 12], kFindModes[rng.Next() % 10]);
        if (doc->PushFrame()) {
          doc->FindSection(kSections[rng.Next() % 6], kSectionModes[rng.Next() % 4]);
          doc->PopFrame();
        }
      }
      --depth;
      CheckDoc(*doc, stream, len);
    });
  }
  for (uint16_t c : kCodes) fields[c].push_back([&] { doc->IsGroupStart(); });
  uint8_t counts[kDocSectionCounts];

  PersDBRec rec{};
  rec.stream = stream;
  rec.streamSize = len + 1;
  rec.document = doc;

  for (int step = 0; step < 64; ++step) {
    const uint32_t pick = rng.Next() % 10;
    switch (pick) {
      case 0:
      case 1:
        doc->FindField(kCodes[rng.Next() % 12], kFindModes[rng.Next() % 10]);
        break;
      case 2:
        doc->FindSection(kSections[rng.Next() % 6], kSectionModes[rng.Next() % 4]);
        break;
      case 3:
        doc->IsGroupStart();
        break;
      case 4: {
        // Positions inside the stream, at its end and far beyond it.
        const uint32_t r = rng.Next();
        const uint32_t at = (r & 3) == 0 ? UINT32_MAX - (r >> 4) % 4 : (len ? r % (len + 2) : r % 2);
        doc->Seek(at);
        break;
      }
      case 5:
        doc->PushFrame();
        break;
      case 6:
        doc->PopFrame();
        break;
      case 7:
        doc->SetQuebecMode(rng.Next() & 1);
        break;
      case 8:
        std::memset(counts, 0, sizeof counts);
        doc->Walk(sections, fields, (rng.Next() & 1) ? counts : nullptr);
        break;
      default: {
        // A random reading state of slot 0, then Resync.
        PersonSlots[0].pPersDBRec = &rec;
        const uint32_t r = rng.Next();
        ReaderSectionStart[0] = (r & 1) ? -1 : (r & 2) ? static_cast<int32_t>(r >> 2) : static_cast<int32_t>(len ? r % (len + 1) : 0);
        ReaderGroupMark[0] = (r & 4) ? -5 : static_cast<int32_t>(len ? (r >> 3) % (len + 1) : 0);
        rec.cursor = (r & 8) ? UINT32_MAX : (len ? (r >> 5) % (len + 1) : 0);
        ReturnJurisdiction = (r >> 7) & 1;
        doc->Resync();
        PersonSlots[0].pPersDBRec = nullptr;
        break;
      }
    }
    CheckDoc(*doc, stream, len);
  }

  delete doc;
  ReturnJurisdiction = 0;
  std::free(stream);
  return 0;
}
