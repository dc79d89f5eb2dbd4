#include "calc/yearsetup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "calc/sectionroutines.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "person/familystate.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Identification values, texts and amounts read here.
constexpr int kIdValueMaritalStatus = 49;
constexpr int kIdTextEmigrationDate = 20;
constexpr int kIdTextReturnLabel = 41;  // Plan-Title
constexpr int kIdTextTitle = 51;        // Title
constexpr int kIdAmountOasEntered = kExtOapOv - kExtendedResultsBase;  // OAP-OV

// Marital status, relationship, language and gender codes.
constexpr uint32_t kStatusSingle = 1;
constexpr uint32_t kStatusMarried = 2;
constexpr uint32_t kStatusWidowed = 5;
constexpr uint32_t kStatusCommonLaw = 7;
constexpr uint32_t kRelationSpouse = 15;
constexpr uint32_t kLanguageEnglish = 1;
constexpr uint32_t kSexMale = 1;

constexpr uint8_t kCoupleLiving = 2;
constexpr uint8_t kCoupleNotLiving = 1;

// The person's status-change timing (PersonRecord::status).
constexpr uint32_t kChangeNone = 0;
constexpr uint32_t kChangeBeforeYear = 1;
constexpr uint32_t kChangeInYear = 2;

// Bankruptcy statuses (identification value 3) and the bankruptcy setup
// flag, without which no bankruptcy counts.
constexpr uint32_t kPreBankruptcy = 1;
constexpr uint32_t kPostBankruptcy = 2;
constexpr uint32_t kTrusteeReturn = 3;
constexpr uint16_t kSetupFlagBankruptcy = 0x40;

// The bankruptcy section and its items.
constexpr int32_t kSectionBankruptcy = 15;
constexpr uint16_t kVarBankruptDate = 12506;
constexpr uint16_t kVarProposalDate = 14435;
constexpr uint16_t kVarEstimates = 13401;
constexpr int32_t kBankruptDateCode4 = 4;
constexpr int32_t kEstimatesBefore = 1;
constexpr int32_t kEstimatesAfter = 2;

// Answers of the status change section.
constexpr int32_t kAnswerYes = 1;
constexpr int32_t kAnswerNo = 2;
constexpr int32_t kChangeSeparated = 2;  // kinds 2 and 3: a separation
constexpr int32_t kChangeSeparatedToo = 3;
constexpr int32_t kChangeGainsDependant = 11;

// Residency bits: arrived in the year, left in the year, and the kinds of
// residence whose old age security is taken as entered.
constexpr uint8_t kResidencyEntered = 0x20;
constexpr uint8_t kResidencyDeparted = 0x40;
constexpr uint8_t kResidencyOasAsEntered = 0x1d;

// The setup value that takes line 113 as entered rather than computed from
// the age.
constexpr int kOasAsEnteredOption = 2;

constexpr int32_t kOasAge = 65;
constexpr int32_t kAdultAge = 18;
constexpr int32_t kFormFederal = 0;

bool IsEmptyText(const char* text) { return !text || *text == '\0'; }

void SetText(PersonRecord& p, int position, const char* text) {
  p.IdTexts[position] = text;
  p.idTextLengths[position] = static_cast<uint32_t>(std::strlen(text));
}

// True, with the date in *out, when a dd-mm-yyyy text is a date of the tax
// year (month 1 to 12).
bool DateOfYear(const char* text, DateTextInfo* out) {
  if (IsEmptyText(text)) return false;
  const DateTextInfo d = *ParseDateText(text);
  if (!d.valid || d.year != TaxYear || d.month < 1 || d.month > 12 || d.dayOfYear < 1) return false;
  *out = d;
  return true;
}

bool DatedInTaxYear(const char* text) {
  DateTextInfo d;
  return DateOfYear(text, &d);
}

// Dated in a year, but not the tax year.
bool DatedInOtherYear(const char* text) {
  if (IsEmptyText(text)) return false;
  const DateTextInfo d = *ParseDateText(text);
  return d.valid && d.year != TaxYear;
}

// The month of a date text, 0 when it has none.
int32_t MonthOf(const char* text) {
  if (IsEmptyText(text)) return 0;
  const int32_t month = ParseDateText(text)->month;
  return month >= 1 && month <= 12 ? month : 0;
}

