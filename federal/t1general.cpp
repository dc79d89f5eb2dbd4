// The T1 General return: the identification page and the pages of income,
// deductions, taxable income and refund or balance owing.  One routine
// serves the printed return, the federal e-filing body and the results
// analysis page, by its flags and the current output mode; every T1 line is
// written under a field number equal to the line number.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/settings.h"
#include "federal/fedforms.h"
#include "output/identification.h"
#include "output/idfields.h"
#include "output/outputmode.h"
#include "output/pagewriter.h"
#include "output/web/webresults.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"

namespace {

// The call's flags.
constexpr uint32_t kPrint = 0x01;
constexpr uint32_t kHeaderOrWeb = 0x02;
constexpr uint32_t kEfile = 0x08;

// Writer flag of the e-filing amounts written in cents.
constexpr uint32_t kCents = 0x200;

constexpr int64_t kOneDollar = 100;

// ResidencyFlags bits.
constexpr uint8_t kRentalOnly = 0x04;           // one page "F07" for the rental income
constexpr uint8_t kDeemedResident = 0x08;
constexpr uint8_t kResidencyAnyKind = 0x1d;     // non-resident, deemed, part-year kinds
constexpr uint8_t kResidencyArrived = 0x20;
constexpr uint8_t kResidencyLeft = 0x40;

// Province codes (identification value 39).
constexpr uint32_t kQuebec = 1;
constexpr uint32_t kNewfoundland = 2;
constexpr uint32_t kOntario = 6;
constexpr uint32_t kYukon = 11;
constexpr uint32_t kNorthwestTerritories = 12;
constexpr uint32_t kProvinceOther = 13;

// Identification texts and values read here beyond those the person record
// names.
constexpr int kIdTextTrusteeNumber = 4;   // Trustee-Num
constexpr int kIdTextPhoneOffice = 7;     // Phone-office
constexpr int kIdTextCareOf = 8;          // Care-of
constexpr int kIdTextEmigrationDate = 20;
constexpr int kIdTextTitle = 51;          // Title
constexpr int kIdValueSelfEmployProvince = 12;
constexpr int kIdValueResidencyStatus = 13;  // Residency-Status
constexpr int kIdValueNewfoundlandChoice = 29;
constexpr int kIdValueTerritoryChoice = 32;
constexpr int kIdValueRefundInstalment = 44;  // RefundInstalment
constexpr int kIdValueMaritalStatus = 49;

// Marital status codes.
constexpr uint32_t kMarried = 2;
constexpr uint32_t kCommonLaw = 7;

// The status change section and its kind.
constexpr int32_t kSectionStatusChanges = 51;
constexpr int kSlotStatusChange = 5;  // StatusChange
constexpr uint32_t kStatusChangedInYear = 2;
constexpr int32_t kChangeEndsSearch = 1;
constexpr int32_t kChangeCommonLaw = 8;

// The related parties section: the spouse's instance and its answer on
// self-employment.
constexpr int32_t kSectionRelatedParties = 3;
constexpr int kSlotRelatedParty = 2;       // RelatedParty
constexpr int kSlotSpouseSelfEmployed = 4;  // SpouseSelfEmpl
constexpr int32_t kRelatedPartySpouse = 1;
constexpr int32_t kAnswerYes = 1;
constexpr int32_t kSectionBusinessStatements = 35;
// A client-data item outside the dictionary: the spouse is self-employed
// when its first value is 1.
constexpr uint16_t kItemSpouseSelfEmployed = 10008;

// The foreign property section and its kind of a property over the limit.
constexpr int32_t kSectionForeignProperty = 125;
constexpr int kSlotForeignInfo = 0;  // Foreign-Info
constexpr int32_t kForeignPropertyKind = 2;

// The other deductions of line 232: the item whose description is printed.
constexpr uint16_t kVarOtherDeduction = 13105;
constexpr int kIdAmountOtherDeduction = kExtOtherDeduction - kExtendedResultsBase;

// The couple category of a person living as a couple.
constexpr uint8_t kCoupleLiving = 2;

// The GST/HST credit choice: 1 this person applies, 2 the other one.
constexpr uint32_t kGstChoiceSelf = 1;
constexpr uint32_t kGstChoiceOther = 2;

// The preparer code that makes the return one of a preparer.
constexpr uint32_t kPreparerDiscounter = 5;

// The self-employment province byte of amounts allocated to several
// jurisdictions.
constexpr uint8_t kSeveralJurisdictions = 'c';

// Coded value lists.
constexpr uint16_t kListProvinces = 1;
constexpr uint16_t kListTerritoryChoice = 110;
constexpr uint16_t kListResidency = 203;
constexpr uint16_t kResidencyDeemedCode = 5;

// The six statement-type flags of the person record: business,
// professional, commission, fishing, farming, rental.
constexpr int kStatementBusiness = 0;
constexpr int kStatementProfessional = 1;
constexpr int kStatementCommission = 2;
constexpr int kStatementFishing = 3;
constexpr int kStatementFarming = 4;
constexpr int kStatementRental = 5;

// Page codes by province of residence: pages 1 to 4.
struct PageSet {
  uint32_t province;
  const char* codes[4];
};
constexpr PageSet kPageSets[] = {
    {kQuebec, {"F31", "F32", "F33", "F34"}},
    {kNewfoundland, {"F61", "F62", "F63", "F64"}},
    {kOntario, {"F11", "F12", "F13", "F14"}},
    {kYukon, {"F41", "F42", "F43", "F44"}},
    {kNorthwestTerritories, {"F51", "F52", "F53", "F54"}},
    {kProvinceOther, {"F21", "F22", "F23", "F24"}},
};
constexpr const char* kDefaultPages[4] = {"F01", "F02", "F03", "F04"};

const char* PageCode(uint32_t province, int page) {
  for (const PageSet& s : kPageSets)
    if (s.province == province) return s.codes[page];
  return kDefaultPages[page];
}

// The web results counter tables and the store flags that link to them.
struct Counter {
  int32_t table;  // kCounterWarnings, kCounterNotes or kCounterOptimizations
  int32_t row;
};

int32_t CounterValue(const PersonRecord& p, const Counter& c) {
  switch (c.table) {
    case kCounterWarnings: return c.row >= 0 && c.row < kWarningCounterCount ? p.WarningCounters[c.row] : 0;
    case kCounterNotes: return c.row >= 0 && c.row < kNoteCounterCount ? p.NoteCounters[c.row] : 0;
    case kCounterOptimizations:
      return c.row >= 0 && c.row < kOptimizationCounterCount ? p.OptimizationCounters[c.row] : 0;
    default: return 0;
  }
}

uint32_t WebLinkFlag(int32_t table) {
  switch (table) {
    case kCounterNotes: return kWebFlagNote;
    case kCounterOptimizations: return kWebFlagOptimization;
    default: return kWebFlagWarning;
  }
}

bool IsEmptyText(const char* text) { return !text || *text == '\0'; }

// The fields that page "F07" holds of the line fields; every other line
// field is written only for a person without that page.
bool OnRentalPage(uint16_t field) {
  constexpr uint16_t kFields[] = {160, 126, 260, 2150, 220, 230, 231, 232, 233, 2233, 432,
                                  435, 437, 56,  484, 485,  486, 487, 490, 2325, 2326};
  for (uint16_t f : kFields)
    if (f == field) return true;
  return false;
}

// The writer of one call: the call's flags, the person and the fields the
// person's pages hold.
class T1Pages {
 public:
  explicit T1Pages(uint32_t flags)
      : flags_(flags),
        p_(CurrentRecord()),
        r_(CurResults),
        province_(CurIdNumbers[kIdValueProvResidence]),
        rentalOnly_((p_.ResidencyFlags & kRentalOnly) != 0),
        web_((flags & kHeaderOrWeb) != 0 && OutputMode == kModeWebFirst) {}

