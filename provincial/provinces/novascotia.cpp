#include "provincial/provinces/novascotia.h"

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
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/lsvc.h"
#include "provincial/provforms.h"
#include "provincial/provinces/claimant.h"
#include "provincial/provinces/provclaimant.h"
#include "provincial/provstate.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kProvince = kNovaScotia;
constexpr int32_t kForm = 59000;  // Nova Scotia form base
constexpr int32_t kMultiJurisForm = 17000;
constexpr int32_t kMultiJurisLine = 503;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kPageFields = 0x401;
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kOtherOutputs = 0x00C;
constexpr uint32_t kLineFlags = 0x200;

constexpr uint16_t kGroupLayoutTax = 2000;
constexpr uint8_t kCoupleWithSpouse = 2;
constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kInPrison = 1;
constexpr uint32_t kIndianExempt = 1;
constexpr int32_t kChildMaxAge = 18;
constexpr int32_t kAdultAge = 19;
constexpr int32_t kYoungestClaimant = 16;
constexpr int32_t kHospMinimumAge = 18;
constexpr int32_t kSplitIncomeSection = 155;
constexpr int kCarryBackYears = 3;

// The pre-bankruptcy amount of the family income (information 13, line 13).
constexpr int32_t kPreBankruptInformation = 13;
constexpr int32_t kPreBankruptLine = 13;
constexpr int32_t kPreBankruptAdd = 1;

// Section 76 variables and slots.
constexpr int kSlotRecapture = 34;  // R&D-Cr-Recap (amount)
constexpr uint16_t kVarCarryBack = 14270;

// Marital status (identification value Status) of a married or common-law
// person.
constexpr int kIdValueMaritalStatus = 49;
constexpr uint32_t kStatusMarried = 2;
constexpr uint32_t kStatusCommonLaw = 7;

// The home ownership savings plan credit: the couple's contribution cap,
// and the rate falling from 25% by 1.5 points a step of family income.
constexpr int64_t kHospCoupleCap = 4'000'00;
constexpr double kHospTopRate = 0.25;
constexpr double kHospRateStep = 0.015;
// Amounts are in cents, so 29'001'00 is 29,001 dollars. base is the income from which steps are
// counted, step the income that costs one rate step, and last the highest income that still earns
// a rate.
struct HospScale {
  int64_t base, step, last;
};
constexpr HospScale kHospSingle = {29'001'00, 500'00, 37'000'00};
constexpr HospScale kHospCouple = {49'001'00, 1'000'00, 65'000'00};

bool Resident(const PersonRecord& p) { return Residence(p) == kProvince; }
void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

// Prison is not tested here: a person in prison can be the claimant and loses just the basic
// amount further down. Age works in two tiers, 19 and over without condition, 16 to 18 only with
// family members or a spouse.
bool ReductionEligible(const PersonRecord& p, const PersonRecord& current) {
  const bool ageOk = p.age >= kAdultAge ||
                     (p.age >= kYoungestClaimant && (HasFamilyMembers != 0 || p.coupleCategory == kCoupleWithSpouse));
  return Resident(p) && (current.ResidencyFlags & kResidencyMaskdd) == 0 && p.status == 0 && ageOk &&
         p.IdNumbers[kIdValueIndian] != kIndianExempt;
}

// Either of the two bankruptcy kinds shuts the person out, as does any nonzero status. The minimum
// age is not part of this test; the caller applies it after the claimant is chosen.
bool HospEligible(const PersonRecord& p) {
  const uint32_t bankruptcy = Bankruptcy(p);
  return Resident(p) && (p.ResidencyFlags & kResidencyMaskdd) == 0 && bankruptcy != kBankruptcyBefore &&
         bankruptcy != kBankruptcyThird && p.status == 0;
}

// The research and development credit recapture of the last section 76
// entry of the province.
int64_t Recapture() {
  int64_t r = 0;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction == kProvince) r = SectionValues.amounts[kSlotRecapture];
  });
  return r;
}

