#include "calc/checkinput.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "calc/calchooks.h"
#include "calc/sectionroutines.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/idtext.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "output/efile/x12state.h"
#include "person/personslots.h"

namespace {

// A member the refusal hook names is refused with the first error row.
constexpr int kErrorRefusedByHook = kErrRelationshipFamilyHeadMissing;

// The diagnostic modes by their word, in the order they are looked for.
constexpr struct {
  std::string_view word;
  int32_t mode;
} kDiagnosticWords[] = {{"ERR1", 1},  {"ERR2", 2},  {"WARN1", 3}, {"WARN2", 4}, {"WARN3", 5}, {"WARN4", 6},
                        {"ANAL", 11}, {"TED1", 7},  {"TED2", 8},  {"TED3", 9},  {"TED4", 10}};

// Identification values read here besides those of person/personslots.h.
constexpr int kIdValueAlone = 1;          // Alone: 1 lives alone, 2 not
constexpr int kIdValueMaritalStatus = 49;  // Status
constexpr int kIdAmountSaskPension = 77;   // SaskPenPlan
constexpr int kIdAmountTaxableIncome = 82;  // Taxable-Income

// Marital status values.
constexpr uint32_t kSingle = 1;
constexpr uint32_t kMarried = 2;
// 3 and 4: separated or divorced, by the status list of the interview.
constexpr uint32_t kApartStatus3 = 3;
constexpr uint32_t kApartStatus4 = 4;
constexpr uint32_t kWidowed = 5;
constexpr uint32_t kCommonLaw = 7;

constexpr uint32_t kHighestProvince = 18;
constexpr uint32_t kQuebecResidence = 1;
constexpr uint32_t kStatusChangedInYear = 2;  // PersonRecord::status
constexpr uint32_t kFilingOptionLetsErrorsPass = 6;
constexpr uint8_t kOtherPersonNonResident = 0x1d;
constexpr int32_t kAnswerYes = 1;
constexpr int32_t kAnswerNo = 2;
constexpr int32_t kIncompletePage = 851;
constexpr int32_t kAdultAge = 18;
constexpr int32_t kYoungestFiler = 16;
constexpr int32_t kSeniorAge = 65;

// Sections and the slots of their values.
constexpr int kSectionRelatedParties = 3;
constexpr int kSlotRelatedParty = 2;  // RelatedParty: 2 an ex-spouse
constexpr int32_t kRelatedExSpouse = 2;
constexpr int kSectionProvincialCredits = 76;
constexpr int kSlotSeparateResidences = 0;  // Separate-Res
constexpr int kSectionNonResident = 79;
constexpr int kSectionDrugInsurance = 93;
constexpr int kSlotDrugInsurance = 0;  // Drug-Insur
constexpr uint16_t kVarProvResidence = 703;
constexpr uint16_t kVarSituation = 13414;
constexpr uint16_t kVarMonths = 13416;
constexpr int32_t kDrugPrivatePlan = 13;
constexpr int32_t kDrugPartYear = 23;
constexpr int kSectionRrsp = 107;
constexpr int kSlotRrspContribution = 2;  // RRSP-Contrib
constexpr int kSlotEligibleRoom = 3;      // Elig-Room
constexpr int kSectionForeignProperty = 125;

// Kinds of marital status change (StatusChange): 4 a death, 9 widowed in
// the year; the others by the December 31 status each of them leaves.
constexpr int32_t kChangeKind2 = 2;
constexpr int32_t kChangeKind3 = 3;
constexpr int32_t kChangeDeath = 4;
constexpr int32_t kChangeKind5 = 5;
constexpr int32_t kChangeKind6 = 6;
constexpr int32_t kChangeKind7 = 7;
constexpr int32_t kChangeKind8 = 8;
constexpr int32_t kChangeWidowed = 9;

// What the checks read of the person's date of birth, worked out once for
// all of them: no check changes the text, the run date or the tax year.
struct BirthFacts {
  int32_t year;           // 0 when the date of birth does not parse
  bool afterRunDate;      // born after the run date
  bool afterTaxYear;      // not after the run date, but after the tax year
};

// What the checks of one person look at.
struct Ctx {
  int32_t p;             // 0 applicant, 1 spouse
  PersonRecord& me;      // the person checked
  PersonRecord& other;   // the other slot
  bool couple;
  BirthFacts birth;      // of me
};

bool IsBlank(const char* t) {
  if (!t) return true;
  while (*t == ' ') ++t;
  return *t == '\0';
}

bool OwnReturn(const PersonRecord& r) { return r.personType != kPersonFamilyMember && r.personType != kPersonOtherMember; }

uint32_t Status(const PersonRecord& r) { return r.IdNumbers[kIdValueMaritalStatus]; }

// The first value of item code in slot's client data as a number; 0 when
// the item is absent or does not start with a digit.
int32_t ItemValue(int32_t slot, uint16_t code) {
  if (GetField(slot, code, kFieldRestart) == 0) return 0;
  int32_t n = 0;
  for (const char* t = CurrentField.value; t && *t >= '0' && *t <= '9' && n < 100000; ++t) n = n * 10 + (*t - '0');
  return n;
}

bool AnyItemValue(int32_t slot, uint16_t code, int32_t value) {
  for (int32_t mode = kFieldRestart; GetField(slot, code, mode) != 0; mode = kFieldNext)
    if (CurrentField.integer == value) return true;
  return false;
}

int32_t Count(const PersonRecord& r, int section) { return r.sectionCounts[section]; }

// True when some instance of section has an integer value at slot equal to
// value (any value when value is 0).
bool AnyInstance(int32_t person, int section, int slot, int32_t value) {
  for (int32_t mode = kSectionFirst; GetSection(person, section, mode); mode = kSectionNext)
    if (SectionValues.integerCounts[slot] != 0 && (value == 0 || SectionValues.integers[slot] == value)) return true;
  return false;
}

bool AnyAmount(int32_t person, int section, int slot) {
  for (int32_t mode = kSectionFirst; GetSection(person, section, mode); mode = kSectionNext)
    if (SectionValues.amountCounts[slot] != 0) return true;
  return false;
}

// The year of birth, 0 when the date of birth does not parse.
int32_t BirthYear(const PersonRecord& r) {
  const DateTextInfo* d = ParseDateText(r.IdTexts[kIdTextBirthDate]);
  return d->valid ? d->year : 0;
}

BirthFacts ReadBirthFacts(const PersonRecord& r) {
  BirthFacts b;
  b.year = BirthYear(r);
  b.afterRunDate = b.year != 0 && CompareDateTexts(r.IdTexts[kIdTextBirthDate], RunDateText) > 0;
  b.afterTaxYear = !b.afterRunDate && b.year > TaxYear;
  return b;
}

bool AddressIncomplete(const PersonRecord& r) {
  if (!IsBlank(r.IdTexts[kIdTextCountry])) return IsBlank(r.IdTexts[kIdTextStreet]) || IsBlank(r.IdTexts[kIdTextCity]);
  return IsBlank(r.IdTexts[kIdTextStreet]) || IsBlank(r.IdTexts[kIdTextCity]) || IsBlank(r.IdTexts[kIdTextPostCode]) ||
         r.IdNumbers[kIdValueProvince] == 0;
}

// A province of residence is missing when it is 0 or not a province code;
// for the applicant or the spouse, when neither their own client data nor
// (for a couple) the partner's gives one: the loading puts a default in
// place of a missing one, and the couple shares what one of them gave.
bool ProvinceMissing(const Ctx& c) {
  uint32_t province = c.me.IdNumbers[kIdValueProvResidence];
  if (OwnReturn(c.me)) {
    province = static_cast<uint32_t>(ItemValue(c.p, kVarProvResidence));
    if (province == 0 && c.couple) province = static_cast<uint32_t>(ItemValue(1 - c.p, kVarProvResidence));
  }
  return province == 0 || province > kHighestProvince;
}

// The GST/HST credit question is answered by the person's optimiser record
// of the credit (section 149), kept as the record is loaded.
bool GstAnswered(const Ctx& c) { return c.me.GstCreditChoice != 0; }

bool SpouseNetIncomeOnly(const Ctx& c) { return c.couple && ItemValue(0, kItemSpouseInterview) == 1; }

bool SpouseNetIncomeGiven(const Ctx&) { return PersonSlots[1].inputCounts[kIdAmountNetIncome] != 0; }

// The section 51 records of the person, each by kind and date, passed to fn.
template <typename Fn>
int32_t CountChanges(int32_t person, Fn fn) {
  int32_t n = 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kStatusChangeSection, mode); mode = kSectionNext) {
    const DateTextInfo* d = ParseDateText(SectionValues.texts[kStatusChangeDateSlot]);
    const int32_t year = d->valid ? d->year : 0;
    if (fn(SectionValues.integers[kStatusChangeKindSlot], year)) ++n;
  }
  return n;
}

