#include "statements/statemententry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/jurisdictionscope.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "statements/docentries.h"
#include "statements/heading.h"
#include "statements/losslimits.h"
#include "statements/netincome.h"

namespace {

// Client-data variables of the statement (section 35 and its section 114).
constexpr uint16_t kVarAdditIncome = 12474;  // Addit-Income
constexpr uint16_t kVarBusReserve = 12475;   // Bus-Reserve
constexpr uint16_t kVarReserve = 13419;      // Reserve
constexpr uint16_t kVarGstNumber = 13617;    // GST-Number
constexpr uint16_t kVarBusNumber = 13616;    // Bus-Number
constexpr int kSlotInactive = 6;             // Inactive.bu, integer slot of the section
constexpr int kSlotHomeOfficeCarryForward = 51;  // Home-Off-CF, amount slot of the section

// Companion codes of the reconciliation entries.
constexpr int32_t kAdditIncomeAdditional = 1;  // the additional income of the year
constexpr int32_t kAdditIncomeDeduction = 2;   // the reconciliation deduction
constexpr int32_t kReserveAddition = 9;        // the reserve of the year before, added back
constexpr int32_t kReserveLimit = 10;          // the most the reserve of the year may be
constexpr int32_t kReserveQuebec = 15;         // the reserves summed for the Quebec limit
constexpr int32_t kInactiveDisposed = 2;       // Inactive.bu: the business ended

// Internal error of a statement that finds no entry.
constexpr int32_t kErrorNoStatementEntry = 505;

// Form counters of the reconciliation pages.
constexpr int kFormCountS61 = 44;
constexpr int kFormCountA90 = 112;

// Page "S61": its group and fields.
constexpr uint16_t kGroupS61 = 1001;
constexpr uint16_t kS61Identifier = 610;
constexpr uint16_t kS61Net = 601;
constexpr uint16_t kS61LimitX = 602;
constexpr uint16_t kS61LimitY = 603;
constexpr uint16_t kS61LimitB = 604;
constexpr uint16_t kS61Excess = 605;
constexpr uint16_t kS61ExcessCopy = 606;
constexpr uint16_t kS61DaysToYearEnd = 607;
constexpr uint16_t kS61Days = 608;
constexpr uint16_t kS61Additional = 609;

// Quebec pages "A90" and "A89": fixed fields, and offsets from the field
// base of the statement.
constexpr uint16_t kA90Certification = 7000;
constexpr uint16_t kA90BusinessId = 14;
constexpr uint16_t kA90Sin = 12;
constexpr uint16_t kA90Identifier = 2642;
constexpr int kQueNet = 600;
constexpr int kQueNetCopy = 601;
constexpr int kQueLimitX = 602;
constexpr int kQueLimitY = 603;
constexpr int kQueLimitB = 604;
constexpr int kQueExcess = 605;
constexpr int kQueExcessCopy = 606;
constexpr int kQueDaysToYearEnd = 607;
constexpr int kQueDays = 608;
constexpr int kQueAdditional = 609;
constexpr int kQueIncome = 610;
constexpr int kQueDeduction = 611;
constexpr int kQueFigure = 612;
constexpr int kQueNextNet = 620;
constexpr int kQueNextLimitX = 622;
constexpr int kQueNextLimitY = 623;
constexpr int kQueNextLimitB = 624;
constexpr int kQueNextExcess = 625;
constexpr int kQueNextExcessCopy = 626;
constexpr int kQueNextDaysToYearEnd = 627;
constexpr int kQueNextDays = 628;
constexpr int kQueNextAdditional = 629;
constexpr int kQueNextFigure = 630;
constexpr int kQueMarkFirstYear = 640;
constexpr int kQueMarkSecondStatement = 641;

bool IsFarmingType(int32_t type) {
  return type == 5 || type == 8 || type == 17 || type == 18 || type == 23 || type == 24;
}
bool IsProgramFarmingType(int32_t type) { return type == 17 || type == 18 || type == 23 || type == 24; }
constexpr int32_t kFishingType = 4;
constexpr int32_t kRentalType = 7;

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The two identifiers are the same text without regard to ASCII case (a
// null text is the empty one).
bool SameIdentifier(const char* a, const char* b) {
  if (!a) a = "";
  if (!b) b = "";
  for (; *a && *b; ++a, ++b)
    if (FoldAscii(*a) != FoldAscii(*b)) return false;
  return *a == *b;
}

void Claim(StatementEntry& e, const StatementFigures& f) {
  e.identifier = f.identifier ? f.identifier : "";
  e.scheduleOnly = f.scheduleOnly;
  e.type = static_cast<int16_t>(f.type);
  e.share = f.share;
  if (f.code5 || f.code6)
    e.fiscalPeriodKind = 2;
  else if (f.nonCalendar)
    e.fiscalPeriodKind = 1;
  e.claimedBy = f.index + 1;
}

int32_t NoEntry() {
  GetErrorLog()->LogNumber(kErrorNoStatementEntry);
  return -1;
}

// Calls each(amount) for every entry of code with companion code in the
// statement's section (the amount of the view the document reads).
template <typename Each>
void EachEntry(cClientDocBase* doc, uint16_t code, int32_t companion, Each each) {
  if (!doc) return;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, code, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice == companion) each(v->amount);
  }
}

