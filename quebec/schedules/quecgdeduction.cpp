#include "quebec/schedules/quecgdeduction.h"

#include <algorithm>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/yearend.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/quecapgains.h"

namespace {

// The flags are compared as whole values, not as bits, so a combination such as 3 neither stores
// the steps nor prints.
constexpr uint32_t kCalculate = 0;
constexpr uint32_t kPrint = 1;
constexpr int kSectionCapGainsHistory = 132;

// No deduction for a person of bankruptcy kind 3 or of a non-resident or
// part-year residency kind.
constexpr uint32_t kBankruptcyNoDeduction = 3;
// 0x1d covers bits 0, 2, 3 and 4; a person with only bit 1 (0x02) set keeps the deduction.
constexpr uint8_t kResidencyNoDeduction = 0x1d;

// A deduction within five cents of $75,000.00 is taken as exactly that.
constexpr int64_t kSnapDeduction = 75'000'00;
constexpr int64_t kSnapMargin = 5;

// The steps of one computation.
struct Steps {
  int64_t line84, line86, taxable84, A, C, C2, X, Y, W1, W2, W3, W4, K, J, S2, W5;
  int64_t d1, d2Base, d2, d3, d4, G, d5Base, d5, S, U, V1, D;
};

// The SIN field is the last argument although its number may be the middle one: A21 passes 90, 92,
// 91, so the first name goes to 92 and the SIN to 91.
void PutName(uint16_t lastField, uint16_t firstField, uint16_t sinField, const PersonRecord& p) {
  PutText(lastField, p.IdTexts[kIdTextLastName]);
  PutText(firstField, p.IdTexts[kIdTextFirstName]);
  PutText(sinField, p.IdTexts[kIdTextSin]);
}

// C2, X and W3 each fill several fields because they feed more than one limit. The reductions are
// read from the results again, so they must not change between the computation and this call.
void WriteA21(const Steps& s, const int64_t* res) {
  PutAmount(11, s.line84);
  PutAmount(1, s.taxable84);
  PutAmount2(2, 7, s.line86);
  PutAmount(3, s.A);
  PutAmount(6, s.C);
  PutAmount(8, s.C2);
  PutAmountAlways(9, s.X);
  PutAmount(10, s.Y);
  PutAmount(208, s.C2);
  PutAmount(209, s.X);
  PutAmountAlways(111, s.W1);
  PutAmount(12, s.W2);
  PutAmount(13, res[kQueLine234]);
  PutAmount2Always(14, 141, s.W3);
  PutAmountAlways(15, s.W4);
  PutAmount(20, s.K);
  PutAmount(21, s.X);
  PutAmount(22, s.X + s.K);
  PutAmount(23, res[kResStatementsTotalReducesCumulativeGains]);
  PutAmount(24, res[kResReductionCumulativeGainsLimit]);
  PutAmount(25, res[kResReductionCumulativeGainsLimit1422]);
  PutAmount(26, s.J);
  PutAmount(27, s.W3);
  PutAmount(28, res[kResReductionCumulativeGainsLimit1452]);
  PutAmount2Always(29, 129, s.S2);
  PutAmountAlways(30, s.W5);
}

void WriteA33(const Steps& s, const int64_t* res, double r) {
  PutAmount(130, s.d1);
  PutAmount(131, s.d2Base);
  PutAmount(132, s.d2);
  PutAmount(142, res[kResCapGainsDeductionEarlierPeriod1384]);
  PutAmount(133, s.d3);
  PutAmount(136, res[kResCapGainsDeductionEarlierPeriod606]);
  PutAmount(137, s.d4);
  PutDecimal(1036, r);
  PutAmount(138, s.G);
  PutAmount(143, s.d5Base);
  PutAmount(134, s.d5);
  PutAmount(135, s.S);
  PutAmount(510, s.S);
  PutAmount(520, s.U);
  PutAmount(530, s.V1);
  PutAmount(60, res[kQueLine292]);
}

}  // namespace

