#include "provincial/lsvc.h"

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provstate.h"

using namespace provstate;

namespace {

// Variables of section 76.
constexpr uint16_t kVarLabSponsCont = 13609;
constexpr uint16_t kVarEmpVentCap = 13806;
constexpr uint16_t kVarCedTaxCr = 14489;
constexpr uint16_t kVarCedTaxCrCf = 14490;
constexpr uint16_t kVarCedTaxCrCb = 14598;
constexpr uint16_t kVarSbItc = 14180;
constexpr uint16_t kVarSbItcCf = 14275;
constexpr uint16_t kVarSbItcCb = 14599;

// Investment codes that earn the credit.
constexpr int32_t kCodeFirst = 1;
constexpr int32_t kCodeSecond = 2;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kOtherOutput = 0x004;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kHistory = 0x020;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kLineFlags = 0x200;

// The forms whose overrides of the credit's line apply, in this order.
constexpr int32_t kOverrideForms[] = {58000, 56000, 59000, 57000, 50000, 55000};

// Line 31 and below are no form lines of their own.
constexpr int32_t kLowestFormLine = 31;

// The credit of each province: its rate, its two limits, its form line and
// the field that prints the cost (0 none).
struct LsvcRow {
  int32_t province;
  double rate;
  int64_t limit1;
  int64_t limit2;
  int32_t line;
  uint16_t costField;
};

bool LsvcRowOf(int32_t province, LsvcRow* row) {
  const YearParameters& y = YearParams;
  const int64_t standard = ApplyRate(y.LsvcCostCap, y.LsvcRate);
  switch (province) {
    case kNovaScotia:
      *row = {province, y.LsvcRate, ApplyRate(y.LsvcCostCapLow, y.LsvcRate), standard, 6238, 3};
      return true;
    case kNewBrunswick: *row = {province, y.LsvcRate, standard, standard, 6167, 0}; return true;
    case kOntario: *row = {province, y.LsvcRate, standard, standard, 6275, 622}; return true;
    case kManitoba: *row = {province, y.LsvcRate, standard, standard, 6080, 0}; return true;
    case kSaskatchewan: {
      const int64_t high = ApplyRate(y.LsvcCostCap, y.LsvcRateHigh);
      *row = {province, y.LsvcRateHigh, high, high, 31, 0};
      return true;
    }
    case kBritishColumbia:
      *row = {province, y.LsvcRate, y.LsvcLimitBritishColumbia, y.LsvcLimitBritishColumbia, 6047, 0};
      return true;
    default: return false;
  }
}

// The investor credit of a province: its fields and figures.
struct InvestorRow {
  int32_t province;
  uint16_t carried;    // A
  uint16_t current;    // B
  uint16_t carryBack;  // by year
  int64_t cap;
  const char* page;
  uint16_t firstField;
  uint16_t lines[3];
  int availableEntry;
  int leftEntry;
  int counter;  // PersonRecord::ProvInvestorCreditCount index
  bool carriedByCode;  // carried records keyed by a year code, not a year
};

bool InvestorRowOf(int32_t province, InvestorRow* row) {
  const YearParameters& y = YearParams;
  if (province == kManitoba) {
    *row = {province, kVarCedTaxCrCf, kVarCedTaxCr, kVarCedTaxCrCb, y.MbInvestorCap, "SA3", 1, {6846, 6847, 6848},
            kResManitobaTaxAfterForeignTax, kResProvInvestorCreditAmountProv, 0, false};
    return true;
  }
  if (province == kNewBrunswick) {
    *row = {province, kVarSbItcCf, kVarSbItc, kVarSbItcCb, y.NbInvestorCap, "SB7", 2, {6169, 6170, 6171},
            kResNewBrunswickTaxAfterPolitical, kResNewBrunswickInvestorCreditLeft, 1, true};
    return true;
  }
  return false;
}

int64_t SumItems(uint16_t variable) {
  int64_t sum = 0;
  ForEachSectionItem(variable, [&](const FieldValue& f) { sum += f.amount; });
  return sum;
}

// The amount of variable given for year (its companion).
int64_t AmountOfYear(uint16_t variable, int32_t year) {
  int64_t sum = 0;
  ForEachSectionItem(variable, [&](const FieldValue& f) {
    if (f.companionInteger == year) sum += f.amount;
  });
  return sum;
}

// The amount of variable given with companion code.
int64_t AmountOfCode(uint16_t variable, int32_t code) {
  int64_t sum = 0;
  ForEachSectionItem(variable, [&](const FieldValue& f) {
    if (f.companionChoice == code) sum += f.amount;
  });
  return sum;
}

}  // namespace

int64_t CalcProvLsvcCredit(int32_t province, uint32_t flags, int32_t mode) {
  LsvcRow row;
  if (!LsvcRowOf(province, &row)) return 0;

  // The cost of the investments of codes 1 and 2 in the province; a
  // negative total counts as no cost.
  int64_t cost = 0;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != province) return;
    auto add = [&](const FieldValue& f) {
      if (f.companionChoice == kCodeFirst || f.companionChoice == kCodeSecond) cost += f.amount;
    };
    ForEachSectionItem(kVarLabSponsCont, add);
    ForEachSectionItem(kVarEmpVentCap, add);
  });
  cost = FloorAtZero(cost);

  const int64_t c = ApplyRate(cost, row.rate);
  int64_t credit1 = MinAmount(2, c, row.limit1);
  const int64_t credit2 = MinAmount(2, c, row.limit2);
  for (int32_t form : kOverrideForms) GetLineOverride(form, row.line, &credit1);

  if ((flags & kPrint) != 0 && row.costField != 0) PutAmount(row.costField, cost);
  const bool lineWrite = (flags & (kPrint | kOtherOutput)) != 0 || ((flags & kLayout) != 0 && province == kNewBrunswick);
  const bool efileWrite =
      (flags & kEfile) != 0 && province != kOntario && province != kManitoba && province != kSaskatchewan;
  if ((lineWrite || efileWrite) && row.line > kLowestFormLine)
    PutAmountFlags(static_cast<uint16_t>(row.line), credit1, kLineFlags);
  return mode == 1 ? credit1 : credit2;
}

