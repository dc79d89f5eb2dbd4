#include "calc/brackettax.h"

#include "common/jurisdictionrates.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"

namespace {

constexpr uint32_t kQuebecRow = 1;
constexpr uint32_t kBritishColumbiaRow = 10;
constexpr uint32_t kNorthwestTerritoriesRow = 12;
constexpr uint32_t kNunavutRow = 18;

// Chart fields of the Quebec tax page: one column per bracket, the last
// column for the top bracket.
constexpr uint16_t kQuebecIncomeField = 610;
constexpr uint16_t kQuebecExcessField = 620;
constexpr uint16_t kQuebecExcessTaxField = 630;
constexpr uint16_t kQuebecTaxField = 640;

const BracketTable& Row(uint32_t jurisdiction) {
  static const BracketTable kNone{};
  return jurisdiction < static_cast<uint32_t>(kJurisdictionSlots) ? YearParams.BracketTables[jurisdiction] : kNone;
}

// The column base of the chart fields of every row but Quebec's: the
// income is written at base + 2, the excess at + 4, the tax on the excess
// at + 6 and the tax at + 8.  British Columbia's fourth and fifth brackets
// and the top brackets of the Northwest Territories and Nunavut have their
// columns where the page has room for them.
uint16_t ChartColumnBase(uint32_t jurisdiction, int bracket) {
  switch (bracket) {
    case 0: return 70;
    case 1: return 80;
    case 2: return 90;
    case 3:
      return jurisdiction == kBritishColumbiaRow || jurisdiction == kNorthwestTerritoriesRow ||
                     jurisdiction == kNunavutRow
                 ? 60
                 : 100;
    default:
      if (jurisdiction == kBritishColumbiaRow) return 50;
      if (jurisdiction == kNorthwestTerritoriesRow || jurisdiction == kNunavutRow) return 60;
      return 100;
  }
}

void WriteChart(uint32_t jurisdiction, int bracket, int64_t income, int64_t excess, int64_t taxOnExcess, int64_t tax) {
  if (jurisdiction == kQuebecRow) {
    const uint16_t column = static_cast<uint16_t>(bracket < 2 ? bracket : 2);
    PutAmountAlways(static_cast<uint16_t>(kQuebecIncomeField + column), income);
    PutAmountAlways(static_cast<uint16_t>(kQuebecExcessField + column), excess);
    PutAmountAlways(static_cast<uint16_t>(kQuebecExcessTaxField + column), taxOnExcess);
    PutAmountAlways(static_cast<uint16_t>(kQuebecTaxField + column), tax);
    return;
  }
  const uint16_t base = ChartColumnBase(jurisdiction, bracket);
  PutAmountAlways(static_cast<uint16_t>(base + 2), income);
  PutAmountAlways(static_cast<uint16_t>(base + 4), excess);
  PutAmountAlways(static_cast<uint16_t>(base + 6), taxOnExcess);
  PutAmountAlways(static_cast<uint16_t>(base + 8), tax);
}

}  // namespace

void CalcBracketTax(uint32_t jurisdiction, int64_t income, int64_t* tax, int64_t* lowerBound, int64_t* baseTax,
                    int64_t* excess, int64_t* ratePercent, int64_t* taxOnExcess, uint32_t flags) {
  const BracketTable& t = Row(jurisdiction);
  // The last bracket whose lower bound the income exceeds; a row with fewer
  // brackets stops at its first unused bound (the not-computed marker).
  int k = 0;
  while (k < kBracketCount - 1 && income > t.BracketThresholds[k + 1]) ++k;
  *lowerBound = t.BracketThresholds[k];
  *baseTax = t.BracketBaseTax[k];
  *excess = income - *lowerBound;
  *taxOnExcess = ApplyRate(*excess, t.BracketRates[k]);
  *tax = *baseTax + *taxOnExcess;
  *ratePercent = static_cast<int64_t>((t.BracketRates[k] + 0.005) * 100.0);
  if (flags & kBracketChartFlags) WriteChart(jurisdiction, k, income, *excess, *taxOnExcess, *tax);
}

void CalcBracketTaxTotal(uint32_t jurisdiction, int64_t income, int64_t* tax, uint32_t flags) {
  int64_t lowerBound, baseTax, excess, ratePercent, taxOnExcess;
  CalcBracketTax(jurisdiction, income, tax, &lowerBound, &baseTax, &excess, &ratePercent, &taxOnExcess, flags);
}

void GetBracketRates(uint32_t jurisdiction, double* lowest, double* second, double* top) {
  *lowest = *second = *top = 0.0;
  if (jurisdiction > 18) return;
  const BracketTable& t = Row(jurisdiction);
  *lowest = t.BracketRates[0];
  *second = t.BracketRates[1];
  // The top rate is the rate of the row's highest bracket.
  switch (jurisdiction) {
    case 1: case 2: case 3: case 6: case 7: case 8: *top = t.BracketRates[2]; break;
    case 0: case 4: case 5: case 11: case 12: case 18: *top = t.BracketRates[3]; break;
    case 10: *top = t.BracketRates[4]; break;
    default: *top = 0.0; break;
  }
}

int64_t CalcIncomeForTax(int64_t tax, uint32_t jurisdiction) {
  const BracketTable& t = Row(jurisdiction);
  const bool negative = tax < 0;
  const int64_t magnitude = negative ? -tax : tax;
  // The highest bracket whose base tax the tax reaches: a tax equal to a
  // base tax starts that bracket.
  int k = 0;
  while (k < kBracketCount - 1 && t.BracketBaseTax[k + 1] <= magnitude) ++k;
  const int64_t income =
      t.BracketThresholds[k] + DivideByRate(PositiveDiff(magnitude, t.BracketBaseTax[k]), t.BracketRates[k]);
  return negative ? -income : income;
}
