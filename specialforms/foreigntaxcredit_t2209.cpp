// The federal foreign tax credit (form T2209): per country a non-business
// credit, limited by the share of the basic federal tax that the country's
// net non-business income is of the net income, and a business credit,
// limited the same way by its business income.
#include <cstdio>
#include <initializer_list>

#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/foreigntaxcredit.h"
#include "specialforms/foreigntaxcredit_shared.h"
#include "specialforms/foreigntaxcredit_t2209rows.h"

using namespace foreigncredit;

namespace {

constexpr uint16_t kForTaxCrOVF = 13885;  // the user's federal foreign tax credit

// The longest label the page caption shows.
constexpr int kCaptionLabel = 52;

// First and last block indexes of the countries whose investment income
// taxed above the treaty rate is deducted from income.
constexpr int32_t kExcessBlockFirst = 7;
constexpr int32_t kExcessBlockLast = 11;

// The rate of a treaty limit.
enum class LimitRate { kNone, kFull, kTreaty, kTreatyCountry1Kind12 };

double RateOf(LimitRate rate) {
  switch (rate) {
    case LimitRate::kFull: return 1.0;
    case LimitRate::kTreaty: return YearParams.ForeignTreatyRate;
    case LimitRate::kTreatyCountry1Kind12: return YearParams.ForeignTreatyRateCountry1Kind12;
    case LimitRate::kNone: break;
  }
  return 0.0;
}

using BlockAmount = int64_t ForeignCountryBlock::*;

// One group of income kinds: its kinds, its block amounts and its limits.
struct KindGroup {
  uint32_t mask;
  int32_t kinds[5];  // 0 ends the list
  BlockAmount income;
  BlockAmount tax;
  BlockAmount reductions[2];  // null: none
  // The first limit: this rate in the first country's block, firstRateElsewhere
  // in the others.  The second: secondRateExcess in blocks 7 to 11,
  // secondRate in the others.
  LimitRate firstRateCountry1;
  LimitRate firstRateElsewhere;
  LimitRate secondRateExcess;
  LimitRate secondRate;
};

constexpr KindGroup kKindGroups[] = {
    {kMaskPension, {kForeignKindPension}, &ForeignCountryBlock::PensionIncome, &ForeignCountryBlock::PensionTaxPaid,
     {&ForeignCountryBlock::PensionTreatyExempt, nullptr}, LimitRate::kTreaty, LimitRate::kFull, LimitRate::kNone,
     LimitRate::kNone},
    {kMaskKind12, {kForeignKindInvestment12}, &ForeignCountryBlock::Kind12Income, &ForeignCountryBlock::Kind12TaxPaid,
     {&ForeignCountryBlock::Kind12CarryingCharges, &ForeignCountryBlock::Kind12TreatyExempt},
     LimitRate::kTreatyCountry1Kind12, LimitRate::kTreaty, LimitRate::kTreaty, LimitRate::kFull},
    {kMaskKind2, {kForeignKindInvestment}, &ForeignCountryBlock::Kind2Income, &ForeignCountryBlock::Kind2TaxPaid,
     {&ForeignCountryBlock::Kind2CarryingCharges, &ForeignCountryBlock::Kind2TreatyExempt}, LimitRate::kTreaty,
     LimitRate::kTreaty, LimitRate::kTreaty, LimitRate::kFull},
    {kMaskOther, {kForeignKindOther, kForeignKindOther13}, &ForeignCountryBlock::OtherIncome,
     &ForeignCountryBlock::OtherTaxPaid, {nullptr, nullptr}, LimitRate::kFull, LimitRate::kFull, LimitRate::kNone,
     LimitRate::kNone},
    {kMaskRental, {kForeignKindRental}, &ForeignCountryBlock::RentalIncome, &ForeignCountryBlock::RentalTaxPaid,
     {&ForeignCountryBlock::RentalTreatyExempt, nullptr}, LimitRate::kFull, LimitRate::kFull, LimitRate::kTreaty,
     LimitRate::kTreaty},
    {kMaskCapGain, {kForeignKindCapitalGains}, &ForeignCountryBlock::CapGainIncome,
     &ForeignCountryBlock::CapGainTaxPaid, {&ForeignCountryBlock::CapGainReduction, &ForeignCountryBlock::CapGainTreatyExempt},
     LimitRate::kFull, LimitRate::kFull, LimitRate::kNone, LimitRate::kNone},
    {kMaskEmployment, {kForeignKindEmployment}, &ForeignCountryBlock::EmploymentIncome,
     &ForeignCountryBlock::EmploymentTaxPaid, {&ForeignCountryBlock::EmploymentTreatyExempt, nullptr},
     LimitRate::kFull, LimitRate::kFull, LimitRate::kNone, LimitRate::kNone},
    {kMaskBusiness,
     {kForeignKindBusiness, kForeignKindProfessional, kForeignKindCommission, kForeignKindFarming, kForeignKindFishing},
     &ForeignCountryBlock::BusNetIncome, &ForeignCountryBlock::BusTaxPaid, {nullptr, nullptr}, LimitRate::kFull,
     LimitRate::kFull, LimitRate::kNone, LimitRate::kNone},
};

const KindGroup* GroupOf(uint32_t mask) {
  for (const KindGroup& g : kKindGroups)
    if (g.mask == mask) return &g;
  return nullptr;
}

// The treaty-exempt amounts no kind group claims (kinds 7 and 13).
int64_t UnassignedTreaty(const ForeignCountryBlock& b) {
  return b.TreatyExemptTotal - (b.CapGainTreatyExempt + b.Kind2TreatyExempt + b.EmploymentTreatyExempt +
                                b.Kind12TreatyExempt + b.RentalTreatyExempt + b.PensionTreatyExempt);
}

int64_t GroupTax(const KindGroup& g, const ForeignCountryBlock& b) {
  int64_t tax = b.*g.tax;
  if (g.mask == kMaskBusiness) tax += b.BusCarryForwardFed + b.BusCarryForwardQue;
  return tax;
}

int64_t GroupNet(const KindGroup& g, const ForeignCountryBlock& b) {
  int64_t reductions = 0;
  for (BlockAmount amount : g.reductions)
    if (amount) reductions += b.*amount;
  if (g.mask == kMaskOther) reductions = UnassignedTreaty(b);
  return PositiveDiff(b.*g.income, reductions);
}

bool InExcessBlocks(int32_t index) { return index >= kExcessBlockFirst && index <= kExcessBlockLast; }

struct T2209Figures {
  int64_t NBTaxPaid, NBTaxTotal, NBIncome, TaxBase, NBLimit;
  int64_t BusTax, BusAvail, TaxBase2, BusLimit, share;
};

void WriteS19(int32_t index, const ForeignCountryBlock& b, const T2209Figures& f) {
  const int64_t base = CurResults[kResFtcIncomeBase];
  BeginPage("S19", static_cast<uint8_t>(index), 0);
  ++CurrentRecord().T2209PageCount;
  char caption[24];
  std::snprintf(caption, sizeof caption, "T2209 - %%.%ds", kCaptionLabel);
  PutCaption(caption, b.Label);
  PutText(37, b.Label ? b.Label : "");
  PutAmount(1, f.NBTaxPaid);
  if (f.NBLimit != 0) {
    PutAmountAlways(42, f.NBIncome);
    PutAmountAlways(5, f.TaxBase);
    PutAmountAlways(6, f.NBLimit);
    PutAmountAlways(4, base);
  }
  PutAmount(7, b.NonBusCreditFed);
  PutAmount(8, f.BusAvail);
  if (f.BusLimit != 0) {
    PutAmountAlways(9, b.BusNetIncome);
    PutAmountAlways(11, f.TaxBase2);
    PutAmountAlways(12, f.BusLimit);
    PutAmountAlways(10, base);
  }
  PutAmount(13, f.share);
  PutAmount(14, f.BusLimit + f.share);
  PutAmount(15, f.TaxBase2 + f.share);
  PutAmount(17, b.NonBusCreditFed);
  PutAmount(18, PositiveDiff(f.TaxBase2 + f.share, b.NonBusCreditFed));
  PutAmount(19, b.BusCreditFed);
  PutAmount(20, b.TotalCreditFed);
}

// The entries of the income base that the return computes elsewhere: the
// split income deducted on line 232 (form T1206) is added back, and the
// income deducted on line 256 is taken off, but for the vow of perpetual
// poverty: its treaty-exempt foreign income as deduction A, the rest as the
// other deduction.  The base also takes off the code-1 additional
// deductions of the Quebec return (ForeignAdjustment1) on their own, so the
// rest leaves that much out and line 256 is not taken off twice.
void FtcIncomeBaseEntries() {
  int64_t* r = CurResults;
  r[kResFtcBaseAddBack] = r[kForm19000Line6836Total];
  r[kResFtcBaseDeductionA] = r[kResProvLine6054Total];
  r[kResFtcBaseOtherDeduction] =
      FloorAtZero(r[kLine256AdditionalDeductions] - r[kResTotalIncomeFlooredCappedVow] - r[kResFtcBaseDeductionA] -
                  r[kResForeignAdjustment1]);
}

}  // namespace

