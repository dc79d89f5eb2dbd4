// The request loop seen from the web server: families computed member by
// member, the reply frames, re-runs of dependants, refused requests and
// the watchdog's quit request, with the rounds, the refusals, the quit
// request and the member blocks steered by the calculation knobs
// (tests/calcknobs/calcknobs.h) of the test build of the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/flataccess.h"
#include "tests/engine/family_store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::BatchBytes;
using testsupport::EngineProcess;
using testsupport::Frame;
using testsupport::HeaderBytes;
using testsupport::RequestBytes;

namespace {

using Fields = std::vector<std::pair<int, std::string>>;
using Records = std::vector<std::pair<char, uint32_t>>;
using Frames = std::vector<std::string>;

constexpr int kProvResidence = 703;
constexpr int kRelation = 705;
constexpr int kMaritalStatus = 701;  // 2 married
constexpr int kNoIncome = 12921;     // 2 had income; 0 no answer

class RequestLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(store_.path() + "/log");
    setupPath_ = work_.File("setup.bin");
    ASSERT_TRUE(testsupport::ServerSetup(store_.path()).WriteFile(setupPath_));
  }

  // The Tremblay couple (members 1 and 2) in plan.
  void PutCouple(familystore::Store& store, int plan) {
    store.PutMember(1, plan, familystore::Markup("Marc", "Tremblay", {{kProvResidence, "6"}, {kMaritalStatus, "2"}}));
    store.PutMember(2, plan, familystore::Markup("Julie", "Roy", {{kProvResidence, "6"}, {kMaritalStatus, "2"}}));
  }

  // calcSettings empty: the shipped engine, without knobs.
  bool Start(EngineProcess& engine, const std::string& calcSettings) {
    EngineProcess::ServerOptions options;
    if (!calcSettings.empty()) options.env.emplace_back("CALCENGINE_TEST_CALC", calcSettings);
#if defined(__SANITIZE_ADDRESS__)
    // The engine checks for leaks when it ends, whatever this test process
    // was told (the engine inherits this process's environment).
    setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1", 1);
#endif
    return engine.StartServer(setupPath_, options);
  }

  static Frames NextFrames(EngineProcess& engine, int n) { return engine.ReadFrameTexts(n); }

  static void ExpectNoMoreFrames(EngineProcess& engine) {
    Frame f;
    EXPECT_FALSE(engine.ReadFrame(&f, 200)) << "unexpected frame " << f.code;
  }

  // exitCode: 0, or 1 when the last request's errors page listed an error.
  static void StopAndExpectCleanExit(EngineProcess& engine, int exitCode = 0) {
    ASSERT_TRUE(engine.Send(HeaderBytes(0)));
    EXPECT_EQ(engine.WaitExit(), exitCode);
    std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
  }

  static std::string RequestOf(char plan, const Records& records) {
    return BatchBytes(static_cast<int16_t>(records.size())) + RequestBytes(plan, records);
  }

  testsupport::TempDir work_;
  testsupport::TempDir store_;
  std::string setupPath_;
};

TEST_F(RequestLoopTest, ACoupleWithTwoDependantsIsComputedMemberByMember) {
  {
    familystore::Store store(store_.path());
    PutCouple(store, 0);
    store.PutMember(3, 0, familystore::Markup("Lea", "Tremblay", {{kRelation, "4"}}));
    store.PutMember(4, 0, familystore::Markup("Max", "Tremblay", {{kRelation, "3"}}));
  }
  // Every computation takes three rounds; only the first announces the
  // member.
  EngineProcess engine(work_.path());
  ASSERT_TRUE(Start(engine, "rounds=3"));
  ASSERT_TRUE(engine.Send(RequestOf(' ', {{'D', 3}, {'D', 4}, {'S', 2}, {'A', 1}})));
  EXPECT_EQ(NextFrames(engine, 9), (Frames{"2:Lea Tremblay", "2:Max Tremblay", "2:Julie Roy", "2:Marc Tremblay", "3:1",
                                           "3:2", "3:3", "3:4", "98"}));
  ExpectNoMoreFrames(engine);
  StopAndExpectCleanExit(engine);
}

