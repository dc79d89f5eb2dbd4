/*
 * Prints the working page behind the federal credit of one country block. For each group of income
 * kinds it reads the person's foreign income entries again, then the slips of both spouses, and
 * turns each match into a row of income, tax, limit and credit. One RowWriter per group prints the
 * rows and adds them to totals the caller owns. The closing groups show how the income and tax
 * bases were built, from results that must already be computed. Block and results are only read
 * here; the field reader's CurrentField is shared, so a value has to be used before the next
 * lookup.
 */
#include "specialforms/foreigntaxcredit_t2209rows.h"

#include <cmath>
#include <cstdio>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreigntaxcredit.h"
#include "specialforms/foreigntaxcredit_shared.h"

using namespace foreigncredit;

namespace {

// Section-26 fields of a row.
constexpr uint16_t kDescription = 11027;     // Descript.fi
constexpr uint16_t kPensionType = 12009;     // Pension-Type
constexpr uint16_t kIncome = 12010;          // Income.fi
constexpr uint16_t kGrossIncome = 12160;     // Gross-Inc.fi
constexpr uint16_t kTaxableCapGain = 12182;  // Tax-Cap-Gain.fi
constexpr uint16_t kT4Income = 13794;        // T4-Income.fi
constexpr uint16_t kNetIncome = 13842;       // Net-Income.f
constexpr uint16_t kCarryCharges = 13844;    // Carry-Ch.f
constexpr uint16_t kTaxTreaty = 13848;       // Tax-Treaty
constexpr uint16_t kNetIncInfo = 14132;      // Net-Inc-Info
// Slip (section 92) fields.
constexpr int32_t kSlipSection = 92;
constexpr uint16_t kSlipCountry = 12457;     // Country.t
constexpr uint16_t kSlipName = 12458;        // Name.t
constexpr uint16_t kSlipKind = 12461;        // T-Slip
constexpr uint16_t kSlipShare = 12462;       // Own-%Share
constexpr uint16_t kSlipSpouseShare = 14583; // Spouse-Share
constexpr uint16_t kSlipForeignInc = 13905;  // Foreign-Inc.
constexpr uint16_t kSlipForeignTax = 13907;  // Foreign-Tax.
constexpr uint16_t kSlipForTreaty = 13920;   // For-Treaty.
// Slip kinds whose amounts are in US dollars.
constexpr int32_t kUsDollarSlips[] = {6, 12, 13};
// Shares up to this are no share.
constexpr double kShareFloor = 1e-10;
constexpr int32_t kPensionTypeExcluded = 1;

// Blocks whose investment tax above the treaty rate is an excess.
constexpr int32_t kExcessBlockFirst = 7;

// The field a group's row description goes in.
constexpr uint16_t kDescriptionOffset = 8100;

// Searches from the start of the current section and leaves the hit in CurrentField, which is why
// callers read CurrentField straight after a true result.
bool FieldHere(int32_t slot, uint16_t code) { return GetField(slot, code, kFieldRestart | kFieldInSection) != 0; }

// The converted sum of an entry's first values of code; *given tells whether
// there was one.
int64_t EntryAmount(int32_t slot, uint16_t code, double rate, bool* given = nullptr) {
  int64_t sum = 0;
  bool any = false;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, code, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    // Each value is converted before it is added, so fractions of a cent are settled value by
    // value and not on the total.
    sum += ApplyRate(CurrentField.amount, rate);
    any = true;
  }
  // A field entered as 0 still counts as given; EntryRows relies on this to tell a zero from a
  // missing field.
  if (given) *given = any;
  return sum;
}

// The entry's own exchange rate comes first. Without a usable one, only the first block falls back
// on the person's US factor, and that includes entries with no country, since they land in block
// 0. Everything else counts at 1.0.
double EntryRate(int32_t slot, int32_t index) {
  if (FieldHere(slot, kFieldExchange) && UsableRate(CurrentField.number)) return CurrentField.number;
  if (index != 0) return 1.0;
  const double us = PersonSlots[slot].UsConversionFactor;
  return UsableRate(us) ? us : 1.0;
}

