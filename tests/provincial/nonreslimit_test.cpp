// The key words the provincial forms leave for the federal forms list: the
// provincial tax forms printed, the multi-jurisdiction pages S40 and the
// mark of the provincial spouse-transfer schedule.  The federal forms list
// takes the provincial non-resident credit limit (page SF9) when a
// provincial tax form was printed or S40 written, else the federal one
// (page S72); a person with residency bit 0x08 always takes the federal one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "clientdata/personkey.h"
#include "outputphase/outputphase.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "provincial/provtax.h"
#include "provincial/provtransfer.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::ProvincialTest;
using testsupport::StreamItem;

constexpr uint8_t kPartYear = 0x10;
constexpr uint8_t kDeemed = 0x08;
constexpr uint32_t kOntario = 6;
constexpr uint32_t kOutsideEveryProvince = 13;

class NonResidentLimit : public ProvincialTest {};

// A person resident in Ontario for part of the year, whose Ontario tax form
// is printed by the output phase, gets the provincial limit page and not the
// federal one; the same person with bit 0x08 gets the federal page; one
// outside every province prints no provincial tax form: the federal page.
TEST_F(NonResidentLimit, TheProvincialTaxFormChoosesTheProvincialLimit) {
  struct Case {
    const char* name;
    uint8_t residency;
    uint32_t province;
    bool provincialPage;
  };
  const Case cases[] = {
      {"part-year Ontario resident", kPartYear, kOntario, true},
      {"bit 0x08 takes the federal limit", kDeemed, kOntario, false},
      {"no provincial tax form", kPartYear, kOutsideEveryProvince, false},
  };
  for (const Case& c : cases) {
    PersonRecord& p = CurrentRecord();
    std::memset(p.keyArea, 0, sizeof p.keyArea);
    p.ResidencyFlags = c.residency;
    p.IdNumbers[kIdValueProvResidence] = c.province;
    CurResults[kLine236NetIncome] = 30'000'00;
    CurResults[kLine260TaxableIncome] = 30'000'00;
    CurResults[kLine400] = 30'000'00;
    const auto pages = PagesOf([] { OutputPersonReturns(); });
    EXPECT_EQ(pages.count("SF9"), c.provincialPage ? 1u : 0u) << c.name;
    EXPECT_EQ(pages.count("S72"), c.provincialPage ? 0u : 1u) << c.name;
    EXPECT_EQ(KeyWord(p.keyArea, kKeyProvTaxRaised) != 0, c.province == kOntario) << c.name;
  }
}

// The multi-jurisdiction pages of the last pass count in the key area: a
// resident of Ontario with 40% of 10,000.00 of business income in Alberta
// (net income 10,000.00: line 2 = 10,000.00) gets S40, and the S40 count.
TEST_F(NonResidentLimit, TheMultiJurisdictionPagesAreCounted) {
  Give(0, StreamItem(12835, "40 9"));
  AllocateToJurisdictions(0, 10'000'00, 0, 0, 0, nullptr);
  CurResults[kLine236NetIncome] = 10'000'00;
  LastPass = 1;
  const auto pages = PagesOf([] { CalcProvTax(0); });
  LastPass = 0;
  EXPECT_EQ(pages.count("S40"), 1u);
  EXPECT_EQ(KeyWord(CurrentRecord().keyArea, kKeyProvTaxWritten), 1);
}

}  // namespace
