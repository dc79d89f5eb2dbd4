// The watchdog thread: ends the engine when the web server signals the
// event or is gone.
#pragma once

#include <atomic>

#include "platform/os/os.h"

// Guards what the watchdog sets (QuitFlag).
extern os::CriticalSection QuitLock;

// The watchdog's body; parentProcessId points at the web server's process
// id.  Waits on EventHandle in steps of 2000 ms and checks the parent on
// every time-out.  When the event is signalled, the wait fails or the parent
// has ended, it sets QuitFlag, leaves the main thread 10 seconds to notice,
// then ends the process with -1 without any clean-up.
void WatchParent(void* parentProcessId);

// Starts the watchdog thread on ParentProcessId; false when it cannot start.
bool StartWatchdog();
