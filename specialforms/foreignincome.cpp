#include "specialforms/foreignincome.h"

#include <cmath>

#include "calc/codelists.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/linesources.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreignblocks.h"

namespace {

// Fields of a foreign income entry (section 26).
constexpr uint16_t kDescription = 11027;      // Descript.fi
constexpr uint16_t kPensionType = 12009;      // Pension-Type
constexpr uint16_t kIncome = 12010;           // Income.fi: federal and Quebec values
constexpr uint16_t kGrossIncome = 12160;      // Gross-Inc.fi
constexpr uint16_t kTaxableCapGain = 12182;   // Tax-Cap-Gain.fi
constexpr uint16_t kQualDate1 = 12211;        // Qual-Date-1
constexpr uint16_t kQualDate2 = 12216;        // Qual-Date-2
constexpr uint16_t kEmployExp = 12218;        // Employ-Exp.f, by code
constexpr uint16_t kCountry = 12459;          // Country.fi
constexpr uint16_t kOverseasDedQ = 12816;     // OverseasDedQ
constexpr uint16_t kCapGainDed = 12919;       // Cap-Gain-Ded
constexpr uint16_t kT4Income = 13794;         // T4-Income.fi: two values
constexpr uint16_t kNetIncome = 13842;        // Net-Income.f
constexpr uint16_t kTaxPaid = 13843;          // Tax-Paid
constexpr uint16_t kCarryCharges = 13844;     // Carry-Ch.f
constexpr uint16_t kExchange = 13845;         // Exchange.fi
constexpr uint16_t kTaxTreaty = 13848;        // Tax-Treaty
constexpr uint16_t kTransfer = 14028;         // Transfer.fi, by code
constexpr uint16_t kNetIncInfo = 14132;       // Net-Inc-Info
constexpr uint16_t kForeignOV = 14137;        // Foreign-OV, by code
constexpr uint16_t kClaimT626 = 14244;        // Claim-T626
constexpr uint16_t kAddDeduct = 14308;        // Add-Deduct.f, by code
constexpr uint16_t kDaysOverseas = 14343;     // Days-OV.f
constexpr uint16_t kEmployeeInfo = 14647;     // EmployeeInfo.t6
constexpr uint16_t kActivities = 14648;       // Activities.t626
constexpr uint16_t kCountryPerformed = 14649; // CountryPerform.t
constexpr uint16_t kProjectDescription = 14650;  // ProjectDescipt.t
constexpr uint16_t kEmployerCategory = 14651; // EmployerCat.t626
constexpr uint16_t kEmployerName = 14652;     // EmployerName.t6
constexpr uint16_t kOfficerName = 14653;      // OfficerName.t626
constexpr uint16_t kEmployerAccount = 14654;  // EmployerAcc.t626
constexpr uint16_t kTaxServices = 14655;      // TaxServices.t626
constexpr uint16_t kOfficerDate = 14656;      // OfficerDate.t626
constexpr uint16_t kOfficerPhone = 14657;     // OfficerPhone.t6
constexpr uint16_t kFica = 14831;             // FICA-Contrib
constexpr uint16_t kIncomeKind = 17010;       // Foreign-Inc
// Section 134.
constexpr uint16_t kBusCreditCountry = 14146;  // For-Bus-CF
constexpr uint16_t kBusCreditFed = 14147;      // Amount.fb
constexpr uint16_t kBusCreditQue = 14149;      // AmountQ.fb

// Code lists the entries add codes to.
constexpr int32_t kEmploymentCodeList = 0;
constexpr int32_t kEmploymentExpenseCode = 13;
constexpr int32_t kAdjustmentCodeList = 6;
// The code-list code of a non-zero Quebec adjustment, by Add-Deduct.f code
// 1 to 7.
constexpr int32_t kAdjustmentListCodes[8] = {0, 14, 16, 17, 9, 11, 10, 18};
constexpr int kAdjustmentEntries[8] = {0,
                                       kResForeignAdjustment1,
                                       kResForeignAdjustment2,
                                       kResForeignAdjustment3,
                                       kResForeignAdjustment4,
                                       kResForeignAdjustment5,
                                       kResForeignAdjustment6,
                                       kResForeignAdjustment7};
constexpr int32_t kAdjustmentAdditionalDeduction = 8;

// The Quebec lines of the business kinds (TP-1 line 164 by sub-number).
constexpr int32_t kQueLineBusiness = 1641;
constexpr int32_t kQueLineProfessional = 1643;
constexpr int32_t kQueLineCommission = 1644;
constexpr int32_t kQueLineFarmingFishing = 1642;
// The Quebec line of foreign rental income (TP-1 line 136).
constexpr int32_t kQueLineRental = 136;

struct BusinessLines {
  int32_t kind;
  int netFed;
  int netQue;
  int foreignNet;
  int fedEntry;  // the T1 line the income lands on
  int32_t queLine;
};
constexpr BusinessLines kBusinessLines[] = {
    {kForeignKindBusiness, kResBusNetFed1, kResBusNetQue1, kResBusForeignNet1, kLine135NetBusinessIncome,
     kQueLineBusiness},
    {kForeignKindProfessional, kResBusNetFed8, kResBusNetQue8, kResBusForeignNet8, kLine137NetProfessionalIncome,
     kQueLineProfessional},
    {kForeignKindCommission, kResBusNetFed9, kResBusNetQue9, kResBusForeignNet9, kLine139NetCommissionIncome,
     kQueLineCommission},
    {kForeignKindFarming, kResBusNetFed10, kResBusNetQue10, kResBusForeignNet10, kLine141NetFarmingIncome,
     kQueLineFarmingFishing},
    {kForeignKindFishing, kResBusNetFed11, kResBusNetQue11, kResBusForeignNet11, kLine143NetFishingIncome,
     kQueLineBusiness},
};

// Foreign-OV codes and the block amount each fixes.
enum ForeignOverride : int32_t {
  kOvNonBusCreditFed = 1,
  kOvNonBusCreditProv = 3,
  kOvNonBusCreditQue = 4,
  kOvExcessTax = 5,
  kOvNonBusDeduction = 6,
  kOvBusCreditFed = 7,
  kOvBusCreditQue = 9,
  kOvT626Credit = 10,
  kOvSurtaxShare = 11,
};

int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

// The reader of one section-26 entry of a slot.
struct EntryReader {
  int32_t slot;
  double rate;

