// The TP-1 return writer: the call's modes, the rules every section shares,
// the line codes, page E12 and the identification (page Q01).  The income
// section is in quereturnincome.cpp, the deductions, tax and credits in
// quereturntax.cpp.
#include "quebec/pages/quereturn.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "calc/codelists.h"
#include "clientdata/fieldreader.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/identification.h"
#include "output/idfields.h"
#include "output/outputmode.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/resultlines.h"
#include "quebec/pages/quereturnrows.h"

namespace quereturn {

// An unset slot comes back as an empty string, never null, so callers can test the first character
// directly, as Address does with the box and the country.
const char* Call::Text(int slot) const {
  const char* t = p.IdTexts[slot];
  return t ? t : "";
}

uint32_t Call::Value(int slot) const { return p.IdNumbers[slot]; }

// Both marker values, with either sign, read as zero, so a marker that was negated on the way does
// not print as a huge amount. Code that tests or subtracts a result entry passes it through here
// first.
int64_t Amount(int64_t value) {
  return value == kNotComputed || value == kEmptyAmount || value == -kNotComputed || value == -kEmptyAmount ? 0
                                                                                                             : value;
}

namespace {

// The default stands for the optimization counters: WriteAmount asks for a flag only after Counter
// returned non-zero, which it does for just the three known tables.
uint32_t WebFlag(int8_t table) {
  switch (table) {
    case kCounterWarnings: return 0x4000;
    case kCounterNotes: return 0x1000;
    default: return 0x2000;
  }
}

// The row is checked against the size of its own table, and a row past the end or an unknown table
// counts as zero, which WriteAmount takes as no link.
int32_t Counter(const PersonRecord& p, const WebLink& link) {
  switch (link.table) {
    case kCounterWarnings: return link.row < kWarningCounterCount ? p.WarningCounters[link.row] : 0;
    case kCounterNotes: return link.row < kNoteCounterCount ? p.NoteCounters[link.row] : 0;
    case kCounterOptimizations: return link.row < kOptimizationCounterCount ? p.OptimizationCounters[link.row] : 0;
    default: return 0;
  }
}

}  // namespace

// The order matters: markers become zero, then the floor applies, then a raised web link may take
// over from the normal way of writing. With kFloor, an amount of -50 is already 0 when the indexed
// write gets it.
int64_t WriteAmount(const Call& c, uint16_t field, int64_t amount, How how, uint32_t flags, const WebLink* links) {
  amount = Amount(amount);
  if (how == How::kFloor || how == How::kFloorAlways) amount = FloorAtZero(amount);
  // Tested before the links, so that a raised counter cannot bring out a zero the row wants left
  // off.
  if (how == How::kAlwaysNonZero && amount == 0) return 0;
  if (c.web && links) {
    // At most three links are read and a zero table ends the list early. The first link with a
    // non-zero counter wins, so the order in the row's table is its priority.
    for (int i = 0; i < 3 && links[i].table != 0; ++i)
      if (Counter(c.p, links[i]) != 0) return PutAmountIndexed(field, amount, WebFlag(links[i].table), links[i].row);
  }
  switch (how) {
    case How::kAmount:
    case How::kFloor: return PutAmount(field, amount);
    case How::kAlways:
    case How::kFloorAlways: return PutAmountAlways(field, amount);
    case How::kFlags: return PutAmountFlags(field, amount, flags);
    case How::kAlwaysNonZero: return amount != 0 ? PutAmountAlways(field, amount) : 0;
  }
  return 0;
}

// Rows are written in table order. Each names its result entry by index, and a row whose modes do
// not match the call is passed over without touching its field.
void WriteRows(const Call& c, const LineRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const LineRow& row = rows[i];
    if (!c.In(row.modes)) continue;
    WriteAmount(c, row.field, c.r[row.entry], row.how, row.flags, row.links);
  }
}

const char* ItemCode(int line, char letter, const char* suffix) {
  static char code[16];
  std::snprintf(code, sizeof code, "%d%c%s", line, letter, suffix ? suffix : "");
  return code;
}

}  // namespace quereturn

using namespace quereturn;

