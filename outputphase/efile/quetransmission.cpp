#include "outputphase/efile/quetransmission.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/calcforms.h"
#include "calc/childcare.h"
#include "calc/familyclaims.h"
#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "clientdata/clientctx.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/envelope.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/identification.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "outputphase/efile/fedtransmission.h"
#include "outputphase/efile/transmissions.h"
#include "outputphase/outputphase.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quebecaa9.h"
#include "quebec/queforms.h"
#include "statements/statementset.h"

namespace {

// Identification values and texts read here, by their dictionary slots.
constexpr int kIdValueStatus = 49;
constexpr int kIdTextPhoneOffice = 7;
constexpr int kIdTextEmigrationDate = 20;

// Client-data variables read item by item.
constexpr uint16_t kFieldQueEfileNote = 13841;       // Que-Efile-Note, free text
constexpr uint16_t kFieldQueAccessCode = 14366;      // Que-Access-Code
constexpr uint16_t kFieldQuebecNotification = 14595;  // 2: notices by e-mail
constexpr uint16_t kFieldQuebecNotificationText = 14596;
constexpr uint16_t kFieldAlimonyPaid = 14220;
constexpr uint16_t kFieldSpouseSelfEmployed = 10008;

// Sections and their slots.
constexpr int kSectionRelatedParties = 3;
constexpr int kSlotRelatedParty = 2;         // RelatedParty, integer
constexpr int kSlotRelatedLastName = 3;      // LastName.r
constexpr int kSlotRelatedFirstName = 2;     // FirstName.r
constexpr int kSlotRelatedSin = 4;           // SIN.rp
constexpr int kSlotRelatedBirthDate = 1;     // Birth-date.r
constexpr int kSectionSupportedPersons = 18;
constexpr int kSectionBusinessStatements = 35;
constexpr int kSectionStatusChanges = 51;
constexpr int kSlotChangeDate = 0;           // Change-Date, text
constexpr int kSlotStatusChange = 5;         // StatusChange, integer
constexpr int kSectionEveningDependants = 68;
constexpr int kSectionEmploymentExpenses = 141;

constexpr int32_t kRelatedFirstClaimant = 5;
constexpr int32_t kRelatedSecondClaimant = 7;
constexpr int32_t kStatusChangeSpouse = 8;
constexpr uint32_t kProvinceQuebec = 1;
constexpr int16_t kEdition52 = -52;
constexpr int32_t kAdultAge = 17;  // EMA above this age
constexpr double kFullProration = 0.9999999;
constexpr int32_t kChildCareAge = 17;  // a child of the child care schedule below this age

// Group limits.
constexpr int kGroupsOfAKind = 6;       // reason 27 beyond these
constexpr int kEveningGroups = 7;
constexpr int kFormerSpouseGroups = 5;
constexpr int kChildCareGroups = 7;     // ENA groups; reason 89 beyond the sixth
constexpr int kChildCareItemsRead = 30;
constexpr int kChildCareItemsPerChild = 13;
constexpr size_t kProviderNameLength = 31;
constexpr int kMessageNotes = 3;
// A note longer than this would not fit the segment with its name.
constexpr size_t kMessageNoteLength = kX12SegmentLimit - 4;

constexpr size_t kFilerIdLength = 5;
constexpr size_t kNameShortest = 2;
constexpr size_t kNameLongest = 30;
constexpr size_t kStreetLineWidth = 30;
constexpr size_t kApartmentWidth = 5;
constexpr size_t kCityLength = 30;
constexpr size_t kPostCodeLength = 6;
constexpr int64_t kSupportArrearsDouble = 300'00;

// The characters blanked in the city beyond the fixed set.
constexpr char kCityExtra[] = "-'./&";

constexpr int kResQueBalanceAmount = kQueLine479BalanceOwing;

// Form 22000 (schedule B), whose overrides of the spouse's lines 33 and 68
// change the amounts its pages show; form 36000 (the work premium), whose
// line 56 is the designated child's net income.
constexpr int32_t kForm22000 = 22000;
constexpr int32_t kForm36000 = 36000;

// The return's figures on the filing page A91, by field: the income lines,
// the tax and the payments, then the refund or the balance due before and
// after the transfers between the spouses (lines 476 and 477).  Field 15
// holds the date of the page.
constexpr FilingPageAmount kFilingPageAmounts[] = {
    {10, kQueLine199TotalIncome},   {11, kQueLine275NetIncome}, {12, kQueLine299TaxableIncome},
    {13, kQueLine450Total},         {14, kQueLine465TotalPaymentsCredits},
    {16, kQueLine474Refund},        {17, kQueLine475BalanceDue}, {18, kQueLine478Refund},
    {19, kQueLine479BalanceOwing},
};

int64_t Floor0(int64_t v) { return v > 0 ? v : 0; }

PersonRecord& Other() { return PersonSlots[CurrentPerson == 1 ? 0 : 1]; }
int32_t OtherSlot() { return CurrentPerson == 1 ? 0 : 1; }

uint32_t IdValue(int slot) { return CurIdNumbers ? CurIdNumbers[slot] : 0; }

std::string IdText(int slot) {
  const char* text = CurIdTexts ? CurIdTexts[slot] : nullptr;
  return text ? text : "";
}

std::string Text(const char* text) { return text ? text : ""; }

// The nine SIN digits of text, or empty when it is not a valid number.
std::string SinDigits(const char* text) {
  char digits[kSinDigitsSize] = "";
  if (!text || !ValidateSin(text, digits, sizeof digits)) return "";
  return digits;
}

// A name through CleanAddressText, trailing blanks dropped, cut to 30 and
// filled with blanks to at least 2 characters.
std::string NameText(const char* name) {
  char buffer[kFieldTextCopy];
  std::string text = CleanAddressText(name, buffer, sizeof buffer);
  if (text.size() > kNameLongest) text.resize(kNameLongest);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.size() < kNameShortest) text.resize(kNameShortest, ' ');
  return text;
}

