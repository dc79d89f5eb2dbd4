// Form T777 of the employment expenses statement: the print page "S57", the
// federal e-file exhibit and the line 229 detail groups, written from the
// working state of a pass (filled here by hand) and the section's entries.
// Amounts are cents; every product is rounded half away from zero.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clientdata/fieldreader.h"
#include "clientdata/personkey.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "statements/employment/emplexpenses.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/support/printrecord_decoder.h"

namespace {

using Strings = std::vector<std::string>;
using Amounts = std::vector<int64_t>;
using testsupport::DecodedRecord;
using testsupport::StreamItem;

constexpr int kFormCountT777 = 22;  // the person's T777 form count (key area entry)

// Section 141 variables.
constexpr uint16_t kEmployer = 14215, kOthExpenses = 14192, kOthExpRes = 14193, kExpensesE = 14191;

class T777Test : public efiletest::EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    EmplWork() = EmplExpenseWork{};
    Load("");
  }
  void TearDown() override {
    EmplWork() = EmplExpenseWork{};
    EfileTest::TearDown();
  }

  // One instance of section 141 with the items given, the readers standing
  // on it.
  void Load(const std::string& items) {
    LoadClientData(StreamItem(9998, "141") + items + StreamItem(9999, ""), {141});
    ASSERT_TRUE(GetSection(CurrentPerson, 141, kSectionFirst));
    ASSERT_TRUE(document_->FindSection(141, kFindSectionFirst));
  }

  // The print records the forms write with flags.
  std::vector<DecodedRecord> Print(int flags) {
    SetOutputMode(kModePrint);
    SelectOutputSlot(queue_);
    const std::string bytes = Written([&] { WriteFederalEmplForms(EmplWork(), flags, 0, nullptr); });
    std::string error;
    auto records = testsupport::DecodeRecords(bytes, &error);
    EXPECT_EQ(error, "");
    return records;
  }

  // The segments of an e-file call (channel 1).
  Strings File(int* counter) {
    SetOutputMode(kModeX12);
    SelectOutputSlot(EfileOutputSlot);
    return SegmentsOf([&] { WriteFederalEmplForms(EmplWork(), kEmplFile, 1, counter); });
  }

  static Amounts AmountsOf(const std::vector<DecodedRecord>& rs, uint16_t field) {
    Amounts out;
    for (const DecodedRecord& r : rs)
      if ((r.tag == kTagAmount32 || r.tag == kTagAmount64) && r.field == field) out.push_back(r.amount);
    return out;
  }
  // The names written on field, in order: texts as they are, codes as
  // "C:xx", coded values as "K:list:code".
  static Strings NamesOf(const std::vector<DecodedRecord>& rs, uint16_t field) {
    Strings out;
    for (const DecodedRecord& r : rs) {
      if (r.field != field) continue;
      if (r.tag == kTagText) out.push_back(r.text);
      if (r.tag == kTagCode) out.push_back("C:" + r.text);
      if (r.tag == kTagCoded) out.push_back("K:" + std::to_string(r.list) + ":" + std::to_string(r.code));
    }
    return out;
  }
  static const DecodedRecord* PageStart(const std::vector<DecodedRecord>& rs, const std::string& code) {
    for (const DecodedRecord& r : rs)
      if (r.tag == kTagPageStart && r.page == code) return &r;
    return nullptr;
  }
  static void Category(int c, int64_t total, int64_t personal = 0) {
    EmplWork().categoryTotals[c] = total;
    EmplWork().categoryPersonal[c] = personal;
  }
  static int32_t T777Count() { return KeyWord(PersonSlots[0].keyArea, 4 * kFormCountT777); }
};

// Meals of 1.01 in categories 37 and 4 (ratio R3 = 1): each net is halved
// before the ratio, 101 / 2 = 50 twice, so the claimed line 8523 is 100 and
// the full line 9217 is 202.  The page opens with the instance and a second
// byte of 0 (a total above 0), and the T777 count rises.
TEST_F(T777Test, MealsAreHalvedLineByLine) {
  EmplExpenseWork& w = EmplWork();
  w.kind = 2;
  w.instance = 3;
  w.total = 100;
  Category(37, 101);
  Category(4, 101);
  const auto rs = Print(kEmplPrint);
  const DecodedRecord* page = PageStart(rs, "S57");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->instance1, 3);
  EXPECT_EQ(page->instance2, 0);
  EXPECT_EQ(AmountsOf(rs, 8523), Amounts{100});
  EXPECT_EQ(AmountsOf(rs, 9217), Amounts{202});
  EXPECT_EQ(AmountsOf(rs, 2812), Amounts{100});
  EXPECT_EQ(T777Count(), 1);
}

