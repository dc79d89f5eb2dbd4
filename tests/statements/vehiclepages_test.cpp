// The vehicle charts and pages, read back as the sequence of writes the
// vehicle routines make.  Amounts are computed by hand from the 2005 rules
// (interest limited to 10.00 a day; lease ceiling 800.00 a month, capital
// cost ceiling 30,000.00 and list-price threshold 35,294.00, before the
// Ontario sales taxes of 15 %; the Quebec daily lease ceiling 26.67 x
// 1.15025 = 30.68 and threshold 35,294.00 x 1.15025 = 40,596.92).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/personkey.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/cca/ccaclasslist.h"
#include "clientdata/statementdata.h"
#include "statements/vehicles/vehicleexpenses.h"
#include "statements/vehicles/vehiclefields.h"
#include "statements/vehicles/vehicleleasing.h"
#include "statements/vehicles/vehiclepages.h"
#include "tests/statements/page_log.h"
#include "tests/support/stream_builder.h"

namespace {

using statementtest::PageLog;
using testsupport::StreamBuilder;

constexpr uint16_t kNote = 9942;
constexpr int32_t kOntario = 6;

// One field item; a note (the description of an expense) when note is set.
struct It {
  uint16_t code;
  std::string text;
  std::string note;
};
using Items = std::vector<It>;

std::string Vehicle(uint16_t marker, const std::string& ccaType, const Items& fields) {
  StreamBuilder b;
  b.Item(marker, ccaType).Item(9988, "109");
  for (const It& f : fields) {
    b.Item(f.code, f.text);
    if (!f.note.empty()) b.Sub(kNote, f.note);
  }
  return b.Item(9989, "").Bytes();
}

std::string Statement(int32_t section, const Items& own, uint16_t marker,
                      const std::vector<std::pair<std::string, Items>>& vehicles) {
  StreamBuilder b;
  b.Item(9998, std::to_string(section));
  for (const It& f : own) b.Item(f.code, f.text);
  std::string s = b.Bytes();
  for (const auto& [type, fields] : vehicles) s += Vehicle(marker, type, fields);
  return s + StreamBuilder().Item(9999, "").Bytes();
}

// Started 1 January 2005, 12,000.00 paid in 2005, list price 50,000.00.
Items Lease2005(Items more = {}) {
  Items items{{kVarLeasingDate, "01-01-2005 1", ""}, {kVarLeasingCost, "12000.00 1", ""}, {kVarListPrice, "50000.00", ""}};
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

// The tokens from the first token starting with from (inclusive) to the
// first token after it equal to to (inclusive).
std::string Slice(const std::string& all, const std::string& from, const std::string& to) {
  const size_t a = all.find(from);
  if (a == std::string::npos) return "";
  const size_t b = all.find(" " + to, a);
  return b == std::string::npos ? all.substr(a) : all.substr(a, b + 1 + to.size() - a);
}

class VehiclePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    SelectPerson(0);
    for (auto& t : tables_) t.fill(0);
  }
  void TearDown() override { FreeCcaClasses(&list_); }

  void Load(const std::string& stream, int32_t section) {
    ctx_.reset();
    doc_.reset();
    stream_ = stream;
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    ctx_->province = kOntario;
    int32_t* const tables[kContextCounterTables] = {tables_[0].data(), tables_[1].data(), tables_[2].data(),
                                                    tables_[3].data(), tables_[4].data(), tables_[5].data(),
                                                    tables_[6].data()};
    ctx_->BindCounters(tables);
    writer_ = new PageLog;
    ctx_->SetRecordWriter(writer_);
    list_ = CcaClassList{nullptr, 0, ctx_.get()};
    ASSERT_TRUE(doc_->FindSection(section, kFindSectionFirst));
  }

  VehicleTotals Calc(bool federal, bool employment, uint32_t flags, int32_t fieldBase = 0) {
    ctx_->SetQuebecMode(federal ? 0 : 1);
    VehicleTotals totals{};
    CalcVehicleExpenses(ctx_.get(), federal, false, false, flags, fieldBase, employment, &totals, 1.0, 0, 0, &list_,
                        365);
    EXPECT_EQ(doc_->FrameCount(), 1);
    return totals;
  }

  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  PageLog* writer_ = nullptr;  // owned by the context
  CcaClassList list_{};
  std::array<std::array<int32_t, 200>, kContextCounterTables> tables_{};
};

