#include "quebec/stages/quecredits.h"

#include <algorithm>
#include <initializer_list>

#include "calc/codelists.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/aiptax.h"
#include "investments/incomeslips.h"
#include "investments/invpages.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "quebec/stages/quetaxable.h"

namespace {

constexpr int32_t kQuebec = 1;
constexpr uint32_t kProvinceQuebec = 1;
constexpr int32_t kForm22000 = 22000;
constexpr int32_t kForm25000 = 25000;

// Residency situations that send the Quebec tax through the
// several-jurisdictions computation (part-year and non-resident returns).
constexpr uint8_t kResidencySeveralJurisdictions = 0x1d;

constexpr uint8_t kCoupleLiving = 2;           // SpouseYearFlag: the spouse for the year
constexpr uint32_t kStatusChangeInYear = 2;    // a marital status change in the tax year
constexpr uint32_t kBankruptcyBefore = 1;      // the return before a bankruptcy

// Ages of the line 424 switch.
constexpr int32_t kAge55 = 55;
constexpr int32_t kAge64 = 64;

// Slips (section 92) and their fields read here.
constexpr int kSlotSlipKind = 17;  // T-Slip
constexpr int32_t kSlipKindAge55To64 = 21;

constexpr int kSectionWoodlot = 102;

// Client-data fields outside sections.
constexpr uint16_t kVarOthCreditQ = 13800;
constexpr uint16_t kVarAdvAgePers = 14281;

// The eligible woodlot property tax refunded (form 25000 line 60).
constexpr double kWoodlotRefundRate = 0.85;

// Code list 5: the kinds of amount in TP-1 line 462.
constexpr int32_t kCodeListLine462 = 5;

// The codes of the "Oth-CreditQ" entries that count; the others add nothing.
constexpr int32_t kOthCreditCodes = 15;  // codes 1 to 14
constexpr int32_t kOthCreditCodeUnused = 10;

// The line-choice markers of line 460.
constexpr int64_t kChoiceAll = -1;
constexpr int64_t kChoiceLargerBalance = -2;

bool CountedOthCredit(int32_t code) { return code >= 1 && code < kOthCreditCodes && code != kOthCreditCodeUnused; }

bool SeveralJurisdictions(const PersonRecord& p) {
  return p.MultiJurisFlag != 0 || (p.ResidencyFlags & kResidencySeveralJurisdictions) != 0;
}

bool HasQueCapGainsAmounts(const int64_t* r) {
  return r[kResQueCapGainsField33] != 0 || r[kResQueCapGainsSchedule] != 0 || r[kResEntry647] != 0;
}

// Form 25000 line 12 from line 10 (less line 431 in the couple's second
// computation), then results 817, 647, 885 and form 25000 line 13 and 441.
void CalcQueForm25000Lines12To441(int64_t line10Less431, bool clear441) {
  int64_t* r = CurResults;

  // Form 25000 line 12: the tax left, or the several-jurisdictions tax.
  r[kQueForm25000Line12] = line10Less431;
  if (HasQueCapGainsAmounts(r) && r[kResQueTaxSeveralJurisdictions] != 0)
    r[kQueForm25000Line12] = r[kResQueTaxSeveralJurisdictions];
  GetLineOverride(kForm25000, 12, &r[kQueForm25000Line12]);

  // The logging tax credit: a third of the logging taxes, within the tax
  // left after the capital gains amount.
  r[kResEntry817] = PositiveDiff(r[kQueForm25000Line12], r[kResQueCapGainsSchedule]);
  const int64_t logging = r[kResQueLoggingTaxCarriedForward] + r[kResQueLoggingTax];
  r[kResEntry647] = std::min(DivideByRate(logging, 3.0), r[kResEntry817]);
  r[kResEntry885] = FloorAtZero(logging - ApplyRate(r[kResEntry647], 3.0));

  // Form 25000 line 13 and line 441.
  r[kQueForm25000Line13] = PositiveDiff(r[kQueForm25000Line12], r[kResQueCapGainsSchedule]);
  GetLineOverride(kForm25000, 13, &r[kQueForm25000Line13]);
  if (clear441) r[kQueForm25000Line441] = 0;
  if (HasQueCapGainsAmounts(r))
    r[kQueForm25000Line441] = std::max(r[kQueForm25000Line13], r[kResEntry1133]) - r[kResEntry647];
  GetLineOverride(kForm25000, 441, &r[kQueForm25000Line441]);
}

// The second amounts of field's entries of the loaded slip whose code is
// one of codes, taken off a while it is not negative.
void SubtractSlipEntries(int64_t& a, uint16_t field, std::initializer_list<int32_t> codes) {
  for (int32_t mode = kFieldRestart | kFieldInSection; a >= 0 && GetField(CurrentPerson, field, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    if (std::find(codes.begin(), codes.end(), CurrentField.companionChoice) != codes.end())
      a -= CurrentField.secondAmount;
  }
}

// Line 460 of the person whose choice is choice: all of total, all of it
// or nothing by the larger balance, or the amount chosen.
int64_t ChosenLine460(int64_t choice, int64_t total, int64_t ownBalance, int64_t otherBalance) {
  if (choice == kChoiceAll) return total;
  if (choice == kChoiceLargerBalance) return otherBalance < ownBalance ? total : 0;
  return std::min(choice, total);
}

// What is left to pay before the property tax refund: line 450 less 465.
int64_t Balance(const int64_t* r) { return FloorAtZero(r[kQueLine450Total] - r[kQueLine465TotalPaymentsCredits]); }

}  // namespace

void FlagQueAge55To64Income() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;

