/*
 * Computes a person's Manitoba tax as one running chain: bracket tax, non-refundable credits,
 * family reduction, minimum tax, proration, then the later credits in turn, with each subtraction
 * floored at zero. A call with flags 0 must come first, since only it builds the family counts
 * that output calls read back from the results; output calls repeat the other arithmetic and write
 * fields by flag bit. The mining credit runs once for its amount and may run again at the end for
 * its page. Of a couple, one person is the family claimant and lists the children.
 */
#include "calc/brackettax.h"
#include "calc/rounds.h"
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
#include "provincial/provcreditlines.h"
#include "provincial/provcredits.h"
#include "provincial/provinces/manitoba.h"
#include "provincial/provstate.h"
#include "provincial/provtax.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 56000;  // Manitoba form base
constexpr int32_t kMultiJurisForm = 17000;
constexpr int32_t kMultiJurisLine = 506;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLayout = 0x400;
// These masks are tested with != 0, so one matching bit is enough. kPageFields is kPrint plus
// kLayout, and kCountLines is kLines plus kLayout.
constexpr uint32_t kPageFields = 0x401;
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kCountLines = 0x40D;
constexpr uint32_t kResultField = 0x405;
// Bit 0x008 belongs here although it opens no page: with flags 0x028 and a credit present,
// CalcMiningCreditProv7 is still reached at the end of the tax routine and writes its next-year
// history.
constexpr uint32_t kMiningPage = 0x409;
constexpr uint32_t kLineFlags = 0x200;

constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kSeniorAge = 65;
// Both age bounds include 18, so a member aged 18 passes the child test and the adult test alike.
constexpr int32_t kChildMaxAge = 18;
constexpr int32_t kAdultAge = 18;
constexpr int64_t kChoiceNone = -1;
constexpr int32_t kSplitIncomeSection = 155;
constexpr uint16_t kRelationList = 113;

constexpr uint16_t kGroupForm = 2000;
constexpr uint16_t kGroupChildren = 1000;

void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

// The family income the claimant test compares: net income less lines 256
// and 250.
int64_t ClaimantIncome(const PersonRecord& q) {
  const int64_t* r = q.results;
  return r[kLine236NetIncome] - r[kLine256AdditionalDeductions] - r[kLine250OtherPaymentsDeduction];
}

// The children listed on the form (print group 1000, always opened and
// closed).
void OutChildren(int64_t childCount) {
  BeginGroup(kGroupChildren);
  // The claimant test keeps a couple from listing the same children twice. childCount is only a
  // gate: the rows come from the tests in the loop, so their number need not equal it.
  if (childCount != 0 && IsManitobaFamilyClaimant() && HasFamilyMembers != 0 && MemberBlocks != nullptr) {
    for (int32_t i = 0; i < MemberCount; ++i) {
      const MemberBlock& m = MemberBlocks[i];
      if (m.ChildFlag == 0 && m.InfirmAdultFlag == 0) continue;
      if (i == EligibleDependantIndex || m.AgeYears > kChildMaxAge) continue;
      PutText(300, m.firstName);
      PutCodedValue(301, kRelationList, static_cast<uint16_t>(m.relationCode));
      PutText(302, m.birthDate);
      PutSinText(303, m.Sin);
    }
  }
  EndGroup(kGroupChildren);
}

}  // namespace

bool IsManitobaFamilyClaimant() {
  if (CoupleFlag == 0) return true;
  const int64_t own = ClaimantIncome(Cur());
  const int64_t theirs = ClaimantIncome(Other());
  return own > theirs || (own == theirs && Slot() == 0);
}

