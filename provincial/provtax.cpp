#include "provincial/provtax.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calc/brackettax.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "clientdata/personload.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "provincial/provforms.h"
#include "specialforms/specialpages.h"

namespace {

constexpr int32_t kQuebecCode = 1;
constexpr int32_t kOutsideCode = 13;
constexpr int32_t kNewfoundlandCode = 2;
constexpr int32_t kManitobaCode = 7;
constexpr int32_t kAlbertaCode = 9;
constexpr int32_t kYukonCode = 11;
constexpr int32_t kNunavutCode = 18;

// The tax on split income concerns a person under this age.
constexpr int32_t kSplitIncomeAge = 18;
constexpr int kSectionSplitIncome = 155;
// Split-Income records (an amount with a companion code): the dividends of
// code 3, and those of code 5 that Newfoundland and Labrador credits apart.
constexpr uint16_t kSplitIncomeField = 14313;
constexpr int32_t kSplitDividendsCode = 3;
constexpr int32_t kSplitDividendsOtherCode = 5;
constexpr uint16_t kNewfoundlandSplitDividendsField = 5572;

// ResidencyFlags: any kind of non-residence or part-year residence; the
// same with the two emigrant kinds; non-resident of kind 4.
constexpr uint8_t kResidencyAnyPartYear = 0x1d;
constexpr uint8_t kResidencyAnyKind = 0xdd;
constexpr uint8_t kResidencyKind4Bit = 0x04;

// Client data: the user's allocation of business income by jurisdiction (a
// percentage with a companion province code, a second percentage for the
// Quebec return), and the federal surtax on income not earned in a province
// as the user gives it.
constexpr uint16_t kMultiJurisOV = 12835;
// What a percentage of 100 may differ from 1.0 once read as a fraction.
constexpr double kShareTolerance = 1e-9;
constexpr uint16_t kFed48Surtax = 14133;

// Form 17000 (T2203) lines.
constexpr int32_t kT2203Income = 1;
constexpr int32_t kT2203Allocated = 2;
constexpr int32_t kT2203Rest = 3;
constexpr int32_t kT2203SplitTax = 5;
constexpr int32_t kT2203FederalTax = 6;
constexpr int32_t kT2203OutsideTax = 8;
constexpr int32_t kT2203Surtax = 10;
constexpr int32_t kT2203QuebecTaxBase = 11;
constexpr int32_t kT2203QuebecTax = 13;
constexpr int32_t kT2203Abatement = 15;
constexpr int32_t kT2203AllocatedBase = 200;  // line 200 + j
constexpr int32_t kT2203IncomeBase = 400;     // line 400 + j
constexpr int32_t kT2203ProvincialTax = 547;

// The order of the calculation calls, and of the layout calls.
constexpr int32_t kCalculationOrder[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 18, 11};
constexpr int32_t kLayoutOrder[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18};
constexpr int32_t kCreditPageGroups[3][4] = {{2, 3, 4, 5}, {6, 7, 8, 9}, {10, 12, 18, 11}};

// The per-province routines as the table calls them.
template <void (*F)(int64_t*, double, uint32_t)>
void Plain(int64_t* result, double share, uint8_t, uint32_t flags) {
  F(result, share, flags);
}
template <void (*F)(int64_t*, double, uint8_t, uint32_t)>
void WithOther(int64_t* result, double share, uint8_t anyOther, uint32_t flags) {
  F(result, share, anyOther, flags);
}

bool InUse(int32_t code) { return code >= 0 && code < kJurisdictionSlots; }

// Form 17000 as one call computed it, for the pages.
struct T2203Lines {
  int64_t line1 = 0, line2 = 0, line3 = 0, line4 = 0, line5 = 0, line6 = 0;
  int64_t outsidePart = 0;  // X: the part of line 3 that goes to Quebec
  int64_t line200[kJurisdictionSlots] = {};
  int64_t line400[kJurisdictionSlots] = {};
  int64_t line400Total = 0;
};

// Applies the user's override of a form 17000 line to a freshly computed
// amount.
void T2203Override(int32_t line, int64_t* amount) { GetLineOverride(kFormMultiJurisdiction, line, amount); }

// Step 1: the amounts of a non-resident, allocated once per request.
void AllocateNonResidentIncome(PersonRecord& p, int32_t res) {
  if ((p.ResidencyFlags & kResidencyDeemed) == 0 || p.NonResAllocationDone != 0) return;
  p.NonResAllocationDone = 1;
  const int64_t* r = CurResults;
  // The amount of whichever input section was read last is unrelated to the
  // allocation: nothing is taken off for it.
  const int64_t federal = r[kResOtherEmploymentIncomeComponent1015] - r[kLine229DeductionsTotal] +
                          r[kResClergyDeduction] + r[kResOtherEmploymentIncomeComponent] + r[kExtQSTrebateInc] +
                          r[kExtTips] + r[kExtGSTrebateInc];
  AllocateToJurisdictions(0, federal, 0, 0, res, nullptr);
  if (p.QuebecReturn != 0) {
    const int64_t quebec = r[kResForeignIncomeAddedTp11043] - r[kResUnionDuesSecondAmount] -
                           r[kQueLine207EmploymentDeductions] + r[kResClergyDeduction] +
                           r[kResEmploymentAmountAddedTp1] + r[kExtQSTrebateInc] + r[kExtTipsSecond] +
                           r[kExtGSTrebateInc];
    AllocateToJurisdictions(1, quebec, 0, 0, res, nullptr);
  }
}

// Steps 2 and 3: the allocation shares with the user's MultiJurisOV shares,
// normalised so that they sum to one.  The shares the allocation keeps are
// never changed: every call starts again from them, so every call of a
// repeat gives the same shares.
// A user's share, as a fraction: 0% to 100%.
bool ShareInRange(double share) { return share >= 0.0 && share <= 1.0 + kShareTolerance; }

bool NormaliseShares(PersonRecord& p, int32_t res) {
  bool anyOther = false;
  double shares[2][kJurisdictionSlots];
  std::copy(&p.AllocationShares[0][0], &p.AllocationShares[0][0] + 2 * kJurisdictionSlots, &shares[0][0]);
  bool given[kJurisdictionSlots] = {};
  for (uint16_t found = GetField(CurrentPerson, kMultiJurisOV, kFieldRestart); found != 0;
       found = GetField(CurrentPerson, kMultiJurisOV, kFieldNext)) {
    const int32_t code = CurrentField.companionChoice;
    if (code < 1) continue;
    // A value that is not a number is no value.  A share outside 0% to
    // 100% is refused, with the allocation's warning, and the record counts
    // for nothing; the warning is raised once, however many passes read it.
    const double first = CurrentField.number;
    if (!std::isfinite(first)) continue;
    double second = CurrentField.quebecValuePresent != 0 ? CurrentField.secondNumber : first;
    if (!std::isfinite(second)) second = first;
    if (!ShareInRange(first) || !ShareInRange(second)) {
      int32_t& warning = p.WarningCounters[kWarnAllocationBusinessIncomeMultipleJurisdictions];
      if (warning == 0) warning = 1;
      continue;
    }
    const int32_t slot = (code <= 12 || code == 18) ? code : kOutsideCode;
    const double values[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
      // The user's share replaces the allocation's; two records of one
      // jurisdiction add up.
      shares[k][slot] = given[slot] ? std::min(shares[k][slot] + values[k], 1.0) : values[k];
    }
    given[slot] = true;
    anyOther = true;
    p.MultiJurisFlag = 1;
  }
  // Both returns' sums are made in one walk of the jurisdictions, each
  // adding its shares in the same order as a walk of its own.
  double sums[2] = {0.0, 0.0};
  for (int32_t j : kJurisdictionCodes) {
    if (j == res) continue;
    const double federal = shares[0][j];
    const double quebec = shares[1][j];
    sums[0] += federal;
    sums[1] += quebec;
    if (federal != 0.0 || quebec != 0.0) anyOther = true;
  }
  for (int k = 0; k < 2; ++k) {
    const double sum = sums[k];
    if (sum <= 1.0) {
      shares[k][res] = 1.0 - sum;
    } else {
      // The others take it all, in proportion; the residence keeps nothing.
      for (int32_t j : kJurisdictionCodes) shares[k][j] = j == res ? 0.0 : shares[k][j] / sum;
    }
  }
  std::copy(&shares[0][0], &shares[0][0] + 2 * kJurisdictionSlots, &p.AllocationSharesUsed[0][0]);
  return anyOther;
}

// Step 4: form 17000 lines 1 to 5, 200 + j and 400 + j.
void AllocateIncome(const PersonRecord& p, int32_t res, T2203Lines& t) {
  const int64_t* r = CurResults;
  t.line1 = r[kLine236NetIncome] + r[kForm19000Line6836Total];
  T2203Override(kT2203Income, &t.line1);
  t.line4 = r[kLine429BasicFederalTax];
  t.line5 = r[kResSplitIncomeTaxLessDividend];
  T2203Override(kT2203SplitTax, &t.line5);
  t.line2 = p.AllocatedTotal[0];
  T2203Override(kT2203Allocated, &t.line2);
  t.line3 = std::max<int64_t>(t.line1 - t.line2, 0);
  T2203Override(kT2203Rest, &t.line3);

  const bool partYear = (p.ResidencyFlags & kResidencyAnyPartYear) != 0;
  if (partYear) {
    t.outsidePart =
        res == kQuebecCode
            ? std::max<int64_t>(t.line3 - std::max<int64_t>(r[kResNonResidentComputation] -
                                                                 r[kResNonResidentComputation1355],
                                                             0),
                                0)
            : std::min(t.line3, r[kResNonResidentComputation1355]);
  }
  const double* shares = p.AllocationSharesUsed[0];
  for (int32_t j : kJurisdictionCodes) {
    t.line200[j] = ApplyRate(t.line2, shares[j]);
    T2203Override(kT2203AllocatedBase + j, &t.line200[j]);
    if (t.line3 == 0) {
      t.line400[j] = std::max<int64_t>(ApplyRate(t.line1, shares[j]), 0);
    } else {
      t.line400[j] = std::max<int64_t>(t.line200[j], 0) + (j == res && !partYear ? t.line3 : 0);
    }
    T2203Override(kT2203IncomeBase + j, &t.line400[j]);
    t.line400Total += t.line400[j];
  }
  if (partYear) {
    t.line400[kQuebecCode] += t.outsidePart;
    t.line400[kOutsideCode] += std::max<int64_t>(t.line3 - t.outsidePart, 0);
    t.line400Total += t.line3;
  }
}

// Step 6: the shares of income and of basic federal tax.
void ShareFederalTax(PersonRecord& p, int32_t res, bool anyOther, const T2203Lines& t) {
  std::fill(std::begin(p.IncomeShares), std::end(p.IncomeShares), 0.0);
  std::fill(std::begin(p.FederalTaxShares), std::end(p.FederalTaxShares), int64_t{0});
  const bool byShare = anyOther || (p.ResidencyFlags & kResidencyAnyKind) != 0;
  for (int32_t j : kJurisdictionCodes) {
    // Another jurisdiction without income keeps the share 0 and the tax
    // share 0 the fill above gave it (0 divided by a positive total is 0,
    // and any amount times a share of 0 rounds to 0): its division and
    // rate are left out.
    if (j != res && t.line400[j] == 0) continue;
    double share = 0.0;
    if (t.line400Total > 0) {
      share = static_cast<double>(t.line400[j]) / static_cast<double>(t.line400Total);
    } else {
      share = j == res ? 1.0 : 0.0;
    }
    // Overridden lines 400 + j can take a share outside 0 to 1.
    p.IncomeShares[j] = std::clamp(share, 0.0, 1.0);
    p.FederalTaxShares[j] = byShare ? ApplyRate(t.line6, p.IncomeShares[j]) : (j == res ? t.line6 : 0);
  }
  T2203Override(kT2203OutsideTax, &p.FederalTaxShares[kOutsideCode]);
  T2203Override(kT2203QuebecTax, &p.FederalTaxShares[kQuebecCode]);
  if (!anyOther) p.MultiJurisFlag = 0;
  // The federal Quebec abatement is computed on this amount.
  p.QuebecAbatementAmount = p.FederalTaxShares[kQuebecCode];
}

// Step 7: the federal surtax on income not earned in a province (T1 line
// 430).
void FederalSurtax(const PersonRecord& p, int32_t res) {
  int64_t* r = CurResults;
  bool computed = false;
  if (p.MinTaxMarker == 0) {
    r[kLine430SurtaxIncomeEarned] = ApplyRate(
        ApplyRate(std::max(r[kLine429BasicFederalTax], r[kResSplitIncomeTaxLessDividend]), p.IncomeShares[kOutsideCode]),
        YearParams.NonResidentSurtaxRate);
    computed = true;
  }
  if ((p.ResidencyFlags & kResidencyKind4Bit) != 0 || res == kOutsideCode) {
    r[kLine430SurtaxIncomeEarned] = ApplyRate(r[kLine429BasicFederalTax], YearParams.NonResidentSurtaxRate);
    computed = true;
  }
  if (GetField(CurrentPerson, kFed48Surtax, kFieldRestart) != 0) {
    r[kLine430SurtaxIncomeEarned] = CurrentField.amount;
    computed = true;
  }
  // An amount this call did not compute already holds its additions.
  if (computed) {
    GetLineOverride(kFormMultiJurisdiction, kT2203Surtax, &r[kLine430SurtaxIncomeEarned]);
    GetLineOverride(kFormT1, 430, &r[kLine430SurtaxIncomeEarned]);
  } else {
    GetReplacingLineOverride(kFormMultiJurisdiction, kT2203Surtax, &r[kLine430SurtaxIncomeEarned]);
    GetReplacingLineOverride(kFormT1, 430, &r[kLine430SurtaxIncomeEarned]);
  }
}

// Step 12: the family counts of the Manitoba forms.  They are cleared here;
// the dependants are counted by the Manitoba forms' own module.
void ClearManitobaFamilyCounts() {
  int64_t* r = CurResults;
  for (int e : {kProvForm56000Line6099ChildCount, kProvForm56000Line6097ManitobaFamilyCount,
                kProvForm56000Line6095ManitobaFamilyCount, kProvForm56000Line6076Count,
                kProvForm56000Line6074ManitobaFamilyCount, kProvForm56000Line6072ManitobaFamilyCount})
    r[e] = 0;
}

bool Concerned(const PersonRecord& p, int32_t res, int32_t code) {
  return res == code || p.IncomeShares[code] != 0.0;
}

// Step 14: the multi-jurisdiction pages.
void WriteMultiJurisdictionPages(const PersonRecord& p, int32_t res, const T2203Lines& t) {
  const int64_t* r = CurResults;
  const bool partYear = (p.ResidencyFlags & kResidencyAnyPartYear) != 0;
  BeginPage("S40", 0, 0);
  // The S40 count of the key area: with it the federal forms list takes the
  // provincial credit limit of a non-resident.
  SetKeyWord(CurPersonKey, kKeyProvTaxWritten, KeyWord(CurPersonKey, kKeyProvTaxWritten) + 1);
  PutAmountAlways(1, t.line1);
  PutAmountAlways(2, t.line2);
  PutAmountAlways(3, t.line3);
  for (int32_t j : kJurisdictionCodes) {
    PutAmount(static_cast<uint16_t>(200 + j), t.line200[j]);
    if (j == res && !partYear) PutAmount(static_cast<uint16_t>(300 + j), t.line3);
    PutAmount(static_cast<uint16_t>(400 + j), t.line400[j]);
    if (p.IncomeShares[j] > 0.0001) PutText(static_cast<uint16_t>(500 + j), FormatRate(p.IncomeShares[j], 0));
  }
  if (partYear) {
    PutAmount(301, t.outsidePart);
    PutAmount(313, std::max<int64_t>(t.line3 - t.outsidePart, 0));
  }
  PutAmount(200, t.line2);
  PutAmount(300, t.line3);
  PutAmount(400, t.line400Total);

  BeginPage("S41", 0, 0);
  if (p.MinTaxMarker == 0) {
    PutAmount(4, t.line4);
    PutAmount(5, t.line5);
    if (t.line400[kOutsideCode] != 0) {
      PutAmount(6, t.line6);
      PutText(7, FormatRate(p.IncomeShares[kOutsideCode], 0));
      PutAmount(8, p.FederalTaxShares[kOutsideCode]);
      PutAmount(10, r[kLine430SurtaxIncomeEarned]);
    }
  }
  if (res == kQuebecCode || p.FederalTaxShares[kQuebecCode] != 0) {
    PutAmount(11, t.line6);
    PutText(12, FormatRate(p.IncomeShares[kQuebecCode], 0));
    PutAmount(13, p.FederalTaxShares[kQuebecCode]);
    PutAmount(15, r[kLine440RefundableAbatement]);
  }

  bool anyProvince = false;
  for (const ProvinceRoutine& row : kProvinceRoutines) anyProvince |= p.IncomeShares[row.code] != 0.0;
  if (anyProvince) {
    // A credits page is begun only for a province that has a share.
    for (const auto& group : kCreditPageGroups) {
      bool begun = false;
      for (int32_t code : group) {
        if (p.IncomeShares[code] == 0.0) continue;
        if (!begun) BeginPage(FindProvinceRoutine(code)->creditPage, 0, 0);
        begun = true;
        int64_t scratch = 0;
        CalcProvCredits(code, &scratch, kProvLayout);
      }
    }
  }
  for (int32_t code : kLayoutOrder) {
    if (!Concerned(p, res, code)) continue;
    const ProvinceRoutine* row = FindProvinceRoutine(code);
    row->tax(&CurResults[row->resultEntry], p.IncomeShares[code], p.MultiJurisFlag, kProvLayout);
    if (code == kYukonCode && CurResults[kExtPoliticalByJurisdiction + kYukonCode] > 0)
      CalcProvPoliticalCredit(2, kYukonCode);
    OutProvWorksheet(code, kProvLayout);
  }
  BeginPage("SF2", 0, 0);
  for (const ProvinceRoutine& row : kProvinceRoutines) PutAmount(row.summaryField, r[row.resultEntry]);
  PutAmountAlways(47, r[kLine428ProvTerritorialTax]);
}

}  // namespace

