#include "quebec/stages/quetax.h"

#include <algorithm>

#include "calc/brackettax.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/specialpages.h"

namespace {

constexpr uint32_t kQuebecJurisdiction = 1;
constexpr uint32_t kProvinceQuebec = 1;
constexpr uint32_t kTrusteeReturn = 3;  // Bankruptcy value 3
constexpr uint8_t kResidencySeveralJurisdictions = 0x1d;
constexpr int32_t kForm21000 = 21000;
constexpr int32_t kForm22000 = 22000;
constexpr int32_t kForm25000 = 25000;
// Section of the designated-trust benefit (form 25000 line 411): its choice
// 1 names the amount.
constexpr int32_t kSectionDesignatedTrust = 165;
constexpr int32_t kDesignatedTrustChosen = 1;

int64_t Line(int entry) { return CurResults[entry]; }
int64_t& Slot(int entry) { return CurResults[entry]; }
void Override(int32_t line, int entry) { GetLineOverride(kFormTP1, line, &Slot(entry)); }

// The two year factors of the person: the part of the year the return
// covers and the residence proration.
double YearFactors() {
  const PersonRecord& p = CurrentRecord();
  return p.ProrationFactor2 * p.ProrationFactor1;
}

bool TrusteeReturn() { return CurrentRecord().IdNumbers[kIdValueBankruptcy] == kTrusteeReturn; }
bool NoPersonAmounts() { return ResidencyTestFailed(CurrentRecord().ResidencyFlags); }
bool SeveralJurisdictions() {
  const PersonRecord& p = CurrentRecord();
  return p.MultiJurisFlag != 0 || (p.ResidencyFlags & kResidencySeveralJurisdictions) != 0;
}

// The least credit base of line 356 for the person's year.
int64_t ProratedMinimum() { return ApplyRate(YearParams.QueLine356Minimum, YearFactors()); }

// QPP, EI and the second amount of line 354: the base of line 355.
int64_t ContributionsBase() {
  return Line(kResEntry853) + Line(kQueLine352EiPremiums) + Line(kQueLine351QppContributionsAllowed);
}

// The amounts of the Quebec return that form TP-772 takes beside the TP-1
// lines 290 to 297, 401 and 406; its income base starts from TP-1 line 275,
// which is the same entry.
void SetTp772Inputs(bool adjustmentsEntered) {
  // TP-772 line 3: the user's tax adjustments of code 2 count when the
  // person entered adjustments, as they do in result 813.
  Slot(kResQueTaxAdjPresent) = adjustmentsEntered ? 1 : 0;
  // The return computes no amount that TP-772 line 2 takes at 25 %, none
  // that reduces the foreign non-business income beside the block's own
  // expenses, overseas deduction and treaty-exempt income, and keeps no part
  // of line 297 out of the income base: the whole of line 297 reduces it.
  // These stay 0; a line 2 amount is entered as the user's override of
  // that line.
  Slot(kResQueTp772Base2) = 0;
  Slot(kResQueTp772Reduction1) = 0;
  Slot(kResQueTp772Reduction2) = 0;
  Slot(kResQueLine297Offset) = 0;
}

}  // namespace

void CalcQueTaxOnIncome() {
  Slot(kQueLine350BasicPersonalX) =
      TrusteeReturn() ? 0 : ApplyRate(YearParams.QueBasicPersonalAmount, YearFactors());
  Override(350, kQueLine350BasicPersonalX);

  if (NoPersonAmounts()) {
    for (int entry : {kResForeignAdjustment8Rated, kQueForm21000Line45, kQueForm21000Line27, kResQuePersonAmount1306,
                      kQueLine385, kQueLine367DependantAmountsTotal, kQueLine350BasicPersonalX}) {
      Slot(entry) = 0;
    }
  }

  GetLineOverride(kFormTP1, 386, &Slot(kResQueLine386SlipAmount));
  Override(376, kQueLine376Disability);

  Slot(kResTaxableIncomeFloored0Bracket) = FloorAtZero(Line(kQueLine299TaxableIncome));
  int64_t tax = 0;
  int64_t lowerBound = 0;
  int64_t baseTax = 0;
  int64_t excess = 0;
  int64_t ratePercent = 0;
  int64_t taxOnExcess = 0;
  CalcBracketTax(kQuebecJurisdiction, Line(kResTaxableIncomeFloored0Bracket), &tax, &lowerBound, &baseTax, &excess,
                 &ratePercent, &taxOnExcess, 0);
  Slot(kQueLine401TaxTaxableIncome) = tax;
  Slot(kResQueBracketRatePercent) = ratePercent;
  Override(401, kQueLine401TaxTaxableIncome);
}

void CalcQueLines358To386() {
  CopyAmountIfSet(&Slot(kResQuePersonAmount1306), Line(kResSpouseTransferOverrideSecond));
  if (NoPersonAmounts()) {
    Slot(kResQuePersonAmount) = 0;
    Slot(kResQuePersonAmount1306) = 0;
  }

  // Line 386 is computed afresh from both person amounts, as the pass
  // computed it before the amount of result 10 came in; the overrides,
  // additive ones included, apply once to the new amount.
  Slot(kQueLine386) = Line(kResQuePersonAmount1306) + Line(kResQuePersonAmount);
  GetLineOverride(kForm21000, 90, &Slot(kQueLine386));
  Override(386, kQueLine386);

  Slot(kQueLine358) = CalcQueLine402(0);
  Override(358, kQueLine358);
}

