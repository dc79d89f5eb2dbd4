#include "specialforms/ontmintax.h"

#include "calc/brackettax.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provcreditlines.h"
#include "provincial/provcredits.h"
#include "provincial/provtax.h"

namespace {

constexpr uint32_t kOntarioCode = 6;
constexpr int32_t kWorksheetForm = 19000;
constexpr int32_t kOntarioForm = 57000;

// The carry-forward records (section 187) and the minimum tax history
// (section 170): their kinds and amounts.
constexpr int32_t kCarryForwardSection = 187;
constexpr int32_t kHistorySection = 170;
constexpr int32_t kKindOntarioCarryForward = 6;
constexpr int32_t kKindYearlyCarryForward = 15;
constexpr int32_t kKindHistory4 = 4;
constexpr int32_t kKindHistory5 = 5;
constexpr int32_t kKindUserAmounts = 6;
constexpr uint16_t kAmountCf = 14591;   // Amount-CF.amt, by year
constexpr uint16_t kAmountHist = 14453;  // Amount.amt, by year
constexpr uint16_t kAmountOv = 14540;    // Amount-OV.amt, by code 1 to 3

// The years of the records are counted back from this one, whatever the
// tax year of the run.
constexpr int32_t kLatestRecordYear = 2004;
constexpr int kYearlyAmounts = 7;
constexpr int kHistoryYears = 5;

struct Inputs {
  int64_t A[kYearlyAmounts];
  int64_t H4[kHistoryYears];
  int64_t H5[kHistoryYears];
  bool zGiven[3];
  int64_t Z[3];
  int64_t ontarioAvailable;
};

// The amounts of variable code in the current section instance, by the year
// back from kLatestRecordYear (years beyond count ignored).
void ReadByYear(uint16_t code, int64_t* out, int count) {
  int32_t mode = kFieldRestart | kFieldInSection;
  while (GetField(CurrentPerson, code, mode)) {
    mode = kFieldNext | kFieldInSection;
    const int32_t back = kLatestRecordYear - CurrentField.companionInteger;
    if (back >= 0 && back < count) out[back] += CurrentField.amount;
  }
}

Inputs ReadInputs() {
  Inputs in{};
  for (int32_t mode = kSectionFirst; GetSection(CurrentPerson, kCarryForwardSection, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[0];
    if (kind == kKindYearlyCarryForward) ReadByYear(kAmountCf, in.A, kYearlyAmounts);
  }
  // The Ontario carry-forward available: the five yearly Ontario amounts
  // that the carry-forward loader kept, whatever records they came in.
  in.ontarioAvailable = CurResults[kResOntarioMinTaxCarryOverTotal];
  for (int32_t mode = kSectionFirst; GetSection(CurrentPerson, kHistorySection, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[0];
    if (kind == kKindHistory4) ReadByYear(kAmountHist, in.H4, kHistoryYears);
    if (kind == kKindHistory5) ReadByYear(kAmountHist, in.H5, kHistoryYears);
    if (kind == kKindUserAmounts) {
      int32_t fieldMode = kFieldRestart | kFieldInSection;
      while (GetField(CurrentPerson, kAmountOv, fieldMode)) {
        fieldMode = kFieldNext | kFieldInSection;
        const int32_t code = CurrentField.companionChoice;
        if (code >= 1 && code <= 3 && CurrentField.amount != kEmptyAmount) {
          in.zGiven[code - 1] = true;
          in.Z[code - 1] = CurrentField.amount;
        }
      }
    }
  }
  return in;
}

int64_t Row(int32_t row, int64_t value) {
  GetLineOverride(kWorksheetForm, row, &value);
  return value;
}

// The smaller of a and b, b on a tie.
int64_t Smaller(int64_t a, int64_t b) { return a < b ? a : b; }

}  // namespace

void CalcMinTaxCarryforward(int32_t flags) {
  if (flags & (kOntMinTaxSkipA | kOntMinTaxElectronic)) return;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  const uint32_t province = p.IdNumbers[kIdValueProvResidence];
  const bool resident = province == kOntarioCode;
  // The share of the person's income that Ontario taxes, as the provincial
  // tax's allocation left it (exactly 1.0 when all of it is Ontario's).
  const double share = p.IncomeShares[kOntarioCode];
  if (!resident && share == 0.0) return;

  const Inputs in = ReadInputs();

  // The Ontario tax that the carry-over may reduce: the bracket tax on the
  // taxable income less the Ontario non-refundable credits.  The credits,
  // and for a part-year share the pension amount and the two line
  // overrides, are called ahead of the return below whether or not the
  // carry-over is worked out: besides their amounts the credits rework
  // both persons' provincial credit entries, the spouse transfer carry of
  // the round and the dependants' tuition allocations, which later steps
  // read.
  // With nothing to carry over the credits' amount is not used: only what
  // they store is worked out (nothing below or in between writes what the
  // test reads).
  const int64_t available = r[kResFedMinTaxCarryOverTotal];
  const bool nothingToCarry =
      in.ontarioAvailable == 0 && available == 0 && !in.zGiven[0] && !in.zGiven[1] && !in.zGiven[2];
  int64_t C = 0;
  if (nothingToCarry) CalcProvCreditEntries(static_cast<int32_t>(kOntarioCode));
  else CalcProvCredits(static_cast<int32_t>(kOntarioCode), &C, 0);
  const bool partYear = share != 1.0 && share > 0.0 && resident;
  int64_t D = 0;
  int64_t O = 0;
  int64_t P = 0;
  if (partYear) {
    // The pension income amount at the lowest Ontario rate, for the part
    // of the income that Ontario does not tax.
    double lowestRate = 0.0, secondRate = 0.0, topRate = 0.0;
    GetBracketRates(kOntarioCode, &lowestRate, &secondRate, &topRate);
    const int64_t pension = CalcProvPensionAmount(static_cast<int32_t>(kOntarioCode), 0);
    P = ApplyRate(ApplyRate(pension, lowestRate), 1.0 - share);
    D = ApplyRate(r[kLine120TaxableDividends], y.OntarioDividendCreditRate);
    O = ApplyRate(r[kLine426OverseasEmploymentTax], y.OntarioOverseasCreditShare);
    GetLineOverride(kOntarioForm, 6152, &D);
    GetLineOverride(kOntarioForm, 6153, &O);
  }

  if (nothingToCarry) return;

  // The bracket tax (no flags: it writes nothing but T) is worked out only
  // when the carry-over is.
  int64_t T = 0;
  CalcProvBracketTax(static_cast<int32_t>(kOntarioCode), FloorAtZero(r[kLine400]), &T, 0);
  int64_t B = 0;
  if (share == 1.0) {
    if (resident) {
      D = ApplyRate(r[kLine120TaxableDividends], y.OntarioDividendCreditRate);
      O = ApplyRate(r[kLine426OverseasEmploymentTax], y.OntarioOverseasCreditShare);
    }
    B = PositiveDiff(T, O + D + C);
  } else if (partYear) {
    const int64_t X = ApplyRate(PositiveDiff(T, C), share);
    B = PositiveDiff(PositiveDiff(X, P), D + O);
  }
  const uint8_t mark = B != 0 && r[kResMinTaxAdditional] <= 0 ? 0 : 1;

  // First part: the carry-forward of the three oldest years.
  int64_t row[48] = {};
  row[7] = Row(7, in.zGiven[0] ? in.Z[0] : in.A[5] + in.A[6]);
  if (r[kResFedMinTaxCarryOver4To6] > 0 && r[kResMinTaxAdditional] == 0) {
    row[8] = Row(8, available);
    for (int i = 0; i < kHistoryYears; ++i) row[9 + i] = Row(9 + i, in.H4[i]);
    row[14] = Row(14, row[9] + row[10] + row[11] + row[12] + row[13]);
    row[15] = Row(15, PositiveDiff(row[8], row[14]));
    row[16] = Row(16, r[kLine427]);
    row[17] = Row(17, Smaller(row[15], row[16]));
    row[18] = Row(18, ApplyRate(ApplyRate(row[17], y.OntarioMinTaxFactor), share));
  }
  row[20] = Row(20, row[7] + row[18]);
  row[21] = Row(21, Smaller(B, row[20]));
  row[22] = Row(22, PositiveDiff(B, row[21]));

  // Second part: the five latest years, when some year's history is open.
  bool secondPart = in.zGiven[1];
  for (int i = 0; i < kHistoryYears; ++i) secondPart = secondPart || (in.H4[i] > 0 && in.H5[i] <= 0);
  if (secondPart) {
    row[23] = Row(23, in.zGiven[1] ? in.Z[1] : in.ontarioAvailable);
    if (r[kResFedMinTaxCarryOver0To4] > r[kResMinTaxCarryForwardClosing]) {
      row[24] = Row(24, available);
      row[25] = Row(25, row[15]);
      int64_t sum = row[25];
      for (int i = 0; i < kHistoryYears; ++i) {
        row[26 + i] = in.H5[i] > 0 ? Row(26 + i, in.H4[i]) : 0;
        sum += row[26 + i];
      }
      row[31] = Row(31, sum);
      row[32] = Row(32, PositiveDiff(row[24], row[31]));
      row[33] = Row(33, r[kLine427]);
      row[34] = Row(34, row[17]);
      row[36] = Row(36, Smaller(row[32], PositiveDiff(row[33], row[34])));
      row[38] = Row(38, ApplyRate(ApplyRate(row[36], y.OntarioMinTaxFactor), share));
    }
    row[39] = Row(39, row[38] + row[23]);
    row[40] = Row(40, Smaller(row[39], row[22]));
  }
  // What is left of the Ontario tax for the third part, also when the
  // second part was not done (its carry-over then comes from row 42).
  row[41] = Row(41, PositiveDiff(row[22], row[40]));

  // Third part: the Ontario carry-forward of the years before.
  if (!secondPart && r[kResMinTaxAdditional] == 0) {
    row[42] = Row(42, in.ontarioAvailable);
    if (in.zGiven[2]) row[42] = in.Z[2];
    row[43] = Row(43, Smaller(row[41], row[42]));
  }
  row[44] = Row(44, row[21]);
  row[45] = Row(45, row[40]);
  row[46] = Row(46, row[43]);
  int64_t carryOver = row[46] + row[45] + row[44];
  GetLineOverride(kOntarioForm, 6154, &carryOver);
  carryOver = Row(47, carryOver);
  row[47] = carryOver;
  r[kResOntarioMinTaxCarryOver] = carryOver;

  if ((flags & kOntMinTaxPrint) == 0) return;
  BeginPage("SA9", 0, mark);
  if (share == 1.0) {
    PutAmount(38, T);
    PutAmount(231, C);
    PutAmount(232, D);
    PutAmount(233, O);
    PutAmount2Always(235, 39, O + D + C);
  }
  PutAmountAlways(40, B);
  PutAmount(7, row[7]);
  PutAmount(226, row[8]);
  PutAmount(21, row[9]);
  PutAmount(22, row[10]);
  PutAmount(11, row[11]);
  PutAmount(12, row[12]);
  PutAmount(13, row[13]);
  PutAmount2(230, 23, row[14]);
  PutAmount(24, row[15]);
  PutAmount(227, row[16]);
  PutAmount(26, row[17]);
  PutAmount2(280, 917, row[18]);
  PutAmount(918, row[20]);
  PutAmount(290, row[21]);
  PutAmountAlways(300, row[22]);

  BeginPage("SA6", 0, mark);
  PutAmountAlways(300, row[22]);
  if (secondPart) {
    PutAmount(921, row[23]);
    PutAmount(44, row[24]);
    PutAmount(45, row[25]);
    PutAmount(924, row[26]);
    PutAmount(46, row[27]);
    PutAmount(47, row[28]);
    PutAmount(28, row[29]);
    PutAmount(30, row[30]);
    PutAmount2(480, 48, row[31]);
    PutAmount(49, row[32]);
    PutAmount(50, row[33]);
    PutAmountAlways(51, row[34]);
    PutAmount2(520, 52, PositiveDiff(row[33], row[34]));
    PutAmount(53, row[36]);
    PutAmount2(55, 934, row[38]);
    PutAmount(935, row[39]);
    PutAmount(56, row[40]);
  }
  PutAmount(57, row[41]);

  BeginPage("S37", 0, mark);
  PutAmount(57, row[41]);
  PutAmount(38, row[42]);
  PutAmount(65, row[43]);
  PutAmount(66, row[44]);
  PutAmount(67, row[45]);
  PutAmount(68, row[46]);
  PutAmount(69, row[47]);
}
