#include "investments/dispositions.h"

#include <algorithm>

#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/principalres.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

int32_t Person() { return CurrentPerson == 1 ? 1 : 0; }

// The area slot of a section variable, -1 when it has none.
int32_t SlotOf(uint16_t code) { return DictCache.GetSlot(code); }

// The page codes of a record that the principal residence calculation took.
constexpr const char* kPageCodeFederal = "FP";
constexpr const char* kPageCodeQuebec = "FQ";

// True when the loaded record has a Gift.cg entry of value mark; the
// reader's cursor is left just after it.
bool HasGiftMark(int32_t mark) {
  const int32_t person = Person();
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, dispfield::kGift, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    if (CurrentField.integer == mark) return true;
  }
  return false;
}

// The eligible amount of a gift: looked up in the group that follows the
// record's gift entry of mark 2, else anywhere in the record.  False when
// there is none.
bool EligibleGiftAmount(int64_t* amount) {
  const int32_t person = Person();
  if (HasGiftMark(2) && MarkGroup(person) &&
      GetField(person, dispfield::kEligibleGift, kFieldRestart | kFieldInGroup) != 0) {
    *amount = CurrentField.amount;
    return true;
  }
  if (GetField(person, dispfield::kEligibleGift, kFieldRestart | kFieldInSection) != 0) {
    *amount = CurrentField.amount;
    return true;
  }
  return false;
}

bool IsGiftKind(int32_t kind) {
  return kind == kDispKindShares || kind == kDispKindBonds || kind == kDispKindRealEstate;
}

}  // namespace

int64_t DispAmount(uint16_t code) {
  const int32_t slot = SlotOf(code);
  if (slot < 0 || slot >= kSectionAreaAmounts) return 0;
  return SectionValues.amounts[slot];
}

bool DispHas(uint16_t code) {
  const int32_t slot = SlotOf(code);
  if (slot < 0 || slot >= kSectionAreaAmounts) return false;
  return SectionValues.amountCounts[slot] != 0;
}

int32_t DispChoice(uint16_t code) {
  const int32_t slot = SlotOf(code);
  if (slot < 0 || slot >= kSectionAreaIntegers || SectionValues.integerCounts[slot] == 0) return -1;
  return SectionValues.integers[slot];
}

int32_t CalcDisposition(int64_t* proceeds, int64_t* acbLeft, int64_t* gain, int64_t* reserve,
                        int64_t* giftBase, const char** pageCode) {
  int64_t outProceeds = 0, outAcbLeft = 0, outGain = 0, outReserve = 0, outGiftBase = 0;
  auto give = [&](int32_t result) {
    if (proceeds) *proceeds = outProceeds;
    if (acbLeft) *acbLeft = outAcbLeft;
    if (gain) *gain = outGain;
    if (reserve) *reserve = outReserve;
    if (giftBase) *giftBase = outGiftBase;
    return result;
  };
  if (pageCode) *pageCode = nullptr;

  const int32_t kind = DispChoice(dispfield::kKind);
  const int32_t type = DispChoice(dispfield::kType);
  const int64_t acb = DispAmount(dispfield::kAcb);
  const int64_t stockOption = DispAmount(dispfield::kStockOptBen);
  const int64_t additions = DispAmount(dispfield::kAdditAcb);
  int64_t cost = acb + stockOption;

  // A principal residence: the designation decides the gain.
  if (kind == kDispKindPersonalUse || kind == kDispKindRealEstate) {
    int64_t exempted = 0;
    if (CalcPrincipalResidence(ReturnJurisdiction == 1 ? 1 : 0, &exempted, 0, 0)) {
      outGain = exempted;
      if (pageCode) *pageCode = ReturnJurisdiction == 1 ? kPageCodeQuebec : kPageCodeFederal;
      return give(2);
    }
  }

  outProceeds = DispAmount(dispfield::kProceeds);
  outReserve = DispAmount(dispfield::kReserves);

  // The cost used: none without proceeds; personal-use and listed personal
  // property take proceeds and cost of at least the floor each.
  int64_t costUsed = 0;
  if (DispHas(dispfield::kProceeds)) {
    if (kind == kDispKindPersonalUse || kind == kDispKindListedPersonal) {
      const int64_t floor = YearParams.PersonalUsePropertyFloor;
      cost = std::max(cost, floor);
      outProceeds = std::max(outProceeds, floor);
    }
    costUsed = DispHas(dispfield::kPortionDisp) ? std::min(DispAmount(dispfield::kPortionDisp), cost)
                                                : additions + cost;
  }
  // What is left of the cost base; the raised cost of a small personal-use
  // item can use up more than the base, which leaves nothing, never less.
  outAcbLeft = FloorAtZero(additions + stockOption + acb - costUsed);

  const int64_t slipGain = DispAmount(dispfield::kGainTslip);
  outGain = outProceeds + slipGain -
            (DispAmount(dispfield::kExpenses) + DispAmount(dispfield::kBusinessLoan) + costUsed);
  if (kind == kDispKindPersonalUse) outGain = FloorAtZero(outGain);
  if (kind == kDispKindRealEstate && (type == 2 || type == 4)) outGain = FloorAtZero(outGain);

  // The user's gain, else a stated gain (its first entry).
  if (DispHas(dispfield::kGainOverride)) {
    outGain = DispAmount(dispfield::kGainOverride);
  } else if (DispHas(dispfield::kStatedGain) &&
             GetField(Person(), dispfield::kStatedGain, kFieldRestart | kFieldInSection) != 0) {
    outGain = CurrentField.amount;
  }

  // A gift that takes the reduced inclusion: its base is the proceeds, at
  // most the eligible amount.
  if (IsGiftKind(kind) && HasGiftMark2()) {
    int64_t eligible = 0;
    outGiftBase = EligibleGiftAmount(&eligible) ? std::min(outProceeds, eligible) : outProceeds;
    CurResults[kResGiftRecordCount] += 1;
  }

  // The slip's gain is counted apart: here it only took part in the floors.
  if (DispHas(dispfield::kGainTslip)) outGain -= slipGain;
  return give(1);
}

int32_t NextDisposition(int32_t index, int32_t kind, int64_t* proceeds, int64_t* acbShown,
                        int64_t* gain, int64_t* giftBase, const char** pageCode) {
  const int32_t person = Person();
  int32_t mode = index == 0 ? kSectionFirst : (index == -1 ? kSectionCurrent : kSectionNext);
  for (;;) {
    if (!GetSection(person, kDispositionSection, mode)) return 0;
    if (DispChoice(dispfield::kKind) == kind) break;
    if (index == -1) return 1;
    mode = kSectionNext;
  }
  int64_t acbLeft = 0, reserve = 0;
  CalcDisposition(proceeds, &acbLeft, gain, &reserve, giftBase, pageCode);
  if (acbShown) {
    if (!DispHas(dispfield::kProceeds)) {
      *acbShown = 0;
    } else if (DispHas(dispfield::kPortionDisp)) {
      *acbShown = std::min(DispAmount(dispfield::kPortionDisp), DispAmount(dispfield::kAcb));
    } else {
      *acbShown = DispAmount(dispfield::kAdditAcb) + DispAmount(dispfield::kStockOptBen) + DispAmount(dispfield::kAcb);
    }
  }
  return 1;
}

bool HasGiftMark1() { return HasGiftMark(1); }
bool HasGiftMark2() { return HasGiftMark(2); }
bool HasGiftMark4() { return HasGiftMark(4); }