// Page "A32" of each leased employment vehicle, Quebec formula:
//   DC 30.68; LD 365; LBD = 365 x 30.68 = 11,198.20 = R1 = R2 = R3;
//   pct = 12,000 / 50,000 = 24 %; TQ 40,596.92;
//   LPL = 24 x 40,596.92 / 100 = 9,743.26 = M = M2 = M3 = allowed.
// First vehicle: no kilometres, all business: deductible and claimed
// 9,743.26.  Second vehicle: 15,000 of 20,000 km (75 %), deductible
// 9,743.26 x 0.75 = 7,307.445, 7,307.45; its Leasing-OV of 0.00 claims
// nothing, so its page's second byte is 1 and field 24 stays empty; only
// the first page counts in form counter 120.
TEST_F(VehiclePagesTest, QuebecLeasingPageOfEachEmploymentVehicle) {
  Load(Statement(141, {}, kVarVehicleExpEmployment,
                 {{"10", Lease2005()},
                  {"10", Lease2005({{kVarKilometres, "15000 1", ""},
                                    {kVarKilometres, "20000 2", ""},
                                    {kVarLeasingOv, "0.00", ""}})}}),
       141);
  uint8_t key[4 * 200] = {};
  ctx_->keyArea = key;
  outQuebecLeasing(ctx_.get(), true);
  EXPECT_EQ(KeyWord(key, 4 * 120), 1);
  ctx_->keyArea = nullptr;
  const std::string rows =
      "A1=3068 I2=365 A3=1119820 A5=1119820 A7=1119820 A9=1119820 A10=1200000 A11=5000000 A12=24 A13=4059692 "
      "A14=974326 A15=974326 A17=974326 A19=974326 A20=974326 ";
  EXPECT_EQ(writer_->Render(), "PA32/1/0 " + rows + "F21=100.0 A22=974326 A24=974326 " +  //
                                   "PA32/2/1 " + rows + "F21=75.0 A22=730745");
  EXPECT_EQ(doc_->FrameCount(), 1);
}

