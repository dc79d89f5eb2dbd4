// Declarations of conditions of employment: each section-94 record is one
// employer's declaration.  The record is read whole (texts, the employer's
// address groups, and every condition with the details of its group), then
// written as the federal T2200 or the Quebec TP-64.3.
#include "specialforms/employconditions.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/fieldreader.h"
#include "common/settings.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "statements/employment/emplexpenses.h"

namespace {

// Section and variable codes as GetSection and GetField take them. The printed field numbers and
// the TIA row codes further down are separate numberings and share nothing with these.
constexpr int32_t kSectionConditions = 94;
constexpr int32_t kSectionEmployment = 141;

// Section 94.
constexpr uint16_t kVarT2200 = 13272;          // the employer's name on the form
constexpr uint16_t kVarEmployDate = 13275;     // date with a code (list 162)
constexpr uint16_t kVarPosition = 13292;
constexpr uint16_t kVarOfficer = 13293;        // the signer
constexpr uint16_t kVarEmployId = 13423;       // list 174; opens a group 105 (the employer's address)
constexpr uint16_t kVarEmployTitle = 13935;
constexpr uint16_t kVarEmployDuties = 13936;
constexpr uint16_t kVarFedConditions = 14625;  // list 351; opens a group 189
constexpr uint16_t kVarQueConditions = 14626;  // list 353; opens a group 190
// Group 105.
constexpr uint16_t kVarStreet = 11029;
constexpr uint16_t kVarCity = 11030;
constexpr uint16_t kVarProvince = 11031;
constexpr uint16_t kVarPostCode = 11032;
constexpr uint16_t kVarPhone = 13664;
constexpr uint16_t kVarQstId = 14415;
// Group 189 (federal condition details).
constexpr uint16_t kVarTravelArea = 14627;
constexpr uint16_t kVarAmountT2200 = 14628;    // amount, code of list 352
constexpr uint16_t kVarExpensesType = 14629;
constexpr uint16_t kVarAmountText = 14630;     // amount and text
constexpr uint16_t kVarLicensed = 14631;
constexpr uint16_t kVarTools = 14632;
constexpr uint16_t kVarCompanyVehicle = 14722;
constexpr uint16_t kVarExpensesTypeI = 14723;  // -i, -ii, -iii follow
constexpr uint16_t kVarBusDevAccount = 14726;
constexpr uint16_t kVarCommissionInc = 14727;
constexpr uint16_t kVarEmployeeAway = 14728;
constexpr uint16_t kVarPowerSaw = 14729;
constexpr uint16_t kVarAmountType = 14730;     // amount and text
constexpr uint16_t kVarBreakEmploy = 14731;
// Group 190 (Quebec condition details).
constexpr uint16_t kVarDistance = 14633;
constexpr uint16_t kVarMotorVehicle = 14634;   // amounts, codes 12 to 14
constexpr uint16_t kVarTravelExpense = 14635;
constexpr uint16_t kVarOther = 14636;
constexpr uint16_t kVarOtherSpecify = 14637;
constexpr uint16_t kVarPercentage = 14638;     // rates, codes 17 and 18
constexpr uint16_t kVarRegion = 14639;
constexpr uint16_t kVarTerritory = 14640;
constexpr uint16_t kVarHomeOffice = 14641;     // answers 19 and 20
constexpr uint16_t kVarTravelAreaQ = 14642;
constexpr uint16_t kVarAmountTp = 14643;       // amounts, codes 9 to 11, 15, 16
constexpr uint16_t kVarExpensesTypeQ = 14644;
constexpr uint16_t kVarAmountTextQ = 14645;    // amount and text
// Section 141.
constexpr uint16_t kVarEmploymentExp = 14187;
constexpr uint16_t kVarEmplDuties = 14190;
constexpr uint16_t kVarVehicleExp = 14195;

constexpr int32_t kDateStart = 1;
constexpr int32_t kDateEnd = 2;
// Size of both mark tables, and the number of bits used in the uint32_t masks that index them, so
// it cannot go beyond 32 while the masks keep that type.
constexpr int kConditionBits = 20;
constexpr size_t kTitleLineWidth = 120;
constexpr size_t kPhoneWidth = 14;
constexpr uint32_t kTiaTextWidth = 70;
// 0.125 becomes 1250, that is 12.50 %.
constexpr double kRateScale = 10000.0;  // a fraction as hundredths of a percent
constexpr double kRateCeiling = 100.0;  // 10,000 %

// The employer's address group of one Employ-ID value.
struct Address {
  std::string street, city, postCode, phone, qstId;
  // 0 means not given; the address writers then use an empty abbreviation and do not look one up.
  int32_t province = 0;
};

// The detail items of one condition's group: amounts by their code (the
// last value of a code counts), the amount of an amount-and-text item with
// its text, texts and answers by variable.
struct Details {
  // The key is the companion code, for Quebec raised by an offset of 100, 200 or 300 for three of
  // the variables, so that equal codes from different variables do not overwrite each other.
  std::map<int32_t, int64_t> amounts;
  std::map<int32_t, double> rates;
  std::map<uint16_t, std::string> texts;
  std::map<uint16_t, int32_t> answers;
  // The text belonging to such an amount is stored in texts under the same variable.
  std::map<uint16_t, int64_t> pairAmounts;
  // A list, because one condition can carry several answers; the form looks for 19 and 20 in it.
  std::vector<int32_t> homeOffice;
};

// One chosen condition. The details stay empty when the condition opens no group.
struct Condition {
  int32_t value = 0;
  Details details;
};

struct EmployerRecord {
  std::string t2200, officer, position, title, duties, startDate, endDate;
  // Kept in reading order with duplicates; the first entry decides which address the T2200 prints.
  std::vector<int32_t> employIds;
  std::map<int32_t, Address> addresses;  // by Employ-ID value, the first group of each
  std::vector<Condition> fed, que;
};

// The whole text of the item read last.
std::string ItemText() {
  // CurrentField is a shared global holding the item read last, so the text has to be copied out
  // here before the next GetField call. The pointer with its explicit length is preferred; the
  // text member is the fallback when the pointer is null.
  const FieldValue& f = CurrentField;
  return f.value ? std::string(f.value, f.valueTextLength) : std::string(f.text);
}

// The second half of an amount-and-text item. Like ItemText it depends on the last read, and it
// gives an empty string when the item has no companion.
std::string CompanionText() {
  const FieldValue& f = CurrentField;
  return f.companion ? std::string(f.companion, f.companionLength) : std::string();
}

// Each call restarts the search within the current section, so the fields can be asked for in
// whatever order suits the caller. A missing field gives an empty string.
std::string SectionText(int32_t person, uint16_t code) {
  return GetField(person, code, kFieldRestart | kFieldInSection) ? ItemText() : std::string();
}

// Works on the group marked last, so MarkGroup must have succeeded for the wanted item before this
// is called.
bool InGroup(int32_t person, uint16_t code) { return GetField(person, code, kFieldRestart | kFieldInGroup) != 0; }

// Call only right after a successful MarkGroup on an Employ-ID item. Parts that are missing keep
// their defaults: empty text, province 0.
Address ReadAddress(int32_t person) {
  Address a;
  if (InGroup(person, kVarStreet)) a.street = ItemText();
  if (InGroup(person, kVarCity)) a.city = ItemText();
  if (InGroup(person, kVarProvince)) a.province = CurrentField.integer;
  if (InGroup(person, kVarPostCode)) a.postCode = ItemText();
  if (InGroup(person, kVarPhone)) a.phone = ItemText();
  if (InGroup(person, kVarQstId)) a.qstId = ItemText();
  return a;
}

// Reads the detail items of the marked group.
Details ReadDetails(int32_t person, bool quebec) {
  Details d;
  // Walks the repeated items of one variable: the first read restarts, the later ones continue.
  // Assigning by key is what makes the last value of a code win. With offset 200, an item of code
  // 13 is stored under 213.
  const auto amountsOf = [&](uint16_t var, int32_t codeOffset) {
    for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, var, m); m = kFieldNext | kFieldInGroup)
      d.amounts[codeOffset + CurrentField.companionChoice] = CurrentField.amount;
  };
  const auto textOf = [&](uint16_t var) {
    if (InGroup(person, var)) d.texts[var] = ItemText();
  };
  const auto answerOf = [&](uint16_t var) {
    if (InGroup(person, var)) d.answers[var] = CurrentField.integer;
  };
  // Amount and companion text come from the same item, so both are taken before another read
  // replaces CurrentField. When the item is absent no entry is made, which lets the writers tell
  // absent from zero.
  const auto pairOf = [&](uint16_t var) {
    if (!InGroup(person, var)) return;
    d.pairAmounts[var] = CurrentField.amount;
    d.texts[var] = CompanionText();
  };
  // Federal groups end with their own return; the reads after this block are for Quebec groups
  // only.
  if (!quebec) {
    amountsOf(kVarAmountT2200, 0);
    for (uint16_t var : {kVarTravelArea, kVarExpensesType, kVarEmployeeAway, kVarBreakEmploy,
                         static_cast<uint16_t>(kVarExpensesTypeI), static_cast<uint16_t>(kVarExpensesTypeI + 1),
                         static_cast<uint16_t>(kVarExpensesTypeI + 2)})
      textOf(var);
    for (uint16_t var : {kVarLicensed, kVarTools, kVarCompanyVehicle, kVarBusDevAccount, kVarCommissionInc,
                         kVarPowerSaw})
      answerOf(var);
    pairOf(kVarAmountText);
    pairOf(kVarAmountType);
    return d;
  }
  // Quebec amounts by code; the three sums of condition 3 keep their
  // variable apart (code + 100 x the variable's place).
  amountsOf(kVarAmountTp, 0);
  // The offsets 100, 200 and 300 must match the offset column of kSums in WriteTp643Form, which
  // looks the amounts up again.
  amountsOf(kVarMotorVehicle, 100);
  amountsOf(kVarTravelExpense, 200);
  amountsOf(kVarOther, 300);
  for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, kVarPercentage, m); m = kFieldNext | kFieldInGroup)
    d.rates[CurrentField.companionChoice] = CurrentField.number;
  // Pushed to a list and not stored by variable, since a map entry would keep only one of the
  // answers.
  for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, kVarHomeOffice, m); m = kFieldNext | kFieldInGroup)
    d.homeOffice.push_back(CurrentField.integer);
  for (uint16_t var : {kVarDistance, kVarOtherSpecify, kVarRegion, kVarTerritory, kVarTravelAreaQ, kVarExpensesTypeQ})
    textOf(var);
  pairOf(kVarAmountTextQ);
  return d;
}