bool HasChangeOfKind(int32_t person, int32_t kind) {
  return CountChanges(person, [kind](int32_t k, int32_t) { return k == kind; }) > 0;
}

// A change in the tax year that the December 31 status contradicts.
bool ChangeContradictsStatus(const Ctx& c, int32_t kind) {
  const uint32_t status = Status(c.me);
  switch (kind) {
    case kChangeKind2: return status != kApartStatus4;
    case kChangeKind3: return status != kApartStatus3;
    case kChangeKind5: return status != kApartStatus4;
    case kChangeKind6:
    case kChangeKind7: return status != kMarried;
    case kChangeKind8: return status != kCommonLaw;
    case kChangeDeath:
      if (c.p == 0) c.other.IdNumbers[kIdValueMaritalStatus] = kWidowed;
      return false;
    case kChangeWidowed: return c.couple && c.other.status != kStatusChangedInYear;
    default: return false;
  }
}

// The separate-residences answer of the person.
bool SeparateResidences(const Ctx& c) {
  return AnyInstance(c.p, kSectionProvincialCredits, kSlotSeparateResidences, kAnswerYes);
}

// One check: how many times its counter is raised for the person (0: not).
struct InputCheck {
  int32_t (*count)(Ctx& c);
  int table;  // kCounterErrors, kCounterWarnings or kCounterEfileFederal (form notes)
  int row;
};

