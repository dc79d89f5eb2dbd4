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
#include "provincial/provworksheet.h"
#include "provincial/provinces/newbrunswick.h"
#include "provincial/provinces/newfoundland.h"
#include "provincial/provinces/novascotia.h"
#include "provincial/provinces/princeedward.h"

// The British Columbia mining exploration tax credit of the current person
// (form 19000 lines 6880 to 6884, page P41): the credit used; flags 0x001
// print page P41, 0x00d write the lines, 0x020 the next-year history.
//
// PLACEHOLDER of the British Columbia mining exploration credit: computes
// and writes nothing, 0.
int64_t CalcMiningCreditProv10(int32_t flags);

// The current person's total amount allocated among the jurisdictions on
// the federal return.
int64_t FederalAllocatedTotal();

// The tax routine of each province and territory other than Quebec:
// (result, share of the income, flags), Ontario and Manitoba with the byte
// that tells that the person has income in another jurisdiction; flags 0
// calculates the net tax into *result.
//
// PLACEHOLDER of the per-province tax routines: compute and write nothing.
void CalcManitobaTax(int64_t* result, double share, uint8_t anyOtherJurisdiction, uint32_t flags);
void CalcSaskatchewanTax(int64_t* result, double share, uint32_t flags);
void CalcAlbertaTax(int64_t* result, double share, uint32_t flags);
void CalcBritishColumbiaTax(int64_t* result, double share, uint32_t flags);
void CalcYukonTax(int64_t* result, double share, uint32_t flags);
void CalcNwtTax(int64_t* result, double share, uint32_t flags);
void CalcNunavutTax(int64_t* result, double share, uint32_t flags);

// The credit forms of the residence provinces (T1 line 479, results 242);
// flags 0 calculates, the output flags write.
//
// PLACEHOLDER of the provincial credit forms: compute and write nothing.
void CalcManitobaCreditForm(uint32_t flags);
void CalcBritishColumbiaCreditForm(uint32_t flags);
void CalcYukonCredits(uint32_t flags);
void CalcNwtCredits(uint32_t flags);
void CalcNunavutCredits(uint32_t flags);
