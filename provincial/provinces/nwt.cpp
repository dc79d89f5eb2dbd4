#include "provincial/provinces/nwt.h"

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "provincial/provinces/territorytax.h"
#include "provincial/provstate.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 52000;  // Northwest Territories form base
constexpr int32_t kMultiJurisLine = 511;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kSummary = 0x004;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kLayoutFlags = kPrint | kLayout;
constexpr uint32_t kChannelFlags = kPrint | kSummary | kEfile;
constexpr uint32_t kLineFlags = 0x200;

constexpr int32_t kAdultAge = 18;
constexpr uint8_t kCoupleWithSpouse = 2;
constexpr int32_t kCoupleStatusCode = 7;  // e-file field 8001 of a couple without the other's credit

// The cost of living supplement choice (results 50) and its claimant.
constexpr int64_t kChoiceOther = -1;
constexpr int64_t kChoiceNone = 0;
constexpr int32_t kNoClaimant = -1;

constexpr uint16_t kCarryBack = 14270;  // CarryBack, with its tax year

void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

// The last CarryBack entry of each of the three years before the tax year
// (Northwest Territories entries): [0] year - 3, [1] year - 2, [2] year - 1.
void CarryBackEntries(int64_t entries[3]) {
  const int32_t year = ParameterYear;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != kNorthwestTerritories) return;
    ForEachSectionItem(kCarryBack, [&](const FieldValue& f) {
      const int32_t back = year - f.companionInteger;
      if (back >= 1 && back <= 3) entries[3 - back] = f.amount;
    });
  });
}

// May person q have the cost of living supplement?
bool SupplementEligible(const PersonRecord& q) {
  const uint32_t b = Bankruptcy(q);
  return Residence(q) == kNorthwestTerritories && (q.ResidencyFlags & kResidencyMask1d) == 0 &&
         b != kBankruptcyBefore && b != kBankruptcyThird && q.age >= kAdultAge;
}

// The slot that claims the supplement, or kNoClaimant.
int32_t SupplementClaimant() {
  const PersonRecord& applicant = PersonSlots[0];
  const PersonRecord& spouse = PersonSlots[1];
  const int64_t a50 = applicant.results[kResNwtCostLivingSupplementClaimant];
  if (CoupleFlag == 0) {
    const PersonRecord& p = Cur();
    if (p.results[kResNwtCostLivingSupplementClaimant] == kChoiceNone) return kNoClaimant;
    return SupplementEligible(p) ? Slot() : kNoClaimant;
  }
  const int64_t s50 = spouse.results[kResNwtCostLivingSupplementClaimant];
  int32_t claimant = SupplementEligible(applicant) ? 0 : kNoClaimant;
  if (a50 == kChoiceOther) {
    if (SupplementEligible(spouse))
      claimant = 1;
    else if (s50 == kChoiceNone)
      claimant = kNoClaimant;
  } else if (a50 == kChoiceNone && s50 == kChoiceNone) {
    claimant = kNoClaimant;
  }
  return claimant;
}

}  // namespace