// Whether the first item of code in the person's data reads as value.
bool FieldReads(uint16_t code, int32_t value) {
  if (GetField(CurrentPerson, code, kFieldRestart) == 0) return false;
  const char* t = CurrentField.text;
  if (*t < '0' || *t > '9') return false;
  int64_t n = 0;
  for (; *t >= '0' && *t <= '9' && n < 1'000'000'000; ++t) n = n * 10 + (*t - '0');
  return *t == 0 && n == value;
}

// The whole text of the item read last (its words after the first too).
std::string ItemText() {
  if (!CurrentField.value) return CurrentField.text;
  return std::string(CurrentField.value, CurrentField.valueTextLength);
}

// The text of the first item of code, empty when none.
std::string FieldText(uint16_t code) {
  if (GetField(CurrentPerson, code, kFieldRestart) == 0) return "";
  return ItemText();
}

bool Mode1() { return FilingChannel == 1; }

// A status change of the person's section 51 whose kind passes accept, in
// order; its Change-Date into date.
template <typename Accept>
bool FindStatusChange(Accept accept, std::string* date) {
  if (CurrentRecord().sectionCounts[kSectionStatusChanges] == 0) return false;
  SavedSectionCtx* saved = SaveSectionCtx();
  bool found = false;
  for (int32_t m = kSectionFirst; !found && GetSection(CurrentPerson, kSectionStatusChanges, m); m = kSectionNext) {
    const std::string d = Text(SectionValues.texts[kSlotChangeDate]);
    const DateTextInfo* info = ParseDateText(d.c_str());
    const int32_t year = info && info->valid ? info->year : 0;
    if (accept(SectionValues.integers[kSlotStatusChange], year)) {
      found = true;
      if (date) *date = d;
    }
  }
  if (saved) RestoreSectionCtx(&saved);
  return found;
}

// Whether the person has a spouse for the year: living as a couple with
// the spouse present, or a status change to 8 in the tax year.
bool SpouseForYear() {
  if (CurrentRecord().coupleCategory == 2 && CoupleFlag != 0) return true;
  return FindStatusChange([](int32_t kind, int32_t year) { return kind == kStatusChangeSpouse && year == TaxYear; },
                          nullptr);
}

void WriteTia(const char* code, const char* value) { WriteX12Segment(kSegTIA, code, "", value, nullptr); }

void WriteBti() {
  const std::string runDate = FormatDateText(RunDateText, kDateYyyyMmDd);
  const std::string reference = QuebecFilerReference();
  const std::string version = QuebecVersionText();
  WriteX12Segment(kSegBTI, "T6", "TP105", "47", "MRQ", runDate.c_str(), "", "45", reference.c_str(), "46",
                  QuebecSenderId, "94", version.c_str(), nullptr);
}

// N3: the street and the box in one line of 30 characters, then the
// apartment right-aligned in 5 characters filled with "0" (an apartment
// text of more than 5 characters keeps its first 5).
void WriteStreet() {
  char buffer[kFieldTextCopy];
  std::string line = CleanAddressText(IdText(kIdTextStreet).c_str(), buffer, sizeof buffer);
  const std::string box = CleanAddressText(IdText(kIdTextPoBox).c_str(), buffer, sizeof buffer);
  if (!box.empty()) line += " " + box;
  if (line.size() > kStreetLineWidth) line.resize(kStreetLineWidth);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::string apartment = CleanAddressText(IdText(kIdTextApartment).c_str(), buffer, sizeof buffer);
  while (!apartment.empty() && apartment.back() == ' ') apartment.pop_back();
  if (apartment.size() > kApartmentWidth) apartment.resize(kApartmentWidth);
  apartment.insert(0, kApartmentWidth - apartment.size(), '0');
  WriteX12Segment(kSegN3, line.c_str(), apartment.c_str(), nullptr);
}

void WriteCity() {
  char buffer[kFieldTextCopy];
  std::string city = CleanAddressText(IdText(kIdTextCity).c_str(), buffer, sizeof buffer);
  BlankSpecialChars(city.data(), kCityExtra, 1);
  if (city.size() > kCityLength) city.resize(kCityLength);
  while (!city.empty() && city.back() == ' ') city.pop_back();
  std::string postCode;
  for (char c : IdText(kIdTextPostCode))
    if (c != ' ' && postCode.size() < kPostCodeLength) postCode.push_back(c);
  WriteX12Segment(kSegN4, city.c_str(), ProvinceAbbrev(IdValue(kIdValueProvince)), postCode.c_str(), nullptr);
}

void WritePhones() {
  char home[kPhoneDigitsSize], office[kPhoneDigitsSize], extension[kPhoneExtensionDigitsSize] = "";
  FormatPhoneDigits(IdText(kIdTextPhone).c_str(), home, sizeof home, nullptr, 0);
  const std::string officeText = IdText(kIdTextPhoneOffice);
  FormatPhoneDigits(officeText.c_str(), office, sizeof office, extension, sizeof extension);
  const bool officeGiven = !officeText.empty() && office[0] != '0';
  if (!officeGiven) {
    WriteX12Segment(kSegPER, "TP", "", "HP", home, nullptr);
  } else if (extension[0] == 0) {
    WriteX12Segment(kSegPER, "TP", "", "HP", home, "WP", office, nullptr);
  } else {
    WriteX12Segment(kSegPER, "TP", "", "HP", home, "WP", office, "EX", extension, nullptr);
  }
}

// MSG: the non-empty notes for the filing service, at most three.
void WriteNotes() {
  int written = 0;
  for (int32_t m = kFieldRestart; written < kMessageNotes && GetField(CurrentPerson, kFieldQueEfileNote, m);
       m = kFieldNext) {
    std::string note = ItemText();
    if (note.size() > kMessageNoteLength) note.resize(kMessageNoteLength);
    // A note made only of blanks, separators and control bytes would go out
    // as an MSG without its text once the element guard blanks them.
    std::string guarded = note;
    GuardX12Element(guarded);
    if (guarded.find_first_not_of(' ') == std::string::npos) continue;
    WriteX12Segment(kSegMSG, note.c_str(), nullptr);
    ++written;
  }
}

// The DTM of a date text of exactly ten characters.
void WriteDate(const char* qualifier, const std::string& date) {
  if (date.size() == 10) WriteDateSegment(qualifier, date.c_str());
}

// The Date.paid of the first instance of section 131.
std::string FirstPaidDate() {
  constexpr int kSectionPayments = 131;
  if (CurrentRecord().sectionCounts[kSectionPayments] == 0) return "";
  SavedSectionCtx* saved = SaveSectionCtx();
  std::string date;
  if (GetSection(CurrentPerson, kSectionPayments, kSectionFirst)) date = Text(SectionValues.texts[0]);
  if (saved) RestoreSectionCtx(&saved);
  return date;
}

// The Purch-Date of the vehicle of the first employment-expense instance
// with QST-Rebate 1 that has one.
std::string QstRebatePurchaseDate() {
  constexpr uint16_t kFieldPurchDate = 13427;
  constexpr int kSlotQstRebate = 5;
  if (CurrentRecord().sectionCounts[kSectionEmploymentExpenses] == 0) return "";
  SavedSectionCtx* saved = SaveSectionCtx();
  std::string date;
  for (int32_t m = kSectionFirst; date.empty() && GetSection(CurrentPerson, kSectionEmploymentExpenses, m);
       m = kSectionNext) {
    if (SectionValues.integers[kSlotQstRebate] != 1) continue;
    if (GetField(CurrentPerson, kFieldPurchDate, kFieldRestart | kFieldInSection)) date = CurrentField.text;
  }
  if (saved) RestoreSectionCtx(&saved);
  return date;
}

// The person's Quebec reference text of REF 23: the client number the
// person record keeps (the number by which the preparer's data knows the
// person), which REF qualifier 23 names.  No other reference of the person
// is kept for the Quebec return, and the segment is always written.
std::string QuebecReferenceText() {
  const PersonRecord& p = CurrentRecord();
  return std::string(p.clientNumberText, strnlen(p.clientNumberText, sizeof p.clientNumberText));
}

uint32_t NilMark = 0;

void WriteTaxpayer(const char* code, const QuebecPersonIds& ids, const QuebecPersonIds* second, bool withRelation,
                   bool fgs) {
  const char* relation = withRelation ? QuebecRelationCode(ids.relationship) : nullptr;
  WriteTaxpayerSegments(code, ids.birthDate.c_str(), ids.lastName.c_str(), ids.firstName.c_str(), ids.sin.c_str(),
                        second ? second->lastName.c_str() : nullptr, second ? second->firstName.c_str() : nullptr,
                        second ? second->sin.c_str() : nullptr, relation, fgs);
}

// Counts one group of a kind, and reason 27 beyond the sixth.
void CountGroupOfKind(int* count) {
  if (++*count > kGroupsOfAKind) ++CurrentRecord().EfileReasons[kEfileQuebec][kReasonAmountMore6ChildrenClaimed];
}

void WriteSpouseGroup(const QuebecSpouseGroup& s, int64_t childCareAmount) {
  if (!s.present) return;
  WriteTaxpayer("CON", s.ids, nullptr, false, true);
  WriteNilIfEmpty(0);
  if (s.selfEmployed) PutSmallNumberAlways(50, 1);
  const int64_t a51 = Floor0(s.amount51);
  PutAmount(51, a51);
  if (a51 <= 0) PutMark(511);
  {
    cTiaPrefix prefix('I');
    PutAmount(22, s.amount22);
  }
  PutAmount(431, s.amount431);
  PutAmount(476, s.amount476);
  PutAmount(477, s.amount477);
  if (s.anyPrefixB) {
    cTiaPrefix prefix('B');
    if (s.amount23 != 0) {
      PutAmount(23, s.amount23);
      PutAmount(33, s.amount33);
    }
    PutAmount(68, s.amount68);
    CalcQueA03Line82(OtherSlot(), 64, 0);
  }
  if (childCareAmount > 0) {
    cTiaPrefix prefix('C');
    PutAmountAlways(96, s.childCare96);
  }
  if (s.spouseFlag) outQueResidency(64);
  outQueAB0AB1(64);
  WriteNilIfEmpty(1);
}

void WriteDependantGroups(const QuebecReturnGroups& g) {
  cTiaPrefix prefix('A');
  int firstKindGroups = 0, secondKindGroups = 0;
  bool claimantWritten = false;
  for (const QuebecDependant& d : g.dependants) {
    if (d.firstKind && d.personAmount != 0) {
      const bool adult = d.age > kAdultAge;
      WriteTaxpayer(adult ? "EMA" : "EMI", d.ids, nullptr, true, true);
      CountGroupOfKind(&firstKindGroups);
      WriteNilIfEmpty(0);
      if (adult) {
        PutAmount(18, d.amount18);
        PutAmount(21, d.line22Details);
        PutAmount(23, Floor0(d.income));
        PutAmount(25, d.share);
      } else {
        WriteTiaNonZero("07", d.dependantAmount, nullptr);
        WriteTiaNonZero("08", d.income, nullptr);
        WriteTiaNonZero("09", d.share, nullptr);
      }
      WriteNilIfEmpty(1);
      if (!claimantWritten && g.firstClaimant) {
        WriteTaxpayerSegments("EM1", nullptr, nullptr, nullptr, nullptr, g.firstClaimantIds.lastName.c_str(),
                              g.firstClaimantIds.firstName.c_str(), g.firstClaimantIds.sin.c_str(), nullptr, false);
      }
      claimantWritten = true;
    }
    if (d.secondKind && d.secondAmount != 0) {
      WriteTaxpayer("AUT", d.ids, &g.secondClaimantIds, true, true);
      CountGroupOfKind(&secondKindGroups);
      WriteNilIfEmpty(0);
      if (d.familyAmountFlag) PutAmountAlways(38, d.familyAmount38);
      PutAmount(40, d.line22Other);
      PutAmount(42, Floor0(d.income));
      PutAmount(43, d.secondShare);
      WriteNilIfEmpty(1);
    }
    if (d.deferred) {
      WriteTaxpayer("DEF", d.ids, nullptr, true, true);
      WriteNilIfEmpty(0);
      PutAmount(77, d.deferred77);
      PutAmount(78, d.deferred78);
      PutAmount(83, d.deferred83);
      PutAmount(87, d.deferred87);
      WriteNilIfEmpty(1);
    }
  }
}

void WriteEveningGroups(const QuebecReturnGroups& g) {
  if (!g.section68 || g.dependants.empty()) return;
  int written = 0;
  for (const QuebecDependant& d : g.dependants) {
    if (written >= kEveningGroups) break;
    if (!d.quebecFlag) continue;
    WriteTaxpayer("EVN", d.ids, nullptr, true, false);
    ++written;
  }
}

void WriteFormerSpouseGroups(const QuebecReturnGroups& g) {
  int written = 0;
  for (const QuebecFormerSpouse& f : g.formerSpouses) {
    if (written >= kFormerSpouseGroups) break;
    if (f.support <= 0) continue;
    WriteTaxpayer("XCO", f.ids, nullptr, false, true);
    WriteNilIfEmpty(0);
    PutAmount(225, f.support);
    WriteNilIfEmpty(1);
    ++written;
  }
}

void WriteChildCareGroups(const QuebecReturnGroups& g) {
  if (g.childCareAmount <= 0) return;
  cTiaPrefix prefix('C');
  int children = 0;
  for (int i = static_cast<int>(g.dependants.size()) - 1; i >= 0; --i) {
    const QuebecDependant& d = g.dependants[static_cast<size_t>(i)];
    if (!d.childCare || d.childCareAmount == 0) continue;
    ++children;
    if (children > kGroupsOfAKind) ++CurrentRecord().EfileReasons[kEfileQuebec][kReasonChildCareExpensesClaimedMore];
    if (children > kChildCareGroups) continue;
    QuebecPersonIds names = d.ids;
    names.birthDate.clear();
    names.sin.clear();
    WriteTaxpayer("ENA", names, nullptr, true, true);
    WriteNilIfEmpty(0);
    PutAmountAlways(1, d.childCareAmount);
    WriteNilIfEmpty(1);
    int items = 0;
    const size_t read = std::min(g.childCareItems.size(), static_cast<size_t>(kChildCareItemsRead));
    for (size_t k = 0; k < read && items < kChildCareItemsPerChild; ++k) {
      const QuebecChildCareItem& item = g.childCareItems[k];
      if (item.dependant != i || item.amount == 0) continue;
      WriteTaxpayerSegments("ENG", d.ids.birthDate.c_str(), nullptr, d.ids.firstName.c_str(), nullptr, nullptr,
                            nullptr, nullptr, nullptr, true);
      WriteNilIfEmpty(0);
      PutAmountAlways(301, item.amount);
      std::string provider;
      if (!item.providerName.empty()) {
        char name[kProviderNameLength + 1] = "";
        FilterNameChars(name, static_cast<int32_t>(kProviderNameLength), item.providerName.c_str());
        provider = name;
      } else {
        provider = SinDigits(item.providerSin.c_str());
      }
      if (!provider.empty()) {
        const std::string code = std::string(TiaCodePrefix ? TiaCodePrefix : "") + "302";
        WriteX12Segment(kSegTIA, code.c_str(), "", provider.c_str(), nullptr);
      }
      WriteNilIfEmpty(1);
      ++items;
    }
  }
}

void WriteFamilyAmountGroup(const QuebecReturnGroups& g) {
  if (g.endDependant < 0 || g.endDependant >= static_cast<int>(g.dependants.size())) return;
  WriteTaxpayer("END", g.dependants[static_cast<size_t>(g.endDependant)].ids, nullptr, true, true);
  WriteNilIfEmpty(0);
  if (g.endAmount > 0) WriteTiaNumber("P56", g.endAmount, nullptr);
  WriteNilIfEmpty(1);
}

// A dependant's income for form 21000: its TP-1 line 236 plus line 275, or
// its net income when that sum is 0.
int64_t FormIncome(const MemberBlock& b) { return b.QueIncomeSum != 0 ? b.QueIncomeSum : b.QueNetIncome; }

// The person's share of a dependant's Quebec amount on one line of form
// 21000 (27 or 45), as on the printed schedule: the person's part of the
// couple's line, or the share the user gave for the dependant, then
// prorated for a part year.
double DependantShare(const MemberBlock& b, int line) {
  const int64_t own = CurResults[line];
  const int64_t sum = own + (CoupleFlag != 0 ? Other().results[line] : 0);
  double share = 1.0;
  if (sum > 0) share = static_cast<double>(own) / static_cast<double>(sum);
  const double given = b.SharePair1[CurrentPerson == 1 ? 1 : 0];
  if (QueSharesGiven != 0 && given >= 0.0 && given <= 1.0) share = given;
  const PersonRecord& p = CurrentRecord();
  const double proration = p.ProrationFactor1 * p.ProrationFactor2;
  if (proration < kFullProration) share *= proration;
  return share;
}

QuebecPersonIds RelatedIds() {
  QuebecPersonIds ids;
  ids.lastName = Text(SectionValues.texts[kSlotRelatedLastName]);
  ids.firstName = Text(SectionValues.texts[kSlotRelatedFirstName]);
  ids.sin = Text(SectionValues.texts[kSlotRelatedSin]);
  ids.birthDate = Text(SectionValues.texts[kSlotRelatedBirthDate]);
  return ids;
}

}  // namespace

