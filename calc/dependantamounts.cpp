// The federal amounts that depend on the family's other members: the
// amount for infirm dependants (T1 line 306) of each member, the spouse or
// common-law partner amount (T1 line 303), and the checks that keep the
// eligible-dependant claim (line 305) to one spouse and one member.
#include <algorithm>
#include <cstdio>

#include "calc/familyclaims.h"
#include "calc/sectionroutines.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kFederalForm = 0;
constexpr double kNoResidenceFactor = 0.001;
constexpr uint8_t kDetailRows = 0x80;
constexpr int32_t kCoupleLiving = 2;
constexpr uint32_t kTrusteeReturn = 3;        // identification value 3 clears the amount
// Bankruptcy values whose returns keep pre-bankruptcy amounts.
constexpr uint32_t kBeforeBankruptcy = 1;
constexpr uint32_t kAfterBankruptcy = 2;
constexpr uint32_t kNonResidentProvince = 13;
constexpr uint16_t kVarSpousalAmtOv = 14582;  // Spousal-Amt-OV
constexpr int32_t kSpousalAmountRefused = 18;
// The pre-bankruptcy amount that adjusts the spouse's net income.
constexpr int32_t kPreBankruptAdd = 1;
constexpr int32_t kPreBankruptSpouseIncome = 13;

// Fields of the line 306 detail row.
constexpr uint16_t kFieldMemberName = 555;
constexpr uint16_t kFieldInfirmBase = 55;
constexpr uint16_t kFieldMemberNetIncome = 550;
constexpr uint16_t kFieldInfirmAmount = 552;
constexpr uint16_t kFieldEligibleAmount = 553;
constexpr uint16_t kFieldAmountShown = 554;
// Fields of the spouse amount on the federal schedule.
constexpr uint16_t kFieldProratedLimit = 3031;
constexpr uint16_t kFieldSpouseIncome = 3032;
constexpr uint16_t kFieldSpouseAmountBefore = 3033;
constexpr uint16_t kFieldSpouseAmount = 303;

// Answers of the status change section.
constexpr int32_t kAnswerYes = 1;
constexpr int32_t kAnswerNo = 2;
constexpr uint8_t kDesignatedEligible = 1;

int32_t MembersInUse() { return MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0; }

// Sets or clears a mark by a yes (1) or no (2) answer; other answers leave it.
void ApplyAnswer(int32_t answer, uint8_t* mark) {
  if (answer == kAnswerYes) *mark = 1;
  else if (answer == kAnswerNo) *mark = 0;
}

// The year of a dated change: 0 when the text holds no valid date.
int32_t ChangeYear(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  const DateTextInfo* d = ParseDateText(text);
  return d->valid ? d->year : 0;
}

}  // namespace

