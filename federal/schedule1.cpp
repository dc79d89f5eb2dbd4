// Schedule 1 of the federal return: the non-refundable tax credits, the
// federal tax by brackets, the basic and the net federal tax.  One routine
// writes it for every output: the print pages (flags 0x01), the web results
// entries (0x02) and the e-filing elements (0x08).  Every amount is an entry
// of the person's results written under its Schedule 1 line number.
#include "federal/fedforms.h"

#include <cstdint>
#include <initializer_list>

#include "calc/brackettax.h"
#include "calc/familyclaims.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "output/efile/tiafields.h"
#include "output/outputmode.h"
#include "output/pagewriter.h"
#include "output/web/webresults.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"

namespace {

constexpr uint32_t kPrint = 0x01;
constexpr uint32_t kWebResults = 0x02;
constexpr uint32_t kEfile = 0x08;

// The jurisdiction of income earned outside every province (non-residents,
// other countries); also the province code of a person living abroad.
constexpr uint32_t kOutsideProvinces = 13;

// ResidencyFlags: the rental-income-only return of a non-resident, and any
// kind of non-resident or part-year residence.
constexpr uint8_t kResidencyRentalOnly = 0x04;
constexpr uint8_t kResidencyNotFullYear = 0x1d;

// The status change section and the slot of its kind; the kind of a change
// that gives the person a dependant.
constexpr int32_t kSectionStatusChanges = 51;
constexpr int kSlotStatusChange = 5;
constexpr int32_t kChangeGainsDependant = 11;

// The e-filing mark of a status change that brings an eligible dependant.
constexpr uint16_t kFieldDependantAfterChange = 5529;

bool IsWebFirst(uint32_t flags) { return (flags & kWebResults) != 0 && OutputMode == kModeWebFirst; }

// An amount linked, on the results page, to the first of the person's
// counters (table, row) that is raised; written plainly when none is or
// outside the first web results column.
struct WebLink {
  uint32_t flag;  // kWebFlagNote or kWebFlagOptimization
  int32_t row;
};

void PutLinked(uint32_t flags, uint16_t field, int64_t amount, std::initializer_list<WebLink> links) {
  if (IsWebFirst(flags)) {
    const PersonRecord& p = CurrentRecord();
    for (const WebLink& l : links) {
      const int32_t count = l.flag == kWebFlagNote ? p.NoteCounters[l.row] : p.OptimizationCounters[l.row];
      if (count > 0) {
        PutAmountIndexed(field, amount, l.flag, l.row);
        return;
      }
    }
  }
  PutAmount(field, amount);
}

// True when the person's first status change is of kind 11.
bool FirstChangeGainsDependant() {
  const int32_t slot = CurrentPerson == 1 ? 1 : 0;
  return GetSection(slot, kSectionStatusChanges, kSectionFirst) &&
         SectionValues.integers[kSlotStatusChange] == kChangeGainsDependant;
}

// Line 35 of the foreign part: the amount of result 611 prorated by the
// ratio of result 451 to result 46, at most the amount itself.
int64_t ProratedForeignAmount(const int64_t* r) {
  if (r[kResForeignCreditNetIncome] == 0) return 0;
  const double ratio =
      static_cast<double>(r[kResNumeratorForeignTaxRatio]) / static_cast<double>(r[kResForeignCreditNetIncome]);
  const int64_t prorated = ApplyRate(r[kResEntry611], ratio);
  return prorated < r[kResEntry611] ? prorated : r[kResEntry611];
}

// The page of a return of rental income only: the tax by brackets and the
// few lines that follow it.
void WriteRentalOnlyPage(const int64_t* r) {
  PutAmount(13, r[kResFedBracketTax]);
  PutAmount2(111, 215, r[kLine429BasicFederalTax]);
  PutAmount(112, r[kLine430SurtaxIncomeEarned]);
  PutAmount(15, r[kLine406BasicTax]);
  PutAmount(427, r[kLine427]);
}

void WriteCredits(uint32_t flags, int64_t* r) {
  PutAmount(300, r[kLine300BasicPersonal]);
  PutAmount(301, r[kLine301Age]);
  if (r[kLine303Spouse] > 0) CalcSpouseAmount(CurrentPerson, static_cast<int32_t>(flags));
  PutAmount(305, r[kLine305EligibleDependant]);
  PutAmount(306, r[kLine306InfirmDependants]);
  // A change that brings an eligible dependant is marked once for the
  // transmission; result 318 counts the mark.
  if ((flags & kEfile) != 0 && r[kLine303Spouse] == 0 && r[kLine305EligibleDependant] != 0 &&
      r[kResEntry318] == 0 && FirstChangeGainsDependant()) {
    PutSmallNumber(kFieldDependantAfterChange, 1);
    r[kResEntry318] += 1;
  }
  if ((flags & (kPrint | kWebResults)) != 0) {
    PutAmount(308, r[kLine308CppQppContributions]);
    PutAmount(310, r[kLine222CppQppContributions]);
  }
  PutAmount(313, r[kLine313AdoptionExpenses]);
  PutAmountFlags(312, r[kLine312EiPremiumsAllowed], kFlagFederalCents);
  PutAmount(314, r[kLine314PensionIncome]);
  PutAmount(315, r[kLine315Caregiver]);
  PutAmount(316, r[kLine316Disability]);
  PutAmount(318, r[kLine318Dependant]);
  PutLinked(flags, 319, r[kLine319StudentLoanInterest],
            {{kWebFlagOptimization, kOptReducedClaimInterestStudentLoans}});
  PutAmount(323, r[kLine323TuitionEducationAmounts]);
  PutAmount(324, r[kLine324TuitionAmountsTransferred]);
  PutAmount(326, r[kLine326SpouseTransfer]);
}

void WriteMedicalExpenses(uint32_t flags, const int64_t* r) {
  const int64_t claimed = r[kLine330MedicalExpensesClaimed];
  const int64_t allowed = r[kLine332MedicalExpenses];
  if ((flags & (kPrint | kWebResults)) != 0 && (allowed != 0 || claimed != 0)) {
    PutAmountAlways(330, claimed);
    if ((flags & kPrint) != 0) {
      const int64_t threshold = r[kResMedicalExpensesThreshold];
      PutAmountAlways(3301, threshold);
      PutAmountAlways(3302, PositiveDiff(claimed, threshold));
      PutAmountAlways(3321, allowed);
      PutAmountAlways(332, allowed);
    }
    PutAmount(331, r[kLine331OtherDependantsMedical]);
  }
  if ((flags & (kWebResults | kEfile)) != 0 && allowed > 0) {
    if ((flags & kEfile) != 0) {
      PutAmount(330, claimed);
      PutAmount(331, r[kLine331OtherDependantsMedical]);
    }
    if (OutputMode != kModeWebFirst && OutputMode != kModeWebSecond) {
      PutAmount(332, allowed);
    } else if ((flags & kWebResults) != 0) {
      PutLinked(flags, 332, allowed, {{kWebFlagOptimization, kOptMedicalFed}, {kWebFlagNote, kNoteOwnMedicalFed}});
    }
  }
}

void WriteCreditTotals(uint32_t flags, const int64_t* r) {
  PutAmount(335, r[kLine335TotalCreditAmounts]);
  PutAmount(338, r[kLine338NonRefundableCredits]);
  if ((flags & (kPrint | kWebResults | kEfile)) != 0)
    PutLinked(flags, 349, r[kLine349Donations],
              {{kWebFlagNote, kNoteDonationsFed},
               {kWebFlagOptimization, kOptDonationsFed},
               {kWebFlagOptimization, kOptDonationsFedClaimed}});
  if ((flags & kPrint) != 0)
    PutAmountAlways(350, r[kLine350NonRefundableCredits]);
  else if ((flags & (kWebResults | kEfile)) != 0)
    PutAmount(350, r[kLine350NonRefundableCredits]);
}

// Page 2: the tax on taxable income, the credits that reduce it, the basic
// federal tax.
void WriteTaxPage(const char* code, const PersonRecord& p, const int64_t* r) {
  BeginPage(code, 0, 0);
  PutAmountAlways(26, r[kResFedBracketTax]);
  PutAmount2(11, 28, r[kResTaxOnTaxableIncome]);
  PutAmount(29, r[kResFedCreditsAllowed]);
  PutAmount(426, r[kLine426OverseasEmploymentTax]);
  PutAmount2(232, 32, r[kResFedCreditDeductedTaxLeft]);
  PutAmountAlways(429, r[kLine429BasicFederalTax]);
  // The surtax on income earned outside every province, for a resident whose
  // income is split among jurisdictions.
  if (p.MinTaxMarker == 0 && p.MultiJurisFlag != 0 && (p.ResidencyFlags & kResidencyNotFullYear) == 0 &&
      r[kLine430SurtaxIncomeEarned] != 0) {
    PutCode(2000, "F3");
    PutAmount(2001, r[kLine430SurtaxIncomeEarned]);
  }
  PutAmount(36, r[kResFedForeignTaxCredit]);
}

void WriteBasicTax(uint32_t flags, const int64_t* r) {
  if ((flags & (kPrint | kWebResults)) != 0) {
    PutAmountAlways(406, r[kLine406BasicTax]);
    if ((flags & kPrint) != 0 && r[kResFedLoggingTaxCredit] != 0) {
      PutCode(9980, "P2");
      PutAmountAlways(9981, r[kResFedLoggingTaxCredit]);
    }
  }
  if ((flags & kEfile) != 0) PutAmountFlags(406, r[kLine406BasicTax], kFlagFederalCents);
  PutAmount(424, r[kLine424TaxSplitIncome]);
  PutAmount(425, r[kLine425DividendTaxCredit]);
  PutAmountFlags(427, r[kLine427], kFlagFederalCents);
}

// The lines of a person taxed on income earned outside the provinces.
void WriteOutsideProvinces(uint32_t flags, const int64_t* r) {
  PutAmount(445, r[kResWorldIncomeAdjustment]);
  if ((flags & kPrint) != 0) {
    PutAmount(217, r[kLine430SurtaxIncomeEarned]);
    PutAmount(218, r[kLine434]);
    PutAmount(37, r[kLine406BasicTax]);
    PutAmount(17, r[kResNetTaxBeforeLessDeducted]);
    if (r[kResFedForeignTaxCreditFigure] > 0) {
      PutAmount(431, r[kResFedForeignTaxCreditFigure]);
      PutAmount(433, r[kResNumeratorForeignTaxRatio]);
      PutAmount(71, r[kResForeignCreditNetIncome]);
      PutAmount(70, r[kResEntry611]);
      PutAmount(35, ProratedForeignAmount(r));
    }
  }
  if ((flags & kEfile) != 0 && PutAmountFlags(431, r[kResFedForeignTaxCreditFigure], kFlagFederalCents) != 0)
    PutAmount(433, r[kResNumeratorForeignTaxRatio]);
}

// Lines 409 and 410: the federal political contributions and their credit.
void WritePoliticalContributions(uint32_t flags, const PersonRecord& p, const int64_t* r) {
  const int64_t contributions = r[kExtPoliticalByJurisdiction];
  if ((flags & kPrint) != 0) PutAmount(409, contributions);
  // The credit already holds the user's override of line 410 from the pass;
  // only a replacing one is applied again, so that an added amount counts
  // once.
  int64_t credit = p.PoliticalCredits[0];
  GetReplacingLineOverride(kFormT1, 410, &credit);
  if ((flags & kEfile) == 0) {
    PutAmount(410, credit);
  } else if (p.MinTaxMarker == 0) {
    const int64_t basicTax = r[kLine406BasicTax];
    if (PutAmountFlags(410, credit < basicTax ? credit : basicTax, kFlagFederalCents) != 0)
      PutAmount(409, contributions);
  }
}

void WriteNetTax(uint32_t flags, const PersonRecord& p, const int64_t* r) {
  PutAmountFlags(412, r[kLine412InvestTaxCredit], kFlagFederalCents);
  if ((flags & kPrint) != 0) {
    PutAmountFlags(414, r[kLine414LabourSponsoredFunds], kFlagFederalCents);
    PutAmount(413, r[kLine413LabourSponsoredFunds]);
  }
  if ((flags & kWebResults) != 0) PutAmount(414, r[kLine414LabourSponsoredFunds]);
  if ((flags & kEfile) != 0 && p.MinTaxMarker == 0) {
    PutAmountFlags(414, r[kLine414LabourSponsoredFunds], kFlagFederalCents);
    if (r[kLine406BasicTax] != 0) PutAmount(413, r[kLine413LabourSponsoredFunds]);
  }
  if ((flags & (kPrint | kEfile)) != 0) PutAmountFlags(417, r[kLine417NetTaxBefore], kFlagFederalCents);
  if ((flags & kPrint) != 0) {
    PutAmount2(416, 2416, r[kResPoliticalContributionCreditPlusLines]);
    PutAmountAlways(420, r[kLine420NetTax]);
  }
  if ((flags & (kPrint | kEfile)) != 0) PutAmountFlags(418, r[kLine418], kFlagFederalCents);
}

}  // namespace

