// calcengine: the calculation side of the tax service.
//
// Server mode (started by the web server):
//   calcengine PASSWORD SETUP EVENT INPUT OUTPUT PARENT [W]
// with the launch password, the inherited descriptors of the setup stream,
// the event, the input pipe and the output pipe, and the web server's
// process id; "W" asks for summary frames.
//
// Test mode (one family from the command line):
//   calcengine TEST[plan] DIR APPLICANT [SPOUSE [DEPENDANT ...]]
// DIR holds the client-data store, the setup file "ZK#SETUP" (optional) and
// the second event log; "@" before the applicant reuses an existing list
// file instead of writing one.
//
// A command line the engine cannot use, and a test run that ends with
// another code than 0, leave one line on standard error saying why.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/enginefile.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "engine/requestloop.h"
#include "engine/setup.h"
#include "engine/start.h"
#include "engine/watchdog.h"
#include "output/efile/x12state.h"
#include "platform/os/os.h"

namespace {

constexpr const char* kTestSetupFile = "ZK#SETUP";

const std::string kTestUsage = "calcengine TEST[plan] DIR APPLICANT [SPOUSE [DEPENDANT ...]]";
const std::string kServerUsage = "calcengine PASSWORD SETUP EVENT INPUT OUTPUT PARENT [W]";

[[noreturn]] void Refuse(const std::string& text) { RefuseAndExit(kExitFailure, text.c_str()); }

int32_t DecimalArgument(const char* text) {
  int32_t value = -1;
  return os::ParseDecimal(text, &value) ? value : -1;
}

// Test mode: the setup file of the test folder stands for the setup stream.
// Without one, every setup read fails and the defaults hold.
void OpenTestSetup(const char* dir) {
  std::string path = std::string(dir) + "/" + kTestSetupFile;
  int fd = os::OpenForReading(path.c_str());
  if (fd < 0) return;
  char text[16];
  int n = std::snprintf(text, sizeof text, "%d", fd);
  AccessEngineFile(kSetupFileId, kFileOpen, 0, text, static_cast<uint32_t>(n));
}

}  // namespace

int main(int argc, char** argv) {
  // 1. Initial values, the settings of the engine and the run clock.
  os::IgnoreBrokenPipes();
  os::KeepFreedMemory();
  EngineLanguage = 'E';
  InputPipe = -1;
  OutputPipe = -1;
  PendingRecords = 0;
  QuitFlag.store(0);
  SummaryMode = false;
  EditionCode = 4;
  LayoutCode = 4;
  ListX12Segments = 0;
  LoadEngineSettings();
  bool testMode = argc > 1 && IsTestModeArgument(argv[1]);
  if (testMode) {
    // Test runs may fix the clock, so that they are reproducible and can
    // fall inside the filing seasons of the year.
    const char* now = std::getenv("CALCENGINE_NOW");
    if (now && !os::SetClockOverride(now)) SayOnTerminal("CALCENGINE_NOW ignored: expected YYYY-MM-DDTHH:MM:SS");
  }
  SetRunDateTime();

  // 2. The mode.  What the terminal is told never repeats the first
  // argument: it may be a password.
  if (testMode) {
    RunMode = 1;
  } else if (argc - 1 >= 6 && MatchesLaunchPassword(argv[1])) {
    RunMode = 0;
  } else {
    EventLog("Missing signature password not-ZU_RERODEZ");
    if (argc < 2) Refuse("no arguments; for one family run: " + kTestUsage);
    if (argc - 1 < 6)
      Refuse("server mode needs six arguments: " + kServerUsage + "; for one family run: " + kTestUsage);
    Refuse("wrong launch password, or CALCENGINE_LAUNCH_PASSWORD is not set; the first argument must be the "
           "password that setting holds");
  }

  if (RunMode == 0) {
    // 3. Server mode: the inherited handles and the watchdog.
    SummaryMode = argc > 7 && (std::strcmp(argv[7], "W") == 0 || std::strcmp(argv[7], "w") == 0);
    EventHandle = DecimalArgument(argv[3]);
    InputPipe = DecimalArgument(argv[4]);
    OutputPipe = DecimalArgument(argv[5]);
    ParentProcessId = static_cast<uint32_t>(DecimalArgument(argv[6]));
    StartWatchdog();
    // 5. The setup stream.
    if (AccessEngineFile(kSetupFileId, kFileOpen, 0, argv[2], static_cast<uint32_t>(std::strlen(argv[2]))) != 0) {
      EventLog("Cannot init setup");
      Refuse("cannot read the setup stream: the second argument must be the number of an inherited descriptor "
             "of a file");
    }
  } else {
    // 4. Test mode: the folder, the list file and the setup file.  Without
    // a folder and an applicant there is nothing to run.
    if (argc < 4 || argv[2][0] == 0) Refuse("TEST needs a store folder and an applicant number: " + kTestUsage);
    if (!SetTestDirectory(argv[2])) {
      std::printf("Directory name too long - review command line arguments\a\n");
      std::fflush(stdout);
      Refuse("the folder name is longer than 256 characters; give a shorter path to it");
    }
    if (argv[3][0] != '@') {
      if (!IsClientNumberArgument(argv[3]))
        Refuse("the applicant must be a client number of 1 or more: " + kTestUsage);
      WriteListFile(argc, argv);
    }
    OpenTestSetup(argv[2]);
  }

  // 6. The engine state.
  InitSession();
  if (QuitFlag.load() != 0) ExitEngine(kExitQuit);

  // 7. The requests.
  if (RunMode == 0) {
    for (;;) RunRequests();
  }
  RunRequests();
  ExitEngine(kExitDone);
}
