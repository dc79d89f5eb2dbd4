/*
 * Looks up a credit rate by a linear search through the income-limit table of the run's TaxYear.
 * The limits ascend in whole dollars while the income comes in cents, so each limit is scaled
 * before comparing, and the position of the first limit not exceeded gives the rate.
 */
#include "calc/quechildcarerate.h"

#include "common/eventlog.h"
#include "common/settings.h"

namespace {

// Each table needs exactly this many limits: missing ones would be filled with zeros, which no
// positive income matches, so incomes in that range would drop to the lowest rate.
constexpr int kRateLimits = 49;
constexpr double kTopRate = 0.75;
constexpr double kRateStep = 0.01;
constexpr double kRateAboveLimits = 0.26;
// 42,949,672.96 dollars, far above the last limit of each table, so the early return agrees with
// the search.
constexpr int64_t kIncomeCeiling = int64_t{1} << 32;  // cents

// Family-income limits in whole dollars; limit i carries 0.75 - 0.01 x i.
constexpr int32_t kLimits2004[kRateLimits] = {
    28705, 29765, 30830, 31890, 32950, 34015, 35080, 36145, 37205, 38265, 39330, 40390, 41460,
    42520, 43580, 44645, 45705, 46765, 47835, 48895, 49965, 51025, 52085, 53150, 54215, 55280,
    56340, 57400, 58465, 59525, 60595, 61655, 62715, 63780, 64840, 65905, 66970, 68030, 69095,
    70155, 71220, 72280, 73345, 74410, 75470, 76535, 77595, 78655, 79725};
// The twenty-first limit is 50,668 as published.  The last one, 80,565,
// is kept as published too, though its step from 79,780 is smaller than the
// others (about 1,080).
constexpr int32_t kLimits2005[kRateLimits] = {
    29115, 30190, 31270, 32345, 33420, 34500, 35580, 36660, 37735, 38810, 39890, 40965, 42050,
    43125, 44200, 45280, 46355, 47430, 48520, 49595, 50668, 51755, 52830, 53910, 54990, 56070,
    57145, 58220, 59300, 60375, 61460, 62535, 63610, 64690, 65765, 66845, 67925, 69000, 70080,
    71155, 72235, 73310, 74390, 75470, 76545, 77625, 78705, 79780, 80565};
constexpr int32_t kLimits2006[kRateLimits] = {
    29810, 30915, 32020, 33120, 34220, 35330, 36435, 37540, 38640, 39745, 40850, 41950, 43060,
    44165, 45265, 46370, 47470, 48570, 49685, 50785, 51895, 52995, 54100, 55205, 56310, 57415,
    58520, 59620, 60725, 61825, 62940, 64040, 65140, 66245, 67350, 68455, 69560, 70655, 71760,
    72865, 73970, 75070, 76175, 77285, 78385, 79490, 80590, 81695, 82805};

}  // namespace

double GetQuebecChildCareRate(int64_t familyIncome) {
  const int32_t* limits = TaxYear == 2004   ? kLimits2004
                          : TaxYear == 2005 ? kLimits2005
                          : TaxYear == 2006 ? kLimits2006
                                            : nullptr;
  // 0.0 lies outside the range of real rates, so a caller can tell it from a result.
  if (!limits) {
    EventLog("Unsupported taxyear in GetQuebecChildCareRate");
    return 0.0;
  }
  if (familyIncome < 0) return kTopRate;
  if (familyIncome >= kIncomeCeiling) return kRateAboveLimits;
  // For 2006, 30,915.00 stops at i = 1 and gives 0.74; one cent more goes on to i = 2 and 0.73.
  for (int i = 0; i < kRateLimits; ++i)
    if (familyIncome <= int64_t{limits[i]} * 100) return kTopRate - kRateStep * i;
  // One step below the 0.27 of the last limit, i = 48.
  return kRateAboveLimits;
}