// Collects the repeated condition items of one variable in the order they were entered. A
// condition without a group is still kept, because its value alone is enough to set a mark.
std::vector<Condition> ReadConditions(int32_t person, uint16_t var, bool quebec) {
  std::vector<Condition> out;
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, var, m); m = kFieldNext | kFieldInSection) {
    Condition c;
    // Copied before ReadDetails runs, because the detail reads overwrite CurrentField.
    c.value = CurrentField.integer;
    // The group is marked while the reader still stands on the condition that opens it; marking
    // later would pick up the details of something else.
    if (MarkGroup(person)) c.details = ReadDetails(person, quebec);
    out.push_back(std::move(c));
  }
  return out;
}

// Reads the section-94 record the reader stands on.
EmployerRecord ReadEmployerRecord(int32_t person) {
  // Everything is copied into the record first, so the page writers need no further field reads
  // and do not depend on where the reader stands.
  EmployerRecord e;
  e.t2200 = SectionText(person, kVarT2200);
  e.officer = SectionText(person, kVarOfficer);
  e.position = SectionText(person, kVarPosition);
  e.title = SectionText(person, kVarEmployTitle);
  e.duties = SectionText(person, kVarEmployDuties);
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarEmployDate, m);
       m = kFieldNext | kFieldInSection) {
    // The companion code tells which date this is; codes other than 1 and 2 are dropped, and a
    // repeated code replaces the earlier date.
    const int32_t code = CurrentField.companionChoice;
    if (code == kDateStart) e.startDate = std::string(CurrentField.text);
    if (code == kDateEnd) e.endDate = std::string(CurrentField.text);
  }
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarEmployId, m);
       m = kFieldNext | kFieldInSection) {
    // Saved first, since reading the address group below overwrites CurrentField.
    const int32_t id = CurrentField.integer;
    e.employIds.push_back(id);
    // The first group found for an ID wins. An ID whose first item has no group makes no entry, so
    // a later item with the same ID can still supply the address.
    if (e.addresses.count(id) == 0 && MarkGroup(person)) e.addresses[id] = ReadAddress(person);
  }
  e.fed = ReadConditions(person, kVarFedConditions, false);
  e.que = ReadConditions(person, kVarQueConditions, true);
  return e;
}