// A business statement (type 1, federal, Ontario) with two vehicles, asked
// for group 2400 and the filing rows (0x02 | 0x20).
// Vehicle 1: 15,000 of 20,000 km (BU 0.75); fuel (kind 1) 2,000.00;
// interest (kind 3) 1,200.00 within 365 x 10.00 = 3,650.00; two other
// expenses (kind 9), 300.00 without a description and 100.00 "Car wash".
//   X4 = 1,200.00; P = 2,000 + 400 = 2,400.00; T = 3,600.00;
//   business part = net = 3,600.00 x 0.75 = 2,700.00.
// Vehicle 2: the 2005 lease, no kilometres (BU 1): federal formula
//   ThrT = 35,294.00 x 1.15 = 40,588.10; M85 = 0.85 x 50,000 = 42,500.00;
//   LBD = 800.00 x 365 x 1.15 / 30 = 11,193.33 (LAP, nothing paid before);
//   LPL = 30,000 x 1.15 x 12,000 / 42,500 = 9,741.18 = Lease = T = net.
// Each group 2400 is followed by its own leasing chart (2500, 3000); only
// the first vehicle writes the filing rows.
TEST_F(VehiclePagesTest, TwoBusinessVehiclesEachWithItsLeasingChart) {
  Load(Statement(35, {{12002, "1", ""}}, kVarVehicleExp,
                 {{"10",
                   {{kVarKilometres, "15000 1", ""},
                    {kVarKilometres, "20000 2", ""},
                    {kVarExpensesCar, "2000.00 1", ""},
                    {kVarExpensesCar, "1200.00 3", ""},
                    {kVarExpensesCar, "300.00 9", ""},
                    {kVarExpensesCar, "100.00 9", "Car wash"}}},
                  {"10", Lease2005()}}),
       35);
  const VehicleTotals t = Calc(true, false, 0x22);
  EXPECT_EQ(t.amount[kVehNetOther], 270000 + 974118);
  // Writing the charts changes none of the totals.
  const std::vector<statementtest::Written> written = writer_->log;
  const VehicleTotals quiet = Calc(true, false, 0);
  for (int i = 0; i < kVehicleTotalCount; ++i) EXPECT_EQ(quiet.amount[i], t.amount[i]) << i;
  writer_->log = written;

  const std::string all = writer_->Render();
  // The order of the groups and of the filing rows.
  std::string order;
  for (const auto& w : writer_->log)
    if (w.kind == 'G' || w.kind == 'E' || w.field == 298 || w.field == 300 || w.kind == 'X')
      order += std::string(1, w.kind) + std::to_string(w.kind == 'X' ? 0 : w.field) + (w.kind == 'X' ? w.text : "") + " ";
  EXPECT_EQ(order,
            "G2400 E2400 G2500 E2500 G3000 E3000 "  // vehicle 1
            "N298 N300 X029C X031K "              // its filing rows
            "G2400 E2400 G2500 E2500 G3000 E3000 ");  // vehicle 2: no filing rows

  EXPECT_EQ(Slice(all, "G2400", "E2400"),
            "G2400 T403=15000 T404=20000 A405=200000 A410=120000 "
            "C1412=98 A412=30000 T1412=Car wash A412=10000 "
            "A416=360000 T7403=15000 T7404=20000 A414=270000 A4141=270000 A1414=360000 "
            "A419=270000 A421=270000 E2400");
  // Interest chart of vehicle 1: 1,200.00 against 365 x 10.00.
  EXPECT_EQ(Slice(all, "G2500", "E2500"), "G2500 A13=120000 A14=1000 I15=365 A16=365000 A17=120000 E2500");
  // Filing rows of vehicle 1: kilometres as whole numbers, the interest
  // limit, the interest and the fuel.
  EXPECT_EQ(Slice(all, "N298=", "A318=270000"),
            "N298=15000 N300=20000 A303=365000 A302=120000 A304=120000 X29C=1000 X31K=200000 A317=240000 "
            "A318=270000");

  const size_t second = all.find("G2400", all.find("E3000"));
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(all.substr(second),
            "G2400 T403=0 T404=0 A411=974118 A416=974118 T7403=0 T7404=0 A414=974118 A4141=974118 "
            "A1414=974118 A419=974118 A421=974118 E2400 "
            "G2500 A14=1000 I15=0 E2500 "
            "G3000 A1=1200000 I3=365 A4=5000000 A9=5000000 A5=4250000 A10=1119333 A6=1119333 A7=974118 A8=974118 "
            "E3000");
}

// The other expenses of a bought car: each description is the text after
// its mark (else the note), cut at the chart's 80 characters, and the
// leasing chart shows no lease days, which a car without a lease start has
// none of (nor a date of the run to count them from).  A lease given
// without its start date has no limits: its chart shows the payments and
// no lease days either.
TEST_F(VehiclePagesTest, OtherExpenseDescriptionsAndNoLeaseDaysWithoutALease) {
  const std::string longText(90, 'x');
  Load(Statement(35, {{12002, "1", ""}}, kVarVehicleExp,
                 {{"10",
                   {{kVarExpensesCar, "300.00 9\xF1  Parking", ""},
                    {kVarExpensesCar, "100.00 9", "Car wash"},
                    {kVarExpensesCar, "50.00 9\xF1  " + longText, ""}}},
                  {"10", {{kVarLeasingCost, "12000.00 1", ""}}}}),
       35);
  Calc(true, false, 0x02);
  const std::string all = writer_->Render();
  EXPECT_NE(all.find("T1412=Parking A412=30000 T1412=Car wash A412=10000 T1412=" + longText.substr(0, 80) +
                     " A412=5000 "),
            std::string::npos)
      << all;
  const size_t second = all.find("G2400", all.find("E3000"));
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(Slice(all, "G3000", "E3000"), "G3000 E3000");
  EXPECT_EQ(Slice(all.substr(second), "G3000", "E3000"), "G3000 A1=1200000 E3000");
}

