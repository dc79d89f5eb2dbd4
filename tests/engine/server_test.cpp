// The engine in server mode, started and fed as the web server does.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/engine/family_store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::BatchBytes;
using testsupport::EngineProcess;
using testsupport::Frame;
using testsupport::HeaderBytes;
using testsupport::RequestBytes;

namespace {

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(store_.path() + "/log");
    setupPath_ = work_.File("setup.bin");
    ASSERT_TRUE(testsupport::ServerSetup(store_.path()).WriteFile(setupPath_));
  }

  // Puts the input of members (key, plan, first name, last name) into the
  // store: the members whose keys married lists are married, those whose
  // keys children lists are children of the family, the others single.
  void PutMembers(const std::vector<std::tuple<uint32_t, int, std::string, std::string>>& members,
                  const std::vector<uint32_t>& married = {}, const std::vector<uint32_t>& children = {}) {
    familystore::Store store(store_.path());
    const auto in = [](const std::vector<uint32_t>& keys, uint32_t key) {
      return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    for (const auto& [key, plan, first, last] : members) {
      std::vector<std::pair<int, std::string>> fields;
      if (in(married, key)) fields.emplace_back(familystore::kMaritalStatus, "2");
      if (in(children, key)) fields.emplace_back(familystore::kRelation, "3");
      store.PutMember(key, plan, familystore::Markup(first, last, fields));
    }
  }

  std::vector<std::string> NextFrames(EngineProcess& engine, int n) { return engine.ReadFrameTexts(n); }

  // The engine is alive and reading headers: it answers a hello.
  void ExpectHello(EngineProcess& engine) {
    ASSERT_TRUE(engine.Send(HeaderBytes(-3)));
    EXPECT_EQ(NextFrames(engine, 5), (std::vector<std::string>{"100", "101", "102", "103", "104"}));
  }

  static void ExpectCleanStderr(const EngineProcess& engine) {
    std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
  }

  static bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  testsupport::TempDir work_;
  testsupport::TempDir store_;
  std::string setupPath_;
};

TEST_F(ServerTest, RefusesToStartWithoutTheRightLaunchPassword) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool configure;
  } cases[] = {
      {"no argument", {}, true},
      {"five arguments", {"Z123", "3", "4", "5", "6"}, true},
      {"wrong password", {"Z124", "3", "4", "5", "6", "7"}, true},
      {"password not configured", {"Z123", "3", "4", "5", "6", "7"}, false},
      {"password as a prefix", {"Z1234", "3", "4", "5", "6", "7"}, true},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    EngineProcess engine(dir.path());
    testsupport::EnvList env;
    if (c.configure) env.emplace_back("CALCENGINE_LAUNCH_PASSWORD", testsupport::kTestPassword);
    ASSERT_TRUE(engine.StartArgs(c.args, env)) << c.name;
    EXPECT_EQ(engine.WaitExit(), 255) << c.name;
    auto lines = engine.LogLines();
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_NE(lines[0].find(" ~M=calcs:Missing signature password not-ZU_RERODEZ"), std::string::npos) << c.name;
    EXPECT_EQ(lines[0].find("Z12"), std::string::npos) << "the password never reaches the log";
    ExpectCleanStderr(engine);
  }
}

TEST_F(ServerTest, AnUnusableSetupHandleEndsTheEngine) {
  for (const char* handle : {"abc", "999", "-1"}) {
    testsupport::TempDir dir;
    EngineProcess engine(dir.path());
    EngineProcess::ServerOptions options;
    options.setupHandleText = handle;
    ASSERT_TRUE(engine.StartServer(setupPath_, options));
    EXPECT_EQ(engine.WaitExit(), 255) << handle;
    EXPECT_TRUE(Contains(engine.LogLines(), " ~M=calcs:Cannot init setup")) << handle;
  }
}