const ProvinceRoutine kProvinceRoutines[kProvinceRoutineCount] = {
    {2, Plain<CalcNewfoundlandTax>, kResNewfoundlandLabradorNetProvTax, 1, 61000, "S42"},
    {3, Plain<CalcPeiTax>, kResPeiTax, 2, 60000, "S42"},
    {4, Plain<CalcNovaScotiaTax>, kResNovaScotiaNetProvTax, 3, 59000, "S42"},
    {5, Plain<CalcNewBrunswickTax>, kResNewBrunswickNetProvTax, 4, 58000, "S42"},
    {6, WithOther<CalcOntarioTax>, kResOntarioNetProvTax, 5, 57000, "SA1"},
    {7, WithOther<CalcManitobaTax>, kResManitobaNetProvTax, 6, 56000, "SA1"},
    {8, Plain<CalcSaskatchewanTax>, kResSaskatchewanNetProvTax, 7, 55000, "SA1"},
    {9, Plain<CalcAlbertaTax>, kResAlbertaNetProvTax, 8, 54000, "SA1"},
    {10, Plain<CalcBritishColumbiaTax>, kResBritishColumbiaNetProvTax, 9, 50000, "SF3"},
    {11, Plain<CalcYukonTax>, kResYukonNetProvTax, 10, 51000, "SF3"},
    {12, Plain<CalcNwtTax>, kResNorthwestTerritoriesNetProvTax, 11, 52000, "SF3"},
    {18, Plain<CalcNunavutTax>, kResNunavutNetProvTax, 12, 53000, "SF3"},
};

