// The preparation of a round: the couple's shared identification, the input
// checks and the per-person steps before the passes.
#include <cstdint>

#include "calc/checkinput.h"
#include "calc/rounds.h"
#include "calc/roundsteps.h"
#include "calc/sectionroutines.h"
#include "calc/yearsetup.h"
#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/engineprocess.h"
#include "common/settings.h"
#include "federal/fedincome.h"
#include "federal/incomeprep.h"
#include "person/familystate.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/quepass.h"
#include "statements/statementset.h"

namespace {

constexpr int kSectionSpouseData = 3;
constexpr int kSectionEmploymentExpenses = 141;
constexpr int kSectionDues = 156;
constexpr uint16_t kMultiJurisOV = 12835;
constexpr int32_t kJurisdictionQuebec = 1;
constexpr uint8_t kResidencyNonResidentMask = 0x0c;
constexpr uint32_t kStatusChanged = 2;
constexpr uint8_t kCoupleLiving = 2;
constexpr int32_t kStatusJointClaim = 4;
constexpr int32_t kStatusSeparateClaim = 12;
constexpr uint8_t kThisPerson = 1;
constexpr uint8_t kOtherPerson = 2;
constexpr uint8_t kOptimiserSettled = 'e';
constexpr int32_t kFormFederal = 0;

// The identification positions the couple shares.
constexpr int kIdValueStatus = kIdValueAddressFam;  // 22
constexpr int kIdValue49 = 49;
constexpr uint32_t kIdSex1 = 1;

int32_t LastSlot() { return CoupleFlag == 1 ? 1 : 0; }

bool Has(const PersonRecord& p, int section) { return p.sectionCounts[section] != 0; }

bool EmptyText(const PersonRecord& p, int position) {
  const char* t = p.IdTexts[position];
  return !t || *t == '\0';
}

bool StatusOneOrThree(uint32_t value) { return value == 1 || value == 3; }

cClientDoc* DocumentOf(const PersonRecord& p) { return p.pPersDBRec ? p.pPersDBRec->document : nullptr; }

// Copies the partner's identification items into person where the person's
// are missing; override is the status override of the slot selected when
// the step runs.  Every item copied also goes into the person's client
// document at the same position, since the statements read the document:
// the text or value the partner's identification holds.
class IdentificationShare {
 public:
  IdentificationShare(PersonRecord& person, const PersonRecord& partner)
      : person_(person), partner_(partner), document_(DocumentOf(person)) {}

  void Text(int position) {
    person_.IdTexts[position] = partner_.IdTexts[position];
    person_.idTextLengths[position] = partner_.idTextLengths[position];
    if (document_ && position >= 0 && position < kIdTexts) document_->PersonTexts()[position] = partner_.IdTexts[position];
  }

  void Value(int position) { SetValue(position, partner_.IdNumbers[position]); }

  void SetValue(int position, uint32_t value) {
    person_.IdNumbers[position] = value;
    if (!document_ || position < 0 || position >= kIdNumbers) return;
    document_->PersonIntegers()[position] = static_cast<int32_t>(value);
    if (value != 0) document_->PersonIntegerCounts()[position] = 1;
  }

