#include "specialforms/foreignlisting.h"

#include <cmath>
#include <cstdio>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/capamounts.h"
#include "investments/history.h"
#include "investments/incomeslips.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Section 134: the foreign business tax of earlier years of one country.
constexpr int32_t kBusCarrySection = 134;
constexpr uint16_t kBusCreditCountry = 14146;  // For-Bus-CF
constexpr uint16_t kBusCreditFed = 14147;      // Amount.fb, with its year of origin
constexpr uint16_t kBusCreditQue = 14149;      // AmountQ.fb, with its year of origin

// Section 26: foreign income entries.
constexpr int32_t kForeignIncomeSection = 26;
constexpr uint16_t kDescription = 11027;     // Descript.fi
constexpr uint16_t kPensionType = 12009;     // Pension-Type
constexpr uint16_t kIncome = 12010;          // Income.fi
constexpr uint16_t kGrossIncome = 12160;     // Gross-Inc.fi
constexpr uint16_t kTaxableCapGain = 12182;  // Tax-Cap-Gain.fi
constexpr uint16_t kEmployExp = 12218;       // Employ-Exp.f
constexpr uint16_t kCountry = 12459;         // Country.fi
constexpr uint16_t kT4Income = 13794;        // T4-Income.fi
constexpr uint16_t kNetIncome = 13842;       // Net-Income.f
constexpr uint16_t kTaxPaid = 13843;         // Tax-Paid
constexpr uint16_t kCarryCharges = 13844;    // Carry-Ch.f
constexpr uint16_t kExchange = 13845;        // Exchange.fi
constexpr uint16_t kTaxTreaty = 13848;       // Tax-Treaty
constexpr uint16_t kTransfer = 14028;        // Transfer.fi
constexpr uint16_t kFica = 14831;            // FICA-Contrib
constexpr uint16_t kIncomeKind = 17010;      // Foreign-Inc

// Section 92: the slip fields come with the slip walk's names.
constexpr int32_t kSpouseHoldsRest = 1;  // Spouse-Share
// Slip kinds whose amounts are in US dollars unless the slip gives a rate.
constexpr int32_t kUsDollarSlipKinds[] = {6, 12, 13};
// Income kinds a slip lists (code list 24).
constexpr int32_t kLastSlipIncomeKind = 14;
// Shares below this are no share.
constexpr double kLeastShare = 1e-10;

// Page and groups of the listing.
constexpr char kFederalPage[] = "S30";
constexpr char kQuebecPage[] = "A38";
constexpr uint16_t kFieldReturnCode = 1;
constexpr uint16_t kGroupCountry = 1000;
constexpr uint16_t kGroupTotals = 1001;
constexpr uint16_t kGroupCarryForward = 1003;
// Fields of a country group.
constexpr uint16_t kFieldLabel = 4;
constexpr uint16_t kFieldDescription = 9;
constexpr uint16_t kFieldKind = 10;
constexpr uint16_t kFieldIncome = 11;
constexpr uint16_t kFieldTax = 12;
constexpr uint16_t kFieldCarryingCharges = 13;
constexpr uint16_t kFieldRate = 14;
constexpr uint16_t kFieldDeductions = 15;
constexpr uint16_t kFieldDeductionCode = 21;
constexpr uint16_t kIncomeKindList = 24;
constexpr uint16_t kSlipKindList = 339;
// Fields of the totals group: code and amount pairs.
constexpr uint16_t kFieldTotalCode = 40;
constexpr uint16_t kFieldTotalAmount = 42;
// Fields of the carry-forward group: by age a, 60 + a available, 70 + a
// used, 80 + a remaining; 68, 78, 88 the totals.
constexpr uint16_t kFieldCarryLabel = 55;
constexpr uint16_t kFieldAvailable = 60;
constexpr uint16_t kFieldUsed = 70;
constexpr uint16_t kFieldRemaining = 80;
constexpr uint16_t kTotalsAge = 8;

constexpr int32_t kPensionKind = 3;
constexpr int32_t kTreatyPensionType = 1;