  bool Find(uint16_t code) const { return GetField(slot, code, kFieldRestart | kFieldInSection) != 0; }
  // Calls each(field) for every item of code in the entry.
  template <typename Each>
  void ForEach(uint16_t code, Each each) const {
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, code, mode) != 0;
         mode = kFieldNext | kFieldInSection)
      each(CurrentField);
  }
  int64_t Conv(int64_t amount) const { return ApplyRate(amount, rate); }
  // The converted sum of the first values of code; *given tells whether any.
  int64_t Amount(uint16_t code, bool* given = nullptr) const {
    int64_t sum = 0;
    bool any = false;
    ForEach(code, [&](const FieldValue& f) {
      sum += Conv(f.amount);
      any = true;
    });
    if (given) *given = any;
    return sum;
  }
  int32_t Integer(uint16_t code, int32_t absent) const { return Find(code) ? CurrentField.integer : absent; }
  const char* Text(uint16_t code) const {
    return Find(code) && CurrentField.value ? CurrentField.value : "";
  }
};

// The rate of the entry: Exchange.fi when it is a positive finite number;
// else the person's US dollar rate for the first country and 1.0 for the
// others.
double EntryRate(const EntryReader& in, int32_t index) {
  if (in.Find(kExchange) && UsableRate(CurrentField.number)) return CurrentField.number;
  if (index != 0) return 1.0;
  const double us = PersonSlots[in.slot].UsConversionFactor;
  return UsableRate(us) ? us : 1.0;
}

// The Add-Deduct.f adjustments of the entry.
void AddAdjustments(const EntryReader& in, PersonRecord& p) {
  int64_t* r = p.results;
  in.ForEach(kAddDeduct, [&](const FieldValue& f) {
    const int32_t code = f.companionChoice;
    const int64_t a1 = in.Conv(f.amount);
    const int64_t a2 = in.Conv(f.secondAmount);
    if (code >= 1 && code <= 7) {
      r[kAdjustmentEntries[code]] += a2;
      if (code == 1) r[kResForeignAdjustment1b] += a1;
      if (a2 != 0) AddCode(in.slot, kAdjustmentCodeList, kAdjustmentListCodes[code]);
    } else if (code == kAdjustmentAdditionalDeduction) {
      r[kResForeignAdjustment8] += a1;
      r[kResForeignAdjustment8Rated] =
          ApplyRate(YearParams.AddDeductionMaximum, p.ProrationFactor1 * p.ProrationFactor2);
      if (p.QuebecReturn != 0) {
        p.QueAddDeductionCode8Total += a2;
        r[kResForeignAdjustment8Que] = a2;
      }
    }
  });
}

