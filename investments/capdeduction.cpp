#include "investments/capdeduction.h"

#include <algorithm>
#include <cmath>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionCapGainsHistory = 132;
constexpr int32_t kSectionBusinessStatement = 35;

// Section 132: the kind of the record and its amounts by year code.
constexpr uint16_t kVarCapHistory = 14139;
constexpr uint16_t kVarCapGainCh = 14140;
constexpr uint16_t kVarAmountCh = 14141;
constexpr uint16_t kVarExemptionCh = 14142;
constexpr uint16_t kVarCapGainHis = 14475;
constexpr uint16_t kVarExemptionHis = 14476;
constexpr uint16_t kVarYear2000Rate = 14291;

// Section 35: the statement type, the business id, the industry code and
// the income and expense entries.
constexpr uint16_t kVarBusiness = 12002;
constexpr uint16_t kVarBusinessId = 13635;
constexpr uint16_t kVarNaics = 14356;
constexpr uint16_t kVarIncomeBus = 12004;
constexpr uint16_t kVarExpenses = 12727;
constexpr int32_t kStatementBusiness = 1;
constexpr int32_t kNaicsResidentialRental = 531111;

// The history kinds.
enum HistKind : int32_t {
  kKindGain = 1,
  kKindGainFrom1987 = 2,
  kKindNet = 3,
  kKindNetLoss = 4,
  kKindBusinessLoss = 5,
  kKindBusinessLossReduction = 6,
  kKindEligible8895 = 7,
  kKindEligible8595 = 8,
  kKindNet8591 = 12,
  kKindNetReplace = 13,
  kKindNet9293 = 15,
  kKindQuebecOnly = 18,
  kKindCapped = 19,
  kKindRate2000 = 20,
  kKindQuebecHis = 21,
};

// Grid rows: the years 1985 to 2004, three period subtotals, the total.
constexpr int kYearRows = 20;
constexpr int kRowPeriod1 = 20;
constexpr int kRowPeriod2 = 21;
constexpr int kRowPeriod3 = 22;
constexpr int kRowTotal = 23;
constexpr int kRows = 24;
constexpr int kGainColumns = 9;
constexpr int kExemptionColumns = 7;
// Year rows by index of the year (1985 + index).
constexpr int kRow1987 = 2;
constexpr int kRow1988 = 3;
constexpr int kRow1989 = 4;
constexpr int kRow1990 = 5;
constexpr int kRow1991 = 6;
constexpr int kRow1992 = 7;
constexpr int kRow1993 = 8;
constexpr int kRow1994 = 9;
constexpr int kRow1995 = 10;
constexpr int kRow1996 = 11;
constexpr int kRow1999 = 14;
constexpr int kRow2000 = 15;
constexpr int kRow2001 = 16;
constexpr int kRow2002 = 17;
constexpr int kRow2004 = 19;
constexpr int kFirstYear = 1985;

constexpr int kPassFederal = 0;
constexpr int kPassQuebec = 1;

// The work areas of one pass.
struct HistGrids {
  int64_t gain[kRows][kGainColumns];
  int64_t exemption[kRows][kExemptionColumns];
  int64_t net[kRows];
  int64_t kind4[kRows];
  int64_t kind5[kRows];
  int64_t kind6[kRows];
  int64_t kind56[kRows];
  // The person's totals of kinds 5, 6 and 19 as this pass adds them.
  int64_t kind5Total;
  int64_t kind6Total;
  int64_t kind19Total;
  bool present;
  // The inclusion rate of the year 2000 given by a kind-20 record.
  bool rate2000Given;
  double rate2000;
};

