// The work space in the home of a Quebec employee on form TP-59 through the
// real engine: page "A34" groups 7000, 8000 and 9000 and the "X" elements of
// the Quebec transmission, read back from the stored outputs.
//
// tests/fixtures/tp59workspace member 1: a Quebec resident, general
// employee (kind 2), T4 and RL-1 of 40,000.00 from one employer.  Her
// employment expenses statement: the salary of an assistant, 2,000.00
// (category 21), supplies 500.00 (category 32); the home's heating
// 1,200.00 (37), electricity 800.00 (38), insurance 400.00 (9), upkeep of
// the office 300.00 (26, described), telephone 240.00 (21), water taxes
// 100.00 counted by Quebec only (Home-OtherQu); 80 % of the home for
// personal use; the assistant Marc Roy, SIN 046 454 286.
//
// By hand, from the 2005 TP-59 rules (the work-space costs less their
// personal-use part, limited to the employment income left after the other
// employment expenses; supplies and the assistant's salary in full):
//   the costs that Quebec takes: 400.00 + 240.00 + 300.00 + 1,200.00 +
//     800.00 + 100.00 = 3,040.00 (line 111); personal part 80 % = 2,432.00
//     (117); 608.00 remains (118, 120, 123);
//   supplies and salary: 2,000.00 + 500.00 = 2,500.00 (12, 141);
//   the income limit: 40,000.00 (124) less the 2,500.00 (1281/128) =
//     37,500.00 (1291/129); the 608.00 fits (1122, 1124, 1125);
//   the work-space claim 608.00 + 2,500.00 = 3,108.00 (132), nothing
//     carried forward (130), TP-1 line 207 = 3,108.00.
// The personal parts of the listed costs: 80 % of 1,200.00 = 960.00, of
// 800.00 = 640.00, of 400.00 = 320.00, of 300.00 = 240.00, of 240.00 =
// 192.00, of 100.00 = 80.00.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "person/resultlines.h"
#include "tests/engine/testmode_run.h"

namespace {

class Tp59WorkSpaceRunTest : public testmoderun::TestModeRun {
 protected:
  // The lines of page A34's work-space groups, from "group 7000" to the end
  // of group 9000.
  std::vector<std::string> WorkSpaceGroups(uint32_t member) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::vector<std::string> lines;
    bool inPage = false, inGroups = false;
    for (const std::string& l : q.Lines()) {
      if (l.rfind("page ", 0) == 0 && l != "page end") inPage = l.rfind("page A34", 0) == 0;
      if (!inPage) continue;
      if (l == "group 7000") inGroups = true;
      if (!inGroups) continue;
      lines.push_back(l);
      if (l == "group end" && std::count(lines.begin(), lines.end(), std::string("group end")) == 3) break;
    }
    return lines;
  }

  // The TIA segments of form TP-59 (code prefix "X") in the member's Quebec
  // transmission, joined by "*"; the transmission passes the X12 checks.
  std::vector<std::string> Tp59Elements(uint32_t member) {
    std::vector<std::string> rows;
    const std::string efile = Stored(kFileQuebecEfile, member);
    EXPECT_GT(efile.size(), testmoderun::kHeaderSize) << "the Quebec e-file record is stored";
    if (efile.size() <= testmoderun::kHeaderSize) return rows;
    const x12check::Interchange x = x12check::CheckBare(efile.substr(testmoderun::kHeaderSize));
    EXPECT_TRUE(x.ok()) << x.error;
    for (const auto& s : x.segments) {
      if (s[0] != "TIA" || x12check::Element(s, 1).rfind("X", 0) != 0) continue;
      std::string row = s[0];
      for (size_t i = 1; i < s.size(); ++i) row += "*" + s[i];
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(Tp59WorkSpaceRunTest, QuebecEmployeePrintsTheWorkSpaceGroups) {
  WriteSetup();
  LoadMembers("tp59workspace", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const auto r = ResultsPage(1);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.count(kQueLine207EmploymentDeductions) ? r.at(kQueLine207EmploymentDeductions) : 0, 3'108'00);

  const std::vector<std::string> want = {
      "group 7000",
      "amount 107 1200.00",  // heating
      "amount 108 800.00",   // electricity
      "amount 109 400.00",   // insurance
      "amount 113 960.00",
      "amount 114 640.00",
      "amount 115 320.00",
      "text 1101 \"Entretien du bureau\"",
      "amount 110 300.00",
      "amount 116 240.00",
      "coded 1101 list 74 code 21",  // the telephone
      "amount 110 240.00",
      "amount 116 192.00",
      "text 1101 \"Taxes d eau\"",
      "amount 110 100.00",
      "amount 116 80.00",
      "amount 111 3040.00",
      "amount 117 2432.00",
      "amount 118 608.00",
      "amount 120 608.00",
      "amount 123 608.00",
      "group end",
      "group 8000",
      "amount 7 2000.00",  // the assistant's salary
      "amount 10 500.00",  // supplies
      "amount 12 2500.00",
      "amount 141 2500.00",
      "text 92 \"Marc Roy\"",
      "text 91 \"046 454 286\"",
      "group end",
      "group 9000",
      "amount 124 40000.00",
      "amount 1119 2500.00",
      "amount 1281 2500.00",
      "amount 128 2500.00",
      "amount 1291 37500.00",
      "amount 129 37500.00",
      "amount 1122 608.00",
      "amount 132 3108.00",
      "amount 1124 608.00",
      "amount 1125 608.00",
      "group end",
  };
  EXPECT_EQ(WorkSpaceGroups(1), want);
}

// The same figures as TP-59 elements: line 14 (the claim before the work
// space, 0, plus the work space 3,108.00), the costs and their personal
// parts, the one description of the other costs (the first described
// category-26 entry), the other costs 240.00 + 300.00 + 100.00 = 640.00
// ("100E") and their 80 % 512.00 ("102E"), the salary 2,000.00 (111), the
// supplies 500.00 (112), the assistant's name and number (nine digits),
// the income 40,000.00 (116) and the limited work space 608.00 (123).
TEST_F(Tp59WorkSpaceRunTest, QuebecTransmissionCarriesTheWorkSpaceElements) {
  WriteSetup();
  LoadMembers("tp59workspace", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const std::vector<std::string> want = {
      "TIA*X14*310800",   "TIA*X100B*120000", "TIA*X100C*80000", "TIA*X100D*40000",
      "TIA*X102B*96000",  "TIA*X102C*64000",  "TIA*X102D*32000", "TIA*X1001**Entretien du bureau",
      "TIA*X100E*64000",  "TIA*X102E*51200",  "TIA*X111*200000", "TIA*X112*50000",
      "TIA*X1102**Marc Roy", "TIA*X1101**046454286", "TIA*X116*4000000", "TIA*X123*60800",
  };
  EXPECT_EQ(Tp59Elements(1), want);
}

}  // namespace