// The text of the first entry of code in the statement's section; none for
// an empty one.
const char* SectionText(cClientDocBase* doc, uint16_t code) {
  if (!doc || !stmtread::First(doc, code)) return nullptr;
  const FieldValue* v = doc->CurrentItem();
  return v->value && v->valueTextLength != 0 ? v->value : nullptr;
}

int32_t SectionInteger(cClientDocBase* doc, int slot) {
  if (!doc || !doc->SectionIntegers() || !doc->SectionIntegerCounts()[slot]) return 0;
  return doc->SectionIntegers()[slot];
}

// The Jurisdict.bu entries of the statement as the allocation reads them.
class DocumentRecords : public JurisdictionRecordSource {
 public:
  explicit DocumentRecords(cClientDocBase* doc) : doc_(doc) {}
  bool FindField(uint16_t field, int32_t mode) override { return doc_->FindField(field, mode); }
  double CurrentFraction() const override { return doc_->CurrentItem()->number; }
  int32_t CurrentCode() const override { return doc_->CurrentItem()->companionChoice; }

 private:
  cClientDocBase* doc_;
};

void RaiseFormCount(cStatementSet* set, int counter) {
  if (!set->context) return;
  uint8_t* area = set->context->keyArea;
  SetKeyWord(area, 4 * counter, KeyWord(area, 4 * counter) + 1);
}

void AddCount(cStatementSet* set, int32_t table, int32_t row) {
  if (set->context) set->context->AddCount(table, row);
}

uint32_t TaxYearOf(const cStatementSet* set) {
  return set->context ? set->context->taxYear : static_cast<uint32_t>(ParameterYear);
}

// The figures the filing steps share.
struct Filing {
  int v;
  StatementEntry* e;
  AdditionalIncomeLimit limit;
  int32_t daysToYearEnd;
  int32_t days;
  int64_t income;        // R, the reconciliation income
  int64_t reserveLimit;  // L, kEmptyAmount when none
  bool reserveCut;       // code 9, a bankruptcy or a change of status: no reserve
};

