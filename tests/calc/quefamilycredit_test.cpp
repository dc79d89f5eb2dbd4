// The Quebec family income credit (results 1127 and 1123; page N52).
//
// 2005 figures of the parameter set: 165.00 for the person, 165.00 for the
// spouse, 112.00 for a person living alone, less 3% of the family income
// over 28,030.00; a net credit above 50.00 is shown halved, one under 2.00
// is shown as 0.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "calc/quefamilycredit.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

constexpr int kIdValueAlone = 1;

void QuebecResident(PersonRecord& p, int32_t type) {
  p.ProrationFactor1 = p.ProrationFactor2 = 1.0;
  p.IdNumbers[kIdValueProvResidence] = 1;
  p.age = 40;
  p.coupleCategory = 1;
  p.personType = type;
}

class QueFamilyCredit : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    savedYear_ = TaxYear;
    TaxYear = 2005;
    for (int32_t s = 0; s < 2; ++s) {
      ResetPersonSlot(s);
      SelectPerson(s);
      ResetReturnLines();
      QuebecResident(PersonSlots[s], s == 0 ? kPersonApplicant : kPersonSpouse);
    }
    std::memset(FamilyTable, 0, sizeof FamilyTable);
    CoupleFlag = 0;
    HasFamilyMembers = 0;
    SelectPerson(0);
  }
  void TearDown() override {
    for (int32_t s = 0; s < 2; ++s) ResetPersonSlot(s);
    std::memset(FamilyTable, 0, sizeof FamilyTable);
    CoupleFlag = 0;
    TaxYear = savedYear_;
    SelectPerson(0);
  }
  static int64_t* R(int32_t s) { return PersonSlots[s].results; }
  int32_t savedYear_ = 0;
};

