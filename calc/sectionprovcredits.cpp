// Section routines: provincial credits and carry-forwards.
//
// Each instance of section 76 holds the credits of one province or
// territory: labour-sponsored and employee venture capital investments,
// logging income and tax, equity, employee ownership, teacher and graduate
// credits, mining and research credits, provincial political contributions,
// the couple's prison state, and the carry-forwards of earlier years.
#include <cstdint>

#include "calc/rounds.h"
#include "calc/sectionroutines.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {


// Section slots (SectionValues) and variables of section 76.
constexpr int kSlotSeparateRes = 0;    // Separate-Res (integer)
constexpr int kSlotLsvcProvCredit = 1;  // LSVC-Prov-Cr (integer)
constexpr int kSlotPostSecond = 2;     // Post-Second (integer)
constexpr int kSlotPrison = 3;         // Prison (integer)
constexpr int kSlotProvCredit = 4;     // ProvCredit (integer)
constexpr int kSlotEmployOwnCr = 4;    // EmployOwnCr (amount)
constexpr int kSlotEmpVentCap = 5;     // Emp-Vent-Cap (amount)
constexpr int kSlotHomeTaxAssis = 7;   // HomeTaxAssis
constexpr int kSlotLoggingInc = 8;     // Logging-Inc
constexpr int kSlotLoggingTax = 9;     // Logging-Tax
constexpr int kSlotEquityCrCf = 18;    // Equity-Cr-CF
constexpr int kSlotLogTaxCf = 19;      // LogTaxCF.p
constexpr int kSlotSspProvCf = 21;     // SSP-Prov-CF
constexpr int kSlotVentCapCf = 22;     // VentCap-CF
constexpr int kSlotPoliticProv = 25;   // PoliticProv
constexpr int kSlotEquityTaxCr = 28;   // EquityTaxCr
constexpr int kSlotSbItcCf = 31;       // SB-ITC-CF
constexpr int kSlotSbItc = 32;         // SB-ITC
constexpr int kSlotShelterAllow = 33;  // ShelterAllow
constexpr int kSlotTeacher = 35;       // Teacher
constexpr uint16_t kVarLabSponsCont = 13609;
constexpr uint16_t kVarEmpVentCap = 13806;
constexpr uint16_t kVarPoliticProv = 13229;
constexpr uint16_t kVarVentCapProv = 13826;
constexpr uint16_t kVarEmployeeCf = 14269;
constexpr uint16_t kVarPostSecCf = 14294;
constexpr uint16_t kVarMining = 14352;
constexpr uint16_t kVarRdTaxCr = 14358;
constexpr uint16_t kVarLsvccCrCf = 14359;

// Jurisdictions (province codes).
constexpr int32_t kQuebec = 1;
constexpr int32_t kNewfoundland = 2;
constexpr int32_t kPrinceEdwardIsland = 3;
constexpr int32_t kNovaScotia = 4;
constexpr int32_t kNewBrunswick = 5;
constexpr int32_t kOntario = 6;
constexpr int32_t kManitoba = 7;
constexpr int32_t kSaskatchewan = 8;
constexpr int32_t kAlberta = 9;
constexpr int32_t kBritishColumbia = 10;
constexpr int32_t kYukon = 11;
constexpr int32_t kNorthwestTerritories = 12;
constexpr int32_t kNunavut = 18;
constexpr int32_t kLastProvince = 12;

// Choice codes.
constexpr int32_t kFirstBase = 1;   // LabSponsCont, Emp-Vent-Cap
constexpr int32_t kSecondBase = 2;
constexpr int32_t kNewfoundlandSecond = 5;  // LabSponsCont
constexpr int32_t kLsvcProvincialOnly = 1;  // LSVC-Prov-Cr: no federal base
constexpr int32_t kSeparateResidences = 1;
constexpr int32_t kPostSecondaryGraduate = 1;
constexpr int32_t kAlbertaOwnContribution = 2;  // PoliticProv companion
constexpr int kAlbertaContributionItems = 2;     // only the first two items
constexpr int32_t kMiningCredit = 1;             // Mining companion
constexpr int32_t kMiningPartnershipPortion = 4;
constexpr int32_t kVentCapFirst = 1;             // VentCap-Prov companion
constexpr int32_t kVentCapSecond = 2;

