// The benefit boxes of the slips (T5007 and its Quebec counterpart,
// workers' compensation, social assistance, automobile insurance and other
// indemnities) and the slip kinds whose boxes need a block of their own.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "calc/codelists.h"
#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"
#include "investments/incomeslips.h"
#include "investments/slipboxes.h"
#include "investments/sliprules.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr uint16_t kSlipSpouseR5 = 14168;       // Spouse.r5
constexpr uint16_t kSlipDecRent = 13783;        // Dec-Rent
constexpr uint16_t kSlipIncomeType = 14482;     // Income-Type
constexpr uint16_t kSlipLimitDed = 12682;       // Limit-Ded
constexpr uint16_t kSlipAmtInExcess = 14229;    // Amt-InExcess
constexpr uint16_t kSlipQStratInvCFH = 13523;   // QStratInvCFH
constexpr uint16_t kSlipAmountQscf = 14138;     // Amount.qscf
constexpr uint16_t kSlipCarryOverQs = 13528;    // CarryOver.qs
constexpr uint16_t kSlipOpeningBal = 12637;     // Opening-Bal
constexpr uint16_t kSlipRecoveryLy = 12622;     // Recovery-ly
constexpr uint16_t kSlipDeduct2Qsc = 12638;     // Deduct-2.qsc
constexpr uint16_t kSlipDeduct1Qsc = 12623;     // Deduct-1.qsc
constexpr uint16_t kSlipShareWithSpouse = 14583;  // Spouse-Share

constexpr int32_t kProvinceManitoba = 7;
constexpr double kOnePercent = 0.01;  // T5007 box 14 holds a fraction
constexpr int32_t kSpouseReceived = 2;  // Spouse.r5: assistance received for the spouse
constexpr int64_t kPropertyTaxSlipMark = 2;

enum Kind : int32_t {
  kKind14 = 14, kT5007 = 17, kPropertyTaxSlip = 19, kSavingsPlanSlip = 25, kT10 = 27, kT4aRca = 29, kT5008 = 30,
  kKind31 = 31, kAdvancePaymentsSlip = 32,
};

void Code(int32_t list, int32_t code) { AddCode(CurrentPerson, list, code); }

int64_t Rated(uint16_t field, bool second, double rate) {
  const SlipFieldSum s = ReadSlipField(field);
  return ApplyRate(second ? s.second : s.first, rate);
}

// The first entry of a field; false when the slip has none.
bool FirstEntry(const SlipWalk& w, uint16_t field, SlipEntry& e) {
  int32_t mode = kFieldRestart | kFieldInSection;
  return NextSlipEntry(w, field, mode, e);
}

void BenefitBoxes(const SlipWalk& w) {
  int64_t* r = CurResults;
  const double rate = w.rate;
  r[kResSaaqBenefits] += Rated(kSlipSAAQ, false, rate);
  r[kResWorkersCompFed] += ApplyRate(ReadSlipField(kSlipWorkersComp).first + ReadSlipField(kSlipCSST).first, rate);
  r[kResWorkersCompQue] += ApplyRate(ReadSlipField(kSlipWorkersComp).second + ReadSlipField(kSlipCSST).second, rate);
  r[kResOtherNonTaxableBenefits] += Rated(kSlipOthNonTaxBen, false, rate);
  SlipEntry help{};
  if (FirstEntry(w, kSlipOtherHelp, help)) r[kResOtherNonTaxableBenefits] += help.F;
  r[kResSocialAssistanceFed] += Rated(kSlipSocialAssist, false, rate);
  r[kResSocialAssistanceQue] += Rated(kSlipSocialAssist, true, rate) + Rated(kSlipGovernAssist, false, rate);
}

bool SpouseReceived(const SlipWalk& w) {
  return GetField(w.owner, kSlipSpouseR5, kFieldRestart | kFieldInSection) && CurrentField.integer == kSpouseReceived;
}