std::string QuebecFilerReference() {
  std::string reference(SecondQuebecId, strnlen(SecondQuebecId, kFilerIdLength));
  char digits[kClientReferenceDigitsSize];
  FilerReferenceDigits(EfileChannel == 3 || EfileChannel == 5, digits);
  return reference + digits;
}

std::string QuebecVersionText() {
  const char* base = "0014D";
  if (EfileChannel == 3) base = "0015C";
  else if (EfileChannel == 5 && EditionCode != kEdition52) base = "0014C";
  char text[16];
  std::snprintf(text, sizeof text, "%s%02d", base, static_cast<int>(((VersionNumber % 100) + 100) % 100));
  return text;
}

const char* QuebecRelationCode(uint32_t relationship) {
  switch (relationship) {
    case 1:
    case 2:
    case 15: return nullptr;
    case 3:
    case 4:
    case 13:
    case 14: return "1";
    case 5:
    case 6:
    case 7:
    case 8: return "2";
    case 9:
    case 10:
    case 11:
    case 12: return "3";
    case 16:
    case 17: return "4";
    case 21:
    case 22: return "6";
    default: return "5";
  }
}

void WriteNilIfEmpty(int mode) {
  const uint32_t position = EfileOutputSlot >= 0 ? OutputSlots[EfileOutputSlot].writePosition : 0;
  if (mode == 0) {
    NilMark = position;
    return;
  }
  if (position == NilMark) WriteX12Segment(kSegTIA, "NIL", "1", nullptr);
}