  void Write();

 private:
  bool Print() const { return (flags_ & kPrint) != 0; }
  bool Efile() const { return (flags_ & kEfile) != 0; }
  bool PrintOrWeb() const { return (flags_ & (kPrint | kHeaderOrWeb)) != 0; }
  bool PrintOrEfile() const { return (flags_ & (kPrint | kEfile)) != 0; }
  bool Has(uint16_t field) const { return !rentalOnly_ || OnRentalPage(field); }
  const char* Text(int position) const {
    const char* t = CurIdTexts[position];
    return t ? t : "";
  }
  uint32_t Value(int position) const { return CurIdNumbers[position]; }
  PersonRecord& Other() const { return PersonSlots[CurrentPerson == 1 ? 0 : 1]; }

  // The amount writers, each for a field the person's pages hold.
  int64_t Amount(uint16_t field, int64_t amount) { return Has(field) ? PutAmount(field, amount) : 0; }
  int64_t AmountFlags(uint16_t field, int64_t amount, uint32_t flags) {
    return Has(field) ? PutAmountFlags(field, amount, flags) : 0;
  }
  int64_t Always(uint16_t field, int64_t amount) { return Has(field) ? PutAmountAlways(field, amount) : 0; }
  // In web results mode, linked to the first counter of links that is set;
  // otherwise written plainly (with flags when there are any).
  int64_t Linked(uint16_t field, int64_t amount, uint32_t flags, std::initializer_list<Counter> links) {
    if (!Has(field)) return 0;
    if (web_) {
      for (const Counter& c : links)
        if (CounterValue(p_, c) != 0) return PutAmountIndexed(field, amount, WebLinkFlag(c.table), c.row);
    }
    return flags == 0 ? PutAmount(field, amount) : PutAmountFlags(field, amount, flags);
  }

