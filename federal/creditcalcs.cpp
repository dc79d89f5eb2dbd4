#include "federal/creditcalcs.h"

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "federal/linedetails.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kPrint = 0x01;
constexpr uint32_t kProvinceQuebec = 1;
constexpr int32_t kQuebecSeniorAge = 65;
// Shared by the supplement's minimum age and the dependants' disability amount; a change here
// moves both.
constexpr int32_t kAdultAge = 18;

// Line 249.
constexpr int32_t kSectionEmploymentSlips = 1;
constexpr uint16_t kVarFootnotesT4 = 12512;  // amount with its footnote code
constexpr int32_t kFootnoteOptionsA = 10;
constexpr int32_t kFootnoteOptionsB = 27;
constexpr int32_t kSectionStockOptions = 154;
constexpr int kSlotDispStockOp = 2;  // Disp-StockOp
constexpr double kStockOptionRate = 0.5;

// Line 414.
constexpr int32_t kSectionHomeBuyers = 16;
constexpr int kSlotDesigPayment = 5;  // Desig-Paymnt
constexpr int32_t kSectionLifelongLearning = 137;
constexpr int kSlotLlpPayment = 1;  // LLP-Payment

// Political credit.
constexpr int32_t kSectionProvCredits = 76;
constexpr int kSlotProvCredit = 4;   // ProvCredit (integers): the jurisdiction
constexpr int kSlotPoliticMun = 24;  // PoliticMun
constexpr int32_t kJurisdictionQuebec = 1;
constexpr int32_t kJurisdictionAlberta = 9;
constexpr int32_t kLastProvince = 12;
constexpr int32_t kNunavut = 18;

// Medical supplement.
constexpr uint8_t kResidencyNotFullYear = 0x1d;

bool Printing(int32_t flags) { return (flags & kPrint) != 0; }

int32_t SlotOfCurrent() { return CurrentPerson == 1 ? 1 : 0; }

// The first amount of slot of the first instance of section, or -1 when the
// person has none (a missing amount is "none", not 0).
int64_t FirstSectionAmount(int32_t section, int slot) {
  // The -1 lets a caller tell "no amount" from an entered 0; a caller that only needs a sum floors
  // it to 0.
  if (!GetSection(SlotOfCurrent(), section, kSectionFirst)) return -1;
  if (SectionValues.amountCounts[slot] == 0) return -1;
  return SectionValues.amounts[slot];
}

// The three tiers of a political credit row for contributions c.
struct PoliticalTiers {
  int64_t t1 = 0, t2 = 0, t3 = 0, credit = 0;
};
// Splits c over three bands, each with its own rate, then caps the sum. With limit1 100, width2
// 200, rates 0.5, 0.4 and 0.2 and c 350, the tiers are 50, 80 and 10, and the credit is 140 unless
// maximumCredit is lower.
PoliticalTiers PoliticalTierCredit(const PoliticalCreditRow& row, int64_t c) {
  PoliticalTiers t;
  // No contributions give no tier and no credit when the row's limit, width
  // and maximum are 0 or more (0 at any rate is 0): the round preparation
  // and every repeat work out fourteen jurisdictions, most of them without
  // contributions, so their tiers are not worked out to 0.
  if (c == 0 && row.limit1 >= 0 && row.width2 >= 0 && row.maximumCredit >= 0) return t;
  // The leading 2 is the number of amounts that MinAmount compares, not an amount itself.
  t.t1 = ApplyRate(MinAmount(2, c, row.limit1), row.rate1);
  if (c > row.limit1) t.t2 = ApplyRate(MinAmount(2, c - row.limit1, row.width2), row.rate2);
  if (c > row.limit1 + row.width2) t.t3 = ApplyRate(c - row.limit1 - row.width2, row.rate3);
  t.credit = MinAmount(2, t.t1 + t.t2 + t.t3, row.maximumCredit);
  return t;
}

// Accepts 0 to 12 and 18. The number later indexes the credit table, the contribution results and
// the person's PoliticalCredits, so it has to pass here before any of them is touched.
bool HandledJurisdiction(int32_t j) { return (j >= 0 && j <= kLastProvince) || j == kNunavut; }

