// Non-capital losses (section 46) and net capital and listed-personal-
// property losses (section 133) carried to next year by year of origin.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "investments/capamounts.h"
#include "investments/carryforward.h"
#include "investments/history.h"
#include "output/efile/x12segment.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// ---- Non-capital losses ----

constexpr int32_t kSectionNonCapLoss = 46;
constexpr uint16_t kVarNonCapLossCF = 13995;
constexpr uint16_t kVarAmountNcc = 13996;
constexpr uint16_t kVarAmountFfncc = 14567;
constexpr uint16_t kVarQuebecValue = 9951;
constexpr uint16_t kListLossKinds = 36;

constexpr int kLossKinds = 4;
constexpr int kMaxLossAge = 10;
// The kinds in table order, their longest age kept and their variable.
constexpr int32_t kLossKind[kLossKinds] = {1, 3, 4, 6};
constexpr int32_t kLossLongestAge[kLossKinds] = {7, 10, 10, 7};
constexpr int kKind1 = 0, kKind3 = 1, kKind4 = 2, kKind6 = 3;
// The order this year's deduction uses the kinds of one age.
constexpr int kUseOrder[kLossKinds] = {kKind3, kKind4, kKind1, kKind6};

uint16_t LossVariable(int kind) { return kind == kKind1 ? kVarAmountNcc : kVarAmountFfncc; }

int KindIndex(int32_t kind) {
  for (int k = 0; k < kLossKinds; ++k)
    if (kLossKind[k] == kind) return k;
  return -1;
}

struct LossTable {
  int64_t brought[kLossKinds][2][kMaxLossAge + 1] = {};
  int64_t left[kLossKinds][2][kMaxLossAge + 1] = {};
  int32_t count[kLossKinds][2] = {};
};

void ReadLossesBrought(LossTable& t, bool quebec) {
  const int32_t person = Slot();
  for (bool found = GetSection(person, kSectionNonCapLoss, kSectionFirst); found;
       found = GetSection(person, kSectionNonCapLoss, kSectionNext)) {
    if (GetField(person, kVarNonCapLossCF, kFieldRestart | kFieldInSection) == 0) continue;
    const int k = KindIndex(CurrentField.integer);
    if (k < 0) continue;
    const uint16_t variable = LossVariable(k);
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, variable, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      const int64_t age = static_cast<int64_t>(TaxYear) - CurrentField.companionInteger;
      if (age < 0 || age > kLossLongestAge[k]) continue;
      t.brought[k][0][age] += CurrentField.amount;
      if (quebec) t.brought[k][1][age] += CurrentField.secondAmount;
    }
  }
}

// This year's loss of each kind at age 0: the non-capital loss of the year
// left after the carry-back goes to kind 6 up to the business investment
// loss and to kind 1 for the rest.
void AddLossesOfYear(LossTable& t, bool quebec) {
  const int64_t* r = CurrentRecord().results;
  const struct {
    int loss, farmRestricted, farm, abil;
  } kEntries[2] = {
      {kResLossCarryBackKind3, kResLossCarryBackKind1, kResLossCarryBackKind2, kLine217BusinessInvestmentLoss},
      {kResKind3LossLeftAfter, kResKind1LossLeftAfter, kResKind2LossLeftAfter, kQueLine234},
  };
  for (int j = 0; j < (quebec ? 2 : 1); ++j) {
    const int64_t loss = FloorAtZero(r[kEntries[j].loss]);
    const int64_t kind6 = std::min(loss, FloorAtZero(r[kEntries[j].abil]));
    t.brought[kKind1][j][0] += loss - kind6;
    t.brought[kKind3][j][0] += FloorAtZero(r[kEntries[j].farmRestricted]);
    t.brought[kKind4][j][0] += FloorAtZero(r[kEntries[j].farm]);
    t.brought[kKind6][j][0] += kind6;
  }
}

// This year's deduction, from the oldest age down: kinds 3, 4, 1 and 6 of
// each age in turn, kind 3 no further than the net farming income allows.
void UseLosses(LossTable& t, bool quebec) {
  const int64_t* r = CurrentRecord().results;
  const int deducted[2] = {kLine252NonCapLosses, kQueLine289};
  const int farming[2] = {kLine141NetFarmingIncome, kQueForm32000Line24BusinessIncome};
  for (int j = 0; j < (quebec ? 2 : 1); ++j) {
    int64_t d = FloorAtZero(r[deducted[j]]);
    int64_t f = FloorAtZero(r[farming[j]]);
    for (int age = kMaxLossAge; age >= 0 && d != 0; --age) {
      for (int k : kUseOrder) {
        int64_t u = std::min(d, FloorAtZero(t.left[k][j][age]));
        if (k == kKind3) u = std::min(u, f);
        t.left[k][j][age] -= u;
        d -= u;
        if (k == kKind3) f -= u;
      }
    }
  }
}

