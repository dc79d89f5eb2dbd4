// The section dispatch of a person: the slip, statement-side, form and entry
// routines of the sections the person has, in a fixed order, and the few
// lines the dispatch computes itself.
#include <algorithm>
#include <cstdint>

#include "calc/calcforms.h"
#include "calc/partnershipslip.h"
#include "calc/resources.h"
#include "calc/rounds.h"
#include "calc/roundsteps.h"
#include "calc/sectionroutines.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/roundforms.h"
#include "investments/capgains.h"
#include "investments/incomeslips.h"
#include "investments/invpages.h"
#include "investments/yearend.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "quebec/quepass.h"
#include "specialforms/sectionforms.h"
#include "statements/statementset.h"

namespace {

// Sections the dispatch looks at.
constexpr int kSectionEmploymentSlips = 1;
constexpr int kSectionInterest = 2;
constexpr int kSectionDiscountedReturn = 12;
constexpr int kSectionNorthernResidents = 44;
constexpr int kSectionMealsLodging = 24;
constexpr int kSectionForeignIncome = 26;
constexpr int kSectionReserves = 40;
constexpr int kSectionIncomeSlips = 92;
constexpr int kSectionEmploymentConditions = 94;
constexpr int kSectionMovingExpenses = 95;
constexpr int kSectionResourcePools = 98;
constexpr int kSectionDonations = 101;
constexpr int kSectionAdjustmentRequest = 103;
constexpr int kSectionAveraging = 111;
constexpr int kSectionNonResidentTrusts = 125;
constexpr int kSectionCapGainsHistory = 132;
constexpr int kSectionInfertility = 153;
constexpr int kSectionStockOptions = 154;

// Section slots and field codes.
constexpr int kSlotSlipKind = 17;     // T-Slip, section 92
constexpr int kSlotCrcdPaid = 31;     // CRCD-Paid, section 92
constexpr int kSlotCrcdCredit = 32;   // CRCD-Credit, section 92
constexpr int kSlotReserveKind = 1;   // Type.res, section 40
constexpr int kSlotReserveYearEnd = 0;  // At-YearEnd, section 40
constexpr int kSlotReserveOpening = 4;  // At-Opening, section 40
constexpr uint16_t kMedSpecific = 14377;
constexpr uint16_t kPovertyOV = 13687;
constexpr uint16_t kCarChargeCF = 14560;

// Option byte of the specific medical amounts.
constexpr int kOptionMedSpecific = 41;
constexpr int32_t kProvinceQuebec = 1;
constexpr uint8_t kResidencyEmigrant = 0x40;
constexpr int32_t kReserveKindCapitalGains = 11;
// The labour-sponsored funds credit of TP-1 line 422 is at most this.
constexpr int64_t kLine422CreditLimit = 1'250'00;
constexpr double kHalf = 0.5;

bool Has(const PersonRecord& p, int section) { return p.sectionCounts[section] != 0; }

// Section-92 slips: the income of each slip; true when a slip of a kind
// that feeds the resource deductions was counted.
bool DispatchIncomeSlips(int32_t slot) {
  bool counted = false;
  bool partnerships = false;
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionIncomeSlips, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotSlipKind];
    switch (kind) {
      case 3:
      case 12:
        SlipIncome(0, 1.0);
        counted = true;
        break;
      case 4:
      case 5:
      case 13:
      case 15:
        CalcPartnershipSlip(1);
        counted = true;
        partnerships = true;
        break;
      default:
        SlipIncome(0, 1.0);
        break;
    }
    ReturnJurisdiction = 0;
  }
  if (partnerships) EndPartnershipSlips();
  return counted;
}

void ForEachEntry(int32_t slot, int section, void (*routine)()) {
  for (int32_t mode = kSectionFirst; GetSection(slot, section, mode); mode = kSectionNext) {
    routine();
    ReturnJurisdiction = 0;
  }
}