void WriteTaxpayerSegments(const char* code, const char* birthDate, const char* lastName, const char* firstName,
                           const char* sin, const char* lastName2, const char* firstName2, const char* sin2,
                           const char* relation, bool fgs) {
  if (code) WriteX12Segment(kSegTFS, "T2", code, nullptr);
  if (relation) WriteX12Segment(kSegREF, "49", relation, nullptr);
  if (birthDate) WriteDate("222", birthDate);
  if (sin) {
    const std::string digits = SinDigits(sin);
    if (!digits.empty() && digits[0] >= '0' && digits[0] <= '9')
      WriteX12Segment(kSegN1, "03", "", "34", digits.c_str(), nullptr);
  }
  if (lastName) WriteX12Segment(kSegIN2, "05", NameText(lastName).c_str(), nullptr);
  if (firstName) WriteX12Segment(kSegIN2, "02", NameText(firstName).c_str(), nullptr);
  if (sin2 && lastName2 && firstName2) {
    const std::string digits = SinDigits(sin2);
    if (!digits.empty()) {
      char names[40];
      std::snprintf(names, sizeof names, "%.17s,%.12s", NameText(lastName2).c_str(), NameText(firstName2).c_str());
      WriteX12Segment(kSegN1, "SY", names, "34", digits.c_str(), nullptr);
    }
  }
  if (fgs && code) WriteX12Segment(kSegFGS, code, nullptr);
}