// The period row of a year row, by the two layouts of the grids; -1 when
// the year belongs to no period.  The "wide" layout groups 1985-91, 1992-93
// and 1996-2000; the "narrow" one 1985-87, 1988-89 and 1990-2000.
int WidePeriodRow(int y) {
  if (y <= kRow1991) return kRowPeriod1;
  if (y <= kRow1993) return kRowPeriod2;
  if (y >= kRow1996 && y <= kRow2000) return kRowPeriod3;
  return -1;
}
int NarrowPeriodRow(int y) {
  if (y <= kRow1987) return kRowPeriod1;
  if (y <= kRow1989) return kRowPeriod2;
  if (y <= kRow2000) return kRowPeriod3;
  return -1;
}
// The exemption grid's periods: 1985-87, 1988-89 and 1990-99.
int ExemptionPeriodRow(int y) {
  if (y <= kRow1987) return kRowPeriod1;
  if (y <= kRow1989) return kRowPeriod2;
  if (y <= kRow1999) return kRowPeriod3;
  return -1;
}

// A rate given for the year 2000: a value written as a fraction of a
// percent (above 0, below 0.01) is taken as the fraction itself; a value
// that is not a rate at all (not finite, 0 or less, above 1) counts as the
// year's inclusion rate, so that nothing divides by it.
double CleanYear2000Rate(double rate) {
  if (rate > 0.0 && rate < 0.01) rate *= 100.0;
  if (!std::isfinite(rate) || rate <= 0.0 || rate > 1.0) return YearParams.CapGainsInclusionRate;
  return rate;
}

double PassValue(const FieldValue& f, int pass) {
  return pass == kPassFederal ? f.number : f.secondNumber;
}
int64_t PassAmount(const FieldValue& f, int pass) { return pass == kPassFederal ? f.amount : f.secondAmount; }

// Adds one gain-side amount of a record of kind to the work areas.
void AddGainAmount(HistGrids& g, int32_t kind, int y, int64_t v, int pass) {
  switch (kind) {
    case kKindGain:
      g.gain[y][0] += v;
      break;
    case kKindGainFrom1987:
      if (y >= kRow1987) g.gain[y][1] += v;
      break;
    case kKindNet:
      g.gain[y][2] += v;
      if (y >= kRow1995) g.net[y] += v;
      break;
    case kKindNetLoss:
      g.kind4[y] += v;
      if (y <= kRow1987) g.kind4[kRowPeriod1] += v;
      if (y == kRow1988 || y == kRow1989) g.kind4[kRowPeriod2] += v;
      g.kind4[kRowTotal] += v;
      break;
    case kKindBusinessLoss:
      g.kind5[y] += v;
      g.kind56[y] += v;
      g.kind5Total += v;
      break;
    case kKindBusinessLossReduction:
      g.kind6[y] += v;
      g.kind56[y] += v;
      g.kind6Total += v;
      break;
    case kKindEligible8895:
      if (y >= kRow1988 && y <= kRow1995) g.gain[y][4] += v;
      break;
    case kKindEligible8595:
      if (y <= kRow1995) g.gain[y][4] += v;
      break;
    case kKindNet8591:
      if (y <= kRow1991) {
        g.gain[y][2] += v;
        g.net[y] += v;
      }
      break;
    case kKindNet9293:
      if (y == kRow1992 || y == kRow1993) g.net[y] += v;
      break;
    case kKindQuebecOnly:
      if (pass == kPassQuebec && y >= kRow1996) g.gain[y][3] += v;
      break;
    case kKindCapped: {
      const int64_t cap =
          pass == kPassFederal ? YearParams.CapHistKind19CapFederal : YearParams.CapHistKind19CapQuebec;
      g.kind19Total = std::min(g.kind19Total + v, cap);
      break;
    }
    default:
      break;
  }
}

void AddExemptionAmount(HistGrids& g, int32_t kind, int y, int64_t v, int pass) {
  switch (kind) {
    case kKindGain:
      g.exemption[y][0] += v;
      break;
    case kKindGainFrom1987:
      g.exemption[y][1] += v;
      break;
    case kKindNet:
      g.exemption[y][2] += v;
      break;
    case kKindEligible8895:
      if (y >= kRow1988 && y <= kRow1995) g.exemption[y][4] += v;
      break;
    case kKindEligible8595:
      g.exemption[y][4] += v;
      break;
    case kKindQuebecOnly:
      if (pass == kPassQuebec && y >= kRow1996) g.exemption[y][3] += v;
      break;
    default:
      break;
  }
}