// Prison choices and states.
constexpr int32_t kPrisonSelf = 1;
constexpr int32_t kPrisonOther = 2;
constexpr int32_t kPrisonBothTwo = 3;
constexpr int32_t kPrisonBothOne = 4;
constexpr int32_t kPrisonStateOne = 1;
constexpr int32_t kPrisonStateTwo = 2;

// Fixed figures.
constexpr int64_t kHomeTaxAssistanceCap = 400'00;
constexpr int32_t kNewfoundlandEquityAge = 18;
constexpr int32_t kYukonSmallBusinessAge = 19;
constexpr int32_t kPreBankruptcyReturn = 1;
constexpr int32_t kYukonFormBase = 51000;
constexpr int32_t kYukonMiningLine = 6388;
constexpr int32_t kYukonResearchLine = 6389;
// Employee share-ownership carry-forwards: the years from the tax year less
// 5 to less 1 count, and less 6 and 7 too outside Ontario.
constexpr int kEmployeeCarryYears = 5;
constexpr int kEmployeeCarryYearsLong = 7;

// The jurisdictions whose labour-sponsored items of codes 1 and 2 get the
// warning to verify them.
constexpr int32_t kLabourWarnJurisdictions[] = {kNovaScotia, kNewBrunswick, kOntario, kManitoba, kSaskatchewan, kYukon};

// The entry of the employee share-ownership carry-forward sum by
// jurisdiction.
struct CodeEntry {
  int32_t code;
  int entry;
};
constexpr CodeEntry kEmployeeCarryEntries[] = {
    {kOntario, kResOntarioEmployeeShareOwnershipCarry},
    {kManitoba, kResManitobaEmployeeShareOwnershipCarry},
    {kSaskatchewan, kResSaskatchewanEmployeeShareOwnershipCarry},
    {kBritishColumbia, kResBritishColumbiaCarryForward},
};

bool Present(int amountSlot) { return SectionValues.amountCounts[amountSlot] != 0; }
int64_t Amount(int amountSlot) { return SectionValues.amounts[amountSlot]; }

// Walks the items of variable in the instance: fn(CurrentField) for each.
template <typename Fn>
void ForEachItem(int32_t slot, uint16_t variable, Fn fn) {
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, variable, mode) != 0;
       mode = kFieldNext | kFieldInSection)
    fn(CurrentField);
}

bool IsJurisdictionCode(int32_t code) { return (code >= 1 && code <= kLastProvince) || code == kNunavut; }

// Sets the prison states of both slots by choice; a choice that contradicts
// a state already set changes nothing and is warned about.
void SetPrisonState(PersonRecord& self, PersonRecord& other, int32_t choice) {
  bool contradicts = false;
  switch (choice) {
    case kPrisonSelf:
      contradicts = self.PrisonStatus == kPrisonStateTwo;
      if (!contradicts) self.PrisonStatus = kPrisonStateOne;
      break;
    case kPrisonOther:
      contradicts = other.PrisonStatus == kPrisonStateTwo;
      if (!contradicts) other.PrisonStatus = kPrisonStateOne;
      break;
    case kPrisonBothTwo:
      contradicts = self.PrisonStatus == kPrisonStateOne || other.PrisonStatus == kPrisonStateOne;
      if (!contradicts) self.PrisonStatus = other.PrisonStatus = kPrisonStateTwo;
      break;
    case kPrisonBothOne:
      contradicts = self.PrisonStatus == kPrisonStateTwo || other.PrisonStatus == kPrisonStateTwo;
      if (!contradicts) self.PrisonStatus = other.PrisonStatus = kPrisonStateOne;
      break;
    default:
      break;
  }
  if (contradicts) self.WarningCounters[kWarnStatementRegardingSpousePrison90] += 1;
}

// A positive logging tax at least as large as the logging income.
bool LoggingTaxTooHigh() {
  const int64_t tax = Amount(kSlotLoggingTax);
  return tax > 0 && tax >= Amount(kSlotLoggingInc);
}

