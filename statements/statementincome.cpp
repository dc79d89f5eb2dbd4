#include "statements/statementincome.h"

#include <cstdio>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "output/formwriter.h"
#include "output/identification.h"
#include "person/diagcounters.h"
#include "statements/docentries.h"
#include "statements/farmprogram/farmitems.h"
#include "statements/tp802.h"

namespace {

// Client-data variables of the statement section.
constexpr uint16_t kVarInventory = 12725;    // Inventory.bu
constexpr uint16_t kVarWorkInProgress = 13417;
constexpr uint16_t kVarReserve = 13419;
constexpr uint16_t kVarCostSales = 12726;
constexpr uint16_t kVarDiscounts = 13550;
constexpr uint16_t kVarIncome = 12004;        // Income.bus
constexpr uint16_t kVarCropIncome = 12720;
constexpr uint16_t kVarLivestockIncome = 12721;
constexpr uint16_t kVarCommodityIncome = 12722;
constexpr uint16_t kVarOtherFarmIncome = 12723;     // Oth-Farm-Inc
constexpr uint16_t kVarProgramOtherIncome = 13658;  // Oth-FarmInc
constexpr uint16_t kVarFishIncome = 12724;
constexpr uint16_t kVarCommodity = 13648;
constexpr uint16_t kVarSales = 13643;
constexpr uint16_t kVarProgramPayment = 13649;
constexpr uint16_t kVarShareOverride = 13570;  // PartShare-OV

// Dictionary positions: section amount slots and client codes.
constexpr int kSlotIncome = 28;      // Income.bus
constexpr int kSlotFishIncome = 22;  // Fish-Income
constexpr int kClientCodeBankruptcy = 3;

// Bounds the per-code array F. An entry with a higher code still counts in the totals but has no
// slot, so it reaches no coded line.
constexpr int kIncomeCodes = 25;  // F0..F24
constexpr int kCostCodes = 10;    // A0..A9

// Only the page outputs open and close the printed groups 1100 and 1300; filing and summary
// outputs write their fields without them.
constexpr uint32_t kOutPrint = kStmtOutFederalPage | kStmtOutQuebecPage;
constexpr uint32_t kOutFederal = kStmtOutFederalPage | kStmtOutFederalFiling;
constexpr uint32_t kOutQuebec = kStmtOutQuebecPage | kStmtOutQuebecFiling | kStmtOutQuebecSummary;

// The farming program payment codes, ascending.
constexpr CodeFlags kProgramCodes[] = {
    {401, 1},  {402, 1},  {406, 1},  {410, 1},  {411, 1},  {412, 1},  {418, 1},  {419, 1},  {425, 1},  {427, 1},
    {435, 1},  {463, 1},  {466, 1},  {468, 1},  {469, 1},  {470, 1},  {474, 1},  {478, 1},  {480, 1},  {481, 1},
    {482, 1},  {483, 1},  {484, 1},  {485, 1},  {487, 1},  {488, 1},  {489, 1},  {491, 1},  {492, 1},  {493, 1},
    {494, 1},  {495, 1},  {496, 1},  {497, 1},  {498, 1},  {499, 1},  {1410, 1}, {2410, 1},
};

// The common part of the two other-income writers: the entries of field
// whose code takes(code) accepts, each named on the code field by
// name(out, entry), then the five amounts a to e (e only above 0).
template <class Takes, class Name>
void OtherIncomeLines(cStatementSet* set, uint32_t flags, uint16_t field, uint16_t amountField,
                      const int64_t (&amounts)[5], uint16_t codeField, Takes takes, Name name) {
  cClientDoc* doc = DocumentOf(set);
  const StatementOut out{WriterOf(set)};
  // Filing takes one sum in place of the list. Entries of 300 and 200 with a = 100 give a single
  // 600 when filing, and three named lines otherwise. The filing bit wins even when a page bit is
  // set with it.
  const bool totalOnly = (flags & kStmtOutQuebecFiling) != 0;
  int64_t total = 0;
  if (doc) {
    ForEachKeptEntry(doc, field, [&](const FieldValue& f) {
      if (!takes(f.companionChoice)) return;
      if (!totalOnly) {
        name(out, f);
        out.PutAlways(amountField, f.amount);
      }
      total += f.amount;
    });
  }
  // Indexed like the amounts a to e, so the two orders must stay in step. The null at index 3
  // sends d, the reserves, to the numeric list code instead.
  static const char* const kCodes[5] = {"HK", "HO", "HN", nullptr, "GC"};
  for (int i = 0; i < 5; ++i) {
    const int64_t amount = amounts[i];
    // A zero amount gets no line. The first four may be negative and are still written, while e is
    // dropped when negative.
    if (amount == 0 || (i == 4 && amount < 0)) continue;
    total += amount;
    if (totalOnly) continue;
    if (kCodes[i])
      out.Code(codeField, kCodes[i]);
    else
      out.Coded(codeField, 72, 13);  // list 72 code 13: reserves
    out.Put(amountField, amount);
  }
  // The code field is not touched in this mode, which is why a caller that only files may pass 0
  // for it.
  if (totalOnly) out.Put(amountField, total);
}

}  // namespace

