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

namespace {

constexpr int32_t kSectionNonResident = 79;
constexpr uint16_t kNonResidentCode = 12174;
constexpr uint16_t kOasReturnCode = 14050;

}  // namespace

// PLACEHOLDER of the federal return forms (see the header).
void CalcDonations(int32_t) {}
void outChildCare() {}
void outDependants() {}
void outFamilySummary() {}
void outFedITC() {}
void outFedMinTax() {}
void outFedS93S94(int32_t) {}
void outForeignProperty(int32_t) {}
void outOasReturn(int32_t) {}
void outPlanSummary() {}
void outRetroLumpSum(int32_t) {}
bool HasForeignProperty() { return false; }
bool HasSection108Flag() { return false; }

bool IsNonResOasReturn() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionNonResident, mode); mode = kSectionNext) {
    int32_t nonResident = 0;
    int32_t oasReturn = 0;
    if (GetField(person, kNonResidentCode, kFieldRestart | kFieldInSection) != 0) nonResident = CurrentField.integer;
    if (GetField(person, kOasReturnCode, kFieldRestart | kFieldInSection) != 0) oasReturn = CurrentField.integer;
    if ((nonResident == 1 || nonResident == 5) && oasReturn == 1) return true;
  }
  return false;
}

// PLACEHOLDER of the net investment loss, net capital losses and loss
// carry-back forms (see the header).
void CalcLossCarryBack(int32_t) {}
// PLACEHOLDER of the dependants page (see the header).
int64_t outSupportedPerson(int32_t) { return 0; }

// PLACEHOLDER of the direct deposit page (see the header).
void outFedDirectDeposit(uint32_t) {}

// PLACEHOLDER of the child benefit estimates (see the header).
void outBenefitEstimates() {}
