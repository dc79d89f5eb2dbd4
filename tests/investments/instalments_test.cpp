// Next year's instalments (page N42, the twelve instalment results, the
// income-history record) and the instalment estimate worksheet.  Amounts
// are worked by hand in each case from the instalment rules: thresholds of
// 2,000.00 (1,200.00 for a Quebec resident, and on the Quebec return),
// quarters of the year's net tax, a farmer's one instalment of two thirds.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "common/memfile.h"
#include "investments/history.h"
#include "investments/instalments.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

constexpr int kFed[6] = {kResFedInstalment0, kResFedInstalment1, kResFedInstalment2,
                         kResFedInstalment3, kResFedInstalment4, kResFedInstalment5};
constexpr int kQue[6] = {kResQueInstalment0, kResQueInstalment1, kResQueInstalment2,
                         kResQueInstalment3, kResQueInstalment4, kResQueInstalment5};
using Six = std::vector<int64_t>;

// The 2004 income-history record with the net tax owing of that year.
std::string History2004(const char* netTaxOwed) {
  return StreamItem(9998, "49") + StreamItem(12074, "2004") + StreamItem(14243, netTaxOwed) + StreamItem(9999, "");
}
std::string Coded(uint16_t code, const char* amount, int c) {
  return StreamItem(code, std::string(amount) + " " + std::to_string(c));
}

