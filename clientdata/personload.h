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
// true in the first round of a computation.
//
// PLACEHOLDER of the person input loading: only the identification fields
// (birth date, residence, names, SIN, relation), the person's relation
// values, the display names, the client number text, the age and the
// Quebec flag of a Quebec resident are loaded; the household inheritance,
// the print queue, the residency flags, the jurisdiction tests and the walk
// of the stream through the section routines are not built yet.
void LoadPersDB(bool first);

// Checks and derived identity values of the current slot after loading.
//
// PLACEHOLDER of the person input loading: checks nothing yet.
void CheckIdentity();

// Fills HouseholdRecords before the dependants' first pass, then resets both
// slots.
//
// PLACEHOLDER of the person input loading: the applicant and the spouse are
// linked and released again, but no address is taken yet.
void SnapshotHousehold();
