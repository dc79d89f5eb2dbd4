// Federal non-refundable credits and net federal tax.  Expected amounts are
// computed by hand from the 2005 figures: credit rate 15% (the lowest
// federal rate, on the first $35,595.00 of taxable income), basic personal
// amount $8,648.00, disability amount $6,596.00, CPP maximum $1,861.20, EI
// maximum $760.50.  ApplyRate rounds half a cent away from zero.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedcredits.h"
#include "person/personslots.h"
#include "tests/federal/federal_fixture.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr uint32_t kOntario = 6;

class FedCredits : public FederalPersonTest {
 protected:
  FedCredits() : FederalPersonTest(kOntario) {}
};

// A section-11 instance of student loans.
std::string LoanSection(const std::string& items) {
  return StreamItem(9998, "11") + items + StreamItem(9999, "");
}

TEST_F(FedCredits, CreditAmountsAndTheirCredit) {
  // 8,648.00 + 1,861.20 + 760.50 = 11,269.70; x 15% = 1,690.455, which
  // rounds half away from zero to 1,690.46.
  R(kLine300BasicPersonal) = 8'648'00;
  R(kLine308CppQppContributions) = 1'861'20;
  R(kLine312EiPremiumsAllowed) = 760'50;
  CalcFedCreditsTotal();
  EXPECT_EQ(R(kLine335TotalCreditAmounts), 11'269'70);
  EXPECT_EQ(R(kLine338NonRefundableCredits), 1'690'46);
}

