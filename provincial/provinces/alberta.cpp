/*
 * Works out a flat-rate provincial tax for the current person and lowers it by credits, a foreign
 * tax credit, a political credit and a royalty rebate. CalcAlbertaTax drives the other two
 * calculations: it calls them with flags 0 to calculate and, when output is asked for, calls them
 * again to write. The rebate is limited by the tax left after the political credit, the savings
 * plan credit by the tax after the split-income minimum, so the order of the steps matters.
 * Amounts used and left are kept in the person's results.
 */
#include "provincial/provinces/alberta.h"

#include <cmath>
#include <vector>

#include "clientdata/dictionary.h"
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

constexpr int32_t kForm = 54000;  // Alberta form base
constexpr int32_t kRoyaltyForm = 19300;
constexpr int32_t kMultiJurisLine = 508;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kSummary = 0x004;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kLayoutFlags = kPrint | kLayout;
constexpr uint32_t kChannelFlags = kPrint | kSummary | kEfile;
constexpr uint32_t kOutputFlags = kChannelFlags | kLayout;
constexpr uint32_t kLineFlags = 0x200;

constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kSplitIncomeSection = 155;

// The slips of section 92 and the fields the royalty rebate reads.
constexpr int32_t kSlipSection = 92;
constexpr uint16_t kSlipKind = 12461;       // T-Slip
constexpr uint16_t kExchange = 13227;       // Exchange.t
constexpr uint16_t kNetIncome = 12488;      // Net-Income.t
constexpr uint16_t kJurisdictShare = 12489; // Jurisdict.t
constexpr int32_t kKindPartnership = 4, kKindUsPartnership = 13, kKindRoyalty = 15;
constexpr int32_t kRoyaltyIncomeCode = 20;
// The royalty rebate carried forward, in section 76.
constexpr uint16_t kRoyaltyCarried = 14272;  // RoyaltyRebCF

void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

// A rate from the client data: a value that is not finite or is below 0
// counts as 0.
double UsableValue(double v) { return std::isfinite(v) && v >= 0.0 ? v : 0.0; }

// The number of a variable in the loaded section instance, when given.
bool SectionNumber(uint16_t code, double* value) {
  // The slot is checked against both ends of the array before it serves as an index. On false
  // *value stays untouched, so a caller has to give it a starting value.
  const int32_t s = DictCache.GetSlot(code);
  if (s < 0 || s >= kSectionAreaNumbers || SectionValues.numberCounts[s] == 0) return false;
  *value = SectionValues.numbers[s];
  return true;
}

// A code without a usable slot reads as 0, which matches none of the slip kinds, so SlipRoyalties
// skips the slip.
int32_t SectionInteger(uint16_t code) {
  const int32_t s = DictCache.GetSlot(code);
  return s >= 0 && s < kSectionAreaIntegers ? SectionValues.integers[s] : 0;
}

// The royalty income of the person's slips: line 2 of form 19300 and the
// same royalties weighted by each slip's Alberta share.
struct Royalties {
  int64_t line2 = 0;
  int64_t weighted = 0;
};

