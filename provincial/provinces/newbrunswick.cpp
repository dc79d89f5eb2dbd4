/*
 * Computes New Brunswick tax for a person, taking the spouse into account for the low-income
 * reduction. CalcNewBrunswickTax first gets the tax of the person, and of the spouse in a couple,
 * from CalcNbPersonTax, then settles who claims the reduction, applies it, and passes a resident's
 * remainder through CalcNbCredits before the split income minimum. The helpers are run with flags
 * 0 for amounts and, where fields are wanted, with the real flags to write them. Two of them
 * switch the current person while they work, so code inside them must not assume that the caller's
 * person is current.
 */
#include "provincial/provinces/newbrunswick.h"

#include "calc/brackettax.h"
#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/lsvc.h"
#include "provincial/provforms.h"
#include "provincial/provinces/claimant.h"
#include "provincial/provstate.h"
#include "provincial/provworksheet.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kProvince = kNewBrunswick;
constexpr int32_t kForm = 58000;  // New Brunswick form base
constexpr int32_t kMultiJurisForm = 17000;
constexpr int32_t kMultiJurisLine = 504;
constexpr int32_t kSpouseLeftOverLine = 6156;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLayout = 0x400;
// kPageFields is kPrint plus kLayout. kLines leaves kLayout out, so code that wants the lines on
// the layout form tests that bit separately, while kCountLines includes it.
constexpr uint32_t kPageFields = 0x401;
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kCountLines = 0x40D;
constexpr uint32_t kLineFlags = 0x200;

// Print groups.
constexpr uint16_t kGroupBracketTax = 1000;
constexpr uint16_t kGroupCredits = 2000;
constexpr uint16_t kGroupPersonTax = 3000;
constexpr uint16_t kGroupReduction = 4000;
constexpr uint16_t kGroupAfterReduction = 5000;

constexpr uint8_t kCoupleWithSpouse = 2;
constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kInPrison = 1;
constexpr int32_t kAdultAge = 19;
constexpr int32_t kYoungestClaimant = 16;
constexpr int32_t kSplitIncomeSection = 155;
constexpr int32_t kLsvcWithinFirstLimit = 1;

int64_t Contributions(const PersonRecord& p) { return p.results[kExtPoliticalByJurisdiction + kProvince]; }
bool Resident(const PersonRecord& p) { return Residence(p) == kProvince; }
void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }
// Layout wins when both bits are set, so the print fields and the layout fields of the reduction
// exclude each other.
bool Printing(uint32_t flags) { return (flags & kPrint) != 0 && (flags & kLayout) == 0; }

// Tests whether p may claim the low-income reduction. Residence, prison status and age are those
// of p, while the residency mask is read from current, the person being calculated, also when p is
// the spouse.
bool ReductionEligible(const PersonRecord& p, const PersonRecord& current) {
  // From 19 age alone is enough. At 17 a spouse or family members are needed, and at 15 nothing
  // helps.
  const bool ageOk = p.age >= kAdultAge ||
                     (p.age >= kYoungestClaimant && (HasFamilyMembers != 0 || p.coupleCategory == kCoupleWithSpouse));
  return Resident(p) && (current.ResidencyFlags & kResidencyMask1d) == 0 && p.PrisonStatus != kInPrison && ageOk;
}

}  // namespace