// True when no Employ-ID falls outside the allowed set. A record with IDs 9 and 11 passes for {9,
// 11, 12} but fails for {9, 10, 12}. A record without IDs passes too.
bool EmployIdsWithin(const EmployerRecord& e, std::initializer_list<int32_t> allowed) {
  for (int32_t id : e.employIds) {
    bool ok = false;
    for (int32_t a : allowed) ok = ok || id == a;
    if (!ok) return false;
  }
  return true;
}

// The pointer leads into the record's own map, so it is valid only as long as the record lives.
// Null means that this ID has no address.
const Address* AddressOf(const EmployerRecord& e, int32_t id) {
  const auto it = e.addresses.find(id);
  return it == e.addresses.end() ? nullptr : &it->second;
}
// The first address group of the record, whatever its Employ-ID.
const Address* FirstAddress(const EmployerRecord& e) {
  // Only the first Employ-ID is looked up; if it has no address the result is null, and later IDs
  // are not tried.
  return e.employIds.empty() ? nullptr : AddressOf(e, e.employIds.front());
}

// Never returns null, because the result also goes to snprintf as a %s argument.
const char* IdText(const PersonRecord& p, int index) {
  const char* t = p.IdTexts[index];
  return t ? t : "";
}

// Turns a null abbreviation into an empty string, so callers can test the first character or pass
// it to %s.
const char* Abbrev(uint32_t province) {
  const char* a = ProvinceAbbrev(province);
  return a ? a : "";
}

// An empty text leaves the field unwritten.
void PutString(uint16_t field, const std::string& text) {
  if (!text.empty()) PutText(field, text.c_str());
}

// ---- T2200 ----

struct FedMark {
  // Page fields for the two states of one bit; exactly one of them is marked.
  uint16_t set, notSet;
};
// Indexed by the bits FederalConditions sets, not by condition value. Entries 0 to 9 go on page
// S96 and 10 to 19 on page SB5. In entries 10 to 13 the set field has the higher number: bit 10
// marks 901 when set and 900 when not.
constexpr FedMark kFedMarks[kConditionBits] = {
    {100, 101},   {200, 201},   {400, 401},   {406, 407},   {500, 501},   {600, 601},   {700, 701},
    {704, 705},   {706, 707},   {800, 801},   {901, 900},   {911, 910},   {921, 920},   {931, 930},
    {1000, 1001}, {1010, 1011}, {1100, 1101}, {1110, 1111}, {1200, 1201}, {1210, 1211},
};

// A missing answer counts as not matching, so the related sub-question is marked with its notSet
// field.
bool Answer(const Details& d, uint16_t var, int32_t value) {
  const auto it = d.answers.find(var);
  return it != d.answers.end() && it->second == value;
}

std::string Text(const Details& d, uint16_t var) {
  const auto it = d.texts.find(var);
  return it == d.texts.end() ? std::string() : it->second;
}

// Gives 0 both for a missing code and for a stored zero; where the difference matters, callers
// check the map with count first.
int64_t CodeAmount(const Details& d, int32_t code) {
  const auto it = d.amounts.find(code);
  return it == d.amounts.end() ? 0 : it->second;
}

// What the federal conditions give: the mark bits and the detail values.
struct FedForm {
  // Bit b refers to kFedMarks[b]. Several conditions also set a second bit for a yes answer among
  // their details.
  uint32_t bits = 0;
  std::map<uint16_t, std::string> texts;    // by field
  std::map<uint16_t, int64_t> amounts;      // by field
};

