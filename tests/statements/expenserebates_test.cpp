// The GST/HST and QST rebates of the employment expenses of a pass: the
// worksheet columns by province, the user's override groups, the rebate
// application pages and the Quebec rebate.
//
// 2005 rules: GST rebate 7/107 of the eligible expenses, HST 15/115 for
// residents of Newfoundland, Nova Scotia and New Brunswick (Ontario was a
// GST province in 2005), the third rate 8/108 on the Eligible items.  The
// QST rebate is taken at the engine's 7 % of the eligible expenses (the
// QST share of a QST-included 2005 amount would be 7.5/107.5).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "statements/employment/emplexpenses.h"
#include "statements/employment/rebates.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::DecodedRecord;
using testsupport::SectionInstance;
using testsupport::StreamItem;
using Amounts = std::vector<int64_t>;

constexpr uint16_t kGstOverride = 14210, kQstOverride = 14214;
constexpr uint16_t kTotalGst = 13882, kNonEligible = 13883, kEligible = 13887;

class ExpenseRebates : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    EmplWork() = EmplExpenseWork{};
  }
  void TearDown() override {
    EmplWork() = EmplExpenseWork{};
    ReturnJurisdiction = 0;
    SetOutputMode(kModePrint);
    testsupport::ReleaseSectionLoad();
  }

  // The applicant of province with one employment expenses instance of
  // items (and the other identification items given), the reader on it.
  static int64_t* Load(int province, const std::string& items, const std::string& identification = "") {
    PersonRecord& p = testsupport::LoadApplicantSections(StreamItem(703, std::to_string(province)) +
                                                          identification + SectionInstance(141, items));
    SetupLineOV(0, 1);
    EXPECT_TRUE(GetSection(CurrentPerson, 141, kSectionFirst));
    return p.results;
  }

  // The print records that f writes into the person's print queue.
  template <typename F>
  static std::vector<DecodedRecord> Pages(F f) {
    PersonRecord& p = CurrentRecord();
    const int32_t slot = OpenOutputSlot(p.clientNumber, kSlotPrintQueue, 1100);
    p.printQueueSlot = slot;
    SetOutputMode(kModePrint);
    const uint32_t from = OutputSlots[slot].writePosition;
    f();
    const OutputSlot& s = OutputSlots[slot];
    const std::string bytes(reinterpret_cast<const char*>(s.buffer) + from, s.writePosition - from);
    std::string error;
    auto records = testsupport::DecodeRecords(bytes, &error);
    EXPECT_EQ(error, "");
    return records;
  }

  // The amounts of field on page, in order.
  static Amounts On(const std::vector<DecodedRecord>& rs, const std::string& page, uint16_t field) {
    Amounts out;
    std::string current;
    for (const DecodedRecord& r : rs) {
      if (r.tag == kTagPageStart) current = r.page;
      if (current == page && (r.tag == kTagAmount32 || r.tag == kTagAmount64) && r.field == field)
        out.push_back(r.amount);
    }
    return out;
  }
  // Texts ("T:") and codes ("C:") of field on page.
  static std::vector<std::string> NamesOn(const std::vector<DecodedRecord>& rs, const std::string& page,
                                          uint16_t field) {
    std::vector<std::string> out;
    std::string current;
    for (const DecodedRecord& r : rs) {
      if (r.tag == kTagPageStart) current = r.page;
      if (current != page || r.field != field) continue;
      if (r.tag == kTagText) out.push_back("T:" + r.text);
      if (r.tag == kTagCode) out.push_back("C:" + r.text);
    }
    return out;
  }
  static const DecodedRecord* PageStart(const std::vector<DecodedRecord>& rs, const std::string& page) {
    for (const DecodedRecord& r : rs)
      if (r.tag == kTagPageStart && r.page == page) return &r;
    return nullptr;
  }

  // An override group of kind with the items given.
  static std::string OverrideGroup(uint16_t var, int kind, const std::string& items) {
    return StreamItem(var, std::to_string(kind)) + StreamItem(9988, "104") + items + StreamItem(9989, "");
  }
};

// The working state of one employee: office rent 1,000.00 (category 1),
// meals 1.01 (category 37), vehicle operating 2,000.00 net of allowance
// with 500.00 personal, vehicle CCA 3,000.00 with 1,000.00 personal,
// vehicle allowances 100.00, home maintenance 400.00 with 100.00 personal.
void FillEmployee() {
  EmplExpenseWork& w = EmplWork();
  w.kind = 2;
  w.categoryTotals[1] = 1'000'00;
  w.categoryTotals[37] = 101;
  w.vehicle.amount[kVehKind1NetOfAllowance] = 2'000'00;
  w.vehicle.amount[kVehPersonalKind1] = 500'00;
  w.vehicle.amount[kVehCca] = 3'000'00;
  w.vehicle.amount[kVehPersonalCca] = 1'000'00;
  w.vehicle.amount[kVehAllowances] = 100'00;
  w.home[0].amount[6] = 400'00;
  w.home[0].amount[10] = 100'00;
}