bool KindMatchesMask(int32_t kind, uint32_t mask) {
  if (kind < 1 || kind > 13) return false;
  for (const KindGroup& g : kKindGroups) {
    if ((g.mask & mask) == 0) continue;
    for (int32_t k : g.kinds)
      if (k == kind) return true;
  }
  return false;
}

int64_t GetForeignIncomeByKind(int32_t index, uint32_t mask, int32_t what) {
  const ForeignCountryBlock* b = ForeignBlockOf(Slot(), index);
  const KindGroup* g = GroupOf(mask);
  if (!b || !g) return 0;
  const int64_t net = GroupNet(*g, *b);
  switch (what) {
    case kWhatPaid: return b->*g->income;
    case kWhatNet: return net;
    case kWhatLimit: return ApplyRate(net, RateOf(index == 0 ? g->firstRateCountry1 : g->firstRateElsewhere));
    case kWhatSecondLimit: return ApplyRate(net, RateOf(InExcessBlocks(index) ? g->secondRateExcess : g->secondRate));
    default: return 0;
  }
}

int64_t SumForeignTaxByKind(int32_t index, uint32_t maskSet, int32_t what) {
  const ForeignCountryBlock* b = ForeignBlockOf(Slot(), index);
  if (!b) return 0;
  int64_t paid = 0, creditable = 0;
  for (const KindGroup& g : kKindGroups) {
    if ((g.mask & maskSet) == 0) continue;
    const int64_t tax = GroupTax(g, *b);
    paid += tax;
    if (g.mask == kMaskPension || g.mask == kMaskKind12 || g.mask == kMaskKind2) {
      const int64_t limit = GetForeignIncomeByKind(index, g.mask, kWhatLimit);
      creditable += tax < limit ? tax : limit;
    } else {
      creditable += tax;
    }
  }
  const int64_t excess = (maskSet & (kMaskKind12 | kMaskKind2)) != 0 ? b->ExcessTaxDeduction : 0;
  switch (what) {
    case kWhatPaid: return paid;
    case kWhatLimit: return creditable;
    case kWhatSecondLimit: return excess;
    case kWhatUncredited: return PositiveDiff(paid, creditable + excess);
    default: return 0;
  }
}

