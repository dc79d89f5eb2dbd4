#include "quebec/stages/quelinedetails.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"

namespace {

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// ---- Security options ----
constexpr int kSectionEmploymentSlips = 1;
constexpr int kSectionStockOptions = 154;
constexpr uint16_t kVarFootnotesT4 = 12512;
constexpr uint16_t kVarQDefStock = 14619;
constexpr int kSlotDefStockOpt = 0;   // Def-StockOpt
constexpr int kSlotDispStockOp = 2;   // Disp-StockOp
constexpr int32_t kFootnoteDeductionA = 10;
constexpr int32_t kFootnoteDeductionB = 27;
constexpr int32_t kQDefCode1 = 1;
constexpr int32_t kQDefCode2 = 2;
constexpr double kFootnoteHalf = 0.5;
constexpr double kOptionRate1 = 0.5;
constexpr double kOptionRate2 = 0.375;
constexpr double kOptionRate3 = 0.25;

// ---- Line 402 ----
constexpr int kSectionSlips = 92;
constexpr int kSectionFedNonTaxable = 195;
constexpr int kSlotSlipKind = 17;        // T-Slip
constexpr int kSlotWorkersComp = 169;    // WorkersComp (amount)
constexpr int kSlotDaysRl5 = 3;          // Number-Days.rl5 (integer)
constexpr int kSlotFedNonTaxBen = 0;     // FedNonTaxBen (amount)
constexpr int kSlotDaysFed = 0;          // Number-Days.fed (integer)
constexpr int32_t kSlipKindReplacement = 31;

// ---- Line 424 ----
constexpr int kSectionHbpRepayment = 16;
constexpr int kSectionLlpRepayment = 137;
constexpr int kSlotDesigPayment = 5;  // Desig-Paymnt
constexpr int kSlotLlpPayment = 1;    // LLP-Payment
constexpr double kLine424Rate1 = 0.2;
constexpr double kLine424Rate2 = 0.15;
constexpr int64_t kLine424FirstCap = 1'000'00;
constexpr int64_t kLine424SecondCap = 750'00;
constexpr int64_t kLine424SecondLimit = 5'000'00;
constexpr int32_t kLine424MaxAge = 65;
constexpr uint8_t kLine424Print = 0x01;
constexpr uint8_t kLine424Unused = 0x20;
constexpr uint16_t kVarTSlip = 12461;
constexpr uint16_t kVarFstqCf = 13537;
constexpr int32_t kHistSlipKindFstq = 21;
constexpr uint16_t kHistCodeA1 = 9;
constexpr uint16_t kHistCodeA2 = 10;
constexpr uint16_t kHistCodeA3 = 8;

constexpr int kJurisdictionQuebec = 1;

bool HasSection(const PersonRecord& p, int section) { return p.sectionCounts[section] != 0; }

}  // namespace

void outQueLine378Details(int32_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;

  // Employment slip footnotes: the Quebec amount when given, else half the
  // amount.
  int64_t a = 0;
  int64_t b = 0;
  if (HasSection(p, kSectionEmploymentSlips)) {
    for (int32_t mode = kSectionFirst; GetSection(slot, kSectionEmploymentSlips, mode); mode = kSectionNext) {
      for (int32_t fm = kFieldRestart | kFieldInSection; GetField(slot, kVarFootnotesT4, fm) != 0;
           fm = kFieldNext | kFieldInSection) {
        const int64_t amount = CurrentField.quebecValuePresent != 0 ? CurrentField.secondAmount
                                                                     : ApplyRate(CurrentField.amount, kFootnoteHalf);
        if (CurrentField.companionChoice == kFootnoteDeductionA) a += amount;
        if (CurrentField.companionChoice == kFootnoteDeductionB) b += amount;
      }
    }
  }

  int64_t x = 0;
  int64_t y = 0;
  int64_t k1 = 0;
  int64_t k2 = 0;
  if (HasSection(p, kSectionStockOptions) && GetSection(slot, kSectionStockOptions, kSectionFirst)) {
    x = SectionValues.amounts[kSlotDispStockOp];
    y = SectionValues.amounts[kSlotDefStockOpt];
    for (int32_t fm = kFieldRestart | kFieldInSection; GetField(slot, kVarQDefStock, fm) != 0;
         fm = kFieldNext | kFieldInSection) {
      if (CurrentField.companionChoice == kQDefCode1) k1 = CurrentField.amount;
      if (CurrentField.companionChoice == kQDefCode2) k2 = CurrentField.amount;
    }
  }

  const int64_t m1 = std::min(k1, x);
  const int64_t m2 = std::min(k2, x - m1);
  const int64_t m3 = std::min(x - m1 - m2, y - m1 - m2);
  const int64_t pp = ApplyRate(m3, kOptionRate3) + r[kResEntry371];
  const int64_t total = a + b + ApplyRate(m1, kOptionRate1) + ApplyRate(m2, kOptionRate2) + pp;

  if (flags == 0) {
    r[kResSecurityOptionsAmount] += PositiveDiff(k1, m1);
    r[kResSecurityOptionsAmount593] += PositiveDiff(k2, m2);
    r[kResQueSecurityOptionsDeduction] = total;
  }
  if ((flags & 1) != 0) {
    BeginQueLinePage(297);
    BeginGroup(2971);
    PutAmount(370, a);
    PutAmount(371, b);
    PutAmount(379, m1);
    PutAmount(380, ApplyRate(m1, kOptionRate1));
    PutAmount(3810, m2);
    PutAmount(381, ApplyRate(m2, kOptionRate2));
    PutAmount(3820, x - m1 - m2);
    PutAmount(382, pp);
    PutAmount(378, total);
    EndGroup(2971);
  }
}