// Entry steps of both views: the net and gross income, the type block, the
// additional income and the reconciliation entries.
void FileFigures(cStatementSet* set, StatementFigures& f, Filing& w) {
  cClientDoc* doc = DocumentOf(set);
  StatementEntry& e = *w.e;
  const int v = w.v;
  if (f.code6) {
    e.secondNetIncome[v] = f.netIncome;
    e.grossIncome[v] += f.grossIncome;
  } else {
    e.netIncome[v] = f.netIncome;
    e.grossIncome[v] = f.grossIncome;
    e.ownershipKind = f.ownershipKind;
    e.startDate = f.start;
    e.endDate = f.end;
    // The entries below are set from the statement's own data only.
    e.secondNetIncome[v] = 0;
    e.reconciliationAddition[v] = 0;
    e.reconciliationDeduction[v] = 0;
  }

  // The type block, written by the first statement of a business.
  if (v == 0 && !f.code6 && IsProgramFarmingType(f.type)) {
    const CcaTotals& t1 = f.t1;
    const int64_t homeOfficeCarryForward =
        doc && doc->SectionAmountCounts() && doc->SectionAmountCounts()[kSlotHomeOfficeCarryForward]
            ? doc->SectionAmounts()[kSlotHomeOfficeCarryForward]
            : 0;
    const int64_t amounts[22] = {
        t1.amount[kCcaClaimed],
        t1.amount[kCcaEligibleAllowance],
        t1.amount[kCcaRecapture] + t1.amount[kCcaEligibleIncome],
        t1.amount[kCcaEligibleGain],
        t1.amount[kCcaTerminalLoss],
        f.expenses,
        f.incomeBeforeAdjustments,
        f.beforeWorkSpace - f.workSpaceClaim,
        f.inventoryAdjustment,
        f.adjustment[3],
        f.adjustment[2],
        f.adjustment[1],
        0,
        f.programAdjustments,
        f.shareOfIncome - homeOfficeCarryForward,
        PositiveDiff(f.vehicles.amount[0], f.vehicles.amount[4]),
        f.vehicles.amount[4],
        homeOfficeCarryForward,
        f.homeOfficeClaim,
        f.partnershipIncome,
        f.partnershipAdjustments,
        f.partnershipExpenses,
    };
    std::memcpy(e.programAmounts, amounts, sizeof amounts);
  } else if (v == 0 && !f.code6 && f.type == kRentalType) {
    e.rentalExpenses = f.expenses;
    e.rentalStreet = set->work.street;
    e.rentalCity = set->work.city;
    e.rentalPostalCode = set->work.postalCode;
    e.rentalProvince = set->work.provinceCode;
  }

  // Additional income of a fiscal period that does not end on 31 December:
  // the part of the period's income above the limit, prorated over the days
  // from the period's end to the end of the year.
  const int64_t excess = PositiveDiff(FloorAtZero(e.netIncome[v]), w.limit.b);
  if (f.nonCalendar) {
    const double ratio = static_cast<double>(w.daysToYearEnd) / static_cast<double>(w.days);
    e.secondNetIncome[v] = f.lastPeriod ? 0 : ApplyRate(excess, ratio);
  }
  EachEntry(doc, kVarAdditIncome, kAdditIncomeAdditional, [&](int64_t a) { e.secondNetIncome[v] = a; });
  EachEntry(doc, kVarAdditIncome, kAdditIncomeDeduction, [&](int64_t a) { e.reconciliationDeduction[v] = a; });

  if (f.nonCalendar)
    w.income = e.secondNetIncome[v] + (v == 0 ? excess : e.netIncome[v]);
  else
    w.income = e.netIncome[v];

  w.reserveLimit = kEmptyAmount;
  EachEntry(doc, kVarBusReserve, kReserveAddition, [&](int64_t a) { e.reconciliationAddition[v] = a; });
  EachEntry(doc, kVarBusReserve, kReserveLimit, [&](int64_t a) { w.reserveLimit = a; });

  int64_t reserves = 0;
  EachEntry(doc, kVarReserve, kReserveQuebec, [&](int64_t a) { reserves += a; });
  e.reserveSum[v] = reserves;
  int64_t earlier = 0;
  for (StatementEntry* p = set->list; p != w.e; ++p) earlier += p->reconciliationBase[v];
  e.earlierBase[v] = earlier;
}

int64_t LimitedBase(const Filing& w, int64_t base) {
  if (w.reserveCut) base = 0;
  if (w.reserveLimit != kEmptyAmount) base = std::min(w.reserveLimit, base);
  return base;
}