void WriteQuebecReturnOpening() {
  const PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;

  WriteBti();
  const std::string paid = FirstPaidDate();
  // DTM 948 dates the payment sent with the return (TP-1 line 481, from the
  // same section 131); DTM 801 goes with the QST rebate of TP-1 line 459.
  if (r[kQueLine481AmountSent] != 0 && ParseDateText(paid.c_str())->valid) WriteDate("948", paid);
  if (Other().status == 2) WriteDate("976", Other().statusChangeDateText);
  if (r[kQueLine459] != 0) WriteDate("801", QstRebatePurchaseDate());
  WriteDate("222", IdText(kIdTextBirthDate));
  WriteDate("234", IdText(kIdTextImmigrationDate));
  WriteDate("197", IdText(kIdTextEmigrationDate));
  WriteDate("442", p.status == 2 ? std::string(p.statusChangeDateText) : std::string());
  WriteDate("379", p.bankruptDateText);
  std::string changeDate;
  if (FindStatusChange(
          [](int32_t kind, int32_t year) {
            return (kind == 4 || kind == 9) && (year == TaxYear || (kind == 9 && year == TaxYear - 1));
          },
          &changeDate))
    WriteDate("ZZZ", changeDate);

  WriteFilerReferences();
  const bool byEmail = FieldReads(kFieldQuebecNotification, 2);
  if (byEmail && !Mode1()) {
    const std::string email = FieldText(kFieldQuebecNotificationText);
    if (!email.empty()) WriteX12Segment(kSegREF, "G5", "", email.c_str(), nullptr);
  }
  WriteX12Segment(kSegREF, "23", QuebecReferenceText().c_str(), nullptr);
  const std::string access = FieldText(kFieldQueAccessCode);
  if (Mode1() && !access.empty()) WriteX12Segment(kSegREF, "BB", access.c_str(), nullptr);
  const std::string filerNumber(FilerNumberText, strnlen(FilerNumberText, sizeof FilerNumberText));
  WriteX12Segment(kSegREF, "ZS", filerNumber.c_str(), nullptr);
  WriteX12Segment(kSegREF, "E9", FilingChannel == 5 && EditionCode != kEdition52 ? "56" : "60", nullptr);

  WriteX12Segment(kSegN1, "TP", "", "34", SinDigits(CurIdTexts ? CurIdTexts[kIdTextSin] : nullptr).c_str(), nullptr);
  WriteX12Segment(kSegIN2, "05", NameText(IdText(kIdTextLastName).c_str()).c_str(), nullptr);
  WriteX12Segment(kSegIN2, "02", NameText(IdText(kIdTextFirstName).c_str()).c_str(), nullptr);
  WriteStreet();
  WriteCity();
  WritePhones();
  WriteX12Segment(kSegTFS, "T2", "TP1", nullptr);
  WriteX12Segment(kSegFGS, "PI", nullptr);
  if (Mode1()) WriteNotes();

  WriteTia("MRS", SpouseForYear() ? "2" : "1");
  WriteTia("COR", IdValue(kIdValueLanguage) == 1 ? "1" : "2");
  if (p.FirstYearFlags[1] == 1) WriteTia("PDE", "1");
  WriteTia("SEX", IdValue(kIdValueSex) == 1 ? "1" : "2");
  if (Mode1()) {
    WriteTia("PCM", std::to_string(IdValue(kIdValuePreAssessCode)).c_str());
    if (access.empty() && IdValue(kIdValueEfileAuthorize) == 1) WriteTia("PPC", "1");
  }
  if (IdValue(kIdValueProvResidence) != kProvinceQuebec) WriteTia("PRO", "HD");
  if (!Mode1() && byEmail) WriteTia("550", "1");
}

