// The routines of the calculation and its forms that the client data calls
// while it loads and resets a person (clientdata/loadhooks.h).
#include "clientdata/loadhooks.h"

#include "calc/familyclaims.h"
#include "calc/rounds.h"
#include "calc/sectionroutines.h"
#include "investments/capgains.h"
#include "investments/history.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/foreignincome.h"
#include "statements/cca/ccaclasslist.h"

namespace {

constexpr int32_t kChildCareSection = 23;

// Each section instance of the stream to its routine; the child care
// section only in the first round.
void CallSectionRoutine(int32_t section, bool first) {
  switch (section) {
    case 11: LoadTuitionTransferSect(); break;
    case 14: LoadInfirmitySect(); break;
    case kChildCareSection:
      if (first) LoadChildCareSect();
      break;
    case 25: SetupCapGains(); break;
    case 28: LoadRentPropTaxSect(); break;
    case 36: LoadCapGainDedSect(); break;
    case 40: StoreCapGainSummary(); break;
    case 46: LoadNonCapLossSect(); break;
    case 51: LoadStatusChangeSect(); break;
    case 52: LoadItcSect(); break;
    case 53: LoadItcCarryBackSect(); break;
    case 58: LoadItcCarryFwdSect(); break;
    case 66: LoadLossCarryBackSect(); break;
    case 76: LoadCreditCarryFwdSect(); break;
    case 78: LoadInstalmentsSect(); break;
    case 79: LoadNonResidentSect(); break;
    case 88: LoadSaskPensionSect(); break;
    case 99: LoadCustomSchedule(); break;
    case 133: LoadNetCapLossSect(); break;
    case 134: LoadForeignBusCreditCF(); break;
    case 142: LoadAddDeductionSect(); break;
    case 148: LoadClaimTransferSect(); break;
    case 149: LoadOptimiserSect(); break;
    case 186: LoadCopyrightAveragingSect(); break;
    default: break;
  }
}

}  // namespace

CalcLoadHookTable CalcLoadHooks = {
    CallSectionRoutine,
    LoadRepaidAmount,
    LoadIndianExemptIncome,
    LoadFirstYearField,
    ShareCoupleIdentification,
    FreeForeignCountryBlocks,
    FreeCcaClasses,
    ResetFamilyMemberValues,
    SelectHistBuffer,
    AddHistRecord,
    AddHistInt,
    AddHistAmountInt,
    AddHistGroup,
    AddHistSubGroup,
};
