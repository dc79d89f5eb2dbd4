// Plays the web server for tests: starts build/calcengine with a setup file,
// an event, the two pipes and a parent process id as the server would, sends
// batch headers and requests, reads reply frames and waits for the engine to
// end.  Every read and every wait has a time limit, so a test never hangs.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/setupblock.h"

namespace testsupport {

// The launch password the harness configures by default.
inline constexpr const char* kTestPassword = "Z123";

// Pipe protocol bytes.
std::string HeaderBytes(int16_t header);          // the i16 alone
std::string BatchBytes(int16_t header);           // the i16 and its two filler bytes
std::string MemberRecord(char letter, uint32_t firstKey, uint32_t clientNumber);
// A request: the plan letter and member records given as (letter, client
// number), each with the applicant's number as first key.
std::string RequestBytes(char plan, const std::vector<std::pair<char, uint32_t>>& records);

struct Frame {
  uint16_t code = 0;
  std::string payload;
  // The payload read as a little-endian u32 (0 when it is not 4 bytes).
  uint32_t Number() const;
};

// A setup block for server tests: store and second event log in dir,
// station code "TST1", version 1001, tax year 2005, language E.
setupblock::Builder ServerSetup(const std::string& dir);

// The lines of an event-log file (without their "\r\n"); empty when the file
// does not exist.
std::vector<std::string> ReadLogLines(const std::string& path);

// Environment variables for the engine, on top of the test's own
// environment without any CALCENGINE_ variable.
using EnvList = std::vector<std::pair<std::string, std::string>>;

// For tests that call engine code in-process: makes a fresh current folder
// with "log" in it and points LogDirectory at a second fresh folder with its
// own "log", so that both event-log files land where the test can read them.
// Restores the current folder and LogDirectory afterwards.
class EventLogSandbox {
 public:
  EventLogSandbox();
  ~EventLogSandbox();
  EventLogSandbox(const EventLogSandbox&) = delete;
  EventLogSandbox& operator=(const EventLogSandbox&) = delete;
  const std::string& cwd() const { return cwd_; }
  const std::string& logDirectory() const { return logDir_; }
  std::vector<std::string> Lines() const;        // under the current folder
  std::vector<std::string> SecondLines() const;  // under LogDirectory
  // The "~M=calcs:" texts of the lines under the current folder.
  std::vector<std::string> Messages() const;

 private:
  std::string oldCwd_;
  std::string oldLogDirectory_;
  std::string cwd_;
  std::string logDir_;
};

// Starts the engine program; with CALCENGINE_TEST_CALC among the variables
// given, the test build of it that reads the calculation knobs
// (tests/calcknobs/calcknobs.h).
class EngineProcess {
 public:
  // workDir: the engine's current folder; "log" is made in it.
  explicit EngineProcess(const std::string& workDir);
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  struct ServerOptions {
    std::string password = kTestPassword;  // the first argument
    bool configurePassword = true;         // CALCENGINE_LAUNCH_PASSWORD = kTestPassword
    bool summary = false;                  // the "W" argument
    std::string setupHandleText;           // replaces the setup descriptor's number
    EnvList env;
  };

  // The parent process id given to the engine becomes a stand-in process
  // that KillParent can end.  Call before StartServer.
  bool UseStandInParent();

  // Server mode with the setup file at setupPath.
  bool StartServer(const std::string& setupPath, const ServerOptions& options);
  bool StartServer(const std::string& setupPath) { return StartServer(setupPath, ServerOptions()); }

  // Any command line (test mode, wrong or missing passwords).
  bool StartArgs(const std::vector<std::string>& args, const EnvList& env = {});

  bool Send(const std::string& bytes);
  // The next frame; false on time-out, at the end of the pipe or when the
  // engine was started without pipes.
  bool ReadFrame(Frame* frame, int timeoutMs = 5000);
  // The next n frames as texts: "2:<text>", "3:<client number>" or the
  // code alone; "none" where no frame came in time.
  std::vector<std::string> ReadFrameTexts(int n);
  // Signals the event (one byte on its pipe).
  void SignalEvent();
  // Closes the parent's end of the input pipe.
  void CloseInput();
  // Closes the parent's end of the output pipe (frames then go nowhere).
  void CloseOutput();
  // Ends the stand-in parent (and reaps it).
  void KillParent();

  bool Running();
  // The exit status (255 for -1, 254 for -2), 128 + signal for a signal, or
  // -1 when the engine had not ended in time (it is then killed).
  int WaitExit(int timeoutMs = 10000);

  pid_t pid() const { return pid_; }
  pid_t parentPid() const { return parent_; }
  std::string StdOut() const;
  std::string StdErr() const;
  // The event log under the engine's current folder.
  std::vector<std::string> LogLines() const;

 private:
  bool Launch(const std::vector<std::string>& args, const EnvList& env, const std::vector<int>& inherited);

  std::string workDir_;
  pid_t pid_ = -1;
  pid_t parent_ = -1;  // stand-in parent, when used
  int exitStatus_ = -1;
  int eventWrite_ = -1;
  int inputWrite_ = -1;
  int outputRead_ = -1;
  std::string pending_;  // bytes read from the output pipe, not yet a frame
};

}  // namespace testsupport