TEST_F(ServerTest, HelloFramesCarryTheirValuesAndHeadersMinusOneAndTwoGetNoAnswer) {
  EngineProcess engine(work_.path());
  EngineProcess::ServerOptions options;
  options.password = "z123";  // compared without regard to case
  ASSERT_TRUE(engine.StartServer(setupPath_, options));
  ASSERT_TRUE(engine.Send(HeaderBytes(-3)));
  const uint32_t kValues[] = {1, 2005, 1, 0, 1};
  for (int i = 0; i < 5; ++i) {
    Frame f;
    ASSERT_TRUE(engine.ReadFrame(&f));
    EXPECT_EQ(f.code, 100 + i);
    ASSERT_EQ(f.payload.size(), 4u);
    EXPECT_EQ(f.Number(), kValues[i]);
  }
  // -1 and -2 have no filler bytes and no answer: the next frames are the
  // hello's.
  ASSERT_TRUE(engine.Send(HeaderBytes(-1) + HeaderBytes(-2)));
  ExpectHello(engine);
  ASSERT_TRUE(engine.Send(HeaderBytes(0)));
  EXPECT_EQ(engine.WaitExit(), 0);
  EXPECT_TRUE(engine.LogLines().empty());
  ExpectCleanStderr(engine);
}

TEST_F(ServerTest, OnlyABatchHeaderReReadsTheSetupStream) {
  EngineProcess engine(work_.path());
  ASSERT_TRUE(engine.StartServer(setupPath_));
  ExpectHello(engine);
  // The server changes the stream: a library folder that cannot hold a store.
  auto changed = testsupport::ServerSetup(store_.path());
  changed.Set("LibraryDirectory", work_.File("no/such/folder"));
  changed.Set("StationCode", "NEW1");
  ASSERT_TRUE(changed.WriteFile(setupPath_));

  ASSERT_TRUE(engine.Send(HeaderBytes(-1)));
  ExpectHello(engine);
  EXPECT_FALSE(Contains(engine.LogLines(), "RYL call")) << "header -1 reads nothing";

  // -5: two filler bytes, a setup read (the library cannot open), then the
  // next header.
  ASSERT_TRUE(engine.Send(BatchBytes(-5)));
  ExpectHello(engine);
  auto lines = engine.LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("~U=NEW1 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("~M=calcs:RYL call BADOPEN"), std::string::npos) << lines[0];

  ASSERT_TRUE(engine.Send(HeaderBytes(0)));
  EXPECT_EQ(engine.WaitExit(), 0);
  ExpectCleanStderr(engine);
}

TEST_F(ServerTest, EachRequestIsAnsweredPerMemberAndTheBatchEndsWithFrame98) {
  PutMembers({{1, 0, "Marc", "Tremblay"}, {2, 0, "Julie", "Roy"}, {3, 0, "Lea", "Tremblay"},
              {7, 2, "Anne", "Plan"}, {8, 0, "Paul", "Lemieux"}, {11, 0, "Eve", "Lemieux"}},
             {1, 2}, {3, 11});
  EngineProcess engine(work_.path());
  ASSERT_TRUE(engine.StartServer(setupPath_));
  ASSERT_TRUE(engine.Send(BatchBytes(3) + RequestBytes(' ', {{'D', 3}, {'S', 2}, {'A', 1}})));
  EXPECT_EQ(NextFrames(engine, 7), (std::vector<std::string>{"2:Lea Tremblay", "2:Julie Roy", "2:Marc Tremblay",
                                                             "3:1", "3:2", "3:3", "98"}));

  // Two requests in one batch: frame 98 only after the last.  The plan
  // letter chooses the records read.
  ASSERT_TRUE(engine.Send(BatchBytes(3) + RequestBytes('B', {{'A', 7}}) +
                          RequestBytes(' ', {{'E', 9}, {'N', 11}, {'A', 8}})));
  EXPECT_EQ(NextFrames(engine, 7), (std::vector<std::string>{"2:Anne Plan", "3:7", "2:Eve Lemieux",
                                                             "2:Paul Lemieux", "3:8", "3:11", "98"}));

  ASSERT_TRUE(engine.Send(HeaderBytes(0)));
  EXPECT_EQ(engine.WaitExit(), 0);
  ExpectCleanStderr(engine);
}

TEST_F(ServerTest, AnUnknownRecordLetterIsLoggedAndEndsTheBatchAtTheNextApplicant) {
  PutMembers({{1, 0, "Marc", "Tremblay"}, {3, 0, "Lea", "Tremblay"}, {5, 0, "Max", "Tremblay"}}, {}, {3, 5});
  EngineProcess engine(work_.path());
  ASSERT_TRUE(engine.StartServer(setupPath_));
  // The header counts 5 records; after the bad one the count is forgotten.
  ASSERT_TRUE(engine.Send(BatchBytes(5) + RequestBytes(' ', {{'D', 3}, {'Q', 4}, {'D', 5}, {'A', 1}})));
  EXPECT_EQ(NextFrames(engine, 7), (std::vector<std::string>{"2:Lea Tremblay", "2:Max Tremblay", "2:Marc Tremblay",
                                                             "3:1", "3:3", "3:5", "98"}));
  ExpectHello(engine);
  auto lines = engine.LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" ~M=calcs:322"), std::string::npos) << lines[0];
  ASSERT_TRUE(engine.Send(HeaderBytes(0)));
  EXPECT_EQ(engine.WaitExit(), 0);
  ExpectCleanStderr(engine);
}