  bool flagged = false;
  if (p.age >= kAge55 && p.age <= kAge64 && p.sectionCounts[kIncomeSlipSection] != 0) {
    // The retirement income of the lines 122 and 119 less the slip amounts
    // that are not that income.
    int64_t a = r[kQueLine122] + r[kQueLine119];
    bool marked = false;
    for (int32_t mode = kSectionFirst; GetSection(slot, kIncomeSlipSection, mode); mode = kSectionNext) {
      switch (SectionValues.integers[kSlotSlipKind]) {
        case kSlipKindAge55To64:
          marked = true;
          break;
        case 9:
          SubtractSlipEntries(a, kSlipTaxableAmt, {3});
          break;
        case 8:
          SubtractSlipEntries(a, kSlipAnnuities, {7});
          SubtractSlipEntries(a, kSlipOtherIncome, {38});
          break;
        case 7:
          SubtractSlipEntries(a, kSlipAnnuities, {2, 4});
          break;
        case 10:
          SubtractSlipEntries(a, kSlipCPPQPPInc, {2, 3, 4, 6});
          break;
        default:
          break;
      }
    }
    const int64_t workIncome =
        r[kQueLine164BusinessIncomeTotal] + r[kQueLine107OtherEmploymentIncome] + r[kQueLine101EmploymentIncome];
    flagged = marked && a > 0 && workIncome <= YearParams.PensionBasicExemption;
  }

  r[kResEntry630] = flagged ? 0 : 1;
  if (flagged) r[kResEntry405] = 1;
  RoundCarryTable[slot][kCarryQueAge55To64][kCarryCurrent] = flagged ? 1 : 0;
}

