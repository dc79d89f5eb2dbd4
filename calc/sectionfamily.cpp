// Section routines: family status, related parties and claim controls.
// What the client said about the family rather than about money: a change
// of marital status, disability and caregiving, the spouse or ex-spouse
// entered as a related party with the support paid between them, how
// transfers between the spouses are handled, the optimiser's choices,
// tuition transferred by dependants, and a non-resident's world income.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "calc/rounds.h"
#include "calc/sectionroutines.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// ---- Section 51: status change ----
constexpr int kSlotOptionalReturn = 1;  // Optional-Return
constexpr int kSlotReturnType = 2;      // Return-Type
constexpr int kSlotOptionalNI = 0;      // Optional-NI (amount)
constexpr int32_t kTimingBeforeYear = 1;
constexpr int32_t kTimingInYear = 2;
// Days between a separation and the end of the year beyond which it counts
// as a lasting one.
constexpr int32_t kSeparationDays = 90;

// ---- Section 14: infirmity ----
constexpr int kSlotInfirmity = 0;    // Infirmity (text)
constexpr int kSlotCaregiver = 0;    // Caregiver
constexpr int kSlotDisability = 1;   // Disability
constexpr int kSlotDisabilityQ = 2;  // Disability-Q
constexpr int32_t kDisabilityNotEligible = 2;
constexpr int32_t kDisabilityFirstYear = 3;
constexpr int32_t kDisabilityNoCertificate = 4;
constexpr const char* kNoDescription = "*";

// ---- Section 148: claim controls ----
constexpr int kSlotClaimBy = 1;     // Claim-By
constexpr int kSlotTransferOV = 3;  // Transfer-OV

// ---- Section 149: optimiser ----
constexpr int kSlotControl = 0;   // Control.op
constexpr int kSlotOptimize = 1;  // Optimize
constexpr int32_t kOptimiseItemA = 23;
constexpr int32_t kOptimiseItemB = 24;
// Item 26 answers the GST/HST credit question: control 44 applies for the
// credit, 45 and 48 do not.
constexpr int32_t kOptimiseGstCredit = 26;
constexpr int32_t kGstControlApply = 44;
constexpr int32_t kGstControlDecline = 45;
constexpr int32_t kGstControlDeclineToo = 48;

// ---- Section 11: tuition transferred by dependants ----
constexpr uint16_t kVarTuitionDep = 14363;
constexpr uint16_t kVarProvTuitionDep = 14774;
constexpr uint16_t kVarTransfLimit = 14362;
constexpr uint16_t kVarProvTrLimit = 14773;
constexpr int kSlotTuitionChoice = 3;  // TransferOV.t
constexpr uint32_t kProvinceOntario = 6;

// ---- Section 79: world income ----
constexpr uint16_t kVarNonResident = 12174;
constexpr uint16_t kVarWorldInc = 13945;
constexpr uint16_t kVarAmountNr = 13849;

// ---- Section 3: spouse and related parties ----
constexpr int kSectionRelatedParty = 3;
constexpr uint16_t kVarAlimonyPaid = 14220;
constexpr uint16_t kVarAlimonyRec = 14221;
// Texts.
constexpr int kSlotAddressR = 0;
constexpr int kSlotBirthDateR = 1;
constexpr int kSlotFirstNameR = 2;
constexpr int kSlotLastNameR = 3;
constexpr int kSlotSinR = 4;
// Integers.
constexpr int kSlotIntervention = 0;
constexpr int kSlotNonResidentR = 1;
constexpr int kSlotRelatedParty = 2;
constexpr int kSlotSpouseSelfEmpl = 4;
// Amounts (a second value at the next slot).
constexpr int kSlotCostLiving = 0;
constexpr int kSlotForeclosure = 1;
constexpr int kSlotNetIncomeR = 12;
constexpr int kSlotNiBefChange = 13;
constexpr int kSlotNetIncQue = 15;
constexpr int kSlotSupIncome = 16;
constexpr int kSlotTaxableIncR = 18;
constexpr int kSlotSpouseTransOV = 19;
constexpr int kSlotsSpouseTransfers[] = {20, 22, 24, 25, 26};  // Transf-Age, -Disabil, -Pension, -Senior, -Tuition
// Kinds of related party.
constexpr int32_t kPartySpouse = 1;
constexpr int32_t kPartyExSpouse = 2;
constexpr int32_t kPartyOther = 3;
constexpr int32_t kPartyOtherSpouse = 4;
// Social insurance numbers compare on their first 11 characters.
constexpr size_t kSinLength = 11;
// A code-7 support payment of this much or more counts in the large-payment sum.
constexpr int64_t kLargeSupportPayment = 300'00;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

