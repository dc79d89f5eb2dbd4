#include "investments/capgains.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int kFed = kCapGainsFederal;
constexpr int kQue = kCapGainsQuebec;
constexpr int kQueCapGainLine58 = 58;  // form 27000 input line 58

// Sub-types (Type.cg) that change the treatment.
constexpr int32_t kTypeQuebecNetOfReserve = 12;
constexpr int32_t kTypeKind2Lines123 = 11;
constexpr int32_t kTypeGiftedLand = 15;
constexpr int32_t kTypeSlipCode6 = 6;
constexpr int32_t kTypeSlipCode10 = 10;

// The reserve code (Reserves.cg) that sends reserves to their own slot.
constexpr int32_t kReserveCodeOwnSlot = 2;
constexpr uint32_t kProvinceQuebec = 1;
constexpr int32_t kYesChoice = 1;

// Variables of a reserve record (section 40).
constexpr uint16_t kVarReserveKind = 12633;  // Cap-Reserves
constexpr uint16_t kVarAtOpening = 12224;    // At-Opening
constexpr uint16_t kVarInIncome = 12226;     // In-Income
constexpr uint16_t kVarAtYearEnd = 12027;    // At-YearEnd

int32_t Person() { return CurrentPerson == 1 ? 1 : 0; }

// The federal and Quebec values of a two-valued amount of the loaded
// record, read outside the Quebec re-read: the Quebec value lies in the
// slot after the federal one.
struct Pair {
  int64_t v[2];
  bool present;
};
Pair AmountPair(uint16_t code) {
  Pair pair{{0, 0}, false};
  const int32_t slot = DictCache.GetSlot(code);
  if (slot < 0 || slot + 1 >= kSectionAreaAmounts) return pair;
  pair.v[kFed] = SectionValues.amounts[slot];
  pair.v[kQue] = SectionValues.amounts[slot + 1];
  pair.present = SectionValues.amountCounts[slot] != 0;
  return pair;
}

