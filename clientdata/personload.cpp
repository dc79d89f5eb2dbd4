#include "clientdata/personload.h"

#include <charconv>
#include <cstring>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/dictionary.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/flataccess.h"
#include "clientdata/lineoverride.h"
#include "clientdata/loadhooks.h"
#include "clientdata/personstate.h"
#include "clientdata/recitem.h"
#include "common/dates.h"
#include "common/eventlog.h"
#include "common/numtext.h"
#include "common/settings.h"
#include "person/personslots.h"

HouseholdRecord HouseholdRecords[2];

namespace {

// Client-data variables read here.
constexpr uint16_t kVarLastName = 102;
constexpr uint16_t kVarFirstName = 103;
constexpr uint16_t kVarSin = 107;
constexpr uint16_t kVarBirthDate = 108;
constexpr uint16_t kVarSex = 702;
constexpr uint16_t kVarProvResidence = 703;
constexpr uint16_t kVarLanguage = 704;
constexpr uint16_t kVarRelation = 705;
constexpr uint16_t kVarStreet = 1016;
constexpr uint16_t kVarCity = 1017;
constexpr uint16_t kVarPostCode = 1019;
constexpr uint16_t kVarPhone = 1020;
constexpr uint16_t kVarProvince = 7001;
constexpr uint16_t kVarFirstYear = 11015;
constexpr uint16_t kVarCountry = 12173;
constexpr uint16_t kVarNonResident = 12174;
constexpr uint16_t kVarFax = 12343;
constexpr uint16_t kVarProvEmploy = 12469;
constexpr uint16_t kVarJurisdictT = 12489;
constexpr uint16_t kVarJurisdictBu = 12521;
constexpr uint16_t kVarBankruptcy = 12574;
constexpr uint16_t kVarRepaidAmount = 12766;
constexpr uint16_t kVarIndianExempt = 12778;
constexpr uint16_t kVarMultiJurisOV = 12835;
constexpr uint16_t kVarProvEmploy2 = 13361;
constexpr uint16_t kVarProvinceC = 13899;
constexpr uint16_t kVarApartment = 14622;
constexpr uint16_t kVarPoBox = 14623;
// Items of the translated input without a dictionary entry.
constexpr uint16_t kItemFamilyClaims = 10005;
constexpr uint16_t kItemQuebecEfileText = 10006;
constexpr uint16_t kItemFirstYear = 10011;

constexpr int kIdTextQuebecEfile = 0;

constexpr uint32_t kQuebec = 1;
constexpr uint32_t kOntario = 6;
constexpr uint32_t kNonResidentCode = 13;
constexpr uint32_t kHighestProvinceCode = 18;
constexpr int32_t kBankruptcySection = 15;
constexpr int32_t kAddressSection = 73;
constexpr const char* kBlankSin = "           ";  // eleven blanks

// ErrorCounters and WarningCounters rows raised here.
constexpr int kWarningSexUnknown = 19;
constexpr int kErrorStreetWithoutNumber = 63;

// Residency bits that keep a person out of the Quebec return, and those that
// let the employment provinces decide it.
constexpr uint8_t kResidencyNoQuebec = 0x0c;
constexpr uint8_t kResidencyEmploymentDecides = 0x1d;

bool IsEmpty(const char* text) { return !text || *text == '\0'; }

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// ASCII comparison without regard to case.
bool SameText(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca >= 'a' && ca <= 'z') ca = static_cast<unsigned char>(ca - 32);
    if (cb >= 'a' && cb <= 'z') cb = static_cast<unsigned char>(cb - 32);
    if (ca != cb) return false;
    if (ca == 0) return true;
  }
}

bool IsCanada(const char* country) {
  return !IsEmpty(country) && (SameText(country, "CANADA") || SameText(country, "CA") || SameText(country, "CAN"));
}

void SetText(PersonRecord& p, int slot, const char* text) {
  p.IdTexts[slot] = text ? text : "";
  p.idTextLengths[slot] = static_cast<uint32_t>(std::strlen(p.IdTexts[slot]));
}

