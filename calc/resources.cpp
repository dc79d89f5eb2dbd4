#include "calc/resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/codelists.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/linedetails.h"
#include "federal/linesources.h"
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Pool kinds are 1 to 27 (choice list 92); index 0 stays unused.
constexpr int32_t kPoolKinds = 27;
constexpr int32_t kPoolSlots = kPoolKinds + 1;
constexpr uint32_t kPoolKindList = 92;

// Sections and their variables.
constexpr int32_t kSectionPools = 98;
constexpr int32_t kSectionSlips = 92;
constexpr int32_t kSectionCredits = 76;
constexpr uint16_t kVarResourcePool = 12522;   // Resource-Pool: opening balance, companion the kind
constexpr uint16_t kVarAdjustment = 12523;     // Adjustment.r, companion its kind 1 to 4
constexpr uint16_t kVarDeduction = 12524;      // Deduction.r
constexpr uint16_t kVarForeignIncome = 13346;  // For-Res-Inc
constexpr uint16_t kVarItcPriorYear = 14398;   // ITC-PriorYr
constexpr uint16_t kVarResourceAdd = 12526;    // Resource-Add, companion the pool kind
constexpr uint16_t kVarResourceAss = 12537;    // Resource-Ass
constexpr uint16_t kVarAssistance = 14665;     // Assistance
constexpr uint16_t kVarRenunciation = 14664;   // Renunciation
constexpr uint16_t kVarInterestFree = 14402;   // InterestFree
constexpr uint16_t kVarItcInvest = 12452;      // ITC-Invest
constexpr uint16_t kVarMining = 14352;         // Mining (section 76)
// Section-92 slots read from the gathered section.
constexpr int kSlotRenunciationDate = 1;  // texts
constexpr int kSlotExchange = 2;          // numbers
constexpr int kSlotSlipName = 4;          // texts
constexpr int kSlotSlipKind = 17;         // integers
constexpr int kSlotAmountForItc = 48;     // amounts
constexpr int kSlotResourceProfit = 154;  // amounts

constexpr int32_t kSlipKindPartnership = 4;
constexpr int32_t kSlipKindTaxShelter = 5;
constexpr int32_t kSlipKindUsFirst = 12;
constexpr int32_t kSlipKindUsSecond = 13;
constexpr int32_t kItcInvestCode = 15;
constexpr int32_t kMiningCarriedCode = 3;
constexpr int32_t kForeignIncomeCode = 1;
constexpr int32_t kQuebecCodeList = 2;
constexpr int32_t kQuebecInclusionCode = 11;

// Quebec renunciations count from this date on.
constexpr uint8_t kRenunciationCutoffDay = 12;
constexpr uint8_t kRenunciationCutoffMonth = 3;
constexpr uint16_t kRenunciationCutoffYear = 2005;

// The federal resource allowance is this share of the resource profits
// times ResourceProfitRate.
constexpr double kResourceAllowanceShare = 0.25;

// The rate of each computed pool kind, the same on both sides; the other
// kinds get no maximum, deduction, income inclusion or closing.
struct PoolRate {
  int32_t kind;
  double rate;
};
constexpr PoolRate kPoolRates[] = {
    {1, 1.0}, {2, 0.3}, {3, 0.1}, {4, 0.1}, {5, 1.0}, {6, 1.0}, {7, 1.0}, {10, 1.0}, {11, 1.0},
};

// The federal classes are pools 1 to 3, at their pools' rates.
constexpr int32_t kClasses = 3;

// Page "S89" and the per-pool detail.
constexpr uint16_t kGroupSlip = 1000;
constexpr uint16_t kGroupOpenings = 1001;
constexpr uint16_t kGroupQuebecSlip = 2000;
constexpr uint16_t kGroupQuebecTotals = 3000;
constexpr uint16_t kGroupSpecial = 4000;
constexpr uint16_t kGroupCreditSlip = 5000;
constexpr uint16_t kGroupCredits = 6000;
constexpr uint16_t kGroupClasses = 7000;
constexpr uint16_t kGroupPoolDetail = 1003;
constexpr int32_t kFedDetailLine = 224;

// Line sources: T1 lines 224 (above), 130 and 232, TP-1 line 154.
constexpr int32_t kLineOtherIncome = 130;
constexpr int32_t kLineOtherDeductions = 232;
constexpr int32_t kQueLineOtherIncome = 154;
constexpr const char kSourceName[] = "Resource pools";

