#include "quebec/pages/quelinepages_capgains.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "quebec/pages/quelinepages.h"

namespace {

// Capital property (section 25).
constexpr int32_t kSectionCapitalProperty = 25;
constexpr int kSlotDescription = 1;  // Descript.cg (text)
constexpr int kSlotType = 4;         // Type.cg (integer)
constexpr int kSlotKind = 5;         // Capital-Gain (integer, list 16)
constexpr int kSlotAmountCgs = 6;    // Amount.cgs (amount)
constexpr uint16_t kVarGainTslip = 12426;  // Gain-Tslip (amount and code)

// Slips (section 92).
constexpr int32_t kSectionSlips = 92;
constexpr int kSlotShare = 5;             // Own-%Share (number)
constexpr int kSlotSlipKind = 17;         // T-Slip (integer)
constexpr int kSlotInsFundLossSecond = 99;  // Ins-FundLoss, its second amount
constexpr uint16_t kVarCapGains = 12436;  // Cap-Gains (list 135)

constexpr uint16_t kListCapitalKinds = 129;
constexpr uint16_t kListSlipGains = 135;
constexpr uint16_t kListSlipKinds = 131;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// A writer's group, opened at its first row and closed at the end when a
// row was written.
class LazyGroup {
 public:
  LazyGroup(int32_t pageLine, uint16_t group, uint16_t firstField)
      : pageLine_(pageLine), group_(group), field_(firstField) {}
  ~LazyGroup() {
    if (open_) EndGroup(group_);
  }
  LazyGroup(const LazyGroup&) = delete;
  LazyGroup& operator=(const LazyGroup&) = delete;

  uint16_t Field(int n) const { return static_cast<uint16_t>(field_ + n); }
  void Open() {
    if (open_) return;
    open_ = true;
    BeginQueLinePage(pageLine_);
    BeginGroup(group_);
  }

 private:
  int32_t pageLine_;
  uint16_t group_;
  uint16_t field_;
  bool open_ = false;
};

// The holder's share of the loaded slip: Own-%Share kept between 0 and 1,
// 1 when the slip has none (or an unusable one).
double SlipShare() {
  if (SectionValues.numberCounts[kSlotShare] == 0) return 1.0;
  const double share = SectionValues.numbers[kSlotShare];
  if (!std::isfinite(share)) return 1.0;
  if (share < 0.0) return 0.0;
  if (share > 1.0) return 1.0;
  return share;
}

// The two-letter label of a slip kind, "" for a kind without one.
const char* SlipLabel(int32_t kind) {
  switch (kind) {
    case 1: case 6: return "XC";
    case 2: return "Z3";
    case 3: case 12: return "XR";
    case 4: case 13: return "CT";
    default: return "";
  }
}

const char* Description() {
  const char* t = SectionValues.texts[kSlotDescription];
  return t ? t : "";
}

// A disposition row: its description, (list 129, code) and amount.
void CapitalRow(LazyGroup& g, int32_t code, int64_t amount) {
  g.Open();
  PutText(g.Field(0), Description());
  PutCodedValue(g.Field(1), kListCapitalKinds, static_cast<uint16_t>(code));
  PutAmount(g.Field(2), amount);
}

// Kind-16 dispositions whose Type.cg is one of two codes, with a non-zero
// Amount.cgs.
void KindSixteenRows(LazyGroup& g, int32_t typeA, int32_t typeB) {
  const int32_t person = Slot();
  for (bool found = GetSection(person, kSectionCapitalProperty, kSectionFirst); found;
       found = GetSection(person, kSectionCapitalProperty, kSectionNext)) {
    if (SectionValues.integers[kSlotKind] != 16) continue;
    const int32_t type = SectionValues.integers[kSlotType];
    if (type != typeA && type != typeB) continue;
    const int64_t amount = SectionValues.amounts[kSlotAmountCgs];
    if (amount != 0) CapitalRow(g, type, amount);
  }
}

bool IsOneOf(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t s : set)
    if (v == s) return true;
  return false;
}