void RaiseLoggingWarning(PersonRecord& p, int warning) {
  p.WarningCounters[warning] += 1;
  p.EfileReasons[kEfileFederal][kReasonAmountLoggingPaidGreaterEqual] += 1;
}

// The British Columbia mining credit and its partnership portion, which is
// at most the credit.
void LoadBritishColumbiaMining(int32_t slot, PersonRecord& p) {
  int64_t credit = 0, portion = 0;
  ForEachItem(slot, kVarMining, [&](const FieldValue& f) {
    if (f.companionInteger == kMiningCredit) credit += f.amount;
    if (f.companionInteger == kMiningPartnershipPortion) portion += f.amount;
  });
  if (portion > credit) {
    p.ErrorCounters[kErrBcMiningExplorationCreditT88] += 1;
    portion = credit;
  }
  p.results[kProvForm50000Line6051BritishColumbiaMining] += credit;
  p.results[kProvForm50000Line6053BritishColumbiaMining] += portion;
}

// The user's override of a Yukon line whose entry the entries of the
// section add up: applied whole on the first entry of the load; a later
// entry applies only a replacing override, since an additive one is already
// in the amount.
void ApplyYukonOverride(const PersonRecord& p, int32_t line, int64_t* amount) {
  if (p.YukonCreditOverridesApplied == 0)
    GetLineOverride(kYukonFormBase, line, amount);
  else
    GetReplacingLineOverride(kYukonFormBase, line, amount);
}

void LoadYukonCredits(int32_t slot, PersonRecord& p) {
  int64_t* r = p.results;
  const int64_t smallBusiness = Amount(kSlotSbItc);
  const int64_t smallBusinessCarried = Amount(kSlotSbItcCf);
  if (p.age < kYukonSmallBusinessAge && (smallBusiness != 0 || smallBusinessCarried != 0)) {
    p.WarningCounters[kWarnClaimingSmallBusinessInvestmentCredit] += 1;
  } else {
    r[kProvForm51000Line6387YukonSmallBusiness] += smallBusiness;
    r[kResYukonSmallBusinessItcCarried] += smallBusinessCarried;
  }

  int64_t& mining = r[kProvForm51000Line6388YukonMining];
  ForEachItem(slot, kVarMining, [&](const FieldValue& f) {
    if (f.companionInteger == kMiningCredit) mining += f.amount;
  });
  if (static_cast<int32_t>(p.IdNumbers[kIdValueBankruptcy]) == kPreBankruptcyReturn) mining = 0;
  ApplyYukonOverride(p, kYukonMiningLine, &mining);

  if (GetField(slot, kVarLsvccCrCf, kFieldRestart | kFieldInSection) != 0)
    r[kResLabourSponsoredCreditCarriedForward] = CurrentField.amount;

  int64_t& research = r[kProvForm51000Line6389YukonResearchCredit];
  if (GetField(slot, kVarRdTaxCr, kFieldRestart | kFieldInSection) != 0) research += CurrentField.amount;
  ApplyYukonOverride(p, kYukonResearchLine, &research);
  p.YukonCreditOverridesApplied = 1;
}

