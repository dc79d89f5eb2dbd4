#include "clientdata/personload.h"

#include <cstdio>
#include <cstring>

#include "calc/rounds.h"
#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/dictionary.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/person.h"
#include "clientdata/personstate.h"
#include "common/dates.h"
#include "engine/familyload.h"
#include "engine/settings.h"

HouseholdRecord HouseholdRecords[2];

namespace {

constexpr uint16_t kBirthDateCode = 108;
constexpr uint16_t kProvResidenceCode = 703;
constexpr uint16_t kFirstNameCode = 103;
constexpr uint16_t kLastNameCode = 102;
constexpr uint16_t kSinCode = 107;
constexpr uint16_t kRelationCode = 705;

constexpr uint32_t kQuebec = 1;
constexpr uint32_t kOntario = 6;
constexpr uint32_t kHighestProvinceCode = 18;
constexpr const char* kBlankSin = "           ";  // eleven blanks

bool IsEmpty(const char* text) { return !text || *text == '\0'; }

// The first occurrence of code, stored in the slot by its dictionary
// position and copied into the person's document.
void LoadIdentificationField(int32_t person, uint16_t code) {
  if (GetField(person, code, kFieldRestart) == 0) return;
  StoreSectionItem(person, 0, code);
  PersonRecord& p = PersonSlots[person];
  cClientDoc* document = p.pPersDBRec ? p.pPersDBRec->document : nullptr;
  const int32_t slot = DictCache.GetSlot(code);
  if (!document || slot < 0) return;
  if (code == kProvResidenceCode) {
    if (slot < kIdNumbers) document->PersonIntegers()[slot] = static_cast<int32_t>(p.IdNumbers[slot]);
  } else if (slot < kIdTexts) {
    document->PersonTexts()[slot] = p.IdTexts[slot];
  }
}

// Names, client number text, age, Quebec flag and SIN text of the slot.
void SetDisplayNames(PersonRecord& p) {
  const char* first = IsEmpty(p.IdTexts[kIdTextFirstName]) ? "" : p.IdTexts[kIdTextFirstName];
  const char* last = IsEmpty(p.IdTexts[kIdTextLastName]) ? "" : p.IdTexts[kIdTextLastName];
  std::snprintf(p.displayNames[kDisplayNameLastFirst], kDisplayNameSize, "%s, %s", last, first);
  std::snprintf(p.displayNames[kDisplayNameFirstLast], kDisplayNameSize, "%s %s", first, last);
  std::snprintf(p.clientNumberText, kClientNumberTextSize, "%u", p.clientNumber);
  p.age = TaxYear - ParseDateText(p.IdTexts[kIdTextBirthDate])->year;
  if (p.IdNumbers[kIdValueProvResidence] == kQuebec) p.QuebecReturn = 1;
  const char* sin = p.IdTexts[kIdTextSin];
  if (IsEmpty(sin) || std::strcmp(sin, "999-999-999") == 0 || std::strcmp(sin, "000-000-000") == 0) {
    p.IdTexts[kIdTextSin] = kBlankSin;
    p.idTextLengths[kIdTextSin] = static_cast<uint32_t>(std::strlen(kBlankSin));
  }
}

}  // namespace

// PLACEHOLDER of the person input loading (see the header).
void LoadPersDB(bool) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[person];
  for (uint16_t code : {kBirthDateCode, kProvResidenceCode, kFirstNameCode, kLastNameCode, kSinCode})
    LoadIdentificationField(person, code);
  if (p.personType == kPersonFamilyMember) {
    if (GetField(person, kRelationCode, kFieldRestart) != 0) {
      StoreSectionItem(person, 0, kRelationCode);
      p.ParentIndicator = CurrentField.companionInteger;
    }
    if (p.ParentIndicator != 1 && p.ParentIndicator != 2) p.ParentIndicator = 1;
  } else if (p.personType == kPersonApplicant) {
    p.IdNumbers[kIdValueRelation] = 1;
  } else if (p.personType == kPersonSpouse) {
    p.IdNumbers[kIdValueRelation] = 2;
  }
  uint32_t& residence = p.IdNumbers[kIdValueProvResidence];
  if (residence < 1 || residence > kHighestProvinceCode) residence = kOntario;
  SetDisplayNames(p);
}

// PLACEHOLDER of the person input loading (see the header).
void CheckIdentity() {}

// PLACEHOLDER of the person input loading (see the header).
void SnapshotHousehold() {
  const bool spouse = FamilyTable[1].clientNumber > 0;
  for (int32_t slot = 0; slot <= (spouse ? 1 : 0); ++slot) {
    SelectPerson(slot);
    PersonSlots[slot].clientNumber = FamilyTable[slot].clientNumber;
    ReadDB(slot, FamilyTable[slot].clientNumber);
    FreePersonContexts(&PersonSlots[slot]);
  }
  ShareCoupleAddress();
  ResetPersonSlot(1);
  ResetPersonSlot(0);
}
