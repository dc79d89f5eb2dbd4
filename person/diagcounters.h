// The diagnostic counter tables of a person and the rows they count.
//
// A person record holds seven tables of 32-bit counters, numbered from 0:
//   0 ErrorCounters (65)          errors that block the return;
//   1 WarningCounters (112)       warnings;
//   2 NoteCounters (34)           notes (row kNoteLogLines counts event-log
//                                 lines);
//   3 OptimizationCounters (41)   optimisations;
//   4 SituationFlags (73)         page and situation counts that no message
//                                 table shows;
//   5 and 6 EfileReasons (167 each, federal then Quebec): why a return
//                                 cannot be filed electronically.
// Rows are counted from 0.  Counter i of tables 0 to 3, 5 and 6 switches on
// row i of the table's message table (DME, DMW, DMA, DMO, DMF in
// output/web/messagetables.h); each table has one counter more than its
// message rows, the last one lining up with the message table's end row.
// The two EfileReasons tables share their rows.
//
// The list below names every row once, with X(table, name, row); the
// comment is the start of the row's English message.  Code never writes a
// bare row number: it names the row here.
#pragma once

#include <cstdint>

// The tables, in the order of the person record.
inline constexpr int kCounterErrors = 0;
inline constexpr int kCounterWarnings = 1;
inline constexpr int kCounterNotes = 2;
inline constexpr int kCounterOptimizations = 3;
inline constexpr int kCounterSituations = 4;
inline constexpr int kCounterEfileFederal = 5;
inline constexpr int kCounterEfileQuebec = 6;
inline constexpr int kCounterEfileReasons = kCounterEfileFederal;  // the rows of both e-file tables
inline constexpr int kCounterTables = 7;

// Counters per table, in table order.
inline constexpr int kErrorCounterCount = 65;
inline constexpr int kWarningCounterCount = 112;
inline constexpr int kNoteCounterCount = 34;
inline constexpr int kOptimizationCounterCount = 41;
inline constexpr int kSituationCounterCount = 73;
inline constexpr int kEfileReasonCount = 167;
inline constexpr int kCounterTableSizes[kCounterTables] = {
    kErrorCounterCount,     kWarningCounterCount, kNoteCounterCount,  kOptimizationCounterCount,
    kSituationCounterCount, kEfileReasonCount,    kEfileReasonCount,
};

// The two sides of EfileReasons (PersonRecord::EfileReasons[side]).
inline constexpr int kEfileFederal = 0;
inline constexpr int kEfileQuebec = 1;