// gain x gift base / proceeds, truncated, computed wide so that amounts of
// tens of millions cannot overflow; never below 0.
int64_t GiftedPart(int64_t gain, int64_t giftBase, int64_t proceeds) {
  if (proceeds == 0) return 0;
  const __int128 q = static_cast<__int128>(gain) * giftBase / proceeds;
  if (q <= 0) return 0;
  if (q > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(q);
}

double FederalInclusionRate(const PersonRecord& p) {
  const double rate = p.capitalGainsInclusion[kPersonInclusionRateFederal];
  if (!std::isfinite(rate) || rate <= 0.0 || rate > 1.0) return YearParams.CapGainsInclusionRate;
  return rate;
}

// The amounts of one disposition record for both returns.
struct Disposition {
  int32_t kind, type;
  int sides;  // 1 federal only, 2 with the Quebec return
  int64_t proceeds[2], gain[2], reserve[2], giftBase[2], giftGain[2], deferral[2], stockOption[2];
  bool mark1, mark2, mark4;
  int reserveSlot;  // the slot of "split" reserves
};

class Booking {
 public:
  Booking(PersonRecord& p, const Disposition& d) : p_(p), a_(p.CapArea), r_(p.results), d_(d) {}

  void Slot(int side, int slot, int64_t gain, int64_t proceeds) {
    if (side < d_.sides) AddCapGainToSlot(p_, side, slot, gain, proceeds);
  }
  void Reserve(int side, int slot) {
    if (side < d_.sides) AddCapReserveToSlot(p_, side, slot, d_.reserve[side]);
  }
  // Reserves of one side, or of both, to the slot the reserve code chose.
  void Split(int side) { Reserve(side, d_.reserveSlot); }
  void SplitBoth() {
    Split(kFed);
    Split(kQue);
  }
  bool Quebec() const { return d_.sides > 1; }
  int64_t QueNetOfReserve() const { return d_.gain[kQue] - d_.reserve[kQue]; }

  void Kind1() {
    Slot(kFed, kCapSlotKind1, d_.gain[kFed], d_.proceeds[kFed]);
    Reserve(kFed, kCapReserveSlotKind1);
    if (d_.type == kTypeQuebecNetOfReserve) {
      if (Quebec()) {
        a_.QueNetOfReserveType12 += QueNetOfReserve();
        a_.QueNetOfReserveKind1 += QueNetOfReserve();
      }
    } else {
      Slot(kQue, kCapSlotKind1, d_.gain[kQue], d_.proceeds[kQue]);
      Reserve(kQue, kCapReserveSlotKind1);
    }
    GiftedGain();
    Deferral();
    OptionGift();
  }

  void Kind2() {
    Slot(kFed, d_.type == kTypeKind2Lines123 ? kCapSlotKind2Type11 : kCapSlotKind2, d_.gain[kFed], d_.proceeds[kFed]);
    if (d_.type == kTypeQuebecNetOfReserve) {
      if (Quebec()) {
        a_.QueNetOfReserveType12 += QueNetOfReserve();
        a_.QueNetOfReserveKind2 += QueNetOfReserve();
      }
    } else {
      Slot(kQue, kCapSlotKind2, d_.gain[kQue], d_.proceeds[kQue]);
    }
    Reserve(kFed, kCapReserveSlotKind2);
    Reserve(kQue, kCapReserveSlotKind2);
    GiftedGain();
  }

  void Kind3() {
    const bool net = d_.type == kTypeQuebecNetOfReserve;
    if (!d_.mark2) {
      Slot(kFed, kCapSlotShares, d_.gain[kFed], d_.proceeds[kFed]);
      if (net) {
        if (Quebec()) a_.QueNetOfReserveKind3 += QueNetOfReserve();
      } else {
        Slot(kQue, kCapSlotShares, d_.gain[kQue], d_.proceeds[kQue]);
        Split(kQue);
      }
    } else {
      // A gift of shares: the gifted part goes to the gift pages, the rest
      // to the schedule; a loss stays on the schedule.
      for (int side = kFed; side < d_.sides; ++side) {
        const int64_t rest = PositiveDiff(d_.gain[side], d_.giftGain[side]);
        a_.GiftSharesGain[side] += d_.giftGain[side];
        Slot(side, kCapSlotShares, rest, 0);
        r_[side == kFed ? kResGiftSharesRestFed : kResGiftSharesRestQue] += rest;
        if (d_.gain[side] < 0) Slot(side, kCapSlotShares, d_.gain[side], 0);
      }
      if (!net) Split(kQue);
      if (d_.gain[kFed] > 0) a_.GiftSharesProceeds += d_.proceeds[kFed];
      else Slot(kFed, kCapSlotShares, 0, d_.proceeds[kFed]);
    }
    GiftedGain();
    Split(kFed);
    OptionGift();
    Deferral();
  }

  void Kind4() {
    Slot(kFed, kCapSlotKind4, d_.gain[kFed], d_.proceeds[kFed]);
    Reserve(kFed, kCapReserveSlotKind4);
    if (d_.type == kTypeQuebecNetOfReserve) {
      if (Quebec()) a_.QueNetOfReserveType12 += QueNetOfReserve();
    } else {
      Slot(kQue, kCapSlotKind4, d_.gain[kQue], d_.proceeds[kQue]);
      Reserve(kQue, kCapReserveSlotKind4);
    }
  }

  // Kinds 5 and 17 (gifted land): the gifted part to the gift pages, the
  // rest to the other gift totals and to the schedule slot (the federal
  // rest of land goes to its own entry); a loss stays on the schedule.
  void OtherGift(int slot, bool land) {
    for (int side = kFed; side < d_.sides; ++side) {
      const int64_t rest = PositiveDiff(d_.gain[side], d_.giftGain[side]);
      a_.GiftOtherGain[side] += d_.giftGain[side];
      a_.GiftOtherRest[side] += rest;
      if (land && side == kFed) r_[kResGiftLandRest] += rest;
      else Slot(side, slot, rest, 0);
      if (d_.gain[side] < 0) Slot(side, slot, d_.gain[side], side == kFed ? d_.proceeds[kFed] : 0);
    }
    if (d_.gain[kFed] > 0) a_.GiftOtherProceeds += d_.proceeds[kFed];
  }

  void Kind5() {
    if (!d_.mark2) {
      for (int side = kFed; side < d_.sides; ++side) Slot(side, kCapSlotKind5, d_.gain[side], d_.proceeds[side]);
    } else {
      OtherGift(kCapSlotKind5, false);
    }
    SplitBoth();
  }

  void GainOnly(int slot) {
    for (int side = kFed; side < d_.sides; ++side) Slot(side, slot, d_.gain[side], 0);
    SplitBoth();
  }

  void Kind16() {
    const int64_t g0 = d_.gain[kFed];
    const int64_t g1 = Quebec() ? d_.gain[kQue] : 0;
    switch (d_.type) {
      case 5:
        a_.OtherGainType59 += g0;
        Slot(kFed, kCapSlotKind2, g0, 0);
        a_.OtherGainQueType58 += g1;
        break;
      case 7:
        Slot(kFed, kCapSlotKind1, g0, 0);
        a_.OtherGainQueType79 += g1;
        break;
      case 8:
        Slot(kFed, kCapSlotKind2, g0, 0);
        a_.OtherGainQueType58 += g1;
        break;
      case 9:
        a_.OtherGainType59 += g0;
        Slot(kFed, kCapSlotKind1, g0, 0);
        a_.OtherGainQueType79 += g1;
        break;
      case kTypeSlipCode10:
        a_.SlipGainCode10[kFed] += g0;
        a_.SlipGainCode10[kQue] += g1;
        break;
      default:
        a_.SlipGainCode6[kFed] += g0;
        a_.SlipGainCode6[kQue] += g1;
        break;
    }
    if (d_.type == 5 || d_.type == 7 || d_.type == 8 || d_.type == 9) GiftedGain();
  }

  void Kind17() {
    if (d_.mark2 && d_.type == kTypeGiftedLand) {
      OtherGift(kCapSlotKind17, true);
    } else {
      for (int side = kFed; side < d_.sides; ++side)
        Slot(side, kCapSlotKind17, d_.gain[side], d_.proceeds[side]);
    }
    SplitBoth();
  }

  void Kind19() {
    Slot(kFed, kCapSlotKind19, d_.gain[kFed], d_.proceeds[kFed]);
    Slot(kQue, kCapSlotKind5, d_.gain[kQue], d_.proceeds[kQue]);
    SplitBoth();
  }

  void Kind24() {
    Slot(kFed, kCapSlotShares, d_.gain[kFed], d_.proceeds[kFed]);
    if (d_.type == kTypeQuebecNetOfReserve) {
      if (Quebec()) a_.QueNetOfReserveKind24 += QueNetOfReserve();
    } else {
      Slot(kQue, kCapSlotQueKind24, d_.gain[kQue], d_.proceeds[kQue]);
      Split(kQue);
    }
    Split(kFed);
  }

 private:
  void GiftedGain() {
    if (d_.mark1) a_.GiftedGain += d_.gain[kFed];
  }
  // A deferral of a small-business investment takes at most the gain; the
  // federal side warns when it was cut.
  void Deferral() {
    for (int side = kFed; side < d_.sides; ++side) {
      const int64_t most = FloorAtZero(d_.gain[side]);
      int64_t taken = d_.deferral[side];
      if (taken > most) {
        taken = most;
        if (side == kFed) p_.WarningCounters[kWarnAmountCapitalGainDeferralInvestment] += 1;
      }
      a_.CapDeferral[side] += taken;
    }
  }
  // Shares from a stock option given away: a share of the benefit is set
  // aside, on each return.
  void OptionGift() {
    if (!d_.mark4) return;
    const double share = YearParams.OptionGiftBenefitShare;
    r_[kResOptionGiftQuarterFed] += ApplyRate(d_.stockOption[kFed], share);
    if (Quebec()) r_[kResOptionGiftQuarterQue] += ApplyRate(d_.stockOption[kQue], share);
  }

  PersonRecord& p_;
  CapGainsArea& a_;
  int64_t* r_;
  const Disposition& d_;
};

}  // namespace

