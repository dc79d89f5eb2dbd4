// The member block of a dependant: what the couple's rounds, the family
// pages and the result variables need of a dependant computed on its own,
// kept after the dependant's returns have left the person slot.
//
// The request loop obtains one zero-filled block per dependant for each
// request and releases them at its end; block k belongs to the k-th
// dependant computed.  The loop fills the first pass marks and reads the
// re-run fields; the dependant's computation fills the rest.  A block is
// zero-filled, so it stays trivially copyable: the one owned object, the
// medical file, is released by the request loop.
#pragma once

#include <cstdint>
#include <type_traits>

#include "person/diagcounters.h"

class cMemFile;
struct PersDBRec;

inline constexpr int kMemberNameSize = 31;
inline constexpr int kMemberDateSize = 11;

struct MemberBlock {
  // ---- Read by the request loop ----
  uint32_t memberId;         // the dependant's client number
  int32_t parentIndicator;   // 1 applicant, 2 spouse
  int32_t relationCode;      // Relation
  int32_t provinceCode;      // Prov-Residence
  int64_t firstPassMarks[2];  // -1 before the dependant's first pass
  int64_t amountA;  // tuition amount the dependant transfers
  int64_t amountB;  // the dependant's own provincial credit
  int64_t amountC;
  uint8_t quebecFlagA;
  uint8_t quebecFlagB;  // a Quebec resident the family-income test accepts
  // With a Manitoba dependant's own credit (amountB), asks for the re-run
  // in which a dependant claimed by the applicant loses that credit.  No
  // computation sets it: it stays 0 and that re-run comes only from the
  // other reasons (or from the member-block hook of calc/calchooks.h).
  uint8_t flagC;
  cMemFile* MemberMedicalFile;  // owned; released at the end of the request
  PersDBRec* familyEntry;       // the dependant's family entry

  // ---- Read by the family pages and the result variables ----
  // The counter tables are copies of the dependant's (the e-file reasons
  // are its tables 6 and 7 together).
  char firstName[kMemberNameSize];
  char lastName[kMemberNameSize];
  char birthDate[kMemberDateSize];
  int32_t age;
  int32_t relation;
  uint8_t infirmity;
  uint8_t exclusion;  // "QCTB-Child-OV" is 2
  uint8_t claimMarker;
  uint8_t pageFlags;  // 0x08: counted by the family page
  uint32_t QuebecReturn;
  uint8_t EfileState[2];
  int32_t ErrorCounters[kErrorCounterCount];
  int32_t WarningCounters[kWarningCounterCount];
  int32_t NoteCounters[kNoteCounterCount];
  int32_t EfileReasons[2][kEfileReasonCount];
  int64_t totalIncome;  // T1 line 150
  int64_t balances[2];  // what the net refund box subtracts for the dependant

  // ---- Read by the passes ----
  // Pairs are (applicant, spouse); a share of -1.0 or an amount of -1 is
  // not given.  The line-306 amounts the applicant and the spouse claim for
  // the dependant.
  int64_t AmountPair2[2];

