// The net income of one statement in one pass.  Amounts are whole-statement
// figures until the person's share S is applied (N2); the results 274/275
// balance and the optional net income excess are the person's, so a
// whole-statement amount taken off them is first brought to the person's
// share.
#include "statements/netincome.h"

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/dictionary.h"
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
constexpr uint32_t kPartnershipAll = 7;

// PartShare-OV codes.
constexpr int32_t kShareOvGross = 1;
constexpr int32_t kShareOvIncome = 2;
// Adjustments code of the program adjustments.
constexpr int32_t kProgramAdjustment = 5;

int64_t Amount(cClientDocBase* doc, uint16_t code, bool* found) {
  *found = stmtread::First(doc, code);
  return *found ? doc->CurrentItem()->amount : 0;
}

// ---- Searches that change nothing ----
// A search from the start of the section the document stands in that finds
// nothing leaves the document in one state whatever code it looked for: the
// cursor just past the section's end (or at the stream's end, where the
// section has none), no group mark and the current item clear; it reads no
// item on the way (the stream index tells it that the section holds no item
// of the code) and leaves the last item position alone.  It also sets the
// shared occurrence counter to 0, which only numbers the items that the next
// searches of a walk find (FieldValue::occurrence), a number nothing reads.
// So while the document is in that state, a search for a code the section
// is known to lack would change nothing that is read, and it is left out.
// The statement steps make many such searches in a row, for the many codes
// a statement may have and few have.  What the searches found absent is
// kept by the document's generation (its stream never changes under it) and
// the section start, with the cursor such a search leaves.
constexpr size_t kAbsentSections = 8;  // direct-mapped by section start
stmtread::AbsentCodes Absent[kAbsentSections];
// Answers for no document (generation 0): the searches made while leaving
// out is off.
stmtread::AbsentCodes NoAbsent{};

stmtread::AbsentCodes& AbsentOf(uint32_t sectionStart) {
  return Absent[((sectionStart * 2654435761u) >> 29) & (kAbsentSections - 1)];
}

}  // namespace

bool LeaveOutAbsentSearches = true;