// Whether the person lives as a couple, and the eligible-dependant and
// single-parent marks of a single parent.
void SetupCoupleCategory(PersonRecord& p, const PersonRecord& other) {
  const uint32_t status = p.IdNumbers[kIdValueMaritalStatus];
  const bool livesAsCouple = status == kStatusMarried || status == kStatusCommonLaw;
  if (SingleWithDependants == 0 || livesAsCouple) {
    // A widow of the year whose spouse is known counts as living as a
    // couple for the year.
    bool couple = livesAsCouple || (status == kStatusWidowed && (CoupleFlag == 1 || p.SpouseEnteredMark != 0) &&
                                    other.status == kChangeInYear);
    if (!couple)
      couple = p.IdNumbers[kIdValueRelation] == kRelationSpouse ||
               (CoupleFlag == 1 && other.IdNumbers[kIdValueRelation] == kRelationSpouse);
    p.coupleCategory = couple ? kCoupleLiving : kCoupleNotLiving;
    return;
  }
  p.coupleCategory = kCoupleNotLiving;
  p.EligibleDependantMark = 1;
  if (p.QuebecReturn != 0) p.SingleParentMark = 1;
}

// The changes of the year may take the eligible-dependant and single-parent
// marks away, or give them; a separation of the year marks the spouse as
// entered.
void ApplyStatusChanges(int32_t slot, PersonRecord& p) {
  constexpr int32_t kKeepsMarks[] = {0, 4, 7, 10};
  for (int32_t mode = kSectionFirst; GetSection(slot, kStatusChangeSection, mode); mode = kSectionNext) {
    if (!DatedInTaxYear(SectionValues.texts[kStatusChangeDateSlot])) continue;
    const int32_t kind = SectionValues.integers[kStatusChangeKindSlot];
    const int32_t dependant = SectionValues.integers[kStatusChangeEquivSlot];
    const int32_t singleParent = SectionValues.integers[kStatusChangeSingleParentSlot];
    if (std::find(std::begin(kKeepsMarks), std::end(kKeepsMarks), kind) == std::end(kKeepsMarks)) {
      if (dependant == kAnswerNo) p.EligibleDependantMark = 0;
      if (singleParent == kAnswerNo) p.SingleParentMark = 0;
    }
    if (kind == kChangeGainsDependant) {
      if (dependant == kAnswerYes) p.EligibleDependantMark = 1;
      if (p.QuebecReturn != 0 && singleParent == kAnswerYes) p.SingleParentMark = 1;
    }
  }
  // A separation (kinds 2 and 3): the first one of the year counts; those
  // dated in other years before it are warned about.
  for (int32_t mode = kSectionFirst; GetSection(slot, kStatusChangeSection, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kStatusChangeKindSlot];
    if (kind != kChangeSeparated && kind != kChangeSeparatedToo) continue;
    const char* date = SectionValues.texts[kStatusChangeDateSlot];
    if (DatedInTaxYear(date)) {
      p.SpouseEnteredMark = 1;
      break;
    }
    if (DatedInOtherYear(date)) p.WarningCounters[kWarnReportedChangeMaritalStatusNot] += 1;
  }
}

// The bankruptcy date kept with the person: BankruptDate, else
// Proposal-Date, at most 10 characters, and whether its code is 4.
void ReadBankruptDate(int32_t slot, PersonRecord& p) {
  for (uint16_t code : {kVarBankruptDate, kVarProposalDate}) {
    if (GetField(slot, code, kFieldRestart | kFieldInSection) == 0 || CurrentField.valueLength == 0) continue;
    constexpr uint32_t kMost = kBankruptDateSize - 1;
    const uint32_t n = std::min(CurrentField.valueLength, kMost);
    std::memcpy(p.bankruptDateText, CurrentField.value, n);
    p.bankruptDateText[n] = 0;
    p.bankruptDateCode4 = CurrentField.companionChoice == kBankruptDateCode4 ? 1 : 0;
    return;
  }
}