void T5007Boxes(const SlipWalk& w) {
  int64_t* r = CurResults;
  const double rate = w.rate;
  if (w.kind == kT5007) {
    SlipEntry e{};
    if (FirstEntry(w, kSlipPreventLeave, e)) SlipBoxDistribute(kSlipPreventLeave, w.kind, 0, e.F, e.Q);
    if (FirstEntry(w, kSlipRefChildCare, e)) r[kResRefundedChildCare] += e.Q;
    for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipTaxAdjustRl5, mode, e);) {
      if (e.subCode == 1) r[kResRl5TaxAdjustCode1] += e.second;
      if (e.subCode == 2) r[kResRl5TaxAdjustCode2] += e.second;
    }
    if (SpouseReceived(w)) {
      r[kResSpouseSocialAssistance] += Rated(kSlipGovernAssist, false, rate) + Rated(kSlipSocialAssist, false, rate);
    }
    const SlipFieldSum refunded = ReadSlipField(kSlipRefIndemnities);
    if (refunded.entered) {
      r[kResRefundedIndemnities] += refunded.first;
      r[kQueLine276Adjustments] += refunded.first;
      Code(3, 1);
    }
  } else if (w.kind == kKind31 && SpouseReceived(w)) {
    r[kResSpouseSocialAssistance] += Rated(kSlipSocialAssist, false, rate);
  }
}

void ManitobaPercentage() {
  int64_t* r = CurResults;
  PersonRecord& p = CurrentRecord();
  double fraction = 0.0;
  int64_t percent = 0;
  const bool box14 = ReadSlipNumber(kSlipT5007Box14, fraction) && Box14WholePercent(fraction, percent);
  if (box14) {
    // Below 1% is judged on the fraction as entered: 0.5% would round up to
    // a whole 1%.
    if (fraction < kOnePercent) {
      r[kResManitobaAssistancePercent] = 0;
      p.WarningCounters[kWarnPercentageLess1Box14] += 1;
    } else {
      r[kResManitobaAssistancePercent] = MinAmount(2, r[kResManitobaAssistancePercent], percent);
    }
  }
  if (ReadSlipField(kSlipSocialAssist).entered && !box14 &&
      p.IdNumbers[kIdValueProvResidence] == static_cast<uint32_t>(kProvinceManitoba)) {
    p.ErrorCounters[kErrReportingSocialAssistancePaymentsReceived] += 1;
  }
}

// T4A-RCA: distributions of a retirement compensation arrangement.
void RcaBlock(SlipWalk& w) {
  int64_t* r = CurResults;
  const bool fit = ReadSlipField(kSlipFIT).first > 0;
  for (uint16_t field : {kSlipEmployeeRef, kSlipDistributions, kSlipSellingPrice}) {
    SlipEntry e{};
    if (!FirstEntry(w, field, e)) continue;
    SlipBoxDistribute(field, w.kind, 0, e.F, e.Q);
    if (e.Q != 0) Code(2, 3);
    if (fit) r[kResWithheldSlipIncome] += e.F;
  }
  SlipEntry e{};
  if (FirstEntry(w, kSlipRCADeduction, e)) SlipBoxDistribute(kSlipRCADeduction, w.kind, 0, e.F, e.Q);
  for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipOtherIncRca, mode, e);) {
    SlipBoxDistribute(kSlipOtherIncRca, w.kind, e.subCode, e.F, e.Q);
    switch (e.subCode) {
      case 1:
      case 5:
        if (fit) r[kResWithheldSlipIncome] += e.F;
        if (e.Q != 0) Code(2, 3);
        break;
      case 3:
        r[kResSlipLine208Fed] += e.F;
        r[kResRrspTransferFed] += e.F;
        if (e.Q != 0) Code(3, 4);
        break;
      case 4:
        r[kResPensionTransferFed] += e.F;
        r[kResPensionTransferQue] += e.Q;
        if (e.Q != 0) Code(3, 4);
        break;
      default: break;
    }
  }
}

