// Partnership slips (section 92, kinds 4, 5, 13, 15) loaded through the real
// input loading and computed slip by slip as the section dispatch walks
// them.  Every expectation is worked out by hand from the slip's figures,
// the business code table (main group and limited partner) and the rules
// named in each test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/partnershipslip.h"
#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "common/memfile.h"
#include "federal/linesources.h"
#include "investments/history.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr uint16_t kProvResidence = 703;
constexpr uint16_t kOverride = 14208;
constexpr uint16_t kSlipKind = 12461, kBusCode = 12483, kMemberCode = 12487, kName = 12458, kPin = 12478,
                   kPinQ = 14217, kExchange = 13227, kNetIncome = 12488, kGrossIncome = 13185,
                   kPartnerLoss = 12490, kAtRisk = 12534, kCarryCharge = 13186, kCca = 12493,
                   kDonations = 13555, kPolitical = 13189, kResearchQue = 12530, kFiscPeriod = 12480;

std::string Item(uint16_t code, const std::string& text) { return StreamItem(code, text); }

// A slip of kind, business code and member code with the partnership's
// name and a valid PIN.
std::string Slip(int kind, int busCode, int memberCode, const std::string& items) {
  return SectionInstance(92, Item(kSlipKind, std::to_string(kind)) + Item(kBusCode, std::to_string(busCode)) +
                                 Item(kMemberCode, std::to_string(memberCode)) + Item(kName, "Maple LP") +
                                 Item(kPin, "123456789") + items);
}

std::string Ontario() { return Item(kProvResidence, "6"); }
std::string Quebec() { return Item(kProvResidence, "1"); }

struct Source {
  uint32_t jurisdiction, line, code;
  int64_t amount1, amount2;
  bool operator==(const Source&) const = default;
};

