#include "engine/watchdog.h"

#include <cstdint>
#include <mutex>

#include "common/settings.h"
#include "engine/start.h"

os::CriticalSection QuitLock;

namespace {

constexpr int kWaitStepMs = 2000;
constexpr int kGraceMs = 10000;

}  // namespace

void WatchParent(void* parentProcessId) {
  uint32_t parent = *static_cast<const uint32_t*>(parentProcessId);
  for (;;) {
    int waited = os::WaitEvent(EventHandle, kWaitStepMs);
    if (waited != 0) break;  // signalled, or the wait failed
    if (!os::ProcessRunning(parent)) break;
  }
  {
    std::lock_guard<os::CriticalSection> guard(QuitLock);
    QuitFlag.store(1);
  }
  os::SleepMs(kGraceMs);
  os::ExitNow(kExitFailure);
}

bool StartWatchdog() { return os::StartThread(WatchParent, &ParentProcessId); }