// The kind of the loaded section-132 record (0 when none is given).
int32_t RecordKind(int32_t person) {
  return GetField(person, kVarCapHistory, kFieldRestart | kFieldInSection) != 0 ? CurrentField.integer : 0;
}

// Calls add(year index, value) for each entry of var in the loaded record.
template <typename Add>
void ForEachEntry(int32_t person, uint16_t var, int pass, Add add) {
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, var, m) != 0; m = kFieldNext | kFieldInSection) {
    add(HistYearIndex(CurrentField.companionChoice), PassAmount(CurrentField, pass));
  }
}

// Reads the section-132 records of the person into g for one pass.
void ReadHistory(int32_t person, int pass, bool quebecFiler, HistGrids& g) {
  for (int32_t s = kSectionFirst; GetSection(person, kSectionCapGainsHistory, s); s = kSectionNext) {
    const int32_t kind = RecordKind(person);
    if (kind == kKindRate2000) {
      if (GetField(person, kVarYear2000Rate, kFieldRestart | kFieldInSection) != 0 &&
          (pass == kPassFederal || quebecFiler)) {
        g.rate2000Given = true;
        g.rate2000 = CleanYear2000Rate(PassValue(CurrentField, pass));
      }
    }
    // A kind-20 record adds nothing, but its amounts still mark the history
    // as present.
    for (uint16_t var : {kVarAmountCh, kVarCapGainCh}) {
      ForEachEntry(person, var, pass, [&](int y, int64_t v) {
        g.present = true;
        if (kind != kKindRate2000) AddGainAmount(g, kind, y, v, pass);
      });
    }
    ForEachEntry(person, kVarExemptionCh, pass, [&](int y, int64_t v) {
      g.present = true;
      AddExemptionAmount(g, kind, y, v, pass);
    });
    if (kind == kKindQuebecHis && pass == kPassQuebec) {
      ForEachEntry(person, kVarCapGainHis, pass, [&](int y, int64_t v) {
        if (y >= kRow2002) g.gain[y][8] += v;
      });
      for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarExemptionHis, m) != 0;
           m = kFieldNext | kFieldInSection) {
        const int y = HistYearIndex(CurrentField.companionChoice);
        if (y >= kRow2002) g.exemption[y][6] = FloorAtZero(CurrentField.amount);
      }
    }
  }
  // A kind-13 amount is the year's net gain as entered: it replaces what
  // the other kinds gave that year.
  for (int32_t s = kSectionFirst; GetSection(person, kSectionCapGainsHistory, s); s = kSectionNext) {
    if (RecordKind(person) != kKindNetReplace) continue;
    ForEachEntry(person, kVarAmountCh, pass, [&](int y, int64_t v) { g.net[y] = v; });
  }
}

void BuildGainGrid(HistGrids& g, int pass) {
  auto& gain = g.gain;
  // Column 6: the net gains of the year, floored in the year rows, added
  // unfloored into their period.
  for (int y = 0; y < kYearRows; ++y) {
    if (g.net[y] == 0) continue;
    gain[y][6] = FloorAtZero(g.net[y]);
    const int period = pass == kPassFederal ? WidePeriodRow(y) : NarrowPeriodRow(y);
    if (period >= 0) gain[period][6] += g.net[y];
  }
  int64_t total6 = gain[kRowPeriod1][6] + gain[kRowPeriod2][6] + gain[kRowPeriod3][6];
  for (int y = kRow2001; y <= kRow2004; ++y) total6 += gain[y][6];
  if (pass == kPassFederal) total6 += gain[kRow1994][6] + gain[kRow1995][6];
  gain[kRowTotal][6] = total6;

  // Column 5: the year's gains; columns 0 to 5 into the periods and the
  // total.
  for (int y = 0; y < kYearRows; ++y) {
    gain[y][5] = gain[y][0] + gain[y][1] + gain[y][2] + gain[y][3] + gain[y][4];
    for (int c = 0; c <= 5; ++c) {
      const bool narrow = pass == kPassQuebec || c == 3;
      const int period = narrow ? NarrowPeriodRow(y) : WidePeriodRow(y);
      if (period >= 0) gain[period][c] += gain[y][c];
      gain[kRowTotal][c] += gain[y][c];
    }
  }
  if (pass == kPassQuebec) {
    int64_t sum8 = 0;
    for (int y = kRow2002; y <= kRow2004; ++y) {
      gain[y][5] += gain[y][8];
      gain[kRowTotal][5] += gain[y][8];
      sum8 += gain[y][8];
    }
    gain[kRowTotal][8] = sum8;
  }
  // Column 7: the gains above the net gains.
  for (auto& row : gain) row[7] = FloorAtZero(row[5] - row[6]);
}