// The rate of the home ownership savings plan credit at family income.
double HospRate(int64_t income, bool couple) {
  const HospScale& s = couple ? kHospCouple : kHospSingle;
  if (income > s.last) return 0.0;
  // Only whole steps count, by integer division. A single person at 30,000 is 999 over the base,
  // one step of 500, so the rate is 0.235; a couple at 65,000 is 15,999 over, 15 steps, so 0.025.
  // Up to the base the rate stays 0.25. The cut to 0 above last keeps high incomes from giving a
  // negative rate.
  const int64_t steps = PositiveDiff(income, s.base) / s.step;
  return kHospTopRate - kHospRateStep * static_cast<double>(steps);
}

}  // namespace

void CalcNovaScotiaTax(int64_t* result, double share, uint32_t flags) {
  const int32_t cur = CurrentPerson == 1 ? 1 : 0;
  const int32_t oth = 1 - cur;
  PersonRecord& p = PersonSlots[cur];
  PersonRecord& o = PersonSlots[oth];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool resident = Resident(p);
  const bool multi = p.MultiJurisFlag != 0;
  const bool print = (flags & kPrint) != 0;
  // Unlike the raw 0x400 bit, layout is false when print is also set, so the page fields then take
  // the print form. The line output near the end tests the raw bit instead.
  const bool layout = (flags & kLayout) != 0 && !print;
  const double factor = y.JurisdictionRates[kProvince].factor;
  const uint32_t bankruptcy = Bankruptcy(p);

  // 1-4. Pages, bracket tax and the non-refundable credits.
  if (print) {
    BeginPage("P25", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if ((flags & kLayout) != 0) {
    BeginPage("SD5", 0, 0);
  }
  int64_t t = 0;
  CalcProvBracketTax(kProvince, r[kLine400], &t, flags);
  int64_t c = 0;
  CalcProvCredits(kProvince, &c, (flags & kLines) != 0 ? flags : 0);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kProvince, &c, 0);
  if (print) BeginPage("P27", 0, 0);

  // 5-7. Split income; the dividend, overseas and carry-over credits.
  int64_t s = 0;
  ProvSplitIncomeTax(&s, kProvince, 0);
  GetLineOverride(kForm, 6151, &s);
  int64_t d = 0, ov = 0, m = 0;
  // For a person in several jurisdictions these three credits stay zero and their overrides are
  // not read, so pp below then holds just the pension part.
  if (!multi) {
    d = ApplyRate(r[kLine120TaxableDividends], y.ProvDividendCreditRate[kProvince]);
    ov = ApplyRate(r[kLine426OverseasEmploymentTax], factor);
    m = ApplyRate(r[kLine427], factor);
    GetLineOverride(kForm, 6152, &d);
    GetLineOverride(kForm, 6153, &ov);
    GetLineOverride(kForm, 6154, &m);
  }
  const int64_t ct = c + d + ov + m;
  const int64_t a = PositiveDiff(t + s, ct);

  // 8-13. Additional tax for minimum tax purposes, the share, surtax and
  // foreign tax credit.
  const int64_t x = p.status == kStatusChangeInYear ? 0 : r[kForm15000Line129];
  const int64_t amt = ApplyRate(x, factor);
  const int64_t b = a + amt;
  const int64_t f = ApplyRate(b, share);
  int64_t g = f, pension = 0, pp = 0, j = 0;
  if (resident) {
    double lowest = 0.0, second = 0.0, top = 0.0;
    GetBracketRates(kProvince, &lowest, &second, &top);
    pension = ApplyRate(r[kLine314PensionIncome], lowest);
    pp = pension + ov + d;
    // Takes off the part of the resident's credits that share left out of f. The complement comes
    // from the stored income share, so the share argument has to match IncomeShares for the two
    // parts to make a whole: with 0.7 in both and pp of 200, j is 60.
    j = ApplyRate(pp, 1.0 - p.IncomeShares[kProvince]);
    g = PositiveDiff(f, j);
  }
  int64_t u1 = 0, u2 = 0;
  const int64_t u = ProvincialSurtax(f, kProvince, &u1, &u2);
  const int64_t ft = resident ? CalcProvForeignTaxCredit(f, 0) : 0;
  const int64_t h = PositiveDiff(u + g, ft);

  // 14-15. The research and development credit recapture.
  const int64_t recapture = Recapture();
  // Recapture joins after the foreign tax credit, so that credit cannot absorb it, but before the
  // low-income reduction, which can.
  const int64_t i = h + recapture;

  // 16. The low-income tax reduction.
  int64_t l = 0, basic = 0, spouse = 0, dependant = 0, k = 0, e = 0, y1 = 0, y2 = 0, family = 0, z = 0, q = 0;
  int32_t n = 0;
  if (resident) {
    bool eligible[2] = {false, false};
    for (int32_t slot = 0; slot <= (CoupleFlag != 0 ? 1 : 0); ++slot)
      eligible[slot] = ReductionEligible(PersonSlots[slot], p);
    provclaim::ClaimantQuestion question;
    const int64_t netIncomes[2] = {PersonSlots[0].results[kResNetIncomeFloored0],
                                   PersonSlots[1].results[kResNetIncomeFloored0]};
    question.current = cur;
    question.couple = CoupleFlag != 0;
    question.eligible[0] = eligible[0];
    question.eligible[1] = eligible[1];
    question.choiceEntry = kResProvLowIncomeClaimChoice;
    question.tieAmounts = netIncomes;
    const bool claims = provclaim::ChooseClaimant(question) == cur;

    if (claims && bankruptcy != kBankruptcyBefore && HasFamilyMembers != 0 && MemberBlocks != nullptr) {
      for (int32_t idx = 0; idx < MemberCount; ++idx) {
        const MemberBlock& mb = MemberBlocks[idx];
        // The eligible dependant is left out of the child count and has a separate amount below.
        // An infirm member counts only up to age 18, like a child.
        if (idx == EligibleDependantIndex) continue;
        if ((mb.ChildFlag != 0 || mb.InfirmAdultFlag != 0) && mb.AgeYears <= kChildMaxAge) ++n;
      }
    }
    if (claims && (p.ResidencyFlags & kResidencyMaskdd) == 0 && p.PrisonStatus != kInPrison &&
        bankruptcy != kBankruptcyBefore)
      basic = y.NsLowIncomeBasic;
    if (claims && bankruptcy != kBankruptcyBefore) {
      if (p.coupleCategory == kCoupleWithSpouse && o.PrisonStatus != kInPrison && o.status == 0)
        spouse = y.NsLowIncomeSpouse;
      else if (r[kLine305EligibleDependant] > 0)
        dependant = y.NsLowIncomeSpouse;
    }
    // Overrides are read for a person who does not claim as well, so e can be above zero there; l
    // still stays 0 because it is set only under claims.
    n = CountAfterOverride(kForm, 6099, n);
    GetLineOverride(kForm, 6195, &basic);
    GetLineOverride(kForm, 6197, &spouse);
    GetLineOverride(kForm, 6199, &dependant);
    k = n * y.NsLowIncomeChild;
    e = k + basic + spouse + dependant;
    if (claims) {
      y1 = PositiveDiff(r[kResNetIncomeFloored0], r[kResCapGainsLimitedInclusion]);
      PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptInformation, kPreBankruptLine, &y1, LastPass);
      // The spouse's income is the figure in the current person's own entry, while the capital
      // gains inclusion comes from the other slot. The override of y2 must precede family, which
      // drives the phase-out.
      y2 = PositiveDiff(r[kResSpouseIncomeAmount], o.results[kResCapGainsLimitedInclusion]);
      GetLineOverride(kForm, 6205, &y2);
      family = y1 + y2;
      z = PositiveDiff(family, y.NsLowIncomeThreshold);
      q = ApplyRate(z, y.NsLowIncomeRate);
      // With e 900, income 2,000 over the threshold and a rate of 5%, q is 100 and l is 800. In
      // the kBankruptcyThird case l is forced to 0, though e and q keep their values for the
      // output.
      l = bankruptcy == kBankruptcyThird ? 0 : PositiveDiff(e, q);
    }
  }

  // 17-19. The net tax.
  int64_t n0 = PositiveDiff(i, l);
  if (multi) GetLineOverride(kMultiJurisForm, kMultiJurisLine, &n0);
  // The minimum works on a copy, since n0 itself is written to the page and passed again to the
  // output call below.
  int64_t value = n0;
  ProvSplitIncomeMinimum(&value, kProvince, s, ft, n0, 0);
  if (result) *result = value;
  if (spouse != 0) r[kResCountProvClaimsRestingSpouse] += 1;

  // ---- Writes ----
  if ((flags & kPageFields) != 0) {
    PutAmount(13, t);
    PutAmount(14, s);
    PutAmount(15, t + s);
    PutAmount(16, c);
    if (resident) {
      PutAmount(18, r[kLine120TaxableDividends]);
      PutAmount(19, r[kLine426OverseasEmploymentTax]);
      PutAmount(20, r[kLine427]);
    }
    PutAmount2(21, 221, ct);
    PutAmountAlways(22, a);
    PutAmount(23, amt);
    PutAmount(24, b);
    if (layout) {
      PutShare(120, share);
      PutAmount(121, f);
      if (resident) {
        PutAmount(3220, r[kLine314PensionIncome]);
        PutAmount(322, pension);
        PutAmount(323, d);
        PutAmount(324, ov);
        PutAmount(325, pp);
        PutShare(326, 1.0 - p.IncomeShares[kProvince]);
        PutAmount2(3270, 327, j);
      }
      PutAmount(328, g);
      // The group stays open until EndGroup at the end of the page fields. Both calls depend on
      // layout, so their conditions have to change together.
      BeginGroup(kGroupLayoutTax);
      PutAmount(226, recapture);
      PutAmount(227, i);
      PutAmount(328, g);
    } else {
      PutAmount(1000, x);
      PutAmount(26, u + f);
      PutAmount(28, i);
      if (recapture != 0) {
        PutAmount(151, recapture);
        PutCode(251, "92");
      }
    }
    PutAmount(224, f);
    if (layout) {
      PutAmount(31, PositiveDiff(f, y.JurisdictionRates[kProvince].surtaxThreshold1));
      PutAmountAlways(225, u);
      PutAmount(334, u + g);
      PutAmount(125, h);
    }
    PutAmountAlways(25, u);
    PutAmount(27, ft);
    if (resident) {
      PutAmount(32, k);
      PutAmount(33, e);
      PutAmount(34, y1);
      PutAmount(36, family);
      if (layout) {
        PutAmount2Always(40, 240, q);
        PutAmount(241, family);
        PutAmount(42, i);
        PutAmount(43, l);
        PutAmount(248, z);
      } else {
        PutAmount(38, z);
        PutAmount2(40, 240, q);
        PutAmountAlways(241, l);
      }
      PutAmountAlways(41, l);
    }
    PutAmountAlways(428, n0);
    if (layout) EndGroup(kGroupLayoutTax);
  }
  if ((!multi && (flags & kLines) != 0) || (flags & kLayout) != 0) {
    PutAmountFlags(6151, s, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, m, kLineFlags);
  }
  if ((!multi && (flags & kPrintOrOther) != 0) || (flags & kLayout) != 0) PutAmount(6153, ov);
  // Pages get these lines whatever the amounts; the other outputs get them only when there is a
  // reduction.
  if ((flags & kPageFields) != 0 || ((flags & kOtherOutputs) != 0 && l != 0)) {
    PutAmount(6195, basic);
    PutAmount(6197, spouse);
    PutAmount(6199, dependant);
    PutSmallNumber(6099, n);
  }
  if ((flags & kPageFields) != 0) {
    PutAmount(6205, y2);
    if (p.sectionCounts[kSplitIncomeSection] != 0) {
      int64_t split = 0;
      ProvSplitIncomeTax(&split, kProvince, kPrint);
      int64_t shown = n0;
      ProvSplitIncomeMinimum(&shown, kProvince, s, ft, n0, kPrint);
    }
    if (resident) CalcProvForeignTaxCredit(f, 1);
  }
}

