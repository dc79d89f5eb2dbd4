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

// Whether code is in set (count codes) with a flag of mask.
//
// PLACEHOLDER of the program code sets: no code is found.
bool FindCodeFlags(int32_t code, const CaisCode* set, size_t count, int32_t mask);
