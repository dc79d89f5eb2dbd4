#include "calc/brackettax.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/lsvc.h"
#include "provincial/provcredits.h"
#include "provincial/provinces/britishcolumbia.h"
#include "provincial/provstate.h"
#include "provincial/provtax.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 50000;  // British Columbia form base
constexpr int32_t kMultiJurisForm = 17000;
constexpr int32_t kMultiJurisLine = 509;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kPageFields = 0x401;
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kCountLines = 0x40D;
constexpr uint32_t kLineFlags = 0x200;

constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kSplitIncomeSection = 155;
constexpr uint16_t kVarRoyalRebate = 14403;
constexpr uint16_t kGroupLayout = 2000;

void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

}  // namespace

void CalcBritishColumbiaTax(int64_t* result, double share, uint32_t flags) {
  PersonRecord& p = Cur();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool resident = Residence(p) == kBritishColumbia;
  const bool multi = p.MultiJurisFlag != 0;

  // 1. Pages.
  if ((flags & kPrint) != 0) {
    BeginPage("P21", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if ((flags & kLayout) != 0) {
    BeginPage("SE7", 0, 0);
  }

  // 2. Bracket tax and the non-refundable credits.
  int64_t t = 0;
  CalcProvBracketTax(kBritishColumbia, r[kLine400], &t, flags);
  int64_t k = 0;
  CalcProvCredits(kBritishColumbia, &k, (flags & kLines) != 0 ? flags : 0);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kBritishColumbia, &k, 0);

  // 3. Page P23.
  if ((flags & kPrint) != 0) BeginPage("P23", 0, 0);

  // 4-5. Tax on split income; dividend tax credit.
  int64_t sp = 0;
  ProvSplitIncomeTax(&sp, kBritishColumbia, 0);
  GetLineOverride(kForm, 6151, &sp);
  const int64_t x = sp + t;
  int64_t d = resident ? ApplyRate(r[kLine120TaxableDividends], y.ProvDividendCreditRate[kBritishColumbia]) : 0;
  GetLineOverride(kForm, 6152, &d);

  // 6-7. The overseas employment credit in proportion of the British
  // Columbia tax to the basic federal tax.
  const int64_t b1 = PositiveDiff(t, d + k);
  const int64_t bf = PositiveDiff(r[kResFedBracketTax], r[kLine425DividendTaxCredit] + r[kLine350NonRefundableCredits]);
  const int64_t oShare =
      bf != 0 ? ApplyRate(r[kLine426OverseasEmploymentTax], static_cast<double>(b1) / static_cast<double>(bf)) : 0;
  int64_t o = resident ? oShare : 0;
  GetLineOverride(kForm, 6153, &o);

  // 8-9. Minimum tax carry-over; tax after the credits.
  int64_t c = ApplyRate(r[kLine427], y.BritishColumbiaMinTaxRate);
  GetLineOverride(kForm, 6154, &c);
  const int64_t yTax = PositiveDiff(x, c + o + d + k);

  // 10. Additional tax for minimum tax purposes.
  const int64_t amb =
      p.status == kStatusChangeInYear ? 0 : PositiveDiff(r[kForm15000Line108MinTax], r[kForm15000Line111MinTax]);
  const int64_t at = ApplyRate(amb, y.BritishColumbiaMinTaxRate);
  const int64_t v = at + yTax;

  // 11-13. The share of the tax, the foreign tax credit and the proration
  // of the credits of a resident.
  const int64_t vs = ApplyRate(v, share);
  const int64_t ftc = resident ? CalcProvForeignTaxCredit(vs, 0) : 0;
  int64_t pl = 0, kw = 0, ks = 0, vk = vs;
  if (resident) {
    pl = ApplyRate(r[kLine314PensionIncome], y.BritishColumbiaLowestRate);
    kw = pl + o + d;
    ks = ApplyRate(kw, 1.0 - share);
    vk = PositiveDiff(vs, ks);
  }
  const int64_t f = multi ? PositiveDiff(vk, ftc) : vs - ftc;

  // 14. Royalty rebate amounts: the first value of each British Columbia
  // entry, a rebate when positive, an addition to the tax when negative.
  int64_t rp = 0, rn = 0;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != kBritishColumbia) return;
    const int32_t slot = Slot();
    if (GetField(slot, kVarRoyalRebate, kFieldRestart | kFieldInSection) == 0) return;
    const int64_t amount = CurrentField.amount;
    if (amount > 0) rp = amount;
    if (amount < 0) rn = -amount;
    if (amount != 0) p.EfileReasons[kEfileFederal][kReasonClaimingBcRoyaltyDeemedIncome] += 1;
  });
  const int64_t f2 = f + rn;

  // 15-16. Tax reduction.
  int64_t amt = 0, ni = 0, over = 0, rr = 0, reduction = 0, rs = 0;
  const bool reduced = r[kLine236NetIncome] < y.BritishColumbiaReductionLimit;
  if (reduced) {
    amt = y.BritishColumbiaReductionAmount;
    ni = FloorAtZero(r[kLine236NetIncome]);
    over = PositiveDiff(ni, y.BritishColumbiaReductionThreshold);
    rr = ApplyRate(over, y.BritishColumbiaReductionRate);
    reduction = PositiveDiff(amt, rr);
    rs = ApplyRate(reduction, share);
  }
  const int64_t tr = multi ? PositiveDiff(f2, rs) : PositiveDiff(f2, reduction);

  // 17. Logging tax credit: half the federal logging credit, at most a
  // third of the logging tax; the logging tax left, in whole dollars.
  const int64_t loggingTax = r[kResBritishColumbiaLoggingTax] + r[kResBritishColumbiaLoggingTaxCarried];
  const int64_t lg = MinAmount(2, r[kResFedLoggingTaxCredit] / 2, DivideByRate(loggingTax, y.BritishColumbiaLoggingDivisor));
  r[kResLoggingTaxLeftNextYear] =
      RoundToDollars(PositiveDiff(loggingTax, ApplyRate(lg, y.BritishColumbiaLoggingDivisor)));
  const int64_t t2 = PositiveDiff(tr, lg);
  const int64_t t3 = PositiveDiff(t2, rp);

  // 18. Political contribution credit.
  const int64_t political = p.PoliticalCredits[kBritishColumbia];
  const int64_t pAfter = PositiveDiff(t3, political);

  // 19. Labour-sponsored and employee share ownership credits.  The
  // employee share credit is loaded once a round: its override applies to a
  // copy.  The labour-sponsored routine has applied its line's override
  // already; a replacing one is applied again so that an additive one
  // counts once.
  int64_t shares = r[kProvForm50000Line6045BritishColumbiaEmployee];
  GetLineOverride(kForm, 6045, &shares);
  int64_t l = CalcProvLsvcCredit(kBritishColumbia, 0, 1);
  GetReplacingLineOverride(kForm, 6047, &l);
  const int64_t cs = MinAmount(2, shares + l, y.BritishColumbiaShareCreditsCap);
  const int64_t p2 = PositiveDiff(pAfter, cs);
  r[kResBcTaxAfterPoliticalLabour] = p2;
  r[kResBcTaxAfterDividendNon] = b1;

  // 20-21. Mining exploration credit; the British Columbia tax, at least
  // the tax on split income.
  int64_t m = CalcMiningCreditProv10(0);
  GetLineOverride(kForm, 6881, &m);
  int64_t value = PositiveDiff(p2, m);
  if (multi) GetLineOverride(kMultiJurisForm, kMultiJurisLine, &value);
  const int64_t g = value;
  int64_t scratch = value;
  int64_t* out = result != nullptr ? result : &scratch;
  *out = value;
  ProvSplitIncomeMinimum(out, kBritishColumbia, sp, ftc, g, 0);

  // ---- Writes ----
  const bool print = (flags & kPrint) != 0;
  const bool layoutOnly = (flags & kLayout) != 0 && !print;
  if ((flags & kPageFields) != 0) {
    PutAmount(13, t);
    PutAmount(15, x);
    PutAmount(16, k);
    PutAmount(18, r[kLine120TaxableDividends]);
    PutAmount(20, r[kLine427]);
    PutAmount2(21, 221, c + o + d + k);
    PutAmountAlways(22, yTax);
    PutAmount(23, at);
    PutAmount(24, v);
    PutAmount(25, ftc);
    PutAmount(26, f);
    PutAmount(50, rn);
  }
  if (layoutOnly) {
    PutShare(220, share);
    PutAmount(2110, vs);
    if (resident) {
      PutAmount(3220, r[kLine314PensionIncome]);
      PutAmount(322, pl);
      PutAmount(323, d);
      PutAmount(324, o);
      PutAmount(325, kw);
      PutShare(326, 1.0 - share);
      PutAmount2(3270, 327, ks);
    }
    PutAmount(328, vk);
    PutAmount(255, f2);
    PutAmount(17, amb);
    BeginGroup(kGroupLayout);
    PutAmount(320, f2);
  }
  if (print) {
    PutAmount(51, f2);
    PutAmount(421, b1);
    PutAmount(422, bf);
    PutAmount(423, r[kLine426OverseasEmploymentTax]);
    PutAmount(4200, oShare);
    PutAmount(2000, amb);
  }
  if ((!multi && (flags & kLines) != 0) || (flags & kLayout) != 0) {
    PutAmountFlags(6151, sp, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, c, kLineFlags);
  }
  if ((!multi && (flags & kPrintOrOther) != 0) || (flags & kLayout) != 0) PutAmount(6153, o);
  if (print) {
    if (reduced) {
      PutAmount(1052, amt);
      PutAmount(1053, ni);
      PutAmount(1055, over);
      PutAmount2(1100, 1057, rr);
      PutAmount2(1110, 1058, reduction);
    }
    PutAmountAlways(1059, tr);
    PutAmount(41, lg);
    PutAmountAlways(42, t2);
    PutAmount(54, rp);
    PutAmountAlways(55, t3);
  } else if (layoutOnly) {
    if (reduced) {
      PutAmount(330, amt);
      PutAmount(340, ni);
      PutAmount(360, over);
      PutAmount2(380, 3800, rr);
      PutAmount(390, reduction);
      PutShare(400, share);
      PutAmount2(4100, 410, rs);
    }
    PutAmount(420, tr);
    PutAmount(430, lg);
    PutAmountAlways(440, t2);
    PutAmount(450, rp);
    PutAmountAlways(460, t3);
  }
  if ((flags & kCountLines) != 0) PutAmount(6040, r[kExtPoliticalByJurisdiction + kBritishColumbia]);
  if ((flags & kPageFields) != 0) {
    PutAmount(44, political);
    PutAmountAlways(45, pAfter);
    PutAmount2(48, 148, cs);
    PutAmountAlways(428, p2);
    PutAmountAlways(388, PositiveDiff(p2, m));
    PutAmountAlways(60, g);
    PutAmount(6881, m);
  }
  if ((flags & kCountLines) != 0) {
    PutAmountFlags(6045, shares, kLineFlags);
    PutAmountFlags(6047, l, kLineFlags);
  }

  // 22. The foreign tax credit, split income and mining credit pages.
  if ((flags & kPageFields) != 0) {
    if (resident) CalcProvForeignTaxCredit(vs, 1);
    if (p.sectionCounts[kSplitIncomeSection] != 0) {
      ProvSplitIncomeTax(&sp, kBritishColumbia, 1);
      int64_t shown = *out;
      ProvSplitIncomeMinimum(&shown, kBritishColumbia, sp, ftc, g, 1);
    }
    if (r[kResBritishColumbiaMiningExplorationCredit] != 0 || f != 0) CalcMiningCreditProv10(kPrint);
  }
}
