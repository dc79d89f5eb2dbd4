#include "statements/vehicles/vehicleexpenses.h"

#include <algorithm>
#include <cmath>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/cca/ccaschedule.h"
#include "statements/netincome.h"
#include "statements/vehicles/vehiclefields.h"
#include "statements/vehicles/vehicleleasing.h"
#include "statements/vehicles/vehiclepages.h"

namespace {

// Output requests of the caller.
constexpr uint32_t kVehicleOutChart = 0x02;      // employment chart group 2400
constexpr uint32_t kVehicleOutPrint = 0x08;      // print groups
constexpr uint32_t kVehicleOutFiling = 0x20;     // filing variant
constexpr uint32_t kVehicleOutFormVariant = 0x40;
constexpr uint32_t kVehicleOutFilingAny = kVehicleOutFiling | kVehicleOutFormVariant;

constexpr int kBusinessTypeSlot = 2;  // Business: the statement type among the section's integers
// The CCA schedule of one vehicle: its record kinds, CCA types and
// business use, counted, added and written.
constexpr uint32_t kVehicleCcaSelection = 0x4401;
constexpr uint32_t kCcaCollectingPass = 0x001;

bool IsProgramFarmingType(int32_t type) { return type == 17 || type == 18 || type == 23 || type == 24; }
constexpr int32_t kFederalFormulaLeasingType = 5;

// The category-35 expenses of the employment statement (ExpE): the sum of
// its Expenses.e items, multiplied by each of its Exp-%Claim.e rates that
// lies within 0 to 1.
int64_t EmploymentVehicleCategory(cClientDocBase* doc) {
  int64_t total = 0;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarExpensesEmployment, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice == kEmploymentVehicleCategory) total += v->amount;
  }
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarExpClaimEmployment, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice == kEmploymentVehicleCategory && v->number >= 0.0 && v->number <= 1.0)
      total = ApplyRate(total, v->number);
  }
  return total;
}

// The fields of the vehicle group the document has open.  An expense of a
// kind outside 0 to 11, and an allowance of a kind outside 1 to 3, has no
// sum and adds nothing.
void ReadVehicleFields(cClientDocBase* doc, double rate, VehicleFigures* v) {
  ForEachInVehicleGroup(doc, kVarExpensesCar, [&](const FieldValue& item) {
    const int32_t kind = item.companionChoice;
    if (kind >= 0 && kind < kVehicleExpenseKinds) v->kind[kind] += ApplyRate(item.amount, rate);
  });
  ForEachInVehicleGroup(doc, kVarAllowanceCar, [&](const FieldValue& item) {
    const int32_t kind = item.companionChoice;
    if (kind >= 1 && kind < kVehicleAllowanceKinds) v->allowance[kind] += item.amount;
  });
  ForEachInVehicleGroup(doc, kVarKilometres, [&](const FieldValue& item) {
    if (item.companionChoice == 1) v->businessKm = item.integer;
    if (item.companionChoice == 2) v->totalKm = item.integer;
  });
  ForEachInVehicleGroup(doc, kVarPurchDate, [&](const FieldValue& item) {
    v->purchaseGiven = true;
    v->purchase = DateValue::FromText(item.text);
  });
  ForEachInVehicleGroup(doc, kVarDaysInt, [&](const FieldValue& item) {
    v->daysGiven = true;
    v->daysInt = item.integer;
  });
}

// The Quebec employment interest: no limit table for the purchase date
// leaves the kind-3 interest out; the days are Days-Int or the year's days.
void QuebecEmploymentInterest(VehicleFigures* v, int32_t daysInYear) {
  const int64_t days = std::clamp<int64_t>(v->daysGiven ? v->daysInt : daysInYear, 0, daysInYear);
  const int64_t c3 = v->kind[3];
  v->quebecInterestLimit[0] = days * kVehicleInterestDaily;
  v->quebecInterestLimit[1] = days * kVehicleInterestLowDaily;
  v->quebecInterestMinimum[0] = std::min(c3, v->quebecInterestLimit[0]);
  v->quebecInterestMinimum[1] = std::min(c3, v->quebecInterestLimit[1]);
  v->quebecDailyLimit = QuebecEmploymentInterestDailyLimit(v->purchaseGiven, v->purchase);
  v->quebecInterestCounted = v->quebecDailyLimit < 0 ? 0 : std::min(c3, days * v->quebecDailyLimit);
  v->x4 = v->kind[4] + v->quebecInterestCounted;
}

