// Why a return may not be filed electronically: the reasons the analysis
// counts for a person who is otherwise eligible, one situation at a time,
// the rows skipped for a return already accepted, the test client, and the
// QST registration number.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/rounds.h"
#include "outputphase/efile/eligibility.h"
#include "person/capgaintotals.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "specialforms/foreignblocks.h"
#include "tests/output/output_fixture.h"
#include "tests/support/stream_builder.h"

namespace {

// The filing services' status, which the run date sets.
int32_t* Services() { return const_cast<YearParameters&>(YearParams).FilingServiceStatus; }

using testsupport::StreamItem;
using Reasons = std::map<int, int32_t>;

constexpr int kIdValueStatus = 49;
constexpr int kIdTextPhoneOffice = 7;
constexpr const char* kValidSin = "130 692 544";

class EligibilityTest : public outputtest::OutputTest {
 public:
  void SetUp() override {
    OutputTest::SetUp();
    EfileChannel = 1;
    LayoutCode = 4;
    TestTransmission = 0;
    FederalEfileSetUp = QuebecEfileSetUp = 1;
    ChildCareRowCount = 0;
    Services()[kFederalService] = kServiceOpen;
    Services()[kQuebecService] = kServiceOpen;
    for (int s = 0; s < 2; ++s) MakeEligible(PersonSlots[s], s == 0 ? kValidSin : "046 454 286");
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[1].personType = kPersonSpouse;
  }
  void TearDown() override {
    FamilyTable[0].stream = stream_;  // the base fixture's, released below when ours
    if (own_) std::free(ownStream_);
    own_ = false;
    ownStream_ = nullptr;
    TestTransmission = 0;
    OutputTest::TearDown();
  }

  // A Quebec resident who files both returns and gives nothing that stops
  // either from being filed electronically.
  static void MakeEligible(PersonRecord& p, const char* sin) {
    p.QuebecReturn = 1;
    p.IdTexts[kIdTextSin] = sin;
    p.IdTexts[kIdTextFirstName] = "Marc";
    p.IdTexts[kIdTextLastName] = "Tremblay";
    p.IdTexts[kIdTextStreet] = "12 rue Principale";
    p.IdTexts[kIdTextCity] = "Laval";
    p.IdTexts[kIdTextPostCode] = "H7A 1A1";
    p.IdTexts[kIdTextPhone] = "450-555-1234";
    p.IdNumbers[kIdValueProvince] = 1;
    p.IdNumbers[kIdValueProvResidence] = 1;
    p.results[kLine150TotalIncome] = 40'000'00;
    p.results[kQueLine199TotalIncome] = 40'000'00;
  }

  // Gives the applicant client data: the stream and its sections' counts.
  void Give(const std::string& stream, const std::vector<int>& sections) {
    ownStream_ = static_cast<char*>(std::malloc(stream.size() + 1));
    std::memcpy(ownStream_, stream.data(), stream.size());
    ownStream_[stream.size()] = 0;
    own_ = true;
    FamilyTable[0].stream = ownStream_;
    FamilyTable[0].streamSize = static_cast<uint32_t>(stream.size() + 1);
    for (int s : sections) ++PersonSlots[0].sectionCounts[s];
  }

  static Reasons NonZero(int j) {
    Reasons out;
    for (int i = 0; i < kEfileReasonCount; ++i)
      if (PersonSlots[0].EfileReasons[j][i] != 0) out[i] = PersonSlots[0].EfileReasons[j][i];
    return out;
  }

  char* ownStream_ = nullptr;
  bool own_ = false;
};

std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "");
}

struct Case {
  const char* name;
  std::function<void(EligibilityTest&, PersonRecord& p, PersonRecord& spouse)> given;
  Reasons federal;
  Reasons quebec;
};

