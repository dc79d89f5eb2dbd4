// Named entries of a person's results block (PersonRecord::results,
// CurResults, OtherResults) and the return lines they carry.  The block is
// one array of 64-bit cent amounts addressed by entry number; code never
// writes a bare entry number, it names the entry here.  Entries are added as
// the modules that write or read them are built, in blocks by owner.
#pragma once

#include <cstdint>

// ==== Person slots and request loop ========================================
// Entries the per-person resets set, the request loop checks and the member
// blocks of the dependants copy.

// Entry 0 is never written; the request loop logs internal error 377 when it
// finds it set after a request.
inline constexpr int kResUnusedEntry = 0;

// Total income (T1 line 150), the figure of the summary frame.
inline constexpr int kResTotalIncome = 5;

// Entries that start a round as not computed (999,999,999,999).
inline constexpr int kResQueInvestExpenseSecond = 12;  // form 24000, second carried item
inline constexpr int kResQueForm24000Line82 = 158;
inline constexpr int kResFedTuitionTransferLimit = 443;  // "Transf-limit"
inline constexpr int kResCgClaimFarm = 710;
inline constexpr int kResCgClaimShares = 718;
inline constexpr int kResCgClaimOther = 804;  // exempt limit asked for, code 26
inline constexpr int kResQueForm24000Line90 = 1225;
inline constexpr int kResQueInvestExpenseFirst = 1417;  // form 24000, first carried item
inline constexpr int kResProvTuitionTransferLimit = 1593;  // "Prov-Tr-Limit"

// Entries that start a round as empty (1,000,000,000,001): amounts the user
// may enter, told apart from an entered 0.
inline constexpr int kResSpouseTransferOverrideSecond = 10;
inline constexpr int kResSpouseTransferOverride = 11;  // T1 line 326 when set
inline constexpr int kResQueLine361Entered = 15;
inline constexpr int kResSpouseQueNetIncome = 104;
inline constexpr int kResSpouseNetIncomeEntered = 116;  // "Net-Income.r"
inline constexpr int kResPensionMonths = 276;
inline constexpr int kResWorldIncome = 278;  // world income statement, line 167
inline constexpr int kResCgAglPastE = 298;
inline constexpr int kResCgAglPastH = 322;
inline constexpr int kResPreBankruptcyNetIncome = 406;
inline constexpr int kResCgAglPastA = 408;
inline constexpr int kResSpouseNetIncomeBeforeChange = 421;
inline constexpr int kResCgAglPastB = 455;
inline constexpr int kResQueLine460Choice = 569;
inline constexpr int kResBankruptcySplitSecondFirst = 634;
inline constexpr int kResBankruptcySplitFirstSecond = 659;
inline constexpr int kResBankruptcySplitSecondSecond = 733;
inline constexpr int kResNetWorldIncome = 849;  // world income statement, line 169
inline constexpr int kResEnteredAmount1019 = 1019;
inline constexpr int kResIndianExemptCode4 = 1020;
inline constexpr int kResPensionMonthsSecond = 1032;
inline constexpr int kResEnteredAmount1099 = 1099;
inline constexpr int kResQueLine100Source = 1111;
inline constexpr int kResLine253Entered = 1268;
inline constexpr int kResQueLine253Entered = 1269;
inline constexpr int kResQueSpouseNetIncomeBeforeChange = 1485;
inline constexpr int kResClaimTransferFirst = 1731;
inline constexpr int kResClaimTransferSecond = 1732;
inline constexpr int kResSlipsOldAgeSecurity = 1756;
inline constexpr int kResQueChildCareSplitEntered = 1895;

// Share in per cent of the Manitoba school tax assistance; 100 at the start
// of a round.
inline constexpr int kResManitobaSchoolTaxShare = 1563;

// What a dependant's member block takes from its results: the tuition
// amount it transfers (amount A) and its own provincial credit (amount B),
// which British Columbia residents carry in a separate entry.
inline constexpr int kResDependantTuitionTransfer = 521;
inline constexpr int kResMemberOwnSalesCredit = 614;
inline constexpr int kResMemberOwnSalesCreditBC = 1005;

