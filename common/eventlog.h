// The event log: one line per thing that went wrong inside the engine (as
// opposed to what is wrong with a client's input), appended to
// "log/ZK#EVENT.TXT" under the current folder and under the log folder.
// Also the engine's zero-filled memory blocks with a fallback size, and the
// registry of objects released when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes one line with text to both log files and counts it in the current
// person's NoteCounters (through EventLogLineHook).
void EventLog(const char* text, int32_t unused = 0);

// What the event log takes from, and tells, the current person; set by the
// per-person state (person/personslots.cpp), which lies above this layer.
// EventLogClientHook gives the current person's client number for the ~C
// field of a line (0 without the hook); EventLogLineHook counts a written
// line.
extern int32_t (*EventLogClientHook)();
extern void (*EventLogLineHook)();

// Logs an internal error by its number ("%d").
void LogErrorNumber(int32_t number, int32_t unused = 0);

// The formatted line for text as EventLog writes it (without the line end).
std::string FormatEventLine(const char* text);

// The logger object the calculation subsystems report through.
class cErrorLog {
 public:
  void LogNumber(int32_t number, int32_t unused = 0);
  void Log(const char* text, int32_t unused = 0);
};

// The one logger, made on first use and registered for release at exit.
cErrorLog* GetErrorLog();

// Appends a heap object (malloc'd) to the registry released when the process
// ends normally; returns the same pointer.
void* RegisterForExit(void* object);

// A zero-filled block of size bytes or, failing that, of the largest size
// obtainable in steps of 256 bytes down to minimum; *obtained gets its size.
// Nothing obtained: internal error 333 is logged and null returned.
void* AllocBlock(uint32_t size, uint32_t minimum, uint32_t* obtained, int32_t callerCode);

// Releases a block (null is ignored) and returns null: p = FreeBlock(p).
void* FreeBlock(void* block);

// Releases a block of size bytes that AllocBlock gave (null is ignored) of
// which only the first used bytes may be nonzero, and returns null.  Those
// bytes are cleared and the block is kept, so that the next AllocBlock of
// exactly size bytes takes it back without obtaining and clearing a new one.
// A few blocks are kept; the one kept longest makes way for a new one.
void* RecycleBlock(void* block, uint32_t size, uint32_t used);

// For tests: blocks larger than limit cannot be had (0 lifts the limit).
void SetAllocLimitForTesting(uint32_t limit);