int32_t B(bool b) { return b ? 1 : 0; }

// The checks in the order they run.
const InputCheck kInputChecks[] = {
    {[](Ctx& c) { return B(c.me.IdNumbers[kIdValueRelation] == 0); }, kCounterErrors,
     kErrRelationshipFamilyHeadMissing},
    {[](Ctx& c) { return B(c.birth.year == 0); }, kCounterErrors, kErrDateBirthMissing},
    {[](Ctx& c) { return B(Status(c.me) == 0); }, kCounterErrors, kErrMaritalStatusMissing},
    {[](Ctx& c) { return B(ProvinceMissing(c)); }, kCounterErrors, kErrProvinceResidenceDecember31Missing},
    {[](Ctx& c) {
       return B(c.couple && c.p == 0 &&
                (IsBlank(c.other.IdTexts[kIdTextFirstName]) || IsBlank(c.other.IdTexts[kIdTextLastName])));
     },
     kCounterWarnings, kWarnPlanFilePaperSpouseName},
    {[](Ctx& c) {
       return B(c.couple && c.p == 1 &&
                (IsBlank(c.me.IdTexts[kIdTextFirstName]) || IsBlank(c.me.IdTexts[kIdTextLastName])));
     },
     kCounterWarnings, kWarnBlockingInput},
    // Born after the run date, or after the tax year.
    {[](Ctx& c) { return B(c.birth.afterRunDate); }, kCounterErrors, kErrDateBirthNotYetOccurred},
    {[](Ctx& c) { return B(OwnReturn(c.me) && c.birth.afterTaxYear); }, kCounterErrors,
     kErrDateBirthNotYetOccurred},
    {[](Ctx& c) { return B(!OwnReturn(c.me) && c.birth.afterTaxYear); }, kCounterErrors,
     kErrAccordingDateBirthDependantBorn},
    {[](Ctx& c) {
       const int32_t year = c.birth.year;
       const bool filer = c.me.personType == kPersonApplicant || c.me.personType == kPersonSpouse;
       return B(filer && year != 0 && !c.birth.afterRunDate && !c.birth.afterTaxYear &&
                year > TaxYear - kYoungestFiler);
     },
     kCounterWarnings, kWarnAccordingDateBirthLess16},
    // Both spouses without an address: only the applicant is told.
    {[](Ctx& c) {
       if (!OwnReturn(c.me) || !AddressIncomplete(c.me)) return 0;
       return B(!(c.p == 1 && c.couple && c.other.ErrorCounters[kErrSomeRequiredRegardingIdentificationMissing] > 0));
     },
     kCounterErrors, kErrSomeRequiredRegardingIdentificationMissing},
    {[](Ctx& c) { return B(OwnReturn(c.me) && IsBlank(c.me.IdTexts[kIdTextSin])); }, kCounterErrors,
     kErrSinSocialInsuranceNumberMissing},
    {[](Ctx& c) { return B(Count(c.me, kSectionNonResident) > 1); }, kCounterErrors,
     kErrMoreOneRegardingNonResident},
    // Quebec drug insurance: a private plan, or part of the year.
    {[](Ctx& c) {
       if (c.me.QuebecReturn == 0) return 0;
       int32_t n = 0;
       for (int32_t m = kSectionFirst; GetSection(c.p, kSectionDrugInsurance, m); m = kSectionNext)
         if (SectionValues.integers[kSlotDrugInsurance] == kDrugPrivatePlan &&
             GetField(c.p, kVarSituation, kFieldRestart | kFieldInSection) == 0)
           ++n;
       return n;
     },
     kCounterErrors, kErrPurposesQuebecDrugInsurancePlan},
    {[](Ctx& c) {
       if (c.me.QuebecReturn == 0) return 0;
       int32_t n = 0;
       for (int32_t m = kSectionFirst; GetSection(c.p, kSectionDrugInsurance, m); m = kSectionNext)
         if (SectionValues.integers[kSlotDrugInsurance] == kDrugPrivatePlan &&
             GetField(c.p, kVarMonths, kFieldRestart | kFieldInSection) == 0)
           ++n;
       return n;
     },
     kCounterErrors, kErrPurposesQuebecDrugInsurancePlan40},
    {[](Ctx& c) {
       if (c.me.QuebecReturn == 0) return 0;
       int32_t n = 0;
       for (int32_t m = kSectionFirst; GetSection(c.p, kSectionDrugInsurance, m); m = kSectionNext)
         if (SectionValues.integers[kSlotDrugInsurance] == kDrugPartYear &&
             GetField(c.p, kVarSituation, kFieldRestart | kFieldInSection) == 0)
           ++n;
       return n;
     },
     kCounterErrors, kErrPurposesQuebecDrugInsurancePlan},
    // The Quebec allowance for a person living alone, when not answered:
    // not claimed after a marital status change, else claimed.
    {[](Ctx& c) {
       const bool unanswered = !c.couple && c.me.IdNumbers[kIdValueProvResidence] == kQuebecResidence &&
                               (c.me.personType == kPersonApplicant || c.me.personType == kPersonSpouse) &&
                               c.me.IdNumbers[kIdValueAlone] == 0;
       if (!unanswered || Count(c.me, kStatusChangeSection) == 0) return 0;
       c.me.IdNumbers[kIdValueAlone] = kAnswerNo;
       return 1;
     },
     kCounterWarnings, kWarnNotClaimQuebecAllowancePersons},
    {[](Ctx& c) {
       const bool unanswered = !c.couple && c.me.IdNumbers[kIdValueProvResidence] == kQuebecResidence &&
                               (c.me.personType == kPersonApplicant || c.me.personType == kPersonSpouse) &&
                               c.me.IdNumbers[kIdValueAlone] == 0;
       if (!unanswered) return 0;
       c.me.IdNumbers[kIdValueAlone] = kAnswerYes;
       return 1;
     },
     kCounterWarnings, kWarnClaimedQuebecAllowancePersonsLiving},
    {[](Ctx& c) { return B(AnyItemValue(c.p, kItemInputDiagnostic, kIncompletePage)); }, kCounterErrors,
     kErrSomeMissingInvalidReviewPages},
    {[](Ctx& c) {
       return B(AnyAmount(c.p, kSectionRrsp, kSlotRrspContribution) && !AnyAmount(c.p, kSectionRrsp, kSlotEligibleRoom));
     },
     kCounterErrors, kErrReportedRrspRegisteredRetirementSavings},
    {[](Ctx& c) {
       return B(InputAmounts(c.me)[kIdAmountSaskPension] != 0 && !AnyAmount(c.p, kSectionRrsp, kSlotEligibleRoom));
     },
     kCounterErrors, kErrReportedSaskatchewanPensionPlanContributions},
    {[](Ctx& c) {
       return B(Count(c.me, kStatusChangeSection) == 0 && ItemValue(c.p, kItemStatusChangeAnswer) == kAnswerYes);
     },
     kCounterWarnings, kWarnIndicatedMaritalStatusChangedDeath},
    {[](Ctx& c) {
       return B(AnyInstance(c.p, kSectionRelatedParties, kSlotRelatedParty, kRelatedExSpouse) &&
                ItemValue(c.p, kItemStatusChangeAnswer) == kAnswerNo);
     },
     kCounterEfileFederal, kReasonIndicatedNoChangeMaritalStatus},
    {[](Ctx& c) {
       return B(Count(c.me, kSectionForeignProperty) == 0 &&
                ItemValue(c.p, kItemForeignPropertyAnswer) == kAnswerYes);
     },
     kCounterErrors, kErrRegardingForeignPropertyValuedMissing},
    {[](Ctx& c) {
       return B(Count(c.me, kSectionForeignProperty) != 0 && ItemValue(c.p, kItemForeignPropertyAnswer) == kAnswerNo);
     },
     kCounterWarnings, kWarnRegardingForeignPropertyValuedOver},
    // Changes dated outside the tax year: a death before it, or ignored.
    {[](Ctx& c) {
       return CountChanges(c.p, [](int32_t kind, int32_t year) {
         return year != TaxYear && kind == kChangeDeath && year != 0 && year < TaxYear;
       });
     },
     kCounterErrors, kErrPersonDiedBeforeYearTherefore},
    {[](Ctx& c) {
       return CountChanges(c.p, [](int32_t kind, int32_t year) {
         return year != TaxYear && !(kind == kChangeDeath && year != 0 && year < TaxYear);
       });
     },
     kCounterWarnings, kWarnReportedChangeMaritalStatusNot},
    // Changes in the tax year that the December 31 status contradicts.
    {[](Ctx& c) {
       return CountChanges(c.p, [&c](int32_t kind, int32_t year) {
         return year == TaxYear && ChangeContradictsStatus(c, kind);
       });
     },
     kCounterErrors, kErrReportedChangeMaritalStatusDuring},
    {[](Ctx& c) {
       return CountChanges(c.p, [&c](int32_t kind, int32_t year) {
         return year == TaxYear && kind == kChangeWidowed && c.me.MarriedAtYearEnd == 0;
       });
     },
     kCounterWarnings, kWarnBecameWidowDuringYearNot},
    // Spousal data against the applicant's status: single (the message row
    // of a single person), separated or divorced, widowed.
    {[](Ctx& c) { return B(c.couple && c.p == 0 && Status(c.me) == kSingle); }, kCounterErrors,
     kErrProvidedSpousalEvenThoughMarital27},
    {[](Ctx& c) {
       const bool separated =
           Status(c.me) == kApartStatus3 || Status(c.me) == kApartStatus4 || Status(c.other) == kApartStatus4;
       return B(c.couple && c.p == 0 && separated && !HasChangeOfKind(c.p, kChangeKind2) &&
                !HasChangeOfKind(c.p, kChangeKind3));
     },
     kCounterErrors, kErrProvidedSpousalEvenThoughMarital},
    {[](Ctx& c) {
       return B(c.couple && c.p == 0 && Status(c.me) == kWidowed && !HasChangeOfKind(c.p, kChangeWidowed));
     },
     kCounterErrors, kErrProvidedSpousalEvenThoughMarital30},
    {[](Ctx& c) { return B(c.p == 0 && OwnReturn(c.me) && !GstAnswered(c)); }, kCounterErrors,
     kErrWhetherWishApplyGstMissing},
    {[](Ctx& c) { return B(c.p == 0 && OwnReturn(c.me) && c.me.IdNumbers[kIdValueNoIncome] == 0); }, kCounterErrors,
     kErrAnswerQuestionIncomeYearIdentification},
    // The spouse's net income only: its amounts must be there.
    {[](Ctx& c) { return B(c.p == 0 && SpouseNetIncomeOnly(c) && !SpouseNetIncomeGiven(c)); }, kCounterErrors,
     kErrAmountNetIncomeNetIncome},
    {[](Ctx& c) {
       return B(c.p == 0 && SpouseNetIncomeOnly(c) && c.other.age >= kSeniorAge &&
                c.other.inputCounts[kIdAmountTaxableIncome] == 0);
     },
     kCounterErrors, kErrSpouseTaxableIncomeMissing},
    {[](Ctx& c) {
       return B(c.p == 1 && !SpouseNetIncomeOnly(c) && c.me.IdNumbers[kIdValueNoIncome] == 0);
     },
     kCounterErrors, kErrAnswerQuestionIncomeYearIdentification},
    {[](Ctx& c) {
       return B(c.me.personType == kPersonFamilyMember && c.me.age >= kAdultAge && !GstAnswered(c) &&
                ItemValue(c.p, kItemMemberGstQuestion) == 1);
     },
     kCounterErrors, kErrWhetherWishApplyGstMissing17},
    // The SIN's check digit; a member's only when one was entered.
    {[](Ctx& c) {
       if (!OwnReturn(c.me) && IsBlank(c.me.IdTexts[kIdTextSin])) return 0;
       char digits[kSinDigitsSize];
       return B(CheckSin(c.me.IdTexts[kIdTextSin], digits, sizeof digits) == 0);
     },
     kCounterWarnings, kWarnSinMissingOrInvalid},
    {[](Ctx& c) {
       const char* mine = c.me.IdTexts[kIdTextSin];
       const char* theirs = c.other.IdTexts[kIdTextSin];
       return B(c.couple && c.p == 0 && !IsBlank(mine) && !IsBlank(theirs) && std::strcmp(mine, theirs) == 0);
     },
     kCounterWarnings, kWarnSameSinForSpouses},
    {[](Ctx& c) { return B(c.me.MarriedAtYearEnd == 0 && SeparateResidences(c)); }, kCounterWarnings,
     kWarnIndicatedInvoluntarilySeparatedSpouseIndicated},
    {[](Ctx& c) {
       return B(c.couple && (c.other.ResidencyFlags & kOtherPersonNonResident) != 0 && SeparateResidences(c));
     },
     kCounterErrors, kErrSpouseNonResidentChoseYes},
};

