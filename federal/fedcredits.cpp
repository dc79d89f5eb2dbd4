#include "federal/fedcredits.h"

#include "calc/brackettax.h"
#include "calc/calcforms.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "person/personslots.h"
#include "provincial/provforms.h"
#include "specialforms/basicfedtax.h"
#include "specialforms/mintax.h"
#include "specialforms/specialpages.h"

namespace {

// Residency flags read here.
constexpr uint8_t kResidencyRentalOnly = 0x04;   // a return for rental income only
constexpr uint8_t kResidencyNonResident = 0x08;  // non-resident: world income and credit limit
constexpr uint8_t kResidencyNotFullYear = 0x1d;  // any non-resident or part-year kind

// Sections read here.
constexpr int kSectionStudentLoans = 11;
constexpr int kSectionSplitIncome = 155;

// Variables of the student loan section.
constexpr uint16_t kLoanInterest = 14031;  // Loan-Interest
constexpr uint16_t kLoanIntCF = 14032;     // Loan-Int-CF, with the year code as companion
constexpr uint16_t kLoanLimit = 14401;     // Loan-Limit
// Carry-forward year codes above this one are claimable this year.
constexpr int32_t kLoanCarryForwardFirstCode = 14;

constexpr uint32_t kPreBankruptReturn = 1;

// The person under this age may owe the tax on split income.
constexpr int32_t kSplitIncomeAge = 18;

// The provincial tax computed as in an ordinary repeat.
void CalcProvTaxAsOrdinaryPass(int32_t flags) {
  LastPassCleared cleared;
  CalcProvTax(flags);
}

// Sets a T1 line and applies the user's override of it.
void SetT1Line(int entry, int32_t line, int64_t amount) {
  CurResults[entry] = amount;
  GetLineOverride(kFormT1, line, &CurResults[entry]);
}

int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

// The student loan interest of the person's loan sections: the interest of
// the year with the claimable carry-forward, and the limit the user gave
// (the not-computed marker when none).
struct StudentLoans {
  int64_t interest = 0;
  int64_t limit = kNotComputed;
};

StudentLoans ReadStudentLoans() {
  StudentLoans loans;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  constexpr int32_t kFirst = kFieldRestart | kFieldInSection;
  constexpr int32_t kNext = kFieldNext | kFieldInSection;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionStudentLoans, mode); mode = kSectionNext) {
    for (int32_t f = kFirst; GetField(person, kLoanInterest, f); f = kNext) loans.interest += CurrentField.amount;
    for (int32_t f = kFirst; GetField(person, kLoanIntCF, f); f = kNext) {
      if (CurrentField.companionChoice > kLoanCarryForwardFirstCode) loans.interest += CurrentField.amount;
    }
    for (int32_t f = kFirst; GetField(person, kLoanLimit, f); f = kNext) loans.limit = CurrentField.amount;
  }
  return loans;
}

// T1 line 319 and the interest carried forward; the credit room drops by
// the credit claimed.
void CalcStudentLoanInterest(PersonRecord& p) {
  int64_t* r = CurResults;
  const double rate = YearParams.FedCreditRate;
  if (p.sectionCounts[kSectionStudentLoans] != 0) {
    const StudentLoans loans = ReadStudentLoans();
    r[kLine319StudentLoanInterest] =
        MinAmount(3, loans.interest, DivideByRate(r[kExtCreditRoom], rate), loans.limit);
    if (p.IdNumbers[kIdValueBankruptcy] != kPreBankruptReturn) {
      r[kResStudentLoanInterestCarriedForward] = PositiveDiff(loans.interest, r[kLine319StudentLoanInterest]);
      if (r[kResStudentLoanInterestCarriedForward] != 0)
        p.OptimizationCounters[kOptReducedClaimInterestStudentLoans] += 1;
    }
    GetLineOverride(kFormT1, 319, &r[kLine319StudentLoanInterest]);
  }
  r[kExtCreditRoom] = PositiveDiff(r[kExtCreditRoom], ApplyRate(r[kLine319StudentLoanInterest], rate));
}

