/*
 * Writes the federal pages for retroactive lump sums, the minimum tax and its carry-over, the
 * royalty credit and foreign property. The record walks share one reader state: GetSection selects
 * an instance and fills SectionValues, and GetField then reads inside it into CurrentField. The
 * Put calls go to the page that is open, so page starts and calculations have to keep their order.
 * The minimum tax path ends with the carry-over page, which also rewrites results. The royalty
 * path computes its rate silently, then repeats the computation to print it.
 */
#include "federal/otherpages.h"

#include <cstdio>
#include <string>

#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "federal/netcaploss.h"
#include "investments/capamounts.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/mintax.h"

namespace {

constexpr int32_t kSectionRoyalty = 108;
constexpr int32_t kSectionForeignProperty = 125;
constexpr int32_t kSectionRetroLumpSum = 143;

constexpr uint16_t kVarRetroactive = 13235;
constexpr uint16_t kVarTotalAmount = 13236;
constexpr uint16_t kVarBreakdown = 13237;
constexpr uint16_t kVarProgAcct = 14086;
constexpr uint16_t kVarPropType = 14087;
constexpr uint16_t kVarPropLocated = 14088;
constexpr uint16_t kVarTotalCost = 14090;

// Slots of the section values read here.
constexpr int kSlotRoyaltyCredit = 0;  // Royalty-Cr
constexpr int kSlotPart11Refund = 1;   // Part11-Ref
constexpr int kSlotYearBeginning = 0;  // Yr-Beginning
constexpr int kSlotYearEnding = 1;     // Yr-Ending
constexpr int kSlotForeignInfo = 0;    // Foreign-Info
constexpr int kSlotPropIncome = 0;     // Prop-Income
constexpr int32_t kForeignPropertyKind = 2;

constexpr int kIdTextFiler = 34;
constexpr uint16_t kListProvinces = 1;
constexpr uint8_t kResidencyRentalOnly = 0x04;

// A retroactive payment total of kind 4 below this is small.
constexpr int64_t kRetroSmallLimit = 3'000'00;
// Breakdown year codes: the year less 1900, from 1978.
constexpr int32_t kFirstBreakdownYear = 78;

// Days of a year as the royalty limit counts them (1/365).
constexpr double kDayShare = 0.0027397260273972603;

int32_t Person() { return CurrentPerson == 1 ? 1 : 0; }

const char* IdText(int position) {
  const char* t = CurIdTexts[position];
  return t ? t : "";
}
bool Empty(const char* t) { return t == nullptr || *t == '\0'; }

// "Last, First".
std::string NameLastFirst() { return std::string(IdText(kIdTextLastName)) + ", " + IdText(kIdTextFirstName); }

// The reader must stand on a section instance. The callback must not read fields itself, since
// that would move the walk and refill CurrentField, which it receives by reference.
template <typename F>
void EachItem(int32_t person, uint16_t code, F f) {
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, code, m) != 0; m = kFieldInSection) f(CurrentField);
}

// The carry-over results in the order they are used, and the one of the
// year that expires.
constexpr int kCarryOverUsed = 7;
// Row k of kCarryOverFields belongs to entry k here, so the two tables have to change together.
constexpr int kCarryOverUsedEntries[kCarryOverUsed] = {
    kForm15000Line129,       kResFedMinTaxCarryOver0, kResFedMinTaxCarryOver1, kResFedMinTaxCarryOver2,
    kResFedMinTaxCarryOver3, kResFedMinTaxCarryOver4, kResFedMinTaxCarryOver5,
};
constexpr int kCarryOverExpiring = kResFedMinTaxCarryOver6;
// Page rows (cut, opening, rest) by used entry.
constexpr uint16_t kCarryOverFields[kCarryOverUsed][3] = {
    {921, 900, 911},    {1021, 1001, 1011}, {1022, 1002, 1012}, {1023, 1003, 1013},
    {1024, 1004, 1014}, {1025, 1005, 1015}, {1026, 1006, 1016},
};