// Returns the summary code written, or 0 when the mode has none of the three outputs or the list
// has no code. The list is filled from the lines before the summary is read, since the summary is
// taken from that list.
int32_t WriteLineCodes(uint16_t field, uint32_t tiaNumber, int32_t codeList, int32_t digits, const char* defaultText,
                       uint32_t mode, uint32_t maxLen) {
  if ((mode & (kP | kC | kE)) == 0) return 0;
  FillCodesFromLines(codeList);
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const int32_t code = GetCodeSummary(person, codeList);
  if (code == 0) return 0;
  // This branch returns early, so a mode that combines kE with kP or kC gets the text form only,
  // with no number and no segment. With two digits, code 7 is written as "07".
  if ((mode & (kP | kC)) != 0) {
    char text[16];
    std::snprintf(text, sizeof text, digits == 2 ? "%02d" : "%d", static_cast<int>(code));
    PutText(field, text);
    return code;
  }
  PutSmallNumberAlways(field, code);
  // The cap comes before the buffers are sized. Each holds maxLen characters and a terminator, at
  // most 201 bytes.
  if (maxLen > 200) maxLen = 200;
  std::string buffer(maxLen + 1, '\0');
  FmtCodes(codeList, buffer.data(), buffer.size());
  std::string description(buffer.c_str());
  // The default text steps in only when the list formats to nothing, and is cut to maxLen so that
  // it fits the padded buffer below.
  if (description.empty() && defaultText) description.assign(defaultText, strnlen(defaultText, maxLen));
  // Without a description or a segment number the code field above stands alone.
  if (!description.empty() && tiaNumber != 0) {
    std::string padded(maxLen + 1, '\0');
    PadText(description.c_str(), 1, static_cast<int>(maxLen), padded.data());
    char number[16];
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(tiaNumber));
    // The description may be the user's own text: the segment writer turns
    // its separators and control bytes into blanks.
    WriteX12Segment(kSegTIA, number, "", padded.c_str(), nullptr);
  }
  return code;
}

// Takes the first run of digits whose first four make a year no earlier than ten years before
// TaxYear. Only those four are tested: in "12019" that is 1201, and 2019 is not tried. When
// nothing fits, the result is false and year is left untouched.
bool FindRecentYear(const char* text, char year[5]) {
  if (!text) return false;
  int run = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') {
      run = 0;
      continue;
    }
    if (++run != 4) continue;
    const char* start = c - 3;
    const int value = (start[0] - '0') * 1000 + (start[1] - '0') * 100 + (start[2] - '0') * 10 + (start[3] - '0');
    if (value >= TaxYear - 10) {
      std::memcpy(year, start, 4);
      year[4] = 0;
      return true;
    }
  }
  return false;
}

namespace {

// Client-data sections and slots read by the identification.
constexpr int32_t kSectionStatusChanges = 51;
constexpr int32_t kSectionBusinessStatements = 35;
// The slot numbers index the typed arrays of SectionValues: this one is read from texts, the next
// two from integers.
constexpr int kSlotChangeDate = 0;    // Change-Date
constexpr int kSlotReturnType = 2;    // Return-Type
constexpr int kSlotStatusChange = 5;  // StatusChange

// Identification texts and values beyond those the person record names.
constexpr int kIdTextPhoneOffice = 7;
constexpr int kIdTextCareOf = 8;
constexpr int kIdTextEmigrationDate = 20;

// Covers bits 0x01, 0x04, 0x08 and 0x10. The arrived and left bits below lie outside it, so a
// person who only arrived or left does not count as one of these kinds.
constexpr uint8_t kResidencyAnyKind = 0x1d;
constexpr uint8_t kResidencyArrived = 0x20;
constexpr uint8_t kResidencyLeft = 0x40;
constexpr uint32_t kProvinceQuebec = 1;
constexpr uint32_t kProvinceOther = 13;
constexpr uint8_t kCoupleLiving = 2;
constexpr uint16_t kListProvinces = 1;
constexpr uint16_t kItemSpouseSelfEmployed = 10008;

}  // namespace

