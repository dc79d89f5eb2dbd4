// The tax-year parameters: every rate, threshold, amount and date of tax law
// that the calculation uses, chosen for the tax year of the run.
//
// The engine is built for the 2005 tax year and carries three values of each
// parameter: the 2004 value, the 2005 value and a value for any other year
// (the indexed figures proposed for the following year).  InitYearParameters
// fills the one set at every setup read; everything else only reads it,
// through YearParams.  Each parameter is a named field, so a parameter that
// does not exist is a compile error rather than a silent 0.
//
// Kinds: amounts are int64_t cents; rates and factors are doubles (0.15 is
// 15 per cent); counts, flags and codes are 32-bit; texts are pointers to
// constant texts.  A parameter that no year sets for a jurisdiction stays 0.
//
// Jurisdiction tables have kJurisdictionSlots slots by province code: 0
// federal, 1 Quebec, 2 to 12 and 18 the other provinces and territories, 13
// any other (non-resident); 14 to 17 are never set.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/jurisdictionrates.h"

inline constexpr int kBracketCount = 5;
inline constexpr int kPriorYearCount = 10;
inline constexpr int kYearEndTextSize = 16;

// Indexes of FilingServiceStatus.
inline constexpr int kFederalService = 0;
inline constexpr int kQuebecService = 1;

// Values of FilingServiceStatus.
inline constexpr int32_t kServiceNotYetOpen = 0;
inline constexpr int32_t kServiceOpen = 1;
inline constexpr int32_t kServiceClosed = 2;

// The graduated tax table of one jurisdiction.  The tax on an income is the
// base tax of its bracket plus the bracket's rate on the income above the
// bracket's threshold.  A jurisdiction with fewer than five brackets holds
// the not-computed marker (999,999,999,999 cents) in the thresholds and base
// taxes beyond its last bracket and 0.0 in the rates; a jurisdiction without
// a table is all zero.
struct BracketTable {
  int64_t BracketThresholds[kBracketCount];  // lower bound of each bracket; the first is 0
  double BracketRates[kBracketCount];
  int64_t BracketBaseTax[kBracketCount];     // tax on the income up to each threshold
};

// The political contribution credit of one jurisdiction: rate1 of the
// contributions up to limit1, rate2 of the next width2, rate3 of the rest,
// at most maximumCredit, which the contributions reach at maximumReachedAt.
// formLine is the line of the credit on the jurisdiction's form (Alberta has
// a second one).
struct PoliticalCreditRow {
  double rate1;
  int64_t limit1;
  double rate2;
  int64_t width2;
  double rate3;
  int64_t maximumCredit;
  int64_t maximumReachedAt;
  uint32_t formLine;
  uint32_t secondFormLine;
};

// The Ontario health premium's bands and kinds (rates and flat amounts by
// kind 0 to 5).
inline constexpr int kHealthPremiumBands = 10;
inline constexpr int kHealthPremiumKinds = 6;

struct YearParameters {
  // ---- Derived from the year ----
  int32_t PriorYears[kPriorYearCount];  // PriorYears[n - 1] is the tax year less n
  int32_t HistoryYearCode;              // the tax year less 1983 (capital gains history)
  char YearEndText[kYearEndTextSize];   // "31/12/yyyy"

  // ---- Filing season ----
  int32_t YearDayCount;       // days of the tax year
  int32_t PriorYearDayCount;  // days of the year before
  int32_t YearSupported;      // 1 for 2004 and 2005
  // kServiceNotYetOpen, kServiceOpen or kServiceClosed, by kFederalService
  // and kQuebecService.
  int32_t FilingServiceStatus[2];
  const char* FederalOpeningDate = "";  // dd-mm-yyyy
  const char* QuebecOpeningDate = "";
  const char* FederalClosingDate = "";
  const char* QuebecClosingDate = "";
  // Software certification numbers: the engine's settings for 2004 and 2005,
  // nine blanks for any other year.
  const char* FederalCertificationText = "";
  const char* QuebecCertificationText = "";

  // ---- Jurisdiction tables ----
  BracketTable BracketTables[kJurisdictionSlots];
  JurisdictionRateRow JurisdictionRates[kJurisdictionSlots];
  PoliticalCreditRow PoliticalCreditTable[kJurisdictionSlots];

  // Provincial and territorial counterparts of the federal personal amounts,
  // filled for codes 2 to 12 and 18.  The tables that no value is given for
  // yet stay 0 until the routines that read them bring their figures.
  int64_t ProvBasicAmount[kJurisdictionSlots];
  int64_t ProvAgeAmount[kJurisdictionSlots];
  int64_t ProvAgeThreshold[kJurisdictionSlots];
  double ProvAgeRate[kJurisdictionSlots];                   // reduction rate of the age amount
  int64_t ProvSpouseAmount[kJurisdictionSlots];
  int64_t ProvSpouseThreshold[kJurisdictionSlots];
  int64_t ProvInfirmBase[kJurisdictionSlots];               // net income at which the infirm dependant amount is nil
  int64_t ProvCaregiverBase[kJurisdictionSlots];            // net income at which the caregiver amount is nil
  int64_t ProvInfirmMax[kJurisdictionSlots];                // infirm dependant amount
  int64_t ProvDisabilityAmount[kJurisdictionSlots];
  int64_t ProvDisabilitySupplement[kJurisdictionSlots];
  int64_t ProvSupplementThreshold[kJurisdictionSlots];      // care expenses that start reducing the supplement
  int64_t ProvCaregiverMax[kJurisdictionSlots];             // caregiver amount
  double ProvMedicalRate[kJurisdictionSlots];               // share of net income in the medical expense threshold
  int64_t ProvMedicalCap[kJurisdictionSlots];               // ceiling of the medical expense threshold
  int64_t ProvOtherDependantsMedicalMax[kJurisdictionSlots];  // slot 0 holds the federal figure
  double ProvSpareRate[kJurisdictionSlots];                 // 0.0 in every jurisdiction

  // 1 plus the sales taxes on a purchase, by province of residence.
  double SalesTaxFactors[kJurisdictionSlots];

