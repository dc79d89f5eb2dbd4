// The provincial worksheet page of each province and territory other than
// Quebec (pages P51 to P62), its driver, and the calculations it shows that
// the provincial forms also call: the political contribution credit rows,
// the Northwest Territories and Nunavut cost-of-living credits and the
// Ontario health premium.
#pragma once

#include <cstdint>

// Writes the worksheet page of province with the caller's output flags
// (0x001 print, 0x004 and 0x008 the other outputs, 0x400 the
// multi-jurisdiction layout), and starts the province's spouse-transfer
// and tuition schedules.
void OutProvWorksheet(int32_t province, uint32_t flags);

// Opens the worksheet page of province when line is one of the worksheet
// groups, the province has a page and it is not the person's current page.
void BeginProvWorksheetPage(int32_t province, int32_t line);

// Writes the political contribution credit rows of province: flags 0x002
// the header group, 0x400 moves the rows by 900 field numbers, 0x402 the
// rows.
void CalcProvPoliticalCredit(uint32_t flags, int32_t province);

// The cost-of-living credit of the person in slot person (Northwest
// Territories, Nunavut); non-zero flags write the worksheet group.
int64_t CalcNwtCostOfLivingCredit(int32_t person, uint32_t flags);
int64_t CalcNunavutCostOfLivingCredit(int32_t person, uint32_t flags);

// The current person's Ontario health premium; non-zero flags write the
// worksheet group.
int64_t CalcOntarioHealthPremium(uint32_t flags);

// Writes the Northwest Territories credit amounts group (2479).
void OutNwtCreditAmounts();
