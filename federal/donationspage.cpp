#include "federal/donationspage.h"

#include <algorithm>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr uint32_t kFlagPrint = 0x01;

}  // namespace

void CalcDonations(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  const int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool print = (static_cast<uint32_t>(flags) & kFlagPrint) != 0;

  // Lines 337 and 339 as the schedule shows them.  Copies: the page runs
  // for print and for e-filing, and the pass already applied the override
  // of line 339 to its result, so only a replacing override of 339 is
  // taken again (an additive one is in the result once).
  int64_t line337 = r[kLine337GiftsDepreciableProperty];
  GetLineOverride(0, 337, &line337);
  int64_t line339 = r[kLine339GiftedPropertyGains];
  GetReplacingLineOverride(0, 339, &line339);

  // The limit on gifts: 75 % of net income plus 25 % of the gains on gifted
  // property, never more than net income.
  const int64_t netIncome = r[kResNetIncomeFloored0];
  const int64_t incomeLimit = ApplyRate(netIncome, y.DonationLimitRate);
  const int64_t gains = line337 + line339;
  const int64_t gainsLimit = ApplyRate(gains, y.DonationGiftedGainsRate);
  const int64_t limit = std::min(incomeLimit + gainsLimit, netIncome);

  if (print) {
    BeginPage("S05", 0, 0);
    p.DonationsPageCount += 1;
    PutAmount(1, r[kResFedDonationsAvailable]);
    PutAmount(236, netIncome);
    PutAmount(2, incomeLimit);
    PutAmount(105, gains);
    PutAmount(5, gainsLimit);
    PutAmount(6, limit);
    PutAmount(344, r[kLine344TotalDonations]);
    PutAmount(345, r[kLine345DonationsLowRate]);
    PutAmount(347, r[kLine347DonationsAboveLow]);
    PutAmount(349, r[kLine349Donations]);
    PutAmount(337, line337);
    PutAmount(50, r[kResNetCapLossBase]);
    PutAmount(51, r[kResNetCapLossWorkAmount]);
  }
  PutAmount(339, line339);
  PutAmount(340, r[kLine340DonationsClaimedKinds]);
  PutAmount(342, r[kLine342DonationsClaimedKind]);
  if (print) {
    PutAmount(346, r[kLine346CreditDonationsLow]);
    PutAmount(348, r[kLine348CreditDonationsHigh]);
  }
}