  void Identification();
  void IdentificationFields();
  void ResidenceAndStatus();
  void Spouse();
  void Answers();
  void Income();
  void SelfEmployment();
  void Deductions();
  void Refund();

  uint32_t flags_;
  PersonRecord& p_;
  int64_t* r_;
  uint32_t province_;
  bool rentalOnly_;
  bool web_;
};

// The first status-change record of kind 2, 3 or 4 gives its code; one of
// kind 1 first ends the search.
const char* StatusChangeCode() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionStatusChanges, mode); mode = kSectionNext) {
    switch (SectionValues.integers[kSlotStatusChange]) {
      case kChangeEndsSearch: return nullptr;
      case 2: return "AF";
      case 3: return "AG";
      case 4: return "AH";
      default: break;
    }
  }
  return nullptr;
}

bool AnyStatusChangeOfKind(int32_t kind) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionStatusChanges, mode); mode = kSectionNext)
    if (SectionValues.integers[kSlotStatusChange] == kind) return true;
  return false;
}

// The person said the spouse is self-employed, in the spouse's instance of
// the related parties.
bool SpouseSelfEmployedAnswer() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionRelatedParties, mode); mode = kSectionNext) {
    if (SectionValues.integers[kSlotRelatedParty] == kRelatedPartySpouse &&
        SectionValues.integers[kSlotSpouseSelfEmployed] == kAnswerYes)
      return true;
  }
  return false;
}

// The jurisdiction split gave income to Quebec and to no other
// jurisdiction.
bool IncomeInQuebecOnly(const PersonRecord& p) {
  if (p.IncomeShares[kQuebec] <= 0.0) return false;
  for (int32_t j : kJurisdictionCodes)
    if (j != static_cast<int32_t>(kQuebec) && p.IncomeShares[j] > 0.0) return false;
  return true;
}

// The provinces and territories (1 to 12 and 18) the split gave income to.
int32_t ProvincesWithIncome(const PersonRecord& p) {
  int32_t n = 0;
  for (int32_t j : kJurisdictionCodes)
    if (j != static_cast<int32_t>(kProvinceOther) && p.IncomeShares[j] > 0.0) ++n;
  return n;
}

int32_t ForeignPropertyCount() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  int32_t count = 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionForeignProperty, mode); mode = kSectionNext)
    if (SectionValues.integers[kSlotForeignInfo] == kForeignPropertyKind) ++count;
  return count;
}

// Page 1 (or the electronic header page): the identification.
void T1Pages::Identification() {
  if ((flags_ & kHeaderOrWeb) != 0 && OutputMode == kModePrint) {
    BeginPage("E11", 0, 0);
    PutText(2, Text(kIdTextPlanTitle));
    PutSmallNumberAlways(1, TaxYear);
    PutSmallNumberAlways(3, TaxYear);
  } else if (Print()) {
    if (rentalOnly_) {
      BeginPage("F07", 0, 0);
      p_.SituationFlags[kCountPageF07] += 1;
    } else {
      BeginPage(PageCode(province_, 0), 0, 0);
    }
    PutCertificationNumber(7000, 0);
    if (p_.status == kStatusChangedInYear) {
      if (const char* code = StatusChangeCode()) PutCode(5000, code);
    }
    // The T1 pages are printed for the person: the checklist follows them.
    // The web results and the e-filing elements print nothing, so they leave
    // the marker alone (a dependant who files no return keeps only "F99").
    if (OutputMode == kModePrint) p_.FederalReturnPrinted = 1;
  }
  // The form statistics count the return by its kind of pages.
  if (rentalOnly_)
    p_.T1RentalOnlyReturnCount += 1;
  else
    p_.T1ReturnCount += 1;

  if (!rentalOnly_ && ((p_.ResidencyFlags & kResidencyAnyKind) != 0 || province_ == kProvinceOther))
    PutCode(1, p_.QuebecReturn != 0 ? "97" : "90");
  if ((p_.ResidencyFlags & kDeemedResident) != 0) PutCodedValue(86, kListResidency, kResidencyDeemedCode);

  // A bankruptcy return: the filing option of the Bankruptcy answer, the
  // date of a proposal and the trustee.
  if (PrintOrWeb() && Value(kIdValueBankruptcy) != 0 && OutputMode == kModePrint) {
    const uint8_t option = p_.bankruptcyStatus;
    const char* code = option == 1   ? "PA"
                       : option == 2 ? "PB"
                       : option == 3 ? "PC"
                       : option == 6 ? "P7"
                       : option == 7 ? "P8"
                                     : nullptr;
    if (code) PutCode(86, code);
    // The date of a return after a proposal.  The other returns date only
    // when the person's date-option byte asks for it ("~DTD"); no input of
    // the return sets that byte, so they carry no date.
    if ((option == 6 || option == 7) && p_.bankruptDateText[0] != '\0')
      PutText(89, (std::string("~DFH ") + std::string(p_.bankruptDateText, strnlen(p_.bankruptDateText, 10))).c_str());
    // The trustee: the engine keeps no default trustee text, so a return
    // whose trustee number is empty names none.
    if (Print() && !IsEmptyText(Text(kIdTextTrusteeNumber)))
      PutText(87, (std::string("~DPE ") + Text(kIdTextTrusteeNumber)).c_str());
  }

  if (Print()) IdentificationFields();
  if (!rentalOnly_) ResidenceAndStatus();
  Spouse();
  Answers();
}