// The bankruptcy period: the date, its month and the part of the year the
// return covers (proration factor 2), and the estimates of the net income
// before and after the bankruptcy.
void SetupBankruptcy(int32_t slot, PersonRecord& p) {
  p.bankruptDateText[0] = 0;
  p.bankruptcyMonth = 0;
  p.bankruptDateCode4 = 0;
  p.bankruptcyMonthFactor = 1.0;
  p.ProrationFactor2 = 1.0;
  p.ProrationFactor2Copy = 1.0;
  const uint32_t status = p.IdNumbers[kIdValueBankruptcy];
  if (status == 0 || (SetupFlags & kSetupFlagBankruptcy) == 0) return;
  if (!GetSection(slot, kSectionBankruptcy, kSectionFirst)) return;
  ReadBankruptDate(slot, p);
  if (p.bankruptDateText[0] != 0) {
    p.bankruptcyMonth = static_cast<uint8_t>(MonthOf(p.bankruptDateText));
    p.bankruptcyMonthFactor = 0.0;
    p.ProrationFactor2 = 0.0;
    DateTextInfo date;
    if (DateOfYear(p.bankruptDateText, &date)) {
      const int32_t yearDays = YearParams.YearDayCount;
      const int32_t daysBefore = std::max(date.dayOfYear - 1, 0);
      const double monthShare = date.month / 12.0;
      int32_t days = -1;
      if (status == kPreBankruptcy) {
        days = daysBefore;
        p.bankruptcyMonthFactor = monthShare;
      } else if (status == kPostBankruptcy) {
        days = yearDays - daysBefore;
        p.bankruptcyMonthFactor = 1.0 - monthShare;
      }
      if (days >= 0) {
        p.ProrationFactor2 = static_cast<double>(days) / yearDays;
        p.BankruptcyDays = days;
      }
    }
  }
  p.ProrationFactor2Copy = p.ProrationFactor2;
  if (status != kPreBankruptcy && status != kPostBankruptcy) return;
  int64_t* r = p.results;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kVarEstimates, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    if (CurrentField.companionChoice == kEstimatesBefore) {
      r[kResPreBankruptcyNetIncome] = CurrentField.amount;
      r[kResBankruptcySplitFirstSecond] = CurrentField.secondAmount;
    } else if (CurrentField.companionChoice == kEstimatesAfter) {
      r[kResBankruptcySplitSecondFirst] = CurrentField.amount;
      r[kResBankruptcySplitSecondSecond] = CurrentField.secondAmount;
    }
  }
}

// The label of a bankruptcy or proposal return, unless the user gave one.
void SetupReturnLabel(PersonRecord& p) {
  if (!IsEmptyText(p.IdTexts[kIdTextReturnLabel])) return;
  const bool english = p.IdNumbers[kIdValueLanguage] == kLanguageEnglish;
  const char* label = nullptr;
  switch (p.bankruptcyStatus) {
    case 1: label = english ? "Pre-bankruptcy return" : "D\xE9" "claration pr\xE9-faillite"; break;
    case 2: label = english ? "Post-bankruptcy return" : "D\xE9" "claration post-faillite"; break;
    case 3: label = english ? "Trustee's return" : "D\xE9" "cl. du syndic de faillite"; break;
    case 6: label = english ? "Pre-proposal return" : "D\xE9" "cl. pr\xE9-proposition concordataire"; break;
    case 7: label = english ? "Post-proposal return" : "D\xE9" "cl. post-proposition concordataire"; break;
    default: break;
  }
  if (label) SetText(p, kIdTextReturnLabel, label);
}

// The pension of the months from first to last, each at its quarter's
// monthly amount.
int64_t OasForMonths(int32_t first, int32_t last) {
  int64_t total = 0;
  for (int32_t month = std::max(first, 1); month <= std::min(last, 12); ++month)
    total += YearParams.OasMonthlyAmounts[(month - 1) / 3];
  return total;
}

