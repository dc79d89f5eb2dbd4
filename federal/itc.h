// The federal investment tax credit of an individual: the year's credits
// and recaptures from the qualifying expenditures (form 19000 lines 6710 to
// 6717), the credit claimed on T1 line 412, and the refundable credit of
// T1 line 454 with the balance carried forward.
#pragma once

#include <cstdint>

// Computes the credits of the year, the total available, the tax limit and
// the recaptures (result 680), then the claim (CalcITCClaim).  flags 0
// computes; bit 0 also writes page "S48"; any nonzero flags also write the
// form lines.
void CalcInvestmentTaxCredit(uint32_t flags);
// T1 line 412: the credit claimed within the tax limit.
void CalcITCClaim();
// The refundable parts (form lines 6720 to 6722), T1 line 454 and the
// balance carried forward.  flags bit 0 writes page "S49"; any nonzero
// flags also write the form lines.
void CalcRefundableITC(uint32_t flags);
