// Declarations of conditions of employment (section 94): the federal T2200
// (pages "S96" and "SB5") and the Quebec TP-64.3 (pages "A96" and "A97", or
// TIA segments of the Quebec electronic return).
#pragma once

#include <cstdint>
#include <string>

// Flags of both writers.
inline constexpr int32_t kConditionsPrint = 0x1;
inline constexpr int32_t kConditionsFile = 0x8;

// At most this many TP-64.3 forms go with the electronic return.
inline constexpr int kTp643FiledForms = 2;

// Prints one T2200 per employer record that declares conditions (Employ-ID
// 9, 10 or 12, or none, and at least one Fed-Conditions value), numbered
// from 0 over the printed records.  Writes only with kConditionsPrint.
void WriteT2200(int32_t flags);

// One TP-64.3 per employer record of Employ-ID 9, 11 or 12 (or none) that
// has Quebec conditions and leaves Quebec employment expenses; the forms are
// numbered from 1 over the forms produced.  kConditionsPrint prints them;
// kConditionsFile writes the first two as TIA segments (rows followed by
// the form number) and, when there are more, TIA "TP643" "1".  The tools
// text of the Quebec declaration is PersonRecord::QueToolsText, which the
// Quebec tools form (TP-78) leaves.
void WriteTP643(int32_t flags);

// The TIA value of a rate given as a fraction: the rate x 10000 rounded to
// the nearest whole number (0.57 gives 5700); -1 for a rate that is not a
// number, negative, or above 100 (10,000 %).
int64_t Tp643RateValue(double rate);
// The printed rate: the rate x 100 as "%.2f" (0.125 gives "12.50"); empty
// where Tp643RateValue gives -1.
std::string Tp643RateText(double rate);
// The bit of a Que-Conditions value (1 to 21), -1 outside.
int Tp643ConditionBit(int32_t value);
