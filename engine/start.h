// Process start and exit: the engine state's start-up, the test list file,
// the run date and time, and the one exit path.
#pragma once

#include <cstdint>

#include "common/engineprocess.h"

// Start-up of the engine state: person slots, output mode, setup stream,
// output slots, the list file's count in test mode, the version text.
int32_t InitSession();

// ExitEngine, the one exit path, is declared with the exit codes in
// common/engineprocess.h.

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

// The plan letter of a test-mode first argument: the upper-cased fifth
// character when there is one, else a blank.
char TestPlanLetter(const char* firstArgument);

// True when the first argument asks for test mode: its first four
// characters are "TEST" without regard to case.
bool IsTestModeArgument(const char* firstArgument);
