#include "specialforms/foreignblocks.h"

#include <cstddef>

#include "calc/codelists.h"
#include "calc/rounds.h"
#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "common/eventlog.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/linesources.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Caller code of the block allocation in the internal-error log.
constexpr int32_t kForeignBlockAllocCaller = 901;

// The code list, and its code, that tells a line holds the foreign tax
// deducted from income.
constexpr int32_t kDeductionCodeList = 3;
constexpr int32_t kForeignTaxDeductionCode = 13;

// Slip fields of the foreign amounts and the slip's identification.
constexpr uint16_t kSlipForeignIncField = 13905;   // Foreign-Inc.
constexpr uint16_t kSlipForeignTaxField = 13907;   // Foreign-Tax.
constexpr uint16_t kSlipForTreatyField = 13920;    // For-Treaty.
constexpr uint16_t kSlipNameField = 12458;         // Name.t
constexpr uint16_t kSlipKindField = 12461;         // T-Slip

// Labels of new blocks by index; a country text with more than one word
// replaces them.
constexpr const char* kDefaultLabels[kForeignCountryBlocks] = {
    "~DKH", "#2", "#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "#12", ""};

// The lines a business kind lands on: results entries of the federal and
// Quebec statements and the lines of its line sources (T1 lines 135 to 143;
// TP-1 line 164 with its sub-number).
struct BusinessKindLines {
  int32_t kind;
  int netFed;
  int netQue;
  int grossFed;
  int grossQue;
  int foreignNet;
  int32_t fedLine;
  int32_t queLine;
};

constexpr BusinessKindLines kBusinessKinds[] = {
    {kForeignKindBusiness, kResBusNetFed1, kResBusNetQue1, kResBusGrossFed1, kResBusGrossQue1, kResBusForeignNet1,
     T1LineOf(kLine135NetBusinessIncome), 1641},
    {kForeignKindProfessional, kResBusNetFed8, kResBusNetQue8, kResBusGrossFed8, kResBusGrossQue8,
     kResBusForeignNet8, T1LineOf(kLine137NetProfessionalIncome), 1643},
    {kForeignKindCommission, kResBusNetFed9, kResBusNetQue9, kResBusGrossFed9, kResBusGrossQue9, kResBusForeignNet9,
     T1LineOf(kLine139NetCommissionIncome), 1644},
    {kForeignKindFarming, kResBusNetFed10, kResBusNetQue10, kResBusGrossFed10, kResBusGrossQue10,
     kResBusForeignNet10, T1LineOf(kLine141NetFarmingIncome), 1642},
    {kForeignKindFishing, kResBusNetFed11, kResBusNetQue11, kResBusGrossFed11, kResBusGrossQue11,
     kResBusForeignNet11, T1LineOf(kLine143NetFishingIncome), 1641},
};
static_assert(T1LineOf(kLine135NetBusinessIncome) == 135 && T1LineOf(kLine143NetFishingIncome) == 143);

const BusinessKindLines* BusinessLinesOf(int32_t kind) {
  for (const BusinessKindLines& lines : kBusinessKinds)
    if (lines.kind == kind) return &lines;
  return nullptr;
}

int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

// The part of a country text after its first word and the blanks that
// follow; null when the text has no blank.
const char* LabelOfCountryText(const char* text) {
  if (!text) return nullptr;
  const char* p = text;
  while (*p != '\0' && *p != ' ') ++p;
  if (*p != ' ') return nullptr;
  while (*p == ' ') ++p;
  return p;
}

// The amount a section-92 field of the loaded slip sums, and its texts.
int32_t SlipInteger(uint16_t code) {
  const int32_t slot = DictCache.GetSlot(code);
  return slot >= 0 && slot < kSectionAreaIntegers ? SectionValues.integers[slot] : 0;
}
const char* SlipText(uint16_t code) {
  const int32_t slot = DictCache.GetSlot(code);
  const char* text = slot >= 0 && slot < kSectionAreaTexts ? SectionValues.texts[slot] : nullptr;
  return text ? text : "";
}

// The creditable part of a foreign tax: the income less the treaty-exempt
// amount (a negative difference credits nothing) at rate, up to the tax.
int64_t CreditableTax(int64_t income, int64_t treaty, int64_t tax, double rate) {
  const int64_t product = ApplyRate(FloorAtZero(income - treaty), rate);
  return product < tax ? product : tax;
}

}  // namespace

