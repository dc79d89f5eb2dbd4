// The Quebec line-detail statement of a Quebec resident through the real
// engine: pages A54 (TP-1 lines) read back from the stored print queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class QuebecLineDetailRunTest : public testmoderun::TestModeRun {
 protected:
  // The records of member's pages A54 and AA3, one short line each.
  std::vector<std::string> StatementRecords(uint32_t member) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::vector<std::string> lines;
    bool in = false;
    for (const auto& r : q.records) {
      if (r.tag == kTagPageStart) {
        in = r.page == "A54" || r.page == "AA3";
        if (in) lines.push_back("page " + r.page);
        continue;
      }
      if (!in) continue;
      const std::string f = std::to_string(r.field);
      switch (r.tag) {
        case kTagGroupStart: lines.push_back("group " + std::to_string(r.number)); break;
        case kTagGroupEnd: lines.push_back("end"); break;
        case kTagCode: lines.push_back("code " + f + " " + r.text); break;
        case kTagText: lines.push_back("text " + f + " " + r.text); break;
        case kTagAmount32:
        case kTagAmount64: lines.push_back("amount " + f + " " + std::to_string(r.amount)); break;
        case kTagSmallNumber: lines.push_back("number " + f + " " + std::to_string(r.number)); break;
        case kTagCoded:
          lines.push_back("coded " + f + " " + std::to_string(r.list) + "/" + std::to_string(r.code));
          break;
        default: break;
      }
    }
    return lines;
  }
};

// Member 1 of tests/fixtures/quebeclinedetail: the employee of
// tests/fixtures/quebecalone (T4 and RL-1 of 20,000.00, Quebec tax withheld
// 2,500.00) with 200.00 of tips and a T4A whose only amount is 300.00 of
// Quebec tax withheld ("Caisse Desjardins").
//   TP-1 line 107 = the tips' Quebec value 200.00, under code CI.
//   TP-1 line 451 = 2,500.00 + 300.00 = 2,800.00; the line's sources are
//     the T4 (label of slip type 26 on the Quebec side "RELEVE 1", the
//     employer and its Quebec tax 2,500.00), then the T4A (label of slip
//     type 7 "RELEVE 1,2", its name and its Quebec amount 300.00).
//   TP-1 line 401: taxable income 20,000.00 + 200.00 = 20,200.00, in the
//     first Quebec bracket (16% to 28,030.00): excess over 0 = 20,200.00,
//     tax 16% x 20,200.00 = 3,232.00.
// No schedule line has a detail: no page AA3.
TEST_F(QuebecLineDetailRunTest, TipsTaxAndTaxDeductedOfAQuebecResident) {
  WriteSetup();
  LoadMembers("quebeclinedetail", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const std::vector<std::string> expected = {
      "page A54",
      "group 1001", "code 700 CZ", "text 9980 107", "code 900 CI", "amount 703 20000", "amount 704 20000", "end",
      "group 401", "amount 600 2020000", "amount 610 2020000", "amount 620 2020000", "amount 630 323200",
      "amount 640 323200", "end",
      "group 451", "text 350 RELEVE 1", "text 351 Boulangerie Rachel", "amount 352 250000",
      "text 350 RELEVE 1,2", "text 351 Caisse Desjardins", "amount 352 30000", "end"};
  EXPECT_EQ(StatementRecords(1), expected);
  const auto results = ResultsPage(1);
  ASSERT_EQ(results.count(kQueLine451TaxDeducted), 1u);
  EXPECT_EQ(results.at(kQueLine451TaxDeducted), 2'800'00);
  EXPECT_EQ(results.at(kQueLine401TaxTaxableIncome), 3'232'00);
}

}  // namespace