// Gives a person's tax before the low-income reduction. *tax is net of the foreign tax credit,
// *allocated is the amount before that credit, and *splitTax is the tax on split income included
// in both. The three pointers are written unconditionally and must not be null. share has to be
// that of the person named, not of the caller.
void CalcNbPersonTax(int32_t person, int64_t* tax, int64_t* splitTax, int64_t* allocated, double share,
                     uint32_t flags) {
  // Has to stand before CurrentRecord(), which would otherwise return the caller's record. The
  // scope object lives until the function returns.
  const provclaim::PersonTaxScope scope(person);
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool resident = Resident(p);
  const bool multi = p.MultiJurisFlag != 0;
  const bool print = (flags & kPrint) != 0;
  const bool layout = (flags & kLayout) != 0;
  const double factor = y.JurisdictionRates[kProvince].factor;

  // 1. Bracket tax and the non-refundable credits.
  if (print) BeginGroup(kGroupBracketTax);
  int64_t t = 0;
  CalcProvBracketTax(kProvince, r[kLine400], &t, flags);
  if (print) {
    EndGroup(kGroupBracketTax);
    BeginGroup(kGroupCredits);
  }
  int64_t c = 0;
  // Passes the flags on only when a bit of 0x00D is set; for a layout call with 0x400 alone the
  // credits are computed with 0.
  CalcProvCredits(kProvince, &c, (flags & kLines) != 0 ? flags : 0);
  if (print) EndGroup(kGroupCredits);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kProvince, &c, 0);

  // 2-4. Split income; the dividend, overseas and carry-over credits.
  int64_t s = 0;
  ProvSplitIncomeTax(&s, kProvince, 0);
  GetLineOverride(kForm, 6151, &s);
  const int64_t ts = t + s;
  const int64_t a1 = PositiveDiff(ts, c);
  int64_t d = resident ? ApplyRate(r[kLine120TaxableDividends], y.ProvDividendCreditRate[kProvince]) : 0;
  int64_t o = resident ? ApplyRate(r[kLine426OverseasEmploymentTax], factor) : 0;
  int64_t m = ApplyRate(r[kLine427], factor);
  GetLineOverride(kForm, 6152, &d);
  GetLineOverride(kForm, 6153, &o);
  GetLineOverride(kForm, 6154, &m);
  // In the multi-jurisdiction case c is part of ct and is deducted together with the other
  // credits. Otherwise a1 has already taken c off, and counting it in ct would deduct it twice.
  const int64_t ct = multi ? c + d + o + m : d + o + m;
  const int64_t a2 = multi ? PositiveDiff(ts, ct) : PositiveDiff(a1, ct);

  // 5-7. Additional tax for minimum tax purposes, the share, the foreign
  // tax credit.
  const int64_t x =
      p.status == kStatusChangeInYear ? 0 : PositiveDiff(r[kForm15000Line108MinTax], r[kForm15000Line111MinTax]);
  const int64_t amt = ApplyRate(x, factor);
  const int64_t b = PositiveDiff(ts, ct) + amt;
  // b fits only the multi-jurisdiction case, because otherwise ct lacks c and b would be too high.
  // With ts 1000, c 700, other credits 100 and amt 0, a2 is 200 while b is 900. The additional tax
  // is added after the floor at zero, so the credits cannot absorb it.
  const int64_t f = ApplyRate(multi ? b : a2 + amt, share);
  const int64_t ft = resident ? CalcProvForeignTaxCredit(f, 0) : 0;
  int64_t a = PositiveDiff(f, ft);

  // 8. A resident taxed in several jurisdictions.
  int64_t g = 0, pension = 0, pp = 0, j = 0, h = 0, k = 0;
  if (resident) {
    double lowest = 0.0, second = 0.0, top = 0.0;
    GetBracketRates(kProvince, &lowest, &second, &top);
    // Dividend and overseas credits came off b in full, and the share then scales their value
    // down; j deducts the remaining part, together with that of the pension credit. With b 1000,
    // share 0.6 and pp 200, g is 600, j is 80 and h is 520; a foreign tax credit of 20 leaves k at
    // 500.
    g = ApplyRate(b, share);
    pension = ApplyRate(r[kLine314PensionIncome], lowest);
    pp = pension + o + d;
    j = ApplyRate(pp, 1.0 - share);
    h = PositiveDiff(g, j);
    k = PositiveDiff(h, ft);
    if (multi) a = k;
  }
  *tax = a;
  *splitTax = s;
  *allocated = f;

  // ---- Writes ----
  if ((flags & kPageFields) != 0) {
    // Layout and print number their fields differently, so one call writes just one of the two
    // sets.
    if (layout) {
      PutAmount(9, t);
      PutAmount(11, ts);
      PutAmount(12, c);
      if (resident) {
        PutAmount(13, r[kLine120TaxableDividends]);
        PutAmount(14, r[kLine426OverseasEmploymentTax]);
      }
      PutAmount(15, r[kLine427]);
      PutAmount2(16, 216, ct);
      PutAmount(17, PositiveDiff(ts, ct));
      PutAmount(218, x);
      PutAmount(18, amt);
      PutAmount(19, b);
      PutShare(20, share);
      if (resident) {
        PutAmount(21, g);
        PutAmount(3220, r[kLine314PensionIncome]);
        PutAmount(322, pension);
        PutAmount(323, d);
        PutAmount(324, o);
        PutAmount(325, pp);
        PutShare(326, 1.0 - share);
        PutAmount2(3270, 327, j);
        PutAmount(328, h);
        PutAmount(29, ft);
        PutAmount(30, k);
      }
    } else {
      BeginGroup(kGroupPersonTax);
      PutAmount(13, t);
      PutAmount(15, ts);
      PutAmount(16, c);
      PutAmountAlways(17, a1);
      PutAmount(18, r[kLine120TaxableDividends]);
      PutAmount(19, r[kLine426OverseasEmploymentTax]);
      PutAmount(20, r[kLine427]);
      PutAmount2(21, 221, ct);
      PutAmountAlways(22, a2);
      PutAmountAlways(222, amt);
      PutAmount(224, a2 + amt);
      PutAmount(1000, x);
      if (resident) {
        PutAmount(23, ft);
        PutAmount(24, PositiveDiff(f, ft));
      }
    }
  }
  if ((!multi && (flags & kPrintOrOther) != 0) || layout) PutAmount(6153, o);
  if ((!multi && (flags & kLines) != 0) || layout) {
    PutAmountFlags(6151, s, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, m, kLineFlags);
  }
  if ((flags & kPageFields) != 0 && !layout) EndGroup(kGroupPersonTax);
}