void T1Pages::IdentificationFields() {
  // No input of the return sets the person's no-name flag (code "WA"): the
  // title is written.
  PutText(8, Text(kIdTextTitle));
  PutText(9, Text(kIdTextFirstName));
  PutText(10, Text(kIdTextLastName));
  PutMark(Value(kIdValueLanguage) == kLanguageFrench ? 47 : 46);
  if (!IsEmptyText(Text(kIdTextCareOf))) {
    PutCode(11, "43");
    PutText(12, Text(kIdTextCareOf));
  }
  const char* unit = Text(kIdTextApartment);
  if (IsEmptyText(unit)) {
    PutText(13, Text(kIdTextStreet));
  } else {
    PutText(13, (std::string(unit) + "-" + Text(kIdTextStreet)).c_str());
  }
  PutText(14, Text(kIdTextCity));
  PutText(18, Text(kIdTextPoBox));
  const char* country = Text(kIdTextCountry);
  if (IsEmptyText(country)) {
    PutText(15, ProvinceAbbrev(Value(kIdValueProvince)));
  } else {
    PutText(province_ == kProvinceOther ? 17 : 15, country);
  }
  PutText(16, Text(kIdTextPostCode));
  PutText(22, Text(kIdTextSin));
  PutText(28, Text(kIdTextBirthDate));
}


// Marital status, residence on December 31 and the dates of the year.
void T1Pages::ResidenceAndStatus() {
  uint16_t mark = 27;
  switch (Value(kIdValueMaritalStatus)) {
    case kMarried: mark = 23; break;
    case 3: mark = 26; break;
    case 4: mark = 25; break;
    case 5: mark = 24; break;
    case kCommonLaw: mark = 31; break;
    default: break;
  }
  PutMark(mark);
  if (mark != 31 && AnyStatusChangeOfKind(kChangeCommonLaw)) PutMark(31);

  // The province of residence on December 31.  A person of a residency kind
  // names it by where the jurisdiction split put the income: Quebec alone,
  // several provinces, or else the province of residence.
  const uint8_t residency = p_.ResidencyFlags;
  if ((residency & kResidencyAnyKind) == 0) {
    PutCodedValue(29, kListProvinces, static_cast<uint16_t>(province_));
  } else if ((residency & kDeemedResident) != 0) {
    PutCode(29, "98");
  } else if (IncomeInQuebecOnly(p_)) {
    PutText(29, "QC");
  } else if (ProvincesWithIncome(p_) >= 2) {
    PutText(29, "MULTI");
  } else {
    PutText(29, ProvinceAbbrev(province_));
  }
  const uint32_t selfEmployProvince = Value(kIdValueSelfEmployProvince);
  if (selfEmployProvince != 0 && selfEmployProvince != Value(kIdValueProvince))
    PutCodedValue(229, kListProvinces, static_cast<uint16_t>(selfEmployProvince));
  // The province of self-employment the business income was allocated to,
  // or "MULTI" when it went to several.
  const uint8_t selfEmployed = p_.AllocationJurisdiction;
  if (selfEmployed == kSeveralJurisdictions)
    PutText(30, "MULTI");
  else if (selfEmployed != 0)
    PutCodedValue(30, kListProvinces, selfEmployed);
  if ((residency & kResidencyArrived) != 0) PutText(32, Text(kIdTextImmigrationDate));
  if ((residency & kResidencyLeft) != 0) PutText(33, Text(kIdTextEmigrationDate));
  PutText(34, p_.statusChangeDateText);
}