int64_t LineDeduction(const StatementFigures& f, const StatementEntry& e, int v) {
  int64_t d = e.reconciliationDeduction[v];
  if (f.nonCalendar) d -= e.secondNetIncome[v];
  if (f.nextYearEnd) d += e.netIncome[v];
  return d;
}

void FileFederal(cStatementSet* set, StatementFigures& f, Filing& w, int64_t* outAmount) {
  StatementEntry& e = *w.e;
  // The federal reserve has no limit base of its own (the transitional
  // reserve of the 1995 stub period has run out): the base is at most 0.
  e.working[0] = 0;
  {
    int64_t restricted = 0, result = 0, limited = 0;
    CalcRestrictedFarmLoss(set, CurResults[kResRestrictedFarmLossesOtherYears],
                           CurResults[kResBusinessStatementsTotalType1026], &restricted, &result, &limited, 0);
  }
  if (!f.code5) {
    if (f.nonCalendar || f.code6 || e.reconciliationAddition[0] != 0)
      e.reconciliationBase[0] = LimitedBase(w, std::min(e.working[0], e.reconciliationAddition[0]));
    else
      e.reconciliationBase[0] = 0;
    e.lineDeduction[0] = LineDeduction(f, e, 0);
    if (outAmount) {
      const bool ended = SectionInteger(DocumentOf(set), kSlotInactive) == kInactiveDisposed;
      *outAmount = ended ? e.reconciliationAddition[0] - e.reconciliationBase[0] : 0;
    }
  }

  // Page "S61": the reconciliation of the fiscal period.
  if ((f.reconciliationOutput & kStmtOutFederalPage) == 0 || f.code5) return;
  if (!f.nonCalendar && e.reconciliationBase[0] == 0 && e.reconciliationDeduction[0] == 0) return;
  BeginPage("S61", 0, 0);
  RaiseFormCount(set, kFormCountS61);
  if (!f.nonCalendar) return;
  BeginGroup(kGroupS61);
  PutText(kS61Identifier, e.identifier ? e.identifier : "");
  PutAmount(kS61Net, e.netIncome[0]);
  PutAmount(kS61LimitX, w.limit.x);
  PutAmount(kS61LimitY, w.limit.y);
  PutAmount(kS61LimitB, w.limit.b);
  PutAmount2(kS61Excess, kS61ExcessCopy, PositiveDiff(FloorAtZero(e.netIncome[0]), w.limit.b));
  PutSmallNumber(kS61DaysToYearEnd, w.daysToYearEnd);
  PutSmallNumber(kS61Days, w.days);
  PutAmount(kS61Additional, e.secondNetIncome[0]);
  EndGroup(kGroupS61);
}

