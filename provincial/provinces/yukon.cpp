/*
 * Computes the Yukon tax of the current person and, in a separate routine, the credits claimed
 * against it. CalcYukonTax works down from bracket tax to the tax after the family reduction and
 * the split-income minimum, mostly in locals that are written out at the end. CalcYukonCredits
 * reads the Yukon tax from the person's results, so that entry must be filled first, and it leaves
 * its own totals there even when nothing is written. User overrides are applied as each amount is
 * made, so later steps build on them.
 */
#include "provincial/provinces/yukon.h"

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
#include "provincial/provstate.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 51000;  // Yukon form base
constexpr int32_t kMultiJurisLine = 510;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kSummary = 0x004;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kLayoutFlags = kPrint | kLayout;
constexpr uint32_t kChannelFlags = kPrint | kSummary | kEfile;
constexpr uint32_t kLineFlags = 0x200;

constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kSplitIncomeSection = 155;
constexpr uint8_t kCoupleWithSpouse = 2;

// A First-Nation code above this one is a Yukon First Nation.
constexpr int kIdValueFirstNation = 32;
// Codes 0 and 1 both give no credit, as the test is for a code above this one.
constexpr uint32_t kNoFirstNation = 1;

// Carry-back amounts of section 76, each with its tax year.
constexpr uint16_t kCarryBack = 14270;    // CarryBack
constexpr uint16_t kLsvcCarryBack = 14360;  // LSVCC-Cr-CB

void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

// The Yukon carry-back amounts of variable for the three years before the
// tax year: [0] year - 1, [1] year - 2, [2] year - 3.
struct CarryBacks {
  int64_t byYear[3] = {};
};

// An instance whose ProvCredit is no jurisdiction code counts as the residence's, so for a Yukon
// resident it is included here. Items of the same year add up; the tax year itself and years more
// than three back are ignored.
CarryBacks YukonCarryBacks(uint16_t variable) {
  CarryBacks out;
  const int32_t year = ParameterYear;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != kYukon) return;
    ForEachSectionItem(variable, [&](const FieldValue& f) {
      const int32_t back = year - f.companionInteger;
      if (back >= 1 && back <= 3) out.byYear[back - 1] += f.amount;
    });
  });
  return out;
}

// Spreads what is left of a credit over the carry-back years, the earliest
// first, each within its entered amount; lines[0] year - 3, [1] year - 2,
// [2] year - 1, each overridable as its line.
void SpreadCarryBacks(const CarryBacks& cb, int64_t left, const int32_t lineNumbers[3], int64_t lines[3]) {
  for (int i = 0; i < 3; ++i) {
    // An override may take more than was left and make left negative; the floor then gives the
    // later years 0 instead of a negative claim.
    lines[i] = MinAmount(2, cb.byYear[2 - i], FloorAtZero(left));
    GetLineOverride(kForm, lineNumbers[i], &lines[i]);
    left -= lines[i];
  }
}

}  // namespace