// Code 1 gives block 0 and code 13 gives block 12; 0 or 14 gives block 0. This has to agree with
// how the blocks were filled, or rows would print under another country than their amounts.
int32_t BlockOfCountry(int32_t country) {
  return country >= 1 && country <= kForeignCountryBlocks ? country - 1 : 0;
}

// The treaty rate of a row of mask in block index.
double RowRate(uint32_t mask, int32_t index) {
  // These rates repeat the first limits of kKindGroups, which GetForeignIncomeByKind applies for
  // kWhatLimit. A change to one table needs the same change in the other, or the rows stop
  // matching the computed credit.
  const YearParameters& y = YearParams;
  if (mask == kMaskPension && index == 0) return y.ForeignTreatyRate;
  if (mask == kMaskKind12) return index == 0 ? y.ForeignTreatyRateCountry1Kind12 : y.ForeignTreatyRate;
  if (mask == kMaskKind2) return y.ForeignTreatyRate;
  return 1.0;
}

struct Row {
  const char* description;
  int64_t income, tax, limit;
};

struct RowWriter {
  int32_t index;
  uint32_t mask;
  uint16_t group, incomeField, taxField, limitField, excessField, creditField;
  // The caller's array, added to and never cleared here: income, tax, limit, excess and credit, in
  // that order. credits, by contrast, starts at 0 with each writer and so covers one kind group.
  int64_t* totals;
  int64_t credits = 0;

  void Write(const Row& row) {
    BeginGroup(group);
    // The description field follows from the group number: group 9010 puts it in field 910. A new
    // group number therefore also claims the field 8100 below it.
    PutText(static_cast<uint16_t>(group - kDescriptionOffset), row.description ? row.description : "");
    // In block 7, a kind 2 row with tax 200 and limit 150 gives an excess of 50 and a credit of
    // 150. In block 0 the credit is the same and the excess is 0.
    const int64_t excess = excessField != 0 && index >= kExcessBlockFirst ? PositiveDiff(row.tax, row.limit) : 0;
    const int64_t credit = row.tax < row.limit ? row.tax : row.limit;
    PutAmount(incomeField, row.income);
    PutAmount(taxField, row.tax);
    PutAmount(limitField, row.limit);
    if (excessField != 0) PutAmount(excessField, excess);
    PutAmount(creditField, credit);
    totals[0] += row.income;
    totals[1] += row.tax;
    totals[2] += row.limit;
    totals[3] += excess;
    totals[4] += credit;
    credits += credit;
    EndGroup(group);
  }
};