bool HasText(const char* text) { return text && *text != '\0'; }

bool IntegerGiven(int slot) { return SectionValues.integerCounts[slot] != 0; }
bool AmountGiven(int slot) { return SectionValues.amountCounts[slot] != 0; }

// True, with the date in *out, when a dd-mm-yyyy text reads as a date.
bool ReadDate(const char* text, DateTextInfo* out) {
  if (!HasText(text)) return false;
  *out = *ParseDateText(text);
  return out->valid != 0;
}

// The status-change timing a change dated in year gives: 1 before the tax
// year, 2 in it; a later year leaves timing as it was.
uint32_t Timing(uint32_t timing, int32_t year) {
  if (year < TaxYear) return kTimingBeforeYear;
  if (year == TaxYear) return kTimingInYear;
  return timing;
}

// A Latin-1 letter.
bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// The number a text starts with (blanks before it skipped), read without
// overflow: digits past the ninth are not added.
int32_t LeadingNumber(const char* text) {
  size_t i = 0;
  while (text[i] == ' ') ++i;
  int32_t n = 0;
  for (int digits = 0; text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
    if (digits < 9) n = n * 10 + (text[i] - '0');
  return n;
}

int32_t FullYear(int32_t year) {
  if (year >= 100) return year;
  return year < 50 ? year + 2000 : year + 1900;
}

// Sets a text of the identification areas of slot p when it is still empty.
void FillEmptyText(PersonRecord& p, int position, const char* text) {
  if (HasText(p.IdTexts[position]) || !text) return;
  p.IdTexts[position] = text;
  p.idTextLengths[position] = static_cast<uint32_t>(std::strlen(text));
}

bool SameSin(const char* a, const char* b) {
  return HasText(a) && HasText(b) && std::strncmp(a, b, kSinLength) == 0;
}

// An entry that may still hold the empty marker, plus amount.
void AddOverEmpty(int64_t& entry, int64_t amount) {
  if (entry == kEmptyAmount) entry = 0;
  entry += amount;
}

// The support received and paid of one related-party instance.
struct SupportSums {
  int64_t receivedFed = 0, receivedQue = 0, grossReceivedFed = 0;
  int64_t grossPaidFed = 0, deductibleFed = 0, deductibleQue = 0, largePayments = 0;
  bool anyReceived = false, anyPaid = false;
};

SupportSums ReadSupport(int32_t slot, int64_t* r) {
  SupportSums s;
  bool received6 = false;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kVarAlimonyRec, mode) != 0;
       mode = kFieldInSection) {
    s.anyReceived = true;
    const int64_t a = CurrentField.amount;
    const int64_t b = CurrentField.secondAmount;
    switch (CurrentField.companionChoice) {
      case 6:
        received6 = true;
        s.receivedFed += a;
        s.receivedQue += b;
        s.grossReceivedFed += a;
        r[kResSupportReceivedSecondAmountTotal] += b;
        break;
      case 8:
      case 9:
        s.receivedFed -= a;
        s.receivedQue -= b;
        r[CurrentField.companionChoice == 8 ? kResSupportReceivedCode8Second : kResSupportReceivedCode9Second] += b;
        break;
      default:
        break;
    }
  }
  s.receivedFed = std::max<int64_t>(s.receivedFed, 0);
  s.receivedQue = std::max<int64_t>(s.receivedQue, 0);
  if (s.anyReceived && !received6) s.grossReceivedFed = s.receivedFed;

  bool paid47 = false;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kVarAlimonyPaid, mode) != 0;
       mode = kFieldInSection) {
    s.anyPaid = true;
    const int64_t a = CurrentField.amount;
    const int64_t b = CurrentField.secondAmount;
    switch (CurrentField.companionChoice) {
      case 4:
      case 7:
        paid47 = true;
        s.grossPaidFed += a;
        s.deductibleFed += a;
        s.deductibleQue += b;
        r[kResSupportPaidSecondAmountTotal] += b;
        if (CurrentField.companionChoice == 7 && b >= kLargeSupportPayment) s.largePayments += b;
        break;
      case 10:
      case 11:
        s.deductibleFed -= a;
        s.deductibleQue -= b;
        r[CurrentField.companionChoice == 10 ? kResSupportPaidCode10Second : kResSupportPaidCode11Second] += b;
        break;
      default:
        break;
    }
  }
  s.deductibleFed = std::max<int64_t>(s.deductibleFed, 0);
  s.deductibleQue = std::max<int64_t>(s.deductibleQue, 0);
  if (s.anyPaid && !paid47) s.grossPaidFed = s.deductibleFed;
  return s;
}