// The credits of one jurisdiction.
void LoadJurisdictionCredits(int32_t slot, PersonRecord& p, int32_t jurisdiction) {
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  switch (jurisdiction) {
    case kQuebec:
      r[kResQueLoggingIncome] += Amount(kSlotLoggingInc);
      r[kResQueLoggingTax] += Amount(kSlotLoggingTax);
      if (LoggingTaxTooHigh()) RaiseLoggingWarning(p, kWarnAmountLoggingPaidGreaterEqual);
      break;
    case kNewfoundland:
      if (!Present(kSlotEquityTaxCr)) break;
      if (p.age < kNewfoundlandEquityAge)
        p.WarningCounters[kWarnRegardingNewfoundlandEquityCreditMeet] += 1;
      else
        r[kResNewfoundlandLabradorEquityCredit] += Amount(kSlotEquityTaxCr);
      break;
    case kPrinceEdwardIsland:
      r[kResTeacherCredit] += Amount(kSlotTeacher);
      break;
    case kNovaScotia:
      r[kResNovaScotiaEquityTaxCredit] += Amount(kSlotEquityTaxCr);
      break;
    case kOntario:
      if (Present(kSlotEmployOwnCr))
        r[kResOntarioEmployeeOwnershipCredit] = MinAmount(2, Amount(kSlotEmployOwnCr), y.OntarioEmployeeOwnershipMax);
      break;
    case kManitoba:
      if (Present(kSlotEquityTaxCr))
        r[kResManitobaEquityTaxCredit] = MinAmount(2, Amount(kSlotEquityTaxCr), y.ManitobaEquityCreditMax);
      if (Present(kSlotHomeTaxAssis)) {
        r[kResManitobaHomeTaxAssistance] = MinAmount(2, Amount(kSlotHomeTaxAssis), kHomeTaxAssistanceCap);
        r[kResCountHomeTaxAssistanceItems] += 1;
      }
      r[kResShelterAllowance] += Amount(kSlotShelterAllow);
      break;
    case kSaskatchewan:
      if (SectionValues.integers[kSlotPostSecond] == kPostSecondaryGraduate)
        r[kResSaskatchewanGraduateCredit] = y.SaskGraduateCreditAmount;
      // The carried-forward graduate credit is read from the whole stream,
      // so it is added once per load, not once per Saskatchewan entry.
      if (p.SaskPostSecCarryLoaded == 0) {
        for (int32_t mode = kFieldRestart; GetField(slot, kVarPostSecCf, mode) != 0; mode = kFieldNext)
          r[kResSaskatchewanPostSecondaryGraduateCredit] += CurrentField.amount;
        p.SaskPostSecCarryLoaded = 1;
      }
      break;
    case kAlberta: {
      int items = 0;
      for (int32_t mode = kFieldRestart | kFieldInSection;
           items < kAlbertaContributionItems && GetField(slot, kVarPoliticProv, mode) != 0;
           mode = kFieldNext | kFieldInSection) {
        ++items;
        if (CurrentField.companionChoice != kAlbertaOwnContribution) continue;
        r[kExtPoliticalByJurisdiction + kAlberta] -= CurrentField.amount;
        r[kResAlbertaPoliticalContribution] = CurrentField.amount;
      }
      break;
    }
    case kBritishColumbia:
      r[kProvForm50000Line6045BritishColumbiaEmployee] += Amount(kSlotEmployOwnCr);
      r[kResBritishColumbiaLoggingTax] += Amount(kSlotLoggingTax);
      r[kResBritishColumbiaLoggingIncome] += Amount(kSlotLoggingInc);
      if (LoggingTaxTooHigh()) RaiseLoggingWarning(p, kWarnAmountLoggingPaidGreaterEqual28);
      LoadBritishColumbiaMining(slot, p);
      ForEachItem(slot, kVarVentCapProv, [&](const FieldValue& f) {
        if (f.companionInteger == kVentCapFirst) r[kProvForm50000Line6049BritishColumbiaVenture] += f.amount;
        if (f.companionInteger == kVentCapSecond) r[kProvForm50000Line6050BritishColumbiaVenture] += f.amount;
      });
      break;
    case kYukon:
      LoadYukonCredits(slot, p);
      break;
    default:
      break;
  }
}

// The employee share-ownership carry-forward of the instance and the other
// carry-forwards of the jurisdiction.
void LoadCarryForwards(int32_t slot, PersonRecord& p, int32_t jurisdiction) {
  int64_t* r = p.results;
  const int years = jurisdiction == kOntario ? kEmployeeCarryYears : kEmployeeCarryYearsLong;
  int64_t employee = 0;
  ForEachItem(slot, kVarEmployeeCf, [&](const FieldValue& f) {
    for (int n = 0; n < years; ++n)
      if (f.companionInteger == YearParams.PriorYears[n]) employee += f.amount;
  });

  for (const CodeEntry& row : kEmployeeCarryEntries)
    if (row.code == jurisdiction) r[row.entry] += employee;
  switch (jurisdiction) {
    case kQuebec:
      r[kResQueLoggingTaxCarriedForward] += Amount(kSlotLogTaxCf);
      break;
    case kNewfoundland:
      // No Newfoundland and Labrador form uses a venture capital balance:
      // it is kept whole for the next-year record.
      r[kResVentureCapCreditCarriedForward] += Amount(kSlotVentCapCf);
      break;
    case kNovaScotia:
      r[kResNovaScotiaEquityCreditCarried] += Amount(kSlotEquityCrCf);
      break;
    case kAlberta:
      r[kResAlbertaCarryForward] += Amount(kSlotSspProvCf);
      break;
    case kBritishColumbia:
      r[kResBritishColumbiaCarryForward] += Amount(kSlotVentCapCf);
      r[kResBritishColumbiaLoggingTaxCarried] += Amount(kSlotLogTaxCf);
      break;
    case kNorthwestTerritories:
    case kNunavut:
      r[kResVentureCapCarriedForwardCodes] += Amount(kSlotVentCapCf);
      break;
    default:
      break;
  }
}

}  // namespace

