/*
 * Writes the X12 segments of one business, rental, farm or fishing statement. WriteStatementX12
 * starts from a client document standing on the statement; WriteSlipStatementX12 builds a shorter
 * federal group from a partnership slip, with its gross and net amounts. The first path gathers
 * most values into a StatementValues before it writes a segment, then goes back to the document
 * for partners, units and program data. Both paths raise the caller's counter, copy it to
 * EnvelopeStatementNumber and take their codes from StatementCodesByType. Segment order is the
 * order of the calls, and document searches move a shared position, so neither can be rearranged
 * freely.
 */
#include "output/efile/statementx12.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "output/efile/efilehooks.h"
#include "output/efile/fixedrecord.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

// Number of the statement written last: both writers set it from the caller's counter right after
// raising it, before their first segment.
uint32_t EnvelopeStatementNumber = 0;

namespace {

// Client-data codes read in the statement (section 35), through the client
// document positioned on it, and in the sub-records of its entries.
constexpr uint16_t kVarYearEnd = 13621;         // Year-End.bus
constexpr uint16_t kVarYearOpen = 13622;        // Year-Open
constexpr uint16_t kVarGstNumber = 13617;       // GST-Number
constexpr uint16_t kVarPstNumber = 13618;       // PST-Number
constexpr uint16_t kVarBusPin = 13628;          // Bus-PIN
constexpr uint16_t kVarBusPinQ = 14216;         // Bus-PINQ
constexpr uint16_t kVarBusNumber = 13616;       // Bus-Number
constexpr uint16_t kVarQueIdentNumber = 14580;  // Que-Ident-Number
constexpr uint16_t kVarFishBoat = 13619;        // Fish-Boat
constexpr uint16_t kVarTaxShelter = 13629;      // TaxShelter
constexpr uint16_t kVarStreetBus = 13611;       // Street.bus
constexpr uint16_t kVarApartmentBus = 14624;    // Apartment.bus
constexpr uint16_t kVarCityBus = 13612;         // City.bu
constexpr uint16_t kVarPostCodeBus = 13614;     // PostCode.bu
constexpr uint16_t kVarProvinceBus = 13613;     // Province.bu
constexpr uint16_t kVarOwnership = 13627;       // Ownership.l
constexpr uint16_t kVarFirstLast = 13529;       // First-Last
constexpr uint16_t kVarNaics = 14356;           // NAICS
constexpr uint16_t kVarNumUnits = 13631;        // Num-Units
constexpr uint16_t kVarBusPartner = 12302;      // Bus-Partner
constexpr uint16_t kVarFirstName = 13960;       // First-Name (sub-record)
constexpr uint16_t kVarSinM = 11038;            // SIN.m
constexpr uint16_t kVarContactName = 13705;     // Contact-Name
constexpr uint16_t kVarStreetM = 11029;         // Street.m
constexpr uint16_t kVarCityM = 11030;           // City.m
constexpr uint16_t kVarProvinceM = 11031;       // Province.m
constexpr uint16_t kVarPostCodeM = 11032;       // PostCode.m
constexpr uint16_t kVarPhoneNum = 13664;        // Phone-Num
constexpr uint16_t kVarFaxNum = 13667;          // Fax-Num
constexpr uint16_t kVarNewContact = 13662;      // New-Contact
constexpr uint16_t kVarBusinessId = 13635;      // Business-Id
constexpr uint16_t kVarCaisPin = 13740;         // CAIS-PIN
constexpr uint16_t kVarFarmOpening = 13659;     // Farm-Opening
constexpr uint16_t kVarFarmOperation = 13640;   // Farm-Operation
constexpr uint16_t kVarFarmstead = 13641;       // Farmstead

// Section slots of the statement.
constexpr int kSlotBusiness = 2;  // Business: the statement type
// Index into the section's texts. For a rental it can stand in for the street, and for a fishing
// statement it can receive the vessel's name.
constexpr int kSlotFirstText = 0;

// The slip section and its slots.
constexpr int32_t kSectionSlips = 92;
constexpr int kSlotExchange = 2;       // Exchange.t (numbers)
// Numbers, texts and integers are separate arrays of the section, each with its own numbering, so
// index 4 is both a number here and a text on the next line.
constexpr int kSlotPartShare = 4;      // PartShare-% (numbers)
constexpr int kSlotNameT = 4;          // Name.t (texts)
constexpr int kSlotPinT = 7;           // PIN.t
constexpr int kSlotBusActivity = 8;    // Bus-Activity
constexpr int kSlotRecipId = 9;        // Recip-ID-Number
constexpr int kSlotTaxShelterT = 11;   // Tax-Shelter
constexpr int kSlotMemberCode = 12;    // Member-Code
constexpr int kSlotBusCode = 13;       // Bus-Code.t
constexpr int kSlotNaicsT = 15;        // NAICS.t
constexpr int kSlotSlipKind = 17;      // T-Slip
constexpr uint16_t kVarGrossIncome = 13185;  // Gross-Income
constexpr uint16_t kVarNetIncomeT = 12488;   // Net-Income.t
constexpr int32_t kSlipKindPartnership = 4;
constexpr int32_t kSlipKindPartnershipOther = 13;
constexpr int32_t kCompanionNeverCounted = 16;
constexpr int32_t kCompanionLeftForMember1 = 1;
constexpr int32_t kBusActivityFarming = 17;

// Statement types read by number.
constexpr int32_t kTypeFishing = 4;
constexpr int32_t kTypeRental = 7;

// Widths of the texts of the group.
constexpr uint32_t kNameWidth = 30;
constexpr uint32_t kCityWidth = 30;
constexpr uint32_t kAddressLineWidth = 30;
constexpr uint32_t kQuebecStreetWidth = 31;
constexpr uint32_t kApartmentWidth = 5;
constexpr uint32_t kFederalPinLength = 9;
constexpr uint32_t kFederalShelterLength = 8;
constexpr uint32_t kSlipRecipientWidth = 15;
constexpr uint32_t kContactCityWidth = 28;
constexpr int kMaxPartners = 5;

// Shares: a whole share, the share below which a partnership is written,
// and the rounding of the four-digit share texts.
constexpr double kWholeShare = 0.999999;
// Lower than kWholeShare on purpose of the comparisons below: a share of 0.99995 is not whole, yet
// WriteStatementX12 does not write it as a partial share either, except for a Quebec rental.
constexpr double kPartShare = 0.9999;
constexpr double kNoSecondShare = 0.0001;
constexpr double kNoSlipShare = 0.000000001;
// Half of the last digit kept, so that truncation rounds: 0.66667 becomes 0.66672, times 10000 is
// 6667.2, giving "6667".
constexpr double kShareRounding = 0.00005;
constexpr double kShareScale = 10000.0;

// Stands in for an empty name, both for the statement and for a partner's first name, so that the
// name element is not empty.
constexpr char kDel[] = "\x7F";
constexpr char kNoSin[] = "000000000";
constexpr char kNameExtra[] = "/&";
constexpr char kQuebecNameExtra[] = ",-'./&";

// ---- The document ----

// The text of the first item of code in the document's current section;
// empty when none.
std::string ItemText(cClientDocBase* doc, uint16_t code) {
  // The search restarts at the top of the section, so the order in which codes are read does not
  // matter. It does move the document's current item, which ends the use of an item found earlier.
  if (!doc->FindField(code, kFindRestart | kFindInSection)) return std::string();
  const FieldValue* f = doc->CurrentItem();
  return f->value ? std::string(f->value, f->valueTextLength) : std::string();
}

// The value of the first item of code, or 0; found tells whether there is one.
int32_t ItemInteger(cClientDocBase* doc, uint16_t code, bool* found = nullptr) {
  // A result of 0 can mean an entry of 0 or no entry; callers that must tell the two apart, such
  // as those for ownership and NAICS, pass found.
  const bool any = doc->FindField(code, kFindRestart | kFindInSection);
  if (found) *found = any;
  return any ? doc->CurrentItem()->integer : 0;
}

// The texts of the sub-record (the group that follows the entry found last)
// by code; the search goes on after the entry.
class SubRecord {
 public:
  // Must be created right after the entry is found, before another search: the position kept here
  // is that of the last item found.
  explicit SubRecord(cClientDocBase* doc) : doc_(doc), at_(doc->LastItemPosition()), present_(doc->IsGroupStart()) {}
  ~SubRecord() {
    // Puts the document back on the entry, so that a caller's kFindNext loop goes on with the
    // following entry instead of from somewhere inside the group. Without a group, no search was
    // made through this object and there is nothing to restore.
    if (present_) doc_->Seek(at_);
  }
  // A copy would seek back a second time when destroyed, perhaps after the document had moved on.
  SubRecord(const SubRecord&) = delete;
  SubRecord& operator=(const SubRecord&) = delete;