void CalcNwtTax(int64_t* result, double share, uint32_t flags) {
  PersonRecord& p = Cur();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool resident = Residence(p) == kNorthwestTerritories;
  const bool multi = p.MultiJurisFlag != 0;
  const bool print = (flags & kPrint) != 0;
  const bool layoutOnly = (flags & kLayout) != 0 && !print;

  // 1-5. Page, bracket tax, credits, split income, the dividend, overseas
  // and carry-over credits and the additional tax for minimum tax purposes.
  const TerritoryTaxBase base = CalcTerritoryTaxBase(kNorthwestTerritories, kForm, "P13", "P39", "SF0", flags);
  const auto [t, credits, splitTax, x, d, o, c, z, yTax, amtBase, a, v] = base;

  // 6. Share and foreign tax credit.
  const int64_t vs = ApplyRate(v, share);
  const int64_t ftc = resident ? CalcProvForeignTaxCredit(vs, 0) : 0;
  const int64_t u = PositiveDiff(vs, ftc);

  // 7. Political contribution credit.
  const int64_t political = p.PoliticalCredits[kNorthwestTerritories];
  const int64_t contributions = r[kExtPoliticalByJurisdiction + kNorthwestTerritories];
  r[kResNwtTaxAfterPoliticalCredit] = PositiveDiff(u, political);
  // Contributions that gave no credit at all are flagged.
  p.OptimizationCounters[kOptNorthwestTerritoriesPoliticalContributionCredit] =
      contributions > 0 && political == 0 ? 1 : 0;
  const int64_t afterPolitical = r[kResNwtTaxAfterPoliticalCredit];

  // 8. Labour-sponsored and venture investment credits.
  int64_t shares = MinAmount(2, r[kResLabourSponsoredTotal], y.NwtShareCap);
  GetLineOverride(kForm, 6241, &shares);
  const int64_t first = MinAmount(2, shares, y.NwtFirstTierAmount);
  const int64_t rest = shares - first;
  const int64_t c1 = ApplyRate(first, y.NwtFirstTierRate);
  const int64_t c2 = ApplyRate(rest, y.NwtSecondTierRate);
  int64_t venture = MinAmount(2, r[kResEmployeeVentureCapTotal], y.NwtShareCap);
  GetLineOverride(kForm, 6243, &venture);
  const int64_t c3 = ApplyRate(venture, y.NwtVentureRate);
  const int64_t e = c1 + c3 + c2;
  const int64_t room = y.NwtInvestmentCreditCap - c1;
  const int64_t capped = MinAmount(2, e, room);
  const int64_t available = capped + r[kResVentureCapCarriedForwardCodes];
  const int64_t used = FloorAtZero(MinAmount(3, available, room, afterPolitical));

  // 9-10. The tax and the split-income minimum.
  int64_t value = PositiveDiff(afterPolitical, used);
  if (multi) GetLineOverride(kFormMultiJurisdiction, kMultiJurisLine, &value);
  int64_t scratch = 0;
  if (!result) result = &scratch;
  *result = value;
  const int64_t g = value;
  ProvSplitIncomeMinimum(result, kNorthwestTerritories, splitTax, ftc, g, 0);

  // 11. Carry-backs of the investment credits, the earliest year first.
  int64_t entries[3] = {};
  CarryBackEntries(entries);
  constexpr int32_t kCarryBackLines[3] = {6246, 6245, 6244};  // year - 3, - 2, - 1
  int64_t back[3] = {};
  int64_t left = PositiveDiff(available, used);
  for (int i = 0; i < 3; ++i) {
    back[i] = entries[i];
    GetLineOverride(kForm, kCarryBackLines[i], &back[i]);
    back[i] = FloorAtZero(MinAmount(2, back[i], left));
    left -= back[i];
  }
  r[kResNwtInvestCreditsCarryBacks] = back[0] + back[1] + back[2] + used;
  r[kResNwtCappedInvestCreditsYear] = capped;

  // 12. Writes.
  const uint32_t lineChannels = kPrint | kEfile | kLayout;
  if ((flags & lineChannels) != 0) PutAmount(6255, contributions);
  if (print) {
    PutAmount(51, political);
    PutAmount(52, afterPolitical);
  }
  if (layoutOnly) {
    PutAmount(250, political);
    PutAmount(260, afterPolitical);
  }
  if (print) {
    PutAmount(445, first);
    PutAmount(450, rest);
    PutAmount(53, c1);
    PutAmount(54, c2);
    PutAmount(55, c3);
    PutAmount(56, e);
    PutAmount(58, c1);
    PutAmount2(500, 59, room);
    PutAmount(60, capped);
    PutAmount(61, r[kResVentureCapCarriedForwardCodes]);
    PutAmount(62, available);
    PutAmount(63, used);
    PutAmountAlways(64, *result);
  }
  if ((flags & kLayoutFlags) != 0) {
    PutAmount(13, t);
    PutAmount(15, x);
    PutAmount(16, credits);
    PutAmount(18, r[kLine120TaxableDividends]);
    PutAmount(19, r[kLine426OverseasEmploymentTax]);
    PutAmount(20, r[kLine427]);
    PutAmount2(221, 21, z);
    PutAmountAlways(22, yTax);
    PutAmount(23, a);
    PutAmount(24, v);
    PutAmount(6156, ftc);
    PutAmount(428, u);
  }
  if (layoutOnly) {
    PutAmount(17, amtBase);
    PutShare(25, share);
    PutAmount(26, vs);
    BeginGroup(1000);
    PutAmount(265, afterPolitical);
    PutAmount(270, first);
    PutAmount(280, rest);
    PutAmount(27, c1);
    PutAmount(28, c2);
    PutAmount(29, c3);
    PutAmount(30, e);
    PutAmount(32, c1);
    PutAmount2(330, 33, room);
    PutAmount(34, capped);
    PutAmount(35, r[kResVentureCapCarriedForwardCodes]);
    PutAmount(36, available);
    PutAmount(37, used);
    PutAmountAlways(38, *result);
  }
  if (print) PutAmount(1000, amtBase);
  if ((flags & lineChannels) != 0) {
    PutAmount(6241, shares);
    PutAmount(6243, venture);
  }
  PutTerritoryCreditLines(base, multi, flags);
  if ((flags & lineChannels) != 0) {
    const int64_t unused = PositiveDiff(available, used);
    if (print) {
      PutAmount(65, available);
      PutAmount(66, used);
      PutAmount(67, unused);
    } else if (layoutOnly) {
      PutAmount(39, available);
      PutAmount(40, used);
      PutAmount(41, unused);
    }
    PutAmountFlags(6244, back[2], kLineFlags);
    PutAmountFlags(6245, back[1], kLineFlags);
    PutAmountFlags(6246, back[0], kLineFlags);
  }
  WriteTerritoryClosingPages(kNorthwestTerritories, resident, multi, vs, splitTax, ftc, g, result, flags);
}

