#include "investments/t4slips.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "calc/calcforms.h"
#include "calc/codelists.h"
#include "clientdata/fieldreader.h"
#include "clientdata/personload.h"  // ResidencyFlags bits
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/linesources.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "provincial/jurisdictions.h"

namespace {

constexpr uint32_t kQuebecCode = 1;
constexpr int32_t kForeignEmployment = 17;  // Prov-Employ: outside Canada
constexpr uint16_t kReleve22 = 12851;
constexpr uint16_t kFootnotes = 12512;    // Footnotes.t4, by footnote code
constexpr uint16_t kOtherTaxBen = 12125;  // OtherTaxBen, two amounts
constexpr int32_t kCodeList6 = 6;
constexpr uint16_t kT4Field = 15079;
constexpr uint16_t kProvEmployField = 12469;
constexpr uint16_t kFootnoteList = 54;
constexpr int32_t kLastProvinceCode = 13;

// Codes of code list 6 for the Quebec deductions of a slip.
constexpr int32_t kCodeIfc = 9;
constexpr int32_t kCodeMirabel = 10;
constexpr int32_t kCodeForeignExpert = 18;

// Line-source records of the tax deducted on each slip: federal line 437
// and Quebec line 451, under the T4 kind of the slip types.
constexpr int32_t kLineTaxDeducted = 437;
constexpr int32_t kQueLineTaxDeducted = 451;
constexpr int32_t kSlipTypeT4 = 26;

// The gifts on the slips are gifts of the general kind.
constexpr int kDonationKindGeneral = 0;
constexpr int kFederalSide = 0;
constexpr int kQuebecSide = 1;

// Page N09: one group per slip, its fields numbered by whether the person
// files a Quebec return.
struct PageLayout {
  uint16_t group;
  uint16_t passBase[2];
  uint16_t employer, province, totalsMark, footCode, footAmount, footMark, footQuebec;
};
constexpr PageLayout kWithQuebec = {1000, {100, 200}, 150, 153, 152, 114, 115, 116, 215};
constexpr PageLayout kFederalOnly = {1200, {300, 0}, 350, 353, 352, 314, 315, 316, 215};
const PageLayout& Layout(bool quebecReturn) { return quebecReturn ? kWithQuebec : kFederalOnly; }
constexpr int kTextSize = 300;

// Amount slots of the section-1 record.
enum AmountSlot {
  kForeignExpert = 0, kIfcDed = 1, kMirabel = 2, kBoard = 3, kCharity = 4, kCommission = 5, kCppDed = 6,
  kCppEarn = 7, kDues = 8, kFit = 14, kT4 = kSlipT4AmountSlot, kReleve1 = 16, kInsurBenQ = 18, kMedicalInsQ = 19, kPaT4 = 24,
  kPit = 25, kQppDed = 26, kQppEarn = 27, kRpp = 29, kTaxTransfQue = 30, kEicDed = 33, kEicEarn = 34,
};

// Exempt.t4 values.
constexpr int32_t kExemptBoth = 1;
constexpr int32_t kExemptPension = 2;
constexpr int32_t kExemptEi = 3;

// The totals of one pass.
struct PassTotals {
  int64_t E, charity, commission, insurable, eiDed, rpp, dues, pensionDed, pensionable, board, insurBenQ,
      medicalInsQ, pa;
};

bool Entered(int slot) { return SectionValues.amountCounts[slot] != 0; }
int64_t Amount(int slot) { return SectionValues.amounts[slot]; }

struct SlipState {
  PassTotals totals[2];
  int64_t federalTax;
  int64_t cppTotal;
  int64_t quebecTax;
  int64_t quebecBase;
};

// The amount fields k = 1..13 of a pass; k 5 is the income tax of the pass,
// k 6 and 12 belong to pass 0 only, k 13 to pass 1 only.
void PutPassFields(uint16_t base, int pass, const PassTotals& a, int64_t tax) {
  const int64_t k[14] = {0, a.E, a.pensionDed, a.eiDed, a.rpp, tax, pass == 0 ? a.insurable : 0, a.pensionable,
                         a.medicalInsQ, a.commission, a.dues, a.charity, pass == 0 ? a.pa : 0,
                         pass == 1 ? a.insurBenQ : 0};
  for (uint16_t i = 1; i <= 13; ++i) PutAmount(static_cast<uint16_t>(base + i), k[i]);
}

// The employer and province texts of the slip group.
void PutSlipTexts(const PageLayout& l, int32_t person, const PersonRecord& p) {
  char text[kTextSize];
  if (GetField(person, kT4Field, kFieldRestart | kFieldInSection) && CurrentField.companion &&
      CurrentField.companionLength > 0) {
    std::snprintf(text, sizeof text, "~DWM :-   %.*s", static_cast<int>(CurrentField.companionLength > 200 ? 200 : CurrentField.companionLength),
                  CurrentField.companion);
    PutText(l.employer, text);
  }
  if (GetField(person, kProvEmployField, kFieldRestart | kFieldInSection)) {
    if (CurrentField.label && CurrentField.label[0] != '\0') {
      std::snprintf(text, sizeof text, "~DBI :-   %.200s", CurrentField.label);
    } else {
      std::snprintf(text, sizeof text, "~DBI :-   ~E1/%d", static_cast<int>(CurrentField.integer));
    }
  } else {
    std::snprintf(text, sizeof text, "~DBI :-   ~E1/%d", static_cast<int>(p.IdNumbers[kIdValueProvResidence]));
  }
  PutText(l.province, text);
}

// The employer's name (the companion text of the T4 amount) of the loaded
// record as a terminated text, cut to what a line-source record keeps; ""
// when the slip names no employer.
void EmployerName(int32_t person, char (&name)[kLineSourceNameSize]) {
  name[0] = '\0';
  if (!GetField(person, kT4Field, kFieldRestart | kFieldInSection) || !CurrentField.companion) return;
  const size_t length = std::min<size_t>(CurrentField.companionLength, kLineSourceNameMax);
  std::memcpy(name, CurrentField.companion, length);
  name[length] = '\0';
}

// One pass over the loaded record; returns E of the pass.
int64_t RunPass(PersonRecord& p, int pass, bool quebecReturn, SlipState& st) {
  const int32_t exempt = SectionValues.integerCounts[kSlipExemptSlot] ? SectionValues.integers[kSlipExemptSlot] : 0;
  const int64_t t4 = Amount(kT4);
  const int64_t QE = Entered(kReleve1) ? Amount(kReleve1) : t4;
  const int64_t E = pass == 0 ? t4 : QE;

  // Zero entries of the earnings boxes count as not entered.
  bool eicEarn = Entered(kEicEarn);
  bool qppEarn = Entered(kQppEarn);
  bool cppEarn = Entered(kCppEarn);
  if (eicEarn && Amount(kEicEarn) == 0 && exempt != kExemptBoth && exempt != kExemptEi) {
    p.WarningCounters[kWarn000EiInsurableEarnings] += 1;
    eicEarn = false;
  }
  if (qppEarn && Amount(kQppEarn) == 0 && exempt != kExemptBoth && exempt != kExemptPension) {
    qppEarn = false;
    p.WarningCounters[kWarn000QppPensionableEarnings] += 1;
  }
  if (cppEarn && Amount(kCppEarn) == 0 && exempt != kExemptBoth && exempt != kExemptPension) {
    cppEarn = false;
    p.WarningCounters[kWarn000CppPensionableEarnings] += 1;
  }
  const int64_t cppEarnAmount = cppEarn ? Amount(kCppEarn) : 0;
  const int64_t qppEarnAmount = qppEarn ? Amount(kQppEarn) : 0;
  const int64_t eicEarnAmount = eicEarn ? Amount(kEicEarn) : 0;

  if ((exempt == kExemptBoth || exempt == kExemptPension) && (cppEarnAmount != 0 || qppEarnAmount != 0)) {
    p.WarningCounters[kWarnDiscrepancyT4BetweenBox26] += 1;
  }
  if ((exempt == kExemptBoth || exempt == kExemptEi) && eicEarnAmount != 0) {
    p.WarningCounters[kWarnDiscrepancyT4BetweenBox24] += 1;
  }
  if (Amount(kCommission) > t4) p.ErrorCounters[kErrCommissionIncomeBox42T4] += 1;
  if (Amount(kPit) > QE && !(Entered(kMedicalInsQ) && Amount(kMedicalInsQ) > 0)) {
    p.EfileReasons[kEfileFederal][kReasonAmountQuebecIncomeDeductedGreater] += 1;
  }

  int64_t I = eicEarn ? eicEarnAmount : t4;
  int64_t P = qppEarn ? qppEarnAmount : (cppEarn ? cppEarnAmount : t4);
  const int64_t pensionDed = Amount(kCppDed) + Amount(kQppDed);
  if (pensionDed > P) {
    p.WarningCounters[kWarnCppQppCanadaQuebecPension13] += 1;
    p.EfileReasons[kEfileFederal][kReasonCppQppCanadaQuebecPension] += 1;
    p.EfileReasons[kEfileQuebec][kReasonCppQppCanadaQuebecPension] += 1;
  }
  if (Amount(kEicDed) > I) {
    p.WarningCounters[kWarnEiEmploymentInsurancePremiumsExceeding] += 1;
    p.EfileReasons[kEfileFederal][kReasonEiEmploymentInsurancePremiumsExceed] += 1;
  }
  if (p.IdNumbers[kIdValueProvResidence] == kQuebecCode) {
    if (!qppEarn && !cppEarn && Entered(kReleve1)) P = Amount(kReleve1);
    if (P > QE) p.WarningCounters[kWarnPensionableEarningsT4ExceedAmount] += 1;
  } else if (P > E) {
    p.WarningCounters[kWarnPensionableEarningsT4ExceedAmount] += 1;
  }
  if (exempt == kExemptBoth) P = I = 0;
  if (exempt == kExemptPension) P = 0;
  if (exempt == kExemptEi) I = 0;

  PassTotals slip{E, Amount(kCharity), Amount(kCommission), I, Amount(kEicDed), Amount(kRpp), Amount(kDues),
                  pensionDed, P, Amount(kBoard), Amount(kInsurBenQ), Amount(kMedicalInsQ), Amount(kPaT4)};
  const PageLayout& layout = Layout(quebecReturn);
  if (pass == 0) {
    BeginGroup(layout.group);
    PutSlipTexts(layout, CurrentPerson, p);
  }
  PutPassFields(layout.passBase[pass], pass, slip, pass == 0 ? Amount(kFit) : Amount(kPit));

  // A person whose residency bits 0x08 or 0x10 split the income among the
  // jurisdictions has each slip's income allocated to its province of
  // employment (a code outside the provinces counts as the residence).
  if ((p.ResidencyFlags & (kResidencyDeemed | kResidencyKind1)) != 0) {
    const bool provGiven = SectionValues.integerCounts[kSlipProvEmploySlot] != 0;
    int32_t province = SectionValues.integers[kSlipProvEmploySlot];
    if (!provGiven || province < 1 || province > kLastProvinceCode) {
      province = static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]);
    }
    AllocateToJurisdictions(pass, pass == 0 ? E - Amount(kDues) : E, 0, 0, province, nullptr);
  }

  PassTotals& t = st.totals[pass];
  t.E += E;
  t.charity += Amount(kCharity);
  t.commission += Amount(kCommission);
  t.insurable += I;
  t.eiDed += Amount(kEicDed);
  t.rpp += Amount(kRpp);
  t.dues += Amount(kDues);
  t.pensionDed += pensionDed;
  t.pensionable += P;
  t.board += Amount(kBoard);
  t.insurBenQ += Amount(kInsurBenQ);
  t.medicalInsQ += Amount(kMedicalInsQ);
  t.pa += Amount(kPaT4);

  int64_t* r = CurResults;
  char employer[kLineSourceNameSize];
  EmployerName(CurrentPerson, employer);
  if (pass == 0) {
    r[kResT4DuesDetailFed] += Amount(kDues);
    AddLineSource(CurrentPerson, 0, kLineTaxDeducted, employer, kLineSourceSlipTypes, kSlipTypeT4, Amount(kFit), 0,
                  1.0f);
    st.federalTax += Amount(kFit);
    st.cppTotal += Amount(kCppDed);
    // The gift entries of the slips are counted in the federal block; the
    // gifts themselves join both blocks after the last slip.
    DonationBlock& gifts = p.Donations[kFederalSide][kDonationKindGeneral];
    if (Entered(kCharity) && gifts.count < 0xFF) gifts.count += 1;
    if (Amount(kRpp) != 0 && !Entered(kPaT4)) p.EfileReasons[kEfileFederal][kReasonAmountRppRegisteredPensionPlan] += 1;
  } else {
    r[kResT4DuesDetailQue] += Amount(kDues);
    AddLineSource(CurrentPerson, 1, kQueLineTaxDeducted, employer, kLineSourceSlipTypes, kSlipTypeT4, 0, Amount(kPit),
                  1.0f);
  }
  if (Entered(kPit) && (pass == 1 || !quebecReturn)) {
    st.quebecTax += Amount(kPit);
    st.quebecBase += QE;
  }
  return E;
}

}  // namespace

