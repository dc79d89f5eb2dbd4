// The per-person code lists: the codes that tell which kinds of amount a
// line of the Quebec return holds.  Seven lists per person slot, each for
// one TP-1 line; the calculation records codes as it adds amounts, the
// Quebec page writers read them back.
#pragma once

#include <cstddef>
#include <cstdint>

// Records code on list (0..6) of person (slot 0 or 1).
void AddCode(int32_t person, int32_t list, int32_t code);

// The summary code of list (0..6) of person; 0 for a list outside 0..6.
int32_t GetCodeSummary(int32_t person, int32_t list);

// Replaces the current person's list by the code the user entered as an
// override of the list's TP-1 line.
void FillCodesFromLines(int32_t list);

// The codes of the current person's list in words, into buffer (size bytes);
// returns buffer.
char* FmtCodes(int32_t list, char* buffer, size_t size);
