// Partnership and tax-shelter slips (section 92, kinds 4, 5, 13 and 15):
// the income of each slip by the partnership's business and the member's
// role, into the federal and the Quebec return of the current person.
#pragma once

#include <cstdint>

// Slip kinds the routine is called for.
inline constexpr int32_t kPartnershipSlipKind = 4;      // T5013
inline constexpr int32_t kFlowThroughSlipKind = 5;
inline constexpr int32_t kPartnershipUsSlipKind = 13;   // T5013 in United States dollars
inline constexpr int32_t kTaxShelterSlipKind = 15;      // T5003

// The identification texts a partnership slip leaves for the Quebec forms
// (PersonRecord::PartnershipIdTexts): the two sets, and the income kinds.
inline constexpr int kPartnershipIdQuebec = 0;   // PINQ.t
inline constexpr int kPartnershipIdFederal = 1;  // PIN.t
inline constexpr int kPartnershipIdLimited = 0;
inline constexpr int kPartnershipIdRental = 1;
inline constexpr int kPartnershipIdBusiness = 2;
inline constexpr int kPartnershipIdFishingFarming = 3;
inline constexpr int kPartnershipIdProfessional = 4;
inline constexpr int kPartnershipIdCommission = 5;

// The section-92 slip loaded in SectionValues, of the current person: its
// amounts into the federal return and, for a person with a Quebec return,
// into the Quebec one.  active 1 (every call of the section dispatch) makes
// every addition; with 0 the slip's results are computed but the counters,
// code lists, foreign amounts, claimed losses, allocation and history are
// left alone.  ReturnJurisdiction is left as the caller set it, and the
// slip stays loaded with its federal values.
void CalcPartnershipSlip(int32_t active);

// After the last partnership slip of the person's slip walk: what applies to
// the total of all slips, the user's override of form 32000 line 29 (the
// limited partnership income of the Quebec return), applied once.
void EndPartnershipSlips();
