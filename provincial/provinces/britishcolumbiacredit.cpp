#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provinces/britishcolumbia.h"
#include "provincial/provinces/provclaimant.h"
#include "provincial/provstate.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 50000;  // British Columbia form base

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kLineFlags = 0x200;

constexpr int32_t kAdultAge = 18;
constexpr int32_t kMinimumAge = 16;
constexpr uint8_t kCoupleWithSpouse = 2;
constexpr int32_t kInPrison = 1;

// Marital status (identification value 49): married and common-law have
// the higher threshold.
constexpr int kIdValueMaritalStatus = 49;
constexpr uint32_t kMarried = 2;
constexpr uint32_t kCommonLaw = 7;

bool Eligible(const PersonRecord& q) {
  const uint32_t b = Bankruptcy(q);
  // Above 18, age alone is enough. From 16 to 18 a person also needs family members or a spouse,
  // so an 18-year-old with neither fails.
  const bool ageTest =
      q.age > kAdultAge || (q.age >= kMinimumAge && (HasFamilyMembers != 0 || q.coupleCategory == kCoupleWithSpouse));
  return Residence(q) == kBritishColumbia && ageTest && (q.ResidencyFlags & kResidencyMaskdd) == 0 &&
         b != kBankruptcyBefore && b != kBankruptcyThird && q.status == 0;
}

}  // namespace

void CalcBritishColumbiaCreditForm(uint32_t flags) {
  const int32_t cur = Slot();
  const int32_t oth = 1 - cur;
  PersonRecord& p = PersonSlots[cur];
  PersonRecord& o = PersonSlots[oth];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool couple = CoupleFlag != 0;

  // 1-2. Family income and the threshold.
  const int64_t ownIncome = PositiveDiff(r[kResOwnSpouseTestIncome], r[kResCapGainsLimitedInclusion]);
  // Without a couple return, an entered non-resident spouse counts with an income of 0. Otherwise
  // it is the spouse amount in this person's results less the capital gains amount of the other
  // slot.
  const int64_t spouseIncome = !couple && p.SpouseEnteredMark != 0 && p.SpouseNonResidentMark != 0
                                   ? 0
                                   : PositiveDiff(r[kResSpouseIncomeAmount], o.results[kResCapGainsLimitedInclusion]);
  const int64_t familyIncome = ownIncome + spouseIncome;
  const uint32_t marital = p.IdNumbers[kIdValueMaritalStatus];
  const int64_t threshold = marital == kMarried || marital == kCommonLaw ? y.BritishColumbiaSalesThresholdCouple
                                                                          : y.BritishColumbiaSalesThreshold;

  // 3-4. Who may claim.
  bool e1[2] = {Eligible(PersonSlots[0]), Eligible(PersonSlots[1])};
  // e1 says who qualifies and e2 who claims. Both are needed: the claimant gets s2 for the other
  // person through e1, although that person's e2 has been cleared.
  bool e2[2] = {e1[0], e1[1]};
  if (couple) {
    ApplyClaimantChoice(cur, e1, e2);
    if (e2[0] && e2[1]) {
      // On equal incomes slot 0 keeps the claim, whichever person is current, so the two passes do
      // not both claim.
      const bool first = PersonSlots[0].results[kResNetIncomeFloored0] >= PersonSlots[1].results[kResNetIncomeFloored0];
      e2[first ? 1 : 0] = false;
    }
  } else if (p.coupleCategory == kCoupleWithSpouse && p.SpouseNonResidentMark != 0) {
    e1[oth] = false;
  }

  // 5. Sales tax credit.
  int64_t over = 0, s1 = 0, s2 = 0, sum = 0, red = 0, stc = 0;
  if (e2[cur]) {
    over = PositiveDiff(familyIncome, threshold);
    s1 = p.PrisonStatus == kInPrison ? 0 : y.BritishColumbiaSalesCredit;
    GetLineOverride(kForm, 6033, &s1);
    s2 = e1[oth] && o.PrisonStatus != kInPrison ? y.BritishColumbiaSalesCredit : 0;
    GetLineOverride(kForm, 6035, &s2);
    sum = s1 + s2;
    // With assumed credits of 75 each the sum is 150; family income 1,000 over the threshold at 2%
    // takes off 20 and leaves 130.
    red = ApplyRate(over, y.BritishColumbiaSalesRate);
    stc = PositiveDiff(sum, red);
    if (stc == 0) {
      p.OptimizationCounters[kOptBritishColumbiaSalesCreditNot] = 1;
      if (couple) o.OptimizationCounters[kOptBritishColumbiaSalesCreditNot] = 1;
    } else if (couple) {
      SetClaimantMessage(o, kOptBritishColumbiaSalesCreditSpouse, p);
    }
  }

  // 6-7. Venture capital credits, capped for the year; mining credits.
  const int64_t v1 = r[kProvForm50000Line6049BritishColumbiaVenture];
  const int64_t v2 = r[kProvForm50000Line6050BritishColumbiaVenture];
  const int64_t v3 = r[kResBritishColumbiaCarryForward];
  int64_t vc = MinAmount(2, v1 + v2 + v3, y.BritishColumbiaVentureCap);
  GetLineOverride(kForm, 30, &vc);
  // Measured after the override. With amounts of 40, 30 and 50 and an assumed cap of 100, vc is
  // 100 and 20 is kept as the excess.
  r[kResBcVentureCapAmountsAbove] = PositiveDiff(v1 + v2 + v3, vc);
  const int64_t m1 = r[kProvForm50000Line6051BritishColumbiaMining];
  const int64_t m2 = r[kProvForm50000Line6053BritishColumbiaMining];

  // 8. T1 line 479: provincial or territorial credits
  r[kResProvCreditForLine479] = m1 + vc + stc;
  r[kResMemberOwnSalesCreditBC] = stc;

  // 9. Output.
  const int64_t line479 = r[kResProvCreditForLine479];
  if ((flags & kPrintOrOther) == 0 && !((flags & kEfile) != 0 && line479 > 0)) return;
  const bool print = (flags & kPrint) != 0;
  const uint32_t b = Bankruptcy(p);
  if (print) {
    BeginPage("P11", line479 == 0 ? 1 : 0, 0);
    p.ProvCreditFormCount += 1;
    if (b != kBankruptcyBefore && b != kBankruptcyThird) {
      PutAmountAlways(100, ownIncome);
      PutAmountAlways(4, familyIncome);
      PutAmount(6030, spouseIncome);
      PutAmountAlways(5, threshold);
      PutAmount2Always(6, 205, over);
    }
  }
  if ((flags & kLines) != 0) {
    PutAmount(6033, s1);
    PutAmount(6035, s2);
    if (s2 != 0) r[kResCountProvClaimsRestingSpouse] += 1;
    if (print) {
      PutAmount(52, sum);
      PutAmount(14, red);
      PutAmount(15, stc);
    }
    PutAmountFlags(6049, v1, kLineFlags);
    PutAmountFlags(6050, v2, kLineFlags);
    PutAmount(6053, m2);
    if (print) {
      PutAmount(29, v3);
      PutAmount2(30, 31, vc);
      PutAmountAlways(33, line479);
    }
    PutAmountFlags(6051, m1, kLineFlags);
  }
  if ((flags & kEfile) != 0 && p.coupleCategory == kCoupleWithSpouse && line479 > 0 &&
      ((o.ResidencyFlags & kResidencyMask1d) != 0 || (!couple && p.SpouseNonResidentMark != 0)))
    PutSmallNumberAlways(5527, 1);
}
