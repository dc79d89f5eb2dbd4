#include "statements/statementtypes.h"

namespace {

constexpr uint32_t kFarm = kTypeGroupFarming | kTypeGroupBusinessActivity;
constexpr uint32_t kProgram = kFarm | kTypeGroupProgramFarming;
constexpr uint32_t kHarmonized = kProgram | kTypeGroupHarmonized;

// Index 0 is the row of any code outside 1 to 24.
constexpr StatementTypeInfo kTypes[] = {
    {0, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {1, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupBusinessActivity, kLineKindBusiness},
    {2, 137, 1643, "T2032", "S28", "TP80", "A95", kTypeGroupBusinessActivity, kLineKindProfessional},
    {3, 139, 1644, "T2124", "S26", "TP80", "A95", kTypeGroupBusinessActivity, kLineKindCommission},
    {4, 143, 1642, "T2121", "S55", "T2121(Q)", "A82", kTypeGroupBusinessActivity, kLineKindFishing},
    {5, 141, 1642, "T2042", "S66", "T2042(Q)", "A83", kFarm, kLineKindFarming},
    {6, 0, 0, "T2124", "S26", "TP80", "A95", kTypeGroupExcluded, kLineKindBusiness},
    {7, 126, 136, "T776", "S23", "TP-128", "A94", kTypeGroupRental, kLineKindRental},
    {8, 141, 1642, "T2042", "S66", "T2042(Q)", "A83", kFarm, kLineKindFarming},
    {9, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {10, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {11, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {12, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {13, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {14, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {15, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {16, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {17, 141, 1642, "T1175", "SN7", "T2042(Q)", "A83", kProgram, kLineKindFarming},
    {18, 141, 1642, "T1175", "SN7", "T2042(Q)", "A83", kProgram, kLineKindFarming},
    {19, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {20, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {21, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {22, 135, 1641, "T2124", "S26", "TP80", "A95", kTypeGroupOther, kLineKindBusiness},
    {23, 141, 1642, "T1175", "SN7", "T2042(Q)", "A83", kHarmonized, kLineKindFarming},
    {24, 141, 1642, "T1175", "SN7", "T2042(Q)", "A83", kHarmonized, kLineKindFarming},
};
static_assert(sizeof kTypes / sizeof kTypes[0] == kLastStatementType + 1);

bool InGroup(int32_t type, uint32_t group) { return (StatementType(type).groups & group) != 0; }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsKnownStatementType(int32_t type) { return type >= kFirstStatementType && type <= kLastStatementType; }

const StatementTypeInfo& StatementType(int32_t type) { return kTypes[IsKnownStatementType(type) ? type : 0]; }

bool IsFarmingType(int32_t type) { return InGroup(type, kTypeGroupFarming); }
bool IsProgramFarmingType(int32_t type) { return InGroup(type, kTypeGroupProgramFarming); }
bool IsHarmonizedType(int32_t type) { return InGroup(type, kTypeGroupHarmonized); }
bool IsBusinessActivityType(int32_t type) { return InGroup(type, kTypeGroupBusinessActivity); }
bool IsRentalType(int32_t type) { return InGroup(type, kTypeGroupRental); }

int32_t StatementSourceLine(int32_t type, int32_t jurisdiction) {
  const StatementTypeInfo& info = StatementType(type);
  const StatementTypeInfo& other = kTypes[0];
  if (jurisdiction == 0) return info.federalLine != 0 ? info.federalLine : other.federalLine;
  return info.quebecLineKey != 0 ? info.quebecLineKey : other.quebecLineKey;
}

bool SameBusinessId(const char* a, const char* b) {
  if (!a || !b) return a == b;
  for (; *a && *b; ++a, ++b)
    if (FoldAscii(*a) != FoldAscii(*b)) return false;
  return *a == *b;
}
