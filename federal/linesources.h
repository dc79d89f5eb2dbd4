// Line-source records: where the amounts of a return line came from (slips,
// statements, partnerships), one list per person slot, appended by the
// calculation and read back by the line-detail statements.
#pragma once

#include <cstdint>

// Appends a record to the list of person (slot 0 or 1): jurisdiction 0
// federal, 1 Quebec; the line key, the source's name, the code list and
// code, the two amounts and the person's share.  Returns 1 when stored.
int32_t AddLineSource(int32_t person, int32_t jurisdiction, int32_t line, const char* name, int32_t codeList,
                      int32_t code, int64_t amount1, int64_t amount2, float share);