void T4Slips() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const int32_t person = CurrentPerson;
  const bool quebecReturn = p.QuebecReturn != 0;
  const bool quebecResident = p.IdNumbers[kIdValueProvResidence] == kQuebecCode;

  ReturnJurisdiction = 0;
  bool any = false;
  for (int32_t mode = kSectionFirst; GetSection(person, kEmploymentSlipSection, mode); mode = kSectionNext) {
    any = true;
    if (SectionValues.integerCounts[kSlipProvEmploySlot] && SectionValues.integers[kSlipProvEmploySlot] == kForeignEmployment) {
      r[kResForeignEmploymentEntries] += 1;
    }
  }
  if (!any) return;
  BeginPage("N09", 0, 0);
  const PageLayout& layout = Layout(quebecReturn);
  int32_t records = 0;

  SlipState st{};
  for (int32_t mode = kSectionFirst; GetSection(person, kEmploymentSlipSection, mode); mode = kSectionNext) {
    ++records;
    p.SituationFlags[kCountSlipRecords] += 1;
    if (quebecReturn) p.SituationFlags[kCountQueEmploymentSlips] += 1;
    int64_t lastE = RunPass(p, 0, quebecReturn, st);
    if (quebecReturn) {
      ReturnJurisdiction = 1;
      GetSection(person, kEmploymentSlipSection, kSectionCurrent);
      lastE = RunPass(p, 1, quebecReturn, st);
    }

    // Federal tax of a slip from outside Quebec moved to a Quebec resident's
    // Quebec return.
    const bool provGiven = SectionValues.integerCounts[kSlipProvEmploySlot] != 0;
    const int32_t prov = SectionValues.integers[kSlipProvEmploySlot];
    // The income of such a slip is the income a Quebec resident earned
    // outside Quebec.
    if (quebecResident && provGiven && prov != static_cast<int32_t>(kQuebecCode)) {
      int64_t transfer = ApplyRate(Amount(kFit), YearParams.QuebecTaxTransferRate);
      if (Entered(kTaxTransfQue) && Amount(kTaxTransfQue) < transfer) transfer = Amount(kTaxTransfQue);
      r[kLine438FederalTransfer] += transfer;
      r[kResOutsideQuebecSlipIncome] += lastE;
    }

    // RL-22 entries by their sub-code.
    int32_t fieldMode = kFieldRestart | kFieldInSection;
    while (GetField(person, kReleve22, fieldMode)) {
      fieldMode = kFieldNext | kFieldInSection;
      if (CurrentField.companionChoice == 1) r[kResRl22Code1Total] += CurrentField.amount;
      if (CurrentField.companionChoice == 2) r[kResRl22Code2Total] += CurrentField.amount;
    }

    // Quebec deductions, each noted on the code list of its line.
    r[kResT4IfcMirabelDeduction] += Amount(kIfcDed) + Amount(kMirabel);
    r[kResForeignExpertDeduction] += Amount(kForeignExpert);
    if (Amount(kIfcDed) != 0) AddCode(person, kCodeList6, kCodeIfc);
    if (Amount(kMirabel) != 0) AddCode(person, kCodeList6, kCodeMirabel);
    if (Amount(kForeignExpert) != 0) AddCode(person, kCodeList6, kCodeForeignExpert);

    // Footnotes: this slip's footnote-36 amounts are compared with its
    // income before the earlier slips' amounts are added back.
    const int64_t kept244 = r[kLine244];
    r[kLine244] = 0;
    T4Footnotes(1);
    if (r[kLine244] > 0 && r[kLine244] > lastE) {
      p.EfileReasons[kEfileFederal][kReasonT4IncomeOrderClaimDeduction] += 1;
    }
    r[kLine244] += kept244;

    // Exemption warnings, on the values of the last pass.
    const int32_t exempt = SectionValues.integerCounts[kSlipExemptSlot] ? SectionValues.integers[kSlipExemptSlot] : 0;
    if (exempt == kExemptEi && Amount(kEicDed) > 0) p.WarningCounters[kWarnIndicatedT4PageExemptPaying] += 1;
    if (exempt == kExemptPension && Amount(kCppDed) > 0) p.WarningCounters[kWarnIndicatedT4PageExemptPaying96] += 1;
    if (exempt == kExemptPension && Amount(kQppDed) > 0) p.WarningCounters[kWarnIndicatedT4PageExemptPaying97] += 1;
    if (exempt == kExemptBoth && (Amount(kCppDed) > 0 || Amount(kQppDed) > 0 || Amount(kEicDed) > 0)) {
      p.WarningCounters[kWarnIndicatedT4PageExemptPaying98] += 1;
    }
    EndGroup(layout.group);
    ReturnJurisdiction = 0;
  }

  const PassTotals& f = st.totals[0];
  const PassTotals& q = st.totals[1];
  if (records > 1) {
    BeginGroup(layout.group);
    PutCode(layout.totalsMark, "WN");
    PutPassFields(layout.passBase[0], 0, f, st.federalTax);
    if (quebecReturn) PutPassFields(layout.passBase[1], 1, q, st.quebecTax);
    EndGroup(layout.group);
  }
  // The gifts on the slips join this year's gifts of the general kind, as
  // gifts the slips added, on each side.
  for (const int side : {kFederalSide, kQuebecSide}) {
    DonationBlock& gifts = p.Donations[side][kDonationKindGeneral];
    const int64_t charity = st.totals[side].charity;
    gifts.currentGifts += charity;
    gifts.slipGifts += charity;
  }
  r[kLine101EmploymentIncome] += f.E;
  r[kResQuebecSlipEmploymentIncome] += q.E;
  r[kLine102CommissionsIncluded] += f.commission;
  r[kQueLine100] += q.commission;
  r[kResT4EiInsurableEarnings] += f.insurable;
  r[kResT4EiPremiums] += f.eiDed;
  r[kResT4RppContributions] += f.rpp;
  r[kResT4RppContributionsQue] += q.rpp;
  r[kLine212UnionDues] += f.dues;
  r[kQueLine373UnionProfessionalDues] += q.dues;
  r[kResT4CppQppContributions] += f.pensionDed;
  r[kResT4CppContributions] += st.cppTotal;
  r[kLine206PensionAdjustment] += f.pa;
  r[kResT4PensionableEarnings] += quebecResident ? q.pensionable : f.pensionable;
  r[kResT4BoardTotal] += f.board;
  r[kResT4InsurBenQTotal] += f.insurBenQ;
  r[kResT4MedicalInsQTotal] += q.medicalInsQ;
  r[kLine437TotalIncomeTax] += st.federalTax;
  r[kQueLine451TaxDeducted] += st.quebecTax;
  r[kResQuebecIncomeOfNonResident] += st.quebecBase;
  ReturnJurisdiction = 0;
}