// A single person's spouse or former spouse: the other slot takes the
// identity the instance gives where its own is missing.
void FillOtherIdentity(PersonRecord& other) {
  const char* const* t = SectionValues.texts;
  FillEmptyText(other, kIdTextFirstName, t[kSlotFirstNameR]);
  FillEmptyText(other, kIdTextLastName, t[kSlotLastNameR]);
  FillEmptyText(other, kIdTextSin, t[kSlotSinR]);
  FillEmptyText(other, kIdTextStreet, t[kSlotAddressR]);
  if (!HasText(other.IdTexts[kIdTextBirthDate]) && HasText(t[kSlotBirthDateR])) {
    FillEmptyText(other, kIdTextBirthDate, t[kSlotBirthDateR]);
    DateTextInfo birth{};
    if (ReadDate(t[kSlotBirthDateR], &birth)) other.age = TaxYear - birth.year;
  }
  const char* first = HasText(other.IdTexts[kIdTextFirstName]) ? other.IdTexts[kIdTextFirstName] : "";
  const char* last = HasText(other.IdTexts[kIdTextLastName]) ? other.IdTexts[kIdTextLastName] : "";
  std::snprintf(other.displayNames[kDisplayNameLastFirst], kDisplayNameSize, "%s, %s", last, first);
  std::snprintf(other.displayNames[kDisplayNameFirstLast], kDisplayNameSize, "%s %s", first, last);
}

}  // namespace