// The oldest age a carried amount is kept at, and the oldest it is
// carried further from.
constexpr int32_t kCarryAges = 8;
constexpr int32_t kOldestCarriedAge = kCarryAges - 1;

int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

// The block a country number goes to: 1 to 13 their own, any other the
// first (as the blocks were filled).
int32_t BlockOfCountry(int32_t country) {
  return country >= 1 && country <= kForeignCountryBlocks ? country - 1 : 0;
}

int32_t TaxYearNow() { return YearParams.PriorYears[0] + 1; }
int32_t YearOfAge(int32_t age) { return age == 0 ? TaxYearNow() : YearParams.PriorYears[age - 1]; }

// The person's rate of the first country's currency (US dollars).
double Country1Rate(int32_t slot) {
  const double us = PersonSlots[slot].UsConversionFactor;
  return UsableRate(us) ? us : 1.0;
}

bool Find(int32_t slot, uint16_t code) { return GetField(slot, code, kFieldRestart | kFieldInSection) != 0; }

// Calls each(field) for every item of code in the current section instance.
template <typename Each>
void ForEach(int32_t slot, uint16_t code, Each each) {
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, code, mode) != 0;
       mode = kFieldNext | kFieldInSection)
    each(CurrentField);
}

// The sum of the first values of code at rate; *given tells whether any.
int64_t Converted(int32_t slot, uint16_t code, double rate, bool* given = nullptr) {
  int64_t sum = 0;
  bool any = false;
  ForEach(slot, code, [&](const FieldValue& f) {
    sum += ApplyRate(f.amount, rate);
    any = true;
  });
  if (given) *given = any;
  return sum;
}

// The country group of one block: opened by the first row.
class CountryGroup {
 public:
  explicit CountryGroup(const ForeignCountryBlock& b) : block_(b) {}
  void Row() {
    if (open_) return;
    BeginGroup(kGroupCountry);
    if (block_.Label && *block_.Label) PutText(kFieldLabel, block_.Label);
    open_ = true;
  }
  bool open() const { return open_; }

 private:
  const ForeignCountryBlock& block_;
  bool open_ = false;
};

// The rows of the section-26 entries of block index; returns their
// deductions.
int64_t ListForeignIncomeEntries(int32_t slot, int32_t index, int32_t jurisdiction, CountryGroup& group) {
  int64_t deductions = 0;
  for (int32_t mode = kSectionFirst; GetSection(slot, kForeignIncomeSection, mode); mode = kSectionNext) {
    const int32_t country = Find(slot, kCountry) ? CurrentField.integer : 0;
    if (BlockOfCountry(country) != index) continue;
    // The rate the entry was taken at in its block.
    double rate = index == 0 ? Country1Rate(slot) : 1.0;
    if (Find(slot, kExchange) && UsableRate(CurrentField.number)) rate = CurrentField.number;
    const int32_t kind = Find(slot, kIncomeKind) ? CurrentField.integer : 0;
    const int32_t pensionType = Find(slot, kPensionType) ? CurrentField.integer : 0;

    const int64_t earned = Converted(slot, kT4Income, rate) + Converted(slot, kIncome, rate);
    const int64_t income = Converted(slot, kNetIncome, rate) + earned + Converted(slot, kGrossIncome, rate) +
                           Converted(slot, kTaxableCapGain, rate);
    int64_t tax = Converted(slot, kTaxPaid, rate);
    // The Quebec credit leaves the US social security contributions out.
    if (jurisdiction == 1) tax = PositiveDiff(tax, Converted(slot, kFica, rate));
    bool treatyGiven = false;
    const int64_t treaty = Converted(slot, kTaxTreaty, rate, &treatyGiven);
    const int64_t expenses = Converted(slot, kEmployExp, rate);
    const int64_t transfer = Converted(slot, kTransfer, rate);
    // The treaty's share of a first-country pension of type 1, as its block
    // exempted it.
    const int64_t pensionShare = kind == kPensionKind && pensionType == kTreatyPensionType && index == 0 && !treatyGiven
                                     ? ApplyRate(earned, YearParams.ForeignPensionExemptRate)
                                     : 0;
    const int64_t entryDeductions = expenses + treaty + transfer + pensionShare;
    const char* code = nullptr;
    if (entryDeductions != 0) {
      if (treaty != 0)
        code = "DA";
      else if (pensionShare != 0)
        code = "DB";
      else if (expenses != 0)
        code = "DC";
      else if (transfer != 0)
        code = "GW";
    }
    deductions += entryDeductions;

    group.Row();
    if (Find(slot, kDescription) && CurrentField.value && *CurrentField.value)
      PutText(kFieldDescription, CurrentField.value);
    PutCodedValue(kFieldKind, kIncomeKindList, static_cast<uint16_t>(kind));
    PutAmount(kFieldIncome, income);
    PutAmount(kFieldTax, tax);
    PutAmount(kFieldCarryingCharges, Converted(slot, kCarryCharges, rate));
    PutDecimal(kFieldRate, rate);
    if (code) PutCode(kFieldDeductionCode, code);
  }
  return deductions;
}

