// The member block of a dependant: what the couple's rounds, the family
// pages and the result variables need of a dependant computed on its own,
// kept after the dependant's returns have left the person slot.
//
// The request loop obtains one zero-filled block per dependant for each
// request and releases them at its end; block k belongs to the k-th
// dependant computed.  The loop fills the first pass marks and reads the
// re-run fields; the dependant's computation fills the rest.  A block is
// zero-filled, so it stays trivially copyable: the one owned object, the
// medical file, is released by the request loop.
#pragma once

#include <cstdint>
#include <type_traits>

#include "person/diagcounters.h"

class cMemFile;
struct PersDBRec;

inline constexpr int kMemberNameSize = 31;
inline constexpr int kMemberDateSize = 11;

struct MemberBlock {
  // ---- Read by the request loop ----
  uint32_t memberId;         // the dependant's client number
  int32_t parentIndicator;   // 1 applicant, 2 spouse
  int32_t relationCode;      // Relation
  int32_t provinceCode;      // Prov-Residence
  int64_t firstPassMarks[2];  // -1 before the dependant's first pass
  int64_t amountA;  // tuition amount the dependant transfers
  int64_t amountB;  // the dependant's own provincial credit
  int64_t amountC;
  uint8_t quebecFlagA;
  uint8_t quebecFlagB;  // a Quebec resident the family-income test accepts
  uint8_t flagC;
  cMemFile* MemberMedicalFile;  // owned; released at the end of the request
  PersDBRec* familyEntry;       // the dependant's family entry

  // ---- Read by the family pages and the result variables ----
  char firstName[kMemberNameSize];
  char lastName[kMemberNameSize];
  char birthDate[kMemberDateSize];
  int32_t age;
  int32_t relation;
  uint8_t infirmity;
  uint8_t exclusion;  // "QCTB-Child-OV" is 2
  uint8_t claimMarker;
  uint8_t pageFlags;  // 0x08: counted by the family page
  uint32_t QuebecReturn;
  uint8_t EfileState[2];
  int32_t ErrorCounters[kErrorCounterCount];
  int32_t WarningCounters[kWarningCounterCount];
  int32_t NoteCounters[kNoteCounterCount];
  int32_t EfileReasons[2][kEfileReasonCount];
  int64_t totalIncome;  // T1 line 150
  int64_t balances[2];  // what the net refund box subtracts for the dependant

  // ---- Read by the passes ----
  // The line-306 amounts the applicant and the spouse claim for the
  // dependant; -1 when not given.
  int64_t AmountPair2[2];
};
static_assert(std::is_trivially_copyable_v<MemberBlock>, "member blocks are obtained zero-filled");
