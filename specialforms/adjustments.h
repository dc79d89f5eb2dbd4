// Adjustment requests, income averaging and the non-resident trust forms
// (sections 103, 111 and 125 of the current person).
#pragma once

#include <cstdint>

// One page per request to adjust a return already filed (section 103):
// "S69" for a federal request, "A69" for a Quebec one, numbered by the
// request's instance.  Leaves ReturnJurisdiction at the last request's
// return.
void WriteAdjustmentRequest();

// Page "A48": the amounts received and repaid, by year and kind, that the
// person asks to have averaged (section 111).  Sets ReturnJurisdiction to 0.
void WriteIncomeAveraging();

// Form T1142 (distributions from and debts to a non-resident trust): one
// page "S60" per trust of section 125 whose Foreign-Info is 4.
void WriteT1142();
// Form T1141 (transfers and loans to a non-resident trust): one page "S73"
// per trust whose Foreign-Info is 3.  Sets ReturnJurisdiction to 0.
void WriteT1141();

// The T1141 block writers, on the trust instance loaded: the groups of
// every TrustParty entry of kind, under the fields name, street, care-of,
// city, country and postal code; and of every Trust-Trans entry of kind,
// under name, street, city, country, postal code, description, year and
// amount.  An absent value writes nothing.
void WriteTrustPartyBlock(int32_t kind, const uint16_t (&fields)[6]);
void WriteTrustTransferBlock(int32_t kind, const uint16_t (&fields)[8]);

// The income averaging tables: by year slot and kind slot, the principal
// and interest added and the kind marks of the last entry added.
inline constexpr int kAveragingYearSlots = 27;
inline constexpr int kAveragingKindSlots = 10;
struct AveragingCell {
  int64_t principal;
  int64_t interest;
  uint8_t marks;  // kAveragingMark* bits
};
inline constexpr uint8_t kAveragingMarkA = 0x1;
inline constexpr uint8_t kAveragingMarkB = 0x2;
inline constexpr uint8_t kAveragingMarkC = 0x4;
using AveragingTable = AveragingCell[kAveragingYearSlots][kAveragingKindSlots];

// Adds an entry of year (a calendar year) and kind to table; false, and
// nothing added, for a year before the first the table holds, the tax
// year itself, or a kind below 1.  Later years share the last slot and
// kinds above the slots the last one.  payments: the table of repayments,
// which marks kinds 7 (B) and 10 (C) only.
bool AddAveragingEntry(AveragingTable& table, int32_t year, int32_t kind, int64_t principal, int64_t interest,
                       bool payments);
