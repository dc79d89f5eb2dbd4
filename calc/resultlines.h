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

// ---- T1 (federal return) lines ----
inline constexpr int kLine484Refund = 515;
inline constexpr int kLine485BalanceOwing = 485;

// The old age security pension computed from the person's age, which the
// web pages quote in their messages about the pension.
inline constexpr int kResOldAgeSecurityComputed = 1547;
