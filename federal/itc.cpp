#include "federal/itc.h"

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// The federal worksheet form whose lines carry the credit.
constexpr int32_t kFormFedWorksheet = 19000;

// Expenditure lines 6710 to 6717, in this order.
enum ItcLine { k6710, k6711, k6712, k6713, k6714, k6715, k6716, k6717, kItcLines };

struct ItcLineRow {
  int32_t line;
  int base1;          // results added for the base
  int base2;          // -1 none
  int defaultCredit;  // the credit when the line has no override (6717: see below)
};

constexpr ItcLineRow kItcLineRows[kItcLines] = {
    {6710, kResItcBaseKind4, kResItcBaseKind3, kResItcCreditKinds34},
    {6711, kResItcBaseKind17, -1, kResItcCreditKind17},
    {6712, kResItcBaseKind6, kResItcBaseKind5, kResItcCreditKinds56},
    {6713, kResItcBaseKind18, -1, kResItcCreditKind18},
    {6714, kResItcBaseKind9, -1, kResItcCreditKind9},
    {6715, kResItcBaseKind16, -1, kResItcCreditKind16},
    {6716, kResItcBaseKind13, -1, kResItcCreditKind13},
    {6717, kResItcBaseKind15, kResResourceCreditTotalSlips, kResItcCreditKind15},
};

// The claim is held to the tax above the minimum-tax amount when the
// federal tax less that amount does not exceed the total, or when the
// person's credit flag is set.
bool HeldAboveMinimumTax(const PersonRecord& p, int64_t total) {
  const int64_t* r = p.results;
  return r[kLine429BasicFederalTax] - r[kResMinTaxAmountItcClaim] <= total || p.ItcFlag != 0;
}

}  // namespace