// a, separator and b into a display name, cut to its size as snprintf
// would cut "%s, %s" (run at every load of a person: no format to parse).
void JoinNames(char (&name)[kDisplayNameSize], const char* a, const char* separator, const char* b) {
  size_t n = 0;
  for (const char* text : {a, separator, b}) {
    const size_t length = strnlen(text, kDisplayNameSize - 1 - n);
    std::memcpy(name + n, text, length);
    n += length;
  }
  name[n] = 0;
}

void CopyCut(char* dst, size_t size, const char* src) {
  size_t n = src ? std::strlen(src) : 0;
  if (n > size - 1) n = size - 1;
  if (n) std::memcpy(dst, src, n);
  dst[n] = 0;
}

// The first occurrence of code stored into the slot by its dictionary
// position; true when present.
bool LoadFirst(int32_t person, uint16_t code) {
  if (GetField(person, code, kFieldRestart) == 0) return false;
  StoreSectionItem(person, 0, code);
  return true;
}

// The first occurrence of an identification field, also copied into the
// person's document at the same position.
void LoadIdentificationField(int32_t person, uint16_t code) {
  if (!LoadFirst(person, code)) return;
  PersonRecord& p = PersonSlots[person];
  cClientDoc* document = p.pPersDBRec ? p.pPersDBRec->document : nullptr;
  const int32_t slot = DictCache.GetSlot(code);
  if (!document || slot < 0) return;
  if (code == kVarProvResidence) {
    if (slot < kIdNumbers) document->PersonIntegers()[slot] = static_cast<int32_t>(p.IdNumbers[slot]);
  } else if (slot < kIdTexts) {
    document->PersonTexts()[slot] = p.IdTexts[slot];
  }
}

// True when some occurrence of code has companion choice 1 (companion) or
// value 1 (value).
bool AnyOccurrenceIsQuebec(int32_t person, uint16_t code, bool companion) {
  for (int32_t mode = kFieldRestart; GetField(person, code, mode) != 0; mode = kFieldNext) {
    if (companion ? CurrentField.companionChoice == static_cast<int32_t>(kQuebec)
                  : CurrentField.integer == static_cast<int32_t>(kQuebec))
      return true;
  }
  return false;
}

void SetResidencyFlags(int32_t person, PersonRecord& p) {
  if (GetField(person, kVarNonResident, kFieldRestart) == 0) return;
  switch (CurrentField.integer) {
    case 1:
    case 6: p.ResidencyFlags = kResidencyKind1; break;
    case 2: p.ResidencyFlags = kResidencyKind2; break;
    case 3: p.ResidencyFlags = kResidencyKind3; break;
    case 4:
      p.ResidencyFlags = kResidencyKind4;
      p.IdNumbers[kIdValueProvResidence] = kNonResidentCode;
      break;
    case 5: p.ResidencyFlags = kResidencyDeemed; break;
    default: break;
  }
}

void SetQuebecReturn(int32_t person, PersonRecord& p) {
  for (uint16_t code : {kVarJurisdictBu, kVarMultiJurisOV, kVarJurisdictT}) {
    if (p.QuebecReturn) break;
    if (AnyOccurrenceIsQuebec(person, code, true)) p.QuebecReturn = 1;
  }
  if (!p.QuebecReturn && (p.ResidencyFlags & kResidencyEmploymentDecides)) {
    for (uint16_t code : {kVarProvinceC, kVarProvEmploy, kVarProvEmploy2}) {
      if (p.QuebecReturn) break;
      if (AnyOccurrenceIsQuebec(person, code, false)) p.QuebecReturn = 1;
    }
  }
  if (p.ResidencyFlags & kResidencyNoQuebec) p.QuebecReturn = 0;
}

// The section routines are the calculation's (calc/loadhooks.cpp).
void CallSectionRoutine(int32_t section, bool first) { CallHook(CalcLoadHooks.sectionRoutine, section, first); }