// Calls fn(kind, code, amount at the share) for each Cap-Gains value of
// each slip, and after a slip's values done(kind, share).
template <typename Fn, typename Done>
void ForEachSlipGain(Fn fn, Done done) {
  const int32_t person = Slot();
  for (bool found = GetSection(person, kSectionSlips, kSectionFirst); found;
       found = GetSection(person, kSectionSlips, kSectionNext)) {
    const int32_t kind = SectionValues.integers[kSlotSlipKind];
    const double share = SlipShare();
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarCapGains, mode) != 0;
         mode = kFieldNext | kFieldInSection)
      fn(kind, CurrentField.companionChoice, ApplyRate(CurrentField.amount, share));
    done(kind, share);
  }
}

// Slip rows of lines 56 and 561: gains of one code on slip kinds 1, 2, 4,
// 6 and 13, under the coded slip kind.
void SlipKindRows(LazyGroup& g, int32_t gainCode) {
  ForEachSlipGain(
      [&g, gainCode](int32_t kind, int32_t code, int64_t amount) {
        if (code != gainCode || amount == 0 || !IsOneOf(kind, {1, 2, 4, 6, 13})) return;
        g.Open();
        PutCodedValue(g.Field(0), kListSlipKinds, static_cast<uint16_t>(kind));
        PutCodedValue(g.Field(1), kListSlipGains, static_cast<uint16_t>(code));
        PutAmount(g.Field(2), amount);
      },
      [](int32_t, double) {});
}

}  // namespace

void outQue27000Line22Details() {
  LazyGroup g(22, 3174, 3200);
  const int32_t person = Slot();
  for (bool found = GetSection(person, kSectionCapitalProperty, kSectionFirst); found;
       found = GetSection(person, kSectionCapitalProperty, kSectionNext)) {
    const int32_t kind = SectionValues.integers[kSlotKind];
    if (kind == 3 || kind == 5) {
      if (GetField(person, kVarGainTslip, kFieldRestart | kFieldInSection) == 0) continue;
      const int32_t code = CurrentField.companionChoice;
      if ((code == 6 || code == 10) && CurrentField.amount != 0) CapitalRow(g, code, CurrentField.amount);
    } else if (kind == 16) {
      const int32_t type = SectionValues.integers[kSlotType];
      const int64_t amount = SectionValues.amounts[kSlotAmountCgs];
      if ((type == 6 || type == 10) && amount != 0) CapitalRow(g, type, amount);
    }
  }
  ForEachSlipGain(
      [&g](int32_t kind, int32_t code, int64_t amount) {
        const bool partnership = code == 3 && IsOneOf(kind, {4, 13});
        const bool trust = code == 6 && IsOneOf(kind, {1, 2, 3, 6, 12});
        if ((!partnership && !trust) || amount == 0) return;
        g.Open();
        PutCode(g.Field(0), SlipLabel(kind));
        PutCodedValue(g.Field(1), kListSlipGains, static_cast<uint16_t>(code));
        PutAmount(g.Field(2), amount);
      },
      [&g](int32_t kind, double share) {
        if (SectionValues.amountCounts[kSlotInsFundLossSecond] == 0) return;
        g.Open();
        PutCode(g.Field(0), SlipLabel(kind));
        PutCode(g.Field(1), "XM");
        PutAmount(g.Field(2), -ApplyRate(SectionValues.amounts[kSlotInsFundLossSecond], share));
      });
}

void outQue27000Line47Details() {
  LazyGroup g(47, 3047, 3300);
  ForEachSlipGain(
      [&g](int32_t kind, int32_t code, int64_t amount) {
        if (code != 10 || amount == 0 || !IsOneOf(kind, {4, 13})) return;
        g.Open();
        PutCode(g.Field(0), "CT");
        PutCodedValue(g.Field(1), kListSlipGains, 10);
        PutAmount(g.Field(2), amount);
      },
      [](int32_t, double) {});
}

void outQue27000Line56Details() {
  LazyGroup g(56, 3107, 3000);
  KindSixteenRows(g, 7, 9);
  SlipKindRows(g, 2);
}

void outQue27000Line561Details() {
  LazyGroup g(561, 3110, 3100);
  KindSixteenRows(g, 5, 8);
  SlipKindRows(g, 1);
}