  // ---- Federal personal amounts and credits ----
  int64_t BasicPersonalAmount;        // T1 line 300
  int64_t AgeAmountMax;               // T1 line 301
  int64_t SpouseAmountBase;           // T1 line 303
  int64_t SpouseAmountThreshold;      // spouse's net income that does not reduce it
  int64_t InfirmDependantBase;        // dependant's net income at which line 306 is nil
  int64_t InfirmDependantMax;         // T1 line 306, per dependant
  int64_t DisabilityBaseAmount;       // T1 line 316
  int64_t DisabilitySupplementMax;    // supplement for a person under 18
  int64_t DisabilityCareThreshold;    // care expenses that start reducing the supplement
  int64_t PensionIncomeAmountMax;     // T1 line 314
  int64_t CaregiverIncomeLimit;       // dependant's net income at which line 315 is nil
  int64_t CaregiverMax;               // T1 line 315, per dependant
  double FedCreditRate;               // lowest federal rate: the rate of the non-refundable credits
  int64_t DonationLowRateThreshold;   // gifts credited at the lowest rate
  double DonationHighRate;            // rate on the gifts above
  int64_t MedSuppFamilyIncomeThreshold;  // refundable medical expense supplement, T1 line 452
  int64_t MedSuppMax;
  int64_t MedSuppEarnedIncomeMin;
  double MedSuppRate;
  double MedSuppReductionRate;
  double MedicalThresholdRate;        // share of net income in the medical expense threshold
  int64_t MedicalThresholdMax;        // ceiling of that threshold
  int64_t DependantMedicalMax;        // allowable medical expenses of one other dependant
  double DependantMedicalThresholdRate;
  int64_t QueMedicalThresholdMax;     // no ceiling: the not-computed marker
  int64_t MedSpecificFedCap;          // the three limits of the medical section loader
  int64_t MedSpecificFedCap2;
  int64_t MedSpecificFedCap3;
  int64_t MedSpecificQueCap;          // the same limits on the Quebec amounts
  int64_t MedSpecificQueCap2;
  int64_t MedSpecificQueCap3;
  int64_t MedSpecificQueCap5;
  int64_t MedSpecificCap1;            // indexed limits above which nothing is kept
  int64_t MedSpecificCap2;
  int64_t MedSpecificCap3;
  int64_t EducationAmountFullTime;    // per month
  int64_t TuitionTransferMax;
  int64_t EducationAmountPartTime;    // per month
  int64_t ProvEducationFullTimeBase;  // provincial education amounts, per month
  int64_t ProvEducationPartTimeBase;
  double FedDividendCreditRate;       // of the taxable amount of dividends
  double DividendGrossUpShare;        // minimum tax base and Quebec capital gains

  // ---- Quebec ----
  int64_t QueBasicPersonalAmount;
  // The yearly family amount of page N53: per-child yearly amounts, the
  // monthly amount of a child with an infirmity, the amounts of a parent
  // without a spouse, the minimums, the income thresholds and the rate of
  // the reduction.
  int64_t QueFamilyFirstChild;
  int64_t QueFamilySecondChild;
  int64_t QueFamilyThirdChild;
  int64_t QueFamilyFurtherChild;
  int64_t QueFamilyInfirmChildMonth;
  int64_t QueFamilyNoSpouse;
  int64_t QueFamilyNoSpouseMinimum;
  int64_t QueFamilyFirstChildMinimum;
  int64_t QueFamilyOtherChildMinimum;
  int64_t QueFamilyThresholdSpouse;
  int64_t QueFamilyThresholdNoSpouse;
  double QueFamilyReductionRate;

  // ---- Contributions and premiums ----
  double EIRate;
  int64_t EIMaxInsurable;
  int64_t EIMaxPremium;
  int64_t EIMinInsurable;
  int64_t EIRepaymentThreshold;
  double EIRepaymentRate;
  int64_t PensionBasicExemption;
  int64_t PensionMaxContributory;     // maximum pensionable earnings less the exemption
  int64_t PensionMaxEarnings;
  double CppRate;
  double PensionRateInverse;          // 1 / CppRate, as printed

  // ---- Social benefits repayment ----
  int64_t OasRecoveryThreshold;
  double OasRecoveryRate;             // also the reduction rate of the age amount

  // ---- Registered plans and capital gains ----
  double RrspEarnedIncomeRate;
  int64_t RrspNextYearDollarLimit;
  double CapGainsRate50;              // inclusion rates: 1/2, 2/3 and 3/4
  double CapGainsRate23;
  double CapGainsRate34;
  int64_t CgLifetimeLimit;            // lifetime capital gains exemption
  int64_t Cnil6808CapBase;            // restricted farm loss: first part
  int64_t Cnil6808CapExtra;           // and the cap of half the rest

  // ---- Exchange rate ----
  double UsDollarRate;                // yearly average, Canadian dollars per US dollar

  // ---- Rebates ----
  double GstRebateRate;               // 7/107
  double HstRebateRate;               // 15/115
  double ThirdRebateRate;             // 2/27

  // ---- Remaining federal and Quebec items ----
  double MinTaxRate;
  int64_t MinTaxExemption;
  int64_t ResidenceDayAmount;         // northern residents deduction, per day
  int64_t ResidenceDayAmountZoneB;
  double ResidenceIncomeLimitRate;
  double QueAdoptionCreditRate;
  int64_t QueAdoptionCreditMax;
  double QueInfertilityCreditRate;
  int64_t QueInfertilityCreditMax;
  double QuebecTaxTransferRate;       // federal tax of slips outside Quebec moved to Quebec
  int64_t T4Footnote20Limit;          // employment slip footnote 20 counted at most
  double QuebecAbatementRate;         // of basic federal tax, stored negative
  double FirstNationsAbatementRate;   // Yukon First Nations abatement
  double NonResidentSurtaxRate;       // surtax on income not earned in a province
  double OntarioDividendCreditRate;   // Ontario minimum tax carry-over: dividend credit
  double OntarioOverseasCreditShare;  // its share of the overseas employment credit
  double OntarioMinTaxFactor;         // Ontario share of the federal carry-over

  // ---- Age amount and net capital losses ----
  int64_t AgeAmountThreshold;         // net income at which the age amount starts to fall
  double NetCapitalLossFactor;        // applied to the capital-gains amount of the net capital loss step
  // ---- Income lines of the federal return ----
  int64_t ScholarshipExemptionStudent;  // exempt part of scholarships with months of school
  int64_t ScholarshipExemption;         // exempt part of scholarships otherwise
  double LoggingTaxCreditShare;         // logging tax credit: share of the provincial logging tax
  double LoggingIncomeCreditRate;       // and its ceiling, as a share of the logging income

  // ---- Person year setup ----
  int64_t QueImpairmentAmount;        // TP-1 line 376
  double DonationLimitRate;           // share of net income that gifts may reach, federal
  double QueDonationLimitRate;        // the same, Quebec
  // The monthly old age security pension of each quarter of the year
  // (January to March first).
  int64_t OasMonthlyAmounts[4];

  // ---- Income slips ----
  double SlipDividendGrossUpRate;       // taxable dividends per dollar of actual dividends
  double SlipResourceAllowanceQueRate;  // Quebec resource allowance of resource profits

