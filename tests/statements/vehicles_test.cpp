// Motor vehicle expenses and leasing limits, hand-computed from the 2005
// rules: interest limited to 10.00 a day (300.00 a month), the lease
// ceiling of 800.00 a month before taxes, the capital cost ceiling of
// 30,000.00 and the list-price threshold of 35,294.00 (30,000 / 0.85),
// grossed up by the province's sales taxes (Ontario 1.15, Quebec 1.15025).
// The Quebec daily lease ceiling is 26.67 x 1.15025 = 30.68 (3068 cents).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "clientdata/statementdata.h"
#include "statements/vehicles/vehicleexpenses.h"
#include "statements/vehicles/vehiclefields.h"
#include "statements/vehicles/vehicleleasing.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;
using Items = std::vector<std::pair<uint16_t, std::string>>;

constexpr uint16_t kQuebecValue = 9951;

// A vehicle: its marker (with the CCA type) and its group of fields.
std::string Vehicle(uint16_t marker, const std::string& ccaType, const Items& fields) {
  StreamBuilder b;
  b.Item(marker, ccaType).Item(9988, "109");
  for (const auto& [code, text] : fields) b.Item(code, text);
  return b.Item(9989, "").Bytes();
}

// A business statement of type with the vehicles given.
std::string BusinessStatement(int type, const std::vector<Items>& vehicles, const std::string& ccaType = "10") {
  std::string s = StreamBuilder().Item(9998, "35").Item(12002, std::to_string(type)).Bytes();
  for (const Items& v : vehicles) s += Vehicle(kVarVehicleExp, ccaType, v);
  return s + StreamBuilder().Item(9999, "").Bytes();
}

// The employment expenses statement: its own items, then the vehicles.
std::string EmploymentStatement(const Items& own, const std::vector<Items>& vehicles) {
  StreamBuilder b;
  b.Item(9998, "141");
  for (const auto& [code, text] : own) b.Item(code, text);
  std::string s = b.Bytes();
  for (const Items& v : vehicles) s += Vehicle(kVarVehicleExpEmployment, "10", v);
  return s + StreamBuilder().Item(9999, "").Bytes();
}

// The lease of the worked examples: started 1 January 2005, 12,000.00
// paid in 2005, list price 50,000.00.
Items Lease2005(Items more = {}) {
  Items items{{kVarLeasingDate, "01-01-2005 1"}, {kVarLeasingCost, "12000.00 1"}, {kVarListPrice, "50000.00"}};
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    SelectPerson(0);
    CurResults[kResQueLeasingAmountVehicleTypes] = 0;
    CurResults[kResQueVehicleCca] = 0;
    for (auto& t : tables_) t.fill(0);
  }

  // Loads stream and stands the document on its first section instance.
  void Load(const std::string& stream, int32_t section, uint32_t province = 6) {
    ctx_.reset();
    doc_.reset();
    stream_ = stream;
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    ctx_->province = province;
    int32_t* const tables[kContextCounterTables] = {tables_[0].data(), tables_[1].data(), tables_[2].data(),
                                                    tables_[3].data(), tables_[4].data(), tables_[5].data(),
                                                    tables_[6].data()};
    ctx_->BindCounters(tables);
    ASSERT_TRUE(doc_->FindSection(section, kFindSectionFirst));
  }

  VehicleTotals Calc(bool federal, bool inclusive, bool employment, VehicleTotals start = VehicleTotals{}) {
    ctx_->SetQuebecMode(federal ? 0 : 1);
    VehicleTotals totals = start;
    CalcVehicleExpenses(ctx_.get(), federal, inclusive, false, 0, 0, employment, &totals, 1.0, 0, 0, nullptr, 365);
    return totals;
  }

  // The leasing amount of the first vehicle of the current statement.
  int64_t Lease(bool federal, int32_t type, double rate) {
    ctx_->SetQuebecMode(federal ? 0 : 1);
    EXPECT_TRUE(doc_->FindField(kVarVehicleExp, kFindRestart | kFindInSection));
    EXPECT_TRUE(doc_->IsGroupStart());
    const int64_t result = CalcVehicleLeasing(ctx_.get(), federal, 0, type, rate);
    EXPECT_EQ(doc_->FrameCount(), 1);
    return result;
  }

  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::array<std::array<int32_t, 200>, kContextCounterTables> tables_{};
};