void EntryRows(RowWriter& w, const ForeignCountryBlock& b) {
  const int32_t slot = Slot();
  const double q = RowRate(w.mask, w.index);
  const bool quebec = ProvinceOfResidence() == kProvinceQuebec;
  SectionCtxGuard keep;
  for (int32_t mode = kSectionFirst; GetSection(slot, kForeignIncomeSection, mode); mode = kSectionNext) {
    const int32_t index = FieldHere(slot, kFieldCountry) ? BlockOfCountry(CurrentField.integer) : 0;
    if (index != w.index) continue;
    // A missing kind becomes 0, which KindMatchesMask rejects for every mask, so such an entry
    // gets no row.
    const int32_t kind = FieldHere(slot, kFieldIncomeKind) ? CurrentField.integer : 0;
    if (!KindMatchesMask(kind, w.mask)) continue;
    if (w.mask == kMaskPension && FieldHere(slot, kPensionType) && CurrentField.integer == kPensionTypeExcluded)
      continue;
    const double rate = EntryRate(slot, index);
    bool given = false;
    // The income comes from the first source that is present, even when it holds 0: Net-Inc-Info,
    // then Net-Income, then gross income plus taxable gain, then Income. With Net-Inc-Info at 0
    // and Net-Income at 500, the row starts from 0.
    int64_t base = EntryAmount(slot, kNetIncInfo, rate, &given);
    if (!given) base = EntryAmount(slot, kNetIncome, rate, &given);
    if (!given) {
      bool gross = false, capGain = false;
      base = EntryAmount(slot, kGrossIncome, rate, &gross) + EntryAmount(slot, kTaxableCapGain, rate, &capGain);
      given = gross || capGain;
    }
    if (!given) base = EntryAmount(slot, kIncome, rate);
    bool treatyGiven = false;
    const int64_t treaty = EntryAmount(slot, kTaxTreaty, rate, &treatyGiven);
    // PositiveDiff stops at 0, so it runs only when a treaty amount was entered; otherwise a loss
    // would be wiped out. Carrying charges come off afterwards without a floor: income 100, treaty
    // 120 and charges 30 give 0, then -30.
    if (treatyGiven) base = PositiveDiff(base, treaty);
    if (w.mask == kMaskKind12 || w.mask == kMaskKind2 || w.mask == kMaskCapGain)
      base -= EntryAmount(slot, kCarryCharges, rate);
    // Added after the treaty amount is taken off, so the exemption does not reduce the T4 income.
    if (w.mask == kMaskEmployment) base += EntryAmount(slot, kT4Income, rate);
    Row row{};
    row.income = base;
    row.tax = EntryAmount(slot, kFieldTaxPaid, rate);
    // The same reduction CalcT2209 makes to the block's business tax, here entry by entry.
    if (w.mask == kMaskBusiness && quebec) row.tax = ApplyRate(row.tax, 1.0 - YearParams.QuebecBusinessShare);
    row.limit = w.mask == kMaskEmployment ? row.tax - b.T626TaxShare : ApplyRate(FloorAtZero(row.income), q);
    // Looked up last because the row keeps only a pointer to the reader's text; no other lookup
    // may come between this and Write.
    row.description = FieldHere(slot, kDescription) && CurrentField.value ? CurrentField.value : "";
    w.Write(row);
  }
}

// The first entry of a slip field whose kind is in mask, times share.
int64_t FirstSlipAmount(int32_t person, uint16_t code, uint32_t mask, double share) {
  // Stops at the first value whose own kind is in mask; further matching values of the same slip
  // are not added.
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, code, mode) != 0;
       mode = kFieldNext | kFieldInSection)
    if (KindMatchesMask(CurrentField.companionChoice, mask)) return ApplyRate(CurrentField.amount, share);
  return 0;
}

// A couple's slips are read from both persons. The slip's holder takes the stated share and the
// spouse the remainder, if the slip is marked as shared: at 0.6 the holder's rows use 0.6 and the
// spouse's 0.4. With no share entered the holder has all of it.
void SlipRows(RowWriter& w) {
  const int32_t current = Slot();
  const double q = RowRate(w.mask, w.index);
  const int32_t persons = CoupleFlag != 0 ? 2 : 1;
  for (int32_t person = 0; person < persons; ++person) {
    for (int32_t mode = kSectionFirst; GetSection(person, kSlipSection, mode); mode = kSectionNext) {
      const int32_t index =
          GetField(person, kSlipCountry, kFieldRestart | kFieldInSection) != 0 ? BlockOfCountry(CurrentField.integer) : 0;
      if (index != w.index) continue;
      double share = GetField(person, kSlipShare, kFieldRestart | kFieldInSection) != 0 ? CurrentField.number : 1.0;
      // A NaN share would pass both comparisons below, as each is false for NaN, and spoil the
      // amounts.
      if (!std::isfinite(share)) continue;
      if (share > 1.0) share = 1.0;
      if (person != current) {
        const bool joint = GetField(person, kSlipSpouseShare, kFieldRestart | kFieldInSection) != 0 &&
                           CurrentField.integer == 1;
        if (!joint) continue;
        share = 1.0 - share;
      }
      // Tested after the switch to the spouse's remainder, which may be a tiny rounding residue,
      // and before the US rate, which would change the scale of the share.
      if (share <= kShareFloor) continue;
      const int32_t kind = GetField(person, kSlipKind, kFieldRestart | kFieldInSection) != 0 ? CurrentField.integer : 0;
      for (int32_t us : kUsDollarSlips)
        if (kind == us) {
          // The rate is folded into share so that income, tax and treaty amount are all converted
          // by it. It is the current person's rate even on the spouse's slip.
          const double rate = PersonSlots[current].UsConversionFactor;
          if (UsableRate(rate)) share *= rate;
        }
      Row row{};
      row.income = FirstSlipAmount(person, kSlipForeignInc, w.mask, share);
      row.tax = FirstSlipAmount(person, kSlipForeignTax, w.mask, share);
      const int64_t treaty = FirstSlipAmount(person, kSlipForTreaty, w.mask, share);
      // Tested before the treaty amount comes off, so a fully exempt slip still shows a row with
      // income 0. A slip without amounts of this group is passed over.
      if (row.income == 0 && row.tax == 0) continue;
      row.income = PositiveDiff(row.income, treaty);
      row.limit = ApplyRate(row.income, q);
      row.description = GetField(person, kSlipName, kFieldRestart | kFieldInSection) != 0 && CurrentField.value
                            ? CurrentField.value
                            : "";
      w.Write(row);
    }
  }
}

}  // namespace

