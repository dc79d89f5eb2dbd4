// The net income of one statement in one pass.  Amounts are whole-statement
// figures until the person's share S is applied (N2); the results 274/275
// balance and the optional net income excess are the person's, so a
// whole-statement amount taken off them is first brought to the person's
// share.
#include "statements/netincome.h"

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/cca/ccaschedule.h"
#include "statements/farmprogram/caispages.h"
#include "statements/partnership.h"
#include "statements/statementexpenses.h"
#include "statements/statementincome.h"
#include "statements/tp802.h"
#include "statements/vehicles/vehicleexpenses.h"
#include "statements/workspace/emplworkspace.h"
#include "statements/workspace/homeoffice.h"

// The income and expense steps are called through these two pointers, so either can be replaced at
// run time. They are called without a null check and must point to a function at all times.
StatementIncomeStep StatementIncomeHook = CalcStatementIncome;
StatementExpenseStep StatementExpenseHook = CalcStatementExpenses;

namespace {

// Client-data variables of the statement (section 35).
constexpr uint16_t kVarInventory = 12725;       // Inventory.bu
constexpr uint16_t kVarInventoryAdj = 12732;    // InventoryAdj
constexpr uint16_t kVarAdjustments = 12733;     // Adjustments
constexpr uint16_t kVarPartShareOv = 13570;     // PartShare-OV
constexpr uint16_t kVarNetIncomeOv = 12005;     // Net-Inc-OV.b
constexpr uint16_t kVarNetIncomeOpt = 12953;    // Net-Inc-Opt
constexpr uint16_t kVarHomeLimitOv = 14136;     // Home-LimitOV
constexpr uint16_t kVarHomeOfficeCf = 12294;    // Home-Off-CF
constexpr uint16_t kVarFarmstead = 13641;       // Farmstead

// Selections of the capital cost allowance schedule runs.
constexpr uint32_t kCcaRentalSelection = 0xcc01;
constexpr uint32_t kCcaQuebecRental = 0x1000;
constexpr uint32_t kCcaOrdinary = 0xc801;
constexpr uint32_t kCcaPartXVII = 0x8801;
constexpr uint32_t kCcaTypes2And55 = 0x8401;
constexpr uint32_t kCcaWorkSpace = 0xa001;

// Partnership passes: income, expenses, adjustments.
constexpr uint32_t kPartnershipExpenses = 2;
// All three low bits are set, so 2 picks the expenses alone out of the three passes.
constexpr uint32_t kPartnershipAll = 7;

// PartShare-OV codes.
constexpr int32_t kShareOvGross = 1;
constexpr int32_t kShareOvIncome = 2;
// Adjustments code of the program adjustments.
constexpr int32_t kProgramAdjustment = 5;

// found tells an entered zero from no entry, since both return 0.
int64_t Amount(cClientDocBase* doc, uint16_t code, bool* found) {
  *found = stmtread::First(doc, code);
  return *found ? doc->CurrentItem()->amount : 0;
}

}  // namespace

