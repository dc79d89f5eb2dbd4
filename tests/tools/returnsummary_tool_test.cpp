// returnsummary: the main lines of a member's returns read from the stored
// print queue, after a real engine run in test mode.
//
// The two filers, each alone, are those of the Ontario and Quebec engine
// tests (tests/fixtures/ontario member 2, tests/fixtures/quebecalone member
// 1); by hand, from the official 2005 figures:
//
// Ontario, a T4 of 45,000.00 with the maximum CPP (1,861.20) and EI
// (760.50) and 7,000.00 of tax deducted, nothing else:
//   lines 150 = 236 = 260 = 45,000.00;
//   federal tax 5,339.00 + 22% x (45,000 - 35,595) = 7,408.10, credits 15% x
//     (8,648.00 + 1,861.20 + 760.50) = 1,690.46: line 420 = 5,717.64;
//   Ontario tax (its engine test): 3,063.59 - 654.47 + health premium
//     450.00: line 428 = 2,859.12;
//   line 435 = 5,717.64 + 2,859.12 = 8,576.76; line 482 = the tax deducted
//     7,000.00; balance owing (485) = 1,576.76.
// Quebec, a T4 and RL-1 of 20,000.00 (QPP 816.75, EI 390.00), 1,500.00 of
// federal and 2,500.00 of Quebec tax deducted:
//   lines 150 = 236 = 260 = 20,000.00;
//   federal tax 15% x 20,000 = 3,000.00, credits 15% x 9,854.75 = 1,478.21:
//     line 420 = 1,521.79; no line 428; line 435 = 1,521.79;
//   abatement 16.5% x 1,521.79 = 251.10: line 482 = 1,500.00 + 251.10 =
//     1,751.10; refund (484) = 229.31;
//   TP-1 lines 199 = 299 = 20,000.00; line 413 = 16% x 20,000 - 20% x
//     (6,365.00 + 2,965.00 + 1,130.00) = 3,200.00 - 2,092.00 = 1,108.00.
// The TP-1 refund or balance (478, 479) holds the Quebec drug insurance
// premium and the other Quebec lines, which no hand figure here covers: it
// is checked against the page of the print queue only.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/flatdata/flatdata_admin.h"
#include "tests/engine/testmode_run.h"

using testsupport::ProgramResult;

namespace {

std::string SummaryPath() {
  return (std::filesystem::path(CALCENGINE_PATH).parent_path() / "returnsummary").string();
}

// The amounts of the summary's rows by line number, as printed.
std::map<int, std::string> SummaryLines(const std::string& out) {
  std::map<int, std::string> lines;
  size_t at = 0;
  while ((at = out.find("(line ", at)) != std::string::npos) {
    const int line = std::stoi(out.substr(at + 6));
    const size_t close = out.find(')', at);
    const size_t eol = out.find('\n', close);
    std::string value = out.substr(close + 1, eol - close - 1);
    value.erase(0, value.find_first_not_of(' '));
    lines[line] = value;
    at = eol;
  }
  return lines;
}

// Cents as the summary prints them.
std::string Money(int64_t cents) {
  std::string whole = std::to_string(cents / 100);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ",");
  char tail[4];
  std::snprintf(tail, sizeof tail, "%02d", static_cast<int>(cents % 100));
  return whole + "." + tail;
}

class ReturnSummaryTest : public testmoderun::TestModeRun {
 protected:
  // The amounts of the pages given of member's print queue, by field.
  std::map<uint16_t, int64_t> Pages(uint32_t member, const std::vector<std::string>& codes) {
    std::map<uint16_t, int64_t> all;
    for (const auto& code : codes)
      for (const auto& [field, amount] : PageAmounts(member, code)) all[field] = amount;
    return all;
  }

  std::string Var(uint32_t member, const std::string& name) {
    familystore::Store store(dir_.path());
    std::vector<FlatVariable> vars;
    RylFlatListVars(static_cast<int32_t>(member), static_cast<int>(plan_), &vars);
    for (const auto& v : vars)
      if (v.name == name) return v.value;
    return "";
  }

  // Expects each hand figure in the summary and on the pages of the queue.
  void ExpectLines(const std::map<int, std::string>& summary, const std::map<uint16_t, int64_t>& pages,
                   const std::map<int, int64_t>& expected) {
    for (const auto& [line, cents] : expected) {
      ASSERT_TRUE(summary.count(line)) << "line " << line;
      EXPECT_EQ(summary.at(line), Money(cents)) << "line " << line;
      const auto it = pages.find(static_cast<uint16_t>(line));
      EXPECT_EQ(it == pages.end() ? 0 : it->second, cents) << "line " << line << " on the pages";
    }
  }
};

