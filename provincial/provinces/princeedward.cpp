/*
 * Works out the current person's Prince Edward Island tax and writes its lines and pages as the
 * flags ask. CalcPeiTax is the entry: it has CalcPeiPersonTax work out the tax before the
 * reduction for the person and, in a couple, for the spouse, settles who claims, and feeds those
 * taxes to CalcPeiLowIncomeReduction. What is left goes through the foreign tax credit, the
 * political contribution credit and the split income minimum. The two helpers switch the current
 * person while they run, and page fields follow the BeginPage call before them, so the order of
 * calls matters.
 */
#include "provincial/provinces/princeedward.h"

#include "calc/brackettax.h"
#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "provincial/provinces/claimant.h"
#include "provincial/provstate.h"
#include "provincial/provworksheet.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kProvince = kPrinceEdwardIsland;
constexpr int32_t kForm = 60000;  // Prince Edward Island form base
constexpr int32_t kMultiJurisForm = 17000;
constexpr int32_t kMultiJurisLine = 502;
constexpr int32_t kSpouseLeftOverLine = 6342;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kPageFields = 0x401;
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kCountLines = 0x40D;
constexpr uint32_t kLineFlags = 0x200;

constexpr uint8_t kCoupleWithSpouse = 2;
constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kInPrison = 1;
constexpr uint32_t kIndianExempt = 1;
constexpr int32_t kChildMaxAge = 18;
constexpr int32_t kAdultAge = 19;
constexpr int32_t kYoungestClaimant = 16;
constexpr int kDisplayProvForms = 3;  // display choice 3: the provincial forms
constexpr int32_t kSplitIncomeSection = 155;

int64_t Contributions(const PersonRecord& p) { return p.results[kExtPoliticalByJurisdiction + kProvince]; }
bool Resident(const PersonRecord& p) { return Residence(p) == kProvince; }
double FederalShareRate() { return YearParams.JurisdictionRates[kProvince].factor; }
void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

// Eligibility of slot p for the low-income reduction; the residency bits
// are the current person's.
bool ReductionEligible(const PersonRecord& p, const PersonRecord& current) {
  // From 19 on, age alone is enough; from 16 to 18 the person also needs family members or a
  // spouse. A single 17-year-old without family members fails, the same person with coupleCategory
  // 2 passes.
  const bool ageOk = p.age >= kAdultAge ||
                     (p.age >= kYoungestClaimant && (HasFamilyMembers != 0 || p.coupleCategory == kCoupleWithSpouse));
  return Resident(p) && (current.ResidencyFlags & kResidencyMaskdd) == 0 && p.status == 0 &&
         p.PrisonStatus != kInPrison && ageOk && p.IdNumbers[kIdValueIndian] != kIndianExempt;
}

// Children of the reduction: the family's member blocks other than the
// eligible dependant that are dependants aged 18 or less.
int32_t ReductionChildren() {
  int32_t n = 0;
  if (HasFamilyMembers != 0 && MemberBlocks != nullptr) {
    for (int32_t i = 0; i < MemberCount; ++i) {
      const MemberBlock& m = MemberBlocks[i];
      if (i == EligibleDependantIndex) continue;
      if ((m.ChildFlag != 0 || m.InfirmAdultFlag != 0) && m.AgeYears <= kChildMaxAge) ++n;
    }
  }
  return CountAfterOverride(kForm, 6099, n);
}

}  // namespace

