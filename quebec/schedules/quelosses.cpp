#include "quebec/schedules/quelosses.h"

#include <algorithm>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/quecapgains.h"

namespace {

constexpr uint32_t kCalculate = 0;
constexpr uint32_t kPrint = 1;
// Back-conversion of the losses of codes 5 and 6 (rate 3/4) and 7 to 16
// (rate 2/3) to their own rate.
constexpr double kFourThirds = 4.0 / 3.0;
constexpr double kThreeHalves = 1.5;

// One period's share of line 290 and its balance carried forward.
struct Share {
  int64_t taken = 0;
  int64_t left = 0;  // at the current rate
};

// The share of a period whose loss (at its own rate) is `loss` and that
// takes up to `converted` (at the current rate) from what is left of line
// 290; its balance, converted back by `back`, goes to *balance.  A period
// without a loss takes nothing and leaves its balance alone.
Share SharePeriod(int64_t loss, int64_t converted, int64_t remaining, double back, int64_t* balance) {
  Share s;
  if (loss <= 0) return s;
  s.taken = std::min(converted, FloorAtZero(remaining));
  s.left = PositiveDiff(converted, s.taken);
  *balance = ApplyRate(s.left, back);
  return s;
}

}  // namespace

void outQueA40(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* res = CurResults;
  const YearParameters& y = YearParams;
  const double r = QueYear2000InclusionRate(p);
  const double toCurrent2000 = 1.0 / (2.0 * r);

  // Losses available at the current rate.
  const int64_t A = ApplyRate(res[kResQueNclBalance23], y.CapGainsRate34);
  const int64_t B = ApplyRate(res[kResQueNclBalance34], y.CapGainsRate23);
  const int64_t C = ApplyRate(res[kResQueNclBalance2000], toCurrent2000);
  const int64_t T = res[kResQueNclBalanceCurrent] + C + B + A + res[kResQueNclBalanceB] + res[kResQueNclBalanceA];

  // Capital gains deductions of earlier years, at the current rate.
  const int64_t D = ApplyRate(res[kResCapGainsDeductionEarlierPeriod1674], y.CapGainsRate34);
  const int64_t E = ApplyRate(res[kResCapGainsDeductionEarlierPeriod1384], y.CapGainsRate23);
  const int64_t F = ApplyRate(res[kResCapGainsDeductionEarlierPeriod606], toCurrent2000);
  const int64_t G = res[kResCapGainsDeductionEarlierPeriod1386] + res[kResCapGainsDeductionEarlierPeriod1113] +
                    res[kResCapGainsDeductionEarlierPeriod740] + res[kResCapGainsDeductionEarlierPeriod];
  const int64_t H = D + E + F + G + res[kResCapGainsDeductionEarlierPeriod848];
  const int64_t P = PositiveDiff(res[kResQueNclBalanceA], H);

  // The losses applied against this year's taxable capital gains less the
  // capital gains deduction; all of them on the return of a status change
  // of return type 1; the amount the user chose instead when there is one.
  const int64_t line139 = res[kQueLine139];
  const int64_t Q = FloorAtZero(line139);
  const int64_t M = std::min(Q, T);
  int64_t N = std::min(M, FloorAtZero(line139 - res[kQueLine292]));
  const bool allLosses = p.status != 0 && p.StatusChangeReturnKind == 1;
  if (allLosses) N = T;
  if (res[kResQueLine253Entered] != kEmptyAmount) N = res[kResQueLine253Entered];

  // What the code-1 losses may deduct from other income.
  const int64_t U = PositiveDiff(T, N);
  const int64_t V = MinAmount(3, P, U, y.QueLossAgainstIncomeMax);

  if (flags == kCalculate) {
    int64_t line290 = allLosses ? N + V : std::min(N + V, res[kResQueDeductionIncomeBase]);
    GetLineOverride(kFormTP1, 290, &line290);
    res[kQueLine290] = line290;
  }

  // Line 290 shared among the periods, the oldest codes first.
  const int64_t L = res[kQueLine290];
  int64_t S = 0;
  const Share a1 = SharePeriod(res[kResQueNclBalanceA], res[kResQueNclBalanceA], L, 1.0, &res[kResQueNclBalanceCode1]);
  S += a1.taken;
  const Share a2 =
      SharePeriod(res[kResQueNclBalanceB], res[kResQueNclBalanceB], L - S, 1.0, &res[kResQueNclBalanceCodes2To4]);
  S += a2.taken;
  const Share a3 = SharePeriod(res[kResQueNclBalance23], A, L - S, kFourThirds, &res[kResQueNclLeftCodes5And6]);
  S += a3.taken;
  const Share a4 = SharePeriod(res[kResQueNclBalance34], B, L - S, kThreeHalves, &res[kResQueNclLeftCodes7To16]);
  S += a4.taken;
  const Share a5 = SharePeriod(res[kResQueNclBalance2000], C, L - S, 2.0 * r, &res[kResQueNclBalanceCode17]);
  S += a5.taken;
  const Share a6 = SharePeriod(res[kResQueNclBalanceCurrent], res[kResQueNclBalanceCurrent], L - S, 1.0,
                               &res[kResQueNetCapLossBalance]);

  if (flags != kPrint) return;
  BeginPage("A40", 0, 0);
  p.QueA40PageCount += 1;
  PutDecimal(500, toCurrent2000);
  PutAmountAlways(101, res[kResQueNclBalanceA]);
  PutAmountAlways(102, res[kResQueNclBalanceB]);
  PutAmount(103, res[kResQueNclBalance23]);
  PutAmountAlways(3, A);
  PutAmount(104, res[kResQueNclBalance34]);
  PutAmountAlways(4, B);
  PutAmount(105, res[kResQueNclBalance2000]);
  PutAmountAlways(5, C);
  PutAmountAlways(66, res[kResQueNclBalanceCurrent]);
  PutAmount(6, T);
  PutDecimal(505, toCurrent2000);
  PutAmount(11, res[kResQueNclBalanceA]);
  PutAmount(12, res[kResCapGainsDeductionEarlierPeriod848]);
  PutAmount(13, res[kResCapGainsDeductionEarlierPeriod1674]);
  PutAmount(14, D);
  PutAmount(15, res[kResCapGainsDeductionEarlierPeriod1384]);
  PutAmount(16, E);
  PutAmount(170, res[kResCapGainsDeductionEarlierPeriod606]);
  PutAmount(144, F);
  PutAmount(160, G);
  PutAmount2(18, 17, H);
  PutAmountAlways(19, P);
  PutAmount(20, Q);
  PutAmount(21, M);
  PutAmount(22, N);
  PutAmount(123, T);
  PutAmount(223, N);
  if (P > 0) PutAmount(23, U);
  PutAmount(25, V);
  PutAmountAlways(26, L);
  PutAmount(30, res[kResQueNclBalanceA]);
  PutAmount(127, a1.taken);
  PutAmount(128, a1.left);
  PutAmountAlways(130, res[kResQueNclBalanceCode1]);
  PutAmount(35, res[kResQueNclBalanceB]);
  PutAmount(227, a2.taken);
  PutAmount(228, a2.left);
  PutAmountAlways(230, res[kResQueNclBalanceCodes2To4]);
  PutAmount(40, A);
  PutAmount(327, a3.taken);
  PutAmount(328, a3.left);
  PutAmountAlways(330, res[kResQueNclLeftCodes5And6]);
  PutAmount(50, B);
  PutAmount(427, a4.taken);
  PutAmount(428, a4.left);
  PutAmountAlways(430, res[kResQueNclLeftCodes7To16]);
  PutAmount(60, C);
  PutAmount(527, a5.taken);
  PutAmount(528, a5.left);
  PutAmountAlways(530, res[kResQueNclBalanceCode17]);
  PutDecimal(529, 2.0 * r);
  PutAmount(65, res[kResQueNclBalanceCurrent]);
  PutAmount(627, a6.taken);
  PutAmount(628, a6.left);
  PutAmountAlways(630, res[kResQueNetCapLossBalance]);
  PutAmount(27, a1.taken + a2.taken + a3.taken + a4.taken + a5.taken);
}