void CarryOverPage(int64_t* r) {
  BeginPage("SA2", 0, 0);
  BeginGroup(1020);
  int64_t opening[kCarryOverUsed];
  // The balances are saved first because the cap below works in place: afterwards the same results
  // hold the part used from each entry, not the balance. A second run would take those parts for
  // opening balances.
  for (int k = 0; k < kCarryOverUsed; ++k) opening[k] = r[kCarryOverUsedEntries[k]];
  const int64_t expiring = r[kCarryOverExpiring];

  int64_t applied = r[kResMinTaxCarryOverApplied];
  int64_t* e = r;
  CapAmountsByTotal(&applied, {&e[kCarryOverUsedEntries[0]], &e[kCarryOverUsedEntries[1]], &e[kCarryOverUsedEntries[2]],
                               &e[kCarryOverUsedEntries[3]], &e[kCarryOverUsedEntries[4]], &e[kCarryOverUsedEntries[5]],
                               &e[kCarryOverUsedEntries[6]]});
  int64_t cutSum = 0;
  bool allZero = expiring == 0;
  for (int k = 0; k < kCarryOverUsed; ++k) {
    cutSum += r[kCarryOverUsedEntries[k]];
    if (opening[k] != 0) allZero = false;
  }
  r[kResMinTaxCarryOverApplied] = cutSum;

  // The early exit needs a zero total and no balance in any of the eight entries, and it has to
  // close group 1020 itself.
  if (r[kResFedMinTaxCarryOverTotal] == 0 && allZero) {
    EndGroup(1020);
    PutEmptyGroup(1009);
    return;
  }
  PutAmount(1007, expiring);
  PutAmount(1017, expiring);
  // The expiring balance is not offered to the cap, so it counts in full in both totals. For the
  // others, an opening 500.00 with 200.00 used leaves 300.00.
  int64_t openingTotal = expiring;
  int64_t restTotal = expiring;
  for (int k = kCarryOverUsed - 1; k >= 0; --k) {
    const int64_t cut = r[kCarryOverUsedEntries[k]];
    const int64_t rest = PositiveDiff(opening[k], cut);
    PutAmount(kCarryOverFields[k][0], cut);
    PutAmount(kCarryOverFields[k][1], opening[k]);
    PutAmount(kCarryOverFields[k][2], rest);
    openingTotal += opening[k];
    restTotal += rest;
  }
  PutAmount(1000, openingTotal);
  PutAmount(1010, restTotal);
  PutAmount2Always(1020, 1030, cutSum);
  EndGroup(1020);
  PutEmptyGroup(1009);
}

// A royalty fiscal period whose dates both read as dates, the end not
// before the start.
bool ValidPeriod(const char* first, const char* last, int32_t* days) {
  if (first == nullptr || last == nullptr) return false;
  const DateValue a = DateValue::FromText(first);
  const DateValue b = DateValue::FromText(last);
  // An end on the start date is accepted and gives one day, since both ends count. On failure days
  // is left untouched, so callers set it first.
  if (!a.IsValid() || !b.IsValid() || b.dayNumber < a.dayNumber) return false;
  *days = static_cast<int32_t>(b.dayNumber - a.dayNumber) + 1;
  return true;
}

}  // namespace

