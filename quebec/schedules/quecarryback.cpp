/*
 * Works out the current person's losses of the year from the stored result lines, splits them into
 * five kinds and offers each kind to the three preceding years as the carry-back section asks.
 * outQueA50A51 reads the requests, stores the outcome by kind and, in the last pass, prints the
 * same figures on two pages. outQueA72 stands apart: it gathers the requests of kinds 6 to 11 for
 * a page of its own and limits only kind 8. The business income lines and form 27000 must be
 * computed beforehand, because their stored results are the input here.
 */
#include "quebec/schedules/quecarryback.h"

#include <algorithm>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/queformcount.h"

namespace {

constexpr int32_t kSectionCarryBack = 66;
// Both slots are 0 because they index different arrays, SectionValues.integers for the kind and
// SectionValues.amounts for the amount.
constexpr int kSlotKind = 0;              // Carry-Back (integer)
constexpr int kSlotAmount = 0;            // Amount.cb
constexpr uint16_t kVarAmountsByYear = 14646;  // Amounts.cb, companion year
constexpr uint16_t kVarAmountByCode = 14617;   // Amount.cbl, companion code
constexpr int64_t kHigherKindsMask = 0xFF;     // result 722: requests of kinds 6 and more
constexpr int32_t kYearsBack = 3;
constexpr int kFormCountA50 = 131;
constexpr int kFormCountA72 = 132;
constexpr int kIdTextPhoneOffice = 7;

// Pos and Neg split a signed amount into two non-negative columns, of which at most one is
// non-zero: -300 gives Pos 0 and Neg 300.
int64_t Pos(int64_t x) { return FloorAtZero(x); }
int64_t Neg(int64_t x) { return FloorAtZero(-x); }

bool HasCarryBackSection() { return CurrentRecord().sectionCounts[kSectionCarryBack] != 0; }

// Index 0 for TaxYear - 3, 1 for - 2, 2 for - 1; -1 for any other year.
int32_t YearIndex(int32_t year) {
  // With TaxYear 2020, 2017 gives back 3 and index 0, and 2019 gives index 2. The year itself
  // gives back 0 and so -1, which callers must test before using the result as an index.
  const int32_t back = TaxYear - year;
  return back >= 1 && back <= kYearsBack ? kYearsBack - back : -1;
}

// One loss spread over the three years, the oldest served first.
struct Spread {
  int64_t loss = 0;
  int64_t a3 = 0, a2 = 0, a1 = 0;  // three, two and one years back
  int64_t total = 0;
  int64_t left = 0;
};

// Each year takes the smaller of its request and what the older years left. A loss of 1,000 with
// requests of 600, 300 and 400 gives 600, 300 and 100, a total of 1,000 and nothing left. A year
// without a request gets 0; its share is not moved to another year.
Spread SpreadLoss(int64_t loss, const int64_t requested[kYearsBack]) {
  Spread s;
  s.loss = loss;
  s.a3 = std::min(loss, requested[0]);
  s.a2 = std::min(loss - s.a3, requested[1]);
  s.a1 = std::min(loss - s.a3 - s.a2, requested[2]);
  s.total = s.a1 + s.a2 + s.a3;
  s.left = PositiveDiff(loss, s.total);
  return s;
}

// The fields are passed oldest year first, in the order SpreadLoss serves them, and the total goes
// to two fields.
void PutSpread(uint16_t f3, uint16_t f2, uint16_t f1, uint16_t total1, uint16_t total2, const Spread& s) {
  PutAmount(f3, s.a3);
  PutAmount(f2, s.a2);
  PutAmount(f1, s.a1);
  PutAmount2(total1, total2, s.total);
}

void PutIdentification(const PersonRecord& p) {
  PutText(110, p.IdTexts[kIdTextLastName]);
  PutText(10, p.IdTexts[kIdTextFirstName]);
  PutText(1, p.IdTexts[kIdTextSin]);
  PutText(2, p.IdTexts[kIdTextStreet]);
  PutText(3, p.IdTexts[kIdTextCity]);
  PutText(4, p.IdTexts[kIdTextPostCode]);
}

}  // namespace

int64_t LppLossLeft() { return CurrentRecord().LppLossLeft; }

