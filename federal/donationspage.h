// The federal donations and gifts schedule (page "S05") and the donation
// lines of the e-filing.
#pragma once

#include <cstdint>

// Flags 0x01 write page "S05"; lines 339, 340 and 342 are written whatever
// the flags.  Stores nothing: the credit is computed by the donations of
// the federal pass.
void CalcDonations(int32_t flags);