void CalcQueLines424To430() {
  const PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const int64_t political = p.PoliticalCredits[kQuebec];

  r[kResEntry1191] =
      PositiveDiff(r[kQueLine413], political + r[kQueLine422LabourSponsoredFund] + r[kQueLine415DividendTaxCredit]);

  // TP-1 line 424: the detail computes it, except for a person the age
  // switch turned off (the line keeps what it held).
  const bool anyCredit = r[kResEntry561] != 0 || r[kResEntry368] != 0 || r[kResEntry560] != 0 ||
                         r[kResEntry671] != 0 || r[kResEntry546] != 0 || r[kResEntry1138] != 0 ||
                         r[kResCreditAmountA1] != 0 || r[kResCreditAmountA2] != 0 || r[kResCreditAmountA3] != 0 ||
                         r[kResCreditAmountA4] != 0 || r[kQueLine424Credit] != 0;
  if (r[kResEntry630] != 0 && anyCredit) outQueLine424Details(0);

  // TP-1 line 425: the credits that reduce the tax.
  r[kQueLine425] = political + r[kQueLine422LabourSponsoredFund] + r[kQueLine424Credit] + r[kQueLine415DividendTaxCredit];
  GetLineOverride(kFormTP1, 425, &r[kQueLine425]);
  // Form 25000 line 10.
  r[kQueForm25000Line10] = r[kQueForm25000Line413] - r[kQueLine425];
  GetLineOverride(kForm25000, 10, &r[kQueForm25000Line10]);

  CalcQuebecMinimumTax(0);
  CalcQueForm25000Lines12To441(r[kQueForm25000Line10], false);

  // TP-1 line 430: the tax less the credits, or the several-jurisdictions
  // amount when that is negative (a share the spouse can use).
  r[kQueLine430] = r[kQueLine413] - r[kQueLine425];
  if (r[kResQueTaxAfterCreditsSeveral] < 0) r[kQueLine430] = r[kResQueTaxAfterCreditsSeveral];
  GetLineOverride(kFormTP1, 430, &r[kQueLine430]);

  // An RRSP deduction that the tax cannot use.
  if (LastPass != 0 && r[kQueLine214] != 0 &&
      r[kQueLine401TaxTaxableIncome] <
          r[kQueLine422LabourSponsoredFund] + r[kQueLine399CreditsAmount] + r[kQueLine424Credit]) {
    CurrentRecord().NoteCounters[kNoteRrspDeductionClaimingQuebecExceeds] += 1;
  }
}

void CalcQueLine431() {
  const int32_t self = CurrentPerson == 1 ? 1 : 0;
  const int32_t otherSlot = 1 - self;
  PersonRecord& p = PersonSlots[self];
  const PersonRecord& o = PersonSlots[otherSlot];
  int64_t* r = CurResults;
  int64_t* other = OtherResults;
  const bool couple = CoupleFlag != 0;

  if (SeveralJurisdictions(p)) CalcQueMultiJurisTax(LastPass != 0 ? 1 : 0);

  // The spouse's negative tax taken over.
  bool computed = false;
  if (p.coupleCategory == kCoupleLiving && r[kQueLine430] > 0) {
    if (p.MultiJurisFlag == 0 && o.MultiJurisFlag != 0) {
      r[kQueLine431] = FloorAtZero(-other[kResQueTaxAfterCreditsSeveral]);
      computed = true;
    } else if (other[kQueLine430] < 0) {
      r[kQueLine431] = -other[kQueLine430];
      computed = true;
    }
  }
  if (p.bankruptcyStatus == kBankruptcyBefore) {
    r[kQueLine431] = 0;
    r[kResEntry132] = 1;
    computed = true;
  }
  if (o.status == kStatusChangeInYear && other[kQueLine430] > 0) {
    r[kQueLine431] = 0;
    computed = true;
  } else if (other[kQueLine199TotalIncome] == 0 && other[kQueLine136] == 0 &&
             other[kQueLine164BusinessIncomeTotal] == 0 && (o.ResidencyFlags & kResidencySeveralJurisdictions) != 0) {
    r[kQueLine431] = 0;
    computed = true;
  }

  // The amount taken over is the spouse's own line 431, negative.
  bool mirrored = false;
  if (r[kQueLine431] > 0 && couple) {
    other[kQueLine431] = -r[kQueLine431];
    mirrored = true;
  }

  // Each person's override of line 431.  Slot 0 runs first in a repeat; in
  // the run of slot 1 a line that this run did not set already holds its
  // override from the run of slot 0, so an addition is not made twice.
  const bool firstRun = self == 0;
  if (firstRun || computed) {
    GetLineOverride(kFormTP1, 431, &r[kQueLine431]);
  } else {
    GetReplacingLineOverride(kFormTP1, 431, &r[kQueLine431]);
  }
  if (couple) {
    if (firstRun || mirrored) {
      GetLineOverride(kFormTP1, 431, &other[kQueLine431], otherSlot);
    } else {
      GetReplacingLineOverride(kFormTP1, 431, &other[kQueLine431], otherSlot);
    }
  }
}