void AddVehicleTotals(const VehicleFigures& v, bool quebecEmployment, VehicleTotals* totals) {
  int64_t* t = totals->amount;
  const int64_t* c = v.kind;
  const double bu = v.businessUse;
  const double personal = 1.0 - bu;
  const double unpaid = 1.0 - v.allowanceShare;
  if (quebecEmployment) {
    // ExpE is an amount of the statement; the operating total takes it
    // with every vehicle of the statement, as the Quebec form adds it.
    t[kVehQuebecOperating] += ApplyRate(v.operating, bu) + c[8] + c[7] + v.lease + v.statementAmount;
  }
  t[kVehInterestPart] += ApplyRate(v.x4, bu);
  t[kVehInterestLeasingPart] += ApplyRate(v.x4 + v.lease, bu);
  t[kVehRecapturePart] += ApplyRate(v.cca.amount[kCcaRecapture], bu);
  t[kVehKind1NetOfAllowance] += ApplyRate(c[1], unpaid);
  t[kVehKind5NetOfAllowance] += ApplyRate(c[5], unpaid);
  t[kVehKinds2And10NetOfAllowance] +=
      ApplyRate(c[2], unpaid) + ApplyRate(c[10], unpaid) + PositiveDiff(v.x4, v.allowance[3]);
  t[kVehLeasingNetOfAllowance] += ApplyRate(v.lease, unpaid);
  t[kVehKinds7To9NetOfAllowance] += ApplyRate(c[9], unpaid) + ApplyRate(c[8], unpaid) + ApplyRate(c[7], unpaid);
  t[kVehPersonalKind1] += ApplyRate(c[1], personal);
  t[kVehPersonalKind5] += ApplyRate(c[5], personal);
  t[kVehPersonalKinds2And10] += ApplyRate(c[2], personal) + ApplyRate(c[10], personal) + ApplyRate(v.x4, personal);
  t[kVehPersonalLeasing] += ApplyRate(v.lease, personal);
  t[kVehAllowances] += v.allowance[1] + v.allowance[2] + v.allowance[3];
  t[kVehPersonalKind9] += ApplyRate(c[9], personal);
  t[kVehCca] += v.ccaAmount;
  t[kVehPersonalCca] += ApplyRate(v.ccaAmount, personal);
}

}  // namespace

double VehicleBusinessUse(int64_t businessKm, int64_t totalKm) {
  if (totalKm == 0) return 1.0;
  double whole = 0.0;
  const double fraction = std::modf(static_cast<double>(businessKm) / static_cast<double>(totalKm) * 10000.0, &whole);
  if (fraction >= 0.5) whole += 1.0;
  return std::clamp(whole / 10000.0, 0.0, 1.0);
}

