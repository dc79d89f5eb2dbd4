// The next-year carry-forward records of each person.
#pragma once

#include <cstdint>

// The next-year history record of the current person's carry-forwards: the
// flagged input variables, the person's province and status, tuition and
// student loan interest, rebates, losses and credits by year of origin,
// capital gains reserves and history, assets, vehicles, slips and medical
// expenses.  Run once per computed person in the last round.
void BuildCarryForwards();

// The next-year history records of the minimum-tax carry-over (section 187)
// and of the minimum-tax history (section 170).
void BuildMinTaxCarryForward();

// Flags of the loss carry-forwards.
inline constexpr uint32_t kCarryHistory = 0x1;  // history records and pages
inline constexpr uint32_t kCarryEfile = 0x8;    // Quebec e-filing segments

// Non-capital losses (section 46) by kind and year of origin: this year's
// losses are added, this year's deduction uses the oldest first, and the
// balances left are written with pages N83/N93 (kCarryHistory) or the
// Quebec years used are sent as e-filing segments (kCarryEfile).  The kind-6
// balances that reach the end of their term land in
// kResNonCapKind6ExpiredFed/Que on every call.
void CarryNonCapitalLosses(uint32_t flags);

// Net capital losses by period code and listed-personal-property losses by
// year (section 133), with the same flags.
void CarryNetCapitalLosses(uint32_t flags);

// The capital gains history (section 132) by history kind and period code,
// with the person's 2000 inclusion rate.
void BuildCapGainsHistory();

// The Quebec investment carry-forwards (types 1 and 2, used oldest first),
// page A20 and the section 92 slip of kind 25.
void CarryQuebecInvestments();

// The provincial and territorial credits of section 76, the foreign
// business credits and, for a pre-bankruptcy return, the pre-bankruptcy
// amounts.
void CarryProvincialCredits();

// The Yukon small business investment credit (section 76, province 11);
// sets kResYukonSmallBusinessCreditNewCarry.
void CarryYukonSmallBusinessCredit();

// The asset instances of section 10, copied for next year.
void CarryAssets();

// The medical expenses dated after the end of this year's medical expense
// period, kept for next year outside any section.
void CarryLateMedicalExpenses();

// The vehicles of the employment expenses (section 141) whose list price,
// deemed interest or leasing reimbursements next year needs.
void CarryVehicles();
