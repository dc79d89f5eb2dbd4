// The Alberta tax form (pages P10 and P37, and SE6 in the
// multi-jurisdiction layout), the Alberta royalty tax rebate (form 19300,
// page S31) and the Alberta stock savings plan credit (page S29).
#pragma once

#include <cstdint>

// The Alberta tax of the current person into *result: the flat rate on
// taxable income, the Alberta credits, split income, the dividend,
// overseas employment and minimum tax carry-over credits, the additional
// tax for minimum tax purposes, the proration of a multi-jurisdiction
// person (share), the foreign tax credit, the political contribution
// credit and the royalty rebate.  Flags 0 calculate; 0x001 print; 0x400
// the multi-jurisdiction layout; 0x004 and 0x008 the other channels.
void CalcAlbertaTax(int64_t* result, double share, uint32_t flags);

// The royalty tax rebate against albertaTax (form 19300): the rebate used.
// Sets the rebate used and the amount carried forward; flags 0x001 or
// 0x400 write page S31, 0x008 line 5312.
int64_t AlbertaRoyaltyCredit(int64_t albertaTax, uint32_t flags);

// The stock savings plan credit carried forward used against albertaTax;
// sets the credit used and the amount left; flags 0x001 write page S29.
void AlbertaSavingsCredit(int64_t albertaTax, uint32_t flags);