// The old age security pension the person should have received, from the
// age: the months after turning 65, up to a death in the year, and within
// the period of a bankruptcy return.
int64_t ComputedOldAgeSecurity(const PersonRecord& p) {
  if (p.status == kChangeBeforeYear) return 0;
  const int64_t* monthly = YearParams.OasMonthlyAmounts;
  if (p.age > kOasAge && p.status == kChangeNone && p.bankruptcyMonth == 0)
    return 3 * (monthly[0] + monthly[1] + monthly[2] + monthly[3]);
  int32_t first = p.age == kOasAge ? MonthOf(p.IdTexts[kIdTextBirthDate]) + 1 : 1;
  int32_t last = 12;
  if (p.status == kChangeInYear) last = MonthOf(p.statusChangeDateText);
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];
  if (p.bankruptcyMonth != 0) {
    if (bankruptcy == kPreBankruptcy) last = std::min(last, static_cast<int32_t>(p.bankruptcyMonth));
    if (bankruptcy == kPostBankruptcy) first = std::max(first, p.bankruptcyMonth + 1);
  }
  return OasForMonths(first, last);
}

// The setup value that asks for line 113 as entered, given as the
// character or the number 2.
bool OasTakenAsEntered() {
  return TitlesValueChar == '0' + kOasAsEnteredOption || TitlesValueChar == kOasAsEnteredOption;
}

// Old age security: an amount entered under 65 is ignored; from 65 the
// pension is computed from the age (and the person told); line 113 takes
// the entered amount or the computed one.
void SetupOldAgeSecurity(PersonRecord& p) {
  int64_t* r = p.results;
  uint8_t& entered = p.inputCounts[kIdAmountOasEntered];
  if (entered != 0 && p.age < kOasAge) {
    p.WarningCounters[kWarnAmountOasPensionReceivedIgnored] += 1;
    r[kExtOapOv] = 0;
    entered = 0;
  }
  // The age comes from the birth date: without one the person has no known
  // age (the loading leaves it at the tax year itself) and no pension is
  // computed from it.
  const bool knownAge = !IsEmptyText(p.IdTexts[kIdTextBirthDate]) && ParseDateText(p.IdTexts[kIdTextBirthDate])->valid;
  if (p.age >= kOasAge && knownAge) {
    r[kResOldAgeSecurityComputed] = ComputedOldAgeSecurity(p);
    p.ErrorCounters[kErrAmountOldAgeSecurityMissing] += 1;
  }
  // T1 line 113: old age security pension
  const bool asEntered = OasTakenAsEntered() || (p.ResidencyFlags & kResidencyOasAsEntered) != 0 || entered != 0;
  r[kLine113OldAgeSecurity] = asEntered ? r[kExtOapOv] : r[kResOldAgeSecurityComputed];
  GetLineOverride(kFormFederal, 113, &r[kLine113OldAgeSecurity]);
}

// An arrival or departure date outside the tax year does not count.
void KeepDateOfYear(PersonRecord& p, int position) {
  const char* text = p.IdTexts[position];
  if (!IsEmptyText(text) && !DatedInTaxYear(text)) SetText(p, position, "");
}

// Proration factor 1: the part of the year the person was resident, from
// the arrival date of an immigrant and the departure date of an emigrant.
void SetupResidencePeriod(PersonRecord& p) {
  KeepDateOfYear(p, kIdTextImmigrationDate);
  KeepDateOfYear(p, kIdTextEmigrationDate);
  const int32_t yearDays = YearParams.YearDayCount;
  int32_t firstMonth = 1, firstDay = 1, lastMonth = 12, lastDay = yearDays;
  DateTextInfo date;
  // A date emptied above leaves the year's first or last day.
  if ((p.ResidencyFlags & kResidencyEntered) != 0 && DateOfYear(p.IdTexts[kIdTextImmigrationDate], &date)) {
    firstMonth = date.month;
    firstDay = date.dayOfYear;
  }
  if ((p.ResidencyFlags & kResidencyDeparted) != 0 && DateOfYear(p.IdTexts[kIdTextEmigrationDate], &date)) {
    lastMonth = date.month;
    lastDay = date.dayOfYear;
  }
  p.firstResidenceMonth = firstMonth;
  p.lastResidenceMonth = lastMonth;
  if (firstDay == 1 && lastDay == yearDays) {
    p.ProrationFactor1 = 1.0;
    p.ResidenceDays = yearDays;
    return;
  }
  // A departure before the arrival leaves no day of residence.
  const int32_t days = std::max(lastDay - firstDay + 1, 0);
  p.ResidenceDays = days;
  p.ProrationFactor1 = static_cast<double>(days) / yearDays;
}

