#include "provincial/provformsout.h"

#include <algorithm>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "provincial/provforms.h"
#include "provincial/provtax.h"

namespace {

constexpr int kIdValueFirstNation = 32;
// A First-Nation code above this one is a Yukon First Nation.
constexpr uint32_t kNoFirstNation = 1;
// Results 913 and 50 hold this when the credit form is not wanted.
constexpr int64_t kFormNotWanted = -1;

constexpr uint32_t kOtherChannels = kProvSummary | kProvEfile;
constexpr uint32_t kInvestorCreditChannels = kProvPrint | kProvEfile;

uint32_t FirstNationCode() { return CurIdNumbers[kIdValueFirstNation]; }

// Page P22: the Yukon First Nations tax.
void WriteYukonFirstNationsPage() {
  const int64_t* r = CurResults;
  BeginPage("P22", 0, 0);
  PutAmount(1, std::max(r[kLine429BasicFederalTax], r[kResLargerBasicFedTaxMin]));
  PutAmount2(30, 3, r[kLine441YukonFirstNations]);
  PutAmount(4, r[kResYukonNetProvTax]);
  PutAmount(5, r[kResYukonCreditsTotal]);
  PutAmount(6, r[kResYukonTaxLessCredits]);
  PutAmount2(8, 80, r[kResYukonFirstNationsCredit]);
  PutAmount(9, r[kLine432]);
}

// The forms of one province in the output phase.
class ProvinceForms {
 public:
  ProvinceForms(const PersonRecord& p, bool force, uint32_t flags)
      : p_(p), flags_(flags), res_(ResidenceJurisdiction()) {
    const bool single = p.MultiJurisFlag == 0 || p.AllocatedTotal[0] == 0;
    // A person taxed in several jurisdictions had the printed forms written
    // by the tax dispatch on the last pass.
    forms_ = single || force;
    runs_ = (forms_ && (flags & kProvPrint) != 0) || (flags & kOtherChannels) != 0;
  }
  int32_t Residence() const { return res_; }
  bool Runs() const { return runs_; }
  // The residence, a share of the income, or a non-zero amount.
  bool Has(int32_t code, int64_t amount = 0) const {
    return res_ == code || p_.IncomeShares[code] != 0.0 || amount != 0;
  }
  // The tax routine with the output flags; its result goes to a scratch
  // amount, so the results are not changed.
  void Run(int32_t code) const {
    if (!runs_) return;
    const ProvinceRoutine* row = FindProvinceRoutine(code);
    int64_t scratch = 0;
    row->tax(&scratch, p_.IncomeShares[code], p_.MultiJurisFlag, flags_);
  }
  void Form(int32_t code) const {
    if (forms_) OutProvWorksheet(code, flags_);
  }
  void RunAndForm(int32_t code) const {
    Run(code);
    Form(code);
  }

 private:
  const PersonRecord& p_;
  uint32_t flags_;
  int32_t res_;
  bool forms_ = false;
  bool runs_ = false;
};

}  // namespace

void RunResidenceProvForms() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  switch (ResidenceJurisdiction()) {
    case 4:
      CalcNovaScotiaCredits(0);
      break;
    case 6:
      CalcOntarioCreditForm(0);
      break;
    case 7:
      CalcManitobaCreditForm(0);
      break;
    case 8:
    case 13:
      r[kResProvCreditForLine479] = 0;
      break;
    case 10:
      CalcBritishColumbiaCreditForm(0);
      break;
    case 11:
      // T1 line 441 is computed for a member of a Yukon First Nation; for
      // anyone else it holds only what the user gives.
      r[kLine441YukonFirstNations] =
          FirstNationCode() > kNoFirstNation
              ? ApplyRate(std::max(r[kLine429BasicFederalTax], r[kResLargerBasicFedTaxMin]),
                          YearParams.FirstNationsAbatementRate)
              : 0;
      GetLineOverride(kFormT1, 441, &r[kLine441YukonFirstNations]);
      CalcYukonCredits(0);
      break;
    case 12:
      CalcNwtCredits(0);
      break;
    case 18:
      CalcNunavutCredits(0);
      break;
    default:
      break;
  }
  if (r[kResSpouseContributionProvHomeOwnership] > 0 &&
      r[kResSpouseIncomeAmount] <= r[kResSpouseContributionProvHomeOwnership] &&
      p.WarningCounters[kWarnAmountSpouseContributionProvincialHome] == 0)
    p.WarningCounters[kWarnAmountSpouseContributionProvincialHome] = 1;
}