bool IsForeignBusinessKind(int32_t kind) { return BusinessLinesOf(kind) != nullptr; }

ForeignCountryBlock* ForeignBlockOf(int32_t slot, int32_t index) {
  if (slot != 0 && slot != 1) return nullptr;
  if (index < 0 || index >= kForeignCountryBlocks) return nullptr;
  return static_cast<ForeignCountryBlock*>(PersonSlots[slot].foreignCountryBlocks[index]);
}

void FreeForeignCountryBlocks(int32_t slot, bool release) {
  if (slot != 0 && slot != 1) return;
  for (void*& block : PersonSlots[slot].foreignCountryBlocks) {
    if (release) block = FreeBlock(block);
    block = nullptr;
  }
}

void SettleForeignBlockAmounts() {
  const int32_t slot = CurrentSlot();
  for (int32_t index = 0; index < kForeignCountryBlocks; ++index) {
    ForeignCountryBlock* b = ForeignBlockOf(slot, index);
    if (!b) continue;
    int64_t* entry = RoundCarryTable[slot][kCarryForeignFirst + index];
    if (b->FixedNonBusDeduction) {
      entry[kCarryPrevious] = b->NonBusDeduction;
      entry[kCarryCurrent] = b->NonBusDeduction;
      continue;
    }
    b->NonBusDeduction = PositiveDiff(
        b->CreditableNonBusTaxLate, b->TotalCreditFed + b->ExcessTaxDeduction + b->NonBusCreditProv + b->NonBusCreditQue);
    entry[kCarryCurrent] = b->NonBusDeduction;
  }
}

void GetForeignCountryBlock(int32_t* index, int32_t country, const char* countryText) {
  const int32_t i = country >= 1 && country <= kForeignCountryBlocks ? country - 1 : 0;
  if (index) *index = i;
  const int32_t slot = CurrentSlot();
  void*& stored = PersonSlots[slot].foreignCountryBlocks[i];
  if (!stored) {
    // A block that cannot be had is logged by the allocator (error 333);
    // the country then stays absent and its amounts are skipped.
    stored = AllocBlock(sizeof(ForeignCountryBlock), sizeof(ForeignCountryBlock), nullptr, kForeignBlockAllocCaller);
    if (!stored) return;
    static_cast<ForeignCountryBlock*>(stored)->Label = kDefaultLabels[i];
  }
  if (const char* label = LabelOfCountryText(countryText)) static_cast<ForeignCountryBlock*>(stored)->Label = label;
}

