#include "investments/caphistory.h"

#include <algorithm>
#include <cstdio>

#include "clientdata/fieldreader.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/capgainsded.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/quecapgains.h"

namespace {

constexpr int32_t kSectionCapGainsHistory = 132;
constexpr int32_t kSectionNetCapLoss = 133;
constexpr uint16_t kVarCapHistory = 14139;
constexpr uint16_t kVarAmountCh = 14141;
constexpr uint16_t kVarExemptionCh = 14142;
constexpr uint16_t kVarNetCapLoss = 14143;
constexpr uint16_t kVarAmountLpp = 14145;

constexpr int32_t kKindNetLoss = 4;
constexpr int32_t kKindNet = 12;
constexpr int32_t kKindNetReplace = 13;
constexpr int32_t kKindNet9293 = 15;
constexpr int32_t kNetCapLossListed = 3;

// Year codes: code c is the year 1983 + c; the first code of the tables
// (1985) and the codes of 1987, 1988, 1989 and 2005's place in the table.
constexpr int32_t kYearCodeBase = 1983;
constexpr int32_t kFirstCode = 2;
constexpr int32_t kCode1987 = 4;
constexpr int32_t kCode1988 = 5;
constexpr int32_t kCode1989 = 6;
constexpr int32_t kLastPeriodCode = 22;
// Indexes of the table (i = code - 2).
constexpr int kIndexes = 21;
constexpr int kIndex1988 = 3;
constexpr int kIndex1990 = 5;
constexpr int kIndex1992 = 7;
constexpr int kIndex1993 = 8;

// The periods of the table by their first and last index; the row number
// of a period is its first index.
struct HistPeriod {
  int first, last;
};
constexpr HistPeriod kPeriods[] = {{0, 2},  {3, 4},  {5, 6},   {7, 7},   {8, 8},   {9, 9},
                                   {10, 10}, {11, 14}, {15, 15}, {16, 19}, {20, 20}};

int32_t PersonIndex() { return CurrentPerson == 1 ? 1 : 0; }

int32_t RecordKind(int32_t person, uint16_t var) {
  return GetField(person, var, kFieldRestart | kFieldInSection) != 0 ? CurrentField.integer : -1;
}

// The conversion of a kind-12 amount by the inclusion rate of its year.
double YearRate(int i) {
  if (i < kIndex1988) return YearParams.CapGainsRate50;
  if (i < kIndex1990) return YearParams.CapGainsRate23;
  return YearParams.CapGainsRate34;
}

struct HistColumns {
  int64_t k4[kIndexes], k12[kIndexes], k13[kIndexes], k15[kIndexes];
};

HistColumns ReadColumns(int32_t person, int32_t yearCode) {
  HistColumns c{};
  for (int32_t s = kSectionFirst; GetSection(person, kSectionCapGainsHistory, s); s = kSectionNext) {
    const int32_t kind = RecordKind(person, kVarCapHistory);
    if (kind != kKindNetLoss && kind != kKindNet && kind != kKindNetReplace && kind != kKindNet9293) continue;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarAmountCh, m) != 0;
         m = kFieldNext | kFieldInSection) {
      const int32_t code = CurrentField.companionChoice;
      // Codes before 1985 have no place in the table; the tax year and
      // later are not history.
      if (code < kFirstCode || code >= yearCode) continue;
      const int i = code - kFirstCode;
      if (i >= kIndexes) continue;
      const int64_t v = CurrentField.amount;
      if (kind == kKindNetLoss) c.k4[i] += v;
      if (kind == kKindNet) c.k12[i] += ApplyRate(v, YearRate(i));
      if (kind == kKindNetReplace && i >= kIndex1992) c.k13[i] += v;
      if (kind == kKindNet9293 && (i == kIndex1992 || i == kIndex1993)) c.k15[i] += v;
    }
  }
  return c;
}

// Writes one of the three period rows of the statement: the label before
// the first amount, a "×" mark above each amount.
void PutPeriodRow(const char* label, const int64_t sums[3]) {
  bool first = true;
  for (int k = 0; k < 3; ++k) {
    if (sums[k] == 0) continue;
    if (first) PutText(50, label);
    first = false;
    PutText(static_cast<uint16_t>(51 + k), "\xD7");
    PutAmount(static_cast<uint16_t>(41 + k), sums[k]);
  }
}

}  // namespace

