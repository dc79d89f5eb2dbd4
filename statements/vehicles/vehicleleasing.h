// The allowed leasing cost of a leased passenger vehicle: the federal
// formula (a daily ceiling from the monthly amount and a list-price
// ceiling, both grossed up by the province's sales taxes) and the Quebec
// formula (daily ceiling and list-price threshold grossed up by the Quebec
// factor, less deemed interest on deposits and reimbursements).
#pragma once

#include <cstdint>

#include "common/dates.h"
#include "statements/vehicles/vehiclelimits.h"

class cClientCtx;
class cClientDocBase;

// The leasing fields of one vehicle group.  Index 0 of a pair holds the
// item's first amount, index 1 its second (Quebec) amount; where an item
// occurs more than once the last of each companion counts.
struct LeaseFields {
  int64_t thisYear[2];      // LC1: Leasing-Cost companion 1
  int64_t earlierYears[2];  // LC2: Leasing-Cost companion 2
  int64_t listPrice[2];     // LP
  bool hasOverride;         // Leasing-OV given
  int64_t override_[2];
  int64_t deemedInterest[3];  // Deemed-Int by companion 1, 2
  int64_t reimbursement[3];   // Leasing-Reimb by companion 1, 2
  bool unlimited;           // Type-Vehicle 2
  bool leased;              // a Leasing-Date item of companion 1 gives the start
  DateValue start;          // A: the lease start (day number 0 for a text that is not a date)
  DateValue end;            // B: 31 December of the tax year or the earlier end
  const LeaseLimitRow* limits;  // by the start year; none for 1990 or earlier
  int64_t leaseDays;        // LD = B - A + 1 for a leased vehicle, else 0
  // The interest chart: the last Expenses.car item of kind 3, and the
  // purchase and interest days fields.
  int64_t interest;
  bool purchaseGiven;
  DateValue purchase;
  bool daysGiven;
  int32_t daysInt;
  // Kilometres: companion 1 business, 2 total (outQuebecLeasing's
  // business-use proportion).
  bool businessKmGiven, totalKmGiven;
  int64_t businessKm, totalKm;
};

struct FederalLease {
  double factor;           // f: 1 plus the sales taxes of the province
  int64_t thresholdTaxed;  // ThrT
  int64_t m85;             // 85 % of the larger of LP and ThrT
  int64_t monthlyTaxed;    // MT
  int64_t daysLimit;       // LBD
  int64_t afterEarlier;    // LAP
  int64_t ceilingTaxed;    // CT
  int64_t x;               // CT x LC1 / 100
  int64_t listPriceLimit;  // LPL
  int64_t allowed;
};

struct QuebecLease {
  int64_t dailyCeiling;  // DC
  int64_t threshold;     // TQ
  int64_t daysLimit;     // LBD
  int64_t r1, r2, r3;
  int64_t deemedTotal, reimbursementTotal;  // DItot, RBtot
  int64_t percent;       // pct: LC1 in whole per cent of LP
  int64_t listPriceLimit;  // LPL
  int64_t m, m2, m3;
  int64_t allowed;
  int64_t deductible;
};

// Everything one leasing calculation found, for the charts and pages.
struct LeaseFigures {
  LeaseFields fields;
  FederalLease federal;
  QuebecLease quebec;
  double businessUse;      // the proportion the Quebec formula applied
  int64_t interestDays;    // interest chart, 0 without interest
  int64_t interestLimit;
  int64_t dailyInterestLimit;  // cents a day
  int64_t result;
};

// Reads the leasing fields of the vehicle group the document has open;
// the lease ends at the latest on 31 December of taxYear.
void ReadLeaseFields(cClientDocBase* doc, int32_t taxYear, LeaseFields* fields);

// The sales tax factor of the federal formula for province (a ProvinceCode):
// the parameter set's factor, or the fallback factor when the province has
// none.
double LeasingSalesTaxFactor(uint32_t province);

// The two formulas on fields already read.
void ApplyFederalLeaseFormula(const LeaseFields& fields, double factor, FederalLease* out);
void ApplyQuebecLeaseFormula(const LeaseFields& fields, double quebecFactor, double businessUse, QuebecLease* out);

// The allowed leasing cost of the vehicle whose group the document of ctx
// has open.  federal 1 computes for the federal return; 0 for the Quebec
// return, where statement types 4 and 5 keep the federal formula and types
// 1, 2, 3 and 6 (employment) take the Quebec formula with rate as the
// business-use proportion; other types get 0.  flags bit 0 prints the
// leasing charts instead (the result is then the federal amount, or 0 in
// the Quebec computation).  The document's reading position is kept.
int64_t CalcVehicleLeasing(cClientCtx* ctx, bool federal, uint32_t flags, int32_t statementType, double rate);

// Computes the Quebec formula for every vehicle of the current section of
// the document of ctx (the employment expenses statement when employment,
// else a business statement) and writes it: page "A32" for an employment
// vehicle, group 9000 for a business one.  Vehicles with Type-Vehicle 2
// are skipped.
void outQuebecLeasing(cClientCtx* ctx, bool employment);