void outQueA21A33(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* res = CurResults;
  const YearParameters& y = YearParams;
  const QueCapGainInputs& in = p.QueCapGainIn;
  const double R = PersonInclusionRate(p);
  // This rate is only ever a divisor here, and the helper keeps it above 0 and at most 1.
  const double r = QueYear2000InclusionRate(p);
  Steps s{};

  // The eligible taxable gains, after the gains of slips that do not
  // qualify.
  s.line84 = p.QueCapGainLines[84];
  s.line86 = p.QueCapGainLines[86];
  s.taxable84 = ApplyRate(s.line84, R);
  s.A = s.taxable84 + s.line86;
  const int64_t notQualifying = ApplyRate(FloorAtZero(in.slipD + in.slipE), R);
  s.C = res[kQueForm27000Line98] - notQualifying;
  s.C2 = s.C + s.line86;
  s.X = FloorAtZero(std::min(s.A, s.C2));

  // The annual gains limit.
  s.Y = std::min(res[kQueLine290], s.C);
  s.W1 = FloorAtZero(s.C2 - s.X);
  s.W2 = FloorAtZero(s.Y - s.W1);
  s.W3 = s.W2 + res[kQueLine234];
  s.W4 = FloorAtZero(s.X - s.W3);

  // The cumulative gains limit.
  s.K = FloorAtZero(res[kResAnnualGainsLimitsEarlierYears]);
  s.J = FloorAtZero(res[kResQueCumulativeNetInvestLoss]);
  s.S2 = s.W3 + s.J + res[kResReductionCumulativeGainsLimit1452] + res[kResReductionCumulativeGainsLimit1422] +
         res[kResReductionCumulativeGainsLimit] + res[kResStatementsTotalReducesCumulativeGains];
  // With X 3,000, K 10,000 and reductions of 4,900, the cumulative limit is 8,100; reductions
  // above X + K give 0, not a negative limit.
  s.W5 = FloorAtZero(s.X + s.K - s.S2);

  // Deductions of earlier years at today's rate, and the lifetime limit
  // that remains.
  const int64_t p1674 = res[kResCapGainsDeductionEarlierPeriod1674];
  const int64_t p398 = res[kResCapGainsDeductionEarlierPeriod398];
  const int64_t p1384 = res[kResCapGainsDeductionEarlierPeriod1384];
  const int64_t p606 = res[kResCapGainsDeductionEarlierPeriod606];
  const int64_t p848 = res[kResCapGainsDeductionEarlierPeriod848];
  s.d1 = ApplyRate(p848, R / y.CapGainsRate50);
  // p398 splits p1674 into two parts converted at different rates. From 10,000 with a p398 of
  // 4,000, 6,000 falls here and 4,000 into d5Base; if p398 is larger than p1674, this part is 0
  // and d5Base takes all of it.
  s.d2Base = FloorAtZero(p1674 - p398);
  s.d2 = ApplyRate(s.d2Base, R / y.CapGainsRate23);
  s.d3 = ApplyRate(p1384, R / y.CapGainsRate34);
  s.d4 = ApplyRate(p606, R / r);
  // These four amounts are added without conversion.
  s.G = res[kResCapGainsDeductionEarlierPeriod1386] + res[kResCapGainsDeductionEarlierPeriod1113] +
        res[kResCapGainsDeductionEarlierPeriod740] + res[kResCapGainsDeductionEarlierPeriod];
  s.d5Base = FloorAtZero(p1674 - s.d2Base);
  s.d5 = ApplyRate(s.d5Base, R / y.CapGainsRate34);
  s.S = s.d5 + s.G + s.d4 + s.d3 + s.d2 + s.d1;
  // The limit is held in full gains, so the rate turns it into a taxable amount before the
  // converted deductions come off.
  s.U = FloorAtZero(ApplyRate(y.CgLifetimeLimit, R) - s.S);

  // TP-1 line 292.
  s.V1 = std::min({s.W4, s.W5, s.U});
  // The leading 5 is the number of amounts that follow and must change with them.
  int64_t D = MinAmount(5, res[kResCgClaimOther], s.W4, s.W5, s.U, res[kResQueDeductionIncomeBase]);
  if (p.IdNumbers[kIdValueBankruptcy] == kBankruptcyNoDeduction || (p.ResidencyFlags & kResidencyNoDeduction) != 0)
    D = 0;
  D = FloorAtZero(D);
  if (D > kSnapDeduction - kSnapMargin && D < kSnapDeduction + kSnapMargin) D = kSnapDeduction;
  // The override comes after the exclusions, the floor and the rounding to 75,000.00, so none of
  // them alters an amount the user entered.
  GetLineOverride(kFormTP1, 292, &D);
  s.D = D;
  // Only the calculating call lowers the income base, so printing does not take the deduction off
  // again. A second calculating call starts from the lowered base.
  if (flags == kCalculate) res[kResQueDeductionIncomeBase] = FloorAtZero(res[kResQueDeductionIncomeBase] - D);

  // The lifetime limit left after the year, with line 292 as the last
  // call stored it.
  const int64_t S3 = ApplyRate(s.d2Base, y.CapGainsRate34) + ApplyRate(p606, 1.0 / (2.0 * r)) +
                     ApplyRate(p1384, y.CapGainsRate23) + p848 + ApplyRate(p398, y.CapGainsRate23) +
                     res[kQueLine292] + s.G;
  res[kResLifetimeLimitLeftAfterYear] = FloorAtZero(ApplyRate(y.CgLifetimeLimit, y.CapGainsInclusionRate) - S3);

  // The deduction shared by kind of property.
  if (s.X != 0) {
    // X is the divisor for both shares, hence the test for zero.
    const double x = static_cast<double>(s.X);
    // With D 3,000, X 6,000 and type 2 gains of 4,000, the share is 2,000. Type 2 gains can exceed
    // X, which has limits of its own, so the share is then held between 0 and D.
    const int64_t q = ApplyRate(D, static_cast<double>(res[kResTaxableGainsPropertyType2]) / x);
    res[kResEntry734] = FloorAtZero(std::min(q, D));
    res[kResEntry792] = ApplyRate(D, static_cast<double>(res[kResTaxableGainsPropertyType1]) / x);
    // The last kind gets what remains instead of a share of its own, so rounding differences end
    // up here.
    res[kResRemainingShareCapGainsDeduction] = FloorAtZero(FloorAtZero(D - res[kResEntry734]) - res[kResEntry792]);
  }

  if (flags == kCalculate) {
    res[kResXEligibleGainsCapGains] = s.X;
    res[kResW1CapGainsDeduction] = s.W1;
    res[kResW4AnnualGainsLimit] = s.W4;
    res[kResW5CumulativeGainsLimit] = s.W5;
    res[kResD1EarlierDeductionsCurrentRate] = s.d1;
    res[kResD2EarlierDeductionsCurrentRate] = s.d2;
    res[kResD3EarlierDeductionsCurrentRate] = s.d3;
    res[kResD4EarlierDeductionsCurrentRate] = s.d4;
    res[kResD5EarlierDeductionsCurrentRate] = s.d5;
    res[kResRemainingLifetimeLimit] = s.U;
    res[kQueLine292] = D;
    return;
  }
  if (flags != kPrint) return;

  const uint8_t mark = res[kQueLine292] > 0 ? 0 : 1;
  if (mark == 0) p.QueA21PageCount += 1;
  BeginPage("A21", 0, mark);
  PutName(90, 92, 91, p);
  WriteA21(s, res);
  BeginPage("A33", 0, mark);
  if (p.sectionCounts[kSectionCapGainsHistory] != 0) CalcCapGainsDeduction(2);
  WriteA33(s, res, r);
}