// The rows of the slips of owner (a person slot) whose country is block
// index; own tells whether owner is the current person.  Returns the treaty
// amounts of the rows.
int64_t ListSlips(int32_t owner, bool own, int32_t index, CountryGroup& group) {
  int64_t deductions = 0;
  for (int32_t mode = kSectionFirst; GetSection(owner, kIncomeSlipSection, mode); mode = kSectionNext) {
    if (!Find(owner, kSlipForeignInc) && !Find(owner, kSlipForeignTax) && !Find(owner, kSlipForTreaty)) continue;
    const int32_t country = Find(owner, kSlipCountry) ? CurrentField.integer : 1;
    if (BlockOfCountry(country) != index) continue;
    const int32_t slipKind = Find(owner, kSlipKindField) ? CurrentField.integer : 0;

    // The current person's share of the slip: its own, or the rest of the
    // other person's slip that the current person holds.
    const bool shareGiven = Find(owner, kSlipOwnShare) && !std::isnan(CurrentField.number);
    const double ownShare = CurrentField.number;
    double share = 1.0;
    if (own) {
      if (shareGiven) share = ownShare;
    } else {
      if (!shareGiven || !Find(owner, kSlipSpouseShare) || CurrentField.integer != kSpouseHoldsRest) continue;
      share = 1.0 - ownShare;
    }
    if (!(share >= kLeastShare)) continue;
    if (share > 1.0) share = 1.0;

    double rate = 1.0;
    if (Find(owner, kSlipExchange) && UsableRate(CurrentField.number)) {
      rate = CurrentField.number;
    } else {
      for (int32_t k : kUsDollarSlipKinds)
        if (k == slipKind) rate = Country1Rate(CurrentSlot());
    }
    const double factor = share * rate;

    int64_t tax[kLastSlipIncomeKind + 1] = {};
    int64_t income[kLastSlipIncomeKind + 1] = {};
    int64_t treaty[kLastSlipIncomeKind + 1] = {};
    const auto add = [&](uint16_t code, int64_t* sums) {
      ForEach(owner, code, [&](const FieldValue& f) {
        if (f.companionChoice >= 1 && f.companionChoice <= kLastSlipIncomeKind)
          sums[f.companionChoice] += ApplyRate(f.amount, factor);
      });
    };
    add(kSlipForeignTax, tax);
    add(kSlipForeignInc, income);
    add(kSlipForTreaty, treaty);

    const char* name = Find(owner, kSlipName) && CurrentField.value ? CurrentField.value : "";
    bool first = true;
    for (int32_t k = 1; k <= kLastSlipIncomeKind; ++k) {
      if (tax[k] == 0 && income[k] == 0 && treaty[k] == 0) continue;
      group.Row();
      if (first) {
        PutCodedValue(kFieldDescription, kSlipKindList, static_cast<uint16_t>(slipKind));
        if (*name) PutText(kFieldDescription, name);
        first = false;
      }
      PutCodedValue(kFieldKind, kIncomeKindList, static_cast<uint16_t>(k));
      PutAmountAlways(kFieldIncome, income[k]);
      PutAmountAlways(kFieldTax, tax[k]);
      PutDecimal(kFieldRate, rate);
      if (treaty[k] != 0) PutCode(kFieldDeductionCode, "DA");
      deductions += treaty[k];
    }
  }
  return deductions;
}

}  // namespace

