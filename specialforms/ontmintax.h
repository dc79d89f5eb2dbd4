// The Ontario minimum tax carry-over: the part of the minimum tax of earlier
// years that a person deducts from this year's Ontario tax (Ontario lines
// 6152 to 6154), on pages SA9, SA6 and S37.
#pragma once

#include <cstdint>

// Flags of CalcMinTaxCarryforward.
inline constexpr int32_t kOntMinTaxPrint = 0x1;     // write the pages
inline constexpr int32_t kOntMinTaxSkipA = 0x4;     // nothing is done
inline constexpr int32_t kOntMinTaxElectronic = 0x8;  // the electronic pass: nothing is done

// Computes the carry-over of the current person into OntarioMinTaxCarryOver
// (kResOntarioMinTaxCarryOver); a person neither living in Ontario nor with
// a share of income taxed by Ontario is left alone.
void CalcMinTaxCarryforward(int32_t flags);
