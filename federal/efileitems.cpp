/*
 * Writes the federal e-filing items that follow the T1 General, and the direct deposit request.
 * outFedEfilePages goes through the other form writers in a fixed order and puts its own fields
 * between them, taken from the stored results; most parts depend on a result or a section count.
 * User overrides handled here change only the written copy, so repeated output does not add them
 * twice. outFedDirectDeposit reads at most two section 17 records, in one or two passes, and
 * writes first to the page already open and then to page "S59".
 */
#include "federal/efileitems.h"

#include <cstdio>

#include "calc/rounds.h"
#include "calc/splitincome.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/settings.h"
#include "federal/fedforms.h"
#include "federal/tuition.h"
#include "investments/invpages.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "quebec/queforms.h"
#include "specialforms/mintax.h"
#include "specialforms/specialpages.h"

namespace {

constexpr uint32_t kFlagPrint = 0x01;
// The e-filing amounts of the provincial mining credit lines are written in
// whole cents of the federal return.
constexpr uint32_t kFlagCents = 0x200;

constexpr int32_t kFormFed = 19000;
constexpr uint32_t kProvinceQuebec = 1;
constexpr uint32_t kProvinceOutside = 13;
constexpr int32_t kSplitIncomeAge = 18;
// The bits are 0x10, 0x08, 0x04 and 0x01; 0x02 is not among them, so that bit alone does not stop
// the split income form.
constexpr uint8_t kResidencyAnyOutside = 0x1d;

constexpr int32_t kSectionT4 = 1;
constexpr int32_t kSectionStockOption = 154;
constexpr int32_t kSectionSplitIncome = 155;

// Section 17, the direct deposit request, and its slots.
constexpr int32_t kSectionDirectDeposit = 17;
constexpr int32_t kDepositRecordsRead = 2;
constexpr int kSlotCtbClaim = 0;       // CTB-Claim.dd (integer)
constexpr int kSlotAccountNum = 1;     // AccountNum (text)
constexpr int kSlotBranch = 2;         // Branch.dd (integer)
constexpr int kSlotDirectDeposit = 3;  // DirectDeposit (integer)
constexpr int kSlotFinanInst = 4;      // FinanInst (integer)
constexpr int kSlotNewAddress = 5;     // New-Address (integer)
constexpr int32_t kBranchHighest = 99999;
constexpr int32_t kInstitutionHighest = 999;

// The identification text of field 108 of the deposit page.
constexpr int kIdTextPage108 = 18;

int64_t NotBelowZero(int64_t x) { return x > 0 ? x : 0; }

// Restores ReturnJurisdiction to 0 and reselects the person of the call on
// every way out: the form writers called in between may select the other
// person or a return.
class PersonReturnGuard {
 public:
  PersonReturnGuard() : slot_(CurrentPerson == 1 ? 1 : 0) {}
  ~PersonReturnGuard() {
    ReturnJurisdiction = 0;
    if (CurrentPerson != slot_) SelectPerson(slot_);
  }
  // A copy would run the destructor a second time and reselect the person at the wrong moment.
  PersonReturnGuard(const PersonReturnGuard&) = delete;
  PersonReturnGuard& operator=(const PersonReturnGuard&) = delete;