struct Pool {
  int64_t opening = 0;
  int64_t additions = 0;
  int64_t reductions = 0;
  int64_t adjustments = 0;  // kinds 1, 2 and 4 with their sign, less the sizes of kind 3
  // The class view of the adjustments: additions (positive kinds 1 and 2,
  // positive kind 4, sizes of negative kind 3) and reductions (sizes of
  // negative kinds 1, 2 and 4, positive kind 3).
  int64_t adjustAdded12 = 0;
  int64_t adjustAdded4 = 0;
  int64_t adjustAddedNeg3 = 0;
  int64_t adjustReduced = 0;
  int64_t givenDeduction = 0;
  bool deductionGiven = false;
  int64_t foreignIncome = 0;
  int32_t count = 0;
  bool computed = false;
  int64_t balance = 0;
  int64_t maximum = 0;
  int64_t inclusion = 0;
  int64_t deduction = 0;
  int64_t closing = 0;
};

// What the page keeps of one slip of kind 4 or 5.
struct SlipLine {
  std::string name;
  int64_t added[4] = {};     // Resource-Add of kinds 1 to 3
  int64_t renounced = 0;     // companions 15 and 16, Renunciation 1 and 2
  int64_t reduced = 0;       // Resource-Ass and Assistance of kinds 1 to 3
  int64_t special[6] = {};   // Resource-Add 15, 16; reductions 17 to 20
  int64_t interestFree = 0;
  int64_t itcInvest = 0;
  int64_t amountForItc = 0;
  int64_t credit = 0;        // the slip's own credit
  int64_t profit = 0;        // resource profits at the slip factor
  int64_t quebecA = 0;       // Quebec kinds 10, 11, 12
  int64_t quebecB = 0;       // Quebec kinds 22, 25, 27
};

struct ResourceClass {
  int64_t opening = 0;
  int64_t additions = 0;
  int64_t reductions = 0;
  int64_t balance = 0;
  int64_t maximum = 0;
  int64_t deduction = 0;
  int64_t closing = 0;
};

struct Side {
  Pool pools[kPoolSlots];
  int64_t addedByKind[kPoolSlots] = {};     // Resource-Add by its own companion
  int64_t reducedByKind[kPoolSlots] = {};   // Resource-Ass and Assistance by companion
  int64_t renounced[3] = {};                // renounced totals of pools 1 and 2
  int64_t specialReduction[21] = {};        // totals 17 to 20
  int64_t priorYearCredit = 0;
  int64_t creditTotal = 0;                  // field 701
  int64_t carried = kEmptyAmount;           // carried credit, field 702
  int32_t credits = 0;
  int64_t profit = 0;                       // resource profits of the slips
  int64_t interestFree[4] = {};             // InterestFree by code 1 to 3
  int64_t firstAdditional = 0;              // Quebec additional deductions
  int64_t secondAdditional = 0;
  std::vector<SlipLine> slips;
};

struct Resources {
  Side side[2];
  ResourceClass classes[kClasses + 1];
  int64_t allowance = 0;     // resource profits x rate x 0.25
  int64_t fedDeduction = 0;  // T1 line 224
  int64_t negativeClasses[2] = {};
};

// Restores ReturnJurisdiction on every way out.
class JurisdictionGuard {
 public:
  JurisdictionGuard() : saved_(ReturnJurisdiction) {}
  ~JurisdictionGuard() { ReturnJurisdiction = saved_; }
  JurisdictionGuard(const JurisdictionGuard&) = delete;
  JurisdictionGuard& operator=(const JurisdictionGuard&) = delete;

 private:
  int32_t saved_;
};

// An amount of the client data; the empty marker counts as 0.
int64_t Amount(int64_t a) { return a == kEmptyAmount || a == kNotComputed ? 0 : a; }

// A rate that is not a number, infinite or not above 0 counts as absent.
double UsableRate(double rate) { return std::isfinite(rate) && rate > 0.0 ? rate : 1.0; }

// The rate of a computed pool kind (0 for any other kind).
double RateOf(int32_t kind) {
  for (const PoolRate& r : kPoolRates)
    if (r.kind == kind) return r.rate;
  return 0.0;
}

