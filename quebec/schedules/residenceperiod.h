// The residence-period deduction of both returns: days of residence in zone
// A or B during dated periods (section 44, "Residence.nr" groups), the
// additional days, the board received free of tax, and the travel benefits
// ("Travel" groups).  Federal: T1 line 255, page S63, overrides of form
// 19000.  Quebec: TP-1 line 236, page A56, TIA 2361 to 2367.
#pragma once

#include <cstdint>

#include "common/dates.h"

// One dated period of residence.
struct ResidencePeriod {
  uint32_t zone;            // 0 zone A ("Residence.nr" 1), 1 zone B
  uint32_t province;        // of the address
  const char* street;       // texts of the group, else the person's own
  const char* city;
  const char* postalCode;
  DateValue start, end;     // the period ("Date.nr" codes 1 and 2)
  int32_t days;             // days inside the tax year; -1 until counted
  DateValue start2, end2;   // the additional days (codes 3 and 4)
  int32_t days2;            // additional days; -1 until counted
  uint8_t qualifies;        // usable; after the count, part of a counting run
};

// Records kept per call; further periods are left out (and logged once).
inline constexpr int32_t kResidencePeriodMax = 30;

// Computes the deduction of the current person for jurisdiction 0
// (federal) or 1 (Quebec) and, by flags, writes it: 1 the page (with
// LastPass), 4 and 8 the form 19000 amounts (federal), 8 the TIA segments
// (Quebec).  Sets ReturnJurisdiction to jurisdiction and leaves it so.  The
// result line is stored by the calculating calls (Quebec flags 0, federal
// without bits 4 and 8); an output call leaves the line as the calculation
// and its override left it.
void CalcResidencePeriodDeduction(int32_t jurisdiction, uint32_t flags);

// Fills record from the "Residence.nr" item just read and its group;
// returns the qualifies flag.
int32_t ReadResidencePeriod(ResidencePeriod& record);

// -1, 0 or 1 as a starts before, on or after b.
int32_t ComparePeriodStart(const ResidencePeriod& a, const ResidencePeriod& b);

// Days of [start, end] inside the tax year, both ends counted; 0 when the
// clipped start is after the clipped end.
int32_t PeriodDaysInTaxYear(const DateValue& start, const DateValue& end);

// Day count over records sorted by start: runs of overlapping or adjacent
// periods count when they last 181 days (against the furthest end of the
// run); adds each counting run's days into days and days2 by zone.
void CountQualifyingDays(ResidencePeriod* records, int32_t count, int32_t days[2], int32_t days2[2]);

// The deduction of the trip whose "Travel" group is marked: the least of
// its benefit, expenses and air fare, or "Travel-OV"; 0 when nothing was
// found.  print 1 writes its row.
int64_t CalcTripDeduction(int32_t jurisdiction, int32_t print, int32_t zone);

// One period row of the page.
void PutResidencePeriod(const ResidencePeriod& record, int32_t jurisdiction);

// The address of the marked "Residence.nr" group (or the person's own) at
// offset + 901 to offset + 904 (the postal code only withPostalCode).
void PutPeriodAddress(uint16_t offset, bool withPostalCode);