class Instalments : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    Give("");
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 6;
    ASSERT_GE(OpenQueue(), 0);
  }
  void TearDown() override {
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  // Client data items; the history section counted as the input loading
  // counts it.
  void Give(const std::string& items) {
    SetApplicantStream(items);
    PersonSlots[0].sectionCounts[49] = 1;
    SelectPerson(0);
  }
  void Method(uint32_t m) { PersonSlots[0].IdNumbers[kIdValueInstalMethod] = m; }
  int64_t& R(int e) { return PersonSlots[0].results[e]; }
  Six Slots(const int (&entries)[6]) {
    Six s;
    for (int e : entries) s.push_back(R(e));
    return s;
  }
  // Runs the instalments; the records written.
  std::vector<testsupport::DecodedRecord> Run() {
    const std::string bytes = Written([] { CalcInstalments(); });
    std::string error;
    auto records = testsupport::DecodeRecords(bytes, &error);
    EXPECT_EQ(error, "");
    return records;
  }
  // The amounts of the page written (last one of a field wins).
  static std::map<uint16_t, int64_t> PageAmounts(const std::vector<testsupport::DecodedRecord>& records,
                                                 const std::string& page) {
    std::map<uint16_t, int64_t> out;
    bool in = false;
    for (const auto& r : records) {
      if (!r.page.empty()) in = r.page == page;
      else if (in && (r.tag == 0x02 || r.tag == 0x03)) out[r.field] = r.amount;
    }
    return out;
  }
  static bool HasPage(const std::vector<testsupport::DecodedRecord>& records, const std::string& page) {
    for (const auto& r : records)
      if (r.page == page) return true;
    return false;
  }
  std::string History() {
    SelectHistBuffer(0);
    cMemFile* f = HistBuffer(0, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
};

TEST(RoundUpToDollar, Table) {
  const struct {
    int64_t in, out;
  } cases[] = {{98, 0}, {99, 1'00}, {1'000, 1'000}, {1'001, 1'100}, {-5'00, 0}, {0, 0}, {1'00, 1'00}};
  for (const auto& c : cases) EXPECT_EQ(RoundUpToDollar(c.in), c.out) << c.in;
}

// A person who owes 6,000.00 this year (T1 line 435, no credits).
TEST_F(Instalments, MethodsOneAndThreeWithoutAnEstimate) {
  struct Case {
    const char* name;
    uint32_t method;
    std::string data;
    Six federal;
  } cases[] = {
      // Method 3 with 2004 in the history (4,000.00 owed): March and June
      // 4,000 / 4 = 1,000; September and December 6,000 / 2 - 1,000 =
      // 2,000; the two amounts beside them 6,000 / 4 = 1,500.
      {"method 3", 3, History2004("4000.00"), {1'000'00, 1'000'00, 2'000'00, 2'000'00, 1'500'00, 1'500'00}},
      // Method 1: 0, 0, 6,000 / 2 each, 6,000 / 4 each.
      {"method 1", 1, History2004("4000.00"), {0, 0, 3'000'00, 3'000'00, 1'500'00, 1'500'00}},
      // Method 3 without the 2004 record is method 1.
      {"method 3 without history", 3, "", {0, 0, 3'000'00, 3'000'00, 1'500'00, 1'500'00}},
      // Method 2 asks nothing without an estimate.
      {"method 2", 2, History2004("4000.00"), {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Give(c.data);
    Method(c.method);
    R(kLine435TotalPayable) = 6'000'00;
    const auto records = Run();
    EXPECT_EQ(Slots(kFed), c.federal);
    EXPECT_EQ(Slots(kQue), Six(6, 0));
    if (c.federal[3] != 0) {
      const auto page = PageAmounts(records, "N42");
      EXPECT_EQ(page.at(44), c.federal[3]);
      EXPECT_EQ(page.at(45), c.federal[0] + c.federal[1] + c.federal[2] + c.federal[3]);
      EXPECT_EQ(page.at(8), c.federal[4] + c.federal[5]);
    } else {
      EXPECT_FALSE(HasPage(records, "N42"));
    }
  }
}

// A person without history records gives the same instalments, records,
// reading context and current item whether the loading counted none (the history is not
// searched) or counted one the stream does not hold (it is searched and not
// found).
TEST_F(Instalments, NoHistoryCountedIsNoHistoryFound) {
  const std::string other = StreamItem(9998, "35") + StreamItem(14243, "1.00") + StreamItem(9999, "");
  struct Outcome {
    Six federal;
    std::string records;
    uint32_t cursor;
    int32_t sectionStart;
    std::string values;
    std::string item;
    int32_t person;
    bool operator==(const Outcome&) const = default;
  };
  const auto run = [&](uint8_t counted) {
    Give(other);
    EXPECT_GE(OpenQueue(), 0);  // each run in a queue of its own
    SelectPerson(0);
    PersonSlots[0].sectionCounts[49] = counted;
    PersonSlots[0].sectionCounts[35] = 1;
    Method(3);
    R(kLine435TotalPayable) = 6'000'00;
    EXPECT_TRUE(GetSection(0, 35, kSectionFirst));
    const std::string bytes = Written([] { CalcInstalments(); });
    return Outcome{Slots(kFed), bytes, FamilyTable[0].cursor, ReaderSectionStart[0],
                   std::string(reinterpret_cast<const char*>(&SectionValues), sizeof SectionValues),
                   std::string(reinterpret_cast<const char*>(&CurrentField), sizeof CurrentField), CurrentPerson};
  };
  const Outcome searched = run(1);
  const Outcome notSearched = run(0);
  EXPECT_EQ(searched.federal, Six({0, 0, 3'000'00, 3'000'00, 1'500'00, 1'500'00}));
  EXPECT_FALSE(searched.records.empty());
  EXPECT_TRUE(notSearched == searched);
}

TEST_F(Instalments, TheFederalEstimateReplacesMethodOne) {
  // Line 420 of 6,000.00 passes the worksheet's gate: its quarter,
  // 1,500.00, becomes every federal amount.
  Method(1);
  R(kLine435TotalPayable) = 6'000'00;
  R(kLine420NetTax) = 6'000'00;
  Run();
  EXPECT_EQ(Slots(kFed), Six(6, 1'500'00));
}

TEST_F(Instalments, ThresholdOfAQuebecResident) {
  // 1,500.00 owing: above 1,200.00 for a Quebec resident (750 twice, 375
  // twice), not above 2,000.00 elsewhere.
  for (const uint32_t province : {1u, 6u}) {
    SCOPED_TRACE(province);
    Give("");
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = province;
    Method(1);
    R(kLine435TotalPayable) = 1'500'00;
    Run();
    const Six expected = province == 1 ? Six{0, 0, 750'00, 750'00, 375'00, 375'00} : Six(6, 0);
    EXPECT_EQ(Slots(kFed), expected);
  }
}

TEST_F(Instalments, AFarmerPaysOneDecemberInstalment) {
  // Gross farming income and farming a chief source of income: 9,000.00
  // owing gives 2/3 x 9,000 = 6,000.00 in December, on group 2000.
  Method(1);
  R(kLine168GrossFarmingIncome) = 20'000'00;
  R(kLine435TotalPayable) = 9'000'00;
  const auto records = Run();
  EXPECT_EQ(Slots(kFed), (Six{0, 0, 0, 6'000'00, 0, 0}));
  EXPECT_EQ(PageAmounts(records, "N42").at(14), 6'000'00);
  // A hobby farmer is not a farmer for instalments.
  Give("");
  PersonSlots[0].IdNumbers[47] = 1;
  R(kLine168GrossFarmingIncome) = 20'000'00;
  R(kLine435TotalPayable) = 9'000'00;
  Run();
  EXPECT_EQ(Slots(kFed), (Six{0, 0, 4'500'00, 4'500'00, 2'250'00, 2'250'00}));
}

TEST_F(Instalments, RemindersAndPaymentsAboveTheFirstInstalments) {
  // A reminder of code 3 replaces the September instalment (method 1,
  // 6,000.00 owing).
  Give(Coded(12716, "2500.00", 3) + Coded(12716, "99.00", 12));
  Method(1);
  R(kLine435TotalPayable) = 6'000'00;
  Run();
  EXPECT_EQ(Slots(kFed), (Six{0, 0, 2'500'00, 3'000'00, 1'500'00, 1'500'00}));

  // Method 3 (1,000 / 1,000 / 2,000 / 2,000) with 1,300.00 paid on the
  // March instalment and choice 2: the 300.00 above it takes 100.00 off
  // June, September and December; the page shows the payment and what it
  // leaves of March.
  Give(History2004("4000.00"));
  Method(3);
  PersonSlots[0].IdNumbers[kIdValueInstExceed] = 2;
  R(kLine435TotalPayable) = 6'000'00;
  R(kResInstalmentsPaidCompanion5) = 1'300'00;
  const auto records = Run();
  EXPECT_EQ(Slots(kFed), (Six{1'000'00, 900'00, 1'900'00, 1'900'00, 1'500'00, 1'500'00}));
  const auto page = PageAmounts(records, "N42");
  EXPECT_EQ(page.at(21), 1'300'00);
  EXPECT_EQ(page.at(31), -300'00);
}

TEST_F(Instalments, MethodFourAndAStatusChangeLeaveNothing) {
  Give(History2004("4000.00"));
  Method(4);
  R(kLine435TotalPayable) = 6'000'00;
  R(kLine420NetTax) = 6'000'00;
  const auto records = Run();
  EXPECT_FALSE(HasPage(records, "N42"));
  EXPECT_EQ(Slots(kFed), Six(6, 0));
  // The history record of the year is written all the same: 2005, the tax
  // payable and the province.
  const std::string h = History();
  EXPECT_NE(h.find(StreamItem(12074, "2005")), std::string::npos);
  EXPECT_NE(h.find(StreamItem(12078, "6000.00^")), std::string::npos);
  EXPECT_NE(h.find(StreamItem(14570, "6")), std::string::npos);

  // A status change clears the instalments computed from this year.
  Give("");
  Method(1);
  PersonSlots[0].status = 1;
  R(kLine420NetTax) = 0;
  R(kLine435TotalPayable) = 6'000'00;
  Run();
  EXPECT_EQ(Slots(kFed), Six(6, 0));
}

TEST_F(Instalments, QuebecQuarterlyTableOfTheEstimate) {
  // Quebec return, method 1: tax 8,000.00 (TP-1 line 432), second credits
  // 3,000.00 (estimate code 15).  Quarters of net1: 2,000 each; the
  // credits use up the first quarter and half of the second: 0, 1,000,
  // 2,000, 2,000; the two amounts beside them net1 / 4 = 2,000.
  Give(Coded(14241, "3000.00", 15));
  PersonSlots[0].QuebecReturn = 1;
  PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;
  Method(1);
  R(kQueLine432) = 8'000'00;
  const auto records = Run();
  EXPECT_EQ(Slots(kQue), (Six{0, 1'000'00, 2'000'00, 2'000'00, 2'000'00, 2'000'00}));
  // The worksheet: net1 on A79, the table's last row (H) on A67.
  EXPECT_EQ(PageAmounts(records, "A79").at(150), 8'000'00);
  const auto a67 = PageAmounts(records, "A67");
  EXPECT_EQ(a67.at(700), 0);
  EXPECT_EQ(a67.at(701), 1'000'00);
  EXPECT_EQ(a67.at(703), 2'000'00);
  EXPECT_EQ(R(kResQueEstimatedNetTax), 8'000'00);
  // Page N42 shows the Quebec quarters under fields 101 to 104.
  const auto n42 = PageAmounts(records, "N42");
  EXPECT_EQ(n42.at(102), 1'000'00);
  EXPECT_EQ(n42.at(104), 2'000'00);
  EXPECT_EQ(n42.count(142), 0u);
}

class InstalmentEstimate : public Instalments {
 protected:
  // The worksheet of return j with flags; E and N start at a mark.
  std::vector<testsupport::DecodedRecord> Estimate(int32_t j, int32_t flags) {
    E = N = kMark;
    const std::string bytes = Written([&] { CalcInstalmentEstimate(j, &E, &N, flags); });
    std::string error;
    return testsupport::DecodeRecords(bytes, &error);
  }
  static constexpr int64_t kMark = 777;
  int64_t E = 0, N = 0;
};

TEST_F(InstalmentEstimate, FederalGateAndMethodThree) {
  // 2,000.00 owing and 2,000.00 owed last year: nothing is computed.
  Give(History2004("2000.00"));
  Method(3);
  R(kLine420NetTax) = 2'000'00;
  auto records = Estimate(0, kEstimatePrint);
  EXPECT_EQ(E, kMark);
  EXPECT_EQ(N, kMark);
  EXPECT_TRUE(records.empty());

  // 6,000.00 estimated, 4,000.00 last year: March and June 1,000.00, the
  // rest 4,000.00 is E, September and December 2,000.00 (page N40).
  Give(History2004("4000.00"));
  R(kLine420NetTax) = 6'000'00;
  records = Estimate(0, kEstimatePrint);
  EXPECT_EQ(E, 4'000'00);
  EXPECT_EQ(N, 6'000'00);
  const auto n40 = PageAmounts(records, "N40");
  EXPECT_EQ(n40.at(38), 1'000'00);
  EXPECT_EQ(n40.at(66), 1'000'00);
  EXPECT_EQ(n40.at(67), 4'000'00);
  EXPECT_EQ(n40.at(60), 2'000'00);
  EXPECT_EQ(n40.at(70), 1'500'00);

  // The gate is computed for the line-detail call too: its group is
  // written above 1,000.00 owing.
  records = Estimate(0, kEstimateLineDetail);
  EXPECT_EQ(PageAmounts(records, "S45").at(515), 6'000'00);
}

TEST_F(InstalmentEstimate, QuebecCodesDefaultToThisYearsAmounts) {
  // Method 1, TP-1 line 432 of 8,000.00 and one amount of this year's
  // return of 1,000.00: a credit of either group leaves an estimated net
  // tax owing of 7,000.00, the additional taxes of line 443 (code 30) make
  // it 9,000.00; the worksheet shows the amount under its code's field.
  const struct {
    const char* what;
    int entry;
    uint16_t field;
    int64_t owing;
  } cases[] = {
      {"code 15: QST rebate, line 459", kQueLine459, 12, 7'000'00},
      {"code 17: supported persons credit", kResQueSupportedPersonsCredit, 14, 7'000'00},
      {"code 19: research credit", kResQueResearchCredit, 16, 7'000'00},
      {"code 19: entry 808 of line 462", kResEntry808, 16, 7'000'00},
      {"code 20: form 25000 line 60", kQueForm25000Line60, 80, 7'000'00},
      {"code 21: entry 473 of line 462", kResEntry473, 18, 7'000'00},
      {"code 23: line 460", kQueLine460, 100, 7'000'00},
      {"code 32: adoption credit", kResQueAdoptionCredit, 87, 7'000'00},
      {"code 32: infertility treatment credit", kResQueInfertilityCredit, 87, 7'000'00},
      {"code 30: additional taxes, line 443", kQueLine443IncreasedAdditTax, 34, 9'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Give("");
    PersonSlots[0].QuebecReturn = 1;
    Method(1);
    R(kQueLine432) = 8'000'00;
    R(c.entry) = 1'000'00;
    const auto records = Estimate(1, kEstimatePrint);
    EXPECT_EQ(N, c.owing);
    EXPECT_EQ(PageAmounts(records, "A79").at(c.field), 1'000'00);
    R(c.entry) = 0;
  }

  // Line 462 counts entry 808 only for a person who is not bankrupt; the
  // worksheet follows it.
  Give("");
  PersonSlots[0].QuebecReturn = 1;
  PersonSlots[0].IdNumbers[kIdValueBankruptcy] = 1;
  Method(1);
  R(kQueLine432) = 8'000'00;
  R(kResEntry808) = 1'000'00;
  Estimate(1, 0);
  EXPECT_EQ(N, 8'000'00);
}

TEST_F(InstalmentEstimate, QuebecThresholdAndCodeThirtySix) {
  // Method 1, net tax owing exactly 1,200.00: no E, no table, but the
  // worksheet is printed.
  PersonSlots[0].QuebecReturn = 1;
  Method(1);
  R(kQueLine432) = 1'200'00;
  auto records = Estimate(1, kEstimatePrint);
  EXPECT_EQ(E, kMark);
  EXPECT_EQ(N, 1'200'00);
  EXPECT_TRUE(HasPage(records, "A79"));

  // An estimate of code 36 counts only under method 2: 3,000.00 more tax
  // gives 4,200.00, a quarter of 1,050.00.
  Give(Coded(14241, "3000.00", 36));
  PersonSlots[0].QuebecReturn = 1;
  R(kQueLine432) = 1'200'00;
  for (const uint32_t m : {1u, 2u}) {
    Method(m);
    Estimate(1, 0);
    EXPECT_EQ(N, m == 2 ? 4'200'00 : 1'200'00) << m;
    EXPECT_EQ(E, m == 2 ? 1'050'00 : kMark) << m;
  }
}

}  // namespace