// Computes the low-income reduction of one person against the family income and the given tax.
// *leftOver is the part of the reduction that exceeds the tax, which the other person may then
// use. Both output pointers are written unconditionally. Besides the fields, a writing call raises
// a claim counter, so repeating it changes stored results.
void CalcNbLowIncomeReduction(int32_t person, int64_t tax, int64_t* reduction, int64_t* leftOver, uint32_t flags) {
  // Taken before SelectedPerson switches the current person, since the claim counter below belongs
  // to the person being calculated.
  const int32_t caller = CurrentPerson == 1 ? 1 : 0;
  const provclaim::SelectedPerson selected(person);
  PersonRecord& p = CurrentRecord();
  const PersonRecord& other = PersonSlots[1 - (person == 1 ? 1 : 0)];
  const YearParameters& y = YearParams;

  // 1-3. The amounts and their cap.
  int64_t basic = 0, spouse = 0, dependant = 0;
  // For a person marked kBankruptcyBefore the three amounts stay 0 and no override is looked up,
  // so the reduction and the left-over are 0 as well.
  if (Bankruptcy(p) != kBankruptcyBefore) {
    basic = y.NbLowIncomeBasic;
    if (p.coupleCategory == kCoupleWithSpouse && other.status == 0) spouse = y.NbLowIncomeSpouse;
    if (p.results[kLine305EligibleDependant] > 0) dependant = y.NbLowIncomeSpouse;
    // The prison tests come before the overrides, so an amount the user enters still takes effect
    // after them.
    if (p.PrisonStatus == kInPrison) basic = 0;
    if (other.PrisonStatus == kInPrison) spouse = 0;
    GetLineOverride(kForm, 6157, &basic);
    GetLineOverride(kForm, 6158, &spouse);
    GetLineOverride(kForm, 6159, &dependant);
  }
  // The cap applies after the overrides, so entered amounts cannot lift the total above the year's
  // maximum.
  const int64_t total = MinAmount(2, basic + spouse + dependant, y.NbLowIncomeMaximum);

  // 4. The reduction against the family income.  A single person's spouse
  // counts with the net income the user gave.
  const int64_t y1 = PositiveDiff(p.results[kResOwnSpouseTestIncome], p.results[kResCapGainsLimitedInclusion]);
  // Either marker in the entered income means none was given.
  int64_t y2 = 0;
  const int64_t entered = p.results[kResSpouseNetIncomeEntered];
  if (CoupleFlag != 0)
    y2 = PositiveDiff(other.results[kResOwnSpouseTestIncome], other.results[kResCapGainsLimitedInclusion]);
  else if (entered != kEmptyAmount && entered != kNotComputed)
    y2 = entered;
  const int64_t family = y1 + y2;
  // Only income above the threshold reduces the amount. With a total of 1200, family income
  // 32,000, threshold 30,000 and rate 0.03, z is 2000, q is 60 and rr is 1140; against a tax of
  // 1000, u is 140.
  const int64_t z = PositiveDiff(family, y.NbLowIncomeThreshold);
  const int64_t q = ApplyRate(z, y.NbLowIncomeRate);
  int64_t rr = PositiveDiff(total, q);
  const int64_t rawReduction = rr;
  const int64_t u = PositiveDiff(rr, tax);

  // 5. A person in several jurisdictions.
  if (p.MultiJurisFlag != 0) rr = Resident(p) ? PositiveDiff(tax, rr) : tax;
  *reduction = rr;
  *leftOver = u;

  // ---- Writes ----
  if ((flags & kCountLines) != 0) {
    PutAmount(6157, basic);
    PutAmount(6158, spouse);
    PutAmount(6159, dependant);
    if (spouse != 0) PersonSlots[caller].results[kResCountProvClaimsRestingSpouse] += 1;
  }
  if ((flags & kLayout) != 0) {
    BeginPage("SD7", 0, 0);
    PutAmount(30, tax);
    PutAmount2(235, 35, total);
    PutAmount(36, y1);
    PutAmount(37, y2);
    PutAmount(38, family);
    PutAmount(40, z);
    PutAmount2(242, 42, q);
    PutAmount2(243, 43, rawReduction);
    PutAmount(44, rr);
  } else if (Printing(flags)) {
    PutAmount(28, tax);
    PutAmount(39, tax);
    PutAmount2(130, 30, total);
    PutAmount(31, y1);
    PutAmount(32, y2);
    PutAmount(33, family);
    PutAmountAlways(35, z);
    PutAmount2(137, 37, q);
    PutAmountAlways(38, rr);
    PutAmount(40, rr);
    PutAmountAlways(241, PositiveDiff(tax, rr));
    if (u != 0) {
      PutAmount(42, rr);
      PutAmount(43, tax);
      PutAmountAlways(44, u);
    }
  }
}

