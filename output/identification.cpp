#include "output/identification.h"

#include "person/roundstate.h"

#include "clientdata/fieldreader.h"

#include <cstring>
#include <string>

#include "common/idtext.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "output/idfields.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

const char* const ProvinceAbbrevTable[kProvinceAbbrevCount] = {
    "",   "QC", "NL", "PE", "NS", "NB",  "ON", "MB", "SK", "AB",
    "BC", "YT", "NT", "XX", "NR", "Fed", "NR", "",   "NU",
};

namespace {

// Fields of page "TZZ".
constexpr uint16_t kTzzFirstName = 19900;
constexpr uint16_t kTzzLastName = 19901;
constexpr uint16_t kTzzNameFirstFirst = 19902;
constexpr uint16_t kTzzNameLastFirst = 19903;
constexpr uint16_t kTzzSin = 19904;
constexpr uint16_t kTzzBirthDate = 19905;
constexpr uint16_t kTzzProvince = 19906;
constexpr uint16_t kTzzQuebecCertification = 19907;
constexpr uint16_t kTzzQuebecTotalIncome = 19908;
constexpr uint16_t kTzzQuebecNetIncome = 19909;
constexpr uint16_t kTzzQuebecTaxableIncome = 19910;
constexpr uint16_t kTzzQuebecCredits = 19911;
constexpr uint16_t kTzzQuebecRefund = 19912;
constexpr uint16_t kTzzQuebecBalance = 19913;
constexpr uint16_t kTzzQuebecAmountSent = 19914;
constexpr uint16_t kTzzEstablishments = 19915;
constexpr uint16_t kTzzAuthorisation = 19916;
constexpr uint16_t kTzzFirstYear = 19917;
constexpr uint16_t kTzzAmended = 19950;

constexpr int kQuebec = 1;
// Setup option 6: the representative authorisation before any record.
constexpr int kAuthorisationOption = 6;
constexpr uint32_t kAmendedFirstKind = 1;
constexpr char kAmendedFirstKindText[] = "~E341/1";

// Display names in the person record: "%s, %s" (last name first), then
// "%s %s" (first name first).
constexpr int kDisplayLastFirst = 0;
constexpr int kDisplayFirstFirst = 1;

constexpr size_t kPhoneTextSize = 16;

// Section 176 (the representative's authorisation): slots of Authorize,
// Consent-Years and Consent.rep, and the Authorize choice of a representative.
constexpr int kSlotAuthorize = 3;
constexpr int kSlotConsentYears = 2;
constexpr int kSlotConsentRep = 8;
constexpr int32_t kAuthorizeRepresentative = 3;

// The value of stream item 10011 the loading kept with First-Year.
uint32_t FirstYearItemValue() { return CurrentRecord().FirstYearItem; }

// The representative authorisation: the setup's default, replaced by each
// section-176 record whose Authorize is 3 (its Consent-Years, or 1 when it
// gives consent and the infirmity routine's family flag is clear); the last
// such record wins.
int32_t RepresentativeAuthorisation() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  int32_t value = SetupOptions[kAuthorisationOption - 1];
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionAuthorisation, mode); mode = kSectionNext) {
    if (SectionValues.integers[kSlotAuthorize] != kAuthorizeRepresentative) continue;
    value = SectionValues.integers[kSlotConsentYears];
    if (SectionValues.integers[kSlotConsentRep] != 0 && InfirmityFamilyFlag == 0) value = 1;
  }
  return value;
}

// The person's Amended value and its label text; false when there is none.
bool AmendedValue(uint32_t* value, const char** label) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  if (GetField(person, kVarAmended, kFieldRestart) == 0) return false;
  *value = static_cast<uint32_t>(CurrentField.integer);
  *label = CurrentField.label;
  return true;
}

const char* CurrentIdText(int slot) { return PersonIdText(CurrentPerson == 1 ? 1 : 0, slot); }

}  // namespace

const char* PersonIdText(int person, int slot) {
  if ((person != 0 && person != 1) || slot < 0 || slot >= kIdTexts) return "";
  const char* text = PersonSlots[person].IdTexts[slot];
  return text ? text : "";
}

const char* YukonFirstNationCode(uint32_t choice) {
  switch (choice) {
    case 2: return "11002";
    case 3: return "11003";
    case 5: return "11010";
    case 6: return "11006";
    case 7: return "11007";
    case 9: return "11009";
    case 11: return "11011";
    case 12: return "11012";
    case 13: return "11013";
    default: return nullptr;
  }
}

const char* ProvinceAbbrev(uint32_t code) {
  return code < static_cast<uint32_t>(kProvinceAbbrevCount) ? ProvinceAbbrevTable[code] : "";
}

