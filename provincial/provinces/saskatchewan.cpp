#include "provincial/provinces/saskatchewan.h"

#include "calc/brackettax.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "investments/capgains.h"
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/lsvc.h"
#include "provincial/provforms.h"
#include "provincial/provstate.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kProvince = kSaskatchewan;
constexpr int32_t kForm = 55000;  // Saskatchewan form base
constexpr int32_t kMultiJurisForm = 17000;
constexpr int32_t kMultiJurisLine = 507;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kPageFields = 0x401;
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kCountLines = 0x40D;
constexpr uint32_t kLineFlags = 0x200;

constexpr uint16_t kGroupForm = 500;
constexpr uint16_t kGroupChildren = 1000;
constexpr uint16_t kGroupLayout = 1001;
constexpr uint16_t kRelationList = 113;
constexpr int32_t kChildMaxAge = 18;
constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kSplitIncomeSection = 155;

// The capital gains tax reduction: taxable income must exceed the floor;
// half the gains are taxable.
constexpr int64_t kGainsIncomeFloor = 30'000'00;
constexpr double kGainsInclusionRate = 0.5;

// Labour-sponsored credits of the tax slips (rate and cap), and the cap on
// the labour-sponsored credits together.
constexpr double kSlipLabourRate = 0.15;
constexpr int64_t kSlipLabourCap = 525'00;
constexpr int64_t kLabourTotalCap = 1'000'00;

// The minimum tax carry-over credit takes half the federal amount.
constexpr double kCarryOverRate = 0.5;

// The mineral exploration credit on the resource expenses of the slips.
constexpr double kMiningRate = 0.10;

// Client-data variables.
constexpr uint16_t kVarProvCredit = 14284;
constexpr uint16_t kVarMining = 14352;
constexpr uint16_t kVarMineExplCF = 14353;
constexpr uint16_t kVarMineExplCB = 14354;
constexpr uint16_t kVarProvResExp = 14397;
constexpr int kSlotRoyalRebate = 23;
constexpr int32_t kSlipSection = 92;

// Codes of the mineral exploration entries.
constexpr int32_t kMiningYearCode = 1;
constexpr int32_t kFirstCarryBackCode = 3;
constexpr int32_t kLastCarryBackCode = 5;
constexpr int32_t kForwardCodes = 4;  // carry-forward codes 1 to 3

bool Resident(const PersonRecord& p) { return Residence(p) == kProvince; }
double FederalShareRate() { return YearParams.JurisdictionRates[kProvince].factor; }
double LowestRate() {
  double lowest = 0.0, second = 0.0, top = 0.0;
  GetBracketRates(kProvince, &lowest, &second, &top);
  return lowest;
}
void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

// The royalty tax rebate of the Saskatchewan section 76 entries (the last
// entry that gives one); each non-zero one raises the e-file reason.
int64_t RoyaltyRebate(PersonRecord& p) {
  int64_t rebate = 0;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != kProvince || SectionValues.amountCounts[kSlotRoyalRebate] == 0) return;
    rebate = SectionValues.amounts[kSlotRoyalRebate];
    if (rebate != 0) p.EfileReasons[kEfileFederal][kReasonClaimingSaskatchewanRoyaltyRebate] += 1;
  });
  return rebate;
}

// What the mineral exploration credit reads of the client data.
struct MiningEntries {
  int64_t yearCredit = 0;                  // Mining of code 1 (the last one)
  int64_t carriedForward = 0;              // every Mine-expl-CF amount
  int64_t forward[kForwardCodes] = {};     // Mine-expl-CF of codes 1 to 3
  int64_t back[kLastCarryBackCode + 1] = {};  // Mine-expl-CB of codes 3 to 5 (the last one)
  int64_t slipExpenses = 0;                // Prov-Res-Exp of the province
};