// Rebuilds six counts of the current person in one pass over the members. The first three look at
// members whose ProvIncomeFigure is zero; the "own" three are filled for the claimant whatever
// that figure is. The results are assigned, not added to, so a repeated call starts afresh and a
// person without members gets zeros.
void CountManitobaFamily() {
  int64_t* r = Cur().results;
  int64_t children = 0, infirm = 0, withAmount = 0, ownChildren = 0, ownInfirm = 0, ownWithAmount = 0;
  const bool claimant = IsManitobaFamilyClaimant();
  if (HasFamilyMembers != 0 && MemberBlocks != nullptr) {
    for (int32_t i = 0; i < MemberCount; ++i) {
      const MemberBlock& m = MemberBlocks[i];
      if (m.ChildFlag == 0 && m.InfirmAdultFlag == 0) continue;
      const bool infirmMember = m.FedInfirmityFlag != 0 && m.InfirmAmountExclusion == 0;
      const bool eligibleDependant = i == EligibleDependantIndex;
      if (m.ProvIncomeFigure == 0) {
        // Counted ahead of the claimant and eligible-dependant tests, so neither of them holds
        // back this count.
        if (m.DisabilityTransferAmount > 0) ++withAmount;
        if (!eligibleDependant) {
          // Leaving the loop pass here loses nothing further down, because the block after it is
          // for the claimant only.
          if (!claimant && r[kResProvCreditClaimChoice] == kChoiceNone) continue;
          if (infirmMember) {
            // An infirm member of 18 goes to infirm and one of 17 to children; a member of 19 who
            // is not infirm goes to neither.
            if (m.AgeYears >= kAdultAge) ++infirm;
            else ++children;
          } else if (m.AgeYears <= kChildMaxAge) {
            ++children;
          }
        }
      }
      // Stands outside the ProvIncomeFigure test: for the claimant, a child of 10 with a nonzero
      // figure adds 1 to ownChildren and nothing to children.
      if (claimant) {
        if (m.DisabilityTransferAmount > 0) ++ownWithAmount;
        if (!eligibleDependant && infirmMember && m.AgeYears >= kAdultAge) ++ownInfirm;
        if (m.AgeYears <= kChildMaxAge) ++ownChildren;
      }
    }
  }
  r[kProvForm56000Line6099ChildCount] = children;
  r[kProvForm56000Line6097ManitobaFamilyCount] = infirm;
  r[kProvForm56000Line6095ManitobaFamilyCount] = withAmount;
  r[kProvForm56000Line6076Count] = ownChildren;
  r[kProvForm56000Line6074ManitobaFamilyCount] = ownInfirm;
  r[kProvForm56000Line6072ManitobaFamilyCount] = ownWithAmount;
}

