#include "federal/incomeprep.h"

#include <algorithm>

#include "calc/calcforms.h"
#include "calc/codelists.h"
#include "calc/fedpass.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/businessinvloss.h"
#include "federal/fedforms.h"
#include "person/personslots.h"

namespace {

// Sections of the client data.
constexpr int kSectionCapitalProperty = 25;
constexpr int kSectionIncomeSlips = 92;

// Client-data variables.
constexpr uint16_t kDues = 13102;          // section 156, choice list 212
constexpr uint16_t kSchoolMonths = 16001;  // section 11
constexpr int32_t kDuesSecondToOwnEntry = 2;  // companion code whose second amount is kept apart
constexpr int32_t kDuesCodeList = 0;
constexpr int32_t kDuesCode = 8;
constexpr int32_t kSchoolFullTime = 1;
constexpr int32_t kSchoolBoth = 3;

// Identification values.
constexpr uint32_t kNotIndian = 0;
constexpr uint32_t kPostBankruptcyReturn = 2;
constexpr uint32_t kBankruptcyClaimsCleared = 3;

constexpr int32_t kAgeOfRetirement = 64;  // older than this: no TP-1 line 424 credit

// Line-override forms of the provinces' political contribution lines.
constexpr int32_t kFormQuebecReturn = 20000;
struct ProvincialPoliticalLine {
  int32_t form;
  int32_t line;
  int32_t jurisdiction;
};
constexpr ProvincialPoliticalLine kProvincialPoliticalLines[] = {
    {51000, 6385, 11}, {57000, 6310, 6}, {61000, 6175, 2},  {58000, 6155, 5}, {52000, 6255, 12},
    {53000, 6391, 18}, {54000, 6003, 9}, {50000, 6040, 10}, {60000, 6338, 3},
};
// The jurisdictions that have a political contribution credit: federal,
// Quebec, 2 to 12 and Nunavut.
constexpr int32_t kCreditJurisdictions[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18};

// The exempt income of a registered Indian, cleared for anyone else.
constexpr int kIndianExemptEntries[] = {
    kResIndianExemptIncomeCode12, kResIndianExemptIncomeCode11, kResIndianExemptFishing,
    kResIndianExemptIncomeCode9,  kResIndianExemptIncomeCode8,  kResExemptSelfEmploymentIncomeTotal,
    kResIndianExemptIncomeCode7,  kResIndianExemptIncomeCode3,  kResIndianExemptIncomeCode6,
    kResIndianExemptIncomeCode2,  kResIndianExemptIncomeCode17, kResIndianExemptIncomeCode5,
    kResIndianExemptIncomeCopyLine, kResIndianExemptCode4,    kResIndianExemptIncomeCleared,
    kResEmploymentIncomeCountedEarnedIncome,
};

int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

bool HasSection(const PersonRecord& p, int section) { return p.sectionCounts[section] != 0; }

// Whether the user entered the identification amount at registry entry.
bool Given(const PersonRecord& p, int entry) { return p.inputCounts[entry - kExtendedResultsBase] != 0; }

// The user's override of a line: the whole override where the amount is
// new (computed by the step, or in the round preparation), only a
// replacing one where the amount already holds it (the pass starts every
// repeat from the results saved after the preparation).
void ApplyOverride(int32_t form, int32_t line, int64_t* amount, bool fresh) {
  if (fresh)
    GetLineOverride(form, line, amount);
  else
    GetReplacingLineOverride(form, line, amount);
}

// T1 line 113 from the old age security of the slips, with the checks of
// an amount the user entered or that the input checks estimated.
void OldAgeSecurity(PersonRecord& p) {
  int64_t* r = CurResults;
  const int64_t slips = r[kResSlipsOldAgeSecurity];
  const bool entered = Given(p, kExtOapOv);
  bool computed = false;
  if (!entered && slips != kEmptyAmount) {
    r[kLine113OldAgeSecurity] = slips;
    p.ErrorCounters[kErrAmountOldAgeSecurityMissing] = 0;
    computed = true;
  }
  if (p.ErrorCounters[kErrAmountOldAgeSecurityMissing] != 0 && Given(p, kExtNetIncome)) {
    if (r[kExtNetIncome] < r[kLine113OldAgeSecurity]) ++p.WarningCounters[kWarnOasOnlyIncome];
    p.ErrorCounters[kErrAmountOldAgeSecurityMissing] = 0;
  }
  if (entered) p.ErrorCounters[kErrAmountOldAgeSecurityMissing] = 0;
  if (slips == kEmptyAmount) {
    r[kLine113OldAgeSecurity] = 0;
    computed = true;
  }
  if (entered && slips != kEmptyAmount && slips != r[kExtOapOv]) ++p.ErrorCounters[kErrAmountOldAgeSecurityPension];
  // T1 line 113: old age security pension
  ApplyOverride(kFormT1, 113, &r[kLine113OldAgeSecurity], computed);
  // TP-1 line 111 starts from T1 line 119.
  r[kQueLine111Copy] = r[kLine119];
  GetLineOverride(kFormQuebecReturn, 111, &r[kQueLine111Copy]);
  r[kResLine113Copy] = r[kLine113OldAgeSecurity];
}

void IndianExemptIncome(const PersonRecord& p) {
  int64_t* r = CurResults;
  if (p.IdNumbers[kIdValueIndian] == kNotIndian) {
    for (int entry : kIndianExemptEntries) r[entry] = 0;
    r[kResTaxableGrants] = r[kExtGrants];
    return;
  }
  if (r[kResIndianExemptCode4] != kEmptyAmount) r[kResIndianExemptIncomeCopyLine] = r[kResIndianExemptCode4];
  r[kResTaxableGrants] = PositiveDiff(r[kExtGrants], r[kResIndianExemptIncomeCode3]);
  r[kResExemptSelfEmploymentIncomeTotal] = r[kResIndianExemptIncomeCode9] + r[kResIndianExemptIncomeCode8] +
                                           r[kResIndianExemptIncomeCode7] + r[kResIndianExemptIncomeCode5] +
                                           r[kResIndianExemptFishing];
  // Reduced once, in the round preparation: every repeat of the pass
  // starts from the results saved after it, which already hold the cut.
  if (!FedPassRunning) {
    r[kResAmountReducedExemptIncomeCode] =
        PositiveDiff(r[kResAmountReducedExemptIncomeCode], r[kResIndianExemptIncomeCode2]);
  }
}

// Scholarships above the exemption: the larger exemption for a person with
// months of school of the qualifying kinds.
void TaxableScholarships() {
  int64_t months = 0;
  const int32_t slot = CurrentSlot();
  for (int32_t mode = kFieldRestart; GetField(slot, kSchoolMonths, mode) != 0; mode = kFieldNext) {
    if (CurrentField.companionChoice == kSchoolFullTime || CurrentField.companionChoice == kSchoolBoth)
      months += CurrentField.integer;
  }
  const int64_t exemption = months != 0 ? YearParams.ScholarshipExemptionStudent : YearParams.ScholarshipExemption;
  CurResults[kResTaxableScholarships] = PositiveDiff(CurResults[kResScholarships], exemption);
}

// The logging tax paid, capped by the logging income, and the federal
// logging tax credit: for each of the two provinces' logging taxes, the
// smaller of two thirds of the tax and 6 2/3 % of the logging income.
void LoggingTaxCredit() {
  int64_t* r = CurResults;
  r[kResBritishColumbiaLoggingTax] = std::min(r[kResBritishColumbiaLoggingTax], r[kResBritishColumbiaLoggingIncome]);
  r[kResQueLoggingTax] = std::min(r[kResQueLoggingTax], r[kResQueLoggingIncome]);
  const double share = YearParams.LoggingTaxCreditShare;
  const double rate = YearParams.LoggingIncomeCreditRate;
  r[kResFedLoggingTaxCredit] =
      std::min(ApplyRate(r[kResBritishColumbiaLoggingTax] + r[kResBritishColumbiaLoggingTaxCarried], share),
               ApplyRate(r[kResBritishColumbiaLoggingIncome], rate)) +
      std::min(ApplyRate(r[kResQueLoggingTaxCarriedForward] + r[kResQueLoggingTax], share),
               ApplyRate(r[kResQueLoggingIncome], rate));
}

// The contributions of each jurisdiction as the user overrides them, then
// the credit of each jurisdiction.  The contributions live beside the
// results and keep their value from one repeat to the next: an added
// amount is added once, in the round preparation.
void PoliticalContributions(PersonRecord& p) {
  int64_t* contributions = CurResults + kExtPoliticalByJurisdiction;
  const bool added = !FedPassRunning;
  ApplyOverride(kFormT1, 409, &contributions[0], added);
  const uint32_t province = p.IdNumbers[kIdValueProvResidence];
  if (province < static_cast<uint32_t>(kExtPoliticalJurisdictions))
    ApplyOverride(kFormT1, 565, &contributions[province], added);
  for (const ProvincialPoliticalLine& l : kProvincialPoliticalLines)
    ApplyOverride(l.form, l.line, &contributions[l.jurisdiction], added);

  for (int32_t j : kCreditJurisdictions) p.PoliticalCredits[j] = CalcPoliticalCredit(j, 0);
  // TP-1 line 414 and T1 line 410: the Quebec and federal credits
  GetLineOverride(kFormQuebecReturn, 414, &p.PoliticalCredits[1]);
  GetLineOverride(kFormT1, 410, &p.PoliticalCredits[0]);
}

}  // namespace

