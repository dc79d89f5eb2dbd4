#include "specialforms/adjustments.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/sectionentries.h"

namespace {

constexpr int32_t kAdjustmentSection = 103;
constexpr uint16_t kVarT1Adjust = 11028;      // T1-Adjust (list 67)
constexpr uint16_t kVarYearT1a = 13637;       // Year.t1a
constexpr uint16_t kVarAddressAdj = 14295;    // Address.adj (list 227)
constexpr uint16_t kVarStreetM = 11029;       // Street.m (in the Address.adj group)
constexpr uint16_t kVarCityM = 11030;         // City.m
constexpr uint16_t kVarProvinceM = 11031;     // Province.m
constexpr uint16_t kVarPostCodeM = 11032;     // PostCode.m
constexpr uint16_t kVarInfo = 13376;          // Info (yes/no)
constexpr uint16_t kVarDetails = 13380;       // Details
constexpr uint16_t kVarOtherLineNo = 13381;   // Other-Line-No: a line number and its description
constexpr uint16_t kVarLineNumber = 14586;    // Line-Number (list 345)
constexpr uint16_t kVarLineNumberQ = 14587;   // Line-Number.q (list 346)
constexpr uint16_t kVarOldAmount = 13382;     // Old-Amount (in a line's group)
constexpr uint16_t kVarNewAmount = 13383;     // New-Amount
constexpr uint16_t kVarPhoneNumber = 13943;   // Phone-Number (list 17)

constexpr int32_t kAveragingSection = 111;
constexpr uint16_t kVarAveraging = 13564;      // Averaging: the kind (list 155)
constexpr uint16_t kVarReceipt = 13565;        // Receipt: a year code (list 222)
constexpr uint16_t kVarPayment = 13566;        // Payment: a year code (list 222)
constexpr uint16_t kVarPrincipal = 14432;      // Principal (in a Receipt or Payment group)
constexpr uint16_t kVarInterestRetro = 14433;  // Interest.retro

// T1-Adjust values.
constexpr int32_t kFederalRequest = 5;
constexpr int32_t kQuebecRequest = 6;
// Address.adj: a new address follows in its group.
constexpr int32_t kNewAddress = 9;
// Phone-Number values.
constexpr int32_t kOfficePhone = 1;
constexpr int32_t kNoPhone = 2;
constexpr int kIdTextOfficePhone = 7;  // Phone-office
// The province code of an address outside Canada, shown by its country.
constexpr uint32_t kProvinceAbroad = 17;
constexpr uint16_t kListProvinces = 1;
constexpr uint16_t kListFederalLines = 345;
constexpr uint16_t kListQuebecLines = 346;
// Year codes of list 222 count from 1900.
constexpr int32_t kYearCodeBase = 1900;
constexpr int32_t kLastYearCode = 9999 - kYearCodeBase;
// Averaging kinds with a mark of their own.
constexpr int32_t kKindMarkB = 7;
constexpr int32_t kKindMarkC = 10;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// The integer of code in the loaded instance; missing when absent.
int32_t SectionInteger(uint16_t code, int32_t missing = 0) {
  return GetField(Slot(), code, kFieldRestart | kFieldInSection) != 0 ? CurrentField.integer : missing;
}

// The text of code in the marked group into dst ("" when absent).
void GroupText(uint16_t code, char* dst, size_t size) {
  dst[0] = 0;
  if (GetField(Slot(), code, kFieldRestart | kFieldInGroup) != 0) CopyItemText(dst, size);
}

int64_t GroupAmount(uint16_t code) {
  return GetField(Slot(), code, kFieldRestart | kFieldInGroup) != 0 ? CurrentField.amount : 0;
}

// The person's province as a coded value of list 1, or the country text
// for an address abroad.
void PutProvinceOrCountry(uint16_t field, const PersonRecord& p) {
  const uint32_t province = p.IdNumbers[kIdValueProvince];
  if (province == kProvinceAbroad)
    PutText(field, p.IdTexts[kIdTextCountry]);
  else if (province != 0)
    PutCodedValue(field, kListProvinces, static_cast<uint16_t>(province));
}

// One line of the request: its number and description, the old and new
// amounts of its group, and the change with its sign.  A Quebec request
// shows a decrease as a negative change under "+".
void PutRequestLine(bool quebec, int32_t line, const char* description, uint16_t list, uint16_t code) {
  const int32_t slot = Slot();
  BeginGroup(1100);
  PutSmallNumber(20, line);
  if (description != nullptr)
    PutText(21, description);
  else
    PutCodedValue(21, list, code);
  int64_t before = 0, after = 0;
  if (MarkGroup(slot)) {
    before = GroupAmount(kVarOldAmount);
    after = GroupAmount(kVarNewAmount);
  }
  PutAmountAlways(22, before);
  PutAmountAlways(24, after);
  if (after >= before || quebec) {
    PutText(25, "+");
    PutAmountAlways(23, after - before);
  } else {
    PutText(25, "-");
    PutAmountAlways(23, before - after);
  }
  EndGroup(1100);
}

void WriteOneRequest(uint8_t instance, bool quebec) {
  const int32_t slot = Slot();
  PersonRecord& p = CurrentRecord();
  const int32_t jurisdiction = quebec ? 1 : 0;
  const int32_t year = SectionInteger(kVarYearT1a);
  if (year == TaxYear) p.AdjustmentCurrentYearCount[jurisdiction] += 1;

  BeginPage(quebec ? "A69" : "S69", instance, 0);
  p.AdjustmentPageCount[jurisdiction] += 1;
  p.AdjustmentRequestCount += 1;
  p.results[kResAdjustmentRequestCount] += 1;

  BeginGroup(1000);
  PutSmallNumber(1, year);
  PutText(2, p.IdTexts[kIdTextLastName]);
  PutText(3, p.IdTexts[kIdTextFirstName]);
  PutText(4, p.IdTexts[kIdTextSin]);
  if (GetField(slot, kVarAddressAdj, kFieldRestart | kFieldInSection) != 0) {
    if (CurrentField.integer == kNewAddress) {
      if (!quebec) PutMark(51);
      if (MarkGroup(slot)) {
        char text[kFieldTextCopy];
        GroupText(kVarStreetM, text, sizeof text);
        PutText(5, text);
        GroupText(kVarCityM, text, sizeof text);
        PutText(6, text);
        if (GetField(slot, kVarProvinceM, kFieldRestart | kFieldInGroup) != 0)
          PutText(7, ProvinceAbbrev(static_cast<uint32_t>(CurrentField.integer)));
        GroupText(kVarPostCodeM, text, sizeof text);
        PutText(8, text);
      }
    } else if (!quebec) {
      PutMark(50);
    } else {
      PutText(5, p.IdTexts[kIdTextStreet]);
      PutText(6, p.IdTexts[kIdTextCity]);
      PutProvinceOrCountry(7, p);
      PutText(8, p.IdTexts[kIdTextPostCode]);
    }
  }
  switch (SectionInteger(kVarInfo)) {
    case 1: PutMark(quebec ? 61 : 60); break;
    case 2: PutMark(quebec ? 60 : 61); break;
    default: break;
  }
  EndGroup(1000);

  // The lines to change: those given by number and description first,
  // then those chosen from the return's list of lines.
  ForEachSectionEntry(kVarOtherLineNo, [&] {
    char description[kFieldTextCopy];
    const uint32_t length = std::min<uint32_t>(CurrentField.companionLength, sizeof description - 1);
    std::memcpy(description, CurrentField.companion, length);
    description[length] = 0;
    PutRequestLine(quebec, CurrentField.integer, description, 0, 0);
  });
  const uint16_t list = quebec ? kListQuebecLines : kListFederalLines;
  ForEachSectionEntry(quebec ? kVarLineNumberQ : kVarLineNumber, [&] {
    const int32_t code = CurrentField.integer;
    PutRequestLine(quebec, code, nullptr, list, static_cast<uint16_t>(code));
  });

  if (GetField(slot, kVarDetails, kFieldRestart | kFieldInSection) != 0 && CurrentField.text[0] != 0)
    PutEmptyGroup(1200);

  BeginGroup(1300);
  PutDateOrToday(40);
  const int32_t phone = SectionInteger(kVarPhoneNumber);
  if (phone == kOfficePhone) PutText(41, p.IdTexts[kIdTextOfficePhone]);
  if (phone != kNoPhone) PutText(42, p.IdTexts[kIdTextPhone]);
  EndGroup(1300);
  if (quebec) PutEmptyGroup(1400);
}

// Adds every entry of code (Receipt or Payment) of the loaded instance to
// table.
void AddAveragingEntries(AveragingTable& table, uint16_t code, int32_t kind, bool payments) {
  const int32_t slot = Slot();
  ForEachSectionEntry(code, [&] {
    // A code beyond any year lands in the last slot; one below it is left
    // out by the table.
    const int32_t code = std::min(CurrentField.integer, kLastYearCode);
    const int32_t year = code + kYearCodeBase;
    int64_t principal = 0, interest = 0;
    if (MarkGroup(slot)) {
      principal = GroupAmount(kVarPrincipal);
      interest = GroupAmount(kVarInterestRetro);
    }
    AddAveragingEntry(table, year, kind, principal, interest, payments);
  });
}

void PutMarks(uint8_t marks, uint16_t a, uint16_t b, uint16_t c) {
  if (a != 0 && (marks & kAveragingMarkA) != 0) PutMark(a);
  if ((marks & kAveragingMarkB) != 0) PutMark(b);
  if ((marks & kAveragingMarkC) != 0) PutMark(c);
}

}  // namespace