// Returns the credits of this group's rows alone, while totals gathers across calls and must be
// zeroed by the caller first. mask has to be a single kind group, as GroupOf looks for an exact
// match.
int64_t WriteT2209KindRows(int32_t index, uint32_t mask, uint16_t group, uint16_t incomeField, uint16_t taxField,
                           uint16_t limitField, uint16_t excessField, uint16_t creditField,
                           int64_t totals[kT2209RowTotals]) {
  const ForeignCountryBlock* b = ForeignBlockOf(Slot(), index);
  if (!b) return 0;
  // Both are tested because tax can remain where the treaty exempts the whole income. For the
  // business group, the tax includes the carry-forwards.
  if (GetForeignIncomeByKind(index, mask, kWhatNet) == 0 && SumForeignTaxByKind(index, mask, kWhatPaid) == 0) return 0;
  RowWriter w{index, mask, group, incomeField, taxField, limitField, excessField, creditField, totals};
  EntryRows(w, *b);
  {
    SectionCtxGuard keep;
    SlipRows(w);
  }
  return w.credits;
}

// CalcT2209 calls this on the last pass, once the block's credits are set. The tax bases come in
// through f because they are worked out there and not kept in the block.
void WriteT2209Diagnostics(int32_t index, const ForeignCountryBlock& b, const T2209DiagFigures& f) {
  const int64_t* r = CurResults;
  const bool quebec = ProvinceOfResidence() == kProvinceQuebec;
  BeginPage("N29", static_cast<uint8_t>(index), 0);
  PutCaption("T2209 Diag. - %s", b.Label);
  PutText(9991, b.Label ? b.Label : "");
  PutText(9992, b.Label ? b.Label : "");

  struct KindRows {
    uint32_t mask;
    uint16_t group, income, tax, limit, excess, credit;
  };
  // Rows print in this order, and an excess field of 0 means the kind has no such column. Business
  // is left out so that its amounts stay out of the non-business totals.
  constexpr KindRows kRows[] = {
      {kMaskKind2, 9010, 210, 220, 230, 250, 240},    {kMaskKind12, 9011, 211, 221, 231, 251, 241},
      {kMaskEmployment, 9012, 212, 222, 232, 0, 242}, {kMaskRental, 9013, 213, 223, 233, 0, 243},
      {kMaskPension, 9015, 215, 225, 235, 0, 245},    {kMaskCapGain, 9016, 216, 226, 236, 0, 246},
      {kMaskOther, 9017, 217, 227, 237, 0, 247},
  };
  int64_t totals[kT2209RowTotals] = {};
  BeginGroup(1005);
  for (const KindRows& k : kRows)
    WriteT2209KindRows(index, k.mask, k.group, k.income, k.tax, k.limit, k.excess, k.credit, totals);
  BeginGroup(1004);
  PutAmount(218, totals[0]);
  PutAmount(228, totals[1]);
  PutAmount(238, totals[2]);
  PutAmount(258, totals[3]);
  PutAmount(248, totals[4]);
  // This is the block's own deduction, whereas field 258 above is the excess added up from the
  // printed rows.
  PutAmount(259, b.ExcessTaxDeduction);
  PutAmount(260, f.NBTaxPaid);
  EndGroup(1004);
  int64_t businessTotals[kT2209RowTotals] = {};
  const int64_t businessCredits =
      WriteT2209KindRows(index, kMaskBusiness, 9014, 214, 224, 234, 0, 244, businessTotals);
  PutAmountAlways(269, b.BusCarryForwardFed);
  // The rows hold only tax from entries and slips, so the federal carry-forward is added to their
  // credits here.
  PutAmountAlways(270, b.BusCarryForwardFed + businessCredits);
  EndGroup(1005);
  if (index == 0) PutEmptyGroup(1006);

  if (f.NBIncome != 0) {
    BeginGroup(1010);
    PutAmount(100, b.CapGainIncome + b.Kind2Income + b.EmploymentIncome + b.Kind12Income + b.OtherIncome +
                       b.PensionIncome + b.RentalIncome);
    // When the overseas employment credit is claimed, the employment income it used up counts as a
    // deduction: income 1,000 with 400 remaining adds 600.
    PutAmount(101, b.NonBusDeduction + b.ExcessTaxDeduction +
                       (b.ClaimT626 != 0 ? PositiveDiff(b.EmploymentIncome, b.T626RemainingIncome) : 0));
    PutAmount(103, b.PensionExcluded + b.TreatyExemptTotal);
    PutAmount(104, b.OtherCarryingCharges);
    PutAmount(105, f.NBIncome);
    EndGroup(1010);
  }
  // These fields reconcile: 110 plus 119, less 109 and 111 to 117, gives the income base in 118.
  // Field 117 joins two amounts that CalcFedForeignTaxCredit subtracts separately, so a new
  // deduction there needs a place here too.
  BeginGroup(1011);
  PutAmount(109, r[kLine244]);
  PutAmount(110, r[kResFtcNetIncome]);
  PutAmount(119, r[kResFtcBaseAddBack]);
  PutAmount(111, r[kLine248Deduction]);
  PutAmount(112, r[kLine249SecurityOptionsDeductions]);
  PutAmount(113, r[kLine250OtherPaymentsDeduction]);
  PutAmount(114, r[kLine253NetCapitalLosses]);
  PutAmount(115, r[kLine254CapitalGainsDeduction]);
  PutAmount(116, r[kResFtcBaseOtherDeduction]);
  PutAmount(117, r[kResFtcBaseDeductionA] + r[kResForeignAdjustment1]);
  PutAmount(118, r[kResFtcIncomeBase]);
  EndGroup(1011);
  BeginGroup(1012);
  PutAmount(120, r[kLine429BasicFederalTax]);
  PutAmount(121, r[kLine426OverseasEmploymentTax]);
  PutAmount(122, r[kLine425DividendTaxCredit]);
  // Surtax and tax adjustment are shown only outside Quebec, as CalcT2209 uses neither in a Quebec
  // resident's base.
  if (!quebec) PutAmount(123, r[kLine430SurtaxIncomeEarned]);
  PutAmount(124, r[kLine440RefundableAbatement]);
  PutAmount(125, r[kLine441YukonFirstNations]);
  if (!quebec) PutAmount(126, r[kExtTaxAdjOVF]);
  PutAmount(127, f.TaxBase);
  EndGroup(1012);
  // Gross income is tested as well, so a business whose net comes to 0 still gets its group.
  if (b.BusNetIncome != 0 || b.BusGrossIncome != 0) {
    BeginGroup(1013);
    PutAmount(130, b.BusTreatyExempt + b.BusNetIncome);
    PutAmount(132, b.BusTreatyExempt);
    PutAmount(133, b.BusNetIncome);
    EndGroup(1013);
  }
  // The base of the business limit. It has no surtax line because CalcT2209 adds the surtax to
  // that limit as a separate share.
  BeginGroup(1014);
  PutAmount(140, r[kLine429BasicFederalTax]);
  PutAmount(141, r[kLine426OverseasEmploymentTax]);
  PutAmount(142, r[kLine425DividendTaxCredit]);
  PutAmount(143, r[kLine440RefundableAbatement]);
  if (!quebec) PutAmount(145, r[kExtTaxAdjOVF]);
  PutAmount(146, f.TaxBase2);
  EndGroup(1014);
}