  std::string Text(uint16_t code) {
    // Each lookup restarts within the group, so codes may be read in an order other than the
    // stored one.
    if (!present_ || !doc_->FindField(code, kFindRestart | kFindInGroup)) return std::string();
    const FieldValue* f = doc_->CurrentItem();
    return f->value ? std::string(f->value, f->valueTextLength) : std::string();
  }
  // The value of the first item of code in the group, or 0.
  int32_t Integer(uint16_t code) {
    return present_ && doc_->FindField(code, kFindRestart | kFindInGroup) ? doc_->CurrentItem()->integer : 0;
  }
  // Calls each(value) for every item of code in the group.
  template <typename F>
  void EachInteger(uint16_t code, F each) {
    if (!present_) return;
    // The first pass restarts at the head of the group and later passes continue from the last
    // hit; restarting each time would find the same item forever.
    for (int32_t mode = kFindRestart | kFindInGroup; doc_->FindField(code, mode); mode = kFindNext | kFindInGroup)
      each(doc_->CurrentItem()->integer);
  }

 private:
  cClientDocBase* doc_;
  uint32_t at_;
  bool present_;
};

// ---- Texts ----

std::string Cut(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

std::string IdText(int slot) {
  // Both a missing table and a null slot give an empty text, so callers can test with empty()
  // alone.
  const char* t = CurIdTexts ? CurIdTexts[slot] : nullptr;
  return t ? t : "";
}

uint32_t IdValue(int slot) { return CurIdNumbers ? CurIdNumbers[slot] : 0; }

// The decimal digits of value, with "-" before them when negative; the
// digits padded with zeros to at least least, and the whole text (sign
// included) to at least width: "%.*ld" of least, or "%0*ld" of width.
// Written by hand: a formatted print costs many times these few digits.
std::string PaddedDecimal(int64_t value, int least, int width) {
  char digits[24];
  int count = 0;
  // Negating as unsigned keeps the smallest int64_t valid, whose absolute value does not fit in
  // int64_t.
  uint64_t rest = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // The body runs at least once, so 0 gives the digit "0". Digits come out lowest first and are
  // appended in reverse at the end.
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  const int sign = value < 0 ? 1 : 0;
  // The larger of the two paddings wins. For value -42, least 0 and width 6: count is 2 and sign
  // is 1, so max(-2, 3, 0) gives three zeros and the text "-00042".
  const int zeros = std::max({least - count, width - sign - count, 0});
  std::string text;
  text.reserve(static_cast<size_t>(sign + zeros + count));
  if (sign) text.push_back('-');
  text.append(static_cast<size_t>(zeros), '0');
  while (count > 0) text.push_back(digits[--count]);
  return text;
}

// "%.04ld" of a share times 10000 (after adding rounding), truncated.
std::string ShareDigits(double share, double rounding) {
  // The cast cuts the fraction off, so rounding decides the last digit: 0.66667 gives "6667" with
  // kShareRounding and "6666" with 0. A small share keeps its leading zeros: 0.05 gives "0500".
  return PaddedDecimal(static_cast<long>((share + rounding) * kShareScale), 4, 0);
}

double ClampShare(double share) { return std::min(std::max(share, 0.0), 1.0); }

// The postal code without its middle character: characters 1-3 and 5-7.
std::string PostCodeWithoutMiddle(const std::string& code) {
  if (code.empty()) return code;
  // "H2X 1Y4" becomes "H2X1Y4". A text of four characters or fewer gives at most its first three,
  // and the size test keeps substr from being called beyond the end.
  return code.substr(0, 3) + (code.size() > 4 ? code.substr(4, 3) : std::string());
}

// The nine digits of a valid social insurance number, else zeros.
std::string SinOrZeros(const std::string& text) {
  char digits[kSinDigitsSize];
  // An invalid number is replaced by zeros rather than left out, so the partner's segment is still
  // written with a nine-character value.
  return CheckSin(text.c_str(), digits, sizeof digits) ? std::string(digits) : std::string(kNoSin);
}

// Text with the special characters blanked (extra added, digits kept or
// blanked).
std::string Blanked(std::string text, const char* extra, int keepDigits) {
  // Works in place on the by-value copy, so the caller's text is untouched and the string's size
  // stays the same.
  BlankSpecialChars(text.data(), extra, keepDigits);
  return text;
}

std::string WithoutLeadingBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// The federal address characters: blank, apostrophe, hyphen, period, the
// digits and letters, and the accented letters of the record fields.
bool InFederalAddressSet(unsigned char c) {
  if (c == ' ' || c == '\'' || c == '-' || c == '.') return true;
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  if (c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F) return true;
  return (c >= 0xC0 && c <= 0xF7) || (c >= 0xFA && c <= 0xFE);
}

// The Quebec address characters (those of the bar-code statement records):
// 33 to 126 except "*", "^" and the grave accent, 0xA1 to 0xFF except 0xA8,
// 0xAA, 0xAC, 0xAD, 0xB4, 0xB7 and 0xB8.
bool InQuebecAddressSet(unsigned char c) {
  // A blank itself is outside this set, which is harmless with Filtered: it is replaced by a
  // blank.
  if (c >= 33 && c <= 126) return c != '*' && c != '^' && c != '`';
  if (c >= 0xA1) return c != 0xA8 && c != 0xAA && c != 0xAC && c != 0xAD && c != 0xB4 && c != 0xB7 && c != 0xB8;
  return false;
}

// Each character outside the set becomes a blank.
template <typename Set>
std::string Filtered(std::string text, Set inSet) {
  for (char& c : text)
    if (!inSet(static_cast<unsigned char>(c))) c = ' ';
  return text;
}

// The first line of text flowed into lines of width characters.
std::string FirstLine(const std::string& text, uint32_t width) {
  cTextLines lines(width, 1);
  lines.Append(text.c_str(), 0, ' ');
  lines.TrimEnd();
  return lines.FirstLine();
}

// text right-aligned in width characters with fill; a longer text is cut to
// width.
std::string RightAligned(const std::string& text, uint32_t width, char fill) {
  cTextLines lines(width, 1);
  lines.Append(text.c_str(), width, fill);
  return lines.FirstLine();
}

// ---- Segments ----

void Tia(const char* code, const char* value) { WriteX12Segment(kSegTIA, code, "", value, nullptr); }

// TIA with four empty elements before the value.
void TiaFifth(const char* code, const char* value) {
  WriteX12Segment(kSegTIA, code, "", "", "", "", value, nullptr);
}

// Builds the indexed codes of the partners: "NA" and 1 give "NA1".
std::string Numbered(const char* code, int i) { return std::string(code) + std::to_string(i); }

// ---- The statement ----

// The values of the statement that the segments read.
struct StatementValues {
  int32_t type = 0;
  bool quebec = false;
  std::string periodStart, periodEnd;
  std::string area1, area2;
  // Federal: empty unless the entry has exactly nine characters. Quebec: the Bus-PINQ text, or the
  // Bus-PIN text when that is empty.
  std::string pin;
  std::string shelter;
  // Kept as entered, whatever their length, because the ownership decision asks whether there is a
  // PIN at all, even one that is too short or long for the federal REF M8.
  std::string rawBusPin, rawBusPinQ;
  std::string gstNumber;  // the number of REF GT
  std::string street, apartment, city, postCode;
  uint32_t province = 0;
  std::string name;
  // Tells an ownership entry of 0 from no entry; without an entry, ownership is inferred from the
  // share and the PINs.
  bool ownershipEntry = false;
  int32_t ownership = 0;
  bool firstYear = false, lastYear = false;
  std::string naics;
};

// The farm area texts; a Quebec statement leaves an area of 0 out.
void ReadFarmAreas(cClientDocBase* doc, StatementValues& v) {
  // Needs v.quebec to be set already. A federal area of 0 becomes "0" and is written, while an
  // empty Quebec text is skipped by the writer.
  int64_t areas[2];
  ReadStatementFarmAreas(doc, areas);
  std::string* texts[2] = {&v.area1, &v.area2};
  for (int i = 0; i < 2; ++i)
    *texts[i] = v.quebec && areas[i] == 0 ? std::string() : std::to_string(areas[i]);
}

void ReadAddress(cClientDocBase* doc, StatementValues& v) {
  v.street = ItemText(doc, kVarStreetBus);
  v.apartment = ItemText(doc, kVarApartmentBus);
  v.city = ItemText(doc, kVarCityBus);
  v.postCode = ItemText(doc, kVarPostCodeBus);
  v.province = static_cast<uint32_t>(ItemInteger(doc, kVarProvinceBus));
  // The person's own address replaces the statement's only when all five parts are missing. One
  // part present, even just the province, keeps the others as they are, so that two addresses are
  // not mixed.
  if (v.street.empty() && v.apartment.empty() && v.city.empty() && v.postCode.empty() && v.province == 0) {
    v.street = IdText(kIdTextStreet);
    v.apartment = IdText(kIdTextApartment);
    v.city = IdText(kIdTextCity);
    v.postCode = IdText(kIdTextPostCode);
  }
  // Applies in both cases: after the replacement above, and for a statement address that lacks
  // only its province.
  if (v.province == 0) v.province = IdValue(kIdValueProvince);
  // A rental statement of the interchange channels without a street takes
  // its first text (the property) as the street.
  const char** texts = doc->SectionTexts();
  // Tested after the fallback, so the property text is used only when the chosen address has a
  // city but still no street. v.type must have been read before.
  if ((FilingChannel == 3 || FilingChannel == 5) && v.type == kTypeRental && v.street.empty() && !v.city.empty() &&
      texts && texts[kSlotFirstText])
    v.street = texts[kSlotFirstText];
  // Trimming comes last, so that a city and postal code taken from the person get the same
  // treatment as the statement's own.
  v.city = Cut(v.city, kCityWidth);
  v.postCode = PostCodeWithoutMiddle(v.postCode);
}

// Expects doc on the statement's section. The order matters: quebec and type come first because
// the farm areas, numbers, address and name depend on them, and the period end comes before the
// start that may be derived from it.
StatementValues ReadStatement(cClientDocBase* doc) {
  StatementValues v;
  v.quebec = ReturnJurisdiction == 1;
  const int32_t* integers = doc->SectionIntegers();
  v.type = integers ? integers[kSlotBusiness] : 0;

  v.periodEnd = ItemText(doc, kVarYearEnd);
  if (v.periodEnd.empty()) v.periodEnd = "31/12/" + std::to_string(TaxYear);
  v.periodStart = ItemText(doc, kVarYearOpen);
  if (v.periodStart.empty()) {
    char start[16] = "";
    // A missing start is derived from the end, which by now has a value of its own or 31 December
    // of the tax year.
    OneYearBefore(v.periodEnd.c_str(), start, sizeof start);
    v.periodStart = start;
  }
  ReadFarmAreas(doc, v);

  v.rawBusPin = ItemText(doc, kVarBusPin);
  v.rawBusPinQ = ItemText(doc, kVarBusPinQ);
  v.shelter = ItemText(doc, kVarTaxShelter);
  // The jurisdiction selects which identification number is looked up. It then ranks second in
  // both cases: after the PST number for Quebec, where GST comes last, and after the GST number
  // for the federal return.
  const std::string number = ItemText(doc, v.quebec ? kVarQueIdentNumber : kVarBusNumber);
  const std::string gst = ItemText(doc, kVarGstNumber);
  if (v.quebec) {
    v.pin = v.rawBusPinQ.empty() ? v.rawBusPin : v.rawBusPinQ;
    const std::string pst = ItemText(doc, kVarPstNumber);
    v.gstNumber = !pst.empty() ? pst : !number.empty() ? number : gst;
  } else {
    // A PIN of another length is dropped, not cut; the same goes for the shelter number, which
    // must have eight characters. Quebec keeps both at whatever length they have.
    v.pin = v.rawBusPin.size() == kFederalPinLength ? v.rawBusPin : std::string();
    if (v.shelter.size() != kFederalShelterLength) v.shelter.clear();
    v.gstNumber = !gst.empty() ? gst : number;
  }

  // A fishing statement of the interchange channels without a first text
  // gets the vessel's name there.
  const char** texts = doc->SectionTexts();
  // The search stands behind the cheaper tests because it moves the document's current item. The
  // section's slot receives the item's own text pointer, not a copy, and this is done before the
  // name line is requested from the hook.
  if ((FilingChannel == 3 || FilingChannel == 5) && v.type == kTypeFishing && texts &&
      (!texts[kSlotFirstText] || !texts[kSlotFirstText][0]) && doc->FindField(kVarFishBoat, kFindRestart | kFindInSection) &&
      doc->CurrentItem()->value)
    texts[kSlotFirstText] = doc->CurrentItem()->value;
  ReadAddress(doc, v);

  cTextLines name(kNameWidth, 1);
  CallHook(EfileFormHooks.statementNameLine, doc, v.type, name, kDel[0]);
  name.TrimEnd();
  v.name = name.FirstLine();
  // The person's display name is the fallback when the hook leaves the line empty or blank.
  if (v.name.empty()) v.name = CurrentRecord().displayNames[kDisplayNameFirstLast];

  v.ownership = ItemInteger(doc, kVarOwnership, &v.ownershipEntry);
  // All entries are visited because a statement can carry both values, 2 for the first year and 1
  // for the last.
  for (int32_t mode = kFindRestart | kFindInSection; doc->FindField(kVarFirstLast, mode);
       mode = kFindNext | kFindInSection) {
    const int32_t value = doc->CurrentItem()->integer;
    if (value == 2) v.firstYear = true;
    if (value == 1) v.lastYear = true;
  }
  bool naics = false;
  const int32_t code = ItemInteger(doc, kVarNaics, &naics);
  if (naics) {
    // An entry is padded to six digits, 1234 giving "001234", and an entry of 0 stays "000000".
    // The defaults below apply only when there is no entry.
    v.naics = PaddedDecimal(code, 0, 6);  // "%06d"
  } else {
    v.naics = v.type == kTypeRental ? "531111" : "000000";
  }
  return v;
}

// The first partners of the statement, at most five, as each form writes
// them.
void WriteQuebecPartners(cClientDocBase* doc, int32_t type, int64_t partnerIncome) {
  int i = 0;
  // The count is tested before the search, so at most five partners are written and a sixth is not
  // even looked up.
  for (int32_t mode = kFindRestart | kFindInSection; i < kMaxPartners && doc->FindField(kVarBusPartner, mode);
       mode = kFindNext | kFindInSection) {
    ++i;
    // Read before the SubRecord exists: its searches change the document's current item.
    const double share = ClampShare(doc->CurrentItem()->number);
    std::string sin;
    {
      // The inner block ends the SubRecord here, which returns the document to the partner entry
      // before the loop searches for the next one.
      SubRecord sub(doc);
      sin = SinOrZeros(sub.Text(kVarSinM));
    }
    Tia(Numbered("NA", i).c_str(), sin.c_str());
    WriteX12Segment(kSegTIA, Numbered("QP", i).c_str(), FormatRate(share, 6), nullptr);
    const int64_t amount = ApplyRate(partnerIncome, share);
    // The partner's part of the income is left out for a rental and when it comes to 0; the
    // identification and the share above are written regardless.
    if (type != kTypeRental && amount != 0) {
      cTiaPrefix none(0);
      WriteTiaNumber(Numbered("PA", i).c_str(), amount, "");
    }
  }
}

void WriteFederalPartners(cClientDocBase* doc) {
  int i = 0;
  for (int32_t mode = kFindRestart | kFindInSection; i < kMaxPartners && doc->FindField(kVarBusPartner, mode);
       mode = kFindNext | kFindInSection) {
    ++i;
    const FieldValue* f = doc->CurrentItem();
    const double share = ClampShare(f->number);
    // Copied now, as the searches in the sub-record below make another item current and f may then
    // no longer describe this partner.
    const std::string name(f->companion ? f->companion : "", f->companion ? f->companionLength : 0);
    std::string firstName, sin;
    {
      SubRecord sub(doc);
      firstName = sub.Text(kVarFirstName);
      sin = SinOrZeros(sub.Text(kVarSinM));
    }
    if (firstName.empty()) firstName = kDel;
    // A share of exactly 1.0 has no fraction and keeps the six zeros; other shares are turned into
    // six fraction digits.
    char digits[8] = "000000";
    if (share != 1.0) FractionDigits(share, digits, 6);
    // Opens the partner's own group, "P1" to "P5"; the name, number and share that follow belong
    // to it, so this must come first.
    WriteX12Segment(kSegFGS, Numbered("P", i).c_str(), nullptr);
    WriteX12Segment(kSegN1, "2K", "", "34", sin.c_str(), nullptr);
    WriteX12Segment(kSegIN2, "02", Blanked(firstName, kNameExtra, 1).c_str(), nullptr);
    WriteX12Segment(kSegIN2, "05", Blanked(name, kNameExtra, 1).c_str(), nullptr);
    TiaFifth("POP", digits);
  }
}

// The contact and program data of the farm programs.
void WriteProgramData(cClientDocBase* doc, const std::string& ownershipCode) {
  std::string contactName, firstName, street, city, province, postCode, phone, fax;
  if (doc->FindField(kVarContactName, kFindRestart | kFindInSection)) {
    // The contact's name is taken from the entry itself, before the SubRecord moves on to the
    // other details in its group.
    const FieldValue* f = doc->CurrentItem();
    contactName = Cut(f->value ? std::string(f->value, f->valueTextLength) : std::string(), kNameWidth);
    SubRecord sub(doc);
    firstName = Cut(sub.Text(kVarFirstName), kNameWidth);
    street = Cut(sub.Text(kVarStreetM), kAddressLineWidth);
    city = Cut(sub.Text(kVarCityM), kContactCityWidth);
    province = ProvinceAbbrev(static_cast<uint32_t>(sub.Integer(kVarProvinceM)));
    const std::string code = sub.Text(kVarPostCodeM);
    // A contact without a postal code gets six blanks, so the N4 element keeps its width.
    postCode = code.empty() ? std::string(6, ' ') : PostCodeWithoutMiddle(code);
    phone = sub.Text(kVarPhoneNum);
    fax = sub.Text(kVarFaxNum);
  }
  if (firstName.empty()) firstName = "CAIS";

  WriteX12Segment(kSegFGS, "CA", nullptr);
  // Only a value of 2 writes the contact's details, closed by CNC "1". Otherwise they stay
  // unwritten, even though they were read, and CNC is "2".
  if (ItemInteger(doc, kVarNewContact) == 2) {
    WriteX12Segment(kSegN1, "N2", "CI", nullptr);
    WriteX12Segment(kSegIN2, "02", Blanked(firstName, kNameExtra, 0).c_str(), nullptr);
    if (!contactName.empty()) WriteX12Segment(kSegIN2, "05", Blanked(contactName, kNameExtra, 0).c_str(), nullptr);
    if (!street.empty()) WriteX12Segment(kSegN3, street.c_str(), nullptr);
    // Province and postal code travel in the city's segment, so a contact without a city sends
    // neither.
    if (!city.empty()) WriteX12Segment(kSegN4, city.c_str(), province.c_str(), postCode.c_str(), nullptr);
    // The pairs hold references to phone and fax, which outlive the loop. A number that cannot be
    // split into area and digits is skipped without affecting the other one.
    for (const auto& [code, number] : {std::pair<const char*, const std::string&>{"PHO", phone}, {"FAX", fax}}) {
      char area[kPhoneAreaSize], digits[kPhoneNumberSize];
      if (SplitPhoneNumber(number.c_str(), area, sizeof area, digits, sizeof digits, nullptr, 0) == 1)
        Tia(code, (std::string(area) + digits).c_str());
    }
    Tia("CNC", "1");
  } else {
    Tia("CNC", "2");
  }
  Tia("BCT", ownershipCode.c_str());

  // Looked up before the Business-Id search below, because SubRecord relies on that entry being
  // the last one found. The person's province of residence is used when the statement names none.
  std::string farmstead = ProvinceAbbrev(static_cast<uint32_t>(ItemInteger(doc, kVarFarmstead)));
  if (farmstead.empty()) farmstead = ProvinceAbbrev(IdValue(kIdValueProvResidence));
  // Without this entry the group ends after BCT: PIN, years, the three flags and the farmstead
  // province are all left out.
  if (!doc->FindField(kVarBusinessId, kFindRestart | kFindInSection)) return;
  SubRecord sub(doc);
  std::string pin = sub.Text(kVarCaisPin);
  if (pin.empty()) pin = "00000000";
  const std::string opening = sub.Text(kVarFarmOpening);
  // Counts both the opening year and the tax year: opened in 2014 with tax year 2023 gives 10, and
  // opened in the tax year itself gives 1, written "01". Results outside 1 to 99 are not written.
  const int32_t years = TaxYear - ParseDateText(opening.c_str())->year + 1;
  bool land = false, tenant = false, fee = false;
  sub.EachInteger(kVarFarmOperation, [&](int32_t value) {
    if (value == 7) land = true;
    if (value == 8) tenant = true;
    if (value == 9) fee = true;
  });

  Tia("PIN", pin.c_str());
  if (years >= 1 && years <= 99) {
    char text[8];
    std::snprintf(text, sizeof text, "%02" PRId32, years);
    Tia("YRF", text);
  }
  Tia("FEE", fee ? "1" : "0");
  Tia("LAN", land ? "1" : "0");
  Tia("TEN", tenant ? "1" : "0");
  Tia("PMF", farmstead.c_str());
}

}  // namespace

// The rows are positional and must follow the field order of StatementX12Codes. An unlisted type
// gets the codes of type 1. A null entry means that the code is not written, so it has to be
// tested before use.
StatementX12Codes StatementCodesByType(int32_t type) {
  switch (type) {
    case 1: return {"2", "1", "2", "FXB", nullptr, false, false};
    case 2: return {"3", "1", "3", "FXB", nullptr, false, false};
    case 3: return {"2", "1", "6", "FXB", nullptr, false, false};
    case 4: return {"4", "1", "4", "FX", nullptr, false, false};
    case 5: return {"5", "2", "5", "FX", "2", true, true};
    case 7: return {"1", "1", "1", "FXA", nullptr, false, false};
    case 8: return {"5", "1", "5", "FX", "1", true, true};
    case 17: return {"6", "2", "5", "FX", "2", false, true};
    case 18: return {"6", "1", "5", "FX", "1", false, true};
    case 23: return {"6", "2", "2", "FXB", nullptr, false, false};
    case 24: return {"6", "1", "2", "FXB", nullptr, false, false};
    default: return {"2", "1", "2", "FXB", nullptr, false, false};
  }
}

// Writes one statement in the order header, references, period, name, address, shares and type
// codes, partners, then the FGS that ends the group. The document must stand on the statement.
// Without a document or counter nothing is written and no number is used up.
void WriteStatementX12(cStatementSet* statements, uint32_t* counter, double share, const char* quebecReference,
                       double secondShare, int64_t partnerIncome, int32_t partnershipKind) {
  cClientDocBase* doc = statements && statements->context ? statements->context->document : nullptr;
  if (!doc || !counter) return;
  const StatementValues v = ReadStatement(doc);
  const StatementX12Codes codes = StatementCodesByType(v.type);
  const bool quebec = v.quebec;
  const bool rental = v.type == kTypeRental;

  // Share texts and the ownership codes.
  const bool whole = share > kWholeShare;
  const std::string shareDigits = quebec && whole ? "10000" : ShareDigits(share, kShareRounding);
  // Truncated without rounding, unlike the first share: 0.66667 gives "6666" here and "6667"
  // above.
  const std::string secondDigits = secondShare > kWholeShare ? "10000" : ShareDigits(secondShare, 0.0);
  const bool anyPin = !v.rawBusPin.empty() || !v.rawBusPinQ.empty();
  // An ownership entry decides together with a whole share. Without one, a whole share counts as
  // sole ownership only if no PIN was entered. The result becomes BCT "1" or "2" in the program
  // data.
  const bool soleOwner = v.ownershipEntry ? v.ownership == 1 && whole : whole && !anyPin;

  // Raised before use, so a counter starting at 0 numbers the first statement 1.
  ++*counter;
  EnvelopeStatementNumber = *counter;
  const std::string n = std::to_string(*counter);
  if (quebec) {
    WriteX12Segment(kSegTFS, "T3", codes.quebecForm, "55", n.c_str(), nullptr);
    WriteX12Segment(kSegFGS, "FF", nullptr);
  } else {
    WriteX12Segment(kSegTFS, "1Z", "SFD", "55", n.c_str(), nullptr);
    WriteX12Segment(kSegFGS, "X2", nullptr);
  }
  WriteX12Segment(kSegREF, "IJ", v.naics.c_str(), nullptr);
  if (!v.pin.empty()) WriteX12Segment(kSegREF, "M8", v.pin.c_str(), nullptr);
  if (!v.shelter.empty()) WriteX12Segment(kSegREF, "M9", v.shelter.c_str(), nullptr);
  if (!v.gstNumber.empty()) WriteX12Segment(kSegREF, "GT", v.gstNumber.c_str(), nullptr);
  if (quebec && quebecReference && quebecReference[0]) WriteX12Segment(kSegREF, "PG", "", quebecReference, nullptr);
  WriteDateSegment("193", v.periodStart.c_str());
  WriteDateSegment("194", v.periodEnd.c_str());

  std::string name = v.name;
  // Blanking comes before stripping, so a leading character that was blanked disappears too:
  // "/ABC" becomes " ABC" and then "ABC". A name with nothing left takes the placeholder below.
  if (quebec) name = WithoutLeadingBlanks(Blanked(name, kQuebecNameExtra, 1));
  if (name.empty()) name = kDel;
  WriteX12Segment(kSegN1, "DH", name.c_str(), nullptr);

  // A federal fishing statement writes no address at all. The federal form puts the postal code
  // into N3, while Quebec uses N3 for street and apartment and N4 for city, province and postal
  // code.
  if (!quebec && v.type != kTypeFishing) {
    std::string address = v.apartment;
    // The hyphen appears only between two present parts: apartment "4" and street "12 Main" give
    // "4-12 Main".
    if (!v.apartment.empty() && !v.street.empty()) address += "-";
    address += v.street;
    const std::string line = FirstLine(Filtered(address, InFederalAddressSet), kAddressLineWidth);
    WriteX12Segment(kSegN3, line.c_str(), v.postCode.c_str(), nullptr);
  } else if (quebec) {
    const std::string street = FirstLine(Filtered(v.street, InQuebecAddressSet), kQuebecStreetWidth);
    const std::string apartment = RightAligned(v.apartment, kApartmentWidth, '0');
    WriteX12Segment(kSegN3, street.c_str(), apartment.c_str(), nullptr);
    const std::string city = Filtered(v.city, InQuebecAddressSet);
    WriteX12Segment(kSegN4, city.c_str(), ProvinceAbbrev(v.province), v.postCode.c_str(), nullptr);
  }

  if (quebec) {
    // A Quebec rental states its share even when whole, as "10000"; other types do so only below
    // 0.9999. The federal PSB follows after BTC instead.
    if (rental || share < kPartShare) TiaFifth("PSB", shareDigits.c_str());
    if (v.type == 1 || v.type == 2 || v.type == 3 || rental) {
      // Kinds 2 and 4 give "3", kind 3 gives "2" and the rest "1". The next line overrides this
      // with "2" when there is no ownership entry but a PIN was entered.
      const char* code = partnershipKind == 2 || partnershipKind == 4 ? "3" : partnershipKind == 3 ? "2" : "1";
      if (!v.ownershipEntry && anyPin) code = "2";
      WriteX12Segment(kSegTIA, "TPL", code, nullptr);
    }
    WriteQuebecPartners(doc, v.type, partnerIncome);
  }
  Tia("BTC", quebec ? codes.quebecBtc : codes.federalBtc);
  if (!quebec && share < kPartShare) TiaFifth("PSB", shareDigits.c_str());

  if (quebec ? codes.quebecFarmAreas : codes.federalFarmAreas) {
    const std::string* areas[2] = {&v.area1, &v.area2};
    const char* areaCodes[2] = {"TAO", "TAF"};
    for (int i = 0; i < 2; ++i) {
      if (areas[i]->empty()) continue;
      if (quebec) {
        Tia(areaCodes[i], areas[i]->c_str());
      } else {
        // The federal form carries the area in a later element followed by the unit "AC", where
        // Quebec places the bare value.
        WriteX12Segment(kSegTIA, areaCodes[i], "", "", areas[i]->c_str(), "AC", nullptr);
      }
    }
  }

  if (quebec && rental) {
    // Searches from the top of the section again, so it is unaffected by the partner loop that has
    // just run; no entry counts as "0" units.
    const std::string units = std::to_string(ItemInteger(doc, kVarNumUnits));
    if (secondShare < kNoSecondShare) {
      Tia("LOG", units.c_str());
    } else {
      WriteX12Segment(kSegTIA, "LOG", "", units.c_str(), "", "", secondDigits.c_str(), nullptr);
    }
  }

  // The first-year code differs for a Quebec rental, while the last year is reported for rentals
  // only.
  if (v.firstYear) Tia(quebec && rental ? "FZB" : "FYB", "1");
  if (rental && v.lastYear) Tia("FXB", "1");

  if (!quebec) {
    Tia("ACM", codes.federalAcm);
    WriteFederalPartners(doc);
    if (v.type == 17 || v.type == 18 || v.type == 23 || v.type == 24) WriteProgramData(doc, soleOwner ? "1" : "2");
    WriteX12Segment(kSegFGS, "F2", nullptr);
  } else {
    if (codes.quebecAcm) Tia("ACM", codes.quebecAcm);
    WriteX12Segment(kSegFGS, codes.quebecForm, nullptr);
  }
}

// Codes 8 to 14 repeat the statement types of 1 to 7 with groupFlag set, as does an unknown code
// with type 1. Member code 2 is filed for every type, 1 and 4 only for farm and rental. Otherwise
// a flagged code is filed only for farm or rental: code 8 gives type 7 and is filed, code 9 gives
// type 1 and is not.
SlipStatementKind SlipStatementKindOf(int32_t busCode, int32_t busActivity, int32_t memberCode) {
  SlipStatementKind k{};
  const int32_t farming = busActivity == kBusActivityFarming ? 5 : 8;
  switch (busCode) {
    case 1: k.statementType = 7; break;
    case 2:
    case 3: k.statementType = 1; break;
    case 4: k.statementType = 2; break;
    case 5: k.statementType = 3; break;
    case 6: k.statementType = farming; break;
    case 7: k.statementType = 4; break;
    case 8: k.statementType = 7; k.groupFlag = true; break;
    case 9:
    case 10: k.statementType = 1; k.groupFlag = true; break;
    case 11: k.statementType = 2; k.groupFlag = true; break;
    case 12: k.statementType = 3; k.groupFlag = true; break;
    case 13: k.statementType = farming; k.groupFlag = true; break;
    case 14: k.statementType = 4; k.groupFlag = true; break;
    default: k.statementType = 1; k.groupFlag = true; break;
  }
  const bool farmOrRental = k.statementType == 5 || k.statementType == 7 || k.statementType == 8;
  switch (memberCode) {
    case 1:
    case 4:
      k.pinFlag = true;
      k.filed = farmOrRental;
      break;
    case 2:
      k.pinFlag = false;
      k.filed = true;
      break;
    default:
      k.pinFlag = k.groupFlag;
      k.filed = !k.groupFlag || farmOrRental;
      break;
  }
  return k;
}

namespace {

// The sum of the slip's entries of code, each times factor, without those
// whose companion code is 16 or (leaveOutOne) 1.
int64_t SlipIncome(uint16_t code, double factor, bool leaveOutOne) {
  // Walks the slip the section reader stands on, through the shared CurrentField. Each entry is
  // converted before it is added, and the skipped companions add nothing.
  int64_t total = 0;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, code, mode);
       mode = kFieldNext | kFieldInSection) {
    const int32_t companion = CurrentField.companionChoice;
    if (companion == kCompanionNeverCounted || (leaveOutOne && companion == kCompanionLeftForMember1)) continue;
    total += ApplyRate(CurrentField.amount, factor);
  }
  return total;
}