int64_t AddSlipForeignAmount(int32_t index, uint16_t field, int64_t amount, int32_t incomeKind, int32_t noLines,
                             float share) {
  const int32_t slot = CurrentSlot();
  ForeignCountryBlock* b = ForeignBlockOf(slot, index);
  if (!b) return 0;
  const BusinessKindLines* business = BusinessLinesOf(incomeKind);
  const bool lines = noLines == 0;
  int64_t* r = CurResults;
  switch (field) {
    case kSlipForeignTaxField:
      switch (incomeKind) {
        case kForeignKindInvestment: b->Kind2TaxPaid += amount; break;
        case kForeignKindPension: b->PensionTaxPaid += amount; break;
        case kForeignKindEmployment: b->EmploymentTaxPaid += amount; break;
        case kForeignKindCapitalGains: b->CapGainTaxPaid += amount; break;
        case kForeignKindRental: b->RentalTaxPaid += amount; break;
        case kForeignKindInvestment12: b->Kind12TaxPaid += amount; break;
        default:
          if (business)
            b->BusTaxPaid += amount;
          else
            b->OtherTaxPaid += amount;
      }
      if (lines && business) r[kResForeignBusTaxTotal] += amount;
      break;
    case kSlipForTreatyField:
      switch (incomeKind) {
        case kForeignKindInvestment: b->Kind2TreatyExempt += amount; break;
        case kForeignKindPension: b->PensionTreatyExempt += amount; break;
        case kForeignKindEmployment: b->EmploymentTreatyExempt += amount; break;
        case kForeignKindCapitalGains: b->CapGainTreatyExempt += amount; break;
        case kForeignKindRental: b->RentalTreatyExempt += amount; break;
        case kForeignKindInvestment12: b->Kind12TreatyExempt += amount; break;
        default:
          if (business) {
            b->BusTreatyExempt += amount;
            b->BusNetIncome = PositiveDiff(b->BusNetIncome, amount);
          }
      }
      b->TreatyExemptTotal += amount;
      if (lines && business) {
        // T1 line 256: treaty-exempt foreign income
        r[kResForeignTreatyTotalFed] += amount;
        r[kResForeignTreatyTotalQue] += amount;
      }
      break;
    case kSlipForeignIncField:
      switch (incomeKind) {
        case kForeignKindInvestment:
        case kForeignKindInvestment12:
          (incomeKind == kForeignKindInvestment ? b->Kind2Income : b->Kind12Income) += amount;
          // T1 line 121: foreign investment income
          r[kResForeignPropertyIncome] += amount;
          r[kResForeignPropertyIncomeQue] += amount;
          break;
        case kForeignKindPension: b->PensionIncome += amount; break;
        case kForeignKindEmployment: b->EmploymentIncome += amount; break;
        case kForeignKindCapitalGains: b->CapGainIncome += amount; break;
        case kForeignKindRental: b->RentalIncome += amount; break;
        default:
          if (business)
            b->BusNetIncome += amount;
          else
            b->OtherIncome += amount;
      }
      if (lines && business) {
        // T1 lines 135 to 143 and TP-1 line 164: foreign business income
        r[business->grossFed] += amount;
        r[business->netFed] += amount;
        r[business->grossQue] += amount;
        r[business->netQue] += amount;
        r[kResForeignBusNetTotal2] += amount;
        r[kResForeignBusNetTotal] += amount;
        if (incomeKind == kForeignKindBusiness) r[kResBusNetFed1b] += amount;
        r[business->foreignNet] += FloorAtZero(amount);
        r[incomeKind == kForeignKindFarming ? kResForeignFarmIncome : kResForeignBusIncome] += FloorAtZero(amount);
        const char* name = SlipText(kSlipNameField);
        const int32_t slipKind = SlipInteger(kSlipKindField);
        AddLineSource(slot, 0, business->fedLine, name, kLineSourceSlipTypes, slipKind, amount, amount, share);
        AddLineSource(slot, 1, business->queLine, name, kLineSourceSlipTypes, slipKind, amount, amount, share);
      }
      break;
    default: return amount;
  }
  return amount;
}

void SplitSlipForeignTax(int32_t index, double share, int32_t person) {
  ForeignCountryBlock* b = ForeignBlockOf(CurrentSlot(), index);
  if (!b || (person != 0 && person != 1)) return;

  // Income, tax and treaty-exempt amounts of the slip by kind 2, 5, 6, 7, 12.
  constexpr int32_t kKinds[] = {kForeignKindInvestment, kForeignKindCapitalGains, kForeignKindRental,
                                kForeignKindOther, kForeignKindInvestment12};
  constexpr uint16_t kFields[] = {kSlipForeignIncField, kSlipForeignTaxField, kSlipForTreatyField};
  int64_t table[5][3] = {};
  for (int f = 0; f < 3; ++f) {
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kFields[f], mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      for (int k = 0; k < 5; ++k)
        if (CurrentField.companionChoice == kKinds[k]) table[k][f] += ApplyRate(CurrentField.amount, share);
    }
  }
  const YearParameters& y = YearParams;
  const double q12 = index == 0 ? y.ForeignTreatyRateCountry1Kind12 : y.ForeignTreatyRate;
  auto credit = [&](int k, double rate) { return CreditableTax(table[k][0], table[k][2], table[k][1], rate); };
  const int64_t kind2 = credit(0, y.ForeignTreatyRate);
  const int64_t kind5 = credit(1, y.ForeignTreatyRate);
  const int64_t kind6 = credit(2, y.ForeignTreatyRate);
  const int64_t kind7 = credit(3, 1.0);
  const int64_t kind12 = credit(4, q12);
  if (index >= 7 && index <= 11) {
    b->ExcessTaxDeduction += PositiveDiff(table[0][1], kind2);
    b->ExcessTaxDeduction += PositiveDiff(table[4][1], credit(4, y.ForeignTreatyRate));
  }
  b->CreditableNonBusTax += kind2 + kind12 + kind6 + kind5 + kind7;
  b->CreditableNonBusTaxLate += kind2 + kind12 + kind6;
}