bool IsProgramPaymentCode(int32_t code) {
  // The sign is tested first because the cast would turn -1 into 4294967295.
  return code >= 0 &&
         FindCodeFlags(static_cast<uint32_t>(code), kProgramCodes,
                       static_cast<int32_t>(sizeof kProgramCodes / sizeof kProgramCodes[0]), -1);
}

// Lists the entries of one code, each named by its own description, then the amounts a to e.
// CalcStatementIncome passes them in the order recapture, eligible income, eligible gain,
// reserves, TP-80.2 amount, and the codes written depend on that order.
void outOtherIncomeLines(cStatementSet* set, uint32_t flags, int32_t code, uint16_t field, uint16_t codeField,
                         uint16_t amountField, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e) {
  const int64_t amounts[5] = {a, b, c, d, e};
  OtherIncomeLines(
      set, flags, field, amountField, amounts, codeField, [code](int32_t k) { return k == code; },
      [codeField](const StatementOut& out, const FieldValue& f) {
        // An entry whose description writes nothing gets code 98, so its amount is not left
        // without a name.
        if (out.Text(codeField, DescriptionOf(f)) == 0) out.Code(codeField, "98");
      });
}

// The variant for the farming program, where several codes count as other income and each line is
// named by its code, not by a description. The accepted codes must match those that pass 5 of
// CalcStatementIncome adds to B, or the listed lines would no longer agree with the total.
void outFarmOtherIncomeLines(cStatementSet* set, uint32_t flags, uint16_t field, uint16_t codeField,
                             uint16_t amountField, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e) {
  const int64_t amounts[5] = {a, b, c, d, e};
  OtherIncomeLines(
      set, flags, field, amountField, amounts, codeField,
      [](int32_t k) { return k == 3 || k == 12 || k == 14 || k == 16 || k == 20; },
      [codeField](const StatementOut& out, const FieldValue& f) {
        out.Coded(codeField, 6, static_cast<uint16_t>(f.companionChoice));
      });
}

