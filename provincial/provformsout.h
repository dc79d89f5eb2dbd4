// The provincial and territorial forms run outside the tax dispatch: the
// residence province's credit form in every federal pass, and the forms the
// output phase lays out.
#pragma once

#include <cstdint>

// The credit form of the current person's province of residence (T1 line
// 479), and the check of the spouse's home ownership savings plan
// contribution.  Called by the federal pass for a residence other than
// Quebec and 13.
void RunResidenceProvForms();

// Lays out the current person's provincial and territorial forms through
// the output channel of flags (0x001 print, 0x004 and 0x008 the other
// channels): the residence's credit form, and the tax routine and common
// forms of every province that has a share of the income or a tax.
// printYukonP22 and forceProvForms are the person's display choices 6 and
// 3.
void OutProvForms(int32_t printYukonP22, int32_t forceProvForms, int32_t flags);