void CalcNovaScotiaCredits(uint32_t flags) {
  const int32_t cur = CurrentPerson == 1 ? 1 : 0;
  const int32_t oth = 1 - cur;
  PersonRecord& p = PersonSlots[cur];
  PersonRecord& o = PersonSlots[oth];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const int64_t line428 = r[kLine428ProvTerritorialTax];

  // 1-4. Labour-sponsored and political contribution credits, within the
  // Nova Scotia tax.  The contributions are loaded once a round: their
  // override applies to a copy.
  int64_t lv = CalcNsLsvcCredit(0);
  GetLineOverride(kForm, 6238, &lv);
  int64_t contributions = r[kExtPoliticalByJurisdiction + kProvince];
  GetLineOverride(kForm, 6210, &contributions);
  const int64_t nr = p.PoliticalCredits[kProvince] + lv;
  const int64_t nrl = MinAmount(2, nr, line428);
  if ((lv > 0 || contributions > 0) && nrl == 0) p.OptimizationCounters[kOptNovaScotiaPoliticalContributionLabour] = 1;

  // 5. Equity tax credit (the year's credit through a copy, as above).
  int64_t yearEquity = r[kResNovaScotiaEquityTaxCredit];
  GetLineOverride(kForm, 6220, &yearEquity);
  const int64_t eq = yearEquity + r[kResNovaScotiaEquityCreditCarried];
  const int64_t tl = PositiveDiff(line428, nrl);
  const int64_t ec = MinAmount(3, eq, tl, y.NsEquityCreditLimit);
  if (yearEquity > 0 && ec == 0) p.OptimizationCounters[kOptNovaScotiaEquityCreditNot] = 1;

  // 6. Who claims the home ownership savings plan credit.
  provclaim::ClaimantQuestion question;
  question.current = cur;
  question.couple = CoupleFlag != 0;
  question.eligible[0] = HospEligible(PersonSlots[0]);
  question.eligible[1] = CoupleFlag != 0 && HospEligible(PersonSlots[1]);
  question.choiceEntry = kResProvCreditClaimChoice;
  // Age is tested after the choice, so a chosen claimant under 18 gets nothing and the claim does
  // not pass to the spouse here.
  const bool claims = provclaim::ChooseClaimant(question) == cur && p.age >= kHospMinimumAge;

  // 7. The home ownership savings plan credit.
  int64_t familyIncome = 0, own1397 = 0, spouse1397 = 0, a1 = 0, a2 = 0, sum = 0, at = 0, cr = 0;
  double rate = 0.0;
  if (claims) {
    familyIncome = r[kResOwnSpouseTestIncome] + r[kResSpouseIncomeAmount];
    own1397 = r[kResHomeOwnershipSavingsPlanContribution1397];
    GetLineOverride(kForm, 6233, &own1397);
    const int64_t ownSum = r[kResHomeOwnershipSavingsPlanContribution] + own1397;
    a1 = MinAmount(2, ownSum, y.NsHospContributionCap);
    // The override comes after the personal cap and can exceed it; the couple's cap on sum still
    // holds.
    GetLineOverride(kForm, 6236, &a1);
    if (ownSum > y.NsHospContributionCap && flags == 0) p.WarningCounters[kWarnContributionsNovaScotiaHomeOwnership] += 1;
    const uint32_t marital = p.IdNumbers[kIdValueMaritalStatus];
    // The spouse's contributions count by the recorded marital status, not by CoupleFlag. The
    // override of a2 below is read in either case.
    if (marital == kStatusMarried || marital == kStatusCommonLaw) {
      spouse1397 = o.results[kResHomeOwnershipSavingsPlanContribution1397];
      GetLineOverride(kForm, 6234, &spouse1397);
      const int64_t spouseSum = o.results[kResHomeOwnershipSavingsPlanContribution] + spouse1397;
      a2 = MinAmount(2, spouseSum, y.NsHospContributionCap);
      if (spouseSum > y.NsHospContributionCap && flags == 0)
        o.WarningCounters[kWarnContributionsNovaScotiaHomeOwnership] += 1;
    }
    GetLineOverride(kForm, 6237, &a2);
    sum = a1 + a2;
    at = MinAmount(2, sum, kHospCoupleCap);
    rate = HospRate(familyIncome, CoupleFlag != 0);
    // A couple with family income of 52,000 is two full steps over 49,001, so the rate is 0.22,
    // and contributions of 3,500 give a credit of 770.
    cr = ApplyRate(at, rate);
    if (cr > 0) {
      SetClaimantMessage(o, kOptNovaScotiaHomeOwnershipSavings, p);
    }
  }

  // 8-9. T1 line 479; the equity credit left for next year.
  r[kResProvCreditForLine479] = cr + ec + nrl;
  if (flags == 0) {
    r[kResNovaScotiaEquityTaxCredit1196] = PositiveDiff(eq, ec);
    return;
  }

  // 10-11. The output call.
  const bool print = (flags & kPrint) != 0;
  if (print) {
    BeginPage("P05", r[kResProvCreditForLine479] == 0 ? 1 : 0, 0);
    p.ProvCreditFormCount += 1;
  }
  CalcNsLsvcCredit(flags);
  int64_t carryBack[kCarryBackYears] = {0, 0, 0};
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != kProvince) return;
    ForEachSectionItem(kVarCarryBack, [&](const FieldValue& fv) {
      const int64_t back = static_cast<int64_t>(TaxYear) - fv.companionInteger;
      if (back >= 1 && back <= kCarryBackYears) carryBack[back - 1] = fv.amount;
    });
  });
  GetLineOverride(kForm, 6225, &carryBack[0]);
  GetLineOverride(kForm, 6226, &carryBack[1]);
  GetLineOverride(kForm, 6227, &carryBack[2]);

  if (print) {
    PutAmount(60, nr);
    PutAmount(5, line428);
    PutAmount2(6, 206, nrl);
    PutAmount(4, p.PoliticalCredits[kProvince]);
    PutAmount(34, r[kResNovaScotiaEquityCreditCarried]);
    PutAmount(35, eq);
    PutAmount(36, sum);
    PutAmount(40, line428);
    PutAmount(41, nrl);
    PutAmount(42, tl);
    PutAmount(43, ec);
  }
  // These lines do not depend on print, so an e-file call writes them too.
  PutAmount(6210, contributions);
  PutAmountFlags(6220, yearEquity, kLineFlags);
  PutAmountFlags(6225, carryBack[0], kLineFlags);
  PutAmountFlags(6226, carryBack[1], kLineFlags);
  PutAmountFlags(6227, carryBack[2], kLineFlags);
  if (sum > 0 || cr > 0) {
    if (print) {
      PutAmount(14, r[kResOwnSpouseTestIncome]);
      PutAmount(6030, r[kResSpouseIncomeAmount]);
    }
    PutAmount(6233, own1397);
    PutAmount(6234, spouse1397);
    PutAmount(6236, a1);
    PutAmount(6237, a2);
    if (print) {
      PutAmount(17, familyIncome);
      PutAmount(30, r[kResHomeOwnershipSavingsPlanContribution]);
      PutAmount(32, o.results[kResHomeOwnershipSavingsPlanContribution]);
      // Applying the rate to 100'00 turns it into hundredths of a percent: 0.235 gives 2350,
      // written as 23.5.
      PutDecimal(22, static_cast<double>(ApplyRate(100'00, rate)) / 100.0);
      PutAmount2(23, 24, cr);
    }
  }
  if (print) PutAmountAlways(479, r[kResProvCreditForLine479]);
}