// Translates condition values into mark bits and field values without writing anything, so that
// the two pages can draw on one result. If a condition value occurs twice, the bits are merged and
// the later texts and amounts replace the earlier ones.
FedForm FederalConditions(const EmployerRecord& e) {
  FedForm f;
  const auto set = [&](int bit) { f.bits |= 1u << bit; };
  for (const Condition& c : e.fed) {
    const Details& d = c.details;
    switch (c.value) {
      case 1: set(0); break;
      case 2:
        set(1);
        f.texts[202] = Text(d, kVarTravelArea);
        break;
      case 3:
        // Condition 3 has no bit of its own; it shows only through its text, which the writer puts
        // next to the employment dates.
        f.texts[302] = Text(d, kVarBreakEmploy);
        break;
      case 4: {
        set(2);
        if (Answer(d, kVarCompanyVehicle, 1)) set(3);
        f.amounts[402] = CodeAmount(d, 1);
        f.amounts[403] = CodeAmount(d, 3);
        f.amounts[404] = CodeAmount(d, 4);
        // The amount of code 2 goes out as text, not through PutAmount. Amounts are in cents, so
        // 1250 becomes "12.50". The count check keeps the field empty when the code was not given
        // at all.
        if (d.amounts.count(2) != 0) {
          char text[32];
          std::snprintf(text, sizeof text, "%.2lf", static_cast<double>(CodeAmount(d, 2)) / 100.0);
          f.texts[405] = text;
        }
        break;
      }
      case 5:
        set(4);
        // Three parallel columns: i = 0 takes amount code 5 to field 502 and text 14723 to field
        // 505, and i = 2 takes code 7 to field 504 and text 14725 to field 507.
        for (int i = 0; i < 3; ++i) {
          f.amounts[static_cast<uint16_t>(502 + i)] = CodeAmount(d, 5 + i);
          f.texts[static_cast<uint16_t>(505 + i)] = Text(d, static_cast<uint16_t>(kVarExpensesTypeI + i));
        }
        break;
      case 6:
        set(5);
        f.texts[602] = Text(d, kVarExpensesType);
        break;
      case 7:
        set(6);
        if (Answer(d, kVarBusDevAccount, 1)) set(7);
        if (Answer(d, kVarCommissionInc, 1)) set(8);
        // at() would throw on a missing key, hence the count check; the text beside it falls back
        // to an empty string.
        if (d.pairAmounts.count(kVarAmountText)) f.amounts[702] = d.pairAmounts.at(kVarAmountText);
        f.texts[703] = Text(d, kVarAmountText);
        break;
      case 8:
        set(9);
        f.texts[802] = Text(d, kVarEmployeeAway);
        break;
      case 9: set(10); break;
      case 10:
        set(14);
        if (Answer(d, kVarLicensed, 1)) set(15);
        break;
      case 11:
        set(16);
        if (Answer(d, kVarTools, 1)) set(17);
        break;
      case 12:
        set(18);
        if (Answer(d, kVarPowerSaw, 1)) set(19);
        break;
      // Values 18 to 20 take bits 11 to 13, right after condition 9 on bit 10, while 10 to 12
      // start at bit 14. The bits follow the order of the mark table, not the order of the values.
      case 18: set(11); break;
      case 19: set(12); break;
      case 20:
        set(13);
        if (d.pairAmounts.count(kVarAmountType)) f.amounts[933] = d.pairAmounts.at(kVarAmountType);
        f.texts[932] = Text(d, kVarAmountType);
        break;
      default:
        break;  // 13 to 17 set nothing; values outside 1 to 20 are ignored
    }
  }
  return f;
}

// Both ends are included. A mark is put for each bit of the range either way, so a record with no
// matching condition still gets its notSet marks.
void PutFedMarks(uint32_t bits, int from, int to) {
  for (int b = from; b <= to; ++b) PutMark((bits >> b) & 1u ? kFedMarks[b].set : kFedMarks[b].notSet);
}

// The format must contain exactly one %s, which takes the name. Without a name no title is put; a
// title too long for the buffer is cut by snprintf.
void PutFormTitle(const char* format, const std::string& name) {
  if (name.empty()) return;
  char title[300];
  std::snprintf(title, sizeof title, format, name.c_str());
  PutText(65001, title);
}

// The employer's address from the parts given: street, ", " city, "("
// province ")", ", " postal code.
std::string EmployerAddressLine(const Address& a) {
  // Separators are added only between parts that exist, and the bracket follows the city without a
  // space: street S, city C, province ON and postal code P give "S, C(ON), P"; without the street
  // it is "C(ON), P".
  std::string line = a.street;
  if (!a.city.empty()) line += (line.empty() ? "" : ", ") + a.city;
  const char* province = a.province != 0 ? Abbrev(static_cast<uint32_t>(a.province)) : "";
  if (province[0] != 0) line += std::string("(") + province + ")";
  if (!a.postCode.empty()) line += (line.empty() ? "" : ", ") + a.postCode;
  return line;
}

