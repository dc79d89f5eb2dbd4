#include "federal/dependantspage.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "calc/medical.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionSupportedPersons = 18;
constexpr uint16_t kFieldSupportRelation = 12819;  // Support-Rel
// Slots of section 18 in the section area.
constexpr int kTextBirthDate = 0;
constexpr int kTextFirstName = 2;
constexpr int kTextInfirmity = 3;
constexpr int kTextLastName = 4;
constexpr int kIntRelationship = 0;      // Support-Rel (list 113)
constexpr int kAmountEntered = 2;        // Amount-OVF
constexpr int kAmountClaimedElsewhere = 3;  // Equiv-Spouse
constexpr int kAmountNetIncome = 4;      // Net-Income.s

constexpr uint16_t kRelationshipList = 113;
constexpr int32_t kParentFirst = 9, kParentLast = 12;      // parents and grandparents
constexpr int32_t kRelativeFirst = 13, kRelativeLast = 20;  // other relatives
constexpr int32_t kParentAge = 65;
constexpr int32_t kAdultAge = 18;

constexpr uint32_t kFlagPageRows = 0x01;
constexpr uint32_t kFlagDetailRows = 0x80;

constexpr int32_t kSectionStatusChanges = 51;
constexpr int kSlotStatusChange = 5;  // StatusChange
constexpr int kTextChangeDate = 0;    // Change-Date
constexpr uint16_t kGroupEligibleDependant = 7305;
constexpr uint16_t kGroupOtherDependants = 7306;

const char* Safe(const char* text) { return text ? text : ""; }

// One section-18 record, read out of the client data before anything is
// written.
struct Supported {
  // The texts are held as pointers, not copies, so they must stay in place until the rows have
  // been written.
  const char* birthDate;
  const char* firstName;
  const char* lastName;
  const char* infirmity;
  const char* relationLabel;  // the description the data gives, or null
  int32_t relationship;
  int64_t netIncome;
  int64_t claimedElsewhere;
  int64_t entered;
  // Tells an entered 0 from no entry: an entered 0 replaces the computed amount, no entry leaves
  // it.
  bool enteredGiven;
};

std::vector<Supported> ReadSupported(int32_t person) {
  std::vector<Supported> list;
  // Most people have no supported persons, and the tuition and credit steps
  // ask for their amount several times a repeat (person is the current one).
  if (AbsentUnderSavedContext(kSectionSupportedPersons)) return list;
  // The walk below overwrites the shared SectionValues, so a caller that is itself reading a
  // section needs its place restored afterwards.
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionSupportedPersons, mode); mode = kSectionNext) {
    const SectionArea& s = SectionValues;
    Supported sp{};
    sp.birthDate = Safe(s.texts[kTextBirthDate]);
    sp.firstName = Safe(s.texts[kTextFirstName]);
    sp.lastName = Safe(s.texts[kTextLastName]);
    sp.infirmity = Safe(s.texts[kTextInfirmity]);
    sp.relationship = s.integers[kIntRelationship];
    sp.netIncome = s.amounts[kAmountNetIncome];
    sp.claimedElsewhere = s.amounts[kAmountClaimedElsewhere];
    sp.entered = s.amounts[kAmountEntered];
    sp.enteredGiven = s.amountCounts[kAmountEntered] != 0;
    // Without a usable label relationLabel stays null from the value initialization, and the page
    // row falls back to the relationship code in list 113.
    if (GetField(person, kFieldSupportRelation, kFieldRestart | kFieldInSection) != 0 && CurrentField.label &&
        *CurrentField.label != '\0')
      sp.relationLabel = CurrentField.label;
    list.push_back(sp);
  }
  if (saved) RestoreSectionCtx(&saved);
  return list;
}