 private:
  PersonRecord& person_;
  const PersonRecord& partner_;
  cClientDoc* document_;
};

void ShareInto(PersonRecord& person, const PersonRecord& partner, bool override) {
  IdentificationShare share(person, partner);
  if ((EmptyText(person, kIdTextCountry) && EmptyText(person, kIdTextStreet)) || override)
    share.Text(kIdTextCountry);
  if (person.IdNumbers[kIdValueProvince] == 0 || override) share.Value(kIdValueProvince);
  if (person.IdNumbers[kIdValueProvResidence] == 0) share.Value(kIdValueProvResidence);
  if (person.IdNumbers[kIdValue49] == 0) share.Value(kIdValue49);
  if (person.IdNumbers[kIdValueLanguage] == 0) share.Value(kIdValueLanguage);
  constexpr int kAddressBlock[] = {kIdTextStreet, kIdTextPoBox, kIdTextApartment, kIdTextCity, kIdTextPostCode};
  bool addressEmpty = true;
  for (int position : kAddressBlock) addressEmpty = addressEmpty && EmptyText(person, position);
  if (addressEmpty || StatusOneOrThree(person.IdNumbers[kIdValueStatus]))
    for (int position : kAddressBlock) share.Text(position);
  if (EmptyText(person, kIdTextPhone) || override) share.Text(kIdTextPhone);
  if (EmptyText(person, kIdTextFax) || override) share.Text(kIdTextFax);
  if (person.IdNumbers[kIdValueSex] == 0) share.SetValue(kIdValueSex, partner.IdNumbers[kIdValueSex] == kIdSex1 ? 2 : 1);
}

// The statement types in use become the person's six statement-type flags.
void SetStatementTypeFlags(PersonRecord& p) {
  constexpr int32_t kSingleTypes[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i)
    if (AddTypeTotals(kSingleTypes[i], 0, nullptr, nullptr, nullptr)) p.statementTypeFlags[i] = 1;
  for (int32_t type : {17, 18, 8, 5}) {
    if (AddTypeTotals(type, 0, nullptr, nullptr, nullptr)) {
      p.statementTypeFlags[4] = 1;
      break;
    }
  }
  if (AddTypeTotals(7, 0, nullptr, nullptr, nullptr)) p.statementTypeFlags[5] = 1;
}

// A non-resident files no Quebec return through the multi-jurisdiction
// override; anyone else with a Quebec share does.
void QuebecFromMultiJurisdiction(int32_t slot, PersonRecord& p) {
  if ((p.ResidencyFlags & kResidencyNonResidentMask) != 0) return;
  for (int32_t mode = kFieldRestart; GetField(slot, kMultiJurisOV, mode) != 0; mode = kFieldNext)
    if (CurrentField.companionChoice == kJurisdictionQuebec) p.QuebecReturn = 1;
}

void PreparePerson(int32_t slot) {
  SelectPerson(slot);
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  SetupPersonFlags();
  SetupMaritalStatus();
  CalcSections();
  CalcStatements(kStmtCount | kStmtReread, 0);
  SetStatementTypeFlags(p);
  int64_t gains[2] = {0, 0};
  StatementGainTotals(&gains[0], &gains[1]);
  p.capitalGainsTotals[0] += gains[0];
  p.capitalGainsTotals[1] += gains[1];
  QuebecFromMultiJurisdiction(slot, p);
  // The employment expenses bases of the previous round.
  r[kResCopyRoundCarry14] = RoundCarryTable[slot][kCarryEmplExpensesBase][kCarryPrevious];
  r[kResCopyRoundCarry15] = RoundCarryTable[slot][kCarryEmplExpensesQueBase][kCarryPrevious];
  if (Has(p, kSectionEmploymentExpenses)) {
    // The slip employment income caps the tools deduction.
    r[kResSlipEmploymentIncomeFed] = r[kLine101EmploymentIncome];
    r[kResSlipEmploymentIncomeQue] = r[kResQuebecSlipEmploymentIncome];
    EmplExpenses(1, kEmplPrint, 0, nullptr);
  }
  ReturnJurisdiction = 0;
  // The employment expenses clear and refill the rebate lines, so the dues
  // add theirs after them; the user's overrides of the rebates then apply
  // once, whichever of the two sections the person has.
  if (Has(p, kSectionDues) || Has(p, kSectionEmploymentExpenses)) CalcDuesRebates();
  ReturnJurisdiction = 0;
  r[kResEarnedIncomePartB] += r[kExtRoyalties];
  LoadUnionDues();
  PrepareFedIncomeLines();
  CalcFedBenefitLines(0);
  if (p.QuebecReturn != 0) {
    ReturnJurisdiction = 1;
    CalcQueSupportedPersons();
    CalcQueIncome(1);
    ReturnJurisdiction = 0;
  }
  if (p.personType == kPersonApplicant && p.status != 0) {
    p.optimiserState[0] = kOptimiserSettled;
    p.optimiserState[1] = kOptimiserSettled;
    p.FedClaimDesignation = kOtherPerson;
    p.QueClaimDesignation = kOtherPerson;
  }
}

void SetJointClaims() {
  for (int32_t slot = 0; slot <= 1; ++slot) {
    PersonRecord& p = PersonSlots[slot];
    const PersonRecord& other = PersonSlots[1 - slot];
    if (other.status != 0 || p.status != 0)
      p.jointClaim = 0;
    else
      p.jointClaim = p.coupleCategory == kCoupleLiving ? 1 : 0;
  }
  // A marital status change decides it; the last deciding entry wins.
  for (int32_t slot = 0; slot <= 1; ++slot) {
    const PersonRecord& p = PersonSlots[slot];
    if (p.coupleCategory != kCoupleLiving || p.status != kStatusChanged) continue;
    for (int32_t mode = kSectionFirst; GetSection(slot, kStatusChangeSection, mode); mode = kSectionNext) {
      const int32_t value = SectionValues.integers[kStatusChangeKindSlot];
      if (value == kStatusJointClaim) PersonSlots[0].jointClaim = PersonSlots[1].jointClaim = 1;
      if (value == kStatusSeparateClaim) PersonSlots[0].jointClaim = PersonSlots[1].jointClaim = 0;
    }
  }
}

// Only one spouse can hold a claim designation: when both say "this
// person", the applicant keeps it and the spouse is warned.
void SettleDesignation(uint8_t PersonRecord::*designation, int warningRow) {
  PersonRecord& applicant = PersonSlots[0];
  PersonRecord& spouse = PersonSlots[1];
  if (applicant.*designation == kThisPerson && spouse.*designation == kThisPerson) {
    spouse.WarningCounters[warningRow] += 1;
    spouse.*designation = kOtherPerson;
  }
  if (applicant.*designation == kThisPerson)
    spouse.*designation = kOtherPerson;
  else if (spouse.*designation == kThisPerson)
    applicant.*designation = kOtherPerson;
}

}  // namespace