TEST(VehicleBusinessUse, RoundedToFourDecimalsWithinZeroAndOne) {
  const struct {
    int64_t business, total;
    double expected;
  } rows[] = {
      {500, 1000, 0.5},    {1, 3, 0.3333},        {2, 3, 0.6667},
      {6000, 18000, 0.3333},
      {30000, 10000, 1.0},  // more business than total kilometres: 1, never 3
      {0, 0, 1.0},          // no total: all business
      {-100, 1000, 0.0},    // negative kilometres: 0
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.business) + " of " + std::to_string(r.total));
    EXPECT_DOUBLE_EQ(VehicleBusinessUse(r.business, r.total), r.expected);
  }
}

TEST(VehicleInterestDays, PurchaseDateDaysIntAndTheYearsDays) {
  const struct {
    bool daysGiven;
    int32_t daysInt;
    const char* purchase;  // null: no Purch-Date
    int32_t expected;
  } rows[] = {
      {false, 0, "15-06-2005", 200},  // 16 + 31 + 31 + 30 + 31 + 30 + 31 days to 31 December
      {false, 0, "02-12-2005", 30},   // 2 to 31 December, both counted
      {false, 0, "31-12-2005", 1},
      {false, 0, "10-03-2004", 365},  // bought before the tax year: the whole year
      {false, 0, "05-01-2006", 0},    // bought after it: none
      {false, 0, "garbage", 365},     // not a date
      {false, 0, nullptr, 365},
      {true, 400, "02-12-2005", 365},  // Days-Int wins, within the year's days
      {true, -5, nullptr, 0},
      {true, 120, nullptr, 120},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.purchase ? r.purchase : "no date");
    const DateValue purchase = r.purchase ? DateValue::FromText(r.purchase) : DateValue();
    EXPECT_EQ(VehicleInterestDays(r.daysGiven, r.daysInt, r.purchase != nullptr, purchase, 2005, 365), r.expected);
  }
}

// One vehicle of a business statement, bought 15 June 2005 (200 interest
// days), 6,000 of 18,000 km (BU 0.3333): fuel 3,000.00, interest 4,000.00,
// parking 100.00; a kind-6 item and a kind-12 item add nothing.
//   interest limit 200 x 10.00 = 2,000.00; X4 = 2,000.00; T = 3,000.00 +
//   2,000.00 = 5,000.00; business part round(5,000.00 x 0.3333) = 1,666.50;
//   net = 100.00 + 1,666.50 = 1,766.50.
TEST_F(VehicleTest, BusinessVehicleFederal) {
  Load(BusinessStatement(1, {{{kVarKilometres, "6000 1"},
                              {kVarKilometres, "18000 2"},
                              {kVarPurchDate, "15-06-2005"},
                              {kVarExpensesCar, "3000.00 1"},
                              {kVarExpensesCar, "4000.00 3"},
                              {kVarExpensesCar, "100.00 7"},
                              {kVarExpensesCar, "500.00 6"},
                              {kVarExpensesCar, "999.00 12"},
                              {kVarExpensesCar, "999.00 -1"}}}),
       35);
  const VehicleTotals t = Calc(true, false, false);
  EXPECT_EQ(t.amount[kVehNetOther], 176650);
  EXPECT_EQ(t.amount[kVehNetType55], 0);
  EXPECT_EQ(t.amount[kVehInterestPart], 66660);          // 2,000.00 x 0.3333
  EXPECT_EQ(t.amount[kVehInterestLeasingPart], 66660);   // no lease
  EXPECT_EQ(t.amount[kVehKind1NetOfAllowance], 300000);  // no allowance: r = 0
  EXPECT_EQ(t.amount[kVehKinds2And10NetOfAllowance], 200000);  // max(X4 - A3, 0)
  EXPECT_EQ(t.amount[kVehKinds7To9NetOfAllowance], 10000);
  EXPECT_EQ(t.amount[kVehPersonalKind1], 200010);        // 3,000.00 x 0.6667
  EXPECT_EQ(t.amount[kVehPersonalKinds2And10], 133340);  // 2,000.00 x 0.6667
  EXPECT_EQ(t.amount[kVehQuebecOperating], 0);           // employment only
  EXPECT_EQ(t.amount[kVehCca], 0);
  EXPECT_EQ(doc_->FrameCount(), 1);
}

