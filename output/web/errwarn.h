// The errors and warnings page of a request (file id 1011, key 1): the
// blocking input errors and the warnings of every family member, the
// family's net refund, and for each member whose electronic filing is
// refused the reasons why the return cannot be filed through NetFile.
#pragma once

#include <cstdint>

// Writes and stores the page from the diagnostic counters of the applicant,
// the spouse (with CoupleFlag) and the dependants' member blocks; errors
// and warnings switch their sections on.  In a test transmission the test
// counters are filled first (FillTestCounters).  Sets ErrorsFlag when an
// error is listed, unless the applicant or the spouse chose filing choice 6
// for either return.  Returns the number of errors, warnings and NetFile
// refusal reasons listed; 0, with "Cannot open weberrwarn buffer" logged and
// nothing stored, when no output slot can be had.  Leaves output mode 0.
int32_t OutputWebErrWarn(int32_t errors, int32_t warnings);

// Writes the family's net refund box into the warnings section: the refunds
// less the balances owing of both returns of the applicant and of the spouse
// (unless the spouse files no return for an estimated income), less the
// dependants' balances, floored at zero; nothing at zero.  Opens the section
// when *section is 0 (raising it) and raises the running *block.
void WriteRefundBox(int32_t* block, int32_t* section, uint32_t member);
