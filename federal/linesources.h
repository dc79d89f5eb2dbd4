// Line-source records: where the amounts of a return line came from (slips,
// statements, partnerships), one list per person slot, appended by the
// calculation and read back by the line-detail statements.
//
// The list of a slot is a memory file (PersonRecord::ownedFiles
// [kLineSourceFile]) made on the first append and freed with the slot
// (ResetPersonSlot, at every round).  Records are kLineSourceRecordSize bytes,
// stored little-endian back to back in field order.
#pragma once

#include <cstdint>

inline constexpr uint32_t kLineSourceRecordSize = 104;
inline constexpr int kLineSourceNameSize = 64;
inline constexpr int kLineSourceNameMax = 61;  // characters kept of a name

// Code lists a record's code is taken from.
inline constexpr uint32_t kLineSourceNoCodeList = 0;
inline constexpr uint32_t kLineSourceSlipTypes = 131;      // slip types (T-Slip)
inline constexpr uint32_t kLineSourceAccruedAnnuity = 26;  // companion code of Accrued-Ann

struct LineSource {
  int64_t amount1;       // cents: federal amount, or gross income of a business line
  int64_t amount2;       // cents: Quebec amount, or net income of a business line
  uint32_t jurisdiction; // 0 a T1 line, 1 a TP-1 line
  uint32_t line;         // the return line or a four-digit key of the writers
  uint32_t codeList;     // where code comes from (kLineSource*), 0 none
  uint32_t code;
  char name[kLineSourceNameSize];  // at most 61 characters, zero-filled
  float share;           // the person's fraction of the source, 1.0 whole
  uint32_t reserved;     // always 0
};

// Appends a record to the list of person (slot 0 or 1): jurisdiction 0
// federal, 1 Quebec; the line key, the source's name, the code list and
// code, the two amounts and the person's share.  Returns 1 when stored; 0
// when both amounts are 0, or the list or the write failed.  A record always
// lands at the end of the list, whatever a reader left the position at.
int32_t AddLineSource(int32_t person, int32_t jurisdiction, int32_t line, const char* name, int32_t codeList,
                      int32_t code, int64_t amount1, int64_t amount2, float share);

// Reads the list of person: first 1 reads its first record, any other value
// the record after the one read last.  Returns a copy of the record, which
// the next call overwrites; null when the person has no list or no whole
// record is left.  Readers walk to the end (null).
const LineSource* NextLineSource(int32_t person, int32_t first);

// The label printed for a slip type of code list 131 on the federal
// (jurisdiction 0) or the Quebec return (1); "" for any other code.
const char* SlipTypeLabel(int32_t slipType, int32_t jurisdiction);

// The label of a slip type on the business-line details: "T3" for slip
// types 1 and 6, "T5013" for 4 and 13, on both returns; "" otherwise.
const char* BusinessSlipTypeLabel(int32_t slipType);
