/*
 * Exercises the operating system helpers against real pipes, files, child processes and a thread.
 * Pipes stand in for connections: one end is written, delayed or closed, and the helper on the
 * other end must report the bytes, the end of the stream or an error. The tests share no
 * descriptors, but ignoring broken pipes changes the whole process and stays in force afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/os.h"
#include "tests/support/test_support.h"

TEST(Os, ParseDecimalTakesPlainNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"0", true, 0},          {"17", true, 17},      {" 5", true, 5},         {"2147483647", true, 2147483647},
      {"2147483648", false, 0}, {"-1", false, 0},      {"+3", false, 0},        {"12x", false, 0},
      {"", false, 0},          {"0x10", false, 0},     {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    // 2147483647 is the largest int32_t; one more must be refused, not wrapped. After a refusal
    // the output value is left unchecked.
    int32_t v = -7;
    EXPECT_EQ(os::ParseDecimal(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  int32_t v;
  EXPECT_FALSE(os::ParseDecimal(nullptr, &v));
}

TEST(Os, ExactReadsSurvivePartialTransfersAndSeeEndOfStream) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // The two header bytes arrive one at a time.
    close(p[0]);
    (void)!write(p[1], "\x03", 1);
    // The pause makes it likely that the first read gets a single byte, so ReadExact has to read
    // again to fill the header.
    usleep(20000);
    (void)!write(p[1], "\x00" "abc", 4);
    _exit(0);
  }
  // The parent must drop its own write end, or the stream would never end and the read of 8 bytes
  // would wait forever after "abc".
  close(p[1]);
  unsigned char head[2];
  EXPECT_EQ(os::ReadExact(p[0], head, 2), 2);
  EXPECT_EQ(head[0], 3);
  EXPECT_EQ(head[1], 0);
  char rest[8];
  EXPECT_EQ(os::ReadExact(p[0], rest, 8), 3) << "short at the end of the stream";
  EXPECT_EQ(os::ReadExact(p[0], rest, 1), 0);
  close(p[0]);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(os::ReadExact(-1, rest, 1), -1);
}

TEST(Os, WriteToAClosedPipeFailsInsteadOfEndingTheProcess) {
  // By default a write to a pipe without a reader raises SIGPIPE, which would end the test program
  // before WriteAll could return false.
  os::IgnoreBrokenPipes();
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  close(p[0]);
  EXPECT_FALSE(os::WriteAll(p[1], "frame", 5));
  close(p[1]);
}

TEST(Os, BytesAvailableAndReadAt) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  EXPECT_EQ(os::BytesAvailable(p[0]), 0);
  ASSERT_TRUE(os::WriteAll(p[1], "hello", 5));
  EXPECT_EQ(os::BytesAvailable(p[0]), 5);
  char buf[8];
  EXPECT_EQ(os::ReadAt(p[0], 0, buf, 1), -1) << "a pipe cannot be read at an offset";
  close(p[0]);
  close(p[1]);

  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.File("setup"), "0123456789");
  FILE* f = std::fopen(dir.File("setup").c_str(), "rb");
  int fd = fileno(f);
  EXPECT_EQ(os::ReadAt(fd, 7, buf, 2), 2);
  EXPECT_EQ(std::string(buf, 2), "78");
  EXPECT_EQ(os::ReadAt(fd, 8, buf, 5), 2) << "short at the end of the file";
  EXPECT_EQ(os::ReadAt(fd, 20, buf, 5), 0);
  EXPECT_EQ(os::ReadAt(fd, -1, buf, 5), -1);
  std::fclose(f);
}

TEST(Os, EventIsSignalledWhenReadableOrHungUpAndResetDrainsIt) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  EXPECT_EQ(os::WaitEvent(p[0], 10), 0);
  ASSERT_TRUE(os::WriteAll(p[1], "xyz", 3));
  EXPECT_EQ(os::WaitEvent(p[0], 10), 1);
  // One reset must take all three bytes; a single one left over would signal the event again.
  os::ResetEvent(p[0]);
  EXPECT_EQ(os::WaitEvent(p[0], 10), 0);
  close(p[1]);
  EXPECT_EQ(os::WaitEvent(p[0], 10), 1) << "the server's end was closed";
  close(p[0]);
}

TEST(Os, ProcessRunningSeesEndedAndUnreapedChildren) {
  EXPECT_TRUE(os::ProcessRunning(os::ProcessId()));
  EXPECT_FALSE(os::ProcessRunning(0));
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  // Wait until the child has ended without reaping it: it stays a zombie.
  siginfo_t info{};
  // WNOWAIT reports the end but leaves the child in the process table, where a check for the mere
  // existence of the pid would still succeed.
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(os::ProcessRunning(static_cast<uint32_t>(pid))) << "a zombie counts as ended";
  waitpid(pid, nullptr, 0);
  EXPECT_FALSE(os::ProcessRunning(static_cast<uint32_t>(pid)));
}

TEST(Os, DeleteOnCloseRemovesTheName) {
  testsupport::TempDir dir;
  std::string path = dir.File("ZK#L");
  EXPECT_EQ(os::OpenDeleteOnClose(path.c_str()), -1);
  testsupport::WriteFileBytes(path, "xx");
  // The name disappears at once, yet the data stays readable through the descriptor until it is
  // closed.
  int fd = os::OpenDeleteOnClose(path.c_str());
  ASSERT_GE(fd, 0);
  EXPECT_EQ(access(path.c_str(), F_OK), -1);
  char buf[2];
  EXPECT_EQ(os::ReadExact(fd, buf, 2), 2);
  os::CloseDescriptor(fd);
  EXPECT_FALSE(os::IsOpenDescriptor(fd));
}

namespace {
std::atomic<int> g_threadRan{0};
void MarkRan(void* arg) { g_threadRan = *static_cast<int*>(arg); }
}  // namespace

TEST(Os, ThreadRuns) {
  // Static, so the pointer stays valid even if the thread starts after the wait of about one
  // second has run out.
  static int value = 42;
  ASSERT_TRUE(os::StartThread(MarkRan, &value));
  for (int i = 0; i < 200 && g_threadRan == 0; ++i) os::SleepMs(5);
  EXPECT_EQ(g_threadRan, 42);
}
