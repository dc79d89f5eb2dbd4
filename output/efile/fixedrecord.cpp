#include "output/efile/fixedrecord.h"

#include <cinttypes>
#include <cstdio>

cFixedRecord* OpenFixedRecord = nullptr;

// PLACEHOLDER of the bar-code records (see the header).
cFixedRecord::cFixedRecord() { OpenFixedRecord = this; }

cFixedRecord::~cFixedRecord() {
  if (OpenFixedRecord == this) OpenFixedRecord = nullptr;
}

void cFixedRecord::PutAmountItem(uint16_t field, int64_t value, bool negative) {
  if (suspended_) return;
  char item[48];
  std::snprintf(item, sizeof item, "%u%s%" PRId64 "-", static_cast<unsigned>(field), negative ? "&" : "", value);
  items_ += item;
}
