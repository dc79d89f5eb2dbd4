// The Saskatchewan tax form: the capital gains tax reduction, the royalty
// tax rebate, the labour-sponsored and graduate tax credits and the
// mineral exploration tax credit with its carry-backs and next-year
// history.  Expected amounts are computed by hand from the 2005 figures
// of the parameter set: 11% up to 36,770.00, 13% up to 105,056.00 (4,045.00
// at 36,770.00), 15% above; basic personal amount 8,404.00, so the credits
// of a person with nothing else are 8,404.00 x 11% = 924.44.  Tax on
// 10,000.00: 1,100.00 - 924.44 = 175.56; on 20,000.00: 2,200.00 - 924.44 =
// 1,275.56; on 50,000.00: 4,045.00 + 13% x 13,230.00 (1,719.90) = 5,764.90.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/memfile.h"
#include "common/yearparams.h"
#include "investments/capgains.h"
#include "investments/history.h"
#include "person/capgainsarea.h"
#include "person/capgaintotals.h"
#include "person/diagcounters.h"
#include "provincial/provinces/saskatchewan.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Override;
using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

constexpr int32_t kSask = 8;
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLines = 0x008;
constexpr uint32_t kLayout = 0x400;
constexpr uint16_t kMineExplCF = 14353;

std::string Entry(const std::string& items) { return Section(76, StreamItem(14284, "8") + items); }
std::string Mining(const std::string& v) { return StreamItem(14352, v); }
std::string Cf(const std::string& v) { return StreamItem(kMineExplCF, v); }
std::string Cb(const std::string& v) { return StreamItem(14354, v); }
std::string Royalty(const std::string& v) { return StreamItem(14403, v); }
std::string Slip(const std::string& expenses) { return Section(92, StreamItem(14397, expenses)); }

// The next-year history items of slot 0: code and text.
std::vector<std::pair<uint16_t, std::string>> History() {
  std::vector<std::pair<uint16_t, std::string>> items;
  cMemFile* file = HistBuffer(0, false);
  if (!file || file->Size() == 0) return items;
  std::string bytes(file->Size(), '\0');
  file->Read(bytes.data(), 0, file->Size(), file->Size());
  for (size_t i = 0; i + 2 <= bytes.size();) {
    const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    const size_t end = bytes.find('\0', i + 2);
    if (end == std::string::npos) break;
    items.push_back({code, bytes.substr(i + 2, end - i - 2)});
    i = end + 1;
  }
  return items;
}

class Saskatchewan : public ProvincialTest {
 protected:
  void SetUp() override {
    ProvincialTest::SetUp();
    InitYearParameters(2005);
  }
  // A full-year resident of Saskatchewan with taxable income, alone.
  void Resident(int64_t income, int32_t province = kSask) {
    PersonRecord& p = PersonSlots[0];
    p.IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(province);
    p.IncomeShares[kSask] = 1.0;
    p.ProrationFactor1 = p.ProrationFactor2 = 1.0;
    p.results[kLine400] = income;
    p.results[kLine260TaxableIncome] = income;
    p.results[kResIncomeSpouseAmount] = 1'000'000'00;
  }
  void Gains(int64_t eligible, int64_t taxable) {
    // Gains of small-business shares: the first eligible slot of the area.
    PersonSlots[0].CapGainBySlot[kCapGainsFederal][kCapSlotKind1] = eligible;
    PersonSlots[0].results[kLine127TaxableCapitalGains] = taxable;
  }
  int64_t Tax(uint32_t flags = 0) {
    int64_t tax = -1;
    CalcSaskatchewanTax(&tax, 1.0, flags);
    return tax;
  }
  int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
};

// ---- Capital gains tax reduction ----