void FileQuebec(cStatementSet* set, StatementFigures& f, Filing& w) {
  StatementEntry& e = *w.e;
  if (!f.code5) {
    LimitQuebecReconciliationBase(set, static_cast<uint32_t>(f.entryIndex));
    e.reconciliationBase[1] = LimitedBase(w, e.reconciliationBase[1]);
  }
  int64_t figure = 0;  // F
  if (f.nextYearEnd)
    figure = e.secondNetIncome[1];
  else if (f.nonCalendar || f.code6)
    figure = w.income - e.reconciliationDeduction[1];
  if (!f.code5) e.lineDeduction[1] = LineDeduction(f, e, 1);

  // Pages "A90" and "A89".
  const uint32_t out = f.reconciliationOutput;
  const bool page = (out & kStmtOutQuebecPage) != 0;
  const bool filing = (out & kStmtOutQuebecFiling) != 0;
  const bool summary = (out & kStmtOutQuebecSummary) != 0;
  if (!(page || filing || summary) || !(f.nonCalendar || f.code6)) return;
  const bool farmOrFish = IsFarmingType(f.type) || f.type == kFishingType;
  if (farmOrFish && filing) return;
  const int b = f.reconciliationFieldBase;
  auto field = [b](int offset) { return static_cast<uint16_t>(b + offset); };
  const int64_t excess = PositiveDiff(FloorAtZero(e.netIncome[1]), w.limit.b);
  const uint8_t instance = static_cast<uint8_t>(f.index);

  if (page) {
    BeginPage("A90", instance, 0);
    RaiseFormCount(set, kFormCountA90);
    if (farmOrFish) AddCount(set, kCounterSituations, kCountQueReconciliationStatement);
    PutCertificationField(nullptr, kA90Certification, 1);
    PutText(kA90BusinessId, f.identifier ? f.identifier : "");
  }
  if (page || summary) {
    ReturnJurisdictionScope quebec(1);
    PutSinText(kA90Sin, CurIdTexts ? CurIdTexts[kIdTextSin] : nullptr);
  }
  if (page || filing) {
    PutAmount(field(kQueNet), e.netIncome[1]);
    if (f.nonCalendar) {
      if (page) PutAmount(field(kQueNetCopy), e.netIncome[1]);
      PutAmount(field(kQueLimitX), w.limit.x);
      PutAmount(field(kQueLimitY), w.limit.y);
      if (page) {
        PutAmount(field(kQueLimitB), w.limit.b);
        PutAmount2(field(kQueExcess), field(kQueExcessCopy), excess);
      }
      PutSmallNumber(field(kQueDaysToYearEnd), w.daysToYearEnd);
      PutSmallNumber(field(kQueDays), w.days);
    }
    if (page) PutAmount(field(kQueIncome), w.income);
    PutAmount(field(kQueFigure), figure);
  }
  if (f.nonCalendar && (page || summary)) PutAmount(field(kQueAdditional), e.secondNetIncome[1]);
  PutAmount(field(kQueDeduction), e.reconciliationDeduction[1]);
  if (page) BeginPage("A89", instance, 0);
  if (f.nextYearEnd && (page || filing)) {
    PutAmount(field(kQueNextNet), FloorAtZero(e.netIncome[1]));
    PutAmount(field(kQueNextLimitX), w.limit.x);
    PutAmount(field(kQueNextLimitY), w.limit.y);
    if (page) {
      PutAmount(field(kQueNextLimitB), w.limit.b);
      PutAmount2(field(kQueNextExcess), field(kQueNextExcessCopy), excess);
    }
    PutSmallNumber(field(kQueNextDaysToYearEnd), w.daysToYearEnd);
    PutSmallNumber(field(kQueNextDays), w.days);
    if (page) PutAmount(field(kQueNextAdditional), e.secondNetIncome[1]);
    PutAmount(field(kQueNextFigure), figure);
  }
  if (e.fiscalPeriodKind == 1 && f.firstYear) {
    PutMark(field(kQueMarkFirstYear));
    if (!f.scheduleOnly) CurResults[kResCountQueReconciliationMarks] += 1;
  }
  if (f.code6) {
    PutMark(field(kQueMarkSecondStatement));
    if (!f.scheduleOnly) CurResults[kResCountQueReconciliationMarks] += 1;
  }
  if (f.code6 || (!farmOrFish && f.firstYear)) AddCount(set, kCounterSituations, kCountQueReconciliationStatement);
  if (page && set->context) PutText(kA90Identifier, set->context->dateText);
}

}  // namespace

int32_t DaysToYearEnd(const StatementFigures& f, uint32_t taxYear) {
  if (!f.nextYearEnd && !f.nonCalendar) return 0;
  DateValue yearEnd = DateValue::FromParts(31, 12, static_cast<uint16_t>(taxYear));
  yearEnd.ComputeDayNumber();
  DateValue from = f.nextYearEnd ? f.start : f.end;
  from.ComputeDayNumber();
  int64_t days = static_cast<int64_t>(yearEnd.dayNumber) - static_cast<int64_t>(from.dayNumber);
  if (f.nextYearEnd) days += 1;
  const int64_t yearDays = DateValue::IsLeapYear(taxYear) ? 366 : 365;
  return static_cast<int32_t>(std::clamp<int64_t>(days, 1, yearDays));
}

