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
void outQueA01A02(int32_t) {}
void outQueA05A06(int32_t) {}
void outQueA08(int32_t) {}
void outQueA09A10(int32_t) {}
void outQueA39(int32_t) {}
void outQueA41A42(int32_t) {}
void outQueA52(int32_t) {}
void outQueA68(int32_t) {}
void outQueAB0AB1(uint32_t) {}
void outQueResidency(uint32_t) {}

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

// PLACEHOLDER of page A18 (see the header).
void outQueA18(uint32_t) {
  if (!QueA18Computes()) return;
  if (CurrentRecord().IdNumbers[kIdValueIndian] != 0) {
    CurResults[kQueLine293DeductionExemptIncome] = QueExemptIncomeAmount();
  }
  GetLineOverride(kFormTP1, 293, &CurResults[kQueLine293DeductionExemptIncome]);
}

// PLACEHOLDER of the Quebec loss carry-back (see the header).
void outQueA50A51() { ReturnJurisdiction = 1; }

// PLACEHOLDER of the carry-back request (see the header).
void outQueA72() {}

// PLACEHOLDER of the woodlot property tax (see the header).
void CalcWoodlotPropertyTax(int32_t) {}

// PLACEHOLDER of the drug-insurance premium (see the header).
void outQueDrugInsurance(uint32_t) {}
// PLACEHOLDER of the Quebec dependant-sharing step (see the header).
int32_t QueDesignatedDependant = -1;
int32_t QueDependantCount = 0;