bool IsLoadedIdentification(uint16_t code) {
  return code == kVarBirthDate || code == kVarProvResidence || code == kVarFirstName || code == kVarLastName ||
         code == kVarSin;
}

// Items outside the dictionary's identification areas that have a use of
// their own.  ready() is called before any use, to put the item into
// CurrentField.
template <typename Ready>
void HandleFieldItem(PersonRecord& p, uint16_t code, Ready ready) {
  switch (code) {
    case kVarRepaidAmount: ready(); CallHook(CalcLoadHooks.repaidAmount); break;
    case kVarIndianExempt: ready(); CallHook(CalcLoadHooks.indianExemptIncome); break;
    case kVarFirstYear:
    case kItemFirstYear: ready(); CallHook(CalcLoadHooks.firstYearField); break;
    case kItemFamilyClaims: ready(); p.extraText = CurrentField.value; break;
    case kItemQuebecEfileText: ready(); SetText(p, kIdTextQuebecEfile, CurrentField.value); break;
    default: break;
  }
}

// Walks the whole stream once: identification items into the slot, each
// section instance to its routine at its end.
void WalkStream(int32_t person, PersonRecord& p, bool first) {
  const PersDBRec* rec = p.pPersDBRec;
  if (!rec || !rec->stream || rec->streamSize < 2) return;
  const uint32_t length = rec->streamSize - 1;
  uint32_t position = 0;
  bool sectionOpen = false;
  int32_t section = 0;
  // Only the section routines, the field handlers and whoever reads after
  // the walk look at CurrentField: an item with a kept decoded copy is
  // stored from the copy's parts, and read into CurrentField (with the
  // Quebec setting it was read with) only before one of them, instead of
  // being copied whole (about 600 bytes) for every item.  CurrentField is
  // written by nothing else in the walk, so it holds the same item at each
  // of those points as when every item is read into it.
  constexpr uint32_t kNoItem = UINT32_MAX;
  uint32_t pending = kNoItem;  // start of the item CurrentField should hold but does not yet
  bool pendingQuebec = false;
  const auto ready = [&] {
    if (pending == kNoItem) return;
    uint32_t at = pending;
    uint16_t c = 0;
    ReadDecodedStreamItemAs(person, at, pendingQuebec, c);
    pending = kNoItem;
  };
  while (position + 2 <= length) {
    uint16_t code = 0;
    const uint32_t before = position;
    const bool quebec = ReturnJurisdiction == 1;
    StoredItemParts parts;
    const bool fromCopy = KeptStreamItemParts(person, position, quebec, code, parts);
    if (fromCopy) {
      pending = before;
      pendingQuebec = quebec;
    } else {
      ReadDecodedStreamItem(person, position, code);
      pending = kNoItem;
    }
    if (position <= before) break;  // nothing more to read
    if (code == kItemGroupStart) {
      ReaderGroupMark[person] = static_cast<int32_t>(position);
      continue;
    }
    if (code == kItemSectionEnd && sectionOpen) {
      if (section >= 0 && section < kSectionNumbers && p.sectionCounts[section] < 255) ++p.sectionCounts[section];
      // A routine reads the instance through the reader, which moves the
      // stream cursor; the walk keeps its own position.
      ready();
      CallSectionRoutine(section, first);
      sectionOpen = false;
      continue;
    }
    if (code == kItemSectionStart) {
      ClearSectionValues();
      section = fromCopy ? parts.integer : CurrentField.integer;
      sectionOpen = true;
      ReaderSectionStart[person] = static_cast<int32_t>(position);
    }
    ReturnJurisdiction = 0;
    // The identification fields were loaded (first occurrence) and adjusted
    // before the walk: the residence made valid, a non-resident's residence
    // set to 13, a SIN of zeros blanked.  Storing them again would undo that.
    if (!IsLoadedIdentification(code)) {
      if (fromCopy) {
        StoreSectionItemParts(person, parts, code);
      } else {
        StoreSectionItem(person, 0, code);
      }
    }
    HandleFieldItem(p, code, ready);
  }
  ready();
}

