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
void outQueA01A02(int32_t) {}
void outQueA05A06(int32_t) {}
void outQueA08(int32_t) {}
void outQueA09A10(int32_t) {}
void outQueA21A33(int32_t) {}
void outQueA35(int32_t) {}
void outQueA40(int32_t) {}
void outQueA41A42(int32_t) {}
void outQueLineDetails() {}
void outQueResidency(uint32_t) {}
void outQueReturnDetail(uint32_t) {}

// PLACEHOLDER of the name filter (see the header).
void FilterNameChars(char* out, int32_t maxLength, const char* text) {
  constexpr size_t kTaken = 39;
  if (!out) return;
  out[0] = 0;
  if (!text || maxLength <= 0) return;
  const size_t longest = std::min(static_cast<size_t>(maxLength), kTaken);
  char copy[kTaken + 1];
  std::snprintf(copy, sizeof copy, "%s", text);
  BlankSpecialChars(copy, "'./&-", 1);
  size_t n = 0;
  for (const char* c = copy; *c && n < longest; ++c)
    if (*c != ' ') out[n++] = *c;
  out[n] = 0;
}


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



// PLACEHOLDER of page A18 (see the header).
void outQueA18(uint32_t) {
  if (!QueA18Computes()) return;
  if (CurrentRecord().IdNumbers[kIdValueIndian] != 0) {
    CurResults[kQueLine293DeductionExemptIncome] = QueExemptIncomeAmount();
  }
  GetLineOverride(kFormTP1, 293, &CurResults[kQueLine293DeductionExemptIncome]);
}



// PLACEHOLDER of the Quebec tax for several jurisdictions (see the header).
double CalcQueMultiJurisTax(uint32_t) { return 1.0; }

// PLACEHOLDER of the woodlot property tax (see the header).
void CalcWoodlotPropertyTax(int32_t) {}

// PLACEHOLDER of the drug-insurance premium (see the header).
void outQueDrugInsurance(uint32_t) {}
// PLACEHOLDER of the Quebec dependant-sharing step (see the header).
int32_t QueDesignatedDependant = -1;
int32_t QueDependantCount = 0;
// PLACEHOLDER of the Quebec dependant-sharing step (see the header).
int32_t QueWorkPremiumChild = -1;
