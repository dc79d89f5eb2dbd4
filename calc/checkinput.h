// The input checks of a person before a round is calculated.
#pragma once

#include <cstdint>

#include "common/settings.h"  // DiagnosticMode

// The marker that makes a run a test run when the applicant's last name
// contains it, in any case.
inline constexpr const char* kTestRunMarker = "TUHGPZPAJMKY";

// DiagnosticMode, the test mode of the diagnostic pages that CheckInput
// chooses, is declared in common/settings.h with the other process state.

// Items of the client data that the dictionary does not describe; each is
// read by its first value.
inline constexpr uint16_t kItemInputDiagnostic = 9995;      // 851: an incomplete page
inline constexpr uint16_t kItemSpouseNetIncomeOnly = 10007;  // the spouse's: 2 net income only
inline constexpr uint16_t kItemStatusChangeAnswer = 10009;   // marital status changed: 1 yes, 2 no
inline constexpr uint16_t kItemForeignPropertyAnswer = 10010;  // foreign property over $100,000: 1 yes, 2 no
inline constexpr uint16_t kItemSpouseInterview = 10013;    // the applicant's: 1 the spouse's net income only
inline constexpr uint16_t kItemMemberGstQuestion = 10014;  // a member is asked the GST/HST question: 1

// Checks the input of the person in slot (0 applicant, 1 spouse, after the
// applicant); 1 lets the calculation go on, 0 refuses it.
//
// For the applicant it first sets DiagnosticMode to 0 and, when the
// applicant's last name holds the test-run marker in any case, marks the
// run's transmissions as tests, lists the X12 segments and sets
// DiagnosticMode by the first of the words "ERR1", "ERR2", "WARN1" to
// "WARN4", "ANAL", "TED1" to "TED4" found in the name (1 to 6, 11, 7 to 10).
// The request loop puts both marks back after every request.
//
// Then it puts defaults into the marital status, the married-at-year-end
// mark and the language, and raises the error, warning and form-note
// counters of the input problems it finds.  A person with an error counter
// above 0 (those raised while the input was loaded included) is refused,
// unless either spouse's federal or Quebec filing option is 6.  The refusal
// hook (calc/calchooks.h), when set, can refuse a member too.
int32_t CheckInput(int32_t slot);