// Line 350 as the tax steps use it (result 944); a non-resident's is
// limited to the credits allowed, with the income taxed and the bracket tax
// computed again.
void CalcCreditsAllowed(const PersonRecord& p) {
  int64_t* r = CurResults;
  if (p.ResidencyFlags & kResidencyNonResident) {
    CalcWorldIncome(0);
    CalcNonResBenefitIncome(0, 1, 0);
    CalcNonResCreditLimit(0);
    r[kResIncomeTaxedBrackets] = r[kLine400];
    if (r[kLine169NetWorldIncome] != kEmptyAmount && r[kLine169NetWorldIncome] > r[kLine400])
      r[kResIncomeTaxedBrackets] = r[kLine169NetWorldIncome];
    CalcBracketTax(0, r[kResIncomeTaxedBrackets], &r[kResFedBracketTax], &r[kResFedBracketLowerBound],
                   &r[kResFedBracketBaseTax], &r[kResFedBracketExcess], &r[kResFedBracketRatePercent],
                   &r[kResFedBracketTaxOnExcess], 0);
    r[kResTaxOnTaxableIncome] = r[kLine424TaxSplitIncome] + r[kResFedBracketTax];
    GetLineOverride(kFormT1, 350, &r[kResFedCreditsAllowed]);
  } else if (p.ResidencyFlags & kResidencyRentalOnly) {
    r[kResFedCreditsAllowed] = 0;
    GetLineOverride(kFormT1, 350, &r[kResFedCreditsAllowed]);
  } else {
    // A copy of line 350, which holds the user's override already: only a
    // replacing one is applied again.
    r[kResFedCreditsAllowed] = r[kLine350NonRefundableCredits];
    GetReplacingLineOverride(kFormT1, 350, &r[kResFedCreditsAllowed]);
  }
}

// The political contribution credit, line 414 and line 412 together.
void SumTaxCredits(const PersonRecord& p) {
  int64_t* r = CurResults;
  r[kResPoliticalContributionCreditPlusLines] =
      p.PoliticalCredits[0] + r[kLine414LabourSponsoredFunds] + r[kLine412InvestTaxCredit];
}

// T1 line 438 is never computed up from an override: the user's amount (of
// line 438, else of the Quebec line 454) is taken only when it is smaller,
// and never below 0.
void CapLine438() {
  int64_t* r = CurResults;
  int64_t given = r[kLine438FederalTransfer];
  if (!GetLineOverride(kFormT1, 438, &given) && !GetLineOverride(kFormTP1, 454, &given)) return;
  if (given < r[kLine438FederalTransfer]) r[kLine438FederalTransfer] = FloorAtZero(given);
}

}  // namespace

void CalcDependantDisabilityTransfer() { CalcDependantDisabilityTransfer(CurrentSlot()); }

void CalcDependantDisabilityTransfer(int32_t slot) {
  PersonRecord& p = PersonSlots[slot];
  if (p.personType != kPersonFamilyMember || p.FedDisability == 0) return;
  int64_t* r = p.results;
  const int64_t otherCredits = r[kResDependantAmounts305And306] + r[kLine314PensionIncome] +
                               r[kLine308CppQppContributions] + r[kLine303Spouse] + r[kLine301Age] +
                               r[kLine310CppQppContributions] + r[kLine300BasicPersonal] +
                               r[kLine312EiPremiumsAllowed];
  // What the dependant's taxable income leaves after its other credits is
  // what it uses of its disability amount; the rest may be transferred.
  const int64_t used = PositiveDiff(r[kLine400], otherCredits);
  r[kResDisabilityAmountDependantMemberCan] = PositiveDiff(r[kLine316Disability], used);
  int64_t transferred = r[kResDisabilityAmountDependantMemberCan];
  OffsetAmounts(&transferred, &r[kLine316Disability]);
}

void CalcFedCreditsTotal() { CalcFedCreditsTotal(CurrentSlot()); }

void CalcFedCreditsTotal(int32_t slot) {
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const int64_t* other = PersonSlots[1 - slot].results;

  // Tuition claimed as transferred from a child beyond what the children
  // transfer.
  int64_t received = r[kResFedTuitionReceivedTransfer];
  int64_t claimed = r[kLine324TuitionAmountsTransferred];
  if (CoupleFlag == 1) {
    received += other[kResFedTuitionReceivedTransfer];
    claimed += other[kLine324TuitionAmountsTransferred];
  }
  if (received > 0 && received < claimed) p.WarningCounters[kWarnAmountTransferTuitionEducationExpenses58] += 1;

  // T1 line 335: total of the credit amounts.
  r[kLine335TotalCreditAmounts] =
      r[kLine323TuitionEducationAmounts] + r[kLine324TuitionAmountsTransferred] + r[kLine313AdoptionExpenses] +
      r[kLine315Caregiver] + r[kLine319StudentLoanInterest] + r[kLine314PensionIncome] +
      r[kLine305EligibleDependant] + r[kLine306InfirmDependants] + r[kLine308CppQppContributions] +
      r[kLine326SpouseTransfer] + r[kLine316Disability] + r[kLine318Dependant] + r[kLine303Spouse] +
      r[kLine301Age] + r[kLine310CppQppContributions] + r[kLine300BasicPersonal] + r[kLine332MedicalExpenses] +
      r[kLine312EiPremiumsAllowed];
  GetLineOverride(kFormT1, 335, &r[kLine335TotalCreditAmounts], slot);
  // T1 line 338: the credits at the lowest federal rate.
  r[kLine338NonRefundableCredits] = ApplyRate(r[kLine335TotalCreditAmounts], YearParams.FedCreditRate);
  GetLineOverride(kFormT1, 338, &r[kLine338NonRefundableCredits], slot);
}