int32_t& Counter(PersonRecord& r, int table, int row) {
  switch (table) {
    case kCounterErrors: return r.ErrorCounters[row];
    case kCounterWarnings: return r.WarningCounters[row];
    default: return r.EfileReasons[kEfileFederal][row];
  }
}

// A last name with the test-run marker makes the run a test run.
void CheckTestRunMarker() {
  DiagnosticMode = 0;
  char name[kFieldTextCopy];
  const char* last = PersonSlots[0].IdTexts[kIdTextLastName];
  // Only the text up to its NUL is looked at: it is copied without the
  // padding to the end of the buffer that strncpy would add.
  const char* from = last ? last : "";
  const size_t length = strnlen(from, sizeof name - 1);
  std::memcpy(name, from, length);
  name[length] = '\0';
  UpperText(name);
  const std::string_view text(name);
  if (text.find(kTestRunMarker) == std::string_view::npos) return;
  TestTransmission = 'T';
  ListX12Segments = 1;
  for (const auto& w : kDiagnosticWords) {
    if (text.find(w.word) != std::string_view::npos) {
      DiagnosticMode = w.mode;
      break;
    }
  }
}

// The married-at-year-end mark of the couple: married or common-law, or
// widowed with a partner who died in the year.
void SetMarriedAtYearEnd() {
  PersonRecord& applicant = PersonSlots[0];
  PersonRecord& spouse = PersonSlots[1];
  const bool couple = CoupleFlag == 1;
  const auto married = [couple](const PersonRecord& a, const PersonRecord& b) {
    const uint32_t s = Status(a);
    if (s == kMarried || s == kCommonLaw) return true;
    return s == kWidowed && (couple || Count(a, kSectionRelatedParties) != 0) && b.status == kStatusChangedInYear;
  };
  const uint8_t mark = married(applicant, spouse) || (couple && married(spouse, applicant)) ? 1 : 0;
  applicant.MarriedAtYearEnd = mark;
  spouse.MarriedAtYearEnd = mark;
}