void outQueA50A51() {
  ReturnJurisdiction = 1;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;

  // The carry-back asked for, by kind 1 to 5 and year; a later value
  // replaces an earlier one.
  int64_t requested[6][kYearsBack] = {};
  for (bool found = GetSection(CurrentPerson, kSectionCarryBack, kSectionFirst); found;
       found = GetSection(CurrentPerson, kSectionCarryBack, kSectionNext)) {
    const int32_t kind = SectionValues.integers[kSlotKind];
    // The kind is used directly as a row index, so this test also keeps it inside the array; row 0
    // stays unused.
    if (kind < 1 || kind > 5) continue;
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, kVarAmountsByYear, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      const int32_t y = YearIndex(CurrentField.companionInteger);
      // Amounts tied to a year outside the three preceding ones are dropped.
      if (y >= 0) requested[kind][y] = CurrentField.amount;
    }
  }

  // Income and losses of the year by source.
  const int64_t e1 = r[kQueLine101EmploymentIncome] + r[kQueLine105] + r[kQueLine107OtherEmploymentIncome] -
                     r[kQueLine205] - r[kQueLine207EmploymentDeductions];
  // The two CNIL items are taken off here and again off e5, so they cancel out in gains as long as
  // e2 stays positive.
  const int64_t e2 = r[kQueLine130InterestIncome] - r[kQueLine231] + r[kQueLine128TaxableDividends] -
                     r[kResCnil6808ItemB] - r[kResCnil6808ItemC];
  const int64_t e3 = r[kQueLine136];
  const int64_t e4 = r[kResEntry1075] + r[kResEntry564] + r[kLine113OldAgeSecurity] + r[kResPensionAmount] +
                     r[kQueLine119] + r[kQueLine142SupportPaymentsReceived] + r[kLine119] +
                     r[kResOtherIncomeTotalCarriedTp] + r[kResQueForeignIncomeDeductionB] + r[kExtGrants];
  const int64_t e5 = r[kQueLine225SupportPaymentsDeductible] - r[kResRepaidAmountCode5] +
                     r[kResE5DeductionsLossYear] + r[kQueLine241ResourceDeductions] + r[kQueLine228MovingExpenses] +
                     r[kQueLine214] + r[kQueLine250OtherDeductions] - r[kResCnil6808ItemB] - r[kResCnil6808ItemC];
  // The foreign income deduction B is part of e4 as well, so it enters as income there and leaves
  // as a deduction here.
  const int64_t e6 = r[kResPartnershipMemberDeduction] + r[kResAdditionalDeductionCode1Que] +
                     r[kResForeignIncomeDeductionA] + r[kResPensionIncomeCutA] + r[kQueLine293DeductionExemptIncome] +
                     r[kResClearedBankruptcyKind3] + r[kResQueSecurityOptionsDeduction] +
                     r[kResAdditionalDeductionCode4Que] + r[kResQuePartnershipCcaAmountK3] +
                     r[kResQuePartnershipCcaAmountK4] + r[kResCappedGainShareHistDeduction] + r[kQueLine295] +
                     r[kResQueForeignIncomeDeductionB];
  const int64_t e7 =
      r[kQueLine260] + ApplyRate(std::min(r[kQueForm34000Line64InvestExpenseAdjustment], r[kQueLine290]),
                                 YearParams.QueInvestExpenseRate);
  const int64_t b1 = r[kQueForm32000Line23BusinessIncome];
  const int64_t b2 = r[kQueForm32000Line24BusinessIncome];
  const int64_t b3 = r[kQueForm32000Line25BusinessIncome];
  const int64_t b4 = r[kQueForm32000Line26BusinessIncome];
  const int64_t b5 = r[kResEntry1050];
  const int64_t a66 = r[kResPageA66AmountPreviousCall];
  const int64_t l139 = r[kQueLine139];
  const int64_t l147 = r[kQueLine147];
  const int64_t l148 = r[kQueLine148OtherPensionBenefit];
  const int64_t l234 = r[kQueLine234];
  const int64_t l252 = r[kQueLine252];
  const int64_t l290 = r[kQueLine290];
  const int64_t l292 = r[kQueLine292];

  const int64_t positive = Pos(b1 - a66) + Pos(b5) + Pos(b4) + Pos(b3) + Pos(l139) + Pos(b2) + Pos(e4) + Pos(e3) +
                           Pos(e2) + Pos(e1) + l148 + l147 + e7;
  const int64_t negative = Pos(a66 - b1) + Neg(b5) + Neg(b4) + Neg(b3) + Neg(b2) + Pos(l290) + Pos(l234) +
                           Pos(l292) + Neg(e1) + Neg(e2) + Neg(e3) + l252;
  const int64_t gains = PositiveDiff(positive, e5);
  // With positive 20,000 and e5 5,000, gains are 15,000; negative 18,000 and e6 1,000 then leave a
  // loss of 4,000.
  const int64_t loss = Pos(negative + e6 - gains);  // L
  const int64_t line24 = std::min(loss, Neg(b2));   // FL
  r[kResKind3LossYear] = loss - line24;

  const Spread kind3 = SpreadLoss(r[kResKind3LossYear], requested[3]);
  r[kResKind3LossLeftAfter] = kind3.left;
  const Spread kind2 = SpreadLoss(line24, requested[2]);
  r[kResKind2LossLeftAfter] = kind2.left;
  const Spread kind5 = SpreadLoss(Neg(r[kQueForm27000Line98]), requested[5]);
  r[kResKind5LossLeftAfter] = kind5.left;
  // The listed-personal-property loss of the year (form 27000 line 18), once,
  // within what is left of it.
  const Spread kind4 = SpreadLoss(std::min(Neg(p.QueCapGainLines[18]), LppLossLeft()), requested[4]);
  // Only the amount carried back is stored. LppLossLeft itself is not reduced, so a call in a
  // later pass works from the same balance and does not take the loss twice.
  p.LppLossCarriedBack = kind4.total;
  const Spread kind1 = SpreadLoss(r[kResRestrictedFarmLoss], requested[1]);
  r[kResKind1LossLeftAfter] = kind1.left;

  // The results above are needed in every pass, the pages only in the last one, so nothing may be
  // printed before this test.
  if (LastPass == 0) return;
  const bool section = HasCarryBackSection();
  // The low byte of the request count belongs to kinds 6 and more, so only the higher bits call
  // for these pages: 0x100 does, 0x05 does not. Such a request brings the pages out even when the
  // loss is zero.
  const bool lowerKinds = section && (r[kResCountLossCarryBackRequests] & ~kHigherKindsMask) != 0;
  if (loss == 0 && !lowerKinds) return;
  const uint8_t pageByte = section ? 0 : 1;

  BeginPage("A50", 0, pageByte);
  RaisePersonFormCount(p, kFormCountA50);
  PutIdentification(p);
  PutAmount(5, Pos(e1));
  PutAmount(6, Neg(e1));
  PutAmount(7, Pos(e2));
  PutAmount(8, Neg(e2));
  PutAmount(21, Pos(l139));
  PutAmount(57, Neg(l139));
  PutAmount(11, Pos(e3));
  PutAmount(12, Neg(e3));
  PutAmount(104, Pos(b1 - a66));
  PutAmount(1040, Pos(a66 - b1));
  PutAmount(105, Pos(b2));
  PutAmount(1050, Neg(b2));
  PutAmount(106, Pos(b3));
  PutAmount(1060, Neg(b3));
  PutAmount(107, Pos(b4));
  PutAmount(1070, Neg(b4));
  PutAmount(108, Pos(b5));
  PutAmount(1080, Neg(b5));
  PutAmount(111, l147);
  PutAmount(14, Pos(l234));
  PutAmount(56, l290);
  PutAmount(23, Pos(l292));
  PutAmount(58, e6);
  PutAmount(1300, l252);
  PutAmount(99, e7);
  PutAmount(70, l148);
  PutAmount(24, Pos(e4));
  PutAmount(25, positive);
  // e6 is shown alone in field 58 and again inside this total, which is the figure that gains are
  // taken from to get the loss.
  PutAmount(26, negative + e6);
  PutAmount(27, e5);
  PutAmount2(28, 29, gains);
  PutAmount(30, loss);
  PutAmount(34, line24);
  PutAmount(35, r[kResKind3LossYear]);
  PutSpread(38, 39, 40, 41, 42, kind3);
  PutAmount(43, r[kResKind3LossLeftAfter]);

  // Several field numbers used on A50, such as 10, 14 and 21, carry other amounts here, so the
  // fields below must stay after this call.
  BeginPage("A51", 0, pageByte);
  if (section) p.SituationFlags[kCountPageA51] += 1;
  PutAmount(33, Neg(b2));
  PutAmount(49, line24);
  PutSpread(50, 51, 52, 53, 54, kind2);
  PutAmount(55, r[kResKind2LossLeftAfter]);
  PutAmount(510, kind5.loss);
  PutSpread(511, 512, 513, 514, 515, kind5);
  PutAmount(516, r[kResKind5LossLeftAfter]);
  PutAmountAlways(93, kind4.loss);
  PutSpread(10, 11, 12, 13, 14, kind4);
  PutAmount(15, kind4.left);
  PutAmount(16, kind1.loss);
  PutSpread(17, 18, 19, 20, 21, kind1);
  PutAmount(22, r[kResKind1LossLeftAfter]);
  PutDateOrToday(23);
  const uint32_t phone = p.IdNumbers[kIdValuePrintPhone];
  if (phone == 1 || phone == 3) PutText(24, p.IdTexts[kIdTextPhone]);
  if (phone == 2 || phone == 4) PutText(24, p.IdTexts[kIdTextPhoneOffice]);
}

