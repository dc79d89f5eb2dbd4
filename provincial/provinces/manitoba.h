// The Manitoba forms: the tax form (T1 line 428's Manitoba part), the
// credit forms of a Manitoba resident (T1 line 479) and the mineral
// exploration tax credit.
#pragma once

#include <cstdint>

// The Manitoba tax of the current person into *result: flags 0 calculates
// (and completes the family counts), 0x001 prints pages P08 and P26, 0x400
// lays out pages SE0 and SE1, 0x008 writes the e-file lines.
// anyOtherJurisdiction tells that the person has income in another
// jurisdiction.
void CalcManitobaTax(int64_t* result, double share, uint8_t anyOtherJurisdiction, uint32_t flags);

// The Manitoba family counts of the current person (results of form 56000
// lines 6072 to 6099) from the family's member blocks; the counts are set,
// not added to.
void CountManitobaFamily();

// Whether the current person is the one who counts the family's children:
// single, or the higher net income less lines 256 and 250 of the couple,
// or person 0 on equal amounts.
bool IsManitobaFamilyClaimant();

// The Manitoba credit forms (pages P07 and P16): the personal tax credit,
// the education property tax credit and the school tax assistance, into T1
// line 479.  Flags 0 calculates; any of 0x00d writes.
void CalcManitobaCreditForm(uint32_t flags);

// The Manitoba personal tax credit of the current person (and of the
// spouse when otherEligible) on familyIncome into *credit.
void CalcManitobaPersonalCredit(int64_t* credit, bool otherEligible, int64_t familyIncome, uint32_t flags);

// The Manitoba education property tax credit: *net (after the home tax
// assistance), *occupancyLess250 and *credit (before it).
void CalcManitobaPropertyCredit(int64_t* net, int64_t* occupancyLess250, int64_t* credit, int64_t familyIncome,
                                uint32_t flags);

// The school tax assistance for seniors added to the property and personal
// credits, the total taken at the person's share into *total.
void CalcManitobaSchoolAssistance(int64_t net, int64_t occupancyLess250, int64_t credit, int64_t personalCredit,
                                  int64_t* total, int64_t familyIncome, uint32_t flags);

// The residences of the year on page P16 (print group 1000).
void OutManitobaResidences();

// One residence row of person, written under the current person; returns
// whether it wrote a room-mate.
bool OutManitobaResidence(int32_t person, const char* street, const char* city, int32_t months, int64_t amount,
                          const char* roomMate, const char* name, const char* rollNumber, int32_t monthsUsed);

// The provincial spouse amount of province computed for the other person
// of the couple; the current person is selected again after.
int64_t CalcOtherSpouseAmount(int32_t province, int32_t flags);

// The Manitoba contributions for the political contribution credit after
// the user's override of form 56000 line 6140, applied to a copy: the
// contributions loaded for the round are never changed.
int64_t ManitobaPoliticalContributions();

// The Manitoba mineral exploration tax credit used by the current person
// (form 19000 lines 6885 to 6888): flags 0x001 or 0x400 write page SB8,
// 0x020 (without them) the next-year history; any other flags compute only.
int64_t CalcMiningCreditProv7(int32_t flags);