// Each slip is converted first and weighted after. A partnership slip with 1,000 of royalties, an
// exchange value of 0.5 and an Alberta share of 0.4 adds 500 to line2 and 200 to weighted, from
// which AlbertaPercent makes 40.
Royalties SlipRoyalties(int32_t slot, const PersonRecord& p) {
  Royalties out;
  if (slot == Slot() && AbsentUnderSavedContext(kSlipSection)) return out;
  // The loop loads one slip after another as the current section, so the context is saved here and
  // put back after it. A return inside the loop would skip the restore.
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t mode = kSectionFirst; GetSection(slot, kSlipSection, mode); mode = kSectionNext) {
    const int32_t kind = SectionInteger(kSlipKind);
    if (kind != kKindPartnership && kind != kKindUsPartnership && kind != kKindRoyalty) continue;
    double fraction = 1.0;
    double given = 0.0;
    // An exchange value that is missing, 0 or unusable leaves the fraction at 1, so the slip
    // counts in full. For the US kind an unusable factor gives 0 instead, and the slip adds
    // nothing.
    if (kind == kKindPartnership && SectionNumber(kExchange, &given) && UsableValue(given) > 0.0)
      fraction = given;
    if (kind == kKindUsPartnership) fraction = UsableValue(p.UsConversionFactor);
    int64_t slipSum = 0;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kNetIncome, m) != 0;
         m = kFieldNext | kFieldInSection) {
      if (CurrentField.companionChoice != kRoyaltyIncomeCode) continue;
      // Each amount is floored before it is converted, so a negative entry cannot reduce the
      // slip's other royalties.
      slipSum += ApplyRate(FloorAtZero(CurrentField.amount), fraction);
    }
    // Without an Alberta entry the slip counts wholly as Alberta's; with several, the last one
    // read holds. The restart flag is needed because the loop before has already moved through the
    // fields.
    double share = 1.0;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kJurisdictShare, m) != 0;
         m = kFieldNext | kFieldInSection) {
      if (CurrentField.companionChoice == kAlberta) share = UsableValue(CurrentField.number);
    }
    out.line2 += slipSum;
    out.weighted += ApplyRate(slipSum, share);
  }
  if (saved) RestoreSectionCtx(&saved);
  return out;
}

// The Alberta part of the royalties, in whole percent, at most 100: 100
// without royalties.
int32_t AlbertaPercent(const Royalties& r) {
  if (r.line2 <= 0) return 100;
  const double pct = 100.0 * static_cast<double>(FloorAtZero(r.weighted)) / static_cast<double>(r.line2);
  // The cast drops the fraction: 200 of 300 gives 66, not 67. Single shares are not capped, so a
  // weighted sum above line2 is cut to 100 here.
  return pct >= 100.0 ? 100 : static_cast<int32_t>(pct);
}

}  // namespace

// Both results are rewritten on every call, whatever the flags. A repeated call for output must
// therefore get the same albertaTax, or the stored amounts change along with the page.
int64_t AlbertaRoyaltyCredit(int64_t albertaTax, uint32_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;

  // 1. The rebate carried forward from earlier years.
  int64_t carried = 0;
  ForEachCreditSection([&](int32_t) {
    ForEachSectionItem(kRoyaltyCarried, [&](const FieldValue& f) { carried += f.amount; });
  });

  // 2. Royalties of the slips.
  const Royalties roy = SlipRoyalties(slot, p);

  // 3. Lines 2 to 11.
  int64_t line[19] = {};
  line[2] = roy.line2;
  for (int n = 2; n <= 6; ++n) GetLineOverride(kRoyaltyForm, n, &line[n]);
  line[7] = line[2] + line[3] + line[4] + line[5] + line[6];
  GetLineOverride(kRoyaltyForm, 7, &line[7]);
  GetLineOverride(kRoyaltyForm, 8, &line[8]);
  line[9] = PositiveDiff(line[7], line[8]);
  GetLineOverride(kRoyaltyForm, 9, &line[9]);
  GetLineOverride(kRoyaltyForm, 10, &line[10]);
  line[11] = PositiveDiff(line[9], line[10]);
  GetLineOverride(kRoyaltyForm, 11, &line[11]);

  // 4. The Alberta percentage and the rebate.
  const int32_t percent = CountAfterOverride(kRoyaltyForm, 12, AlbertaPercent(roy));
  line[13] = ApplyRate(line[11], percent * 0.01);
  GetLineOverride(kRoyaltyForm, 13, &line[13]);
  line[14] = line[13] + carried;
  GetLineOverride(kRoyaltyForm, 14, &line[14]);
  line[16] = ApplyRate(line[14], y.RoyaltyRebateRate);
  GetLineOverride(kRoyaltyForm, 16, &line[16]);
  line[17] = albertaTax;
  GetLineOverride(kRoyaltyForm, 17, &line[17]);
  line[18] = MinAmount(2, line[17], line[16]);
  GetLineOverride(kRoyaltyForm, 18, &line[18]);

  // 5. What the rebate used and what is carried forward.
  const int64_t usedBase = DivideByRate(line[18], y.RoyaltyRebateRate);
  const int64_t remaining = PositiveDiff(line[14], usedBase);
  r[kResAlbertaRoyaltyRebate] = line[18];
  r[kResAlbertaRoyaltyRebateCarriedForward] = remaining;

  // 6. Page S31.
  bool any = carried != 0;
  for (int n = 2; n <= 6; ++n) any = any || line[n] != 0;
  if ((flags & kLayoutFlags) != 0 && any) {
    BeginPage("S31", 0, 0);
    p.AlbertaRoyaltyPageCount += 1;
    PutAmountAlways(1, carried);
    for (int n = 2; n <= 11; ++n) PutAmount(static_cast<uint16_t>(n), line[n]);
    PutSmallNumber(12, percent);
    PutAmount2(13, 113, line[13]);
    PutAmount(14, line[14]);
    PutAmount(16, line[16]);
    PutAmount(17, line[17]);
    PutAmount(18, line[18]);
    PutAmount(19, line[14]);
    PutAmount(20, line[18]);
    PutAmount2(22, 122, usedBase);
    PutAmount(23, remaining);
    PutDateOrToday(30);
  }
  // 7. The e-file line.
  if ((flags & kEfile) != 0) PutAmountAlways(5312, line[14]);
  return line[18];
}

