#include "investments/stockoption.h"

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionEmploymentSlips = 1;
constexpr int32_t kSectionStockOptions = 154;
constexpr uint16_t kVarDefStockOpt = 14311;   // balance brought forward
constexpr uint16_t kVarDispStockOp = 14312;   // taxable on disposal: federal, Quebec
constexpr uint16_t kVarFootnotesT4 = 12512;   // amount with its footnote code
constexpr int32_t kFootnoteDeferredOption = 28;

// Form 19000: the deferral of the year, the disposal, the balance left.
constexpr int32_t kForm19000 = 19000;
constexpr int32_t kLineDeferredYear = 6520;
constexpr int32_t kLineDisposal = 6521;
constexpr int32_t kLineBalance = 6522;

constexpr int32_t kPrintPage = 1;
constexpr int32_t kFormLineBits = 1 | 4 | 8;

// Page S36 fields: the balance brought forward and that balance with the
// deferral of the year.
constexpr uint16_t kFieldBroughtForward = 1;
constexpr uint16_t kFieldWithYear = 3;

}  // namespace

void CalcStockOptionDeferral(int32_t flags) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;

  // The first section-154 record only: B the balance brought forward, D and
  // DQ the deferred benefit that the disposal makes taxable.
  int64_t B = 0;
  int64_t D = 0;
  int64_t DQ = 0;
  if (GetSection(person, kSectionStockOptions, kSectionFirst)) {
    if (GetField(person, kVarDefStockOpt, kFieldRestart | kFieldInSection)) B = CurrentField.amount;
    if (GetField(person, kVarDispStockOp, kFieldRestart | kFieldInSection)) {
      D = CurrentField.amount;
      DQ = CurrentField.secondAmount;
    }
  }
  GetLineOverride(kForm19000, kLineDisposal, &D);

  // Y: footnote-28 amounts of every T4 slip.
  int64_t Y = 0;
  for (bool found = GetSection(person, kSectionEmploymentSlips, kSectionFirst); found;
       found = GetSection(person, kSectionEmploymentSlips, kSectionNext)) {
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarFootnotesT4, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      if (CurrentField.companionChoice == kFootnoteDeferredOption) Y += CurrentField.amount;
    }
  }
  GetLineOverride(kForm19000, kLineDeferredYear, &Y);

  // R: the balance carried to next year, never below zero.
  int64_t R = PositiveDiff(Y + B, D);
  GetLineOverride(kForm19000, kLineBalance, &R);

  if (flags == 0) {
    // T1 line 101: the deferred benefit is employment income in the year
    // of disposal.
    r[kLine101EmploymentIncome] += D;
    r[kResStockOptionDisposalQue] = DQ;
    r[kResStockOptionDisposalFed] = D;
  }
  if (Y == 0 && D == 0 && R == 0) return;

  if (flags == 0 && R != 0) AddHistAmount(person, kVarDefStockOpt, R, 0, 0);
  if ((flags & kPrintPage) != 0) {
    BeginPage("S36", 0, 0);
    ++p.StockOptionPageCount;
    PutAmount(kFieldBroughtForward, B);
    PutAmount(kFieldWithYear, Y + B);
  }
  if ((flags & kFormLineBits) != 0) {
    PutAmount(kLineDeferredYear, Y);
    PutAmount(kLineDisposal, D);
    PutAmount(kLineBalance, R);
  }
}
