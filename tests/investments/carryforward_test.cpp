// The carry-forward records of next year: losses by year and kind, net
// capital and listed-personal-property losses, minimum tax, capital gains
// history, Quebec investments, provincial credits and student loans.  Each
// case gives the input balances as client data and this year's amounts as
// results entries, and reads the history record back entry by entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "clientdata/recitem.h"
#include "common/memfile.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "investments/carryforward.h"
#include "investments/history.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

std::string ItemQ(uint16_t code, const std::string& value, const std::string& quebec) {
  return StreamItem(code, value) + StreamItem(9951, quebec);
}

std::string Section(int number, const std::string& items) {
  return StreamItem(9998, std::to_string(number)) + items + StreamItem(9999, "\x7F");
}

class CarryForwardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TaxYear = 2005;
    InitYearParameters(2005);
    Clear();
  }
  void TearDown() override {
    Clear();
    TaxYear = 2005;
    InitYearParameters(2005);
  }
  void Clear() {
    for (int p = 0; p < 2; ++p) {
      ResetPersonSlot(p);
      std::free(FamilyTable[p].stream);
      FamilyTable[p] = PersDBRec{};
    }
    SelectHistBuffer(0);
    SelectPerson(0);
  }
  // Person 0 with the client data items.
  void Give(const std::string& items, bool quebec = false) {
    testsupport::SetEntryStream(FamilyTable[0], StreamItem(100, "1") + items);
    PersonSlots[0].pPersDBRec = &FamilyTable[0];
    PersonSlots[0].QuebecReturn = quebec ? 1 : 0;
    // The instances of each section, as the input loading counts them.
    for (size_t i = 0; i + 2 < items.size();) {
      const auto* b = reinterpret_cast<const unsigned char*>(items.data() + i);
      const size_t nul = items.find('\0', i + 2);
      if ((b[0] | (b[1] << 8)) == 9998) PersonSlots[0].sectionCounts[std::stoi(items.substr(i + 2, nul - i - 2))] += 1;
      i = nul + 1;
    }
    SelectPerson(0);
  }
  static int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
  // The entries of history buffer 0 as "code:text" joined by '|'.
  static std::string History() {
    cMemFile* f = HistBuffer(0, false);
    if (!f) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    std::string out;
    for (size_t i = 0; i + 2 <= bytes.size();) {
      const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
      const int code = b[0] | (b[1] << 8);
      i += 2;
      const size_t nul = bytes.find('\0', i);
      if (nul == std::string::npos) return out + "|<cut>";
      std::string text = bytes.substr(i, nul - i);
      if (text == "\x7F") text = "<end>";
      out += (out.empty() ? "" : "|") + std::to_string(code) + ":" + text;
      i = nul + 1;
    }
    return out;
  }
};

// ---- Non-capital losses (section 46) ----

std::string Losses(int kind, const std::string& amounts) {
  return Section(46, StreamItem(13995, std::to_string(kind)) + amounts);
}
std::string Ncc(const char* amountAndYear) { return StreamItem(13996, amountAndYear); }
std::string Ffncc(const char* amountAndYear) { return StreamItem(14567, amountAndYear); }