int64_t FormerSpouseSupport(const std::vector<SupportEntry>& entries) {
  int64_t first = 0, second = 0;
  bool subtracted = false;
  for (const SupportEntry& e : entries) {
    if (e.code == 4 || e.code == 7) {
      first += e.amount;
      second += e.amount;
      if (e.code == 7 && e.amount >= kSupportArrearsDouble) first += 2 * e.amount;
    } else if (e.code == 10 || e.code == 11) {
      first -= e.amount;
      second -= e.amount;
      subtracted = true;
    }
  }
  return subtracted ? second : first;
}

QuebecReturnGroups GatherQuebecReturnGroups() {
  QuebecReturnGroups g;
  PersonRecord& p = CurrentRecord();
  PersonRecord& o = Other();
  const int64_t* r = CurResults;

  // The spouse.
  QuebecSpouseGroup& s = g.spouse;
  s.present = o.displayNames[0][0] != 0 && SpouseForYear();
  s.ids.lastName = Text(o.IdTexts[kIdTextLastName]);
  s.ids.firstName = Text(o.IdTexts[kIdTextFirstName]);
  s.ids.birthDate = Text(o.IdTexts[kIdTextBirthDate]);
  s.ids.sin = Text(o.IdTexts[kIdTextSin]);
  bool spouseBusiness = o.sectionCounts[kSectionBusinessStatements] != 0;
  bool spouseSelfIncome = false;
  for (int entry : {kLine135NetBusinessIncome, kLine137NetProfessionalIncome, kLine139NetCommissionIncome,
                    kLine141NetFarmingIncome, kLine143NetFishingIncome})
    if (o.results[entry] != 0) spouseSelfIncome = true;
  s.selfEmployed = (spouseSelfIncome && spouseBusiness) || p.SelfEmploymentFlag != 0;
  if (!s.selfEmployed && CurrentPerson == 0 && CoupleFlag != 0 &&
      GetField(OtherSlot(), kFieldSpouseSelfEmployed, kFieldRestart) != 0 &&
      std::strcmp(CurrentField.text, "1") == 0)
    s.selfEmployed = true;
  // TP-1 line 51: the spouse's net income; line 22 of the northern village
  // page (prefix I): the months the spouse lived there, which that page
  // keeps for this group.
  s.amount51 = r[kResSpouseQueNetIncomePerson];
  s.amount22 = r[kResSpouseMonthsNorthernVillage];
  s.amount431 = r[kQueLine431];
  s.amount476 = r[kQueLine476OwnRefundApplied];
  s.amount477 = r[kQueLine477];
  // Form 22000 (prefix B), when the person's own schedule carries an amount
  // (the amounts that make its pages the person's own): the spouse's age
  // amount (line 23) and line 34 (line 33), and the spouse's share of the
  // property-tax credit (line 68), for a spouse the schedule combines.
  s.anyPrefixB = r[kQueLine361SplitBetweenSpouses] != 0 || r[kQueLine381] != 0 ||
                 r[kQueForm22000Line48RefundableCreditMedical] != 0 || r[kResQueAmountSubtractedTaxLeft] != 0 ||
                 r[kQueLine460] != 0;
  if (p.jointClaim != 0) {
    s.amount23 = o.results[kQueForm22000Line22AgePerson];
    s.amount33 = o.results[kQueLine361SplitBetweenSpouses];
    GetLineOverride(kForm22000, 33, &s.amount33);
    s.amount68 = o.results[kQueLine460];
    GetLineOverride(kForm22000, 68, &s.amount68);
  }
  // Form 23000 line 96 (prefix C): the spouse's child care credit.
  s.childCare96 = r[kQueForm23000Line96OtherPerson];
  s.spouseFlag = p.coupleCategory == 2;
  g.childCareAmount = r[kQueLine455ChildCare];

  // The claimants and the former spouses of section 3.
  if (p.sectionCounts[kSectionRelatedParties] != 0) {
    SavedSectionCtx* saved = SaveSectionCtx();
    bool second = false;
    for (int32_t m = kSectionFirst; GetSection(CurrentPerson, kSectionRelatedParties, m); m = kSectionNext) {
      const int32_t kind = SectionValues.integers[kSlotRelatedParty];
      if (kind == kRelatedFirstClaimant && !g.firstClaimant) {
        g.firstClaimant = true;
        g.firstClaimantIds = RelatedIds();
      } else if (kind == kRelatedSecondClaimant && !second) {
        second = true;
        g.secondClaimantIds = RelatedIds();
      }
      std::vector<SupportEntry> entries;
      for (int32_t f = kFieldRestart | kFieldInSection; GetField(CurrentPerson, kFieldAlimonyPaid, f);
           f = kFieldNext | kFieldInSection)
        entries.push_back({CurrentField.companionChoice, CurrentField.amount});
      if (!entries.empty()) g.formerSpouses.push_back({RelatedIds(), FormerSpouseSupport(entries)});
    }
    if (saved) RestoreSectionCtx(&saved);
  }
  if (!g.firstClaimant && CoupleFlag != 0) {
    g.firstClaimantIds = s.ids;
    g.firstClaimant = !s.ids.lastName.empty();
  }
  if (g.secondClaimantIds.lastName.empty() && CoupleFlag != 0) g.secondClaimantIds = s.ids;

  // The dependants of the family, by their member blocks: a student of
  // form 21000 line 27 is claimed for the first kind (EMA, EMI), another
  // dependant of line 45 for the second (AUT), each while the person claims
  // an amount on that line; the person claims its share of the
  // dependant's Quebec amount.
  for (int32_t k = 0; MemberBlocks && k < MemberCount; ++k) {
    const MemberBlock& b = MemberBlocks[k];
    QuebecDependant d;
    d.ids.lastName = std::string(b.lastName, strnlen(b.lastName, sizeof b.lastName));
    d.ids.firstName = std::string(b.firstName, strnlen(b.firstName, sizeof b.firstName));
    d.ids.birthDate = std::string(b.birthDate, strnlen(b.birthDate, sizeof b.birthDate));
    d.ids.sin = std::string(b.Sin, strnlen(b.Sin, sizeof b.Sin));
    d.ids.relationship = static_cast<uint32_t>(b.relation);
    d.age = b.age;
    d.quebecFlag = b.quebecFlagA != 0;
    d.income = FormIncome(b);
    if (b.QueStudentTransferFlag != 0) {
      d.firstKind = true;
      d.personAmount = r[kQueForm21000Line27];
      d.share = ApplyRate(b.QueDependantAmount, DependantShare(b, kQueForm21000Line27));
      d.amount18 = b.QueStudentAmount;
      d.dependantAmount = b.QueStudentAmount;
      if (d.age > kAdultAge) d.line22Details = outQueLine22Details(k, k == QueDesignatedDependant ? 1 : 0, 0);
    }
    if (b.QueAdultTransferFlag != 0) {
      d.secondKind = true;
      d.secondAmount = r[kQueForm21000Line45];
      d.secondShare = ApplyRate(b.QueDependantAmount, DependantShare(b, kQueForm21000Line45));
      d.familyAmountFlag = b.QueInfirmityFlag != 0;
      d.familyAmount38 = YearParams.QueInfirmSupplement;
      d.line22Other = outQueLine22Other(k, 0);
    }
    // A dependant whose Quebec disability lets it transfer the part of its
    // credits it does not use (the third list of form 21000): its line 359
    // (77), its own amounts (78), its tax (83) and the amount it transfers
    // (87, worked out for the person as the printed list does).  Only for
    // the family's dependants while the person claims such an amount.
    if (DependantCount > 0 && r[kResQuePersonAmount] != 0 && b.QuePersonAmount != 0) {
      CalcQueMemberAmount(k, 0, 0);
      d.deferred = true;
      d.deferred77 = b.QueLine359;
      d.deferred78 = b.QueOwnAmounts;
      d.deferred83 = b.QueLine401;
      d.deferred87 = b.QuePersonAmount;
    }
    // A child of the child care schedule: its income within the basic
    // amount, and under 17, disabled or infirm.
    d.childCare = b.ChildFlag != 0 && b.QueNetIncome <= YearParams.QueBasicPersonalAmount &&
                  (b.QueDisabilityFlag != 0 || b.AgeYears < kChildCareAge || b.QueInfirmityFlag != 0);
    d.childCareAmount = b.QueChildCareTotal;
    g.dependants.push_back(d);
  }

  // The family's child care providers, each with the dependant it cared for.
  const int32_t providers = std::min({ChildCareRowCount, kChildCareProviderRows, kChildCareRows});
  for (int32_t k = 0; k < providers; ++k) {
    QuebecChildCareItem item;
    item.dependant = -1;
    for (int32_t m = 0; MemberBlocks && m < MemberCount && item.dependant < 0; ++m)
      if (FamilyChildCareTable[k][kChildCareClient] == static_cast<int64_t>(MemberBlocks[m].ClientNumber))
        item.dependant = m;
    item.amount = FamilyChildCareTable[k][kChildCareQueAmount];
    const ChildCareProviderTexts& t = ChildCareProviderTable[k];
    item.providerName = std::string(t.name, strnlen(t.name, sizeof t.name));
    item.providerSin = std::string(t.sin, strnlen(t.sin, sizeof t.sin));
    g.childCareItems.push_back(item);
  }
  g.section68 = p.sectionCounts[kSectionEveningDependants] != 0;
  g.section18 = p.sectionCounts[kSectionSupportedPersons] != 0;

  // The child designated for the work premium, while the person claims a
  // premium (TP-1 line 456): form 36000 line 56, its net income.
  if (r[kQueLine456MemberCleared] != 0 && MemberBlocks && QueWorkPremiumChild >= 0 &&
      QueWorkPremiumChild < MemberCount) {
    g.endDependant = QueWorkPremiumChild;
    g.endAmount = MemberBlocks[QueWorkPremiumChild].QueNetIncome;
    GetLineOverride(kForm36000, 56, &g.endAmount);
  }
  return g;
}