TEST_F(RequestLoopTest, DependantsAreComputedAgainWhenTheirMemberBlocksAskForIt) {
  // One dependant per request, with the couple of members 1 and 2.  A
  // dependant lives where the parent its relation names lives: in plan 0 the
  // applicant in Quebec and the spouse in Ontario, in plan 1 the spouse in
  // Manitoba.
  struct Case {
    const char* name;
    uint32_t member;
    char plan;
    std::string relation;  // relation, then the parent: 1 applicant, 2 spouse
    bool rerun;
  } cases[] = {
      {"Quebec son, Quebec flags clear", 3, ' ', "3 1", true},
      {"Quebec sister, Quebec flags clear", 4, ' ', "6 1", true},
      {"Quebec father", 5, ' ', "9 1", false},
      {"Quebec son, Quebec flag A set", 6, ' ', "3 1", false},
      {"Ontario granddaughter with amount A", 7, ' ', "14 2", true},
      {"Ontario nephew with amount A", 8, ' ', "8 2", false},
      {"Manitoba daughter with amount B and flag C", 9, 'A', "4 2", true},
      {"Manitoba daughter with amount B only", 10, 'A', "4 2", false},
      {"Ontario father with amount C", 11, ' ', "9 2", true},
      {"Ontario son without amounts", 12, ' ', "3 2", false},
  };
  {
    familystore::Store store(store_.path());
    store.PutMember(1, 0, familystore::Markup("Marc", "Tremblay", {{kProvResidence, "1"}, {kMaritalStatus, "2"}}));
    store.PutMember(2, 0, familystore::Markup("Julie", "Roy", {{kProvResidence, "6"}, {kMaritalStatus, "2"}}));
    store.PutMember(1, 1, familystore::Markup("Marc", "Tremblay", {{kProvResidence, "1"}, {kMaritalStatus, "2"}}));
    store.PutMember(2, 1, familystore::Markup("Julie", "Roy", {{kProvResidence, "7"}, {kMaritalStatus, "2"}}));
    for (const Case& c : cases)
      store.PutMember(c.member, c.plan == ' ' ? 0 : 1,
                      familystore::Markup("Kid" + std::to_string(c.member), "Tremblay", {{kRelation, c.relation}}));
  }
  // Member blocks as the calculation would leave them: CLIENT:A:B:C:QA:QB:FC.
  const std::string settings =
      "rounds=2;block=6:0:0:0:1:0:0;block=7:5000:0:0:0:0:0;block=8:5000:0:0:0:0:0;"
      "block=9:0:7500:0:0:0:1;block=10:0:7500:0:0:0:0;block=11:0:0:-1:0:0:0";
  EngineProcess engine(work_.path());
  ASSERT_TRUE(Start(engine, settings));
  for (const Case& c : cases) {
    ASSERT_TRUE(engine.Send(RequestOf(c.plan, {{'D', c.member}, {'S', 2}, {'A', 1}}))) << c.name;
    const std::string kid = "2:Kid" + std::to_string(c.member) + " Tremblay";
    Frames expected = {kid, "2:Julie Roy", "2:Marc Tremblay"};
    if (c.rerun) expected.push_back(kid);
    // After a re-run the applicant and the spouse are still answered under
    // their own numbers.
    for (const char* f : {"3:1", "3:2"}) expected.push_back(f);
    expected.push_back("3:" + std::to_string(c.member));
    expected.push_back("98");
    EXPECT_EQ(NextFrames(engine, static_cast<int>(expected.size())), expected) << c.name;
  }
  ExpectNoMoreFrames(engine);
  StopAndExpectCleanExit(engine);
}