  // ---- Quebec business registration (page AA9) ----
  int64_t QueRegistrationFee;  // fee of a registration kept up to date, unless registered in the year

  // ---- Cover page N30: the Quebec amount of group 6300 ----
  // Written for a Quebec applicant without property taxes whose family
  // income (results entry 1831) is below Q1 x Q2 / Q3: that income times
  // Q3 / Q2, plus Q4 for each adult, plus $1.
  int64_t CoverQueQ1Amount;
  double CoverQueQ2Rate;
  double CoverQueQ3Rate;
  int64_t CoverQueQ4PerAdult;
  // ---- Quebec pass ----
  double QueCreditRate;  // rate of the Quebec non-refundable credits
  // ---- Round completion ----
  // Quebec employment and business income above which a Quebec resident of
  // 25 to 55 gets the note on saving for retirement.
  int64_t QueIncomeNoticeThreshold;

  // ---- Provincial credits of the credits and carry-forwards section ----
  int64_t OntarioEmployeeOwnershipMax;  // Ontario employee ownership credit, at most
  int64_t ManitobaEquityCreditMax;      // Manitoba equity tax credit, at most
  int64_t SaskGraduateCreditAmount;     // Saskatchewan post-secondary graduate credit
  // ---- Additional deductions ----
  int64_t AddDeductionMaximum;        // the code-8 additional deduction's maximum

  // ---- Tuition transferred by dependants, Ontario ----
  // The provincial cap of a tuition amount a dependant transfers to an
  // Ontario resident (elsewhere the cap is TuitionTransferMax).
  int64_t OntarioTuitionTransferMax;
  // ---- Dependants' amounts (federal line 306, Quebec form 21000) ----
  // The least own credit amount an adult member keeps in the Quebec income
  // test of the dependants.
  int64_t QueCreditBaseAmount;
  int64_t QueDependantBaseAmount;  // base of the line 27 and line 45 amounts
  int64_t QueInfirmSupplement;     // added to line 45 for an infirm member
  // Form 21000 line 17 is this less QueDependantBaseAmount; the Quebec
  // amount of a term of post-secondary studies is half of the Quebec basic
  // amount less this base.
  int64_t QueTermAmountBase;
  int64_t QueSingleParentAmount;   // form 21000 line 19
  double QueMemberMultiplier;      // turns a member's spare credit back into an amount
  // ---- Dependants' member blocks and the family's child care ----
  // The sport and recreation amount kept for a dependant is at most this.
  int64_t SportRecreationLimit;
  // Weekly limits of the child care expenses allocated to one child:
  // a child with the disability flag (aged 1 or more), a child under 7,
  // any other child; federal and Quebec.
  int64_t FedChildCareLimitDisabled;
  int64_t FedChildCareLimitUnder7;
  int64_t FedChildCareLimit7To16;
  int64_t QueChildCareLimitDisabled;
  int64_t QueChildCareLimitUnder7;
  int64_t QueChildCareLimitOther;
  // ---- Child care expenses (form 19000, T1 line 214; form 23000) ----
  // Yearly limits per child: under 7, aged 7 to 16, with the disability
  // (federal) or infirmity (Quebec) flag.  The weekly limits of form 23000
  // lines 60-62 are the Quebec weekly limits above.
  int64_t FedChildCareUnder7Max;
  int64_t FedChildCare7To16Max;
  int64_t FedChildCareDisabledMax;
  int64_t QueChildCareUnder7Max;
  int64_t QueChildCare7To16Max;
  int64_t QueChildCareInfirmMax;
  // Share of the earned income the federal deduction may reach (2/3) and the
  // share of the yearly limits allowed per week (2.5 %).
  double FedChildCareEarnedIncomeRate;
  double FedChildCareWeeklyRate;
  // ---- Labour-sponsored funds tax credit (T1 line 414) ----
  double LabourFundCreditRate;
  int64_t LabourFundCreditMax;
  // ---- Donations credit and medical expenses ----
  // Quebec gifts above this are credited at the higher rate: the room of
  // the gifts is divided by the factor above it.
  int64_t QueDonationThreshold;
  double QueDonationHighRateFactor;
  // Days of the year: the medical expense period reaches back this far.
  int32_t DaysInYear;
  // Share of the gains on gifted property (T1 lines 337 and 339) added to
  // both federal donation limits.
  double DonationGiftedGainsRate;
  // Quebec: the spouse whose work income passes this, while the other's
  // does not, claims the couple's medical expenses.
  int64_t QueMedicalWorkIncomeMin;
  // ---- Investment income lines ----
  double QueDividendCreditRate;  // TP-1 line 415, of the taxable amount of dividends
  double Form24000Rate1;         // form 24000 line 44: share of line 5
  double Form24000Rate2;         // form 24000 line 71: share of line 5
  double Form24000Rate3;         // form 24000 line 56: share of line 5
  // ---- Resource deductions (T1 line 224, TP-1 line 241) ----
  // Quebec additional deductions for exploration: the rates of Quebec
  // exploration expenses (1), of the surface-mining and oil and gas
  // exploration expenses (2), of the exploration expenses incurred in the
  // north within them (3) and of the expenses of kind 27 (4).
  double QueResourceRate1;
  double QueResourceRate2;
  double QueResourceRate3;
  double QueResourceRate4;
  // Share of the resource profits of the slips whose quarter is the
  // federal resource allowance.
  double ResourceProfitRate;
  // ---- Tax on split income ----
  // The federal rate on split income (the top bracket rate), the Quebec
  // one, and the Quebec dividend credit rate set against it.
  double SplitIncomeFedRate;
  double QueTopRate;
  double QueSplitDividendCreditRate;
  // ---- Quebec family income credit ----
  // Amounts for the spouse and for a person living alone (the person's own
  // amount is QueCreditBaseAmount), reduced by a rate of the family income
  // over the threshold.  A net credit above the halving limit is shown
  // halved; one under the minimum is shown as 0.
  int64_t QueCreditSpouseAmount;
  int64_t QueCreditAloneAmount;
  int64_t QueCreditIncomeThreshold;
  double QueCreditReductionRate;
  int64_t QueCreditHalvingLimit;
  int64_t QueCreditMinimum;
  // ---- Quebec supported persons ----
  // The amount for each relative supported and lived with.
  int64_t QueSupportedPersonAmount;
  // ---- GST/HST credit estimate ----
  // Amounts for an adult and for a child (also the cap of the supplement
  // and the single-parent extra), the supplement's rate over its threshold,
  // and the reduction over the family income threshold.
  int64_t GstAdultAmount;
  int64_t GstChildAmount;
  double GstSupplementRate;
  int64_t GstSupplementThreshold;
  int64_t GstIncomeThreshold;
  double GstReductionRate;
  // The family income up to which a person without a credit is still told
  // to apply, by the number of dependants counted (0 to 4); five or more
  // always apply.
  static constexpr int kGstApplyLimits = 5;
  int64_t GstApplyIncomeLimits[kGstApplyLimits];
  // ---- Capital gains schedule and deduction ----
  // The year's inclusion rate of capital gains (the person reset gives it
  // to the person's rates).
  double CapGainsInclusionRate;
  // ---- Moving expenses (T1 line 219, TP-1 line 228) ----
  // Each incidental cost item counts up to this amount, and a move must
  // bring the person at least this many kilometres closer to the new work
  // place.
  int64_t MovingOtherCostItemMax;
  int32_t MovingMinDistanceKm;
  // ---- Registered pension plans and the lifelong learning plan ----
  // Past service before 1990 while not a contributor that a pension plan
  // deduction may take, federal and Quebec; lifelong learning plan
  // withdrawals allowed in a year and in all.
  int64_t RppPastServiceLimitFed;
  int64_t RppPastServiceLimitQue;
  int64_t LlpAnnualLimit;
  int64_t LlpTotalLimit;
  // ---- Net capital losses of other years (T1 line 253) ----
  // The most of the oldest balance that may reduce other income.
  int64_t NclOtherIncomeLimit;

