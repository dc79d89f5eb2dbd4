// Process start and exit: the engine state's start-up, the test list file,
// the run date and time, and the one exit path.
#pragma once

#include <cstdint>

// Exit codes as the engine gives them; a POSIX parent sees -1 as 255 and
// -2 as 254.
inline constexpr int32_t kExitDone = 0;
inline constexpr int32_t kExitErrorsListed = 1;
inline constexpr int32_t kExitFailure = -1;
inline constexpr int32_t kExitQuit = -2;

// Start-up of the engine state: person slots, output mode, setup stream,
// output slots, the list file's count in test mode, the version text.
int32_t InitSession();

// The one exit path: closes the flat-data library, frees the family and both
// person slots, closes the pipes and resets the event, then ends the process
// through the standard exit.  Code 0 becomes 1 while ErrorsFlag is set.  In
// test mode an end with another code than 0 first says why on standard
// error, in one line, unless RefuseAndExit already did.
[[noreturn]] void ExitEngine(int32_t code);

// Writes "calcengine: " and text as one line on standard error, for a person
// at a terminal; control characters are shown as '?'.  Callers never pass the
// launch password, an access code or an e-filing identifier.
void SayOnTerminal(const char* text);

// Says text on the terminal and ends the engine with code: a command line
// the engine cannot use.
[[noreturn]] void RefuseAndExit(int32_t code, const char* text);

// Test mode: writes the list file "ZK#L" in the current folder from the
// command line (argv[3] the applicant, argv[4] the spouse, then up to 30
// dependants).  A file that cannot be written whole ends the engine with -1.
void WriteListFile(int argc, char** argv);

// True when a test-mode member argument reads, as the list file reads it, as
// a client number of 1 or more.
bool IsClientNumberArgument(const char* text);

// Reads the clock into RunClock, RunDateText and RunTimeText.
void SetRunDateTime();

// The plan letter of a test-mode first argument: the upper-cased fifth
// character when there is one, else a blank.
char TestPlanLetter(const char* firstArgument);

// True when the first argument asks for test mode: its first four
// characters are "TEST" without regard to case.
bool IsTestModeArgument(const char* firstArgument);
