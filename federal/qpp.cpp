#include "federal/qpp.h"

#include <initializer_list>

#include "calc/codelists.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/cppei.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr uint32_t kQuebecCode = 1;
constexpr int32_t kQuebecForm = 20000;

// Identification value CPP/QPP-Method and its methods: 5 always counts as
// short-deducted, 12 and 13 never do.
constexpr int kIdValuePensionMethod = 42;
constexpr uint32_t kMethodShortDeducted = 5;
constexpr uint32_t kMethodElectedTwoEmployers = 12;
constexpr uint32_t kMethodElectedOther = 13;

// Bankruptcy values: the return before the bankruptcy, the one after it,
// and a discharged bankrupt with no overpayment.
constexpr uint32_t kPreBankruptReturn = 1;
constexpr uint32_t kPostBankruptReturn = 2;
constexpr uint32_t kBankruptNoRefund = 3;

// Residency flags: a failed residency test leaves out the self-employment
// and elected earnings; these bits clear the amounts payable and the
// overpayment.
constexpr uint8_t kResidencyNoQppBalance = 0x1d;

// Variables of the user's worksheet amounts, read by companion code.

// Pre-bankruptcy information code of the pension worksheet, and the
// amounts it keeps.
constexpr int32_t kPensionInformation = 3;
constexpr int32_t kKeepPensionable = 1;
constexpr int32_t kKeepElected = 2;
constexpr int32_t kKeepSelfEmployed = 4;
constexpr int32_t kKeepDeducted = 7;
constexpr int32_t kKeepLine308 = 8;
constexpr int32_t kKeepQueLine351 = 10;
constexpr int32_t kKeepQueLine445 = 58;
constexpr int32_t kAdd = 1;
constexpr int32_t kSubtractFloor = 3;

// Code list 3 gets code 2 when half the contributions payable is deducted.
constexpr int32_t kCodeListDeductions = 3;
constexpr int32_t kCodeHalfQppPayable = 2;


int64_t Max0(int64_t x) { return x > 0 ? x : 0; }
int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }

// The worksheet figures that the pages show.
struct QppWorksheet {
  int64_t SE, E2, E2net, PE, D, BE, K, RE, TE, CE, CT, C, O;
  int64_t line351Computed;  // line 351 as its branch computed it
  int64_t cappedPE;         // min(PE, maximum pensionable earnings), other persons
  bool shortDeducted;
};

void WriteA77(const QppWorksheet& w) {
  const YearParameters& y = YearParams;
  BeginPage("A77", 0, 0);
  PutAmount(1, w.D);
  PutDecimal(2, y.PensionRateInverse);
  PutAmount(3, DivideByRate(w.D, y.CppRate));
  PutAmount(4, w.BE);
  PutAmount(5, w.K);
  PutAmount(6, w.PE);
  PutAmount(7, w.PE);
  PutAmount(8, w.BE);
  PutAmount(9, Max0(w.PE - w.BE));
  PutAmount(11, w.RE);
  if (w.shortDeducted) {
    PutAmount(12, w.SE);
    PutAmount(13, w.E2net);
    PutAmount(14, w.K);
    PutAmount(15, w.TE);
    PutAmount(16, w.BE);
    PutAmount(17, w.CE);
    PutAmount(19, w.CT);
    PutAmount(20, 2 * w.D);
    PutAmount(21, w.C);
    PutAmount(22, w.D);
    PutAmount(23, w.RE);
    PutAmount(24, w.O);
    PutAmount(25, w.RE);
    PutAmount(26, w.C);
    PutAmount(27, w.line351Computed);
  } else {
    PutAmount(28, w.SE);
    PutAmount(29, w.E2net);
    PutAmount(30, w.cappedPE);
    PutAmount(31, w.TE);
    PutAmount(32, w.BE);
    PutAmount(33, w.CE);
    PutAmount(35, w.CT);
    PutAmount(36, 2 * w.D);
    PutAmount(37, w.C);
    PutAmount(38, w.D);
    PutAmount(39, w.C + w.D);
    PutAmount(40, w.O);
    PutAmount(41, w.line351Computed);
  }
}

// The return after a bankruptcy: what the return before it already claimed.
void WriteA78(int64_t D, int64_t before351, int64_t line351, int64_t before445, int64_t line445, int64_t line452) {
  BeginPage("A78", 0, 0);
  PutAmount(210, before351);
  PutAmount(211, Max0(before351 - line351));
  PutAmountAlways(212, line351);
  PutAmount(310, before445);
  PutAmount(311, Max0(before445 - line445));
  PutAmountAlways(312, line445);
  if (D > 0 || line452 != 0) {
    PutAmount(301, D);
    PutAmount(302, before351);
    PutAmount(303, line452);
  }
}

}  // namespace