namespace {

// A form line of an income field: the sum of up to five F totals.
struct IncomeLine {
  uint16_t line;
  // A line that uses all five places has no -1, as 9520 in the commodity table; the loop then
  // stops at the end of the array.
  int8_t codes[5];  // -1 ends the list
};

// Each row maps codes of the field's own list to a form line; 9421, for instance, takes codes 9
// and 10 together.
constexpr IncomeLine kCropLines[] = {
    {9371, {1, -1}},  {9372, {2, -1}},  {9373, {3, -1}},      {9374, {4, -1}},  {9375, {8, -1}},  {9376, {6, -1}},
    {9377, {5, -1}},  {9378, {7, -1}},  {9370, {16, -1}},     {9421, {9, 10, -1}}, {9422, {11, -1}}, {9423, {12, -1}},
    {9424, {13, -1}}, {9420, {14, -1}}, {9425, {17, -1}},     {9426, {18, -1}},
};
constexpr IncomeLine kLivestockLines[] = {
    {9471, {1, -1}}, {9472, {2, -1}}, {9473, {3, -1}}, {9474, {4, -1}}, {9470, {5, -1}},
};
constexpr IncomeLine kCommodityLines[] = {
    {9477, {3, -1}},
    {9476, {4, -1}},
    {9520, {5, 6, 7, 8, 9}},
};
constexpr IncomeLine kOtherFarmLines[] = {
    {9601, {1, 18, -1}}, {9604, {2, 13, -1}}, {9605, {11, -1}}, {9541, {4, -1}},
    {9542, {5, -1}},     {9540, {7, 17, 19, -1}}, {9570, {8, 9, 10, -1}}, {9520, {15, -1}},
};
// Code 9 is absent because pass 6 counts it as other income and lists it separately.
constexpr IncomeLine kFishLines[] = {
    {300, {1, -1}}, {301, {2, -1}}, {302, {3, -1}}, {303, {4, -1}}, {304, {7, -1}}, {305, {8, -1}},
};

template <size_t n>
void PutIncomeLines(const StatementOut& out, const IncomeLine (&lines)[n], const int64_t (&F)[kIncomeCodes]) {
  for (const IncomeLine& l : lines) {
    int64_t sum = 0;
    for (int8_t k : l.codes) {
      if (k < 0) break;
      // The codes index F directly, so a table may only hold values below kIncomeCodes.
      sum += F[k];
    }
    out.Put(l.line, sum);
  }
}

bool IsBusinessKind(const StatementWork& w) { return w.other || w.professional || w.commission; }

}  // namespace