void CalcDependantAmounts(uint8_t flags) {
  const YearParameters& y = YearParams;
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  const double factor1 = PersonSlots[current].ProrationFactor1;
  const int64_t base = ApplyRate(y.InfirmDependantBase, factor1);
  for (int32_t i = 0; i < MembersInUse(); ++i) {
    MemberBlock& block = MemberBlocks[i];
    if (block.InfirmAdultFlag == 0 || block.InfirmAmountExclusion != 0) continue;
    const bool capped = block.ResidenceFactor < kNoResidenceFactor;

    // The eligible-dependant amount already claimed for the member.
    int64_t eligible = 0;
    if (i == EligibleDependantIndex) {
      if (block.NetIncome > y.SpouseAmountThreshold) {
        eligible = PositiveDiff(ApplyRate(y.SpouseAmountBase + y.SpouseAmountThreshold, factor1), block.NetIncome);
      } else {
        eligible = ApplyRate(y.SpouseAmountBase, factor1);
      }
      if (capped && block.EligibleDependantCap <= eligible) eligible = block.EligibleDependantCap;
    }
    const int64_t amount = std::min(PositiveDiff(base, block.NetIncome), y.InfirmDependantMax);
    int64_t claimed = PositiveDiff(amount, eligible);

    // The spouses' own amounts for the member (-1 not given).  One given
    // amount leaves the rest to the other spouse; two given amounts never
    // pass the member's amount together; none leaves it to the optimiser.
    int64_t* pair = block.AmountPair2;
    bool showRow = true;
    int64_t shown = 0;
    const bool applicantGiven = pair[0] >= 0;
    const bool spouseGiven = pair[1] >= 0;
    if (applicantGiven != spouseGiven) {
      const int g = applicantGiven ? 0 : 1;
      pair[g] = std::min(pair[g], claimed);
      pair[1 - g] = PositiveDiff(claimed, pair[g]);
      shown = pair[current];
      claimed = 0;
    } else if (!applicantGiven) {
      if (CurResults[kResMarkSpouseLargerTotalIncome] == 0) showRow = false;
      shown = claimed;
    } else {
      pair[0] = std::min(pair[0], claimed);
      pair[1] = std::min(pair[1], claimed - pair[0]);
      shown = pair[current];
      claimed = 0;
    }
    if (capped && block.EligibleDependantCap == 0) claimed = 0;
    block.DependantAmountClaimed = claimed;

    if ((flags & kDetailRows) != 0 && showRow) {
      char name[2 * kMemberNameSize + 2];
      std::snprintf(name, sizeof name, "%s %s", block.firstName, block.lastName);
      PutText(kFieldMemberName, name);
      PutAmount(kFieldInfirmBase, y.InfirmDependantBase);
      PutAmount(kFieldMemberNetIncome, block.NetIncome);
      PutAmountAlways(kFieldInfirmAmount, amount);
      PutAmount(kFieldEligibleAmount, eligible);
      PutAmountAlways(kFieldAmountShown, shown);
    }
  }
}

void CalcSpouseAmount(int32_t person, int32_t flags) {
  const YearParameters& y = YearParams;
  const int32_t current = person == 1 ? 1 : 0;
  const int32_t other = 1 - current;
  PersonRecord& me = PersonSlots[current];
  PersonRecord& spouse = PersonSlots[other];
  int64_t* r = me.results;

  // The spouse's net income, with what a return before a bankruptcy left.
  const int64_t limit = y.SpouseAmountThreshold + y.SpouseAmountBase;
  int64_t income = spouse.results[kResNetIncomeFloored0];
  // The spouse's pre-bankruptcy amount is read with the spouse selected.  A
  // spouse with no bankruptcy value of 1 or 2 has none (the read changes
  // nothing then), and in the pass (no flags) the selections to and back
  // are skipped: nothing a selection binds changes in the pass, and the
  // pass selects afresh after this step.  A call that prints keeps them,
  // since the selection also chooses the print queue the lines go to.
  const uint32_t spouseBankruptcy = spouse.IdNumbers[kIdValueBankruptcy];
  const bool spouseAmountKept = spouseBankruptcy == kBeforeBankruptcy || spouseBankruptcy == kAfterBankruptcy;
  if (CoupleFlag != 0 && (spouseAmountKept || flags != 0)) {
    SelectPerson(other);
    PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptSpouseIncome, kPreBankruptSpouseIncome, &income, 0);
    SelectPerson(current);
  }
  if (me.coupleCategory == kCoupleLiving) {
    income += r[kResSpouseSupplementaryIncome];
  } else if (me.SpouseEnteredMark != 0 && r[kResSpouseNetIncomeBeforeChange] != kEmptyAmount) {
    income = r[kResSpouseNetIncomeBeforeChange];
  }
  // A non-resident spouse: the world income, when one was given.
  if (CoupleFlag != 0 &&
      (spouse.ResidencyFlags != 0 || spouse.IdNumbers[kIdValueProvResidence] == kNonResidentProvince) &&
      spouse.results[kResWorldIncomeNonResident] != kEmptyAmount) {
    income = spouse.results[kResWorldIncomeNonResident];
  }

  int64_t full = 0;
  int64_t amount = 0;
  int64_t claim = 0;
  if ((me.coupleCategory == kCoupleLiving || me.SpouseEnteredMark != 0) && me.EligibleDependantMark == 0 &&
      spouse.EligibleDependantMark == 0) {
    full = ApplyRate(limit, me.ProrationFactor1);
    amount = std::min(PositiveDiff(full, income), ApplyRate(y.SpouseAmountBase, me.ProrationFactor1));
    claim = ApplyRate(amount, me.ProrationFactor2);
  }
  const bool refused = GetField(current, kVarSpousalAmtOv, kFieldRestart) != 0 &&
                       CurrentField.integer == kSpousalAmountRefused;
  if ((spouse.ProrationFactor1 < kNoResidenceFactor && spouse.results[kExtSupportPaid] == 0) ||
      me.IdNumbers[kIdValueBankruptcy] == kTrusteeReturn || r[kResSupportPaidSpouse] != 0 || refused ||
      ResidencyTestFailed(me.ResidencyFlags)) {
    claim = 0;
  }

  // The spouse amount and the eligible-dependant amount are not both claimed.
  if (claim != 0 && r[kLine305EligibleDependant] != 0) {
    if (r[kLine305EligibleDependant] < claim) {
      r[kLine305EligibleDependant] = 0;
      EligibleDependantIndex = -1;
    } else {
      claim = 0;
    }
  }
  GetLineOverride(kFederalForm, 303, &claim);
  r[kLine303Spouse] = claim;  // T1 line 303: spouse or common-law partner amount
  r[kResIncomeSpouseAmount] = income;

  if (claim != 0 && flags != 0) {
    if ((flags & 0x01) != 0) {
      if (full != limit) PutAmountAlways(kFieldProratedLimit, full);
      PutAmountAlways(kFieldSpouseIncome, income);
      PutAmountAlways(kFieldSpouseAmountBefore, amount);
    }
    PutAmountAlways(kFieldSpouseAmount, claim);
  }
}

