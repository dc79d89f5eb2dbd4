/*
 * Answers look-ups of a class's label, filed number, rate, rule flags and detail group from one
 * constant table. The choice code is the index into the table, and the class number is a separate
 * column. The look-ups go through CcaClassOf, which holds the range check, and the value functions
 * turn its null into 0.
 */
#include "statements/cca/ccaclasstable.h"

namespace {

constexpr uint32_t D = kCcaFlagDeclining;
constexpr uint32_t S = kCcaFlagStraightLine;
constexpr uint32_t H = kCcaFlagHalfYear;
constexpr uint32_t T = kCcaFlagTerminal;
constexpr uint32_t R = kCcaFlagRecapture;
// Most rows use one of these two sets; rows that lack a rule, such as the half-year one, spell out
// their flags.
constexpr uint32_t kDhtr = D | H | T | R;
constexpr uint32_t kShtr = S | H | T | R;

// Row order is part of the data: code 45 is class 10.1, filed as 101, while class 45 stands at
// code 52. Inserting or moving a row would shift the codes that the header's constants name, such
// as 45, 48, 49 and 51.
constexpr CcaClassInfo kClasses[kCcaClassCodes] = {
    {"0", false, 0, 0, 0, 0},
    {"1", false, 1, 4, kDhtr, 'B'},
    {"2", false, 2, 6, kDhtr, 'E'},
    {"3", false, 3, 5, kDhtr, 'B'},
    {"4", false, 4, 6, kDhtr, 'E'},
    {"5", false, 5, 10, kDhtr, 'E'},
    {"6", false, 6, 10, kDhtr, 'B'},
    {"7", false, 7, 15, kDhtr, 'E'},
    {"8", false, 8, 20, kDhtr, 'E'},
    {"9", false, 9, 25, kDhtr, 'E'},
    {"10", false, 10, 30, kDhtr, 'E'},
    {"11", false, 11, 35, kDhtr, 'E'},
    {"12", false, 12, 100, D | T | R, 'E'},
    {"13", false, 13, 20, kShtr, 'E'},
    {"14", false, 14, 0, S | T | R, 'E'},
    {"15", false, 15, 0, S | T | R, 'E'},
    {"16", false, 16, 40, kDhtr, 'E'},
    {"17", false, 17, 8, kDhtr, 'E'},
    {"18", false, 18, 60, kDhtr, 'E'},
    {"19", false, 19, 50, kShtr, 'E'},
    {"20", false, 20, 20, kShtr, 'B'},
    {"21", false, 21, 50, kShtr, 'E'},
    {"22", false, 22, 50, kDhtr, 'E'},
    {"23", false, 23, 100, D | T | R, 'E'},
    {"24", false, 24, 50, kShtr, 'E'},
    {"25", false, 25, 100, kDhtr, 'E'},
    {"26", false, 26, 5, kDhtr, 'E'},
    {"27", false, 27, 50, S | T | R, 'E'},
    {"28", false, 28, 30, kDhtr, 'E'},
    {"29", false, 29, 50, S | T | R, 'E'},
    {"30", false, 30, 40, kDhtr, 'E'},
    {"31", false, 31, 5, kDhtr, 'B'},
    {"32", false, 32, 10, kDhtr, 'B'},
    {"33", false, 33, 15, kDhtr, 'E'},
    {"34", false, 34, 50, kShtr, 'E'},
    {"35", false, 35, 7, kDhtr, 'E'},
    {"36", false, 36, 0, T | R, 0},
    {"37", false, 37, 15, kDhtr, 'E'},
    {"38", false, 38, 30, kDhtr, 'E'},
    {"39", false, 39, 25, kDhtr, 'E'},
    {"40", false, 40, 30, kDhtr, 'E'},
    {"41", false, 41, 25, kDhtr, 'E'},
    {"42", false, 42, 12, kDhtr, 'E'},
    {"43", false, 43, 30, kDhtr, 'E'},
    {"44", false, 44, 25, kDhtr, 'E'},
    {"10.1", false, 101, 30, D | H, 'E'},
    {"15", false, 15, 0, kShtr, 'E'},
    {"12", false, 12, 100, kDhtr, 'E'},
    {"B4", true, 0, 0, 0, 'L'},
    {"B5", true, 0, 7, D | T | R, 'C'},
    {"10", false, 10, 100, D | T | R, 'E'},
    {"B5", true, 0, 7, D | T | R, 'C'},
    {"45", false, 45, 45, kDhtr, 'E'},
    {"46", false, 46, 30, kDhtr, 'E'},
    {"54", false, 0, 0, 0, 0},
    {"55", false, 0, 0, 0, 0},
    {"56", false, 0, 0, 0, 0},
    {"43.1", false, 431, 30, kDhtr, 'E'},
    {"43.2", false, 432, 50, kDhtr, 'E'},
    {"47", false, 47, 8, kDhtr, 'E'},
    {"48", false, 48, 15, kDhtr, 'E'},
    {"49", false, 49, 8, kDhtr, 'E'},
};

}  // namespace

const CcaClassInfo* CcaClassOf(int32_t code) {
  return code >= 0 && code < kCcaClassCodes ? &kClasses[code] : nullptr;
}

// A rate of 0 does not tell an unknown code from a known one, since codes such as 14 have rate 0
// in the table.
int32_t CcaClassRate(int32_t code) {
  const CcaClassInfo* c = CcaClassOf(code);
  return c ? c->rate : 0;
}

uint32_t CcaClassFlags(int32_t code) {
  const CcaClassInfo* c = CcaClassOf(code);
  return c ? c->flags : 0;
}

char CcaClassGroup(int32_t code) {
  const CcaClassInfo* c = CcaClassOf(code);
  return c ? c->group : 0;
}

// Codes 48 and 49 also give 0, and the schedule leaves the number field unwritten for them.
int32_t CcaClassNumber(int32_t code) {
  const CcaClassInfo* c = CcaClassOf(code);
  return c ? c->number : 0;
}