// The Quebec municipal contributions: the first section-76 record whose
// jurisdiction is Quebec (a record without one belongs to the province of
// residence).
int64_t QuebecMunicipalContributions(const PersonRecord& p) {
  const int32_t residence = static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]);
  for (bool found = GetSection(SlotOfCurrent(), kSectionProvCredits, kSectionFirst); found;
       found = GetSection(SlotOfCurrent(), kSectionProvCredits, kSectionNext)) {
    int32_t jurisdiction = SectionValues.integers[kSlotProvCredit];
    // A missing, zero or negative jurisdiction falls back to the residence, so for a Quebec
    // resident an unlabelled record already matches and ends the search.
    if (SectionValues.integerCounts[kSlotProvCredit] == 0 || jurisdiction <= 0) jurisdiction = residence;
    if (jurisdiction == kJurisdictionQuebec) return FloorAtZero(SectionValues.amounts[kSlotPoliticMun]);
  }
  return 0;
}

// The earned income of the medical expense supplement (result 892 keeps
// it).
int64_t SupplementEarnedIncome() {
  const int64_t* r = CurResults;
  // Each self-employment income is floored on its own, so a loss in one does not eat into another:
  // a business loss of 500 beside farming income of 300 counts as 300, not -200.
  const int64_t sum = FloorAtZero(r[kLine135NetBusinessIncome]) + FloorAtZero(r[kLine137NetProfessionalIncome]) +
                      FloorAtZero(r[kLine139NetCommissionIncome]) + FloorAtZero(r[kLine141NetFarmingIncome]) +
                      FloorAtZero(r[kLine143NetFishingIncome]) + r[kResEmploymentIncomeCountedEarnedIncome] -
                      r[kResEmploymentIncomeComponent] + r[kLine101EmploymentIncome] +
                      r[kLine104OtherEmploymentIncome];
  const int64_t deductions = r[kLine231ClergyResidenceDeduction] + r[kLine207] + r[kLine212UnionDues] +
                             r[kLine229DeductionsTotal];
  int64_t earned = PositiveDiff(sum, deductions);
  // Passed by address, so the adjustment changes earned itself; it has to come after the
  // deductions and before the return.
  PreBankruptAmount(0, 1, 15, 95, &earned, 0);
  return earned;
}

// Every test must pass. The earned income is a parameter so that a caller that has already worked
// it out and stored it need not do so again.
bool SupplementEligible(int64_t earned) {
  const PersonRecord& p = CurrentRecord();
  // An exact comparison: any proration at all, however slight, rules the supplement out.
  if (p.ProrationFactor1 != 1.0) return false;
  if (p.age < kAdultAge) return false;
  if (earned < YearParams.MedSuppEarnedIncomeMin) return false;
  if (p.StatusChangeReturnKind != 0 && p.StatusChangeReturnKind != 2) return false;
  // The mask 0x1d covers bits 0, 2, 3 and 4; bit 1 (0x02) may be set without losing the
  // supplement.
  if ((p.ResidencyFlags & kResidencyNotFullYear) != 0) return false;
  const uint32_t value3 = p.IdNumbers[kIdValueBankruptcy];
  return value3 != 1 && value3 != 3;
}

}  // namespace

// Care costs above the threshold reduce the supplement one for one. With a threshold of 200 and a
// full supplement of 400, care of 350 leaves 250, and care of 600 or more leaves only the base
// amount.
int64_t CalcDisabilityAmount(int32_t print) {
  const YearParameters& y = YearParams;
  const MemberBlock* own = CurrentRecord().memberBlock;
  // A person without a member block counts as having no care costs and so gets the full
  // supplement.
  const int64_t care = own != nullptr ? own->FedChildCareTotal : 0;
  const int64_t excess = PositiveDiff(care, y.DisabilityCareThreshold);
  const int64_t supplement = PositiveDiff(y.DisabilitySupplementMax, excess);
  const int64_t amount =
      MinAmount(2, y.DisabilityBaseAmount + supplement, y.DisabilityBaseAmount + y.DisabilitySupplementMax);
  if (print != 0) {
    BeginFedLinePage(316);
    BeginGroup(316);
    PutAmount(361, care);
    PutAmount2(362, 363, excess);
    PutAmount(364, supplement);
    EndGroup(316);
  }
  return amount;
}