// A parent or grandparent of 65 or more, or with an impairment; another
// relative of 18 or more with an impairment.  Without a readable birth
// date the age is not known and the record is not eligible.
bool IsEligible(const Supported& sp) {
  const DateTextInfo* birth = ParseDateText(sp.birthDate);
  if (birth == nullptr || birth->valid == 0) return false;
  // Only the years count, so a birthday late in the year still gives the full age: with TaxYear
  // 2005, a birth in December 1940 gives 65.
  const int32_t age = TaxYear - birth->year;
  const bool impaired = *sp.infirmity != '\0';
  // Age or impairment is enough here, while the relatives below need both. With TaxYear 2005, a
  // parent born in 1941 is 64 and qualifies only with an infirmity text; codes outside 9 to 20 are
  // refused.
  if (sp.relationship >= kParentFirst && sp.relationship <= kParentLast) return age >= kParentAge || impaired;
  if (sp.relationship >= kRelativeFirst && sp.relationship <= kRelativeLast) return age >= kAdultAge && impaired;
  return false;
}

const char* IdText(const PersonRecord& p, int index) { return Safe(p.IdTexts[index]); }

// The address fields come from the current person's identification, because a section 18 record as
// read here carries no address.
void PutSupportedPageRow(const PersonRecord& p, const Supported& sp, int64_t amount) {
  PutText(21, sp.lastName);
  PutText(22, sp.firstName);
  PutText(23, IdText(p, kIdTextStreet));
  char text[256];
  std::snprintf(text, sizeof text, "%s (%s) %s", IdText(p, kIdTextCity), Safe(ProvinceAbbrev(p.IdNumbers[kIdValueProvince])),
                IdText(p, kIdTextPostCode));
  PutText(24, text);
  PutText(25, sp.birthDate);
  if (sp.relationLabel) PutText(26, sp.relationLabel);
  else PutCodedValue(26, kRelationshipList, static_cast<uint16_t>(sp.relationship));
  PutAmount(27, sp.netIncome);
  PutText(28, sp.infirmity);
  // 315 is the number of the T1 line that the amount in field 293 belongs to, not a sum of money.
  PutAmountAlways(103, 315);
  PutAmount(293, amount);
}

// room is the figure before the claim elsewhere and the proration, amount the one after both, so
// the statement shows each stage of the calculation.
void PutSupportedDetailRow(const Supported& sp, int64_t room, int64_t amount) {
  char name[256];
  std::snprintf(name, sizeof name, "%s, %s", sp.lastName, sp.firstName);
  PutText(38, name);
  PutAmountAlways(37, sp.netIncome);
  PutAmountAlways(36, room);
  PutAmount(39, sp.claimedElsewhere);
  PutAmountAlways(35, amount);
}

// The text of the first status change of a kind that leaves an eligible
// dependant (2, 3, 5, 6, 7, 8 or 13).
const char* StatusChangeText(int32_t person) {
  // Stays null when no record matches, and the page then leaves field 5 out. A matching record
  // without a date gives an empty text instead, which is not null.
  const char* text = nullptr;
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionStatusChanges, mode); mode = kSectionNext) {
    switch (SectionValues.integers[kSlotStatusChange]) {
      case 2: case 3: case 5: case 6: case 7: case 8: case 13:
        text = Safe(SectionValues.texts[kTextChangeDate]);
        break;
      default:
        // This continue acts on the loop and fetches the next record; a matching case leaves the
        // switch and reaches the break below, which ends the walk.
        continue;
    }
    break;
  }
  if (saved) RestoreSectionCtx(&saved);
  return text;
}

// Gives 0 for a missing table as well, so the loops over members never touch a null MemberBlocks.
int32_t Members() { return MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0; }

}  // namespace

