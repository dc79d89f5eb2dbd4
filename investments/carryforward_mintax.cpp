// The minimum-tax carry-over balances (section 187) and the minimum-tax
// history (section 170) for next year.
#include <cstdint>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "investments/capamounts.h"
#include "investments/carryforward.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionAmtCarry = 187;
constexpr uint16_t kVarAmtCf = 14590;
constexpr uint16_t kVarAmountCfAmt = 14591;
constexpr uint16_t kVarAmountCfAmto = 14592;
constexpr int32_t kSectionAmtHistory = 170;
constexpr uint16_t kVarAmtHist = 14396;
constexpr uint16_t kVarAmountAmt = 14453;
constexpr uint16_t kVarAmountPrev = 14454;

constexpr int32_t kAmtFederal = 15;
constexpr int32_t kAmtQuebec = 1;
constexpr int32_t kAmtOntario = 6;

constexpr int kFedAges = 7;  // ages 0 to 6
constexpr int kOntAges = 6;  // ages 0 to 5; age 5 expires
constexpr int kHistAges = 8;  // ages 0 to 7

// The balances by age: the carry-over this year earns at age 0, then the
// balances brought forward (loaded by year before the tax year).
constexpr int kFedBalances[kFedAges] = {
    kResMinTaxCarryForwardEarned, kResFedMinTaxCarryOver0, kResFedMinTaxCarryOver1, kResFedMinTaxCarryOver2,
    kResFedMinTaxCarryOver3,       kResFedMinTaxCarryOver4, kResFedMinTaxCarryOver5,
};
constexpr int kQueBalances[kFedAges] = {
    kResQueMinTaxYear0, kResQueMinTaxYear1, kResQueMinTaxYear2, kResQueMinTaxYear3,
    kResQueMinTaxYear4, kResQueMinTaxYear5, kResQueMinTaxYear6,
};
constexpr int kOntBalances[kOntAges] = {
    kResOntarioMinTaxCarryOverYear, kResOntarioMinTaxCarryOver0, kResOntarioMinTaxCarryOver1,
    kResOntarioMinTaxCarryOver2,    kResOntarioMinTaxCarryOver3, kResOntarioMinTaxCarryOver4,
};

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// One section 187 instance of a jurisdiction: its balances of ages 0 to
// ages - 1 that are not 0, each with its year; nothing when all are 0.
void WriteCarryInstance(int32_t jurisdiction, uint16_t variable, const int* entries, int ages) {
  const int32_t person = Slot();
  const int64_t* r = CurrentRecord().results;
  bool open = false;
  for (int age = 0; age < ages; ++age) {
    const int64_t balance = r[entries[age]];
    if (balance == 0) continue;
    if (!open) {
      AddHistGroup(person, kSectionAmtCarry);
      AddHistInt(person, kVarAmtCf, jurisdiction);
      open = true;
    }
    AddHistAmountInt(person, variable, balance, 0, 0, TaxYear - age);
  }
  if (open) AddHistGroup(person, -1);
}

struct HistoryKind {
  int32_t kind;
  int64_t byAge[kHistAges];
  int64_t total;
};

}  // namespace

void BuildMinTaxCarryForward() {
  const int32_t savedJurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;
  const int32_t person = Slot();
  int64_t* r = CurrentRecord().results;

  // 1. The federal carry-over left for later years (the closing balance of
  // the worksheet, which holds this year's amount and what remains of the
  // balances brought forward) keeps the newest balances.
  int64_t left = r[kResMinTaxCarryForwardClosing];
  {
    int64_t* e = r;
    CapAmountsByTotal(&left, {&e[kFedBalances[0]], &e[kFedBalances[1]], &e[kFedBalances[2]], &e[kFedBalances[3]],
                              &e[kFedBalances[4]], &e[kFedBalances[5]], &e[kFedBalances[6]]});
  }
  int64_t kept = 0;
  for (int entry : kFedBalances) kept += r[entry];
  r[kResMinTaxCarryOverApplied] = kept;

  // 2. Ontario: what the balances brought forward keep after this year's use.
  int64_t broughtOntario = 0;
  for (int age = 1; age < kOntAges; ++age) broughtOntario += r[kOntBalances[age]];
  int64_t ontarioLeft = PositiveDiff(broughtOntario, r[kResOntarioMinTaxCarryOver]);
  {
    int64_t* e = r;
    CapAmountsByTotal(&ontarioLeft, {&e[kOntBalances[1]], &e[kOntBalances[2]], &e[kOntBalances[3]],
                                     &e[kOntBalances[4]], &e[kOntBalances[5]]});
  }

  // 3-5. The balances by year; the Ontario balance of age 5 expires.
  WriteCarryInstance(kAmtFederal, kVarAmountCfAmt, kFedBalances, kFedAges);
  WriteCarryInstance(kAmtQuebec, kVarAmountCfAmt, kQueBalances, kFedAges);
  WriteCarryInstance(kAmtOntario, kVarAmountCfAmto, kOntBalances, kOntAges - 1);

  // 6. The history of kinds 1, 2, 4 and 5: this year's amount, then the
  // years brought forward (a later entry of a year replaces an earlier one
  // in the table; every entry counts in the total).
  HistoryKind kinds[4] = {
      {1, {r[kLine427]}, r[kLine427]},
      {2, {r[kResOntarioMinTaxCarryOver]}, r[kResOntarioMinTaxCarryOver]},
      {4, {r[kResMinTaxCarryForwardClosing]}, r[kResMinTaxCarryForwardClosing]},
      {5, {r[kResOntarioMinTaxCarryOverYear]}, r[kResOntarioMinTaxCarryOverYear]},
  };
  for (bool found = GetSection(person, kSectionAmtHistory, kSectionFirst); found;
       found = GetSection(person, kSectionAmtHistory, kSectionNext)) {
    if (GetField(person, kVarAmtHist, kFieldRestart | kFieldInSection) == 0) continue;
    HistoryKind* kind = nullptr;
    for (HistoryKind& k : kinds)
      if (k.kind == CurrentField.integer) kind = &k;
    if (!kind) continue;
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarAmountAmt, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      const int64_t age = static_cast<int64_t>(TaxYear) - CurrentField.companionInteger;
      if (age < 0 || age >= kHistAges) continue;
      kind->byAge[age] = CurrentField.amount;
      kind->total += CurrentField.amount;
    }
  }

  // 7. Section 170, kinds 1 to 5 in order; kind 3 is this year's alone.
  const auto writeKind = [&](const HistoryKind& k) {
    if (k.total == 0) return;
    AddHistGroup(person, kSectionAmtHistory);
    AddHistInt(person, kVarAmtHist, k.kind);
    for (int age = 0; age < kHistAges; ++age)
      if (k.byAge[age] != 0) AddHistAmountInt(person, kVarAmountAmt, k.byAge[age], 0, 0, TaxYear - age);
    AddHistGroup(person, -1);
  };
  writeKind(kinds[0]);
  writeKind(kinds[1]);
  if (r[kResMinTaxHistoryPrevious] != 0) {
    AddHistGroup(person, kSectionAmtHistory);
    AddHistInt(person, kVarAmtHist, 3);
    AddHistAmountInt(person, kVarAmountPrev, r[kResMinTaxHistoryPrevious], 0, 0, TaxYear);
    AddHistGroup(person, -1);
  }
  writeKind(kinds[2]);
  writeKind(kinds[3]);
  ReturnJurisdiction = savedJurisdiction;
}