// Returns the part of the disability amount that the member's own taxable income does not use up.
// When printing, it writes fields without opening a page or group, so the caller must have opened
// them, as CalcFedLine318 does.
int64_t CalcDependantDisability(int32_t member, int32_t flags) {
  if (MemberBlocks == nullptr || member < 0 || member >= MemberCount) return 0;
  const MemberBlock& b = MemberBlocks[member];
  if (b.FedDisabilityFlag == 0) return 0;
  const YearParameters& y = YearParams;
  // The supplement goes to a member of 18 or less here, but only a member
  // under 18 keeps it in the result.
  const int64_t supplement =
      b.AgeYears <= kAdultAge
          ? PositiveDiff(y.DisabilitySupplementMax, PositiveDiff(b.FedChildCareTotal, y.DisabilityCareThreshold))
          : 0;
  const int64_t amount = y.DisabilityBaseAmount + supplement;
  const int64_t base = b.OwnFedCreditAmounts + amount;
  // With own credit amounts of 900, an amount of 700 and taxable income of 1200, the base is 1600
  // and the room 400, so only 400 of the 700 is passed on. Income at or above the base leaves
  // nothing.
  const int64_t room = PositiveDiff(base, b.TaxableIncome);
  const int64_t result = b.AgeYears < kAdultAge
                             ? MinAmount(3, amount, room, y.DisabilityBaseAmount + y.DisabilitySupplementMax)
                             : MinAmount(2, y.DisabilityBaseAmount, room);
  if (Printing(flags)) {
    PutText(334, b.firstName);
    PutText(201, b.firstName);
    PutText(202, b.lastName);
    PutCodedValue(335, 113, static_cast<uint16_t>(b.Relationship));
    PutAmount(232, supplement);
    PutAmount(233, amount);
    PutAmount(205, b.OwnFedCreditAmounts);
    PutAmount(206, base);
    PutAmount(207, b.TaxableIncome);
    PutAmount(208, room);
    PutAmount(209, result);
  }
  return result;
}

int64_t CalcFedLine318(int32_t flags) {
  const PersonRecord& p = CurrentRecord();
  if (Printing(flags)) {
    // Opened before the loop because each dependant's fields are written into this group as the
    // amounts are worked out.
    BeginFedLinePage(318);
    BeginGroup(318);
  }
  int64_t total = 0;
  for (int32_t m = 0; MemberBlocks != nullptr && m < MemberCount; ++m) {
    if (MemberBlocks[m].FedDisabilityFlag == 0) continue;
    // Proration is applied to each member's result before adding, so any rounding happens per
    // member and not once on the total.
    total += ApplyRate(CalcDependantDisability(m, flags), p.ProrationFactor1 * p.ProrationFactor2);
  }
  if (Printing(flags)) {
    PutAmount(318, total);
    EndGroup(318);
  }
  return total;
}

// With flags 0 the results are stored and nothing is printed; with the print bit the page is
// written and the results are left alone. Other flags do neither.
void CalcFedLine249(int32_t flags) {
  const int32_t person = SlotOfCurrent();
  int64_t a = 0;
  int64_t b = 0;
  for (bool found = GetSection(person, kSectionEmploymentSlips, kSectionFirst); found;
       found = GetSection(person, kSectionEmploymentSlips, kSectionNext)) {
    // The outer loop selects a slip and this one walks the footnote fields within it, restarting
    // for every slip. Only codes 10 and 27 are added, each to its own sum.
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarFootnotesT4, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      if (CurrentField.companionChoice == kFootnoteOptionsA) a += CurrentField.amount;
      if (CurrentField.companionChoice == kFootnoteOptionsB) b += CurrentField.amount;
    }
  }
  // Flooring turns the -1 of a missing amount into 0, which would otherwise enter the deduction as
  // a negative.
  const int64_t c = FloorAtZero(FirstSectionAmount(kSectionStockOptions, kSlotDispStockOp));
  int64_t* r = CurResults;
  const int64_t d = ApplyRate(c, kStockOptionRate) + r[kResEntry283];
  const int64_t total = d + b + a;
  if (flags == 0) {
    r[kLine249SecurityOptionsDeductions] = total;
    r[kResEntry372] = a;
    r[kResEntry1119] = b;
    return;
  }
  if (!Printing(flags)) return;
  BeginFedLinePage(249);
  BeginGroup(249);
  PutAmount(370, a);
  PutAmount(371, b);
  PutAmount(372, 0);
  PutAmount(373, 0);
  PutAmount(376, c);
  PutAmount(377, d);
  PutAmount(378, total);
  EndGroup(249);
}

