// The result variables: five per member in their order, the values of a
// refused and of a computed run, the total income threshold, the NetFile
// statuses and the stored 5 or 6 a computed run keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "person/resultlines.h"
#include "output/web/resultvars.h"
#include "platform/flatdata/flatdata_admin.h"
#include "tests/output/web/pages_fixture.h"

namespace {

using webtest::WebPagesTest;

// The variables of member key as "name=value" in the order first set.
std::vector<std::string> Vars(uint32_t key) {
  std::vector<FlatVariable> vars;
  RylFlatListVars(static_cast<int32_t>(key), 0, &vars);
  std::vector<std::string> out;
  for (const auto& v : vars) out.push_back(v.name + "=" + v.value);
  return out;
}

std::string Var(uint32_t key, const char* name) {
  char value[256] = {};
  RYLFLAT_GetVarValue(static_cast<int32_t>(key), name, value, sizeof value);
  return value;
}

using ResultVariablesTest = WebPagesTest;

TEST_F(ResultVariablesTest, FiveVariablesForEveryMember) {
  RylFlatSetVarPlan(0);
  StoreResultVariables(0, 3);
  EXPECT_TRUE(Vars(outputtest::kClient).empty()) << "mode 0 stores nothing";

  PersonSlots[0].results[kLine150TotalIncome] = 2500001;
  StoreResultVariables(2, 3);
  EXPECT_EQ(Vars(outputtest::kClient),
            (std::vector<std::string>{"rese=0", "resw=3", "brad=1", "netf_f=2", "netf_q=1"}));
  EXPECT_TRUE(Vars(outputtest::kSpouse).empty()) << "a single applicant";

  // A couple with two dependants: twenty variables.
  CoupleFlag = 1;
  UseDependants(2);
  blocks_[1].QuebecReturn = 1;
  StoreResultVariables(1, 1);
  for (uint32_t key : {outputtest::kClient, outputtest::kSpouse, webtest::kFirstDependant}) {
    EXPECT_EQ(Vars(key), (std::vector<std::string>{"rese=1", "resw=0", "brad=0", "netf_f=3", "netf_q=1"})) << key;
  }
  EXPECT_EQ(Vars(webtest::kFirstDependant + 1),
            (std::vector<std::string>{"rese=1", "resw=0", "brad=0", "netf_f=3", "netf_q=3"}));
  EXPECT_TRUE(Vars(webtest::kFirstDependant + 2).empty());
}

TEST_F(ResultVariablesTest, TotalIncomeAboveTheThresholdSetsBrad) {
  struct Case {
    int64_t income;
    bool preparer;
    int16_t edition;
    const char* brad;
  } cases[] = {
      {2500000, false, 0, "0"},  {2500001, false, 0, "1"}, {2500001, true, -52, "0"},
      {2500001, true, -53, "1"}, {2500001, false, -52, "1"},
  };
  for (const Case& c : cases) {
    PersonSlots[0].results[kLine150TotalIncome] = c.income;
    PreparerFlag = c.preparer;
    EditionCode = c.edition;
    StoreResultVariables(2, 0);
    EXPECT_EQ(Var(outputtest::kClient, "brad"), c.brad) << c.income << " " << c.preparer << " " << c.edition;
  }
  // A dependant's income comes from its member block.
  UseDependants(1);
  blocks_[0].totalIncome = 2600000;
  StoreResultVariables(2, 0);
  EXPECT_EQ(Var(webtest::kFirstDependant, "brad"), "1");
}

TEST_F(ResultVariablesTest, NetFileStatusesFollowTheFilingState) {
  struct Case {
    uint8_t state;
    bool noReturn;
    uint32_t quebec;
    const char* federal;
    const char* quebecStatus;
  } cases[] = {
      {1, false, 1, "4", "4"}, {10, true, 1, "3", "3"}, {0, false, 1, "2", "2"},
      {0, true, 1, "1", "1"},  {2, false, 0, "2", "1"},
      // Last: a 6 once stored stays.
      {6, false, 1, "6", "6"},
  };
  UseDependants(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + (c.noReturn ? " no return" : "") + (c.quebec ? " Quebec" : ""));
    MemberBlock& b = blocks_[0];
    b.EfileState[0] = b.EfileState[1] = c.state;
    b.NoteCounters[3] = b.NoteCounters[4] = c.noReturn ? 1 : 0;
    b.QuebecReturn = c.quebec;
    StoreResultVariables(2, 0);
    EXPECT_EQ(Var(webtest::kFirstDependant, "netf_f"), c.federal);
    EXPECT_EQ(Var(webtest::kFirstDependant, "netf_q"), c.quebecStatus);
  }
}

TEST_F(ResultVariablesTest, AStoredFiveOrSixOutlivesComputedRuns) {
  PersonSlots[0].QuebecReturn = 1;
  PersonSlots[0].EfileState[0] = PersonSlots[0].EfileState[1] = 1;
  const struct {
    const char* stored;
    const char* federal;  // after a computed run
  } cases[] = {{"5", "5"}, {"6", "6"}, {"5 and more", "5 and more"}, {"7", "4"}, {"", "4"}, {"x5", "4"}, {"-5", "4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    RYLFLAT_SetVarValue(static_cast<int32_t>(outputtest::kClient), "netf_f", c.stored);
    RYLFLAT_SetVarValue(static_cast<int32_t>(outputtest::kClient), "netf_q", "6");
    StoreResultVariables(2, 1);
    StoreResultVariables(2, 1);
    EXPECT_EQ(Var(outputtest::kClient, "netf_f"), c.federal);
    EXPECT_EQ(Var(outputtest::kClient, "netf_q"), "6");
  }
  // A kept value longer than the read buffer is stored back as read, cut
  // to 255 characters; one that is already the status stays as it is.
  RYLFLAT_SetVarValue(static_cast<int32_t>(outputtest::kClient), "netf_f", ("5" + std::string(300, 'x')).c_str());
  StoreResultVariables(2, 1);
  std::vector<FlatVariable> vars;
  RylFlatListVars(static_cast<int32_t>(outputtest::kClient), 0, &vars);
  for (const FlatVariable& v : vars) {
    if (v.name == "netf_f") {
      EXPECT_EQ(v.value, "5" + std::string(254, 'x'));
    } else if (v.name == "netf_q") {
      EXPECT_EQ(v.value, "6");
    }
  }
  // A refused run overwrites them.
  StoreResultVariables(1, 1);
  EXPECT_EQ(Var(outputtest::kClient, "netf_f"), "3");
  EXPECT_EQ(Var(outputtest::kClient, "netf_q"), "3");
}

}  // namespace
