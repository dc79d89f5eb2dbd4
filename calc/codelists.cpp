#include "calc/codelists.h"

#include <cstdio>
#include <cstring>

#include "clientdata/lineoverride.h"
#include "person/personslots.h"
#include "person/resultlines.h"

// By list number: the TP-1 line and the multiple-code value.
const CodeListLine kCodeListLines[kCodeLists] = {
    {206, 22}, {106, 9}, {153, 66}, {249, 77}, {449, 0}, {461, 99}, {296, 88},
};

namespace {

// A TP-1 line key whose override reads as a whole number (the amount in
// cents divided by 100).
constexpr int32_t kWholeNumberBase = 100000;
constexpr int32_t kTp1WholeNumberForm = kWholeNumberBase + kFormTP1;

constexpr int32_t kFirstCode = 1;
constexpr int32_t kLastCode = 99;

bool ValidList(int32_t list) { return list >= 0 && list < kCodeLists; }
bool ValidCode(int64_t code) { return code >= kFirstCode && code <= kLastCode; }

CodeList& ListOf(int32_t person, int32_t list) { return PersonSlots[person].codeLists[list]; }

}  // namespace

void AddCode(int32_t person, int32_t list, int32_t code) {
  if (person != 0 && person != 1) return;
  if (!ValidList(list) || !ValidCode(code)) return;
  CodeList& l = ListOf(person, list);
  const uint8_t c = static_cast<uint8_t>(code);
  if (c == l.summary) return;
  if (l.summary == 0)
    l.summary = c;
  else if (kCodeListLines[list].multipleCode != 0)
    l.summary = kCodeListLines[list].multipleCode;
  for (uint8_t& place : l.codes) {
    if (place == c) return;
    if (place == 0) {
      place = c;
      return;
    }
  }
  // All places are taken: the code is not kept.
}

int32_t GetCodeSummary(int32_t person, int32_t list) {
  if ((person != 0 && person != 1) || !ValidList(list)) return 0;
  return ListOf(person, list).summary;
}

void FillCodesFromLines(int32_t list) {
  if (!ValidList(list)) return;
  int64_t value = 0;
  if (!GetLineOverride(kTp1WholeNumberForm, kCodeListLines[list].queLine, &value)) return;
  // Only a code the list can hold replaces it: a larger number is not
  // taken as its low byte.
  if (!ValidCode(value)) return;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  ListOf(person, list) = CodeList{};
  AddCode(person, list, static_cast<int32_t>(value));
}

char* FmtCodes(int32_t list, char* buffer, size_t size) {
  if (!buffer || size == 0) return buffer;
  buffer[0] = '\0';
  if (!ValidList(list)) return buffer;
  const CodeList& l = ListOf(CurrentPerson == 1 ? 1 : 0, list);
  // "Codes 01, 02, 03, 04, 05" at most.
  char text[32] = "";
  size_t length = 0;
  int written = 0;
  for (uint8_t code : l.codes) {
    if (!ValidCode(code)) continue;
    const bool first = written == 0;
    const size_t needed = first ? 8 : 4;  // "Codes 01" or ", 13"
    if (size - length - 1 < needed) continue;
    length += static_cast<size_t>(
        std::snprintf(text + length, sizeof text - length, first ? "Codes %02d" : ", %02d", static_cast<int>(code)));
    ++written;
  }
  // A single code goes into the line's code box instead.
  if (written < 2) return buffer;
  std::memcpy(buffer, text, length + 1);
  return buffer;
}