void CalcFedLine414(int64_t limit, int32_t flags) {
  const PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  const int64_t hbp = FirstSectionAmount(kSectionHomeBuyers, kSlotDesigPayment);
  const int64_t llp = FirstSectionAmount(kSectionLifelongLearning, kSlotLlpPayment);

  // A designated repayment is taken off the first amount of its pair, and
  // what it leaves off the second.
  const int64_t a1 = r[kResCreditAmountA1];
  const int64_t a2 = r[kResCreditAmountA2];
  const int64_t a3 = r[kResCreditAmountA3];
  const int64_t a4 = r[kResCreditAmountA4];
  // The designated amount is used up in order. With hbp 500, a1 300 and a3 400, net1 becomes 0 and
  // the remaining 200 brings net3 down to 200. The llp pair, a2 and a4, works the same way.
  const int64_t net1 = hbp >= 0 ? PositiveDiff(a1, hbp) : a1;
  const int64_t net3 = hbp >= 0 ? PositiveDiff(a3, PositiveDiff(hbp, a1)) : a3;
  const int64_t net2 = llp >= 0 ? PositiveDiff(a2, llp) : a2;
  const int64_t net4 = llp >= 0 ? PositiveDiff(a4, PositiveDiff(llp, a2)) : a4;

  const int64_t first = r[kResCreditAmountA5] + net2 + net1 + r[kResLabourSponsoredSlipAmount1258] +
                        r[kResLabourSponsoredCreditBaseCode] + r[kResCreditAmountA8] + r[kResCreditAmountA9];
  const int64_t second = r[kResCreditAmountA10] + r[kResLabourSponsoredSlipAmount] +
                         r[kResFedLabourSponsoredCreditBase] + net4 + net3;

  const bool quebecSenior =
      p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec && p.age >= kQuebecSeniorAge;
  int64_t line413 = quebecSenior ? 0 : first + second;
  int64_t line414 =
      MinAmount(3, ApplyRate(line413, y.LabourFundCreditRate), y.LabourFundCreditMax, limit);
  if (quebecSenior) line414 = 0;
  // A nonzero carry value for this person clears both lines, whatever was computed above.
  if (RoundCarryTable[SlotOfCurrent()][kCarryQueAge55To64][kCarryCurrent] != 0) {
    line413 = 0;
    line414 = 0;
  }
  GetLineOverride(kFormT1, 413, &line413);
  GetLineOverride(kFormT1, 414, &line414);
  r[kLine413LabourSponsoredFunds] = line413;
  r[kLine414LabourSponsoredFunds] = line414;

  if (!Printing(flags)) return;
  BeginFedLinePage(414);
  BeginGroup(414);
  PutAmount(114, first);
  PutAmount(214, second);
  PutAmount(314, line413);
  PutAmount(414, line414);
  EndGroup(414);
}

// Stores the credit in the person's PoliticalCredits and returns it. An unhandled jurisdiction
// returns 0 and stores nothing.
int64_t CalcPoliticalCredit(int32_t jurisdiction, int32_t flags) {
  if (!HandledJurisdiction(jurisdiction)) return 0;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const PoliticalCreditRow& row = YearParams.PoliticalCreditTable[jurisdiction];
  // Contributions below 0 count as none.
  const int64_t c = FloorAtZero(r[kExtPoliticalByJurisdiction + jurisdiction]);

  PoliticalTiers t;
  if (jurisdiction == kJurisdictionQuebec) {
    // Either repayment slip result being nonzero leaves the Quebec credit at 0.
    if (r[kResHbpRepaymentSlip] == 0 && r[kResLlpRepaymentSlip] == 0) {
      const int64_t provincial = MinAmount(2, c, row.limit1);
      const int64_t municipal = MinAmount(2, QuebecMunicipalContributions(p), row.width2);
      // Quebec has no tiers: provincial contributions are capped at limit1, municipal ones at
      // width2, and rate1 applies to both. With caps of 100 and 50, contributions of 150 and 30
      // are credited on 130.
      t.credit = ApplyRate(provincial + municipal, row.rate1);
    }
  } else if (c != 0 || row.limit1 < 0 || row.width2 < 0 || row.maximumCredit < 0) {
    // (Without contributions the tiers stay 0, as PoliticalTierCredit
    // leaves them, without the call.)
    t = PoliticalTierCredit(row, c);
  }
  p.PoliticalCredits[jurisdiction] = t.credit;

  if (jurisdiction == kJurisdictionAlberta) {
    const int64_t second = FloorAtZero(r[kResAlbertaPoliticalContribution]);
    // The second Alberta contribution runs through the same tiers from the start, separately from
    // c, and its credit goes to a result of its own.
    if (second != 0) r[kResProvLabourSponsoredCreditJurisdiction] = PoliticalTierCredit(row, second).credit;
  }

  // Only jurisdiction 0 has a page here, and any nonzero flags print it, not just the print bit.
  if (flags != 0 && jurisdiction == 0) {
    BeginFedLinePage(410);
    BeginGroup(1410);
    PutCode(157, "14");
    PutAmountAlways(152, c);
    PutAmountAlways(153, row.maximumCredit);
    if (t.t1 != 0) {
      PutAmountAlways(141, row.limit1);
      PutAmountAlways(142, MinAmount(2, c, row.limit1));
      PutDecimal(143, row.rate1 * 100);
      PutAmountAlways(144, t.t1);
    }
    if (t.t2 != 0) {
      PutAmountAlways(145, row.width2);
      // A nonzero second tier implies c is above limit1, so this difference is positive.
      PutAmountAlways(146, MinAmount(2, c - row.limit1, row.width2));
      PutDecimal(147, row.rate2 * 100);
      PutAmountAlways(148, t.t2);
    }
    if (t.t3 != 0) {
      PutAmountAlways(154, c - row.limit1 - row.width2);
      PutDecimal(155, row.rate3 * 100);
      PutAmountAlways(156, t.t3);
    }
    PutAmountAlways(150, t.credit);
    EndGroup(1410);
  }
  return p.PoliticalCredits[jurisdiction];
}