void CalcInvestmentTaxCredit(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  // The person's credit flag is the minimum tax's: a person to whom the
  // minimum tax applies takes the credit only against the tax above the
  // minimum-tax amount (the federal pass computes the credit again once the
  // minimum tax has set its flag).
  p.ItcFlag = p.MinTaxMarker != 0 ? 1 : 0;

  // The eight credits: the default credit of the slips and statements, or
  // the rate applied to the base when the user overrides the line.
  int64_t base[kItcLines];
  int64_t credit[kItcLines];
  for (int i = 0; i < kItcLines; ++i) {
    const ItcLineRow& row = kItcLineRows[i];
    base[i] = r[row.base1] + (row.base2 >= 0 ? r[row.base2] : 0);
    if (GetLineOverride(kFormFedWorksheet, row.line, &base[i])) {
      credit[i] = ApplyRate(base[i], y.ItcLineRates[i]);
    } else if (i == k6717) {
      credit[i] = ApplyRate(r[kResResourceCreditTotalSlips], y.ItcLineRates[i]) + r[kResItcCreditKind15];
    } else {
      credit[i] = r[row.defaultCredit];
    }
  }

  const int64_t year = r[kResFedInvestTaxCreditYear] + credit[k6716] + credit[k6714] + credit[k6712] +
                       credit[k6710] + credit[k6715];
  const int64_t recaptures = credit[k6711] + credit[k6713];
  // Form line 702: the credit available.  A carry-back larger than what is
  // carried forward leaves no credit rather than a negative one.
  int64_t total = r[kResInvestTaxCreditCarriedForward] - r[kResItcKind14Amount] + credit[k6717] + year;
  GetLineOverride(kFormFedWorksheet, 702, &total);
  total = FloorAtZero(total);

  // Stored before the total is looked at: the recaptures are added to the
  // tax whether or not any credit is available.
  r[kResInvestTaxCreditsYear] = year;
  r[kResItcAmount] = credit[k6717];
  r[kResItcTotal] = total;
  r[kResItcFigure1822] = base[k6711];
  r[kResItcFigure1805] = base[k6713];
  r[kResInvestTaxCreditFigureStored1782] = credit[k6711];
  r[kResInvestTaxCreditFigureStored] = credit[k6713];
  r[kResItcRecaptures] = recaptures;

  if (total == 0) {
    // T1 lines 412 and 454: only what the user entered.
    r[kLine412InvestTaxCredit] = 0;
    GetLineOverride(kFormT1, 412, &r[kLine412InvestTaxCredit]);
    r[kLine454RefundableItc] = 0;
    GetLineOverride(kFormT1, 454, &r[kLine454RefundableItc]);
    return;
  }

  // The tax limit: basic federal tax less the minimum-tax figure and the
  // labour-sponsored funds credit.
  int64_t tax = r[kLine406BasicTax];
  GetLineOverride(kFormFedWorksheet, 6723, &tax);
  int64_t limit = PositiveDiff(tax - r[kExtEntry128], r[kLine414LabourSponsoredFunds]);
  GetLineOverride(kFormFedWorksheet, 755, &limit);

  const bool heldAboveMinimum = HeldAboveMinimumTax(p, total);
  int64_t rest = 0;
  if (heldAboveMinimum) {
    rest = PositiveDiff(limit, r[kResMinTaxAmountItcClaim]);
    GetLineOverride(kFormFedWorksheet, 741, &rest);
  }
  r[kResInvestTaxCreditLimit] = limit;
  r[kResInvestTaxCreditRest] = rest;

  CalcITCClaim();

  if ((flags & 0x01) != 0) {
    BeginPage("S48", 0, 0);
    p.ItcPageCount += 1;
    p.SituationFlags[kCountPageS48] += 1;
    const struct {
      uint16_t field;
      int64_t amount;
    } marks[] = {
        {60, r[kResItcBaseKind3]}, {61, r[kResItcBaseKind4]},  {62, r[kResItcBaseKind6]}, {63, r[kResItcBaseKind5]},
        {631, r[kResItcBaseKind16]}, {64, base[k6714]}, {65, base[k6716]}, {66, base[k6717]},
    };
    for (const auto& m : marks)
      if (m.amount != 0) PutMark(m.field);
    PutAmount(2571, credit[k6710]);
    PutAmount(2572, credit[k6712]);
    PutAmount(2715, credit[k6715]);
    PutAmount(2592, credit[k6714]);
    PutAmount(2595, credit[k6716]);
    PutAmount(39, year);
    PutAmount(42, credit[k6717]);
    PutAmount(91, credit[k6711]);
    PutAmount(92, credit[k6713]);
    PutAmount(93, recaptures);
    PutAmount(22, total);
    PutAmount(23, tax);
    PutAmount(50, r[kExtEntry128]);
    PutAmount(51, tax - r[kExtEntry128]);
    PutAmount(52, r[kLine414LabourSponsoredFunds]);
    PutAmount2(53, 55, limit);
    PutAmount(37, r[kLine412InvestTaxCredit]);
    if (heldAboveMinimum) {
      PutAmount(38, limit);
      PutAmount(57, r[kResMinTaxAmountItcClaim]);
    }
    PutAmount2(40, 41, rest);
    PutAmount(47, rest < total ? rest : total);
  }
  if (flags != 0) {
    PutAmountFlags(6710, base[k6710], 2);
    PutAmountFlags(6712, base[k6712], 2);
    PutAmount(6714, base[k6714]);
    PutAmount(6715, base[k6715]);
    PutAmount(6716, base[k6716]);
    PutAmount(6717, base[k6717]);
    PutAmount(6711, base[k6711]);
    PutAmount(6713, base[k6713]);
  }
}

void CalcITCClaim() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int64_t total = r[kResItcTotal];
  // T1 line 412: the credit claimed.
  if (HeldAboveMinimumTax(p, total)) {
    r[kLine412InvestTaxCredit] = MinAmount(3, total, r[kResInvestTaxCreditLimit], r[kResInvestTaxCreditRest]);
  } else {
    r[kLine412InvestTaxCredit] = MinAmount(2, r[kResInvestTaxCreditLimit], total);
  }
  GetLineOverride(kFormT1, 412, &r[kLine412InvestTaxCredit]);
  r[kLine518Itc] = 0;
  GetLineOverride(kFormFedWorksheet, 737, &r[kLine412InvestTaxCredit]);
  GetLineOverride(kFormT1, 518, &r[kLine518Itc]);
}

