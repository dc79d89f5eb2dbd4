// The process services the engine needs of its operating system: inherited
// descriptors given by number, pipes, the event shared with the web server,
// the parent-process check, the watchdog thread and its lock, files read at
// absolute offsets, sleeping and leaving the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace os {

// Parses a decimal descriptor or process number as given on the command
// line: optional blanks, digits only, no sign, within int32.  False for
// anything else.
bool ParseDecimal(const char* text, int32_t* value);

// True when fd names an open descriptor of this process.
bool IsOpenDescriptor(int fd);

// Closes fd when it is not -1.
void CloseDescriptor(int fd);

// Reads exactly n bytes unless the stream ends or fails first.  Survives
// interrupted calls and partial transfers.  Returns the number of bytes read
// (less than n at end of stream), or -1 on an error before any byte came.
long ReadExact(int fd, void* buf, size_t n);

// Reads what one read gives, at most n bytes, waiting only while nothing
// is there; survives interrupted calls.  Returns the number of bytes read,
// 0 at end of stream, or -1 on an error.
long ReadSome(int fd, void* buf, size_t n);

// Writes all n bytes, surviving interrupted calls and partial transfers.
// False when the write failed (a closed pipe among others).
bool WriteAll(int fd, const void* buf, size_t n);

// Reads n bytes at an absolute offset of a seekable descriptor.  Returns the
// number read (short at end of file) or -1 when the descriptor cannot be read
// there (a pipe, a closed descriptor).
long ReadAt(int fd, int64_t offset, void* buf, size_t n);

// Writes n bytes at an absolute offset of a seekable descriptor.  Returns the
// number written (short when the device is full) or -1 when nothing could be
// written there.
long WriteAt(int fd, int64_t offset, const void* buf, size_t n);

// True when fd is open and can be positioned (a file, not a pipe).  Does not
// move the descriptor's position.
bool CanSeek(int fd);

// Opens an existing file for reading only; the descriptor is not inherited by
// programs this process starts.  -1 when it cannot.
int OpenForReading(const char* path);

// Number of bytes waiting in a pipe, without reading them; -1 on error.
long BytesAvailable(int fd);

// The event: a descriptor that counts as signalled when it is readable, hung
// up or in error.  Waits at most timeoutMs.  Returns 1 signalled, 0 timed out,
// -1 when the wait itself failed.
int WaitEvent(int fd, int timeoutMs);

// Resets the event: drains whatever is readable without blocking.
void ResetEvent(int fd);

// True while the process runs (a zombie counts as ended).
bool ProcessRunning(uint32_t pid);

// A write to a closed pipe returns an error instead of ending the process.
void IgnoreBrokenPipes();

// Keeps the memory the process frees for its next use instead of handing
// it back to the system at once: a long-running process that allocates and
// frees the same large blocks for every request then stops paying for
// fresh pages each time.  The peak stays what one request needs.
void KeepFreedMemory();

// Starts a detached thread running fn(arg).  False when it cannot start.
bool StartThread(void (*fn)(void*), void* arg);

// The lock that guards what the watchdog and the main thread share.
using CriticalSection = std::mutex;

void SleepMs(int ms);

// Ends the process at once with code, without exit handlers or clean-up.
[[noreturn]] void ExitNow(int code);

// Opens an existing file for reading and removes its name, so that it
// disappears when the process closes it or ends.  -1 when it cannot.
int OpenDeleteOnClose(const char* path);

// Current process id.
uint32_t ProcessId();

}  // namespace os

namespace os {

// A local clock reading.
struct LocalTime {
  int year, month, day;        // month 1..12
  int hour, minute, second;
  int millisecond;
  int64_t epochSeconds;        // seconds since 1970
  int zoneMinutes;             // minutes west of UTC
  bool daylight;
  int weekday;                 // 0 Sunday
};

// Reads the local clock, or the fixed time set by SetClockOverride.
LocalTime Now();

// Fixes the clock at "YYYY-MM-DDTHH:MM:SS" (for reproducible test runs).
// False, and no change, for a text of any other form or an impossible time.
// A null text returns to the real clock.
bool SetClockOverride(const char* text);

}  // namespace os
