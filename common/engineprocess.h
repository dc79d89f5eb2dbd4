// The engine process as the layers below it reach it: the exit codes, the
// one exit path and the summary frame of a round.  The engine defines them
// (engine/start.cpp, engine/protocol.cpp); a lower layer includes this
// header, never the engine's own.
#pragma once

#include <cstdint>

// Exit codes as the engine gives them; a POSIX parent sees -1 as 255 and
// -2 as 254.
inline constexpr int32_t kExitDone = 0;
inline constexpr int32_t kExitErrorsListed = 1;
inline constexpr int32_t kExitFailure = -1;
inline constexpr int32_t kExitQuit = -2;

// The one exit path: closes the flat-data library, frees the family and both
// person slots, closes the pipes and resets the event, then ends the process
// through the standard exit.  Code 0 becomes 1 while ErrorsFlag is set.  In
// test mode an end with another code than 0 first says why on standard
// error, in one line, unless RefuseAndExit already did.
[[noreturn]] void ExitEngine(int32_t code);

// Frame 4 when show is set, text is not empty, the engine runs in server
// mode and SummaryMode is on.
void SendSummaryText(bool show, int32_t unused, const char* text);