// The pool a kind stands for on side j: a Quebec pool of kind 23 is kept
// with kind 10.  0 for a kind outside 1 to 27.
int32_t PoolOf(int32_t kind, int32_t j) {
  if (kind < 1 || kind > kPoolKinds) return 0;
  return j == 1 && kind == 23 ? 10 : kind;
}

// Calls f(companion, amount) for each item of code in the current section
// instance.
template <typename F>
void EachItem(int32_t person, uint16_t code, F f) {
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, code, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    if (CurrentField.valueLength == 0) continue;
    f(CurrentField.companionChoice, Amount(CurrentField.amount));
  }
}

// Step 2: the pools of section 98.
void ReadPools(int32_t person, int32_t j, bool addOpening, bool addForeignResults, Side& s) {
  int64_t* r = PersonSlots[person].results;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionPools, mode); mode = kSectionNext) {
    if (GetField(person, kVarResourcePool, kFieldRestart | kFieldInSection) == 0) continue;
    const int32_t k = PoolOf(CurrentField.companionChoice, j);
    if (k == 0) continue;
    Pool& pool = s.pools[k];
    if (addOpening) pool.opening += Amount(CurrentField.amount);
    EachItem(person, kVarAdjustment, [&](int32_t kind, int64_t a) {
      switch (kind) {
        case 1:
        case 2:
        case 4:
          pool.adjustments += a;
          if (a < 0) pool.adjustReduced -= a;
          else if (kind == 4) pool.adjustAdded4 += a;
          else pool.adjustAdded12 += a;
          break;
        case 3:
          pool.adjustments -= AbsAmount(a);
          if (a > 0) pool.adjustReduced += a;
          else pool.adjustAddedNeg3 -= a;
          break;
        default:
          break;
      }
    });
    if (GetField(person, kVarDeduction, kFieldRestart | kFieldInSection) != 0 && CurrentField.valueLength != 0) {
      // A negative deduction claims nothing.
      pool.givenDeduction = FloorAtZero(Amount(CurrentField.amount));
      pool.deductionGiven = true;
    }
    EachItem(person, kVarForeignIncome, [&](int32_t code, int64_t a) {
      if (k == 4) pool.foreignIncome += a;
      if (addForeignResults && code == kForeignIncomeCode) {
        r[kResForeignResourceIncomeFirstAmount] += a;
        r[kResForeignResourceIncomeSecondAmount] += Amount(CurrentField.secondAmount);
      }
    });
    EachItem(person, kVarItcPriorYear, [&](int32_t, int64_t a) { s.priorYearCredit += a; });
    ++pool.count;
  }
}

// An addition of kind k from a slip (Resource-Add, or a Quebec
// Renunciation).
void AddExpense(int32_t j, int32_t k, int64_t a, Side& s, SlipLine& line) {
  if (k == 15 || k == 16) {
    const int32_t pool = k - 14;
    s.pools[pool].additions += a;
    if (j == 0) {
      s.renounced[pool] += a;
      line.special[pool - 1] += a;
      line.renounced += a;
    }
    return;
  }
  const int32_t pool = PoolOf(k, j);
  if (pool == 0) return;
  s.pools[pool].additions += a;
  s.addedByKind[k] += a;
  if (j == 0 && k <= kClasses) line.added[k] += a;
  if (j == 1) {
    if (k == 10 || k == 11 || k == 12) line.quebecA += a;
    if (k == 22 || k == 25 || k == 27) line.quebecB += a;
  }
}

// A reduction of kind k from a slip (Resource-Ass, Assistance).
void AddReduction(int32_t j, int32_t k, int64_t a, Side& s, SlipLine& line) {
  if (k < 1 || k > kPoolKinds) return;
  int32_t pool = 0;
  switch (k) {
    case 17:
    case 19:
      pool = 1;
      break;
    case 18:
    case 20:
      pool = 2;
      break;
    case 24:
      pool = 10;
      break;
    case 26:
      pool = 21;
      break;
    default:
      pool = PoolOf(k, j);
      break;
  }
  s.pools[pool].reductions += a;
  s.reducedByKind[k] += a;
  if (j != 0) return;
  if (k >= 17 && k <= 20) {
    s.specialReduction[k] += a;
    line.special[k - 15] += a;
  } else if (k <= kClasses) {
    line.reduced += a;
  }
}