const ProvinceRoutine* FindProvinceRoutine(int32_t code) {
  for (const ProvinceRoutine& row : kProvinceRoutines)
    if (row.code == code) return &row;
  return nullptr;
}

void CalcProvTax(int32_t noTotals) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const int32_t res = ResidenceJurisdiction();

  AllocateNonResidentIncome(p, res);
  const bool anyOther = NormaliseShares(p, res);

  T2203Lines t;
  AllocateIncome(p, res, t);

  // Step 5: the basic federal tax the allocation divides.
  t.line6 = p.MinTaxMarker != 0 ? r[kResLargerBasicFedTaxMin] : std::max(t.line4, t.line5);
  T2203Override(kT2203FederalTax, &t.line6);
  T2203Override(kT2203QuebecTaxBase, &t.line6);

  ShareFederalTax(p, res, anyOther, t);
  FederalSurtax(p, res);

  if ((p.ResidencyFlags & kResidencyDeemed) != 0) CalcNonResBenefitIncome(0, 0, 1);

  // Step 9: T1 lines 434 and 406.
  if ((p.ResidencyFlags & kResidencyAnyPartYear) != 0 || p.MinTaxMarker == 0) {
    r[kLine434] = r[kLine429BasicFederalTax] + r[kLine430SurtaxIncomeEarned];
    GetLineOverride(kFormT1, 434, &r[kLine434]);
    // The recapture of investment tax credits is part of line 406, as the
    // federal pass computes it: recomputing the line must not drop it.
    r[kLine406BasicTax] = std::max<int64_t>(r[kLine434] - r[kResFedForeignTaxCredit], 0) + r[kResItcRecaptures];
    GetLineOverride(kFormT1, 406, &r[kLine406BasicTax]);
  }
  r[kResBasicTaxLessCredits] = std::max<int64_t>(
      r[kLine406BasicTax] - (r[kResFedLoggingTaxCredit] + r[kResPoliticalContributionCreditPlusLines]), 0);

  // Step 10: the refundable Quebec abatement (T1 line 440).
  r[kLine440RefundableAbatement] = ApplyRate(p.FederalTaxShares[kQuebecCode], -YearParams.QuebecAbatementRate);
  T2203Override(kT2203Abatement, &r[kLine440RefundableAbatement]);
  GetLineOverride(kFormT1, 440, &r[kLine440RefundableAbatement]);

  // Step 11: the tax of every province concerned.
  for (int32_t code : kCalculationOrder) {
    if (code == 7) ClearManitobaFamilyCounts();
    if (code == 4) {
      // T1 line 479 is set by the residence's credit form, outside this
      // call: its amount already holds an addition the user gave.
      GetReplacingLineOverride(kFormT1, 479, &r[kResProvCreditForLine479]);
    }
    if (!Concerned(p, res, code)) continue;
    const ProvinceRoutine* row = FindProvinceRoutine(code);
    row->tax(&r[row->resultEntry], p.IncomeShares[code], anyOther ? 1 : 0, 0);
  }
  if (noTotals != 0) return;

  // Step 13: T1 line 428.  The Quebec tax of a person taxed in several
  // jurisdictions (results 1655, left by the Quebec several-jurisdictions
  // form) is part of the provincial tax the federal return shows.
  int64_t total = std::max<int64_t>(r[kResQueTaxSeveralJurisdictions], 0);
  for (const ProvinceRoutine& row : kProvinceRoutines) total += r[row.resultEntry];
  r[kLine428ProvTerritorialTax] = total;
  GetLineOverride(kFormMultiJurisdiction, kT2203ProvincialTax, &r[kLine428ProvTerritorialTax]);
  // The same with the Northwest Territories tax after its political credit.
  r[kResEntry1011] = total - r[kResNorthwestTerritoriesNetProvTax] + r[kResNwtTaxAfterPoliticalCredit];

  if (LastPass != 0 && p.MultiJurisFlag != 0 && p.AllocatedTotal[0] != 0) WriteMultiJurisdictionPages(p, res, t);
}