TEST_F(QueFamilyCredit, SinglePersonCases) {
  const struct {
    const char* name;
    int64_t income;
    void (*set)(PersonRecord&);
    int32_t claims;
    int64_t credit;
  } cases[] = {
      {"under the threshold", 20'000'00, [](PersonRecord&) {}, 1, 165'00},
      {"at the threshold: no reduction", 28'030'00, [](PersonRecord&) {}, 1, 165'00},
      // 165.00 - 3% x (31,030.00 - 28,030.00) = 165.00 - 90.00.
      {"reduced", 31'030'00, [](PersonRecord&) {}, 1, 75'00},
      // 165.00 + 112.00 = 277.00.
      {"living alone", 20'000'00, [](PersonRecord& p) { p.IdNumbers[kIdValueAlone] = 1; }, 1, 277'00},
      {"emigrated in the year", 20'000'00, [](PersonRecord& p) { p.IdTexts[20] = "01-07-2005"; }, 0, 0},
      {"emigrated, but claims by choice", 20'000'00,
       [](PersonRecord& p) {
         p.IdTexts[20] = "01-07-2005";
         p.OptimiserChoiceWords[1] = 1;
       },
       1, 165'00},
      {"does not claim by choice", 20'000'00, [](PersonRecord& p) { p.OptimiserChoiceWords[1] = 2; }, 0, 0},
      {"17, no spouse, no dependants", 5'000'00, [](PersonRecord& p) { p.age = 17; }, 0, 0},
      {"17 with a spouse", 5'000'00,
       [](PersonRecord& p) {
         p.age = 17;
         p.coupleCategory = 2;
       },
       1, 165'00},
      {"pre-bankruptcy return", 20'000'00, [](PersonRecord& p) { p.IdNumbers[kIdValueBankruptcy] = 1; }, 0, 0},
      {"outside Quebec", 20'000'00, [](PersonRecord& p) { p.IdNumbers[kIdValueProvResidence] = 6; }, 0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    c.set(PersonSlots[0]);
    R(0)[kResQueFamilyCreditIncome] = c.income;
    R(0)[kResQueFamilyIncomeCreditAfter] = -1;
    EXPECT_EQ(CalcQueFamilyIncomeCredit(0, 0), c.claims) << c.name;
    EXPECT_EQ(R(0)[kResQueFamilyIncomeCreditAfter1127], c.credit) << c.name;
    EXPECT_EQ(R(0)[kResQueFamilyIncomeCreditAfter], c.claims ? c.credit : -1) << c.name;
  }
}

// A couple living together: 165.00 + 165.00 less 3% x (30,000.00 -
// 28,030.00) = 59.10: 270.90.  Only the applicant claims it; the spouse's
// call computes the same credit but answers 0 and leaves result 1123 alone.
// Once the applicant has a status change the spouse claims its own.
TEST_F(QueFamilyCredit, OnlyTheApplicantOfACoupleClaims) {
  CoupleFlag = 1;
  for (int32_t s = 0; s < 2; ++s) {
    PersonSlots[s].coupleCategory = 2;
    PersonSlots[s].jointClaim = 1;
    R(s)[kResQueFamilyIncomeCreditAfter] = -1;
  }
  R(0)[kResQueFamilyCreditIncome] = 20'000'00;
  R(1)[kResQueFamilyCreditIncome] = 10'000'00;
  EXPECT_EQ(CalcQueFamilyIncomeCredit(0, 0), 1);
  EXPECT_EQ(R(0)[kResQueFamilyIncomeCreditAfter], 270'90);
  EXPECT_EQ(CalcQueFamilyIncomeCredit(1, 0), 0);
  EXPECT_EQ(CurrentPerson, 1);
  EXPECT_EQ(R(1)[kResQueFamilyIncomeCreditAfter1127], 270'90);
  EXPECT_EQ(R(1)[kResQueFamilyIncomeCreditAfter], -1);

  PersonSlots[0].status = 2;
  PersonSlots[1].jointClaim = 0;
  // Alone now: 165.00 less 3% x 0 on its own 10,000.00.
  EXPECT_EQ(CalcQueFamilyIncomeCredit(1, 0), 1);
  EXPECT_EQ(R(1)[kResQueFamilyIncomeCreditAfter], 165'00);
}

// A dependant computed on its own (a child) is in its parents' family,
// unless its family entry says it is computed again on its own (re-run
// state 2).
TEST_F(QueFamilyCredit, FamilyDependant) {
  PersonRecord& p = PersonSlots[0];
  p.personType = kPersonFamilyMember;
  p.IdNumbers[kIdValueRelation] = 3;
  p.clientNumber = 44;
  R(0)[kResQueFamilyCreditIncome] = 8'000'00;
  EXPECT_EQ(CalcQueFamilyIncomeCredit(0, 0), 0);
  EXPECT_EQ(R(0)[kResQueFamilyIncomeCreditAfter1127], 0);
  FamilyTable[3].clientNumber = 44;
  FamilyTable[3].rerunState = 2;
  EXPECT_EQ(CalcQueFamilyIncomeCredit(0, 0), 1);
  EXPECT_EQ(R(0)[kResQueFamilyIncomeCreditAfter1127], 165'00);
}

// The advance payments of the slips (result 1886 of the person, else 1887
// of the other one; result 1887, else 1886 of the other) come off the
// credit; the page shows the net whole up to 50.00, halved above it and
// as 0 under 2.00.
class QueFamilyCreditPage : public outputtest::OutputTest {};

TEST_F(QueFamilyCreditPage, ShownAmount) {
  const struct {
    int64_t ownFirst, otherSecond;
    int64_t net, shown;
  } cases[] = {
      {115'00, 0, 50'00, 50'00},   // 165.00 - 115.00
      {114'99, 0, 50'01, 25'00},   // 50.01 / 2, the half cent dropped
      {100'00, 0, 1'99, 0},        // 165.00 - (100.00 + 63.01)
      {0, 163'00, 2'00, 2'00},     // the other person's 1887 stands in
  };
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  for (const auto& c : cases) {
    for (int32_t s = 0; s < 2; ++s) {
      std::memset(PersonSlots[s].results, 0, sizeof PersonSlots[s].results);
      QuebecResident(PersonSlots[s], s == 0 ? kPersonApplicant : kPersonSpouse);
    }
    PersonSlots[0].QueFamilyCreditPageCount = 0;
    SelectPerson(0);
    int64_t* r = PersonSlots[0].results;
    r[kResQueFamilyCreditIncome] = 20'000'00;
    r[kResFirstQSTcompAmount] = c.ownFirst;
    PersonSlots[1].results[kResSecondQSTcompAmount] = c.otherSecond;
    if (c.ownFirst == 100'00) r[kResSecondQSTcompAmount] = 63'01;
    std::string bytes = Written([] { EXPECT_EQ(CalcQueFamilyIncomeCredit(0, 1), 1); });
    std::map<uint16_t, int64_t> amounts;
    std::string page;
    std::string error;
    for (const auto& rec : testsupport::DecodeRecords(bytes, &error)) {
      if (rec.tag == kTagPageStart) page = rec.page + std::to_string(rec.instance2);
      if (rec.tag == kTagAmount32 || rec.tag == kTagAmount64) amounts[rec.field] = rec.amount;
    }
    EXPECT_EQ(error, "");
    EXPECT_EQ(page, "N520") << c.net;
    EXPECT_EQ(amounts[12], 165'00) << c.net;
    EXPECT_EQ(amounts[15], c.net) << c.net;
    EXPECT_EQ(amounts[16], c.shown) << c.net;
    EXPECT_EQ(r[kResQueFamilyIncomeCreditAfter], c.net);
    EXPECT_EQ(PersonSlots[0].QueFamilyCreditPageCount, 1u);
  }
}

// A person without the credit writes no page unless the worksheet is asked
// for.
TEST_F(QueFamilyCreditPage, NoPageWithoutTheCredit) {
  PersonRecord& p = PersonSlots[0];
  QuebecResident(p, kPersonApplicant);
  p.IdNumbers[kIdValueProvResidence] = 6;
  SelectPerson(0);
  ASSERT_GE(OpenQueue(), 0);
  p.results[kResQueFamilyCreditIncome] = 20'000'00;
  EXPECT_EQ(Written([] { CalcQueFamilyIncomeCredit(0, 1); }), "");
}

}  // namespace