int64_t CalcQueTaxAfterCredits() {
  // Line 361 already went through the override of form 22000 line 34 in
  // this repeat: only a replacing one again.
  GetReplacingLineOverride(kForm22000, 34, &Slot(kQueLine361SplitBetweenSpouses));

  // The complementary amount: QPP, EI and line 354, at least the prorated
  // minimum.  Union dues (line 373) come in below with the other amounts.
  const int64_t complementary = std::max(ContributionsBase(), ProratedMinimum());
  const int64_t amounts = Line(kQueLine386) - Line(kQueLine358) + Line(kQueLine378TotalMedicalOutQ) +
                          Line(kQueLine367DependantAmountsTotal) + Line(kQueLine373UnionProfessionalDues) +
                          Line(kQueLine376Disability) + Line(kQueLine361SplitBetweenSpouses) +
                          Line(kQueLine350BasicPersonalX) + complementary;
  const int64_t credits = ApplyRate(amounts, YearParams.QueCreditRate);
  return FloorAtZero(Line(kQueLine401TaxTaxableIncome) -
                     (Line(kQueLine422LabourSponsoredFund) + Line(kResQuePoliticalContributionCreditTp) +
                      Line(kQueLine424Credit) + credits));
}

void StoreQueA03Line34() { CurResults[kExtTaxAfterCredits] = CalcQueTaxAfterCredits(); }

void CalcQueLines355To430() {
  const PersonRecord& p = CurrentRecord();

  outQueA68(0);
  Override(367, kQueLine367DependantAmountsTotal);

  Slot(kQueLine355) = ContributionsBase();
  Override(355, kQueLine355);
  Slot(kQueLine356GreaterProratedMin) =
      NoPersonAmounts() || TrusteeReturn() ? 0 : std::max(Line(kQueLine355), ProratedMinimum());
  Override(356, kQueLine356GreaterProratedMin);
  Slot(kQueLine357) = Line(kQueLine356GreaterProratedMin) + Line(kQueLine350BasicPersonalX);
  Override(357, kQueLine357);
  Slot(kQueLine359) = PositiveDiff(Line(kQueLine357), Line(kQueLine358));
  Override(359, kQueLine359);

  Slot(kQueLine395TotalCreditAmounts) =
      Line(kQueLine389DonationCredit) + Line(kQueLine386) + Line(kQueLine378TotalMedicalOutQ) + Line(kQueLine385) +
      Line(kQueLine367DependantAmountsTotal) + Line(kQueLine359) + Line(kQueLine384) +
      Line(kQueLine373UnionProfessionalDues) + Line(kQueLine376Disability) + Line(kQueLine361SplitBetweenSpouses) +
      Line(kQueLine381);
  Override(395, kQueLine395TotalCreditAmounts);
  Slot(kQueLine399CreditsAmount) = ApplyRate(Line(kQueLine395TotalCreditAmounts), YearParams.QueCreditRate);
  Override(399, kQueLine399CreditsAmount);
  Override(406, kQueLine399CreditsAmount);

  // Tax adjustments the user entered, then the foreign tax credit block.
  const bool adjustmentsEntered = p.inputCounts[kExtTaxAdjOVQ - kExtendedResultsBase] != 0;
  if (adjustmentsEntered) {
    Slot(kResQueTaxAdjustmentsEntered) = Line(kExtTaxAdjOVQ);
  }
  Slot(kResEntry806) = Line(kResQueTaxAdjustmentsEntered) + Line(kQueLine401TaxTaxableIncome);

  if (GetSection(CurrentPerson, kSectionDesignatedTrust, kSectionFirst) &&
      SectionValues.integers[0] == kDesignatedTrustChosen) {
    Slot(kQueForm25000Line411) = SectionValues.amounts[0];
  }
  GetLineOverride(kForm25000, 411, &Slot(kQueForm25000Line411));

  // Form 25000 line 409: the Quebec foreign tax credit (TP-772) of a
  // Quebec resident.
  if (p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec) {
    SetTp772Inputs(adjustmentsEntered);
    CalcProvForeignTaxCredit(0, LastPass != 0 ? 1 : 0);
  }
  SettleForeignBlockAmounts();

  Slot(kQueForm25000Line412) =
      Line(kQueLine399CreditsAmount) + Line(kQueForm25000Line411) + Line(kResProvForeignTaxCredit);
  GetLineOverride(kForm25000, 412, &Slot(kQueForm25000Line412));
  Slot(kQueForm25000Line413) = Line(kResEntry806) - Line(kQueForm25000Line412);
  GetLineOverride(kForm25000, 413, &Slot(kQueForm25000Line413));

  const bool noForeignBlock = Line(kResQueTaxAdjustmentsEntered) == 0 && Line(kResProvForeignTaxCredit) == 0 &&
                              Line(kQueForm25000Line411) == 0;
  Slot(kQueLine413) = noForeignBlock ? Line(kQueLine401TaxTaxableIncome) - Line(kQueLine399CreditsAmount)
                                     : Line(kQueForm25000Line413);
  Override(413, kQueLine413);

  const bool several = SeveralJurisdictions();
  if (several) {
    CalcQueMultiJurisTax(0);
    if (Line(kResQueTaxAfterCreditsSeveral) < 0) Slot(kQueLine430) = Line(kResQueTaxAfterCreditsSeveral);
    Override(430, kQueLine430);
  }
  Slot(kQueLine419) = several ? Line(kResQueTaxSeveralJurisdictions)
                              : PositiveDiff(Line(kQueForm25000Line412), Line(kResQuePoliticalContributionCreditTp));
  Override(419, kQueLine419);

  outQueAB0AB1(0);
}