TEST_F(ReturnSummaryTest, OntarioEmployeeOwingABalance) {
  if (!std::filesystem::exists(SummaryPath())) GTEST_SKIP() << "returnsummary is not built";
  WriteSetup();
  LoadMembers("ontario", 4);
  ASSERT_EQ(Run({"2"}), 0);
  const ProgramResult r = testsupport::RunProgram(SummaryPath(), {dir_.path(), "2", "0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("member 2 (plan 0): Paul Martin\n"), std::string::npos) << r.out;
  const auto summary = SummaryLines(r.out);
  ExpectLines(summary, Pages(2, {"F11", "F12", "F13", "F14"}),
              {{150, 45'000'00}, {236, 45'000'00}, {260, 45'000'00}, {420, 5'717'64}, {428, 2'859'12},
               {435, 8'576'76}, {482, 7'000'00}, {485, 1'576'76}});
  EXPECT_EQ(summary.count(484), 0u) << "a balance owing, no refund row";
  EXPECT_EQ(r.out.find("TP-1"), std::string::npos) << "no Quebec return";
  const std::string federal = Var(2, "netf_f");
  ASSERT_FALSE(federal.empty());
  EXPECT_NE(r.out.find("netf_f=" + federal), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("netf_q=1   no such return to file"), std::string::npos) << r.out;
}

TEST_F(ReturnSummaryTest, QuebecEmployeeWithBothReturns) {
  if (!std::filesystem::exists(SummaryPath())) GTEST_SKIP() << "returnsummary is not built";
  WriteSetup();
  LoadMembers("quebecalone", 3);
  ASSERT_EQ(Run({"1"}), 0);
  const ProgramResult r = testsupport::RunProgram(SummaryPath(), {dir_.path(), "1", "0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Sylvie Gagnon"), std::string::npos) << r.out;
  const auto summary = SummaryLines(r.out);
  ExpectLines(summary, Pages(1, {"F31", "F32", "F33", "F34"}),
              {{150, 20'000'00}, {236, 20'000'00}, {260, 20'000'00}, {420, 1'521'79}, {428, 0},
               {435, 1'521'79}, {482, 1'751'10}, {484, 229'31}});
  const auto tp1 = Pages(1, {"Q01", "Q02", "Q03", "Q04"});
  ExpectLines(summary, tp1, {{199, 20'000'00}, {299, 20'000'00}, {413, 1'108'00}});
  // Exactly one of the refund and the balance, as the page holds it.
  const int64_t refund = tp1.count(478) ? tp1.at(478) : 0;
  const int64_t owing = tp1.count(479) ? tp1.at(479) : 0;
  if (refund != 0) {
    EXPECT_EQ(summary.count(479), 0u);
    EXPECT_EQ(summary.at(478), Money(refund));
  } else if (owing != 0) {
    EXPECT_EQ(summary.count(478), 0u);
    EXPECT_EQ(summary.at(479), Money(owing));
  }
  const std::string quebec = Var(1, "netf_q");
  ASSERT_FALSE(quebec.empty());
  EXPECT_NE(r.out.find("netf_q=" + quebec), std::string::npos) << r.out;
}

TEST_F(ReturnSummaryTest, WrongArgumentsNoStoreAndNoQueue) {
  if (!std::filesystem::exists(SummaryPath())) GTEST_SKIP() << "returnsummary is not built";
  const std::string empty = work_.path();
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{}, 2, "usage: returnsummary DIR KEY PLAN - DIR, KEY and PLAN are missing"},
      {{empty, "1"}, 2, "usage: returnsummary DIR KEY PLAN - PLAN is missing"},
      {{empty, "1", "7"}, 2, "usage: returnsummary DIR KEY PLAN - PLAN is wrong: '7' (plans are 0 to 6)"},
      {{empty, "1", "0"}, 1, "returnsummary: no store in " + empty},
  };
  for (const auto& c : cases) {
    const ProgramResult r = testsupport::RunProgram(SummaryPath(), c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
  }
  // A store without the member's queue: no summary at all.
  LoadMembers("ontario", 1);
  const ProgramResult r = testsupport::RunProgram(SummaryPath(), {dir_.path(), "1", "0"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("no print queue for 1 plan 0"), std::string::npos) << r.err;
}

}  // namespace