#define CALCENGINE_COUNTER_ROWS(X) \
  /* ---- ErrorCounters: errors that block the return (DME) ---- */ \
  /* You did not specify your relationship to the family head. */ \
  X(kCounterErrors, kErrRelationshipFamilyHeadMissing, 0) \
  X(kCounterErrors, kErrDateBirthMissing, 1) /* You did not enter your date of birth. */ \
  X(kCounterErrors, kErrMaritalStatusMissing, 2) /* You did not specify your marital status. */ \
  /* You did not indicate your province of residence on December 31 year. */ \
  X(kCounterErrors, kErrProvinceResidenceDecember31Missing, 3) \
  X(kCounterErrors, kErrLanguageMissing, 4) /* You did not select a language. */ \
  /* You omitted to provide some of the required information regarding your identification (name, address */ \
  /* or date of birth). Please complete the missing items. */ \
  X(kCounterErrors, kErrSomeRequiredRegardingIdentificationMissing, 5) \
  /* You did not enter your SIN (social insurance number). */ \
  X(kCounterErrors, kErrSinSocialInsuranceNumberMissing, 6) \
  /* You did not indicate whether or not you lived alone for purposes of the Quebec amount for a person */ \
  /* living alone. */ \
  X(kCounterErrors, kErrWhetherNotLivedAloneMissing, 7) \
  /* You reported RRSP (registered retirement savings plan) contributions but did not enter your RRSP */ \
  /* deduction limit for year shown on your notice of assessment. */ \
  X(kCounterErrors, kErrReportedRrspRegisteredRetirementSavings, 8) \
  /* Some information is missing or invalid. Please review the pages marked with an error symbol in the */ \
  /* interview. */ \
  X(kCounterErrors, kErrSomeMissingInvalidReviewPages, 9) \
  /* You reported a change in marital status during the year which is inconsistent with the marital status */ \
  /* you entered for December 31 year. */ \
  X(kCounterErrors, kErrReportedChangeMaritalStatusDuring, 10) \
  /* You provided spousal information even though you entered your marital status as divorced or separated. */ \
  /* Delete the spouse information or correct your marital status. */ \
  X(kCounterErrors, kErrProvidedSpousalEvenThoughMarital, 11) \
  /* You reported Saskatchewan Pension Plan contributions but omitted to enter the information from your */ \
  /* contribution receipt. */ \
  X(kCounterErrors, kErrReportedSaskatchewanPensionPlanContributions, 12) \
  /* Your marital status indicates that you are married or have a common-law partner, but no information */ \
  /* about your spouse was entered. */ \
  X(kCounterErrors, kErrMaritalStatusIndicatesMarriedCommon, 13) \
  /* You are claiming Ontario tax credits for self-employed individuals but did not report any self- */ \
  /* employment income. */ \
  X(kCounterErrors, kErrClaimingOntarioCreditsSelfEmployed, 14) \
  /* You claimed the amount for eligible dependant even though you were married or living common-law and */ \
  /* not separated from your spouse. */ \
  X(kCounterErrors, kErrClaimedAmountEligibleDependantEven, 15) \
  /* You did not indicate whether you wish to apply for the GST tax credit on your federal return. */ \
  X(kCounterErrors, kErrWhetherWishApplyGstMissing, 16) \
  /* You did not indicate whether you wish to apply for the GST tax credit on your spouse federal return. */ \
  X(kCounterErrors, kErrWhetherWishApplyGstMissing17, 17) \
  /* You entered more than one set of information regarding your non-resident or deemed resident status. */ \
  /* Keep only one. */ \
  X(kCounterErrors, kErrMoreOneRegardingNonResident, 18) \
  /* You have not yet entered any information about yourself or your family. Click &nbsp; Interview and */ \
  /* step through the various data entry pages. When you are done, click &nbsp; Results and your tax ... */ \
  X(kCounterErrors, kErrNoInput, 19) \
  /* You entered capital gains from T-slips for more than one period on the same slip. Enter each period on */ \
  /* a separate slip. */ \
  X(kCounterErrors, kErrCapitalGainsTSlipsMore, 20) \
  /* The date entered as the fiscal year-end of a business precedes the beginning of its fiscal period. */ \
  X(kCounterErrors, kErrDateFiscalYearEndBusiness, 21) \
  /* You entered an invalid date as the fiscal year-end of a business. The date must fall within year. */ \
  X(kCounterErrors, kErrInvalidDateFiscalYearEnd, 22) \
  /* You entered an invalid date as the beginning of the fiscal period of a business. */ \
  X(kCounterErrors, kErrInvalidDateBeginningFiscalPeriod, 23) \
  /* The data entered for your business results in a fiscal period of less than one day. Please check the */ \
  /* dates. */ \
  X(kCounterErrors, kErrBusinessResultsFiscalPeriodLess, 24) \
  /* The data entered for your business results in a fiscal period of more than 12 months. Please check the */ \
  /* dates. */ \
  X(kCounterErrors, kErrBusinessResultsFiscalPeriodMore, 25) \
  /* You answered NO to the question Did you have any income in year? but you entered income amounts. */ \
  /* Correct your answer or delete the amounts. */ \
  X(kCounterErrors, kErrNoIncome, 26) \
  /* You provided spousal information even though your marital status is single. Delete the spouse */ \
  /* information or correct your marital status. */ \
  X(kCounterErrors, kErrProvidedSpousalEvenThoughMarital27, 27) \
  /* You did not enter information regarding foreign property valued over $100,000 (form T1135) although */ \
  /* you indicated that you held such property. */ \
  X(kCounterErrors, kErrRegardingForeignPropertyValuedMissing, 28) \
  /* This person died before year, and therefore is not relevant to the year tax return. Delete this person */ \
  /* or correct the date of death. */ \
  X(kCounterErrors, kErrPersonDiedBeforeYearTherefore, 29) \
  /* You provided spousal information even though your marital status is widowed. Delete the spouse */ \
  /* information or correct your marital status. */ \
  X(kCounterErrors, kErrProvidedSpousalEvenThoughMarital30, 30) \
  /* You entered a date of birth which has not yet occurred. */ \
  X(kCounterErrors, kErrDateBirthNotYetOccurred, 31) \
  /* According to the date of birth entered, this dependant was born after December 31 year. Correct the */ \
  /* date or delete the dependant. */ \
  X(kCounterErrors, kErrAccordingDateBirthDependantBorn, 32) \
  /* You must answer the question Did you have any income in year? on the identification page. */ \
  X(kCounterErrors, kErrAnswerQuestionIncomeYearIdentification, 33) \
  /* The amount of net income or net income estimate is missing for your spouse. */ \
  X(kCounterErrors, kErrAmountNetIncomeNetIncome, 34) \
  /* You are claiming an Ontario credit for the self-employed as a member of a partnership but did not */ \
  /* enter the partnership information. */ \
  X(kCounterErrors, kErrClaimingOntarioCreditSelfEmployed, 35) \
  /* You did not enter an amount for old age security (OAS) pension received. Based on your age, has */ \
  /* calculated that you should have received . If this amount is correct enter it under ... */ \
  X(kCounterErrors, kErrAmountOldAgeSecurityMissing, 36) \
  /* You entered CPP or QPP (Canada or Quebec Pension Plan) retirement or disability benefits but did not */ \
  /* enter the month in which the benefits started. */ \
  X(kCounterErrors, kErrCppQppCanadaQuebecPension, 37) \
  /* You entered the number of months that CPP or QPP (Canada or Quebec Pension Plan) benefits were */ \
  /* received, but the number must be between 1 and 12. */ \
  X(kCounterErrors, kErrNumberMonthsCppQppCanada, 38) \
  /* For purposes of the Quebec drug insurance plan, you stated that you were covered by a private plan, */ \
  /* but you did not enter the number of months of coverage. */ \
  X(kCounterErrors, kErrPurposesQuebecDrugInsurancePlan, 39) \
  /* For purposes of the Quebec drug insurance plan, you stated that you were not covered for the whole */ \
  /* year, but the months entered do not add up to 12. */ \
  X(kCounterErrors, kErrPurposesQuebecDrugInsurancePlan40, 40) \
  /* You entered an amount for old age security pension income from a T4A(OAS) slip that exceeds the */ \
  /* maximum pension for the year. */ \
  X(kCounterErrors, kErrAmountOldAgeSecurityPension, 41) \
  /* You are reporting social assistance payments received (on a T5007). If you lived with a spouse, the */ \
  /* payments must be reported by the spouse with the higher net income. */ \
  X(kCounterErrors, kErrReportingSocialAssistancePaymentsReceived, 42) \
  /* The amount entered for the transfer of tuition and education expenses to your parent or grandparent */ \
  /* exceeds the maximum of $5,000. */ \
  X(kCounterErrors, kErrAmountTransferTuitionEducationExpenses, 43) \
  /* The amount entered for the transfer of tuition and education expenses to your spouse exceeds the */ \
  /* maximum of $5,000. */ \
  X(kCounterErrors, kErrAmountTransferTuitionEducationExpenses44, 44) \
  /* On your T4A, you entered a total amount to transfer to a RRSP, RPP or RRIF that exceeds the eligible */ \
  /* amount shown on the slip. */ \
  X(kCounterErrors, kErrT4aTotalAmountTransferRrsp, 45) \
  /* On your T4RSP, you entered a total amount to transfer to a RRSP, RPP or RRIF that exceeds the eligible */ \
  /* amount shown on the slip. */ \
  X(kCounterErrors, kErrT4rspTotalAmountTransferRrsp, 46) \
  /* On your T4RIF, you entered a total amount to transfer to a RRSP, RPP or RRIF that exceeds the eligible */ \
  /* amount shown on the slip. */ \
  X(kCounterErrors, kErrT4rifTotalAmountTransferRrsp, 47) \
  /* The commission income (box 42) you entered from your T4 exceeds your employment income (box 14). */ \
  X(kCounterErrors, kErrCommissionIncomeBox42T4, 48) \
  /* For the BC mining exploration tax credit (T88), the amount you entered exceeds the qualified mining */ \
  /* expenditures. */ \
  X(kCounterErrors, kErrBcMiningExplorationCreditT88, 49) \
  /* You entered an invalid date within a T5013 or T5013(US). The date must be in year. */ \
  X(kCounterErrors, kErrInvalidDateWithinT5013T5013, 50) \
  /* The value entered under Footnote: Taxable dividends paid before March 1 exceeds the total taxable */ \
  /* dividends entered on your T5 slip. */ \
  X(kCounterErrors, kErrValueUnderFootnoteTaxableDividends, 51) \
  /* The value entered under Footnote: Taxable dividends paid before March 1 exceeds the total taxable */ \
  /* dividends entered on your T3 slip. */ \
  X(kCounterErrors, kErrValueUnderFootnoteTaxableDividends52, 52) \
  /* You entered your spouse as non-resident, but chose Yes within the section Spouse interview type for a */ \
  /* complete return. Choose Net income only for a non-resident spouse. */ \
  X(kCounterErrors, kErrSpouseNonResidentChoseYes, 53) \
  /* The entry for your spouse taxable income is missing. */ \
  X(kCounterErrors, kErrSpouseTaxableIncomeMissing, 54) \
  /* You entered an estimated net income for your spouse, but also entered detailed income information. */ \
  /* Keep only one of the two. */ \
  X(kCounterErrors, kErrEstimatedNetIncomeSpouseDetailed, 55) \
  /* You have data for both an ex-spouse and a current spouse. Delete one or correct your marital status. */ \
  X(kCounterErrors, kErrExSpouseCurrentSpouseDelete, 56) \
  /* You indicated that you do not have a spouse (or common-law partner) but you entered income information */ \
  /* for a spouse. */ \
  X(kCounterErrors, kErrIndicatedNotSpouseCommonLaw, 57) \
  /* Your marital status indicates that you are married or have a common-law partner, but you did not */ \
  /* choose a type of interview for your spouse. */ \
  X(kCounterErrors, kErrMaritalStatusIndicatesMarriedCommon58, 58) \
  /* You chose Net income only in the section Spouse interview type but you entered complete information */ \
  /* for your spouse. */ \
  X(kCounterErrors, kErrChoseNetIncomeSectionSpouse, 59) \
  /* You indicated that you do not have a spouse (or common-law partner) but you claimed amounts */ \
  /* transferred from a spouse. */ \
  X(kCounterErrors, kErrIndicatedNotSpouseCommonLaw60, 60) \
  /* You must delete the page Spouse - Schedule 2 transfers in the family head interview, because your */ \
  /* spouse return is calculated in full. */ \
  X(kCounterErrors, kErrDeletePageSpouseSchedule2, 61) \
  /* You chose Complete information in the section Spouse interview type but you did not enter any */ \
  /* information for your spouse. */ \
  X(kCounterErrors, kErrChoseCompleteSectionSpouseInterview, 62) \
  /* Your address information has an apartment number but no street number. Enter the street number. */ \
  X(kCounterErrors, kErrAddressApartmentNumberNoStreet, 63) \
  /* ---- WarningCounters: warnings (DMW) ---- */ \
  /* These results are based on approximate calculations, and take account only of the information entered */ \
  /* so far. Complete the interview to obtain your final results. */ \
  X(kCounterWarnings, kWarnResultsApproximateCalculationsTakeAccount, 0) \
  /* You opted to override the choice of simplified or general tax system for your Quebec return. will not */ \
  /* choose the more advantageous system for you. */ \
  X(kCounterWarnings, kWarnOptedOverrideChoiceSimplifiedGeneral, 1) \
  /* You entered CPP or QPP (Canada or Quebec Pension Plan) benefits on a T4A(P) slip. Check that the */ \
  /* benefits and the tax deducted are entered in the right boxes. */ \
  X(kCounterWarnings, kWarnCppQppCanadaQuebecPension, 2) \
  /* Your SIN (social insurance number) is missing or invalid. */ \
  X(kCounterWarnings, kWarnSinMissingOrInvalid, 3) \
  /* You entered the same SIN (social insurance number) for yourself and your spouse. */ \
  X(kCounterWarnings, kWarnSameSinForSpouses, 4) \
  /* Since no data was provided with respect to a private insurance plan, assumed that you were covered by */ \
  /* the Quebec prescription drug insurance plan for the whole year. */ \
  X(kCounterWarnings, kWarnDrugInsurance, 5) \
  /* The dates entered with respect to the business are inconsistent with the fiscal period reported. */ \
  X(kCounterWarnings, kWarnDatesRespectBusinessInconsistentFiscal, 6) \
  /* has claimed the Quebec allowance for persons living alone. Make sure that you meet the conditions. */ \
  X(kCounterWarnings, kWarnClaimedQuebecAllowancePersonsLiving, 7) \
  /* did not claim the Quebec allowance for persons living alone because the conditions are not met. */ \
  X(kCounterWarnings, kWarnNotClaimQuebecAllowancePersons, 8) \
  /* You entered $0.00 for EI insurable earnings per your T4, but this has been treated as insurable */ \
  /* earnings equal to your employment income. If you are exempt from EI, indicate it on the T4 page. */ \
  X(kCounterWarnings, kWarn000EiInsurableEarnings, 9) \
  /* You entered EI (employment insurance) premiums exceeding the maximum for the year. The excess is shown */ \
  /* as an overpayment on your return. */ \
  X(kCounterWarnings, kWarnEiEmploymentInsurancePremiumsExceeding, 10) \
  /* You entered $0.00 for CPP pensionable earnings per your T4, but this has been treated as pensionable */ \
  /* earnings equal to your employment income. If you are exempt from the CPP, indicate it on the ... */ \
  X(kCounterWarnings, kWarn000CppPensionableEarnings, 11) \
  /* You entered $0.00 for QPP pensionable earnings per your T4, but this has been treated as pensionable */ \
  /* earnings equal to your employment income. If you are exempt from the QPP, indicate it on the ... */ \
  X(kCounterWarnings, kWarn000QppPensionableEarnings, 12) \
  /* You entered CPP or QPP (Canada or Quebec Pension Plan) contributions exceeding the maximum for the */ \
  /* year. The excess is shown as an overpayment on your return. */ \
  X(kCounterWarnings, kWarnCppQppCanadaQuebecPension13, 13) \
  /* You claimed provincial tax credits with respect to a province other than your province of residence on */ \
  /* December 31 year. These credits have been ignored. */ \
  X(kCounterWarnings, kWarnClaimedProvincialCreditsRespectProvince, 14) \
  /* You divorced or separated during the year but did not enter information about your former spouse. */ \
  X(kCounterWarnings, kWarnFormerSpouseMissing, 15) \
  /* You reported a change in your marital status during the tax year but did not enter the date of the */ \
  /* change. */ \
  X(kCounterWarnings, kWarnChangeDateMissing, 16) \
  /* The province specified in your address is different from your province of residence. Please check both */ \
  /* entries. */ \
  X(kCounterWarnings, kWarnProvinceDiffers, 17) \
  /* You reported rental or self-employment income earned in a province other than your province of */ \
  /* residence. The tax is allocated between the provinces on form T2203. */ \
  X(kCounterWarnings, kWarnMultiJurisdiction, 18) \
  /* You did not enter your gender. This information is required in order to file your Quebec return. */ \
  X(kCounterWarnings, kWarnGenderRequiredOrderFileMissing, 19) \
  /* You claimed the amount for eligible dependant with respect to more than one person. Only one such */ \
  /* claim is allowed. */ \
  X(kCounterWarnings, kWarnClaimedAmountEligibleDependantRespect, 20) \
  /* is the dependant claimed as your eligible dependant. If you wish to claim another dependant, change */ \
  /* the choice on the dependant page. */ \
  X(kCounterWarnings, kWarnDependantClaimedEligibleDependantWish, 21) \
  /* Both you and your spouse have claimed the amount for eligible dependant. Only one of you may claim it. */ \
  X(kCounterWarnings, kWarnSpouseClaimedAmountEligibleDependant, 22) \
  /* You reported a change in your marital status which did not occur during year. Only a change during the */ \
  /* tax year is entered here. */ \
  X(kCounterWarnings, kWarnReportedChangeMaritalStatusNot, 23) \
  /* You indicated that your marital status had changed on the death of your spouse, but no date of death */ \
  /* was entered. */ \
  X(kCounterWarnings, kWarnIndicatedMaritalStatusChangedDeath, 24) \
  /* You entered restricted farming loss carryforwards but did not report any farming income. */ \
  X(kCounterWarnings, kWarnRestrictedFarmingLossCarryforwardsNot, 25) \
  /* You entered restricted farming loss carryforwards. did not apply them because your farming income for */ \
  /* the year is nil. */ \
  X(kCounterWarnings, kWarnRestrictedFarmingLossCarryforwardsNot26, 26) \
  /* The amount of logging tax paid that you entered is greater than or equal to the federal logging tax */ \
  /* credit limit. Please check the amount. */ \
  X(kCounterWarnings, kWarnAmountLoggingPaidGreaterEqual, 27) \
  /* The amount of logging tax paid that you entered is greater than or equal to the Quebec logging tax */ \
  /* deduction limit. Please check the amount. */ \
  X(kCounterWarnings, kWarnAmountLoggingPaidGreaterEqual28, 28) \
  /* To ensure that an amount is included in the CNIL (cumulative net investment loss) calculation, enter */ \
  /* your CNIL balance at the end of year. */ \
  X(kCounterWarnings, kWarnAmountIncludedCnilCumulativeNet, 29) \
  /* has limited your claim for the Ontario co-operative education tax credit to the maximum allowed. */ \
  X(kCounterWarnings, kWarnLimitedClaimOntarioCoOperative, 30) \
  /* has limited your claim for the Ontario graduate transitions tax credit to the maximum allowed. */ \
  X(kCounterWarnings, kWarnLimitedClaimOntarioGraduateTransitions, 31) \
  /* has limited your claim for the Ontario workplace child care tax credit to the maximum allowed. */ \
  X(kCounterWarnings, kWarnLimitedClaimOntarioWorkplaceChild, 32) \
  /* Both you and your spouse have applied for the GST tax credit on the CRA federal return. Only one of */ \
  /* you can receive it for the family. */ \
  X(kCounterWarnings, kWarnSpouseAppliedGstCreditCra, 33) \
  /* Both you and your spouse have applied for the GST tax credit on the CRA federal return. The */ \
  /* application has been kept on the return of the spouse with the lower net income. */ \
  X(kCounterWarnings, kWarnSpouseAppliedGstCreditCra34, 34) \
  /* The amount entered as your spouse contribution to the provincial home ownership savings plan exceeds */ \
  /* the maximum allowed. */ \
  X(kCounterWarnings, kWarnAmountSpouseContributionProvincialHome, 35) \
  /* Your statement regarding your (or your spouse) being in prison for 90 days or more is inconsistent */ \
  /* with the other information entered. */ \
  X(kCounterWarnings, kWarnStatementRegardingSpousePrison90, 36) \
  /* The total number of months you entered for attendance at school exceeds 12. */ \
  X(kCounterWarnings, kWarnTotalNumberMonthsAttendanceSchool, 37) \
  /* You indicated that you are involuntarily separated from your spouse, but you also indicated that your */ \
  /* spouse lived with you. */ \
  X(kCounterWarnings, kWarnIndicatedInvoluntarilySeparatedSpouseIndicated, 38) \
  /* You entered contributions to a spousal RRSP but you are not married. They are treated as contributions */ \
  /* to your own RRSP. */ \
  X(kCounterWarnings, kWarnContributionsSpousalRrspNotMarried, 39) \
  /* You entered contributions to a spousal Ontario home ownership savings plan but you are not married. */ \
  /* They have been ignored. */ \
  X(kCounterWarnings, kWarnContributionsSpousalOntarioHomeOwnership, 40) \
  /* You entered an amount of OAS pension received but ignored it because you are under 65. */ \
  X(kCounterWarnings, kWarnAmountOasPensionReceivedIgnored, 41) \
  /* You entered an amount of OAS pension received on a T4A(OAS) but the amount exceeds the maximum pension */ \
  /* for the year. */ \
  X(kCounterWarnings, kWarnAmountOasPensionReceivedT4a, 42) \
  /* You entered an amount of OAS pension received on a T4A(P) but the amount belongs on a T4A(OAS) slip. */ \
  /* Move it to that slip. */ \
  X(kCounterWarnings, kWarnAmountOasPensionReceivedT4a43, 43) \
  /* You entered information regarding the Newfoundland equity tax credit. Make sure that you meet the */ \
  /* conditions of the credit. */ \
  X(kCounterWarnings, kWarnRegardingNewfoundlandEquityCreditMeet, 44) \
  /* You entered split income information for the T1206. However, since you were 18 or over in the year, */ \
  /* the tax on split income does not apply. */ \
  X(kCounterWarnings, kWarnSplitIncomeT1206HoweverSince, 45) \
  /* You entered information regarding the Ontario home ownership savings plan. Make sure that you meet the */ \
  /* conditions of the plan. */ \
  X(kCounterWarnings, kWarnRegardingOntarioHomeOwnershipSavings, 46) \
  /* You entered information regarding the Nova Scotia home ownership savings plan. Make sure that you meet */ \
  /* the conditions of the plan. */ \
  X(kCounterWarnings, kWarnRegardingNovaScotiaHomeOwnership, 47) \
  /* The entry you made under Reserve on deemed December 31, 1995 income for a business exceeds the reserve */ \
  /* allowed for year. */ \
  X(kCounterWarnings, kWarnMadeUnderReserveDeemedDecember, 48) \
  X(kCounterWarnings, kWarnStatusProblem, 49) /* Status problem */ \
  /* The data entered for the allocation of your business income to multiple jurisdictions does not add up */ \
  /* to 100 percent. */ \
  X(kCounterWarnings, kWarnAllocationBusinessIncomeMultipleJurisdictions, 50) \
  /* automatically allocates all business income to your province of residence. If the business has a */ \
  /* permanent establishment in another province, complete form T2203. */ \
  X(kCounterWarnings, kWarnAutomaticallyAllocatesBusinessIncomeProvince, 51) \
  /* Your tax return requires one of the following forms, which have not yet been completed: T1135, T1141 */ \
  /* or T1142. Complete them before you file. */ \
  X(kCounterWarnings, kWarnRequiresOneFormsNotYet, 52) \
  /* The printed federal tax returns have been certified and may be filed. Check the status of the Quebec */ \
  /* printed returns before you mail your Quebec return. */ \
  X(kCounterWarnings, kWarnPrintedFederalCertifiedFiledStatus, 53) \
  /* Your Quebec tax return includes forms TP-232.1 (ABIL) and/or TP-726.7 (capital gains deduction), which */ \
  /* must be mailed with a printed return. */ \
  X(kCounterWarnings, kWarnQuebecIncludesFormsTp232, 54) \
  /* You overcontributed to your RRSP. The amount you are allowed to claim is limited to your deduction */ \
  /* limit; the rest can be carried forward to a later year. */ \
  X(kCounterWarnings, kWarnOvercontributedRrspAmountAllowedClaim, 55) \
  /* Because you entered an estimated net income amount, you cannot generate a tax return for this person. */ \
  /* Wherever possible, you should provide the full information for all members of the family. ... */ \
  X(kCounterWarnings, kWarnEstimatedIncomeNoReturn, 56) \
  /* The amount entered for the transfer of tuition and education expenses exceeds the amount available for */ \
  /* transfer. */ \
  X(kCounterWarnings, kWarnAmountTransferTuitionEducationExpenses, 57) \
  /* You entered an amount for transfer of tuition and education expenses from a child, but the child has */ \
  /* no such amounts. */ \
  X(kCounterWarnings, kWarnAmountTransferTuitionEducationExpenses58, 58) \
  /* The amount entered for capital gain deferral for investment in small business exceeds the capital gain */ \
  /* reported. */ \
  X(kCounterWarnings, kWarnAmountCapitalGainDeferralInvestment, 59) \
  /* You entered an amount for RPP (registered pension plan) contribution on your T4 but no pension */ \
  /* adjustment. Please check the slip. */ \
  X(kCounterWarnings, kWarnAmountRppRegisteredPensionPlan, 60) \
  /* You entered information regarding foreign property valued over $100,000 (form T1135). This form must */ \
  /* be mailed separately. */ \
  X(kCounterWarnings, kWarnRegardingForeignPropertyValuedOver, 61) \
  /* ignored the amounts entered for the Portion of unused tuition and education amounts because no unused */ \
  /* amounts are available. */ \
  X(kCounterWarnings, kWarnIgnoredAmountsPortionUnusedTuition, 62) \
  /* reduced the amount of taxable dividends entered for the dividend tax credit to the amount shown on */ \
  /* your slips. */ \
  X(kCounterWarnings, kWarnReducedAmountTaxableDividendsDividend, 63) \
  /* limited one of the specified medical expenses you entered to the maximum allowed for that expense. */ \
  X(kCounterWarnings, kWarnLimitedOneSpecifiedMedicalExpenses, 64) \
  /* has determined that you may be eligible for the school tax credit for homeowners. Enter the school */ \
  /* taxes you paid. */ \
  X(kCounterWarnings, kWarnDeterminedEligibleSchoolCreditHomeowners, 65) \
  /* You became a widow during year but did not enter any data for your late spouse. */ \
  X(kCounterWarnings, kWarnBecameWidowDuringYearNot, 66) \
  /* The pensionable earnings entered for a T4 exceed the amount of T4 employment income. */ \
  X(kCounterWarnings, kWarnPensionableEarningsT4ExceedAmount, 67) \
  /* According to the date of birth entered, you were less than 16 years old at the end of year. Please */ \
  /* check your date of birth. */ \
  X(kCounterWarnings, kWarnAccordingDateBirthLess16, 68) \
  /* cannot claim a deduction for the child care expenses you entered because there is no earned income to */ \
  /* deduct them from. */ \
  X(kCounterWarnings, kWarnChildCareSpouseElsewhere, 69) \
  /* A discrepancy between line 208 of schedule 7 and line 208 of the T1 return was found. Please check */ \
  /* your RRSP entries. */ \
  X(kCounterWarnings, kWarnDiscrepancyBetweenLine208Schedule, 70) \
  /* There is a discrepancy on your T4 between the entries for box 24 EI insurable earnings and box 14 */ \
  /* employment income. */ \
  X(kCounterWarnings, kWarnDiscrepancyT4BetweenBox24, 71) \
  /* There is a discrepancy on your T4 between the entries for box 26 CPP/QPP pensionable earnings and box */ \
  /* 14 employment income. */ \
  X(kCounterWarnings, kWarnDiscrepancyT4BetweenBox26, 72) \
  /* You stated that this person had no income, or entered an estimated amount which appears too low. has */ \
  /* calculated that this person should have received an old age security (OAS) pension amount of . . */ \
  X(kCounterWarnings, kWarnOasOnlyIncome, 73) \
  /* You are claiming an Ontario credit for the self-employed as a member of a partnership. Please check */ \
  /* the partnership information. */ \
  X(kCounterWarnings, kWarnClaimingOntarioCreditSelfEmployed, 74) \
  /* Your contributions to your Ontario home ownership savings plan (or to your spouse) exceed the annual */ \
  /* maximum. */ \
  X(kCounterWarnings, kWarnContributionsOntarioHomeOwnershipSavings, 75) \
  /* Your contributions to your Nova Scotia home ownership savings plan (or to your spouse) exceed the */ \
  /* annual maximum. */ \
  X(kCounterWarnings, kWarnContributionsNovaScotiaHomeOwnership, 76) \
  /* You entered an amount as unused RRSP contributions from year. Please check it against your notice of */ \
  /* assessment. */ \
  X(kCounterWarnings, kWarnAmountUnusedRrspContributionsYear, 77) \
  /* You entered an amount as unused spousal RRSP contribution from year. Please check it against your */ \
  /* notice of assessment. */ \
  X(kCounterWarnings, kWarnAmountUnusedSpousalRrspContribution, 78) \
  /* You are claiming a Small business investment tax credit to which you are not entitled in your province */ \
  /* of residence. */ \
  X(kCounterWarnings, kWarnClaimingSmallBusinessInvestmentCredit, 79) \
  /* You entered an amount within a T5013 or T5013(US) box 31 but have not included an entry on line 122 */ \
  /* or 126. */ \
  X(kCounterWarnings, kWarnAmountWithinT5013T5013Box, 80) \
  /* You are claiming a loss on line 122 or line 126 derived from a T5013 or T5013(US) slip, but have not */ \
  /* entered an amount for box 31 on the T5013 or T5013(US). */ \
  X(kCounterWarnings, kWarnClaimingLossLine122Line, 81) \
  /* You entered farming losses on a T5013 or T5013(US); all farming losses are restricted and can only be */ \
  /* applied against farming income. */ \
  X(kCounterWarnings, kWarnFarmingLossesT5013T5013Farming, 82) \
  /* The federal surtax calculated on line 10 of form T2203 for income earned in more than one jurisdiction */ \
  /* has been added to your federal tax. */ \
  X(kCounterWarnings, kWarnFederalSurtaxCalculatedLine10, 83) \
  /* Please verify the amount entered for labour-sponsored venture capital corporation credits. */ \
  X(kCounterWarnings, kWarnVerifyAmountLabourSponsoredVenture, 84) \
  /* You have overridden the allocation of a dependant between the family head and the spouse. */ \
  X(kCounterWarnings, kWarnOverriddenAllocationDependantBetweenFamily, 85) \
  /* You have to provide a valid email address to ensure that your notice of assessment can be sent to you */ \
  /* electronically. */ \
  X(kCounterWarnings, kWarnProvideValidEmailAddressNotice, 86) \
  /* limited the age amount entered to the maximum allowable. */ \
  X(kCounterWarnings, kWarnLimitedAgeAmountMaximumAllowable, 87) \
  /* limited the pension income amount entered to the maximum allowable. */ \
  X(kCounterWarnings, kWarnLimitedPensionIncomeAmountMaximum, 88) \
  /* limited the disability amount entered to the maximum allowable. */ \
  X(kCounterWarnings, kWarnLimitedDisabilityAmountMaximumAllowable, 89) \
  /* limited the tuition and education amounts entered to the maximum allowable. */ \
  X(kCounterWarnings, kWarnLimitedTuitionEducationAmountsMaximum, 90) \
  /* limited the senior supplementary amount entered to the maximum allowable. */ \
  X(kCounterWarnings, kWarnLimitedSeniorSupplementaryAmountMaximum, 91) \
  /* If you plan to file by paper, enter your spouse name to ensure that it appears on your return. */ \
  X(kCounterWarnings, kWarnPlanFilePaperSpouseName, 92) \
  X(kCounterWarnings, kWarnBlockingInput, 93) /* You must enter a name to be able to generate a tax return. */ \
  /* Based on the federal guide, you may not transfer any unused amounts to your spouse because you were */ \
  /* living apart at the end of the year. */ \
  X(kCounterWarnings, kWarnFederalGuideNotTransferUnused, 94) \
  /* You indicated in the T4 entry page that you are exempt from paying EI premiums but you entered EI */ \
  /* premiums. */ \
  X(kCounterWarnings, kWarnIndicatedT4PageExemptPaying, 95) \
  /* You indicated in the T4 entry page that you are exempt from paying CPP contributions but you entered */ \
  /* CPP contributions. */ \
  X(kCounterWarnings, kWarnIndicatedT4PageExemptPaying96, 96) \
  /* You indicated in the T4 entry page that you are exempt from paying QPP contributions but you entered */ \
  /* QPP contributions. */ \
  X(kCounterWarnings, kWarnIndicatedT4PageExemptPaying97, 97) \
  /* You indicated in the T4 entry page that you are exempt from paying EI premiums but you entered EI */ \
  /* insurable earnings. */ \
  X(kCounterWarnings, kWarnIndicatedT4PageExemptPaying98, 98) \
  /* You are not eligible for the northern residents deduction because the number of days you lived in a */ \
  /* prescribed zone is less than six consecutive months. */ \
  X(kCounterWarnings, kWarnNotEligibleNorthernResidentsDeduction, 99) \
  /* T1273 Section 8: Column h (transfers in) should match column i (transfers out) in total. */ \
  X(kCounterWarnings, kWarnT1273Section8ColumnH, 100) \
  /* Your are not eligible for the Newfoundland and Labrador seniors' benefit because of your age. */ \
  X(kCounterWarnings, kWarnNotEligibleNewfoundlandLabradorSeniors, 101) \
  /* You entered a percentage of less than 1% for box 14 of the T5007 slip. Please check the entry. */ \
  X(kCounterWarnings, kWarnPercentageLess1Box14, 102) \
  /* You entered an amount of unused low-income tax reduction transferred from your spouse, but your spouse */ \
  /* has no such amount. */ \
  X(kCounterWarnings, kWarnAmountUnusedLowIncomeReduction, 103) \
  /* You indicated that your spouse is not a Canadian resident and that on December 31 year your spouse had */ \
  /* no net income. Please check your spouse world income. */ \
  X(kCounterWarnings, kWarnIndicatedSpouseNotCanadianResident, 104) \
  /* You indicated that your spouse is not a Canadian resident and that on December 31 year your spouse had */ \
  /* net income. Enter your spouse world net income for the spouse amount. */ \
  X(kCounterWarnings, kWarnIndicatedSpouseNotCanadianResident105, 105) \
  /* limited the amount claimed on line 5816 to the maximum allowed for your province. */ \
  X(kCounterWarnings, kWarnLimitedAmountClaimedLine5816, 106) \
  /* You entered an amount of OAS net supplement received on a T4A(OAS) but the amount seems high for your */ \
  /* income. Please check the slip. */ \
  X(kCounterWarnings, kWarnAmountOasNetSupplementReceived, 107) \
  /* You entered your client Quebec access code. If you are efiling this return, check that it is the code */ \
  /* the client received from Revenu Qu\xE9bec. */ \
  X(kCounterWarnings, kWarnQuebecAuthorisation, 108) \
  /* determined that is was more advantageous to claim the work premium on your return rather than on your */ \
  /* spouse. */ \
  X(kCounterWarnings, kWarnDeterminedMoreAdvantageousClaimWork, 109) \
  /* determined that is was more advantageous to claim the work premium on your spouse return rather than */ \
  /* on yours. */ \
  X(kCounterWarnings, kWarnDeterminedMoreAdvantageousClaimWork110, 110) \
  /* ---- NoteCounters: notes (DMA) ---- */ \
  /* Thank you! This return is free of charge under our introductory offer. */ \
  X(kCounterNotes, kNoteThankFreeChargeUnderIntroductory, 0) \
  /* Thank you! This return is free of charge under our offer to returning clients. */ \
  X(kCounterNotes, kNoteThankFreeChargeUnderOffer, 1) \
  /* We are sorry, but you do not meet the requirements for the Special offer code you entered. The regular */ \
  /* price applies to this return. */ \
  X(kCounterNotes, kNoteSorryNotMeetRequirementsSpecial, 2) \
  /* Based on the data entered, no federal tax return is required . */ \
  X(kCounterNotes, kNoteNoFederalReturn, 3) \
  X(kCounterNotes, kNoteNoQuebecReturn, 4) /* Based on the data entered, no Quebec tax return is required . */ \
  /* does not currently support the electronic filing of this return. Print it and mail it to the tax */ \
  /* authority. */ \
  X(kCounterNotes, kNoteNotCurrentlySupportElectronicFiling, 5) \
  /* Based on the information available, you are eligible to file your federal return using NetFile. Before */ \
  /* you transmit it, read the ~w0'http://www.netfile.gc.ca/'NetFile requirements */ \
  X(kCounterNotes, kNoteAvailableEligibleFileFederalUsing, 6) \
  /* Based on the information available, you are eligible to file your Quebec return using NetFile. Before */ \
  /* you transmit it, read the ~w0'http://www.revenu.gouv.qc.ca/'NetFile requirements */ \
  X(kCounterNotes, kNoteAvailableEligibleFileQuebecUsing, 7) \
  /* You are NOT eligible to file your federal return using NetFile . If you are not able to correct the */ \
  /* problem(s) shown above you will need to file a printed return. */ \
  X(kCounterNotes, kNoteNotEligibleFileFederalUsing, 8) \
  /* You are NOT eligible to file your Quebec return using NetFile . If you are not able to correct the */ \
  /* problem(s) shown above you will need to file a printed return. */ \
  X(kCounterNotes, kNoteNotEligibleFileQuebecUsing, 9) \
  /* You did not choose to file your federal return using NetFile . */ \
  X(kCounterNotes, kNoteNotChooseFileFederalUsing, 10) \
  /* You did not choose to file your Quebec return using NetFile . */ \
  X(kCounterNotes, kNoteNotChooseFileQuebecUsing, 11) \
  /* You must file your federal return in order to qualify for the federal GST credit and the Canada child */ \
  /* tax benefit. */ \
  X(kCounterNotes, kNoteDependants, 12) \
  /* The RRSP deduction that you are claiming on your federal return exceeds your deduction limit. The */ \
  /* excess contributions may be subject to a penalty tax. */ \
  X(kCounterNotes, kNoteRrspDeductionClaimingFederalExceeds, 13) \
  /* The RRSP deduction that you are claiming on your Quebec return exceeds your deduction limit. The */ \
  /* excess contributions may be subject to a penalty tax. */ \
  X(kCounterNotes, kNoteRrspDeductionClaimingQuebecExceeds, 14) \
  /* If you wish to print your return without entering a valid SIN (social insurance number), leave the SIN */ \
  /* blank; such a return cannot be filed electronically. */ \
  X(kCounterNotes, kNoteReturnOnPaper, 15) \
  /* You entered child care expenses but are not entitled to such a deduction for year. */ \
  X(kCounterNotes, kNoteChildCareLimit, 16) \
  /* Child care expenses must normally, by law, be claimed by the spouse with the lower net income. */ \
  X(kCounterNotes, kNoteChildCareClaimed, 17) \
  X(kCounterNotes, kNoteFedChildCareOther, 18) /* Your federal child care expenses are being claimed by . */ \
  X(kCounterNotes, kNoteQueChildCareOther, 19) /* Your Quebec child care expenses are being claimed by . */ \
  /* You are not eligible to claim medical expenses on the federal return. Your medical expenses do not */ \
  /* exceed the threshold based on your net income. */ \
  X(kCounterNotes, kNoteOwnMedicalFed, 20) \
  /* You are not eligible to claim medical expenses or drug insurance plan premiums on the Quebec return. */ \
  /* They do not exceed the threshold based on your family income. */ \
  X(kCounterNotes, kNoteOwnMedicalQue, 21) \
  /* reduced your federal claim for charitable donations to the maximum allowed for the year. The rest can */ \
  /* be carried forward. */ \
  X(kCounterNotes, kNoteDonationsFed, 22) \
  /* reduced your Quebec claim for charitable donations to the maximum allowed for the year. The rest can */ \
  /* be carried forward. */ \
  X(kCounterNotes, kNoteDonationsQue, 23) \
  /* You entered property taxes but are ineligible to claim the property tax credit for your province. */ \
  X(kCounterNotes, kNotePropertyTaxesIneligibleClaimProperty, 24) \
  /* You are ineligible to claim provincial sales tax or property tax credits for year. */ \
  X(kCounterNotes, kNoteIneligibleClaimProvincialSalesProperty, 25) \
  /* The amount of tuition expenses being transferred from a child has been reduced to the maximum of */ \
  /* $5,000. */ \
  X(kCounterNotes, kNoteAmountTuitionExpensesTransferredChild, 26) \
  /* limited your claim for the labour-sponsored venture capital corporation credit to the maximum allowed. */ \
  X(kCounterNotes, kNoteLimitedClaimLabourSponsoredVenture, 27) \
  /* The allowance for employment expenses claimed exceeds the actual expenses entered. Only the actual */ \
  /* expenses are deducted. */ \
  X(kCounterNotes, kNoteAllowanceEmploymentExpensesClaimedExceeds, 28) \
  /* The amount of Quebec employment expenses claimed differs from the amount claimed on your federal */ \
  /* return. */ \
  X(kCounterNotes, kNoteAmountQuebecEmploymentExpensesClaimed, 29) \
  /* To find out how much you need to save for retirement, use RudarEzivovu, the retirement planning tool */ \
  /* of the Quebec pension board. ~w0'http://www.rrq.gouv.qc.ca/'RudarEzivovu */ \
  X(kCounterNotes, kNoteFindOutHowMuchNeed, 30) \
  /* When the times comes for you to apply for your retirement pension under the Quebec Pension Plan, you */ \
  /* can apply on the web site of the Quebec pension board. ~w0'http://www.rrq.gouv.qc.ca/'Quebec ... */ \
  X(kCounterNotes, kNoteTimesComesApplyRetirementPension, 31) \
  X(kCounterNotes, kNoteLogLines, 32) /* ***** */ \
  /* ---- OptimizationCounters: optimisations (DMO) ---- */ \
  X(kCounterOptimizations, kOptRow0, 0) /*  */ \
  X(kCounterOptimizations, kOptRow1, 1) /*  */ \
  /* reduced your claim for interest on student loans as the interest is not needed to reduce your federal */ \
  /* tax to zero. The rest can be carried forward. */ \
  X(kCounterOptimizations, kOptReducedClaimInterestStudentLoans, 2) \
  /* reduced your claim for interest on student loans on your Quebec return so that the unused part can be */ \
  /* carried forward. */ \
  X(kCounterOptimizations, kOptReducedClaimInterestStudentLoans3, 3) \
  /* reduced your claim for tuition expenses on your Quebec return so that the unused part can be carried */ \
  /* forward. */ \
  X(kCounterOptimizations, kOptReducedClaimTuitionExpensesQuebec, 4) \
  /* systematically selects the optimal person to claim the medical expenses . If you wish to override this */ \
  /* choice, click ~e0'fam= &gate=Q2MED*&page=G39E4*&field=K14260G4'here . */ \
  X(kCounterOptimizations, kOptMedical, 5) \
  /* All federal medical expenses for your family are being claimed by . */ \
  X(kCounterOptimizations, kOptMedicalFed, 6) \
  /* All Quebec medical expenses for your family are being claimed by . */ \
  X(kCounterOptimizations, kOptMedicalQue, 7) \
  /* reduced your claim for charitable donations on your federal return so that the unused part can be */ \
  /* carried forward to a later year. */ \
  X(kCounterOptimizations, kOptDonationsFedClaimed, 8) \
  /* reduced your claim for charitable donations on your Quebec return so that the unused part can be */ \
  /* carried forward to a later year. */ \
  X(kCounterOptimizations, kOptDonationsQueClaimed, 9) \
  /* systematically selects the optimal person to claim the charitable donations ; they are being claimed */ \
  /* by . */ \
  X(kCounterOptimizations, kOptDonations, 10) \
  /* All federal charitable donations for you and your spouse are being claimed by . */ \
  X(kCounterOptimizations, kOptDonationsFed, 11) \
  /* All Quebec charitable donations for you and your spouse are being claimed by . */ \
  X(kCounterOptimizations, kOptDonationsQue, 12) \
  /* All federal taxable dividends for you and your spouse are being claimed by . */ \
  X(kCounterOptimizations, kOptFederalTaxableDividendsSpouseClaimed, 13) \
  /* All Quebec taxable dividends for you and your spouse are being claimed by . */ \
  X(kCounterOptimizations, kOptQuebecTaxableDividendsSpouseClaimed, 14) \
  /* The Quebec property tax refund for you and your spouse is being claimed by . */ \
  X(kCounterOptimizations, kOptQuebecPropertyRefundSpouseClaimed, 15) \
  /* The Ontario property and sales tax credits for you and your spouse are being claimed by . */ \
  X(kCounterOptimizations, kOptOntarioPropertySalesCreditsSpouse, 16) \
  /* The Ontario property and sales tax credits for you and your spouse are calculated on your combined */ \
  /* family net income. */ \
  X(kCounterOptimizations, kOptOntarioPropertySalesCreditsSpouse17, 17) \
  /* The Ontario property and sales tax credits are not being claimed because your family net income is too */ \
  /* high. */ \
  X(kCounterOptimizations, kOptOntarioPropertySalesCreditsNot, 18) \
  /* The Ontario home ownership savings plan (OHOSP) tax credit for you and your spouse is being claimed by */ \
  /* . */ \
  X(kCounterOptimizations, kOptOntarioHomeOwnershipSavingsPlan, 19) \
  /* The Nova Scotia political contribution and labour-sponsored venture capital tax credits are not being */ \
  /* claimed because you have no Nova Scotia tax payable. */ \
  X(kCounterOptimizations, kOptNovaScotiaPoliticalContributionLabour, 20) \
  /* The Nova Scotia equity tax credit is not being claimed because you do not have Nova Scotia tax */ \
  /* payable. */ \
  X(kCounterOptimizations, kOptNovaScotiaEquityCreditNot, 21) \
  /* The Nova Scotia home ownership savings plan (NSHOSP) tax credit for you and your spouse is being */ \
  /* claimed by . */ \
  X(kCounterOptimizations, kOptNovaScotiaHomeOwnershipSavings, 22) \
  /* The British Columbia sales tax credit for you and your spouse is being claimed by . */ \
  X(kCounterOptimizations, kOptBritishColumbiaSalesCreditSpouse, 23) \
  /* The British Columbia sales tax credit is not being claimed because your family net income is too high. */ \
  X(kCounterOptimizations, kOptBritishColumbiaSalesCreditNot, 24) \
  /* The amount deducted as QPP contributions on the federal tax return is the part of your contributions */ \
  /* on self-employment income that gives the best result. */ \
  X(kCounterOptimizations, kOptAmountDeductedQppContributionsFederal, 25) \
  /* The Manitoba personal tax credit for you and your spouse is being claimed by . */ \
  X(kCounterOptimizations, kOptManitobaPersonalCreditSpouseClaimed, 26) \
  /* The Manitoba personal tax credit is not being claimed because your family net income is too high. */ \
  X(kCounterOptimizations, kOptManitobaPersonalCreditNotClaimed, 27) \
  /* The Manitoba education property tax credit for you and your spouse is being claimed by . */ \
  X(kCounterOptimizations, kOptManitobaEducationPropertyCreditSpouse, 28) \
  /* The Manitoba education property tax credit is not being claimed because no rent or property tax was */ \
  /* entered. */ \
  X(kCounterOptimizations, kOptManitobaEducationPropertyCreditNot, 29) \
  /* The Manitoba school tax credit for homeowners for you and your spouse is being claimed by . */ \
  X(kCounterOptimizations, kOptManitobaSchoolCreditHomeownersSpouse, 30) \
  /* The Manitoba school tax credit for homeowners is not being claimed because your family net income is */ \
  /* too high or no school tax was entered. */ \
  X(kCounterOptimizations, kOptManitobaSchoolCreditHomeownersNot, 31) \
  /* The Yukon political contribution tax credit is not being claimed because you have no Yukon tax */ \
  /* payable. */ \
  X(kCounterOptimizations, kOptYukonPoliticalContributionCreditNot, 32) \
  /* The Yukon small business investment tax credit is not being claimed because you have no Yukon tax */ \
  /* payable. */ \
  X(kCounterOptimizations, kOptYukonSmallBusinessInvestmentCredit, 33) \
  /* The Yukon labour-sponsored venture capital corporation tax credit is not being claimed because you */ \
  /* have no Yukon tax payable. */ \
  X(kCounterOptimizations, kOptYukonLabourSponsoredVentureCapital, 34) \
  /* The Northwest Territories cost of living supplement for you and your spouse is being claimed by . */ \
  X(kCounterOptimizations, kOptNorthwestTerritoriesCostLivingSupplement, 35) \
  /* The Northwest Territories political contribution tax credit is not being claimed because you have no */ \
  /* Northwest Territories tax payable. */ \
  X(kCounterOptimizations, kOptNorthwestTerritoriesPoliticalContributionCredit, 36) \
  /* The Northwest Territories unused risk capital investment tax credit from previous years is not being */ \
  /* claimed because you have no Northwest Territories tax payable; it remains available for later ... */ \
  X(kCounterOptimizations, kOptNorthwestTerritoriesUnusedRiskCapital, 37) \
  /* The Nunavut political contribution tax credit is not being claimed because you have no Nunavut tax */ \
  /* payable. */ \
  X(kCounterOptimizations, kOptNunavutPoliticalContributionCreditNot, 38) \
  /* The Nunavut unused risk capital investment tax credit from previous years is not being claimed because */ \
  /* you have no Nunavut tax payable; it remains available for later years. */ \
  X(kCounterOptimizations, kOptNunavutUnusedRiskCapitalInvestment, 39) \
  /* ---- SituationFlags: page and situation counts (no message table) ---- */ \
  X(kCounterSituations, kCountQuebecSchedulePage, 0) /* Quebec schedule page of the person's own data (A03) */ \
  X(kCounterSituations, kCountLivingAlonePage, 2) /* Quebec page of the amount for a person living alone */ \
  X(kCounterSituations, kCountPageS93, 3) /* page S93 */ \
  X(kCounterSituations, kCountFederalPayment, 6) /* federal return with a balance to pay */ \
  X(kCounterSituations, kCountT1RefundPage, 7) /* T1 page 4 (refund or balance owing) */ \
  X(kCounterSituations, kCountPageS70, 8) /* page S70 (GST/HST rebate) */ \
  X(kCounterSituations, kCountManitobaResidences, 9) /* Manitoba residences page */ \
  X(kCounterSituations, kCountQuebecPayment, 13) /* Quebec return with a balance to pay */ \
  X(kCounterSituations, kCountQueEmploymentSlips, 16) /* employment slips of a person with a Quebec return */ \
  X(kCounterSituations, kCountPageF07, 18) /* page F07 */ \
  X(kCounterSituations, kCountPageS99, 21) /* page S99 */ \
  X(kCounterSituations, kCountPageS85, 22) /* page S85 (OAS return) */ \
  X(kCounterSituations, kCountPageSA0, 26) /* page SA0 */ \
  X(kCounterSituations, kSituationNoFedInfoPages, 27) /* the federal information pages are not written */ \
  X(kCounterSituations, kCountLossCarryBack, 28) /* loss carry-back page */ \
  X(kCounterSituations, kCountPageS48, 30) /* page S48 */ \
  X(kCounterSituations, kCountInfirmityYear, 32) /* infirmity starting in the tax year (federal) */ \
  X(kCounterSituations, kCountCreditTransfer, 33) /* non-refundable credits taken against the tax */ \
  X(kCounterSituations, kCountPageS80, 41) /* page S80 */ \
  X(kCounterSituations, kSituationNoQueInfoPages, 43) /* the Quebec information pages are not written */ \
  X(kCounterSituations, kCountPageA51, 44) /* page A51 */ \
  X(kCounterSituations, kSituationKeyValue, 45) /* a value of the person's key area is set */ \
  X(kCounterSituations, kCountPageAA0, 46) /* page AA0 */ \
  X(kCounterSituations, kCountPageA80, 51) /* page A80 */ \
  X(kCounterSituations, kCountQueDeductionPage, 52) /* Quebec deduction page */ \
  X(kCounterSituations, kCountPageA26, 53) /* page A26 */ \
  X(kCounterSituations, kCountQueReconciliationStatement, 55) /* Quebec reconciliation of a statement to review */ \
  X(kCounterSituations, kCountPageK03, 58) /* pages K03 and K04 */ \
  X(kCounterSituations, kCountSlipRecords, 60) /* slip records (also once per call of the return pages) */ \
  X(kCounterSituations, kCountPageA61, 61) /* page A61 */ \
  X(kCounterSituations, kCountPageA02, 62) /* page A02 (also an impairment starting in the tax year) */ \
  X(kCounterSituations, kCountPageA41, 63) /* page A41 */ \
  X(kCounterSituations, kCountFedDisabilityFirstYear, 64) /* a federal disability amount first claimed in the tax year */ \
  X(kCounterSituations, kCountPageSA5, 65) /* page SA5 */ \
  X(kCounterSituations, kCountPageA34, 66) /* page A34 (TP-59, Quebec employment expenses) */ \
  X(kCounterSituations, kCountPageA72, 68) /* page A72 */ \
  X(kCounterSituations, kCountPageSF4, 71) /* page SF4 */ \
  X(kCounterSituations, kCountPageA22, 72) /* page A22 */ \
  /* ---- EfileReasons, federal and Quebec: why a return cannot be filed electronically (DMF) ---- */ \
  /* Your SIN (social insurance number) is missing or invalid. */ \
  X(kCounterEfileReasons, kReasonSinSocialInsuranceNumberMissing, 0) \
  /* Your spouse SIN (social insurance number) is not valid. */ \
  X(kCounterEfileReasons, kReasonSpouseSinSocialInsuranceNumber, 1) \
  X(kCounterEfileReasons, kReasonBankrupt, 2) /* You are bankrupt. */ \
  X(kCounterEfileReasons, kReasonPersonDeceased, 3) /* This person is deceased. */ \
  /* Your mailing address is outside of Canada. */ \
  X(kCounterEfileReasons, kReasonMailingAddressOutsideCanada, 4) \
  /* You are a non-resident or deemed resident, or you immigrated or emigrated in year. */ \
  X(kCounterEfileReasons, kReasonNonResidentDeemedResidentImmigrated, 5) \
  /* You are reporting business income from multiple jurisdictions. */ \
  X(kCounterEfileReasons, kReasonReportingBusinessIncomeMultipleJurisdictions, 6) \
  /* You are claiming a spousal amount (line 303) with respect to an individual who was not resident in */ \
  /* Canada. */ \
  X(kCounterEfileReasons, kReasonClaimingSpousalAmountLine303, 7) \
  /* You are claiming a dependant amount with respect to an individual who does not live in Canada. */ \
  X(kCounterEfileReasons, kReasonClaimingDependantAmountRespectIndividual, 8) \
  /* A deduction associated with code 7, 11, 15, or 18 is being claimed on line 256. */ \
  X(kCounterEfileReasons, kReasonDeductionAssociatedCode711, 9) \
  /* You have an amount of lump-sum pension accrued to December 1971. */ \
  X(kCounterEfileReasons, kReasonAmountLumpSumPensionAccrued, 10) \
  /* The address of your business or rental property is incomplete. */ \
  X(kCounterEfileReasons, kReasonAddressBusinessRentalPropertyIncomplete, 11) \
  /* You must answer the question regarding the National register of electors. */ \
  X(kCounterEfileReasons, kReasonAnswerQuestionRegardingNationalRegister, 12) \
  /* You are claiming an Alberta royalty tax rebate or stock savings plan credit. */ \
  X(kCounterEfileReasons, kReasonClaimingAlbertaRoyaltyRebateStock, 13) \
  /* You are claiming a dependant aged 18 or over who does not have a valid SIN (social insurance number). */ \
  X(kCounterEfileReasons, kReasonClaimingDependantAged18Over, 14) \
  /* This return has already been transmitted using NetFile and accepted. Any change must be sent as an */ \
  /* adjustment request. */ \
  X(kCounterEfileReasons, kReasonInfoPages, 15) \
  /* You are reporting foreign taxes paid to more than one country. */ \
  X(kCounterEfileReasons, kReasonReportingForeignTaxesPaidMore, 16) \
  /* You entered a SIN (social insurance number) which begins with 0. */ \
  X(kCounterEfileReasons, kReasonSinSocialInsuranceNumberBegins, 17) \
  /* You are reporting more than 6 business schedules, T777, and TL2 forms in total. */ \
  X(kCounterEfileReasons, kReasonReportingMore6BusinessSchedules, 18) \
  /* You did not enter a NAICS (North American industry classification system) code for a business. */ \
  X(kCounterEfileReasons, kReasonNaicsNorthAmericanIndustryMissing, 19) \
  /* You are claiming a foreign business tax credit. */ \
  X(kCounterEfileReasons, kReasonClaimingForeignBusinessCredit, 20) \
  /* Your address is incomplete. Be sure to indicate the street, city, province and postal code. */ \
  X(kCounterEfileReasons, kReasonAddressIncompleteIndicateStreetCity, 21) \
  /* You are claiming an overseas employment tax credit. */ \
  X(kCounterEfileReasons, kReasonClaimingOverseasEmploymentCredit, 22) \
  /* You have no income to report. If you wish to use NetFile, the CRA requires at least one amount of */ \
  /* income on your return. */ \
  X(kCounterEfileReasons, kReasonNoIncomeReportWishUse, 23) \
  /* You are reporting both exempt and non exempt Indian business income. */ \
  X(kCounterEfileReasons, kReasonReportingExemptNonExemptIndian, 24) \
  /* The name and SIN (social insurance number) of your ex-spouse are required. */ \
  X(kCounterEfileReasons, kReasonNameSinSocialInsuranceNumber, 25) \
  X(kCounterEfileReasons, kReasonEfileSetupIncomplete, 26) /* The efile setup is incomplete. */ \
  /* An amount for more than 6 children is being claimed in Section 1 or 2 of the Quebec child care */ \
  /* expenses form. */ \
  X(kCounterEfileReasons, kReasonAmountMore6ChildrenClaimed, 27) \
  /* You are claiming retroactive payments (TP-766.2). */ \
  X(kCounterEfileReasons, kReasonClaimingRetroactivePaymentsTp766, 28) \
  /* You entered too many CCA classes for a business (maximum of 6) or a rental property (maximum of 6). */ \
  X(kCounterEfileReasons, kReasonTooManyCcaClassesBusiness, 29) \
  /* The birthdate of your ex-spouse is required. */ \
  X(kCounterEfileReasons, kReasonBirthdateExSpouseRequired, 30) \
  /* To be able to use NetFile, please contact the CRA to inform them of your change of marital status. */ \
  X(kCounterEfileReasons, kReasonAbleUseNetFileContactCra, 31) \
  X(kCounterEfileReasons, kReasonUsedLineOverrides, 32) /* You used line overrides. */ \
  /* You entered the same SIN (social insurance number) for yourself and your spouse. */ \
  X(kCounterEfileReasons, kReasonSameSinSocialInsuranceNumber, 33) \
  /* You reported capital gains on gifts of capital property. */ \
  X(kCounterEfileReasons, kReasonReportedCapitalGainsGiftsCapital, 34) \
  /* You made more than 4 additional livestock entries (other) in Section 8 of your CAIS form. */ \
  X(kCounterEfileReasons, kReasonMadeMore4AdditionalLivestock, 35) \
  /* You are claiming a disability amount for the first time. */ \
  X(kCounterEfileReasons, kReasonClaimingDisabilityAmountFirstTime, 36) \
  /* You entered an invalid NAICS (North American industry classification system) code. */ \
  X(kCounterEfileReasons, kReasonInvalidNaicsNorthAmericanIndustry, 37) \
  /* You are filing a TP80.1 form for a farming or fishing business. */ \
  X(kCounterEfileReasons, kReasonFilingTp801FormFarming, 38) \
  /* You are reporting more than 9 sources of self-employment or rental income. */ \
  X(kCounterEfileReasons, kReasonReportingMore9SourcesSelf, 39) \
  /* You are filing a T1273 form and there are more than 8 occurrences of an item in one of its sections. */ \
  X(kCounterEfileReasons, kReasonFilingT1273FormMore8, 40) \
  /* You are claiming more than 3 other dependants (schedule A, part B). */ \
  X(kCounterEfileReasons, kReasonClaimingMore3OtherDependants, 41) \
  /* Amounts are being transferred from more than 2 infirm dependants (schedule A, part C). */ \
  X(kCounterEfileReasons, kReasonAmountsTransferredMore2Infirm, 42) \
  /* You entered a business or rental property with more than 4 partners. */ \
  X(kCounterEfileReasons, kReasonBusinessRentalPropertyMore4, 43) \
  X(kCounterEfileReasons, kReasonFilingAmended, 44) /* The tax return you are filing is an amended return. */ \
  X(kCounterEfileReasons, kReasonFilingFirstTime, 45) /* You are filing a tax return for the first time. */ \
  /* You designated a RRSP (registered retirement savings plan) contribution as a repayment under the Home */ \
  /* Buyers' Plan or the Lifelong Learning Plan. */ \
  X(kCounterEfileReasons, kReasonDesignatedRrspRegisteredRetirementSavings, 46) \
  /* You are claiming labour costs with respect to a farming or fishing business. */ \
  X(kCounterEfileReasons, kReasonClaimingLabourCostsRespectFarming, 47) \
  /* You entered more than 13 labour costs items with respect to a business. */ \
  X(kCounterEfileReasons, kReasonMore13LabourCostsItems, 48) \
  /* You entered commission income on a T4A slip. Please enter the amount as self-employment commission */ \
  /* income. */ \
  X(kCounterEfileReasons, kReasonCommissionIncomeT4aSlipAmount, 49) \
  /* You entered a negative amount for business expenses. */ \
  X(kCounterEfileReasons, kReasonNegativeAmountBusinessExpenses, 50) \
  /* You entered business partner income or adjustments. */ \
  X(kCounterEfileReasons, kReasonBusinessPartnerIncomeAdjustments, 51) \
  /* Certain amounts exceed the maximum allowed for electronic filing. */ \
  X(kCounterEfileReasons, kReasonCertainAmountsExceedMaximumAllowed, 52) \
  /* You entered an allowance for motor vehicle expenses. */ \
  X(kCounterEfileReasons, kReasonAllowanceMotorVehicleExpenses, 53) \
  /* You entered a rental property without any relevant data. */ \
  X(kCounterEfileReasons, kReasonRentalPropertyWithoutRelevant, 54) \
  /* You entered a rental property with an invalid Canadian address. */ \
  X(kCounterEfileReasons, kReasonRentalPropertyInvalidCanadianAddress, 55) \
  /* Amounts are being transferred from more than one infirm dependant. */ \
  X(kCounterEfileReasons, kReasonAmountsTransferredMoreOneInfirm, 56) \
  /* You entered information that is used to start or change the direct deposit of your refund. */ \
  X(kCounterEfileReasons, kReasonUsedStartChangeDirectDeposit, 57) \
  X(kCounterEfileReasons, kReasonNameChangedDuringYear, 58) /* Your name has changed during the tax year. */ \
  /* You are claiming Indian exempt farming income for NISA purposes. */ \
  X(kCounterEfileReasons, kReasonClaimingIndianExemptFarmingIncome, 59) \
  /* You are reporting a business reserve with respect to a business which ceased operations during the */ \
  /* year. */ \
  X(kCounterEfileReasons, kReasonReportingBusinessReserveRespectBusiness, 60) \
  /* You entered more than 12 items of child care expenses for this family. */ \
  X(kCounterEfileReasons, kReasonMore12ItemsChildCare, 61) \
  /* You received a qualifying retroactive lump-sum payment per form T1198. */ \
  X(kCounterEfileReasons, kReasonReceivedQualifyingRetroactiveLumpSum, 62) \
  /* Your tax return contains negative entries on lines where they are not allowed. */ \
  X(kCounterEfileReasons, kReasonContainsNegativeLinesWhereThey, 63) \
  /* You are claiming provincial credits with respect to provinces other than your province of residence. */ \
  X(kCounterEfileReasons, kReasonClaimingProvincialCreditsRespectProvinces, 64) \
  /* Your EI (employment insurance) premiums exceed your EI insurable earnings. */ \
  X(kCounterEfileReasons, kReasonEiEmploymentInsurancePremiumsExceed, 65) \
  /* Your CPP or QPP (Canada or Quebec Pension Plan) contributions exceed your pensionable earnings. */ \
  X(kCounterEfileReasons, kReasonCppQppCanadaQuebecPension, 66) \
  /* You are claiming the CCA (capital cost allowance) on films and/or video productions. */ \
  X(kCounterEfileReasons, kReasonClaimingCcaCapitalCostAllowance, 67) \
  /* The amount of logging tax paid that you entered is greater than or equal to your income from logging */ \
  /* operations. */ \
  X(kCounterEfileReasons, kReasonAmountLoggingPaidGreaterEqual, 68) \
  /* The government is no longer accepting electronically filed tax returns for this tax year. */ \
  X(kCounterEfileReasons, kReasonGovernmentNoLongerAcceptingElectronically, 69) \
  /* This version of does not support NetFile. Please update the software to the latest version. */ \
  X(kCounterEfileReasons, kReasonVersionNotSupportNetFileUpdate, 70) \
  /* You must enter a valid home or business phone number. Include the area code. */ \
  X(kCounterEfileReasons, kReasonValidHomeBusinessPhoneNumber, 71) \
  /* Enter the name and/or SIN of the related party. */ \
  X(kCounterEfileReasons, kReasonNameSinRelatedParty, 72) \
  X(kCounterEfileReasons, kReasonClaimingCcaPartnerLevel, 73) /* You are claiming CCA at the partner level. */ \
  /* Your spouse has no income to report. If you wish to use NetFile, the CRA requires your spouse net */ \
  /* income to be entered as zero on your return. */ \
  X(kCounterEfileReasons, kReasonSpouseNoIncomeReportWish, 74) \
  /* The alternative address option is not available for discounted returns. */ \
  X(kCounterEfileReasons, kReasonAlternativeAddressOptionNotAvailable, 75) \
  /* You did not enter the name, SIN, or birthdate of the infirm or elderly dependant. */ \
  X(kCounterEfileReasons, kReasonNameSinBirthdateInfirmMissing, 76) \
  /* You entered foreign rental income without providing the details on the foreign property. */ \
  X(kCounterEfileReasons, kReasonForeignRentalIncomeWithoutProviding, 77) \
  /* You entered information regarding foreign rental income without entering the country. */ \
  X(kCounterEfileReasons, kReasonRegardingForeignRentalIncomeWithout, 78) \
  /* The province of your rental property or self-employment was not the same as your province of */ \
  /* residence. */ \
  X(kCounterEfileReasons, kReasonProvinceRentalPropertySelfEmployment, 79) \
  /* You are missing a valid partnership's filer identification number or tax shelter identification */ \
  /* number from the entry for a T5013 or T5013(US). */ \
  X(kCounterEfileReasons, kReasonMissingValidPartnershipFilerIdentification, 80) \
  /* There is a claim for CPP overpayment without an amount for T4 pensionable earnings. */ \
  X(kCounterEfileReasons, kReasonClaimCppOverpaymentWithoutAmount, 81) \
  /* An entry at field 6521 (from form T1212, Statement of deferred stock option benefits) was made. */ \
  X(kCounterEfileReasons, kReasonField6521FormT1212Statement, 82) \
  /* You are making a gift of shares acquired under a stock option plan. */ \
  X(kCounterEfileReasons, kReasonMakingGiftSharesAcquiredUnder, 83) \
  /* You must file a TP-64.3 (General employment conditions) form if you are claiming employment expenses. */ \
  X(kCounterEfileReasons, kReasonFileTp643General, 84) \
  /* You entered information for more than one TP-59 (employment expenses) form. */ \
  X(kCounterEfileReasons, kReasonMoreOneTp59Employment, 85) \
  /* You entered information for more than one TP-78 (musician or forestry worker) form. */ \
  X(kCounterEfileReasons, kReasonMoreOneTp78Musician, 86) \
  /* A preliminary version of form T1163 has been completed. */ \
  X(kCounterEfileReasons, kReasonPreliminaryVersionFormT1163Completed, 87) \
  /* You are reporting income from an international organization. */ \
  X(kCounterEfileReasons, kReasonReportingIncomeInternationalOrganization, 88) \
  /* Child care expenses are being claimed for more than 6 children on form T778. */ \
  X(kCounterEfileReasons, kReasonChildCareExpensesClaimedMore, 89) \
  /* You entered a SIN (social insurance number) which begins with 9. */ \
  X(kCounterEfileReasons, kReasonSinSocialInsuranceNumberBegins90, 90) \
  /* You are claiming the Saskatchewan royalty tax rebate. */ \
  X(kCounterEfileReasons, kReasonClaimingSaskatchewanRoyaltyRebate, 91) \
  /* The TP-59 includes more than one vehicle. Consolidate information. */ \
  X(kCounterEfileReasons, kReasonTp59IncludesMoreOne, 92) \
  /* The spouse date of birth is required on the spouse basic information page. */ \
  X(kCounterEfileReasons, kReasonSpouseDateBirthRequiredSpouse, 93) \
  /* You are claiming a BC royalty and deemed income rebate or addition to tax payable. */ \
  X(kCounterEfileReasons, kReasonClaimingBcRoyaltyDeemedIncome, 94) \
  /* You are reporting foreign business income. */ \
  X(kCounterEfileReasons, kReasonReportingForeignBusinessIncome, 95) \
  X(kCounterEfileReasons, kReasonNamePartnerRequired, 96) /* The name of the partner is required. */ \
  /* You entered information for more than one TP-78 form (apprentice mechanics). */ \
  X(kCounterEfileReasons, kReasonMoreOneTp78Form, 97) \
  /* To be able to use NetFile, please provide the CRA with your correct date of birth. */ \
  X(kCounterEfileReasons, kReasonAbleUseNetFileProvideCra, 98) \
  /* The first name you entered is invalid. It must not contain numbers, or special characters. */ \
  X(kCounterEfileReasons, kReasonFirstNameInvalidNotContain, 99) \
  /* The last name you entered is invalid. It must not contain numbers, or special characters. */ \
  X(kCounterEfileReasons, kReasonLastNameInvalidNotContain, 100) \
  /* The first name you entered for your spouse is invalid. It must not contain numbers or special */ \
  /* characters. */ \
  X(kCounterEfileReasons, kReasonFirstNameSpouseInvalidNot, 101) \
  /* The city name entered for the address is invalid. It must not contain numbers or special characters. */ \
  X(kCounterEfileReasons, kReasonCityNameAddressInvalidNot, 102) \
  /* The street name entered for the address is invalid. It must not contain special characters. */ \
  X(kCounterEfileReasons, kReasonStreetNameAddressInvalidNot, 103) \
  /* The name entered for your business partner is invalid. It must not contain numbers or special */ \
  /* characters. */ \
  X(kCounterEfileReasons, kReasonNameBusinessPartnerInvalidNot, 104) \
  /* You entered an amount of RPP (registered pension plan) contributions for past service. */ \
  X(kCounterEfileReasons, kReasonAmountRppRegisteredPensionPlan, 105) \
  /* You are claiming support payments in arrears. */ \
  X(kCounterEfileReasons, kReasonClaimingSupportPaymentsArrears, 106) \
  /* A credit associated with code 8, 13 or 15 is being claimed on line 462. */ \
  X(kCounterEfileReasons, kReasonCreditAssociatedCode813, 107) \
  /* You entered an amount for either rent paid or property tax paid but did not enter the landlord name or */ \
  /* the roll number. */ \
  X(kCounterEfileReasons, kReasonAmountEitherRentPaidProperty, 108) \
  /* You entered federal income tax deducted at source for self-employment income. */ \
  X(kCounterEfileReasons, kReasonFederalIncomeDeductedSourceSelf, 109) \
  /* You are claiming the NS research and development tax credit recapture. */ \
  X(kCounterEfileReasons, kReasonClaimingNsResearchDevelopmentCredit, 110) \
  /* You entered QPP contributions on a T4 but reported CPP pensionable earnings. */ \
  X(kCounterEfileReasons, kReasonQppContributionsT4ReportedCpp, 111) \
  /* You entered CPP contributions on a T4 but reported QPP pensionable earnings. */ \
  X(kCounterEfileReasons, kReasonCppContributionsT4ReportedQpp, 112) \
  /* The taxpayer is claiming an amount from T5003 slip */ \
  X(kCounterEfileReasons, kReasonTaxpayerClaimingAmountT5003Slip, 113) \
  /* You entered an invalid commodity sales code for CAIS purposes on your farming statement. */ \
  X(kCounterEfileReasons, kReasonInvalidCommoditySalesCodeCais, 114) \
  /* You entered an invalid commodity purchase code for CAIS purposes on your farming statement. */ \
  X(kCounterEfileReasons, kReasonInvalidCommodityPurchaseCodeCais, 115) \
  /* You entered an invalid program payment code for CAIS purposes on your farming statement. */ \
  X(kCounterEfileReasons, kReasonInvalidPaymentCodeCaisPurposes, 116) \
  /* You entered an invalid CAIS partnership identification number on form T1163. */ \
  X(kCounterEfileReasons, kReasonInvalidCaisPartnershipIdentificationNumber, 117) \
  /* You must have T4 income in order to claim the deduction for Canadian Forces personnel and police. */ \
  X(kCounterEfileReasons, kReasonT4IncomeOrderClaimDeduction, 118) \
  /* You entered a percentage for recipient of Manitoba social assistance that is not between 0 and 100. */ \
  X(kCounterEfileReasons, kReasonPercentageRecipientManitobaSocialAssistance, 119) \
  /* You disposed of five or more immovables or depreciable properties. */ \
  X(kCounterEfileReasons, kReasonDisposedFiveMoreImmovablesDepreciable, 120) \
  /* You made more than 8 entries in either one of Part A, B, or C of T1273 (Harmonized CAIS). */ \
  X(kCounterEfileReasons, kReasonMadeMore8EitherOne, 121) \
  /* You cannot claim an amount on lines 305 and 306 for the same child. */ \
  X(kCounterEfileReasons, kReasonCannotClaimAmountLines305, 122) \
  /* You entered an amount of investment tax credit for T3 box 41 but did not complete form T2038(IND). */ \
  X(kCounterEfileReasons, kReasonAmountInvestmentCreditT3Box, 123) \
  /* You divorced or separated during the year but did not enter information about your former spouse. */ \
  X(kCounterEfileReasons, kReasonRelatedPartyMissing, 124) \
  /* Your spouse is a non-resident or deemed resident, or immigrated or emigrated in year. */ \
  X(kCounterEfileReasons, kReasonSpouseNonResidentDeemedResident, 125) \
  /* You entered a provincial tuition transfer amount without entering a child net income. */ \
  X(kCounterEfileReasons, kReasonProvincialTuitionTransferAmountWithout, 126) \
  /* You entered a provincial tuition transfer amount without entering a designated parent. */ \
  X(kCounterEfileReasons, kReasonProvincialTuitionTransferAmountWithout127, 127) \
  /* You entered a provincial tuition transfer amount without entering a student name. */ \
  X(kCounterEfileReasons, kReasonProvincialTuitionTransferAmountWithout128, 128) \
  /* You entered a provincial tuition transfer amount without entering a student SIN (social insurance */ \
  /* number). */ \
  X(kCounterEfileReasons, kReasonProvincialTuitionTransferAmountWithout129, 129) \
  X(kCounterEfileReasons, kReasonSpouseName, 130) /* You must enter your spouse name. */ \
  /* You indicated that there was no change in your marital status, but you entered a date of change. */ \
  X(kCounterEfileReasons, kReasonIndicatedNoChangeMaritalStatus, 131) \
  /* You entered a provincial age transfer amount without entering a date of birth for your spouse. */ \
  X(kCounterEfileReasons, kReasonProvincialAgeTransferAmountWithout, 132) \
  /* You entered a provincial pension transfer amount without entering a pension income amount for your */ \
  /* spouse. */ \
  X(kCounterEfileReasons, kReasonProvincialPensionTransferAmountWithout, 133) \
  /* You entered a provincial disability transfer amount without entering a disability certificate for your */ \
  /* spouse. */ \
  X(kCounterEfileReasons, kReasonProvincialDisabilityTransferAmountWithout, 134) \
  /* You entered a provincial transfer amount for the total of lines 5804 to 5844 of your spouse without */ \
  /* entering your spouse provincial amounts. */ \
  X(kCounterEfileReasons, kReasonProvincialTransferAmountTotalLines, 135) \
  /* You entered an age amount to transfer but your spouse is too young to claim it. */ \
  X(kCounterEfileReasons, kReasonAgeAmountTransferSpouseToo, 136) \
  /* You entered a provincial pension transfer amount different from the amount calculated for your spouse. */ \
  X(kCounterEfileReasons, kReasonProvincialPensionTransferAmountDifferent, 137) \
  /* You entered a provincial transfer amount without entering the total of your spouse provincial non- */ \
  /* refundable tax credits. */ \
  X(kCounterEfileReasons, kReasonProvincialTransferAmountWithoutEntering, 138) \
  /* You entered a business without a postal code. */ \
  X(kCounterEfileReasons, kReasonBusinessWithoutPostalCode, 139) \
  /* You entered 0% as your share of the ownership of a business. */ \
  X(kCounterEfileReasons, kReason0ShareOwnershipBusiness, 140) \
  /* You elected to pay underdeducted CPP contributions without entering any employment income. */ \
  X(kCounterEfileReasons, kReasonElectedPayUnderdeductedCppContributions, 141) \
  /* You are ineligible to NetFile your return because your spouse has a mailing address outside of Canada. */ \
  X(kCounterEfileReasons, kReasonIneligibleNetFileSpouseMailingAddress, 142) \
  /* You entered child care expenses without including a SIN or business number for the caregiver. */ \
  X(kCounterEfileReasons, kReasonChildCareExpensesWithoutIncluding, 143) \
  /* The taxpayer address cannot begin with a P.O. box number. */ \
  X(kCounterEfileReasons, kReasonTaxpayerAddressCannotBeginO, 144) \
  /* A QST rebate is being claimed but the format of the required QST number is invalid. */ \
  X(kCounterEfileReasons, kReasonQstRebateClaimedFormatRequired, 145) \
  /* A QST number is required when claiming the QST rebate. */ \
  X(kCounterEfileReasons, kReasonQstNumberRequiredClaimingQst, 146) \
  /* An optional return has already been filed for the deceased taxpayer. */ \
  X(kCounterEfileReasons, kReasonOptionalAlreadyFiledDeceasedTaxpayer, 147) \
  X(kCounterEfileReasons, kReasonFirstNameSpouseRequired, 148) /* The first name of the spouse is required. */ \
  /* The ex-spouse name is required when claiming support payments paid. */ \
  X(kCounterEfileReasons, kReasonExSpouseNameRequiredClaiming, 149) \
  /* You have CPP contributions but no corresponding employment income, and no self-employment income. */ \
  X(kCounterEfileReasons, kReasonCppContributionsNoCorrespondingEmployment, 150) \
  /* You have federal income tax deducted but no corresponding employment or pension income. */ \
  X(kCounterEfileReasons, kReasonFederalIncomeDeductedNoCorresponding, 151) \
  /* You have Quebec income tax deducted but no corresponding employment or pension income. */ \
  X(kCounterEfileReasons, kReasonQuebecIncomeDeductedNoCorresponding, 152) \
  /* You only entered the portion of carrying charges relating to box 30 of the T5013 slip. You must also */ \
  /* enter the total amount of carrying charges. */ \
  X(kCounterEfileReasons, kReasonPortionCarryingChargesRelatingBox, 153) \
  /* You entered an invalid CAIS partnership identification number on form T1273. */ \
  X(kCounterEfileReasons, kReasonInvalidCaisPartnershipIdentificationNumber154, 154) \
  /* You entered a T1163 (CAIS Program Information and Statement of Farming Activities) for more than one */ \
  /* farm. */ \
  X(kCounterEfileReasons, kReasonT1163CaisStatementFarmingActivities, 155) \
  /* You entered a T1273 (Harmonized CAIS Program Information and Statement of Farming Activities) for more */ \
  /* than one farm. */ \
  X(kCounterEfileReasons, kReasonT1273HarmonizedCaisStatementFarming, 156) \
  /* You entered a province of main farmstead that is different from your province of residence. */ \
  X(kCounterEfileReasons, kReasonProvinceMainFarmsteadDifferentProvince, 157) \
  /* You entered a federal age transfer amount without entering a date of birth for your spouse. */ \
  X(kCounterEfileReasons, kReasonFederalAgeTransferAmountWithout, 158) \
  /* You entered a federal pension transfer amount without entering a pension income amount for your */ \
  /* spouse. */ \
  X(kCounterEfileReasons, kReasonFederalPensionTransferAmountWithout, 159) \
  /* You entered a federal disability transfer amount without entering a disability certificate for your */ \
  /* spouse. */ \
  X(kCounterEfileReasons, kReasonFederalDisabilityTransferAmountWithout, 160) \
  /* The amount of Quebec income tax deducted that you entered is greater than your total income. */ \
  X(kCounterEfileReasons, kReasonAmountQuebecIncomeDeductedGreater, 161) \
  /* You made more than 9 entries in Part D or E of Schedule O. */ \
  X(kCounterEfileReasons, kReasonMadeMore9PartD, 162) \
  /* You entered the same SIN (social insurance number) for yourself and a dependant. */ \
  X(kCounterEfileReasons, kReasonSameSinSocialInsuranceNumber163, 163) \
  /* You chose to have Revenu Qu\xE9bec place your Notice of Assessment on its secure web site; this option */ \
  /* is not available through NetFile. */ \
  X(kCounterEfileReasons, kReasonChoseRevenuQuXE9becPlace, 164) \
  /* The client number and DCN have 5 or more consecutive numbers which are identical. */ \
  X(kCounterEfileReasons, kReasonClientNumberDcn5More, 165)

#define CALCENGINE_COUNTER_CONSTANT(table, name, row) inline constexpr int name = row;
CALCENGINE_COUNTER_ROWS(CALCENGINE_COUNTER_CONSTANT)
#undef CALCENGINE_COUNTER_CONSTANT

// The rows as a table, for the tests: the table, the name and the row.
struct CounterRowInfo {
  int32_t table;
  const char* name;
  int32_t row;
};

#define CALCENGINE_COUNTER_ROW(table, name, row) {table, #name, row},
inline constexpr CounterRowInfo kCounterRowRegistry[] = {CALCENGINE_COUNTER_ROWS(CALCENGINE_COUNTER_ROW)};
#undef CALCENGINE_COUNTER_ROW
