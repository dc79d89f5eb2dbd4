// The next-year record of a business statement through the real engine: a
// test-mode run stores the history record (file 1006), which holds the
// statement as section 35 with its class record carrying this year's
// closing UCC as next year's UCC-Open, and the year's addition as an asset
// record; loaded again as a person's input, the record gives the statement
// and its class back.
//
// tests/fixtures/statementhistory: member 1 is the Ontario proprietor of
// the statements fixture (sales 50,000.00, expenses 20,000.00) with an
// opening inventory of 2,000.00, a closing inventory of 3,000.00 and one
// class 8 record (UCC-Open 10,000.00, an addition of 5,000.00 "Shelving"
// bought 15 June 2005).  Member 2 is the Quebec proprietor of the same
// business whose class 8 record opens at 9,000.00 for Quebec, with a
// TP-80.2 history of 1,000.00 withdrawn in 2004, 500.00 in 2005 and a
// limit of 1,200.00.  Member 3 is an Ontario business with a partner of
// 25 % (Anne Roy), sales 12,000.00, expenses 9,000.00, a reserve of
// 1,500.00 deducted this year (code 12) and 3,000.00 of work-space-in-home
// expenses.
//
// By hand, from the 2005 rules (class 8 at 20 %, half-year rule on the net
// addition, calendar fiscal period):
//   federal CCA = 20 % x (10,000.00 + 5,000.00 - 5,000.00 / 2) = 2,500.00;
//     UCC carried = 10,000.00 + 5,000.00 - 2,500.00 = 12,500.00;
//   Quebec (member 2) CCA = 20 % x (9,000.00 + 5,000.00 - 2,500.00)
//     = 2,300.00; UCC carried = 14,000.00 - 2,300.00 = 11,700.00;
//   TP-80.2: S = A18 + A19 = 1,500.00, limited to max(A18, min(1,200.00,
//     1,500.00)) = 1,200.00; P = 1,200.00 - 1,000.00 = 200.00; the rest of
//     the 2005 withdrawal R = 500.00 - 200.00 = 300.00, kept under the
//     year code of 2005 (2005 - 1986 = 19);
//   the closing inventory 3,000.00 opens next year (code 1);
//   the addition is next year's asset of class 8 at a business portion of
//     100 %, acquired on the date written after the bar, or (member 2, no
//     date) at the end of the fiscal period, 31-12-2005;
//   member 3: income before the work space 12,000.00 - 9,000.00 - 1,500.00
//     = 1,500.00, the person's 75 % = 1,125.00; the work space claimed is
//     limited to that income, 1,125.00, and 3,000.00 - 1,125.00 = 1,875.00
//     is carried forward (Home-Off-CF); the reserve comes back into next
//     year's income (code 13); the partner keeps the share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/flataccess.h"
#include "person/personslots.h"
#include "statements/cca/ccaclasslist.h"
#include "statements/statementset.h"
#include "tests/engine/testmode_run.h"
#include "tests/support/history_decoder.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::HistorySections;

class StatementHistoryRunTest : public testmoderun::TestModeRun {
 protected:
  // Runs member alone and returns its stored history record.
  std::string HistoryOf(const char* member) {
    WriteSetup();
    LoadMembers("statementhistory", 3);
    EXPECT_EQ(Run({member}), 0);
    return Stored(kFileHistory, static_cast<uint32_t>(std::stoi(member)));
  }
};

// Next year's input: the record as the client data of an applicant, loaded
// through the real input loading; the class list collected from it.
struct NextYear {
  explicit NextYear(const std::string& record) {
    testsupport::ResetForSectionLoad();
    person = &testsupport::LoadApplicantSections(record);
    CollectCcaClasses();
    list = CurrentCcaClassList();
  }
  ~NextYear() {
    FreeCcaClasses(0);
    testsupport::ResetForSectionLoad();
  }
  NextYear(const NextYear&) = delete;
  NextYear& operator=(const NextYear&) = delete;
  PersonRecord* person = nullptr;
  CcaClassList* list = nullptr;
};

TEST_F(StatementHistoryRunTest, StatementCarriesItsClassAndAdditionToNextYear) {
  const std::string stored = HistoryOf("1");
  ASSERT_FALSE(stored.empty());
  const std::vector<std::string> statements = HistorySections(stored, 35);
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(statements[0],
            "12002:1|13635:Martin Renovations|14356:238390|13611:310 Dundas St|13612:London|13613:6|"
            "13614:N6B 1T6|12725:3000.00^ 1|"
            "13572:8|9988:109|13573:1|13599:Store fixtures|13575:12500.00^|9989:<end>|");
  const std::vector<std::string> assets = HistorySections(stored, 10);
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0], "13772:5000.00^ Shelving|13773:15-06-2005|13775:Martin Renovations|13780:100.|13774:8|");

  // Loaded again, the record is a statement of type 1 under its name whose
  // class 8 opens at 12,500.00.
  NextYear next(stored);
  ASSERT_NE(next.person->statementSet, nullptr);
  ASSERT_TRUE(CountStatements(next.person->statementSet));
  EXPECT_EQ(next.person->statementSet->statementCount, 1u);
  ASSERT_EQ(next.list->count, 1);
  const CcaClassEntry& e = next.list->entries[0];
  EXPECT_EQ(e.classCode, 8);
  EXPECT_STREQ(e.description, "Store fixtures");
  EXPECT_EQ(e.openingUcc[0], 12'500'00);
}

TEST_F(StatementHistoryRunTest, QuebecFilerKeepsTheQuebecUccAndTheAveragingRemainder) {
  const std::string stored = HistoryOf("2");
  ASSERT_FALSE(stored.empty());
  const std::vector<std::string> statements = HistorySections(stored, 35);
  ASSERT_EQ(statements.size(), 1u) << "one record for the two views";
  EXPECT_EQ(statements[0],
            "12002:1|13635:Renovations Gagnon|14356:238390|13611:210 rue Rachel Est|13612:Montreal|13613:1|"
            "13614:H2W 1E5|14183:1|9988:140|14185:300.00^ 19|9989:<end>|"
            "13572:8|9988:109|13573:1|13599:Store fixtures|13575:12500.00^|9951:11700.00^|9989:<end>|");
  const std::vector<std::string> assets = HistorySections(stored, 10);
  ASSERT_EQ(assets.size(), 1u);
  EXPECT_EQ(assets[0], "13772:5000.00^ Shelving|13773:31-12-2005|13775:Renovations Gagnon|13780:100.|13774:8|");

  NextYear next(stored);
  ASSERT_EQ(next.list->count, 1);
  EXPECT_EQ(next.list->entries[0].openingUcc[0], 12'500'00);
  EXPECT_EQ(next.list->entries[0].openingUcc[1], 11'700'00);
}

TEST_F(StatementHistoryRunTest, WorkSpaceLeftUnclaimedAndTheReserveOpenNextYear) {
  const std::string stored = HistoryOf("3");
  ASSERT_FALSE(stored.empty());
  const std::vector<std::string> statements = HistorySections(stored, 35);
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(statements[0],
            "12002:1|13635:Martin Consulting|14356:541611|13611:310 Dundas St|13612:London|13613:6|"
            "13614:N6B 1T6|12302:25. Anne Roy|13419:1500.00^ 13|12294:1875.00^|");
  EXPECT_TRUE(HistorySections(stored, 10).empty()) << "no additions, no assets";
}

}  // namespace