bool IsMedicalSupplementEligible() { return SupplementEligible(SupplementEarnedIncome()); }

namespace {

// The supplement of the selected person.
int64_t MedicalSupplement(int64_t medical, int32_t flags) {
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  // Stored before the eligibility test, so the earned income is on record even when no supplement
  // follows.
  r[kResEarnedIncomeMedicalSupplement] = SupplementEarnedIncome();
  PreBankruptAmount(0, 1, 15, 85, &medical, 0);

  int64_t supplement = 0;
  if (SupplementEligible(r[kResEarnedIncomeMedicalSupplement])) {
    int64_t own = PositiveDiff(r[kResNetIncomeFloored0], r[kQueLine154OtherIncome]);
    PreBankruptAmount(0, 1, 13, 13, &own, 0);
    int64_t other = PositiveDiff(OtherResults[kResNetIncomeFloored0], OtherResults[kQueLine154OtherIncome]);
    GetLineOverride(kFormT1, 467, &other);
    const int64_t family = own + other;
    const int64_t over = PositiveDiff(family, y.MedSuppFamilyIncomeThreshold);
    // With a rate of 0.25, expenses of 3000 give 750 if MedSuppMax is higher. Family income 4000
    // over the threshold at a reduction rate of 0.05 takes off 200, leaving 550; once the
    // reduction reaches the maximum, nothing is left.
    const int64_t maximum = MinAmount(2, ApplyRate(r[kResAttendantCare] + medical, y.MedSuppRate), y.MedSuppMax);
    const int64_t reduction = ApplyRate(over, y.MedSuppReductionRate);
    supplement = PositiveDiff(maximum, reduction);
    // Applied after the cap and the reduction, so an entered amount is not limited by either.
    GetLineOverride(kFormT1, 452, &supplement);
    if (flags == kPrint && supplement != 0) {
      BeginFedLinePage(452);
      BeginGroup(452);
      PutAmount(1, own);
      PutAmount(2, other);
      PutAmount(3, family);
      PutAmountAlways(5, over);
      PutAmount(6, maximum);
      PutAmount(7, reduction);
      PutAmountAlways(8, supplement);
      EndGroup(452);
    }
  }
  return supplement;
}

}  // namespace

// The calculation reads the selected person's results and the other person's, so the person is
// selected first and the previous selection put back before returning. Callers see no change of
// selection.
int64_t CalcMedicalSupplement(int32_t person, int64_t medical, int32_t flags) {
  const int32_t previous = CurrentPerson;
  SelectPerson(person);
  const int64_t supplement = MedicalSupplement(medical, flags);
  SelectPerson(previous == 1 ? 1 : 0);
  return supplement;
}

// Without the two selections, which for the person already selected
// would select it again to no effect.
int64_t CalcSelectedMedicalSupplement(int64_t medical) { return MedicalSupplement(medical, 0); }
