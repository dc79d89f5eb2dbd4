// The federal e-filing items that the T1 General leaves out, and the direct
// deposit request.
#pragma once

#include <cstdint>

// The e-filing elements of the federal return beyond the T1 General: its
// own items and, in a fixed order, the other federal form writers, each
// handed flags.  The federal transmission calls it with 0x08 right after
// the T1 General.  ReturnJurisdiction is 0 and the current person is the
// one of the call on return.
void outFedEfilePages(uint32_t flags);

// Page "S59", the direct deposit request, and the deposit fields of page 4
// of the T1 General, from the first two records of the person's direct
// deposit section (section 17); only with flags bit 0x01.  outT1General
// calls it last with its flags.  A record whose branch number is outside
// 0..99999 or whose institution number is outside 0..999 writes no branch,
// institution or account field.
void outFedDirectDeposit(uint32_t flags);
