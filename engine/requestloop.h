// The request loop: reads each family request, computes every member and
// answers the web server.
//
// For each request: the family is loaded and its spouses' joint records
// reconciled, each member gets its client document, every dependant is
// computed once on its own in person slot 0, then the applicant (slot 0)
// and the spouse (slot 1) are computed together in rounds until their
// amounts settle, and the dependants whose results the couple's rounds
// change are computed again.  Then one frame 3 per computed return and the
// end of the request.  A request whose input the checks refuse gets its
// errors page and result variables instead of outputs, its members' stored
// outputs are emptied and the rest of the batch is drained.
#pragma once

#include <cstdint>

#include "person/familystate.h"

// Runs requests until one is refused or a request read fails, then returns.
// Ends the process with -1 when a family cannot be loaded or its member
// blocks cannot be had, and with -2 when the watchdog asks to quit before a
// round.
void RunRequests();

// Computes dependant i (family entry 2 + i) in person slot 0, as its first
// computation or as a re-run after the couple's rounds.  Nothing happens
// when *abort is already set; a refusal of the input checks sets it.
void RunMember(int32_t i, bool rerun, bool* abort);

// The keys whose stored print queue and results page a refused request
// empties: every member a request can hold (the web server numbers the
// members of a family from 1).
inline constexpr uint32_t kFirstMemberKey = 1;
inline constexpr uint32_t kLastMemberKey = 32;