void WriteQuebecGroups(const QuebecReturnGroups& g) {
  WriteSpouseGroup(g.spouse, g.childCareAmount);
  WriteDependantGroups(g);
  WriteEveningGroups(g);
  WriteFormerSpouseGroups(g);
  WriteChildCareGroups(g);
  if (g.section18) CalcQueDependants(16);
  WriteFamilyAmountGroup(g);
}

void WriteQuebecReturnData() {
  WriteX12Segment(kSegFGS, "DR", nullptr);
  outQueReturnDetail(8);
  if (CurrentRecord().sectionCounts[kSectionEmploymentExpenses] != 0) EmplExpenses(0, kEmplFile, 2, nullptr);
  ReturnJurisdiction = 1;
  outQueCover(8);
  WriteQuebecGroups(GatherQuebecReturnGroups());
}

bool WriteQuebecTransmission(bool wanted) {
  PersonRecord& p = CurrentRecord();
  if (p.clientCtx) p.clientCtx->SetQuebecMode(1);
  ReturnJurisdiction = 1;
  TiaCodePrefix = "";
  X12PrefixLetter = 0;
  FilingChannel = QuebecEfileMode == 5 ? 5 : 1;
  const uint8_t listing = ListX12Segments;
  if (!wanted) ListX12Segments = 0;

  SetOutputMode(kModeX12);
  WriteEnvelopeHeader(1, 0);
  WriteQuebecReturnOpening();
  WriteQuebecReturnData();
  WriteStatementBodies();
  WriteQuebecAA9(8);
  const bool result = WriteEnvelopeTrailer() != 0;

  if (wanted && result) {
    if (FilingChannel == 1) {
      SetOutputMode(kModePrint);
      PrintQuebecFilingPages();
      SetOutputMode(kModeX12);
    }
    ++p.QuebecTransmissionCount;
    p.EfileState[kEfileQuebec] = kEfileStateWritten;
    SetBit(kStatusBit25, &p.stateWord, 1);
  }
  ListX12Segments = listing;
  return result;
}

