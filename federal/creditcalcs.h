// Federal credit calculations that the calculation passes call to compute
// an amount and the federal line-detail statement calls with flag 0x01 to
// write their worksheet as a detail group of page "S45": the disability
// amounts (lines 316 and 318), the security options deductions (line 249),
// the labour-sponsored funds tax credit (lines 413 and 414), the political
// contribution credits (line 410 and the provincial ones) and the
// refundable medical expense supplement (line 452).  Each works on the
// current person unless it takes a person argument.
#pragma once

#include <cstdint>

// The current person's disability amount (line 316): the base amount and
// the supplement, less the child-care expenses of the person's member block
// above the threshold.  print non-zero writes group 316.
int64_t CalcDisabilityAmount(int32_t print);
// The disability amount the dependant of member block member can transfer:
// the base amount, with the supplement of a member of 18 or less, within
// what the member's own credits leave; 0 for a member without the federal
// disability flag.  flags 0x01 writes the member's rows into the caller's
// group.
int64_t CalcDependantDisability(int32_t member, int32_t flags);
// Line 318: the prorated transfers of every member with the disability
// flag; flags 0x01 writes group 318.  The callers store the amount.
int64_t CalcFedLine318(int32_t flags);
// Line 249 (security options deductions); flags 0 stores the line and the
// two amounts the minimum tax reads; 0x01 writes group 249.
void CalcFedLine249(int32_t flags);
// Lines 413 and 414, line 414 at most limit (the basic federal tax);
// 0x01 writes group 414.
void CalcFedLine414(int64_t limit, int32_t flags);
// The political contribution credit of jurisdiction (0 federal, 1 Quebec,
// 2 to 12 and 18 the provinces), stored for the person and returned; any
// other jurisdiction gives 0 and stores nothing.  flags non-zero writes
// group 1410 for the federal credit.
int64_t CalcPoliticalCredit(int32_t jurisdiction, int32_t flags);
// Whether the current person may claim the refundable medical expense
// supplement.
bool IsMedicalSupplementEligible();
// The refundable medical expense supplement (line 452) of person slot
// person for the medical amount; flags exactly 1 writes group 452.  The
// previous current person is selected again before it returns; the caller
// stores the amount.
int64_t CalcMedicalSupplement(int32_t person, int64_t medical, int32_t flags);
// The same with flags 0 for the person selected, who stays selected: for a
// caller that has just selected the person and changed no selection since.
int64_t CalcSelectedMedicalSupplement(int64_t medical);