// The available amount is read but not lowered, so a second call with the same tax gives the same
// credit. With 500 available and a tax of 300, 300 is used and 200 is left.
void AlbertaSavingsCredit(int64_t albertaTax, uint32_t flags) {
  PersonRecord& p = Cur();
  int64_t* r = p.results;
  const int64_t available = r[kResAlbertaCarryForward];
  const int64_t used = FloorAtZero(MinAmount(2, available, albertaTax));
  const int64_t left = PositiveDiff(available, used);
  const int side = ReturnJurisdiction == 1 ? kEfileQuebec : kEfileFederal;
  // Assigned on every call, so a pass in which nothing is used clears the mark of an earlier pass.
  p.EfileReasons[side][kReasonClaimingAlbertaRoyaltyRebateStock] = available > 0 && used > 0 ? 1 : 0;
  r[kResAlbertaSavingsCredit] = used;
  r[kResAlbertaSavingsCreditLeft] = left;
  if ((flags & kPrint) != 0 && (used != 0 || available != 0)) {
    BeginPage("S29", 0, 0);
    p.AlbertaSavingsPageCount += 1;
    PutAmount(1, available);
    PutAmount(2, albertaTax);
    PutAmount(5, used);
    PutAmount(6, left);
    PutDateOrToday(7);
  }
}