// The T626 texts, dates and flags of an employment entry.
void ReadOverseasEmployment(const EntryReader& in, ForeignCountryBlock& b) {
  b.QualDate1 = in.Text(kQualDate1);
  b.QualDate2 = in.Text(kQualDate2);
  b.EmployerName = in.Text(kEmployerName);
  b.EmployerAccount = in.Text(kEmployerAccount);
  b.TaxServices = in.Text(kTaxServices);
  b.OfficerName = in.Text(kOfficerName);
  b.OfficerDate = in.Text(kOfficerDate);
  b.OfficerPhone = in.Text(kOfficerPhone);
  b.CountryPerformed = in.Text(kCountryPerformed);
  b.ProjectDescription = in.Text(kProjectDescription);
  if (in.Find(kDaysOverseas)) b.DaysOverseas = static_cast<uint32_t>(CurrentField.integer);
  // Bits 0, 1, 5: employee information 1, 2, 3; bits 2-4: the activity code
  // less 1; bits 6-7: the employer category less 1.
  b.T626Flags = static_cast<uint8_t>((b.T626Flags & ~0x0C) | 0x10 | 0xC0);
  in.ForEach(kEmployeeInfo, [&](const FieldValue& f) {
    if (f.integer == 1) b.T626Flags |= 0x01;
    if (f.integer == 2) b.T626Flags |= 0x02;
    if (f.integer == 3) b.T626Flags |= 0x20;
  });
  if (b.T626Flags & 0x02) {
    const int32_t activity = in.Integer(kActivities, 0);
    if (activity >= 1 && activity <= 8)
      b.T626Flags = static_cast<uint8_t>((b.T626Flags & ~0x1C) | ((activity - 1) << 2));
  }
  if (b.T626Flags & 0x20) {
    const int32_t category = in.Integer(kEmployerCategory, 0);
    if (category >= 1 && category <= 4)
      b.T626Flags = static_cast<uint8_t>((b.T626Flags & ~0xC0) | ((category - 1) << 6));
  }
  b.ClaimT626 = in.Find(kClaimT626) ? (CurrentField.integer == 1 ? 1 : 0) : 1;
}

// The user's fixed block amounts (taken as entered).
void ApplyBlockOverrides(const EntryReader& in, ForeignCountryBlock& b) {
  in.ForEach(kForeignOV, [&](const FieldValue& f) {
    const int64_t a = f.amount;
    switch (f.companionChoice) {
      case kOvNonBusCreditFed: b.NonBusCreditFed = a, b.FixedNonBusCreditFed = 1; break;
      case kOvNonBusCreditProv: b.NonBusCreditProv = a, b.FixedNonBusCreditProv = 1; break;
      case kOvNonBusCreditQue: b.NonBusCreditQue = a, b.FixedNonBusCreditQue = 1; break;
      case kOvExcessTax: b.ExcessTaxDeduction = a, b.FixedExcessTax = 1; break;
      case kOvNonBusDeduction: b.NonBusDeduction = a, b.FixedNonBusDeduction = 1; break;
      case kOvBusCreditFed: b.BusCreditFed = a, b.FixedBusCreditFed = 1; break;
      case kOvBusCreditQue: b.BusCreditQue = a, b.FixedBusCreditQue = 1; break;
      case kOvT626Credit: b.T626Credit = a, b.FixedT626Credit = 1; break;
      case kOvSurtaxShare: b.SurtaxShareOV = a, b.FixedSurtaxShare = 1; break;
      default: break;
    }
  });
}

}  // namespace

