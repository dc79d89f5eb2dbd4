/*
 * Works out the Newfoundland and Labrador tax of the current person in one pass, then writes the
 * figures to the pages or lines the flags ask for. The tax runs down a chain of locals, each
 * taking one more credit off and stopping at zero: h after the foreign tax credit, n1 political,
 * n2 labour-sponsored, n3 equity, n4 the spouse's unused reduction, and last the person's own
 * reduction. The spouses are linked through PersonSlots: the claimant leaves a signed balance in
 * results, and the other's calculation takes its negative part. The claimant's balance therefore
 * has to be there before the spouse's figure is final.
 */
#include "provincial/provinces/newfoundland.h"

#include "calc/brackettax.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "provincial/provinces/claimant.h"
#include "provincial/provstate.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kProvince = kNewfoundland;
constexpr int32_t kForm = 61000;  // Newfoundland and Labrador form base
constexpr int32_t kMultiJurisForm = 17000;
constexpr int32_t kMultiJurisLine = 501;
constexpr int32_t kSpouseLeftOverLine = 6186;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kLayout = 0x400;
// The masks below are tested for any shared bit: 0x401 means print or layout, 0x00D leaves the
// layout bit out, and 0x409 is print, layout or e-file.
constexpr uint32_t kPageFields = 0x401;
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kCountLines = 0x40D;
constexpr uint32_t kReductionLines = 0x409;
constexpr uint32_t kLineFlags = 0x200;

constexpr uint8_t kCoupleWithSpouse = 2;
constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kInPrison = 1;
constexpr int32_t kAdultAge = 19;
constexpr int32_t kYoungestClaimant = 16;
constexpr int32_t kLabourCreditAge = 18;
constexpr int32_t kSplitIncomeSection = 155;
constexpr int kCarryBackYears = 3;

// Section 3 (related parties) and section 76 variables.
constexpr int32_t kRelatedPartySection = 3;
constexpr int kSlotRelatedParty = 2;
constexpr int32_t kPartySpouse = 1;
constexpr int kSlotEquityCreditCarried = 6;  // EquityCr-CF (amount)
constexpr uint16_t kVarCarryBack = 14270;

int64_t Contributions(const PersonRecord& p) { return p.results[kExtPoliticalByJurisdiction + kProvince]; }
bool Resident(const PersonRecord& p) { return Residence(p) == kProvince; }
void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

// A person of 19 or over passes on age alone; one of 16 to 18 passes only with family members or a
// spouse, so a single 17-year-old without family members is refused. The residency flags come from
// current, not p, so one set of flags decides for both slots within a call.
bool ReductionEligible(const PersonRecord& p, const PersonRecord& current) {
  const bool ageOk = p.age >= kAdultAge ||
                     (p.age >= kYoungestClaimant && (HasFamilyMembers != 0 || p.coupleCategory == kCoupleWithSpouse));
  return Resident(p) && (current.ResidencyFlags & kResidencyMask1d) == 0 && p.PrisonStatus != kInPrison && ageOk;
}

// Looks at the first section 3 entry of the slot. GetSection fills the shared SectionValues, so
// the section context is saved before it and restored after it, and the answer is copied into a
// local before the restore. The caller asks only when CoupleFlag is zero.
bool SpouseIsRelatedParty(int32_t slot) {
  if (slot == Slot() && AbsentUnderSavedContext(kRelatedPartySection)) return false;
  bool spouse = false;
  SavedSectionCtx* saved = SaveSectionCtx();
  if (GetSection(slot, kRelatedPartySection, kSectionFirst))
    spouse = SectionValues.integers[kSlotRelatedParty] == kPartySpouse;
  if (saved) RestoreSectionCtx(&saved);
  return spouse;
}

// The equity tax credit carried forward, and the credits of the three
// years before that the person asks to carry back to (the last entry of a
// year holds), from the section 76 entries of the province.
struct EquityEntries {
  int64_t carried = 0;
  int64_t carryBack[kCarryBackYears] = {0, 0, 0};  // one, two, three years back
};
EquityEntries ReadEquityEntries() {
  EquityEntries e;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != kProvince) return;
    e.carried += SectionValues.amounts[kSlotEquityCreditCarried];
    ForEachSectionItem(kVarCarryBack, [&](const FieldValue& f) {
      // With TaxYear 2010, an item for 2008 gives back = 2 and goes to carryBack[1]. The range
      // test drops the current year and anything over three years back, and keeps the index inside
      // the array.
      const int64_t back = static_cast<int64_t>(TaxYear) - f.companionInteger;
      if (back >= 1 && back <= kCarryBackYears) e.carryBack[back - 1] = f.amount;
    });
  });
  return e;
}

}  // namespace

