// The partnership and tax-shelter slip statement and the tax-shelter
// identifications.
#pragma once

#include <cstdint>

// person: the person slot.
//
// PLACEHOLDER of the partnership slip statement: writes nothing.
void WritePartnershipSlipsFed(int32_t person);
void WritePartnershipSlipsQc(int32_t person);

// The total of the amounts distributed by the person's partnership slips,
// by the federal rules, without writing.
//
// PLACEHOLDER of the partnership slip statement: 0.
int64_t SumPartnershipSlipAmounts();

// Writes the tax-shelter entries gathered from person's slips (groups 5003
// and 5004, two texts each).
//
// PLACEHOLDER of the tax-shelter list: writes nothing.
void WriteTaxShelterIds(int32_t person);