class PartnershipSlip : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    SelectHistBuffer(0);
  }
  void TearDown() override { testsupport::ReleaseSectionLoad(); }

  // Loads the stream and walks its section-92 slips as the dispatch does.
  PersonRecord& Run(const std::string& stream) {
    PersonRecord& p = testsupport::LoadApplicantSections(stream);
    for (int32_t mode = kSectionFirst; GetSection(0, 92, mode); mode = kSectionNext) {
      CalcPartnershipSlip(1);
      ReturnJurisdiction = 0;
    }
    EndPartnershipSlips();
    return p;
  }

  static std::vector<Source> Sources() {
    std::vector<Source> out;
    for (const LineSource* s = NextLineSource(0, 1); s; s = NextLineSource(0, 0))
      out.push_back({s->jurisdiction, s->line, s->code, s->amount1, s->amount2});
    return out;
  }

  static std::string History() {
    cMemFile* f = HistBuffer(0, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
};

// Kind 13 (US dollars): without a usable Exchange.t the person's rate
// (2005: 1.2116) converts it, and it is recorded as kind 4.  The member is a
// limited partner (member code 1) of a business (code 2, group 1) with a
// loss of 1,000.00 US and a code-5 loss of 500.00 US: no at-risk amount and a
// negative total claim nothing (X = 0), so P5 stays and goes to next year.
TEST_F(PartnershipSlip, UsDollarSlipUsesThePersonsRateAndCountsAsKind4) {
  const struct {
    const char* name;
    std::string exchange;
    int64_t line122;  // -1,000.00 x rate
    int64_t p5Text;   // 500.00 x rate, written to the history
  } cases[] = {
      {"person's rate", "", -1'211'60, 605'80},
      {"slip rate wins", Item(kExchange, "1.5"), -1'500'00, 750'00},
      {"zero rate counts as absent", Item(kExchange, "0"), -1'211'60, 605'80},
      {"negative rate counts as absent", Item(kExchange, "-2"), -1'211'60, 605'80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    SelectHistBuffer(0);
    PersonRecord& loaded = testsupport::LoadApplicantSections(
        Ontario() + Slip(13, 2, 1, c.exchange + Item(kNetIncome, "-1000.00 1") + Item(kPartnerLoss, "500.00 5")));
    loaded.UsConversionFactor = YearParams.UsDollarRate;  // as the person setup leaves it with US-Convert
    ASSERT_TRUE(GetSection(0, 92, kSectionFirst));
    CalcPartnershipSlip(1);
    const PersonRecord& p = PersonSlots[0];

    // Limited partner: T' = T - G14 - G7 - G9 = the whole loss, on line 122.
    EXPECT_EQ(p.results[kLine122PartnershipIncome], c.line122);
    EXPECT_EQ(p.results[kResFedPartnershipLossAmount], -c.line122);
    EXPECT_EQ(Sources(), (std::vector<Source>{{0, 122, 4, c.line122, 0}}));
    EXPECT_EQ(p.PartnershipKind4SlipCount, 1u);
    EXPECT_EQ(p.WarningCounters[kWarnClaimingLossLine122Line], 1);  // loss above an at-risk amount of 0, no code 2
    EXPECT_EQ(p.results[kResFedLimitedPartnershipLossesClaimed], 0);

    char p5[32];
    std::snprintf(p5, sizeof p5, "%lld.%02lld^ 5", static_cast<long long>(c.p5Text / 100),
                  static_cast<long long>(c.p5Text % 100));
    EXPECT_EQ(History(), Item(9998, "92") + Item(kSlipKind, "4") + Item(kName, "Maple LP") +
                             Item(kPin, "123456789") + Item(kBusCode, "2") +
                             Item(kMemberCode, "1") + Item(kPartnerLoss, p5) + Item(9999, "\x7F"));
  }
}

// Business code 6 (farming, group 9): member code 2 is a partner who is not
// limited (line 141 record, statement type 5, result 778); member code 1 is
// limited: no line 141 record, result 827 as well, and the at-risk step runs
// (a given code 4 of 100.00 is the loss claimed).  Net 2,500.00 and gross
// 10,000.00 of companion 13 (the main group).
TEST_F(PartnershipSlip, FarmingPartnerByMemberCode) {
  const struct {
    int member;
    bool line141;
    int64_t r827, r1545, r1590;
  } cases[] = {
      {2, true, 0, 0, 0},
      {1, false, 2'500'00, 100'00, 2'500'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    PersonRecord& p = Run(Ontario() + Slip(4, 6, c.member,
                                           Item(kNetIncome, "2500.00 13") + Item(kGrossIncome, "10000.00 13") +
                                               Item(kPartnerLoss, "100.00 4")));
    EXPECT_EQ(p.results[kResFedFarmingIncomePartnerships], 2'500'00);
    EXPECT_EQ(p.results[kLine168GrossFarmingIncome], 10'000'00);
    EXPECT_EQ(p.results[kResLimitedPartnerFarmingIncomePartnership], c.r827);
    EXPECT_EQ(p.results[kResFedLimitedPartnershipLossesClaimed], c.r1545);
    EXPECT_EQ(p.results[kForm19000Line6810], c.r1590);
    EXPECT_EQ(p.statementTypeFlags[4], 1);
    EXPECT_EQ(p.StatementCounts[0], 1u);  // kind 4 with farming: a statement either way
    const std::vector<Source> farm{{0, 141, 4, 10'000'00, 2'500'00}};
    EXPECT_EQ(Sources(), c.line141 ? farm : std::vector<Source>{});
    // Gross farming income is there: no restricted-loss warning.
    EXPECT_EQ(p.WarningCounters[kWarnFarmingLossesT5013T5013Farming], 0);
  }
}

// A limited partner (business code 2, member code 1) with a loss of 1,000.00
// in group 1 and an at-risk amount of 600.00.  Code 3 of 400.00 without code
// 4: X = min(400.00, max(600.00, -1,000.00)) = 400.00 (result 1545); P3 is
// used up and P5 stays 0: no history.  With a code 4 of 0.00 as well, X is
// that 0.00 (the at-risk amount is above 0), and the 400.00 goes to next year.
TEST_F(PartnershipSlip, LimitedPartnershipLossAgainstTheAtRiskAmount) {
  const struct {
    const char* name;
    std::string extra;
    int64_t claimed;
    std::string history;
  } cases[] = {
      {"code 3 only", "", 400'00, ""},
      {"code 4 of 0.00", Item(kPartnerLoss, "0.00 4"), 0,
       Item(9998, "92") + Item(kSlipKind, "4") + Item(kName, "Maple LP") + Item(kPin, "123456789") +
           Item(kBusCode, "2") + Item(kMemberCode, "1") + Item(kPartnerLoss, "400.00^ 3") + Item(9999, "\x7F")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    SelectHistBuffer(0);
    PersonRecord& p = Run(Ontario() + Slip(4, 2, 1,
                                           Item(kNetIncome, "-1000.00 1") + Item(kAtRisk, "600.00") +
                                               Item(kPartnerLoss, "400.00 3") + c.extra));
    EXPECT_EQ(p.WarningCounters[kWarnClaimingLossLine122Line], 1);  // -N = 1,000.00 > 600.00, no code 2
    EXPECT_EQ(p.WarningCounters[kWarnAmountWithinT5013T5013Box], 0);
    EXPECT_EQ(p.results[kResFedLimitedPartnershipLossesClaimed], c.claimed);
    EXPECT_EQ(p.results[kResPartnershipLimitedLossCode3], 400'00);
    EXPECT_EQ(p.results[kLine122PartnershipIncome], -1'000'00);
    EXPECT_EQ(History(), c.history);
  }
}

// Form note 153 is set, not added: carrying charges of codes 3 and 5 only
// set it to 1; a code-1 charge on the slip sets it to 0 (and reaches the
// carrying charges with its line-2211 record).
TEST_F(PartnershipSlip, PartialCarryingChargesNote) {
  const std::string partial = Item(kCarryCharge, "50.00 3") + Item(kCarryCharge, "20.00 5");
  const struct {
    std::string items;
    int32_t note;
    int64_t charges;
  } cases[] = {
      {partial, 1, 0},
      {partial + Item(kCarryCharge, "300.00 1"), 0, 300'00},
  };
  for (const auto& c : cases) {
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    PersonRecord& p = Run(Ontario() + Slip(4, 2, 2, c.items) + Slip(4, 2, 2, c.items));
    EXPECT_EQ(p.EfileReasons[kEfileFederal][kReasonPortionCarryingChargesRelatingBox], c.note);
    EXPECT_EQ(p.results[kResFedCarryingCharges], 2 * c.charges);
  }
}

// Quebec research amounts: code 7 of 500.00 reduces the first group with
// income (G1 is 0, G2 2,000.00 becomes 1,500.00) and T; the federal return
// keeps the 2,000.00.  Business code 4 (professional), not limited.
TEST_F(PartnershipSlip, QuebecResearchCode7ReducesTheFirstGroupWithIncome) {
  PersonRecord& p = Run(Quebec() + Slip(4, 4, 2,
                                        Item(kPinQ, "1234567890") + Item(kNetIncome, "2000.00 2") +
                                            Item(kResearchQue, "500.00 7") + Item(kResearchQue, "100.00 8")));
  ASSERT_EQ(p.QuebecReturn, 1u);
  EXPECT_EQ(p.results[kResFedProfessionalNetIncomePartnership], 2'000'00);
  EXPECT_EQ(p.results[kResQueProfessionalNetIncomePartnership], 1'500'00);
  EXPECT_EQ(p.results[kResQueNetStatementIncome], 1'500'00);
  EXPECT_EQ(p.results[kResQueResearchCreditsPartnershipSlips], 17'50);  // 100.00 x 0.175
  EXPECT_EQ(p.statementTypeFlags[1], 1);                                // professional
  EXPECT_STREQ(p.PartnershipIdTexts[kPartnershipIdQuebec][kPartnershipIdProfessional], "1234567890");
  EXPECT_STREQ(p.PartnershipIdTexts[kPartnershipIdFederal][kPartnershipIdProfessional], "123456789");
  EXPECT_EQ(p.PartnershipIdTexts[kPartnershipIdQuebec][kPartnershipIdBusiness], nullptr);
  EXPECT_EQ(Sources(), (std::vector<Source>{{0, 137, 4, 0, 2'000'00}, {1, 1643, 4, 0, 1'500'00}}));
}

// A Quebec filer's slip reaches the Quebec results in the second pass, with
// the Quebec values of its items: farming (business code 6, not limited)
// with a Quebec net of 2,400.00, and capital cost allowance group 14 of
// 1,000.00 (Quebec 900.00) with code 5 of 200.00.
//   Federal: S = G14 + C25 = 1,200.00 (code 5 given) -> result 668.
//   Quebec: u = min(max(-900.00, 0), 200.00) = 0; S = 900.00 -> result 598;
//   X2 is 0 (not limited) -> result 156 += K5 - u + K2 = 200.00.
TEST_F(PartnershipSlip, QuebecFilerGetsTheQuebecPass) {
  PersonRecord& p =
      Run(Quebec() + Slip(4, 6, 2,
                          ItemWithQuebec(kNetIncome, "2500.00 13", "2400.00") +
                              ItemWithQuebec(kNetIncome, "1000.00 14", "900.00") + Item(kCca, "200.00 5")));
  const int64_t* r = p.results;
  EXPECT_EQ(r[kResFedFarmingIncomePartnerships], 2'500'00);
  EXPECT_EQ(r[kResQueFarmingNetIncomePartnership], 2'400'00);
  EXPECT_EQ(r[kResFedBusinessIncomePartnershipCca], 1'200'00);
  EXPECT_EQ(r[kResCnil6808ItemA], 200'00);
  EXPECT_EQ(r[kResQueBusinessIncomePartnershipCca], 900'00);
  EXPECT_EQ(r[kResQuePartnershipCcaRemainder], 200'00);
  EXPECT_EQ(r[kResQueFarmingIncomeFloored], 2'400'00);
  EXPECT_EQ(p.EfileReasons[kEfileQuebec][kReasonMissingValidPartnershipFilerIdentification], 1);  // no PINQ.t
  EXPECT_EQ(ReturnJurisdiction, 0);
}

// Hostile companions: a net income of companion 0 and a gross income of
// companion -3 land in group 1; Donations.t of companion 0 or 12 names no
// gift kind and is ignored, while companion 6 is a gift of kind 0 (1.25
// times in Quebec); a political contribution of jurisdiction 15 counts as
// federal, one of 18 (Nunavut) as its own.
TEST_F(PartnershipSlip, CompanionsThatNameNoGroupOrKind) {
  PersonRecord& p = Run(Quebec() + Slip(4, 2, 2,
                                        Item(kNetIncome, "700.00 0") + Item(kGrossIncome, "900.00 -3") +
                                            Item(kDonations, "100.00 0") + Item(kDonations, "40.00 12") +
                                            Item(kDonations, "80.00 6") + Item(kPolitical, "25.00 15") +
                                            Item(kPolitical, "30.00 18")));
  EXPECT_EQ(p.results[kResFedBusinessNetIncomePartnership], 700'00);
  EXPECT_EQ(p.results[kExtPoliticalByJurisdiction], 25'00);
  EXPECT_EQ(p.results[kExtPoliticalByJurisdiction + 18], 30'00);
  EXPECT_EQ(p.results[kExtPoliticalByJurisdiction + 15], 0);
  EXPECT_EQ(p.results[kLine162GrossBusinessIncome], 900'00);
  int64_t gifts[2] = {0, 0};
  for (int j = 0; j < 2; ++j)
    for (const DonationBlock& b : p.Donations[j]) gifts[j] += b.currentGifts;
  EXPECT_EQ(gifts[0], 80'00);
  EXPECT_EQ(gifts[1], 100'00);
  EXPECT_EQ(p.Donations[1][0].slipGifts, 100'00);
  EXPECT_EQ(p.Donations[1][0].count, 1);
}

// The fiscal period must end in the tax year: 31-12-2004 on a 2005 return,
// or a text that is no date, raise error 50 once per slip.
TEST_F(PartnershipSlip, FiscalPeriodOutsideTheTaxYear) {
  const struct {
    const char* date;
    int32_t errors;
  } cases[] = {{"31-12-2004", 2}, {"31-12-2005", 0}, {"end of year", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    const std::string slip = Slip(4, 2, 2, Item(kFiscPeriod, c.date) + Item(kNetIncome, "10.00 1"));
    PersonRecord& p = Run(Ontario() + slip + slip);
    EXPECT_EQ(p.ErrorCounters[kErrInvalidDateWithinT5013T5013], c.errors);
  }
}

// Form 32000 line 29 holds the limited partnership income of all the
// slips (three limited partners' slips of 1,000.00 each in a Quebec return:
// 3,000.00); the user's override of the line applies once to that total,
// through the real section dispatch: an addition of 100.00 gives 3,100.00,
// a replacement of 5,000.00 gives 5,000.00.  A second round (the slot reset
// and loaded again) gives the same.
// The totals the federal minimum tax worksheet reads, slip by slip.  The
// carrying charges of code 1 are the slip's total; codes 3, 4 and 5 are its
// rental, resource and film property parts.
//   Film property (Net-Income.t group 14 of -4,000.00 after a code-5
//   allowance of 5,000.00, charges of 500.00 code 5):
//     a partner who is not limited: P1 = 5,000.00 + 500.00 = 5,500.00
//       (row 2), P2 = -4,000.00 + 5,000.00 = 1,000.00 (row 3);
//     a limited partner: the 4,000.00 loss is on line 122 and in P3 (row
//       8); P1 keeps the allowance above it, 5,000.00 - 4,000.00 + 500.00 =
//       1,500.00; P2 = 1,000.00; the charges of 800.00 less the film part
//       500.00, above the slip's other income of 0, give P4 = 300.00 (row
//       10).
//   Rental and resource property (business code 1, rental group -2,000.00
//   after a code-6 allowance of 3,000.00; group 15 of 700.00; charges of
//   1,500.00 of which 1,000.00 rental and 500.00 resource): R1 = 1,000.00,
//   R3 = -2,000.00 + 3,000.00 = 1,000.00 (rows 5, 6), P5 = 500.00 (row 12),
//   P6 = 700.00 (row 13).
TEST_F(PartnershipSlip, MinimumTaxTotals) {
  const std::string film = Item(kNetIncome, "-4000.00 14") + Item(kCca, "5000.00 5") + Item(kCarryCharge, "500.00 5");
  const struct {
    const char* name;
    std::string slip;
    int64_t p1, p2, p3, p4, p5, p6, r1, r3;
  } cases[] = {
      {"film, not limited", Slip(4, 2, 2, film + Item(kCarryCharge, "500.00 1")), 5'500'00, 1'000'00, 0, 0, 0, 0, 0,
       0},
      {"film, limited", Slip(4, 2, 1, film + Item(kCarryCharge, "800.00 1")), 1'500'00, 1'000'00, 4'000'00, 300'00,
       0, 0, 0, 0},
      {"rental and resource",
       Slip(4, 1, 2,
            Item(kNetIncome, "-2000.00 13") + Item(kNetIncome, "700.00 15") + Item(kCca, "3000.00 6") +
                Item(kCarryCharge, "1500.00 1") + Item(kCarryCharge, "1000.00 3") + Item(kCarryCharge, "500.00 4")),
       0, 0, 0, 0, 500'00, 700'00, 1'000'00, 1'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ReleaseSectionLoad();
    testsupport::ResetForSectionLoad();
    SelectHistBuffer(0);
    const int64_t* r = Run(Ontario() + c.slip).results;
    EXPECT_EQ(r[kResMinTaxPartnershipP1], c.p1);
    EXPECT_EQ(r[kResMinTaxPartnershipP2], c.p2);
    EXPECT_EQ(r[kResMinTaxPartnershipP3], c.p3);
    EXPECT_EQ(r[kResMinTaxPartnershipP4], c.p4);
    EXPECT_EQ(r[kResMinTaxPartnershipP5], c.p5);
    EXPECT_EQ(r[kResMinTaxPartnershipP6], c.p6);
    EXPECT_EQ(r[kResMinTaxRentalR1], c.r1);
    EXPECT_EQ(r[kResMinTaxRentalR3], c.r3);
  }
}

TEST_F(PartnershipSlip, OverrideOfForm32000Line29AppliesOnceAfterTheSlips) {
  const std::string slip = Slip(4, 2, 1, Item(kNetIncome, "1000.00 1"));
  const struct {
    const char* override;
    int64_t line29;
  } cases[] = {{"100.00 -32029", 3'100'00}, {"5000.00 32029", 5'000'00}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.override);
    for (int round = 0; round < 2; ++round) {
      testsupport::ReleaseSectionLoad();
      testsupport::ResetForSectionLoad();
      PersonRecord& p =
          testsupport::LoadApplicantSections(Quebec() + Item(kOverride, c.override) + slip + slip + slip);
      CalcSections();
      EXPECT_EQ(p.results[kQueForm32000Line29LimitedPartnershipIncome], c.line29);
    }
  }
}

}  // namespace
