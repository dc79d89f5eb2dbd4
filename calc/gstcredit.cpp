#include "calc/gstcredit.h"

#include <algorithm>

#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr double kNoResidenceFactor = 0.001;
constexpr uint8_t kResidencyOutside = 0x1D;
constexpr uint32_t kPreBankruptReturn = 1;
constexpr uint32_t kTrusteeReturn = 3;
constexpr uint32_t kProvinceNonResident = 13;
constexpr uint8_t kWithSpouse = 2;  // couple category of a person living as a couple
constexpr int kIdValueMaritalStatus = 49;  // Status
constexpr int kIdValueGstDependants = 24;  // GSTDependOV
constexpr int kIdTextEmigrationDate = 20;
constexpr int kDisplayWorksheets = 2;  // Display-OV value 3: the worksheets are written
constexpr int32_t kChildMaxAge = 18;
constexpr int32_t kAdultAge = 19;
constexpr int64_t kFarFromCredit = -99'99;
// Pre-bankruptcy amount of the family income: information code 1, line code 13.
constexpr int32_t kPreBankruptInfo = 1;
constexpr int32_t kPreBankruptLine = 13;

int32_t Year(const char* text) {
  const DateTextInfo* d = ParseDateText(text);
  return d->valid ? d->year : 0;
}

bool HasText(const char* text) { return text != nullptr && text[0] != '\0'; }

// Left the country in the tax year or before it.
bool Emigrated(const PersonRecord& p) {
  const char* text = p.IdTexts[kIdTextEmigrationDate];
  if (!HasText(text)) return false;
  const int32_t year = Year(text);
  return year != 0 && year <= TaxYear;
}

// Children of the family for the credit: members aged 18 or less who live
// at the family address and in Canada for the year.
int32_t CountChildren() {
  int32_t count = 0;
  for (int32_t k = 0; MemberBlocks != nullptr && k < MemberCount; ++k) {
    const MemberBlock& b = MemberBlocks[k];
    if (b.AgeYears <= kChildMaxAge && b.LivesAtFamilyAddress != 0 && (b.ResidencyFlags & kResidencyOutside) == 0 &&
        b.ProvinceCode != static_cast<int32_t>(kProvinceNonResident) && b.ResidenceFactor > kNoResidenceFactor)
      ++count;
  }
  return count;
}

bool ChosenDependantUnder19() {
  const int32_t k = EligibleDependantIndex;
  return MemberBlocks != nullptr && k >= 0 && k < MemberCount && MemberBlocks[k].AgeYears < kAdultAge;
}

}  // namespace

