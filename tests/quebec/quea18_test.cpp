// Page A18 (form 26000, the health services fund contribution) and pages
// A41/A42 (taxi).  Expectations by hand: 1% of the income above the lower
// threshold (2005: 12,075.00; 2004: 11,905.00) up to 150.00; above the
// upper threshold (2005: 41,990.00; 2004: 41,400.00) 150.00 plus 1% of the
// excess up to 850.00.  Taxi: 2% of the taxi income within 500.00 per owner
// permit (500.00 in all for a driver), and 1.37 a day within 500.00 per
// owner permit.
#include <gtest/gtest.h>

#include <string>

#include "common/settings.h"
#include "quebec/queforms.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

using fedpage::Find;
using fedpage::Page;
using fedpage::Section;
using fedpage::StreamItem;

class QueA18 : public fedpage::FedPageTest {
 protected:
  void TearDown() override {
    TaxYear = 2005;
    InitYearParameters(2005);
    FedPageTest::TearDown();
  }
  // A full-year Quebec resident whose line 70 is total income (no other
  // income line, no deduction).
  void Resident(int64_t totalIncome, const std::string& items = "") {
    Person(items);
    P().IdNumbers[kIdValueProvResidence] = 1;
    R(kQueLine199TotalIncome) = totalIncome;
  }
};