void PutDefaults(Ctx& c) {
  if (Status(c.me) == 0) c.me.IdNumbers[kIdValueMaritalStatus] = kSingle;
  if (c.couple && Status(PersonSlots[0]) == kWidowed) PersonSlots[1].IdNumbers[kIdValueMaritalStatus] = kMarried;
  SetMarriedAtYearEnd();
  uint32_t& language = c.me.IdNumbers[kIdValueLanguage];
  if (language != 1 && language != 2) language = EngineLanguage == 'F' ? 2 : 1;
  // A spouse whose net income alone is asked for answers the income
  // question by that.
  if (c.p == 1 && ItemValue(1, kItemSpouseNetIncomeOnly) == 2 && c.me.inputCounts[kIdAmountNetIncome] == 0)
    c.me.IdNumbers[kIdValueNoIncome] = 1;
}

bool ErrorsMayPass() {
  for (int32_t slot = 0; slot <= (CoupleFlag == 1 ? 1 : 0); ++slot) {
    const PersonRecord& r = PersonSlots[slot];
    if (r.IdNumbers[kIdValueEfileQuebec] == kFilingOptionLetsErrorsPass ||
        r.IdNumbers[kIdValueEfile] == kFilingOptionLetsErrorsPass)
      return true;
  }
  return false;
}

}  // namespace

int32_t CheckInput(int32_t slot) {
  const int32_t s = slot == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[s];
  if (s == 0) CheckTestRunMarker();

  Ctx c{s, p, PersonSlots[1 - s], CoupleFlag == 1, {}};
  PutDefaults(c);
  c.birth = ReadBirthFacts(p);
  for (const InputCheck& check : kInputChecks) {
    const int32_t n = check.count(c);
    if (n > 0) Counter(p, check.table, check.row) += n;
  }

  const bool rerun = p.pPersDBRec && p.pPersDBRec->rerunFlag != 0;
  if (CalcHooks.refuseMember && CalcHooks.refuseMember(p.clientNumber, PlanNumber, rerun))
    p.ErrorCounters[kErrorRefusedByHook] += 1;

  if (ErrorsMayPass()) return 1;
  for (int32_t count : p.ErrorCounters)
    if (count != 0) return 0;
  return 1;
}
