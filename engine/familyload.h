// The family load: each member's input is read from the flat-data library
// (the web front end keeps it as tilde markup) and translated into the
// record stream that every calculation reads.
#pragma once

#include <cstdint>

// Sizes of the load: the markup read of one member, and the largest stream.
inline constexpr uint32_t kMarkupBufferSize = 128000;
inline constexpr uint32_t kMaxStreamSize = 48175;
// An applicant whose stream is smaller than this has no usable input.
inline constexpr uint32_t kMinApplicantStreamSize = 10;

// Loads and translates every member's input; true when no error happened.
// When the applicant has no usable input the errors page is stored and the
// process ends with exit code 1.
bool LoadFamDB();

// Links person slot (0 or 1) to the family entry holding clientNumber and
// makes the slot's client context.  A number not in the family ends the
// process with -1.
void ReadDB(int32_t slot, uint32_t clientNumber);

// Deletes every entry's document, frees every stream and clears the table,
// DependantCount and PlanLetter.  Returns 1.
int32_t FreeFamily();