void CalcQueLines432To462() {
  const int32_t self = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[self];
  int64_t* r = CurResults;
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];

  // A couple's tax again with the amount taken over from the spouse.
  if (CoupleFlag != 0 && r[kQueLine431] != 0) {
    CalcQuebecMinimumTax(0);
    CalcQueForm25000Lines12To441(r[kQueForm25000Line10] - r[kQueLine431], true);
    r[kQueLine430] = r[kQueLine413] - r[kQueLine425];
    GetLineOverride(kFormTP1, 430, &r[kQueLine430]);
  }

  // TP-1 line 432: the Quebec income tax.
  if (p.MultiJurisFlag == 0) {
    r[kQueLine432] = HasQueCapGainsAmounts(r) ? r[kQueForm25000Line441]
                                              : PositiveDiff(r[kQueLine430], r[kQueLine431]);
  } else if (p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec) {
    r[kQueLine432] = HasQueCapGainsAmounts(r) ? r[kQueForm25000Line441] : r[kResQueTaxSeveralJurisdictions];
  } else {
    r[kQueLine432] = r[kResQueTaxPersonResidentQue];
  }
  GetLineOverride(kFormTP1, 432, &r[kQueLine432]);
  GetLineOverride(kFormTP1, 441, &r[kQueLine441]);

  // Form 25000 line 60: the woodlot property tax refund.
  if (p.sectionCounts[kSectionWoodlot] != 0) CalcWoodlotPropertyTax(0);
  r[kQueForm25000Line60] = ApplyRate(r[kResEligibleWoodlotPropertyTax], kWoodlotRefundRate);
  GetLineOverride(kForm25000, 60, &r[kQueForm25000Line60]);

  // The other refundable credits the user entered, by code.  Codes outside
  // those listed (10, and any above 14) count nowhere.
  int64_t othTotal = 0;
  for (int32_t mode = kFieldRestart; GetField(self, kVarOthCreditQ, mode) != 0; mode = kFieldNext) {
    if (CountedOthCredit(CurrentField.companionChoice)) othTotal += CurrentField.amount;
  }
  int64_t othSums[kOthCreditCodes] = {};
  if (othTotal != 0) {
    for (int32_t mode = kFieldRestart; GetField(self, kVarOthCreditQ, mode) != 0; mode = kFieldNext) {
      const int32_t code = CurrentField.companionChoice;
      if (!CountedOthCredit(code)) continue;
      const int64_t amount = CurrentField.amount;
      switch (code) {
        case 7:
          r[kResIncreasedOthCreditQCode7] += amount;
          break;
        case 9:
          r[kResIncreasedOthCreditQCode9] += amount;
          break;
        case 13:
          r[kResIncreasedOthCreditQCode13] += amount;
          break;
        case 14:
          AddCode(self, kCodeListLine462, 19);
          break;
        default:
          othSums[code] += amount;
          break;
      }
    }
  }

  // TP-1 line 462: the refundable credits, the adoption and infertility
  // treatment credits among them.
  r[kQueLine462] = r[kResEntry1933] + r[kQueForm22000Line48RefundableCreditMedical] + r[kResQueResearchCredit] +
                   r[kResQueSupportedPersonsCredit] + r[kResEntry964] + r[kResEntry584] + r[kResTaxiRefund] +
                   r[kResEntry473] + r[kResTaxiDayAmountOwnerPermits] + r[kQueForm25000Line60] + othTotal +
                   r[kResQueAdoptionCredit] + r[kResQueInfertilityCredit];
  if (bankruptcy == 0) r[kQueLine462] += r[kResEntry808];

  // Code list 5: a code for each kind of amount that is not zero.
  const struct {
    int64_t amount;
    int32_t code;
  } codes[] = {
      {r[kQueForm22000Line48RefundableCreditMedical], 1},
      {r[kResQueSupportedPersonsCredit], 2},
      {r[kResTaxiRefund], 3},
      {r[kResTaxiDayAmountOwnerPermits], 4},
      {r[kResQueResearchCredit], 15},
      {r[kQueForm25000Line60], 5},
      {r[kResEntry473], 6},
      {othSums[5] != 0 || othSums[1] != 0 ? 1 : 0, 7},
      {r[kResRepaidAmountCode27], 8},
      {r[kResRepaidAmountCode29], 8},
      {othSums[2], 9},
      {othSums[3], 10},
      {r[kResEntry1933], 11},
      {othSums[4], 12},
      {othSums[6], 12},
      {r[kResIncreasedOthCreditQCode7], 13},
      {othSums[8], 14},
      {r[kResIncreasedOthCreditQCode9], 15},
      {othSums[11], 17},
      {othSums[12], 18},
      {r[kResIncreasedOthCreditQCode13], 19},
      {bankruptcy == 0 ? r[kResEntry808] : 0, 15},
  };
  for (const auto& c : codes) {
    if (c.amount != 0) AddCode(self, kCodeListLine462, c.code);
  }

  // The user's overrides of lines 462 and 445.  Line 445 already took its
  // override when the pension contributions were computed.
  GetLineOverride(kFormTP1, 462, &r[kQueLine462]);
  GetReplacingLineOverride(kFormTP1, 445, &r[kQueLine445QppContributionsPayable]);

  // TP-1 line 354: the health services fund contribution, prorated to the
  // taxable income attributable to Quebec.
  r[kQueLine354] = r[kResTaxableIncome] <= 0
                       ? r[kResEntry853]
                       : ApplyRate(r[kResEntry853], static_cast<double>(r[kResTaxableIncomeAttributableQue]) /
                                                        static_cast<double>(r[kResTaxableIncome]));
  // Page A18 applied the line's override to result 853 already (for the
  // persons it computes): only a replacing one again.
  if (QueA18Computes())
    GetReplacingLineOverride(kFormTP1, 354, &r[kQueLine354]);
  else
    GetLineOverride(kFormTP1, 354, &r[kQueLine354]);

  // TP-1 line 443: the additional taxes, with those of the kind-21 slips.
  CalcRespAipTax(0, 1);
  r[kQueLine443IncreasedAdditTax] += r[kResAipTax] + r[kResQueSplitIncomeTaxPart443];
  GetLineOverride(kFormTP1, 443, &r[kQueLine443IncreasedAdditTax]);
  for (int32_t mode = kSectionFirst; GetSection(self, kIncomeSlipSection, mode); mode = kSectionNext) {
    if (SectionValues.integers[kSlotSlipKind] != kSlipKindAge55To64) continue;
    if (GetField(self, kSlipAdditTax, kFieldRestart | kFieldInSection) != 0)
      r[kQueLine443IncreasedAdditTax] += CurrentField.amount;
  }

  // TP-1 line 442: the advance payments to elderly persons.
  if (GetField(self, kVarAdvAgePers, kFieldRestart) != 0) r[kQueLine442FirstAdvAgePers] = CurrentField.amount;
  GetLineOverride(kFormTP1, 442, &r[kQueLine442FirstAdvAgePers]);
  if (r[kQueLine442FirstAdvAgePers] != 0) {
    if (GetCodeSummary(self, kCodeListLine462) == 0) {
      // The line held none of the listed amounts: it is made anew, so the
      // user's override of it applies to the new amount.
      r[kQueLine462] = r[kQueLine442FirstAdvAgePers];
      GetLineOverride(kFormTP1, 462, &r[kQueLine462]);
    } else if (othSums[11] == 0) {
      r[kQueLine462] += r[kQueLine442FirstAdvAgePers];
    }
    AddCode(self, kCodeListLine462, 17);
  }

  // Lines 443 and 447 already hold their overrides; line 438 takes its own.
  GetReplacingLineOverride(kFormTP1, 443, &r[kQueLine443IncreasedAdditTax]);
  GetReplacingLineOverride(kFormTP1, 447, &r[kQueLine447]);
  GetLineOverride(kFormTP1, 438, &r[kQueLine438TaxYear]);

  // TP-1 line 450: the total.
  r[kQueLine450Total] = r[kQueLine442FirstAdvAgePers] + r[kQueLine445QppContributionsPayable] + r[kQueLine354] +
                        r[kQueLine441] + r[kQueLine447] + r[kQueLine438TaxYear] + r[kQueLine443IncreasedAdditTax] +
                        r[kQueLine432];
  GetLineOverride(kFormTP1, 450, &r[kQueLine450Total]);
}