// Prints one record as two pages with the same page number. BeginPage has to come before the
// fields of its page, so values worked out on the first page but needed on the second, such as the
// phone, are kept in locals.
void WriteT2200Record(const PersonRecord& p, const EmployerRecord& e, uint8_t number) {
  const FedForm f = FederalConditions(e);
  BeginPage("S96", number, 0);
  PutFormTitle("T2200 - %s", e.t2200);
  PutText(1, IdText(p, kIdTextLastName));
  PutText(2, IdText(p, kIdTextFirstName));
  PutText(3, IdText(p, kIdTextSin));
  PutSmallNumber(4, TaxYear);
  char home[400];
  std::snprintf(home, sizeof home, "%s, %s (%s) %s", IdText(p, kIdTextStreet), IdText(p, kIdTextCity),
                Abbrev(p.IdNumbers[kIdValueProvince]), IdText(p, kIdTextPostCode));
  PutText(10, home);
  std::string phone;
  // Without an Employ-ID the address, title and duties stay off the page, and the phone on the
  // second page remains empty.
  if (!e.employIds.empty()) {
    if (const Address* a = FirstAddress(e)) {
      PutString(20, EmployerAddressLine(*a));
      phone = a->phone.substr(0, kPhoneWidth);
    }
    std::string titleLine = e.title;
    // The comma appears only when both parts are there. The joined line is then cut to 120
    // characters, so long duties lose their end.
    if (!e.title.empty() && !e.duties.empty()) titleLine += ", ";
    titleLine += e.duties;
    PutString(30, titleLine.substr(0, kTitleLineWidth));
  }
  PutFedMarks(f.bits, 0, 9);
  // One list serves both maps, since a field number is filled as either a text or an amount.
  // Page-two fields 932 and 933 must stay out of it, because this page is still open.
  for (uint16_t field : {202, 402, 405, 403, 404, 502, 503, 504, 505, 506, 507, 602, 702, 703, 802}) {
    const auto t = f.texts.find(field);
    if (t != f.texts.end()) PutString(field, t->second);
    const auto a = f.amounts.find(field);
    if (a != f.amounts.end()) PutAmount(field, a->second);
  }
  PutString(300, e.startDate);
  PutString(301, e.endDate);
  if (f.texts.count(302)) PutString(302, f.texts.at(302));

  BeginPage("SB5", number, 0);
  PutFormTitle("T2200 - %s", e.t2200);
  PutFedMarks(f.bits, 10, 19);
  // Belongs to condition 20 and can be put only now that the second page has begun.
  if (f.texts.count(932)) PutString(932, f.texts.at(932));
  if (f.amounts.count(933)) PutAmount(933, f.amounts.at(933));
  PutString(1104, e.t2200);
  PutDateOrToday(1105);
  PutString(1102, phone);
  PutString(1103, e.officer);
}

// ---- TP-64.3 ----

struct QueMark {
  // Field 0 means there is no such box, and an empty row means that nothing is filed for the mark.
  uint16_t no, yes;
  const char* row;
};
// Indexed by the result of Tp643ConditionBit, so the two must change together. Entry 7 is a
// placeholder that keeps the later entries in place: condition 8 has two texts but no mark. The
// three R18 entries have a yes box only.
constexpr QueMark kQueMarks[kConditionBits] = {
    {2122, 2121, "R1"},  {2512, 2511, "R2"},  {2514, 2513, "R3"},  {2510, 2509, "R4"},   {2162, 2161, "R5"},
    {2602, 2601, "R6"},  {2272, 2271, "R7"},  {0, 0, ""},          {2282, 2281, "R9"},   {2292, 2291, "R10"},
    {2412, 2411, "R11"}, {2312, 2311, "R12"}, {2142, 2141, "R14"}, {2152, 2151, "R15"},  {2516, 2515, "R16"},
    {2518, 2517, "R17"}, {0, 2415, "R18A"},   {0, 2417, "R18B"},   {0, 2421, "R18C"},    {2420, 2419, "R19"},
};

// The field writers of TP-64.3: page fields when printing, TIA segments
// (the row code followed by the form number) when filing.
class QueOut {
 public:
  // The form number counts from 1 and becomes the end of each row code.
  QueOut(bool print, bool file, int form) : print_(print), file_(file), form_(form) {}

  // Row "R2A" on the second form gives "R2A2", which keeps the rows of several forms apart.
  std::string Code(const char* row) const { return std::string(row) + std::to_string(form_); }

  // The page shows yes or no, while the file carries only the yes marks, as the number 1.
  void Mark(bool set, const QueMark& m) const {
    if (print_) {
      const uint16_t field = set ? m.yes : m.no;
      if (field != 0) PutMark(field);
    }
    if (file_ && set && m.row[0] != 0) WriteTiaNumber(Code(m.row).c_str(), 1, nullptr);
  }
  // secondElement: the text in TIA02 rather than TIA03.
  void Text(uint16_t field, const char* row, const std::string& text, bool secondElement = false) const {
    // The page receives the whole text; only the filed copy is cut to 70 characters. Field 0 is
    // how callers ask for a text that is filed but not printed.
    if (print_ && field != 0) PutString(field, text);
    if (!file_ || text.empty() || row == nullptr || row[0] == 0) return;
    const std::string cut = text.substr(0, kTiaTextWidth);
    if (secondElement) {
      // This segment is written directly, so the prefix is put in front here; a null prefix counts
      // as empty.
      const std::string code = std::string(TiaCodePrefix ? TiaCodePrefix : "") + Code(row);
      WriteX12Segment(kSegTIA, code.c_str(), cut.c_str(), nullptr);
    } else {
      WriteTiaText(Code(row).c_str(), cut.c_str(), kTiaTextWidth);
    }
  }
  void Date(uint16_t field, const char* row, const std::string& date) const {
    // The date is printed as entered, whatever its form; the checks below concern filing only.
    if (print_) PutString(field, date);
    // dd-mm-yyyy as YYYYMMDD; any other text is not filed.
    if (!file_ || date.size() != 10 || date[2] != '-' || date[5] != '-') return;
    // Year from position 6, month from 3, day from 0. The loop after it checks that these eight
    // characters are digits, not that the date exists.
    const std::string ymd = date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
    for (char ch : ymd)
      if (ch < '0' || ch > '9') return;
    WriteTiaText(Code(row).c_str(), ymd.c_str(), static_cast<uint32_t>(ymd.size()));
  }
  void Amount(uint16_t field, const char* row, int64_t amount) const {
    // A zero amount leaves no trace in print or file, so callers may pass the result of CodeAmount
    // unchecked.
    if (amount == 0) return;
    if (print_) PutAmountAlways(field, amount);
    if (file_) WriteTiaNumber(Code(row).c_str(), amount, nullptr);
  }
  void Rate(uint16_t field, const char* row, double rate) const {
    // A rejected rate gives -1 and is dropped from both outputs. Unlike an amount, a rate of zero
    // is valid and is written.
    const int64_t value = Tp643RateValue(rate);
    if (value < 0) return;
    if (print_) PutString(field, Tp643RateText(rate));
    if (file_) WriteTiaNumber(Code(row).c_str(), value, nullptr);
  }
  bool print() const { return print_; }
  bool file() const { return file_; }
  int form() const { return form_; }