// The spouse's number and name, and whether the spouse is self-employed.
void T1Pages::Spouse() {
  const uint32_t status = Value(kIdValueMaritalStatus);
  if (status != kMarried && status != kCommonLaw) return;
  if (CoupleFlag == 0 && p_.SpouseEnteredMark == 0) return;
  const PersonRecord& other = Other();
  PutText(37, other.IdTexts[kIdTextSin]);
  // The spouse's last name, the same text as on the OAS return.
  PutText(38, other.IdTexts[kIdTextLastName]);
  bool selfEmployed = false;
  if (other.sectionCounts[kSectionBusinessStatements] != 0) {
    for (int entry : {kLine162GrossBusinessIncome, kLine164GrossProfessionalIncome, kLine166GrossCommissionIncome,
                      kLine168GrossFarmingIncome, kLine170GrossFishingIncome})
      if (other.results[entry] != 0) selfEmployed = true;
  }
  if (!selfEmployed) selfEmployed = SpouseSelfEmployedAnswer();
  if (!selfEmployed && CurrentPerson == 0 && GetField(0, kItemSpouseSelfEmployed, kFieldRestart) != 0)
    selfEmployed = FieldToInt(CurrentField.value, CurrentField.valueLength) == 1;
  if (selfEmployed) PutMark(39);
}

// The answers of the identification page and the territorial choices.
void T1Pages::Answers() {
  switch (Value(kIdValueElections)) {
    case 1: PutMark(51); break;
    case 2: PutMark(52); break;
    default: break;
  }
  const uint32_t gstChoice = p_.GstCreditChoice;
  const bool notApplying = gstChoice == kGstChoiceOther || (gstChoice != kGstChoiceSelf && r_[kResGstCreditBase] == 0);
  PutMark(notApplying ? 44 : 43);
  if (province_ == kProvinceOther) {
    switch (Value(kIdValueResidencyStatus)) {
      case 1: PutMark(102); break;
      case 2: PutMark(103); break;
      case 3: PutMark(104); break;
      case 4: PutMark(101); break;
      default: break;
    }
  }
  if (p_.coupleCategory == kCoupleLiving && Other().status == 0)
    PutAmountAlways(45, r_[kResSpouseNetIncomePerson]);

  const uint32_t choice = Value(kIdValueTerritoryChoice);
  if (province_ == kYukon) {
    if (const char* code = YukonFirstNationCode(choice)) {
      PutCodedValue(60, kListTerritoryChoice, static_cast<uint16_t>(choice));
      PutText(61, code);
    }
  } else if (province_ == kNorthwestTerritories) {
    PutMark(choice == 14 || choice == 15 ? 70 : 71);
  } else if (province_ == kNewfoundland) {
    // No input of the return sets the person's provincial flag: it is
    // clear, and the mark follows from that.
    constexpr bool kProvincialFlag = false;
    PutMark(!kProvincialFlag || Value(kIdValueNewfoundlandChoice) == 1 ? 71 : 70);
  }
}

// Page 2: foreign property and the income lines.
void T1Pages::Income() {
  if (rentalOnly_) {
    if (Print()) Amount(2150, r_[kLine150TotalIncome]);
    return;
  }
  if (Print()) BeginPage(PageCode(province_, 1), 0, 0);
  // Every foreign property over the limit counts in result 1456.
  const int32_t foreignProperties = ForeignPropertyCount();
  r_[kResCppSpecialMethodCount] += foreignProperties;
  const bool foreignProperty = foreignProperties > 0;
  if (Print()) PutMark(foreignProperty ? 2661 : 2662);
  if (Efile()) PutSmallNumber(266, foreignProperty ? 1 : 2);

  Amount(101, r_[kLine101EmploymentIncome]);
  if (PrintOrEfile()) Amount(102, r_[kLine102CommissionsIncluded]);
  Amount(104, r_[kLine104OtherEmploymentIncome]);
  Amount(113, r_[kLine113OldAgeSecurity]);
  Amount(114, r_[kLine114CppQppBenefits]);
  if (Efile()) Amount(5566, r_[kResEntry1867]);
  if (PrintOrEfile()) Amount(152, r_[kLine152]);
  Amount(115, r_[kLine115OtherPensions]);
  Amount(119, r_[kLine119]);
  Linked(120, r_[kLine120TaxableDividends], 0, {{kCounterOptimizations, kOptFederalTaxableDividendsSpouseClaimed}});
  Amount(121, r_[kLine121InterestIncome]);
  AmountFlags(122, r_[kLine122PartnershipIncome], kFlagNegativeAllowed);
  Amount(127, r_[kLine127TaxableCapitalGains]);
  Amount(128, r_[kLine128SupportPaymentsReceived]);
  Amount(156, r_[kLine156SupportPaymentsReceived]);
  Amount(129, r_[kLine129RrspIncome]);
  if (Amount(130, r_[kLine130OtherIncome]) != 0 && Print()) PutCode(69, "36");
  Amount(144, r_[kLine144WorkersCompensationBenefits]);
  Amount(145, r_[kLine145SocialAssistancePayments]);
  Amount(146, r_[kLine146NetSupplements]);
  if (PrintOrWeb()) Amount(147, r_[kLine147]);
  if (Print()) Amount(2147, r_[kLine147]);
  AmountFlags(150, r_[kLine150TotalIncome], kFlagNegativeAllowed);
  if (Print()) Amount(2150, r_[kLine150TotalIncome]);
}