// Deducts the political, labour-sponsored and investor credits in that order and returns the tax
// left. The amounts are worked out again on each call, so the writing call must be given the same
// tax as the one with flags 0. With a tax of 1000, a political credit of 300 and a
// labour-sponsored credit of 800, n1 is 700 and n2 is 0.
int64_t CalcNbCredits(int64_t tax, uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int64_t n1 = PositiveDiff(tax, p.PoliticalCredits[kProvince]);
  const int64_t lv = CalcProvLsvcCredit(kProvince, 0, kLsvcWithinFirstLimit);
  const int64_t n2 = PositiveDiff(n1, lv);
  r[kResNewBrunswickTaxAfterPolitical] = n2;
  CalcProvInvestorCredit(0, kProvince);
  const int64_t sb = MinAmount(2, r[kResProvInvestorCreditUsed], YearParams.NbInvestorCap);
  if (flags != 0) {
    PutAmount(6155, Contributions(p));
    if ((flags & kPageFields) != 0) {
      PutAmount(6169, sb);
      PutAmount(46, p.PoliticalCredits[kProvince]);
      PutAmount(47, n1);
      PutAmount(49, n2);
    }
    // Repeats the credit call with the flags for its own fields; the amount was already taken from
    // the call with 0.
    CalcProvLsvcCredit(kProvince, flags, kLsvcWithinFirstLimit);
  }
  return PositiveDiff(n2, sb);
}

