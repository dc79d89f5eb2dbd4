#include "calc/codelists.h"

#include "person/personslots.h"

// PLACEHOLDER of the code lists: codes are kept in order of first recording,
// no summary is made and nothing is formatted.
void AddCode(int32_t person, int32_t list, int32_t code) {
  if (person < 0 || person > 1 || list < 0 || list >= kCodeLists || code <= 0 || code > 255) return;
  uint8_t* codes = PersonSlots[person].codeLists[list];
  for (int i = 0; i < kCodeListSize; ++i) {
    if (codes[i] == code) return;
    if (codes[i] == 0) {
      codes[i] = static_cast<uint8_t>(code);
      return;
    }
  }
}
int32_t GetCodeSummary(int32_t, int32_t) { return 0; }
void FillCodesFromLines(int32_t) {}
char* FmtCodes(int32_t, char* buffer, size_t size) {
  if (buffer && size > 0) buffer[0] = 0;
  return buffer;
}
