// The input checks of a person before a round is calculated.
#pragma once

#include <cstdint>

// The marker that makes a run a test run when the applicant's street
// address contains it.
inline constexpr const char* kTestRunMarker = "TUHGPZPAJMKY";

// A test mode of the diagnostic pages, chosen by a word after the marker;
// 0 in ordinary runs.
extern int32_t DiagnosticMode;

// Checks the input of the person in slot; 0 refuses the calculation.  For
// the applicant (slot 0) it first sets DiagnosticMode to 0 and, when the
// street address holds the test-run marker, marks the run's transmissions
// as tests, lists the X12 segments and sets DiagnosticMode by the first of
// the words "ERR1", "ERR2", "WARN1" to "WARN4", "TED1" to "TED4", "ANAL"
// found in the address (1 to 11).  A person with an error counter set is
// refused.
//
// PLACEHOLDER of the input checks: no input problem is looked for yet; the
// test settings (calc/testing.h) can refuse a member.
int32_t CheckInput(int32_t slot);
