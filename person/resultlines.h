// The results registry: a named entry for every amount of a person's
// results (PersonRecord::results, CurResults, OtherResults) and the return
// lines they carry.
//
// The results are one array of signed 64-bit amounts addressed by entry
// number, in three areas:
//   - the results block, entries 0 to 1949;
//   - the extended results, entries 1950 to 2099: extended result N is entry
//     1950 + N.  Positions 0 to 89 hold the identification amounts (money
//     variables of the client data that belong to no section) by their
//     dictionary position, a variable's second value at the next position;
//     the positions above them hold amounts of the calculation;
//   - the further results, entries 2100 to 2299: amounts of the calculation
//     that have no place left in the block.
// Code never writes a bare entry number: it names the entry here.
//
// An entry that holds a line of the federal return is named after the line
// (kLine150TotalIncome), one of the Quebec return after its line
// (kQueLine199TotalIncome), one of another form after the form and line
// (kQueForm24000Line44, kForm15000Line129, kProvForm56000Line6099ChildCount);
// the other entries carry the name the calculation gives them (kRes...,
// kExt... for extended results).  kResEntryNNN names an entry whose meaning
// its users do not state.
//
// The list below gives every entry once, with ENTRY(name, entry, form, line):
// form is kFormT1 (the federal return), kFormTP1 (the Quebec return), the
// number of another form, or kFormNone; line is the line the entry holds (0
// when none).  ALIAS(name, of, form, line) gives a second name to the entry
// of another name, where two names mean the same amount (the federal line
// 438 is also the Quebec line 454; a slip total is the line it feeds).  No
// two ENTRY rows share an entry; tests/person/resultlines_test.cpp walks the
// table.
#pragma once

#include <cstdint>

// ---- Areas of the results ----
inline constexpr int kResultLines = 1950;      // the results block
inline constexpr int kExtendedResults = 150;   // extended results
inline constexpr int kFurtherResults = 200;    // further results
inline constexpr int kExtendedResultsBase = kResultLines;
inline constexpr int kFurtherResultsBase = kResultLines + kExtendedResults;
inline constexpr int kResultEntries = kResultLines + kExtendedResults + kFurtherResults;

// Identification amounts (extended result positions) the dictionary
// assigns; the positions from here up belong to the calculation.
inline constexpr int kIdAmounts = 90;
static_assert(kIdAmounts <= kExtendedResults, "identification amounts lie inside the extended results");

// The form a line belongs to.
inline constexpr int32_t kFormNone = -1;
inline constexpr int32_t kFormT1 = 0;       // the federal return
inline constexpr int32_t kFormTP1 = 20000;  // the Quebec return

