// The commodity sales, commodity purchases and program payment rows of a
// farming program statement (income section: kind 2; expense section:
// kind 3), for the statement section the person's document stands on.
#include <cstdint>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "common/numtext.h"
#include "person/diagcounters.h"
#include "statements/docentries.h"
#include "statements/farmprogram/caiscodes.h"
#include "statements/farmprogram/caissections.h"
#include "statements/statementincome.h"

namespace {

constexpr uint16_t kRecordSales = 10014;      // commodity sales: dollars text, code text
constexpr uint16_t kRecordPurchases = 10015;  // commodity purchases: the same
constexpr uint16_t kVarCommodity = 13648;     // Commodity: marker of a group, its code
constexpr uint16_t kVarPurchases = 13644;     // Purchases, inside a Commodity group
constexpr uint16_t kVarProgramPayment = 13649;  // Program-Pymt: amount and program code

constexpr uint16_t kCommodityList = 181;
constexpr uint16_t kPaymentList = 182;
constexpr int32_t kPurchasedFeedCode = 46;  // its purchases come from the Commodity groups
constexpr uint32_t kFilingAmountFlags = 2048;

// The fields of one section kind.
struct ItemSection {
  uint16_t record;
  uint16_t firstCodeField;
  uint16_t secondCodeField;
  uint16_t amountField;
  int32_t badCodeReason;
};

constexpr ItemSection kIncomeSection{kRecordSales, 221, 223, 9950, kReasonInvalidCommoditySalesCodeCais};
constexpr ItemSection kExpenseSection{kRecordPurchases, 321, 323, 9960, kReasonInvalidCommodityPurchaseCodeCais};

void CountReason(cStatementSet* set, int32_t reason) {
  if (set && set->context) set->context->AddCount(kCounterEfileReasons, reason);
}

}  // namespace

int64_t WriteCaisCommodityItems(cStatementSet* set, int32_t kind, int32_t, int32_t, uint32_t flags) {
  const ItemSection& s = kind == 3 ? kExpenseSection : kIncomeSection;
  cClientDoc* doc = DocumentOf(set);
  cFormWriter* w = WriterOf(set);
  int64_t total = 0;
  ForEachEntry(doc, s.record, [&](const FieldValue& f) {
    // The two texts are not decoded for these records: whole dollars, and
    // the commodity code.  Dollars are widened before the cents are made.
    const int64_t amount = int64_t{FieldToInt(f.value, f.valueLength)} * 100;
    const int32_t code = FieldToInt(f.companion, f.companionLength);
    if (!FindCodeFlags(code, CaisProgramCodes, CaisProgramCodeCount, kCaisCommodityList)) {
      CountReason(set, s.badCodeReason);
      return;
    }
    if (kind == 3 && code == kPurchasedFeedCode) return;
    const int64_t amt = RoundToDollars(amount);
    if (amt == 0) return;
    if (w && (flags & kCaisPrint)) {
      w->PutCoded2(s.firstCodeField, kCommodityList, static_cast<uint16_t>(code));
      w->PutCoded(s.secondCodeField, kCommodityList, static_cast<uint16_t>(code));
      w->PutAmount(s.amountField, amt);
    }
    if (w && (flags & kCaisFile)) w->PutAmountEx(static_cast<uint16_t>(code), amt, kFilingAmountFlags, -1);
    total += amt;
  });
  return total;
}

int64_t WriteCaisCommodityPurchases(cStatementSet* set, int32_t, uint32_t flags) {
  cClientDoc* doc = DocumentOf(set);
  cFormWriter* w = WriterOf(set);
  int64_t total = 0;
  ForEachEntry(doc, kVarCommodity, [&](const FieldValue& f) {
    if (f.integer != kPurchasedFeedCode) return;
    // The walk goes on from the Commodity entry once its group is read.
    const uint32_t at = doc->LastItemPosition();
    if (doc->IsGroupStart())
      ForEachGroupEntry(doc, kVarPurchases, [&](const FieldValue& p) { total += RoundToDollars(p.amount); });
    doc->Seek(at);
    if (w && (flags & kCaisPrint)) {
      w->PutCoded2(kExpenseSection.firstCodeField, kCommodityList, kPurchasedFeedCode);
      w->PutCoded(kExpenseSection.secondCodeField, kCommodityList, kPurchasedFeedCode);
    }
  });
  if (w && (flags & kCaisPrint)) w->PutAmountIf(kExpenseSection.amountField, total, kFilingAmountFlags);
  if (w && (flags & kCaisFile)) w->PutAmountIf(kPurchasedFeedCode, total, kFilingAmountFlags);
  return total;
}

int64_t WriteCaisProgramPayments(cStatementSet* set, int32_t kind, int32_t, uint32_t flags) {
  const bool income = kind != 3;
  const ItemSection& s = income ? kIncomeSection : kExpenseSection;
  cClientDoc* doc = DocumentOf(set);
  cFormWriter* w = WriterOf(set);
  int64_t total = 0;
  ForEachEntry(doc, kVarProgramPayment, [&](const FieldValue& f) {
    const int32_t code = f.companionChoice;
    // The program payment codes of the statement's income lines; 484, 485,
    // 487 and 488 are accepted here although those lines take nothing of
    // them.
    if (!IsProgramPaymentCode(code)) {
      CountReason(set, kReasonInvalidPaymentCodeCaisPurposes);
      return;
    }
    // Receipts go to the income section, repayments to the expenses.
    if (income ? f.amount <= 0 : f.amount >= 0) return;
    const int64_t amt = RoundToDollars(income ? f.amount : -f.amount);
    // 1410 and 2410 are filed and shown as program 410.
    const bool as410 = code == 1410 || code == 2410;
    if (w && (flags & kCaisPrint)) {
      w->PutCoded2(s.firstCodeField, kPaymentList, static_cast<uint16_t>(code));
      if (as410)
        w->PutInt(s.secondCodeField, 410);
      else
        w->PutCoded(s.secondCodeField, kPaymentList, static_cast<uint16_t>(code));
      w->PutAmount(s.amountField, amt);
    }
    if (w && (flags & kCaisFile))
      w->PutAmountIf(static_cast<uint16_t>(as410 ? 410 : code), amt, kFilingAmountFlags);
    total += amt;
  });
  return total;
}
