#include "statements/tp802.h"

#include <cstdio>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "output/formwriter.h"
#include "person/personslots.h"
#include "statements/cca/ccadocument.h"
#include "statements/netincome.h"

namespace {

// Client-data variables: the averaging group of the statement section and
// its entries.
constexpr uint16_t kVarAveraging = 14183;       // Averag-Ice
constexpr uint16_t kVarWithdrawal = 14185;      // Hist-Withd.b, coded by year
constexpr uint16_t kVarCurrentLimit = 14287;    // CurrAdd-Lim
constexpr int32_t kAveragingGroup = 140;

// A vehicle record's leasing figures (group 109).
constexpr uint16_t kVarAcbCca = 13932;        // ACB.cca
constexpr uint16_t kVarTypeVehicle = 14473;   // Type-Vehicle
constexpr uint16_t kVarLeasingDate = 14205;   // Leasing-Date
constexpr uint16_t kVarListPrice = 14206;     // List-Price
constexpr uint16_t kVarDeemedInt = 14471;     // Deemed-Int
constexpr uint16_t kVarLeasingReimb = 14472;  // Leasing-Reimb
constexpr int32_t kLeasingEarlierYears = 2;

// The year codes of the withdrawal history count from 1986.
constexpr int32_t kYearCodeBase = 1986;

// Page A37 (form TP-80.2).
constexpr char kTp802Page[3] = {'A', '3', '7'};
constexpr int kFormCountTp802 = 113;
constexpr uint16_t kFieldTitle = 65001;
constexpr uint16_t kFieldBusinessId = 10;
constexpr uint16_t kFieldSin = 11;
constexpr uint16_t kFieldPrevious = 1;
constexpr uint16_t kFieldCurrent = 20;
constexpr uint16_t kFieldIncrease = 2;
constexpr uint16_t kFieldAmount = 7;
constexpr uint16_t kFieldCurrentAgain = 138;
constexpr uint16_t kFieldIncreaseAgain = 238;
constexpr uint16_t kFieldRemainder = 338;
constexpr int kTextBusinessId = 0;  // Business-Id among the section's texts

// The meals computation of the Quebec statement page.
constexpr uint16_t kGroupMeals = 3000;
constexpr uint16_t kFieldMealsDouble = 3021;
constexpr uint16_t kFieldMeals = 3001;
constexpr uint16_t kGroupCapped = 3700;
constexpr uint16_t kGroupRated = 3600;
constexpr uint16_t kFieldGross = 3622;
constexpr uint16_t kFieldLimitFirst = 3624;
constexpr uint16_t kFieldLimitSecond = 3604;
constexpr uint16_t kRatedUpperOffset = 200;  // the second rate's group and fields
constexpr uint16_t kGroupResult = 3900;
constexpr uint16_t kFieldResult = 3905;

constexpr uint32_t kTp802Print = 0x01;
constexpr uint32_t kTp802File = 0x08;
constexpr uint32_t kMealsPrint = 0x08;

cClientCtx* CurrentContext() {
  if (CurrentPerson != 0 && CurrentPerson != 1) return nullptr;
  cStatementSet* set = PersonSlots[CurrentPerson].statementSet;
  return set ? set->context : nullptr;
}

cFormWriter* Writer(cClientCtx* ctx) { return ctx && ctx->writerSlot ? *ctx->writerSlot : nullptr; }

void PutNonZero(cFormWriter* w, uint16_t field, int64_t amount) {
  if (amount != 0) w->PutAmount(field, amount);
}

}  // namespace

int64_t CalcTp802(uint32_t flags) {
  cClientCtx* ctx = CurrentContext();
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  if (!doc) return 0;
  if (!stmtread::First(doc, kVarAveraging) || !doc->IsGroupStart()) return 0;

  // The withdrawals of the year before and of the tax year; the last entry
  // of each year counts.
  const int32_t currentCode = static_cast<int32_t>(ctx->taxYear) - kYearCodeBase;
  const int32_t previousCode = currentCode - 1;
  int64_t a18 = 0, a19 = 0;
  bool hasLimit = false;
  int64_t limit = 0;
  for (int32_t mode = kFindRestart | kFindInGroup; doc->FindField(kVarWithdrawal, mode);
       mode = kFindNext | kFindInGroup) {
    const FieldValue* v = doc->CurrentItem();
    if (v->companionChoice == previousCode) a18 = v->amount;
    if (v->companionChoice == currentCode) a19 = v->amount;
  }
  if (doc->FindField(kVarCurrentLimit, kFindRestart | kFindInGroup)) {
    hasLimit = true;
    limit = doc->CurrentItem()->amount;
  }

  int64_t s = a18 + a19;
  if (hasLimit) {
    const int64_t m = limit < s ? limit : s;
    s = a18 >= m ? a18 : m;
  }
  const int64_t p = PositiveDiff(s, a18);
  const int64_t r = PositiveDiff(a19, p);

  cFormWriter* w = Writer(ctx);
  if (w && (flags & kTp802Print)) {
    w->BeginPage(kTp802Page, 0, 0);
    if (ctx->keyArea)
      SetKeyWord(ctx->keyArea, 4 * kFormCountTp802, KeyWord(ctx->keyArea, 4 * kFormCountTp802) + 1);
    const char* const* texts = doc->SectionTexts();
    const char* id = texts && texts[kTextBusinessId] ? texts[kTextBusinessId] : "";
    char title[96];
    std::snprintf(title, sizeof title, "TP-80.2 - %s", id);
    w->PutText(kFieldTitle, title, 0);
    w->PutText(kFieldBusinessId, id, 0);
    const char* const* client = doc->PersonTexts();
    w->PutText(kFieldSin, client && client[kIdTextSin] ? client[kIdTextSin] : "", 0);
    PutNonZero(w, kFieldPrevious, a18);
    PutNonZero(w, kFieldCurrent, a19);
    PutNonZero(w, kFieldIncrease, p);
    w->PutAmount(kFieldAmount, s);
    PutNonZero(w, kFieldCurrentAgain, a19);
    PutNonZero(w, kFieldIncreaseAgain, p);
    PutNonZero(w, kFieldRemainder, r);
  }
  if (w && (flags & kTp802File) && ctx->quebecMode == 1) {
    w->WriteTiaNonZero("26A", a18, nullptr);
    w->WriteTiaNonZero("26B", a19, nullptr);
    w->WriteTiaNonZero("26C", p, nullptr);
  }
  if ((flags & kTp802History) && r != 0) {
    const int32_t person = CurrentPerson == 1 ? 1 : 0;
    AddHistInt(person, kVarAveraging, 1);
    AddHistSubGroup(person, kAveragingGroup);
    AddHistAmountInt(person, kVarWithdrawal, r, 0, 0, currentCode);
    AddHistSubGroup(person, -1);
  }
  return s;
}

