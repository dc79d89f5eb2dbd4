// Principal residence designation: the exempt part of the gain and the
// designation pages of both returns.
#pragma once

#include <cstdint>
#include <string>

// The years a designation can name: index i is the year 1972 + i.
inline constexpr int32_t kDesignationFirstYear = 1972;
inline constexpr int32_t kDesignatedYearCount = 35;

// What one disposition record says of its designation.  Dates are years
// and months; a date that was not given is taken as the calculation says.
struct PrincipalResInput {
  int32_t acquiredYear, acquiredMonth;  // 0 when the acquisition date is not valid
  int32_t disposedYear, disposedMonth;
  bool designated[kDesignatedYearCount];
  int64_t proceeds, cost, outlays;  // Proceeds.cg, ACB.cg, Expenses.cg
  bool has1981;                     // Property-1981.c given
  int64_t cost81, value81, additions81;
  bool hasElection;  // Election-1994.c given
  int64_t elect[9];  // Elect4 to Elect8 at indexes 4 to 8
  int32_t spouseMonthsAfter92, spouseMonthsTo94;  // SpouseDesMonths codes 2 and 3
};

// The counts and amounts of the calculation, as the pages show them.
struct PrincipalResWork {
  int32_t desPre82, desPost81, desTotal;
  int32_t ownedPre82, ownedPost81, ownedTotal;
  int64_t g, p, e, r;
  bool split;  // the 1982 split applied
  int64_t g82, g82Product, exempt82, x82;
  int64_t g81Base, g81, g81Product, exempt81, x81;
  bool yApplies;
  int64_t y, combined, result;
  // The 1994 election.
  bool election;
  int32_t desAfter81To94, ownedAfter81To94, d94, o94;
  int32_t monthsAfter92, monthsTo94;
  int64_t elect110, excess, v, eg, epProduct, epExempt, ep;
  int64_t wBase, w, x94Product, x94Exempt, x94, l, baseSum, base;
  int64_t reductionProduct, reductionExempt, reductionBefore, el;
  int64_t gainOut;
};

// The exempt-adjusted gain of one designated property (jurisdiction 0
// federal, 1 Quebec), with every step in work.  Counts of 0 or less give
// no exemption and no division.
int64_t PrincipalResidenceGain(const PrincipalResInput& in, int32_t jurisdiction, PrincipalResWork* work);

// The designated years of the indexes first to end (inclusive) as one
// text: runs joined by "-", separated by ","; "1975-1977,1980".
std::string DesignatedYearsText(const bool (&designated)[kDesignatedYearCount], int32_t first, int32_t end);

// Reads the designation of the loaded disposition record for jurisdiction
// and computes its gain.  Result true when the record has a designation
// (and *gain is set), false otherwise.  flags bit 0 writes the pages (the
// federal form "SF4" to "SF8", the Quebec form "A22" to "A60"), each begun
// with pageIndex.
bool CalcPrincipalResidence(int32_t jurisdiction, int64_t* gain, uint32_t flags, uint32_t pageIndex);

// Writes the designation pages of every disposition of kind 6 or 17 of the
// current person (jurisdiction 0 federal, 1 Quebec), the first three with
// page indexes 0, 1 and 2.  Nothing without print.
void WritePrincipalResidencePages(int32_t jurisdiction, int32_t print);
