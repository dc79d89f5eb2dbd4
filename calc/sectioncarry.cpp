// Section routines: losses, carry-overs, credits and instalments.
//
// Each routine adds what one section instance holds into the current
// person's results; the input loading runs at every round on results that
// the round began with, so the routines never clear what they add to.
#include <cstddef>
#include <cstdint>

#include "calc/sectionroutines.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// No limit given: the credit is at most this.
constexpr int64_t kNoCreditLimit = 999'999'999'999;

// ---- Section 187: minimum-tax carry-over by year ----
constexpr int kSection187 = 187;
constexpr int kSlotAmtJurisdiction = 0;  // AMT-CF
constexpr uint16_t kVarAmountCfAmt = 14591;   // Amount-CF.amt
constexpr uint16_t kVarAmountCfAmto = 14592;  // Amount-CF.amto
constexpr int32_t kAmtFederal = 15;
constexpr int32_t kAmtQuebec = 1;
constexpr int32_t kAmtOntario = 6;
constexpr int kAmtOffsets = 7;  // federal and Quebec: offsets 0 to 6
constexpr int kAmtOntarioOffsets = 5;  // Ontario: offsets 0 to 4
constexpr int kAmtPartialSplit = 4;    // offset 4 counts in both federal partial totals

// The carry-over entries by year offset (the year before the tax year is
// offset 0).
constexpr int kFedAmtCarryOver[kAmtOffsets] = {
    kResFedMinTaxCarryOver0, kResFedMinTaxCarryOver1, kResFedMinTaxCarryOver2, kResFedMinTaxCarryOver3,
    kResFedMinTaxCarryOver4, kResFedMinTaxCarryOver5, kResFedMinTaxCarryOver6,
};
constexpr int kQueAmtCarryOver[kAmtOffsets] = {
    kResQueMinTaxCarryOver0, kResQueMinTaxCarryOver1, kResQueMinTaxCarryOver2, kResQueMinTaxCarryOver3,
    kResQueMinTaxCarryOver4, kResQueMinTaxCarryOver5, kResQueMinTaxCarryOver6,
};
constexpr int kOntAmtCarryOver[kAmtOntarioOffsets] = {
    kResOntarioMinTaxCarryOver0, kResOntarioMinTaxCarryOver1, kResOntarioMinTaxCarryOver2,
    kResOntarioMinTaxCarryOver3, kResOntarioMinTaxCarryOver4,
};

// One jurisdiction of the carry-over: its code, the variable of its
// amounts, and its entries by offset.
struct AmtCarryRow {
  int32_t jurisdiction;
  uint16_t variable;
  const int* entries;
  int offsets;
};
constexpr AmtCarryRow kAmtCarryRows[] = {
    {kAmtFederal, kVarAmountCfAmt, kFedAmtCarryOver, kAmtOffsets},
    {kAmtQuebec, kVarAmountCfAmt, kQueAmtCarryOver, kAmtOffsets},
    {kAmtOntario, kVarAmountCfAmto, kOntAmtCarryOver, kAmtOntarioOffsets},
};

// ---- Section 133: net capital losses ----
constexpr int kSlotNetCapLossKind = 0;  // Net-Cap-Loss
constexpr int kSlotCapLossCarriedBack = 2;  // Amount.clc, Quebec at 3
constexpr int kSlotLppLoss = 4;             // Amount.lpp, Quebec at 5
constexpr int kSlotLppLimit = 6;            // LPP-Limit, Quebec at 7
constexpr uint16_t kVarAmountNcl = 14304;   // Amount.ncl
constexpr int32_t kNetCapLossLpp = 3;
constexpr int32_t kNetCapLossCarriedBack = 4;
constexpr int32_t kNetCapLossLppLimit = 7;
constexpr int32_t kNetCapLossByPeriod = 8;

