// The foreign-country blocks of a person slot, owned by the special forms.
#pragma once

#include <cstdint>

// Clears the 13 foreign-country block pointers of the slot, releasing the
// blocks first when release is set.
//
// PLACEHOLDER of the special forms: the blocks are released with FreeBlock;
// nothing allocates them yet.
void FreeForeignCountryBlocks(int32_t slot, bool release);

// Settles the amount of each foreign-country block of the current person
// into its entry of the round carry table.
//
// PLACEHOLDER of the special forms: no block exists yet, nothing to settle.
void SettleForeignBlockAmounts();

// ---- Foreign amounts of slips ----
// The block index of a country number (1 to 13 give 0 to 12, any other
// number 0), with the block created and labelled by the country's text.
//
// PLACEHOLDER of the foreign-country blocks: the index is given; no block is
// created yet.
void GetForeignCountryBlock(int32_t* index, int32_t country, const char* countryText);
// Adds one slip amount (field 13905 Foreign-Inc., 13907 Foreign-Tax. or
// 13920 For-Treaty.) of income kind to block index of the current person;
// noLines 1 leaves the return lines alone.  Returns the amount, 0 when the
// person has no such block.
//
// PLACEHOLDER of the foreign amounts of slips: no block exists yet, so
// nothing is added and the result is 0.
int64_t AddSlipForeignAmount(int32_t index, uint16_t field, int64_t amount, int32_t incomeKind, int32_t noLines,
                             float share);
// Splits the foreign tax of the loaded slip of person (the slot whose
// record holds it) at share into its creditable and excess parts in block
// index of the current person.
//
// PLACEHOLDER of the foreign amounts of slips: nothing is split yet.
void SplitSlipForeignTax(int32_t index, double share, int32_t person);

// True when foreign-country block index (0 to 12) of person slot holds a
// non-zero amount.
//
// PLACEHOLDER of the foreign-country blocks: no block exists yet, so none
// holds an amount.
bool ForeignCountryBlockHasAmount(int32_t slot, int32_t index);

// Adds carrying charges a partnership slip gives for its foreign income
// (Carry-Charge code 2) to the carrying charges of block index of the
// current person, for return jurisdiction (0 federal, 1 Quebec).
//
// PLACEHOLDER of the foreign-country blocks: no block exists yet, so
// nothing is added.
void AddForeignBlockCarryingCharges(int32_t index, int32_t jurisdiction, int64_t amount);

// The federal and Quebec remainders (each max(amount - amount credited, 0))
// that foreign-country block index (0 to 12) of person slot keeps; false,
// and both 0, when the block does not exist.
//
// PLACEHOLDER of the foreign-country blocks: no block exists yet.
bool ForeignCountryBlockRemainders(int32_t slot, int32_t index, int64_t* federal, int64_t* quebec);

// The two investment amounts of each foreign-country block of the current
// person that exists, added up (form 34000 line 16).
//
// PLACEHOLDER of the foreign-country blocks: no block exists yet, so the
// sum is 0.
int64_t SumForeignBlockInvestAmounts();