// Each situation stops what the rule says, and nothing else.
TEST_F(EligibilityTest, EachRuleOnAnEligiblePerson) {
  const Case cases[] = {
      {"eligible", [](auto&, auto&, auto&) {}, {}, {}},
      {"SIN check digit wrong", [](auto&, auto& p, auto&) { p.IdTexts[kIdTextSin] = "130 692 545"; },
       {{kReasonSinSocialInsuranceNumberMissing, 1}}, {{kReasonSinSocialInsuranceNumberMissing, 1}}},
      {"SIN begins with 0", [](auto&, auto& p, auto&) { p.IdTexts[kIdTextSin] = "046 454 286"; },
       {{kReasonSinSocialInsuranceNumberBegins, 1}}, {{kReasonSinSocialInsuranceNumberBegins, 1}}},
      {"SIN begins with 9: Quebec only", [](auto&, auto& p, auto&) { p.IdTexts[kIdTextSin] = "900 000 001"; },
       {}, {{kReasonSinSocialInsuranceNumberBegins90, 1}}},
      {"no postal code", [](auto&, auto& p, auto&) { p.IdTexts[kIdTextPostCode] = ""; },
       {{kReasonAddressIncompleteIndicateStreetCity, 1}}, {{kReasonAddressIncompleteIndicateStreetCity, 1}}},
      {"no postal code on channel 3: Quebec only",
       [](auto&, auto& p, auto&) {
         p.IdTexts[kIdTextPostCode] = "";
         EfileChannel = 3;
       },
       {}, {{kReasonAddressIncompleteIndicateStreetCity, 1}}},
      {"street of a post office box: Quebec", [](auto&, auto& p, auto&) { p.IdTexts[kIdTextStreet] = "cp 44"; },
       {}, {{kReasonTaxpayerAddressCannotBeginO, 1}}},
      // Reason 4 holds the character code of the country's first letter.
      {"country entered", [](auto&, auto& p, auto&) { p.IdTexts[kIdTextCountry] = "\xC9tats-Unis"; },
       {{kReasonMailingAddressOutsideCanada, 0xC9}}, {{kReasonMailingAddressOutsideCanada, 0xC9}}},
      {"bankrupt", [](auto&, auto& p, auto&) { p.IdNumbers[kIdValueBankruptcy] = 1; }, {{kReasonBankrupt, 1}},
       {{kReasonBankrupt, 1}}},
      {"resident part of the year", [](auto&, auto& p, auto&) { p.ProrationFactor1 = 0.5; },
       {{kReasonNonResidentDeemedResidentImmigrated, 1}}, {{kReasonNonResidentDeemedResidentImmigrated, 1}}},
      {"deceased", [](auto&, auto& p, auto&) { p.status = 2; }, {{kReasonPersonDeceased, 1}},
       {{kReasonOptionalAlreadyFiledDeceasedTaxpayer, 1}}},
      // A death whose optional return was already filed (Optional-Return 1,
      // Return-Type 1).
      {"optional return filed",
       [](auto& t, auto&, auto&) {
         t.Give(Section(51, StreamItem(12100, "4") + StreamItem(14713, "1") + StreamItem(14551, "1")), {51});
       },
       {{kReasonPersonDeceased, 1}}, {{kReasonOptionalAlreadyFiledDeceasedTaxpayer, 1}}},
      {"service not open yet",
       [](auto&, auto&, auto&) { Services()[kFederalService] = kServiceNotYetOpen; },
       {{kReasonVersionNotSupportNetFileUpdate, 1}}, {}},
      // Channels 3 and 5 skip the version test for layouts 6 and 7.
      {"service not open yet, channel 5 layout 6",
       [](auto&, auto& p, auto&) {
         Services()[kFederalService] = kServiceNotYetOpen;
         Services()[kQuebecService] = kServiceNotYetOpen;
         EfileChannel = 5;
         LayoutCode = 6;
         p.IdTexts[kIdTextPhoneOffice] = "514-555-9876";
       },
       {}, {}},
      {"service closed", [](auto&, auto&, auto&) { Services()[kQuebecService] = kServiceClosed; },
       {}, {{kReasonGovernmentNoLongerAcceptingElectronically, 1}}},
      {"no income at all",
       [](auto&, auto& p, auto&) { p.results[kLine150TotalIncome] = p.results[kQueLine199TotalIncome] = 0; },
       {{kReasonNoIncomeReportWishUse, 1}}, {{kReasonNoIncomeReportWishUse, 1}}},
      {"no income, said so", [](auto&, auto& p, auto&) {
         p.results[kLine150TotalIncome] = p.results[kQueLine199TotalIncome] = 0;
         p.IdNumbers[kIdValueNoIncome] = 1;
       },
       {}, {}},
      {"federal e-filing not set up", [](auto&, auto&, auto&) { FederalEfileSetUp = 0; },
       {{kReasonEfileSetupIncomplete, 1}}, {}},
      {"digit in the first name", [](auto&, auto& p, auto&) { p.IdTexts[kIdTextFirstName] = "Marc2"; },
       {{kReasonFirstNameInvalidNotContain, 1}}, {}},
      // Digits are allowed in a city, a slash is not.
      {"slash in the city", [](auto&, auto& p, auto&) { p.IdTexts[kIdTextCity] = "Laval/3"; },
       {{kReasonCityNameAddressInvalidNot, 1}}, {}},
      {"seven federal statements", [](auto&, auto& p, auto&) { p.StatementCounts[0] = 7; },
       {{kReasonReportingMore6BusinessSchedules, 1}}, {}},
      {"six federal, nine Quebec statements",
       [](auto&, auto& p, auto&) {
         p.StatementCounts[0] = 6;
         p.StatementCounts[1] = 9;
       },
       {}, {}},
      {"ten Quebec statements", [](auto&, auto& p, auto&) { p.StatementCounts[1] = 10; }, {},
       {{kReasonReportingMore9SourcesSelf, 1}}},
      {"first return on channel 3", [](auto&, auto& p, auto&) {
         p.FirstYearFlags[0] = p.FirstYearFlags[1] = 1;
         EfileChannel = 3;
       },
       {{kReasonFilingFirstTime, 1}}, {}},
      {"first return on channel 1", [](auto&, auto& p, auto&) { p.FirstYearFlags[0] = p.FirstYearFlags[1] = 1; },
       {}, {}},
      // Channel 2 files in Quebec mode 5, which needs a valid telephone.
      {"no valid telephone on channel 2", [](auto&, auto& p, auto&) {
         p.IdTexts[kIdTextPhone] = "";
         EfileChannel = 2;
       },
       {}, {{kReasonValidHomeBusinessPhoneNumber, 1}}},
      {"spouse with the same SIN",
       [](auto&, auto&, auto& s) {
         CoupleFlag = 1;
         s.IdTexts[kIdTextSin] = kValidSin;
       },
       {{kReasonSameSinSocialInsuranceNumber, 1}}, {{kReasonSameSinSocialInsuranceNumber, 1}}},
      {"married, the spouse's names missing",
       [](auto&, auto& p, auto& s) {
         CoupleFlag = 1;
         p.IdNumbers[kIdValueStatus] = 2;
         s.IdTexts[kIdTextFirstName] = "";
         s.IdTexts[kIdTextLastName] = "";
       },
       {}, {{kReasonFirstNameSpouseRequired, 1}, {kReasonSpouseName, 2}}},
      {"spouse without income", [](auto&, auto&, auto& s) {
         CoupleFlag = 1;
         s.results[kLine150TotalIncome] = s.results[kQueLine199TotalIncome] = 0;
       },
       {{kReasonSpouseNoIncomeReportWish, 1}}, {{kReasonSpouseNoIncomeReportWish, 1}}},
      // The applicant's answer that the spouse had no income.
      {"spouse without income, confirmed",
       [](auto& t, auto&, auto& s) {
         CoupleFlag = 1;
         s.results[kLine150TotalIncome] = s.results[kQueLine199TotalIncome] = 0;
         t.Give(StreamItem(10013, "1"), {});
       },
       {}, {}},
      {"T4 with QPP contributions and CPP earnings",
       [](auto& t, auto&, auto&) { t.Give(Section(1, StreamItem(13096, "900.00") + StreamItem(13909, "20000.00")), {1}); },
       {{kReasonQppContributionsT4ReportedCpp, 1}}, {{kReasonQppContributionsT4ReportedCpp, 1}}},
      // A former spouse named but without SIN or birth date.
      {"former spouse without SIN",
       [](auto& t, auto&, auto&) {
         t.Give(Section(3, StreamItem(12508, "1") + StreamItem(12557, "Roy") + StreamItem(12509, "Julie")), {3});
       },
       {}, {{kReasonNameSinRelatedParty, 1}, {kReasonSpouseDateBirthRequiredSpouse, 1}}},
      {"former spouse complete",
       [](auto& t, auto&, auto&) {
         t.Give(Section(3, StreamItem(12508, "1") + StreamItem(12557, "Roy") + StreamItem(12509, "Julie") +
                               StreamItem(1028, kValidSin) + StreamItem(12410, "01-02-1960")),
                {3});
       },
       {}, {}},
      // Arrears (code 7) paid to a former spouse, with the support deducted.
      {"support arrears paid",
       [](auto& t, auto& p, auto&) {
         p.results[kQueLine225SupportPaymentsDeductible] = 500'00;
         t.Give(Section(3, StreamItem(12508, "1") + StreamItem(12557, "Roy") + StreamItem(12509, "Julie") +
                               StreamItem(1028, kValidSin) + StreamItem(12410, "01-02-1960") +
                               StreamItem(14220, "500.00 7") + StreamItem(14220, "200.00 4")),
                {3});
       },
       {}, {{kReasonClaimingSupportPaymentsArrears, 1}}},
      // A Nova Scotia credit (province 0: the residence's) counts in the
      // federal table only.
      {"research credit recaptured in Nova Scotia",
       [](auto& t, auto& p, auto&) {
         p.IdNumbers[kIdValueProvResidence] = 4;
         t.Give(Section(76, StreamItem(14284, "0") + StreamItem(14535, "100.00")), {76});
       },
       {{kReasonClaimingNsResearchDevelopmentCredit, 1}}, {}},
      {"foreign rental income without a statement",
       [](auto& t, auto&, auto&) { t.Give(Section(26, StreamItem(17010, "6") + StreamItem(13842, "1000.00")), {26}); },
       {{kReasonForeignRentalIncomeWithoutProviding, 1}, {kReasonRegardingForeignRentalIncomeWithout, 1}},
       {{kReasonForeignRentalIncomeWithoutProviding, 1}, {kReasonRegardingForeignRentalIncomeWithout, 1}}},
      // Employment-expense forms: every kind but 5 makes a TP-59, and the
      // forms need the general employment conditions (section 94).
      {"two TP-59 without the conditions",
       [](auto& t, auto&, auto&) {
         t.Give(Section(141, StreamItem(14187, "2")) + Section(141, StreamItem(14187, "1")), {141, 141});
       },
       {}, {{kReasonFileTp643General, 1}, {kReasonMoreOneTp59Employment, 1}}},
      {"one TP-59 with the conditions, rebate-only instance",
       [](auto& t, auto&, auto&) {
         t.Give(Section(141, StreamItem(14187, "2")) + Section(141, StreamItem(14187, "5")) +
                    Section(94, StreamItem(14626, "1")),
                {141, 141, 94});
       },
       {}, {}},
      {"TP-59 with two vehicles",
       [](auto& t, auto&, auto&) {
         t.Give(Section(141, StreamItem(14187, "2") + StreamItem(14195, "10") + StreamItem(14195, "10")) +
                    Section(94, StreamItem(14626, "1")),
                {141, 94});
       },
       {}, {{kReasonTp59IncludesMoreOne, 1}}},
      // Notices by e-mail without the address, Quebec mode 5.
      {"Quebec notices by e-mail without the address",
       [](auto& t, auto& p, auto&) {
         EfileChannel = 5;
         p.IdTexts[kIdTextPhoneOffice] = "514-555-9876";
         t.Give(StreamItem(14595, "2"), {});
       },
       {}, {{kReasonChoseRevenuQuXE9becPlace, 1}}},
  };
  for (const Case& c : cases) {
    SetUp();
    c.given(*this, PersonSlots[0], PersonSlots[1]);
    SelectPerson(0);
    uint8_t refusedA[2] = {0, 0}, refusedB[2] = {0, 0};
    CheckEfileEligibility(refusedA, refusedB);
    EXPECT_EQ(NonZero(0), c.federal) << c.name;
    EXPECT_EQ(NonZero(1), c.quebec) << c.name;
    EXPECT_EQ(refusedA[0], c.federal.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(refusedA[1], c.quebec.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(refusedB[0] + refusedB[1], 0) << c.name;
    TearDown();
  }
  SetUp();
}

// The reasons that read amounts and flags of the calculation, the
// dependants' blocks and the statements: one row per reason, with the
// situation next to it that does not count.
TEST_F(EligibilityTest, ReasonsOfTheCalculation) {
  static MemberBlock blocks[2];
  const auto dependant = [](int32_t age, const char* sin) {
    MemberBlock& b = blocks[MemberCount++];
    b = MemberBlock{};
    b.age = age;
    std::snprintf(b.Sin, sizeof b.Sin, "%s", sin);
    MemberBlocks = blocks;
    return &b;
  };
  const auto foreignBlock = [] {
    int32_t index = -1;
    GetForeignCountryBlock(&index, 1, "France");
    return ForeignBlockOf(0, index);
  };
  const Case cases[] = {
      // 9: TP-1 line 297 deductions of codes 7, 11, 15 and 18 (the
      // additional deduction of code 5 is line code 11).
      {"line 297 code 11", [](auto&, auto& p, auto&) { p.results[kResPartnershipMemberDeduction] = 100'00; }, {},
       {{kReasonDeductionAssociatedCode711, 1}}},
      {"line 297 code 6", [](auto&, auto& p, auto&) { p.results[kResDeductionAmountTp1Line300] = 100'00; }, {}, {}},
      // 107: TP-1 line 462 credits of codes 8, 13 and 15; entry 808 counts
      // outside a bankruptcy only (the bankrupt gets reason 2 instead).
      {"line 462 code 8", [](auto&, auto& p, auto&) { p.results[kResRepaidAmountCode27] = 50'00; }, {},
       {{kReasonCreditAssociatedCode813, 1}}},
      {"line 462 code 15 of entry 808", [](auto&, auto& p, auto&) { p.results[kResEntry808] = 50'00; }, {},
       {{kReasonCreditAssociatedCode813, 1}}},
      {"entry 808 of a bankrupt",
       [](auto&, auto& p, auto&) {
         p.results[kResEntry808] = 50'00;
         p.IdNumbers[kIdValueBankruptcy] = 1;
       },
       {{kReasonBankrupt, 1}}, {{kReasonBankrupt, 1}}},
      // 20: the foreign business tax credit of each return's own blocks.
      {"federal foreign business credit", [=](auto&, auto&, auto&) { foreignBlock()->BusCreditFed = 40'00; },
       {{kReasonClaimingForeignBusinessCredit, 1}}, {}},
      {"Quebec foreign business credit", [=](auto&, auto&, auto&) { foreignBlock()->BusCreditQue = 40'00; }, {},
       {{kReasonClaimingForeignBusinessCredit, 1}}},
      // 82: a deferred benefit taxed this year (field 6521) while the shares'
      // gain counts as 0: a gain under a dollar counts as a dollar only when
      // the proceeds reach a dollar.
      {"deferred benefit without a gain",
       [](auto&, auto& p, auto&) { p.results[kResStockOptionDisposalFed] = 3'000'00; },
       {{kReasonField6521FormT1212Statement, 1}}, {}},
      {"deferred benefit, 50 cents of gain on $5.00",
       [](auto&, auto& p, auto&) {
         p.results[kResStockOptionDisposalFed] = 3'000'00;
         p.CapGainBySlot[0][kCapSlotShares] = 50;
         p.CapProceedsBySlot[0][kCapSlotShares] = 5'00;
       },
       {}, {}},
      {"deferred benefit, 50 cents of gain, no proceeds",
       [](auto&, auto& p, auto&) {
         p.results[kResStockOptionDisposalFed] = 3'000'00;
         p.CapGainBySlot[0][kCapSlotShares] = 50;
       },
       {{kReasonField6521FormT1212Statement, 1}}, {}},
      // 83: stock-option shares given away.
      {"gift of stock-option shares",
       [](auto&, auto& p, auto&) {
         p.StockOptionFlag = 1;
         p.results[kResOptionGiftQuarterFed] = 250'00;
       },
       {{kReasonMakingGiftSharesAcquiredUnder, 1}}, {}},
      {"gift amount without stock-option shares",
       [](auto&, auto& p, auto&) { p.results[kResOptionGiftQuarterFed] = 250'00; }, {}, {}},
      // 75: a discounted return with the alternative address (1 to 4).
      {"discounted return, address option 2",
       [](auto&, auto& p, auto&) {
         p.DiscountedReturnFlag = 1;
         p.IdNumbers[kIdValueEfileAddress] = 2;
       },
       {{kReasonAlternativeAddressOptionNotAvailable, 1}}, {}},
      {"discounted return, address option 5",
       [](auto&, auto& p, auto&) {
         p.DiscountedReturnFlag = 1;
         p.IdNumbers[kIdValueEfileAddress] = 5;
       },
       {}, {}},
      // 67: capital cost allowance on film property without its income, on
      // channel 3 only.
      {"film allowance on channel 3",
       [](auto&, auto& p, auto&) {
         p.results[kResFedPartnershipCapCostAllowance] = 1'000'00;
         EfileChannel = 3;
       },
       {{kReasonClaimingCcaCapitalCostAllowance, 1}}, {}},
      {"film allowance with its income on channel 3",
       [](auto&, auto& p, auto&) {
         p.results[kResFedPartnershipCapCostAllowance] = 1'000'00;
         p.results[kResMinTaxPartnershipP2] = 4'000'00;
         EfileChannel = 3;
       },
       {}, {}},
      {"film allowance on channel 1",
       [](auto&, auto& p, auto&) { p.results[kResFedPartnershipCapCostAllowance] = 1'000'00; }, {}, {}},
      // 36: one count per dependant whose disability amount is transferred
      // for the first time this year (federal line 318).
      {"dependants' disability transfers",
       [=](auto&, auto& p, auto&) {
         p.results[kLine318Dependant] = 6'000'00;
         MemberBlock* first = dependant(12, kValidSin);
         first->FedDisabilityFlag = 1;
         first->FedDisabilityYear = TaxYear;
         MemberBlock* older = dependant(14, kValidSin);
         older->FedDisabilityFlag = 1;
         older->FedDisabilityYear = TaxYear - 2;
       },
       {{kReasonClaimingDisabilityAmountFirstTime, 1}}, {}},
      {"first-year disability without a transfer",
       [=](auto&, auto&, auto&) {
         MemberBlock* first = dependant(12, kValidSin);
         first->FedDisabilityFlag = 1;
         first->FedDisabilityYear = TaxYear;
       },
       {}, {}},
      // 14: a dependant above 17 claimed for a Quebec amount without a SIN.
      {"adult student without a SIN", [=](auto&, auto&, auto&) { dependant(19, "")->QueStudentTransferFlag = 1; },
       {}, {{kReasonClaimingDependantAged18Over, 1}}},
      {"adult dependant with a SIN", [=](auto&, auto&, auto&) { dependant(19, kValidSin)->QueAdultTransferFlag = 1; },
       {}, {}},
      {"student of 17 without a SIN", [=](auto&, auto&, auto&) { dependant(17, "")->QueStudentTransferFlag = 1; }, {},
       {}},
      {"unused credits taken over from an adult without a SIN",
       [=](auto&, auto& p, auto&) {
         dependant(20, "")->QuePersonAmount = 1'000'00;
         p.results[kResQuePersonAmount] = 1'000'00;
       },
       {}, {{kReasonClaimingDependantAged18Over, 1}}},
      {"adult without a SIN not claimed", [=](auto&, auto&, auto&) { dependant(20, ""); }, {}, {}},
      // 157: a farming statement whose main farmstead is in another
      // province (the person lives in Quebec, province 1).
      {"farmstead in Ontario",
       [](auto& t, auto&, auto&) { t.Give(Section(35, StreamItem(12002, "17") + StreamItem(13641, "6")), {35}); },
       {{kReasonProvinceMainFarmsteadDifferentProvince, 1}}, {}},
      {"farmstead in Quebec",
       [](auto& t, auto&, auto&) { t.Give(Section(35, StreamItem(12002, "17") + StreamItem(13641, "1")), {35}); },
       {}, {}},
      {"farmstead elsewhere, not a farming statement",
       [](auto& t, auto&, auto&) { t.Give(Section(35, StreamItem(12002, "1") + StreamItem(13641, "6")), {35}); },
       {}, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    MemberBlocks = nullptr;
    MemberCount = 0;
    c.given(*this, PersonSlots[0], PersonSlots[1]);
    SelectPerson(0);
    uint8_t refusedA[2] = {0, 0}, refusedB[2] = {0, 0};
    CheckEfileEligibility(refusedA, refusedB);
    EXPECT_EQ(NonZero(0), c.federal) << c.name;
    EXPECT_EQ(NonZero(1), c.quebec) << c.name;
    MemberBlocks = nullptr;
    MemberCount = 0;
    TearDown();
  }
  SetUp();
}

// A return already transmitted and accepted (a Progress entry with code 8
// federal, 20 Quebec) counts reason 15 and skips the rows behind it; the
// rows of every case still count.
TEST_F(EligibilityTest, AnAcceptedReturnSkipsTheGatedRows) {
  PersonSlots[0].IdTexts[kIdTextSin] = "130 692 545";  // reason 0, gated
  Give(StreamItem(12502, "15-03-2006 8") + StreamItem(14595, "2"), {});
  EfileChannel = 5;  // Quebec mode 5: the e-mail notice row counts
  PersonSlots[0].IdTexts[kIdTextPhoneOffice] = "514-555-9876";
  SelectPerson(0);
  uint8_t refusedA[2] = {0, 0}, refusedB[2] = {0, 0};
  CheckEfileEligibility(refusedA, refusedB);
  EXPECT_EQ(NonZero(0), (Reasons{{kReasonInfoPages, 1}}));
  EXPECT_EQ(NonZero(1), (Reasons{{kReasonSinSocialInsuranceNumberMissing, 1}, {kReasonChoseRevenuQuXE9becPlace, 1}}));
  EXPECT_EQ(refusedA[0], 1);
  EXPECT_EQ(refusedB[0], 1);
  EXPECT_EQ(refusedA[1], 1);
  EXPECT_EQ(refusedB[1], 0);
}

// A person who does not file in Quebec gets no Quebec analysis; a test
// client in a test run gets every reason of every return it files.
TEST_F(EligibilityTest, TestClientGetsEveryReason) {
  PersonSlots[0].IdTexts[kIdTextStreet] = "1 LMBLBSYAPAFKOYRFI";
  SelectPerson(0);
  uint8_t refusedA[2] = {0, 0}, refusedB[2] = {0, 0};
  CheckEfileEligibility(refusedA, refusedB);
  EXPECT_TRUE(NonZero(0).empty()) << "not a test run";

  TestTransmission = 'T';
  CheckEfileEligibility(refusedA, refusedB);
  EXPECT_EQ(NonZero(0).size(), static_cast<size_t>(kEfileReasonCount));
  EXPECT_EQ(NonZero(1).size(), static_cast<size_t>(kEfileReasonCount));

  SetUp();
  TestTransmission = 'T';
  PersonSlots[0].QuebecReturn = 0;
  PersonSlots[0].IdTexts[kIdTextStreet] = "LMBLBSYAPAFKOYRFI";
  SelectPerson(0);
  CheckEfileEligibility(refusedA, refusedB);
  EXPECT_EQ(NonZero(0).size(), static_cast<size_t>(kEfileReasonCount));
  EXPECT_TRUE(NonZero(1).empty()) << "no Quebec return";
}

// The QST rebate's registration number: where it is looked for, and what a
// missing or malformed one counts.
TEST_F(EligibilityTest, QstRegistrationNumber) {
  const std::string good = "1234567890TQ0001";
  const struct {
    const char* name;
    std::string stream;
    std::vector<int> sections;
    Reasons quebec;
    const char* kept;
  } cases[] = {
      {"no rebate", "", {}, {}, nullptr},
      {"rebate with a good number", Section(141, StreamItem(14212, "1") + StreamItem(14213, good)), {141}, {},
       "1234567890TQ0001"},
      {"rebate with a malformed number", Section(141, StreamItem(14212, "1") + StreamItem(14213, "1234567890TQ001")),
       {141}, {{kReasonQstRebateClaimedFormatRequired, 1}}, nullptr},
      {"rebate without a number", Section(141, StreamItem(14212, "1")), {141}, {{kReasonQstNumberRequiredClaimingQst, 1}},
       nullptr},
      // The employment expenses have no number: the GST/QST credit's is used.
      {"number of the credit section",
       Section(141, StreamItem(14212, "1")) + Section(156, StreamItem(14327, "1") + StreamItem(14620, good)),
       {141, 156}, {}, "1234567890TQ0001"},
      {"number without a rebate asked", Section(141, StreamItem(14213, "12")), {141}, {}, nullptr},
  };
  for (const auto& c : cases) {
    SetUp();
    Give(c.stream, c.sections);
    SelectPerson(0);
    uint8_t refusedA[2] = {0, 0}, refusedB[2] = {0, 0};
    CheckEfileEligibility(refusedA, refusedB);
    EXPECT_EQ(NonZero(1), c.quebec) << c.name;
    EXPECT_EQ(refusedA[1], c.quebec.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(PersonSlots[0].QstRegistrationText ? std::string(PersonSlots[0].QstRegistrationText) : "",
              c.kept ? c.kept : "")
        << c.name;
    TearDown();
  }
  SetUp();
}

TEST(IsQstNumber, TenDigitsTwoLettersFourDigits) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"1234567890TQ0001", true}, {"1234567890tq0001", true},  {"1234567890TQ001", false},
      {"1234567890TQ00011", false}, {"123456789ATQ0001", false}, {"1234567890T10001", false},
      {"1234567890TQ000A", false},  {"", false},                 {nullptr, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsQstNumber(c.text), c.ok) << (c.text ? c.text : "null");
}

}  // namespace
