/*
 * Adds up the expenses of one statement and hands the figures to the line writers. Up to three
 * passes run in the order fishing, farming, business. Each starts with fresh per-code amounts and
 * rates, while the running sums of the call carry over from pass to pass. T becomes the returned
 * total, S is the sum put in field 811, and U gathers the personal part of a rental, taken off T
 * only at the very end. The statement kinds and own-use share must already be set in the set's
 * work area, and the vehicle amount is left there for later steps.
 */
#include "statements/statementexpenses.h"

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "quebec/queforms.h"
#include "statements/docentries.h"
#include "statements/expenselines.h"
#include "statements/farmprogram/farmitems.h"
#include "statements/statementincome.h"
#include "statements/tp802.h"

namespace {

// Client-data variables of the statement section.
constexpr uint16_t kVarExpenses = 12727;
constexpr uint16_t kVarExpenseClaim = 12728;  // Exp-%Claim
constexpr uint16_t kVarFishExpenses = 12730;
constexpr uint16_t kVarFarmExpenses = 12731;
constexpr uint16_t kVarProgramExpenses = 13656;       // Farm-Expense
constexpr uint16_t kVarProgramOtherExpenses = 13551;  // Oth-Farm-Exp
constexpr uint16_t kVarReserve = 13419;
constexpr uint16_t kVarCommodity = 13648;
constexpr uint16_t kVarPurchases = 13644;
constexpr uint16_t kVarProgramPayment = 13649;

constexpr int kSlotFishExpenses = 24;  // FishExpenses amount slot of the section

// These masks are tested with a plain &, so one of their bits is enough to have the lines of that
// return written.
constexpr uint32_t kOutFederal = kStmtOutFederalPage | kStmtOutFederalFiling;
constexpr uint32_t kOutQuebec = kStmtOutQuebecPage | kStmtOutQuebecFiling | kStmtOutQuebecSummary;

// A business-use rate as a fraction from 0 to 1: an entered rate beyond
// either end would make a business part larger than the amount paid or of
// the other sign.
double ClampRate(double rate) { return rate < 0.0 ? 0.0 : rate > 1.0 ? 1.0 : rate; }

// The Expenses codes whose business part the caller's accumulator gathers.
bool IsAccumulatedCode(int32_t c) {
  switch (c) {
    case 1: case 4: case 6: case 8: case 11: case 13: case 15: case 16: case 34: case 35: case 36: case 56:
      return true;
    default:
      return false;
  }
}

// The target code of a program commodity's purchases by its category.
int PurchaseCode(uint32_t category) {
  // Any category not listed falls to code 28, whose purchases the caller of this helper also adds
  // to O.
  switch (category) {
    case kFarmCategoryFeed: return 8;
    case kFarmCategoryLivestock: return 12;
    case kFarmCategorySeed: return 19;
    default: return 28;
  }
}

}  // namespace

