/*
 * Works out one person's Quebec family income credit, decides whether that person claims it and,
 * when asked, writes the worksheet. The income result must already be in place for both person
 * slots, because the spouse's income and advance payments enter the sum. The credit is computed
 * first, then cleared by the eligibility tests or the choice word, and only then reduced by the
 * advances. The helpers only read the person, the family table and the tax year; the main function
 * stores the results and raises the page count.
 */
#include "calc/quefamilycredit.h"

#include <initializer_list>

#include "calc/rounds.h"
#include "clientdata/family.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr double kNoResidenceFactor = 0.001;
constexpr uint8_t kResidencyOutside = 0x1D;
constexpr uint32_t kPreBankruptReturn = 1;
constexpr uint32_t kTrusteeReturn = 3;
constexpr uint32_t kProvinceQuebec = 1;
constexpr uint8_t kWithSpouse = 2;  // couple category of a person living as a couple
constexpr int kIdValueAlone = 1;    // Alone: 1 lives alone
constexpr int kIdTextEmigrationDate = 20;
constexpr int kDisplayWorksheets = 2;  // Display-OV value 3: the worksheets are written
constexpr int kOptimiserCreditChoice = 1;  // Optimize item 24 of the applicant's controls
constexpr uint16_t kChoiceClaim = 1;
constexpr uint16_t kChoiceNoClaim = 2;
constexpr int32_t kRerunDependant = 1;
constexpr int32_t kRerunNotDependant = 2;
constexpr int32_t kAdultAge = 19;
// Least value of base less reduction that still counts as near the credit: a base 5000 below the
// reduction is near, one 10000 below it is not.
constexpr int64_t kFarFromCredit = -99'99;

bool IsOneOf(uint32_t value, std::initializer_list<uint32_t> set) {
  for (uint32_t v : set)
    if (v == value) return true;
  return false;
}

// A dependant computed on its own who counts in its parents' family (a
// child, grandchild, brother, sister, nephew or niece), unless its family
// entry's re-run state says otherwise.
bool IsFamilyDependant(const PersonRecord& p) {
  if (p.personType != kPersonFamilyMember && p.personType != kPersonOtherMember) return false;
  // The relation code gives the first answer and a matching family entry can turn it either way:
  // relation 3 with re-run state 2 ends as false. If several entries match, the last one with
  // state 1 or 2 decides.
  bool dependant = IsOneOf(p.IdNumbers[kIdValueRelation], {3, 4, 13, 14, 5, 6, 7, 8});
  for (int k = 2; k < kFamilyEntries; ++k) {
    const PersDBRec& entry = FamilyTable[k];
    if (entry.clientNumber == 0 || entry.clientNumber != p.clientNumber) continue;
    if (entry.rerunState == kRerunDependant) dependant = true;
    if (entry.rerunState == kRerunNotDependant) dependant = false;
  }
  return dependant;
}

// Left the country in the tax year or before it.
bool Emigrated(const PersonRecord& p) {
  const char* text = p.IdTexts[kIdTextEmigrationDate];
  // A missing or unreadable date counts as not having left. Only the year is compared, so a
  // departure on any day of the tax year rules the person out.
  if (text == nullptr || text[0] == '\0') return false;
  const DateTextInfo* d = ParseDateText(text);
  return d->valid && d->year <= TaxYear;
}

// All conditions must hold together, but age has alternatives: a person under 19 still passes when
// living as a couple or when HasFamilyMembers is set. Any one bit of the residency mask is enough
// to refuse.
bool Eligible(const PersonRecord& p) {
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];
  return (p.ResidencyFlags & kResidencyOutside) == 0 && p.ProrationFactor1 >= kNoResidenceFactor && !Emigrated(p) &&
         p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec && bankruptcy != kPreBankruptReturn &&
         bankruptcy != kTrusteeReturn && !IsFamilyDependant(p) &&
         (p.age >= kAdultAge || p.coupleCategory == kWithSpouse || HasFamilyMembers != 0) && p.status == 0;
}

}  // namespace