void CalcCapHistAmounts(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int32_t yearCode = YearParams.CapHistYearCode;
  const bool calculate = flags == 0;
  // Without history sections every column is 0, and so is the excess of
  // every period: the calculation, made twice a repeat by the capital
  // gains deduction, stores 0 without filling the columns and walking the
  // periods.  The search for the first section inside the saved reading
  // context leaves only what AbsentUnderSavedContext leaves, which stands
  // for the save, the search and the restore.
  if (calculate && AbsentUnderSavedContext(kSectionCapGainsHistory)) {
    r[kResHistGainsExcess] = 0;
    r[kResCgDedPastB] = 0;
    return;
  }
  SectionCtxGuard keepPosition;
  const int32_t jurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;
  const HistColumns c = ReadColumns(PersonIndex(), yearCode);
  ReturnJurisdiction = jurisdiction;

  if (calculate) r[kResHistGainsExcess] = 0;
  // The walk covers the years before the tax year; a period counts once
  // the walk has reached its last year.
  const int lastIndex = std::min(yearCode - 3, kIndexes - 1);
  for (const HistPeriod& period : kPeriods) {
    if (period.last > lastIndex) break;
    int64_t A = 0, B = 0, C = 0, D = 0;
    for (int i = period.first; i <= period.last; ++i) {
      A += c.k4[i];
      B += c.k12[i];
      C += c.k13[i];
      D += c.k15[i];
    }
    const int64_t excess = FloorAtZero(A - (B + C));
    if (calculate) {
      r[kResHistGainsExcess] += excess;
      continue;
    }
    const int row = period.first;
    const auto field = [row](int base) { return static_cast<uint16_t>(base + row); };
    PutAmount(field(100), A);
    if (period.last < kIndex1992) PutAmount(field(200), B);
    if (period.last >= kIndex1992) {
      PutAmount(field(300), C + D);
      PutAmount(field(500), C);
    }
    if (period.last == kIndex1992 || period.last == kIndex1993) PutAmount(field(400), D);
    PutAmount(field(600), B + C);
    PutAmount(field(700), excess);
  }
  // The federal deduction counts the excess among its past deductions.
  if (calculate) r[kResCgDedPastB] = r[kResHistGainsExcess];
  else PutAmountAlways(799, r[kResHistGainsExcess]);
}