// The specific medical and disability-related amounts of field Med-Specific
// by their companion code, each capped by its limits; amounts above the
// cap count in the warning row of the limited amounts.
void LoadMedSpecific(int32_t slot, PersonRecord& p) {
  if (p.inputCounts[kOptionMedSpecific] == 0) return;
  const YearParameters& y = YearParams;
  int64_t* r = p.results;
  const int64_t multiplier = p.status != 0 ? 2 : 1;
  int32_t& limited = p.WarningCounters[kWarnLimitedOneSpecifiedMedicalExpenses];
  for (int32_t mode = kFieldRestart; GetField(slot, kMedSpecific, mode) != 0; mode = kFieldNext) {
    const int64_t a = CurrentField.amount;
    const int64_t b = CurrentField.secondAmount;
    switch (CurrentField.companionChoice) {
      case 1:
        r[kResFedMedicalSpecific1] = p.FedDisability != 0 ? std::min(a, multiplier * y.MedSpecificFedCap) : a;
        r[kResQueSpecificMedicalExpensesMed902] =
            p.QueDisability != 0 ? std::min(b, multiplier * y.MedSpecificQueCap) : b;
        r[kResSpecificMedicalAmountsAboveFed] +=
            std::max<int64_t>(std::min(a, multiplier * y.MedSpecificCap1) - r[kResFedMedicalSpecific1], 0);
        if (r[kResFedMedicalSpecific1] < a) limited += 1;
        break;
      case 2:
        r[kResFedMedicalSpecific2] = std::min(a, y.MedSpecificFedCap2);
        r[kResQueSpecificMedicalExpensesMed888] = std::min(b, y.MedSpecificQueCap2);
        r[kResSpecificMedicalAmountsAboveFed] +=
            std::max<int64_t>(std::min(a, y.MedSpecificCap2) - r[kResFedMedicalSpecific2], 0);
        if (r[kResFedMedicalSpecific2] < a) limited += 1;
        break;
      case 3:
        r[kResFedMedicalSpecific3] = std::min(a, y.MedSpecificFedCap3);
        r[kResQueSpecificMedicalExpensesMed871] = std::min(b, y.MedSpecificQueCap3);
        r[kResSpecificMedicalAmountsAboveFed] +=
            std::max<int64_t>(std::min(a, y.MedSpecificCap3) - r[kResFedMedicalSpecific3], 0);
        if (r[kResFedMedicalSpecific3] < a) limited += 1;
        break;
      case 4:
        r[kResFedSpecificMedicalExpensesMed] =
            p.FedDisability != 0 ? std::min(a, multiplier * y.MedSpecificFedCap) : a;
        r[kResQueSpecificMedicalExpensesMed] =
            p.QueDisability != 0 ? std::min(b, multiplier * y.MedSpecificQueCap) : b;
        if (r[kResFedSpecificMedicalExpensesMed] < a) limited += 1;
        break;
      case 5:
        r[kResFedSpecificMedicalExpensesMed989] = a;
        r[kResQueSpecificMedicalExpensesMed993] = std::min(b, y.MedSpecificQueCap5);
        break;
      case 6:
        r[kResFedSpecificMedicalExpensesMed1154] = a;
        break;
      default:
        break;
    }
  }
}

// TP-1 line 422: the labour-sponsored funds credit of the section-92 slips,
// the credit shown on the slip or else half the amount paid.
void CalcLine422(int32_t slot, PersonRecord& p) {
  int64_t sum = 0;
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionIncomeSlips, mode); mode = kSectionNext) {
    if (SectionValues.amountCounts[kSlotCrcdCredit] != 0)
      sum += SectionValues.amounts[kSlotCrcdCredit];
    else
      sum += ApplyRate(SectionValues.amounts[kSlotCrcdPaid], kHalf);
  }
  // TP-1 line 422: labour-sponsored funds credit
  if (p.status == 0) p.results[kQueLine422LabourSponsoredFund] = std::min(sum, kLine422CreditLimit);
  GetLineOverride(kFormTP1, 422, &p.results[kQueLine422LabourSponsoredFund], -1);
}

// The spouse's net income for the Quebec return of a person whose spouse
// changed status and is not computed with it.
void SpouseIncomeForQuebec(int32_t slot, PersonRecord& p) {
  int64_t* r = p.results;
  const PersonRecord& other = PersonSlots[1 - slot];
  if (other.status == 2 && CoupleFlag != 1 && p.jointClaim == 0) {
    if (r[kResSpouseQueNetIncomeEntered] == 0 || r[kResSpouseQueNetIncomeEntered] == kNotComputed) {
      if (r[kResSpouseNetIncomeEntered] != kNotComputed) r[kResSpouseNetIncomeEnteredQue] = r[kResSpouseNetIncomeEntered];
    } else {
      r[kResSpouseNetIncomeEnteredQue] = r[kResSpouseQueNetIncomeEntered];
    }
  } else {
    r[kResSpouseNetIncomeEnteredQue] = 0;
  }
}

// The capital gains reserve of section 40: the first entry of kind 11.
void CapitalGainsReserve(int32_t slot, PersonRecord& p) {
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionReserves, mode); mode = kSectionNext) {
    if (SectionValues.integers[kSlotReserveKind] != kReserveKindCapitalGains) continue;
    p.results[kResCapGainsOtherTaxable] = std::max<int64_t>(
        SectionValues.amounts[kSlotReserveOpening] - p.capGainsReserve - SectionValues.amounts[kSlotReserveYearEnd], 0);
    break;
  }
}

}  // namespace