void LoadStatusChangeSect() {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  PersonRecord& other = PersonSlots[1 - slot];
  p.StatusChangeReturnKind = SectionValues.integers[kSlotReturnType];
  // A change of marital status is entered for the person: a couple may then
  // share the designated dependant's studies amount by the months of the
  // change (TP-1 line 22).
  if (SectionValues.integers[kStatusChangeKindSlot] != 0) p.StatusChangeFlag = 1;
  const char* changeDate = SectionValues.texts[kStatusChangeDateSlot];
  if (HasText(changeDate)) {
    DateTextInfo change{};
    const bool dated = ReadDate(changeDate, &change);
    int32_t kind = SectionValues.integers[kStatusChangeKindSlot];
    switch (kind) {
      case 2:
      case 13:
        kind = 3;
        SectionValuesToChange()->integers[kStatusChangeKindSlot] = kind;
        [[fallthrough]];
      case 3: {
        // A separation lasting past 90 days at the end of the tax year.
        char yearEnd[kDateTextSize];
        std::snprintf(yearEnd, sizeof yearEnd, "31-12-%04d", static_cast<int>(TaxYear));
        DateTextInfo end{};
        if (dated && ReadDate(yearEnd, &end) && end.dayCount - change.dayCount > kSeparationDays)
          p.StatusChange90DayMark = 1;
        break;
      }
      case 4:
      case 12:
        if (dated) {
          p.status = Timing(p.status, change.year);
          if (change.year <= TaxYear + 1) CopyText(p.statusChangeDateText, changeDate, kDateTextSize);
        }
        p.StatusChangeKind412Mark = 1;
        break;
      case 6:
        p.StatusChangeKind6Mark = 1;
        break;
      case 9:
        // The change belongs to the other person (the spouse's death).
        if (dated) {
          other.status = Timing(other.status, change.year);
          if (change.year == TaxYear) CopyText(other.statusChangeDateText, changeDate, kDateTextSize);
        }
        break;
      default:
        CopyText(p.otherChangeDateText, changeDate, kDateTextSize);
        break;
    }
  }
  if (SectionValues.integers[kSlotOptionalReturn] == 1 && p.StatusChangeReturnKind == 1 && p.status != 0)
    p.results[kResOptionalReturnNetIncome] = SectionValues.amounts[kSlotOptionalNI];
}

void LoadInfirmitySect() {
  PersonRecord& p = PersonSlots[Slot()];
  const char* text = SectionValues.texts[kSlotInfirmity];
  if (HasText(text)) {
    p.InfirmityMarker = 1;
    p.QueInfirmityMarker = 1;
    // The family byte: some member of the family has an infirmity entered
    // (it keeps the representative's consent of section 176 from counting
    // as an authorisation of its own).
    InfirmityFamilyFlag = 1;
    const int32_t number = LeadingNumber(text);
    const char* description = text;
    if (number >= 1) {
      p.FedInfirmityYear = FullYear(number);
      description = nullptr;
      for (const char* c = text; *c != '\0'; ++c) {
        if (IsLetter(static_cast<unsigned char>(*c))) {
          description = c;
          break;
        }
      }
    }
    CopyText(p.InfirmityText, HasText(description) ? description : kNoDescription, kInfirmityTextSize);
    p.QueInfirmityYear = p.FedInfirmityYear;
  }

  const int32_t fedCode = SectionValues.integers[kSlotDisability];
  if (!IntegerGiven(kSlotDisabilityQ)) {
    SectionArea& values = *SectionValuesToChange();
    values.integers[kSlotDisabilityQ] = fedCode;
    values.integerCounts[kSlotDisabilityQ] = 1;
  }
  const int32_t queCode = SectionValues.integers[kSlotDisabilityQ];
  if (fedCode == kDisabilityNoCertificate) p.InfirmityMarker = 0;
  if (queCode == kDisabilityNoCertificate) p.QueInfirmityMarker = 0;

  auto eligible = [](uint8_t mark, int32_t code) -> uint8_t {
    if (mark != 0) return code != kDisabilityNotEligible ? 1 : 0;
    return code == 1 || code == kDisabilityFirstYear ? 1 : 0;
  };
  p.FedDisability = eligible(p.InfirmityMarker, fedCode);
  p.QueDisability = eligible(p.QueInfirmityMarker, queCode);

  if (SectionValues.integers[kSlotCaregiver] == 1) p.results[kResCaregiver] = 1;

  if (fedCode == kDisabilityFirstYear) p.FedInfirmityYear = TaxYear;
  if (queCode == kDisabilityFirstYear) p.QueInfirmityYear = TaxYear;
  if (p.FedInfirmityYear == TaxYear) p.SituationFlags[kCountInfirmityYear] += 1;
}