// The entries ResetReturnLines sets, in the order it sets them.
inline constexpr int kResetNotComputedEntries[] = {
    kResQueInvestExpenseSecond, kResQueForm24000Line82,    kResFedTuitionTransferLimit,
    kResCgClaimFarm,            kResCgClaimShares,         kResCgClaimOther,
    kResQueForm24000Line90,     kResQueInvestExpenseFirst, kResProvTuitionTransferLimit,
};
inline constexpr int kResetEmptyEntries[] = {
    kResSpouseTransferOverrideSecond, kResSpouseTransferOverride,      kResQueLine361Entered,
    kResSpouseQueNetIncome,           kResSpouseNetIncomeEntered,      kResPensionMonths,
    kResWorldIncome,                  kResCgAglPastE,                  kResCgAglPastH,
    kResPreBankruptcyNetIncome,       kResCgAglPastA,                  kResSpouseNetIncomeBeforeChange,
    kResCgAglPastB,                   kResQueLine460Choice,            kResBankruptcySplitSecondFirst,
    kResBankruptcySplitFirstSecond,   kResBankruptcySplitSecondSecond, kResNetWorldIncome,
    kResEnteredAmount1019,            kResIndianExemptCode4,           kResPensionMonthsSecond,
    kResEnteredAmount1099,            kResQueLine100Source,            kResLine253Entered,
    kResQueLine253Entered,            kResQueSpouseNetIncomeBeforeChange, kResClaimTransferFirst,
    kResClaimTransferSecond,          kResSlipsOldAgeSecurity,         kResQueChildCareSplitEntered,
};

// ==== End of the person slots and request loop block =======================

// ==== Output pages ===========================================================
// Entries the identification and results-lines pages read.  An entry that is a
// line of the federal return is named after the line (kLine150...), one of the
// Quebec TP-1 after its TP-1 line (kQueLine199...).

// ---- TP-1 (Quebec return) lines ----
inline constexpr int kQueLine199TotalIncome = 80;
inline constexpr int kQueLine275NetIncome = 507;
inline constexpr int kQueLine299TaxableIncome = 273;
inline constexpr int kQueLine399CreditsAmount = 900;
inline constexpr int kQueLine478Refund = 359;
inline constexpr int kQueLine479BalanceOwing = 54;
inline constexpr int kQueLine481AmountSent = 863;

// ==== Output phase ===========================================================
// Entries the output phase, the checklist and the family page test.  Which
// returns a person files, which form pages are written and which notes are
// raised depend on them; the calculation modules fill them.  An entry whose
// meaning is not settled yet keeps a neutral name (kEntryNNN).

// ---- Federal return due ----
inline constexpr int kLine484Refund = 515;
inline constexpr int kLine485BalanceOwing = 485;
inline constexpr int kLine127TaxableCapitalGains = 325;
inline constexpr int kLine254CapitalGainsDeduction = 125;
inline constexpr int kResProvCreditLine479 = 242;
inline constexpr int kLine422SocialBenefitsRepayment = 1432;
inline constexpr int kResRrspWorksheetT0 = 1157;
inline constexpr int kResGstCreditApplyMark = 504;
inline constexpr int kLine454RefundableItc = 663;
inline constexpr int kLine452MedicalSupplement = 53;
inline constexpr int kLine326SpouseTransfer = 223;
inline constexpr int kResChildBenefitSupplement = 1053;

// ---- Quebec return due ----
inline constexpr int kEntry142 = 142;
inline constexpr int kQueLine139 = 404;
inline constexpr int kQueLine460 = 358;
inline constexpr int kQueLine292 = 29;
inline constexpr int kLine162GrossBusinessIncome = 979;
inline constexpr int kQueLine447 = 454;
inline constexpr int kQueLine462 = 696;
inline constexpr int kLine168GrossFarmingIncome = 1083;
inline constexpr int kLine170GrossFishingIncome = 1100;
inline constexpr int kLine166GrossCommissionIncome = 1070;
inline constexpr int kLine164GrossProfessionalIncome = 983;
inline constexpr int kQueLine431 = 841;
inline constexpr int kEntry269 = 269;

// ---- Investment income and medical expense statements ----
inline constexpr int kLine120TaxableDividends = 210;
inline constexpr int kLine121InterestIncome = 16;
inline constexpr int kLine221CarryingCharges = 361;
inline constexpr int kLine122PartnershipIncome = 552;
inline constexpr int kLine224ResourceDeductions = 921;
inline constexpr int kResResourcePools5To7 = 886;
inline constexpr int kEntry879 = 879;
inline constexpr int kLine332MedicalExpenses = 32;
inline constexpr int kResFedMedicalFromSlips = 319;
inline constexpr int kResFedMedicalSpecific1 = 928;
inline constexpr int kResFedMedicalSpecific2 = 929;
inline constexpr int kResFedMedicalSpecific3 = 915;
inline constexpr int kQueLine128TaxableDividends = 219;
inline constexpr int kQueLine130InterestIncome = 534;
inline constexpr int kQueLine231 = 891;
inline constexpr int kResQueMedicalExpenses = 254;
inline constexpr int kQueLine453 = 909;  // also the gate of the Quebec short set
inline constexpr int kResSplitIncomePageCount = 288;