void SetupCapGains() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int32_t person = Person();
  Disposition d{};
  d.sides = p.QuebecReturn ? 2 : 1;

  // Each return's amounts: the Quebec pass reads the record again so that
  // two-valued fields give their Quebec values.
  const int32_t saved = ReturnJurisdiction;
  for (int side = kFed; side < d.sides; ++side) {
    ReturnJurisdiction = side;
    if (side == kQue) GetSection(person, kDispositionSection, kSectionCurrent);
    int64_t acbLeft = 0;
    CalcDisposition(&d.proceeds[side], &acbLeft, &d.gain[side], &d.reserve[side], &d.giftBase[side], nullptr);
    p.CapArea.HasCapGainRecords = 1;
    if (d.proceeds[side] != 0) {
      d.giftGain[side] = r[kResGiftRecordCount] > 0 ? GiftedPart(d.gain[side], d.giftBase[side], d.proceeds[side])
                                                    : FloorAtZero(d.gain[side]);
    }
    d.deferral[side] = DispAmount(dispfield::kDeferGain);
    d.stockOption[side] = DispAmount(dispfield::kStockOptBen);
  }
  ReturnJurisdiction = saved;
  // Shares acquired under a stock option: a disposition that carries the
  // option's benefit in its cost base.
  if (d.stockOption[kFed] != 0) p.StockOptionFlag = 1;
  d.kind = DispChoice(dispfield::kKind);
  d.type = DispChoice(dispfield::kType);
  d.mark1 = HasGiftMark1();
  d.mark2 = HasGiftMark2();
  d.mark4 = HasGiftMark4();

  const bool hasSlipGain = DispHas(dispfield::kGainTslip);
  if (DispHas(dispfield::kProceeds) || hasSlipGain || (d.kind == kDispKindStatedGain && DispHas(dispfield::kStatedGain)))
    r[kResCapRecordCount] += 1;

  d.reserveSlot = kCapReserveSlotOrdinary;
  if (GetField(person, dispfield::kReserves, kFieldRestart | kFieldInSection) != 0 &&
      CurrentField.companionChoice == kReserveCodeOwnSlot)
    d.reserveSlot = kCapReserveSlotCode2;

  Booking book(p, d);
  CapGainsArea& a = p.CapArea;
  switch (d.kind) {
    case kDispKindSmallBusinessShares: book.Kind1(); break;
    case kDispKindFarmProperty: book.Kind2(); break;
    case kDispKindShares: book.Kind3(); break;
    case kDispKindDepreciable: book.Kind4(); break;
    case kDispKindBonds: book.Kind5(); break;
    case kDispKindPersonalUse: book.GainOnly(kCapSlotKind6); break;
    case kDispKindListedPersonal: book.GainOnly(kCapSlotKind7); break;
    case kDispKindStatedGain: book.Kind16(); break;
    case kDispKindRealEstate: book.Kind17(); break;
    case kDispKindFishing: book.Kind19(); break;
    case kDispKind21:
      a.Kind21Gain[kFed] += d.gain[kFed];
      if (d.sides > 1) a.Kind21Gain[kQue] += d.gain[kQue];
      r[kResCapRecordCount] += 1;
      break;
    case kDispKind22: r[kResKind22Count] += 1; break;
    case kDispKind24: book.Kind24(); break;
    case kDispKind27:
      if (d.sides > 1) a.Kind27QueGain += d.gain[kQue];
      break;
    default: break;
  }

  // Property given away: its taxable gain counts toward the donation
  // limit, at the reduced inclusion when it also takes it.
  if (d.mark1) {
    const double rate = FederalInclusionRate(p);
    r[kResGiftTaxableGain] += FloorAtZero(ApplyRate(d.gain[kFed], rate));
    if (d.mark2) r[kResGiftTaxableGain] -= FloorAtZero(ApplyRate(d.gain[kFed], rate * YearParams.GiftReducedInclusionShare));
  }

  if (DispChoice(dispfield::kForResource) == kYesChoice) {
    r[kResResourceLossFed] += FloorAtZero(-d.gain[kFed]);
    if (d.sides > 1) r[kResResourceLossQue] += FloorAtZero(-d.gain[kQue]);
  }

  // A gain reported on a slip, by its code.
  if (hasSlipGain && GetField(person, dispfield::kGainTslip, kFieldRestart | kFieldInSection) != 0) {
    const int32_t code = CurrentField.companionChoice;
    const int64_t amount = DispAmount(dispfield::kGainTslip);
    int64_t* target = code == kTypeSlipCode6 ? a.SlipGainCode6 : (code == kTypeSlipCode10 ? a.SlipGainCode10 : nullptr);
    if (target) {
      target[kFed] += amount;
      if (d.sides > 1) target[kQue] += amount;
    }
  }

  const int32_t province = DispChoice(dispfield::kProvince);
  if (province == static_cast<int32_t>(kProvinceQuebec) ||
      (province < 0 && p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec))
    r[kResQuebecPropertyGain] += d.gain[kFed];
  r[kResTotalCapGain] += d.gain[kFed];
}