bool RenouncedTooEarly(const char* date) {
  const DateValue d = DateValue::FromText(date);
  if (!d.IsValid()) return false;
  const DateValue cutoff =
      DateValue::FromParts(kRenunciationCutoffDay, kRenunciationCutoffMonth, kRenunciationCutoffYear);
  return d.dayNumber < cutoff.dayNumber;
}

// Step 3: the slips of section 92.
void ReadSlips(int32_t person, int32_t j, Side& s) {
  const PersonRecord& p = PersonSlots[person];
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionSlips, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotSlipKind];
    double factor = 1.0;
    if (kind == kSlipKindUsFirst || kind == kSlipKindUsSecond)
      factor = UsableRate(p.UsConversionFactor);
    else if (SectionValues.numberCounts[kSlotExchange] != 0)
      factor = UsableRate(SectionValues.numbers[kSlotExchange]);
    const int64_t profit = ApplyRate(Amount(SectionValues.amounts[kSlotResourceProfit]), factor);
    s.profit += profit;
    if (kind != kSlipKindPartnership && kind != kSlipKindTaxShelter) continue;

    SlipLine line;
    const char* name = SectionValues.texts[kSlotSlipName];
    if (name) line.name.assign(name, strnlen(name, kLineSourceNameMax));
    line.profit = profit;
    const bool tooEarly = j == 1 && RenouncedTooEarly(SectionValues.texts[kSlotRenunciationDate]);
    const bool amountForItcGiven = SectionValues.amountCounts[kSlotAmountForItc] != 0;
    const int64_t amountForItc = Amount(SectionValues.amounts[kSlotAmountForItc]);

    EachItem(person, kVarResourceAdd, [&](int32_t k, int64_t a) { AddExpense(j, k, a, s, line); });
    EachItem(person, kVarRenunciation, [&](int32_t k, int64_t a) {
      if (j == 0) {
        if (k == 1 || k == 2) {
          s.renounced[k] += a;
          line.renounced += a;
        }
      } else if (!tooEarly) {
        AddExpense(j, k, a, s, line);
      }
    });
    EachItem(person, kVarResourceAss, [&](int32_t k, int64_t a) { AddReduction(j, k, a, s, line); });
    EachItem(person, kVarAssistance, [&](int32_t k, int64_t a) { AddReduction(j, k, a, s, line); });
    EachItem(person, kVarItcInvest, [&](int32_t code, int64_t a) {
      if (code == kItcInvestCode) line.itcInvest += a;
    });
    s.creditTotal += line.itcInvest;
    line.credit = line.itcInvest;
    if (j == 0 && amountForItcGiven) {
      line.amountForItc = amountForItc;
      s.creditTotal += amountForItc;
      line.credit = amountForItc;
    }
    EachItem(person, kVarInterestFree, [&](int32_t code, int64_t a) {
      line.interestFree += a;
      if (code >= 1 && code <= 3) s.interestFree[code] += a;
    });
    s.slips.push_back(line);
  }
}

// Step 4: the carried credit of section 76, else the one the rounds keep.
void ReadCarriedCredit(int32_t person, Side& s) {
  bool given = false;
  for (int32_t mode = kSectionFirst; !given && GetSection(person, kSectionCredits, mode); mode = kSectionNext)
    EachItem(person, kVarMining, [&](int32_t code, int64_t a) {
      if (given || code != kMiningCarriedCode) return;
      s.carried = a;
      given = true;
    });
  if (!given) s.carried = RoundCarryTable[person][kCarryResourceCredits][kCarryPrevious];
  if (s.carried != 0) ++s.credits;
}

