// The Quebec business investment loss (page A74: TP-1 lines 233 and 234 and
// form 27000 line 28) and the pages of the business investment loss
// details (S56, A86).  Expected amounts are computed by hand from the 2005
// rules: inclusion rate 1/2; the capital gains deductions of earlier years
// grossed up from the rate of their period (1/2 for 1985-87 and 2001-04,
// 2/3 for 1988-89, 3/4 for 1990-99, the person's year-2000 rate); each
// comment shows the arithmetic.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "investments/capgainpages.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/investments/capgainpages_fixture.h"
#include "tests/support/businessloss_records.h"

namespace {

using capgainpagestest::CapGainPagesTest;
using capgainpagestest::Contains;
using capgainpagestest::Section;
using capgainpagestest::Starting;
using testsupport::LossRecord;
using testsupport::LossSlip;
using testsupport::StreamItem;

using LineList = std::vector<std::string>;

// Client-data variables of the capital property records (section 25), of
// their detail groups (146) and of the slips (section 92).
constexpr uint16_t kKind = 17007;
constexpr uint16_t kDescription = 11021;
constexpr uint16_t kDateAcquired = 11022;
constexpr uint16_t kStockOption = 14388;
constexpr uint16_t kExpenses = 13787;
constexpr uint16_t kGainOverride = 13785;
constexpr uint16_t kBusinessLoan = 12632;
constexpr uint16_t kAbilDetails = 14247;
constexpr uint16_t kCorpName = 14248;
constexpr uint16_t kRegNumber = 14250;
constexpr uint16_t kEmployees = 14252;
constexpr uint16_t kPartners = 14253;
constexpr uint16_t kAdministrators = 14254;
constexpr uint16_t kMeasures = 14255;
constexpr uint16_t kEndorse = 14256;
constexpr uint16_t kRelated = 14257;
constexpr uint16_t kRelation = 14258;

// An ABIL-Details value with its group of detail fields.
std::string Detail(int value, const std::string& fields) {
  return StreamItem(kAbilDetails, std::to_string(value)) + StreamItem(9988, "146") + fields + StreamItem(9989, "");
}

class QueBusinessLoss : public CapGainPagesTest {
 protected:
  int64_t Line233() { return P().QueLine233; }
  int64_t Line28() { return P().QueCapGainLines[28]; }
  int64_t Line234() { return R(kQueLine234); }
};

// ---- The loss and its allowable part ----

TEST_F(QueBusinessLoss, LossOfRecordsAndSlips) {
  struct Case {
    const char* name;
    std::string data;
    int64_t line233, line234;
  };
  const Case cases[] = {
      {"nothing entered", "", 0, 0},
      // 10,000 - 2,000 = 8,000; line 234 = 8,000 x 1/2.
      {"small business shares", LossRecord("8", "10000.00", "2000.00"), 8'000'00, 4'000'00},
      // (1,000 + 500 stock option + 300 outlays - 200) + loan 400 = 2,000.
      {"kind 22 with a loan",
       LossRecord("22", "1000.00", "200.00",
                StreamItem(kStockOption, "500.00") + StreamItem(kExpenses, "300.00") +
                    StreamItem(kBusinessLoan, "400.00")),
       2'000'00, 1'000'00},
      // The gain override -5,000 is a loss of 5,000 (not the computed 8,000).
      {"gain override", LossRecord("8", "10000.00", "2000.00", StreamItem(kGainOverride, "-5000.00")), 5'000'00,
       2'500'00},
      {"other kinds are no loss", LossRecord("3", "10000.00", "2000.00"), 0, 0},
      // Slip: 500 outlays - 1,000 proceeds + 6,000 cost = 5,500, loan 200.
      {"slip entries by code", LossSlip("Corp", {"1000.00 1", "6000.00 2", "500.00 3", "200.00 4"}), 5'700'00,
       2'850'00},
      // A later cost replaces the slip's first: 0 - 500 + 3,000 = 2,500.
      {"later entry of a code", LossSlip("Corp", {"1000.00 2", "3000.00 2", "500.00 1"}), 2'500'00, 1'250'00},
      // A slip gain of 2,000 lowers the 8,000 of the record: 6,000.
      {"slip gain lowers the total",
       LossRecord("8", "10000.00", "2000.00") + LossSlip("Gain", {"3000.00 1", "1000.00 2"}), 6'000'00, 3'000'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(c.data);
    outQueA74(0);
    EXPECT_EQ(Line233(), c.line233);
    EXPECT_EQ(Line28(), 0);  // no deductions of earlier years
    EXPECT_EQ(Line234(), c.line234);
  }
}

TEST_F(QueBusinessLoss, EarlierDeductionsReduceTheLoss) {
  struct Case {
    const char* name;
    std::string data;
    int64_t exempt8587, earlierReduction;
    int64_t line233, line28, line234;
  };
  const Case cases[] = {
      // A loss of 30,000; 5,000 deducted in 1985-87 is 10,000 of gains:
      // reduction 10,000, net 20,000, allowable 10,000.
      {"30,000 with 10,000", LossRecord("8", "32000.00", "2000.00"), 5'000'00, 0, 30'000'00, 10'000'00, 10'000'00},
      // Earlier deductions above the loss: all of it is reduced.
      {"deductions above the loss", LossRecord("8", "10000.00", "2000.00"), 10'000'00, 0, 8'000'00, 8'000'00, 0},
      // Earlier reductions used 25,000 of the 20,000: no room left.
      {"room used up", LossRecord("8", "10000.00", "2000.00"), 10'000'00, 25'000'00, 8'000'00, 0, 4'000'00},
      // Only a slip gain (total -2,000): no loss, no reduction, nothing
      // allowed, none of the three below 0.
      {"no loss", LossSlip("Gain", {"3000.00 1", "1000.00 2"}), 5'000'00, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(c.data);
    R(kResQueHistExempt8587) = c.exempt8587;
    R(kResQueBusinessInvestLossReductionsEarlier) = c.earlierReduction;
    outQueA74(0);
    EXPECT_EQ(Line233(), c.line233);
    EXPECT_EQ(Line28(), c.line28);
    EXPECT_EQ(Line234(), c.line234);
  }
}

// The deductions of every period: 1985-87 1,000 / (1/2) = 2,000;
// 1988-89 (3,000 - 600) / (2/3) = 3,600 and its column 4, 600 / (3/4) =
// 800; 1990-99 300 / (3/4) = 400 and 150 / (3/4) = 200; 2000 700 / rate;
// 2001-04 (100 + 50 + 25 + 25) x 2 = 400.  Earlier reductions 333.33.
void GiveEarlierDeductions(int64_t* r) {
  r[kResQueHistExempt8587] = 1'000'00;
  r[kResQueHistExempt8889] = 3'000'00;
  r[kResQueHistExempt8889Col4] = 600'00;
  r[kResQueHistExempt9099Rest] = 300'00;
  r[kResQueHistExempt9099Col3] = 150'00;
  r[kResQueHistExempt2000Rest] = 700'00;
  r[kResQueHistExempt2001] = 100'00;
  r[kResQueHistExempt2002] = 50'00;
  r[kResQueHistExempt2003] = 25'00;
  r[kResQueHistExempt2004] = 25'00;
  r[kResQueBusinessInvestLossReductionsEarlier] = 333'33;
}

TEST_F(QueBusinessLoss, DeductionsOfEveryPeriodAtTheirRates) {
  struct Case {
    const char* name;
    double rate2000;
    int64_t line28, line234;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // 700 / 0.75 = 933.33: 8,333.33 - 333.33 = 8,000; loss 10,000: net
      // 2,000, allowable 1,000.
      {"three quarters", 0.75, 8'000'00, 1'000'00},
      // A rate that cannot be used counts as 1/2: 700 / 0.5 = 1,400:
      // 8,800 - 333.33 = 8,466.67; net 1,533.33 -> 766.67 (766.665).
      {"no rate", 0.0, 8'466'67, 766'67},
      {"not a number", nan, 8'466'67, 766'67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(LossRecord("8", "12000.00", "2000.00"));
    GiveEarlierDeductions(P().results);
    P().capitalGainsInclusion[kYear2000RateQuebec] = c.rate2000;
    outQueA74(0);
    EXPECT_EQ(Line233(), 10'000'00);
    EXPECT_EQ(Line28(), c.line28);
    EXPECT_EQ(Line234(), c.line234);
  }
}

// ---- Page A74 ----

TEST_F(QueBusinessLoss, PageShowsRowsTotalsAndTheWorksheet) {
  const std::string corporation = Detail(1, StreamItem(kCorpName, "Acme Inc"));
  Give(LossRecord("8", "12000.00", "2000.00",
                StreamItem(kDescription, "Acme shares") + StreamItem(kDateAcquired, "01-02-1999") + corporation) +
       LossRecord("22", "1000.00", "0.00", StreamItem(kDescription, "Loan to B")) +
       // A slip whose costs do not pass its proceeds: -500 to the total,
       // no row.
       LossSlip("Even", {"1500.00 1", "1000.00 2"}) +
       // Records are listed before slips: D is the third row, and the loss
       // of the slip after it adds to the totals only.
       LossSlip("Slip C", {"3000.00 2", "200.00 4"}) + LossRecord("8", "4000.00", "0.00", StreamItem(kDescription, "D")));
  GiveEarlierDeductions(P().results);
  P().capitalGainsInclusion[kYear2000RateQuebec] = 0.75;
  PersonRecord& p = P();
  std::strcpy(p.displayNames[kDisplayNameFirstLast], "Marc Tremblay");
  p.IdTexts[kIdTextSin] = "130-692-544";
  p.IdTexts[kIdTextStreet] = "125 Rue Principale";
  p.IdTexts[kIdTextCity] = "Gatineau";
  p.IdTexts[kIdTextCountry] = "";
  p.IdNumbers[kIdValueProvince] = 1;
  p.IdTexts[kIdTextPostCode] = "J8X 1A1";
  p.QueLine233 = 123;  // printing stores nothing

  const LineList lines = Lines([] { outQueA74(kCapPagePrint); });
  // Totals: cost 12,000 + 1,000 + 1,000 + 3,000 + 4,000 = 21,000; proceeds
  // 2,000 + 1,500 = 3,500; losses 10,000 + 1,000 - 500 + 3,000 + 4,000 =
  // 17,500; loans 200; 25 = 17,700.  Reduction min(8,000, 17,700); net
  // 9,700; allowable 4,850.
  const LineList expected = {
      "page A74 0 0",
      "group 1050",
      "text 200 \"Marc Tremblay\"",
      "text 202 \"130 692 544\"",
      "text 203 \"125 Rue Principale Gatineau QC\"",
      "text 206 \"J8X 1A1\"",
      "text 204 \"Acme Inc\"",
      "group end",
      "group 1100",
      "text 60 \"Acme shares\"", "text 61 \"01-02-1999\"", "amount 62 12000.00", "amount 64 2000.00",
      "text 70 \"Loan to B\"", "amount 72 1000.00",
      "text 80 \"D\"", "amount 82 4000.00",
      "amount 52 21000.00", "amount 54 3500.00", "amount 21 17500.00", "amount 22 200.00", "amount 25 17700.00",
      "group end",
      "group 1200", "amount 31 8000.00", "amount 35 9700.00", "amount 37 4850.00", "group end",
      "group 2000",
      "amount 101 1000.00", "amount 1 2000.00", "amount 102 2400.00", "amount 2 3600.00",
      "amount 103 600.00", "amount 3 800.00", "amount 104 300.00", "amount 4 400.00",
      "amount 105 150.00", "amount 5 200.00", "amount 106 700.00", "amount 6 933.33",
      "text 66 \"0.750\"", "amount 107 200.00", "amount 7 400.00",
      "amount 8 8333.33", "amount 9 333.33", "amount 10 8000.00",
      "group end",
  };
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(LineList(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
  // Then the Quebec details page of the record with details.
  ASSERT_GE(lines.size(), expected.size() + 2);
  EXPECT_EQ(lines[expected.size()], "page end");
  EXPECT_EQ(lines[expected.size() + 1], "page A86 0 0");
  EXPECT_EQ(p.QueLine233, 123);
  EXPECT_EQ(p.QueBusInvLossA74PageCount, 1u);
  EXPECT_EQ(ReturnJurisdiction, 0);
}

TEST_F(QueBusinessLoss, AddressTextIsBounded) {
  Give(LossRecord("8", "1000.00", "0.00"));
  const std::string street(60, 'S');
  const std::string city(60, 'C');
  const std::string country(30, 'K');
  P().IdTexts[kIdTextStreet] = street.c_str();
  P().IdTexts[kIdTextCity] = city.c_str();
  P().IdTexts[kIdTextCountry] = country.c_str();
  const LineList lines = Lines([] { outQueA74(kCapPagePrint); });
  // 40 + 1 + 40 + 1 + 20 = 102 characters.
  const std::string address = std::string(40, 'S') + " " + std::string(40, 'C') + " " + std::string(20, 'K');
  EXPECT_TRUE(Contains(lines, "text 203 \"" + address + "\""));
}

// ---- Business investment loss details ----

TEST_F(CapGainPagesTest, DetailsPageHoldsEveryGroup) {
  const std::string relation70(70, 'r');
  Give(LossRecord("8", "10000.00", "2000.00",
                StreamItem(kDescription, "Shares of X") +
                    Detail(1, StreamItem(kCorpName, "X Ltd") + StreamItem(kRegNumber, "123") +
                                  StreamItem(kEmployees, "12") + StreamItem(kPartners, "A") +
                                  StreamItem(kPartners, "B") + StreamItem(kAdministrators, "C")) +
                    // Related.a other than 1: no 131, but 142 takes a
                    // kind-4 relation text whatever its value.
                    Detail(3, StreamItem(kMeasures, "2") + StreamItem(kRelated, "2") + StreamItem(kRelation, "brother")) +
                    Detail(4, StreamItem(kEndorse, "1") + StreamItem(kRelated, "2") + StreamItem(kRelation, "cousin"))) +
       // Proceeds above cost: a negative loss; value 4 alone; two
       // endorsements (1 wins) and the last of two relation texts, cut to 63.
       LossRecord("22", "1000.00", "3000.00",
                StreamItem(kDescription, "Debt") +
                    Detail(4, StreamItem(kEndorse, "2") + StreamItem(kRelated, "1") + StreamItem(kRelation, "first")) +
                    Detail(4, StreamItem(kEndorse, "1") + StreamItem(kRelated, "1") + StreamItem(kRelation, relation70)) +
                    Detail(2, StreamItem(kRelated, "1") + StreamItem(kRelation, "partner"))) +
       // Not a loss kind, and a loss without details: no page.
       LossRecord("3", "1000.00", "0.00", Detail(1, StreamItem(kCorpName, "Other"))) + LossRecord("8", "500.00", "0.00"));
  const std::string cut = "text 142 \"" + relation70.substr(0, 63) + "\"";
  const LineList expected = {
      "page S56 0 0",
      "group 1000", "text 100 \"Shares of X\"", "amount 101 8000.00", "group end",
      "group 1050", "text 110 \"X Ltd\"", "text 112 \"123\"", "number 114 12", "text 115 \"A\"", "text 115 \"B\"",
      "group end",
      "group 1100", "text 116 \"C\"", "group end",
      "group 1200", "group end",
      "group 1350", "group end",
      "group 1400", "group end",
      "group 1450", "mark 140", "text 142 \"cousin\"", "group end",
      // The value 4 is written under value 3; kind 2 is missing.
      "group 1300", "group end",
      "page end",
      "page S56 0 0",
      "group 1000", "text 100 \"Debt\"", "amount 101 -2000.00", "group end",
      "group 1350", "group end", "group 1400", "group end", "group 1450", "mark 140", cut, "group end",
      "group 1350", "group end", "group 1400", "group end", "group 1450", "mark 140", cut, "group end",
      "group 1300", "text 120 \"partner\"", "group end",
      // Kind 1 is missing.
      "group 1050", "group end", "group 1100", "group end", "group 1200", "group end",
  };
  EXPECT_EQ(Lines([] { WriteABILDetails(0); }), expected);

  // The Quebec page code, and nothing for a record without amounts.
  Give(Section(25, StreamItem(kKind, "8") + StreamItem(kDescription, "None") + Detail(2, "")));
  const LineList quebec = Lines([] { WriteABILDetails(1); });
  ASSERT_FALSE(quebec.empty());
  EXPECT_EQ(quebec.front(), "page A86 0 0");
  EXPECT_EQ(quebec[1], "group 1000");
  EXPECT_EQ(quebec[2], "group end");
}

}  // namespace
