// The slip box distribution: which federal and Quebec return line each box
// of an information slip belongs to, and the routine that adds a box's
// amounts to the slip totals of those lines.
//
// A box is a field of a section-92 slip record, on a slip kind (T-Slip),
// under a sub-code of the field's choice list.  The table holds one row per
// such box with its federal target, Quebec target and pension-credit
// target, and, for the slip listings behind the return lines, the box's
// two-letter source code, federal box number and Quebec box.
#pragma once

#include <cstdint>

// Target codes of a row that are no line.
inline constexpr uint8_t kSlipTargetNone = 2;         // no line on this return
inline constexpr uint8_t kSlipNoFederalBox = 98;      // a Quebec-only box
inline constexpr uint8_t kSlipNoQuebecBox = 99;       // a federal-only box

// Pension-credit targets: the federal amount qualifies for the pension
// income amount always (1), or only at age 65 or more (65).
inline constexpr uint8_t kSlipPensionAlways = 1;
inline constexpr uint8_t kSlipPensionAt65 = 65;

struct SlipBoxRow {
  uint16_t field;       // client-data code of the slip field (section 92)
  uint8_t kind;         // slip kind (T-Slip)
  uint32_t choiceList;  // choice list of the field's sub-code; 0 none
  uint8_t subCode;      // box sub-code; 0 for a field without a choice list
  uint8_t federal;      // federal line code, split code or marker
  uint8_t quebec;       // Quebec line code, split code or marker
  uint8_t pension;      // pension-credit target
  uint8_t mark;         // 1 ends a group of the slip listings
  char sourceCode[3];   // two letters and a NUL; empty when none
  char federalBox[4];   // federal box number as text; empty when none
  char quebecBox[4];    // Quebec box as text; empty when none
};

inline constexpr int kSlipBoxRows = 654;

// The rows grouped by slip kind in the order 1, 6, 7, 10, 29, 18, 11, 2, 9,
// 8, 3, 12, 27, 5, 15, 16, 31, 17, 30, 4, 13, 19, 25, 21, 32, 28; within a
// kind, field by field.  Where a key occurs twice the first row counts.
extern const SlipBoxRow SlipBoxTable[kSlipBoxRows];

// The first row of the key, or null when no row has it.
const SlipBoxRow* FindSlipBoxRow(uint16_t field, int32_t kind, int32_t subCode);

// Adds the federal and the Quebec amount of one box to the slip totals of
// the lines its row names, for the current person.  Nothing when both
// amounts are 0 or the key has no row.
void SlipBoxDistribute(uint16_t field, int32_t kind, int32_t subCode, int64_t federal, int64_t quebec);

// The three steps of a distribution, for the current person: the federal
// line code (70 and 71 chosen by age 65, and the split codes 76, 79, 81,
// 83, 84), the pension-credit target, and the Quebec line code (with the
// split codes 78, 80, 82, 85, 86, 87).  Any other code adds nothing.
void AddSlipAmountFed(int32_t code, int64_t amount);
void AddSlipPensionCreditAmount(int32_t code, int64_t amount);
void AddSlipAmountQue(int32_t code, int64_t amount);

