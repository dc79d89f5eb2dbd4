#include "tests/support/engine_harness.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/settings.h"

extern char** environ;

namespace testsupport {

namespace {

// Writes the low byte first whatever the host's byte order: 0x0102 in 2 bytes becomes 02 01.
void PutLe(std::string* out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A file that cannot be opened reads as empty text, not as an error.
std::string FileText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The reset to -1 makes a second close harmless, so the destructor can run after CloseInput or
// CloseOutput.
void CloseFd(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

// The steady clock keeps deadlines right when the system time is changed.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string HeaderBytes(int16_t header) {
  std::string out;
  PutLe(&out, static_cast<uint16_t>(header), 2);
  return out;
}

// The explicit length 2 keeps the two zero bytes; built from the bare literal, the string would be
// empty.
std::string BatchBytes(int16_t header) { return HeaderBytes(header) + std::string("\0\0", 2); }

std::string MemberRecord(char letter, uint32_t firstKey, uint32_t clientNumber) {
  std::string out(1, letter);
  PutLe(&out, firstKey, 4);
  PutLe(&out, clientNumber, 4);
  return out;
}

// The applicant's number is found in a pass of its own because every record carries it, including
// those ahead of 'A'. The last 'A' wins, and without one the key is 0. Two records give 1 + 2 * 9
// = 19 bytes.
std::string RequestBytes(char plan, const std::vector<std::pair<char, uint32_t>>& records) {
  uint32_t applicant = 0;
  for (const auto& r : records)
    if (r.first == 'A') applicant = r.second;
  std::string out(1, plan);
  for (const auto& r : records) out += MemberRecord(r.first, applicant, r.second);
  return out;
}

// A payload that is not 4 bytes long gives 0, the same as a real zero.
uint32_t Frame::Number() const {
  if (payload.size() != 4) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(payload[static_cast<size_t>(i)]);
  return v;
}

setupblock::Builder ServerSetup(const std::string& dir) {
  setupblock::Builder b;
  b.Set("LibraryDirectory", dir);
  b.Set("LogDirectory", dir);
  b.Set("StationCode", "TST1");
  b.Set("VersionNumber", "1001");
  b.Set("TaxYear", "2005");
  b.Set("EngineLanguage", "E");
  return b;
}

// Only CR LF ends a line. Text after the last one is kept as a line of its own, so a half-written
// entry still shows; an empty file gives no lines.
std::vector<std::string> ReadLogLines(const std::string& path) {
  std::string text = FileText(path);
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

namespace {

// mkdtemp overwrites the X's in place, so it needs a writable, terminated copy of the template.
// Failure returns an empty string.
std::string MakeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "calcengine-log-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  if (!mkdtemp(buf.data())) return "";
  std::string dir = buf.data();
  std::filesystem::create_directories(dir + "/log");
  return dir;
}

}  // namespace

// The working directory and LogDirectory point to two different places, so Lines and SecondLines
// can tell which log was written. The old values are saved before either is changed.
EventLogSandbox::EventLogSandbox() {
  oldCwd_ = std::filesystem::current_path().string();
  oldLogDirectory_ = LogDirectory;
  cwd_ = MakeTempDir();
  logDir_ = MakeTempDir();
  std::filesystem::current_path(cwd_);
  std::memset(LogDirectory, 0, sizeof LogDirectory);
  std::memcpy(LogDirectory, logDir_.data(), strnlen(logDir_.c_str(), sizeof LogDirectory - 1));
}

EventLogSandbox::~EventLogSandbox() {
  std::error_code ec;
  // Leaves the temporary directory before it is removed; the error code form keeps the destructor
  // from throwing.
  std::filesystem::current_path(oldCwd_, ec);
  std::memset(LogDirectory, 0, sizeof LogDirectory);
  std::memcpy(LogDirectory, oldLogDirectory_.data(), strnlen(oldLogDirectory_.c_str(), sizeof LogDirectory - 1));
  std::filesystem::remove_all(cwd_, ec);
  std::filesystem::remove_all(logDir_, ec);
}

std::vector<std::string> EventLogSandbox::Lines() const { return ReadLogLines(cwd_ + "/log/ZK#EVENT.TXT"); }

std::vector<std::string> EventLogSandbox::SecondLines() const {
  return ReadLogLines(logDir_ + "/log/ZK#EVENT.TXT");
}

std::vector<std::string> EventLogSandbox::Messages() const {
  std::vector<std::string> out;
  for (const std::string& line : Lines()) {
    size_t at = line.find(" ~M=calcs:");
    // The marker is 10 characters long; a line without it is returned whole.
    out.push_back(at == std::string::npos ? line : line.substr(at + 10));
  }
  return out;
}

EngineProcess::EngineProcess(const std::string& workDir) : workDir_(workDir) {
  signal(SIGPIPE, SIG_IGN);  // an engine that has ended must not end the test
  std::error_code ec;
  std::filesystem::create_directories(workDir_ + "/log", ec);
}

// An exitStatus_ of -1 means the child has not been reaped, so its pid is still its own. After
// reaping, the system may give that number to another process.
EngineProcess::~EngineProcess() {
  if (pid_ > 0 && exitStatus_ == -1) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (parent_ > 0) {
    kill(parent_, SIGKILL);
    waitpid(parent_, nullptr, 0);
  }
  CloseFd(&eventWrite_);
  CloseFd(&inputWrite_);
  CloseFd(&outputRead_);
}

bool EngineProcess::UseStandInParent() {
  pid_t p = fork();
  if (p < 0) return false;
  if (p == 0) {
    alarm(300);  // never outlives a test run that lost track of it
    for (;;) pause();
  }
  parent_ = p;
  return true;
}

// True means only that the fork worked. A failed chdir or execve shows up later as exit status
// 127.
bool EngineProcess::Launch(const std::vector<std::string>& args, const EnvList& env,
                           const std::vector<int>& inherited) {
  // Everything the child needs is prepared before the fork.
  std::vector<std::string> envText;
  // CALCENGINE_ variables of the test run itself are dropped, so only those in env reach the
  // engine.
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, "CALCENGINE_", 11) != 0) envText.push_back(*e);
  for (const auto& kv : env) envText.push_back(kv.first + "=" + kv.second);
  std::vector<char*> envp;
  for (auto& s : envText) envp.push_back(s.data());
  envp.push_back(nullptr);
  // Knobs for the calculation need the test build of the engine program;
  // the shipped one does not read them.
  bool knobs = false;
  for (const auto& kv : env) knobs = knobs || kv.first == "CALCENGINE_TEST_CALC";
  std::string program = knobs ? CALCENGINE_KNOBS_PATH : CALCENGINE_PATH;
  std::vector<std::string> argText;
  argText.push_back(program);
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argText) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::string outPath = workDir_ + "/engine.out";
  std::string errPath = workDir_ + "/engine.err";
  int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (outFd < 0 || errFd < 0 || nullFd < 0) return false;