// ---- Shared steps ----

int64_t CalcProvBracketTax(int32_t province, int64_t income, int64_t* tax, uint32_t flags) {
  if ((flags & (kProvPrint | kProvLayout)) != 0) PutAmountAlways(1, income);
  CalcBracketTaxTotal(static_cast<uint32_t>(province), income, tax, flags);
  return *tax;
}

int64_t ProvincialSurtax(int64_t tax, int32_t province, int64_t* part1, int64_t* part2) {
  *part1 = 0;
  *part2 = 0;
  if (!InUse(province)) return 0;
  const JurisdictionRateRow& row = YearParams.JurisdictionRates[province];
  *part1 = ApplyRate(std::max<int64_t>(tax - row.surtaxThreshold1, 0), row.surtaxRate1);
  *part2 = ApplyRate(std::max<int64_t>(tax - row.surtaxThreshold2, 0), row.surtaxRate2);
  return *part1 + *part2;
}

void ProvSplitIncomeTax(int64_t* out, int32_t province, uint32_t flags) {
  *out = 0;
  const PersonRecord& p = CurrentRecord();
  if (p.age >= kSplitIncomeAge || (p.ResidencyFlags & kResidencyAnyPartYear) != 0 ||
      p.sectionCounts[kSectionSplitIncome] == 0 || !InUse(province))
    return;
  double lowest = 0.0, second = 0.0, top = 0.0;
  GetBracketRates(static_cast<uint32_t>(province), &lowest, &second, &top);
  if (province == kManitobaCode) top = YearParams.ManitobaSplitIncomeTopRate;
  if (province == kAlbertaCode) top = YearParams.AlbertaSplitIncomeTopRate;
  int64_t* r = CurResults;
  *out = ApplyRate(r[kForm19000Line6836Total], top);
  if ((flags & kProvPrint) != 0) {
    BeginPage("S88", 0, 0);
    r[kResSplitIncomePageCount] -= 1;
    PutAmount(13, r[kForm19000Line6836Total]);
    PutText(14, FormatRate(top, 0));
    PutAmount(15, *out);
  }
}