void WriteLossHistory(const LossTable& t) {
  const int32_t person = Slot();
  const int32_t year = TaxYear;
  for (int k = 0; k < kLossKinds; ++k) {
    bool open = false;
    for (int age = 0; age < kLossLongestAge[k]; ++age) {
      const int64_t federal = t.left[k][0][age];
      const int64_t quebec = t.left[k][1][age];
      if (federal == 0 && quebec == 0) continue;
      if (!open) {
        AddHistGroup(person, kSectionNonCapLoss);
        AddHistInt(person, kVarNonCapLossCF, kLossKind[k]);
        open = true;
      }
      AddHistAmountInt(person, LossVariable(k), federal, kVarQuebecValue, quebec, year - age);
    }
    if (open) AddHistGroup(person, -1);
  }
}

void WriteLossPages(const LossTable& t, bool quebec) {
  PersonRecord& p = CurrentRecord();
  for (int j = 0; j < (quebec ? 2 : 1); ++j) {
    bool begun = false;
    for (int k = 0; k < kLossKinds; ++k) {
      if (t.count[k][j] == 0) continue;
      if (!begun) {
        BeginFedOrQuePage(j, 200, 0, "N83", "N93", 0);
        p.NonCapLossPageCount[j] += 1;
        begun = true;
      }
      BeginGroup(1000);
      PutCodedValue(100, kListLossKinds, static_cast<uint16_t>(kLossKind[k]));
      for (int age = kLossLongestAge[k]; age >= 0; --age) {
        const int64_t brought = t.brought[k][j][age];
        const int64_t left = t.left[k][j][age];
        PutSmallNumberAlways(10, TaxYear - age);
        if (age == 0) PutAmount2(30, 40, brought);
        else PutAmount2(20, 40, brought);
        PutAmount(50, brought - left);
        PutAmount(age == kLossLongestAge[k] ? 70 : 60, left);
      }
      EndGroup(1000);
      if (k == kKind6 && t.left[kKind6][j][kLossLongestAge[kKind6]] != 0) {
        BeginGroup(1001);
        EndGroup(1001);
      }
    }
  }
}

// One TIA segment per year of use, up to five, under the next of the codes
// first, first + 1, ...
class TiaYears {
 public:
  explicit TiaYears(int32_t firstCode) : code_(firstCode) {}
  bool Full() const { return written_ >= 5; }
  void Write(int32_t year) {
    if (Full()) return;
    char code[12], text[12];
    std::snprintf(code, sizeof code, "%d", static_cast<int>(code_ + written_));
    std::snprintf(text, sizeof text, "%d", static_cast<int>(year));
    WriteX12Segment(kSegTIA, code, "", text, nullptr);
    ++written_;
  }

 private:
  int32_t code_;
  int32_t written_ = 0;
};

// ---- Net capital and listed-personal-property losses ----

constexpr int32_t kSectionNetCapLoss = 133;
constexpr uint16_t kVarNetCapLoss = 14143;
constexpr uint16_t kVarAmountLpp = 14145;
constexpr uint16_t kVarAmountNcl = 14304;
constexpr int32_t kNetCapLossLpp = 3;
constexpr int32_t kNetCapLossPeriods = 8;
constexpr int kLppAges = 8;   // ages 0 to 7; age 7 expires after this year
constexpr int kNclCodes = 30;  // period codes 1 to 30: the year 1983 + code
constexpr int32_t kPeriodBaseYear = 1983;

struct NetCapTables {
  int64_t lppBrought[2][kLppAges] = {};
  int64_t lppLeft[2][kLppAges] = {};
  int64_t nclBrought[2][kNclCodes + 1] = {};
  int64_t nclLeft[2][kNclCodes + 1] = {};
};