// A type-56 vehicle on the printed statement (field base 1000), 15,000 of
// 20,000 km, fuel 100.00: T = 100.00, business part = net = 75.00.  It
// writes no "VW" under 1398 and no filing rows even when asked for them;
// with no allowance (A1 + A3 = 0) "VW" goes under 9410.
TEST_F(VehiclePagesTest, PrintedBusinessChartOfATypeFiftySixVehicle) {
  Load(Statement(35, {{12002, "1", ""}}, kVarVehicleExp,
                 {{"56",
                   {{kVarKilometres, "15000 1", ""}, {kVarKilometres, "20000 2", ""}, {kVarExpensesCar, "100.00 1", ""}}}}),
       35);
  Calc(true, false, 0x28, 1000);
  EXPECT_EQ(writer_->Render(),
            "G1499 I1290=1 E1499 "
            "G1500 T1298=15000 T1300=20000 T1301=75.00 I1299=365 F1297=10.0 E1500 "
            "G1600 A1317=10000 A318=10000 T3182=75.00% A1318=7500 C9410=VW A1330=7500 E1600");
}

// The Quebec employment chart in print (15,000 of 20,000 km, BU 0.75):
// fuel (1) 2,000.00, kind 2 1,000.00, kind 10 500.00, kind 5 300.00,
// kind 9 200.00, kind 8 150.00, kind 4 400.00.
//   77 = 2,000 + 1,000 + 300 + 200 + 500 = 4,000.00; 79 = 3,000.00;
//   80 = 150.00; 82 = 3,150.00; 83 = X4 = 400.00; 85 = 87 = 300.00.
// Without kind-3 interest group 6000 is empty.  With interest 1,000.00 on
// a car bought 15 June 1998 and 200 interest days, the 1997 to 2000 row:
// limit 200 x 8.33 = 1,666.00, interest counted 1,000.00, X4 = 1,400.00.
TEST_F(VehiclePagesTest, QuebecEmploymentChart) {
  const Items base{{kVarKilometres, "15000 1", ""}, {kVarKilometres, "20000 2", ""},
                   {kVarExpensesCar, "2000.00 1", ""}, {kVarExpensesCar, "1000.00 2", ""},
                   {kVarExpensesCar, "500.00 10", ""}, {kVarExpensesCar, "300.00 5", ""},
                   {kVarExpensesCar, "200.00 9", ""},  {kVarExpensesCar, "150.00 8", ""},
                   {kVarExpensesCar, "400.00 4", ""}};
  Load(Statement(141, {}, kVarVehicleExpEmployment, {{"10", base}}), 141);
  Calc(false, true, 0x08);
  EXPECT_EQ(writer_->Render(),
            "G3500 T70=15000 T72=20000 F71=75.0 A73=50000 A74=100000 A75=200000 A76=50000 A77=400000 F78=75.0 "
            "A79=300000 A80=15000 A82=315000 E3500 "
            "G4000 A83=40000 F84=75.0 A85=30000 A87=30000 E4000 G6000 E6000");

  Items withInterest = base;
  withInterest.push_back({kVarExpensesCar, "1000.00 3", ""});
  withInterest.push_back({kVarPurchDate, "15-06-1998", ""});
  withInterest.push_back({kVarDaysInt, "200", ""});
  Load(Statement(141, {}, kVarVehicleExpEmployment, {{"10", withInterest}}), 141);
  Calc(false, true, 0x08);
  EXPECT_EQ(Slice(writer_->Render(), "G6000", "E6000"),
            "G6000 A95=100000 I961=200 A96=166600 A97=100000 A101=40000 A103=140000 E6000");
}

// Without vehicles: an empty group 2400, empty groups 1500 and 1600 on a
// printed business statement, and on the employment statement group 3500
// with the statement's vehicle expenses (category 35: 250.00) in 80 and 82.
TEST_F(VehiclePagesTest, NoVehicle) {
  Load(Statement(35, {{12002, "1", ""}}, kVarVehicleExp, {}), 35);
  Calc(true, false, 0x0A);
  EXPECT_EQ(writer_->Render(), "G1499 E1499 G2400 E2400 G1500 E1500 G1600 E1600");

  Load(Statement(141, {{kVarExpensesEmployment, "250.00 35", ""}}, kVarVehicleExpEmployment, {}), 141);
  Calc(false, true, 0x08);
  EXPECT_EQ(writer_->Render(), "G3500 A80=25000 A82=25000 E3500 G4000 E4000");
}

}  // namespace