int64_t CalcNsLsvcCredit(uint32_t flags) {
  const YearParameters& y = YearParams;
  const int32_t residence = Residence(Cur());
  int64_t cost = 0;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction == residence) cost += SumItems(kVarLabSponsCont);
  });
  cost = FloorAtZero(cost);
  int64_t credit = MinAmount(2, ApplyRate(cost, y.LsvcRateHigh), y.NsLsvcMax);
  constexpr int32_t kNovaScotiaForm = 59000;
  constexpr int32_t kCreditFormLine = 3;
  GetLineOverride(kNovaScotiaForm, kCreditFormLine, &credit);
  if ((flags & kPrint) != 0) PutAmount(3, cost);
  if ((flags & (kPrint | kOtherOutput | kEfile)) != 0) PutAmountFlags(6238, credit, kLineFlags);
  return credit;
}

void CalcProvInvestorCredit(uint32_t flags, int32_t province) {
  InvestorRow row;
  if (!InvestorRowOf(province, &row)) return;
  PersonRecord& p = Cur();
  int64_t* r = p.results;
  const int32_t year = TaxYear;

  // The first entry of the province with a carried or current credit.
  bool found = false;
  int64_t a = 0, b = 0, cb1 = 0, cb2 = 0;
  int64_t carriedOlder = 0, carriedNewer = 0;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (found || jurisdiction != province) return;
    const int64_t carried = SumItems(row.carried);
    const int64_t current = SumItems(row.current);
    if (carried <= 0 && current <= 0) return;
    found = true;
    a = carried;
    b = current;
    // Carry-backs to the two years before the tax year.
    cb1 = MinAmount(2, AmountOfYear(row.carryBack, year - 1), row.cap);
    cb2 = MinAmount(2, AmountOfYear(row.carryBack, year - 2), row.cap);
    // The credits carried from the two years before, oldest first: by year,
    // or by the history year code (the year less 1983).
    if (row.carriedByCode) {
      carriedOlder = AmountOfCode(row.carried, YearParams.HistoryYearCode - 2);
      carriedNewer = AmountOfCode(row.carried, YearParams.HistoryYearCode - 1);
    } else {
      carriedOlder = AmountOfYear(row.carried, year - 2);
      carriedNewer = AmountOfYear(row.carried, year - 1);
    }
  });
  if (!found) return;

  p.ProvInvestorCreditCount[row.counter] += 1;
  const int64_t total = a + b;
  const int64_t capped = MinAmount(2, total, row.cap);
  const int64_t used = MinAmount(2, capped, r[row.availableEntry]);
  const int64_t left = FloorAtZero(total - used - (cb1 + cb2));

  if (flags == 0) {
    r[kResProvInvestorCreditUsed] = used;
    r[row.leftEntry] = left;
    return;
  }
  if ((flags & (kPrint | kLayout)) != 0) {
    BeginPage(row.page, 0, 0);
    p.ProvInvestorPageCount += 1;
    PutAmount(row.firstField, a);
    PutAmount(row.lines[0], b);
    PutAmount(3, total);
    PutAmount(4, capped);
    PutAmount(5, r[row.availableEntry]);
    PutAmount(6, used);
    PutAmount(7, total);
    PutAmount(8, used);
    PutAmount(9, total - used);
    PutAmount(row.lines[1], cb1);
    PutAmount(row.lines[2], cb2);
    PutAmount2(12, 120, cb1 + cb2);
    PutAmount(13, left);
    PutDateOrToday(100);
    return;
  }
  if ((flags & (kOtherOutput | kEfile)) != 0) {
    PutAmountFlags(row.lines[0], b, kLineFlags);
    PutAmountFlags(row.lines[1], cb1, kLineFlags);
    PutAmountFlags(row.lines[2], cb2, kLineFlags);
    return;
  }
  if ((flags & kHistory) != 0) {
    // What was used this year and carried back comes off the oldest
    // carried credits first; the rest of this year's credit is a new
    // record of the tax year.
    const int32_t slot = Slot();
    int64_t rem = used + cb2 + cb1;
    const int64_t amounts[2] = {carriedOlder, carriedNewer};
    const int32_t tags[2] = {row.carriedByCode ? YearParams.HistoryYearCode - 2 : year - 2,
                             row.carriedByCode ? YearParams.HistoryYearCode - 1 : year - 1};
    for (int i = 0; i < 2; ++i) {
      const int64_t keep = FloorAtZero(amounts[i] - rem);
      if (keep != 0) AddHistAmountInt(slot, row.carried, keep, 0, 0, tags[i]);
      rem = FloorAtZero(rem - amounts[i]);
    }
    if (rem < b)
      AddHistAmountInt(slot, row.carried, b - rem, 0, 0, row.carriedByCode ? YearParams.HistoryYearCode : year);
  }
}
