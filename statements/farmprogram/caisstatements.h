// The farming income stabilization program statements (T1163, T1273): the
// print driver, the page heading, the income summary page, the inventory
// pages, the filing driver, and what the program's writers share (the
// statement entry of a position, the X12 element segments, quantities in
// thousandths).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "output/efile/x12segment.h"

class cStatementSet;
class cClientDoc;
class cFormWriter;
struct StatementEntry;

// ---- Drivers and pages ----

// Prints every program statement of the person (section-35 instances of
// types 17, 18, 23 and 24), page by page.
void WriteCaisStatements(cStatementSet* set);

// Opens page pageCode of the statement at statementIndex (its entry in the
// statement list) and writes its title and identifier fields.
void WriteCaisPageHeading(cStatementSet* set, const char* form, const char* pageCode, int32_t pageNumber,
                          int32_t statementIndex);

// Page SN3/SH5: the income summary (printed or filed) and the partners.
void outCaisSN3SH5(cStatementSet* set, uint32_t flags, int32_t statementIndex, int32_t statementNumber);

// The T1273 inventory pages SH6 to SH0 (print) or the program header and
// the inventory sections (X12).
void WriteCaisInventorySections(cStatementSet* set, uint32_t flags, const char* form, int32_t statementIndex,
                                int32_t statementNumber, int32_t sequence);

// Files the program statement the document stands on (X12 813), with the
// statement list entry at entryIndex (the entry the per-statement method
// found for it).  A T1273 statement adds 1 to *counter.
void FileCaisStatement(cStatementSet* set, int32_t farmProvince, uint32_t* counter, int32_t entryIndex);
// The same, with the entry of the statement the document stands on.
void FileCaisStatement(cStatementSet* set, int32_t farmProvince, uint32_t* counter);

// Internal error: a program statement without its statement list entry.
inline constexpr int32_t kErrorNoCaisEntry = 740;

// ---- Shared by the program's writers ----

// The statement types of the program forms.
inline constexpr int32_t kCaisTypeT1163First = 17;
inline constexpr int32_t kCaisTypeT1163Second = 18;
inline constexpr int32_t kCaisTypeT1273First = 23;
inline constexpr int32_t kCaisTypeT1273Second = 24;
inline bool IsCaisType(int32_t type) {
  return type == kCaisTypeT1163First || type == kCaisTypeT1163Second || type == kCaisTypeT1273First ||
         type == kCaisTypeT1273Second;
}
inline bool IsT1273Type(int32_t type) { return type == kCaisTypeT1273First || type == kCaisTypeT1273Second; }

// The entry at index of the set's statement list; null outside the list.
const StatementEntry* CaisEntryAt(cStatementSet* set, int32_t index);
// The statement type of that entry; 0 without one.
int32_t CaisStatementType(cStatementSet* set, int32_t index);

// The program identifier (CAIS-PIN) of the statement's identification
// record, the record after its Business-Id item; empty when none.
std::string CaisProgramIdentifier(cClientDoc* doc);

// The inventory row limit of the e-filing channel: 8 on channels 2 and 5,
// else 50.
int32_t CaisInventoryRowLimit();

// The element code "E" + row in two digits + suffix; empty for a row
// outside 1 to 99, which no element code can name.
std::string CaisRowElementCode(int32_t row, const char* suffix);

// A quantity text read into thousandths: at most three decimals, further
// digits dropped (not rounded), so "12.3756" gives 12375 and "1.005" 1005.
// None for a text that is not a number or a magnitude of 10^12 or more.
std::optional<int64_t> ParseCaisThousandths(const char* text, size_t length);
// A plain decimal number text read exactly into billionths; none as above
// (magnitude of 10^9 or more).
std::optional<int64_t> ParseCaisBillionths(const char* text, size_t length);
// Thousandths as "%.03f" ("12.375", "-0.500"); the empty text for 0.
std::string FormatCaisThousandths(int64_t thousandths);
// a x b, saturated at the 64-bit limits.
int64_t SaturatingProduct(int64_t a, int64_t b);

// Whether the inventory pages write their integer fields as decimal texts
// (see CaisIntegers).
extern bool CaisIntegersAsText;
// Writes an integer field: a "%d" text while CaisIntegersAsText is on.
void PutCaisInt(cFormWriter* writer, uint16_t field, int32_t value);
// Turns the integers-as-text switch on for its lifetime (when on is true)
// and puts back the setting it found on every way out.
class CaisIntegersAsTextScope {
 public:
  explicit CaisIntegersAsTextScope(bool on) : previous_(CaisIntegersAsText) {
    if (on) CaisIntegersAsText = true;
  }
  ~CaisIntegersAsTextScope() { CaisIntegersAsText = previous_; }
  CaisIntegersAsTextScope(const CaisIntegersAsTextScope&) = delete;
  CaisIntegersAsTextScope& operator=(const CaisIntegersAsTextScope&) = delete;

 private:
  bool previous_;
};

// The X12 segments of one program writer: FGS group segments held pending
// until an element follows, TIA element segments with their value in
// element 3 (integer, text), 4 (thousandths) or 7 (cents).  No TIA code
// prefix is in force while it lives; client texts go through the segment
// builder's element guard.
class CaisSegments {
 public:
  CaisSegments() = default;
  CaisSegments(const CaisSegments&) = delete;
  CaisSegments& operator=(const CaisSegments&) = delete;

  // FGS*code, held until the next element (replacing one still held).
  void HoldGroup(const char* code);
  // A segment of the given elements, emitted at once.
  void Segment(int32_t id, std::initializer_list<const char*> elements);
  // TIA*code**value: always, 0 included.
  void Integer(const std::string& code, int64_t value);
  // TIA*code**text: when the text is not empty, or always.
  void Text(const std::string& code, const std::string& text, bool always = false);
  // TIA*code***thousandths: when not 0.
  void Quantity(const std::string& code, int64_t thousandths);
  // TIA*code******cents: when above 0.
  void Amount(const std::string& code, int64_t cents);
  // TIA of the elements as given (empty texts stay empty elements).
  void Tia(std::initializer_list<std::string> elements);

 private:
  cTiaPrefix noPrefix_{0};
  cPendingSegment pending_;
};
