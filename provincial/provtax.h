// The provincial and territorial tax of the federal return: the dispatch
// that divides the person's income and basic federal tax among the
// jurisdictions (form T2203, kept as form 17000) and runs the tax routine of
// every province concerned, and the steps those routines share.
#pragma once

#include <cstdint>

// The form base of the multi-jurisdiction form (T2203) in line keys.
inline constexpr int32_t kFormMultiJurisdiction = 17000;

// Output flags of the provincial routines.
inline constexpr uint32_t kProvPrint = 0x001;
inline constexpr uint32_t kProvSummary = 0x004;
inline constexpr uint32_t kProvEfile = 0x008;
inline constexpr uint32_t kProvLayout = 0x400;  // multi-jurisdiction layout

// One province's or territory's tax routine, called as (result, share,
// anyOtherJurisdiction, flags); the routines that do not take the byte
// (all but Ontario and Manitoba) ignore it.
using ProvTaxRoutine = void (*)(int64_t* result, double share, uint8_t anyOtherJurisdiction, uint32_t flags);

// The table the dispatch, the residence forms and the forms output share:
// one row per province or territory with a tax routine.
struct ProvinceRoutine {
  int32_t code;           // ProvinceCode
  ProvTaxRoutine tax;
  int resultEntry;        // results entry of the net tax
  uint16_t summaryField;  // field of page SF2
  int32_t formBase;       // line keys of the province's forms
  const char* creditPage; // page of the multi-jurisdiction credits
};
inline constexpr int kProvinceRoutineCount = 12;
extern const ProvinceRoutine kProvinceRoutines[kProvinceRoutineCount];
// The row of code; null when the code has no tax routine.
const ProvinceRoutine* FindProvinceRoutine(int32_t code);

// The provincial and territorial tax of the current person: completes the
// allocation, divides income and basic federal tax among the jurisdictions
// (IncomeShares, FederalTaxShares), sets T1 lines 430, 434, 406 and 440,
// runs the tax routine of every province concerned and, with noTotals 0,
// totals them into T1 line 428 and, on the last pass of a person with
// income in several jurisdictions, writes the multi-jurisdiction pages.
void CalcProvTax(int32_t noTotals);

// ---- Steps the per-province tax routines share ----

// The tax of province on income by its brackets into *tax; with flags
// 0x001 or 0x400 writes field 1 = income and the bracket chart on the open
// page.  Returns the tax.
int64_t CalcProvBracketTax(int32_t province, int64_t income, int64_t* tax, uint32_t flags);

// The two-tier surtax of province on tax: *part1 and *part2; returns their
// sum.  Provinces without a surtax give 0.
int64_t ProvincialSurtax(int64_t tax, int32_t province, int64_t* part1, int64_t* part2);

// The provincial tax on split income of a person under 18 at the
// province's top rate into *out (0 for anyone else); flags 0x001 writes page
// S88.
void ProvSplitIncomeTax(int64_t* out, int32_t province, uint32_t flags);

// The provincial tax made at least the tax on split income less its
// dividend and foreign tax credits: *out = the larger of regularTax and
// that amount; flags 0x001 writes its fields on page S88, 0x008 one
// Newfoundland and Labrador e-file field.
void ProvSplitIncomeMinimum(int64_t* out, int32_t province, int64_t splitTax, int64_t foreignCredit,
                            int64_t regularTax, uint32_t flags);
