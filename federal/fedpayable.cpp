#include "federal/fedpayable.h"

#include "calc/calcforms.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "person/personslots.h"
#include "provincial/provforms.h"
#include "specialforms/ontmintax.h"
#include "specialforms/specialpages.h"

namespace {

constexpr uint32_t kQuebecCode = 1;
constexpr uint32_t kOntarioCode = 6;
constexpr uint32_t kNonResidentCode = 13;

// A return for rental income only.
constexpr uint8_t kResidencyRentalOnly = 0x04;

// GST/HST credit choices: this person applies, the other one does.
constexpr uint32_t kGstChoiceSelf = 1;
constexpr uint32_t kGstChoiceOther = 2;

// Amount-enclosed side of the federal return.
constexpr int32_t kEnclosedFederal = 0;

// Sets a T1 line and applies the user's override of it.
void SetT1Line(int entry, int32_t line, int64_t amount) {
  CurResults[entry] = amount;
  GetLineOverride(kFormT1, line, &CurResults[entry]);
}

// Whether the GST credit estimate is made for the current person: the
// person who applies; with no choice made, the applicant unless the spouse
// applies; and the spouse when the applicant chose the spouse.
bool EstimatesGstCredit() {
  const uint32_t own = CurrentRecord().GstCreditChoice;
  if (own == kGstChoiceSelf) return true;
  if (CurrentPerson == 0) {
    const uint32_t spouse = CoupleFlag == 1 ? PersonSlots[1].GstCreditChoice : 0;
    return own != kGstChoiceOther && spouse != kGstChoiceSelf;
  }
  return PersonSlots[0].GstCreditChoice == kGstChoiceOther;
}

}  // namespace

void CalcFedTotalPayable() {
  const PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const uint32_t province = p.IdNumbers[kIdValueProvResidence];

  CalcMinTaxCarryforward(0);

  // T1 line 417: net federal tax before the additions.
  int64_t line417 = 0;
  if (p.MinTaxMarker == 0) {
    line417 = r[kLine424TaxSplitIncome] != 0 ? r[kResLargerFinalSplitIncomeTax] : r[kResBasicTaxLessCredits];
  } else {
    line417 = r[kResFedMinTaxAmount] == 0
                  ? PositiveDiff(r[kLine406BasicTax], r[kResPoliticalContributionCreditPlusLines])
                  : r[kResEntry519];
  }
  SetT1Line(kLine417NetTaxBefore, 417, line417);

  // T1 line 420: net federal tax.
  r[kResNetTaxBeforeLessDeducted] = PositiveDiff(r[kLine417NetTaxBefore], r[kResWorldIncomeAdjustment]);
  SetT1Line(kLine420NetTax, 420, r[kLine418] + r[kResNetTaxBeforeLessDeducted]);

  // T1 line 428: provincial or territorial tax.
  if (province != kQuebecCode && province != kNonResidentCode) RunResidenceProvForms();
  GetLineOverride(kFormT1, 428, &r[kLine428ProvTerritorialTax]);

  // T1 line 435: total payable; a rental-only return owes its federal tax.
  if (p.ResidencyFlags & kResidencyRentalOnly) {
    SetT1Line(kLine435TotalPayable, 435, r[kLine406BasicTax]);
  } else {
    SetT1Line(kLine435TotalPayable, 435,
              r[kLine432] + r[kLine422SocialBenefitsRepayment] + r[kLine428ProvTerritorialTax] +
                  r[kLine421CppContributionsPayable] + r[kLine420NetTax]);
  }
}

void CalcFedRefundOrBalance() {
  const PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const bool quebecResident = p.IdNumbers[kIdValueProvResidence] == kQuebecCode;
  const bool rentalOnly = (p.ResidencyFlags & kResidencyRentalOnly) != 0;

  if (EstimatesGstCredit()) CalcGstCreditEstimate();

  // T1 line 437: total income tax deducted, with the non-resident tax and
  // the other federal tax withheld the user entered; without a Quebec return
  // the Quebec tax deducted is credited here too.
  int64_t deducted = r[kLine437TotalIncomeTax] + r[kExtNonResIt] + r[kExtOtherFit];
  if (p.QuebecReturn == 0) deducted += r[kQueLine451TaxDeducted];
  SetT1Line(kLine437TotalIncomeTax, 437, deducted);

  // T1 line 439: a Quebec resident's tax deducted less the transfer to
  // Quebec.
  if (quebecResident) {
    SetT1Line(kLine439IncomeTaxDeducted, 439,
              PositiveDiff(r[kResT4fTaxDeducted] + r[kLine437TotalIncomeTax], r[kLine438FederalTransfer]));
  }
  GetLineOverride(kFormT1, 456, &r[kLine456RefundableCredits]);
  GetLineOverride(kFormT1, 457, &r[kLine457EmployeeGstHst]);
  GetLineOverride(kFormT1, 476, &r[kLine476InstalmentsPaid]);

  // T1 line 479: provincial or territorial credits.
  if (!quebecResident)
    SetT1Line(kLine479ProvincialCredits, 479, r[kResAlbertaSavingsCredit] + r[kResProvCreditForLine479]);

  // T1 line 482: total credits.  A Quebec resident claims the tax deducted
  // of line 439, and the CPP overpayment on the Quebec return.
  const int64_t common = r[kLine441YukonFirstNations] + r[kLine457EmployeeGstHst] + r[kLine454RefundableItc] +
                         r[kLine479ProvincialCredits] + r[kLine476InstalmentsPaid] +
                         r[kLine456RefundableCredits] + r[kLine452MedicalSupplement] +
                         r[kLine440RefundableAbatement] + r[kLine450EiOverpayment];
  if (quebecResident) {
    SetT1Line(kLine482TotalCredits, 482, common + r[kLine439IncomeTaxDeducted]);
  } else {
    SetT1Line(kLine482TotalCredits, 482,
              common + r[kResT4fTaxDeducted] + r[kLine437TotalIncomeTax] + r[kLine448CppOverpayment]);
  }

  // T1 lines 483 to 485: the difference, the refund and the balance owing;
  // a rental-only return sets the tax deducted against the total payable.
  const int64_t credits = rentalOnly ? r[kLine437TotalIncomeTax] : r[kLine482TotalCredits];
  SetT1Line(kLine483RefundBalanceOwing, 483, r[kLine435TotalPayable] - credits);
  SetT1Line(kLine484Refund, 484, FloorAtZero(-r[kLine483RefundBalanceOwing]));
  SetT1Line(kLine485BalanceOwing, 485, FloorAtZero(r[kLine483RefundBalanceOwing]));

  // T1 lines 465 and 466: the part of an Ontario resident's refund given up
  // and the refund left.
  if (p.IdNumbers[kIdValueProvResidence] == kOntarioCode) {
    const int64_t givenUp = r[kExtOntarioFund];
    SetT1Line(kLine465RefundUp, 465, r[kLine484Refund] < givenUp ? r[kLine484Refund] : givenUp);
    SetT1Line(kLine466RefundLeft, 466, PositiveDiff(r[kLine484Refund], givenUp));
  }

  // T1 line 486: amount enclosed.
  SetT1Line(kLine486AmountEnclosed, 486, GetAmountEnclosed(kEnclosedFederal, r[kLine485BalanceOwing]));

  r[kLine483RefundBalanceOwing] = r[kLine485BalanceOwing] - r[kLine484Refund];
  r[kResPartnershipSlipTotal] = SumPartnershipSlipAmounts();
}