void outRetroLumpSum(int32_t flags) {
  const int32_t person = Person();
  PersonRecord& p = PersonSlots[person];
  const int32_t lastYear = TaxYear - 1900;

  // Pass 0: the totals by kind.
  int64_t totals[5] = {};
  // All records are added up before the first page because BeginPage is told whether the whole
  // kind-4 total is small.
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionRetroLumpSum, mode); mode = kSectionNext) {
    EachItem(person, kVarTotalAmount, [&](const FieldValue& f) {
      if (f.companionChoice >= 1 && f.companionChoice <= 4) totals[f.companionChoice] += f.amount;
    });
  }
  // The test is strict: exactly 3,000.00 over all records is not small.
  const bool small = totals[4] < kRetroSmallLimit;

  // Pass 1: a page per record.
  if ((flags & 0x01) != 0) {
    for (int32_t mode = kSectionFirst; GetSection(person, kSectionRetroLumpSum, mode); mode = kSectionNext) {
      const char* retroactive = SectionValues.texts[0];
      BeginPage("SA5", 0, small ? 1 : 0);
      p.RetroLumpSumPageCount += 1;
      p.SituationFlags[kCountPageSA5] += 1;
      PutText(100, NameLastFirst().c_str());
      PutText(101, IdText(kIdTextSin));
      PutText(110, retroactive ? retroactive : "");
      EachItem(person, kVarTotalAmount, [](const FieldValue& f) {
        static constexpr uint16_t kFields[5] = {0, 6850, 6851, 200, 201};
        if (f.companionChoice >= 1 && f.companionChoice <= 4) PutAmount(kFields[f.companionChoice], f.amount);
      });
      EachItem(person, kVarBreakdown, [&](const FieldValue& f) {
        // Year codes outside 1978 to the tax year are ignored.
        const int32_t c = f.companionChoice;
        // The field follows from the code: 1978 has code 78 and goes to 6852, just after the
        // kind-2 field 6851.
        if (c >= kFirstBreakdownYear && c <= lastYear) PutAmount(static_cast<uint16_t>(6774 + c), f.amount);
      });
    }
  }
  // Counted once per call, not per record, and also when no pages are asked for. With no kind-4
  // amounts the total is zero, hence small, and nothing is counted.
  if (!small) p.EfileReasons[kEfileFederal][kReasonReceivedQualifyingRetroactiveLumpSum] += 1;
}

void outFedMinTax() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  CalcMinTaxBase(1);
  PutAmountAlways(60, r[kResTaxOnTaxableIncome]);
  PutAmountAlways(61, r[kResFedCreditsAllowed]);
  if ((p.ResidencyFlags & kResidencyRentalOnly) == 0) PutAmount(262, r[kLine120TaxableDividends]);
  PutAmount(62, r[kLine425DividendTaxCredit]);
  PutAmount(63, r[kLine426OverseasEmploymentTax]);
  PutAmount2Always(264, 64, r[kResMinTaxFigure]);
  PutAmountAlways(65, r[kResMinTaxFigure873]);
  PutAmount(66, r[kLine427]);
  PutAmountAlways(67, r[kLine429BasicFederalTax]);

  BeginPage("S15", 0, 0);
  CalcMinTaxForeignCredit(1);
  CalcMinTaxAmount(1);
  CalcMinTaxRows96To107(1);
  CalcMinTaxRows108To129(1);
  // With these arguments the loss lines go on the page still open and S64 follows, so the call has
  // to come after S15 is begun and before the carry-over page.
  CalcMinTaxForm(1, 1);

  // This changes the carry-over results, so anything that needs the opening balances has to run
  // before it.
  CarryOverPage(r);
}

void outFedITC() {
  CalcInvestmentTaxCredit(1);
  CalcRefundableITC(1);
}

// The average of the eight quarterly rates, weighted by the days of the period in each quarter
// from January of the year before TaxYear to December of TaxYear. With print set it also fills the
// page that is open.
double RoyaltyQuarterShare(const char* first, const char* last, bool print) {
  static constexpr const char* kQuarterEnds[4] = {"31-03-%d", "30-06-%d", "30-09-%d", "31-12-%d"};
  int32_t days[8] = {};
  int32_t total = 0;
  // Dates that do not read as a period give no day.  Days before the first
  // quarter belong to none of them.
  int32_t periodDays = 0;
  const bool period = ValidPeriod(first, last, &periodDays);
  char start[24];
  std::snprintf(start, sizeof start, "01-01-%d", static_cast<int>(TaxYear - 1));
  // A start before the first quarter is moved up to it, which keeps those earlier days out of the
  // first quarter's count.
  const char* from = period && CompareDateTexts(first, start) < 0 ? start : first;
  for (int i = 0; i < 8; ++i) {
    char end[24];
    std::snprintf(end, sizeof end, kQuarterEnds[i % 4], static_cast<int>(TaxYear - 1 + i / 4));
    const char* upTo = CompareDateTexts(last, end) < 0 ? last : end;
    // Each count runs from the start, so subtracting the days already given out leaves this
    // quarter's own. For tax year 2004, 15 February to 30 June gives 46 days by 31 March and 137
    // by 30 June, hence 46 and 91; later quarters get zero.
    const int32_t upToEnd = period ? CountDaysInclusive(from, upTo) : 0;
    const int32_t d = upToEnd - total;
    days[i] = d > 0 ? d : 0;
    total += days[i];
  }
  double share = 0.0;
  double weighted[8] = {};
  // Without any counted day there is nothing to divide by, and the share stays 0.0.
  if (total > 0) {
    for (int i = 0; i < 8; ++i) {
      if (days[i] == 0) continue;
      // The weights are day shares that add up to 1, so in the example above the result is 46/137
      // of rate 4 plus 91/137 of rate 5, counting from 0.
      weighted[i] = static_cast<double>(days[i]) / total * YearParams.RoyaltyQuarterRates[i];
      share += weighted[i];
    }
  }
  if (print) {
    for (int i = 0; i < 8; ++i) {
      PutSmallNumber(static_cast<uint16_t>(300 + i), days[i]);
      if (days[i] != 0) PutDecimal(static_cast<uint16_t>(320 + i), weighted[i]);
    }
    PutSmallNumber(310, total);
    PutDecimal(330, share);
  }
  return share;
}