void LoadClaimTransferSect() {
  PersonRecord& p = PersonSlots[Slot()];
  const int32_t claimBy = SectionValues.integers[kSlotClaimBy];
  const bool byPerson = claimBy == 6 || claimBy == 8;
  const bool bySpouse = claimBy == 7 || claimBy == 9;
  switch (SectionValues.integers[kSlotTransferOV]) {
    case 3:
      if (byPerson) p.results[kResClaimTransferFirst] = kNotComputed;
      if (bySpouse) p.results[kResClaimTransferFirst] = 0;
      break;
    case 11:
      if (byPerson) p.results[kResClaimTransferSecond] = kNotComputed;
      if (bySpouse) p.results[kResClaimTransferSecond] = 0;
      break;
    case 6:
      if (byPerson) p.TransferOverrideA = 1;
      if (bySpouse) p.TransferOverrideA = 2;
      break;
    case 15:
      p.TransferOverrideB = bySpouse ? 2 : 1;
      break;
    default:
      break;
  }
}

void LoadOptimiserSect() {
  const int32_t item = SectionValues.integers[kSlotOptimize];
  // The person's own answer to the GST/HST credit question, kept as soon as
  // the record is loaded so that the input checks of the round see it; the
  // other controls leave an answer given before.
  if (item == kOptimiseGstCredit) {
    uint32_t& choice = PersonSlots[Slot()].GstCreditChoice;
    switch (SectionValues.integers[kSlotControl]) {
      case kGstControlApply:
        choice = 1;
        break;
      case kGstControlDecline:
      case kGstControlDeclineToo:
        choice = 2;
        break;
      default:
        break;
    }
    return;
  }
  // Only the applicant's choice words count; the spouse's are ignored.
  if (Slot() != 0) return;
  if (item != kOptimiseItemA && item != kOptimiseItemB) return;
  const int word = item == kOptimiseItemA ? 0 : 1;
  uint16_t& mine = PersonSlots[0].OptimiserChoiceWords[word];
  uint16_t& theirs = PersonSlots[1].OptimiserChoiceWords[word];
  switch (SectionValues.integers[kSlotControl]) {
    case 44:
      mine = 1;
      theirs = 2;
      break;
    case 45:
      mine = 2;
      theirs = 2;
      break;
    case 47:
      mine = 2;
      theirs = 1;
      break;
    default:
      break;
  }
  if (FamilyTable[1].clientNumber == 0) theirs = 2;
}

void LoadFirstYearField() {
  PersonRecord& p = PersonSlots[Slot()];
  constexpr uint16_t kVarFirstYear = 11015;
  // First-Year has a Quebec value of its own: the federal and the Quebec
  // first-return indicators (the Quebec one is the federal one when no
  // Quebec value is given).
  if (CurrentField.code == kVarFirstYear) {
    p.FirstYearFlags[0] = static_cast<uint32_t>(CurrentField.integer);
    p.FirstYearFlags[1] = static_cast<uint32_t>(CurrentField.secondInteger);
  }
  else
    p.FirstYearItem = static_cast<uint32_t>(FieldToInt(CurrentField.value, CurrentField.valueTextLength));
}

