// What the provincial forms read of the current person and the family:
// jurisdiction codes, the current and other person slots, and the user's
// count overrides.
#pragma once

#include <cstdint>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "person/personslots.h"

namespace provstate {

// Jurisdiction codes (ProvinceCode).
inline constexpr int32_t kQuebec = 1;
inline constexpr int32_t kNewfoundland = 2;
inline constexpr int32_t kPrinceEdwardIsland = 3;
inline constexpr int32_t kNovaScotia = 4;
inline constexpr int32_t kNewBrunswick = 5;
inline constexpr int32_t kOntario = 6;
inline constexpr int32_t kManitoba = 7;
inline constexpr int32_t kSaskatchewan = 8;
inline constexpr int32_t kAlberta = 9;
inline constexpr int32_t kBritishColumbia = 10;
inline constexpr int32_t kYukon = 11;
inline constexpr int32_t kNorthwestTerritories = 12;
inline constexpr int32_t kNunavut = 18;

// Bankruptcy kinds (identification value 3).
inline constexpr uint32_t kBankruptcyBefore = 1;
inline constexpr uint32_t kBankruptcyThird = 3;

// ResidencyFlags masks the forms test.
inline constexpr uint8_t kResidencyMask1d = 0x1D;
inline constexpr uint8_t kResidencyMaskdd = 0xDD;
inline constexpr uint8_t kResidencyMask18 = 0x18;

// Added to a form base to key a count of that form (read in hundredths).
inline constexpr int32_t kCountFormOffset = 100000;

inline int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// Raises a word of the person's key area by one.  The provincial tax forms
// printed (kKeyProvTaxRaised) and the multi-jurisdiction pages S40 written
// (kKeyProvTaxWritten) tell the federal forms list that the non-resident
// credit limit is the provincial one.
inline void RaiseKeyWord(PersonRecord& p, int offset) { SetKeyWord(p.keyArea, offset, KeyWord(p.keyArea, offset) + 1); }
inline void RaiseProvTaxFormCount(PersonRecord& p) { RaiseKeyWord(p, kKeyProvTaxRaised); }
inline PersonRecord& Cur() { return PersonSlots[Slot()]; }
inline PersonRecord& Other() { return PersonSlots[1 - Slot()]; }
inline int32_t Residence(const PersonRecord& p) { return static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]); }
inline uint32_t Bankruptcy(const PersonRecord& p) { return p.IdNumbers[kIdValueBankruptcy]; }
inline bool SeparateResidence() { return (FamilyRoundValues[kFamilyRoundFlags] & kRoundFlagSeparateResidences) != 0; }

// A count of form line after the user's count override of (base + 100000,
// line) of person (-1: the current person); a count below 0 counts as 0.
// The override reader divides the amount it produced by 100, so the count
// goes in as hundredths.
inline int32_t CountAfterOverride(int32_t formBase, int32_t line, int32_t count, int32_t person = -1) {
  int64_t n = static_cast<int64_t>(count) * 100;
  if (!GetLineOverride(formBase + kCountFormOffset, line, &n, person)) n = count;
  if (n < 0) n = 0;
  if (n > 1000000) n = 1000000;
  return static_cast<int32_t>(n);
}

// The section of provincial credits and carry-forwards, and its slots.
inline constexpr int32_t kCreditSection = 76;
inline constexpr int kSlotSeparateRes = 0;  // Separate-Res (integer)
inline constexpr int kSlotProvCredit = 4;   // ProvCredit (integer)
inline constexpr int32_t kSeparateResValue = 1;

// The jurisdiction of a section 76 instance: its ProvCredit, the residence
// province when that is 0 or no jurisdiction code.
inline int32_t CreditJurisdiction(int32_t provCredit, int32_t residence) {
  const bool code = (provCredit >= kQuebec && provCredit <= kNorthwestTerritories) || provCredit == kNunavut;
  return code ? provCredit : residence;
}

// The field reader's answer for a search of a section the current person
// has none of, made between a save and a restore of the reading context.
using ::AbsentUnderSavedContext;

// Calls fn(jurisdiction) for each section 76 instance of the current person
// with SectionValues holding it; the reading context is put back after.
template <typename Fn>
void ForEachCreditSection(Fn fn) {
  if (AbsentUnderSavedContext(kCreditSection)) return;
  const int32_t slot = Slot();
  const int32_t residence = Residence(PersonSlots[slot]);
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t mode = kSectionFirst; GetSection(slot, kCreditSection, mode); mode = kSectionNext)
    fn(CreditJurisdiction(SectionValues.integers[kSlotProvCredit], residence));
  if (saved) RestoreSectionCtx(&saved);
}

// Calls fn(CurrentField) for each item of variable in the current section
// instance.
template <typename Fn>
void ForEachSectionItem(uint16_t variable, Fn fn) {
  const int32_t slot = Slot();
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, variable, mode) != 0;
       mode = kFieldNext | kFieldInSection)
    fn(CurrentField);
}

}  // namespace provstate