// The balance periods of the net capital losses by period code: the codes
// from `first` to `last` go into the federal and Quebec entries.
struct NclPeriod {
  int32_t first;
  int32_t last;
  int federal;
  int quebec;
};
constexpr NclPeriod kNclPeriods[] = {
    {1, 1, kResNclBalanceA, kResQueNclBalanceA},
    {2, 4, kResNclBalanceB, kResQueNclBalanceB},
    {5, 6, kResNclBalance23, kResQueNclBalance23},
    {7, 16, kResNclBalance34, kResQueNclBalance34},
    {17, 17, kResNclBalance2000, kResQueNclBalance2000},
    {18, 21, kResNclBalanceCurrent, kResQueNclBalanceCurrent},
};

// ---- Section 46: non-capital and farm losses ----
constexpr int kSlotNonCapLossKind = 0;  // NonCapLossCF
constexpr int kSlotNonCapLimit = 0;     // Limit.ncc, Quebec at 1
constexpr uint16_t kVarAmountNcc = 13996;    // Amount.ncc
constexpr uint16_t kVarAmountFfncc = 14567;  // Amount.ffncc
constexpr uint16_t kVarAmtInfoNcc = 13992;   // Amt-Info.ncc
constexpr int32_t kNonCapLossOwn = 1;
constexpr int32_t kNonCapLossRestrictedFarm = 3;
constexpr int32_t kNonCapLossFarm = 4;
constexpr int32_t kLongCarryForwardYears = 10;  // kinds 3 and 4
constexpr int32_t kCarryForwardYears = 7;       // every other kind
constexpr int32_t kLossInfoFirst = 7;
constexpr int32_t kLossInfoLast = 12;
// The loss-information codes whose amounts the minimum tax adds back (row
// 42): the kinds 8 to 12.
constexpr int32_t kLossInfoMinTaxFirst = 8;

// The entry the second amount of a loss-information item of code 7 to 12
// goes to (-1: only its amount counts).
constexpr int kLossInfoSecondEntry[kLossInfoLast - kLossInfoFirst + 1] = {
    kResLossInformationSecondAmountCode1146,  // 7
    -1,                                       // 8
    kResLossInformationSecondAmountCodes,     // 9
    kResLossInformationSecondAmountCodes,     // 10
    kResLossInformationSecondAmountCode,      // 11
    kResLossInformationSecondAmountCode935,   // 12
};

// ---- Section 66: loss carry-back requests ----
constexpr int kSlotCarryBackKind = 0;  // Carry-Back
constexpr int32_t kCarryBackCountedLow = 6;
constexpr int64_t kCarryBackLowCount = 1;    // kinds 6 and above
constexpr int64_t kCarryBackHighCount = 256;  // kinds below 6, the second count

// ---- Section 52: investment tax credit ----
constexpr int kSlotItcKind = 1;       // ITC
constexpr int kSlotItcAmount = 0;     // Amount.itc
constexpr int kSlotItcLimit = 1;      // ITClimit
constexpr int kSlotQueResearch = 2;   // QuebecR&Dcr
constexpr int32_t kItcKindUnfloored = 14;

// The credit kinds: the entry of the base, the fixed rate of the credit
// and the entry of the credit.  Kind 14 keeps its amount as it is and has
// no credit.
struct ItcKind {
  int32_t kind;
  int base;
  double rate;
  int credit;
};
constexpr ItcKind kItcKinds[] = {
    {3, kResItcBaseKind3, 0.30, kResItcCreditKinds34},
    {4, kResItcBaseKind4, 0.30, kResItcCreditKinds34},
    {5, kResItcBaseKind5, 0.20, kResItcCreditKinds56},
    {6, kResItcBaseKind6, 0.20, kResItcCreditKinds56},
    {9, kResItcBaseKind9, 0.10, kResItcCreditKind9},
    {13, kResItcBaseKind13, 0.15, kResItcCreditKind13},
    {15, kResItcBaseKind15, 0.15, kResItcCreditKind15},
    {16, kResItcBaseKind16, 0.20, kResItcCreditKind16},
    {17, kResItcBaseKind17, 0.30, kResItcCreditKind17},
    {18, kResItcBaseKind18, 0.20, kResItcCreditKind18},
};