// The companion of the Relation item just read: the number after its first
// value ("4 2": a daughter of the spouse).
int32_t RelationCompanion() {
  const char* text = CurrentField.value;
  uint32_t n = CurrentField.valueTextLength;
  uint32_t i = CurrentField.valueLength;
  if (!text || i >= n) return 0;
  while (i < n && (text[i] == ' ' || text[i] == '^')) ++i;
  return FieldToInt(text + i, n - i);
}

// True when the person's stream holds an instance of section (read through
// the person's document, on a frame of its own).
bool HasOwnSection(PersonRecord& p, int32_t section) {
  cClientDoc* document = p.pPersDBRec ? p.pPersDBRec->document : nullptr;
  if (!document || !document->PushFrame()) return false;
  bool found = document->FindSection(section, kFindSectionFirst);
  document->PopFrame();
  return found;
}

// The household record of a parent indicator: 1 the applicant, 2 the spouse.
const HouseholdRecord* RecordOf(int32_t parentIndicator) {
  for (const HouseholdRecord& r : HouseholdRecords)
    if (r.clientNumber != 0 && r.clientNumber == static_cast<uint32_t>(parentIndicator)) return &r;
  return nullptr;
}

// The address values of a dependant that only its own stream tells:
// whether it shares the family's address (Address-Fam 1 or 3), which gives
// it the household record's address over the one it entered, and whether it
// lives at the family address, which compares the street it ends up with to
// the record's.  Both wait until the whole stream is read, the dependant's
// own address included.
// The household's address texts into the person's.
void TakeHouseholdAddress(PersonRecord& p, const HouseholdRecord& r) {
  SetText(p, kIdTextStreet, r.street);
  SetText(p, kIdTextPoBox, r.poBox);
  SetText(p, kIdTextApartment, r.apartment);
  SetText(p, kIdTextCity, r.city);
  SetText(p, kIdTextPostCode, r.postCode);
  SetText(p, kIdTextPhone, r.phone);
  SetText(p, kIdTextFax, r.fax);
}

void SettleHouseholdAddress(PersonRecord& p) {
  const HouseholdRecord* r = RecordOf(p.ParentIndicator);
  if (!r) return;
  const uint32_t addressFam = p.IdNumbers[kIdValueAddressFam];
  if (addressFam == 1 || addressFam == 3) {
    p.IdNumbers[kIdValueProvince] = r->province;
    TakeHouseholdAddress(p, *r);
  }
  p.sameAddress = SameText(p.IdTexts[kIdTextStreet] ? p.IdTexts[kIdTextStreet] : "", r->street) ? 1 : 0;
}

}  // namespace

void SetDisplayNames() {
  PersonRecord& p = CurrentRecord();
  const char* first = IsEmpty(p.IdTexts[kIdTextFirstName]) ? "" : p.IdTexts[kIdTextFirstName];
  const char* last = IsEmpty(p.IdTexts[kIdTextLastName]) ? "" : p.IdTexts[kIdTextLastName];
  JoinNames(p.displayNames[kDisplayNameLastFirst], last, ", ", first);
  JoinNames(p.displayNames[kDisplayNameFirstLast], first, " ", last);
  const auto number = std::to_chars(p.clientNumberText, p.clientNumberText + kClientNumberTextSize - 1, p.clientNumber);
  *number.ptr = 0;
  p.age = TaxYear - ParseDateText(p.IdTexts[kIdTextBirthDate])->year;
  if (p.IdNumbers[kIdValueProvResidence] == kQuebec) p.QuebecReturn = 1;
  const char* sin = p.IdTexts[kIdTextSin];
  if (IsEmpty(sin) || std::strcmp(sin, "999-999-999") == 0 || std::strcmp(sin, "000-000-000") == 0)
    SetText(p, kIdTextSin, kBlankSin);
}