void CalcGstCreditEstimate() {
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[current];
  const PersonRecord& o = PersonSlots[1 - current];
  int64_t* r = p.results;
  const int64_t* other = o.results;
  const YearParameters& y = YearParams;
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];
  const bool withSpouse = p.coupleCategory == kWithSpouse;

  if ((p.ResidencyFlags & kResidencyOutside) != 0 || p.ProrationFactor1 < kNoResidenceFactor || Emigrated(p) ||
      bankruptcy == kTrusteeReturn || p.IdNumbers[kIdValueProvResidence] == kProvinceNonResident || p.status != 0 ||
      (!withSpouse && HasFamilyMembers == 0 && p.age < 17))
    return;

  int32_t children = p.personType == kPersonFamilyMember ? 0 : CountChildren();
  const uint32_t marital = p.IdNumbers[kIdValueMaritalStatus];
  const bool singleParent = children > 0 && (marital == 1 || marital == 3 || marital == 4 || marital == 5);

  // A young person alone is only told whether to apply: at 19 the credit
  // is paid from the quarter after the 19th birthday.
  if (p.age < kAdultAge && children == 0 && !withSpouse) {
    const DateTextInfo* birth = ParseDateText(p.IdTexts[kIdTextBirthDate]);
    const bool early = birth->valid && birth->month >= 1 && birth->month <= 3;
    r[kResGstCreditBase] = p.age == 18 || (p.age == 17 && early) ? 1 : 0;
    r[kResGstCreditQuarterlyAmount] = 0;
    return;
  }

  // Family net income, without the limited-inclusion capital gains.
  int64_t own = PositiveDiff(r[kResNetIncomeFloored0], r[kResCapGainsLimitedInclusion]);
  PreBankruptAmount(0, 1, kPreBankruptInfo, kPreBankruptLine, &own, LastPass);
  const int64_t spouse = PositiveDiff(other[kResNetIncomeFloored0], other[kResCapGainsLimitedInclusion]);
  const bool spouseCounts = (CoupleFlag == 0 && withSpouse) || (CoupleFlag != 0 && o.status == 0);
  const int64_t familyIncome = FloorAtZero(own + r[kResRelatedPartyNetIncomeEntered] + (spouseCounts ? spouse : 0));

  const int64_t adult = y.GstAdultAmount;
  const bool spouseAmountDue =
      withSpouse && (CoupleFlag == 0 || (o.ProrationFactor1 > kNoResidenceFactor && o.status == 0 &&
                                         (o.ResidencyFlags & kResidencyOutside) == 0));
  const int64_t spouseAmount = spouseAmountDue ? y.GstAdultAmount : 0;
  int64_t dependantAmount = 0;
  if (spouseAmount == 0 && p.EligibleDependantMark != 0 && r[kLine305EligibleDependant] > 0 &&
      ChosenDependantUnder19()) {
    dependantAmount = y.GstAdultAmount;
    children = std::max(children - 1, 0);
  }
  // The user's count of children replaces the family's; a negative count
  // is no child.
  if (p.idNumberCounts[kIdValueGstDependants] != 0)
    children = std::max(static_cast<int32_t>(p.IdNumbers[kIdValueGstDependants]), 0);
  const int64_t childrenAmount = children * y.GstChildAmount;
  int64_t supplementBase = 0;
  int64_t supplement = 0;
  if (spouseAmount == 0 && dependantAmount == 0 && childrenAmount == 0) {
    supplementBase = PositiveDiff(familyIncome, y.GstSupplementThreshold);
    supplement = std::min(ApplyRate(supplementBase, y.GstSupplementRate), y.GstChildAmount);
  }
  const int64_t singleParentExtra = singleParent ? y.GstChildAmount : 0;

  const int64_t total = adult + spouseAmount + dependantAmount + childrenAmount + supplement + singleParentExtra;
  const int64_t excess = PositiveDiff(familyIncome, y.GstIncomeThreshold);
  const int64_t reduction = ApplyRate(excess, y.GstReductionRate);
  const int64_t credit = total - reduction;

  const int64_t annual = credit >= 1'00 && bankruptcy != kPreBankruptReturn ? credit : 0;
  r[kResGstCreditQuarterlyAmount] = credit >= 1'00 ? credit / 4 : 0;

  // Whether to apply: with a credit, or with a family income under the
  // limit for the number of dependants.
  int32_t apply = 0;
  if (credit > 0) {
    apply = 1;
  } else {
    const int32_t counted = (p.EligibleDependantMark != 0 ? 1 : 0) + children;
    apply = counted >= YearParameters::kGstApplyLimits || familyIncome <= y.GstApplyIncomeLimits[counted] ? 1 : 0;
  }
  if (bankruptcy == kPreBankruptReturn || bankruptcy == kTrusteeReturn) apply = 0;
  r[kResGstCreditBase] = apply;

  const bool worksheetAsked = p.DisplayFlags[kDisplayWorksheets] == 1;
  if (LastPass != 0 && !(credit < kFarFromCredit && apply == 0 && !worksheetAsked)) {
    BeginPage("N50", 0, r[kResGstCreditQuarterlyAmount] <= 0 ? 1 : 0);
    ++p.GstWorksheetPageCount;
    PutAmount(1, own);
    if (spouseCounts) PutAmount(2, spouse);
    PutAmount(3, r[kResRelatedPartyNetIncomeEntered]);
    PutAmountAlways(4, familyIncome);
    if (bankruptcy != kPreBankruptReturn) {
      PutAmount(5, adult);
      PutAmount(6, spouseAmount);
      PutAmount(7, dependantAmount);
      PutSmallNumber(71, children);
      PutAmount(8, childrenAmount);
      if (PutAmount(12, supplement) != 0) {
        PutAmount(9, familyIncome);
        PutAmount(11, supplementBase);
      }
      PutAmountAlways(120, singleParentExtra);
      PutAmountAlways(13, total);
      PutAmountAlways(14, familyIncome);
      PutAmountAlways(16, excess);
      PutAmount(17, reduction);
      PutAmount(118, credit);
      PutAmount(18, annual);
      PutAmount(19, annual / 4);
    }
  }

  r[kResGstCreditAnnualEstimate] = annual;
}
