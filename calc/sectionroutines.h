// The section routines of the calculation: while a person's input is
// loaded, each instance of a section is handed, at its end, to the routine
// of its section number, which reads the instance through GetSection and
// GetField and keeps what the calculation needs.  A few field items outside
// sections have routines of their own, and a few routines run from the
// round preparation instead, when they need what the loading produced.
//
// The routines live by what they load: calc/sectioncarry.cpp (losses,
// carry-overs, investment tax credits, instalments), calc/sectionfamily.cpp
// (family status, related parties, claim controls), calc/sectionitems.cpp
// (income and deduction items, the custom schedule) and
// calc/sectionprovcredits.cpp (provincial credits and carry-forwards).
#pragma once

#include <cstdint>

// ---- Section 51 (change of marital status): the slots of its values,
// read by the section routine and by the steps that test the changes ----
inline constexpr int32_t kStatusChangeSection = 51;
inline constexpr int kStatusChangeDateSlot = 0;         // Change-Date (text)
inline constexpr int kStatusChangeEquivSlot = 3;        // Equiv-To-Sp
inline constexpr int kStatusChangeSingleParentSlot = 4;  // SingleParent
inline constexpr int kStatusChangeKindSlot = 5;         // StatusChange

// ---- Losses, carry-overs, credits and instalments ----
void LoadCapGainDedSect();  // section 36
void LoadNonCapLossSect();  // section 46
void LoadItcSect();  // section 52
void LoadItcCarryBackSect();  // section 53
void LoadItcCarryFwdSect();  // section 58
void LoadLossCarryBackSect();  // section 66
void LoadInstalmentsSect();  // section 78
void LoadNetCapLossSect();  // section 133
void LoadCopyrightAveragingSect();  // section 186
// Minimum-tax carry-over of section 187, every instance; called once per
// person and round by the round preparation.
void LoadAmtCarryForward();
// Adds an investment tax credit base of kind (3 to 18) to the current
// person's credit block; with hasLimit set the credit of the kind is at
// most limit.
void AddInvestmentTaxCredit(int32_t kind, int64_t amount, int32_t hasLimit, int64_t limit);

// ---- Family status, related parties and claim controls ----
void LoadTuitionTransferSect();  // section 11
void LoadInfirmitySect();  // section 14
void LoadStatusChangeSect();  // section 51
void LoadNonResidentSect();  // section 79
void LoadClaimTransferSect();  // section 148
void LoadOptimiserSect();  // section 149
void LoadFirstYearField();     // each First-Year item and item 10011
// Section 3 (spouse and related parties), every instance; called once per
// person that has the section by the round preparation.
void LoadRelatedPartySect();

// ---- Income and deduction items and the custom schedule ----
void LoadRentPropTaxSect();  // section 28
void LoadSaskPensionSect();  // section 88
void LoadCustomSchedule();  // section 99
void LoadAddDeductionSect();  // section 142
void LoadRepaidAmount();       // each RepaidAmount item
void LoadIndianExemptIncome();  // each IndianExempt item
// One instance of section 2 (interest), with the instance in SectionValues;
// called by the round preparation.
void AddInterestEntry();

// ---- Provincial credits and carry-forwards ----
void LoadCreditCarryFwdSect();  // section 76

// ---- Routines of other modules the loading hands sections to ----
void LoadChildCareSect();  // section 23 (calc/childcare.cpp)