 private:
  int32_t slot_;
};

// Field 371: the self-employment earnings of the CPP schedule.
void WriteSelfEmploymentEarnings(const int64_t* r, uint32_t province) {
  const int64_t earnings = r[kResSelfEmploymentEarningsBeforeProration];
  const int64_t partnership = r[kLine122PartnershipIncome];
  const int64_t business = r[kResSelfEmploymentIncome];
  if (province == kProvinceQuebec) {
    // A Quebec business income with no earnings left still tells the
    // filing that there was self-employment: one dollar.
    const bool selfEmployed = partnership > 0 || (business > 0 && r[kQueLine164BusinessIncomeTotal] < 0);
    // Amounts are in cents, so 100 is the one dollar. It stands in only for earnings of exactly 0;
    // negative earnings are put as 0.
    PutAmount(371, earnings == 0 && selfEmployed ? 100 : NotBelowZero(earnings));
  } else if (earnings != partnership + business) {
    PutAmount(371, NotBelowZero(earnings));
  }
}

// The child care items of form 19000 (T1 line 214).
void WriteChildCareItems(const int64_t* r) {
  PutAmount(6795, r[kForm19000Line6795ChildCareExpenses]);
  PutAmount(6796, r[kResChildCareLimitChildrenDisability]);
  PutAmount(6801, r[kForm19000Line6801ChildCareWeekly]);
  // The weeks are sent only when kResMarkHigherIncomeSpouseClaims is set; the other items do not
  // depend on it.
  if (r[kResMarkHigherIncomeSpouseClaims] != 0) PutAmount(6798, r[kForm19000Line6798ChildCareWeeks]);
  PutSmallNumberAlways(9902, static_cast<int32_t>(r[kResCountChildrenUnder7]));
  PutAmount(9903, r[kResChildCareExpensesChildrenUnder]);
  PutSmallNumberAlways(9921, static_cast<int32_t>(r[kResCountChildrenDisability]));
  PutAmount(9972, r[kResChildCareExpensesChildrenDisability]);
  PutSmallNumberAlways(9904, static_cast<int32_t>(r[kResEntry846]));
  PutAmount(9971, r[kResChildCareExpensesChildren7]);
  PutAmountFlags(5530, r[kResEarnedIncomeComponent1653] + r[kResEarnedIncomeComponent1539] + r[kResEarnedIncomeBase],
                 kFlagNegativeAllowed);
}

// The amount of result entry under field with the user's override of form
// 19000 line applied to a copy: the result keeps the pass's value, so that
// an additive override is added once whatever the number of output calls.
void WriteOverridden(uint16_t field, int32_t line, int64_t amount) {
  GetLineOverride(kFormFed, line, &amount);
  PutAmount(field, amount);
}

}  // namespace