// Eligible gains 10,000.00, taxable 5,000.00: I = the lesser of half the
// gains (5,000.00) and line 127 less results 467, less line 254.  The
// reduction is the tax given less (I x 11% + the tax on taxable income less
// I); only above 30,000.00 of taxable income and for a resident.
TEST_F(Saskatchewan, CapitalGainsReduction) {
  struct Case {
    const char* name;
    int64_t income, tax, losses, deduction;
    int32_t province;
    int64_t reduction;
  };
  const Case cases[] = {
      // J = 45,000.00: 4,045.00 + 13% x 8,230.00 = 5,114.90; L = 550.00 +
      // 5,114.90 = 5,664.90; 5,764.90 - 5,664.90.
      {"50,000.00", 50'000'00, 5'764'90, 0, 0, kSask, 100'00},
      // G2 = 5,000.00 - 2,000.00: I = 3,000.00, J = 47,000.00: 4,045.00 +
      // 13% x 10,230.00 = 5,374.90; L = 330.00 + 5,374.90 = 5,704.90.
      {"net capital losses", 50'000'00, 5'764'90, 2'000'00, 0, kSask, 60'00},
      {"deduction takes I to 0", 50'000'00, 5'764'90, 0, 5'000'00, kSask, 0},
      {"30,000.00 exactly", 30'000'00, 5'000'00, 0, 0, kSask, 0},
      // J = 25,000.01: 2,750.00; L = 550.00 + 2,750.00 = 3,300.00.
      {"30,000.01", 30'000'01, 5'000'00, 0, 0, kSask, 1'700'00},
      {"not a resident", 50'000'00, 5'764'90, 0, 0, 9, 0},
  };
  for (const Case& c : cases) {
    Resident(c.income, c.province);
    Gains(10'000'00, 5'000'00);
    R(kLine253NetCapitalLosses) = c.losses;
    R(kLine254CapitalGainsDeduction) = c.deduction;
    EXPECT_EQ(CalcSkCapitalGainsReduction(c.tax, 0), c.reduction) << c.name;
  }
  Resident(50'000'00);
  Gains(0, 5'000'00);
  EXPECT_EQ(CalcSkCapitalGainsReduction(5'764'90, 0), 0) << "no eligible gains";
}

// Through the form: 5,764.90 - 100.00 - 924.44 = 4,740.46; page SB0 shows
// the reduction, and line 6355 carries it.
TEST_F(Saskatchewan, ReductionOnTheForm) {
  Resident(50'000'00);
  Gains(10'000'00, 5'000'00);
  EXPECT_EQ(Tax(), 4'740'46);
  int64_t tax = 0;
  const auto pages = PagesOf([&] { CalcSaskatchewanTax(&tax, 1.0, kPrint | kLines); });
  EXPECT_EQ(tax, 4'740'46);
  ASSERT_TRUE(pages.count("SB0"));
  EXPECT_EQ(pages.at("SB0").amounts.at(32), 100'00);
  EXPECT_EQ(pages.at("SB0").amounts.at(16), 5'000'00);
  EXPECT_EQ(pages.at("P35").amounts.at(6355), 100'00);
  EXPECT_EQ(pages.at("P35").amounts.at(15), 5'664'90);
  EXPECT_EQ(CurrentRecord().SkCapGainsPageCount, 1u);
}

// ---- Royalty rebate, political, labour-sponsored and graduate credits ----

// A rebate of 2,000.00 against 1,275.56 leaves K = -724.44 (field 28, not
// floored); the political step floors it: no tax.  The e-file reason is
// raised for the rebate.
TEST_F(Saskatchewan, RoyaltyRebateAboveTheTax) {
  Resident(20'000'00);
  Give(0, Entry(Royalty("2000.00")), {{76, 1}});
  int64_t tax = -1;
  const auto pages = PagesOf([&] { CalcSaskatchewanTax(&tax, 1.0, kLayout); });
  EXPECT_EQ(tax, 0);
  EXPECT_EQ(pages.at("SE2").amounts.at(28), -724'44);
  EXPECT_EQ(pages.at("SE3").amounts.at(28), -724'44);
  EXPECT_GT(CurrentRecord().EfileReasons[kEfileFederal][kReasonClaimingSaskatchewanRoyaltyRebate], 0);
}

// The contributions are loaded once: an additive override of line 6368
// goes to a copy and does not grow from call to call.
TEST_F(Saskatchewan, PoliticalContributionsOverrideOnACopy) {
  Resident(20'000'00);
  Give(0, Override("50.00", -55368));
  R(kExtPoliticalByJurisdiction + kSask) = 100'00;
  for (int call = 0; call < 2; ++call) {
    const auto pages = PagesOf([&] { Tax(kLines); });
    EXPECT_EQ(pages.at("").amounts.at(6368), 150'00) << call;
    EXPECT_EQ(R(kExtPoliticalByJurisdiction + kSask), 100'00) << call;
  }
}

// Slips of 4,000.00: 15% = 600.00, capped at 525.00: 1,275.56 - 525.00 =
// 750.56.  A venture capital investment of 3,000.00 adds 20% = 600.00:
// 1,125.00, capped at 1,000.00 together: 275.56.
TEST_F(Saskatchewan, LabourSponsoredCreditsCapped) {
  Resident(20'000'00);
  R(kResLabourSponsoredSlipAmount) = 1'000'00;
  R(kResLabourSponsoredSlipAmount1258) = 3'000'00;
  EXPECT_EQ(Tax(), 750'56);
  Give(0, Entry(StreamItem(13609, "3000.00 1")), {{76, 1}});
  EXPECT_EQ(Tax(), 275'56);
}

// The graduate credit of the year replaces the carry-forward; the
// carry-forward counts only in a year without one; what the tax does not
// use is left in results 1948.
TEST_F(Saskatchewan, GraduateCredit) {
  struct Case {
    const char* name;
    int64_t income, year, carried, tax, left;
  };
  const Case cases[] = {
      {"year's credit above the tax", 10'000'00, 675'00, 300'00, 0, 499'44},        // 675.00 - 175.56
      {"carry-forward alone", 10'000'00, 0, 300'00, 0, 124'44},                     // 300.00 - 175.56
      {"year's credit within the tax", 20'000'00, 675'00, 300'00, 600'56, -1},      // 1,275.56 - 675.00
      {"carry-forward within the tax", 20'000'00, 0, 300'00, 975'56, -1},           // 1,275.56 - 300.00
  };
  for (const Case& c : cases) {
    Resident(c.income);
    R(kResSaskatchewanGraduateCredit) = c.year;
    R(kResSaskatchewanPostSecondaryGraduateCredit) = c.carried;
    R(kResSaskatchewanGraduateTaxCreditLeft) = -1;  // untouched when all is used
    EXPECT_EQ(Tax(), c.tax) << c.name;
    EXPECT_EQ(R(kResSaskatchewanGraduateTaxCreditLeft), c.left) << c.name;
  }
}

// ---- Mineral exploration tax credit ----

// Tax 3,540.46 (40,000.00: 4,045.00 + 13% x 3,230.00 = 4,464.90, less
// 924.44).  The year's credit 1,000.00 plus 10% of 10,000.00 of
// Saskatchewan expenses on a slip (a slip of another province adds
// nothing): 2,000.00; carried forward 2,500.00 + 1,000.00: available
// 5,500.00; 1,959.54 left for the carry-backs, taken by codes 3, 4, 5 in
// that order.
TEST_F(Saskatchewan, CarryBacksCutInOrder) {
  struct Case {
    const char* name;
    std::string requests;
    std::string override;
    int64_t cb3, cb4, cb5;
  };
  const Case cases[] = {
      {"within the rest", Cb("500.00 3") + Cb("400.00 4") + Cb("300.00 5"), "", 500'00, 400'00, 300'00},
      {"code 5 cut", Cb("1000.00 3") + Cb("800.00 4") + Cb("500.00 5"), "", 1'000'00, 800'00, 159'54},
      {"code 3 takes it all", Cb("3000.00 3") + Cb("800.00 4") + Cb("500.00 5"), "", 1'959'54, 0, 0},
      {"the last request of a code wins", Cb("100.00 3") + Cb("200.00 3"), "", 200'00, 0, 0},
      // An override of line 6363 is capped once more.
      {"override capped", Cb("100.00 3") + Cb("800.00 4"), Override("3000.00", 55363), 1'959'54, 0, 0},
  };
  for (const Case& c : cases) {
    Resident(40'000'00);
    Give(0,
         Slip("10000.00 8") + Slip("5000.00 7") +
             Entry(Mining("1000.00 1") + Cf("2500.00 1") + Cf("1000.00 3") + c.requests) + c.override,
         {{92, 2}, {76, 1}});
    int64_t tax = -1;
    const auto pages = PagesOf([&] { CalcSaskatchewanTax(&tax, 1.0, kLines); });
    EXPECT_EQ(tax, 0) << c.name;
    const auto& lines = pages.at("").amounts;
    EXPECT_EQ(lines.count(6363) ? lines.at(6363) : 0, c.cb3) << c.name;
    EXPECT_EQ(lines.count(6362) ? lines.at(6362) : 0, c.cb4) << c.name;
    EXPECT_EQ(lines.count(6361) ? lines.at(6361) : 0, c.cb5) << c.name;
    EXPECT_EQ(lines.at(6360), 2'000'00) << c.name;
    EXPECT_EQ(R(kResEntry788), 1'000'00) << c.name;
    EXPECT_EQ(R(kResSaskatchewanTaxLeftExplorationCredit), 3'540'46) << c.name;
    EXPECT_EQ(R(kResSaskatchewanExplorationCreditAvailable), 5'500'00) << c.name;
  }
}

// A credit below the tax: 1,275.56 - (500.00 + 300.00) = 475.56, nothing
// left to carry, results 60 and 93 untouched.
TEST_F(Saskatchewan, CreditBelowTheTax) {
  Resident(20'000'00);
  Give(0, Entry(Mining("500.00 1") + Cf("300.00 2")), {{76, 1}});
  EXPECT_EQ(Tax(), 475'56);
  EXPECT_EQ(R(kResSaskatchewanExplorationCreditAvailable), 0);
  int64_t tax = 0;
  PagesOf([&] { CalcSaskatchewanTax(&tax, 1.0, kPrint); });
  EXPECT_TRUE(History().empty());
}

// Tax 1,275.56, the year's credit 1,000.00, carried forward 2,500.00 (code
// 1) and 1,000.00 (code 3): 4,500.00 available, 3,224.44 left.  The year's
// credit is kept first (1,000.00 under 4), then code 3 (1,000.00), code 2
// (none), code 1 (1,224.44 of 2,500.00).  Only a print call writes it,
// once a request.
TEST_F(Saskatchewan, HistoryOnceInAPrintCall) {
  Resident(20'000'00);
  Give(0, Entry(Mining("1000.00 1") + Cf("2500.00 1") + Cf("1000.00 3")), {{76, 1}});
  EXPECT_EQ(Tax(), 0);
  EXPECT_EQ(Tax(kLines), 0);
  EXPECT_TRUE(History().empty());
  int64_t tax = 0;
  PagesOf([&] { CalcSaskatchewanTax(&tax, 1.0, kPrint); });
  const std::vector<std::pair<uint16_t, std::string>> expected = {
      {9998, "76"},
      {14284, "8"},
      {kMineExplCF, "1000.00^ 4"},
      {kMineExplCF, "1000.00^ 3"},
      {kMineExplCF, "1224.44^ 1"},
      {9999, "\x7f"},
  };
  EXPECT_EQ(History(), expected);
  PagesOf([&] { CalcSaskatchewanTax(&tax, 1.0, kPrint); });
  EXPECT_EQ(History(), expected);
}

}  // namespace
