// The statement forms through the real engine: the printed T2124 and T776
// pages and the statement elements of the federal transmission (test
// transmission on channel 3, which stores the interchange alone).  Each
// member of tests/fixtures/stmtfields is one Ontario person living alone:
//   1. a courier, sole proprietor: 50,000.00 of sales, 20,000.00 of other
//      expenses, and a car (class 10, undepreciated capital cost 20,000.00
//      at the start of 2005, no additions) driven 15,000 km for the
//      business out of 20,000 km, with 2,000.00 of fuel and 1,000.00 of
//      insurance;
//   2. a landlord: 12,000.00 of rent, 4,000.00 of expenses, 25 % of the
//      property for personal use.
//
// By hand, from the 2005 rules:
//   1. Business use 15,000 / 20,000 = 75 %.  Motor vehicle expenses (line
//      9281, without CCA) = 75 % x (2,000.00 + 1,000.00) = 2,250.00.  Class
//      10 at 30 %: CCA = 30 % x 20,000.00 = 6,000.00 (no half-year rule
//      without additions), closing UCC 14,000.00; its business part (line
//      9936) = 75 % x 6,000.00 = 4,500.00.  Total expenses (line 9368) =
//      20,000.00 + 2,250.00 + 4,500.00 = 26,750.00; net income before
//      adjustments (9369) = 50,000.00 - 26,750.00 = 23,250.00, also the
//      net income (9946) and line 135; gross income 8299 = 50,000.00.
//   2. Personal part of the expenses (9949) = 25 % x 4,000.00 = 1,000.00;
//      net income (9369 and 9946) = 12,000.00 - 3,000.00 = 9,000.00;
//      gross rents (8141) = 12,000.00.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/support/printrecord_decoder.h"

namespace {

class StmtFieldsRunTest : public testmoderun::TestModeRun {
 protected:
  // Test transmissions of federal returns on channel 3.
  void WriteChannel3Setup() {
    setupblock::Builder b = testsupport::ServerSetup(dir_.path());
    testmoderun::SetFederalEfiling(b, "1", 3);
    ASSERT_TRUE(b.WriteFile(dir_.File("ZK#SETUP")));
  }

  // The decoded records of page code of member's print queue, as lines.
  std::vector<std::string> PageLines(uint32_t member, const std::string& code) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::vector<std::string> lines;
    bool in = false;
    for (const auto& r : q.records) {
      if (!r.page.empty()) in = r.page == code;
      else if (in && r.line != "page end") lines.push_back(r.line);
    }
    return lines;
  }

  // The TIA amounts of the statement group (after FGS*F2) of member's
  // channel-3 interchange, by line.
  std::map<std::string, std::string> StatementElements(uint32_t member) {
    const std::string x12 = Stored(kFileFederalEfile, member);
    const x12check::Interchange x = x12check::CheckEnveloped(x12);
    EXPECT_TRUE(x.ok()) << x.error;
    std::map<std::string, std::string> lines;
    bool inStatement = false;
    for (const auto& s : x.segments) {
      if (s[0] == "FGS") inStatement = x12check::Element(s, 1) == "F2";
      if (!inStatement || s[0] != "TIA") continue;
      lines[x12check::Element(s, 1)] = x12check::Element(s, 2);
    }
    return lines;
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
};

TEST_F(StmtFieldsRunTest, SoleProprietorWithACarPrintedAndFiled) {
  WriteChannel3Setup();
  LoadMembers("stmtfields", 2);
  ASSERT_EQ(Run({"1"}), 0);

  testmoderun::ExpectLines(StatementElements(1),
                           {{"8299", "50000"}, {"9281", "2250"}, {"9936", "4500"}, {"9368", "26750"},
                            {"9369", "23250"}, {"9946", "23250"}},
                           "the courier's statement");

  const std::vector<std::string> page = PageLines(1, "S26");
  ASSERT_FALSE(page.empty()) << "the T2124 page";
  for (const char* line : {"text 100 \"Martin, Anne\"", "text 106 \"Anne Courier\"", "text 117 \"492110\"",
                           "text 115 \"100.00\"", "text 109 \"ON\"", "text 101 \"130 692 544\"",
                           "text 102 \"01-01-2005\"", "text 103 \"31-12-2005\"", "mark 105",
                           "amount 8299 50000.00", "amount 9281 2250.00", "amount 9936 4500.00",
                           "amount 9368 26750.00", "amount 2812 26750.00", "amount 9369 23250.00",
                           "amount 28237 23250.00", "amount 9946 23250.00"})
    EXPECT_TRUE(Has(page, line)) << line;

  // The class 10 row in group 1400: class, opening UCC, rate, CCA, closing
  // UCC and the business part.
  std::vector<std::string> row;
  bool inCca = false;
  for (const auto& l : page) {
    if (l.rfind("group ", 0) == 0) inCca = l == "group 1400";
    else if (inCca && l != "group end") row.push_back(l);
  }
  for (const char* line : {"text 1401 \"10\"", "amount 1402 20000.00", "number 1408 30", "amount 1409 6000.00",
                           "amount 1410 14000.00", "amount 29936 4500.00"})
    EXPECT_TRUE(Has(row, line)) << line;
}

TEST_F(StmtFieldsRunTest, RentalPrintedAndFiled) {
  WriteChannel3Setup();
  LoadMembers("stmtfields", 2);
  ASSERT_EQ(Run({"2"}), 0);

  testmoderun::ExpectLines(StatementElements(2),
                           {{"8141", "12000"}, {"9949", "1000"}, {"9369", "9000"}, {"9946", "9000"}},
                           "the landlord's statement");

  const std::vector<std::string> page = PageLines(2, "S23");
  ASSERT_FALSE(page.empty()) << "the T776 page";
  for (const char* line : {"amount 8141 12000.00", "amount 9949 1000.00", "amount 920 3000.00",
                           "amount 820 9000.00", "amount 9946 9000.00", "group 1400", "group 2050"})
    EXPECT_TRUE(Has(page, line)) << line;
  // A rental statement has no group 1250, no business identification and
  // no vehicle page.
  EXPECT_FALSE(Has(page, "group 1250"));
  EXPECT_FALSE(Has(page, "text 106 \"Duplex\""));
  EXPECT_TRUE(PageLines(2, "SB3").empty());
}

}  // namespace