int64_t CalcQueLine402(int32_t print) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  const int64_t* r = p.results;
  const YearParameters& y = YearParams;

  int64_t income = 0;
  int64_t days = 0;
  if (HasSection(p, kSectionSlips)) {
    for (int32_t mode = kSectionFirst; GetSection(slot, kSectionSlips, mode); mode = kSectionNext) {
      if (SectionValues.integers[kSlotSlipKind] != kSlipKindReplacement) continue;
      income += SectionValues.amounts[kSlotWorkersComp];
      days += SectionValues.integers[kSlotDaysRl5];
    }
  }
  if (HasSection(p, kSectionFedNonTaxable) && GetSection(slot, kSectionFedNonTaxable, kSectionFirst)) {
    income += SectionValues.amounts[kSlotFedNonTaxBen];
    days += SectionValues.integers[kSlotDaysFed];
  }
  days = std::min<int64_t>(days, y.DaysInYear);

  const double dailyCents = y.QueReplacementDailyAmount * 100.0;
  const int64_t r1 = ApplyRate(income, y.QueReplacementIncomeRate);
  const int64_t r2 = ApplyRate(days, dailyCents);
  const int64_t m = std::min(r1, r2);

  if (print != 0) {
    if (days != 0 && income != 0) {
      BeginQueLinePage(402);
      BeginGroup(402);
      PutAmount(4207, income);
      PutAmount(4201, days);
      PutAmount(4209, r1);
      PutAmount(4203, r2);
      PutAmount(4216, m);
      EndGroup(402);
    }
    return 0;
  }
  const int64_t yearMax = ApplyRate(y.DaysInYear, dailyCents);
  return std::min(yearMax, r[kResReplacementIncomeAmountAddedLine] + m);
}

int64_t CalcQueLine250Limit(int32_t print) {
  const int64_t* r = CurResults;
  const int64_t x = r[kResReducedCopyrightAmount] + YearParams.QueLine250Allowance;
  const int64_t rest = PositiveDiff(r[kResCopyrightDeduction], x);
  const int64_t result = std::min(r[kResAnnuityAveraging], rest);
  if (print != 0) {
    BeginQueLinePage(250);
    BeginGroup(2500);
    PutAmount(2501, r[kResAnnuityAveraging]);
    PutAmount(2502, r[kResCopyrightDeduction]);
    PutAmount(2504, r[kResReducedCopyrightAmount]);
    PutAmount2(2505, 2595, x);
    PutAmount(2506, rest);
    PutAmount(2507, result);
    EndGroup(2500);
  }
  return result;
}

int64_t outQueLine440Details(uint32_t flags) {
  const PersonRecord& p = CurrentRecord();
  const YearParameters& y = YearParams;
  const int64_t gifts = CurResults[kResQueDonationsClaimed];
  const int64_t first = std::min(gifts, y.QueDonationThreshold);
  const int64_t rest = PositiveDiff(gifts, first);
  const int64_t raised = ApplyRate(rest, y.QueDonationHighRateFactor);
  const int64_t result = first + raised;
  if ((flags & 1) != 0) {
    // Quebec claims by gift category: 0 and 7 on the first line, 1 to 4
    // and 6 on the second; category 5 counts in the total only.
    const DonationBlock* q = p.Donations[kJurisdictionQuebec];
    BeginQueLinePage(389);
    BeginGroup(389);
    PutAmount(440, q[0].claim + q[7].claim);
    PutAmount(442, q[1].claim + q[2].claim + q[3].claim + q[4].claim + q[6].claim);
    PutAmount(443, gifts);
    PutAmount2Always(444, 445, first);
    PutAmount(446, rest);
    PutAmount2Always(447, 448, raised);
    PutAmountAlways(449, result);
    EndGroup(389);
  }
  return result;
}

int64_t CalcQueLine252(int32_t print) {
  const int64_t* r = CurResults;
  const int64_t rest =
      PositiveDiff(r[kQueForm34000Line36InvestIncome], r[kQueForm34000Line18InvestExpenses] + r[kQueForm34000Line54]);
  const int64_t result = std::min(r[kResCarChargeCarryForwardCompanion293], rest);
  if (print != 0) {
    BeginQueLinePage(252);
    BeginGroup(2520);
    PutAmount(2521, r[kResCarChargeCarryForwardCompanion293]);
    PutAmount(2522, r[kQueForm34000Line36InvestIncome]);
    PutAmount(2523, r[kQueForm34000Line18InvestExpenses]);
    PutAmount(2524, r[kQueForm34000Line54]);
    PutAmount2(25250, 2525, rest);
    PutAmount(2526, result);
    EndGroup(2520);
  }
  return result;
}

