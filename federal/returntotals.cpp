#include "federal/returntotals.h"

#include <cstdint>

#include "common/money.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "specialforms/foreignblocks.h"

namespace {

// Identification value 3: 1 leaves out the Quebec tuition amount.
constexpr int kIdValueStatus3 = 3;
// The detail of TP-1 line 424 writes its three unused amounts in fields 30
// to 32 of this page.
constexpr uint8_t kLine424UnusedAmounts = 32;

// Donation kinds whose claims the page adds up, federal and Quebec.
constexpr int kFederalDonationKinds[] = {0, 1, 2, 3, 4};
constexpr int kQuebecDonationKinds[] = {0, 1, 2, 3, 4, 6};
constexpr int kFederal = 0;
constexpr int kQuebec = 1;

}  // namespace

void outReturnTotals() {
  const PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;
  const bool Q = p.QuebecReturn != 0;
  BeginPage(Q ? "N15" : "N16", 0, 0);

  // GST/HST rebate for the following year (GSTrebateInc), less the part the
  // employment expenses took off.
  PutAmount(1, PositiveDiff(r[kLine457EmployeeGstHst], r[kResGstHstRebateTakenOff]));
  if (Q) PutAmount(2, r[kResEntry1903]);  // QSTrebateInc
  PutAmount(8, r[kResCnilIncomeTotal]);   // CNIL-Inc-CF
  PutAmount(9, r[kResCnilExpenseTotal]);  // CNIL-Exp-CF
  if (Q) PutAmountAlways(10, r[kResQueCumulativeNetInvestLoss]);  // CNIL-Quebec
  PutAmount(11, r[kResFedRppPastServiceBefore]);
  PutAmount(13, r[kResFedRppPastServiceWhile]);
  if (Q) {
    PutAmount(12, r[kResEntry1094]);
    PutAmount(14, r[kResEntry1101]);
  }
  PutAmount(15, r[kResNextYearNewRrspRoom]);
  PutAmount(16, r[kResRrspRoomEndYear]);
  PutAmount(17, r[kResUndeductedRrspContributionsLeft]);
  PutAmount(18, r[kResTransitionalCarryForwardLeft]);
  PutAmount(19, r[kResYearPastServicePensionAdjustments]);
  PutAmount(20, r[kResHomeBuyersPlanBalanceYear]);
  PutSmallNumber(21, static_cast<int32_t>(static_cast<uint32_t>(r[kResHomeBuyersPlanYearsLeft])));
  PutAmount(60, r[kResNextYearRequiredHbpRepayment]);
  if (Q) {
    // The Quebec investment expense carry-forward records (QStratInvCFH).
    PutAmount(22, r[kQueForm24000Line20]);  // Opening-Bal
    PutAmount(23, r[kResEntry1426]);        // Deduct-2.qsc
    PutAmount(24, r[kQueForm24000Line44]);  // Deduct-1.qsc
    PutAmount(25, r[kQueForm24000Line36]);  // Recovery-ly
    PutAmount(26, r[kQueForm24000Line54]);
    PutAmount(27, r[kResEntry1490]);  // CarryOver.qs
    PutAmount(28, r[kResReturnTotalsPageField28]);
    PutAmount(29, r[kResReturnTotalsPageField29]);
    outQueLine424Details(kLine424UnusedAmounts);
  }

  int64_t gifts = 0;
  for (int k : kFederalDonationKinds) gifts += p.Donations[kFederal][k].claim;
  PutAmount(44, gifts);
  if (Q) {
    int64_t queGifts = 0;
    for (int k : kQuebecDonationKinds) queGifts += p.Donations[kQuebec][k].claim;
    PutAmount(45, queGifts);
  }
  PutAmount(61, r[kResTuitionEducationAmountCarriedForward]);  // Tuition-CF
  if (Q && CurIdNumbers[kIdValueStatus3] != 1) PutAmount(62, r[kQueForm33000Line40TuitionCarriedForward]);
  PutAmount(46, r[kResInvestTaxCreditBalanceCarried]);
  PutAmount(47, r[kResMinTaxCarryOverApplied]);
  if (Q) PutAmount(48, r[kResEntry525]);

  // The remainders of the foreign-country blocks that exist.
  int64_t foreignFederal = 0, foreignQuebec = 0;
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  for (int32_t index = 0; index < kForeignCountryBlocks; ++index) {
    int64_t federal = 0, quebec = 0;
    if (!ForeignCountryBlockRemainders(slot, index, &federal, &quebec)) continue;
    foreignFederal += federal;
    foreignQuebec += quebec;
  }
  PutAmount(49, foreignFederal);
  PutAmount(52, Q ? foreignQuebec : 0);
  PutAmount(63, r[kResStudentLoanInterestCarriedForward]);
  if (!Q) {
    PutAmount(55, r[kResVentureCapCreditCarriedForward] + r[kResBcVentureCapAmountsAbove]);  // VentCap-CF
    PutAmount(57, r[kResNovaScotiaEquityTaxCredit1196]);                                      // Equity-Cr-CF
    PutAmount(69, r[kResAlbertaRoyaltyRebateCarriedForward]);                                 // RoyaltyRebCF
    PutAmount(70, r[kResOntarioEmployeeOwnershipCreditLeft]);
    PutAmount(71, r[kResProvInvestorCreditAmountProv]);
    // SB-ITC-CF: province code 5's, or province code 11's when that is 0.
    const int64_t smallBusiness = r[kResSmallBusinessItcCarriedForward];
    PutAmount(73, smallBusiness != 0 ? smallBusiness : r[kResProvCode11CreditRecords]);
  }
  PutAmount(50, r[kResFedMovingExpensesDeducted]);
  if (Q) {
    PutAmount(51, r[kResQueMovingExpensesDeducted]);
    PutAmount(59, r[kResEntry885]);  // LogTaxCF.p
    PutAmount(64, r[kQueForm33000Line62InterestCarriedForward]);
  }
}
