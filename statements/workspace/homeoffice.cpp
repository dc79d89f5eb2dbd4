// The work-space-in-home claim of a farming program statement: the business
// part of the entries plus the carry-forward, limited by the income limit.
#include "statements/workspace/homeoffice.h"

#include <algorithm>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "output/formwriter.h"
#include "statements/docentries.h"
#include "statements/netincome.h"

namespace {

constexpr uint16_t kVarHomeOffExp = 13435;  // Home-Off-Exp
constexpr uint16_t kVarHomeOwnUse = 13436;  // Home-Own-Use
constexpr uint16_t kVarHomeOffCf = 12294;   // Home-Off-CF
constexpr uint16_t kVarCcaClass = 13572;    // CCA-Class
constexpr uint16_t kVarCcaType = 13573;     // CCA-Type
constexpr int32_t kWorkSpaceCcaType = 3;
// Size of the per-code totals, so the usable codes are 0 to 69. It must stay above the highest
// code the writer indexes directly, which is 52.
constexpr int kCodes = 70;
constexpr uint16_t kExpenseList = 74;
constexpr uint32_t kFlagWrite = 0x02;

cClientDocBase* Document(cStatementSet* set) {
  return set && set->context ? set->context->document : nullptr;
}

// The business factor: 1 less the own-use share, the share taken within 0
// and 1 (a missing share reads as 0).
double BusinessFactor(cClientDocBase* doc) {
  if (!stmtread::First(doc, kVarHomeOwnUse)) return 1.0;
  const double share = doc->CurrentItem()->number;
  // The clamp keeps the factor within 0 and 1: a share of 0.25 leaves 0.75 of each entry, and a
  // share of 1.3 counts as 1 and leaves nothing.
  return 1.0 - std::clamp(share, 0.0, 1.0);
}

// The per-code totals of the business parts; returns the total of all
// entries whatever their code.
int64_t CodeTotals(cClientDocBase* doc, double factor, int64_t totals[kCodes]) {
  std::fill(totals, totals + kCodes, int64_t{0});
  int64_t all = 0;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeOffExp, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    const int64_t part = ApplyRate(v->amount, factor);
    all += part;
    // The range check protects the array index. An entry with a code outside 0 to 69 still counts
    // in the returned total but in no per-code slot.
    if (v->companionChoice >= 0 && v->companionChoice < kCodes) totals[v->companionChoice] += part;
  }
  return all;
}

bool HasWorkSpaceClass(cClientDocBase* doc) {
  bool found = false;
  for (int32_t mode = kFindRestart | kFindInSection; !found && stmtread::Find(doc, kVarCcaClass, mode);
       mode = kFindNext | kFindInSection) {
    if (!doc->IsGroupStart()) continue;
    // The nested search runs in a pushed frame, and each successful push is matched by the
    // PopFrame below, also when the class is found. Leaving the loop early from here would skip
    // that pop.
    if (!doc->PushFrame()) continue;
    // PushFrame keeps the group mark of the frame below.
    if (doc->FindField(kVarCcaType, kFindRestart | kFindInGroup) && doc->CurrentItem()->integer == kWorkSpaceCcaType)
      found = true;
    doc->PopFrame();
  }
  return found;
}

void PutNonZero(cFormWriter* w, uint16_t field, int64_t amount) {
  if (amount != 0) w->PutAmount(field, amount);
}

}  // namespace

int64_t SumHomeOfficeExpenses(cStatementSet* set) {
  cClientDocBase* doc = Document(set);
  if (!doc) return 0;
  int64_t totals[kCodes];
  CodeTotals(doc, BusinessFactor(doc), totals);
  int64_t sum = 0;
  // Code 0 and codes outside the table are left out here, whereas CalcHomeOfficeClaim counts them
  // in its total.
  for (int c = 1; c < kCodes; ++c) sum += totals[c];
  return sum;
}

void CalcHomeOfficeClaim(cStatementSet* set, uint32_t flags, int64_t limitBase, int64_t* claim, CcaTotals homeCca) {
  // Cleared before the document check, so a caller gets 0 when there is no document. The pointer
  // itself may be null.
  if (claim) *claim = 0;
  cClientDocBase* doc = Document(set);
  if (!doc) return;
  const double factor = BusinessFactor(doc);
  int64_t totals[kCodes];
  int64_t t = CodeTotals(doc, factor, totals);
  const int64_t cf = stmtread::First(doc, kVarHomeOffCf) ? doc->CurrentItem()->amount : 0;
  // Only a negative limitBase gives room: -5000 allows up to 5000, while 300 allows nothing.
  const int64_t limit = FloorAtZero(-limitBase);
  // With entries of 3000, a carry-forward of 500 and a limit of 2000, the claim is 2000. It is set
  // before h joins t, so h reaches only the written amounts.
  if (claim) *claim = std::min(t + cf, limit);

  int64_t h = 0;
  if (HasWorkSpaceClass(doc)) {
    const int64_t* a = homeCca.amount;
    // Recapture and eligible income count against the other three amounts, so h can be negative
    // and then lowers t.
    h = a[kCcaTerminalLoss] + a[kCcaEligibleAllowance] + a[kCcaClaimed] - a[kCcaRecapture] - a[kCcaEligibleIncome];
  }
  t += h;

  // The claim is already stored at this point, so a call without the write flag or a writer still
  // delivers it.
  if (!(flags & kFlagWrite) || !set->context->writerSlot || !*set->context->writerSlot) return;
  cFormWriter* w = *set->context->writerSlot;
  w->BeginGroup(2000);
  PutNonZero(w, 840, totals[37]);
  PutNonZero(w, 841, totals[20] + totals[38]);
  PutNonZero(w, 842, totals[6]);
  PutNonZero(w, 843, totals[9]);
  PutNonZero(w, 844, totals[52]);
  PutNonZero(w, 845, totals[16]);
  PutNonZero(w, 856, h);
  if (totals[26] != 0) {
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarHomeOffExp, mode);
         mode = kFindNext | kFindInSection) {
      const FieldValue* v = doc->CurrentItem();
      if (v->companionChoice != 26) continue;
      const std::string description = DescriptionOf(*v);
      // Field 846 gets code 98 when the entry has no description or PutText returns 0.
      if (description.empty() || w->PutText(846, description.c_str(), 0) == 0) w->PutCode(846, "98");
      // Uses the same factor per entry as CodeTotals, so these amounts add up to totals[26].
      w->PutAmount(847, ApplyRate(v->amount, factor));
    }
  }
  for (const int code : {21, 7}) {
    if (totals[code] == 0) continue;
    w->PutCoded(846, kExpenseList, static_cast<uint16_t>(code));
    w->PutAmount(847, totals[code]);
  }
  PutNonZero(w, 848, t);
  PutNonZero(w, 850, cf);
  // This is the sum before the income limit, so it can exceed the claim.
  PutNonZero(w, 851, cf + t);
  w->EndGroup(2000);
}