void CalcT2209(int32_t index, int32_t flags) {
  const int32_t slot = Slot();
  ForeignCountryBlock* block = ForeignBlockOf(slot, index);
  if (!block) return;
  ForeignCountryBlock& b = *block;
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  const bool quebec = ProvinceOfResidence() == kProvinceQuebec;
  T2209Figures f{};

  // A Quebec resident credits federally only the part of the business tax
  // that Quebec does not.
  f.BusTax = quebec ? ApplyRate(b.BusTaxPaid, 1.0 - y.QuebecBusinessShare) : b.BusTaxPaid;
  f.BusAvail = b.BusCarryForwardFed + f.BusTax;
  const int64_t base = r[kResFtcIncomeBase];
  if (base == 0) {
    // No income base: no credit, and the business tax is left unused.
    if (b.FixedNonBusCreditFed == 0) b.NonBusCreditFed = 0;
    if (b.FixedBusCreditFed == 0) b.BusCreditFed = 0;
    b.TotalCreditFed = 0;
    b.BusUnusedFed = FloorAtZero(f.BusAvail);
    return;
  }

  // Non-business credit.
  f.NBTaxTotal = SumForeignTaxByKind(index, kMaskNonBusiness, kWhatPaid);
  f.NBTaxPaid = NonBusinessTaxPaid(slot, index, b);
  f.NBIncome = NonBusinessIncome(b);
  f.TaxBase = quebec ? PositiveDiff(r[kLine425DividendTaxCredit] + r[kLine429BasicFederalTax] +
                                        r[kLine426OverseasEmploymentTax],
                                    r[kLine440RefundableAbatement])
                     : r[kResFtcTaxBase];
  const int64_t limit = FloorAtZero(Proportion(f.NBIncome, base, f.TaxBase));
  f.NBLimit = limit < f.TaxBase ? limit : f.TaxBase;
  // The basic federal tax is used up block by block; a credit fixed above
  // what is left leaves nothing, never a negative amount.
  int64_t& taxLeft = r[kResTaxLeftForForeignCredit];
  taxLeft = FloorAtZero(taxLeft);
  if (b.FixedNonBusCreditFed == 0) b.NonBusCreditFed = MinAmount(3, f.NBTaxPaid, f.NBLimit, taxLeft);
  taxLeft = PositiveDiff(taxLeft, b.NonBusCreditFed);

  // Business credit, with the block's share of the surtax of a person
  // taxed outside the provinces.
  const int64_t taxAdjustment = r[kExtTaxAdjOVF];
  f.TaxBase2 = quebec ? f.TaxBase
                      : PositiveDiff(r[kLine426OverseasEmploymentTax] + r[kLine429BasicFederalTax] +
                                         r[kLine425DividendTaxCredit],
                                     taxAdjustment);
  const int64_t busLimit = FloorAtZero(Proportion(b.BusNetIncome, base, f.TaxBase2));
  f.BusLimit = busLimit < f.TaxBase2 ? busLimit : f.TaxBase2;
  int64_t surtax = ProvinceOfResidence() == kProvinceOutside ? r[kLine430SurtaxIncomeEarned] : 0;
  if (CurInputCounts && CurInputCounts[kExtFed48PctSurtax - kExtendedResultsBase] != 0) surtax = r[kExtFed48PctSurtax];
  if (surtax != 0) {
    int64_t total = 0;
    for (int32_t i = 0; i < kForeignCountryBlocks; ++i)
      if (const ForeignCountryBlock* other = ForeignBlockOf(slot, i)) total += other->BusTaxPaid;
    if (total != 0)
      f.share = ApplyRate(surtax, static_cast<double>(b.BusTaxPaid) / static_cast<double>(total));
  }
  if (b.FixedSurtaxShare != 0) f.share = b.SurtaxShareOV;
  if (b.FixedBusCreditFed == 0)
    b.BusCreditFed =
        MinAmount(3, f.BusAvail, f.BusLimit + f.share, PositiveDiff(f.TaxBase2 + f.share, b.NonBusCreditFed));

  r[kResBusCreditSum] += b.BusCreditFed;
  b.TotalCreditFed = b.BusCreditFed + b.NonBusCreditFed;
  // Schedule 1 line 405: federal foreign tax credit
  r[kResForeignCreditLine405] += b.TotalCreditFed;
  b.BusUnusedFed = PositiveDiff(f.BusAvail, b.BusCreditFed);

  r[kResForeignPropertyIncomeSum] += b.OtherIncome + b.Kind12Income + b.Kind2Income + b.CapGainIncome;
  r[kResForeignBusIncomeSum] += b.BusTreatyExempt + b.BusNetIncome;
  r[kResNonBusTaxPaidSum2] += f.NBTaxPaid;
  r[kResBusTaxPaidSum] += f.BusTax;
  // T1 line 433: net foreign non-business income
  r[kResNonBusIncomeLine433] += f.NBIncome;
  r[kResNonBusTaxPaidSum] += f.NBTaxPaid;

  if (LastPass != 0 && flags != 0 && f.BusAvail + f.NBTaxTotal > 0) {
    WriteS19(index, b, f);
    WriteT2209Diagnostics(index, b, T2209DiagFigures{f.NBTaxPaid, f.NBIncome, f.TaxBase, f.TaxBase2});
  }
}