  // ---- Filled by the dependant member record ----
  // How the applicant and the spouse share the claims for the dependant.
  double SharePair1[2];  // Quebec dependant amounts
  double SharePair2[2];  // Quebec person amounts
  double SharePair3[2];  // the dependant's disability amount
  double SharePair4[2];  // the provincial transfer amount of line 5848
  int64_t AmountPair1[2];  // Quebec dependant amounts given
  int64_t AmountPair3[2];  // Quebec person amounts given
  uint8_t EligibleDependantChoice;  // 0 none, 1 designated, 0xFF excluded
  uint8_t ClaimKind1Seen;
  uint8_t SingleParentMark;
  uint8_t TransferRefusalBits;
  int8_t FedMedicalDesignation;  // 1 never transfer, -1 always, 0 when worth it
  int8_t QueMedicalDesignation;
  uint8_t TransferRefused;       // a kind-13 claim said no
  int64_t SportRecreationAmount;
  int64_t SportRecreationRest;
  int64_t MedicalTransferPair[2];  // federal, Quebec
  // The dependant's figures.
  double ResidenceFactor;
  double SecondFactor;
  int64_t TotalIncome;
  int64_t NetIncome;
  int64_t QueNetIncome;
  int64_t WorldIncome;
  int64_t TaxableIncome;
  int64_t OwnFedCreditAmounts;
  int64_t DisabilityTransferAmount;
  int64_t OwnProvCreditAmounts;
  int64_t ProvDisabilitySupplement;
  int64_t ProvIncomeFigure;
  int64_t EligibleDependantCap;
  int64_t QueBaseAmount;
  int64_t QueIncomeSum;
  int64_t QueIncomeBase;
  int64_t QueLine376;
  int64_t QueLine359;
  int64_t QueLine401;
  int64_t QueOwnAmounts;
  int64_t FedBalance;
  int64_t QueBalance;
  int64_t TuitionTransferAmounts[4];  // the dependant's entries 521, 1594, 444, 445
  uint8_t TuitionDesignation;  // 0 applicant, 1 spouse, 2 none, 0xFF not given
  uint8_t QueFamilyCreditClaimed;
  int32_t AgeYears;
  int32_t AgeMonths;
  int32_t Relationship;
  int32_t ProvinceCode;
  uint32_t ClientNumber;
  uint8_t ResidencyFlags;
  uint8_t FedDisabilityFlag;
  int32_t FedDisabilityYear;  // first year of the federal disability claim
  uint8_t QueDisabilityFlag;
  uint8_t FedInfirmityFlag;
  uint8_t QueInfirmityFlag;
  uint8_t LivesAtFamilyAddress;
  char AddressLine[21];
  char City[21];
  char Sin[12];
  char InfirmityText[21];
  char RelatedPartySin[12];
  char RelatedPartyLastName[18];
  char RelatedPartyFirstName[13];
  int32_t StudentTerms;
  int64_t QueStudentAmount;
  int64_t ProvMedicalExtra;
  // Eligibility flags of the family amounts (0 or 1).
  uint8_t InfirmAdultFlag;
  uint8_t ChildFlag;
  uint8_t StudentFlag;
  uint8_t QueMinorFlag;
  uint8_t QueDependantFlag;
  uint8_t QueStudentTransferFlag;
  uint8_t QueAdultTransferFlag;
  uint8_t CaregiverMark;
  uint8_t ChildBenefitExclusion;
  uint8_t QueChildBenefitExclusion;

  // ---- Filled by the passes and the family steps ----
  int64_t QuePersonAmount;         // Quebec person amount of the member
  int64_t QueDependantAmount;      // Quebec dependant amount of the member
  int64_t FedChildCareTotal;       // child care allocated to the member
  int64_t QueChildCareTotal;
  int64_t DependantAmountClaimed;  // federal dependant amount claimed for the member
  uint8_t ReconsiderMark;          // the member's Quebec amounts are to be tested again
  uint8_t MedicalCandidateMark;
  uint8_t PositiveAmountMark;
  int32_t IncomeTestCounters[2];   // failed Quebec income test: aged 18, other ages
  // Set by the applicant's provincial credits, the same in every block: 1
  // when the applicant claims the eligible dependant or infirm dependants
  // amount (provincial lines 5816, 5820).  A member computed again then
  // gets no Manitoba personal tax credit of its own.
  uint8_t MemberEligDepClaimed;

  // ---- Kept by the dependants' amounts ----
  // Quebec marks: bit 0 the student amount was computed, bit 4 the member
  // heads list A of the Quebec income test.
  uint8_t QueMarks;
  // Set to keep the member out of the amount for infirm dependants (line
  // 306), and out of the Quebec student count; 0 unless a claim sets them.
  uint8_t InfirmAmountExclusion;
  uint8_t StudentCountExclusion;
  // ---- Filled by the member order and the child-care allocation ----
  uint8_t FamilyChildFlag;   // a child or grandchild (relationship 3, 4, 13, 14)
  uint8_t RelatedChildFlag;  // FamilyChildFlag, or relationship 5 to 8
  int32_t ChildCareWeeks;    // weeks of the child care entries allocated to the member
  // ---- Kept by the child tuition transfer ----
  // The tuition amount the member transfers to a parent, federal and
  // provincial (rewritten by each run of its kind), and the parent that
  // received the federal allocation (0 applicant, 1 spouse), which the
  // provincial run follows.
  int64_t TuitionAllocated[2];
  uint32_t TuitionParent;
};
static_assert(std::is_trivially_copyable_v<MemberBlock>, "member blocks are obtained zero-filled");
