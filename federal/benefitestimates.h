// The child benefit estimates: the federal child benefits the family will
// receive in the twelve benefit months that follow the tax year (the basic
// benefit with its supplements, the national child benefit supplement and
// the child disability benefit), the worksheet pages N51 and N62 and the
// annual total (results 831 and 1053).
#pragma once

#include <cstdint>

// Works on the current person (the recipient) and reads the other person
// of the couple.  The current person is selected again on every way out.
void outBenefitEstimates();