void CalcFedForeignTaxCredit(int32_t print) {
  int64_t* r = CurResults;
  int64_t entered = 0;
  if (UserAmount(kForTaxCrOVF, &entered)) {
    // The user's credit replaces the whole calculation; lines 431 and 433
    // keep what they hold, which has the user's additions already.
    r[kResForeignCreditLine405] = entered;
    GetReplacingLineOverride(kFormT1, 431, &r[kResNonBusTaxPaidLine431]);
    GetReplacingLineOverride(kFormT1, 433, &r[kResNonBusIncomeLine433]);
  } else {
    for (int entry : {kResNonBusTaxPaidSum, kResNonBusIncomeLine433, kResBusTaxPaidSum, kResNonBusTaxPaidSum2,
                      kResForeignBusIncomeSum, kResForeignPropertyIncomeSum, kResBusCreditSum,
                      kResForeignCreditLine405})
      r[entry] = 0;

    // The income base: net income less the deductions of the year.
    r[kResFtcNetIncome] = r[kLine236NetIncome];
    FtcIncomeBaseEntries();
    r[kResFtcIncomeBase] = r[kResFtcNetIncome] - r[kResForeignAdjustment1] - r[kResFtcBaseOtherDeduction] -
                           r[kLine248Deduction] - r[kLine249SecurityOptionsDeductions] - r[kLine244] -
                           r[kLine253NetCapitalLosses] - r[kResFtcBaseDeductionA] - r[kLine254CapitalGainsDeduction] -
                           r[kLine250OtherPaymentsDeduction] + r[kResFtcBaseAddBack];
    // The basic federal tax base of a person not resident in Quebec.
    r[kResFtcTaxBase] = PositiveDiff(r[kLine426OverseasEmploymentTax] + r[kLine429BasicFederalTax] +
                                         r[kLine430SurtaxIncomeEarned] + r[kLine425DividendTaxCredit],
                                     r[kLine441YukonFirstNations] + r[kExtTaxAdjOVF] + r[kLine440RefundableAbatement]);

    // The form returns at once for a country without a block, and most
    // persons have none of the 13: those are passed over here.
    void* const* blocks = PersonSlots[Slot()].foreignCountryBlocks;
    for (int32_t index = 0; index < kForeignCountryBlocks; ++index)
      if (blocks[index] != nullptr) CalcT2209(index, print);

    // T1 line 431: non-business income tax paid
    r[kResNonBusTaxPaidLine431] = r[kResNonBusTaxPaidSum];
    GetLineOverride(kFormT1, 431, &r[kResNonBusTaxPaidLine431]);
    // T1 line 433: net foreign non-business income
    GetLineOverride(kFormT1, 433, &r[kResNonBusIncomeLine433]);
  }

  // The federal return reads the credit, lines 431 and 433 and the income
  // base under their own entries.
  r[kResFedForeignTaxCredit] = r[kResForeignCreditLine405];
  r[kResFedForeignTaxCreditFigure] = r[kResNonBusTaxPaidLine431];
  r[kResNumeratorForeignTaxRatio] = r[kResNonBusIncomeLine433];
  r[kResForeignCreditNetIncome] = r[kResFtcIncomeBase];
}