TEST_F(QueA18, ContributionByBand) {
  const struct {
    int32_t year;
    int64_t line70, contribution;
  } cases[] = {
      {2005, 12'075'00, 0},          // at the lower threshold: nothing
      {2005, 20'000'00, 79'25},      // 7,925.00 x 1%
      {2005, 30'000'00, 150'00},     // 17,925.00 x 1% = 179.25, capped
      {2005, 41'990'00, 150'00},     // at the upper threshold: line 83
      {2005, 42'990'00, 160'00},     // 150.00 + 1% of 1,000.00
      {2005, 200'000'00, 1'000'00},  // 150.00 + 850.00
      {2004, 20'000'00, 80'95},      // 8,095.00 x 1%
      {2004, 30'000'00, 150'00},
      {2004, 41'400'00, 150'00},
      {2004, 42'400'00, 160'00},
      {2004, 200'000'00, 1'000'00},
      {2005, -5'000'00, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.line70));
    TaxYear = c.year;
    InitYearParameters(c.year);
    Resident(c.line70);
    outQueA18(0);
    EXPECT_EQ(QueA18Line(70), c.line70);
    EXPECT_EQ(R(kResEntry853), c.contribution);
  }
}

TEST_F(QueA18, PageFieldsByBand) {
  // 20,000.00: the lower band's lines 80, 82, 982 and 83.
  Resident(20'000'00);
  auto pages = Print([] { outQueA18(1); });
  const Page* a18 = Find(pages, "A18");
  ASSERT_NE(a18, nullptr);
  EXPECT_EQ(a18->At(80), 20'000'00);
  EXPECT_EQ(a18->At(82), 7'925'00);
  EXPECT_EQ(a18->At(982), 79'25);
  EXPECT_EQ(a18->At(83), 79'25);
  EXPECT_FALSE(a18->Has(87));
  // 30,000.00: field 83 = 150.00 only.
  Resident(30'000'00);
  pages = Print([] { outQueA18(1); });
  a18 = Find(pages, "A18");
  ASSERT_NE(a18, nullptr);
  EXPECT_EQ(a18->At(83), 150'00);
  EXPECT_FALSE(a18->Has(80));
  EXPECT_FALSE(a18->Has(82));
  // 200,000.00: the upper band's lines.
  Resident(200'000'00);
  pages = Print([] { outQueA18(1); });
  a18 = Find(pages, "A18");
  ASSERT_NE(a18, nullptr);
  EXPECT_EQ(a18->At(85), 158'010'00);
  EXPECT_EQ(a18->At(86), 850'00);
  EXPECT_EQ(a18->At(87), 1'000'00);
  // A negative line 70 is written; no band.
  Resident(-5'000'00);
  pages = Print([] { outQueA18(1); });
  a18 = Find(pages, "A18");
  ASSERT_NE(a18, nullptr);
  EXPECT_EQ(a18->At(70), -5'000'00);
  EXPECT_FALSE(a18->Has(83));
}

TEST_F(QueA18, OnlyForFullYearQuebecResidents) {
  Resident(30'000'00);
  P().IdNumbers[kIdValueProvResidence] = 6;
  R(kResEntry853) = 77;
  outQueA18(0);
  EXPECT_EQ(R(kResEntry853), 77);
  Resident(30'000'00);
  P().ResidencyFlags = 0x04;
  R(kResEntry853) = 77;
  outQueA18(0);
  EXPECT_EQ(R(kResEntry853), 77);
}

TEST_F(QueA18, BankruptcyAndOverrides) {
  // A pre-bankruptcy return pays no contribution unless line 354 says so.
  Resident(30'000'00);
  P().IdNumbers[kIdValueBankruptcy] = 1;
  outQueA18(0);
  EXPECT_EQ(R(kResEntry853), 0);
  Resident(30'000'00, StreamItem(14208, "120.00 20354"));
  P().IdNumbers[kIdValueBankruptcy] = 1;
  outQueA18(0);
  EXPECT_EQ(R(kResEntry853), 120'00);

  // An added override of a carried line (form 26000 line 20) counts once,
  // although the line passes through its override twice: 1,000.00 + 100.00.
  Resident(30'000'00, StreamItem(14208, "100.00 -26020"));
  R(kResEmploymentOtherSlipAmount) = 1'000'00;
  outQueA18(0);
  EXPECT_EQ(QueA18Line(20), 1'100'00);

  // An added override of line 293 counts once in the pass; the output's
  // call (e-filing) finds it applied and does not add it again.
  Resident(30'000'00, StreamItem(14208, "50.00 -20293"));
  outQueA18(0);
  EXPECT_EQ(R(kQueLine293DeductionExemptIncome), 50'00);
  outQueA18(8);
  EXPECT_EQ(R(kQueLine293DeductionExemptIncome), 50'00);
}

// ---- Pages A41 and A42 ----

// A taxi section: kind, income items ("amount code"), and owner permits
// with their days (each permit's days in its group; "" for none).
std::string Taxi(const char* kind, std::initializer_list<const char*> income,
                 std::initializer_list<std::pair<std::string, const char*>> permits) {
  std::string items = StreamItem(14150, kind);
  for (const char* i : income) items += StreamItem(14390, i);
  for (const auto& [permit, days] : permits) {
    items += StreamItem(14151, permit);
    items += StreamItem(9988, "135");
    if (*days) items += StreamItem(14392, days);
    items += StreamItem(9989, "");
  }
  return Section(130, items);
}

class QueTaxi : public fedpage::FedPageTest {
 protected:
  void Taximan(const std::string& section) {
    Person(section);
    P().IdNumbers[kIdValueProvResidence] = 1;
    P().sectionCounts[130] = 1;
  }
};

TEST_F(QueTaxi, RefundAndPerDayAmount) {
  const struct {
    const char* what;
    std::string section;
    int64_t refund, perDay;
  } cases[] = {
      // A driver: min(500.00, 2% x 10,000.00 = 200.00); no per-day amount.
      {"driver", Taxi("1", {"10000.00 1"}, {}), 200'00, 0},
      // Two owner permits of 300 and 100 days: min(1,000.00, 400 x 1.37 =
      // 548.00); min(1,000.00, 2% x 30,000.00 = 600.00).
      {"owner", Taxi("2", {"20000.00 1", "10000.00 2"}, {{"P-1", "300"}, {"P-2", "100"}}), 600'00, 548'00},
      // Income of kind 4 counts nowhere.
      {"other kind", Taxi("2", {"30000.00 4"}, {{"P-1", "300"}}), 0, 411'00},
      // A negative day count is none: 300 days only.
      {"negative days", Taxi("2", {"30000.00 3"}, {{"P-1", "300"}, {"P-2", "-100"}}), 600'00, 411'00},
      // An owner without permits: no amount.
      {"no permit", Taxi("2", {"30000.00 1"}, {}), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Taximan(c.section);
    outQueA41A42(0);
    EXPECT_EQ(R(kResTaxiRefund), c.refund);
    EXPECT_EQ(R(kResTaxiDayAmountOwnerPermits), c.perDay);
  }
}

TEST_F(QueTaxi, PagesAndThePermitList) {
  // Four permits and another holder.  The list holds at most 299
  // characters: "P-1, " and 250 X make 255; the 60 Y would bring it past
  // 300 and are left out, "P-4" still fits.  All four count: 4 x 500.00.
  const std::string xs(250, 'X'), ys(60, 'Y');
  auto permit = [](const std::string& text, const char* days) {
    return StreamItem(14151, text) + StreamItem(9988, "135") + StreamItem(14392, days) + StreamItem(9989, "");
  };
  Taximan(Section(130, StreamItem(14150, "2") + StreamItem(14160, "Tremblay") + StreamItem(14390, "30000.00 1") +
                           permit("P-1", "100") + permit(xs, "0") + permit(ys, "100") + permit("P-4", "0")));
  const auto pages = Print([] { outQueA41A42(1); });
  const Page* a41 = Find(pages, "A41");
  const Page* a42 = Find(pages, "A42");
  ASSERT_NE(a41, nullptr);
  ASSERT_NE(a42, nullptr);
  EXPECT_EQ(a41->Text(301), "P-1, " + xs + ", P-4");
  EXPECT_EQ(a41->At(402), 2'000'00);
  EXPECT_EQ(a41->At(11), 600'00);  // min(2,000.00, 2% x 30,000.00)
  // Page A42 lists only the permits with days, which fit: P-1 and the Y.
  EXPECT_EQ(a42->Text(200), "P-1, " + ys);
  EXPECT_EQ(a42->At(3), 274'00);  // 200 days x 1.37
}

}  // namespace