void CalcAlbertaTax(int64_t* result, double share, uint32_t flags) {
  PersonRecord& p = Cur();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool resident = Residence(p) == kAlberta;
  const bool multi = p.MultiJurisFlag != 0;
  const bool print = (flags & kPrint) != 0;
  const bool layoutOnly = (flags & kLayout) != 0 && !print;

  // 1. Page.
  if (print) {
    BeginPage("P10", 0, 0);
    RaiseProvTaxFormCount(p);
  } else if ((flags & kLayout) != 0) {
    BeginPage("SE6", 0, 0);
  }

  // 2-4. Tax on taxable income and on split income.
  const int64_t t = ApplyRate(r[kLine400], y.AlbertaTaxRate);
  int64_t splitTax = 0;
  if (resident) ProvSplitIncomeTax(&splitTax, kAlberta, 0);
  GetLineOverride(kForm, 6151, &splitTax);
  const int64_t x = t + splitTax;

  // 5-6. Credits.
  int64_t credits = 0;
  CalcProvCredits(kAlberta, &credits, (flags & kChannelFlags) != 0 ? flags : 0);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(kAlberta, &credits, 0);
  const int64_t yTax = PositiveDiff(x, credits);

  // 7-9. Dividend, overseas employment and minimum tax carry-over credits.
  int64_t d = 0, o = 0;
  // A non-resident keeps d and o at 0, and the overrides of 6152 and 6153 are skipped as well; c
  // and its override apply to both.
  if (resident) {
    d = ApplyRate(r[kLine120TaxableDividends], y.ProvDividendCreditRate[kAlberta]);
    GetLineOverride(kForm, 6152, &d);
    o = ApplyRate(r[kLine426OverseasEmploymentTax], y.AlbertaFederalShareRate);
    GetLineOverride(kForm, 6153, &o);
  }
  int64_t c = ApplyRate(r[kLine427], y.AlbertaFederalShareRate);
  GetLineOverride(kForm, 6154, &c);
  const int64_t w = PositiveDiff(yTax, c + o + d);

  // 10. Additional tax for minimum tax purposes.
  const int64_t amtBase =
      p.status == kStatusChangeInYear ? 0 : PositiveDiff(r[kForm15000Line108MinTax], r[kForm15000Line111MinTax]);
  r[kResAlbertaAdditionalTaxMinTax] = ApplyRate(amtBase, y.AlbertaFederalShareRate);
  const int64_t a = r[kResAlbertaAdditionalTaxMinTax];

  // 11. Lines 6003 and 6004.  The contributions are loaded once: the
  // override applies to a copy, so that an addition does not grow with each
  // call.  Nothing on this form reads the overridden contributions (the
  // credit comes with PoliticalCredits); field 6003 shows them as loaded.
  const int64_t contributions = r[kExtPoliticalByJurisdiction + kAlberta];
  int64_t line6003 = contributions;
  GetLineOverride(kForm, 6003, &line6003);
  int64_t line6004 = r[kResAlbertaPoliticalContribution];
  GetLineOverride(kForm, 6004, &line6004);

  // 12. The political credit of the multi-jurisdiction layout: the credit
  // itself, at most AlbertaCreditAddition.
  const int64_t political = resident ? p.PoliticalCredits[kAlberta] : 0;
  const int64_t pc = political > 0 ? MinAmount(2, political, y.AlbertaCreditAddition) : 0;

  // 13-14. Foreign tax credit, or the proration of a multi-jurisdiction
  // person.
  const int64_t v = a + w;
  int64_t ftc = 0, u = 0, rr = 0, k = 0, q = 0, s = 0, ls = 0, m = 0;
  if (!multi) {
    ftc = resident ? CalcProvForeignTaxCredit(d + o + v, 0) : 0;
    u = PositiveDiff(v, ftc);
  } else {
    // v already has the credits taken off and the split income tax added, so multiplying by share
    // shrinks both. For a resident, q takes off the rest of k, o and d so that they count in full,
    // and ls adds back the rest of the split income tax. With a share of 0.6, v of 1,000, k + o +
    // d of 100 and splitTax of 200, rr is 600, q is 40, s is 560, ls is 80 and m is 640.
    rr = ApplyRate(v, share);
    if (resident) {
      k = ApplyRate(r[kLine313AdoptionExpenses] + r[kLine314PensionIncome], y.AlbertaCreditRate);
      q = ApplyRate(k + o + d, 1.0 - share);
    }
    s = PositiveDiff(rr, q);
    ls = ApplyRate(splitTax, 1.0 - share);
    m = s + ls;
    ftc = resident ? CalcProvForeignTaxCredit(m, 0) : 0;
    u = PositiveDiff(m, ftc);
  }

  // 15-16. Political contribution credit.
  const int64_t n = multi ? pc : r[kResProvLabourSponsoredCreditJurisdiction] + political;
  // b is the ceiling for the royalty rebate and is passed again at the end for the page.
  const int64_t b = PositiveDiff(u, n);

  // 17-18. Royalty rebate; the Alberta tax.
  const int64_t e = AlbertaRoyaltyCredit(b, 0);
  int64_t value = PositiveDiff(b, e);
  if (multi) GetLineOverride(kFormMultiJurisdiction, kMultiJurisLine, &value);
  int64_t scratch = 0;
  // A caller may pass null; the later steps still need a place for the tax.
  if (!result) result = &scratch;
  *result = value;
  // Keeps the tax as it stood before ProvSplitIncomeMinimum, which gets the result pointer and can
  // change *result. The form's tax field shows g.
  const int64_t g = value;

  // 19-20. The split-income minimum and the stock savings plan credit.
  ProvSplitIncomeMinimum(result, kAlberta, splitTax, ftc, g, 0);
  // Comes after the split-income step because its ceiling is the *result left by that step.
  AlbertaSavingsCredit(*result, 0);

  // 21. Writes.
  if ((flags & kOutputFlags) == 0) return;
  const bool layout = (flags & kLayoutFlags) != 0;
  const bool channel = (flags & kChannelFlags) != 0;
  if (layout) {
    PutAmount(1, r[kLine400]);
    PutAmount(3, t);
    PutAmount(5, x);
    if ((flags & kLayout) != 0) PutAmount(6151, splitTax);
  }
  if (!multi && channel) PutAmountFlags(6151, splitTax, kLineFlags);
  if (print) {
    PutAmount(133, credits);
    PutAmountAlways(134, yTax);
    // Fields written from here on belong to P37, so whatever P10 needs must come before. That is
    // why 6151 is written above and again below.
    BeginPage("P37", 0, 0);
  }
  if ((!multi && channel) || (flags & kLayout) != 0) {
    PutAmountFlags(6151, splitTax, kLineFlags);
    PutAmountFlags(6152, d, kLineFlags);
    PutAmountFlags(6154, c, kLineFlags);
  }
  PutAmount(6003, contributions);
  PutAmount(6004, line6004);
  if ((flags & kEfile) != 0) PutAmountFlags(6006, e, kLineFlags);
  if (layout) {
    if (resident) {
      PutAmount(18, r[kLine120TaxableDividends]);
      PutAmount(19, r[kLine426OverseasEmploymentTax]);
    }
    PutAmount(20, r[kLine427]);
    PutAmount(40, ftc);
    PutAmount(6006, e);
  }
  if (layoutOnly) {
    if (resident && political != 0) {
      PutAmount(132, y.AlbertaCreditAddition);
      PutAmount2(133, 33, pc);
    }
    PutAmount(116, credits);
    PutAmount2(99, 9, c + o + d + credits);
    PutAmount(10, w);
    PutAmountAlways(12, a);
    PutAmount(130, v);
    PutShare(13, share);
    PutAmount(14, rr);
    PutAmount(170, amtBase);
    if (resident) {
      PutAmount(115, r[kLine313AdoptionExpenses] + r[kLine314PensionIncome]);
      PutAmount(15, k);
      PutAmount(16, d);
      PutAmount(17, o);
      PutAmount(118, k + d + o);
      PutShare(119, 1.0 - share);
      PutAmount2(1120, 120, q);
    }
    PutAmountAlways(21, s);
    PutAmount(22, splitTax);
    PutShare(23, 1.0 - share);
    PutAmount2(124, 24, ls);
    PutAmount(25, m);
    PutAmount(40, ftc);
    PutAmountAlways(27, u);
    PutAmount(29, political);
    PutAmountAlways(30, b);
    PutAmount(31, e);
    PutAmountAlways(32, g);
  }
  if (print) {
    PutAmount(34, yTax);
    PutAmount2(221, 38, c + o + d);
    PutAmountAlways(39, w);
    PutAmount(1240, amtBase);
    PutAmount(240, a);
    PutAmount(241, v);
    PutAmount(411, u);
    PutAmount(433, political);
    PutAmount(547, r[kResProvLabourSponsoredCreditJurisdiction]);
    PutAmount(44, b);
    PutAmountAlways(46, g);
    PutAmount2Always(548, 1548, n);
  }
  if ((!multi && (flags & (kPrint | kSummary)) != 0) || (flags & kLayout) != 0) PutAmount(6153, o);

  if (layout && p.sectionCounts[kSplitIncomeSection] != 0) {
    ProvSplitIncomeTax(&splitTax, kAlberta, kPrint);
    ProvSplitIncomeMinimum(result, kAlberta, splitTax, ftc, g, kPrint);
  }
  if (resident) {
    if (print)
      CalcProvForeignTaxCredit(d + o + v, 1);
    else if (layoutOnly)
      CalcProvForeignTaxCredit(m, 1);
  }
  // The summary bit alone does not get here. b is the amount the calculation used, so the repeated
  // call leaves the stored rebate as it was.
  if ((flags & (kPrint | kEfile | kLayout)) != 0) {
    AlbertaRoyaltyCredit(b, flags);
    AlbertaSavingsCredit(*result, kPrint);
  }
}