TEST_F(RequestLoopTest, ARefusedRequestEmptiesEveryMembersOutputsAndEndsTheBatch) {
  const int kPrintQueueFile = FlatFileNumber(kFilePrintQueue);
  const int kResultsFile = FlatFileNumber(kFileResultsPage);
  // The transmissions and the bar-code record of an earlier run go too.
  const int kTransmissionFiles[] = {FlatFileNumber(kFileFederalEfile), FlatFileNumber(kFileQuebecEfile),
                                    FlatFileNumber(kFileFederalBarcode)};
  const std::string stale = "earlier run";
  {
    familystore::Store store(store_.path());
    for (int plan : {0, 1, 2}) {
      PutCouple(store, plan);
      store.PutMember(3, plan, familystore::Markup("Lea", "Tremblay", {{kRelation, "4"}}));
    }
    // The applicant of plan 1 leaves the income question unanswered: the
    // input checks refuse him.
    store.PutMember(1, 1,
                    familystore::Markup("Marc", "Tremblay", {{kProvResidence, "6"}, {kMaritalStatus, "2"}, {kNoIncome, "0"}}));
    // Outputs of an earlier run of a large family in plan 1, and one of
    // plan 3 that the refusal must not touch.
    for (uint32_t key = 1; key <= 32; ++key) {
      store.Put(kPrintQueueFile, key, 1, stale);
      store.Put(kResultsFile, key, 1, stale);
      for (int file : kTransmissionFiles) store.Put(file, key, 1, stale);
    }
    store.Put(kPrintQueueFile, 1, 3, stale);
  }
  EngineProcess engine(work_.path());
  ASSERT_TRUE(Start(engine, ""));
  const Records family = {{'D', 3}, {'S', 2}, {'A', 1}};
  // Three requests in one batch; the applicant of the second (plan 1) is
  // refused and the third is drained unread.
  ASSERT_TRUE(engine.Send(BatchBytes(9) + RequestBytes(' ', family) + RequestBytes('A', family) +
                          RequestBytes('B', family)));
  EXPECT_EQ(NextFrames(engine, 6), (Frames{"2:Lea Tremblay", "2:Julie Roy", "2:Marc Tremblay", "3:1", "3:2", "3:3"}));
  EXPECT_EQ(NextFrames(engine, 7), (Frames{"2:Lea Tremblay", "2:Julie Roy", "2:Marc Tremblay", "3:1", "3:2", "3:3",
                                           "99"}));
  ExpectNoMoreFrames(engine);
  // The engine reads the next batch as usual.
  ASSERT_TRUE(engine.Send(RequestOf('B', {{'A', 1}})));
  EXPECT_EQ(NextFrames(engine, 3), (Frames{"2:Marc Tremblay", "3:1", "98"}));
  StopAndExpectCleanExit(engine);

  familystore::Store store(store_.path());
  for (uint32_t key = 1; key <= 32; ++key) {
    EXPECT_EQ(store.Get(kPrintQueueFile, key, 1), "") << "print queue of member " << key;
    EXPECT_EQ(store.Get(kResultsFile, key, 1), "") << "results page of member " << key;
    for (int file : kTransmissionFiles) EXPECT_EQ(store.Get(file, key, 1), "") << "file " << file << " of member " << key;
  }
  EXPECT_EQ(store.Get(kPrintQueueFile, 1, 3), stale) << "another plan keeps its outputs";
  EXPECT_NE(store.Get(kPrintQueueFile, 1, 0), "") << "the first request stored its print queue";
}

TEST_F(RequestLoopTest, ARefusedDependantIsAnsweredAloneWithTheMemberBlocks) {
  // Members 11 and 12 are the couple, so that the client number 1 that a
  // refused member's slot takes cannot be mistaken for the applicant's.
  {
    familystore::Store store(store_.path());
    store.PutMember(11, 0, familystore::Markup("Marc", "Tremblay", {{kProvResidence, "1"}, {kMaritalStatus, "2"}}));
    store.PutMember(12, 0, familystore::Markup("Julie", "Roy", {{kProvResidence, "1"}, {kMaritalStatus, "2"}}));
    // The children give their own province: only members 1 and 2 pass
    // theirs on.
    store.PutMember(13, 0, familystore::Markup("Lea", "Tremblay", {{kRelation, "4"}, {kProvResidence, "1"}}));
    store.PutMember(14, 0, familystore::Markup("Max", "Tremblay", {{kRelation, "3"}, {kProvResidence, "1"}}));
  }
  struct Case {
    const char* name;
    const char* settings;
    Frames frames;
    int exitCode;  // 1 while the refusal's errors page is the last one listing an error
  } cases[] = {
      // Refused in its first pass: neither the other dependant nor the
      // couple is computed; the blocks of the dependants not computed
      // answer 0, and the spouse, never computed, is not answered.
      {"first pass", "refuse=0:13", {"2:Lea Tremblay", "3:1", "3:0", "3:0", "99"}, 1},
      // Refused when computed again after the couple's rounds (the Quebec
      // children are): the spouse's outputs the refusal empties are not
      // answered either.  The family state is reset once more for the
      // second dependant's re-run, which clears the errors flag.
      {"re-run",
       "refuse-rerun=0:13",
       {"2:Lea Tremblay", "2:Max Tremblay", "2:Julie Roy", "2:Marc Tremblay", "2:Lea Tremblay", "3:1", "3:13", "3:14",
        "99"},
       0},
  };
  for (const Case& c : cases) {
    testsupport::TempDir work;
    EngineProcess engine(work.path());
    ASSERT_TRUE(Start(engine, c.settings)) << c.name;
    ASSERT_TRUE(engine.Send(RequestOf(' ', {{'D', 13}, {'D', 14}, {'S', 12}, {'A', 11}}))) << c.name;
    EXPECT_EQ(NextFrames(engine, static_cast<int>(c.frames.size())), c.frames) << c.name;
    ExpectNoMoreFrames(engine);
    SCOPED_TRACE(c.name);
    StopAndExpectCleanExit(engine, c.exitCode);
  }
}