void outFedS93S94(int32_t flags) {
  if ((flags & 0x01) == 0 || !HasSection108Flag()) return;
  const int32_t person = Person();
  PersonRecord& p = PersonSlots[person];

  BeginPage("S93", 0, 0);
  p.RoyaltyCreditPageCount += 1;
  p.SituationFlags[kCountPageS93] += 1;
  PutText(10, IdText(kIdTextFirstName));
  PutText(11, IdText(kIdTextLastName));
  PutText(22, IdText(kIdTextCity));
  if (CurIdNumbers[kIdValueProvince] != 0)
    PutCodedValue(23, kListProvinces, static_cast<uint16_t>(CurIdNumbers[kIdValueProvince]));
  PutText(24, IdText(kIdTextPostCode));
  PutText(25, Empty(IdText(kIdTextCountry)) ? "CA" : IdText(kIdTextCountry));

  GetSection(person, kSectionRoyalty, kSectionFirst);
  const int64_t amount = SectionValues.amounts[kSlotRoyaltyCredit];
  const int64_t refund = SectionValues.amountCounts[kSlotPart11Refund] != 0 ? SectionValues.amounts[kSlotPart11Refund] : 0;
  const std::string first = SectionValues.texts[kSlotYearBeginning] ? SectionValues.texts[kSlotYearBeginning] : "";
  const std::string last = SectionValues.texts[kSlotYearEnding] ? SectionValues.texts[kSlotYearEnding] : "";
  std::string account;
  if (GetField(person, kVarProgAcct, kFieldRestart | kFieldInSection) != 0 && CurrentField.value)
    account = CurrentField.value;

  // Dates that do not read as a period count as absent.
  const YearParameters& y = YearParams;
  int32_t days = 0;
  const bool period = ValidPeriod(first.c_str(), last.c_str(), &days);
  // Without a valid period the full limit and the general rate apply.
  int64_t limit = y.RoyaltyCreditLimit;
  double rate = y.RoyaltyCreditRate;
  if (period) {
    const int32_t yearDays = TaxYear == 2004 ? 366 : 365;
    // The limit shrinks with the days of a short period: 73 days give 73/365, one fifth. The
    // divisor stays 365 when yearDays is 366, so a 365-day period in 2004 keeps in effect the
    // whole limit.
    if (days < yearDays) limit = ApplyRate(y.RoyaltyCreditLimit, days * kDayShare);
    rate = RoyaltyQuarterShare(first.c_str(), last.c_str(), false);
  }
  // The limit caps the amount before the rate is applied, not the credit afterwards.
  const int64_t credit = ApplyRate(MinAmount(2, amount, limit), rate);

  PutAmount(14, limit);
  PutAmount(16, credit);
  PutAmount(18, refund);
  PutAmount(1022, credit + refund);
  PutText(103, account.c_str());
  PutText(80, IdText(kIdTextSin));
  PutText(90, IdText(kIdTextBirthDate));
  const char* filer = IdText(kIdTextFiler);
  PutMark(Empty(filer) || filer[0] == '2' ? 100 : 101);
  PutText(200, NameLastFirst().c_str());
  PutText(201, IdText(kIdTextPhone));
  PutDateOrToday(202);

  BeginPage("S94", 0, 0);
  for (int i = 0; i < 8; ++i) PutDecimal(static_cast<uint16_t>(350 + i), y.RoyaltyQuarterRates[i]);
  // Runs again only to print its rows on S94; the share returned is dropped because the credit is
  // already known.
  RoyaltyQuarterShare(period ? first.c_str() : nullptr, period ? last.c_str() : nullptr, true);
  PutAmount(331, credit);
}