TEST_F(CarryForwardTest, NonCapitalLossesAreUsedOldestFirst) {
  struct Case {
    const char* name;
    std::string input;
    int64_t deducted, farming, lossOfYear, abil, farmLoss;
    const char* expected;
  };
  const Case cases[] = {
      // 1,000.00 deducted: the 600.00 of 1999 (age 6) goes whole, 400.00 of
      // the 900.00 of 2003 (age 2): 500.00 stays.
      {"1,000 over 600 and 900", Losses(1, Ncc("600.00 1999") + Ncc("900.00 2003")), 1'000'00, 0, 0, 0, 0,
       "9998:46|13995:1|13996:500.00^ 2003|9999:<end>"},
      // A 1998 loss (age 7) absorbs first but its rest expires; 1997 (age 8)
      // is never read: 300.00 of 1998 used, the 2003 balance whole.
      {"age 7 absorbs, age 8 ignored", Losses(1, Ncc("500.00 1998") + Ncc("800.00 1997") + Ncc("200.00 2003")),
       300'00, 0, 0, 0, 0, "9998:46|13995:1|13996:200.00^ 2003|9999:<end>"},
      // Kind 3 of age 9 is still carried; age 10 (1995) is used first and
      // its rest expires.
      {"kind 3 of age 9 carried", Losses(3, Ffncc("100.00 1995") + Ffncc("400.00 1996")), 50'00, 1'000'00, 0, 0,
       0, "9998:46|13995:3|14567:400.00^ 1996|9999:<end>"},
      // Kind 3 of 2003 takes only the 100.00 of farming income; kind 4 and
      // kind 1 of the same age take 300.00 and 100.00 of the 500.00.
      {"kind 3 limited by farming income",
       Losses(3, Ffncc("400.00 2003")) + Losses(4, Ffncc("300.00 2003")) + Losses(1, Ncc("250.00 2003")), 500'00,
       100'00, 0, 0, 0,
       "9998:46|13995:1|13996:150.00^ 2003|9999:<end>|9998:46|13995:3|14567:300.00^ 2003|9999:<end>"},
      // This year's loss of 2,000.00 after carry-back, 700.00 of it a
      // business investment loss: kind 6 gets 700.00, kind 1 1,300.00; the
      // farm loss goes to kind 4.
      {"loss of the year split", "", 0, 0, 2'000'00, 700'00, 450'00,
       "9998:46|13995:1|13996:1300.00^ 2005|9999:<end>|9998:46|13995:4|14567:450.00^ 2005|9999:<end>|"
       "9998:46|13995:6|14567:700.00^ 2005|9999:<end>"},
  };
  for (const Case& c : cases) {
    Clear();
    Give(c.input);
    R(kLine252NonCapLosses) = c.deducted;
    R(kLine141NetFarmingIncome) = c.farming;
    R(kResLossCarryBackKind3) = c.lossOfYear;
    R(kLine217BusinessInvestmentLoss) = c.abil;
    R(kResLossCarryBackKind2) = c.farmLoss;
    CarryNonCapitalLosses(kCarryHistory);
    EXPECT_EQ(History(), c.expected) << c.name;
  }
}

TEST_F(CarryForwardTest, KindSixAtAgeSevenMovesToNetCapitalLossesInEveryCall) {
  const std::string input = Losses(6, Ffncc("350.00 1998") + Ffncc("120.00 2001"));
  for (uint32_t flags : {kCarryHistory, kCarryEfile}) {
    Clear();
    Give(input);
    R(kResNonCapKind6ExpiredFed) = 99;
    CarryNonCapitalLosses(flags);
    EXPECT_EQ(R(kResNonCapKind6ExpiredFed), 350'00) << flags;
    EXPECT_EQ(History(), flags == kCarryHistory ? "9998:46|13995:6|14567:120.00^ 2001|9999:<end>" : "") << flags;
  }
}

TEST_F(CarryForwardTest, QuebecBalancesOnlyForAQuebecFiler) {
  const std::string input = Losses(1, ItemQ(13996, "900.00 2003", "800.00"));
  for (bool quebec : {true, false}) {
    Clear();
    // The 9951 value is the Quebec one for a Quebec resident.
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = quebec ? 1 : 6;
    Give(input, quebec);
    R(kQueLine289) = 300'00;
    CarryNonCapitalLosses(kCarryHistory);
    // Quebec: 300.00 of the 800.00 used, 500.00 under 9951.
    EXPECT_EQ(History(), quebec ? "9998:46|13995:1|13996:900.00^ 2003|9951:500.00^|9999:<end>"
                                : "9998:46|13995:1|13996:900.00^ 2003|9999:<end>")
        << quebec;
  }
}

// ---- Net capital and listed-personal-property losses (section 133) ----

TEST_F(CarryForwardTest, ListedPersonalPropertyLossesKeepTheNewest) {
  // 300.00 of 2004 (age 1) and 200.00 of 2000 (age 5) with 350.00 left for
  // later years: 2004 keeps 300.00, 2000 keeps 50.00.  1997 (age 8) and
  // 2005 (this year) are ignored on input.
  Give(Section(133, StreamItem(14143, "3") + StreamItem(14145, "300.00 2004") + StreamItem(14145, "200.00 2000") +
                        StreamItem(14145, "999.00 1997") + StreamItem(14145, "888.00 2005")));
  PersonSlots[0].FedCapGains.LppLossCarryForward = 350'00;
  CarryNetCapitalLosses(kCarryHistory);
  EXPECT_EQ(History(), "9998:133|14143:3|14145:300.00^ 2004|14145:50.00^ 2000|9999:<end>");
}

TEST_F(CarryForwardTest, NetCapitalLossesByPeriodCode) {
  // This year's loss of 1,000.00 (line 199) goes under code 22 with the
  // code as the number; the loss left after carry-back (group d) keeps it.
  // Code 3 (group b) keeps 40.00 of 100.00; codes 0 and 31 are ignored.
  Give(Section(133, StreamItem(14143, "8") + StreamItem(14304, "100.00 3") + StreamItem(14304, "70.00 0") +
                        StreamItem(14304, "60.00 31")));
  R(kForm3000Line199CapGainsSchedule) = -1'000'00;
  R(kResLossCarryBackKind5) = 1'000'00;
  R(kResNclLeftB) = 40'00;
  CarryNetCapitalLosses(kCarryHistory);
  EXPECT_EQ(History(), "9998:133|14143:8|14304:40.00^ 3|14304:1000.00^ 22|9999:<end>");
}

TEST_F(CarryForwardTest, NetCapitalLossOfAYearPastTheLastCodeIsNotIndexed) {
  // 2014 would be code 31, past the table: nothing is added for the year.
  TaxYear = 2014;
  Give("");
  R(kForm3000Line199CapGainsSchedule) = -500'00;
  R(kResLossCarryBackKind5) = 500'00;
  CarryNetCapitalLosses(kCarryHistory);
  EXPECT_EQ(History(), "9998:133|14143:8|9999:<end>");
}

// ---- Minimum tax (sections 187 and 170) ----

TEST_F(CarryForwardTest, MinimumTaxCarryOverKeepsTheNewestBalances) {
  // 300.00 left (the worksheet's closing balance) over 200.00 earned this
  // year (2005), 150.00 (2004) and 100.00 (2003): 200.00 and 100.00 are
  // written, 2003 is used up; the entry keeps 300.00.
  Give("");
  R(kResMinTaxCarryForwardClosing) = 300'00;
  R(kResMinTaxCarryForwardEarned) = 200'00;
  R(kResFedMinTaxCarryOver0) = 150'00;
  R(kResFedMinTaxCarryOver1) = 100'00;
  // Ontario: 100.00 brought from 2000 (age 5) and 80.00 of 2004, none
  // applied: 2000 survives the sharing but expires.
  R(kResOntarioMinTaxCarryOver0) = 80'00;
  R(kResOntarioMinTaxCarryOver4) = 100'00;
  BuildMinTaxCarryForward();
  EXPECT_EQ(R(kResMinTaxCarryOverApplied), 300'00);
  EXPECT_EQ(History(),
            "9998:187|14590:15|14591:200.00^ 2005|14591:100.00^ 2004|9999:<end>|"
            "9998:187|14590:6|14592:80.00^ 2004|9999:<end>|"
            "9998:170|14396:4|14453:300.00^ 2005|9999:<end>");
}

TEST_F(CarryForwardTest, MinimumTaxHistoryReplacesByYearAndAddsToTheTotal) {
  // Two kind-1 entries of 2003: the later stands; kind 3 input is not read;
  // an entry of age 8 (1997) is ignored.
  Give(Section(170, StreamItem(14396, "1") + StreamItem(14453, "40.00 2003") + StreamItem(14453, "60.00 2003") +
                        StreamItem(14453, "70.00 1997")) +
       Section(170, StreamItem(14396, "3") + StreamItem(14454, "90.00 2004")));
  R(kLine427) = 25'00;
  BuildMinTaxCarryForward();
  EXPECT_EQ(History(), "9998:170|14396:1|14453:25.00^ 2005|14453:60.00^ 2003|9999:<end>");
}

// ---- Capital gains history (section 132) ----

TEST_F(CarryForwardTest, CapitalGainsHistoryByKindAndCode) {
  // Line 253 of 1,200.00 makes kind 4 at code 22, no exemption entry; the
  // kind-9 input and an amount of code 25 vanish; code 1 is read, never
  // written; the kind-20 rate record follows.
  Give(Section(132, StreamItem(14139, "9") + StreamItem(14140, "10.00 20")) +
       Section(132, StreamItem(14139, "4") + StreamItem(14141, "30.00 25") + StreamItem(14141, "20.00 1")));
  R(kLine253NetCapitalLosses) = 1'200'00;
  PersonSlots[0].capitalGainsInclusion[kYear2000RateFederal] = 0.5;
  BuildCapGainsHistory();
  EXPECT_EQ(History(), "9998:132|14139:4|14141:1200.00^ 22|9999:<end>|9998:132|14139:20|14291:50.|9999:<end>");
}

TEST_F(CarryForwardTest, InclusionRateRecordOnlyWhenARateDiffers) {
  for (double rate : {0.5, 0.75}) {
    Clear();
    Give("");
    PersonSlots[0].capitalGainsInclusion[kYear2000RateFederal] = rate;
    BuildCapGainsHistory();
    EXPECT_EQ(History(), rate == 0.5 ? "" : "9998:132|14139:20|14291:75.|9999:<end>") << rate;
  }
}

TEST_F(CarryForwardTest, CapitalGainsHistoryOfAYearPastTheLastCode) {
  // 2008 would be code 25: this year's amount has no code, the input stays.
  TaxYear = 2008;
  Give(Section(132, StreamItem(14139, "4") + StreamItem(14141, "20.00 21")));
  R(kLine253NetCapitalLosses) = 1'200'00;
  PersonSlots[0].capitalGainsInclusion[kYear2000RateFederal] = 0.5;
  BuildCapGainsHistory();
  EXPECT_EQ(History(), "9998:132|14139:4|14141:20.00^ 21|9999:<end>|9998:132|14139:20|14291:50.|9999:<end>");
}

// ---- Quebec investments (section 92, slip kind 25) ----

TEST_F(CarryForwardTest, QuebecInvestmentsUsedOldestFirst) {
  // Openings 100.00 (2000) and 300.00 (2003), N1 50.00, D1 250.00: used
  // 100.00 and 150.00, left 150.00 (2003) and 50.00 (2005).  1999 lies
  // outside the six years and is not read.
  Give(Section(92, StreamItem(12461, "25") + StreamItem(13523, "1") + StreamItem(9988, "96") +
                       StreamItem(14138, "100.00 2000") + StreamItem(14138, "300.00 2003") +
                       StreamItem(14138, "700.00 1999") + StreamItem(9989, "\x7F")));
  R(kResQueInvestType1New) = 50'00;
  R(kResQueInvestExpenseFirst) = 250'00;
  CarryQuebecInvestments();
  EXPECT_EQ(History(), "9998:92|12461:25|9988:96|13523:1|14138:50.00^ 2005|14138:150.00^ 2003|9989:<end>|9999:<end>");
  EXPECT_EQ(R(kResQueInvestType1Left), 200'00);
  EXPECT_EQ(PersonSlots[0].QueInvestCarryPageCount, 1u);
}

TEST_F(CarryForwardTest, QuebecInvestmentsWithoutOpeningsWriteNoPage) {
  // Not computed amounts count 0; type 7 alone still makes the slip.
  Give("");
  R(kResQueInvestExpenseFirst) = kNotComputed;
  R(kResQueForm24000Line90) = 75'00;
  CarryQuebecInvestments();
  EXPECT_EQ(History(), "9998:92|12461:25|9988:96|13523:7|13528:75.00^|9989:<end>|9999:<end>");
  EXPECT_EQ(PersonSlots[0].QueInvestCarryPageCount, 0u);
}

// ---- Provincial credits (section 76) ----

TEST_F(CarryForwardTest, YukonSmallBusinessCredit) {
  struct Case {
    const char* name;
    std::string input;
    int64_t available, claimed, brought;
    const char* expected;
    int64_t newCarry, records;
  };
  const Case cases[] = {
      // 500.00 available, 200.00 claimed: 300.00 with code 22.
      {"no balance brought", "", 500'00, 200'00, 0, "9998:76|14284:11|14275:300.00^ 22|9999:<end>", 300'00, 300'00},
      // 400.00 of code 20 (age 2), 100.00 claimed: 300.00 stays for code 20
      // and this year's 500.00 drops by it to 200.00.  Code 17 (age 5) and
      // code 14 are ignored.
      {"balance of age 2",
       Section(76, StreamItem(14284, "11") + StreamItem(14275, "400.00 20") + StreamItem(14275, "90.00 17") +
                       StreamItem(14275, "80.00 14")),
       600'00, 100'00, 400'00, "9998:76|14284:11|14275:300.00^ 20|14275:200.00^ 22|9999:<end>", 200'00, 500'00},
  };
  for (const Case& c : cases) {
    Clear();
    Give(c.input);
    R(kResYukonSmallBusinessCreditTotal) = c.available;
    R(kResYukonSmallBusinessCreditPlus) = c.claimed;
    R(kResYukonSmallBusinessItcCarried) = c.brought;
    CarryYukonSmallBusinessCredit();
    EXPECT_EQ(History(), c.expected) << c.name;
    EXPECT_EQ(R(kResYukonSmallBusinessCreditNewCarry), c.newCarry) << c.name;
    // The summary of the return shows the total of the records.
    EXPECT_EQ(R(kResProvCode11CreditRecords), c.records) << c.name;
  }
}

TEST_F(CarryForwardTest, AgedProvincialCreditsOpenTheirInstanceOnlyWithABalance) {
  // Ontario employee credit: 2001 (age 4) 100.00, 2003 60.00, this year
  // 40.00, 120.00 used: 2001 used up, 2003 keeps 40.00.  Under 2005 the
  // last prior year is 2004; 1999 is past the five years.
  const std::string input = Section(76, StreamItem(14284, "6") + StreamItem(14269, "100.00 2001") +
                                            StreamItem(14269, "60.00 2003") + StreamItem(14269, "5.00 1999"));
  Give(input);
  R(kResOntarioEmployeeCreditCarry) = 40'00;
  R(kResOntarioEmployeeCreditUsed) = 120'00;
  CarryProvincialCredits();
  EXPECT_EQ(History(), "9998:76|14284:6|14269:40.00^ 2003|14269:40.00^ 2005|9999:<end>");

  // Everything used: no instance at all.
  Clear();
  Give(input);
  R(kResOntarioEmployeeCreditUsed) = 1'000'00;
  CarryProvincialCredits();
  EXPECT_EQ(History(), "");

  // Under 2007 the balances age from 2006: 2001 is past the five years.
  Clear();
  TaxYear = 2007;
  Give(input);
  CarryProvincialCredits();
  EXPECT_EQ(History(), "9998:76|14284:6|14269:60.00^ 2003|9999:<end>");
}

TEST_F(CarryForwardTest, AgedCreditsTakeOnlyTheProvincesOwnBalances) {
  // An Ontario resident.  The Manitoba instance's employee credit and the
  // British Columbia instance's venture capital balance belong to those
  // provinces; the instance without ProvCredit is the residence's.  Its
  // 2003 balance is unreadable and counts as none.  Ontario: 100.00 of
  // 2004 and 50.00 of this year, 30.00 used: 70.00 of 2004 and 50.00 of
  // 2005 remain.  Nothing is carried for the Northwest Territories.
  Give(Section(76, StreamItem(14284, "7") + StreamItem(14269, "500.00 2003")) +
       Section(76, StreamItem(14269, "100.00 2004") + StreamItem(14269, "x.y 2003")) +
       Section(76, StreamItem(14284, "10") + StreamItem(14274, "200.00 2003")));
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
  R(kResOntarioEmployeeCreditCarry) = 50'00;
  R(kResOntarioEmployeeCreditUsed) = 30'00;
  CarryProvincialCredits();
  EXPECT_EQ(History(), "9998:76|14284:6|14269:70.00^ 2004|14269:50.00^ 2005|9999:<end>");

  // Northwest Territories, seven prior years: 1998 is the oldest kept, 1997
  // is past them; this year's 40.00 and 250.00 used (with the carry-backs)
  // take 1998's 100.00 and 150.00 of 2001's 200.00.
  Clear();
  Give(Section(76, StreamItem(14284, "12") + StreamItem(14274, "100.00 1998") + StreamItem(14274, "200.00 2001") +
                       StreamItem(14274, "60.00 1997")));
  R(kResNwtVentureCapitalCarry) = 40'00;
  R(kResNwtVentureCapitalUsed) = 250'00;
  CarryProvincialCredits();
  EXPECT_EQ(History(), "9998:76|14284:12|14274:50.00^ 2001|14274:40.00^ 2005|9999:<end>");
}

// The return before a bankruptcy: the four amounts of the medical
// expenses go into section 15, which joins the stored record; under a plan
// the return before the bankruptcy stores nothing.
TEST_F(CarryForwardTest, PreBankruptcyRecordsJoinTheStoredRecord) {
  const auto setUp = [&] {
    Clear();
    Give("");
    CoupleFlag = 1;
    for (int p = 0; p < 2; ++p) PersonSlots[p].IdNumbers[kIdValueLanguage] = 1;
    PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 1;
    PersonSlots[0].bankruptcyStatus = 1;
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    R(kLine332MedicalExpenses) = 1'400'00;
    PersonSlots[1].results[kLine332MedicalExpenses] = 100'00;
    R(kResEarnedIncomeMedicalSupplement) = 20'000'00;
    R(kResOwnMedicalQue) = 2'000'00;
    PersonSlots[1].results[kResOwnMedicalQue] = 50'00;
    R(kResWorkIncomeBeforeBankruptcyStep) = 15'000'00;
  };
  setUp();
  CarryProvincialCredits();
  EXPECT_EQ(History(),
            "9998:15|12574:2|"
            "13999:15|9988:50|13997:1500.00^ 85|13997:20000.00^ 95|9989:<end>|"
            "13999:16|9988:50|13997:2050.00^ 85|13997:15000.00^ 95|9989:<end>|"
            "9999:<end>|12212:Post-bankruptcy return");

  setUp();
  PlanNumber = 1;
  CarryProvincialCredits();
  PlanNumber = 0;
  CoupleFlag = 0;
  EXPECT_EQ(History(), "");
}

TEST_F(CarryForwardTest, EquityCreditOfTwoProvinces) {
  Give("");
  R(kResEquityCreditCarriedForward) = 250'00;
  CarryProvincialCredits();
  EXPECT_EQ(History(),
            "9998:76|14284:3|14276:250.00^ 2005|9999:<end>|9998:76|14284:4|14276:250.00^ 2005|9999:<end>");
}

// ---- The builder: tuition and student loans (section 11) ----

TEST_F(CarryForwardTest, StudentLoanInterestKeepsTheNewest) {
  // 300.00 left over 200.00 of this year (Loan-Interest) and 250.00 of code
  // 19 (2002, age 3): 200.00 with code 22 and 100.00 with code 19; a code
  // below 15 is not read.
  const std::string input =
      Section(11, StreamItem(14031, "200.00") + StreamItem(14032, "250.00 19") + StreamItem(14032, "70.00 13"));
  Give(input);
  R(kResStudentLoanInterestCarriedForward) = 300'00;
  BuildCarryForwards();
  const std::string h = History();
  EXPECT_NE(h.find("9998:11|14367:1|14032:200.00^ 22|14032:100.00^ 19|9999:<end>"), std::string::npos)
      << h;

  // The return before a bankruptcy carries no tuition or loans.
  Clear();
  Give(input);
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 1;
  R(kResStudentLoanInterestCarriedForward) = 300'00;
  BuildCarryForwards();
  EXPECT_EQ(History().find("9998:11|"), std::string::npos);
}

// ---- The builder: investment tax credit (sections 58 and 98) ----

TEST_F(CarryForwardTest, InvestmentTaxCreditByYearAndKind) {
  // Brought forward: 2002 (age 3) 400.00 of kind 1 and 300.00 of kind 2;
  // 1995 (age 10) 200.00 of kind 2.  This year: credits of the refund part
  // A1 = 1,000.00 of which 400.00 refunded (line 454), 700.00 used or
  // carried back (A2), a line-6717 credit C = 500.00, 100.00 claimed on line
  // 412 and 900.00 left to carry (K).
  //   M = min(C, A2) = 500.00; this year's kind 2 = 500 - 500 = 0, kind 1 =
  //     (1,000 - 400) - (700 - 500) = 400.00;
  //   K keeps the newest of ages 0 to 9: 400.00 (2005, kind 1), 400.00
  //     (2002, kind 1), 100.00 of the 300.00 (2002, kind 2);
  //   the credit of age 10 is not shared: X = 200 - 100 = 100.00 of it
  //     expires; P = 500 + (500 - 100) - 100 = 800.00 (section 98);
  //   the entry of the carry-forward holds what is written, 900.00.
  Give(Section(58, StreamItem(12106, "2002") + StreamItem(12107, "400.00 1") + StreamItem(12107, "300.00 2")) +
       Section(58, StreamItem(12106, "1995") + StreamItem(12107, "200.00 2")));
  R(kResInvestTaxCreditCarriedForward) = 900'00;
  R(kResItcRefundableA1) = 1'000'00;
  R(kLine454RefundableItc) = 400'00;
  R(kResItcRefundableA2) = 700'00;
  R(kResItcCurrentExpenditures) = 500'00;
  R(kLine412InvestTaxCredit) = 100'00;
  R(kResInvestTaxCreditBalanceCarried) = 900'00;
  BuildCarryForwards();
  const std::string h = History();
  EXPECT_NE(h.find("9998:58|12106:2005|12107:400.00^ 1|9999:<end>|"
                   "9998:58|12106:2002|12107:400.00^ 1|12107:100.00^ 2|9999:<end>|"
                   "9998:98|12522:1|14398:800.00^|9999:<end>"),
            std::string::npos)
      << h;
  EXPECT_EQ(h.find("12106:1995"), std::string::npos);
  EXPECT_EQ(R(kResInvestTaxCreditBalanceCarried), 900'00);
}

// ---- The builder: rebates and single amounts of the year ----

TEST_F(CarryForwardTest, RebatesAndSingleAmountsOfTheYear) {
  // A Quebec resident filing in Quebec: line 457 of 300.00 of which 100.00
  // is the rebate on capital cost allowance, a Quebec rebate adjustment of
  // 50.00; the QST rebate 80.00 (Quebec 60.00); education savings transfers
  // used 20,000.00 on both returns; a death benefit allowance of 10,000.00
  // (Quebec 10,000.00) of which 4,000.00 (Quebec 3,000.00) was used; the
  // deferred stock options left 2,000.00 and 4,000.00.
  struct Case {
    const char* what;
    int64_t line447, coveredToYearEnd;
    const char* drug;
  } cases[] = {
      // Covered to the year's end: the whole premium, number 1.
      {"covered to the year's end", 507'50, 507'50, "14569:507.50^ 1|"},
      // Not covered to the year's end: number 2.
      {"not covered to the year's end", 507'50, 0, "14569:507.50^ 2|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    Give("", true);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
    R(kLine457EmployeeGstHst) = 300'00;
    R(kResGstRebateOnCca) = 100'00;
    R(kResQueRebateNextYearAdjust) = 50'00;
    R(kResEntry1903) = 80'00;
    R(kResEntry496) = 60'00;
    R(kResAipDeductiblePlus) = 20'000'00;
    R(kResAipDeductiblePlus1044) = 20'000'00;
    R(kQueLine447) = c.line447;
    R(kResDrugInsurancePremium) = c.coveredToYearEnd;
    R(kExtDeathAllow) = 10'000'00;
    R(kResDeathBenefitAmount) = 4'000'00;
    R(kResSecondAmountDeathAllowLess) = 7'000'00;
    R(kResSecurityOptionsAmount) = 2'000'00;
    R(kResSecurityOptionsAmount593) = 4'000'00;
    BuildCarryForwards();
    const std::string h = History() + "|";
    for (const char* expected : {"12768:200.00^|9951:50.00^|12889:80.00^|9951:60.00^|14329:20000.00^|", c.drug,
                                 "13546:6000.00^|9951:7000.00^|", "14619:2000.00^ 1|14619:4000.00^ 2|"})
      EXPECT_NE(h.find(expected), std::string::npos) << expected << "\n" << h;
    EXPECT_EQ(R(kResDeathAllowanceFed), 6'000'00);
  }
}

// ---- Input copied for next year ----

TEST_F(CarryForwardTest, AssetInstancesAreCopiedEvenWithoutAmounts) {
  Give(Section(10, StreamItem(13775, "Garage Roy")) +
       Section(10, StreamItem(13772, "1500.00 Truck") + StreamItem(13774, "10") + StreamItem(13780, "25")));
  CarryAssets();
  EXPECT_EQ(History(),
            "9998:10|13775:Garage Roy|9999:<end>|9998:10|13772:1500.00^ Truck|13780:25.|13774:10|9999:<end>");
}

TEST_F(CarryForwardTest, VehiclesWithoutAmountsWriteNothing) {
  // The first vehicle has no list price, deemed interest or reimbursement;
  // the second has a list price and deemed interest of choices 1 and 3
  // (only 1 counts).
  Give(Section(141, StreamItem(14187, "2") + StreamItem(14195, "1") + StreamItem(9988, "109") +
                        StreamItem(14473, "1") + StreamItem(9989, "\x7F") + StreamItem(14195, "2") +
                        StreamItem(9988, "109") + StreamItem(14206, "30000.00") + StreamItem(14471, "100.00 1") +
                        StreamItem(14471, "900.00 3") + StreamItem(9989, "\x7F")) +
       Section(141, StreamItem(14187, "1") + StreamItem(14195, "1") + StreamItem(9988, "109") +
                        StreamItem(14473, "2") + StreamItem(9989, "\x7F")));
  CarryVehicles();
  EXPECT_EQ(History(),
            "9998:141|14187:2|14195:2|9988:109|14206:30000.00^|14471:100.00^ 2|9989:<end>|9999:<end>");
}

TEST_F(CarryForwardTest, MedicalExpensesAfterThePeriodAreCarried) {
  // The period ends on 31-12-2005: an expense of that day stays this year;
  // one of 15-02-2006 goes to next year with its date.
  Give(Section(145, StreamItem(15053, "200.00 31-12-2005") + StreamItem(15053, "300.00 15-02-2006")));
  std::strcpy(PersonSlots[0].MedicalPeriodDates[0], "31-12-2005");
  CarryLateMedicalExpenses();
  EXPECT_EQ(History(), "15053:300.00^ 15-02-2006");
}

}  // namespace
