// Random streams for both spouses through the joint-record reconciliation:
// the rewritten streams stay terminated and every read stays inside them.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "clientdata/family.h"
#include "clientdata/reconcile.h"

namespace {
void SetStream(PersDBRec& e, const uint8_t* data, size_t n) {
  e.stream = static_cast<char*>(std::malloc(n + 1));
  if (n) std::memcpy(e.stream, data, n);
  e.stream[n] = 0;
  e.streamSize = static_cast<uint32_t>(n + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses where the applicant's stream ends.
  size_t split = size ? (data[0] * size) / 256 : 0;
  if (split == 0 && size) split = 1;
  SetStream(FamilyTable[0], data + (size ? 1 : 0), split > 0 ? split - 1 : 0);
  SetStream(FamilyTable[1], data + split, size - split);
  MatchSpouseRecs();
  for (int i = 0; i < 2; ++i) {
    PersDBRec& e = FamilyTable[i];
    if (e.streamSize == 0 || e.stream[e.streamSize - 1] != 0) __builtin_trap();
    std::free(e.stream);
    e = PersDBRec{};
  }
  return 0;
}
