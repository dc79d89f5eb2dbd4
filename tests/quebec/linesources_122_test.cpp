// The partnership rows of line 122 (federal) and TP-1 line 134 (Quebec).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "person/personslots.h"
#include "quebec/pages/linesources.h"
#include "tests/federal/fedpage_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using Strings = std::vector<std::string>;
using testsupport::StreamItem;

// A section-92 slip: kind, name, optional Exchange.t, then repeated items
// (code, text) such as Net-Income.t 12488 "800.00 14" or CCA.t 12493.
std::string Slip(const char* kind, const char* name, const char* exchange,
                 std::vector<std::pair<uint16_t, std::string>> values) {
  std::string s = StreamItem(12461, kind) + StreamItem(12458, name) + StreamItem(12478, "PIN1");
  if (exchange) s += StreamItem(13227, exchange);
  for (const auto& [code, text] : values) s += StreamItem(code, text);
  return fedpage::Section(92, s);
}

class Line122Test : public fedpage::FedPageTest {
 protected:
  // The rows written, as "name amount" (amount in cents); "coded" checks
  // that each row starts with its coded value.
  Strings Rows(int32_t jurisdiction) {
    P().sectionCounts[92] = 1;
    const std::string bytes = Written([jurisdiction] { outFedLine122Details(jurisdiction); });
    std::string error;
    Strings out;
    std::string name;
    int coded = 0;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.field == 1220) ++coded;
      if (r.field == 1221) name = r.text;
      if (r.field == 122) out.push_back(name + " " + std::to_string(r.amount));
    }
    EXPECT_EQ(coded, static_cast<int>(out.size()));
    EXPECT_EQ(error, "");
    return out;
  }
};

TEST_F(Line122Test, FederalRowsTakeTheIncomeCodesOfPartnershipSlips) {
  // Codes 1 + 14 count (1000 - 200), code 5 does not; a slip of kind 7 and a
  // slip netting to 0 give no row.
  Person(Slip("4", "Alpha", nullptr, {{12488, "1000.00 1"}, {12488, "-200.00 14"}, {12488, "300.00 5"}}) +
         Slip("7", "Other", nullptr, {{12488, "50.00 1"}}) +
         Slip("4", "Zero", nullptr, {{12488, "100.00 2"}, {12488, "-100.00 14"}}));
  EXPECT_EQ(Rows(0), (Strings{"Alpha 80000"}));
}

TEST_F(Line122Test, ExchangeRateMustBeFiniteAndAboveZero) {
  // US$100 of code 1 on a kind-13 slip; the person's factor is 1.2.
  struct Case {
    const char* kind;
    const char* exchange;
    int64_t cents;  // 100.00 x factor
  } cases[] = {
      {"13", "1.5", 15000},      // the slip's own rate
      {"13", nullptr, 12000},    // none: the person's factor
      {"13", "0", 12000},        // not above 0: as if absent
      {"13", "-1.3", 12000},
      {"4", "0", 10000},         // a Canadian slip without a usable rate: 1.0
      {"4", "1.1", 11000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + (c.exchange ? c.exchange : "none"));
    Person(Slip(c.kind, "US", c.exchange, {{12488, "100.00 1"}}));
    P().UsConversionFactor = 1.2;
    EXPECT_EQ(Rows(0), (Strings{"US " + std::to_string(c.cents)}));
  }
}

TEST_F(Line122Test, QuebecLossIsLimitedByTheCapitalCostAllowance) {
  // CCA.t K = 500 of code c; a code-14 loss L.
  struct Case {
    const char* ccaCode;  // nullptr: no CCA.t
    const char* loss;
    Strings rows;
  } cases[] = {
      {"2", "-800.00 14", {"P -30000"}},  // the part beyond K: -800 + 500
      {"2", "-400.00 14", {}},            // within K: nothing
      {"5", "-800.00 14", {"P -30000"}},
      {"3", "-800.00 14", {"P -80000"}},  // code 3 keeps the whole loss
      {"1", "-800.00 14", {}},            // another code: nothing
      {nullptr, "-800.00 14", {}},        // no allowance: nothing
      {"2", "800.00 14", {"P 80000"}},    // income of code 14 always counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ccaCode ? c.ccaCode : "none") + " " + c.loss);
    std::vector<std::pair<uint16_t, std::string>> values = {{12488, c.loss}};
    if (c.ccaCode) values.push_back({12493, std::string("500.00 ") + c.ccaCode});
    Person(Slip("4", "P", nullptr, values));
    EXPECT_EQ(Rows(1), c.rows);
    // The federal side takes the loss whole.
    const std::string amount = c.loss;
    const std::string dollars = amount.substr(0, amount.find('.'));
    EXPECT_EQ(Rows(0), (Strings{"P " + dollars + "00"}));
  }
}

TEST_F(Line122Test, ReturnJurisdictionGetsItsPreviousValueBack) {
  Person(Slip("4", "A", nullptr, {{12488, "10.00 1"}}));
  for (int32_t before : {0, 1}) {
    for (int32_t arg : {0, 1}) {
      ReturnJurisdiction = before;
      EXPECT_EQ(Rows(arg).size(), 1u);
      EXPECT_EQ(ReturnJurisdiction, before);
    }
  }
  ReturnJurisdiction = 0;
  Person();
  ReturnJurisdiction = 1;
  EXPECT_EQ(Rows(0), Strings{});
  EXPECT_EQ(ReturnJurisdiction, 1);
  ReturnJurisdiction = 0;
}

}  // namespace