bool AddAveragingEntry(AveragingTable& table, int32_t year, int32_t kind, int64_t principal, int64_t interest,
                       bool payments) {
  const YearParameters& y = YearParams;
  if (year < y.AveragingFirstYear || year == TaxYear || kind < 1) return false;
  const int32_t lastSlot = std::min(y.AveragingLastYear - y.AveragingFirstYear + 1, kAveragingYearSlots - 1);
  const int32_t yearSlot = std::min(year - y.AveragingFirstYear + 1, lastSlot);
  const int32_t kindSlot = std::min(kind - 1, kAveragingKindSlots - 1);
  AveragingCell& cell = table[yearSlot][kindSlot];
  cell.principal += principal;
  cell.interest += interest;
  if (kind == kKindMarkB)
    cell.marks = kAveragingMarkB;
  else if (kind == kKindMarkC)
    cell.marks = kAveragingMarkC;
  else
    cell.marks = payments ? 0 : kAveragingMarkA;
  return true;
}

void WriteAdjustmentRequest() {
  const int32_t slot = Slot();
  SectionCtxGuard keepReading;
  uint8_t instance = 0;
  for (int32_t mode = kSectionFirst; GetSection(slot, kAdjustmentSection, mode); mode = kSectionNext, ++instance) {
    const int32_t kind = SectionInteger(kVarT1Adjust);
    if (kind != kFederalRequest && kind != kQuebecRequest) continue;
    const bool quebec = kind == kQuebecRequest;
    ReturnJurisdiction = quebec ? 1 : 0;
    WriteOneRequest(instance, quebec);
  }
}

