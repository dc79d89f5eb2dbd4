/*
 * Writes the results of vehicle and leasing calculations that are already done to the context's
 * form writer. WriteVehiclePages picks one sequence; for the chart sequence it first has
 * ComputeVehicleChart derive the shares and totals the charts add, then hands both sets of figures
 * to the writers the flags ask for. The leasing sequences work from LeaseFigures alone, apart from
 * the lease start dates. The document is read again only for texts, the single "other" expenses
 * and those dates. Groups are opened and closed in pairs, and rows must be written between the two
 * calls to land in their group.
 */
#include "statements/vehicles/vehiclepages.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/formwriter.h"
#include "output/pagewriter.h"
#include "statements/docentries.h"
#include "statements/vehicles/vehicleexpenses.h"
#include "statements/vehicles/vehiclefields.h"
#include "statements/vehicles/vehicleleasing.h"

namespace {

// Output requests of the vehicle routines.
constexpr uint32_t kOutChart = 0x02;
constexpr uint32_t kOutPrint = 0x08;
constexpr uint32_t kOutFiling = 0x20;
constexpr uint32_t kOutFormVariant = 0x40;

// Widths of the client's texts on the charts.
constexpr uint32_t kDescriptionWidth = 80;
constexpr uint32_t kIdentifierWidth = 80;

constexpr uint16_t kExpenseKindOther = 9;
// QuebecEmploymentInterestDailyLimit applies the same two amounts to the same purchase periods;
// changing only one place would make the chart disagree with it.
constexpr int64_t kQuebecLowDaily = 833;    // cents a day, purchases 1997 to 2000
constexpr int64_t kQuebecDaily = 1000;      // cents a day, other purchases

uint16_t F(int32_t base, int32_t n) { return static_cast<uint16_t>(base + n); }

// An amount row: written only when not 0.
void Amount(cFormWriter* w, uint16_t field, int64_t amount) {
  // Only zero is left out; a negative amount is still written. Rows that must show a zero call
  // PutAmount directly.
  if (amount != 0) w->PutAmount(field, amount);
}

// A count of kilometres as text.
void Kilometres(cFormWriter* w, uint16_t field, int64_t km) {
  const std::string text = std::to_string(km);
  w->PutText(field, text.c_str(), 0);
}

// A count of kilometres filed as an amount element: a whole number, not
// cents (in print the record writer takes it as an amount).
void KilometresAmount(cFormWriter* w, uint16_t field, int64_t km) {
  if (km != 0) w->PutAmountEx(field, km, kFlagWholeNumber, 0);
}

void Percent(cFormWriter* w, uint16_t field, double bu) { w->PutDouble(field, bu * 100.0); }

void RateText(cFormWriter* w, uint16_t field, double bu, int32_t code) { w->PutText(field, FormatRate(bu, code), 0); }

// ---- Vehicle count ----

void WriteCount(cFormWriter* w, const VehiclePageValues& v) {
  // The group exists only in print, but the count itself also goes out for filing and for the form
  // variant. With no vehicles, print leaves group 1499 empty.
  if (v.flags & kOutPrint) w->BeginGroup(1499);
  if ((v.flags & (kOutPrint | kOutFiling | kOutFormVariant)) && v.count > 0) w->PutInt(F(v.fieldBase, 290), v.count);
  if (v.flags & kOutPrint) w->EndGroup(1499);
}

// ---- Group 2400 ----

void WriteChart2400(cClientCtx* ctx, cFormWriter* w, const VehiclePageValues& values, const VehicleChart& chart) {
  const VehicleFigures& v = *values.vehicle;
  // The index into this array is the expense kind, so c[5] is the amount of kind 5.
  const int64_t* c = v.kind;
  cClientDoc* doc = ctx->document;
  w->BeginGroup(2400);
  if (values.statementLines) {
    const char** texts = doc ? doc->SectionTexts() : nullptr;
    if (texts && texts[0]) w->PutText(2000, texts[0], kIdentifierWidth);
    // These two use PutAmount, so they appear even when they are 0, unlike most rows below.
    w->PutAmount(421, chart.interestLeasingPart);
    w->PutAmount(422, chart.netAfterInterestLeasing);
  }
  if (v.ccaType == kVehicleCcaType55) w->PutCode(9400, "VY");
  Kilometres(w, 403, v.businessKm);
  Kilometres(w, 404, v.totalKm);
  Amount(w, 405, c[1]);
  Amount(w, 406, c[5]);
  Amount(w, 407, c[2]);
  Amount(w, 408, c[10]);
  Amount(w, 409, v.ccaAmount);
  Amount(w, 410, v.x4);
  Amount(w, 411, v.lease);
  if (c[kExpenseKindOther] != 0 && doc) {
    // Each other expense with its description, in the order entered.
    DocumentFrame frame(doc);
    // The items can be read only after the document has been moved into this vehicle's group. If
    // the frame was not pushed or the group cannot be entered, the single rows are left out and
    // the totals below are still written.
    if (frame.Pushed() && EnterVehicleGroup(doc, v.markerPosition)) {
      ForEachInVehicleGroup(doc, kVarExpensesCar, [&](const FieldValue& item) {
        if (item.companionChoice != kExpenseKindOther) return;
        const std::string description = DescriptionOf(item);
        // Code "98" stands in when the description is empty or the writer put out nothing for it,
        // so that an amount in field 412 is not left without a companion entry in 1412.
        if (description.empty() || w->PutText(1412, description.c_str(), kDescriptionWidth) == 0)
          w->PutCode(1412, "98");
        // The item comes straight from the document, so the caller's rate has to be applied here,
        // item by item.
        Amount(w, 412, ApplyRate(item.amount, values.rate));
      });
    }
  }
  Amount(w, 416, v.base);
  Kilometres(w, 7403, v.businessKm);
  Kilometres(w, 7404, v.totalKm);
  if (v.businessPart != 0) w->PutAmountPair(414, 4141, v.businessPart);
  Amount(w, 1414, v.base);
  Amount(w, 417, c[8]);
  Amount(w, 418, c[7]);
  Amount(w, 415, chart.allowances);
  Amount(w, 1417, c[11]);
  Amount(w, 420, c[7]);
  w->PutAmountPair(419, 421, v.net);
  w->EndGroup(2400);
}

// ---- Business statement chart: groups 1500 and 1600 ----

void WriteBusinessChart(cFormWriter* w, const VehiclePageValues& values) {
  const VehicleFigures& v = *values.vehicle;
  const int64_t* c = v.kind;
  const uint32_t flags = values.flags;
  const int32_t b = values.fieldBase;
  const bool print = flags & kOutPrint;
  const bool filing = flags & kOutFiling;
  const bool variant = flags & kOutFormVariant;

  // The three requests share this one body: group marks belong to print, and each row tests which
  // requests it is meant for. A new row needs the same decision.
  if (print) w->BeginGroup(1500);
  if (v.businessKm != 0 || v.totalKm != 0) {
    // Filed kilometres use the fixed fields 298 and 300 without the caller's base, and take
    // precedence when print is asked for as well. The form variant alone gets the total but not
    // the business kilometres.
    if (filing) {
      KilometresAmount(w, 298, v.businessKm);
      KilometresAmount(w, 300, v.totalKm);
    } else {
      if (print) Kilometres(w, F(b, 298), v.businessKm);
      Kilometres(w, F(b, 300), v.totalKm);
    }
  }
  if (print) RateText(w, F(b, 301), v.businessUse, 0);
  if (variant) RateText(w, F(b, 301), v.businessUse, 4);
  if (print && v.interestDays != 0) {
    w->PutInt(F(b, 299), v.interestDays);
    // The limit is held in cents and shown in dollars: 833 becomes 8.33.
    w->PutDouble(F(b, 297), static_cast<double>(v.dailyInterestLimit) * 0.01);
  }
  if (print || filing) {
    if (v.x4 != 0 && v.interestLimit != 0) Amount(w, F(b, 303), v.interestLimit);
    Amount(w, F(b, 302), c[3]);
    Amount(w, F(b, 304), v.allowedInterest);
    Amount(w, F(b, 305), c[4]);
  }
  if (filing && v.totalKm != 0 && v.x4 > 0) {
    // Elements under the writer's field prefix.
    w->WriteTiaNumber("29C", v.dailyInterestLimit, nullptr);
    w->WriteTiaNonZero("31K", c[1], nullptr);
    w->WriteTiaNonZero("31L", c[5], nullptr);
  }
  // Group 1500 has to be closed before 1600 is opened; the rows after this point belong to 1600 in
  // print and stand without a group otherwise.
  if (print) {
    Amount(w, F(b, 306), v.x4);
    w->EndGroup(1500);
    w->BeginGroup(1600);
  }
  Amount(w, F(b, 315), c[10] + c[2]);
  if (print || variant) Amount(w, F(b, 316), v.x4);
  // The form has one row for kinds 1, 5 and 9 together, as it has one above for kinds 2 and 10.
  // They are added before the zero test, so the row appears when their sum is not 0.
  Amount(w, F(b, 317), c[9] + c[5] + c[1]);
  if (print) {
    Amount(w, 399, v.ccaAmount);
    if (v.ccaType != kVehicleCcaType55 && v.ccaType != kVehicleCcaType56) w->PutCode(F(b, 398), "VW");
    Amount(w, 318, v.base);
    RateText(w, 3182, v.businessUse, 1);
  }
  if (print || filing) Amount(w, F(b, 318), v.businessPart);
  Amount(w, F(b, 319), c[8] + c[11]);
  Amount(w, F(b, 320), c[7] + v.lease);
  if (print) {
    // Allowance 2 is not part of this row, whereas the allowances row of group 2400 adds all
    // three. When the sum is 0, code "VW" is written in field 9410.
    const int64_t paid = v.allowance[1] + v.allowance[3];
    Amount(w, F(b, 321), paid);
    if (paid == 0) w->PutCode(9410, "VW");
    Amount(w, F(b, 330), v.net);
    w->EndGroup(1600);
  }
}

// ---- Quebec employment chart ----

struct InterestRowFields {
  uint16_t c3, days, limit, counted;
};
// Indexed by quebecInterestClass. Entry 0 is only a placeholder, since class 0 is tested for
// before the lookup.
constexpr InterestRowFields kInterestRows[4] = {
    {0, 0, 0, 0}, {92, 931, 93, 94}, {95, 961, 96, 97}, {98, 991, 99, 100}};
// Filing: the limit and the interest counted by class (0: not filed).
constexpr uint16_t kFiledLimit[4] = {0, 85, 87, 90};
// Class 1 has a field for its limit but none for the interest counted, hence the second 0.
constexpr uint16_t kFiledCounted[4] = {0, 0, 88, 91};

void WriteQuebecEmploymentChart(cFormWriter* w, const VehiclePageValues& values, const VehicleChart& chart) {
  const VehicleFigures& v = *values.vehicle;
  const int64_t* c = v.kind;
  const double bu = v.businessUse;
  const int32_t k = chart.quebecInterestClass;
  // Print and filing number their fields differently, field 70 being kilometres in one and a
  // percentage in the other. The print branch therefore returns at the end, and print wins when
  // both are requested.
  if (values.flags & kOutPrint) {
    w->BeginGroup(3500);
    Kilometres(w, 70, v.businessKm);
    Kilometres(w, 72, v.totalKm);
    Percent(w, 71, bu);
    Amount(w, 73, c[10]);
    Amount(w, 74, c[2]);
    Amount(w, 75, c[1]);
    // Kinds 9 and 5 share a row, so rows 73 to 76 together add up to quebecOperating in row 77.
    Amount(w, 76, c[9] + c[5]);
    Amount(w, 77, chart.quebecOperating);
    Percent(w, 78, bu);
    Amount(w, 79, chart.quebecOperatingPart);
    Amount(w, 80, chart.quebecOther);
    Amount(w, 81, chart.quebecLeasing);
    Amount(w, 82, chart.quebecTotal);
    w->EndGroup(3500);
    w->BeginGroup(4000);
    Amount(w, 83, v.x4);
    Percent(w, 84, bu);
    Amount(w, 85, chart.quebecInterestPart);
    Amount(w, 86, chart.quebecCcaPart);
    Amount(w, 87, chart.quebecCapitalTotal);
    w->EndGroup(4000);
    w->BeginGroup(6000);
    if (c[3] != 0) {
      // Class 0 has no interest limit, and without days there is nothing to multiply it by; either
      // way the limit rows are skipped while rows 101 and 103 are still tried.
      if (k != 0 && chart.quebecInterestDays != 0) {
        const InterestRowFields& r = kInterestRows[k];
        w->PutAmount(r.c3, c[3]);
        w->PutInt(r.days, chart.quebecInterestDays);
        Amount(w, r.limit, chart.quebecInterestLimit);
        Amount(w, r.counted, v.quebecInterestCounted);
      }
      Amount(w, 101, c[4]);
      Amount(w, 103, v.x4);
    }
    w->EndGroup(6000);
    return;
  }
  // Filing: amounts only.
  KilometresAmount(w, 701, v.totalKm);
  KilometresAmount(w, 700, v.businessKm);
  // Files the business-use share as an amount with two decimals: a share of 0.25 gives 2500, which
  // reads as 25.00.
  Amount(w, 70, ApplyRate(10000, bu));
  Amount(w, 71, c[10]);
  Amount(w, 72, c[2]);
  Amount(w, 73, c[1]);
  Amount(w, 74, c[5]);
  Amount(w, 77, chart.quebecOther);
  // The sum covers exactly the four kinds filed in rows 71 to 74. quebecOperatingPart cannot take
  // its place, because it also contains kind 9.
  Amount(w, 76, ApplyRate(c[1] + c[2] + c[5] + c[10], bu));
  Amount(w, 78, chart.quebecLeasing);
  Amount(w, 82, chart.quebecCcaPart);
  Amount(w, 81, chart.quebecInterestPart);
  if (c[3] != 0) {
    w->PutAmount(84, c[3]);
    if (k != 0 && chart.quebecInterestDays != 0) {
      Amount(w, kFiledLimit[k], chart.quebecInterestLimit);
      if (kFiledCounted[k] != 0) Amount(w, kFiledCounted[k], v.quebecInterestCounted);
    }
  }
  Amount(w, 93, c[4]);
}

// ---- No vehicle ----

void WriteEmptyGroups(cFormWriter* w, const VehiclePageValues& values) {
  // An opened and closed group without rows still reaches the writer, so the chart is present even
  // for a statement without vehicles.
  if (values.flags & kOutChart) {
    w->BeginGroup(2400);
    w->EndGroup(2400);
  }
  if (!(values.flags & kOutPrint)) return;
  if (!values.employment) {
    w->BeginGroup(1500);
    w->EndGroup(1500);
    w->BeginGroup(1600);
    w->EndGroup(1600);
    return;
  }
  w->BeginGroup(3500);
  // With no vehicle the statement's own amount is all there is, so it is both the "other" row (80)
  // and the total (82), the same fields the full chart uses.
  Amount(w, 80, values.statementAmount);
  Amount(w, 82, values.statementAmount);
  w->EndGroup(3500);
  w->BeginGroup(4000);
  w->EndGroup(4000);
}

// ---- Leasing charts of the federal formula ----

struct LeaseClassFields {
  // One set of field numbers per lease-start class. The order of kLeaseClasses must match the
  // numbers LeaseStartClass returns, because these index the table.
  uint32_t group;
  uint16_t lc1, lc2, ld, lp, thrT, larger, m85, mt, lbd, lap, x, lpl;
};
// By lease start: 2001 and later, 2000, 1998 and 1999, 1997, 1991 to 1996.
constexpr LeaseClassFields kLeaseClasses[5] = {
    {3000, 301, 302, 303, 304, 305, 310, 306, 311, 312, 307, 313, 308},
    {3500, 521, 522, 523, 524, 525, 330, 526, 331, 332, 527, 333, 528},
    {3400, 421, 422, 423, 424, 425, 370, 426, 371, 372, 427, 373, 428},
    {3100, 321, 322, 323, 324, 325, 360, 326, 361, 362, 327, 363, 328},
    {3200, 341, 342, 343, 344, 345, 340, 346, 3410, 3420, 347, 3430, 348},
};

// The lease-start class of a start date; -1 for none (1990 or earlier, or
// not a date).
int LeaseStartClass(const DateValue& start) {
  if (!start.IsValid()) return -1;
  // The tests run from the latest years down, so each needs only a lower bound: 1999 fails the
  // first two and stops at class 2. Reordering them would put leases in the wrong class.
  if (start.year >= 2001) return 0;
  if (start.year == 2000) return 1;
  if (start.year >= 1998) return 2;
  if (start.year == 1997) return 3;
  if (start.year >= 1991) return 4;
  return -1;
}

// The lease-start classes the vehicle's Leasing-Date items of companion 1
// name, as bits by class.
uint32_t NamedLeaseClasses(cClientDoc* doc) {
  uint32_t named = 0;
  if (!doc) return named;
  ForEachInVehicleGroup(doc, kVarLeasingDate, [&](const FieldValue& item) {
    if (item.companionChoice != 1) return;
    const int k = LeaseStartClass(DateValue::FromText(item.text));
    // Several dates of one class set the same bit, so its group is written once. Starts in 1999
    // and 2003 set bits 2 and 0, which gives 5.
    if (k >= 0) named |= 1u << k;
  });
  return named;
}

// The lease days of a leased vehicle, written even when 0; a bought one
// has no lease days to show.
void LeaseDays(cFormWriter* w, uint16_t field, const LeaseFields& f) {
  if (f.leased) w->PutInt(field, static_cast<int32_t>(f.leaseDays));
}

void WriteLeasingChart(cClientCtx* ctx, cFormWriter* w, const VehiclePageValues& values) {
  const LeaseFigures& lf = *values.lease;
  const LeaseFields& f = lf.fields;
  const FederalLease& r = lf.federal;
  // The same maximum that the 85 % figure is taken from, worked out again here because
  // FederalLease does not keep it.
  const int64_t larger = std::max(f.listPrice[0], r.thresholdTaxed);
  if (values.statementType == kEmploymentStatementType) {
    const uint32_t named = NamedLeaseClasses(ctx->document);
    for (int k = 0; k < 5; ++k) {
      // A vehicle without a usable lease start has no bit set and gets no leasing group at all.
      // Where several classes are named, each group shows the same figures.
      if (!(named & (1u << k))) continue;
      const LeaseClassFields& g = kLeaseClasses[k];
      w->BeginGroup(g.group);
      Amount(w, g.lc1, f.thisYear[0]);
      Amount(w, g.lc2, f.earlierYears[0]);
      w->PutInt(g.ld, static_cast<int32_t>(f.leaseDays));
      Amount(w, g.lp, f.listPrice[0]);
      Amount(w, g.thrT, r.thresholdTaxed);
      Amount(w, g.larger, larger);
      Amount(w, g.m85, r.m85);
      Amount(w, g.mt, r.monthlyTaxed);
      Amount(w, g.lbd, r.daysLimit);
      Amount(w, g.lap, r.afterEarlier);
      Amount(w, g.x, r.x);
      Amount(w, g.lpl, r.listPriceLimit);
      w->EndGroup(g.group);
    }
    // Unlike the other statements, which get their interest group every time, the employment
    // statement shows it only when there is interest or a limit.
    if (f.interest != 0 || lf.interestLimit != 0) {
      w->BeginGroup(3300);
      Amount(w, 351, f.interest);
      w->PutInt(353, static_cast<int32_t>(lf.interestDays));
      Amount(w, 352, lf.interestLimit);
      w->EndGroup(3300);
    }
    return;
  }
  w->BeginGroup(2500);
  Amount(w, 13, f.interest);
  Amount(w, 14, lf.dailyInterestLimit);
  w->PutInt(15, static_cast<int32_t>(lf.interestDays));
  Amount(w, 16, lf.interestLimit);
  // The interest that counts is the smaller of the two: 4,000.00 paid against a limit of 3,650.00
  // shows 3,650.00.
  Amount(w, 17, std::min(f.interest, lf.interestLimit));
  w->EndGroup(2500);
  w->BeginGroup(3000);
  Amount(w, 1, f.thisYear[0]);
  Amount(w, 2, f.earlierYears[0]);
  LeaseDays(w, 3, f);
  Amount(w, 4, f.listPrice[0]);
  Amount(w, 9, larger);
  Amount(w, 5, r.m85);
  Amount(w, 10, r.daysLimit);
  Amount(w, 11, f.earlierYears[0]);
  Amount(w, 6, r.afterEarlier);
  Amount(w, 7, r.listPriceLimit);
  Amount(w, 8, r.allowed);
  w->EndGroup(3000);
}

// ---- The Quebec formula: page "A32" and group 9000 ----

// Fields 1 to 21, shared by page "A32" and group 9000.
void WriteQuebecLeaseRows(cFormWriter* w, const LeaseFigures& lf, bool lc1Always) {
  const QuebecLease& q = lf.quebec;
  // For the pairs in these fields, index 1 is the Quebec amount; the federal chart reads index 0
  // of the same pairs.
  const LeaseFields& f = lf.fields;
  Amount(w, 1, q.dailyCeiling);
  LeaseDays(w, 2, f);
  Amount(w, 3, q.daysLimit);
  Amount(w, 4, f.earlierYears[1]);
  Amount(w, 5, q.r1);
  Amount(w, 6, q.deemedTotal);
  Amount(w, 7, q.r2);
  Amount(w, 8, q.reimbursementTotal);
  Amount(w, 9, q.r3);
  if (lc1Always) {
    w->PutAmount(10, f.thisYear[1]);
  } else {
    Amount(w, 10, f.thisYear[1]);
  }
  Amount(w, 11, f.listPrice[1]);
  Amount(w, 12, q.percent);
  Amount(w, 13, q.threshold);
  Amount(w, 14, q.listPriceLimit);
  Amount(w, 15, q.m);
  // Here and for the reimbursement in row 18, index 1 is companion 1 rather than the Quebec half
  // of a pair. The totals over the companions are in rows 6 and 8.
  Amount(w, 16, f.deemedInterest[1]);
  Amount(w, 17, q.m2);
  Amount(w, 18, f.reimbursement[1]);
  Amount(w, 19, q.m3);
  Amount(w, 20, q.allowed);
  Percent(w, 21, lf.businessUse);
}

// The amount claimed: the user's Leasing-OV when given, else the
// deductible part.
int64_t QuebecLeaseClaimed(const LeaseFigures& lf) {
  // The flag decides, not the amount, so an override entered as 0 claims 0 and does not fall back
  // to the formula.
  return lf.fields.hasOverride ? lf.fields.override_[1] : lf.quebec.deductible;
}

void WriteQuebecA32(cFormWriter* w, const VehiclePageValues& values) {
  const LeaseFigures& lf = *values.lease;
  const int64_t claimed = QuebecLeaseClaimed(lf);
  // On this page count is the vehicle's ordinal, cut to eight bits, so it has to stay below 256.
  // The last argument tells the writer whether the claimed amount is 0.
  w->BeginPage("A32", static_cast<uint8_t>(values.count), claimed == 0 ? 1 : 0);
  WriteQuebecLeaseRows(w, lf, false);
  Amount(w, 22, lf.quebec.deductible);
  Amount(w, 24, claimed);
}

void WriteQuebecGroup9000(cFormWriter* w, const VehiclePageValues& values) {
  const LeaseFigures& lf = *values.lease;
  w->BeginGroup(9000);
  WriteQuebecLeaseRows(w, lf, true);
  // Group 9000 shows the claimed amount in row 22, where page "A32" has the deductible part and
  // puts the claimed amount in row 24.
  Amount(w, 22, QuebecLeaseClaimed(lf));
  w->EndGroup(9000);
}

}  // namespace