// Step 5: the Quebec additional deductions for exploration, carried by
// Quebec pool 11.
void QuebecAdditionalDeductions(int32_t person, Side& s) {
  const YearParameters& y = YearParams;
  auto Q = [&s](int32_t k) -> int64_t& { return s.pools[k].additions; };
  auto R = [&s](int32_t k) -> int64_t& { return s.pools[k].reductions; };
  Q(1) = FloorAtZero(Q(1) - (Q(21) + Q(10)));
  R(1) = FloorAtZero(R(1) - (R(21) + R(10)));
  s.firstAdditional = ApplyRate(PositiveDiff(Q(10), R(10)), y.QueResourceRate1) +
                      ApplyRate(PositiveDiff(Q(21), R(21)), y.QueResourceRate2);
  s.secondAdditional =
      ApplyRate(PositiveDiff(std::min(Q(22) + Q(25), Q(21)), std::min(R(22) + R(25), R(21))), y.QueResourceRate3) +
      ApplyRate(PositiveDiff(Q(27), R(27)), y.QueResourceRate4) +
      ApplyRate(PositiveDiff(std::min(Q(9) + Q(12), Q(10)), std::min(R(9) + R(12), R(10))), y.QueResourceRate1);
  s.pools[11].additions = s.firstAdditional;
  s.pools[11].adjustments = s.secondAdditional;
  if (s.firstAdditional != 0 || s.secondAdditional != 0) ++PersonSlots[person].QueResourceAddDeductionCount;
}

// Step 6: balance, maximum, income inclusion, deduction and closing of the
// computed pools.
void ComputePools(int32_t j, Side& s) {
  for (const PoolRate& rate : kPoolRates) {
    Pool& pool = s.pools[rate.kind];
    pool.computed = true;
    pool.balance = pool.opening + pool.additions - pool.reductions + pool.adjustments;
    if (j == 0 && rate.kind == 1) pool.balance += s.renounced[1] - s.specialReduction[19];
    if (j == 0 && rate.kind == 2) pool.balance += s.renounced[2] - s.specialReduction[20];
    if (j == 1 && rate.kind == 10) pool.balance += s.pools[21].additions - s.pools[21].reductions;
    pool.maximum = pool.balance > 0 ? ApplyRate(pool.balance, rate.rate) : 0;
    pool.inclusion = pool.balance < 0 ? -pool.balance : 0;
    // A foreign resource loss leaves nothing to deduct, never a negative
    // deduction.
    if (rate.kind == 4) pool.maximum = std::min(pool.maximum, FloorAtZero(pool.foreignIncome));
    pool.deduction = pool.deductionGiven ? pool.givenDeduction : pool.maximum;
    pool.closing = FloorAtZero(pool.balance - pool.deduction);
  }
}

// Step 7: the federal classes of pools 1 to 3, and the total federal
// deduction.  A class balance is its opening plus its additions less its
// reductions, so that what reduces a pool (assistance, negative
// adjustments, the credits) reduces the deduction as well; a pool driven
// below 0 gives no deduction but a negative class figure (T1 line 130).
// The figures of federal pools 1 to 3 are their classes'.
void ComputeClasses(Resources& res) {
  Side& s = res.side[0];
  for (int32_t c = 1; c <= kClasses; ++c) {
    const Pool& pool = s.pools[c];
    ResourceClass& rc = res.classes[c];
    rc.opening = pool.opening;
    rc.additions = s.addedByKind[c] + pool.adjustAdded4 + pool.adjustAddedNeg3;
    if (c <= 2) rc.additions += pool.adjustAdded12 + s.renounced[c];
    rc.reductions = s.reducedByKind[c] + pool.adjustReduced;
    if (c == 1) rc.reductions += s.priorYearCredit + Amount(s.carried) + s.specialReduction[17] + s.specialReduction[19];
    if (c == 2) rc.reductions += s.specialReduction[18] + s.specialReduction[20];
    rc.balance = rc.opening + rc.additions - rc.reductions;
  }
  // A negative class 3 goes into class 2.
  if (res.classes[3].balance < 0) {
    res.classes[2].balance += res.classes[3].balance;
    res.classes[2].opening += res.classes[3].balance;
  }
  int64_t classDeductions = 0;
  for (int32_t c = 1; c <= kClasses; ++c) {
    ResourceClass& rc = res.classes[c];
    Pool& pool = s.pools[c];
    rc.maximum = ApplyRate(FloorAtZero(rc.balance), RateOf(c));
    rc.deduction = pool.deductionGiven ? pool.givenDeduction : rc.maximum;
    rc.closing = FloorAtZero(rc.balance - rc.deduction);
    classDeductions += rc.deduction;
    pool.balance = rc.balance;
    pool.maximum = rc.maximum;
    pool.deduction = rc.deduction;
    pool.closing = rc.closing;
    pool.inclusion = c < 3 && rc.balance < 0 ? -rc.balance : 0;
  }
  res.negativeClasses[0] = std::min<int64_t>(res.classes[1].balance, 0);
  res.negativeClasses[1] = std::min<int64_t>(res.classes[2].balance, 0);
  res.allowance = ApplyRate(s.profit, YearParams.ResourceProfitRate * kResourceAllowanceShare);
  res.fedDeduction = classDeductions + s.pools[4].deduction + res.allowance;
}

