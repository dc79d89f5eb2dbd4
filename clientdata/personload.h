// Loading a person's input into the current person slot at every round,
// the identity checks after it, and the household snapshot that lets a
// dependant take the address of the applicant or the spouse.
#pragma once

#include <cstdint>
#include <type_traits>

// The address of the applicant (record 0) and of the spouse (record 1), as
// a dependant may inherit it.  Texts hold at most size - 1 characters and
// always end with a NUL.
struct HouseholdRecord {
  uint32_t clientNumber;
  uint32_t province;
  uint32_t provResidence;
  uint32_t language;
  char street[61];
  char poBox[31];
  char apartment[10];
  char city[51];
  char phone[26];
  char postCode[8];
  char fax[26];
  char country[31];
};
static_assert(sizeof(HouseholdRecord) == 260, "household records are 260 bytes");
static_assert(std::is_trivially_copyable_v<HouseholdRecord>, "cleared by zero fill");

extern HouseholdRecord HouseholdRecords[2];

// Loads the current slot, which ReadDB linked to its family entry; first is
// true in the first round of a computation.  The identification fields go
// into the slot and the person's document, the residency and Quebec flags
// are set, the print queue is opened, every section instance of the stream
// is handed to its section routine, the line overrides built first.
void LoadPersDB(bool first);

// Checks and derived identity values of the current slot after loading.
void CheckIdentity();

// Names, client number text, age, Quebec flag and SIN text of the current
// slot.
void SetDisplayNames();

// Fills HouseholdRecords from the applicant and the spouse before the
// dependants' first pass, then resets both slots.
void SnapshotHousehold();

// Reads the current slot's address fields.
void LoadHouseholdIdFields();

// Gives the current slot, another family member, the address values of the
// household record its ParentIndicator names.
void InheritHouseholdId();

// ResidencyFlags bits.
inline constexpr uint8_t kResidencyNonResident = 0x01;  // with 0x04: kind 4
inline constexpr uint8_t kResidencyKind4 = 0x05;
inline constexpr uint8_t kResidencyDeemed = 0x08;
inline constexpr uint8_t kResidencyKind1 = 0x10;
inline constexpr uint8_t kResidencyKind2 = 0x20;
inline constexpr uint8_t kResidencyKind3 = 0x40;