void outFedEfilePages(uint32_t flags) {
  // Must be created before the first writer runs, because it remembers the person selected at this
  // moment.
  PersonReturnGuard guard;
  const int32_t print = static_cast<int32_t>(flags);
  PersonRecord& p = CurrentRecord();
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  const uint32_t province = p.IdNumbers[kIdValueProvResidence];
  // The called writers may change results: read them through the pointer.
  const int64_t* r = CurResults;

  outFedSchedule1(flags);
  // A transfer of 0 does not settle it: the schedule also runs when the carry table still holds an
  // amount for this person's slot.
  if (r[kLine326SpouseTransfer] != 0 || RoundCarryTable[slot][kCarryProvCredits][kCarryPrevious] != 0)
    CalcSpouseTransfer(print);
  outFedS04(print);

  PutAmount(240, r[kLine240]);
  PutAmount(245, r[kLine245]);
  PutAmount(246, r[kLine246]);
  // The two withdrawals share field 247. When A is not 0 it is written with mark 259 and B is
  // ignored.
  if (r[kResHbpWithdrawalA] != 0) {
    PutAmount(247, r[kResHbpWithdrawalA]);
    PutMark(259);
  } else {
    PutAmount(247, r[kResHbpWithdrawalB]);
  }
  PutAmount(262, r[kLine262]);
  PutAmount(263, r[kLine263LlpWithdrawalsYear]);
  if (r[kResRrspSlipMark264] != 0) PutMark(264);

  PutAmount(373, r[kLine373SelfEmploymentEarnings]);
  WriteSelfEmploymentEarnings(r, province);

  if (r[kLine349Donations] != 0) CalcDonations(print);
  CalcTuitionAmounts(2, print);
  CalcWorldIncome(print);
  CalcLossCarryBack(print);

  if (r[kLine426OverseasEmploymentTax] != 0) {
    PutSmallNumberAlways(620, static_cast<int32_t>(r[kResEntry366]));
    PutAmountAlways(621, r[kResEntry852]);
    PutAmountAlways(635, r[kLine426OverseasEmploymentTax]);
  }

  CalcMinTaxBase(print);
  // Tested after CalcMinTaxBase, so that anything the call changes in these two values is taken
  // into account; keep this order.
  if (r[kResEntry519] != 0 && p.MinTaxMarker != 0) PutAmount(6791, r[kResEntry519]);

  if (r[kLine214ChildCare] != 0) WriteChildCareItems(r);

  if (r[kResCumNetInvestmentLoss] != 0 || r[kResCnilIncomeTotal] != 0 || r[kResCnilExpenseTotal] != 0 ||
      r[kForm19000Line5365] != 0) {
    PutAmount(6808, r[kForm19000Line6808]);
    PutAmount(6811, r[kForm19000Line6811]);
    PutAmount(5365, r[kForm19000Line5365]);
  }
  WriteOverridden(6810, 6810, r[kForm19000Line6810]);

  PutAmount(9900, r[kResBusinessStatementsTotalType1758]);
  PutAmount(9901, r[kResBusinessStatementsTotalType1759]);
  PutAmount(9916, r[kResAmountDeductedEmploymentIncomeLine]);

  CalcRespAipTax(print, 0);
  outFedS78(print);

  // All three conditions must hold: under 18, none of the tested residency bits, and at least one
  // section 155 record.
  if (p.age < kSplitIncomeAge && (p.ResidencyFlags & kResidencyAnyOutside) == 0 &&
      p.sectionCounts[kSectionSplitIncome] != 0)
    CalcFedSplitIncomeTax(1, flags);
  if (p.sectionCounts[kSectionT4] != 0 || p.sectionCounts[kSectionStockOption] != 0) CalcStockOptionDeferral(print);

  CalcMiningCreditProv10(print);
  PutAmountFlags(6885, r[kResManitobaMiningExplorationCreditYear], kFlagCents);
  PutAmountFlags(6886, r[kResManitobaMiningCreditCarriedBack946], kFlagCents);
  PutAmountFlags(6887, r[kResManitobaMiningCreditCarriedBack], kFlagCents);
  PutAmountFlags(6888, r[kResManitobaMiningCreditCarriedBack966], kFlagCents);
  outFedS22(print);

  // Any one of the three figures brings in both credit forms, so a zero total alone does not leave
  // them out.
  if (r[kResItcTotal] != 0 || r[kResItcFigure1822] != 0 || r[kResItcFigure1805] != 0) {
    CalcInvestmentTaxCredit(flags);
    CalcRefundableITC(flags);
  }

  // Lines 6485, 6487 and 6486 and line 6765: overridden on the written
  // value only.
  WriteOverridden(6485, 6485, r[kForm19000Line6485]);
  WriteOverridden(6487, 6487, r[kForm19000Line6487]);
  WriteOverridden(6486, 6486, r[kForm19000Line6486]);
  WriteOverridden(6765, 6765, r[kResPartnershipSlipTotal]);

  if (r[kLine255NorthernResidentsDeductions] > 0) CalcResidencePeriodDeduction(0, print);
  // Provinces 1 and 13, Quebec and outside, get no provincial forms from here.
  if (province != kProvinceQuebec && province != kProvinceOutside) OutProvForms(0, 0, print);
}