// The text of a slot of the slip, at most max characters, or empty when it
// has fewer than min.
std::string SlipText(int slot, size_t max, size_t min) {
  const char* t = SectionValues.texts[slot] ? SectionValues.texts[slot] : "";
  // strnlen stops at max, so a longer text is cut. With min equal to max, as for the PIN, nine or
  // more characters give the first nine and eight give an empty text.
  std::string text(t, strnlen(t, max));
  return text.size() < min ? std::string() : text;
}

}  // namespace

// Handles one slip per call: the first when next is 0, otherwise the following one. Returns 0 only
// when there is no such slip. A slip that is not written still returns 1, so a caller can go on,
// and leaves the counter unchanged.
int32_t WriteSlipStatementX12(int32_t jurisdiction, uint32_t* counter, int32_t next) {
  if (!GetSection(CurrentPerson, kSectionSlips, next ? kSectionNext : kSectionFirst)) return 0;
  const int32_t kind = SectionValues.integers[kSlotSlipKind];
  if (kind != kSlipKindPartnership && kind != kSlipKindPartnershipOther) return 1;
  const int32_t memberCode = SectionValues.integers[kSlotMemberCode];
  const SlipStatementKind k = SlipStatementKindOf(SectionValues.integers[kSlotBusCode],
                                                  SectionValues.integers[kSlotBusActivity], memberCode);
  if (!k.filed || jurisdiction != 0 || !counter) return 1;

  // The ends are snapped to exactly 1 or 0, so the bar-code record and the PSB segment work from
  // the same share.
  double share = SectionValues.numbers[kSlotPartShare];
  std::string shareText;
  if (share > kWholeShare) {
    share = 1.0;
    shareText = "10000";
  } else if (share < kNoSlipShare) {
    share = 0.0;
    shareText = "0000";
  } else {
    shareText = ShareDigits(share, kShareRounding);
  }
  std::string name = SlipText(kSlotNameT, kNameWidth, 0);
  if (name.empty()) name = "T5013";
  char naics[16];
  std::snprintf(naics, sizeof naics, "%06" PRId32, SectionValues.integers[kSlotNaicsT]);

  ++*counter;
  EnvelopeStatementNumber = *counter;
  const std::string n = std::to_string(*counter);
  const std::string pin = SlipText(kSlotPinT, kFederalPinLength, kFederalPinLength);
  const std::string shelter = SlipText(kSlotTaxShelterT, kFederalShelterLength, kFederalShelterLength);
  const std::string recipient = FirstLine(SlipText(kSlotRecipId, SIZE_MAX, 0), kSlipRecipientWidth);
  const StatementX12Codes codes = StatementCodesByType(k.statementType);

  WriteX12Segment(kSegTFS, "1Z", "SFD", "55", n.c_str(), nullptr);
  WriteX12Segment(kSegFGS, "X2", nullptr);
  if (!pin.empty()) WriteX12Segment(kSegREF, "M8", pin.c_str(), nullptr);
  if (!shelter.empty()) WriteX12Segment(kSegREF, "M9", shelter.c_str(), nullptr);
  if (!recipient.empty()) WriteX12Segment(kSegREF, "GT", recipient.c_str(), nullptr);
  WriteX12Segment(kSegREF, "IJ", naics, nullptr);

  const std::string year = std::to_string(TaxYear);
  const std::string periodStart = "01/01/" + year;
  const std::string periodEnd = "31/12/" + year;
  // The bar-code section record, from the person's document put back on
  // the slip the reader stands on.
  cFixedRecord* record = OpenFixedRecord;
  cClientDocBase* doc = CurrentRecord().pPersDBRec ? CurrentRecord().pPersDBRec->document : nullptr;
  const bool barcode = record && doc;
  if (barcode) {
    // The reader and the document keep separate positions; the record writer reads the slip
    // through the document, so it must be on the slip first.
    doc->Resync();
    record->WriteSlipStatementRecord(doc, k.statementType, k.pinFlag, periodStart.c_str(), periodEnd.c_str(), share);
  }
  WriteDateSegment("193", periodStart.c_str());
  WriteDateSegment("194", periodEnd.c_str());
  WriteX12Segment(kSegN1, "DH", name.c_str(), nullptr);
  Tia("BTC", codes.federalBtc);
  if (share < kWholeShare) TiaFifth("PSB", shareText.c_str());
  Tia("ACM", codes.federalAcm);
  WriteX12Segment(kSegFGS, "F2", nullptr);

  double factor = 1.0;
  // The count tells an entered rate from a missing one. An entered rate wins; without it, slip
  // kind 13 uses the person's conversion factor and kind 4 stays at 1.0.
  if (SectionValues.numberCounts[kSlotExchange] != 0) {
    factor = SectionValues.numbers[kSlotExchange];
  } else if (kind == kSlipKindPartnershipOther) {
    factor = CurrentRecord().UsConversionFactor;
  }
  // For member code 1, entries with companion 1 are left out as well as those with 16, in both
  // sums.
  int64_t gross = SlipIncome(kVarGrossIncome, factor, memberCode == 1);
  int64_t net = SlipIncome(kVarNetIncomeT, factor, memberCode == 1);
  // Each amount is reported as at least one dollar: a gross under a dollar
  // and a net whose whole-dollar part is 0 become 100 cents.
  if (gross / 100 <= 0) gross = 100;
  // Amounts are in cents and the division drops toward 0: a net of 50 or -50 becomes 100, while a
  // loss of -500 stays. A gross of -500, by contrast, is raised to 100 above.
  if (net / 100 == 0) net = 100;
  // Farm types 5 and 8 report the gross under a different field than the rest. Only the net below
  // carries the flag that permits a negative amount.
  PutAmount(k.statementType == 5 || k.statementType == 8 ? 9659 : 8299, gross);
  PutAmountFlags(9946, net, kFlagNegativeAllowed);

  // Closed after the amounts, so that items put meanwhile fall inside this record. The pointer is
  // compared before use because the open record may have been released or replaced since it was
  // fetched.
  if (barcode && OpenFixedRecord == record) record->EndRecord();
  return 1;
}
