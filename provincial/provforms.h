// The provincial and territorial forms that the output phase calls.  The
// values the provincial calculation keeps for it are in the person record
// (QuebecAbatementAmount, MultiJurisFlag) and its key area
// (clientdata/personkey.h).
#pragma once

#include <cstdint>

#include "provincial/provcreditlines.h"
#include "provincial/provcredits.h"
#include "provincial/provtransfer.h"
#include "provincial/provtuition.h"
#include "provincial/provformsout.h"
#include "provincial/provtax.h"
#include "provincial/lsvc.h"
#include "provincial/ontario/ontariocredit.h"
#include "provincial/ontario/ontariotax.h"
#include "provincial/provinces/britishcolumbia.h"
#include "provincial/provinces/manitoba.h"
#include "provincial/provworksheet.h"
#include "provincial/provinces/alberta.h"
#include "provincial/provinces/yukon.h"
#include "provincial/provinces/nwt.h"
#include "provincial/provinces/nunavut.h"

// The current person's total amount allocated among the jurisdictions on
// the federal return.
int64_t FederalAllocatedTotal();

// The tax routine of each province and territory other than Quebec:
// (result, share of the income, flags), Ontario and Manitoba with the byte
// that tells that the person has income in another jurisdiction; flags 0
// calculates the net tax into *result.
//
// PLACEHOLDER of the per-province tax routines: compute and write nothing.
void CalcNewfoundlandTax(int64_t* result, double share, uint32_t flags);
void CalcPeiTax(int64_t* result, double share, uint32_t flags);
void CalcNovaScotiaTax(int64_t* result, double share, uint32_t flags);
void CalcNewBrunswickTax(int64_t* result, double share, uint32_t flags);
void CalcSaskatchewanTax(int64_t* result, double share, uint32_t flags);

// The credit forms of the residence provinces (T1 line 479, results 242);
// flags 0 calculates, the output flags write.
//
// PLACEHOLDER of the provincial credit forms: compute and write nothing.
void CalcNovaScotiaCredits(uint32_t flags);
