#include "outputphase/efile/eligibility.h"

#include <cctype>
#include <cstring>
#include <string>

#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/idtext.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "person/capgaintotals.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "person/roundstate.h"
#include "specialforms/foreignblocks.h"

namespace {

// Sections of the client data the analysis reads.
constexpr int kSectionT4 = 1;
constexpr int kSectionRelatedParties = 3;
constexpr int kSectionSupportedPersons = 18;
constexpr int kSectionForeignIncome = 26;
constexpr int kSectionBusinessStatements = 35;
constexpr int kSectionStatusChanges = 51;
constexpr int kSectionProvincialCredits = 76;
constexpr int kSectionEmploymentConditions = 94;
constexpr int kSectionEmploymentExpenses = 141;
constexpr int kSectionGstQstCredits = 156;

// Variables read item by item (their values are not kept in a section area).
constexpr uint16_t kFieldProgress = 12502;
constexpr uint16_t kFieldAlimonyPaid = 14220;
constexpr uint16_t kFieldSchedOnly = 13624;
constexpr uint16_t kFieldCcaType = 13573;
constexpr uint16_t kFieldBusPartner = 12302;
constexpr uint16_t kFieldPartnerFirstName = 13960;
constexpr uint16_t kFieldVehicleExpense = 14195;
constexpr uint16_t kFieldFarmstead = 13641;  // province of the main farmstead
constexpr uint16_t kFieldNoIncomeAnswer = 10013;          // the applicant says the spouse had no income
constexpr uint16_t kFieldForeclosureGain = 10016;         // capital gain from foreclosures and repossessions
constexpr uint16_t kFieldQuebecNotification = 14595;      // 2: notices by e-mail
constexpr uint16_t kFieldQuebecNotificationText = 14596;  // the e-mail address

// Section-area slots (the dictionary's slot of each variable).
constexpr int kSlotRelatedParty = 2;        // RelatedParty, integer
constexpr int kSlotIntervention = 0;        // Intervention, integer
constexpr int kSlotRelatedLastName = 3;     // LastName.r
constexpr int kSlotRelatedFirstName = 2;    // FirstName.r
constexpr int kSlotRelatedSin = 4;          // SIN.rp
constexpr int kSlotRelatedBirthDate = 1;    // Birth-date.r
constexpr int kSlotSupportRelation = 0;     // Support-Rel, integer
constexpr int kSlotSupportedLastName = 4;   // LastName.s
constexpr int kSlotSupportedFirstName = 2;  // FirstName.s
constexpr int kSlotSupportedSin = 6;        // SIN.sr
constexpr int kSlotSupportedBirthDate = 0;  // Birth-Date.s
constexpr int kSlotBusinessKind = 2;        // Business, integer
constexpr int kSlotForeignKind = 6;         // Foreign-Inc, integer
constexpr int kSlotForeignNetIncome = 5;    // Net-Income.f, amount
constexpr int kSlotForeignGross = 3;        // Gross-Inc.fi, amount
constexpr int kSlotForeignNetInfo = 4;      // Net-Inc-Info, amount
constexpr int kSlotStatusChange = 5;        // StatusChange, integer
constexpr int kSlotOptionalReturn = 1;      // Optional-Return, integer
constexpr int kSlotReturnType = 2;          // Return-Type, integer
constexpr int kSlotProvCredit = 4;          // ProvCredit, integer
constexpr int kSlotResearchRecapture = 34;  // R&D-Cr-Recap, amount
constexpr int kSlotEmploymentKind = 1;     // Employment-Exp, integer (section 141)
constexpr int kSlotEmploymentDuties = 0;   // Empl-Duties, integer (section 141)
constexpr int kSlotQstRebate = 5;           // QST-Rebate, integer (section 141)
constexpr int kSlotQstRegistration = 4;     // QST-Registr, text (section 141)
constexpr int kSlotQstCredit = 1;           // QST-Credit, integer (section 156)
constexpr int kSlotQstNumber = 0;           // QST-Number, text (section 156)
constexpr int kSlotT4CppDeducted = 6;       // CPP-Ded
constexpr int kSlotT4CppEarnings = 7;       // CPP-Earn
constexpr int kSlotT4QppDeducted = 26;      // QPP-Ded
constexpr int kSlotT4QppEarnings = 27;      // QPP-Earn

// Identification values and texts read besides those of the person slots.
constexpr int kIdValueStatus = 49;
constexpr int kIdTextPhoneOffice = 7;

// Codes compared with.
constexpr int32_t kProgressAcceptedFederal = 8;
constexpr int32_t kProgressAcceptedQuebec = 20;
constexpr int32_t kRelatedFormerSpouse = 1;
constexpr int32_t kSupportRelationNone = 20;
constexpr int32_t kBusinessForeignRental = 7;
constexpr int32_t kForeignRental = 6;
constexpr int32_t kCcaTypePartnership = 2;
constexpr int32_t kEmploymentRebatesOnly = 5;
constexpr int32_t kStatusChangeDeath = 4;
constexpr int32_t kStatusChangeDeathOther = 12;
constexpr uint32_t kProvinceNonResident = 13;
constexpr uint32_t kProvinceNovaScotia = 4;
constexpr uint8_t kResidencyNotFullYear = 0x1d;  // bit values 1, 4, 8 and 16
constexpr int32_t kLayoutWithoutVersionCheckA = 6;
constexpr int32_t kLayoutWithoutVersionCheckB = 7;
constexpr uint32_t kFederalStatementLimit = 6;
constexpr uint32_t kQuebecStatementLimit = 9;
constexpr int32_t kChildCareItemLimit = 12;
constexpr int kPartnerTextsRead = 5;
constexpr int32_t kInfirmTransfersAllowed = 1;  // more than one infirm dependant's transfer refuses
constexpr int64_t kOneDollar = 100;
constexpr int32_t kAdultDependantAge = 17;  // a dependant above this age needs a SIN
constexpr const char kTestStreetMarker[] = "LMBLBSYAPAFKOYRFI";
constexpr const char kNameExtras[] = "/&";

// A results amount the analysis names but no calculation keeps apart: it
// reads 0, the least the analysis allows, so its reason stays off.
constexpr int kKeptByNoCalculation = -1;

// The results amount each subject stands for, by return where they differ.
// Gifts of shares from a stock option: the part of the benefit the capital
// gains set-up keeps for shares given away.
constexpr int kGiftsOfStockOptionShares = kResOptionGiftQuarterFed;
constexpr int kForeignBusinessIncome = kResForeignBusNetTotal;
// The deferred stock-option benefit that became taxable (form T1212, field
// 6521); the gain that goes with it is that of the shares on schedule 3,
// the second amount their proceeds (see DeferredGainCounted).
constexpr int kDeferredStockOptionBenefits = kResStockOptionDisposalFed;
// No calculation keeps the income of an international organization apart
// from the other deductions: it reads 0 and reason 88 stays off.
constexpr int kInternationalOrganizationIncome = kKeptByNoCalculation;
constexpr int kOverseasEmploymentCredit = kLine426OverseasEmploymentTax;
constexpr int kGiftsOfCapitalPropertyGains = kLine339GiftedPropertyGains;
constexpr int kInfirmDependantTransfers = kLine306InfirmDependants;
// Film property reaches the return through partnership slips: their
// capital cost allowance (with the carrying charges of film property), and
// the income of the allowance group before and after that allowance.
constexpr int kFilmCca = kResFedPartnershipCapCostAllowance;
constexpr int kFilmIncomeA = kResMinTaxPartnershipP2;
constexpr int kFilmIncomeB = kResFedBusinessIncomePartnershipCca;
constexpr int kContributions = kLine308CppQppContributions;
// TP-1 line 297: the deductions whose line codes are 7 (the capped
// GainShare-Hist deduction, the additional deduction of code 9), 11 (that
// of code 5), 15 (entry 1409) and 18 (entry 205, the additional deductions
// of codes 7 and 10).
constexpr int kQueDeductionsCodes7To18[] = {kResCappedGainShareHistDeduction, kResAdditionalDeductionCode9Que,
                                            kResPartnershipMemberDeduction,   kResDeductionAmountTp1Line1409,
                                            kResDeductionAmountTp1Line,       kResAdditionalDeductionCode7Que,
                                            kResAdditionalDeductionCode10Que};
// TP-1 line 462: the credits whose line codes are 8 (repaid amounts of
// codes 27 and 29), 13 (Oth-CreditQ code 7) and 15 (the research credit,
// Oth-CreditQ code 9, and entry 808 outside a bankruptcy).
constexpr int kQueCreditsCodes8To15[] = {kResRepaidAmountCode27,         kResRepaidAmountCode29,
                                         kResIncreasedOthCreditQCode7,   kResQueResearchCredit,
                                         kResIncreasedOthCreditQCode9};
constexpr int kQueCreditCode15OutsideBankruptcy = kResEntry808;
constexpr int kExemptIndianIncome[6] = {kResIndianExemptIncomeCode20, kResIndianExemptIncomeCode11,
                                        kResIndianExemptFishing,      kKeptByNoCalculation,
                                        kKeptByNoCalculation,                  kKeptByNoCalculation};
constexpr int kTaxableBusinessIncome[6] = {kLine135NetBusinessIncome, kLine137NetProfessionalIncome,
                                           kLine139NetCommissionIncome, kLine141NetFarmingIncome,
                                           kLine143NetFishingIncome, kKeptByNoCalculation};
// By return: federal, Quebec.
constexpr int kTotalIncome[2] = {kLine150TotalIncome, kQueLine199TotalIncome};
constexpr int kEmploymentIncome[2] = {kLine101EmploymentIncome, kQueLine101EmploymentIncome};
constexpr int kOtherIncome[2] = {kLine130OtherIncome, kQueLine154OtherIncome};
constexpr int kDisabilityAmount[2] = {kLine316Disability, kQueLine376Disability};
constexpr int kSpouseTransfer[2] = {kLine326SpouseTransfer, kQueLine431};
constexpr int kSupportPaymentsMade[2] = {kLine230SupportPaymentsMade, kQueLine225SupportPaymentsDeductible};

int64_t Amount(const PersonRecord& p, int entry) { return entry < 0 ? 0 : p.results[entry]; }

template <size_t N>
bool AnyNonZero(const PersonRecord& p, const int (&entries)[N]) {
  for (int e : entries)
    if (Amount(p, e) != 0) return true;
  return false;
}

template <size_t N>
bool AnyPositive(const PersonRecord& p, const int (&entries)[N]) {
  for (int e : entries)
    if (Amount(p, e) > 0) return true;
  return false;
}

bool Empty(const char* text) { return !text || !text[0]; }
const char* Text(const char* text) { return text ? text : ""; }
const char* IdText(const PersonRecord& p, int position) { return Text(p.IdTexts[position]); }

bool SinValid(const char* sin) {
  char digits[kSinDigitsSize];
  return ValidateSin(Text(sin), digits, sizeof digits);
}

// Whether the first item code of slot (inside the current section instance
// with mode kFieldInSection) reads as the number value.
bool FieldReads(int32_t slot, uint16_t code, int32_t value, int32_t mode = 0) {
  if (GetField(slot, code, kFieldRestart | mode) == 0) return false;
  const char* t = CurrentField.text;
  if (!std::isdigit(static_cast<unsigned char>(*t))) return false;
  int64_t n = 0;
  for (; std::isdigit(static_cast<unsigned char>(*t)) && n < 1'000'000'000; ++t) n = n * 10 + (*t - '0');
  return *t == 0 && n == value;
}

bool FieldPresent(int32_t slot, uint16_t code) { return GetField(slot, code, kFieldRestart) != 0; }

// Counts the items of code inside the current section instance.
int32_t CountInSection(int32_t slot, uint16_t code) {
  int32_t n = 0;
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, code, m); m = kFieldNext | kFieldInSection) ++n;
  return n;
}