void CheckEligibleDependantClaims() {
  constexpr int32_t kKeepsMarks[] = {0, 4, 7, 10};
  int32_t marked = 0;
  for (int32_t p = 0; p <= CoupleFlag && p < 2; ++p) {
    PersonRecord& person = PersonSlots[p];
    for (int32_t mode = kSectionFirst; GetSection(p, kStatusChangeSection, mode); mode = kSectionNext) {
      const int32_t year = ChangeYear(SectionValues.texts[kStatusChangeDateSlot]);
      if (year == 0) continue;
      if (year != TaxYear) {
        person.WarningCounters[kWarnReportedChangeMaritalStatusNot] += 1;
        continue;
      }
      const int32_t kind = SectionValues.integers[kStatusChangeKindSlot];
      if (std::find(std::begin(kKeepsMarks), std::end(kKeepsMarks), kind) != std::end(kKeepsMarks)) continue;
      ApplyAnswer(SectionValues.integers[kStatusChangeEquivSlot], &person.EligibleDependantMark);
      ApplyAnswer(SectionValues.integers[kStatusChangeSingleParentSlot], &person.SingleParentMark);
    }
    if (person.EligibleDependantMark != 0 || person.SingleParentMark != 0) ++marked;
  }

  // One spouse only claims the eligible dependant, and one the single
  // parent's amount: the applicant keeps it.
  PersonRecord& applicant = PersonSlots[0];
  PersonRecord& spouse = PersonSlots[1];
  if (CoupleFlag != 0) {
    if (applicant.EligibleDependantMark != 0 && spouse.EligibleDependantMark != 0) {
      spouse.EligibleDependantMark = 0;
      applicant.WarningCounters[kWarnSpouseClaimedAmountEligibleDependant] += 1;
    }
    if (applicant.SingleParentMark != 0 && spouse.SingleParentMark != 0) {
      spouse.SingleParentMark = 0;
      applicant.WarningCounters[kWarnSpouseClaimedAmountEligibleDependant] += 1;
    }
  }

  // One member only is designated as the eligible dependant.
  int32_t designated = 0;
  for (int32_t i = 0; i < MembersInUse(); ++i) {
    MemberBlock& block = MemberBlocks[i];
    if (block.EligibleDependantChoice != kDesignatedEligible) continue;
    if (CoupleFlag != 0 && marked == 0) applicant.ErrorCounters[kErrClaimedAmountEligibleDependantEven] += 1;
    if (++designated > 1) {
      applicant.WarningCounters[kWarnClaimedAmountEligibleDependantRespect] += 1;
      block.EligibleDependantChoice = 0;
    }
  }
}
