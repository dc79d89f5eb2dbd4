// The per-person code lists: the codes that tell which kinds of amount a
// line of the Quebec return holds.  Seven lists per person slot, each for
// one TP-1 line; the calculation records codes as it adds amounts, the
// Quebec page writers read them back.  The lists live in the person records
// (PersonRecord::codeLists) and are cleared with them before every round.
#pragma once

#include <cstddef>
#include <cstdint>

// The TP-1 line a code list stands for, and the code its summary takes
// when the list holds codes of several kinds (0: the summary keeps the
// first code recorded).
struct CodeListLine {
  int32_t queLine;
  uint8_t multipleCode;
};
extern const CodeListLine kCodeListLines[];

// Records code on list (0..6) of person (slot 0 or 1).  A code outside 1 to
// 99, a list or person outside their ranges do nothing.
void AddCode(int32_t person, int32_t list, int32_t code);

// The summary code of list (0..6) of person; 0 for a list outside 0..6.
int32_t GetCodeSummary(int32_t person, int32_t list);

// Replaces the current person's list by the code the user entered as an
// override of the list's TP-1 line (a whole number from 1 to 99; any other
// value leaves the list as it was).
void FillCodesFromLines(int32_t list);

// The codes of the current person's list in words ("Codes 01, 13") into
// buffer (size bytes); the empty text when fewer than two codes fit.  A null
// buffer or a size of 0 is left unwritten.  Returns buffer.
char* FmtCodes(int32_t list, char* buffer, size_t size);
