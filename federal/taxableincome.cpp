#include "federal/taxableincome.h"

#include "calc/brackettax.h"
#include "calc/rounds.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/capgainsded.h"
#include "federal/cppei.h"
#include "federal/fedforms.h"
#include "person/personslots.h"
#include "quebec/queforms.h"

namespace {

constexpr int kSectionNorthernResidents = 44;

// ResidencyFlags bits read here.
constexpr uint8_t kResidencyRentalOnly = 0x04;  // a return for rental income only
constexpr uint8_t kResidencyWorldIncome = 0x08;  // taxed on at least the net world income

// Identification amounts: positions of the extended results.
constexpr int kIdAmountPovertyOv = kExtPovertyOv - kExtendedResultsBase;

// Forms whose lines are overridden here.
constexpr int32_t kForm19000 = 19000;
constexpr int32_t kProvLine6054Forms[] = {52000, 55000, 53000, 56000};

constexpr uint32_t kFederal = 0;

int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }

}  // namespace

void CalcFedTaxableIncome() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  const bool rentalOnly = (p.ResidencyFlags & kResidencyRentalOnly) != 0;

  // Net income for the deductions: net income as entered, when it was.
  r[kResNetIncomeDeductions] = p.inputCounts[kIdAmountNetIncome] == 0
                                   ? r[kLine234NetIncomeBefore] - r[kLine235SocialBenefitsRepayment]
                                   : r[kLine236NetIncome];
  // T1 line 249: security options deductions.
  GetLineOverride(0, 249, &r[kLine249SecurityOptionsDeductions]);

  // T1 line 255: northern residents deductions.
  if (p.sectionCounts[kSectionNorthernResidents] != 0) CalcResidencePeriodDeduction(0, 1);
  GetLineOverride(0, 255, &r[kLine255NorthernResidentsDeductions]);

  // T1 line 256: additional deductions, among them the income exempt under
  // a vow of perpetual poverty (at most total income) and the provinces'
  // line 6054 amounts.
  const int64_t vow = p.inputCounts[kIdAmountPovertyOv] != 0 ? r[kExtPovertyOv] : r[kResPovertyVowAmount];
  r[kResTotalIncomeFlooredCappedVow] = Min(FloorAtZero(r[kLine150TotalIncome]), vow);
  r[kResProvLine6054Total] = r[kResForeignIncomeDeductionA] + r[kResPensionIncomeCutA] + r[kResForeignIncomeDeductionB];
  for (int32_t form : kProvLine6054Forms) GetLineOverride(form, 6054, &r[kResProvLine6054Total]);
  int64_t line256 = r[kResProvLine6054Total] + r[kResAdditionalDeductionCode1Fed] + r[kResAdditionalDeductionCode8Fed] +
                    r[kResTotalIncomeFlooredCappedVow] + r[kResEntry215];
  GetLineOverride(0, 256, &line256);
  r[kLine256AdditionalDeductions] = line256;

  // T1 line 251: limited partnership losses of other years, up to the
  // income left after the deductions before it.
  int64_t& room = r[kResDeductionRoom];
  room = PositiveDiff(r[kResNetIncomeDeductions],
                      r[kLine248Deduction] + line256 + r[kLine255NorthernResidentsDeductions] +
                          r[kLine249SecurityOptionsDeductions] + r[kLine250OtherPaymentsDeduction]);
  int64_t line251 = FloorAtZero(Min(r[kResFedLimitedPartnershipLossesClaimed], room));
  GetLineOverride(0, 251, &line251);
  r[kLine251LimitedPartnershipLosses] = line251;
  room = PositiveDiff(room, line251);

  // Form 19000 line 6810: other property income.
  r[kForm19000Line6810] += r[kExtOthPropInc];
  GetLineOverride(kForm19000, 6810, &r[kForm19000Line6810]);

  // T1 line 254: capital gains deduction.  The second call takes its claim
  // out of the room again, once line 254 of the first is given back.
  if (!rentalOnly) outFedS34S67(0);
  CalcFedLine254(0);
  CalcMinTaxForm(0, LastPass);
  if (!rentalOnly) outFedS34S67(1);
  room += r[kLine254CapitalGainsDeduction];
  CalcFedLine254(0);

  // T1 line 252: non-capital losses of other years, up to the room left.
  if (!rentalOnly) {
    int64_t line252 = Min(r[kResFarmLossCarryForward] + r[kResRestrictedFarmLossCarryForward] +
                              r[kResNonCapLossCarryForward],
                          room);
    GetLineOverride(0, 252, &line252);
    r[kLine252NonCapLosses] = line252;
  }

  // Net capital losses: the share of the capital-gains amount that the
  // capital gains deduction used up.
  const int64_t eligibleGains = r[kResCgSharesTaxableGains] + r[kResCgFarmTaxableGains];
  if (r[kResNetCapLossBase] > 0 && eligibleGains > 0) {
    const int64_t factored = ApplyRate(p.CapGainsAmounts[kCapGainsAmountSetup], y.NetCapitalLossFactor);
    const double used = static_cast<double>(r[kLine254CapitalGainsDeduction]) / static_cast<double>(eligibleGains);
    r[kResNetCapLossWorkAmount] = ApplyRate(factored, used);
  }
  // T1 line 339 and form 19000 line 6789.
  int64_t line339 = PositiveDiff(r[kResNetCapLossBase], r[kResNetCapLossWorkAmount]);
  GetLineOverride(kForm19000, 6789, &line339);
  GetLineOverride(0, 339, &line339);
  r[kLine339GiftedPropertyGains] = line339;

  CalcLossCarryBack(1);

  // T1 line 257: total deductions from net income.
  int64_t line257 = r[kLine248Deduction] + r[kLine256AdditionalDeductions] + r[kLine251LimitedPartnershipLosses] +
                    r[kLine255NorthernResidentsDeductions] + r[kLine249SecurityOptionsDeductions] + r[kLine244] +
                    r[kLine253NetCapitalLosses] + r[kLine252NonCapLosses] + r[kLine254CapitalGainsDeduction] +
                    r[kLine250OtherPaymentsDeduction];
  GetLineOverride(0, 257, &line257);
  r[kLine257TotalDeductionsNet] = line257;

  // T1 line 260: taxable income, which may be negative.
  int64_t line260 = r[kResNetIncomeDeductions] - line257;
  GetLineOverride(0, 260, &line260);
  r[kLine260TaxableIncome] = line260;

  // T1 line 400: taxable income floored at 0.
  int64_t line400 = FloorAtZero(line260);
  GetLineOverride(0, 400, &line400);
  r[kLine400] = line400;

  // The income the brackets tax: at least the net world income for a
  // return taxed on it.
  const bool worldIncome = (p.ResidencyFlags & kResidencyWorldIncome) != 0;
  r[kResIncomeTaxedBrackets] = worldIncome && r[kLine169NetWorldIncome] != kEmptyAmount
                                   ? Max(line400, r[kLine169NetWorldIncome])
                                   : line400;

  CalcBracketTax(kFederal, r[kResIncomeTaxedBrackets], &r[kResFedBracketTax], &r[kResFedBracketLowerBound],
                 &r[kResFedBracketBaseTax], &r[kResFedBracketExcess], &r[kResFedBracketRatePercent],
                 &r[kResFedBracketTaxOnExcess], 0);
  r[kResTaxOnTaxableIncome] = r[kLine424TaxSplitIncome] + r[kResFedBracketTax];

  // The contributions and premiums that later steps of the pass read.
  CalcCppEiContributions(0);
}
