// The Quebec tax of a person whose income is allocated among several
// jurisdictions or who was not a full-year Quebec resident: taxable income
// (result 1642), its Quebec part (1648), the Quebec tax after credits (673,
// negative: a share the spouse may use), the same after the spouse's share
// (1655) and, in the final pass, the Quebec tax of a person not resident in
// Quebec (257) with pages A43/A45/A46 and A63/A84/A85.
#pragma once

#include <cstdint>

// flags 1: the final pass (result 257 and the pages, from the Quebec
// return's allocated total); 0: the other results only (from the federal
// allocated total).  Returns the Quebec ratio (Quebec taxable income over
// taxable income, 0.0 without taxable income).
double CalcQueMultiJurisTax(uint32_t flags);
