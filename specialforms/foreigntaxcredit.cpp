// The overseas employment tax credit (form T626) and what the foreign tax
// credit forms share.
#include "specialforms/foreigntaxcredit.h"

#include <cmath>
#include <cstdio>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/foreigntaxcredit_shared.h"

namespace foreigncredit {

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

uint32_t ProvinceOfResidence() { return CurrentRecord().IdNumbers[kIdValueProvResidence]; }

int64_t TruncCents(double value) {
  if (std::isnan(value)) return 0;
  const double limit = static_cast<double>(kSaturatedAmount);
  if (value >= limit) return kSaturatedAmount;
  if (value <= -limit) return -kSaturatedAmount;
  return static_cast<int64_t>(std::trunc(value));
}

int64_t Proportion(int64_t part, int64_t whole, int64_t base) {
  if (whole == 0) return 0;
  return TruncCents(static_cast<double>(part) / static_cast<double>(whole) * static_cast<double>(base));
}

int64_t CarriedDeduction(int32_t slot, int32_t index) {
  if (slot != 0 && slot != 1) return 0;
  if (index < 0 || index > kCarryForeignLast - kCarryForeignFirst) return 0;
  return RoundCarryTable[slot][kCarryForeignFirst + index][kCarryPrevious];
}

namespace {

// The block index of the current foreign income entry, as the entry was
// read into the blocks: country n of 1 to 13 is block n - 1, anything else
// (no country among it) block 0.
int32_t EntryBlock(int32_t slot) {
  if (GetField(slot, kFieldCountry, kFieldRestart | kFieldInSection) == 0) return 0;
  const int32_t country = CurrentField.integer;
  return country >= 1 && country <= kForeignCountryBlocks ? country - 1 : 0;
}

// The exchange rate of the current entry: Exchange.fi when it is a positive
// finite number, else the person's US dollar rate for the first country and
// 1.0 for the others.
double EntryRate(int32_t slot, int32_t index) {
  auto usable = [](double rate) { return std::isfinite(rate) && rate > 0.0; };
  if (GetField(slot, kFieldExchange, kFieldRestart | kFieldInSection) != 0 && usable(CurrentField.number))
    return CurrentField.number;
  if (index != 0) return 1.0;
  const double us = PersonSlots[slot].UsConversionFactor;
  return usable(us) ? us : 1.0;
}

// Calls each() on every foreign income entry of the slot that belongs to
// block index, the entry loaded; the reading context is kept.
template <typename Each>
void ForEachEntryOfBlock(int32_t slot, int32_t index, Each each) {
  SectionCtxGuard keep;
  for (int32_t mode = kSectionFirst; GetSection(slot, kForeignIncomeSection, mode); mode = kSectionNext)
    if (EntryBlock(slot) == index) each();
}

}  // namespace

int64_t EntryEmploymentTax(int32_t slot, int32_t index) {
  int64_t tax = 0;
  ForEachEntryOfBlock(slot, index, [&] {
    if (GetField(slot, kFieldIncomeKind, kFieldRestart | kFieldInSection) == 0 ||
        CurrentField.integer != kForeignKindEmployment)
      return;
    const double rate = EntryRate(slot, index);
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kFieldTaxPaid, mode) != 0;
         mode = kFieldNext | kFieldInSection)
      tax += ApplyRate(CurrentField.amount, rate);
  });
  return tax;
}

int64_t NonBusinessTaxPaid(int32_t slot, int32_t index, const ForeignCountryBlock& b) {
  const int64_t creditable = PositiveDiff(b.CreditableNonBusTax, CarriedDeduction(slot, index));
  const int64_t employment =
      PositiveDiff(EntryEmploymentTax(slot, index), b.ClaimT626 != 0 ? b.T626TaxShare : 0);
  return creditable + employment;
}

int64_t NonBusinessIncome(const ForeignCountryBlock& b) {
  const int64_t employment = b.ClaimT626 != 0 ? b.T626RemainingIncome : b.EmploymentIncome;
  const int64_t income = b.CapGainIncome + b.Kind2Income + employment + b.Kind12Income + b.OtherIncome +
                         b.PensionIncome + b.RentalIncome;
  const int64_t reductions = b.TreatyExemptTotal + b.PensionExcluded + b.OtherCarryingCharges +
                             b.ExcessTaxDeduction + b.NonBusDeduction;
  return PositiveDiff(income, reductions);
}