void CalcYukonTax(int64_t* result, double share, uint32_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  const PersonRecord& other = PersonSlots[1 - slot];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const double federalShare = y.JurisdictionRates[kYukon].factor;
  const bool resident = Residence(p) == kYukon;
  const bool multi = p.MultiJurisFlag != 0;
  const bool print = (flags & kPrint) != 0;
  // True for the printed form as well as for 0x400, so the lines common to both are written once
  // below.
  const bool layout = (flags & kLayoutFlags) != 0;

  // 1. Page.
  if (print) {
    BeginPage("P12", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if ((flags & kLayout) != 0) {
    BeginPage("SE8", 0, 0);
  }

  // 2-3. Bracket tax and credits.
  int64_t t = 0;
  // The page has to be begun by now: with print or layout flags this call already writes the
  // taxable income line.
  CalcProvBracketTax(kYukon, r[kLine400], &t, flags);
  int64_t credits = 0;
  CalcProvCredits(kYukon, &credits, flags);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kYukon, &credits, 0);

  // 4. Split income.
  int64_t splitTax = 0;
  // Flags 0 computes without beginning the split-income page, which would otherwise interrupt the
  // form here.
  ProvSplitIncomeTax(&splitTax, kYukon, 0);
  GetLineOverride(kForm, 6151, &splitTax);
  const int64_t x = t + splitTax;

  // 5-6. Dividend, overseas employment and minimum tax carry-over credits.
  int64_t d = ApplyRate(r[kLine120TaxableDividends], y.ProvDividendCreditRate[kYukon]);
  GetLineOverride(kForm, 6152, &d);
  int64_t o = ApplyRate(r[kLine426OverseasEmploymentTax], federalShare);
  GetLineOverride(kForm, 6153, &o);
  int64_t c = ApplyRate(r[kLine427], federalShare);
  GetLineOverride(kForm, 6154, &c);
  const int64_t z = c + o + d + credits;
  const int64_t yTax = PositiveDiff(x, z);

  // 7-9. Additional tax for minimum tax purposes, share, surtax.
  const int64_t amtBase = p.status == kStatusChangeInYear ? 0 : r[kForm15000Line129];
  const int64_t a = ApplyRate(amtBase, federalShare);
  // Added after the credits are taken off, so unused credits do not reduce it.
  const int64_t v = yTax + a;
  const int64_t vs = ApplyRate(v, share);
  int64_t s1 = 0, s2 = 0;
  // The surtax is taken on the shared tax, so its thresholds meet the Yukon part only. With a tax
  // of 10,000, a share of 0.5 and a threshold of 6,000, 5,000 is tested and no surtax arises. The
  // two parts are not used separately.
  const int64_t surtax = ProvincialSurtax(vs, kYukon, &s1, &s2);
  const int64_t w = vs + surtax;

  // 10. Foreign tax credit.
  const int64_t ftc = resident ? CalcProvForeignTaxCredit(w, 0) : 0;
  const int64_t u = PositiveDiff(w, ftc);

  // 11. Low-income family tax reduction: a resident below the income limit,
  // and of a couple the one with the higher net income (slot 0 on a tie).
  const int64_t netIncome = r[kLine236NetIncome];
  bool reductionApplies = resident && netIncome < y.YukonReductionIncomeLimit;
  if (reductionApplies && p.coupleCategory == kCoupleWithSpouse && CoupleFlag != 0) {
    const int64_t theirs = other.results[kLine236NetIncome];
    // The tie rule keeps both spouses from claiming. When the higher income is at or over the
    // limit neither one does: that spouse fails the limit and the other fails this comparison.
    reductionApplies = netIncome > theirs || (netIncome == theirs && slot == 0);
  }
  int64_t maximum = 0, over = 0, shrink = 0, reduction = 0, l = 0;
  const int64_t capOfTax = ApplyRate(u, y.YukonReductionCap);
  if (reductionApplies) {
    maximum = (p.ResidencyFlags & kResidencyMask1d) != 0 ? 0 : y.YukonReductionMax;
    GetLineOverride(kForm, 6384, &maximum);
    // For example, a threshold of 15,000, a rate of 2% and a maximum of 300 give an income of
    // 20,000 an excess of 5,000, a shrink of 100 and a reduction of 200. If the cap on the tax is
    // 160, only 160 is taken.
    over = PositiveDiff(netIncome, y.YukonReductionThreshold);
    shrink = ApplyRate(over, y.YukonReductionRate);
    reduction = PositiveDiff(maximum, shrink);
    l = MinAmount(2, reduction, capOfTax);
  }

  // 12-13. The Yukon tax and the split-income minimum.
  int64_t value = PositiveDiff(u, l);
  if (multi) GetLineOverride(kFormMultiJurisdiction, kMultiJurisLine, &value);
  int64_t scratch = 0;
  // A caller may pass null; the scratch amount lets the steps below write through result
  // regardless.
  if (!result) result = &scratch;
  *result = value;
  const int64_t g = value;
  ProvSplitIncomeMinimum(result, kYukon, splitTax, ftc, g, 0);

  // 14. Writes.
  if (layout) {
    if (print) BeginPage("P40", 0, 0);
    PutAmount(13, t);
    PutAmount(15, x);
    PutAmount(16, credits);
    PutAmount(18, r[kLine120TaxableDividends]);
    PutAmount(19, r[kLine426OverseasEmploymentTax]);
    PutAmount(20, r[kLine427]);
    PutAmount2(221, 21, z);
    PutAmountAlways(22, yTax);
    PutAmount(1000, amtBase);
    PutAmount(23, a);
    PutAmount(24, v);
  }
  if ((!multi && (flags & kChannelFlags) != 0) || (flags & kLayout) != 0) {
    PutAmountFlags(6151, splitTax, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, c, kLineFlags);
  }
  if ((!multi && (flags & (kPrint | kSummary)) != 0) || (flags & kLayout) != 0) PutAmount(6153, o);
  // For display only: the surtax itself was computed above, from both thresholds.
  const int64_t overThreshold = PositiveDiff(vs, y.JurisdictionRates[kYukon].surtaxThreshold1);
  if ((flags & kLayout) != 0) {
    PutShare(25, share);
    PutAmount(26, vs);
    PutAmount(255, vs);
    PutAmountAlways(280, overThreshold);
    PutAmount2(6156, 300, surtax);
    PutAmount(288, w);
    PutAmount(27, ftc);
    PutAmount(28, u);
    BeginPage("SE9", 0, 0);
  }
  // Field 28 is written again because SE9 has begun since, and this carries the amount over to it.
  if (layout && !print) PutAmount(28, u);
  if (print) {
    PutAmount(255, vs);
    PutAmountAlways(226, overThreshold);
    PutAmount2(6156, 228, surtax);
    // Field numbers differ between the two forms: here 26 holds the tax with surtax, while in the
    // layout branch it holds the shared tax before surtax.
    PutAmount(26, w);
    PutAmount(27, ftc);
    PutAmount(28, u);
  }
  if (layout && reductionApplies) {
    PutAmount(59, netIncome);
    PutAmountAlways(61, over);
    PutAmount2(263, 63, shrink);
    PutAmountAlways(64, reduction);
    PutAmount(7, u);
    PutAmount(65, capOfTax);
    PutAmount(66, l);
  }
  if (reductionApplies && (flags & (kChannelFlags | kLayout)) != 0) PutAmount(6384, maximum);
  if (layout) {
    PutAmountAlways(428, g);
    if (resident) CalcProvForeignTaxCredit(w, 1);
    if (p.sectionCounts[kSplitIncomeSection] != 0) {
      // This begins the page that ProvSplitIncomeMinimum then fills, so the two stay in this
      // order. Both get kPrint because the layout bit alone would not make them write.
      ProvSplitIncomeTax(&splitTax, kYukon, kPrint);
      ProvSplitIncomeMinimum(result, kYukon, splitTax, ftc, g, kPrint);
    }
  }
}

// The credits compete for the same tax in a fixed order: political contribution, small business
// investment, then labour-sponsored, each limited to what the earlier ones leave.
void CalcYukonCredits(uint32_t flags) {
  PersonRecord& p = Cur();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;

  // 1. Political contribution credit.
  const int64_t tax = r[kResYukonNetProvTax];
  const int64_t contributions = r[kExtPoliticalByJurisdiction + kYukon];
  const int64_t political = p.PoliticalCredits[kYukon];
  const int64_t p1 = FloorAtZero(MinAmount(2, tax, political));
  // Set when there were contributions but no credit could be used; the two counters further down
  // follow the same pattern.
  p.OptimizationCounters[kOptYukonPoliticalContributionCreditNot] = contributions > 0 && p1 == 0 ? 1 : 0;

  // 2. Small business investment credit.  The credit of the year is loaded
  // once: its override applies to a copy.
  int64_t smallBusiness = r[kProvForm51000Line6387YukonSmallBusiness];
  GetLineOverride(kForm, 6387, &smallBusiness);
  const int64_t i = smallBusiness + r[kResYukonSmallBusinessItcCarried];
  const int64_t remaining = PositiveDiff(tax, p1);
  // The smallest of credit, tax left and yearly cap: 30,000 available, 20,000 of tax left and a
  // cap of 25,000 use 20,000. Only the remainder is offered to the carry-back years.
  const int64_t used1 = FloorAtZero(MinAmount(3, i, remaining, y.YukonSmallBusinessCap));
  p.OptimizationCounters[kOptYukonSmallBusinessInvestmentCredit] = i > 0 && used1 == 0 ? 1 : 0;

  // 3. Its carry-backs, the earliest year first.
  constexpr int32_t kSmallBusinessLines[3] = {6382, 6381, 6380};
  int64_t sb[3] = {};
  SpreadCarryBacks(YukonCarryBacks(kCarryBack), i - used1, kSmallBusinessLines, sb);
  const int64_t sbTotal = used1 + sb[0] + sb[1] + sb[2];
  // Reached only when some credit is still unused; the difference between the two entries is that
  // unused part.
  if (sbTotal < i) {
    r[kResYukonSmallBusinessCreditTotal] = i;
    r[kResYukonSmallBusinessCreditPlus] = sbTotal;
  }

  // 4. Labour-sponsored credit and its carry-backs.
  int64_t lv = ApplyRate(r[kResLabourSponsoredTotal], y.YukonLsvcRate);
  if (lv > y.YukonLsvcMax) {
    lv = y.YukonLsvcMax;
    // Raised from 0 to 1 only, so repeated passes do not count the note again.
    if (p.NoteCounters[kNoteLimitedClaimLabourSponsoredVenture] == 0) p.NoteCounters[kNoteLimitedClaimLabourSponsoredVenture] = 1;
  }
  // Applied after the maximum, so a user's amount may exceed it. The carried-forward credit added
  // next is not subject to that maximum either.
  GetLineOverride(kForm, 6383, &lv);
  const int64_t j = r[kResLabourSponsoredCreditCarriedForward] + lv;
  const int64_t remaining2 = PositiveDiff(tax, used1 + p1);
  const int64_t used2 = FloorAtZero(MinAmount(2, j, remaining2));
  p.OptimizationCounters[kOptYukonLabourSponsoredVentureCapital] = j > 0 && used2 == 0 ? 1 : 0;
  constexpr int32_t kLsvcLines[3] = {6354, 6353, 6352};
  int64_t lsvc[3] = {};
  SpreadCarryBacks(YukonCarryBacks(kLsvcCarryBack), j - used2, kLsvcLines, lsvc);

  // 5. Credits and the tax left.
  const int64_t credits =
      r[kProvForm51000Line6389YukonResearchCredit] + r[kProvForm51000Line6388YukonMining] + used2 + used1;
  r[kResYukonTaxLessCredits] = PositiveDiff(tax, credits);

  // 6. First Nations credit.
  int64_t f = 0;
  if (CurIdNumbers[kIdValueFirstNation] > kNoFirstNation) {
    r[kResYukonFirstNationsCredit] = Bankruptcy(p) == kBankruptcyBefore
                                         ? 0
                                         : ApplyRate(r[kResYukonTaxLessCredits], y.YukonFirstNationsCreditRate);
    r[kLine432] = r[kResYukonFirstNationsCredit] + r[kLine441YukonFirstNations];
    GetLineOverride(kFormT1, 432, &r[kLine432]);
    f = r[kResYukonFirstNationsCredit];
    GetLineOverride(kForm, 6386, &f);
  }

  // 7. T1 line 479.
  r[kResProvCreditForLine479] = f + credits + p1;
  r[kResYukonCreditsTotal] = credits;
  r[kResYukonLabourSponsoredCreditLv] = lv;

  // 8. Writes.
  if (flags == 0) return;
  const bool print = (flags & kPrint) != 0;
  if (print) {
    BeginPage("P29", r[kResProvCreditForLine479] == 0 ? 1 : 0, 0);
    p.ProvCreditFormCount += 1;
  }
  PutAmount(6385, contributions);
  if (print) {
    PutAmount(2, political);
    PutAmount(3, tax);
    PutAmount(4, p1);
  }
  PutAmountFlags(6387, smallBusiness, kLineFlags);
  if (print) {
    PutAmount(6, r[kResYukonSmallBusinessItcCarried]);
    PutAmount(7, i);
    PutAmount(8, tax);
    PutAmount(9, p1);
    PutAmount(10, remaining);
    PutAmount(11, used1);
    PutAmount(15, r[kResLabourSponsoredCreditCarriedForward]);
    PutAmount(16, j);
    PutAmount(17, tax);
    PutAmount(18, used1 + p1);
    PutAmount(19, remaining2);
    PutAmount(20, used2);
    PutAmount2(24, 224, credits);
    PutAmountAlways(479, r[kResProvCreditForLine479]);
  }
  // The arrays run from the earliest year, so index 2 is the year just before the tax year and
  // belongs to the lowest line number.
  PutAmountFlags(6380, sb[2], kLineFlags);
  PutAmountFlags(6381, sb[1], kLineFlags);
  PutAmountFlags(6382, sb[0], kLineFlags);
  PutAmountFlags(6352, lsvc[2], kLineFlags);
  PutAmountFlags(6353, lsvc[1], kLineFlags);
  PutAmountFlags(6354, lsvc[0], kLineFlags);
  PutAmountFlags(6383, lv, kLineFlags);
  PutAmountFlags(6388, r[kProvForm51000Line6388YukonMining], kLineFlags);
  PutAmountFlags(6389, r[kProvForm51000Line6389YukonResearchCredit], kLineFlags);
  PutAmountFlags(6386, f, kLineFlags);
}