namespace stmtread {

AbsentCodes* LastAbsent = &NoAbsent;

bool Search(cClientDoc* doc, uint16_t code) {
  constexpr int32_t kMode = kFindRestart | kFindInSection;
  if (!LeaveOutAbsentSearches || code == 0) {
    LastAbsent = &NoAbsent;
    return doc->FindField(code, kMode);
  }
  const uint32_t start = doc->SectionStart();
  AbsentCodes& a = AbsentOf(start);
  LastAbsent = &a;
  const bool known = a.generation == doc->Generation() && a.sectionStart == start;
  if (known && LeftOut(a, doc, code)) return false;
  const bool found = doc->FindField(code, kMode);
  if (!found) {
    if (!known) {
      a.generation = doc->Generation();
      a.sectionStart = start;
      for (uint16_t& c : a.codes) c = 0;
    }
    a.endCursor = doc->Cursor();
    a.codes[AbsentSlot(code)] = code;
  }
  return found;
}

bool KnownAbsent(cClientDoc* doc, uint16_t code) {
  if (!LeaveOutAbsentSearches || code == 0) return false;
  const uint32_t start = doc->SectionStart();
  const AbsentCodes& a = AbsentOf(start);
  return a.generation == doc->Generation() && a.sectionStart == start && a.codes[AbsentSlot(code)] == code;
}

// ---- Kept walks ----
// A walk over the entries of a code (a search from the section start, then
// on until a search finds none) that finds some leaves the document in one
// state whatever stood before: the state a search of the section that finds
// nothing leaves (see above), but for the last item position, which it sets
// to its last entry, the occurrence counter, and the dictionary entry its
// last decoding looked up, that of the code.  Each entry it finds is read
// afresh (the read clears the item first) in the document's Quebec mode.  So
// while the document stands in that state, the entries a walk of the same
// code found on the section before may be given again without searching.
// The last item position is read only right after a search that found an
// item, and the dictionary entry is looked up as the walk would.  What the
// walks found is kept by the document's generation, the section start, the
// Quebec mode and the code, up to KeptEntries::kMost entries.
namespace {

constexpr size_t kKeptWalks = 16;  // direct-mapped by code and section start
KeptEntries KeptWalks[kKeptWalks];

KeptEntries& WalkSlot(uint32_t sectionStart, uint16_t code) {
  return KeptWalks[((sectionStart * 2654435761u) >> 24 ^ code) & (kKeptWalks - 1)];
}

bool DocumentQuebecMode(cClientDoc* doc) {
  const bool quebec = doc->SetQuebecMode(false);
  doc->SetQuebecMode(quebec);
  return quebec;
}

}  // namespace

const KeptEntries* KeptWalk(cClientDoc* doc, uint16_t code) {
  if (!LeaveOutAbsentSearches) return nullptr;
  const uint32_t start = doc->SectionStart();
  const KeptEntries& e = WalkSlot(start, code);
  if (e.generation != doc->Generation() || e.sectionStart != start || e.code != code) return nullptr;
  const AbsentCodes& a = AbsentOf(start);
  if (a.generation != doc->Generation() || a.sectionStart != start || doc->Cursor() != a.endCursor ||
      doc->GroupMark() != -1 || e.quebec != DocumentQuebecMode(doc))
    return nullptr;
  if (!CurrentItemClear(doc)) return nullptr;
  DictCache.GetType(code);  // the walk's last decoding looked the code up
  return &e;
}

KeptEntries* WalkToKeep(cClientDoc* doc, uint16_t code) {
  if (!LeaveOutAbsentSearches || code == 0) return nullptr;
  KeptEntries& e = WalkSlot(doc->SectionStart(), code);
  e.generation = 0;
  e.code = code;
  return &e;
}

void WalkMade(KeptEntries* keep, cClientDoc* doc, int found) {
  if (found < 1 || found > KeptEntries::kMost) return;
  // Where the walk's last search left the cursor is where a search of the
  // section that finds nothing leaves it.
  const uint32_t start = doc->SectionStart();
  AbsentCodes& a = AbsentOf(start);
  if (a.generation != doc->Generation() || a.sectionStart != start) {
    a.generation = doc->Generation();
    a.sectionStart = start;
    for (uint16_t& c : a.codes) c = 0;
  }
  a.endCursor = doc->Cursor();
  keep->generation = doc->Generation();
  keep->sectionStart = start;
  keep->quebec = DocumentQuebecMode(doc);
  keep->count = found;
}

bool Has(cClientDocBase* doc, uint16_t code) { return First(doc, code); }

int64_t SumWithCode(cClientDocBase* doc, uint16_t code, int32_t companion, bool* found) {
  int64_t sum = 0;
  bool any = false;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, code, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice != companion) continue;
    sum += v->amount;
    any = true;
  }
  if (found) *found = any;
  return sum;
}

}  // namespace stmtread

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
  if (rental) {
    args.selection = kCcaRentalSelection | (quebec ? kCcaQuebecRental : 0);
    args.totals = &f.t1;
    args.personalShare = w.ownUseShare;
    args.businessProportion = share;
    CalcCcaSchedule(args);
  } else {
    args.businessProportion = share;
    args.groupFlag = f.code5 ? 1 : 0;
    args.selection = kCcaOrdinary;
    args.totals = &f.t1;
    CalcCcaSchedule(args);
    args.selection = kCcaPartXVII;
    args.partXVII = 1;
    CalcCcaSchedule(args);
    args.partXVII = 0;
    args.selection = kCcaTypes2And55;
    args.totals = &f.t2;
    CalcCcaSchedule(args);
    args.selection = kCcaWorkSpace;
    args.totals = &f.t3;
    args.businessProportion = 1.0;
    CalcCcaSchedule(args);
  }
  const int64_t* t1 = f.t1.amount;

  // Income.
  if (programFederal) {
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
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarInventory, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice == 2 || v->companionChoice == 4) f.closingInventory = v->amount;
  }

  // Labour costs and vehicles.
  f.labourTotal = 0;
  f.labourPersonal = 0;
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
      f.adjustment[c] = any ? sum : (c == 4 ? kEmptyAmount : 0);
    }
    if (ctx->statusChanged) f.adjustment[3] = 0;
    int64_t v = 0;
    if (f.adjustment[4] != kEmptyAmount) {
      v = f.adjustment[4];
    } else {
      v = f.closingInventory == kEmptyAmount ? 0 : PositiveDiff(f.closingInventory, f.adjustment[3]);
      if (ctx->statusChanged) v = 0;
      // The person's balance (results 274/275) limits the adjustment; it is
      // the person's amount, so the whole-statement adjustment m uses it up
      // at the person's share.
      int64_t& balance = results[quebec ? kResOptimiserClaimQue : kResOptimiserClaimFed];
      int64_t m = MinAmount(2, v, ApplyRate(balance, 1.0 / share));
      if (f.pass == 1) {
        if (f.pass0NetIncome - m < 0) m += f.pass0WorkSpace;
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
    f.expenses = outCaisSN2SH4(set, 0, farmProvince, t1[kCcaClaimed], t1[kCcaEligibleAllowance],
                               t1[kCcaTerminalLoss], f.adjustment[1], f.adjustment[2], PositiveDiff(vt[0], vt[4]),
                               vt[4], 0);
  } else {
    StatementExpenseHook(set, 0, &f.expenses, &f.expenseAccumulator, &f.rentalBusinessPart, vt[0], &f.t1,
                         f.labourTotal, f.labourPersonal, f.adjustment[1], f.adjustment[2], &f.quebecExpenseTotal,
                         f.grossIncome, &f.start, &f.end, f.scheduleOnly == 1, nullptr);
  }

  // Optional net income: the excess X0 of pass 0 (the person's amount)
  // reduces the inventory adjustment in pass 1.
  if (firstVariant && f.pass == 1 && f.inventoryAdjustment != 0 && f.hasOptionalExcess && f.optionalExcess > 0) {
    const int64_t m = MinAmount(2, f.inventoryAdjustment, DivideByRate(f.optionalExcess, share));
    f.inventoryAdjustment -= m;
    f.optionalExcess -= ApplyRate(m, share);
  }

  // Income before adjustments and the person's share.
  f.incomeBeforeAdjustments = f.grossProfit - f.expenses;
  if (firstVariant) results[kResIncomeBeforeAdjustmentsN1First] = f.incomeBeforeAdjustments;
  f.programAdjustments =
      w.programFarming ? stmtread::SumWithCode(doc, kVarAdjustments, kProgramAdjustment, nullptr) : 0;
  f.shareOfIncome = ApplyRate(
      f.incomeBeforeAdjustments - f.programAdjustments + f.adjustment[3] + f.inventoryAdjustment, share);

  // Partnerships.
  f.partnershipIncome = f.partnershipExpenses = f.partnershipAdjustments = 0;
  if (rental) {
    SumPartnershipAmounts(set, kPartnershipExpenses, 0, &f.partnershipIncome, &f.partnershipExpenses,
                          &f.partnershipAdjustments, &f.t2, &f.vehicles, programFederal, f.scheduleOnly == 1);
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
    if (v->companionChoice == kShareOvIncome) {
      f.incomeBeforeAdjustments = v->amount;
      f.shareOfIncome = v->amount;
    } else if (v->companionChoice == kShareOvGross) {
      f.grossIncome = v->amount;
    }
  }

  f.beforeWorkSpace = f.partnershipAmount + f.shareOfIncome;
  f.tp802 = quebec ? CalcTp802(0) : 0;

  // Work space in the home.
  bool hasLimit = false;
  const int64_t limitOv = Amount(doc, kVarHomeLimitOv, &hasLimit);
  bool hasCf = false;
  const int64_t carryForward = Amount(doc, kVarHomeOfficeCf, &hasCf);
  f.workSpaceClaim = 0;
  f.homeOfficeClaim = 0;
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
    f.netIncome = n3 - ApplyRate(t1[kCcaClaimed], share) - ApplyRate(t1[kCcaEligibleAllowance], share) -
                  ApplyRate(t1[kCcaTerminalLoss], share) + ApplyRate(t1[kCcaRecapture], share);
  } else if (rental) {
    f.netIncome = n3 - t1[kCcaClaimed] - t1[kCcaEligibleAllowance] - t1[kCcaTerminalLoss] + t1[kCcaRecapture];
  } else if (programFederal) {
    f.netIncome = n3 + f.homeOfficeClaim - carryForward;
  } else if (w.farming == 0 && f.tp802 >= 0) {
    f.netIncome = n3 - f.workSpaceClaim + f.tp802;
  } else {
    f.netIncome = n3 - f.workSpaceClaim;
  }
  bool hasOv = false;
  const int64_t ov = Amount(doc, kVarNetIncomeOv, &hasOv);
  if (hasOv) f.netIncome = ov;

  // What pass 1 reuses.
  if (f.pass == 0) {
    bool hasOpt = false;
    const int64_t opt = Amount(doc, kVarNetIncomeOpt, &hasOpt);
    f.hasOptionalExcess = hasOpt;
    f.optionalExcess = 0;
    if (hasOpt) f.optionalExcess = f.netIncome - opt + (opt < 0 ? f.workSpaceClaim : 0);
    f.pass0NetIncome = f.netIncome;
    f.pass0WorkSpace = f.workSpaceClaim;
  }
}