// ---- Federal forms ----
inline constexpr int kResForeignCreditTaxBase = 167;  // takes kResFedTaxForCredits
inline constexpr int kResFedTaxForCredits = 738;
inline constexpr int kLine400 = 34;
inline constexpr int kResTaxOnTaxableIncome = 395;
inline constexpr int kLine350NonRefundableCredits = 1323;
inline constexpr int kLine427 = 774;
inline constexpr int kLine214ChildCare = 516;
inline constexpr int kLine349Donations = 258;
inline constexpr int kLine305EligibleDependant = 524;
inline constexpr int kLine306InfirmDependants = 450;
inline constexpr int kLine315Caregiver = 784;
inline constexpr int kLine331OtherDependantsMedical = 488;
inline constexpr int kResItcTotal = 660;
inline constexpr int kResItcFigure1822 = 1822;
inline constexpr int kResItcFigure1805 = 1805;
inline constexpr int kResItcAmount = 1142;
inline constexpr int kResResourceNegativeClasses = 880;
inline constexpr int kLine217BusinessInvestmentLoss = 438;

// ---- Quebec forms ----
inline constexpr int kQueForm21000Line27 = 609;
inline constexpr int kQueLine386 = 1307;
inline constexpr int kQueForm21000Line45 = 603;
inline constexpr int kEntry813 = 813;
inline constexpr int kResProvForeignTaxCredit = 75;
inline constexpr int kEntry139 = 139;
inline constexpr int kResQueCapGainsField33 = 299;
inline constexpr int kResQueCapGainsSchedule = 812;
inline constexpr int kEntry647 = 647;
inline constexpr int kEntry901 = 901;
inline constexpr int kEntry135 = 135;
inline constexpr int kQueForm23000Line41 = 682;
inline constexpr int kQueLine455ChildCare = 261;
inline constexpr int kQueForm24000Line44 = 360;
inline constexpr int kResQueForm24000Line56A = 754;
inline constexpr int kResQueForm24000Line56B = 755;
inline constexpr int kResQueForm24000Line56C = 756;
inline constexpr int kQueLine287InvestmentExpense = 610;
inline constexpr int kResQueForm24000FirstItemLimit = 1416;
inline constexpr int kQueForm24000Line54 = 1418;
inline constexpr int kQueForm24000Line36 = 1688;
inline constexpr int kQueForm24000Line20 = 328;
inline constexpr int kQueForm24000Line11 = 1407;
inline constexpr int kEntry800 = 800;
inline constexpr int kEntry582 = 582;
inline constexpr int kEntry472 = 472;

// ---- Capital gains pages ----
inline constexpr int kResCgTotalDeduction = 786;
inline constexpr int kResCgSharesTaxableGains = 956;
inline constexpr int kResCgFarmEligible = 627;
inline constexpr int kEntry924 = 924;
inline constexpr int kEntry1713 = 1713;
inline constexpr int kEntry1704 = 1704;
inline constexpr int kEntry1344 = 1344;
inline constexpr int kEntry931 = 931;
inline constexpr int kEntry933 = 933;
inline constexpr int kEntry174 = 174;
inline constexpr int kEntry1383 = 1383;
inline constexpr int kEntry843 = 843;
inline constexpr int kEntry1400 = 1400;
inline constexpr int kEntry1780 = 1780;
inline constexpr int kEntry637 = 637;
inline constexpr int kEntry783 = 783;
inline constexpr int kEntry1378 = 1378;
inline constexpr int kEntry1376 = 1376;
inline constexpr int kEntry1502 = 1502;
inline constexpr int kEntry1577 = 1577;
inline constexpr int kEntry1566 = 1566;
inline constexpr int kEntry1572 = 1572;
inline constexpr int kEntry697 = 697;
inline constexpr int kEntry1495 = 1495;
inline constexpr int kQueLine290 = 471;

// ---- Notes of the output ----
inline constexpr int kLine113OldAgeSecurity = 530;
inline constexpr int kQueLine381 = 31;  // the Quebec medical expense claim
inline constexpr int kResOwnMedicalFed = 962;
inline constexpr int kResOwnMedicalQue = 963;
inline constexpr int kResChildCareEarnedIncomeLimit = 508;
inline constexpr int kQueForm23000Line58 = 1220;
inline constexpr int kResQueDonationCredit = 1935;

// ---- Checklist and family page ----
inline constexpr int kLine486AmountEnclosed = 536;
inline constexpr int kResQueFamilyAmount = 1771;  // the yearly amount of page N53

// The old age security pension computed from the person's age, which the
// web pages quote in their messages about the pension.
inline constexpr int kResOldAgeSecurityComputed = 1547;