void outFedDirectDeposit(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  if (p.sectionCounts[kSectionDirectDeposit] == 0 || (flags & kFlagPrint) == 0) return;
  p.DirectDepositPageCount += 1;

  // The record loop moves the shared section position, so the caller's section context is kept by
  // this guard until the function returns.
  SectionCtxGuard sectionGuard;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  // Set when a refund record written to the page already open also carries the CTB claim. It holds
  // for the records and the pass that follow.
  bool claimed = false;
  // Requests the second pass. A lone refund record without the CTB claim leaves it false and is
  // finished in one pass.
  bool ask = false;
  int32_t blocks = 0;
  int32_t addressMarks = 0;
  // The first pass writes the identification blocks. The second returns to the same records for
  // the marks and account fields: a lone record of kind 5 writes its block first, then mark 7011
  // and fields 471 to 473.
  for (int32_t pass = 0; pass < 2; ++pass) {
    if (pass == 1 && !ask) break;
    int32_t read = 0;
    // The count is tested before GetSection, so a third record is not fetched. Records of other
    // kinds use up one of the two places as well.
    for (int32_t mode = kSectionFirst; read < kDepositRecordsRead && GetSection(person, kSectionDirectDeposit, mode);
         mode = kSectionNext, ++read) {
      const int32_t kind = SectionValues.integers[kSlotDirectDeposit];
      const bool refund = kind == 1 || kind == 2;
      const bool benefit = kind == 5;
      const int32_t branch = SectionValues.integers[kSlotBranch];
      const int32_t institution = SectionValues.integers[kSlotFinanInst];
      const char* account = SectionValues.texts[kSlotAccountNum];
      if (!account) account = "";
      // Numbers that "%05d" and "%03d" would widen are not written.
      const bool numbersValid =
          branch >= 0 && branch <= kBranchHighest && institution >= 0 && institution <= kInstitutionHighest;
      char branchText[8] = "";
      char institutionText[8] = "";
      // Leading zeros are kept: branch 123 becomes "00123" and institution 4 becomes "004".
      if (numbersValid) {
        std::snprintf(branchText, sizeof branchText, "%05d", branch);
        std::snprintf(institutionText, sizeof institutionText, "%03d", institution);
      }
      // Fills three fields in a row from first: branch, institution and account, so 460 means 460
      // to 462. With invalid numbers all three are left out, but the rest of the block is still
      // written.
      const auto deposit = [&](uint16_t first) {
        if (!numbersValid) return;
        PutText(first, branchText);
        PutText(static_cast<uint16_t>(first + 1), institutionText);
        PutText(static_cast<uint16_t>(first + 2), account);
      };
      const bool ctbClaim = SectionValues.integers[kSlotCtbClaim] == 1;

      // On page 4 of the T1 General, which was just written.
      if (refund && blocks == 0) {
        deposit(460);
        if (ctbClaim) {
          PutMark(463);
          claimed = true;
        }
      }
      if (refund) {
        if (pass == 1) PutMark(700);
        // Runs after claimed is set, so a refund with the CTB claim asks for the second pass and
        // still passes the test for a block below.
        if (pass == 0 && claimed) ask = true;
      } else if (benefit) {
        if (!claimed) ask = true;
        if (pass == 1) PutMark(7011);
      }
      if ((refund || benefit) && (EfileChannel == 3 || EfileChannel == 5))
        p.EfileReasons[kEfileFederal][kReasonUsedStartChangeDirectDeposit] += 1;

      if ((refund || benefit) && pass == 0 && (!claimed || ask)) {
        // The page is begun once; a second record adds its block to the same page.
        if (blocks == 0) BeginPage("S59", 0, 0);
        blocks += 1;
        if (refund) {
          PutMark(700);
          if (claimed) PutMark(463);
        }
        PutText(100, CurIdTexts[kIdTextFirstName]);
        PutText(101, CurIdTexts[kIdTextLastName]);
        PutSinText(102, CurIdTexts[kIdTextSin]);
        PutAddressText(103, 60, true, false);
        PutText(104, CurIdTexts[kIdTextPoBox]);
        PutText(105, CurIdTexts[kIdTextCity]);
        PutText(106, ProvinceAbbrev(CurIdNumbers[kIdValueProvince]));
        PutText(107, CurIdTexts[kIdTextPostCode]);
        PutPhoneNumber(109, CurIdTexts[kIdTextPhone], 0, false);
        // The count tells a given answer from none: 1 gives mark 1, any other given value mark 2.
        if (SectionValues.integerCounts[kSlotNewAddress] != 0) {
          PutMark(SectionValues.integers[kSlotNewAddress] == 1 ? 1 : 2);
          addressMarks += 1;
        }
        PutText(108, CurIdTexts[kIdTextPage108]);
        PutDateOrToday(110);
      }
      if (refund) {
        // By now "S59" is the current page, so this repeats the account fields there after the
        // ones put on the T1 page.
        deposit(460);
      } else if (benefit && pass == 1) {
        // Benefit account fields wait for the second pass, which a benefit record secures by
        // setting ask unless a claim has already done so.
        deposit(471);
      }
    }
    // If no record answered the address question, mark 2 is put as the default, at the end of each
    // pass that runs.
    if (blocks > 0 && addressMarks == 0) PutMark(2);
  }
}
