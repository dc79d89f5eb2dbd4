// Meals and lodging claims of transport employees: the claim of a record
// (half the meals left after repayment, plus the lodging left), page S80,
// the statement groups of the federal transmission with the bar-code
// section, and the Quebec total.  Amounts are worked out by hand beside
// each case.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/codelists.h"
#include "output/efile/fixedrecord.h"
#include "person/diagcounters.h"
#include "person/resultlines.h"
#include "specialforms/mealslodging.h"
#include "tests/output/efile/efile_fixture.h"

namespace {

using testsupport::StreamItem;

// One trip of a record itemised by trips: the meals and lodging amounts
// (empty: not given), each with a companion number of days.
std::string Trip(const std::string& meals, const std::string& lodging, const std::string& more = "") {
  std::string items = StreamItem(13817, "Run") + StreamItem(9988, "34");
  if (!meals.empty()) items += StreamItem(13822, meals + " 3");
  if (!lodging.empty()) items += StreamItem(13824, lodging + " 2");
  return items + more + StreamItem(9989, "");
}
// An employer entry: Employment value and group items.
std::string Employer(const std::string& employment, const std::string& items = "") {
  return StreamItem(13823, employment) + StreamItem(9988, "30") + items + StreamItem(9989, "");
}
// A repayment ("amount code").
std::string Repaid(const std::string& amountAndCode) { return StreamItem(13838, amountAndCode); }
// A section-24 record of kind and items.
std::string Record(const std::string& kind, const std::string& items) {
  return StreamItem(9998, "24") + StreamItem(13814, kind) + items + StreamItem(9999, "");
}
// A record of two totals.
std::string Totals(const std::string& meals, const std::string& lodging, const std::string& more = "") {
  return Record("4", StreamItem(14517, meals) + StreamItem(14518, lodging) + more);
}

struct Page {
  std::string code;
  uint8_t second = 0;
  std::map<uint16_t, int64_t> amounts;
  std::vector<uint16_t> marks;
  int64_t At(uint16_t f) const { return amounts.count(f) ? amounts.at(f) : -1; }
  bool Marked(uint16_t f) const {
    for (uint16_t m : marks)
      if (m == f) return true;
    return false;
  }
};

class MealsLodging : public efiletest::EfileTest {
 protected:
  PersonRecord& P() { return PersonSlots[0]; }

  void Load(const std::vector<std::string>& records) {
    std::string stream = StreamItem(100, "7");
    for (const auto& r : records) stream += r;
    LoadClientData(stream, std::vector<int>(records.size(), 24));
    PersonRecord& p = P();
    p.StatementCounts[0] = 0;
    p.SituationFlags[kCountPageS80] = 0;
    p.SituationFlags[kCountPageA80] = 0;
    for (int entry : {kResMealsLodgingClaimTotal, kResQcMealsLodgingClaimTotal, kResQcDutyFourCount})
      p.results[entry] = 0;
  }

  // The pages the calculation call (store, print) writes.
  std::vector<Page> Calculate() {
    SetOutputMode(kModePrint);
    SelectOutputSlot(queue_);
    const std::string bytes = Written([] { CalcMealsLodgingTL2(1, kMealsPrint, nullptr); });
    std::string error;
    std::vector<Page> pages;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart) pages.push_back({r.page, r.instance2, {}, {}});
      if (pages.empty()) continue;
      if (r.tag == kTagAmount32 || r.tag == kTagAmount64) pages.back().amounts[r.field] = r.amount;
      if (r.tag == kTagMark) pages.back().marks.push_back(r.field);
    }
    EXPECT_EQ(error, "");
    return pages;
  }

  // The segments of the electronic call, numbered from counter.
  std::vector<std::string> File(uint32_t* counter) {
    SetOutputMode(kModeX12);
    SelectOutputSlot(EfileOutputSlot);
    return SegmentsOf([&] { CalcMealsLodgingTL2(0, kMealsFile, counter); });
  }

  static int Count(const std::vector<std::string>& segs, const std::string& head) {
    int n = 0;
    for (const auto& s : segs) n += s.rfind(head, 0) == 0;
    return n;
  }
};