void BuildExemptionGrid(HistGrids& g, int pass) {
  auto& ex = g.exemption;
  for (int y = 0; y < kYearRows; ++y) {
    // No year's deduction is below 0: a negative entry takes the year's
    // exemptions down to 0 at most, so that it can never raise the
    // lifetime limit left or the cumulative gains limit.
    ex[y][5] = FloorAtZero(ex[y][0] + ex[y][1] + ex[y][2] + ex[y][3] + ex[y][4]);
    for (int c = 0; c <= 5; ++c) {
      if (pass == kPassFederal && c == 3) continue;
      const int period = ExemptionPeriodRow(y);
      if (period >= 0) ex[period][c] += ex[y][c];
      ex[kRowTotal][c] += ex[y][c];
    }
  }
  if (pass == kPassQuebec) {
    int64_t sum6 = 0;
    for (int y = kRow2002; y <= kRow2004; ++y) {
      ex[y][5] += ex[y][6];
      ex[kRowTotal][5] += ex[y][6];
      sum6 += ex[y][6];
    }
    ex[kRowTotal][6] = sum6;
  }
}

// Quebec: the net losses of kind 4 above the net gains, by year for
// 1990-2000, by period for 1985-87 and 1988-89 and over 2001-04 together.
void BuildQuebecKind4Excess(HistGrids& g) {
  int64_t excess = 0;
  for (int y = kRow1990; y <= kRow2000; ++y) excess += FloorAtZero(g.kind4[y] - g.gain[y][6]);
  excess += FloorAtZero(g.kind4[kRowPeriod1] - g.gain[kRowPeriod1][6]);
  excess += FloorAtZero(g.kind4[kRowPeriod2] - g.gain[kRowPeriod2][6]);
  int64_t k4 = 0;
  int64_t net = 0;
  for (int y = kRow2001; y <= kRow2004; ++y) {
    k4 += g.kind4[y];
    net += g.gain[y][6];
  }
  excess += FloorAtZero(k4 - net);
  g.kind4[kRowTotal] = excess;
}

void BuildPass(int32_t person, int pass, bool quebecFiler, HistGrids& g) {
  g = HistGrids{};
  ReadHistory(person, pass, quebecFiler, g);
  BuildGainGrid(g, pass);
  BuildExemptionGrid(g, pass);
  if (pass == kPassQuebec) BuildQuebecKind4Excess(g);
}

// Pages "N87" / "N86": both grids.
void WriteGridPage(const HistGrids& g, int pass) {
  BeginPage(pass == kPassFederal ? "N87" : "N86", 0, 0);
  for (int row = 0; row < kRows; ++row) {
    const int32_t line = HistGainLine(row, pass);
    for (int c = 0; c <= 7; ++c) {
      if (pass == kPassFederal && c == 3) continue;
      PutAmount(static_cast<uint16_t>(line + 100 * (c + 1)), g.gain[row][c]);
    }
  }
  if (pass == kPassQuebec) {
    PutAmount(922, g.gain[kRow2002][8]);
    PutAmount(923, g.gain[kRow2002 + 1][8]);
    PutAmount(920, g.gain[kRowTotal][8]);
  }
  for (int row = 0; row < kRows; ++row) {
    const int32_t line = HistExemptionLine(row);
    for (int c = 0; c <= 5; ++c) {
      if (pass == kPassFederal && c == 3) continue;
      PutAmount(static_cast<uint16_t>(line + 1100 + 100 * c), g.exemption[row][c]);
    }
  }
  if (pass == kPassQuebec) {
    PutAmount(1922, g.exemption[kRow2002][6]);
    PutAmount(1923, g.exemption[kRow2002 + 1][6]);
    PutAmount(1920, g.exemption[kRowTotal][6]);
  }
}