VehicleChart ComputeVehicleChart(const VehicleFigures& v, int32_t daysInYear) {
  VehicleChart chart{};
  const int64_t* c = v.kind;
  const double bu = v.businessUse;
  // The two amounts are added before the rate is applied, so the result is rounded once and may
  // differ by a cent from shares rounded separately.
  chart.interestLeasingPart = ApplyRate(v.x4 + v.lease, bu);
  chart.netAfterInterestLeasing = std::max<int64_t>(v.net - chart.interestLeasingPart, 0);
  chart.allowances = v.allowance[1] + v.allowance[2] + v.allowance[3];

  chart.quebecOperating = c[1] + c[2] + c[5] + c[9] + c[10];
  chart.quebecOperatingPart = ApplyRate(chart.quebecOperating, bu);
  chart.quebecOther = c[8] + v.statementAmount;
  chart.quebecLeasing = c[7] + v.lease;
  // Only the operating costs are reduced to business use. With 1,000.00 operating at 0.6, 50.00
  // other and 200.00 leasing, the total is 600.00 + 50.00 + 200.00 = 850.00.
  chart.quebecTotal = chart.quebecOperatingPart + chart.quebecOther + chart.quebecLeasing;
  chart.quebecInterestPart = ApplyRate(v.x4, bu);
  chart.quebecCcaPart = ApplyRate(v.ccaAmount, bu);
  chart.quebecCapitalTotal = chart.quebecInterestPart + chart.quebecCcaPart;

  // The Quebec interest class and its limit, as the employment calculation
  // counts them: Days-Int or the year's days.
  const int64_t days = std::clamp<int64_t>(v.daysGiven ? v.daysInt : daysInYear, 0, daysInYear);
  // Days entered beyond the year are cut to its length and negative ones become 0: 400 days in a
  // year of 365 count as 365.
  chart.quebecInterestDays = static_cast<int32_t>(days);
  // The missing date must be handled first: the next test would otherwise put it in class 0 and
  // take away the limit, instead of giving the full daily amount.
  if (!v.purchaseGiven) {
    chart.quebecInterestClass = 3;
  } else if (!v.purchase.IsValid() || v.purchase.year * 12 + v.purchase.month < 1989 * 12 + 9) {
    chart.quebecInterestClass = 0;
  } else if (v.purchase.year <= 1996) {
    chart.quebecInterestClass = 1;
  } else if (v.purchase.year <= 2000) {
    chart.quebecInterestClass = 2;
  } else {
    chart.quebecInterestClass = 3;
  }
  const int64_t daily = chart.quebecInterestClass == 2 ? kQuebecLowDaily : kQuebecDaily;
  // For 200 days in class 2 this gives 200 x 833 = 166600 cents.
  chart.quebecInterestLimit = chart.quebecInterestClass == 0 ? 0 : days * daily;
  return chart;
}

