// What the sections of the TP-1 return writer share: the call's mode, the
// rows of amount fields and the writer that walks them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "person/personslots.h"

namespace quereturn {

// Mode letters: print, web (E12 or the results store), cover, e-file.
inline constexpr uint8_t kP = 0x1;
inline constexpr uint8_t kW = 0x2;
inline constexpr uint8_t kC = 0x4;
inline constexpr uint8_t kE = 0x8;
inline constexpr uint8_t kAll = kP | kW | kC | kE;
inline constexpr uint8_t kPC = kP | kC;
inline constexpr uint8_t kPCE = kP | kC | kE;
inline constexpr uint8_t kPWC = kP | kW | kC;
inline constexpr uint8_t kPWE = kP | kW | kE;
inline constexpr uint8_t kPW = kP | kW;

// How a row's amount is written.
enum class How : uint8_t {
  kAmount,       // PutAmount: nothing for zero
  kAlways,       // PutAmountAlways
  kFlags,        // PutAmountFlags with the row's flags
  kFloor,        // floored at zero, PutAmount
  kFloorAlways,  // floored at zero, PutAmountAlways
  kAlwaysNonZero,  // PutAmountAlways, only when not zero
};

// A web results link: a counter of table (1 warnings, 2 notes, 3
// optimisations) and its row; table 0 ends the list.
struct WebLink {
  int8_t table;
  int16_t row;
};

// One amount field: the results entry it shows, the modes that write it
// and how; in the web results store the first link whose counter is set
// makes the amount indexed.
struct LineRow {
  uint16_t field;
  int16_t entry;
  uint8_t modes;
  How how;
  uint16_t flags;
  WebLink links[3];
};

// One call of the writer.
struct Call {
  uint32_t mode;
  PersonRecord& p;
  int64_t* r;
  int32_t person;  // 0 or 1
  bool web;        // mode W with a web output mode
  bool e12;        // mode W with the print output mode
  bool In(uint8_t letters) const { return (mode & letters) != 0; }
  bool P() const { return (mode & kP) != 0; }
  bool W() const { return (mode & kW) != 0; }
  bool C() const { return (mode & kC) != 0; }
  bool E() const { return (mode & kE) != 0; }
  PersonRecord& Other() const { return PersonSlots[person == 0 ? 1 : 0]; }
  const char* Text(int slot) const;
  uint32_t Value(int slot) const;
};

// An amount that counts: the not-computed and empty markers read as zero.
int64_t Amount(int64_t value);

// Writes one amount by how (web links first in the web results store).
int64_t WriteAmount(const Call& c, uint16_t field, int64_t amount, How how, uint32_t flags,
                    const WebLink* links = nullptr);
// Writes every row whose modes include the call's mode, in order.
void WriteRows(const Call& c, const LineRow* rows, size_t count);
template <size_t N>
void WriteRows(const Call& c, const LineRow (&rows)[N]) {
  WriteRows(c, rows, N);
}

// TIA code "<line><letter>" or "<line><letter><suffix>".
const char* ItemCode(int line, char letter, const char* suffix = "");

// The sections after the identification.
void WriteIncomeSection(const Call& c);
void WriteDeductionSection(const Call& c);
void WriteTaxSection(const Call& c);
void WriteCreditSection(const Call& c);
void WriteClosingItems(const Call& c);
// The setup's number as field 471 shows it: at most its last 13
// characters, in groups of five from the right separated by blanks; number
// is read up to size characters.
std::string GroupedSetupNumber(const char* number, size_t size);
// TIA 451 of the slips with income tax withheld: the pension slips from
// letter up to D, the annuity and plan slips from E to H.
void SlipTaxItems(const Call& c, char letter);

}  // namespace quereturn