void CalcPeiPersonTax(int32_t person, int64_t* splitTax, int64_t* tax, uint32_t flags) {
  // Must come before CurrentRecord(), which reads the person the scope selects; the earlier person
  // is current again when the scope ends.
  const provclaim::PersonTaxScope scope(person);
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const bool resident = Resident(p);
  const double share = p.IncomeShares[kProvince];
  const double factor = FederalShareRate();

  // 1-2. Pages, bracket tax and the non-refundable credits.
  if ((flags & kPrint) != 0) {
    BeginPage("P04", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if ((flags & kLayout) != 0) {
    BeginPage("SD3", 0, 0);
  }
  int64_t t = 0;
  CalcProvBracketTax(kProvince, r[kLine400], &t, flags);
  int64_t c = 0;
  // A layout run (0x400 alone) passes 0, so the credits are calculated without their own writes,
  // while the bracket tax above gets the flags unchanged.
  CalcProvCredits(kProvince, &c, (flags & kLines) != 0 ? flags : 0);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kProvince, &c, 0);
  if ((flags & kPrint) != 0) BeginPage("P34", 0, 0);

  // 3. Tax on split income.
  int64_t s = 0;
  ProvSplitIncomeTax(&s, kProvince, 0);
  GetLineOverride(kForm, 6151, &s);
  const int64_t ts = s + t;

  // 4-5. Dividend, overseas employment and minimum tax carry-over credits.
  int64_t d = resident ? ApplyRate(r[kLine120TaxableDividends], YearParams.ProvDividendCreditRate[kProvince]) : 0;
  int64_t o = resident ? ApplyRate(r[kLine426OverseasEmploymentTax], factor) : 0;
  int64_t m = ApplyRate(r[kLine427], factor);
  GetLineOverride(kForm, 6152, &d);
  GetLineOverride(kForm, 6153, &o);
  GetLineOverride(kForm, 6154, &m);
  const int64_t ct = c + d + o + m;
  const int64_t a1 = PositiveDiff(ts, ct);

  // 6-7. Additional tax for minimum tax purposes, surtax.
  const int64_t x = p.status == kStatusChangeInYear ? 0 : r[kForm15000Line129];
  const int64_t amt = ApplyRate(x, factor);
  const int64_t b = a1 + amt;
  int64_t u1 = 0, u2 = 0;
  const int64_t u = ProvincialSurtax(b, kProvince, &u1, &u2);
  const int64_t v = ApplyRate(u, share);
  const int64_t w = b + u;
  int64_t a = w;

  // 8. A person taxed in several jurisdictions.
  const bool multi = p.MultiJurisFlag != 0;
  const int64_t ba = multi ? ApplyRate(b, share) : 0;
  int64_t yTeacher = 0, p1 = 0, pp = 0, j = 0, g = 0;
  if (resident) {
    yTeacher = MinAmount(2, r[kResTeacherCredit], YearParams.PeiTeacherAmountMax) + r[kLine314PensionIncome];
    double lowest = 0.0, second = 0.0, top = 0.0;
    GetBracketRates(kProvince, &lowest, &second, &top);
    p1 = ApplyRate(yTeacher, lowest);
    pp = p1 + o + d;
    // Multiplying b by share also shrank the credits inside it; j gives the lost part back. With
    // share 0.75, b 2,000.00 and pp 400.00, ba is 1,500.00, j is 100.00 and g is 1,400.00.
    j = ApplyRate(pp, 1.0 - share);
    g = PositiveDiff(ba, j);
  }
  // With several jurisdictions the tax already includes share, the surtax entering as v and not as
  // u. CalcPeiTax relies on this and does not multiply the tax again.
  if (multi) a = g + v;

  *splitTax = s;
  *tax = a;

  // ---- Writes ----
  if ((flags & kPageFields) != 0) {
    const bool layout = (flags & kLayout) != 0;
    PutAmount(37, t);
    PutAmount(39, ts);
    PutAmount(16, c);
    PutAmount(18, r[kLine120TaxableDividends]);
    if (resident) PutAmount(199, r[kLine426OverseasEmploymentTax]);
    PutAmount(20, r[kLine427]);
    PutAmount2(441, 44, ct);
    PutAmountAlways(45, a1);
    PutAmount(46, amt);
    PutAmount2(47, 224, b);
    if (layout) {
      PutAmount(17, x);
      // Some field numbers change meaning with the page: 48 is b above the surtax threshold in the
      // layout but the surtax on the printed form, and 49 is w here but a there.
      PutAmountAlways(48, PositiveDiff(b, YearParams.JurisdictionRates[kProvince].surtaxThreshold1));
      PutAmount(240, u);
      PutAmount(49, w);
      PutShare(22, share);
      PutShare(234, share);
      PutAmount(23, ba);
      PutAmount2(235, 2350, v);
      if (resident) {
        PutAmount(3220, yTeacher);
        PutAmount(322, p1);
        PutAmount(323, d);
        PutAmount(324, o);
        PutAmount(325, pp);
        PutShare(326, 1.0 - share);
        PutAmount2(327, 3270, j);
      }
      PutAmount(328, g);
      PutAmount(236, g + v);
    } else {
      PutAmountAlways(48, u);
      PutAmount(1000, x);
      PutAmount(49, a);
    }
  }
  // A person taxed in several jurisdictions gets these lines from the layout run alone; a print or
  // e-file run does not write them again.
  const bool ownLines = (!multi && (flags & kLines) != 0) || (flags & kLayout) != 0;
  if (ownLines) {
    PutAmountFlags(6151, s, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, m, kLineFlags);
  }
  if ((!multi && (flags & kPrintOrOther) != 0) || (flags & kLayout) != 0) PutAmount(6153, o);
}

void CalcPeiLowIncomeReduction(int32_t person, int64_t tax, int64_t* reduction, int64_t* leftOver, uint32_t flags) {
  // Taken before the scope below switches CurrentPerson: the count of spouse claims further down
  // goes to the caller's record, which need not be that of person.
  const int32_t caller = CurrentPerson == 1 ? 1 : 0;
  const provclaim::SelectedPerson selected(person);
  PersonRecord& p = CurrentRecord();
  const PersonRecord& other = PersonSlots[1 - (person == 1 ? 1 : 0)];
  const YearParameters& y = YearParams;
  const uint32_t bankruptcy = Bankruptcy(p);

  // 1. The amounts.
  int64_t basic = bankruptcy == kBankruptcyBefore || (p.ResidencyFlags & kResidencyMaskdd) != 0 ? 0
                                                                                                : y.PeLowIncomeBasic;
  int64_t spouse = 0, dependant = 0;
  // Before the overrides at most one of the two amounts is set: the dependant branch is reached
  // only without a spouse whose status is 0.
  if (p.coupleCategory == kCoupleWithSpouse && other.status == 0)
    spouse = y.PeLowIncomeSpouse;
  else if (p.results[kResEntry349] > 0)
    dependant = y.PeLowIncomeSpouse;
  if (p.PrisonStatus == kInPrison) basic = 0;
  if (other.PrisonStatus == kInPrison) spouse = 0;
  GetLineOverride(kForm, 6339, &basic);
  GetLineOverride(kForm, 6340, &spouse);
  GetLineOverride(kForm, 6341, &dependant);

  // 2. Children.
  const int32_t n = ReductionChildren();
  const int64_t k = n * y.PeLowIncomeChild;
  const int64_t e = k + spouse + basic + dependant;

  // 3. The reduction against the family income.
  const int64_t y1 = PositiveDiff(p.results[kResOwnSpouseTestIncome], p.results[kResCapGainsLimitedInclusion]);
  const int64_t y2 =
      PositiveDiff(other.results[kResOwnSpouseTestIncome], other.results[kResCapGainsLimitedInclusion]);
  const int64_t family = y1 + y2;
  // Only family income above the threshold cuts the reduction. If e is 700.00, z 4,000.00 and the
  // rate 5%, q is 200.00 and rr 500.00; against a tax of 350.00, uu is 150.00.
  const int64_t z = PositiveDiff(family, y.PeLowIncomeThreshold);
  const int64_t q = ApplyRate(z, y.PeLowIncomeRate);
  const int64_t rr = bankruptcy == kBankruptcyThird ? 0 : PositiveDiff(e, q);
  const int64_t uu = PositiveDiff(rr, tax);
  *reduction = rr;
  *leftOver = uu;

  if ((flags & kCountLines) != 0) {
    PutAmount(6339, basic);
    PutAmount(6340, spouse);
    PutAmount(6341, dependant);
    PutSmallNumber(6099, n);
    if (spouse != 0) PersonSlots[caller].results[kResCountProvClaimsRestingSpouse] += 1;
  }
  if ((flags & kPageFields) != 0) {
    if ((flags & kLayout) != 0) PutAmount(236, tax);
    PutAmount(6030, y2);
    PutAmount(13, k);
    PutAmount2(14, 214, e);
    PutAmount(15, y1);
    PutAmount(17, family);
    PutAmountAlways(19, z);
    PutAmount2(21, 221, q);
    PutAmount(22, rr);
    if (p.coupleCategory == kCoupleWithSpouse) {
      PutAmount(26, rr);
      PutAmount(27, tax);
      PutAmountAlways(28, uu);
    }
  }
}

void CalcPeiTax(int64_t* result, double share, uint32_t flags) {
  const int32_t cur = CurrentPerson == 1 ? 1 : 0;
  const int32_t oth = 1 - cur;
  PersonRecord& p = PersonSlots[cur];
  const bool resident = Resident(p);
  const bool multi = p.MultiJurisFlag != 0;

  // 1. Nothing for a person the province does not concern.
  if (!resident && p.DisplayFlags[kDisplayProvForms - 1] != 1 && share == 0.0 && Contributions(p) == 0) return;

  // 2. The tax of the person, and of the spouse for a couple.
  int64_t s = 0, a = 0, sOther = 0, aOther = 0;
  CalcPeiPersonTax(cur, &s, &a, flags);
  const bool couple = CoupleFlag != 0 && p.coupleCategory == kCoupleWithSpouse;
  // Flags 0 keep the spouse's pass free of pages and lines; only its amounts are needed, for the
  // choice of claimant and the spouse's reduction.
  if (couple) CalcPeiPersonTax(oth, &sOther, &aOther, 0);

  // 3-5. Who may claim the reduction, and who claims it; the message of a
  // person who is not married and gives the spouse's amount.
  bool eligible[2] = {false, false};
  for (int32_t slot = 0; slot <= (CoupleFlag != 0 ? 1 : 0); ++slot)
    eligible[slot] = ReductionEligible(PersonSlots[slot], p);
  const int32_t claimant = provclaim::ChooseReductionClaimant(kForm, kSpouseLeftOverLine, eligible, a, aOther);
  const bool spouseClaims = claimant == oth;

  // 6. The reductions.
  int64_t r = 0, u = 0, rOther = 0, uOther = 0;
  if (eligible[cur]) {
    if (couple && eligible[oth]) CalcPeiLowIncomeReduction(oth, aOther, &rOther, &uOther, 0);
    CalcPeiLowIncomeReduction(cur, a, &r, &u, claimant == cur && (flags & kLines) != 0 ? flags : 0);
  }
  GetLineOverride(kForm, kSpouseLeftOverLine, &uOther);

  // 7-8. The tax after the reduction.
  const int64_t as = ApplyRate(a, share);
  int64_t used = 0, ar = 0;
  if (spouseClaims) {
    // Only what the spouse's tax could not absorb reaches this person: 900.00 in as and 150.00 in
    // uOther give 750.00. used stays zero, since this person's own reduction is not applied.
    ar = PositiveDiff(as, uOther);
  } else {
    used = r;
    ar = PositiveDiff(as, r);
  }
  int64_t rd = 0, rs = 0;
  if (multi) {
    rd = uOther > 0 ? uOther : r;
    rs = ApplyRate(rd, share);
    // Starts from a and not from as, because a already contains the share; only the reduction
    // still has to be multiplied by it.
    ar = PositiveDiff(a, rs);
  }

  // 9. The layout's reduction page.
  if ((flags & kLayout) != 0) {
    BeginPage("SD4", 0, 0);
    PutAmount(kSpouseLeftOverLine, uOther);
    if (eligible[cur]) {
      int64_t r2 = 0, u2 = 0;
      // In a layout run the earlier pass got flags 0, so the fields are written here, once SD4 is
      // the page; r2 and u2 repeat amounts already known and are dropped.
      CalcPeiLowIncomeReduction(cur, a, &r2, &u2, claimant == cur ? kLayout : 0);
    }
  }

  // 10-12. Foreign tax credit, political contribution credit, and the
  // minimum of a person with split income.
  const int64_t ft = resident ? CalcProvForeignTaxCredit(ar, 0) : 0;
  const int64_t qq = PositiveDiff(ar, ft);
  int64_t value = PositiveDiff(qq, p.PoliticalCredits[kProvince]);
  if (multi) GetLineOverride(kMultiJurisForm, kMultiJurisLine, &value);
  // Kept because ProvSplitIncomeMinimum may change value, and the printing call below has to start
  // from the same amount as this one.
  const int64_t beforeMinimum = value;
  ProvSplitIncomeMinimum(&value, kProvince, s, ft, value, 0);
  if (result) *result = value;

  // 13-14. Lines and pages.
  if (spouseClaims && (flags & kLines) != 0) PutAmountFlags(kSpouseLeftOverLine, uOther, kLineFlags);
  if ((flags & kCountLines) != 0) PutAmount(6338, Contributions(p));
  if ((flags & kPageFields) != 0) {
    if (multi)
      PutAmountAlways(51, rd);
    else
      PutAmountAlways(51, spouseClaims ? PositiveDiff(as, uOther) : as);
    if ((flags & kLayout) != 0) {
      PutShare(41, share);
      PutAmount2(42, 420, rs);
    }
    PutAmount(24, used);
    PutAmountAlways(67, ar);
    PutAmount(68, ft);
    PutAmount(25, qq);
    PutAmount(32, value);
    if (Contributions(p) != 0) {
      PutAmount(30, p.PoliticalCredits[kProvince]);
      if ((flags & kLayout) != 0) CalcProvPoliticalCredit(kLayout, kProvince);
    }
    if (p.sectionCounts[kSplitIncomeSection] != 0) {
      int64_t split = 0;
      ProvSplitIncomeTax(&split, kProvince, 1);
      int64_t shown = beforeMinimum;
      ProvSplitIncomeMinimum(&shown, kProvince, s, ft, beforeMinimum, 1);
    }
    // Uses the same ar as the calculation above, so that the page agrees with ft.
    if (resident) CalcProvForeignTaxCredit(ar, 1);
  }
}