bool HasNameSpecials(const char* text, bool digitsCount) {
  return !Empty(text) && HasSpecialChars(text, kNameExtras, digitsCount ? 0 : 1);
}

// The analysis of return j of the person in slot.
class ReturnAnalysis {
 public:
  ReturnAnalysis(int32_t slot, int32_t j)
      : slot_(slot),
        other_(slot == 0 ? 1 : 0),
        j_(j),
        p_(PersonSlots[slot]),
        o_(PersonSlots[other_]),
        r_(p_.EfileReasons[j]),
        couple_(CoupleFlag == 1),
        federal_(j == 0),
        channel35_(FilingChannel == 3 || FilingChannel == 5) {}

  void Run() {
    AcceptedAlready();
    RelatedPersons();
    SupportedPersons();
    if (Quebec() && (Status() == 2 || Status() == 7) && Empty(o_.IdTexts[kIdTextFirstName]))
      Add(kReasonFirstNameSpouseRequired);
    if (federal_ && p_.StockOptionFlag != 0 && Amount(p_, kGiftsOfStockOptionShares) != 0)
      Add(kReasonMakingGiftSharesAcquiredUnder);
    if (federal_) PartnershipCca();
    if (federal_ && p_.DiscountedReturnFlag != 0) {
      const uint32_t address = p_.IdNumbers[kIdValueEfileAddress];
      if (address >= 1 && address <= 4) Add(kReasonAlternativeAddressOptionNotAvailable);
    }
    ForeignIncome();
    if (r_[kReasonInfoPages] == 0) Gated();
    Always();
    TestMarker();
  }

