// The box rules of the income slip walk: the pension, retirement and
// other-income boxes, the benefit boxes and the blocks of the slip kinds
// that have one.  They run inside SlipIncome on the loaded slip record.
#pragma once

#include <cstdint>

struct SlipWalk;

// The pension, retirement and other-income boxes, in the walk's order
// (after the frame's own steps, before the foreign amounts).
void SlipBoxRules(SlipWalk& walk);
// The benefit boxes, the T5007 percentage and its Manitoba check (after the
// foreign amounts).
void SlipBenefitBoxes(SlipWalk& walk);
// The blocks of the slip kinds 27, 19, 29, 30, 25, 32 and 14 (after the tax
// deducted); at most one runs.
void SlipKindBlocks(SlipWalk& walk);

// The sum of a field of the loaded slip record as SectionValues holds it:
// entered when the record has the field, the first and second amounts as
// entered (the second repeats the first for a one-amount field).
struct SlipFieldSum {
  bool entered;
  int64_t first;
  int64_t second;
};
SlipFieldSum ReadSlipField(uint16_t code);
// The value of an integer or choice field of the loaded record; false when
// it is absent.
bool ReadSlipInteger(uint16_t code, int32_t& value);
// The value of a number or percentage field of the loaded record; false
// when it is absent.
bool ReadSlipNumber(uint16_t code, double& value);

// The whole percentage of a T5007 box 14 fraction (1% = 0.01), rounded
// half up.  A value that is no finite number counts as absent (false); the
// fraction is held within 0 to 1 before it is rounded.
bool Box14WholePercent(double fraction, int64_t& percent);
