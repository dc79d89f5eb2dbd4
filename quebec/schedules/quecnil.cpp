#include "quebec/schedules/quecnil.h"

#include <algorithm>

#include "common/money.h"
#include "investments/yearend.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/quecapgains.h"

namespace {

constexpr uint32_t kCalculate = 0;

// Identification amounts (Quebec values) of the other investment expenses
// and income and of the loss carried into the year.
constexpr int kIdAmountOtherPropExpQuebec = 48;  // second amount of "Oth-Prop-Exp"
constexpr int kIdAmountOtherPropIncQuebec = 50;  // second amount of "Oth-Prop-Inc"
constexpr int kIdAmountCnilQuebec = 65;          // "CNIL-Quebec"

// Display flags ("Display-OV") that ask for the page.
constexpr int kDisplayFlagsPage[] = {4, 7, 8};

// Half of the resource deductions and of the resource income inclusions.
constexpr double kHalf = 0.5;
constexpr double kHalving = 2.0;

}  // namespace

void outQueA35(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* res = CurResults;
  const int64_t* entered = InputAmounts(p);
  const QueCapGainInputs& in = p.QueCapGainIn;
  const double R = PersonInclusionRate(p);

  // The taxable capital gains that count as investment income.
  const int64_t P = ApplyRate(in.slipD + in.slipE, R);
  const int64_t T = res[kQueLine292] > 0 ? res[kResW1CapGainsDeduction] : res[kQueLine139];
  const int64_t I1 = FloorAtZero(T - P);

  // Investment expenses of the year.
  const int64_t E1 = res[kResCnil6808ItemC] + res[kResCnil6808ItemB] + entered[kIdAmountOtherPropExpQuebec];
  const int64_t L = std::min(res[kQueLine290], res[kResW1CapGainsDeduction]);
  const int64_t rental = res[kQueLine136] + GetRentalNetIncome();
  const int64_t rentalLoss = FloorAtZero(-rental);
  const int64_t rentalIncome = FloorAtZero(rental);
  const int64_t partnershipLine29 = res[kQueForm32000Line29LimitedPartnershipIncome];
  const int64_t resourceHalf = DivideByRate(res[kQueLine241ResourceDeductions], kHalving);
  const int64_t E = resourceHalf + FloorAtZero(-partnershipLine29) + res[kResEntry930] + res[kQueLine231] +
                    res[kResQuePartnershipAmountU] + rentalLoss + L + E1;
  const int64_t adjustment = res[kQueLine260] + res[kQueForm34000Line64InvestExpenseAdjustment];
  const int64_t E2 = FloorAtZero(E - adjustment);
  const int64_t X1 = res[kQueLine252] + E2;

  // Investment income of the year.
  const int64_t resourceIncome = ApplyRate(res[kResQueResourceIncomeInclusions], kHalf);
  const int64_t otherIncome = res[kResSlipCapGainAmount] + entered[kIdAmountOtherPropIncQuebec];
  const int64_t I = FloorAtZero(partnershipLine29) + res[kQueLine130InterestIncome] + otherIncome +
                    res[kQueLine128TaxableDividends] + resourceIncome + rentalIncome + I1;

  const int64_t carriedIn = entered[kIdAmountCnilQuebec];
  res[kResQueCumulativeNetInvestLoss] = carriedIn - I + X1;
  if (flags == kCalculate) return;

  // An own page when there are taxable capital gains with a loss to show,
  // or when a display flag asks for it; else a page with mark 1 when there
  // is a loss to show.
  const int64_t cnil = res[kResQueCumulativeNetInvestLoss];
  const bool anyLoss = cnil != 0 || carriedIn != 0;
  bool asked = false;
  for (int flag : kDisplayFlagsPage) asked = asked || p.DisplayFlags[flag - 1] == 1;
  uint8_t mark = 1;
  if ((res[kQueLine139] != 0 && anyLoss) || asked)
    mark = 0;
  else if (!anyLoss)
    return;

  BeginPage("A35", 0, mark);
  if (mark == 0) p.QueA35PageCount += 1;
  PutText(3, p.IdTexts[kIdTextSin]);
  PutText(1, p.IdTexts[kIdTextLastName]);
  PutText(2, p.IdTexts[kIdTextFirstName]);
  PutAmount(16, FloorAtZero(-partnershipLine29));
  PutAmount(17, rentalLoss);
  PutAmount(18, res[kQueLine231]);
  PutAmount(19, res[kResQuePartnershipAmountU]);
  PutAmount(21, resourceHalf);
  PutAmount(23, E1);
  PutAmount(24, res[kResEntry930]);
  PutAmount(46, L);
  PutAmount(25, E);
  PutAmount(37, adjustment);
  PutAmount(41, E2);
  PutAmount(13, res[kQueLine252]);
  PutAmount(28, X1);
  PutAmount(26, res[kQueLine128TaxableDividends]);
  PutAmount(27, res[kQueLine130InterestIncome]);
  PutAmount(29, FloorAtZero(partnershipLine29));
  PutAmount(30, rentalIncome);
  PutAmount(31, res[kResQueResourceIncomeInclusions]);
  PutAmount(32, resourceIncome);
  PutAmount(33, otherIncome);
  PutAmount(60, res[kQueLine139]);
  PutAmount(61, P);
  PutAmount(62, res[kResXEligibleGainsCapGains]);
  PutAmount2(63, 54, I1);
  PutAmount(34, I);
  PutAmount(36, X1);
  PutAmount(38, I);
  PutAmount(50, X1 - I);
  PutAmount(35, carriedIn);
  PutAmount(39, FloorAtZero(-cnil));
  PutAmount(40, FloorAtZero(cnil));
}
