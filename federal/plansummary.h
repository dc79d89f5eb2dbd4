// The plan summary pages: the results of one plan of the client (a lettered
// request) on pages "E03" and "E09" (federal) and, when somebody of the
// couple files in Quebec, "E04" and "E10" (Quebec), so that plans can be
// compared side by side.  Every amount row has three columns: the current
// person (field F), the other person of the couple (F + 1) and the couple's
// total (F + 2).  The pages only read the persons' results.
//
// Also the column writer and the state guard that the family summary pages
// (federal/familysummary.h) share with them.
#pragma once

#include <cstdint>

#include "person/personslots.h"

// The plan summary pages of the current person.  Leaves ReturnJurisdiction
// at 0 and the current person selected.
void outPlanSummary();

// Each opens its page with BeginPage (page code, 0, 0) and leaves it open
// for the caller's fields; couple is CoupleFlag (0 or 1).
void outFedE03(int32_t couple);
void outFedE09(int32_t couple);
void outQueE04(int32_t couple);
void outQueE10(int32_t couple);

// ---- Shared by the summary pages ----

// The amount a row shows for a person.
using SummaryAmount = int64_t (*)(const PersonRecord& p);

// The columns of a summary page: the current person, the other person of
// the couple (null for a single person), the distance between the fields of
// two columns, and whether a person without QuebecReturn is left out (the
// Quebec rows: that person gets no field and counts 0 in the total, which
// is still written for a couple).
struct SummaryColumns {
  const PersonRecord* current;
  const PersonRecord* other;
  uint16_t step;
  bool quebecOnly;
};
// The columns of the current person for couple (CoupleFlag).
SummaryColumns CurrentSummaryColumns(int32_t couple, uint16_t step, bool quebecOnly);

// One amount row: the current person's amount under field, and for a couple
// the other person's under field + step and the total of the two amounts as
// written under field + 2 x step.  An amount that is not written (0 or an
// amount marker) counts 0 in the total.  Returns the total.
int64_t PutSummaryRow(const SummaryColumns& c, uint16_t field, SummaryAmount amount);
// The row of one results entry.
int64_t PutSummaryEntryRow(const SummaryColumns& c, uint16_t field, int entry);

// The rate estimates of the person in slot (0 or 1), as fractions.
double SummaryMarginalRate(int32_t kind, int32_t slot);

// Puts ReturnJurisdiction back to 0 and the person current on entry back in
// place on every way out of a summary page routine.
class SummaryStateGuard {
 public:
  SummaryStateGuard();
  ~SummaryStateGuard();
  SummaryStateGuard(const SummaryStateGuard&) = delete;
  SummaryStateGuard& operator=(const SummaryStateGuard&) = delete;

 private:
  int32_t person_;
};