// T5008: the gain of each income-type group, shared with the spouse when
// the spouse holds the rest.
void T5008Block(SlipWalk& w) {
  if (w.spousePart) return;
  int32_t spouseShare = 0;
  const bool spousePartOn = CoupleFlag == 1 && ReadSlipInteger(kSlipShareWithSpouse, spouseShare) && spouseShare == 1;
  int64_t* r = CurResults;
  int64_t* other = PersonSlots[CurrentPerson == 1 ? 0 : 1].results;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(w.owner, kSlipIncomeType, mode);
       mode = kFieldNext | kFieldInSection) {
    const int32_t type = CurrentField.integer;
    if (!MarkGroup(w.owner)) continue;
    int64_t first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
    const uint16_t fields[3] = {kSlipProceedsDisp, kSlipCostValue, kSlipOutlaysExpenses};
    for (int i = 0; i < 3; ++i) {
      if (GetField(w.owner, fields[i], kFieldRestart | kFieldInGroup)) {
        first[i] = CurrentField.amount;
        second[i] = DictCache.GetFlagBit1(fields[i]) != 0 ? CurrentField.secondAmount : CurrentField.amount;
      }
    }
    const int64_t g = first[0] - first[2] - first[1];
    const int64_t gq = second[0] - second[2] - second[1];
    const int64_t own = ApplyRate(g, w.share), ownQ = ApplyRate(gq, w.share);
    const int64_t rest = ApplyRate(g, 1.0 - w.share), restQ = ApplyRate(gq, 1.0 - w.share);
    if (type == 1) {
      r[kResT5008Type1Gain] += own;
      r[kResSlipLine121Fed] += own;
      r[kResSlipInterestQue] += ownQ;
      if (spousePartOn) {
        other[kResT5008Type1Gain] += rest;
        other[kResSlipLine121Fed] += rest;
        other[kResSlipInterestQue] += restQ;
      }
      w.joint += rest;
    } else if (type == 2) {
      r[kResT5008Type2Gain] += own;
      if (spousePartOn) other[kResT5008Type2Gain] += rest;
    }
  }
}

// The Quebec savings-plan slip, read once: in the owner's walk.
void SavingsPlanBlock(const SlipWalk& w) {
  if (w.spousePart) return;
  int64_t* r = CurResults;
  SlipEntry e{};
  for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipQSSPAdjCost, mode, e);) {
    if (e.subCode == 1) r[kQueForm24000Line12InvestIncome] += e.F;
    if (e.subCode == 2) r[kQueForm24000Line15InvestIncome] += e.F;
    if (e.subCode == 3) r[kQueForm24000Line24InvestExpense] += e.F;
  }
  for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipAmtInExcess, mode, e);) {
    if (e.subCode == 1) r[kResInvestmentExcessCode1] += e.F;
    if (e.subCode == 2) r[kResInvestmentExcessCode2] += e.F;
    if (e.subCode == 3) r[kResInvestmentExcessCode3] += e.F;
  }
  r[kQueForm24000Line66] += ReadSlipField(kSlipCIPDed).first;
  for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipLimitDed, mode, e);) {
    if (e.subCode == 1) r[kResDeductionLimitCode1] = e.F;
    if (e.subCode == 2) r[kResDeductionLimitCode2] = e.F;
    if (e.subCode == 3) r[kResQueForm24000Line82] = e.F;
    if (e.subCode == 4) r[kResQueForm24000Line90] = e.F;
  }
  r[kResAdditionalDeductions] +=
      ReadSlipField(kSlipRDAddDed).first + ReadSlipField(kSlipQSSPAddDed).first + ReadSlipField(kSlipQBICAddDed).first;

  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(w.owner, kSlipQStratInvCFH, mode);
       mode = kFieldNext | kFieldInSection) {
    const int32_t value = CurrentField.integer;
    if (!MarkGroup(w.owner)) continue;
    auto groupSum = [&](uint16_t field) {
      int64_t sum = 0;
      for (int32_t m = kFieldRestart | kFieldInGroup; GetField(w.owner, field, m); m = kFieldNext | kFieldInGroup) {
        sum += CurrentField.amount;
      }
      return sum;
    };
    switch (value) {
      case 1:
      case 2: {
        int64_t sum = 0;
        for (int32_t m = kFieldRestart | kFieldInGroup; GetField(w.owner, kSlipAmountQscf, m);
             m = kFieldNext | kFieldInGroup) {
          const int32_t year = CurrentField.companion ? std::atoi(CurrentField.companion) : 0;
          if (year >= TaxYear - 5 && year <= TaxYear - 1) sum += CurrentField.amount;
        }
        r[value == 1 ? kResStrategicCarryForward1 : kResStrategicCarryForward2] += sum;
        break;
      }
      case 3: r[kResStrategicCarryOver3] += ApplyRate(groupSum(kSlipCarryOverQs), w.rate); break;
      case 6:
        r[kQueForm24000Line11] += ApplyRate(groupSum(kSlipOpeningBal), w.rate);
        r[kQueForm24000Line40] += ApplyRate(groupSum(kSlipRecoveryLy), w.rate);
        r[kResStrategicDeduction2] += ApplyRate(groupSum(kSlipDeduct2Qsc), w.rate);
        r[kResStrategicDeduction1] += ApplyRate(groupSum(kSlipDeduct1Qsc), w.rate);
        break;
      case 7: r[kResStrategicCarryOver7] += ApplyRate(groupSum(kSlipCarryOverQs), w.rate); break;
      default: break;
    }
  }
  r[kResSmeDeduction] += ReadSlipField(kSlipSMEDeduction).first;
  r[kResSmeCoverage] += ReadSlipField(kSlipSMECoverage).first;
  r[kResSmeValid] += ReadSlipField(kSlipSMEValide).first;
  r[kResSmeWithdrawn] += ReadSlipField(kSlipSMEWithdrawn).first;
}

}  // namespace

