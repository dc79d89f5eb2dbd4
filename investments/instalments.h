// Instalments of next year and the instalment estimate worksheet.
#pragma once

#include <cstdint>

// Flags of CalcInstalmentEstimate.
inline constexpr int32_t kEstimatePrint = 1;       // write the worksheet pages
inline constexpr int32_t kEstimateLineDetail = 2;  // write the line-detail group (T1 476, TP-1 453)

// The next year's instalments of each person slot in use (0 to CoupleFlag),
// federal and Quebec: page "N42", the twelve instalment results and the
// income-history record (section 49) of the year.  Runs once per round,
// after the passes; leaves the last slot selected.
void CalcInstalments();

// The instalment estimate worksheet of the current person for the federal
// (mode 0) or the Quebec (mode 1) return.  *amount receives the instalment
// the method gives (left as it was where the worksheet sets none) and
// *second the estimated net tax; kind holds kEstimatePrint and
// kEstimateLineDetail.  A person whose status changed (status 2) gets
// nothing.
void CalcInstalmentEstimate(int32_t mode, int64_t* amount, int64_t* second, int32_t kind);

// An instalment rounded up to the next dollar; 0 below 99 cents (negative
// amounts included); a whole dollar stays.
int64_t RoundUpToDollar(int64_t amount);