namespace {

// The year of a dd-mm-yyyy date text; 0 when it has none.
int32_t YearOf(const char* date) {
  // The length check guarantees that positions 6 to 9 exist before they are read. "15-03-2023"
  // gives 2023; a shorter text or a non-digit in those positions gives 0, which matches no tax
  // year.
  if (!date || strnlen(date, 11) < 10) return 0;
  int32_t year = 0;
  for (int i = 6; i < 10; ++i) {
    if (date[i] < '0' || date[i] > '9') return 0;
    year = year * 10 + (date[i] - '0');
  }
  return year;
}

const char* BankruptcyCodeText(uint8_t code) {
  switch (code) {
    case 1: return "PA";
    case 2: return "PB";
    case 3: return "PC";
    case 6: return "P7";
    case 7: return "P8";
    default: return "";
  }
}

// Reads no further than max bytes, so text must not be null but may be longer than the field it
// goes to.
std::string Cut(const char* text, size_t max) { return std::string(text, strnlen(text, max)); }

// Page E12, or page Q01 with its counters and the return type of a status
// change in the year.
void Start(const Call& c) {
  if (c.e12) {
    BeginPage("E12", 0, 0);
    PutText(2, c.Text(kIdTextPlanTitle));
    PutSmallNumberAlways(1, TaxYear);
    PutSmallNumberAlways(3, TaxYear);
  }
  if (!c.P()) return;
  BeginPage("Q01", 0, 0);
  // The printed flag is the count the checklist reads.  Row 42 of the
  // e-filing reasons (amounts transferred for more than two infirm
  // dependants) is no page count and is not raised here: it would report
  // that reason for every printed return.
  c.p.QuebecReturnPrinted = 1;
  PutCertificationNumber(7000, 1);
  // The return type is looked up only for a person of status 2; for others the page start ends
  // here.
  if (c.p.status != 2) return;
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionStatusChanges, m); m = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotReturnType];
    // Types outside 1 to 4 are skipped and the search goes on. Type 1 ends the search too, but has
    // no code, so field 5000 stays unwritten even if a later change has type 2.
    if (kind < 1 || kind > 4) continue;
    static constexpr const char* kCodes[] = {nullptr, nullptr, "AI", "AJ", "AK"};
    if (kCodes[kind]) PutCode(5000, kCodes[kind]);
    break;
  }
}

// The marital status: 2 for a person with a spouse for the year.
int32_t MaritalStatus(const Call& c) {
  const bool spouseYear = c.p.coupleCategory == kCoupleLiving;
  const bool entered = Amount(c.r[kResSpouseNetIncomeEnteredQue]) != 0;
  // The condition comes down to either fact being enough: a spouse for the year, or a spouse net
  // income entered.
  int32_t s = (c.p.coupleCategory == kCoupleLiving || entered) && (spouseYear || entered) ? 2 : 1;
  // The scan can only raise the status to 2, never lower it: a change of kind 8 dated in the tax
  // year is enough, even with no spouse data.
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionStatusChanges, m); m = kSectionNext) {
    if (SectionValues.integers[kSlotStatusChange] == 8 && YearOf(SectionValues.texts[kSlotChangeDate]) == TaxYear)
      s = 2;
  }
  return s;
}

// Three sources are tried in turn: the other person's gross business amounts, the mark on this
// person, then the answer in the data. The first that says yes decides.
bool SpouseSelfEmployed(const Call& c) {
  const PersonRecord& other = c.Other();
  // The result entries count only when the other person has at least one business statement
  // section.
  if (other.sectionCounts[kSectionBusinessStatements] != 0) {
    for (int entry : {kQueForm32000Line13GrossBusinessIncome, kResQueGrossFarmingFishing,
                      kQueForm32000Line15GrossProfessionalIncome, kQueForm32000Line16GrossCommissionIncome})
      if (Amount(other.results[entry]) != 0) return true;
  }
  if (c.p.SpouseSelfEmployedMark != 0) return true;
  // The answer of the first slot's spouse lives in the spouse's own data
  // (the other slot), as the transmission reads it.
  if (c.person == 0 && CoupleFlag != 0 && GetField(1, kItemSpouseSelfEmployed, kFieldRestart) != 0)
    return FieldToInt(CurrentField.value, CurrentField.valueLength) == 1;
  return false;
}

// Field 11: the first change of kind 9 dated the year before, or of a kind
// other than 4, 5, 7, 9 and 14 dated in the year.
const char* ChangeDate(const Call& c) {
  // The first record that meets either test wins, in the order of the data and not by date. The
  // pointer returned belongs to the loaded section, so use it before another GetSection call.
  for (int32_t m = kSectionFirst; GetSection(c.person, kSectionStatusChanges, m); m = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotStatusChange];
    const int32_t year = YearOf(SectionValues.texts[kSlotChangeDate]);
    if (kind == 9 && year == TaxYear - 1) return SectionValues.texts[kSlotChangeDate];
    if (kind != 4 && kind != 5 && kind != 7 && kind != 9 && kind != 14 && year == TaxYear)
      return SectionValues.texts[kSlotChangeDate];
  }
  return nullptr;
}