  // ---- Child benefit estimates (the benefit year from July after the tax year) ----
  // Basic benefit per child and year; the supplements for each child after
  // the second and for each child under seven; the share of child care
  // expenses that reduces the young-child supplement.
  int64_t CctbBasicAmount;
  int64_t CctbThirdChildSupplement;
  int64_t CctbYoungChildSupplement;
  double YoungChildCareRate;
  // Family net income above which the basic benefit is reduced, at the rate
  // for one child or for two or more.
  int64_t CctbIncomeThreshold;
  double CctbReductionRateOne;
  double CctbReductionRateMore;
  // The national child benefit supplement: its threshold, the amounts for
  // the first, second and each further child, and the reduction rates for
  // one, two, and three or more children.
  int64_t NcbsIncomeThreshold;
  int64_t NcbsFirstChild;
  int64_t NcbsSecondChild;
  int64_t NcbsThirdChild;
  double NcbsReductionRateOne;
  double NcbsReductionRateTwo;
  double NcbsReductionRateMore;
  // Child disability benefit per child and year.
  int64_t CdbAmount;
  // Alberta's basic benefit by age: under 7, 7 to 11, 12 to 15, 16 and 17.
  int64_t AlbertaCctbUnder7;
  int64_t AlbertaCctb7To11;
  int64_t AlbertaCctb12To15;
  int64_t AlbertaCctb16To17;
  // ---- Non-resident credit limits ----
  // The lowest rates that limit the credits of a non-resident taxed on
  // benefit income: the federal one and, by province code, each province's
  // (0 for a code without one).  They are the same in every year.
  double NonResFedLowestRate;
  double NonResProvLowestRates[kJurisdictionSlots];
  // ---- Non-resident OAS return and the royalty credit pages ----
  // Share of the recovery tax on the OAS pension a non-resident pays.
  double OasRecoveryShare;
  // Royalty credit: the base limit of a full year, the rate without a
  // fiscal period and the rate of each quarter of the year before and of
  // the tax year (oldest first).
  int64_t RoyaltyCreditLimit;
  double RoyaltyCreditRate;
  double RoyaltyQuarterRates[8];
  // ---- Investment tax credit (form lines 6710 to 6717, T1 line 454) ----
  // The credit rate of each expenditure line, 6710 first; the share of the
  // year's unused credit refunded to an eligible individual.
  double ItcLineRates[8];
  double ItcRefundRate;
  // ---- Disability supports deduction (T1 line 215) ----
  // The student allowance per week of attendance and its ceiling.
  int64_t DisabilitySupportsWeekly;
  int64_t DisabilitySupportsMax;
  // ---- Tax on accumulated income payments (T1 line 418) ----
  // The federal and Quebec rates, the lifetime limit of the transfers to a
  // retirement savings plan, and the share of the federal tax that a Quebec
  // resident pays.
  double AipTaxRateFed;
  double AipTaxRateQue;
  int64_t AipTransferLimit;
  double AipQuebecFederalShare;
  // ---- Quebec form 22000 (family-income amounts, pages A03 and A04) ----
  // Line 18 is family income above the threshold; lines 20, 22 and 23 the
  // living-alone and age amounts (line 82 is capped at
  // PensionIncomeAmountMax); line 39 the medical expense rate of family
  // income.  The refundable medical credit (line 48): rate and cap of line
  // 43, threshold and rate of lines 46-47, and the eligibility bounds
  // (family income at most the ceiling, work income at least the floor).
  // The property-tax credit (line 67): per-person deduction, cap of line
  // 64, rate of line 65 and rate of line 18 of line 66.
  int64_t QueFamilyIncomeThreshold;
  int64_t QueLivingAloneAmount;
  int64_t QueAgeAmount;
  double QueMedicalExpenseRate;
  double QueMedicalCreditRate;
  int64_t QueMedicalCreditCap;
  int64_t QueMedicalCreditThreshold;
  double QueMedicalCreditReductionRate;
  int64_t QueMedicalCreditCeiling;
  int64_t QueMedicalCreditWorkIncome;
  int64_t QuePropertyTaxPerPerson;
  int64_t QuePropertyTaxMax;
  double QuePropertyTaxRate;
  double QuePropertyTaxReductionRate;
  // ---- Provincial non-refundable credits (form lines 5804 to 6150) ----
  // The pension income amount ceilings of Ontario and Alberta (the other
  // provinces take PensionIncomeAmountMax); the share of the capital gains
  // items taken off net income for the age amount; the ceiling of one
  // child care entry counted against the disability supplement; a
  // dependant's share of net income in its medical threshold; Alberta's
  // single rate (its lowest rate) and its rate on gifts above the first
  // tier; the Saskatchewan child amount (per child) and senior
  // supplementary amount; the Manitoba reduction of a senior spouse's age
  // amount transferred; the monthly education amounts of Alberta and
  // Ontario.
  int64_t ProvPensionMaxOntario;
  int64_t ProvPensionMaxAlberta;
  double AgeGainsRate;
  int64_t SupplementChildCareCap;
  double OtherDependantsMedicalRate;
  double AlbertaFlatRate;
  double AlbertaDonationHighRate;
  int64_t SaskChildAmount;
  int64_t SaskSeniorSupplement;
  int64_t ManitobaSpouseAgeReduction;
  int64_t AlbertaEducationFullTime;
  int64_t AlbertaEducationPartTime;
  int64_t OntarioEducationFullTime;
  int64_t OntarioEducationPartTime;
  // The Prince Edward Island teacher amount (line 5850), at most.
  int64_t PeiTeacherAmountMax;
  // ---- Quebec net income (TP-1 line 297, "GainShare-Hist") ----
  // The yearly cap of the deduction and the total cap less what the
  // earlier years already deducted.
  int64_t QueGainShareAnnualCap;
  int64_t QueGainShareTotalCap;
  // ---- Quebec taxable income and tax on income (TP-1 lines 276 to 430) ----
  // The least amount of TP-1 line 356 (and of the credit base of the tax
  // left after credits) for a full year, before the year factors.
  int64_t QueLine356Minimum;
  // Rate applied to the rebate base (results entry 345) against line 459.
  double QueRebateRate;
  // ---- Provincial tax on split income ----
  // The provincial dividend tax credit rate on the taxable amount of
  // dividends, by jurisdiction code (codes 2 to 12 and 18), and the second
  // Newfoundland and Labrador rate, for the split-income dividends of
  // companion code 5.
  double ProvDividendCreditRate[kJurisdictionSlots];
  double NewfoundlandSplitDividendRate;
  // The top rate the tax on split income takes in Manitoba and Alberta,
  // whatever their bracket tables hold.
  double ManitobaSplitIncomeTopRate;
  double AlbertaSplitIncomeTopRate;
  // ---- Ontario tax, Ontario credit forms, labour-sponsored credits and
  // the provincial worksheet (kept by provincial/) ----
  // Ontario additional tax for minimum tax purposes, as a share of the
  // federal minimum tax amount.
  double OntarioMinTaxRate;
  // Ontario tax reduction: basic amount, amount per child aged 18 or under
  // and per disabled dependant.
  int64_t OntarioReductionBasic;
  int64_t OntarioReductionPerChild;
  int64_t OntarioReductionPerDisabled;
  // Additional labour-sponsored credit on investments of codes 3 and 4:
  // its rate and cap.
  double OntarioLsvcExtraRate;
  int64_t OntarioLsvcExtraCap;
  // Ontario property and sales tax credits: the occupancy cost counted in
  // full (under 65, 65 or over); the income thresholds and reduction rates
  // (under 65, senior, senior couple); the rent and occupancy shares; the
  // sales credit per adult and per child; the caps after the reduction.
  int64_t OntarioPropertyMax[2];
  int64_t OntarioCreditThreshold[3];
  double OntarioCreditReductionRate[3];
  double OntarioRentShare;
  double OntarioOccupancyShare;
  int64_t OntarioSalesCreditAdult;
  int64_t OntarioSalesCreditChild;
  int64_t OntarioCreditCap[2];
  // Ontario focused flow-through share credit rate; other credits: the cap
  // per eligible unit of code 1, the rate of code 6, the cap per unit of
  // code 7.
  double OntarioFlowThroughRate;
  int64_t OntarioOtherCredit1PerUnit;
  double OntarioOtherCredit6Rate;
  int64_t OntarioOtherCredit7PerUnit;
  // Labour-sponsored venture capital credits: the rate of most provinces,
  // the higher rate (Saskatchewan, Nova Scotia), the two costs the limits
  // are computed on, the Nova Scotia limit; the investor credits usable in
  // the year (Manitoba, New Brunswick).
  double LsvcRate;
  double LsvcRateHigh;
  int64_t LsvcCostCapLow;
  int64_t LsvcCostCap;
  int64_t NsLsvcMax;
  int64_t LsvcLimitBritishColumbia;  // British Columbia credit limit
  int64_t MbInvestorCap;
  int64_t NbInvestorCap;
  // Northwest Territories and Nunavut cost-of-living credits.
  int64_t NwtCostOfLivingLow;
  double NwtCostOfLivingRate1;
  int64_t NwtCostOfLivingMiddle;
  double NwtCostOfLivingRate2;
  int64_t NwtCostOfLivingBase2;
  double NwtCostOfLivingRate3;
  int64_t NwtCostOfLivingBase3;
  int64_t NwtCostOfLivingMax;
  int64_t NuCostOfLivingLow;
  double NuCostOfLivingRate1;
  double NuCostOfLivingRate2;
  int64_t NuCostOfLivingBase2;
  int64_t NuCostOfLivingMax;
  // Ontario health premium: bands 0 to 9 by their upper limit and kind (a
  // kind k > 0 rises at OnHealthPremiumRates[k] from the flat amount of
  // kind -(k - 1); a kind k <= 0 is the flat amount OnHealthPremiumFlat[-k]);
  // the rates by kind 0 to 5, the flat amounts of kinds 0 to -4, and the
  // premium above the last band.
  int64_t OnHealthPremiumLimits[kHealthPremiumBands];
  int32_t OnHealthPremiumKinds[kHealthPremiumBands];
  double OnHealthPremiumRates[kHealthPremiumKinds];
  int64_t OnHealthPremiumFlat[kHealthPremiumKinds];
  // ---- Quebec line-detail calculations ----
  // Replacement income (TP-1 line 358): the rate on the income and the
  // dollars per day of the day-count limit.
  double QueReplacementIncomeRate;
  double QueReplacementDailyAmount;
  // TP-1 line 424: the limit of its third base and one of its three caps.
  int64_t QueLine424ThirdLimit;
  int64_t QueLine424CreditCap;
  // Added to the reduced copyright amount in the line 250 limit.
  int64_t QueLine250Allowance;
  // ---- The Quebec cover pages ----
  // 1: the short summary page K10 is written with every cover.
  int32_t QueCoverSummaryPage;
  // 1: the cover goes with every Quebec return (the tax year is then not
  // repeated on it).
  int32_t QueCoverForAll;
  // Form 21000 amounts of an 18-year-old child: per month of the year the
  // child was under 18, the extra for the designated dependant, the monthly
  // studies amount and its annual cap, and the addition for infirmity.
  int64_t QueChildMonthlyAmount;
  int64_t QueChildMonthlyExtra;
  int64_t QueStudentMonthlyAmount;
  int64_t QueStudentAnnualAmount;
  int64_t QueInfirmChildMonthly;
  // Page A66: the amount per week of school attendance and the cap of the
  // student part of the disability supports deduction.
  int64_t QueSupportsWeeklyAmount;
  int64_t QueSupportsStudentCap;
  // ---- Manitoba and British Columbia tax, credit forms and mining credits ----
  // Manitoba tax: share of the federal overseas credit and of the minimum
  // tax base, share of T1 line 427, the lowest rate of the proration.
  double ManitobaFederalShareRate;
  double ManitobaCarryoverRate;
  double ManitobaLowestRate;
  // Manitoba family tax reduction: basic, spouse, eligible dependant and
  // age amounts; the disability amount (also per member of count A), per
  // infirm member and per child; the reduction by net income.
  int64_t ManitobaReductionBasic;
  int64_t ManitobaReductionSpouse;
  int64_t ManitobaReductionDependant;
  int64_t ManitobaReductionAge;
  int64_t ManitobaReductionDisability;
  int64_t ManitobaReductionPerInfirm;
  int64_t ManitobaReductionPerChild;
  double ManitobaReductionIncomeRate;
  // Most community enterprise credit used in a year.
  int64_t ManitobaCommunityEnterpriseMax;
  // Manitoba personal tax credit: basic (also spouse and eligible
  // dependant), age (also the spouse's age and disability, per member of
  // the first count), per infirm member, per child; income rate.
  int64_t ManitobaPersonalBasic;
  int64_t ManitobaPersonalAge;
  int64_t ManitobaPersonalPerInfirm;
  int64_t ManitobaPersonalPerChild;
  double ManitobaCreditIncomeRate;
  // Manitoba property tax credit: rent share, cap of the home tax
  // assistance counted (and floor of the credit limit), amount taken off
  // the occupancy cost, maximum and its senior addition.
  double ManitobaRentShare;
  int64_t ManitobaHomeAssistanceCap;
  int64_t ManitobaOccupancyDeduction;
  int64_t ManitobaPropertyMax;
  int64_t ManitobaPropertySeniorExtra;
  // Manitoba school tax assistance: age, family income limit, school tax
  // threshold, maximum below the step start, and the stepped maximum above
  // it (base less a step per full step width).
  int32_t ManitobaSchoolAge;
  int64_t ManitobaSchoolIncomeLimit;
  int64_t ManitobaSchoolTaxThreshold;
  int64_t ManitobaSchoolMax;
  int64_t ManitobaSchoolStepStart;
  int64_t ManitobaSchoolStepBase;
  int64_t ManitobaSchoolStep;
  int64_t ManitobaSchoolStepWidth;
  // Mining exploration credit rates on the exploration expenses.
  double ManitobaMiningRate;
  double BritishColumbiaMiningRate;
  // British Columbia tax: share of T1 line 427 and of the minimum tax base,
  // lowest rate of the proration; the tax reduction (net income limit,
  // amount, threshold, rate); cap of the labour-sponsored and employee
  // share credits; the logging credit's share of the federal credit and
  // divisor of the logging tax.
  double BritishColumbiaMinTaxRate;
  double BritishColumbiaLowestRate;
  int64_t BritishColumbiaReductionLimit;
  int64_t BritishColumbiaReductionAmount;
  int64_t BritishColumbiaReductionThreshold;
  double BritishColumbiaReductionRate;
  int64_t BritishColumbiaShareCreditsCap;
  double BritishColumbiaLoggingDivisor;
  // British Columbia sales tax credit: family income thresholds (other,
  // married or common-law), the amount per person, the reduction rate; the
  // yearly cap of the venture capital amounts.
  int64_t BritishColumbiaSalesThreshold;
  int64_t BritishColumbiaSalesThresholdCouple;
  int64_t BritishColumbiaSalesCredit;
  double BritishColumbiaSalesRate;
  int64_t BritishColumbiaVentureCap;
  // ---- Quebec net capital losses of other years (page A40) ----
  // The most the losses of code 1 may deduct beyond the taxable capital
  // gains.
  int64_t QueLossAgainstIncomeMax;
  // Residence-period deduction: days of the tax year (cap of the day counts
  // and of the day overrides) and the shares of zones A and B.
  int32_t TaxYearDays;
  double ResidenceZoneARate;
  double ResidenceZoneBRate;
  // ---- The TP-1 return writer ----
  // The cap of the pensionable earnings the transmission itemises by slip.
  int64_t QppMaxPensionableEarnings;
  // ---- Alberta and the territories (kept by provincial/provinces/) ----
  // Alberta: the rate on taxable income; its share of the federal overseas
  // employment credit, minimum tax carry-over and additional tax for
  // minimum tax purposes; the rate of the credits kept whole in the
  // multi-jurisdiction proration; the most political contribution credit
  // of the multi-jurisdiction layout; the royalty rebate rate.
  double AlbertaTaxRate;
  double AlbertaFederalShareRate;
  double AlbertaCreditRate;
  int64_t AlbertaCreditAddition;
  double RoyaltyRebateRate;
  // Yukon low-income family tax reduction: its most, the net income below
  // which it applies, the net income above which it shrinks, the rate of
  // the shrinking and the most share of the tax it takes.
  int64_t YukonReductionMax;
  int64_t YukonReductionIncomeLimit;
  int64_t YukonReductionThreshold;
  double YukonReductionRate;
  double YukonReductionCap;
  // Yukon small business investment credit used in the year, at most; the
  // labour-sponsored credit rate and most; the share of the net Yukon tax
  // credited to a member of a Yukon First Nation.
  int64_t YukonSmallBusinessCap;
  double YukonLsvcRate;
  int64_t YukonLsvcMax;
  double YukonFirstNationsCreditRate;
  // Northwest Territories investment credits: the most shares (and venture
  // investments) counted, the shares at the first rate, the two share
  // rates, the venture rate and the cap of the year's credits; the cost of
  // living supplement base and its extra for a couple.
  int64_t NwtShareCap;
  int64_t NwtFirstTierAmount;
  double NwtFirstTierRate;
  double NwtSecondTierRate;
  double NwtVentureRate;
  int64_t NwtInvestmentCreditCap;
  int64_t NwtSupplementBase;
  int64_t NwtSupplementExtra;
  // Page A18 (form 26000): the thresholds of the two bands and the caps of
  // the contribution.
  int64_t QueA18LowerThreshold;
  int64_t QueA18MiddleThreshold;
  int64_t QueA18UpperThreshold;
  int64_t QueA18LowerCap;
  int64_t QueA18UpperCap;
  // Pages A41/A42: the taxi amount per owner permit (or in all for a
  // driver), its rate on taxi income, the per-day amount's cap per owner
  // permit and its cents per day.
  int64_t QueTaxiPermitAmount;
  double QueTaxiIncomeRate;
  int64_t QueTaxiPermitDayCap;
  double QueTaxiDayRate;
  // Page A10: the rate on form 24000 line 5 shown in field 54.
  double QueForm24000Line54Rate;
  // The drug-insurance premium (form 31000): exemption thresholds, the
  // first income bracket, its rates and additions, the cap, the yearly
  // maximum and its monthly reductions.
  int64_t QueDrugSingleThreshold;
  int64_t QueDrugCoupleThreshold;
  int64_t QueDrugCoupleOneChild;
  int64_t QueDrugCoupleChildren;
  int64_t QueDrugSingleOneChild;
  int64_t QueDrugSingleChildren;
  int64_t QueDrugFirstBracket;
  double QueDrugRateSingle1;
  double QueDrugRateCouple1;
  double QueDrugRateSingle2;
  double QueDrugRateCouple2;
  int64_t QueDrugAddSingle2;
  int64_t QueDrugAddCouple2;
  int64_t QueDrugPremiumCap;
  int64_t QueDrugYearMaximum;
  int64_t QueDrugMonthRate1;
  int64_t QueDrugMonthRate2;
  // ---- Kept by the Quebec investment-expense adjustment and the work premium ----
  // Form 34000: the rate applied to the excess of investment expenses.
  double QueInvestExpenseRate;
  // Form 36000 (the work premium; 0 in 2004, when it does not exist): the
  // caps of work income, the thresholds, the rates without and with a
  // spouse (and with the designated child), the reduction rates, and the
  // family and child income limits of the tests (a) and (c).
  int64_t QueWorkMaxSingle;
  int64_t QueWorkMaxCouple;
  int64_t QueWorkThresholdSingle;
  int64_t QueWorkThresholdCouple;
  double QueWorkRateSingle;
  double QueWorkRateSingleChild;
  double QueWorkRateCouple;
  double QueWorkRateCoupleChild;
  double QueWorkReductionSingle;
  double QueWorkReductionCouple;
  int64_t QueWorkFamilyLimitA;
  int64_t QueWorkChildLimitA;
  int64_t QueWorkFamilyLimitB;
  int64_t QueWorkChildLimitB;
  // ---- The Atlantic low-income tax reductions ----
  // Prince Edward Island: basic, spouse or eligible dependant and per-child
  // amounts, the family income above which they are reduced, and the rate.
  int64_t PeLowIncomeBasic;
  int64_t PeLowIncomeSpouse;
  int64_t PeLowIncomeChild;
  int64_t PeLowIncomeThreshold;
  double PeLowIncomeRate;
  // New Brunswick: basic and spouse or eligible dependant amounts, their
  // cap, the family income threshold and the rate.
  int64_t NbLowIncomeBasic;
  int64_t NbLowIncomeSpouse;
  int64_t NbLowIncomeMaximum;
  int64_t NbLowIncomeThreshold;
  double NbLowIncomeRate;
  // Newfoundland and Labrador: basic and spouse or eligible dependant
  // amounts, their cap, the family income thresholds without and with a
  // spouse or dependant amount, and the rate; the labour-sponsored credit
  // rate and cap of each of its two amounts, and the yearly cap of the
  // equity tax credit used.
  int64_t NlLowIncomeBasic;
  int64_t NlLowIncomeSpouse;
  int64_t NlLowIncomeMaximum;
  int64_t NlLowIncomeThreshold;
  int64_t NlLowIncomeFamilyThreshold;
  double NlLowIncomeRate;
  double NlLabourCreditRate;
  int64_t NlLabourCreditMax;
  int64_t NlEquityCreditLimit;
  // Nova Scotia: the low-income reduction's basic, spouse or eligible
  // dependant and per-child amounts, threshold and rate; the yearly cap of
  // each person's home ownership savings plan contributions and of the
  // equity tax credit used.
  int64_t NsLowIncomeBasic;
  int64_t NsLowIncomeSpouse;
  int64_t NsLowIncomeChild;
  int64_t NsLowIncomeThreshold;
  double NsLowIncomeRate;
  int64_t NsHospContributionCap;
  int64_t NsEquityCreditLimit;
  // ---- Vehicle leasing limits ----
  // The sales tax factor of the federal lease ceilings when the province of
  // residence has no factor of its own (0.0: codes 13 to 17, another or no
  // Canadian province): the GST alone, as for no province.
  double LeasingFallbackSalesTaxFactor;
  // Capital cost allowance: the class 10.1 cost ceiling before the sales
  // taxes, the part of eligible capital amounts that enters the pool, and
  // the sales-tax factor for a province code the factor table leaves at 0
  // (13 to 17, outside the provinces and territories listed): the GST alone.
  int64_t CcaClass101Ceiling;
  double EligibleCapitalFraction;
  double CcaOutsideSalesTaxFactor;
  // The Quebec limit on a business's meal and entertainment expenses: up to
  // the first gross income threshold the limit is the first rate of the
  // gross income, from the second threshold on the second rate of it, and
  // between them the cap (both rates meet the cap at their threshold).
  int64_t QuebecMealsThreshold1;
  int64_t QuebecMealsThreshold2;
  int64_t QuebecMealsCap;
  double QuebecMealsRate1;
  double QuebecMealsRate2;
  // Employee rebates of employment expenses and dues: the QST rebate rate
  // (0.07 of the QST-eligible amount).
  double QstRebateRate;
  // ---- The Quebec employment expenses forms (TP-59, TP-78) ----
  // TP-59, commission employee: the share of the income base and the
  // ceiling of the expenses limited to it.
  double QueEmplCommissionRate;
  int64_t QueEmplCommissionCeiling;
  // TP-78, apprentice mechanic: the share of the employment income shown
  // beside the tools threshold.
  double QueToolsIncomeRate;
  // The employment expenses statement: the apprentice mechanic's tools
  // threshold (the greater of a rate of the employment income and a floor),
  // the commission employee's Quebec six-percent rule (a rate of the income
  // base, capped), and the share of meal expenses that may be claimed.
  double EmplToolsThresholdRate;
  int64_t EmplToolsThresholdFloor;
  double EmplSixPercentRate;
  int64_t EmplSixPercentCap;
  double EmplMealsShare;
  // ---- Foreign income treaty rates ----
  double ForeignTreatyRate;            // withholding rate of the tax treaties on non-business income
  double ForeignTreatyRateCountry1Kind12;  // kind-12 income of the first country
  double ForeignPensionExemptRate;     // exempt share of a type-1 pension of the first country
  // ---- Minimum tax worksheets (federal and Quebec) ----
  // Federal: the share of the security option amount over twice the slip
  // amount that stays taxed, the share of the added-back option amounts and
  // of the business investment loss, and the share of non-business foreign
  // tax credited against the minimum tax.
  double MinTaxOptionShare;
  double MinTaxAddBackShare;
  double MinTaxForeignTaxShare;
  // Quebec: the exemption and the rate of the Quebec minimum tax.
  int64_t QueMinTaxExemption;
  double QueMinTaxRate;
  // ---- Foreign tax credits (T626, T2209, T2036, TP-772) ----
  // The overseas employment credit: the eligible income is at most this
  // amount for a full year abroad, and at most this share of the
  // qualifying income; the days of the tax year prorate the amount.
  int64_t OverseasMaxAmount;
  double OverseasIncomeRate;
  int32_t YearLengthDays;
  // Quebec's share of the foreign business tax of a Quebec resident: the
  // federal business credit takes the rest (1 less it).
  double QuebecBusinessShare;
  // TP-772 line 2: this share of the amount the Quebec return gives it.
  double Tp772Line2Rate;
  // ---- Instalments, the instalment estimate, the spouse transfer and the
  // donation carry-forward ----
  // Net tax owing above which instalments are asked: federal, federal for a
  // Quebec resident, Quebec.
  int64_t InstalmentThreshold;
  int64_t InstalmentThresholdQuebecResident;
  int64_t QueInstalmentThreshold;
  // The share of the estimated net tax a farmer pays in his one instalment.
  double FarmerInstalmentShare;
  // Net tax above which the line-detail statement shows the instalment
  // estimate (T1 line 476, TP-1 line 453).
  int64_t InstalmentDetailThreshold;
  // Quebec estimate: the self-employed parental insurance premium of the
  // year being estimated (its rate and its ceiling of insurable earnings).
  double EstimateSelfEmpRate;
  int64_t EstimateSelfEmpCeiling;
  // Quebec estimate: TP-1 line 456 above this counts for half.
  int64_t QueEstimateHalvedCreditAbove;
  // The Quebec credit of an impaired spouse's unused amount (form 21000
  // line 52): the base amount of the spouse's own credits, the credit rate,
  // the multiplier that turns the credit back into an amount, and its cap.
  int64_t QueImpairedSpouseBase;
  double QueImpairedSpouseRate;
  double QueImpairedSpouseMultiplier;
  int64_t QueImpairedSpouseCap;
  // The spouse transfer page is printed for a couple whose spouse's net
  // income passes the transferable amounts by less than this.
  int64_t SpouseTransferPageMargin;
  // Quebec: gifts of code 6 count at this rate when their record gives no
  // exchange rate of its own.
  double QueDonationRaisedRate;
  // ---- Capital gains deduction history and history tables ----
  // The year code of the tax year in the history (the tax year less 1983:
  // 22 for 2005) and the first code the history tables have no room for.
  int32_t CapHistYearCode;
  int32_t CapHistYearCodeLimit;
  // The caps of the kind-19 history total, federal and Quebec.
  int64_t CapHistKind19CapFederal;
  int64_t CapHistKind19CapQuebec;
  // The deductions of 1988-89 and 1990-99 converted to an inclusion rate
  // of one half (from 2/3 and from 3/4).
  double CapHistConvert8889;
  double CapHistConvert9099;
  // ---- Capital property dispositions and principal residence ----
  // Personal-use property and listed personal property: proceeds and cost
  // are each taken as at least this amount.
  int64_t PersonalUsePropertyFloor;
  // Gifts of property that take the reduced inclusion: the share of the
  // taxable gain that still counts toward the donation limit.
  double GiftReducedInclusionShare;
  // Shares from a stock option given away: the share of the benefit set
  // aside.
  double OptionGiftBenefitShare;
  // The 1994 capital gains election on a principal residence: the share of
  // the fair market value that the designated value may reach before the
  // excess lowers it.
  double Election1994ValueFactor;
  // ---- Meals and lodging of transport employees (TL2) ----
  // The deductible share of the meals left after the employer's repayments,
  // and the smallest claim that is filed as a statement.
  double TransportMealsShare;
  int64_t TransportClaimFileMinimum;
  // ---- Adoption expenses and the infertility treatment credit ----
  // The federal adoption expenses claimed per adopted child (0.00 before
  // the federal amount existed).
  int64_t FedAdoptionExpenseMax;
  // Income averaging: the first year a receipt or payment can be listed
  // for, and the last year given a slot of its own (later years share it).
  int32_t AveragingFirstYear;
  int32_t AveragingLastYear;
  // ---- Partnership and tax-shelter slip statement ----
  // Shares of a slip's resource amounts that reach the resource deduction
  // lines by companion code (the 30 % and the 10 % pools), and the share of
  // a slip's business investment loss that is allowable.
  double SlipResourceShareHigh;
  double SlipResourceShareLow;
  double SlipBusInvLossShare;
};
static_assert(std::is_trivially_copyable_v<YearParameters>);

