// The fixed-width bar-code record of the federal return: the TIA field
// output hands it every amount it writes while one is open.
#pragma once

#include <cstdint>
#include <string>

// PLACEHOLDER of the bar-code records: only the part the TIA field output
// calls exists yet.  Until the record is laid out in the bar-code slot, the
// amount items are kept in the object, in the item format of the record
// ("1504500-", "150&4500-" for a negative value).
class cFixedRecord {
 public:
  // Becomes OpenFixedRecord.
  cFixedRecord();
  // Clears OpenFixedRecord when it is this object.
  ~cFixedRecord();
  cFixedRecord(const cFixedRecord&) = delete;
  cFixedRecord& operator=(const cFixedRecord&) = delete;

  // Appends one amount item (value: the absolute amount in the unit the TIA
  // output chose) unless writing is suspended.
  void PutAmountItem(uint16_t field, int64_t value, bool negative);
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool Suspended() const { return suspended_; }

  // The items appended so far.
  const std::string& Items() const { return items_; }

 private:
  bool suspended_ = false;
  std::string items_;
};

// The open bar-code record; null when none.
extern cFixedRecord* OpenFixedRecord;
