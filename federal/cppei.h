// Canada Pension Plan contributions and employment insurance premiums of the
// current person: the contributions through employment (T1 line 308), the
// contributions on self-employment and other earnings (lines 222, 310 and
// 421), the CPP overpayment (line 448), the EI premiums allowed (line 312)
// and the EI overpayment (line 450), with their worksheet pages.
#pragma once

#include <cstdint>

// Print flag of CalcCppEiContributions: also write the worksheet pages.
inline constexpr int32_t kCppEiPrint = 0x1;

// The two proration fractions of the contributory period, months / 12 in
// 0.0 .. 1.0: *fraction for the contributions through employment (the months
// after a change of status left out), *selfEmployedFraction for the
// self-employment earnings.  Also sets the proration mark (result 1031).
void CalcPensionableMonths(double* fraction, double* selfEmployedFraction);

// Computes and stores the contributions, premiums and overpayments of the
// current person; with kCppEiPrint also writes pages S06 or S08 and S24.
void CalcCppEiContributions(int32_t flags);

// The user's pension worksheet amounts (QPP-EarnOV, then CPP-EarnOV; a later
// item of a code replaces an earlier one), by what they replace.
enum EarnOverride { kOvPensionable, kOvElected, kOvSelfEmployed, kOvExemption, kOvDeducted, kOvCount };
struct EarnOverrides {
  bool given[kOvCount];
  int64_t amount[kOvCount];
};
EarnOverrides ReadEarnOverrides();
