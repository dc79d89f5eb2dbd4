// Client data of the business investment loss tests, federal and Quebec:
// capital property records (section 25) and slips with Bus-Inv-Loss
// entries (section 92).
#pragma once

#include <initializer_list>
#include <string>

#include "tests/support/stream_builder.h"

namespace testsupport {

// A capital property record of kind, cost base and proceeds, with more
// items after them.
inline std::string LossRecord(const char* kind, const char* costBase, const char* proceeds,
                              const std::string& more = "") {
  return StreamItem(9998, "25") + StreamItem(17007, kind) + StreamItem(13786, costBase) +
         StreamItem(13789, proceeds) + more + StreamItem(9999, "");
}

// A slip named name with Bus-Inv-Loss entries, each "amount code".
inline std::string LossSlip(const char* name, std::initializer_list<const char*> entries) {
  std::string items = StreamItem(9998, "92") + StreamItem(12458, name);
  for (const char* e : entries) items += StreamItem(12498, e);
  return items + StreamItem(9999, "");
}

}  // namespace testsupport