int64_t outSupportedPerson(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  const YearParameters& y = YearParams;
  const uint32_t f = static_cast<uint32_t>(flags);
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const double factor = p.ProrationFactor1 * p.ProrationFactor2;
  int64_t total = 0;
  for (const Supported& sp : ReadSupported(person)) {
    if (!IsEligible(sp)) {
      // Counted by the calculation only: the writers read the same records.
      if (f == 0) p.results[kResCountCaregiverRecordsEligible] += 1;
      continue;
    }
    // T1 line 315 for the person: the maximum less the income above the
    // threshold, less what is claimed for the person elsewhere; an amount
    // the user enters replaces it (a negative one counts as 0).
    const int64_t room = std::min(y.CaregiverMax, PositiveDiff(y.CaregiverIncomeLimit, sp.netIncome));
    int64_t amount = PositiveDiff(room, sp.claimedElsewhere);
    if (sp.enteredGiven) amount = std::max<int64_t>(sp.entered, 0);
    // The proration comes after the entry is taken, so an entered amount is prorated too. It is
    // applied to each record before summing, so the total agrees with the rows written.
    amount = ApplyRate(amount, factor);
    total += amount;
    // When both flags are set, the page rows win and no detail row is written.
    if ((f & kFlagPageRows) != 0) PutSupportedPageRow(p, sp, amount);
    else if ((f & kFlagDetailRows) != 0) PutSupportedDetailRow(sp, room, amount);
  }
  return total;
}

void outDependants() {
  PersonRecord& p = CurrentRecord();
  const int64_t* r = p.results;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  // The page is begun and counted even if neither group below has anything to show; the decision
  // to call belongs to the caller.
  BeginPage("SA4", 0, 0);
  p.DependantsPageCount += 1;

  if (r[kLine305EligibleDependant] != 0) {
    BeginGroup(kGroupEligibleDependant);
    const char* change = StatusChangeText(person);
    if (change) PutText(5, change);
    for (int32_t m = 0; m < Members(); ++m) {
      const MemberBlock& b = MemberBlocks[m];
      // Only the first member with choice 1 is written, as the loop ends after it.
      if (b.EligibleDependantChoice != 1) continue;
      PutText(13, b.lastName);
      PutText(213, b.firstName);
      PutText(15, b.Sin);
      PutText(16, b.City);
      PutText(18, b.birthDate);
      PutCodedValue(17, kRelationshipList, static_cast<uint16_t>(b.Relationship));
      PutAmountAlways(30, b.NetIncome);
      PutText(19, b.AddressLine);
      break;
    }
    PutAmountAlways(31, r[kLine305EligibleDependant]);
    EndGroup(kGroupEligibleDependant);
  }

  // Any one of the three results opens the group, so it can hold caregiver rows alone.
  if (r[kLine306InfirmDependants] == 0 && r[kLine331OtherDependantsMedical] == 0 && r[kLine315Caregiver] == 0) return;
  BeginGroup(kGroupOtherDependants);
  for (int32_t m = 0; m < Members(); ++m) {
    const MemberBlock& b = MemberBlocks[m];
    // A value of -1 is a marker, not an amount. It counts only when this person's
    // kResMarkSpouseLargerTotalIncome is set, and the amount is then worked out below from
    // DependantAmountClaimed.
    const int64_t line306 = b.AmountPair2[person];
    const bool infirm =
        b.InfirmAdultFlag != 0 && (line306 > 0 || (line306 == -1 && r[kResMarkSpouseLargerTotalIncome] != 0));
    // MedicalClaimedBy is compared from 1 up: slot 0 matches 1 and slot 1 matches 2.
    const bool medicalHere = MedicalClaimedBy(m) == person + 1;
    if (!infirm && !medicalHere) continue;
    PutText(21, b.lastName);
    PutText(22, b.firstName);
    if (medicalHere) {
      PutAmountAlways(101, 331);
      PutAmount(291, GetDependantMedical(m));
    }
    PutText(23, b.Sin);
    if (infirm) {
      PutAmountAlways(102, 306);
      PutAmount(292, line306 == -1 ? ApplyRate(b.DependantAmountClaimed, p.ProrationFactor2) : line306);
    }
    PutText(24, b.birthDate);
    PutText(25, b.City);
    PutCodedValue(26, kRelationshipList, static_cast<uint16_t>(b.Relationship));
    PutAmount(27, b.NetIncome);
    if (infirm) PutText(28, b.AddressLine);
  }
  if (r[kLine315Caregiver] != 0) outSupportedPerson(kFlagPageRows);
  EndGroup(kGroupOtherDependants);
}
