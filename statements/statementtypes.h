// The statement types: the Business code (choice list 33) of a business
// statement, 1 to 24, with the return lines under which its amounts are
// recorded, the forms and pages of its heading and the groups it belongs
// to.  One table holds every type; a code outside 1 to 24 reads as an
// "other" type (line 135, Quebec key 1641) and has no row of type totals.
#pragma once

#include <cstdint>

// Groups of a statement type (bits).
enum StatementTypeGroup : uint32_t {
  kTypeGroupNone = 0,
  kTypeGroupFarming = 0x01,           // 5, 8, 17, 18, 23, 24
  kTypeGroupProgramFarming = 0x02,    // 17, 18, 23, 24
  kTypeGroupHarmonized = 0x04,        // 23, 24
  kTypeGroupBusinessActivity = 0x08,  // 1 to 5, 8, 17, 18, 23, 24
  kTypeGroupRental = 0x10,            // 7
  kTypeGroupExcluded = 0x20,          // 6: not counted, no entry
  kTypeGroupOther = 0x40,             // 9 to 16, 19 to 22 (and any unknown code)
};

// The kind of income line a type's amounts go to.
enum StatementLineKind : int32_t {
  kLineKindBusiness = 0,      // T1 135, TP-1 key 1641
  kLineKindProfessional = 1,  // 137, 1643
  kLineKindCommission = 2,    // 139, 1644
  kLineKindFishing = 3,       // 143, 1642
  kLineKindFarming = 4,       // 141, 1642
  kLineKindRental = 5,        // 126, 136
};

struct StatementTypeInfo {
  int32_t type;
  int32_t federalLine;    // 0: none (the type records no line source of its own)
  int32_t quebecLineKey;  // 0: none
  const char* federalForm;
  const char* federalPage;
  const char* quebecForm;
  const char* quebecPage;
  uint32_t groups;  // StatementTypeGroup bits
  StatementLineKind lineKind;
};

inline constexpr int32_t kFirstStatementType = 1;
inline constexpr int32_t kLastStatementType = 24;
inline constexpr int32_t kStatementTypeExcluded = 6;  // the employment expenses' CCA type
inline constexpr int32_t kStatementTypeRental = 7;

// True for a Business code of the table (1 to 24).
bool IsKnownStatementType(int32_t type);
// The table row of type; the row of an "other" type for a code outside 1
// to 24.
const StatementTypeInfo& StatementType(int32_t type);

bool IsFarmingType(int32_t type);
bool IsProgramFarmingType(int32_t type);
bool IsHarmonizedType(int32_t type);
bool IsBusinessActivityType(int32_t type);
bool IsRentalType(int32_t type);

// The line under which a statement of type records its line source: the
// federal line (jurisdiction 0) or the Quebec line key (1); a type without
// a line of its own records under the "other" line (135 or 1641).
int32_t StatementSourceLine(int32_t type, int32_t jurisdiction);

// True when two business identifiers are the same without regard to case:
// ASCII letters only are folded, whatever the locale; every other byte must
// be equal.  Two null identifiers are the same; a null and a text are not.
bool SameBusinessId(const char* a, const char* b);
