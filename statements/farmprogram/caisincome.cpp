// The other farm income, farm expense and other expense lines of a farming
// program statement, for the statement section the person's document stands
// on.  Entry amounts are rounded to whole dollars before they are added;
// the reserves and the work space in the home are taken as they are.
#include <cstdint>
#include <string>

#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "statements/docentries.h"
#include "statements/farmprogram/caissections.h"
#include "statements/workspace/homeoffice.h"

namespace {

constexpr uint16_t kVarOtherFarmIncome = 13658;   // Oth-FarmInc, codes of list 6
constexpr uint16_t kVarFarmExpense = 13656;       // Farm-Expense, codes of list 179
constexpr uint16_t kVarOtherFarmExpense = 13551;  // Oth-Farm-Exp, codes of list 180
constexpr uint16_t kVarReserve = 13419;           // Reserve, codes of list 72
constexpr uint16_t kReserveList = 72;

constexpr int kCodes = 64;  // every code of the three line tables is below

// A line table: the form line of each code, 0 for a code that has none.
struct LineTable {
  uint16_t line[kCodes] = {};
  constexpr LineTable(std::initializer_list<std::pair<int, uint16_t>> rows) {
    for (const auto& [code, field] : rows) line[code] = field;
  }
  uint16_t operator[](int32_t code) const { return code >= 0 && code < kCodes ? line[code] : 0; }
};

// Code 3 is itemized on line 9600.
constexpr int32_t kItemizedIncomeCode = 3;
constexpr uint16_t kItemizedIncomeLine = 9600;
const LineTable kIncomeLines{{1, 9601},  {3, kItemizedIncomeLine}, {8, 9574},  {9, 9575},  {11, 9605},
                             {12, 9607}, {13, 9610},               {14, 9611}, {15, 9612}, {16, 9613},
                             {17, 9544}, {18, 9614},               {19, 9540}, {20, 9617}};
// The order in which the income lines are written.
constexpr int32_t kIncomeOrder[] = {19, 17, 8, 9, 1, 11, 12, 13, 14, 15, 16, 20, 18};
constexpr int32_t kStatementAmountCode = 9;  // line 9575 also takes the statement amount A2

// Code 28 is itemized on line 9897 (print only).
constexpr int32_t kItemizedExpenseCode = 28;
constexpr uint16_t kItemizedExpenseLine = 9897;
const LineTable kExpenseLines{{3, 9661},  {4, 9665},  {7, 9799},  {9, 9662},  {10, 9802}, {13, 9764},
                              {15, 9663}, {21, 9713}, {22, 9822}, {28, kItemizedExpenseLine},
                              {32, 9714}, {36, 9801}, {37, 9830}, {40, 9831}, {41, 9815}, {42, 9836}};
constexpr int32_t kExpenseOrder[] = {3, 9, 15, 4, 21, 32, 13, 7, 36, 10, 41, 22, 37, 40, 42};

// Code 28 is itemized on line 9896.
constexpr int32_t kItemizedOtherCode = 28;
constexpr uint16_t kItemizedOtherLine = 9896;
const LineTable kOtherExpenseLines{{1, 9795},  {2, 9796},  {5, 9804},  {6, 9798},  {7, 9827},  {9, 9829},
                                   {14, 9760}, {16, 9810}, {17, 9811}, {19, 9792}, {20, 9807}, {23, 9819},
                                   {24, 9825}, {25, 9826}, {26, 9805}, {27, 9820}, {28, kItemizedOtherLine},
                                   {29, 9809}, {31, 9808}, {33, 9821}, {34, 9823}, {35, 9824}, {42, 9765},
                                   {43, 9816}};
constexpr int32_t kOtherExpenseOrder[] = {42, 2, 26, 16, 17, 24, 25, 7, 9, 14, 19, 1,
                                          6,  5, 20, 31, 29, 43, 23, 27, 33, 34, 35};
constexpr int32_t kFarmLabourCode = 9;   // with code 23, replaces the statement amounts B6 and B7
constexpr int32_t kOtherLabourCode = 23;

// Sums the rounded entries of field by code of table into totals; returns
// their grand total.
int64_t SumByCode(cClientDoc* doc, uint16_t field, const LineTable& table, int64_t (&totals)[kCodes]) {
  int64_t all = 0;
  ForEachEntry(doc, field, [&](const FieldValue& f) {
    if (table[f.companionChoice] == 0) return;
    const int64_t amount = RoundToDollars(f.amount);
    totals[f.companionChoice] += amount;
    all += amount;
  });
  return all;
}

// The reserves of codes a and b, as entered.
void SumReserves(cClientDoc* doc, int32_t a, int32_t b, int64_t* ra, int64_t* rb) {
  ForEachEntry(doc, kVarReserve, [&](const FieldValue& f) {
    if (f.companionChoice == a) *ra += f.amount;
    if (f.companionChoice == b) *rb += f.amount;
  });
}

// The itemized rows of the entries of code: the description (or the code
// "98" when nothing was written) and the amount, rounded or as entered.
void ItemRows(cClientDoc* doc, const StatementOut& out, uint16_t field, int32_t code, uint16_t textField,
              uint16_t amountField, bool rounded) {
  ForEachEntry(doc, field, [&](const FieldValue& f) {
    if (f.companionChoice != code) return;
    if (out.Text(textField, DescriptionOf(f)) == 0) out.Code(textField, "98");
    out.PutAlways(amountField, rounded ? RoundToDollars(f.amount) : f.amount);
  });
}

}  // namespace