TEST_F(MealsLodging, ClaimOfOneRecord) {
  struct Case {
    const char* name;
    std::string record;
    int64_t claim;
  };
  const Case cases[] = {
      // 50 % x 1.01 = 0.505 -> 0.51 (half a cent rounds away from zero).
      {"meals of 101 cents", Record("1", Trip("1.01", "")), 51},
      // 50 % x (400.00 - 300.00) + (250.00 - 50.00) = 50.00 + 200.00.
      {"repayments of both kinds", Record("2", Trip("400.00", "250.00") + Repaid("300.00 1") + Repaid("50.00 2")),
       250'00},
      // The later meals repayment (100.00) replaces the first (300.00):
      // 50 % x (400.00 - 100.00) = 150.00.
      {"the last repayment counts", Record("1", Trip("400.00", "") + Repaid("300.00 1") + Repaid("100.00 1")),
       150'00},
      // Repayments above the costs floor each part at zero.
      {"repaid above the costs", Record("1", Trip("100.00", "80.00") + Repaid("150.00 1") + Repaid("90.00 2")), 0},
      // Only a trip's first meals amount counts: 50 % x (100.00 + 60.00).
      {"first amount of each trip",
       Record("3", Trip("100.00", "", StreamItem(13822, "999.00 1")) + Trip("60.00", "")), 80'00},
      // Kind 4 reads the two totals, not the trips: 50 % x 22.50 + 36.50 =
      // 11.25 + 36.50.
      {"two totals", Totals("22.50", "36.50", Trip("500.00", "500.00")), 47'75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load({c.record});
    Calculate();
    EXPECT_EQ(P().results[kResMealsLodgingClaimTotal], c.claim);
  }
}

TEST_F(MealsLodging, PageCountAndFilingAroundOneDollar) {
  struct Case {
    const char* name;
    std::string record;
    bool page;
    uint8_t second;
    bool counted, filed;
  };
  const Case cases[] = {
      // 50 % x 1.98 = 0.99.
      {"99 cents", Record("1", Trip("1.98", "")), true, 0, true, false},
      // 50 % x 2.00 = 1.00.
      {"100 cents", Record("1", Trip("2.00", "")), true, 0, true, true},
      {"no claim", Record("1", Trip("", "")), true, 1, false, false},
      {"kind 4", Totals("0.00", "1.00"), false, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load({c.record});
    const auto pages = Calculate();
    ASSERT_EQ(pages.size(), c.page ? 1u : 0u);
    if (c.page) {
      EXPECT_EQ(pages[0].code, "S80");
      EXPECT_EQ(pages[0].second, c.second);
    }
    EXPECT_EQ(P().SituationFlags[kCountPageS80], c.counted ? 1 : 0);
    EXPECT_EQ(P().StatementCounts[0], c.filed ? 1u : 0u);
    uint32_t counter = 0;
    const auto segs = File(&counter);
    EXPECT_EQ(Count(segs, "TFS"), c.filed ? 1 : 0);
    EXPECT_EQ(counter, c.filed ? 1u : 0u);
  }
}

TEST_F(MealsLodging, PageS80Figures) {
  // Trip: meals 300.00, lodging 120.00; repaid 100.00 of meals and 20.00 of
  // lodging; one employer entry without allowances of codes 3 or 4.
  // Meals left 200.00, half 100.00; lodging left 100.00; C = 200.00.
  Load({Record("2", Trip("300.00", "120.00") + Repaid("100.00 1") + Repaid("20.00 2") + Employer("1"))});
  const auto pages = Calculate();
  ASSERT_EQ(pages.size(), 1u);
  const Page& p = pages[0];
  const std::map<uint16_t, int64_t> expected = {{11, 300'00}, {12, 120'00}, {9, 300'00},  {10, 120'00},
                                                {30, 300'00}, {31, 100'00}, {32, 200'00}, {33, 100'00},
                                                {41, 20'00},  {42, 100'00}, {50, 100'00}, {40, 120'00},
                                                {43, 200'00}, {45, 100'00}, {46, 20'00},  {47, 0}};
  for (const auto& [field, amount] : expected) EXPECT_EQ(p.At(field), amount) << "field " << field;
  // Kind 2; employment other than 3; no subsistence; not away; the
  // repayments stand in for the allowances, so 64 and 66.
  for (uint16_t m : {301, 61, 63, 82, 64, 66}) EXPECT_TRUE(p.Marked(m)) << "mark " << m;
  for (uint16_t m : {300, 60, 62, 81, 65, 67}) EXPECT_FALSE(p.Marked(m)) << "mark " << m;
}

TEST_F(MealsLodging, TwoRecordsFiledInSequenceWithTheirBarcodeSections) {
  // 50 % x 200.00 + 50.00 = 150.00; 50 % x 0.50 = 0.25 (not filed); kind
  // 4: 50 % x 30.00 + 10.00 = 25.00.
  Load({Record("1", Trip("200.00", "50.00")), Record("1", Trip("0.50", "")), Totals("30.00", "10.00")});
  Calculate();
  EXPECT_EQ(P().results[kResMealsLodgingClaimTotal], 175'25);
  EXPECT_EQ(P().StatementCounts[0], 2u);

  const int32_t barcode = OpenOutputSlot(outputtest::kClient, kSlotBarcode, 1015);
  ASSERT_GE(barcode, 0);
  cFixedRecord record(barcode, 2);
  record.WriteIdentRecord();
  record.Close();
  uint32_t counter = 4;  // statements written before the claims
  const auto segs = File(&counter);
  record.Release();
  EXPECT_EQ(counter, 6u);
  const std::vector<std::string> expected = {
      "TFS*ZZ*EXC*55*5", "FGS*X3", "TIA*EOC**8", "FGS*F3", "TIA*8523*200", "TIA*9200*50",
      "TFS*ZZ*EXC*55*6", "FGS*X3", "TIA*EOC**8", "FGS*F3", "TIA*8523*30",  "TIA*9200*10",
  };
  EXPECT_EQ(segs, expected);
  // One section record per filed claim; the 25-cent claim wrote nothing
  // into the bar code and left it switched on.
  EXPECT_EQ(record.SectionCount(), 2u);
  EXPECT_FALSE(record.Suspended());
}

TEST_F(MealsLodging, QuebecTotalCountsTripsOnlyWhenPrinted) {
  // 50 % x 200.00 + 50.00 = 150.00, and kind 4: 50 % x 30.00 + 10.00 =
  // 25.00.
  Load({Record("1", Trip("200.00", "50.00") + Employer("2", StreamItem(13940, "4"))), Totals("30.00", "10.00")});
  SetOutputMode(kModePrint);
  SelectOutputSlot(queue_);
  CalcMealsLodgingQc(1, 0);
  EXPECT_EQ(P().results[kResQcMealsLodgingClaimTotal], 25'00);
  EXPECT_EQ(ReturnJurisdiction, 1);
  CalcMealsLodgingQc(1, kMealsPrint);
  EXPECT_EQ(P().results[kResQcMealsLodgingClaimTotal], 175'00);
  EXPECT_EQ(P().results[kResQcDutyFourCount], 1);
  EXPECT_EQ(P().SituationFlags[kCountPageA80], 1);
  ReturnJurisdiction = 0;
}

}  // namespace