void LoadPersDB(bool first) {
  const int32_t person = Slot();
  PersonRecord& p = PersonSlots[person];

  for (uint16_t code : {kVarBirthDate, kVarProvResidence, kVarFirstName, kVarLastName, kVarSin})
    LoadIdentificationField(person, code);

  if (p.personType == kPersonFamilyMember) {
    if (GetField(person, kVarRelation, kFieldRestart) != 0) p.ParentIndicator = RelationCompanion();
    if (p.ParentIndicator != 1 && p.ParentIndicator != 2) p.ParentIndicator = 1;
    InheritHouseholdId();
  } else if (p.personType == kPersonApplicant) {
    p.IdNumbers[kIdValueRelation] = 1;
  } else if (p.personType == kPersonSpouse) {
    p.IdNumbers[kIdValueRelation] = 2;
  }

  uint32_t& residence = p.IdNumbers[kIdValueProvResidence];
  if (residence < 1 || residence > kHighestProvinceCode) residence = kOntario;
  SetDisplayNames();

  p.printQueueSlot =
      OutputLoadHooks.openOutputSlot ? OutputLoadHooks.openOutputSlot(p.clientNumber, 0, kFilePrintQueue) : -1;
  if (p.printQueueSlot < 0) EventLog("Cannot setup print buffers");

  SetResidencyFlags(person, p);
  SetQuebecReturn(person, p);

  // The line overrides are built before the sections are handed to their
  // routines: a routine that takes the user's override of a line (the
  // Yukon credits of the provincial credits section) finds this load's
  // overrides in every round, the first one included.
  SetupLineOV(person, 1);
  ClearSectionValues();

  WalkStream(person, p, first);
  if (p.personType == kPersonFamilyMember) SettleHouseholdAddress(p);

  if (p.pPersDBRec && p.pPersDBRec->document) p.pPersDBRec->document->Walk(DocHandlerMap(), DocHandlerMap(), nullptr);

  ClearSectionValues();
}

void CheckIdentity() {
  const int32_t person = Slot();
  PersonRecord& p = PersonSlots[person];

  uint32_t& sex = p.IdNumbers[kIdValueSex];
  if (sex != 1 && sex != 2) {
    switch (p.IdNumbers[kIdValueRelation]) {
      case 3: case 5: case 8: case 9: case 12: case 13: case 17: case 21: case 24: sex = 1; break;
      case 4: case 6: case 7: case 10: case 11: case 14: case 16: case 22: case 23: sex = 2; break;
      default:
        if (p.IdNumbers[kIdValueProvResidence] == kQuebec) p.WarningCounters[kWarningSexUnknown] += 1;
        break;
    }
  }

  if (IsCanada(p.IdTexts[kIdTextCountry])) SetText(p, kIdTextCountry, "");

  if (person == 0 && p.personType == kPersonApplicant) {
    uint32_t& language = p.IdNumbers[kIdValueLanguage];
    if (language != 1 && language != 2) language = EngineLanguage == 'F' ? 2 : 1;
  }

  if (GetSection(person, kBankruptcySection, kSectionFirst)) {
    uint32_t& bankruptcy = p.IdNumbers[kIdValueBankruptcy];
    p.bankruptcyStatus = static_cast<uint8_t>(bankruptcy);
    if (bankruptcy == 6 || bankruptcy == 7) {
      if (GetField(person, kVarBankruptcy, kFieldRestart | kFieldInSection) != 0)
        bankruptcy = static_cast<uint32_t>(CurrentField.integer - 5);
    }
  }

  if ((p.personType == kPersonApplicant || p.personType == kPersonSpouse) && !IsEmpty(p.IdTexts[kIdTextApartment]) &&
      !IsEmpty(p.IdTexts[kIdTextStreet])) {
    const char* street = p.IdTexts[kIdTextStreet];
    while (*street == ' ') ++street;
    if (*street < '0' || *street > '9') p.ErrorCounters[kErrorStreetWithoutNumber] += 1;
  }
}

