// The family of the current request as every layer sees it: the family
// table of up to 32 entries (0 applicant, 1 spouse, 2 to 31 dependants),
// each with its client number, its record stream and its client document,
// and the member blocks of the dependants computed on their own.  The
// request reader fills the table, the family load loads it, the request loop
// obtains and releases the member blocks; all of it is released at the end
// of every request.
#pragma once

#include <cstdint>

class cClientDoc;
struct MemberBlock;

inline constexpr int kFamilyEntries = 32;
inline constexpr int kMaxDependants = 30;

struct PersDBRec {
  cClientDoc* document;   // owned; made by the request loop
  uint32_t clientNumber;  // key of the member's records; 0 for an empty entry
  uint32_t state;         // 3 for a dependant, 0 otherwise
  char* stream;           // owned record stream, NUL-terminated
  uint32_t streamSize;    // stream length + 1 (the NUL)
  uint32_t cursor;        // position of the record stream reader
  uint32_t reserved1;
  uint32_t loadedLength;  // stream length when the library read succeeded, else 0
  uint32_t reserved2;
  int32_t rerunState;     // 2 when selected for a re-run
  uint8_t rerunFlag;
};

extern PersDBRec FamilyTable[kFamilyEntries];

extern uint32_t DependantCount;
extern char PlanLetter;

// The member blocks of the dependants of the current request (none between
// requests) and the number of them filled by the dependants' first pass.
extern MemberBlock* MemberBlocks;
extern int32_t MemberCount;

// 1 while a single applicant with computed dependants is computed.
extern uint8_t SingleWithDependants;

// Set when the applicant's PreparerCode is 5.
extern bool PreparerFlag;