MiningEntries ReadMiningEntries(bool resident) {
  MiningEntries e;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != kProvince) return;
    ForEachSectionItem(kVarMining, [&](const FieldValue& f) {
      if (f.companionChoice == kMiningYearCode) e.yearCredit = f.amount;
    });
    ForEachSectionItem(kVarMineExplCF, [&](const FieldValue& f) {
      e.carriedForward += f.amount;
      if (f.companionChoice >= 1 && f.companionChoice < kForwardCodes) e.forward[f.companionChoice] += f.amount;
    });
    ForEachSectionItem(kVarMineExplCB, [&](const FieldValue& f) {
      if (f.companionChoice >= kFirstCarryBackCode && f.companionChoice <= kLastCarryBackCode)
        e.back[f.companionChoice] = f.amount;
    });
  });
  if (resident && !AbsentUnderSavedContext(kSlipSection)) {
    const int32_t slot = Slot();
    SavedSectionCtx* saved = SaveSectionCtx();
    for (int32_t mode = kSectionFirst; GetSection(slot, kSlipSection, mode); mode = kSectionNext)
      ForEachSectionItem(kVarProvResExp, [&](const FieldValue& f) {
        if (f.companionChoice == kProvince) e.slipExpenses += f.amount;
      });
    if (saved) RestoreSectionCtx(&saved);
  }
  return e;
}

// The carry-back requests cut to what the credit leaves after the tax, in
// the order of codes 3, 4, 5.
void CapCarryBacks(int64_t rest, int64_t* back) {
  for (int32_t code = kFirstCarryBackCode; code <= kLastCarryBackCode; ++code) {
    back[code] = MinAmount(2, back[code], rest);
    rest = PositiveDiff(rest, back[code]);
  }
}

// The next-year history of the credit left after the tax and the
// carry-backs: the year's credit first, then the carry-forwards of codes
// 3, 2, 1.
void WriteMiningHistory(int64_t left, int64_t yearCredit, const int64_t* forward) {
  if (left == 0) return;
  const int64_t n4 = MinAmount(2, left, yearCredit);
  const int64_t n3 = MinAmount(2, PositiveDiff(left, n4), forward[3]);
  const int64_t n2 = MinAmount(2, PositiveDiff(left, n3 + n4), forward[2]);
  const int64_t n1 = MinAmount(2, PositiveDiff(left, n2 + n3 + n4), forward[1]);
  const int32_t slot = Slot();
  AddHistGroup(slot, kCreditSection);
  AddHistInt(slot, kVarProvCredit, kProvince);
  AddHistAmountInt(slot, kVarMineExplCF, n4, 0, 0, 4);
  AddHistAmountInt(slot, kVarMineExplCF, n3, 0, 0, 3);
  AddHistAmountInt(slot, kVarMineExplCF, n2, 0, 0, 2);
  AddHistAmountInt(slot, kVarMineExplCF, n1, 0, 0, 1);
  AddHistGroup(slot, -1);
}

// The children listed on the form: dependants aged 18 or less.
void OutChildren() {
  if (HasFamilyMembers == 0 || MemberBlocks == nullptr) return;
  BeginGroup(kGroupChildren);
  for (int32_t i = 0; i < MemberCount; ++i) {
    const MemberBlock& m = MemberBlocks[i];
    if (m.ChildFlag == 0 || m.AgeYears > kChildMaxAge) continue;
    PutText(300, m.firstName);
    PutCodedValue(301, kRelationList, static_cast<uint16_t>(m.relationCode));
    PutText(302, m.birthDate);
    PutSinText(303, m.Sin);
  }
  EndGroup(kGroupChildren);
}

}  // namespace

