/*
 * Works out how much of one vehicle's lease cost may be claimed, and prints the charts that show
 * it. Both formulas start from the LeaseFields that ReadLeaseFields collects from the vehicle
 * group open in the document, so a caller must open that group before it asks for an amount. The
 * federal formula takes the smallest of the year's cost and two limits and leaves business use to
 * the caller; the Quebec formula works through two chains of deductions and applies business use
 * itself. CalcVehicleLeasing picks the formula from the return and the statement type. The Quebec
 * charts walk the vehicles of a section on their own and compute each one again.
 */
#include "statements/vehicles/vehicleleasing.h"

#include <algorithm>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "common/jurisdictionrates.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/netincome.h"
#include "statements/vehicles/vehiclefields.h"
#include "statements/vehicles/vehiclepages.h"

namespace {

constexpr int32_t kBusinessStatementSection = 35;
// A lease that starts before this year gets no limit table, so both formulas count its limits as
// 0.
constexpr int32_t kFirstLimitedLeaseYear = 1991;
constexpr double kListPriceShare = 0.85;  // of the larger of the list price and the taxed threshold
constexpr double kDaysInLeaseMonth = 30.0;
constexpr int kQuebecFactorSlot = 1;      // ProvinceCode of Quebec
constexpr int kFormCountQuebecLeasing = 120;  // form counter of the claimed pages "A32"

// Types 4 and 5 are absent because CalcVehicleLeasing sends them through the federal formula even
// for the Quebec return.
bool IsQuebecFormulaType(int32_t type) { return (type >= 1 && type <= 3) || type == kEmploymentStatementType; }

// a x b / 100 truncated toward zero, held within the amounts' range.
int64_t ProductPerHundred(int64_t a, int64_t b) {
  // The product of two amounts can exceed 64 bits, so it is formed in 128 bits and clamped only
  // after the division. For example 4,000,000 x 600,000 / 100 = 24,000,000,000.
  const __int128 q = static_cast<__int128>(a) * b / 100;
  if (q > INT64_MAX) return INT64_MAX;
  if (q < INT64_MIN) return INT64_MIN;
  return static_cast<int64_t>(q);
}

// Business kilometres over total kilometres, not rounded, within 0 to 1;
// 1 without total kilometres.
double UnroundedBusinessUse(const LeaseFields& f) {
  if (!f.totalKmGiven || f.totalKm == 0) return 1.0;
  const double share = static_cast<double>(f.businessKm) / static_cast<double>(f.totalKm);
  return std::clamp(share, 0.0, 1.0);
}

}  // namespace

