#include "provincial/ontario/ontariotax.h"

#include "calc/brackettax.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/lsvc.h"
#include "provincial/provforms.h"
#include "provincial/provstate.h"
#include "provincial/provworksheet.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 57000;        // Ontario form base
constexpr int32_t kMultiJurisForm = 17000;
constexpr int32_t kMultiJurisLine = 505;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kPageFields = 0x401;
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kCountLines = 0x40D;
constexpr uint32_t kLineFlags = 0x200;

// A share below this is a proration.
constexpr double kWholeShare = 0.99999;

constexpr uint8_t kCoupleWithSpouse = 2;
constexpr uint32_t kStatusChangeBefore = 1;
constexpr uint32_t kStatusChangeInYear = 2;
constexpr uint32_t kIndianExempt = 1;
constexpr int32_t kChildMaxAge = 18;

// Variables of section 76.
constexpr uint16_t kVarLabSponsCont = 13609;
// Labour-sponsored codes: 1 and 2 the ordinary credit, 3 and 4 the
// additional one.
constexpr int32_t kLsvcCode1 = 1, kLsvcCode2 = 2, kLsvcCode3 = 3, kLsvcCode4 = 4;

constexpr int32_t kSplitIncomeSection = 155;

// The Ontario surtax of an Ontario tax, by the surtax row of Ontario.
struct Surtax {
  int64_t s1, s2;
};
Surtax OntarioSurtax(int64_t tax) {
  const JurisdictionRateRow& row = YearParams.JurisdictionRates[kOntario];
  return {ApplyRate(PositiveDiff(tax, row.surtaxThreshold1), row.surtaxRate1),
          ApplyRate(PositiveDiff(tax, row.surtaxThreshold2), row.surtaxRate2)};
}

// The tax reduction test of person q, with the other person o.
bool ReductionEligible(const PersonRecord& q, const PersonRecord& o) {
  return Residence(q) == kOntario && q.MinTaxMarker == 0 && o.MinTaxMarker == 0 &&
         (q.ResidencyFlags & kResidencyMaskdd) == 0 && q.IdNumbers[kIdValueIndian] != kIndianExempt &&
         q.status != kStatusChangeBefore;
}

void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

}  // namespace