// Pages "N75" / "N78": the business investment losses of kinds 5 and 6 by
// year, from the first year that has one.
void WriteYearlyList(const HistGrids& g, int pass) {
  int first = 0;
  while (first < kYearRows && g.kind5[first] == 0 && g.kind6[first] == 0 && g.kind56[first] == 0) ++first;
  if (first == kYearRows) return;
  BeginPage(pass == kPassFederal ? "N75" : "N78", 0, 0);
  BeginGroup(1000);
  for (int y = first; y < kYearRows; ++y) {
    if (g.kind5[y] == 0 && g.kind6[y] == 0 && g.kind56[y] == 0) continue;
    PutSmallNumberAlways(1, kFirstYear + y);
    PutAmount(100, g.kind5[y]);
    PutAmount(200, g.kind6[y]);
    PutAmount(300, g.kind5[y] + g.kind6[y]);
  }
  EndGroup(1000);
}

// The Quebec summary of the deduction page, by six periods: 1985-87,
// 1988-89, 1990-91, 1992-99, 2000 and 2001-04.
void WriteQuebecSummary(const HistGrids& g) {
  struct Period {
    int periodRow;  // a subtotal row, or -1 to add the year rows
    int first, last;
  };
  static constexpr Period kPeriods[6] = {
      {kRowPeriod1, 0, -1}, {kRowPeriod2, 0, -1}, {-1, kRow1990, kRow1991},
      {-1, kRow1992, kRow1999}, {-1, kRow2000, kRow2000}, {-1, kRow2001, kRow2004},
  };
  const auto gainSum = [&g](const Period& p, int c) {
    if (p.periodRow >= 0) return g.gain[p.periodRow][c];
    int64_t s = 0;
    for (int y = p.first; y <= p.last; ++y) s += g.gain[y][c];
    return s;
  };
  const auto kind4Sum = [&g](const Period& p) {
    if (p.periodRow >= 0) return g.kind4[p.periodRow];
    int64_t s = 0;
    for (int y = p.first; y <= p.last; ++y) s += g.kind4[y];
    return s;
  };
  const auto exemptionSum = [&g](const Period& p) {
    if (p.periodRow >= 0) return g.exemption[p.periodRow][5];
    int64_t s = 0;
    for (int y = p.first; y <= p.last; ++y) s += g.exemption[y][5];
    return s;
  };
  int64_t sum200 = 0;
  int64_t sum300 = 0;
  int64_t sum400 = 0;
  for (int i = 0; i < 6; ++i) {
    const Period& p = kPeriods[i];
    const uint16_t k = static_cast<uint16_t>(i + 1);
    PutAmount(static_cast<uint16_t>(50 + k), gainSum(p, 5));
    sum200 += PutAmount(static_cast<uint16_t>(70 + k), gainSum(p, 7));
    PutAmount(static_cast<uint16_t>(90 + k), gainSum(p, 6));
    PutAmount(static_cast<uint16_t>(80 + k), kind4Sum(p));
    // 1990-91 and 1992-99 year by year; the others on the period's sums.
    int64_t excess = 0;
    if (i == 2 || i == 3) {
      for (int y = p.first; y <= p.last; ++y) excess += FloorAtZero(g.kind4[y] - g.gain[y][6]);
    } else {
      excess = FloorAtZero(kind4Sum(p) - gainSum(p, 6));
    }
    sum400 += PutAmount(static_cast<uint16_t>(10 + k), excess);
    sum300 += PutAmount(static_cast<uint16_t>(30 + k), exemptionSum(p));
  }
  PutAmount(200, sum200);
  PutAmount(300, sum300);
  PutAmount(400, sum400);
}