// The footnote entries of the loaded record, by their footnote code: F the
// federal amount, Q the Quebec amount (0 without a Quebec return).
void T4Footnotes(int page) {
  ReturnJurisdiction = 0;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const int32_t person = CurrentPerson;
  const bool quebecReturn = p.QuebecReturn != 0;
  const int64_t t4 = Amount(kT4);
  const int64_t QE = Entered(kReleve1) ? Amount(kReleve1) : t4;

  // The other taxable benefits that footnote 26 is compared with.
  int64_t otherFed = t4;
  int64_t otherQue = QE;
  if (GetField(person, kOtherTaxBen, kFieldRestart | kFieldInSection)) {
    otherFed = CurrentField.amount;
    otherQue = CurrentField.secondAmount;
  }

  bool noIncome = true;
  int32_t mode = kFieldRestart | kFieldInSection;
  while (GetField(person, kFootnotes, mode)) {
    mode = kFieldNext | kFieldInSection;
    const int64_t F = CurrentField.amount;
    const int64_t Q = quebecReturn ? CurrentField.secondAmount : 0;
    if (page == 1) {
      const PageLayout& l = Layout(quebecReturn);
      PutCode(l.footMark, "WO");
      PutCodedValue(l.footCode, kFootnoteList, static_cast<uint16_t>(CurrentField.companionChoice));
      PutAmountAlways(l.footAmount, F);
      PutAmount(l.footQuebec, Q);
    }
    switch (CurrentField.companionChoice) {
      case 1:
        r[kResT4FootnoteCode1Fed] += F;
        r[kResT4FootnoteCode1Que] += Q;
        if (F != 0) noIncome = false;
        break;
      case 2:
        r[kResT4FootnoteCode2Fed] += F;
        if (quebecReturn) p.T4FootnoteCode2Person += F;
        break;
      case 3: r[kResT4FootnoteCode3Fed] += F; break;
      case 4:
        r[kResT4FootnoteCode4Que] += Q;
        if (Q != 0) AddCode(person, kCodeList6, 5);
        break;
      case 5: r[kResT4FootnoteCode5Fed] += F; break;
      case 7: r[kResT4FootnoteCode7Que] += Q; break;
      case 9: r[kResT4FootnoteCode9Que] += Q; break;
      case 11:
        r[kResT4FootnoteCode11Fed] += F;
        r[kResT4FootnoteCode11Que] += Q;
        break;
      case 12:
        r[kResT4FootnoteCode12Fed] += F;
        r[kResT4FootnoteCode12Que] += Q;
        break;
      case 14: r[kResT4FootnoteCode14Fed] += F; break;
      case 17: r[kResT4FootnoteCode17Fed] += F; break;
      case 19:
        r[kResT4FootnoteCode19Fed] += F;
        // The Quebec amount of code 19 is part of the RL-1 employment
        // income that TP-1 line 101 takes off and line 107 shows (the
        // line's detail lists it under this footnote code); it is no QPP
        // pensionable earnings.
        r[kResEmploymentEarningsSubtractedQuePensionable] += Q;
        break;
      case 20: r[kResT4FootnoteCode20Fed] += F < YearParams.T4Footnote20Limit ? F : YearParams.T4Footnote20Limit; break;
      case 21:
        r[kResT4FootnoteCode21Fed] += F;
        if (F != 0) AddCode(person, kCodeList6, 4);
        break;
      case 22: r[kResT4FootnoteCode22Fed] += F; break;
      case 23:
        r[kResT4FootnoteCode23Que] += Q;
        if (Q != 0) AddCode(person, kCodeList6, 19);
        break;
      case 26:
        r[kResT4FootnoteCode26Fed] += PositiveDiff(F, otherFed);
        r[kResT4FootnoteCode26Que] += PositiveDiff(Q, otherQue);
        break;
      case 29:
        r[kResT4FootnoteCode29Fed] += F;
        if (F != 0) noIncome = false;
        break;
      case 33: r[kResT4FootnoteCode33Fed] += F; break;
      case 36: {
        // The Canadian forces and police deduction; on the Quebec side less
        // the pension contributions of the same income.
        r[kLine244] += F;
        int64_t rppPart = 0;
        if (Entered(kRpp) && QE != 0) {
          const double share = QE > Q ? static_cast<double>(Q) / static_cast<double>(QE) : 1.0;
          rppPart = ApplyRate(Amount(kRpp), share);
        }
        r[kResT4FootnoteCode36Que] += Q - rppPart;
        break;
      }
      case 64:
        r[kLine248Deduction] += F;
        r[kResQueMinTaxSrc156] += Q;
        break;
      default: break;
    }
  }
  if (noIncome && t4 == 0 && !(Amount(kMedicalInsQ) > 0)) {
    if (Amount(kFit) != 0) p.EfileReasons[kEfileFederal][kReasonFederalIncomeDeductedNoCorresponding] += 1;
    if (Amount(kPit) != 0) p.EfileReasons[kEfileFederal][kReasonQuebecIncomeDeductedNoCorresponding] += 1;
  }
}