bool Box14WholePercent(double fraction, int64_t& percent) {
  if (!std::isfinite(fraction)) return false;
  if (fraction < 0.0) fraction = 0.0;
  if (fraction > 1.0) fraction = 1.0;
  percent = static_cast<int64_t>(fraction * 100.0 + 0.5);
  return true;
}

void SlipBenefitBoxes(SlipWalk& w) {
  BenefitBoxes(w);
  T5007Boxes(w);
  ManitobaPercentage();
}

void SlipKindBlocks(SlipWalk& w) {
  int64_t* r = CurResults;
  // The kinds below take amounts as entered: only the owner's walk books
  // them, never the spouse's walk again.
  switch (w.kind) {
    case kT10:
      if (!w.spousePart) r[kResPensionAdjustmentReversal] = ReadSlipField(kSlipPARAmount).first;
      break;
    case kPropertyTaxSlip:
      if (w.spousePart) break;
      if (ReadSlipField(kSlipTaxesR4).entered) r[kResSlipMarks] |= kPropertyTaxSlipMark;
      r[kResPropertyTaxesQue] += ReadSlipField(kSlipOtherTaxesR4).first + ReadSlipField(kSlipTaxesR4).first;
      r[kResDecemberRentTotal] += ReadSlipField(kSlipDecRent).first;
      break;
    case kT4aRca: RcaBlock(w); break;
    case kT5008: T5008Block(w); break;
    case kSavingsPlanSlip: SavingsPlanBlock(w); break;
    case kAdvancePaymentsSlip:
      if (!w.spousePart) {
        r[kQueLine441] += ReadSlipField(kSlipAdvanceChild).first + ReadSlipField(kSlipAdvanceWork).first;
      }
      break;
    case kKind14: {
      if (GetField(w.owner, kSlipCCA, kFieldRestart | kFieldInSection) && CurrentField.companionChoice == 5) {
        const int64_t amount = CurrentField.amount;
        r[kResSlipRentalCcaQue] += amount;
        r[kResSlipRentalCcaMinTax] += amount;
        r[kResSlipRentalCcaForm19000] += amount;
        Code(3, 13);
      }
      break;
    }
    default: break;
  }
}
