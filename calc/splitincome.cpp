#include "calc/splitincome.h"

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"  // BeginQueLinePage

namespace {

constexpr uint16_t kVarSplitIncome = 14313;
constexpr int32_t kForm19000 = 19000;

// What the item's code makes of it.
constexpr int32_t kCodeOther = 1;          // other split income
constexpr int32_t kCodeOtherForeign = 2;   // other split income, also the foreign part
constexpr int32_t kCodeDividends = 3;      // the dividends part
constexpr int32_t kCodeForeignTotal = 4;   // the foreign total

// Flags of the writers.
constexpr uint32_t kFlagPage = 0x01;
constexpr uint32_t kFlagsFormFields = 0x01 | 0x04 | 0x08;

// The rate text of the Quebec group: FormatRate code 4.
constexpr int32_t kRateTextCode = 4;

// The split-income items of the current person, by code.
struct SplitItems {
  int64_t other = 0;         // A: codes 1 and 2
  int64_t foreignPart = 0;   // F: the last code 2
  int64_t dividends = 0;     // D: the last code 3
  int64_t foreignTotal = 0;  // G: the last code 4
  int64_t allCodes = 0;      // codes 1 to 4
};

// Only codes 1 and 2 add up into other; the remaining parts keep the last item read. Two code 3
// items of 100 and 200 therefore give dividends of 200, while allCodes counts 300.
SplitItems ReadSplitItems() {
  SplitItems s;
  const int32_t person = CurrentPerson;
  for (int32_t mode = kFieldRestart; GetField(person, kVarSplitIncome, mode) != 0; mode = kFieldNext) {
    const int64_t amount = CurrentField.amount;
    switch (CurrentField.companionChoice) {
      case kCodeOther: s.other += amount; break;
      case kCodeOtherForeign:
        s.other += amount;
        s.foreignPart = amount;
        break;
      case kCodeDividends: s.dividends = amount; break;
      case kCodeForeignTotal: s.foreignTotal = amount; break;
      // Goes on with the loop, not just past the switch, so an item with an unlisted code stays
      // out of allCodes.
      default: continue;
    }
    s.allCodes += amount;
  }
  return s;
}

}  // namespace

