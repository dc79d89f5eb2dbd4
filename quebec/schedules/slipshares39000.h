// The per-slip rows of Quebec form 39000 that come from the person's
// partnership slips (section 92, slip types 4, 5 and 13): in mode 0 the
// block of lines 95 to 102 of each limited partnership slip with a loss, in
// mode 1 the carrying-charges row of every partnership slip.  Output only.
#pragma once

#include <cstdint>

// mode 0: the line 95 to 102 blocks; mode 1: the charges rows (print only).
// flags: only bit 0x1 (print) is tested.  pageByte: the byte the caller gave
// its page; when it is not 0, nothing of the mode 0 block is written outside
// print mode.
void CalcSlipShareAmounts39000(int mode, uint32_t flags, uint8_t pageByte);

// The row text of a slip: name, Quebec identification number (or the
// federal one when it is empty) and tax-shelter number, joined by single
// blanks and cut at 91 characters, into out (92 bytes).
inline constexpr int kSlipRowTextMax = 91;
void FormatSlipRowText(char* out, const char* name, const char* quebecId, const char* federalId,
                       const char* shelter);
