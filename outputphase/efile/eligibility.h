// Whether a person's returns may be filed electronically: the analysis
// that fills the person's EfileReasons tables (one counter per reason why a
// return cannot be transmitted) and the QST registration number check.
#pragma once

#include <cstdint>

// Fills the current person's EfileReasons for the federal return and, when
// the person files in Quebec, the Quebec return, then checks the QST
// registration number (a well-formed number found goes to the person's
// QstRegistrationText for the Quebec transmission).  refusedA[j] is set to 1
// when any reason of return j (0 federal, 1 Quebec) is non-zero, refusedB[j]
// when, besides, the return was already transmitted and accepted (reason
// 15); entries of returns that are not refused are left as they are.
// Leaves FilingChannel and ReturnJurisdiction at the values of the last
// return analysed.
void CheckEfileEligibility(uint8_t refusedA[2], uint8_t refusedB[2]);

// True when text is exactly 16 characters: 10 digits, 2 letters, 4 digits.
bool IsQstNumber(const char* text);

// The filing channel of return j: the setup channel for the federal return,
// the Quebec mode (5 for channels 2 and 5, else 1) for the Quebec one.
int32_t ReturnFilingChannel(int32_t j);
