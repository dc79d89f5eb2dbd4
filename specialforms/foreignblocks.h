// The foreign-country blocks of a person slot, owned by the special forms:
// one block per country number (1 to 13) gathers the person's foreign
// income, foreign tax and treaty-exempt amounts by income kind, for the
// foreign tax credits and the listings that read and complete it.
#pragma once

#include <cstdint>
#include <type_traits>

// Income kinds of foreign income (section 26 Foreign-Inc and the companion
// codes of the slip fields Foreign-Inc., Foreign-Tax. and For-Treaty.).
// Kinds 1, 8, 9, 10 and 11 are business kinds.
inline constexpr int32_t kForeignKindBusiness = 1;
inline constexpr int32_t kForeignKindInvestment = 2;
inline constexpr int32_t kForeignKindPension = 3;
inline constexpr int32_t kForeignKindEmployment = 4;
inline constexpr int32_t kForeignKindCapitalGains = 5;
inline constexpr int32_t kForeignKindRental = 6;
inline constexpr int32_t kForeignKindOther = 7;
inline constexpr int32_t kForeignKindProfessional = 8;
inline constexpr int32_t kForeignKindCommission = 9;
inline constexpr int32_t kForeignKindFarming = 10;
inline constexpr int32_t kForeignKindFishing = 11;
inline constexpr int32_t kForeignKindInvestment12 = 12;
inline constexpr int32_t kForeignKindOther13 = 13;

// True for the business kinds 1, 8, 9, 10 and 11.
bool IsForeignBusinessKind(int32_t kind);

// One country's block; amounts are cents, texts point into the person's
// record stream (never owned).  Zero-filled when made.
struct ForeignCountryBlock {
  int64_t BusNetIncome;
  int64_t BusGrossIncome;
  int64_t CapGainIncome;
  int64_t Kind2Income;
  int64_t EmploymentIncome;
  int64_t EmploymentIncome2;
  int64_t Kind12Income;
  int64_t OtherIncome;
  int64_t PensionIncome;
  int64_t RentalIncome;
  int64_t BusTaxPaid;
  int64_t CapGainTaxPaid;
  int64_t Kind2TaxPaid;
  int64_t EmploymentTaxPaid;
  int64_t Kind12TaxPaid;
  int64_t OtherTaxPaid;
  int64_t PensionTaxPaid;
  int64_t RentalTaxPaid;
  int64_t TreatyExemptTotal;
  int64_t CapGainTreatyExempt;
  int64_t Kind2TreatyExempt;
  int64_t EmploymentTreatyExempt;
  int64_t Kind12TreatyExempt;
  int64_t RentalTreatyExempt;
  int64_t PensionTreatyExempt;
  int64_t PensionExcluded;         // pension type 1 of block 0 not treaty-exempt
  int64_t OtherCarryingCharges;
  int64_t CapGainReduction;
  int64_t Kind2CarryingCharges;
  int64_t Kind12CarryingCharges;
  int64_t FicaContributions;       // sum over the country's entries
  int64_t QueOtherReduction;
  int64_t BusCarryForwardFed;      // unused business tax of earlier years
  int64_t BusCarryForwardQue;
  int64_t BusUnusedFed;            // business tax left after this year's credit
  int64_t BusUnusedQue;
  int64_t BusTreatyExempt;
  int64_t EmplExpOther;
  int64_t EmplExp2;
  int64_t EmplExp3;
  int64_t EmplExp4;
  int64_t EmplExp5;
  int64_t OverseasDeductionQue;
  int64_t T626Credit;
  int64_t T626RemainingIncome;
  int64_t T626RemainingTax;
  int64_t T626TaxShare;
  int64_t TotalCreditFed;
  int64_t BusCreditFed;
  int64_t NonBusCreditFed;
  int64_t ExcessTaxDeduction;      // tax above the treaty rate, deducted from income
  int64_t NonBusDeduction;         // non-business tax deducted from income
  int64_t NonBusCreditProv;
  int64_t BusCreditQue;
  int64_t NonBusCreditQue;
  int64_t SurtaxShareOV;
  int64_t CreditableNonBusTax;     // non-business tax paid up to the treaty rates
  int64_t CreditableNonBusTaxLate;
  const char* EmployerName;
  const char* EmployerAccount;
  const char* TaxServices;
  const char* EmplExpLabel;
  const char* Label;
  const char* QualDate1;
  const char* QualDate2;
  const char* OfficerName;
  const char* OfficerDate;
  const char* OfficerPhone;
  const char* CountryPerformed;
  const char* ProjectDescription;
  uint8_t ClaimT626;  // 1 when the block's employment qualifies for form T626
  uint8_t T626Flags;
  uint32_t DaysOverseas;
  uint8_t FixedBusCreditFed;
  uint8_t FixedNonBusCreditFed;
  uint8_t FixedExcessTax;
  uint8_t FixedNonBusDeduction;
  uint8_t FixedNonBusCreditProv;
  uint8_t FixedBusCreditQue;
  uint8_t FixedNonBusCreditQue;
  uint8_t FixedT626Credit;
  uint8_t FixedSurtaxShare;
};
static_assert(std::is_trivially_copyable_v<ForeignCountryBlock>, "made by zero fill");