void ReadNetCapBrought(NetCapTables& t, bool quebec) {
  const int32_t person = Slot();
  const int64_t year = TaxYear;
  for (bool found = GetSection(person, kSectionNetCapLoss, kSectionFirst); found;
       found = GetSection(person, kSectionNetCapLoss, kSectionNext)) {
    if (GetField(person, kVarNetCapLoss, kFieldRestart | kFieldInSection) == 0) continue;
    const int32_t kind = CurrentField.integer;
    if (kind == kNetCapLossLpp) {
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarAmountLpp, mode) != 0;
           mode = kFieldNext | kFieldInSection) {
        const int64_t age = year - CurrentField.companionInteger;
        if (age <= 0 || age >= kLppAges) continue;
        t.lppBrought[0][age] += CurrentField.amount;
        if (quebec) t.lppBrought[1][age] += CurrentField.secondAmount;
      }
    } else if (kind == kNetCapLossPeriods) {
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarAmountNcl, mode) != 0;
           mode = kFieldNext | kFieldInSection) {
        const int32_t code = CurrentField.companionChoice;
        if (code < 1 || code > kNclCodes) continue;
        t.nclBrought[0][code] += CurrentField.amount;
        if (quebec) t.nclBrought[1][code] += CurrentField.secondAmount;
      }
    }
  }
}

// The period code of this year, 0 when the year lies past the last code.
int32_t CurrentPeriodCode() {
  const int32_t code = TaxYear - kPeriodBaseYear;
  return code >= 1 && code <= kNclCodes ? code : 0;
}

}  // namespace

void CarryNonCapitalLosses(uint32_t flags) {
  const int32_t savedJurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const bool quebec = p.QuebecReturn != 0;

  // 1-3. The balances brought forward and this year's losses.
  r[kResNonCapKind6ExpiredFed] = 0;
  r[kResNonCapKind6ExpiredQue] = 0;
  LossTable t;
  ReadLossesBrought(t, quebec);
  AddLossesOfYear(t, quebec);
  std::copy(&t.brought[0][0][0], &t.brought[0][0][0] + sizeof t.brought / sizeof(int64_t), &t.left[0][0][0]);

  // 4. This year's deduction.
  UseLosses(t, quebec);

  // 5. The ages each kind shows on its page.
  for (int k = 0; k < kLossKinds; ++k)
    for (int j = 0; j < 2; ++j)
      for (int age = 0; age <= kMaxLossAge; ++age)
        if (t.brought[k][j][age] != 0 || t.left[k][j][age] != 0) ++t.count[k][j];

  // The kind-6 balances that reach their last age move to the net capital
  // losses, in every call, so that every caller shares out the same groups.
  r[kResNonCapKind6ExpiredFed] = t.left[kKind6][0][kLossLongestAge[kKind6]];
  r[kResNonCapKind6ExpiredQue] = t.left[kKind6][1][kLossLongestAge[kKind6]];

  // 6-7. The balances carried forward and their pages.
  if ((flags & kCarryHistory) != 0) {
    WriteLossHistory(t);
    bool any = false;
    for (int k = 0; k < kLossKinds; ++k) any = any || t.count[k][0] != 0 || t.count[k][1] != 0;
    if (any) WriteLossPages(t, quebec);
  }
  ReturnJurisdiction = savedJurisdiction;

  // 9. The Quebec years whose losses were used, newest first.
  if ((flags & kCarryEfile) != 0 && savedJurisdiction == 1) {
    TiaYears tia(2891);
    for (int age = 1; age <= kMaxLossAge && !tia.Full(); ++age) {
      int64_t used = 0;
      for (int k = 0; k < kLossKinds; ++k) used += t.brought[k][1][age] - t.left[k][1][age];
      if (used != 0) tia.Write(TaxYear - age);
    }
  }
}

