// The request loop: reads each request, runs it and answers it.
#pragma once

#include <cstdint>

struct MemberBlock;

// The member blocks of the dependants of the current request (none between
// requests) and the number of them filled by the dependants' first pass.
extern MemberBlock* MemberBlocks;
extern int32_t MemberCount;

// Runs requests until one is refused or a request read fails, then returns.
//
// PLACEHOLDER of the request loop: until the family load and the calculation
// exist, each request read is answered with one frame 3 per member
// (applicant, spouse, then the dependants) and the end of the request.
void RunRequests();