void CalcQueLines460To583() {
  const int32_t entry = CurrentPerson;
  const bool couple = CoupleFlag != 0;
  PersonRecord& p0 = PersonSlots[0];
  PersonRecord& p1 = PersonSlots[1];
  int64_t* own = p0.results;
  int64_t* other = p1.results;

  // The property tax refund of the couple, shared by the choice the
  // optimiser left, else by who has the larger balance.
  const int64_t total = std::max(own[kQueForm22000Line67CouplePropertyTax], other[kQueForm22000Line67CouplePropertyTax]);
  if (total != 0) {
    const int64_t ownBalance = Balance(own);
    const int64_t otherBalance = Balance(other);
    int64_t ownLine = 0;
    int64_t otherLine = 0;
    if (own[kResQueLine460Choice] != kEmptyAmount) {
      ownLine = ChosenLine460(own[kResQueLine460Choice], total, ownBalance, otherBalance);
      otherLine = FloorAtZero(total - ownLine);
    } else if (other[kResQueLine460Choice] != kEmptyAmount) {
      otherLine = ChosenLine460(other[kResQueLine460Choice], total, otherBalance, ownBalance);
      ownLine = FloorAtZero(total - otherLine);
    } else if (p0.coupleCategory != kCoupleLiving) {
      ownLine = total;
    } else if (p0.status == 0 && p1.status == 0 && p0.IdNumbers[kIdValueBankruptcy] != kBankruptcyBefore &&
               p1.IdNumbers[kIdValueBankruptcy] != kBankruptcyBefore) {
      if (otherBalance > ownBalance) {
        otherLine = total;
      } else {
        ownLine = total;
      }
    }
    own[kQueLine460] = ownLine;
    if (couple) other[kQueLine460] = otherLine;
  }

  // The overrides: form 22000 line 69 and line 583 on each person's own
  // line, line 581 of person 0 on the spouse's line, then line 460.
  GetLineOverride(kForm22000, 69, &own[kQueLine460], 0);
  if (couple) GetLineOverride(kFormTP1, 581, &other[kQueLine460], 0);
  GetLineOverride(kFormTP1, 583, &own[kQueLine460], 0);
  if (couple) GetLineOverride(kFormTP1, 583, &other[kQueLine460], 1);
  GetLineOverride(kFormTP1, 460, &own[kQueLine460], 0);
  if (couple) GetLineOverride(kFormTP1, 460, &other[kQueLine460], 1);

  // Who of the couple claims the refund, and property taxes entered by a
  // person who has no refund.
  if (couple && own[kQueLine460] + other[kQueLine460] != 0) {
    const char* name = (own[kQueLine460] == 0 ? p1 : p0).displayNames[kDisplayNameFirstLast];
    for (PersonRecord* q : {&p0, &p1}) {
      q->OptimizationCounters[kOptQuebecPropertyRefundSpouseClaimed] += 1;
      q->OptimizationArgs[kOptQuebecPropertyRefundSpouseClaimed] = name;
    }
  }
  if (own[kResQuePropertyTax] != 0 || (couple && other[kResQuePropertyTax] != 0)) {
    if (own[kQueForm22000Line67CouplePropertyTax] == 0) p0.NoteCounters[kNotePropertyTaxesIneligibleClaimProperty] += 1;
    if (couple && other[kQueForm22000Line67CouplePropertyTax] == 0)
      p1.NoteCounters[kNotePropertyTaxesIneligibleClaimProperty] += 1;
  }
  SelectPerson(entry);
}