// The federal results.  The gains above the net gains of each period are
// the annual gains limits of the earlier years that the cumulative gains
// limit adds up (T1 line 254's worksheet, lines A to J in the order of the
// periods: 1985-91, 1992-93, 1994, 1995, 1996-99, 2000, 2001, 2002, 2003,
// 2004); the total of the exemptions claimed is the deduction of earlier
// years that it takes off (D), and the kind-19 losses (deducted from other
// income before 1986, at most 2,000.00) another reduction (C).
void StoreFederalResults(const HistGrids& g, int64_t* r) {
  const auto& gain = g.gain;
  const auto& ex = g.exemption;
  r[kResFedHistNet8591] = gain[kRowPeriod1][7];
  r[kResFedHistNet9293] = gain[kRowPeriod2][7];
  r[kResFedHistNet1994] = gain[kRow1994][7];
  r[kResFedHistNet1995] = gain[kRow1995][7];
  r[kResFedHistNet9699] = gain[kRowPeriod3][7] - gain[kRow2000][7];
  static constexpr int kNet2000[] = {kResFedHistNet2000, kResFedHistNet2001, kResFedHistNet2002,
                                     kResFedHistNet2003, kResFedHistNet2004};
  static constexpr int kExempt2000[] = {kResFedHistExempt2000, kResFedHistExempt2001, kResFedHistExempt2002,
                                        kResFedHistExempt2003, kResFedHistExempt2004};
  for (int i = 0; i < 5; ++i) {
    r[kNet2000[i]] = gain[kRow2000 + i][7];
    r[kExempt2000[i]] = ex[kRow2000 + i][5];
  }
  r[kResFedHistExempt8587] = ex[kRowPeriod1][5];
  r[kResFedHistExempt8889] = ex[kRowPeriod2][5];
  r[kResFedHistExempt8889Col4] = ex[kRowPeriod2][4];
  r[kResFedHistExempt9099] = ex[kRowPeriod3][5];
  r[kResFedHistExemptTotal] = ex[kRowTotal][5];

  // The exemptions claimed in earlier periods as the federal deduction
  // reads them for the lifetime limit it has left: 1988-89 and its column
  // 4, 2000, 1985-87, 1990-99, and 2001 to 2004.
  r[kResCgPriorA] = r[kResFedHistExempt8889];
  r[kResCgPriorB] = r[kResFedHistExempt8889Col4];
  r[kResCgPriorC] = r[kResFedHistExempt2000];
  r[kResCgPriorD] = r[kResFedHistExempt8587];
  r[kResCgPriorE] = r[kResFedHistExempt9099];
  r[kResCgPriorG1] = r[kResFedHistExempt2001];
  r[kResCgPriorG2] = r[kResFedHistExempt2002];
  r[kResCgPriorG3] = r[kResFedHistExempt2003];
  r[kResCgPriorG4] = r[kResFedHistExempt2004];
}