void outCapHist() {
  PersonRecord& p = CurrentRecord();
  const int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const int32_t N = y.CapHistYearCode;
  if (N >= y.CapHistYearCodeLimit) {
    char line[80];
    std::snprintf(line, sizeof line, "outCapHist - year problem [%d] [%d]", N, y.CapHistYearCodeLimit);
    EventLog(line);
    return;
  }
  const bool quebec = ReturnJurisdiction == 1;
  const int32_t person = PersonIndex();
  SectionCtxGuard keepPosition;

  // The exemptions claimed in 1988 and 1989 on the records of kinds 0 to 3.
  int64_t exempt1988 = 0;
  int64_t exempt1989 = 0;
  for (int32_t s = kSectionFirst; GetSection(person, kSectionCapGainsHistory, s); s = kSectionNext) {
    const int32_t kind = std::max(RecordKind(person, kVarCapHistory), 0);
    if (kind > 3) continue;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarExemptionCh, m) != 0;
         m = kFieldNext | kFieldInSection) {
      const int32_t code = CurrentField.companionChoice;
      if (code < 0 || code >= y.CapHistYearCodeLimit || code == N || kind < 1) continue;
      if (code == kCode1988) exempt1988 += CurrentField.amount;
      if (code == kCode1989) exempt1989 += CurrentField.amount;
    }
  }

  // The yearly amounts, of the tax year only: the business investment
  // loss, the capital loss from its reduction and the non-capital losses of
  // other years (T1 line 252).  The Quebec return shows no loss of its own
  // in the first column; the reduction is form 27000 line 28 and the
  // losses of other years TP-1 line 289.
  int64_t current[3];
  if (quebec) {
    current[0] = 0;
    current[1] = p.QueCapGainLines[28];
    current[2] = r[kQueLine289];
  } else {
    current[0] = r[kLine217BusinessInvestmentLoss];
    current[1] = p.FedCapGains.line178;
    current[2] = r[kLine252NonCapLosses];
  }

  // Earlier deductions, and the same at an inclusion rate of one half.
  int64_t D[11] = {};
  if (quebec) {
    D[1] = r[kResQueHistExempt8587];
    D[2] = FloorAtZero(r[kResQueHistExempt8889] - r[kResQueHistExempt8889Col4]);
    D[3] = r[kResQueHistExempt8889Col4];
    D[4] = r[kResQueHistExempt9099];
    D[5] = r[kResQueHistExempt2000];
    D[6] = r[kResQueHistExempt2001] + r[kResQueHistExempt2002] + r[kResQueHistExempt2003] +
           r[kResQueHistExempt2004];
    D[7] = r[kQueLine292];
  } else {
    D[1] = r[kResFedHistExempt8587];
    D[2] = FloorAtZero(r[kResFedHistExempt8889] - r[kResFedHistExempt8889Col4]);
    D[3] = r[kResFedHistExempt8889Col4];
    D[4] = r[kResFedHistExempt9099];
    D[5] = r[kResFedHistExempt2000];
    D[6] = r[kResFedHistExempt2001] + r[kResFedHistExempt2002] + r[kResFedHistExempt2003] +
           r[kResFedHistExempt2004];
    D[7] = r[kLine254CapitalGainsDeduction];
  }
  const double rate2000 = quebec ? QueYear2000InclusionRate(p) : Year2000Rate(p);
  int64_t E[11] = {};
  E[1] = D[1];
  E[2] = ApplyRate(D[2], y.CapHistConvert8889);
  E[3] = ApplyRate(D[3], y.CapHistConvert9099);
  E[4] = ApplyRate(D[4], y.CapHistConvert9099);
  E[5] = ApplyRate(D[5], 1.0 / (2.0 * rate2000));
  E[6] = D[6];
  E[7] = D[7];

  if (quebec) {
    BeginPage("N91", 0, 0);
    p.CapHistQuePageCount += 1;
    PutCodedValue(120, 1, 1);
    PutCodedValue(121, 1, 1);
  } else {
    BeginPage("N81", 0, 0);
    p.CapHistFedPageCount += 1;
    PutCode(120, "14");
    PutCode(121, "14");
  }

  if (exempt1988 != 0 || exempt1989 != 0) {
    BeginGroup(1013);
    const auto row = [](const char* label, int64_t amount) {
      PutText(200, label);
      PutAmountAlways(201, 0);
      PutAmountAlways(202, 0);
      PutAmountAlways(203, 0);
      PutAmountAlways(204, amount);
      PutAmountAlways(205, amount);
    };
    row(" 1988", exempt1988);
    row(" 1989", exempt1989);
    row(" 1988-89", exempt1988 + exempt1989);
    EndGroup(1013);
  }

  bool anyE = false;
  for (int k = 1; k <= 7; ++k) anyE = anyE || E[k] != 0;
  if (anyE) {
    BeginGroup(1014);
    for (int k = 0; k <= 9; ++k) {
      PutAmountAlways(static_cast<uint16_t>(301 + k), D[k + 1]);
      PutAmountAlways(static_cast<uint16_t>(401 + k), E[k + 1]);
    }
    EndGroup(1014);
  }

  // The yearly rows with the period rows after their last year.
  if (current[0] != 0 || current[1] != 0 || current[2] != 0) {
    char label1990[16];
    std::snprintf(label1990, sizeof label1990, "\xD7" "1990-%02d", static_cast<int>(TaxYear % 100));
    int64_t sum8587[3] = {}, sum8889[3] = {}, sum1990[3] = {}, sumAll[3] = {}, running[3] = {};
    BeginGroup(1004);
    for (int32_t code = kFirstCode; code <= N; ++code) {
      int64_t amounts[3] = {};
      if (code == N) std::copy(current, current + 3, amounts);
      if (code == N && (amounts[0] <= 0 || amounts[1] <= 0 || amounts[2] <= 0)) break;
      for (int k = 0; k < 3; ++k) {
        running[k] += amounts[k];
        if (code <= kCode1987) sum8587[k] += amounts[k];
        else if (code <= kCode1989) sum8889[k] += amounts[k];
        else if (code <= kLastPeriodCode) sum1990[k] += amounts[k];
        if (code <= kLastPeriodCode) sumAll[k] += amounts[k];
      }
      bool first = true;
      for (int k = 0; k < 3; ++k) {
        if (amounts[k] == 0) continue;
        if (first) {
          char year[16];
          std::snprintf(year, sizeof year, " %d", static_cast<int>(kYearCodeBase + code));
          PutText(50, year);
        }
        first = false;
        PutAmount(static_cast<uint16_t>(41 + k), amounts[k]);
      }
      if (code == kCode1987) PutPeriodRow("\xD7" "1985-87", sum8587);
      if (code == kCode1989) PutPeriodRow("\xD7" "1988-89", sum8889);
      if (code == kLastPeriodCode) {
        PutPeriodRow(label1990, sum1990);
        PutPeriodRow("\xD7Total", sumAll);
      }
      if (code == N && N != kLastPeriodCode) PutPeriodRow("\xD7Total", running);
    }
    EndGroup(1004);
  }

  // The capital gains deduction of the year as its worksheet left it.
  // Federal: the taxable gains and deductions of the farm and fishing
  // property and of the shares, their total and what the available
  // lifetime deduction keeps after the claim (group 1005); T1 line 254,
  // the lifetime deduction remaining and the annual gains limit (group
  // 1006).  Quebec: the eligible gains X, the gains of other property W1,
  // the annual and cumulative gains limits W4 and W5, the remaining
  // lifetime limit, TP-1 line 292 and the limit left after the year (group
  // 1005); the shares of line 292 by kind of property (group 1007).
  struct Field {
    uint16_t field;
    int entry;
  };
  static constexpr Field kFederal1005[] = {
      {60, kResCgFarmTaxableGains}, {61, kResCgFarmEligible},   {62, kResCgSharesTaxableGains},
      {63, kResCgFarmDeduction},    {66, kResCgSharesDeduction}, {65, kResCgTotalDeduction},
      {64, kResCgUnusedAfterClaim},
  };
  static constexpr Field kQuebec1005[] = {
      {60, kResXEligibleGainsCapGains},  {61, kResW1CapGainsDeduction}, {62, kResW4AnnualGainsLimit},
      {63, kResW5CumulativeGainsLimit},  {66, kResRemainingLifetimeLimit}, {65, kQueLine292},
      {64, kResLifetimeLimitLeftAfterYear},
  };
  const Field* worksheet = quebec ? kQuebec1005 : kFederal1005;
  bool anyWorksheet = false;
  for (int k = 0; k < 7; ++k) anyWorksheet = anyWorksheet || r[worksheet[k].entry] != 0;
  if (anyWorksheet) {
    BeginGroup(1005);
    for (int k = 0; k < 7; ++k) PutAmount(worksheet[k].field, r[worksheet[k].entry]);
    EndGroup(1005);
  }
  if (quebec) {
    BeginGroup(1007);
    PutAmount(75, r[kResEntry734]);
    PutAmount(77, r[kResEntry792]);
    EndGroup(1007);
  } else {
    BeginGroup(1006);
    PutAmountAlways(67, r[kLine254CapitalGainsDeduction]);
    PutAmount(655, r[kResCgLifetimeRemaining]);
    PutAmount(66, r[kResCgAnnualGainsLimit]);
    EndGroup(1006);
  }

  // Listed personal property: the losses of the last seven years, oldest
  // first, against what this year's gains let be used.
  const int side = quebec ? kCapGainsQuebec : kCapGainsFederal;
  const int64_t startAvailable = quebec ? p.QueCapGainLines[19] : p.FedCapGains.LppLossApplied;
  int64_t available = startAvailable;
  int64_t lossTotal = 0;
  int64_t carried = 0;
  bool opened = false;
  for (int32_t s = kSectionFirst; GetSection(person, kSectionNetCapLoss, s); s = kSectionNext) {
    if (RecordKind(person, kVarNetCapLoss) != kNetCapLossListed) continue;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarAmountLpp, m) != 0;
         m = kFieldNext | kFieldInSection) {
      // Only the seven years before the tax year have a row; any other
      // year would write over the totals.
      const int32_t row = CurrentField.companionInteger - TaxYear + 7;
      if (row < 0 || row > 6) continue;
      const int64_t loss = CurrentField.amount;
      if (!opened) BeginGroup(1008);
      opened = true;
      PutAmount(static_cast<uint16_t>(1000 + row), loss);
      lossTotal += loss;
      if (loss < available) {
        PutAmount(static_cast<uint16_t>(1100 + row), loss);
        available -= loss;
      } else {
        PutAmount(static_cast<uint16_t>(1100 + row), available);
        if (row != 0) {
          PutAmount(static_cast<uint16_t>(1200 + row), loss - available);
          carried += loss - available;
        }
        available = 0;
      }
    }
  }
  if (opened) {
    const int64_t thisYear = FloorAtZero(-p.CapGainBySlot[side][ScheduleRowSlot(kScheduleRowLpp)]);
    PutAmount(1207, thisYear);
    PutAmount(1008, lossTotal);
    PutAmount(1108, startAvailable);
    PutAmount(1208, carried + thisYear);
    EndGroup(1008);
  }
}