// The self-employment pairs of gross and net income.  The e-filing body
// writes a gross or net under a dollar as $1.00 when the person has a
// statement of that kind, and a total income of 0 as $1.00 when there is
// income to report.
void T1Pages::SelfEmployment() {
  struct Pair {
    uint16_t grossField;
    int gross;
    uint16_t netField;
    int net;
    int keptAside;  // exempt income kept out of the net
    int statement;
  };
  // The exempt fishing income kept out of line 143 is the entry the net
  // income calculation takes off that line.
  static constexpr Pair kPairs[] = {
      {160, kLine160GrossRentalIncome, 126, kLine126NetRentalIncome, kResIndianExemptIncomeCode12, kStatementRental},
      {162, kLine162GrossBusinessIncome, 135, kLine135NetBusinessIncome, kResIndianExemptIncomeCode5,
       kStatementBusiness},
      {164, kLine164GrossProfessionalIncome, 137, kLine137NetProfessionalIncome, kResIndianExemptIncomeCode7,
       kStatementProfessional},
      {166, kLine166GrossCommissionIncome, 139, kLine139NetCommissionIncome, kResIndianExemptIncomeCode8,
       kStatementCommission},
      {168, kLine168GrossFarmingIncome, 141, kLine141NetFarmingIncome, kResIndianExemptIncomeCode9, kStatementFarming},
      {170, kLine170GrossFishingIncome, 143, kLine143NetFishingIncome, kResIndianExemptFishing, kStatementFishing},
  };
  bool anyGross = false;
  for (const Pair& pair : kPairs) {
    const int64_t gross = r_[pair.gross];
    const int64_t net = r_[pair.net];
    anyGross = anyGross || gross != 0;
    if (!Has(pair.grossField)) continue;
    const bool keptAside = r_[pair.keptAside] != 0;
    const bool statement = p_.statementTypeFlags[pair.statement] != 0;
    if (PrintOrWeb() && (!keptAside || net != 0)) {
      if (Print()) PutAmount(pair.grossField, gross);
      if (gross != 0 || net != 0 || statement)
        PutAmountIndexed(pair.netField, net, kFlagNegativeAllowed, static_cast<int32_t>(kNoWebIndex));
    }
    if (Efile() && !keptAside) {
      if (gross >= kOneDollar) {
        PutAmount(pair.grossField, gross);
      } else if (statement) {
        PutAmount(pair.grossField, kOneDollar);
      }
      if (net >= kOneDollar || net <= -kOneDollar) {
        PutAmountFlags(pair.netField, net, kFlagNegativeAllowed);
      } else if (statement) {
        PutAmount(pair.netField, kOneDollar);
      }
    }
  }
  if (Efile() && Has(150) && r_[kLine150TotalIncome] == 0 &&
      (r_[kResEmploymentIncomeCountedEarnedIncome] != 0 || anyGross))
    PutAmount(150, kOneDollar);
}

