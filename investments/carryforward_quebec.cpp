// The Quebec investment carry-forwards of form 24000 (types 1 and 2 by
// year, used oldest first), page A20 and the section 92 slip of kind 25
// that carries them and the type 6, 7 and 9 figures to next year.
#include <algorithm>
#include <cstdint>

#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "investments/carryforward.h"
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionSlip = 92;
constexpr int32_t kSubSectionQueInvest = 96;
constexpr uint16_t kVarTSlip = 12461;
constexpr uint16_t kVarQStratInvCFH = 13523;
constexpr uint16_t kVarAmountQscf = 14138;
constexpr uint16_t kVarCarryOverQs = 13528;
constexpr uint16_t kVarOpeningBal = 12637;
constexpr uint16_t kVarRecoveryLy = 12622;
constexpr uint16_t kVarDeduct1Qsc = 12623;
constexpr uint16_t kVarDeduct2Qsc = 12638;
constexpr int32_t kSlipKindQueInvest = 25;

constexpr int kYears = 6;  // index i: the year Y - 5 + i; index 5 is this year

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// An amount of the schedule; one the schedule left not computed counts 0.
int64_t Amount(int entry) {
  const int64_t a = CurrentRecord().results[entry];
  return a == kNotComputed || a == kEmptyAmount ? 0 : a;
}

const char* IdText(int index) {
  const char* t = CurrentRecord().IdTexts[index];
  return t ? t : "";
}

struct InvestTables {
  int64_t opening[2][kYears] = {};
  int64_t used[2][kYears] = {};
  int64_t left[2][kYears] = {};
};

// The type-1 and type-2 balances of the slips of kind 25: each Amount.qscf
// belongs to the QStratInvCFH before it; a later entry of a year replaces
// an earlier one.
void ReadOpenings(InvestTables& t) {
  const int32_t person = Slot();
  const int64_t year = TaxYear;
  for (bool found = GetSection(person, kSectionSlip, kSectionFirst); found;
       found = GetSection(person, kSectionSlip, kSectionNext)) {
    if (GetField(person, kVarTSlip, kFieldRestart | kFieldInSection) == 0) continue;
    if (CurrentField.integer != kSlipKindQueInvest) continue;
    int32_t type = 0;
    for (uint16_t code = GetField(person, 0, kFieldRestart | kFieldInSection);
         code != 0 && code != kItemSectionEnd; code = GetField(person, 0, kFieldInSection)) {
      if (code == kVarQStratInvCFH) {
        type = CurrentField.integer;
      } else if (code == kVarAmountQscf && (type == 1 || type == 2)) {
        const int64_t i = CurrentField.companionInteger - year + kYears - 1;
        if (i < 0 || i >= kYears - 1) continue;  // only the five years before this one
        t.opening[type - 1][i] = CurrentField.amount;
      }
    }
  }
}

void WritePage(const InvestTables& t, const int64_t n[2], const int64_t d[2]) {
  PutText(100, IdText(kIdTextLastName));
  PutText(101, IdText(kIdTextFirstName));
  PutText(102, IdText(kIdTextSin));
  for (int i = 0; i < kYears - 1; ++i) {
    PutAmount2(static_cast<uint16_t>(1 + i), static_cast<uint16_t>(201 + i), t.opening[0][i]);
    PutAmount2(static_cast<uint16_t>(15 + i), static_cast<uint16_t>(301 + i), t.opening[1][i]);
  }
  PutAmount(6, Amount(kResQueInvestPageP6));
  PutAmount(7, Amount(kQueForm24000Line71));
  PutAmount(20, Amount(kQueForm24000Line64));
  PutAmount2(7, 206, n[0]);
  PutAmount2(8, 217, d[0]);
  PutAmount2(21, 306, n[1]);
  PutAmount2(22, 317, d[1]);
  for (int i = 0; i < kYears; ++i) {
    PutAmount(static_cast<uint16_t>(211 + i), t.used[0][i]);
    PutAmount(static_cast<uint16_t>(311 + i), t.used[1][i]);
  }
  for (int i = 1; i < kYears; ++i) {
    PutAmount(static_cast<uint16_t>(9 + i), t.left[0][i]);
    PutAmount(static_cast<uint16_t>(23 + i), t.left[1][i]);
  }
}

}  // namespace

