// Amounts transferred from the spouse (T1 lines 326 to 360) and the Quebec
// credit of an impaired spouse (form 21000 line 52).  Figures of 2005: age
// amount 3,979.00, pension amount 1,000.00, tuition transfer 5,000.00,
// lowest federal rate 15%; Quebec base amount 6,365.00, credit rate 20%,
// cap 2,200.00.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/spousetransfer.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

// A section-3 instance of a spouse (RelatedParty 1) with the items given.
std::string Spouse(const std::string& items) {
  return StreamItem(9998, "3") + StreamItem(12508, "1") + items + StreamItem(9999, "");
}
std::string Born(const char* date) { return StreamItem(12410, date); }
std::string Amount(uint16_t code, const char* amount) { return StreamItem(code, amount); }

class SpouseTransfer : public outputtest::OutputTest {
 protected:
  void TearDown() override {
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  // The applicant alone with the spouse data given, and a federal credit
  // room (tax left to reduce) of room.
  void Give(const std::string& sections, int64_t room) {
    SetApplicantStream(sections);
    PersonSlots[0].sectionCounts[3] = 1;
    SelectPerson(0);
    R(kExtCreditRoom) = room;
  }
  int64_t& R(int e) { return PersonSlots[0].results[e]; }
};

TEST_F(SpouseTransfer, SpouseDataOfAPersonWhoFilesAlone) {
  struct Case {
    const char* name;
    std::string data;
    int64_t room;
    int64_t line351, line353, line355, line360, line326, roomLeft;
  } cases[] = {
      // Born 1940, 65 at the end of 2005: 4,500.00 capped at 3,979.00.
      {"born 1940", Spouse(Born("15-06-1940") + Amount(14604, "4500.00")), 5'000'00, 0, 3'979'00, 0, 0,
       3'979'00, 5'000'00 - 596'85},
      // Born 1960: no age amount.
      {"born 1960", Spouse(Born("15-06-1960") + Amount(14604, "500.00")), 5'000'00, 0, 0, 0, 0, 0, 5'000'00},
      // Income 10,000.00 less own credits 9,000.00: line 351 1,000.00, and
      // the age amount above it 2,979.00 (credit 446.85).
      {"income above own credits",
       Spouse(Born("01-01-1935") + Amount(14604, "3979.00") + Amount(14608, "10000.00") + Amount(14609, "9000.00")),
       5'000'00, 1'000'00, 3'979'00, 0, 0, 2'979'00, 5'000'00 - 446'85},
      // Tuition 5,000.00 against a room of 450.00 of tax: 450 / 15% =
      // 3,000.00 of amounts; the pension of 1,000.00 takes 1,000.00 of it
      // (line 351 is 0), so 2,000.00 of tuition; line 326 3,000.00.
      {"tuition limited by the room",
       Spouse(Born("01-01-1970") + Amount(14607, "5000.00") + Amount(14605, "1000.00")), 450'00, 0, 0, 1'000'00,
       2'000'00, 3'000'00, 0},
      // The pension amount is capped at 1,000.00.
      {"pension capped", Spouse(Born("01-01-1970") + Amount(14605, "1500.00")), 5'000'00, 0, 0, 1'000'00, 0,
       1'000'00, 5'000'00 - 150'00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(c.data, c.room);
    R(kLine326SpouseTransfer) = 0;
    PersonSlots[0].WarningCounters[kWarnLimitedAgeAmountMaximumAllowable] = 0;
    CalcSpouseTransfer(0);
    EXPECT_EQ(R(kLine351SpouseNetIncome), c.line351);
    EXPECT_EQ(R(kLine353AgeTransferredSpouse), c.line353);
    EXPECT_EQ(R(kLine355PensionTransferredSpouse), c.line355);
    EXPECT_EQ(R(kLine360TuitionTransferredSpouse), c.line360);
    EXPECT_EQ(R(kLine326SpouseTransfer), c.line326);
    EXPECT_EQ(R(kExtCreditRoom), c.roomLeft);
  }
}

TEST_F(SpouseTransfer, DiagnosticsOfTheEnteredAmounts) {
  // Capped age amount: one count.
  Give(Spouse(Born("15-06-1940") + Amount(14604, "4500.00")), 5'000'00);
  CalcSpouseTransfer(0);
  EXPECT_EQ(PersonSlots[0].WarningCounters[kWarnLimitedAgeAmountMaximumAllowable], 1);
  // An age amount for a spouse under 65 sets the flag; a provincial
  // pension amount without the federal one is counted.
  Give(Spouse(Born("15-06-1960") + Amount(14604, "500.00") + Amount(14769, "300.00")), 5'000'00);
  CalcSpouseTransfer(0);
  EXPECT_EQ(PersonSlots[0].EfileReasons[0][kReasonAgeAmountTransferSpouseToo], 1);
  EXPECT_EQ(PersonSlots[0].EfileReasons[0][kReasonProvincialPensionTransferAmountWithout], 1);
}

TEST_F(SpouseTransfer, AnElectronicReturnFilesAZeroLine351AsOneDollar) {
  Give(Spouse(Born("15-06-1940") + Amount(14604, "800.00")), 5'000'00);
  CalcSpouseTransfer(0);
  ASSERT_EQ(R(kLine326SpouseTransfer), 800'00);
  ASSERT_GE(OpenQueue(), 0);
  const std::string bytes = Written([] { CalcSpouseTransfer(kSpouseTransferEfile); });
  std::string error;
  std::map<uint16_t, int64_t> fields;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error))
    if (r.tag == 0x02 || r.tag == 0x03) fields[r.field] = r.amount;
  EXPECT_EQ(fields.at(351), 1'00);
  EXPECT_EQ(fields.at(353), 800'00);
  // The output call computes nothing again: the room is lowered once.
  EXPECT_EQ(R(kExtCreditRoom), 5'000'00 - 120'00);
}

// A spouse in the request brings its taxable income from its return (line
// 260, not below zero), or the Taxable-Income it was entered by (section
// 138) when it has one, even of 0.  Own credits of 8,648.00 (line 300) and
// an age amount of 3,979.00: line 351 = income - 8,648.00, floored; line
// 326 = 3,979.00 less line 351.
TEST_F(SpouseTransfer, TheSpousesEnteredTaxableIncome) {
  constexpr int kTaxableIncomeId = kExtTaxableIncome - kExtendedResultsBase;
  const struct {
    const char* name;
    int64_t line260;
    bool entered;
    int64_t taxableIncome;
    int64_t line351, line326;
  } cases[] = {
      {"line 260", 10'000'00, false, 0, 1'352'00, 2'627'00},
      {"a negative line 260", -5'000'00, false, 0, 0, 3'979'00},
      {"entered 9,000.00", 10'000'00, true, 9'000'00, 352'00, 3'627'00},
      {"entered 0", 10'000'00, true, 0, 0, 3'979'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Give("", 5'000'00);
    CoupleFlag = 1;
    int64_t* s = PersonSlots[1].results;
    s[kLine260TaxableIncome] = c.line260;
    s[kLine300BasicPersonal] = 8'648'00;
    s[kLine301Age] = 3'979'00;
    s[kExtTaxableIncome] = c.taxableIncome;
    PersonSlots[1].inputCounts[kTaxableIncomeId] = c.entered ? 1 : 0;
    R(kLine326SpouseTransfer) = 0;
    CalcSpouseTransfer(0);
    EXPECT_EQ(R(kLine351SpouseNetIncome), c.line351);
    EXPECT_EQ(R(kLine326SpouseTransfer), c.line326);
  }
}

class QuebecLine52 : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    CoupleFlag = 1;
    PersonSlots[1].status = 2;
    PersonSlots[1].QueDisability = 1;
    SelectPerson(0);
  }
  int64_t& Mine(int e) { return PersonSlots[0].results[e]; }
  int64_t& Spouses(int e) { return PersonSlots[1].results[e]; }
};

TEST_F(QuebecLine52, TheSpousesUnusedCredit) {
  struct Case {
    int64_t line376, line401, line52, unused, amount;
  } cases[] = {
      // 20% of 1,000.00 = 200.00, none absorbed: 5 x 200.00 = 1,000.00.
      {1'000'00, 0, 200'00, 200'00, 1'000'00},
      // 20% of 3,000.00 = 600.00: 5 x 600.00 capped at 2,200.00.
      {3'000'00, 0, 600'00, 600'00, 2'200'00},
      // The spouse's tax of 1,373.00 less 20% x 6,365.00 = 1,273.00
      // absorbs 100.00 of 200.00.
      {1'000'00, 1'373'00, 200'00, 100'00, 500'00},
  };
  for (const auto& c : cases) {
    Spouses(kQueLine376Disability) = c.line376;
    Spouses(kQueLine401TaxTaxableIncome) = c.line401;
    CalcQueForm21000Line52();
    EXPECT_EQ(Mine(kQueForm21000Line52CreditSpouseAbsorbed), c.line52) << c.line376;
    EXPECT_EQ(Mine(kResQueAmountClearedBankruptcyCouples), c.unused) << c.line376;
    EXPECT_EQ(Mine(kResQuePersonAmount1306), c.amount) << c.line376;
  }
  // Half a year of residence halves the amount.
  PersonSlots[0].ProrationFactor1 = 0.5;
  Spouses(kQueLine376Disability) = 1'000'00;
  Spouses(kQueLine401TaxTaxableIncome) = 0;
  CalcQueForm21000Line52();
  EXPECT_EQ(Mine(kResQuePersonAmount1306), 500'00);
  // Without a status change of the spouse in the year nothing is computed.
  PersonSlots[1].status = 0;
  Mine(kResQuePersonAmount1306) = 123;
  CalcQueForm21000Line52();
  EXPECT_EQ(Mine(kResQuePersonAmount1306), 123);
}

}  // namespace