// Page 3: deductions, net income and taxable income.
void T1Pages::Deductions() {
  if (Print() && !rentalOnly_) BeginPage(PageCode(province_, 2), 0, 0);
  const int64_t line206 = r_[kLine206PensionAdjustment];
  Amount(206, line206);
  if (Efile() && Has(206) && line206 == 0 && r_[kLine207] > 0) PutSmallNumber(9922, 7);
  Amount(207, r_[kLine207]);
  Linked(208, r_[kLine208], 0, {{kCounterNotes, kNoteRrspDeductionClaimingFederalExceeds}});
  Amount(209, r_[kLine209]);
  Amount(212, r_[kLine212UnionDues]);
  Linked(214, r_[kLine214ChildCare], 0,
         {{kCounterWarnings, kWarnChildCareSpouseElsewhere},
          {kCounterNotes, kNoteChildCareLimit},
          {kCounterNotes, kNoteFedChildCareOther}});
  if (Amount(215, r_[kResAttendantCare]) != 0 && Efile())
    PutSmallNumber(5117, static_cast<int32_t>(r_[kResWeeksAttendanceCounted]));
  // Line 228: the gross business investment loss, printed and e-filed only.
  if (PrintOrEfile()) Amount(228, p_.CapitalPropertyAmounts[0]);
  Amount(217, r_[kLine217BusinessInvestmentLoss]);
  Amount(219, r_[kLine219MovingExpenses]);
  Amount(221, r_[kLine221CarryingCharges]);
  AmountFlags(222, r_[kLine222CppQppContributions], kCents);
  Amount(224, r_[kLine224ResourceDeductions]);
  Linked(229, r_[kLine229DeductionsTotal], 0,
         {{kCounterNotes, kNoteAmountQuebecEmploymentExpensesClaimed},
          {kCounterNotes, kNoteAllowanceEmploymentExpensesClaimedExceeds}});
  Amount(220, r_[kLine220SupportPaymentsDeducted]);
  if (PrintOrEfile()) Amount(230, r_[kLine230SupportPaymentsMade]);
  Amount(231, r_[kLine231ClergyResidenceDeduction]);
  const int64_t line232 = r_[kLine232OtherDeductions];
  if (line232 != 0) Always(232, line232);
  if (Print()) {
    Amount(233, r_[kLine233TotalDeductions]);
    Amount(2233, r_[kLine233TotalDeductions]);
    Always(234, FloorAtZero(r_[kLine234NetIncomeBefore]));
    Always(236, FloorAtZero(r_[kLine236NetIncome]));
  }
  // A positive line 235 in print also counts in the form statistics.
  AmountFlags(235, r_[kLine235SocialBenefitsRepayment], kCents);
  if (Print() && Has(235) && r_[kLine235SocialBenefitsRepayment] > 0) p_.T1Line235Count += 1;
  if (PrintOrWeb()) Amount(236, FloorAtZero(r_[kLine236NetIncome]));

  // The other deductions: their description when the amount entered covers
  // the line, else the code that sends the reader to the statement.
  if (Print() && line232 != 0) {
    const int64_t entered = CurInputAmounts[kIdAmountOtherDeduction];
    if (CurInputCounts[kIdAmountOtherDeduction] != 0 && line232 <= entered) {
      const int32_t person = CurrentPerson == 1 ? 1 : 0;
      if (GetField(person, kVarOtherDeduction, kFieldRestart) != 0 && CurrentField.companion &&
          CurrentField.companionLength != 0) {
        const std::string description(CurrentField.companion, CurrentField.companionLength);
        PutText(rentalOnly_ ? 2325 : 14, description.c_str());
      }
    } else if (line232 > entered) {
      PutCode(rentalOnly_ ? 2326 : 15, "36");
    }
  }

  Amount(244, r_[kLine244]);
  Amount(248, r_[kLine248Deduction]);
  Amount(249, r_[kLine249SecurityOptionsDeductions]);
  Amount(250, r_[kLine250OtherPaymentsDeduction]);
  const int64_t line251 = r_[kLine251LimitedPartnershipLosses];
  Amount(251, line251);
  if (Efile() && Has(251) && line251 != 0) Amount(5353, r_[kResPartnershipLimitedLossCode3]);
  const int64_t line252 = r_[kLine252NonCapLosses];
  const int64_t farmLosses = r_[kResFarmLossCarryForward];
  const int64_t restrictedFarmLosses = r_[kResRestrictedFarmLossCarryForward];
  if (PrintOrWeb()) Amount(252, line252);
  if (Efile() && Has(252)) {
    Amount(252, PositiveDiff(line252, farmLosses + restrictedFarmLosses));
    Amount(5492, line252 < farmLosses ? line252 : farmLosses);
    Amount(5496, line252 < restrictedFarmLosses ? line252 : restrictedFarmLosses);
  }
  Amount(253, r_[kLine253NetCapitalLosses]);
  Amount(254, r_[kLine254CapitalGainsDeduction]);
  Amount(255, r_[kLine255NorthernResidentsDeductions]);
  const int64_t line256 = r_[kLine256AdditionalDeductions];
  Amount(256, line256);
  if (Print() && Has(256) && line256 != 0) PutCode(2256, "36");
  if (Efile()) Amount(5285, r_[kResTotalIncomeFlooredCappedVow] + r_[kResAdditionalDeductionCode8Fed]);
  if (Print()) {
    Amount(257, r_[kLine257TotalDeductionsNet]);
    Amount(2257, r_[kLine257TotalDeductionsNet]);
  }
  Always(260, r_[kLine400]);
}