void Compute(int32_t person, bool addOpening, bool addForeignResults, Resources& res) {
  const int32_t sides = PersonSlots[person].QuebecReturn != 0 ? 2 : 1;
  for (int32_t j = 0; j < sides; ++j) {
    ReturnJurisdiction = j;
    Side& s = res.side[j];
    ReadPools(person, j, addOpening, addForeignResults && j == 0, s);
    ReadSlips(person, j, s);
    ReadCarriedCredit(person, s);
    if (j == 1) QuebecAdditionalDeductions(person, s);
    ComputePools(j, s);
  }
  ReturnJurisdiction = 0;
  ComputeClasses(res);
}

// Step 8: the results of the calculate call.
void AddResults(int32_t person, const Resources& res) {
  int64_t* r = PersonSlots[person].results;
  const Pool* f = res.side[0].pools;
  const Pool* q = res.side[1].pools;
  // T1 line 224: resource deductions
  r[kLine224ResourceDeductions] += res.fedDeduction;
  AddLineSource(person, 0, kFedDetailLine, kSourceName, kLineSourceNoCodeList, 0, res.fedDeduction, 0, 1.0f);
  // TP-1 line 241: resource deductions
  r[kQueLine241ResourceDeductions] += q[1].deduction + q[2].deduction + q[3].deduction + q[4].deduction + q[7].deduction;
  // Income inclusions of federal pools 1 and 4 (T1 line 130)
  const int64_t fedInclusions = f[1].inclusion + f[4].inclusion;
  r[kResCnil6811Source] += fedInclusions;
  AddLineSource(person, 0, kLineOtherIncome, kSourceName, kLineSourceNoCodeList, 0, fedInclusions, 0, 1.0f);
  // Income inclusions of Quebec pools 1, 2, 4 and 10 (TP-1 line 154)
  const int64_t queInclusions = q[1].inclusion + q[2].inclusion + q[4].inclusion + q[10].inclusion;
  r[kResQueResourceIncomeInclusions] += queInclusions;
  AddLineSource(person, 1, kQueLineOtherIncome, kSourceName, kLineSourceNoCodeList, 0, 0, queInclusions, 1.0f);
  if (queInclusions != 0) AddCode(person, kQuebecCodeList, kQuebecInclusionCode);
  // Federal pools 5 to 7 (T1 line 232)
  r[kResResourcePools5To7] += f[5].deduction + f[6].deduction + f[7].deduction;
  AddLineSource(person, 0, kLineOtherDeductions, kSourceName, kLineSourceNoCodeList, 0, f[5].deduction + f[6].deduction, 0,
                1.0f);
  r[kResQueResourcePool10Deduction] = q[10].deduction;
  r[kResQueResourcePools56] += q[5].deduction + q[6].deduction;
  // Form 39000 line 124: the Quebec resource deductions claimed outside
  // TP-1 line 241 (pools 5, 6 and 10, on TP-1 line 250); the additional
  // deductions of pool 11 are not among them.
  r[kResQueMinTaxSrc127B] = q[5].deduction + q[6].deduction + q[10].deduction;
  // Form 24000 line 96: the Quebec additional deductions
  r[kResQueAdditionalResourceDeduction] = q[11].deduction;
  r[kResResourceCreditTotalSlips] += PositiveDiff(res.side[0].creditTotal, Amount(res.side[0].carried));
  for (int64_t negative : res.negativeClasses)
    if (negative < 0) r[kResResourceNegativeClasses] += negative;
}

bool HasActivity(const Pool& pool) {
  return pool.count != 0 || pool.opening != 0 || pool.additions != 0 || pool.reductions != 0 ||
         pool.adjustments != 0 || pool.balance != 0;
}