void AddVehicleLeasingHistory(cClientDoc* doc) {
  if (!doc) return;
  CcaGroupReader group(doc, true);
  if (!group.Present()) return;
  const auto earlier = [](const FieldValue& v) { return v.companionChoice == 1 || v.companionChoice == 2; };
  int64_t deemed = 0, reimbursed = 0;
  group.Each(kVarDeemedInt, [&](const FieldValue& v) { deemed += earlier(v) ? v.amount : 0; });
  group.Each(kVarLeasingReimb, [&](const FieldValue& v) { reimbursed += earlier(v) ? v.amount : 0; });
  const int64_t listPrice = group.Amount(kVarListPrice, 0);
  if (listPrice == 0 && deemed == 0 && reimbursed == 0) return;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  AddHistAmount(person, kVarAcbCca, group.Amount(kVarAcbCca, 0), 0, 0);
  AddHistInt(person, kVarTypeVehicle, group.Integer(kVarTypeVehicle, 0));
  group.Each(kVarLeasingDate, [&](const FieldValue& v) { AddHistRecord(person, kVarLeasingDate, v.value); });
  AddHistAmount(person, kVarListPrice, listPrice, 0, 0);
  AddHistAmountInt(person, kVarDeemedInt, deemed, 0, 0, kLeasingEarlierYears);
  AddHistAmountInt(person, kVarLeasingReimb, reimbursed, 0, 0, kLeasingEarlierYears);
}

int64_t LimitQuebecMeals(uint32_t flags, int64_t meals, int64_t grossIncome, const DateValue* start,
                         const DateValue* end) {
  cClientCtx* ctx = CurrentContext();
  cFormWriter* w = (flags & kMealsPrint) && meals != 0 ? Writer(ctx) : nullptr;
  if (w) {
    w->BeginGroup(kGroupMeals);
    PutNonZero(w, kFieldMealsDouble, 2 * meals);
    w->PutAmount(kFieldMeals, meals);
    w->EndGroup(kGroupMeals);
  }

  // A fiscal period that ends before it starts leaves nothing deductible.
  // Without dates the period is not checked.
  if (start && end) {
    const int64_t days = static_cast<int64_t>(end->dayNumber) - static_cast<int64_t>(start->dayNumber) + 1;
    if (days <= 0) return 0;
  }

  const YearParameters& y = YearParams;
  int64_t result = 0;
  if (grossIncome > y.QuebecMealsThreshold1 && grossIncome < y.QuebecMealsThreshold2) {
    result = MinAmount(2, meals, y.QuebecMealsCap);
    if (w) {
      w->BeginGroup(kGroupCapped);
      w->EndGroup(kGroupCapped);
    }
  } else {
    const bool lower = grossIncome <= y.QuebecMealsThreshold1;
    const uint16_t b = lower ? 0 : kRatedUpperOffset;
    // A negative gross income would give a negative limit, which would turn
    // the expense into income: the limit is at least 0.
    const int64_t limit = FloorAtZero(ApplyRate(grossIncome, lower ? y.QuebecMealsRate1 : y.QuebecMealsRate2));
    result = MinAmount(2, meals, limit);
    if (w) {
      w->BeginGroup(kGroupRated + b);
      PutNonZero(w, kFieldGross + b, grossIncome);
      if (limit != 0) w->PutAmountPair(kFieldLimitFirst + b, kFieldLimitSecond + b, limit);
      w->EndGroup(kGroupRated + b);
    }
  }
  if (w) {
    w->BeginGroup(kGroupResult);
    PutNonZero(w, kFieldResult, result);
    w->EndGroup(kGroupResult);
  }
  return result;
}