void CarryQuebecInvestments() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int32_t person = Slot();
  InvestTables t;

  // 1-2. The balances of the five years before this one; the page shows
  // them when there are any.
  ReadOpenings(t);
  bool pageOpen = false;
  for (int type = 0; type < 2; ++type)
    for (int i = 0; i < kYears - 1; ++i) pageOpen = pageOpen || t.opening[type][i] != 0;

  // 3-4. This year's amounts; the deduction uses the oldest years first.
  // What is left of the oldest year expires.
  const int64_t n[2] = {Amount(kResQueInvestType1New), Amount(kQueForm24000Line66)};
  const int64_t d[2] = {Amount(kResQueInvestExpenseFirst), Amount(kResQueForm24000Line82)};
  const int totals[2] = {kResQueInvestType1Left, kResQueInvestType2Left};
  for (int type = 0; type < 2; ++type) {
    t.opening[type][kYears - 1] = n[type];
    int64_t usedSoFar = 0;
    for (int i = 0; i < kYears; ++i) {
      t.used[type][i] = std::min(t.opening[type][i], PositiveDiff(d[type], usedSoFar));
      usedSoFar += t.used[type][i];
    }
    for (int i = 1; i < kYears; ++i) {
      t.left[type][i] = PositiveDiff(t.opening[type][i], t.used[type][i]);
      r[totals[type]] += t.left[type][i];
    }
  }

  // 5. Page A20.
  if (pageOpen) {
    BeginPage("A20", 0, 0);
    p.QueInvestCarryPageCount += 1;
    WritePage(t, n, d);
  }

  // 6. The slip of kind 25 for next year.
  bool slipOpen = false;
  const auto openSlip = [&] {
    if (slipOpen) return;
    AddHistGroup(person, kSectionSlip);
    AddHistInt(person, kVarTSlip, kSlipKindQueInvest);
    slipOpen = true;
  };
  bool subOpen = false;
  for (int type = 0; type < 2; ++type) {
    bool typeWritten = false;
    for (int i = kYears - 1; i >= 1; --i) {
      if (t.left[type][i] == 0) continue;
      if (!typeWritten) {
        openSlip();
        if (!subOpen) AddHistSubGroup(person, kSubSectionQueInvest);
        subOpen = true;
        AddHistInt(person, kVarQStratInvCFH, type + 1);
        typeWritten = true;
      }
      AddHistAmountInt(person, kVarAmountQscf, t.left[type][i], 0, 0, TaxYear - (kYears - 1 - i));
    }
  }
  if (subOpen) AddHistSubGroup(person, -1);

  const int64_t type6[4] = {Amount(kQueForm24000Line20), Amount(kQueForm24000Line36), Amount(kQueForm24000Line44),
                            Amount(kResQueInvestType6Deduction2)};
  if (type6[0] != 0 || type6[1] != 0 || type6[2] != 0 || type6[3] != 0) {
    openSlip();
    AddHistSubGroup(person, kSubSectionQueInvest);
    AddHistInt(person, kVarQStratInvCFH, 6);
    AddHistAmount(person, kVarOpeningBal, type6[0], 0, 0);
    AddHistAmount(person, kVarRecoveryLy, type6[1], 0, 0);
    AddHistAmount(person, kVarDeduct1Qsc, type6[2], 0, 0);
    AddHistAmount(person, kVarDeduct2Qsc, type6[3], 0, 0);
    AddHistSubGroup(person, -1);
  }
  const int64_t type7 = Amount(kResQueForm24000Line90);
  if (type7 != 0) {
    openSlip();
    AddHistSubGroup(person, kSubSectionQueInvest);
    AddHistInt(person, kVarQStratInvCFH, 7);
    AddHistAmount(person, kVarCarryOverQs, type7, 0, 0);
    AddHistSubGroup(person, -1);
  }
  const int64_t type9Opening =
      Amount(kResQueForm24000Line56A) - Amount(kResQueForm24000Line56B) + Amount(kResQueForm24000Line56C);
  const int64_t type9Deduction = Amount(kQueForm24000Line56);
  if (type9Opening != 0 || type9Deduction != 0) {
    openSlip();
    AddHistSubGroup(person, kSubSectionQueInvest);
    AddHistInt(person, kVarQStratInvCFH, 9);
    AddHistAmount(person, kVarOpeningBal, type9Opening, 0, 0);
    AddHistAmount(person, kVarDeduct1Qsc, type9Deduction, 0, 0);
    AddHistSubGroup(person, -1);
  }
  if (slipOpen) AddHistGroup(person, -1);
}