// Eligible parts: rent 1,000.00; meals 1.01 less the half not eligible
// (101 / 2 = 0.50) = 0.51; vehicle 2,000.00 - 500.00 = 1,500.00; home
// 400.00 - 100.00 = 300.00; sum 2,800.51.  The capital part (vehicle CCA
// 3,000.00 - 1,000.00 = 2,000.00) is apart: base 4,800.51.
//   Ontario (GST): 4,800.51 x 7/107 = 314.0521 -> 314.05; on the capital
//   part 2,000.00 x 7/107 = 130.8411 -> 130.84.
//   Nova Scotia (HST): 4,800.51 x 15/115 = 626.1535 -> 626.15; capital
//   2,000.00 x 15/115 = 260.8696 -> 260.87.
// The vehicle allowances count one claim with allowances.
TEST_F(ExpenseRebates, FederalRebateByProvince) {
  struct Case {
    const char* what;
    int province;
    int64_t base7, base15, line457, onCca;
  } cases[] = {
      {"Ontario, GST column", 6, 4'800'51, 0, 314'05, 130'84},
      {"Nova Scotia, HST column", 4, 0, 4'800'51, 626'15, 260'87},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ResetForSectionLoad();
    int64_t* r = Load(c.province, "");
    FillEmployee();
    CalcGstRebate(1, 0, 1, 2);
    EXPECT_EQ(r[kResGstRebateBase7], c.base7);
    EXPECT_EQ(r[kResGstRebateBase15], c.base15);
    EXPECT_EQ(r[kResGstRebateBase8], 0);
    EXPECT_EQ(r[kLine457EmployeeGstHst], c.line457);
    EXPECT_EQ(r[kResGstRebateOnCca], c.onCca);
    EXPECT_EQ(r[kResGstRebateVehicleClaims], 1);
  }
}