 private:
  bool print_, file_;
  int form_;
};

// No TP-64.3 at all for a person whose employment expenses include duties 9
// or 11 with Employment-Exp 6, or Employment-Exp 3 without a vehicle.
bool DutyRuleExcludes(int32_t person) {
  // The walk below moves the section reader to section 141, so the guard is set up before the
  // first GetSection.
  SectionCtxGuard guard;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionEmployment, mode); mode = kSectionNext) {
    // 0 stands for no Employment-Exp and matches neither excluded kind.
    int32_t kind = 0;
    if (GetField(person, kVarEmploymentExp, kFieldRestart | kFieldInSection)) kind = CurrentField.integer;
    const bool vehicle = GetField(person, kVarVehicleExp, kFieldRestart | kFieldInSection) != 0;
    bool duties = false;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarEmplDuties, m);
         m = kFieldNext | kFieldInSection)
      duties = duties || CurrentField.integer == 9 || CurrentField.integer == 11;
    // One matching section is enough. Duties 9 with kind 3 exclude the person if there is no
    // vehicle item, but not if there is one; with kind 6 the vehicle makes no difference.
    if (duties && (kind == 6 || (kind == 3 && !vehicle))) return true;
  }
  return false;
}

// The Quebec employment expenses and the apprentice's tools amount of
// question 18, as the employment expenses leave them.
struct QuebecExpenses {
  int64_t left = 0;
  int64_t tools = 0;
};

// Runs the employment expense calculation and picks up its results from the shared work area. The
// caller is in the middle of its own walk over section 94, which must go on from the same record
// afterwards.
QuebecExpenses RunEmploymentExpenses(const PersonRecord& p) {
  QuebecExpenses out;
  {
    // The inner braces end the guard's life before the document is resynchronized below.
    SectionCtxGuard guard;
    EmplExpenseWork& w = EmplWork();
    // Cleared first, so that a claim from an earlier run cannot be taken for a result of this one.
    w.finalClaim = 0;
    w.toolClaim = 0;
    EmplExpenses(0, 0, 0, nullptr);
    out.left = w.finalClaim;
    // The tool claim counts only for kind 6 with duties 8; otherwise tools stays 0 and row R18D is
    // not filed.
    if (w.kind == 6 && w.duties == 8) out.tools = w.toolClaim;
  }
  if (p.clientCtx && p.clientCtx->document) p.clientCtx->document->Resync();
  return out;
}

// Printing spreads the parts over four fields in a row from firstField, for example 8 to 11 or 20
// to 23. Filing joins them into a single text.
void WriteAddressParts(const QueOut& out, const Address& a, uint16_t firstField, const char* row) {
  const char* province = a.province != 0 ? Abbrev(static_cast<uint32_t>(a.province)) : "";
  if (out.print()) {
    PutString(firstField, a.street);
    PutString(static_cast<uint16_t>(firstField + 1), a.city);
    PutString(static_cast<uint16_t>(firstField + 2), province);
    PutString(static_cast<uint16_t>(firstField + 3), a.postCode);
  }
  if (out.file()) {
    std::string text;
    // Empty parts are skipped, and each part used is followed by a space, the last one included.
    // If nothing is given the text stays empty, and Text files nothing.
    for (const std::string& part : {a.street, a.city, std::string(province), a.postCode})
      if (!part.empty()) text += part + " ";
    out.Text(0, row, text);
  }
}