void WriteVehiclePages(cClientCtx* ctx, VehiclePageSequence sequence, const VehiclePageValues& values) {
  // The slot is a pointer to the writer pointer, so context, slot and writer are each checked
  // before use.
  cFormWriter* w = ctx && ctx->writerSlot ? *ctx->writerSlot : nullptr;
  if (!w) return;
  switch (sequence) {
    case kVehiclePageCount:
      WriteCount(w, values);
      return;
    case kVehiclePageChart: {
      if (!values.vehicle) return;
      const VehicleChart chart = ComputeVehicleChart(*values.vehicle, YearParams.DaysInYear);
      // These tests do not exclude one another: one call can write group 2400 and then a statement
      // chart. A federal employment call gets group 2400 at most, and the form variant flag alone
      // writes nothing for employment.
      if (values.flags & kOutChart) WriteChart2400(ctx, w, values, chart);
      if (!values.employment && (values.flags & (kOutPrint | kOutFiling | kOutFormVariant)))
        WriteBusinessChart(w, values);
      if (values.employment && !values.federal && (values.flags & (kOutPrint | kOutFiling)))
        WriteQuebecEmploymentChart(w, values, chart);
      return;
    }
    case kVehiclePageEmptyGroups:
      WriteEmptyGroups(w, values);
      return;
    case kVehiclePageLeasingChart:
      if (values.lease) WriteLeasingChart(ctx, w, values);
      return;
    case kVehiclePageQuebecA32:
      if (values.lease) WriteQuebecA32(w, values);
      return;
    case kVehiclePageQuebecGroup:
      if (values.lease) WriteQuebecGroup9000(w, values);
      return;
  }
}