#define CALCENGINE_RESULT_ENTRIES(ENTRY, ALIAS) \
  /* ---- The results block (entries 0 to 1949) ---- */ \
  /* never written; the request loop logs internal error 377 when it is not 0 after a request */ \
  ENTRY(kResUnusedEntry, 0, kFormNone, 0) \
  ENTRY(kResEmploymentIncomeTotal, 1, kFormNone, 0) /* employment income total (lines 101 + 104) */ \
  ENTRY(kLine229DeductionsTotal, 2, kFormT1, 229) /* T1 line 229 deductions total */ \
  ENTRY(kResFedMinTaxCarryOverTotal, 3, kFormNone, 0) /* federal minimum-tax carry-over total (offsets 0-6) */ \
  ENTRY(kResQueDonationsAvailable, 4, kFormNone, 0) /* Quebec donations available */ \
  /* total income (T1 line 150; the override of line 200 applies to it too) */ \
  ENTRY(kLine150TotalIncome, 5, kFormT1, 150) \
  ALIAS(kLine200TotalIncome, kLine150TotalIncome, kFormT1, 200) \
  ENTRY(kResAmountIncomeSlips, 6, kFormNone, 0) /* amount from income slips (form 22000 line 61) */ \
  ENTRY(kResContributoryEarnings, 7, kFormNone, 0) /* contributory earnings (CPP) */ \
  ENTRY(kResRelatedPartyNetIncomeEntered, 8, kFormNone, 0) /* related party (kind 3) net income entered */ \
  ENTRY(kLine128SupportPaymentsReceived, 9, kFormT1, 128) /* support payments received, federal total */ \
  ENTRY(kResSpouseTransferOverrideSecond, 10, kFormNone, 0) /* second spouse transfer override entry */ \
  /* spouse transfer override entry (T1 line 326 when set) */ \
  ENTRY(kResSpouseTransferOverride, 11, kFormNone, 0) \
  ENTRY(kResQueInvestExpenseSecond, 12, kFormNone, 0) /* form 24000 second carried item claimed */ \
  ALIAS(kResQueMinTaxSrc145, kResQueInvestExpenseSecond, kFormNone, 0) /* Quebec minimum tax line 160 term */ \
  ENTRY(kLine448CppOverpayment, 13, kFormT1, 448) /* CPP overpayment */ \
  ENTRY(kResEntry14, 14, kFormNone, 0) /* line 250 limit amount (CalcQueLine250Limit), part of entry 302 */ \
  ENTRY(kResQueLine361Entered, 15, kFormNone, 0) /* amount entered by the person for TP-1 line 361 */ \
  ENTRY(kLine121InterestIncome, 16, kFormT1, 121) /* interest and other investment income */ \
  ENTRY(kLine130OtherIncome, 17, kFormT1, 130) /* other income */ \
  ENTRY(kLine232OtherDeductions, 18, kFormT1, 232) /* other deductions */ \
  ENTRY(kResOtherIncomeTotalCarriedTp, 19, kFormNone, 0) /* other income total carried into TP-1 line 154 */ \
  ENTRY(kLine450EiOverpayment, 20, kFormT1, 450) /* EI overpayment */ \
  ENTRY(kLine312EiPremiumsAllowed, 21, kFormT1, 312) /* EI premiums allowed */ \
  ENTRY(kResSpouseQueSupplementaryIncome, 22, kFormNone, 0) /* spouse Quebec supplementary income entry */ \
  ENTRY(kResEntry23, 23, kFormNone, 0) /* subtracted from TP-1 line 373 when it fits */ \
  /* federal tax transferred to Quebec (T1 line 438), the same entry as TP-1 line 454 */ \
  ENTRY(kLine438FederalTransfer, 24, kFormT1, 438) \
  ALIAS(kQueLine454FederalTransfer, kLine438FederalTransfer, kFormTP1, 454) \
  ENTRY(kLine233TotalDeductions, 25, kFormT1, 233) /* total deductions */ \
  ENTRY(kResNetIncomeFloored0, 26, kFormNone, 0) /* net income floored at 0 */ \
  ENTRY(kLine257TotalDeductionsNet, 27, kFormT1, 257) /* total deductions from net income */ \
  /* count of provincial claims resting on the spouse */ \
  ENTRY(kResCountProvClaimsRestingSpouse, 28, kFormNone, 0) \
  ENTRY(kQueLine292, 29, kFormTP1, 292) /* TP-1 line 292 Quebec capital gains deduction */ \
  ALIAS(kResQueLine292, kQueLine292, kFormNone, 0) /* Quebec line 292 */ \
  ENTRY(kResMedicalExpensesThreshold, 30, kFormNone, 0) /* medical expenses threshold */ \
  ENTRY(kQueLine381, 31, kFormTP1, 381) /* TP-1 line 381 (form 22000 line 40) */ \
  ENTRY(kLine332MedicalExpenses, 32, kFormT1, 332) /* medical expenses above the threshold plus line 331 */ \
  ENTRY(kResQueAmountSubtractedTaxLeft, 33, kFormNone, 0) /* Quebec amount subtracted in tax left figure */ \
  ENTRY(kLine400, 34, kFormT1, 400) /* taxable income floored at 0 */ \
  ENTRY(kResFedBracketLowerBound, 35, kFormNone, 0) /* federal bracket lower bound */ \
  ENTRY(kResFedBracketBaseTax, 36, kFormNone, 0) /* federal base tax of the bracket */ \
  ENTRY(kResFedBracketExcess, 37, kFormNone, 0) /* federal income above the bracket lower bound (excess) */ \
  /* federal bracket rate of taxable income, whole percent */ \
  ENTRY(kResFedBracketRatePercent, 38, kFormNone, 0) \
  /* federal tax on the income above the bracket lower bound */ \
  ENTRY(kResFedBracketTaxOnExcess, 39, kFormNone, 0) \
  ENTRY(kResFedBracketTax, 40, kFormNone, 0) /* federal bracket tax */ \
  ENTRY(kLine425DividendTaxCredit, 41, kFormT1, 425) /* federal dividend tax credit */ \
  ENTRY(kResNetTaxBeforeLessDeducted, 42, kFormNone, 0) /* line 417 less entry 739 */ \
  /* net capital loss balance, period F current rate (federal) */ \
  ENTRY(kResNclBalanceCurrent, 43, kFormNone, 0) \
  ENTRY(kLine434, 44, kFormT1, 434) /* T1 line 434 = T1 line 429 + T1 line 430 */ \
  ENTRY(kLine440RefundableAbatement, 45, kFormT1, 440) /* refundable Quebec abatement */ \
  ENTRY(kResForeignCreditNetIncome, 46, kFormNone, 0) /* net income of the foreign tax credit ratio */ \
  ENTRY(kResQueResourcePool10Deduction, 47, kFormNone, 0) /* Quebec resource pool 10 deduction */ \
  ENTRY(kResQueRegistrationFee, 48, kFormNone, 0) /* Quebec registration fee (3,200 cents or 0) */ \
  ENTRY(kLine406BasicTax, 49, kFormT1, 406) /* basic federal tax (after foreign tax credit) */ \
  /* NWT cost of living supplement claimant choice (1, -1, 0) */ \
  ENTRY(kResNwtCostLivingSupplementClaimant, 50, kFormNone, 0) \
  ENTRY(kQueLine122, 51, kFormTP1, 122) /* TP-1 line 122 = entry 564 + entry 401 */ \
  ENTRY(kResCcaDispositionProceeds, 52, kFormNone, 0) /* capital cost allowance: disposition proceeds */ \
  ENTRY(kLine452MedicalSupplement, 53, kFormT1, 452) /* refundable medical expense supplement */ \
  ENTRY(kQueLine479BalanceOwing, 54, kFormTP1, 479) /* TP-1 line 479 balance left (line 475 less line 477) */ \
  ENTRY(kLine144WorkersCompensationBenefits, 55, kFormT1, 144) /* workers' compensation benefits */ \
  ENTRY(kLine145SocialAssistancePayments, 56, kFormT1, 145) /* social assistance payments */ \
  ENTRY(kLine146NetSupplements, 57, kFormT1, 146) /* net federal supplements */ \
  ENTRY(kLine250OtherPaymentsDeduction, 58, kFormT1, 250) /* other payments deduction */ \
  ENTRY(kResReturnTotalsPageField28, 59, kFormNone, 0) /* return totals page field 28 (Quebec) */ \
  /* Saskatchewan tax left when exploration credit exceeds tax */ \
  ENTRY(kResSaskatchewanTaxLeftExplorationCredit, 60, kFormNone, 0) \
  ENTRY(kResLine113Copy, 61, kFormNone, 0) /* copy of T1 line 113 */ \
  ENTRY(kResRentPaid, 62, kFormNone, 0) /* rent paid entry */ \
  ENTRY(kLine234NetIncomeBefore, 63, kFormT1, 234) /* net income before adjustments */ \
  ENTRY(kResHbpWithdrawalB, 64, kFormNone, 0) /* HBP withdrawal of the tax year, second */ \
  ALIAS(kResHbpWithdrawalCode2, kResHbpWithdrawalB, kFormNone, 0) /* HBP withdrawal sub-code 2 */ \
  ENTRY(kResFedForeignTaxCredit, 65, kFormNone, 0) /* federal foreign tax credit */ \
  ENTRY(kLine435TotalPayable, 66, kFormT1, 435) /* total payable */ \
  ENTRY(kResHbpWithdrawalA, 67, kFormNone, 0) /* HBP withdrawal of the tax year, first */ \
  ALIAS(kResHbpWithdrawalCode1, kResHbpWithdrawalA, kFormNone, 0) /* HBP withdrawal sub-code 1 */ \
  ENTRY(kResClergyAmountSlips, 68, kFormNone, 0) /* clergy amount from slips */ \
  ENTRY(kLine104OtherEmploymentIncome, 69, kFormT1, 104) /* other employment income */ \
  ENTRY(kResSelfEmploymentIncome, 70, kFormNone, 0) /* self-employment total (lines 135-143) */ \
  ENTRY(kResNclBalance34, 71, kFormNone, 0) /* net capital loss balance, period D at 3/4 (federal) */ \
  ENTRY(kResQueNclBalance34, 72, kFormNone, 0) /* net capital loss balance, period D (Quebec) */ \
  /* British Columbia mining exploration credit */ \
  ENTRY(kProvForm50000Line6051BritishColumbiaMining, 73, 50000, 6051) \
  ENTRY(kResGstCreditQuarterlyAmount, 74, kFormNone, 0) /* GST credit quarterly amount */ \
  ENTRY(kResProvForeignTaxCredit, 75, kFormNone, 0) /* provincial or Quebec foreign tax credit */ \
  /* provincial or Quebec foreign tax credit, all blocks */ \
  ALIAS(kResProvForeignCredit, kResProvForeignTaxCredit, kFormNone, 0) \
  /* Quebec minimum tax line 31 (Quebec foreign tax credit) */ \
  ALIAS(kResQueMinTaxSrc31, kResProvForeignTaxCredit, kFormNone, 0) \
  ENTRY(kLine482TotalCredits, 76, kFormT1, 482) /* total credits */ \
  ENTRY(kResEntry77, 77, kFormNone, 0) /* pension plan amount in total 633 */ \
  ENTRY(kResEntry78, 78, kFormNone, 0) /* other deduction in entry 302 (TP-1 line 250) */ \
  ALIAS(kResSlipLine250Que, kResEntry78, kFormNone, 0) /* slip total of Quebec line 250 */ \
  ENTRY(kResBasicTaxLessCredits, 79, kFormNone, 0) /* basic federal tax less entry 1340 and 418 */ \
  ENTRY(kQueLine199TotalIncome, 80, kFormTP1, 199) /* Quebec total income */ \
  /* Quebec total deductions (TP-1 line 254; the override of line 274 applies to it) */ \
  ENTRY(kQueLine254TotalDeductions, 81, kFormTP1, 254) \
  ALIAS(kQueLine274Deductions, kQueLine254TotalDeductions, kFormTP1, 274) \
  ENTRY(kResQueNetIncomeFloored0, 82, kFormNone, 0) /* Quebec net income floored at 0 */ \
  /* Alberta additional tax for minimum tax purposes */ \
  ENTRY(kResAlbertaAdditionalTaxMinTax, 83, kFormNone, 0) \
  /* count of statements with fiscal-period code 6 */ \
  ENTRY(kResCountStatementsFiscalPeriodCode, 84, kFormNone, 0) \
  /* Saskatchewan post-secondary graduate credit carried forward (Post-Sec-CF) */ \
  ENTRY(kResSaskatchewanPostSecondaryGraduateCredit, 85, kFormNone, 0) \
  /* spouse supplementary income entry (Sup-Income.r) */ \
  ENTRY(kResSpouseSupplementaryIncome, 86, kFormNone, 0) \
  ENTRY(kResReturnTotalsPageField29, 87, kFormNone, 0) /* return totals page field 29 (Quebec) */ \
  ENTRY(kQueLine207EmploymentDeductions, 88, kFormTP1, 207) /* TP-1 line 207 employment deductions */ \
  ENTRY(kLine340DonationsClaimedKinds, 89, kFormT1, 340) /* donations claimed, kinds 0-3 */ \
  ENTRY(kResQueDonationsClaimed, 90, kFormNone, 0) /* Quebec donations claimed (gifts entry) */ \
  /* investment expense adjustment, form 34000 line 64 */ \
  ENTRY(kQueForm34000Line64InvestExpenseAdjustment, 91, 34000, 64) \
  /* Quebec minimum tax add-back term (page A39 line 64) */ \
  ALIAS(kResQueMinTaxSrc221, kQueForm34000Line64InvestExpenseAdjustment, kFormNone, 0) \
  /* taxable income floored at 0 given to bracket tax */ \
  ENTRY(kResTaxableIncomeFloored0Bracket, 92, kFormNone, 0) \
  /* Saskatchewan exploration credit available (exceeds tax) */ \
  ENTRY(kResSaskatchewanExplorationCreditAvailable, 93, kFormNone, 0) \
  ENTRY(kResUnionDuesT4Slips, 94, kFormNone, 0) /* union dues from T4 slips */ \
  ALIAS(kResT4DuesDetailFed, kResUnionDuesT4Slips, kFormNone, 0) /* per-record dues for federal line-detail statement */ \
  /* replacement income amount added in line 402 cap */ \
  ENTRY(kResReplacementIncomeAmountAddedLine, 95, kFormNone, 0) \
  ENTRY(kResEntry96, 96, kFormNone, 0) /* form 39000 amount */ \
  ALIAS(kResQueMinTaxLine30, kResEntry96, kFormNone, 0) /* Quebec minimum tax worksheet line 30 */ \
  ENTRY(kLine300BasicPersonal, 97, kFormT1, 300) /* basic personal amount */ \
  ENTRY(kQueLine350BasicPersonalX, 98, kFormTP1, 350) /* TP-1 line 350 basic personal amount x year factors */ \
  ENTRY(kResEntry99, 99, kFormNone, 0) /* Quebec credit base: 853 + lines 352 + 351 + 373 */ \
  ENTRY(kQueLine432, 100, kFormTP1, 432) /* TP-1 line 432 */ \
  ENTRY(kQueLine401TaxTaxableIncome, 101, kFormTP1, 401) /* TP-1 line 401 tax on taxable income */ \
  ALIAS(kResQueTaxLine401, kQueLine401TaxTaxableIncome, kFormNone, 0) /* Quebec tax on taxable income */ \
  ENTRY(kQueLine415DividendTaxCredit, 102, kFormTP1, 415) /* Quebec dividend tax credit */ \
  ENTRY(kResFedCreditDeductedTaxLeft, 103, kFormNone, 0) /* federal credit deducted in tax left figure */ \
  ALIAS(kResFedCreditsTotalWith427, kResFedCreditDeductedTaxLeft, kFormNone, 0) /* credits total with line 427 */ \
  ENTRY(kResSpouseQueNetIncome, 104, kFormNone, 0) /* spouse Quebec net income copy */ \
  /* partnership interest and income of codes 13-15 */ \
  ENTRY(kResPartnershipInterestIncomeCodes13, 105, kFormNone, 0) \
  /* TP-1 line 443, increased by 416, 1256, "Addit-Tax" */ \
  ENTRY(kQueLine443IncreasedAdditTax, 106, kFormTP1, 443) \
  ENTRY(kResEntry107, 107, kFormNone, 0) /* pension plan amount in totals 633 and 1871 */ \
  ENTRY(kLine456RefundableCredits, 108, kFormT1, 456) /* refundable credits line 456 */ \
  ENTRY(kQueLine480AcceleratedRefund, 109, kFormTP1, 480) /* TP-1 line 480 accelerated refund */ \
  ENTRY(kResQueMedicalExpensesClaimed, 110, kFormNone, 0) /* Quebec medical expenses claimed (second entry) */ \
  /* Quebec amount cleared for bankruptcy and couples */ \
  ENTRY(kResQueAmountClearedBankruptcyCouples, 111, kFormNone, 0) \
  ENTRY(kResQueStatementTypes8And9, 112, kFormNone, 0) /* Quebec amount of statement types 8 and 9 */ \
  ENTRY(kResSplitIncomeFedItemsCodes, 113, kFormNone, 0) /* split income, federal items codes 1-4 */ \
  ENTRY(kResEntry114, 114, kFormNone, 0) /* form 24000 excess (line 39 less line 40) */ \
  ENTRY(kLine212UnionDues, 115, kFormT1, 212) /* union and professional dues (T1 line 212) */ \
  /* foreign employment expenses code 3; T4 union dues (T1 212) */ \
  ALIAS(kResForeignEmplExpLine212, kLine212UnionDues, kFormNone, 0) \
  /* spouse net income entry (Net-Income.r kinds 1 and 4) */ \
  ENTRY(kResSpouseNetIncomeEntered, 116, kFormNone, 0) \
  ENTRY(kResPropertyTax, 117, kFormNone, 0) /* property tax entry */ \
  /* tax on split income: dividends part (form 19000 line 6835) */ \
  ENTRY(kForm19000Line6835Dividends, 118, 19000, 6835) \
  ENTRY(kForm19000Line6836Total, 119, 19000, 6836) /* tax on split income: total (form 19000 line 6836) */ \
  ENTRY(kResPensionIncomeTaxDeducted, 120, kFormNone, 0) /* pension income with tax deducted */ \
  ALIAS(kResWithheldSlipIncome, kResPensionIncomeTaxDeducted, kFormNone, 0) /* slip income on which income tax was withheld */ \
  ENTRY(kLine420NetTax, 121, kFormT1, 420) /* net federal tax */ \
  ENTRY(kResCcaOpeningUcc, 122, kFormNone, 0) /* capital cost allowance: opening undepreciated capital cost */ \
  ENTRY(kResEntry123, 123, kFormNone, 0) /* copy of TP-1 line 119 after its override */ \
  ENTRY(kResEntry124, 124, kFormNone, 0) /* count of members aged 16 to 18 living in Ontario */ \
  ENTRY(kLine254CapitalGainsDeduction, 125, kFormT1, 254) /* capital gains deduction */ \
  ENTRY(kResPartnershipLimitedLossCode2, 126, kFormNone, 0) /* partnership limited loss code 2 amount */ \
  ENTRY(kResQueNclBalanceCurrent, 127, kFormNone, 0) /* net capital loss balance, period F (Quebec) */ \
  ENTRY(kLine476InstalmentsPaid, 128, kFormT1, 476) /* federal instalments paid */ \
  ENTRY(kResResidenceAmount, 129, kFormNone, 0) /* residence amount entry (25.00 for flat occupancy cost) */ \
  ENTRY(kLine119, 130, kFormT1, 119) /* T1 line 119 amount */ \
  /* Quebec gross business income remainder from partnership slips */ \
  ENTRY(kQueForm32000Line13GrossBusinessIncome, 131, 32000, 13) \
  /* gross foreign business income of kind k, Quebec statement */ \
  ALIAS(kResBusGrossQue1, kQueForm32000Line13GrossBusinessIncome, kFormNone, 0) \
  ENTRY(kResEntry132, 132, kFormNone, 0) /* 1 when line 431 cleared for a bankruptcy */ \
  /* other deductions detail amount "BE" (line 232) */ \
  ENTRY(kResOtherDeductionsDetailAmount, 133, kFormNone, 0) \
  ENTRY(kResEntry134, 134, kFormNone, 0) /* gates NWT credit amounts group */ \
  ENTRY(kQueForm25000Line411, 135, 25000, 411) /* form 25000 line 411 from section 165 */ \
  ENTRY(kResCgPriorG1, 136, kFormNone, 0) /* prior capital gains deduction G1 (history) */ \
  ENTRY(kResEntry137, 137, kFormNone, 0) /* part of TP-1 line 148 */ \
  ENTRY(kResCcaAdditions, 138, kFormNone, 0) /* capital cost allowance: additions */ \
  ENTRY(kQueForm25000Line60, 139, 25000, 60) /* form 25000 line 60 = 0.85 x entry 632 */ \
  ENTRY(kQueLine450Total, 140, kFormTP1, 450) /* TP-1 line 450 total */ \
  ENTRY(kQueLine465TotalPaymentsCredits, 141, kFormTP1, 465) /* TP-1 line 465 total of payments and credits */ \
  ENTRY(kResQueLine475Less474, 142, kFormNone, 0) /* TP-1 line 475 less line 474 */ \
  /* CPP/QPP contributions on self-employment (deduction and credit) */ \
  ENTRY(kLine222CppQppContributions, 143, kFormT1, 222) \
  ALIAS(kLine310CppQppContributions, kLine222CppQppContributions, kFormT1, 310) \
  ENTRY(kQueLine142SupportPaymentsReceived, 144, kFormTP1, 142) /* Quebec support payments received */ \
  ENTRY(kResT4FCompanionCode2Amounts, 145, kFormNone, 0) /* T4F companion code 2 amounts */ \
  /* Quebec gross farming and fishing income (both statement types share it) */ \
  ENTRY(kResQueGrossFarmingFishing, 146, 32000, 14) \
  /* gross foreign business income of kind k, Quebec statement */ \
  ALIAS(kResBusGrossQue10, kResQueGrossFarmingFishing, kFormNone, 0) \
  /* gross foreign business income of kind k, Quebec statement */ \
  ALIAS(kResBusGrossQue11, kResQueGrossFarmingFishing, kFormNone, 0) \
  ENTRY(kResItcBaseKind16, 147, kFormNone, 0) /* ITC base, kind 16 (form line 6715, rate 0.20) */ \
  /* Quebec partnership amount u (CCA against business loss) */ \
  ENTRY(kResQuePartnershipAmountU, 148, kFormNone, 0) \
  ENTRY(kLine437TotalIncomeTax, 149, kFormT1, 437) /* total income tax deducted */ \
  /* Manitoba mining credit left after use and carry-backs */ \
  ENTRY(kResManitobaMiningCreditLeftAfter, 150, kFormNone, 0) \
  ENTRY(kResEntry151, 151, kFormNone, 0) /* e-filed field 6786 */ \
  ENTRY(kLine147, 152, kFormT1, 147) /* lines 144 + 145 + 146 */ \
  ENTRY(kResFamilyNetIncome, 153, kFormNone, 0) /* family net income */ \
  ENTRY(kResIndianExemptIncomeCode20, 154, kFormNone, 0) /* Indian exempt income code 20 */ \
  ENTRY(kQueForm34000Line14, 155, 34000, 14) /* form 34000 line 14 */ \
  ENTRY(kResQuePartnershipCcaRemainder, 156, kFormNone, 0) /* Quebec partnership CCA remainder */ \
  ALIAS(kResQueMinTaxSrc112, kResQuePartnershipCcaRemainder, kFormNone, 0) /* Quebec minimum tax line 112 source */ \
  /* capital gains deduction of an earlier period */ \
  ENTRY(kResCapGainsDeductionEarlierPeriod, 157, kFormNone, 0) \
  ENTRY(kResQueForm24000Line82, 158, 24000, 82) /* form 24000 line 82 */ \
  ENTRY(kResNclLeftCurrent, 159, kFormNone, 0) /* net capital loss left at the current rate */ \
  /* Quebec gross professional income from partnership slips */ \
  ENTRY(kQueForm32000Line15GrossProfessionalIncome, 160, 32000, 15) \
  /* gross foreign business income of kind k, Quebec statement */ \
  ALIAS(kResBusGrossQue8, kQueForm32000Line15GrossProfessionalIncome, kFormNone, 0) \
  /* Alberta royalty rebate carried forward */ \
  ENTRY(kResAlbertaRoyaltyRebateCarriedForward, 161, kFormNone, 0) \
  /* labour-sponsored credit carried forward (LSVCC-Cr-CF), Yukon */ \
  ENTRY(kResLabourSponsoredCreditCarriedForward, 162, kFormNone, 0) \
  /* Quebec net capital loss balance carried forward, codes 18 to 21 */ \
  ENTRY(kResQueNetCapLossBalance, 163, kFormNone, 0) \
  ENTRY(kLine102CommissionsIncluded, 164, kFormT1, 102) /* commissions included in line 101 */ \
  ENTRY(kResItcCreditKind16, 165, kFormNone, 0) /* ITC credit, kind 16 (form line 6715) */ \
  ENTRY(kLine114CppQppBenefits, 166, kFormT1, 114) /* CPP or QPP benefits */ \
  ENTRY(kResTaxLeftForForeignCredit, 167, kFormNone, 0) /* copy of entry 738 */ \
  ENTRY(kResCapGainsOtherTaxable, 168, kFormNone, 0) /* other taxable capital gains (reserve kind 11) */ \
  /* Quebec gross commission income from partnership slips */ \
  ENTRY(kQueForm32000Line16GrossCommissionIncome, 169, 32000, 16) \
  /* gross foreign business income of kind k, Quebec statement */ \
  ALIAS(kResBusGrossQue9, kQueForm32000Line16GrossCommissionIncome, kFormNone, 0) \
  ENTRY(kResNovaScotiaEquityTaxCredit, 170, kFormNone, 0) /* Nova Scotia equity tax credit entry */ \
  ENTRY(kResChildCareWeeksCount, 171, kFormNone, 0) /* child care weeks count (S1 + m2) */ \
  ENTRY(kResQueInstalment0, 172, kFormNone, 0) /* Quebec instalment amount 1 of 6 (instalment calculation) */ \
  /* Manitoba mining exploration credit of the year */ \
  ENTRY(kResManitobaMiningExplorationCreditYear, 173, kFormNone, 0) \
  ENTRY(kResCgAglPastJ, 174, kFormNone, 0) /* past annual gains limit J */ \
  ALIAS(kResFedHistNet2004, kResCgAglPastJ, kFormNone, 0) /* federal history net gains, years 2000 to 2004 */ \
  ENTRY(kResCcaMaximum, 175, kFormNone, 0) /* capital cost allowance: maximum allowance */ \
  ENTRY(kQueLine119, 176, kFormTP1, 119) /* TP-1 line 119 (slips and statements) */ \
  /* second limit on the AIP transfer; RRSP ER22 + ER8 */ \
  ENTRY(kResSecondLimitAipTransferRrsp, 177, kFormNone, 0) \
  ENTRY(kResEntry178, 178, kFormNone, 0) /* form 34000 line 26 source */ \
  /* Newfoundland equity tax credit available */ \
  ENTRY(kResNewfoundlandEquityTaxCreditAvailable, 179, kFormNone, 0) \
  /* amount deducted from employment income in line 104, capped by entry 1279 */ \
  ENTRY(kResAmountDeductedEmploymentIncomeLine, 180, kFormNone, 0) \
  ENTRY(kQueLine260, 181, kFormTP1, 260) /* TP-1 line 260 = form 34000 line 40 */ \
  ENTRY(kResItcBaseKind13, 182, kFormNone, 0) /* ITC base, kind 13 (form line 6716, rate 0.15) */ \
  /* Quebec limited partner amount from groups 7 and 14 */ \
  ENTRY(kResQueLimitedPartnerAmountGroups, 183, kFormNone, 0) \
  /* Quebec minimum tax line 104 source: the limited partnership losses of lines 95 to 102 */ \
  ALIAS(kResQueMinTaxSrc104, kResQueLimitedPartnerAmountGroups, kFormNone, 0) \
  ENTRY(kResQueMinTaxCarryOver6, 184, kFormNone, 0) /* Quebec minimum-tax carry-over, year offset 6 */ \
  /* oldest Quebec minimum tax carry-over, usable this year only */ \
  ALIAS(kResQueMinTaxExpiring, kResQueMinTaxCarryOver6, kFormNone, 0) \
  ENTRY(kResEmploymentStatementCount, 185, kFormNone, 0) /* count of employment expenses statements */ \
  /* Newfoundland tax after political contribution credit */ \
  ENTRY(kResNewfoundlandTaxAfterPoliticalContribution, 186, kFormNone, 0) \
  /* Quebec research credits from partnership slips */ \
  ENTRY(kResQueResearchCreditsPartnershipSlips, 187, kFormNone, 0) \
  ALIAS(kResQueMinTaxSrcCopy, kResQueResearchCreditsPartnershipSlips, kFormNone, 0) /* value copied into QueMinTaxCopy */ \
  ENTRY(kLine115OtherPensions, 188, kFormT1, 115) /* other pensions */ \
  ENTRY(kLine421CppContributionsPayable, 189, kFormT1, 421) /* CPP contributions payable on self-employment */ \
  ENTRY(kLine330MedicalExpensesClaimed, 190, kFormT1, 330) /* medical expenses claimed */ \
  ENTRY(kResAmountBusinessStatements, 191, kFormNone, 0) /* amount of the business statements */ \
  ENTRY(kResItcBaseKind5, 192, kFormNone, 0) /* ITC base, kind 5 (form line 6712, rate 0.20) */ \
  ENTRY(kResItcBaseKind3, 193, kFormNone, 0) /* ITC base, kind 3 (form line 6710, rate 0.30) */ \
  ENTRY(kResEmploymentFlags, 194, kFormNone, 0) /* employment expenses flags (bits 1, 8) */ \
  ENTRY(kResHbpRepaymentSlip, 195, kFormNone, 0) /* HBP repayment designated */ \
  ALIAS(kResHbpRepaymentTotal, kResHbpRepaymentSlip, kFormNone, 0) /* HBP repayment parts of labour-fund slips */ \
  ENTRY(kLine301Age, 196, kFormT1, 301) /* age amount */ \
  /* Quebec amount split between spouses (line 361) */ \
  ENTRY(kQueLine361SplitBetweenSpouses, 197, kFormTP1, 361) \
  ENTRY(kLine303Spouse, 198, kFormT1, 303) /* spouse amount */ \
  ENTRY(kResQuePartnershipGroup15Income, 199, kFormNone, 0) /* Quebec partnership group 15 income */ \
  ALIAS(kResQueMinTaxSrc128, kResQuePartnershipGroup15Income, kFormNone, 0) /* Quebec minimum tax line 128 */ \
  ENTRY(kResForeignResourceIncomeSecondAmount, 200, kFormNone, 0) /* foreign resource income, second amount */ \
  ENTRY(kResEntry201, 201, kFormNone, 0) /* Manitoba flag: line 5907 non-zero and transfer exceeds 1602 */ \
  ENTRY(kQueLine477, 202, kFormTP1, 477) /* TP-1 line 477 = spouse line 476 */ \
  ENTRY(kLine318Dependant, 203, kFormT1, 318) /* dependant amount line 318 (person sum share) */ \
  ENTRY(kLine316Disability, 204, kFormT1, 316) /* disability amount */ \
  ENTRY(kResDeductionAmountTp1Line, 205, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ALIAS(kResForeignExpertDeduction, kResDeductionAmountTp1Line, kFormNone, 0) /* Quebec foreign expert deduction */ \
  ENTRY(kQueLine376Disability, 206, kFormTP1, 376) /* Quebec disability amount */ \
  /* federal partnership carrying charges code 4 */ \
  ENTRY(kResFedPartnershipCarryingChargesCode, 207, kFormNone, 0) \
  /* P5 of the minimum tax (row 12): the slips' carrying charges of resource property (code 4) */ \
  ALIAS(kResMinTaxPartnershipP5, kResFedPartnershipCarryingChargesCode, kFormNone, 0) \
  /* amount tested in the federal pass before dependant sharing */ \
  ENTRY(kResAmountTestedFedPassBefore, 208, kFormNone, 0) \
  ENTRY(kResForeignIncomeAddedTp1, 209, kFormNone, 0) /* foreign income added to TP-1 line 231 */ \
  /* carrying charges of foreign entries (kinds 2, 6, 7, 12, 13): T1 line 221 and TP-1 line 231 */ \
  ALIAS(kResForeignCarryingCharges, kResForeignIncomeAddedTp1, kFormNone, 0) \
  ENTRY(kLine120TaxableDividends, 210, kFormT1, 120) /* taxable dividends */ \
  ENTRY(kResCopyRoundCarry15, 211, kFormNone, 0) /* copy of round carry entry 15 (Quebec net income base) */ \
  ENTRY(kResOntarioOccupancyCostLessGrant, 212, kFormNone, 0) /* Ontario occupancy cost less the grant */ \
  ENTRY(kResEntry213, 213, kFormNone, 0) /* part of TP-1 line 154 */ \
  /* BC tax after political, labour-sponsored and share credits */ \
  ENTRY(kResBcTaxAfterPoliticalLabour, 214, kFormNone, 0) \
  ENTRY(kResEntry215, 215, kFormNone, 0) /* additional deduction component of line 256 (list 297 code 2) */ \
  ENTRY(kResEntry216, 216, kFormNone, 0) /* count of supported periods under 183 days */ \
  ENTRY(kResProvCreditRoom, 217, kFormNone, 0) /* provincial credit room = entry 557 / lowest rate */ \
  ENTRY(kResRentalCcaLimitFed, 218, kFormNone, 0) /* rental capital cost allowance restriction, federal */ \
  ENTRY(kQueLine128TaxableDividends, 219, kFormTP1, 128) /* Quebec taxable dividends */ \
  ENTRY(kQueLine256NetIncomeBefore, 220, kFormTP1, 256) /* TP-1 line 256: net income before line 260 */ \
  ENTRY(kResRentalCcaLimitQue, 221, kFormNone, 0) /* rental capital cost allowance restriction, Quebec */ \
  /* federal computed inventory adjustment, first farming variant */ \
  ENTRY(kResFedComputedInventoryAdjustmentFirst, 222, kFormNone, 0) \
  ENTRY(kLine326SpouseTransfer, 223, kFormT1, 326) /* amounts transferred from the spouse */ \
  ENTRY(kQueForm23000Line14ChildCare, 225, 23000, 14) /* Quebec child care form 23000 line 14 */ \
  ENTRY(kResLlpRepaymentSlip, 226, kFormNone, 0) /* LLP repayment designated */ \
  ALIAS(kResLlpRepaymentTotal, kResLlpRepaymentSlip, kFormNone, 0) /* LLP repayment parts of labour-fund slips */ \
  ENTRY(kResEntry228, 228, kFormNone, 0) /* form 24000 carried amount (line 90 base) */ \
  ENTRY(kResEntry229, 229, kFormNone, 0) /* guard of e-filing mark 5522 */ \
  ENTRY(kResAmountSpouseTransferSchedule, 230, kFormNone, 0) /* amount of spouse-transfer schedule */ \
  ENTRY(kResCountSpouseTransferPagesWritten, 231, kFormNone, 0) /* count of spouse-transfer pages written */ \
  /* car charge carry-forward, companion code 3 (CarCharge-CF) */ \
  ENTRY(kResCarChargeCarryForwardCompanion, 232, kFormNone, 0) \
  /* limit Lm of the Quebec minimum tax: the code-3 carry-forward of CarCharge-CF */ \
  ALIAS(kResQueMinTaxCap234, kResCarChargeCarryForwardCompanion, kFormNone, 0) \
  ENTRY(kResTotalIncomeLessPensions, 233, kFormNone, 0) /* total income less entry 645 and 262 */ \
  ENTRY(kQueLine250OtherDeductions, 234, kFormTP1, 250) /* TP-1 line 250 other deductions */ \
  ENTRY(kResAmountSpouseTransferSchedule235, 235, kFormNone, 0) /* amount of spouse-transfer schedule */ \
  /* business income line 24 = entry 435 + entry 434 */ \
  ENTRY(kQueForm32000Line24BusinessIncome, 236, 32000, 24) \
  /* Quebec gross rental income from partnership slips */ \
  ENTRY(kResQueGrossRentalIncomePartnership, 237, kFormNone, 0) \
  /* TP-1 line 168: gross rental income, of the rental statements and the partnership slips */ \
  ALIAS(kQueLine168GrossRentalIncome, kResQueGrossRentalIncomePartnership, kFormTP1, 168) \
  ENTRY(kQueLine373UnionProfessionalDues, 238, kFormTP1, 373) /* union and professional dues, second amount */ \
  /* federal donations available (carry-forward plus gifts) */ \
  ENTRY(kResFedDonationsAvailable, 239, kFormNone, 0) \
  /* spouse's months in the northern village ("Month-Spouse") */ \
  ENTRY(kResSpouseMonthsNorthernVillage, 240, kFormNone, 0) \
  /* copy of round carry entry 14 (employment expenses income base) */ \
  ENTRY(kResCopyRoundCarry14, 241, kFormNone, 0) \
  /* residence province's credit that its credit form writes under the line 479 override */ \
  ENTRY(kResProvCreditForLine479, 242, kFormNone, 0) \
  ENTRY(kResEntry243, 243, kFormNone, 0) /* other income component of line 130 */ \
  /* Quebec computed inventory adjustment, first farming variant */ \
  ENTRY(kResQueComputedInventoryAdjustmentFirst, 244, kFormNone, 0) \
  ENTRY(kResRepaidAmountCode5Second, 245, kFormNone, 0) /* repaid amount code 5, second amount */ \
  ENTRY(kResQueFootnoteAmountsCode35, 246, kFormNone, 0) /* Quebec footnote amounts code 35 */ \
  ALIAS(kResFootnoteCode35Que, kResQueFootnoteAmountsCode35, kFormNone, 0) /* T4A footnote sub-code 35, Quebec */ \
  /* count of dependants with a disability transfer */ \
  ENTRY(kResCountDependantsDisabilityTransfer, 247, kFormNone, 0) \
  /* Quebec bracket rate of taxable income (marginal rate of TP-1 line 401), whole percent */ \
  ENTRY(kResQueBracketRatePercent, 248, kFormNone, 0) \
  ENTRY(kResBcTaxAfterDividendNon, 249, kFormNone, 0) /* BC tax after dividend and non-refundable credits */ \
  /* non-resident income less deductions, floored at zero */ \
  ENTRY(kResNonResidentIncomeLessDeductions, 250, kFormNone, 0) \
  ENTRY(kQueLine164BusinessIncomeTotal, 252, kFormTP1, 164) /* TP-1 line 164 business income total */ \
  ENTRY(kResTotalIncomeBeforeTp1, 253, kFormNone, 0) /* total income before TP-1 line 164 */ \
  ENTRY(kResQueMedicalExpenses, 254, kFormNone, 0) /* Quebec medical expenses claimed */ \
  ENTRY(kResNetWorldIncome, 255, kFormNone, 0) /* net world income (world income statement) */ \
  /* form 33000 line 40 tuition carried forward */ \
  ENTRY(kQueForm33000Line40TuitionCarriedForward, 256, 33000, 40) \
  ENTRY(kResQueTaxPersonResidentQue, 257, kFormNone, 0) /* Quebec tax of a person not resident in Quebec */ \
  /* Quebec regular tax compared (BT), second choice: the tax of a person not resident in Quebec */ \
  ALIAS(kResQueMinTaxRegTaxB, kResQueTaxPersonResidentQue, kFormNone, 0) \
  ENTRY(kLine349Donations, 258, kFormT1, 349) /* donations and gifts credit */ \
  ENTRY(kProvForm51000Line6389YukonResearchCredit, 259, 51000, 6389) /* Yukon research credit entry */ \
  ENTRY(kQueLine455ChildCare, 261, kFormTP1, 455) /* TP-1 line 455 (form 23000 line 98) child-care */ \
  ENTRY(kResEligiblePensionIncome, 262, kFormNone, 0) /* eligible pension income */ \
  ENTRY(kResIncomeSpouseAmount, 263, kFormNone, 0) /* income used for the spouse amount (line 303) */ \
  ENTRY(kResEntry264, 264, kFormNone, 0) /* form 34000 line 30 source */ \
  ENTRY(kProvForm57000Line6154OntarioMinTax, 265, 57000, 6154) /* Ontario minimum tax carryover */ \
  /* Ontario minimum tax carry-over applied (Ontario worksheet row 47) */ \
  ALIAS(kResOntarioMinTaxCarryOver, kProvForm57000Line6154OntarioMinTax, kFormNone, 0) \
  ENTRY(kResAlbertaPoliticalContribution, 266, kFormNone, 0) /* Alberta political contribution entry */ \
  ENTRY(kResRppCurrentB, 267, kFormNone, 0) /* pension plan current-service amount B */ \
  ENTRY(kResT4FCompanionCode3Amounts, 268, kFormNone, 0) /* T4F companion code 3 amounts */ \
  ENTRY(kQueLine430, 269, kFormTP1, 430) /* TP-1 line 430 = entry 673 when negative */ \
  ENTRY(kResQueRebateRemainder, 270, kFormNone, 0) /* remainder returned by CalcRebateRemainder */ \
  ENTRY(kResQueChildCareCreditRate, 271, kFormNone, 0) /* Quebec child care credit rate in whole percent */ \
  ENTRY(kLine260TaxableIncome, 272, kFormT1, 260) /* taxable income */ \
  ENTRY(kQueLine299TaxableIncome, 273, kFormTP1, 299) /* TP-1 line 299 taxable income = line 279 - line 298 */ \
  /* federal deduction claim chosen by the optimiser (the farming inventory adjustment balance the \
     statements use up, saved around the statement calls) */ \
  ENTRY(kResOptimiserClaimFed, 274, kFormNone, 0) \
  /* Quebec deduction claim chosen by the optimiser (the farming inventory adjustment balance, Quebec view, \
     saved around the statement calls) */ \
  ENTRY(kResOptimiserClaimQue, 275, kFormNone, 0) \
  ENTRY(kResPensionMonths, 276, kFormNone, 0) /* months of pension receipt (CPP contributor) */ \
  ALIAS(kResCppRetirementMonths, kResPensionMonths, kFormNone, 0) /* months of CPP/QPP retirement benefit */ \
  ENTRY(kResRepaidAmountCode7Second, 277, kFormNone, 0) /* repaid amount code 7, second amount */ \
  ENTRY(kLine167WorldIncome, 278, kFormT1, 167) /* world income */ \
  ENTRY(kResInvestTaxCreditsYear, 279, kFormNone, 0) /* investment tax credits of the year */ \
  ENTRY(kResInvestTaxCreditCarriedForward, 280, kFormNone, 0) /* investment tax credit carried forward */ \
  ENTRY(kResGstRebateVehicleClaims, 281, kFormNone, 0) /* count of rebate claims with vehicle allowances */ \
  ENTRY(kLine412InvestTaxCredit, 282, kFormT1, 412) /* investment tax credit */ \
  ENTRY(kResEntry283, 283, kFormNone, 0) /* amount added to the line 249 total */ \
  /* O3 of the minimum tax (row 570): the slip security-option amount added into line 249 */ \
  ALIAS(kResMinTaxOptionO3, kResEntry283, kFormNone, 0) \
  /* taxable gains, property type 4 (reserve type 4) */ \
  ENTRY(kResTaxableGainsPropertyType4, 284, kFormNone, 0) \
  ENTRY(kResItcCarryBackTotalS, 286, kFormNone, 0) /* ITC carry-back total S */ \
  /* remaining share of the capital gains deduction */ \
  ENTRY(kResRemainingShareCapGainsDeduction, 287, kFormNone, 0) \
  ENTRY(kResSplitIncomePageCount, 288, kFormNone, 0) /* count of split-income pages */ \
  /* federal specific medical expenses, Med-Specific code 4 */ \
  ENTRY(kResFedSpecificMedicalExpensesMed, 289, kFormNone, 0) \
  /* investment tax credit balance carried forward */ \
  ENTRY(kResInvestTaxCreditBalanceCarried, 290, kFormNone, 0) \
  /* Quebec specific medical expenses, Med-Specific code 4 */ \
  ENTRY(kResQueSpecificMedicalExpensesMed, 291, kFormNone, 0) \
  /* spouse contribution to provincial home ownership savings plan */ \
  ENTRY(kResSpouseContributionProvHomeOwnership, 292, kFormNone, 0) \
  /* car charge carry-forward, companion codes 1 and 2 (CarCharge-CF) */ \
  ENTRY(kResCarChargeCarryForwardCompanion293, 293, kFormNone, 0) \
  /* provincial labour-sponsored credit for jurisdiction 9 */ \
  ENTRY(kResProvLabourSponsoredCreditJurisdiction, 294, kFormNone, 0) \
  ENTRY(kQueLine100, 295, kFormTP1, 100) /* TP-1 line 100 = entry 1111 */ \
  ENTRY(kResLine235Copy, 296, kFormNone, 0) /* copy of line 235 (social benefits repayment) */ \
  ENTRY(kResCgAglPastEEntered, 298, kFormNone, 0) /* entered annual gains limit E (CgAglPastE) */ \
  ENTRY(kResQueCapGainsField33, 299, kFormNone, 0) /* form 39000 amount */ \
  /* Quebec minimum tax line 32 when above regular tax */ \
  ALIAS(kResQueMinTaxExcess, kResQueCapGainsField33, kFormNone, 0) \
  ENTRY(kResDeductionAmountTp1Line300, 300, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ENTRY(kResEmploymentDeductions, 301, kFormNone, 0) /* employment deductions (part of TP-1 line 207) */ \
  ENTRY(kResOtherDeductions, 302, kFormNone, 0) /* other deductions (part of TP-1 line 250) */ \
  /* Quebec partnership carrying charges code 5 */ \
  ENTRY(kResQuePartnershipCarryingChargesCode, 303, kFormNone, 0) \
  ALIAS(kResQueMinTaxSrc116, kResQuePartnershipCarryingChargesCode, kFormNone, 0) /* Quebec minimum tax line 116 source */ \
  ENTRY(kResItcCreditKinds34, 304, kFormNone, 0) /* ITC credit, kinds 3 and 4 (form line 6710) */ \
  ENTRY(kResItcCreditKinds56, 305, kFormNone, 0) /* ITC credit, kinds 5 and 6 (form line 6712) */ \
  ENTRY(kResQueLeasingAmountVehicleTypes, 306, kFormNone, 0) /* Quebec leasing amount, vehicle types 1-3 */ \
  ENTRY(kResRppOtherQue, 307, kFormNone, 0) /* other pension plan amount, Quebec */ \
  ENTRY(kResDuesRebateTotal, 309, kFormNone, 0) /* dues rebate total */ \
  ENTRY(kResRepaidAmountCode4, 310, kFormNone, 0) /* repaid amount code 4 */ \
  ENTRY(kForm15000Line18MinTax, 311, 15000, 18) /* minimum tax form 15000 line 18 */ \
  ENTRY(kQueLine351QppContributionsAllowed, 312, kFormTP1, 351) /* QPP contributions allowed as a credit */ \
  ENTRY(kResEntry313, 313, kFormNone, 0) /* shown in negative-amount groups 5901 and 5903 */ \
  /* maximum of additional deduction code 8, at the rate (the additional-deduction section and the foreign \
     income set it the same way) */ \
  ENTRY(kResForeignAdjustment8Rated, 314, kFormNone, 0) \
  ENTRY(kResQstDuesRebate, 315, kFormNone, 0) /* QST dues rebate */ \
  ENTRY(kLine308CppQppContributions, 316, kFormT1, 308) /* CPP or QPP contributions through employment */ \
  ENTRY(kForm15000Line23MinTax, 317, 15000, 23) /* minimum tax form 15000 line 23 */ \
  ENTRY(kResEntry318, 318, kFormNone, 0) /* count: spouse-amount mark field 5529 written */ \
  /* federal medical expense amount from slips or income modules */ \
  ENTRY(kResFedMedicalFromSlips, 319, kFormNone, 0) \
  /* Quebec employment expenses amount left by EmplExpenses */ \
  ENTRY(kResQueEmploymentExpensesAmountLeft, 320, kFormNone, 0) \
  ENTRY(kQueLine352EiPremiums, 321, kFormTP1, 352) /* EI premiums of line 312 for Quebec line 352 */ \
  ENTRY(kResCgAglPastHEntered, 322, kFormNone, 0) /* entered annual gains limit H (CgAglPastH) */ \
  ENTRY(kResChildCareExpensesChildren7, 323, kFormNone, 0) /* child care expenses, children 7 to 16 */ \
  ENTRY(kResAdditionalDeductionCode9Que, 324, kFormNone, 0) /* additional deduction code 9, Quebec */ \
  ENTRY(kLine127TaxableCapitalGains, 325, kFormT1, 127) /* taxable capital gains */ \
  ENTRY(kResCreditAmountA9, 326, kFormNone, 0) /* credit amount A9 */ \
  ENTRY(kResEntry327, 327, kFormNone, 0) /* form 24000 investment income sum (lines 11 + 12 + 15) */ \
  ENTRY(kQueForm24000Line20, 328, 24000, 20) /* form 24000 line 20: investment expense opening balance */ \
  ENTRY(kResEntry329, 329, kFormNone, 0) /* form 24000 limited income */ \
  ENTRY(kResAdditionalDeductionCode10Que, 330, kFormNone, 0) /* additional deduction code 10, Quebec */ \
  ENTRY(kResEntry331, 331, kFormNone, 0) /* fields 215 and 2215 */ \
  ENTRY(kResSlipCapGainAmount, 332, kFormNone, 0) /* slip capital gain amount */ \
  /* transferable tuition amount (provinces 1, 5, 11) */ \
  ENTRY(kResTransferableTuitionAmount, 333, kFormNone, 0) \
  ENTRY(kResQueRebateNextYearAdjust, 334, kFormNone, 0) /* next-year rebate adjustment of Quebec residents */ \
  /* the Quebec rebate amount of the next-year GSTrebateInc (sub-code 9951) */ \
  ALIAS(kResQueGstRebateIncome, kResQueRebateNextYearAdjust, kFormNone, 0) \
  ENTRY(kResEntry335, 335, kFormNone, 0) /* form 24000 shortfall */ \
  ENTRY(kQueLine298TotalDeductions, 336, kFormTP1, 298) /* TP-1 line 298 total of deductions 287 to 297 */ \
  ENTRY(kResSpouseNetIncomePerson, 337, kFormNone, 0) /* spouse's net income for this person */ \
  ENTRY(kQueLine438TaxYear, 338, kFormTP1, 438) /* tax-year amount of TP-1 line 438 (32.00 from 2005) */ \
  ENTRY(kLine417NetTaxBefore, 339, kFormT1, 417) /* net federal tax before the additions */ \
  ENTRY(kResCopyrightDeduction, 340, kFormNone, 0) /* copyright deduction entry (Copyright-Ded) */ \
  ENTRY(kResFedInstalment0, 341, kFormNone, 0) /* federal instalment amount 1 of 6 (instalment calculation) */ \
  ENTRY(kResAnnuityAveraging, 342, kFormNone, 0) /* annuity averaging entry (Averag-Annuity) */ \
  ENTRY(kResRepaidAmountCode31Second, 343, kFormNone, 0) /* repaid amount code 31, second amount (also) */ \
  ENTRY(kProvForm56000Line6072ManitobaFamilyCount, 344, 56000, 6072) /* Manitoba family count */ \
  ENTRY(kResBase7RebateReduction, 345, kFormNone, 0) /* base of 7% rebate reduction (QueRebateRate) */ \
  ALIAS(kResQstCapitalPart, kResBase7RebateReduction, kFormNone, 0) /* QST capital part */ \
  ENTRY(kResQueApprenticeAmount, 346, kFormNone, 0) /* Quebec apprentice amount */ \
  ENTRY(kProvForm56000Line6074ManitobaFamilyCount, 347, 56000, 6074) /* Manitoba family count */ \
  ENTRY(kResQueToolsIncome, 348, kFormNone, 0) /* Quebec tools income */ \
  ENTRY(kResEntry349, 349, kFormNone, 0) /* line 5816, Prince Edward Island */ \
  /* Quebec capital cost allowance total of employment expenses */ \
  ENTRY(kResQueEmploymentCca, 350, kFormNone, 0) \
  ENTRY(kResFedMinTaxCarryOver5, 351, kFormNone, 0) /* federal minimum-tax carry-over, year offset 5 */ \
  ENTRY(kResQueMinTaxCarryOver5, 352, kFormNone, 0) /* Quebec minimum-tax carry-over, year offset 5 */ \
  ALIAS(kResQueMinTaxYear6, kResQueMinTaxCarryOver5, kFormNone, 0) /* Quebec minimum tax carry-over balance, age 6 */ \
  ENTRY(kResEntry353, 353, kFormNone, 0) /* TP-1 line 207 detail */ \
  ALIAS(kResT4FootnoteCode36Que, kResEntry353, kFormNone, 0) /* T4 footnote 36 less RPP part, Quebec */ \
  ENTRY(kResQueIssueExpenses, 354, kFormNone, 0) /* Quebec issue expenses (Issue-ExpQ) */ \
  ENTRY(kResScholarships, 355, kFormNone, 0) /* scholarships */ \
  /* partnership foreign income of kinds 1, 8-11 */ \
  ENTRY(kResPartnershipForeignIncomeKinds1, 356, kFormNone, 0) \
  ENTRY(kResRepaidAmountCode11Second, 357, kFormNone, 0) /* repaid amount code 11, second amount */ \
  ENTRY(kQueLine460, 358, kFormTP1, 460) /* TP-1 line 460 share of entry 376 (both persons) */ \
  ENTRY(kQueLine478Refund, 359, kFormTP1, 478) /* TP-1 line 478 refund left */ \
  ENTRY(kQueForm24000Line44, 360, 24000, 44) /* form 24000 line 44: investment expense deduction */ \
  ENTRY(kLine221CarryingCharges, 361, kFormT1, 221) /* carrying charges and interest expenses */ \
  ENTRY(kResQueWorkSpaceCarryForward, 362, kFormNone, 0) /* Quebec work-space carry-forward, code 1 */ \
  ENTRY(kProvForm56000Line6076Count, 363, 56000, 6076) /* Manitoba count of form 56000 line 6076 */ \
  /* reference to the tools description text (a text reference, not an amount) */ \
  ENTRY(kResToolsDescriptionRef, 364, kFormNone, 0) \
  ENTRY(kResCreditAmountA8, 365, kFormNone, 0) /* credit amount A8 */ \
  ENTRY(kResEntry366, 366, kFormNone, 0) /* count written in field 620 with entry 1117 */ \
  ALIAS(kResOverseasDays, kResEntry366, kFormNone, 0) /* T626 days abroad, capped at year length */ \
  /* Ontario flow-through expenses of the slips */ \
  ENTRY(kResOntarioFlowThroughExpensesSlips, 367, kFormNone, 0) \
  ENTRY(kResEntry368, 368, kFormNone, 0) /* line 424 detail computed when this is not zero */ \
  ALIAS(kResFundCarryForwardCode9, kResEntry368, kFormNone, 0) /* FSTQ carry-forward sub-code 9 */ \
  ENTRY(kForm15000Line787MinTax, 369, 15000, 787) /* minimum tax form 15000 line 787 */ \
  ENTRY(kLine219MovingExpenses, 370, kFormT1, 219) /* moving expenses */ \
  ENTRY(kResEntry371, 371, kFormNone, 0) /* compared with entry 1201 for line 297 codes */ \
  ENTRY(kResEntry372, 372, kFormNone, 0) /* line 249 worksheet amount A (for minimum tax) */ \
  ENTRY(kResIncreasedOthCreditQCode9, 373, kFormNone, 0) /* increased by "Oth-CreditQ" code 9 */ \
  ENTRY(kResNunavutCarriedCredit, 374, kFormNone, 0) /* Nunavut carried credit used */ \
  ENTRY(kResEntry375, 375, kFormNone, 0) /* shown in group 1117 (field 11171) when non-zero */ \
  /* form 22000 line 67 couple property-tax credit */ \
  ENTRY(kQueForm22000Line67CouplePropertyTax, 376, 22000, 67) \
  /* Quebec footnote code 25 amounts (Footnotes.t) */ \
  ENTRY(kQueForm32000Line28FootnoteCodeAmounts, 377, 32000, 28) \
  ENTRY(kResChildCareExpensesChildrenUnder, 378, kFormNone, 0) /* child care expenses, children under 7 */ \
  ENTRY(kResAlbertaRoyaltyRebate, 379, kFormNone, 0) /* Alberta royalty rebate used (line 18) */ \
  ENTRY(kQueLine111Copy, 380, kFormTP1, 111) /* copy of T1 line 119 for TP-1 line 111 */ \
  ENTRY(kResEntry381, 381, kFormNone, 0) /* e-filed field 4591 */ \
  ALIAS(kResQstEligibleExpenses, kResEntry381, kFormNone, 0) /* QST-eligible expenses */ \
  ENTRY(kResEntry382, 382, kFormNone, 0) /* employment expense component of line 229 */ \
  ENTRY(kForm15000Line20MinTax, 383, 15000, 20) /* minimum tax form 15000 line 20 */ \
  /* earned income part D (employment income counted in full) */ \
  ENTRY(kResEarnedIncomePartD, 384, kFormNone, 0) \
  ENTRY(kResEmploymentOtherSlipAmount, 385, kFormNone, 0) /* employment or other slip amount */ \
  ALIAS(kResOtherIncomeCode19Que, kResEmploymentOtherSlipAmount, kFormNone, 0) /* sub-code 19, Quebec: RL-25 employment income */ \
  ENTRY(kQueLine147, 386, kFormTP1, 147) /* TP-1 line 147 = entry 937 */ \
  ENTRY(kQueLine205, 387, kFormTP1, 205) /* TP-1 line 205 amount (pension plan deduction) */ \
  ENTRY(kQueLine214, 388, kFormTP1, 214) /* TP-1 line 214 amount (pension deduction) */ \
  ENTRY(kLine207, 389, kFormT1, 207) /* T1 line 207 amount */ \
  ENTRY(kLine208, 390, kFormT1, 208) /* T1 line 208 amount */ \
  ENTRY(kResSlipEmploymentIncomeFed, 391, kFormNone, 0) /* employment income of the slips, federal */ \
  ENTRY(kQueLine419, 392, kFormTP1, 419) /* TP-1 line 419 */ \
  ENTRY(kResQueSurtaxBase, 393, kFormNone, 0) /* Quebec tax figure compared with the surtax thresholds */ \
  ENTRY(kResW4AnnualGainsLimit, 394, kFormNone, 0) /* W4: annual gains limit */ \
  ENTRY(kResTaxOnTaxableIncome, 395, kFormNone, 0) /* tax on taxable income plus entry 1542 */ \
  ENTRY(kResEntry396, 396, kFormNone, 0) /* form 32000 lines 23 + 24 + 25 + 26 */ \
  /* TP-1 line 148 other pension and benefit amounts */ \
  ENTRY(kQueLine148OtherPensionBenefit, 397, kFormTP1, 148) \
  /* capital gains deduction of an earlier period */ \
  ENTRY(kResCapGainsDeductionEarlierPeriod398, 398, kFormNone, 0) \
  ENTRY(kResFedMinTaxCarryOver4, 399, kFormNone, 0) /* federal minimum-tax carry-over, year offset 4 */ \
  ENTRY(kQueLine101EmploymentIncome, 400, kFormTP1, 101) /* TP-1 line 101 employment income */ \
  ENTRY(kResPensionAmount, 401, kFormNone, 0) /* pension amount (part of TP-1 line 122) */ \
  ALIAS(kResSlipLine122Que, kResPensionAmount, kFormNone, 0) /* slip total of Quebec line 122 */ \
  ENTRY(kLine101EmploymentIncome, 402, kFormT1, 101) /* employment income */ \
  ENTRY(kLine129RrspIncome, 403, kFormT1, 129) /* RRSP income */ \
  ENTRY(kQueLine139, 404, kFormTP1, 139) /* TP-1 line 139 taxable capital gains (entry 449 floored) */ \
  ENTRY(kResEntry405, 405, kFormNone, 0) /* 1 for person flagged by FlagQueAge55To64Income */ \
  /* net income of a pre-bankruptcy return (first amount, code 1) */ \
  ENTRY(kResPreBankruptcyNetIncome, 406, kFormNone, 0) \
  ENTRY(kResIncreasedOthCreditQCode7, 407, kFormNone, 0) /* increased by "Oth-CreditQ" code 7 */ \
  ENTRY(kResCgAglPastAEntered, 408, kFormNone, 0) /* entered annual gains limit A (CgAglPastA) */ \
  ENTRY(kLine418, 409, kFormT1, 418) /* T1 line 418 amount */ \
  ENTRY(kResMinTaxAmountItcClaim, 410, kFormNone, 0) /* minimum-tax amount for the ITC claim */ \
  ALIAS(kResMinTaxMinimumAmount, kResMinTaxAmountItcClaim, kFormNone, 0) /* federal minimum amount (worksheet row 59) */ \
  ENTRY(kQueLine295, 411, kFormTP1, 295) /* Quebec line 295 amount */ \
  ALIAS(kResQueLine295, kQueLine295, kFormNone, 0) /* Quebec line 295 */ \
  ENTRY(kResChildCareLimitChildrenUnder, 412, kFormNone, 0) /* child care limit, children under 7 */ \
  ENTRY(kResChildCareLimitChildren7, 413, kFormNone, 0) /* child care limit, children 7 to 16 */ \
  /* self-employment earnings after proration (CPP) */ \
  ENTRY(kLine371SelfEmploymentEarnings, 414, kFormT1, 371) \
  /* British Columbia mining credit left for next year */ \
  ENTRY(kResBritishColumbiaMiningCreditLeft, 415, kFormNone, 0) \
  ENTRY(kResAipTax, 416, kFormNone, 0) /* AIP tax (mode 1) */ \
  ENTRY(kResNetIncomeDeductions, 417, kFormNone, 0) /* net income for the deductions */ \
  /* political contribution credit plus lines 414 and 412 */ \
  ENTRY(kResPoliticalContributionCreditPlusLines, 418, kFormNone, 0) \
  /* income tax deducted less line 438 (Quebec resident) */ \
  ENTRY(kLine439IncomeTaxDeducted, 419, kFormT1, 439) \
  /* total income less total deductions, floored */ \
  ENTRY(kResTotalIncomeLessTotalDeductions, 420, kFormNone, 0) \
  /* spouse net income entered (before the change entry) */ \
  ENTRY(kResSpouseNetIncomeBeforeChange, 421, kFormNone, 0) \
  /* self-employment earnings brought to a full year (CPP) */ \
  ENTRY(kLine373SelfEmploymentEarnings, 422, kFormT1, 373) \
  ENTRY(kLine236NetIncome, 423, kFormT1, 236) /* net income */ \
  ENTRY(kQueLine424Credit, 424, kFormTP1, 424) /* TP-1 line 424 credit (outQueLine424Details) */ \
  ENTRY(kLine135NetBusinessIncome, 425, kFormT1, 135) /* net business income */ \
  ENTRY(kLine137NetProfessionalIncome, 426, kFormT1, 137) /* net professional income */ \
  ENTRY(kLine139NetCommissionIncome, 427, kFormT1, 139) /* net commission income */ \
  ENTRY(kLine141NetFarmingIncome, 428, kFormT1, 141) /* net farming income */ \
  ENTRY(kLine143NetFishingIncome, 429, kFormT1, 143) /* net fishing income */ \
  ENTRY(kLine126NetRentalIncome, 430, kFormT1, 126) /* net rental income */ \
  ENTRY(kQueForm32000Line23BusinessIncome, 431, 32000, 23) /* business income line 23 = 982 - 1667 + 598 */ \
  ENTRY(kQueForm32000Line25BusinessIncome, 432, 32000, 25) /* business income line 25 = 1069 - 1668 */ \
  ENTRY(kQueForm32000Line26BusinessIncome, 433, 32000, 26) /* business income line 26 = 1079 - 1669 */ \
  ENTRY(kResFarmingDeductibleFarmLoss, 434, kFormNone, 0) /* farming result or deductible part of farm loss */ \
  ENTRY(kResEntry435, 435, kFormNone, 0) /* entry 1182 less entry 1677 */ \
  ENTRY(kQueLine136, 436, kFormTP1, 136) /* TP-1 line 136 = entry 1296 + entry 1249, loss offset */ \
  ENTRY(kQueLine234, 437, kFormTP1, 234) /* TP-1 line 234 (page A74) */ \
  ENTRY(kLine217BusinessInvestmentLoss, 438, kFormT1, 217) /* business investment loss */ \
  /* education savings plan payments received (AIP) */ \
  ENTRY(kResEducationSavingsPlanPaymentsReceived, 439, kFormNone, 0) \
  ENTRY(kResSlipAmountAddedTp1, 440, kFormNone, 0) /* slip amount added to TP-1 line 101 */ \
  ENTRY(kResEntry441, 441, kFormNone, 0) /* shown in negative-amount groups 5901 and 5903 */ \
  /* amount contributed to a retirement savings plan (AIP) */ \
  ENTRY(kResAmountContributedRetirementSavingsPlan, 442, kFormNone, 0) \
  ENTRY(kResFedTuitionTransferLimit, 443, kFormNone, 0) /* federal tuition transfer limit (Transf-limit) */ \
  ENTRY(kLine320TuitionFees, 444, kFormT1, 320) /* tuition fees */ \
  ENTRY(kLine321EducationAmounts, 445, kFormT1, 321) /* education amounts (lines 321 + 322) */ \
  ALIAS(kLine322EducationAmounts, kLine321EducationAmounts, kFormT1, 322) \
  /* Ontario additional tax for minimum tax purposes */ \
  ENTRY(kResOntarioAdditionalTaxMinTax, 446, kFormNone, 0) \
  /* Ontario minimum-tax carry-over that arises this year (age 0): the Ontario \
     additional tax for minimum tax purposes */ \
  ALIAS(kResOntarioMinTaxCarryOverYear, kResOntarioAdditionalTaxMinTax, kFormNone, 0) \
  /* Quebec limited partnership loss amount (partnership slips) */ \
  ENTRY(kResQueLimitedPartnershipLossAmount, 447, kFormNone, 0) \
  ENTRY(kResComponentQueChildCareLine, 448, kFormNone, 0) /* component of Quebec child care line 13 */ \
  ENTRY(kQueForm27000Line98, 449, 27000, 98) /* form 27000 line 98 (= form 39000 line 84) */ \
  ALIAS(kResQueMinTaxSrc84, kQueForm27000Line98, kFormNone, 0) /* Quebec minimum tax line 84 (form 27000 line 98) */ \
  ENTRY(kLine306InfirmDependants, 450, kFormT1, 306) /* dependant amount line 306 (shared dependant sum) */ \
  ENTRY(kResNumeratorForeignTaxRatio, 451, kFormNone, 0) /* numerator of a foreign-tax ratio */ \
  ENTRY(kLine235SocialBenefitsRepayment, 452, kFormT1, 235) /* social benefits repayment */ \
  ENTRY(kLine430SurtaxIncomeEarned, 453, kFormT1, 430) /* federal surtax on income not earned in a province */ \
  ENTRY(kQueLine447, 454, kFormTP1, 447) /* TP-1 line 447 = form 31000 line 98 drug-insurance premium */ \
  ENTRY(kResCgAglPastBEntered, 455, kFormNone, 0) /* entered annual gains limit B (CgAglPastB) */ \
  ENTRY(kLine428ProvTerritorialTax, 456, kFormT1, 428) /* provincial or territorial tax */ \
  ENTRY(kLine518Itc, 457, kFormT1, 518) /* ITC amount (T1 line 518 override target) */ \
  ENTRY(kResQueMedicalExpenseAmount, 458, kFormNone, 0) /* Quebec medical expense amount */ \
  ENTRY(kResWeeklyChildCareLimit, 459, kFormNone, 0) /* weekly child care limit (2.5 % of the limits total) */ \
  /* federal minimum-tax carry-over, year offset 6 (expiring) */ \
  ENTRY(kResFedMinTaxCarryOver6, 460, kFormNone, 0) \
  ENTRY(kResEntry461, 461, kFormNone, 0) /* employment expense component of line 229 */ \
  ENTRY(kQueLine289, 462, kFormTP1, 289) /* TP-1 line 289 = 930 + min(1057 + 644, 483) */ \
  /* Quebec total income figure (spouse's net income copy) */ \
  ENTRY(kResQueNetIncomeProvisional, 463, kFormNone, 0) \
  ENTRY(kQueForm23000Line61WeeklyLimitUnder, 464, 23000, 61) /* Quebec weekly limit under 7, line 61 */ \
  ENTRY(kLine252NonCapLosses, 465, kFormT1, 252) /* non-capital losses of other years */ \
  /* business investment loss reductions of earlier years */ \
  ENTRY(kResBusinessInvestLossReductionsEarlier, 466, kFormNone, 0) \
  ALIAS(kResHistKind6TotalFed, kResBusinessInvestLossReductionsEarlier, kFormNone, 0) /* kind-6 history total, per pass */ \
  ENTRY(kLine253NetCapitalLosses, 467, kFormT1, 253) /* net capital losses of other years (T1 line 253) */ \
  ENTRY(kResCountPagesS86, 468, kFormNone, 0) /* count of pages S86 */ \
  ENTRY(kResQueMinTaxCarryOver4, 469, kFormNone, 0) /* Quebec minimum-tax carry-over, year offset 4 */ \
  ALIAS(kResQueMinTaxYear5, kResQueMinTaxCarryOver4, kFormNone, 0) /* Quebec minimum tax carry-over balance, age 5 */ \
  ENTRY(kResIncreasedOthCreditQCode13, 470, kFormNone, 0) /* increased by "Oth-CreditQ" code 13 */ \
  ENTRY(kQueLine290, 471, kFormTP1, 290) /* TP-1 line 290 net capital losses of other years */ \
  ALIAS(kResQueLine290, kQueLine290, kFormNone, 0) /* Quebec net capital losses deducted */ \
  ENTRY(kResTaxiDayAmountOwnerPermits, 472, kFormNone, 0) /* taxi per-day amount for owner permits */ \
  ENTRY(kResEntry473, 473, kFormNone, 0) /* part of TP-1 line 462 */ \
  ENTRY(kResRepaidAmountCode12Second, 474, kFormNone, 0) /* repaid amount code 12, second amount */ \
  ENTRY(kQueLine228MovingExpenses, 475, kFormTP1, 228) /* Quebec moving expenses */ \
  ENTRY(kResRepaidAmountCode29, 476, kFormNone, 0) /* repaid amount code 29 */ \
  /* resource credit total from slips (form line 6717 base) */ \
  ENTRY(kResResourceCreditTotalSlips, 477, kFormNone, 0) \
  ENTRY(kResPensionIncomeOther, 478, kFormNone, 0) /* other pension income (eligible pension base) */ \
  ALIAS(kResPensionIncomeAt65, kResPensionIncomeOther, kFormNone, 0) /* annuity amounts that are pension income at 65 */ \
  /* employment insurance benefit repayment */ \
  ENTRY(kResEmploymentInsuranceBenefitRepayment, 479, kFormNone, 0) \
  ENTRY(kQueForm23000Line62WeeklyLimit, 480, 23000, 62) /* Quebec weekly limit 7 to 16, line 62 */ \
  /* Quebec limited partnership income amount (partnership slips) */ \
  ENTRY(kResQueLimitedPartnershipIncomeAmount, 481, kFormNone, 0) \
  ENTRY(kQueForm23000Line64WeeklyLimitsTotal, 482, 23000, 64) /* Quebec weekly limits total, line 64 */ \
  ENTRY(kResQueDeductionIncomeBase, 483, kFormNone, 0) /* income remaining for Quebec deductions ("R") */ \
  ENTRY(kResSlipEmploymentIncomeQue, 484, kFormNone, 0) /* employment income of the slips, Quebec */ \
  ENTRY(kLine485BalanceOwing, 485, kFormT1, 485) /* balance owing */ \
  ENTRY(kResAccruedAnnuityQue, 486, kFormNone, 0) /* accrued annuity sub-code 1, Quebec amount */ \
  ENTRY(kResAdditionalDeductions, 487, kFormNone, 0) /* R&D, QSSP and QBIC additional deductions */ \
  ENTRY(kLine331OtherDependantsMedical, 488, kFormT1, 331) /* medical expenses for other dependants */ \
  ENTRY(kResEntry489, 489, kFormNone, 0) /* slip amount capping form 22000 line 74 */ \
  ENTRY(kResItcCreditKind15, 490, kFormNone, 0) /* ITC credit, kind 15 (form line 6717) */ \
  ENTRY(kResAnnuitiesCode1Que, 491, kFormNone, 0) /* Quebec annuities sub-codes 1 and 3 */ \
  /* tax on split income: foreign part (form 19000 line 6837) */ \
  ENTRY(kForm19000Line6837Foreign, 492, 19000, 6837) \
  /* tax on split income: foreign total (form 19000 line 6838) */ \
  ENTRY(kForm19000Line6838ForeignTotal, 493, 19000, 6838) \
  ENTRY(kForm3000Line199CapGainsSchedule, 494, 3000, 199) /* capital gains schedule line 199 */ \
  /* British Columbia mining exploration credit of the year */ \
  ENTRY(kResBritishColumbiaMiningExplorationCredit, 495, kFormNone, 0) \
  ENTRY(kResEntry496, 496, kFormNone, 0) /* (line 459 less entry 499) less 7% of entry 345, floored */ \
  /* the second amount (sub-code 9951) of the next-year QSTrebateInc */ \
  ALIAS(kResQstRebateIncomeSecond, kResEntry496, kFormNone, 0) \
  ENTRY(kResFedMinTaxAmount, 497, kFormNone, 0) /* federal minimum tax amount */ \
  ALIAS(kResProvFtcStop, kResFedMinTaxAmount, kFormNone, 0) /* non-zero stops T2036 credit (provinces 7, 10) */ \
  ALIAS(kResMinTaxAdditional, kResFedMinTaxAmount, kFormNone, 0) /* minimum tax over regular tax (row 95) */ \
  ENTRY(kResLargerBasicFedTaxMin, 498, kFormNone, 0) /* larger of basic federal tax and minimum amount */ \
  ENTRY(kResEntry499, 499, kFormNone, 0) /* subtracted from TP-1 line 459 for entry 496 */ \
  /* British Columbia mining exploration credit used */ \
  ENTRY(kResBritishColumbiaMiningExplorationCredit500, 500, kFormNone, 0) \
  ENTRY(kResAnnuitiesCode4Que, 501, kFormNone, 0) /* Quebec annuities sub-code 4 */ \
  ENTRY(kResBritishColumbiaLoggingIncome, 502, kFormNone, 0) /* British Columbia logging income */ \
  ENTRY(kResAnnuitiesCode5Fed, 503, kFormNone, 0) /* federal annuities sub-code 5 */ \
  ENTRY(kResGstCreditBase, 504, kFormNone, 0) /* GST credit apply mark (1 or 0) */ \
  ENTRY(kResQueWeeklyLimitTimesWeeks, 505, kFormNone, 0) /* Quebec weekly limit times weeks */ \
  ENTRY(kResChildCareExpensesTotal, 506, kFormNone, 0) /* child care expenses total */ \
  ENTRY(kQueLine275NetIncome, 507, kFormTP1, 275) /* Quebec net income */ \
  ALIAS(kResQueNetIncomeForFtc, kQueLine275NetIncome, kFormNone, 0) /* net income starting the TP-772 income base */ \
  /* two thirds of earned income (child care limit) */ \
  ENTRY(kResChildCareEarnedIncomeLimit, 508, kFormNone, 0) \
  ENTRY(kResChildCareLimitsTotal, 509, kFormNone, 0) /* child care limits total */ \
  ENTRY(kQueForm23000Line70ChildCareEligible, 510, 23000, 70) /* Quebec child care eligible amount, line 70 */ \
  /* child care amount for the weeks (form 19000 line 6798) */ \
  ENTRY(kForm19000Line6798ChildCareWeeks, 511, 19000, 6798) \
  ENTRY(kQueLine384, 512, kFormTP1, 384) /* TP-1 line 384 = form 33000 line 38 tuition claim */ \
  ENTRY(kResAnnuitiesCode7Fed, 513, kFormNone, 0) /* federal annuities sub-code 7 */ \
  ENTRY(kResW5CumulativeGainsLimit, 514, kFormNone, 0) /* W5: cumulative gains limit */ \
  ENTRY(kLine484Refund, 515, kFormT1, 484) /* refund */ \
  ENTRY(kLine214ChildCare, 516, kFormT1, 214) /* child care expenses deduction */ \
  ENTRY(kResWorkersCompensationComponent, 517, kFormNone, 0) /* workers' compensation component (line 144) */ \
  ENTRY(kResEntry518, 518, kFormNone, 0) /* TP-1 line 207 detail */ \
  ENTRY(kResEntry519, 519, kFormNone, 0) /* minimum-tax amount used for line 417 */ \
  /* Ontario minimum-tax carry-over of the fifth year back (offset 4) */ \
  ENTRY(kResOntarioMinTaxCarryOver4, 520, kFormNone, 0) \
  ENTRY(kResDependantTuitionTransfer, 521, kFormNone, 0) /* tuition amount transferred by a dependant */ \
  ENTRY(kProvForm155000Line6370SaskatchewanChildCount, 522, 155000, 6370) /* Saskatchewan child count */ \
  ENTRY(kResOntarioEmployeeOwnershipCredit, 523, kFormNone, 0) /* Ontario employee ownership credit entry */ \
  ENTRY(kLine305EligibleDependant, 524, kFormT1, 305) /* dependant amount, T1 line 305 */ \
  ENTRY(kResEntry525, 525, kFormNone, 0) /* form 39000 amount */ \
  /* Quebec minimum tax carry-over for next year (line 62) */ \
  ALIAS(kResQueMinTaxLine62, kResEntry525, kFormNone, 0) \
  ENTRY(kResEntry526, 526, kFormNone, 0) /* form 39000 amount */ \
  ALIAS(kResQueMinTaxLine60, kResEntry526, kFormNone, 0) /* Quebec minimum tax worksheet line 60 */ \
  ENTRY(kResRepaidAmountCode13Second, 527, kFormNone, 0) /* repaid amount code 13, second amount */ \
  /* federal taxable dividends from other sources (partnership) */ \
  ENTRY(kResFedTaxableDividendsOtherSources, 528, kFormNone, 0) \
  ENTRY(kResRepaidAmountCode14Second, 529, kFormNone, 0) /* repaid amount code 14, second amount */ \
  ENTRY(kLine113OldAgeSecurity, 530, kFormT1, 113) /* old age security pension (T1 line 113) */ \
  ENTRY(kResRepaidAmountCode15Second, 531, kFormNone, 0) /* repaid amount code 15, second amount */ \
  ENTRY(kResRepaidAmountCode28Second, 532, kFormNone, 0) /* repaid amount code 28, second amount */ \
  ENTRY(kResCappedGainShareHistDeduction, 533, kFormNone, 0) /* capped "GainShare-Hist" deduction */ \
  ALIAS(kResT4FootnoteCode7Que, kResCappedGainShareHistDeduction, kFormNone, 0) /* T4 footnote code 7, Quebec */ \
  ENTRY(kQueLine130InterestIncome, 534, kFormTP1, 130) /* Quebec interest and investment income */ \
  ENTRY(kResRepaidAmountCode16Second, 535, kFormNone, 0) /* repaid amount code 16, second amount */ \
  ENTRY(kLine486AmountEnclosed, 536, kFormT1, 486) /* amount enclosed */ \
  ENTRY(kQueLine276Adjustments, 537, kFormTP1, 276) /* TP-1 line 276 adjustments */ \
  ENTRY(kProvForm56000Line6112ManitobaPropertyTax, 538, 56000, 6112) /* Manitoba property tax (line 6112) */ \
  ENTRY(kQueForm24000Line39, 539, 24000, 39) /* form 24000 line 39 */ \
  ENTRY(kLine465RefundUp, 540, kFormT1, 465) /* refund given up (Ontario) */ \
  ENTRY(kResDeductionAmountTp1Line541, 541, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ENTRY(kResCgFarmDeduction, 542, kFormNone, 0) /* capital gains deduction, farm property */ \
  ENTRY(kResLargerFinalSplitIncomeTax, 543, kFormNone, 0) /* larger of the final split-income tax figures */ \
  ENTRY(kResEntry544, 544, kFormNone, 0) /* repaid amount codes 17 to 25, second amount */ \
  ENTRY(kResPartnershipSlipTotal, 545, kFormNone, 0) /* amounts distributed by the partnership slips */ \
  ENTRY(kResEntry546, 546, kFormNone, 0) /* line 424 detail computed when this is not zero */ \
  ENTRY(kForm15000Line129, 547, 15000, 129) /* minimum tax base of form 15000 line 129 */ \
  ENTRY(kResPersonCodeOptimiser, 548, kFormNone, 0) /* person code set by the optimiser */ \
  ENTRY(kResNovaScotiaEquityCreditCarried, 549, kFormNone, 0) /* Nova Scotia equity credit carried forward */ \
  ENTRY(kLine479ProvincialCredits, 550, kFormT1, 479) /* provincial or territorial credits (T1 line 479) */ \
  ENTRY(kLine244, 551, kFormT1, 244) /* T1 line 244 amount */ \
  /* net partnership income (limited or non-active partners) */ \
  ENTRY(kLine122PartnershipIncome, 552, kFormT1, 122) \
  /* Quebec partnership CCA amount K4 (Quebec income stage figure) */ \
  ENTRY(kResQuePartnershipCcaAmountK4, 553, kFormNone, 0) \
  /* Quebec partnership CCA amount K3 (Quebec income stage figure) */ \
  ENTRY(kResQuePartnershipCcaAmountK3, 554, kFormNone, 0) \
  ENTRY(kResRrspWorksheetT0T, 555, kFormNone, 0) /* RRSP worksheet T[0] + T[1] */ \
  ENTRY(kResBitStatementsEngine, 556, kFormNone, 0) /* bit set of the statements engine */ \
  ENTRY(kResProvTaxSumCopy, 557, kFormNone, 0) /* copy of entry 1011 after the federal net tax */ \
  /* further federal interest and investment income */ \
  ENTRY(kResFurtherFedInterestInvestIncome, 558, kFormNone, 0) \
  ENTRY(kForm19000Line5365, 559, 19000, 5365) /* form 19000 line 5365 */ \
  ENTRY(kResEntry560, 560, kFormNone, 0) /* line 424 detail computed when this is not zero */ \
  ALIAS(kResFundAcquisitionCode2Que, kResEntry560, kFormNone, 0) /* labour-fund acquisitions sub-code 2, Quebec */ \
  ENTRY(kResEntry561, 561, kFormNone, 0) /* line 424 detail computed when this is not zero */ \
  ALIAS(kResFundAcquisitionCode1Que, kResEntry561, kFormNone, 0) /* labour-fund acquisitions sub-code 1, Quebec */ \
  ENTRY(kResRepaidAmountCode30Second, 562, kFormNone, 0) /* repaid amount code 30, second amount */ \
  /* lesser of eligible and transferred-at-65 annuities */ \
  ENTRY(kResAnnuityTransferLimited, 563, kFormNone, 0) \
  ENTRY(kResEntry564, 564, kFormNone, 0) /* sum of entry 1501, 1247, 1178, 802 (in TP-1 line 122) */ \
  ENTRY(kResKind3LossYear, 565, kFormNone, 0) /* kind 3 loss of the year (loss less line-24 part) */ \
  /* Manitoba mining credit carried back, code 4 */ \
  ENTRY(kResManitobaMiningCreditCarriedBack, 566, kFormNone, 0) \
  ENTRY(kResOntarioMinTaxCarryOver0, 567, kFormNone, 0) /* Ontario minimum-tax carry-over, year offset 0 */ \
  ENTRY(kResSpouseQueNetIncomePerson, 568, kFormNone, 0) /* spouse's Quebec net income for this person */ \
  ENTRY(kResQueLine460Choice, 569, kFormNone, 0) /* line 460 choice set by optimiser step */ \
  /* form 22000 line 36 family medical expenses */ \
  ENTRY(kQueForm22000Line36FamilyMedicalExpenses, 570, 22000, 36) \
  /* Ontario employee share-ownership carry-forward */ \
  ENTRY(kResOntarioEmployeeShareOwnershipCarry, 571, kFormNone, 0) \
  ENTRY(kResCaregiver, 572, kFormNone, 0) /* caregiver entry (1 when claimed) */ \
  ENTRY(kResOntarioMinTaxCarryOver1, 573, kFormNone, 0) /* Ontario minimum-tax carry-over, year offset 1 */ \
  ENTRY(kResA66EarnedIncomeE6, 574, kFormNone, 0) /* A66 earned income E6 */ \
  ENTRY(kResItcBaseKind17, 575, kFormNone, 0) /* ITC base, kind 17 (form line 6711, rate 0.30) */ \
  ENTRY(kResWeeksAttendanceCounted, 576, kFormNone, 0) /* weeks of attendance counted (disability supports) */ \
  ENTRY(kResOntarioMinTaxCarryOver2, 577, kFormNone, 0) /* Ontario minimum-tax carry-over, year offset 2 */ \
  ENTRY(kResSecurityOptionsAmount, 578, kFormNone, 0) /* security options amount (+= K1 less m1) */ \
  /* the first Quebec deferred stock-option amount left (QDef-Stock, code 1) */ \
  ALIAS(kResQueDeferredStockOption1, kResSecurityOptionsAmount, kFormNone, 0) \
  ENTRY(kQueLine277LargeSupportPayment, 579, kFormTP1, 277) /* Quebec large support payment sum */ \
  ENTRY(kResOntarioMinTaxCarryOver3, 580, kFormNone, 0) /* Ontario minimum-tax carry-over, year offset 3 */ \
  ENTRY(kLine413LabourSponsoredFunds, 581, kFormT1, 413) /* labour-sponsored funds credit base, line 413 */ \
  ENTRY(kResTaxiRefund, 582, kFormNone, 0) /* taxi refund: 2% of taxi income, capped per permit */ \
  ENTRY(kLine314PensionIncome, 583, kFormT1, 314) /* pension income amount */ \
  ENTRY(kResEntry584, 584, kFormNone, 0) /* part of TP-1 line 462 */ \
  ENTRY(kLine249SecurityOptionsDeductions, 585, kFormT1, 249) /* security options deductions */ \
  ENTRY(kLine414LabourSponsoredFunds, 586, kFormT1, 414) /* labour-sponsored funds tax credit */ \
  /* Quebec taxable dividends from other sources */ \
  ENTRY(kResQueTaxableDividendsOtherSources, 587, kFormNone, 0) \
  ENTRY(kResCountNonResidentRentalPages, 588, kFormNone, 0) /* count of non-resident rental pages S95 */ \
  /* Quebec limited partnership income (form 32000 line 29) */ \
  ENTRY(kQueForm32000Line29LimitedPartnershipIncome, 589, 32000, 29) \
  ENTRY(kResDeductionAmountTp1Line590, 590, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ALIAS(kResT4FootnoteCode4Que, kResDeductionAmountTp1Line590, kFormNone, 0) /* T4 footnote code 4, Quebec */ \
  ENTRY(kResUndeductedRrspContributionsLeft, 591, kFormNone, 0) /* undeducted RRSP contributions left */ \
  ENTRY(kResDependantAmounts305And306, 592, kFormNone, 0) /* sum of lines 305 and 306 (entry 524 + 450) */ \
  ENTRY(kResSecurityOptionsAmount593, 593, kFormNone, 0) /* security options amount (+= K2 less m2) */ \
  /* the second Quebec deferred stock-option amount left (QDef-Stock, code 2) */ \
  ALIAS(kResQueDeferredStockOption2, kResSecurityOptionsAmount593, kFormNone, 0) \
  ENTRY(kQueForm34000Line18InvestExpenses, 594, 34000, 18) /* form 34000 line 18 investment expenses */ \
  /* Quebec minimum tax add-back term (page A39 line 18) */ \
  ALIAS(kResQueMinTaxSrc180, kQueForm34000Line18InvestExpenses, kFormNone, 0) \
  ENTRY(kQueForm34000Line34, 595, 34000, 34) /* form 34000 line 34 */ \
  /* Quebec minimum tax add-back term (page A39 line 34) */ \
  ALIAS(kResQueMinTaxSrc207, kQueForm34000Line34, kFormNone, 0) \
  ENTRY(kResNclLeftB, 596, kFormNone, 0) /* net capital loss left, period B */ \
  ENTRY(kResNclBalanceB, 597, kFormNone, 0) /* net capital loss balance, period B (federal) */ \
  /* Quebec business income from partnership with CCA */ \
  ENTRY(kResQueBusinessIncomePartnershipCca, 598, kFormNone, 0) \
  ENTRY(kQueForm34000Line54, 599, 34000, 54) /* form 34000 line 54 */ \
  /* Quebec minimum tax add-back term (page A39 line 54) */ \
  ALIAS(kResQueMinTaxSrc181, kQueForm34000Line54, kFormNone, 0) \
  ENTRY(kResPensionableEmploymentEarnings, 600, kFormNone, 0) /* pensionable employment earnings */ \
  /* CPP/QPP pensionable earnings total */ \
  ALIAS(kResT4PensionableEarnings, kResPensionableEmploymentEarnings, kFormNone, 0) \
  ENTRY(kResPensionIncomeExclB, 601, kFormNone, 0) /* pension income excluded B */ \
  ENTRY(kResRrspSlipExcluded, 602, kFormNone, 0) /* RRSP contributions not deductible this year */ \
  ENTRY(kQueForm21000Line45, 603, 21000, 45) /* Quebec dependant amount, form 21000 line 45 */ \
  ENTRY(kResItcBaseKind18, 604, kFormNone, 0) /* ITC base, kind 18 (form line 6713, rate 0.20) */ \
  ENTRY(kQueLine279, 605, kFormTP1, 279) /* TP-1 line 279 = lines 275 + 277 + 276 */ \
  /* capital gains deduction of an earlier period */ \
  ENTRY(kResCapGainsDeductionEarlierPeriod606, 606, kFormNone, 0) \
  ENTRY(kQueForm34000Line36InvestIncome, 607, 34000, 36) /* form 34000 line 36 investment income */ \
  /* Quebec minimum tax add-back term (page A39 line 36) */ \
  ALIAS(kResQueMinTaxSrc205, kQueForm34000Line36InvestIncome, kFormNone, 0) \
  ENTRY(kResItcCreditKind17, 608, kFormNone, 0) /* ITC credit, kind 17 (form line 6711) */ \
  ENTRY(kQueForm21000Line27, 609, 21000, 27) /* Quebec dependant amount, form 21000 line 27 */ \
  /* Quebec investment expense deduction (form 24000 line 96) */ \
  ENTRY(kQueLine287InvestmentExpense, 610, kFormTP1, 287) \
  ENTRY(kResEntry611, 611, kFormNone, 0) /* amount prorated by 451/46 */ \
  ENTRY(kLine483RefundBalanceOwing, 612, kFormT1, 483) /* refund or balance owing (line 485 less line 484) */ \
  /* Quebec partnership carrying charges code 4 */ \
  ENTRY(kResQuePartnershipCarryingChargesCode613, 613, kFormNone, 0) \
  ALIAS(kResQueMinTaxSrc122, kResQuePartnershipCarryingChargesCode613, kFormNone, 0) /* Quebec minimum tax line 122 */ \
  /* residence province own credit (Ontario sales, Manitoba personal) */ \
  ENTRY(kResMemberOwnSalesCredit, 614, kFormNone, 0) \
  ENTRY(kResEntry615, 615, kFormNone, 0) /* tested with 223 for spouse disability part */ \
  /* Manitoba employee share-ownership carry-forward */ \
  ENTRY(kResManitobaEmployeeShareOwnershipCarry, 616, kFormNone, 0) \
  /* spousal RRSP contributions not deductible this year */ \
  ENTRY(kResRrspSlipExcludedSpouse, 617, kFormNone, 0) \
  ENTRY(kQueLine297SumDeductionAmounts, 618, kFormTP1, 297) /* TP-1 line 297: sum of 27 deduction amounts */ \
  ALIAS(kResQueLine297, kQueLine297SumDeductionAmounts, kFormNone, 0) /* Quebec line 297 */ \
  /* restricted farm losses of other years (federal) */ \
  ENTRY(kResRestrictedFarmLossesOtherYears, 619, kFormNone, 0) \
  ENTRY(kResDeductionAmountTp1Line620, 620, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ENTRY(kResCumNetInvestmentLoss, 621, kFormNone, 0) /* cumulative net investment loss of the year */ \
  /* child care amount: least of expenses, 2/3 earned income, limits */ \
  ENTRY(kResChildCareAmountLeastExpenses, 622, kFormNone, 0) \
  /* mark for the spouse with the larger total income (dependant claim) */ \
  ENTRY(kResMarkSpouseLargerTotalIncome, 623, kFormNone, 0) \
  ENTRY(kResProvSpouseAmount, 624, kFormNone, 0) /* provincial spouse amount (line 5812) */ \
  ENTRY(kResRepaidAmountCode33, 625, kFormNone, 0) /* repaid amount code 33 */ \
  ENTRY(kResReferenceEFileSetupText, 626, kFormNone, 0) /* reference to e-file setup text for line 459 */ \
  ENTRY(kResCgFarmEligible, 627, kFormNone, 0) /* eligible farm capital gains (FE) */ \
  ENTRY(kProvForm56000Line6122ManitobaSchoolTax, 628, 56000, 6122) /* Manitoba school tax (line 6122) */ \
  /* restricted farm losses of other years (Quebec) */ \
  ENTRY(kResRestrictedFarmLossesOtherYears629, 629, kFormNone, 0) \
  ENTRY(kResEntry630, 630, kFormNone, 0) /* 1 normally; 0 for person flagged (age 55-64 income) */ \
  ENTRY(kResEntry631, 631, kFormNone, 0) /* other deduction in entry 302 (TP-1 line 250) */ \
  /* eligible woodlot property tax (base of form 25000 line 60) */ \
  ENTRY(kResEligibleWoodlotPropertyTax, 632, kFormNone, 0) \
  /* pension contributions total (107 + 77 + RppOtherQue) */ \
  ENTRY(kResPensionContributionsTotal, 633, kFormNone, 0) \
  /* bankruptcy split item 13401 code 2, first amount */ \
  ENTRY(kResBankruptcySplitSecondFirst, 634, kFormNone, 0) \
  ENTRY(kForm15000Line108MinTax, 635, 15000, 108) /* minimum tax form line 108 */ \
  ENTRY(kLine156SupportPaymentsReceived, 636, kFormT1, 156) /* support payments received, gross */ \
  ENTRY(kResCgPriorE, 637, kFormNone, 0) /* prior capital gains deduction E (history) */ \
  ENTRY(kResFedMinTaxCarryOver0, 638, kFormNone, 0) /* federal minimum-tax carry-over, year offset 0 */ \
  ENTRY(kForm15000Line111MinTax, 639, 15000, 111) /* minimum tax form line 111 */ \
  ENTRY(kQueForm24000Line12InvestIncome, 640, 24000, 12) /* form 24000 line 12 investment income */ \
  ENTRY(kResQueIncomeStageSum, 641, kFormNone, 0) /* Quebec income stage sum (397 + 29) */ \
  /* Saskatchewan employee share-ownership carry-forward */ \
  ENTRY(kResSaskatchewanEmployeeShareOwnershipCarry, 642, kFormNone, 0) \
  ENTRY(kResItcCreditKind18, 643, kFormNone, 0) /* ITC credit, kind 18 (form line 6713) */ \
  ENTRY(kResQueNonCapLossCarry, 644, kFormNone, 0) /* Quebec non-capital loss carry-forward */ \
  /* ceiling of M (non-capital losses) in Quebec minimum tax */ \
  ALIAS(kResQueMinTaxCap289, kResQueNonCapLossCarry, kFormNone, 0) \
  ENTRY(kResPensionsOasTotal, 645, kFormNone, 0) /* line 114 plus OAS (entry 530) */ \
  ENTRY(kResEntry646, 646, kFormNone, 0) /* repaid amount codes 31 and 32 */ \
  ENTRY(kResEntry647, 647, kFormNone, 0) /* a third of entry 1808 + 1783, at most entry 817 */ \
  ENTRY(kResBusCreditSum, 648, kFormNone, 0) /* running sum of federal business credits */ \
  /* business statements total subtracted for convergence */ \
  ENTRY(kResBusinessStatementsTotalSubtractedConvergence, 649, kFormNone, 0) \
  ENTRY(kQueForm24000Line5, 650, 24000, 5) /* form 24000 line 5 */ \
  ENTRY(kResFedMinTaxCarryOver1, 651, kFormNone, 0) /* federal minimum-tax carry-over, year offset 1 */ \
  ENTRY(kResEntry652, 652, kFormNone, 0) /* form 24000 investment expense amount */ \
  ENTRY(kResQueMinTaxCarryOver0, 653, kFormNone, 0) /* Quebec minimum-tax carry-over, year offset 0 */ \
  ALIAS(kResQueMinTaxYear1, kResQueMinTaxCarryOver0, kFormNone, 0) /* Quebec minimum tax carry-over balance, age 1 */ \
  ENTRY(kResNonCapLossCarryForward, 654, kFormNone, 0) /* non-capital loss carry-forward (federal) */ \
  /* N1 of the minimum tax (row 42): the non-capital losses of other years available */ \
  ALIAS(kResMinTaxLossN1, kResNonCapLossCarryForward, kFormNone, 0) \
  ENTRY(kQueForm23000Line12ChildCare, 655, 23000, 12) /* Quebec child care form 23000 line 12 (work income) */ \
  ENTRY(kResQueMinTaxCarryOver1, 656, kFormNone, 0) /* Quebec minimum-tax carry-over, year offset 1 */ \
  ALIAS(kResQueMinTaxYear2, kResQueMinTaxCarryOver1, kFormNone, 0) /* Quebec minimum tax carry-over balance, age 2 */ \
  ENTRY(kResEntry657, 657, kFormNone, 0) /* other deduction in entry 302 (TP-1 line 250) */ \
  ENTRY(kResEntry658, 658, kFormNone, 0) /* repaid amount codes 31 and 32, second amount */ \
  /* bankruptcy split item 13401 code 1, second amount */ \
  ENTRY(kResBankruptcySplitFirstSecond, 659, kFormNone, 0) \
  ENTRY(kResItcTotal, 660, kFormNone, 0) /* investment tax credit total */ \
  ENTRY(kResEarnedIncome, 661, kFormNone, 0) /* earned income (base for benefit estimates) */ \
  ENTRY(kResItcCreditKind13, 662, kFormNone, 0) /* ITC credit, kind 13 (form line 6716) */ \
  ENTRY(kLine454RefundableItc, 663, kFormT1, 454) /* refundable investment tax credit (T1 line 454) */ \
  /* Quebec income tax deducted at source (TP-1 line 451), T4F amounts included */ \
  ENTRY(kQueLine451TaxDeducted, 664, kFormTP1, 451) \
  ENTRY(kResEntry665, 665, kFormNone, 0) /* copy of TP-1 line 101 */ \
  ENTRY(kLine466RefundLeft, 666, kFormT1, 466) /* refund left (Ontario) */ \
  ENTRY(kForm19000Line6808, 667, 19000, 6808) /* form 19000 line 6808 (investment expenses) */ \
  /* federal business income from partnership with CCA (line 135 part) */ \
  ENTRY(kResFedBusinessIncomePartnershipCca, 668, kFormNone, 0) \
  ENTRY(kResRppCurrentFedC, 669, kFormNone, 0) /* third current-service amount, federal */ \
  ALIAS(kResT4RppContributions, kResRppCurrentFedC, kFormNone, 0) /* RPP contributions on T4s, federal */ \
  /* Quebec partnership carrying charges code 3 */ \
  ENTRY(kResQuePartnershipCarryingChargesCode670, 670, kFormNone, 0) \
  ALIAS(kResQueMinTaxSrc135, kResQuePartnershipCarryingChargesCode670, kFormNone, 0) /* Quebec minimum tax line 135 */ \
  ENTRY(kResEntry671, 671, kFormNone, 0) /* line 424 detail computed when this is not zero */ \
  ENTRY(kResEntry672, 672, kFormNone, 0) /* entry 1098 less entry 649 */ \
  /* Quebec tax after credits, several jurisdictions (may be negative) */ \
  ENTRY(kResQueTaxAfterCreditsSeveral, 673, kFormNone, 0) \
  ENTRY(kResQueChildCareWeeksW, 674, kFormNone, 0) /* Quebec child care weeks W */ \
  ENTRY(kQueForm22000Line32Shareable, 675, 22000, 32) /* shareable amount for TP-1 line 361 */ \
  /* TP-1 line 476 own refund applied to spouse balance */ \
  ENTRY(kQueLine476OwnRefundApplied, 676, kFormTP1, 476) \
  ENTRY(kResRppCurrentQueC, 677, kFormNone, 0) /* third current-service amount, Quebec */ \
  ALIAS(kResT4RppContributionsQue, kResRppCurrentQueC, kFormNone, 0) /* RPP contributions on T4s, Quebec */ \
  ENTRY(kQueForm23000Line56ChildCare, 678, 23000, 56) /* Quebec child care form 23000 line 56 */ \
  ENTRY(kResEntry679, 679, kFormNone, 0) /* provincial spouse transfer line 5907 (disability) */ \
  ENTRY(kResItcRecaptures, 680, kFormNone, 0) /* ITC recaptures (credits of lines 6711 and 6713) */ \
  ENTRY(kResEntry681, 681, kFormNone, 0) /* part of TP-1 line 148 */ \
  ENTRY(kQueForm23000Line41, 682, 23000, 41) /* Quebec child care form 23000 line 41 (39 less 40) */ \
  /* federal partnership loss amount (negative parts of line 122) */ \
  ENTRY(kResFedPartnershipLossAmount, 683, kFormNone, 0) \
  /* P3 of the minimum tax (row 8): a limited partner's losses of the slips (T1 line 122) */ \
  ALIAS(kResMinTaxPartnershipP3, kResFedPartnershipLossAmount, kFormNone, 0) \
  /* capped investment expense item for form 19000 line 6808 */ \
  ENTRY(kResCnil6808CappedSource, 684, kFormNone, 0) \
  ENTRY(kQueForm23000Line52ChildCare, 685, 23000, 52) /* Quebec child care form 23000 line 52 */ \
  ENTRY(kResOptionalReturnNetIncome, 686, kFormNone, 0) /* optional-return net income entry (Optional-NI) */ \
  ENTRY(kResNetCapLossBase, 687, kFormNone, 0) /* net capital loss base (capital gains of gifted property) */ \
  /* Quebec partnership carrying charges code 3 with rental loss */ \
  ENTRY(kResQuePartnershipCarryingChargesCode688, 688, kFormNone, 0) \
  ALIAS(kResQueMinTaxSrc136, kResQuePartnershipCarryingChargesCode688, kFormNone, 0) /* Quebec minimum tax line 136 */ \
  ENTRY(kResFedMinTaxCarryOver0To4, 689, kFormNone, 0) /* federal minimum-tax carry-over, offsets 0-4 */ \
  ENTRY(kQueLine452QppOverpayment, 690, kFormTP1, 452) /* QPP overpayment */ \
  /* workers' compensation component (line 144) */ \
  ENTRY(kResWorkersCompensationComponent691, 691, kFormNone, 0) \
  ALIAS(kResSlipLine144Fed, kResWorkersCompensationComponent691, kFormNone, 0) /* slip total of federal line 144 */ \
  /* member claim amount for the one residence province that does not use the general one; also the mark \
     the Manitoba school tax assistance share tests */ \
  ENTRY(kResMemberClaimAmountAlt, 692, kFormNone, 0) \
  ENTRY(kResCnil6808ItemA, 693, kFormNone, 0) /* form 19000 line 6808 investment expense item A */ \
  /* work income before bankruptcy step (medical credit test) */ \
  ENTRY(kResWorkIncomeBeforeBankruptcyStep, 694, kFormNone, 0) \
  ENTRY(kResXEligibleGainsCapGains, 695, kFormNone, 0) /* X: eligible gains of the capital gains deduction */ \
  ENTRY(kQueLine462, 696, kFormTP1, 462) /* TP-1 line 462 refundable credits */ \
  /* Quebec net capital loss left, codes 7 to 16, own rate */ \
  ENTRY(kResQueNclLeftCodes7To16, 697, kFormNone, 0) \
  ENTRY(kResBusNetFed1b, 698, kFormNone, 0) /* kind-1 net foreign business income, second copy */ \
  ENTRY(kResEntry699, 699, kFormNone, 0) /* part of TP-1 line 148 */ \
  /* British Columbia employee ownership credit entry */ \
  ENTRY(kProvForm50000Line6045BritishColumbiaEmployee, 700, 50000, 6045) \
  ENTRY(kResEntry701, 701, kFormNone, 0) /* part of TP-1 line 154 */ \
  ALIAS(kResSlipLine154Que, kResEntry701, kFormNone, 0) /* slip total of Quebec line 154 */ \
  /* Quebec foreign income of kind 2 (interest and investment income) */ \
  ENTRY(kResQueForeignIncomeKind2, 702, kFormNone, 0) \
  ENTRY(kResFedMinTaxCarryOver2, 703, kFormNone, 0) /* federal minimum-tax carry-over, year offset 2 */ \
  ENTRY(kResQueMinTaxCarryOver2, 704, kFormNone, 0) /* Quebec minimum-tax carry-over, year offset 2 */ \
  ALIAS(kResQueMinTaxYear3, kResQueMinTaxCarryOver2, kFormNone, 0) /* Quebec minimum tax carry-over balance, age 3 */ \
  /* form 31000 line 90 person's own drug-insurance part */ \
  ENTRY(kQueForm31000Line90PersonOwnDrug, 705, 31000, 90) \
  ENTRY(kQueForm22000Line14FamilyIncome, 706, 22000, 14) /* form 22000 line 14 family income */ \
  ENTRY(kQueLine154OtherIncome, 707, kFormTP1, 154) /* TP-1 line 154 other income */ \
  ENTRY(kResCreditAmountA1, 708, kFormNone, 0) /* credit amount A1 (slip or carry-forward section) */ \
  ALIAS(kResFundHbpCode1, kResCreditAmountA1, kFormNone, 0) /* labour-fund acquisitions for HBP, sub-code 1 */ \
  ENTRY(kResItcBaseKind4, 709, kFormNone, 0) /* ITC base, kind 4 (form line 6710, rate 0.30) */ \
  ENTRY(kResCgClaimFarm, 710, kFormNone, 0) /* capital gains exempt limit asked for, code 2 (farm) */ \
  ENTRY(kResCreditAmountA2, 711, kFormNone, 0) /* credit amount A2 */ \
  ALIAS(kResFundLlpCode1, kResCreditAmountA2, kFormNone, 0) /* labour-fund acquisitions for LLP, sub-code 1 */ \
  ENTRY(kResQuePartnershipRentalIncome, 712, kFormNone, 0) /* Quebec partnership rental income (G7) */ \
  ALIAS(kResQueMinTaxSrc138A, kResQuePartnershipRentalIncome, kFormNone, 0) /* Quebec minimum tax line 138 */ \
  ENTRY(kResRppCurrentA, 713, kFormNone, 0) /* pension plan current-service amount A */ \
  ENTRY(kResRppPastBefore1990, 714, kFormNone, 0) /* past-service amount before 1990 */ \
  ENTRY(kResCreditAmountA3, 715, kFormNone, 0) /* credit amount A3 */ \
  ALIAS(kResFundHbpCode2, kResCreditAmountA3, kFormNone, 0) /* labour-fund acquisitions for HBP, sub-code 2 */ \
  ENTRY(kResCgAglPastI, 716, kFormNone, 0) /* past annual gains limit I */ \
  ALIAS(kResFedHistNet2003, kResCgAglPastI, kFormNone, 0) /* federal history net gains, years 2000 to 2004 */ \
  ENTRY(kResEntry717, 717, kFormNone, 0) /* Quebec count of children 7 to 16 */ \
  ENTRY(kResCgClaimShares, 718, kFormNone, 0) /* capital gains exempt limit asked for, code 1 (shares) */ \
  ENTRY(kResBusTaxPaidSum, 719, kFormNone, 0) /* running sum of business tax available */ \
  ENTRY(kResCreditAmountA4, 720, kFormNone, 0) /* credit amount A4 */ \
  ALIAS(kResFundLlpCode2, kResCreditAmountA4, kFormNone, 0) /* labour-fund acquisitions for LLP, sub-code 2 */ \
  ENTRY(kResQueCountChildrenUnder7, 721, kFormNone, 0) /* Quebec count of children under 7 */ \
  /* count of loss carry-back requests (two counts packed) */ \
  ENTRY(kResCountLossCarryBackRequests, 722, kFormNone, 0) \
  /* capital gains of mortgage foreclosures and conditional sales repossessions at the inclusion rate, \
     taken off net income for benefit tests; the spouse section adds the other slot's foreclosure amount */ \
  ENTRY(kResCapGainsLimitedInclusion, 723, kFormNone, 0) \
  ENTRY(kResCgPriorG4, 724, kFormNone, 0) /* prior capital gains deduction G4 (history) */ \
  ENTRY(kQueLine358, 725, kFormTP1, 358) /* TP-1 line 358 = CalcQueLine402 amount */ \
  ENTRY(kResItcBaseKind6, 726, kFormNone, 0) /* ITC base, kind 6 (form line 6712, rate 0.20) */ \
  ENTRY(kLine319StudentLoanInterest, 727, kFormT1, 319) /* student loan interest */ \
  /* income before adjustments N1, first farming variant */ \
  ENTRY(kResIncomeBeforeAdjustmentsN1First, 728, kFormNone, 0) \
  ENTRY(kResFedInstalment1, 729, kFormNone, 0) /* federal instalment amount 2 of 6 (instalment calculation) */ \
  ENTRY(kResQueInstalment1, 730, kFormNone, 0) /* Quebec instalment amount 2 of 6 (instalment calculation) */ \
  ENTRY(kResRemainingLifetimeLimit, 731, kFormNone, 0) /* remaining lifetime limit (U) */ \
  ENTRY(kResItcBaseKind9, 732, kFormNone, 0) /* ITC base, kind 9 (form line 6714, rate 0.10) */ \
  /* bankruptcy split item 13401 code 2, second amount */ \
  ENTRY(kResBankruptcySplitSecondSecond, 733, kFormNone, 0) \
  ENTRY(kResEntry734, 734, kFormNone, 0) /* share of the deduction for property of entry 790 */ \
  /* Quebec hobby farm amount from limited partnership */ \
  ENTRY(kResQueHobbyFarmAmountLimited, 735, kFormNone, 0) \
  /* earned income part C (employment income counted in full) */ \
  ENTRY(kResEarnedIncomePartC, 736, kFormNone, 0) \
  /* disability amount a dependant member can transfer */ \
  ENTRY(kResDisabilityAmountDependantMemberCan, 737, kFormNone, 0) \
  ENTRY(kLine429BasicFederalTax, 738, kFormT1, 429) /* federal tax figure for credits (minimum tax base) */ \
  /* prorated non-resident amount (world income statement) */ \
  ENTRY(kResWorldIncomeAdjustment, 739, kFormNone, 0) \
  /* capital gains deduction of an earlier period */ \
  ENTRY(kResCapGainsDeductionEarlierPeriod740, 740, kFormNone, 0) \
  ENTRY(kResLabourSponsoredCreditBaseCode, 741, kFormNone, 0) /* labour-sponsored credit base, code 2 */ \
  ENTRY(kResEntry742, 742, kFormNone, 0) /* shown in negative-amount groups 5901 and 5903 */ \
  ENTRY(kQueLine357, 743, kFormTP1, 357) /* TP-1 line 357 = line 356 + line 350 */ \
  ENTRY(kQueLine359, 744, kFormTP1, 359) /* TP-1 line 359 = max(line 357 - line 358, 0) */ \
  /* Quebec partnership business income with CCA */ \
  ENTRY(kResQuePartnershipBusinessIncomeCca, 745, kFormNone, 0) \
  ALIAS(kResQueMinTaxSrc118, kResQuePartnershipBusinessIncomeCca, kFormNone, 0) /* Quebec minimum tax line 118 */ \
  /* part of line 253 on gains other than eligible ones */ \
  ENTRY(kResNetCapLossOnOtherGains, 746, kFormNone, 0) \
  ENTRY(kResNclBalance2000, 747, kFormNone, 0) /* net capital loss balance, period E at 2000 rate (federal) */ \
  ENTRY(kResQueNclBalance2000, 748, kFormNone, 0) /* net capital loss balance, period E (Quebec) */ \
  /* TP-1 line 356: greater of line 355 and prorated minimum */ \
  ENTRY(kQueLine356GreaterProratedMin, 749, kFormTP1, 356) \
  ENTRY(kQueLine252, 750, kFormTP1, 252) /* TP-1 line 252 amount */ \
  /* count of capital gains records (dispositions, slip gains, reserves) */ \
  ENTRY(kResCapRecordCount, 751, kFormNone, 0) \
  ENTRY(kQueLine355, 752, kFormTP1, 355) /* TP-1 line 355 = 853 + line 352 + line 351 */ \
  ENTRY(kResTaxableGainsOtherProperty, 753, kFormNone, 0) /* taxable gains on other property */ \
  ENTRY(kResQueForm24000Line56A, 754, kFormNone, 0) /* form 24000 line 56 input */ \
  ENTRY(kResQueForm24000Line56B, 755, kFormNone, 0) /* form 24000 line 56 input */ \
  ENTRY(kResQueForm24000Line56C, 756, kFormNone, 0) /* form 24000 line 56 input */ \
  ENTRY(kResEntry757, 757, kFormNone, 0) /* form 24000 line 56 input */ \
  ENTRY(kResAlbertaCarryForward, 758, kFormNone, 0) /* Alberta carry-forward (SSP-Prov-CF) */ \
  ENTRY(kResRppPastWhileContributor, 759, kFormNone, 0) /* past-service amount while a contributor */ \
  /* British Columbia carry-forward entry (shares and venture capital) */ \
  ENTRY(kResBritishColumbiaCarryForward, 760, kFormNone, 0) \
  ENTRY(kQueForm24000Line56, 761, 24000, 56) /* form 24000 line 56 */ \
  ENTRY(kResWorldIncomeCode6, 762, kFormNone, 0) /* world income, code 6 */ \
  ENTRY(kResEntry763, 763, kFormNone, 0) /* world income, codes 7 and 13 (shared) */ \
  ENTRY(kResItcCreditKind9, 764, kFormNone, 0) /* ITC credit, kind 9 (form line 6714) */ \
  ENTRY(kResEmploymentOtherSlipAmount765, 765, kFormNone, 0) /* employment or other slip amount */ \
  ENTRY(kResOldAgeSecurityRepayment, 766, kFormNone, 0) /* old age security repayment */ \
  ENTRY(kResCarryingChargesEntered, 767, kFormNone, 0) /* carrying charges entered (Carry-Ch.f) */ \
  ENTRY(kResWorldIncomeCode9, 768, kFormNone, 0) /* world income, code 9 */ \
  ENTRY(kResCountPagesWritten, 769, kFormNone, 0) /* count of pages written (retroactive payments) */ \
  /* copy of the employment insurance repayment */ \
  ENTRY(kResCopyEmploymentInsuranceRepayment, 770, kFormNone, 0) \
  ENTRY(kResCarryingChargesWithIncome, 771, kFormNone, 0) /* carrying charges plus Quebec income */ \
  ENTRY(kResEntry772, 772, kFormNone, 0) /* e-filed field 4593 part (less entry 23) */ \
  ALIAS(kResQueQstDuesAmount, kResEntry772, kFormNone, 0) /* Quebec QST dues amount */ \
  ENTRY(kResWorldIncomeCode4, 773, kFormNone, 0) /* world income, code 4 */ \
  ENTRY(kLine427, 774, kFormT1, 427) /* T1 line 427 amount */ \
  ENTRY(kLine342DonationsClaimedKind, 775, kFormT1, 342) /* donations claimed, kind 4 */ \
  ENTRY(kResWorldIncomeCode11, 776, kFormNone, 0) /* world income, code 11 */ \
  /* Manitoba amount transferred from the spouse (line 5907 + line 5902) */ \
  ENTRY(kResManitobaSpouseTransfer, 777, kFormNone, 0) \
  ENTRY(kResFedFarmingIncomePartnerships, 778, kFormNone, 0) /* federal farming income from partnerships */ \
  ENTRY(kResWorldIncomeCode12, 779, kFormNone, 0) /* world income, code 12 */ \
  ENTRY(kResWorldIncomeCode3, 780, kFormNone, 0) /* world income, code 3 */ \
  ENTRY(kResWorldIncomeTotal, 781, kFormNone, 0) /* world-income total */ \
  ENTRY(kResBusinessStatementsTotalType, 782, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResCgDedPastD, 783, kFormNone, 0) /* past capital gains deduction D for the cumulative limit */ \
  ALIAS(kResFedHistExemptTotal, kResCgDedPastD, kFormNone, 0) /* federal exemptions claimed, total */ \
  ENTRY(kLine315Caregiver, 784, kFormT1, 315) /* caregiver amount */ \
  ENTRY(kResQueStatementCca, 785, kFormNone, 0) /* Quebec capital cost allowance of non-rental statements */ \
  ENTRY(kResCgTotalDeduction, 786, kFormNone, 0) /* capital gains deduction total */ \
  ENTRY(kResQueVehicleCca, 787, kFormNone, 0) /* Quebec motor vehicle capital cost allowance */ \
  ENTRY(kResEntry788, 788, kFormNone, 0) /* 10% of Saskatchewan resource expenses from slips */ \
  /* provincial credit amount tracked for convergence (e.g. mining exploration) */ \
  ENTRY(kResProvCreditAmountTrackedConvergence, 789, kFormNone, 0) \
  /* taxable gains, property type 2 (reserve types 2, 7) */ \
  ENTRY(kResTaxableGainsPropertyType2, 790, kFormNone, 0) \
  ENTRY(kResLabourSponsoredTotal, 791, kFormNone, 0) /* labour-sponsored total */ \
  ENTRY(kResEntry792, 792, kFormNone, 0) /* share of the deduction for property of entry 815 */ \
  ENTRY(kResFedMinTaxCarryOver4To6, 793, kFormNone, 0) /* federal minimum-tax carry-over, offsets 4-6 */ \
  /* capital gains deduction still available after the claim */ \
  ENTRY(kResCgUnusedAfterClaim, 794, kFormNone, 0) \
  ENTRY(kQueLine105, 795, kFormTP1, 105) /* TP-1 line 105 = entry 1206 less entry 844 */ \
  ENTRY(kLine209, 796, kFormT1, 209) /* T1 line 209 amount */ \
  ENTRY(kResEntry797, 797, kFormNone, 0) /* form 36000 line 26 source */ \
  /* child care claim of the lower-income spouse part */ \
  ENTRY(kResChildCareClaimLowerIncome, 798, kFormNone, 0) \
  ENTRY(kResBusinessStatementsTotalType799, 799, kFormNone, 0) /* business statements total by type */ \
  /* form 22000 line 20 amount for a person living alone */ \
  ENTRY(kQueForm22000Line20PersonLivingAlone, 800, 22000, 20) \
  ENTRY(kQueLine456MemberCleared, 801, kFormTP1, 456) /* Quebec member amount cleared with entry 1121 */ \
  /* Saskatchewan pension plan income, kinds 0 and 1 */ \
  ENTRY(kResSaskatchewanPensionPlanIncomeKinds, 802, kFormNone, 0) \
  ENTRY(kResShareSplitWorkPremium, 803, kFormNone, 0) /* share of a split work premium */ \
  ENTRY(kResCgClaimOther, 804, kFormNone, 0) /* capital gains exempt limit asked for, code 26 */ \
  ENTRY(kForm19000Line6811, 805, 19000, 6811) /* form 19000 line 6811 */ \
  ENTRY(kResEntry806, 806, kFormNone, 0) /* entry 813 + TP-1 line 401 */ \
  ALIAS(kResQueMinTaxSrc43, kResEntry806, kFormNone, 0) /* Quebec minimum tax line 43 */ \
  /* federal partnership business and farming income floored */ \
  ENTRY(kResFedPartnershipBusinessFarmingIncome, 807, kFormNone, 0) \
  /* five statement net-income totals by type (1, 2, 3, 4, farming) */ \
  ALIAS(kResStatementIncomeTotalFarming, kResFedPartnershipBusinessFarmingIncome, kFormNone, 0) \
  ENTRY(kResEntry808, 808, kFormNone, 0) /* copy of entry 187 */ \
  ALIAS(kResQueMinTaxCopy, kResEntry808, kFormNone, 0) /* copy of QueMinTaxSrcCopy */ \
  ENTRY(kResFedMinTaxCarryOver3, 809, kFormNone, 0) /* federal minimum-tax carry-over, year offset 3 */ \
  ENTRY(kResQueMinTaxCarryOver3, 810, kFormNone, 0) /* Quebec minimum-tax carry-over, year offset 3 */ \
  ALIAS(kResQueMinTaxYear4, kResQueMinTaxCarryOver3, kFormNone, 0) /* Quebec minimum tax carry-over balance, age 4 */ \
  ENTRY(kResEarnedIncomeBase, 811, kFormNone, 0) /* earned-income base (self-employment floor sums) */ \
  /* Quebec capital gains schedule amount tracked for convergence */ \
  ENTRY(kResQueCapGainsSchedule, 812, 39000, 50) \
  /* Quebec minimum tax carry-over applied (line 50) */ \
  ALIAS(kResQueMinTaxLine50, kResQueCapGainsSchedule, kFormNone, 0) \
  ENTRY(kResQueTaxAdjustmentsEntered, 813, kFormNone, 0) /* total of "TaxAdjOVQ" when entered */ \
  ENTRY(kResCppQppCode3Que, 814, kFormNone, 0) /* Quebec amount of CPP-QPP-Inc sub-code 3 */ \
  /* taxable gains, property type 1 (reserve type 3) */ \
  ENTRY(kResTaxableGainsPropertyType1, 815, kFormNone, 0) \
  ENTRY(kQueForm25000Line12, 816, 25000, 12) /* form 25000 line 12 */ \
  ENTRY(kResEntry817, 817, kFormNone, 0) /* max(form 25000 line 12 - entry 812, 0) */ \
  ENTRY(kQueForm23000Line45ChildCareLimit, 818, 23000, 45) /* Quebec child care limit under 7, line 45 */ \
  ENTRY(kQueForm23000Line47ChildCareLimit, 819, 23000, 47) /* Quebec child care limit 7 to 16, line 47 */ \
  ENTRY(kQueForm23000Line50ChildCareLimits, 820, 23000, 50) /* Quebec child care limits total, line 50 */ \
  /* British Columbia logging tax carried forward */ \
  ENTRY(kResBritishColumbiaLoggingTaxCarried, 821, kFormNone, 0) \
  ENTRY(kResEntry822, 822, kFormNone, 0) /* TP-1 lines 101 + 105 */ \
  ENTRY(kQueForm23000Line18ChildCare, 823, 23000, 18) /* Quebec child care form 23000 line 18 */ \
  ENTRY(kQueLine441, 824, kFormTP1, 441) /* TP-1 line 441 */ \
  ENTRY(kResInvestTaxCreditLimit, 825, kFormNone, 0) /* investment tax credit limit */ \
  ENTRY(kResEarnedIncomeChildCare, 826, kFormNone, 0) /* earned income for child care */ \
  /* limited partner's farming income (group 9) from partnership slips */ \
  ENTRY(kResLimitedPartnerFarmingIncomePartnership, 827, kFormNone, 0) \
  ENTRY(kLine230SupportPaymentsMade, 828, kFormT1, 230) /* support payments made (gross) */ \
  /* TP-1 line 236 Quebec residence-period deduction */ \
  ENTRY(kQueLine236ResidencePeriodDeduction, 829, kFormTP1, 236) \
  /* other employment income component (line 104) */ \
  ENTRY(kResOtherEmploymentIncomeComponent, 830, kFormNone, 0) \
  ENTRY(kResAnnualChildBenefitEstimate, 831, kFormNone, 0) /* annual child benefit estimate */ \
  /* earned-income base: self-employment lines plus b */ \
  ENTRY(kResEarnedIncomeBaseSelfEmployment, 832, kFormNone, 0) \
  /* federal foreign tax credit figure (page field 431) */ \
  ENTRY(kResFedForeignTaxCreditFigure, 833, kFormNone, 0) \
  ENTRY(kResD1EarlierDeductionsCurrentRate, 834, kFormNone, 0) /* d1: earlier deductions at current rate */ \
  /* federal business net income floored sum (groups 1, 15) */ \
  ENTRY(kResFedBusinessNetIncomeFloored, 835, kFormNone, 0) \
  /* five statement net-income totals by type (1, 2, 3, 4, farming) */ \
  ALIAS(kResStatementIncomeTotalType1, kResFedBusinessNetIncomeFloored, kFormNone, 0) \
  ENTRY(kLine255NorthernResidentsDeductions, 836, kFormT1, 255) /* northern residents deductions */ \
  /* federal professional net income floored sum */ \
  ENTRY(kResFedProfessionalNetIncomeFloored, 837, kFormNone, 0) \
  /* five statement net-income totals by type (1, 2, 3, 4, farming) */ \
  ALIAS(kResStatementIncomeTotalType2, kResFedProfessionalNetIncomeFloored, kFormNone, 0) \
  ENTRY(kResFedCommissionNetIncomeFloored, 838, kFormNone, 0) /* federal commission net income floored sum */ \
  /* five statement net-income totals by type (1, 2, 3, 4, farming) */ \
  ALIAS(kResStatementIncomeTotalType3, kResFedCommissionNetIncomeFloored, kFormNone, 0) \
  ENTRY(kResEmploymentAmountAddedTp1, 839, kFormNone, 0) /* employment amount added into TP-1 line 107 */ \
  ENTRY(kResCgDedPastC, 840, kFormNone, 0) /* past capital gains deduction C for the cumulative limit */ \
  ALIAS(kResHistKind19TotalFed, kResCgDedPastC, kFormNone, 0) /* kind-19 history total, capped 2,000/1,000 dollars */ \
  ENTRY(kQueLine431, 841, kFormTP1, 431) /* TP-1 line 431 taken over from spouse line 430 */ \
  ENTRY(kResEntry842, 842, kFormNone, 0) /* e-filed field 6782 */ \
  ENTRY(kResCgPriorD, 843, kFormNone, 0) /* prior capital gains deduction D (history) */ \
  ENTRY(kResEmploymentOtherSlipAmount844, 844, kFormNone, 0) /* employment or other slip amount */ \
  ENTRY(kResFedFishingNetIncomeFloored, 845, kFormNone, 0) /* federal fishing net income floored sum */ \
  /* five statement net-income totals by type (1, 2, 3, 4, farming) */ \
  ALIAS(kResStatementIncomeTotalType4, kResFedFishingNetIncomeFloored, kFormNone, 0) \
  ENTRY(kResEntry846, 846, kFormNone, 0) /* count of children 7 to 16 (child care) */ \
  ENTRY(kResCountChildrenUnder7, 847, kFormNone, 0) /* count of children under 7 (child care) */ \
  /* capital gains deduction of an earlier period */ \
  ENTRY(kResCapGainsDeductionEarlierPeriod848, 848, kFormNone, 0) \
  ENTRY(kLine169NetWorldIncome, 849, kFormT1, 169) /* net world income */ \
  ENTRY(kResCppQppCode4Que, 850, kFormNone, 0) /* Quebec amount of CPP-QPP-Inc sub-code 4 */ \
  /* child care weekly limit times weeks (form 19000 line 6801) */ \
  ENTRY(kForm19000Line6801ChildCareWeekly, 851, 19000, 6801) \
  ENTRY(kResEntry852, 852, kFormNone, 0) /* amount written in field 621 with entry 1117 */ \
  ALIAS(kResOverseasQualifyingIncome, kResEntry852, kFormNone, 0) /* T626 qualifying income, sum over blocks */ \
  /* form 26000 (page A18) contribution; second amount of TP-1 line 354 */ \
  ENTRY(kResEntry853, 853, kFormNone, 0) \
  /* spouse's Quebec income for the person with a spouse status change */ \
  ENTRY(kResSpouseNetIncomeEnteredQue, 854, kFormNone, 0) \
  ENTRY(kResFedRestrictedRentalCcaR4, 855, kFormNone, 0) /* federal restricted rental CCA R4 */ \
  ENTRY(kResQueRentalRestrictedCcaR4, 856, kFormNone, 0) /* Quebec rental restricted CCA R4 */ \
  ENTRY(kResSpouseIncomeAmount, 857, kFormNone, 0) /* spouse's net income */ \
  ENTRY(kQueLine241ResourceDeductions, 858, kFormTP1, 241) /* Quebec resource deductions */ \
  ENTRY(kProvForm56000Line6110ManitobaRent, 859, 56000, 6110) /* Manitoba rent (line 6110) */ \
  ENTRY(kResEntry860, 860, kFormNone, 0) /* form 24000 line 71 computed (30 % limit) */ \
  ENTRY(kResEntry861, 861, kFormNone, 0) /* form 24000 second carried item total */ \
  ENTRY(kQueLine475BalanceDue, 862, kFormTP1, 475) /* TP-1 line 475 balance due */ \
  ENTRY(kQueLine481AmountSent, 863, kFormTP1, 481) /* TP-1 line 481 amount sent with the return */ \
  ENTRY(kQueLine474Refund, 864, kFormTP1, 474) /* TP-1 line 474 refund */ \
  /* farming result before the restricted farm loss rule */ \
  ENTRY(kResFarmingBeforeRestrictedFarmLoss, 865, kFormNone, 0) \
  /* federal net farming income for restricted farm loss */ \
  ENTRY(kResFedNetFarmingIncomeRestricted, 866, kFormNone, 0) \
  /* Quebec business income floored sums of partnership groups */ \
  ENTRY(kResQueNetStatementIncome, 867, kFormNone, 0) \
  /* amount allocated to jurisdictions (AllocateToJurisdictions) in CalcSections */ \
  ENTRY(kResAmountAllocatedJurisdictionsCalcSections, 868, kFormNone, 0) \
  ENTRY(kResEntry869, 869, kFormNone, 0) /* non-zero writes cover note 1029 */ \
  /* part of the GST/HST rebate taken off for pages N15/N16 */ \
  ENTRY(kResGstHstRebateTakenOff, 870, kFormNone, 0) \
  /* the federal rebate on capital cost allowance that the employment expenses add to; \
     EmplExpenses clears it with line 457 */ \
  ALIAS(kResGstRebateOnCca, kResGstHstRebateTakenOff, kFormNone, 0) \
  /* the employment-expense rebate the next-year GSTrebateInc leaves out of line 457 */ \
  ALIAS(kResEmploymentExpenseRebate, kResGstHstRebateTakenOff, kFormNone, 0) \
  /* Quebec specific medical expenses, Med-Specific code 3 */ \
  ENTRY(kResQueSpecificMedicalExpensesMed871, 871, kFormNone, 0) \
  ENTRY(kResMinTaxFigure, 872, kFormNone, 0) /* minimum tax figure (fields 264, 64) */ \
  ALIAS(kResFedCreditsTotal, kResMinTaxFigure, kFormNone, 0) /* credits total (lines 426 + 350 + 425) */ \
  ENTRY(kResMinTaxFigure873, 873, kFormNone, 0) /* minimum tax figure (field 65) */ \
  ALIAS(kResMinTaxTaxAfterCredits, kResMinTaxFigure873, kFormNone, 0) /* tax after credits (minimum tax row 119) */ \
  ENTRY(kResPartnershipGroup15Income, 874, kFormNone, 0) /* partnership group 15 income */ \
  /* P6 of the minimum tax (row 13): the slips' resource income (group 15, floored) */ \
  ALIAS(kResMinTaxPartnershipP6, kResPartnershipGroup15Income, kFormNone, 0) \
  ENTRY(kResForeignResourceIncomeFirstAmount, 875, kFormNone, 0) /* foreign resource income, first amount */ \
  /* E2 of the minimum tax (row 14): the resource income of the resource pools */ \
  ALIAS(kResMinTaxResourceE2, kResForeignResourceIncomeFirstAmount, kFormNone, 0) \
  ENTRY(kForm15000Line25MinTax, 876, 15000, 25) /* minimum tax form 15000 line 25 */ \
  ENTRY(kForm15000Line156MinTaxNet, 877, 15000, 156) /* minimum tax net capital loss adjustment (line 156) */ \
  ENTRY(kResQueChildCareWeeksM, 878, kFormNone, 0) /* Quebec child care weeks M */ \
  ENTRY(kResEntry879, 879, kFormNone, 0) /* gates federal and Quebec investment income statements */ \
  ENTRY(kResResourceNegativeClasses, 880, kFormNone, 0) /* negative resource class figures */ \
  ENTRY(kResMinTaxCarryOverApplied, 881, kFormNone, 0) /* minimum-tax carry-over applied */ \
  ENTRY(kResLossInformationTotal, 882, kFormNone, 0) /* loss-information total (Amt-Info.ncc codes 7-12) */ \
  ENTRY(kResDecemberRentTotal, 884, kFormNone, 0) /* December rent from RL-4 slip */ \
  ENTRY(kResEntry885, 885, kFormNone, 0) /* max(1808 + 1783 - 3 x entry 647, 0) */ \
  /* Quebec logging tax credit carried forward, for the history */ \
  ALIAS(kResQueLoggingTaxCarry, kResEntry885, kFormNone, 0) \
  ENTRY(kResResourcePools5To7, 886, kFormNone, 0) /* federal resource deductions of pools 5-7 (in line 232) */ \
  /* E1 of the minimum tax (row 12): the resource deductions outside line 224 */ \
  ALIAS(kResMinTaxResourceE1, kResResourcePools5To7, kFormNone, 0) \
  ENTRY(kResCapGainsSlipA, 887, kFormNone, 0) /* slip capital gain amount */ \
  /* Quebec specific medical expenses, Med-Specific code 2 */ \
  ENTRY(kResQueSpecificMedicalExpensesMed888, 888, kFormNone, 0) \
  ENTRY(kQueLine367DependantAmountsTotal, 889, kFormTP1, 367) /* Quebec dependant amounts total (609 + 603) */ \
  /* British Columbia venture capital credit, code 1 */ \
  ENTRY(kProvForm50000Line6049BritishColumbiaVenture, 890, 50000, 6049) \
  ENTRY(kQueLine231, 891, kFormTP1, 231) /* TP-1 line 231 carrying charges and interest */ \
  ENTRY(kResEarnedIncomeMedicalSupplement, 892, kFormNone, 0) /* earned income for the medical supplement */ \
  ENTRY(kResDeductionLimitCode1, 893, kFormNone, 0) /* Limit-Ded sub-code 1 */ \
  /* Quebec farming income floored (partnership group 9) */ \
  ENTRY(kResQueFarmingIncomeFloored, 894, kFormNone, 0) \
  ENTRY(kQueLine385, 895, kFormTP1, 385) /* TP-1 line 385 */ \
  ENTRY(kResEntry896, 896, kFormNone, 0) /* entry 867 less statement amounts plus allowed farming amount */ \
  ENTRY(kQueLine470, 897, kFormTP1, 470) /* TP-1 line 470 = line 450 - line 465 */ \
  ENTRY(kProvForm56000Line6095ManitobaFamilyCount, 898, 56000, 6095) /* Manitoba family count */ \
  ENTRY(kQueLine98QppContributionsDeducted, 899, kFormTP1, 98) /* QPP contributions deducted on the slips */ \
  ENTRY(kQueLine399CreditsAmount, 900, kFormTP1, 399) /* TP-1 line 399 (TP-1 line 406 is the same entry) */ \
  ALIAS(kQueLine406, kQueLine399CreditsAmount, kFormTP1, 406) \
  ALIAS(kResQueTaxLine406, kQueLine399CreditsAmount, kFormNone, 0) /* Quebec line 406 */ \
  ENTRY(kQueForm25000Line412, 901, 25000, 412) /* form 25000 line 412 = line 399 + 411 + entry 75 */ \
  /* Quebec specific medical expenses, Med-Specific code 1 */ \
  ENTRY(kResQueSpecificMedicalExpensesMed902, 902, kFormNone, 0) \
  ENTRY(kResEntry903, 903, kFormNone, 0) /* form 24000 second item unclaimed part */ \
  /* Quebec political contribution credit + TP-1 line 415 */ \
  ENTRY(kResQuePoliticalContributionCreditTp, 904, kFormNone, 0) \
  ENTRY(kQueForm24000Line24InvestExpense, 905, 24000, 24) /* form 24000 line 24 investment expense amount */ \
  ENTRY(kResDeductionLimitCode2, 906, kFormNone, 0) /* Limit-Ded sub-code 2 */ \
  ENTRY(kLine313AdoptionExpenses, 907, kFormT1, 313) /* federal line 313 adoption expenses share */ \
  ENTRY(kResEntry908, 908, kFormNone, 0) /* child care expenses less entry 798 */ \
  ENTRY(kQueLine453, 909, kFormTP1, 453) /* TP-1 line 453 */ \
  ENTRY(kResQuePartnershipCapLosses, 910, kFormNone, 0) /* Quebec partnership capital losses */ \
  /* specific medical amounts above the federal caps */ \
  ENTRY(kResSpecificMedicalAmountsAboveFed, 911, kFormNone, 0) \
  ENTRY(kResSpouseQueNetIncomeEntered, 912, kFormNone, 0) /* spouse's Quebec net income entry */ \
  /* claimant choice for the residence province's credit form (1 claims, -1 leaves it to the other person, \
     0 not set) */ \
  ENTRY(kResProvCreditClaimChoice, 913, kFormNone, 0) \
  ENTRY(kResPartnershipTaxDeducted, 914, kFormNone, 0) /* partnership tax deducted (kind 4) */ \
  /* federal specific medical expenses, Med-Specific code 3 */ \
  ENTRY(kResFedMedicalSpecific3, 915, kFormNone, 0) \
  /* Quebec partnership CCA or carrying charges above X2 */ \
  ENTRY(kResQuePartnershipCcaCarryingCharges, 916, kFormNone, 0) \
  /* Quebec minimum tax line 108 source: a limited partner's allowance and charges beside a loss */ \
  ALIAS(kResQueMinTaxSrc108, kResQuePartnershipCcaCarryingCharges, kFormNone, 0) \
  ENTRY(kResPartnershipGroup10Income, 917, kFormNone, 0) /* partnership group 10 income (in T1 line 130) */ \
  ENTRY(kResLossInformationSecondAmountCode, 918, kFormNone, 0) /* loss-information second amount, code 11 */ \
  ENTRY(kResDeductionAmountTp1Line919, 919, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ENTRY(kQueLine107OtherEmploymentIncome, 920, kFormTP1, 107) /* TP-1 line 107 other employment income */ \
  ENTRY(kLine224ResourceDeductions, 921, kFormT1, 224) /* federal resource deduction total */ \
  ENTRY(kResQuePartnershipTaxKind4, 922, kFormNone, 0) /* Quebec partnership tax (PIT.t) kind 4 */ \
  ENTRY(kLine251LimitedPartnershipLosses, 923, kFormT1, 251) /* limited partnership losses of other years */ \
  ENTRY(kResCgAglPastH, 924, kFormNone, 0) /* past annual gains limit H */ \
  ALIAS(kResFedHistNet2002, kResCgAglPastH, kFormNone, 0) /* federal history net gains, years 2000 to 2004 */ \
  ENTRY(kLine256AdditionalDeductions, 925, kFormT1, 256) /* additional deductions */ \
  ENTRY(kLine324TuitionAmountsTransferred, 926, kFormT1, 324) /* tuition amounts transferred from a child */ \
  ENTRY(kLine335TotalCreditAmounts, 927, kFormT1, 335) /* total of the credit amounts */ \
  /* federal specific medical expenses, Med-Specific code 1 */ \
  ENTRY(kResFedMedicalSpecific1, 928, kFormNone, 0) \
  /* federal specific medical expenses, Med-Specific code 2 */ \
  ENTRY(kResFedMedicalSpecific2, 929, kFormNone, 0) \
  ENTRY(kResEntry930, 930, kFormNone, 0) /* part of entry 483 covered by entry 1546 */ \
  ENTRY(kResCgAglPastG, 931, kFormNone, 0) /* past annual gains limit G */ \
  ALIAS(kResFedHistNet2001, kResCgAglPastG, kFormNone, 0) /* federal history net gains, years 2000 to 2004 */ \
  ENTRY(kResEntry932, 932, kFormNone, 0) /* non-zero writes Quebec cover note 5306 */ \
  ENTRY(kResCgAglPastF, 933, kFormNone, 0) /* past annual gains limit F */ \
  ALIAS(kResFedHistNet2000, kResCgAglPastF, kFormNone, 0) /* federal history net gains, years 2000 to 2004 */ \
  ENTRY(kResEmployeeVentureCapTotal, 934, kFormNone, 0) /* employee venture capital total */ \
  /* loss-information second amount, code 12 */ \
  ENTRY(kResLossInformationSecondAmountCode935, 935, kFormNone, 0) \
  /* ceiling of Quebec minimum tax line 154: the Quebec amount of loss information code 12 */ \
  /* (the Quebec amounts of codes 7, 9-10, 11 and 12 in the order of lines 150, 151, 153, 154) */ \
  ALIAS(kResQueMinTaxCap154, kResLossInformationSecondAmountCode935, kFormNone, 0) \
  /* claimant tax after low-income reduction (may be negative) */ \
  ENTRY(kResClaimantTaxAfterLowIncome, 936, kFormNone, 0) \
  ENTRY(kResMemberClaimAmount, 937, kFormNone, 0) /* provincial income figure of a dependant */ \
  ENTRY(kLine338NonRefundableCredits, 938, kFormT1, 338) /* federal non-refundable credits at FedCreditRate */ \
  ENTRY(kLine344TotalDonations, 939, kFormT1, 344) /* total donations (lines 340 + 342) */ \
  ENTRY(kLine345DonationsLowRate, 940, kFormT1, 345) /* donations at the low rate */ \
  ENTRY(kLine346CreditDonationsLow, 941, kFormT1, 346) /* credit on donations at the low rate */ \
  ENTRY(kLine347DonationsAboveLow, 942, kFormT1, 347) /* donations above the low-rate threshold */ \
  ENTRY(kLine348CreditDonationsHigh, 943, kFormT1, 348) /* credit on donations at the high rate */ \
  /* federal non-refundable credits allowed (T1 line 350, limited by the non-resident test) */ \
  ENTRY(kResFedCreditsAllowed, 944, kFormNone, 0) \
  ENTRY(kResEntry945, 945, kFormNone, 0) /* two thirds of lines 214 + 234 */ \
  /* Manitoba mining credit carried back, code 5 */ \
  ENTRY(kResManitobaMiningCreditCarriedBack946, 946, kFormNone, 0) \
  /* total income floored, capped at the vow-of-poverty amount */ \
  ENTRY(kResTotalIncomeFlooredCappedVow, 947, kFormNone, 0) \
  /* Newfoundland and Labrador labour-sponsored base */ \
  ENTRY(kResNewfoundlandLabradorLabourSponsoredBase, 948, kFormNone, 0) \
  ENTRY(kQueLine459, 949, kFormTP1, 459) /* TP-1 line 459 */ \
  ENTRY(kResQueResourcePools56, 950, kFormNone, 0) /* Quebec resource pools 5 and 6 deductions */ \
  ENTRY(kResCnil6811Source, 951, kFormNone, 0) /* resource income inclusions (federal pools 1 and 4) */ \
  /* British Columbia venture capital credit, code 2 */ \
  ENTRY(kProvForm50000Line6050BritishColumbiaVenture, 952, 50000, 6050) \
  ENTRY(kResClergyDeduction, 953, kFormNone, 0) /* clergy amount deducted from line 101 (min of entry 68, Clergy) */ \
  ENTRY(kResCgFarmTaxableGains, 954, kFormNone, 0) /* taxable capital gains on farm property (FG) */ \
  ENTRY(kResStatementEarnedIncomeCut, 955, kFormNone, 0) /* earned income cut from statements */ \
  ENTRY(kResCgSharesTaxableGains, 956, kFormNone, 0) /* taxable capital gains on shares (SG) */ \
  /* British Columbia mining credit, partnership portion */ \
  ENTRY(kProvForm50000Line6053BritishColumbiaMining, 957, 50000, 6053) \
  /* second Newfoundland and Labrador entry (code 5) */ \
  ENTRY(kResSecondNewfoundlandLabrador, 958, kFormNone, 0) \
  ENTRY(kResCgSharesDeduction, 959, kFormNone, 0) /* capital gains deduction, shares */ \
  ENTRY(kResEntry960, 960, kFormNone, 0) /* tested for line 154 code 14 */ \
  /* BC venture capital amounts above the 60,000.00 cap */ \
  ENTRY(kResBcVentureCapAmountsAbove, 961, kFormNone, 0) \
  ENTRY(kResOwnMedicalFed, 962, kFormNone, 0) /* own medical expenses, federal */ \
  ENTRY(kResOwnMedicalQue, 963, kFormNone, 0) /* own medical expenses, Quebec */ \
  ENTRY(kResEntry964, 964, kFormNone, 0) /* other spouse's copy of entry 972 */ \
  ENTRY(kResFedHistExempt8587, 965, kFormNone, 0) /* federal exemptions claimed 1985-1987 */ \
  /* Manitoba mining credit carried back, code 3 */ \
  ENTRY(kResManitobaMiningCreditCarriedBack966, 966, kFormNone, 0) \
  ENTRY(kResAdditionalDeductionCode4Que, 967, kFormNone, 0) /* additional deduction code 4, Quebec */ \
  /* foreign income Add-Deduct.f code 4, Quebec value: TP-1 line 297 */ \
  ALIAS(kResForeignAdjustment4, kResAdditionalDeductionCode4Que, kFormNone, 0) \
  /* Manitoba tax after community enterprise credit */ \
  ENTRY(kResManitobaTaxAfterCommunityEnterprise, 968, kFormNone, 0) \
  /* New Brunswick investor credit left (carry-forward) */ \
  ENTRY(kResNewBrunswickInvestorCreditLeft, 969, kFormNone, 0) \
  /* small business ITC carried forward, province code 5 */ \
  ALIAS(kResSmallBusinessItcCarriedForward, kResNewBrunswickInvestorCreditLeft, kFormNone, 0) \
  ENTRY(kResEntry970, 970, kFormNone, 0) /* line 5816, Newfoundland and Labrador */ \
  ENTRY(kResFedHistExempt8889, 971, kFormNone, 0) /* federal exemptions claimed 1988-1989 */ \
  ENTRY(kQueForm21000Line17, 972, 21000, 17) /* Quebec form 21000 line 17 amount */ \
  ENTRY(kQueForm21000Line19, 973, 21000, 19) /* Quebec form 21000 line 19 amount (single parent amount) */ \
  /* exempt fishing income of a registered Indian (code 10), kept off T1 line 143 */ \
  ENTRY(kResIndianExemptFishing, 974, kFormNone, 0) \
  ENTRY(kResIndianExemptIncomeCode11, 975, kFormNone, 0) /* Indian exempt income code 11 */ \
  ENTRY(kResCnilIncomeTotal, 976, kFormNone, 0) /* cumulative net investment loss: investment income total */ \
  /* cumulative net investment loss: investment expense total */ \
  ENTRY(kResCnilExpenseTotal, 977, kFormNone, 0) \
  ENTRY(kResNextYearRequiredHbpRepayment, 978, kFormNone, 0) /* next year's required HBP repayment */ \
  ENTRY(kLine162GrossBusinessIncome, 979, kFormT1, 162) /* gross business income */ \
  /* gross foreign business income of kind k, federal statement */ \
  ALIAS(kResBusGrossFed1, kLine162GrossBusinessIncome, kFormNone, 0) \
  ENTRY(kQueForm23000Line16ChildCare, 980, 23000, 16) /* Quebec child care form 23000 line 16 */ \
  /* federal business net income from partnership slips (groups 1, 15) */ \
  ENTRY(kResFedBusinessNetIncomePartnership, 981, kFormNone, 0) \
  /* Quebec business net income from partnership slips (groups 1, 15) */ \
  ENTRY(kResQueBusinessNetIncomePartnership, 982, kFormNone, 0) \
  ENTRY(kLine164GrossProfessionalIncome, 983, kFormT1, 164) /* gross professional income */ \
  /* gross foreign business income of kind k, federal statement */ \
  ALIAS(kResBusGrossFed8, kLine164GrossProfessionalIncome, kFormNone, 0) \
  ENTRY(kResAipDeductiblePlus, 984, kFormNone, 0) /* AIP deductible plus used (mode 0) */ \
  ALIAS(kResRespHistoryFed, kResAipDeductiblePlus, kFormNone, 0) /* the next-year RESP-Hist, federal */ \
  ENTRY(kResEntry985, 985, kFormNone, 0) /* non-zero writes note 6360 */ \
  ENTRY(kResNwtTaxAfterPoliticalCredit, 986, kFormNone, 0) /* NWT tax after political credit */ \
  ENTRY(kResEntry987, 987, kFormNone, 0) /* non-zero (with status change 2) writes note 1032 */ \
  ENTRY(kResRrspScheduleCut, 988, kFormNone, 0) /* RRSP schedule cut */ \
  /* federal specific medical expenses, Med-Specific code 5 */ \
  ENTRY(kResFedSpecificMedicalExpensesMed989, 989, kFormNone, 0) \
  /* earned income part B (employment income counted in full) */ \
  ENTRY(kResEarnedIncomePartB, 990, kFormNone, 0) \
  ENTRY(kResEntry991, 991, kFormNone, 0) /* child care limits less entry 798 */ \
  ENTRY(kResSplitIncomeTaxLessDividend, 992, kFormNone, 0) /* split income tax less dividend credit */ \
  /* Quebec specific medical expenses, Med-Specific code 5 */ \
  ENTRY(kResQueSpecificMedicalExpensesMed993, 993, kFormNone, 0) \
  ENTRY(kResCgDedPastB, 994, kFormNone, 0) /* past capital gains deduction B (from CalcCapHistAmounts) */ \
  ENTRY(kResEntry995, 995, kFormNone, 0) /* line 6798 less two thirds of earned income (part B) */ \
  /* Quebec supported persons amount total (a part of TP-1 line 462) */ \
  ENTRY(kResQueSupportedPersonsCredit, 996, kFormNone, 0) \
  ENTRY(kResRentalLossAbsorbedCcaLimit, 997, kFormNone, 0) /* rental loss absorbed by CCA limit */ \
  /* R2 of the minimum tax (row 5): the rental loss the restricted allowance absorbed */ \
  ALIAS(kResMinTaxRentalR2, kResRentalLossAbsorbedCcaLimit, kFormNone, 0) \
  ENTRY(kResOffsetAddedNegativeTp1, 998, kFormNone, 0) /* offset added to a negative TP-1 line 136 */ \
  /* Quebec minimum tax line 138, the net income stage part */ \
  ALIAS(kResQueMinTaxSrc138B, kResOffsetAddedNegativeTp1, kFormNone, 0) \
  /* child care claim of the higher-income spouse part */ \
  ENTRY(kResChildCareClaimHigherIncome, 999, kFormNone, 0) \
  ENTRY(kResMinTaxAmountFamilySummary, 1000, kFormNone, 0) /* minimum-tax amount on the family summary */ \
  /* minimum tax carry-forward earned this year (row 117) */ \
  ALIAS(kResMinTaxCarryForwardEarned, kResMinTaxAmountFamilySummary, kFormNone, 0) \
  ENTRY(kResEntry1001, 1001, kFormNone, 0) /* non-zero (with status change 2) writes note 1032 */ \
  ENTRY(kResLossCarryBackKind3, 1002, kFormNone, 0) /* loss carry-back kind 3 rest */ \
  ENTRY(kResAttendantCare, 1003, kFormT1, 215) /* disability supports deduction */ \
  ENTRY(kResEntry1004, 1004, kFormNone, 0) /* other deduction in entry 302 (TP-1 line 250) */ \
  /* negative Quebec other income (sub-code 4) on T4RSP/T4RIF */ \
  ALIAS(kResNegativeOtherIncomeQue, kResEntry1004, kFormNone, 0) \
  ENTRY(kResMemberOwnSalesCreditBC, 1005, kFormNone, 0) /* British Columbia sales tax credit */ \
  ENTRY(kResNwtInvestCreditsCarryBacks, 1006, kFormNone, 0) /* NWT investment credits used with carry-backs */ \
  /* the Northwest Territories venture capital credit used this year, for the history */ \
  ALIAS(kResNwtVentureCapitalUsed, kResNwtInvestCreditsCarryBacks, kFormNone, 0) \
  ENTRY(kResFedHistExempt8889Col4, 1007, kFormNone, 0) /* federal 1988-1989 exemptions, column 4 */ \
  ENTRY(kResFedHistExempt9099, 1008, kFormNone, 0) /* federal exemptions claimed 1990-1999 */ \
  ENTRY(kResNwtCappedInvestCreditsYear, 1009, kFormNone, 0) /* NWT capped investment credits of the year */ \
  /* the Northwest Territories venture capital credit of the year, for the history */ \
  ALIAS(kResNwtVentureCapitalCarry, kResNwtCappedInvestCreditsYear, kFormNone, 0) \
  ENTRY(kQueLine354, 1010, kFormTP1, 354) /* TP-1 line 354 = entry 853 prorated by 1648/1642 */ \
  ENTRY(kResEntry1011, 1011, kFormNone, 0) /* provincial tax sum with NWT entry from entry 986 */ \
  /* Newfoundland equity credit used this year and carried back */ \
  ENTRY(kResNewfoundlandEquityCreditYearCarried, 1012, kFormNone, 0) \
  /* the Newfoundland equity credit used this year, for the history */ \
  ALIAS(kResNewfoundlandEquityCreditUsed, kResNewfoundlandEquityCreditYearCarried, kFormNone, 0) \
  ENTRY(kResKind3LossLeftAfter, 1013, kFormNone, 0) /* kind 3 loss left after carry-back */ \
  ENTRY(kResNextYearNewRrspRoom, 1014, kFormNone, 0) /* next year's new RRSP room */ \
  /* other employment income component (line 104) */ \
  ENTRY(kResOtherEmploymentIncomeComponent1015, 1015, kFormNone, 0) \
  /* foreign employment income, federal */ \
  ALIAS(kResForeignEmploymentFed, kResOtherEmploymentIncomeComponent1015, kFormNone, 0) \
  ENTRY(kResLossCarryBackKind2, 1016, kFormNone, 0) /* loss carry-back kind 2 rest */ \
  /* tuition and education amount carried forward to next year */ \
  ENTRY(kResTuitionEducationAmountCarriedForward, 1017, kFormNone, 0) \
  /* Indian exempt income copy (entry 1020) for line 232 */ \
  ENTRY(kResIndianExemptIncomeCopyLine, 1018, kFormNone, 0) \
  ENTRY(kResEnteredAmount1019, 1019, kFormNone, 0) /* reset to empty by ResetReturnLines */ \
  ENTRY(kResIndianExemptCode4, 1020, kFormNone, 0) /* Indian exempt income code 4 */ \
  ENTRY(kResIndianExemptIncomeCode5, 1021, kFormNone, 0) /* Indian exempt income code 5 (business) */ \
  ENTRY(kResEntry1022, 1022, kFormNone, 0) /* TP-1 line 250 detail */ \
  ENTRY(kResRestrictedFarmLoss, 1023, kFormNone, 0) /* restricted part of a farm loss */ \
  ENTRY(kResCountResidenceDayCapsApplied, 1024, kFormNone, 0) /* count of residence-day caps applied */ \
  ENTRY(kResIndianExemptIncomeCode17, 1025, kFormNone, 0) /* Indian exempt income code 17 */ \
  ENTRY(kResBusinessStatementsTotalType1026, 1026, kFormNone, 0) /* business statements total by type */ \
  /* Newfoundland and Labrador net provincial tax (per-province result) */ \
  ENTRY(kResNewfoundlandLabradorNetProvTax, 1027, kFormNone, 0) \
  /* Ontario employee ownership credit used */ \
  ENTRY(kResOntarioEmployeeOwnershipCredit1028, 1028, kFormNone, 0) \
  /* the Ontario employee ownership credit used this year, for the history */ \
  ALIAS(kResOntarioEmployeeCreditUsed, kResOntarioEmployeeOwnershipCredit1028, kFormNone, 0) \
  ENTRY(kResRrspLimitAddition, 1029, kFormNone, 0) /* addition to the RRSP deduction limit */ \
  ALIAS(kResPensionAdjustmentReversal, kResRrspLimitAddition, kFormNone, 0) /* pension adjustment reversal (T10) */ \
  /* federal investment tax credit of the year from slips */ \
  ENTRY(kResFedInvestTaxCreditYear, 1030, kFormNone, 0) \
  ALIAS(kResSlipInvestmentCreditBase, kResFedInvestTaxCreditYear, kFormNone, 0) /* ITC-Credit of slips without ITC-Invest */ \
  /* self-employment proration result set with the fractions */ \
  ENTRY(kResSelfEmploymentProrationFractions, 1031, kFormNone, 0) \
  ENTRY(kResPensionMonthsSecond, 1032, kFormNone, 0) /* months of pension receipt (second count) */ \
  /* months of CPP/QPP disability benefit */ \
  ALIAS(kResCppDisabilityMonths, kResPensionMonthsSecond, kFormNone, 0) \
  ENTRY(kResRestrictedFarmLoss1033, 1033, kFormNone, 0) /* restricted farm loss */ \
  /* count of eligible dependants aged 18 or less */ \
  ENTRY(kResCountEligibleDependantsAged18, 1034, kFormNone, 0) \
  ENTRY(kForm15000Line24MinTax, 1036, 15000, 24) /* minimum tax form 15000 line 24 */ \
  /* income left for the loss deductions (shared deduction room) */ \
  ENTRY(kResDeductionRoom, 1037, kFormNone, 0) \
  ENTRY(kResIncomeTaxedBrackets, 1038, kFormNone, 0) /* income taxed by the brackets */ \
  ENTRY(kQueLine212, 1039, kFormTP1, 212) /* TP-1 line 212 amount */ \
  /* Nova Scotia net provincial tax (per-province result) */ \
  ENTRY(kResNovaScotiaNetProvTax, 1040, kFormNone, 0) \
  /* New Brunswick net provincial tax (per-province result) */ \
  ENTRY(kResNewBrunswickNetProvTax, 1041, kFormNone, 0) \
  ENTRY(kResEntry1042, 1042, kFormNone, 0) /* mark 235 when not zero */ \
  ENTRY(kResForeignIncomeAddedTp11043, 1043, kFormNone, 0) /* foreign income added to TP-1 line 101 */ \
  ALIAS(kResForeignEmploymentQue, kResForeignIncomeAddedTp11043, kFormNone, 0) /* foreign employment income, Quebec */ \
  ENTRY(kResAipDeductiblePlus1044, 1044, kFormNone, 0) /* AIP deductible plus used (mode 1) */ \
  ALIAS(kResRespHistoryQue, kResAipDeductiblePlus1044, kFormNone, 0) /* the next-year RESP-Hist, Quebec */ \
  ENTRY(kResManitobaNetProvTax, 1046, kFormNone, 0) /* Manitoba net provincial tax (per-province result) */ \
  /* restricted farm loss carry-forward claimed */ \
  ENTRY(kResRestrictedFarmLossCarryForward, 1047, kFormNone, 0) \
  ENTRY(kForm15000Line226MinTax, 1048, 15000, 226) /* minimum tax form 15000 line 226 */ \
  ENTRY(kResOtherDeductionsComponent, 1049, kFormNone, 0) /* other deductions component (line 232) */ \
  ENTRY(kResEntry1050, 1050, kFormNone, 0) /* form 32000 line 29 as used plus line 28 */ \
  /* fixed donation amount for choice 22, federal */ \
  ENTRY(kResFixedDonationAmountChoice22, 1051, kFormNone, 0) \
  /* fixed donation amount for choice 22, Quebec */ \
  ENTRY(kResFixedDonationAmountChoice221052, 1052, kFormNone, 0) \
  ENTRY(kResChildBenefitSupplement, 1053, kFormNone, 0) /* child benefit national supplement figure */ \
  /* federal instalment amount 3 of 6 (instalment calculation) */ \
  ENTRY(kResFedInstalment2, 1055, kFormNone, 0) \
  ENTRY(kResSpouseTaxableIncome, 1056, kFormNone, 0) /* spouse's taxable income entry (Taxable-Inc.r) */ \
  ENTRY(kResEntry1057, 1057, kFormNone, 0) /* lesser of farm result and entry 629 */ \
  ENTRY(kQueForm24000Line15InvestIncome, 1058, 24000, 15) /* form 24000 line 15 investment income */ \
  ENTRY(kResExemptEmploymentCount, 1059, kFormNone, 0) /* exempt-employment count (codes 5, 7-10) */ \
  ENTRY(kResRrspRoomEndYear, 1060, kFormNone, 0) /* RRSP room at the end of the year */ \
  ENTRY(kResIndianExemptIncomeCleared, 1061, kFormNone, 0) /* Indian exempt income entry cleared */ \
  /* federal professional net income from partnership slips */ \
  ENTRY(kResFedProfessionalNetIncomePartnership, 1062, kFormNone, 0) \
  ENTRY(kResQueInstalment2, 1065, kFormNone, 0) /* Quebec instalment amount 3 of 6 (instalment calculation) */ \
  ENTRY(kResFirstAnnuityQue, 1067, kFormNone, 0) /* Quebec amount of first T4A annuity sub-code 1 */ \
  ENTRY(kResAlbertaNetProvTax, 1068, kFormNone, 0) /* Alberta net provincial tax (per-province result) */ \
  /* Quebec professional net income from partnership slips */ \
  ENTRY(kResQueProfessionalNetIncomePartnership, 1069, kFormNone, 0) \
  ENTRY(kLine166GrossCommissionIncome, 1070, kFormT1, 166) /* gross commission income */ \
  /* gross foreign business income of kind k, federal statement */ \
  ALIAS(kResBusGrossFed9, kLine166GrossCommissionIncome, kFormNone, 0) \
  ENTRY(kQueForm23000Line54ChildCare, 1071, 23000, 54) /* Quebec child care form 23000 line 54 */ \
  /* federal commission net income from partnership slips */ \
  ENTRY(kResFedCommissionNetIncomePartnership, 1072, kFormNone, 0) \
  ENTRY(kResQueInstalment3, 1073, kFormNone, 0) /* Quebec instalment amount 4 of 6 (instalment calculation) */ \
  /* federal instalment amount 4 of 6 (instalment calculation) */ \
  ENTRY(kResFedInstalment3, 1074, kFormNone, 0) \
  ENTRY(kResEntry1075, 1075, kFormNone, 0) /* copy of form 24000 line 36 */ \
  /* default United States income, federal (donations) */ \
  ENTRY(kResDefaultUnitedStatesIncomeFed, 1076, kFormNone, 0) \
  /* net foreign income of country 1 (block 0), federal */ \
  ALIAS(kResForeignNetCountry1, kResDefaultUnitedStatesIncomeFed, kFormNone, 0) \
  ENTRY(kResEntry1077, 1077, kFormNone, 0) /* e-filed field 4625 when entry 473 not zero */ \
  /* British Columbia net provincial tax (per-province result) */ \
  ENTRY(kResBritishColumbiaNetProvTax, 1078, kFormNone, 0) \
  /* Quebec commission net income from partnership slips */ \
  ENTRY(kResQueCommissionNetIncomePartnership, 1079, kFormNone, 0) \
  /* QPP contributions payable on self-employment */ \
  ENTRY(kQueLine445QppContributionsPayable, 1080, kFormTP1, 445) \
  ENTRY(kResTransitionalCarryForwardLeft, 1081, kFormNone, 0) /* transitional carry-forward left */ \
  /* this year's past-service pension adjustments (PSPAyr) */ \
  ENTRY(kResYearPastServicePensionAdjustments, 1082, kFormNone, 0) \
  ENTRY(kLine168GrossFarmingIncome, 1083, kFormT1, 168) /* gross farming income */ \
  /* gross foreign business income of kind k, federal statement */ \
  ALIAS(kResBusGrossFed10, kLine168GrossFarmingIncome, kFormNone, 0) \
  /* Quebec additional resource deduction (pool 11) */ \
  ENTRY(kResQueAdditionalResourceDeduction, 1084, kFormNone, 0) \
  ENTRY(kResHomeBuyersPlanBalanceYear, 1085, kFormNone, 0) /* home buyers' plan balance at year end */ \
  ENTRY(kQueForm24000Line64, 1086, 24000, 64) /* form 24000 line 64 */ \
  ENTRY(kResFootnoteCode18, 1087, kFormNone, 0) /* T4A footnote sub-code 18 */ \
  ENTRY(kResFootnoteCode22, 1088, kFormNone, 0) /* T4A footnote sub-code 22 */ \
  ENTRY(kResLlpShortfall, 1089, kFormNone, 0) /* LLP shortfall */ \
  ENTRY(kResHomeBuyersPlanYearsLeft, 1090, kFormNone, 0) /* home buyers' plan years left */ \
  /* Quebec farming net income from partnership slips */ \
  ENTRY(kResQueFarmingNetIncomePartnership, 1091, kFormNone, 0) \
  ENTRY(kResDeathBenefitAmount, 1092, kFormNone, 0) /* death benefit amount (capped by Death-Allow) */ \
  ALIAS(kResSlipDeathBenefitsFed, kResDeathBenefitAmount, kFormNone, 0) /* death benefits from slips, federal */ \
  /* Quebec carrying charges above income (limited partner) */ \
  ENTRY(kQueForm39000Line107CarryingChargesAbove, 1093, 39000, 107) \
  ALIAS(kResQueMinTaxSrc107, kQueForm39000Line107CarryingChargesAbove, kFormNone, 0) /* Quebec minimum tax line 107 source */ \
  ENTRY(kResEntry1094, 1094, kFormNone, 0) /* Quebec counterpart of entry 1143 */ \
  ENTRY(kResIndianExemptIncomeCode25, 1095, kFormNone, 0) /* Indian exempt income code 25 */ \
  ENTRY(kResCgPriorG3, 1096, kFormNone, 0) /* prior capital gains deduction G3 (history) */ \
  /* count of partnership slips with capital gains */ \
  ENTRY(kResCountPartnershipSlipsCapGains, 1097, kFormNone, 0) \
  /* Quebec reconciliation addition of the statements */ \
  ENTRY(kResQueReconciliationAddition, 1098, kFormNone, 0) \
  ENTRY(kResEnteredAmount1099, 1099, kFormNone, 0) /* reset to empty by ResetReturnLines */ \
  ENTRY(kLine170GrossFishingIncome, 1100, kFormT1, 170) /* gross fishing income */ \
  /* gross foreign business income of kind k, federal statement */ \
  ALIAS(kResBusGrossFed11, kLine170GrossFishingIncome, kFormNone, 0) \
  ENTRY(kResEntry1101, 1101, kFormNone, 0) /* Quebec counterpart of entry 1148 */ \
  ENTRY(kResInstalmentsPaidCompanion7, 1102, kFormNone, 0) /* instalments paid, companion 7 */ \
  ENTRY(kLine337GiftsDepreciableProperty, 1103, kFormT1, 337) /* gifts of depreciable property */ \
  /* copy of the QPP overpayment before clearing rules */ \
  ENTRY(kResCopyQppOverpaymentBeforeClearing, 1104, kFormNone, 0) \
  ENTRY(kResBusinessStatementsTotalType1105, 1105, kFormNone, 0) /* business statements total by type */ \
  /* Northwest Territories net provincial tax (per-province result) */ \
  ENTRY(kResNorthwestTerritoriesNetProvTax, 1106, kFormNone, 0) \
  /* Quebec cumulative net investment loss at end of year */ \
  ENTRY(kResQueCumulativeNetInvestLoss, 1107, kFormNone, 0) \
  /* federal fishing net income from partnership slips */ \
  ENTRY(kResFedFishingNetIncomePartnership, 1108, kFormNone, 0) \
  ENTRY(kResCostLivingCredit, 1109, kFormNone, 0) /* cost-of-living credit entry (Cost-Living-Cr) */ \
  ENTRY(kResCnil6808ItemB, 1110, kFormNone, 0) /* form 19000 line 6808 investment expense item B */ \
  ENTRY(kResQueLine100Source, 1111, kFormNone, 0) /* source of TP-1 line 100 */ \
  /* capital gains deduction of an earlier period */ \
  ENTRY(kResCapGainsDeductionEarlierPeriod1113, 1113, kFormNone, 0) \
  ENTRY(kResQueResearchCredit, 1114, kFormNone, 0) /* Quebec research credit entry (QuebecR&Dcr) */ \
  ENTRY(kResNetCapLossesTotal, 1115, kFormNone, 0) /* net capital losses total (section 133) */ \
  ENTRY(kResEntry1116, 1116, kFormNone, 0) /* employment expense component of line 229 (list 54 code 33) */ \
  ALIAS(kResT4FootnoteCode33Fed, kResEntry1116, kFormNone, 0) /* T4 footnote code 33, federal */ \
  ENTRY(kLine426OverseasEmploymentTax, 1117, kFormT1, 426) /* federal overseas employment tax credit */ \
  /* overseas employment tax credit, sum of T626 credits */ \
  ALIAS(kResOverseasCreditLine426, kLine426OverseasEmploymentTax, kFormNone, 0) \
  ENTRY(kResGstCreditAnnualEstimate, 1118, kFormNone, 0) /* GST credit annual estimate */ \
  ENTRY(kResEntry1119, 1119, kFormNone, 0) /* line 249 worksheet amount B (for minimum tax) */ \
  ENTRY(kResOtherExemptIncome, 1120, kFormNone, 0) /* other exempt income (codes 13, 14, outside 2-25) */ \
  ENTRY(kResMemberQueBaseAmount, 1121, kFormNone, 0) /* member's Quebec base (schedule) amount */ \
  ENTRY(kResRrspOverContributionExcess, 1122, kFormNone, 0) /* RRSP over-contribution excess */ \
  /* Quebec family income credit after advance payments (claimed) */ \
  ENTRY(kResQueFamilyIncomeCreditAfter, 1123, kFormNone, 0) \
  ENTRY(kResCapGainsReserveAdd, 1124, kFormNone, 0) /* capital gains reserve addition */ \
  ENTRY(kResRrspSlipContribA, 1125, kFormNone, 0) /* RRSP contribution receipts, own plan, first period */ \
  ALIAS(kResFundRrsp1Code1, kResRrspSlipContribA, kFormNone, 0) /* fund acquisitions RRSP-FTQ 1, sub-code 1 */ \
  ENTRY(kResRrspSlipContribB, 1126, kFormNone, 0) /* RRSP contribution receipts, own plan, second period */ \
  ALIAS(kResFundRrsp1Code2, kResRrspSlipContribB, kFormNone, 0) /* fund acquisitions RRSP-FTQ 1, sub-code 2 */ \
  /* Quebec family income credit after eligibility */ \
  ENTRY(kResQueFamilyIncomeCreditAfter1127, 1127, kFormNone, 0) \
  ENTRY(kResSplitIncomeTaxAfterForeign, 1128, kFormNone, 0) /* split income tax after the foreign credit */ \
  ENTRY(kResQueMedicalCredit, 1130, kFormNone, 0) /* Quebec medical credit entry */ \
  ENTRY(kResEntry1131, 1131, kFormNone, 0) /* part of TP-1 line 148 */ \
  ENTRY(kResFootnoteCode24, 1132, kFormNone, 0) /* T4A footnote sub-code 24 */ \
  ENTRY(kResEntry1133, 1133, kFormNone, 0) /* copy of entry 299 */ \
  ALIAS(kResQueMinTaxExcessPaid, kResEntry1133, kFormNone, 0) /* QueMinTaxExcess, 0 with status change */ \
  ENTRY(kLine152, 1134, kFormT1, 152) /* T1 line 152 amount */ \
  ENTRY(kResFootnoteCode34, 1135, kFormNone, 0) /* slip footnote 34 capped at taxable dividends */ \
  ENTRY(kResSocialAssistanceAmount, 1137, kFormNone, 0) /* social assistance amount (line 145 base) */ \
  ENTRY(kResEntry1138, 1138, kFormNone, 0) /* line 424 detail computed when this is not zero */ \
  ALIAS(kResFundCarryForwardCode8, kResEntry1138, kFormNone, 0) /* FSTQ carry-forward sub-code 8 */ \
  ENTRY(kResCreditAmountA5, 1139, kFormNone, 0) /* credit amount A5 */ \
  /* federal foreign income of kind 2 (interest and investment income) */ \
  ENTRY(kResFedForeignIncomeKind2, 1140, kFormNone, 0) \
  ENTRY(kResItcBaseKind15, 1141, kFormNone, 0) /* ITC base, kind 15 (form line 6717, rate 0.15) */ \
  ENTRY(kResItcAmount, 1142, kFormNone, 0) /* investment tax credit amount stored */ \
  /* the credit of this year's expenditures of form line 6717 (C of the carry-forward) */ \
  ALIAS(kResItcCurrentExpenditures, kResItcAmount, kFormNone, 0) \
  /* federal RPP past service before 1990 carried forward */ \
  ENTRY(kResFedRppPastServiceBefore, 1143, kFormNone, 0) \
  ENTRY(kResWorldIncomeMark, 1144, kFormNone, 0) /* world-income mark entry */ \
  ENTRY(kResQueResourceDeductions, 1145, kFormNone, 0) /* Quebec resource deductions (calculate call) */ \
  /* loss-information second amount, code 7 */ \
  ENTRY(kResLossInformationSecondAmountCode1146, 1146, kFormNone, 0) \
  /* loss-information second amount, codes 9 and 10 */ \
  ENTRY(kResLossInformationSecondAmountCodes, 1147, kFormNone, 0) \
  /* federal RPP past service while a contributor carried forward */ \
  ENTRY(kResFedRppPastServiceWhile, 1148, kFormNone, 0) \
  ENTRY(kResFootnoteCode37, 1149, kFormNone, 0) /* T4A footnote sub-code 37 */ \
  ENTRY(kResAdjustedFamilyIncome, 1150, kFormNone, 0) /* adjusted family income (less line 250) */ \
  ENTRY(kQueLine425, 1151, kFormTP1, 425) /* TP-1 line 425 = political credit + 422 + 424 + 415 */ \
  ENTRY(kResFootnoteCode40, 1152, kFormNone, 0) /* T4A footnote sub-code 40 */ \
  ENTRY(kResWorldIncomeNonResident, 1153, kFormNone, 0) /* world income of a non-resident */ \
  /* federal specific medical expenses, Med-Specific code 6 */ \
  ENTRY(kResFedSpecificMedicalExpensesMed1154, 1154, kFormNone, 0) \
  /* form 31000 line 97 spouse's premium part carried */ \
  ENTRY(kQueForm31000Line97SpousePremiumCarried, 1155, 31000, 97) \
  /* result tested before benefit estimates (1 or 2) */ \
  ENTRY(kResTestedBeforeBenefitEstimates, 1156, kFormNone, 0) \
  ENTRY(kResRrspWorksheetT0, 1157, kFormNone, 0) /* RRSP worksheet T[0] */ \
  ENTRY(kResBusForeignNet1, 1158, kFormNone, 0) /* positive part of net foreign business income, kind k */ \
  ENTRY(kResBusForeignNet8, 1159, kFormNone, 0) /* positive part of net foreign business income, kind k */ \
  ENTRY(kResBusForeignNet9, 1160, kFormNone, 0) /* positive part of net foreign business income, kind k */ \
  ENTRY(kResBusForeignNet10, 1161, kFormNone, 0) /* positive part of net foreign business income, kind k */ \
  ENTRY(kResBusForeignNet11, 1162, kFormNone, 0) /* positive part of net foreign business income, kind k */ \
  ENTRY(kResBusNetFed1, 1163, kFormNone, 0) /* net foreign business income, federal statement, kind k */ \
  ENTRY(kResBusNetFed8, 1164, kFormNone, 0) /* net foreign business income, federal statement, kind k */ \
  ENTRY(kResBusNetFed9, 1165, kFormNone, 0) /* net foreign business income, federal statement, kind k */ \
  ENTRY(kResBusNetFed10, 1166, kFormNone, 0) /* net foreign business income, federal statement, kind k */ \
  ENTRY(kResBusNetFed11, 1167, kFormNone, 0) /* net foreign business income, federal statement, kind k */ \
  ENTRY(kResFedInvestFeesCodes1, 1168, kFormNone, 0) /* federal investment fees codes 1 and 4 */ \
  ENTRY(kResFootnoteCode40Que, 1169, kFormNone, 0) /* T4A footnote sub-code 40 with Quebec tax */ \
  ENTRY(kResForeignAdjustment8Que, 1171, kFormNone, 0) /* Add-Deduct.f code 8 Quebec value */ \
  ENTRY(kResComponentQueChildCareLine1172, 1172, kFormNone, 0) /* component of Quebec child care line 16 */ \
  /* foreign business income, non-farming kinds, positive parts */ \
  ENTRY(kResForeignBusIncome, 1173, kFormNone, 0) \
  ENTRY(kResForeignBusIncomeSum, 1174, kFormNone, 0) /* running sum of foreign business income over blocks */ \
  /* federal labour-sponsored credit base, code 1 */ \
  ENTRY(kResFedLabourSponsoredCreditBase, 1175, kFormNone, 0) \
  ENTRY(kResQueMinTaxCarryOverTotal, 1176, kFormNone, 0) /* Quebec minimum-tax carry-over total */ \
  /* Quebec minimum tax carried over from earlier years (line 49) */ \
  ALIAS(kResQueMinTaxCarried, kResQueMinTaxCarryOverTotal, kFormNone, 0) \
  ENTRY(kResForeignBusNetTotal, 1177, kFormNone, 0) /* total net foreign business income */ \
  ENTRY(kResEntry1178, 1178, kFormNone, 0) /* part of entry 564 */ \
  /* Quebec foreign pensions of types 1 and 2: TP-1 line 122 (entry 564) */ \
  ALIAS(kResForeignPension12Que, kResEntry1178, kFormNone, 0) \
  ENTRY(kResForeignBusNetTotal2, 1179, kFormNone, 0) /* total net foreign business income, second copy */ \
  ENTRY(kResForeignBusTaxTotal, 1180, kFormNone, 0) /* total foreign business tax paid */ \
  ENTRY(kResEntry1181, 1181, kFormNone, 0) /* form 39000 amount */ \
  ALIAS(kResQueMinTaxYear0, kResEntry1181, kFormNone, 0) /* this year's Quebec minimum tax balance (line 58) */ \
  /* Quebec fishing net income from partnership slips */ \
  ENTRY(kResQueFishingNetIncomePartnership, 1182, kFormNone, 0) \
  ENTRY(kResEntry1184, 1184, kFormNone, 0) /* amount shown in group 1007 of the rebate remainder */ \
  ENTRY(kResEntry1185, 1185, kFormNone, 0) /* form 24000 carried amount (line 90 base) */ \
  ENTRY(kResEntry1186, 1186, kFormNone, 0) /* form 24000 carried total (1185 + 228) */ \
  ENTRY(kResNonResidentComputation, 1187, kFormNone, 0) /* non-resident part computation */ \
  /* federal foreign tax credit, all blocks (schedule 1) */ \
  ENTRY(kResForeignCreditLine405, 1189, kFormT1, 405) \
  ENTRY(kResEntry1191, 1191, kFormNone, 0) /* max(line 413 - (political credit + 422 + 415), 0) */ \
  /* venture capital credit carried forward, province code 2 */ \
  ENTRY(kResVentureCapCreditCarriedForward, 1192, kFormNone, 0) \
  ENTRY(kResCapGainsLine199Balance, 1193, kFormNone, 0) /* capital gains line 199 balance */ \
  ENTRY(kResForeignEmplExpB, 1194, kFormNone, 0) /* foreign employment expenses code 3 */ \
  /* foreign employment expenses code 4: a term of its own of T1 line 229 and TP-1 line 207 */ \
  ENTRY(kResForeignEmplExpC, 1195, kFormNone, 0) \
  /* Nova Scotia equity tax credit left to carry forward */ \
  ENTRY(kResNovaScotiaEquityTaxCredit1196, 1196, kFormNone, 0) \
  /* the equity credit carried forward (Prince Edward Island, Nova Scotia), for the history */ \
  ALIAS(kResEquityCreditCarriedForward, kResNovaScotiaEquityTaxCredit1196, kFormNone, 0) \
  ENTRY(kQueLine378TotalMedicalOutQ, 1197, kFormTP1, 378) /* TP-1 line 378: total of "Medical-OutQ" entries */ \
  ENTRY(kResQueMedicalTotal, 1199, kFormNone, 0) /* Quebec medical total */ \
  ENTRY(kResDeductionAmountTp1Line1200, 1200, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ALIAS(kResT4FootnoteCode9Que, kResDeductionAmountTp1Line1200, kFormNone, 0) /* T4 footnote code 9, Quebec */ \
  /* security options deduction total (part of TP-1 line 297) */ \
  ENTRY(kResQueSecurityOptionsDeduction, 1201, kFormNone, 0) \
  ENTRY(kLine248Deduction, 1202, kFormT1, 248) /* line 248 deduction */ \
  ENTRY(kResClearedBankruptcyKind3, 1203, kFormNone, 0) /* cleared when BankruptcyKind is 3 */ \
  /* Quebec footnote-64 amount; Quebec minimum tax source line 156 */ \
  ALIAS(kResQueMinTaxSrc156, kResClearedBankruptcyKind3, kFormNone, 0) \
  ENTRY(kResCnil6808ItemC, 1204, kFormNone, 0) /* form 19000 line 6808 investment expense item C */ \
  ENTRY(kResEmploymentOtherSlipAmount1205, 1205, kFormNone, 0) /* employment or other slip amount */ \
  ENTRY(kResEmploymentOtherSlipAmount1206, 1206, kFormNone, 0) /* employment or other slip amount */ \
  ENTRY(kResQueMedicalTotal1207, 1207, kFormNone, 0) /* Quebec medical total */ \
  ENTRY(kResRepaidAmountCode12, 1208, kFormNone, 0) /* repaid amount code 12 */ \
  ENTRY(kResRepaidAmountCode13, 1209, kFormNone, 0) /* repaid amount code 13 */ \
  ENTRY(kResRepaidAmountCode14, 1210, kFormNone, 0) /* repaid amount code 14 */ \
  ENTRY(kResRepaidAmountCode15, 1211, kFormNone, 0) /* repaid amount code 15 */ \
  ENTRY(kResRepaidAmountCode16, 1212, kFormNone, 0) /* repaid amount code 16 */ \
  ENTRY(kResRepaidAmountCode11, 1213, kFormNone, 0) /* repaid amount code 11 */ \
  ENTRY(kQueForm23000Line88ChildCareWeeks, 1214, 23000, 88) /* Quebec child care weeks amount */ \
  /* Quebec weekly limit for infirm children, line 60 */ \
  ENTRY(kQueForm23000Line60WeeklyLimitInfirm, 1215, 23000, 60) \
  ENTRY(kResEntry1216, 1216, kFormNone, 0) /* e-filed field 1010 */ \
  /* Saskatchewan net provincial tax (per-province result) */ \
  ENTRY(kResSaskatchewanNetProvTax, 1217, kFormNone, 0) \
  ENTRY(kResQcDutyFourCount, 1218, kFormNone, 0) /* non-zero writes cover note (empty group) 1113 */ \
  ENTRY(kQueForm23000Line90ChildCare, 1219, 23000, 90) /* Quebec child care form 23000 line 90 */ \
  ENTRY(kQueForm23000Line58, 1220, 23000, 58) /* Quebec child care form 23000 line 58 */ \
  ENTRY(kResNetCapLossWorkAmount, 1221, kFormNone, 0) /* net capital loss work amount */ \
  /* count of foreign employment entries and T4s employed abroad */ \
  ENTRY(kResForeignEmploymentEntries, 1222, kFormNone, 0) \
  /* capital gains on gifted property (T1 line 339; form 19000 line 6789; form 15000 line 789) */ \
  ENTRY(kLine339GiftedPropertyGains, 1223, kFormT1, 339) \
  ENTRY(kResEntry1224, 1224, kFormNone, 0) /* form 24000 lines 64 + 66 unclaimed */ \
  ENTRY(kResQueForm24000Line90, 1225, 24000, 90) /* form 24000 line 90 */ \
  ENTRY(kResQueFamilyCreditIncome, 1226, kFormNone, 0) /* income for the Quebec family income credit */ \
  ENTRY(kResLoggingTaxLeftNextYear, 1227, kFormNone, 0) /* logging tax left for next year */ \
  ENTRY(kResW1CapGainsDeduction, 1228, kFormNone, 0) /* W1 of the capital gains deduction */ \
  /* Ontario employee ownership credit left (carry-forward) */ \
  ENTRY(kResOntarioEmployeeOwnershipCreditLeft, 1229, kFormNone, 0) \
  ENTRY(kResQuePersonAmount, 1230, kFormNone, 0) /* Quebec person amount (shared person sum) */ \
  /* default United States income, Quebec (donations) */ \
  ENTRY(kResDefaultUnitedStatesIncomeQue, 1231, kFormNone, 0) \
  /* net foreign income of country 1, Quebec */ \
  ALIAS(kResForeignNetCountry1Que, kResDefaultUnitedStatesIncomeQue, kFormNone, 0) \
  /* Quebec rental CCA plus eligible capital allowance, all rental statements */ \
  ENTRY(kResQueRentalCcaPlusEligible, 1233, kFormNone, 0) \
  /* federal medical expense amount from slips or income modules */ \
  ENTRY(kResFedMedicalExpenseAmountSlips, 1234, kFormNone, 0) \
  ENTRY(kResBusNetQue1, 1235, kFormNone, 0) /* net foreign business income, Quebec statement, kind k */ \
  ENTRY(kResBusNetQue8, 1236, kFormNone, 0) /* net foreign business income, Quebec statement, kind k */ \
  ENTRY(kResBusNetQue9, 1237, kFormNone, 0) /* net foreign business income, Quebec statement, kind k */ \
  ENTRY(kResBusNetQue10, 1238, kFormNone, 0) /* net foreign business income, Quebec statement, kind k */ \
  ENTRY(kResBusNetQue11, 1239, kFormNone, 0) /* net foreign business income, Quebec statement, kind k */ \
  ENTRY(kResInstalmentsPaidCompanion5, 1240, kFormNone, 0) /* instalments paid, companion 5 */ \
  /* Quebec labour-sponsored fund credit, capped at 1,250.00 */ \
  ENTRY(kQueLine422LabourSponsoredFund, 1241, kFormTP1, 422) \
  /* Manitoba home tax assistance entry (capped 400.00) */ \
  ENTRY(kResManitobaHomeTaxAssistance, 1242, kFormNone, 0) \
  ENTRY(kResHbpIncomeInclusion, 1243, kFormNone, 0) /* HBP income inclusion (part of line 129) */ \
  ENTRY(kResUnionProfessionalDuesTotal, 1244, kFormNone, 0) /* union and professional dues total */ \
  ENTRY(kResForeignEmploymentT4, 1246, kFormNone, 0) /* foreign T4 income plus Quebec income */ \
  /* Saskatchewan pension plan income, kind 2 */ \
  ENTRY(kResSaskatchewanPensionPlanIncomeKind, 1247, kFormNone, 0) \
  /* British Columbia logging tax (capped at entry 502) */ \
  ENTRY(kResBritishColumbiaLoggingTax, 1248, kFormNone, 0) \
  /* Quebec rental net income from partnership slips (group 7) */ \
  ENTRY(kResQueRentalNetIncomePartnership, 1249, kFormNone, 0) \
  /* sum of blocks' foreign tax above treaty rate (deducted, T1 line 232 "DP") */ \
  ALIAS(kResForeignExcessTaxTotal, kResCnil6808ItemB, kFormNone, 0) \
  ENTRY(kResRepaidAmountCode4Second, 1251, kFormNone, 0) /* repaid amount code 4, second amount */ \
  ENTRY(kResRepaidAmountCode30, 1252, kFormNone, 0) /* repaid amount code 30 */ \
  /* Quebec total split income (a part of TP-1 line 295) */ \
  ENTRY(kResQueSplitIncomePart295, 1253, kFormNone, 0) \
  ENTRY(kResLabourSponsoredSlipAmount, 1255, kFormNone, 0) /* labour-sponsored slip amount */ \
  ALIAS(kResLsvccCode2, kResLabourSponsoredSlipAmount, kFormNone, 0) /* labour-sponsored fund contributions sub-code 2 */ \
  /* Quebec tax on split income (a part of TP-1 line 443) */ \
  ENTRY(kResQueSplitIncomeTaxPart443, 1256, kFormNone, 0) \
  ENTRY(kResAdditionalDeductionCode8Fed, 1257, kFormNone, 0) /* additional deduction code 8, federal */ \
  /* foreign income Add-Deduct.f code 8, first value: T1 line 256 with the additional deductions */ \
  ALIAS(kResForeignAdjustment8, kResAdditionalDeductionCode8Fed, kFormNone, 0) \
  ENTRY(kResLabourSponsoredSlipAmount1258, 1258, kFormNone, 0) /* labour-sponsored slip amount */ \
  ALIAS(kResLsvccCode1, kResLabourSponsoredSlipAmount1258, kFormNone, 0) /* labour-sponsored fund contributions sub-code 1 */ \
  ENTRY(kResQueAdditionalDeduction8, 1259, kFormNone, 0) /* Quebec additional deduction entry 8 */ \
  ENTRY(kResCreditAmountA10, 1260, kFormNone, 0) /* credit amount A10 */ \
  ENTRY(kResBusinessStatementsTotalType1261, 1261, kFormNone, 0) /* business statements total by type */ \
  /* form 33000 line 62 interest carried forward */ \
  ENTRY(kQueForm33000Line62InterestCarriedForward, 1262, 33000, 62) \
  ENTRY(kResQueNclBalanceB, 1263, kFormNone, 0) /* net capital loss balance, period B (Quebec) */ \
  ENTRY(kResNclBalanceA, 1264, kFormNone, 0) /* net capital loss balance period A, federal */ \
  ENTRY(kResQueNclBalanceA, 1265, kFormNone, 0) /* net capital loss balance period A, Quebec */ \
  ENTRY(kResForeignFarmIncome, 1266, kFormNone, 0) /* foreign farming income (kind 10), positive parts */ \
  ENTRY(kResForeignKind13IncomeA, 1267, kFormNone, 0) /* foreign income of kind 13 (copy A) */ \
  /* capital losses carried back entered (line 253 amount entered) */ \
  ENTRY(kResLine253Entered, 1268, kFormNone, 0) \
  ENTRY(kResQueLine253Entered, 1269, kFormNone, 0) /* Quebec capital losses carried back entered */ \
  ENTRY(kResPensionIncomeExclA, 1270, kFormNone, 0) /* pension income excluded A */ \
  ENTRY(kResForeignKind13IncomeB, 1271, kFormNone, 0) /* foreign income of kind 13 (copy B) */ \
  ENTRY(kResPensionIncomeCutB, 1272, kFormNone, 0) /* pension income component of line 115 */ \
  /* foreign pensions of type 4 (block 0, a United States retirement account): T1 line 115 and TP-1 \
     line 154, kept out of the pension amount */ \
  ALIAS(kResForeignPension4, kResPensionIncomeCutB, kFormNone, 0) \
  ENTRY(kResEntry1273, 1273, kFormNone, 0) /* other income component of line 130 (list 10 code 3) */ \
  ENTRY(kResForeignKind13QueA, 1274, kFormNone, 0) /* Quebec foreign income of kind 13 (copy A) */ \
  ENTRY(kResForeignKind13QueB, 1275, kFormNone, 0) /* Quebec foreign income of kind 13 (copy B) */ \
  /* other employment income component (line 104) */ \
  ENTRY(kResOtherEmploymentIncomeComponent1276, 1276, kFormNone, 0) \
  ALIAS(kResOtherIncomeCode17Fed, kResOtherEmploymentIncomeComponent1276, kFormNone, 0) /* other income sub-code 17, federal */ \
  ENTRY(kLine457EmployeeGstHst, 1277, kFormT1, 457) /* employee GST/HST rebate */ \
  ENTRY(kResYukonLabourSponsoredCreditLv, 1278, kFormNone, 0) /* Yukon labour-sponsored credit Lv */ \
  /* employment income component (line 104 sum; CPP/QPP elected earnings) */ \
  ENTRY(kResEmploymentIncomeComponent, 1279, kFormNone, 0) \
  ENTRY(kResForeignKind13QueC, 1280, kFormNone, 0) /* Quebec foreign income of kind 13 (copy C) */ \
  /* other employment income component (line 104) */ \
  ENTRY(kResOtherEmploymentIncomeComponent1281, 1281, kFormNone, 0) \
  ENTRY(kResEmploymentOtherSlipAmount1282, 1282, kFormNone, 0) /* employment or other slip amount */ \
  ALIAS(kResOtherIncomeCode17Que, kResEmploymentOtherSlipAmount1282, kFormNone, 0) /* other income sub-code 17, Quebec */ \
  ENTRY(kResForeignKind7Income, 1283, kFormNone, 0) /* foreign income of kind 7 */ \
  ENTRY(kResAlbertaSavingsCreditLeft, 1285, kFormNone, 0) /* Alberta savings credit left (carry-forward) */ \
  /* sum of blocks' non-business tax deducted from income (T1 line 232 "DQ") */ \
  ALIAS(kResForeignNonBusDeductionTotal, kResCnil6808ItemC, kFormNone, 0) \
  ENTRY(kResBusinessStatementsTotalType1288, 1288, kFormNone, 0) /* business statements total by type */ \
  /* further interest and investment income (federal and Quebec) */ \
  ENTRY(kResFurtherInterestInvestIncome, 1289, kFormNone, 0) \
  ENTRY(kResAdditionalDeductionCode1Fed, 1290, kFormNone, 0) /* additional deduction code 1, federal */ \
  /* foreign income Add-Deduct.f code 1, first value: T1 line 256 with the additional deductions */ \
  ALIAS(kResForeignAdjustment1b, kResAdditionalDeductionCode1Fed, kFormNone, 0) \
  ENTRY(kResBusinessStatementsTotalType1291, 1291, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResBusinessStatementsTotalType1292, 1292, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kLine160GrossRentalIncome, 1294, kFormT1, 160) /* gross rental income */ \
  /* rental net income from partnership slips (group 7); line 126 base */ \
  ENTRY(kResRentalNetIncomePartnershipSlips, 1295, kFormNone, 0) \
  /* Quebec net income, rental statements (type 7) */ \
  ENTRY(kResQueNetIncomeRentalStatements, 1296, kFormNone, 0) \
  ENTRY(kQueLine395TotalCreditAmounts, 1297, kFormTP1, 395) /* TP-1 line 395 total of credit amounts */ \
  ENTRY(kResFedHistExempt2000, 1298, kFormNone, 0) /* federal exemptions claimed, years 2000 to 2004 */ \
  ENTRY(kResFedHistExempt2001, 1299, kFormNone, 0) /* federal exemptions claimed, years 2000 to 2004 */ \
  ENTRY(kResFedHistExempt2002, 1300, kFormNone, 0) /* federal exemptions claimed, years 2000 to 2004 */ \
  ENTRY(kResFedHistExempt2003, 1301, kFormNone, 0) /* federal exemptions claimed, years 2000 to 2004 */ \
  ENTRY(kResFedHistExempt2004, 1302, kFormNone, 0) /* federal exemptions claimed, years 2000 to 2004 */ \
  ENTRY(kResQuePersonAmount1306, 1306, kFormNone, 0) /* Quebec person amount part (with entry 1230) */ \
  ENTRY(kQueLine386, 1307, kFormTP1, 386) /* Quebec person amounts total (1306 + 1230) */ \
  ENTRY(kResEntry1308, 1308, kFormNone, 0) /* e-filed field 5344 part (less entry 1448) */ \
  /* amount reduced by exempt income code 2 (entry 1799) */ \
  ENTRY(kResAmountReducedExemptIncomeCode, 1309, kFormNone, 0) \
  /* foreign property income (kinds 2, 12), federal: T1 line 121 */ \
  ALIAS(kResForeignPropertyIncome, kResFedForeignIncomeKind2, kFormNone, 0) \
  ENTRY(kQueForm22000Line22AgePerson, 1316, 22000, 22) /* form 22000 age amount of each person slot */ \
  /* foreign property income (kinds 2, 12), Quebec: TP-1 line 130 */ \
  ALIAS(kResForeignPropertyIncomeQue, kResQueForeignIncomeKind2, kFormNone, 0) \
  ENTRY(kResRepaidAmountCode28, 1318, kFormNone, 0) /* repaid amount code 28 */ \
  /* running sum of foreign property income over blocks */ \
  ENTRY(kResForeignPropertyIncomeSum, 1319, kFormNone, 0) \
  ENTRY(kResForfeitureFed, 1322, kFormNone, 0) /* forfeited amounts, federal */ \
  ENTRY(kLine350NonRefundableCredits, 1323, kFormT1, 350) /* total federal non-refundable credits */ \
  ENTRY(kResEntry1324, 1324, kFormNone, 0) /* pension income component of line 115 */ \
  /* foreign pensions of types 1 (block 0) and 2: T1 line 115, eligible for the pension amount */ \
  ALIAS(kResForeignPension12, kResEntry1324, kFormNone, 0) \
  /* foreign pensions of type 3: T1 line 115 with those of types 1 and 2 (the Quebec return takes none) */ \
  ALIAS(kResForeignPension3, kResEntry1324, kFormNone, 0) \
  /* count of child-care provider overflow (8 rows used) */ \
  ENTRY(kResCountChildCareProviderOverflow, 1325, kFormNone, 0) \
  /* third foreign-income deduction of line 256 (provincial line 6054) */ \
  ENTRY(kResForeignIncomeDeductionB, 1326, kFormNone, 0) \
  /* foreign-income amount in TP-1 line 297 deductions */ \
  ENTRY(kResQueForeignIncomeDeductionB, 1327, kFormNone, 0) \
  /* treaty-exempt foreign income totals (T1 line 256, TP-1 line 297) */ \
  ALIAS(kResForeignTreatyTotalFed, kResForeignIncomeDeductionB, kFormNone, 0) \
  ALIAS(kResForeignTreatyTotalQue, kResQueForeignIncomeDeductionB, kFormNone, 0) \
  ENTRY(kResEntry1328, 1328, kFormNone, 0) /* non-zero (with status change 2) writes note 1032 */ \
  ENTRY(kResForfeitureQue, 1329, kFormNone, 0) /* forfeited amounts, Quebec */ \
  ENTRY(kLine263LlpWithdrawalsYear, 1330, kFormT1, 263) /* LLP withdrawals of the year (line 263) */ \
  ENTRY(kResFtcBaseAddBack, 1331, kFormNone, 0) /* amount added back to foreign tax credit base */ \
  ENTRY(kResFtcBaseDeductionA, 1332, kFormNone, 0) /* amount deducted from foreign tax credit base */ \
  /* other amount deducted from foreign tax credit base */ \
  ENTRY(kResFtcBaseOtherDeduction, 1333, kFormNone, 0) \
  ENTRY(kResSpouseTransferLimitTuition, 1334, kFormNone, 0) /* spouse's transfer limit for tuition */ \
  ENTRY(kResLlpIncomeInclusionQue, 1335, kFormNone, 0) /* LLP income inclusion, Quebec */ \
  ENTRY(kResFtcIncomeBase, 1336, kFormNone, 0) /* income base of the federal foreign tax credit */ \
  /* pre-bankruptcy stored amount, code 6 companion 87 (EI repayment) */ \
  ENTRY(kResPreBankruptcyStoredAmountCode, 1337, kFormNone, 0) \
  ENTRY(kResFtcNetIncome, 1338, kFormNone, 0) /* net income starting the foreign tax credit income base */ \
  ENTRY(kResFtcTaxBase, 1339, kFormNone, 0) /* basic federal tax base, non-Quebec residents */ \
  ENTRY(kResFedLoggingTaxCredit, 1340, kFormNone, 0) /* federal logging tax credit */ \
  ENTRY(kResBusinessStatementsTotalType1341, 1341, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResFundAcquisitionCode1, 1342, kFormNone, 0) /* labour-fund acquisitions sub-code 1, federal */ \
  ENTRY(kResTotalWoodlotExpValuesCode2, 1343, kFormNone, 0) /* total "WoodlotExp" values of code 2 */ \
  ENTRY(kResCgAglPastE, 1344, kFormNone, 0) /* past annual gains limit E */ \
  ALIAS(kResFedHistNet9699, kResCgAglPastE, kFormNone, 0) /* federal history net gains 1996-1999 */ \
  ENTRY(kResTotalWoodlotExpValuesCode3, 1345, kFormNone, 0) /* total "WoodlotExp" values of code 3 */ \
  ENTRY(kResFundAcquisitionCode2, 1347, kFormNone, 0) /* labour-fund acquisitions sub-code 2, federal */ \
  ENTRY(kResBusinessStatementsTotalType1348, 1348, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kLine206PensionAdjustment, 1349, kFormT1, 206) /* pension adjustment */ \
  ENTRY(kResPatronageDividends, 1350, kFormNone, 0) /* patronage dividends (Patronage-Div) */ \
  ENTRY(kResFarmLossCarryForward, 1351, kFormNone, 0) /* farm loss carry-forward (federal) */ \
  ENTRY(kResQueCarryingCharges, 1352, kFormNone, 0) /* Quebec carrying charges */ \
  ENTRY(kResQueDonationsCarryForward, 1353, kFormNone, 0) /* Quebec donations carry-forward used */ \
  ENTRY(kResNonResidentComputation1355, 1355, kFormNone, 0) /* non-resident part computation */ \
  ENTRY(kResFundCarryForwardCode10, 1356, kFormNone, 0) /* FSTQ carry-forward sub-code 10 */ \
  ENTRY(kResOwnSpouseTestIncome, 1357, kFormNone, 0) /* own spouse-test income (copy of net income floored) */ \
  ENTRY(kResCgAglPastD, 1359, kFormNone, 0) /* past annual gains limit D */ \
  ALIAS(kResFedHistNet1995, kResCgAglPastD, kFormNone, 0) /* federal history net gains 1995 */ \
  ENTRY(kResD4EarlierDeductionsCurrentRate, 1360, kFormNone, 0) /* d4: earlier deductions at current rate */ \
  ENTRY(kResIndianExemptIncomeCode22, 1362, kFormNone, 0) /* Indian exempt income code 22 */ \
  ENTRY(kResLlpIncomeInclusionFed, 1363, kFormNone, 0) /* LLP income inclusion, federal (part of line 129) */ \
  ENTRY(kResIndianExemptIncomeCode23, 1364, kFormNone, 0) /* Indian exempt income code 23 */ \
  ENTRY(kResEntry1367, 1367, kFormNone, 0) /* income amount paired with exempt entry 1799 */ \
  ENTRY(kResIndianExemptIncomeCode21, 1368, kFormNone, 0) /* Indian exempt income code 21 */ \
  ENTRY(kResEmploymentOtherSlipAmount1369, 1369, kFormNone, 0) /* employment or other slip amount */ \
  ALIAS(kResSlipDeathBenefitsQue, kResEmploymentOtherSlipAmount1369, kFormNone, 0) /* death benefits from slips, Quebec */ \
  /* second amount keyed to TP-1 line 386 that the slips fill (lump-sum payments) */ \
  ENTRY(kResQueLine386SlipAmount, 1370, kFormNone, 0) \
  ENTRY(kResD3EarlierDeductionsCurrentRate, 1372, kFormNone, 0) /* d3: earlier deductions at current rate */ \
  ENTRY(kResNclLeft34, 1373, kFormNone, 0) /* net capital loss left at 3/4 */ \
  ENTRY(kResNunavutNetProvTax, 1374, kFormNone, 0) /* Nunavut net provincial tax (per-province result) */ \
  ENTRY(kResKind5LossLeftAfter, 1376, kFormNone, 0) /* kind 5 (net capital) loss left after carry-back */ \
  ENTRY(kResCgPriorC, 1378, kFormNone, 0) /* prior capital gains deduction C (history) */ \
  /* second amount of "Death-Allow" less entry 1369, floored */ \
  ENTRY(kResSecondAmountDeathAllowLess, 1379, kFormNone, 0) \
  /* the Quebec death benefit allowance left for later years (Death-Allow, Quebec) */ \
  ALIAS(kResDeathAllowanceQue, kResSecondAmountDeathAllowLess, kFormNone, 0) \
  ENTRY(kResEntry1380, 1380, kFormNone, 0) /* other income component of line 130 */ \
  ALIAS(kResSlipLine130Fed, kResEntry1380, kFormNone, 0) /* slip total of federal line 130 */ \
  /* component of child care line 16 and earned income */ \
  ENTRY(kResComponentChildCareLine16, 1382, kFormNone, 0) \
  ENTRY(kResCgAglPastC, 1383, kFormNone, 0) /* past annual gains limit C */ \
  ALIAS(kResFedHistNet1994, kResCgAglPastC, kFormNone, 0) /* federal history net gains 1994 */ \
  /* capital gains deduction of an earlier period */ \
  ENTRY(kResCapGainsDeductionEarlierPeriod1384, 1384, kFormNone, 0) \
  ENTRY(kResCgPriorG2, 1385, kFormNone, 0) /* prior capital gains deduction G2 (history) */ \
  /* capital gains deduction of an earlier period */ \
  ENTRY(kResCapGainsDeductionEarlierPeriod1386, 1386, kFormNone, 0) \
  ENTRY(kResGiftLandRest, 1389, kFormNone, 0) /* gifted land (kind 17, Type.cg 15): gain above gifted part */ \
  ENTRY(kResMarkMovingDistanceUnder40, 1390, kFormNone, 0) /* mark: moving distance under 40 km */ \
  ENTRY(kResGiftRecordCount, 1391, kFormNone, 0) /* count of dispositions treated as gifts */ \
  ENTRY(kResEarnedIncomeComponent, 1392, kFormNone, 0) /* earned income component */ \
  ENTRY(kResGiftTaxableGain, 1393, kFormNone, 0) /* taxable gain of gifted property (donation limit) */ \
  /* federal farming CCA plus eligible capital allowance (share) */ \
  ENTRY(kResFedFarmingCcaPlusEligible, 1394, kFormNone, 0) \
  /* Quebec farming CCA plus eligible capital allowance (share) */ \
  ENTRY(kResQueFarmingCcaPlusEligible, 1395, kFormNone, 0) \
  /* home ownership savings plan contribution amount */ \
  ENTRY(kResHomeOwnershipSavingsPlanContribution, 1396, kFormNone, 0) \
  /* home ownership savings plan contribution amount */ \
  ENTRY(kResHomeOwnershipSavingsPlanContribution1397, 1397, kFormNone, 0) \
  ENTRY(kResComponentQueChildCareLine1398, 1398, kFormNone, 0) /* component of Quebec child care line 13 */ \
  ENTRY(kResCgPriorA, 1400, kFormNone, 0) /* prior capital gains deduction A (history) */ \
  ENTRY(kResItcKind14Amount, 1402, kFormNone, 0) /* ITC kind 14 amount (unfloored, no credit) */ \
  ENTRY(kResItcCarryBackTaxYear, 1403, kFormNone, 0) /* ITC carry-back to the tax year less 1 */ \
  ENTRY(kResItcCarryBackTaxYear1404, 1404, kFormNone, 0) /* ITC carry-back to the tax year less 2 */ \
  ENTRY(kResItcCarryBackTaxYear1405, 1405, kFormNone, 0) /* ITC carry-back to the tax year less 3 */ \
  ENTRY(kQueForm24000Line11, 1407, 24000, 11) /* form 24000 line 11 investment income */ \
  ENTRY(kResHistGainsExcess, 1408, kFormNone, 0) /* excess of kind-4 history amounts over converted gains */ \
  ENTRY(kResDeductionAmountTp1Line1409, 1409, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ENTRY(kResRelatedPartySecondValue, 1410, kFormNone, 0) /* related party (kind 3) second value entry */ \
  ENTRY(kResInterestKind1Fed, 1411, kFormNone, 0) /* interest kind 1, federal */ \
  ENTRY(kResInterestKind2Fed, 1412, kFormNone, 0) /* interest kind 2, federal */ \
  ENTRY(kResGiftSharesRestFed, 1413, kFormNone, 0) /* gifted shares (kind 3): gain above the gifted part */ \
  ENTRY(kResGiftSharesRestQue, 1414, kFormNone, 0) /* gifted shares (kind 3): gain above the gifted part */ \
  ENTRY(kResQueForm24000FirstItemLimit, 1416, kFormNone, 0) /* form 24000 first item limit */ \
  ENTRY(kResQueInvestExpenseFirst, 1417, kFormNone, 0) /* form 24000 first carried item claimed */ \
  ENTRY(kQueForm24000Line54, 1418, 24000, 54) /* form 24000 line 54 */ \
  /* form 22000 line 48 refundable credit for medical expenses */ \
  ENTRY(kQueForm22000Line48RefundableCreditMedical, 1419, 22000, 48) \
  ENTRY(kResProvCode11CreditRecords, 1420, kFormNone, 0) /* province code 11 credit records total */ \
  ENTRY(kResReductionCumulativeGainsLimit, 1421, kFormNone, 0) /* reduction of the cumulative gains limit */ \
  ALIAS(kResHistKind19TotalQue, kResReductionCumulativeGainsLimit, kFormNone, 0) /* kind-19 history total, capped 2,000/1,000 dollars */ \
  /* reduction of the cumulative gains limit */ \
  ENTRY(kResReductionCumulativeGainsLimit1422, 1422, kFormNone, 0) \
  ALIAS(kResQueHistKind4Excess, kResReductionCumulativeGainsLimit1422, kFormNone, 0) /* Quebec excess of kind-4 amounts over net gains */ \
  ENTRY(kResEntry1423, 1423, kFormNone, 0) /* form 24000 amount in line 39 */ \
  ALIAS(kResStrategicDeduction2, kResEntry1423, kFormNone, 0) /* strategic investment deduction 2 (type 6 group) */ \
  ENTRY(kResEntry1426, 1426, kFormNone, 0) /* form 24000 further deduction carried */ \
  ALIAS(kResStrategicDeduction1, kResEntry1426, kFormNone, 0) /* strategic investment deduction 1 (type 6 group) */ \
  /* the fourth type-6 amount of the Quebec investment carry-forwards (Deduct-2.qsc) */ \
  ALIAS(kResQueInvestType6Deduction2, kResEntry1426, kFormNone, 0) \
  ENTRY(kResHistKind5TotalFed, 1427, kFormNone, 0) /* kind-5 history total, per pass */ \
  ENTRY(kResHistKind5TotalQue, 1428, kFormNone, 0) /* kind-5 history total, per pass */ \
  ENTRY(kResQuePropertyTax, 1429, kFormNone, 0) /* Quebec property tax entry (property plus school tax) */ \
  ALIAS(kResPropertyTaxesQue, kResQuePropertyTax, kFormNone, 0) /* Quebec property taxes from RL-4 slip */ \
  ENTRY(kResEntry1430, 1430, kFormNone, 0) /* employment expense component of line 229 */ \
  /* foreign employment expenses code 2: T1 line 229 and TP-1 line 207 */ \
  ALIAS(kResForeignEmplExpA, kResEntry1430, kFormNone, 0) \
  ENTRY(kResEntry1431, 1431, kFormNone, 0) /* employment expense component of line 229 */ \
  /* foreign employment expenses code 5 and other codes: T1 line 229 and TP-1 line 207 */ \
  ALIAS(kResForeignEmplExpD, kResEntry1431, kFormNone, 0) \
  /* T1 line 422 amount (set with the social benefits repayment) */ \
  ENTRY(kLine422SocialBenefitsRepayment, 1432, kFormT1, 422) \
  ENTRY(kLine323TuitionEducationAmounts, 1433, kFormT1, 323) /* tuition and education amounts claimed */ \
  /* Saskatchewan pension plan income, kind 3 */ \
  ENTRY(kResSaskatchewanPensionPlanIncomeKind1434, 1434, kFormNone, 0) \
  /* transferable tuition amount kept for transfer steps */ \
  ENTRY(kResTransferableTuitionAmountTransferSteps, 1435, kFormNone, 0) \
  ENTRY(kQueForm23000Line11ChildCare, 1439, 23000, 11) /* Quebec child care form 23000 line 11 (net income) */ \
  /* Yukon small business credit total I when not fully used */ \
  ENTRY(kResYukonSmallBusinessCreditTotal, 1440, kFormNone, 0) \
  /* Yukon small business credit used plus carry-backs */ \
  ENTRY(kResYukonSmallBusinessCreditPlus, 1441, kFormNone, 0) \
  /* pensionable-earnings base (raised, never lowered) */ \
  ENTRY(kResPensionableEarningsBase, 1442, kFormNone, 0) \
  ENTRY(kResD5EarlierDeductionsCurrentRate, 1443, kFormNone, 0) /* d5: earlier deductions at current rate */ \
  /* mark: higher-income spouse claims child care (part B) */ \
  ENTRY(kResMarkHigherIncomeSpouseClaims, 1444, kFormNone, 0) \
  ENTRY(kResInvestmentExcessCode1, 1445, kFormNone, 0) /* Amt-InExcess sub-code 1 */ \
  ENTRY(kResInvestmentExcessCode2, 1446, kFormNone, 0) /* Amt-InExcess sub-code 2 */ \
  /* self-employment earnings before proration (CPP) */ \
  ENTRY(kResSelfEmploymentEarningsBeforeProration, 1447, kFormNone, 0) \
  ENTRY(kResEntry1448, 1448, kFormNone, 0) /* part of form 26000 line 33 */ \
  ENTRY(kResInvestmentExcessCode3, 1449, kFormNone, 0) /* Amt-InExcess sub-code 3 */ \
  /* joint-slip investment income belonging to other holder */ \
  ENTRY(kResJointSlipOtherPart, 1450, kFormNone, 0) \
  ENTRY(kResKind22Count, 1451, kFormNone, 0) /* count of kind-22 disposition records */ \
  /* reduction of the cumulative gains limit */ \
  ENTRY(kResReductionCumulativeGainsLimit1452, 1452, kFormNone, 0) \
  ALIAS(kResQueHistExemptTotal, kResReductionCumulativeGainsLimit1452, kFormNone, 0) /* Quebec exemptions claimed, total */ \
  ENTRY(kResLastResortCode3, 1453, kFormNone, 0) /* Last-Resort sub-code 3 amount */ \
  ENTRY(kResLastResortCode3Copy, 1454, kFormNone, 0) /* copy of Last-Resort sub-code 3 amount */ \
  /* count of special CPP contribution methods and elected earnings */ \
  ENTRY(kResCppSpecialMethodCount, 1456, kFormNone, 0) \
  ENTRY(kResLlpWithdrawalCount, 1457, kFormNone, 0) /* count of LLP withdrawal entries of sub-code 24 */ \
  ENTRY(kResOasRepaymentInLine235, 1459, kFormNone, 0) /* smaller of OAS repayment and line 235 */ \
  ENTRY(kResRppOtherFed, 1460, kFormNone, 0) /* other pension plan amount, federal */ \
  ALIAS(kResPensionTransferFed, kResRppOtherFed, kFormNone, 0) /* federal amounts transferred to an RPP */ \
  ENTRY(kQueForm24000Line66, 1461, 24000, 66) /* form 24000 line 66 */ \
  ENTRY(kResEntry1462, 1462, kFormNone, 0) /* form 24000 second carried item addition */ \
  /* count of reconciled statements (fiscal-period kind 1 or 2) */ \
  ENTRY(kResCountReconciledStatements, 1463, kFormNone, 0) \
  /* count of Quebec reconciliation marks (b+640, b+641) */ \
  ENTRY(kResCountQueReconciliationMarks, 1464, kFormNone, 0) \
  ENTRY(kResNclBalance23, 1465, kFormNone, 0) /* net capital loss balance, period C at 2/3 (federal) */ \
  ENTRY(kResQueNclBalance23, 1466, kFormNone, 0) /* net capital loss balance, period C (Quebec) */ \
  ENTRY(kResQueLoggingIncome, 1468, kFormNone, 0) /* Quebec logging income */ \
  ENTRY(kResInterestKind6, 1469, kFormNone, 0) /* interest kind 6 (half taxed federally) */ \
  ENTRY(kResLumpSumCode3Que, 1470, kFormNone, 0) /* lump-sum payment sub-code 3, Quebec */ \
  ENTRY(kResLumpSumCode4Fed, 1471, kFormNone, 0) /* lump-sum payment sub-code 4, federal */ \
  ENTRY(kResInterestKind9, 1472, kFormNone, 0) /* interest kind 9 (half taxed federally) */ \
  ENTRY(kResLumpSumCode5Fed, 1473, kFormNone, 0) /* lump-sum payment sub-code 5, federal */ \
  ENTRY(kResEntry1474, 1474, kFormNone, 0) /* RRSP income component of line 129 */ \
  ALIAS(kResSlipLine129Fed, kResEntry1474, kFormNone, 0) /* slip total of federal line 129 */ \
  ENTRY(kResManitobaAssistancePercent, 1475, kFormNone, 0) /* lowest whole percentage of T5007 box 14 */ \
  ENTRY(kResInterestKind4Fed, 1476, kFormNone, 0) /* interest kind 4, federal */ \
  ENTRY(kResEntry1477, 1477, kFormNone, 0) /* e-filed field 1011 */ \
  ENTRY(kResInterestKind8Fed, 1478, kFormNone, 0) /* interest kind 8, federal only */ \
  ENTRY(kResInsurableEarningsComponent, 1479, kFormNone, 0) /* insurable earnings component (EI) */ \
  ALIAS(kResT4EiInsurableEarnings, kResInsurableEarningsComponent, kFormNone, 0) /* EI insurable earnings total */ \
  ENTRY(kResMealsLodgingClaimTotal, 1480, kFormNone, 0) /* federal TL2 meals and lodging claim total */ \
  ENTRY(kResFamilyIncomeChildCare, 1481, kFormNone, 0) /* family income for child care (g plus line 145) */ \
  /* base of the Quebec abatement under minimum tax (row 102) */ \
  ENTRY(kResMinTaxAbatementBase, 1482, kFormNone, 0) \
  /* federal minimum tax carry-forward closing (worksheet row 129) */ \
  ENTRY(kResMinTaxCarryForwardClosing, 1484, kFormNone, 0) \
  /* Quebec spouse net income before the change entry */ \
  ENTRY(kResQueSpouseNetIncomeBeforeChange, 1485, kFormNone, 0) \
  ENTRY(kResFedInterestKind5, 1486, kFormNone, 0) /* federal interest of kind 5 (partnership interest) */ \
  ENTRY(kResQueSecondInterestTotal, 1487, kFormNone, 0) /* Quebec second-interest total */ \
  /* other pension income component of line 115 */ \
  ENTRY(kResOtherPensionIncomeComponentLine, 1488, kFormNone, 0) \
  ALIAS(kResSlipLine115Fed, kResOtherPensionIncomeComponentLine, kFormNone, 0) /* slip total of federal line 115 (pensions, 65+) */ \
  /* TP-1 line 293 deduction for exempt income (Indian) */ \
  ENTRY(kQueLine293DeductionExemptIncome, 1489, kFormTP1, 293) \
  ALIAS(kResQueLine293, kQueLine293DeductionExemptIncome, kFormNone, 0) /* Quebec line 293 */ \
  ENTRY(kResEntry1490, 1490, kFormNone, 0) /* form 24000 carry-over left (entry 1186 less 1225) */ \
  ENTRY(kQueForm25000Line413, 1491, 25000, 413) /* form 25000 line 413 = entry 806 - 25000 line 412 */ \
  ENTRY(kQueForm25000Line10, 1492, 25000, 10) /* form 25000 line 10 = 25000 line 413 - TP-1 line 425 */ \
  ENTRY(kQueForm25000Line13, 1493, 25000, 13) /* form 25000 line 13 = max(25000 line 12 - 812, 0) */ \
  ENTRY(kQueForm25000Line441, 1494, 25000, 441) /* form 25000 line 441 = max(25000 line 13, 1133) - 647 */ \
  /* Quebec net capital loss balance carried forward, code 17, own rate */ \
  ENTRY(kResQueNclBalanceCode17, 1495, kFormNone, 0) \
  ENTRY(kQueLine413, 1496, kFormTP1, 413) /* TP-1 line 413 */ \
  ENTRY(kResKind2LossLeftAfter, 1497, kFormNone, 0) /* kind 2 loss left after carry-back */ \
  ENTRY(kResMinTaxFederalTax, 1499, kFormNone, 0) /* federal tax when minimum tax applies (row 107) */ \
  ENTRY(kResMinTaxForeignCredit, 1500, kFormNone, 0) /* minimum tax foreign tax credit (row 88) */ \
  ENTRY(kResEntry1501, 1501, kFormNone, 0) /* part of entry 564 */ \
  ENTRY(kResAnnualGainsLimitsEarlierYears, 1502, kFormNone, 0) /* annual gains limits of earlier years */ \
  ALIAS(kResQueHistNetTotal, kResAnnualGainsLimitsEarlierYears, kFormNone, 0) /* Quebec history net gains total */ \
  /* support paid to the spouse (other-deductible support entry) */ \
  ENTRY(kResSupportPaidSpouse, 1503, kFormNone, 0) \
  /* history gains above kind-4 amounts, years 2001-2004 */ \
  ENTRY(kResHistGainAboveKind42001, 1504, kFormNone, 0) \
  /* history gains above kind-4 amounts, years 2001-2004 */ \
  ENTRY(kResHistGainAboveKind42002, 1505, kFormNone, 0) \
  /* history gains above kind-4 amounts, years 2001-2004 */ \
  ENTRY(kResHistGainAboveKind42003, 1506, kFormNone, 0) \
  /* history gains above kind-4 amounts, years 2001-2004 */ \
  ENTRY(kResHistGainAboveKind42004, 1507, kFormNone, 0) \
  ENTRY(kResFedCarryingCharges, 1508, kFormNone, 0) /* federal carrying charges */ \
  /* work income amount used in medical and child care calculations */ \
  ENTRY(kResWorkIncomeAmountMedicalChild, 1509, kFormNone, 0) \
  /* foreign income Add-Deduct.f code 2, Quebec value: a TP-1 line 297 deduction of its own */ \
  ENTRY(kResForeignAdjustment2, 1511, kFormNone, 0) \
  ENTRY(kResMinTaxForeignCreditLimit, 1518, kFormNone, 0) /* minimum tax foreign credit limit (row 87) */ \
  ENTRY(kResMinTaxNetMinimum, 1520, kFormNone, 0) /* net minimum tax (row 91) */ \
  ENTRY(kResMinTaxPayable, 1521, kFormNone, 0) /* row 95, or 0 with status change or Bankruptcy 3 */ \
  ENTRY(kResMinTaxProvMinimum, 1522, kFormNone, 0) /* provincial minimum tax base (row 108) */ \
  ENTRY(kResSchoolTax, 1523, kFormNone, 0) /* school tax entry */ \
  ENTRY(kResMinTaxProvRegularTax, 1524, kFormNone, 0) /* provincial regular tax for minimum tax (row 111) */ \
  ENTRY(kResNonBusIncomeLine433, 1526, kFormT1, 433) /* net foreign non-business income, all blocks */ \
  ENTRY(kResNonBusTaxPaidLine431, 1527, kFormT1, 431) /* non-business income tax paid, all blocks */ \
  ENTRY(kResNonBusTaxPaidSum, 1528, kFormNone, 0) /* running sum of creditable non-business tax */ \
  ENTRY(kResNonBusTaxPaidSum2, 1529, kFormNone, 0) /* running sum of creditable non-business tax, copy */ \
  ENTRY(kResOtherIncomeCode12Que, 1531, kFormNone, 0) /* other income sub-code 12, Quebec */ \
  ENTRY(kResNclLeft23, 1532, kFormNone, 0) /* net capital loss left at 2/3 */ \
  ENTRY(kResNclLeftA, 1533, kFormNone, 0) /* net capital loss left, period A */ \
  /* Manitoba property tax credit net of school tax assistance */ \
  ENTRY(kResManitobaPropertyTaxCreditNet, 1534, kFormNone, 0) \
  ENTRY(kProvForm56000Line6099ChildCount, 1535, 56000, 6099) /* Manitoba child count (form 56000 line 6099) */ \
  ENTRY(kResEntry1536, 1536, kFormNone, 0) /* other income component of line 130 */ \
  ENTRY(kResOtherIncomeCode13Fed, 1537, kFormNone, 0) /* other income sub-code 13, federal */ \
  ENTRY(kProvForm56000Line6097ManitobaFamilyCount, 1538, 56000, 6097) /* Manitoba family count */ \
  ENTRY(kResEarnedIncomeComponent1539, 1539, kFormNone, 0) /* earned income component */ \
  ENTRY(kResComponentQueChildCareLine1540, 1540, kFormNone, 0) /* component of Quebec child care line 16 */ \
  ENTRY(kResOtherIncomeCode14Fed, 1541, kFormNone, 0) /* other income sub-codes 14 and 27, federal */ \
  ENTRY(kLine424TaxSplitIncome, 1542, kFormT1, 424) /* tax on split income */ \
  ENTRY(kResOtherIncomeCode14Que, 1543, kFormNone, 0) /* other income sub-code 14, Quebec */ \
  ENTRY(kResProvLine6054Total, 1544, kFormNone, 0) /* provincial line 6054 amount (sum of 1672, 1549, 1326) */ \
  /* federal limited partnership losses claimed */ \
  ENTRY(kResFedLimitedPartnershipLossesClaimed, 1545, kFormNone, 0) \
  /* Quebec limited partnership losses claimed */ \
  ENTRY(kResQueLimitedPartnershipLossesClaimed, 1546, kFormNone, 0) \
  ENTRY(kResOldAgeSecurityComputed, 1547, kFormNone, 0) /* old age security computed from the age */ \
  ENTRY(kResOtherIncomeCode15Fed, 1548, kFormNone, 0) /* other income sub-code 15, federal */ \
  /* foreign pension income exempt by treaty: a line 256 deduction (provincial line 6054) and a cut of \
     eligible pension income */ \
  ENTRY(kResPensionIncomeCutA, 1549, kFormNone, 0) \
  /* treaty-exempt foreign pension amounts */ \
  ALIAS(kResPensionTreatyDeduction, kResPensionIncomeCutA, kFormNone, 0) \
  /* farming net income of partnership slips (group 9) */ \
  ENTRY(kResFarmingNetIncomePartnershipSlips, 1550, kFormNone, 0) \
  /* Quebec child care expenses, form 23000 line 39 */ \
  ENTRY(kQueForm23000Line39ChildCareExpenses, 1551, 23000, 39) \
  /* Quebec investment fees codes 1 and 4 from partnership slips */ \
  ENTRY(kResQueInvestFeesCodes1, 1552, kFormNone, 0) \
  ENTRY(kResQueExpenseTotalStatements, 1554, kFormNone, 0) /* Quebec expense total of statements (share) */ \
  ENTRY(kResIndianExemptIncomeCode24, 1555, kFormNone, 0) /* Indian exempt income code 24 */ \
  /* Quebec child care credit, form 23000 line 94 */ \
  ENTRY(kQueForm23000Line94ChildCareCredit, 1556, 23000, 94) \
  ENTRY(kQueForm22000Line30Total, 1557, 22000, 30) /* form 22000 line 30 total of lines 20 to 28 */ \
  ENTRY(kResOtherIncomeCode16Fed, 1558, kFormNone, 0) /* other income sub-code 16, federal */ \
  ENTRY(kResEntry1559, 1559, kFormNone, 0) /* repaid amount codes 17 to 25 */ \
  ENTRY(kResSeniorPropertyTaxGrant, 1560, kFormNone, 0) /* senior's property tax grant */ \
  ENTRY(kResOtherIncomeCode16Que, 1561, kFormNone, 0) /* other income sub-code 16, Quebec */ \
  /* other employment income component (line 104) */ \
  ENTRY(kResOtherEmploymentIncomeComponent1562, 1562, kFormNone, 0) \
  ENTRY(kResManitobaSchoolTaxShare, 1563, kFormNone, 0) /* set to 100 by ResetReturnLines */ \
  /* quarter of stock-option benefit of gifted shares (mark 4) */ \
  ENTRY(kResOptionGiftQuarterFed, 1564, kFormNone, 0) \
  /* quarter of stock-option benefit of gifted shares (mark 4) */ \
  ENTRY(kResOptionGiftQuarterQue, 1565, kFormNone, 0) \
  /* Quebec net capital loss balance carried forward, codes 2 to 4 */ \
  ENTRY(kResQueNclBalanceCodes2To4, 1566, kFormNone, 0) \
  ENTRY(kResNclLeft2000, 1568, kFormNone, 0) /* net capital loss left at 2000 rate */ \
  ENTRY(kResOtherIncomeCode18Fed, 1570, kFormNone, 0) /* other income sub-codes 18 and 47, federal */ \
  ENTRY(kResOtherIncomeCode18Que, 1571, kFormNone, 0) /* other income sub-code 18, Quebec */ \
  /* Quebec net capital loss left, codes 5 and 6, own rate */ \
  ENTRY(kResQueNclLeftCodes5And6, 1572, kFormNone, 0) \
  ENTRY(kResOtherIncomeCode18Rrsp, 1573, kFormNone, 0) /* second copy of federal other income sub-code 18 */ \
  ENTRY(kResOtherIncomeCode19Fed, 1574, kFormNone, 0) /* other income sub-codes 19 and 35, federal */ \
  ENTRY(kResOtherIncomeCode23Fed, 1576, kFormNone, 0) /* other income sub-code 23, federal */ \
  /* Quebec net capital loss balance carried forward, code 1 */ \
  ENTRY(kResQueNclBalanceCode1, 1577, kFormNone, 0) \
  ENTRY(kResOtherIncomeCode27Fed, 1579, kFormNone, 0) /* other income sub-code 27, federal */ \
  ENTRY(kResOtherIncomeCode29Que, 1580, kFormNone, 0) /* other income sub-code 29 and lump sums, Quebec */ \
  ENTRY(kResOtherIncomeCode35Que, 1581, kFormNone, 0) /* other income sub-code 35, Quebec */ \
  ENTRY(kResOtherIncomeCode37Que, 1582, kFormNone, 0) /* other income sub-code 37, Quebec */ \
  ENTRY(kResUnionDuesSecondAmount, 1583, kFormNone, 0) /* union dues second amount (companion code 2) */ \
  ENTRY(kResOtherIncomeCode46Que, 1584, kFormNone, 0) /* other income sub-code 46, Quebec */ \
  ENTRY(kResOtherIncomeCode47Que, 1585, kFormNone, 0) /* other income sub-code 47, Quebec */ \
  ENTRY(kResOtherIncomeCode5Fed, 1586, kFormNone, 0) /* other income sub-code 5, federal */ \
  ENTRY(kResOtherIncomeCode5Que, 1587, kFormNone, 0) /* other income sub-code 5, Quebec */ \
  ENTRY(kResBusinessStatementsTotalType1588, 1588, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResRepaidAmountCode27, 1589, kFormNone, 0) /* repaid amount code 27 */ \
  ENTRY(kForm19000Line6810, 1590, 19000, 6810) /* form 19000 line 6810 amount */ \
  ENTRY(kResE5DeductionsLossYear, 1591, kFormNone, 0) /* E5 deductions part of loss of year */ \
  ENTRY(kResEntry1592, 1592, kFormNone, 0) /* set to 0 */ \
  /* provincial tuition transfer limit (Prov-Tr-Limit) */ \
  ENTRY(kResProvTuitionTransferLimit, 1593, kFormNone, 0) \
  /* provincial tuition available for transfer to spouse or parent */ \
  ENTRY(kResProvTuitionAvailableTransferSpouse, 1594, kFormNone, 0) \
  ENTRY(kResOtherIncomeCode6Que, 1595, kFormNone, 0) /* other income sub-code 6, Quebec */ \
  ENTRY(kResBaseProvCredits, 1596, kFormNone, 0) /* base provincial credits (sum of lines 5804 to 5850) */ \
  ENTRY(kResFedTuitionReceivedTransfer, 1597, kFormNone, 0) /* federal tuition received by transfer entry */ \
  /* provincial tuition received by transfer entry */ \
  ENTRY(kResProvTuitionReceivedTransfer, 1598, kFormNone, 0) \
  /* provincial amount transferred from the spouse (provincial line 5864) */ \
  ENTRY(kResProvSpouseTransfer, 1599, kFormNone, 0) \
  /* provincial tuition and education claimed (provincial line 5856) */ \
  ENTRY(kResProvTuitionEducationClaimed, 1600, kFormNone, 0) \
  /* provincial tuition carried forward to next year */ \
  ENTRY(kResProvTuitionCarriedForwardNext, 1601, kFormNone, 0) \
  ENTRY(kResEntry1602, 1602, kFormNone, 0) /* tuition part: line 5909 when amount transferred positive */ \
  ENTRY(kResOntarioNetProvTax, 1603, kFormNone, 0) /* Ontario net provincial tax (per-province result) */ \
  /* half of QPP contributions payable (deductible part) */ \
  ENTRY(kResHalfQppContributionsPayable, 1604, kFormNone, 0) \
  ENTRY(kResLossCarryBackKind5, 1605, kFormNone, 0) /* loss carry-back kind 5 rest */ \
  ENTRY(kResManitobaTaxAfterForeignTax, 1606, kFormNone, 0) /* Manitoba tax after foreign tax credit */ \
  ENTRY(kResEmploymentOtherSlipAmount1607, 1607, kFormNone, 0) /* employment or other slip amount */ \
  ALIAS(kResOtherIncomeCode23Que, kResEmploymentOtherSlipAmount1607, kFormNone, 0) /* sub-code 23, Quebec: RL-1 box O */ \
  ENTRY(kResTeacherCredit, 1608, kFormNone, 0) /* teacher credit entry (Teacher) */ \
  ENTRY(kResOtherNonTaxableBenefits, 1609, kFormNone, 0) /* other non-taxable benefits and Other-Help */ \
  ENTRY(kResMostRefundApplySpouseBalance, 1610, kFormNone, 0) /* most of refund to apply to spouse balance */ \
  ENTRY(kResPeiTax, 1611, kFormNone, 0) /* Prince Edward Island tax */ \
  /* provincial tuition transferred from dependants */ \
  ENTRY(kResProvTuitionTransferredDependants, 1612, kFormNone, 0) \
  /* Quebec resident's slip and T4 income from outside Quebec */ \
  ENTRY(kResOutsideQuebecSlipIncome, 1613, kFormNone, 0) \
  ENTRY(kResOverseasDeductionQueTotal, 1615, kFormNone, 0) /* Quebec overseas deduction total */ \
  ENTRY(kResOverseasNetIncomeAdj, 1616, kFormNone, 0) /* T626 net income adjustment, sum over blocks */ \
  ENTRY(kResT4FCompanionCodes34, 1617, kFormNone, 0) /* T4F companion codes 3 and 4 amounts */ \
  /* CPP plus QPP contributions total */ \
  ALIAS(kResT4CppQppContributions, kResT4FCompanionCodes34, kFormNone, 0) \
  /* limited partner's carrying charges above income */ \
  ENTRY(kResLimitedPartnerCarryingChargesAbove, 1618, kFormNone, 0) \
  /* P4 of the minimum tax (row 10): a limited partner's carrying charges above the slip's income */ \
  ALIAS(kResMinTaxPartnershipP4, kResLimitedPartnerCarryingChargesAbove, kFormNone, 0) \
  ENTRY(kResT4FCompanionCode1Amounts, 1619, kFormNone, 0) /* T4F companion code 1 amounts */ \
  ALIAS(kResT4EiPremiums, kResT4FCompanionCode1Amounts, kFormNone, 0) /* EI premiums total */ \
  ENTRY(kResOtherIncome19, 1622, kFormNone, 0) /* other income part of entry 19 */ \
  ENTRY(kResPensionTransfer1, 1624, kFormNone, 0) /* foreign pension transfers code 1 */ \
  ENTRY(kResPensionTransfer2, 1625, kFormNone, 0) /* foreign pension transfers code 2 */ \
  ENTRY(kResPensionTransferQue, 1627, kFormNone, 0) /* Quebec amounts transferred to an RPP */ \
  ENTRY(kResPensionTransferTotal, 1628, kFormNone, 0) /* foreign pension transfers, second values */ \
  ENTRY(kResQcMealsLodgingClaimTotal, 1631, kFormNone, 0) /* Quebec meals and lodging claim total */ \
  /* federal child care expenses claimed (form 19000 line 6795) */ \
  ENTRY(kForm19000Line6795ChildCareExpenses, 1633, 19000, 6795) \
  /* page A66 deduction; part of TP-1 line 250 and 22000 line 41 */ \
  ENTRY(kQueForm22000Line41PageA66Deduction, 1635, 22000, 41) \
  /* Quebec-taxed slip income of a person not resident in Quebec */ \
  ENTRY(kResQuebecIncomeOfNonResident, 1636, kFormNone, 0) \
  ENTRY(kResQuebecPropertyGain, 1637, kFormNone, 0) /* federal gain of Quebec-located dispositions */ \
  /* Quebec employment income from slips (RL-1/T4) */ \
  ENTRY(kResQuebecSlipEmploymentIncome, 1638, kFormNone, 0) \
  ENTRY(kResQueHistExempt2000, 1639, kFormNone, 0) /* Quebec exemptions claimed 2000 */ \
  ENTRY(kResRepaidAmountCode291640, 1640, kFormNone, 0) /* repaid amount code 29 (same amount as 476) */ \
  ALIAS(kResSlipEiRepaid, kResRepaidAmountCode291640, kFormNone, 0) /* EI benefits repaid from slips */ \
  /* the repaid amounts of line 232 that e-file code 5479 carries (minimum tax) */ \
  ALIAS(kResMinTaxRepaidLine232, kResRepaidAmountCode291640, kFormNone, 0) \
  /* Quebec 2000 exemptions rate-adjusted by Year2000Rate */ \
  ENTRY(kResQueHistExempt2000Adj, 1641, kFormNone, 0) \
  ENTRY(kResTaxableIncome, 1642, kFormNone, 0) /* taxable income (several-jurisdictions computation) */ \
  /* denominator of Quebec minimum tax proration ratio */ \
  ALIAS(kResQueMinTaxRatioDen, kResTaxableIncome, kFormNone, 0) \
  ENTRY(kResQueHistExempt2000Rest, 1643, kFormNone, 0) /* Quebec 2000 exemptions less column 3 */ \
  ENTRY(kResRepaidAmountCode3, 1644, kFormNone, 0) /* repaid amount code 3 */ \
  ENTRY(kResRepaidAmountCode6, 1645, kFormNone, 0) /* repaid amount code 6 */ \
  ENTRY(kResRepaidAmountCode5, 1646, kFormNone, 0) /* repaid amount code 5 */ \
  ENTRY(kResQueHistExempt8587, 1647, kFormNone, 0) /* Quebec exemptions claimed 1985-1987 */ \
  ENTRY(kResTaxableIncomeAttributableQue, 1648, kFormNone, 0) /* taxable income attributable to Quebec */ \
  /* numerator of Quebec minimum tax proration ratio */ \
  ALIAS(kResQueMinTaxRatioNum, kResTaxableIncomeAttributableQue, kFormNone, 0) \
  ENTRY(kResRepaidAmountCode7, 1649, kFormNone, 0) /* repaid amount code 7 */ \
  /* claimant choice: provincial low-income tax reductions */ \
  ENTRY(kResProvLowIncomeClaimChoice, 1650, kFormNone, 0) \
  /* reduced income (less provincial line 6054) */ \
  ENTRY(kProvForm52000Line6005ReducedIncome, 1651, 52000, 6005) \
  ENTRY(kResEntry1652, 1652, kFormNone, 0) /* part of form 26000 line 45 */ \
  /* earned income component (also in line 229 sum) */ \
  ENTRY(kResEarnedIncomeComponent1653, 1653, kFormNone, 0) \
  ENTRY(kResSupportReceivedSecondAmountTotal, 1654, kFormNone, 0) /* support received, second amount total */ \
  /* Quebec tax left by the several-jurisdictions routine */ \
  ENTRY(kResQueTaxSeveralJurisdictions, 1655, kFormNone, 0) \
  /* Quebec regular tax compared (BT), first choice: the several-jurisdictions Quebec tax */ \
  ALIAS(kResQueMinTaxRegTaxA, kResQueTaxSeveralJurisdictions, kFormNone, 0) \
  ENTRY(kResFedPartnershipRentalAmount, 1656, kFormNone, 0) /* federal partnership rental amount (G7 + K6) */ \
  /* R3 of the minimum tax (row 6): the rental income before the allowance and the carrying charges, */ \
  /* of the rental statements, the partnership slips and the foreign rental entries */ \
  ALIAS(kResMinTaxRentalR3, kResFedPartnershipRentalAmount, kFormNone, 0) \
  /* foreign rental income plus carrying charges */ \
  ALIAS(kResRentalIncomeWithCharges, kResFedPartnershipRentalAmount, kFormNone, 0) \
  ENTRY(kQueForm24000Line40, 1657, 24000, 40) /* form 24000 line 40 */ \
  ENTRY(kResQueHistExempt8587Adj, 1658, kFormNone, 0) /* Quebec 1985-1987 exemptions rate-adjusted */ \
  ENTRY(kResInvestTaxCreditRest, 1659, kFormNone, 0) /* investment tax credit rest */ \
  /* pension amount for TP-1 line 148 (negative part to entry 302) */ \
  ENTRY(kResPensionAmountTp1Line, 1660, kFormNone, 0) \
  ENTRY(kResQueHistExempt8889, 1661, kFormNone, 0) /* Quebec exemptions claimed 1988-1989 */ \
  ENTRY(kResRrspDeductionLimit, 1662, kFormNone, 0) /* RRSP deduction limit (L0) */ \
  ENTRY(kResSupportReceivedCode8Second, 1663, kFormNone, 0) /* support received code 8, second amount */ \
  ENTRY(kResBusinessStatementsTotalType1664, 1664, kFormNone, 0) /* business statements total by type */ \
  /* count of statements with fiscal-period kind 2 (page S74) */ \
  ENTRY(kResCountStatementsFiscalPeriodKind, 1665, kFormNone, 0) \
  ENTRY(kResBusinessStatementsTotalType1666, 1666, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResBusinessStatementsTotalType1667, 1667, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResBusinessStatementsTotalType1668, 1668, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResBusinessStatementsTotalType1669, 1669, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResMark94PageQ02Zero, 1670, kFormNone, 0) /* mark 94 on page Q02 when not zero */ \
  /* months of pension receipt total (capped at 12) */ \
  ENTRY(kResMonthsPensionReceiptTotal, 1671, kFormNone, 0) \
  /* foreign income deducted at line 256 (provincial line 6054; form 15000 line 788) */ \
  ENTRY(kResForeignIncomeDeductionA, 1672, 15000, 788) \
  /* treaty-exempt foreign capital gains (kind 5) */ \
  ALIAS(kResForeignCapGainTreaty, kResForeignIncomeDeductionA, kFormNone, 0) \
  ENTRY(kResQueHistExempt8889Adj, 1673, kFormNone, 0) /* Quebec 1988-1989 exemptions rate-adjusted */ \
  /* capital gains deduction of an earlier period */ \
  ENTRY(kResCapGainsDeductionEarlierPeriod1674, 1674, kFormNone, 0) \
  ENTRY(kResD2EarlierDeductionsCurrentRate, 1675, kFormNone, 0) /* d2: earlier deductions at current rate */ \
  ENTRY(kResQueHistExempt8889Col4, 1676, kFormNone, 0) /* Quebec 1988-1989 exemptions, column 4 */ \
  ENTRY(kResBusinessStatementsTotalType1677, 1677, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResQueHistExempt8889Rest, 1678, kFormNone, 0) /* Quebec 1988-1989 exemptions less adjusted amount */ \
  /* employment earnings subtracted for Quebec pensionable earnings */ \
  ENTRY(kResEmploymentEarningsSubtractedQuePensionable, 1679, kFormNone, 0) \
  ENTRY(kResQueResourceIncomeInclusions, 1680, kFormNone, 0) /* Quebec resource income inclusions */ \
  /* federal partnership carrying charges code 3 */ \
  ENTRY(kResFedPartnershipCarryingChargesCode1681, 1681, kFormNone, 0) \
  /* R1 of the minimum tax (row 5): the allowance and carrying charges claimed on rental property, */ \
  /* of the rental statements, the partnership slips and the foreign rental entries */ \
  ALIAS(kResMinTaxRentalR1, kResFedPartnershipCarryingChargesCode1681, kFormNone, 0) \
  /* carrying charges of foreign rental entries */ \
  ALIAS(kResRentalCarryingCharges, kResFedPartnershipCarryingChargesCode1681, kFormNone, 0) \
  ENTRY(kResEntry1682, 1682, kFormNone, 0) /* form 24000 first carried item available */ \
  ENTRY(kResEntry1683, 1683, kFormNone, 0) /* form 24000 first carried item available (copy) */ \
  ENTRY(kResEntry1684, 1684, kFormNone, 0) /* form 24000 second carried item available */ \
  ENTRY(kResQueHistExempt9099, 1685, kFormNone, 0) /* Quebec exemptions claimed 1990-1999 */ \
  ENTRY(kForm15000Line17MinTax, 1686, 15000, 17) /* minimum tax form 15000 line 17 */ \
  ENTRY(kLine245, 1687, kFormT1, 245) /* T1 line 245 amount */ \
  ENTRY(kQueForm24000Line36, 1688, 24000, 36) /* form 24000 line 36: recovery of prior investment expenses */ \
  ENTRY(kLine246, 1689, kFormT1, 246) /* T1 line 246 amount */ \
  ENTRY(kResEntry1690, 1690, kFormNone, 0) /* form 24000 second item limit */ \
  ENTRY(kQueForm24000Line72, 1691, 24000, 72) /* form 24000 line 72 */ \
  ENTRY(kResQueHistExempt9099Adj, 1692, kFormNone, 0) /* Quebec 1990-1999 exemptions rate-adjusted */ \
  ENTRY(kResQueHistExempt9099Col3, 1693, kFormNone, 0) /* Quebec 1990-1999 exemptions, column 3 */ \
  ENTRY(kResQueHistExempt9099Rest, 1694, kFormNone, 0) /* Quebec 1990-1999 exemptions less column 3 */ \
  ENTRY(kLine240, 1695, kFormT1, 240) /* T1 line 240 amount */ \
  /* federal partnership capital cost allowance and carrying charges code 5 */ \
  ENTRY(kResFedPartnershipCapCostAllowance, 1698, kFormNone, 0) \
  /* P1 of the minimum tax (row 2): the slips' allowance (codes 2 and 5) and carrying charges */ \
  /* (code 5) of film property */ \
  ALIAS(kResMinTaxPartnershipP1, kResFedPartnershipCapCostAllowance, kFormNone, 0) \
  ENTRY(kResQueLine297Offset, 1700, kFormNone, 0) /* amount offsetting TP-1 line 297 */ \
  ENTRY(kResEmploymentOtherSlipAmount1701, 1701, kFormNone, 0) /* employment or other slip amount */ \
  ALIAS(kResOtherIncomeCode15Que, kResEmploymentOtherSlipAmount1701, kFormNone, 0) /* sub-code 15, Quebec: RL-1 box O */ \
  ENTRY(kResNextYearRrspDeductionLimit, 1702, kFormNone, 0) /* next year's RRSP deduction limit */ \
  ENTRY(kResQueMinTaxCap150, 1703, kFormNone, 0) /* ceiling of Quebec minimum tax line 150 */ \
  ENTRY(kResCgAglPastB, 1704, kFormNone, 0) /* past annual gains limit B */ \
  ALIAS(kResFedHistNet9293, kResCgAglPastB, kFormNone, 0) /* federal history net gains 1992-1993 (period row 21) */ \
  ENTRY(kResQueMinTaxCap151, 1705, kFormNone, 0) /* ceiling of Quebec minimum tax line 151 */ \
  ENTRY(kResSupportReceivedCode9Second, 1706, kFormNone, 0) /* support received code 9, second amount */ \
  ENTRY(kResQueMinTaxCap153, 1707, kFormNone, 0) /* ceiling of Quebec minimum tax line 153 */ \
  ENTRY(kResTaxableScholarships, 1708, kFormNone, 0) /* taxable scholarships */ \
  /* federal moving expenses not deducted (carried) */ \
  ENTRY(kResFedMovingExpensesDeducted, 1711, kFormNone, 0) \
  ENTRY(kResQueMovingExpensesDeducted, 1712, kFormNone, 0) /* Quebec moving expenses not deducted (carried) */ \
  ENTRY(kResCgAglPastA, 1713, kFormNone, 0) /* past annual gains limit A (lifetime history) */ \
  ALIAS(kResFedHistNet8591, kResCgAglPastA, kFormNone, 0) /* federal history net gains 1985-1991 (period row 20) */ \
  ENTRY(kResEntry1714, 1714, kFormNone, 0) /* TP-1 lines 101 + 105 + 107 */ \
  ENTRY(kResAlbertaSavingsCredit, 1716, kFormNone, 0) /* Alberta savings credit used (added to T1 line 479) */ \
  /* RRSP contribution receipts, spousal plan, first period */ \
  ENTRY(kResRrspSlipContribSpouseA, 1718, kFormNone, 0) \
  ALIAS(kResFundRrsp2Code1, kResRrspSlipContribSpouseA, kFormNone, 0) /* fund acquisitions RRSP-FTQ 2, sub-code 1 */ \
  /* RRSP contribution receipts, spousal plan, second period */ \
  ENTRY(kResRrspSlipContribSpouseB, 1719, kFormNone, 0) \
  ALIAS(kResFundRrsp2Code2, kResRrspSlipContribSpouseB, kFormNone, 0) /* fund acquisitions RRSP-FTQ 2, sub-code 2 */ \
  ENTRY(kResQueHistExempt2001, 1720, kFormNone, 0) /* Quebec exemptions claimed, years 2001 to 2004 */ \
  ENTRY(kResQueHistExempt2002, 1721, kFormNone, 0) /* Quebec exemptions claimed, years 2001 to 2004 */ \
  ENTRY(kResQueHistExempt2003, 1722, kFormNone, 0) /* Quebec exemptions claimed, years 2001 to 2004 */ \
  ENTRY(kResQueHistExempt2004, 1723, kFormNone, 0) /* Quebec exemptions claimed, years 2001 to 2004 */ \
  /* other person's TP-1 line 455 (form 23000 line 96) */ \
  ENTRY(kQueForm23000Line96OtherPerson, 1724, 23000, 96) \
  /* medical expense that counts for both returns (Quebec drug insurance premium, form 31000 line 98) */ \
  ENTRY(kResDrugInsurancePremium, 1726, 31000, 98) \
  /* the drug insurance amount of the residency pages (line 98 when covered to the year's end) */ \
  ALIAS(kResQueDrugInsuranceResidency, kResDrugInsurancePremium, kFormNone, 0) \
  ENTRY(kResPageA66AmountPreviousCall, 1727, kFormNone, 0) /* page-A66 amount kept from the previous call */ \
  /* first claim transfer entry (not-computed marker when claimed by the person) */ \
  ENTRY(kResClaimTransferFirst, 1731, kFormNone, 0) \
  ENTRY(kResClaimTransferSecond, 1732, kFormNone, 0) /* second claim transfer entry */ \
  ENTRY(kResBusinessStatementsTotalType1737, 1737, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResCgDedPastA, 1738, kFormNone, 0) /* past capital gains deduction A for the cumulative limit */ \
  /* statements total; also reduces cumulative gains limit */ \
  ENTRY(kResStatementsTotalReducesCumulativeGains, 1739, kFormNone, 0) \
  ENTRY(kResLossCarryBackKind1, 1744, kFormNone, 0) /* loss carry-back kind 1 rest */ \
  ENTRY(kResKind1LossLeftAfter, 1745, kFormNone, 0) /* kind 1 (restricted farm) loss left after carry-back */ \
  /* employment income counted in earned income */ \
  ENTRY(kResEmploymentIncomeCountedEarnedIncome, 1746, kFormNone, 0) \
  ENTRY(kResPovertyVowAmount, 1747, kFormNone, 0) /* amount of the vow of perpetual poverty (Poverty-OV) */ \
  /* earned income part A (employment income counted in full) */ \
  ENTRY(kResEarnedIncomePartA, 1749, kFormNone, 0) \
  ENTRY(kResMarkCppContributionMethod12, 1751, kFormNone, 0) /* mark: CPP contribution method 12 */ \
  ENTRY(kResIndianExemptIncomeCode19, 1752, kFormNone, 0) /* Indian exempt income code 19 */ \
  ENTRY(kResQueMinTaxSrc113, 1755, kFormNone, 0) /* Quebec minimum tax line 113 source */ \
  ENTRY(kResSlipsOldAgeSecurity, 1756, kFormNone, 0) /* old age security of the slips */ \
  ALIAS(kResSlipOasPension, kResSlipsOldAgeSecurity, kFormNone, 0) /* net OAS pension from slips */ \
  ENTRY(kResNetFedSupplements, 1757, kFormNone, 0) /* net federal supplements (line 146 base) */ \
  ALIAS(kResSlipOasSupplement, kResNetFedSupplements, kFormNone, 0) /* OAS supplements from slips */ \
  ENTRY(kResBusinessStatementsTotalType1758, 1758, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kResBusinessStatementsTotalType1759, 1759, kFormNone, 0) /* business statements total by type */ \
  ENTRY(kLine262, 1761, kFormT1, 262) /* T1 line 262 amount */ \
  ENTRY(kResInvestTaxCreditFigureStored, 1762, kFormNone, 0) /* investment tax credit figure stored */ \
  ENTRY(kResCountChildrenDisability, 1763, kFormNone, 0) /* count of children with disability (child care) */ \
  /* child care expenses, children with disability */ \
  ENTRY(kResChildCareExpensesChildrenDisability, 1764, kFormNone, 0) \
  ENTRY(kResQueMinTaxSrc117A, 1765, kFormNone, 0) /* further term of Quebec minimum tax line 117 */ \
  ENTRY(kResQueMinTaxSrc117B, 1766, kFormNone, 0) /* further term of Quebec minimum tax line 117 */ \
  ENTRY(kResQueMinTaxSrc127A, 1769, kFormNone, 0) /* term of Quebec minimum tax sum S (line 127) */ \
  ENTRY(kResIndianExemptIncomeCode18, 1770, kFormNone, 0) /* Indian exempt income code 18 */ \
  ENTRY(kResQueFamilyAmount, 1771, kFormNone, 0) /* family amount shown on page N53 */ \
  ENTRY(kResQueMinTaxSrc127B, 1772, kFormNone, 0) /* term of sum S, resource deductions */ \
  /* employment expenses deduction amount (also in T1 line 229) */ \
  ENTRY(kResEmploymentExpensesDeductionAmount, 1773, kFormNone, 0) \
  ENTRY(kResRebateAmountCalcRebateRemainder, 1774, kFormNone, 0) /* rebate amount A of CalcRebateRemainder */ \
  ENTRY(kResReducedCopyrightAmount, 1778, kFormNone, 0) /* reduced copyright amount */ \
  ENTRY(kResCgPriorB, 1780, kFormNone, 0) /* prior capital gains deduction B (history) */ \
  ENTRY(kResRrspTransfer, 1781, kFormNone, 0) /* amounts transferred into an RRSP */ \
  ALIAS(kResSlipLine208Fed, kResRrspTransfer, kFormNone, 0) /* slip total of federal line 208, with RCA sub-code 3 */ \
  ENTRY(kResInvestTaxCreditFigureStored1782, 1782, kFormNone, 0) /* investment tax credit figure stored */ \
  ENTRY(kResQueLoggingTax, 1783, kFormNone, 0) /* Quebec logging tax (capped at entry 1468) */ \
  ENTRY(kResQueMinTaxSrc144, 1785, kFormNone, 0) /* Quebec minimum tax line 160 term */ \
  ENTRY(kResQueMinTaxSrc158, 1788, kFormNone, 0) /* Quebec minimum tax line 159 term (halved) */ \
  ENTRY(kResQueMinTaxSrc161, 1789, kFormNone, 0) /* Quebec minimum tax line 161 source */ \
  ENTRY(kResQueMinTaxSrc162A, 1790, kFormNone, 0) /* Quebec minimum tax line 162 term */ \
  ENTRY(kResCountHomeTaxAssistanceItems, 1791, kFormNone, 0) /* count of home tax assistance items */ \
  ENTRY(kResQueMinTaxSrc162B, 1792, kFormNone, 0) /* Quebec minimum tax line 162 term */ \
  ENTRY(kResRrspUnusedWithdrawn, 1793, kFormNone, 0) /* unused RRSP contributions withdrawn */ \
  ENTRY(kResQueMinTaxSrc162C, 1794, kFormNone, 0) /* Quebec minimum tax line 162 term */ \
  ENTRY(kResRrspUnusedWithdrawnSpouse, 1795, kFormNone, 0) /* unused spousal RRSP contributions withdrawn */ \
  ENTRY(kResEntry1796, 1796, kFormNone, 0) /* part of form 26000 line 33 */ \
  ENTRY(kResHbpWithdrawalFieldRead, 1797, kFormNone, 0) /* HBP Withdrawal field as read */ \
  ENTRY(kResQueMinTaxSrc162D, 1798, kFormNone, 0) /* Quebec minimum tax line 162 term */ \
  ENTRY(kResIndianExemptIncomeCode2, 1799, kFormNone, 0) /* Indian exempt income code 2 (and code 23) */ \
  ENTRY(kResIndianExemptIncomeCode6, 1800, kFormNone, 0) /* Indian exempt income code 6 */ \
  ENTRY(kResIndianExemptIncomeCode3, 1801, kFormNone, 0) /* Indian exempt income code 3 */ \
  /* component of Quebec child care line 40 (both persons) */ \
  ENTRY(kResComponentQueChildCareLine1802, 1802, kFormNone, 0) \
  ENTRY(kResOtherDeductionsComponent1803, 1803, kFormNone, 0) /* other deductions component (line 232) */ \
  ALIAS(kResSlipLine232Fed, kResOtherDeductionsComponent1803, kFormNone, 0) /* slip total of federal line 232 */ \
  ENTRY(kResItcFigure1805, 1805, kFormNone, 0) /* investment tax credit figure stored */ \
  /* Quebec logging tax carried forward (LogTaxCF.p) */ \
  ENTRY(kResQueLoggingTaxCarriedForward, 1808, kFormNone, 0) \
  ENTRY(kResIndianExemptIncomeCode7, 1810, kFormNone, 0) /* Indian exempt income code 7 (professional) */ \
  ENTRY(kResIndianExemptIncomeCode8, 1811, kFormNone, 0) /* Indian exempt income code 8 (commission) */ \
  ENTRY(kResIndianExemptIncomeCode9, 1812, kFormNone, 0) /* Indian exempt income code 9 (farming) */ \
  ENTRY(kResTaxableGrants, 1814, kFormNone, 0) /* taxable grants (Grants less exempt) */ \
  ENTRY(kResQueMedicalTotal1815, 1815, kFormNone, 0) /* Quebec medical total */ \
  /* exempt self-employment income total (1812+1811+1810+1021+974) */ \
  ENTRY(kResExemptSelfEmploymentIncomeTotal, 1816, kFormNone, 0) \
  ENTRY(kResQueInterestInvestIncome, 1820, kFormNone, 0) /* Quebec interest and investment income */ \
  /* Quebec minimum tax line 85 (Amount.cgs of kind-25 disposition) */ \
  ENTRY(kResQueMinTaxSrc85, 1821, kFormNone, 0) \
  ENTRY(kResItcFigure1822, 1822, kFormNone, 0) /* investment tax credit figure stored */ \
  ENTRY(kResQueTaxAdjPresent, 1826, kFormNone, 0) /* flag: TaxAdjOVQ code 2 counts on TP-772 line 3 */ \
  /* TP-772 line 10, Quebec tax available for foreign credits */ \
  ENTRY(kResQueTaxForForeignCredit, 1827, kFormNone, 0) \
  ENTRY(kLine220SupportPaymentsDeducted, 1828, kFormT1, 220) /* support payments deducted */ \
  ENTRY(kQueLine225SupportPaymentsDeductible, 1829, kFormTP1, 225) /* Quebec support payments deductible */ \
  ENTRY(kResQueTp772Base2, 1830, kFormNone, 0) /* amount of which 25% is TP-772 line 2 */ \
  /* form 22000 line 18 family income above threshold */ \
  ENTRY(kQueForm22000Line18FamilyIncomeAbove, 1831, 22000, 18) \
  /* Quebec reduction of non-business income (TP-772 line 27) */ \
  ENTRY(kResQueTp772Reduction1, 1832, kFormNone, 0) \
  /* PositiveDiff(692, 1833) non-zero with entry 56 zero: note 1034 */ \
  ENTRY(kResEntry1833, 1833, kFormNone, 0) \
  ENTRY(kResCgLifetimeRemaining, 1834, kFormNone, 0) /* lifetime capital gains deduction room remaining */ \
  /* the federal annual gains limit of the year (form T657), kept for the next-year history */ \
  ENTRY(kResCgAnnualGainsLimit, 2271, kFormNone, 0) \
  ENTRY(kResRppQueAddition, 1835, kFormNone, 0) /* Quebec pension plan addition */ \
  ENTRY(kResLifetimeLimitLeftAfterYear, 1836, kFormNone, 0) /* lifetime limit left after this year */ \
  ENTRY(kResEntry1837, 1837, kFormNone, 0) /* other income component of line 130 */ \
  ENTRY(kResIndianExemptIncomeCode12, 1838, kFormNone, 0) /* Indian exempt income code 12 (rental) */ \
  /* other Quebec employment deduction gathered for TP-1 line 207 */ \
  ENTRY(kResOtherQueEmploymentDeductionGathered, 1839, kFormNone, 0) \
  ENTRY(kResManitobaEquityTaxCredit, 1840, kFormNone, 0) /* Manitoba equity tax credit entry */ \
  ENTRY(kResProvInvestorCreditUsed, 1841, kFormNone, 0) /* provincial investor credit used in the year */ \
  /* Quebec reduction of non-business income (TP-772 line 27) */ \
  ENTRY(kResQueTp772Reduction2, 1842, kFormNone, 0) \
  /* venture capital carried forward, codes 12 and 18 */ \
  ENTRY(kResVentureCapCarriedForwardCodes, 1843, kFormNone, 0) \
  ENTRY(kResEntry1844, 1844, kFormNone, 0) /* copy of entry 1843 */ \
  ENTRY(kResRefundedChildCare, 1845, kFormNone, 0) /* refunded child-care amount (RL-5) */ \
  ENTRY(kResRefundedIndemnities, 1846, kFormNone, 0) /* refunded indemnities */ \
  ENTRY(kResRefundExcessCode5Fed, 1847, kFormNone, 0) /* refund of excess contributions sub-code 5, federal */ \
  ENTRY(kResDeductionAmountTp1Line1848, 1848, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ALIAS(kResT4FootnoteCode21Fed, kResDeductionAmountTp1Line1848, kFormNone, 0) /* T4 footnote code 21, federal */ \
  ENTRY(kLine441YukonFirstNations, 1849, kFormT1, 441) /* T1 line 441 Yukon First Nations tax */ \
  ENTRY(kResRefundExcessCode6Fed, 1850, kFormNone, 0) /* refund of excess contributions sub-code 6, federal */ \
  ENTRY(kResRefundExcessCode8Fed, 1851, kFormNone, 0) /* refund of excess contributions sub-code 8, federal */ \
  ENTRY(kResRefundExcessCode9Fed, 1852, kFormNone, 0) /* refund of excess contributions sub-code 9, federal */ \
  ENTRY(kResRefundExcessCode9Que, 1853, kFormNone, 0) /* refund of excess contributions sub-code 9, Quebec */ \
  ENTRY(kResRefundExcessQue, 1854, kFormNone, 0) /* refund of excess contributions sub-codes 5, 6, Quebec */ \
  ENTRY(kResYukonNetProvTax, 1855, kFormNone, 0) /* Yukon net provincial tax (per-province result) */ \
  ENTRY(kProvForm51000Line6387YukonSmallBusiness, 1856, 51000, 6387) /* Yukon small business ITC (SB-ITC) */ \
  ENTRY(kProvForm51000Line6388YukonMining, 1859, 51000, 6388) /* Yukon mining entry */ \
  ENTRY(kResCountCaregiverRecordsEligible, 1860, kFormNone, 0) /* count of caregiver records not eligible */ \
  /* count of supported relatives not qualifying by age */ \
  ENTRY(kResCountSupportedRelativesQualifyingAge, 1861, kFormNone, 0) \
  ENTRY(kResCountSupportedPeriodsComplete, 1862, kFormNone, 0) /* count of supported periods not complete */ \
  ENTRY(kResYukonCreditsTotal, 1863, kFormNone, 0) /* Yukon credits total */ \
  ENTRY(kResEntry1864, 1864, kFormNone, 0) /* part of form 26000 line 45 */ \
  ENTRY(kResPartnershipLimitedLossCode3, 1865, kFormNone, 0) /* partnership limited loss code 3 amount */ \
  ENTRY(kResAdditionalDeductionCode1Que, 1866, kFormNone, 0) /* additional deduction code 1, Quebec */ \
  /* foreign income Add-Deduct.f codes 1, 3 to 7, Quebec value: TP-1 line 297 with the additional \
     deductions of the same code (code 1 is also taken off the foreign tax credit income base) */ \
  ALIAS(kResForeignAdjustment1, kResAdditionalDeductionCode1Que, kFormNone, 0) \
  ENTRY(kResEntry1867, 1867, kFormNone, 0) /* amount tested with entry 1134 for months of pension */ \
  ALIAS(kResCppRetirementBenefits, kResEntry1867, kFormNone, 0) /* CPP/QPP retirement benefits (T4A(P) sub-code 1) */ \
  ENTRY(kResYukonTaxLessCredits, 1868, kFormNone, 0) /* Yukon tax less credits */ \
  ENTRY(kResYukonFirstNationsCredit, 1869, kFormNone, 0) /* Yukon First Nations credit */ \
  ENTRY(kLine432, 1870, kFormT1, 432) /* entry 1869 + entry 1849 */ \
  ENTRY(kResPensionTotal, 1871, kFormNone, 0) /* pension total (107 + RppOtherQue) */ \
  ENTRY(kResSupportPaidSecondAmountTotal, 1872, kFormNone, 0) /* support paid, second amount total */ \
  ENTRY(kResSupportPaidCode10Second, 1873, kFormNone, 0) /* support paid code 10, second amount */ \
  ENTRY(kResSupportPaidCode11Second, 1874, kFormNone, 0) /* support paid code 11, second amount */ \
  ENTRY(kResRentalNetFed, 1875, kFormNone, 0) /* foreign rental net income, federal (kind 6) */ \
  ENTRY(kResRentalNetQue, 1876, kFormNone, 0) /* foreign rental net income, Quebec (kind 6) */ \
  ENTRY(kResEntry1877, 1877, kFormNone, 0) /* set to 0 */ \
  ENTRY(kResEntry1878, 1878, kFormNone, 0) /* code 7 of line 154 codes */ \
  ENTRY(kLine231ClergyResidenceDeduction, 1879, kFormT1, 231) /* clergy residence deduction */ \
  ENTRY(kResRrspSlipMark264, 1880, kFormNone, 0) /* mark for field 264 (RRSP slips) */ \
  ENTRY(kResCopyTuitionFees, 1881, kFormNone, 0) /* copy of the tuition fees */ \
  ENTRY(kForm19000Line6485, 1882, 19000, 6485) /* form 19000 line 6485 */ \
  ENTRY(kForm19000Line6487, 1883, 19000, 6487) /* form 19000 line 6487 */ \
  ENTRY(kForm19000Line6486, 1884, 19000, 6486) /* form 19000 line 6486 */ \
  /* the rebate bases as computed; the e-file applies the user's override of the line */ \
  ALIAS(kResGstRebateBase7, kForm19000Line6485, kFormNone, 0) /* federal rebate base at 7 % (107) */ \
  ALIAS(kResGstRebateBase15, kForm19000Line6487, kFormNone, 0) /* federal rebate base at 15 % (115) */ \
  ALIAS(kResGstRebateBase8, kForm19000Line6486, kFormNone, 0) /* federal rebate base at 8 % (108) */ \
  ENTRY(kResCopyrightAmount, 1885, kFormNone, 0) /* copyright amount (copy of entry 340 when not zero) */ \
  /* first QSTcomp amount (Quebec family income credit advance) */ \
  ENTRY(kResFirstQSTcompAmount, 1886, kFormNone, 0) \
  ALIAS(kResQstCompensationCode1, kResFirstQSTcompAmount, kFormNone, 0) /* QST compensation sub-code 1 */ \
  /* second QSTcomp amount (Quebec family income credit advance) */ \
  ENTRY(kResSecondQSTcompAmount, 1887, kFormNone, 0) \
  ALIAS(kResQstCompensationCode2, kResSecondQSTcompAmount, kFormNone, 0) /* QST compensation sub-code 2 */ \
  ENTRY(kResT4fTaxDeducted, 1888, kFormNone, 0) /* federal income tax deducted on T4F slips */ \
  ENTRY(kResAdditionalDeductionCode3Que, 1889, kFormNone, 0) /* additional deduction code 3, Quebec */ \
  ALIAS(kResForeignAdjustment3, kResAdditionalDeductionCode3Que, kFormNone, 0) \
  ENTRY(kResRespIncomeCode1, 1890, kFormNone, 0) /* RESP accumulated income sub-code 1 */ \
  ENTRY(kResIndianExemptIncomeCode15, 1891, kFormNone, 0) /* Indian exempt income code 15 */ \
  /* partnership member's deduction (IFC-Mem-Ded.) */ \
  ENTRY(kResPartnershipMemberDeduction, 1892, kFormNone, 0) \
  ALIAS(kResIfcMemberDeduction, kResPartnershipMemberDeduction, kFormNone, 0) /* international financial centre member deduction */ \
  ALIAS(kResForeignAdjustment5, kResPartnershipMemberDeduction, kFormNone, 0) \
  ENTRY(kResAdditionalDeductionCode6Que, 1893, kFormNone, 0) /* additional deduction code 6, Quebec */ \
  ALIAS(kResForeignAdjustment6, kResAdditionalDeductionCode6Que, kFormNone, 0) \
  ENTRY(kResAdditionalDeductionCode7Que, 1894, kFormNone, 0) /* additional deduction code 7, Quebec */ \
  ALIAS(kResForeignAdjustment7, kResAdditionalDeductionCode7Que, kFormNone, 0) \
  ENTRY(kResQueChildCareSplitEntered, 1895, kFormNone, 0) /* Quebec child care split amount entered */ \
  ENTRY(kResRespIncomeCode2, 1896, kFormNone, 0) /* RESP accumulated income sub-code 2 */ \
  ENTRY(kResCapGainsReserveLimitAdd, 1897, kFormNone, 0) /* capital gains reserve limit addition */ \
  /* New Brunswick tax after political and labour-sponsored credits */ \
  ENTRY(kResNewBrunswickTaxAfterPolitical, 1898, kFormNone, 0) \
  ENTRY(kResStudentLoanInterestCarriedForward, 1899, kFormNone, 0) /* student loan interest carried forward */ \
  ENTRY(kResEntry1900, 1900, kFormNone, 0) /* TP-1 lines 199 + 260 less deductions other than 236, floored */ \
  ENTRY(kResShelterAllowance, 1901, kFormNone, 0) /* shelter allowance entry (ShelterAllow) */ \
  ENTRY(kResChooseBenefitEstimate, 1902, kFormNone, 0) /* result used to choose benefit estimate (0, 1, 2) */ \
  ENTRY(kResEntry1903, 1903, kFormNone, 0) /* TP-1 line 459 less 7% of entry 345, floored */ \
  ALIAS(kResQstRebateIncome, kResEntry1903, kFormNone, 0) /* the next-year QSTrebateInc */ \
  ENTRY(kResIndianExemptIncomeCode16, 1904, kFormNone, 0) /* Indian exempt income code 16 */ \
  /* losses on resource property (For-Resource 1), federal/Quebec */ \
  ENTRY(kResResourceLossFed, 1911, kFormNone, 0) \
  /* losses on resource property (For-Resource 1), federal/Quebec */ \
  ENTRY(kResResourceLossQue, 1912, kFormNone, 0) \
  /* Quebec eligible retiring allowance transferred (sub-code 3) */ \
  ENTRY(kResRetiringAllowanceTransferQue, 1913, kFormNone, 0) \
  ENTRY(kResRl22Code1Total, 1914, kFormNone, 0) /* RL-22 entries of sub-code 1 */ \
  ENTRY(kResRl22Code2Total, 1915, kFormNone, 0) /* RL-22 entries of sub-code 2 */ \
  ENTRY(kResRl5TaxAdjustCode1, 1916, kFormNone, 0) /* RL-5 tax adjustment sub-code 1 */ \
  ENTRY(kResRl5TaxAdjustCode2, 1917, kFormNone, 0) /* RL-5 tax adjustment sub-code 2 */ \
  ENTRY(kResRoyaltiesCode1, 1918, kFormNone, 0) /* royalties sub-code 1 */ \
  ENTRY(kResRoyaltiesCode2, 1919, kFormNone, 0) /* royalties sub-code 2 */ \
  ENTRY(kResComponentQueChildCareLine1920, 1920, kFormNone, 0) /* component of Quebec child care line 13 */ \
  /* other deductions component; subtracted from benefits repaid */ \
  ENTRY(kResOtherDeductionsComponentSubtractedBenefits, 1921, kFormNone, 0) \
  ALIAS(kResSlipOasRecovered, kResOtherDeductionsComponentSubtractedBenefits, kFormNone, 0) /* OAS recovered from slips */ \
  ENTRY(kQueForm23000Line13ChildCare, 1922, 23000, 13) /* Quebec child care form 23000 line 13 */ \
  /* component of Quebec child care line 40 (both persons) */ \
  ENTRY(kResComponentQueChildCareLine1923, 1923, kFormNone, 0) \
  /* component of Quebec child care line 40 (both persons) */ \
  ENTRY(kResComponentQueChildCareLine1924, 1924, kFormNone, 0) \
  ENTRY(kQueForm23000Line40ChildCare, 1925, 23000, 40) /* Quebec child care form 23000 line 40 */ \
  ENTRY(kResQueCountInfirmChildren, 1926, kFormNone, 0) /* Quebec count of infirm children */ \
  /* Quebec child care limit for infirm children, line 43 */ \
  ENTRY(kQueForm23000Line43ChildCareLimit, 1927, 23000, 43) \
  ENTRY(kResQueChildCareSituationKind, 1928, kFormNone, 0) /* Quebec child care situation kind */ \
  ENTRY(kResInstalmentsPaidCompanion8, 1929, kFormNone, 0) /* instalments paid, companion 8 */ \
  ENTRY(kResInstalmentsPaidCompanion9, 1930, kFormNone, 0) /* instalments paid, companion 9 */ \
  /* child care limit, children with disability */ \
  ENTRY(kResChildCareLimitChildrenDisability, 1931, kFormNone, 0) \
  ENTRY(kResDeductionAmountTp1Line1932, 1932, kFormNone, 0) /* deduction amount in TP-1 line 297 */ \
  ALIAS(kResT4FootnoteCode23Que, kResDeductionAmountTp1Line1932, kFormNone, 0) /* T4 footnote code 23, Quebec */ \
  ALIAS(kResFootnoteCode23Que, kResDeductionAmountTp1Line1932, kFormNone, 0) /* T4A footnote sub-code 23, Quebec */ \
  ENTRY(kResEntry1933, 1933, kFormNone, 0) /* part of TP-1 line 462 */ \
  ENTRY(kQueLine442FirstAdvAgePers, 1934, kFormTP1, 442) /* TP-1 line 442 first "Adv-AgePers" amount */ \
  ENTRY(kQueLine389DonationCredit, 1935, kFormTP1, 389) /* Quebec donation credit amount */ \
  /* Yukon small business ITC carried forward (SB-ITC-CF) */ \
  ENTRY(kResYukonSmallBusinessItcCarried, 1936, kFormNone, 0) \
  ENTRY(kResCapGainsSlipB, 1937, kFormNone, 0) /* capital gains from slips B */ \
  ENTRY(kResRppPastServiceCode12, 1938, kFormNone, 0) /* RPP past-service contributions sub-code 12 */ \
  ENTRY(kResOntarioMinTaxCarryOverTotal, 1939, kFormNone, 0) /* Ontario minimum-tax carry-over total */ \
  ENTRY(kResResidenceFlags, 1940, kFormNone, 0) /* residence flags entry (bit 0x02 property or school tax) */ \
  ENTRY(kResRppPastServiceCode3, 1941, kFormNone, 0) /* RPP past-service contributions sub-code 3 */ \
  ENTRY(kResRppPastServiceCode5, 1942, kFormNone, 0) /* RPP past-service contributions sub-code 5 */ \
  ENTRY(kResManitobaSpouseAgeReduction, 1943, kFormNone, 0) /* Manitoba spouse age reduction */ \
  /* Newfoundland and Labrador equity credit entry */ \
  ENTRY(kResNewfoundlandLabradorEquityCredit, 1944, kFormNone, 0) \
  /* Newfoundland equity credit left to carry forward */ \
  ENTRY(kResNewfoundlandEquityCreditLeftCarry, 1945, kFormNone, 0) \
  ENTRY(kResSaskatchewanGraduateCredit, 1946, kFormNone, 0) /* Saskatchewan graduate credit entry */ \
  ENTRY(kQueForm24000Line71, 1947, 24000, 71) /* form 24000 line 71 */ \
  /* Saskatchewan graduate tax credit left over */ \
  ENTRY(kResSaskatchewanGraduateTaxCreditLeft, 1948, kFormNone, 0) \
  /* the Saskatchewan post-secondary credit carried forward, for the history */ \
  ALIAS(kResSaskatchewanPostSecondaryCarry, kResSaskatchewanGraduateTaxCreditLeft, kFormNone, 0) \
  /* provincial investor credit amount for province code 7 */ \
  ENTRY(kResProvInvestorCreditAmountProv, 1949, kFormNone, 0) \
  /* ---- Extended results (entries 1950 to 2099: extended result N is entry 1950 + N). */ \
  /* The identification amounts by dictionary position, then amounts of the calculation. */ \
  ENTRY(kExtLegalFees, 1950, kFormNone, 0) /* identification amount Legal-Fees */ \
  ENTRY(kExtLegalFeesSecond, 1951, kFormNone, 0) /* second value of the identification amount Legal-Fees */ \
  ENTRY(kExtAmtOv, 1952, kFormNone, 0) /* identification amount AMT-OV */ \
  ENTRY(kExtAmtOvSecond, 1953, kFormNone, 0) /* second value of the identification amount AMT-OV */ \
  ENTRY(kExtClergy, 1955, kFormNone, 0) /* identification amount Clergy */ \
  ENTRY(kExtCnilOtherIncome, 1956, kFormNone, 0) /* CNIL other income */ \
  ENTRY(kExtCnilOtherExpense, 1957, kFormNone, 0) /* CNIL other expense */ \
  ENTRY(kExtDeathAllow, 1960, kFormNone, 0) /* identification amount Death-Allow */ \
  ENTRY(kExtDeathAllowSecond, 1961, kFormNone, 0) /* second value of the identification amount Death-Allow */ \
  ENTRY(kExtOthInvExp, 1962, kFormNone, 0) /* carrying-charge total of the slips */ \
  ENTRY(kExtOthInvExpSecond, 1963, kFormNone, 0) /* second value of the identification amount Oth-Inv-Exp */ \
  ENTRY(kExtDividends, 1966, kFormNone, 0) /* taxable dividends of the slips, grossed up */ \
  ENTRY(kExtDividendsSecond, 1967, kFormNone, 0) /* further Quebec dividend amount of the slips */ \
  ENTRY(kExtDividendUs, 1968, kFormNone, 0) /* actual dividends of the slips */ \
  /* total income entered for Quebec (used when option byte 19 set) */ \
  ENTRY(kExtTotalIncomeEnteredQueOption, 1969, kFormNone, 0) \
  ENTRY(kExtFed48PctSurtax, 1973, kFormNone, 0) /* identification amount Fed48%Surtax */ \
  ENTRY(kExtGainShareHist, 1974, kFormNone, 0) /* identification amount GainShare-Hist */ \
  ENTRY(kExtGasRebate, 1975, kFormNone, 0) /* identification amount Gas-Rebate */ \
  ENTRY(kExtGrants, 1976, kFormNone, 0) /* identification amount Grants (scholarships) */ \
  ENTRY(kExtGSTrebateInc, 1977, kFormNone, 0) /* identification amount GSTrebateInc */ \
  /* second value of the identification amount GSTrebateInc */ \
  ENTRY(kExtGSTrebateIncSecond, 1978, kFormNone, 0) \
  ENTRY(kExtIntCarCharge, 1980, kFormNone, 0) /* carrying-charge total of the slips */ \
  ENTRY(kExtLabourAdj, 1981, kFormNone, 0) /* identification amount Labour-Adj */ \
  ENTRY(kExtLoanIncome, 1982, kFormNone, 0) /* identification amount Loan-Income */ \
  ENTRY(kExtMaternity, 1983, kFormNone, 0) /* identification amount Maternity */ \
  /* federal medical expense amount (identification amount) */ \
  ENTRY(kExtFedMedicalExpenseAmountIdentification, 1988, kFormNone, 0) \
  /* medical claim override, federal (Medical-OV first value) */ \
  ENTRY(kExtMedicalClaimOverrideFedMedical, 1989, kFormNone, 0) \
  /* medical claim override, Quebec (Medical-OV second value) */ \
  ENTRY(kExtMedicalClaimOverrideQueMedical, 1990, kFormNone, 0) \
  ENTRY(kExtNetIncome, 1992, kFormNone, 0) /* total and net income entered (used when option byte 42 set) */ \
  ENTRY(kExtNonResIt, 1993, kFormNone, 0) /* identification amount NonRes-IT */ \
  ENTRY(kExtNrPartYr, 1994, kFormNone, 0) /* identification amount NR-Part-Yr */ \
  ENTRY(kExtOapOv, 1995, kFormNone, 0) /* identification amount OAP-OV (OAS entered) */ \
  ENTRY(kExtOntarioFund, 1996, kFormNone, 0) /* identification amount Ontario-Fund (refund given up) */ \
  ENTRY(kExtOthPropExp, 1997, kFormNone, 0) /* identification amount Oth-Prop-Exp (CNIL item D) */ \
  /* item D of form 19000 line 6808: the identification amount Oth-Prop-Exp */ \
  ALIAS(kResCnil6808ItemD, kExtOthPropExp, kFormNone, 0) \
  ENTRY(kExtOthPropExpSecond, 1998, kFormNone, 0) /* second value of the identification amount Oth-Prop-Exp */ \
  ENTRY(kExtOthPropInc, 1999, kFormNone, 0) /* identification amount Oth-Prop-Inc */ \
  ENTRY(kExtOthPropIncSecond, 2000, kFormNone, 0) /* second value of the identification amount Oth-Prop-Inc */ \
  ENTRY(kExtOthCreditQ, 2002, kFormNone, 0) /* identification amount Oth-CreditQ */ \
  ENTRY(kExtOtherDeduction, 2003, kFormNone, 0) /* identification amount Other-Deduction */ \
  /* second value of the identification amount Other-Deduction */ \
  ENTRY(kExtOtherDeductionSecond, 2004, kFormNone, 0) \
  ENTRY(kExtOthEmployInc, 2005, kFormNone, 0) /* identification amount OthEmployInc (first value) */ \
  ENTRY(kExtOthEmployIncSecond, 2006, kFormNone, 0) /* second value of OthEmployInc */ \
  ENTRY(kExtOtherFit, 2007, kFormNone, 0) /* identification amount Other-FIT */ \
  ENTRY(kExtOtherIncome, 2008, kFormNone, 0) /* identification amount Other-Income */ \
  /* second value of the identification amount Other-Income */ \
  ENTRY(kExtOtherIncomeSecond, 2009, kFormNone, 0) \
  ENTRY(kExtOtherInvest, 2010, kFormNone, 0) /* interest total of the slips, federal */ \
  ENTRY(kExtOtherInvestSecond, 2011, kFormNone, 0) /* interest total of the slips, Quebec */ \
  ENTRY(kExtOtherPit, 2012, kFormNone, 0) /* identification amount Other-PIT */ \
  ENTRY(kExtPensAdjDed, 2016, kFormNone, 0) /* identification amount Pens-Adj-Ded */ \
  /* eligible pension income entered directly (used when option byte 67 set) */ \
  ENTRY(kExtPensDedOv, 2017, kFormNone, 0) \
  ENTRY(kExtPensDedOvSecond, 2018, kFormNone, 0) /* second value of the identification amount Pens-Ded-OV */ \
  ENTRY(kExtPolitical, 2019, kFormNone, 0) /* amount added into extended entry 109 by CalcSections */ \
  ENTRY(kExtPovertyOv, 2020, kFormNone, 0) /* identification amount Poverty-OV */ \
  ENTRY(kExtPSTCrOV, 2021, kFormNone, 0) /* identification amount PSTCrOV */ \
  ENTRY(kExtRespHist, 2022, kFormNone, 0) /* AIP transfers already used against the lifetime limit */ \
  ENTRY(kExtRespHistSecond, 2023, kFormNone, 0) /* second value of the identification amount RESP-Hist */ \
  ENTRY(kExtRoyalties, 2024, kFormNone, 0) /* amount added to entry 990 during preparation */ \
  ENTRY(kExtRrifContr, 2025, kFormNone, 0) /* identification amount RRIF-Contr */ \
  ENTRY(kExtSafetyDeposit, 2026, kFormNone, 0) /* carrying-charge total of the slips */ \
  ENTRY(kExtSaskPenPlan, 2027, kFormNone, 0) /* SPP contributions (capped at 600.00) */ \
  /* identification amount Support-Paid (extended entry 80); a dependant's copy is its eligible-dependant \
     cap */ \
  ENTRY(kExtSupportPaid, 2030, kFormNone, 0) \
  ENTRY(kExtLegalT4, 2031, kFormNone, 0) /* identification amount Legal-T4 */ \
  /* identification amount Taxable-Income (section 138): the taxable income of a person entered by it */ \
  ENTRY(kExtTaxableIncome, 2032, kFormNone, 0) \
  ENTRY(kExtTaxAdjOVQ, 2033, kFormNone, 0) /* identification amount TaxAdjOVQ */ \
  ENTRY(kExtTaxAdjOVQSecond, 2034, kFormNone, 0) /* second value of the identification amount TaxAdjOVQ */ \
  ENTRY(kExtTips, 2035, kFormNone, 0) /* identification amount Tips */ \
  ENTRY(kExtTipsSecond, 2036, kFormNone, 0) /* second value of Tips */ \
  ENTRY(kExtQSTrebateInc, 2037, kFormNone, 0) /* identification amount QSTrebateInc */ \
  /* second value of the identification amount QSTrebateInc */ \
  ENTRY(kExtQSTrebateIncSecond, 2038, kFormNone, 0) \
  ENTRY(kExtTaxAdjOVF, 2039, kFormNone, 0) /* tax on split income entered by the person */ \
  /* political contributions by jurisdiction: 19 entries, one per jurisdiction code j at this entry + j */ \
  ENTRY(kExtPoliticalByJurisdiction, 2059, kFormNone, 0) \
  /* amount the investment tax credit limit takes off the tax (extended entry 128) */ \
  ENTRY(kExtEntry128, 2078, kFormNone, 0) \
  /* CreditRoom: federal tax still available for non-refundable credits (extended entry 149) */ \
  ENTRY(kExtCreditRoom, 2099, kFormNone, 0) \
  /* the same room in the Quebec pass: the Quebec tax left after the non-refundable credits */ \
  ALIAS(kExtTaxAfterCredits, kExtCreditRoom, kFormNone, 0) \
  /* ---- Further results (entries 2100 to 2299) ---- */ \
  ENTRY(kResRrifCode3Que, 2100, kFormNone, 0) /* RRIF taxable amount sub-code 3, Quebec */ \
  ENTRY(kResRrifDeemedCode2Fed, 2101, kFormNone, 0) /* deemed RRIF income sub-code 2, federal */ \
  ENTRY(kResRrifDeemedCode2Que, 2102, kFormNone, 0) /* deemed RRIF income sub-code 2, Quebec */ \
  ENTRY(kResRrifTransferLimited, 2103, kFormNone, 0) /* lesser of eligible and transferred RRIF amounts */ \
  ENTRY(kResRrspTransferFed, 2104, kFormNone, 0) /* federal amounts transferred to an RRSP (slips, RCA) */ \
  ENTRY(kResRrspTransferQue, 2105, kFormNone, 0) /* Quebec amounts transferred to an RRSP */ \
  ENTRY(kResRrspTransferQueDetail, 2106, kFormNone, 0) /* Quebec RRSP transfers, detail copy */ \
  ENTRY(kResSaaqBenefits, 2107, kFormNone, 0) /* SAAQ (Quebec automobile insurance) benefits */ \
  ENTRY(kResScholarshipExemption, 2108, kFormNone, 0) /* scholarship exemption amount (basic or student) */ \
  ENTRY(kResSlipEiOtherBenefits, 2111, kFormNone, 0) /* EIB of sub-code 7 */ \
  ENTRY(kResSlipEiRepaidAveraged, 2113, kFormNone, 0) /* EI repaid where Averaging-Ded is 1, unscaled */ \
  ENTRY(kResSlipInterestQue, 2114, kFormNone, 0) /* Quebec interest from slips, plus T5008 type-1 gains */ \
  ENTRY(kResSlipInterestT5Fed, 2115, kFormNone, 0) /* T5 interest (slip kinds 3 and 12), federal */ \
  ENTRY(kResSlipLine121Fed, 2118, kFormNone, 0) /* slip total of federal line 121, with T5008 type-1 gains */ \
  ENTRY(kResSlipLine130Que, 2122, kFormNone, 0) /* slip total of Quebec line 130 */ \
  ENTRY(kResSlipLine148Que, 2124, kFormNone, 0) /* slip total of Quebec line 148 */ \
  ENTRY(kResSlipLine205Que, 2126, kFormNone, 0) /* slip total of Quebec line 205 */ \
  ENTRY(kResSlipLine217Que, 2128, kFormNone, 0) /* slip total of Quebec line 217 */ \
  ENTRY(kResSlipMarks, 2131, kFormNone, 0) /* bit marks of slips (2 = property-tax slip) */ \
  /* slip pension income qualifying for pension amount */ \
  ENTRY(kResSlipPensionCreditIncome, 2134, kFormNone, 0) \
  ENTRY(kResSlipQueSpecial87, 2135, kFormNone, 0) /* second target of Quebec split code 87 */ \
  ENTRY(kResSlipRentalCcaForm19000, 2136, kFormNone, 0) /* kind 14 rental CCA for form 19000 */ \
  ENTRY(kResSlipRentalCcaMinTax, 2137, kFormNone, 0) /* kind 14 rental CCA for minimum tax */ \
  /* S1 of the minimum tax (row 2): the income slips' allowance beside P1 */ \
  ALIAS(kResMinTaxSlipS1, kResSlipRentalCcaMinTax, kFormNone, 0) \
  ENTRY(kResSlipRentalCcaQue, 2138, kFormNone, 0) /* kind 14 rental CCA, Quebec */ \
  ENTRY(kResSlipResourceAllowanceQue, 2139, kFormNone, 0) /* quarter of Quebec resource profits amount */ \
  ENTRY(kResSlipRetiringAllowanceFed, 2140, kFormNone, 0) /* retiring allowances from slips, federal */ \
  ENTRY(kResSlipRetiringAllowanceQue, 2141, kFormNone, 0) /* retiring allowances from slips, Quebec */ \
  ENTRY(kResSlipRrspIncome, 2142, kFormNone, 0) /* RRSP/RRIF income from slip boxes */ \
  ENTRY(kResSlipT3ForeignBusinessIncome, 2143, kFormNone, 0) /* T3 foreign business income (sub-code 1) */ \
  /* T3 foreign non-business income (sub-codes 2, 12) */ \
  ENTRY(kResSlipT3ForeignNonBusinessIncome, 2144, kFormNone, 0) \
  ENTRY(kResSlipTaxableDividendsFed, 2145, kFormNone, 0) /* federal taxable dividends from slips */ \
  ENTRY(kResSlipTaxableDividendsQue, 2146, kFormNone, 0) /* Quebec taxable dividends from slips */ \
  ENTRY(kResSlipTuitionAssistance, 2147, kFormNone, 0) /* tuition assistance of sub-code 2 */ \
  ENTRY(kResSmeCoverage, 2148, kFormNone, 0) /* SME-Coverage amount */ \
  ENTRY(kResSmeDeduction, 2149, kFormNone, 0) /* SME-Deduction amount */ \
  ENTRY(kResSmeValid, 2150, kFormNone, 0) /* SME-Valide amount */ \
  ENTRY(kResSmeWithdrawn, 2151, kFormNone, 0) /* SME-Withdrawn amount */ \
  /* social assistance of the slips, federal: the person's line 145 amount before the couple's split */ \
  ALIAS(kResSocialAssistanceFed, kResMemberClaimAmountAlt, kFormNone, 0) \
  ENTRY(kResSocialAssistanceQue, 2153, kFormNone, 0) /* social assistance, Quebec */ \
  ENTRY(kResSpouseSocialAssistance, 2154, kFormNone, 0) /* social assistance received for a spouse */ \
  ENTRY(kResSprintLoan, 2155, kFormNone, 0) /* SPRINT-Loan amount */ \
  /* federal deferred stock-option benefit taxable this year */ \
  ENTRY(kResStockOptionDisposalFed, 2156, kFormNone, 0) \
  /* Quebec deferred stock-option benefit taxable this year */ \
  ENTRY(kResStockOptionDisposalQue, 2157, kFormNone, 0) \
  /* strategic investment carry-forward type 1, last five years */ \
  ENTRY(kResStrategicCarryForward1, 2158, kFormNone, 0) \
  /* page A20's field 6 (P6): the type-1 balances of the five years before */ \
  ALIAS(kResQueInvestPageP6, kResStrategicCarryForward1, kFormNone, 0) \
  /* strategic investment carry-forward type 2, last five years */ \
  ENTRY(kResStrategicCarryForward2, 2159, kFormNone, 0) \
  ENTRY(kResStrategicCarryOver3, 2160, kFormNone, 0) /* strategic investment carry-over type 3 */ \
  ENTRY(kResStrategicCarryOver7, 2161, kFormNone, 0) /* strategic investment carry-over type 7 */ \
  ENTRY(kResT3OtherIncomeCode9Que, 2164, kFormNone, 0) /* T3 other income sub-code 9, Quebec */ \
  ENTRY(kResT4aCommission, 2165, kFormNone, 0) /* T4A commissions, federal */ \
  ENTRY(kResT4aCommissionQue, 2166, kFormNone, 0) /* T4A commissions, Quebec */ \
  ENTRY(kResT4aWithheldCode1, 2167, kFormNone, 0) /* T4A other income sub-code 1 with tax withheld */ \
  ENTRY(kResT4aWithheldCode27, 2168, kFormNone, 0) /* T4A other income sub-code 27 with tax withheld */ \
  ENTRY(kResT4BoardTotal, 2169, kFormNone, 0) /* board and lodging total */ \
  ENTRY(kResT4CppContributions, 2170, kFormNone, 0) /* CPP contributions total (pass 0) */ \
  ENTRY(kResT4DuesDetailQue, 2172, kFormNone, 0) /* per-record dues for Quebec line-detail statement */ \
  ENTRY(kResT4FootnoteCode11Fed, 2174, kFormNone, 0) /* T4 footnote code 11, federal */ \
  ENTRY(kResT4FootnoteCode11Que, 2175, kFormNone, 0) /* T4 footnote code 11, Quebec */ \
  ENTRY(kResT4FootnoteCode12Fed, 2176, kFormNone, 0) /* T4 footnote code 12, federal */ \
  ENTRY(kResT4FootnoteCode12Que, 2177, kFormNone, 0) /* T4 footnote code 12, Quebec */ \
  ENTRY(kResT4FootnoteCode14Fed, 2178, kFormNone, 0) /* T4 footnote code 14, federal */ \
  ENTRY(kResT4FootnoteCode17Fed, 2179, kFormNone, 0) /* T4 footnote code 17, federal */ \
  ENTRY(kResT4FootnoteCode19Fed, 2180, kFormNone, 0) /* T4 footnote code 19, federal */ \
  ENTRY(kResT4FootnoteCode1Fed, 2181, kFormNone, 0) /* T4 footnote code 1, federal */ \
  ENTRY(kResT4FootnoteCode1Que, 2182, kFormNone, 0) /* T4 footnote code 1, Quebec */ \
  ENTRY(kResT4FootnoteCode20Fed, 2183, kFormNone, 0) /* T4 footnote code 20, capped at T4Footnote20Limit */ \
  ENTRY(kResT4FootnoteCode22Fed, 2185, kFormNone, 0) /* T4 footnote code 22, federal */ \
  /* T4 footnote 26 in excess of other taxable benefits, federal */ \
  ENTRY(kResT4FootnoteCode26Fed, 2187, kFormNone, 0) \
  /* T4 footnote 26 in excess of other taxable benefits, Quebec */ \
  ENTRY(kResT4FootnoteCode26Que, 2188, kFormNone, 0) \
  ENTRY(kResT4FootnoteCode29Fed, 2189, kFormNone, 0) /* T4 footnote code 29, federal */ \
  ENTRY(kResT4FootnoteCode2Fed, 2190, kFormNone, 0) /* T4 footnote code 2, federal */ \
  ENTRY(kResT4FootnoteCode3Fed, 2193, kFormNone, 0) /* T4 footnote code 3, federal */ \
  ENTRY(kResT4FootnoteCode5Fed, 2195, kFormNone, 0) /* T4 footnote code 5, federal */ \
  /* Quebec financial-centre and Mirabel employment deductions */ \
  ENTRY(kResT4IfcMirabelDeduction, 2198, kFormNone, 0) \
  ENTRY(kResT4InsurBenQTotal, 2199, kFormNone, 0) /* Quebec insurance benefit (Insur-BenQ) total */ \
  ENTRY(kResT4MedicalInsQTotal, 2200, kFormNone, 0) /* Quebec medical insurance (Medical-InsQ) total */ \
  ENTRY(kResT5008Type1Gain, 2203, kFormNone, 0) /* T5008 gains of income type 1 */ \
  ENTRY(kResT5008Type2Gain, 2204, kFormNone, 0) /* T5008 gains of income type 2 */ \
  ENTRY(kResT626NetIncome, 2205, kFormNone, 0) /* net income for the T626 base */ \
  ENTRY(kResT626TaxBase, 2206, kFormNone, 0) /* tax base for T626 */ \
  ENTRY(kResT626TaxReduction, 2207, kFormNone, 0) /* reduction of the T626 tax base */ \
  ENTRY(kResTotalCapGain, 2208, kFormNone, 0) /* federal gain of every disposition record */ \
  ENTRY(kResTransferred65Que, 2209, kFormNone, 0) /* Quebec amounts transferred by persons 65 or older */ \
  ENTRY(kResWithdrawalCode10Que, 2210, kFormNone, 0) /* Quebec withdrawal sub-code 10 */ \
  /* workers' compensation benefits of the slips, federal: a part of line 144 */ \
  ALIAS(kResWorkersCompFed, kResWorkersCompensationComponent, kFormNone, 0) \
  ENTRY(kResWorkersCompQue, 2213, kFormNone, 0) /* workers' compensation benefits, Quebec */ \
  ENTRY(kForm19000Line6638NetCapLoss, 2214, 19000, 6638) /* net capital loss amount feeding group d */ \
  /* Quebec credit of spouse not absorbed (line 52) */ \
  ENTRY(kQueForm21000Line52CreditSpouseAbsorbed, 2215, 21000, 52) \
  /* Ontario dividend, overseas and carry-over lines */ \
  ENTRY(kProvForm57000Line6152OntarioDividends, 2216, 57000, 6152) \
  /* Ontario dividend, overseas and carry-over lines */ \
  ENTRY(kProvForm57000Line6153OntarioOverseas, 2217, 57000, 6153) \
  /* spouse's net income for transfer (income less own credits) */ \
  ENTRY(kLine351SpouseNetIncome, 2218, kFormT1, 351) \
  ENTRY(kLine353AgeTransferredSpouse, 2219, kFormT1, 353) /* age amount transferred from spouse */ \
  ENTRY(kLine355PensionTransferredSpouse, 2220, kFormT1, 355) /* pension amount transferred from spouse */ \
  /* disability amount transferred from spouse */ \
  ENTRY(kLine357DisabilityTransferredSpouse, 2221, kFormT1, 357) \
  ENTRY(kLine360TuitionTransferredSpouse, 2222, kFormT1, 360) /* tuition transferred from spouse */ \
  ENTRY(kLine409CapPartnershipSlip, 2223, kFormT1, 409) /* cap of a partnership-slip rule (line 409) */ \
  ENTRY(kQueLine414Cap, 2224, kFormTP1, 414) /* Quebec cap line 414 */ \
  ENTRY(kResAdjustmentRequestCount, 2225, kFormNone, 0) /* count of adjustment requests */ \
  ENTRY(kResT1141PageCount, 2226, kFormNone, 0) /* count of T1141 pages */ \
  ENTRY(kResDependantWorldIncome, 2229, kFormNone, 0) /* dependant world income (copy of line 167) */ \
  ENTRY(kResQueAdoptionCredit, 2230, kFormNone, 0) /* Quebec adoption credit */ \
  ENTRY(kResQueAdoptionExpenses, 2231, kFormNone, 0) /* Quebec adoption expenses */ \
  ENTRY(kResQueInfertilityCredit, 2232, kFormNone, 0) /* Quebec infertility treatment credit */ \
  ENTRY(kResFedInstalment4, 2233, kFormNone, 0) /* federal instalment amount 5 of 6 */ \
  ENTRY(kResFedInstalment5, 2234, kFormNone, 0) /* federal instalment amount 6 of 6 */ \
  ENTRY(kResMinTaxLossN2, 2235, kFormNone, 0) /* loss amount N2 of the minimum tax (lowered to row 42) */ \
  ENTRY(kResNonResidentBenefitIncome, 2236, kFormNone, 0) /* non-resident benefit income */ \
  ENTRY(kResQueEstimateSelfEmployPremium, 2237, kFormNone, 0) /* Quebec estimate: self-employment premium */ \
  ENTRY(kResQueEstimatedNetTax, 2238, kFormNone, 0) /* Quebec estimated net tax */ \
  ENTRY(kResQueInstalment4, 2239, kFormNone, 0) /* Quebec instalment amount 5 of 6 */ \
  ENTRY(kResQueInstalment5, 2240, kFormNone, 0) /* Quebec instalment amount 6 of 6 */ \
  ENTRY(kResQueQuarterlyInstalment0, 2241, kFormNone, 0) /* Quebec quarterly instalment amount (worksheet) */ \
  ENTRY(kResQueQuarterlyInstalment1, 2242, kFormNone, 0) /* Quebec quarterly instalment amount (worksheet) */ \
  ENTRY(kResQueQuarterlyInstalment2, 2243, kFormNone, 0) /* Quebec quarterly instalment amount (worksheet) */ \
  ENTRY(kResQueQuarterlyInstalment3, 2244, kFormNone, 0) /* Quebec quarterly instalment amount (worksheet) */ \
  /* count of foreign property records of kind 2 (section 125) on the e-file pages */ \
  ENTRY(kResForeignPropertyCount, 2246, kFormNone, 0) \
  /* copy of T1 line 429 that the federal foreign tax credit reads */ \
  ENTRY(kResBasicFederalTaxForForeignCredit, 2247, kFormNone, 0) \
  /* ---- Federal minimum tax worksheet inputs ---- */ \
  /* (the other inputs are aliases of the entries their producers fill) */ \
  /* P2 (row 3): the partnership slips' income of the allowance group (group 14, film property) */ \
  /* before its capital cost allowance */ \
  ENTRY(kResMinTaxPartnershipP2, 2281, kFormNone, 0) \
  /* gifts of depreciable property, Quebec (the counterpart of T1 line 337) */ \
  ENTRY(kResQueGiftsDepreciableProperty, 2296, kFormNone, 0) \
  /* ---- Carry-forward builder ---- */ \
  /* the kind-6 loss balances that reach the end of their carry-forward (federal, Quebec) */ \
  ENTRY(kResNonCapKind6ExpiredFed, 2090, kFormNone, 0) \
  ENTRY(kResNonCapKind6ExpiredQue, 2091, kFormNone, 0) \
  /* the Quebec investment balances (types 1 and 2) left for later years */ \
  ENTRY(kResQueInvestType1Left, 2092, kFormNone, 0) \
  ENTRY(kResQueInvestType2Left, 2093, kFormNone, 0) \
  /* Yukon small business investment credit carried forward from this year */ \
  ENTRY(kResYukonSmallBusinessCreditNewCarry, 2094, kFormNone, 0) \
  /* minimum-tax history kind 3 amount (Amount.prev) */ \
  ENTRY(kResMinTaxHistoryPrevious, 2096, kFormNone, 0) \
  /* Quebec investment schedule (form 24000): this year's new type-1 amount */ \
  ENTRY(kResQueInvestType1New, 2097, kFormNone, 0) \
  /* provincial credits of the year that the provincial forms fill for the \
     next-year record: the Newfoundland equity credit of the year and the \
     Ontario employee ownership credit of the year (each after its line \
     override), the Nunavut venture capital credit left for next year */ \
  ENTRY(kResNewfoundlandEquityCreditCarry, 2079, kFormNone, 0) \
  ENTRY(kResOntarioEmployeeCreditCarry, 2082, kFormNone, 0) \
  ENTRY(kResNunavutVentureCapitalCarry, 2088, kFormNone, 0) \
  /* amounts of the year the next-year record carries: the refundable investment tax \
     credit amounts A1 (the credits of the year less kind 14, D of form 19000's refund \
     part) and A2 (the credit used this year or carried back, E), and the federal death \
     benefit allowance left for later years (Death-Allow less the death benefits that \
     line 130 exempted) */ \
  ENTRY(kResItcRefundableA1, 2255, kFormNone, 0) \
  ENTRY(kResItcRefundableA2, 2256, kFormNone, 0) \
  ENTRY(kResDeathAllowanceFed, 2258, kFormNone, 0) \
  /* ---- Quebec business investment loss (page A74) ---- */ \
  /* Quebec business investment loss reductions of earlier years (the counterpart of entry 466) */ \
  ENTRY(kResQueBusinessInvestLossReductionsEarlier, 2298, kFormNone, 0) \
  ALIAS(kResHistKind6TotalQue, kResQueBusinessInvestLossReductionsEarlier, kFormNone, 0) /* kind-6 history total, per pass */

#define CALCENGINE_RESULT_CONSTANT(name, entry, form, line) inline constexpr int name = entry;
#define CALCENGINE_RESULT_ALIAS_CONSTANT(name, of, form, line) inline constexpr int name = of;
CALCENGINE_RESULT_ENTRIES(CALCENGINE_RESULT_CONSTANT, CALCENGINE_RESULT_ALIAS_CONSTANT)
#undef CALCENGINE_RESULT_CONSTANT
#undef CALCENGINE_RESULT_ALIAS_CONSTANT

// Political contributions by jurisdiction: kExtPoliticalByJurisdiction + j
// for jurisdiction code j.
inline constexpr int kExtPoliticalJurisdictions = 19;

// The registry as a table, for the tests: the name, the
// entry, the form and line it holds, and for an alias the name it repeats
// (null for an entry's own name).
struct ResultEntryInfo {
  const char* name;
  int32_t entry;
  int32_t form;
  int32_t line;
  const char* aliasOf;
};

#define CALCENGINE_RESULT_ROW(name, entry, form, line) {#name, entry, form, line, nullptr},
#define CALCENGINE_RESULT_ALIAS_ROW(name, of, form, line) {#name, of, form, line, #of},
inline constexpr ResultEntryInfo kResultRegistry[] = {
    CALCENGINE_RESULT_ENTRIES(CALCENGINE_RESULT_ROW, CALCENGINE_RESULT_ALIAS_ROW)};
#undef CALCENGINE_RESULT_ROW
#undef CALCENGINE_RESULT_ALIAS_ROW
inline constexpr int kResultRegistrySize = static_cast<int>(sizeof kResultRegistry / sizeof kResultRegistry[0]);

// Every entry lies inside the person's own results, so no name reaches into
// the record's other areas or into the other slot.
constexpr bool ResultEntriesInRange() {
  for (const ResultEntryInfo& info : kResultRegistry)
    if (info.entry < 0 || info.entry >= kResultEntries) return false;
  return true;
}
static_assert(ResultEntriesInRange(), "a results entry lies outside the results");

// The T1 line an entry holds, by its own (not aliased) registry row; 0 for
// an entry that is no T1 line.
constexpr int32_t T1LineOf(int entry) {
  for (const ResultEntryInfo& info : kResultRegistry)
    if (info.entry == entry && info.form == kFormT1 && info.aliasOf == nullptr) return info.line;
  return 0;
}

// The entries ResetReturnLines sets at the start of a round, in the order it
// sets them: not computed (999,999,999,999), then empty (1,000,000,000,001:
// an amount the user may enter, told apart from an entered 0).  It also
// sets kResManitobaSchoolTaxShare to 100.
inline constexpr int kResetNotComputedEntries[] = {
    kResQueInvestExpenseSecond, kResQueForm24000Line82, kResFedTuitionTransferLimit, kResCgClaimFarm,
    kResCgClaimShares, kResCgClaimOther, kResQueForm24000Line90, kResQueInvestExpenseFirst,
    kResProvTuitionTransferLimit, kResManitobaAssistancePercent,
};
inline constexpr int kResetEmptyEntries[] = {
    kResSpouseTransferOverrideSecond, kResSpouseTransferOverride, kResQueLine361Entered,
    kResSpouseQueNetIncome, kResSpouseNetIncomeEntered, kResPensionMonths, kLine167WorldIncome,
    kResCgAglPastEEntered, kResCgAglPastHEntered, kResPreBankruptcyNetIncome, kResCgAglPastAEntered,
    kResSpouseNetIncomeBeforeChange, kResCgAglPastBEntered, kResQueLine460Choice,
    kResBankruptcySplitSecondFirst, kResBankruptcySplitFirstSecond, kResBankruptcySplitSecondSecond,
    kLine169NetWorldIncome, kResEnteredAmount1019, kResIndianExemptCode4, kResPensionMonthsSecond,
    kResEnteredAmount1099, kResQueLine100Source, kResLine253Entered, kResQueLine253Entered,
    kResQueSpouseNetIncomeBeforeChange, kResClaimTransferFirst, kResClaimTransferSecond,
    kResSlipsOldAgeSecurity, kResQueChildCareSplitEntered, kResWorldIncomeNonResident,
};
