#include "quebec/stages/querefund.h"

#include <cstdint>
#include <cstdio>

#include "calc/amountenclosed.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Identification values and texts read here.
constexpr int kIdValueAccelRefund = 0;  // Accel-Refund
constexpr int kIdTextOldName = 34;      // Old-Name
constexpr uint32_t kAccelRefundAsked = 1;

constexpr int kSectionStatusChange = 51;

// The refunds that may be paid ahead: more than 1.00, at most 3,000.00.
constexpr int64_t kAcceleratedRefundFloor = 1'00;
constexpr int64_t kAcceleratedRefundCeiling = 3'000'00;

// TP-1 line computed and opened to the user's override.
void SetQueLine(int entry, int32_t line, int64_t amount) {
  CurResults[entry] = amount;
  GetLineOverride(kFormTP1, line, &CurResults[entry]);
}

// Whether the person may have the refund paid ahead: an ordinary plan, no
// refund applied to the spouse, no status change, no change of name (other
// than one recorded with a "2"), before the first of May after the tax
// year, not a first return, no bankruptcy, and asked for.
bool MayHaveAcceleratedRefund() {
  const PersonRecord& p = CurrentRecord();
  char deadline[32];
  std::snprintf(deadline, sizeof deadline, "01/05/%d", static_cast<int>(TaxYear) + 1);
  const char* oldName = p.IdTexts[kIdTextOldName];
  const bool nameKept = oldName == nullptr || oldName[0] == 0 || oldName[0] == '2';
  return PlanNumber == 0 && CurResults[kQueLine476OwnRefundApplied] == 0 &&
         p.sectionCounts[kSectionStatusChange] == 0 && nameKept && CompareDateTexts(RunDateText, deadline) < 0 &&
         p.FirstYearFlags[0] != 1 && p.bankruptcyStatus == 0 && p.IdNumbers[kIdValueAccelRefund] == kAccelRefundAsked;
}

}  // namespace

void CalcQueRefund() {
  int64_t* r = CurResults;

  // TP-1 line 451: the Quebec tax deducted, with the other Quebec tax
  // withheld that the user entered.
  SetQueLine(kQueLine451TaxDeducted, 451, r[kQueLine451TaxDeducted] + r[kExtOtherPit]);
  GetLineOverride(kFormTP1, 453, &r[kQueLine453]);
  // Line 462 took its override when it was computed: only a replacing
  // override is applied again, so that an addition counts once.
  GetReplacingLineOverride(kFormTP1, 462, &r[kQueLine462]);

  // TP-1 line 465: the payments and refundable credits.
  SetQueLine(kQueLine465TotalPaymentsCredits, 465,
             r[kQueLine459] + r[kQueLine453] + r[kQueLine456MemberCleared] + r[kQueLine462] +
                 r[kQueLine452QppOverpayment] + r[kQueLine451TaxDeducted] + r[kQueLine460] +
                 r[kQueLine455ChildCare] + r[kQueLine454FederalTransfer]);

  // TP-1 line 470, then the refund (474) or the balance due (475), each
  // with its own override.
  SetQueLine(kQueLine470, 470, r[kQueLine450Total] - r[kQueLine465TotalPaymentsCredits]);
  SetQueLine(kQueLine474Refund, 474, FloorAtZero(-r[kQueLine470]));
  SetQueLine(kQueLine475BalanceDue, 475, FloorAtZero(r[kQueLine470]));
}

void CalcQueLines476To480() {
  int64_t* r = CurResults;

  // TP-1 line 476: the refund applied to the spouse's balance, at most what
  // the person allows; line 478 the refund left.
  SetQueLine(kQueLine476OwnRefundApplied, 476,
             MinAmount(3, r[kQueLine474Refund], r[kResMostRefundApplySpouseBalance], OtherResults[kQueLine475BalanceDue]));
  SetQueLine(kQueLine478Refund, 478, PositiveDiff(r[kQueLine474Refund], r[kQueLine476OwnRefundApplied]));

  // TP-1 line 480: the refund paid ahead.
  if (MayHaveAcceleratedRefund() && r[kQueLine474Refund] > kAcceleratedRefundFloor &&
      r[kQueLine474Refund] <= kAcceleratedRefundCeiling) {
    r[kQueLine480AcceleratedRefund] = r[kQueLine478Refund];
  }
  GetLineOverride(kFormTP1, 480, &r[kQueLine480AcceleratedRefund]);
}

void CalcQueLines477To481() {
  int64_t* r = CurResults;

  // TP-1 line 477: the spouse's refund applied to this person's balance;
  // line 479 the balance left; line 481 the amount sent with the return.
  SetQueLine(kQueLine477, 477, OtherResults[kQueLine476OwnRefundApplied]);
  SetQueLine(kQueLine479BalanceOwing, 479, r[kQueLine475BalanceDue] - r[kQueLine477]);
  SetQueLine(kQueLine481AmountSent, 481, GetAmountEnclosed(kEnclosedSideQuebec, r[kQueLine479BalanceOwing]));
  r[kResQueLine475Less474] = r[kQueLine475BalanceDue] - r[kQueLine474Refund];
}
