// Non-residents and part-year residents: world income, the 90% tests, the
// credit limits, non-resident benefit income and form NR5.
#pragma once

#include <cstdint>

// The world income statement (page S71): lines 167 and 169.  Bit 1 of
// flags writes the page, bits 1, 4 or 8 the two line fields.
void CalcWorldIncome(int32_t flags);

// The 90% test of a non-resident on net income over world income: marks
// the outcome in ResidencyFlags (world income test) or limits the federal
// credits to the lowest rate times the benefit income; bit 1 writes page
// S72.
void CalcNonResCreditLimit(int32_t flags);

// The same test on net income for a province's credits: with flags 0 and a
// province of 2 to 12 or 18 that the test limits, *credits receives the
// limited credits (left alone otherwise).  Bit 1 writes page SF9; page S39
// follows.
void CalcProvNonResCreditLimit(int32_t province, int64_t* credits, int32_t flags);

// The 90% test of a part-year resident on the income of the period of
// residence; when met the credits are no longer prorated.  Bit 1 writes
// page SG7 (federal) or AA8 (Quebec).
void TestNinetyPercentRule(int32_t flags);

// The Canadian benefit income of a non-resident taxed on it: income != 0
// totals the items and the withholding, adjust != 0 the adjustment of
// federal tax when net world income was taxed; results are stored only
// with flags 0; bit 1 writes page SB6.
void CalcNonResBenefitIncome(int32_t flags, int32_t income, int32_t adjust);

// Form NR5 of the year after the tax year (page S35).
void WriteNR5Form();