void LoadUnionDues() {
  const int32_t slot = CurrentSlot();
  int64_t* r = PersonSlots[slot].results;
  for (int32_t mode = kFieldRestart; GetField(slot, kDues, mode) != 0; mode = kFieldNext) {
    r[kResUnionProfessionalDuesTotal] += CurrentField.amount;
    if (CurrentField.companionChoice == kDuesSecondToOwnEntry) {
      r[kResUnionDuesSecondAmount] += CurrentField.secondAmount;
      AddCode(slot, kDuesCodeList, kDuesCode);
    } else {
      r[kQueLine373UnionProfessionalDues] += CurrentField.secondAmount;
    }
  }
}

void PrepareFedIncomeLines() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;

  OldAgeSecurity(p);
  IndianExemptIncome(p);
  TaxableScholarships();

  // Lines the input sections and slips computed, as the user overrides them:
  // an added amount is added once, in the round preparation; the pass
  // starts every repeat from the results saved after it.
  const bool added = !FedPassRunning;
  ApplyOverride(kFormT1, 102, &r[kLine102CommissionsIncluded], added);
  ApplyOverride(kFormT1, 152, &r[kLine152], added);
  ApplyOverride(kFormT1, 119, &r[kLine119], added);
  ApplyOverride(kFormT1, 122, &r[kLine122PartnershipIncome], added);
  ApplyOverride(kFormT1, 128, &r[kLine128SupportPaymentsReceived], added);
  ApplyOverride(kFormT1, 156, &r[kLine156SupportPaymentsReceived], added);
  ApplyOverride(kFormT1, 224, &r[kLine224ResourceDeductions], added);

  r[kResClergyDeduction] = std::min(r[kResClergyAmountSlips], r[kExtClergy]);
  if (p.IdNumbers[kIdValueBankruptcy] == kPostBankruptcyReturn) r[kResNonCapLossCarryForward] = 0;
  LoggingTaxCredit();

  // T1 line 229: other employment expenses.  The foreign employment
  // expenses of codes 2 and 5 (and other codes) are entries 1430 and 1431;
  // those of code 4 have no entry of the line's own and are added here.
  r[kLine229DeductionsTotal] = r[kResEmploymentExpensesDeductionAmount] + r[kResEarnedIncomeComponent1653] +
                               r[kResEntry1431] + r[kResEntry1430] + r[kResRepaidAmountCode30] +
                               r[kResRepaidAmountCode11] + r[kResEntry1116] + r[kResEntry461] + r[kResEntry382] +
                               r[kResRepaidAmountCode4] + r[kExtLegalT4] + r[kResMealsLodgingClaimTotal] +
                               r[kResForeignEmplExpC];
  GetLineOverride(kFormT1, 229, &r[kLine229DeductionsTotal]);

  // T1 line 228 (the gross business investment loss) and line 217 (its
  // allowable part) are computed by the business investment loss form.
  const bool investmentLoss = HasSection(p, kSectionCapitalProperty) || HasSection(p, kSectionIncomeSlips);
  if (investmentLoss) outFedS51(0);
  ApplyOverride(kFormT1, 228, &p.CapitalPropertyAmounts[0], investmentLoss);
  ApplyOverride(kFormT1, 217, &r[kLine217BusinessInvestmentLoss], investmentLoss);

  if (p.age > kAgeOfRetirement) r[kQueLine424Credit] = 0;
  const bool claimsCleared = p.IdNumbers[kIdValueBankruptcy] == kBankruptcyClaimsCleared;
  if (claimsCleared) {
    r[kLine248Deduction] = 0;
    r[kLine249SecurityOptionsDeductions] = 0;
  }
  ApplyOverride(kFormT1, 248, &r[kLine248Deduction], claimsCleared);

  PoliticalContributions(p);
}
