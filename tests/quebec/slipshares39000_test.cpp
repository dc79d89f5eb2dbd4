// The per-slip rows of form 39000 from partnership slips (section 92, slip
// types 4, 5 and 13): the line 95 to 102 block of a limited partnership
// slip with a loss (mode 0) and the carrying-charges row (mode 1).
#include <gtest/gtest.h>

#include <string>

#include "quebec/schedules/slipshares39000.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Section;
using testsupport::StreamItem;

// A partnership slip: type, Bus-Code.t, then further items.
std::string Slip(const char* type, const char* busCode, const std::string& items) {
  return Section(92, StreamItem(12461, type) + StreamItem(12483, busCode) + items);
}
std::string NetIncome(const char* amount, const char* code) { return StreamItem(12488, std::string(amount) + " " + code); }

class SlipShares : public provtest::ProvincialTest {
 protected:
  std::map<std::string, provtest::PageFields> Run(const std::string& slips, int mode, uint32_t flags,
                                                  uint8_t pageByte = 0) {
    Give(0, slips, {{92, 3}});
    return PagesOf([=] { CalcSlipShareAmounts39000(mode, flags, pageByte); });
  }
};

TEST_F(SlipShares, LimitedLossBlock) {
  // Bus-Code.t 3 with Member-Code 1 is limited: T = -5,000 + 1,000 (code
  // 7) = -4,000; L = T - category 7 (1,000) = -5,000; line 95 = 5,000,
  // line 97 = 5,000, line 98 = 0, line 102 = 0.
  const std::string data = NetIncome("-5000.00", "1") + NetIncome("1000.00", "7") + StreamItem(12458, "Fonds Nord");
  auto a = Run(Slip("4", "3", data + StreamItem(12487, "1")), 0, 1)[""].amounts;
  EXPECT_EQ(a.at(95), 5'000'00);
  EXPECT_EQ(a.at(97), 5'000'00);
  EXPECT_EQ(a.count(98), 0u);
  EXPECT_EQ(a.at(2102), 0);
  // Member-Code 2 clears the mark: no block.
  EXPECT_TRUE(Run(Slip("4", "3", data + StreamItem(12487, "2")), 0, 1).empty());
  // Not a partnership slip type: skipped.
  EXPECT_TRUE(Run(Slip("6", "8", data), 0, 1).empty());
}

TEST_F(SlipShares, RateOfTheSlip) {
  // Bus-Code.t 8 is limited, category 7: a loss of 1,000.00 in category 7
  // gives line 98 = 1,000.00 times the slip's rate.
  const struct {
    const char* what;
    const char* type;
    std::string rate;
    int64_t line98;
  } cases[] = {
      // 1,000.00 x 1.2116 (the 2005 factor of a person in US dollars).
      {"type 13 at the person's factor", "13", "", 1'211'60},
      {"type 4 at 1.0", "4", "", 1'000'00},
      {"own rate whatever the type", "13", StreamItem(13227, "1.5"), 1'500'00},
      // A rate of 0 or below is not a rate: the slip's default.
      {"rate 0", "13", StreamItem(13227, "0"), 1'211'60},
      {"negative rate", "4", StreamItem(13227, "-2"), 1'000'00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Give(0, Slip(c.type, "8", NetIncome("-1000.00", "13") + c.rate), {{92, 1}});
    CurrentRecord().UsConversionFactor = 1.2116;
    auto a = PagesOf([] { CalcSlipShareAmounts39000(0, 1, 0); })[""].amounts;
    EXPECT_EQ(a.at(98), c.line98);
  }
}

TEST_F(SlipShares, OutsidePrintOnlyTheFirstBlock) {
  // Three limited loss slips (category 7 losses of 100, 200, 300).
  std::string slips;
  for (const char* loss : {"-100.00", "-200.00", "-300.00"}) slips += Slip("5", "8", NetIncome(loss, "13"));
  auto filed = Run(slips, 0, 0)[""];
  EXPECT_EQ(filed.amounts.at(98), 100'00);  // the first slip's
  EXPECT_EQ(filed.amounts.count(97), 0u);
  EXPECT_EQ(filed.amounts.count(102), 0u);
  EXPECT_TRUE(filed.texts.empty());
  EXPECT_TRUE(Run(slips, 0, 0, 1).empty()) << "page byte not 0";
  EXPECT_EQ(Run(slips, 0, 1)[""].amounts.at(98), 300'00) << "print writes every block";
}

TEST_F(SlipShares, ChargesRowsAndRowText) {
  // Limited slip: charges 900 - (100 + 50) = 750; income max(T, 0) = 0;
  // the excess 750.  A code-2 charge is not counted.  The row text joins
  // name, PIN.t (PINQ.t empty) and tax shelter, cut at 91 characters.
  const std::string longName(100, 'N');
  const std::string limited =
      Slip("4", "9",
           StreamItem(13186, "900.00 1") + StreamItem(13186, "100.00 3") + StreamItem(13186, "50.00 5") +
               StreamItem(13186, "400.00 2") + NetIncome("-10.00", "1") + StreamItem(12458, "Fonds") +
               StreamItem(12478, "PIN9") + StreamItem(13254, "TS01"));
  auto page = Run(limited, 1, 1)[""];
  EXPECT_EQ(page.amounts.at(1040), 750'00);
  EXPECT_EQ(page.amounts.at(1041), 0);
  EXPECT_EQ(page.amounts.at(1043), 750'00);
  EXPECT_EQ(page.texts.at(952), "Fonds PIN9 TS01");
  // Not limited: no charges, income = category 14 + category 7.
  auto open = Run(Slip("4", "1", NetIncome("300.00", "13") + NetIncome("200.00", "14")), 1, 1)[""];
  EXPECT_EQ(open.amounts.at(1040), 0);
  EXPECT_EQ(open.amounts.at(1041), 500'00);
  EXPECT_TRUE(Run(limited, 1, 0).empty()) << "mode 1 prints only";

  char row[kSlipRowTextMax + 1];
  FormatSlipRowText(row, longName.c_str(), "Q1", "F1", "T1");
  EXPECT_EQ(std::string(row), longName.substr(0, 91));
}

}  // namespace