// Index 0 of each amount pair feeds the federal formula and index 1 the Quebec one. The lease days
// count both the first and the last day, so 1 to 31 December gives 31, and they run from the
// lease's start, not from the start of the tax year.
void ReadLeaseFields(cClientDocBase* doc, int32_t taxYear, LeaseFields* fields) {
  LeaseFields& f = *fields;
  f = LeaseFields{};
  // Date items can only move this end earlier, so the lease days never run past the tax year.
  f.end = DateValue::FromParts(31, 12, static_cast<uint16_t>(taxYear));
  ForEachInVehicleGroup(doc, kVarLeasingCost, [&](const FieldValue& v) {
    if (v.companionChoice == 1) {
      f.thisYear[0] = v.amount;
      f.thisYear[1] = v.secondAmount;
    } else if (v.companionChoice == 2) {
      f.earlierYears[0] = v.amount;
      f.earlierYears[1] = v.secondAmount;
    }
  });
  ForEachInVehicleGroup(doc, kVarLeasingDate, [&](const FieldValue& v) {
    const DateValue date = DateValue::FromText(v.text);
    if (v.companionChoice == 2) {
      // An end before 31 December ends the period; a text that is not a
      // date (day number 0) counts as the earliest end.
      if (date.dayNumber < f.end.dayNumber) f.end = date;
    } else if (v.companionChoice == 1) {
      f.leased = true;
      f.start = date;
      if (date.IsValid() && date.year >= kFirstLimitedLeaseYear) f.limits = LeaseLimitsForYear(date.year);
    }
  });
  ForEachInVehicleGroup(doc, kVarListPrice, [&](const FieldValue& v) {
    f.listPrice[0] = v.amount;
    f.listPrice[1] = v.secondAmount;
  });
  ForEachInVehicleGroup(doc, kVarLeasingOv, [&](const FieldValue& v) {
    f.hasOverride = true;
    f.override_[0] = v.amount;
    f.override_[1] = v.secondAmount;
  });
  ForEachInVehicleGroup(doc, kVarDeemedInt, [&](const FieldValue& v) {
    // The companion is also the index, so slot 0 stays unused and other companions are ignored.
    if (v.companionChoice == 1 || v.companionChoice == 2) f.deemedInterest[v.companionChoice] = v.amount;
  });
  ForEachInVehicleGroup(doc, kVarLeasingReimb, [&](const FieldValue& v) {
    if (v.companionChoice == 1 || v.companionChoice == 2) f.reimbursement[v.companionChoice] = v.amount;
  });
  ForEachInVehicleGroup(doc, kVarTypeVehicle,
                        [&](const FieldValue& v) { f.unlimited = v.integer == kTypeVehicleUnlimitedLease; });
  ForEachInVehicleGroup(doc, kVarExpensesCar, [&](const FieldValue& v) {
    if (v.companionChoice == 3) f.interest = v.amount;
  });
  ForEachInVehicleGroup(doc, kVarPurchDate, [&](const FieldValue& v) {
    f.purchaseGiven = true;
    f.purchase = DateValue::FromText(v.text);
  });
  ForEachInVehicleGroup(doc, kVarDaysInt, [&](const FieldValue& v) {
    f.daysGiven = true;
    f.daysInt = v.integer;
  });
  ForEachInVehicleGroup(doc, kVarKilometres, [&](const FieldValue& v) {
    if (v.companionChoice == 1) {
      f.businessKmGiven = true;
      f.businessKm = v.integer;
    } else if (v.companionChoice == 2) {
      f.totalKmGiven = true;
      f.totalKm = v.integer;
    }
  });
  // The lease days count from the lease's own start.  A vehicle without a
  // lease start (one that is bought) has none: its limits are 0 whatever the
  // days, and a count from the day of the run would change with the clock.
  f.leaseDays = f.leased ? static_cast<int64_t>(f.end.dayNumber) - static_cast<int64_t>(f.start.dayNumber) + 1 : 0;
}

double LeasingSalesTaxFactor(uint32_t province) {
  // A province code beyond the table is not used as an index; it yields 0 and so takes the
  // fallback factor, as does a province whose factor is 0.
  const double factor = province < static_cast<uint32_t>(kJurisdictionSlots) ? YearParams.SalesTaxFactors[province] : 0.0;
  return factor > 0.0 ? factor : YearParams.LeasingFallbackSalesTaxFactor;
}

void ApplyFederalLeaseFormula(const LeaseFields& fields, double factor, FederalLease* out) {
  FederalLease& r = *out;
  r = FederalLease{};
  r.factor = factor;
  const int64_t lc1 = fields.thisYear[0];
  const int64_t threshold = fields.limits ? fields.limits->listPriceThreshold : 0;
  const int64_t monthly = fields.limits ? fields.limits->monthlyCeiling : 0;
  const int64_t ceiling = fields.limits ? fields.limits->capitalCostCeiling : 0;

  r.thresholdTaxed = ApplyRate(threshold, factor);
  r.m85 = ApplyRate(std::max(fields.listPrice[0], r.thresholdTaxed), kListPriceShare);
  // This ceiling covers the whole lease up to now, which is why the cost of earlier years comes
  // off below. With 80,000 a month, 90 days and a factor of 1.10: 7,920,000 / 30 = 264,000; after
  // 200,000 in earlier years, 64,000 is left.
  r.monthlyTaxed = ApplyRate(monthly, static_cast<double>(fields.leaseDays) * factor);
  r.daysLimit = DivideByRate(r.monthlyTaxed, kDaysInLeaseMonth);
  r.afterEarlier = PositiveDiff(r.daysLimit, fields.earlierYears[0]);
  r.ceilingTaxed = ApplyRate(ceiling, factor);
  r.x = ProductPerHundred(r.ceilingTaxed, lc1);
  // The 100 cancels the division made in x, leaving ceiling x cost / m85. With a ceiling of
  // 4,000,000, a cost of 600,000 and m85 of 5,000,000 the limit is 480,000. A zero m85 gives a
  // limit of 0 instead of a division by zero.
  r.listPriceLimit = r.m85 != 0 ? RoundRateResult(static_cast<double>(r.x) * (100.0 / static_cast<double>(r.m85))) : 0;
  r.allowed = std::min({lc1, r.afterEarlier, r.listPriceLimit});
  // The order matters: an unlimited lease replaces the computed minimum, and an override, tested
  // last, replaces both.
  if (fields.unlimited) r.allowed = lc1;
  if (fields.hasOverride) r.allowed = fields.override_[0];
}

