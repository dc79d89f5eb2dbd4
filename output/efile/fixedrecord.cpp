#include "output/efile/fixedrecord.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "clientdata/clientdoc.h"
#include "common/dates.h"
#include "common/eventlog.h"
#include "common/idtext.h"
#include "common/numtext.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "output/efile/efilehooks.h"
#include "output/efile/x12state.h"
#include "output/identification.h"
#include "output/idfields.h"
#include "output/outputslots.h"
#include "person/personslots.h"
#include "person/resultlines.h"

cFixedRecord* OpenFixedRecord = nullptr;

namespace {

constexpr char kEod[] = "EOD";
constexpr uint32_t kEodSize = 3;
constexpr uint32_t kLengthDigits = 4;
constexpr uint32_t kTypeOffset = 4;

// Identification values and texts read beyond those named elsewhere.
constexpr int kIdValueStatus = 49;
constexpr int kIdValueInuit = 29;
constexpr int kIdValueCurrentProv = 12;
constexpr int kIdValueFirstNation = 32;
constexpr int kIdTextPhoneOffice = 7;

constexpr int kSectionStatements = 35;

// Widths of the identification record's fields.
constexpr uint32_t kNameWidth = 30;
constexpr uint32_t kCareOfWidth = 26;
constexpr uint32_t kAddressWidth = 60;
constexpr uint32_t kCityWidth = 50;
constexpr uint32_t kSinWidth = 9;
constexpr uint32_t kDateWidth = 8;
constexpr uint32_t kPostCodeWidth = 6;
constexpr uint32_t kPinWidth = 9;
constexpr uint32_t kTaxShelterWidth = 8;

// The section record's zero-filled ranges (first and last offsets).
constexpr struct {
  uint32_t first;
  uint32_t last;
} kSectionZeroRanges[] = {{90, 105}, {106, 123}, {125, 145}, {222, 236}, {297, 311}, {372, 386}};
constexpr uint32_t kMarker124 = 124;
constexpr uint32_t kMarker146 = 146;
constexpr uint32_t kPartnerBlocks = 3;
constexpr uint32_t kPartnerBlockWidth = 75;
constexpr uint32_t kPartnerBlocksOffset = 162;

// Client-data codes of the statements and slips (read through the
// client document positioned on them).
constexpr uint16_t kVarNaics = 14356;
constexpr uint16_t kVarApartmentBus = 14624;
constexpr uint16_t kVarStreetBus = 13611;
constexpr uint16_t kVarPostCodeBus = 13614;
constexpr uint16_t kVarBusNumber = 13616;
constexpr uint16_t kVarGstNumber = 13617;
constexpr uint16_t kVarBusPin = 13628;
constexpr uint16_t kVarTaxShelter = 13629;
constexpr uint16_t kVarFarmArea = 13636;
constexpr uint16_t kVarFirstLast = 13529;
constexpr uint16_t kVarBusPartner = 12302;
constexpr uint16_t kVarPartnerFirstName = 13960;
constexpr uint16_t kVarPartnerSin = 11038;
// Section slots of the statement (section 35) and the slip (section 92).
constexpr int kSlotBusiness = 2;
constexpr int kSlotNaicsT = 15;
constexpr int kSlotNameT = 4;
constexpr int kSlotPinT = 7;
constexpr int kSlotRecipId = 9;
constexpr int kSlotTaxShelterT = 11;

constexpr double kAcresPerHectare = 2.471058;
constexpr double kShareScale = 10000.0;
constexpr double kWholeShareTolerance = 0.0000001;

// Writes value as exactly width decimal digits at dst, zero-padded; a value
// outside 0 .. 10^width - 1 is held to that range so that the field keeps
// its width.  No terminator is written.
void PutDigits(char* dst, uint32_t width, int64_t value) {
  int64_t most = 1;
  for (uint32_t i = 0; i < width && most <= INT64_MAX / 10; ++i) most *= 10;
  --most;
  if (value < 0) value = 0;
  if (value > most) value = most;
  for (uint32_t i = width; i > 0; --i) {
    dst[i - 1] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// src (null: empty) cut or blank-filled to width.
void PutPadded(char* dst, const char* src, uint32_t width, char fill = ' ') {
  std::memset(dst, fill, width);
  if (src) std::memcpy(dst, src, strnlen(src, width));
}

// The digits of text, right-aligned over the width characters already at
// dst (zeros there stay in front); the first width characters count.
void PutRightAligned(char* dst, const char* text, uint32_t width) {
  const size_t n = strnlen(text, width);
  std::memcpy(dst + (width - n), text, n);
}

// A date as yyyymmdd; an invalid date leaves dst as it is.
void PutDate(char* dst, const DateValue& date) {
  if (!date.IsValid()) return;
  PutDigits(dst, 4, date.year);
  PutDigits(dst + 4, 2, date.month);
  PutDigits(dst + 6, 2, date.day);
}

void PutDateText(char* dst, const char* text) { PutDate(dst, DateValue::FromText(text)); }

// The nine digits of a valid social insurance number, else zeros.
void PutSin(char* dst, const char* text) {
  char digits[kSinDigitsSize];
  if (ValidateSin(text, digits, sizeof digits)) {
    std::memcpy(dst, digits, kSinWidth);
  } else {
    std::memset(dst, '0', kSinWidth);
  }
}

// A postal code without its middle character; false when it is empty.
bool PutPostCode(char* dst, const char* text) {
  if (!text || !text[0]) return false;
  char seven[8];
  PutPadded(seven, text, 7);
  std::memcpy(dst, seven, 3);
  std::memcpy(dst + 3, seven + 4, 3);
  return true;
}

// The first two characters of the province abbreviation of code, blank-filled.
void PutProvince(char* dst, uint32_t code) { PutPadded(dst, ProvinceAbbrev(code), 2); }

// The address set of the statement records: 33 to 126 except "*", "^" and
// the grave accent, 0xA1 to 0xFF except 0xA8, 0xAA, 0xAC, 0xAD, 0xB4, 0xB7
// and 0xB8.
bool InAddressSet(unsigned char c) {
  if (c >= 33 && c <= 126) return c != '*' && c != '^' && c != '`';
  if (c >= 0xA1) return c != 0xA8 && c != 0xAA && c != 0xAC && c != 0xAD && c != 0xB4 && c != 0xB7 && c != 0xB8;
  return false;
}

// Status codes to the record's marital status; any other value "6".
char MaritalStatusChar(uint32_t status) {
  switch (status) {
    case 1: return '6';
    case 2: return '1';
    case 3: return '5';
    case 4: return '4';
    case 5: return '3';
    case 7: return '2';
    default: return '6';
  }
}

const char* FormLayoutCode() {
  if (EditionCode == -51) return "013C";
  switch (FilingChannel) {
    case 1: return "015D";
    case 2: return "014B";
    case 3: return "015C";
    case 4: return "014D";
    case 5: return "014C";
    default: return EditionCode == -52 || EditionCode == -53 ? "014D" : "014C";
  }
}

// The Yukon First Nation code of the identification record: five zeros
// for a choice that has none.
const char* FirstNationOrZeros(uint32_t choice) {
  const char* code = YukonFirstNationCode(choice);
  return code ? code : "00000";
}

// Statement codes by statement type.
char StatementCode(int32_t type) {
  switch (type) {
    case 1:
    case 3: return '2';
    case 2: return '3';
    case 4: return '4';
    case 5:
    case 8:
    case 17:
    case 18:
    case 23:
    case 24: return '5';
    case 7: return '1';
    default: return '0';
  }
}

// The person's share times 10000, truncated; "0000" for 0 or a whole share.
void PutShare(char* dst, double share) {
  if (!(share > 0.0) || std::fabs(share - 1.0) < kWholeShareTolerance) {
    std::memcpy(dst, "0000", 4);
    return;
  }
  PutDigits(dst, 4, static_cast<int64_t>(std::min(share, 1.0) * kShareScale));
}

// The joined address "apartment-street" (each part when present).
std::string JoinAddress(const std::string& apartment, const std::string& street) {
  if (apartment.empty()) return street;
  if (street.empty()) return apartment;
  return apartment + "-" + street;
}

// The text of the first item of code in doc's current section; empty when none.
std::string SectionItemText(cClientDocBase* doc, uint16_t code) {
  if (!doc->FindField(code, kFindRestart | kFindInSection)) return std::string();
  const FieldValue* f = doc->CurrentItem();
  return std::string(f->value ? f->value : "", f->value ? f->valueTextLength : 0);
}

const char* SectionText(cClientDocBase* doc, int slot) {
  const char** texts = doc->SectionTexts();
  return texts && texts[slot] ? texts[slot] : "";
}

int32_t SectionInteger(cClientDocBase* doc, int slot) {
  const int32_t* integers = doc->SectionIntegers();
  return integers ? integers[slot] : 0;
}

// The fixed part common to every section record.
void LayOutSection(char* fixed, uint32_t sequence, char marker124, char marker146) {
  std::memset(fixed, ' ', kSectionFixedWidth);
  std::memcpy(fixed, "000003", 6);
  PutDigits(fixed + 6, 2, sequence);
  for (const auto& r : kSectionZeroRanges) std::memset(fixed + r.first, '0', r.last - r.first + 1);
  fixed[kMarker124] = marker124;
  fixed[kMarker146] = marker146;
}

// The farm areas of a statement, in the record's two area fields.
void PutFarmAreas(char* fixed, cClientDocBase* doc) {
  int64_t areas[2];
  ReadStatementFarmAreas(doc, areas);
  PutDigits(fixed + 106, 9, areas[0]);
  PutDigits(fixed + 115, 9, areas[1]);
}

// The three partner blocks from the first three Bus-Partner entries.
void PutPartners(char* fixed, cClientDocBase* doc) {
  char* block = fixed + kPartnerBlocksOffset;
  for (uint32_t i = 0; i < kPartnerBlocks; ++i) {
    std::memset(block + i * kPartnerBlockWidth, ' ', 60);
    std::memset(block + i * kPartnerBlockWidth + 60, '0', 15);
  }
  uint32_t found = 0;
  for (int32_t mode = kFindRestart | kFindInSection; found < kPartnerBlocks && doc->FindField(kVarBusPartner, mode);
       mode = kFindNext | kFindInSection, ++found) {
    char* p = block + found * kPartnerBlockWidth;
    const FieldValue* f = doc->CurrentItem();
    const double share = f->number;
    const std::string name(f->companion ? f->companion : "", f->companion ? f->companionLength : 0);
    PutPadded(p + 30, name.c_str(), 30);
    // The entry's own sub-record (the group that follows it) holds the
    // partner's first name and number; the search goes on after the entry.
    const uint32_t at = doc->LastItemPosition();
    if (doc->IsGroupStart()) {
      if (doc->FindField(kVarPartnerFirstName, kFindRestart | kFindInGroup)) {
        PutPadded(p, doc->CurrentItem()->text, 30);
      }
      if (doc->FindField(kVarPartnerSin, kFindRestart | kFindInGroup)) PutSin(p + 60, doc->CurrentItem()->text);
      doc->Seek(at);
    }
    char digits[7];
    FractionDigits(share, digits, 6);
    std::memcpy(p + 69, digits, 6);
  }
}

}  // namespace

void ReadStatementFarmAreas(cClientDocBase* doc, int64_t areas[2]) {
  areas[0] = areas[1] = 0;
  for (int32_t mode = kFindRestart | kFindInSection; doc->FindField(kVarFarmArea, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* f = doc->CurrentItem();
    const int32_t choice = f->companionChoice;
    if (choice < 1 || choice > 4) continue;
    const double number = f->integer;
    areas[(choice - 1) % 2] = static_cast<int64_t>(choice >= 3 ? number * kAcresPerHectare : number);
  }
}

cFixedRecord::cFixedRecord(uint8_t** buffer, uint32_t* position, uint32_t, uint32_t count) {
  int32_t slot = -1;
  for (int32_t i = 0; i < kOutputSlotCount; ++i) {
    if (buffer == &OutputSlots[i].buffer && position == &OutputSlots[i].writePosition) slot = i;
  }
  Attach(slot, count);
}

cFixedRecord::cFixedRecord(int32_t slot, uint32_t count) { Attach(slot, count); }

void cFixedRecord::Attach(int32_t slot, uint32_t count) {
  if (OpenFixedRecord) LogErrorNumber(kErrorSecondFixedRecord);
  OpenFixedRecord = this;
  count_ = count;
  if (CheckOutputSlot(slot, 0) != 0) {
    LogErrorNumber(kErrorNoOutputSlot);
    return;
  }
  const OutputSlot& s = OutputSlots[slot];
  slot_ = slot;
  serial_ = s.serial;
  start_ = s.writePosition;
  directoryPosition_ = start_;
}

cFixedRecord::~cFixedRecord() {
  if (OpenFixedRecord == this) OpenFixedRecord = nullptr;
}

bool cFixedRecord::Writable() const {
  return !dropped_ && ResolveSlotRef(OutputSlotRef{slot_, serial_}) != nullptr;
}

bool cFixedRecord::Append(const void* bytes, uint32_t count) {
  if (AppendOutputBytes(slot_, bytes, count) == 0) return true;
  Drop("no room");
  return false;
}

bool cFixedRecord::RecordHasRoom(uint32_t count) {
  const uint64_t length = static_cast<uint64_t>(OutputSlots[slot_].writePosition) - recordStart_ + count + kEodSize;
  if (length <= kFixedRecordMaxLength) return true;
  Drop("record over 9999 characters");
  return false;
}

void cFixedRecord::Drop(const char* reason) {
  if (dropped_) return;
  dropped_ = true;
  char line[96];
  std::snprintf(line, sizeof line, "Barcode data dropped: %s", reason);
  EventLog(line);
  if (ResolveSlotRef(OutputSlotRef{slot_, serial_})) EmptySlotRecord(slot_);
}

void cFixedRecord::EnterDirectory(uint16_t value) {
  // The directory was reserved with the identification record, so its
  // bytes lie below the write position: no growth can be needed here.
  uint8_t* p = OutputSlots[slot_].buffer + directoryPosition_;
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  directoryPosition_ += 2;
}

void cFixedRecord::WriteIdentRecord() {
  if (suspended_ || identWritten_ || !Writable()) return;
  const uint8_t directory[kFixedDirectorySize] = {};
  if (!Append(directory, sizeof directory)) return;
  identWritten_ = true;
  recordStart_ = OutputSlots[slot_].writePosition;
  EnterDirectory(static_cast<uint16_t>(recordStart_ - start_));

  const PersonRecord& person = CurrentRecord();
  const PersonRecord& other = PersonSlots[CurrentPerson == 1 ? 0 : 1];
  const uint32_t* numbers = person.IdNumbers;
  const uint8_t* given = person.idNumberCounts;
  auto text = [&person](int slot) { return person.IdTexts[slot] ? person.IdTexts[slot] : ""; };
  auto otherText = [&other](int slot) { return other.IdTexts[slot] ? other.IdTexts[slot] : ""; };
  const uint32_t residence = numbers[kIdValueProvResidence];

  char f[kIdentFixedWidth];
  std::memset(f, ' ', sizeof f);
  std::memcpy(f, "000001", 6);
  PutDigits(f + 6, 4, TaxYear);
  std::memset(f + 10, '0', 8);
  PutSin(f + 18, text(kIdTextSin));
  std::memset(f + 27, '0', kDateWidth);
  PutDateText(f + 27, text(kIdTextBirthDate));
  PutProvince(f + 35, residence);
  const int32_t allocated =
      EfileFormHooks.allocatedIncomeJurisdiction ? EfileFormHooks.allocatedIncomeJurisdiction() : -1;
  PutProvince(f + 37, allocated >= 0 ? static_cast<uint32_t>(allocated) : residence);
  f[39] = MaritalStatusChar(numbers[kIdValueStatus]);
  const bool spouse = CoupleFlag != 0 || person.SpouseEnteredMark != 0;
  if (spouse) {
    PutSin(f + 40, otherText(kIdTextSin));
    FilterToField(f + 49, otherText(kIdTextFirstName), 4, 0, nullptr, nullptr);
  } else {
    std::memset(f + 40, '0', kSinWidth);
  }
  FilterToField(f + 53, text(kIdTextFirstName), kNameWidth, 0, nullptr, nullptr);
  FilterToField(f + 83, text(kIdTextLastName), kNameWidth, 0, nullptr, nullptr);
  PutPadded(f + 113, text(kIdTextCareOf), kCareOfWidth);

  // The mailing address: apartment, "-" and street, a blank and the box.
  std::string address = JoinAddress(text(kIdTextApartment), text(kIdTextStreet));
  const std::string box = text(kIdTextPoBox);
  if (!box.empty()) address = address.empty() ? box : address + " " + box;
  cTextLines lines(kAddressWidth, 1);
  lines.Append(address.c_str(), 0, ' ');
  FilterToField(f + 139, lines.FirstLine(), kAddressWidth, 1, nullptr, "/");
  FilterToField(f + 199, text(kIdTextCity), kCityWidth, 1, nullptr, nullptr);
  const char* mailProvince = ProvinceAbbrev(numbers[kIdValueProvince]);
  if (std::strlen(mailProvince) == 2) std::memcpy(f + 249, mailProvince, 2);
  if (!PutPostCode(f + 251, text(kIdTextPostCode))) std::memset(f + 251, '0', kPostCodeWidth);

  // The telephone chosen by Print-Phone.
  const uint32_t printPhone = numbers[kIdValuePrintPhone];
  const char* phone = printPhone == 5 ? "" : (printPhone == 2 || printPhone == 4) ? text(kIdTextPhoneOffice)
                                                                                  : text(kIdTextPhone);
  char area[kPhoneAreaSize];
  char number[kPhoneNumberSize];
  if (SplitPhoneNumber(phone, area, sizeof area, number, sizeof number, nullptr, 0) == 1) {
    std::memcpy(f + 257, area, 3);
    std::memcpy(f + 260, number, 7);
  } else {
    std::memset(f + 257, '0', 10);
  }
  f[267] = numbers[kIdValueLanguage] == 1 ? '1' : '2';
  const bool gst = person.GstCreditChoice == 1 ||
                   (person.GstCreditChoice != 2 && person.results[kResGstCreditBase] != 0);
  f[268] = gst ? '1' : '2';
  PutDigits(f + 269, 9, person.results[kResSpouseIncomeAmount] / 100);
  PutDigits(f + 278, 2, count_);
  std::memcpy(f + 280, FormLayoutCode(), 4);
  std::memset(f + 284, '0', kDateWidth);
  PutDateText(f + 284, FixedDateText);

  // The other person's self-employment.
  bool otherBusiness = false;
  if (other.sectionCounts[kSectionStatements] != 0) {
    for (int entry : {kResStatementIncomeTotalType1, kResStatementIncomeTotalType2, kResStatementIncomeTotalType3,
                      kResStatementIncomeTotalType4, kResStatementIncomeTotalFarming}) {
      if (other.results[entry] != 0) otherBusiness = true;
    }
  }
  f[292] = otherBusiness ? '1' : '0';
  f[293] = '0';
  const uint32_t elections = given[kIdValueElections] ? numbers[kIdValueElections] : 0;
  f[294] = elections == 1 ? '1' : elections == 2 ? '2' : '0';
  const bool firstNation = given[kIdValueFirstNation] != 0;
  std::memcpy(f + 295, residence == 11 && firstNation ? FirstNationOrZeros(numbers[kIdValueFirstNation]) : "00000",
              5);
  f[300] = residence == 12 && firstNation
               ? (numbers[kIdValueFirstNation] == 14 || numbers[kIdValueFirstNation] == 15 ? '1' : '2')
               : '0';
  f[301] = residence == 2 && given[kIdValueInuit] && numbers[kIdValueInuit] != 1 ? '1' : '0';
  if (given[kIdValueCurrentProv]) PutProvince(f + 302, numbers[kIdValueCurrentProv]);

  if (Append(f, sizeof f)) recordOpen_ = true;
}

void cFixedRecord::FinishRecord() {
  recordOpen_ = false;
  if (!RecordHasRoom(0) || !Append(kEod, kEodSize)) return;
  const uint32_t length = OutputSlots[slot_].writePosition - recordStart_;
  PutDigits(reinterpret_cast<char*>(OutputSlots[slot_].buffer + recordStart_), kLengthDigits, length);
}

void cFixedRecord::Close() {
  if (!recordOpen_ || sectionCount_ != 0 || !Writable()) return;
  FinishRecord();
}

bool cFixedRecord::AppendSection(const char* fixed) {
  recordStart_ = OutputSlots[slot_].writePosition;
  if (!Append(fixed, kSectionFixedWidth)) return false;
  EnterDirectory(static_cast<uint16_t>(recordStart_ - start_));
  recordOpen_ = true;
  return true;
}

bool cFixedRecord::BeginSection(char marker124, char marker146) {
  if (suspended_ || !Writable()) return false;
  if (!identWritten_ || sectionCount_ >= kFixedMaxSections) {
    LogErrorNumber(kErrorFixedSectionRefused);
    sectionRefused_ = true;
    return false;
  }
  // A section record follows an ended record.
  if (recordOpen_) FinishRecord();
  if (dropped_) return false;
  char fixed[kSectionFixedWidth];
  LayOutSection(fixed, sectionCount_ + 1, marker124, marker146);
  if (!AppendSection(fixed)) return false;
  ++sectionCount_;
  return true;
}

void cFixedRecord::WriteStatementRecord(cClientDocBase* doc, const DateValue* periodStart,
                                        const DateValue* periodEnd, double share) {
  if (suspended_ || !doc || !Writable()) return;
  if (!identWritten_ || sectionCount_ >= kFixedMaxSections) {
    BeginSection('1', '1');  // refused and logged
    return;
  }
  const PersonRecord& person = CurrentRecord();
  auto text = [&person](int slot) { return person.IdTexts[slot] ? person.IdTexts[slot] : ""; };
  const int32_t type = SectionInteger(doc, kSlotBusiness);

  char f[kSectionFixedWidth];
  LayOutSection(f, sectionCount_ + 1, '1', '1');
  f[8] = StatementCode(type);
  // The code's digits (a choice's label follows them in the item).
  std::string naics = SectionItemText(doc, kVarNaics);
  naics.resize(std::strspn(naics.c_str(), "0123456789"));
  if (!naics.empty()) {
    std::memset(f + 9, '0', 6);
    PutRightAligned(f + 9, naics.c_str(), 6);
  } else {
    std::memcpy(f + 9, type == 7 ? "531111" : "000000", 6);
  }
  PutSin(f + 15, text(kIdTextSin));
  cTextLines name(kNameWidth, 1);
  CallHook(EfileFormHooks.statementNameLine, doc, type, name, ' ');
  PutPadded(f + 24, name.FirstLine(), kNameWidth);

  std::string address = JoinAddress(SectionItemText(doc, kVarApartmentBus), SectionItemText(doc, kVarStreetBus));
  if (address.empty()) address = JoinAddress(text(kIdTextApartment), text(kIdTextStreet));
  PutPadded(f + 54, address.c_str(), kNameWidth);
  for (uint32_t i = 54; i < 54 + kNameWidth; ++i) {
    if (!InAddressSet(static_cast<unsigned char>(f[i]))) f[i] = ' ';
  }
  std::string postCode = SectionItemText(doc, kVarPostCodeBus);
  if (postCode.empty()) postCode = text(kIdTextPostCode);
  PutPostCode(f + 84, postCode.c_str());
  if (periodStart) PutDate(f + 90, *periodStart);
  if (periodEnd) PutDate(f + 98, *periodEnd);
  PutFarmAreas(f, doc);
  if (type == 5 || type == 17 || type == 23) f[kMarker124] = '2';
  PutRightAligned(f + 125, SectionItemText(doc, kVarBusPin).c_str(), 9);
  PutShare(f + 134, share);
  const std::string shelter = SectionItemText(doc, kVarTaxShelter);
  if (!shelter.empty()) PutPadded(f + 138, shelter.c_str(), 8);
  const bool firstLast = doc->FindField(kVarFirstLast, kFindRestart | kFindInSection);
  f[kMarker146] = firstLast && doc->CurrentItem()->integer == 2 ? '1' : '2';
  std::string number = SectionItemText(doc, kVarBusNumber);
  if (number.empty()) number = SectionItemText(doc, kVarGstNumber);
  PutPadded(f + 147, number.c_str(), 15);
  PutPartners(f, doc);

  if (recordOpen_) FinishRecord();
  if (!dropped_ && AppendSection(f)) ++sectionCount_;
}

void cFixedRecord::WriteSlipStatementRecord(cClientDocBase* doc, int statementType, bool withPin,
                                            const char* periodStart, const char* periodEnd, double share) {
  if (suspended_ || !doc || !Writable()) return;
  if (!identWritten_ || sectionCount_ >= kFixedMaxSections) {
    BeginSection('1', '0');  // refused and logged
    return;
  }
  char f[kSectionFixedWidth];
  LayOutSection(f, sectionCount_ + 1, '1', '0');
  f[8] = statementType >= 1 && statementType <= 8 ? StatementCode(statementType) : '0';
  PutDigits(f + 9, 6, SectionInteger(doc, kSlotNaicsT));
  PutSin(f + 15, CurrentRecord().IdTexts[kIdTextSin]);
  PutPadded(f + 24, SectionText(doc, kSlotNameT), kNameWidth);
  PutDateText(f + 90, periodStart);
  PutDateText(f + 98, periodEnd);
  if (statementType == 5) f[kMarker124] = '2';
  // The partnership's filer identification number and the tax shelter
  // number as the slip's statement group takes them: a number shorter than
  // its width is not well formed (the slip is refused for it) and leaves
  // the zeros; a longer one gives its first characters.
  const char* pin = SectionText(doc, kSlotPinT);
  if (withPin && strnlen(pin, kPinWidth) == kPinWidth) PutPadded(f + 125, pin, kPinWidth);
  PutShare(f + 134, share);
  const char* shelter = SectionText(doc, kSlotTaxShelterT);
  if (strnlen(shelter, kTaxShelterWidth) == kTaxShelterWidth) PutPadded(f + 138, shelter, kTaxShelterWidth);
  PutPadded(f + 147, SectionText(doc, kSlotRecipId), 15);

  if (recordOpen_) FinishRecord();
  if (!dropped_ && AppendSection(f)) ++sectionCount_;
}

void cFixedRecord::BeginClaimRecord(char code) {
  if (!BeginSection('0', '0')) return;
  // The fixed part was just appended whole: its statement fields are filled
  // in place, through the slot's buffer as it stands now.
  char* f = reinterpret_cast<char*>(OutputSlots[slot_].buffer + recordStart_);
  f[8] = code;
  std::memset(f + 9, '0', 6);
  PutSin(f + 15, CurrentRecord().IdTexts[kIdTextSin]);
}

void cFixedRecord::BeginRecord7(cClientDocBase*) { BeginClaimRecord('7'); }

void cFixedRecord::BeginRecord8(cClientDocBase*) { BeginClaimRecord('8'); }

void cFixedRecord::EndRecord() {
  if (suspended_) return;
  if (sectionRefused_) {
    sectionRefused_ = false;
    return;
  }
  if (!recordOpen_ || sectionCount_ == 0 || !Writable()) return;
  FinishRecord();
}

void cFixedRecord::PutAmountItem(uint16_t field, int64_t value, bool negative) {
  if (suspended_ || sectionRefused_ || !recordOpen_ || !Writable()) return;
  // A negative value is written by its magnitude with the negative mark.
  uint64_t magnitude = static_cast<uint64_t>(value);
  if (value < 0) {
    negative = true;
    magnitude = 0 - magnitude;
  }
  // The field number, the mark, the magnitude and "-" (to_chars gives the
  // digits "%u" would, without a formatted print per item).
  char item[48];
  char* end = std::to_chars(item, item + 8, static_cast<unsigned>(field)).ptr;
  if (negative) *end++ = '&';
  end = std::to_chars(end, item + sizeof item - 1, magnitude).ptr;
  *end++ = '-';
  const uint32_t n = static_cast<uint32_t>(end - item);
  if (RecordHasRoom(n)) Append(item, n);
}

void cFixedRecord::PutTextItem(uint16_t field, const char* text) {
  if (!text || suspended_ || sectionRefused_ || !recordOpen_ || !Writable()) return;
  // "-" ends an item and "&" marks a negative amount: neither may stand
  // inside a text, nor may control characters.
  std::string kept;
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F || c == '-' || c == '&') continue;
    kept += static_cast<char>(c);
    if (kept.size() >= kFixedTextItemLimit) return;
  }
  const std::string item = std::to_string(field) + kept + "-";
  if (RecordHasRoom(static_cast<uint32_t>(item.size()))) Append(item.data(), static_cast<uint32_t>(item.size()));
}

void cFixedRecord::Release() {
  // A record left open still gets its "EOD" and length.
  if (recordOpen_ && Writable()) FinishRecord();
  if (identWritten_ && Writable()) EnterDirectory(0);
  if (OpenFixedRecord == this) OpenFixedRecord = nullptr;
}

std::string cFixedRecord::Items() const {
  if (!recordOpen_ || !Writable()) return std::string();
  const OutputSlot& s = OutputSlots[slot_];
  const uint32_t fixed = sectionCount_ == 0 ? kIdentFixedWidth : kSectionFixedWidth;
  const uint32_t first = recordStart_ + fixed;
  if (s.writePosition <= first) return std::string();
  return std::string(reinterpret_cast<const char*>(s.buffer + first), s.writePosition - first);
}
