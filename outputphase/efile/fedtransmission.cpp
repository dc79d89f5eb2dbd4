#include "outputphase/efile/fedtransmission.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/idtext.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "federal/fedforms.h"
#include "output/efile/envelope.h"
#include "output/efile/fixedrecord.h"
#include "output/efile/statementx12.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/identification.h"
#include "output/outputmode.h"
#include "output/pagewriter.h"
#include "outputphase/efile/transmissions.h"
#include "outputphase/outputphase.h"
#include "person/familystate.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "specialforms/mealslodging.h"
#include "statements/employment/emplexpenses.h"
#include "statements/statementmethod.h"

namespace {

// Identification values (IdNumbers) and texts (IdTexts) read here, by
// their dictionary slots.
constexpr int kIdValueCurrentProv = 12;  // Current-Prov
constexpr int kIdValueInuit = 29;
constexpr int kIdValueFirstNation = 32;
constexpr int kIdValueRefundInstalment = 44;
constexpr int kIdValueHobbyFarm = 47;
constexpr int kIdValueStatus = 49;
constexpr int kIdTextPhoneOffice = 7;
constexpr int kIdTextOldName = 34;

// Sections and their slots.
constexpr int kSectionDirectDeposit = 17;
constexpr int kSlotCtbClaim = 0;       // CTB-Claim.dd
constexpr int kSlotAccountNum = 1;     // AccountNum
constexpr int kSlotBranch = 2;         // Branch.dd
constexpr int kSlotDirectDeposit = 3;  // DirectDeposit
constexpr int kSlotFinanInst = 4;      // FinanInst
constexpr int kSectionStatusChanges = 51;
constexpr int kSlotStatusChange = 5;   // StatusChange
constexpr int kSectionBusinessStatements = 35;
constexpr int kSectionMealsLodging = 24;
constexpr int kSectionSlips = 92;
constexpr int kSectionEmploymentExpenses = 141;

constexpr uint32_t kProvinceQuebec = 1;
constexpr uint32_t kProvinceNewfoundland = 2;
constexpr uint32_t kProvinceOther = 13;
constexpr uint32_t kProvinceNorthwest = 12;
constexpr int32_t kStatusChangeSpouse = 8;
// A first status change of this kind keeps the marital marks (5522) off.
constexpr int32_t kStatusChangeNoMarks = 11;
constexpr uint32_t kStatusMarried = 2;
constexpr uint32_t kStatusCommonLaw = 7;
constexpr int16_t kEdition51 = -51;
constexpr uint32_t kPrintPhoneNone = 5;
constexpr int32_t kSeniorAge = 64;

// Page S38: its fields.
constexpr uint16_t kS38LastName = 1;
constexpr uint16_t kS38FirstName = 2;
constexpr uint16_t kS38Sin = 3;
constexpr uint16_t kS38Address = 4;
constexpr uint16_t kS38Province = 5;
constexpr uint16_t kS38PostCode = 6;
constexpr uint16_t kS38Date = 20;
constexpr uint16_t kS38PreparerText = 30;
constexpr uint16_t kS38FilerNumber = 31;
constexpr uint16_t kS38FilerReference = 40;
constexpr uint16_t kS38RefundDeposit = 101;   // mark: a refund deposit account
constexpr uint16_t kS38BenefitDeposit = 102;  // mark: a benefit deposit account
constexpr uint16_t kS38ChildBenefit = 103;    // mark: the child tax benefit deposited too
constexpr uint16_t kS38RefundAccount = 104;   // 104 to 106: branch, institution, account
constexpr uint16_t kS38BenefitAccount = 107;  // 107 to 109
constexpr uint16_t kS38AddressOption = 201;   // mark: an address option filed (Efile-Address 1 to 4)
constexpr uint16_t kS38NoAddressOption = 202;
constexpr uint16_t kS38Authorized = 301;      // mark, with the authorization's date in 302
constexpr uint16_t kS38AuthorizationDate = 302;
// Page S98: its fields.
constexpr uint16_t kS98Sin = 1;
constexpr uint16_t kS98SinAgain = 2;
constexpr uint16_t kS98Balance = 3;
constexpr uint16_t kS98FilerNumber = 4;
constexpr uint16_t kS98LastName = 5;
constexpr uint16_t kS98FirstName = 6;
constexpr uint16_t kS98Address = 7;
constexpr uint16_t kS98Province = 8;
constexpr uint32_t kAddressTextWidth = 60;
constexpr size_t kPreparerTextLength = 41;

// The filer reference: 5 characters of the filer identifier and 8 digits.
constexpr size_t kFilerIdLength = 5;
constexpr size_t kFilerDigits = 8;

constexpr size_t kNameLength = 30;
constexpr size_t kAddressLineWidth = 30;
constexpr uint32_t kAddressLines = 2;
constexpr size_t kAddressLength = 26;
constexpr size_t kSpouseNameLength = 4;
constexpr size_t kPostCodeLength = 6;

// The characters blanked in the names and addresses beyond the fixed set.
constexpr char kAddressExtra[] = "/&";
// CleanAddressText blanks these as well.
constexpr char kCleanExtra[] = ",-'./&";

// The federal e-file reasons that keep the return off the bar code.
constexpr int kBarcodeReasons[] = {2, 3, 4, 5, 6, 10, 13, 16, 17, 20, 22, 34, 59, 62, 88, 91, 94, 110};

// One permutation of the ten digits per position of the filer reference.
constexpr char kSinSubstitution[kFilerDigits][11] = {
    "7203948561", "3918062457", "5640217398", "8152793046",
    "0476381925", "6395104872", "2781560934", "9034827615",
};

bool IsInterchangeChannel() { return FilingChannel == 3 || FilingChannel == 5; }

PersonRecord& Other() { return PersonSlots[CurrentPerson == 1 ? 0 : 1]; }

uint32_t IdValue(int slot) { return CurIdNumbers ? CurIdNumbers[slot] : 0; }

std::string IdText(int slot) {
  const char* text = CurIdTexts ? CurIdTexts[slot] : nullptr;
  return text ? text : "";
}

std::string OtherIdText(int slot) {
  const char* text = Other().IdTexts[slot];
  return text ? text : "";
}

// The nine SIN digits of text, or empty when it is not a valid number.
std::string SinDigits(const char* text) {
  char digits[kSinDigitsSize] = "";
  if (!text || !ValidateSin(text, digits, sizeof digits)) return "";
  return digits;
}

// text with the special characters (and "/", "&") blanked and, unless
// keepDigits, its digits removed; cut to length characters, without
// trailing blanks.
std::string Cleaned(std::string text, bool keepDigits, size_t length) {
  if (!keepDigits) std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
  BlankSpecialChars(text.data(), kAddressExtra, 1);
  if (text.size() > length) text.resize(length);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// True when a status-change instance of the person has StatusChange 8.
bool HasSpouseStatusChange() {
  if (CurrentRecord().sectionCounts[kSectionStatusChanges] == 0) return false;
  SavedSectionCtx* saved = SaveSectionCtx();
  bool found = false;
  for (int32_t mode = kSectionFirst; GetSection(CurrentPerson, kSectionStatusChanges, mode); mode = kSectionNext) {
    if (SectionValues.integers[kSlotStatusChange] == kStatusChangeSpouse) found = true;
  }
  if (saved) RestoreSectionCtx(&saved);
  return found;
}

// The telephone digits chosen by Print-Phone.
std::string PhoneDigits() {
  char digits[kPhoneDigitsSize];
  const uint32_t choice = IdValue(kIdValuePrintPhone);
  if (choice == kPrintPhoneNone) return "0000000000";
  const std::string phone = IdText(choice == 2 || choice == 4 ? kIdTextPhoneOffice : kIdTextPhone);
  return FormatPhoneDigits(phone.c_str(), digits, sizeof digits, nullptr, 0);
}


// The fixed preparation date of the setup (dd/mm/yyyy) as CCYYMMDD.
std::string FixedDateDigits() {
  const std::string d(FixedDateText, strnlen(FixedDateText, sizeof FixedDateText));
  if (d.size() != 10) return "";
  return d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
}

void WriteBti() {
  const std::string runDate = FormatDateText(RunDateText, kDateYyyyMmDd);
  const std::string reference = FederalFilerReference();
  const char* version = FederalVersionCode();
  switch (FilingChannel) {
    case 2:
    case 4:
      WriteX12Segment(kSegBTI, "T6", "T1", "47", "RCCET", runDate.c_str(), "", "45", reference.c_str(), "46",
                      SecondFederalId, "94", version, nullptr);
      break;
    case 1:
      WriteX12Segment(kSegBTI, "T6", "T1", "47", "RCCET", runDate.c_str(), "", "45", reference.c_str(), "46",
                      FederalTransmitterId, "94", version, nullptr);
      break;
    default:
      WriteX12Segment(kSegBTI, "T6", "T1", "47", "RCCET", runDate.c_str(), "", "", "", "46", FederalTransmitterId,
                      "94", version, nullptr);
      break;
  }
}

// The first street-address line and the second one (empty when none).
void StreetLines(std::string* first, std::string* second) {
  char buffer[kFieldTextCopy];
  cTextLines lines(kAddressLineWidth, kAddressLines);
  const std::string apartment = IdText(kIdTextApartment);
  const std::string street = IdText(kIdTextStreet);
  const std::string box = IdText(kIdTextPoBox);
  bool any = false;
  if (!apartment.empty()) {
    lines.Append(CleanAddressText(apartment.c_str(), buffer, sizeof buffer), 0, ' ');
    any = true;
  }
  if (!street.empty()) {
    if (any) lines.Append("-", 0, ' ');
    lines.Append(CleanAddressText(street.c_str(), buffer, sizeof buffer), 0, ' ');
    any = true;
  }
  if (!box.empty()) {
    if (any) lines.Append(" ", 0, ' ');
    lines.Append(CleanAddressText(box.c_str(), buffer, sizeof buffer), 0, ' ');
  }
  lines.TrimEnd();
  *first = Cleaned(lines.Line(0), true, kAddressLength);
  *second = Cleaned(lines.Line(1), true, kAddressLength);
}

void WriteAddress() {
  const std::string province = ProvinceAbbrev(IdValue(kIdValueProvResidence));
  if (IsInterchangeChannel()) {
    WriteX12Segment(kSegN4, "", "", "", "", "", "TX", province.c_str(), nullptr);
    return;
  }
  --EnvelopeSegmentCount;
  WriteX12Segment(kSegN2, Cleaned(IdText(kIdTextCity), true, kFieldTextCopy).c_str(), nullptr);
  --EnvelopeSegmentCount;
  WriteX12Segment(kSegIN2, "05", Cleaned(IdText(kIdTextLastName), false, kNameLength).c_str(), nullptr);
  --EnvelopeSegmentCount;
  WriteX12Segment(kSegIN2, "02", Cleaned(IdText(kIdTextFirstName), false, kNameLength).c_str(), nullptr);
  std::string first, second;
  StreetLines(&first, &second);
  WriteX12Segment(kSegN3, first.c_str(), nullptr);
  if (!second.empty()) {
    --EnvelopeSegmentCount;
    WriteX12Segment(kSegN3, second.c_str(), nullptr);
  }
  std::string postCode;
  for (char c : IdText(kIdTextPostCode))
    if (c != ' ' && postCode.size() < kPostCodeLength) postCode.push_back(c);
  WriteX12Segment(kSegN4, "", ProvinceAbbrev(IdValue(kIdValueProvince)), postCode.c_str(), "", "TX",
                  province.c_str(), nullptr);
}

// N1 SY of a spouse who is alive: the first 4 letters of the first name
// (DEL when none) and the SIN.
void WriteSpouse() {
  if (CurrentRecord().coupleCategory != 2 || Other().status != 0) return;
  std::string name = Cleaned(OtherIdText(kIdTextFirstName), false, kSpouseNameLength);
  if (name.empty()) name = "\x7F";
  std::string sin = SinDigits(Other().IdTexts[kIdTextSin]);
  if (sin.empty()) sin = "000000000";
  WriteX12Segment(kSegN1, "SY", name.c_str(), "34", sin.c_str(), nullptr);
}

bool SpouseSelfEmployed() {
  if (CurrentRecord().SelfEmploymentFlag != 0) return true;
  const int64_t* r = Other().results;
  for (int entry : {kLine135NetBusinessIncome, kLine137NetProfessionalIncome, kLine139NetCommissionIncome,
                    kLine141NetFarmingIncome, kLine143NetFishingIncome})
    if (r[entry] != 0) return true;
  return false;
}

bool AppliesForGstCredit() {
  const uint32_t choice = CurrentRecord().GstCreditChoice;
  return choice == 1 || (choice != 2 && CurResults[kResGstCreditBase] != 0);
}

void WriteTia(const char* code, const char* value) { WriteX12Segment(kSegTIA, code, "", value, nullptr); }

// One direct-deposit account: the texts of codes (branch, institution,
// account) and the child benefit mark.
void WriteAccount(const DepositAccount& account, uint16_t branchCode, uint16_t childCode) {
  if (!account.present) return;
  char branch[16], institution[16];
  std::snprintf(branch, sizeof branch, "%05d", account.branch);
  std::snprintf(institution, sizeof institution, "%03d", account.institution);
  const char* texts[3] = {branch, institution, account.account.c_str()};
  for (uint16_t i = 0; i < 3; ++i) {
    PutTiaText(static_cast<uint16_t>(branchCode + i), texts[i], kFlagWholeNumber);
    if (OpenFixedRecord) OpenFixedRecord->PutTextItem(static_cast<uint16_t>(branchCode + i), texts[i]);
  }
  if (childCode != 0 && account.childBenefit) PutSmallNumberAlways(childCode, 1);
}

// The accounts of section 17: the first with DirectDeposit 1 or 2, the
// first with DirectDeposit 5.
void ReadAccounts(DepositAccount* first, DepositAccount* second) {
  if (CurrentRecord().sectionCounts[kSectionDirectDeposit] == 0) return;
  SavedSectionCtx* saved = SaveSectionCtx();
  bool haveFirst = false, haveSecond = false;
  for (int32_t mode = kSectionFirst; GetSection(CurrentPerson, kSectionDirectDeposit, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotDirectDeposit];
    DepositAccount* target = nullptr;
    if ((kind == 1 || kind == 2) && !haveFirst) {
      target = first;
      haveFirst = true;
    } else if (kind == 5 && !haveSecond) {
      target = second;
      haveSecond = true;
    }
    if (!target) continue;
    target->kind = kind;
    const char* account = SectionValues.texts[kSlotAccountNum];
    target->account = account ? account : "";
    target->branch = SectionValues.integers[kSlotBranch];
    target->institution = SectionValues.integers[kSlotFinanInst];
    // A branch or institution number wider than its five or three digits
    // is no account.
    const bool numbersValid = target->branch >= 0 && target->branch <= 99999 && target->institution >= 0 &&
                              target->institution <= 999;
    target->present = SectionValues.integerCounts[kSlotBranch] != 0 &&
                      SectionValues.integerCounts[kSlotFinanInst] != 0 && !target->account.empty() && numbersValid;
    target->childBenefit = SectionValues.integers[kSlotCtbClaim] == 1;
  }
  if (saved) RestoreSectionCtx(&saved);
}

// True when text is a dd-mm-yyyy date of the calendar.
bool IsCalendarDate(const char* text) {
  const DateTextInfo* date = ParseDateText(text);
  if (!date || !date->valid || date->year < 1 || date->month < 1 || date->month > 12 || date->day < 1) return false;
  const uint32_t year = static_cast<uint32_t>(date->year);
  const uint32_t first = DayOfYear(year, date->month, 1);
  const uint32_t next = date->month == 12 ? 365u + static_cast<uint32_t>(LeapYearFlag(year)) + 1
                                          : DayOfYear(year, date->month + 1, 1);
  return static_cast<uint32_t>(date->day) <= next - first;
}

int64_t Floor0(int64_t v) { return v > 0 ? v : 0; }

int AmountIndex(uint16_t code) {
  for (int i = 0; i < kFederalDataAmountCount; ++i)
    if (kFederalDataAmountCodes[i].code == code) return i;
  return -1;
}

}  // namespace

const FederalDataAmountCode kFederalDataAmountCodes[kFederalDataAmountCount] = {
    {5345, false}, {5347, false}, {5363, false}, {5344, false}, {5337, false}, {5354, false}, {5495, false},
    {5479, false}, {5351, false}, {5359, false}, {5033, true},  {5034, true},  {5308, true},  {5335, false},
    {5321, true},  {5367, false}, {5511, false}, {5554, false}, {5508, false}, {9907, false}, {9908, false},
    {9909, false}, {9910, false}, {9911, false}, {9912, false}, {9913, false}, {9919, false}, {9920, true},
};

char* CleanAddressText(const char* text, char* buffer, size_t size) {
  if (!buffer || size == 0) return buffer;
  std::snprintf(buffer, size, "%s", text ? text : "");
  BlankSpecialChars(buffer, kCleanExtra, 1);
  char* p = buffer;
  while (*p == ' ') ++p;
  return p;
}

const char* MaritalStatusCode(uint32_t status, bool statusChangeEight) {
  if (statusChangeEight) return "2";
  switch (status) {
    case 2: return "1";
    case 3: return "5";
    case 4: return "4";
    case 5: return "3";
    case 7: return "2";
    default: return "6";
  }
}

char SubstituteSinDigit(int position, int digit) {
  if (position < 0 || position >= static_cast<int>(kFilerDigits) || digit < 0 || digit > 9) return '0';
  return kSinSubstitution[position][digit];
}

void FilerReferenceDigits(bool byClientNumber, char out[kClientReferenceDigitsSize]) {
  if (byClientNumber) {
    // Eight digits whatever the client number: the last eight of it.
    ClientReferenceDigits(CurrentRecord().clientNumber, out);
    return;
  }
  char sin[kPhoneDigitsSize];
  KeepDigits(sin, sizeof sin, IdText(kIdTextSin).c_str());
  // A SIN of fewer than eight digits is completed with zeros.
  const size_t given = std::strlen(sin);
  for (size_t i = 0; i < kFilerDigits; ++i)
    out[i] = SubstituteSinDigit(static_cast<int>(i), i < given ? sin[i] - '0' : 0);
  out[kFilerDigits] = 0;
}

std::string FederalFilerReference() {
  std::string reference(SecondFederalId, strnlen(SecondFederalId, kFilerIdLength));
  char digits[kClientReferenceDigitsSize];
  FilerReferenceDigits(IsInterchangeChannel(), digits);
  return reference + digits;
}

const char* FederalVersionCode() {
  if (EditionCode == kEdition51) return "013C";
  switch (FilingChannel) {
    case 2: return "014B";
    case 4: return "014D";
    case 5: return "014C";
    default: return "";
  }
}

bool FederalBarcodeAllowed() {
  const int32_t* reasons = CurrentRecord().EfileReasons[0];
  for (int r : kBarcodeReasons)
    if (reasons[r] != 0) return false;
  return true;
}

void WriteFederalReturnOpening() {
  if (FilingChannel == 0) return;
  const bool full = !IsInterchangeChannel();
  const PersonRecord& p = CurrentRecord();

  WriteBti();
  if (full) WriteDateSegment("222", IdText(kIdTextBirthDate).c_str());
  WriteX12Segment(kSegDTM, "168", FixedDateDigits().c_str(), nullptr);
  WriteTia("INR", "1");
  if (p.StatementCounts[0] != 0) WriteTia("SFD", std::to_string(p.StatementCounts[0]).c_str());
  const bool identified = FilingChannel == 1 || FilingChannel == 2 || FilingChannel == 4;
  if (identified) {
    const std::string access(ThirdFederalId, strnlen(ThirdFederalId, 8));
    WriteX12Segment(kSegREF, "VU", access.c_str(), nullptr);
  }
  if (FilingChannel == 1 || FilingChannel == 4) WriteFilerReferences();
  if (!identified) EnvelopeSegmentCount += 3;

  const uint32_t currentProv = IdValue(kIdValueCurrentProv);
  if (currentProv != 0 && currentProv != IdValue(kIdValueProvince))
    WriteX12Segment(kSegREF, "ZZ", "", ProvinceAbbrev(currentProv), nullptr);
  const uint32_t firstNation = IdValue(kIdValueFirstNation);
  if (const char* code = YukonFirstNationCode(firstNation)) WriteX12Segment(kSegREF, "U1", code, nullptr);
  WriteX12Segment(kSegN1, "TP", "", "34", SinDigits(CurIdTexts ? CurIdTexts[kIdTextSin] : nullptr).c_str(),
                  nullptr);

  WriteAddress();

  WriteX12Segment(kSegPER, "TP", "", "TE", PhoneDigits().c_str(), nullptr);
  WriteX12Segment(kSegTFS, "T6", "DTR", nullptr);
  WriteX12Segment(kSegFGS, "FX", nullptr);
  const bool authorized = IdValue(kIdValueEfileAuthorize) == 1;
  if (full && authorized) {
    const std::string expire = IdText(kIdTextEfileAuthExpire);
    if (IsCalendarDate(expire.c_str())) WriteDateSegment("197", expire.c_str());
  }
  WriteSpouse();
  WriteTia("MRS", MaritalStatusCode(IdValue(kIdValueStatus), HasSpouseStatusChange()));
  WriteTia("GST", AppliesForGstCredit() ? "1" : "2");
  WriteTia("SSE", SpouseSelfEmployed() ? "1" : "0");
  WriteTia("COR", IdValue(kIdValueLanguage) == 2 ? "2" : "1");
  const uint32_t residence = IdValue(kIdValueProvResidence);
  if (residence == kProvinceNorthwest) WriteTia("NTF", firstNation == 14 || firstNation == 15 ? "1" : "2");
  if (full) {
    uint32_t address = IdValue(kIdValueEfileAddress);
    if (address < 1 || address == 5) address = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02" PRIu32, address % 100);
    WriteTia("AAA", text);
    --EnvelopeSegmentCount;
    if (authorized) WriteTia("PPC", "1");
    WriteTia("PCM", std::to_string(IdValue(kIdValuePreAssessCode)).c_str());
    const std::string oldName = IdText(kIdTextOldName);
    if ((!oldName.empty() && oldName[0] != '2') || p.FirstYearFlags[0] == 1) WriteTia("SNC", "2");
  }
  if (residence == kProvinceNewfoundland)
    WriteTia("LIL", p.NorthernFlag != 0 && IdValue(kIdValueInuit) == 1 ? "1" : "2");
  const uint32_t elections = IdValue(kIdValueElections);
  if (elections == 1 || elections == 2) WriteTia("ECR", elections == 1 ? "01" : "02");
  const std::string netIncome = std::to_string(CurResults[kLine236NetIncome] / 100);
  WriteX12Segment(kSegTIA, "SNI", netIncome.c_str(), nullptr);
  WriteX12Segment(kSegFGS, "FF", nullptr);
}

FederalReturnData GatherFederalReturnData() {
  FederalReturnData d;
  const PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;
  const uint32_t status = IdValue(kIdValueStatus);
  const uint32_t residence = IdValue(kIdValueProvResidence);
  d.netIncome = r[kLine236NetIncome];
  d.spouseRelated = r[kLine303Spouse] > 0 || CalcProvSpouseAmount(static_cast<int32_t>(residence), 0) > 0 ||
                    status == 2 || status == 7 || HasSpouseStatusChange();
  d.quebecResident = residence == kProvinceQuebec;
  // CPP or QPP contributions through employment, and on self-employment.
  // The employment contributions go under their own code when they fall
  // short of what the slips deducted (the overpayment of line 448 is the
  // difference).
  d.contributions = r[kLine308CppQppContributions];
  d.contributionsCompare = r[kLine308CppQppContributions] + r[kLine448CppOverpayment];
  d.secondContributions = r[kLine310CppQppContributions];
  // CPP on self-employment (line 421, in cents) and the self-employment
  // earnings it is computed on (line 373), outside Quebec, where the
  // Quebec pension plan takes them.
  d.amount5349 = r[kLine421CppContributionsPayable];
  d.amount5350 = r[kLine373SelfEmploymentEarnings];
  d.refundInstalment = IdValue(kIdValueRefundInstalment) == 1;
  ReadAccounts(&d.firstAccount, &d.secondAccount);

  // Amounts of the return the transmission alone carries.
  auto set = [&d](uint16_t code, int64_t value) { d.amounts[AmountIndex(code)] = value; };
  set(5344, Floor0(r[kResEntry1308] - r[kResEntry1448]) + r[kResPensionIncomeCutA] + r[kResPensionIncomeCutB]);
  // The parts of line 232 the return itemises: benefits repaid and
  // subtracted (5351), the second repaid amount of code 5 (5359), and the
  // repaid amounts of one kind that line 232 includes (5479).
  set(5351, r[kResOtherDeductionsComponentSubtractedBenefits] + r[kResRepaidAmountCode3]);
  set(5359, r[kResRepaidAmountCode5Second]);
  set(5479, r[kResMinTaxRepaidLine232]);
  // The exempt income of a registered Indian, all kinds together.
  set(5363, r[kResIndianExemptIncomeCode12] + r[kResIndianExemptIncomeCode9] + r[kResIndianExemptIncomeCode8] +
                r[kResIndianExemptIncomeCode7] + r[kResIndianExemptIncomeCode3] + r[kResOtherExemptIncome] +
                r[kResIndianExemptIncomeCleared] + r[kResIndianExemptIncomeCode17] +
                r[kResIndianExemptIncomeCode5] + r[kResIndianExemptFishing]);
  // The interest and carrying charges of line 221, at most the charges
  // entered and the investment fees behind them.
  const int64_t entered = r[kExtIntCarCharge] + r[kResFedInvestFeesCodes1] +
                          r[kQueForm39000Line107CarryingChargesAbove] + r[kResForeignIncomeAddedTp1];
  set(9913, std::min(r[kLine221CarryingCharges], entered));
  set(5354, r[kResPartnershipLimitedLossCode2]);
  d.any5354 = r[kLine122PartnershipIncome] != 0 || r[kLine126NetRentalIncome] != 0;
  set(5495, Floor0(-r[kResFedNetFarmingIncomeRestricted]));
  d.hobbyFarm = IdValue(kIdValueHobbyFarm) == 1;
  set(5033, Floor0(r[kResT4FCompanionCodes34] - r[kResT4FCompanionCode3Amounts]));
  set(5034, r[kResT4FCompanionCode3Amounts]);
  d.noIncome = IdValue(kIdValueNoIncome) == 1;
  d.mark9917 = p.age > kSeniorAge && r[kLine114CppQppBenefits] == 0;
  d.mark5522 = r[kResEntry229] != 0;
  // No form of the calculation names the amount behind the counts 5555 and
  // 5565, the sum 5507, the capped amount of 5478 and 5480, the amounts
  // 5345, 5347, 5337, 5308 and 5335, 5321 and 5367, 5511, 5554, 5508, 9907
  // to 9912, 9919 and 9920, nor the marks 5030, 9905 and 9906.  Sending a
  // guessed amount would tell the tax service something the return does
  // not say, so they stay 0 and are not written: the least the
  // transmission allows.
  return d;
}

void WriteFederalReturnCodes(const FederalReturnData& d) {
  if (d.spouseRelated && d.netIncome < 100) PutSmallNumberAlways(9918, 7);
  if (d.count5555 != 0) PutSmallNumberAlways(5555, d.count5555);
  PutAmountFlags(5507, d.sum5507, kFlagNegativeAllowed);
  const bool below = d.contributions < d.contributionsCompare || d.quebecResident;
  PutAmountFlags(below ? 5031 : 308, d.contributions, kFlagFederalCents);
  PutAmountFlags(d.quebecResident ? 5032 : 310, d.secondContributions, kFlagFederalCents);
  const int64_t w5478 = PutAmount(5478, d.amount5478);
  const int64_t w5480 = PutAmount(5480, d.amount5480);
  if (w5478 == 0 && w5480 == 0 && d.third5478 != 0) PutAmount(5478, 100);
  if (d.amount5349 != 0 && d.amount5350 != 0 && !d.quebecResident) {
    PutAmountFlags(5349, d.amount5349, kFlagFederalCents);
    PutAmount(5350, d.amount5350);
  }
  if (d.refundInstalment) {
    PutSmallNumberAlways(488, 1);
  } else {
    WriteAccount(d.firstAccount, 460, 463);
    WriteAccount(d.secondAccount, 471, 0);
  }
  int64_t written5308 = 0, written5321 = 0;
  for (int i = 0; i < kFederalDataAmountCount; ++i) {
    const uint16_t code = kFederalDataAmountCodes[i].code;
    const int64_t value = d.amounts[i];
    if (code == 5335 && written5308 == 0) continue;
    if (code == 5367 && written5321 == 0) continue;
    if (code == 5354 && !d.any5354) continue;
    if (code == 5495 && !d.hobbyFarm) continue;
    if (code == 9920 && !d.any9920) continue;
    const int64_t written = kFederalDataAmountCodes[i].cents ? PutAmountFlags(code, value, kFlagFederalCents)
                                                              : PutAmount(code, value);
    if (code == 5308) written5308 = written;
    if (code == 5321) written5321 = written;
  }
  if (d.flag5030) PutSmallNumberAlways(5030, 5);
  if (d.count5565 != 0) PutSmallNumberAlways(5565, d.count5565);
  if (d.mark9905) PutSmallNumberAlways(9905, 7);
  if (d.mark9906) PutSmallNumberAlways(9906, 7);
  if (d.noIncome) PutSmallNumberAlways(9915, 7);
  if (d.mark9917) PutSmallNumberAlways(9917, 7);
  if (d.mark5522) PutSmallNumberAlways(5522, 1);
}

void WriteFederalReturnData() {
  outT1General(8);
  outFedEfilePages(8);
  WriteFederalReturnCodes(GatherFederalReturnData());
}

int32_t WriteStatementBodies() {
  const bool federal = ReturnJurisdiction == 0;
  cFixedRecord* record = OpenFixedRecord;
  // The bar code holds at most two statement sections: with more statement
  // groups than that, it carries the identification record alone.
  bool suspended = false;
  if (federal && record && !record->Suspended() &&
      CurrentRecord().StatementCounts[0] > StatementSetKeptCount() + 2) {
    record->SetSuspended(true);
    suspended = true;
  }
  uint32_t written = 0;
  PersonRecord& p = CurrentRecord();
  const uint32_t expected = p.StatementCounts[federal ? 0 : 1];
  if (p.sectionCounts[kSectionBusinessStatements] != 0 && p.statementSet) {
    // The business statements, in their two sweeps, while the return still
    // expects statements; the statement calculation must not change the
    // optimiser's claims the transmission is written from.
    int64_t* r = p.results;
    const int64_t claimFederal = r[kResOptimiserClaimFed];
    const int64_t claimQuebec = r[kResOptimiserClaimQue];
    for (uint32_t flags : {kStmtFile | kStmtRestriction | kStmtFirstSweep, kStmtFile | kStmtRestriction | kStmtSecondSweep}) {
      for (uint32_t i = 0; written < expected; ++i) {
        int64_t amount = 0;
        if (!CalcStatement(p.statementSet, flags, i, &written, &amount)) break;
      }
    }
    r[kResOptimiserClaimFed] = claimFederal;
    r[kResOptimiserClaimQue] = claimQuebec;
  }
  if (federal) {
    // The partnership slips, one statement group each, while the return
    // still expects statements.
    const uint32_t slips = p.sectionCounts[kSectionSlips];
    for (uint32_t i = 0; i < slips && written < p.StatementCounts[0]; ++i) {
      if (!WriteSlipStatementX12(ReturnJurisdiction, &written, static_cast<int32_t>(i))) break;
    }
    // The meals and lodging claims, one statement group per claim filed.
    // One call files every claim of the person, so it is made once.
    if (p.sectionCounts[kSectionMealsLodging] != 0 && written < p.StatementCounts[0])
      CalcMealsLodgingTL2(0, kMealsFile, &written);
    // The employment expenses statement, one exhibit per instance, numbered
    // on from the statements before it.
    if (p.sectionCounts[kSectionEmploymentExpenses] != 0 && written < p.StatementCounts[0]) {
      int exhibit = static_cast<int>(written);
      EmplExpenses(0, kEmplFile, 1, &exhibit);
      if (exhibit > static_cast<int>(written)) written = static_cast<uint32_t>(exhibit);
    }
    ReturnJurisdiction = 0;
    if (suspended && OpenFixedRecord == record) record->SetSuspended(false);
  }
  return 1;
}

bool WriteFederalTransmission(bool wanted) {
  PersonRecord& p = CurrentRecord();
  if (p.clientCtx) p.clientCtx->SetQuebecMode(0);
  ReturnJurisdiction = 0;
  TiaCodePrefix = "";
  X12PrefixLetter = 0;
  FilingChannel = EfileChannel;
  const uint8_t listing = ListX12Segments;
  if (!wanted) ListX12Segments = 0;

  SetOutputMode(kModeX12);
  WriteEnvelopeHeader(0, 0);
  cFixedRecord* record = FederalBarcodeAllowed() ? new cFixedRecord(BarcodeOutputSlot, p.StatementCounts[0]) : nullptr;
  if (wanted) WriteFederalReturnOpening();
  if (record) record->WriteIdentRecord();
  WriteFederalReturnData();
  if (record) record->Close();
  WriteStatementBodies();

  bool result = false;
  if (wanted) {
    // A transmission whose segments could not all be stored has no trailer
    // and is not reported as transmitted.
    result = WriteEnvelopeTrailer() != 0;
    if (result) {
      if (!IsInterchangeChannel()) {
        SetOutputMode(kModePrint);
        PrintFilingPages();
        SetOutputMode(kModeX12);
      }
      ++p.FederalTransmissionCount;
      p.EfileState[0] = kEfileStateWritten;
      SetBit(kStatusBit6, &p.stateWord, 1);
    }
  }
  if (record) {
    record->Release();
    delete record;
  }
  ListX12Segments = listing;
  return result;
}

uint32_t StatementSetKeptCount() {
  const cStatementSet* set = CurrentRecord().statementSet;
  // The farming program statements and the inventory groups of the T1273s
  // among them: none takes a section record.
  return set ? set->programFarmingCount + set->harmonizedCount : 0;
}

namespace {

// The branch (5 digits), institution (3 digits) and account number of an
// account under its three fields.
void PrintAccount(const DepositAccount& account, uint16_t firstField) {
  char branch[16], institution[16];
  std::snprintf(branch, sizeof branch, "%05d", account.branch);
  std::snprintf(institution, sizeof institution, "%03d", account.institution);
  PutText(firstField, branch);
  PutText(static_cast<uint16_t>(firstField + 1), institution);
  PutText(static_cast<uint16_t>(firstField + 2), account.account.c_str());
}

// A preparer files the return: the person's PreparerCode, or the
// applicant's, is 5 (the code that also makes the return's preparer mark).
bool PreparerSelected() { return PreparerFlag || IdValue(kIdValuePreparerCode) == 5; }

// Page S38, the information return of the electronic filing.
void PrintInformationReturn() {
  // The page is counted with the person's pages, as every page is.
  BeginPage("S38", 0, 0);
  PutText(kS38LastName, IdText(kIdTextLastName).c_str());
  PutText(kS38FirstName, IdText(kIdTextFirstName).c_str());
  PutSinText(kS38Sin, IdText(kIdTextSin).c_str());
  PutAddressText(kS38Address, kAddressTextWidth, true, true);
  PutText(kS38Province, ProvinceAbbrev(IdValue(kIdValueProvince)));
  PutText(kS38PostCode, IdText(kIdTextPostCode).c_str());
  if (CurResults)
    for (const FilingPageAmount& a : kFederalFilingPageAmounts) PutAmount(a.field, CurResults[a.entry]);

  DepositAccount refund, benefit;
  ReadAccounts(&refund, &benefit);
  if (refund.present) {
    PutMark(kS38RefundDeposit);
    PrintAccount(refund, kS38RefundAccount);
    if (refund.childBenefit) PutMark(kS38ChildBenefit);
  }
  if (benefit.present) {
    PutMark(kS38BenefitDeposit);
    PrintAccount(benefit, kS38BenefitAccount);
  }
  // The address option goes with the transmission's TIA AAA: filed for the
  // values that code carries (1 to 4 and above 5), not filed otherwise.
  const uint32_t address = IdValue(kIdValueEfileAddress);
  PutMark(address >= 1 && address != 5 ? kS38AddressOption : kS38NoAddressOption);
  if (IdValue(kIdValueEfileAuthorize) == 1) {
    PutMark(kS38Authorized);
    PutText(kS38AuthorizationDate, IdText(kIdTextEfileAuthExpire).c_str());
  }
  PutText(kS38Date, std::string(RunDateText, strnlen(RunDateText, sizeof RunDateText)).c_str());
  if (PreparerSelected()) {
    PutText(kS38PreparerText, std::string(FederalInfoText, strnlen(FederalInfoText, kPreparerTextLength)).c_str());
    PutText(kS38FilerNumber, FilerNumberText);
  }
  PutText(kS38FilerReference, FederalFilerReference().c_str());
  EndPage();
}

// Page S98, the remittance voucher of a balance owing.
void PrintRemittanceVoucher(int64_t balance) {
  const std::string sin = IdText(kIdTextSin);
  BeginPage("S98", 0, 0);
  PutSinText(kS98Sin, sin.c_str());
  PutSinText(kS98SinAgain, sin.c_str());
  PutAmountAlways(kS98Balance, balance);
  PutText(kS98FilerNumber, FilerNumberText);
  PutText(kS98LastName, IdText(kIdTextLastName).c_str());
  PutText(kS98FirstName, IdText(kIdTextFirstName).c_str());
  PutAddressText(kS98Address, kAddressTextWidth, true, true);
  PutSmallNumberAlways(kS98Province, static_cast<int32_t>(IdValue(kIdValueProvince)));
  EndPage();
}

}  // namespace

void PrintFilingPages() {
  // The interchange channels print no filing pages.
  if (EfileChannel == 3 || EfileChannel == 5) return;
  // The pages are the federal return's: its channel gives the filer
  // reference, whichever return was written last.
  const auto channel = FilingChannel;
  FilingChannel = EfileChannel;
  PrintInformationReturn();
  BeginPage("S50", 0, 0);
  EndPage();
  const int64_t balance = CurResults ? CurResults[kFederalFilingPageBalance] : 0;
  if (balance != 0) PrintRemittanceVoucher(balance);
  FilingChannel = channel;
}
