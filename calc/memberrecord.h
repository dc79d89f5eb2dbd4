// The member block of a dependant: once the dependant's rounds have settled
// (in person slot 0, on the request's first pass), its claim records, the
// figures of its own returns that the parents' returns need, its identity
// and its eligibility flags are kept in its block, and its medical expenses
// that it does not claim itself go into the block's medical file.
#pragma once

#include <cstdint>

// The medical file of a member block: made with this growth step; every
// text field of its records is this long (at most one byte less of text,
// zero-filled).
inline constexpr uint32_t kMemberMedicalFileSize = 2048;
inline constexpr uint32_t kMedicalRecordTextSize = 61;

// Fills member block `member` (MemberBlocks[member]; the dependant's own
// block when the engine frame has none) from the dependant in slot 0.
void RecordDependantMember(int32_t member);

// Writes the dependant's medical expense records into the block's medical
// file, made on the first call; a short write stops the writing and is
// logged.  Called by RecordDependantMember only.  Leaves ReturnJurisdiction
// at 0.
void WriteDependantMedicalRecord(int32_t member);
