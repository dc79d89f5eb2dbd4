#include "federal/businessinvloss.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/capgainsded.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/specialpages.h"

namespace {

constexpr int32_t kSectionCapitalProperty = 25;
constexpr int32_t kSectionIncomeSlips = 92;

// Kinds of Capital-Gain that are business investment losses: shares or
// debt of a small business corporation.
constexpr int32_t kKindBusinessInvLoss = 8;
constexpr int32_t kKindBusinessInvLossOther = 22;

// Slots of the section-25 values in SectionValues.
constexpr int kSlotDateAcquired = 0;    // Date-Acqu.c (text)
constexpr int kSlotDescription = 1;     // Descript.cg (text)
constexpr int kSlotCostBase = 2;        // ACB.cg
constexpr int kSlotBusinessLoan = 4;    // BusinessLoan
constexpr int kSlotKind = 5;            // Capital-Gain (integer)
constexpr int kSlotExpenses = 12;       // Expenses.cg
constexpr int kSlotLossOverride = 15;   // Cap-GainOV
constexpr int kSlotProceeds = 17;       // Proceeds.cg
constexpr int kSlotStockOption = 22;    // StockOp-Ben
// Slot of the section-92 slip name (Name.t).
constexpr int kSlotSlipName = 4;

// Bus-Inv-Loss (section 92) and its companion codes.
constexpr uint16_t kVarBusInvLoss = 12498;
constexpr int32_t kCodeProceeds = 1;
constexpr int32_t kCodeCostBase = 2;
constexpr int32_t kCodeExpenses = 3;
constexpr int32_t kCodeBusinessLoan = 4;

// The line of the capital gains schedule (form 3000) that the reduction is.
constexpr int32_t kForm3000 = 3000;
constexpr int32_t kLine178 = 178;

// Rows of the page: four at most, from field 60 in steps of 10.
constexpr uint16_t kFirstRowField = 60;
constexpr uint16_t kLastRowField = 90;
constexpr uint16_t kRowStep = 10;

// A date of acquisition written "dd-mm-yyyy": its year is the last four.
constexpr size_t kDateLength = 10;
constexpr size_t kDateYearAt = 6;

// Sets ReturnJurisdiction to federal and restores it on every way out.
class FederalJurisdiction {
 public:
  FederalJurisdiction() : saved_(ReturnJurisdiction) { ReturnJurisdiction = 0; }
  ~FederalJurisdiction() { ReturnJurisdiction = saved_; }
  FederalJurisdiction(const FederalJurisdiction&) = delete;
  FederalJurisdiction& operator=(const FederalJurisdiction&) = delete;

 private:
  int32_t saved_;
};

int64_t Amount(int slot) { return SectionValues.amounts[slot]; }
bool Present(int slot) { return SectionValues.amountCounts[slot] != 0; }

// Totals of the loss records and slips.
struct LossTotals {
  int64_t L = 0;   // losses
  int64_t A = 0;   // cost bases (with the stock-option benefits)
  int64_t E = 0;   // outlays and expenses
  int64_t P = 0;   // proceeds
  int64_t BL = 0;  // business loans
  uint16_t rowField = kFirstRowField;

  bool RowFree() const { return rowField <= kLastRowField; }
};

// The capital property records of the business investment loss kinds.
void AddPropertyLosses(int32_t person, bool print, LossTotals& t) {
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionCapitalProperty, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotKind];
    if (kind != kKindBusinessInvLoss && kind != kKindBusinessInvLossOther) continue;
    const int64_t costBase = Amount(kSlotCostBase) + Amount(kSlotStockOption);
    const int64_t expenses = Amount(kSlotExpenses);
    const int64_t proceeds = Amount(kSlotProceeds);
    const int64_t loss = Present(kSlotLossOverride) ? Amount(kSlotLossOverride) : costBase + expenses - proceeds;
    t.L += loss;
    t.A += costBase;
    t.E += expenses;
    t.P += proceeds;
    t.BL += Amount(kSlotBusinessLoan);

    const bool amountsGiven =
        Present(kSlotCostBase) || Present(kSlotStockOption) || Present(kSlotExpenses) || Present(kSlotProceeds);
    if (!print || !amountsGiven || !t.RowFree()) continue;
    const uint16_t x = t.rowField;
    PutText(x, SectionValues.texts[kSlotDescription]);
    const char* date = SectionValues.texts[kSlotDateAcquired];
    if (date && std::strlen(date) == kDateLength) {
      char year[kDateLength - kDateYearAt + 1] = {};
      std::memcpy(year, date + kDateYearAt, kDateLength - kDateYearAt);
      PutText(x + 1, year);
    }
    PutAmount(x + 2, costBase);
    PutAmount(x + 3, expenses);
    PutAmount(x + 4, proceeds);
    PutAmountAlways(x + 5, loss);
    t.rowField += kRowStep;
  }
}