void CalcVehicleExpenses(cClientCtx* ctx, bool federal, bool inclusiveBase, bool statementLines, uint32_t flags,
                         int32_t fieldBase, bool employment, VehicleTotals* totals, double rate, uint32_t passFlags,
                         int32_t passNumber, CcaClassList* ccaList, int32_t periodDays) {
  if (!ctx || !ctx->document || !totals) return;
  cClientDoc* doc = ctx->document;
  const int32_t taxYear = static_cast<int32_t>(ctx->taxYear);
  const int32_t daysInYear = YearParams.DaysInYear;

  // Set-up: the statement amount of the employment statement, the marker
  // and the statement type; program farming leases take the federal formula.
  int64_t statementAmount = 0;
  int32_t statementType = kEmploymentStatementType;
  if (employment) {
    statementAmount = EmploymentVehicleCategory(doc);
  } else {
    const int32_t* codes = doc->SectionIntegers();
    statementType = codes ? codes[kBusinessTypeSlot] : 0;
  }
  const int32_t leasingType = IsProgramFarmingType(statementType) ? kFederalFormulaLeasingType : statementType;
  const uint16_t marker = employment ? kVarVehicleExpEmployment : kVarVehicleExp;

  int32_t count = 0;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, marker, mode);
       mode = kFindNext | kFindInSection)
    ++count;

  VehiclePageValues page{};
  page.fieldBase = fieldBase;
  page.statementType = statementType;
  page.federal = federal;
  page.employment = employment;
  page.statementLines = statementLines;
  page.rate = rate;
  page.statementAmount = statementAmount;
  if (!employment && (flags & (kVehicleOutPrint | kVehicleOutFilingAny))) {
    page.flags = flags;
    page.count = count;
    WriteVehiclePages(ctx, kVehiclePageCount, page);
  }

  bool filed = false;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, marker, mode);
       mode = kFindNext | kFindInSection) {
    VehicleFigures v{};
    v.markerPosition = doc->LastItemPosition();
    v.ccaType = doc->CurrentItem()->integer;
    v.statementAmount = statementAmount;
    if (doc->IsGroupStart()) ReadVehicleFields(doc, rate, &v);

    // Only the first vehicle of a business statement, and never a type-56
    // one, gets the filing variants; once cleared they stay cleared.
    if (!employment) {
      if (filed || v.ccaType == kVehicleCcaType56) flags &= ~kVehicleOutFilingAny;
      if (flags & kVehicleOutFilingAny) filed = true;
    }

    v.dailyInterestLimit = GeneralInterestDailyLimit(v.purchaseGiven, v.purchase.year);
    v.interestDays = VehicleInterestDays(v.daysGiven, v.daysInt, v.purchaseGiven, v.purchase, taxYear, daysInYear);

    const int64_t* c = v.kind;
    const int64_t a1 = v.allowance[1], a2 = v.allowance[2], a3 = v.allowance[3];
    if (!employment && (a1 != 0 || a2 != 0 || a3 != 0) && statementType >= 1 && statementType <= 3 && !federal)
      ctx->AddCount(kCounterEfileQuebec, kReasonAllowanceMotorVehicleExpenses);

    // The CCA of this one vehicle.
    if (v.ccaType == kVehicleCcaType55 || v.ccaType == kVehicleCcaType56) {
      CcaScheduleArgs args{};
      args.jurisdiction = federal ? 0 : 1;
      args.statementType = statementType;
      args.output = 0;
      args.selection = kVehicleCcaSelection;
      args.passFlags = passFlags;
      args.pass = passNumber;
      args.rowFieldBase = fieldBase;
      args.totals = &v.cca;
      args.personalShare = 0.0;
      args.businessProportion = 1.0;
      args.groupFlag = 0;
      args.days = periodDays;
      args.entryKey = v.markerPosition;
      args.partXVII = 0;
      args.quiet = 0;
      args.list = ccaList;
      CalcCcaSchedule(args);
      // The federal employment claim leaves the terminal loss out.
      v.ccaAmount = v.cca.amount[kCcaClaimed] + (employment && federal ? 0 : v.cca.amount[kCcaTerminalLoss]);
    }

    v.businessUse = VehicleBusinessUse(v.businessKm, v.totalKm);
    const double bu = v.businessUse;

    if ((passFlags & kCcaCollectingPass) && ctx->quebecMode == 1 && !employment && CurResults) {
      CurResults[kResQueVehicleCca] += ApplyRate(v.cca.amount[kCcaClaimed], bu);
      CurResults[kResBusinessStatementsTotalType799] += ApplyRate(v.cca.amount[kCcaTerminalLoss], bu);
    }

    // The leasing calculation reads the vehicle's group.
    EnterVehicleGroup(doc, v.markerPosition);
    v.lease = CalcVehicleLeasing(ctx, federal, 0, leasingType, bu);

    v.interestLimit = static_cast<int64_t>(v.interestDays) * v.dailyInterestLimit;
    v.allowedInterest = std::min(v.interestLimit, c[3]);
    v.x4 = c[4] + v.allowedInterest;
    v.operating = c[1] + c[2] + c[5] + c[9] + c[10];

    const bool exclusive = !federal && !inclusiveBase;
    if (exclusive) {
      // The lease already has the business use applied (Quebec formula),
      // or is the federal amount (program farming and fishing).
      v.base = v.operating + v.x4;
      v.businessPart = ApplyRate(v.base, bu);
      v.net = FloorAtZero(c[7] + c[8] + c[11] + v.businessPart + v.lease - (a1 + a3));
    } else {
      v.base = v.operating + v.x4 + v.lease + v.ccaAmount;
      v.businessPart = ApplyRate(v.base, bu);
      v.net = FloorAtZero(c[7] + c[8] + c[11] + v.businessPart - (a1 + a2 + a3));
      if (employment && a1 + a2 + a3 > c[7] + c[8] + v.businessPart)
        ctx->AddCount(kCounterNotes, kNoteAllowanceEmploymentExpensesClaimedExceeds);
    }

    const bool quebecEmployment = employment && !federal;
    if (quebecEmployment) QuebecEmploymentInterest(&v, daysInYear);

    // Allowance share r: A1 over the costs it pays, within 0 to 1 (a
    // negative allowance shares nothing); 1 without costs.
    const int64_t paid = c[1] + c[2] + c[5] + c[7] + c[8] + c[9] + c[10] + v.lease;
    v.allowanceShare = paid == 0 ? 1.0 : std::clamp(static_cast<double>(a1) / static_cast<double>(paid), 0.0, 1.0);

    AddVehicleTotals(v, quebecEmployment, totals);

    if (flags != 0) {
      // Group 2400 is followed by the vehicle's leasing chart, then come
      // the statement's own chart groups.
      page.vehicle = &v;
      if (flags & kVehicleOutChart) {
        page.flags = kVehicleOutChart;
        WriteVehiclePages(ctx, kVehiclePageChart, page);
        EnterVehicleGroup(doc, v.markerPosition);
        CalcVehicleLeasing(ctx, federal, 1, leasingType, bu);
      }
      page.flags = flags & ~kVehicleOutChart;
      if (page.flags != 0) WriteVehiclePages(ctx, kVehiclePageChart, page);
      page.vehicle = nullptr;
    }

    // The net claim by CCA type.  The Quebec exclusive net leaves the CCA
    // out, so the business part of the CCA is added here, less A2 for the
    // other vehicles; the inclusive net already holds the CCA.
    int64_t* t = totals->amount;
    const int64_t ccaPart = ApplyRate(v.ccaAmount, bu);
    if (v.ccaType == kVehicleCcaType55) {
      t[kVehNetType55] += (exclusive ? ccaPart : 0) + v.net;
    } else {
      t[kVehNetOther] += (exclusive ? PositiveDiff(ccaPart, a2) : 0) + v.net;
    }

    doc->Seek(v.markerPosition);  // the next marker is searched after this one
  }

  if (count == 0 && flags != 0) {
    page.flags = flags;
    WriteVehiclePages(ctx, kVehiclePageEmptyGroups, page);
  }
}
