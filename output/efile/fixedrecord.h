// The fixed-width bar-code records of the federal return, stored in the
// person's bar-code output slot (file id 1015) behind its record header.
//
// From the slot's write position when the object is made (the start):
//   - a directory of four little-endian u16 values: the offset from the start
//     of each record, the list ending with the value 0 (so at most two
//     section records);
//   - the identification record "01", then the section records "03".
// Every record is "LLLL" (its length from the first length digit through
// "EOD"), the type, a fixed part (304 characters for "01", 387 for "03"),
// field items, and "EOD".  Items: an amount as field, value and "-" (a
// negative value as field, "&", its absolute value and "-"); a text as
// field, text and "-".
//
// Everything reaches the buffer through the slot at the moment of writing:
// the slot may grow (and move) its buffer between two writes.  No NUL is
// ever written inside a record.
#pragma once

#include <cstdint>
#include <string>

class cClientDocBase;
class DateValue;

// Internal errors of the bar-code records.
inline constexpr int32_t kErrorSecondFixedRecord = 888;    // a second object while one is open
inline constexpr int32_t kErrorFixedSectionRefused = 889;  // a section record the directory cannot hold

// The farm areas of the statement doc is positioned on, in whole acres:
// entries with choice 1 and 2 give the first and the second area in acres,
// 3 and 4 the same in hectares; a later entry replaces an earlier one.
void ReadStatementFarmAreas(cClientDocBase* doc, int64_t areas[2]);

// The largest record: its length has four digits.
inline constexpr uint32_t kFixedRecordMaxLength = 9999;
// Widths of the fixed parts, the length and type included.
inline constexpr uint32_t kIdentFixedWidth = 304;
inline constexpr uint32_t kSectionFixedWidth = 387;
inline constexpr uint32_t kFixedDirectorySize = 8;
inline constexpr uint32_t kFixedMaxSections = 2;
// Texts of this length or longer are not written as items.
inline constexpr uint32_t kFixedTextItemLimit = 30;

class cFixedRecord {
 public:
  // Over the output slot whose buffer pointer and write position these are
  // (the fields of one of OutputSlots); limit is the slot's capacity (not
  // needed: the slot grows as the records do, and "EOD" is always written);
  // count is the number of statement groups of the federal transmission.  Becomes
  // OpenFixedRecord; when another object is open, internal error 888 is
  // logged and this one replaces it.  Addresses of no slot give an object
  // that writes nothing.
  cFixedRecord(uint8_t** buffer, uint32_t* position, uint32_t limit, uint32_t count);
  // The same over OutputSlots[slot].
  cFixedRecord(int32_t slot, uint32_t count);
  // Clears OpenFixedRecord when it is this object.
  ~cFixedRecord();
  cFixedRecord(const cFixedRecord&) = delete;
  cFixedRecord& operator=(const cFixedRecord&) = delete;

  // Reserves the directory, enters the record's offset and writes the
  // identification record's length placeholder, type and fixed part from
  // the current person.  Once only; nothing while suspended.
  void WriteIdentRecord();
  // Ends the identification record: "EOD" and its length.
  void Close();

  // Enters a directory entry and lays out a section record: its common
  // fixed part with the sequence number, blanks, the zero ranges and the
  // two markers; the position is left at the end of the fixed part.  False
  // (internal error 889, and the record's items are skipped until
  // EndRecord) when the identification record is missing or two section
  // records were already begun; false while suspended.
  bool BeginSection(char marker124, char marker146);
  // Section record of a business statement; doc is positioned on the
  // statement (section 35).
  void WriteStatementRecord(cClientDocBase* doc, const DateValue* periodStart, const DateValue* periodEnd,
                            double share);
  // Section record of a statement built from a partnership slip; doc is
  // positioned on the slip; the period dates are dd-mm-yyyy texts.
  void WriteSlipStatementRecord(cClientDocBase* doc, int statementType, bool withPin, const char* periodStart,
                                const char* periodEnd, double share);
  // Section records of the employment expenses statement ("7") and of the
  // meals and lodging claim ("8").  doc is not read.
  void BeginRecord7(cClientDocBase* doc);
  void BeginRecord8(cClientDocBase* doc);
  // Unless suspended: "EOD" and the length of the current section record.
  void EndRecord();

  // Items of the open record, unless suspended.  value is the absolute
  // amount (a negative value is written as its absolute value with the
  // negative mark).  A text loses "-", "&" and control characters; one of 30
  // or more characters left is not written; a null text writes nothing.
  void PutAmountItem(uint16_t field, int64_t value, bool negative);
  void PutTextItem(uint16_t field, const char* text);

  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool Suspended() const { return suspended_; }

  // Writes the directory's terminating 0 and clears OpenFixedRecord; the
  // owner then deletes the object.
  void Release();

  // True once the person's bar-code data was dropped (a record longer than
  // 9999 characters, or a buffer that could not grow): the slot was emptied
  // and the object writes nothing more.
  bool Dropped() const { return dropped_; }
  uint32_t SectionCount() const { return sectionCount_; }
  // The items of the open record so far (its bytes after the fixed part);
  // empty when no record is open.
  std::string Items() const;

 private:
  void Attach(int32_t slot, uint32_t count);
  bool Writable() const;
  // Appends count bytes to the slot; a failure drops the bar-code data.
  bool Append(const void* bytes, uint32_t count);
  // Whether count more bytes and the closing "EOD" still fit the current
  // record's length; drops the bar-code data when they do not.
  bool RecordHasRoom(uint32_t count);
  // Writes the u16 value at the directory position and moves it on.
  void EnterDirectory(uint16_t value);
  // "EOD" and the length at the record start.
  void FinishRecord();
  bool AppendSection(const char* fixed);
  // A section record of a claim: code at offset 8, "000000", the SIN.
  void BeginClaimRecord(char code);
  void Drop(const char* reason);

  int32_t slot_ = -1;
  uint32_t serial_ = 0;
  uint32_t start_ = 0;
  uint32_t recordStart_ = 0;
  uint32_t directoryPosition_ = 0;
  uint32_t sectionCount_ = 0;
  uint32_t count_ = 0;
  bool suspended_ = false;
  bool identWritten_ = false;
  bool recordOpen_ = false;      // a record waits for its "EOD"
  bool sectionRefused_ = false;  // the items of a refused section are skipped
  bool dropped_ = false;
};

// The open bar-code record; null when none.
extern cFixedRecord* OpenFixedRecord;