// The Quebec results.  The Quebec deduction (TP-1 line 292) reads the
// gains above the net gains of all the years as the annual gains limits of
// earlier years, and takes off its cumulative gains limit the exemptions
// claimed (their total), the net capital losses deducted beyond the year's
// net gains (kind 4) and the kind-19 losses (at most 1,000.00).
void StoreQuebecResults(const HistGrids& g, const PersonRecord& p, int64_t* r) {
  const YearParameters& y = YearParams;
  const auto& gain = g.gain;
  const auto& ex = g.exemption;
  const double rate = p.capitalGainsInclusion[kPersonInclusionRateQuebec];
  r[kResQueHistKind4Excess] = g.kind4[kRowTotal];
  int64_t net = gain[kRowPeriod1][7] + gain[kRowPeriod2][7];
  for (int row = kRow1990; row <= kRow2004; ++row) net += gain[row][7];
  r[kResQueHistNetTotal] = net;
  r[kResQueHistExemptTotal] = ex[kRowTotal][5];
  static constexpr int kExempt2001[] = {kResQueHistExempt2001, kResQueHistExempt2002, kResQueHistExempt2003,
                                        kResQueHistExempt2004};
  for (int i = 0; i < 4; ++i) r[kExempt2001[i]] = ex[kRow2001 + i][5];

  const int64_t e8587 = ex[kRowPeriod1][5];
  r[kResQueHistExempt8587] = e8587;
  r[kResQueHistExempt8587Adj] = ApplyRate(e8587, rate / y.CapGainsRate50);

  const int64_t e8889 = ex[kRowPeriod2][5];
  const int64_t e8889Col4 = ex[kRowPeriod2][4];
  const int64_t adj8889 = ApplyRate(FloorAtZero(e8889 - e8889Col4), rate / y.CapGainsRate23);
  r[kResQueHistExempt8889] = e8889;
  r[kResQueHistExempt8889Col4] = e8889Col4;
  r[kResQueHistExempt8889Adj] = adj8889;
  r[kResQueHistExempt8889Rest] = FloorAtZero(e8889 - adj8889);

  const int64_t e9099 = ex[kRowPeriod3][5];
  r[kResQueHistExempt9099] = e9099;
  r[kResQueHistExempt9099Col3] = ex[kRowPeriod3][3];
  r[kResQueHistExempt9099Adj] = ApplyRate(e9099, rate / y.CapGainsRate34);
  r[kResQueHistExempt9099Rest] = FloorAtZero(e9099 - ex[kRowPeriod3][3]);

  const int64_t e2000 = ex[kRow2000][5];
  const double rate2000 = CleanYear2000Rate(p.capitalGainsInclusion[kYear2000RateQuebec]);
  r[kResQueHistExempt2000] = e2000;
  r[kResQueHistExempt2000Adj] = ApplyRate(e2000, rate / rate2000);
  r[kResQueHistExempt2000Rest] = FloorAtZero(e2000 - ex[kRow2000][3]);

  // The same exemptions as the Quebec deduction reads them (it converts
  // them to the present inclusion rate itself).
  r[kResCapGainsDeductionEarlierPeriod848] = e8587;
  r[kResCapGainsDeductionEarlierPeriod1674] = e8889;
  r[kResCapGainsDeductionEarlierPeriod398] = e8889Col4;
  r[kResCapGainsDeductionEarlierPeriod1384] = e9099;
  r[kResCapGainsDeductionEarlierPeriod606] = e2000;
  r[kResCapGainsDeductionEarlierPeriod1386] = r[kResQueHistExempt2001];
  r[kResCapGainsDeductionEarlierPeriod1113] = r[kResQueHistExempt2002];
  r[kResCapGainsDeductionEarlierPeriod740] = r[kResQueHistExempt2003];
  r[kResCapGainsDeductionEarlierPeriod] = r[kResQueHistExempt2004];
}

void StoreGainAboveKind4(const HistGrids& g, int64_t* r) {
  static constexpr int kEntries[] = {kResHistGainAboveKind42001, kResHistGainAboveKind42002,
                                     kResHistGainAboveKind42003, kResHistGainAboveKind42004};
  for (int i = 0; i < 4; ++i) r[kEntries[i]] = FloorAtZero(g.gain[kRow2001 + i][5] - g.kind4[kRow2001 + i]);
}

// Keeps the pass's person values: the kind totals and the year-2000 rate.
// The kind-6 total is the business investment loss reductions of earlier
// years that this year's reduction (T1 line 217, page A74) takes off.
void StorePersonValues(const HistGrids& g, int pass, PersonRecord& p, int64_t* r) {
  r[pass == kPassFederal ? kResHistKind5TotalFed : kResHistKind5TotalQue] = g.kind5Total;
  r[pass == kPassFederal ? kResHistKind6TotalFed : kResHistKind6TotalQue] = g.kind6Total;
  r[pass == kPassFederal ? kResHistKind19TotalFed : kResHistKind19TotalQue] = g.kind19Total;
  if (g.rate2000Given) p.capitalGainsInclusion[pass == kPassFederal ? kYear2000RateFederal : kYear2000RateQuebec] =
      g.rate2000;
}

}  // namespace

