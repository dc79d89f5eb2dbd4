// The capital cost allowance class choice codes (choice list 87): the
// label printed, the class number filed, the rate and the rules of each.
#pragma once

#include <cstdint>

enum CcaClassFlag : uint32_t {
  kCcaFlagDeclining = 0x01,     // the rate applies to the UCC base
  kCcaFlagStraightLine = 0x02,  // Annual-CCA and Additions.sl items
  kCcaFlagHalfYear = 0x04,      // the half-year rule applies unless overridden
  kCcaFlagTerminal = 0x08,      // terminal loss allowed
  kCcaFlagRecapture = 0x10,     // recapture allowed
};

struct CcaClassInfo {
  const char* label;  // text label, or the two-character code when isCode
  bool isCode;
  int32_t number;     // the class number as filed
  int32_t rate;       // whole percent
  uint32_t flags;     // CcaClassFlag bits
  char group;         // detail group 'E', 'B', 'L', 'C' or 0
};

inline constexpr int32_t kCcaClassCodes = 62;  // codes 0 to 61
// Class codes with rules of their own.
inline constexpr int32_t kCcaClassStraight14 = 14;
inline constexpr int32_t kCcaClass12 = 12;
inline constexpr int32_t kCcaClass101 = 45;        // class 10.1
inline constexpr int32_t kCcaClassB4 = 48;
inline constexpr int32_t kCcaEligibleCapital = 49;
inline constexpr int32_t kCcaEligibleCapital51 = 51;

// The class of code; null for a code outside 0 to 61.
const CcaClassInfo* CcaClassOf(int32_t code);
// Rate (whole percent) and flags of code; 0 outside the table.
int32_t CcaClassRate(int32_t code);
uint32_t CcaClassFlags(int32_t code);
char CcaClassGroup(int32_t code);
inline bool IsEligibleCapitalClass(int32_t code) {
  return code == kCcaEligibleCapital || code == kCcaEligibleCapital51;
}
// The class number as filed (0 for codes outside the table).
int32_t CcaClassNumber(int32_t code);
