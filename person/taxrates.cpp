/*
 * Derives two rate estimates from figures already stored in a person's results, so the calculation
 * must have run first; neither function changes them. The marginal rate scales the bracket rate by
 * a factor for provincial tax and surtaxes, while the average rate divides a net tax by income.
 */
#include "person/taxrates.h"

#include "common/money.h"
#include "person/personslots.h"

namespace {

constexpr int kQuebecSlot = 1;

}  // namespace

double MarginalTaxRate(int32_t kind, int32_t person, const JurisdictionRateRow* rates,
                       const int64_t* allocations) {
  if (person != 0 && person != 1) return 0.0;
  const PersonRecord& p = PersonSlots[person];
  if (kind == 0) {
    // An unknown province code has no row: only the federal part counts.
    const uint32_t code = p.IdNumbers[kIdValueProvResidence];
    const uint32_t j = code < static_cast<uint32_t>(kJurisdictionSlots) ? code : 0;
    const JurisdictionRateRow& r = rates[j];
    double f = 1.0;
    if (j != kQuebecSlot) {
      const int64_t t = ApplyRate(allocations[j], r.factor);
      if (t > r.surtaxThreshold1) f = 1.0 + r.surtaxRate1 * r.factor;
      if (t > r.surtaxThreshold2) f = f + r.surtaxRate2 * r.factor;
    }
    // With factor 0.5, only the first surtax applying at 0.2, and a 22 percent bracket, f is 1 +
    // 0.1 + 0.5 = 1.6, giving 0.352 before addedRate.
    f = f + r.factor;
    return f * static_cast<double>(p.results[kResFedBracketRatePercent]) * 0.01 + r.addedRate;
  }
  if (kind == 1) {
    const JurisdictionRateRow& q = rates[kQuebecSlot];
    double f = 1.0;
    const int64_t base = p.results[kResQueSurtaxBase];
    if (base > q.surtaxThreshold1) f = 1.0 + q.surtaxRate1;
    if (base > q.surtaxThreshold2) f = f + q.surtaxRate2;
    return f * static_cast<double>(p.results[kResQueBracketRatePercent]) * 0.01;
  }
  return 0.0;
}

double AverageTaxRate(int32_t kind, int32_t person) {
  if (person != 0 && person != 1) return 0.0;
  if (kind < 0 || kind > 2) return 0.0;
  const int64_t* r = PersonSlots[person].results;
  int64_t n = 0;
  if (kind == 0 || kind == 2) {
    n = r[kLine435TotalPayable] -
        PositiveDiff(r[kLine482TotalCredits],
                     PositiveDiff(r[kLine437TotalIncomeTax], r[kLine438FederalTransfer]) + r[kLine476InstalmentsPaid]);
  }
  if (kind == 1 || kind == 2) {
    n = n + r[kQueLine453] + r[kQueLine451TaxDeducted] + r[kQueLine470];
  }
  int64_t d;
  if (kind == 0) {
    d = r[kLine150TotalIncome];
  } else if (kind == 1) {
    d = r[kQueLine199TotalIncome];
  } else {
    // Both taxes are summed but the incomes averaged: 14000 of tax on incomes of 50000 and 48000
    // gives 14000 / 49000, about 0.286.
    d = (r[kLine150TotalIncome] + r[kQueLine199TotalIncome]) / 2;
  }
  // Only the divisor is checked, so a negative n gives a negative rate.
  return d > 0 ? static_cast<double>(n) / static_cast<double>(d) : 0.0;
}
