// The watchdog: when the web server signals the event or goes away, the
// engine ends with -1 (255) after leaving its main thread ten seconds.
// These tests take about 12 seconds each.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::EngineProcess;
using testsupport::HeaderBytes;

namespace {

class WatchdogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(store_.path() + "/log");
    setupPath_ = work_.File("setup.bin");
    ASSERT_TRUE(testsupport::ServerSetup(store_.path()).WriteFile(setupPath_));
  }

  // The engine answers, so it is running and waiting for a batch.
  static void ExpectAnswering(EngineProcess& engine) {
    ASSERT_TRUE(engine.Send(HeaderBytes(-3)));
    for (int i = 0; i < 5; ++i) {
      testsupport::Frame f;
      ASSERT_TRUE(engine.ReadFrame(&f));
      EXPECT_EQ(f.code, 100 + i);
    }
  }

  // The engine does not end at once: the watchdog leaves the main thread its
  // grace time first.  Then it ends with -1.
  static void ExpectWatchdogEnd(EngineProcess& engine) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(engine.Running());
    EXPECT_EQ(engine.WaitExit(30000), 255);
    std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
  }

  testsupport::TempDir work_;
  testsupport::TempDir store_;
  std::string setupPath_;
};

TEST_F(WatchdogTest, ASignalledEventEndsTheEngine) {
  EngineProcess engine(work_.path());
  ASSERT_TRUE(engine.StartServer(setupPath_));
  ExpectAnswering(engine);
  engine.SignalEvent();
  ExpectWatchdogEnd(engine);
}

TEST_F(WatchdogTest, AParentThatHasGoneEndsTheEngine) {
  EngineProcess engine(work_.path());
  ASSERT_TRUE(engine.UseStandInParent());
  ASSERT_TRUE(engine.StartServer(setupPath_));
  ExpectAnswering(engine);
  engine.KillParent();
  ExpectWatchdogEnd(engine);
}

}  // namespace