TEST_F(VehicleTest, StatementWithoutVehiclesOnlyKeepsTheTotals) {
  Load(BusinessStatement(1, {}), 35);
  VehicleTotals start{};
  for (int64_t& a : start.amount) a = 7;
  const VehicleTotals t = Calc(true, false, false, start);
  for (int i = 0; i < kVehicleTotalCount; ++i) EXPECT_EQ(t.amount[i], 7) << i;
}

// Fuel 1,000.00, all business (no kilometres), federal inclusive formula.
TEST_F(VehicleTest, AllowancesNeverMakeTheNetNegativeNorTheShareLeaveZeroToOne) {
  const struct {
    const char* allowance;
    int64_t net, kind1NetOfAllowance;
  } rows[] = {
      {"2000.00 1", 0, 0},  // 1,000.00 - 2,000.00 < 0: 0; r = 2 capped at 1
      {"400.00 1", 60000, 60000},  // r = 0.4: 1,000.00 x 0.6
      // A negative allowance shares nothing (r 0, not -0.5 giving 1,500.00);
      // the net subtracts it as given: 1,000.00 + 500.00.
      {"-500.00 1", 150000, 100000},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.allowance);
    Load(BusinessStatement(1, {{{kVarExpensesCar, "1000.00 1"}, {kVarAllowanceCar, r.allowance}}}), 35);
    const VehicleTotals t = Calc(true, false, false);
    EXPECT_EQ(t.amount[kVehNetOther], r.net);
    EXPECT_EQ(t.amount[kVehKind1NetOfAllowance], r.kind1NetOfAllowance);
  }
}

TEST_F(VehicleTest, AllowanceNoticesByReturn) {
  const Items vehicle{{kVarExpensesCar, "1000.00 1"}, {kVarAllowanceCar, "2000.00 1"}};
  // A business statement of type 1 to 3 in the Quebec computation: the
  // Quebec e-filing reason.
  Load(BusinessStatement(2, {vehicle}), 35);
  Calc(true, false, false);
  EXPECT_EQ(tables_[kCounterEfileQuebec][kReasonAllowanceMotorVehicleExpenses], 0);
  Calc(false, false, false);
  EXPECT_EQ(tables_[kCounterEfileQuebec][kReasonAllowanceMotorVehicleExpenses], 1);
  // The employment statement: allowances above the costs they pay.
  for (auto& table : tables_) table.fill(0);
  Load(EmploymentStatement({}, {vehicle}), 141);
  Calc(true, false, true);
  EXPECT_EQ(tables_[kCounterNotes][kNoteAllowanceEmploymentExpensesClaimedExceeds], 1);
  EXPECT_EQ(tables_[kCounterEfileQuebec][kReasonAllowanceMotorVehicleExpenses], 0);
}

// Interest of 5,000.00 on an employment vehicle, all business.  The federal
// computation limits it to 10.00 a day (8.33 for a vehicle bought 1998 to
// 2000; 1997 keeps 10.00); the Quebec one by its own table over the year's
// days: nothing before 1 September 1989, 10.00 to 1996, 8.33 for 1997 to
// 2000.  365 x 10.00 = 3,650.00; 365 x 8.33 = 3,040.45.
TEST_F(VehicleTest, InterestLimitsByPurchaseDate) {
  const struct {
    const char* purchase;  // null: no Purch-Date
    int64_t federal, quebec;
  } rows[] = {
      {"31-08-1989", 365000, 0},      {"01-09-1989", 365000, 365000}, {"15-03-1997", 365000, 304045},
      {"10-10-1999", 304045, 304045}, {"20-05-2003", 365000, 365000}, {nullptr, 365000, 365000},
      {"garbage", 365000, 0},
      // Bought 2 December 2005: 30 federal days (300.00); Quebec counts the
      // whole year.
      {"02-12-2005", 30000, 365000},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.purchase ? r.purchase : "no date");
    Items vehicle{{kVarExpensesCar, "5000.00 3"}};
    if (r.purchase) vehicle.push_back({kVarPurchDate, r.purchase});
    Load(EmploymentStatement({}, {vehicle}), 141);
    EXPECT_EQ(Calc(true, false, true).amount[kVehInterestPart], r.federal);
    EXPECT_EQ(Calc(false, false, true).amount[kVehInterestPart], r.quebec);
  }
}

