// RRSP, SPP, pension plan, home buyers' plan and lifelong learning plan
// deductions.  Expected amounts are computed by hand from the 2005 rules:
// new room 18% of earned income up to the 2006 dollar limit of $18,000.00,
// less the pension adjustment; SPP contributions deducted up to $600.00;
// an over-contribution of up to $2,000.00 is tolerated; an HBP is repaid
// over 15 years from the second year after the withdrawal; LLP withdrawals
// count up to $10,000.00 a year and $20,000.00 in all; past service before
// 1990 while not a contributor deducted up to $3,500.00 ($5,500.00 for
// Quebec).
#include <gtest/gtest.h>

#include <string>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/memfile.h"
#include "federal/rrsp.h"
#include "investments/capamounts.h"
#include "investments/history.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr int kIdValueMaritalStatus = 49;

// Client data of section 107: a record of the limit information and plan
// records of contributions.
std::string Limit(const std::string& items) { return SectionInstance(107, StreamItem(13404, "5") + items); }
std::string Room(const char* amount) { return StreamItem(13351, std::string(amount) + " 22"); }
std::string OwnPlan(const std::string& items) { return SectionInstance(107, StreamItem(13404, "1") + items); }
std::string SpousalPlan(const std::string& items) { return SectionInstance(107, StreamItem(13404, "2") + items); }
std::string Contrib(const char* amount, int period) {
  return StreamItem(13405, std::string(amount) + " " + std::to_string(period));
}
// Section 16 (HBP) and section 137 (LLP).
std::string Hbp(int code, const std::string& items) {
  return SectionInstance(16, StreamItem(14246, std::to_string(code)) + items);
}
std::string Llp(const std::string& items) { return SectionInstance(137, StreamItem(14170, "1") + items); }
// A user's override of T1 line; additive ones carry a negative key.
std::string Override(const char* amount, int key) {
  return StreamItem(14208, std::string(amount) + " " + std::to_string(key));
}