// Runs the New Brunswick calculation for the current person and writes the fields that flags
// select. result may be null. The spouse's tax must be known before the claimant is chosen, and
// both reductions before the left-over can pass from one to the other.
void CalcNewBrunswickTax(int64_t* result, double share, uint32_t flags) {
  const int32_t cur = CurrentPerson == 1 ? 1 : 0;
  const int32_t oth = 1 - cur;
  PersonRecord& p = PersonSlots[cur];
  const bool resident = Resident(p);
  const bool multi = p.MultiJurisFlag != 0;
  const bool print = Printing(flags);
  const bool layout = (flags & kLayout) != 0;

  // 1-3. Pages; the tax of the person, and of the spouse for a couple.
  if ((flags & kPrint) != 0) {
    BeginPage("P06", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if (layout) {
    BeginPage("SD6", 0, 0);
  }
  int64_t a = 0, s = 0, f = 0, aOther = 0, sOther = 0, fOther = 0;
  CalcNbPersonTax(cur, &a, &s, &f, share, flags);
  const bool couple = CoupleFlag != 0 && p.coupleCategory == kCoupleWithSpouse;
  // The spouse is computed with the spouse's own share and with flags 0, so no field of the spouse
  // lands on this person's form.
  if (couple) CalcNbPersonTax(oth, &aOther, &sOther, &fOther, PersonSlots[oth].IncomeShares[kProvince], 0);
  const int64_t ft = resident ? CalcProvForeignTaxCredit(f, 0) : 0;

  // 4-6. Who may claim the reduction, and who claims it; the message of a
  // person who is not married and gives the spouse's amount.
  bool eligible[2] = {false, false};
  // Without a couple slot 1 is not tested and stays false.
  for (int32_t slot = 0; slot <= (CoupleFlag != 0 ? 1 : 0); ++slot)
    eligible[slot] = ReductionEligible(PersonSlots[slot], p);
  const int32_t claimant = provclaim::ChooseReductionClaimant(kForm, kSpouseLeftOverLine, eligible, a, aOther);
  const bool spouseClaims = claimant == oth;

  // 7. The reductions.
  int64_t r = 0, u = 0, rOther = 0, uOther = 0;
  if (eligible[cur]) CalcNbLowIncomeReduction(cur, a, &r, &u, 0);
  if (couple && eligible[oth]) CalcNbLowIncomeReduction(oth, aOther, &rOther, &uOther, 0);
  // The override follows the spouse's calculation, which would otherwise overwrite it, and applies
  // even when that calculation was skipped and uOther is 0.
  GetLineOverride(kForm, kSpouseLeftOverLine, &uOther);

  // 8-10. The tax after the reduction, and after the credits.
  if ((flags & kPageFields) != 0) BeginGroup(kGroupReduction);
  int64_t n = 0;
  if (spouseClaims) {
    // When the spouse claims, this person gets only what the spouse could not use. A spouse's
    // reduction of 900 against a tax of 700 leaves 200, which brings a tax of 500 here down to
    // 300.
    n = PositiveDiff(a, uOther);
    if ((flags & kCountLines) != 0) PutAmountIndexed(kSpouseLeftOverLine, uOther, kLineFlags, -1);
  } else {
    n = multi ? a : PositiveDiff(a, r);
  }
  int64_t value = resident ? CalcNbCredits(n, 0) : n;
  if (multi) GetLineOverride(kMultiJurisForm, kMultiJurisLine, &value);

  // Writes of the reduction.
  if ((flags & kPageFields) != 0) {
    if (spouseClaims) {
      if (print || resident) PutAmountAlways(26, n);
      PutAmount(28, n);
      PutAmountAlways(241, n);
    } else {
      if (print) PutAmountAlways(26, resident ? a : 0);
      if (!eligible[cur] || claimant != cur) {
        // On the claimant's path CalcNbLowIncomeReduction opens SD7 itself. Here it is not called,
        // so the page is opened directly.
        if (layout) BeginPage("SD7", 0, 0);
        if (print) PutAmountAlways(241, n);
      } else {
        // This call is made for its writes; the throwaway outputs keep r and u from the first pass
        // unchanged.
        int64_t r2 = 0, u2 = 0;
        CalcNbLowIncomeReduction(cur, a, &r2, &u2, flags);
      }
    }
    EndGroup(kGroupReduction);
  }

  // 11. The credits' own writes.
  if (flags != 0) {
    if (resident) {
      if (print) BeginGroup(kGroupAfterReduction);
      CalcNbCredits(n, flags);
      if (print) EndGroup(kGroupAfterReduction);
    }
    if ((flags & kPageFields) != 0) PutAmountAlways(layout ? 51 : 41, value);
    if (layout) CalcProvPoliticalCredit(kLayout, kProvince);
  }

  // 12-13. The minimum of a person with split income; the foreign tax
  // credit page.
  const int64_t beforeMinimum = value;
  ProvSplitIncomeMinimum(&value, kProvince, s, ft, value, 0);
  if (result) *result = value;
  if ((flags & kPageFields) != 0) {
    if (p.sectionCounts[kSplitIncomeSection] != 0) {
      int64_t split = 0;
      ProvSplitIncomeTax(&split, kProvince, 1);
      int64_t shown = beforeMinimum;
      ProvSplitIncomeMinimum(&shown, kProvince, s, ft, beforeMinimum, 1);
    }
    // Uses the same allocated tax f as the earlier calls with 0, so the page agrees with the
    // credit deducted.
    if (resident) CalcProvForeignTaxCredit(f, 1);
  }
}
