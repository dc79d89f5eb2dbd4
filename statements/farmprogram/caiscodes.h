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

// Masks of FindCodeFlags: any list, the commodity items, the deferred
// income list.
inline constexpr int32_t kCaisAnyList = -1;
inline constexpr int32_t kCaisCommodityList = 1;
inline constexpr int32_t kCaisDeferredList = 2;

// Whether code is in set (count codes, sorted by code) with a flag of mask:
// present, and mask -1 or a bit in common with the code's flags.
bool FindCodeFlags(int32_t code, const CaisCode* set, size_t count, int32_t mask);

// The five sets, each sorted by code.
// Farm locations (choice list 365).
extern const CaisCode* const CaisLocationCodes;
extern const size_t CaisLocationCodeCount;
// Crop and livestock inventories of kind A (choice list 371).
extern const CaisCode* const CaisInventoryCodesA;
extern const size_t CaisInventoryCodeCountA;
// Crop and livestock inventories of kind B (choice list 372).
extern const CaisCode* const CaisInventoryCodesB;
extern const size_t CaisInventoryCodeCountB;
// Commodity items and deferred income (choice list 181): the program-only
// codes carry every flag but bit 0, so the commodity items refuse them.
extern const CaisCode* const CaisProgramCodes;
extern const size_t CaisProgramCodeCount;
// Purchased inputs and accounts payable (choice list 374).
extern const CaisCode* const CaisInputCodes;
extern const size_t CaisInputCodeCount;