 private:
  bool Quebec() const { return !federal_; }
  uint32_t Status() const { return p_.IdNumbers[kIdValueStatus]; }
  void Set(int reason, bool on) { r_[reason] = on ? 1 : 0; }
  void Add(int reason) { r_[reason] += 1; }

  // Reason 15: a Progress entry says the return was transmitted and accepted.
  void AcceptedAlready() {
    const int32_t code = federal_ ? kProgressAcceptedFederal : kProgressAcceptedQuebec;
    bool accepted = false;
    for (int32_t m = kFieldRestart; GetField(slot_, kFieldProgress, m); m = kFieldNext)
      if (CurrentField.companionChoice == code) accepted = true;
    Set(kReasonInfoPages, accepted);
  }

  // Reasons 72, 93 and 106: the related persons of section 3.
  void RelatedPersons() {
    bool otherKinds = false, otherKindNamed = false;
    bool formerSpouse = false, formerSpouseAccepted = false, formerSpouseBirthDate = false;
    int32_t arrears = 0;
    if (!Quebec()) return;
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionRelatedParties, m); m = kSectionNext) {
      const int32_t kind = SectionValues.integers[kSlotRelatedParty];
      const int32_t intervention = SectionValues.integers[kSlotIntervention];
      const bool named = !Empty(SectionValues.texts[kSlotRelatedLastName]) &&
                         !Empty(SectionValues.texts[kSlotRelatedFirstName]) &&
                         !Empty(SectionValues.texts[kSlotRelatedSin]);
      const bool birthDate = ParseDateText(SectionValues.texts[kSlotRelatedBirthDate])->valid != 0;
      // The net support paid: codes 4 and 7 add, 10 and 11 subtract; and
      // the entries of code 7 (arrears) that are positive.
      int64_t net = 0;
      int32_t positiveArrears = 0;
      for (int32_t f = kFieldRestart | kFieldInSection; GetField(slot_, kFieldAlimonyPaid, f);
           f = kFieldNext | kFieldInSection) {
        const int32_t code = CurrentField.companionChoice;
        if (code == 4 || code == 7) net += CurrentField.amount;
        if (code == 10 || code == 11) net -= CurrentField.amount;
        if (code == 7 && CurrentField.amount > 0) ++positiveArrears;
      }
      if (kind == 3 || kind == 5 || kind == 7) {
        otherKinds = true;
        if (named) otherKindNamed = true;
      }
      if (kind == kRelatedFormerSpouse) {
        formerSpouse = true;
        if (named && (net <= 0 || intervention != 2)) formerSpouseAccepted = true;
        if (birthDate) formerSpouseBirthDate = true;
      }
      if (named || kind == kRelatedFormerSpouse) arrears += positiveArrears;
    }
    if ((otherKinds && !otherKindNamed) || (formerSpouse && !formerSpouseAccepted)) Add(kReasonNameSinRelatedParty);
    if (formerSpouse && !formerSpouseBirthDate) Add(kReasonSpouseDateBirthRequiredSpouse);
    if (Amount(p_, kSupportPaymentsMade[j_]) != 0) r_[kReasonClaimingSupportPaymentsArrears] += arrears;
  }

  // Reason 76: a supported person without name, SIN or birth date.
  void SupportedPersons() {
    if (!Quebec()) return;
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionSupportedPersons, m); m = kSectionNext) {
      if (SectionValues.integers[kSlotSupportRelation] == kSupportRelationNone) continue;
      if (Empty(SectionValues.texts[kSlotSupportedLastName]) || Empty(SectionValues.texts[kSlotSupportedFirstName]) ||
          Empty(SectionValues.texts[kSlotSupportedSin]) || Empty(SectionValues.texts[kSlotSupportedBirthDate])) {
        Add(kReasonNameSinBirthdateInfirmMissing);
        return;
      }
    }
  }

  // Reason 73: a farming partnership statement claiming capital cost
  // allowance at the partner level.
  void PartnershipCca() {
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionBusinessStatements, m); m = kSectionNext) {
      const int32_t kind = SectionValues.integers[kSlotBusinessKind];
      if (kind != 17 && kind != 18 && kind != 23 && kind != 24) continue;
      if (FieldReads(slot_, kFieldSchedOnly, 1, kFieldInSection)) continue;
      for (int32_t f = kFieldRestart | kFieldInSection; GetField(slot_, kFieldCcaType, f);
           f = kFieldNext | kFieldInSection) {
        if (CurrentField.integer == kCcaTypePartnership) {
          Add(kReasonClaimingCcaPartnerLevel);
          break;
        }
      }
    }
  }

  bool HasBusinessKind(int32_t wanted) {
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionBusinessStatements, m); m = kSectionNext)
      if (SectionValues.integers[kSlotBusinessKind] == wanted) return true;
    return false;
  }

  // Reasons 77, 78 and 95: foreign income entries of section 26.
  void ForeignIncome() {
    bool rental = false, netInfoGiven = false, businessUnexplained = false;
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionForeignIncome, m); m = kSectionNext) {
      const int32_t kind = SectionValues.integers[kSlotForeignKind];
      const int64_t net = SectionValues.amounts[kSlotForeignNetIncome];
      const int64_t gross = SectionValues.amounts[kSlotForeignGross];
      const int64_t info = SectionValues.amounts[kSlotForeignNetInfo];
      if (SectionValues.amountCounts[kSlotForeignNetInfo] != 0) netInfoGiven = true;
      if (kind == kForeignRental && net > 0) rental = true;
      if ((kind == 1 || (kind >= 8 && kind <= 11)) && (net != 0 || gross != 0) && info == 0) businessUnexplained = true;
    }
    if (rental && !HasBusinessKind(kBusinessForeignRental)) Add(kReasonForeignRentalIncomeWithoutProviding);
    if (rental && !netInfoGiven) Add(kReasonRegardingForeignRentalIncomeWithout);
    if (businessUnexplained) Add(kReasonReportingForeignBusinessIncome);
    if (Amount(p_, kForeignBusinessIncome) != 0) Add(kReasonReportingForeignBusinessIncome);
  }

  // The rows that count only while the return was not already accepted.
  void Gated() {
    const int32_t service = YearParams.FilingServiceStatus[federal_ ? kFederalService : kQuebecService];
    if (!channel35_ || (LayoutCode != kLayoutWithoutVersionCheckA && LayoutCode != kLayoutWithoutVersionCheckB))
      Set(kReasonVersionNotSupportNetFileUpdate, service == kServiceNotYetOpen);
    Set(kReasonGovernmentNoLongerAcceptingElectronically, service == kServiceClosed);

    const char* sin = IdText(p_, kIdTextSin);
    Set(kReasonSinSocialInsuranceNumberMissing, !SinValid(sin));
    if (Quebec() && couple_) Set(kReasonSpouseSinSocialInsuranceNumber, !SinValid(o_.IdTexts[kIdTextSin]));
    Set(kReasonSinSocialInsuranceNumberBegins, sin[0] == '0');
    if (Quebec()) Set(kReasonSinSocialInsuranceNumberBegins90, sin[0] == '9');

    const char* street = IdText(p_, kIdTextStreet);
    if (Quebec() || !channel35_)
      Set(kReasonAddressIncompleteIndicateStreetCity, Empty(street) || Empty(p_.IdTexts[kIdTextCity]) ||
                                                          Empty(p_.IdTexts[kIdTextPostCode]) ||
                                                          p_.IdNumbers[kIdValueProvince] == 0);
    if (Quebec() && !Empty(street)) {
      const int first = std::toupper(static_cast<unsigned char>(street[0]));
      Set(kReasonTaxpayerAddressCannotBeginO, first == 'P' || first == 'C' || first == 'B');
    }

    StatusChanges();
    Set(kReasonBankrupt, !Empty(p_.bankruptDateText) || p_.IdNumbers[kIdValueBankruptcy] != 0);
    Set(kReasonNonResidentDeemedResidentImmigrated, p_.ProrationFactor1 < 1.0 ||
                                                        (p_.ResidencyFlags & kResidencyNotFullYear) != 0 ||
                                                        p_.IdNumbers[kIdValueProvResidence] == kProvinceNonResident);
    if (Quebec() && couple_)
      Set(kReasonSpouseNonResidentDeemedResident,
          o_.ProrationFactor1 < 1.0 || (o_.ResidencyFlags & kResidencyNotFullYear) != 0);
    // The code of the country's first character: not 0 whenever a country is entered.
    r_[kReasonMailingAddressOutsideCanada] = static_cast<unsigned char>(IdText(p_, kIdTextCountry)[0]);
    Set(kReasonReportingBusinessIncomeMultipleJurisdictions,
        p_.MultiJurisFlag != 0 &&
            (federal_ ? p_.results[kLine135NetBusinessIncome] != 0 : p_.results[kQueLine164BusinessIncomeTotal] > 0));
    if (Quebec() && AnyPositive(p_, kQueDeductionsCodes7To18)) Add(kReasonDeductionAssociatedCode711);
    if (Quebec())
      Set(kReasonCreditAssociatedCode813,
          AnyPositive(p_, kQueCreditsCodes8To15) ||
              (p_.IdNumbers[kIdValueBankruptcy] == 0 && Amount(p_, kQueCreditCode15OutsideBankruptcy) > 0));
    if (federal_ && Amount(p_, kDeferredStockOptionBenefits) != 0 && DeferredGainCounted() == 0)
      Add(kReasonField6521FormT1212Statement);
    if (federal_) Set(kReasonReportingIncomeInternationalOrganization, Amount(p_, kInternationalOrganizationIncome) > 0);
    Set(kReasonReportingForeignTaxesPaidMore, ForeignBlocksWithAmounts() > 1);
    if (federal_) Set(kReasonClaimingOverseasEmploymentCredit, Amount(p_, kOverseasEmploymentCredit) > 0);
    if (federal_ || channel35_) Disability();
    if (federal_) Set(kReasonReportedCapitalGainsGiftsCapital, Amount(p_, kGiftsOfCapitalPropertyGains) > 0);
    if (federal_ && Amount(p_, kInfirmDependantTransfers) != 0 && InfirmTransferBlocks() > kInfirmTransfersAllowed)
      Add(kReasonAmountsTransferredMoreOneInfirm);
    if (channel35_ && p_.FirstYearFlags[j_] == 1) Add(kReasonFilingFirstTime);
    if (federal_ && channel35_ && Amount(p_, kFilmCca) != 0 && Amount(p_, kFilmIncomeA) == 0 &&
        Amount(p_, kFilmIncomeB) == 0)
      Add(kReasonClaimingCcaCapitalCostAllowance);
    if (Quebec()) Set(kReasonClaimingDependantAged18Over, AdultDependantWithoutSin());
    if (Quebec() && channel35_) {
      char home[kPhoneDigitsSize], office[kPhoneDigitsSize];
      FormatPhoneDigits(IdText(p_, kIdTextPhone), home, sizeof home, nullptr, 0);
      FormatPhoneDigits(IdText(p_, kIdTextPhoneOffice), office, sizeof office, nullptr, 0);
      if (home[0] == '0' && office[0] == '0') Add(kReasonValidHomeBusinessPhoneNumber);
    }
    if (Quebec() && ChildCareRowCount > kChildCareItemLimit && p_.results[kQueLine455ChildCare] != 0)
      Add(kReasonMore12ItemsChildCare);
    if (Quebec()) EmploymentExpenses();
    Set(kReasonClaimingForeignBusinessCredit, ForeignBusinessCredit() != 0);
    Set(kReasonNoIncomeReportWishUse, NoIncome(p_));
    if (couple_) {
      bool spouseNoIncome = NoIncome(o_);
      if (p_.personType == kPersonApplicant && FieldReads(slot_, kFieldNoIncomeAnswer, 1)) spouseNoIncome = false;
      Set(kReasonSpouseNoIncomeReportWish, spouseNoIncome);
    }
    if (federal_)
      Set(kReasonCppContributionsNoCorrespondingEmployment,
          Amount(p_, kContributions) > 0 && p_.results[kLine101EmploymentIncome] == 0 &&
              p_.results[kResEmploymentIncomeTotal] == 0);
    Set(kReasonReportingExemptNonExemptIndian, AnyNonZero(p_, kExemptIndianIncome) && AnyNonZero(p_, kTaxableBusinessIncome));
    if (federal_) Set(kReasonReportingMore6BusinessSchedules, p_.StatementCounts[0] > kFederalStatementLimit);
    if (Quebec()) Set(kReasonReportingMore9SourcesSelf, p_.StatementCounts[1] > kQuebecStatementLimit);
    if (couple_ && std::strcmp(IdText(p_, kIdTextSin), IdText(o_, kIdTextSin)) == 0)
      Add(kReasonSameSinSocialInsuranceNumber);
    Set(kReasonEfileSetupIncomplete, (federal_ ? FederalEfileSetUp : QuebecEfileSetUp) == 0);
    ResearchCreditRecapture();
    if (federal_) Names();
    if (Quebec() && couple_) {
      if (Empty(o_.IdTexts[kIdTextFirstName])) Add(kReasonSpouseName);
      if (Empty(o_.IdTexts[kIdTextLastName])) Add(kReasonSpouseName);
    }
    T4Slips();
  }

  // Reasons 3 and 147: a deceased person, an optional return already filed.
  void StatusChanges() {
    bool deceased = p_.status != 0;
    if (Quebec()) Set(kReasonOptionalAlreadyFiledDeceasedTaxpayer, p_.status != 0);
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionStatusChanges, m); m = kSectionNext) {
      const int32_t change = SectionValues.integers[kSlotStatusChange];
      if (change != kStatusChangeDeath && change != kStatusChangeDeathOther) continue;
      deceased = true;
      if (Quebec())
        Set(kReasonOptionalAlreadyFiledDeceasedTaxpayer,
            SectionValues.integers[kSlotOptionalReturn] == 1 && SectionValues.integers[kSlotReturnType] == 1);
    }
    if (federal_) Set(kReasonPersonDeceased, deceased);
  }

  // Reason 82's capital gain: one of a dollar or more counts as itself; a
  // smaller one as a dollar when the second amount is a dollar or more.
  // The shares are those of schedule 3 (gain and proceeds of the shares'
  // slot).
  int64_t DeferredGainCounted() const {
    const int64_t gain = p_.CapGainBySlot[kEfileFederal][kCapSlotShares];
    if (gain >= kOneDollar || gain <= -kOneDollar) return gain;
    return p_.CapProceedsBySlot[kEfileFederal][kCapSlotShares] >= kOneDollar ? kOneDollar : 0;
  }

  // Reason 20: the foreign business tax credit of the return, summed over
  // the person's foreign-country blocks.
  int64_t ForeignBusinessCredit() const {
    int64_t sum = 0;
    for (int32_t i = 0; i < kForeignCountryBlocks; ++i) {
      const ForeignCountryBlock* b = ForeignBlockOf(slot_, i);
      if (b) sum += federal_ ? b->BusCreditFed : b->BusCreditQue;
    }
    return sum;
  }

  // Reason 14: a dependant over 17 without a valid SIN that the person
  // claims for the student or the adult-dependant amount of form 21000, or,
  // failing those, whose unused Quebec credits the person takes over.
  bool AdultDependantWithoutSin() const {
    if (!MemberBlocks) return false;
    for (int32_t k = 0; k < MemberCount; ++k) {
      const MemberBlock& b = MemberBlocks[k];
      const bool claimed = b.QueStudentTransferFlag != 0 || b.QueAdultTransferFlag != 0 ||
                           (b.QuePersonAmount > 0 && p_.results[kResQuePersonAmount] > 0);
      if (!claimed || b.age <= kAdultDependantAge) continue;
      const std::string sin(b.Sin, strnlen(b.Sin, sizeof b.Sin));
      if (!SinValid(sin.c_str())) return true;
    }
    return false;
  }

  int32_t ForeignBlocksWithAmounts() const {
    int32_t n = 0;
    for (int32_t i = 0; i < kForeignCountryBlocks; ++i)
      if (ForeignCountryBlockHasAmount(slot_, i)) ++n;
    return n;
  }

  // Reason 36: a disability amount claimed for the first time this year,
  // the person's own, one the spouse transfers, and one per dependant whose
  // disability amount the person takes over (federal line 318).  The
  // dependants' blocks keep the federal claim's first year only, and the
  // Quebec return has no line of disability amounts transferred by
  // dependants, so the dependants count on the federal return.
  void Disability() {
    const int32_t ownYear = federal_ ? p_.FedInfirmityYear : p_.QueInfirmityYear;
    const int32_t otherYear = federal_ ? o_.FedInfirmityYear : o_.QueInfirmityYear;
    const uint8_t ownFlag = federal_ ? p_.FedDisability : p_.QueDisability;
    const uint8_t otherFlag = federal_ ? o_.FedDisability : o_.QueDisability;
    if (p_.results[kDisabilityAmount[j_]] != 0 && ownFlag != 0 && ownYear == TaxYear)
      Add(kReasonClaimingDisabilityAmountFirstTime);
    if (p_.results[kSpouseTransfer[j_]] != 0 && otherFlag != 0 && otherYear == TaxYear)
      Add(kReasonClaimingDisabilityAmountFirstTime);
    if (!federal_ || p_.results[kLine318Dependant] == 0 || !MemberBlocks) return;
    for (int32_t k = 0; k < MemberCount; ++k)
      if (MemberBlocks[k].FedDisabilityFlag != 0 && MemberBlocks[k].FedDisabilityYear == TaxYear)
        Add(kReasonClaimingDisabilityAmountFirstTime);
  }

  // The dependants' blocks that hold a transfer from an infirm dependant to
  // this person.
  int32_t InfirmTransferBlocks() const {
    if (!MemberBlocks) return 0;
    int32_t n = 0;
    const int side = slot_ == 0 ? 0 : 1;
    for (int32_t k = 0; k < MemberCount; ++k)
      if (MemberBlocks[k].AmountPair2[side] > 0) ++n;
    return n;
  }

  // Reasons 84, 85 and 92: the Quebec employment-expense forms.  Every
  // instance of section 141 but the rebate-only kind makes a TP-59; kind 3,
  // kind 4 with duties 6 and kind 6 with duties 8 also a TP-78; both need
  // the general employment conditions (TP-64.3, section 94).
  void EmploymentExpenses() {
    int32_t tp59 = 0;
    bool tp78 = false, vehicles = false;
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionEmploymentExpenses, m); m = kSectionNext) {
      const int32_t kind = SectionValues.integers[kSlotEmploymentKind];
      const int32_t duties = SectionValues.integers[kSlotEmploymentDuties];
      if (kind >= 1 && kind <= 6 && kind != kEmploymentRebatesOnly) ++tp59;
      if (kind == 3 || (kind == 4 && duties == 6) || (kind == 6 && duties == 8)) tp78 = true;
      if (CountInSection(slot_, kFieldVehicleExpense) > 1) vehicles = true;
    }
    if ((tp59 > 0 || tp78) && p_.sectionCounts[kSectionEmploymentConditions] == 0) Add(kReasonFileTp643General);
    if (tp59 > 1) Add(kReasonMoreOneTp59Employment);
    if (vehicles) Add(kReasonTp59IncludesMoreOne);
  }

  bool NoIncome(const PersonRecord& q) const {
    return q.results[kTotalIncome[j_]] == 0 && q.results[kEmploymentIncome[j_]] == 0 &&
           q.results[kOtherIncome[j_]] == 0 && q.sectionCounts[kSectionBusinessStatements] == 0 &&
           q.IdNumbers[kIdValueNoIncome] != 1;
  }

  // Reason 110 (always of the federal table): the Nova Scotia research and
  // development credit recaptured.
  void ResearchCreditRecapture() {
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionProvincialCredits, m); m = kSectionNext) {
      uint32_t province = static_cast<uint32_t>(SectionValues.integers[kSlotProvCredit]);
      if (province == 0) province = p_.IdNumbers[kIdValueProvResidence];
      if (province == kProvinceNovaScotia)
        p_.EfileReasons[kEfileFederal][kReasonClaimingNsResearchDevelopmentCredit] =
            SectionValues.amounts[kSlotResearchRecapture] > 0 ? 1 : 0;
    }
  }

  // Reasons 99 to 104: characters the federal service refuses in names.
  void Names() {
    bool partner = false;
    int n = 0;
    for (int32_t m = kFieldRestart; n < kPartnerTextsRead && GetField(slot_, kFieldBusPartner, m); m = kFieldNext, ++n)
      if (CurrentField.companionLength > 0 && HasNameSpecials(CurrentField.companion, false)) partner = true;
    n = 0;
    for (int32_t m = kFieldRestart; n < kPartnerTextsRead && GetField(slot_, kFieldPartnerFirstName, m);
         m = kFieldNext, ++n)
      if (HasNameSpecials(CurrentField.text, false)) partner = true;
    Set(kReasonNameBusinessPartnerInvalidNot, partner);
    Set(kReasonCityNameAddressInvalidNot, HasNameSpecials(p_.IdTexts[kIdTextCity], false));
    Set(kReasonFirstNameInvalidNotContain, HasNameSpecials(p_.IdTexts[kIdTextFirstName], true));
    Set(kReasonLastNameInvalidNotContain, HasNameSpecials(p_.IdTexts[kIdTextLastName], true));
    if (couple_) {
      const char* first = IdText(o_, kIdTextFirstName);
      Set(kReasonFirstNameSpouseInvalidNot, HasNameSpecials(first, true) || first[0] == '.');
    }
  }

  // Reasons 111 and 112: a slip that mixes the Canada and Quebec plans.
  void T4Slips() {
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionT4, m); m = kSectionNext) {
      const int64_t* a = SectionValues.amounts;
      if (a[kSlotT4QppDeducted] != 0 && a[kSlotT4CppEarnings] != 0) Add(kReasonQppContributionsT4ReportedCpp);
      if (a[kSlotT4CppDeducted] != 0 && a[kSlotT4QppEarnings] != 0) Add(kReasonCppContributionsT4ReportedQpp);
    }
  }

  // The rows that count whether or not the return was already accepted.
  void Always() {
    if (federal_) Set(kReasonIneligibleNetFileSpouseMailingAddress, FieldReads(other_, kFieldForeclosureGain, 1));
    if (federal_ && FarmsteadElsewhere()) Add(kReasonProvinceMainFarmsteadDifferentProvince);
    if (Quebec() && FieldReads(slot_, kFieldQuebecNotification, 2) && FilingChannel != 1 &&
        !FieldPresent(slot_, kFieldQuebecNotificationText))
      Add(kReasonChoseRevenuQuXE9becPlace);
  }

  // Reason 157: a farming statement whose main farmstead lies in another
  // province than the one of residence.  (The person's farming province is
  // the farmstead's own, so the residence is the one compared with.)
  bool FarmsteadElsewhere() {
    const uint32_t residence = p_.IdNumbers[kIdValueProvResidence];
    for (int32_t m = kSectionFirst; GetSection(slot_, kSectionBusinessStatements, m); m = kSectionNext) {
      const int32_t kind = SectionValues.integers[kSlotBusinessKind];
      if (kind != 17 && kind != 18 && kind != 23 && kind != 24) continue;
      if (GetField(slot_, kFieldFarmstead, kFieldRestart | kFieldInSection) == 0) continue;
      if (static_cast<uint32_t>(CurrentField.integer) != residence) return true;
    }
    return false;
  }

  // A test client in a test run gets every reason.
  void TestMarker() {
    if (TestTransmission == 'T' && std::strstr(IdText(p_, kIdTextStreet), kTestStreetMarker))
      for (int i = 0; i < kEfileReasonCount; ++i) r_[i] = 1;
  }

  int32_t slot_;
  int32_t other_;
  int32_t j_;
  PersonRecord& p_;
  PersonRecord& o_;
  int32_t* r_;
  bool couple_;
  bool federal_;
  bool channel35_;
};