// ---- Section 53: investment tax credit carried back ----
constexpr int kSlotItcCarryBackYear = 0;    // ITC-CB
constexpr int kSlotItcCarryBackAmount = 0;  // Amount.itcb
// The carry-back entries of the tax year less 1, 2 and 3.
constexpr int kItcCarryBackEntries[] = {
    kResItcCarryBackTaxYear, kResItcCarryBackTaxYear1404, kResItcCarryBackTaxYear1405,
};

// ---- Section 58: investment tax credit carried forward ----
constexpr int kSlotItcCarryForward = 0;  // Amount.itcf

// ---- Section 36: capital gains deduction limits ----
constexpr int kSlotCapGainDedKind = 0;  // CapGain-Ded
constexpr int kSlotExemptLimit = 0;     // ExemptLimit
struct CodeEntry {
  int32_t code;
  int entry;
};
constexpr CodeEntry kExemptLimitEntries[] = {
    {1, kResCgClaimShares},
    {2, kResCgClaimFarm},
    {26, kResCgClaimOther},
};

// ---- Section 78: instalments ----
constexpr uint16_t kVarInstalPaid = 13135;  // Instal-Paid
constexpr CodeEntry kInstalmentEntries[] = {
    {4, kLine476InstalmentsPaid},
    {5, kResInstalmentsPaidCompanion5},
    {6, kQueLine453},
    {7, kResInstalmentsPaidCompanion7},
    {8, kResInstalmentsPaidCompanion8},
    {9, kResInstalmentsPaidCompanion9},
};

// ---- Section 186: copyright and annuity averaging ----
constexpr uint16_t kVarCopyrightDed = 14584;  // Copyright-Ded
constexpr uint16_t kVarAveragAnnuity = 14585;  // Averag-Annuity

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

bool Present(int amountSlot) { return SectionValues.amountCounts[amountSlot] != 0; }

// The entry of code in table, -1 when none.
template <size_t N>
int EntryOf(const CodeEntry (&table)[N], int32_t code) {
  for (const CodeEntry& row : table)
    if (row.code == code) return row.entry;
  return -1;
}

}  // namespace

void LoadAmtCarryForward() {
  const int32_t slot = Slot();
  int64_t* r = PersonSlots[slot].results;
  const int32_t yearBefore = YearParams.PriorYears[0];

  for (int32_t mode = kSectionFirst; GetSection(slot, kSection187, mode); mode = kSectionNext) {
    const int32_t jurisdiction = SectionValues.integers[kSlotAmtJurisdiction];
    const AmtCarryRow* row = nullptr;
    for (const AmtCarryRow& candidate : kAmtCarryRows)
      if (candidate.jurisdiction == jurisdiction) row = &candidate;
    if (!row) continue;
    for (int32_t field = kFieldRestart | kFieldInSection; GetField(slot, row->variable, field) != 0;
         field = kFieldNext | kFieldInSection) {
      const int64_t offset = static_cast<int64_t>(yearBefore) - CurrentField.companionInteger;
      if (offset < 0 || offset >= row->offsets) continue;
      // A later item of the same year takes the place of an earlier one.
      r[row->entries[offset]] = CurrentField.amount;
    }
  }

  int64_t federal = 0, federalRecent = 0, federalOldest = 0, quebec = 0, ontario = 0;
  for (int k = 0; k < kAmtOffsets; ++k) {
    federal += r[kFedAmtCarryOver[k]];
    if (k <= kAmtPartialSplit) federalRecent += r[kFedAmtCarryOver[k]];
    if (k >= kAmtPartialSplit) federalOldest += r[kFedAmtCarryOver[k]];
    quebec += r[kQueAmtCarryOver[k]];
  }
  for (int k = 0; k < kAmtOntarioOffsets; ++k) ontario += r[kOntAmtCarryOver[k]];
  r[kResFedMinTaxCarryOverTotal] = federal;
  r[kResFedMinTaxCarryOver0To4] = federalRecent;
  r[kResFedMinTaxCarryOver4To6] = federalOldest;
  r[kResQueMinTaxCarryOverTotal] = quebec;
  r[kResOntarioMinTaxCarryOverTotal] = ontario;
}