TEST_F(RequestLoopTest, AQuitRequestFoundBeforeARoundEndsTheEngineWith254) {
  struct Case {
    const char* name;
    const char* settings;
    Frames frames;
  } cases[] = {
      // The dependant's first round ends with the request: its second round
      // does not start.
      {"in a dependant's rounds", "rounds=2;quit=1", {"2:Lea Tremblay"}},
      // The couple's first round (the third of the process) ends with it:
      // the spouse is loaded again, then the engine stops.
      {"in the couple's rounds", "rounds=2;quit=3", {"2:Lea Tremblay", "2:Julie Roy", "2:Marc Tremblay"}},
  };
  {
    familystore::Store store(store_.path());
    PutCouple(store, 0);
    store.PutMember(3, 0, familystore::Markup("Lea", "Tremblay", {{kRelation, "4"}}));
  }
  for (const Case& c : cases) {
    testsupport::TempDir work;
    EngineProcess engine(work.path());
    ASSERT_TRUE(Start(engine, c.settings)) << c.name;
    ASSERT_TRUE(engine.Send(RequestOf(' ', {{'D', 3}, {'S', 2}, {'A', 1}}))) << c.name;
    EXPECT_EQ(NextFrames(engine, static_cast<int>(c.frames.size())), c.frames) << c.name;
    EXPECT_EQ(engine.WaitExit(), 254) << c.name;
    ExpectNoMoreFrames(engine);
  }
}

TEST_F(RequestLoopTest, ABatchOfTwoHundredRequestsLeavesNoMemoryBehind) {
  {
    familystore::Store store(store_.path());
    // The family lives in Quebec: both children are re-run.
    store.PutMember(1, 0, familystore::Markup("Marc", "Tremblay", {{kProvResidence, "1"}, {kMaritalStatus, "2"}}));
    store.PutMember(2, 0, familystore::Markup("Julie", "Roy", {{kProvResidence, "1"}, {kMaritalStatus, "2"}}));
    store.PutMember(3, 0, familystore::Markup("Lea", "Tremblay", {{kRelation, "4"}}));
    store.PutMember(4, 0, familystore::Markup("Max", "Tremblay", {{kRelation, "3"}}));
  }
  // Several rounds, re-runs (the Quebec children) and a member block with
  // its medical file in every request.  Under the address sanitizer the
  // engine checks for leaks when it ends.
  EngineProcess engine(work_.path());
  ASSERT_TRUE(Start(engine, "rounds=2"));
  const Records family = {{'D', 3}, {'D', 4}, {'S', 2}, {'A', 1}};
  std::string batch = BatchBytes(200 * 4);
  for (int i = 0; i < 200; ++i) batch += RequestBytes(' ', family);
  ASSERT_TRUE(engine.Send(batch));
  const Frames each = {"2:Lea Tremblay", "2:Max Tremblay", "2:Julie Roy", "2:Marc Tremblay",
                       "2:Lea Tremblay", "2:Max Tremblay", "3:1",         "3:2",
                       "3:3",            "3:4"};
  for (int i = 0; i < 200; ++i) ASSERT_EQ(NextFrames(engine, static_cast<int>(each.size())), each) << "request " << i;
  EXPECT_EQ(NextFrames(engine, 1), Frames{"98"});
  StopAndExpectCleanExit(engine);
}

}  // namespace