void CarryNetCapitalLosses(uint32_t flags) {
  const int32_t savedJurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;
  PersonRecord& p = CurrentRecord();
  const int64_t* r = p.results;
  const bool quebec = p.QuebecReturn != 0;
  const int jurisdictions = quebec ? 2 : 1;
  const int32_t person = Slot();

  // 1-4. The balances brought forward and this year's losses.
  NetCapTables t;
  ReadNetCapBrought(t, quebec);
  const int32_t code = CurrentPeriodCode();
  if (code != 0) {
    if (r[kForm3000Line199CapGainsSchedule] < 0) t.nclBrought[0][code] += -r[kForm3000Line199CapGainsSchedule];
    if (quebec && r[kQueForm27000Line98] < 0) t.nclBrought[1][code] += -r[kQueForm27000Line98];
  }
  t.lppBrought[0][0] += FloorAtZero(-p.CapGainBySlot[0][9]);
  if (quebec) t.lppBrought[1][0] += FloorAtZero(-p.CapGainBySlot[1][9]);

  // 5. The listed-personal-property losses left for later years keep the
  // newest balances.
  std::copy(&t.lppBrought[0][0], &t.lppBrought[0][0] + 2 * kLppAges, &t.lppLeft[0][0]);
  const int64_t lppRemaining[2] = {PositiveDiff(p.FedCapGains.LppLossCarryForward, p.LppCarryBackApplied),
                                   PositiveDiff(p.LppLossLeft, p.LppLossCarriedBack)};
  bool anyLpp = false;
  for (int j = 0; j < jurisdictions; ++j) {
    int64_t total = lppRemaining[j];
    anyLpp = anyLpp || total != 0;
    int64_t* a = t.lppLeft[j];
    CapAmountsByTotal(&total, {&a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7]});
  }
  if ((flags & kCarryHistory) != 0 && anyLpp) {
    AddHistGroup(person, kSectionNetCapLoss);
    AddHistInt(person, kVarNetCapLoss, kNetCapLossLpp);
    for (int age = 0; age < kLppAges - 1; ++age)
      AddHistAmountInt(person, kVarAmountLpp, t.lppLeft[0][age], kVarQuebecValue, t.lppLeft[1][age], TaxYear - age);
    AddHistGroup(person, -1);
  }

  // 7. Each period group keeps its newest codes up to what the group has
  // left: a (code 1), b (2 to 4), c (5 and 6) and d (7 to 30).  Group d
  // takes the kind-6 losses that ended their term and the part of this
  // year's loss not carried back.
  std::copy(&t.nclBrought[0][0], &t.nclBrought[0][0] + 2 * (kNclCodes + 1), &t.nclLeft[0][0]);
  const int64_t groupLeft[2][4] = {
      {r[kResNclLeftA], r[kResNclLeftB], r[kResNclLeft23],
       r[kResNonCapKind6ExpiredFed] + r[kResLossCarryBackKind5] + r[kResNclLeft34] + r[kResNclLeft2000] +
           r[kResNclLeftCurrent]},
      {r[kResQueNclBalanceCode1], r[kResQueNclBalanceCodes2To4], r[kResQueNclLeftCodes5And6],
       r[kResNonCapKind6ExpiredQue] + r[kResKind5LossLeftAfter] + r[kResQueNclLeftCodes7To16] +
           r[kResQueNclBalanceCode17] + r[kResQueNetCapLossBalance]},
  };
  constexpr int kGroupFirst[4] = {1, 2, 5, 7};
  constexpr int kGroupLast[4] = {1, 4, 6, kNclCodes};
  bool anyGroup = false;
  for (int j = 0; j < jurisdictions; ++j) {
    for (int g = 0; g < 4; ++g) {
      int64_t total = groupLeft[j][g];
      anyGroup = anyGroup || total != 0;
      for (int c = kGroupLast[g]; c >= kGroupFirst[g]; --c) {
        int64_t* a = &t.nclLeft[j][c];
        CapAmountsByTotal(&total, {a});
      }
    }
  }
  if ((flags & kCarryHistory) != 0 && anyGroup) {
    AddHistGroup(person, kSectionNetCapLoss);
    AddHistInt(person, kVarNetCapLoss, kNetCapLossPeriods);
    for (int c = 1; c <= kNclCodes; ++c)
      AddHistAmountInt(person, kVarAmountNcl, t.nclLeft[0][c], kVarQuebecValue, t.nclLeft[1][c], c);
    AddHistGroup(person, -1);
  }
  ReturnJurisdiction = savedJurisdiction;

  // 10. The Quebec years whose losses were used, newest first.
  if ((flags & kCarryEfile) != 0 && savedJurisdiction == 1) {
    TiaYears tia(2901);
    for (int age = 1; age <= 19 && !tia.Full(); ++age) {
      const int32_t year = TaxYear - age;
      const int32_t c = year - kPeriodBaseYear;
      int64_t used = 0;
      if (c >= 1 && c <= kNclCodes) used += t.nclBrought[1][c] - t.nclLeft[1][c];
      if (age < kLppAges) used += t.lppBrought[1][age] - t.lppLeft[1][age];
      if (used != 0) tia.Write(year);
    }
  }
}