int64_t CalcSkCapitalGainsReduction(int64_t tax, uint32_t flags) {
  PersonRecord& p = Cur();
  const int64_t* r = p.results;

  // 1. Only a resident with eligible gains and taxable income above the
  // floor.
  const int64_t eg = SkCapGainSummaryAmount(kSkGainsEligible);
  if (!Resident(p) || eg <= 0 || r[kLine260TaxableIncome] <= kGainsIncomeFloor) return 0;

  // 2-3. The taxable gains that the lowest rate taxes.
  const int64_t adjustment = SkCapGainSummaryAmount(kSkGainsNetAdjustment);
  const int64_t ag = SkCapGainSummaryAmount(kSkGainsKind21);
  const int64_t ng = eg + adjustment;
  const int64_t hg = ApplyRate(ng, kGainsInclusionRate);
  const int64_t e = hg + ag;
  const int64_t fg = ag + r[kLine127TaxableCapitalGains];
  const int64_t g2 = PositiveDiff(fg, r[kLine253NetCapitalLosses]);
  const int64_t hm = MinAmount(2, e, g2);
  const int64_t i = PositiveDiff(hm, r[kLine254CapitalGainsDeduction]);

  // 4. The tax with those gains at the lowest rate.
  const int64_t j = PositiveDiff(r[kLine260TaxableIncome], i);
  const bool print = (flags & kPrint) != 0;
  if (print) {
    BeginPage("SB0", i <= 0 ? 1 : 0, 0);
    if (i > 0) p.SkCapGainsPageCount += 1;
    PutAmount(101, r[kLine260TaxableIncome]);
    PutAmount(2, eg);
    PutAmount(3, adjustment);
    PutAmount(4, ng);
    PutAmount(6, hg);
    PutAmount(7, ag);
    PutAmount(8, e);
    PutAmount(9, r[kLine127TaxableCapitalGains]);
    PutAmount(10, ag);
    PutAmount(11, fg);
    PutAmount(12, r[kLine253NetCapitalLosses]);
    PutAmount(13, g2);
    PutAmount(14, hm);
    PutAmount(15, r[kLine254CapitalGainsDeduction]);
    PutAmount2(160, 16, i);
  }
  int64_t k = 0;
  CalcProvBracketTax(kProvince, j, &k, print ? kPrint : 0);
  const int64_t lowestPart = ApplyRate(i, LowestRate());
  const int64_t l = lowestPart + k;
  const int64_t reduction = i <= 0 ? 0 : PositiveDiff(tax, l);
  if (print) {
    PutAmount(25, k);
    PutAmount(26, i);
    PutAmount2(280, 28, lowestPart);
    PutAmount(29, l);
    PutAmount(30, tax);
    PutAmount(31, l);
    PutAmount(32, reduction);
  }
  return reduction;
}