// The parameter set of the run.  Only InitYearParameters writes it.
extern const YearParameters& YearParams;

// The year the parameter set was last filled for.
extern int32_t ParameterYear;

// The pickers: *dst becomes value2004 when year is 2004, value2005 when it
// is 2005 and valueOther for any other year.
inline void YearValue64(int32_t year, int64_t* dst, int64_t value2004, int64_t value2005, int64_t valueOther) {
  *dst = year == 2004 ? value2004 : (year == 2005 ? value2005 : valueOther);
}
inline void YearValueDouble(int32_t year, double* dst, double value2004, double value2005, double valueOther) {
  *dst = year == 2004 ? value2004 : (year == 2005 ? value2005 : valueOther);
}
inline void YearValue32(int32_t year, int32_t* dst, int32_t value2004, int32_t value2005, int32_t valueOther) {
  *dst = year == 2004 ? value2004 : (year == 2005 ? value2005 : valueOther);
}
inline void YearValue32(int32_t year, uint32_t* dst, uint32_t value2004, uint32_t value2005, uint32_t valueOther) {
  *dst = year == 2004 ? value2004 : (year == 2005 ? value2005 : valueOther);
}
inline void YearValue32(int32_t year, const char** dst, const char* value2004, const char* value2005,
                        const char* valueOther) {
  *dst = year == 2004 ? value2004 : (year == 2005 ? value2005 : valueOther);
}

// An amount is never picked from a rate: a floating value given for an
// amount is a compile error, not a truncation.
template <typename A, typename B, typename C>
  requires(std::is_floating_point_v<A> || std::is_floating_point_v<B> || std::is_floating_point_v<C>)
void YearValue64(int32_t year, int64_t* dst, A value2004, B value2005, C valueOther) = delete;

// Fills the whole parameter set for year (the tax year read from the setup
// stream), then decides whether each e-filing service is open on the run
// date.  A log directory whose name contains "NF_OK" (in any case) opens both
// services whatever the dates and the year, and says so in the event log.
void InitYearParameters(int32_t year);