int32_t CalcQueFamilyIncomeCredit(int32_t person, int32_t print) {
  const int32_t slot = person == 1 ? 1 : 0;
  SelectPerson(slot);
  PersonRecord& p = PersonSlots[slot];
  const PersonRecord& o = PersonSlots[1 - slot];
  int64_t* r = p.results;
  const int64_t* other = o.results;
  const YearParameters& y = YearParams;
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];
  const uint16_t choice = p.OptimiserChoiceWords[kOptimiserCreditChoice];

  // The family income: the spouse's counts when the spouse is the person's
  // for the year and lives in Canada.
  const int64_t own = FloorAtZero(r[kResQueFamilyCreditIncome]);
  int64_t spouseIncome = 0;
  int64_t spouseAmount = 0;
  if (p.jointClaim == 1 && (o.ResidencyFlags & kResidencyOutside) == 0) {
    spouseIncome = FloorAtZero(other[kResQueFamilyCreditIncome]);
    spouseAmount = y.QueCreditSpouseAmount;
  }
  const int64_t aloneAmount = p.IdNumbers[kIdValueAlone] == 1 ? y.QueCreditAloneAmount : 0;
  const int64_t base = y.QueCreditBaseAmount + spouseAmount + aloneAmount;
  const int64_t familyIncome = own + spouseIncome;
  // Only income over the threshold reduces the base: with a rate of 5 percent, 2000 over it takes
  // off 100, and income at or below it takes off nothing.
  const int64_t excess = PositiveDiff(familyIncome, y.QueCreditIncomeThreshold);
  const int64_t reduction = ApplyRate(excess, y.QueCreditReductionRate);
  int64_t credit = FloorAtZero(base - reduction);
  // Tested before the floor, since a credit floored at 0 no longer tells how far the person is
  // from getting one.
  const bool nearCredit = base - reduction >= kFarFromCredit;

  // Choice 1 passes over the eligibility tests. Choice 2 clears the credit but leaves this flag as
  // the tests gave it, so the worksheet can still be written when it is asked for.
  const bool kept = choice == kChoiceClaim || Eligible(p);
  if (!kept) credit = 0;
  if (choice == kChoiceNoClaim) credit = 0;

  // Advance payments of the credit reported on the slips of either spouse.
  const int64_t firstAdvance = r[kResFirstQSTcompAmount] != 0 ? r[kResFirstQSTcompAmount] : other[kResSecondQSTcompAmount];
  const int64_t secondAdvance =
      r[kResSecondQSTcompAmount] != 0 ? r[kResSecondQSTcompAmount] : other[kResFirstQSTcompAmount];
  const int64_t net = PositiveDiff(credit, firstAdvance + secondAdvance);
  // Halved or dropped only for field 16 of the page; the stored result keeps the whole net. The
  // division drops the remainder, so 30001 would show as 15000.
  int64_t shown = net;
  if (net > y.QueCreditHalvingLimit)
    shown = net / 2;
  else if (net < y.QueCreditMinimum)
    shown = 0;

  // Who claims: in a couple living together only the applicant does.
  const bool positive = credit > 0 && bankruptcy != kPreBankruptReturn;
  bool claims = false;
  if (CoupleFlag == 0 || o.status != 0)
    claims = positive;
  else
    claims = slot == 0 && p.status == 0 && positive;
  // The choice is applied last so that it overrides the couple rule: with choice 1 even slot 1
  // claims, and a claim can stand with a credit of 0.
  if (choice == kChoiceClaim) claims = true;
  if (choice == kChoiceNoClaim) claims = false;

  // Without a claim this result is left as it was, not set to 0. The next one is written on every
  // call and holds the credit before the advances.
  if (claims) r[kResQueFamilyIncomeCreditAfter] = net;
  r[kResQueFamilyIncomeCreditAfter1127] = credit;

  const bool worksheetAsked = p.DisplayFlags[kDisplayWorksheets] == 1;
  // A credit only just missed is also written, for slot 0 alone, so a couple does not get that
  // page twice.
  if (print != 0 && kept &&
      (claims || worksheetAsked || (nearCredit && slot == 0 && choice != kChoiceNoClaim))) {
    BeginPage("N52", 0, claims ? 0 : 1);
    ++p.QueFamilyCreditPageCount;
    PutAmount(1, own);
    PutAmount(2, spouseIncome);
    PutAmount(3, familyIncome);
    PutAmount(4, y.QueCreditBaseAmount);
    PutAmount(5, spouseAmount);
    PutAmount(6, aloneAmount);
    PutAmount(7, base);
    PutAmount(8, familyIncome);
    PutAmount(10, excess);
    PutAmount(11, reduction);
    PutAmount(12, credit);
    PutAmount(13, firstAdvance);
    PutAmount(14, secondAdvance);
    PutAmount(15, net);
    PutAmount(16, shown);
  }

  SelectPerson(slot);
  return claims ? 1 : 0;
}