TEST_F(FedCredits, EveryCreditLineCountsOnce) {
  // Eighteen credit lines of 100.00 each: 1,800.00, credit 270.00.
  const int lines[] = {kLine323TuitionEducationAmounts, kLine324TuitionAmountsTransferred, kLine313AdoptionExpenses,
                       kLine315Caregiver, kLine319StudentLoanInterest, kLine314PensionIncome,
                       kLine305EligibleDependant, kLine306InfirmDependants, kLine308CppQppContributions,
                       kLine326SpouseTransfer, kLine316Disability, kLine318Dependant, kLine303Spouse, kLine301Age,
                       kLine310CppQppContributions, kLine300BasicPersonal, kLine332MedicalExpenses,
                       kLine312EiPremiumsAllowed};
  for (int entry : lines) R(entry) = 100'00;
  R(kResFedTuitionReceivedTransfer) = 100'00;  // as much as line 324: no warning
  CalcFedCreditsTotal();
  EXPECT_EQ(R(kLine335TotalCreditAmounts), 1'800'00);
  EXPECT_EQ(R(kLine338NonRefundableCredits), 270'00);
  EXPECT_EQ(CurrentRecord().WarningCounters[kWarnAmountTransferTuitionEducationExpenses58], 0);
}

TEST_F(FedCredits, OverridesOfLines335And338) {
  // Line 335 replaced by 10,000.00 gives 1,500.00 at 15%; line 338 then
  // raised by 10.00 (an added override) gives 1,510.00.
  GiveData(StreamItem(14208, "10000.00 335") + StreamItem(14208, "10.00 -338"));
  R(kLine300BasicPersonal) = 8'648'00;
  CalcFedCreditsTotal();
  EXPECT_EQ(R(kLine335TotalCreditAmounts), 10'000'00);
  EXPECT_EQ(R(kLine338NonRefundableCredits), 1'510'00);
}

TEST_F(FedCredits, TuitionClaimedFromChildrenBeyondWhatTheyTransferIsWarned) {
  const struct {
    const char* what;
    int64_t received, claimed, spouseReceived, spouseClaimed;
    int32_t warnings;
  } cases[] = {
      {"claimed more than received", 500'00, 800'00, 0, 0, 1},
      {"claimed as much as received", 800'00, 800'00, 0, 0, 0},
      {"nothing received", 0, 800'00, 0, 0, 0},
      // The couple's sums: 500 + 400 received against 800 + 0 claimed.
      {"the spouse's transfer covers the claim", 500'00, 800'00, 400'00, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CoupleFlag = 1;
    PersonSlots[0].WarningCounters[kWarnAmountTransferTuitionEducationExpenses58] = 0;
    R(kResFedTuitionReceivedTransfer) = c.received;
    R(kLine324TuitionAmountsTransferred) = c.claimed;
    OtherResults[kResFedTuitionReceivedTransfer] = c.spouseReceived;
    OtherResults[kLine324TuitionAmountsTransferred] = c.spouseClaimed;
    CalcFedCreditsTotal();
    EXPECT_EQ(CurrentRecord().WarningCounters[kWarnAmountTransferTuitionEducationExpenses58], c.warnings);
  }
}

TEST_F(FedCredits, CreditRoomIsTheTaxLeftAfterTheCredits) {
  const struct {
    const char* what;
    int64_t tax, dividendCredit, overseasCredit, basic, room;
  } cases[] = {
      // 5,000.00 - 500.00 = 4,500.00; credits 8,648.00 x 15% = 1,297.20;
      // room 3,202.80.
      {"tax left", 5'000'00, 500'00, 0, 8'648'00, 3'202'80},
      // 5,000.00 - (300.00 + 200.00) = 4,500.00, the same.
      {"both schedule credits", 5'000'00, 300'00, 200'00, 8'648'00, 3'202'80},
      // 1,000.00 of tax against 1,297.20 of credits: no room.
      {"credits above the tax", 1'000'00, 0, 0, 8'648'00, 0},
      // Dividend credit above the tax: floored before the credits.
      {"dividend credit above the tax", 1'000'00, 2'000'00, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    R(kResTaxOnTaxableIncome) = c.tax;
    R(kLine425DividendTaxCredit) = c.dividendCredit;
    R(kLine426OverseasEmploymentTax) = c.overseasCredit;
    R(kLine300BasicPersonal) = c.basic;
    CalcFedCreditsLimit();
    EXPECT_EQ(R(kExtCreditRoom), c.room);
  }
}

TEST_F(FedCredits, DependantDisabilityTransfer) {
  const struct {
    const char* what;
    int32_t type;
    uint8_t disabled;
    int64_t taxable, basic, disability;
    int64_t transferred, kept;
  } cases[] = {
      // 6,596.00 - (2,000.00 - 0) = 4,596.00 transferred, 2,000.00 kept.
      {"no other credits", kPersonFamilyMember, 1, 2'000'00, 0, 6'596'00, 4'596'00, 2'000'00},
      // 2,000.00 - 8,648.00 is below 0: all 6,596.00 is transferred.
      {"the basic amount uses the income", kPersonFamilyMember, 1, 2'000'00, 8'648'00, 6'596'00, 6'596'00, 0},
      // 20,000.00 - 8,648.00 = 11,352.00 covers the whole amount.
      {"income above all credits", kPersonFamilyMember, 1, 20'000'00, 8'648'00, 6'596'00, 0, 6'596'00},
      {"not eligible for the disability amount", kPersonFamilyMember, 0, 2'000'00, 0, 6'596'00, 0, 6'596'00},
      {"the applicant transfers nothing here", kPersonApplicant, 1, 2'000'00, 0, 6'596'00, 0, 6'596'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PersonRecord& p = PersonSlots[0];
    p.personType = c.type;
    p.FedDisability = c.disabled;
    R(kResDisabilityAmountDependantMemberCan) = 0;
    R(kLine400) = c.taxable;
    R(kLine300BasicPersonal) = c.basic;
    R(kLine316Disability) = c.disability;
    CalcDependantDisabilityTransfer();
    EXPECT_EQ(R(kResDisabilityAmountDependantMemberCan), c.transferred);
    EXPECT_EQ(R(kLine316Disability), c.kept);
  }
}

// The credits of the person in a slot, selected or not, are those the
// current person's credits give with that person selected: its own lines,
// its own overrides, the other slot's tuition lines for the warning.
TEST_F(FedCredits, CreditsOfASlotAreThoseOfTheSelectedPerson) {
  CoupleFlag = 1;
  testsupport::GivePersonData(1, StreamItem(14208, "40.00 -335"));
  struct Outcome {
    int64_t line335, line338, room, kept316, transferred;
    int32_t warnings;
  };
  Outcome outcomes[2] = {};
  for (int run = 0; run < 2; ++run) {
    for (int32_t s = 0; s < 2; ++s) {
      int64_t* r = PersonSlots[s].results;
      r[kLine300BasicPersonal] = s == 0 ? 8'648'00 : 2'000'00;
      r[kLine324TuitionAmountsTransferred] = s == 0 ? 50'00 : 300'00;
      r[kResFedTuitionReceivedTransfer] = s == 0 ? 100'00 : 100'00;
      r[kResTaxOnTaxableIncome] = 5'000'00;
      r[kLine400] = 3'000'00;
      r[kLine316Disability] = 6'596'00;
      PersonSlots[s].WarningCounters[kWarnAmountTransferTuitionEducationExpenses58] = 0;
    }
    PersonSlots[1].personType = kPersonFamilyMember;
    PersonSlots[1].FedDisability = 1;
    if (run == 0) {
      SelectPerson(1);
      CalcDependantDisabilityTransfer();
      CalcFedCreditsLimit();
    } else {
      SelectPerson(0);
      CalcDependantDisabilityTransfer(1);
      CalcFedCreditsLimit(1);
      EXPECT_EQ(CurrentPerson, 0);
    }
    const int64_t* r = PersonSlots[1].results;
    outcomes[run] = {r[kLine335TotalCreditAmounts], r[kLine338NonRefundableCredits], r[kExtCreditRoom],
                     r[kLine316Disability], r[kResDisabilityAmountDependantMemberCan],
                     PersonSlots[1].WarningCounters[kWarnAmountTransferTuitionEducationExpenses58]};
    // Slot 0 is left alone.
    EXPECT_EQ(PersonSlots[0].results[kLine335TotalCreditAmounts], 0) << run;
  }
  // 6,596.00 - (3,000.00 - 2,000.00) = 5,596.00 transferred, 1,000.00 kept;
  // 2,000.00 + 300.00 + 1,000.00 + 40.00 added = 3,340.00, credit 501.00.
  EXPECT_EQ(outcomes[0].transferred, 5'596'00);
  EXPECT_EQ(outcomes[0].kept316, 1'000'00);
  EXPECT_EQ(outcomes[0].line335, 3'340'00);
  EXPECT_EQ(outcomes[0].line338, 501'00);
  EXPECT_EQ(outcomes[0].room, 5'000'00 - 501'00);
  EXPECT_EQ(outcomes[0].warnings, 1);  // 200.00 received, 350.00 claimed
  for (int run = 1; run < 2; ++run) {
    EXPECT_EQ(outcomes[run].line335, outcomes[0].line335);
    EXPECT_EQ(outcomes[run].line338, outcomes[0].line338);
    EXPECT_EQ(outcomes[run].room, outcomes[0].room);
    EXPECT_EQ(outcomes[run].kept316, outcomes[0].kept316);
    EXPECT_EQ(outcomes[run].transferred, outcomes[0].transferred);
    EXPECT_EQ(outcomes[run].warnings, outcomes[0].warnings);
  }
  testsupport::ReleasePersonData(1);
}

// A single Ontario resident with the basic amount and tax on taxable income
// of 5,000.00: line 350 = 8,648.00 x 15% = 1,297.20, basic federal tax
// 5,000.00 - 1,297.20 = 3,702.80, and line 406 the same.
class FedNetTax : public FedCredits {
 protected:
  void SetUp() override {
    FedCredits::SetUp();
    R(kResTaxOnTaxableIncome) = 5'000'00;
    R(kLine300BasicPersonal) = 8'648'00;
  }
};

TEST_F(FedNetTax, StudentLoanInterestLimitedByTheCreditRoom) {
  const struct {
    const char* what;
    std::string loans;
    int64_t room;
    uint32_t bankruptcy;
    int64_t line319, carried, roomLeft;
    int32_t notes;
  } cases[] = {
      // 600.00 against a room of 45.00 / 15% = 300.00: 300.00 claimed and
      // 300.00 carried forward; the room is used up (300.00 x 15% = 45.00).
      {"limited by the room", LoanSection(StreamItem(14031, "600.00")), 45'00, 0, 300'00, 300'00, 0, 1},
      // 400.00 of the year + 200.00 carried from code 15; code 14 is too
      // old.  Room 1,000.00 / 15% = 6,666.67: all 600.00 claimed, 90.00 of
      // room used.
      {"carry-forward by year code",
       LoanSection(StreamItem(14031, "400.00") + StreamItem(14032, "200.00 15") + StreamItem(14032, "100.00 14")),
       1'000'00, 0, 600'00, 0, 910'00, 0},
      // The limit the user gave: 250.00 claimed, 350.00 carried.
      {"limited by Loan-Limit", LoanSection(StreamItem(14031, "600.00") + StreamItem(14401, "250.00")), 1'000'00, 0,
       250'00, 350'00, 962'50, 1},
      // Two sections add up: 300.00 + 300.00.
      {"two sections", LoanSection(StreamItem(14031, "300.00")) + LoanSection(StreamItem(14031, "300.00")), 45'00,
       0, 300'00, 300'00, 0, 1},
      // A pre-bankruptcy return carries nothing forward (the carry-forward
      // keeps the 1.23 it held).
      {"pre-bankruptcy return", LoanSection(StreamItem(14031, "600.00")), 45'00, 1, 300'00, 1'23, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveData(c.loans);
    PersonRecord& p = PersonSlots[0];
    p.sectionCounts[11] = 1;
    p.IdNumbers[kIdValueBankruptcy] = c.bankruptcy;
    p.OptimizationCounters[kOptReducedClaimInterestStudentLoans] = 0;
    R(kLine319StudentLoanInterest) = 0;
    R(kResStudentLoanInterestCarriedForward) = 1'23;
    R(kExtCreditRoom) = c.room;
    CalcFedNetTax();
    EXPECT_EQ(R(kLine319StudentLoanInterest), c.line319);
    EXPECT_EQ(R(kResStudentLoanInterestCarriedForward), c.carried);
    EXPECT_EQ(R(kExtCreditRoom), c.roomLeft);
    EXPECT_EQ(p.OptimizationCounters[kOptReducedClaimInterestStudentLoans], c.notes);
  }
}

TEST_F(FedNetTax, WithoutLoansTheRoomDropsByTheInterestAlreadyClaimed) {
  // No section 11: line 319 stays 100.00, and the room 45.00 - 15.00.
  R(kLine319StudentLoanInterest) = 100'00;
  R(kExtCreditRoom) = 45'00;
  CalcFedNetTax();
  EXPECT_EQ(R(kLine319StudentLoanInterest), 100'00);
  EXPECT_EQ(R(kExtCreditRoom), 30'00);
}

TEST_F(FedNetTax, Line438OverrideOnlyLowersTheTransfer) {
  const struct {
    const char* what;
    std::string overrides;
    int64_t line438;
  } cases[] = {
      {"no override", "", 500'00},
      {"above the computed amount: ignored", StreamItem(14208, "600.00 438"), 500'00},
      {"below it: taken", StreamItem(14208, "300.00 438"), 300'00},
      {"negative: 0", StreamItem(14208, "-50.00 438"), 0},
      // Added -120.00: 380.00, smaller.
      {"an added negative amount", StreamItem(14208, "-120.00 -438"), 380'00},
      {"Quebec line 454 below it", StreamItem(14208, "200.00 20454"), 200'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveData(c.overrides);
    R(kLine438FederalTransfer) = 500'00;
    CalcFedNetTax();
    EXPECT_EQ(R(kLine438FederalTransfer), c.line438);
  }
}

TEST_F(FedNetTax, TheChainToNetFederalTax) {
  // Political credit 100.00 + line 414 50.00 + line 412 0 = 150.00 (result
  // 418).  Line 406 = 3,702.80 + the ITC recapture 10.00 = 3,712.80, once
  // (not again when line 406 is recomputed after the foreign tax credit).
  // Result 79 = 3,712.80 - (logging credit 20.00 + 150.00) = 3,542.80.
  PersonSlots[0].PoliticalCredits[0] = 100'00;
  // Line 414 = 15% of a labour-sponsored amount of 333.33 = 50.00.
  R(kResCreditAmountA5) = 333'33;
  // The recapture: a credit of 10.00 on form line 6711.
  R(kResItcCreditKind17) = 10'00;
  R(kResFedLoggingTaxCredit) = 20'00;
  CalcFedNetTax();
  EXPECT_EQ(R(kLine335TotalCreditAmounts), 8'648'00);
  EXPECT_EQ(R(kLine350NonRefundableCredits), 1'297'20);
  EXPECT_EQ(R(kResFedCreditsAllowed), 1'297'20);
  EXPECT_EQ(R(kLine429BasicFederalTax), 3'702'80);
  EXPECT_EQ(R(kResTaxLeftForForeignCredit), 3'702'80);
  EXPECT_EQ(R(kResPoliticalContributionCreditPlusLines), 150'00);
  EXPECT_EQ(R(kLine406BasicTax), 3'712'80);
  EXPECT_EQ(R(kResBasicTaxLessCredits), 3'542'80);
}

// An RRSP deduction claimed while the credits take all the tax: with a tax
// of 1,000.00 on taxable income and credits of 8,648.00 x 15% = 1,297.20
// (result 103), 1,000.00 < 0 + 1,297.20, so the last pass notes it.  With
// the tax of 5,000.00 the credits leave tax, and without line 208 or
// before the last pass there is nothing to note.
TEST_F(FedNetTax, AnRrspDeductionWithNoTaxLeftIsNoted) {
  const struct {
    const char* what;
    int32_t lastPass;
    int64_t line208, tax;
    int32_t noted;
  } cases[] = {
      {"no tax left", 1, 2'000'00, 1'000'00, 1},
      {"tax left", 1, 2'000'00, 5'000'00, 0},
      {"no RRSP deduction", 1, 0, 1'000'00, 0},
      {"not the last pass", 0, 2'000'00, 1'000'00, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    SetUp();
    LastPass = c.lastPass;
    R(kLine208) = c.line208;
    R(kResTaxOnTaxableIncome) = c.tax;
    CalcFedNetTax();
    EXPECT_EQ(R(kResFedCreditDeductedTaxLeft), 1'297'20);
    EXPECT_EQ(PersonSlots[0].NoteCounters[kNoteRrspDeductionClaimingFederalExceeds], c.noted);
  }
}

// No investment tax credit and an added 100.00 on line 412: line 412 =
// 100.00 once (the credit's step adds it; the net tax step must not add it
// again), and a replacing 300.00 gives 300.00.
TEST_F(FedNetTax, AnAddedLine412OverrideCountsOnce) {
  const struct {
    const char* what;
    std::string overrides;
    int64_t line412;
  } cases[] = {
      {"added", StreamItem(14208, "100.00 -412"), 100'00},
      {"replacing", StreamItem(14208, "300.00 412"), 300'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveData(c.overrides);
    CalcFedNetTax();
    EXPECT_EQ(R(kLine412InvestTaxCredit), c.line412);
  }
}

TEST_F(FedNetTax, Line350AndTheCreditsTheTaxStepsUse) {
  const struct {
    const char* what;
    uint8_t residency;
    std::string overrides;
    int64_t line350, allowed;
  } cases[] = {
      // 1,297.20 + donations 75.00 = 1,372.20.
      {"resident", 0, "", 1'372'20, 1'372'20},
      // Added 100.00 on line 350: 1,472.20, and the copy is not raised
      // again.
      {"an added override", 0, StreamItem(14208, "100.00 -350"), 1'472'20, 1'472'20},
      {"a replacing override", 0, StreamItem(14208, "900.00 350"), 900'00, 900'00},
      // A rental-only return claims no credits against its tax.
      {"rental income only", 0x04, "", 1'372'20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GiveData(c.overrides);
    PersonSlots[0].ResidencyFlags = c.residency;
    R(kLine349Donations) = 75'00;
    CalcFedNetTax();
    EXPECT_EQ(R(kLine350NonRefundableCredits), c.line350);
    EXPECT_EQ(R(kResFedCreditsAllowed), c.allowed);
  }
}

TEST_F(FedNetTax, ANonResidentIsTaxedOnTheLargerOfTaxableAndWorldIncome) {
  const struct {
    const char* what;
    int64_t worldIncome;
    int64_t taxed, tax;
  } cases[] = {
      // 30,000.00 x 15% = 4,500.00.
      {"world income above taxable income", 30'000'00, 30'000'00, 4'500'00},
      // 20,000.00 x 15% = 3,000.00.
      {"world income below it", 10'000'00, 20'000'00, 3'000'00},
      {"world income not given", kEmptyAmount, 20'000'00, 3'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PersonSlots[0].ResidencyFlags = 0x08;
    R(kLine400) = 20'000'00;
    R(kLine169NetWorldIncome) = c.worldIncome;
    R(kLine424TaxSplitIncome) = 0;
    CalcFedNetTax();
    EXPECT_EQ(R(kResIncomeTaxedBrackets), c.taxed);
    EXPECT_EQ(R(kResFedBracketTax), c.tax);
    EXPECT_EQ(R(kResTaxOnTaxableIncome), c.tax);
  }
}

TEST_F(FedNetTax, SpouseTransferLine326) {
  // The amount of result 11 is copied; the empty marker leaves line 326
  // as the spouse transfer set it, where an added override is not made a
  // second time.
  GiveData(StreamItem(14208, "10.00 -326"));
  R(kResSpouseTransferOverride) = 1'000'00;
  CalcFedNetTax();
  EXPECT_EQ(R(kLine326SpouseTransfer), 1'010'00);
  R(kResSpouseTransferOverride) = kEmptyAmount;
  R(kLine326SpouseTransfer) = 510'00;
  CalcFedNetTax();
  EXPECT_EQ(R(kLine326SpouseTransfer), 510'00);
}

TEST_F(FedNetTax, TheLastPassFlagSurvivesTheProvincialTax) {
  LastPass = 1;
  CalcFedNetTax();
  EXPECT_EQ(LastPass, 1);
  LastPass = 0;
  CalcFedNetTax();
  EXPECT_EQ(LastPass, 0);
}

}  // namespace