// One pool in group 1003: its kind, amounts, maximum and deduction.
void PutPoolDetail(int32_t kind, const Pool& pool, const ResourceClass* rc) {
  BeginGroup(kGroupPoolDetail);
  PutCodedValue(999, kPoolKindList, static_cast<uint16_t>(kind));
  if (rc) {
    PutAmount(993, rc->opening);
    PutAmount(994, rc->additions);
    PutAmount(995, rc->reductions);
  } else {
    PutAmount(993, pool.opening);
    PutAmount(994, pool.additions);
    PutAmount(995, pool.reductions);
    PutAmountFlags(996, pool.adjustments, kFlagNegativeAllowed);
  }
  PutAmountFlags(997, pool.balance, kFlagNegativeAllowed);
  PutAmountAlways(991, pool.maximum);
  PutAmountAlways(992, pool.deduction);
  EndGroup(kGroupPoolDetail);
}

// The federal per-pool detail under the statement of T1 line 224.
void FederalDetail(const Resources& res) {
  const Pool* f = res.side[0].pools;
  bool any = res.fedDeduction != 0;
  for (int32_t k = 1; k <= 4; ++k) any = any || HasActivity(f[k]);
  if (!any) return;
  BeginFedLinePage(kFedDetailLine);
  for (int32_t k = 1; k <= 4; ++k)
    if (HasActivity(f[k])) PutPoolDetail(k, f[k], k <= kClasses ? &res.classes[k] : nullptr);
}

// The Quebec per-pool detail, on the page the caller opened.
void QuebecDetail(const Resources& res) {
  const Pool* q = res.side[1].pools;
  for (int32_t k : {1, 2, 3, 4, 10})
    if (HasActivity(q[k])) PutPoolDetail(k, q[k], nullptr);
}

// Step 10: the closing balances carried to next year.
void WriteHistory(int32_t person, const Resources& res) {
  for (const PoolRate& rate : kPoolRates) {
    const int64_t federal = res.side[0].pools[rate.kind].closing;
    const int64_t quebec = res.side[1].pools[rate.kind].closing;
    if (federal == 0 && quebec == 0) continue;
    AddHistGroup(person, kSectionPools);
    AddHistAmountInt(person, kVarResourcePool, federal, kItemFirstJurisdiction, quebec, rate.kind);
    AddHistGroup(person, -1);
  }
}