// The block index (0 to 12) of person slot, null when the block does not
// exist (or the slot or index is out of range).
ForeignCountryBlock* ForeignBlockOf(int32_t slot, int32_t index);

// Clears the 13 foreign-country block pointers of the slot, releasing the
// blocks first when release is set.
void FreeForeignCountryBlocks(int32_t slot, bool release);

// Settles the non-business tax deducted from income of each foreign-country
// block of the current person into its entry of the round carry table.
void SettleForeignBlockAmounts();

// ---- Foreign amounts of slips ----
// The block index of a country number (1 to 13 give 0 to 12, any other
// number 0), with the block created and labelled by the country's text.  A
// block that cannot be made is logged (internal error 333) and left absent.
void GetForeignCountryBlock(int32_t* index, int32_t country, const char* countryText);
// Adds one slip amount (field 13905 Foreign-Inc., 13907 Foreign-Tax. or
// 13920 For-Treaty.) of income kind to block index of the current person;
// noLines 1 leaves the return lines alone.  Returns the amount, 0 when the
// person has no such block.
int64_t AddSlipForeignAmount(int32_t index, uint16_t field, int64_t amount, int32_t incomeKind, int32_t noLines,
                             float share);
// Splits the foreign tax of the loaded slip of person (the slot whose
// record holds it) at share into its creditable and excess parts in block
// index of the current person.
void SplitSlipForeignTax(int32_t index, double share, int32_t person);

// True when foreign-country block index (0 to 12) of person slot holds a
// non-zero amount.
bool ForeignCountryBlockHasAmount(int32_t slot, int32_t index);

// Adds carrying charges a partnership slip gives for its foreign income
// (Carry-Charge code 2) to the carrying charges of block index of the
// current person, for return jurisdiction (0 federal, 1 Quebec).
void AddForeignBlockCarryingCharges(int32_t index, int32_t jurisdiction, int64_t amount);

// The federal and Quebec remainders of the business tax of foreign-country
// block index (0 to 12) of person slot: each max(tax paid + carried from
// earlier years - business credit, 0); false, and both 0, when the block
// does not exist.
bool ForeignCountryBlockRemainders(int32_t slot, int32_t index, int64_t* federal, int64_t* quebec);

// The carrying charges of the investment kinds (2 and 12) of each
// foreign-country block of the current person that exists, added up (form
// 34000 line 16).
int64_t SumForeignBlockInvestAmounts();

// Totals the current person's foreign-country blocks: the tax above the
// treaty rates and the non-business tax deducted from income (both T1 line
// 232), each block's deduction taken from the round carry table unless the
// user fixed it; code 13 goes to code list 3 when either total is not zero.
void SumForeignCountryBlocks();

// The union or professional dues paid abroad (employment expenses of code
// 3) that foreign-country block index (0 to 12) of person slot keeps, for
// TP-1 line 373; 0 when the block does not exist.
int64_t ForeignCountryBlockDues(int32_t slot, int32_t index);