TEST_F(ServerTest, DependantsBeyondThirtyAreCountedButNotKept) {
  PutMembers({{1, 0, "Marc", "Tremblay"}});
  {
    // The dependants give a date of birth and nothing else.
    familystore::Store store(store_.path());
    for (uint32_t i = 0; i < 34; ++i)
      store.PutMember(100 + i, 0, familystore::Markup("", "", {{familystore::kRelation, "3"}}));
  }
  EngineProcess engine(work_.path());
  ASSERT_TRUE(engine.StartServer(setupPath_));
  std::vector<std::pair<char, uint32_t>> records;
  for (uint32_t i = 0; i < 34; ++i) records.emplace_back('D', 100 + i);
  records.emplace_back('A', 1);
  ASSERT_TRUE(engine.Send(BatchBytes(35) + RequestBytes(' ', records)));
  // Dependants without names are computed all the same: their progress
  // texts are the blank of two empty names.
  std::vector<std::string> expected(30, "2: ");
  expected.push_back("2:Marc Tremblay");
  expected.push_back("3:1");
  for (uint32_t i = 0; i < 30; ++i) expected.push_back("3:" + std::to_string(100 + i));
  expected.push_back("98");
  EXPECT_EQ(NextFrames(engine, 63), expected);
  ExpectHello(engine);  // the input is still read in step
  ASSERT_TRUE(engine.Send(HeaderBytes(0)));
  EXPECT_EQ(engine.WaitExit(), 0);
  ExpectCleanStderr(engine);
}

TEST_F(ServerTest, FramesToAClosedOutputPipeDoNotEndTheEngine) {
  PutMembers({{1, 0, "Marc", "Tremblay"}});
  EngineProcess engine(work_.path());
  ASSERT_TRUE(engine.StartServer(setupPath_));
  engine.CloseOutput();
  ASSERT_TRUE(engine.Send(HeaderBytes(-3) + BatchBytes(1) + RequestBytes(' ', {{'A', 1}}) + HeaderBytes(0)));
  EXPECT_EQ(engine.WaitExit(), 0) << "not ended by a broken pipe";
  ExpectCleanStderr(engine);
}

TEST_F(ServerTest, TheEndOfTheInputPipeEndsTheEngineWithMinusOne) {
  // The web server is gone wherever the input stops: between batches, inside
  // a header, in the fillers, after the plan letter, inside a record.
  const std::string batch = BatchBytes(2) + RequestBytes(' ', {{'S', 2}, {'A', 1}});
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"nothing sent", ""},
      {"half a header", batch.substr(0, 1)},
      {"one filler byte", batch.substr(0, 3)},
      {"plan letter only", batch.substr(0, 5)},
      {"half a record", batch.substr(0, 9)},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    EngineProcess engine(dir.path());
    ASSERT_TRUE(engine.StartServer(setupPath_)) << c.name;
    ASSERT_TRUE(engine.Send(c.bytes)) << c.name;
    engine.CloseInput();
    // Neither the event nor the parent says anything: only the end of the
    // input can end the engine here.
    EXPECT_EQ(engine.WaitExit(20000), 255) << c.name;
    Frame f;
    EXPECT_FALSE(engine.ReadFrame(&f, 100)) << c.name;
    ExpectCleanStderr(engine);
  }
}

}  // namespace