// Computes the totals and writes the lines chosen by output. Both results are set to 0 first, so a
// caller gets zeros when there is no document. Even with output 0 the call has an effect beyond
// its results: it stores the work-in-progress amounts in the set's work.
void CalcStatementIncome(cStatementSet* set, uint32_t output, int64_t* gross, int64_t* profit,
                         const CcaTotals* totals) {
  if (gross) *gross = 0;
  if (profit) *profit = 0;
  cClientDoc* doc = DocumentOf(set);
  if (!doc) return;
  StatementWork& work = set->work;
  cClientCtx* ctx = set->context;
  const StatementOut out{WriterOf(set)};
  static const CcaTotals kNoTotals{};
  // Both arms are existing objects, so no temporary is made and the pointer stays valid for the
  // whole call. Missing totals read as zeros.
  const int64_t* cca = (totals ? *totals : kNoTotals).amount;
  const int64_t recapture = cca[kCcaRecapture];
  const int64_t eligibleIncome = cca[kCcaEligibleIncome];
  const int64_t eligibleGain = cca[kCcaEligibleGain];
  const bool rental = work.rental != 0;
  const bool farming = work.farming != 0;
  const bool program = work.programFarming != 0;
  const bool fishing = work.fishing != 0;
  const bool quebecPass = ctx->quebecMode != 0;

  // Other-income base and the TP-80.2 amount.
  int64_t B = rental ? eligibleGain : recapture + eligibleIncome + eligibleGain;
  // The TP-80.2 amount is worked out only in the Quebec view and is 0 in the federal one. It joins
  // other income just for farming, and only when positive.
  const int64_t P = quebecPass ? CalcTp802(0) : 0;
  if (farming && P > 0) B += P;

  uint32_t group = 0;
  if (output & kOutPrint) {
    group = 1100;
    out.BeginGroup(group);
  }

  // Inventories and reserves: a later entry of codes 1, 2 and 5 to 9
  // replaces an earlier one, across the three fields.
  int64_t I1 = 0, I2 = 0, I5 = 0, I6 = 0, I9 = 0, R = 0;
  // The three fields share one set of codes, so an amount is recognised by its code whichever
  // field holds it.
  for (uint16_t var : {kVarInventory, kVarWorkInProgress, kVarReserve}) {
    ForEachKeptEntry(doc, var, [&](const FieldValue& f) {
      switch (f.companionChoice) {
        case 1: I1 = f.amount; break;
        case 2: I2 = f.amount; break;
        case 5: I5 = f.amount; break;
        case 6: I6 = f.amount; break;
        case 9: I9 = f.amount; break;
        // Codes 7 and 8 do not enter the totals here; they are kept in the statement's work.
        case 7: work.workInProgress[0] = f.amount; break;
        case 8: work.workInProgress[1] = f.amount; break;
        case 13:
        // Unlike the other codes, reserves brought back add up: entries of 400 under code 13 and
        // 100 under code 16 give R = 500.
        case 16: R += f.amount; break;
        default: break;
      }
    });
  }
  // Clearing R here, before any line is written, takes the reserves out of the totals and the form
  // lines alike.
  if (doc->PersonIntegers()[kClientCodeBankruptcy] != 0) R = 0;

  // Cost totals by code; codes outside 0 to 9 are left out.
  int64_t A[kCostCodes] = {};
  for (uint16_t var : {kVarCostSales, kVarDiscounts}) {
    ForEachKeptEntry(doc, var, [&](const FieldValue& f) {
      if (f.companionChoice >= 0 && f.companionChoice < kCostCodes) A[f.companionChoice] += f.amount;
    });
  }
  // Cost of goods sold: opening inventory plus costs less closing inventory. With I1 = 5,000, A[1]
  // = 8,000 and I2 = 3,000, C is 10,000. Codes 4 and 5 stay out because they reduce sales further
  // down.
  const int64_t C = I1 + A[1] + A[2] + A[3] + A[6] - I2;

  // The income fields, each with its entries, program additions and lines.
  int64_t G = 0;
  const uint8_t* presence = doc->SectionAmountCounts();
  const bool federalLines = (output & kOutFederal) != 0;
  for (int order = 1; order <= 6; ++order) {
    uint16_t var = 0;
    switch (order) {
      case 1: var = presence && presence[kSlotIncome] ? kVarIncome : 0; break;
      case 2: var = farming ? kVarCropIncome : 0; break;
      case 3: var = farming ? kVarLivestockIncome : 0; break;
      case 4: var = farming ? kVarCommodityIncome : 0; break;
      // Program and ordinary farm statements keep this income in different fields with different
      // code lists; only one of the two is read.
      case 5: var = !farming ? 0 : program ? kVarProgramOtherIncome : kVarOtherFarmIncome; break;
      // A recapture opens this pass even without fishing entries, so that a fishing statement
      // still lists it.
      case 6: var = (presence && presence[kSlotFishIncome]) || recapture != 0 ? kVarFishIncome : 0; break;
    }
    if (var == 0) continue;

    // Starts from zero in each pass, because the same code means something else in another field.
    int64_t F[kIncomeCodes] = {};
    ForEachKeptEntry(doc, var, [&](const FieldValue& f) {
      const int32_t code = f.companionChoice;
      if (code < 0) return;  // not a code of the field's list
      if (code < kIncomeCodes) F[code] += f.amount;
      bool toB = false;
      switch (order) {
        case 1:
          if (code == 5) return;  // counted nowhere
          toB = code == 4;
          break;
        case 5:
          toB = var == kVarProgramOtherIncome
                    ? (code == 3 || code == 12 || code == 14 || code == 16 || code == 20)
                    : code == 3;
          break;
        case 6: toB = code == 9; break;
        default: break;
      }
      (toB ? B : G) += f.amount;
    });

    // Program sales are entered under a commodity, not under an income field. The lookup gives the
    // field and code a commodity belongs to, and comparing that field with the current one makes
    // each sale count in the matching pass only.
    if (program && order >= 2 && order <= 4) {
      ForEachEntry(doc, kVarCommodity, [&](const FieldValue& f) {
        const int32_t commodity = f.integer;
        if (!doc->IsGroupStart()) return;
        uint16_t field = 0;
        uint32_t index = 0, category = 0;
        if (!LookupFarmItem(commodity, kFarmTableCommodities, &field, &index, &category) ||
            field != var)
          return;
        ForEachGroupEntry(doc, kVarSales, [&](const FieldValue& s) {
          if (index < static_cast<uint32_t>(kIncomeCodes)) F[index] += s.amount;
          G += s.amount;
        });
      });
    }
    if (program && (order == 2 || order == 5)) {
      ForEachEntry(doc, kVarProgramPayment, [&](const FieldValue& f) {
        if (!IsProgramPaymentCode(f.companionChoice)) {
          ctx->AddCount(kCounterEfileFederal, kReasonInvalidPaymentCodeCaisPurposes);
          return;
        }
        if (order != 5) return;  // no program payment belongs to Crop-Income
        uint16_t field = 0;
        uint32_t index = 0, category = 0;
        if (!LookupFarmItem(f.companionChoice, kFarmTablePayments, &field, &index, &category) ||
            field != kVarProgramOtherIncome)
          return;
        // A negative payment counts as 0 and so cannot lower the income.
        const int64_t amount = FloorAtZero(f.amount);
        if (index < static_cast<uint32_t>(kIncomeCodes)) F[index] += amount;
        G += amount;
      });
    }

    // F serves only the federal lines. G and B go on growing through the remaining passes whatever
    // the output.
    if (!federalLines) continue;
    switch (order) {
      case 2: PutIncomeLines(out, kCropLines, F); break;
      case 3: PutIncomeLines(out, kLivestockLines, F); break;
      case 4: PutIncomeLines(out, kCommodityLines, F); break;
      case 5:
        PutIncomeLines(out, kOtherFarmLines, F);
        if ((B != 0 || R != 0) && (output & kStmtOutFederalPage)) {
          if (program)
            outFarmOtherIncomeLines(set, output, kVarProgramOtherIncome, 205, 206, recapture, eligibleIncome,
                                    eligibleGain, R, 0);
          else
            outOtherIncomeLines(set, output, 3, kVarOtherFarmIncome, 205, 206, recapture, eligibleIncome,
                                eligibleGain, R, 0);
        }
        // Costs are shown among the other income as a negative amount, since farm income is
        // reported after them.
        if ((output & kStmtOutFederalPage) && C != 0) {
          out.Code(205, "D9");
          out.Put(206, -C);
        }
        // Everything of a farm's income that is not sales: with R = 200, C = 500 and B = 1,000 the
        // line is 700.
        out.Put(9600, R - C + B);
        break;
      case 6:
        if (output & kStmtOutFederalPage) {
          PutIncomeLines(out, kFishLines, F);
          // The test for fishing is needed because a recapture brings other kinds of statement
          // here too; those list it with their own other income further down, and would otherwise
          // show it twice.
          if (fishing && (B != 0 || R != 0))
            outOtherIncomeLines(set, output, 9, kVarFishIncome, 205, 206, recapture, eligibleIncome, eligibleGain, R,
                                0);
        }
        break;
      default: break;
    }
  }

  // Totals.
  const int64_t AG = G - A[5] - A[4] - I6;
  const int64_t R9 = R + I9;
  // Farm income is taken after the cost of goods, the others' before it. With AG = 9,000, I5 =
  // 400, R + I9 = 100, B = 600 and C = 4,000, a business has a gross income of 10,100 and a profit
  // of 6,100, while a farm has 6,100 for both.
  int64_t income = R + I9 + I5 + AG + B;
  int64_t grossProfit = 0;
  if (farming) {
    income -= C;
    grossProfit = income;
  } else {
    grossProfit = income - C;
  }
  // An override under code 1 replaces both totals with the same amount, and the last such entry
  // wins. The component lines keep their computed amounts, so they need not add up to the
  // overridden total.
  ForEachKeptEntry(doc, kVarShareOverride, [&](const FieldValue& f) {
    if (f.companionChoice == 1) income = grossProfit = f.amount;
  });
  if (gross) *gross = income;
  if (profit) *profit = grossProfit;

  // The Quebec lines: TP-128 for a rental statement, TP-80 for the others.
  if (output & kOutQuebec) {
    const int32_t Q = work.quebecFieldBase;
    // The TP-128 and TP-80 lines are written as offsets from a base held in the statement's work,
    // so the numbers below are form lines, not field numbers.
    auto q = [Q](int n) { return static_cast<uint16_t>(Q + n); };
    const bool page = (output & kStmtOutQuebecPage) != 0;
    const bool filing = (output & kStmtOutQuebecFiling) != 0;
    const bool summary = (output & kStmtOutQuebecSummary) != 0;
    if (rental) {
      out.Put(q(110), G + B);
      if (page) out.EndGroup(group);
      return;
    }
    out.Put(q(110), G);
    const int64_t s = out.Put(q(113), A[4]) + out.Put(q(114), A[5]) + out.Put(q(116), I6);
    if (page) {
      out.Pair(q(118), 118, s);
      out.Put(q(120), AG);
    }
    out.Put(q(122), I5);
    out.Put(q(124), R9);
    out.Put(q(126), recapture + eligibleIncome);
    if (page || filing)
      outOtherIncomeLines(set, output, 4, kVarIncome, page ? 1281 : 0, q(128), 0, 0, eligibleGain, 0, 0);
    // The summary needs the same sum as the filing output, but with no list, so it is added up
    // here.
    if (summary) {
      int64_t other = eligibleGain;
      ForEachEntry(doc, kVarIncome, [&](const FieldValue& f) {
        if (f.companionChoice == 4) other += f.amount;
      });
      out.Put(q(128), other);
    }
    if (filing) {
      bool written = false;
      ForEachEntry(doc, kVarIncome, [&](const FieldValue& f) {
        // Stops at the first entry whose description is actually written; entries without one are
        // passed over.
        if (!written) written = out.Description("12A", DescriptionOf(f), 70);
      });
    }
    if (page) {
      out.Put(q(130), income);
      out.EndGroup(group);
      group = 1300;
      out.BeginGroup(group);
    }
    int64_t c = out.Put(q(132), I1) + out.Put(q(134), A[1]) + out.Put(q(136), A[2]) + out.Put(q(138), A[3]);
    if (summary) out.Put(q(140), A[6]);
    if ((page || filing) && A[6] != 0) {
      std::string kept;
      int64_t sum = 0;
      int count = 0;
      ForEachEntry(doc, kVarCostSales, [&](const FieldValue& f) {
        if (f.companionChoice != 6) return;
        if (filing) {
          // Filing has room for one description: a single entry keeps its own text, while two or
          // more are filed as DIVERS with their sum.
          if (count == 0) kept = DescriptionOf(f).substr(0, 99);
          sum += f.amount;
          ++count;
        }
        if (page) {
          c += out.Put(q(140), f.amount);
          out.Text(q(141), DescriptionOf(f));
        }
      });
      if (filing) {
        if (count > 1)
          out.Description("14A", "DIVERS", 30);
        else
          out.Description("14A", kept, 70);
        out.Put(q(140), sum);
      }
    }
    if (page) out.Put(q(142), c);
    out.Put(q(144), I2);
    if (page) {
      out.Pair(q(146), 146, C);
      out.Put(q(148), grossProfit);
    }
    out.EndGroup(group);
    // A call with a Quebec bit ends here, so the federal lines below belong to calls without one.
    return;
  }

  // The federal lines.
  if (!federalLines) return;
  const bool printPage = (output & kStmtOutFederalPage) != 0;
  const bool filing = (output & kStmtOutFederalFiling) != 0;
  const bool businessKind = IsBusinessKind(work);
  if (businessKind) {
    if (printPage) {
      const int64_t g = out.Put(200, G);
      const int64_t a = out.Put(201, A[5]);
      const int64_t t = out.Put(202, A[4] + I6);
      const int64_t pair = out.Pair(203, 2203, a + t);
      if (work.professional || work.commission) {
        // For these two kinds the page shows sales after the deductions, with I5 on its own line
        // below.
        out.Put(211, g - pair);
        out.Put(212, I5);
      }
    }
    out.Put(8000, I5 + AG);
    out.Put(8290, R9);
  }
  if (printPage) {
    if (rental) {
      out.Text(300, work.addressLine);
      char line[100];
      // Null address parts are replaced by empty text because %s needs a valid string; a line over
      // 99 characters is cut.
      std::snprintf(line, sizeof line, "%s (%s) %s", work.city ? work.city : "",
                    ProvinceAbbrev(static_cast<uint32_t>(work.provinceCode)), work.postalCode ? work.postalCode : "");
      out.Text(301, line);
      // This writes to the form writer directly, so the writer has to be checked here first.
      if (work.units != 0 && out.w) out.w->PutInt(304, work.units);
      out.Put(8141, G);
      // Recapture is passed as 0 because it is not part of a rental statement's B.
      outOtherIncomeLines(set, output, 4, kVarIncome, 205, 8230, 0, 0, eligibleGain, 0, 0);
    } else if (farming) {
      // The other farm amounts were already listed in pass 5, so only the code 4 entries and the
      // TP-80.2 amount remain.
      outOtherIncomeLines(set, output, 4, kVarIncome, 205, 206, 0, 0, 0, 0, P);
    } else if (!fishing) {
      outOtherIncomeLines(set, output, 4, kVarIncome, 205, 8230, recapture, eligibleIncome, eligibleGain, 0, 0);
    }
  }
  if (filing) {
    if (rental) out.Put(8141, G);
    // Filing gives other income as the single amount B, where the page lists its parts. Farming
    // and fishing do not use this line.
    if (!farming && !fishing) out.Put(8230, B);
  }
  const uint16_t grossLine = farming ? 9659 : 8299;
  if (income != 0)
    out.Put(grossLine, income);
  else if (filing)
    out.Put(grossLine, 100);  // a filed gross income is never 0: one dollar
  out.EndGroup(group);

  // Professional, rental, farming and fishing statements get no cost of goods section unless one
  // of these two marks is also set.
  if (work.other || work.commission) {
    out.BeginGroup(1150);
    int64_t c = out.Put(8300, I1) + out.Put(8320, A[1]) + out.Put(8360, A[2]) + out.Put(8340, A[3]);
    if (A[6] != 0) {
      // The page names each other cost on its own line, falling back to code 98, and adds it to
      // the subtotal. Filing without a page gives only the sum by code.
      if (printPage) {
        ForEachEntry(doc, kVarCostSales, [&](const FieldValue& f) {
          if (f.companionChoice != 6) return;
          if (out.Text(215, DescriptionOf(f)) == 0) out.Code(215, "98");
          c += out.PutAlways(8450, f.amount);
        });
      } else if (filing) {
        out.Put(8450, A[6]);
      }
    }
    if (printPage) out.Put(217, c);
    out.Put(8500, I2);
    if (printPage)
      out.Pair(8518, 219, C);
    else if (filing)
      out.Put(8518, C);
    if (out.w) out.w->PutAmountIf(8519, grossProfit, 2);
    out.EndGroup(1150);
  }
}