  pid_t p = fork();
  if (p < 0) return false;
  if (p == 0) {
    if (chdir(workDir_.c_str()) != 0) _exit(127);
    // Descriptors made by dup2 do not inherit close-on-exec, so 0, 1 and 2 survive execve while
    // the originals close.
    dup2(nullFd, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    for (int fd : inherited) fcntl(fd, F_SETFD, 0);  // handed over by number
    signal(SIGPIPE, SIG_DFL);  // as a parent that does not ignore it would leave it
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(outFd);
  close(errFd);
  close(nullFd);
  pid_ = p;
  exitStatus_ = -1;
  return true;
}

bool EngineProcess::StartServer(const std::string& setupPath, const ServerOptions& options) {
  int setupFd = open(setupPath.c_str(), O_RDONLY | O_CLOEXEC);
  int event[2], input[2], output[2];
  if (setupFd < 0 || pipe2(event, O_CLOEXEC) != 0 || pipe2(input, O_CLOEXEC) != 0 ||
      pipe2(output, O_CLOEXEC) != 0)
    return false;
  EnvList env = options.env;
  if (options.configurePassword) env.emplace_back("CALCENGINE_LAUNCH_PASSWORD", kTestPassword);
  pid_t parent = parent_ > 0 ? parent_ : getpid();
  std::vector<std::string> args = {
      options.password,
      options.setupHandleText.empty() ? std::to_string(setupFd) : options.setupHandleText,
      std::to_string(event[0]),
      std::to_string(input[0]),
      std::to_string(output[1]),
      std::to_string(parent)};
  if (options.summary) args.push_back("W");
  bool started = Launch(args, env, {setupFd, event[0], input[0], output[1]});
  // The child has its own copies now. If the test kept the output's write end, reading would never
  // see end of file after the engine exits.
  close(setupFd);
  close(event[0]);
  close(input[0]);
  close(output[1]);
  eventWrite_ = event[1];
  inputWrite_ = input[1];
  outputRead_ = output[0];
  return started;
}

bool EngineProcess::StartArgs(const std::vector<std::string>& args, const EnvList& env) {
  return Launch(args, env, {});
}

bool EngineProcess::Send(const std::string& bytes) {
  if (inputWrite_ < 0) return false;
  size_t put = 0;
  // A pipe may take only part of the bytes, so the rest is sent in further rounds.
  while (put < bytes.size()) {
    ssize_t w = write(inputWrite_, bytes.data() + put, bytes.size() - put);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    put += static_cast<size_t>(w);
  }
  return true;
}

// The length field counts the 2 code bytes and the payload but not itself: length 6 means 8 bytes
// in all, 4 of them payload. Bytes past the frame stay in pending_ for the next call, and a frame
// already buffered is returned without waiting.
bool EngineProcess::ReadFrame(Frame* frame, int timeoutMs) {
  if (outputRead_ < 0) return false;
  int64_t deadline = NowMs() + timeoutMs;
  for (;;) {
    if (pending_.size() >= 4) {
      size_t length = static_cast<unsigned char>(pending_[0]) | static_cast<unsigned char>(pending_[1]) << 8;
      if (length < 2) return false;  // not a frame
      size_t total = 2 + length;
      if (pending_.size() >= total) {
        frame->code = static_cast<uint16_t>(static_cast<unsigned char>(pending_[2]) |
                                            static_cast<unsigned char>(pending_[3]) << 8);
        frame->payload = pending_.substr(4, total - 4);
        pending_.erase(0, total);
        return true;
      }
    }
    // Worked out anew each round, so partial reads and interruptions do not stretch the timeout.
    int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    struct pollfd p = {outputRead_, POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    char buf[4096];
    ssize_t n = read(outputRead_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    pending_.append(buf, static_cast<size_t>(n));
  }
}

void EngineProcess::SignalEvent() {
  if (eventWrite_ >= 0) (void)!write(eventWrite_, "!", 1);
}

void EngineProcess::CloseInput() { CloseFd(&inputWrite_); }

void EngineProcess::CloseOutput() {
  CloseFd(&outputRead_);
  pending_.clear();
}

void EngineProcess::KillParent() {
  if (parent_ <= 0) return;
  kill(parent_, SIGKILL);
  waitpid(parent_, nullptr, 0);
  // Stops the destructor from killing and reaping the same pid again.
  parent_ = -1;
}

// Also reaps the child: the first call after it ends stores the status, and later calls must not
// wait for it again. Death by a signal is stored as 128 plus its number, so SIGKILL (9) gives 137.
bool EngineProcess::Running() {
  if (pid_ <= 0 || exitStatus_ != -1) return false;
  int status = 0;
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  return r == 0;
}

int EngineProcess::WaitExit(int timeoutMs) {
  int64_t deadline = NowMs() + timeoutMs;
  while (Running()) {
    if (NowMs() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      // Differs from -1, so Running and the destructor treat the child as reaped; callers still
      // get -1, also on later calls.
      exitStatus_ = -2;  // killed by the harness
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return exitStatus_ == -2 ? -1 : exitStatus_;
}

std::string EngineProcess::StdOut() const { return FileText(workDir_ + "/engine.out"); }

std::string EngineProcess::StdErr() const { return FileText(workDir_ + "/engine.err"); }

std::vector<std::string> EngineProcess::LogLines() const { return ReadLogLines(workDir_ + "/log/ZK#EVENT.TXT"); }

}  // namespace testsupport

namespace testsupport {

// Stops at the first frame that fails to arrive and marks it "none", so the result can be shorter
// than n and a silent engine costs one timeout, not n.
std::vector<std::string> EngineProcess::ReadFrameTexts(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    Frame f;
    if (!ReadFrame(&f)) {
      out.push_back("none");
      break;
    }
    if (f.code == 3) out.push_back("3:" + std::to_string(f.Number()));
    else if (f.code == 2) out.push_back("2:" + f.payload);
    else out.push_back(std::to_string(f.code));
  }
  return out;
}

}  // namespace testsupport