int64_t WriteCaisOtherIncome(cStatementSet* set, uint32_t flags, int64_t a2, int64_t a3) {
  cClientDoc* doc = DocumentOf(set);
  const StatementOut out{WriterOf(set)};
  const bool print = (flags & kCaisPrint) != 0;
  const bool file = (flags & kCaisFile) != 0;

  int64_t lines[kCodes] = {};
  int64_t t = SumByCode(doc, kVarOtherFarmIncome, kIncomeLines, lines);
  lines[kStatementAmountCode] += a2;
  t += a2 + a3;
  int64_t x = lines[kItemizedIncomeCode] + a2 + a3;
  int64_t r13 = 0, r16 = 0;
  SumReserves(doc, 13, 16, &r13, &r16);
  t += r13 + r16;
  x += r13 + r16;

  if (print || file)
    for (const int32_t code : kIncomeOrder) out.Put(kIncomeLines[code], lines[code]);
  if (x != 0) {
    if (print) {
      ItemRows(doc, out, kVarOtherFarmIncome, kItemizedIncomeCode, 261, kItemizedIncomeLine, true);
      if (a3 != 0) {
        out.Code(261, "HN");
        out.PutAlways(kItemizedIncomeLine, a3);
      }
      if (r16 != 0) {
        out.Coded(261, kReserveList, 16);
        out.PutAlways(kItemizedIncomeLine, r16);
      }
      // The code-13 reserve is named on the expense side's code column 361,
      // as the form lays it out.
      if (r13 != 0) {
        out.Coded(361, kReserveList, 13);
        out.PutAlways(kItemizedIncomeLine, r13);
      }
    }
    // A2 is filed on line 9575 already.
    if (file) out.Put(kItemizedIncomeLine, x - a2);
  }
  if (print) out.Put(245, t);
  return t;
}

int64_t WriteCaisFarmExpenses(cStatementSet* set, uint32_t flags) {
  cClientDoc* doc = DocumentOf(set);
  const StatementOut out{WriterOf(set)};
  int64_t lines[kCodes] = {};
  const int64_t t = SumByCode(doc, kVarFarmExpense, kExpenseLines, lines);
  const bool print = (flags & kCaisPrint) != 0;
  if (!print && !(flags & kCaisFile)) return t;

  if (print) out.BeginGroup(3003);
  for (const int32_t code : kExpenseOrder) out.Put(kExpenseLines[code], lines[code]);
  // The code-28 expenses are itemized on the print only: the filing has no
  // line for them, though they are part of the total.
  if (print && lines[kItemizedExpenseCode] != 0)
    ItemRows(doc, out, kVarFarmExpense, kItemizedExpenseCode, 341, kItemizedExpenseLine, false);
  if (print) {
    out.Put(345, t);
    out.EndGroup(3003);
  }
  return t;
}

int64_t WriteCaisOtherExpenses(cStatementSet* set, uint32_t flags, int64_t b1, int64_t b2, int64_t b3, int64_t b4,
                               int64_t b5, int64_t b6, int64_t b7) {
  cClientDoc* doc = DocumentOf(set);
  const StatementOut out{WriterOf(set)};
  const bool print = (flags & kCaisPrint) != 0;
  const bool file = (flags & kCaisFile) != 0;

  int64_t lines[kCodes] = {};
  int64_t t = SumByCode(doc, kVarOtherFarmExpense, kOtherExpenseLines, lines);
  int labourEntries = 0;
  ForEachEntry(doc, kVarOtherFarmExpense, [&](const FieldValue& f) {
    if (f.companionChoice == kFarmLabourCode || f.companionChoice == kOtherLabourCode) ++labourEntries;
  });
  // The statement's own amounts stand for the two lines only when the
  // client entered neither.
  if (labourEntries == 0) {
    lines[kOtherLabourCode] = b6;
    lines[kFarmLabourCode] = b7;
    t += b6 + b7;
  }

  const int64_t h = SumHomeOfficeExpenses(set);
  t += h + b3;
  int64_t o = lines[kItemizedOtherCode] + h + b3;
  int64_t r12 = 0, r15 = 0;
  SumReserves(doc, 12, 15, &r12, &r15);
  t += r12 + r15;
  o += r12 + r15;

  const int64_t d2 = RoundToDollars(b2), d1 = RoundToDollars(b1), d4 = RoundToDollars(b4), d5 = RoundToDollars(b5);
  t += d2 + d1 + d4 + d5;

  if (print || file) {
    for (const int32_t code : kOtherExpenseOrder) out.Put(kOtherExpenseLines[code], lines[code]);
    out.Put(9935, d2);
    out.Put(9936, d1);
    out.Put(9937, d4);
    out.Put(9938, d5);
  }
  if (o != 0) {
    if (print) {
      ItemRows(doc, out, kVarOtherFarmExpense, kItemizedOtherCode, 351, kItemizedOtherLine, true);
      if (b3 != 0) {
        out.Code(351, "HL");
        out.PutAlways(kItemizedOtherLine, b3);
      }
      if (r15 != 0) {
        out.Coded(351, kReserveList, 15);
        out.PutAlways(kItemizedOtherLine, r15);
      }
      if (r12 != 0) {
        out.Coded(351, kReserveList, 12);
        out.PutAlways(kItemizedOtherLine, r12);
      }
      if (h != 0) {
        out.Code(351, "F9");
        out.PutAlways(kItemizedOtherLine, h);
      }
    }
    if (file) out.Put(kItemizedOtherLine, o);
  }
  if (print) out.Put(355, t);
  return t;
}
