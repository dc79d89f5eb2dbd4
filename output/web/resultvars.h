// The result variables of every family member, stored in the flat-data
// library for the web server, which reads them to tell at a glance how a
// calculation went:
//   "rese"   "1" when the calculation was refused, else "0"
//   "resw"   the number of messages on the errors and warnings page
//   "brad"   "1" when the member's total income is above 25,000.00 dollars
//   "netf_f" the federal return towards NetFile, "netf_q" the Quebec one:
//            1 no such return to file, 2 NetFile not chosen, 3 refused,
//            4 transmission written, 6 already transmitted and accepted;
//            a stored 5 or 6 is left in place by a computed run.
// Every value is a decimal text without sign, blanks or leading zeros.
#pragma once

#include <cstdint>

// Mode 0 (and any mode other than 1 and 2) does nothing; mode 1 stores the
// values of a refused calculation; mode 2 the computed values, with count
// as "resw".  Members: the applicant, the spouse (with CoupleFlag) and the
// MemberCount dependants' member blocks, each under its member number.
void StoreResultVariables(int32_t mode, int32_t count);