// Page "S89".
void WritePage(int32_t person, const Resources& res) {
  const Side& s = res.side[0];
  const Side& qs = res.side[1];
  if (s.slips.empty() && res.fedDeduction == 0) return;
  BeginPage("S89", 0, 0);
  ++PersonSlots[person].ResourcePageS89Count;

  // Each flow-through share slip.
  for (const SlipLine& line : s.slips) {
    BeginGroup(kGroupSlip);
    PutText(101, line.name.c_str());
    PutAmount(102, line.added[1]);
    PutAmount(103, line.added[2]);
    PutAmount(104, line.added[3]);
    PutAmount(105, line.renounced);
    PutAmount(106, line.reduced);
    PutAmount(601, line.credit);
    for (int i = 0; i < 6; ++i) PutAmount(static_cast<uint16_t>(201 + i), line.special[i]);
    PutAmount(300, line.interestFree);
    PutAmount(800, line.profit);
    EndGroup(kGroupSlip);
  }
  // Openings of pools 1 to 3 and the special reduction totals 17 to 20.
  BeginGroup(kGroupOpenings);
  for (int32_t k = 1; k <= kClasses; ++k) PutAmount(static_cast<uint16_t>(1000 + k), s.pools[k].opening);
  for (int32_t k = 17; k <= 20; ++k) PutAmount(static_cast<uint16_t>(1004 + k - 17), s.specialReduction[k]);
  EndGroup(kGroupOpenings);
  // The Quebec side of each slip.
  int64_t quebecA = 0, quebecB = 0;
  for (const SlipLine& line : qs.slips) {
    BeginGroup(kGroupQuebecSlip);
    if (line.quebecA != 0 || line.quebecB != 0) PutCode(2000, "67");
    PutText(2001, line.name.c_str());
    PutAmount(2002, line.quebecA);
    PutAmount(2003, line.quebecB);
    EndGroup(kGroupQuebecSlip);
    quebecA += line.quebecA;
    quebecB += line.quebecB;
  }
  BeginGroup(kGroupQuebecTotals);
  PutAmount(3001, quebecA);
  PutAmount(3002, quebecB);
  PutAmount(3003, qs.firstAdditional + qs.secondAdditional);
  EndGroup(kGroupQuebecTotals);
  // Renounced totals and the other special amounts.
  int64_t added15 = 0, added16 = 0;
  for (const SlipLine& line : s.slips) {
    added15 += line.special[0];
    added16 += line.special[1];
  }
  BeginGroup(kGroupSpecial);
  PutAmount(4001, s.renounced[1]);
  PutAmount(4002, s.renounced[2]);
  PutAmount(4003, added15);
  PutAmount(4004, added16);
  PutAmount(4005, s.renounced[1] - added15);  // Renunciation, companion 1
  PutAmount(4006, s.renounced[2] - added16);  // Renunciation, companion 2
  PutAmount(4007, s.priorYearCredit);
  PutAmount(4008, s.pools[4].foreignIncome);
  PutAmount(4009, s.pools[4].deduction);
  EndGroup(kGroupSpecial);
  // Each slip with a credit.
  int64_t itcInvest = 0, amountForItc = 0;
  for (const SlipLine& line : s.slips) {
    if (line.itcInvest == 0 && line.amountForItc == 0) continue;
    BeginGroup(kGroupCreditSlip);
    if (line.itcInvest != 0) PutCode(5000, "15");
    PutText(5001, line.name.c_str());
    PutAmount(5002, line.itcInvest);
    PutAmount(5003, line.amountForItc);
    EndGroup(kGroupCreditSlip);
    itcInvest += line.itcInvest;
    amountForItc += line.amountForItc;
  }
  // Interest-free amounts by code, and the credits.
  BeginGroup(kGroupCredits);
  for (int32_t code = 1; code <= 3; ++code) PutAmount(static_cast<uint16_t>(6000 + code), s.interestFree[code]);
  PutAmountAlways(701, s.creditTotal);
  PutAmountAlways(702, Amount(s.carried));
  PutAmountAlways(703, PositiveDiff(s.creditTotal, Amount(s.carried)));
  EndGroup(kGroupCredits);
  // The classes and the resource allowance.
  BeginGroup(kGroupClasses);
  for (int32_t c = 1; c <= kClasses; ++c) {
    const ResourceClass& rc = res.classes[c];
    PutAmountFlags(static_cast<uint16_t>(7000 + c), rc.opening, kFlagNegativeAllowed);
    PutAmount(static_cast<uint16_t>(8000 + c), rc.additions);
    PutAmount(static_cast<uint16_t>(9000 + c), rc.reductions);
    PutAmountAlways(static_cast<uint16_t>(10000 + c), rc.deduction);
    PutAmountAlways(static_cast<uint16_t>(11000 + c), rc.maximum);
    PutAmount(static_cast<uint16_t>(12000 + c), rc.closing);
  }
  PutTextAndAmount(7101, 7102, "68", s.priorYearCredit);
  PutTextAndAmount(7103, 7104, "69", Amount(s.carried));
  PutAmount(501, res.classes[1].deduction + res.classes[2].deduction + res.classes[3].deduction);
  PutAmount(502, s.pools[4].deduction);
  PutAmountFlags(503, res.negativeClasses[0] + res.negativeClasses[1], kFlagNegativeAllowed);
  PutAmount(504, s.profit);
  PutAmount(505, res.allowance);
  PutAmount(506, ApplyRate(s.profit, YearParams.ResourceProfitRate));
  PutAmountAlways(507, res.fedDeduction);
  EndGroup(kGroupClasses);
}

}  // namespace

void CalcResourceDeductions(int32_t calculate, int32_t lineDetail, int32_t queDetail, int32_t print,
                            int32_t queCalculate) {
  JurisdictionGuard guard;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  Resources res;
  Compute(person, queCalculate == 0, calculate != 0, res);
  if (queCalculate != 0) {
    int64_t* r = PersonSlots[person].results;
    const Pool* q = res.side[1].pools;
    r[kResQueResourceDeductions] += q[1].deduction + q[2].deduction + q[3].deduction + q[4].deduction + q[7].deduction;
    return;
  }
  if (calculate != 0) AddResults(person, res);
  if (lineDetail != 0) {
    FederalDetail(res);
    WriteHistory(person, res);
  }
  if (queDetail != 0) QuebecDetail(res);
  if (print != 0) WritePage(person, res);
}