void CalcForeignIncome() {
  const int32_t slot = CurrentSlot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  EntryReader in{slot, 1.0};

  // The country's block; an entry whose block cannot be made is skipped.
  int32_t country = 0;
  const char* countryText = "";
  if (in.Find(kCountry)) {
    country = CurrentField.integer;
    countryText = CurrentField.value ? CurrentField.value : "";
  }
  int32_t index = 0;
  GetForeignCountryBlock(&index, country, countryText);
  ForeignCountryBlock* block = ForeignBlockOf(slot, index);
  if (!block) return;
  ForeignCountryBlock& b = *block;
  in.rate = EntryRate(in, index);

  // The entry's converted amounts.
  bool treatyGiven = false, carryGiven = false, netInfoGiven = false, netGiven = false;
  int64_t T = in.Amount(kTaxPaid);
  const int64_t TT = in.Amount(kTaxTreaty, &treatyGiven);
  int64_t INC = in.Amount(kNetIncInfo, &netInfoGiven);
  int64_t INC2 = INC;
  if (!netInfoGiven) {
    INC = INC2 = in.Amount(kNetIncome, &netGiven);
    if (!netGiven) {
      INC = INC2 = 0;
      in.ForEach(kIncome, [&](const FieldValue& f) {
        INC += in.Conv(f.amount);
        INC2 += in.Conv(f.secondAmount);
      });
    }
  }
  int64_t T4 = 0, T4b = 0;
  in.ForEach(kT4Income, [&](const FieldValue& f) {
    T4 += in.Conv(f.amount);
    T4b += in.Conv(f.secondAmount);
  });
  const int64_t G = in.Amount(kGrossIncome) + in.Amount(kTaxableCapGain);
  const int64_t C = in.Amount(kCarryCharges, &carryGiven);
  // Every entry of the country adds its social security contributions.
  b.FicaContributions += in.Amount(kFica);

  AddAdjustments(in, p);

  const int32_t kind = in.Integer(kIncomeKind, 0);
  const bool lines = !netInfoGiven;
  int64_t E = TT;  // the treaty-exempt part the creditable tax leaves out
  switch (kind) {
    case kForeignKindBusiness:
    case kForeignKindProfessional:
    case kForeignKindCommission:
    case kForeignKindFarming:
    case kForeignKindFishing: {
      b.BusNetIncome += FloorAtZero(INC - TT);
      b.BusTreatyExempt += TT;
      b.BusTaxPaid += T;
      if (lines) {
        const BusinessLines* bl = nullptr;
        for (const BusinessLines& row : kBusinessLines)
          if (row.kind == kind) bl = &row;
        // T1 lines 135 to 143 and TP-1 line 164: foreign business income
        r[bl->netFed] += INC;
        r[bl->netQue] += INC2;
        if (kind == kForeignKindBusiness) r[kResBusNetFed1b] += INC;
        r[bl->foreignNet] += FloorAtZero(INC);
        r[kind == kForeignKindFarming ? kResForeignFarmIncome : kResForeignBusIncome] += FloorAtZero(INC);
        r[kResForeignBusNetTotal] += INC;
        r[kResForeignBusNetTotal2] += INC;
        const char* description = in.Text(kDescription);
        AddLineSource(slot, 0, T1LineOf(bl->fedEntry), description, kLineSourceNoCodeList, 0, INC, INC, 1.0f);
        AddLineSource(slot, 1, bl->queLine, description, kLineSourceNoCodeList, 0, INC2, INC2, 1.0f);
      }
      r[kResForeignBusTaxTotal] += T;
      // T1 line 256: treaty-exempt foreign income
      r[kResForeignTreatyTotalFed] += TT;
      r[kResForeignTreatyTotalQue] += TT;
      b.TreatyExemptTotal += TT;
      break;
    }
    case kForeignKindRental:
      b.RentalIncome += INC;
      b.RentalTaxPaid += T;
      b.RentalTreatyExempt += TT;
      if (lines) {
        // T1 line 126: foreign rental income
        r[kResRentalNetFed] += INC;
        r[kResRentalNetQue] += INC2;
        const char* description = in.Text(kDescription);
        AddLineSource(slot, 0, T1LineOf(kLine126NetRentalIncome), description, kLineSourceNoCodeList, 0, INC, INC,
                      1.0f);
        AddLineSource(slot, 1, kQueLineRental, description, kLineSourceNoCodeList, 0, INC2, INC2, 1.0f);
        r[kResRentalCarryingCharges] += C;
        r[kResRentalIncomeWithCharges] += INC + C;
      }
      break;
    case kForeignKindInvestment:
    case kForeignKindInvestment12: {
      const bool two = kind == kForeignKindInvestment;
      (two ? b.Kind2Income : b.Kind12Income) += INC;
      (two ? b.Kind2TaxPaid : b.Kind12TaxPaid) += T;
      (two ? b.Kind2CarryingCharges : b.Kind12CarryingCharges) += C;
      (two ? b.Kind2TreatyExempt : b.Kind12TreatyExempt) += TT;
      // T1 line 121: foreign investment income
      r[kResForeignPropertyIncome] += INC;
      r[kResForeignPropertyIncomeQue] += INC2;
      if (index >= 7) {
        // Tax above the treaty rate is deducted from income; a net income
        // below zero credits nothing, so the deduction never passes the tax.
        const int64_t credited = ApplyRate(FloorAtZero(INC - C - TT), y.ForeignTreatyRate);
        b.ExcessTaxDeduction += PositiveDiff(T, credited < T ? credited : T);
      }
      break;
    }
    case kForeignKindOther:
      b.OtherIncome += INC;
      b.OtherTaxPaid += T;
      r[kResForeignKind7Income] += INC;
      break;
    case kForeignKindOther13:
      b.OtherIncome += INC;
      b.OtherTaxPaid += T;
      r[kResForeignKind13IncomeA] += INC;
      r[kResForeignKind13IncomeB] += INC;
      r[kResForeignKind13QueA] += INC2;
      r[kResForeignKind13QueB] += INC2;
      r[kResForeignKind13QueC] += INC2;
      b.OtherCarryingCharges += C;
      break;
    case kForeignKindPension: {
      const int32_t type = in.Integer(kPensionType, 0);
      const bool firstCountryType1 = index == 0 && type == 1;
      if (firstCountryType1) {
        // The treaty exempts a share of a pension of the first country; the
        // rest is excluded and its tax is not credited.
        E = treatyGiven ? TT : ApplyRate(INC, y.ForeignPensionExemptRate);
        b.PensionExcluded += FloorAtZero(INC - E);
        T = 0;
      }
      if (firstCountryType1 || type == 2) {
        r[kResForeignPension12] += INC;
        r[kResForeignPension12Que] += INC2;
      }
      if (type == 3) r[kResForeignPension3] += INC;
      if (type == 4 && index == 0) r[kResForeignPension4] += INC;
      if (!(type == 3 && index != 0)) r[kResPensionTreatyDeduction] += E;
      b.PensionIncome += INC;
      b.PensionTaxPaid += T;
      b.TreatyExemptTotal += E;
      b.PensionTreatyExempt += E;
      in.ForEach(kTransfer, [&](const FieldValue& f) {
        if (f.companionChoice != 1 && f.companionChoice != 2) return;
        r[f.companionChoice == 1 ? kResPensionTransfer1 : kResPensionTransfer2] += in.Conv(f.amount);
        r[kResPensionTransferTotal] += in.Conv(f.secondAmount);
      });
      break;
    }
    case kForeignKindEmployment: {
      b.EmploymentIncome += INC + T4;
      b.EmploymentIncome2 += T4b + INC2;
      b.EmploymentTaxPaid += T;
      b.EmploymentTreatyExempt += TT;
      b.TreatyExemptTotal += TT;
      // T1 line 104 and TP-1 line 101: foreign employment income.  An entry
      // that only informs of income already on a slip (Net-Inc-Info, as for
      // an overseas employment credit beside a T4) adds nothing to the lines.
      if (lines) {
        r[kResForeignEmploymentFed] += INC;
        r[kResForeignEmploymentQue] += INC2;
      }
      r[kResForeignEmploymentT4] += T4 + INC2;
      if (T4 + INC2 != 0) r[kResForeignEmploymentEntries] += 1;
      r[kResForeignTreatyTotalFed] += TT;
      r[kResForeignTreatyTotalQue] += TT;
      const int64_t overseas = in.Amount(kOverseasDedQ);
      b.OverseasDeductionQue += overseas;
      r[kResOverseasDeductionQueTotal] += overseas;
      in.ForEach(kEmployExp, [&](const FieldValue& f) {
        const int64_t a = in.Conv(f.amount);
        switch (f.companionChoice) {
          case 2:
            b.EmplExp2 += a;
            r[kResForeignEmplExpA] += a;
            break;
          case 3:
            b.EmplExp3 += a;
            // T1 line 212: foreign employment expenses
            r[kResForeignEmplExpLine212] += a;
            r[kResForeignEmplExpB] += a;
            break;
          case 4:
            b.EmplExp4 += a;
            r[kResForeignEmplExpC] += a;
            break;
          case 5:
            b.EmplExp5 += a;
            r[kResForeignEmplExpD] += a;
            b.EmplExpLabel = f.label ? f.label : (f.companion ? f.companion : "");
            break;
          default:
            b.EmplExpOther += a;
            r[kResForeignEmplExpD] += a;
        }
        if (f.companionChoice != 3 && f.companionChoice != 4 && f.companionChoice != 5)
          AddCode(slot, kEmploymentCodeList, kEmploymentExpenseCode);
      });
      ReadOverseasEmployment(in, b);
      break;
    }
    case kForeignKindCapitalGains:
      if (in.Integer(kCapGainDed, 0) != 1) {
        b.CapGainIncome += G;
        b.CapGainTaxPaid += T;
        b.CapGainTreatyExempt += TT;
      }
      // T1 line 256 and TP-1 line 297: the treaty-exempt part of foreign
      // capital gains, whose gain the capital gains schedule reports
      r[kResForeignCapGainTreaty] += TT;
      break;
    default: break;
  }
  switch (kind) {
    case kForeignKindInvestment:
    case kForeignKindRental:
    case kForeignKindOther:
    case kForeignKindInvestment12:
    case kForeignKindOther13:
      // T1 line 256: treaty-exempt foreign income
      r[kResForeignTreatyTotalFed] += TT;
      r[kResForeignTreatyTotalQue] += TT;
      r[kResForeignCarryingCharges] += C;
      b.TreatyExemptTotal += TT;
      break;
    default: break;
  }

  // The net income from the first country (the United States), which
  // limits the gifts to United States charities on both returns.
  if (index == 0) {
    r[kResForeignNetCountry1] += INC - C - E;
    r[kResForeignNetCountry1Que] += INC - C - E;
  }
  if (carryGiven) {
    r[kResCarryingChargesEntered] += C;
    r[kResCarryingChargesWithIncome] += C + INC2;
  }
  ApplyBlockOverrides(in, b);

  // Non-business tax paid up to the treaty rates: the income less the
  // treaty-exempt part (and the carrying charges of investment income and
  // capital gains) at the kind's rate, up to the tax.  A base below zero
  // credits nothing.
  double q = 1.0;
  switch (kind) {
    case kForeignKindInvestment: q = y.ForeignTreatyRate; break;
    case kForeignKindPension: q = index == 0 ? y.ForeignTreatyRate : 1.0; break;
    case kForeignKindInvestment12: q = index == 0 ? y.ForeignTreatyRateCountry1Kind12 : y.ForeignTreatyRate; break;
    case kForeignKindCapitalGains:
    case kForeignKindRental:
    case kForeignKindOther:
    case kForeignKindOther13: break;
    default: return;
  }
  int64_t X = FloorAtZero(kind == kForeignKindCapitalGains ? G : INC) - E;
  if (kind == kForeignKindInvestment || kind == kForeignKindCapitalGains || kind == kForeignKindInvestment12)
    X -= C;
  X = FloorAtZero(X);
  const int64_t product = ApplyRate(X, q);
  const int64_t creditable = product < T ? product : T;
  b.CreditableNonBusTax += creditable;
  if (index >= 7) b.CreditableNonBusTaxLate += creditable;
}

void LoadForeignBusCreditCF() {
  const int32_t slot = CurrentSlot();
  EntryReader in{slot, 1.0};
  int32_t country = 1;
  const char* countryText = "";
  if (in.Find(kBusCreditCountry)) {
    country = CurrentField.integer;
    countryText = CurrentField.value ? CurrentField.value : "";
  }
  int32_t index = 0;
  GetForeignCountryBlock(&index, country, countryText);
  ForeignCountryBlock* b = ForeignBlockOf(slot, index);
  if (!b) return;
  in.ForEach(kBusCreditFed, [&](const FieldValue& f) { b->BusCarryForwardFed += f.amount; });
  in.ForEach(kBusCreditQue, [&](const FieldValue& f) { b->BusCarryForwardQue += f.amount; });
}