int32_t HistYearIndex(int32_t code) {
  if (code == 1 || code == 2) return 0;
  if (code >= 3 && code <= 20) return code - 2;
  return kRow2004;
}

int32_t HistGainLine(int32_t row, int32_t pass) {
  // Lines by row: the years, then rows 20 to 23.
  static constexpr int32_t kFederal[kRows] = {1,  2,  3,  4,  5,  6,  7,  9,  10, 12, 13, 14,
                                              15, 16, 17, 18, 21, 22, 23, 24, 8,  11, 19, 20};
  static constexpr int32_t kQuebec[kRows] = {1,  2,  3,  5,  6,  8,  9,  10, 11, 12, 13, 14,
                                             15, 16, 17, 18, 21, 22, 23, 24, 4,  7,  19, 20};
  if (row < 0 || row >= kRows) return 0;
  return pass == kPassFederal ? kFederal[row] : kQuebec[row];
}

int32_t HistExemptionLine(int32_t row) {
  static constexpr int32_t kLines[kRows] = {1,  2,  3,  5,  6,  8,  9,  10, 11, 12, 13, 14,
                                            15, 16, 17, 19, 21, 22, 23, 24, 4,  7,  18, 20};
  if (row < 0 || row >= kRows) return 0;
  return kLines[row];
}

void CalcCapGainsDeduction(int32_t flags) {
  if (flags != kCapDedStore && flags != kCapDedQueSummary) return;
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  const bool quebecFiler = p.QuebecReturn != 0;
  // The history is read with both values of each entry at hand, whatever
  // return is being written; the caller's reading position is kept.
  SectionCtxGuard keepPosition;
  const int32_t jurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;

  HistGrids g;
  if (flags == kCapDedQueSummary) {
    if (quebecFiler) {
      BuildPass(person, kPassQuebec, quebecFiler, g);
      WriteQuebecSummary(g);
    }
    ReturnJurisdiction = jurisdiction;
    return;
  }

  r[kResHistKind5TotalFed] = r[kResHistKind5TotalQue] = 0;
  r[kResHistKind6TotalFed] = r[kResHistKind6TotalQue] = 0;
  r[kResHistKind19TotalFed] = r[kResHistKind19TotalQue] = 0;
  r[kResFedHistNet2002] = 0;
  for (int pass = kPassFederal; pass <= kPassQuebec; ++pass) {
    if (pass == kPassQuebec && !quebecFiler) break;
    BuildPass(person, pass, quebecFiler, g);
    StorePersonValues(g, pass, p, r);
    if (g.present) {
      WriteGridPage(g, pass);
      WriteYearlyList(g, pass);
    }
    StoreGainAboveKind4(g, r);
    if (pass == kPassFederal) StoreFederalResults(g, r);
    else StoreQuebecResults(g, p, r);
  }
  ReturnJurisdiction = jurisdiction;
}

int64_t GetRentalNetIncome() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  SectionCtxGuard keepPosition;
  int64_t net = 0;
  for (int32_t s = kSectionFirst; GetSection(person, kSectionBusinessStatement, s); s = kSectionNext) {
    if (GetField(person, kVarBusiness, kFieldRestart | kFieldInSection) == 0 ||
        CurrentField.integer != kStatementBusiness)
      continue;
    if (GetField(person, kVarBusinessId, kFieldRestart | kFieldInSection) == 0 || CurrentField.valueTextLength == 0)
      continue;
    if (GetField(person, kVarNaics, kFieldRestart | kFieldInSection) == 0 ||
        CurrentField.integer != kNaicsResidentialRental)
      continue;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarIncomeBus, m) != 0;
         m = kFieldNext | kFieldInSection)
      net += CurrentField.secondAmount;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarExpenses, m) != 0;
         m = kFieldNext | kFieldInSection)
      net -= CurrentField.secondAmount;
  }
  return net;
}
