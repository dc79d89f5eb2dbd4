// Capital cost allowance class page ("N31": the person's class list, one
// group per kind of class and jurisdiction) and asset pages ("N60" on the
// federal return, "N61" on the Quebec return: the asset records of the
// client data).
#pragma once

#include <cstdint>

#include "statements/cca/ccaclasslist.h"

// The asset records (section 10) and their fields.
inline constexpr int32_t kCcaAssetSection = 10;
inline constexpr uint16_t kVarAsset = 13772;  // cost; companion text: the description
inline constexpr int kCcaAssetDateText = 0;      // Date-Acq.a
inline constexpr int kCcaAssetBusinessText = 1;  // BusinessName
inline constexpr int kCcaAssetClassCode = 0;     // CCA-Class.a
inline constexpr int kCcaAssetCost = 0;          // Asset
// Widths the asset page gives the client's texts.
inline constexpr uint32_t kCcaAssetDateWidth = 10;
inline constexpr uint32_t kCcaAssetTextWidth = 80;

// The label of an asset's class code on the asset pages; null for a code
// written in decimal.
const char* CcaAssetClassLabel(int32_t code);

// Writes the asset records of the client document of list's context as
// page "N60" (quebecFlag 0) or "N61" (quebecFlag 1).
void outCcaClassPages(CcaClassList* list, int32_t quebecFlag);
// The current person's list.  jurisdiction 0 federal, 1 Quebec.
void outCcaClassPages(int32_t jurisdiction);

// Writes the class list as page "N31": the federal group and, for a person
// filing in Quebec, the Quebec group; nothing for an empty list or a list
// of pre-1972 farm property classes only.  Sorts the list by class code.
void outCcaClassRecords(CcaClassList* list);
// The current person's list.
void outCcaClassRecords();

// The additions of the year of the statement on which the document of
// list's context stands, as asset records (section 10) of the person's
// next-year history record, so that next year's asset list holds what was
// bought this year: for each Additions.db and then each Additions.sl item
// of the statement's class records and then of its vehicle records (a
// vehicle without CCAclass.car, and a liquidated record, give none), one
// instance with Asset (the item's amount, its Quebec value, and its own
// description or else the class's Descript.ca), Date-Acq.a (a valid date
// written after a bar in the description, the bar and the date then cut
// from it, else defaultDate), BusinessName, Bus-Portion (the class factor
// as a percentage) and CCA-Class.a.  Reads the first values whatever the
// view, and gives the view back.
void AddCcaAssetRecords(CcaClassList* list, const char* businessName, const char* defaultDate);
