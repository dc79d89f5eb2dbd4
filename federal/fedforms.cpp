#include "federal/fedforms.h"

#include <cstring>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "engine/memberblock.h"
#include "engine/requestloop.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

// PLACEHOLDER of the federal return forms (see the header).
void CalcDonations(int32_t) {}
void CalcRespAipTax(int32_t, int32_t) {}
void outChildCare() {}
void outDependants() {}
void outFamilySummary() {}
void outPlanSummary() {}

// PLACEHOLDER of the net investment loss, net capital losses and loss
// carry-back forms (see the header).
void CalcLossCarryBack(int32_t) {}
// PLACEHOLDER of the dependants page (see the header).
int64_t outSupportedPerson(int32_t) { return 0; }

// PLACEHOLDER of the investment tax credit (see the header).
void CalcInvestmentTaxCredit(uint32_t) {}
void CalcITCClaim() {}
void CalcRefundableITC(uint32_t) {}

// PLACEHOLDER of the direct deposit page (see the header).
void outFedDirectDeposit(uint32_t) {}

// PLACEHOLDER of the child benefit estimates (see the header).
void outBenefitEstimates() {}