void ShareCoupleIdentification() {
  const PersDBRec& spouseEntry = FamilyTable[1];
  if (!spouseEntry.stream) return;
  const bool override = StatusOneOrThree(CurrentRecord().IdNumbers[kIdValueStatus]);
  ShareInto(PersonSlots[0], PersonSlots[1], override);
  if (spouseEntry.clientNumber > 0) ShareInto(PersonSlots[1], PersonSlots[0], override);
}

int32_t CalcPersons(bool* abort) {
  if (QuitFlag.load() != 0) ExitEngine(kExitQuit);
  if (CoupleFlag == 1) ShareCoupleIdentification();
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    if (Has(PersonSlots[slot], kSectionSpouseData)) LoadRelatedPartySect();
  }
  bool refused = false;
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    if (CheckInput(slot) == 0) refused = true;  // every slot is checked
  }
  if (refused) {
    if (abort) *abort = true;
    SelectPerson(0);
    return 0;
  }
  CheckEligibleDependantClaims();
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) PreparePerson(slot);

  if (CoupleFlag != 1) {
    // Overrides in the absent spouse's list still land in its results.
    SelectPerson(1);
    int64_t* r = PersonSlots[1].results;
    GetLineOverride(kFormFederal, 113, &r[kLine113OldAgeSecurity], -1);
    GetLineOverride(kFormFederal, 300, &r[kLine300BasicPersonal], -1);
    GetLineOverride(kFormFederal, 316, &r[kLine316Disability], -1);
    SelectPerson(0);
  }
  SetJointClaims();

  SelectPerson(0);
  PersonRecord& first = PersonSlots[0];
  if (first.personType == kPersonOtherMember &&
      (first.FedDisability != 0 || first.QueDisability != 0 || first.results[kLine113OldAgeSecurity] > 0))
    first.personType = kPersonFamilyMember;
  if (first.personType == kPersonApplicant && MemberCount > 0) OrderFamilyMembers();
  if (CoupleFlag == 1) {
    SettleDesignation(&PersonRecord::FedClaimDesignation, kWarnSpouseAppliedGstCreditCra);
    SettleDesignation(&PersonRecord::QueClaimDesignation, kWarnSpouseAppliedGstCreditCra34);
  }
  HasFamilyMembers =
      (first.personType == kPersonApplicant || first.personType == kPersonSpouse) && MemberCount >= 1 ? 1 : 0;
  SelectPerson(0);
  return 1;
}
