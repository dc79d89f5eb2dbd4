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
void CalcFedLine254(int32_t) {}
void CalcQppContributions(int32_t) {}
void CalcRespAipTax(int32_t, int32_t) {}
void CalcRrspDeduction(int32_t, int32_t) {}
void outChildCare() {}
void outDependants() {}
void outFamilySummary() {}
void outFedITC() {}
void outFedLineDetails() {}
void outFedMinTax() {}
void outFedS51(int32_t) {}
void outFedS93S94(int32_t) {}
void outForeignProperty(int32_t) {}
void outOasReturn(int32_t) {}
void outPlanSummary() {}
void outRetroLumpSum(int32_t) {}
void outSlipList() {}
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

// PLACEHOLDER of the federal credit calculations (see the header).
int64_t CalcDisabilityAmount(int32_t) {
  return YearParams.DisabilityBaseAmount + YearParams.DisabilitySupplementMax;
}
bool IsMedicalSupplementEligible() { return false; }
int64_t CalcPoliticalCredit(int32_t, int32_t) { return 0; }
void CalcFedLine414(int64_t, int32_t) {}

// PLACEHOLDER of the federal line-detail statement (see the header).
void BeginFedLinePage(int32_t line) {
  const bool detailLine = (line >= 100 && line <= 499) || line == 3181 || line == 3182;
  if (!detailLine) return;
  if (std::strncmp(CurrentPageCode(), "S45", 3) == 0) return;
  BeginPage("S45", 0, 0);
}

// PLACEHOLDER of the net investment loss, net capital losses and loss
// carry-back forms (see the header).
void outFedS34S67(int32_t) {}
void CalcMinTaxForm(int32_t, int32_t) {}
void CalcLossCarryBack(int32_t) {}
// PLACEHOLDER of the capital gains, minimum tax and pension income lines
// (see the header).
void CalcTaxableCapGains() {}
void outFedLine314Details(int32_t) {}

// PLACEHOLDER of the slip listing and pension income amount forms (see the
// header): the offsetting is complete.
void OffsetAmounts(int64_t* a, int64_t* b) {
  if (!a || !b) return;
  const int64_t floorA = FloorAtZero(*a);
  const int64_t floorB = FloorAtZero(*b);
  const int64_t both = floorA < floorB ? floorA : floorB;
  *a = FloorAtZero(*a - both);
  *b = FloorAtZero(*b - both);
}

// PLACEHOLDER of the dependants page (see the header).
int64_t outSupportedPerson(int32_t) { return 0; }

// PLACEHOLDER of the investment tax credit (see the header).
void CalcInvestmentTaxCredit(uint32_t) {}
void CalcITCClaim() {}
void CalcRefundableITC(uint32_t) {}

// PLACEHOLDER of the direct deposit page (see the header).
void outFedDirectDeposit(uint32_t) {}

// PLACEHOLDER of the higher-income spouse test (see the header).
bool IsHigherIncomeSpouse() { return CurResults[kLine236NetIncome] >= OtherResults[kLine236NetIncome]; }

// PLACEHOLDER of the federal credit calculations (see the header).
int64_t CalcDependantDisability(int32_t member, int32_t) {
  if (MemberBlocks == nullptr || member < 0 || member >= MemberCount) return 0;
  const MemberBlock& b = MemberBlocks[member];
  if (b.FedDisabilityFlag == 0) return 0;
  const YearParameters& y = YearParams;
  const int64_t supplement =
      b.AgeYears <= 18 ? PositiveDiff(y.DisabilitySupplementMax, PositiveDiff(b.FedChildCareTotal, y.DisabilityCareThreshold))
                       : 0;
  const int64_t amount = y.DisabilityBaseAmount + supplement;
  const int64_t room = PositiveDiff(b.OwnFedCreditAmounts + amount, b.TaxableIncome);
  if (b.AgeYears < 18) return MinAmount(3, amount, room, y.DisabilityBaseAmount + y.DisabilitySupplementMax);
  return MinAmount(2, y.DisabilityBaseAmount, room);
}

// PLACEHOLDER of the child benefit estimates (see the header).
void outBenefitEstimates() {}

// PLACEHOLDER of the medical expense supplement (see the header).
int64_t CalcMedicalSupplement(int32_t, int64_t, uint32_t) { return 0; }
