// Labour-sponsored venture capital credits (15%, Saskatchewan and Nova
// Scotia 20%, within each province's limits) and the investor credits of
// Manitoba (usable up to 9,000.00 a year) and New Brunswick.
#include <gtest/gtest.h>

#include "common/settings.h"
#include "common/yearparams.h"
#include "provincial/lsvc.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;
using provtest::Section;
using testsupport::StreamItem;

class Lsvc : public ProvincialTest {
 protected:
  void GiveShares(int32_t province, const std::string& amount, const std::string& code = "1") {
    CurrentRecord().IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(province);
    Give(0, Section(76, StreamItem(14284, std::to_string(province)) + StreamItem(13609, amount + " " + code)),
         {{76, 1}});
  }
};

TEST_F(Lsvc, CreditWithinTheProvinceLimits) {
  struct Case {
    const char* name;
    int32_t province;
    const char* shares;
    int32_t mode;
    int64_t credit;
  };
  const Case cases[] = {
      // 15% of 10,000.00 = 1,500.00, capped at 750.00.
      {"Ontario", 6, "10000.00", 1, 750'00},
      // 20% of 3,000.00.
      {"Saskatchewan", 8, "3000.00", 1, 600'00},
      // 15% of 20,000.00 = 3,000.00, capped at 2,000.00.
      {"British Columbia", 10, "20000.00", 1, 2'000'00},
      // Nova Scotia: 15% of 4,000.00 = 600.00, within 750.00 but above the
      // first limit of 525.00.
      {"Nova Scotia, first limit", 4, "4000.00", 1, 525'00},
      {"Nova Scotia, second limit", 4, "4000.00", 2, 600'00},
      // A negative cost counts as none.
      {"negative shares", 6, "-5000.00", 1, 0},
  };
  for (const Case& c : cases) {
    GiveShares(c.province, c.shares);
    EXPECT_EQ(CalcProvLsvcCredit(c.province, 0, c.mode), c.credit) << c.name;
  }
  // Shares of another code, or of another province, earn nothing here.
  GiveShares(6, "10000.00", "3");
  EXPECT_EQ(CalcProvLsvcCredit(6, 0, 1), 0);
  GiveShares(7, "10000.00");
  EXPECT_EQ(CalcProvLsvcCredit(6, 0, 1), 0);
}

// Nova Scotia at 20% of 4,000.00 = 800.00: capped at 525.00 in 2004, whole
// in 2005; a negative cost gives nothing.
TEST_F(Lsvc, NovaScotiaCreditByYear) {
  GiveShares(4, "4000.00");
  InitYearParameters(2004);
  EXPECT_EQ(CalcNsLsvcCredit(0), 525'00);
  InitYearParameters(2005);
  EXPECT_EQ(CalcNsLsvcCredit(0), 800'00);
  GiveShares(4, "-4000.00");
  EXPECT_EQ(CalcNsLsvcCredit(0), 0);
}

// A Manitoba credit of 12,000.00 against available tax of 20,000.00: 9,000.00
// used, 3,000.00 left, less the carry-back to the year before the tax year
// (read by the tax year: in 2006 the carry-back of 2005 counts).
TEST_F(Lsvc, ManitobaInvestorCredit) {
  const std::string entry = StreamItem(14284, "7") + StreamItem(14489, "12000.00");
  Give(0, Section(76, entry), {{76, 1}});
  CurResults[kResManitobaTaxAfterForeignTax] = 20'000'00;
  CalcProvInvestorCredit(0, 7);
  EXPECT_EQ(CurResults[kResProvInvestorCreditUsed], 9'000'00);
  EXPECT_EQ(CurResults[kResProvInvestorCreditAmountProv], 3'000'00);

  Give(0, Section(76, entry + StreamItem(14598, "2000.00 2005")), {{76, 1}});
  TaxYear = 2006;
  InitYearParameters(2006);
  CalcProvInvestorCredit(0, 7);
  EXPECT_EQ(CurResults[kResProvInvestorCreditAmountProv], 1'000'00);
  TaxYear = 2005;
  InitYearParameters(2005);
  CalcProvInvestorCredit(0, 7);
  EXPECT_EQ(CurResults[kResProvInvestorCreditAmountProv], 3'000'00);
}

// New Brunswick without a small business investor credit: nothing is
// computed or written.
TEST_F(Lsvc, NewBrunswickWithoutCreditDoesNothing) {
  CurrentRecord().IdNumbers[kIdValueProvResidence] = 5;
  Give(0, Section(76, StreamItem(14284, "5") + StreamItem(13609, "1000.00 1")), {{76, 1}});
  CurResults[kResProvInvestorCreditUsed] = 12'34;
  const auto pages = PagesOf([] {
    CalcProvInvestorCredit(0, 5);
    CalcProvInvestorCredit(0x001, 5);
  });
  EXPECT_EQ(CurResults[kResProvInvestorCreditUsed], 12'34);
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(CurrentRecord().ProvInvestorCreditCount[1], 0u);
}

}  // namespace