// Writes one form to the page, to the file or to both, through the same calls on out. Direct Put
// calls are not filtered by QueOut, so they need their own print check.
void WriteTp643Form(const PersonRecord& p, const EmployerRecord& e, const QueOut& out, const QuebecExpenses& x) {
  // Forms count from 1, page numbers from 0, hence n - 1 at both BeginPage calls.
  const int n = out.form();
  if (out.print()) {
    BeginPage("A96", static_cast<uint8_t>(n - 1), 0);
    PutFormTitle("TP64.3 p1 - %s", e.t2200);
    PutText(1, IdText(p, kIdTextLastName));
    PutText(2, IdText(p, kIdTextFirstName));
    PutText(3, IdText(p, kIdTextSin));
    PutText(4, IdText(p, kIdTextStreet));
    PutText(5, IdText(p, kIdTextCity));
    PutText(6, Abbrev(p.IdNumbers[kIdValueProvince]));
    PutText(7, IdText(p, kIdTextPostCode));
  }
  // The address of Employ-ID 12 goes at the top; the one of Employ-ID 11 is written near the end
  // of the second page.
  if (const Address* a = AddressOf(e, 12)) WriteAddressParts(out, *a, 8, "RA");
  out.Date(1110, "RB", e.startDate);
  out.Date(1111, "RC", e.endDate);
  out.Text(38, "RD", e.title);

  uint32_t bits = 0;
  // The conditions are walked while the first page is open, so texts meant for the second page
  // wait here. Keys 100 and 101 hold the two texts of condition 8 and lie outside the bit range.
  std::map<int, std::string> pageTwoTexts;  // by bit
  std::vector<int32_t> homeOffice;
  for (const Condition& c : e.que) {
    const int bit = Tp643ConditionBit(c.value);
    // An unknown value must be skipped before the shift below, since shifting by a negative count
    // is undefined.
    if (bit < 0) continue;
    bits |= 1u << bit;
    const Details& d = c.details;
    switch (c.value) {
      case 1:
        if (d.pairAmounts.count(kVarAmountTextQ)) out.Amount(610, "R1A", d.pairAmounts.at(kVarAmountTextQ));
        out.Text(611, "R1B", Text(d, kVarAmountTextQ));
        break;
      case 2: {
        const int64_t distance = CodeAmount(d, 9);
        // The distance is stored like an amount but printed with PutCentsText, so it does not go
        // through out.Amount and needs its own zero check.
        if (distance != 0) {
          if (out.print()) PutCentsText(731, distance);
          if (out.file()) WriteTiaNumber(out.Code("R2A").c_str(), distance, nullptr);
        }
        out.Amount(733, "R2C", CodeAmount(d, 10));
        out.Amount(734, "R2D", CodeAmount(d, 11));
        out.Text(732, "R2B", Text(d, kVarDistance), true);
        break;
      }
      case 3: {
        static const struct {
          int32_t offset;
          uint16_t fields[3];
          const char* rows[3];
        } kSums[] = {{100, {711, 721, 751}, {"R3A", "R3B", "R3C"}},
                     {200, {712, 722, 752}, {"R3D", "R3E", "R3F"}},
                     {300, {713, 723, 753}, {"R3H", "R3I", "R3J"}}};
        // Columns are codes 12 to 14, rows the variable offsets. For offset 200 and i = 1 the key
        // is 213, which goes to field 722 and row R3E.
        for (const auto& s : kSums)
          for (int i = 0; i < 3; ++i) out.Amount(s.fields[i], s.rows[i], CodeAmount(d, s.offset + 12 + i));
        out.Text(802, "R3G", Text(d, kVarOtherSpecify));
        break;
      }
      case 4:
        out.Amount(251, "R4A", CodeAmount(d, 15));
        out.Amount(252, "R4B", CodeAmount(d, 16));
        break;
      case 5:
        // Checked with count, because a rate of zero is written whereas a missing one is not.
        if (d.rates.count(17)) out.Rate(2134, "R5A", d.rates.at(17));
        if (d.rates.count(18)) out.Rate(2133, "R5B", d.rates.at(18));
        break;
      case 6: pageTwoTexts[5] = Text(d, kVarTravelAreaQ); break;
      case 8:
        pageTwoTexts[100] = Text(d, kVarRegion);
        pageTwoTexts[101] = Text(d, kVarTerritory);
        break;
      // Stored under the bit, not the value: 10 goes to key 9, 15 to 13, 17 to 15 and 19 to 19.
      // The reads further down use these same keys.
      case 10: case 15: case 17: case 19: pageTwoTexts[bit] = Text(d, kVarExpensesTypeQ); break;
      // Added to the list, not assigned, so a repeated condition 12 keeps the answers of both.
      case 12: homeOffice.insert(homeOffice.end(), d.homeOffice.begin(), d.homeOffice.end()); break;
      default: break;
    }
  }
  const auto isSet = [&](int bit) { return ((bits >> bit) & 1u) != 0; };
  // The first page holds the marks of bits 0 to 4; they must be put before the second page begins.
  for (int b = 0; b <= 4; ++b) out.Mark(isSet(b), kQueMarks[b]);

  if (out.print()) {
    BeginPage("A97", static_cast<uint8_t>(n - 1), 0);
    PutFormTitle("TP64.3 p2 - %s", e.t2200);
  }
  // Bit 7, condition 8, has no mark of its own; its two texts are written below.
  for (int b = 5; b < kConditionBits; ++b)
    if (b != 7) out.Mark(isSet(b), kQueMarks[b]);
  // Gives an empty text for a missing key, which out.Text then ignores.
  const auto pageTwo = [&](int key) { return pageTwoTexts.count(key) ? pageTwoTexts.at(key) : std::string(); };
  if (isSet(5)) out.Text(2600, "R6A", pageTwo(5));
  if (isSet(7)) {
    out.Text(200, "R8A", pageTwo(100));
    out.Text(41, "R8B", pageTwo(101));
  }
  if (isSet(9)) out.Text(2293, "R10A", pageTwo(9));
  if (isSet(11)) {
    // Answers 19 and 20 are values of the home office item, not condition values. Both marks have
    // a yes side only, so an answer that was not given leaves nothing.
    const QueMark answer19{0, 2331, "R13A"}, answer20{0, 2341, "R13B"};
    for (int32_t h : homeOffice) {
      if (h == 19) out.Mark(true, answer19);
      if (h == 20) out.Mark(true, answer20);
    }
  }
  if (isSet(13)) out.Text(2333, "R15A", pageTwo(13));
  if (isSet(15)) out.Text(903, "R17A", pageTwo(15));
  if (isSet(19)) out.Text(2334, "R19A", pageTwo(19));
  // The apprentice's tools amount of question 18, with the description of
  // the tools the Quebec tools form kept.
  if (out.file() && x.tools != 0)
    WriteTiaNumber(out.Code("R18D").c_str(), x.tools, p.QueToolsText[0] ? p.QueToolsText : nullptr);

  out.Text(1100, "RE", e.t2200);
  // Phone and QST number depend on this address too: without an address for Employ-ID 11, none of
  // the rows RG, RF and RH is filed.
  if (const Address* a = AddressOf(e, 11)) {
    WriteAddressParts(out, *a, 20, "RG");
    if (out.print()) PutString(1102, a->phone);
    if (out.file() && !a->phone.empty()) {
      char digits[kPhoneDigitsSize];
      FormatPhoneDigits(a->phone.c_str(), digits, sizeof digits, nullptr, 0);
      // A result that begins with 0 is not filed; the printed phone above is not affected.
      if (digits[0] != '0') {
        const std::string code = std::string(TiaCodePrefix ? TiaCodePrefix : "") + (n == 1 ? "RF1" : "RF2");
        WriteX12Segment(kSegTIA, code.c_str(), digits, nullptr);
      }
    }
    out.Text(1112, "RH", a->qstId);
  }
  // The signer's name is filed, or the employer's name if there is no signer. If both are empty,
  // Text files nothing.
  if (out.file()) out.Text(0, "RI", e.officer.empty() ? e.t2200 : e.officer);
  if (out.print()) {
    PutDateOrToday(1101);
    PutString(103, e.position);
  }
}

}  // namespace

