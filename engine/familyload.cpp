#include "engine/familyload.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/dictionary.h"
#include "clientdata/family.h"
#include "clientdata/flataccess.h"
#include "clientdata/translator.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "engine/start.h"
#include "output/outputslots.h"
#include "output/web/errwarn.h"
#include "person/personslots.h"

namespace {

// ErrorCounters row of an applicant without usable input.
constexpr uint16_t kFirstNameCode = 103;
constexpr uint16_t kLastNameCode = 102;
constexpr uint16_t kSinCode = 107;

void SetIdText(PersonRecord& person, uint16_t code, const char* text) {
  int32_t slot = DictCache.GetSlot(code);
  if (slot >= 0 && slot < kIdTexts) {
    person.IdTexts[slot] = text;
    person.idTextLengths[slot] = static_cast<uint32_t>(std::strlen(text));
  }
}

// The applicant has no usable input: the errors page says so and the
// process ends with 1.
[[noreturn]] void RefuseApplicantWithoutInput() {
  PersonRecord& slot0 = PersonSlots[0];
  slot0.ErrorCounters[kErrNoInput] += 1;
  slot0.clientNumber = 1;
  SetIdText(slot0, kFirstNameCode, "?");
  SetIdText(slot0, kLastNameCode, "?");
  SetIdText(slot0, kSinCode, "000-000-000");
  ClearOutputSlots();
  OutputWebErrWarn(1, 0);
  ExitEngine(kExitErrorsListed);
}

// The translation of each family entry's input in the request before.  The
// web server sends a family again each time its user calculates again (and
// the batch may send one family many times), mostly with the input of most
// members unchanged.  A translation reads nothing but the client number and
// the input bytes (the translator is made afresh for each one, with the same
// language and year), so a member whose client number and input bytes are
// those of its entry's kept translation gets the kept output.  Only a
// translation that succeeded and logged no error is kept: reusing it does
// everything the translation did.
struct KeptTranslation {
  bool valid = false;
  uint32_t clientNumber = 0;
  std::vector<char> markup;
  std::vector<unsigned char> output;
};
KeptTranslation KeptTranslations[kFamilyEntries];

bool TranslateMember(cInputTranslator& translator, int entry, uint32_t clientNumber, const char* markup,
                     uint32_t markupLength, unsigned char* out, uint32_t* outLength) {
  KeptTranslation& kept = KeptTranslations[entry];
  if (kept.valid && kept.clientNumber == clientNumber && kept.markup.size() == markupLength &&
      std::memcmp(kept.markup.data(), markup, markupLength) == 0) {
    if (!kept.output.empty()) std::memcpy(out, kept.output.data(), kept.output.size());
    *outLength = static_cast<uint32_t>(kept.output.size());
    return true;
  }
  kept.valid = false;
  const bool translated = translator.Translate(clientNumber, markup, markupLength, out, kMaxStreamSize, outLength);
  if (translated && translator.LoggedErrors() == 0) {
    try {
      kept.markup.assign(markup, markup + markupLength);
      kept.output.assign(out, out + *outLength);
      kept.clientNumber = clientNumber;
      kept.valid = true;
    } catch (const std::bad_alloc&) {
      // Without memory for the copies the next load translates again.
    }
  }
  return translated;
}

}  // namespace

bool LoadFamDB() {
  bool error = false;
  char* work = static_cast<char*>(std::malloc(kMarkupBufferSize));
  cInputTranslator* translator = nullptr;
  if (!work) {
    EventLog("LoadFamDB");
    error = true;
  } else {
    translator = new (std::nothrow) cInputTranslator('E', 2005);
    if (!translator) {
      EventLog("cannot create Ruv2OV");
      error = true;
    }
  }
  if (!error) {
    for (PersDBRec& e : FamilyTable) {
      std::free(e.stream);
      e.stream = nullptr;
      e.streamSize = 0;
      e.reserved1 = 0;
      e.loadedLength = 0;
    }
  }

  for (int i = 0; i < kFamilyEntries && !error; ++i) {
    PersDBRec& e = FamilyTable[i];
    if (e.clientNumber < 1) {
      if (i == 0) error = true;
      continue;
    }
    e.streamSize = kMaxStreamSize;
    e.stream = static_cast<char*>(std::malloc(kMaxStreamSize));
    if (!e.stream) {
      e.streamSize = 0;
      error = true;
      break;
    }
    e.reserved1 = 0;
    // The read fills the first got bytes, and nothing past them is looked
    // at: the buffer needs no clearing for each member.
    uint32_t got = kMarkupBufferSize - 1;
    bool read = AccessDB3(kFlatRead, kFileClientInput, work, &got, e.clientNumber, PlanNumber);
    uint32_t length = 0;
    if (got > 0) {
      uint32_t markupLength = static_cast<uint32_t>(strnlen(work, got));
      unsigned char* out = reinterpret_cast<unsigned char*>(e.stream);
      if (!TranslateMember(*translator, i, e.clientNumber, work, markupLength, out, &length)) {
        EventLog("inpt Xlat");
        error = true;
      }
    }
    if (length >= kMaxStreamSize) length = kMaxStreamSize - 1;  // room for the terminator
    if (read) {
      e.loadedLength = length;
    } else {
      e.reserved1 = 0;
      e.loadedLength = 0;
    }
    e.stream[length] = 0;
    e.streamSize = length + 1;
    char* shrunk = static_cast<char*>(std::realloc(e.stream, e.streamSize));
    if (shrunk) e.stream = shrunk;
    else EventLog("LoadFamDB realloc");
  }
  std::free(work);
  delete translator;

  if (FamilyTable[0].streamSize < kMinApplicantStreamSize) RefuseApplicantWithoutInput();
  return !error;
}

void ReadDB(int32_t slot, uint32_t clientNumber) {
  PersonRecord& person = PersonSlots[slot == 1 ? 1 : 0];
  for (PersDBRec& e : FamilyTable) {
    if (e.clientNumber == clientNumber) {
      person.pPersDBRec = &e;
      MakePersonContexts(&person);
      return;
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "ReadDB cant find client %u", clientNumber);
  EventLog(text);
  ExitEngine(kExitFailure);
}

int32_t FreeFamily() {
  for (PersDBRec& e : FamilyTable) {
    DeleteClientDocument(e.document);
    e.document = nullptr;
    std::free(e.stream);
  }
  std::memset(FamilyTable, 0, sizeof FamilyTable);
  DependantCount = 0;
  PlanLetter = 0;
  return 1;
}
