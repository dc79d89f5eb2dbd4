#include "federal/sliplist.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/linedetails.h"
#include "investments/invpages.h"
#include "investments/sliplistings.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

int32_t SlipListPageBegun = 0;

namespace {

constexpr int32_t kQuebecProvince = 1;

// The slip kinds of the listing, in the order they are listed.
constexpr int32_t kListedSlipKinds[] = {1,  6,  7,  11, 10, 29, 2, 9,  8,  18, 3,  12, 17, 5,
                                        19, 22, 25, 21, 24, 30, 28, 4, 13, 27, 15, 16, 31, 32};

}  // namespace

void outSlipList() {
  SlipListPageBegun = 0;
  const int32_t province = static_cast<int32_t>(CurrentRecord().IdNumbers[kIdValueProvResidence]);
  if (!HasSlipsToList()) {
    // Without slips on either side no listing writes anything: each would
    // only build its empty totals and save and restore the section context
    // (selecting the current person again).  One save and restore leaves
    // the same state as the listings' many.
    SectionCtxGuard guard;
    return;
  }
  for (int32_t kind : kListedSlipKinds) ListSlipSources(kind, province);
}

void BeginSlipListPage(int32_t province) {
  if (SlipListPageBegun != 0) return;
  BeginPage(province == kQuebecProvince ? "N10" : "N11", 0, 0);
  SlipListPageBegun = 1;
}

void outFedLine314Details(int32_t print) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int64_t maximum = YearParams.PensionIncomeAmountMax;
  const int64_t base =
      FloorAtZero(r[kResPensionIncomeOther] - r[kResPensionIncomeExclA] - r[kResPensionIncomeExclB] +
                  r[kLine115OtherPensions]);
  const int64_t cuts = r[kResPensionIncomeCutA] + r[kResPensionIncomeCutB];
  // An eligible pension income the user entered replaces the computed one;
  // a negative entry counts as none.
  const bool entered = p.inputCounts[kExtPensDedOv - kExtendedResultsBase] != 0;
  r[kResEligiblePensionIncome] = entered ? FloorAtZero(r[kExtPensDedOv]) : FloorAtZero(base - cuts);
  // T1 line 314: pension income amount, prorated for a year split by a
  // bankruptcy; none for a non-resident.
  int64_t amount =
      std::min(ApplyRate(std::min(r[kResEligiblePensionIncome], maximum), p.ProrationFactor2), maximum);
  if (ResidencyTestFailed(p.ResidencyFlags)) amount = 0;
  GetLineOverride(kFormT1, 314, &amount);
  r[kLine314PensionIncome] = amount;
  if (print == 0) return;

  BeginFedLinePage(314);
  BeginGroup(314);
  PutAmount(521, r[kLine115OtherPensions] - r[kResPensionIncomeExclB]);
  PutAmount(522, r[kResPensionIncomeOther] - r[kResPensionIncomeExclA]);
  PutAmount(523, base);
  PutAmount(526, r[kResPensionIncomeCutA]);
  PutAmount(527, r[kResPensionIncomeCutB]);
  PutAmount(528, cuts);
  PutAmount(529, r[kResEligiblePensionIncome]);
  PutAmount(530, r[kLine314PensionIncome]);
  EndGroup(314);
}

void OffsetAmounts(int64_t* a, int64_t* b) {
  if (!a || !b) return;
  const int64_t both = std::min(FloorAtZero(*a), FloorAtZero(*b));
  *a = FloorAtZero(*a - both);
  *b = FloorAtZero(*b - both);
}
