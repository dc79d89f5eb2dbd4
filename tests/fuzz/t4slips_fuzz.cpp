// Random and cut-off record streams through the employment slips and the
// contributions and premiums computed from them.  The first input byte
// picks the residence and whether the person files a Quebec return; the
// rest is the stream, held as a family entry keeps it (length + 1 bytes,
// NUL-terminated).  Nothing may crash, and the jurisdiction must be left at
// the federal return.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "common/yearparams.h"
#include "federal/cppei.h"
#include "investments/t4slips.h"
#include "person/personslots.h"
#include "tests/fuzz/driver/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static bool initialised = false;
  if (!initialised) {
    InitYearParameters(2005);
    initialised = true;
  }
  const uint8_t control = data[0];
  const uint32_t len = static_cast<uint32_t>(size - 1);
  char* stream = static_cast<char*>(std::malloc(len + 1));
  if (len) std::memcpy(stream, data + 1, len);
  stream[len] = '\0';

  ResetPersonSlot(0);
  PersDBRec rec{};
  rec.stream = stream;
  rec.streamSize = len + 1;
  PersonRecord& p = PersonSlots[0];
  p.pPersDBRec = &rec;
  p.IdNumbers[kIdValueProvResidence] = (control & 0x1) ? 1 : 6;
  p.QuebecReturn = (control & 0x2) ? 1 : 0;
  p.age = control >> 2;
  p.sectionCounts[1] = 1;
  ReturnJurisdiction = 0;
  SelectPerson(0);

  T4Slips();
  fuzzcheck::Check(ReturnJurisdiction == 0);
  CalcCppEiContributions(0);

  // The reset also frees the line-source records the slips made.
  p.pPersDBRec = nullptr;
  std::free(stream);
  ResetPersonSlot(0);
  return 0;
}