// The figures are worked out afresh on each call, output calls included, because the writes at the
// end read the locals. Besides *result, the call stores several balances in the person's results.
void CalcNewfoundlandTax(int64_t* result, double share, uint32_t flags) {
  const int32_t cur = CurrentPerson == 1 ? 1 : 0;
  const int32_t oth = 1 - cur;
  PersonRecord& p = PersonSlots[cur];
  const PersonRecord& o = PersonSlots[oth];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool resident = Resident(p);
  const bool multi = p.MultiJurisFlag != 0;
  const bool print = (flags & kPrint) != 0;
  const bool layout = (flags & kLayout) != 0;
  const double factor = y.JurisdictionRates[kProvince].factor;

  // 1-2. Pages, bracket tax and the non-refundable credits.
  if (print) {
    BeginPage("P03", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if (layout) {
    BeginPage("SD1", 0, 0);
  }
  int64_t t = 0;
  CalcProvBracketTax(kProvince, r[kLine400], &t, flags);
  int64_t c = 0;
  CalcProvCredits(kProvince, &c, (flags & kLines) != 0 ? flags : 0);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kProvince, &c, 0);
  // The Put calls name no page, so they go to the page begun last. P33 therefore starts only after
  // the bracket tax and the credits have had their turn on P03.
  if (print) BeginPage("P33", 0, 0);

  // 3-5. Split income, the dividend, overseas and carry-over credits.
  int64_t s = 0;
  ProvSplitIncomeTax(&s, kProvince, 0);
  GetLineOverride(kForm, 6151, &s);
  const int64_t ts = s + t;
  int64_t d = resident ? ApplyRate(r[kLine120TaxableDividends], y.ProvDividendCreditRate[kProvince]) : 0;
  int64_t ov = resident ? ApplyRate(r[kLine426OverseasEmploymentTax], factor) : 0;
  int64_t m = ApplyRate(r[kLine427], factor);
  GetLineOverride(kForm, 6152, &d);
  GetLineOverride(kForm, 6153, &ov);
  GetLineOverride(kForm, 6154, &m);
  const int64_t ct = c + d + ov + m;
  const int64_t a = PositiveDiff(ts, ct);

  // 6-7. Additional tax for minimum tax purposes; the share of a person in
  // several jurisdictions.
  const int64_t x = p.status == kStatusChangeInYear ? 0 : r[kForm15000Line129];
  const int64_t amt = ApplyRate(x, factor);
  const int64_t b = a + amt;
  const int64_t f = ApplyRate(b, share);
  int64_t pensionAdoption = 0, p1 = 0, pp = 0, j = 0, g = f;
  if (resident) {
    double lowest = 0.0, second = 0.0, top = 0.0;
    GetBracketRates(kProvince, &lowest, &second, &top);
    pensionAdoption = r[kLine313AdoptionExpenses] + r[kLine314PensionIncome];
    p1 = ApplyRate(pensionAdoption, lowest);
    pp = p1 + ov + d;
    // f has already scaled the credits in ct by share, d and ov among them. A resident gets the
    // rest here: with share 0.6 and d of 100, f fell by 60 and j takes off the other 40. With
    // share 1, j is 0 and g equals f.
    j = ApplyRate(pp, 1.0 - share);
    g = PositiveDiff(f, j);
  }

  // 8. Surtax and foreign tax credit.
  const int64_t bs = multi ? g : f;
  int64_t u1 = 0, u2 = 0;
  const int64_t u = ProvincialSurtax(bs, kProvince, &u1, &u2);
  const int64_t v = u + bs;
  const int64_t ft = resident ? CalcProvForeignTaxCredit(bs, 0) : 0;
  const int64_t h = PositiveDiff(v, ft);

  // 9. Political contribution credit.
  const int64_t n1 = PositiveDiff(h, p.PoliticalCredits[kProvince]);
  r[kResNewfoundlandTaxAfterPoliticalContribution] = n1;

  // 10. Labour-sponsored credit, refused under 18 to a person who has
  // contributions.
  const bool contributed = r[kResNewfoundlandLabradorLabourSponsoredBase] > 0 || r[kResSecondNewfoundlandLabrador] > 0;
  // Each of the two bases is capped by itself before adding, so the total may reach twice the
  // maximum: credits of 150 and 30 under a cap of 100 would give 130.
  int64_t lv = MinAmount(2, ApplyRate(r[kResNewfoundlandLabradorLabourSponsoredBase], y.NlLabourCreditRate),
                         y.NlLabourCreditMax) +
               MinAmount(2, ApplyRate(r[kResSecondNewfoundlandLabrador], y.NlLabourCreditRate), y.NlLabourCreditMax);
  if (p.age < kLabourCreditAge) {
    lv = 0;
    if (contributed) p.WarningCounters[kWarnNotEligibleNewfoundlandLabradorSeniors] += 1;
  }
  GetLineOverride(kForm, 6176, &lv);
  const int64_t n2 = PositiveDiff(n1, lv);

  // 11. Equity tax credit: the year's credit is loaded once a round, so its
  // override applies to a copy.  What is used is bounded by the tax left
  // after the labour-sponsored credit, so nothing above it is lost.
  int64_t yearCredit = r[kResNewfoundlandLabradorEquityCredit];
  GetLineOverride(kForm, 6177, &yearCredit);
  // The credit of the year as claimed: the next-year record ages it with
  // the balances of earlier years.
  r[kResNewfoundlandEquityCreditCarry] = yearCredit;
  const EquityEntries entries = ReadEquityEntries();
  const int64_t eq = yearCredit + entries.carried;
  r[kResNewfoundlandEquityTaxCreditAvailable] = eq;
  // The yearly limit bounds what is used, but left is taken from the uncapped eq, so the excess
  // stays available. For example, eq 900, a limit of 750 and n2 of 500 give eu 500, left 400 and
  // n3 0.
  const int64_t eqCapped = MinAmount(2, eq, y.NlEquityCreditLimit);
  const int64_t eu = MinAmount(2, eqCapped, n2);
  const int64_t left = PositiveDiff(eq, eu);
  const int64_t n3 = PositiveDiff(n2, eu);

  // 12. Carry-back to the three years before.
  int64_t cb3 = MinAmount(2, entries.carryBack[2], left);
  GetLineOverride(kForm, 6180, &cb3);
  int64_t cb2 = MinAmount(2, entries.carryBack[1], PositiveDiff(left, cb3));
  GetLineOverride(kForm, 6179, &cb2);
  int64_t cb1 = MinAmount(2, entries.carryBack[0], PositiveDiff(PositiveDiff(left, cb3), cb2));
  GetLineOverride(kForm, 6178, &cb1);
  const int64_t carriedBack = cb1 + cb2 + cb3;
  r[kResNewfoundlandEquityCreditYearCarried] = carriedBack + eu;
  r[kResNewfoundlandEquityCreditLeftCarry] = PositiveDiff(left, carriedBack);

  // 13. The reduction the spouse left unused.
  int64_t tr = 0;
  if (CoupleFlag != 0 || p.coupleCategory == kCoupleWithSpouse) {
    // A claimant whose reduction exceeded the tax holds a negative balance in the other slot: -250
    // there gives tr = 250, a positive balance gives 0. Without a second slot the amount can come
    // only from the override.
    tr = CoupleFlag != 0 ? FloorAtZero(-o.results[kResClaimantTaxAfterLowIncome]) : 0;
    GetLineOverride(kForm, kSpouseLeftOverLine, &tr);
  } else {
    // With no spouse, an entered amount has no effect on the tax: it is read into probe just to
    // count the warning.
    int64_t probe = 0;
    if (GetLineOverride(kForm, kSpouseLeftOverLine, &probe)) p.WarningCounters[kWarnAmountUnusedLowIncomeReduction] += 1;
  }
  const int64_t n4 = PositiveDiff(n3, tr);

  // 14. The person's own low-income tax reduction.
  int64_t value = n4;
  int64_t basic = 0, spouse = 0, dependant = 0, tt = 0, y1 = 0, y2 = 0, th = 0, z = 0, q = 0, l = 0;
  bool claims = false;
  if (!(multi && !resident)) {
    bool eligible[2] = {false, false};
    for (int32_t slot = 0; slot <= (CoupleFlag != 0 ? 1 : 0); ++slot)
      eligible[slot] = ReductionEligible(PersonSlots[slot], p);
    // A spouse outside the return who takes the reduction: person 0 stands
    // aside.  The test is the current person's, whoever that is.
    if (p.coupleCategory == kCoupleWithSpouse &&
        provclaim::SpouseOutsideClaims(kForm, kSpouseLeftOverLine, r[kResProvLowIncomeClaimChoice]))
      eligible[0] = false;
    provclaim::ClaimantQuestion question;
    question.current = cur;
    question.couple = CoupleFlag != 0;
    question.eligible[0] = eligible[0];
    question.eligible[1] = eligible[1];
    question.choiceEntry = kResProvLowIncomeClaimChoice;
    claims = provclaim::ChooseClaimant(question) == cur;
    if (claims) {
      basic = y.NlLowIncomeBasic;
      GetLineOverride(kForm, 6187, &basic);
      spouse = CoupleFlag != 0 || SpouseIsRelatedParty(cur) ? y.NlLowIncomeSpouse : 0;
      GetLineOverride(kForm, 6188, &spouse);
      if (spouse != 0) r[kResCountProvClaimsRestingSpouse] += 1;
      dependant = r[kResEntry970] != 0 ? y.NlLowIncomeSpouse : 0;
      GetLineOverride(kForm, 6189, &dependant);
      tt = MinAmount(2, basic + spouse + dependant, y.NlLowIncomeMaximum);
      y1 = PositiveDiff(r[kResOwnSpouseTestIncome], r[kResCapGainsLimitedInclusion]);
      y2 = PositiveDiff(o.results[kResOwnSpouseTestIncome], o.results[kResCapGainsLimitedInclusion]);
      th = spouse > 0 || dependant > 0 ? y.NlLowIncomeFamilyThreshold : y.NlLowIncomeThreshold;
      z = PositiveDiff(y1 + y2, th);
      q = ApplyRate(z, y.NlLowIncomeRate);
      l = PositiveDiff(tt, q);
      // The signed difference must be stored before the floor, because its negative part is the
      // unused reduction the spouse takes at step 13. With tt 800, q 320 and n4 300, l is 480, the
      // entry holds -180 and value is 0.
      r[kResClaimantTaxAfterLowIncome] = n4 - l;
      value = FloorAtZero(r[kResClaimantTaxAfterLowIncome]);
    }
  }

  // 15. The user's figure for a person in several jurisdictions, and the
  // minimum of a person with split income.
  GetLineOverride(kMultiJurisForm, kMultiJurisLine, &value);
  // Kept because the next call changes value through its pointer, and the output of the minimum
  // further down has to start from the same figure.
  const int64_t beforeMinimum = value;
  ProvSplitIncomeMinimum(&value, kProvince, s, ft, value, 0);
  if (result) *result = value;

  // ---- Writes ----
  const bool pageFields = (flags & kPageFields) != 0 && ((print && !multi) || layout);
  if (pageFields) {
    PutAmount(13, t);
    PutAmount(15, ts);
    PutAmount(16, c);
    PutAmount(18, resident ? r[kLine120TaxableDividends] : 0);
    PutAmount(19, r[kLine426OverseasEmploymentTax]);
    PutAmount(20, r[kLine427]);
    PutAmount2(221, 21, ct);
    PutAmount(layout ? 17 : 1000, x);
    PutAmountAlways(22, a);
    PutAmountAlways(24, b);
    PutAmount(23, amt);
    if (multi) {
      PutShare(120, share);
      PutAmount(121, f);
    }
    if (print) {
      PutAmount(224, f);
      PutAmount(27, ft);
      PutAmountAlways(25, u);
      PutAmountAlways(26, v);
    }
    if (layout && resident) {
      PutAmount(2220, pensionAdoption);
      PutAmount(220, p1);
      PutAmount(230, d);
      PutAmount(240, ov);
      PutAmount(250, pp);
      PutShare(260, 1.0 - share);
      PutAmount2(2270, 270, j);
    }
    if (layout) PutAmount(280, g);
  }
  if ((!multi && (flags & kLines) != 0) || layout) {
    PutAmountFlags(6151, s, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, m, kLineFlags);
  }
  if ((!multi && (flags & kPrintOrOther) != 0) || layout) PutAmount(6153, ov);
  if (layout) {
    BeginPage("SD0", 0, 0);
    PutAmount2(28, 29, bs);
    PutAmountAlways(31, PositiveDiff(bs, y.JurisdictionRates[kProvince].surtaxThreshold1));
    PutAmount2(330, 33, u);
    PutAmount(34, v);
    PutAmount(35, ft);
    PutAmount(36, h);
  }
  if ((flags & kCountLines) != 0) {
    PutAmount(6175, Contributions(p));
    PutAmountFlags(6176, lv, kLineFlags);
  }
  if ((!multi && (flags & kLines) != 0) || layout) PutAmountFlags(kSpouseLeftOverLine, tr, kLineFlags);
  if (print) {
    PutAmountAlways(28, h);
    PutAmount(14, p.PoliticalCredits[kProvince]);
    PutAmountAlways(132, n4);
  } else if (layout) {
    PutAmountAlways(45, n4);
  }
  if ((flags & kReductionLines) != 0) {
    PutAmount(6187, basic);
    PutAmount(6188, spouse);
    PutAmount(6189, dependant);
    if ((flags & kPageFields) != 0) {
      if (print) {
        PutAmount2(133, 134, tt);
        PutAmount(135, y1);
        PutAmount(136, y2);
        PutAmount(137, y1 + y2);
        PutAmount(138, th);
        PutAmount(139, z);
        PutAmount2(140, 141, q);
        PutAmount2(142, 143, l);
      } else {
        PutAmount2(490, 49, tt);
        PutAmount(50, y1);
        PutAmount(51, y2);
        PutAmount(52, y1 + y2);
        PutAmount(53, th);
        PutAmount(54, z);
        PutAmount2(560, 56, q);
        PutAmount2(570, 57, l);
      }
    }
  }
  if ((flags & kPageFields) != 0) {
    PutAmount(61, eu);
    PutAmountAlways(131, n3);
    if (print) {
      PutAmount(144, value);
      PutAmountAlways(55, n1);
      PutAmountAlways(129, n2);
    } else {
      PutAmount2(380, 38, p.PoliticalCredits[kProvince]);
      PutAmountAlways(39, n1);
      PutAmountAlways(41, n2);
      PutAmount(42, eu);
      PutAmount(43, n3);
      PutAmountAlways(58, value);
      PutAmount(110, l);
      PutAmount(120, n3);
      PutAmount(130, PositiveDiff(l, n3));
    }
  }
  if ((flags & kReductionLines) != 0 && p.sectionCounts[kSplitIncomeSection] != 0) {
    // These repeat calls are made for their output under the e-file or print flag, e-file winning
    // when both are set. split and shown are dropped, so *result, set earlier, is not affected.
    const uint32_t splitFlags = (flags & kEfile) != 0 ? kEfile : kPrint;
    int64_t split = 0;
    ProvSplitIncomeTax(&split, kProvince, splitFlags);
    int64_t shown = beforeMinimum;
    ProvSplitIncomeMinimum(&shown, kProvince, s, ft, beforeMinimum, splitFlags);
  }
  if ((flags & kPageFields) != 0 && resident) CalcProvForeignTaxCredit(v, 1);

  // The equity tax credit page and lines.
  if ((flags & kReductionLines) != 0 && (yearCredit != 0 || entries.carried != 0)) {
    if ((flags & kPageFields) != 0) {
      BeginPage("SC3", 0, 0);
      p.NewfoundlandEquityFormCount += 1;
      PutAmount(2, entries.carried);
      PutAmount2(3, 7, eq);
      PutAmount(4, eqCapped);
      PutAmount(5, n2);  // the tax the credit may use
      PutAmount2(6, 8, eu);
      PutAmount(9, left);
      PutAmount2(113, 13, carriedBack);
      PutAmount(14, r[kResNewfoundlandEquityCreditLeftCarry]);
      PutDateOrToday(100);
    }
    PutAmountFlags(6177, yearCredit, kLineFlags);
    PutAmountFlags(6178, cb1, kLineFlags);
    PutAmountFlags(6179, cb2, kLineFlags);
    PutAmountFlags(6180, cb3, kLineFlags);
  }
}
