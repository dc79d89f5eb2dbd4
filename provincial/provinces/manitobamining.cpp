/*
 * Works out a person's Manitoba mining exploration credit and how much of it the year's tax can
 * absorb. Expenses at the year's rate plus the carried-forward credits make the credit available;
 * the tax in r[kResManitobaTaxAfterCommunityEnterprise] caps what is used, so the caller must
 * store that result first. With flags 0 the amounts are just computed and stored; a page bit adds
 * page SB8, and the 0x020 bit without a page bit writes next-year history.
 */
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provinces/manitoba.h"
#include "provincial/provinces/miningcredit.h"
#include "provincial/provstate.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 19000;
constexpr int32_t kPageFlags = 0x401;
constexpr int32_t kHistory = 0x020;
constexpr int32_t kLineFlags = 0x200;

}  // namespace

int64_t CalcMiningCreditProv7(int32_t flags) {
  PersonRecord& p = Cur();
  int64_t* r = p.results;

  // 1-2. Expenses of the slips, the carry-forwards and the carry-backs.
  const miningcredit::Entries e = miningcredit::ReadEntries(kManitoba);
  p.WarningCounters[kWarnIndicatedSpouseNotCanadianResident105] = e.lastSeparateResMark;

  // 3. The credit of the year and the credit used.
  int64_t cur = ApplyRate(e.expenses, YearParams.ManitobaMiningRate);
  // The override comes before available is formed, so an overridden credit also reaches the amount
  // used, the amount left and the history.
  GetLineOverride(kForm, 6885, &cur);
  const int64_t available = cur + e.carriedForward;
  const int64_t tax = r[kResManitobaTaxAfterCommunityEnterprise];
  const int64_t used = MinAmount(2, tax, available);

  // 4. Carry-backs and the credit left.
  int64_t cb5 = e.backByCode[5], cb4 = e.backByCode[4], cb3 = e.backByCode[3];
  GetLineOverride(kForm, 6886, &cb5);
  GetLineOverride(kForm, 6887, &cb4);
  GetLineOverride(kForm, 6888, &cb3);
  const int64_t carriedBack = cb3 + cb4 + cb5;
  // Each step stops at zero. With 500 available, 300 used and 150 carried back, 50 is left; a
  // carry-back of 250 would leave 0.
  const int64_t left = PositiveDiff(PositiveDiff(available, used), carriedBack);

  // 5. Results.
  r[kResManitobaMiningCreditLeftAfter] = left;
  r[kResManitobaMiningExplorationCreditYear] = cur;
  r[kResManitobaMiningCreditCarriedBack946] = cb5;
  r[kResManitobaMiningCreditCarriedBack] = cb4;
  r[kResManitobaMiningCreditCarriedBack966] = cb3;
  p.ManitobaMiningCreditUsed = used;

  // 6. Next-year history: codes 3 to 5, oldest first, then the rest of the
  // year's credit.
  if ((flags & kPageFlags) == 0 && (flags & kHistory) != 0)
    miningcredit::WriteCarryForwardHistory(e, 3, 5, used + carriedBack, cur);

  // 7. Page SB8.
  if ((flags & kPageFlags) != 0) {
    BeginPage("SB8", 0, 0);
    p.ManitobaMiningPageCount += 1;
    PutAmount(1, e.carriedForward);
    PutAmount(2, e.expenses);
    PutAmount(4, cur);
    PutAmount(5, available);
    PutAmount(6, tax);
    PutAmount(7, MinAmount(2, available, tax));
    PutAmount(8, used);
    PutAmountFlags(6885, cur, kLineFlags);
    PutAmountFlags(6886, cb5, kLineFlags);
    PutAmountFlags(6887, cb4, kLineFlags);
    PutAmountFlags(6888, cb3, kLineFlags);
    PutAmount(9, available);
    PutAmount(10, used);
    PutAmount(11, PositiveDiff(available, used));
    PutAmount(13, left);
    PutAmount2(14, 114, carriedBack);
    PutDateOrToday(100);
  }
  return used;
}