class Rrsp : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
  }
  void TearDown() override {
    CoupleFlag = 0;
    testsupport::ReleaseSectionLoad();
  }
  // An Ontario resident of 45 whose client data holds items.
  PersonRecord& Load(const std::string& items) {
    testsupport::ResetForSectionLoad();
    PersonRecord& p = testsupport::LoadApplicantSections(StreamItem(703, "6") + items);
    p.age = 45;
    p.IdNumbers[kIdValueMaritalStatus] = 1;
    return p;
  }
  int64_t R(int entry) const { return CurResults[entry]; }
  // The bytes of the person's next-year history.
  std::string History() const {
    SelectHistBuffer(0);
    cMemFile* f = HistBuffer(0, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
};

TEST(CapAmounts, ShareATotalInOrder) {
  // 100 over 70 and 50: 70, then the 30 left.
  int64_t total = 100, a = 70, b = 50;
  CapAmountsByTotal(&total, {&a, &b});
  EXPECT_EQ(a, 70);
  EXPECT_EQ(b, 30);
  EXPECT_EQ(total, 0);
  // A total above the amounts keeps what they leave; a null pointer ends
  // the list.
  total = 100, a = 20, b = 50;
  int64_t c = 40;
  CapAmountsByTotal(&total, {&a, nullptr, &b});
  EXPECT_EQ(a, 20);
  EXPECT_EQ(b, 50);
  EXPECT_EQ(total, 80);
  CapAmountsByTotal(&total, {&b, &c});
  EXPECT_EQ(b, 50);
  EXPECT_EQ(c, 30);
  EXPECT_EQ(total, 0);
}

TEST(HbpYears, RepaymentYearsByTaxYearAndCode) {
  struct Case {
    int32_t year, code, n, l;
  } cases[] = {
      {2005, 2, 4, 3},   {2005, 13, 15, 14}, {2005, 14, 0, 15}, {2005, 15, 0, 0}, {2005, 16, 0, 0},
      {2005, 1, 0, 0},   {2004, 2, 5, 4},    {2004, 12, 15, 14}, {2004, 13, 0, 15}, {2004, 14, 0, 0},
      {2004, 15, 0, 0},  {2006, 2, 3, 2},    {2006, 14, 15, 14}, {2006, 15, 0, 15}, {2006, 16, 0, 0},
      {2008, 14, 15, 14}, {2003, 5, 0, 0},
  };
  for (const Case& c : cases) {
    const HbpRepaymentYears y = HbpRepaymentYearsFor(c.year, c.code);
    EXPECT_EQ(y.including, c.n) << c.year << " code " << c.code;
    EXPECT_EQ(y.after, c.l) << c.year << " code " << c.code;
  }
}

// Home buyers' plans on a 2005 return, own contributions of 3,000.00
// available for the designation unless said otherwise.
TEST_F(Rrsp, HomeBuyersPlanRepayments) {
  struct Case {
    const char* name;
    std::string hbp;
    uint8_t residency;
    uint32_t status;
    int64_t line246, income, endBalance, yearsLeft, nextRequired;
  } cases[] = {
      // Withdrawn in 2003 (code 13): 15 years from 2005, R = 15,000 / 15 =
      // 1,000.00, designated from the contributions; 14,000.00 left over 14
      // years.
      {"code 13", Hbp(13, StreamItem(12689, "15000.00")), 0, 0, 1'000'00, 0, 14'000'00, 14, 1'000'00},
      // Early payments count in the first year: R = (15,000 + 1,500) / 15
      // = 1,100.00, covered by the 1,500.00 paid early; nothing designated,
      // 16,500 - 1,500 = 15,000.00 left, 15,000 / 14 = 1,071.42 next year.
      {"code 13 with early payments", Hbp(13, StreamItem(12689, "15000.00") + StreamItem(14235, "1500.00")), 0,
       0, 0, 0, 15'000'00, 14, 1'071'42},
      // Not enough designated: R = 1,000.00, 400.00 designated, 600.00 is
      // income; 15,000 - 1,000 = 14,000.00 left.
      {"code 13 short", Hbp(13, StreamItem(12689, "15000.00") + StreamItem(12688, "400.00")), 0, 0, 400'00,
       600'00, 14'000'00, 14, 1'000'00},
      // Withdrawn in 2004 (code 14): nothing due in 2005, 15 years left.
      {"code 14", Hbp(14, StreamItem(12686, "10000.00")), 0, 0, 0, 0, 10'000'00, 15, 666'66},
      // A non-resident (emigrant) owes the whole balance: 15,000.00, of
      // which 3,000.00 designated and 12,000.00 income.
      {"non-resident", Hbp(13, StreamItem(12689, "15000.00")), 0x40, 0, 3'000'00, 12'000'00, 0, 0, 0},
      // So does a person whose status changed in the year.
      {"status change", Hbp(13, StreamItem(12689, "15000.00")), 0, 2, 3'000'00, 12'000'00, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PersonRecord& p = Load(Limit(Room("10000.00")) + OwnPlan(Contrib("3000.00", 3)) + c.hbp);
    p.ResidencyFlags = c.residency;
    p.status = c.status;
    CalcRrspDeduction(0, 0);
    EXPECT_EQ(R(kLine246), c.line246) << c.name;
    EXPECT_EQ(R(kResHbpIncomeInclusion), c.income) << c.name;
    EXPECT_EQ(R(kResHomeBuyersPlanBalanceYear), c.endBalance) << c.name;
    EXPECT_EQ(R(kResHomeBuyersPlanYearsLeft), c.yearsLeft) << c.name;
    EXPECT_EQ(R(kResNextYearRequiredHbpRepayment), c.nextRequired) << c.name;
    // The designated repayment is not deducted again as a contribution.
    EXPECT_EQ(R(kLine208), 3'000'00 - c.line246) << c.name;
  }
}

TEST_F(Rrsp, LifelongLearningPlan) {
  struct Case {
    const char* name;
    std::string llp;
    int64_t line263;
    uint8_t residency;
    int64_t income, shortfall, line262;
  } cases[] = {
      // 12,000.00 withdrawn in the year: 2,000.00 above the yearly limit is
      // income at once, 10,000.00 counts toward the 20,000.00 total.
      {"12,000 withdrawn", "", 12'000'00, 0, 2'000'00, 0, 0},
      // 15,000.00 withdrawn before: 25,000.00 in all, 5,000.00 above the
      // total is income too: 2,000 + 5,000.
      {"over the total", Llp(StreamItem(14171, "15000.00")), 12'000'00, 0, 7'000'00, 0, 0},
      // Required 800.00 of an 8,000.00 balance, 500.00 paid from 3,000.00
      // of contributions: 300.00 is income, line 262 = 500.00.
      {"short payment", Llp(StreamItem(14172, "8000.00") + StreamItem(14297, "800.00") + StreamItem(14176, "500.00")),
       0, 0, 300'00, 300'00, 500'00},
      // A non-resident owes the whole 8,000.00 balance, nothing paid.
      {"non-resident", Llp(StreamItem(14172, "8000.00") + StreamItem(14297, "800.00")), 0, 0x40, 8'000'00,
       8'000'00, 0},
  };
  for (const Case& c : cases) {
    PersonRecord& p = Load(Limit(Room("10000.00")) + OwnPlan(Contrib("3000.00", 3)) + c.llp);
    p.ResidencyFlags = c.residency;
    CurResults[kLine263LlpWithdrawalsYear] = c.line263;
    CalcRrspDeduction(0, 0);
    EXPECT_EQ(R(kResLlpIncomeInclusionFed), c.income) << c.name;
    EXPECT_EQ(R(kResLlpIncomeInclusionQue), c.income) << c.name;
    EXPECT_EQ(R(kResLlpShortfall), c.shortfall) << c.name;
    EXPECT_EQ(R(kLine262), c.line262) << c.name;
    EXPECT_EQ(R(kQueLine212), c.line262) << c.name;
  }
}

TEST_F(Rrsp, LifelongLearningHistoryOnlyInTheOutputCall) {
  // 12,000.00 withdrawn, 3,000.00 before: 13,000.00 kept toward the total;
  // 1,000.00 paid of the own balance of 4,000.00: 3,000.00 left.
  Load(Limit(Room("10000.00")) + OwnPlan(Contrib("3000.00", 3)) +
       Llp(StreamItem(14171, "3000.00") + StreamItem(14172, "4000.00") + StreamItem(14176, "1000.00")));
  CurResults[kLine263LlpWithdrawalsYear] = 12'000'00;
  CalcRrspDeduction(0, 0);
  CalcRrspDeduction(0, 0);
  EXPECT_EQ(History(), "");
  CalcRrspDeduction(0, 1);
  // Then the limit information: 10,000 - 2,000 deducted (3,000 contributed,
  // 1,000 of it the LLP repayment) = 8,000.00 of unused room.
  const std::string expected = StreamItem(9998, "137") + StreamItem(14170, "1") + StreamItem(14171, "13000.00^") +
                               StreamItem(14172, "3000.00^") + StreamItem(9999, "\x7F") + StreamItem(9998, "107") +
                               StreamItem(13404, "5") + StreamItem(13351, "8000.00^ 22") + StreamItem(9999, "\x7F");
  EXPECT_EQ(History(), expected);
}

TEST_F(Rrsp, NoStreamLeavesNoRestoreError) {
  PersonRecord& p = Load("");
  p.pPersDBRec = nullptr;
  ReturnJurisdiction = 1;
  const int32_t lines = p.NoteCounters[kNoteLogLines];
  int64_t balance = -1, required = -1, designated = -1, paid = -1;
  CalcLlpRepayment(kLlpNoHistory, &balance, &required, &designated, &paid);
  EXPECT_EQ(p.NoteCounters[kNoteLogLines], lines);
  EXPECT_EQ(balance, 0);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(ReturnJurisdiction, 1);
  CalcRrspDeduction(0, 0);
  EXPECT_EQ(ReturnJurisdiction, 1);
}

// Own plan: 2,000.00 of the first period and 1,000.00 of the second
// (Avail 3,000.00, C4 1,000.00); spousal plan: 2,000.00 and 2,000.00
// (Avail 4,000.00, C4 2,000.00); limit 5,000.00.
TEST_F(Rrsp, SpousalPlanFirstAndSecondPeriodLast) {
  const std::string data = Limit(Room("5000.00")) + OwnPlan(Contrib("2000.00", 3) + Contrib("1000.00", 4)) +
                           SpousalPlan(Contrib("2000.00", 3) + Contrib("2000.00", 4));
  // A couple: P1 = min(4,000 - 2,000, 5,000) = 2,000, P0 = min(3,000 -
  // 1,000, 3,000) = 2,000, then q1 = min(2,000, 4,000, 1,000) = 1,000 and
  // q0 = min(1,000, 3,000, 0) = 0: P1 = 3,000, P0 = 2,000.
  PersonRecord& p = Load(data);
  p.IdNumbers[kIdValueMaritalStatus] = 2;
  p.coupleCategory = 2;
  CalcRrspDeduction(0, 0);
  EXPECT_EQ(LastRrspWorking().p[1], 3'000'00);
  EXPECT_EQ(LastRrspWorking().p[0], 2'000'00);
  EXPECT_EQ(R(kLine208), 5'000'00);
  EXPECT_EQ(R(kQueLine214), 5'000'00);
  EXPECT_EQ(R(kLine245), 7'000'00);
  // 7,000.00 available, 5,000.00 deducted: 2,000.00 left, within the
  // cushion.
  EXPECT_EQ(R(kResUndeductedRrspContributionsLeft), 2'000'00);
  EXPECT_EQ(R(kResRrspOverContributionExcess), 0);

  // Without a spouse the spousal contributions are dropped: the own 3,000.00
  // is deducted.
  PersonRecord& single = Load(data);
  CalcRrspDeduction(0, 0);
  EXPECT_EQ(LastRrspWorking().p[1], 0);
  EXPECT_EQ(R(kLine208), 3'000'00);
  EXPECT_EQ(single.RrspSpousalDroppedCount, 1);
}

TEST_F(Rrsp, OverContributionCushionAndSppCap) {
  struct Case {
    const char* name;
    const char* room;
    const char* contributed;
    int64_t spp;
    int64_t line208, line209, undeducted, excess;
  } cases[] = {
      // 10,000.00 contributed against 1,000.00 of room, no earned income:
      // 9,000.00 undeducted, 2,000.00 tolerated, 7,000.00 excess.
      {"above the cushion", "1000.00", "10000.00", 0, 1'000'00, 0, 9'000'00, 7'000'00},
      // 1,500.00 undeducted: all within the cushion.
      {"within the cushion", "1000.00", "2500.00", 0, 1'000'00, 0, 1'500'00, 0},
      // SPP contributions of 1,000.00: 600.00 at most.
      {"SPP capped", "10000.00", "0.00", 1'000'00, 0, 600'00, 0, 0},
      // 5,000.00 deducted of 5,300.00: 300.00 of room left for the SPP.
      {"SPP within the room", "5300.00", "5000.00", 1'000'00, 5'000'00, 300'00, 0, 0},
  };
  for (const Case& c : cases) {
    Load(Limit(Room(c.room)) + OwnPlan(Contrib(c.contributed, 3)));
    CurResults[kExtSaskPenPlan] = c.spp;
    CalcRrspDeduction(0, 0);
    EXPECT_EQ(R(kLine208), c.line208) << c.name;
    EXPECT_EQ(R(kLine209), c.line209) << c.name;
    EXPECT_EQ(R(kResUndeductedRrspContributionsLeft), c.undeducted) << c.name;
    EXPECT_EQ(R(kResRrspOverContributionExcess), c.excess) << c.name;
  }
}

TEST_F(Rrsp, NegativeCapCountsAsZero) {
  Load(Limit(Room("5000.00") + StreamItem(13408, "-500.00 15")) + OwnPlan(Contrib("3000.00", 3)));
  CalcRrspDeduction(0, 0);
  EXPECT_EQ(R(kLine208), 0);
  // A cap of 1,000.00 limits the deduction to it.
  Load(Limit(Room("5000.00") + StreamItem(13408, "1000.00 15")) + OwnPlan(Contrib("3000.00", 3)));
  CalcRrspDeduction(0, 0);
  EXPECT_EQ(R(kLine208), 1'000'00);
}

// Earned income of 45,000.00: new room min(18% x 45,000, 18,000) = 8,100.00.
TEST_F(Rrsp, NextYearRoomAndTheAgeBound) {
  struct Case {
    const char* name;
    int32_t couple, age, otherAge;
    int64_t newRoom, nextLimit;
  } cases[] = {
      // 10,000 - 5,000 + 8,100 = 13,100.00.
      {"single of 45", 0, 45, 0, 8'100'00, 13'100'00},
      // Over 70 with an empty second slot: no new or unused room.
      {"single over 70", 0, 72, 0, 0, 5'000'00},
      // Both over 70: none either.
      {"both over 70", 1, 72, 75, 0, 5'000'00},
      // Over 70 with a younger spouse: the room still grows.
      {"younger spouse", 1, 72, 65, 8'100'00, 13'100'00},
  };
  for (const Case& c : cases) {
    PersonRecord& p = Load(Limit(Room("10000.00")) + OwnPlan(Contrib("5000.00", 3)));
    p.age = c.age;
    CoupleFlag = c.couple;
    PersonSlots[1].age = c.otherAge;
    CurResults[kResEmploymentIncomeTotal] = 45'000'00;
    CalcRrspDeduction(0, 0);
    EXPECT_EQ(R(kLine208), 5'000'00) << c.name;
    EXPECT_EQ(R(kResRrspDeductionLimit), 10'000'00) << c.name;
    EXPECT_EQ(R(kResRrspRoomEndYear), 5'000'00) << c.name;
    EXPECT_EQ(R(kResNextYearNewRrspRoom), c.newRoom) << c.name;
    EXPECT_EQ(R(kResNextYearRrspDeductionLimit), c.nextLimit) << c.name;
    CoupleFlag = 0;
  }
}

// Earned income in whole dollars: employment income less union dues, a
// rental loss and the schedule's line 173 taken off, 18% of it up to
// 18,000.00.  Any status change, even before the year, gives no new room.
TEST_F(Rrsp, EarnedIncomeForNextYearsRoom) {
  struct Case {
    const char* name;
    int64_t employment, dues, rental, line173;
    uint32_t status;
    int64_t newRoom;
  } cases[] = {
      // 45,000.50 - 500.00 = 44,500.50 -> 44,500 x 18% = 8,010.00.
      {"dues, cents dropped", 45'000'50, 500'00, 0, 0, 0, 8'010'00},
      // 45,000 - 2,000 of rental loss = 43,000 x 18% = 7,740.00.
      {"rental loss", 45'000'00, 0, -2'000'00, 0, 0, 7'740'00},
      // 45,000 + 3,000 of rental income = 48,000 x 18% = 8,640.00.
      {"rental income", 45'000'00, 0, 3'000'00, 0, 0, 8'640'00},
      // 45,000 - 1,000 = 44,000 x 18% = 7,920.00.
      {"line 173", 45'000'00, 0, 0, 1'000'00, 0, 7'920'00},
      // 120,000 x 18% = 21,600, cut to 18,000.00.
      {"dollar limit", 120'000'00, 0, 0, 0, 0, 18'000'00},
      {"status change", 45'000'00, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    PersonRecord& p = Load(Limit(Room("1000.00")));
    p.status = c.status;
    p.FedCapGains.line173 = c.line173;
    CurResults[kResEmploymentIncomeTotal] = c.employment;
    CurResults[kLine212UnionDues] = c.dues;
    CurResults[kLine126NetRentalIncome] = c.rental;
    CalcRrspDeduction(0, 0);
    EXPECT_EQ(R(kResNextYearNewRrspRoom), c.newRoom) << c.name;
    EXPECT_EQ(R(kResNextYearRrspDeductionLimit), 1'000'00 + c.newRoom) << c.name;
  }
}

// A pension adjustment of 2,000.00 on the slips and an additive override of
// 1,000.00: the round preparation applies the override once (line 206 =
// 3,000.00, as the T1 shows it), and next year's new room is 8,100 - 3,000
// = 5,100.00 in every call of three repeats and in the output call.
TEST_F(Rrsp, AdditiveOverrideOfThePensionAdjustmentCountsOnce) {
  Load(Limit(Room("10000.00")) + Override("1000.00", -206));
  CurResults[kLine206PensionAdjustment] = 2'000'00;
  CalcSections();
  CurResults[kResEmploymentIncomeTotal] = 45'000'00;
  for (int call = 1; call <= 4; ++call) {
    CalcRrspDeduction(0, call == 4 ? 1 : 0);
    EXPECT_EQ(R(kResNextYearNewRrspRoom), 5'100'00) << "call " << call;
    EXPECT_EQ(R(kLine206PensionAdjustment), 3'000'00) << "call " << call;
  }
}

// Slips: 7,000.00 of pension plan contributions, 5,000.00 of them past
// service before 1990 while not a contributor.  Current service 2,000.00;
// federal: 3,500.00 of the past service, 1,500.00 carried; Quebec: the
// whole 5,000.00 (limit 5,500.00).
TEST_F(Rrsp, PensionPlanDeductionBothSides) {
  PersonRecord& p = Load(Limit(Room("1000.00")));
  p.QuebecReturn = 1;
  CurResults[kResRppCurrentA] = 7'000'00;
  CurResults[kResRppPastBefore1990] = 5'000'00;
  CurResults[kLine206PensionAdjustment] = 3'000'00;
  CalcRrspDeduction(0, 0);
  EXPECT_EQ(R(kLine207), 5'500'00);
  EXPECT_EQ(R(kResFedRppPastServiceBefore), 1'500'00);
  EXPECT_EQ(R(kQueLine205), 7'000'00);
  EXPECT_EQ(R(kResEntry1094), 0);
  EXPECT_EQ(p.RppWithoutAdjustmentCount, 0);
}

}  // namespace