void CalcRefundableITC(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const int64_t total = r[kResItcTotal];
  const int64_t carried = r[kResInvestTaxCreditCarriedForward];
  const int64_t claimed = r[kLine412InvestTaxCredit];
  const bool used = r[kLine429BasicFederalTax] - r[kResMinTaxAmountItcClaim] >= total;

  // A: the credit available beyond what was carried forward; B: the part of
  // it claimed this year; C: what is left to carry back.
  const int64_t A = PositiveDiff(total, carried);
  const int64_t B = PositiveDiff(r[kLine518Itc] + claimed, carried);
  const int64_t C = PositiveDiff(A, B);

  // Form lines 6720 to 6722: the carry-back to the third, second and first
  // year before, oldest first.
  const int64_t back3 = r[kResItcCarryBackTaxYear1405];
  const int64_t back2 = r[kResItcCarryBackTaxYear1404];
  const int64_t back1 = r[kResItcCarryBackTaxYear];
  int64_t part[3] = {MinAmount(2, C, back3), 0, 0};
  if (C >= back3) {
    part[1] = MinAmount(2, C - back3, back2);
    if (C - back3 >= back2) part[2] = MinAmount(2, C - back2 - back3, back1);
  }
  for (int i = 0; i < 3; ++i) GetLineOverride(kFormFedWorksheet, 6720 + i, &part[i]);
  const int64_t S = part[0] + part[1] + part[2];

  const int64_t D = PositiveDiff(r[kResInvestTaxCreditsYear], r[kResItcKind14Amount]);
  const int64_t E = S + B;
  const int64_t F = PositiveDiff(E, r[kResItcAmount]);
  const int64_t G = PositiveDiff(D, F);

  // T1 line 454: the refund of the year's unused credit, for an eligible
  // individual only.
  const bool eligible = p.IdNumbers[kIdValueItcRefundOV] == 1;
  r[kLine454RefundableItc] = eligible ? ApplyRate(G, y.ItcRefundRate) : 0;
  GetLineOverride(kFormT1, 454, &r[kLine454RefundableItc]);

  r[kResInvestTaxCreditBalanceCarried] = PositiveDiff(total, r[kLine454RefundableItc] + S + claimed);
  r[kResItcCarryBackTotalS] = S;
  // The next-year record splits what is carried into this year's credits
  // of the refund part (D) and of line 6717, from what was used of this
  // year's credits (E, the line 6717 credit first).
  r[kResItcRefundableA1] = D;
  r[kResItcRefundableA2] = E;

  const bool print = (flags & 0x01) != 0;
  if (print) {
    BeginPage("S49", 0, 0);
    PutAmount(45, A);
    PutAmount(46, B);
    PutAmount(47, C);
  }
  if (flags != 0) {
    for (int i = 0; i < 3; ++i) PutAmountFlags(static_cast<uint16_t>(6720 + i), part[i], 0x200);
    PutDateOrToday(6724);
  }
  if (print) {
    PutAmount(60, S);
    PutAmount(67, D);
    PutAmount(68, B);
    PutAmount(69, S);
    PutAmount(70, E);
    PutAmount(71, r[kResItcAmount]);
    PutAmount2(72, 56, F);
    PutAmount(77, G);
    if (eligible) {
      PutAmount(78, G);
      PutAmount(79, G);
      PutAmount(80, r[kLine454RefundableItc]);
    }
    PutAmount(101, carried);
    PutAmount(102, r[kResInvestTaxCreditsYear]);
    PutAmount(110, r[kResItcAmount]);
    PutAmount(103, r[kResItcKind14Amount]);
    PutAmount(104, total);
    const bool limited = !used && p.ItcFlag == 0;
    PutAmountAlways(105, limited ? claimed : 0);
    PutAmountAlways(106, limited ? 0 : claimed);
    PutAmount(108, r[kLine454RefundableItc] + S);
    PutAmount(109, r[kResInvestTaxCreditBalanceCarried]);
  }
}