int64_t Tp643RateValue(double rate) {
  if (!std::isfinite(rate) || rate < 0.0 || rate > kRateCeiling) return -1;
  return std::llround(rate * kRateScale);
}

// Uses the same limits as the filed value, so a rate is either accepted for both or for neither.
// 0.125 gives "12.50", without a percent sign.
std::string Tp643RateText(double rate) {
  if (Tp643RateValue(rate) < 0) return std::string();
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", rate * 100.0);
  return text;
}

// Maps a condition value to its place in kQueMarks, or -1 if it has none. Values 12 and 13 share
// bit 11, which is why those from 13 on shift by two: 14 gives 12 and 17 gives 15. Values 18, 20
// and 21 take the adjacent bits 16 to 18, and 19 takes the last one.
int Tp643ConditionBit(int32_t value) {
  if (value >= 1 && value <= 12) return value - 1;
  if (value >= 13 && value <= 17) return value - 2;
  switch (value) {
    case 18: return 16;
    case 19: return 19;
    case 20: return 17;
    case 21: return 18;
    default: return -1;
  }
}

void WriteT2200(int32_t flags) {
  // Any value other than 1 selects slot 0.
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const PersonRecord& p = PersonSlots[person];
  // The jurisdiction is a global; it is set to federal (0) for the walk and put back at the end.
  // The loop has no early return, so the restore is always reached.
  const int32_t savedJurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;
  uint32_t number = 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionConditions, mode); mode = kSectionNext) {
    const EmployerRecord e = ReadEmployerRecord(person);
    // A record is skipped if it names an Employ-ID other than 9, 10 or 12, or has no federal
    // condition. Skipped records take no number, so the printed numbers have no gaps.
    if (!EmployIdsWithin(e, {9, 10, 12})) continue;
    if (e.fed.empty()) continue;
    // The page number is a single byte; from the 256th form on it stays at 255 instead of wrapping
    // to 0.
    const uint8_t recordNumber = static_cast<uint8_t>(number < 255 ? number : 255);
    ++number;
    if ((flags & kConditionsPrint) == 0) continue;
    WriteT2200Record(p, e, recordNumber);
  }
  ReturnJurisdiction = savedJurisdiction;
}

void WriteTP643(int32_t flags) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const PersonRecord& p = PersonSlots[person];
  const bool print = (flags & kConditionsPrint) != 0;
  const bool file = (flags & kConditionsFile) != 0;
  if (!print && !file) return;
  // Checked once for the person before the walk, since the rule looks at the employment sections
  // and not at a single declaration.
  if (DutyRuleExcludes(person)) return;
  ReturnJurisdiction = 1;
  int forms = 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionConditions, mode); mode = kSectionNext) {
    const EmployerRecord e = ReadEmployerRecord(person);
    if (!EmployIdsWithin(e, {9, 11, 12}) || e.que.empty()) continue;
    // Only a form that is produced takes a number.
    const QuebecExpenses x = RunEmploymentExpenses(p);
    // Set again after the expense calculation, so that the form is written as Quebec whatever that
    // run left in the global.
    ReturnJurisdiction = 1;
    // Without Quebec employment expenses there is nothing for the declaration to support, so the
    // record gives no form and takes no number.
    if (x.left == 0) continue;
    ++forms;
    // When filing, the first form beyond the limit is replaced by a single TP643 entry and the
    // walk ends there. Printing alone has no such limit.
    if (file && forms > kTp643FiledForms) {
      WriteTiaNumber("TP643", 1, nullptr);
      return;
    }
    WriteTp643Form(p, e, QueOut(print, file, forms), x);
  }
}