void LoadHouseholdIdFields() {
  const int32_t person = Slot();
  for (uint16_t code : {kVarStreet, kVarPoBox, kVarApartment, kVarCity, kVarPostCode, kVarPhone, kVarFax, kVarCountry,
                        kVarProvince, kVarProvResidence, kVarLanguage})
    LoadFirst(person, code);
}

void SnapshotHousehold() {
  const bool spouse = FamilyTable[1].clientNumber > 0;
  for (int32_t slot = 0; slot <= (spouse ? 1 : 0); ++slot) {
    SelectPerson(slot);
    PersonSlots[slot].clientNumber = FamilyTable[slot].clientNumber;
    CallHook(EngineLoadHooks.readDB, slot, FamilyTable[slot].clientNumber);
    LoadHouseholdIdFields();
    FreePersonContexts(&PersonSlots[slot]);
  }
  uint32_t& language = PersonSlots[0].IdNumbers[kIdValueLanguage];
  if (language != 1 && language != 2) language = EngineLanguage == 'F' ? 2 : 1;
  CallHook(CalcLoadHooks.shareCoupleIdentification);
  for (int32_t slot = 0; slot <= (spouse ? 1 : 0); ++slot) {
    const PersonRecord& p = PersonSlots[slot];
    HouseholdRecord& r = HouseholdRecords[slot];
    r.clientNumber = p.clientNumber;
    r.province = p.IdNumbers[kIdValueProvince];
    r.provResidence = p.IdNumbers[kIdValueProvResidence];
    r.language = p.IdNumbers[kIdValueLanguage];
    CopyCut(r.street, sizeof r.street, p.IdTexts[kIdTextStreet]);
    CopyCut(r.poBox, sizeof r.poBox, p.IdTexts[kIdTextPoBox]);
    CopyCut(r.apartment, sizeof r.apartment, p.IdTexts[kIdTextApartment]);
    CopyCut(r.city, sizeof r.city, p.IdTexts[kIdTextCity]);
    CopyCut(r.phone, sizeof r.phone, p.IdTexts[kIdTextPhone]);
    CopyCut(r.postCode, sizeof r.postCode, p.IdTexts[kIdTextPostCode]);
    CopyCut(r.fax, sizeof r.fax, p.IdTexts[kIdTextFax]);
    CopyCut(r.country, sizeof r.country, p.IdTexts[kIdTextCountry]);
  }
  ResetPersonSlot(1);
  ResetPersonSlot(0);
}

void InheritHouseholdId() {
  PersonRecord& p = CurrentRecord();
  const HouseholdRecord* r = RecordOf(p.ParentIndicator);
  if (!r) return;
  const uint32_t addressFam = p.IdNumbers[kIdValueAddressFam];
  const bool sharesAddress = addressFam == 1 || addressFam == 3;

  if (IsEmpty(p.IdTexts[kIdTextCountry])) {
    const bool ownStreet = !IsEmpty(p.IdTexts[kIdTextStreet]) && !sharesAddress;
    SetText(p, kIdTextCountry, ownStreet ? "" : r->country);
  }
  if (IsCanada(p.IdTexts[kIdTextCountry])) SetText(p, kIdTextCountry, "");

  if (p.IdNumbers[kIdValueProvince] == 0 || sharesAddress) p.IdNumbers[kIdValueProvince] = r->province;
  p.IdNumbers[kIdValueProvResidence] = r->provResidence;
  if (p.IdNumbers[kIdValueLanguage] == 0) p.IdNumbers[kIdValueLanguage] = r->language;

  if (!HasOwnSection(p, kAddressSection) || sharesAddress) {
    TakeHouseholdAddress(p, *r);
  }
  if (p.IdNumbers[kIdValueProvResidence] == kQuebec) p.QuebecReturn = 1;
}