void Spouse(const Call& c, int32_t s) {
  const bool spouseYear = c.p.coupleCategory == kCoupleLiving;
  // Status 2 alone is not enough: when it came only from a change of kind 8, there are no spouse
  // details to write and the group is left out.
  if (s != 2 || !(spouseYear || Amount(c.r[kResSpouseNetIncomeEnteredQue]) != 0)) return;
  const PersonRecord& other = c.Other();
  PutAmountAlways(51, Amount(c.r[kResSpouseQueNetIncomePerson]));
  auto text = [&](int slot) { return other.IdTexts[slot] ? other.IdTexts[slot] : ""; };
  if (c.P()) {
    // Without the couple flag the name is built from the identification texts; with it, the other
    // record's ready display name is used.
    if (CoupleFlag == 0) {
      PutText(1012, FormatNamePair(text(kIdTextLastName), text(kIdTextFirstName)));
    } else {
      PutText(1012, other.displayNames[kDisplayNameLastFirst]);
    }
  }
  PutText(13, text(kIdTextBirthDate));
  PutSinText(2012, text(kIdTextSin));
  if (SpouseSelfEmployed(c)) PutMark(1210);
}

void Address(const Call& c) {
  char civic[11];
  char street[62];
  SplitAddressLine(c.Text(kIdTextStreet), civic, sizeof civic, street, sizeof street);
  PutText(3, civic);
  PutText(2003, c.Text(kIdTextApartment));
  std::string line = street;
  const char* box = c.Text(kIdTextPoBox);
  if (*box) line += std::string(" ") + box;
  // The street and the box share the field: together at most 61 characters.
  PutText(1003, Cut(line.c_str(), sizeof street - 1).c_str());
  const char* country = c.Text(kIdTextCountry);
  // An empty country means a domestic address, with city and province in separate fields.
  // Otherwise city and country share field 4, each cut to 30 characters, so at most 62 with the
  // separator, and no province is written.
  if (*country == 0) {
    PutText(4, c.Text(kIdTextCity));
    PutText(1005, ProvinceAbbrev(c.Value(kIdValueProvince)));
  } else {
    PutText(4, (Cut(c.Text(kIdTextCity), 30) + ", " + Cut(country, 30)).c_str());
  }
  PutText(5, c.Text(kIdTextPostCode));
}