void LoadNetCapLossSect() {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const int64_t* amounts = SectionValues.amounts;

  switch (SectionValues.integers[kSlotNetCapLossKind]) {
    case kNetCapLossLpp:
      p.LppLossesOtherYears[0] = amounts[kSlotLppLoss];
      p.LppLossesOtherYears[1] = amounts[kSlotLppLoss + 1];
      break;
    case kNetCapLossCarriedBack:
      r[kResLine253Entered] = amounts[kSlotCapLossCarriedBack];
      r[kResQueLine253Entered] = amounts[kSlotCapLossCarriedBack + 1];
      break;
    case kNetCapLossLppLimit:
      p.LppLossLimit[0] = amounts[kSlotLppLimit];
      p.LppLossLimit[1] = amounts[kSlotLppLimit + 1];
      p.LppLossLimitGiven[0] = Present(kSlotLppLimit) ? 1 : 0;
      p.LppLossLimitGiven[1] = Present(kSlotLppLimit + 1) ? 1 : 0;
      break;
    case kNetCapLossByPeriod:
      for (int32_t field = kFieldRestart | kFieldInSection; GetField(slot, kVarAmountNcl, field) != 0;
           field = kFieldNext | kFieldInSection) {
        r[kResNetCapLossesTotal] += CurrentField.amount;
        const int32_t period = CurrentField.companionChoice;
        for (const NclPeriod& row : kNclPeriods) {
          if (period < row.first || period > row.last) continue;
          r[row.federal] += CurrentField.amount;
          r[row.quebec] += CurrentField.secondAmount;
        }
      }
      break;
    default:
      break;
  }
}

void LoadNonCapLossSect() {
  const int32_t slot = Slot();
  int64_t* r = PersonSlots[slot].results;
  const int32_t savedJurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;

  const int32_t kind = SectionValues.integers[kSlotNonCapLossKind];
  const int32_t limitYears =
      kind == kNonCapLossRestrictedFarm || kind == kNonCapLossFarm ? kLongCarryForwardYears : kCarryForwardYears;
  const uint16_t variable = kind == kNonCapLossOwn ? kVarAmountNcc : kVarAmountFfncc;

  // Losses of the years still open; an item of a later year counts too.
  int64_t federal = 0, quebec = 0;
  for (int32_t field = kFieldRestart | kFieldInSection; GetField(slot, variable, field) != 0;
       field = kFieldNext | kFieldInSection) {
    if (static_cast<int64_t>(TaxYear) - CurrentField.companionInteger > limitYears) continue;
    federal += CurrentField.amount;
    quebec += CurrentField.secondAmount;
  }
  if (Present(kSlotNonCapLimit)) federal = MinAmount(2, federal, SectionValues.amounts[kSlotNonCapLimit]);
  if (Present(kSlotNonCapLimit + 1)) quebec = MinAmount(2, quebec, SectionValues.amounts[kSlotNonCapLimit + 1]);

  switch (kind) {
    case kNonCapLossRestrictedFarm:
      r[kResRestrictedFarmLossesOtherYears] += federal;
      r[kResRestrictedFarmLossesOtherYears629] += quebec;
      break;
    case kNonCapLossFarm:
      r[kResFarmLossCarryForward] += federal;
      r[kResQueNonCapLossCarry] += quebec;
      break;
    default:
      r[kResNonCapLossCarryForward] += federal;
      r[kResQueNonCapLossCarry] += quebec;
      break;
  }

  for (int32_t field = kFieldRestart | kFieldInSection; GetField(slot, kVarAmtInfoNcc, field) != 0;
       field = kFieldNext | kFieldInSection) {
    const int32_t code = CurrentField.companionChoice;
    if (code < kLossInfoFirst || code > kLossInfoLast) continue;
    r[kResLossInformationTotal] += CurrentField.amount;
    if (code >= kLossInfoMinTaxFirst) r[kResMinTaxLossN2] += CurrentField.amount;
    const int entry = kLossInfoSecondEntry[code - kLossInfoFirst];
    if (entry >= 0) r[entry] += CurrentField.secondAmount;
  }

  ReturnJurisdiction = savedJurisdiction;
}