void CalcFedCreditsLimit() { CalcFedCreditsLimit(CurrentSlot()); }

void CalcFedCreditsLimit(int32_t slot) {
  CalcFedCreditsTotal(slot);
  int64_t* r = PersonSlots[slot].results;
  const int64_t afterDividendCredits =
      PositiveDiff(r[kResTaxOnTaxableIncome], r[kLine426OverseasEmploymentTax] + r[kLine425DividendTaxCredit]);
  r[kExtCreditRoom] =
      PositiveDiff(afterDividendCredits, ApplyRate(r[kLine335TotalCreditAmounts], YearParams.FedCreditRate));
}

void CalcFedNetTax() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;

  // T1 line 326: amounts transferred from the spouse.  When there is no new
  // amount, the line keeps the one the spouse transfer computed, which holds
  // the user's override already: only a replacing one is applied again.
  if (r[kResSpouseTransferOverride] != kEmptyAmount) {
    CopyAmountIfSet(&r[kLine326SpouseTransfer], r[kResSpouseTransferOverride]);
    GetLineOverride(kFormT1, 326, &r[kLine326SpouseTransfer]);
  } else {
    GetReplacingLineOverride(kFormT1, 326, &r[kLine326SpouseTransfer]);
  }

  // T1 line 319: interest on student loans, limited by the credit room.
  CalcStudentLoanInterest(p);

  // T1 line 315: caregiver amount.
  SetT1Line(kLine315Caregiver, 315, outSupportedPerson(0));

  CalcFedCreditsTotal();
  // T1 line 350: total federal non-refundable credits.
  SetT1Line(kLine350NonRefundableCredits, 350, r[kLine338NonRefundableCredits] + r[kLine349Donations]);
  CalcCreditsAllowed(p);

  // Basic federal tax, with the labour-sponsored funds credit not limited
  // yet, then limited to the federal tax when that is smaller.
  CalcFedLine414(kNotComputed, 0);
  CalcMinTaxForm(1, 0);
  CalcMinTaxBase(0);
  CalcBasicFederalTax();
  // An RRSP deduction claimed while the credits already take all the tax.
  if (LastPass != 0 && r[kLine208] != 0 &&
      r[kResTaxOnTaxableIncome] < r[kResPoliticalContributionCreditPlusLines] + r[kResFedCreditDeductedTaxLeft])
    p.NoteCounters[kNoteRrspDeductionClaimingFederalExceeds] += 1;
  if (r[kLine406BasicTax] < r[kLine414LabourSponsoredFunds]) CalcFedLine414(r[kLine406BasicTax], 0);

  // T1 line 412: investment tax credit; the recapture adds to line 406.
  CalcInvestmentTaxCredit(0);
  r[kLine406BasicTax] += r[kResItcRecaptures];
  // The credit's own step applied the override of line 412 already: only a
  // replacement is taken again, so an addition counts once.
  GetReplacingLineOverride(kFormT1, 412, &r[kLine412InvestTaxCredit]);
  SumTaxCredits(p);

  CalcRespAipTax(0, 0);
  CapLine438();
  if (p.age < kSplitIncomeAge && (p.ResidencyFlags & kResidencyNotFullYear) == 0 &&
      p.sectionCounts[kSectionSplitIncome] != 0)
    CalcFedSplitIncomeTax(1, 0);

  r[kResBasicTaxLessCredits] =
      PositiveDiff(r[kLine406BasicTax], r[kResFedLoggingTaxCredit] + r[kResPoliticalContributionCreditPlusLines]);

  // Minimum tax, then the provincial tax as an ordinary pass.
  CalcMinTaxAmount(0);
  CalcMinTaxRows96To107(0);
  CalcProvTaxAsOrdinaryPass(1);
  if (p.MinTaxMarker != 0) {
    CalcInvestmentTaxCredit(0);
    CalcITCClaim();
    SumTaxCredits(p);
  }
  CalcRefundableITC(0);
  CalcMinTaxAmount(0);
  CalcQuebecAbatement();
  CalcProvTaxAsOrdinaryPass(0);

  // Federal foreign tax credit, and T1 line 406 after it.
  r[kResTaxLeftForForeignCredit] = r[kLine429BasicFederalTax];
  CalcFedForeignTaxCredit(0);
  r[kLine406BasicTax] = PositiveDiff(r[kLine434], r[kResFedForeignTaxCredit]) + r[kResItcRecaptures];
  CalcMinTaxForeignCredit(0);
  CalcMinTaxAmount(0);
  CalcMinTaxRows96To107(0);
}