void outForeignProperty(int32_t flags) {
  // Nothing here checks that a matching record exists: with bit 0x01 set the page is begun and
  // counted in any case. HasForeignProperty answers that question.
  if ((flags & 0x01) == 0) return;
  const int32_t person = Person();
  PersonRecord& p = PersonSlots[person];

  BeginPage("S99", 0, 0);
  p.ForeignPropertyPageCount += 1;
  p.SituationFlags[kCountPageS99] += 1;
  // Pages S99 of the person, kept in the results.
  p.results[kResCountPagesWritten] += 1;
  PutText(2, IdText(kIdTextLastName));
  PutText(3, IdText(kIdTextFirstName));
  PutText(5, IdText(kIdTextSin));
  const char* unit = IdText(kIdTextApartment);
  PutText(10, Empty(unit) ? IdText(kIdTextStreet) : (std::string(unit) + "-" + IdText(kIdTextStreet)).c_str());
  PutText(11, IdText(kIdTextCity));
  if (!Empty(IdText(kIdTextCountry))) {
    PutText(13, IdText(kIdTextCountry));
  } else {
    PutCodedValue(13, kListProvinces, static_cast<uint16_t>(CurIdNumbers[kIdValueProvince]));
  }
  PutText(14, IdText(kIdTextPostCode));

  for (int32_t mode = kSectionFirst; GetSection(person, kSectionForeignProperty, mode); mode = kSectionNext) {
    if (SectionValues.integers[kSlotForeignInfo] != kForeignPropertyKind) continue;
    const int64_t income = SectionValues.amounts[kSlotPropIncome];
    // The cost range of the first Total-Cost value: codes 7 to 12 give 6
    // down to 1.  Without one no type mark is written.
    int32_t cost = 0;
    if (GetField(person, kVarTotalCost, kFieldRestart | kFieldInSection) != 0 && CurrentField.integer >= 7 &&
        CurrentField.integer <= 12)
      cost = 13 - CurrentField.integer;
    EachItem(person, kVarPropType, [&](const FieldValue& f) {
      // The mark combines type and cost range: type 3 with cost code 9 gives 100 * 3 + 4 = 304.
      if (f.integer >= 1 && f.integer <= 6 && cost != 0) PutMark(static_cast<uint16_t>(100 * f.integer + cost));
    });
    EachItem(person, kVarPropLocated, [](const FieldValue& f) {
      if (f.integer >= 13 && f.integer <= 18) PutMark(static_cast<uint16_t>(50 + f.integer - 13));
    });
    PutAmount(60, income);
    PutText(70, (std::string(IdText(kIdTextFirstName)) + " " + IdText(kIdTextLastName)).c_str());
    PutText(72, IdText(kIdTextPhone));
    PutDateOrToday(73);
  }
}

bool HasForeignProperty() {
  const int32_t person = Person();
  // Stops at the first match and leaves the reader there, so a caller that walks the records has
  // to start again with kSectionFirst.
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionForeignProperty, mode); mode = kSectionNext)
    if (SectionValues.integers[kSlotForeignInfo] == kForeignPropertyKind) return true;
  return false;
}

bool HasSection108Flag() {
  // Looks at whether the first royalty record holds an amount, not at its size, and leaves the
  // reader on that record.
  return GetSection(Person(), kSectionRoyalty, kSectionFirst) && SectionValues.amountCounts[kSlotRoyaltyCredit] != 0;
}