void LoadLossCarryBackSect() {
  int64_t* r = PersonSlots[Slot()].results;
  // Two counts in one entry: requests of kinds 6 and above in the low byte,
  // the others from 256 up.
  // The low byte stops at 255, so that many requests of the higher kinds
  // never carry into the count of the lower ones.
  constexpr int64_t kLowCountMax = 255;
  int64_t& count = r[kResCountLossCarryBackRequests];
  if (SectionValues.integers[kSlotCarryBackKind] < kCarryBackCountedLow)
    count += kCarryBackHighCount;
  else if ((count & kLowCountMax) < kLowCountMax)
    count += kCarryBackLowCount;
}

void LoadItcSect() {
  AddInvestmentTaxCredit(SectionValues.integers[kSlotItcKind], SectionValues.amounts[kSlotItcAmount],
                         Present(kSlotItcLimit) ? 1 : 0, SectionValues.amounts[kSlotItcLimit]);
  PersonSlots[Slot()].results[kResQueResearchCredit] += SectionValues.amounts[kSlotQueResearch];
}

void AddInvestmentTaxCredit(int32_t kind, int64_t amount, int32_t hasLimit, int64_t limit) {
  int64_t* r = PersonSlots[Slot()].results;
  if (kind == kItcKindUnfloored) {
    r[kResItcKind14Amount] += amount;
    return;
  }
  if (hasLimit == 0) limit = kNoCreditLimit;
  for (const ItcKind& row : kItcKinds) {
    if (row.kind != kind) continue;
    const int64_t base = FloorAtZero(amount);
    r[row.base] += base;
    r[row.credit] += MinAmount(2, ApplyRate(base, row.rate), limit);
    return;
  }
}

void LoadItcCarryBackSect() {
  int64_t* r = PersonSlots[Slot()].results;
  const int32_t year = SectionValues.integers[kSlotItcCarryBackYear];
  for (int n = 0; n < 3; ++n) {
    if (year != YearParams.PriorYears[n]) continue;
    r[kItcCarryBackEntries[n]] = SectionValues.amounts[kSlotItcCarryBackAmount];
    return;
  }
}

void LoadItcCarryFwdSect() {
  PersonSlots[Slot()].results[kResInvestTaxCreditCarriedForward] += SectionValues.amounts[kSlotItcCarryForward];
}

void LoadCapGainDedSect() {
  const int entry = EntryOf(kExemptLimitEntries, SectionValues.integers[kSlotCapGainDedKind]);
  if (entry >= 0) PersonSlots[Slot()].results[entry] = SectionValues.amounts[kSlotExemptLimit];
}

void LoadInstalmentsSect() {
  const int32_t slot = Slot();
  int64_t* r = PersonSlots[slot].results;
  for (int32_t field = kFieldRestart | kFieldInSection; GetField(slot, kVarInstalPaid, field) != 0;
       field = kFieldNext | kFieldInSection) {
    const int entry = EntryOf(kInstalmentEntries, CurrentField.companionInteger);
    if (entry >= 0) r[entry] += CurrentField.amount;
  }
}

void LoadCopyrightAveragingSect() {
  const int32_t slot = Slot();
  int64_t* r = PersonSlots[slot].results;
  // Not found leaves CurrentField cleared: the deduction becomes 0.
  GetField(slot, kVarCopyrightDed, kFieldRestart | kFieldInSection);
  r[kResCopyrightDeduction] = CurrentField.amount;
  if (GetField(slot, kVarAveragAnnuity, kFieldRestart | kFieldInSection) != 0)
    r[kResAnnuityAveraging] = CurrentField.amount;
}