// Page 4: refund or balance owing, the preparer and the signature.
void T1Pages::Refund() {
  if (Print() && !rentalOnly_) {
    BeginPage(PageCode(province_, 3), 0, 0);
    p_.SituationFlags[kCountT1RefundPage] += 1;
  }
  if (PrintOrWeb()) {
    Amount(420, r_[kLine420NetTax]);
    Amount(421, r_[kLine421CppContributionsPayable]);
    Amount(422, r_[kLine422SocialBenefitsRepayment]);
  }
  AmountFlags(428, r_[kLine428ProvTerritorialTax], kCents);
  if (province_ == kYukon) AmountFlags(432, r_[kLine432], kCents);
  if ((flags_ & kHeaderOrWeb) != 0) {
    Always(435, r_[kLine435TotalPayable]);
  } else {
    AmountFlags(435, r_[kLine435TotalPayable], kCents);
  }
  AmountFlags(437, r_[kLine437TotalIncomeTax] + r_[kResT4fTaxDeducted], kCents);
  if (province_ == kQuebec) {
    AmountFlags(438, r_[kLine438FederalTransfer], kCents);
    if (PrintOrWeb()) Amount(439, r_[kLine439IncomeTaxDeducted]);
    if (Print()) Amount(2439, r_[kLine439IncomeTaxDeducted]);
  } else {
    AmountFlags(448, r_[kLine448CppOverpayment], kCents);
  }
  AmountFlags(440, r_[kLine440RefundableAbatement], kCents);
  AmountFlags(441, r_[kLine441YukonFirstNations], kCents);
  AmountFlags(450, r_[kLine450EiOverpayment], kCents);
  AmountFlags(452, r_[kLine452MedicalSupplement], kCents);
  if (Efile() && Has(5230) && (r_[kLine452MedicalSupplement] != 0 || r_[kResCountProvClaimsRestingSpouse] != 0))
    Amount(5230, Other().results[kResCapGainsLimitedInclusion]);
  AmountFlags(454, r_[kLine454RefundableItc], kCents);
  AmountFlags(456, r_[kLine456RefundableCredits], kCents);
  AmountFlags(457, r_[kLine457EmployeeGstHst], kCents);
  AmountFlags(476, r_[kLine476InstalmentsPaid], kCents);
  AmountFlags(479, r_[kLine479ProvincialCredits], kCents);
  if ((flags_ & kHeaderOrWeb) != 0) {
    Always(482, r_[kLine482TotalCredits]);
  } else if (Print()) {
    Amount(482, r_[kLine482TotalCredits]);
  }
  if (Print()) Amount(2482, r_[kLine482TotalCredits]);

  // The results page links the provincial credits to the first provincial
  // optimisation of the person.
  if (web_) {
    const int32_t diagnostic = FirstFedDiagnostic();
    if (diagnostic != -1)
      PutAmountIndexed(479, r_[kLine479ProvincialCredits], kWebFlagOptimization, diagnostic);
  }

  if (Print()) Always(56, r_[kLine483RefundBalanceOwing]);
  const int64_t refund = r_[kLine484Refund];
  const int64_t owing = r_[kLine485BalanceOwing];
  Amount(484, refund);
  AmountFlags(485, owing, kCents);
  if (Print()) Amount(486, r_[kLine486AmountEnclosed]);
  if ((EfileChannel == 3 || EfileChannel == 5) && PrintOrWeb() && refund == 0 && owing == 0) Always(485, 0);

  if (province_ == kOntario && r_[kLine465RefundUp] != 0 && !rentalOnly_) {
    if (Print()) PutAmount(1, refund);
    if (PrintOrEfile()) {
      PutAmountFlags(465, r_[kLine465RefundUp], kCents);
      PutAmountFlags(466, r_[kLine466RefundLeft], kCents);
    }
  }

  // The preparer of the return; a discounter's code of the applicant holds
  // for the whole family.
  if (Efile()) {
    uint32_t preparer = Value(kIdValuePreparerCode);
    if (PreparerFlag) preparer = kPreparerDiscounter;
    PutSmallNumber(487, preparer == kPreparerDiscounter ? 1 : 0);
    int32_t kind = preparer == 2 || preparer == 4 ? 2 : preparer == 3 ? 3 : 1;
    if (EfileChannel == 3 || EfileChannel == 5) kind = 2;
    PutSmallNumber(490, kind);
  }

  if (Print()) {
    if (Value(kIdValueRefundInstalment) == 1) PutMark(64);
    const uint32_t printPhone = Value(kIdValuePrintPhone);
    if (printPhone == 2 || printPhone == 4) {
      PutPhoneNumber(39, Text(kIdTextPhoneOffice), 0, false);
    } else if (printPhone == 1 || printPhone == 3) {
      PutPhoneNumber(39, Text(kIdTextPhone), 0, false);
    }
    PutDateOrToday(41);
    PutText(45, (std::string("i") + VersionText).c_str());
  }
}

void T1Pages::Write() {
  Identification();
  Income();
  SelfEmployment();
  Deductions();
  Refund();
  outFedDirectDeposit(flags_);
}

}  // namespace

void outT1General(uint32_t flags) { T1Pages(flags).Write(); }

int32_t FirstFedDiagnostic() {
  const PersonRecord& p = CurrentRecord();
  for (int32_t row = kOptOntarioPropertySalesCreditsSpouse; row <= kOptNunavutUnusedRiskCapitalInvestment; ++row) {
    if (row == kOptAmountDeductedQppContributionsFederal) continue;
    if (p.OptimizationCounters[row] != 0) return row;
  }
  return -1;
}