void CalcFedSplitIncomeTax(uint8_t finalPass, uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;

  const SplitItems s = ReadSplitItems();
  // Stored before the cap and the overrides, so this is the plain sum of the items as entered.
  r[kResSplitIncomeFedItemsCodes] = s.allCodes;

  // The dividends part cannot pass the taxable dividends of line 120.
  int64_t dividends = s.dividends;
  if (dividends > r[kLine120TaxableDividends]) {
    p.WarningCounters[kWarnReducedAmountTaxableDividendsDividend] += 1;
    dividends = r[kLine120TaxableDividends];
  }
  int64_t foreignPart = s.foreignPart;
  int64_t foreignTotal = s.foreignTotal;
  GetLineOverride(kForm19000, 6835, &dividends);
  GetLineOverride(kForm19000, 6837, &foreignPart);
  GetLineOverride(kForm19000, 6838, &foreignTotal);
  int64_t total = dividends + s.other;
  GetLineOverride(kForm19000, 6836, &total);

  const int64_t foreignCredit = r[kResFedForeignTaxCredit];
  const int64_t tax = ApplyRate(total, y.SplitIncomeFedRate);
  const int64_t dividendCredit = ApplyRate(dividends, y.FedDividendCreditRate);
  const int64_t lessDividend = tax - dividendCredit;  // may be negative
  // The share of the foreign tax credit that belongs to split income: a credit of 1,000 with a
  // part of 300 out of 1,200 gives 250. A zero total gives no credit and avoids the division.
  const int64_t foreign =
      foreignTotal != 0
          ? ApplyRate(foreignCredit, static_cast<double>(foreignPart) / static_cast<double>(foreignTotal))
          : 0;
  // Floored only here: a tax of 500 less a dividend credit of 600 is kept as -100 in lessDividend,
  // while net becomes 0.
  const int64_t net = FloorAtZero(lessDividend - foreign);

  int64_t basicLeft = 0;
  int64_t larger = 0;
  // In other passes both values stay 0, and the store below then sets the larger-tax result to 0.
  if (finalPass != 0) {
    basicLeft = PositiveDiff(r[kLine406BasicTax], r[kResPoliticalContributionCreditPlusLines]);
    larger = basicLeft > net ? basicLeft : net;
  }

  // T1 line 424: tax on split income, unless the person entered it.
  r[kLine424TaxSplitIncome] = tax;
  r[kResSplitIncomeTaxLessDividend] = lessDividend;
  r[kResSplitIncomeTaxAfterForeign] = net;
  r[kForm19000Line6835Dividends] = dividends;
  r[kForm19000Line6836Total] = total;
  r[kForm19000Line6837Foreign] = foreignPart;
  r[kForm19000Line6838ForeignTotal] = foreignTotal;
  r[kResLargerFinalSplitIncomeTax] = larger;
  if (r[kExtTaxAdjOVF] != 0) r[kLine424TaxSplitIncome] = r[kExtTaxAdjOVF];
  GetLineOverride(kFormT1, 424, &r[kLine424TaxSplitIncome]);

  if (finalPass != 0 && (flags & kFlagPage) != 0) {
    BeginPage("S87", 0, 0);
    p.SplitIncomePageCount += 1;
    r[kResSplitIncomePageCount] += 1;
    PutAmount(2, s.other);
    PutAmountAlways(4, tax);
    PutAmount(5, dividendCredit);
    PutAmount(6, lessDividend);
    PutAmount(124, foreignCredit);
    PutAmount(7, foreign);
    PutAmount(71, foreignCredit);
    PutAmountAlways(8, net);
    PutAmount(9, r[kLine406BasicTax]);
    PutAmount(10, r[kResPoliticalContributionCreditPlusLines]);
    PutAmountAlways(11, basicLeft);
    PutAmountAlways(12, larger);
  }
  // Not tied to the final pass, unlike the page above.
  if ((flags & kFlagsFormFields) != 0) {
    PutAmount(6835, dividends);
    PutAmount(6836, total);
    if (foreignCredit != 0) {
      PutAmount(6837, foreignPart);
      PutAmount(6838, foreignTotal);
    }
  }
}

void CalcQueSplitIncomeTax(uint32_t flags) {
  const YearParameters& y = YearParams;
  int64_t other = 0;
  int64_t dividends = 0;
  const int32_t person = CurrentPerson;
  for (int32_t mode = kFieldRestart; GetField(person, kVarSplitIncome, mode) != 0; mode = kFieldNext) {
    const int32_t code = CurrentField.companionChoice;
    if (code == kCodeOther || code == kCodeOtherForeign) other += CurrentField.amount;
    if (code == kCodeDividends) dividends += CurrentField.amount;
  }
  const int64_t total = other + dividends;
  const int64_t tax = ApplyRate(total, y.QueTopRate);
  const int64_t credit = ApplyRate(dividends, y.QueSplitDividendCreditRate);
  const int64_t net = PositiveDiff(tax, credit);

  // Tests for exactly 0, so a call with only bits other than 0x01 neither stores nor writes.
  if (flags == 0) {
    int64_t* r = CurResults;
    r[kResQueSplitIncomePart295] = total;
    r[kResQueSplitIncomeTaxPart443] = net;
  }
  if ((flags & kFlagPage) != 0) {
    BeginQueLinePage(443);
    BeginGroup(443);
    PutAmount(541, dividends);
    PutAmount(542, other);
    PutAmount(543, total);
    PutText(1544, FormatRate(y.QueTopRate, kRateTextCode));
    PutAmount(544, tax);
    PutAmount(545, credit);
    PutAmount(546, net);
    EndGroup(443);
  }
}