void Identification(const Call& c) {
  PersonRecord& p = c.p;
  const char* code = BankruptcyCodeText(p.bankruptcyStatus);
  // Ten characters hold a full dd-mm-yyyy date; the same cut text feeds fields 89, 908 and 21 and
  // the test of the year.
  const std::string proposal = Cut(p.bankruptDateText, 10);
  if (c.e12) {
    if (c.Value(kIdValueBankruptcy) != 0) PutCode(86, code);
    if (p.bankruptDateCode4 != 0) PutText(89, ("~DTD " + proposal).c_str());
  }
  const bool proposalInYear = YearOf(proposal.c_str()) == TaxYear;
  const uint32_t bankruptcy = c.Value(kIdValueBankruptcy);
  if (c.In(kPC)) {
    if (*code) PutCode(907, code);
    // Field 908 has room for one entry: statuses 6 and 7 put their date there, and the residency
    // code 97 is written only when neither applies.
    if (p.bankruptcyStatus == 6 || p.bankruptcyStatus == 7) {
      PutText(908, ("~DFH " + proposal).c_str());
    } else if ((p.ResidencyFlags & kResidencyAnyKind) != 0) {
      PutCode(908, "97");
    }
    // The two outputs number the language differently: value 1 marks box 904 on paper but is sent
    // as 2, and other values mark 903 and are sent as 1.
    if (c.P()) PutMark(c.Value(kIdValueLanguage) == 1 ? 904 : 903);
    if (c.C()) PutSmallNumberAlways(503, c.Value(kIdValueLanguage) == 1 ? 2 : 1);
    if (p.FirstYearItem == 1) PutMark(901);
    PutText(1, c.Text(kIdTextLastName));
    PutText(2, c.Text(kIdTextFirstName));
    PutSinText(7, c.Text(kIdTextSin));
    if (c.C()) PutText(1939, "1");
    const bool male = c.Value(kIdValueSex) == 1;
    if (c.P()) PutMark(male ? 1008 : 2008);
    if (c.C()) PutSmallNumberAlways(1008, male ? 1 : 2);
    // The status is worked out once and handed to Spouse, so the marked box and the spouse fields
    // rest on the same answer.
    const int32_t s = MaritalStatus(c);
    if (c.P()) PutMark(s == 1 ? 1010 : 2010);
    if (c.C()) PutSmallNumberAlways(1010, s);
    Spouse(c, s);
    PutText(9, c.Text(kIdTextBirthDate));
    if (const char* date = ChangeDate(c)) PutText(11, date);
    PutText(20, p.statusChangeDateText);
    if (c.Other().status == 2) PutText(37, c.Other().statusChangeDateText);
  }
  // Stands outside the kPC blocks on purpose of mode: this amount goes out in every kind of call.
  PutAmount(19, Amount(c.r[kResWorldIncomeTotal]));
  if (c.In(kPC)) {
    const uint32_t province = c.Value(kIdValueProvResidence);
    const bool anyKind = (p.ResidencyFlags & kResidencyAnyKind) != 0;
    if (anyKind || province != kProvinceQuebec) {
      PutMark(2015);
      if (c.P()) {
        // Code 99 covers the residency kinds as well as province 13, and the kinds take precedence
        // over the stored province. Any other province outside Quebec is written from the province
        // list.
        if (anyKind || province == kProvinceOther) {
          PutCode(15, "99");
        } else {
          PutCodedValue(15, kListProvinces, static_cast<uint16_t>(province));
        }
      }
    }
    // The two flags are independent, so a person who arrived and left gets both dates.
    if ((p.ResidencyFlags & kResidencyArrived) != 0) PutText(1016, c.Text(kIdTextImmigrationDate));
    if ((p.ResidencyFlags & kResidencyLeft) != 0) PutText(2016, c.Text(kIdTextEmigrationDate));
    const char* careOf = c.Text(kIdTextCareOf);
    // A care-of name takes field 510 with its code; the status code WA is written only when there
    // is none.
    if (*careOf) {
      PutCode(510, "43");
      PutText(511, careOf);
    } else if (p.status != 0) {
      PutCode(510, "WA");
    }
    Address(c);
    if (proposalInYear) {
      PutText(21, proposal.c_str());
      if (bankruptcy == 1) PutMark(1021);
      if (bankruptcy == 2) PutMark(2021);
    }
  }
  // The electronic form has its own pair of marks for the same two bankruptcy values that fields
  // 1021 and 2021 show above.
  if (c.E() && proposalInYear) {
    if (bankruptcy == 1) PutMark(2111);
    if (bankruptcy == 2) PutMark(2112);
  }
  if (Amount(c.r[kQueForm25000Line411]) != 0) {
    if (c.P()) PutMark(52);
    if (c.C()) PutMark(22);
    if (c.E()) PutSmallNumberAlways(22, 1);
  }
  if (c.E()) {
    PutAmount(1010, Amount(c.r[kResEntry1216]));
    PutAmount(1011, Amount(c.r[kResEntry1477]));
    {
      // The braces limit the prefix object to the three fields below; amounts 1010 and 1011 before
      // it and the segment after it fall outside its life.
      cTiaPrefix prefix('F');
      if (c.Value(kIdValueNoIncome) == 1) PutMark(9915);
      // The code 3 part is taken out here because it has its own field: 500 in total with 200 of
      // it gives 300 and 200. The floor keeps a larger code 3 amount from giving a negative.
      PutAmount(5033, FloorAtZero(Amount(c.r[kResT4FCompanionCodes34]) - Amount(c.r[kResT4FCompanionCode3Amounts])));
      PutAmount(5034, Amount(c.r[kResT4FCompanionCode3Amounts]));
    }
    if (Amount(c.r[kResCountQueReconciliationMarks]) != 0) WriteX12Segment(kSegTIA, "T023", "1", nullptr);
  }
}

// Restores the TIA prefix and the selected person on every way out.
class StateGuard {
 public:
  // Copies the state as it stands at construction, so the guard must be created before anything
  // changes the prefix or the selected person.
  StateGuard() : prefix_(TiaCodePrefix), letter_(X12PrefixLetter), person_(CurrentPerson) {}
  ~StateGuard() {
    TiaCodePrefix = prefix_;
    X12PrefixLetter = letter_;
    // The person is selected again only if the selection really moved.
    if (CurrentPerson != person_) SelectPerson(person_);
  }
  StateGuard(const StateGuard&) = delete;
  StateGuard& operator=(const StateGuard&) = delete;

 private:
  const char* prefix_;
  uint8_t letter_;
  int32_t person_;
};

}  // namespace

// Writes the return of the current person, treating any value of CurrentPerson other than 1 as
// slot 0. The Call ties flags, record and results together, and the section writers all work from
// it.
void outQueReturnDetail(uint32_t flags) {
  StateGuard guard;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[person];
  // The kW flag has two meanings by output mode: web links in the two web modes, page E12 in print
  // mode. The two can never hold together.
  const bool web = (flags & kW) != 0 && (OutputMode == kModeWebFirst || OutputMode == kModeWebSecond);
  const bool e12 = (flags & kW) != 0 && OutputMode == kModePrint;
  const Call c{flags, p, p.results, person, web, e12};
  // Must come first, because it begins the page that the identification and the sections then
  // fill.
  Start(c);
  Identification(c);
  WriteIncomeSection(c);
  WriteDeductionSection(c);
  WriteTaxSection(c);
  WriteCreditSection(c);
  WriteClosingItems(c);
}