void CalcSaskatchewanTax(int64_t* result, double share, uint32_t flags) {
  PersonRecord& p = Cur();
  int64_t* r = p.results;
  const bool resident = Resident(p);
  const bool multi = p.MultiJurisFlag != 0;
  const bool print = (flags & kPrint) != 0;
  const bool layout = (flags & kLayout) != 0 && !print;
  const double factor = FederalShareRate();

  // 1-2. Pages, bracket tax and the non-refundable credits.
  if (print) {
    BeginPage("P09", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if ((flags & kLayout) != 0) {
    BeginPage("SE2", 0, 0);
  }
  int64_t t = 0;
  CalcProvBracketTax(kProvince, r[kLine400], &t, flags);
  int64_t c = 0;
  CalcProvCredits(kProvince, &c, (flags & kLines) != 0 ? flags : 0);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kProvince, &c, 0);
  if (print) BeginPage("P35", 0, 0);

  // 3-4. The capital gains tax reduction and the tax on split income.
  int64_t r0 = CalcSkCapitalGainsReduction(t, 0);
  GetLineOverride(kForm, 6355, &r0);
  int64_t s = 0;
  ProvSplitIncomeTax(&s, kProvince, 0);
  GetLineOverride(kForm, 6151, &s);
  const int64_t t1 = t - r0;
  const int64_t ts = t1 + s;

  // 5-6. Dividend, overseas employment and minimum tax carry-over credits.
  int64_t d = 0, o = 0, m = 0;
  if (resident) {
    d = ApplyRate(r[kLine120TaxableDividends], YearParams.ProvDividendCreditRate[kProvince]);
    o = ApplyRate(r[kLine426OverseasEmploymentTax], factor);
    m = ApplyRate(r[kLine427], kCarryOverRate);
    GetLineOverride(kForm, 6152, &d);
    GetLineOverride(kForm, 6153, &o);
    GetLineOverride(kForm, 6154, &m);
  }
  const int64_t ct = c + d + o + m;
  const int64_t a = PositiveDiff(ts, ct);

  // 7-10. Additional tax for minimum tax purposes, the share, the foreign
  // tax credit and the part of the credits a person taxed elsewhere keeps.
  const int64_t x = p.status == kStatusChangeInYear
                        ? 0
                        : PositiveDiff(r[kForm15000Line108MinTax], r[kForm15000Line111MinTax]);
  const int64_t amt = ApplyRate(x, factor);
  const int64_t b = a + amt;
  const int64_t f = ApplyRate(b, share);
  const int64_t ft = resident ? CalcProvForeignTaxCredit(f, 0) : 0;
  int64_t p1 = 0, pp = 0, j = 0, g = f;
  if (resident) {
    p1 = ApplyRate(r[kLine314PensionIncome], LowestRate());
    pp = p1 + o + d;
    j = ApplyRate(pp, 1.0 - share);
    g = PositiveDiff(f, j);
  }
  const int64_t h = PositiveDiff(multi ? g : f, ft);

  // 11. The royalty tax rebate (the tax may go below zero here).
  const int64_t rr = RoyaltyRebate(p);
  const int64_t k = h - rr;

  // 12. The political contribution credit.  The contributions are loaded
  // once a round: their override applies to a copy.
  int64_t contributions = r[kExtPoliticalByJurisdiction + kProvince];
  GetLineOverride(kForm, 6368, &contributions);
  const int64_t n1 = PositiveDiff(k, p.PoliticalCredits[kProvince]);

  // 13. The labour-sponsored credits.
  int64_t lv = 0, sl = 0, lt = 0;
  if (resident) {
    lv = CalcProvLsvcCredit(kProvince, 0, 1);
    sl = MinAmount(2, ApplyRate(r[kResLabourSponsoredSlipAmount1258] + r[kResLabourSponsoredSlipAmount], kSlipLabourRate),
                   kSlipLabourCap);
    lt = MinAmount(2, lv + sl, kLabourTotalCap);
    GetLineOverride(kForm, 6374, &lt);
  }
  const int64_t n2 = PositiveDiff(n1, lt);

  // 14. The graduate tax credit: the year's, else the one carried forward.
  int64_t gy = resident ? r[kResSaskatchewanGraduateCredit] : 0;
  GetLineOverride(kForm, 6376, &gy);
  const int64_t gr = gy != 0 ? gy : r[kResSaskatchewanPostSecondaryGraduateCredit];
  const int64_t tx = PositiveDiff(n2, gr);
  if (n2 < gr) r[kResSaskatchewanGraduateTaxCreditLeft] = PositiveDiff(gr, n2);

  // 15. The mineral exploration tax credit.
  MiningEntries me = ReadMiningEntries(resident);
  r[kResEntry788] = resident ? ApplyRate(me.slipExpenses, kMiningRate) : 0;
  int64_t cur = me.yearCredit + r[kResEntry788];
  int64_t av = cur + me.carriedForward;
  CapCarryBacks(PositiveDiff(av, tx), me.back);
  GetLineOverride(kForm, 6360, &cur);
  GetLineOverride(kForm, 6361, &me.back[5]);
  GetLineOverride(kForm, 6362, &me.back[4]);
  GetLineOverride(kForm, 6363, &me.back[3]);
  // The credit available follows the year's credit as the user gives it.
  av = cur + me.carriedForward;
  CapCarryBacks(PositiveDiff(av, tx), me.back);
  if (av > tx) {
    r[kResSaskatchewanTaxLeftExplorationCredit] = tx;
    r[kResSaskatchewanExplorationCreditAvailable] = av;
  }
  if (print && p.SkMiningHistoryDone == 0) {
    p.SkMiningHistoryDone = 1;
    WriteMiningHistory(PositiveDiff(av, me.back[3] + me.back[4] + me.back[5] + tx), cur, me.forward);
  }
  int64_t value = PositiveDiff(tx, av);
  if (multi) GetLineOverride(kMultiJurisForm, kMultiJurisLine, &value);
  const int64_t beforeMinimum = value;

  // 16. The minimum of a person with split income.
  ProvSplitIncomeMinimum(&value, kProvince, s, ft, beforeMinimum, 0);
  if (result) *result = value;

  // ---- Writes ----
  if ((flags & kPageFields) != 0) {
    if (print) BeginGroup(kGroupForm);
    PutAmount(13, t);
    PutAmount(15, t1);
    PutAmount(44, c);
    PutAmountAlways(43, ts);
    PutAmount(18, r[kLine120TaxableDividends]);
    if (resident) PutAmount(19, r[kLine426OverseasEmploymentTax]);
    PutAmount(20, r[kLine427]);
    PutAmount(22, a);
    PutAmount(51, b);
    PutAmount(50, amt);
    PutAmountAlways(27, ft);
    PutAmount2(21, 221, ct);
    if (layout) {
      if (resident) {
        PutAmount(2224, r[kLine314PensionIncome]);
        PutAmount(224, p1);
        PutAmount(225, d);
        PutAmount(226, o);
        PutAmount(227, pp);
        PutShare(228, 1.0 - share);
        PutAmount2(2229, 229, j);
      }
      PutAmount(230, g);
      PutAmount(26, h);
      PutShare(23, share);
      PutAmount(24, f);
      PutAmount(122, rr);
      PutAmountAlways(28, k);
      PutAmountFlags(6151, s, kLineFlags);
      PutAmountFlags(6152, d, kLineFlags);
      PutAmountFlags(6154, m, kLineFlags);
      PutAmountFlags(6355, r0, kLineFlags);
      PutAmount(6153, o);
      BeginPage("SE3", 0, 0);
      BeginGroup(kGroupLayout);
      PutAmountAlways(28, k);
      PutAmount(17, x);
    }
    if (print) {
      PutAmount(550, k);
      PutAmount(530, h);
      PutAmount(540, rr);
      PutAmount(2000, x);
    }
    PutAmount(52, p.PoliticalCredits[kProvince]);
    PutAmountAlways(53, n1);
    PutAmount(54, lv);
    PutAmount(55, sl);
    PutAmountAlways(57, n2);
    if (layout) PutAmount(57, n2);
    PutAmount(56, lt);
    PutAmount(59, r[kResSaskatchewanPostSecondaryGraduateCredit]);
    PutAmount2(60, 160, gr);
    PutAmountAlways(61, tx);
    PutAmount(63, me.carriedForward);
    PutAmount2(164, 64, av);
    PutAmountAlways(65, beforeMinimum);
    if (layout) {
      PutAmount(42, av);
      PutAmount(43, tx);
      PutAmount(39, PositiveDiff(tx, av));
      PutAmountAlways(44, PositiveDiff(av, tx));
      EndGroup(kGroupLayout);
    }
  }
  if (!multi && (flags & kLines) != 0) {
    PutAmountFlags(6151, s, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, m, kLineFlags);
    PutAmountFlags(6355, r0, kLineFlags);
  }
  if (!multi && (flags & kPrintOrOther) != 0) PutAmount(6153, o);
  if ((flags & kCountLines) != 0) {
    PutAmount(6368, contributions);
    PutAmountFlags(6374, lt, kLineFlags);
    PutAmount(6376, gy);
    PutAmountFlags(6360, cur, kLineFlags);
    PutAmountFlags(6361, me.back[5], kLineFlags);
    PutAmountFlags(6362, me.back[4], kLineFlags);
    PutAmountFlags(6363, me.back[3], kLineFlags);
  }
  if (print && (flags & kPageFields) != 0) EndGroup(kGroupForm);

  if ((flags & kPageFields) != 0) {
    if (r[kProvForm155000Line6370SaskatchewanChildCount] != 0) OutChildren();
    if (resident) CalcProvForeignTaxCredit(f, kPrint);
    if (p.sectionCounts[kSplitIncomeSection] != 0) {
      int64_t split = 0;
      ProvSplitIncomeTax(&split, kProvince, kPrint);
      int64_t shown = beforeMinimum;
      ProvSplitIncomeMinimum(&shown, kProvince, s, ft, beforeMinimum, kPrint);
    }
    CalcSkCapitalGainsReduction(t, kPrint);
  }
}