void CalcSections() {
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const int32_t province = static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]);

  // The person flags the transmissions read: a return bought at a discount
  // (the discounter's record of section 12), and a resident of a northern
  // zone (the northern residents' periods of section 44).
  p.DiscountedReturnFlag = Has(p, kSectionDiscountedReturn) ? 1 : 0;
  p.NorthernFlag = Has(p, kSectionNorthernResidents) ? 1 : 0;
  CollectCcaClasses();
  ReturnJurisdiction = 0;
  r[kExtPoliticalByJurisdiction] += r[kExtPolitical];
  LoadAmtCarryForward();
  ReturnJurisdiction = 0;
  if (Has(p, kSectionEmploymentSlips)) T4Slips();
  ReturnJurisdiction = 0;
  if (Has(p, kSectionEmploymentSlips) || Has(p, kSectionStockOptions)) {
    CalcFedLine249(0);
    CalcStockOptionDeferral(0);
    if (province == kProvinceQuebec) {
      // The security-options computation adds into these two; a repeated
      // round must not add a second time.
      r[kResSecurityOptionsAmount] = 0;
      r[kResSecurityOptionsAmount593] = 0;
      outQueLine378Details(0);
    }
    ReturnJurisdiction = 0;
  }
  // T1 line 206: the pension adjustment of the slips, with the user's
  // override applied once a round; the passes read the line as it stands,
  // so an addition counts once however often they repeat.
  GetLineOverride(kFormT1, 206, &r[kLine206PensionAdjustment]);
  bool resourceSlips = false;
  if (Has(p, kSectionIncomeSlips)) resourceSlips = DispatchIncomeSlips(slot);
  // Form 24000 line 24: investment expenses
  GetLineOverride(24000, 24, &r[kQueForm24000Line24InvestExpense], -1);
  if (resourceSlips || Has(p, kSectionResourcePools)) CalcResourceDeductions(1, 0, 0, 0, 0);
  ReturnJurisdiction = 0;
  if (Has(p, kSectionMovingExpenses)) CalcMovingExpenses(0);
  ReturnJurisdiction = 0;
  if (Has(p, kSectionEmploymentConditions)) {
    WriteT2200(1);
    if (p.QuebecReturn != 0) WriteTP643(1);
    ReturnJurisdiction = 0;
  }
  if (Has(p, kSectionMealsLodging)) {
    CalcMealsLodgingTL2(1, 1, nullptr);
    if (p.QuebecReturn != 0) CalcMealsLodgingQc(1, 1);
    ReturnJurisdiction = 0;
  }
  if (Has(p, kSectionAdjustmentRequest)) WriteAdjustmentRequest();
  if (Has(p, kSectionAveraging)) WriteIncomeAveraging();
  if (Has(p, kSectionInfertility)) CalcInfertilityCredit();
  ReturnJurisdiction = 0;
  if ((p.ResidencyFlags & kResidencyEmigrant) != 0) outEmigrantProperty();
  ReturnJurisdiction = 0;
  if (Has(p, kSectionNonResidentTrusts) && ParseDateText(p.IdTexts[kIdTextImmigrationDate])->year != TaxYear) {
    WriteT1142();
    WriteT1141();
    ReturnJurisdiction = 0;
  }
  ForEachEntry(slot, kSectionInterest, AddInterestEntry);
  ForEachEntry(slot, kSectionForeignIncome, CalcForeignIncome);
  ForEachEntry(slot, kSectionDonations, AddDonationEntry);
  const int64_t allocated = r[kResAmountAllocatedJurisdictionsCalcSections];
  if (allocated != 0) {
    AllocateToJurisdictions(0, allocated, 0, 0, province, nullptr);
    AllocateToJurisdictions(1, allocated, 0, 0, province, nullptr);
    ReturnJurisdiction = 0;
  }
  if (Has(p, kSectionCapGainsHistory)) CalcCapGainsDeduction(1);
  ReturnJurisdiction = 0;
  LoadMedSpecific(slot, p);
  LoadMedicalPeriod();
  ReturnJurisdiction = 0;
  if (GetField(slot, kPovertyOV, kFieldRestart) != 0) {
    p.PovertyOV = CurrentField.amount;
    r[kResPovertyVowAmount] = CurrentField.amount;
  }
  CalcLine422(slot, p);
  SpouseIncomeForQuebec(slot, p);
  CapitalGainsReserve(slot, p);
  SetCapGainFormInputs();
  r[kResAmountDeductedEmploymentIncomeLine] =
      std::min(r[kResAmountDeductedEmploymentIncomeLine], r[kResEmploymentIncomeComponent]);
  for (int32_t mode = kFieldRestart; GetField(slot, kCarChargeCF, mode) != 0; mode = kFieldNext) {
    const int32_t code = CurrentField.companionChoice;
    if (code == 1 || code == 2) r[kResCarChargeCarryForwardCompanion293] += CurrentField.amount;
    if (code == 3) r[kResCarChargeCarryForwardCompanion] += CurrentField.amount;
  }
  // T1 line 244 and TP-1 line 252
  GetLineOverride(kFormT1, 244, &r[kLine244], -1);
  GetLineOverride(kFormTP1, 252, &r[kQueLine252], -1);
  CountStatements();
  ReturnJurisdiction = 0;
}
