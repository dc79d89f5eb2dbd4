// Capital property dispositions (section 25): the amounts of one
// disposition, the walk over the records of one kind, and the gift marks.
#pragma once

#include <cstdint>

// The amounts of the loaded section-25 record for the return that
// ReturnJurisdiction names, in cents.  pageCode may be null; it receives a
// page code ("FP"/"FQ") when the principal residence calculation took the
// record.  Result 1 for an ordinary disposition, 2 for a principal
// residence.
//
// PLACEHOLDER of the dispositions: every output 0, result 1.
int32_t CalcDisposition(int64_t* proceeds, int64_t* acbLeft, int64_t* gain, int64_t* reserve,
                        int64_t* giftBase, const char** pageCode);

// Walks the section-25 records of one kind: index 0 loads the first
// record, -1 re-reads the loaded one, any other value loads the next.
// Result 0 when no record is left, else 1 with CalcDisposition's outputs
// and the cost base the schedule shows.
//
// PLACEHOLDER of the dispositions: no record, result 0.
int32_t NextDisposition(int32_t index, int32_t kind, int64_t* proceeds, int64_t* acbShown,
                        int64_t* gain, int64_t* giftBase, const char** pageCode);

// True when the loaded record has a Gift.cg entry of value 1, 2 or 4.
//
// PLACEHOLDER of the dispositions: false.
bool HasGiftMark1();
bool HasGiftMark2();
bool HasGiftMark4();
