/*
 * Wraps POSIX calls on descriptors, processes, signals and threads so that callers get plain
 * return values. ReadExact, WriteAll and their positioned counterparts repeat calls interrupted by
 * a signal and carry on after partial transfers. Descriptors are bare numbers that the caller owns
 * and closes. The SIGPIPE and heap settings apply to the whole process.
 */
#include "platform/os/os.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace os {

bool ParseDecimal(const char* text, int32_t* value) {
  if (!text) return false;
  while (*text == ' ' || *text == '\t') ++text;
  if (*text < '0' || *text > '9') return false;
  int64_t v = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    v = v * 10 + (*text - '0');
    // Checked after each digit, so v cannot overflow int64 however long the text is: 2147483647
    // passes, 2147483648 fails.
    if (v > INT32_MAX) return false;
  }
  if (*text != 0) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

bool IsOpenDescriptor(int fd) { return fd >= 0 && fcntl(fd, F_GETFD) != -1; }

void CloseDescriptor(int fd) {
  if (fd >= 0) close(fd);
}

long ReadExact(int fd, void* buf, size_t n) {
  auto* p = static_cast<unsigned char*>(buf);
  size_t got = 0;
  while (got < n) {
    ssize_t r = read(fd, p + got, n - got);
    if (r > 0) {
      got += static_cast<size_t>(r);
    } else if (r == 0) {
      break;
    } else if (errno != EINTR) {
      // Bytes already taken from a stream cannot be read again, so an error after some of them
      // reports their count instead of -1.
      return got > 0 ? static_cast<long>(got) : -1;
    }
  }
  return static_cast<long>(got);
}

long ReadSome(int fd, void* buf, size_t n) {
  for (;;) {
    ssize_t r = read(fd, buf, n);
    if (r >= 0) return static_cast<long>(r);
    if (errno != EINTR) return -1;
  }
}

bool WriteAll(int fd, const void* buf, size_t n) {
  auto* p = static_cast<const unsigned char*>(buf);
  size_t put = 0;
  while (put < n) {
    ssize_t w = write(fd, p + put, n - put);
    if (w > 0) {
      put += static_cast<size_t>(w);
    } else if (w < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that returns 0 also counts as failed, since repeating it might never end.
      return false;
    }
  }
  return true;
}

long ReadAt(int fd, int64_t offset, void* buf, size_t n) {
  if (fd < 0 || offset < 0) return -1;
  auto* p = static_cast<unsigned char*>(buf);
  size_t got = 0;
  while (got < n) {
    ssize_t r = pread(fd, p + got, n - got, static_cast<off_t>(offset + static_cast<int64_t>(got)));
    if (r > 0) {
      got += static_cast<size_t>(r);
    } else if (r == 0) {
      break;
    } else if (errno != EINTR) {
      // Unlike ReadExact, an error here drops the partial count; the same offset can be read
      // again.
      return -1;
    }
  }
  return static_cast<long>(got);
}

long WriteAt(int fd, int64_t offset, const void* buf, size_t n) {
  if (fd < 0 || offset < 0) return -1;
  auto* p = static_cast<const unsigned char*>(buf);
  size_t put = 0;
  while (put < n) {
    ssize_t w = pwrite(fd, p + put, n - put, static_cast<off_t>(offset + static_cast<int64_t>(put)));
    if (w > 0) {
      put += static_cast<size_t>(w);
    } else if (w < 0 && errno == EINTR) {
      continue;
    } else {
      if (put == 0) return -1;
      break;
    }
  }
  return static_cast<long>(put);
}

bool CanSeek(int fd) { return fd >= 0 && lseek(fd, 0, SEEK_CUR) != static_cast<off_t>(-1); }

int OpenForReading(const char* path) {
  if (!path) return -1;
  int fd;
  do {
    fd = open(path, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

long BytesAvailable(int fd) {
  int n = 0;
  if (ioctl(fd, FIONREAD, &n) != 0) return -1;
  return n;
}

int WaitEvent(int fd, int timeoutMs) {
  struct pollfd p;
  p.fd = fd;
  p.events = POLLIN;
  p.revents = 0;
  for (;;) {
    int r = poll(&p, 1, timeoutMs);
    if (r > 0) return 1;  // readable, hung up, in error or invalid: signalled
    if (r == 0) return 0;
    if (errno != EINTR) return -1;
  }
}

void ResetEvent(int fd) {
  if (fd < 0) return;
  unsigned char buf[256];
  for (;;) {
    struct pollfd p;
    p.fd = fd;
    p.events = POLLIN;
    p.revents = 0;
    // Polling with no wait before each read keeps a blocking descriptor from stalling here once it
    // is drained. A hang-up without data ends the loop too.
    if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
    ssize_t r = read(fd, buf, sizeof buf);
    // At end of stream poll can go on reporting the descriptor readable, so stopping on 0 prevents
    // an endless loop.
    if (r <= 0) return;
  }
}

bool ProcessRunning(uint32_t pid) {
  // To kill, 0 means the caller's own process group, and a number above INT32_MAX would turn
  // negative, which does not name a single process either.
  if (pid == 0 || pid > static_cast<uint32_t>(INT32_MAX)) return false;
  // Signal 0 only tests for existence. Other errors, such as EPERM for another user's process,
  // still mean that the process exists.
  if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
  // A process that has ended but was not yet waited for still answers kill;
  // its state letter in /proc tells it apart.
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%u/stat", pid);
  FILE* f = std::fopen(path, "r");
  if (!f) return true;  // no /proc: trust kill
  char line[512];
  size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  line[n] = 0;
  // For "12 (a) b) S 1" the last parenthesis is the one after b, so the state read is S.
  const char* close = std::strrchr(line, ')');  // the name may hold blanks and parentheses
  if (!close || close[1] != ' ') return true;
  char state = close[2];
  return state != 'Z' && state != 'X';
}

void IgnoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB come from the heap rather than from a mapping of
  // their own, and up to 64 MB of free heap stay with the process.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  // Setting these thresholds also turns off glibc's own dynamic adjustment of them.
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

bool StartThread(void (*fn)(void*), void* arg) {
  try {
    std::thread t(fn, arg);
    // Destroying a std::thread that is still joinable would terminate the program.
    t.detach();
    return true;
  } catch (...) {
    return false;
  }
}

void SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ExitNow(int code) { _exit(code); }

int OpenDeleteOnClose(const char* path) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  // The data stays readable through fd after the name is gone; the system frees it when the last
  // descriptor closes.
  unlink(path);
  return fd;
}

uint32_t ProcessId() { return static_cast<uint32_t>(getpid()); }

}  // namespace os
