// The common credit lines of the provincial and territorial tax forms
// (provinces 2 to 12 and 18): each routine returns the current person's
// amount of one line, never negative and before the user's override of the
// line (the caller applies it).  A non-zero flags argument writes the
// line's worksheet groups on the province's worksheet page.
#pragma once

#include <cstdint>

#include "person/personslots.h"

// Line 5808: the age amount.
int64_t CalcProvAgeAmount(int32_t province, int32_t flags);
// Line 5812: the spouse or common-law partner amount.  Both persons are
// worked out and only one of a couple keeps it; 0x400 writes group 5812,
// 0x001 the fields on the caller's page.
int64_t CalcProvSpouseAmount(int32_t province, int32_t flags);
// The same amount, flags 0, for the credit pass.
// bySlot, when given, receives the amount of each person slot (0 for a
// slot not worked out): the same pair whichever person is selected.
int64_t CalcProvSpouseAmountInPass(int32_t province, int64_t* bySlot = nullptr);
// Line 5816: the amount for an eligible dependant (recounts the
// dependants of 18 or less it is claimed for).
int64_t CalcProvEligDependant(int32_t province, int32_t flags);
// Line 5820: the amount for infirm dependants, given the line-5816 amount.
int64_t CalcProvInfirmDependants(int32_t province, int32_t flags, int64_t eligibleDependantAmount);
// Line 5836: the pension income amount.
int64_t CalcProvPensionAmount(int32_t province, int32_t flags);
// Line 5840: the caregiver amount over the supported persons.
int64_t CalcProvCaregiverAmount(int32_t province, int32_t flags);
// Line 5844: the disability amount, with its supplement under 18.
int64_t CalcProvDisabilityAmount(int32_t province, int32_t flags);
// Line 5848: the disability amounts transferred from dependants.
int64_t CalcProvDisabilityTransfer(int32_t province, int32_t flags);
// Line 5872: the allowable medical expenses of other dependants.
int64_t CalcProvOtherDependantsMedical(int32_t province, int32_t flags);

// The age, pension and disability amounts of slot, selected or not (the
// worksheet groups flags asks for go to the selected person's pages).
int64_t CalcProvAgeAmountOf(int32_t slot, int32_t province, int32_t flags);
int64_t CalcProvPensionAmountOf(int32_t slot, int32_t province, int32_t flags);
int64_t CalcProvDisabilityAmountOf(int32_t slot, int32_t province, int32_t flags);
// The eligible dependant, infirm dependants, caregiver, disability transfer
// and other dependants' medical amounts of slot, selected or not.
int64_t CalcProvEligDependantOf(int32_t slot, int32_t province, int32_t flags);
int64_t CalcProvInfirmDependantsOf(int32_t slot, int32_t province, int32_t flags, int64_t eligibleDependantAmount);
int64_t CalcProvCaregiverAmountOf(int32_t slot, int32_t province, int32_t flags);
int64_t CalcProvDisabilityTransferOf(int32_t slot, int32_t province, int32_t flags);
int64_t CalcProvOtherDependantsMedicalOf(int32_t slot, int32_t province, int32_t flags);

// Shared by the provincial credit routines; inline, as every credit line
// asks them several times a pass.
namespace provcredit {
// The province codes the common credits serve: 2 to 12 and 18.
inline bool IsCreditProvince(int32_t province) { return (province >= 2 && province <= 12) || province == 18; }
// The person's residence province code.
inline int32_t Residence(const PersonRecord& p) { return static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]); }
// The credit proration: return period factor times residence factor.
inline double Proration(const PersonRecord& p) { return p.ProrationFactor2 * p.ProrationFactor1; }
}  // namespace provcredit
