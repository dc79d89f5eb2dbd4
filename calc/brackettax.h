// Graduated tax by brackets: the one table-driven routine family behind the
// federal tax on taxable income, the Quebec tax (TP-1 line 401) and the tax
// of every other province and territory.  The tables are tax-year
// parameters (YearParams.BracketTables), one row per jurisdiction: 0 federal,
// otherwise the province code.  Rows without a table (Alberta, whose single
// rate has its own form, and codes 13 to 17) are all zero and give no tax.
#pragma once

#include <cstdint>

// Flags of CalcBracketTax and CalcBracketTaxTotal that write the bracket
// chart on the page the caller has begun (the print flag, and the flag of
// the web and e-file outputs).
inline constexpr uint32_t kBracketChartFlags = 0x401;

// The tax of jurisdiction on income, with the pieces of the bracket chart:
// the lower bound of the income's bracket, the stored tax on that bound, the
// excess over it (not floored), the bracket's rate in whole percent and the
// tax on the excess.  An income equal to a bracket's upper bound stays in
// that bracket; an income of zero or less falls in the first.  With any of
// kBracketChartFlags the chart's four amounts (income, excess, tax on the
// excess, tax) are written, zeros included.
void CalcBracketTax(uint32_t jurisdiction, int64_t income, int64_t* tax, int64_t* lowerBound, int64_t* baseTax,
                    int64_t* excess, int64_t* ratePercent, int64_t* taxOnExcess, uint32_t flags);

// CalcBracketTax for the tax alone (the chart is written under the same
// flags).
void CalcBracketTaxTotal(uint32_t jurisdiction, int64_t income, int64_t* tax, uint32_t flags);

// The lowest, second and top rate of jurisdiction, at which credits and
// surtaxes are computed; all 0.0 for a row without a table or an index
// above 18.
void GetBracketRates(uint32_t jurisdiction, double* lowest, double* second, double* top);

// The income on which jurisdiction's table gives tax (the table run
// backwards, for the federal and Quebec rows).  A tax equal to a bracket's
// base tax starts that bracket; a negative tax gives the negated income.
int64_t CalcIncomeForTax(int64_t tax, uint32_t jurisdiction);
