#include "quebec/queforms.h"

#include <algorithm>
#include <cstdio>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/efile/x12segment.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/stages/quetaxable.h"

// PLACEHOLDER of the Quebec return forms (see the header).
void CalcResidencePeriodDeduction(int32_t, int32_t) {}
void outQueA21A33(int32_t) {}
void outQueA35(int32_t) {}
void outQueA39(int32_t) {}
void outQueA40(int32_t) {}
void outQueA52(int32_t) {}
void outQueA68(int32_t) {}
void outQueAB0AB1(uint32_t) {}
void outQueLineDetails() {}
void outQueReturnDetail(uint32_t) {}



#include "person/personslots.h"



#include <cstring>

#include "output/pagewriter.h"

// PLACEHOLDER of the Quebec line-detail pages (see the header).
void BeginQueLinePage(int32_t line) {
  const char* page = nullptr;
  if (line == 22 || line == 56 || line == 561 || line == 3029)
    page = "AA3";
  else if ((line >= 90 && line <= 499) || line == 99080)
    page = "A54";
  if (page == nullptr) return;
  if (std::strncmp(CurrentPageCode(), page, 3) == 0) return;
  BeginPage(page, 0, 0);
}

// PLACEHOLDER of the Quebec capital gains form (see the header).
void CalcQueTaxableCapGains() {
  CurResults[kQueLine139] = std::max<int64_t>(CurResults[kQueForm27000Line98], 0);
  GetLineOverride(kFormTP1, 139, &CurResults[kQueLine139]);
}

// PLACEHOLDER of the Quebec business income lines (see the header).
void CalcQueBusinessIncome(uint32_t flags) {
  if (flags != 0) return;
  const int64_t* r = CurResults;
  int64_t total = r[kQueForm32000Line23BusinessIncome] + r[kQueForm32000Line24BusinessIncome] +
                  r[kQueForm32000Line25BusinessIncome] + r[kQueForm32000Line26BusinessIncome] +
                  r[kQueForm32000Line28FootnoteCodeAmounts] + r[kQueForm32000Line29LimitedPartnershipIncome];
  GetLineOverride(kFormTP1, 164, &total);
  CurResults[kQueLine164BusinessIncomeTotal] = total;
}




// PLACEHOLDER of the Quebec loss carry-back (see the header).
void outQueA50A51() { ReturnJurisdiction = 1; }

// PLACEHOLDER of the carry-back request (see the header).
void outQueA72() {}


// PLACEHOLDER of the Quebec tax for several jurisdictions (see the header).
double CalcQueMultiJurisTax(uint32_t) { return 1.0; }


// PLACEHOLDER of the Quebec dependant-sharing step (see the header).
int32_t QueDesignatedDependant = -1;
int32_t QueDependantCount = 0;
// PLACEHOLDER of the Quebec dependant-sharing step (see the header).
int32_t QueChildCount = 0;
int32_t QueSharesGiven = 0;