bool FixedT626Amount(int32_t slot, int32_t index, int64_t* amount) {
  bool found = false;
  ForEachEntryOfBlock(slot, index, [&] {
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kFieldForeignOV, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      if (CurrentField.companionChoice != kForeignOVT626Credit) continue;
      *amount = CurrentField.amount;
      found = true;
    }
  });
  return found;
}

bool UserAmount(uint16_t code, int64_t* amount) {
  if (GetField(CurrentPerson, code, kFieldRestart) == 0) return false;
  *amount = CurrentField.amount;
  return true;
}

void PutCaption(const char* caption, const char* label) {
  if (!label || label[0] == '\0') return;
  char text[128];
  std::snprintf(text, sizeof text, caption, label);
  PutText(65001, text);
}

}  // namespace foreigncredit

namespace {

using namespace foreigncredit;

// Form 19000 lines of form T626 the user may override; the days are a
// percentage-type entry (held in hundredths).
constexpr int32_t kForm19000 = 19000;
constexpr int32_t kForm19000Hundredths = 119000;
constexpr int32_t kLineDays = 6770;
constexpr int32_t kLineQualifyingIncome = 6772;
constexpr int32_t kLineNetIncomeAdj = 6773;
constexpr int32_t kLineCredit = 6774;

constexpr uint16_t kOverseaCrOV = 12219;  // the user's overseas employment credit
constexpr uint32_t kBankruptNoCredit = 3;

// The longest label the page caption shows.
constexpr int kCaptionLabel = 52;

// Days as a count between 0 and the days of the year.
int32_t ClampDays(int64_t days) {
  const int32_t year = YearParams.YearLengthDays;
  if (days < 0) return 0;
  return days > year ? year : static_cast<int32_t>(days);
}

struct T626Figures {
  int32_t Y;
  int64_t L1, L2, E, X, Q, A, N, T, S;
};

void WriteT626Pages(int32_t index, const ForeignCountryBlock& b, const T626Figures& f) {
  PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;
  const uint8_t page = static_cast<uint8_t>(index);
  char caption[24];
  std::snprintf(caption, sizeof caption, "T626 - %%.%ds", kCaptionLabel);
  if (b.T626Credit > 0) {
    BeginPage("S46", page, 0);
    ++p.T626PageCount;
    PutCaption(caption, b.Label);
    char name[2 * kDisplayNameSize];
    std::snprintf(name, sizeof name, "%s %s", p.IdTexts[kIdTextFirstName] ? p.IdTexts[kIdTextFirstName] : "",
                  p.IdTexts[kIdTextLastName] ? p.IdTexts[kIdTextLastName] : "");
    PutText(1, name);
    PutText(37, p.IdTexts[kIdTextSin] ? p.IdTexts[kIdTextSin] : "");
    PutText(2, b.EmployerName ? b.EmployerName : "");
    PutText(3, b.QualDate1 ? b.QualDate1 : "");
    PutText(5, b.QualDate2 ? b.QualDate2 : "");
    PutText(11, b.EmployerAccount ? b.EmployerAccount : "");
    PutText(8, b.TaxServices ? b.TaxServices : "");
    PutText(13, b.OfficerName ? b.OfficerName : "");
    PutText(9, b.OfficerDate ? b.OfficerDate : "");
    PutText(12, b.OfficerPhone ? b.OfficerPhone : "");
    PutMark(100);
    PutMark((b.T626Flags & 0x01) != 0 ? 200 : 201);
    PutMark((b.T626Flags & 0x02) != 0 ? 300 : 301);
    const int activity = (b.T626Flags >> 2) & 0x07;
    if (activity <= 3) PutMark(static_cast<uint16_t>(302 + activity));
    PutText(6, b.CountryPerformed ? b.CountryPerformed : "");
    PutText(7, b.ProjectDescription ? b.ProjectDescription : "");
    const int category = (b.T626Flags >> 6) & 0x03;
    if ((b.T626Flags & 0x20) != 0 && category != 3) {
      PutMark(400);
      PutMark(static_cast<uint16_t>(402 + category));
    } else {
      PutMark(401);
    }

    BeginPage("S44", page, 0);
    PutCaption(caption, b.Label);
    PutSmallNumberAlways(6770, f.Y);
    PutSmallNumberAlways(17, f.Y);
    PutAmount(18, f.L1);
    PutAmountAlways(8, b.EmploymentIncome);
    PutAmount(11, b.EmplExp3);
    PutAmount(12, b.EmplExp4);
    const int64_t otherExpenses = b.EmplExp5 + b.EmplExp2 + b.EmplExpOther;
    if (otherExpenses != 0) {
      PutAmount(13, otherExpenses);
      if (b.EmplExpLabel && b.EmplExpLabel[0] != '\0')
        PutText(113, b.EmplExpLabel);
      else
        PutCode(113, "98");
    }
    PutAmount2(14, 15, f.X);
    PutAmount2Always(6772, 19, f.Q);
    PutAmountAlways(20, f.L2);
    PutAmountAlways(21, r[kResT626NetIncome]);
    PutAmount(24, r[kLine253NetCapitalLosses]);
    PutAmount(25, r[kLine249SecurityOptionsDeductions]);
    PutAmount(26, r[kLine248Deduction]);
    PutAmount(27, r[kLine254CapitalGainsDeduction]);
    PutAmount(28, r[kLine256AdditionalDeductions] + r[kLine250OtherPaymentsDeduction]);
    PutAmount2(29, 6773, f.A);
    PutAmount(290, f.N);
    PutAmount(215, r[kResT626TaxBase]);
    PutAmount(216, r[kResT626TaxReduction]);
    PutAmount(217, f.T);
    PutAmountAlways(30, f.E);
    PutAmountAlways(32, f.T);
    PutAmountAlways(6774, b.T626Credit);
    PutAmountAlways(31, f.N);
  }
  if (b.T626RemainingTax > 0) {
    BeginPage("S47", page, 0);
    PutCaption(caption, b.Label);
    PutText(1, b.Label ? b.Label : "");
    PutAmount2Always(2, 7, f.Q);
    PutAmount2Always(3, 6, f.E);
    PutAmountAlways(4, b.T626RemainingIncome);
    PutAmount2Always(5, 8, b.EmploymentTaxPaid);
    PutAmountAlways(9, f.S);
    PutAmountAlways(10, b.T626RemainingTax);
  }
}

}  // namespace