bool BuildForeignBusCarryTable(int32_t block, ForeignBusCarryTable* table) {
  if (!table) return false;
  *table = ForeignBusCarryTable{};
  const int32_t slot = CurrentSlot();
  const ForeignCountryBlock* b = ForeignBlockOf(slot, block);
  if (!b) return false;

  // Earlier years: the section-134 amounts of the country by age; a later
  // entry of an age replaces an earlier one, ages outside 1 to 7 are no
  // longer carried.
  {
    SectionCtxGuard keep;
    const int32_t year = TaxYearNow();
    for (int32_t mode = kSectionFirst; GetSection(slot, kBusCarrySection, mode); mode = kSectionNext) {
      const int32_t country = Find(slot, kBusCreditCountry) ? CurrentField.integer : 1;
      if (BlockOfCountry(country) != block) continue;
      const auto take = [&](uint16_t code, int64_t* available) {
        ForEach(slot, code, [&](const FieldValue& f) {
          const int64_t age = static_cast<int64_t>(year) - f.companionInteger;
          if (age >= 1 && age <= kOldestCarriedAge) available[age] = f.amount;
        });
      };
      take(kBusCreditFed, table->availableFed);
      take(kBusCreditQue, table->availableQue);
    }
  }

  // This year: the business tax of the year, used or not.
  table->availableFed[0] = FloorAtZero(b->BusCreditFed + b->BusUnusedFed - b->BusCarryForwardFed);
  table->availableQue[0] = FloorAtZero(b->BusCreditQue + b->BusUnusedQue - b->BusCarryForwardQue);

  // What is unused this year is taken to be the newest tax; the credits
  // used the oldest first.
  const auto remain = [](const int64_t* available, int64_t* remaining, int64_t unused) {
    for (int32_t a = 0; a < kCarryAges; ++a) remaining[a] = available[a];
    int64_t left = FloorAtZero(unused);
    for (int32_t a = 0; a < kCarryAges; ++a) CapAmountsByTotal(&left, {&remaining[a]});
    // Tax seven years old is carried no further.
    remaining[kOldestCarriedAge] = 0;
  };
  remain(table->availableFed, table->remainingFed, b->BusUnusedFed);
  remain(table->availableQue, table->remainingQue, b->BusUnusedQue);
  return true;
}