void LoadCreditCarryFwdSect() {
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const int32_t residence = static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]);

  int32_t& jurisdictionValue = SectionValues.integers[kSlotProvCredit];
  if (!IsJurisdictionCode(jurisdictionValue)) jurisdictionValue = residence;
  const int32_t jurisdiction = jurisdictionValue;
  if (jurisdiction != residence) {
    p.EfileReasons[kEfileFederal][kReasonClaimingProvincialCreditsRespectProvinces] += 1;
    p.WarningCounters[kWarnClaimedProvincialCreditsRespectProvince] += 1;
  }
  const bool federalBase = SectionValues.integers[kSlotLsvcProvCredit] != kLsvcProvincialOnly;

  // Labour-sponsored funds.
  ForEachItem(slot, kVarLabSponsCont, [&](const FieldValue& f) {
    const int32_t code = f.companionChoice;
    if (code == kFirstBase || code == kSecondBase) {
      if (federalBase)
        r[code == kFirstBase ? kResFedLabourSponsoredCreditBase : kResLabourSponsoredCreditBaseCode] += f.amount;
      r[kResLabourSponsoredTotal] += f.amount;
      if (jurisdiction == kNewfoundland) r[kResNewfoundlandLabradorLabourSponsoredBase] += f.amount;
    } else if (code == kNewfoundlandSecond && jurisdiction == kNewfoundland) {
      r[kResSecondNewfoundlandLabrador] += f.amount;
    }
  });

  // Employee venture capital.
  ForEachItem(slot, kVarEmpVentCap, [&](const FieldValue& f) {
    if (federalBase && f.companionChoice == kFirstBase) r[kResFedLabourSponsoredCreditBase] += f.amount;
    if (federalBase && f.companionChoice == kSecondBase) r[kResLabourSponsoredCreditBaseCode] += f.amount;
    r[kResEmployeeVentureCapTotal] += f.amount;
  });

  if (SectionValues.integers[kSlotSeparateRes] == kSeparateResidences)
    FamilyRoundValues[kFamilyRoundFlags] |= kRoundFlagSeparateResidences;

  SetPrisonState(p, PersonSlots[1 - slot], SectionValues.integers[kSlotPrison]);

  LoadJurisdictionCredits(slot, p, jurisdiction);

  // Labour-sponsored items to verify.
  bool labourWarned = false;
  for (int32_t code : kLabourWarnJurisdictions) labourWarned = labourWarned || code == jurisdiction;
  if (labourWarned) {
    ForEachItem(slot, kVarLabSponsCont, [&](const FieldValue& f) {
      if (f.companionChoice == kFirstBase || f.companionChoice == kSecondBase)
        p.WarningCounters[kWarnVerifyAmountLabourSponsoredVenture] += 1;
    });
  }
  if (jurisdiction == kBritishColumbia && Present(kSlotEmpVentCap))
    p.WarningCounters[kWarnVerifyAmountLabourSponsoredVenture] += 1;

  // Provincial political contributions by jurisdiction.
  if (jurisdiction >= 0 && jurisdiction < kExtPoliticalJurisdictions)
    r[kExtPoliticalByJurisdiction + jurisdiction] += Amount(kSlotPoliticProv);

  LoadCarryForwards(slot, p, jurisdiction);
}