void StoreCapGainSummary() {
  PersonRecord& p = CurrentRecord();
  const Pair opening = AmountPair(kVarAtOpening);
  const Pair inIncome = AmountPair(kVarInIncome);
  Pair closing = AmountPair(kVarAtYearEnd);
  if (!closing.present) {
    for (int side = kFed; side <= kQue; ++side) closing.v[side] = opening.v[side] - inIncome.v[side];
  }
  p.results[kResCapRecordCount] += 1;
  p.CapArea.HasCapGainRecords = 1;

  const int32_t kind = DispChoice(kVarReserveKind);
  const int position = ReservePosition(kind);
  if (position == 0) return;
  const int sides = p.QuebecReturn ? 2 : 1;
  for (int side = kFed; side < sides; ++side) {
    // A later record of the same kind replaces the earlier one.
    p.CapArea.ReserveOpening[side][position] = opening.v[side];
    p.CapArea.ReserveClosing[side][position] = closing.v[side];
    CapReservePair& pair = p.CapReserveAmounts[side][CapReserveIndex(kind)];
    pair.opening = opening.v[side];
    pair.yearEnd = closing.v[side];
  }
}

void SetCapGainFormInputs() {
  PersonRecord& p = CurrentRecord();
  const CapGainsArea& a = p.CapArea;
  p.FedCapGainsIn.CapGainsPartA = a.SlipGainCode6[kFed];
  p.FedCapGainsIn.CapGainsPartB = a.SlipGainCode10[kFed];
  // Form 19000 worksheet: proceeds and gifted parts of shares (6822, 6823)
  // and of other property (6824, 6825), the rest of other property (8000).
  int64_t* ws = p.FedCapGainsIn.worksheet68xx;
  ws[6822 - 6822] = a.GiftSharesProceeds;
  ws[6823 - 6822] = a.GiftSharesGain[kFed];
  ws[6824 - 6822] = a.GiftOtherProceeds;
  ws[6825 - 6822] = a.GiftOtherGain[kFed];
  p.FedCapGainsIn.worksheet8000 = a.GiftOtherRest[kFed];
  QueCapGainInputs& in = p.QueCapGainIn;
  in.slipA = a.OtherGainQueType58;
  in.slipB = a.OtherGainQueType79;
  in.slipC = a.T3QueGainOther;
  in.slipD = a.SlipGainCode6[kQue];
  in.slipE = a.SlipGainCode10[kQue];
  in.giftG1 = a.GiftSharesGain[kQue];
  in.giftG2 = a.GiftOtherGain[kQue];
  in.type27Amount = a.Kind27QueGain;
  // The costs form 27000 takes off its gains are the Quebec reserves the
  // dispositions claim for the year: of kinds 1, 2 and 4 (line 63 and the
  // taxable gains by kind of property), and the two shared slots of the
  // other kinds, chosen by the reserve code (line 32).
  in.type1Cost = a.CapReserveBySlot[kQue][kCapReserveSlotKind1];
  in.type2Cost = a.CapReserveBySlot[kQue][kCapReserveSlotKind2];
  in.type4Cost = a.CapReserveBySlot[kQue][kCapReserveSlotKind4];
  in.firstSharedCost = a.CapReserveBySlot[kQue][kCapReserveSlotOrdinary];
  in.secondSharedCost = a.CapReserveBySlot[kQue][kCapReserveSlotCode2];
  // Line 58: the gains net of their reserve of the dispositions of kinds 1,
  // 2 and 4 routed there by Type.cg 12, with the parts of kinds 1 and 2.
  in.lines[kQueCapGainLine58] = a.QueNetOfReserveType12;
  in.type1Line58Part = a.QueNetOfReserveKind1;
  in.type2Line58Part = a.QueNetOfReserveKind2;
  // Slip amount f: the Quebec gains kept apart for the capital gains
  // deduction (the slips' amounts of kind 21 and the dispositions of kind
  // 21), on line 86 and in the farm-property gains.
  in.slipF = a.Kind21Gain[kQue];
}

int64_t SkCapGainSummaryAmount(int32_t which) {
  const PersonRecord& p = CurrentRecord();
  const CapGainsArea& a = p.CapArea;
  switch (which) {
    case kSkGainsEligible:
      return p.CapGainBySlot[kFed][kCapSlotKind1] + p.CapGainBySlot[kFed][kCapSlotKind2] +
             p.CapGainBySlot[kFed][kCapSlotKind2Type11];
    case kSkGainsNetAdjustment: {
      const int shares = ReservePosition(3), farm = ReservePosition(2);
      return a.ReserveOpening[kFed][shares] + a.ReserveOpening[kFed][farm] - a.ReserveClosing[kFed][shares] -
             a.ReserveClosing[kFed][farm] - a.CapReserveBySlot[kFed][kCapReserveSlotKind1] -
             a.CapReserveBySlot[kFed][kCapReserveSlotKind2];
    }
    case kSkGainsKind21: return a.Kind21Gain[kFed];
    default: return 0;
  }
}