void CarryForeignBusCredit(int32_t block, int32_t column, int32_t print, int32_t history) {
  // A country without a block has nothing to carry: its table, which only
  // would be cleared, is not made.
  const int32_t slot = CurrentSlot();
  if (!ForeignBlockOf(slot, block)) return;
  ForeignBusCarryTable t;
  if (!BuildForeignBusCarryTable(block, &t)) return;
  const ForeignCountryBlock& b = *ForeignBlockOf(slot, block);

  if (history) {
    // The years still carried, oldest first, one section-134 instance.
    bool opened = false;
    for (int32_t a = kOldestCarriedAge - 1; a >= 0; --a) {
      if (t.remainingFed[a] == 0 && t.remainingQue[a] == 0) continue;
      if (!opened) {
        AddHistGroup(slot, kBusCarrySection);
        char number[12];
        std::snprintf(number, sizeof number, "%d", static_cast<int>(block + 1));
        // The country number is written even without a label, so that the
        // amounts come back to the same country next year.
        if (b.Label && *b.Label)
          AddHistTextPair(slot, kBusCreditCountry, number, b.Label);
        else
          AddHistRecord(slot, kBusCreditCountry, number);
        opened = true;
      }
      AddHistAmountInt(slot, kBusCreditFed, t.remainingFed[a], 0, 0, YearOfAge(a));
      AddHistAmountInt(slot, kBusCreditQue, t.remainingQue[a], 0, 0, YearOfAge(a));
    }
    if (opened) AddHistGroup(slot, -1);
  }

  const bool quebec = column == 1;
  const int64_t unused = quebec ? b.BusUnusedQue : b.BusUnusedFed;
  const int64_t carried = quebec ? b.BusCarryForwardQue : b.BusCarryForwardFed;
  if (print && (unused != 0 || carried != 0)) {
    const int64_t* available = quebec ? t.availableQue : t.availableFed;
    const int64_t* remaining = quebec ? t.remainingQue : t.remainingFed;
    BeginGroup(kGroupCarryForward);
    if (b.Label && *b.Label) PutText(kFieldCarryLabel, b.Label);
    int64_t totalAvailable = 0, totalUsed = 0, totalRemaining = 0;
    for (int32_t a = kOldestCarriedAge; a >= 0; --a) {
      const int64_t used = available[a] - remaining[a];
      const uint16_t age = static_cast<uint16_t>(a);
      PutAmount(kFieldAvailable + age, available[a]);
      PutAmount(kFieldUsed + age, used);
      PutAmount(kFieldRemaining + age, remaining[a]);
      totalAvailable += available[a];
      totalUsed += used;
      totalRemaining += remaining[a];
    }
    PutAmountAlways(kFieldAvailable + kTotalsAge, totalAvailable);
    PutAmountAlways(kFieldUsed + kTotalsAge, totalUsed);
    PutAmountAlways(kFieldRemaining + kTotalsAge, totalRemaining);
    EndGroup(kGroupCarryForward);
  }
}

void WriteForeignIncomeByCountry(int32_t jurisdiction) {
  const int32_t j = jurisdiction == 1 ? 1 : 0;
  ReturnJurisdiction = j;
  const int32_t slot = CurrentSlot();
  PersonRecord& p = PersonSlots[slot];
  const int64_t* r = CurResults;

  BeginFedOrQuePage(j, kFieldReturnCode, 0, kFederalPage, kQuebecPage, 0);
  if (j == 0) ++p.ForeignListingPageCount;

  {
    SectionCtxGuard keep;
    const int32_t other = 1 - slot;
    for (int32_t index = 0; index < kForeignCountryBlocks; ++index) {
      const ForeignCountryBlock* b = ForeignBlockOf(slot, index);
      if (!b) continue;
      CountryGroup group(*b);
      int64_t deductions = ListForeignIncomeEntries(slot, index, j, group);
      deductions += ListSlips(slot, true, index, group);
      if (CoupleFlag == 1) deductions += ListSlips(other, false, index, group);
      if (group.open()) PutAmount(kFieldDeductions, deductions);
      // The business tax brought from earlier years.
      const int64_t carried = j == 1 ? b->BusCarryForwardQue : b->BusCarryForwardFed;
      if (carried != 0) {
        group.Row();
        PutCode(kFieldKind, "P3");
        PutAmount(kFieldTax, carried);
      }
      if (group.open()) EndGroup(kGroupCountry);
    }
  }

  // The credit totals: the foreign tax credit (line 405) always, the others
  // when there is one.
  BeginGroup(kGroupTotals);
  PutCode(kFieldTotalCode, "F2");
  PutAmountAlways(kFieldTotalAmount, r[kResForeignCreditLine405]);
  PutTextAndAmount(kFieldTotalCode, kFieldTotalAmount, "F5", r[kResForeignExcessTaxTotal]);
  PutTextAndAmount(kFieldTotalCode, kFieldTotalAmount, "F6", r[kResForeignNonBusDeductionTotal]);
  PutTextAndAmount(kFieldTotalCode, kFieldTotalAmount, "F7", r[kResOverseasCreditLine426]);
  PutTextAndAmount(kFieldTotalCode, kFieldTotalAmount, "F4", r[kResProvForeignCredit]);
  EndGroup(kGroupTotals);

  for (int32_t index = 0; index < kForeignCountryBlocks; ++index) CarryForeignBusCredit(index, j, 1, 0);
}
