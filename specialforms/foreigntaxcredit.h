// Foreign tax credits: the overseas employment credit (T626), the federal
// foreign tax credit (T2209) and the provincial and Quebec credits (T2036,
// TP-772).  They run in that order on the current person's foreign-country
// blocks: T626 takes its share of each country's employment tax, T2209
// credits what is left against the basic federal tax, and the province of
// residence credits what the federal credit left.  Pages are written only
// in the last pass.
#pragma once

#include <cstdint>

// ---- T626: overseas employment tax credit ----

// The overseas employment credit of block index (0 to 12) of the current
// person: adds it to T1 line 426 and leaves the employment tax it does not
// cover for T2209.  Nothing for a missing block, a block that does not
// claim T626, or a bankrupt person of kind 3.
void CalcT626(int32_t block);

// T1 line 426: the overseas employment tax credit of all the current
// person's blocks, or the user's OverseaCrOV amount.
void CalcOverseasCredits();

// ---- T2209: federal foreign tax credit ----

// Groups of income kinds, one bit each.
inline constexpr uint32_t kMaskPension = 0x01;      // kind 3
inline constexpr uint32_t kMaskKind12 = 0x02;       // kind 12
inline constexpr uint32_t kMaskKind2 = 0x04;        // kind 2
inline constexpr uint32_t kMaskOther = 0x08;        // kinds 7 and 13
inline constexpr uint32_t kMaskRental = 0x10;       // kind 6
inline constexpr uint32_t kMaskCapGain = 0x20;      // kind 5
inline constexpr uint32_t kMaskEmployment = 0x40;   // kind 4
inline constexpr uint32_t kMaskBusiness = 0x80;     // kinds 1, 8, 9, 10, 11
inline constexpr uint32_t kMaskNonBusiness = 0x7F;

// What SumForeignTaxByKind and GetForeignIncomeByKind give.
inline constexpr int32_t kWhatLimit = 1;        // the treaty limit / the creditable tax
inline constexpr int32_t kWhatSecondLimit = 2;  // the second limit / the excess tax
inline constexpr int32_t kWhatUncredited = 3;   // tax paid less creditable and excess
inline constexpr int32_t kWhatPaid = 4;         // the income / the tax paid
inline constexpr int32_t kWhatNet = 5;          // the net income

// True when income kind (1 to 13) belongs to a group of mask.
bool KindMatchesMask(int32_t kind, uint32_t mask);

// Over the groups of maskSet of block index of the current person: the tax
// paid (kWhatPaid), the creditable tax (kWhatLimit: for pensions and kinds
// 12 and 2 the tax up to the treaty limit, the others in full), the excess
// tax deducted from income (kWhatSecondLimit, when the set holds kinds 12
// or 2) or the tax left over (kWhatUncredited).  0 for a missing block.
int64_t SumForeignTaxByKind(int32_t block, uint32_t maskSet, int32_t what);

// For one group of block index: the income (kWhatPaid), the net income
// (kWhatNet, less its reductions, floored at 0), the treaty limit
// (kWhatLimit) or the second limit (kWhatSecondLimit).  0 for a missing
// block.
int64_t GetForeignIncomeByKind(int32_t block, uint32_t mask, int32_t what);

// The T2209 calculation of block index of the current person: its
// non-business and business credits, added to the federal credit; flags
// not 0 write its pages in the last pass.
void CalcT2209(int32_t block, int32_t flags);

// The federal foreign tax credit of the current person (schedule 1 line
// 405) over the 13 blocks, with T1 lines 431 and 433.  The caller sets the
// tax left for the credit to T1 line 429 first.  print not 0 writes the
// pages in the last pass.
void CalcFedForeignTaxCredit(int32_t print);

// ---- T2036 and TP-772: provincial and Quebec foreign tax credits ----

// The provincial (for a Quebec resident, the Quebec) foreign tax credit of
// the current person on provincialTax, also left in result 75; bit 0 of
// flags writes the provincial form's page.  The user's ForTaxCrOVP replaces
// it; a person of province code 13 gets none.
int64_t CalcProvForeignTaxCredit(int64_t provincialTax, uint32_t flags);

// One block each; both add their credits to the provincial credit.
void CalcT2036(int64_t provincialTax, int32_t block, uint32_t flags);
void CalcTP772(int32_t block);