// Override and unlimited lease are not looked at here; the callers handle them, so the working
// amounts stay available for the charts.
void ApplyQuebecLeaseFormula(const LeaseFields& fields, double quebecFactor, double businessUse, QuebecLease* out) {
  QuebecLease& r = *out;
  r = QuebecLease{};
  const int64_t lc1 = fields.thisYear[1];
  const int64_t lp = fields.listPrice[1];
  if (fields.limits) {
    // The table holds dollars a day; the 100 turns them into cents. A factor of 1.10 and 20
    // dollars give 2,200.
    r.dailyCeiling = RoundRateResult(100.0 * (quebecFactor * fields.limits->quebecDollarsPerDay));
    r.threshold = ApplyRate(fields.limits->listPriceThreshold, quebecFactor);
  }
  r.daysLimit = fields.leaseDays * r.dailyCeiling;
  r.deemedTotal = fields.deemedInterest[1] + fields.deemedInterest[2];
  r.reimbursementTotal = fields.reimbursement[1] + fields.reimbursement[2];
  // First chain: what the days limit leaves after earlier costs and both deemed interest and
  // reimbursement items. 100,000 less 40,000, 10,000 and 5,000 leaves 45,000.
  r.r1 = PositiveDiff(r.daysLimit, fields.earlierYears[1]);
  r.r2 = PositiveDiff(r.r1, r.deemedTotal);
  r.r3 = PositiveDiff(r.r2, r.reimbursementTotal);
  // The cost is taken as a whole percentage of the list price: 600,000 of 4,000,000 is 15, and 15%
  // of a 3,500,000 threshold is 525,000. Without a list price the percentage, and so this limit,
  // is 0.
  r.percent = lp != 0 ? RoundRateResult(100.0 * (static_cast<double>(lc1) / static_cast<double>(lp))) : 0;
  r.listPriceLimit = RoundRateResult(static_cast<double>(static_cast<__int128>(r.percent) * r.threshold) * 0.01);
  r.m = std::min(lc1, r.listPriceLimit);
  // Second chain: only the items with companion 1 come off here, while the first chain takes both.
  r.m2 = PositiveDiff(r.m, fields.deemedInterest[1]);
  r.m3 = PositiveDiff(r.m2, fields.reimbursement[1]);
  r.allowed = std::min(r.r3, r.m3);
  r.deductible = ApplyRate(r.allowed, businessUse);
}