void CalcOntarioTax(int64_t* result, double share, uint8_t anyOther, uint32_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  PersonRecord& o = PersonSlots[1 - slot];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool resident = Residence(p) == kOntario;
  const uint32_t bankruptcy = Bankruptcy(p);

  // 1. Pages.
  if ((flags & kPrint) != 0) {
    BeginPage("P14", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if ((flags & kLayout) != 0) {
    BeginPage("SD8", 0, 0);
  }

  // 2. Bracket tax on taxable income.
  int64_t t = 0;
  CalcProvBracketTax(kOntario, r[kLine400], &t, flags);

  // 3. The Ontario non-refundable credits, limited for a non-resident.
  int64_t k = 0;
  CalcProvCredits(kOntario, &k, (flags & kLines) != 0 ? flags : 0);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kOntario, &k, 0);
  if ((flags & kPageFields) != 0) {
    PutAmount(37, t);
    PutAmount(40, k);
    PutAmount(411, r[kLine120TaxableDividends]);
  }

  // 4-5. Page P28 and the lowest rate.
  if ((flags & kPrint) != 0) BeginPage("P28", 0, 0);
  double r1 = 0.0, r2 = 0.0, r3 = 0.0;
  GetBracketRates(kOntario, &r1, &r2, &r3);

  // 6. Tax on split income.
  int64_t sp = 0;
  if (resident) ProvSplitIncomeTax(&sp, kOntario, 0);
  GetLineOverride(kForm, 6151, &sp);
  const int64_t x = t + sp;

  // 7. Proration of a person with income in several jurisdictions.
  const bool prorate = share < kWholeShare || (share != 0.0 && anyOther != 0);
  int64_t p1 = 0, p2 = 0, q0 = 0, q1 = 0, q2 = 0, q3 = 0;
  if (prorate) {
    p1 = PositiveDiff(t, k);
    p2 = ApplyRate(p1, share);
    if (resident) {
      q0 = CalcProvPensionAmount(kOntario, 0) + r[kLine313AdoptionExpenses];
      q1 = ApplyRate(q0, r1);
      q2 = ApplyRate(q1, 1.0 - share);
      q3 = PositiveDiff(p2, q2);
    }
  }

  // 8. Dividend, overseas employment and minimum tax carry-over credits.
  int64_t d = resident ? ApplyRate(r[kLine120TaxableDividends], y.OntarioDividendCreditRate) : 0;
  int64_t ov = resident ? ApplyRate(r[kLine426OverseasEmploymentTax], y.OntarioOverseasCreditShare) : 0;
  int64_t c = r[kProvForm57000Line6154OntarioMinTax];
  GetLineOverride(kForm, 6152, &d);
  GetLineOverride(kForm, 6153, &ov);
  // The minimum tax carry-over already holds the user's amount of line 6154
  // (the carry-over worksheet applies it): only a replacing amount is taken
  // again, so an added amount counts once.
  GetReplacingLineOverride(kForm, 6154, &c);

  // 9. Tax after the credits.
  const int64_t n = k + d + ov + c;
  const int64_t yTax = PositiveDiff(x, n);

  // 10-11. Additional tax for minimum tax purposes, and the tax before
  // surtax.
  const int64_t a = p.status == kStatusChangeInYear ? 0 : r[kResFedMinTaxAmount];
  r[kResOntarioAdditionalTaxMinTax] = ApplyRate(a, y.OntarioMinTaxRate);
  int64_t b = r[kResOntarioAdditionalTaxMinTax] + yTax;

  // 12. The prorated tax before surtax.
  int64_t rr1 = 0, rr2 = 0, rr3 = 0, rr4 = 0;
  if (prorate) {
    rr1 = resident ? PositiveDiff(q3, d + ov) : p2;
    rr2 = PositiveDiff(rr1, c);
    rr3 = ApplyRate(a, y.OntarioMinTaxRate);
    rr4 = ApplyRate(rr3, share);
    b = rr2 + rr4 + sp;
  }

  // 13. Surtax.
  const Surtax s = OntarioSurtax(b);
  const int64_t surtax = s.s1 + s.s2;
  const int64_t g = b + surtax;

  // 14-15. Who may have the reduction, and who counts the dependants.
  const bool eCur = ReductionEligible(p, o);
  const bool eOther = p.coupleCategory == kCoupleWithSpouse && ReductionEligible(o, p);
  bool wCur = HasFamilyMembers != 0 && eCur;
  const bool wOther = HasFamilyMembers != 0 && eOther;
  if (wCur && wOther) {
    const int64_t own = r[kResNetIncomeFloored0];
    const int64_t theirs = o.results[kResNetIncomeFloored0];
    wCur = own > theirs || (own == theirs && slot == 0);
  }

  // 16. Children and disabled dependants.
  int32_t children = 0, disabled = 0;
  int64_t cc = 0, cd = 0;
  if (eCur) {
    if (wCur && HasFamilyMembers != 0 && MemberBlocks != nullptr) {
      for (int32_t i = 0; i < MemberCount; ++i) {
        const MemberBlock& m = MemberBlocks[i];
        const bool markA = m.ChildFlag != 0;
        const bool markB = m.InfirmAdultFlag != 0;
        if (!markA && !markB) continue;
        if (markA && m.AgeYears <= kChildMaxAge) ++children;
        if (m.DisabilityTransferAmount > 0) ++disabled;
      }
    }
    if (r[kResEntry679] > 0 && r[kResProvSpouseTransfer] > 0) ++disabled;
    children = CountAfterOverride(kForm, 6269, children);
    disabled = CountAfterOverride(kForm, 6097, disabled);
    cc = children * y.OntarioReductionPerChild;
    cd = disabled * y.OntarioReductionPerDisabled;
  }

  // 17-19. The tax reduction.
  const int64_t addedTax = r[kResOntarioAdditionalTaxMinTax];
  const int64_t u = (p.ResidencyFlags & kResidencyMaskdd) == 0 && bankruptcy != kBankruptcyBefore && addedTax <= 0
                        ? cc + cd + y.OntarioReductionBasic
                        : 0;
  const int64_t u2 = 2 * u;
  int64_t reduction = bankruptcy == kBankruptcyThird ? 0 : PositiveDiff(u2, g);
  if (anyOther != 0 && !(resident && addedTax <= 0)) reduction = 0;
  const int64_t h = PositiveDiff(g, reduction);

  // 20. Foreign tax credit, on the tax with the dividend and overseas
  // credits added back.
  const int64_t z = b + ov + d;
  const Surtax zs = OntarioSurtax(z);
  const int64_t z2 = z + zs.s1 + zs.s2;
  const int64_t rz = bankruptcy == kBankruptcyThird ? 0 : PositiveDiff(u2, z2);
  const int64_t f0 = PositiveDiff(z2, rz);
  const int64_t ftc = resident ? CalcProvForeignTaxCredit(f0, 0) : 0;
  const int64_t j = PositiveDiff(h, ftc);

  // 21. Labour-sponsored credits.  The credit routine has applied the
  // line's override already; a replacing one is applied again so that an
  // additive one counts once.
  int64_t l = CalcProvLsvcCredit(kOntario, 0, 1);
  GetReplacingLineOverride(kForm, 6275, &l);
  int64_t l12 = 0, l34 = 0;
  bool firstEntry = true;
  // A person without a credit section is left out: the credit routine just
  // above walked the same section of the same person (Ontario always has
  // its row) and had the field reader's answer for an absent section, and
  // nothing since has read a field or changed the selection, so a second
  // answer would clear and select again what is clear and selected.
  auto entry = [&](int32_t jurisdiction) {
    if (jurisdiction != kOntario) return;
    if (firstEntry) {
      firstEntry = false;
      p.WarningCounters[kWarnIndicatedSpouseNotCanadianResident] =
          SectionValues.integers[kSlotSeparateRes] == kSeparateResValue && p.SpouseNonResidentMark != 0 ? 1 : 0;
    }
    if (l == 0) return;
    ForEachSectionItem(kVarLabSponsCont, [&](const FieldValue& f) {
      if (f.companionChoice == kLsvcCode1 || f.companionChoice == kLsvcCode2) l12 += f.amount;
      if (f.companionChoice == kLsvcCode3 || f.companionChoice == kLsvcCode4) l34 += f.amount;
    });
  };
  if (p.sectionCounts[kCreditSection] != 0) ForEachCreditSection(entry);
  int64_t e5 = MinAmount(2, ApplyRate(l34, y.OntarioLsvcExtraRate), y.OntarioLsvcExtraCap);
  GetLineOverride(kForm, 6276, &e5);
  // The employee ownership credit of the year is loaded once a round: its
  // override applies to a copy.
  int64_t ownership = r[kResOntarioEmployeeOwnershipCredit];
  GetLineOverride(kForm, 6280, &ownership);
  // The credit of the year as claimed: the next-year record ages it with
  // the balances of earlier years.
  r[kResOntarioEmployeeCreditCarry] = ownership;

  // 22. Employee ownership credit.
  const int64_t available = r[kResOntarioEmployeeShareOwnershipCarry] + ownership;
  const int64_t v = MinAmount(2, available, PositiveDiff(j, e5 + l));
  r[kResOntarioEmployeeOwnershipCredit1028] = v;
  const int64_t total = v + e5 + l;
  const int64_t w2 = PositiveDiff(j, total);

  // 23. Health premium; the Ontario tax.
  const int64_t hp = CalcOntarioHealthPremium(0);
  int64_t value = w2 + hp;
  if (p.MultiJurisFlag != 0) GetLineOverride(kMultiJurisForm, kMultiJurisLine, &value);
  if (result) *result = value;

  // 24. The minimum for a person with split income.
  if (resident && result) ProvSplitIncomeMinimum(result, kOntario, sp, ftc, value, 0);

  // 25. The employee ownership credit left for next year.
  r[kResOntarioEmployeeOwnershipCreditLeft] = PositiveDiff(available, v);

  // ---- Writes ----
  const bool print = (flags & kPrint) != 0;
  const bool layoutOnly = (flags & kLayout) != 0 && !print;
  if (print) {
    PutAmount(39, x);
    PutAmount2(433, 44, n);
    PutAmountAlways(45, yTax);
    PutAmount(104, a);
    PutAmount(46, addedTax);
    PutAmount(47, addedTax + yTax);
    PutAmount(422, r[kLine426OverseasEmploymentTax]);
  }
  if (layoutOnly) {
    PutAmountAlways(11, p1);
    PutShare(12, share);
    PutAmount(13, p2);
    if (resident) {
      PutAmount(140, q0);
      PutAmount(14, q1);
      PutShare(15, share);
      PutAmount2(160, 16, q2);
      PutAmountAlways(17, q3);
      PutAmount(6152, d);
      PutAmount(6153, ov);
      PutAmount2(200, 20, d + ov);
      PutAmount(422, r[kLine426OverseasEmploymentTax]);
    }
    PutAmountAlways(21, rr1);
    PutAmount(6154, c);
    PutAmountAlways(23, rr2);
    PutAmount(240, a);
    PutAmount(24, rr3);
    PutShare(25, share);
    PutAmount2(260, 26, rr4);
    PutAmount(27, rr2 + rr4);
    PutAmount(6151, sp);
    PutAmount(29, b);
  }
  if (anyOther == 0 && (flags & kLines) != 0) {
    PutAmountFlags(6151, sp, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, c, kLineFlags);
  }
  if (anyOther == 0 && (flags & kPrintOrOther) != 0) PutAmount(6153, ov);
  const bool reductionLines = (print && addedTax <= 0) ||
                              ((flags & kLayout) != 0 && (anyOther == 0 || (resident && addedTax <= 0)));
  if (reductionLines) {
    PutAmount(55, cc);
    PutAmount(56, cd);
    PutAmount2(57, 588, u);
    PutAmount(58, u2);
    PutAmount(59, g);
    PutAmountAlways(599, reduction);
  }
  if ((flags & kCountLines) != 0) {
    PutSmallNumber(6269, children);
    PutSmallNumber(6097, disabled);
  }
  if ((flags & kPageFields) != 0) {
    if ((flags & kLayout) != 0) {
      PutAmount(29, b);
      PutAmount(471, b);
      PutAmountAlways(47, s.s1);
    }
    if (print) {
      PutAmount(488, b);
      PutAmountAlways(48, s.s1);
    }
    PutAmount(489, b);
    PutAmountAlways(49, s.s2);
    PutAmount2(499, 50, surtax);
    PutAmount(51, g);
    if ((flags & kLayout) != 0) {
      BeginPage("SD9", 0, 0);
      PutAmount(51, g);
    }
    PutAmount(52, ftc);
    PutAmount(53, j);

    PutAmountAlways(60, reduction);
    PutAmountAlways(61, h);
    PutAmount(633, l34);
    PutAmount(65, r[kResOntarioEmployeeShareOwnershipCarry]);
    PutAmount2(655, 66, v);
    PutAmount2(666, 67, total);
    PutAmount(622, l12);
    PutAmountAlways(68, w2);
  }
  if ((flags & kCountLines) != 0) {
    PutAmountFlags(6275, l, kLineFlags);
    PutAmountFlags(6276, e5, kLineFlags);
    PutAmountFlags(6280, ownership, kLineFlags);
  }
  if (print) {
    PutAmount(69, hp);
    PutAmountAlways(70, result ? *result : value);
  } else if (layoutOnly) {
    PutAmount(650, hp);
    PutAmountAlways(660, result ? *result : value);
  }

  // 26. The foreign tax credit and split income pages.
  if ((flags & kPageFields) != 0 && resident) {
    CalcProvForeignTaxCredit(f0, 1);
    if (p.sectionCounts[kSplitIncomeSection] != 0) {
      ProvSplitIncomeTax(&sp, kOntario, 1);
      if (result) ProvSplitIncomeMinimum(result, kOntario, sp, ftc, value, 1);
    }
  }
}