void LoadTuitionTransferSect() {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool ontario = p.IdNumbers[kIdValueProvResidence] == kProvinceOntario;
  const int64_t fedCap = y.TuitionTransferMax;
  const int64_t provCap = ontario ? y.OntarioTuitionTransferMax : y.TuitionTransferMax;

  bool fedPositive = false;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kVarTuitionDep, mode) != 0;
       mode = kFieldInSection) {
    const int64_t a = CurrentField.amount;
    r[kResFedTuitionReceivedTransfer] += std::min(a, fedCap);
    if (a > fedCap) p.ErrorCounters[kErrAmountTransferTuitionEducationExpenses] += 1;
    if (a > 0) fedPositive = true;
  }
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kVarProvTuitionDep, mode) != 0;
       mode = kFieldInSection) {
    const int64_t a = CurrentField.amount;
    r[kResProvTuitionReceivedTransfer] += std::min(a, provCap);
    if (a > provCap) p.ErrorCounters[kErrAmountTransferTuitionEducationExpenses] += 1;
    if (a > 0 && !fedPositive) p.EfileReasons[kEfileFederal][kReasonProvincialTuitionTransferAmountWithout129] += 1;
  }

  const bool fedGiven = GetField(slot, kVarTransfLimit, kFieldRestart | kFieldInSection) != 0;
  const int64_t fedLimit = fedGiven ? CurrentField.amount : 0;
  const bool provGiven = GetField(slot, kVarProvTrLimit, kFieldRestart | kFieldInSection) != 0;
  const int64_t provLimit = provGiven ? CurrentField.amount : 0;

  int32_t choice = SectionValues.integers[kSlotTuitionChoice];
  if (!IntegerGiven(kSlotTuitionChoice) || choice < 1 || choice > 7) {
    if (fedGiven || provGiven) p.WarningCounters[kWarnIgnoredAmountsPortionUnusedTuition] += 1;
    return;
  }
  if (choice == 5 && FamilyTable[1].clientNumber == 0) choice = 2;
  p.TuitionTransferChoice = choice;
  if ((fedGiven || provGiven) && (choice < 3 || choice > 7)) {
    p.WarningCounters[kWarnIgnoredAmountsPortionUnusedTuition] += 1;
    return;
  }
  if (provLimit > 0 && !fedGiven) {
    const bool ownFamily = slot == 0 && (p.personType == kPersonApplicant || p.personType == kPersonSpouse);
    int32_t* reasons = p.EfileReasons[kEfileFederal];
    if (ownFamily) {
      if (choice == 6 || choice == 7) reasons[kReasonProvincialTuitionTransferAmountWithout127] += 1;
    } else if (choice == 4 || choice == 5 || choice == 7) {
      reasons[kReasonProvincialTuitionTransferAmountWithout128] += 1;
    }
    r[kResProvTuitionTransferLimit] = provLimit;
  } else {
    r[kResFedTuitionTransferLimit] = fedLimit;
    r[kResProvTuitionTransferLimit] = provLimit;
  }
  if (fedLimit > fedCap) p.ErrorCounters[kErrAmountTransferTuitionEducationExpenses44] += 1;
  if (provLimit > provCap) p.ErrorCounters[kErrAmountTransferTuitionEducationExpenses44] += 1;
}

void LoadNonResidentSect() {
  const int32_t slot = Slot();
  int64_t* r = PersonSlots[slot].results;
  if (GetField(slot, kVarNonResident, kFieldRestart) == 0) return;
  if (CurrentField.integer != 2 && CurrentField.integer != 3) return;

  // Each World-Inc item is found afresh from the start of the instance, so
  // that the walk of its group never carries the search past the instance.
  for (uint32_t n = 1;; ++n) {
    bool found = false;
    int32_t mode = kFieldRestart | kFieldInSection;
    for (uint32_t i = 0; i < n; ++i, mode = kFieldInSection) {
      found = GetField(slot, kVarWorldInc, mode) != 0;
      if (!found) break;
    }
    if (!found) break;
    if (CurrentField.integer != 2 || !MarkGroup(slot)) continue;
    for (int32_t m = kFieldRestart | kFieldInGroup; GetField(slot, kVarAmountNr, m) != 0; m = kFieldNext | kFieldInGroup) {
      r[kResWorldIncomeMark] = 1;
      const int64_t a = CurrentField.amount;
      switch (CurrentField.companionChoice) {
        case 3: r[kResWorldIncomeCode3] += a; break;
        case 4: r[kResWorldIncomeCode4] += a; break;
        case 6: r[kResWorldIncomeCode6] += a; break;
        case 9: r[kResWorldIncomeCode9] += a; break;
        case 11: r[kResWorldIncomeCode11] += a; break;
        case 12: r[kResWorldIncomeCode12] += a; break;
        case 7:
        case 13: r[kResEntry763] += a; break;
        default: break;
      }
    }
  }
  r[kResWorldIncomeTotal] = r[kResWorldIncomeCode3] + r[kResWorldIncomeCode4] + r[kResWorldIncomeCode6] +
                            r[kResWorldIncomeCode9] + r[kResWorldIncomeCode11] + r[kResWorldIncomeCode12] +
                            r[kResEntry763];
}