// The result differs by branch: the federal amount comes back without the rate, the Quebec one
// with it, and callers must not apply business use to the latter again. Statement types that
// neither formula covers return 0.
int64_t CalcVehicleLeasing(cClientCtx* ctx, bool federal, uint32_t flags, int32_t statementType, double rate) {
  if (!ctx || !ctx->document) return 0;
  cClientDoc* doc = ctx->document;
  DocumentFrame frame(doc);
  LeaseFigures fig{};
  fig.businessUse = rate;

  if (federal || statementType == 4 || statementType == 5) {
    ReadLeaseFields(doc, static_cast<int32_t>(ctx->taxYear), &fig.fields);
    ApplyFederalLeaseFormula(fig.fields, LeasingSalesTaxFactor(ctx->province), &fig.federal);
    fig.result = fig.federal.allowed;
    if (flags & 1) {
      // The interest chart: the days and limit of the kind-3 interest.
      const LeaseFields& f = fig.fields;
      fig.dailyInterestLimit = ChartInterestDailyLimit(statementType == kEmploymentStatementType, f.purchase);
      // Without kind-3 interest the days and the limit stay 0 on the chart.
      if (f.interest > 0) {
        fig.interestDays = VehicleInterestDays(f.daysGiven, f.daysInt, f.purchaseGiven, f.purchase,
                                               static_cast<int32_t>(ctx->taxYear), YearParams.DaysInYear);
        fig.interestLimit = fig.interestDays * fig.dailyInterestLimit;
      }
      if (!f.unlimited) {
        VehiclePageValues values{};
        values.lease = &fig;
        values.flags = flags;
        values.statementType = statementType;
        values.federal = federal;
        values.employment = statementType == kEmploymentStatementType;
        WriteVehiclePages(ctx, kVehiclePageLeasingChart, values);
      }
    }
    return fig.result;
  }

  if (!IsQuebecFormulaType(statementType)) return 0;
  // An output request returns here with 0, before the result line is touched, so printing never
  // adds the lease to the totals a second time.
  if (flags != 0) {
    if (flags & 1) {
      if (statementType == kEmploymentStatementType) {
        outQuebecLeasing(ctx, true);
      } else {
        for (int32_t mode = kFindSectionFirst; doc->FindSection(kBusinessStatementSection, mode); mode = 0)
          outQuebecLeasing(ctx, false);
      }
    }
    return 0;
  }
  ReadLeaseFields(doc, static_cast<int32_t>(ctx->taxYear), &fig.fields);
  ApplyQuebecLeaseFormula(fig.fields, YearParams.SalesTaxFactors[kQuebecFactorSlot], rate, &fig.quebec);
  // The override is returned as entered, without the rate; an unlimited lease skips the limits but
  // still takes the rate.
  if (fig.fields.hasOverride) {
    fig.result = fig.fields.override_[1];
  } else if (fig.fields.unlimited) {
    fig.result = ApplyRate(fig.fields.thisYear[1], rate);
  } else {
    fig.result = fig.quebec.deductible;
  }
  if (statementType != kEmploymentStatementType && CurResults) CurResults[kResQueLeasingAmountVehicleTypes] += fig.result;
  return fig.result;
}

void outQuebecLeasing(cClientCtx* ctx, bool employment) {
  if (!ctx || !ctx->document) return;
  cClientDoc* doc = ctx->document;
  DocumentFrame frame(doc);
  const uint16_t marker = employment ? kVarVehicleExpEmployment : kVarVehicleExp;
  int32_t ordinal = 0;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, marker, mode);
       mode = kFindNext | kFindInSection) {
    // Kept before the fields are read, because reading moves the document into the group.
    const uint32_t markerPosition = doc->LastItemPosition();
    if (!doc->IsGroupStart()) continue;
    LeaseFigures fig{};
    ReadLeaseFields(doc, static_cast<int32_t>(ctx->taxYear), &fig.fields);
    doc->Seek(markerPosition);  // the next marker is searched after this one
    if (fig.fields.unlimited) continue;
    // CalcVehicleExpenses passes a share rounded to four decimals, this one is not: for 1 km of 3,
    // an allowed 1,000,000 gives about 333,333 here against 333,300 there.
    fig.businessUse = UnroundedBusinessUse(fig.fields);
    ApplyQuebecLeaseFormula(fig.fields, YearParams.SalesTaxFactors[kQuebecFactorSlot], fig.businessUse, &fig.quebec);
    fig.result = fig.fields.hasOverride ? fig.fields.override_[1] : fig.quebec.deductible;
    VehiclePageValues values{};
    values.lease = &fig;
    values.employment = employment;
    values.statementType = employment ? kEmploymentStatementType : 0;
    if (employment) {
      // Vehicles without a group or with an unlimited lease were skipped above and take no number;
      // a vehicle whose page is not printed below still does.
      ++ordinal;
      values.count = ordinal;
      const QuebecLease& q = fig.quebec;
      // A page can print with nothing claimed, for example when only the daily ceiling is known;
      // the form counter below needs a result other than 0.
      if (fig.result != 0 || q.dailyCeiling != 0 || q.r3 != 0 || q.m3 != 0)
        WriteVehiclePages(ctx, kVehiclePageQuebecA32, values);
      // A page that claims something counts in the person's form counters.
      if (fig.result != 0 && ctx->keyArea)
        SetKeyWord(ctx->keyArea, 4 * kFormCountQuebecLeasing, KeyWord(ctx->keyArea, 4 * kFormCountQuebecLeasing) + 1);
    } else if (fig.fields.thisYear[1] != 0) {
      // Business vehicles print only when they have a Quebec lease cost this year, and they touch
      // neither the ordinal nor the form counter.
      WriteVehiclePages(ctx, kVehiclePageQuebecGroup, values);
    }
  }
}