void ProvSplitIncomeMinimum(int64_t* out, int32_t province, int64_t splitTax, int64_t foreignCredit,
                            int64_t regularTax, uint32_t flags) {
  *out = regularTax;
  const PersonRecord& p = CurrentRecord();
  const bool hasSplitIncome = p.sectionCounts[kSectionSplitIncome] != 0;
  if (p.age >= kSplitIncomeAge || ((p.ResidencyFlags & kResidencyAnyPartYear) != 0 && !hasSplitIncome)) return;
  if (province < kNewfoundlandCode || (province > 12 && province != kNunavutCode)) return;
  const int64_t* r = CurResults;
  const double rate = YearParams.ProvDividendCreditRate[province];

  // The last records of codes 3 and 5, each at most the taxable dividends.
  int64_t x = 0, y = 0;
  for (uint16_t found = GetField(CurrentPerson, kSplitIncomeField, kFieldRestart); found != 0;
       found = GetField(CurrentPerson, kSplitIncomeField, kFieldNext)) {
    if (CurrentField.companionChoice == kSplitDividendsCode) x = CurrentField.amount;
    if (CurrentField.companionChoice == kSplitDividendsOtherCode) y = CurrentField.amount;
  }
  x = std::min(x, r[kLine120TaxableDividends]);
  y = std::min(y, r[kLine120TaxableDividends]);

  int64_t shown = 0;
  double rateShown = 0.0;
  int64_t credit = 0;
  const bool newfoundland = ResidenceJurisdiction() == kNewfoundlandCode;
  if (newfoundland && x > 0 && y > 0) {
    credit = ApplyRate(std::max<int64_t>(x - y, 0), YearParams.ProvDividendCreditRate[kNewfoundlandCode]) +
             ApplyRate(y, YearParams.NewfoundlandSplitDividendRate);
  } else {
    shown = r[kForm19000Line6835Dividends];
    rateShown = rate;
    credit = ApplyRate(shown, rate);
  }
  if (newfoundland && credit > 0 && (flags & kProvEfile) != 0) PutAmount(kNewfoundlandSplitDividendsField, y);

  const int64_t d = std::max<int64_t>(splitTax - credit, 0);
  const int64_t e = r[kForm19000Line6838ForeignTotal] != 0
                        ? ApplyRate(foreignCredit, static_cast<double>(r[kForm19000Line6837Foreign]) /
                                                       static_cast<double>(r[kForm19000Line6838ForeignTotal]))
                        : 0;
  const int64_t f = std::max<int64_t>(d - e, 0);
  *out = std::max(regularTax, f);

  if ((flags & kProvPrint) != 0) {
    PutAmountAlways(15, splitTax);
    PutAmountAlways(16, shown);
    PutText(17, FormatRate(rateShown, 0));
    PutAmountAlways(218, ApplyRate(shown, rateShown));
    PutAmountAlways(18, credit);
    PutAmountAlways(19, d);
    if (foreignCredit != 0) {
      PutAmountAlways(200, r[kForm19000Line6837Foreign]);
      PutAmountAlways(202, r[kForm19000Line6838ForeignTotal]);
      PutAmountAlways(201, foreignCredit);
    }
    PutAmount(20, e);
    PutAmountAlways(21, f);
    PutAmountAlways(22, regularTax);
    PutAmountAlways(23, *out);
  }
}
