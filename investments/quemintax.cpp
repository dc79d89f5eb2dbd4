#include "investments/quemintax.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "investments/capamounts.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12state.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/slipshares39000.h"

namespace {

// The worksheet's form base for the user's line overrides.
constexpr int32_t kForm = 39000;

// Flags.
constexpr int32_t kPrint = 0x1;
constexpr int32_t kEfile = 0x8;

// Capital property records (section 25): the kind and Amount.cgs.
constexpr int32_t kSectionCapitalProperty = 25;
constexpr int kSlotKind = 5;       // Capital-Gain (integer)
constexpr int kSlotAmountCgs = 6;  // Amount.cgs (amount)
constexpr int32_t kKindMinTaxGain = 25;

// Bankruptcy value that takes the carry-over away, status-change kind that
// takes this year's balance away.
constexpr uint32_t kBankruptNoCarryOver = 3;
constexpr uint32_t kStatusChangeNoBalance = 2;
// Display flag that has the worksheet written when nothing is due.
constexpr int kDisplayWorksheet = 5;

// One half, of an amount the worksheet halves (line 158, line 241).
constexpr double kHalf = 0.5;
// Digits of the ratio segment, and the factor that puts r = 1 at "10000".
constexpr int32_t kRatioDigits = kQueMinTaxRatioDigitsSize - 1;
constexpr double kRatioDigitsFactor = 0.1;

// The carry-over balances: this year's first, then those the section loader
// leaves by age 1 to 6 (distance 0 to 5 from the year before); the balance
// of distance 6 (kResQueMinTaxExpiring) can only be used this year.
constexpr int kCarryYears = 6;
constexpr int kBalances[kCarryYears + 1] = {
    kResQueMinTaxYear0, kResQueMinTaxYear1, kResQueMinTaxYear2, kResQueMinTaxYear3,
    kResQueMinTaxYear4, kResQueMinTaxYear5, kResQueMinTaxYear6,
};

int64_t Line(int32_t line, int64_t amount) {
  GetLineOverride(kForm, line, &amount);
  return amount;
}

int64_t Min3(int64_t a, int64_t b, int64_t c) { return std::min(a, std::min(b, c)); }

// The lines and work amounts of one evaluation.
struct Worksheet {
  int64_t l1, l2, l8, l16, l18, l20, l21, l22, l24, l26, l27, l28, l30, l31, l32, beside30;
  int64_t l43, l47, n471, l48, l49, l50, l55, l57, l58, l59, l60, l61, l62;
  int64_t l84, l85, l104, l107, l108, s108, l112, l113, l116, l117, l118, d1;
  int64_t l122, s, l128, l129, l131, l135, l136, l137, l138, d2;
  int64_t l150, l151, l153, l154, l155, l159, l160, l161, l162;
  int64_t x, y, z, l167, l168, l171, l172;
  int64_t s1, k1, k2, k3, t, u, v, w, q, pp, rr, g, h, lm;
  int64_t bt, line252Less;
  double ratio;
  bool applies;
  // Balances before and after the cut, this year's first (index 0), and
  // the expiring one.
  int64_t before[kCarryYears + 1], after[kCarryYears + 1], expiring, nc;
};

// Line 85's source: the Amount.cgs of the first kind-25 disposition that
// has one; left alone when there is none.
void TakeMinTaxGain(int64_t* r) {
  const SectionCtxGuard keep;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  for (bool found = GetSection(person, kSectionCapitalProperty, kSectionFirst); found;
       found = GetSection(person, kSectionCapitalProperty, kSectionNext)) {
    if (SectionValues.integers[kSlotKind] != kKindMinTaxGain || SectionValues.amountCounts[kSlotAmountCgs] == 0)
      continue;
    r[kResQueMinTaxSrc85] = SectionValues.amounts[kSlotAmountCgs];
    return;
  }
}

void Compute(PersonRecord& p, int64_t* r, Worksheet& k) {
  const YearParameters& y = YearParams;
  const double queRate = p.capitalGainsInclusion[kPersonInclusionRateQuebec];

  // 1. Capital gains reported on the Quebec schedule: form 27000 line 98,
  // which already holds the user's amount for line 84 (the schedule applies
  // it); only a replacing one is applied again, so an addition counts once.
  k.l84 = r[kResQueMinTaxSrc84];
  GetReplacingLineOverride(kForm, 84, &k.l84);
  r[kResQueMinTaxSrc84] = k.l84;
  TakeMinTaxGain(r);
  k.l85 = Line(85, r[kResQueMinTaxSrc85]);
  k.l8 = Line(8, FloorAtZero(k.l85 + k.l84));
  k.l2 = Line(2, PositiveDiff(k.l8, FloorAtZero(k.l84)));

  // 2. Partnerships and tax shelters.
  k.l104 = Line(104, r[kResQueMinTaxSrc104]);
  // Line 107: the partnership slips fill its entry once, before the passes.
  // The line takes the user's amount at every evaluation; the entry keeps
  // only a replacing one, so that an addition is not made again by the
  // next evaluation.
  k.l107 = Line(107, r[kResQueMinTaxSrc107]);
  GetReplacingLineOverride(kForm, 107, &r[kResQueMinTaxSrc107]);
  k.l108 = Line(108, r[kResQueMinTaxSrc108]);
  k.s108 = k.l107 + k.l108;
  k.l112 = Line(112, r[kResQueMinTaxSrc112]);
  k.l113 = Line(113, r[kResQueMinTaxSrc113]);
  k.l116 = Line(116, r[kResQueMinTaxSrc116]);
  // The two further terms stay 0: the slips' allowances of CCA codes 3 and 4
  // are already in form 24000 line 90, which line 160 adds, and count once.
  k.l117 = Line(117, k.l116 + r[kResQueMinTaxSrc117A] + r[kResQueMinTaxSrc117B] + k.l113 + k.l112);
  k.l118 = Line(118, FloorAtZero(r[kResQueMinTaxSrc118]));
  k.d1 = PositiveDiff(k.l117, k.l118);

  // 3. Resource property.
  k.l122 = Line(122, r[kResQueMinTaxSrc122]);
  k.s = r[kResQueMinTaxSrc127A] + r[kResQueMinTaxSrc127B] + r[kQueLine241ResourceDeductions] + k.l122;
  k.l128 = Line(128, FloorAtZero(r[kResQueMinTaxSrc128]));
  k.l129 = Line(129, FloorAtZero(r[kResResourceLossQue]));
  k.l131 = Line(131, PositiveDiff(k.s, k.l128 + k.l129));

  // 4. Rental and film property.
  k.l135 = Line(135, r[kResQueMinTaxSrc135]);
  k.l136 = Line(136, r[kResQueMinTaxSrc136]);
  k.l137 = Line(137, k.l136 + k.l135);
  k.l138 = Line(138, FloorAtZero(r[kResQueMinTaxSrc138A]) + r[kResQueMinTaxSrc138B]);
  k.d2 = PositiveDiff(k.l137, k.l138);

  // 5. Losses of other years, each part within its ceiling; the remainder
  // passed on is that of the computed line 150.
  const int64_t m = std::min(r[kQueLine289], r[kResQueMinTaxCap289]);
  const int64_t l150 = std::min(m, r[kResQueMinTaxCap150]);
  const int64_t r1 = PositiveDiff(m, l150);
  k.l150 = Line(150, l150);
  k.l151 = Line(151, std::min(r1, r[kResQueMinTaxCap151]));
  const int64_t r2 = PositiveDiff(r1, k.l151);
  k.l153 = Line(153, std::min(r2, r[kResQueMinTaxCap153]));
  const int64_t r3 = PositiveDiff(r2, k.l153);
  k.l154 = Line(154, std::min(r3, r[kResQueMinTaxCap154]));
  k.l155 = Line(155, k.l150 + k.l151 + k.l153 + k.l154);

  // 6 to 8. Investment expenses and other amounts.
  k.l159 = Line(159, ApplyRate(r[kResQueMinTaxSrc158], kHalf) + r[kResQueMinTaxSrc156]);
  k.l160 = Line(160, k.l159 + k.l155 + r[kResQueForm24000Line90] + r[kResQueForm24000Line82] +
                         r[kResQueMinTaxSrc145] + r[kResQueMinTaxSrc144] + r[kQueForm24000Line44] +
                         r[kQueForm24000Line56]);
  const int64_t over = PositiveDiff(r[kQueForm24000Line12InvestIncome], r[kResQueMinTaxSrc161]);
  k.l161 = Line(161, over < r[kQueForm24000Line44] ? r[kQueForm24000Line44] - over : 0);
  const int64_t a = PositiveDiff(r[kResQueMinTaxSrc162A], r[kResQueMinTaxSrc162B]);
  const int64_t b = PositiveDiff(r[kQueForm24000Line66], r[kResQueMinTaxSrc162C]);
  int64_t l162 = 0;
  if (a + b < r[kResQueForm24000Line82] + r[kResQueMinTaxSrc145]) {
    l162 = FloorAtZero(PositiveDiff(r[kResQueMinTaxSrc145], r[kResQueMinTaxSrc162D]) + r[kResQueMinTaxSrc162C] -
                       r[kResQueMinTaxSrc162A] - r[kQueForm24000Line66] + r[kResQueMinTaxSrc162B] +
                       r[kResQueForm24000Line82]);
  }
  k.l162 = Line(162, l162);

  // 9. Dividends and capital losses.
  k.x = ApplyRate(r[kQueLine128TaxableDividends], y.DividendGrossUpShare);
  k.y = r[kQueLine290] + r[kQueLine234];
  k.l167 = Line(167, 0);
  k.l168 = Line(168, 0);
  k.z = k.l167 + k.l168;
  k.l171 = Line(171, ApplyRate(k.y - k.z, queRate));
  k.l172 = Line(172, k.l171 + k.x + k.l162 + k.l161);

  // 10. The limits of the amounts added back.
  k.s1 = r[kResQueMinTaxSrc180] + r[kResQueMinTaxSrc181];
  k.k1 = std::min(PositiveDiff(k.l117, r[kResQueMinTaxSrc117B]), k.d1);
  k.k2 = std::min(ApplyRate(r[kQueLine241ResourceDeductions], kHalf) + k.l122, k.l131);
  k.k3 = ApplyRate(r[kQueLine290] - k.z, y.CapGainsInclusionRate);
  k.t = k.k3 + k.k2 + k.k1 + k.l154 + k.s108 + k.l104;
  k.u = PositiveDiff(k.s1, k.t);
  k.v = r[kResQueMinTaxSrc207] + k.l2;
  k.w = ApplyRate(k.v, y.CapGainsInclusionRate);
  k.q = r[kResQueMinTaxSrc205] + k.w + k.l2;
  k.pp = PositiveDiff(k.q, k.x);
  k.rr = PositiveDiff(k.u, k.pp);
  k.g = r[kQueLine260] + r[kResQueMinTaxSrc221];
  k.h = PositiveDiff(k.pp, k.u);
  k.lm = Min3(k.u, k.h, r[kResQueMinTaxCap234]);

  // 11. Adjusted taxable income over the exemption.
  k.l1 = Line(1, r[kQueLine277LargeSupportPayment] - r[kQueLine298TotalDeductions] + r[kQueLine276Adjustments] +
                     r[kQueLine275NetIncome]);
  k.l16 = Line(16, 0);
  k.line252Less = r[kQueLine252] - k.lm;
  k.l18 = Line(18, k.l16 + k.line252Less + ApplyRate(k.l8, queRate) + k.l131 + k.l104 + k.l2 + k.l1 + k.l160 +
                       k.d2 + k.d1 + k.s108);
  k.l20 = Line(20, PositiveDiff(k.g, k.rr));
  k.l21 = Line(21, k.l172 + k.l20);
  k.l22 = Line(22, PositiveDiff(k.l18, k.l21));
  k.l24 = Line(24, PositiveDiff(k.l22, y.QueMinTaxExemption));

  // 12. The minimum tax, prorated.  A ratio whose denominator is 0 or
  // negative (no share of the income taxed in Quebec known) stays 1.
  const int64_t den = r[kResQueMinTaxRatioDen];
  const bool ratioGiven = den > 0;
  k.ratio = 1.0;
  k.l26 = k.l27 = k.l28 = k.l30 = k.l31 = k.l32 = k.beside30 = 0;
  if (k.l24 != 0) {
    k.l26 = Line(26, ApplyRate(k.l24, y.QueMinTaxRate));
    k.l27 = Line(27, r[kQueLine399CreditsAmount]);
    k.l28 = Line(28, PositiveDiff(k.l26, k.l27));
    if (ratioGiven) k.ratio = static_cast<double>(r[kResQueMinTaxRatioNum]) / static_cast<double>(den);
    k.l30 = Line(30, ApplyRate(k.l28, k.ratio));
    k.l31 = Line(31, r[kResQueMinTaxSrc31]);
    k.l32 = Line(32, PositiveDiff(k.l30, k.l31));
  }
  k.beside30 = p.MultiJurisFlag ? (ratioGiven ? ApplyRate(k.l30, k.ratio) : 0) : k.l30;

  // 13. The regular tax compared, and the room for the carry-over.
  if (r[kResQueMinTaxRegTaxA] > 0) {
    k.bt = r[kResQueMinTaxRegTaxA];
  } else if (r[kResQueMinTaxRegTaxB] > 0) {
    k.bt = r[kResQueMinTaxRegTaxB];
  } else {
    k.bt = PositiveDiff(FloorAtZero(r[kQueForm25000Line10]), r[kQueLine431]);
  }
  k.l43 = Line(43, r[kResQueMinTaxSrc43] != 0 ? r[kResQueMinTaxSrc43] : r[kQueLine401TaxTaxableIncome]);
  k.l47 = Line(47, r[kQueLine431] + r[kQueLine415DividendTaxCredit] + r[kQueForm25000Line411] +
                       r[kQueLine399CreditsAmount] + k.l28);
  k.n471 = PositiveDiff(k.l43, k.l47);
  k.l48 = Line(48, ApplyRate(k.n471, k.ratio));

  // 14. The carry-over applied.
  k.l49 = Line(49, r[kResQueMinTaxCarried]);
  k.l50 = Line(50, p.IdNumbers[kIdValueBankruptcy] == kBankruptNoCarryOver ? 0 : Min3(FloorAtZero(k.bt), k.l48, k.l49));

  // 15. This year's balance.
  k.applies = k.l30 != 0;
  p.QueMinTaxApplies = k.applies ? 1 : 0;
  // The Quebec capital gains marker, by which the output phase and the
  // Quebec cover send this worksheet out, is the same flag.
  p.QueCapGainsMarker = p.QueMinTaxApplies;
  k.l55 = k.l57 = k.l58 = 0;
  if (k.applies) {
    k.l55 = Line(55, r[kQueLine424Credit] + r[kQueLine422LabourSponsoredFund] + p.PoliticalCredits[1] + k.bt + k.l31);
    k.l57 = Line(57, PositiveDiff(k.l55, k.l50));
    k.l58 = Line(58, p.status == kStatusChangeNoBalance ? 0 : PositiveDiff(k.l32, k.l57));
  }

  // 16. The carry-over for later years.
  k.expiring = r[kResQueMinTaxExpiring];
  k.l59 = Line(59, PositiveDiff(k.l49, k.l50));
  k.l60 = Line(60, k.l59 + k.l58);
  k.l61 = Line(61, PositiveDiff(k.expiring, k.l50));
  k.l62 = Line(62, PositiveDiff(k.l60, k.l61));

  // The balances by year after the year: this year's and the loaded ones,
  // cut in turn to what is left of the carry-over (the oldest go first).
  // The cut is kept here; the results take it when the pages are written.
  k.nc = FloorAtZero(k.l58 + k.l49 - k.l50);
  k.before[0] = k.l58;
  for (int i = 1; i <= kCarryYears; ++i) k.before[i] = r[kBalances[i]];
  std::copy(k.before, k.before + kCarryYears + 1, k.after);
  int64_t left = k.nc;
  CapAmountsByTotal(&left, {&k.after[0], &k.after[1], &k.after[2], &k.after[3], &k.after[4], &k.after[5],
                            &k.after[6]});

  // Results.
  r[kResQueMinTaxLine60] = k.l60;
  r[kResQueMinTaxCopy] = r[kResQueMinTaxSrcCopy];
  r[kResQueMinTaxExcess] = k.l32 > k.bt ? k.l32 : 0;
  r[kResQueMinTaxExcessPaid] = p.status != 0 ? 0 : r[kResQueMinTaxExcess];
  r[kResQueMinTaxLine30] = k.l30;
  r[kResQueMinTaxLine50] = k.l50;
  r[kResQueMinTaxLine62] = k.l62;
  r[kResQueMinTaxYear0] = k.l58;
}

// The balances for later years, cut to the carry-over left.
void StoreCutBalances(int64_t* r, const Worksheet& k) {
  for (int i = 0; i <= kCarryYears; ++i) r[kBalances[i]] = k.after[i];
}

void PageA26(PersonRecord& p, const Worksheet& k, uint8_t mark) {
  BeginPage("A26", 0, mark);
  p.QueMinTaxPageCount += 1;
  p.SituationFlags[kCountPageA26] += 1;
  PutText(1000, p.IdTexts[kIdTextLastName]);
  PutText(1001, p.IdTexts[kIdTextFirstName]);
  PutText(1002, p.IdTexts[kIdTextSin]);
  PutAmount(1, k.l1);
  PutAmount(2, k.l2);
  PutAmount(3, k.l104);
  PutAmount(4, k.s108);
  PutAmount(5, k.d1);
  PutAmount(6, k.l131);
  PutAmount(7, k.d2);
  if (k.l8 != 0) {
    PutAmount(8, k.l8);
    PutAmount2(10, 210, ApplyRate(k.l8, p.capitalGainsInclusion[kPersonInclusionRateQuebec]));
  }
  PutAmount(13, k.line252Less);
  PutAmount(16, k.l16);
  PutAmount(17, k.l160);
  PutAmount(19, k.l172);
  PutAmount(18, k.l18);
  PutAmount(22, k.l22);
  PutAmount(20, k.l20);
  PutAmount2(221, 21, k.l21);
  PutAmount(24, k.l24);
  PutAmount2(26, 262, k.l26);
  PutAmount(27, k.l27);
  PutAmount(28, k.l28);
  PutAmount(30, k.l30);
  if (k.beside30 == k.l30) {
    PutFixedSymbol(9991);
  } else {
    PutAmount(291, k.beside30);
  }
  if (k.l28 != 0) {
    PutDecimal(29, k.ratio * 100.0);
    PutAmount(31, k.l31);
    PutAmount(32, k.l32);
  }
}

void PageA27(const PersonRecord& p, const Worksheet& k, const int64_t* r, uint8_t mark) {
  BeginPage("A27", 0, mark);
  PutAmount(40, FloorAtZero(r[kQueForm25000Line10]));
  PutAmount(41, r[kQueLine431]);
  PutAmount(42, k.bt);
  PutAmount(43, k.l43);
  PutAmount(431, r[kQueLine399CreditsAmount]);
  PutAmount(432, r[kQueForm25000Line411]);
  PutAmount(44, r[kQueLine415DividendTaxCredit]);
  PutAmount(451, r[kQueLine431]);
  PutAmount(46, k.l28);
  PutAmount2(47, 274, k.l47);
  PutAmount(471, k.n471);
  PutDecimal(472, k.ratio * 100.0);
  PutAmount2(48, 248, k.l48);
  PutAmount(51, k.l32);
  const bool with = k.applies;
  PutAmount(52, with ? k.bt : 0);
  PutAmount(54, with ? p.PoliticalCredits[1] : 0);
  PutAmount(55, with ? k.l55 : 0);
  PutAmount(56, with ? k.l50 : 0);
  PutAmount2(57, 257, with ? k.l57 : 0);
  PutAmount(521, k.l31);
  PutAmount(954, r[kQueLine422LabourSponsoredFund]);
  PutAmount(955, r[kQueLine424Credit]);
  PutAmount(58, k.l58);
  PutAmount(591, k.l49);
  PutAmount(592, k.l50);
  PutAmount2(601, 59, k.l59);
  PutAmount(60, k.l60);
  PutAmount(61, k.l61);
  PutAmount(62, k.l62);
  PutAmount(49, k.l49);
  PutAmount(50, k.l50);
}

void PageA28(uint32_t flags, const Worksheet& k, const int64_t* r, uint8_t mark) {
  BeginPage("A28", 0, mark);
  BeginGroup(1002);
  PutAmount(85, k.l85);
  PutAmount(84, k.l84);
  PutAmount(86, k.l8);
  PutAmount(87, FloorAtZero(k.l84));
  PutAmount(88, k.l2);
  CalcSlipShareAmounts39000(0, flags, mark);
  PutAmount(104, k.l104);
  EndGroup(1002);

  BeginGroup(1003);
  PutAmount(107, k.l107);
  PutAmount(108, k.l108);
  PutAmount(109, k.s108);
  EndGroup(1003);

  BeginGroup(1004);
  PutAmount(112, k.l112);
  PutAmount(114, r[kResQueMinTaxSrc117A]);
  PutAmount(115, r[kResQueMinTaxSrc117B]);
  PutAmount(116, k.l116);
  PutAmount(113, k.l113);
  PutAmount(117, k.l117);
  PutAmount(118, k.l118);
  PutAmount(119, k.d1);
  EndGroup(1004);

  BeginGroup(1005);
  PutAmount(122, k.l122);
  PutAmount(123, r[kQueLine241ResourceDeductions]);
  PutAmount(124, r[kResQueMinTaxSrc127B]);
  PutAmount(126, r[kResQueMinTaxSrc127A]);
  PutAmount(128, k.l128);
  PutAmount(129, k.l129);
  PutAmount2(130, 1301, k.l128 + k.l129);
  PutAmount(127, k.s);
  PutAmount(131, k.l131);
  EndGroup(1005);

  BeginGroup(1006);
  PutAmount(135, k.l135);
  PutAmount(137, k.l137);
  PutAmount(138, k.l138);
  PutAmount(136, k.l136);
  PutAmount(139, k.d2);
  EndGroup(1006);

  BeginGroup(1007);
  PutAmount(142, r[kQueForm24000Line56]);
  PutAmount(143, r[kQueForm24000Line44]);
  PutAmount(144, r[kResQueMinTaxSrc144]);
  PutAmount(145, r[kResQueMinTaxSrc145]);
  PutAmount(146, r[kResQueForm24000Line82]);
  PutAmount(147, r[kResQueForm24000Line90]);
  PutAmount(150, k.l150);
  PutAmount(151, k.l151);
  PutAmount(153, k.l153);
  PutAmount(154, k.l154);
  PutAmount(2155, k.l155);
  PutAmount(156, r[kResQueMinTaxSrc156]);
  PutAmount(1580, r[kResQueMinTaxSrc158]);
  PutAmount(158, ApplyRate(r[kResQueMinTaxSrc158], kHalf));
  PutAmount(2159, k.l159);
  PutAmount(155, k.l155);
  PutAmount(159, k.l159);
  PutAmount(160, k.l160);
  EndGroup(1007);

  BeginGroup(1008);
  PutAmount(1631, r[kQueLine128TaxableDividends]);
  PutAmount(163, k.x);
  PutAmount(164, r[kQueLine234]);
  PutAmount(165, r[kQueLine290]);
  PutAmount(166, k.y);
  PutAmount2(169, 2169, k.z);
  PutAmount2(2170, 170, k.y - k.z);
  PutAmount(161, k.l161);
  PutAmount(162, k.l162);
  PutAmount(167, k.l167);
  PutAmount(168, k.l168);
  PutAmount(171, k.l171);
  PutAmountFlags(172, k.l172, kFlagNegativeAllowed);
  EndGroup(1008);

  // The carrying-charges row of every partnership slip, behind line 107.
  if (k.l107 != 0) {
    BeginGroup(1010);
    CalcSlipShareAmounts39000(1, flags, mark);
    EndGroup(1010);
  }

  BeginGroup(1011);
  PutAmount(180, r[kResQueMinTaxSrc180]);
  PutAmount(181, r[kResQueMinTaxSrc181]);
  PutAmount2(1820, 182, k.s1);
  PutAmount(183, k.l104);
  PutAmount(184, k.s108);
  PutAmount(185, k.l117);
  PutAmount(186, r[kResQueMinTaxSrc117B]);
  PutAmount(187, PositiveDiff(k.l117, r[kResQueMinTaxSrc117B]));
  PutAmount(188, k.d1);
  PutAmount(189, k.k1);
  PutAmount(190, k.l122);
  PutAmount(1911, r[kQueLine241ResourceDeductions]);
  const int64_t half241 = ApplyRate(r[kQueLine241ResourceDeductions], kHalf);
  PutAmount(191, half241);
  PutAmount(192, half241 + k.l122);
  PutAmount(193, k.l131);
  PutAmount(194, k.k2);
  PutAmount(195, k.l154);
  PutAmount(196, r[kQueLine290]);
  PutAmount(197, k.z);
  PutAmount2(1991, 198, r[kQueLine290] - k.z);
  PutAmount(199, k.k3);
  PutAmount(205, r[kResQueMinTaxSrc205]);
  PutAmount2(206, 208, k.l2);
  PutAmount(207, r[kResQueMinTaxSrc207]);
  PutAmount2(2001, 200, k.t);
  PutAmount2(2101, 209, k.v);
  PutAmount(210, k.w);
  PutAmount(211, k.q);
  PutAmount(212, k.x);
  PutAmount(2131, k.pp);
  PutAmount(220, r[kQueLine260]);
  PutAmount(221, r[kResQueMinTaxSrc221]);
  PutAmount2(2221, 222, k.g);
  PutAmount(223, k.rr);
  PutAmount(230, r[kQueLine252]);
  PutAmount(231, k.pp);
  PutAmount(232, k.u);
  PutAmount(240, k.line252Less);
  PutAmount(201, k.u);
  PutAmount(213, k.pp);
  PutAmount(215, k.rr);
  PutAmount(224, k.l20);
  PutAmount(233, k.h);
  PutAmount(234, r[kResQueMinTaxCap234]);
  PutAmount(235, k.lm);
  EndGroup(1011);
}

// The carry-over table: balances before and after the year and what the
// year took of each.
void CarryOverGroup(const Worksheet& k) {
  bool any = k.nc != 0 || k.expiring != 0;
  for (int i = 0; i <= kCarryYears; ++i)
    if (k.before[i] != 0) any = true;
  if (!any) return;
  BeginGroup(1009);
  int64_t before[kCarryYears + 1], after[kCarryYears + 1];
  for (int i = 1; i <= kCarryYears; ++i) {
    before[i] = PutAmount(static_cast<uint16_t>(1000 + i), k.before[i]);
  }
  PutAmount(1007, k.expiring);
  before[0] = PutAmount(1008, k.before[0]);
  const int64_t carried = PutAmount(1000, k.l49);
  for (int i = 1; i <= kCarryYears; ++i) after[i] = PutAmount(static_cast<uint16_t>(1020 + i), k.after[i]);
  after[0] = PutAmount(1028, k.after[0]);
  const int64_t left = PutAmount2(1020, 1030, k.l62);
  for (int i = 1; i <= kCarryYears; ++i)
    PutAmount(static_cast<uint16_t>(1010 + i), PositiveDiff(before[i], after[i]));
  PutAmount(1018, PositiveDiff(before[0], after[0]));
  PutAmount(1010, PositiveDiff(carried, left));
  PutAmount(1017, k.expiring);
  EndGroup(1009);
}

// The prefix of the e-filing codes while the worksheet's amounts are sent,
// put back on every way out.
class TiaPrefix {
 public:
  TiaPrefix() : previous_(TiaCodePrefix) {}
  ~TiaPrefix() { TiaCodePrefix = previous_; }
  TiaPrefix(const TiaPrefix&) = delete;
  TiaPrefix& operator=(const TiaPrefix&) = delete;
  void Set(const char* prefix) { TiaCodePrefix = prefix; }