void CalcT626(int32_t index) {
  const int32_t slot = Slot();
  ForeignCountryBlock* block = ForeignBlockOf(slot, index);
  if (!block || block->ClaimT626 == 0) return;
  PersonRecord& p = CurrentRecord();
  if (p.IdNumbers[kIdValueBankruptcy] == kBankruptNoCredit) return;
  ForeignCountryBlock& b = *block;
  const YearParameters& y = YearParams;
  int64_t* r = CurResults;
  T626Figures f{};

  // Days abroad: the qualifying period, or the days the user gave (a count
  // outside the year is held to it; a negative one wrapped in the entry is
  // no days at all).
  const int32_t D = CountDaysInclusive(b.QualDate1, b.QualDate2);
  const int32_t daysEntered = ClampDays(static_cast<int32_t>(b.DaysOverseas));
  int64_t Y = daysEntered > 0 ? daysEntered : DaysInTaxYear(b.QualDate1, b.QualDate2);
  bool e = D >= y.YearLengthDays / 2 || daysEntered >= 1;
  if (!e) Y = 0;
  GetLineOverride(kForm19000Hundredths, kLineDays, &Y);
  f.Y = ClampDays(Y);

  // Qualifying income: the employment income less its expenses.
  f.X = b.EmplExp5 + b.EmplExp4 + b.EmplExp3 + b.EmplExp2 + b.EmplExpOther;
  f.Q = PositiveDiff(b.EmploymentIncome, f.X);
  GetLineOverride(kForm19000, kLineQualifyingIncome, &f.Q);

  // Eligible income: the smaller of the yearly amount for the days abroad
  // and the share of the qualifying income.
  if (e) {
    f.L1 = ApplyRate(y.OverseasMaxAmount, static_cast<double>(f.Y) / static_cast<double>(y.YearLengthDays));
    f.L2 = ApplyRate(f.Q, y.OverseasIncomeRate);
    f.E = f.L1 < f.L2 ? f.L1 : f.L2;
  }

  // Net income less the deductions of lines 248 to 256.
  f.A = r[kLine248Deduction] + r[kLine256AdditionalDeductions] + r[kLine249SecurityOptionsDeductions] +
        r[kLine253NetCapitalLosses] + r[kLine254CapitalGainsDeduction] + r[kLine250OtherPaymentsDeduction];
  GetLineOverride(kForm19000, kLineNetIncomeAdj, &f.A);
  f.N = PositiveDiff(r[kResT626NetIncome], f.A);
  if (f.N == 0) e = false;

  // The credit: the tax times the eligible share of the net income.  A
  // credit the user fixed starts from the amount entered, so that the
  // override of line 6774 counts once however often this runs.
  int64_t fixed = 0;
  if (b.FixedT626Credit != 0 && FixedT626Amount(slot, index, &fixed)) b.T626Credit = fixed;
  if (e) {
    f.T = PositiveDiff(r[kResT626TaxBase], r[kResT626TaxReduction]);
    if (b.FixedT626Credit == 0)
      b.T626Credit = TruncCents(static_cast<double>(f.T) * static_cast<double>(f.E) / static_cast<double>(f.N));
  } else if (b.FixedT626Credit == 0) {
    b.T626Credit = 0;
  }
  GetLineOverride(kForm19000, kLineCredit, &b.T626Credit);
  if (e) {
    // T1 line 426: overseas employment tax credit
    r[kLine426OverseasEmploymentTax] += b.T626Credit;
    // The days abroad and the qualifying income go with line 426 into the
    // federal transmission (fields 620 and 621).
    r[kResOverseasQualifyingIncome] += f.Q;
    r[kResOverseasDays] = ClampDays(r[kResOverseasDays] + f.Y);
    r[kResOverseasNetIncomeAdj] += f.A;
  } else {
    f.E = 0;
  }

  // The employment tax the credit does not cover is left for T2209.
  if (f.Q <= 0) {
    b.T626RemainingIncome = b.EmploymentIncome;
    b.T626RemainingTax = b.EmploymentTaxPaid;
  } else {
    f.S = ApplyRate(b.EmploymentTaxPaid, static_cast<double>(f.E) / static_cast<double>(f.Q));
    b.T626TaxShare = f.S;
    const int64_t left = PositiveDiff(b.EmploymentTaxPaid, f.S);
    if (left != 0) {
      b.T626RemainingIncome = PositiveDiff(f.Q, f.E);
      b.T626RemainingTax = left;
    }
  }

  if (LastPass != 0 && e) WriteT626Pages(index, b, f);
}

void CalcOverseasCredits() {
  const int32_t slot = Slot();
  int64_t* r = CurResults;
  // The net income and the basic federal tax the credit prorates: net
  // income (T1 line 236), and the tax on taxable income less the
  // non-refundable and dividend tax credits.
  r[kResT626NetIncome] = r[kLine236NetIncome];
  r[kResT626TaxBase] = r[kResTaxOnTaxableIncome];
  r[kResT626TaxReduction] = r[kLine350NonRefundableCredits] + r[kLine425DividendTaxCredit];

  // The sums over the blocks start again at every run.
  r[kLine426OverseasEmploymentTax] = 0;
  r[kResOverseasQualifyingIncome] = 0;
  r[kResOverseasDays] = 0;
  r[kResOverseasNetIncomeAdj] = 0;
  for (int32_t index = 0; index < kForeignCountryBlocks; ++index)
    if (ForeignBlockOf(slot, index)) CalcT626(index);

  // T1 line 426: the user's amount replaces the computed one.
  int64_t entered = 0;
  if (UserAmount(kOverseaCrOV, &entered)) r[kLine426OverseasEmploymentTax] = entered;
}