void PrintQuebecFilingPages() {
  const PersonRecord& p = CurrentRecord();
  const PersonRecord& o = Other();
  if (FieldText(kFieldQueAccessCode).empty()) {
    BeginPage("A91", 0, 0);
    PutText(1, IdText(kIdTextLastName).c_str());
    PutText(2, IdText(kIdTextFirstName).c_str());
    PutText(3, IdText(kIdTextBirthDate).c_str());
    PutSinText(4, IdText(kIdTextSin).c_str());
    if (p.coupleCategory == 2) {
      PutText(5, Text(o.IdTexts[kIdTextLastName]).c_str());
      PutText(6, Text(o.IdTexts[kIdTextFirstName]).c_str());
      PutText(7, Text(o.IdTexts[kIdTextBirthDate]).c_str());
    }
    if (CurResults)
      for (const FilingPageAmount& a : kFilingPageAmounts) PutAmount(a.field, CurResults[a.entry]);
    PutDateOrToday(15);
    if (IdValue(kIdValueEfileAuthorize) == 1) PutMark(35);
    EndPage();
  }
  const int64_t balance = CurResults ? CurResults[kResQueBalanceAmount] : 0;
  if (balance != 0) {
    const std::string postCode = IdText(kIdTextPostCode);
    BeginPage("A99", 0, 0);
    BeginGroup(1100);
    PutSinText(1, IdText(kIdTextSin).c_str());
    PutAmountAlways(2, balance);
    EndGroup(1100);
    BeginGroup(1200);
    PutText(3, IdText(kIdTextLastName).c_str());
    PutText(4, IdText(kIdTextFirstName).c_str());
    PutText(5, IdText(kIdTextStreet).c_str());
    PutText(6, IdText(kIdTextCity).c_str());
    PutText(7, ProvinceAbbrev(IdValue(kIdValueProvince)));
    PutText(8, postCode.c_str());
    EndGroup(1200);
    const int first = postCode.empty() ? 0 : std::toupper(static_cast<unsigned char>(postCode[0]));
    PutEmptyGroup(first >= 'H' ? 1300 : 1400);
    EndPage();
  }
}
