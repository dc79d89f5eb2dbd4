#include "output/web/resultvars.h"

#include <cstring>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "common/settings.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "platform/flatdata/rylflat.h"

namespace {

constexpr int32_t kModeRefused = 1;
constexpr int32_t kModeComputed = 2;

// Total income above this many cents sets "brad"...
constexpr int64_t kBradIncomeThreshold = 2500000;
// ...except for the preparers' edition when the applicant is a preparer.
constexpr int16_t kPreparerEdition = -52;

// NoteCounters rows: no federal (Quebec) return required.
constexpr int32_t kNoteNoFederalReturn = 3;
constexpr int32_t kNoteNoQuebecReturn = 4;

// Stored NetFile statuses that a computed run leaves in place.
constexpr int64_t kStatusKeptFirst = 5;
constexpr int64_t kStatusKeptSecond = 6;

// The read-back buffer of a stored value.
constexpr uint32_t kValueSize = 256;

struct ResultMember {
  uint32_t key;
  bool quebecReturn;
  uint8_t efileState[2];  // federal, Quebec
  bool noReturn[2];       // no federal, no Quebec return required
  int64_t totalIncome;
};

std::vector<ResultMember> ResultMembers() {
  std::vector<ResultMember> members;
  auto fromSlot = [](const PersonRecord& p) {
    return ResultMember{p.clientNumber,
                        p.QuebecReturn != 0,
                        {p.EfileState[0], p.EfileState[1]},
                        {p.NoteCounters[kNoteNoFederalReturn] != 0, p.NoteCounters[kNoteNoQuebecReturn] != 0},
                        p.results[kLine150TotalIncome]};
  };
  members.push_back(fromSlot(PersonSlots[0]));
  if (CoupleFlag == 1) members.push_back(fromSlot(PersonSlots[1]));
  if (MemberBlocks != nullptr) {
    for (int32_t k = 0; k < MemberCount && static_cast<uint32_t>(k) < DependantCount; ++k) {
      const MemberBlock& b = MemberBlocks[k];
      members.push_back(ResultMember{b.memberId,
                                     b.QuebecReturn != 0,
                                     {b.EfileState[0], b.EfileState[1]},
                                     {b.NoteCounters[kNoteNoFederalReturn] != 0,
                                      b.NoteCounters[kNoteNoQuebecReturn] != 0},
                                     b.totalIncome});
    }
  }
  return members;
}

// The leading integer of text: blanks, a sign and digits; 0 when there is
// none.  The value is capped well inside 64 bits.
int64_t LeadingInteger(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (value < 1000000000000LL) value = value * 10 + (*p - '0');
  }
  return negative ? -value : value;
}

// The NetFile status of return r (0 federal, 1 Quebec) of m in a computed
// run; a stored 5 or 6 is kept as it was read.
std::string NetFileStatus(const ResultMember& m, int r, const char* stored) {
  const int64_t value = LeadingInteger(stored);
  if (value == kStatusKeptFirst || value == kStatusKeptSecond) return stored;
  if (r == 1 && !m.quebecReturn) return "1";
  switch (m.efileState[r]) {
    case kEfileStateWritten: return "4";
    case kEfileStateAccepted: return "6";
    case kEfileStateRefused: return "3";
    default: return m.noReturn[r] ? "1" : "2";
  }
}

// The stored value of variable name of m (kValueSize bytes, cut to fit).
void ReadNetFileStatus(const ResultMember& m, const char* name, char* stored) {
  std::memset(stored, 0, kValueSize);
  RYLFLAT_GetVarValue(static_cast<int32_t>(m.key), name, stored, kValueSize);
  stored[kValueSize - 1] = '\0';
}

// Stores the NetFile status variable name of m in a computed run, stored
// being its value as read.  The value is read anyway (a stored 5 or 6 is
// kept); when it already is the status, writing it again would change
// nothing, so the write is saved.  A value cut by the read buffer is
// written back cut, as always.
void StoreNetFileStatus(const ResultMember& m, int r, const char* name, const char* stored) {
  const std::string status = NetFileStatus(m, r, stored);
  const size_t storedSize = std::strlen(stored);
  if (storedSize < kValueSize - 1 && status == stored) return;
  RYLFLAT_SetVarValue(static_cast<int32_t>(m.key), name, status.c_str());
}

}  // namespace

void StoreResultVariables(int32_t mode, int32_t count) {
  if (mode != kModeRefused && mode != kModeComputed) return;
  const bool preparerEdition = PreparerFlag && EditionCode == kPreparerEdition;
  for (const ResultMember& m : ResultMembers()) {
    const int32_t key = static_cast<int32_t>(m.key);
    if (mode == kModeRefused) {
      RYLFLAT_SetVarValue(key, "rese", "1");
      RYLFLAT_SetVarValue(key, "resw", "0");
      RYLFLAT_SetVarValue(key, "brad", "0");
      RYLFLAT_SetVarValue(key, "netf_f", "3");
      RYLFLAT_SetVarValue(key, "netf_q", m.quebecReturn ? "3" : "1");
    } else {
      const std::string resw = std::to_string(count > 0 ? count : 0);
      const char* brad = m.totalIncome > kBradIncomeThreshold && !preparerEdition ? "1" : "0";
      // The statuses are read before any variable of the member is
      // stored, as the stored values decide them.
      char storedF[kValueSize], storedQ[kValueSize];
      ReadNetFileStatus(m, "netf_f", storedF);
      ReadNetFileStatus(m, "netf_q", storedQ);
      RYLFLAT_SetVarValue(key, "rese", "0");
      RYLFLAT_SetVarValue(key, "resw", resw.c_str());
      RYLFLAT_SetVarValue(key, "brad", brad);
      StoreNetFileStatus(m, 0, "netf_f", storedF);
      StoreNetFileStatus(m, 1, "netf_q", storedQ);
    }
  }
}
