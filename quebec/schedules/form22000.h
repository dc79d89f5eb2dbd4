// Quebec form 22000: the amounts of the Quebec return that depend on family
// income (the person's net income and the spouse's for the year).  Its line
// 34 is TP-1 line 361, line 40 TP-1 line 381, line 48 the refundable credit
// for medical expenses and line 69 the person's share of the couple's
// property-tax credit (TP-1 line 460); lines 70 to 82 are the
// retirement-income worksheet of each spouse.  Pages A03 and A04; the
// e-filed amounts carry the letter "B".
//
// Every routine works on the current person and reads the other slot
// directly; a routine that selects another slot selects the caller's slot
// again before it returns.  Flags of every routine: 0 computes and writes
// nothing; 1 prints (the driver opens the pages); 4 writes the summary fields
// (base 200) on the page the caller has open; 8 writes the e-filed amounts;
// 64 (CalcQueA03Line82 only) e-files the other person's worksheet.  The
// other-only mark is 1 when the page is written for a person without an
// amount of the schedule of their own: the fields kept for non-zero lines
// are then written regardless.
#pragma once

#include <cstdint>

// The whole schedule of the current person, in calculation mode (flags 0) or
// with the output flags; nothing for a person living outside Quebec.
void CalcQueA03A04(int32_t flags);

// Lines 12 (the spouse's net income), 14 (family income, result
// kQueForm22000Line14FamilyIncome) and 18 (family income above the year's
// threshold).  Block 1 is the schedule's, block 2 the family income block
// the child-care pages print (fields moved by 66, summary base 366).
void CalcQueA03FamilyIncome(int32_t flags, int32_t block);

// Lines 20 to 32 (the amounts for a person living alone, for age and for
// retirement income, less 15% of line 18) and the overrides of lines 33 and
// 34; line 34 itself is the share of line 32 the couple's sharing step
// gives the person.
void CalcQueA03Lines33To34(int32_t flags, int32_t otherOnly);

// The retirement-income worksheet (lines 70 to 82) of person slot; returns
// line 82, at most PensionIncomeAmountMax.
int64_t CalcQueA03Line82(int32_t slot, uint32_t flags, int32_t otherOnly);

// 1 when the current person may claim the refundable medical credit (line
// 48), else 0.
int32_t IsQueA03Eligible();

// Lines 36 to 40 and TP-1 line 381: settles each spouse's eligibility for
// line 48 and which spouse claims the family's medical expenses.
void CalcQueA03Lines36To40(int32_t flags, int32_t otherOnly);

// Lines 41 to 48: the refundable credit for medical expenses.
void CalcQueA03Line48(int32_t flags, int32_t otherOnly);

// Lines 61 to 67 (the couple's property-tax credit) and the overrides of
// lines 68 and 69.
void CalcQueA03Lines61To69(int32_t flags, int32_t otherOnly);

// The work income of the current person that the medical credit requires,
// before the amount a return after a bankruptcy carries in.
int64_t QueA03WorkIncome();