// The Bus-Inv-Loss entries of the slips, by companion code.
void AddSlipLosses(int32_t person, bool print, LossTotals& t) {
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionIncomeSlips, mode); mode = kSectionNext) {
    const char* name = SectionValues.texts[kSlotSlipName];
    int64_t proceeds = 0;
    int64_t costBase = 0;
    int64_t expenses = 0;
    for (int32_t field = kFieldRestart | kFieldInSection; GetField(person, kVarBusInvLoss, field) != 0;
         field = kFieldInSection) {
      const int64_t amount = CurrentField.amount;
      switch (CurrentField.companionChoice) {
        case kCodeProceeds:
          proceeds += amount;
          t.P += amount;
          break;
        case kCodeCostBase:
          costBase += amount;
          t.A += amount;
          break;
        case kCodeExpenses:
          expenses += amount;
          t.E += amount;
          break;
        case kCodeBusinessLoan:
          t.BL += amount;
          break;
        default:
          break;
      }
    }
    // A slip whose entries give a gain still lowers the total.
    const int64_t loss = expenses - proceeds + costBase;
    t.L += loss;
    if (!print || loss <= 0 || !t.RowFree()) continue;
    const uint16_t x = t.rowField;
    PutText(x, name);
    PutAmount(x + 2, costBase);
    PutAmount(x + 3, expenses);
    PutAmount(x + 4, proceeds);
    PutAmountAlways(x + 5, loss);
    t.rowField += kRowStep;
  }
}

}  // namespace

void outFedS51(int32_t flags) {
  FederalJurisdiction federal;
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const bool print = (flags & 1) != 0;

  if (print) {
    BeginPage("S51", 0, 0);
    p.BusinessInvLossPageCount += 1;
  }

  LossTotals t;
  AddPropertyLosses(person, print, t);
  AddSlipLosses(person, print, t);
  const int64_t T = t.L + t.BL;

  // The capital gains deductions of earlier years, grossed up from the
  // inclusion rate of their period to the full gain.
  const YearParameters& y = YearParams;
  const double rate2000 = Year2000Rate(p);
  const int64_t priorA = r[kResCgPriorA];
  const int64_t priorB = r[kResCgPriorB];
  const int64_t priorC = r[kResCgPriorC];
  const int64_t priorD = r[kResCgPriorD];
  const int64_t priorE = r[kResCgPriorE];
  const int64_t priorAB = PositiveDiff(priorA, priorB);
  const int64_t priorG = r[kResCgPriorG2] + r[kResCgPriorG3] + r[kResCgPriorG4] + r[kResCgPriorG1];
  const int64_t grossD = GrossUp(priorD, y.CapGainsRate50);
  const int64_t grossAB = GrossUp(priorAB, y.CapGainsRate23);
  const int64_t grossB = GrossUp(priorB, y.NetCapitalLossFactor);
  const int64_t grossE = GrossUp(priorE, y.NetCapitalLossFactor);
  const int64_t grossC = GrossUp(priorC, rate2000);
  const int64_t grossG = priorG * 2;
  const int64_t D = grossD + grossAB + grossB + grossE + grossC + grossG;

  // The part of them not used by the losses of earlier years reduces this
  // year's loss; a total that is not a loss takes no reduction.
  const int64_t earlier = r[kResBusinessInvestLossReductionsEarlier];
  const int64_t V = FloorAtZero(D - earlier);
  // A total that is no loss (slip gains above the losses) claims nothing:
  // neither line 228 nor line 217 goes below 0.
  const int64_t loss = FloorAtZero(T);
  const int64_t R = std::min(loss, V);
  const int64_t N = loss - R;
  const int64_t allowable = ApplyRate(N, p.capitalGainsInclusion[kPersonInclusionRateFederal]);

  if (!print) {
    // T1 line 228: the gross business investment loss.
    p.CapitalPropertyAmounts[0] = loss;
    // T1 line 217: the allowable business investment loss.
    r[kLine217BusinessInvestmentLoss] = allowable;
    // Form 3000 line 178: the reduction.  The schedule's close applies the
    // user's override of line 178 to the amount it reads, so only a
    // replacing override is taken here: an added amount is added once.
    int64_t reduction = R;
    GetReplacingLineOverride(kForm3000, kLine178, &reduction);
    p.FedCapGainsIn.line178 = reduction;
    return;
  }

  PutAmount(52, t.A);
  PutAmount(53, t.E);
  PutAmount(54, t.P);
  PutAmount(29, t.BL);
  PutAmount(33, T);
  PutAmount(36, priorD);
  PutAmount(37, grossD);
  PutAmount(38, priorAB);
  PutAmount(39, grossAB);
  PutAmount(30, priorB);
  PutAmount(31, grossB);
  PutAmount(41, priorE);
  PutAmount(42, grossE);
  PutAmount(101, priorC);
  PutAmount(103, grossC);
  PutAmount(1011, priorG);
  PutAmount(1031, grossG);
  PutDecimal(102, rate2000);
  PutAmount(40, D);
  PutAmount(43, earlier);
  PutAmount(44, V);
  PutAmount(27, T);
  PutAmount(97, R);
  PutAmount(51, N);
  PutAmount(15, allowable);
  WriteABILDetails(0);
}

int64_t GrossUp(int64_t amount, double rate) {
  if (!UsableRate(rate)) return 0;
  return ApplyRate(amount, 1.0 / rate);
}