// total and rentalBusinessPart are cleared first, so they read 0 even without a document.
// accumulator and quebecTotal are only added to, so the caller must initialise them. meals is
// written only when the Quebec meal limit is worked out.
void CalcStatementExpenses(cStatementSet* set, uint32_t output, int64_t* total, int64_t* accumulator,
                           int64_t* rentalBusinessPart, int64_t vehicle, const CcaTotals* totals, int64_t labour,
                           int64_t labourPersonal, int64_t j1, int64_t j2, int64_t* quebecTotal, int64_t gross,
                           const DateValue* start, const DateValue* end, bool scheduleOnly, int64_t* meals) {
  if (total) *total = 0;
  if (rentalBusinessPart) *rentalBusinessPart = 0;
  cClientCtx* ctx = set ? set->context : nullptr;
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  if (!doc) return;
  StatementWork& stmt = set->work;
  cFormWriter* writer = ctx->writerSlot ? *ctx->writerSlot : nullptr;
  // Lets a null totals pointer be read as amounts that are all zero.
  static const CcaTotals kNoTotals{};
  const CcaTotals& cca = totals ? *totals : kNoTotals;

  const bool rental = stmt.rental != 0;
  const bool farming = stmt.farming != 0;
  const bool program = stmt.programFarming != 0;
  const bool businessKind = stmt.other || stmt.professional || stmt.commission;

  // E and r are set by each pass below before it reads them.
  StatementExpenseWork w;
  w.quebecPass = ctx->quebecMode != 0;
  w.output = output;
  w.totals = &cca;
  w.V = vehicle;
  w.L = labour;
  w.N = labourPersonal;
  w.LB = PositiveDiff(labour, labourPersonal);
  w.J1 = j1;
  w.J2 = j2;
  const int diagnosticTable = w.quebecPass ? kCounterEfileQuebec : kCounterEfileFederal;

  // Start of the call.
  if (!rental) {
    // S leaves out the claimed CCA and the eligible allowance, which only T takes. With 500
    // claimed, an allowance of 100, a terminal loss of 50 and a vehicle amount of 200, S starts at
    // 250 and T at 850. A rental skips both, so its total holds none of these amounts.
    w.S = cca.amount[kCcaTerminalLoss] + w.V + w.J1 + w.J2;
    w.T = cca.amount[kCcaClaimed] + cca.amount[kCcaEligibleAllowance] + w.S;
  }
  if (w.quebecPass) {
    const int64_t class12 = cca.amount[kCcaQuebecClass12];
    w.O += class12;
    w.T += class12;
    w.S += class12;
    w.attendantCare = QuebecAttendantCareAmount();
    w.O += w.attendantCare;
    w.T += w.attendantCare;
  }
  // Companion codes other than 12 and 15 leave before the three sums are touched.
  ForEachKeptEntry(doc, kVarReserve, [&](const FieldValue& f) {
    if (f.companionChoice == 12)
      w.R12 += f.amount;
    else if (f.companionChoice == 15)
      w.R15 += f.amount;
    else
      return;
    w.O += f.amount;
    w.S += f.amount;
    w.T += f.amount;
  });
  if (w.quebecPass) {
    w.P = CalcTp802(0);
    // P is negative here, so subtracting it raises the sums: -300 adds 300 to O and T. S is left
    // as it was.
    if (farming && w.P < 0) {
      w.O -= w.P;
      w.T -= w.P;
    }
  }

  const uint8_t* presence = doc->SectionAmountCounts();
  for (int pass = kExpensePassFishing; pass <= kExpensePassBusiness; ++pass) {
    if (pass == kExpensePassFishing && !(presence && presence[kSlotFishExpenses])) continue;
    if (pass == kExpensePassFarming && !farming) continue;
    w.pass = pass;

    // Rates and totals of the pass.
    const double baseRate = ClampRate(1.0 - stmt.ownUseShare);
    // Every code starts at the share that is not own use, so an own-use share of 0.2 gives 0.8.
    // Clearing E keeps the amounts of one pass out of the lines of the next.
    for (int c = 0; c < kExpenseCodes; ++c) {
      w.r[c] = baseRate;
      w.E[c] = 0;
    }
    w.M = w.Mq = 0;
    if (pass == kExpensePassBusiness) {
      ForEachKeptEntry(doc, kVarExpenseClaim, [&](const FieldValue& f) {
        // The code is used as an array index, so one outside the table is dropped.
        if (f.companionChoice >= 0 && f.companionChoice < kExpenseCodes)
          w.r[f.companionChoice] = ClampRate(f.number);
      });
      // Meals and entertainment count at half, whatever was entered.
      w.r[4] = w.r[11] = w.r[56] = 0.5;
    }

    uint16_t fields[2] = {0, 0};
    if (pass == kExpensePassFishing) {
      fields[0] = kVarFishExpenses;
    } else if (pass == kExpensePassFarming) {
      fields[0] = program ? kVarProgramExpenses : kVarFarmExpenses;
      if (program) fields[1] = kVarProgramOtherExpenses;
    } else {
      fields[0] = kVarExpenses;
    }
    for (uint16_t field : fields) {
      if (field == 0) continue;
      ForEachKeptEntry(doc, field, [&](const FieldValue& f) {
        int32_t c = f.companionChoice;
        if (c < 0) return;  // not a code of the expense list
        // Codes past the end of the table are gathered under the last one, so that their amounts
        // still count.
        if (c >= kExpenseCodes) c = kExpenseCodes - 1;
        // A rental keeps the full amount here and collects the personal part in U; other kinds
        // take the business part at once. For 1000 at a rate of 0.8, a rental adds 1000 to T and
        // 200 to U, another statement adds 800 to T.
        int64_t a = rental ? f.amount : ApplyRate(f.amount, w.r[c]);
        if (a < 0 && !scheduleOnly) ctx->AddCount(diagnosticTable, kReasonNegativeAmountBusinessExpenses);
        if (w.quebecPass && c == 51) {
          if (quebecTotal) *quebecTotal += a;
          // Zeroed so that the amount moved to the caller's Quebec sum is not counted again in the
          // sums below.
          a = 0;
        }
        if (field == kVarProgramExpenses) {
          // These codes go to O in place of their own E entry, yet still reach S and T below.
          if (c == 19 || c == 20 || c == 22 || c == 33 || c == 34) {
            w.O += a;
          } else {
            w.E[c] += a;
            if ((c == 32 || c == 36 || c == 42) && program && (output & kOutFederal)) w.O += a;
          }
          if (c == 28) w.O += a;
        } else {
          w.E[c] += a;
          if ((field == kVarExpenses && c == 26) ||
              ((field == kVarFarmExpenses || field == kVarProgramOtherExpenses) && c == 28) ||
              (field == kVarFishExpenses && c == 11))
            w.O += a;
          // Code 9 of the fishing list lowers the expenses: an entry of 100 takes 100 off S and T.
          // The return keeps it from being added back below.
          if (field == kVarFishExpenses && c == 9) {
            w.S -= a;
            w.T -= a;
            return;
          }
        }
        w.S += a;
        w.T += a;
        if (rental) w.U += ApplyRate(a, 1.0 - w.r[c]);
        if (pass == kExpensePassBusiness && accumulator && IsAccumulatedCode(c)) *accumulator += a;
      });
    }

    // The Quebec limit on meals and entertainment.
    if (businessKind && w.quebecPass && pass == kExpensePassBusiness) {
      // E already holds these codes at half. The whole of M leaves T and the deductible part
      // returns: if M is 500 and the limit allows 400, T falls by 100. S keeps the 500. Code 56 is
      // outside the limit, so it stays in T and only joins Mq.
      w.M = w.E[4] + w.E[11];
      w.T -= w.M;
      const int64_t deductible = LimitQuebecMeals(0, w.M, gross, start, end);
      w.T += deductible;
      w.Mq = deductible + w.E[56];
      if (meals) *meals = w.M;
    }

    if (program && pass == kExpensePassFarming) {
      ForEachEntry(doc, kVarCommodity, [&](const FieldValue& f) {
        const int32_t commodity = f.integer;
        // Purchases are read once per commodity group, from its first entry; a later entry of the
        // group would add them again.
        if (!doc->IsGroupStart()) return;
        uint16_t itemField = 0;
        uint32_t index = 0, category = 0;
        if (!LookupFarmItem(commodity, kFarmTableCommodities, &itemField, &index, &category))
          return;
        const int x = PurchaseCode(category);
        ForEachGroupEntry(doc, kVarPurchases, [&](const FieldValue& p) {
          // Purchases are taken in full, without the rate of the code.
          w.E[x] += p.amount;
          w.S += p.amount;
          w.T += p.amount;
          if (x == 28) w.O += p.amount;
        });
      });
      ForEachEntry(doc, kVarProgramPayment, [&](const FieldValue& f) {
        if (!IsProgramPaymentCode(f.companionChoice)) {
          ctx->AddCount(kCounterEfileFederal, kReasonInvalidPaymentCodeCaisPurposes);
          return;
        }
        const int64_t v = FloorAtZero(-f.amount);  // only a repaid (negative) payment is an expense
        w.E[30] += v;
        w.S += v;
        w.T += v;
      });
    }

    if (pass == kExpensePassFarming) {
      w.E[1] += w.LB;
      w.T += w.LB;
      w.S += w.LB;
    }
    if (pass == kExpensePassBusiness) {
      // The farming pass has already added the labour of a farming statement, so adding it here
      // would count it twice.
      if (!farming) {
        if (rental) {
          if (rentalBusinessPart) *rentalBusinessPart += ApplyRate(w.E[7], w.r[7]);
          // A rental takes labour in full and puts the personal part in U: 1000 with 200 personal
          // gives a net 800 once U is taken off.
          w.T += w.L;
          w.S += w.L;
          w.U += w.N;
        } else {
          w.T += w.LB;
          w.S += w.LB;
        }
      }
      const int64_t vehicleSum = w.quebecPass ? w.E[12] + w.V : w.E[23] + w.E[24] + w.V;
      // For a rental this is the personal part, by the rate of code 12: a sum of 1000 at 0.8
      // leaves 200.
      stmt.vehicleAmount = rental ? ApplyRate(vehicleSum, 1.0 - w.r[12]) : vehicleSum;
      // Quebec lines are written once, in the business pass, which neither skip above can drop.
      // Federal lines are written in every pass that runs, before the next one clears E.
      if (output & kOutQuebec) outQuebecExpenseLines(set, w);
    }
    if (output & kOutFederal) outFederalExpenseLines(set, w);
  }

  // End of the call.
  if (writer) {
    if (w.quebecPass && rental && (output & kStmtOutQuebecPage)) writer->EndGroup(1050);
    if (rental && (output & kStmtOutFederalPage)) {
      // Group 1300 is opened here and not ended in this function; fields 9949 and 811 are put
      // after it opens.
      writer->EndGroup(1200);
      writer->BeginGroup(1300);
    }
    if ((output & kOutFederal) && w.U != 0) writer->PutAmount(9949, w.U);
    if ((output & kStmtOutFederalPage) && w.S != 0) writer->PutAmount(811, w.S);
  }
  // Comes after the loop because U is complete only once the business pass has added the personal
  // labour. S, already written, stays gross of U.
  if (rental) w.T = PositiveDiff(w.T, w.U);
  if (total) *total = w.T;
}