void outFedSchedule1(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const bool rentalOnly = (p.ResidencyFlags & kResidencyRentalOnly) != 0;
  if ((flags & kPrint) == 0 && rentalOnly) {
    PutAmountFlags(427, r[kLine427], kFlagFederalCents);
    return;
  }
  // Non-residents, part-year residents and income earned outside every
  // province take the pages of the outside-provinces layout.
  const bool outside = p.IdNumbers[kIdValueProvResidence] == kOutsideProvinces ||
                       (p.ResidencyFlags & kResidencyNotFullYear) != 0 || HasAllocatedIncome(static_cast<int32_t>(kOutsideProvinces));

  if ((flags & kPrint) != 0) {
    if (rentalOnly) {
      BeginPage("F08", 0, 0);
    } else {
      BeginPage(outside ? "S82" : "S01", 0, 0);
      p.Schedule1PageCount += 1;
    }
    // Field 1 and the bracket chart: the income taxed by the brackets.
    PutAmountAlways(1, r[kResIncomeTaxedBrackets]);
    int64_t tax = 0;
    CalcBracketTaxTotal(0, r[kResIncomeTaxedBrackets], &tax, kPrint);
    if (rentalOnly) {
      WriteRentalOnlyPage(r);
      return;
    }
  }

  WriteCredits(flags, r);
  WriteMedicalExpenses(flags, r);
  WriteCreditTotals(flags, r);
  if ((flags & kPrint) != 0) WriteTaxPage(outside ? "S83" : "S02", p, r);
  WriteBasicTax(flags, r);
  if ((flags & (kPrint | kEfile)) != 0 && (outside || p.ResidencyFlags != 0)) WriteOutsideProvinces(flags, r);
  WritePoliticalContributions(flags, p, r);
  WriteNetTax(flags, p, r);
}
