// What the foreign tax credit forms (T626, T2209, T2036, TP-772) share:
// proportions of amounts, the foreign income entries read again, the
// non-business tax and income of a country block and the user's amounts.
// Only the foreign tax credit files include it.
#pragma once

#include <cstdint>

#include "specialforms/foreignblocks.h"

namespace foreigncredit {

// Foreign income entries (section 26) and their fields read here.
inline constexpr int32_t kForeignIncomeSection = 26;
inline constexpr uint16_t kFieldCountry = 12459;      // Country.fi
inline constexpr uint16_t kFieldIncomeKind = 17010;   // Foreign-Inc
inline constexpr uint16_t kFieldTaxPaid = 13843;      // Tax-Paid
inline constexpr uint16_t kFieldExchange = 13845;     // Exchange.fi
inline constexpr uint16_t kFieldForeignOV = 14137;    // Foreign-OV, by code
inline constexpr int32_t kForeignOVT626Credit = 10;   // Foreign-OV code fixing the T626 credit

// Province codes the forms test.
inline constexpr uint32_t kProvinceQuebec = 1;
inline constexpr uint32_t kProvinceOutside = 13;

// The current person's slot (0 or 1).
int32_t Slot();

// The province of residence code of the current person.
uint32_t ProvinceOfResidence();

// trunc(value) toward zero as cents: NaN gives 0 and a value beyond the
// saturated amount is held at it, so that no conversion overflows.
int64_t TruncCents(double value);

// trunc(part / whole x base): the share of base that part is of whole,
// truncated toward zero (0 when whole is 0).  A tiny whole saturates, it
// never overflows.
int64_t Proportion(int64_t part, int64_t whole, int64_t base);

// The value in use of the round carry entry of block index (the
// non-business tax deducted from income).
int64_t CarriedDeduction(int32_t slot, int32_t index);

// The foreign tax paid on employment income (kind 4) of the person's
// foreign income entries of block index, each at its own rate.  An entry
// maps to its block as when it was read: no country, or a country outside
// 1 to 13, is the first block.
int64_t EntryEmploymentTax(int32_t slot, int32_t index);

// The non-business tax paid that the federal and provincial credits start
// from: the creditable non-business tax less what was deducted from
// income, and the employment tax of the entries less the share the
// overseas employment credit covers (taken once for the block).
int64_t NonBusinessTaxPaid(int32_t slot, int32_t index, const ForeignCountryBlock& b);

// The net foreign non-business income of the block (never below 0); the
// employment income is what the overseas credit left when the block
// claims it.
int64_t NonBusinessIncome(const ForeignCountryBlock& b);

// The amount of the Foreign-OV entry that fixes the T626 credit of block
// index (the last one read wins); false when there is none.
bool FixedT626Amount(int32_t slot, int32_t index, int64_t* amount);

// The amount of a person-level user entry (found anywhere in the current
// person's data); false, and *amount untouched, when there is none.
bool UserAmount(uint16_t code, int64_t* amount);

// Writes field 65001 with caption (a format holding one %s) and the label,
// when the label is not empty.
void PutCaption(const char* caption, const char* label);

}  // namespace foreigncredit
