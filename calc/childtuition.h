// The tuition and education amounts the dependants transfer to the
// parents: the amounts a dependant's own return leaves in its member block
// and the amounts the parents entered as received from dependants, brought
// into T1 line 324 (federal) and the provincial amount received.
#pragma once

#include <cstdint>

// The kinds of the transfer.
inline constexpr int32_t kChildTuitionFederal = 0;
inline constexpr int32_t kChildTuitionProvincial = 2;

// The tuition transferred by the children for kind (2 provincial, any
// other value federal) to the applicant and the spouse.  A member
// designated to a parent goes to that parent whole; the others are placed,
// in member order from the last, where a parent's credit room can still
// absorb them: federally the parent with more room (the applicant on a
// tie), provincially the parent the federal run chose.  The federal run
// applies the override of line 324 and takes the credit from the room.
void TransferChildTuition(int32_t kind);

// The federal tuition amount that the children's transfer left transferred
// from member block member, and in *parent the person slot (0 applicant, 1
// spouse) that received it; 0 and -1 when none.
int64_t TransferredChildTuition(int32_t member, int32_t* parent);