// Field codes of the section-92 slip boxes.
inline constexpr uint16_t kSlipSocialAssist = 11729;  // Social-Assist
inline constexpr uint16_t kSlipWorkersComp = 12008;  // WorkersComp
inline constexpr uint16_t kSlipTaxesR4 = 12095;  // Taxes.r4
inline constexpr uint16_t kSlipDividendAct = 12428;  // Dividend-Act
inline constexpr uint16_t kSlipDividendTax = 12429;  // Dividend-Tax
inline constexpr uint16_t kSlipDividendCrd = 12430;  // Dividend-Crd
inline constexpr uint16_t kSlipInterest = 12431;  // Interest.t
inline constexpr uint16_t kSlipOtherIncome = 12432;  // Other-Income.t
inline constexpr uint16_t kSlipRoyalties = 12435;  // Royalties.t
inline constexpr uint16_t kSlipCapGains = 12436;  // Cap-Gains
inline constexpr uint16_t kSlipAccruedAnn = 12437;  // Accrued-Ann
inline constexpr uint16_t kSlipLumpSumPen = 12441;  // Lump-Sum-Pen
inline constexpr uint16_t kSlipQualPenInc = 12451;  // Qual-Pen-Inc
inline constexpr uint16_t kSlipITCInvest = 12452;  // ITC-Invest
inline constexpr uint16_t kSlipITCCredit = 12453;  // ITC-Credit
inline constexpr uint16_t kSlipXII2Credit = 12455;  // XII2-Credit
inline constexpr uint16_t kSlipDeathBen = 12464;  // Death-Ben.t
inline constexpr uint16_t kSlipNetIncome = 12488;  // Net-Income.t
inline constexpr uint16_t kSlipJurisdict = 12489;  // Jurisdict.t
inline constexpr uint16_t kSlipPartnerLoss = 12490;  // Partner-Loss
inline constexpr uint16_t kSlipCCA = 12493;  // CCA.t
inline constexpr uint16_t kSlipReserve = 12497;  // Reserve.t
inline constexpr uint16_t kSlipBusInvLoss = 12498;  // Bus-Inv-Loss
inline constexpr uint16_t kSlipResourceAdd = 12526;  // Resource-Add
inline constexpr uint16_t kSlipSREDQue = 12530;  // SR&ED-Que
inline constexpr uint16_t kSlipAtRiskAmt = 12534;  // At-Risk-Amt
inline constexpr uint16_t kSlipResourceAss = 12537;  // Resource-Ass
inline constexpr uint16_t kSlipT5007Box14 = 12640;  // T5007-Box14
inline constexpr uint16_t kSlipQSTcomp = 12673;  // QSTcomp
inline constexpr uint16_t kSlipEIB = 13086;  // EIB
inline constexpr uint16_t kSlipFIT = 13183;  // FIT.t
inline constexpr uint16_t kSlipPIT = 13184;  // PIT.t
inline constexpr uint16_t kSlipGrossIncome = 13185;  // Gross-Income
inline constexpr uint16_t kSlipCarryCharge = 13186;  // Carry-Charge
inline constexpr uint16_t kSlipPolitical = 13189;  // Political.t
inline constexpr uint16_t kSlipIssueExpQ = 13196;  // Issue-ExpQ
inline constexpr uint16_t kSlipRecapture = 13197;  // Recapture
inline constexpr uint16_t kSlipResourcProf = 13198;  // Resourc-Prof
inline constexpr uint16_t kSlipPension = 13202;  // Pension
inline constexpr uint16_t kSlipLumpSumPmt = 13203;  // Lump-Sum-Pmt
inline constexpr uint16_t kSlipCommission = 13204;  // Commission
inline constexpr uint16_t kSlipEligRetAll = 13205;  // Elig-Ret-All
inline constexpr uint16_t kSlipPatronage = 13206;  // Patronage.t
inline constexpr uint16_t kSlipRPPPastServ = 13207;  // RPP-PastServ
inline constexpr uint16_t kSlipPAT4a = 13208;  // PA.t4a
inline constexpr uint16_t kSlipAnnuities = 13209;  // Annuities
inline constexpr uint16_t kSlipRefPremiums = 13210;  // Ref-Premiums
inline constexpr uint16_t kSlipRefExcess = 13211;  // Ref-Excess
inline constexpr uint16_t kSlipWithdrawal = 13212;  // Withdrawal.t
inline constexpr uint16_t kSlipDeemRRSPinc = 13213;  // Deem-RRSPinc
inline constexpr uint16_t kSlipTaxableAmt = 13214;  // Taxable-Amt
inline constexpr uint16_t kSlipCPPQPPInc = 13217;  // CPP-QPP-Inc
inline constexpr uint16_t kSlipSupplements = 13221;  // Supplements
inline constexpr uint16_t kSlipSAAQ = 13263;  // SAAQ
inline constexpr uint16_t kSlipCSST = 13264;  // CSST
inline constexpr uint16_t kSlipOthNonTaxBen = 13267;  // OthNonTaxBen
inline constexpr uint16_t kSlipExcessAmt = 13372;  // Excess-Amt
inline constexpr uint16_t kSlipQSSPAdjCost = 13391;  // QSSP-AdjCost
inline constexpr uint16_t kSlipCIPDed = 13394;  // CIP-Ded
inline constexpr uint16_t kSlipQSSPAddDed = 13395;  // QSSP-Add-Ded
inline constexpr uint16_t kSlipQBICAddDed = 13396;  // QBIC-Add-Ded
inline constexpr uint16_t kSlipAcquisition = 13397;  // Acquisition
inline constexpr uint16_t kSlipRefund = 13399;  // Refund
inline constexpr uint16_t kSlipForfeitAmt = 13513;  // Forfeit-Amt
inline constexpr uint16_t kSlipEIBRepaid = 13515;  // EIB-Repaid
inline constexpr uint16_t kSlipNRIT = 13516;  // NRIT.t
inline constexpr uint16_t kSlipDonations = 13555;  // Donations.t
inline constexpr uint16_t kSlipNetOASPen = 13556;  // Net-OAS-Pen
inline constexpr uint16_t kSlipRDAddDed = 13559;  // R&D-Add-Ded
inline constexpr uint16_t kSlipInvestFees = 13569;  // Invest-Fees
inline constexpr uint16_t kSlipLSVCCContrF = 13610;  // LSVCC-ContrF
inline constexpr uint16_t kSlipSPRINTLoan = 13715;  // SPRINT-Loan
inline constexpr uint16_t kSlipLastResort = 13782;  // Last-Resort
inline constexpr uint16_t kSlipForeignInc = 13905;  // Foreign-Inc.
inline constexpr uint16_t kSlipForeignTax = 13907;  // Foreign-Tax.
inline constexpr uint16_t kSlipForTreaty = 13920;  // For-Treaty.
inline constexpr uint16_t kSlipPreventLeave = 13950;  // PreventLeave
inline constexpr uint16_t kSlipDeemRRIFinc = 13983;  // Deem-RRIFinc
inline constexpr uint16_t kSlipRefChildCare = 14044;  // RefChildCare
inline constexpr uint16_t kSlipRESPAccumul = 14058;  // RESP-Accumul
inline constexpr uint16_t kSlipRESPEducat = 14059;  // RESP-Educat
inline constexpr uint16_t kSlipNonEligRet = 14060;  // Non-Elig-Ret
inline constexpr uint16_t kSlipEIBRate = 14097;  // EIB-Rate
inline constexpr uint16_t kSlipPARAmount = 14167;  // PAR-Amount
inline constexpr uint16_t kSlipLLPWithdr = 14177;  // LLP-Withdr.t
inline constexpr uint16_t kSlipOtherHelp = 14280;  // Other-Help
inline constexpr uint16_t kSlipAdditTax = 14330;  // Addit-Tax
inline constexpr uint16_t kSlipInsFundLoss = 14340;  // Ins-FundLoss
inline constexpr uint16_t kSlipCRCDPaid = 14347;  // CRCD-Paid
inline constexpr uint16_t kSlipCRCDCredit = 14348;  // CRCD-Credit
inline constexpr uint16_t kSlipCRCDRecd = 14349;  // CRCD-Recd
inline constexpr uint16_t kSlipCRCDCode = 14350;  // CRCD-Code
inline constexpr uint16_t kSlipProvResExp = 14397;  // Prov-Res-Exp
inline constexpr uint16_t kSlipInterestFree = 14402;  // InterestFree
inline constexpr uint16_t kSlipHBPWithdraw = 14404;  // HBP-Withdraw
inline constexpr uint16_t kSlipSeparationTrsf = 14406;  // Separation-Trsf
inline constexpr uint16_t kSlipTuitionAssist = 14413;  // Tuition-Assist
inline constexpr uint16_t kSlipGovernAssist = 14429;  // Govern-Assist
inline constexpr uint16_t kSlipEmployerRef = 14455;  // Employer-Ref
inline constexpr uint16_t kSlipEmployeeRef = 14456;  // Employee-Ref
inline constexpr uint16_t kSlipDistributions = 14457;  // Distributions
inline constexpr uint16_t kSlipSellingPrice = 14458;  // Selling-Price
inline constexpr uint16_t kSlipOtherIncRca = 14459;  // Other-Inc.rca
inline constexpr uint16_t kSlipRCADeduction = 14460;  // RCA-Deduction
inline constexpr uint16_t kSlipOASRecovered = 14478;  // OAS-Recovered
inline constexpr uint16_t kSlipProceedsDisp = 14485;  // Proceeds-Disp
inline constexpr uint16_t kSlipCostValue = 14486;  // Cost-Value
inline constexpr uint16_t kSlipOutlaysExpenses = 14488;  // Outlays-Expenses
inline constexpr uint16_t kSlipPatronageDiv = 14538;  // Patronage-Div
inline constexpr uint16_t kSlipTaxAdjustRl5 = 14579;  // Tax-Adjust.rl5
inline constexpr uint16_t kSlipCompPayments = 14588;  // Comp-Payments
inline constexpr uint16_t kSlipOtherT4e = 14621;  // Other.t4e
inline constexpr uint16_t kSlipOtherTaxesR4 = 14659;  // Other-Taxes.r4
inline constexpr uint16_t kSlipACBAdjustment = 14661;  // ACB-Adjustment
inline constexpr uint16_t kSlipAmountForITC = 14663;  // Amount-for-ITC
inline constexpr uint16_t kSlipRenunciation = 14664;  // Renunciation
inline constexpr uint16_t kSlipAssistance = 14665;  // Assistance
inline constexpr uint16_t kSlipSMEDeduction = 14666;  // SME-Deduction
inline constexpr uint16_t kSlipITCInvestPartner = 14667;  // ITC-Invest.t
inline constexpr uint16_t kSlipSMECoverage = 14668;  // SME-Coverage
inline constexpr uint16_t kSlipSMEValide = 14669;  // SME-Valide
inline constexpr uint16_t kSlipSMEWithdrawn = 14670;  // SME-Withdrawn
inline constexpr uint16_t kSlipAdvanceWork = 14717;  // Advance-Work
inline constexpr uint16_t kSlipAdvanceChild = 14718;  // Advance-Child
inline constexpr uint16_t kSlipRefIndemnities = 14756;  // Ref-Indemnities