void CalcNwtCredits(uint32_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  PersonRecord& other = PersonSlots[1 - slot];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool print = (flags & kPrint) != 0;

  // 1. Page.
  if (print) {
    BeginPage("P43", r[kResProvCreditForLine479] == 0 ? 1 : 0, 0);
    p.ProvCreditFormCount += 1;
  }

  // 2-3. Income and the basic credit.
  const int64_t b = PositiveDiff(r[kResOwnSpouseTestIncome], r[kLine250OtherPaymentsDeduction]);
  int64_t c = PositiveDiff(b, r[kResProvLine6054Total]);
  GetLineOverride(kForm, 6005, &c);
  int64_t basic = CalcNwtCostOfLivingCredit(slot, 0);
  GetLineOverride(kForm, 6250, &basic);

  // 4-6. The family supplement, for the person who claims it.
  const bool couple = CoupleFlag != 0;
  const int32_t claimant = SupplementClaimant();
  int64_t extra = 0, base = 0, otherCredit = 0, supplement = 0;
  if (claimant == slot) {
    extra = couple || p.SpouseEnteredMark != 0 ? y.NwtSupplementExtra : 0;
    GetLineOverride(kForm, 6247, &extra);
    base = extra + y.NwtSupplementBase;
    if (couple)
      otherCredit = CalcNwtCostOfLivingCredit(1 - slot, 0);
    else if (p.SpouseEnteredMark != 0)
      otherCredit = r[kResCostLivingCredit];
    GetLineOverride(kForm, 6248, &otherCredit);
    supplement = PositiveDiff(base, otherCredit + basic);
    GetLineOverride(kForm, 6249, &supplement);
    if (couple && supplement > 0) {
      other.OptimizationCounters[kOptNorthwestTerritoriesCostLivingSupplement] = 1;
      other.OptimizationArgs[kOptNorthwestTerritoriesCostLivingSupplement] = p.displayNames[kDisplayNameFirstLast];
    }
  }
  const int64_t family = otherCredit + basic;

  // 7. T1 line 479.
  int64_t total = MinAmount(2, supplement + basic, y.NwtCostOfLivingMax);
  GetLineOverride(kForm, 6251, &total);
  r[kResProvCreditForLine479] = total;

  // 8. Writes.
  if ((flags & kChannelFlags) == 0) return;
  const uint32_t bankruptcy = Bankruptcy(p);
  if ((p.ResidencyFlags & kResidencyMask1d) == 0 && bankruptcy != kBankruptcyBefore &&
      bankruptcy != kBankruptcyThird) {
    if (print) {
      PutAmount(7, r[kResOwnSpouseTestIncome]);
      PutAmount(8, r[kLine250OtherPaymentsDeduction]);
      PutAmountAlways(9, b);
    }
    PutAmount(6054, r[kResProvLine6054Total]);
  }
  if (print) {
    PutAmountAlways(11, c);
    PutAmount2(290, 90, base);
    PutAmount(100, basic);
    PutAmount2(2120, 120, family);
    PutAmountAlways(130, supplement);
  }
  PutAmount(6250, basic);
  PutAmount(6251, total);
  PutAmount(6247, extra);
  PutAmount(6248, otherCredit);
  PutAmount(6249, supplement);
  if ((flags & kEfile) != 0 && p.coupleCategory == kCoupleWithSpouse && otherCredit == 0)
    PutSmallNumberAlways(8001, kCoupleStatusCode);
}