// A total of 0 or less still begins the page, with its second byte 1, and
// leaves the T777 count alone.
TEST_F(T777Test, NoTotalStillBeginsThePage) {
  EmplWork().kind = 2;
  EmplWork().total = -500;
  const auto rs = Print(kEmplPrint);
  const DecodedRecord* page = PageStart(rs, "S57");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->instance2, 1);
  EXPECT_EQ(T777Count(), 0);
}

// The coded lines: the ratio of each category by employment kind.
TEST_F(T777Test, CodedLinesTakeTheRatioOfTheKind) {
  struct Case {
    const char* what;
    int kind, category;
    int64_t total, personal, resale;
    double r3, r6, r7, r8;
    Amounts line;
  } cases[] = {
      // Kind 2: category 9 takes R7, which stays 1.0 (computed for kind 3
      // only): 400.00 in full.
      {"kind 2, category 9", 2, 9, 400'00, 0, 0, 1.0, 0.5, 1.0, 1.0, {400'00}},
      // Kind 4: category 24 is max(600.00 - 100.00 resale, 0) x R6 0.5 =
      // 250.00.
      {"kind 4, category 24", 4, 24, 600'00, 0, 100'00, 1.0, 0.5, 0.25, 1.0, {250'00}},
      // Kind 3: category 6 takes R7: 300.00 x 0.25 = 75.00.
      {"kind 3, category 6", 3, 6, 300'00, 0, 0, 1.0, 0.5, 0.25, 0.1, {75'00}},
      // Kind 1: category 6 takes R8: 300.00 x 0.1 = 30.00.
      {"kind 1, category 6", 1, 6, 300'00, 0, 0, 1.0, 0.5, 0.25, 0.1, {30'00}},
      // Category 2 takes R3: (250.00 - 50.00) x 0.4 = 80.00.
      {"category 2 net of its personal part", 2, 2, 250'00, 50'00, 0, 0.4, 1.0, 1.0, 1.0, {80'00}},
      // All of it personal: the coded line is written, no amount.
      {"all personal", 2, 10, 250'00, 250'00, 0, 1.0, 1.0, 1.0, 1.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmplExpenseWork& w = EmplWork();
    w = EmplExpenseWork{};
    w.kind = c.kind;
    w.total = 1'000'00;
    w.resaleValue = c.resale;
    w.ratio[3] = c.r3;
    w.ratio[6] = c.r6;
    w.ratio[7] = c.r7;
    w.ratio[8] = c.r8;
    Category(c.category, c.total, c.personal);
    const auto rs = Print(kEmplPrint);
    EXPECT_EQ(NamesOf(rs, 800), Strings{"K:151:" + std::to_string(c.category)});
    EXPECT_EQ(AmountsOf(rs, 9270), c.line);
  }
}

// Other expenses: Oth-Expenses at R2 (0.5), Oth-Exp-Res at R3 (1.0), and
// the category-26 entries in full with their label, or the code "98".  The
// pass's vehicle, CCA and work-space blocks are what they were.
TEST_F(T777Test, DescribedExpensesAndUntouchedBlocks) {
  Load(StreamItem(kEmployer, "Acme Sales") + StreamItem(kOthExpenses, "200.00 Parking") +
       StreamItem(kOthExpRes, "90.00 Licence") + StreamItem(kExpensesE, "40.00 26\xF1  Uniforms") +
       StreamItem(kExpensesE, "15.00 26") + StreamItem(kExpensesE, "70.00 1"));
  EmplExpenseWork& w = EmplWork();
  w.kind = 2;
  w.total = 1'000'00;
  w.ratio[2] = 0.5;
  w.vehicle.amount[kVehNetOther] = 1'234'00;
  w.cca.amount[kCcaClaimed] = 300'00;
  w.home[0].amount[0] = 450'00;
  const EmplExpenseWork before = w;
  const auto rs = Print(kEmplPrint);
  EXPECT_EQ(NamesOf(rs, 800), (Strings{"Parking", "Licence", "Uniforms", "C:98"}));
  // 200.00 x 0.5, 90.00 in full, 40.00, 15.00.
  EXPECT_EQ(AmountsOf(rs, 9270), (Amounts{100'00, 90'00, 40'00, 15'00}));
  EXPECT_EQ(AmountsOf(rs, 9281), Amounts{1'234'00});
  EXPECT_EQ(AmountsOf(rs, 704), Amounts{300'00});
  EXPECT_EQ(AmountsOf(rs, 706), Amounts{450'00});
  EXPECT_EQ(std::memcmp(&w.vehicle, &before.vehicle, sizeof w.vehicle), 0);
  EXPECT_EQ(std::memcmp(&w.cca, &before.cca, sizeof w.cca), 0);
  EXPECT_EQ(std::memcmp(&w.home, &before.home, sizeof w.home), 0);
}

// The exhibit: nothing for a total of 99 cents; from 1.00 on it opens with
// TFS*ZZ*EXC*55*n, n the caller's counter raised first (1, then 2), or "1"
// without a counter; the amounts follow in dollars.
TEST_F(T777Test, ExhibitFromOneDollarNumberedByTheCaller) {
  EmplExpenseWork& w = EmplWork();
  w.kind = 2;
  int counter = 0;
  w.total = 99;
  EXPECT_EQ(File(&counter), Strings{});
  EXPECT_EQ(counter, 0);

  w.total = 100;
  EXPECT_EQ(File(&counter),
            (Strings{"TFS*ZZ*EXC*55*1", "FGS*X3", "TIA*EOC**7", "FGS*F3", "TIA*9368*1"}));
  // Meals 1.01 + 1.01 claimed at 1.00; accounting 250.00 (category 15);
  // a total of 2,500.00.
  Category(37, 101);
  Category(4, 101);
  Category(15, 250'00);
  w.total = 2'500'00;
  EXPECT_EQ(File(&counter), (Strings{"TFS*ZZ*EXC*55*2", "FGS*X3", "TIA*EOC**7", "FGS*F3", "TIA*8862*250",
                                     "TIA*8523*1", "TIA*9368*2500"}));
  EXPECT_EQ(counter, 2);
  EXPECT_EQ(File(nullptr).front(), "TFS*ZZ*EXC*55*1");
}

// The line 229 detail: groups 1004 and 1006 on page "S45" for a commission
// employee, nothing for another kind.
TEST_F(T777Test, Line229DetailForCommissionEmployeesOnly) {
  Load(StreamItem(kEmployer, "Acme Sales") + StreamItem(kOthExpenses, "200.00 Parking"));
  EmplExpenseWork& w = EmplWork();
  w.kind = 1;
  w.ratio[2] = 0.5;
  w.ratio[7] = 0.8;
  w.resaleValue = 100'00;
  Category(24, 500'00);  // shown as 500.00 x R7 0.8 = 400.00, resale not deducted
  Category(13, 60'00);
  w.vehicle.amount[kVehAllowances] = 1'000'00;
  w.vehicle.amount[kVehNetOther] = 3'000'00;
  w.vehicle.amount[kVehInterestPart] = 200'00;
  w.vehicle.amount[kVehCca] = 900'00;
  w.vehicle.amount[kVehPersonalCca] = 300'00;
  w.vehicleAllowance[1] = 700'00;
  w.incomeBase = 0;
  w.limited = 2'000'00;
  w.unlimited = 500'00;
  w.finalClaim = 500'00;
  const auto rs = Print(kEmplLineDetail);
  const DecodedRecord* page = PageStart(rs, "S45");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(NamesOf(rs, 711), Strings{"Acme Sales"});
  EXPECT_EQ(AmountsOf(rs, 770), Amounts{0}) << "B is written even when 0";
  EXPECT_EQ(NamesOf(rs, 740), Strings{"K:151:24"});
  EXPECT_EQ(AmountsOf(rs, 741), Amounts{400'00});
  EXPECT_EQ(AmountsOf(rs, 742), Amounts{4'000'00});  // 1,000.00 + 3,000.00
  // V = 900.00 - 300.00 = 600.00; M = 4,000.00 - (600.00 + 200.00) =
  // 3,200.00; M less VA1 700.00 = 2,500.00 on 758 and 745.
  EXPECT_EQ(AmountsOf(rs, 786), Amounts{600'00});
  EXPECT_EQ(AmountsOf(rs, 744), Amounts{3'200'00});
  EXPECT_EQ(AmountsOf(rs, 758), Amounts{2'500'00});
  EXPECT_EQ(AmountsOf(rs, 745), Amounts{2'500'00});
  EXPECT_EQ(AmountsOf(rs, 747), Amounts{2'000'00});
  EXPECT_EQ(AmountsOf(rs, 748), Amounts{2'000'00});
  EXPECT_EQ(AmountsOf(rs, 749), Amounts{}) << "min(LIM, B) = 0";
  // Group 1006: K = 1,000.00 - 700.00; category 13 in full; Parking at R2.
  EXPECT_EQ(AmountsOf(rs, 785), Amounts{300'00});
  EXPECT_EQ(NamesOf(rs, 784), (Strings{"K:151:13", "Parking"}));
  EXPECT_EQ(AmountsOf(rs, 781), (Amounts{60'00, 100'00}));
  EXPECT_EQ(AmountsOf(rs, 782), Amounts{500'00});
  EXPECT_EQ(AmountsOf(rs, 7561), Amounts{500'00});

  w.kind = 2;
  EXPECT_TRUE(Print(kEmplLineDetail).empty());
}

}  // namespace