void CalcQppContributions(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  const int32_t keep = (flags & kQppPrint) != 0 ? 1 : 0;
  const bool quebec = p.IdNumbers[kIdValueProvResidence] == kQuebecCode;
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];
  const bool preBankrupt = bankruptcy == kPreBankruptReturn;
  const bool elected = p.IdNumbers[kIdValuePensionElectOV] == 1;
  const bool noEarnings = ResidencyTestFailed(p.ResidencyFlags);

  double f = 0.0;
  double s = 0.0;
  CalcPensionableMonths(&f, &s);
  const EarnOverrides ov = ReadEarnOverrides();

  QppWorksheet w{};

  // Self-employment earnings: the carried business total and the Quebec
  // business income lines, the exempt self-employment income left out
  // unless the person elects to contribute on it.
  int64_t base = RoundCarryTable[CurrentPerson == 1 ? 1 : 0][kCarryStatementBalance][kCarryPrevious] -
                 r[kResPageA66AmountPreviousCall] + r[kQueForm32000Line23BusinessIncome] +
                 r[kQueForm32000Line25BusinessIncome] + r[kQueForm32000Line26BusinessIncome] +
                 r[kQueForm32000Line24BusinessIncome] - r[kResExemptSelfEmploymentIncomeTotal];
  if (elected) base += r[kResExemptSelfEmploymentIncomeTotal];
  w.SE = ApplyRate(Max0(base), s);
  if (noEarnings) w.SE = 0;
  PreBankruptAmount(0, kAdd, kPensionInformation, kKeepSelfEmployed, &w.SE, keep);
  if (preBankrupt) w.SE = 0;
  if (ov.given[kOvSelfEmployed]) w.SE = ov.amount[kOvSelfEmployed];

  // Elected employment earnings.
  if (elected) {
    const int64_t sum = r[kResEmploymentOtherSlipAmount1701] + r[kResEmploymentOtherSlipAmount1282] +
                        r[kResClergyDeduction] + r[kResEmploymentOtherSlipAmount] + r[kExtQSTrebateInc] +
                        r[kExtGSTrebateInc] + r[kExtTipsSecond] + r[kExtOthEmployIncSecond];
    w.E2 = ApplyRate(sum, s);
  }
  PreBankruptAmount(0, kAdd, kPensionInformation, kKeepElected, &w.E2, keep);
  if (preBankrupt || noEarnings) w.E2 = 0;
  if (ov.given[kOvElected]) w.E2 = ov.amount[kOvElected];

  // Pensionable employment earnings; the user's amount stands over the one
  // kept by the return before a bankruptcy.
  w.PE = Max0(r[kResEmploymentOtherSlipAmount765] + r[kResPensionableEmploymentEarnings] -
              r[kResEmploymentEarningsSubtractedQuePensionable]);
  if (ov.given[kOvPensionable]) w.PE = ov.amount[kOvPensionable];
  PreBankruptAmount(0, kAdd, kPensionInformation, kKeepPensionable, &w.PE, keep);
  if (ov.given[kOvPensionable]) w.PE = ov.amount[kOvPensionable];

  // Contributions deducted on the slips.
  w.D = r[kResT4FCompanionCodes34];
  PreBankruptAmount(0, kAdd, kPensionInformation, kKeepDeducted, &w.D, keep);
  if (ov.given[kOvDeducted]) w.D = ov.amount[kOvDeducted];

  // The earnings the deducted contributions pay for.
  const int64_t maxEarnings = ApplyRate(y.PensionMaxEarnings, f);
  w.BE = ov.given[kOvExemption] ? ov.amount[kOvExemption] : ApplyRate(y.PensionBasicExemption, f);
  w.K = Min(w.BE + DivideByRate(w.D, y.CppRate), maxEarnings);

  const uint32_t method = p.IdNumbers[kIdValuePensionMethod];
  w.shortDeducted = method == kMethodShortDeducted ||
                    (method != kMethodElectedTwoEmployers && method != kMethodElectedOther && w.PE > w.K);

  // What the employer should have deducted.
  w.RE = ApplyRate(Min(Max0(w.PE - w.BE), ApplyRate(y.PensionMaxContributory, f)), y.CppRate);
  w.E2net = Max0(w.E2 - r[kResAmountDeductedEmploymentIncomeLine]);

  const int64_t maxCredit = ApplyRate(y.PensionMaxContributory, y.CppRate);
  int64_t line452 = 0;
  if (w.shortDeducted) {
    // The uncovered employment earnings are left to the credit: only the
    // other earnings pay contributions on line 445.
    w.TE = Min(w.E2net + w.SE + w.K, maxEarnings);
    w.CE = Max0(w.TE - w.BE);
    w.CT = ApplyRate(w.CE, 2 * y.CppRate);
    w.C = Max0(w.CT - 2 * w.D);
    w.O = Max0(w.D - w.RE);
    line452 = w.O;
    w.line351Computed = Min(w.RE + (w.C - w.C / 2), maxCredit);
  } else {
    w.cappedPE = Min(w.PE, y.PensionMaxEarnings);
    w.TE = Min(w.cappedPE + w.E2net + w.SE, maxEarnings);
    w.CE = Max0(w.TE - w.BE);
    w.CT = ApplyRate(w.CE, 2 * y.CppRate);
    w.C = Min(Max0(w.CT - 2 * w.D), ApplyRate(y.PensionMaxContributory, 2 * y.CppRate));
    w.O = Max0(2 * w.D - w.CT) / 2;
    line452 = bankruptcy == kPostBankruptReturn ? w.C + w.D : w.O;
    w.line351Computed = Min(Max0(w.C + w.D - (w.C / 2 + w.O)), maxCredit);
  }
  int64_t line445 = w.C;
  int64_t line351 = w.line351Computed;
  const int64_t half = w.C / 2;
  int64_t copy452 = w.O;
  if (preBankrupt || bankruptcy == kBankruptNoRefund) copy452 = 0;
  if (half != 0) AddCode(CurrentPerson, kCodeListDeductions, kCodeHalfQppPayable);
  int64_t line98 = w.D;

  // A bankruptcy year: what the return before the bankruptcy claimed is
  // taken off, and the overpayment is what was deducted beyond the credit
  // (this replaces the overpayment of the branch above).
  const int64_t before351 = line351;
  const int64_t before445 = line445;
  if (bankruptcy != 0) {
    PreBankruptAmount(0, kSubtractFloor, kPensionInformation, kKeepQueLine445, &line445, keep);
    PreBankruptAmount(0, kSubtractFloor, kPensionInformation, kKeepQueLine351, &line351, 0);
    line452 = Max0(w.D - before351);
    if (preBankrupt) {
      PreBankruptAmount(0, kSubtractFloor, kPensionInformation, kKeepLine308, &r[kLine308CppQppContributions],
                        keep);
    }
  }

  const bool noBalance = (p.ResidencyFlags & kResidencyNoQppBalance) != 0 || !quebec;
  if (preBankrupt || bankruptcy == kBankruptNoRefund || noBalance) line452 = 0;
  if (bankruptcy == kBankruptNoRefund || noBalance ||
      (preBankrupt && !ov.given[kOvElected] && !ov.given[kOvSelfEmployed])) {
    line445 = 0;
  }

  // TP-1 line 351: contributions allowed as a credit
  GetLineOverride(kQuebecForm, 351, &line351);
  // TP-1 line 445: contributions payable on self-employment and other earnings
  GetLineOverride(kQuebecForm, 445, &line445);
  // TP-1 line 452: QPP overpayment
  GetLineOverride(kQuebecForm, 452, &line452);
  // TP-1 line 98: contributions deducted on the slips
  GetLineOverride(kQuebecForm, 98, &line98);
  r[kQueLine351QppContributionsAllowed] = line351;
  r[kQueLine445QppContributionsPayable] = line445;
  r[kQueLine452QppOverpayment] = line452;
  r[kQueLine98QppContributionsDeducted] = line98;
  r[kResCopyQppOverpaymentBeforeClearing] = copy452;
  r[kResHalfQppContributionsPayable] = half;

  if ((flags & kQppPrint) == 0) return;
  // No input of the return asks for page A77 on its own: the person's QPP
  // page flag stays clear, and the page is written only for its amounts.
  if (line351 != 0 || line452 != 0 || half != 0) {
    WriteA77(w);
    if (bankruptcy == kPostBankruptReturn) WriteA78(w.D, before351, line351, before445, line445, line452);
  }
}