AdditionalIncomeLimit AdditionalIncomeLimitOf(const StatementFigures& f) {
  AdditionalIncomeLimit l{};
  l.x = ApplyRate(f.t1.amount[kCcaClass51Gain], f.share) + 2 * f.t2.amount[kCcaClass51Gain] +
        f.t3.amount[kCcaClass51Gain];
  l.y = CurResults ? CurResults[f.view == 0 ? kLine254CapitalGainsDeduction : kQueLine292] : 0;
  l.b = std::min(l.x, l.y);
  return l;
}

int32_t FindStatementEntry(cStatementSet* set, const StatementFigures& f) {
  if (!set || !set->list) return NoEntry();
  const int32_t self = f.index + 1;
  for (uint32_t i = 0; i < set->entryCount; ++i)
    if (set->list[i].claimedBy == self) return static_cast<int32_t>(i);
  if (f.code6) {
    for (uint32_t i = 0; i < set->entryCount; ++i)
      if (set->list[i].claimedBy != 0 && SameIdentifier(set->list[i].identifier, f.identifier))
        return static_cast<int32_t>(i);
  }
  for (uint32_t i = 0; i < set->entryCount; ++i) {
    if (set->list[i].claimedBy == 0) {
      Claim(set->list[i], f);
      return static_cast<int32_t>(i);
    }
  }
  if (!f.code6) return NoEntry();
  // A second fiscal period whose first is not among the statements: the
  // list has no entry counted for it, so it gets one of its own.
  void* grown = std::realloc(set->list, (set->entryCount + 1) * sizeof(StatementEntry));
  if (!grown) return NoEntry();
  set->list = static_cast<StatementEntry*>(grown);
  StatementEntry& added = set->list[set->entryCount];
  std::memset(static_cast<void*>(&added), 0, sizeof added);  // as the list was made: all zero
  Claim(added, f);
  return static_cast<int32_t>(set->entryCount++);
}

void FileStatementEntry(cStatementSet* set, StatementFigures& f, int64_t* outAmount) {
  if (!set || !set->list || f.entryIndex < 0 || static_cast<uint32_t>(f.entryIndex) >= set->entryCount) return;
  const int v = f.view == 1 ? 1 : 0;
  cClientDoc* doc = DocumentOf(set);

  // The business number the reconciliation page prints: the GST number,
  // replaced by the business number when there is one.
  if (v == 0) {
    if (const char* gst = SectionText(doc, kVarGstNumber)) set->work.businessNumber = gst;
    if (const char* bn = SectionText(doc, kVarBusNumber)) set->work.businessNumber = bn;
  }

  Filing w{};
  w.v = v;
  w.e = &set->list[f.entryIndex];
  w.limit = AdditionalIncomeLimitOf(f);
  w.daysToYearEnd = DaysToYearEnd(f, TaxYearOf(set));
  w.days = f.periodDays > 0 ? f.periodDays : 1;
  w.reserveCut = f.code9 || (set->context && (set->context->bankruptcyStatus != 0 || set->context->statusChanged));
  FileFigures(set, f, w);
  if (v == 0)
    FileFederal(set, f, w, outAmount);
  else
    FileQuebec(set, f, w);

  // The statement's income shared among the jurisdictions.
  const StatementEntry& e = *w.e;
  if ((f.flags & kStmtCount) == 0 || f.type == kRentalType || f.code5) return;
  int64_t amount = e.reconciliationAddition[v] - e.lineDeduction[v] - e.reconciliationBase[v] + e.netIncome[v];
  if (!f.nonCalendar) amount += e.secondNetIncome[v];
  const uint32_t hasIncome = f.grossIncome != 0 || f.netIncome != 0 ? 1 : 0;
  DocumentRecords records(doc);
  AllocateToJurisdictions(v, amount, kJurisdictBusiness, hasIncome, 0, doc ? &records : nullptr);
}
