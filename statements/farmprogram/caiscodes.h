// The code sets of the farming income stabilization program statements:
// which coded entries each section admits.
#pragma once

#include <cstddef>
#include <cstdint>

// One code of a set and its flags (a mask of the lists it belongs to).
struct CaisCode {
  int32_t code;
  int32_t flags;
};

// Whether code is in set (count codes, sorted by code) and mask is -1 or
// shares a bit with the code's flags.
bool FindCodeFlags(int32_t code, const CaisCode* set, size_t count, int32_t mask);

// The commodity, program payment and deferred income codes (choice list
// 181), sorted by code: mask 1 accepts the commodity items, mask 2 every code.
extern const CaisCode CaisProgramCodes[];
extern const size_t CaisProgramCodesCount;