// Override groups of the GST column, Ontario, rent 1,000.00 computed on
// line 1: a kind-13 group puts a code-26 item (200.00, "Parking") on line
// 15, sums codes 15 and 34 on line 0 (300.00 + 50.00), replaces line 1 with
// 400.00 of which 100.00 not eligible, and gives 500.00 at the third rate.
// Eligible: 350.00 + 300.00 + 200.00 = 850.00 x 7/107 = 55.6075 -> 55.61;
// 500.00 x 8/108 = 37.037 -> 37.04; line 457 92.65.  Under kind 8 the
// code-26 item goes to line 6 instead.
TEST_F(ExpenseRebates, OverrideGroupsPlaceItemsByCodeAndKind) {
  const std::string items = StreamItem(kTotalGst, "200.00 26\xF1  Parking") + StreamItem(kTotalGst, "300.00 15") +
                            StreamItem(kTotalGst, "50.00 34") + StreamItem(kTotalGst, "400.00 1") +
                            StreamItem(kNonEligible, "100.00 1") + StreamItem(kEligible, "500.00 20");
  struct Case {
    int kind;
    uint16_t parkingField;  // 101 + the line of the code-26 item
    uint16_t labelField;    // 10 + the label's place (kinds 8, 13, 14)
  } cases[] = {{13, 116, 11}, {8, 107, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    testsupport::ResetForSectionLoad();
    int64_t* r = Load(6, OverrideGroup(kGstOverride, c.kind, items));
    EmplWork().kind = 2;
    EmplWork().categoryTotals[1] = 1'000'00;
    const auto rs = Pages([] { CalcGstRebate(1, kEmplPrint, 2, 2); });
    EXPECT_EQ(r[kResGstRebateBase7], 850'00);
    EXPECT_EQ(r[kResGstRebateBase8], 500'00);
    EXPECT_EQ(r[kLine457EmployeeGstHst], 92'65);
    EXPECT_EQ(On(rs, "S77", c.parkingField), Amounts{200'00});
    EXPECT_EQ(On(rs, "S77", 101), Amounts{350'00});
    EXPECT_EQ(On(rs, "S77", 102), Amounts{400'00});
    EXPECT_EQ(On(rs, "S77", 202), Amounts{100'00});
    EXPECT_EQ(On(rs, "S77", 302), Amounts{300'00});
    EXPECT_EQ(NamesOn(rs, "S77", c.labelField), std::vector<std::string>{"T:Parking"});
    EXPECT_EQ(NamesOn(rs, "S77", 12), std::vector<std::string>{"C:98"});
    const DecodedRecord* page = PageStart(rs, "S70");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->instance1, 2);
    EXPECT_EQ(page->instance2, 0);
    EXPECT_EQ(On(rs, "S70", 6485), Amounts{850'00});
    EXPECT_EQ(On(rs, "S70", 6486), Amounts{500'00});
    EXPECT_EQ(On(rs, "S70", 13), Amounts{92'65});
  }
}

// Shared lines sum over every override group of the column: 300.00 of
// code 15 in one group and 50.00 of code 34 in the next make line 0
// 350.00, less 20.00 not eligible: 330.00 x 7/107 = 21.5888 -> 21.59.  The
// HST column takes its own group even for an Ontario resident: 115.00 x
// 15/115 = 15.00.  Line 457: 36.59.
TEST_F(ExpenseRebates, SharedLinesSumOverEveryGroupOfTheColumn) {
  int64_t* r = Load(6, OverrideGroup(kGstOverride, 8, StreamItem(kTotalGst, "300.00 15")) +
                           OverrideGroup(kGstOverride, 8,
                                         StreamItem(kTotalGst, "50.00 34") + StreamItem(kNonEligible, "20.00 15")) +
                           OverrideGroup(14211, 8, StreamItem(kTotalGst, "115.00 1")));
  EmplWork().kind = 2;
  CalcGstRebate(1, 0, 1, 2);
  EXPECT_EQ(r[kResGstRebateBase7], 330'00);
  EXPECT_EQ(r[kResGstRebateBase15], 115'00);
  EXPECT_EQ(r[kLine457EmployeeGstHst], 36'59);
}

// An additive override of the GST base (+100.00) shows on the instance's
// application (950.00, rebate 950.00 x 7/107 = 62.1495 -> 62.15) but is not
// added to the results here: the rebate overrides are applied once, after
// every instance and the dues.  Rent 850.00 gives the base 850.00 and
// 850.00 x 7/107 = 55.61 in the results.
TEST_F(ExpenseRebates, BaseOverrideShowsOnThePageOnly) {
  int64_t* r = Load(6, "", StreamItem(14208, "100.00 -19485"));
  EmplWork().kind = 2;
  EmplWork().categoryTotals[1] = 850'00;
  const auto rs = Pages([] { CalcGstRebate(1, kEmplPrint, 1, 2); });
  EXPECT_EQ(On(rs, "S70", 6485), Amounts{950'00});
  EXPECT_EQ(On(rs, "S70", 13), Amounts{62'15});
  EXPECT_EQ(r[kResGstRebateBase7], 850'00);
  EXPECT_EQ(r[kLine457EmployeeGstHst], 55'61);
}

// The Quebec rebate of a Quebec resident (kind 2): office rent 2,000.00,
// category 18 100.00 (not eligible), CCA 500.00 (capital part).  Expenses
// 2,000.00 + 100.00 + 500.00 = 2,600.00 are limited to the remainder (0,
// no commission) plus TP-1 line 207 of 1,800.00; not eligible 100.00;
// eligible 1,700.00, capital 500.00, other 1,200.00; rebates 7 %: 35.00 +
// 84.00 = 119.00.
// With QST-Exp-OV items: 300.00 of code 23 (Quebec dues amount), expenses
// 1,500.00 (code 24), not eligible 200.00 (code 25), capital 400.00 then
// 100.00 (code 26, the last one counts): eligible 1,300.00, capital
// 100.00, other 1,200.00; 7.00 + 84.00 = 91.00.
TEST_F(ExpenseRebates, QuebecRebate) {
  struct Case {
    const char* what;
    std::string items;
    int64_t line459, eligible, capital, dues;
    Amounts page;  // fields 1, 2, 3, 24, 25, 26, 27, 28
  } cases[] = {
      {"limited to the remainder and line 207", "", 119'00, 1'700'00, 500'00, 0,
       {1'800'00, 100'00, 1'700'00, 500'00, 1'200'00, 35'00, 84'00, 119'00}},
      {"the user's amounts",
       StreamItem(kQstOverride, "300.00 23") + StreamItem(kQstOverride, "1500.00 24") +
           StreamItem(kQstOverride, "200.00 25") + StreamItem(kQstOverride, "400.00 26") +
           StreamItem(kQstOverride, "100.00 26"),
       91'00, 1'300'00, 100'00, 300'00, {1'500'00, 200'00, 1'300'00, 100'00, 1'200'00, 7'00, 84'00, 91'00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ResetForSectionLoad();
    int64_t* r = Load(1, c.items);
    CurrentRecord().QuebecReturn = 1;
    ReturnJurisdiction = 1;
    EmplExpenseWork& w = EmplWork();
    w.jurisdiction = 1;
    w.kind = 2;
    w.categoryTotals[1] = 2'000'00;
    w.categoryTotals[18] = 100'00;
    w.cca.amount[kCcaClaimed] = 500'00;
    r[kQueLine207EmploymentDeductions] = 1'800'00;
    const auto rs = Pages([] { CalcQstRebate(1, kEmplPrint, 1, 2); });
    EXPECT_EQ(r[kQueLine459], c.line459);
    EXPECT_EQ(r[kResQstEligibleExpenses], c.eligible);
    EXPECT_EQ(r[kResQstCapitalPart], c.capital);
    EXPECT_EQ(r[kResQueQstDuesAmount], c.dues);
    Amounts page;
    for (uint16_t field : {1, 2, 3, 24, 25, 26, 27, 28})
      for (int64_t a : On(rs, "A61", field)) page.push_back(a);
    EXPECT_EQ(page, c.page);
    EXPECT_EQ(On(rs, "A61", 240), Amounts{c.capital});
    const DecodedRecord* start = PageStart(rs, "A61");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->instance2, 0);
  }
}

}  // namespace