// Category 35 of the employment statement: 200.00 + 100.00 (the 50.00 of
// category 12 is not the vehicle's), times the 50 % claimed (150 % is
// ignored): ExpE = 150.00.  Each of two vehicles with fuel 1,000.00 adds
// 1,000.00 + 150.00 to the Quebec operating total: 2,300.00.
TEST_F(VehicleTest, QuebecOperatingTotalTakesTheStatementAmountWithEachVehicle) {
  Load(EmploymentStatement({{kVarExpensesEmployment, "200.00 35"},
                            {kVarExpensesEmployment, "100.00 35"},
                            {kVarExpensesEmployment, "50.00 12"},
                            {kVarExpClaimEmployment, "50 35"},
                            {kVarExpClaimEmployment, "150 35"}},
                           {{{kVarExpensesCar, "1000.00 1"}}, {{kVarExpensesCar, "1000.00 1"}}}),
       141);
  const VehicleTotals que = Calc(false, false, true);
  EXPECT_EQ(que.amount[kVehQuebecOperating], 230000);
  EXPECT_EQ(que.amount[kVehNetOther], 200000);
  EXPECT_EQ(Calc(true, false, true).amount[kVehQuebecOperating], 0);
}

// The federal formula, Ontario (1.15), 365 lease days:
//   ThrT = 35,294.00 x 1.15 = 40,588.10; M85 = 0.85 x 50,000.00 = 42,500.00;
//   MT = 800.00 x 365 x 1.15 = 335,800.00; LBD = MT / 30 = 11,193.33;
//   CT = 30,000.00 x 1.15 = 34,500.00; X = CT x 12,000.00 (cents) / 100 =
//   41,400,000,000; LPL = X x 100 / 4,250,000 = 974,117.6 -> 9,741.18.
// Province 14 (no factor in the table) takes 1.07: ThrT 37,764.58, M85
// 42,500.00, MT = 800.00 x 365 x 1.07 = 312,440.00, LBD 10,414.67, CT
// 32,100.00, X 38,520,000,000, LPL 906,352.9 -> 9,063.53.
TEST_F(VehicleTest, FederalLeaseFormula) {
  const struct {
    const char* name;
    Items lease;
    uint32_t province;
    int64_t expected;
  } rows[] = {
      {"Ontario, 2005 lease", Lease2005(), 6, 974118},
      // 1 July 2004 to 30 June 2005: 365 days from the start of the lease.
      {"lease across two years",
       {{kVarLeasingDate, "01-07-2004 1"}, {kVarLeasingDate, "30-06-2005 2"}, {kVarLeasingCost, "12000.00 1"},
        {kVarListPrice, "50000.00"}},
       6, 974118},
      {"province without a factor", Lease2005(), 14, 906353},
      // LAP = 11,193.33 - 10,000.00 deducted before.
      {"earlier payments", Lease2005({{kVarLeasingCost, "10000.00 2"}}), 6, 119333},
      {"override of 0", Lease2005({{kVarLeasingOv, "0.00"}}), 6, 0},
      {"no limit for its type", Lease2005({{kVarTypeVehicle, "2"}}), 6, 1200000},
      {"lease of 1990: no limits", {{kVarLeasingDate, "15-05-1990 1"}, {kVarLeasingCost, "12000.00 1"}}, 6, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Load(BusinessStatement(1, {r.lease}), 35, r.province);
    EXPECT_EQ(Lease(true, 1, 1.0), r.expected);
  }
  EXPECT_EQ(CurResults[kResQueLeasingAmountVehicleTypes], 0);
}

// CT x LC1 passes 64 bits before its division by 100: 3,450,000 x
// 9,000,000,000,000 / 100 = 310,500,000,000,000,000 exactly, and the day
// limit LBD = 1,119,333 decides.
TEST(FederalLeaseFormula, ProductOfCeilingAndPaymentsIsExact) {
  InitYearParameters(2005);
  LeaseFields fields{};
  fields.thisYear[0] = 9'000'000'000'000;
  fields.listPrice[0] = 5'000'000;
  fields.limits = LeaseLimitsForYear(2005);
  fields.leaseDays = 365;
  FederalLease out{};
  ApplyFederalLeaseFormula(fields, 1.15, &out);
  EXPECT_EQ(out.x, 310'500'000'000'000'000);
  EXPECT_EQ(out.daysLimit, 1119333);
  EXPECT_EQ(out.allowed, 1119333);
}

// The Quebec formula on the same lease: DC = 3068; LBD = 365 x 3068 =
// 11,198.20; TQ = 35,294.00 x 1.15025 = 40,596.92; pct = 24;
// LPL = 24 x 4,059,692 x 0.01 = 974,326.08 -> 9,743.26.
TEST_F(VehicleTest, QuebecLeaseFormula) {
  const struct {
    const char* name;
    Items lease;
    int32_t type;
    double rate;
    int64_t expected;
  } rows[] = {
      {"whole business use", Lease2005(), 1, 1.0, 974326},
      {"half business use", Lease2005(), 1, 0.5, 487163},
      // Deposits: R2 = 11,198.20 - 1,500.00; M2 = 9,743.26 - 1,000.00.
      {"deemed interest", Lease2005({{kVarDeemedInt, "1000.00 1"}, {kVarDeemedInt, "500.00 2"}}), 1, 1.0, 874326},
      // The Quebec value 9,000.00 of the payments: pct 18,
      // LPL = 18 x 4,059,692 x 0.01 = 730,744.56.
      {"Quebec value",
       {{kVarLeasingDate, "01-01-2005 1"}, {kVarLeasingCost, "12000.00 1"}, {kQuebecValue, "9000.00"},
        {kVarListPrice, "50000.00"}},
       1, 1.0, 730745},
      {"no limit for its type", Lease2005({{kVarTypeVehicle, "2"}}), 2, 0.5, 600000},
      {"employment", Lease2005(), 6, 1.0, 974326},
      {"rental: no leasing", Lease2005(), 7, 1.0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Load(BusinessStatement(r.type, {r.lease}), 35);
    CurResults[kResQueLeasingAmountVehicleTypes] = 0;
    EXPECT_EQ(Lease(false, r.type, r.rate), r.expected);
    // Types 1 to 3 also keep the amount for the Quebec return.
    EXPECT_EQ(CurResults[kResQueLeasingAmountVehicleTypes], r.type <= 3 ? r.expected : 0);
  }
  // The federal computation of the Quebec-value lease takes the first value.
  Load(BusinessStatement(1, {rows[3].lease}), 35);
  EXPECT_EQ(Lease(true, 1, 1.0), 974118);
}

// The lease through the vehicle calculation, Quebec computation, 500 of
// 1,000 km.  A type-1 statement takes the Quebec formula with BU applied:
// 9,743.26 x 0.5 = 4,871.63, added in full to the exclusive net.  Program
// farming (type 17) takes the federal formula, 9,741.18, which the
// inclusive net prorates: 4,870.59.
TEST_F(VehicleTest, LeaseRoutedByStatementType) {
  const Items vehicle = Lease2005({{kVarKilometres, "500 1"}, {kVarKilometres, "1000 2"}});
  Load(BusinessStatement(1, {vehicle}), 35);
  VehicleTotals t = Calc(false, false, false);
  EXPECT_EQ(t.amount[kVehNetOther], 487163);
  EXPECT_EQ(t.amount[kVehLeasingNetOfAllowance], 487163);
  EXPECT_EQ(CurResults[kResQueLeasingAmountVehicleTypes], 487163);

  Load(BusinessStatement(17, {vehicle}), 35);
  t = Calc(false, true, false);
  EXPECT_EQ(t.amount[kVehNetOther], 487059);
  EXPECT_EQ(t.amount[kVehInterestLeasingPart], 487059);  // (0 + 9,741.18) x 0.5
  EXPECT_EQ(t.amount[kVehPersonalLeasing], 487059);      // 9,741.18 x 0.5
}

}  // namespace