// The basic personal, disability and Quebec impairment amounts, prorated
// to the part of the year the return covers.
void SetupPersonalAmounts(PersonRecord& p) {
  int64_t* r = p.results;
  const bool trustee = p.IdNumbers[kIdValueBankruptcy] == kTrusteeReturn;
  const double share = p.ProrationFactor1 * p.ProrationFactor2;
  // T1 line 300: basic personal amount
  r[kLine300BasicPersonal] = trustee ? 0 : ApplyRate(YearParams.BasicPersonalAmount, share);
  // T1 line 316: disability amount (with the supplement under 18)
  if (p.FedDisability == 0)
    r[kLine316Disability] = 0;
  else if (p.age < kAdultAge)
    r[kLine316Disability] = CalcDisabilityAmount(0);
  else
    r[kLine316Disability] = trustee ? 0 : ApplyRate(YearParams.DisabilityBaseAmount, share);
  // TP-1 line 376: amount for a severe and prolonged impairment
  r[kQueLine376Disability] =
      p.QueDisability != 0 && !trustee ? ApplyRate(YearParams.QueImpairmentAmount, share) : 0;
  if (p.QueInfirmityYear == TaxYear && r[kQueLine376Disability] > 0) p.SituationFlags[kCountPageA02] += 1;
  GetLineOverride(kFormFederal, 300, &r[kLine300BasicPersonal]);
  GetLineOverride(kFormFederal, 316, &r[kLine316Disability]);
}

// The courtesy title of the return, unless the user gave one; a title
// beginning with "*" asks for none given.
void SetupTitle(PersonRecord& p) {
  const char* title = p.IdTexts[kIdTextTitle];
  if (title && *title == '*') SetText(p, kIdTextTitle, "");
  if (!IsEmptyText(p.IdTexts[kIdTextTitle])) return;
  const bool english = p.IdNumbers[kIdValueLanguage] == kLanguageEnglish;
  const char* chosen = nullptr;
  if (p.IdNumbers[kIdValueSex] == kSexMale)
    chosen = english ? "Mr" : "M.";
  else if (english && p.IdNumbers[kIdValueMaritalStatus] == kStatusMarried)
    chosen = "Mrs";
  else if (!english)
    chosen = "Mme";
  if (chosen) SetText(p, kIdTextTitle, chosen);
}

}  // namespace

void SetupMaritalStatus() {
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[slot];
  const PersonRecord& other = PersonSlots[1 - slot];
  if (p.IdNumbers[kIdValueMaritalStatus] == 0) p.IdNumbers[kIdValueMaritalStatus] = kStatusSingle;
  SetupCoupleCategory(p, other);
  ApplyStatusChanges(slot, p);
  SetupBankruptcy(slot, p);
  SetupReturnLabel(p);
  SetupOldAgeSecurity(p);
  SetupResidencePeriod(p);
  SetupPersonalAmounts(p);
  SetupTitle(p);
  // Gifts in the year of death may reach the whole of net income.
  const bool diedInYear = p.status == kChangeInYear;
  p.FedDonationLimitRate = diedInYear ? 1.0 : YearParams.DonationLimitRate;
  p.QueDonationLimitRate = diedInYear ? 1.0 : YearParams.QueDonationLimitRate;
}

int32_t IsChangeBeforeAge65(int32_t slot) {
  if (slot != 0 && slot != 1) return 0;
  const PersonRecord& p = PersonSlots[slot];
  if (p.status == kChangeNone) return 0;
  const char* birth = p.IdTexts[kIdTextBirthDate];
  if (IsEmptyText(birth) || strnlen(birth, kDateTextSize) < kDateTextSize - 1) return 0;
  const DateTextInfo born = *ParseDateText(birth);
  if (!born.valid) return 0;
  // The 65th birthday: the birth date with its year raised by 65.
  char birthday65[kDateTextSize + 8];
  std::snprintf(birthday65, sizeof birthday65, "%.6s%04d", birth, static_cast<int>(born.year + kOasAge));
  return CompareDateTexts(p.statusChangeDateText, birthday65) < 0 ? 1 : 0;
}
