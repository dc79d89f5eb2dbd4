#include "provincial/provinces/nunavut.h"

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "provincial/provinces/territorytax.h"
#include "provincial/provstate.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 53000;  // Nunavut form base
constexpr int32_t kMultiJurisLine = 512;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kSummary = 0x004;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kLayoutFlags = kPrint | kLayout;
constexpr uint32_t kChannelFlags = kPrint | kSummary | kEfile;


void PutShare(uint16_t field, double share) { PutText(field, FormatRate(share, 0)); }

}  // namespace

void CalcNunavutTax(int64_t* result, double share, uint32_t flags) {
  PersonRecord& p = Cur();
  int64_t* r = p.results;
  const bool resident = Residence(p) == kNunavut;
  const bool multi = p.MultiJurisFlag != 0;
  const bool print = (flags & kPrint) != 0;

  // 1-5. Page, bracket tax, credits, split income, the dividend, overseas
  // and carry-over credits and the additional tax for minimum tax purposes.
  const TerritoryTaxBase base = CalcTerritoryTaxBase(kNunavut, kForm, "P20", "P38", "SF1", flags);
  const auto [t, credits, splitTax, x, d, o, c, z, yTax, amtBase, a, v] = base;

  // 6-8. Share, foreign tax credit, the tax and the split-income minimum.
  const int64_t vs = ApplyRate(v, share);
  const int64_t ftc = resident ? CalcProvForeignTaxCredit(vs, 0) : 0;
  int64_t value = PositiveDiff(vs, ftc);
  if (multi) GetLineOverride(kFormMultiJurisdiction, kMultiJurisLine, &value);
  int64_t scratch = 0;
  if (!result) result = &scratch;
  *result = value;
  const int64_t g = value;
  ProvSplitIncomeMinimum(result, kNunavut, splitTax, ftc, g, 0);

  // 9. Writes.
  if ((flags & kLayoutFlags) != 0) {
    PutAmount(13, t);
    PutAmount(15, x);
    PutAmount(16, credits);
    PutAmount(18, r[kLine120TaxableDividends]);
    PutAmount(19, r[kLine426OverseasEmploymentTax]);
    PutAmount(20, r[kLine427]);
    PutAmount2(221, 21, z);
    PutAmountAlways(22, yTax);
    PutAmount(23, a);
    PutAmount(24, v);
    PutAmount(6156, ftc);
    PutAmount(428, g);
    if (!print) {
      PutAmount(218, amtBase);
      PutShare(25, share);
      PutAmount(26, vs);
    } else {
      PutAmount(1000, amtBase);
    }
  }
  PutTerritoryCreditLines(base, multi, flags);

  // 10-11. The foreign tax credit and split income pages.
  WriteTerritoryClosingPages(kNunavut, resident, multi, vs, splitTax, ftc, g, result, flags);
}

void CalcNunavutCredits(uint32_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const bool print = (flags & kPrint) != 0;

  // 1. Page.
  if (print) {
    BeginPage("P45", r[kResProvCreditForLine479] == 0 ? 1 : 0, 0);
    p.ProvCreditFormCount += 1;
  }

  // 2-3. Income and the cost of living credit.
  const int64_t b = PositiveDiff(r[kResOwnSpouseTestIncome], r[kLine250OtherPaymentsDeduction]);
  const int64_t c = PositiveDiff(b, r[kResProvLine6054Total]);
  int64_t col = CalcNunavutCostOfLivingCredit(slot, 0);
  GetLineOverride(kForm, 6390, &col);

  // 4. Political contribution credit, within the tax left.
  const int64_t tax = r[kResNunavutNetProvTax];
  const int64_t political = p.PoliticalCredits[kNunavut];
  const int64_t contributions = r[kExtPoliticalByJurisdiction + kNunavut];
  const int64_t room1 = PositiveDiff(tax, col);
  const int64_t pol = FloorAtZero(MinAmount(2, political, room1));
  p.OptimizationCounters[kOptNunavutPoliticalContributionCreditNot] = contributions > 0 && pol == 0 ? 1 : 0;

  // 5. The credit carried forward, within what is left.
  const int64_t carried = r[kResVentureCapCarriedForwardCodes];
  const int64_t room2 = PositiveDiff(room1, pol);
  const int64_t used = FloorAtZero(MinAmount(2, carried, room2));
  p.OptimizationCounters[kOptNunavutUnusedRiskCapitalInvestment] = carried > 0 && used == 0 ? 1 : 0;

  // 6. T1 line 479.
  r[kResProvCreditForLine479] = pol + used + col;
  r[kResEntry1844] = carried;
  r[kResNunavutCarriedCredit] = used;
  // What the carried credit keeps for next year.
  r[kResNunavutVentureCapitalCarry] = PositiveDiff(carried, used);

  // 7. Writes.
  if ((flags & kChannelFlags) == 0) return;
  if (print) {
    PutAmount(7, r[kResOwnSpouseTestIncome]);
    PutAmount(8, r[kLine250OtherPaymentsDeduction]);
    PutAmountAlways(9, b);
  }
  PutAmount(6054, r[kResProvLine6054Total]);
  PutAmount(6390, col);
  if (print) {
    PutAmountAlways(11, c);
    PutAmount(3, political);
    PutAmount(4, tax);
    PutAmount(36, col);
    PutAmountAlways(37, room1);
    PutAmount(38, pol);
    PutAmount(6, r[kResProvCreditForLine479]);
    PutAmount2(42, 43, carried);
    PutAmount(20, room1);
    PutAmount(21, pol);
    PutAmount(22, room2);
    PutAmount(23, used);
    PutAmount(13, carried);
    PutAmount(14, room1);
    PutAmount(15, pol);
    PutAmount(16, room2);
    PutAmount(17, used);
    PutAmountAlways(18, r[kResProvCreditForLine479]);
  }
  PutAmount(6391, contributions);
}