void LoadRelatedPartySect() {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  PersonRecord& other = PersonSlots[1 - slot];
  int64_t* r = p.results;
  const bool single = CoupleFlag == 0;

  // The first ex-spouse entered: its number tells support paid to that
  // person under another record (the spouse before the separation).
  char exSpouseSin[kSinLength + 1] = "";
  int32_t exSpouseInstance = -1;
  int32_t index = 0;
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionRelatedParty, mode); mode = kSectionNext, ++index) {
    if (SectionValues.integers[kSlotRelatedParty] == kPartyExSpouse) {
      CopyText(exSpouseSin, SectionValues.texts[kSlotSinR], sizeof exSpouseSin);
      exSpouseInstance = index;
      break;
    }
  }

  index = 0;
  for (int32_t mode = kSectionFirst; GetSection(slot, kSectionRelatedParty, mode); mode = kSectionNext, ++index) {
    const int32_t kind = SectionValues.integers[kSlotRelatedParty];
    const int64_t* a = SectionValues.amounts;
    const char* const* t = SectionValues.texts;
    const bool spouseOrEx = kind == kPartySpouse || kind == kPartyExSpouse;

    if (CoupleFlag == 1 && p.personType == kPersonApplicant && spouseOrEx)
      p.ErrorCounters[kErrExSpouseCurrentSpouseDelete] += 1;
    if (kind == kPartySpouse) {
      for (int s : kSlotsSpouseTransfers)
        if (AmountGiven(s)) p.SpouseTransfersMark = 1;
      if (single) {
        other.IdNumbers[kIdValueProvResidence] = p.IdNumbers[kIdValueProvResidence];
        other.IdNumbers[kIdValueProvince] = p.IdNumbers[kIdValueProvResidence];
      }
      // The spouse entered as a related party: the mark the family
      // amounts read, and the person byte of the child-care notes.
      p.SpouseEnteredMark = 1;
      p.DependantMarker = 1;
      // The spouse is self-employed: the Quebec return's mark and the flag
      // of the transmissions.
      if (SectionValues.integers[kSlotSpouseSelfEmpl] == 1) p.SpouseSelfEmployedMark = p.SelfEmploymentFlag = 1;
    }
    if (spouseOrEx) {
      other.results[kResCapGainsLimitedInclusion] += a[kSlotForeclosure];
      if (AmountGiven(kSlotCostLiving)) r[kResCostLivingCredit] += a[kSlotCostLiving];
    }
    if (kind == kPartySpouse && AmountGiven(kSlotNetIncQue)) r[kResSpouseQueNetIncomeEntered] = a[kSlotNetIncQue];
    if (AmountGiven(kSlotNetIncomeR)) {
      if (kind == kPartySpouse || kind == kPartyOtherSpouse) {
        r[kResSpouseNetIncomeEntered] = a[kSlotNetIncomeR];
        r[kResSpouseQueNetIncome] = r[kResSpouseQueNetIncomeEntered];
      } else if (kind == kPartyOther) {
        r[kResRelatedPartyNetIncomeEntered] = a[kSlotNetIncomeR];
      }
    }
    if (AmountGiven(kSlotSpouseTransOV)) {
      r[kResSpouseTransferOverride] = a[kSlotSpouseTransOV];
      r[kResSpouseTransferOverrideSecond] = a[kSlotSpouseTransOV];
    }
    if (kind == kPartySpouse && AmountGiven(kSlotTaxableIncR)) r[kResSpouseTaxableIncome] = a[kSlotTaxableIncR];
    if (spouseOrEx && IntegerGiven(kSlotNonResidentR) && SectionValues.integers[kSlotNonResidentR] == 1)
      p.SpouseNonResidentMark = 1;
    if (kind == kPartySpouse || kind == kPartyOtherSpouse) {
      r[kResSpouseSupplementaryIncome] += a[kSlotSupIncome];
      r[kResSpouseQueSupplementaryIncome] += a[kSlotSupIncome + 1];
      SingleWithDependants = 0;
    } else if (kind == kPartyOther) {
      r[kResRelatedPartySecondValue] += a[kSlotSupIncome + 1];
    }

    // Support received and paid, then their lines.  The group reads below
    // move the stream cursor only; SectionValues keeps the instance.
    const SupportSums s = ReadSupport(slot, r);
    // T1 line 230: support payments made
    r[kLine230SupportPaymentsMade] += s.grossPaidFed;
    r[kQueLine225SupportPaymentsDeductible] += s.deductibleQue;
    if (s.anyPaid) p.SupportPaidInstances += 1;
    if (s.deductibleQue != 0 && SectionValues.integers[kSlotIntervention] == 1 &&
        (!HasText(t[kSlotFirstNameR]) || !HasText(t[kSlotLastNameR])))
      p.EfileReasons[kEfileQuebec][kReasonExSpouseNameRequiredClaiming] += 1;
    // T1 line 128: support payments received (taxable)
    if (s.receivedFed > 0) r[kLine128SupportPaymentsReceived] += s.receivedFed;
    // T1 line 156: support payments received (gross)
    r[kLine156SupportPaymentsReceived] += s.grossReceivedFed;
    r[kQueLine142SupportPaymentsReceived] += s.receivedQue;
    r[kQueLine277LargeSupportPayment] += s.largePayments;
    if (s.anyReceived) p.SupportReceivedInstances += 1;

    // T1 line 220: support payments deducted.  Support paid to a spouse
    // before the separation (net income before the change given, or the
    // record of the ex-spouse entered again under another record) waits in
    // its own entry for the test against the spouse amount.
    const bool beforeChange = AmountGiven(kSlotNiBefChange);
    const bool exSpouseAgain = index != exSpouseInstance && SameSin(t[kSlotSinR], exSpouseSin);
    if (beforeChange || exSpouseAgain)
      r[kResSupportPaidSpouse] += s.deductibleFed;
    else
      r[kLine220SupportPaymentsDeducted] += s.deductibleFed;
    if (beforeChange) {
      AddOverEmpty(r[kResSpouseNetIncomeBeforeChange], a[kSlotNiBefChange]);
      AddOverEmpty(r[kResQueSpouseNetIncomeBeforeChange], a[kSlotNiBefChange + 1]);
    }

    if (single && (spouseOrEx || kind == kPartyOtherSpouse)) FillOtherIdentity(other);
    if (kind == kPartyExSpouse) p.ExSpouseMark = 1;
    if (spouseOrEx)
      p.EfileReasons[kEfileFederal][kReasonSameSinSocialInsuranceNumber163] =
          SameSin(t[kSlotSinR], p.IdTexts[kIdTextSin]) ? 1 : 0;
  }

  if (slot == 0 && (p.personType == kPersonApplicant || p.personType == kPersonSpouse))
    p.ErrorCounters[kErrDeletePageSpouseSchedule2] =
        p.SpouseTransfersMark != 0 && r[kResSpouseNetIncomeEntered] == kEmptyAmount &&
                r[kResSpouseNetIncomeBeforeChange] == kEmptyAmount
            ? 1
            : 0;
}
