// The donations and gifts schedule (page S05): the limit on gifts is 75 % of
// net income plus 25 % of the gains on gifted property (lines 337 and 339),
// never more than net income; lines 339, 340 and 342 are written for
// e-filing too.
#include <gtest/gtest.h>

#include "federal/donationspage.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

using fedpage::Page;
using testsupport::StreamItem;

class DonationsPage : public fedpage::FedPageTest {};

TEST_F(DonationsPage, LimitOfGifts) {
  struct Case {
    const char* name;
    int64_t netIncome, line337, line339;
    int64_t l1, l2, limit;
  };
  const Case cases[] = {
      // 75 % of 10,000.00 = 7,500.00.
      {"net income only", 10'000'00, 0, 0, 7'500'00, 0, 7'500'00},
      // 7,500 + 25 % of (1,000 + 3,000) = 7,500 + 1,000 = 8,500.
      {"with gifted gains", 10'000'00, 1'000'00, 3'000'00, 7'500'00, 1'000'00, 8'500'00},
      // 7,500 + 25 % of 80,000 = 27,500, cut to net income 10,000.
      {"cut to net income", 10'000'00, 40'000'00, 40'000'00, 7'500'00, 20'000'00, 10'000'00},
      // 75 % of 33.33 = 24.9975, rounded to 25.00.
      {"cents", 33'33, 0, 0, 25'00, 0, 25'00},
  };
  for (const Case& c : cases) {
    Person();
    R(kResNetIncomeFloored0) = c.netIncome;
    R(kLine337GiftsDepreciableProperty) = c.line337;
    R(kLine339GiftedPropertyGains) = c.line339;
    const std::vector<Page> pages = Print([] { CalcDonations(1); });
    ASSERT_EQ(pages.size(), 1u) << c.name;
    const Page& s05 = pages[0];
    EXPECT_EQ(s05.code, "S05") << c.name;
    EXPECT_EQ(s05.At(236), c.netIncome) << c.name;
    EXPECT_EQ(s05.At(2), c.l1) << c.name;
    EXPECT_EQ(s05.At(105), c.line337 + c.line339) << c.name;
    EXPECT_EQ(s05.At(5), c.l2) << c.name;
    EXPECT_EQ(s05.At(6), c.limit) << c.name;
  }
  EXPECT_EQ(P().DonationsPageCount, 1u);
}

TEST_F(DonationsPage, OverridesShowOnTheSchedulesWithoutChangingTheResults) {
  // The pass left line 339 at 1,100.00 with the user's addition of 100.00
  // in it: the print call and then the e-filing call both show 1,100.00.
  // An addition of 50.00 to line 337 (500.00) shows 550.00 on each call.
  Person(StreamItem(14208, "100.00 -339") + StreamItem(14208, "50.00 -337"));
  R(kResNetIncomeFloored0) = 10'000'00;
  R(kLine339GiftedPropertyGains) = 1'100'00;
  R(kLine337GiftsDepreciableProperty) = 500'00;
  R(kLine340DonationsClaimedKinds) = 700'00;
  const std::vector<Page> print = Print([] { CalcDonations(1); });
  ASSERT_EQ(print.size(), 1u);
  EXPECT_EQ(print[0].At(339), 1'100'00);
  EXPECT_EQ(print[0].At(337), 550'00);
  EXPECT_EQ(print[0].At(105), 1'650'00);
  const std::vector<Page> efile = Print([] { CalcDonations(0); });
  ASSERT_EQ(efile.size(), 1u);
  EXPECT_EQ(efile[0].code, "(none)");  // no page: only lines 339, 340, 342
  EXPECT_EQ(efile[0].fields, (std::vector<uint16_t>{339, 340}));
  EXPECT_EQ(efile[0].At(339), 1'100'00);
  EXPECT_EQ(R(kLine339GiftedPropertyGains), 1'100'00);
  EXPECT_EQ(R(kLine337GiftsDepreciableProperty), 500'00);

  // A replacing override of line 339 shows its amount.
  Person(StreamItem(14208, "400.00 339"));
  R(kLine339GiftedPropertyGains) = 400'00;
  EXPECT_EQ(Print([] { CalcDonations(0); })[0].At(339), 400'00);
}

}  // namespace