void OutProvForms(int32_t printYukonP22, int32_t forceProvForms, int32_t flags) {
  const PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;
  const uint32_t f = static_cast<uint32_t>(flags);
  const ProvinceForms forms(p, forceProvForms != 0, f);
  const int32_t res = forms.Residence();
  const bool creditFormWanted = r[kResProvCreditClaimChoice] != kFormNotWanted;

  // Ontario.
  if (res == 6 && creditFormWanted) CalcOntarioCreditForm(f);
  if (forms.Has(6, r[kResOntarioNetProvTax])) forms.RunAndForm(6);

  // British Columbia.
  if (res == 10 && creditFormWanted) CalcBritishColumbiaCreditForm(f);
  if (forms.Has(10, r[kResBritishColumbiaNetProvTax]) || r[kProvForm50000Line6045BritishColumbiaEmployee] != 0 ||
      p.PoliticalCredits[10] != 0)
    forms.RunAndForm(10);

  // Newfoundland and Labrador.
  if (forms.Has(2)) forms.RunAndForm(2);

  // Yukon.
  if (res == 11) {
    const bool wanted = printYukonP22 != 0 || forceProvForms != 0 || r[kLine441YukonFirstNations] != 0 ||
                        r[kLine432] != 0;
    if (wanted && (f & kProvPrint) != 0 && FirstNationCode() > kNoFirstNation) WriteYukonFirstNationsPage();
    CalcYukonCredits(f);
  }
  if (forms.Has(11, r[kResYukonNetProvTax])) forms.RunAndForm(11);

  // Northwest Territories.
  if (res == 12 && (r[kResNwtCostLivingSupplementClaimant] != kFormNotWanted || CoupleFlag == 0)) CalcNwtCredits(f);
  if (forms.Has(12, r[kResNorthwestTerritoriesNetProvTax])) forms.RunAndForm(12);

  // Nunavut.
  if (forms.Has(18, r[kResNunavutNetProvTax])) forms.RunAndForm(18);
  if (res == 18) CalcNunavutCredits(f);

  // Prince Edward Island.
  if (forms.Has(3, r[kResPeiTax])) forms.RunAndForm(3);

  // Nova Scotia.
  if (res == 4) CalcNovaScotiaCredits(f);
  if ((res == 4 && creditFormWanted) || p.IncomeShares[4] != 0.0 || r[kResNovaScotiaNetProvTax] != 0)
    forms.RunAndForm(4);

  // New Brunswick.
  if (forms.Has(5, r[kResNewBrunswickNetProvTax]) && forms.Runs()) {
    forms.RunAndForm(5);
    if ((f & kInvestorCreditChannels) != 0) CalcProvInvestorCredit(f, 5);
  }

  // Alberta, Saskatchewan.
  if (forms.Has(9)) forms.RunAndForm(9);
  if (forms.Has(8)) forms.RunAndForm(8);

  // Manitoba.
  if (res == 7 && creditFormWanted) CalcManitobaCreditForm(f);
  if (forms.Has(7, r[kResManitobaNetProvTax]) && forms.Runs()) {
    forms.RunAndForm(7);
    if ((f & kInvestorCreditChannels) != 0) CalcProvInvestorCredit(f, 7);
  }
}