void outQueLine424Details(uint8_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;

  // The designated home-buyers' and lifelong-learning repayments, when given.
  bool hasH = false;
  bool hasP = false;
  int64_t h = 0;
  int64_t pay = 0;
  if (HasSection(p, kSectionHbpRepayment) && GetSection(slot, kSectionHbpRepayment, kSectionFirst) &&
      SectionValues.amountCounts[kSlotDesigPayment] != 0) {
    hasH = true;
    h = SectionValues.amounts[kSlotDesigPayment];
  }
  if (HasSection(p, kSectionLlpRepayment) && GetSection(slot, kSectionLlpRepayment, kSectionFirst) &&
      SectionValues.amountCounts[kSlotLlpPayment] != 0) {
    hasP = true;
    pay = SectionValues.amounts[kSlotLlpPayment];
  }

  const int64_t s708 = r[kResCreditAmountA1];
  const int64_t s711 = r[kResCreditAmountA2];
  const int64_t s715 = r[kResCreditAmountA3];
  const int64_t s720 = r[kResCreditAmountA4];
  int64_t a = s708;
  int64_t b = s711;
  int64_t c = s715;
  int64_t d = s720;
  if (hasH) {
    a = h <= s708 ? s708 - h : 0;
    c = s715 - std::min(PositiveDiff(h, s708), s715);
  }
  if (hasP) {
    b = s711 - std::min(pay, s711);
    d = s720 - std::min(PositiveDiff(pay, s711), s720);
  }

  const int64_t q = r[kResEntry368];
  const int64_t r1 = std::min(ApplyRate(q, kLine424Rate1), kLine424FirstCap);

  const int64_t xAll = FloorAtZero(r[kResEntry546]) + r[kResEntry671];
  const int64_t xUsed = FloorAtZero(std::min(xAll, PositiveDiff(kLine424SecondLimit, q)));
  const int64_t r2 = std::min(ApplyRate(xUsed, kLine424Rate2), kLine424SecondCap);

  const int64_t s1 = r[kResEntry561] + b + a;
  const int64_t s2 = r[kResEntry560] + d + c;
  const int64_t z = s1 + s2 + r[kResEntry1138];
  const int64_t zUsed = FloorAtZero(std::min(z, PositiveDiff(y.QueLine424ThirdLimit, xUsed + q)));
  const int64_t r3 = ApplyRate(zUsed, kLine424Rate2);

  const int64_t credit = p.age < kLine424MaxAge ? MinAmount(3, r1 + r2 + r3, r[kResEntry1191], y.QueLine424CreditCap) : 0;
  r[kQueLine424Credit] = credit;
  GetLineOverride(kFormTP1, 424, &r[kQueLine424Credit]);
  const int64_t line424 = r[kQueLine424Credit];

  // The parts of the three bases used by the line (after its override) and
  // what is left of each base for the next year.
  const int64_t u1 = std::min(r1, line424);
  const int64_t u2 = std::min(r2, PositiveDiff(credit, u1));
  const int64_t unused1 = PositiveDiff(q, std::min(q, DivideByRate(u1, kLine424Rate1)));
  const int64_t unused2 = PositiveDiff(xAll, std::min(xAll, DivideByRate(u2, kLine424Rate2)));
  const int64_t unused3 = PositiveDiff(z, std::min(z, DivideByRate(PositiveDiff(credit, u1 + u2), kLine424Rate2)));

  if ((flags & kLine424Print) != 0) {
    BeginQueLinePage(424);
    BeginGroup(424);
    PutAmount(929, r[kResEntry1138]);
    PutAmount(918, s1);
    PutAmount(915, s2);
    PutAmount(919, zUsed);
    PutAmount(907, r3);
    PutAmountAlways(908, credit);
    EndGroup(424);
  }
  if ((flags & kLine424Unused) != 0) {
    PutAmount(30, unused1);
    PutAmount(31, unused2);
    PutAmount(32, unused3);
    if (unused1 != 0 || unused2 != 0 || unused3 != 0) {
      AddHistGroup(slot, kSectionSlips);
      AddHistInt(slot, kVarTSlip, kHistSlipKindFstq);
      if (unused1 != 0) AddHistAmountInt(slot, kVarFstqCf, unused1, 0, 0, kHistCodeA1);
      if (unused2 != 0) AddHistAmountInt(slot, kVarFstqCf, unused2, 0, 0, kHistCodeA2);
      if (unused3 != 0) AddHistAmountInt(slot, kVarFstqCf, unused3, 0, 0, kHistCodeA3);
      AddHistGroup(slot, -1);
    }
  }
}
