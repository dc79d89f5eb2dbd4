#include "calc/farmloss.h"

#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

namespace {

// Identification value of "Hobby-Farm": 1 when farming is not a chief
// source of income.
constexpr int kIdValueHobbyFarm = 47;
constexpr uint32_t kHobbyFarmYes = 1;

}  // namespace

void CalcRestrictedFarmLoss(int64_t carryForward, int64_t farming, int64_t* restricted, int64_t* farmingLine,
                            int64_t* claimed, int32_t print) {
  int64_t restrictedLoss = 0;
  int64_t line = farming;
  int64_t claim = 0;
  if (farming > 0) {
    // Losses of earlier years are claimed against farming income only.  A
    // negative carry-forward is no loss and claims nothing.
    const int64_t available = FloorAtZero(carryForward);
    claim = farming < available ? farming : available;
  } else if (CurIdNumbers[kIdValueHobbyFarm] == kHobbyFarmYes) {
    // The deductible part: the first part of the loss, then half the rest
    // up to a cap; the remainder is restricted.
    const YearParameters& y = YearParams;
    const int64_t loss = -farming;
    const int64_t half = PositiveDiff(loss, y.Cnil6808CapBase) / 2;
    const int64_t limit = y.Cnil6808CapBase + (half < y.Cnil6808CapExtra ? half : y.Cnil6808CapExtra);
    line = farming > -limit ? farming : -limit;
    restrictedLoss = PositiveDiff(loss, -line);
    if (print == 1) {
      PutAmount2Always(7200, 7201, loss);
      PutAmountAlways(7202, half);
      PutAmountAlways(7203, limit);
      PutAmountAlways(7204, -line);
      PutAmountAlways(7205, restrictedLoss);
    }
  }
  if (restricted) *restricted = restrictedLoss;
  if (farmingLine) *farmingLine = line;
  if (claimed) *claimed = claim;
}