// The QST rebate's registration number: reasons 145 and 146 of the Quebec
// table.
void CheckQstNumber(int32_t slot) {
  PersonRecord& p = PersonSlots[slot];
  bool asked = false;
  const char* number = nullptr;
  for (int32_t m = kSectionFirst; !number && GetSection(slot, kSectionEmploymentExpenses, m); m = kSectionNext) {
    if (SectionValues.integers[kSlotQstRebate] != 1) continue;
    asked = true;
    if (!Empty(SectionValues.texts[kSlotQstRegistration])) number = SectionValues.texts[kSlotQstRegistration];
  }
  for (int32_t m = kSectionFirst; !number && GetSection(slot, kSectionGstQstCredits, m); m = kSectionNext) {
    if (SectionValues.integers[kSlotQstCredit] != 1) continue;
    asked = true;
    if (!Empty(SectionValues.texts[kSlotQstNumber])) number = SectionValues.texts[kSlotQstNumber];
  }
  int32_t* quebec = p.EfileReasons[kEfileQuebec];
  // The number goes to the Quebec transmission (TIA 4595) only when well
  // formed: a malformed one refuses the Quebec return and is not kept.
  if (number) {
    const bool wellFormed = IsQstNumber(number);
    p.QstRegistrationText = wellFormed ? number : nullptr;
    quebec[kReasonQstRebateClaimedFormatRequired] = wellFormed ? 0 : 1;
  } else if (asked) {
    quebec[kReasonQstNumberRequiredClaimingQst] = 1;
  }
}