void outQueA72() {
  if (LastPass == 0) return;
  PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;

  // Each amount keeps the first non-zero value the instances give it.
  int64_t k6 = 0, k7 = 0, k11 = 0, c1 = 0, c2 = 0;
  int64_t a8[kYearsBack] = {}, a9[kYearsBack] = {};
  // A zero does not count as a value: 0, 500 and 300 in turn keep 500. This is the reverse of
  // outQueA50A51, where the last value wins.
  auto keep = [](int64_t& target, int64_t value) {
    if (target == 0) target = value;
  };
  for (bool found = GetSection(CurrentPerson, kSectionCarryBack, kSectionFirst); found;
       found = GetSection(CurrentPerson, kSectionCarryBack, kSectionNext)) {
    const int32_t kind = SectionValues.integers[kSlotKind];
    const int64_t amount = SectionValues.amounts[kSlotAmount];
    if (kind == 6) keep(k6, amount);
    if (kind == 7) keep(k7, amount);
    if (kind == 11) keep(k11, amount);
    if (kind == 8 || kind == 9) {
      int64_t* years = kind == 8 ? a8 : a9;
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, kVarAmountsByYear, mode) != 0;
           mode = kFieldNext | kFieldInSection) {
        const int32_t y = YearIndex(CurrentField.companionInteger);
        if (y >= 0) keep(years[y], CurrentField.amount);
      }
    }
    if (kind == 10) {
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, kVarAmountByCode, mode) != 0;
           mode = kFieldNext | kFieldInSection) {
        // Kind 10 is split by the companion code instead of by year; codes other than 1 and 2 are
        // ignored.
        if (CurrentField.companionChoice == 1) keep(c1, CurrentField.amount);
        if (CurrentField.companionChoice == 2) keep(c2, CurrentField.amount);
      }
    }
  }

  // Kind 8 goes back against the investment expenses added back this year
  // (TP-1 line 260 and form 34000 line 64), the oldest year first.
  int64_t room = r[kQueLine260] + r[kQueForm34000Line64InvestExpenseAdjustment];
  int64_t s8 = 0;
  // The array is cut in place, so the yearly fields printed later show the limited amounts. With
  // room for 1,000 and requests of 700, 500 and 200, the years get 700, 300 and 0, and s8 is
  // 1,000.
  for (int64_t& a : a8) {
    a = std::min(a, room);
    room = PositiveDiff(room, a);
    s8 += a;
  }
  const int64_t s9 = a9[0] + a9[1] + a9[2];
  const int64_t s10 = c1 + c2;

  // No amount is tested before the page opens, so a call in the last pass writes and counts A72
  // even when nothing was requested.
  BeginPage("A72", 0, 0);
  RaisePersonFormCount(p, kFormCountA72);
  p.SituationFlags[kCountPageA72] += 1;
  PutText(910, p.displayNames[kDisplayNameLastFirst]);
  PutText(91, p.IdTexts[kIdTextSin]);
  PutText(92, p.IdTexts[kIdTextStreet]);
  PutText(93, p.IdTexts[kIdTextCity]);
  PutText(94, ProvinceAbbrev(p.IdNumbers[kIdValueProvResidence]));
  PutText(95, p.IdTexts[kIdTextPostCode]);
  if (k6 != 0) {
    PutMark(211);
    PutAmount(212, k6);
  }
  if (k7 != 0) {
    PutMark(221);
    PutAmountAlways(222, k7);
  }
  if (s8 != 0) {
    PutMark(231);
    PutAmountAlways(232, s8);
    PutAmount(233, a8[0]);
    PutAmount(234, a8[1]);
    PutAmount(235, a8[2]);
  }
  // The group stays open until EndGroup at the end of the function, so no return may be added in
  // between.
  BeginGroup(2000);
  if (s9 != 0) {
    PutMark(241);
    PutAmountAlways(242, s9);
    PutAmount(243, a9[0]);
    PutAmount(244, a9[1]);
    PutAmount(245, a9[2]);
  }
  if (s10 != 0) {
    PutMark(251);
    PutAmountAlways(252, s10);
    PutAmount(253, c1);
    PutAmount(254, c2);
  }
  if (k11 != 0) {
    PutMark(261);
    PutAmount(262, k11);
  }
  PutDateOrToday(310);
  PutText(320, p.IdTexts[kIdTextPhone]);
  EndGroup(2000);
}