 private:
  const char* previous_;
};

void EfileAmounts(uint32_t flags, const Worksheet& k, const int64_t* r, const PersonRecord& p) {
  TiaPrefix prefix;
  prefix.Set("S0");
  PutAmount(1, k.l1);
  prefix.Set("S");
  if (k.l8 != 0) PutAmount(10, ApplyRate(k.l8, p.capitalGainsInclusion[kPersonInclusionRateQuebec]));
  PutAmount(18, k.l18);
  PutAmount(22, k.l22);
  if (k.l28 != 0) {
    char digits[kQueMinTaxRatioDigitsSize];
    QueMinTaxRatioDigits(k.ratio, digits);
    PutTiaText(31, digits, 0);
    PutAmount(32, k.l30);
    PutAmount(34, k.l32);
  }
  PutAmount(42, k.bt);
  PutAmount(62, k.l61);
  PutAmount(63, k.l62);
  PutAmount(49, k.l49);
  PutAmount(50, k.l50);
  PutAmount(85, k.l85);
  CalcSlipShareAmounts39000(0, flags, 0);
  PutAmount(104, k.l104);
  PutAmount(107, k.l107);
  PutAmount(108, k.l108);
  PutAmount(113, k.l113);
  PutAmount(117, k.l117);
  PutAmount(118, k.l118);
  PutAmount(127, k.s);
  PutAmount(131, k.l131);
  PutAmount(135, k.l135);
  PutAmount(137, k.l137);
  PutAmount(138, k.l138);
  PutAmount(155, k.l155);
  PutAmount(159, k.l159);
  PutAmount(160, k.l160);
  PutAmount(161, k.l161);
  PutAmount(162, k.l162);
  PutAmount(167, k.l167);
  PutAmount(168, k.l168);
  PutAmount(171, k.l171);
  PutAmount(172, k.l172);
  PutAmount(201, k.u);
  PutAmount(213, k.pp);
  PutAmount(215, k.rr);
  PutAmount(224, k.l20);
  PutAmount(233, k.h);
  PutAmount(234, r[kResQueMinTaxCap234]);
  PutAmount(235, k.lm);
  PutAmount(244, k.line252Less);
}

}  // namespace

void QueMinTaxRatioDigits(double ratio, char* out) {
  // Rounded, not truncated: the double nearest 0.07 lies below it, and
  // cutting its digits would send 06999 for a ratio of 0.7.
  FractionDigits(ratio * kRatioDigitsFactor, out, kRatioDigits);
}

void CalcQuebecMinimumTax(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  Worksheet k{};
  Compute(p, r, k);

  if ((flags & (kPrint | kEfile)) == 0) return;
  const bool due = k.l58 > 0 || k.l50 > 0;
  const bool anyway = p.DisplayFlags[kDisplayWorksheet - 1] == 1;
  if (!due && !anyway) return;
  ReturnJurisdiction = 1;
  const uint8_t mark = due ? 0 : 1;
  if ((flags & kPrint) != 0) {
    PageA26(p, k, mark);
    PageA27(p, k, r, mark);
    PageA28(static_cast<uint32_t>(flags), k, r, mark);
    CarryOverGroup(k);
    StoreCutBalances(r, k);
  }
  if ((flags & kEfile) != 0 && due) EfileAmounts(static_cast<uint32_t>(flags), k, r, p);
}