// Runs the whole Manitoba calculation for the person in Slot(). flags 0 means calculate; other
// values also write the fields their bits select. result may be null. share matters only when
// anyOther is nonzero. Intermediate results are stored in p.results on output calls too, so these
// must see the same inputs as the calculation call.
void CalcManitobaTax(int64_t* result, double share, uint8_t anyOther, uint32_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  const PersonRecord& o = PersonSlots[1 - slot];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool resident = Residence(p) == kManitoba;
  const bool calculation = flags == 0;

  // 1. Pages.
  if ((flags & kPrint) != 0) {
    BeginPage("P08", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if ((flags & kLayout) != 0) {
    BeginPage("SE0", 0, 0);
  }

  // 2. Bracket tax and the Manitoba non-refundable credits.
  int64_t t = 0;
  CalcProvBracketTax(kManitoba, r[kLine400], &t, flags);
  int64_t k = 0;
  CalcProvCredits(kManitoba, &k, flags);

  // 3. The family counts, completed in the calculation call only: an
  // output call must not raise them again.  Each count is a fresh count,
  // so its override applies once.
  if (calculation) {
    CountManitobaFamily();
    const int64_t c = r[kLine316Disability] > 0 && o.results[kResEntry201] == 0 ? 1 : 0;
    auto count = [&](int32_t line, int entry) {
      r[entry] = CountAfterOverride(kForm, line, static_cast<int32_t>(r[entry]));
    };
    // The person's own unit is added before count() runs, so the override of the line acts on the
    // full count. Adding it afterwards would raise a number the user had fixed.
    r[kProvForm56000Line6095ManitobaFamilyCount] += c;
    count(6095, kProvForm56000Line6095ManitobaFamilyCount);
    count(6097, kProvForm56000Line6097ManitobaFamilyCount);
    count(6099, kProvForm56000Line6099ChildCount);
    r[kProvForm56000Line6072ManitobaFamilyCount] += c;
    count(6072, kProvForm56000Line6072ManitobaFamilyCount);
    count(6074, kProvForm56000Line6074ManitobaFamilyCount);
    count(6076, kProvForm56000Line6076Count);
  }

  // 4-5. The credits of a non-resident; page P26.
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kManitoba, &k, 0);
  if ((flags & kPrint) != 0) {
    BeginPage("P26", 0, 0);
    BeginGroup(kGroupForm);
  }

  // 6. Tax on split income.
  int64_t sp = 0;
  ProvSplitIncomeTax(&sp, kManitoba, 0);
  GetLineOverride(kForm, 6151, &sp);
  const int64_t x = t + sp;

  // 7. Dividend, overseas employment and minimum tax carry-over credits.
  int64_t d = resident ? ApplyRate(r[kLine120TaxableDividends], y.ProvDividendCreditRate[kManitoba]) : 0;
  GetLineOverride(kForm, 6152, &d);
  int64_t ov = resident ? ApplyRate(r[kLine426OverseasEmploymentTax], y.ManitobaFederalShareRate) : 0;
  GetLineOverride(kForm, 6153, &ov);
  int64_t c = ApplyRate(r[kLine427], y.ManitobaCarryoverRate);
  GetLineOverride(kForm, 6154, &c);
  const int64_t n = k + d + ov + c;
  const int64_t yTax = PositiveDiff(x, n);

  // 8. Family tax reduction.
  int64_t basic = 0, spa = 0, dep = 0, age = 0, dis = 0, tr = 0, fa = 0, fb = 0, fc = 0, total = 0, one = 0;
  // Lowers the stored count, hence the calculation guard: an output call reads the same field and
  // would take off a second unit. A count of 3 becomes 2, and 0 stays 0.
  if (calculation && r[kResCountEligibleDependantsAged18] != 0)
    r[kProvForm56000Line6076Count] = PositiveDiff(r[kProvForm56000Line6076Count], 1);
  const int64_t countA = r[kProvForm56000Line6072ManitobaFamilyCount];
  const int64_t countB = r[kProvForm56000Line6074ManitobaFamilyCount];
  const int64_t countC = r[kProvForm56000Line6076Count];
  if ((p.ResidencyFlags & kResidencyMaskdd) == 0) {
    basic = y.ManitobaReductionBasic;
    // The spouse and dependant amounts exclude each other: the dependant is tried only when there
    // is no spouse amount.
    if (r[kResProvSpouseAmount] > 0)
      spa = y.ManitobaReductionSpouse;
    else if (CalcProvEligDependant(kManitoba, 0) > 0)
      dep = y.ManitobaReductionDependant;
    if (p.age >= kSeniorAge) age = y.ManitobaReductionAge;
    if (r[kResEntry679] != 0 && r[kResProvSpouseTransfer] > r[kResEntry1602]) dis = y.ManitobaReductionDisability;
    GetLineOverride(kForm, 6071, &dis);
    tr = r[kResProvSpouseTransfer] > 0 ? r[kResManitobaSpouseAgeReduction] : 0;
    GetLineOverride(kForm, 6070, &tr);
    fa = countA * y.ManitobaReductionDisability;
    fb = countB * y.ManitobaReductionPerInfirm;
    fc = countC * y.ManitobaReductionPerChild;
    total = tr + fc + fb + fa + dis + age + dep + spa + basic;
    one = ApplyRate(r[kLine236NetIncome], y.ManitobaReductionIncomeRate);
  }

  // 9. The reduction and the tax after it.
  const int64_t red = PositiveDiff(total, one);
  // The reduction can bring the tax to zero but not below. With total 900 and one 400, red is 500;
  // a yTax of 300 then gives 0, and the unused 200 is dropped.
  const int64_t z = PositiveDiff(yTax, red);

  // 10. Additional tax for minimum tax purposes.
  const int64_t amb =
      p.status == kStatusChangeInYear ? 0 : PositiveDiff(r[kForm15000Line108MinTax], r[kForm15000Line111MinTax]);
  const int64_t at = ApplyRate(amb, y.ManitobaFederalShareRate);
  // Added after the reduction, so the reduction cannot absorb it: with z at 0 and at at 50, v is
  // 50.
  const int64_t v = z + at;

  // 11. Proration of a person with income in several jurisdictions.
  int64_t vs = v, pe = 0, pr = 0, kw = 0, ks = 0;
  if (anyOther != 0) {
    // d and ov were already deducted in full from v, so applying the share leaves only that part
    // of their value. ks deducts the rest. With v 1000, share 0.6 and kw 200, vs is 600, ks is 80
    // and w is 520. Without other jurisdictions vs is v and ks is 0.
    vs = ApplyRate(v, share);
    if (resident) {
      pe = CalcProvPensionAmount(kManitoba, 0);
      pr = ApplyRate(pe, y.ManitobaLowestRate);
      kw = pr + ov + d;
      ks = ApplyRate(kw, 1.0 - share);
    }
  }
  const int64_t w = PositiveDiff(vs, ks);

  // 12. Political contribution credit.
  const int64_t political = p.PoliticalCredits[kManitoba];
  // The political credit is only read here, so PoliticalCredits must be filled before this routine
  // runs.
  const int64_t pAfter = PositiveDiff(w, political);

  // 13. Labour-sponsored and equity tax credits.  The credit routine has
  // applied the line's override already; a replacing one is applied again
  // so that an additive one counts once.  The equity credit is loaded once
  // a round: its override applies to a copy, and the copy is both the
  // amount deducted and the amount filed.
  int64_t l = CalcProvLsvcCredit(kManitoba, 0, 1);
  GetReplacingLineOverride(kForm, 6080, &l);
  int64_t eq = r[kResManitobaEquityTaxCredit];
  GetLineOverride(kForm, 6081, &eq);
  const int64_t q = PositiveDiff(pAfter, eq + l);

  // 14. Foreign tax credit.
  const int64_t ftc = resident ? CalcProvForeignTaxCredit(q, 0) : 0;
  const int64_t f = PositiveDiff(q, ftc);
  r[kResManitobaTaxAfterForeignTax] = f;

  // 15. Community enterprise investor credit.
  CalcProvInvestorCredit(0, kManitoba);
  int64_t ce = MinAmount(2, r[kResProvInvestorCreditUsed], y.ManitobaCommunityEnterpriseMax);
  GetLineOverride(kForm, 6085, &ce);
  const int64_t g = PositiveDiff(f, ce);
  // Must be stored before the mining credit is computed: CalcMiningCreditProv7 takes its tax limit
  // from this result, not from an argument.
  r[kResManitobaTaxAfterCommunityEnterprise] = g;

  // 16. Mineral exploration credit.
  int64_t mc = CalcMiningCreditProv7(0);
  GetLineOverride(kForm, 6083, &mc);

  // 17. The Manitoba tax, at least the tax on split income.
  int64_t value = PositiveDiff(g, mc);
  if (p.MultiJurisFlag != 0) GetLineOverride(kMultiJurisForm, kMultiJurisLine, &value);
  // Stands in when result is null, so that the split income minimum and field 73 can work through
  // out either way. value itself keeps the tax before the minimum, which the page pass in step 18
  // needs again.
  int64_t scratch = value;
  int64_t* out = result != nullptr ? result : &scratch;
  *out = value;
  ProvSplitIncomeMinimum(out, kManitoba, sp, ftc, value, 0);

  // ---- Writes ----
  const bool print = (flags & kPrint) != 0;
  // Print wins over layout when both bits are set, matching the choice of the first page above.
  const bool layoutOnly = (flags & kLayout) != 0 && !print;
  if ((flags & kPageFields) != 0) {
    PutAmount(30, t);
    PutAmount(33, sp);
    PutAmount(34, x);
    PutAmount(35, k);
    if (resident) {
      PutAmount(36, r[kLine120TaxableDividends]);
      PutAmount(37, r[kLine426OverseasEmploymentTax]);
    }
    PutAmount(38, r[kLine427]);
    PutAmount2(39, 239, d + ov + c + k);
    PutAmount(40, yTax);
  }
  // A person taxed in several jurisdictions gets these lines only under kLayout.
  if ((p.MultiJurisFlag == 0 && (flags & kLines) != 0) || (flags & kLayout) != 0) {
    PutAmountFlags(6151, sp, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, c, kLineFlags);
  }
  if ((p.MultiJurisFlag == 0 && (flags & kPrintOrOther) != 0) || (flags & kLayout) != 0) PutAmount(6153, ov);
  if (print) {
    PutAmount(22, yTax);
    PutAmount(42, spa);
    PutAmount(43, dep);
    PutAmount(44, age);
    PutAmount(47, fa);
    PutAmount(48, fb);
    PutAmount(49, fc);
    PutAmount(50, total);
    PutAmount(51, one);
    PutAmount(510, r[kLine236NetIncome]);
    PutAmount2(52, 252, red);
    PutAmountAlways(53, z);
  }
  if ((flags & kCountLines) != 0) {
    PutAmount(6070, tr);
    PutAmount(6071, dis);
    PutSmallNumber(6072, static_cast<int32_t>(countA));
    PutSmallNumber(6074, static_cast<int32_t>(countB));
    PutSmallNumber(6076, static_cast<int32_t>(countC));
  }
  if (layoutOnly) {
    // The layout form goes on to a second page here. The page has to be open before the fields
    // that follow, and it starts again from z, the tax after the reduction.
    BeginPage("SE1", 0, 0);
    PutAmount(22, z);
  }
  if ((flags & kPageFields) != 0) {
    PutAmount(2000, amb);
    PutAmount(54, at);
    PutAmount(55, v);
  }
  if (layoutOnly) {
    PutShare(137, share);
    PutAmount(138, vs);
    if (resident) {
      PutAmount(6152, pe);
      PutAmount(235, pr);
      PutAmount(236, d);
      PutAmount(237, ov);
      PutAmount(238, kw);
      PutShare(239, 1.0 - share);
      PutAmount2(401, 240, ks);
    }
    PutAmountAlways(241, w);
  }
  if ((flags & kCountLines) != 0) PutAmount(6140, ManitobaPoliticalContributions());
  if ((flags & kPageFields) != 0) {
    PutAmount(57, political);
    PutAmount(58, pAfter);
    PutAmount2(61, 261, eq + l);
    PutAmount(62, q);
    PutAmount(63, ftc);
    PutAmount(64, f);
    PutAmount(66, g);
  }
  if ((flags & kCountLines) != 0) {
    PutAmountFlags(6080, l, kLineFlags);
    PutAmountFlags(6081, eq, kLineFlags);
    PutAmountFlags(6083, mc, kLineFlags);
    PutAmountFlags(6085, ce, kLineFlags);
  }
  if ((flags & kResultField) != 0) PutAmount(73, *out);
  // Closes the group opened with page P26, before OutChildren opens a group of its own.
  if (print) EndGroup(kGroupForm);

  // 18. The children, the foreign tax credit and split income pages.
  if ((flags & kPageFields) != 0) {
    OutChildren(countC);
    if (resident) CalcProvForeignTaxCredit(q, 1);
    if (p.sectionCounts[kSplitIncomeSection] != 0) {
      ProvSplitIncomeTax(&sp, kManitoba, 1);
      // The page pass works on a copy, so *out, which the caller may hold, keeps the amount
      // already written to field 73.
      int64_t shown = *out;
      ProvSplitIncomeMinimum(&shown, kManitoba, sp, ftc, value, 1);
    }
  }

  // 19. The mining credit's page.
  if ((mc != 0 || r[kResManitobaMiningCreditLeftAfter] != 0 || r[kResManitobaMiningExplorationCreditYear] != 0) &&
      (flags & kMiningPage) != 0)
    CalcMiningCreditProv7(static_cast<int32_t>(flags));
}