// Fills f for one view and one pass. The caller sets the inputs in f first (view, type, pass,
// share, dates, flags), and pass 0 must have run on the same f before pass 1, which reads its net
// income, work space claim and optional excess. The steps depend on their order: allowance totals
// feed income, expenses and partnerships, and the sum before work space limits the home claims.
// The set, its context and the document must exist, and share may not be 0, as amounts are divided
// by it.
void CalcStatementNetIncome(cStatementSet* set, StatementFigures& f) {
  cClientCtx* ctx = set->context;
  cClientDocBase* doc = ctx->document;
  const StatementWork& w = set->work;
  const bool quebec = f.view == 1;
  const bool rental = w.rental != 0;
  const bool farmingOrFishing = w.farming != 0 || w.fishing != 0;
  const bool programFederal = w.programFarmingFederal != 0;
  const bool firstVariant = w.farmingFirst != 0;
  const double share = f.share;
  int64_t* results = CurResults;

  // A search, and the first step on the document: it ends the kept reads of
  // the method's share step (statementmethod.cpp).
  int32_t farmProvince = static_cast<int32_t>(ctx->province);
  // An entered farmstead province replaces the client's own for the two program farming calls.
  if (stmtread::First(doc, kVarFarmstead)) farmProvince = doc->CurrentItem()->integer;

  // Capital cost allowance.
  f.t1 = CcaTotals{};
  f.t2 = CcaTotals{};
  f.t3 = CcaTotals{};
  CcaScheduleArgs args{};
  args.jurisdiction = f.view;
  args.statementType = f.type;
  args.output = 0;
  args.passFlags = f.flags;
  args.pass = f.pass;
  args.rowFieldBase = w.quebecFieldBase;
  args.days = f.days;
  args.quiet = f.scheduleOnly != 1;
  args.list = nullptr;
  // A rental statement needs one run and leaves t2 and t3 at zero; the others make four runs.
  if (rental) {
    args.selection = kCcaRentalSelection | (quebec ? kCcaQuebecRental : 0);
    args.totals = &f.t1;
    args.personalShare = w.ownUseShare;
    args.businessProportion = share;
    CalcCcaSchedule(args);
  } else {
    // The four runs share one args, so a value set for one run stays for the next unless it is
    // changed back.
    args.businessProportion = share;
    args.groupFlag = f.code5 ? 1 : 0;
    args.selection = kCcaOrdinary;
    args.totals = &f.t1;
    CalcCcaSchedule(args);
    // This run keeps t1 as its totals, the same as the ordinary run before it.
    args.selection = kCcaPartXVII;
    args.partXVII = 1;
    CalcCcaSchedule(args);
    // Put back at once, or the two runs below would also go out as Part XVII runs.
    args.partXVII = 0;
    args.selection = kCcaTypes2And55;
    args.totals = &f.t2;
    CalcCcaSchedule(args);
    args.selection = kCcaWorkSpace;
    args.totals = &f.t3;
    // The work space run takes the whole proportion and not the person's share; coming last, it
    // does not affect the other runs.
    args.businessProportion = 1.0;
    CalcCcaSchedule(args);
  }
  const int64_t* t1 = f.t1.amount;

  // Income.
  if (programFederal) {
    // The program pages give a single figure, which serves as both gross income and gross profit.
    f.grossIncome = outCaisSN1SH3(set, 0, farmProvince, t1[kCcaRecapture] + t1[kCcaEligibleIncome],
                                  t1[kCcaEligibleGain], 0, 0);
    f.grossProfit = f.grossIncome;
  } else {
    f.grossIncome = 0;
    f.grossProfit = 0;
    StatementIncomeHook(set, 0, &f.grossIncome, &f.grossProfit, &f.t1);
  }

  // Closing inventory: the last Inventory.bu entry of code 2 or 4.
  f.closingInventory = kEmptyAmount;
  // The amount starts as kEmptyAmount and not 0, so that a closing inventory entered as 0 can be
  // told from none entered.
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarInventory, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice == 2 || v->companionChoice == 4) f.closingInventory = v->amount;
  }

  // Labour costs and vehicles.
  f.labourTotal = 0;
  f.labourPersonal = 0;
  // The index and code6 are packed into one byte: index 3 with code6 set gives 7. The cast keeps 8
  // bits, so the index has room up to 127.
  SumLabourCosts(set, f.ownershipKind, f.identifier, 0, &f.labourTotal, &f.labourPersonal,
                 static_cast<uint8_t>(2 * f.index + (f.code6 ? 1 : 0)), f.startText, f.endText, f.scheduleOnly == 1);
  f.vehicles = VehicleTotals{};
  CalcVehicleExpenses(ctx, !quebec, farmingOrFishing, w.programFarming != 0, 0, w.quebecFieldBase, false, &f.vehicles,
                      1.0, f.flags, f.pass, nullptr, f.days);

  // Inventory adjustments (first farming variant).
  for (int64_t& a : f.adjustment) a = 0;
  f.adjustment[4] = kEmptyAmount;
  f.inventoryAdjustment = 0;
  if (firstVariant) {
    for (int32_t c = 1; c <= 4; ++c) {
      bool any = false;
      const int64_t sum = stmtread::SumWithCode(doc, kVarInventoryAdj, c, &any);
      // Only code 4 keeps the mark for no entry. An entered 0 for it counts as an answer and stops
      // the calculation below; for codes 1 to 3 no entry is the same as 0.
      f.adjustment[c] = any ? sum : (c == 4 ? kEmptyAmount : 0);
    }
    if (ctx->statusChanged) f.adjustment[3] = 0;
    int64_t v = 0;
    if (f.adjustment[4] != kEmptyAmount) {
      v = f.adjustment[4];
    } else {
      // A closing inventory of 5000 with 2000 in adjustment 3 leaves 3000.
      v = f.closingInventory == kEmptyAmount ? 0 : PositiveDiff(f.closingInventory, f.adjustment[3]);
      if (ctx->statusChanged) v = 0;
      // The person's balance (results 274/275) limits the adjustment; it is
      // the person's amount, so the whole-statement adjustment m uses it up
      // at the person's share.
      int64_t& balance = results[quebec ? kResOptimiserClaimQue : kResOptimiserClaimFed];
      // With v = 3000, a balance of 1000 and a share of 0.5, the balance is worth 2000 of the
      // whole statement, so m = 2000 and v ends at 1000.
      int64_t m = MinAmount(2, v, ApplyRate(balance, 1.0 / share));
      // Pass 0 only reads the balance; if it reduced it as well, the same adjustment would use it
      // up twice.
      if (f.pass == 1) {
        // If m takes the pass 0 net income below zero, the work space claim of that pass is added:
        // a net income of 500, m = 800 and a claim of 200 give m = 1000.
        if (f.pass0NetIncome - m < 0) m += f.pass0WorkSpace;
        // balance is a reference into CurResults, so the reduction remains after the call. In the
        // example above it falls by 2000 * 0.5 = 1000, to 0.
        balance -= ApplyRate(m, share);
      }
      v -= m;
    }
    f.inventoryAdjustment = v;
  }

  // Expenses.
  f.expenses = 0;
  f.expenseAccumulator = 0;
  f.rentalBusinessPart = 0;
  f.quebecExpenseTotal = 0;
  const int64_t* vt = f.vehicles.amount;
  if (programFederal) {
    // The vehicle total is handed over in two parts, vt[4] and what is left of vt[0] without it,
    // so that nothing is passed twice.
    f.expenses = outCaisSN2SH4(set, 0, farmProvince, t1[kCcaClaimed], t1[kCcaEligibleAllowance],
                               t1[kCcaTerminalLoss], f.adjustment[1], f.adjustment[2], PositiveDiff(vt[0], vt[4]),
                               vt[4], 0);
  } else {
    // Takes the gross income worked out above, so the income step has to come first.
    StatementExpenseHook(set, 0, &f.expenses, &f.expenseAccumulator, &f.rentalBusinessPart, vt[0], &f.t1,
                         f.labourTotal, f.labourPersonal, f.adjustment[1], f.adjustment[2], &f.quebecExpenseTotal,
                         f.grossIncome, &f.start, &f.end, f.scheduleOnly == 1, nullptr);
  }

  // Optional net income: the excess X0 of pass 0 (the person's amount)
  // reduces the inventory adjustment in pass 1.
  if (firstVariant && f.pass == 1 && f.inventoryAdjustment != 0 && f.hasOptionalExcess && f.optionalExcess > 0) {
    // An excess of 600 at a share of 0.5 is worth 1200 of the whole statement. Against an
    // adjustment of 1000, m is 1000: the adjustment drops to 0 and the excess to 600 - 500 = 100.
    const int64_t m = MinAmount(2, f.inventoryAdjustment, DivideByRate(f.optionalExcess, share));
    f.inventoryAdjustment -= m;
    f.optionalExcess -= ApplyRate(m, share);
  }

  // Income before adjustments and the person's share.
  f.incomeBeforeAdjustments = f.grossProfit - f.expenses;
  if (firstVariant) results[kResIncomeBeforeAdjustmentsN1First] = f.incomeBeforeAdjustments;
  f.programAdjustments =
      w.programFarming ? stmtread::SumWithCode(doc, kVarAdjustments, kProgramAdjustment, nullptr) : 0;
  // Adjustment 4 is not added by itself because it is already in inventoryAdjustment, and
  // adjustments 1 and 2 went into the expenses. For example (6000 - 500 + 300 + 200) at a share of
  // 0.5 gives 3000.
  f.shareOfIncome = ApplyRate(
      f.incomeBeforeAdjustments - f.programAdjustments + f.adjustment[3] + f.inventoryAdjustment, share);

  // Partnerships.
  f.partnershipIncome = f.partnershipExpenses = f.partnershipAdjustments = 0;
  if (rental) {
    SumPartnershipAmounts(set, kPartnershipExpenses, 0, &f.partnershipIncome, &f.partnershipExpenses,
                          &f.partnershipAdjustments, &f.t2, &f.vehicles, programFederal, f.scheduleOnly == 1);
    // Rental takes the expenses alone, so the amount is their negative.
    f.partnershipAmount = -f.partnershipExpenses;
  } else {
    SumPartnershipAmounts(set, kPartnershipAll, 0, &f.partnershipIncome, &f.partnershipExpenses,
                          &f.partnershipAdjustments, &f.t2, &f.vehicles, programFederal, f.scheduleOnly == 1);
    f.partnershipAmount = f.partnershipIncome - f.partnershipExpenses + f.partnershipAdjustments;
  }

  // The user's share overrides.
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarPartShareOv, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    // The entered income is taken as the person's amount, without applying the share again. With
    // several entries of one code the last one holds.
    if (v->companionChoice == kShareOvIncome) {
      f.incomeBeforeAdjustments = v->amount;
      f.shareOfIncome = v->amount;
    } else if (v->companionChoice == kShareOvGross) {
      // Comes after the expense step, which has therefore used the calculated gross income; the
      // gross profit is not changed either.
      f.grossIncome = v->amount;
    }
  }

  // Formed after the overrides, so an entered income replaces the share of income here but not the
  // partnership amount.
  f.beforeWorkSpace = f.partnershipAmount + f.shareOfIncome;
  f.tp802 = quebec ? CalcTp802(0) : 0;

  // Work space in the home.
  bool hasLimit = false;
  // The flag decides and not the amount, so an entered limit of 0 is a limit.
  const int64_t limitOv = Amount(doc, kVarHomeLimitOv, &hasLimit);
  bool hasCf = false;
  const int64_t carryForward = Amount(doc, kVarHomeOfficeCf, &hasCf);
  f.workSpaceClaim = 0;
  f.homeOfficeClaim = 0;
  // Cleared first, because the program and rental paths do not set it and would leave the value of
  // an earlier calculation.
  set->work.workSpaceCarryForward[quebec ? 1 : 0] = 0;
  if (programFederal) {
    CalcHomeOfficeClaim(set, 0, hasLimit ? limitOv : f.beforeWorkSpace - carryForward, &f.homeOfficeClaim, f.t3);
  } else if (!rental) {
    EmplHomeBlock block{};
    EmplWorkSpace(ctx, !quebec, farmingOrFishing, 0, w.quebecFieldBase, false,
                  hasLimit ? limitOv : f.beforeWorkSpace, &block, &f.t3, 0, 0, 0);
    f.workSpaceClaim = block.amount[0];
    set->work.workSpaceCarryForward[quebec ? 1 : 0] = block.amount[1];
  }

  // Net income.
  const int64_t n3 = f.beforeWorkSpace;
  if (rental && !quebec) {
    // The allowance figures of the federal view are for the whole statement, so each is brought to
    // the person's share before it meets n3, which is already the person's.
    f.netIncome = n3 - ApplyRate(t1[kCcaClaimed], share) - ApplyRate(t1[kCcaEligibleAllowance], share) -
                  ApplyRate(t1[kCcaTerminalLoss], share) + ApplyRate(t1[kCcaRecapture], share);
  } else if (rental) {
    // In the Quebec view the same five figures are used as they come from the schedule, without
    // the share.
    f.netIncome = n3 - t1[kCcaClaimed] - t1[kCcaEligibleAllowance] - t1[kCcaTerminalLoss] + t1[kCcaRecapture];
  } else if (programFederal) {
    // The claim is added and the carry-forward taken off here, while workSpaceClaim below is
    // subtracted.
    f.netIncome = n3 + f.homeOfficeClaim - carryForward;
  } else if (w.farming == 0 && f.tp802 >= 0) {
    // In the federal view tp802 is 0 and changes nothing. A negative value, or a farming
    // statement, goes to the last branch, which leaves tp802 out.
    f.netIncome = n3 - f.workSpaceClaim + f.tp802;
  } else {
    f.netIncome = n3 - f.workSpaceClaim;
  }
  bool hasOv = false;
  const int64_t ov = Amount(doc, kVarNetIncomeOv, &hasOv);
  // Replaces the calculated figure whatever its sign, and before pass 0 keeps it for pass 1.
  if (hasOv) f.netIncome = ov;

  // What pass 1 reuses.
  if (f.pass == 0) {
    bool hasOpt = false;
    const int64_t opt = Amount(doc, kVarNetIncomeOpt, &hasOpt);
    f.hasOptionalExcess = hasOpt;
    f.optionalExcess = 0;
    // A net income of 900 with an option of 300 leaves an excess of 600. With an option of -200
    // and a work space claim of 100 it is 900 + 200 + 100 = 1200.
    if (hasOpt) f.optionalExcess = f.netIncome - opt + (opt < 0 ? f.workSpaceClaim : 0);
    f.pass0NetIncome = f.netIncome;
    f.pass0WorkSpace = f.workSpaceClaim;
  }
}
