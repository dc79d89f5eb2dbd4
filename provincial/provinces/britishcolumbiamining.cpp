/*
 * Turns slip expenses into a credit at the year's rate, adds the earlier carry-forwards and uses
 * the total up to the tax. What is left goes first to the entered carry-backs and then forward.
 * The results are stored on every call; after that the function writes the lines or the next-year
 * history, not both.
 */
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provinces/britishcolumbia.h"
#include "provincial/provinces/miningcredit.h"
#include "provincial/provstate.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 19000;
constexpr int32_t kPrint = 0x001;
constexpr int32_t kLines = 0x00D;
constexpr int32_t kHistory = 0x020;
constexpr int32_t kLineFlags = 0x200;
constexpr int32_t kFirstCode = 2, kLastCode = 5;

}  // namespace

int64_t CalcMiningCreditProv10(int32_t flags) {
  PersonRecord& p = Cur();
  int64_t* r = p.results;

  // 1-2. Expenses of the slips; the carry-forwards of codes 2 to 5.
  const miningcredit::Entries e = miningcredit::ReadEntries(kBritishColumbia);
  int64_t carried = 0;
  for (int32_t code = kFirstCode; code <= kLastCode; ++code) carried += e.forwardByCode[code];

  // 3. The credit of the year and the credit used.
  int64_t cur = ApplyRate(e.expenses, YearParams.BritishColumbiaMiningRate);
  GetLineOverride(kForm, 6880, &cur);
  // The tax is only read here, so it has to be in the results before this call.
  const int64_t tax = r[kResBcTaxAfterPoliticalLabour];
  const int64_t available = cur + carried;
  const int64_t smaller = MinAmount(2, tax, available);
  int64_t used = smaller;
  GetLineOverride(kForm, 6881, &used);

  // 4. What is not used is carried back, then forward.
  int64_t a = 0, u = 0, unused = 0, cb5 = 0, cb4 = 0, cb3 = 0, carriedBack = 0, next = 0;
  // With a tax of 350, 300 for the year and 200 carried, 350 is used and 150 is unused;
  // carry-backs of 40 leave 110 to go forward. When everything is used, the carry-backs are not
  // read and these amounts stay 0.
  if (used < available) {
    a = available;
    u = used;
    unused = PositiveDiff(available, used);
    cb5 = e.backByCode[5];
    cb4 = e.backByCode[4];
    cb3 = e.backByCode[3];
    GetLineOverride(kForm, 6882, &cb5);
    GetLineOverride(kForm, 6883, &cb4);
    GetLineOverride(kForm, 6884, &cb3);
    carriedBack = cb3 + cb4 + cb5;
    next = PositiveDiff(unused, carriedBack);
  }

  // 5. Results.
  r[kResBritishColumbiaMiningExplorationCredit500] = used;
  r[kResBritishColumbiaMiningCreditLeft] = next;
  r[kResBritishColumbiaMiningExplorationCredit] = cur;

  // 6. Page P41 and the lines.
  if ((flags & kLines) != 0 && (cur != 0 || used != 0)) {
    if ((flags & kPrint) != 0) {
      BeginPage("P41", 0, 0);
      p.BritishColumbiaMiningPageCount += 1;
      PutAmount(1, e.expenses);
      PutAmount(4, cur);
      PutAmount(50, carried);
      PutAmount(60, available);
      PutAmount(5, tax);
      PutAmount(6, smaller);
      PutAmount(8, a);
      PutAmount(9, u);
      PutAmount(10, unused);
      PutAmount2(214, 14, carriedBack);
      PutAmount(15, next);
      PutDateOrToday(16);
    }
    PutAmountFlags(6880, cur, kLineFlags);
    PutAmountFlags(6881, used, kLineFlags);
    PutAmountFlags(6882, cb5, kLineFlags);
    PutAmountFlags(6883, cb4, kLineFlags);
    PutAmountFlags(6884, cb3, kLineFlags);
    // Returning here keeps the history from being written in a pass that wrote the lines. If cur
    // and used are both 0, the history step is still reached.
    return used;
  }

  // 7. Next-year history: codes 2 to 5, oldest first, then the rest of the
  // year's credit.
  if ((flags & kHistory) != 0)
    miningcredit::WriteCarryForwardHistory(e, kFirstCode, kLastCode, carriedBack + used, cur);
  return used;
}
