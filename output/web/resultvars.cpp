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
std::string NetFileStatus(const ResultMember& m, int r, const char* name) {
  char stored[kValueSize];
  std::memset(stored, 0, sizeof stored);
  RYLFLAT_GetVarValue(static_cast<int32_t>(m.key), name, stored, sizeof stored);
  stored[kValueSize - 1] = '\0';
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

}  // namespace

void StoreResultVariables(int32_t mode, int32_t count) {
  if (mode != kModeRefused && mode != kModeComputed) return;
  const bool preparerEdition = PreparerFlag && EditionCode == kPreparerEdition;
  for (const ResultMember& m : ResultMembers()) {
    std::string rese, resw, brad, netfF, netfQ;
    if (mode == kModeRefused) {
      rese = "1";
      resw = "0";
      brad = "0";
      netfF = "3";
      netfQ = m.quebecReturn ? "3" : "1";
    } else {
      rese = "0";
      resw = std::to_string(count > 0 ? count : 0);
      brad = m.totalIncome > kBradIncomeThreshold && !preparerEdition ? "1" : "0";
      netfF = NetFileStatus(m, 0, "netf_f");
      netfQ = NetFileStatus(m, 1, "netf_q");
    }
    const int32_t key = static_cast<int32_t>(m.key);
    RYLFLAT_SetVarValue(key, "rese", rese.c_str());
    RYLFLAT_SetVarValue(key, "resw", resw.c_str());
    RYLFLAT_SetVarValue(key, "brad", brad.c_str());
    RYLFLAT_SetVarValue(key, "netf_f", netfF.c_str());
    RYLFLAT_SetVarValue(key, "netf_q", netfQ.c_str());
  }
}