void PutAddressText(uint16_t field, uint32_t width, bool boxFlag, bool cityFlag) {
  if (width == 0) return;
  const char* apartment = CurrentIdText(kIdTextApartment);
  const char* street = CurrentIdText(kIdTextStreet);
  const char* box = CurrentIdText(kIdTextPoBox);
  // The blank in front of the box stays when the box comes first, though a
  // line of text never starts with a blank: the text starts with it, and the
  // rest of the line has one character less.
  const bool boxFirst = apartment[0] == 0 && street[0] == 0 && box[0] != 0 && boxFlag;
  cTextLines line(boxFirst ? width - 1 : width, 1);
  if (apartment[0] != 0) line.Append(apartment, 0, ' ').Append("-", 0, ' ');
  if (street[0] != 0 || box[0] != 0) {
    if (street[0] != 0) line.Append(street, 0, ' ');
    if (box[0] != 0 && boxFlag) line.Append(" ", 0, ' ').Append(box, 0, ' ');
  }
  if (cityFlag) {
    const char* city = CurrentIdText(kIdTextCity);
    if (city[0] != 0) line.Append(", ", 0, ' ').Append(city, 0, ' ');
    line.Append(", ", 0, ' ').Append(ProvinceAbbrev(CurIdNumbers[kIdValueProvResidence]), 0, ' ');
  }
  if (!boxFirst) {
    PutText(field, line.FirstLine());
    return;
  }
  const std::string text = std::string(" ") + line.FirstLine();
  PutText(field, text.c_str());
}

void PutPhoneNumber(uint16_t field, const char* phone, uint16_t extensionField, bool dashed) {
  char area[kPhoneAreaSize];
  char number[kPhoneNumberSize];
  char extension[kPhoneExtensionSize];
  if (SplitPhoneNumber(phone, area, sizeof area, number, sizeof number, extension, sizeof extension) == 0) return;
  char text[kPhoneTextSize];
  char* p = text;
  auto put = [&p](const char* s, size_t n) {
    std::memcpy(p, s, n);
    p += n;
  };
  if (dashed) {
    put(area, 3);
    put("-", 1);
  } else {
    put("(", 1);
    put(area, 3);
    put(") ", 2);
  }
  put(number, 3);
  put("-", 1);
  put(number + 3, 4);
  *p = 0;
  PutText(field, text);
  if (extensionField != 0) PutText(extensionField, extension);
}

void WriteIdentificationPage() {
  const PersonRecord& person = CurrentRecord();
  BeginPage("TZZ", 0, 0);
  PutText(kTzzFirstName, CurrentIdText(kIdTextFirstName));
  PutText(kTzzLastName, CurrentIdText(kIdTextLastName));
  PutText(kTzzNameFirstFirst, person.displayNames[kDisplayFirstFirst]);
  PutText(kTzzNameLastFirst, person.displayNames[kDisplayLastFirst]);
  PutText(kTzzSin, CurrentIdText(kIdTextSin));
  PutText(kTzzBirthDate, CurrentIdText(kIdTextBirthDate));
  PutText(kTzzProvince, ProvinceAbbrev(CurIdNumbers[kIdValueProvResidence]));
  PutCertificationNumber(kTzzQuebecCertification, kQuebec);

  PutCentsText(kTzzQuebecTotalIncome, CurResults[kQueLine199TotalIncome]);
  PutCentsText(kTzzQuebecNetIncome, FloorAtZero(CurResults[kQueLine275NetIncome]));
  PutCentsText(kTzzQuebecTaxableIncome, CurResults[kQueLine299TaxableIncome]);
  PutCentsText(kTzzQuebecCredits, CurResults[kQueLine399CreditsAmount]);
  PutCentsText(kTzzQuebecRefund, CurResults[kQueLine478Refund]);
  PutCentsText(kTzzQuebecBalance, CurResults[kQueLine479BalanceOwing]);
  PutCentsText(kTzzQuebecAmountSent, CurResults[kQueLine481AmountSent]);

  if (person.sectionCounts[kSectionQuebecEstablishments] != 0) PutText(kTzzEstablishments, "true");
  if (FirstYearItemValue() == 1) PutText(kTzzFirstYear, "true");
  const int32_t authorisation = RepresentativeAuthorisation();
  if (authorisation == 1 || authorisation == 3 || authorisation == 4) PutText(kTzzAuthorisation, "true");

  uint32_t amended = 0;
  const char* label = nullptr;
  if (AmendedValue(&amended, &label)) PutText(kTzzAmended, amended == kAmendedFirstKind ? kAmendedFirstKindText : label);
}
