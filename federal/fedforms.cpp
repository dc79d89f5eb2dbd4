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
void CalcRespAipTax(int32_t, int32_t) {}

// PLACEHOLDER of the investment tax credit (see the header).
void CalcInvestmentTaxCredit(uint32_t) {}
void CalcITCClaim() {}
void CalcRefundableITC(uint32_t) {}