bool AnyReason(const int32_t* reasons) {
  for (int i = 0; i < kEfileReasonCount; ++i)
    if (reasons[i] != 0) return true;
  return false;
}

}  // namespace

int32_t ReturnFilingChannel(int32_t j) {
  if (j == 0) return EfileChannel;
  return (EfileChannel == 2 || EfileChannel == 5) ? 5 : 1;
}

void CheckEfileEligibility(uint8_t refusedA[2], uint8_t refusedB[2]) {
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[slot];
  const int32_t returns = p.QuebecReturn != 0 ? 2 : 1;
  for (int32_t j = 0; j < returns; ++j) {
    FilingChannel = ReturnFilingChannel(j);
    ReturnJurisdiction = j;
    ReturnAnalysis(slot, j).Run();
  }
  CheckQstNumber(slot);
  // The refusal is decided after the QST check, so that a reason it counts
  // refuses the Quebec return as every other reason does.
  for (int32_t j = 0; j < returns; ++j) {
    if (!AnyReason(p.EfileReasons[j])) continue;
    refusedA[j] = 1;
    if (p.EfileReasons[j][kReasonInfoPages] != 0) refusedB[j] = 1;
  }
}

bool IsQstNumber(const char* text) {
  if (!text || std::strlen(text) != 16) return false;
  for (int i = 0; i < 16; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool ok = (i >= 10 && i < 12) ? std::isalpha(c) != 0 : std::isdigit(c) != 0;
    if (!ok) return false;
  }
  return true;
}