bool ForeignCountryBlockHasAmount(int32_t slot, int32_t index) {
  const ForeignCountryBlock* b = ForeignBlockOf(slot, index);
  if (!b) return false;
  // Every amount of the block: the bytes of the amounts, which run from
  // the first amount to the texts.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(b);
  for (size_t i = offsetof(ForeignCountryBlock, BusNetIncome); i < offsetof(ForeignCountryBlock, EmployerName); ++i)
    if (bytes[i] != 0) return true;
  return false;
}

void AddForeignBlockCarryingCharges(int32_t index, int32_t jurisdiction, int64_t amount) {
  // The slip gives the same charges in its federal and its Quebec walk; the
  // block keeps them once.
  if (jurisdiction != 0) return;
  if (ForeignCountryBlock* b = ForeignBlockOf(CurrentSlot(), index)) b->OtherCarryingCharges += amount;
}

bool ForeignCountryBlockRemainders(int32_t slot, int32_t index, int64_t* federal, int64_t* quebec) {
  int64_t fed = 0, que = 0;
  const ForeignCountryBlock* b = ForeignBlockOf(slot, index);
  if (b) {
    fed = PositiveDiff(b->BusTaxPaid + b->BusCarryForwardFed, b->BusCreditFed);
    que = PositiveDiff(b->BusTaxPaid + b->BusCarryForwardQue, b->BusCreditQue);
  }
  if (federal) *federal = fed;
  if (quebec) *quebec = que;
  return b != nullptr;
}

int64_t SumForeignBlockInvestAmounts() {
  int64_t sum = 0;
  const int32_t slot = CurrentSlot();
  for (int32_t index = 0; index < kForeignCountryBlocks; ++index)
    if (const ForeignCountryBlock* b = ForeignBlockOf(slot, index))
      sum += b->Kind2CarryingCharges + b->Kind12CarryingCharges;
  return sum;
}

void SumForeignCountryBlocks() {
  const int32_t slot = CurrentSlot();
  int64_t* r = CurResults;
  int64_t excess = 0, deduction = 0;
  for (int32_t index = 0; index < kForeignCountryBlocks; ++index) {
    ForeignCountryBlock* b = ForeignBlockOf(slot, index);
    if (!b) continue;
    excess += b->ExcessTaxDeduction;
    // The deduction settled in the previous round, unless the user fixed it.
    if (!b->FixedNonBusDeduction) b->NonBusDeduction = RoundCarryTable[slot][kCarryForeignFirst + index][kCarryPrevious];
    deduction += b->NonBusDeduction;
  }
  // T1 line 232: foreign tax deducted from income
  r[kResForeignExcessTaxTotal] = excess;
  r[kResForeignNonBusDeductionTotal] = deduction;
  if (excess != 0 || deduction != 0) AddCode(slot, kDeductionCodeList, kForeignTaxDeductionCode);
}

int64_t ForeignCountryBlockDues(int32_t slot, int32_t index) {
  const ForeignCountryBlock* b = ForeignBlockOf(slot, index);
  return b ? b->EmplExp3 : 0;
}