void WriteIncomeAveraging() {
  const int32_t slot = Slot();
  PersonRecord& p = CurrentRecord();
  ReturnJurisdiction = 0;
  SectionCtxGuard keepReading;
  AveragingTable receipts{}, payments{};
  for (int32_t mode = kSectionFirst; GetSection(slot, kAveragingSection, mode); mode = kSectionNext) {
    const int32_t kind = SectionInteger(kVarAveraging);
    AddAveragingEntries(receipts, kVarReceipt, kind, false);
    AddAveragingEntries(payments, kVarPayment, kind, true);
  }

  BeginPage("A48", 0, 0);
  p.AveragingPageCount += 1;
  BeginGroup(1000);
  PutText(2, p.IdTexts[kIdTextLastName]);
  PutText(3, p.IdTexts[kIdTextFirstName]);
  PutSinText(4, p.IdTexts[kIdTextSin]);
  EndGroup(1000);

  // Slot 0 (years before the first one listed) is never printed.
  const int32_t firstYear = YearParams.AveragingFirstYear;
  for (int32_t y = 1; y < kAveragingYearSlots; ++y) {
    for (int32_t k = 0; k < kAveragingKindSlots; ++k) {
      const AveragingCell& c = receipts[y][k];
      if (c.principal == 0 && c.interest == 0) continue;
      BeginGroup(1001);
      PutSmallNumber(10, firstYear + y - 1);
      PutAmount(11, c.principal);
      PutAmount(12, c.interest);
      PutMarks(c.marks, 13, 14, 15);
      EndGroup(1001);
    }
  }
  for (int32_t y = 1; y < kAveragingYearSlots; ++y) {
    for (int32_t k = 0; k < kAveragingKindSlots; ++k) {
      const AveragingCell& c = payments[y][k];
      if (c.principal == 0) continue;
      BeginGroup(1002);
      PutSmallNumber(20, firstYear + y - 1);
      PutAmount(21, c.principal);
      PutAmount(22, c.interest);
      PutMarks(c.marks, 0, 23, 24);
      EndGroup(1002);
    }
  }
}
